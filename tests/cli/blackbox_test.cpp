// Runs the built program from outside, as a user's script would.
#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

struct Result {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// The program under test: the one this build made, or the one named by
// TAVREL_TEST_PROGRAM with its program folder TAVREL_TEST_PROGRAM_DIR,
// started through TAVREL_TEST_LAUNCHER when set (scripts/windows/test-app.sh
// runs these tests against tavrel.exe under Wine this way).
QString envOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}
QString program() {
    return envOr("TAVREL_TEST_PROGRAM", QStringLiteral(TAVREL_EXE));
}
QString programDir() {
    return envOr("TAVREL_TEST_PROGRAM_DIR", QStringLiteral(TAVREL_PROGRAM_DIR));
}

// Runs exe without a display (the command line needs none), or with the
// windowing platform `qpa` (for example "offscreen").
Result runProgram(const QString& exe, const QStringList& args, const QString& qpa = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!qpa.isEmpty()) env.insert(QStringLiteral("QT_QPA_PLATFORM"), qpa);
    p.setProcessEnvironment(env);
    const QString launcher = qEnvironmentVariable("TAVREL_TEST_LAUNCHER");
    if (launcher.isEmpty() || exe == QStringLiteral(TAVREL_EXE))
        p.start(exe, args);
    else
        p.start(launcher, QStringList{exe} + args);
    // A program that started an invisible GUI would never end.
    const bool ended = p.waitForFinished(launcher.isEmpty() ? 15000 : 60000);
    EXPECT_TRUE(ended) << args.join(' ').toStdString();
    if (!ended) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

Result run(const QStringList& args, const QString& qpa = {}) {
    return runProgram(program(), args, qpa);
}

class BlackBox : public ::testing::Test {
  protected:
    void SetUp() override { test::makeDatabase(db, test::standardRows()); }
    QStringList withDb(QStringList args) const { return args << QStringLiteral("--db") << db; }
    QTemporaryDir dir;
    QString db = dir.filePath(QStringLiteral("fixture.kxs"));
};

TEST_F(BlackBox, PrintsThePanelTextInUtf8WithOneNewline) {
    const Result r = run(withDb({QStringLiteral("--lookup"), QStringLiteral("d.o.c")}));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(QString::fromUtf8(r.out),
              QStringLiteral("您查找的扩展名是：DOC\r\n\r\n介绍：\r\nWord "
                             "文档\r\n用文字处理软件编辑\r\n三\r\n四\r\n五\r\n六\r\n"
                             "下载链接:\r\nhttps://example.org/doc\n"));
}

TEST_F(BlackBox, ExitCodesFollowThePanelText) {
    const struct {
        QStringList args;
        int code;
        QString start;
    } cases[] = {
        {{QStringLiteral("--lookup"), QStringLiteral("7z")}, 0, QStringLiteral("您查找的扩展名是：7Z")},
        {{QStringLiteral("--lookup"), QStringLiteral("zip")},
         1,
         QStringLiteral("对不起，数据库里没有您所要查的扩展名（ZIP）")},
        {{QStringLiteral("--lookup"), QStringLiteral("001")}, 1, QStringLiteral("扩展名为：")},
        {{QStringLiteral("--lookup"), QStringLiteral("  ")}, 1, QStringLiteral("请输入扩展名后再进行查询！")},
        {{QStringLiteral("--lookup"), QStringLiteral("it's")}, 0, QStringLiteral("您查找的扩展名是：IT'S")},
        {{QStringLiteral("--file"), QStringLiteral("/tmp/x/a.it's")},
         0,
         QStringLiteral("您查找的扩展名是：IT'S")},
        {{QStringLiteral("--lookup"), QStringLiteral("x' OR '1'='1")},
         1,
         QStringLiteral("对不起，数据库里没有您所要查的扩展名（X' OR '1'='1）")},
        {{QStringLiteral("--file"), QStringLiteral("C:\\Docs\\report.DOC")},
         0,
         QStringLiteral("您查找的扩展名是：DOC")},
        {{QStringLiteral("--file"), QStringLiteral("/tmp/my.folder/readme")},
         1,
         QStringLiteral("请输入扩展名后再进行查询！")},
        {{QStringLiteral("--file"), QStringLiteral("/tmp/a.abc")},
         1,
         QStringLiteral("对不起，数据库里没有您所要查的扩展名（abc）")},
    };
    for (const auto& c : cases) {
        const Result r = run(withDb(c.args));
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.out).startsWith(c.start)) << r.out.toStdString();
        EXPECT_TRUE(r.out.endsWith('\n'));
    }
}

