#include "generator.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace tavrel::build {

const std::map<QString, Category>& categories() {
    // categories.tsv is compiled into the builder; a broken table is a
    // broken build, not bad input.
    static const std::map<QString, Category> table = [] {
        std::map<QString, Category> out;
        QFile file(QStringLiteral(":/builder/categories.tsv"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "kxsbuild: the category table is missing\n");
            std::abort();
        }
        bool header = true;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() != 5) {
                std::fprintf(stderr, "kxsbuild: category table line \"%s\" has %d fields, 5 expected\n",
                             qPrintable(line), int(f.size()));
                std::abort();
            }
            if (std::exchange(header, false)) continue;
            out[f[0]] = {f[1], f[2], f[3].split(QLatin1Char('|'), Qt::SkipEmptyParts), f[4]};
        }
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

} // namespace tavrel::build
