#include "core/app/clicheck.h"
#include "core/check/filecheck.h"
#include "core/lookup/extensionstore.h"
#include "support/checkfiles.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavrel::check {
namespace {

using Kind = Danger::Kind;

std::vector<Kind> kinds(const std::vector<Danger>& dangers) {
    std::vector<Kind> k;
    for (const Danger& d : dangers)
        k.push_back(d.kind);
    return k;
}

// The content names come from the database's 信息1, up to its first comma.
class FileCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeDatabase(
            dir.filePath(QStringLiteral("data.kxs")),
            {test::row(QStringLiteral("png"), QStringLiteral("PNG 图像，无损压缩。")),
             test::row(QStringLiteral("zip"), QStringLiteral("ZIP 压缩包，最通用的压缩格式。")),
             test::row(QStringLiteral("exe"), QStringLiteral("Windows 可执行程序。")),
             test::row(QStringLiteral("txt"), QStringLiteral("纯文本文件，只有文字。"))});
        QString error;
        store = ExtensionStore::open(dir.filePath(QStringLiteral("data.kxs")), &error);
        ASSERT_TRUE(store) << error.toStdString();
        files = dir.filePath(QStringLiteral("files"));
        QDir().mkpath(files);
        test::makeCheckFiles(files);
    }
    QString block(const QString& name, const std::vector<OpenWithProgram>& programs = {}) {
        const auto c = checkFile(QDir(files).filePath(name), store.get());
        return c ? checkBlock(*c, programs) : QStringLiteral("(no block)");
    }
    QTemporaryDir dir;
    QString files;
    std::unique_ptr<ExtensionStore> store;
};

