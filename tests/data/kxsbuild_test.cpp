#include "core/lookup/extensionstore.h"
#include "core/lookup/pathext.h"
#include "core/lookup/pinyin.h"
#include "core/lookup/report.h"
#include "kxsbuild.h"
#include "support/fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrel {
namespace {

const QByteArray kMimeXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="video/mp2t">
    <comment>MPEG-2 transport stream</comment>
    <comment xml:lang="zh_CN">MPEG-2 传输流</comment>
    <alias type="video/vnd.dlna.mpeg-tts"/>
    <glob pattern="*.ts"/>
  </mime-type>
  <mime-type type="application/x-compressed-tar">
    <comment>Tar archive (gzip-compressed)</comment>
    <comment xml:lang="zh_CN">Tar 归档文件(gzip 压缩)</comment>
    <magic><match type="string" offset="0" value="x"><comment xml:lang="zh_CN">nested</comment></match></magic>
  </mime-type>
  <mime-type type="application/x-msx-rom">
    <comment>MSX ROM</comment>
    <comment xml:lang="zh_CN">MSX ROM</comment>
  </mime-type>
  <mime-type type="application/x-mystery">
    <comment>Unknown</comment>
    <comment xml:lang="zh_CN">未知</comment>
  </mime-type>
</mime-info>
)";

const QByteArray kSources =
    "id\tweight\tcredit\tlicence\tpackage\n"
    "shared-mime-info\t3\tshared-mime-info 格式库\tGPL-2.0-or-later\tshared-mime-info\n"
    "lang\t2\t语言列表\tMIT\tlanguages\n"
    "misc\t1\t杂项列表\tMIT\tmisc\n"
    "mime-db\t3\tmime-db 类型表\tMIT\tmime-db\n"
    "mame\t1\t模拟器媒体表\tGPL-2.0-or-later\tmame\n";

const QByteArray kHeader = "ext\tname\tmime\tcategory\torigin\tsource\n";

ExtensionRecord row(const QString& key, const QString& text) {
    ExtensionRecord r;
    r.kuozhanming = key;
    r.xinxi1 = text;
    return r;
}

class BuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::writeFile(
            dir.filePath(QStringLiteral("entries/b.tsv")),
            "# our own\n"
            "txt\t文本文件\t打开方式：记事本\tMIME 类型：text/plain\t类别：文档\t提示\t\tTavrel 编辑组\t\n");
        test::writeFile(dir.filePath(QStringLiteral("entries/a.tsv")),
                        "doc\tWord 文档\t打开方式：WPS\t\t\t\t\tTavrel 编辑组\thttps://example.org/\r\n\n");
        test::writeFile(dir.filePath(QStringLiteral("mime.xml")), kMimeXml);
        writeFacts(kHeader + "ts\tMPEG-2 transport stream\tvideo/mp2t\tvideo\t\tshared-mime-info\n"
                             "txt\tPlain text\ttext/plain\ttext\t\tshared-mime-info\n",
                   kHeader + "awk\tAwk\t\tcode\t\tlang\n"
                             "ts\tTypeScript\t\tcode\t\tlang\n",
                   kHeader + "awk\t(G)AWK\t\tcode\t\tmisc\n"
                             "nes\tNintendo Entertainment System\t\tgame\tNintendo\tmisc\n"
                             "ts\tQt Linguist translation\tapplication/x-linguist\tdata\t\tmisc\n"
                             "ts\t\tvideo/vnd.dlna.mpeg-tts\tvideo\t\tmisc\n");
    }
    void writeFacts(const QByteArray& smi, const QByteArray& lang, const QByteArray& misc,
                    const QByteArray& mimeDb = kHeader, const QByteArray& mame = kHeader) {
        test::writeFile(dir.filePath(QStringLiteral("facts/sources.tsv")), kSources);
        test::writeFile(dir.filePath(QStringLiteral("facts/shared-mime-info.tsv")), smi);
        test::writeFile(dir.filePath(QStringLiteral("facts/lang.tsv")), lang);
        test::writeFile(dir.filePath(QStringLiteral("facts/misc.tsv")), misc);
        test::writeFile(dir.filePath(QStringLiteral("facts/mime-db.tsv")), mimeDb);
        test::writeFile(dir.filePath(QStringLiteral("facts/mame.tsv")), mame);
    }
    // The rows of facts given as "table<TAB>ext<TAB>name<TAB>mime<TAB>category"
    // lines (table: smi, lang, misc, mime-db or mame).
    std::vector<ExtensionRecord> generatedFrom(const QStringList& lines, const build::MimeNames& names = {}) {
        QMap<QString, QByteArray> tables;
        const QMap<QString, QString> ids{{"smi", "shared-mime-info"},
                                         {"lang", "lang"},
                                         {"misc", "misc"},
                                         {"mime-db", "mime-db"},
                                         {"mame", "mame"}};
        for (const QString& line : lines) {
            const QString table = line.section(QLatin1Char('\t'), 0, 0);
            tables[table] += (line.section(QLatin1Char('\t'), 1) + QStringLiteral("\t\t") + ids.value(table) +
                              QLatin1Char('\n'))
                                 .toUtf8();
        }
        writeFacts(kHeader + tables["smi"], kHeader + tables["lang"], kHeader + tables["misc"],
                   kHeader + tables["mime-db"], kHeader + tables["mame"]);
        return generated(names);
    }
    // The rows generated from the facts folder, or a failure with the error.
    std::vector<ExtensionRecord> generated(build::MimeNames names = {}) {
        std::vector<build::FactSource> sources;
        std::vector<build::Fact> facts;
        QString error;
        EXPECT_TRUE(build::readFacts(dir.filePath(QStringLiteral("facts")), &sources, &facts, &error))
            << error.toStdString();
        return build::generate(sources, facts, names);
    }
    build::MimeNames mimeNames() {
        build::MimeNames names;
        QString error;
        EXPECT_TRUE(build::readMimeNames(dir.filePath(QStringLiteral("mime.xml")), &names, &error))
            << error.toStdString();
        return names;
    }
    // A copy: callers pass temporary row lists.
    static ExtensionRecord find(const std::vector<ExtensionRecord>& rows, const QString& key) {
        const auto it =
            std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.kuozhanming == key; });
        EXPECT_NE(it, rows.end()) << key.toStdString();
        return it == rows.end() ? ExtensionRecord{} : *it;
    }
    QString entries() const { return dir.filePath(QStringLiteral("entries")); }
    QTemporaryDir dir;
};

