// The Chinese font names resolve to the stand-ins of the one table, with the
// fonts that the set-up installs.
#include "ui/fonts.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(Fonts, EveryChineseNameGetsOneOfItsStandIns) {
    for (const FontSubstitute& s : fontSubstitutes()) {
        const QString given = QFontInfo(chineseFont(s.name, 9)).family();
        EXPECT_TRUE(s.candidates.contains(given))
            << s.name.toStdString() << " became " << given.toStdString();
    }
    // 宋体 is not drawn by the thin Ming face whose Latin letters look faint.
    EXPECT_NE(QFontInfo(chineseFont(QStringLiteral("宋体"), 9)).family(), QStringLiteral("AR PL UMing CN"));
}

} // namespace
} // namespace tavrel
