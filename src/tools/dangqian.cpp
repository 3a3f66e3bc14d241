#include "tools/dangqian.h"

#include "platform/platform.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>

namespace tavrel {

namespace {
QString countLine(std::int32_t count, const QString& what) {
    return QStringLiteral("当前系统共有：") + QString::number(count) + what;
}

// Rows a little taller than the font's line: some Chinese fonts draw the
// underscore below the line they report, where a row of the font's own
// height cuts it off, and a module path then reads "x86 64-linux-gnu".
class RoomyRows : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 4);
    }
};
} // namespace

Dangqian::Dangqian(Platform& platform, QWidget* mainWindow)
    : SecondaryWindow(platform, mainWindow,
                      {QStringLiteral("dangqian"), QStringLiteral("查看当前所运行的程序"),
                       QStringLiteral("当前运行的程序"), QStringLiteral("Label1"), 5700, 4200, 5175, 150}) {
    Label1 = heading;
    Label2 = new QLabel(QStringLiteral("    "
                                       "利用本程序可以获得当前系统运行的所有程序而且包括隐藏的程序，有了它可"
                                       "以使您对自己的系统了解的更多！"),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(14, 34, 352, 36);

    chakan = new XpButton(QStringLiteral("chakan"), QStringLiteral("窗口"), this);
    chakan->setGeometry(14, 80, 64, 26);
    chengxu = new XpButton(QStringLiteral("chengxu"), QStringLiteral("程序"), this);
    chengxu->setGeometry(14, 114, 64, 26);
    mokuai = new XpButton(QStringLiteral("mokuai"), QStringLiteral("模块"), this);
    mokuai->setGeometry(14, 148, 64, 26);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSortingEnabled(false);
    List1->setItemDelegate(new RoomyRows(List1));
    List1->setGeometry(88, 78, 278, 160);

    yunxingshu = new QLabel(this);
    yunxingshu->setObjectName(QStringLiteral("yunxingshu"));
    yunxingshu->setGeometry(14, 248, 270, 18);
    tuichu = new XpButton(QStringLiteral("tuichu"), QStringLiteral("确定"), this);
    tuichu->setGeometry(296, 246, 70, 24);

    connect(chakan, &QPushButton::clicked, this, &Dangqian::chakan_Click);
    connect(chengxu, &QPushButton::clicked, this, &Dangqian::chengxu_Click);
    connect(mokuai, &QPushButton::clicked, this, &Dangqian::mokuai_Click);
    connect(tuichu, &QPushButton::clicked, this, &Dangqian::unloadAndShowMain);
    CenterForm();
}

void Dangqian::chakan_Click() {
    m_platform.setWindowLayer(this, WindowLayer::Topmost);
    List1->clear();
    m_count = 1;
    for (const QString& title : m_platform.topLevelWindowTitles()) {
        if (title.isEmpty()) continue;
        List1->addItem(title);
        ++m_count;
    }
    yunxingshu->setText(countLine(m_count, QStringLiteral("个窗口在运行 ")));
}

void Dangqian::chengxu_Click() {
    List1->clear();
    m_count = 0;
    if (const auto processes = m_platform.processSnapshot()) {
        for (const ProcessEntry& p : *processes) {
            List1->addItem(p.exeFile);
            ++m_count;
        }
    }
    yunxingshu->setText(countLine(m_count, QStringLiteral("个程序在运行 ")));
}

void Dangqian::mokuai_Click() {
    List1->clear();
    m_count = 0;
    const auto processes = m_platform.processSnapshot();
    if (!processes) return;
    for (const ProcessEntry& p : *processes) {
        const auto modules = m_platform.moduleSnapshot(p.processId);
        if (!modules) continue;
        for (const ModuleEntry& m : *modules) {
            // A snapshot may describe another process than the one asked
            // for (ID 0 gives the caller's own): keep only the owner's.
            if (m.processId != p.processId) continue;
            List1->addItem(m.exePath);
            ++m_count;
        }
    }
    yunxingshu->setText(countLine(m_count, QStringLiteral("个模块在运行 ")));
}

} // namespace tavrel
