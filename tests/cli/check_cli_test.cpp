// The file check from the command line: --file, --check, --json, --scan.
#include "support/checkfiles.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tavrel {
namespace {

using namespace test::checkfiles;

struct Result {
    int code = -1;
    QString out;
    QString err;
};

class CheckCli : public ::testing::Test {
  protected:
    void SetUp() override {
        test::makeDatabase(db, {test::row(QStringLiteral("doc"), QStringLiteral("Word 文档"), {}, {}, {}, {},
                                          {}, {}, QStringLiteral("https://example.org/doc")),
                                test::row(QStringLiteral("png"), QStringLiteral("PNG 图像，无损压缩。")),
                                test::row(QStringLiteral("zip"), QStringLiteral("ZIP 压缩包，通用。")),
                                test::row(QStringLiteral("exe"), QStringLiteral("Windows 可执行程序。"))});
        QDir().mkpath(files);
        test::makeCheckFiles(files);
    }
    // Runs the program on a desktop without applications, so that no
    // program is found; the system's MIME data stays in reach.
    Result run(QStringList args) const {
        QFile::link(QStringLiteral("/usr/share/mime"), desktop.filePath(QStringLiteral("mime")));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"})
            env.insert(QString::fromLatin1(name), desktop.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAVREL_EXE), args << QStringLiteral("--db") << db);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }
    QString file(const QString& name) const { return QDir(files).filePath(name); }
    QTemporaryDir dir;
    QTemporaryDir desktop;
    QString db = dir.filePath(QStringLiteral("fixture.kxs"));
    QString files = dir.filePath(QStringLiteral("收到"));
};

TEST_F(CheckCli, FileAddsTheBlockAfterTheUnchangedReport) {
    const Result r = run({QStringLiteral("--file"), file(kPngAsDoc)});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(
        r.out,
        QStringLiteral("您查找的扩展名是：DOC\r\n\r\n介绍：\r\nWord 文档\r\n\r\n\r\n\r\n\r\n\r\n下载链接:\r\n"
                       "https://example.org/doc\r\n\r\n"
                       "文件检查：\r\n文件内容：PNG 图像\r\n注意：扩展名是 .doc，但文件内容是 PNG 图像。\r\n"
                       "这种内容的扩展名通常是 .png。\r\n本机没有找到可以打开它的程序\n"));
}

TEST_F(CheckCli, FilesThatCannotBeReadGetTheReportAlone) {
    const Result missing = run({QStringLiteral("--file"), file(QStringLiteral("不存在.doc"))});
    EXPECT_EQ(missing.code, 0);
    EXPECT_FALSE(missing.out.contains(QStringLiteral("文件检查："))) << missing.out.toStdString();
    EXPECT_EQ(run({QStringLiteral("--check"), file(QStringLiteral("不存在.doc"))}).code, 1);
    const Result folder = run({QStringLiteral("--check"), files});
    EXPECT_EQ(folder.code, 1);
    EXPECT_TRUE(folder.out.isEmpty());
}

TEST_F(CheckCli, CheckPrintsTheBlockAlone) {
    const struct {
        QString name;
        QString secondLine;
    } cases[] = {
        {kZipNoExtension, QStringLiteral("文件内容：ZIP 压缩包")},
        {kDoubleExtension, QStringLiteral("文件内容：Windows 可执行程序")},
        {kEmpty, QStringLiteral("文件是空的（0 字节），没有内容可以判断。")},
    };
    for (const auto& c : cases) {
        const Result r = run({QStringLiteral("--check"), file(c.name)});
        EXPECT_EQ(r.code, 0) << c.name.toStdString();
        const QStringList lines = r.out.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("文件检查："));
        EXPECT_EQ(lines[1], c.secondLine);
        EXPECT_EQ(lines.last(), QStringLiteral("本机没有找到可以打开它的程序\n"));
    }
}

