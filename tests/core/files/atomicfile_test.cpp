#include "core/files/atomicfile.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tavrel {
namespace {

const QByteArray kOld("old settings that must survive\r\n");

QByteArray manyBytes() {
    return QByteArray(4000, 'x');
}

TEST(AtomicFile, WritesANewFileAndReplacesAnOldOneWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("程序配置.kxp"));
    ASSERT_TRUE(files::writeWhole(path, "first").ok());
    EXPECT_EQ(test::readFile(path), QByteArray("first"));
    ASSERT_TRUE(files::writeWhole(path, manyBytes()).ok());
    EXPECT_EQ(test::readFile(path), manyBytes());
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("程序配置.kxp")});
}

// A write that fails in the system, the way a full disk fails it, after the
// bytes were taken into the file's buffer: the old file keeps every byte.
TEST(AtomicFile, AWriteThatFailsInTheSystemLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("程序配置.kxp"));
    test::writeFile(path, kOld);
    files::WriteResult result;
    {
        test::FileSizeLimit limit(16);
        if (!limit.active) GTEST_SKIP() << "no file size limit on this system";
        result = files::writeWhole(path, QByteArray(300, 'n'));
    }
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.failed == files::WriteStep::Flush || result.failed == files::WriteStep::Write);
    EXPECT_TRUE(result.describe().contains(QStringLiteral("磁盘空间不足")))
        << result.describe().toStdString();
    EXPECT_EQ(test::readFile(path), kOld);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("程序配置.kxp")});
}

TEST(AtomicFile, AFullDiskLeavesTheOldFileWhole) {
    test::TinyDisk disk(64);
    if (!disk.mounted) GTEST_SKIP() << "may not mount a tmpfs here";
    const QString path = QDir(disk.path()).filePath(QStringLiteral("程序配置.kxp"));
    test::writeFile(path, kOld);
    disk.fill();
    const files::WriteResult result = files::writeWhole(path, manyBytes());
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.describe().contains(QStringLiteral("磁盘空间不足")))
        << result.describe().toStdString();
    EXPECT_EQ(test::readFile(path), kOld);
}

TEST(AtomicFile, TheNewFileKeepsTheOldModeAndOwner) {
    const bool root = ::geteuid() == 0;
    const struct {
        mode_t mode;
        bool replaced; // as a user other than root
    } cases[] = {{0600, true}, {0640, true}, {0604, true}, {0444, false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("程序配置.kxp"));
        test::writeFile(path, kOld);
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chmod(name.constData(), c.mode), 0);
        // Root may replace any file: give it to someone else and see that it
        // stays theirs.
        if (root) {
            ASSERT_EQ(::chown(name.constData(), 4321, 4321), 0);
        }
        const files::WriteResult result = files::writeWhole(path, "new");
        struct stat after {};
        ASSERT_EQ(::stat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, c.mode) << std::oct << c.mode;
        if (root || c.replaced) {
            EXPECT_TRUE(result.ok()) << result.describe().toStdString();
            EXPECT_EQ(test::readFile(path), QByteArray("new"));
            if (root) {
                EXPECT_EQ(after.st_uid, 4321u);
                EXPECT_EQ(after.st_gid, 4321u);
            }
        } else {
            EXPECT_EQ(result.failed, files::WriteStep::Open);
            EXPECT_EQ(test::readFile(path), kOld);
        }
    }
}

TEST(AtomicFile, AFolderThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/out.txt"));
    const files::WriteResult result = files::writeWhole(path, "x");
    EXPECT_EQ(result.failed, files::WriteStep::Open);
    EXPECT_TRUE(result.describe().startsWith(QStringLiteral("无法创建文件")));
    EXPECT_FALSE(QFileInfo::exists(path));
}

} // namespace
} // namespace tavrel
