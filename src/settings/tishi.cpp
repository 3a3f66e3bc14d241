#include "settings/tishi.h"
#include "core/app/messages.h"

#include "core/config/schemes.h"
#include "core/config/settingsrecord.h"
#include "platform/platform.h"
#include "settings/settingshost.h"
#include "ui/menuskin.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>

namespace tavrel {

namespace {
const QStringList kFonts{QStringLiteral("宋体"), QStringLiteral("楷体_GB2312"), QStringLiteral("隶书"),
                         QStringLiteral("黑体"), QStringLiteral("幼圆")};
const QStringList kStyles{QStringLiteral("常规"), QStringLiteral("粗体"), QStringLiteral("斜体")};
const QStringList kSizes{QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("10"),
                         QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};

QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

QComboBox* list(QWidget* parent, const QString& name, const QStringList& entries, const QRect& place) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(false); // selection only
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setGeometry(place);
    return box;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}
} // namespace

// --- ColourBox ------------------------------------------------------------------

ColourBox::ColourBox(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
}

void ColourBox::setColour(std::int32_t bgr) {
    m_colour = bgr;
    update();
}

void ColourBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colourFromBgr(m_colour));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// --- Tishi ----------------------------------------------------------------------

Tishi::Tishi(Platform& platform, SettingsHost& host, QWidget* mainWindow)
    : SecondaryWindow(platform, mainWindow,
                      {QStringLiteral("tishi"), QStringLiteral("软件设置"), QStringLiteral("设置"),
                       QStringLiteral("Label1"), 4665, 3795, 4200, 150}),
      m_host(host) {
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(6, 30, 299, 186);
    auto* basic = new QWidget;
    auto* advanced = new QWidget;
    SSTab1->addTab(basic, QStringLiteral("基本设置"));
    SSTab1->addTab(advanced, QStringLiteral("高级设置"));

    xuanze = frame(basic, QStringLiteral("xuanze"), QStringLiteral("窗口的状态"), QRect(6, 4, 281, 46));
    zhengchang = new QRadioButton(QStringLiteral("正常"), xuanze);
    zhiqian = new QRadioButton(QStringLiteral("置前"), xuanze);
    zhihou = new QRadioButton(QStringLiteral("置后"), xuanze);
    int x = 16;
    for (QRadioButton* option : {zhengchang, zhiqian, zhihou}) {
        option->setObjectName(option == zhengchang ? QStringLiteral("zhengchang")
                              : option == zhiqian  ? QStringLiteral("zhiqian")
                                                   : QStringLiteral("zhihou"));
        option->setGeometry(x, 20, 70, 20);
        x += 90;
        // Any change of the selection, by the user or by the dialog, marks
        // the window state as touched.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) m_biaoji = QStringLiteral("2");
        });
    }

    Frame1 = frame(basic, QStringLiteral("Frame1"), QStringLiteral("输出面板字体"), QRect(6, 54, 281, 100));
    label(Frame1, QStringLiteral("字体："), 16, 24);
    ziti = list(Frame1, QStringLiteral("ziti"), kFonts, QRect(64, 20, 200, 22));
    label(Frame1, QStringLiteral("字形："), 16, 50);
    zixing = list(Frame1, QStringLiteral("zixing"), kStyles, QRect(64, 46, 200, 22));
    label(Frame1, QStringLiteral("大小："), 16, 76);
    daxiao = list(Frame1, QStringLiteral("daxiao"), kSizes, QRect(64, 72, 200, 22));

    tuopan = new QCheckBox(QStringLiteral("显示托盘图标"), advanced);
    tuopan->setObjectName(QStringLiteral("tuopan"));
    tuopan->setGeometry(8, 4, 110, 18);
    jiancha = new QCheckBox(QStringLiteral("拖入文件时检查文件内容"), advanced);
    jiancha->setObjectName(QStringLiteral("jiancha"));
    jiancha->setGeometry(122, 4, 170, 18);
    Frame2 = frame(advanced, QStringLiteral("Frame2"), QStringLiteral("菜单设置"), QRect(4, 24, 287, 132));
    yangli = new Picture(QStringLiteral("yangli"), QStringLiteral(":/art/menu_sample.png"), Frame2);
    yangli->setGeometry(8, 18, 52, 106);
    label(Frame2, QStringLiteral("方案："), 68, 20);
    fangan = list(Frame2, QStringLiteral("fangan"), schemeNames(), QRect(106, 16, 172, 22));
    // A labelled colour box: the label at (x, y), the box at boxX on the same row.
    auto colourBox = [](QWidget* parent, const QString& name, const QString& caption, int x, int y,
                        int boxX) {
        label(parent, caption, x, y + 1);
        auto* box = new ColourBox(name, parent);
        box->setGeometry(boxX, y, 22, 16);
        return box;
    };
    Frame3 = frame(Frame2, QStringLiteral("Frame3"), QStringLiteral("菜单标题"), QRect(66, 42, 100, 40));
    cong = colourBox(Frame3, QStringLiteral("cong"), QStringLiteral("从"), 8, 18, 24);
    dao = colourBox(Frame3, QStringLiteral("dao"), QStringLiteral("到"), 54, 18, 70);
    Frame4 = frame(Frame2, QStringLiteral("Frame4"), QStringLiteral("选择项目"), QRect(172, 42, 108, 60));
    wenben = colourBox(Frame4, QStringLiteral("wenben"), QStringLiteral("文字颜色"), 8, 18, 78);
    beijing = colourBox(Frame4, QStringLiteral("beijing"), QStringLiteral("背景颜色"), 8, 38, 78);
    bianjie = colourBox(Frame2, QStringLiteral("bianjie"), QStringLiteral("菜单边界颜色"), 68, 89, 146);
    baocun = new XpButton(QStringLiteral("baocun"), QStringLiteral("保存色彩方案"), Frame2);
    baocun->setGeometry(172, 106, 108, 22);

    queding = new XpButton(QStringLiteral("queding"), QStringLiteral("确定"), this);
    queding->setGeometry(60, 224, 60, 22);
    quxiao = new XpButton(QStringLiteral("quxiao"), QStringLiteral("取消"), this);
    quxiao->setGeometry(126, 224, 60, 22);
    moren = new XpButton(QStringLiteral("moren"), QStringLiteral("默认"), this);
    moren->setGeometry(192, 224, 60, 22);

    connect(queding, &QPushButton::clicked, this, &Tishi::queding_Click);
    connect(quxiao, &QPushButton::clicked, this, &Tishi::quxiao_Click);
    connect(moren, &QPushButton::clicked, this, &Tishi::moren_Click);
    connect(fangan, &QComboBox::activated, this, &Tishi::fangan_Click);
    for (ColourBox* box : colourBoxes())
        connect(box, &ColourBox::clicked, this, [this, box] { colourBox_Click(box); });
    connect(baocun, &QPushButton::clicked, this, &Tishi::baocun_Click);

    Form_Load();
}

