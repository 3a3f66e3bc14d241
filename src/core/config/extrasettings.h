#pragma once

#include <QByteArray>
#include <QString>

namespace tavrel {

// Settings that came after the thirteen lines of 程序配置.kxp. They live in a
// file of their own beside it, so that the thirteen lines stay exactly as
// they are and an older installation, which has no such file, keeps working
// with the defaults.
struct ExtraSettings {
    // "拖入文件时检查文件内容": a dropped file gets the 文件检查 block.
    bool checkFileContent = true;
    bool operator==(const ExtraSettings&) const = default;
};

namespace extras {

inline const QString kFileName = QStringLiteral("附加设置.kxp");

// The file's bytes: UTF-8 lines "名称=值", each ended by CR LF.
QByteArray write(const ExtraSettings& settings);
// Reads the file's bytes; a missing file, an unknown line or a value that is
// not 0 or 1 leaves the default in place.
ExtraSettings read(const QByteArray& bytes);

} // namespace extras
} // namespace tavrel
