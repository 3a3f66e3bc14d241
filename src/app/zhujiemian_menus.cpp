// The main window's menus and the commands behind them: settings, output
// panel and font, window layer and tray, notices.
#include "app/zhujiemian.h"
#include "core/app/messages.h"

#include "core/app/startup.h"
#include "core/config/configfile.h"
#include "core/files/atomicfile.h"
#include "core/files/gbk.h"
#include "core/lookup/notices.h"
#include "lookup/outputpanel.h"
#include "platform/platform.h"
#include "rename/bianji.h"
#include "settings/tishi.h"
#include "tools/dangqian.h"
#include "ui/art.h"
#include "ui/menuskin.h"
#include "ui/widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace tavrel {

namespace {
const QString kSaveFilter = QStringLiteral("文档文件(*.txt)|*.txt|所有文件(*.*)|*.*");

QIcon menuIcon(const char* name) {
    return artIcon(QStringLiteral(":/art/menu/%1.png").arg(QLatin1String(name)));
}

// The menu shows the shortcut beside the caption; the window acts on it
// while it has the focus, unless the focused text box uses the key itself.
QAction* item(QWidget* window, QMenu* menu, const QString& objectName, const QString& caption,
              const QKeySequence& shortcut = {}, const char* icon = nullptr) {
    auto* action = new QAction(caption, menu);
    action->setObjectName(objectName);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    if (icon) action->setIcon(menuIcon(icon));
    menu->addAction(action);
    if (!shortcut.isEmpty()) window->addAction(action);
    return action;
}

QAction* checkItem(QWidget* window, QMenu* menu, const QString& objectName, const QString& caption,
                   const QKeySequence& shortcut) {
    QAction* action = item(window, menu, objectName, caption, shortcut);
    action->setCheckable(true);
    return action;
}

QMenu* submenu(MenuSkin* skin, QMenu* parent, const QString& objectName, const QString& caption,
               const char* icon = nullptr) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(objectName);
    if (icon) menu->setIcon(menuIcon(icon));
    parent->addMenu(menu);
    skin->apply(menu);
    return menu;
}

// Puts the check mark on the item whose caption is `value` and takes it off
// the others of the group.
template <size_t N> void markByCaption(const std::array<QAction*, N>& group, const QString& value) {
    for (QAction* a : group)
        a->setChecked(a->text() == value);
}
} // namespace

