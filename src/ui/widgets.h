#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "ui/art.h"

namespace tavrel {

// Places a control at a rectangle given in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// A stretched picture (one of ours, e.g. ":/art/logo.png") with a tooltip that reports the mouse: moves,
// presses (with the button), releases and clicks. Transparent around its drawing.
class Picture : public QWidget {
    Q_OBJECT
  public:
    Picture(const QString& objectName, const QString& resource, QWidget* parent);
    void setResource(const QString& resource);

  signals:
    void clicked();
    void mouseMoved(Qt::MouseButtons buttons);
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    // The first move with the left button alone held after a left press on
    // the picture: where a window drag begins. Once per press, because the
    // system that moves the window keeps the release to itself, and later
    // moves may still report the button as held.
    void dragStarted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    ArtPicture m_picture;
    bool m_pressInside = false;
    bool m_dragArmed = false;
};

// A transparent label with a text colour given as 0x00BBGGRR.
class Caption : public QLabel {
    Q_OBJECT
  public:
    Caption(const QString& objectName, const QString& text, QWidget* parent);
    void setTextColour(std::int32_t bgr);
    std::int32_t textColour() const { return m_colour; }

  signals:
    void clicked();
    void mouseMoved();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::int32_t m_colour = 0;
};

// The program's push button: a rounded, softly shaded button.
class XpButton : public QPushButton {
    Q_OBJECT
  public:
    XpButton(const QString& objectName, const QString& caption, QWidget* parent);
};

// A link button: blue text that underlines under the mouse.
class LinkButton : public QPushButton {
    Q_OBJECT
  public:
    LinkButton(const QString& objectName, const QString& caption, QWidget* parent);
};

// Turns 0x00BBGGRR into a QColor (system colours give the window text colour).
QColor colourFromBgr(std::int32_t bgr);

} // namespace tavrel

namespace tavrel {
class Platform;
// Centres a window on the platform's screen, computed in twips as every
// window of the program does when it loads.
void centreOnScreen(QWidget* window, const Platform& platform);
} // namespace tavrel