TEST_F(BuilderTest, OwnEntriesComeFirstInFileOrderAndWinOverGeneratedOnes) {
    std::vector<ExtensionRecord> own;
    QString error;
    ASSERT_TRUE(build::readEntries(entries(), &own, &error)) << error.toStdString();
    const auto all = build::merge(own, generated(mimeNames()));
    QStringList keys;
    for (const auto& r : all)
        keys << r.kuozhanming;
    EXPECT_EQ(keys, (QStringList{"doc", "txt", "awk", "nes", "ts"}));
    EXPECT_EQ(all[1].xinxi1, QStringLiteral("文本文件"));
    EXPECT_EQ(all[1].mingxie, QStringLiteral("Tavrel 编辑组"));
    EXPECT_TRUE(build::checkRecords(all).isEmpty()) << build::checkRecords(all).join('\n').toStdString();
}

TEST_F(BuilderTest, MalformedEntriesAreRefusedWithTheirPlace) {
    const struct {
        QByteArray content;
        const char* where;
    } cases[] = {
        {"abc\tonly three\tfields\n", "c.tsv:1"},
        {"# ok\nDOC\t\t\t\t\t\t\t\t\n", "c.tsv:2"}, // doc is in a.tsv already
        {"a.b\t\t\t\t\t\t\t\t\n", "c.tsv:1"},
    };
    for (const auto& c : cases) {
        test::writeFile(dir.filePath(QStringLiteral("entries/c.tsv")), c.content);
        std::vector<ExtensionRecord> own;
        QString error;
        EXPECT_FALSE(build::readEntries(entries(), &own, &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.where))) << error.toStdString();
    }
}

