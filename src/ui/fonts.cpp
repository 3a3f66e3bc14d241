#include "ui/fonts.h"

#include <QStringList>

namespace tavrel {

void installFontSubstitutes() {
    const QStringList song{QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
                           QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
                           QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList hei{QStringLiteral("SimHei"), QStringLiteral("Microsoft YaHei"),
                          QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")};
    const QStringList kai{QStringLiteral("KaiTi"), QStringLiteral("KaiTi_GB2312"),
                          QStringLiteral("AR PL UKai CN"), QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList li{QStringLiteral("LiSu"), QStringLiteral("AR PL UKai CN"),
                         QStringLiteral("WenQuanYi Zen Hei")};
    const QStringList yuan{QStringLiteral("YouYuan"), QStringLiteral("WenQuanYi Zen Hei"),
                           QStringLiteral("Noto Sans CJK SC")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("黑体"), hei);
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), kai);
    QFont::insertSubstitutions(QStringLiteral("隶书"), li);
    QFont::insertSubstitutions(QStringLiteral("幼圆"), yuan);
}

QFont chineseFont(const QString& family, double pointSize, bool bold) {
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace tavrel
