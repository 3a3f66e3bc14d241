#include "kxsbuild.h"

#include "lookup/sqlite.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <sqlite3.h>

#include <algorithm>

namespace tavrel::build {

namespace {

bool validKey(const QString& key)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_~$-]+$"));
    return pattern.match(key).hasMatch();
}

// Chinese category names by the generic icon, then by the media type.
QString categoryOf(const QString& type, const QString& genericIcon)
{
    static const QHash<QString, QString> byIcon{
        {QStringLiteral("x-office-document"), QStringLiteral("文档")},
        {QStringLiteral("x-office-spreadsheet"), QStringLiteral("电子表格")},
        {QStringLiteral("x-office-presentation"), QStringLiteral("演示文稿")},
        {QStringLiteral("x-office-drawing"), QStringLiteral("绘图")},
        {QStringLiteral("x-office-address-book"), QStringLiteral("通讯录")},
        {QStringLiteral("x-office-calendar"), QStringLiteral("日历")},
        {QStringLiteral("package-x-generic"), QStringLiteral("压缩包")},
        {QStringLiteral("application-x-executable"), QStringLiteral("可执行程序")},
        {QStringLiteral("text-x-script"), QStringLiteral("脚本")},
        {QStringLiteral("font-x-generic"), QStringLiteral("字体")},
        {QStringLiteral("image-x-generic"), QStringLiteral("图像")},
        {QStringLiteral("audio-x-generic"), QStringLiteral("音频")},
        {QStringLiteral("video-x-generic"), QStringLiteral("视频")},
        {QStringLiteral("text-html"), QStringLiteral("网页")},
        {QStringLiteral("text-x-generic"), QStringLiteral("文本")},
        {QStringLiteral("x-content-software"), QStringLiteral("软件")},
    };
    static const QHash<QString, QString> byMedia{
        {QStringLiteral("image"), QStringLiteral("图像")},   {QStringLiteral("audio"), QStringLiteral("音频")},
        {QStringLiteral("video"), QStringLiteral("视频")},   {QStringLiteral("text"), QStringLiteral("文本")},
        {QStringLiteral("font"), QStringLiteral("字体")},    {QStringLiteral("model"), QStringLiteral("3D 模型")},
        {QStringLiteral("message"), QStringLiteral("邮件")}, {QStringLiteral("application"), QStringLiteral("数据")},
    };
    if (byIcon.contains(genericIcon)) return byIcon.value(genericIcon);
    return byMedia.value(type.section(QLatin1Char('/'), 0, 0), QStringLiteral("其他"));
}

struct MimeType {
    QString type;
    QString comment;   // English
    QString commentZh; // zh_CN
    QString acronym;
    QString genericIcon;
    QStringList parents;
    QStringList globs;
    QStringList caseSensitiveGlobs; // "*.C" beside "*.c": used only when nothing else claims the key
};

} // namespace

bool readEntries(const QString& directory, std::vector<ExtensionRecord>* out, QString* error)
{
    QDir dir(directory);
    const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        *error = QStringLiteral("%1: no *.tsv entry files").arg(directory);
        return false;
    }
    QHash<QString, QString> seen; // folded key -> where
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("%1: cannot read").arg(file.fileName());
            return false;
        }
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            const QString where = QStringLiteral("%1:%2").arg(name).arg(i + 1);
            const QStringList f = line.split(QLatin1Char('\t'));
            if (f.size() != 9) {
                *error = QStringLiteral("%1: %2 fields, 9 expected").arg(where).arg(f.size());
                return false;
            }
            if (!validKey(f[0])) {
                *error = QStringLiteral("%1: bad key \"%2\"").arg(where, f[0]);
                return false;
            }
            const QString folded = f[0].toLower();
            if (seen.contains(folded)) {
                *error = QStringLiteral("%1: key \"%2\" already given at %3").arg(where, f[0], seen.value(folded));
                return false;
            }
            seen.insert(folded, where);
            out->push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
        }
    }
    return true;
}