TEST_F(BuilderTest, MalformedFactTablesAreRefusedWithTheirPlace) {
    const struct {
        QByteArray misc;
        const char* where;
    } cases[] = {
        {kHeader + "abc\tA\t\tpoetry\t\tmisc\n", "misc.tsv:2: unknown category"},
        {kHeader + "abc\tA\t\tcode\t\tlang\n", "misc.tsv:2: source \"lang\""},
        {kHeader + "tar.gz\tA\t\tarchive\t\tmisc\n", "misc.tsv:2: bad key"},
        {kHeader + "ABC\tA\t\tcode\t\tmisc\n", "misc.tsv:2: bad key"},
        {kHeader + "abcdefghijklmnopqrstu\tA\t\tcode\t\tmisc\n",
         "misc.tsv:2: bad key"}, // longer than the lookup box
        {kHeader + "abc\tA\tcode\tmisc\n", "misc.tsv:2: 4 fields"},
        {"ext\tname\n", "misc.tsv:1: header"},
    };
    for (const auto& c : cases) {
        test::writeFile(dir.filePath(QStringLiteral("facts/misc.tsv")), c.misc);
        std::vector<build::FactSource> sources;
        std::vector<build::Fact> facts;
        QString error;
        EXPECT_FALSE(build::readFacts(dir.filePath(QStringLiteral("facts")), &sources, &facts, &error))
            << c.where;
        EXPECT_TRUE(error.contains(QLatin1String(c.where))) << error.toStdString();
    }
    QFile::remove(dir.filePath(QStringLiteral("facts/misc.tsv")));
    std::vector<build::FactSource> sources;
    std::vector<build::Fact> facts;
    QString error;
    EXPECT_FALSE(build::readFacts(dir.filePath(QStringLiteral("facts")), &sources, &facts, &error));
    EXPECT_TRUE(error.contains(QLatin1String("misc.tsv: cannot read"))) << error.toStdString();
}

TEST_F(BuilderTest, AnExtensionOfSeveralFormatsIsOneRowWithTheLikeliestFirst) {
    const auto rows = generated(mimeNames());
    const ExtensionRecord& ts = find(rows, QStringLiteral("ts"));
    // The transport stream has the most weight (3, and misc 1 through an
    // alias of its type); TypeScript (lang 2) and the translation (misc 1)
    // follow in that order.
    EXPECT_EQ(ts.xinxi1,
              QStringLiteral("MPEG-2 传输流；也可能是 TypeScript 语言源代码文件或 Qt Linguist 翻译文件。"));
    EXPECT_EQ(
        ts.xinxi2,
        QStringLiteral("打开方式：Windows 上用 PotPlayer、VLC 或 mpv 播放；Linux 上用 VLC 或 mpv 播放。"));
    EXPECT_EQ(ts.xinxi3, QStringLiteral("MIME 类型：video/mp2t"));
    EXPECT_EQ(ts.xinxi4, QStringLiteral("类别：视频"));
    EXPECT_EQ(ts.xinxi5, QStringLiteral("英文名称：MPEG-2 transport stream"));
    EXPECT_EQ(ts.mingxie, QStringLiteral("shared-mime-info 格式库、语言列表、杂项列表"));
    EXPECT_EQ(ts.lianjie, QStringLiteral("https://www.videolan.org/vlc/")); // the program the advice names

    // "(G)AWK" and "Awk" name one language: no second format in the sentence.
    EXPECT_EQ(find(rows, QStringLiteral("awk")).xinxi1, QStringLiteral("Awk 语言源代码文件。"));

    // Without Chinese names the English one is put into Chinese.
    EXPECT_EQ(find(generated(), QStringLiteral("ts")).xinxi1.section(QStringLiteral("；"), 0, 0),
              QStringLiteral("MPEG-2 传输流"));
}

