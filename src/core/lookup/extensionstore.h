#pragma once

#include "core/lookup/extensionrecord.h"
#include "core/lookup/sqlite.h"

#include <QString>

#include <memory>

namespace tavrel {

// The extension database: the table 扩展名 of an SQLite file, read only.
// Like a record set it has a current row: the first row of the table after
// opening, the row found by each search that matched; a search that finds
// nothing leaves the previous row current.
class ExtensionStore {
  public:
    // Opens the database; null and a reason in `error` when the file cannot
    // be opened or is not a database with the table 扩展名 and its fields.
    static std::unique_ptr<ExtensionStore> open(const QString& path, QString* error);

    // Searches for the first row, in row order, whose 扩展名 equals `key`
    // ignoring the case of ASCII letters. `key` is bound as a parameter, so
    // every character in it is an ordinary character. Returns true when a
    // row was found (it becomes current). A failure of the engine itself
    // (a file damaged after opening) counts as no match and sets `error`.
    bool findFirst(const QString& key, QString* error = nullptr);

    // The last findFirst found nothing.
    bool noMatch() const { return m_noMatch; }

    // The fields of the current row; all empty when the table has no rows.
    const ExtensionRecord& current() const { return m_current; }

  private:
    ExtensionStore() = default;
    void readRow(sqlite3_stmt* stmt);

    sql::Database m_db;
    sql::Statement m_find;
    ExtensionRecord m_current;
    bool m_noMatch = false;
};

} // namespace tavrel
