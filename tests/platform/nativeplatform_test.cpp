#include "core/files/renamefile.h"
#include "platform/linux/linuxplatform.h"
#include "platform/linux/x11windows.h"
#include "platform/qtdialogs.h"
#include "support/environment.h"
#include "support/xserver.h"

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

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
    void SetUp() override { ASSERT_TRUE(runtime.isValid() && cache.isValid() && temp.isValid()); }
    QTemporaryDir runtime, cache, temp;
    test::ScopedEnvironment runtimeDir{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    test::ScopedEnvironment cacheDir{"XDG_CACHE_HOME", QFile::encodeName(cache.path())};
    test::ScopedEnvironment tempDir{"TMPDIR", QFile::encodeName(temp.path())};
};

TEST_F(InstanceLockTest, TheFirstCopyRunsAndALaterOneSeesIt) {
    LinuxPlatform first;
    EXPECT_EQ(first.previousInstanceRunning(), OtherCopy::None);
    EXPECT_TRUE(QFile::exists(LinuxPlatform::instanceLockPath()));
    LinuxPlatform second;
    EXPECT_EQ(second.previousInstanceRunning(), OtherCopy::Running);
}

// A runtime folder that cannot hold the marker must not let two copies run:
// both fall back to the same next place; when none is left, the check
// cannot tell and says so.
TEST_F(InstanceLockTest, AnUnusablePlaceFallsBackAndNoPlaceMeansCannotTell) {
    // Folders in which no file can be made, not even by root.
    qputenv("XDG_RUNTIME_DIR", "/sys");
    LinuxPlatform first;
    EXPECT_EQ(first.previousInstanceRunning(), OtherCopy::None);
    LinuxPlatform second;
    EXPECT_EQ(second.previousInstanceRunning(), OtherCopy::Running);

    qputenv("XDG_CACHE_HOME", "/proc/self");
    qputenv("TMPDIR", "/proc/self/fdinfo");
    LinuxPlatform third;
    EXPECT_EQ(third.previousInstanceRunning(), OtherCopy::CannotTell);
}

TEST_F(InstanceLockTest, ACopyThatCrashedLeavesNoLockBehind) {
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
    EXPECT_EQ(next.previousInstanceRunning(), OtherCopy::None);
}

TEST(LinuxPlatform, FileFiltersBecomeQtFilters) {
    // "*.*" means every file, one without an extension too: Qt says "*".
    EXPECT_EQ(qtdialogs::fileFilter(QStringLiteral("文档文件(*.txt)|*.txt|所有文件(*.*)|*.*")),
              QStringLiteral("文档文件(*.txt);;所有文件(*)"));
    EXPECT_EQ(qtdialogs::fileFilter(QStringLiteral("所有文件|*.*")), QStringLiteral("所有文件 (*)"));
    EXPECT_EQ(qtdialogs::fileFilter(QStringLiteral("图片|*.bmp;*.jpg")),
              QStringLiteral("图片 (*.bmp *.jpg)"));
}

TEST(LinuxPlatform, ListsThisProcessAndItsModules) {
    LinuxPlatform platform;
    const auto processes = platform.processSnapshot();
    ASSERT_TRUE(processes);
    const auto self = std::find_if(processes->begin(), processes->end(), [](const ProcessEntry& p) {
        return p.processId == std::uint32_t(getpid());
    });
    ASSERT_NE(self, processes->end());
    EXPECT_EQ(self->exeFile, QStringLiteral("test_platform"));
    const auto modules = platform.moduleSnapshot(std::uint32_t(getpid()));
    ASSERT_TRUE(modules);
    EXPECT_TRUE(std::any_of(modules->begin(), modules->end(), [](const ModuleEntry& m) {
        return m.exePath.contains(QStringLiteral("libQt6Core"));
    }));
    // A file mapped for reading only is data, not a module.
    QTemporaryDir dir;
    QFile data(dir.filePath(QStringLiteral("mapped.dat")));
    ASSERT_TRUE(data.open(QIODevice::ReadWrite));
    data.write(QByteArray(4096, 'x'));
    data.flush();
    uchar* view = data.map(0, 4096);
    ASSERT_NE(view, nullptr);
    const auto again = platform.moduleSnapshot(std::uint32_t(getpid()));
    ASSERT_TRUE(again);
    EXPECT_FALSE(std::any_of(again->begin(), again->end(), [](const ModuleEntry& m) {
        return m.exePath.endsWith(QStringLiteral("mapped.dat"));
    }));
    EXPECT_EQ(
        std::count_if(again->begin(), again->end(),
                      [](const ModuleEntry& m) { return m.exePath.contains(QStringLiteral("libQt6Core")); }),
        1);
    data.unmap(view);
    EXPECT_FALSE(platform.moduleSnapshot(0xFFFFFFF0u));
}

TEST(RenameNoReplace, RenamesButNeverReplaces) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    const QString b = dir.filePath(QStringLiteral("b.txt"));
    const QString c = dir.filePath(QStringLiteral("c.txt"));
    for (const auto& [path, content] : {std::pair{a, "A"}, std::pair{b, "B"}}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    EXPECT_FALSE(renameNoReplace(a, b));
    EXPECT_TRUE(QFile::exists(a));
    EXPECT_TRUE(renameNoReplace(a, c));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(renameNoReplace(a, dir.filePath(QStringLiteral("d.txt")))); // gone
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_TRUE(
        renameNoReplace(dir.filePath(QStringLiteral("folder")), dir.filePath(QStringLiteral("moved"))));
    QFile check(b);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("B"));
}

// Lists the windows of a private X server that the test starts itself.
TEST(X11Windows, ListsTitledWindowsTopFirstAndEmptyTitles) {
    if (!test::XServer::available()) GTEST_SKIP() << "Xvfb is not installed";
    test::XServer server(QStringLiteral("320x240x24"));
    ASSERT_TRUE(server.running());
    const QString display = server.display();
    xcb_connection_t* c = nullptr;
    for (int i = 0; i < 100 && (!c || xcb_connection_has_error(c)); ++i) {
        if (c) xcb_disconnect(c);
        QThread::msleep(50);
        c = xcb_connect(display.toLatin1().constData(), nullptr);
    }
    ASSERT_FALSE(xcb_connection_has_error(c));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto window = [&](const QByteArray& title, bool map) {
        const xcb_window_t w = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        if (!title.isEmpty())
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                title.size(), title.constData());
        if (map) xcb_map_window(c, w);
    };
    window("lower", true);
    window(QByteArray(), true);
    window("hidden one", false);
    window("top", true);
    xcb_flush(c);
    const QStringList titles = x11::topLevelWindowTitles(display.toLatin1().constData());
    xcb_disconnect(c);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("top"), QStringLiteral("hidden one"), QString(),
                                   QStringLiteral("lower")}));
    EXPECT_TRUE(x11::topLevelWindowTitles(":999").isEmpty()); // no server there
}

} // namespace
} // namespace tavrel