TEST_F(BuilderTest, FormatNamesBecomeChineseDescriptionsWithAdviceForWindowsAndLinux) {
    const struct {
        QString fact; // table, ext, name, mime, category
        QString xinxi1;
        QString xinxi2;
    } cases[] = {
        {"misc\t3fr\tHasselblad RAW format\timage/x-hasselblad-3fr\traw", "Hasselblad 相机 RAW 图像。",
         "打开方式：Windows 上用相机厂商的配套软件、Adobe Lightroom 或免费的 RawTherapee、darktable "
         "打开；Linux 上用 "
         "darktable 或 RawTherapee 打开。"},
        {"misc\tpy\tPython\t\tcode", "Python 语言源代码文件。",
         "打开方式：Windows 上用 Notepad++ 或 VS Code 查看和编辑，运行或编译需要该语言的开发工具；Linux 上用 "
         "gedit、Kate "
         "或 VS Code 查看和编辑，运行或编译需要该语言的开发工具。"},
        // A Chinese name with ASCII parentheses gets full-width ones.
        {"misc\ttgz\tTar archive (gzip-compressed)\tapplication/x-compressed-tar\tarchive",
         "Tar 归档文件（gzip 压缩）。",
         "打开方式：Windows 上用 7-Zip、Bandizip、360压缩或 WinRAR 解压；Linux "
         "上用文件管理器自带的归档管理器或 "
         "7-Zip（7zip 软件包）解压。"},
        // A "Chinese" name with no Chinese in it is described like an English one.
        {"misc\tmsx\tMSX ROM\tapplication/x-msx-rom\tgame", "MSX ROM 游戏文件。",
         "打开方式：Windows 上用对应平台的模拟器加载，如 RetroArch 中的相应内核；Linux "
         "上用对应平台的模拟器加载，如 "
         "RetroArch 中的相应内核。"},
        // Lower-case English words of the data sets in Chinese; a name that
        // ends in a Chinese noun takes no other. An emulator's tape goes to
        // an emulator, a raw disk image to an archiver.
        {"mame\ttzx\tZX Spectrum cassette tape image\t\tdiskimage", "ZX Spectrum 磁带映像。",
         "打开方式：Windows 上用对应机型的模拟器或游戏引擎加载，如 RetroArch 中的相应内核或 MAME；Linux 上用 "
         "RetroArch "
         "中的相应内核或 MAME 加载。"},
        {"misc\timg\tRaw floppy disk image\t\tdiskimage", "Raw 软盘映像。",
         "打开方式：Windows 上用 7-Zip 查看其中的文件，ISO 映像也可在资源管理器中直接打开，虚拟硬盘用 "
         "VirtualBox "
         "等虚拟机软件加载；Linux 上用 7-Zip 或“磁盘”工具查看其中的文件，虚拟硬盘用 VirtualBox 或 QEMU "
         "加载。"},
        // Tracker music is named by the extension, which names its tracker.
        {"misc\ts3m\tTracker formats (libopenmpt)\t\taudio", "S3M Tracker 音乐模块。",
         "打开方式：Windows 上用 PotPlayer、VLC 或 foobar2000 播放；Linux 上用 VLC、mpv 或 Audacious 播放。"},
        // A format only registered as a MIME type takes the name other
        // facts give its type.
        {"mime-db\tcpp2\t\tapplication/x-example-cpp\tcode\nlang\tcpp3\tExample "
         "C++\tapplication/x-example-cpp\tcode",
         "Example C++ 语言源代码文件。",
         {}},
    };
    const build::MimeNames names = mimeNames();
    for (const auto& c : cases) {
        const auto rows = generatedFrom(c.fact.split(QLatin1Char('\n')), names);
        ASSERT_FALSE(rows.empty()) << c.fact.toStdString();
        EXPECT_EQ(rows[0].xinxi1, c.xinxi1) << c.fact.toStdString();
        if (!c.xinxi2.isEmpty()) {
            EXPECT_EQ(rows[0].xinxi2, c.xinxi2) << c.fact.toStdString();
        }
        EXPECT_TRUE(build::checkRecords(rows).isEmpty())
            << build::checkRecords(rows).join('\n').toStdString();
        EXPECT_TRUE(build::checkGenerated(rows).isEmpty())
            << build::checkGenerated(rows).join('\n').toStdString();
    }
}

TEST_F(BuilderTest, ThePlatformOfAFormatIsNamed) {
    const ExtensionRecord nes = find(generated(), QStringLiteral("nes"));
    EXPECT_EQ(nes.xinxi1, QStringLiteral("Nintendo Entertainment System 游戏文件。"));
    EXPECT_EQ(nes.xinxi3, QStringLiteral("类别：游戏"));
    EXPECT_EQ(nes.xinxi4, QStringLiteral("相关平台或厂商：Nintendo"));
    EXPECT_EQ(nes.mingxie, QStringLiteral("杂项列表"));
}

TEST_F(BuilderTest, NoRowWhereNoDataSetNamesTheFormat) {
    const QString cases[] = {
        "misc\tsun\tSun\t\trelated",                               // an icon theme's program
        "mime-db\tplb\t\tapplication/vnd.3gpp.pic-bw-large\tdata", // a bare MIME registration
        "misc\tter\t\t\tmodel3d",                                  // only the extension
        "misc\te02\tdata\t\tdata",                                 // a generic word
        "misc\tt65\texecutable\t\texecutable",
        "mame\t1dd\tEmulator floppy disk image\t\tdiskimage", // whose floppy?
        "misc\tqqq\tQuux frobnicated widget\t\tdata",         // words no table puts into Chinese
        "misc\tzzz\t\tapplication/x-mystery\tdata",           // "未知" as a Chinese name
        "misc\tgsq\timage2 sequence\t\timage",                // a reader of picture files, no format
    };
    const build::MimeNames names = mimeNames();
    for (const QString& c : cases) {
        const auto rows = generatedFrom({c}, names);
        std::vector<build::FactSource> sources;
        std::vector<build::Fact> facts;
        QString error;
        ASSERT_TRUE(build::readFacts(dir.filePath(QStringLiteral("facts")), &sources, &facts, &error));
        QStringList leftOut;
        build::generate(sources, facts, names, &leftOut);
        EXPECT_EQ(leftOut, QStringList{c.section(QLatin1Char('\t'), 1, 1)});
        EXPECT_TRUE(rows.empty()) << c.toStdString() << " gave "
                                  << (rows.empty() ? "" : rows[0].xinxi1.toStdString());
    }
    // An unnamed format never leads and is never in the tail.
    const auto rows =
        generatedFrom({"misc\tdylib\t\tapplication/x-mystery\tlibrary",
                       "misc\tdylib\tMach-O Dynamic Link Library\t\tlibrary", "mime-db\tdylib\tdata\t\tdata"},
                      names);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].xinxi1, QStringLiteral("Mach-O Dynamic Link 程序库。"));
}

