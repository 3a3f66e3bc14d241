#include "platform/qtdialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace tavrel::qtdialogs {

QString fileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts.at(i);
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A name that already shows its patterns, "文档文件(*.txt)", is
        // read by Qt as it stands.
        const bool showsPatterns = name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('('));
        out << (showsPatterns ? name : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> openFile(QWidget* owner, const FileDialogRequest& r) {
    QString start = r.initialDirectory;
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
    if (!r.fileName.isEmpty()) start = r.fileName;
    const QString path = QFileDialog::getOpenFileName(owner, r.title, start, fileFilter(r.filter));
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path);
}

std::optional<QString> saveFile(QWidget* owner, const FileDialogRequest& r) {
    const QString start = r.fileName.isEmpty() ? r.initialDirectory : r.fileName;
    // The dialog does not ask before replacing a file, as the program's own
    // save never did.
    const QString path = QFileDialog::getSaveFileName(owner, r.title, start, fileFilter(r.filter), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(path);
}

std::optional<std::int32_t> colour(QWidget* owner) {
    const QColor c = QColorDialog::getColor(Qt::black, owner);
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
