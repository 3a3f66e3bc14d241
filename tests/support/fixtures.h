#pragma once

#include <QString>
#include <QTemporaryDir>

#include <optional>
#include <ostream>
#include <vector>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tavrel::test {

// One row of a fixture table; a missing value is stored as NULL.
using Row = std::vector<std::optional<QString>>;

// Creates an SQLite file with the table 扩展名 (the nine fields, plus any
// `extraColumns`) holding `rows` in order. Rows may be shorter than nine
// fields: the rest is NULL.
void makeDatabase(const QString& path, const std::vector<Row>& rows, const QStringList& extraColumns = {});

// A row with the key and all text fields given.
Row row(const QString& key, const QString& i1 = {}, const QString& i2 = {}, const QString& i3 = {},
        const QString& i4 = {}, const QString& i5 = {}, const QString& i6 = {}, const QString& credit = {},
        const QString& link = {});

// The small database most tests look things up in.
std::vector<Row> standardRows();

// Writes bytes to a file, creating folders as needed.
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// A program directory with the nine companion files (data.kxs holding
// standardRows() and a default configuration file).
struct ProgramDir {
    ProgramDir();
    QString path() const { return dir.path(); }
    QString file(const QString& name) const;
    QTemporaryDir dir;
};

} // namespace tavrel::test
