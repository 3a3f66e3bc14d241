#pragma once

#include <QString>

#include <cstdint>

namespace tavrel {

class Platform;

// Reads a registry value as text: REG_SZ data without one terminating zero
// byte (GBK bytes), REG_DWORD as its decimal value; any other type leaves
// `out` as it was. On failure `out` becomes empty and the result is false.
bool GetKeyValue(Platform& platform, std::uint32_t root, const QString& keyPath, const QString& valueName,
                 QString* out);

// The command line that starts the system information tool, found the two
// ways the registry offers; empty when neither finds it.
QString systemInformationCommand(Platform& platform);

namespace sysinfo {
inline const QString kUnavailable = QStringLiteral("此时系统信息不可用");
}

} // namespace tavrel
