// The settings dialog and the menu colour schemes, driven offscreen.
#include "app/zhujiemian.h"
#include "core/config/schemes.h"
#include "core/config/settingsrecord.h"
#include "lookup/outputpanel.h"
#include "platform/fake/fakeplatform.h"
#include "settings/tishi.h"
#include "support/fixtures.h"
#include "support/mainwindow.h"
#include "ui/menuskin.h"
#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class TishiTest : public test::MainWindowFixture {
  protected:
    void start(const SettingsRecord& r) {
        writeConfig(r);
        load();
        platform.clearCalls();
    }
    Tishi* open() {
        QTest::mouseClick(window->yuyan2, Qt::LeftButton);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<Tishi*>(w); t && t->isVisible()) return t;
        ADD_FAILURE() << "the dialog did not open";
        return nullptr;
    }
    static SettingsRecord record(const char* layer, const char* tray) {
        SettingsRecord r = SettingsRecord::defaults();
        r.biaoji = QString::fromLatin1(layer);
        r.tuopanbiaoji = QString::fromLatin1(tray);
        return r;
    }
    int notices() const { return platform.count(QStringLiteral("messageBox")); }
};

TEST_F(TishiTest, OpeningShowsTheStoredValuesAndOkAsksForARestartOnlyWhenTheLayerWasTouched) {
    const struct {
        const char* layer;
        const char* tray;
        const char* option;
        bool ticked;
        int notices;
    } cases[] = {
        {"1", "1", "zhengchang", true, 0},
        {"2", "2", "zhiqian", false, 1},
        {"3", "1", "zhihou", true, 1},
        {"7", "0", "zhihou", false, 1},
    };
    for (const auto& c : cases) {
        platform = FakePlatform();
        platform.programDir = dir.path();
        start(record(c.layer, c.tray));
        Tishi* t = open();
        ASSERT_TRUE(t);
        EXPECT_TRUE(window->isHidden());
        EXPECT_EQ(t->SSTab1->currentIndex(), 0);
        EXPECT_TRUE(t->findChild<QRadioButton*>(QLatin1String(c.option))->isChecked()) << c.layer;
        EXPECT_EQ(t->tuopan->isChecked(), c.ticked);
        QTest::mouseClick(t->queding, Qt::LeftButton);
        EXPECT_EQ(notices(), c.notices) << c.layer;
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(TishiTest, ClickingAnotherOptionAndBackStillCountsAsTouched) {
    start(record("1", "1"));
    Tishi* t = open();
    QTest::mouseClick(t->zhiqian, Qt::LeftButton);
    QTest::mouseClick(t->zhengchang, Qt::LeftButton);
    EXPECT_EQ(t->biaoji(), QStringLiteral("2"));
    t->queding_Click();
    const auto& boxes = platform.messageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, QStringLiteral("为了能让本软件的设置生效建议您重新运行本软件！"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(boxes[0].style, kInformationBox);
    EXPECT_EQ(window->settingsRecord().biaoji, QStringLiteral("1"));
}

TEST_F(TishiTest, OkWritesTheRecordTheFontAndEveryGroupsMark) {
    start(record("1", "1"));
    Tishi* t = open();
    t->zhihou->setChecked(true);
    t->tuopan->setChecked(false);
    t->ziti->setCurrentIndex(t->ziti->findText(QStringLiteral("隶书")));
    t->daxiao->setCurrentIndex(t->daxiao->findText(QStringLiteral("13")));
    t->zixing->setCurrentIndex(t->zixing->findText(QStringLiteral("粗体")));
    window->shuchu->setFont([&] {
        QFont f = window->shuchu->font();
        f.setItalic(true);
        return f;
    }());
    t->queding_Click();
    const SettingsRecord& r = window->settingsRecord();
    EXPECT_EQ(r.biaoji, QStringLiteral("3"));
    EXPECT_EQ(r.tuopanbiaoji, QStringLiteral("2"));
    EXPECT_EQ(r.ziti, QStringLiteral("隶书"));
    EXPECT_EQ(r.daxiao, QStringLiteral("13"));
    EXPECT_EQ(r.zixing, QStringLiteral("粗体"));
    EXPECT_EQ(window->shuchu->font().family(), QStringLiteral("隶书"));
    EXPECT_EQ(window->shuchu->font().pointSizeF(), 13.0);
    EXPECT_TRUE(window->shuchu->font().bold());
    EXPECT_TRUE(window->shuchu->font().italic()); // 粗体 leaves italic as it was
    EXPECT_EQ(checked(window->fontItems()), QStringList{QStringLiteral("隶书")});
    EXPECT_EQ(checked(window->sizeItems()), QStringList{QStringLiteral("13")});
    EXPECT_EQ(checked(window->styleItems()), QStringList{QStringLiteral("粗体")});
    EXPECT_EQ(checked(window->layerItems()), QStringList{QStringLiteral("置后")});
    EXPECT_EQ(checked(window->trayItems()), QStringList{QStringLiteral("不显示托盘图标")});
    // The tray icon itself stays until the next start.
    EXPECT_EQ(platform.count(QStringLiteral("removeTrayIcon")), 0);
    EXPECT_EQ(platform.count(QStringLiteral("setWindowLayer")), 0);
}

TEST_F(TishiTest, DefaultsThenCancelChangeNothingDefaultsThenOkGiveTheDefaults) {
    SettingsRecord r = record("2", "2");
    r.ziti = QStringLiteral("黑体");
    r.zixing = QStringLiteral("斜体");
    r.daxiao = QStringLiteral("12");
    start(r);
    Tishi* t = open();
    QTest::mouseClick(t->moren, Qt::LeftButton);
    QTest::mouseClick(t->quxiao, Qt::LeftButton);
    EXPECT_EQ(window->settingsRecord().ziti, QStringLiteral("黑体"));
    EXPECT_EQ(window->settingsRecord().biaoji, QStringLiteral("2"));
    EXPECT_EQ(window->settingsRecord().tuopanbiaoji, QStringLiteral("2"));
    EXPECT_EQ(notices(), 0);
    EXPECT_TRUE(window->isVisible());

    t = open();
    QTest::mouseClick(t->moren, Qt::LeftButton);
    QTest::mouseClick(t->queding, Qt::LeftButton);
    const SettingsRecord& now = window->settingsRecord();
    EXPECT_EQ(now.biaoji, QStringLiteral("1"));
    EXPECT_EQ(now.ziti, QStringLiteral("宋体"));
    EXPECT_EQ(now.zixing, QStringLiteral("常规"));
    EXPECT_EQ(now.daxiao, QStringLiteral("09"));
    EXPECT_EQ(now.tuopanbiaoji, QStringLiteral("1"));
    EXPECT_FALSE(window->shuchu->font().bold() || window->shuchu->font().italic());
    EXPECT_EQ(checked(window->layerItems()), QStringList{QStringLiteral("正常")});
    EXPECT_EQ(checked(window->trayItems()), QStringList{QStringLiteral("显示托盘图标")});
    EXPECT_EQ(notices(), 1); // the stored layer was 2
}

TEST_F(TishiTest, TheClosePictureCancels) {
    start(record("1", "1"));
    Tishi* t = open();
    t->ziti->setCurrentIndex(t->ziti->findText(QStringLiteral("幼圆")));
    QPointer<Tishi> alive(t);
    QTest::mousePress(t->closePair, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(t->closePair, Qt::LeftButton, {}, QPoint(4, 4));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(window->settingsRecord().ziti, QStringLiteral("宋体"));
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TishiTest, AHandEditedValueOpensWithTheDefaultSelection) {
    SettingsRecord r = record("1", "1");
    r.ziti = QStringLiteral("Comic Sans");
    r.zixing = QStringLiteral("细体");
    r.daxiao = QStringLiteral("14");
    r.fangan = QStringLiteral("不存在的方案");
    r.MenuBorderColour = 255;
    start(r);
    Tishi* t = open();
    EXPECT_EQ(t->ziti->currentText(), QStringLiteral("宋体"));
    EXPECT_EQ(t->zixing->currentText(), QStringLiteral("常规"));
    EXPECT_EQ(t->daxiao->currentText(), QStringLiteral("09"));
    // An unknown scheme shows the colours in use, as custom colours.
    EXPECT_EQ(t->fangan->currentText(), QStringLiteral("自定义"));
    EXPECT_EQ(t->bianjie->colour(), 255);
}

TEST_F(TishiTest, PresetsFillTheBoxesAndWriteTheNameAtOnce) {
    const struct {
        const char* name;
        std::array<std::int32_t, 5> colours;
    } presets[] = {
        {"淡淡素雅", {16777215, 12958633, 12615680, 16384, 14142122}},
        {"绿野仙踪", {13630901, 4305217, 16777215, 0, 14674139}},
        {"秋天童话", {15989240, 7059943, 16777215, 0, 14935011}},
        {"银色玄影", {16315889, 14666173, 12226691, 0, 16444646}},
        {"蓝色魅力", {16767394, 14254419, 16777215, 16777215, 14654559}},
    };
    start(record("1", "1"));
    Tishi* t = open();
    EXPECT_EQ(t->fangan->count(), 6);
    EXPECT_EQ(t->fangan->itemText(0), QStringLiteral("自定义"));
    for (const auto& p : presets) {
        const int index = t->fangan->findText(QString::fromUtf8(p.name));
        ASSERT_GT(index, 0) << p.name;
        emit t->fangan->activated(index);
        std::array<std::int32_t, 5> shown{};
        for (size_t i = 0; i < 5; ++i)
            shown[i] = t->colourBoxes()[i]->colour();
        EXPECT_EQ(shown, p.colours) << p.name;
        EXPECT_EQ(window->settingsRecord().fangan, QString::fromUtf8(p.name));
    }
    // The menus keep their colours until 保存色彩方案.
    EXPECT_EQ(window->menuSkin().colour(MenuSkin::kSelectText), 16384);
}

TEST_F(TishiTest, ACustomColourSwitchesToCustomAndACancelledDialogKeepsTheBox) {
    start(record("1", "1"));
    Tishi* t = open();
    const std::int32_t before = t->wenben->colour();
    t->colourBox_Click(t->wenben); // the colour dialog is cancelled
    EXPECT_EQ(t->wenben->colour(), before);
    EXPECT_EQ(window->settingsRecord().fangan, QStringLiteral("自定义"));
    EXPECT_EQ(t->fangan->currentText(), QStringLiteral("自定义"));
    platform.colorAnswers.push_back(0x00123456);
    QTest::mouseClick(t->beijing, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(t->beijing->colour(), 0x00123456);
}

TEST_F(TishiTest, SavingTheSchemeWritesTheSkinInOrderAndCancelKeepsIt) {
    start(record("1", "1"));
    Tishi* t = open();
    emit t->fangan->activated(t->fangan->findText(QStringLiteral("绿野仙踪")));
    QTest::mouseClick(t->baocun, Qt::LeftButton);
    EXPECT_TRUE(t->isVisible());
    QTest::mouseClick(t->quxiao, Qt::LeftButton);
    const MenuSkin& skin = window->menuSkin();
    EXPECT_EQ(skin.colour(MenuSkin::kSelectText), 0);
    EXPECT_EQ(skin.colour(MenuSkin::kBorder), 16777215);
    const SettingsRecord r = window->currentSettings();
    EXPECT_EQ(r.fangan, QStringLiteral("绿野仙踪"));
    EXPECT_EQ((std::array<std::int32_t, 5>{r.MenuTitleFromColour, r.MenuTitleToColour, r.MenuBorderColour,
                                           r.MenuSelectTextColour, r.MenuSelectBackColour}),
              (std::array<std::int32_t, 5>{13630901, 4305217, 16777215, 0, 14674139}));
    // It reaches the file at exit.
    window->tuichuguocheng();
    EXPECT_TRUE(test::readFile(dir.file(QStringLiteral("程序配置.kxp")))
                    .endsWith(" 13630901 \r\n 4305217 \r\n 16777215 \r\n 0 \r\n 14674139 \r\n"));
}

TEST(MenuSkinDrawing, TheStripTheSelectedItemAndTheBorderWearTheColours) {
    MenuSkin skin;
    skin.setColour(MenuSkin::kTitleFrom, 0x000000FF); // red
    skin.setColour(MenuSkin::kTitleTo, 0x00FF0000);   // blue
    skin.setColour(MenuSkin::kBorder, 0x0000FF00);    // green
    skin.setColour(MenuSkin::kSelectText, 0x00FFFFFF);
    skin.setColour(MenuSkin::kSelectBack, 0x00008080); // olive
    QMenu menu;
    skin.apply(&menu);
    for (int i = 0; i < 8; ++i)
        menu.addAction(QStringLiteral("项目 %1").arg(i));
    menu.resize(menu.sizeHint());
    menu.show();
    menu.setActiveAction(menu.actions().at(3));
    const QImage image = menu.grab().toImage();
    const QRect item = menu.actionGeometry(menu.actions().at(3));
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
               std::abs(a.blue() - b.blue()) < 40;
    };
    const double ratio = image.devicePixelRatio();
    auto pixel = [&](int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
    EXPECT_TRUE(near(pixel(5, 3), QColor(255, 0, 0))) << pixel(5, 3).name().toStdString();
    EXPECT_TRUE(near(pixel(5, menu.height() - 4), QColor(0, 0, 255)))
        << pixel(5, menu.height() - 4).name().toStdString();
    EXPECT_EQ(pixel(0, menu.height() / 2), QColor(0, 255, 0));
    const QColor selected = pixel(item.right() - 6, item.center().y());
    EXPECT_EQ(selected, QColor(128, 128, 0)) << selected.name().toStdString();
    // A later change shows the next time the menu is drawn.
    skin.setColour(MenuSkin::kSelectBack, 0x00800000);
    EXPECT_EQ(
        menu.grab().toImage().pixelColor(int((item.right() - 6) * ratio), int(item.center().y() * ratio)),
        QColor(0, 0, 128));
}

TEST(MenuSkinDrawing, SystemColoursShowAsTheDesktopsColours) {
    EXPECT_EQ(colourFromBgr(std::int32_t(0x8000000F)), QGuiApplication::palette().color(QPalette::Button));
    EXPECT_EQ(colourFromBgr(std::int32_t(0x80000005)), QGuiApplication::palette().color(QPalette::Base));
    EXPECT_EQ(colourFromBgr(0x00D7CAAA), QColor(0xAA, 0xCA, 0xD7));
}

TEST_F(TishiTest, TheContentCheckBoxEditsTheExtraSetting) {
    start(SettingsRecord::defaults());
    Tishi* t = open();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->jiancha->text(), QStringLiteral("拖入文件时检查文件内容"));
    EXPECT_TRUE(t->jiancha->isChecked());
    t->jiancha->setChecked(false);
    QTest::mouseClick(t->quxiao, Qt::LeftButton);
    EXPECT_TRUE(window->extraSettings().checkFileContent) << "cancel keeps it";

    t = open();
    ASSERT_TRUE(t);
    t->jiancha->setChecked(false);
    QTest::mouseClick(t->queding, Qt::LeftButton);
    EXPECT_FALSE(window->extraSettings().checkFileContent);

    t = open();
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->jiancha->isChecked());
    QTest::mouseClick(t->moren, Qt::LeftButton);
    EXPECT_TRUE(t->jiancha->isChecked());
    QTest::mouseClick(t->queding, Qt::LeftButton);
    EXPECT_TRUE(window->extraSettings().checkFileContent);
}

} // namespace
} // namespace tavrel
