#include "core/lookup/pathext.h"

#include <algorithm>

namespace tavrel {

// "\" as the design has it, and "/": a separator on Linux, and on Windows
// as well, where a path given as C:/Docs/a.b or /tmp/x.y/z is just as valid.
qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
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
