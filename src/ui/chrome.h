#pragma once

#include <QWidget>

class QLabel;

namespace tavrel {

class Picture;
class Platform;

// The close button of a secondary window: the pressed look `tuichu1` under
// the normal look `tuichu2`. A press with any button shows the pressed look;
// the release, wherever the pointer is then, asks to close the window.
class ClosePair : public QWidget {
    Q_OBJECT
  public:
    // Place of the pair's top-left corner in twips; the pair is 315 x 315.
    ClosePair(int leftTwips, int topTwips, QWidget* parent);

    Picture* tuichu1;
    Picture* tuichu2;

  signals:
    void closeRequested();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// A secondary window: borderless, without a taskbar entry, with the grey
// background picture `biaoti` that drags the window wherever no other
// control lies, the close pair, Escape as a second way to the close pair,
// and centring when it loads. Closing it in any way unloads it and brings
// the main window back.
class SecondaryWindow : public QWidget {
    Q_OBJECT
  public:
    struct Design {
        QString name;        // object name, e.g. "guanyu"
        QString title;       // window title (not drawn)
        QString heading;     // text drawn in the title tab at the top left
        QString headingName; // object name of that label
        int widthTwips;
        int heightTwips;
        int closeLeftTwips;
        int closeTopTwips;
    };

    SecondaryWindow(Platform& platform, QWidget* mainWindow, const Design& design);

    void CenterForm();
    // Unloads this window and brings the main window back: shown, not
    // minimised, raised and active, whatever state it was left in.
    void unloadAndShowMain();
    // Shows this window (not modal) and hides the main window.
    void showInPlaceOfMain();

    Picture* biaoti;
    ClosePair* closePair;
    QLabel* heading = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    Platform& m_platform;
    QWidget* m_mainWindow;

  private:
    void bringBackMainWindow();
    bool m_unloading = false;
};

} // namespace tavrel