bool readSharedMimeInfo(const QString& xmlPath, std::vector<ExtensionRecord>* out, QString* error)
{
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read").arg(xmlPath);
        return false;
    }
    std::vector<MimeType> types;
    QXmlStreamReader xml(&file);
    MimeType* current = nullptr;
    int depth = 0;
    int typeDepth = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringView name = xml.name();
            const auto attrs = xml.attributes();
            if (name == QLatin1String("mime-type")) {
                types.push_back({});
                current = &types.back();
                current->type = attrs.value(QLatin1String("type")).toString();
                typeDepth = depth;
            } else if (current && depth == typeDepth + 1) {
                if (name == QLatin1String("comment")) {
                    const QString lang = attrs.value(QLatin1String("xml:lang")).toString();
                    const QString text = xml.readElementText().simplified();
                    --depth;
                    if (lang.isEmpty()) current->comment = text;
                    else if (lang == QLatin1String("zh_CN")) current->commentZh = text;
                } else if (name == QLatin1String("acronym")) {
                    current->acronym = xml.readElementText().simplified();
                    --depth;
                } else if (name == QLatin1String("generic-icon")) {
                    current->genericIcon = attrs.value(QLatin1String("name")).toString();
                } else if (name == QLatin1String("sub-class-of")) {
                    current->parents << attrs.value(QLatin1String("type")).toString();
                } else if (name == QLatin1String("glob")) {
                    const QString pattern = attrs.value(QLatin1String("pattern")).toString();
                    if (attrs.value(QLatin1String("case-sensitive")) == QLatin1String("true"))
                        current->caseSensitiveGlobs << pattern;
                    else
                        current->globs << pattern;
                }
            }
        } else if (xml.isEndElement()) {
            if (depth == typeDepth) {
                current = nullptr;
                typeDepth = -1;
            }
            --depth;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2 at line %3").arg(xmlPath, xml.errorString()).arg(xml.lineNumber());
        return false;
    }

    std::sort(types.begin(), types.end(), [](const MimeType& a, const MimeType& b) { return a.type < b.type; });
    static const QRegularExpression simpleGlob(QStringLiteral("^\\*\\.([A-Za-z0-9_~$-]+)$"));
    QMap<QString, ExtensionRecord> byKey; // folded key -> record, sorted
    // Keys are matched ignoring case, so a case-sensitive glob such as "*.C"
    // (C++) yields to the plain "*.c" (C) of another type.
    for (const bool caseSensitivePass : {false, true})
    for (const MimeType& t : types) {
        for (const QString& glob : caseSensitivePass ? t.caseSensitiveGlobs : t.globs) {
            const auto m = simpleGlob.match(glob);
            if (!m.hasMatch()) continue;
            const QString key = m.captured(1).toLower();
            if (byKey.contains(key)) continue;
            ExtensionRecord r;
            r.kuozhanming = key;
            QString name = t.commentZh.isEmpty() ? t.comment : t.commentZh;
            if (!t.acronym.isEmpty() && !name.contains(t.acronym))
                name += QStringLiteral("（%1）").arg(t.acronym);
            r.xinxi1 = name;
            r.xinxi2 = QStringLiteral("MIME 类型：") + t.type;
            r.xinxi3 = QStringLiteral("类别：") + categoryOf(t.type, t.genericIcon);
            if (!t.parents.isEmpty()) r.xinxi4 = QStringLiteral("属于：") + t.parents.join(QStringLiteral("、"));
            if (!t.comment.isEmpty() && t.comment != name) r.xinxi5 = QStringLiteral("英文名称：") + t.comment;
            r.xinxi6 = QStringLiteral("本条资料取自 shared-mime-info 格式库。");
            r.mingxie = QStringLiteral("shared-mime-info");
            byKey.insert(key, r);
        }
    }
    for (const ExtensionRecord& r : byKey) out->push_back(r);
    return true;
}

std::vector<ExtensionRecord> merge(const std::vector<ExtensionRecord>& own,
                                   const std::vector<ExtensionRecord>& imported)
{
    std::vector<ExtensionRecord> out = own;
    QSet<QString> keys;
    for (const ExtensionRecord& r : own) keys.insert(r.kuozhanming.toLower());
    for (const ExtensionRecord& r : imported) {
        const QString folded = r.kuozhanming.toLower();
        if (keys.contains(folded)) continue;
        keys.insert(folded);
        out.push_back(r);
    }
    return out;
}

bool writeDatabase(const QString& path, const std::vector<ExtensionRecord>& records, QString* error)
{
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        sql::Database db = sql::open(temp, sql::OpenMode::Create, error);
        if (!db) return false;
        const bool ok =
            sql::exec(db.get(),
                      QStringLiteral("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; BEGIN;"
                                     "CREATE TABLE \"扩展名\" (\"扩展名\" TEXT, \"信息1\" TEXT, \"信息2\" TEXT, "
                                     "\"信息3\" TEXT, \"信息4\" TEXT, \"信息5\" TEXT, \"信息6\" TEXT, "
                                     "\"特别鸣谢\" TEXT, \"下载链接\" TEXT);"),
                      error);
        if (!ok) return false;
        sql::Statement insert = sql::prepare(db.get(),
                                             QStringLiteral("INSERT INTO \"扩展名\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                                                            "?7, ?8, ?9)"),
                                             error);
        if (!insert) return false;
        for (const ExtensionRecord& r : records) {
            const QString fields[] = {r.kuozhanming, r.xinxi1, r.xinxi2, r.xinxi3, r.xinxi4,
                                      r.xinxi5,      r.xinxi6, r.mingxie, r.lianjie};
            sqlite3_reset(insert.get());
            for (int i = 0; i < 9; ++i) sql::bindText(insert.get(), i + 1, fields[i]);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                *error = sql::lastError(db.get());
                return false;
            }
        }
        insert.reset();
        if (!sql::exec(db.get(),
                       QStringLiteral("CREATE INDEX \"扩展名_键\" ON \"扩展名\" (\"扩展名\" COLLATE NOCASE);"
                                      "COMMIT;"),
                       error))
            return false;
    }
    QFile::remove(path);
    if (!QFile::rename(temp, path)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

} // namespace tavrel::build