void Tishi::Form_Load() {
    zhengchang->setChecked(true);
    m_biaoji = QStringLiteral("1");
    CenterForm();
}

void Tishi::selectLayer(QRadioButton* option) {
    option->setChecked(true);
}

void Tishi::selectEntry(QComboBox* box, const QString& text, const QString& fallback) {
    // A value that is not an entry (a hand-edited file) opens with the default.
    const int index = box->findText(text, Qt::MatchExactly);
    box->setCurrentIndex(index >= 0 ? index : box->findText(fallback, Qt::MatchExactly));
}

void Tishi::open() {
    const SettingsRecord& r = m_host.settingsRecord();
    const auto layer = config::readNumber(r.biaoji);
    selectLayer(layer == 1.0 ? zhengchang : layer == 2.0 ? zhiqian : zhihou);
    tuopan->setChecked(config::readNumber(r.tuopanbiaoji) == 1.0);
    jiancha->setChecked(m_host.extraSettings().checkFileContent);
    const SettingsRecord defaults = SettingsRecord::defaults();
    selectEntry(ziti, r.ziti, defaults.ziti);
    selectEntry(daxiao, r.daxiao, defaults.daxiao);
    selectEntry(zixing, r.zixing, defaults.zixing);
    fill();
    showInPlaceOfMain();
}

void Tishi::fill() {
    const MenuSkin& skin = m_host.menuSkin();
    const auto boxes = colourBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setColour(skin.colour(MenuSkin::kOrder[i]));
    // A name that is not in the list shows the colours in use as custom ones.
    int index = fangan->findText(m_host.settingsRecord().fangan, Qt::MatchExactly);
    if (index < 0) index = fangan->findText(kCustomScheme, Qt::MatchExactly);
    fangan->setCurrentIndex(index);
    fangan_Click(index);
}

void Tishi::fangan_Click(int index) {
    const QString name = fangan->itemText(index);
    if (const auto preset = presetScheme(name)) {
        const auto boxes = colourBoxes();
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setColour(preset->colours[i]);
    }
    m_host.settingsRecord().fangan = name;
}

void Tishi::colourBox_Click(ColourBox* box) {
    const int custom = fangan->findText(kCustomScheme, Qt::MatchExactly);
    fangan->setCurrentIndex(custom);
    fangan_Click(custom);
    // A cancelled colour dialog leaves the box as it was.
    if (const std::optional<std::int32_t> colour = m_platform.colorDialog(this)) box->setColour(*colour);
}

void Tishi::baocun_Click() {
    MenuSkin& skin = m_host.menuSkin();
    const auto boxes = colourBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        skin.setColour(MenuSkin::kOrder[i], boxes[i]->colour());
}

void Tishi::queding_Click() {
    SettingsRecord& r = m_host.settingsRecord();
    if (zhengchang->isChecked())
        r.biaoji = QStringLiteral("1");
    else if (zhiqian->isChecked())
        r.biaoji = QStringLiteral("2");
    else if (zhihou->isChecked())
        r.biaoji = QStringLiteral("3");
    if (config::readNumber(m_biaoji) == 2.0)
        m_platform.messageBox(this, messages::kRestartNotice, messages::kNoticeTitle, kInformationBox);
    const bool tray = tuopan->isChecked();
    r.tuopanbiaoji = tray ? QStringLiteral("1") : QStringLiteral("2");
    m_host.markTray(tray);
    m_host.extraSettings().checkFileContent = jiancha->isChecked();
    // Font, size and style through the same commands as the menu items:
    // they set the panel, the record and the group's check mark.
    m_host.applyOutputFont(ziti->currentText(), daxiao->currentText(), zixing->currentText());
    m_host.markLayer(zhengchang->isChecked(), zhiqian->isChecked(), zhihou->isChecked());
    unloadAndShowMain();
}

void Tishi::quxiao_Click() {
    unloadAndShowMain();
}

void Tishi::moren_Click() {
    // The same defaults as a configuration file that lacks these lines.
    const SettingsRecord defaults = SettingsRecord::defaults();
    const auto layer = config::readNumber(defaults.biaoji);
    selectLayer(layer == 2.0 ? zhiqian : layer == 3.0 ? zhihou : zhengchang);
    selectEntry(ziti, defaults.ziti, QString());
    selectEntry(daxiao, defaults.daxiao, QString());
    selectEntry(zixing, defaults.zixing, QString());
    tuopan->setChecked(config::readNumber(defaults.tuopanbiaoji) == 1.0);
    jiancha->setChecked(ExtraSettings{}.checkFileContent);
}

} // namespace tavrel
