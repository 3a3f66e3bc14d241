#pragma once

#include <QFont>
#include <QString>

namespace tavrel {

// Maps the Chinese font names the program uses (宋体, 黑体, 楷体_GB2312,
// 隶书, 幼圆) to fonts that this system has, so that each name still gives
// a fitting typeface where the Windows font is not installed.
void installFontSubstitutes();

// A font by name and size in points, in the GB2312 character set.
QFont chineseFont(const QString& family, double pointSize, bool bold = false);

} // namespace tavrel