TEST_F(BlackBox, UsageErrorsAndBadDatabasesExitWithTwo) {
    EXPECT_EQ(run({QStringLiteral("--lookup")}).code, 2);
    EXPECT_EQ(run({QStringLiteral("--lookup"), QStringLiteral("a"), QStringLiteral("--nonsense")}).code, 2);
    test::writeFile(dir.filePath(QStringLiteral("bad.kxs")), "not a database at all\r\n");
    const Result bad = run({QStringLiteral("--lookup"), QStringLiteral("doc"), QStringLiteral("--db"),
                            dir.filePath(QStringLiteral("bad.kxs"))});
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_FALSE(bad.err.isEmpty());
    EXPECT_EQ(run({QStringLiteral("--lookup"), QStringLiteral("doc"), QStringLiteral("--db"),
                   dir.filePath(QStringLiteral("missing.kxs"))})
                  .code,
              2);
}

// Unknown options and stray arguments never start the windows: usage on
// standard error and exit 2, whether a display is there or not.
TEST_F(BlackBox, StrayArgumentsAreUsageErrorsWithOrWithoutADisplay) {
    const QList<QStringList> cases{
        {QStringLiteral("doc")},
        {QStringLiteral("-l"), QStringLiteral("doc")},
        {QStringLiteral("--lookupp"), QStringLiteral("doc")},
        {QStringLiteral("--frob")},
        {QStringLiteral("-platform"), QStringLiteral("offscreen")},
        {QStringLiteral("--lookup"), QStringLiteral("doc"), QStringLiteral("stray")},
    };
    for (const QString& qpa : {QString(), QStringLiteral("offscreen")}) {
        for (const QStringList& args : cases) {
            const Result r = run(args, qpa);
            EXPECT_EQ(r.code, 2) << args.join(' ').toStdString() << " " << qpa.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_TRUE(QString::fromUtf8(r.err).contains(QStringLiteral("用法: tavrel")))
                << r.err.toStdString();
        }
    }
}

// Starting the windows without a display, or on a platform that shows
// nothing, is said in words and ends with 2, not with an abort.
TEST_F(BlackBox, WindowsWithoutADisplayEndWithAMessage) {
    if (program() != QStringLiteral(TAVREL_EXE)) GTEST_SKIP() << "a Windows desktop always has a display";
    const Result none = run({});
    EXPECT_EQ(none.code, 2);
    EXPECT_TRUE(QString::fromUtf8(none.err).contains(QStringLiteral("没有可用的图形显示")))
        << none.err.toStdString();
    const Result invisible = run({}, QStringLiteral("offscreen"));
    EXPECT_EQ(invisible.code, 2);
    EXPECT_TRUE(QString::fromUtf8(invisible.err).contains(QStringLiteral("不显示任何窗口")))
        << invisible.err.toStdString();
    // An existing file asks for the windows too.
    const Result file = run({db});
    EXPECT_EQ(file.code, 2);
    EXPECT_TRUE(QString::fromUtf8(file.err).contains(QStringLiteral("没有可用的图形显示")));
}

TEST_F(BlackBox, ADamagedDatabaseIsNeverShownAsFound) {
    // Bytes of a row's text overwritten with control characters.
    QByteArray content = test::readFile(db);
    const qsizetype at = content.indexOf("Word");
    ASSERT_GE(at, 0);
    content.replace(at, 4, "\x1b\x01\xff\x9b");
    test::writeFile(db, content);
    const Result r = run(withDb({QStringLiteral("--lookup"), QStringLiteral("doc")}));
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(r.out.contains('\x1b'));
    EXPECT_TRUE(QString::fromUtf8(r.out).contains(QStringLiteral("文件已损坏"))) << r.out.toStdString();
}

