#include "app/zhujiemian.h"
#include "core/app/messages.h"

#include "core/app/clicheck.h"
#include "core/app/startup.h"
#include "core/config/configfile.h"
#include "core/config/configlocation.h"
#include "core/files/atomicfile.h"
#include "core/lookup/extensionstore.h"
#include "core/lookup/pathext.h"
#include "core/lookup/pinyin.h"
#include "lookup/outputpanel.h"
#include "platform/platform.h"
#include "ui/art.h"
#include "ui/fonts.h"
#include "ui/inputbox.h"
#include "ui/menuskin.h"
#include "ui/widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tavrel {

namespace {
const QString kWelcome = QStringLiteral("欢迎使用《Tavrel》\r\n希望本软件能为您提供帮助！");
const QString kDropHint = QStringLiteral("支持文件拖拽");
const QString kDatabaseTitle = messages::kNoticeTitleColon;
constexpr std::int32_t kLabel1Colour = 0x00FF8080;
constexpr std::int32_t kLabel2Colour = 0x000000FF;

QLineEdit* makeTextBox(QWidget* parent, const QString& name, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setToolTip(tip);
    box->setFocusPolicy(Qt::ClickFocus);
    // The boxes reach below the window's lower edge; the text sits at the
    // top so that it stays whole.
    box->setStyleSheet(
        QStringLiteral("QLineEdit { background: #ffffff; border: 1px solid #7f9db9; padding: 0px 1px; }"));
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box->setTextMargins(0, -2, 0, 0);
    return box;
}

// A wrapped label grows downwards to fit its lines, as far as `bottom`.
// Where the system's font draws lines taller than the design's (CJK fonts
// with large line spacing), the text is set a little smaller until it fits.
void fitLabel(QLabel* label, int bottom) {
    const int room = bottom - label->y();
    QFont font = label->font();
    while (label->heightForWidth(label->width()) > room && font.pointSizeF() > 7) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
    }
    label->resize(label->width(), std::clamp(label->heightForWidth(label->width()), label->height(), room));
}
} // namespace

