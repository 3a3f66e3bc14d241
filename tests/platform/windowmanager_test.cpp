// How the windows behave under a real window manager: the Linux backend and
// Qt's X11 platform on a private X server with openbox, the pointer driven
// through XTest as a user would drive it.
#include "app/zhujiemian.h"
#include "platform/linux/linuxplatform.h"
#include "platform/x11session.h"
#include "ui/chrome.h"
#include "ui/guiinit.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << '(' << p.x() << ", " << p.y() << ')';
}

namespace tavrel {
namespace {

bool g_sessionStarted = false;

constexpr int kWmNormal = 1;

// The window as the X server knows it now (QWidget::winId() may still name
// one that Qt replaced when the window's flags changed).
xcb_window_t xid(QWidget* w) {
    w->winId();
    return xcb_window_t(w->windowHandle()->winId());
}

class WindowManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!g_sessionStarted) GTEST_FAIL() << "no X server with a window manager";
        ASSERT_TRUE(probe.ok());
    }

    // A borderless window with a taskbar entry, as the main window is.
    std::unique_ptr<QWidget> mainWindow() {
        auto w = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
        w->setObjectName(QStringLiteral("zhujiemian"));
        w->setFixedSize(424, 292);
        w->move(60, 60);
        return w;
    }

    SecondaryWindow* secondary(QWidget* main) {
        return new SecondaryWindow(platform, main,
                                   {QStringLiteral("guanyu"), QString(), QStringLiteral("关于"),
                                    QStringLiteral("Label3"), 4875, 4095, 4425, 150});
    }

    // Waits until the window manager has mapped the window and Qt knows it.
    bool shown(QWidget* w) {
        const bool ok =
            QTest::qWaitFor([&] { return w->isVisible() && probe.wmState(xid(w)) == kWmNormal; }, 5000);
        if (!ok)
            ADD_FAILURE() << w->objectName().toStdString()
                          << " not shown: " << probe.describe(xid(w)).constData();
        return ok;
    }

    void click(QPoint at) {
        probe.movePointer(at);
        QTest::qWait(50);
        probe.pressButton(1);
        QTest::qWait(50);
        probe.releaseButton(1);
        QTest::qWait(100);
    }

    LinuxPlatform platform;
    test::X11Probe probe;
};

// However the main window was left (normal, minimised and restored from the
// taskbar, still minimised), closing a secondary window brings it back
// shown, normal and active.
TEST_F(WindowManagerTest, ClosingASecondaryWindowBringsTheMainWindowBackNormal) {
    enum class Before { Normal, MinimisedAndRestored, Minimised };
    for (const Before before : {Before::Normal, Before::MinimisedAndRestored, Before::Minimised}) {
        SCOPED_TRACE(int(before));
        auto main = mainWindow();
        main->show();
        ASSERT_TRUE(shown(main.get()));
        if (before != Before::Normal) {
            platform.minimizeWindow(main.get());
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return probe.hasState(xid(main.get()), "_NET_WM_STATE_HIDDEN"); }, 5000));
        }
        if (before == Before::MinimisedAndRestored) {
            probe.activateAsTaskbar(xid(main.get()));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return !probe.hasState(xid(main.get()), "_NET_WM_STATE_HIDDEN") && !main->isMinimized();
                },
                5000));
        }
        SecondaryWindow* about = secondary(main.get());
        about->showInPlaceOfMain();
        ASSERT_TRUE(shown(about));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !main->isVisible(); }, 5000));

        const QPoint closeAt = probe.position(xid(about)) + about->closePair->geometry().center();
        click(closeAt);

        const xcb_window_t w = xid(main.get());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return main->isVisible() && !main->isMinimized() && probe.wmState(w) == kWmNormal &&
                       !probe.hasState(w, "_NET_WM_STATE_HIDDEN") && probe.activeWindow() == w;
            },
            5000))
            << "visible " << main->isVisible() << " minimised " << main->isMinimized() << " WM_STATE "
            << probe.wmState(w) << " hidden " << probe.hasState(w, "_NET_WM_STATE_HIDDEN") << " active "
            << (probe.activeWindow() == w);
    }
}

