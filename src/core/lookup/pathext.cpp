#include "core/lookup/pathext.h"

#include <QDir>

namespace tavrel {

qsizetype lastSeparator(const QString& path) {
    const qsizetype backslash = path.lastIndexOf(QLatin1Char('\\'));
    const QChar native = QDir::separator();
    if (native == QLatin1Char('\\')) return backslash;
    return std::max(backslash, path.lastIndexOf(native));
}

QString GetExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return {};
    if (lastSeparator(path) > dot) return {};
    return path.mid(dot + 1);
}

QString Getwenjianming(const QString& path) {
    const qsizetype sep = lastSeparator(path);
    if (sep < 0) return {};
    return path.mid(sep + 1);
}

} // namespace tavrel
