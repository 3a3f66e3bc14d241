// The builder's tables, compiled in from the TSV files beside this source.
#include "generator.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tavrel::build {

namespace {

// The rows of a compiled-in table after its header line, each with
// `columns` fields. A broken table is a broken build, not bad input: the
// builder stops.
std::vector<QStringList> builtinTable(const char* name, qsizetype columns) {
    QFile file(QStringLiteral(":/builder/%1").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "kxsbuild: the table %s is missing\n", name);
        std::abort();
    }
    std::vector<QStringList> rows;
    bool header = true;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() != columns) {
            std::fprintf(stderr, "kxsbuild: %s: line \"%s\" has %d fields, %d expected\n", name,
                         qPrintable(line), int(f.size()), int(columns));
            std::abort();
        }
        if (!std::exchange(header, false)) rows.push_back(f);
    }
    return rows;
}

[[noreturn]] void broken(const char* table, const QString& what) {
    std::fprintf(stderr, "kxsbuild: %s: %s\n", table, qPrintable(what));
    std::abort();
}

} // namespace

const std::map<QString, Category>& categories() {
    static const std::map<QString, Category> table = [] {
        std::map<QString, Category> out;
        for (const QStringList& f : builtinTable("categories.tsv", 4))
            out[f[0]] = {f[1], f[2], f[3].split(QLatin1Char('|'), Qt::SkipEmptyParts)};
        return out;
    }();
    return table;
}

QStringList categoryWords() {
    QStringList words;
    for (const auto& [id, c] : categories())
        words << id;
    return words;
}

const QHash<QString, QString>& programPages() {
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> out;
        for (const QStringList& f : builtinTable("programs.tsv", 2)) {
            if (!f[1].startsWith(QLatin1String("https://")))
                broken("programs.tsv", f[0] + QStringLiteral(": not https"));
            out.insert(f[0], f[1]);
        }
        return out;
    }();
    return table;
}

const std::map<QString, Advice>& adviceTable() {
    static const std::map<QString, Advice> table = [] {
        std::map<QString, Advice> out;
        for (const QStringList& f : builtinTable("advice.tsv", 4)) {
            const Advice advice{f[1], f[2], f[3]};
            // The link goes to a program the text names.
            if (!advice.link.isEmpty() && (!programPages().contains(advice.link) ||
                                           !(advice.windows + advice.linux).contains(advice.link)))
                broken("advice.tsv",
                       f[0] +
                           QStringLiteral(": link \"%1\" not named or not in programs.tsv").arg(advice.link));
            out[f[0]] = advice;
        }
        for (const auto& [id, category] : categories())
            if (!out.count(id)) broken("advice.tsv", id + QStringLiteral(": no line for this category"));
        return out;
    }();
    return table;
}

const std::vector<std::pair<QString, QString>>& englishWords() {
    static const std::vector<std::pair<QString, QString>> table = [] {
        std::vector<std::pair<QString, QString>> out;
        for (const QStringList& f : builtinTable("words.tsv", 2))
            out.emplace_back(f[0], f[1]);
        // Longest first, so that "floppy disk image" wins over "floppy".
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        return out;
    }();
    return table;
}

} // namespace tavrel::build