TEST_F(BlackBox, HelpAndVersion) {
    const Result help = run({QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(QString::fromUtf8(help.out).contains(QStringLiteral("--lookup")));
    EXPECT_TRUE(QString::fromUtf8(help.out).contains(QStringLiteral("打开方式")));
    const Result version = run({QStringLiteral("--version")});
    EXPECT_EQ(version.code, 0);
    EXPECT_TRUE(version.out.startsWith("Tavrel "));
}

TEST(ShippedDatabase, DescribesDocAndIsCountedInTheDefaultConfiguration) {
    const Result r = run({QStringLiteral("--lookup"), QStringLiteral("doc")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QString text = QString::fromUtf8(r.out);
    EXPECT_TRUE(text.startsWith(QStringLiteral("您查找的扩展名是：DOC\r\n\r\n介绍：\r\n")))
        << r.out.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("打开方式：")));

    const QByteArray config = test::readFile(programDir() + QStringLiteral("/程序配置.kxp"));
    const QList<QByteArray> lines = config.split('\n');
    ASSERT_EQ(lines.size(), 14); // thirteen lines, each ended by CR LF
    EXPECT_GT(lines[4].trimmed().toInt(), 1000);
}

TEST(ProgramDirectory, HoldsTheCompanionFilesAndTheHelp) {
    const QDir dir(programDir());
    for (const char* name : {"data.kxs", "index.kxp", "bkDLControl.ocx", "COMDLG32.OCX", "tabctl32.OCX",
                             "asAssistantPopup.ocx", "xpbutton.ocx", "VsMenu.ocx", "help/index.html"})
        EXPECT_GT(QFileInfo(dir.filePath(QString::fromUtf8(name))).size(), 0) << name;
    // The compiled help starts with the CHM signature (a build without the
    // help compiler has none).
    if (!TAVREL_HAVE_CHMCMD) GTEST_SKIP() << "built without chmcmd: no compiled help";
    EXPECT_TRUE(test::readFile(dir.filePath(QStringLiteral("帮助.chm"))).startsWith("ITSF"));
}

// Where another program is under test (the Windows build), it must answer
// with exactly the bytes and exit status of this build's program, on the
// shipped database and on an unusable one.
TEST(OtherBuild, AnswersWithTheSameBytesAsThisBuild) {
    if (program() == QStringLiteral(TAVREL_EXE)) GTEST_SKIP() << "no other program under test";
    QTemporaryDir dir;
    test::writeFile(dir.filePath(QStringLiteral("bad.kxs")), "not a database at all\r\n");
    const QStringList cases[] = {
        {QStringLiteral("--lookup"), QStringLiteral("doc")},
        {QStringLiteral("--lookup"), QStringLiteral("zzqx")},
        {QStringLiteral("--lookup"), QStringLiteral("001")},
        {QStringLiteral("--lookup"), QStringLiteral("文档")},
        {QStringLiteral("--lookup"), QStringLiteral("it's")},
        {QStringLiteral("--lookup"), QStringLiteral(" .t.x.t ")},
        {QStringLiteral("--file"), QStringLiteral("C:\\Documents and Settings\\用户\\报告.DOC")},
        {QStringLiteral("--file"), QStringLiteral("C:\\my.folder\\readme")},
        {QStringLiteral("--lookup"), QStringLiteral("doc"), QStringLiteral("--db"),
         dir.filePath(QStringLiteral("bad.kxs"))},
        {QStringLiteral("--lookup"), QStringLiteral("doc"), QStringLiteral("--db"),
         dir.filePath(QStringLiteral("none.kxs"))},
    };
    for (const QStringList& args : cases) {
        const Result here = runProgram(QStringLiteral(TAVREL_EXE), args);
        const Result there = run(args);
        EXPECT_EQ(there.code, here.code) << args.join(' ').toStdString();
        EXPECT_EQ(there.out, here.out) << args.join(' ').toStdString();
        EXPECT_EQ(there.err.isEmpty(), here.err.isEmpty()) << args.join(' ').toStdString();
    }
}

} // namespace
} // namespace tavrel
