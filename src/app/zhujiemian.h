#pragma once

#include "core/config/settingsrecord.h"
#include "core/lookup/extensionstore.h"
#include "core/lookup/report.h"
#include "core/tools/launch.h"
#include "core/tools/systemtools.h"
#include "core/tools/weblinks.h"
#include "platform/platform.h"
#include "settings/settingshost.h"

#include <QWidget>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;

namespace tavrel {

class InputBox;
class LinkButton;
class OutputPanel;
class Picture;
class Platform;
class XpButton;
class Caption;
class MenuSkin;

// The main window: the lookup, the output panel and the commands around it.
class Zhujiemian : public QWidget, public SettingsHost {
    Q_OBJECT
  public:
    explicit Zhujiemian(Platform& platform, QWidget* parent = nullptr);
    ~Zhujiemian() override;

    // The load sequence; the window is shown by the caller afterwards.
    void Form_Load();
    // Makes the upgrade-age notice show its whole text.
    void fitNotice();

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

    // --- Settings --------------------------------------------------------
    // Reads the configuration file and applies it to the panel font, the
    // count box and the menu skin.
    void ReadSettings();
    // The settings of 附加设置.kxp: read at load, written at exit (only
    // when the file exists or a setting left its default).
    void readExtraSettings();
    bool writeExtraSettings(QString* error);
    QString extrasPath() const;
    // Puts the check marks of the main menu's groups from the settings.
    void chuandi();
    // The settings as they would be written now (the colours from the skin).
    SettingsRecord currentSettings() const;
    // The texts held for the record; secondary windows change them here.
    SettingsRecord& settingsRecord() override { return m_settings; }
    MenuSkin& menuSkin() override { return *m_skin; }
    ExtraSettings& extraSettings() override { return m_extras; }
    void applyOutputFont(const QString& name, const QString& size, const QString& style) override;
    void markTray(bool shown) override;
    void markLayer(bool normal, bool topmost, bool bottom) override;
    QString configPath() const { return m_configPath; }
    // What the configuration reader found wrong, and the fields it reset.
    const QStringList& configProblems() const { return m_configProblems; }
    const QStringList& configReset() const { return m_configReset; }

    // --- Menus -----------------------------------------------------------
    void chazhao2_Click();
    // A tray icon event: the hover reset, then the menu for a click.
    void trayCallback(TrayEvent event);
    void addTrayIcon();
    void removeTrayIcon();

    // --- Output panel ----------------------------------------------------
    void copyText();
    void selectAllText();
    void saveText();
    void temporaryFont(const QString& family);
    void setOutputFontName(const QString& name);
    void setOutputStyle(const QString& style);
    void setOutputSize(const QString& size);
    void setLayer(const QString& value);
    void setTray(bool shown);

    // --- Notices ---------------------------------------------------------
    void showInstructions();
    void showCallForExtensions();

    // --- Web links, tools, About box ---------------------------------------
    void openWebSearch(WebService service);
    void checkForUpdates();
    void submitExtension();
    void contactMaker();
    void onlineUpgrade();
    void processDetailQuery();
    void startSystemTool(SystemTool tool);
    void openHelp();
    // The Windows directory in capitals, or an empty text when unknown.
    QString GetWindowsDir();
    void openAbout();
    // How this system's mail program reads a mailto: subject.
    MailCharset mailCharset() const;
    // --- Secondary windows -------------------------------------------------
    void openSettings();
    void openRunningPrograms();
    void openRenameTool();

    const QString& LastExtension() const { return m_lastExtension; }

    // The state the shared file dialog keeps between uses.
    struct CommonDialogState {
        QString fileName;
    } CommonDialog1;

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

