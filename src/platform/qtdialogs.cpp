#include "platform/qtdialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace tavrel::qtdialogs {

namespace {
// On Windows "*.*" matches every file, one without an extension too; Qt
// matches it literally (a name with a dot), so it becomes "*".
QString allFiles(QString patterns) {
    patterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    return patterns;
}

// The folder a dialog starts in: the requested one where it exists on
// this system ("c:\\" does not on Linux), else the user's home folder.
QString startFolder(const QString& requested) {
    return !requested.isEmpty() && QFileInfo(requested).isDir() ? requested : QDir::homePath();
}

// The parts of Qt's colour dialog that choose a colour of one's own: the
// hue and saturation field, the luminance bar and the value boxes.
QList<QWidget*> customColourPanel(QColorDialog& dialog) {
    QList<QWidget*> out;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        const QLatin1String name(w->metaObject()->className());
        if (name.endsWith(QLatin1String("QColorPicker")) ||
            name.endsWith(QLatin1String("QColorLuminancePicker")) ||
            name.endsWith(QLatin1String("QColorShower")))
            out << w;
    }
    return out;
}
} // namespace

QString fileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts.at(i);
        QString patterns = allFiles(parts.at(i + 1));
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that already shows its patterns, "文档文件(*.txt)", is
        // read by Qt as it stands.
        const bool showsPatterns = name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('('));
        out << (showsPatterns ? allFiles(name) : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& r) {
    const QString start = r.fileName.isEmpty() ? startFolder(r.initialDirectory) : r.fileName;
    const QString path = QFileDialog::getOpenFileName(owner, r.title, start, fileFilter(r.filter));
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path);
}

std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& r) {
    const QString start = r.fileName.isEmpty() ? startFolder(r.initialDirectory) : r.fileName;
    // The dialog does not ask before replacing a file, as the program's own
    // save never did.
    const QString path = QFileDialog::getSaveFileName(owner, r.title, start, fileFilter(r.filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path);
}

std::optional<std::int32_t> colour(QWidget* owner) {
    QColorDialog dialog(Qt::black, owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("colourDialog"));
    // The dialog opens small, with the basic and custom colours only, as
    // the system's colour dialog does on Windows; a button spreads out the
    // panel that makes a colour of one's own.
    const QList<QWidget*> panel = customColourPanel(dialog);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>(); buttons && !panel.isEmpty()) {
        QPushButton* more =
            buttons->addButton(QStringLiteral("规定自定义颜色(&D) >>"), QDialogButtonBox::ActionRole);
        more->setObjectName(QStringLiteral("defineCustomColours"));
        for (QWidget* w : panel)
            w->hide();
        QObject::connect(more, &QPushButton::clicked, &dialog, [panel, more] {
            for (QWidget* w : panel)
                w->show();
            more->setEnabled(false);
        });
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QColor c = dialog.selectedColor();
    if (!c.isValid()) return std::nullopt;
    return std::int32_t(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QSize screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(1024, 768);
}

QStringList screenFonts() {
    return QFontDatabase::families();
}

} // namespace tavrel::qtdialogs
