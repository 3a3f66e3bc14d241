// The main window's settings, menus, output panel commands, tray, layer and
// notices, driven offscreen through the recording platform.
#include "app/zhujiemian.h"
#include "core/app/buildinfo.h"
#include "core/config/settingsrecord.h"
#include "core/files/gbk.h"
#include "lookup/outputpanel.h"
#include "platform/fake/fakeplatform.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "ui/chrome.h"
#include "ui/inputbox.h"
#include "ui/menuskin.h"
#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class MainWindowTest : public test::MainWindowFixture {};

// --- Settings at load and exit ---------------------------------------------------

TEST_F(MainWindowTest, ReadSettingsAppliesTheRecordAndChuandiMarksItsItems) {
    SettingsRecord r = SettingsRecord::defaults();
    r.biaoji = QStringLiteral("3");
    r.ziti = QStringLiteral("楷体_GB2312");
    r.zixing = QStringLiteral("斜体");
    r.daxiao = QStringLiteral("08");
    r.kuozhanmingshu = QStringLiteral("5980");
    r.tuopanbiaoji = QStringLiteral("2");
    r.MenuSelectBackColour = std::int32_t(0x8000000F);
    writeConfig(r);
    Zhujiemian& w = load();
    EXPECT_EQ(checked(w.fontItems()), QStringList{QStringLiteral("楷体_GB2312")});
    EXPECT_EQ(checked(w.styleItems()), QStringList{QStringLiteral("斜体")});
    EXPECT_EQ(checked(w.sizeItems()), QStringList{QStringLiteral("08")});
    EXPECT_EQ(checked(w.layerItems()), QStringList{QStringLiteral("置后")});
    EXPECT_EQ(checked(w.trayItems()), QStringList{QStringLiteral("不显示托盘图标")});
    EXPECT_EQ(w.shuchu->font().family(), QStringLiteral("楷体_GB2312"));
    EXPECT_TRUE(w.shuchu->font().italic());
    EXPECT_FALSE(w.shuchu->font().bold());
    EXPECT_EQ(w.shuchu->font().pointSizeF(), 8.0);
    EXPECT_EQ(w.kuozhanmingshu->text(), QStringLiteral("5980"));
    EXPECT_EQ(w.menuSkin().colour(MenuSkin::kSelectBack), std::int32_t(0x8000000F));
    EXPECT_EQ(platform.count(QStringLiteral("addTrayIcon")), 0);
    const auto layer = platform.callsNamed(QStringLiteral("setWindowLayer"));
    ASSERT_EQ(layer.size(), 1u);
    EXPECT_EQ(layer[0].args[1], QStringLiteral("bottom"));
}

TEST_F(MainWindowTest, ValuesThatMatchNoItemLeaveTheirGroupUnmarked) {
    SettingsRecord r = SettingsRecord::defaults();
    r.ziti = QStringLiteral("DejaVu Sans");
    r.zixing = QStringLiteral("细体");
    r.daxiao = QStringLiteral("8");
    r.biaoji = QStringLiteral("4");
    writeConfig(r);
    Zhujiemian& w = load();
    EXPECT_TRUE(checked(w.fontItems()).isEmpty());
    EXPECT_TRUE(checked(w.styleItems()).isEmpty());
    EXPECT_TRUE(checked(w.sizeItems()).isEmpty());
    EXPECT_TRUE(checked(w.layerItems()).isEmpty());
    EXPECT_EQ(w.shuchu->font().pointSizeF(), 8.0);
    EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 0);
    EXPECT_FALSE(w.shuchu->font().bold() || w.shuchu->font().italic());
    EXPECT_EQ(platform.count(QStringLiteral("setWindowLayer")), 0);
    EXPECT_EQ(platform.count(QStringLiteral("addTrayIcon")), 1);
}

