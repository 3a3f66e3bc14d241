#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

namespace tavrel {

// A Chinese font name the program uses and the fonts that stand in for it,
// best first: the Windows font itself where it is installed, then what a
// Chinese Linux desktop offers in the same style.
struct FontSubstitute {
    QString name;
    QStringList candidates;
};

// The one table of stand-ins for 宋体, 黑体, 楷体_GB2312, 隶书 and 幼圆.
const std::vector<FontSubstitute>& fontSubstitutes();

// Registers the table with Qt, so that each name gives a fitting typeface
// where the Windows font is not installed.
void installFontSubstitutes();

// A font by name and size in points, in the GB2312 character set.
QFont chineseFont(const QString& family, double pointSize, bool bold = false);

} // namespace tavrel