TEST_F(BuilderTest, TheLikeliestMeaningComesFirst) {
    const struct {
        QStringList facts;
        QString first; // the start of 信息1
    } cases[] = {
        // A CAD part file beats a chemistry format that weighs more.
        {{"smi\tprt\tProtein Structure\tchemical/x-prt\tchemistry", "misc\tprt\tPro/ENGINEER Part\t\tcad"},
         "Pro/ENGINEER Part 工程图纸；也可能是 Protein Structure 化学数据文件。"},
        // An archive a program writes beats a registration nobody uses.
        {{"mime-db\tarc\tExample Registration\tapplication/vnd.example-reg\tdata",
          "misc\tarc\tARC\t\tarchive"},
         "ARC 压缩包；"},
        // Pictures beat an emulator's cartridge.
        {{"mame\tgb\tGame Boy cartridge\t\tgame", "misc\tgb\tGlyph Bitmap\t\timage"}, "Glyph 图像"},
        // For a short key an everyday format beats source code of more
        // weight; for a longer one the weight decides.
        {{"lang\tabcd\tAbcd\t\tcode", "misc\tabcd\tAbcd Player\t\taudio"}, "Abcd Player 音频"},
        {{"lang\tabcde\tAbcde\t\tcode", "misc\tabcde\tAbcde Player\t\taudio"}, "Abcde 语言源代码文件"},
        // Whatever its weight, an icon theme's guess is never the answer.
        {{"smi\tgit\tGit\t\trelated", "misc\tgit\tGit Bundle\t\tarchive"}, "Git Bundle 压缩包。"},
    };
    for (const auto& c : cases) {
        const auto rows = generatedFrom(c.facts);
        ASSERT_EQ(rows.size(), 1u) << c.facts.join(' ').toStdString();
        EXPECT_TRUE(rows[0].xinxi1.startsWith(c.first)) << rows[0].xinxi1.toStdString();
        EXPECT_TRUE(build::checkGenerated(rows).isEmpty())
            << build::checkGenerated(rows).join('\n').toStdString();
    }
}

TEST_F(BuilderTest, TheTailNamesEachFormatOnce) {
    const auto rows =
        generatedFrom({"smi\t1\tRoff Manpage\t\tmarkup", "lang\t1\tRoff\t\tmarkup", "misc\t1\tMan\t\tcode",
                       "misc\t1\tSun\t\trelated", "mime-db\t1\tOther Thing\t\tmarkup"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].xinxi1,
              QStringLiteral("Roff Manpage 标记语言文件；也可能是 Other Thing 标记语言文件。"));
}

TEST_F(BuilderTest, SpellingsWithDashAndUnderscoreAreOneRow) {
    const auto rows = generatedFrom({"lang\tsublime-project\tSublime Project\t\tconfig",
                                     "misc\tsublime_project\tSublime Text Project\t\tconfig",
                                     "misc\tfoo_bar\tFoo Bar\t\tconfig"});
    QStringList keys;
    for (const auto& r : rows)
        keys << r.kuozhanming;
    EXPECT_EQ(keys, (QStringList{"foo_bar", "sublime-project"}));
    // Our own entry under the other spelling wins over the generated row.
    const auto all = build::merge({row("foo-bar", "Foo 配置文件。")}, rows);
    keys.clear();
    for (const auto& r : all)
        keys << r.kuozhanming;
    EXPECT_EQ(keys, (QStringList{"foo-bar", "sublime-project"}));
}