    // Main menu and right-click menu.
    QMenu* zhucaidan;
    QAction* caidanchaxun;
    QMenu* caidancaozuo;
    QMenu* caidanchuangkou;
    QAction* caidanzhiqian;
    QAction* caidanzhengchang;
    QAction* caidanzhihou;
    QMenu* caidanziti;
    QAction* caidansongti;
    QAction* caidankaiti;
    QAction* caidanlishu;
    QAction* caidanheiti;
    QAction* caidanyouyuan;
    QMenu* caidanzixing;
    QAction* caidanchanggui;
    QAction* caidancuti;
    QAction* caidanxieti;
    QMenu* caidandaxiao;
    QAction* hao8;
    QAction* hao9;
    QAction* hao10;
    QAction* hao11;
    QAction* hao12;
    QAction* hao13;
    QMenu* caidantubiao;
    QAction* caidanxianshi;
    QAction* caidanbuxianshi;
    QMenu* caidangongneng;
    QAction* caidandangqian;
    QAction* caidanjincheng;
    QAction* caidanbianjiwenjianming;
    QAction* caidantijiao;
    QMenu* caidangongju;
    QAction* caidanjishiben;
    QAction* caidanxieziban;
    QAction* caidanjisuanqi;
    QAction* caidanzucelue;
    QAction* caidanfuwu;
    QAction* caidanjisuanjiguanli;
    QAction* caidanziyuanguanliqi;
    QAction* caidanminglingtishifu;
    QAction* caidanzhucebiao;
    QAction* caidanjiantieban;
    QAction* caidandirectx;
    QMenu* caidansousuokuozhanming;
    QAction* caidanbaidu;
    QAction* caidangoogle;
    QAction* caidanyisou;
    QAction* caidanqqsousuo;
    QAction* caidanzhongsou;
    QMenu* caidanshengji;
    QAction* caidanjianchagengxin;
    QAction* caidanzaixianshengji;
    QAction* caidanlianxizuozhe;
    QAction* caidanshuoming;
    QAction* caidanshezhi;
    QAction* caidanbangzhu;
    QAction* caidanguanyu;
    QAction* caidantuichu;
    QMenu* youjian;
    QAction* caidanfuzhi;
    QAction* caidanzhantie;
    QAction* caidanquanxuan;
    QAction* caidanbaocun;

    std::array<QAction*, 5> fontItems() const {
        return {caidansongti, caidankaiti, caidanlishu, caidanheiti, caidanyouyuan};
    }
    std::array<QAction*, 3> styleItems() const { return {caidanchanggui, caidancuti, caidanxieti}; }
    std::array<QAction*, 6> sizeItems() const { return {hao8, hao9, hao10, hao11, hao12, hao13}; }
    // In the order 正常, 置前, 置后 (layer values "1", "2", "3").
    std::array<QAction*, 3> layerItems() const { return {caidanzhengchang, caidanzhiqian, caidanzhihou}; }
    std::array<QAction*, 2> trayItems() const { return {caidanxianshi, caidanbuxianshi}; }

    // The five link buttons in the order the lookup sets them.
    std::array<LinkButton*, 5> linkButtons() const { return {baidu, google, yisou, qqsousuo, gengxin}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Starts a program or hands a file to the shell; false when it failed.
    bool launch(const Launch& what, ShowCommand show);
    void buildControls();
    void buildMenus();
    void connectCommands();
    void upgradeAgeNotice();
    void applyLayerAtLoad();
    void openDatabase();
    void tellWhatWasReset();
    void setLinkButtonsVisible(bool visible);
    void resetTitleButtons();

    Platform& m_platform;
    std::unique_ptr<ExtensionStore> m_store;
    // A second view of the database that names the content of checked
    // files, so that the lookup's current row (and the credit box) stays.
    std::unique_ptr<ExtensionStore> m_namesStore;
    ExtraSettings m_extras;
    bool m_extrasFileFound = false;
    ExtensionStore::Problem m_storeProblem = ExtensionStore::Problem::None;
    MenuSkin* m_skin;
    SettingsRecord m_settings;
    QString m_databasePath;
    QString m_configPath;
    QStringList m_configProblems;
    QStringList m_configReset;
    QString m_configNotice;
    QString m_lastExtension;
    QString m_lujing; // the last Windows directory fetched
    bool m_exiting = false;
};

} // namespace tavrel
