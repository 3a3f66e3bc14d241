#pragma once

#include "app/settingsrecord.h"
#include "lookup/report.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;

namespace tavrel {

class ExtensionStore;
class InputBox;
class LinkButton;
class OutputPanel;
class Picture;
class Platform;
class XpButton;
class Caption;

// The main window: the lookup, the output panel and the commands around it.
class Zhujiemian : public QWidget {
    Q_OBJECT
public:
    explicit Zhujiemian(Platform& platform, QWidget* parent = nullptr);
    ~Zhujiemian() override;

    // The load sequence; the window is shown by the caller afterwards.
    void Form_Load();

    // --- Lookup ----------------------------------------------------------
    // The query command: Enter in shuru, the lit magnifier, the menu item.
    void query();
    // The lookup of the text in shuru.
    void xp();
    void shuru_Click();
    void shuru_DragDrop(bool hasFiles, const QStringList& files);
    void chaxun1_MouseMove();
    // Mouse moves over the window's background put hover effects back.
    void Form_MouseMove();

    // The exit procedure: never returns to its caller on a real platform.
    void tuichuguocheng();

    const QString& LastExtension() const { return m_lastExtension; }
    ExtensionStore* store() const { return m_store.get(); }
    const SettingsRecord& settings() const { return m_settings; }
    QString databasePath() const { return m_databasePath; }

    // --- Controls --------------------------------------------------------
    Picture* biaoti;
    Picture* wenhao;
    Picture* bianwenhao;
    Picture* suoxiao;
    Picture* biansuoxiao;
    Picture* tuichu;
    Picture* biantuichu;
    XpButton* chazhao2;
    XpButton* shuoming2;
    Caption* Label1;
    Caption* Label2;
    XpButton* tijiao2;
    XpButton* yuyan2;
    XpButton* guanyu2;
    XpButton* tuichu2;
    Caption* biaoqian;
    InputBox* shuru;
    Picture* chaxun1;
    Picture* chaxun2;
    Picture* fuzhi;
    Picture* zhantie;
    Picture* quanxuan;
    Picture* baocun;
    QComboBox* linshiziti;
    OutputPanel* shuchu;
    LinkButton* gengxin;
    LinkButton* baidu;
    LinkButton* google;
    LinkButton* yisou;
    LinkButton* qqsousuo;
    QLineEdit* mingxie;
    QLineEdit* kuozhanmingshu;

    // The five link buttons in the order the lookup sets them.
    std::array<LinkButton*, 5> linkButtons() const { return {baidu, google, yisou, qqsousuo, gengxin}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void openDatabase();
    void setLinkButtonsVisible(bool visible);
    void resetTitleButtons();

    Platform& m_platform;
    std::unique_ptr<ExtensionStore> m_store;
    SettingsRecord m_settings;
    QString m_databasePath;
    QString m_configPath;
    QString m_lastExtension;
    bool m_exiting = false;
};

} // namespace tavrel