TEST_F(MainWindowTest, TheLayerAtLoadFollowsTheStoredValue) {
    const struct {
        const char* biaoji;
        const char* layer; // empty: no call
    } cases[] = {{"1", "normal"}, {"2", "topmost"}, {"3", "bottom"}, {"4", ""}, {"x", "normal"}};
    for (const auto& c : cases) {
        platform.clearCalls();
        SettingsRecord r = SettingsRecord::defaults();
        r.biaoji = QString::fromLatin1(c.biaoji);
        writeConfig(r);
        load();
        const auto calls = platform.callsNamed(QStringLiteral("setWindowLayer"));
        if (*c.layer == 0) {
            EXPECT_TRUE(calls.empty()) << c.biaoji;
        } else {
            ASSERT_EQ(calls.size(), 1u) << c.biaoji;
            EXPECT_EQ(calls[0].args,
                      (QStringList{QStringLiteral("zhujiemian"), QString::fromLatin1(c.layer)}));
        }
    }
}

TEST_F(MainWindowTest, TheUpgradeNoticeAppearsAfterSixtyDays) {
    const struct {
        QString shijian;
        bool shown;
        QString text;
    } cases[] = {
        {platform.todayDate.addDays(-60).toString(QStringLiteral("yyyy/M/d")), false, {}},
        {platform.todayDate.addDays(-61).toString(QStringLiteral("yyyy-MM-dd")), true,
         QStringLiteral("已经61天未升级。建议立即升级！")},
        {platform.todayDate.addDays(-400).toString(QStringLiteral("yyyy-M-d")), true,
         QStringLiteral("已经400天未升级。建议立即升级！")},
        {platform.todayDate.addDays(-20000).toString(QStringLiteral("yyyy-M-d")), true,
         QStringLiteral("已经20000天未升级。建议立即升级！")},
        {platform.todayDate.addDays(30).toString(QStringLiteral("yyyy/M/d")), false, {}},
        {QStringLiteral("not a date"), false, {}},
    };
    for (const auto& c : cases) {
        SettingsRecord r = SettingsRecord::defaults();
        r.shijian = c.shijian;
        writeConfig(r);
        Zhujiemian& w = load();
        EXPECT_EQ(!w.Label2->isHidden(), c.shown) << c.shijian.toStdString();
        if (c.shown) {
            EXPECT_EQ(w.Label2->text(), c.text);
            // The whole text shows: its wrapped lines fit in the label,
            // and the label does not reach over the button below it.
            const QRect box = w.Label2->contentsRect();
            const QRect lines = QFontMetrics(w.Label2->font())
                                    .boundingRect(QRect(0, 0, box.width(), 1000), Qt::TextWordWrap, c.text);
            EXPECT_LE(lines.height(), box.height()) << c.text.toStdString();
            EXPECT_LE(w.Label2->geometry().bottom(), w.tijiao2->geometry().top());
        }
    }
}

TEST_F(MainWindowTest, ExitWritesTheRecordBackByteForByte) {
    SettingsRecord r = SettingsRecord::defaults();
    r.kuozhanmingshu = QStringLiteral("5980");
    r.shijian = QStringLiteral("2026/1/2");
    r.fangan = QStringLiteral("自定义");
    r.MenuTitleToColour = std::int32_t(0x8000000F);
    const QByteArray original = config::write(r);
    test::writeFile(dir.file(QStringLiteral("程序配置.kxp")), original + "a fourteenth line\r\n");
    Zhujiemian& w = load();
    QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(platform.exited);
    EXPECT_EQ(configBytes(), original);
    EXPECT_TRUE(configBytes().contains("-2147483633 \r\n"));
}

TEST_F(MainWindowTest, EveryExitPathRemovesTheTrayIconAndWritesTheFile) {
    const std::function<void(Zhujiemian&)> exits[] = {
        [](Zhujiemian& w) { QTest::mouseClick(w.tuichu2, Qt::LeftButton); },
        [](Zhujiemian& w) { w.caidantuichu->trigger(); },
        [](Zhujiemian& w) {
            w.biantuichu->show();
            QTest::mouseClick(w.biantuichu, Qt::LeftButton, {}, QPoint(5, 5));
        },
        [](Zhujiemian& w) { w.close(); }, // a close request from outside
    };
    for (const auto& exit : exits) {
        platform = FakePlatform();
        platform.programDir = dir.path();
        QFile::remove(dir.file(QStringLiteral("程序配置.kxp")));
        Zhujiemian& w = load();
        w.caidanzhiqian->trigger(); // a change that must reach the file
        exit(w);
        ASSERT_TRUE(platform.exited);
        EXPECT_FALSE(platform.trayPresent);
        EXPECT_TRUE(configBytes().startsWith("2\r\n"));
    }
}

