#include "core/app/cli.h"
#include "support/fixtures.h"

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

TEST(Cli, WantedOnlyForItsOwnOptions) {
    EXPECT_FALSE(cli::wanted({}));
    EXPECT_FALSE(cli::wanted({QStringLiteral("-platform"), QStringLiteral("offscreen")}));
    EXPECT_TRUE(cli::wanted({QStringLiteral("--lookup"), QStringLiteral("doc")}));
    EXPECT_TRUE(cli::wanted({QStringLiteral("--file=a.txt")}));
    EXPECT_TRUE(cli::wanted({QStringLiteral("--version")}));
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
