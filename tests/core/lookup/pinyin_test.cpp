#include "core/files/gbk.h"
#include "core/lookup/pinyin.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

QString fromGbk(unsigned code) {
    QByteArray bytes;
    bytes.append(char(code >> 8));
    bytes.append(char(code & 0xFF));
    return gbk::decode(bytes);
}

struct Bound {
    unsigned code;
    char initial;
    char below; // initial of the character whose code is one less
};

// Each row's first character, and the character just below it, which still
// belongs to the row before.
const Bound kBounds[] = {
    {0xB0C5, 'B', 'A'}, {0xB2C1, 'C', 'B'}, {0xB4EE, 'D', 'C'}, {0xB6EA, 'E', 'D'}, {0xB7A2, 'F', 'E'},
    {0xB8C1, 'G', 'F'}, {0xB9FE, 'H', 'G'}, {0xBBF7, 'J', 'H'}, {0xBFA6, 'K', 'J'}, {0xC0AC, 'L', 'K'},
    {0xC2E8, 'M', 'L'}, {0xC4C3, 'N', 'M'}, {0xC5B6, 'O', 'N'}, {0xC5BE, 'P', 'O'}, {0xC6DA, 'Q', 'P'},
    {0xC8BB, 'R', 'Q'}, {0xC8F6, 'S', 'R'}, {0xCBFA, 'T', 'S'}, {0xCDDA, 'W', 'T'}, {0xCEF4, 'X', 'W'},
    {0xD1B9, 'Y', 'X'}, {0xD4D1, 'Z', 'Y'},
};

TEST(Py, EachRowStartsAtItsBoundAndTheCharacterBelowBelongsToThePreviousRow) {
    for (const Bound& b : kBounds) {
        const QString first = fromGbk(b.code);
        const QString below = fromGbk(b.code - 1);
        ASSERT_EQ(first.size(), 1) << std::hex << b.code;
        EXPECT_EQ(py(first), QString(QLatin1Char(b.initial))) << std::hex << b.code;
        EXPECT_EQ(py(below), QString(QLatin1Char(b.below))) << std::hex << (b.code - 1);
    }
}

TEST(Py, CharactersByClass) {
    const struct {
        QString input;
        QString expected;
        const char* what;
    } cases[] = {
        {QStringLiteral("啊"), QStringLiteral("A"), "first character of row A"},
        {QStringLiteral("芭"), QStringLiteral("B"), "first of row B"},
        {QStringLiteral("匝"), QStringLiteral("Z"), "first of row Z"},
        {QStringLiteral("座"), QStringLiteral("Z"), "last of level one"},
        {QStringLiteral("亍"), QStringLiteral("Z"), "level two (D8A1) counts as Z"},
        {QStringLiteral("齄"), QStringLiteral("Z"), "last GB2312 character"},
        {QStringLiteral("丂"), QStringLiteral("0"), "GBK extension below 啊 (8140)"},
        {QStringLiteral("文"), QStringLiteral("W"), "common character"},
        {QStringLiteral("档"), QStringLiteral("D"), "common character"},
        {QStringLiteral("Ａ"), QStringLiteral("0"), "full-width letter"},
        {QStringLiteral("１"), QStringLiteral("0"), "full-width digit"},
        {QStringLiteral("（"), QStringLiteral("0"), "full-width bracket"},
        {QStringLiteral("é"), QStringLiteral("0"), "pinyin letter with tone mark"},
        {QStringLiteral("a"), QStringLiteral("A"), "small letter"},
        {QStringLiteral("z"), QStringLiteral("Z"), "small letter"},
        {QStringLiteral("Q"), QStringLiteral("Q"), "capital"},
        {QStringLiteral("7"), QStringLiteral("7"), "digit"},
        {QStringLiteral("."), QStringLiteral("."), "dot"},
        {QStringLiteral(" "), QStringLiteral(" "), "space"},
        {QStringLiteral("€"), QStringLiteral("€"), "single-byte 0x80 of code page 936"},
        {QString(QChar(0x0414)), QStringLiteral("0"), "Cyrillic letter, double-byte in GBK"},
        {QString(QChar(0x0E01)), QStringLiteral("?"), "Thai letter, not in GBK"},
        {QString(QChar(0xD83D)), QStringLiteral("?"), "lone surrogate half"},
        {QStringLiteral("文档"), QStringLiteral("W"), "only the first character counts"},
        {QString(), QString(), "empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(py(c.input), c.expected) << c.what;
}

TEST(NormaliseQuery, TypedTextReachesTheLookupAsExpected) {
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {QStringLiteral("doc"), QStringLiteral("DOC")},
        {QStringLiteral("Doc"), QStringLiteral("DOC")},
        {QStringLiteral("  DOC  "), QStringLiteral("DOC")},
        {QStringLiteral("文档"), QStringLiteral("WD")},
        {QStringLiteral("a文"), QStringLiteral("AW")},
        {QStringLiteral("7z"), QStringLiteral("7z")},
        {QStringLiteral("7ZIP"), QStringLiteral("7ZIP")},
        {QStringLiteral("3gp"), QStringLiteral("3gp")},
        {QStringLiteral("z7"), QStringLiteral("Z7")},
        {QStringLiteral("gp3"), QStringLiteral("GP3")},
        {QStringLiteral("３gp"), QStringLiteral("0GP")},
        {QStringLiteral("文（"), QStringLiteral("W0")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral(".."), QStringLiteral("..")},
        {QStringLiteral("\tdoc"), QStringLiteral("\tDOC")},
        {QStringLiteral("支持文件拖拽"), QStringLiteral("ZCWJTZ")},
        {QStringLiteral("d😀"), QStringLiteral("D??")},
        {QStringLiteral("文档文档文档文档文档文档文档文档文档文档"), QStringLiteral("WDWDWDWDWDWDWDWDWDWD")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseQuery(c.input), c.expected) << c.input.toStdString();
}

TEST(TrimSpaces, RemovesOnlyAsciiSpaces) {
    EXPECT_EQ(trimSpaces(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(trimSpaces(QStringLiteral("\r\n a \t")), QStringLiteral("\r\n a \t"));
    EXPECT_EQ(trimSpaces(QStringLiteral("\u3000a\u3000")), QStringLiteral("\u3000a\u3000"));
    EXPECT_EQ(trimSpaces(QStringLiteral("    ")), QString());
}

TEST(Gbk, EncodesAndDecodesTheCodePage) {
    EXPECT_EQ(gbk::encode(QStringLiteral("宋体")), QByteArray::fromHex("cbcecce5"));
    EXPECT_EQ(gbk::encode(QStringLiteral("常规")), QByteArray::fromHex("b3a3b9e6"));
    EXPECT_EQ(gbk::encode(QStringLiteral("a😀b")), QByteArray("a?b"));
    EXPECT_EQ(gbk::decode(QByteArray::fromHex("cbcecce5")), QStringLiteral("宋体"));
    EXPECT_EQ(gbk::charCode(QChar(u'啊')), 0xB0A1 - 65536);
    EXPECT_EQ(gbk::charCode(QChar(u'A')), 65);
}

} // namespace
} // namespace tavrel
