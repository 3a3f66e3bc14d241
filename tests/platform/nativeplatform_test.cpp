#include "platform/linux/linuxplatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <unistd.h>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    QTemporaryDir runtime;
};

TEST_F(InstanceLockTest, TheFirstCopyRunsAndALaterOneSeesIt)
{
    LinuxPlatform first;
    EXPECT_FALSE(first.previousInstanceRunning());
    EXPECT_TRUE(QFile::exists(LinuxPlatform::instanceLockPath()));
    LinuxPlatform second;
    EXPECT_TRUE(second.previousInstanceRunning());
}

TEST_F(InstanceLockTest, ACopyThatCrashedLeavesNoLockBehind)
{
    // "fast" forks right here, so the child sees the same runtime folder.
    ::testing::FLAGS_gtest_death_test_style = "fast";
    // The child takes the lock and dies without releasing it.
    EXPECT_EXIT(
        {
            LinuxPlatform crashed;
            crashed.previousInstanceRunning();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_TRUE(QFile::exists(LinuxPlatform::instanceLockPath()));
    LinuxPlatform next;
    EXPECT_FALSE(next.previousInstanceRunning());
}

TEST(LinuxPlatform, FileFiltersBecomeQtFilters)
{
    EXPECT_EQ(qtFileFilter(QStringLiteral("文档文件(*.txt)|*.txt|所有文件(*.*)|*.*")),
              QStringLiteral("文档文件(*.txt);;所有文件(*.*)"));
    EXPECT_EQ(qtFileFilter(QStringLiteral("所有文件|*.*")), QStringLiteral("所有文件 (*.*)"));
}

TEST(LinuxPlatform, ListsThisProcessAndItsModules)
{
    LinuxPlatform platform;
    const auto processes = platform.processSnapshot();
    ASSERT_TRUE(processes);
    const auto self = std::find_if(processes->begin(), processes->end(),
                                   [](const ProcessEntry& p) { return p.processId == std::uint32_t(getpid()); });
    ASSERT_NE(self, processes->end());
    EXPECT_EQ(self->exeFile, QStringLiteral("test_platform"));
    const auto modules = platform.moduleSnapshot(std::uint32_t(getpid()));
    ASSERT_TRUE(modules);
    EXPECT_TRUE(std::any_of(modules->begin(), modules->end(),
                            [](const ModuleEntry& m) { return m.exePath.contains(QStringLiteral("libQt6Core")); }));
    EXPECT_FALSE(platform.moduleSnapshot(0xFFFFFFF0u));
}

} // namespace
} // namespace tavrel
