#include "kxsbuild.h"

#include "core/lookup/sqlite.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace tavrel::build {

namespace {

// The lookup box takes at most 20 characters, so a longer key could never be
// looked up.
constexpr qsizetype kMaxKeyLength = 20;

bool validKey(const QString& key) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_~$+-]+$"));
    return key.size() <= kMaxKeyLength && pattern.match(key).hasMatch();
}

// What the builder says about a category: the noun that follows a format's
// name in 信息1, the 类别 label, and the programs that open such files where
// that can be said of the whole category (else empty: nothing is made up).
struct Category {
    QString noun;
    QString label;
    QString programs;
    QStringList englishWords; // trailing words of a name that the noun already says
};

const std::map<QString, Category>& categories() {
    static const QString textEditor = QStringLiteral("任意文本编辑器（如 Notepad++、VS Code）");
    static const std::map<QString, Category> table{
        {QStringLiteral("archive"),
         {QStringLiteral("压缩包"),
          QStringLiteral("压缩包"),
          QStringLiteral("可先尝试 7-Zip、Bandizip 等支持格式较多的解压软件。"),
          {QStringLiteral("compressed archive"), QStringLiteral("archive"), QStringLiteral("compressed")}}},
        {QStringLiteral("audio"),
         {QStringLiteral("音频"),
          QStringLiteral("音频"),
          QStringLiteral("可先尝试 VLC、foobar2000 等支持格式较多的播放器。"),
          {QStringLiteral("audio"), QStringLiteral("sound"), QStringLiteral("audio stream")}}},
        {QStringLiteral("cad"),
         {QStringLiteral("工程图纸"), QStringLiteral("工程设计"), {}, {QStringLiteral("drawing")}}},
        {QStringLiteral("calendar"),
         {QStringLiteral("日历"), QStringLiteral("日历"), {}, {QStringLiteral("calendar")}}},
        {QStringLiteral("certificate"),
         {QStringLiteral("证书或密钥"),
          QStringLiteral("证书与密钥"),
          {},
          {QStringLiteral("certificate"), QStringLiteral("key")}}},
        {QStringLiteral("chemistry"),
         {QStringLiteral("化学数据文件"),
          QStringLiteral("化学"),
          QStringLiteral("Avogadro、Jmol 等分子查看软件；格式转换可用 Open Babel。"),
          {}}},
        {QStringLiteral("code"),
         {QStringLiteral("语言源代码文件"),
          QStringLiteral("源代码"),
          textEditor + QStringLiteral("；运行或编译需要该语言的开发工具。"),
          {QStringLiteral("source code"), QStringLiteral("source"), QStringLiteral("code"),
           QStringLiteral("programming language"), QStringLiteral("language")}}},
        {QStringLiteral("config"),
         {QStringLiteral("配置文件"),
          QStringLiteral("配置"),
          textEditor + QStringLiteral("；修改前最好先备份。"),
          {QStringLiteral("configuration"), QStringLiteral("config"), QStringLiteral("settings")}}},
        {QStringLiteral("contact"),
         {QStringLiteral("联系人名片"), QStringLiteral("通讯录"), {}, {QStringLiteral("contact")}}},
        {QStringLiteral("data"), {QStringLiteral("数据文件"), QStringLiteral("数据"), {}, {}}},
        {QStringLiteral("database"),
         {QStringLiteral("数据库"), QStringLiteral("数据库"), {}, {QStringLiteral("database")}}},
        {QStringLiteral("diskimage"),
         {QStringLiteral("磁盘映像"),
          QStringLiteral("磁盘映像"),
          QStringLiteral("可先尝试用 7-Zip 查看其中的文件，或用相应的虚拟机、刻录软件打开。"),
          {QStringLiteral("disk image"), QStringLiteral("disc image"), QStringLiteral("image")}}},
        {QStringLiteral("document"),
         {QStringLiteral("文档"), QStringLiteral("文档"), {}, {QStringLiteral("document")}}},
        {QStringLiteral("ebook"),
         {QStringLiteral("电子书"),
          QStringLiteral("电子书"),
          QStringLiteral("可先尝试 Calibre，它能打开和转换多种电子书格式。"),
          {QStringLiteral("e-book"), QStringLiteral("ebook"), QStringLiteral("book")}}},
        {QStringLiteral("email"),
         {QStringLiteral("邮件"),
          QStringLiteral("邮件"),
          {},
          {QStringLiteral("mail message"), QStringLiteral("message"), QStringLiteral("email"),
           QStringLiteral("e-mail")}}},
        {QStringLiteral("executable"),
         {QStringLiteral("可执行程序"),
          QStringLiteral("可执行程序"),
          {},
          {QStringLiteral("executable"), QStringLiteral("program")}}},
        {QStringLiteral("font"),
         {QStringLiteral("字体"),
          QStringLiteral("字体"),
          QStringLiteral("常见的 TTF、OTF 字体在 Windows 上双击即可预览和安装；其他字体格式需要 FontForge "
                         "等字体编辑软件。"),
          {QStringLiteral("font")}}},
        {QStringLiteral("game"),
         {QStringLiteral("游戏文件"),
          QStringLiteral("游戏"),
          QStringLiteral("对应平台的模拟器，如在 RetroArch 中加载相应的内核。"),
          {}}},
        {QStringLiteral("gis"),
         {QStringLiteral("地理数据"), QStringLiteral("地理信息"), QStringLiteral("QGIS 等 GIS 软件。"), {}}},
        {QStringLiteral("image"),
         {QStringLiteral("图像"),
          QStringLiteral("图像"),
          QStringLiteral("可先尝试 XnView MP、IrfanView 等支持格式较多的看图软件。"),
          {QStringLiteral("image"), QStringLiteral("images"), QStringLiteral("picture"),
           QStringLiteral("bitmap")}}},
        {QStringLiteral("library"),
         {QStringLiteral("程序库"), QStringLiteral("程序库"), {}, {QStringLiteral("library")}}},
        {QStringLiteral("markup"),
         {QStringLiteral("标记语言文件"),
          QStringLiteral("标记语言"),
          textEditor + QStringLiteral("。"),
          {QStringLiteral("markup language"), QStringLiteral("markup"), QStringLiteral("language")}}},
        {QStringLiteral("media"),
         {QStringLiteral("音视频文件"),
          QStringLiteral("音视频"),
          QStringLiteral("可先尝试 VLC、PotPlayer、mpv 等支持格式较多的播放器。"),
          {QStringLiteral("audio/video"), QStringLiteral("container"), QStringLiteral("stream")}}},
        {QStringLiteral("model3d"),
         {QStringLiteral("3D 模型"),
          QStringLiteral("3D 模型"),
          {},
          {QStringLiteral("3d model"), QStringLiteral("model"), QStringLiteral("mesh")}}},
        {QStringLiteral("other"), {QStringLiteral("文件"), QStringLiteral("其他"), {}, {}}},
        {QStringLiteral("package"),
         {QStringLiteral("安装包"),
          QStringLiteral("安装包"),
          {},
          {QStringLiteral("package"), QStringLiteral("installer")}}},
        {QStringLiteral("playlist"),
         {QStringLiteral("播放列表"),
          QStringLiteral("播放列表"),
          QStringLiteral("媒体播放器，如 VLC、foobar2000。"),
          {QStringLiteral("playlist")}}},
        {QStringLiteral("presentation"),
         {QStringLiteral("演示文稿"),
          QStringLiteral("演示文稿"),
          QStringLiteral("Microsoft PowerPoint、WPS 演示或 LibreOffice Impress（视具体格式而定）。"),
          {QStringLiteral("presentation")}}},
        {QStringLiteral("raw"),
         {QStringLiteral("相机 RAW 图像"),
          QStringLiteral("图像"),
          QStringLiteral("相机厂商的配套软件，或 Adobe Lightroom、darktable、RawTherapee 等 RAW 处理软件。"),
          {QStringLiteral("camera raw"), QStringLiteral("raw image"), QStringLiteral("raw format"),
           QStringLiteral("raw picture"), QStringLiteral("raw"), QStringLiteral("image"),
           QStringLiteral("picture")}}},
        {QStringLiteral("related"), {QStringLiteral("相关文件"), QStringLiteral("其他"), {}, {}}},
        {QStringLiteral("spreadsheet"),
         {QStringLiteral("电子表格"),
          QStringLiteral("电子表格"),
          QStringLiteral("Microsoft Excel、WPS 表格或 LibreOffice Calc（视具体格式而定）。"),
          {QStringLiteral("spreadsheet"), QStringLiteral("workbook")}}},
        {QStringLiteral("subtitle"),
         {QStringLiteral("字幕"),
          QStringLiteral("字幕"),
          QStringLiteral("播放器可随视频加载；编辑可用 Aegisub、Subtitle Edit 等字幕软件。"),
          {QStringLiteral("subtitles"), QStringLiteral("subtitle"), QStringLiteral("subtitle format")}}},
        {QStringLiteral("text"),
         {QStringLiteral("文本文件"),
          QStringLiteral("文本"),
          QStringLiteral("记事本或任意文本编辑器（如 Notepad++）。"),
          {QStringLiteral("text")}}},
        {QStringLiteral("textdata"),
         {QStringLiteral("数据文件"), QStringLiteral("文本数据"), textEditor + QStringLiteral("。"), {}}},
        {QStringLiteral("video"),
         {QStringLiteral("视频"),
          QStringLiteral("视频"),
          QStringLiteral("可先尝试 VLC、PotPlayer、mpv 等支持格式较多的播放器。"),
          {QStringLiteral("audio/video"), QStringLiteral("video"), QStringLiteral("movie")}}},
        {QStringLiteral("web"),
         {QStringLiteral("网页"),
          QStringLiteral("网页"),
          QStringLiteral("任意浏览器；查看或修改源代码可用文本编辑器。"),
          {QStringLiteral("page"), QStringLiteral("document")}}},
    };
    return table;
}

