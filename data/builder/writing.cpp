// Writing: the database file and the report printed after a build.
#include "checks.h"
#include "generator.h"
#include "kxsbuild.h"

#include "core/lookup/schema.h"
#include "core/lookup/sqlite.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>

namespace tavrel::build {

bool readCommonList(const QString& directory, QStringList* out, QString* error) {
    const QDir dir(directory);
    QSet<QString> seen;
    for (const QString& name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: cannot read").arg(file.fileName());
            return false;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() < 4 || f[0].isEmpty()) {
                *error = QStringLiteral("%1:%2: 4 fields expected").arg(name).arg(i + 1);
                return false;
            }
            const QString key = f[0].toLower();
            if (!seen.contains(key)) *out << key;
            seen.insert(key);
        }
    }
    return true;
}

BuildReport report(const std::vector<ExtensionRecord>& all, const QStringList& common) {
    BuildReport r;
    r.rows = qsizetype(all.size());
    // Programs a row may name that are free and have an official page.
    const QStringList freePrograms = programPages().keys();
    QHash<QString, const ExtensionRecord*> byKey;
    for (const ExtensionRecord& e : all) {
        byKey.insert(e.kuozhanming.toLower(), &e);
        const QString fields[] = {e.xinxi2, e.xinxi3, e.xinxi4, e.xinxi5, e.xinxi6};
        QString category = QStringLiteral("（未标类别）");
        QString advice;
        bool generated = false;
        for (const QString& f : fields) {
            if (f.startsWith(QStringLiteral("打开方式："))) advice = f;
            if (f.startsWith(QStringLiteral("类别："))) category = f.mid(3).trimmed();
            if (f == kGeneratedNote) generated = true;
        }
        ++(generated ? r.generated : r.own);
        if (formatNameProblem(e.xinxi1, e.kuozhanming, generated).isEmpty()) ++r.namingFormat;
        if (!advice.isEmpty()) ++r.withPrograms;
        if (advice.contains(QLatin1String("Windows")) && advice.contains(QLatin1String("Linux")))
            ++r.withWindowsAndLinux;
        if (std::any_of(freePrograms.begin(), freePrograms.end(),
                        [&](const QString& p) { return advice.contains(p); })) {
            ++r.namingFreeProgram;
            if (!e.lianjie.trimmed().isEmpty()) ++r.freeProgramLinked;
        }
        ++r.perCategory[category];
    }
    for (const QString& key : common) {
        ++r.commonListed;
        const ExtensionRecord* e = byKey.value(key);
        const bool own =
            e && !(e->xinxi2 + e->xinxi3 + e->xinxi4 + e->xinxi5 + e->xinxi6).contains(kGeneratedNote);
        if (own)
            ++r.commonOwn;
        else
            r.commonNotOwn << key;
    }
    return r;
}

QString BuildReport::text() const {
    const auto share = [](qsizetype part, qsizetype whole) {
        return QString::number(whole ? 100.0 * double(part) / double(whole) : 0.0, 'f', 1) + QLatin1Char('%');
    };
    QString out = QStringLiteral("%1 rows: %2 our own (%3), %4 generated from the fact tables\n")
                      .arg(rows)
                      .arg(own)
                      .arg(share(own, rows))
                      .arg(generated);
    out +=
        QStringLiteral("name a format: %1 (%2); say how to open the file: %3 (%4), for Windows and Linux: %5 "
                       "(%6); name a free program with an official page: %7, of which %8 carry a link (%9)\n")
            .arg(namingFormat)
            .arg(share(namingFormat, rows))
            .arg(withPrograms)
            .arg(share(withPrograms, rows))
            .arg(withWindowsAndLinux)
            .arg(share(withWindowsAndLinux, rows))
            .arg(namingFreeProgram)
            .arg(freeProgramLinked)
            .arg(share(freeProgramLinked, namingFreeProgram));
    std::vector<std::pair<QString, qsizetype>> counts;
    for (auto it = perCategory.cbegin(); it != perCategory.cend(); ++it)
        counts.emplace_back(it.key(), it.value());
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out += QStringLiteral("rows per category:");
    for (const auto& [name, count] : counts)
        out += QStringLiteral(" %1 %2;").arg(name).arg(count);
    out.chop(1);
    out += QLatin1Char('\n');
    if (commonListed > 0) {
        out += QStringLiteral("common extensions: %1 listed, %2 hand-written (%3)")
                   .arg(commonListed)
                   .arg(commonOwn)
                   .arg(share(commonOwn, commonListed));
        if (!commonNotOwn.isEmpty())
            out += QStringLiteral("; not hand-written: ") + commonNotOwn.join(QLatin1Char(' '));
        out += QLatin1Char('\n');
    }
    return out;
}

bool readDatabase(const QString& path, std::vector<ExtensionRecord>* out, QString* error) {
    sql::Database db = sql::open(path, sql::OpenMode::ReadOnly, error);
    if (!db) return false;
    QStringList columns;
    for (const QString& c : schema::kColumns)
        columns << QStringLiteral("\"%1\"").arg(c);
    sql::Statement select = sql::prepare(db.get(),
                                         QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                                             .arg(columns.join(QLatin1Char(',')), schema::kTable),
                                         error);
    if (!select) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        QString f[9];
        for (int i = 0; i < 9; ++i)
            f[i] = sql::columnText(select.get(), i);
        out->push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
    }
    if (rc != SQLITE_DONE) {
        *error = sql::lastError(db.get());
        return false;
    }
    return true;
}

bool writeDatabase(const QString& path, const std::vector<ExtensionRecord>& records, QString* error) {
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        sql::Database db = sql::open(temp, sql::OpenMode::Create, error);
        if (!db) return false;
        const bool ok =
            sql::exec(db.get(),
                      QStringLiteral("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; BEGIN;") +
                          schema::createTable(),
                      error);
        if (!ok) return false;
        sql::Statement insert = sql::prepare(db.get(), schema::insertRow(), error);
        if (!insert) return false;
        for (const ExtensionRecord& r : records) {
            const QString fields[] = {r.kuozhanming, r.xinxi1, r.xinxi2,  r.xinxi3, r.xinxi4,
                                      r.xinxi5,      r.xinxi6, r.mingxie, r.lianjie};
            sqlite3_reset(insert.get());
            for (int i = 0; i < 9; ++i)
                sql::bindText(insert.get(), i + 1, fields[i]);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                *error = sql::lastError(db.get());
                return false;
            }
        }
        insert.reset();
        if (!sql::exec(db.get(), schema::createIndex() + QStringLiteral("COMMIT;"), error)) return false;
    }
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace tavrel::build