TEST_F(MainWindowTest, AnExitWriteThatFailsIsReportedAndLeavesNoBrokenFile) {
    Zhujiemian& w = load();
    // The configuration path is taken by a folder: nothing can be written.
    QFile::remove(dir.file(QStringLiteral("程序配置.kxp")));
    QDir(dir.path()).mkdir(QStringLiteral("程序配置.kxp"));
    w.tuichuguocheng();
    ASSERT_TRUE(platform.exited);
    const auto boxes = platform.callsNamed(QStringLiteral("messageBox"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].args[0].contains(QStringLiteral("无法保存设置")));
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("程序配置.kxp"))).isDir());
}

// A full disk at exit, as the system reports it while the file is flushed:
// the old configuration keeps every byte, the user is told, and the exit
// status says so.
TEST_F(MainWindowTest, AnExitWriteOnAFullDiskKeepsTheOldFileAndSaysSo) {
    Zhujiemian& w = load();
    w.caidanzhiqian->trigger();
    const QByteArray old = configBytes();
    {
        test::FileSizeLimit limit(8);
        if (!limit.active) GTEST_SKIP() << "no file size limit on this system";
        w.tuichuguocheng();
    }
    ASSERT_TRUE(platform.exited);
    EXPECT_EQ(platform.exitCode, 1);
    EXPECT_EQ(configBytes(), old);
    const auto boxes = platform.callsNamed(QStringLiteral("messageBox"));
    ASSERT_EQ(boxes.size(), 2u); // the layer notice, then the failed save
    EXPECT_TRUE(boxes[1].args[0].contains(QStringLiteral("无法保存设置")));
    EXPECT_TRUE(boxes[1].args[0].contains(QStringLiteral("磁盘空间不足")));
}

TEST_F(MainWindowTest, ADamagedConfigurationStartsWithDefaultsForWhatCannotBeRead) {
    test::writeFile(dir.file(QStringLiteral("程序配置.kxp")),
                    "abc\r\n" + gbk::encode(QStringLiteral("黑体")) + "\r\n");
    Zhujiemian& w = load();
    EXPECT_EQ(checked(w.layerItems()), QStringList{QStringLiteral("正常")});
    EXPECT_EQ(checked(w.fontItems()), QStringList{QStringLiteral("黑体")});
    EXPECT_EQ(checked(w.sizeItems()), QStringList{QStringLiteral("09")});
    EXPECT_EQ(w.menuSkin().colour(MenuSkin::kSelectBack), 14142122);
    // One short message names what was reset.
    const auto boxes = platform.callsNamed(QStringLiteral("messageBox"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].args[0],
        QStringLiteral("配置文件 程序配置.kxp 中有设置无法使用，已改用默认值：窗口位置、字形、字体大小、"
                       "扩展名数目、托盘图标、升级日期、配色方案、菜单颜色。"));
    // The count the file lost is counted once from the database.
    EXPECT_EQ(w.kuozhanmingshu->text(), QString::number(test::standardRows().size()));
    w.tuichuguocheng();
    const auto back = config::read(configBytes());
    EXPECT_TRUE(back.problems.isEmpty());
    EXPECT_EQ(back.record.ziti, QStringLiteral("黑体"));
    EXPECT_EQ(back.record.biaoji, QStringLiteral("1"));
    EXPECT_EQ(back.record.kuozhanmingshu, QString::number(test::standardRows().size()));
}

// --- Menus ---------------------------------------------------------------------

TEST_F(MainWindowTest, TheMenuButtonOpensTheMainMenuBelowItself) {
    Zhujiemian& w = load();
    w.move(0, 0);
    QTest::mouseClick(w.chazhao2, Qt::LeftButton);
    ASSERT_TRUE(w.zhucaidan->isVisible());
    const QRect g = w.zhucaidan->geometry();
    const QPoint anchor = w.mapToGlobal(QPoint(80, 73));
    EXPECT_LE(std::abs(g.center().x() - anchor.x()), 1);
    EXPECT_EQ(g.top(), anchor.y());
}