TEST_F(FileCheckTest, BlockForEachStrangeFile) {
    using namespace test::checkfiles;
    const QString none = QStringLiteral("本机没有找到可以打开它的程序");
    const struct {
        QString name;
        QStringList lines;
    } cases[] = {
        {kPngAsDoc,
         {"文件检查：", "文件内容：PNG 图像", "注意：扩展名是 .doc，但文件内容是 PNG 图像。",
          "这种内容的扩展名通常是 .png。", none}},
        {kZipNoExtension,
         {"文件检查：", "文件内容：ZIP 压缩包", "这个文件没有扩展名，按内容应当是 .zip 文件。",
          "可以用菜单里的“编辑文件名…”给它加上扩展名 .zip。", none}},
        {kProgramAsPdf,
         {"文件检查：", "文件内容：Windows 可执行程序",
          "注意：扩展名是 .pdf，但文件内容是 Windows 可执行程序。", "这种内容的扩展名通常是 .exe。",
          "危险：扩展名 .pdf 装作文档、图片或音视频，内容却是 Windows "
          "可执行程序，改了扩展名或被别的程序打开就会运行。",
          none}},
        {kDoubleExtension,
         {"文件检查：", "文件内容：Windows 可执行程序", "内容与扩展名 .exe 相符。",
          "危险：双扩展名：名字看起来是 .pdf 文件，真正的扩展名却是 .exe。",
          "危险：扩展名 .exe：Windows 程序，打开就会运行。", none}},
        {kRightToLeft,
         {"文件检查：", "文件内容：Windows 可执行程序", "内容与扩展名 .exe 相符。",
          "危险：文件名里藏着改变文字方向的隐形字符（U+202E），看到的名字和扩展名是假的，真实的名字是：简历<"
          "U+202E>gpj.exe。",
          "危险：扩展名 .exe：Windows 程序，打开就会运行。", none}},
        {kDocx,
         {"文件检查：", "文件内容：ZIP 压缩包", "内容与扩展名 .docx 相符（.docx 文件本身就是 ZIP 压缩包）。",
          none}},
        {kEmpty, {"文件检查：", "文件是空的（0 字节），没有内容可以判断。", none}},
        {kGbkText, {"文件检查：", "文件内容：纯文本文件（GBK 编码）", "内容与扩展名 .txt 相符。", none}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(block(c.name), c.lines.join(QStringLiteral("\r\n"))) << c.name.toStdString();
}

TEST_F(FileCheckTest, NoBlockForWhatCannotBeRead) {
    EXPECT_FALSE(checkFile(QDir(files).filePath(QStringLiteral("不存在.png")), store.get()));
    EXPECT_FALSE(checkFile(files, store.get())) << "a folder";
    // A FIFO would block the first read until someone writes to it.
    const QString fifo = QDir(files).filePath(QStringLiteral("管道.txt"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(checkFile(fifo, store.get()));
    const QString unreadable = QDir(files).filePath(test::checkfiles::kUnreadable);
    QFile probe(unreadable);
    if (probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "running as root: every file can be read";
    EXPECT_FALSE(checkFile(unreadable, store.get()));
}

TEST_F(FileCheckTest, ProgramsDefaultFirstAndMarked) {
    EXPECT_TRUE(block(test::checkfiles::kGbkText,
                      {{QStringLiteral("文本编辑器"), true}, {QStringLiteral("记事本"), false}})
                    .endsWith(QStringLiteral("本机可以打开它的程序：\r\n  文本编辑器（默认）\r\n  记事本")));
}

TEST_F(FileCheckTest, ContainerFamiliesAreNotMismatches) {
    const QByteArray ole = QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0');
    const struct {
        const char* name;
        QByteArray bytes;
        FileCheck::Verdict verdict;
    } cases[] = {
        {"表格.xlsx", test::zipBytes(), FileCheck::Verdict::SameContainer},
        {"应用.apk", test::zipBytes(), FileCheck::Verdict::SameContainer},
        {"程序.jar", test::zipBytes(), FileCheck::Verdict::SameContainer},
        {"旧文档.doc", ole, FileCheck::Verdict::SameContainer},
        {"旧表格.xls", ole, FileCheck::Verdict::SameContainer},
        {"安装.msi", ole, FileCheck::Verdict::SameContainer},
        {"文档.wps", ole, FileCheck::Verdict::SameContainer},
        {"压缩.zip", test::zipBytes(), FileCheck::Verdict::Agrees},
        {"图片.png", test::pngBytes(), FileCheck::Verdict::Agrees},
        {"图片.PNG", test::pngBytes(), FileCheck::Verdict::Agrees},
        {"照片.jpg", test::pngBytes(), FileCheck::Verdict::Mismatch},
        {"文档.pdf", test::zipBytes(), FileCheck::Verdict::Mismatch},
        {"旧文档.doc", test::zipBytes(), FileCheck::Verdict::Mismatch},
        {"源码.c", "int main(void) { return 0; }\n", FileCheck::Verdict::Agrees},
        {"数据.csv", "a,b\n1,2\n", FileCheck::Verdict::Agrees},
        {"随便.qqq", test::pngBytes(), FileCheck::Verdict::Unknown},
        {"乱码.bin", QByteArray::fromHex("0001020304fffefd"), FileCheck::Verdict::Unknown},
    };
    for (const auto& c : cases) {
        const FileCheck got = checkContent(QString::fromUtf8(c.name), c.bytes, c.bytes.size(), store.get());
        EXPECT_EQ(got.verdict, c.verdict) << c.name << " content " << got.mimeType.toStdString();
    }
}

TEST(NameDangers, EachTrickNamed) {
    const struct {
        QString name;
        std::vector<Kind> expected;
    } cases[] = {
        {QStringLiteral("发票.pdf.exe"), {Kind::DoubleExtension, Kind::RunsCode}},
        {QStringLiteral("照片.JPG.scr"), {Kind::DoubleExtension, Kind::RunsCode}},
        {QStringLiteral("合同.doc                    .exe"), {Kind::DoubleExtension, Kind::RunsCode}},
        {QStringLiteral("setup.exe"), {Kind::RunsCode}},
        {QStringLiteral("python-3.12.1.exe"), {Kind::RunsCode}},
        {QStringLiteral("run.v2.bat"), {Kind::RunsCode}},
        {QStringLiteral("预算.xlsm"), {Kind::RunsCode}},
        {QStringLiteral("a\u202Egpj.exe"), {Kind::DirectionControl, Kind::RunsCode}},
        {QStringLiteral("a\u2067b\u2069.txt"), {Kind::DirectionControl}},
        {QStringLiteral("报告.pdf"), {}},
        {QStringLiteral("报告.pdf.zip"), {}},
        {QStringLiteral("readme"), {}},
        {QStringLiteral(".exe"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kinds(nameDangers(c.name)), c.expected) << c.name.toStdString();
}

TEST(NameDangers, BlanksBeforeTheLastDotAreExplained) {
    const auto dangers = nameDangers(QStringLiteral("合同.doc                    .exe"));
    ASSERT_FALSE(dangers.empty());
    EXPECT_EQ(
        dangers.front().reason,
        QStringLiteral(
            "双扩展名：名字看起来是 .doc 文件，真正的扩展名却是 .exe，中间的空格是为了把 .exe 挤出视线"));
}

TEST(NameDangers, EveryRunsCodeExtensionHasAReason) {
    for (const char* ext : {"exe", "scr", "com", "pif", "bat", "cmd", "vbs",  "js",   "jse",  "wsf", "hta",
                            "ps1", "lnk", "msi", "jar", "reg", "chm", "docm", "xlsm", "pptm", "EXE"})
        EXPECT_FALSE(runsCodeReason(QString::fromLatin1(ext)).isEmpty()) << ext;
    for (const char* ext : {"pdf", "txt", "docx", "png", "", "exe2"})
        EXPECT_TRUE(runsCodeReason(QString::fromLatin1(ext)).isEmpty()) << ext;
}

TEST_F(FileCheckTest, ReadsOnlyTheHeader) {
    // A large text file whose far end holds a program's mark: only the first
    // bytes count, and the size is the whole file's.
    const QString path = QDir(files).filePath(QStringLiteral("大.txt"));
    QByteArray big(1 << 20, 'a');
    big.replace(big.size() - 2, 2, "MZ");
    test::writeFile(path, big);
    const auto c = checkFile(path, store.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->size, big.size());
    EXPECT_EQ(c->verdict, FileCheck::Verdict::Agrees);
}

TEST_F(FileCheckTest, JsonCarriesTheFindings) {
    const auto c = checkFile(QDir(files).filePath(test::checkfiles::kProgramAsPdf), store.get());
    ASSERT_TRUE(c);
    const QJsonObject o = toJson(*c, {{QStringLiteral("阅读器"), true}});
    EXPECT_EQ(o.value(QStringLiteral("extension")).toString(), QStringLiteral("pdf"));
    EXPECT_TRUE(o.value(QStringLiteral("mismatch")).toBool());
    EXPECT_EQ(o.value(QStringLiteral("verdict")).toString(), QStringLiteral("mismatch"));
    EXPECT_EQ(
        o.value(QStringLiteral("content")).toObject().value(QStringLiteral("usualExtension")).toString(),
        QStringLiteral("exe"));
    EXPECT_EQ(o.value(QStringLiteral("dangers"))
                  .toArray()
                  .first()
                  .toObject()
                  .value(QStringLiteral("kind"))
                  .toString(),
              QStringLiteral("programContent"));
    EXPECT_TRUE(o.value(QStringLiteral("programs"))
                    .toArray()
                    .first()
                    .toObject()
                    .value(QStringLiteral("default"))
                    .toBool());
}

} // namespace
} // namespace tavrel::check

namespace tavrel::cli {
namespace {

// Progress goes to standard error, and only when it is a terminal; the
// listing on standard output is the same either way.
TEST(Scan, ProgressOnlyForATerminalAndNeverInTheListing) {
    QTemporaryDir dir;
    for (int i = 0; i < 1000; ++i)
        test::writeFile(dir.filePath(QStringLiteral("f%1.txt").arg(i)), "text\n");
    for (const bool terminal : {false, true}) {
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        Environment env;
        env.errorIsTerminal = terminal;
        EXPECT_EQ(runScan(dir.path(), false, nullptr, env, outStream, errStream), 0);
        EXPECT_EQ(out,
                  QStringLiteral(
                      "共检查 1000 个文件：扩展名与内容不符 0 个，没有扩展名 0 个，有危险 0 个，空文件 0 "
                      "个，无法读取 0 个。\n"));
        EXPECT_EQ(err.contains(QStringLiteral("\r已检查 1000 个文件…")), terminal) << err.toStdString();
        EXPECT_EQ(err.endsWith(QLatin1Char('\r')), terminal) << "the line is cleared at the end";
    }
}

} // namespace
} // namespace tavrel::cli