// An opened secondary window takes the keyboard at once, so that Escape
// closes it without a click into it first.
TEST_F(WindowManagerTest, AnOpenedSecondaryWindowIsActiveAndEscapeClosesIt) {
    auto main = mainWindow();
    main->show();
    ASSERT_TRUE(shown(main.get()));
    QPointer<SecondaryWindow> about = secondary(main.get());
    about->showInPlaceOfMain();
    ASSERT_TRUE(shown(about));
    const xcb_window_t w = xid(about);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return probe.activeWindow() == w && QApplication::activeWindow() == about.data(); }, 5000))
        << "active " << (probe.activeWindow() == w);
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : about.data(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return main->isVisible() && (!about || !about->isVisible()); }, 5000));
}

// A drag by the window's background or title strip moves the window with
// the pointer while the button is held and stops at the release: a later
// pointer move leaves the window where it was.
TEST_F(WindowManagerTest, ADragEndsWithTheButtonsRelease) {
    auto main = mainWindow();
    Zhujiemian zhujiemian(platform);
    SecondaryWindow* dialog = secondary(main.get());
    struct Case {
        const char* name;
        QWidget* window;
        QPoint grip; // where the drag begins, in the window
    };
    for (const Case& c : {Case{"secondary window background", dialog, QPoint(150, 150)},
                          Case{"main window title strip", &zhujiemian, QPoint(200, 15)}}) {
        SCOPED_TRACE(c.name);
        c.window->move(100, 100);
        c.window->show();
        ASSERT_TRUE(shown(c.window));
        const xcb_window_t w = xid(c.window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.position(w) == QPoint(100, 100); }, 5000));

        QPoint pointer = QPoint(100, 100) + c.grip;
        probe.movePointer(pointer);
        QTest::qWait(100);
        probe.pressButton(1);
        QTest::qWait(100);
        for (int step = 0; step < 8; ++step) {
            pointer += QPoint(10, 5);
            probe.movePointer(pointer);
            QTest::qWait(50);
        }
        probe.releaseButton(1);
        QTest::qWait(300);
        const QPoint dropped = probe.position(w);
        EXPECT_GT(dropped.x(), 140) << "the window did not follow the drag";
        EXPECT_GT(dropped.y(), 115);

        for (int step = 0; step < 5; ++step) {
            pointer += QPoint(20, 20);
            probe.movePointer(pointer);
            QTest::qWait(60);
        }
        QTest::qWait(300);
        EXPECT_EQ(probe.position(w), dropped) << "the window went on following the pointer";
        c.window->hide();
    }
    delete dialog;
}

// Only the main window has a taskbar entry; a secondary window keeps out of
// it, also after it was shown anew (the viewer's window listing does that
// when it puts the viewer on top).
TEST_F(WindowManagerTest, OnlyTheMainWindowIsInTheTaskbar) {
    auto main = mainWindow();
    main->show();
    ASSERT_TRUE(shown(main.get()));
    SecondaryWindow* viewer = secondary(main.get());
    viewer->showInPlaceOfMain();
    ASSERT_TRUE(shown(viewer));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return probe.hasState(xid(viewer), "_NET_WM_STATE_SKIP_TASKBAR"); }, 3000));
    platform.setWindowLayer(viewer, WindowLayer::Topmost);
    ASSERT_TRUE(shown(viewer));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return probe.hasState(xid(viewer), "_NET_WM_STATE_SKIP_TASKBAR") &&
                   probe.hasState(xid(viewer), "_NET_WM_STATE_ABOVE");
        },
        3000));
    viewer->unloadAndShowMain();
    ASSERT_TRUE(shown(main.get()));
    EXPECT_FALSE(probe.hasState(xid(main.get()), "_NET_WM_STATE_SKIP_TASKBAR"));
}

} // namespace
} // namespace tavrel

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strncmp(argv[i], "--gtest_list_tests", 18) == 0;
    tavrel::test::X11Session session;
    if (!listing) {
        std::string error;
        tavrel::g_sessionStarted = session.start(error);
        if (!tavrel::g_sessionStarted) fprintf(stderr, "X session: %s\n", error.c_str());
    }
    qputenv("QT_QPA_PLATFORM", tavrel::g_sessionStarted ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    tavrel::initialiseGui();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
