#include "core/config/configlocation.h"
#include "support/fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tavrel {
namespace {

const QByteArray kDefault = "1\r\n宋体\r\n";
const QByteArray kUsers = "2\r\n黑体\r\n";

TEST(ConfigLocation, WritableProgramFolderKeepsTheFileBesideTheProgram) {
    QTemporaryDir program;
    QTemporaryDir home;
    test::writeFile(program.filePath(config::kConfigFileName), kDefault);
    const QString user = home.filePath(QStringLiteral("Tavrel"));
    EXPECT_EQ(config::configurationPath(program.path(), user, true),
              program.filePath(config::kConfigFileName));
    EXPECT_FALSE(QFileInfo::exists(user)) << "nothing is copied for a writable program folder";
}

TEST(ConfigLocation, ReadOnlyProgramFolderUsesTheUsersOwnFile) {
    enum Default { Present, Missing, Empty };
    const struct {
        const char* what;
        Default programDefault;
        std::optional<QByteArray> userFile; // the user's file before the start
        bool userFolderBlocked;             // a plain file where the folder should be
        bool inUserFolder;                  // the answer names the user's file
        std::optional<QByteArray> userAfter;
    } cases[] = {
        {"first start copies the default", Present, std::nullopt, false, true, kDefault},
        {"an existing user file is kept", Present, kUsers, false, true, kUsers},
        {"a user file without a default", Missing, kUsers, false, true, kUsers},
        {"no default, nothing to copy", Missing, std::nullopt, false, false, std::nullopt},
        {"an empty default is not copied", Empty, std::nullopt, false, false, std::nullopt},
        {"the user's folder cannot be made", Present, std::nullopt, true, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir program;
        QTemporaryDir home;
        const QString installed = program.filePath(config::kConfigFileName);
        if (c.programDefault != Missing)
            test::writeFile(installed, c.programDefault == Present ? kDefault : QByteArray());
        // A folder two levels down that does not exist yet, as on a new account.
        const QString user = home.filePath(QStringLiteral(".config/Tavrel"));
        const QString own = QDir(user).filePath(config::kConfigFileName);
        if (c.userFile) test::writeFile(own, *c.userFile);
        if (c.userFolderBlocked) test::writeFile(home.filePath(QStringLiteral(".config")), "x");

        EXPECT_EQ(config::configurationPath(program.path(), user, false), c.inUserFolder ? own : installed);
        if (c.userAfter) {
            EXPECT_EQ(test::readFile(own), *c.userAfter);
        } else {
            EXPECT_FALSE(QFileInfo::exists(own));
        }
        if (c.programDefault == Present) {
            EXPECT_EQ(test::readFile(installed), kDefault);
        }
    }
}

TEST(ConfigLocation, WithoutAUserFolderTheProgramFolderIsUsed) {
    QTemporaryDir program;
    test::writeFile(program.filePath(config::kConfigFileName), kDefault);
    EXPECT_EQ(config::configurationPath(program.path(), QString(), false),
              program.filePath(config::kConfigFileName));
}

TEST(ConfigLocation, WritableIsTriedAndLeavesNothingBehind) {
    QTemporaryDir dir;
    EXPECT_TRUE(config::directoryWritable(dir.path()));
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    test::writeFile(dir.filePath(QStringLiteral("file")), "x");
    EXPECT_FALSE(config::directoryWritable(dir.filePath(QStringLiteral("file"))));
    EXPECT_FALSE(config::directoryWritable(dir.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(config::directoryWritable(QString()));
#ifdef Q_OS_LINUX
    // Not even root may create a file here.
    EXPECT_FALSE(config::directoryWritable(QStringLiteral("/proc")));
#endif
#ifdef Q_OS_UNIX
    if (geteuid() != 0) {
        const QString locked = dir.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkdir(locked));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_FALSE(config::directoryWritable(locked));
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif
}

TEST(ConfigLocation, TheUsersFolderIsNamedTavrelWithoutAnOrganisation) {
    const QString name = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    QCoreApplication::setApplicationName(config::kApplicationName);
    QCoreApplication::setOrganizationName(QString());
#ifdef Q_OS_WIN
    const QString parent = qEnvironmentVariable("APPDATA");
#else
    QTemporaryDir xdg;
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", xdg.path().toLocal8Bit());
    const QString parent = xdg.path();
#endif
    EXPECT_EQ(QDir::cleanPath(config::userConfigDirectory()),
              QDir(parent).filePath(QStringLiteral("Tavrel")));
#ifndef Q_OS_WIN
    if (oldXdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldXdg);
#endif
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organisation);
}

} // namespace
} // namespace tavrel
