#include "platform/windows/win32api.h"

#include <gtest/gtest.h>

namespace tavrel::win32 {
namespace {

// The ANSI calls convert with the system's ANSI code page; the program
// converts with 936. They agree only where the system's page is 936, as on
// the users' machines (tests/windows/wine-run.sh sets it for Wine).
TEST(Environment, TheAnsiCodePageIsTheUsersOne) {
    EXPECT_EQ(GetACP(), kGbkCodePage);
}

TEST(Gbk, KnownCharactersHaveTheirCodesBothWays) {
    struct Case {
        const wchar_t* text;
        const char* bytes;
    };
    const Case cases[] = {
        {L"宋体", "\xCB\xCE\xCC\xE5"},
        {L"常规", "\xB3\xA3\xB9\xE6"},
        {L"啊", "\xB0\xA1"},
        {L"a.TXT 啊", "a.TXT \xB0\xA1"},
        {L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(toGbk(c.text), std::string(c.bytes));
        EXPECT_EQ(fromGbk(c.bytes), std::wstring(c.text));
    }
}

TEST(Gbk, CharactersWithoutACodeBecomeQuestionMarks) {
    struct Case {
        const wchar_t* text;
        const char* bytes;
    };
    const Case cases[] = {
        {L"한", "?"},                     // Hangul: not in GBK
        {L"啊한啊", "\xB0\xA1?\xB0\xA1"}, // the neighbours keep their codes
        {L"\U0001F600", "?"},             // a surrogate pair is one character
        {L"a\xD800z", "a?z"},             // a lone surrogate half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(toGbk(c.text), std::string(c.bytes));
    }
}

} // namespace
} // namespace tavrel::win32
