#pragma once

#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace tavrel::sql {

// Thin owners of SQLite handles.
struct DatabaseCloser {
    void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* stmt) const;
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

enum class OpenMode { ReadOnly, Create };

// Opens a database file; on failure returns null and sets `error`.
Database open(const QString& path, OpenMode mode, QString* error);

// Prepares one statement; on failure returns null and sets `error`.
Statement prepare(sqlite3* db, const QString& sql, QString* error);

// Runs statements that return no rows; false and `error` on failure.
bool exec(sqlite3* db, const QString& sql, QString* error);

// Binds a text parameter (1-based).
bool bindText(sqlite3_stmt* stmt, int index, const QString& text);

// The text of a result column; NULL reads as an empty text.
QString columnText(sqlite3_stmt* stmt, int column);

QString lastError(sqlite3* db);

} // namespace tavrel::sql
