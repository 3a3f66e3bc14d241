#include "core/app/cli.h"
#include "support/fixtures.h"

#include "core/lookup/report.h"

#include <QRegularExpression>
#include <QTextStream>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

struct CliRun {
    int code;
    QString out;
    QString err;
};

CliRun runCli(const QStringList& args, const QString& dir) {
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = cli::run(args, dir, o, e);
    return {code, out, err};
}

// What each command line asks for: the windows only with no argument or
// with existing files; anything the program does not know is a usage error.
TEST(Cli, ParsesEveryArgumentAndRefusesWhatItDoesNotKnow) {
    test::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("data.kxs"));
    using Mode = cli::Request::Mode;
    const struct {
        QStringList args;
        Mode mode;
        QString value;
    } cases[] = {
        {{}, Mode::Windows, {}},
        {{file}, Mode::Windows, {}},
        {{QStringLiteral("--"), file}, Mode::Windows, {}},
        {{QStringLiteral("--lookup"), QStringLiteral("doc")}, Mode::Lookup, QStringLiteral("doc")},
        {{QStringLiteral("--file=a.txt")}, Mode::File, QStringLiteral("a.txt")},
        {{QStringLiteral("--lookup"), QStringLiteral("-x")}, Mode::Lookup, QStringLiteral("-x")},
        {{QStringLiteral("--version"), QStringLiteral("--frob")}, Mode::Version, {}},
        {{QStringLiteral("-h")}, Mode::Help, {}},
        // Stray arguments and other programs' options.
        {{QStringLiteral("doc")}, Mode::Usage, {}},
        {{QStringLiteral("-l"), QStringLiteral("doc")}, Mode::Usage, {}},
        {{QStringLiteral("--lookupp"), QStringLiteral("doc")}, Mode::Usage, {}},
        {{QStringLiteral("--frob")}, Mode::Usage, {}},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen")}, Mode::Usage, {}},
        {{QStringLiteral("--lookup"), QStringLiteral("doc"), QStringLiteral("extra")}, Mode::Usage, {}},
        {{QStringLiteral("--lookup"), QStringLiteral("doc"), file}, Mode::Usage, {}},
        {{QStringLiteral("--db"), file}, Mode::Usage, {}},
        {{QStringLiteral("--help=x")}, Mode::Usage, {}},
        {{dir.path()}, Mode::Usage, {}},
        {{file, QStringLiteral("missing.txt")}, Mode::Usage, {}},
    };
    for (const auto& c : cases) {
        const cli::Request r = cli::parse(c.args);
        EXPECT_EQ(r.mode, c.mode) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.value, c.value) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.error.isEmpty(), c.mode != Mode::Usage) << c.args.join(' ').toStdString();
    }
    EXPECT_EQ(cli::parse({file}).openFiles, QStringList{file});
}

// The user's text comes back with its control characters made visible, so
// that an escape sequence never reaches the terminal and the panel's CR LF
// stays the only line end inside the answer.
TEST(Cli, ControlCharactersInTheEchoedTextAreShownAsEscapes) {
    test::ProgramDir dir;
    const struct {
        QString input;
        QString echoed;
    } cases[] = {
        {QStringLiteral("\x1b[2J"), QStringLiteral("（\\x1b[2J）")},
        {QStringLiteral("a\nb"), QStringLiteral("（a\\nb）")},
        {QStringLiteral("x\r\n2"), QStringLiteral("（x\\r\\n2）")},
        {QStringLiteral("x\u0085\u007f"), QStringLiteral("（x\\u0085\\x7f）")},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli({QStringLiteral("--file"), QStringLiteral("name.") + c.input}, dir.path());
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.out.contains(c.echoed)) << r.out.toStdString();
        for (const QChar ch : r.out.chopped(1)) {
            const bool lineEnd = ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
            EXPECT_TRUE(lineEnd || ch.unicode() >= 0x20) << int(ch.unicode());
        }
        EXPECT_FALSE(r.out.chopped(1).contains(QRegularExpression(QStringLiteral("[^\r]\n"))))
            << r.out.toStdString();
    }
    // Usage errors echo the argument the same way.
    const CliRun bad = runCli({QStringLiteral("--\x1b]0;title\x07")}, dir.path());
    EXPECT_EQ(bad.code, 2);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--\\x1b]0;title\\x07"))) << bad.err.toStdString();
    // The panel keeps the text as typed.
    EXPECT_TRUE(xp(QStringLiteral("a\x1b"), nullptr).lastExtension.contains(QChar(0x1b)));
}

TEST(Cli, UsageErrorsExitWithTwoAndSayWhy) {
    test::ProgramDir dir;
    const QList<QStringList> cases{
        {QStringLiteral("--lookup")},
        {QStringLiteral("--db"), dir.file(QStringLiteral("data.kxs"))},
        {QStringLiteral("--lookup"), QStringLiteral("a"), QStringLiteral("--file"), QStringLiteral("b")},
        {QStringLiteral("--lookup"), QStringLiteral("a"), QStringLiteral("--bogus")},
    };
    for (const QStringList& args : cases) {
        const CliRun r = runCli(args, dir.path());
        EXPECT_EQ(r.code, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.contains(QStringLiteral("用法"))) << r.err.toStdString();
    }
}

TEST(Cli, LooksUpInTheProgramDirectoryOrTheGivenDatabase) {
    test::ProgramDir dir;
    CliRun r = runCli({QStringLiteral("--lookup=doc")}, dir.path());
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("您查找的扩展名是：DOC\r\n"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("https://example.org/doc\n")));

    test::makeDatabase(dir.file(QStringLiteral("other.kxs")),
                       {test::row(QStringLiteral("zzz"), QStringLiteral("别的库"))});
    r = runCli({QStringLiteral("--lookup"), QStringLiteral("zzz"), QStringLiteral("--db"),
                dir.file(QStringLiteral("other.kxs"))},
               dir.path());
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("别的库")));
}

TEST(Cli, AnUnusableDatabaseExitsWithTwo) {
    test::ProgramDir dir;
    test::writeFile(dir.file(QStringLiteral("data.kxs")), "not a database\r\n");
    const CliRun r = runCli({QStringLiteral("--lookup"), QStringLiteral("doc")}, dir.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.contains(QStringLiteral("data.kxs")));
}

} // namespace
} // namespace tavrel