Zhujiemian::Zhujiemian(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_platform(platform) {
    setObjectName(QStringLiteral("zhujiemian"));
    setWindowTitle(QString());
    setWindowIcon(artIcon(QStringLiteral(":/art/app_icon.png")));
    setFixedSize(twipsToPixels(6360), twipsToPixels(4380));
    setFont(chineseFont(QStringLiteral("宋体"), 10.5));
    setMouseTracking(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    m_skin = new MenuSkin(this);
    buildControls();
    buildMenus();
    connectCommands();
}

Zhujiemian::~Zhujiemian() = default;

void Zhujiemian::buildControls() {
    const QFont small = chineseFont(QStringLiteral("宋体"), 9);

    biaoti = new Picture(QStringLiteral("biaoti"), QStringLiteral(":/art/titlebar.png"), this);
    placeTwips(biaoti, 0, 0, 6360, 525);
    auto titleButton = [this](const QString& name, const QString& art, int left, int width,
                              const QString& tip) {
        auto* pic = new Picture(name, art, this);
        placeTwips(pic, left, 120, width, 365);
        pic->setToolTip(tip);
        return pic;
    };
    wenhao = titleButton(QStringLiteral("wenhao"), QStringLiteral(":/art/btn_help.png"), 5355, 255,
                         QStringLiteral("察看帮助  当你单击时窗体自动缩小"));
    bianwenhao = titleButton(QStringLiteral("bianwenhao"), QStringLiteral(":/art/btn_help_hot.png"), 5325,
                             255, QStringLiteral("单击查看帮助"));
    suoxiao = titleButton(QStringLiteral("suoxiao"), QStringLiteral(":/art/btn_min.png"), 5580, 305,
                          QStringLiteral("单击最小化"));
    biansuoxiao = titleButton(QStringLiteral("biansuoxiao"), QStringLiteral(":/art/btn_min_hot.png"), 5580,
                              305, QStringLiteral("单击最小化窗口"));
    tuichu = titleButton(QStringLiteral("tuichu"), QStringLiteral(":/art/btn_close.png"), 5850, 255,
                         QStringLiteral("单击退出"));
    biantuichu = titleButton(QStringLiteral("biantuichu"), QStringLiteral(":/art/btn_close_hot.png"), 5850,
                             255, QStringLiteral("关闭窗体"));

    chazhao2 = new XpButton(QStringLiteral("chazhao2"), QStringLiteral("菜单"), this);
    placeTwips(chazhao2, 225, 750, 1215, 390);
    shuoming2 = new XpButton(QStringLiteral("shuoming2"), QStringLiteral("说明"), this);
    placeTwips(shuoming2, 225, 1200, 1230, 345);
    shuoming2->setFont(small);
    Label1 = new Caption(QStringLiteral("Label1"), QStringLiteral("搜索天下扩展名"), this);
    placeTwips(Label1, 225, 1800, 1260, 240);
    Label1->setFont(small);
    Label1->setTextColour(kLabel1Colour);
    Label1->setCursor(Qt::PointingHandCursor);
    Label2 = new Caption(QStringLiteral("Label2"), QStringLiteral("检查新版本"), this);
    placeTwips(Label2, 240, 2130, 1455, 375);
    Label2->setFont(small);
    Label2->setTextColour(kLabel2Colour);
    Label2->setToolTip(QStringLiteral("查看是否有新版本"));
    Label2->setCursor(Qt::PointingHandCursor);
    tijiao2 = new XpButton(QStringLiteral("tijiao2"), QStringLiteral("提交"), this);
    placeTwips(tijiao2, 240, 2820, 1215, 375);
    tijiao2->setToolTip(QStringLiteral("提交扩展名"));
    yuyan2 = new XpButton(QStringLiteral("yuyan2"), QStringLiteral("选项"), this);
    placeTwips(yuyan2, 240, 3225, 1215, 375);
    guanyu2 = new XpButton(QStringLiteral("guanyu2"), QStringLiteral("关于"), this);
    placeTwips(guanyu2, 240, 3630, 1215, 375);
    tuichu2 = new XpButton(QStringLiteral("tuichu2"), QStringLiteral("退出"), this);
    placeTwips(tuichu2, 240, 4035, 1215, 375);

    biaoqian = new Caption(QStringLiteral("biaoqian"), QStringLiteral("请输入您所要查询的扩展名"), this);
    placeTwips(biaoqian, 1920, 735, 1095, 375);
    biaoqian->setFont(small);
    fitLabel(biaoqian, twipsToPixels(1245)); // down to the row of tool pictures

    shuru = new InputBox(QStringLiteral("shuru"), kInputMaxLength, this);
    placeTwips(shuru, 3090, 705, 2265, 405);
    shuru->setToolTip(QStringLiteral("在这里输入您所要查的扩展名 也可拖拽文件至此处"));
    shuru->setStyleSheet(QStringLiteral("QLineEdit { background: #ffffff; border: 1px solid #7f9db9; }"));

    chaxun1 = new Picture(QStringLiteral("chaxun1"), QStringLiteral(":/art/magnifier_grey.png"), this);
    placeTwips(chaxun1, 5520, 600, 600, 570);
    chaxun2 = new Picture(QStringLiteral("chaxun2"), QStringLiteral(":/art/magnifier_orange.png"), this);
    placeTwips(chaxun2, 5520, 600, 600, 570);
    chaxun2->setToolTip(QStringLiteral("单击查询扩展名的相关信息"));
    chaxun2->setCursor(Qt::PointingHandCursor);

    fuzhi = new Picture(QStringLiteral("fuzhi"), QStringLiteral(":/art/copy.png"), this);
    placeTwips(fuzhi, 1920, 1245, 255, 270);
    fuzhi->setToolTip(QStringLiteral("复制文本"));
    zhantie = new Picture(QStringLiteral("zhantie"), QStringLiteral(":/art/paste.png"), this);
    placeTwips(zhantie, 2190, 1260, 255, 255);
    zhantie->setToolTip(QStringLiteral("粘贴文本"));
    quanxuan = new Picture(QStringLiteral("quanxuan"), QStringLiteral(":/art/selectall.png"), this);
    placeTwips(quanxuan, 2445, 1260, 255, 255);
    quanxuan->setToolTip(QStringLiteral("全选文本"));
    baocun = new Picture(QStringLiteral("baocun"), QStringLiteral(":/art/save.png"), this);
    placeTwips(baocun, 2715, 1260, 240, 255);
    baocun->setToolTip(QStringLiteral("保存文本"));

    linshiziti = new QComboBox(this);
    linshiziti->setObjectName(QStringLiteral("linshiziti"));
    linshiziti->setEditable(false);
    linshiziti->setFont(small);
    placeTwips(linshiziti, 4425, 1215, 1710, 330);

    shuchu = new OutputPanel(QStringLiteral("shuchu"), this);
    placeTwips(shuchu, 1920, 1515, 4185, 2700);
    shuchu->setFont(small);
    // No style sheet here: it would take over the font that the font
    // commands set (bold and italic included).
    QPalette panel = shuchu->palette();
    panel.setColor(QPalette::Base, Qt::white);
    shuchu->setPalette(panel);

    gengxin = new LinkButton(QStringLiteral("gengxin"), QStringLiteral("检查本软件是否有更新"), this);
    placeTwips(gengxin, 2025, 3330, 3705, 390);
    baidu = new LinkButton(QStringLiteral("baidu"), QStringLiteral("百度"), this);
    placeTwips(baidu, 1995, 3720, 900, 330);
    google = new LinkButton(QStringLiteral("google"), QStringLiteral("Google"), this);
    placeTwips(google, 2895, 3720, 900, 330);
    yisou = new LinkButton(QStringLiteral("yisou"), QStringLiteral("雅虎"), this);
    placeTwips(yisou, 3795, 3705, 900, 330);
    qqsousuo = new LinkButton(QStringLiteral("qqsousuo"), QStringLiteral("QQ搜索"), this);
    placeTwips(qqsousuo, 4695, 3705, 1005, 330);
    for (LinkButton* b : linkButtons()) {
        b->setFont(small);
        b->raise();
    }

    mingxie = makeTextBox(this, QStringLiteral("mingxie"), QStringLiteral("在这里显示鸣谢"));
    placeTwips(mingxie, 1920, 4200, 3585, 270);
    mingxie->setFont(small);
    kuozhanmingshu =
        makeTextBox(this, QStringLiteral("kuozhanmingshu"), QStringLiteral("此版本共收录扩展名"));
    placeTwips(kuozhanmingshu, 5490, 4200, 615, 270);
    kuozhanmingshu->setAlignment(Qt::AlignRight | Qt::AlignTop);
    kuozhanmingshu->setFont(small);

    // Handlers.
    connect(shuru, &QLineEdit::returnPressed, this, &Zhujiemian::query);
    connect(shuru, &InputBox::clicked, this, &Zhujiemian::shuru_Click);
    connect(shuru, &InputBox::dropped, this, &Zhujiemian::shuru_DragDrop);
    connect(chaxun1, &Picture::mouseMoved, this, &Zhujiemian::chaxun1_MouseMove);
    connect(chaxun2, &Picture::clicked, this, &Zhujiemian::query);
    connect(biaoti, &Picture::mouseMoved, this, &Zhujiemian::resetTitleButtons);
    connect(biaoti, &Picture::dragStarted, this, [this] { m_platform.startWindowDrag(this); });
    connect(wenhao, &Picture::mouseMoved, this, [this] {
        bianwenhao->show();
        suoxiao->show();
        wenhao->hide();
        biansuoxiao->hide();
    });
    connect(suoxiao, &Picture::mouseMoved, this, [this] {
        biansuoxiao->show();
        wenhao->show();
        tuichu->show();
        suoxiao->hide();
        bianwenhao->hide();
        biantuichu->hide();
    });
    connect(tuichu, &Picture::mouseMoved, this, [this] {
        biantuichu->show();
        suoxiao->show();
        tuichu->hide();
        biansuoxiao->hide();
    });
    connect(bianwenhao, &Picture::clicked, this, &Zhujiemian::openHelp);
    connect(biansuoxiao, &Picture::clicked, this, [this] { m_platform.minimizeWindow(this); });
    connect(biantuichu, &Picture::clicked, this, &Zhujiemian::tuichuguocheng);

    connect(chazhao2, &QPushButton::clicked, this, &Zhujiemian::chazhao2_Click);
    connect(shuoming2, &QPushButton::clicked, this, &Zhujiemian::showInstructions);
    connect(Label1, &Caption::clicked, this, &Zhujiemian::showCallForExtensions);
    connect(Label1, &Caption::mouseMoved, this, [this] { Label1->setTextColour(0x00FF80FF); });
    connect(Label2, &Caption::mouseMoved, this, [this] { Label2->setTextColour(0x00000000); });
    connect(Label2, &Caption::clicked, this, &Zhujiemian::checkForUpdates);
    connect(tijiao2, &QPushButton::clicked, this, &Zhujiemian::submitExtension);
    connect(yuyan2, &QPushButton::clicked, this, &Zhujiemian::openSettings);
    connect(guanyu2, &QPushButton::clicked, this, &Zhujiemian::openAbout);
    connect(tuichu2, &QPushButton::clicked, this, &Zhujiemian::tuichuguocheng);

    connect(baidu, &QPushButton::clicked, this, [this] { openWebSearch(WebService::Baidu); });
    connect(google, &QPushButton::clicked, this, [this] { openWebSearch(WebService::Google); });
    connect(yisou, &QPushButton::clicked, this, [this] { openWebSearch(WebService::Yisou); });
    connect(qqsousuo, &QPushButton::clicked, this, [this] { openWebSearch(WebService::QQSousuo); });
    connect(gengxin, &QPushButton::clicked, this, &Zhujiemian::checkForUpdates);

    connect(fuzhi, &Picture::clicked, this, &Zhujiemian::copyText);
    connect(quanxuan, &Picture::clicked, this, &Zhujiemian::selectAllText);
    connect(baocun, &Picture::clicked, this, &Zhujiemian::saveText);
    connect(shuchu, &OutputPanel::copyRequested, this, &Zhujiemian::copyText);
    connect(shuchu, &OutputPanel::rightButtonPressed, this, [this](const QPoint& at) { youjian->popup(at); });
    connect(linshiziti, &QComboBox::activated, this,
            [this](int index) { temporaryFont(linshiziti->itemText(index)); });
}

void Zhujiemian::Form_Load() {
    shuchu->setText(kWelcome);
    mingxie->clear();
    shuru->setText(kDropHint);
    setLinkButtonsVisible(false);
    chaxun2->hide();
    chaxun1->show();
    const QString dir = m_platform.programDirectory();
    m_databasePath = programFile(dir, QStringLiteral("data.kxs"));
    m_configPath = config::configurationPath(dir, m_platform.userConfigDirectory());
    ReadSettings();
    readExtraSettings();
    chuandi();
    upgradeAgeNotice();
    applyLayerAtLoad();
    if (m_settings.tuopanbiaoji == QLatin1String("1")) addTrayIcon();
    resetTitleButtons();
    linshiziti->clear();
    linshiziti->addItems(m_platform.screenFonts());
    // The list names the panel's font where it lists it (by the name the
    // panel asks for, or by the font the system gave it); otherwise it shows
    // no choice rather than a font the panel does not use.
    int shown = linshiziti->findText(shuchu->font().family(), Qt::MatchExactly);
    if (shown < 0) shown = linshiziti->findText(QFontInfo(shuchu->font()).family(), Qt::MatchExactly);
    linshiziti->setCurrentIndex(shown);
    centreOnScreen(this, m_platform);
    openDatabase();
    tellWhatWasReset();
}

void Zhujiemian::tellWhatWasReset() {
    // An extension count that could not be read is counted once from the
    // database; the count is written back at exit.
    if (m_configReset.contains(QStringLiteral("kuozhanmingshu")) && m_store) {
        if (const std::optional<qint64> rows = m_store->countRows()) {
            m_settings.kuozhanmingshu = QString::number(*rows);
            kuozhanmingshu->setText(m_settings.kuozhanmingshu);
        }
    }
    if (!m_configNotice.isEmpty())
        m_platform.messageBox(nullptr, m_configNotice, kDatabaseTitle, kInformationBox);
}

void Zhujiemian::upgradeAgeNotice() {
    // A date that cannot be read counts as no age: no notice.
    const std::optional<QDate> stored = config::parseDate(m_settings.shijian);
    const qint64 days = stored ? stored->daysTo(m_platform.today()) : 0;
    Label2->setText(QString::number(days));
    if (Label2->text().toLongLong() > 60) {
        Label2->show();
        Label2->setText(QStringLiteral("已经") + QString::number(days) +
                        QStringLiteral("天未升级。建议立即升级！"));
        fitNotice();
    } else {
        Label2->hide();
    }
}

void Zhujiemian::fitNotice() {
    fitLabel(Label2, tijiao2->y());
}

void Zhujiemian::applyLayerAtLoad() {
    const auto layer = config::readNumber(m_settings.biaoji);
    if (layer == 1.0)
        m_platform.setWindowLayer(this, WindowLayer::Normal);
    else if (layer == 2.0)
        m_platform.setWindowLayer(this, WindowLayer::Topmost);
    else if (layer == 3.0)
        m_platform.setWindowLayer(this, WindowLayer::Bottom);
}

void Zhujiemian::openDatabase() {
    QString error;
    m_store = ExtensionStore::open(m_databasePath, &error, &m_storeProblem);
    if (!m_store) {
        const QString text =
            m_storeProblem == ExtensionStore::Problem::InUse
                ? QStringLiteral("扩展名数据库 data.kxs 正被其他程序使用。本软件可以继续运行，查询时会再试。")
                : QStringLiteral(
                      "扩展名数据库 data.kxs 无法打开（%1）。本软件可以继续运行，但暂时不能查询扩展名。")
                      .arg(error);
        m_platform.messageBox(nullptr, text, kDatabaseTitle, kInformationBox);
        return;
    }
    mingxie->setText(m_store->current().mingxie);
}

void Zhujiemian::query() {
    shuru->setText(trimSpaces(shuru->text()));
    shuru->setText(normaliseQuery(shuru->text()));
    xp();
}

void Zhujiemian::xp() {
    // A database that was locked at start is tried again at each lookup.
    if (!m_store && m_storeProblem == ExtensionStore::Problem::InUse) {
        QString ignored;
        m_store = ExtensionStore::open(m_databasePath, &ignored, &m_storeProblem);
    }
    const LookupOutcome outcome = tavrel::xp(shuru->text(), m_store.get(),
                                             !m_store && m_storeProblem == ExtensionStore::Problem::InUse);
    if (outcome.isPrompt()) {
        shuru->clear();
        shuchu->setText(outcome.panelText);
        return;
    }
    m_lastExtension = outcome.lastExtension;
    shuru->clear();
    setLinkButtonsVisible(false);
    shuchu->setText(outcome.panelText);
    if (outcome.showLinkButtons) setLinkButtonsVisible(true);
    // The credit box follows the current row; a search that found nothing
    // leaves the previous row current.
    if (m_store) mingxie->setText(m_store->current().mingxie);
    shuru->setFocus();
}

void Zhujiemian::shuru_Click() {
    shuru->setSelection(0, int(shuru->text().size()));
}

void Zhujiemian::shuru_DragDrop(bool hasFiles, const QStringList& files) {
    QString path;
    if (hasFiles) {
        setWindowTitle(QString::number(files.size()) + QStringLiteral(" object(s) selected"));
        for (const QString& file : files)
            path = file;
    }
    shuru->setText(GetExtension(path));
    xp();
    if (path.isEmpty() || !m_extras.checkFileContent) return;
    if (!m_namesStore) {
        QString error;
        m_namesStore = ExtensionStore::open(m_databasePath, &error);
    }
    shuchu->setText(cli::filePanelText(
        shuchu->text(), path, true, m_namesStore.get(),
        [this](const QString& type, const QString& ext) { return m_platform.programsFor(type, ext); }));
}

QString Zhujiemian::extrasPath() const {
    // Beside the configuration file, wherever that lives.
    return QFileInfo(m_configPath).dir().filePath(extras::kFileName);
}

void Zhujiemian::readExtraSettings() {
    QFile file(extrasPath());
    m_extrasFileFound = file.open(QIODevice::ReadOnly);
    m_extras = m_extrasFileFound ? extras::read(file.read(4096)) : ExtraSettings{};
}

bool Zhujiemian::writeExtraSettings(QString* error) {
    // An installation that never changed these settings gets no new file.
    if (!m_extrasFileFound && m_extras == ExtraSettings{}) return true;
    const files::WriteResult saved = files::writeWhole(extrasPath(), extras::write(m_extras));
    if (saved.ok()) return true;
    *error = saved.describe();
    return false;
}

void Zhujiemian::chaxun1_MouseMove() {
    chaxun1->hide();
    chaxun2->show();
}

void Zhujiemian::resetTitleButtons() {
    wenhao->show();
    tuichu->show();
    suoxiao->show();
    bianwenhao->hide();
    biantuichu->hide();
    biansuoxiao->hide();
}

void Zhujiemian::Form_MouseMove() {
    chaxun2->hide();
    chaxun1->show();
    resetTitleButtons();
    Label1->setTextColour(kLabel1Colour);
    Label2->setTextColour(kLabel2Colour);
}

void Zhujiemian::setLinkButtonsVisible(bool visible) {
    for (LinkButton* b : linkButtons())
        b->setVisible(visible);
}

void Zhujiemian::tuichuguocheng() {
    m_exiting = true;
    removeTrayIcon();
    // Each file is replaced whole or not at all: a full disk or any other
    // failure leaves the old file as it was, never a cut-off or empty one,
    // which would stop every later start.
    auto reportUnsaved = [this](const QString& path, const QString& error) {
        m_platform.messageBox(
            nullptr,
            QStringLiteral("无法保存设置到“%1”：%2。\r\n本次运行中所做的设置更改将会丢失。").arg(path, error),
            messages::kNoticeTitleColon, kInformationBox);
    };
    const files::WriteResult saved = config::save(m_configPath, currentSettings());
    if (!saved.ok()) reportUnsaved(m_configPath, saved.describe());
    QString extrasError;
    const bool extrasSaved = writeExtraSettings(&extrasError);
    if (!extrasSaved) reportUnsaved(extrasPath(), extrasError);
    // The exit status says whether the settings were saved.
    m_platform.exitProcess(saved.ok() && extrasSaved ? 0 : 1);
}

void Zhujiemian::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0xa0, 0xa0, 0xa0));
    const int x = twipsToPixels(1680);
    painter.drawLine(x, twipsToPixels(600), x, twipsToPixels(4560));
}

void Zhujiemian::mouseMoveEvent(QMouseEvent* event) {
    QWidget::mouseMoveEvent(event);
    Form_MouseMove();
}

void Zhujiemian::closeEvent(QCloseEvent* event) {
    // A request to close from outside (session end, a task manager) ends the
    // program the regular way, so the settings are saved.
    if (m_exiting) {
        event->accept();
        return;
    }
    event->ignore();
    tuichuguocheng();
}

} // namespace tavrel
