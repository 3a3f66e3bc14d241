#pragma once

#include "core/lookup/extensionrecord.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavrel::build {

// Reads our own entries: UTF-8 files of TAB-separated lines with the nine
// fields 扩展名, 信息1..6, 特别鸣谢, 下载链接; "#" lines and empty lines are
// skipped. Files are read in name order. False and `error` (file:line) for a
// malformed line or a key given twice.
bool readEntries(const QString& directory, std::vector<ExtensionRecord>* out, QString* error);

// A public data set that the fact tables come from: a row of
// data/facts/sources.tsv. Its facts are in data/facts/<id>.tsv.
struct FactSource {
    QString id;
    int weight = 1;  // how much its word counts when formats compete for an extension
    QString credit;  // how 特别鸣谢 names it
    QString licence; // of the data set, for the record
};

// What one data set says about one extension: a row of a fact table.
struct Fact {
    QString ext;      // lower case, no dot
    QString name;     // English name of the format (may be empty)
    QString mime;     // MIME type (may be empty)
    QString category; // one of the words categoryWords() lists
    QString origin;   // platform or maker the data set names (may be empty)
    QString source;   // FactSource::id
};

// Reads data/facts: sources.tsv, then each source's table, in the order
// sources.tsv gives, which is also their order of trust for names and
// categories. False and `error` (file:line) for a malformed row, an unknown
// category, a row of another source, a bad key or a missing table.
bool readFacts(const QString& directory, std::vector<FactSource>* sources, std::vector<Fact>* facts,
               QString* error);

// The category words fact tables may use.
QStringList categoryWords();

// Chinese format names from a shared-mime-info XML file: zh_CN comment by
// MIME type, and each alias type mapped to the type it stands for.
struct MimeNames {
    QHash<QString, QString> chinese; // type -> zh_CN name
    QHash<QString, QString> alias;   // alias type -> type
};
bool readMimeNames(const QString& xmlPath, MimeNames* out, QString* error);

// One generated row per extension the facts know: all formats of the
// extension merged, the most likely first. Sorted by key. An extension whose
// format no fact names gets no row; its key goes to `leftOut` when given.
std::vector<ExtensionRecord> generate(const std::vector<FactSource>& sources, const std::vector<Fact>& facts,
                                      const MimeNames& names, QStringList* leftOut = nullptr);

// Our entries first, then generated ones whose key (ignoring case) we do not
// describe ourselves.
std::vector<ExtensionRecord> merge(const std::vector<ExtensionRecord>& own,
                                   const std::vector<ExtensionRecord>& imported);

// ASCII , ; : ( ) ? ! next to a Chinese character made full-width; a pair of
// parentheses is turned together.
QString fullWidthPunctuation(const QString& text);

// The rules every shipped row keeps; one line per broken rule ("key: what"),
// empty when all hold.
QStringList checkRecords(const std::vector<ExtensionRecord>& records);

// The gates every generated row passes: 信息1 names what the format is (no
// "未知", no "X 相关文件", no MIME type or extension as the name, no English
// words left untranslated, no format named twice), 打开方式 says what opens
// it on Windows and on Linux and sends no emulator's media to an archiver,
// and a link goes to the official page of a program the advice names. One
// line per broken gate.
QStringList checkGenerated(const std::vector<ExtensionRecord>& records);

// The line every generated row carries; a row without it is our own.
inline const QString kGeneratedNote = QStringLiteral("本条根据公开的格式资料自动整理，仅供参考。");

// The list of common extensions (data/common/*.tsv: 扩展名, 类别, 常见场合,
// 依据; "#" lines are comments), in file and line order, lower case, each
// once. False and `error` for a file that cannot be read or a line without
// its four fields.
bool readCommonList(const QString& directory, QStringList* out, QString* error);

// What a database holds, printed after a build and by `kxsbuild --report`:
// rows, our own and generated ones (by kGeneratedNote), rows whose 信息1
// names a format, rows that say how to open the file (for Windows and Linux
// both), rows whose advice names a free program that has an official page
// and how many of those carry a link, rows per category (from the "类别："
// field), and how much of the list of common extensions is hand-written.
struct BuildReport {
    qsizetype rows = 0;
    qsizetype own = 0;
    qsizetype generated = 0;
    qsizetype namingFormat = 0;
    qsizetype withPrograms = 0;
    qsizetype withWindowsAndLinux = 0;
    qsizetype namingFreeProgram = 0;
    qsizetype freeProgramLinked = 0;
    QMap<QString, qsizetype> perCategory;
    qsizetype commonListed = 0;
    qsizetype commonOwn = 0;
    QStringList commonNotOwn; // on the list, but generated or missing
    QString text() const;
};
BuildReport report(const std::vector<ExtensionRecord>& all, const QStringList& common = {});

// Reads every row of a database, in row order.
bool readDatabase(const QString& path, std::vector<ExtensionRecord>* out, QString* error);

// Writes a fresh database file (replacing any old one). Same records, same
// bytes.
bool writeDatabase(const QString& path, const std::vector<ExtensionRecord>& records, QString* error);

} // namespace tavrel::build
