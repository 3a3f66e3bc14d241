#include "core/config/extrasettings.h"

#include <QList>

namespace tavrel::extras {

namespace {
const QByteArray kCheckKey = QByteArrayLiteral("拖入文件时检查文件内容");
} // namespace

QByteArray write(const ExtraSettings& settings) {
    return kCheckKey + '=' + (settings.checkFileContent ? '1' : '0') + "\r\n";
}

ExtraSettings read(const QByteArray& bytes) {
    ExtraSettings settings;
    for (QByteArray line : bytes.split('\n')) {
        line = line.trimmed();
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || line.left(eq).trimmed() != kCheckKey) continue;
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (value == "0" || value == "1") settings.checkFileContent = value == "1";
    }
    return settings;
}

} // namespace tavrel::extras
