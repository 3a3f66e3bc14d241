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

// While it lives, no file of this process may grow beyond `bytes`: a write
// past it fails as on a full disk (EFBIG), in the system itself rather than
// in the program. Linux only; elsewhere it limits nothing and `active` is
// false.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active = false;

  private:
    unsigned long long m_old[2] = {0, 0};
    void (*m_oldHandler)(int) = nullptr;
};

// A tiny tmpfs mounted on a temporary folder, for a real full disk. Needs
// root (or the right to mount); `mounted` says whether it is there.
class TinyDisk {
  public:
    explicit TinyDisk(int kilobytes);
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    QString path() const { return dir.path(); }
    // Fills the disk until no byte more fits.
    void fill();
    bool mounted = false;
    QTemporaryDir dir;
};

} // namespace tavrel::test
