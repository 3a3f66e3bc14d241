#include "core/lookup/extensionstore.h"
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
</mime-info>
)";

const QByteArray kSources =
    "id\tweight\tcredit\tlicence\tpackage\n"
    "shared-mime-info\t3\tshared-mime-info 格式库\tGPL-2.0-or-later\tshared-mime-info\n"
    "lang\t2\t语言列表\tMIT\tlanguages\n"
    "misc\t1\t杂项列表\tMIT\tmisc\n";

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
    void writeFacts(const QByteArray& smi, const QByteArray& lang, const QByteArray& misc) {
        test::writeFile(dir.filePath(QStringLiteral("facts/sources.tsv")), kSources);
        test::writeFile(dir.filePath(QStringLiteral("facts/shared-mime-info.tsv")), smi);
        test::writeFile(dir.filePath(QStringLiteral("facts/lang.tsv")), lang);
        test::writeFile(dir.filePath(QStringLiteral("facts/misc.tsv")), misc);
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
              QStringLiteral("MPEG-2 传输流；也可能是 TypeScript 语言源代码文件或 Qt Linguist translation "
                             "数据文件。"));
    EXPECT_EQ(ts.xinxi2, QStringLiteral("打开方式：可先尝试 VLC、PotPlayer、mpv 等支持格式较多的播放器。"));
    EXPECT_EQ(ts.xinxi3, QStringLiteral("MIME 类型：video/mp2t"));
    EXPECT_EQ(ts.xinxi4, QStringLiteral("类别：视频"));
    EXPECT_EQ(ts.xinxi5, QStringLiteral("英文名称：MPEG-2 transport stream"));
    EXPECT_EQ(ts.mingxie, QStringLiteral("shared-mime-info 格式库、语言列表、杂项列表"));

    // "(G)AWK" and "Awk" name one language: no second format in the sentence.
    EXPECT_EQ(find(rows, QStringLiteral("awk")).xinxi1, QStringLiteral("Awk 语言源代码文件。"));

    // Without Chinese names the English one is described.
    EXPECT_EQ(find(generated(), QStringLiteral("ts")).xinxi1.section(QStringLiteral("；"), 0, 0),
              QStringLiteral("MPEG-2 transport stream 视频"));
}

TEST_F(BuilderTest, FormatNamesBecomeChineseDescriptions) {
    const struct {
        QByteArray fact; // one row of misc.tsv without its source column
        QString xinxi1;
        QString xinxi2;
    } cases[] = {
        {"3fr\tHasselblad RAW format\timage/x-hasselblad-3fr\traw\t", "Hasselblad 相机 RAW 图像。",
         "打开方式：相机厂商的配套软件，或 Adobe Lightroom、darktable、RawTherapee 等 RAW 处理软件。"},
        {"py\tPython\t\tcode\t", "Python 语言源代码文件。",
         "打开方式：任意文本编辑器（如 Notepad++、VS Code）；运行或编译需要该语言的开发工具。"},
        {"360\tGoPro 360 video\t\tvideo\t", "GoPro 360 视频。",
         "打开方式：可先尝试 VLC、PotPlayer、mpv 等支持格式较多的播放器。"},
        // Nothing is said about programs for data of unknown make.
        {"plb\t\tapplication/vnd.3gpp.pic-bw-large\tdata\t",
         "MIME 类型为 application/vnd.3gpp.pic-bw-large 的数据文件。",
         "MIME 类型：application/vnd.3gpp.pic-bw-large"},
        {"ter\t\t\tmodel3d\t", "TER 格式的 3D 模型。", "类别：3D 模型"},
        // A Chinese name with ASCII parentheses gets full-width ones.
        {"tgz\tTar archive (gzip-compressed)\tapplication/x-compressed-tar\tarchive\t",
         "Tar 归档文件（gzip 压缩）。", "打开方式：可先尝试 7-Zip、Bandizip 等支持格式较多的解压软件。"},
        // A "Chinese" name with no Chinese in it is described like an English one.
        {"msx\tMSX ROM\tapplication/x-msx-rom\tgame\t", "MSX ROM 游戏文件。",
         "打开方式：对应平台的模拟器，如在 RetroArch 中加载相应的内核。"},
    };
    const build::MimeNames names = mimeNames();
    for (const auto& c : cases) {
        writeFacts(kHeader, kHeader, kHeader + c.fact + "\tmisc\n");
        const auto rows = generated(names);
        ASSERT_EQ(rows.size(), 1u) << c.fact.constData();
        EXPECT_EQ(rows[0].xinxi1, c.xinxi1) << c.fact.constData();
        EXPECT_EQ(rows[0].xinxi2, c.xinxi2) << c.fact.constData();
        EXPECT_TRUE(build::checkRecords(rows).isEmpty())
            << build::checkRecords(rows).join('\n').toStdString();
    }
}

TEST_F(BuilderTest, ThePlatformOfAFormatIsNamed) {
    const ExtensionRecord nes = find(generated(), QStringLiteral("nes"));
    EXPECT_EQ(nes.xinxi1, QStringLiteral("Nintendo Entertainment System 游戏文件。"));
    EXPECT_EQ(nes.xinxi3, QStringLiteral("类别：游戏"));
    EXPECT_EQ(nes.xinxi4, QStringLiteral("相关平台或厂商：Nintendo"));
    EXPECT_EQ(nes.mingxie, QStringLiteral("杂项列表"));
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

TEST_F(BuilderTest, TheReportCountsRowsProgramsAndCategories) {
    std::vector<ExtensionRecord> own;
    QString error;
    ASSERT_TRUE(build::readEntries(entries(), &own, &error));
    const auto all = build::merge(own, generated(mimeNames()));
    const build::BuildReport r = build::report(all, qsizetype(own.size()));
    EXPECT_EQ(r.rows, 5);
    EXPECT_EQ(r.own, 2);
    EXPECT_EQ(r.generated, 3);
    EXPECT_EQ(r.withPrograms, 5); // doc, txt, awk, nes, ts
    const QMap<QString, qsizetype> expected{{QStringLiteral("（未标类别）"), 1},
                                            {QStringLiteral("文档"), 1},
                                            {QStringLiteral("源代码"), 1},
                                            {QStringLiteral("游戏"), 1},
                                            {QStringLiteral("视频"), 1}};
    EXPECT_EQ(r.perCategory, expected);
    EXPECT_TRUE(r.text().startsWith(QStringLiteral("5 rows: 2 our own, 3 generated")))
        << r.text().toStdString();
}

} // namespace
} // namespace tavrel
