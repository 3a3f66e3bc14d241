#include "app/fengmian.h"
#include "core/app/buildinfo.h"

#include "core/app/startup.h"
#include "core/config/configlocation.h"
#include "platform/platform.h"
#include "ui/art.h"
#include "ui/fonts.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QPainter>

namespace tavrel {

namespace {
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, std::int32_t colour,
                  const QFont& font) {
    auto* label = new Caption(name, text, parent);
    label->setWordWrap(false);
    if (colour >= 0) label->setTextColour(colour);
    label->setFont(font);
    return label;
}
} // namespace

Fengmian::Fengmian(Platform& platform, std::function<void()> handOver, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_platform(platform),
      m_handOver(std::move(handOver)) {
    setObjectName(QStringLiteral("fengmian"));
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(twipsToPixels(6000), twipsToPixels(3480));
    setFont(chineseFont(QStringLiteral("宋体"), 9));

    Image2 = new Picture(QStringLiteral("Image2"), QStringLiteral(":/art/logo.png"), this);
    placeTwips(Image2, 75, 75, 780, 750);
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Varnek"), 0x00FFC0C0,
                       chineseFont(QStringLiteral("宋体"), 10.5, true));
    placeTwips(Label1, 900, 300, 765, 240);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("SoftWare"), 0x00FFC0C0,
                       chineseFont(QStringLiteral("黑体"), 10.5, true));
    placeTwips(Label2, 900, 525, 990, 240);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("版本：V") + buildinfo::version(),
                       0x00404040, chineseFont(QStringLiteral("宋体"), 10.5));
    placeTwips(Label3, 4650, 600, 1230, 225);
    Image1 = new Picture(QStringLiteral("Image1"), QStringLiteral(":/art/title.png"), this);
    placeTwips(Image1, 525, 1350, 2415, 705);
    Label4 = makeLabel(this, QStringLiteral("Label4"),
                       QStringLiteral("Copyright © 2026 Tavrel 开发组  保留所有权利"), 0x00404040, font());
    placeTwips(Label4, 75, 3075, 3975, 240);
    Label5 = makeLabel(this, QStringLiteral("Label5"), QStringLiteral("载入中┅┅"), -1, font());
    placeTwips(Label5, 4950, 3225, 915, 165);
    // The line is taller than its box at this font; let it show whole.
    Label5->resize(std::max(Label5->width(), Label5->sizeHint().width()), Label5->sizeHint().height());

    Timer1.setObjectName(QStringLiteral("Timer1"));
    connect(&Timer1, &QTimer::timeout, this, &Fengmian::Timer1_Timer);
}

bool Fengmian::Form_Load() {
    // An installed program keeps the configuration in the user's own folder;
    // its first start copies the default there before the check.
    const QString dir = m_platform.programDirectory();
    const QString configPath = config::configurationPath(dir, m_platform.userConfigDirectory());
    if (!firstMissingCompanion(dir, configPath).isEmpty()) {
        m_platform.messageBox(nullptr, startup::kMissingFilesMessage, startup::kMissingFilesTitle,
                              kInformationBox);
        m_platform.exitProcess(0);
        return false;
    }
    return xp();
}

bool Fengmian::xp() {
    // When no marker can be made anywhere, another copy may be running
    // unseen: the program does not start, so that two copies never overwrite
    // each other's settings.
    const OtherCopy other = m_platform.previousInstanceRunning();
    if (other != OtherCopy::None) {
        m_platform.messageBox(
            nullptr, other == OtherCopy::Running ? startup::kSecondCopyMessage : startup::kCannotTellMessage,
            startup::kSecondCopyTitle, kInformationBox);
        m_platform.exitProcess(0);
        return false;
    }
    CenterForm();
    Timer1.setInterval(100);
    Timer1.start();
    m_ticks = 0;
    return true;
}

void Fengmian::CenterForm() {
    centreOnScreen(this, m_platform);
}

void Fengmian::Timer1_Timer() {
    ++m_ticks;
    if (m_ticks > 6) {
        // Stopped before the hand-over: the main window's load may open a
        // message box whose event loop would otherwise deliver more ticks.
        Timer1.stop();
        close();
        if (m_handOver) m_handOver();
    }
}

void Fengmian::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_background.isNull())
        m_background.draw(painter, rect());
    else
        painter.fillRect(rect(), QColor(0xcf, 0xe4, 0xf7));
}

} // namespace tavrel
