#include "core/check/filecheck.h"

#include "core/files/gbk.h"
#include "core/lookup/extensionstore.h"
#include "core/lookup/pathext.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QMimeDatabase>
#include <QStringDecoder>

#include <array>

namespace tavrel::check {

namespace {

const QString kZip = QStringLiteral("application/zip");
const QString kOle = QStringLiteral("application/x-ole-storage");

struct Container {
    const QString& mimeType;
    const char* name;
    // Formats built on the container, for systems whose MIME data does not
    // say so.
    std::array<const char*, 16> extensions;
};

const std::array<Container, 2> kContainers{{
    {kZip,
     "ZIP 压缩包",
     {"docx", "xlsx", "pptx", "docm", "xlsm", "pptm", "apk", "jar", "odt", "ods", "odp", "epub", "xpi", "ipa",
      "xps", "vsdx"}},
    {kOle,
     "OLE 复合文档",
     {"doc", "xls", "ppt", "msi", "msg", "vsd", "pub", "wps", "et", "dps", "dot", "xlt", "pot", "pps", "msp",
      nullptr}},
}};

// Content that is a program by itself, whatever the name says.
const std::array kProgramTypes{
    "application/x-msdownload",       "application/vnd.microsoft.portable-executable",
    "application/x-dosexec",          "application/x-ms-dos-executable",
    "application/x-ms-ne-executable", "application/x-ms-shortcut",
    "application/x-executable",       "application/x-pie-executable",
};
// Scripts, recognised by their first line.
const std::array kScriptTypes{
    "application/x-shellscript", "text/x-python",     "text/x-python3",         "application/x-perl",
    "application/x-ruby",        "application/x-php", "application/javascript", "text/javascript",
};

const QMimeDatabase& mimeDatabase() {
    static const QMimeDatabase db;
    return db;
}

template <std::size_t N> bool isOneOf(const QMimeType& type, const std::array<const char*, N>& names) {
    for (const char* name : names)
        if (type.inherits(QLatin1String(name))) return true;
    return false;
}

bool isUnknown(const QMimeType& type) {
    return !type.isValid() || type.isDefault() || type.name() == QLatin1String("application/x-zerosize");
}

// What a user opens to read, look at or listen to.
bool isDocumentLike(const QMimeType& type) {
    const QString name = type.name();
    static const std::array kPrefixes{"image/",
                                      "audio/",
                                      "video/",
                                      "application/vnd.openxmlformats-officedocument.",
                                      "application/vnd.oasis.opendocument.",
                                      "application/vnd.ms-"};
    for (const char* prefix : kPrefixes)
        if (name.startsWith(QLatin1String(prefix))) return true;
    static const std::array kNames{"application/pdf",      "application/rtf", "application/msword",
                                   "application/epub+zip", "text/rtf",        "application/x-wps-office-doc"};
    for (const char* n : kNames)
        if (type.inherits(QLatin1String(n))) return true;
    return false;
}

const Container* containerOf(const QMimeType& type, const QString& extension) {
    for (const Container& c : kContainers) {
        if (type.isValid() && type.inherits(c.mimeType)) return &c;
        for (const char* e : c.extensions)
            if (e && extension.compare(QLatin1String(e), Qt::CaseInsensitive) == 0) return &c;
    }
    return nullptr;
}

// The first clause of a description: "ZIP 压缩包，最通用的压缩格式。" gives
// "ZIP 压缩包".
QString firstClause(const QString& text) {
    qsizetype end = text.size();
    for (QChar stop : {QChar(0xFF0C), QChar(0x3002), QChar(0xFF1B)}) {
        const qsizetype at = text.indexOf(stop);
        if (at >= 0 && at < end) end = at;
    }
    return text.left(end).trimmed();
}

// Names a content type from our own database (信息1 of its usual
// extension); the MIME data's own comment when the database has no row.
QString chineseName(const QMimeType& type, ExtensionStore* store) {
    const QString suffix = type.preferredSuffix();
    if (store && !suffix.isEmpty() && store->findFirst(suffix)) {
        const QString name = firstClause(store->current().xinxi1);
        if (!name.isEmpty()) return name;
    }
    return type.comment().isEmpty() ? type.name() : type.comment();
}

// The encoding of text beyond ASCII: UTF-8 when the bytes are valid UTF-8,
// else GBK when they are valid GBK. A header cut in the middle of a
// character is allowed to end in half of one.
QString textEncoding(const QByteArray& header, bool cut) {
    bool ascii = true;
    for (char c : header)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return {};
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(header);
    if (!utf8.hasError()) return QStringLiteral("UTF-8");
    QString asGbk = gbk::decode(header);
    if (cut && asGbk.endsWith(QChar(QChar::ReplacementCharacter))) asGbk.chop(1);
    if (!asGbk.contains(QChar(QChar::ReplacementCharacter))) return QStringLiteral("GBK");
    return {};
}

bool hasRunsCodeDanger(const std::vector<Danger>& dangers) {
    for (const Danger& d : dangers)
        if (d.kind == Danger::Kind::RunsCode) return true;
    return false;
}

} // namespace

FileCheck checkContent(const QString& fileName, const QByteArray& header, qint64 size,
                       ExtensionStore* store) {
    const QMimeDatabase& db = mimeDatabase();
    FileCheck check;
    check.fileName = fileName;
    check.size = size;
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    check.extension = dot >= 0 ? fileName.mid(dot + 1) : QString();
    check.dangers = nameDangers(fileName);

    const QMimeType content =
        size == 0 ? db.mimeTypeForName(QStringLiteral("application/x-zerosize")) : db.mimeTypeForData(header);
    check.mimeType = content.name();
    if (size == 0) {
        check.verdict = FileCheck::Verdict::Empty;
        return check;
    }
    if (isUnknown(content)) {
        check.verdict = FileCheck::Verdict::Unknown;
        return check;
    }
    check.contentName = chineseName(content, store);
    check.usualExtension = content.preferredSuffix();
    if (content.inherits(QStringLiteral("text/plain"))) {
        check.textEncoding = textEncoding(header, header.size() < size);
        if (!check.textEncoding.isEmpty())
            check.contentName += QStringLiteral("（%1 编码）").arg(check.textEncoding);
    }

    const QMimeType byName =
        check.extension.isEmpty()
            ? QMimeType()
            : db.mimeTypeForFile(QStringLiteral("x.") + check.extension, QMimeDatabase::MatchExtension);
    const bool programContent = isOneOf(content, kProgramTypes);
    if (byName.isValid() && !byName.isDefault() && hasRunsCodeDanger(check.dangers) == false &&
        ((programContent && (isDocumentLike(byName) || byName.inherits(QStringLiteral("text/plain")))) ||
         (isOneOf(content, kScriptTypes) && isDocumentLike(byName))))
        check.dangers.push_back(
            {Danger::Kind::ProgramContent,
             QStringLiteral(
                 "扩展名 .%1 装作文档、图片或音视频，内容却是%2，改了扩展名或被别的程序打开就会运行")
                 .arg(check.extension, afterChinese(check.contentName))});

    if (check.extension.isEmpty()) {
        check.verdict = FileCheck::Verdict::NoExtension;
        return check;
    }
    if (!byName.isValid() || byName.isDefault()) {
        // A name the MIME data does not know: the content can still be named,
        // but there is nothing to compare it with.
        check.verdict = content.suffixes().contains(check.extension, Qt::CaseInsensitive)
                            ? FileCheck::Verdict::Agrees
                            : FileCheck::Verdict::Unknown;
        return check;
    }
    const bool bothText =
        content.inherits(QStringLiteral("text/plain")) && byName.inherits(QStringLiteral("text/plain"));
    if (byName.inherits(content.name()) || content.inherits(byName.name()) || bothText ||
        content.suffixes().contains(check.extension, Qt::CaseInsensitive)) {
        // A docx is a ZIP file: when only the container was recognised, say so.
        const Container* container = containerOf(byName, check.extension);
        if (container && content.name() == container->mimeType && byName.name() != content.name()) {
            check.verdict = FileCheck::Verdict::SameContainer;
            check.containerName = QString::fromUtf8(container->name);
        } else {
            check.verdict = FileCheck::Verdict::Agrees;
        }
        return check;
    }
    const Container* byNameContainer = containerOf(byName, check.extension);
    if (byNameContainer && byNameContainer == containerOf(content, QString())) {
        check.verdict = FileCheck::Verdict::SameContainer;
        check.containerName = QString::fromUtf8(byNameContainer->name);
        return check;
    }
    check.verdict = FileCheck::Verdict::Mismatch;
    return check;
}

std::optional<FileCheck> checkFile(const QString& path, ExtensionStore* store) {
    const QFileInfo info(path);
    // Only regular files: a FIFO or a device would block or never end.
    if (!info.isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const qint64 size = file.size();
    QByteArray header(static_cast<qsizetype>(qMin(size, kHeaderBytes)), Qt::Uninitialized);
    const qint64 got = header.isEmpty() ? 0 : file.read(header.data(), header.size());
    if (got < 0) return std::nullopt;
    header.truncate(got);
    return checkContent(Getwenjianming(path).isEmpty() ? path : Getwenjianming(path), header, size, store);
}

QString programQueryType(const FileCheck& check) {
    const QMimeDatabase& db = mimeDatabase();
    const QMimeType content = db.mimeTypeForName(check.mimeType);
    if (!isUnknown(content)) return content.name();
    if (check.extension.isEmpty()) return {};
    const QMimeType byName =
        db.mimeTypeForFile(QStringLiteral("x.") + check.extension, QMimeDatabase::MatchExtension);
    return byName.isDefault() ? QString() : byName.name();
}

QString programQueryExtension(const FileCheck& check) {
    if (check.verdict == FileCheck::Verdict::Mismatch || check.verdict == FileCheck::Verdict::NoExtension)
        return check.usualExtension;
    return check.extension.toLower();
}

QString afterChinese(const QString& name) {
    const bool latin = !name.isEmpty() && name.front().unicode() < 128 && name.front().isLetterOrNumber();
    return latin ? QLatin1Char(' ') + name : name;
}

QString verdictKey(FileCheck::Verdict verdict) {
    switch (verdict) {
    case FileCheck::Verdict::Agrees:
        return QStringLiteral("agrees");
    case FileCheck::Verdict::SameContainer:
        return QStringLiteral("sameContainer");
    case FileCheck::Verdict::NoExtension:
        return QStringLiteral("noExtension");
    case FileCheck::Verdict::Mismatch:
        return QStringLiteral("mismatch");
    case FileCheck::Verdict::Empty:
        return QStringLiteral("empty");
    case FileCheck::Verdict::Unknown:
        return QStringLiteral("unknown");
    }
    return {};
}

QString checkBlock(const FileCheck& check, const std::vector<OpenWithProgram>& programs) {
    QStringList lines{QStringLiteral("文件检查：")};
    if (!check.contentName.isEmpty()) lines << QStringLiteral("文件内容：") + check.contentName;
    const QString ext = check.extension;
    switch (check.verdict) {
    case FileCheck::Verdict::Agrees:
        lines << QStringLiteral("内容与扩展名 .%1 相符。").arg(ext);
        break;
    case FileCheck::Verdict::SameContainer:
        lines << QStringLiteral("内容与扩展名 .%1 相符（.%1 文件本身就是%2）。")
                     .arg(ext, afterChinese(check.containerName));
        break;
    case FileCheck::Verdict::NoExtension:
        if (check.usualExtension.isEmpty()) {
            lines << QStringLiteral("这个文件没有扩展名。");
        } else {
            lines << QStringLiteral("这个文件没有扩展名，按内容应当是 .%1 文件。").arg(check.usualExtension);
            lines << QStringLiteral("可以用菜单里的“编辑文件名…”给它加上扩展名 .%1。")
                         .arg(check.usualExtension);
        }
        break;
    case FileCheck::Verdict::Mismatch:
        lines << QStringLiteral("注意：扩展名是 .%1，但文件内容是%2。")
                     .arg(ext, afterChinese(check.contentName));
        if (!check.usualExtension.isEmpty())
            lines << QStringLiteral("这种内容的扩展名通常是 .%1。").arg(check.usualExtension);
        break;
    case FileCheck::Verdict::Empty:
        lines << QStringLiteral("文件是空的（0 字节），没有内容可以判断。");
        break;
    case FileCheck::Verdict::Unknown:
        if (check.contentName.isEmpty()) lines << QStringLiteral("从内容认不出这是什么文件。");
        break;
    }
    for (const Danger& danger : check.dangers)
        lines << QStringLiteral("危险：") + danger.reason + QStringLiteral("。");
    if (programs.empty()) {
        lines << QStringLiteral("本机没有找到可以打开它的程序");
    } else {
        lines << QStringLiteral("本机可以打开它的程序：");
        for (const OpenWithProgram& p : programs)
            lines << QStringLiteral("  ") + p.name + (p.isDefault ? QStringLiteral("（默认）") : QString());
    }
    return lines.join(QStringLiteral("\r\n"));
}

QJsonObject toJson(const FileCheck& check, const std::vector<OpenWithProgram>& programs) {
    QJsonArray dangers;
    for (const Danger& d : check.dangers)
        dangers.append(
            QJsonObject{{QStringLiteral("kind"), dangerKey(d.kind)}, {QStringLiteral("reason"), d.reason}});
    QJsonArray apps;
    for (const OpenWithProgram& p : programs)
        apps.append(QJsonObject{{QStringLiteral("name"), p.name}, {QStringLiteral("default"), p.isDefault}});
    QJsonObject content{{QStringLiteral("mimeType"), check.mimeType},
                        {QStringLiteral("name"), check.contentName},
                        {QStringLiteral("usualExtension"), check.usualExtension}};
    if (!check.textEncoding.isEmpty()) content.insert(QStringLiteral("encoding"), check.textEncoding);
    return QJsonObject{{QStringLiteral("extension"), check.extension},
                       {QStringLiteral("size"), check.size},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("verdict"), verdictKey(check.verdict)},
                       {QStringLiteral("mismatch"), check.verdict == FileCheck::Verdict::Mismatch},
                       {QStringLiteral("dangers"), dangers},
                       {QStringLiteral("programs"), apps}};
}

} // namespace tavrel::check