void Zhujiemian::buildMenus() {
    QWidget* w = this;
    zhucaidan = new QMenu(QStringLiteral("主菜单"), this);
    zhucaidan->setObjectName(QStringLiteral("zhucaidan"));
    m_skin->apply(zhucaidan);

    caidanchaxun =
        item(w, zhucaidan, QStringLiteral("caidanchaxun"), QStringLiteral("查询       Enter"), {}, "query");
    caidancaozuo =
        submenu(m_skin, zhucaidan, QStringLiteral("caidancaozuo"), QStringLiteral("操作(&G)"), "settings");
    caidanchuangkou = submenu(m_skin, caidancaozuo, QStringLiteral("caidanchuangkou"),
                              QStringLiteral("窗口(&C)"), "window");
    caidanzhiqian = checkItem(w, caidanchuangkou, QStringLiteral("caidanzhiqian"), QStringLiteral("置前"),
                              Qt::CTRL | Qt::Key_F1);
    caidanzhengchang = checkItem(w, caidanchuangkou, QStringLiteral("caidanzhengchang"),
                                 QStringLiteral("正常"), Qt::CTRL | Qt::Key_F2);
    caidanzhihou = checkItem(w, caidanchuangkou, QStringLiteral("caidanzhihou"), QStringLiteral("置后"),
                             Qt::CTRL | Qt::Key_F3);
    caidanziti =
        submenu(m_skin, caidancaozuo, QStringLiteral("caidanziti"), QStringLiteral("字体(&Z)"), "font");
    caidansongti = checkItem(w, caidanziti, QStringLiteral("caidansongti"), QStringLiteral("宋体"),
                             Qt::CTRL | Qt::Key_F4);
    caidankaiti = checkItem(w, caidanziti, QStringLiteral("caidankaiti"), QStringLiteral("楷体_GB2312"),
                            Qt::CTRL | Qt::Key_F5);
    caidanlishu = checkItem(w, caidanziti, QStringLiteral("caidanlishu"), QStringLiteral("隶书"),
                            Qt::CTRL | Qt::Key_F6);
    caidanheiti = checkItem(w, caidanziti, QStringLiteral("caidanheiti"), QStringLiteral("黑体"),
                            Qt::CTRL | Qt::Key_F7);
    caidanyouyuan = checkItem(w, caidanziti, QStringLiteral("caidanyouyuan"), QStringLiteral("幼圆"),
                              Qt::CTRL | Qt::Key_F8);
    caidanzixing =
        submenu(m_skin, caidancaozuo, QStringLiteral("caidanzixing"), QStringLiteral("字形(&X)"), "style");
    caidanchanggui = checkItem(w, caidanzixing, QStringLiteral("caidanchanggui"), QStringLiteral("常规"),
                               Qt::SHIFT | Qt::Key_F1);
    caidancuti = checkItem(w, caidanzixing, QStringLiteral("caidancuti"), QStringLiteral("粗体"),
                           Qt::SHIFT | Qt::Key_F2);
    caidanxieti = checkItem(w, caidanzixing, QStringLiteral("caidanxieti"), QStringLiteral("斜体"),
                            Qt::SHIFT | Qt::Key_F3);
    caidandaxiao =
        submenu(m_skin, caidancaozuo, QStringLiteral("caidandaxiao"), QStringLiteral("大小(&D)"), "size");
    hao8 = checkItem(w, caidandaxiao, QStringLiteral("hao8"), QStringLiteral("08"),
                     Qt::CTRL | Qt::SHIFT | Qt::Key_F1);
    hao9 = checkItem(w, caidandaxiao, QStringLiteral("hao9"), QStringLiteral("09"),
                     Qt::CTRL | Qt::SHIFT | Qt::Key_F2);
    hao10 = checkItem(w, caidandaxiao, QStringLiteral("hao10"), QStringLiteral("10"),
                      Qt::CTRL | Qt::SHIFT | Qt::Key_F3);
    hao11 = checkItem(w, caidandaxiao, QStringLiteral("hao11"), QStringLiteral("11"),
                      Qt::CTRL | Qt::SHIFT | Qt::Key_F4);
    hao12 = checkItem(w, caidandaxiao, QStringLiteral("hao12"), QStringLiteral("12"),
                      Qt::CTRL | Qt::SHIFT | Qt::Key_F5);
    hao13 = checkItem(w, caidandaxiao, QStringLiteral("hao13"), QStringLiteral("13"),
                      Qt::CTRL | Qt::SHIFT | Qt::Key_F6);
    caidantubiao =
        submenu(m_skin, caidancaozuo, QStringLiteral("caidantubiao"), QStringLiteral("图标(&T)"), "tray");
    caidanxianshi = checkItem(w, caidantubiao, QStringLiteral("caidanxianshi"),
                              QStringLiteral("显示托盘图标"), Qt::CTRL | Qt::SHIFT | Qt::Key_F8);
    caidanbuxianshi = checkItem(w, caidantubiao, QStringLiteral("caidanbuxianshi"),
                                QStringLiteral("不显示托盘图标"), Qt::CTRL | Qt::SHIFT | Qt::Key_F9);

    caidangongneng =
        submenu(m_skin, zhucaidan, QStringLiteral("caidangongneng"), QStringLiteral("功能(&Q)"), "running");
    caidandangqian = item(w, caidangongneng, QStringLiteral("caidandangqian"),
                          QStringLiteral("当前运行的程序…"), Qt::CTRL | Qt::Key_D, "running");
    caidanjincheng = item(w, caidangongneng, QStringLiteral("caidanjincheng"),
                          QStringLiteral("进程详细查询…"), Qt::CTRL | Qt::Key_X, "process");
    caidanbianjiwenjianming = item(w, caidangongneng, QStringLiteral("caidanbianjiwenjianming"),
                                   QStringLiteral("编辑文件名…"), Qt::CTRL | Qt::Key_B, "rename");
    caidantijiao = item(w, caidangongneng, QStringLiteral("caidantijiao"), QStringLiteral("提交扩展名…"),
                        Qt::CTRL | Qt::Key_T, "submit");

    caidangongju =
        submenu(m_skin, zhucaidan, QStringLiteral("caidangongju"), QStringLiteral("实用工具(&J)"), "tools");
    caidanjishiben =
        item(w, caidangongju, QStringLiteral("caidanjishiben"), QStringLiteral("记事本"), {}, "notepad");
    caidanxieziban =
        item(w, caidangongju, QStringLiteral("caidanxieziban"), QStringLiteral("写字板"), {}, "wordpad");
    caidanjisuanqi =
        item(w, caidangongju, QStringLiteral("caidanjisuanqi"), QStringLiteral("计算器"), {}, "calculator");
    caidanzucelue =
        item(w, caidangongju, QStringLiteral("caidanzucelue"), QStringLiteral("组策略"), {}, "policy");
    caidanfuwu =
        item(w, caidangongju, QStringLiteral("caidanfuwu"), QStringLiteral("服务管理器"), {}, "services");
    caidanjisuanjiguanli = item(w, caidangongju, QStringLiteral("caidanjisuanjiguanli"),
                                QStringLiteral("计算机管理"), {}, "computer");
    caidanziyuanguanliqi = item(w, caidangongju, QStringLiteral("caidanziyuanguanliqi"),
                                QStringLiteral("资源管理器"), {}, "explorer");
    caidanminglingtishifu = item(w, caidangongju, QStringLiteral("caidanminglingtishifu"),
                                 QStringLiteral("命令提示符"), {}, "terminal");
    caidanzhucebiao = item(w, caidangongju, QStringLiteral("caidanzhucebiao"), QStringLiteral("注册表编辑器"),
                           {}, "registry");
    caidanjiantieban = item(w, caidangongju, QStringLiteral("caidanjiantieban"),
                            QStringLiteral("剪贴板查看器"), {}, "clipboard");
    caidandirectx = item(w, caidangongju, QStringLiteral("caidandirectx"), QStringLiteral("directX诊断工具"),
                         {}, "directx");

    caidansousuokuozhanming = submenu(m_skin, zhucaidan, QStringLiteral("caidansousuokuozhanming"),
                                      QStringLiteral("搜索扩展名(&S)"), "web");
    caidanbaidu =
        item(w, caidansousuokuozhanming, QStringLiteral("caidanbaidu"), QStringLiteral("百度"), {}, "web");
    caidangoogle =
        item(w, caidansousuokuozhanming, QStringLiteral("caidangoogle"), QStringLiteral("Google"), {}, "web");
    caidanyisou =
        item(w, caidansousuokuozhanming, QStringLiteral("caidanyisou"), QStringLiteral("一搜"), {}, "web");
    caidanqqsousuo = item(w, caidansousuokuozhanming, QStringLiteral("caidanqqsousuo"),
                          QStringLiteral("QQ搜索"), {}, "web");
    caidanzhongsou =
        item(w, caidansousuokuozhanming, QStringLiteral("caidanzhongsou"), QStringLiteral("中搜"), {}, "web");
    zhucaidan->addSeparator()->setObjectName(QStringLiteral("heng1"));
    caidanshengji =
        submenu(m_skin, zhucaidan, QStringLiteral("caidanshengji"), QStringLiteral("升级(&U)"), "upgrade");
    caidanjianchagengxin = item(w, caidanshengji, QStringLiteral("caidanjianchagengxin"),
                                QStringLiteral("检查更新"), Qt::CTRL | Qt::Key_J, "upgrade");
    caidanzaixianshengji = item(w, caidanshengji, QStringLiteral("caidanzaixianshengji"),
                                QStringLiteral("在线升级…"), Qt::CTRL | Qt::Key_U, "download");
    caidanlianxizuozhe = item(w, zhucaidan, QStringLiteral("caidanlianxizuozhe"), QStringLiteral("联系作者…"),
                              Qt::CTRL | Qt::Key_L, "contact");
    caidanshuoming = item(w, zhucaidan, QStringLiteral("caidanshuoming"), QStringLiteral("说明"),
                          Qt::CTRL | Qt::Key_M, "info");
    caidanshezhi = item(w, zhucaidan, QStringLiteral("caidanshezhi"), QStringLiteral("设置…"),
                        Qt::CTRL | Qt::Key_Z, "settings");
    caidanbangzhu =
        item(w, zhucaidan, QStringLiteral("caidanbangzhu"), QStringLiteral("帮助"), Qt::Key_F1, "help");
    zhucaidan->addSeparator()->setObjectName(QStringLiteral("heng2"));
    caidanguanyu = item(w, zhucaidan, QStringLiteral("caidanguanyu"), QStringLiteral("关于…"),
                        Qt::CTRL | Qt::Key_G, "about");
    caidantuichu = item(w, zhucaidan, QStringLiteral("caidantuichu"), QStringLiteral("退出"),
                        Qt::CTRL | Qt::Key_Q, "exit");

    youjian = new QMenu(QStringLiteral("右键"), this);
    youjian->setObjectName(QStringLiteral("youjian"));
    m_skin->apply(youjian);
    caidanfuzhi =
        item(w, youjian, QStringLiteral("caidanfuzhi"), QStringLiteral("复制"), Qt::CTRL | Qt::Key_C, "copy");
    caidanzhantie = item(w, youjian, QStringLiteral("caidanzhantie"), QStringLiteral("粘贴"),
                         Qt::CTRL | Qt::Key_V, "paste");
    caidanzhantie->setEnabled(false);
    youjian->addSeparator()->setObjectName(QStringLiteral("heng3"));
    caidanquanxuan = item(w, youjian, QStringLiteral("caidanquanxuan"), QStringLiteral("全选"),
                          Qt::CTRL | Qt::Key_A, "selectall");
    caidanbaocun = item(w, youjian, QStringLiteral("caidanbaocun"), QStringLiteral("保存"),
                        Qt::CTRL | Qt::Key_S, "save");
}

