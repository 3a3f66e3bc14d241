#pragma once

#include "core/lookup/extensionrecord.h"
#include "core/lookup/sqlite.h"

#include <QString>

#include <memory>
#include <optional>

namespace tavrel {

// The extension database: the table 扩展名 of an SQLite file, read only.
// Like a record set it has a current row: the first row of the table after
// opening, the row found by each search that matched; a search that finds
// nothing leaves the previous row current.
class ExtensionStore {
  public:
    // Why the database cannot be used.
    enum class Problem {
        None,
        Missing, // no such file, or not a regular file
        Damaged, // not a database, a failed integrity check, a damaged row
        InUse,   // another program holds the file locked for longer than we wait
    };

    // How long a lookup waits for a lock another program holds.
    static constexpr int kBusyTimeoutMs = 1000;

    // Opens the database and runs SQLite's quick integrity check; null, a
    // reason in `error` and the kind of problem in `problem` when the file
    // cannot be opened, is locked, is damaged or is not a database with the
    // table 扩展名 and its fields.
    static std::unique_ptr<ExtensionStore> open(const QString& path, QString* error,
                                                Problem* problem = nullptr);

    // Searches for the first row, in row order, whose 扩展名 equals `key`
    // ignoring the case of ASCII letters. `key` is bound as a parameter, so
    // every character in it is an ordinary character. Returns true when a
    // row was found (it becomes current). A failure of the engine itself
    // (a file damaged or locked after opening) or a row whose text is
    // damaged (bytes that are not UTF-8, control characters other than CR,
    // LF and TAB) counts as no match and sets `error` and `problem`.
    bool findFirst(const QString& key, QString* error = nullptr, Problem* problem = nullptr);

    // The number of rows of the table, or nothing when it cannot be counted.
    std::optional<qint64> countRows();

    // The last findFirst found nothing.
    bool noMatch() const { return m_noMatch; }

    // The fields of the current row; all empty when the table has no rows.
    const ExtensionRecord& current() const { return m_current; }

  private:
    ExtensionStore() = default;
    bool readRow(sqlite3_stmt* stmt);

    sql::Database m_db;
    sql::Statement m_find;
    ExtensionRecord m_current;
    bool m_noMatch = false;
};

} // namespace tavrel
