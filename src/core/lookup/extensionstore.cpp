#include "core/lookup/extensionstore.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <sqlite3.h>

namespace tavrel {

namespace {
using Problem = ExtensionStore::Problem;

void fail(QString* error, Problem* problem, const QString& reason, Problem kind) {
    if (error) *error = reason;
    if (problem) *problem = kind;
}

// A result code of the engine: a lock held too long, or anything else,
// which for a read-only database means damage.
Problem problemOf(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Problem::InUse : Problem::Damaged;
}

QString engineError(sqlite3* db, int rc) {
    return problemOf(rc) == Problem::InUse ? QStringLiteral("文件正被其他程序使用") : sql::lastError(db);
}

// Text the database may hold: UTF-8 without control characters other than
// CR, LF and TAB. Anything else comes from a damaged file and is not shown.
bool soundText(sqlite3_stmt* stmt, int column, QString* out) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!bytes) {
        out->clear();
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    *out = utf8(QByteArrayView(bytes, sqlite3_column_bytes(stmt, column)));
    if (utf8.hasError()) return false;
    for (const QChar c : std::as_const(*out)) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r') continue;
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f)) return false;
    }
    return true;
}

const QString kColumns = QStringLiteral("\"扩展名\", \"信息1\", \"信息2\", \"信息3\", \"信息4\", \"信息5\", "
                                        "\"信息6\", \"特别鸣谢\", \"下载链接\"");
} // namespace

std::unique_ptr<ExtensionStore> ExtensionStore::open(const QString& path, QString* error, Problem* problem) {
    if (problem) *problem = Problem::None;
    // Only a regular file is opened: a FIFO or a device would block.
    QFileInfo info(path);
    if (!info.isFile()) {
        fail(error, problem, QStringLiteral("找不到文件"), Problem::Missing);
        return nullptr;
    }
    std::unique_ptr<ExtensionStore> store(new ExtensionStore);
    store->m_db = sql::open(path, sql::OpenMode::ReadOnly, error);
    if (!store->m_db) {
        if (problem) *problem = Problem::Damaged;
        return nullptr;
    }
    sqlite3* db = store->m_db.get();
    // Another program may hold the file locked for a moment: wait a little
    // before calling it in use.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // The quick check reads every page of a file this size in a few
    // milliseconds and finds damage that would otherwise show as garbage.
    {
        QString ignored;
        sql::Statement check = sql::prepare(db, QStringLiteral("PRAGMA quick_check(1)"), &ignored);
        const int rc = check ? sqlite3_step(check.get()) : sqlite3_errcode(db);
        if (rc != SQLITE_ROW) {
            fail(error, problem, engineError(db, rc), problemOf(rc));
            return nullptr;
        }
        const QString verdict = sql::columnText(check.get(), 0);
        if (verdict != QLatin1String("ok")) {
            fail(error, problem, QStringLiteral("完整性检查未通过：") + verdict, Problem::Damaged);
            return nullptr;
        }
    }

    // Preparing the statements checks that the file is a database and that
    // the table has every field the lookup reads.
    store->m_find =
        sql::prepare(store->m_db.get(),
                     QStringLiteral("SELECT %1 FROM \"扩展名\" WHERE \"扩展名\" = ?1 COLLATE NOCASE "
                                    "ORDER BY rowid LIMIT 1")
                         .arg(kColumns),
                     error);
    if (!store->m_find) {
        if (problem) *problem = problemOf(sqlite3_errcode(db));
        return nullptr;
    }
    sql::Statement first = sql::prepare(
        db, QStringLiteral("SELECT %1 FROM \"扩展名\" ORDER BY rowid LIMIT 1").arg(kColumns), error);
    if (!first) {
        if (problem) *problem = problemOf(sqlite3_errcode(db));
        return nullptr;
    }
    const int rc = sqlite3_step(first.get());
    if (rc == SQLITE_ROW) {
        // A damaged first row leaves the credit box empty; a lookup of it
        // reports the damage.
        if (!store->readRow(first.get())) store->m_current = {};
    } else if (rc != SQLITE_DONE) {
        fail(error, problem, engineError(db, rc), problemOf(rc));
        return nullptr;
    }
    return store;
}

bool ExtensionStore::readRow(sqlite3_stmt* stmt) {
    ExtensionRecord r;
    QString* fields[] = {&r.kuozhanming, &r.xinxi1, &r.xinxi2,  &r.xinxi3, &r.xinxi4,
                         &r.xinxi5,      &r.xinxi6, &r.mingxie, &r.lianjie};
    for (int i = 0; i < 9; ++i)
        if (!soundText(stmt, i, fields[i])) return false;
    m_current = r;
    return true;
}

bool ExtensionStore::findFirst(const QString& key, QString* error, Problem* problem) {
    sqlite3_stmt* stmt = m_find.get();
    sqlite3_reset(stmt);
    sql::bindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    m_noMatch = true;
    if (rc == SQLITE_ROW) {
        if (readRow(stmt))
            m_noMatch = false;
        else
            fail(error, problem, QStringLiteral("“%1”的记录已损坏").arg(key), Problem::Damaged);
    } else if (rc != SQLITE_DONE) {
        fail(error, problem, engineError(m_db.get(), rc), problemOf(rc));
    }
    sqlite3_reset(stmt);
    return !m_noMatch;
}

std::optional<qint64> ExtensionStore::countRows() {
    QString ignored;
    sql::Statement count =
        sql::prepare(m_db.get(), QStringLiteral("SELECT count(*) FROM \"扩展名\""), &ignored);
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(count.get(), 0);
}

} // namespace tavrel
