#pragma once

#include "core/check/dangers.h"
#include "core/check/openwith.h"

#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace tavrel {

class ExtensionStore;

namespace check {

// What a look at a file's first bytes found, and what its name claims.
struct FileCheck {
    enum class Verdict {
        Agrees,        // the content is what the extension says
        SameContainer, // the extension's format is built on the content's container (docx in ZIP)
        NoExtension,   // the name has no extension
        Mismatch,      // the extension says one thing, the content another
        Empty,         // nothing to look at
        Unknown,       // the content is not recognised, or the extension is not
    };
    QString fileName;  // last component of the path
    QString extension; // after the last "." of the name, as written
    qint64 size = 0;
    QString mimeType;       // of the content
    QString contentName;    // the content in Chinese
    QString usualExtension; // the content's usual extension, without the dot
    QString textEncoding;   // "UTF-8" or "GBK" for text with characters beyond ASCII
    QString containerName;  // the shared container of SameContainer
    Verdict verdict = Verdict::Unknown;
    std::vector<Danger> dangers;
};

// The most of a file that identification looks at: the furthest that the
// content matcher reads into a file.
inline constexpr qint64 kHeaderBytes = 16 * 1024;

// Checks a file: its first bytes, its name. Nothing when the path is not a
// regular file that can be opened and read (missing, a folder, a FIFO, no
// permission). `store` names the content in Chinese; it may be null.
std::optional<FileCheck> checkFile(const QString& path, ExtensionStore* store);

// The same from a name and the first bytes already read (`size` is the whole
// file's size).
FileCheck checkContent(const QString& fileName, const QByteArray& header, qint64 size, ExtensionStore* store);

// The MIME type and extension to ask the system's program registry about:
// the content's type when it is known, otherwise the extension's.
QString programQueryType(const FileCheck& check);
QString programQueryExtension(const FileCheck& check);

// The block shown after the report, headed "文件检查：", lines joined by CR LF.
QString checkBlock(const FileCheck& check, const std::vector<OpenWithProgram>& programs);

// A name to follow a Chinese word: a blank before one that starts with a
// Latin letter or a digit ("是 PNG 图像", "是便携式网络图形").
QString afterChinese(const QString& name);

// The key of a verdict in the JSON output.
QString verdictKey(FileCheck::Verdict verdict);

// The check as a JSON object (see the README for its fields).
QJsonObject toJson(const FileCheck& check, const std::vector<OpenWithProgram>& programs);

} // namespace check
} // namespace tavrel
