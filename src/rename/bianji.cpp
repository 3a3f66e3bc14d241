#include "rename/bianji.h"

#include "core/files/renamefile.h"
#include "core/lookup/pathext.h"
#include "platform/platform.h"
#include "ui/inputbox.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace tavrel {

namespace {
QLabel* label(QWidget* parent, const QString& text, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// A name part that would take the file out of its folder, or name no file.
bool unsafeNamePart(const QString& part) {
    return part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')) || part.contains(QChar(0));
}
} // namespace

Bianji::Bianji(Platform& platform, QWidget* mainWindow)
    : SecondaryWindow(platform, mainWindow,
                      {QStringLiteral("bianji"), QStringLiteral("编辑扩展名"),
                       QStringLiteral("编辑文件名或扩展名"), QStringLiteral("Label1"), 5040, 3015, 4500,
                       75}) {
    label(this, QStringLiteral("请输入文件的全路径："), 14, 40);
    wenjian = new InputBox(QStringLiteral("wenjian"), 32767, this);
    wenjian->setGeometry(14, 58, 240, 24);
    wenjian->setText(QStringLiteral("支持文件拖拽"));
    liulan = new XpButton(QStringLiteral("liulan"), QStringLiteral("浏览"), this);
    liulan->setGeometry(262, 58, 60, 24);

    label(this, QStringLiteral("新文件名："), 14, 104);
    wenjianming = new QLineEdit(this);
    wenjianming->setObjectName(QStringLiteral("wenjianming"));
    wenjianming->setGeometry(84, 100, 238, 22);
    label(this, QStringLiteral("新扩展名："), 14, 132);
    kuozhanming = new QLineEdit(this);
    kuozhanming->setObjectName(QStringLiteral("kuozhanming"));
    kuozhanming->setGeometry(84, 128, 238, 22);

    xianshi = new QLabel(this);
    xianshi->setObjectName(QStringLiteral("xianshi"));
    xianshi->setGeometry(14, 172, 170, 18);
    QPalette red = xianshi->palette();
    red.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    xianshi->setPalette(red);
    genggai = new XpButton(QStringLiteral("genggai"), QStringLiteral("更改"), this);
    genggai->setGeometry(190, 168, 62, 24);
    fanhui = new XpButton(QStringLiteral("fanhui"), QStringLiteral("返回"), this);
    fanhui->setGeometry(260, 168, 62, 24);

    connect(wenjian, &InputBox::clicked, this,
            [this] { wenjian->setSelection(0, int(wenjian->text().size())); });
    connect(wenjian, &InputBox::dropped, this, &Bianji::wenjian_DragDrop);
    connect(liulan, &QPushButton::clicked, this, &Bianji::liulan_Click);
    connect(genggai, &QPushButton::clicked, this, &Bianji::genggai_Click);
    connect(fanhui, &QPushButton::clicked, this, &Bianji::unloadAndShowMain);
    // Any change of the two boxes, typed or set here, enables the button.
    connect(wenjianming, &QLineEdit::textChanged, this, [this] { genggai->setEnabled(true); });
    connect(kuozhanming, &QLineEdit::textChanged, this, [this] { genggai->setEnabled(true); });

    // Two lines divide the path row, the name rows and the bottom row.
    for (const int y : {91, 159}) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(10, y, width() - 20, 3);
    }

    CenterForm();
    genggai->setEnabled(false);
}

void Bianji::Split(const QString& path) {
    const QString extension = GetExtension(path);
    const QString name = Getwenjianming(path);
    kuozhanming->setText(extension);
    // A name with a dot loses the dot and the extension; a name without
    // one (a file without extension, most folders) stays whole, so that the
    // old name can be rebuilt below.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    wenjianming->setText(dot >= 0 ? name.left(dot) : name);
    const qsizetype sep = lastSeparator(path);
    m_separator = sep >= 0 ? path.at(sep) : QDir::separator();
    m_sourceFolder = sep >= 0 ? path.left(sep) : QString();
    m_sourceFileName =
        dot >= 0 ? wenjianming->text() + QLatin1Char('.') + kuozhanming->text() : wenjianming->text();
}

void Bianji::wenjian_DragDrop(bool hasFiles, const QStringList& files) {
    if (!hasFiles) return;
    setWindowTitle(QString::number(files.size()) + QStringLiteral(" object(s) selected"));
    for (const QString& file : files)
        wenjian->setText(file);
    Split(wenjian->text());
}

void Bianji::liulan_Click() {
    FileDialogRequest request;
    request.initialDirectory = QStringLiteral("c:\\");
    request.filter = QStringLiteral("所有文件|*.*");
    request.fileName = m_dialogFileName;
    if (const std::optional<QString> chosen = m_platform.openFileDialog(this, request)) {
        wenjian->setText(*chosen);
        m_dialogFileName = *chosen;
    }
    // A cancel splits again what the dialog held from its last choice.
    if (m_dialogFileName.isEmpty()) return;
    Split(m_dialogFileName);
}

void Bianji::genggai_Click() {
    const QString name = wenjianming->text();
    const QString extension = kuozhanming->text();
    const QString newName = name + QLatin1Char('.') + extension;
    bool ok = false;
    // Nothing loaded, or a new name that would leave the folder or name no
    // file at all, is refused like any other failed rename.
    if (!m_sourceFileName.isEmpty() && !unsafeNamePart(name) && !unsafeNamePart(extension) &&
        newName != QLatin1String(".") && newName != QLatin1String("..")) {
        const QString folder = m_sourceFolder + m_separator;
        ok = renameNoReplace(folder + m_sourceFileName, folder + newName);
    }
    xianshi->setText(ok ? kSuccess : kFailure);
}

} // namespace tavrel
