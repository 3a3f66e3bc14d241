#include "app/fengmian.h"
#include "core/app/startup.h"
#include "platform/fake/fakeplatform.h"
#include "support/fixtures.h"

#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class FengmianTest : public ::testing::Test {
  protected:
    void SetUp() override { platform.programDir = dir.path(); }
    std::unique_ptr<Fengmian> makeSplash() {
        return std::make_unique<Fengmian>(platform, [this] { ++handOvers; });
    }
    test::ProgramDir dir;
    FakePlatform platform;
    int handOvers = 0;
};

TEST_F(FengmianTest, AllFilesPresentCentresTheSplashAndStartsTheCountdown) {
    auto splash = makeSplash();
    ASSERT_TRUE(splash->Form_Load());
    EXPECT_EQ(platform.count(QStringLiteral("messageBox")), 0);
    EXPECT_FALSE(platform.exited);
    // 1024 x 768 pixels is 15360 x 11520 twips: the splash lands at 4680, 4020.
    EXPECT_EQ(splash->pos(), QPoint(4680 / 15, 4020 / 15));
    EXPECT_EQ(splash->size(), QSize(400, 232));
    EXPECT_TRUE(splash->Timer1.isActive());
    EXPECT_EQ(splash->Timer1.interval(), 100);
    EXPECT_EQ(splash->tickCount(), 0);
}

TEST_F(FengmianTest, AMissingOrEmptyCompanionFileEndsTheProcessAfterOneMessage) {
    for (const bool empty : {false, true}) {
        test::ProgramDir local;
        platform = FakePlatform();
        platform.programDir = local.path();
        platform.previousInstance = OtherCopy::Running; // the file check comes first
        if (empty)
            test::writeFile(local.file(QStringLiteral("程序配置.kxp")), QByteArray());
        else
            QFile::remove(local.file(QStringLiteral("VsMenu.ocx")));
        auto splash = makeSplash();
        EXPECT_FALSE(splash->Form_Load());
        const auto& boxes = platform.messageBoxes;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, QStringLiteral("对不起！由于本程序的部分文件丢失，本程序不能启动。"));
        EXPECT_EQ(boxes[0].title, QStringLiteral("温馨提示:"));
        EXPECT_EQ(boxes[0].style, kInformationBox);
        EXPECT_TRUE(platform.exited);
        EXPECT_EQ(platform.count(QStringLiteral("previousInstanceRunning")), 0);
        EXPECT_FALSE(splash->Timer1.isActive());
        EXPECT_FALSE(splash->isVisible());
    }
}

TEST_F(FengmianTest, ASecondCopyIsToldAndEnds) {
    platform.previousInstance = OtherCopy::Running;
    auto splash = makeSplash();
    EXPECT_FALSE(splash->Form_Load());
    const auto& boxes = platform.messageBoxes;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].text,
        QStringLiteral(
            "您已经运行了多次本软件，为了不浪费您的内存资源，所以不允许本软件运行多次。请关闭后再运行！"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("温馨提示"));
    EXPECT_EQ(boxes[0].style, kInformationBox);
    EXPECT_TRUE(platform.exited);
    EXPECT_FALSE(splash->Timer1.isActive());
}

// When the check cannot tell, the program does not run beside a copy it
// cannot see; the user learns why.
TEST_F(FengmianTest, ACheckThatCannotTellEndsWithItsOwnMessage) {
    platform.previousInstance = OtherCopy::CannotTell;
    auto splash = makeSplash();
    EXPECT_FALSE(splash->Form_Load());
    const auto boxes = platform.callsNamed(QStringLiteral("messageBox"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].args[0].startsWith(QStringLiteral("无法确认本软件是否已经在运行")));
    EXPECT_TRUE(platform.exited);
    EXPECT_FALSE(splash->Timer1.isActive());
}

TEST_F(FengmianTest, TheSeventhTickHandsOverOnce) {
    auto splash = makeSplash();
    ASSERT_TRUE(splash->Form_Load());
    splash->show();
    for (int i = 0; i < 6; ++i)
        splash->Timer1_Timer();
    EXPECT_EQ(handOvers, 0);
    EXPECT_TRUE(splash->isVisible());
    splash->Timer1_Timer();
    EXPECT_EQ(handOvers, 1);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(splash->Timer1.isActive());
}

TEST_F(FengmianTest, TheRunningTimerHandsOverAndInputDoesNotChangeIt) {
    auto splash = makeSplash();
    ASSERT_TRUE(splash->Form_Load());
    splash->show();
    QTest::mouseClick(splash.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::keyClick(splash.get(), Qt::Key_Escape);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return handOvers == 1; }, 5000));
    EXPECT_EQ(splash->tickCount(), 7);
    QTest::qWait(250);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(FengmianTest, LabelsCarryTheirTexts) {
    auto splash = makeSplash();
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("Varnek"));
    EXPECT_EQ(splash->Label2->text(), QStringLiteral("SoftWare"));
    EXPECT_EQ(splash->Label3->text(), QStringLiteral("版本：V5.10"));
    EXPECT_EQ(splash->Label5->text(), QStringLiteral("载入中┅┅"));
    EXPECT_EQ(splash->Label3->geometry().topLeft(), QPoint(310, 40));
}

} // namespace
} // namespace tavrel