// Categories that say little: a format named by a more telling one wins.
bool weakCategory(const QString& category) {
    return category == QLatin1String("data") || category == QLatin1String("other") ||
           category == QLatin1String("media");
}

// Words that end many English format names without telling them apart.
const QStringList& commonEnglishWords() {
    static const QStringList words{QStringLiteral("file format"), QStringLiteral("format"),
                                   QStringLiteral("files"), QStringLiteral("file"), QStringLiteral("data")};
    return words;
}

// `name` without trailing `words` (any order, ignoring case), never emptied.
QString stripTrailing(QString name, const QStringList& words) {
    for (bool again = true; again;) {
        again = false;
        for (const QString& word : words) {
            if (name.size() > word.size() && name.endsWith(word, Qt::CaseInsensitive) &&
                name.at(name.size() - word.size() - 1) == QLatin1Char(' ')) {
                name.chop(word.size() + 1);
                name = name.trimmed();
                again = true;
            }
        }
    }
    return name;
}

bool isHan(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF) ||
           c.isSurrogate();
}

// a + b with a space between a Chinese and a Latin side, as in "PNG 图像".
QString joinMixed(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return a + b;
    const auto latin = [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; };
    const bool needSpace = (isHan(a.back()) && latin(b.front())) || (latin(a.back()) && isHan(b.front()));
    return needSpace ? a + QLatin1Char(' ') + b : a + b;
}

