// The running-programs viewer against the recording platform.
#include "platform/fake/fakeplatform.h"
#include "tools/dangqian.h"
#include "ui/inputbox.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class DangqianTest : public ::testing::Test {
  protected:
    QStringList items() const {
        QStringList out;
        for (int i = 0; i < viewer.List1->count(); ++i)
            out << viewer.List1->item(i)->text();
        return out;
    }
    FakePlatform platform;
    QWidget mainWindow;
    Dangqian viewer{platform, &mainWindow};
};

TEST_F(DangqianTest, TheWindowListingCountsFromOneAndSkipsEmptyTitles) {
    platform.windowTitles = {QStringLiteral("编辑器"), QString(), QStringLiteral("隐藏的窗口"), QString()};
    QTest::mouseClick(viewer.chakan, Qt::LeftButton);
    EXPECT_EQ(items(), (QStringList{QStringLiteral("编辑器"), QStringLiteral("隐藏的窗口")}));
    EXPECT_EQ(viewer.yunxingshu->text(), QStringLiteral("当前系统共有：3个窗口在运行 "));
    const auto layer = platform.callsNamed(QStringLiteral("setWindowLayer"));
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_EQ(layer[0].args, (QStringList{QStringLiteral("dangqian"), QStringLiteral("topmost")}));

    platform.windowTitles = {QString(), QString()};
    viewer.chakan_Click();
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(viewer.yunxingshu->text(), QStringLiteral("当前系统共有：1个窗口在运行 "));
}

TEST_F(DangqianTest, TheProcessListingReplacesTheListAndARefusedSnapshotCountsNothing) {
    platform.windowTitles = {QStringLiteral("a")};
    viewer.chakan_Click();
    platform.processes = std::vector<ProcessEntry>{{0, QStringLiteral("[System Process]")},
                                                   {4, QStringLiteral("System")},
                                                   {812, QStringLiteral("explorer.exe")}};
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(viewer.chengxu, Qt::LeftButton);
        EXPECT_EQ(items().size(), 3);
        EXPECT_EQ(viewer.yunxingshu->text(), QStringLiteral("当前系统共有：3个程序在运行 "));
    }
    platform.processes.reset();
    viewer.chengxu_Click();
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(viewer.yunxingshu->text(), QStringLiteral("当前系统共有：0个程序在运行 "));
}

TEST_F(DangqianTest, TheModuleListingKeepsOnlyTheOwnersModules) {
    platform.processes = std::vector<ProcessEntry>{{0, QStringLiteral("[System Process]")},
                                                   {8, QStringLiteral("a.exe")},
                                                   {9, QStringLiteral("b.exe")},
                                                   {10, QStringLiteral("c.exe")}};
    // ID 0 describes the caller itself, whose entries carry another ID.
    platform.modules[0] = std::vector<ModuleEntry>{{77, QStringLiteral("C:\\self.exe")}};
    platform.modules[8] = std::vector<ModuleEntry>{{8, QStringLiteral("C:\\a.exe")},
                                                   {8, QStringLiteral("C:\\WINDOWS\\ntdll.dll")}};
    platform.modules[9] = std::nullopt; // refused: no lines, the walk goes on
    platform.modules[10] = std::vector<ModuleEntry>{{10, QStringLiteral("C:\\WINDOWS\\ntdll.dll")},
                                                    {11, QStringLiteral("C:\\x.dll")}};
    QTest::mouseClick(viewer.mokuai, Qt::LeftButton);
    EXPECT_EQ(items(), (QStringList{QStringLiteral("C:\\a.exe"), QStringLiteral("C:\\WINDOWS\\ntdll.dll"),
                                    QStringLiteral("C:\\WINDOWS\\ntdll.dll")}));
    EXPECT_EQ(viewer.yunxingshu->text(), QStringLiteral("当前系统共有：3个模块在运行 "));

    // A refused process snapshot clears the list and leaves the count line.
    platform.processes.reset();
    viewer.mokuai_Click();
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(viewer.yunxingshu->text(), QStringLiteral("当前系统共有：3个模块在运行 "));
}

TEST_F(DangqianTest, OkClosesAndBringsBackTheMainWindow) {
    viewer.setAttribute(Qt::WA_DeleteOnClose, false);
    viewer.showInPlaceOfMain();
    EXPECT_TRUE(mainWindow.isHidden());
    QTest::mouseClick(viewer.tuichu, Qt::LeftButton);
    EXPECT_FALSE(viewer.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(viewer.windowFlags() & Qt::Tool); // not in the taskbar
}

// A module path shows as it is: its underscores are drawn, not lost below
// the line or taken for a mnemonic.
TEST_F(DangqianTest, ModulePathsShowTheirUnderscores) {
    viewer.show();
    auto shot = [&](const QString& path) {
        platform.processes = std::vector<ProcessEntry>{{7, QStringLiteral("a")}};
        platform.modules[7] = std::vector<ModuleEntry>{{7, path}};
        viewer.mokuai_Click();
        EXPECT_EQ(items(), QStringList{path});
        return viewer.List1->grab().toImage();
    };
    EXPECT_NE(shot(QStringLiteral("/usr/lib/x86_64-linux-gnu/libc.so.6")),
              shot(QStringLiteral("/usr/lib/x86 64-linux-gnu/libc.so.6")));
    EXPECT_NE(shot(QStringLiteral("__")), shot(QStringLiteral("  ")));
}

} // namespace
} // namespace tavrel
