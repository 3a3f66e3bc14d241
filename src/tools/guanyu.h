#pragma once

#include "ui/chrome.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace tavrel {

class Caption;
class Picture;
class XpButton;

// The About box: edition, extension count, credits, and the system
// information tool.
class Guanyu : public SecondaryWindow {
    Q_OBJECT
  public:
    Guanyu(Platform& platform, QWidget* mainWindow);

    void Form_Load();
    void queding2_Click();
    void xinxi_Click();
    void zhuye_Click();
    void xinxiang_Click();
    void StartSysInfo();

    QLabel* Label3;
    Picture* Picture1;
    QLabel* Label4;
    QLabel* Label1;
    QFrame* Frame1;
    QLabel* Label5;
    QLabel* shuzi;
    Caption* xinxi;
    QPlainTextEdit* Text1;
    QLabel* Label2;
    XpButton* xitongxinxi2;
    XpButton* queding2;
    QMenu* zhu;
    QAction* zhuye;
    QAction* xinxiang;

    // The texts of the credit block and the thank-you box.
    static QString creditText();
    static QString thanksText();
};

} // namespace tavrel