// "甲、乙或丙".
QString listOr(const QStringList& items) {
    if (items.size() < 2) return items.join(QString());
    QString out = items.first();
    for (qsizetype i = 1; i + 1 < items.size(); ++i)
        out += QStringLiteral("、") + items.at(i);
    return joinMixed(out + QStringLiteral("或"), items.back());
}

// What a format's name says without spelling, case, parenthesised remarks,
// further names after a comma, or trailing generic words: "(G)AWK" and
// "awk, nawk, gawk" both give "awk".
QString genericNameKey(QString name) {
    static const QRegularExpression remarks(QStringLiteral("\\([^)]*\\)"));
    name.remove(remarks);
    name = name.section(QLatin1Char(','), 0, 0).toLower().trimmed();
    name.replace(QLatin1Char('+'), QLatin1Char('p'));
    name.replace(QLatin1Char('#'), QStringLiteral("sharp"));
    static QStringList words;
    if (words.isEmpty()) {
        words = commonEnglishWords();
        for (const auto& [id, c] : categories())
            words += c.englishWords;
    }
    name = stripTrailing(name, words);
    QString key;
    for (QChar c : name)
        if (c.isLetterOrNumber()) key += c;
    return key;
}

bool genericMime(const QString& mime) {
    static const QSet<QString> generic{
        QString(),
        QStringLiteral("application/octet-stream"),
        QStringLiteral("application/unknown"),
        QStringLiteral("text/plain"),
        QStringLiteral("application/xml"),
        QStringLiteral("text/xml"),
        QStringLiteral("application/json"),
        QStringLiteral("application/zip"),
        QStringLiteral("application/x-zip-compressed"),
        QStringLiteral("application/x-executable"),
        QStringLiteral("application/x-binary"),
    };
    return generic.contains(mime);
}