TEST_F(MainWindowTest, MenusHoldEveryItemWithCaptionAndShortcut) {
    Zhujiemian& w = load();
    QStringList top;
    for (QAction* a : w.zhucaidan->actions())
        top << (a->isSeparator() ? QStringLiteral("—") : a->text());
    EXPECT_EQ(top,
              (QStringList{"查询       Enter", "操作(&G)", "功能(&Q)", "实用工具(&J)", "搜索扩展名(&S)", "—",
                           "升级(&U)", "联系作者…", "说明", "设置…", "帮助", "—", "关于…", "退出"}));
    const struct {
        QAction* action;
        const char* shortcut;
    } shortcuts[] = {
        {w.caidanzhiqian, "Ctrl+F1"},         {w.caidanyouyuan, "Ctrl+F8"},
        {w.caidanxieti, "Shift+F3"},          {w.hao13, "Ctrl+Shift+F6"},
        {w.caidanbuxianshi, "Ctrl+Shift+F9"}, {w.caidandangqian, "Ctrl+D"},
        {w.caidanzaixianshengji, "Ctrl+U"},   {w.caidanbangzhu, "F1"},
        {w.caidantuichu, "Ctrl+Q"},           {w.caidanbaocun, "Ctrl+S"},
    };
    for (const auto& s : shortcuts)
        EXPECT_EQ(s.action->shortcut().toString(), QString::fromLatin1(s.shortcut))
            << s.action->objectName().toStdString();
    QStringList right;
    for (QAction* a : w.youjian->actions())
        right << (a->isSeparator() ? QStringLiteral("—") : a->text());
    EXPECT_EQ(right, (QStringList{"复制", "粘贴", "—", "全选", "保存"}));
    EXPECT_FALSE(w.caidanzhantie->isEnabled());
    EXPECT_TRUE(w.caidanchaxun->shortcut().isEmpty());
}

