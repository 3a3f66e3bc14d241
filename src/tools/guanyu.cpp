#include "tools/guanyu.h"

#include "core/app/buildinfo.h"
#include "core/tools/sysinfo.h"
#include "core/tools/weblinks.h"
#include "platform/platform.h"
#include "ui/fonts.h"
#include "ui/shellopen.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace tavrel {

namespace {
const QColor kFrameGrey(152, 149, 144);

// Shrinks a text box to the whole lines that fit in its height, so that
// no line shows cut in half at its lower edge.
void showWholeLines(QPlainTextEdit* box) {
    QTextCursor cursor(box->document());
    const int top = box->cursorRect(cursor).top();
    if (!cursor.movePosition(QTextCursor::NextBlock)) return;
    const int pitch = box->cursorRect(cursor).top() - top;
    if (pitch <= 0) return;
    // The frame is all that lies around the text vertically: the box has a
    // vertical scroll bar only. (The viewport is not laid out before the
    // window is first shown, so its own height cannot be asked.)
    // The view ends where a line ends: the next line does not begin to show.
    const int frame = 2 * box->frameWidth();
    const int lines = std::max(1, (box->height() - frame - top) / pitch);
    box->setFixedHeight(frame + top + lines * pitch);
}
} // namespace

QString Guanyu::creditText() {
    return QStringLiteral("『Varnek』制作\r\nQQ：") + buildinfo::makerQq() + QStringLiteral("\r\nE-mail：") +
           buildinfo::makerMail();
}

QString Guanyu::thanksText() {
    return QStringLiteral(
        "    "
        "\r\n望您能为程序提出宝贵的意见，我的进步离不开您对\r\n我的支持。\r\n特别鸣谢以下朋友对本软件的支持："
        "\r\n"
        "Tavrel 编辑组，shared-mime-info 的全体贡献者，\r\n所有提交扩展名的朋友，所有测试用户\r\n");
}

Guanyu::Guanyu(Platform& platform, QWidget* mainWindow)
    : SecondaryWindow(platform, mainWindow,
                      {QStringLiteral("guanyu"), QString(), QStringLiteral("关于"), QStringLiteral("Label3"),
                       4875, 4095, 4425, 150}) {
    Label3 = heading;
    Picture1 = new Picture(QStringLiteral("Picture1"), QStringLiteral(":/art/about.png"), this);
    Picture1->setGeometry(16, 40, 64, 64);

    Label4 = new QLabel(QStringLiteral("Tavrel"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(chineseFont(QStringLiteral("宋体"), 16, true));
    Label4->setGeometry(90, 42, 220, 28);
    Label1 = new QLabel(QStringLiteral("V") + buildinfo::version() + QStringLiteral(" 正式版"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(90, 74, 220, 18);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(16, 108, 293, 72);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setAutoFillBackground(true);
    QPalette grey = Frame1->palette();
    grey.setColor(QPalette::Window, kFrameGrey);
    grey.setColor(QPalette::Base, kFrameGrey);
    Frame1->setPalette(grey);
    Label5 = new QLabel(QStringLiteral("扩展名定义："), Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(8, 5, 110, 16);
    shuzi = new QLabel(Frame1);
    shuzi->setObjectName(QStringLiteral("shuzi"));
    shuzi->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shuzi->setGeometry(150, 5, 135, 16);
    xinxi = new Caption(QStringLiteral("xinxi"), QString(), Frame1);
    xinxi->setGeometry(8, 23, 277, 46);
    xinxi->setCursor(Qt::PointingHandCursor);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setGeometry(16, 186, 293, 52);
    Text1->setPalette(grey);
    // The thank-you lines are broken by hand; a slightly smaller font keeps
    // each on one line.
    QFont thanksFont = Text1->font();
    thanksFont.setPointSizeF(8);
    Text1->setFont(thanksFont);
    Text1->setPlainText(thanksText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    showWholeLines(Text1);

    Label2 = new QLabel(QStringLiteral("警告：本软件受著作权法保护。"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 248, 150, 16);
    QFont small = font();
    small.setPointSizeF(8);
    Label2->setFont(small);
    xitongxinxi2 = new XpButton(QStringLiteral("xitongxinxi2"), QStringLiteral("系统信息"), this);
    xitongxinxi2->setGeometry(172, 244, 70, 22);
    queding2 = new XpButton(QStringLiteral("queding2"), QStringLiteral("确定"), this);
    queding2->setGeometry(248, 244, 61, 22);

    zhu = new QMenu(QStringLiteral("主菜单"), this);
    zhu->setObjectName(QStringLiteral("zhu"));
    zhuye = zhu->addAction(QStringLiteral("作者主页"));
    zhuye->setObjectName(QStringLiteral("zhuye"));
    xinxiang = zhu->addAction(QStringLiteral("作者信箱"));
    xinxiang->setObjectName(QStringLiteral("xinxiang"));

    connect(queding2, &QPushButton::clicked, this, &Guanyu::queding2_Click);
    connect(xitongxinxi2, &QPushButton::clicked, this, &Guanyu::StartSysInfo);
    connect(xinxi, &Caption::clicked, this, &Guanyu::xinxi_Click);
    connect(zhuye, &QAction::triggered, this, &Guanyu::zhuye_Click);
    connect(xinxiang, &QAction::triggered, this, &Guanyu::xinxiang_Click);
    Form_Load();
}

void Guanyu::Form_Load() {
    xinxi->setText(creditText().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    CenterForm();
}

void Guanyu::queding2_Click() {
    unloadAndShowMain();
}

void Guanyu::xinxi_Click() {
    zhu->popup(QCursor::pos());
}

void Guanyu::zhuye_Click() {
    m_platform.minimizeWindow(this);
    openThroughShell(m_platform, this, web::homePageAddress(), m_platform.programDirectory(),
                     ShowCommand::ShowNormal);
}

void Guanyu::xinxiang_Click() {
    m_platform.minimizeWindow(this);
    openThroughShell(m_platform, this, web::contactMailAddress(), m_platform.programDirectory(),
                     ShowCommand::ShowNormal);
}

void Guanyu::StartSysInfo() {
    const std::optional<QString> command = m_platform.systemInformationTool();
    if (command && !command->isEmpty() && m_platform.startCommandLine(*command, ShowCommand::ShowNormal))
        return;
    m_platform.messageBox(this, sysinfo::kUnavailable, QString(), kPlainBox);
}

} // namespace tavrel