// A format's name with the noun of its category: "Hasselblad 相机 RAW 图像".
QString describe(const QString& english, const Category& category) {
    QStringList words = commonEnglishWords();
    words += category.englishWords;
    return joinMixed(stripTrailing(english, words), category.noun);
}

struct SourceInfo {
    int rank = 0;
    int weight = 1;
    QString credit;
};

// The facts of one extension that name the same format.
struct Format {
    std::vector<const Fact*> facts; // in the sources' order of trust
    int score = 0;                  // sum of the weights of its sources
    int rank = 0;                   // the most trusted source's place
    QString mime;
    QString category;
    QString english;
    QString chinese;
    QString origin;
    QString phrase;
};

int findRoot(std::vector<int>& parent, int i) {
    while (parent[i] != i)
        i = parent[i] = parent[parent[i]];
    return i;
}

} // namespace

bool readEntries(const QString& directory, std::vector<ExtensionRecord>* out, QString* error) {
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
                *error =
                    QStringLiteral("%1: key \"%2\" already given at %3").arg(where, f[0], seen.value(folded));
                return false;
            }
            seen.insert(folded, where);
            out->push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8]});
        }
    }
    return true;
}

namespace {

// Lines of a UTF-8 TSV file with a header line that must start with
// `header`; false and `error` when it cannot be read or the header differs.
bool readTable(const QString& path, const QString& header, QStringList* lines, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read").arg(path);
        return false;
    }
    *lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : *lines)
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (lines->isEmpty() || !lines->first().startsWith(header)) {
        *error = QStringLiteral("%1:1: header \"%2\" expected").arg(path, header);
        return false;
    }
    return true;
}

} // namespace

QStringList categoryWords() {
    QStringList words;
    for (const auto& [id, c] : categories())
        words << id;
    return words;
}

bool readFacts(const QString& directory, std::vector<FactSource>* sources, std::vector<Fact>* facts,
               QString* error) {
    const QDir dir(directory);
    QStringList lines;
    const QString sourcesPath = dir.filePath(QStringLiteral("sources.tsv"));
    if (!readTable(sourcesPath, QStringLiteral("id\tweight\tcredit\tlicence"), &lines, error)) return false;
    static const QRegularExpression idPattern(QStringLiteral("^[a-z0-9-]+$"));
    QSet<QString> ids;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty()) continue;
        const QStringList f = lines.at(i).split(QLatin1Char('\t'));
        bool ok = false;
        FactSource s;
        if (f.size() >= 4) {
            s = {f[0], f[1].toInt(&ok), f[2], f[3]};
        }
        if (!ok || s.weight < 1 || !idPattern.match(s.id).hasMatch() || s.credit.isEmpty() ||
            ids.contains(s.id)) {
            *error = QStringLiteral("%1:%2: bad source line").arg(sourcesPath).arg(i + 1);
            return false;
        }
        ids.insert(s.id);
        sources->push_back(s);
    }

    static const QRegularExpression keyPattern(QStringLiteral("^[a-z0-9_~$+-]+$"));
    for (const FactSource& s : *sources) {
        const QString path = dir.filePath(s.id + QStringLiteral(".tsv"));
        if (!readTable(path, QStringLiteral("ext\tname\tmime\tcategory\torigin\tsource"), &lines, error))
            return false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (lines.at(i).isEmpty()) continue;
            const QString where = QStringLiteral("%1:%2").arg(path).arg(i + 1);
            const QStringList f = lines.at(i).split(QLatin1Char('\t'));
            if (f.size() != 6) {
                *error = QStringLiteral("%1: %2 fields, 6 expected").arg(where).arg(f.size());
                return false;
            }
            const Fact fact{f[0], f[1], f[2], f[3], f[4], f[5]};
            if (!keyPattern.match(fact.ext).hasMatch() || fact.ext.size() > kMaxKeyLength) {
                *error = QStringLiteral("%1: bad key \"%2\"").arg(where, fact.ext);
                return false;
            }
            if (!categories().count(fact.category)) {
                *error = QStringLiteral("%1: unknown category \"%2\"").arg(where, fact.category);
                return false;
            }
            if (fact.source != s.id) {
                *error = QStringLiteral("%1: source \"%2\" in the table of %3").arg(where, fact.source, s.id);
                return false;
            }
            facts->push_back(fact);
        }
    }
    return true;
}

