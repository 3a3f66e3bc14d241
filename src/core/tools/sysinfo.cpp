#include "core/tools/sysinfo.h"

#include "core/files/gbk.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace tavrel {

namespace {
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegDword = 4;
} // namespace

bool GetKeyValue(Platform& platform, std::uint32_t root, const QString& keyPath, const QString& valueName,
                 QString* out) {
    const std::optional<RegistryValue> value = platform.registryValue(root, keyPath, valueName);
    if (!value) {
        out->clear();
        return false;
    }
    QByteArray data = value->data;
    if (!data.isEmpty() && data.back() == '\0') data.chop(1);
    if (value->type == kRegSz) {
        *out = gbk::decode(data);
    } else if (value->type == kRegDword) {
        quint32 number = 0;
        for (int i = int(std::min<qsizetype>(data.size(), 4)) - 1; i >= 0; --i)
            number = (number << 8) | static_cast<unsigned char>(data.at(i));
        *out = QString::number(number);
    }
    return true;
}

QString systemInformationCommand(Platform& platform) {
    QString text;
    if (GetKeyValue(platform, kHkeyLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), &text))
        return text; // started as it stands, even when empty
    if (GetKeyValue(platform, kHkeyLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                    QStringLiteral("MSINFO"), &text)) {
        const QString path = text + QStringLiteral("\\MSINFO32.EXE");
        // Where "\\" is no folder separator, test the file by the system's own.
        QString probe = path;
        if (QDir::separator() != QLatin1Char('\\')) probe.replace(QLatin1Char('\\'), QDir::separator());
        const QFileInfo info(probe);
        if (info.isFile() && !info.isHidden()) return path;
    }
    return {};
}

} // namespace tavrel
