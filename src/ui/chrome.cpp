#include "ui/chrome.h"

#include "core/app/startup.h"
#include "platform/platform.h"
#include "ui/art.h"
#include "ui/fonts.h"
#include "ui/widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace tavrel {

ClosePair::ClosePair(int leftTwips, int topTwips, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("closePair"));
    placeTwips(this, leftTwips, topTwips, 315, 315);
    tuichu1 = new Picture(QStringLiteral("tuichu1"), QStringLiteral(":/art/close_pressed.png"), this);
    tuichu2 = new Picture(QStringLiteral("tuichu2"), QStringLiteral(":/art/close_normal.png"), this);
    for (Picture* p : {tuichu1, tuichu2}) {
        p->setGeometry(rect());
        // The pair takes the mouse itself, so that hiding the normal look
        // during a press cannot lose the release.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    tuichu2->raise();
    setCursor(Qt::PointingHandCursor);
}

void ClosePair::mousePressEvent(QMouseEvent*) {
    tuichu2->hide();
}

void ClosePair::mouseReleaseEvent(QMouseEvent*) {
    tuichu1->hide();
    tuichu2->show();
    emit closeRequested();
}

SecondaryWindow::SecondaryWindow(Platform& platform, QWidget* mainWindow, const Design& d)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_platform(platform), m_mainWindow(mainWindow) {
    setObjectName(d.name);
    setWindowTitle(d.title);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(artIcon(QStringLiteral(":/art/app_icon.png")));
    setFixedSize(twipsToPixels(d.widthTwips), twipsToPixels(d.heightTwips));
    setFont(chineseFont(QStringLiteral("宋体"), 9));

    biaoti = new Picture(QStringLiteral("biaoti"), QStringLiteral(":/art/dialog_bg.png"), this);
    biaoti->setGeometry(rect());
    biaoti->lower();
    if (!d.heading.isEmpty()) {
        heading = new QLabel(d.heading, this);
        heading->setObjectName(d.headingName);
        heading->setFont(chineseFont(QStringLiteral("宋体"), 9, true));
        heading->setAttribute(Qt::WA_TransparentForMouseEvents);
        heading->move(10, 6);
    }
    connect(biaoti, &Picture::dragStarted, this, [this] { m_platform.startWindowDrag(this); });

    closePair = new ClosePair(d.closeLeftTwips, d.closeTopTwips, this);
    connect(closePair, &ClosePair::closeRequested, this, &SecondaryWindow::unloadAndShowMain);
}

void SecondaryWindow::CenterForm() {
    centreOnScreen(this, m_platform);
}

void SecondaryWindow::showInPlaceOfMain() {
    show();
    if (m_mainWindow) m_mainWindow->hide();
    // The new window takes the keyboard, so that Escape and its controls'
    // keys reach it at once.
    raise();
    activateWindow();
}

void SecondaryWindow::bringBackMainWindow() {
    if (!m_mainWindow) return;
    // A window hidden while minimised would come back minimised, and the
    // user would see nothing at all.
    m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void SecondaryWindow::unloadAndShowMain() {
    if (m_unloading) return;
    m_unloading = true;
    bringBackMainWindow();
    close();
}

void SecondaryWindow::closeEvent(QCloseEvent* event) {
    // Closed from outside (the window manager): unload the same way.
    if (!m_unloading) {
        m_unloading = true;
        bringBackMainWindow();
    }
    event->accept();
}

void SecondaryWindow::keyPressEvent(QKeyEvent* event) {
    // Reaches the window when no control wanted the key for itself (an
    // open drop-down list takes its own Escape).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        emit closePair->closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SecondaryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_platform.keepOutOfTaskbar(this);
}

} // namespace tavrel
