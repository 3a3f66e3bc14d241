// The chrome the secondary windows share, on the four real windows opened
// from the main window, driven offscreen through the recording platform.
#include "app/zhujiemian.h"
#include "platform/fake/fakeplatform.h"
#include "rename/bianji.h"
#include "settings/tishi.h"
#include "support/fixtures.h"
#include "tools/dangqian.h"
#include "tools/guanyu.h"
#include "ui/chrome.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

class ChromeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform.programDir = dir.path();
        window = std::make_unique<Zhujiemian>(platform);
        window->Form_Load();
        window->show();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<SecondaryWindow*>(w) || qobject_cast<QMenu*>(w)) w->close();
    }
    SecondaryWindow* openedWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<SecondaryWindow*>(w); s && s->isVisible()) return s;
        return nullptr;
    }

    struct Opener {
        const char* name;
        std::function<void(Zhujiemian&)> open;
    };
    static std::vector<Opener> openers() {
        return {{"guanyu", [](Zhujiemian& w) { w.openAbout(); }},
                {"tishi", [](Zhujiemian& w) { w.openSettings(); }},
                {"dangqian", [](Zhujiemian& w) { w.openRunningPrograms(); }},
                {"bianji", [](Zhujiemian& w) { w.openRenameTool(); }}};
    }

    test::ProgramDir dir;
    FakePlatform platform;
    std::unique_ptr<Zhujiemian> window;
};

// Every way of closing every secondary window unloads it and brings the main
// window back shown and normal, even when it was minimised before.
TEST_F(ChromeTest, EveryWayOfClosingBringsTheMainWindowBackNormal) {
    const struct {
        const char* name;
        std::function<void(SecondaryWindow*)> close;
    } ways[] = {
        {"close picture", [](SecondaryWindow* w) { QTest::mouseClick(w->closePair, Qt::LeftButton); }},
        {"close picture, right button",
         [](SecondaryWindow* w) { QTest::mouseClick(w->closePair, Qt::RightButton); }},
        {"Escape on the focused control",
         [](SecondaryWindow* w) {
             QWidget* focus = w->focusWidget() ? w->focusWidget() : w;
             QTest::keyClick(focus, Qt::Key_Escape);
         }},
        {"Escape on the window", [](SecondaryWindow* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"window manager", [](SecondaryWindow* w) { w->close(); }},
    };
    for (const Opener& opener : openers()) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(opener.name) + ", " + way.name);
            window->showMinimized();
            platform.clearCalls();
            opener.open(*window);
            QPointer<SecondaryWindow> opened = openedWindow();
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->objectName(), QString::fromLatin1(opener.name));
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(platform.callsNamed(QStringLiteral("keepOutOfTaskbar")).size(), 1u);
            EXPECT_TRUE(opened->windowFlags().testFlag(Qt::Tool));

            way.close(opened);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(opened.isNull()) << "the window was not unloaded";
            EXPECT_TRUE(window->isVisible());
            EXPECT_FALSE(window->isMinimized());
        }
    }
}

// Another key, or Escape with a modifier, leaves the window open.
TEST_F(ChromeTest, OnlyAPlainEscapeCloses) {
    window->openAbout();
    QPointer<SecondaryWindow> about = openedWindow();
    ASSERT_TRUE(about);
    QTest::keyClick(about, Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(about, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about && about->isVisible());
}

// A drag begins once per left-button press, at the first move with the
// left button alone. A later move that still reports the button (the system
// kept the release while it moved the window) begins nothing; nor does a
// move that was not preceded by a press on the picture.
TEST_F(ChromeTest, ADragBeginsOncePerPress) {
    window->openAbout();
    SecondaryWindow* about = openedWindow();
    ASSERT_TRUE(about);
    struct Surface {
        const char* name;
        Picture* picture;
        QString window;
    };
    for (const Surface& s : {Surface{"secondary background", about->biaoti, QStringLiteral("guanyu")},
                             Surface{"main title strip", window->biaoti, QStringLiteral("zhujiemian")}}) {
        SCOPED_TRACE(s.name);
        auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at) {
            QMouseEvent e(type, at, s.picture->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(s.picture, &e);
        };
        auto move = [&](Qt::MouseButtons buttons, QPoint at) {
            send(QEvent::MouseMove, Qt::NoButton, buttons, at);
        };
        auto press = [&](Qt::MouseButton b, QPoint at) { send(QEvent::MouseButtonPress, b, b, at); };
        auto release = [&](Qt::MouseButton b, QPoint at) {
            send(QEvent::MouseButtonRelease, b, Qt::NoButton, at);
        };
        auto drags = [&] { return platform.count(QStringLiteral("startWindowDrag")); };
        platform.clearCalls();
        move(Qt::LeftButton, QPoint(40, 10));
        EXPECT_EQ(drags(), 0) << "a move without a press";

        press(Qt::RightButton, QPoint(40, 10));
        move(Qt::RightButton, QPoint(42, 10));
        release(Qt::RightButton, QPoint(42, 10));
        EXPECT_EQ(drags(), 0) << "the right button";

        press(Qt::LeftButton, QPoint(40, 10));
        EXPECT_EQ(drags(), 0) << "a press alone";
        move(Qt::LeftButton, QPoint(45, 12));
        ASSERT_EQ(drags(), 1);
        EXPECT_EQ(platform.callsNamed(QStringLiteral("startWindowDrag"))[0].args, QStringList{s.window});
        // The system moved the window and kept the release.
        for (int i = 0; i < 3; ++i)
            move(Qt::LeftButton, QPoint(60 + i, 20));
        EXPECT_EQ(drags(), 1) << "moves after the drag began";

        press(Qt::LeftButton, QPoint(40, 10));
        move(Qt::LeftButton, QPoint(45, 12));
        EXPECT_EQ(drags(), 2) << "the next press drags again";
        release(Qt::LeftButton, QPoint(45, 12));
    }
}

} // namespace
} // namespace tavrel