bool Zhujiemian::eventFilter(QObject* watched, QEvent* event) {
    // An open menu takes the keyboard; the items' shortcut keys still act
    // there, as they do while the window has the focus.
    if (event->type() == QEvent::KeyPress && qobject_cast<QMenu*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier ||
            (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35)) {
            const QKeySequence pressed(key->keyCombination());
            for (QAction* action : actions()) {
                if (!action->isEnabled() || action->shortcut() != pressed) continue;
                while (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                action->trigger();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Zhujiemian::connectCommands() {
    for (QMenu* menu : findChildren<QMenu*>())
        menu->installEventFilter(this);
    auto on = [this](QAction* action, auto handler) { connect(action, &QAction::triggered, this, handler); };
    on(caidanchaxun, [this] { query(); });
    on(caidanzhiqian, [this] { setLayer(QStringLiteral("2")); });
    on(caidanzhengchang, [this] { setLayer(QStringLiteral("1")); });
    on(caidanzhihou, [this] { setLayer(QStringLiteral("3")); });
    for (QAction* a : fontItems())
        on(a, [this, a] { setOutputFontName(a->text()); });
    for (QAction* a : styleItems())
        on(a, [this, a] { setOutputStyle(a->text()); });
    for (QAction* a : sizeItems())
        on(a, [this, a] { setOutputSize(a->text()); });
    on(caidanxianshi, [this] { setTray(true); });
    on(caidanbuxianshi, [this] { setTray(false); });
    on(caidandangqian, [this] { openRunningPrograms(); });
    on(caidanjincheng, [this] { processDetailQuery(); });
    on(caidanbianjiwenjianming, [this] { openRenameTool(); });
    on(caidantijiao, [this] { submitExtension(); });
    const std::pair<QAction*, SystemTool> tools[] = {
        {caidanjishiben, SystemTool::Notepad},        {caidanxieziban, SystemTool::Wordpad},
        {caidanjisuanqi, SystemTool::Calculator},     {caidanzucelue, SystemTool::GroupPolicy},
        {caidanfuwu, SystemTool::Services},           {caidanjisuanjiguanli, SystemTool::ComputerManagement},
        {caidanziyuanguanliqi, SystemTool::Explorer}, {caidanminglingtishifu, SystemTool::CommandPrompt},
        {caidanzhucebiao, SystemTool::Registry},      {caidanjiantieban, SystemTool::Clipboard},
        {caidandirectx, SystemTool::DirectX},
    };
    for (const auto& [action, tool] : tools)
        on(action, [this, tool = tool] { startSystemTool(tool); });
    const std::pair<QAction*, WebService> searches[] = {
        {caidanbaidu, WebService::Baidu},       {caidangoogle, WebService::Google},
        {caidanyisou, WebService::Yisou},       {caidanqqsousuo, WebService::QQSousuo},
        {caidanzhongsou, WebService::Zhongsou},
    };
    for (const auto& [action, service] : searches)
        on(action, [this, service = service] { openWebSearch(service); });
    on(caidanjianchagengxin, [this] { checkForUpdates(); });
    on(caidanzaixianshengji, [this] { onlineUpgrade(); });
    on(caidanlianxizuozhe, [this] { contactMaker(); });
    on(caidanshuoming, [this] { showInstructions(); });
    on(caidanshezhi, [this] { openSettings(); });
    on(caidanbangzhu, [this] { openHelp(); });
    on(caidanguanyu, [this] { openAbout(); });
    on(caidantuichu, [this] { tuichuguocheng(); });
    on(caidanfuzhi, [this] { copyText(); });
    on(caidanquanxuan, [this] { selectAllText(); });
    on(caidanbaocun, [this] { saveText(); });
}

// --- Settings ---------------------------------------------------------------

void Zhujiemian::ReadSettings() {
    // Values the program cannot use start as their defaults; the rest is
    // kept, and so is the list of what was wrong.
    config::Loaded loaded = config::load(m_configPath);
    m_settings = loaded.record;
    m_configProblems = loaded.problems;
    m_configReset = loaded.reset;
    m_configNotice = config::resetNotice(loaded);
    const SettingsRecord& r = m_settings;

    QFont font = shuchu->font();
    font.setFamily(r.ziti);
    font.setPointSizeF(*config::readNumber(r.daxiao));
    font.setBold(false);
    font.setItalic(false);
    if (r.zixing == QStringLiteral("粗体"))
        font.setBold(true);
    else if (r.zixing == QStringLiteral("斜体"))
        font.setItalic(true);
    shuchu->setFont(font);
    kuozhanmingshu->setText(r.kuozhanmingshu);
    m_skin->setColour(MenuSkin::kTitleFrom, r.MenuTitleFromColour);
    m_skin->setColour(MenuSkin::kTitleTo, r.MenuTitleToColour);
    m_skin->setColour(MenuSkin::kBorder, r.MenuBorderColour);
    m_skin->setColour(MenuSkin::kSelectText, r.MenuSelectTextColour);
    m_skin->setColour(MenuSkin::kSelectBack, r.MenuSelectBackColour);
}

void Zhujiemian::chuandi() {
    // At load no item has a mark; a value that matches no item leaves its
    // group without one.
    for (QAction* a : fontItems())
        if (a->text() == m_settings.ziti) a->setChecked(true);
    for (QAction* a : styleItems())
        if (a->text() == m_settings.zixing) a->setChecked(true);
    for (QAction* a : sizeItems())
        if (a->text() == m_settings.daxiao) a->setChecked(true);
    const auto layers = layerItems();
    for (int i = 0; i < 3; ++i)
        if (m_settings.biaoji == QString::number(i + 1)) layers[size_t(i)]->setChecked(true);
    const auto tray = config::readNumber(m_settings.tuopanbiaoji);
    if (tray == 1.0) caidanxianshi->setChecked(true);
    if (tray == 2.0) caidanbuxianshi->setChecked(true);
}

SettingsRecord Zhujiemian::currentSettings() const {
    SettingsRecord r = m_settings;
    r.MenuTitleFromColour = m_skin->colour(MenuSkin::kTitleFrom);
    r.MenuTitleToColour = m_skin->colour(MenuSkin::kTitleTo);
    r.MenuBorderColour = m_skin->colour(MenuSkin::kBorder);
    r.MenuSelectTextColour = m_skin->colour(MenuSkin::kSelectText);
    r.MenuSelectBackColour = m_skin->colour(MenuSkin::kSelectBack);
    return r;
}

// --- Menus ------------------------------------------------------------------

void Zhujiemian::chazhao2_Click() {
    // Centred on x = 1200 twips, top at y = 1100 twips, in client coordinates.
    const QPoint anchor = mapToGlobal(QPoint(twipsToPixels(1200), twipsToPixels(1100)));
    zhucaidan->popup(QPoint(anchor.x() - zhucaidan->sizeHint().width() / 2, anchor.y()));
    // The menu knows its final width only once shown.
    zhucaidan->move(anchor.x() - zhucaidan->width() / 2, anchor.y());
}

void Zhujiemian::trayCallback(TrayEvent event) {
    Form_MouseMove();
    if (event == TrayEvent::LeftButtonUp || event == TrayEvent::RightButtonUp)
        zhucaidan->popup(QCursor::pos());
}

void Zhujiemian::addTrayIcon() {
    m_platform.addTrayIcon(this, QStringLiteral("Tavrel"), [this](TrayEvent event) { trayCallback(event); });
}

void Zhujiemian::removeTrayIcon() {
    m_platform.removeTrayIcon();
}

void Zhujiemian::setLayer(const QString& value) {
    m_settings.biaoji = value;
    const auto layers = layerItems();
    for (int i = 0; i < 3; ++i)
        layers[size_t(i)]->setChecked(value == QString::number(i + 1));
    m_platform.messageBox(this, messages::kRestartNotice, messages::kNoticeTitle, kInformationBox);
}

void Zhujiemian::setTray(bool shown) {
    if (shown)
        addTrayIcon();
    else
        removeTrayIcon();
    m_settings.tuopanbiaoji = shown ? QStringLiteral("1") : QStringLiteral("2");
    markTray(shown);
}

void Zhujiemian::markTray(bool shown) {
    caidanxianshi->setChecked(shown);
    caidanbuxianshi->setChecked(!shown);
}

void Zhujiemian::markLayer(bool normal, bool topmost, bool bottom) {
    caidanzhengchang->setChecked(normal);
    caidanzhiqian->setChecked(topmost);
    caidanzhihou->setChecked(bottom);
}

void Zhujiemian::applyOutputFont(const QString& name, const QString& size, const QString& style) {
    setOutputFontName(name);
    setOutputSize(size);
    setOutputStyle(style);
}

// --- Output panel -------------------------------------------------------------

void Zhujiemian::copyText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(shuchu->selectedText());
}

void Zhujiemian::selectAllText() {
    shuchu->selectAllText();
}

void Zhujiemian::saveText() {
    FileDialogRequest request;
    request.filter = kSaveFilter;
    request.fileName = CommonDialog1.fileName;
    const std::optional<QString> chosen = m_platform.saveFileDialog(this, request);
    if (!chosen) return;
    CommonDialog1.fileName = *chosen;
    // Put in place whole or not at all: a failed save never leaves a
    // cut-off or empty file where a good one was.
    const files::WriteResult saved = files::writeWhole(*chosen, gbk::encode(shuchu->text()) + "\r\n");
    if (!saved.ok()) {
        m_platform.messageBox(this,
                              QStringLiteral("无法保存到文件“%1”：%2。\r\n请换一个文件夹或文件名再试。")
                                  .arg(*chosen, saved.describe()),
                              messages::kNoticeTitleColon, kInformationBox);
    }
}

void Zhujiemian::temporaryFont(const QString& family) {
    QFont font = shuchu->font();
    font.setFamily(family);
    shuchu->setFont(font);
}

void Zhujiemian::setOutputFontName(const QString& name) {
    temporaryFont(name);
    m_settings.ziti = name;
    markByCaption(fontItems(), name);
}

void Zhujiemian::setOutputStyle(const QString& style) {
    QFont font = shuchu->font();
    if (style == QStringLiteral("常规")) {
        font.setBold(false);
        font.setItalic(false);
    } else if (style == QStringLiteral("粗体")) {
        font.setBold(true);
    } else if (style == QStringLiteral("斜体")) {
        font.setItalic(true);
    }
    shuchu->setFont(font);
    m_settings.zixing = style;
    markByCaption(styleItems(), style);
}

void Zhujiemian::setOutputSize(const QString& size) {
    QFont font = shuchu->font();
    if (const auto points = config::readNumber(size); points && *points > 0) font.setPointSizeF(*points);
    shuchu->setFont(font);
    m_settings.daxiao = size;
    markByCaption(sizeItems(), size);
}

// --- Notices ------------------------------------------------------------------

void Zhujiemian::showInstructions() {
    shuchu->setText(notices::instructions());
    for (LinkButton* b : linkButtons())
        b->hide();
}

void Zhujiemian::showCallForExtensions() {
    shuchu->setText(notices::callForExtensions());
    for (LinkButton* b : linkButtons())
        b->hide();
}

// --- Secondary windows ------------------------------------------------------------

void Zhujiemian::openSettings() {
    auto* dialog = new Tishi(m_platform, *this, this);
    dialog->open();
}
void Zhujiemian::openRunningPrograms() {
    (new Dangqian(m_platform, this))->showInPlaceOfMain();
}

void Zhujiemian::openRenameTool() {
    (new Bianji(m_platform, this))->showInPlaceOfMain();
}

} // namespace tavrel
