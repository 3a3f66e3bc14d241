#include "ui/widgets.h"

#include "core/app/startup.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace tavrel {

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(twipsRect(left, top, width, height));
}

QColor colourFromBgr(std::int32_t bgr) {
    if (bgr >= 0) return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    // A set top bit names a system colour by its index; show the matching
    // colour of the desktop's palette.
    const QPalette p = QGuiApplication::palette();
    switch (bgr & 0xFF) {
    case 4:
    case 5:
    case 24:
        return p.color(QPalette::Base); // menu, window, tooltip back
    case 7:
    case 8:
    case 23:
        return p.color(QPalette::Text); // menu text, window text, tooltip text
    case 9:
        return p.color(QPalette::HighlightedText); // caption text
    case 13:
    case 2:
    case 10:
        return p.color(QPalette::Highlight); // highlight, active caption/border
    case 14:
        return p.color(QPalette::HighlightedText);
    case 15:
    case 0:
    case 3:
    case 11:
    case 12:
        return p.color(QPalette::Button); // button face and its kin
    case 16:
        return p.color(QPalette::Mid); // button shadow
    case 17:
        return p.color(QPalette::PlaceholderText); // grey text
    case 18:
    case 19:
        return p.color(QPalette::ButtonText);
    case 20:
    case 22:
        return p.color(QPalette::Light); // button highlight, 3-D light
    case 21:
        return p.color(QPalette::Shadow); // 3-D dark shadow
    case 1:
    case 6:
        return p.color(QPalette::Dark); // desktop, window frame
    default:
        return p.color(QPalette::Button);
    }
}

Picture::Picture(const QString& objectName, const QString& resource, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setResource(resource);
}

void Picture::setResource(const QString& resource) {
    m_picture = ArtPicture(resource);
    update();
}

void Picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_picture.draw(painter, rect());
}

void Picture::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->buttons());
    if (m_dragArmed && event->buttons() == Qt::LeftButton) {
        m_dragArmed = false;
        emit dragStarted();
    }
}

void Picture::mousePressEvent(QMouseEvent* event) {
    m_pressInside = true;
    m_dragArmed = event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton;
    emit pressed(event->button());
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    m_dragArmed = false;
    emit released(event->button());
    if (m_pressInside && rect().contains(event->position().toPoint()) && event->button() == Qt::LeftButton)
        emit clicked();
    m_pressInside = false;
}

Caption::Caption(const QString& objectName, const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMouseTracking(true);
    setTextColour(0);
}

void Caption::setTextColour(std::int32_t bgr) {
    m_colour = bgr;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colourFromBgr(bgr));
    setPalette(p);
}

void Caption::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    // The move belongs to the label alone: the window's background must not
    // see it too (it would put the hover colours back at once).
    event->accept();
    emit mouseMoved();
}

void Caption::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

XpButton::XpButton(const QString& objectName, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(objectName);
    setFocusPolicy(Qt::TabFocus);
    setStyleSheet(QStringLiteral(
        "QPushButton { border: 1px solid #1c3f94; border-radius: 3px; color: #000000;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:0.85 #ecebe6, stop:1 "
        "#d6d0c5); }"
        "QPushButton:hover { border: 1px solid #e8a200;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fffdf5, stop:0.85 #f4efe0, stop:1 "
        "#f0c96a); }"
        "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3e2da, stop:1 "
        "#f4f3ee); }"
        "QPushButton:disabled { color: #aca899; border-color: #c9c7ba; background: #f4f3ee; }"));
}

LinkButton::LinkButton(const QString& objectName, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    setObjectName(objectName);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral(
        "QPushButton { border: none; color: #0000ee; background: transparent; text-align: center; }"
        "QPushButton:hover { color: #ff6600; text-decoration: underline; }"));
}

} // namespace tavrel

#include "platform/platform.h"

namespace tavrel {
void centreOnScreen(QWidget* window, const Platform& platform) {
    const QSize screen = platform.screenSize();
    const QPoint corner =
        centreOffset(double(screen.width()) * kTwipsPerPixel, double(screen.height()) * kTwipsPerPixel,
                     double(window->width()) * kTwipsPerPixel, double(window->height()) * kTwipsPerPixel);
    window->move(int(std::lround(corner.x() / double(kTwipsPerPixel))),
                 int(std::lround(corner.y() / double(kTwipsPerPixel))));
}
} // namespace tavrel