bool readMimeNames(const QString& xmlPath, MimeNames* out, QString* error) {
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read").arg(xmlPath);
        return false;
    }
    QXmlStreamReader xml(&file);
    QString type;
    int depth = 0;
    int typeDepth = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            const QStringView name = xml.name();
            const auto attrs = xml.attributes();
            if (name == QLatin1String("mime-type")) {
                type = attrs.value(QLatin1String("type")).toString().toLower();
                typeDepth = depth;
            } else if (!type.isEmpty() && depth == typeDepth + 1) {
                if (name == QLatin1String("comment")) {
                    const bool zh = attrs.value(QLatin1String("xml:lang")) == QLatin1String("zh_CN");
                    const QString text = xml.readElementText().simplified();
                    --depth;
                    if (zh && !text.isEmpty()) out->chinese.insert(type, text);
                } else if (name == QLatin1String("alias")) {
                    out->alias.insert(attrs.value(QLatin1String("type")).toString().toLower(), type);
                }
            }
        } else if (xml.isEndElement()) {
            if (depth == typeDepth) {
                type.clear();
                typeDepth = -1;
            }
            --depth;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2 at line %3").arg(xmlPath, xml.errorString()).arg(xml.lineNumber());
        return false;
    }
    return true;
}

std::vector<ExtensionRecord> generate(const std::vector<FactSource>& sources, const std::vector<Fact>& facts,
                                      const MimeNames& names) {
    QHash<QString, SourceInfo> info;
    QString mimeCredit = QStringLiteral("shared-mime-info");
    for (int i = 0; i < int(sources.size()); ++i) {
        info.insert(sources[i].id, {i, sources[i].weight, sources[i].credit});
        if (sources[i].id == QLatin1String("shared-mime-info")) mimeCredit = sources[i].credit;
    }
    const auto canonical = [&](const QString& mime) {
        const QString lower = mime.toLower();
        return names.alias.value(lower, lower);
    };

    std::map<QString, std::vector<const Fact*>> byExt; // sorted by key
    for (const Fact& f : facts)
        byExt[f.ext].push_back(&f);

    std::vector<ExtensionRecord> out;
    out.reserve(byExt.size());
    for (auto& [ext, list] : byExt) {
        // Most trusted source first, then by content: the order facts arrive
        // in changes nothing.
        std::sort(list.begin(), list.end(), [&](const Fact* a, const Fact* b) {
            const int ra = info.value(a->source).rank;
            const int rb = info.value(b->source).rank;
            if (ra != rb) return ra < rb;
            return std::tie(a->name, a->mime, a->category, a->origin) <
                   std::tie(b->name, b->mime, b->category, b->origin);
        });
        // Facts that share a specific MIME type or a name are one format.
        const int n = int(list.size());
        std::vector<int> parent(n);
        std::iota(parent.begin(), parent.end(), 0);
        // "audio/x-wav" and "audio/wav", "chemical/x-xyz" and
        // "x-chemical/x-xyz" are one type under two spellings.
        static const QRegularExpression unofficial(QStringLiteral("^(x-|x\\.)"));
        QHash<QString, int> firstByMime, firstBySubtype, firstByName;
        for (int i = 0; i < n; ++i) {
            const QString mime = genericMime(canonical(list[i]->mime)) ? QString() : canonical(list[i]->mime);
            const QString subtype = mime.section(QLatin1Char('/'), 1).remove(unofficial);
            const QString nameKey = genericNameKey(list[i]->name);
            for (auto [map, key] : {std::pair{&firstByMime, mime}, std::pair{&firstBySubtype, subtype},
                                    std::pair{&firstByName, nameKey}}) {
                if (key.isEmpty()) continue;
                const auto it = map->constFind(key);
                if (it == map->constEnd())
                    map->insert(key, i);
                else
                    parent[findRoot(parent, i)] = findRoot(parent, *it);
            }
        }
        std::map<int, Format> byRoot;
        for (int i = 0; i < n; ++i)
            byRoot[findRoot(parent, i)].facts.push_back(list[i]);

        std::vector<Format> formats;
        for (auto& [root, format] : byRoot) {
            QSet<QString> counted;
            format.rank = info.value(format.facts.front()->source).rank;
            for (const Fact* f : format.facts) {
                if (!counted.contains(f->source)) format.score += info.value(f->source).weight;
                counted.insert(f->source);
            }
            // The MIME type of the heaviest source that gives a specific one.
            int bestWeight = -1;
            bool bestGeneric = true;
            for (const Fact* f : format.facts) {
                const QString mime = canonical(f->mime);
                if (mime.isEmpty()) continue;
                const int weight = info.value(f->source).weight;
                const bool generic = genericMime(mime);
                if ((bestGeneric && !generic) || (generic == bestGeneric && weight > bestWeight)) {
                    format.mime = mime;
                    bestWeight = weight;
                    bestGeneric = generic;
                }
            }
            for (const Fact* f : format.facts) {
                if (format.chinese.isEmpty()) format.chinese = names.chinese.value(canonical(f->mime));
                if (format.english.isEmpty()) format.english = f->name;
                if (format.origin.isEmpty()) format.origin = f->origin;
                if (format.category.isEmpty() ||
                    (weakCategory(format.category) && !weakCategory(f->category)))
                    format.category = f->category;
            }
            if (!format.mime.isEmpty() && names.chinese.contains(format.mime))
                format.chinese = names.chinese.value(format.mime);
            // A "Chinese" name with no Chinese in it ("MSX ROM") is only an
            // English one.
            if (std::none_of(format.chinese.begin(), format.chinese.end(), isHan)) {
                if (format.english.isEmpty()) format.english = format.chinese;
                format.chinese.clear();
            }
            const Category& category = categories().at(format.category);
            if (!format.chinese.isEmpty())
                format.phrase = fullWidthPunctuation(format.chinese);
            else if (!format.english.isEmpty())
                format.phrase = describe(format.english, category);
            else if (!format.mime.isEmpty())
                format.phrase =
                    joinMixed(QStringLiteral("MIME 类型为 %1 的").arg(format.mime), category.noun);
            else
                format.phrase = joinMixed(joinMixed(ext.toUpper(), QStringLiteral("格式的")), category.noun);
            formats.push_back(std::move(format));
        }
        std::stable_sort(formats.begin(), formats.end(), [](const Format& a, const Format& b) {
            if (a.score != b.score) return a.score > b.score;
            if (a.rank != b.rank) return a.rank < b.rank;
            return a.phrase < b.phrase;
        });

        // The sentence: the likeliest format, then up to three others.
        constexpr int kOthers = 3;
        const Format& main = formats.front();
        QStringList others;
        QSet<QString> said{main.phrase};
        QSet<int> creditRanks;
        for (const Fact* f : main.facts)
            creditRanks.insert(info.value(f->source).rank);
        bool more = false;
        for (size_t i = 1; i < formats.size(); ++i) {
            if (said.contains(formats[i].phrase)) continue;
            if (others.size() == kOthers) {
                more = true;
                break;
            }
            said.insert(formats[i].phrase);
            others << formats[i].phrase;
            for (const Fact* f : formats[i].facts)
                creditRanks.insert(info.value(f->source).rank);
        }
        QString sentence = main.phrase;
        if (!others.isEmpty())
            sentence = joinMixed(sentence + QStringLiteral("；也可能是"), listOr(others)) +
                       (more ? QStringLiteral("等") : QString());
        sentence += QStringLiteral("。");

        const Category& category = categories().at(main.category);
        QStringList lines;
        if (!category.programs.isEmpty()) lines << QStringLiteral("打开方式：") + category.programs;
        if (!main.mime.isEmpty()) lines << QStringLiteral("MIME 类型：") + main.mime;
        lines << QStringLiteral("类别：") + category.label;
        if (!main.origin.isEmpty())
            lines << joinMixed(QStringLiteral("相关平台或厂商："), main.origin);
        else if (!main.chinese.isEmpty() && !main.english.isEmpty())
            lines << joinMixed(QStringLiteral("英文名称："), main.english);
        lines << QStringLiteral("本条根据公开的格式资料自动整理，仅供参考。");
        while (lines.size() < 5)
            lines << QString();

        QList<int> ranks = creditRanks.values();
        std::sort(ranks.begin(), ranks.end());
        QStringList credits;
        bool chineseUsed = !main.chinese.isEmpty();
        for (const Format& f : formats)
            if (said.contains(f.phrase) && !f.chinese.isEmpty()) chineseUsed = true;
        for (int r : ranks)
            credits << sources[r].credit;
        if (chineseUsed && !credits.contains(mimeCredit)) credits.prepend(mimeCredit);

        ExtensionRecord r;
        r.kuozhanming = ext;
        r.xinxi1 = sentence;
        r.xinxi2 = lines[0];
        r.xinxi3 = lines[1];
        r.xinxi4 = lines[2];
        r.xinxi5 = lines[3];
        r.xinxi6 = lines[4];
        r.mingxie = credits.join(QStringLiteral("、"));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<ExtensionRecord> merge(const std::vector<ExtensionRecord>& own,
                                   const std::vector<ExtensionRecord>& imported) {
    std::vector<ExtensionRecord> out = own;
    QSet<QString> keys;
    for (const ExtensionRecord& r : own)
        keys.insert(r.kuozhanming.toLower());
    for (const ExtensionRecord& r : imported) {
        const QString folded = r.kuozhanming.toLower();
        if (keys.contains(folded)) continue;
        keys.insert(folded);
        out.push_back(r);
    }
    return out;
}

QString fullWidthPunctuation(const QString& text) {
    static const QString ascii = QStringLiteral(",;:?!");
    static const QString wide = QStringLiteral("，；：？！");
    QString out = text;
    const auto hanAt = [&](qsizetype i) { return i >= 0 && i < out.size() && isHan(out.at(i)); };
    // Parentheses in pairs: a pair next to or around Chinese text turns
    // full-width as a whole.
    for (qsizetype open = out.indexOf(QLatin1Char('(')); open >= 0;
         open = out.indexOf(QLatin1Char('('), open + 1)) {
        const qsizetype close = out.indexOf(QLatin1Char(')'), open + 1);
        if (close < 0) break;
        bool chinese = hanAt(open - 1) || hanAt(close + 1);
        for (qsizetype i = open + 1; i < close && !chinese; ++i)
            chinese = isHan(out.at(i));
        if (chinese) {
            out[open] = QChar(0xFF08);
            out[close] = QChar(0xFF09);
        }
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        const qsizetype k = ascii.indexOf(out.at(i));
        if (k >= 0 && (hanAt(i - 1) || hanAt(i + 1)))
            out[i] = wide.at(k);
        else if ((out.at(i) == QLatin1Char('(') || out.at(i) == QLatin1Char(')')) &&
                 (hanAt(i - 1) || hanAt(i + 1)))
            out[i] = QChar(out.at(i) == QLatin1Char('(') ? 0xFF08 : 0xFF09);
    }
    return out;
}

QStringList checkRecords(const std::vector<ExtensionRecord>& records) {
    static const QString punctuation = QStringLiteral(",;:()?!");
    QStringList problems;
    QHash<QString, QString> seen; // folded key -> key
    for (const ExtensionRecord& r : records) {
        const QString& key = r.kuozhanming;
        if (!validKey(key))
            problems << QStringLiteral("%1: key is not 1 to %2 of A-Z a-z 0-9 _ ~ $ + -")
                            .arg(key)
                            .arg(kMaxKeyLength);
        const QString folded = key.toLower();
        if (seen.contains(folded))
            problems << QStringLiteral("%1: given twice (also as %2)").arg(key, seen.value(folded));
        seen.insert(folded, key);
        if (r.xinxi1.trimmed().isEmpty())
            problems << QStringLiteral("%1: 信息1 is empty").arg(key);
        else if (std::none_of(r.xinxi1.begin(), r.xinxi1.end(), isHan))
            problems << QStringLiteral("%1: 信息1 has no Chinese").arg(key);
        const QString fields[] = {r.xinxi1, r.xinxi2, r.xinxi3, r.xinxi4, r.xinxi5, r.xinxi6, r.mingxie};
        for (int i = 0; i < 7; ++i) {
            const QString& t = fields[i];
            for (qsizetype j = 0; j < t.size(); ++j) {
                if (!punctuation.contains(t.at(j))) continue;
                if ((j > 0 && isHan(t.at(j - 1))) || (j + 1 < t.size() && isHan(t.at(j + 1)))) {
                    problems << QStringLiteral("%1: %2 has ASCII \"%3\" next to Chinese")
                                    .arg(key,
                                         i < 6 ? QStringLiteral("信息%1").arg(i + 1)
                                               : QStringLiteral("特别鸣谢"),
                                         t.at(j));
                    break;
                }
            }
        }
    }
    return problems;
}

BuildReport report(const std::vector<ExtensionRecord>& all, qsizetype ownCount) {
    BuildReport r;
    r.rows = qsizetype(all.size());
    r.own = ownCount;
    r.generated = r.rows - ownCount;
    for (const ExtensionRecord& e : all) {
        const QString fields[] = {e.xinxi2, e.xinxi3, e.xinxi4, e.xinxi5, e.xinxi6};
        QString category = QStringLiteral("（未标类别）");
        bool programs = false;
        for (const QString& f : fields) {
            if (f.startsWith(QStringLiteral("打开方式："))) programs = true;
            if (f.startsWith(QStringLiteral("类别："))) category = f.mid(3).trimmed();
        }
        if (programs) ++r.withPrograms;
        ++r.perCategory[category];
    }
    return r;
}

QString BuildReport::text() const {
    QString out = QStringLiteral(
                      "%1 rows: %2 our own, %3 generated from the fact tables; %4 say how to open the file\n")
                      .arg(rows)
                      .arg(own)
                      .arg(generated)
                      .arg(withPrograms);
    std::vector<std::pair<QString, qsizetype>> counts;
    for (auto it = perCategory.cbegin(); it != perCategory.cend(); ++it)
        counts.emplace_back(it.key(), it.value());
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    out += QStringLiteral("rows per category:");
    for (const auto& [name, count] : counts)
        out += QStringLiteral(" %1 %2;").arg(name).arg(count);
    out.chop(1);
    return out + QLatin1Char('\n');
}

bool writeDatabase(const QString& path, const std::vector<ExtensionRecord>& records, QString* error) {
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    {
        sql::Database db = sql::open(temp, sql::OpenMode::Create, error);
        if (!db) return false;
        const bool ok = sql::exec(
            db.get(),
            QStringLiteral("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; BEGIN;"
                           "CREATE TABLE \"扩展名\" (\"扩展名\" TEXT, \"信息1\" TEXT, \"信息2\" TEXT, "
                           "\"信息3\" TEXT, \"信息4\" TEXT, \"信息5\" TEXT, \"信息6\" TEXT, "
                           "\"特别鸣谢\" TEXT, \"下载链接\" TEXT);"),
            error);
        if (!ok) return false;
        sql::Statement insert =
            sql::prepare(db.get(),
                         QStringLiteral("INSERT INTO \"扩展名\" VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
                                        "?7, ?8, ?9)"),
                         error);
        if (!insert) return false;
        for (const ExtensionRecord& r : records) {
            const QString fields[] = {r.kuozhanming, r.xinxi1, r.xinxi2,  r.xinxi3, r.xinxi4,
                                      r.xinxi5,      r.xinxi6, r.mingxie, r.lianjie};
            sqlite3_reset(insert.get());
            for (int i = 0; i < 9; ++i)
                sql::bindText(insert.get(), i + 1, fields[i]);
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
