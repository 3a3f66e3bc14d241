#pragma once

#include "ui/chrome.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;

namespace tavrel {

class Picture;
class XpButton;
class SettingsHost;

// A small picture box showing one colour; a click picks another.
class ColourBox : public QWidget {
    Q_OBJECT
  public:
    ColourBox(const QString& objectName, QWidget* parent);
    std::int32_t colour() const { return m_colour; }
    void setColour(std::int32_t bgr);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    std::int32_t m_colour = 0;
};

// The settings dialog: window layer, output font, tray icon, and the menu
// colour schemes. Created anew at each opening.
class Tishi : public SecondaryWindow {
    Q_OBJECT
  public:
    Tishi(Platform& platform, SettingsHost& host, QWidget* mainWindow);

    // Fills the controls from the main window's record and shows the dialog
    // in place of the main window.
    void open();

    void queding_Click();
    void quxiao_Click();
    void moren_Click();
    // The scheme list's choice (by the user or by the dialog itself).
    void fangan_Click(int index);
    void colourBox_Click(ColourBox* box);
    void baocun_Click();

    // The window-state marker: "1" untouched, "2" touched in this opening.
    QString biaoji() const { return m_biaoji; }

    QTabWidget* SSTab1;
    QGroupBox* xuanze;
    QRadioButton* zhengchang;
    QRadioButton* zhiqian;
    QRadioButton* zhihou;
    QGroupBox* Frame1;
    QComboBox* ziti;
    QComboBox* zixing;
    QComboBox* daxiao;
    QCheckBox* tuopan;
    // "拖入文件时检查文件内容": the 文件检查 block after a dropped file's report.
    QCheckBox* jiancha;
    QGroupBox* Frame2;
    QComboBox* fangan;
    QGroupBox* Frame3;
    ColourBox* cong;
    ColourBox* dao;
    ColourBox* bianjie;
    QGroupBox* Frame4;
    ColourBox* wenben;
    ColourBox* beijing;
    XpButton* baocun;
    Picture* yangli; // the sample of a skinned menu
    XpButton* queding;
    XpButton* quxiao;
    XpButton* moren;

    // The five boxes in configuration-file order.
    std::array<ColourBox*, 5> colourBoxes() const { return {cong, dao, bianjie, wenben, beijing}; }

  private:
    void Form_Load();
    void fill();
    void selectLayer(QRadioButton* option);
    static void selectEntry(QComboBox* list, const QString& text, const QString& fallback);

    SettingsHost& m_host;
    QString m_biaoji;
};

} // namespace tavrel