TEST_F(BuilderTest, GeneratedRowsThatNameNoFormatFailTheGates) {
    const QString advice = QStringLiteral("打开方式：Windows 上用 VLC 播放；Linux 上用 VLC 播放。");
    const QString vlc = QStringLiteral("https://www.videolan.org/vlc/");
    const struct {
        QString xinxi1;
        QString xinxi2;
        QString link;
        const char* problem; // nullptr: none
    } cases[] = {
        {"MPEG-2 传输流。", advice, vlc, nullptr},
        {"zsh 语言源代码文件。", advice, {}, nullptr}, // a one-word name in lower case
        {"未知；也可能是 Mach-O 程序库。", advice, {}, "\"未知\""},
        {"Sun 相关文件。", advice, {}, "names a program"},
        {"MIME 类型为 application/vnd.example 的数据文件。", advice, {}, "is a MIME type"},
        {"EXT 格式的数据文件。", advice, {}, "names only the extension"},
        {"Emulator floppy 磁盘映像。", advice, {}, "English words not in Chinese: floppy"},
        {"Roff Manpage 标记语言文件；也可能是 Roff 标记语言文件。", advice, {}, "name one format"},
        {"MPEG-2 传输流。", QStringLiteral("打开方式：VLC。"), {}, "no advice for Windows and for Linux"},
        {"MPEG-2 传输流。",
         QStringLiteral("打开方式：Windows 上用 VLC 播放。"),
         {},
         "no advice for Windows and for Linux"},
        {"Game Boy 卡带。",
         QStringLiteral("打开方式：Windows 上用 7-Zip 打开；Linux 上用 7-Zip 打开。"),
         {},
         "emulator media sent to 7-Zip"},
        {"Sega Genesis 游戏文件。",
         QStringLiteral("打开方式：Windows 上用刻录软件打开；Linux 上用 Brasero 打开。"),
         {},
         "emulator media sent to 刻录"},
        {"MPEG-2 传输流。", advice, QStringLiteral("https://download.example.com/vlc"),
         "is no official page"},
        {"MPEG-2 传输流。", advice, QStringLiteral("https://www.7-zip.org/"),
         "which the advice does not name"},
    };
    for (const auto& c : cases) {
        ExtensionRecord r = row(QStringLiteral("ext"), c.xinxi1);
        r.xinxi2 = c.xinxi2;
        r.lianjie = c.link;
        const QStringList problems = build::checkGenerated({r});
        if (!c.problem) {
            EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(problems.size(), 1) << c.xinxi1.toStdString() << ": " << problems.join('\n').toStdString();
        EXPECT_TRUE(problems[0].contains(QString::fromUtf8(c.problem))) << problems[0].toStdString();
    }
}

TEST_F(BuilderTest, KeysMayHoldWhatAWindowsFileNameAllowsAndLookUp) {
    const struct {
        const char* key;
        bool valid;
    } keys[] = {
        {"bc!", true},   {"jc!", true},
        {"!ut", true},   {"td", true},
        {"a'b", true},   {"x~y#", true},
        {"a b", true},   {"下载", true},
        {"a.b", false},  {"a/b", false},
        {"a\\b", false}, {"a:b", false},
        {"a*b", false},  {"a?b", false},
        {"a\"b", false}, {"a<b", false},
        {"a|b", false},  {" ab", false},
        {"ab ", false},  {"a\tb", false},
        {"", false},     {"abcdefghijklmnopqrstu", false},
    };
    std::vector<ExtensionRecord> rows;
    for (const auto& k : keys) {
        const QString key = QString::fromUtf8(k.key);
        const QStringList problems = build::checkRecords({row(key, QStringLiteral("某种文件。"))});
        EXPECT_EQ(problems.isEmpty(), k.valid) << k.key << ": " << problems.join('\n').toStdString();
        if (k.valid) rows.push_back(row(key, QStringLiteral("键 %1 的说明。").arg(key)));
    }
    const QString path = dir.filePath(QStringLiteral("keys.kxs"));
    QString error;
    ASSERT_TRUE(build::writeDatabase(path, rows, &error)) << error.toStdString();
    auto store = ExtensionStore::open(path, &error);
    ASSERT_TRUE(store) << error.toStdString();
    // Typed as the user sees them (the query's normalisation and the lookup
    // of the program), and dropped as files.
    const struct {
        const char* typed;
        const char* key;
    } lookups[] = {{"bc!", "bc!"}, {"BC!", "bc!"},   {"jc!", "jc!"},  {".!ut", "!ut"},
                   {"a'b", "a'b"}, {"x~y#", "x~y#"}, {" a b ", "a b"}};
    for (const auto& l : lookups) {
        const LookupOutcome outcome = xp(normaliseQuery(QString::fromUtf8(l.typed)), store.get());
        EXPECT_EQ(outcome.kind, LookupOutcome::Kind::Found) << l.typed;
        EXPECT_EQ(store->current().kuozhanming, QString::fromUtf8(l.key)) << l.typed;
    }
    for (const char* file :
         {"C:\\下载\\电影.mp4.bc!", "C:\\下载\\setup.exe.td", "D:\\新建文件夹\\报告.下载"}) {
        const LookupOutcome outcome = xp(GetExtension(QString::fromUtf8(file)), store.get());
        EXPECT_EQ(outcome.kind, LookupOutcome::Kind::Found) << file;
    }
}

TEST_F(BuilderTest, BrokenRowsAreFound) {
    const struct {
        std::vector<ExtensionRecord> rows;
        const char* problem; // nullptr: none
    } cases[] = {
        {{row("png", "PNG 图像。"), row("gif", "GIF 图像。")}, nullptr},
        {{row("png", "PNG 图像。"), row("PNG", "又一个 PNG。")}, "PNG: given twice (also as png)"},
        {{row("png", QString())}, "png: 信息1 is empty"},
        {{row("png", QStringLiteral("  "))}, "png: 信息1 is empty"},
        {{row("png", "PNG image")}, "png: 信息1 has no Chinese"},
        {{row("tar.gz", "压缩包。")}, "tar.gz: key is not"},
        {{row("abcdefghijklmnopqrstu", "太长。")}, "abcdefghijklmnopqrstu: key is not"},
        {{row("png", "PNG 图像,常用。")}, "png: 信息1 has ASCII \",\" next to Chinese"},
        {{row("png", "图像(无损)。")}, "png: 信息1 has ASCII \"(\" next to Chinese"},
        {{row("png", "PNG 图像:常用。")}, "png: 信息1 has ASCII \":\" next to Chinese"},
        {{row("png", "是图像吗?")}, "png: 信息1 has ASCII \"?\" next to Chinese"},
        // ASCII marks between Latin words are fine.
        {{row("png", "PNG (Portable Network Graphics) 图像，见 https://example.org/a,b。")}, nullptr},
    };
    for (const auto& c : cases) {
        const QStringList problems = build::checkRecords(c.rows);
        if (!c.problem) {
            EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(problems.size(), 1) << c.problem << ": " << problems.join('\n').toStdString();
        EXPECT_TRUE(problems[0].startsWith(QString::fromUtf8(c.problem))) << problems[0].toStdString();
    }

    ExtensionRecord other = row("png", "PNG 图像。");
    other.mingxie = QStringLiteral("来自(某处)");
    EXPECT_EQ(build::checkRecords({other}),
              QStringList{QStringLiteral("png: 特别鸣谢 has ASCII \"(\" next to Chinese")});
}

TEST_F(BuilderTest, AsciiPunctuationNextToChineseBecomesFullWidth) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Tar 归档文件(gzip 压缩)", "Tar 归档文件（gzip 压缩）"},
        {"文档(ODF)", "文档（ODF）"},
        {"(压缩)", "（压缩）"},
        {"甲,乙;丙:丁?戊!", "甲，乙；丙：丁？戊！"},
        {"Tar archive (gzip-compressed), v1: ok?", "Tar archive (gzip-compressed), v1: ok?"},
        {"PNG (Portable) 图像", "PNG (Portable) 图像"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(build::fullWidthPunctuation(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(BuilderTest, TheSameFactsGiveTheSameDatabaseBytes) {
    std::vector<ExtensionRecord> own;
    std::vector<build::FactSource> sources;
    std::vector<build::Fact> facts;
    QString error;
    ASSERT_TRUE(build::readEntries(entries(), &own, &error));
    ASSERT_TRUE(build::readFacts(dir.filePath(QStringLiteral("facts")), &sources, &facts, &error));
    const build::MimeNames names = mimeNames();
    const auto first = build::merge(own, build::generate(sources, facts, names));
    // The order facts arrive in does not matter.
    std::vector<build::Fact> reversed(facts.rbegin(), facts.rend());
    std::stable_sort(reversed.begin(), reversed.end(),
                     [](const build::Fact& a, const build::Fact& b) { return a.ext < b.ext; });
    const auto second = build::merge(own, build::generate(sources, reversed, names));
    EXPECT_EQ(first, second);

    const QString one = dir.filePath(QStringLiteral("one.kxs"));
    const QString two = dir.filePath(QStringLiteral("two.kxs"));
    ASSERT_TRUE(build::writeDatabase(one, first, &error)) << error.toStdString();
    ASSERT_TRUE(build::writeDatabase(two, second, &error)) << error.toStdString();
    EXPECT_EQ(test::readFile(one), test::readFile(two));
    ASSERT_TRUE(build::writeDatabase(two, first, &error)); // rebuilding over an old file
    EXPECT_EQ(test::readFile(one), test::readFile(two));

    auto store = ExtensionStore::open(one, &error);
    ASSERT_TRUE(store) << error.toStdString();
    ASSERT_TRUE(store->findFirst(QStringLiteral("DOC")));
    EXPECT_EQ(store->current().lianjie, QStringLiteral("https://example.org/"));
    ASSERT_TRUE(store->findFirst(QStringLiteral("Ts")));
    EXPECT_EQ(store->current().xinxi3, QStringLiteral("MIME 类型：video/mp2t"));
}

TEST_F(BuilderTest, TheReportMeasuresRowsAndTheCommonList) {
    std::vector<ExtensionRecord> own;
    QString error;
    ASSERT_TRUE(build::readEntries(entries(), &own, &error));
    auto all = build::merge(own, generated(mimeNames()));
    ExtensionRecord unnamed = row(QStringLiteral("zzz"), QStringLiteral("未知。"));
    unnamed.xinxi2 = QStringLiteral("打开方式：用 7-Zip 解压。"); // a free program, but no link
    all.push_back(unnamed);

    test::writeFile(dir.filePath(QStringLiteral("common/b.tsv")), "# 常见扩展名\n"
                                                                  "TXT\t文本\t记事本\t系统自带\n"
                                                                  "doc\t文档\t公文\tWord\n"
                                                                  "awk\t源代码\t脚本\tLinux\n"
                                                                  "bc!\t下载\t未下完的文件\t下载工具\n"
                                                                  "txt\t文本\t又一次\t系统自带\n");
    QStringList common;
    ASSERT_TRUE(build::readCommonList(dir.filePath(QStringLiteral("common")), &common, &error))
        << error.toStdString();
    EXPECT_EQ(common, (QStringList{"txt", "doc", "awk", "bc!"}));

    const build::BuildReport r = build::report(all, common);
    EXPECT_EQ(r.rows, 6);
    EXPECT_EQ(r.own, 3); // rows without the generated rows' note
    EXPECT_EQ(r.generated, 3);
    EXPECT_EQ(r.namingFormat, 5); // not "未知"
    EXPECT_EQ(r.withPrograms, 6);
    EXPECT_EQ(r.withWindowsAndLinux, 3); // the generated awk, nes, ts
    EXPECT_EQ(r.namingFreeProgram, 4);   // Notepad++, RetroArch, VLC, 7-Zip
    EXPECT_EQ(r.freeProgramLinked, 3);
    const QMap<QString, qsizetype> expected{{QStringLiteral("（未标类别）"), 2},
                                            {QStringLiteral("文档"), 1},
                                            {QStringLiteral("源代码"), 1},
                                            {QStringLiteral("游戏"), 1},
                                            {QStringLiteral("视频"), 1}};
    EXPECT_EQ(r.perCategory, expected);
    EXPECT_EQ(r.commonListed, 4);
    EXPECT_EQ(r.commonOwn, 2);
    EXPECT_EQ(r.commonNotOwn, (QStringList{"awk", "bc!"})); // generated, missing
    EXPECT_TRUE(r.text().contains(QStringLiteral("common extensions: 4 listed, 2 hand-written (50.0%)")))
        << r.text().toStdString();

    // The report of a database written before counts the same.
    const QString path = dir.filePath(QStringLiteral("report.kxs"));
    ASSERT_TRUE(build::writeDatabase(path, all, &error)) << error.toStdString();
    std::vector<ExtensionRecord> read;
    ASSERT_TRUE(build::readDatabase(path, &read, &error)) << error.toStdString();
    EXPECT_EQ(build::report(read, common).text(), r.text());

    test::writeFile(dir.filePath(QStringLiteral("common/c.tsv")), "# ok\nxyz\t只有两栏\n");
    common.clear();
    EXPECT_FALSE(build::readCommonList(dir.filePath(QStringLiteral("common")), &common, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("c.tsv:2"))) << error.toStdString();
}

} // namespace
} // namespace tavrel
