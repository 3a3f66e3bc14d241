#include "platform/windows/win32api.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrel::win32 {
namespace {

std::wstring lower(std::wstring s) {
    std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return wchar_t(towlower(c)); });
    return s;
}

bool endsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && lower(text).compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string narrow(const std::vector<AssociatedProgram>& programs) {
    std::string s;
    for (const AssociatedProgram& p : programs)
        s += toGbk(p.name) + " <" + toGbk(p.executable) + ">" + (p.isDefault ? " default" : "") + "; ";
    return s;
}

// A full Wine prefix registers Notepad as the program that opens .txt; the
// test command's prefix, made without Mono and Gecko, may have no .txt
// class at all.
TEST(Associations, TextFilesOpenWithNotepadFirst) {
    HKEY txt = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, L".txt", 0, KEY_READ, &txt) != ERROR_SUCCESS)
        GTEST_SKIP() << "this Wine prefix registers nothing for .txt";
    RegCloseKey(txt);
    for (const std::wstring ext : {L".txt", L"txt", L".TXT"}) {
        const auto programs = associatedPrograms(ext);
        ASSERT_FALSE(programs.empty()) << toGbk(ext);
        EXPECT_TRUE(programs.front().isDefault) << narrow(programs);
        EXPECT_TRUE(endsWith(programs.front().executable, L"notepad.exe")) << narrow(programs);
        EXPECT_FALSE(programs.front().name.empty());
        for (std::size_t i = 1; i < programs.size(); ++i)
            EXPECT_FALSE(programs[i].isDefault) << narrow(programs);
    }
}

// A type of our own: a default program and an open-with list that names it
// again and adds another; each program comes once, the default first.
class OwnType : public ::testing::Test {
  protected:
    const std::wstring ext = L".tavrelassoc" + std::to_wstring(GetCurrentProcessId());
    const std::wstring progId = L"TavrelAssocTest" + std::to_wstring(GetCurrentProcessId());
    void set(const std::wstring& path, const std::wstring& value) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       DWORD((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, ext.c_str());
        RegDeleteTreeW(HKEY_CLASSES_ROOT, progId.c_str());
    }
};

TEST_F(OwnType, DefaultFirstEachOnce) {
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    set(ext, progId);
    set(progId + L"\\shell\\open\\command", std::wstring(windows) + L"\\notepad.exe \"%1\"");
    set(ext + L"\\OpenWithList\\notepad.exe", L"");
    set(ext + L"\\OpenWithList\\regedit.exe", L"");
    const auto programs = associatedPrograms(ext);
    ASSERT_EQ(programs.size(), 2u) << narrow(programs);
    EXPECT_TRUE(programs[0].isDefault);
    EXPECT_TRUE(endsWith(programs[0].executable, L"notepad.exe")) << narrow(programs);
    EXPECT_FALSE(programs[1].isDefault);
    EXPECT_TRUE(endsWith(programs[1].executable, L"regedit.exe")) << narrow(programs);
}

TEST(Associations, UnknownExtensionHasNone) {
    EXPECT_TRUE(associatedPrograms(L".tavrelnosuchtype").empty());
    EXPECT_TRUE(associatedPrograms(L"").empty());
}

} // namespace
} // namespace tavrel::win32
