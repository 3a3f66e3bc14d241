#include "core/lookup/sqlite.h"

#include <QFile>

#include <sqlite3.h>

namespace tavrel::sql {

void DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void StatementFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

QString lastError(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
}

Database open(const QString& path, OpenMode mode, QString* error) {
    const int flags =
        mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* raw = nullptr;
    const QByteArray name = QFile::encodeName(path);
    const int rc = sqlite3_open_v2(name.constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        if (error) *error = raw ? lastError(raw) : QString::fromUtf8(sqlite3_errstr(rc));
        return nullptr;
    }
    // A double-quoted name that matches no column must be an error, not a
    // string constant: the field names are quoted in every statement.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return db;
}

Statement prepare(sqlite3* db, const QString& sqlText, QString* error) {
    sqlite3_stmt* raw = nullptr;
    const QByteArray utf8 = sqlText.toUtf8();
    const int rc =
        sqlite3_prepare_v3(db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement stmt(raw);
    if (rc != SQLITE_OK) {
        if (error) *error = lastError(db);
        return nullptr;
    }
    return stmt;
}

bool exec(sqlite3* db, const QString& sqlText, QString* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sqlText.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error) *error = message ? QString::fromUtf8(message) : lastError(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

QString columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) return {};
    return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
}

} // namespace tavrel::sql
