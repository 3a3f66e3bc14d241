#include "ui/fonts.h"

namespace tavrel {

const std::vector<FontSubstitute>& fontSubstitutes() {
    // Song (Ming) faces have thin strokes; of the free ones Noto Serif CJK
    // SC draws Latin letters and digits at a weight that stays readable at
    // 9 pt, where AR PL UMing's look faint. Kai and Li have no free face of
    // their own style beyond AR PL UKai, the brush-written one; the rounded
    // 幼圆 and the Hei faces get the plain sans-serif.
    static const std::vector<FontSubstitute> table{
        {QStringLiteral("宋体"),
         {QStringLiteral("SimSun"), QStringLiteral("NSimSun"), QStringLiteral("Noto Serif CJK SC"),
          QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN"),
          QStringLiteral("WenQuanYi Zen Hei")}},
        {QStringLiteral("黑体"),
         {QStringLiteral("SimHei"), QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("WenQuanYi Zen Hei")}},
        {QStringLiteral("楷体_GB2312"),
         {QStringLiteral("KaiTi_GB2312"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
          QStringLiteral("Noto Serif CJK SC")}},
        {QStringLiteral("隶书"),
         {QStringLiteral("LiSu"), QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")}},
        {QStringLiteral("幼圆"),
         {QStringLiteral("YouYuan"), QStringLiteral("Noto Sans CJK SC"),
          QStringLiteral("WenQuanYi Zen Hei")}},
    };
    return table;
}

void installFontSubstitutes() {
    for (const FontSubstitute& s : fontSubstitutes())
        QFont::insertSubstitutions(s.name, s.candidates);
}

QFont chineseFont(const QString& family, double pointSize, bool bold) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace tavrel
