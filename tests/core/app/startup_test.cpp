#include "core/app/startup.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tavrel {
namespace {

TEST(CompanionFiles, AllPresentPass) {
    test::ProgramDir dir;
    EXPECT_EQ(firstMissingCompanion(dir.path()), QString());
}

TEST(CompanionFiles, TheFirstFailingFileInOrderIsReported) {
    const struct {
        QStringList removed;
        QStringList emptied;
        QString expected;
    } cases[] = {
        {{QStringLiteral("VsMenu.ocx")}, {}, QStringLiteral("VsMenu.ocx")},
        {{}, {QStringLiteral("程序配置.kxp")}, QStringLiteral("程序配置.kxp")},
        {{QStringLiteral("程序配置.kxp"), QStringLiteral("index.kxp")}, {}, QStringLiteral("index.kxp")},
        {{}, {QStringLiteral("data.kxs"), QStringLiteral("xpbutton.ocx")}, QStringLiteral("data.kxs")},
    };
    for (const auto& c : cases) {
        test::ProgramDir dir;
        for (const QString& name : c.removed)
            QFile::remove(dir.file(name));
        for (const QString& name : c.emptied)
            test::writeFile(dir.file(name), QByteArray());
        EXPECT_EQ(firstMissingCompanion(dir.path()), c.expected);
    }
}

TEST(CompanionFiles, OneLineBreakPassesAndAFolderOrAWrongCaseNameFails) {
    test::ProgramDir dir;
    test::writeFile(dir.file(QStringLiteral("index.kxp")), "\r\n");
    EXPECT_EQ(firstMissingCompanion(dir.path()), QString());

    QFile::remove(dir.file(QStringLiteral("tabctl32.OCX")));
    test::writeFile(dir.file(QStringLiteral("tabctl32.ocx")), "x");
    EXPECT_EQ(firstMissingCompanion(dir.path()), QStringLiteral("tabctl32.OCX"));

    QFile::remove(dir.file(QStringLiteral("tabctl32.ocx")));
    QDir(dir.path()).mkdir(QStringLiteral("tabctl32.OCX"));
    EXPECT_EQ(firstMissingCompanion(dir.path()), QStringLiteral("tabctl32.OCX"));
}

TEST(CompanionFiles, TheConfigurationIsLookedForWhereItLives) {
    // An installed program keeps the configuration in the user's folder: the
    // file there counts, the one in the program directory does not.
    test::ProgramDir dir;
    QTemporaryDir user;
    const QString own = user.filePath(QStringLiteral("程序配置.kxp"));
    EXPECT_EQ(firstMissingCompanion(dir.path(), own), QStringLiteral("程序配置.kxp"));
    test::writeFile(own, "1\r\n");
    QFile::remove(dir.file(QStringLiteral("程序配置.kxp")));
    EXPECT_EQ(firstMissingCompanion(dir.path(), own), QString());
    QFile::remove(dir.file(QStringLiteral("VsMenu.ocx")));
    EXPECT_EQ(firstMissingCompanion(dir.path(), own), QStringLiteral("VsMenu.ocx"));
}

// A FIFO or a device named like a companion file counts as missing and is
// never opened: opening a FIFO for reading would wait for a writer forever.
TEST(CompanionFiles, OnlyRegularFilesPass) {
    const struct {
        QString name;
        bool fifo; // else a link to a device
    } cases[] = {
        {QStringLiteral("data.kxs"), true},
        {QStringLiteral("程序配置.kxp"), true},
        {QStringLiteral("index.kxp"), false},
    };
    for (const auto& c : cases) {
        test::ProgramDir dir;
        const QString path = dir.file(c.name);
        QFile::remove(path);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
        EXPECT_EQ(firstMissingCompanion(dir.path()), c.name);
    }
    // A link to a regular file passes.
    test::ProgramDir dir;
    QFile::rename(dir.file(QStringLiteral("index.kxp")), dir.file(QStringLiteral("real.kxp")));
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("real.kxp")), dir.file(QStringLiteral("index.kxp"))));
    EXPECT_EQ(firstMissingCompanion(dir.path()), QString());
}

TEST(CentreOffset, RoundsHalfToEvenThenHalvesTowardZero) {
    EXPECT_EQ(centreOffset(15360, 11520, 6000, 3480), QPoint(4680, 4020));
    EXPECT_EQ(centreOffset(15360, 11520, 6360, 4380), QPoint(4500, 3570));
    EXPECT_EQ(centreOffset(15360, 11520, 15361, 11521), QPoint(0, 0));     // -1 / 2 -> 0
    EXPECT_EQ(centreOffset(6000, 6000, 9000, 9003), QPoint(-1500, -1501)); // wider than the screen
    EXPECT_EQ(centreOffset(100.5, 101.5, 0, 0), QPoint(50, 51));           // 100.5 -> 100, 101.5 -> 102
}

TEST(Twips, FifteenToAPixel) {
    EXPECT_EQ(twipsRect(1920, 1515, 4185, 2700), QRect(128, 101, 279, 180));
    EXPECT_EQ(twipsToPixels(6360), 424);
}

} // namespace
} // namespace tavrel
