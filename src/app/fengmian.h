#pragma once

#include "ui/art.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace tavrel {

class Platform;
class Picture;

// The splash window: tests the companion files and a second running copy,
// then shows itself for seven ticks of 100 ms and hands over to the main
// window.
class Fengmian : public QWidget {
    Q_OBJECT
  public:
    // `handOver` shows the main window; it runs once, on the seventh tick.
    Fengmian(Platform& platform, std::function<void()> handOver, QWidget* parent = nullptr);

    // The load: companion files, then xp. False when the process was ended
    // (the recording platform returns from exitProcess; the real one does not).
    bool Form_Load();
    void Timer1_Timer();
    void CenterForm();

    QTimer Timer1;
    qint16 tickCount() const { return m_ticks; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    Picture* Image1;
    Picture* Image2;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The second-copy test and the start of the countdown.
    bool xp();

    Platform& m_platform;
    std::function<void()> m_handOver;
    ArtPicture m_background{QStringLiteral(":/art/splash_bg.png")};
    qint16 m_ticks = 0;
};

} // namespace tavrel
