#include "core/lookup/extensionstore.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace tavrel {

namespace {
const QString kColumns = QStringLiteral("\"扩展名\", \"信息1\", \"信息2\", \"信息3\", \"信息4\", \"信息5\", "
                                        "\"信息6\", \"特别鸣谢\", \"下载链接\"");
} // namespace

std::unique_ptr<ExtensionStore> ExtensionStore::open(const QString& path, QString* error) {
    QFileInfo info(path);
    if (!info.isFile()) {
        if (error) *error = QStringLiteral("找不到文件");
        return nullptr;
    }
    std::unique_ptr<ExtensionStore> store(new ExtensionStore);
    store->m_db = sql::open(path, sql::OpenMode::ReadOnly, error);
    if (!store->m_db) return nullptr;

    // Preparing the statements checks that the file is a database and that
    // the table has every field the lookup reads.
    store->m_find =
        sql::prepare(store->m_db.get(),
                     QStringLiteral("SELECT %1 FROM \"扩展名\" WHERE \"扩展名\" = ?1 COLLATE NOCASE "
                                    "ORDER BY rowid LIMIT 1")
                         .arg(kColumns),
                     error);
    if (!store->m_find) return nullptr;
    sql::Statement first =
        sql::prepare(store->m_db.get(),
                     QStringLiteral("SELECT %1 FROM \"扩展名\" ORDER BY rowid LIMIT 1").arg(kColumns), error);
    if (!first) return nullptr;
    const int rc = sqlite3_step(first.get());
    if (rc == SQLITE_ROW) {
        store->readRow(first.get());
    } else if (rc != SQLITE_DONE) {
        if (error) *error = sql::lastError(store->m_db.get());
        return nullptr;
    }
    return store;
}

void ExtensionStore::readRow(sqlite3_stmt* stmt) {
    m_current.kuozhanming = sql::columnText(stmt, 0);
    m_current.xinxi1 = sql::columnText(stmt, 1);
    m_current.xinxi2 = sql::columnText(stmt, 2);
    m_current.xinxi3 = sql::columnText(stmt, 3);
    m_current.xinxi4 = sql::columnText(stmt, 4);
    m_current.xinxi5 = sql::columnText(stmt, 5);
    m_current.xinxi6 = sql::columnText(stmt, 6);
    m_current.mingxie = sql::columnText(stmt, 7);
    m_current.lianjie = sql::columnText(stmt, 8);
}

bool ExtensionStore::findFirst(const QString& key, QString* error) {
    sqlite3_stmt* stmt = m_find.get();
    sqlite3_reset(stmt);
    sql::bindText(stmt, 1, key);
    const int rc = sqlite3_step(stmt);
    m_noMatch = true;
    if (rc == SQLITE_ROW) {
        readRow(stmt);
        m_noMatch = false;
    } else if (rc != SQLITE_DONE && error) {
        *error = sql::lastError(m_db.get());
    }
    sqlite3_reset(stmt);
    return !m_noMatch;
}

} // namespace tavrel
