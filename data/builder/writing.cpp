// Writing: the database file and the report printed after a build.
#include "kxsbuild.h"

#include "core/lookup/schema.h"
#include "core/lookup/sqlite.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>

namespace tavrel::build {

BuildReport report(const std::vector<ExtensionRecord>& all, qsizetype ownCount) {
    BuildReport r;
    r.rows = qsizetype(all.size());
    r.own = ownCount;
    r.generated = r.rows - ownCount;
    for (const ExtensionRecord& e : all) {
        const QString fields[] = {e.xinxi2, e.xinxi3, e.xinxi4, e.xinxi5, e.xinxi6};
        QString category = QStringLiteral("（未标类别）");
        bool programs = false;
        for (const QString& f : fields) {
            if (f.startsWith(QStringLiteral("打开方式："))) programs = true;
            if (f.startsWith(QStringLiteral("类别："))) category = f.mid(3).trimmed();
        }
        if (programs) ++r.withPrograms;
        ++r.perCategory[category];
    }
    return r;
}

QString BuildReport::text() const {
    QString out = QStringLiteral(
                      "%1 rows: %2 our own, %3 generated from the fact tables; %4 say how to open the file\n")
                      .arg(rows)
                      .arg(own)
                      .arg(generated)
                      .arg(withPrograms);
    std::vector<std::pair<QString, qsizetype>> counts;
    for (auto it = perCategory.cbegin(); it != perCategory.cend(); ++it)
        counts.emplace_back(it.key(), it.value());
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out += QStringLiteral("rows per category:");
    for (const auto& [name, count] : counts)
        out += QStringLiteral(" %1 %2;").arg(name).arg(count);
    out.chop(1);
    return out + QLatin1Char('\n');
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
