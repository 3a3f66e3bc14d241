#include "core/config/settingsrecord.h"
#include "core/files/gbk.h"

#include <gtest/gtest.h>

namespace tavrel {
namespace {

TEST(ConfigFile, DefaultsAreWrittenByteForByte) {
    SettingsRecord r = SettingsRecord::defaults();
    r.kuozhanmingshu = QStringLiteral("5980");
    r.shijian = QStringLiteral("2026/12/13");
    const QByteArray expected = QByteArray("1\r\n") + QByteArray::fromHex("cbcecce5") + "\r\n" +
                                QByteArray::fromHex("b3a3b9e6") + "\r\n09\r\n5980\r\n1\r\n2026/12/13\r\n" +
                                gbk::encode(QStringLiteral("淡淡素雅")) + "\r\n 16777215 \r\n 12958633 \r\n" +
                                " 12615680 \r\n 16384 \r\n 14142122 \r\n";
    EXPECT_EQ(config::write(r), expected);
}

TEST(ConfigFile, NumbersAreWrittenAsTheSequentialPrintWritesThem) {
    EXPECT_EQ(config::formatNumber(14142122), QByteArray(" 14142122 "));
    EXPECT_EQ(config::formatNumber(0), QByteArray(" 0 "));
    EXPECT_EQ(config::formatNumber(std::int32_t(0x8000000F)), QByteArray("-2147483633 "));
    EXPECT_EQ(config::formatNumber(std::numeric_limits<std::int32_t>::min()), QByteArray("-2147483648 "));
}

TEST(ConfigFile, WriteThenReadGivesTheSameRecord) {
    SettingsRecord r;
    r.biaoji = QStringLiteral("3");
    r.ziti = QStringLiteral("楷体_GB2312");
    r.zixing = QStringLiteral("斜体");
    r.daxiao = QStringLiteral("14");
    r.kuozhanmingshu = QStringLiteral(" 5980 ");
    r.tuopanbiaoji = QStringLiteral("2");
    r.shijian = QStringLiteral("2026-01-02");
    r.fangan = QString();
    r.MenuTitleFromColour = 0;
    r.MenuTitleToColour = std::int32_t(0x8000000F);
    r.MenuBorderColour = -1;
    r.MenuSelectTextColour = 255;
    r.MenuSelectBackColour = std::numeric_limits<std::int32_t>::max();
    const auto back = config::read(config::write(r));
    EXPECT_TRUE(back.problems.isEmpty());
    EXPECT_EQ(back.record, r);
}

TEST(ConfigFile, ReadsOnlyThirteenLinesAndAnyLineEnd) {
    const SettingsRecord d = SettingsRecord::defaults();
    QByteArray bytes = config::write(d) + "fourteenth line\r\n";
    EXPECT_EQ(config::read(bytes).record, d);
    bytes = config::write(d);
    bytes.replace("\r\n", "\n");
    EXPECT_EQ(config::read(bytes).record, d);
    bytes.chop(1); // no line end after the last line
    EXPECT_EQ(config::read(bytes).record, d);
}

TEST(ConfigFile, ColourLinesAcceptOtherNumberForms) {
    const struct {
        const char* text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {" 0 ", 0},          {"42", 42},
        {"  -7", -7},        {"2.5", 2},
        {"3.5", 4},          {"-2.5", -2},
        {"1e3", 1000},       {"", {}},
        {"abc", {}},         {"2147483648", {}},
        {"-2147483649", {}}, {" 12 34 ", {}},
        {"nan", {}},         {"2147483647", 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(config::parseNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(ConfigFile, ADamagedFileKeepsWhatItHasAndNamesWhatIsMissing) {
    const auto result = config::read(QByteArray("2\r\n黑体\r\n"));
    EXPECT_EQ(result.record.biaoji, QStringLiteral("2"));
    // Bytes that are not GBK text still give a value rather than nothing.
    EXPECT_FALSE(result.record.ziti.isEmpty());
    EXPECT_EQ(result.record.zixing, SettingsRecord::defaults().zixing);
    EXPECT_EQ(result.problems.size(), 11);

    QByteArray bytes = config::write(SettingsRecord::defaults());
    bytes.replace(" 16384 ", "green");
    const auto bad = config::read(bytes);
    EXPECT_EQ(bad.record.MenuSelectTextColour, SettingsRecord::defaults().MenuSelectTextColour);
    EXPECT_EQ(bad.problems.size(), 1);
    EXPECT_TRUE(config::read(QByteArray()).problems.size() == 13);
}

} // namespace
} // namespace tavrel

namespace tavrel {
namespace {

TEST(ConfigValues, DatesInTheFormsUsersMeet) {
    const struct {
        const char* text;
        QDate date;
    } cases[] = {
        {"2026/12/13", QDate(2026, 12, 13)},
        {"2026-1-2", QDate(2026, 1, 2)},
        {"2026-01-02", QDate(2026, 1, 2)},
        {"2026.3.4", QDate(2026, 3, 4)},
        {"2026/3/4 10:20:30", QDate(2026, 3, 4)},
        {"2026年3月4日", QDate(2026, 3, 4)},
        {"2026-02-30", QDate()},
        {"13/12/2026", QDate()},
        {"", QDate()},
        {"yesterday", QDate()},
    };
    for (const auto& c : cases) {
        const auto parsed = config::parseDate(QString::fromUtf8(c.text));
        if (c.date.isValid()) {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(*parsed, c.date) << c.text;
        } else {
            EXPECT_FALSE(parsed) << c.text;
        }
    }
}

TEST(ConfigValues, UnusableNumbersTakeTheirDefaultsAndTheRestIsKept) {
    SettingsRecord r = SettingsRecord::defaults();
    r.biaoji = QStringLiteral("x");
    r.daxiao = QStringLiteral("0");
    r.tuopanbiaoji = QString();
    r.ziti = QStringLiteral("Some Font");
    r.shijian = QStringLiteral("not a date");
    r.kuozhanmingshu = QStringLiteral("五千");
    const QStringList replaced = config::sanitise(&r);
    EXPECT_EQ(replaced, (QStringList{"biaoji", "daxiao", "kuozhanmingshu", "tuopanbiaoji"}));
    EXPECT_EQ(r.biaoji, QStringLiteral("1"));
    EXPECT_EQ(r.daxiao, QStringLiteral("09"));
    EXPECT_EQ(r.tuopanbiaoji, QStringLiteral("1"));
    EXPECT_EQ(r.ziti, QStringLiteral("Some Font"));
    EXPECT_EQ(r.shijian, QStringLiteral("not a date"));

    SettingsRecord kept = SettingsRecord::defaults();
    kept.biaoji = QStringLiteral("4");
    kept.daxiao = QStringLiteral("13");
    kept.kuozhanmingshu = QStringLiteral(" 5980 ");
    kept.tuopanbiaoji = QStringLiteral(" 2 ");
    const SettingsRecord before = kept;
    EXPECT_EQ(config::sanitise(&kept), QStringList());
    EXPECT_EQ(kept, before);
}

// Only sizes the settings dialog offers (8 to 13 points) can be shown; any
// other is reset like a value that is not a number.
TEST(ConfigValues, FontSizesOutsideTheDialogsRangeAreReset) {
    const struct {
        const char* size;
        bool kept;
    } cases[] = {{"08", true},  {"8", true},     {" 13 ", true}, {"10.5", true}, {"7.9", false},
                 {"14", false}, {"1000", false}, {"-9", false},  {"1e9", false}, {"", false}};
    for (const auto& c : cases) {
        SettingsRecord r = SettingsRecord::defaults();
        r.daxiao = QString::fromLatin1(c.size);
        const QStringList replaced = config::sanitise(&r);
        EXPECT_EQ(replaced.contains(QStringLiteral("daxiao")), !c.kept) << c.size;
        EXPECT_EQ(r.daxiao, c.kept ? QString::fromLatin1(c.size) : QStringLiteral("09")) << c.size;
    }
}

} // namespace
} // namespace tavrel