TEST_F(CheckCli, JsonParsesForLookupFileAndCheck) {
    const Result lookup = run({QStringLiteral("--json"), QStringLiteral("--lookup"), QStringLiteral("doc")});
    QJsonParseError error;
    const QJsonObject l = QJsonDocument::fromJson(lookup.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << lookup.out.toStdString();
    EXPECT_EQ(l.value(QStringLiteral("kind")).toString(), QStringLiteral("found"));
    EXPECT_EQ(l.value(QStringLiteral("record")).toObject().value(QStringLiteral("信息1")).toString(),
              QStringLiteral("Word 文档"));

    const Result f = run({QStringLiteral("--file"), file(kProgramAsPdf), QStringLiteral("--json")});
    const QJsonObject fo = QJsonDocument::fromJson(f.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << f.out.toStdString();
    EXPECT_EQ(fo.value(QStringLiteral("kind")).toString(), QStringLiteral("apology"));
    const QJsonObject check = fo.value(QStringLiteral("check")).toObject();
    EXPECT_TRUE(check.value(QStringLiteral("mismatch")).toBool());
    EXPECT_EQ(check.value(QStringLiteral("dangers")).toArray().size(), 1);
    EXPECT_TRUE(check.value(QStringLiteral("programs")).toArray().isEmpty());

    const Result c = run({QStringLiteral("--check"), file(kRightToLeft), QStringLiteral("--json")});
    const QJsonObject co = QJsonDocument::fromJson(c.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << c.out.toStdString();
    EXPECT_EQ(co.value(QStringLiteral("path")).toString(), file(kRightToLeft));
    QStringList kinds;
    for (const QJsonValue& d : co.value(QStringLiteral("dangers")).toArray())
        kinds << d.toObject().value(QStringLiteral("kind")).toString();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("directionControl"), QStringLiteral("runsCode")}));
}

TEST_F(CheckCli, ScanListsWhatDeservesAttentionAndStaysInsideTheFolder) {
    // A link to a folder outside, holding a file that would be listed.
    QTemporaryDir outside;
    test::writeFile(QDir(outside.path()).filePath(QStringLiteral("外面.doc")), test::pngBytes());
    ASSERT_TRUE(QFile::link(outside.path(), file(QStringLiteral("链接"))));
    test::writeFile(file(QStringLiteral("子目录/正常.png")), test::pngBytes());
    // A FIFO is no file to check, and reading it would wait for ever.
    ASSERT_EQ(mkfifo(QFile::encodeName(file(QStringLiteral("管道"))).constData(), 0600), 0);

    const Result r = run({QStringLiteral("--scan"), files});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(r.out.contains(QStringLiteral("外面"))) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("正常.png")));
    EXPECT_TRUE(r.out.contains(kPngAsDoc + QStringLiteral("\t扩展名是 .doc，但内容是 PNG 图像\n")));
    EXPECT_TRUE(
        r.out.contains(kZipNoExtension + QStringLiteral("\t没有扩展名，内容是 ZIP 压缩包（.zip）\n")));
    EXPECT_TRUE(r.out.contains(kDoubleExtension + QStringLiteral("\t危险：双扩展名")));
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("个。\n")));
    EXPECT_TRUE(r.out.contains(
        QStringLiteral("共检查 10 个文件：扩展名与内容不符 2 个，没有扩展名 1 个，有危险 3 个，空文件 1 个")))
        << r.out.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << "no progress when standard error is not a terminal";

    const Result json = run({QStringLiteral("--scan"), files, QStringLiteral("--json")});
    const QStringList lines = json.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        QJsonParseError error;
        QJsonDocument::fromJson(line.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    }
    const QJsonObject summary =
        QJsonDocument::fromJson(lines.last().toUtf8()).object().value(QStringLiteral("summary")).toObject();
    EXPECT_EQ(summary.value(QStringLiteral("files")).toInt(), 10);
    EXPECT_EQ(run({QStringLiteral("--scan"), file(QStringLiteral("没有这个目录"))}).code, 2);
}

} // namespace
} // namespace tavrel