TEST_F(MainWindowTest, ShortcutsActInsideTheOpenMenuToo) {
    Zhujiemian& w = load();
    QTest::mouseClick(w.chazhao2, Qt::LeftButton);
    ASSERT_TRUE(w.zhucaidan->isVisible());
    QTest::keyClick(w.zhucaidan, Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(w.shuchu->text().startsWith(QStringLiteral("    您是否运行")));
}

TEST_F(MainWindowTest, TheQueryItemLooksUpTheInput) {
    Zhujiemian& w = load();
    w.shuru->setText(QStringLiteral("doc"));
    w.caidanchaxun->trigger();
    EXPECT_EQ(w.LastExtension(), QStringLiteral("DOC"));
}

TEST_F(MainWindowTest, TheRightButtonOverThePanelOpensItsMenuAndTheLeftDoesNot) {
    Zhujiemian& w = load();
    QTest::mouseClick(w.shuchu->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(w.youjian->isVisible());
    QTest::mousePress(w.shuchu->viewport(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(w.youjian->isVisible());
}

// --- Output panel ----------------------------------------------------------------

TEST_F(MainWindowTest, SelectAllThenCopyPutsTheWholePanelOnTheClipboard) {
    Zhujiemian& w = load();
    w.shuru->setText(QStringLiteral("txt"));
    w.query();
    const QString report = w.shuchu->text();
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    QTest::mouseClick(w.fuzhi, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString()); // nothing selected
    QTest::mouseClick(w.quanxuan, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(w.shuchu->hasFocus());
    w.caidanfuzhi->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report);
}

TEST_F(MainWindowTest, CtrlCInTheInputBoxCopiesItsOwnSelection) {
    Zhujiemian& w = load();
    w.shuru->setFocus();
    w.shuru->setText(QStringLiteral("abc"));
    w.shuru->selectAll();
    QTest::keyClick(w.shuru, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
}

TEST_F(MainWindowTest, SaveWritesThePanelInGbkWithOneLineEnd) {
    Zhujiemian& w = load();
    w.shuru->setText(QStringLiteral("txt"));
    w.query();
    const QString target = dir.file(QStringLiteral("out.txt"));
    platform.saveAnswers.push_back(target);
    QTest::mouseClick(w.baocun, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(test::readFile(target), gbk::encode(w.shuchu->text()) + "\r\n");
    const auto dialog = platform.callsNamed(QStringLiteral("saveFileDialog"));
    ASSERT_EQ(dialog.size(), 1u);
    EXPECT_EQ(dialog[0].args[1], QStringLiteral("文档文件(*.txt)|*.txt|所有文件(*.*)|*.*"));
    EXPECT_EQ(dialog[0].args[3], QString());

    // The dialog starts from the last name; a cancel writes nothing.
    test::writeFile(target, "keep");
    w.caidanbaocun->trigger();
    EXPECT_EQ(platform.callsNamed(QStringLiteral("saveFileDialog"))[1].args[3], target);
    EXPECT_EQ(test::readFile(target), QByteArray("keep"));
    EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 0);
}

TEST_F(MainWindowTest, ASaveThatFailsTellsTheUser) {
    Zhujiemian& w = load();
    platform.saveAnswers.push_back(dir.file(QStringLiteral("no/such/folder/out.txt")));
    w.saveText();
    const auto boxes = platform.callsNamed(QStringLiteral("messageBox"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].args[0].contains(QStringLiteral("无法保存")));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("no/such/folder/out.txt"))));
}

TEST_F(MainWindowTest, ASaveOnAFullDiskKeepsTheFileThatWasThere) {
    Zhujiemian& w = load();
    const QString target = dir.file(QStringLiteral("report.txt"));
    test::writeFile(target, "an earlier report\r\n");
    platform.saveAnswers.push_back(target);
    {
        test::FileSizeLimit limit(8);
        if (!limit.active) GTEST_SKIP() << "no file size limit on this system";
        w.saveText();
    }
    EXPECT_EQ(test::readFile(target), QByteArray("an earlier report\r\n"));
    const auto boxes = platform.callsNamed(QStringLiteral("messageBox"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].args[0].contains(QStringLiteral("磁盘空间不足")));
}

TEST_F(MainWindowTest, StyleItemsFollowTheirOddRules) {
    Zhujiemian& w = load();
    w.caidanxieti->trigger();
    w.caidancuti->trigger();
    EXPECT_TRUE(w.shuchu->font().bold());
    EXPECT_TRUE(w.shuchu->font().italic());
    EXPECT_EQ(checked(w.styleItems()), QStringList{QStringLiteral("粗体")});
    EXPECT_EQ(w.settingsRecord().zixing, QStringLiteral("粗体"));
    w.caidanchanggui->trigger();
    EXPECT_FALSE(w.shuchu->font().bold() || w.shuchu->font().italic());
    EXPECT_EQ(checked(w.styleItems()), QStringList{QStringLiteral("常规")});
}

TEST_F(MainWindowTest, FontAndSizeItemsChangeThePanelAndTheRecordTheListOnlyThePanel) {
    Zhujiemian& w = load();
    w.caidankaiti->trigger();
    EXPECT_EQ(w.shuchu->font().family(), QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(checked(w.fontItems()), QStringList{QStringLiteral("楷体_GB2312")});
    w.hao13->trigger();
    w.hao13->trigger(); // choosing the marked item again keeps its mark
    EXPECT_EQ(w.shuchu->font().pointSizeF(), 13.0);
    EXPECT_EQ(checked(w.sizeItems()), QStringList{QStringLiteral("13")});
    EXPECT_EQ(w.settingsRecord().daxiao, QStringLiteral("13"));

    w.linshiziti->setCurrentIndex(1);
    emit w.linshiziti->activated(1);
    EXPECT_EQ(w.shuchu->font().family(), platform.fonts.at(1));
    EXPECT_EQ(w.settingsRecord().ziti, QStringLiteral("楷体_GB2312"));
    EXPECT_EQ(checked(w.fontItems()), QStringList{QStringLiteral("楷体_GB2312")});
}

// --- Tray and layer --------------------------------------------------------------

TEST_F(MainWindowTest, TrayCommandsSetTheFlagAndTheMarks) {
    Zhujiemian& w = load(); // the default configuration shows the icon
    EXPECT_TRUE(platform.trayPresent);
    EXPECT_EQ(platform.trayTooltip, QStringLiteral("Tavrel"));
    w.caidanxianshi->trigger();
    EXPECT_EQ(checked(w.trayItems()), QStringList{QStringLiteral("显示托盘图标")});
    EXPECT_EQ(w.settingsRecord().tuopanbiaoji, QStringLiteral("1"));
    w.caidanbuxianshi->trigger();
    w.caidanbuxianshi->trigger();
    EXPECT_FALSE(platform.trayPresent);
    EXPECT_EQ(w.settingsRecord().tuopanbiaoji, QStringLiteral("2"));
    EXPECT_EQ(checked(w.trayItems()), QStringList{QStringLiteral("不显示托盘图标")});
    EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 0);
}

TEST_F(MainWindowTest, ATrayClickOpensTheMainMenuAndAMoveDoesNot) {
    load();
    ASSERT_TRUE(platform.trayCallback);
    platform.trayCallback(TrayEvent::Other);
    EXPECT_FALSE(window->zhucaidan->isVisible());
    platform.trayCallback(TrayEvent::RightButtonUp);
    EXPECT_TRUE(window->zhucaidan->isVisible());
    window->zhucaidan->close();
    platform.trayCallback(TrayEvent::LeftButtonUp);
    EXPECT_TRUE(window->zhucaidan->isVisible());
}

TEST_F(MainWindowTest, LayerCommandsStoreTheValueAndAskForARestart) {
    Zhujiemian& w = load();
    platform.clearCalls();
    w.caidanzhiqian->trigger();
    EXPECT_EQ(w.settingsRecord().biaoji, QStringLiteral("2"));
    EXPECT_EQ(checked(w.layerItems()), QStringList{QStringLiteral("置前")});
    const auto& boxes = platform.messageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("为了能让本软件的设置生效建议您重新运行本软件！"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(boxes[0].style, kInformationBox);
    EXPECT_EQ(platform.count(QStringLiteral("setWindowLayer")), 0); // takes effect at the next start
    w.caidanzhihou->trigger();
    EXPECT_EQ(checked(w.layerItems()), QStringList{QStringLiteral("置后")});
}

// --- Chrome and hover -------------------------------------------------------------

TEST_F(MainWindowTest, TitleButtonsFollowTheHoverTable) {
    Zhujiemian& w = load();
    auto hot = [&w] {
        QStringList out;
        for (Picture* p : {w.wenhao, w.bianwenhao, w.suoxiao, w.biansuoxiao, w.tuichu, w.biantuichu})
            if (!p->isHidden()) out << p->objectName();
        return out;
    };
    EXPECT_EQ(hot(), (QStringList{"wenhao", "suoxiao", "tuichu"}));
    QTest::mouseMove(w.wenhao, QPoint(3, 3));
    EXPECT_EQ(hot(), (QStringList{"bianwenhao", "suoxiao", "tuichu"}));
    QTest::mouseMove(w.suoxiao, QPoint(3, 3));
    EXPECT_EQ(hot(), (QStringList{"wenhao", "biansuoxiao", "tuichu"}));
    QTest::mouseMove(w.tuichu, QPoint(3, 3));
    EXPECT_EQ(hot(), (QStringList{"wenhao", "suoxiao", "biantuichu"}));
    QTest::mouseMove(w.biaoti, QPoint(50, 10));
    EXPECT_EQ(hot(), (QStringList{"wenhao", "suoxiao", "tuichu"}));
}

TEST_F(MainWindowTest, OnlyTheLeftButtonDragsTheWindowByItsTitleStrip) {
    Zhujiemian& w = load();
    const struct {
        Qt::MouseButtons buttons;
        int drags;
    } cases[] = {
        {Qt::LeftButton, 1}, {Qt::RightButton, 0}, {Qt::NoButton, 0}, {Qt::LeftButton | Qt::RightButton, 0}};
    for (const auto& c : cases) {
        platform.clearCalls();
        // The press of the first button (the left one where it is held),
        // then a move with the buttons of the case.
        const Qt::MouseButton first = (c.buttons & Qt::LeftButton) ? Qt::LeftButton : Qt::RightButton;
        auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(52, 10), w.biaoti->mapToGlobal(QPointF(52, 10)), button, buttons,
                          Qt::NoModifier);
            QApplication::sendEvent(w.biaoti, &e);
        };
        if (c.buttons != Qt::NoButton) send(QEvent::MouseButtonPress, first, first);
        send(QEvent::MouseMove, Qt::NoButton, c.buttons);
        EXPECT_EQ(platform.count(QStringLiteral("startWindowDrag")), c.drags);
        if (c.buttons != Qt::NoButton) send(QEvent::MouseButtonRelease, first, Qt::NoButton);
    }
}

TEST_F(MainWindowTest, TheMinimiseTwinMinimisesAndTheLabelsLightUp) {
    Zhujiemian& w = load();
    QTest::mouseMove(w.suoxiao, QPoint(3, 3));
    QTest::mouseClick(w.biansuoxiao, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(platform.count(QStringLiteral("minimizeWindow")), 1);
    QTest::mouseMove(w.Label1, QPoint(3, 3));
    EXPECT_EQ(w.Label1->textColour(), 0x00FF80FF);
    w.Label2->show();
    QTest::mouseMove(w.Label2, QPoint(3, 3));
    EXPECT_EQ(w.Label2->textColour(), 0);
    w.Form_MouseMove();
    EXPECT_EQ(w.Label1->textColour(), 0x00FF8080);
    EXPECT_EQ(w.Label2->textColour(), 0x000000FF);
}

TEST_F(MainWindowTest, TheClosePairClosesOnReleaseWhereverThePointerIs) {
    Zhujiemian& w = load();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        auto* second = new SecondaryWindow(platform, &w,
                                           {QStringLiteral("guanyu"), QString(), QStringLiteral("关于"),
                                            QStringLiteral("Label3"), 4875, 4095, 4425, 150});
        QPointer<SecondaryWindow> alive(second);
        second->showInPlaceOfMain();
        EXPECT_TRUE(w.isHidden());
        ClosePair* pair = second->closePair;
        EXPECT_EQ(pair->geometry(), QRect(295, 10, 21, 21));
        QTest::mousePress(pair, button, {}, QPoint(5, 5));
        EXPECT_TRUE(pair->tuichu2->isHidden());
        EXPECT_FALSE(pair->tuichu1->isHidden());
        QTest::mouseRelease(pair, button, {}, QPoint(200, 200)); // released far off the picture
        QTest::qWait(0);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
        EXPECT_TRUE(w.isVisible());
    }
}

// --- Notices ------------------------------------------------------------------------

TEST_F(MainWindowTest, NoticesReplaceThePanelAndHideTheLinkButtons) {
    Zhujiemian& w = load();
    w.shuru->setText(QStringLiteral("zzzz"));
    w.query();
    ASSERT_FALSE(w.baidu->isHidden());
    QTest::mouseClick(w.shuoming2, Qt::LeftButton);
    QTest::mouseClick(w.shuoming2, Qt::LeftButton);
    const QString text = w.shuchu->text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("    您是否运行一些别的文件时会出现“打开方式”的提示框")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n\r\n")), 2);
    EXPECT_TRUE(text.contains(
        QStringLiteral("\r\n\r\n声明：本软件存在介绍错误。本软件的介绍仅供参考！\r\n\r\n    每一个软件")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("以示感谢！")));
    for (auto* b : w.linkButtons())
        EXPECT_TRUE(b->isHidden());
    EXPECT_EQ(w.LastExtension(), QStringLiteral("ZZZZ"));

    QTest::mouseClick(w.Label1, Qt::LeftButton, {}, QPoint(3, 3));
    const QStringList lines = w.shuchu->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("   虽然目前的扩展名数据库中已收录了近6000个扩展名的资料")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("   需要您做的事很简单")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("通过邮件（") + buildinfo::makerMail() +
                                  QStringLiteral("）或是QQ（")));
    EXPECT_EQ(lines[2], QStringLiteral("   搜索天下扩展名，期待您你的加入！"));
}

} // namespace
} // namespace tavrel
