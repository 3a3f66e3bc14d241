#include "platform/windows/win32api.h"

#include <gtest/gtest.h>

namespace tavrel::win32 {
namespace {

constexpr std::uint32_t kCurrentUser = 0x80000001;
constexpr std::uint32_t kLocalMachine = 0x80000002;

// A key of its own under HKEY_CURRENT_USER\Software\TavrelTest, removed
// afterwards.
class Registry : public ::testing::Test {
  protected:
    void SetUp() override {
        keyPath = L"Software\\TavrelTest\\" + std::to_wstring(GetCurrentProcessId()) + L" 测试";
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override {
        if (key) RegCloseKey(key);
        RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
    }
    void write(const std::wstring& name, DWORD type, const std::string& bytes) {
        const std::string nameBytes = toGbk(name);
        ASSERT_EQ(RegSetValueExA(key, nameBytes.c_str(), 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 DWORD(bytes.size())),
                  ERROR_SUCCESS);
    }

    std::wstring keyPath;
    HKEY key = nullptr;
};

TEST_F(Registry, StringsReadBackAsTheTextWritten) {
    struct Case {
        std::wstring name;
        std::string bytes; // as written with RegSetValueExA
        std::wstring text;
    };
    const std::string path = toGbk(L"C:\\程序 文件\\系统信息\\msinfo32.exe");
    const Case cases[] = {
        {L"带结尾零", path + '\0', L"C:\\程序 文件\\系统信息\\msinfo32.exe"},
        {L"无结尾零", path, L"C:\\程序 文件\\系统信息\\msinfo32.exe"},
        {L"空", std::string(1, '\0'), L""},
        // Larger than the first buffer of 1024 bytes.
        {L"长", std::string(3000, 'x') + '\0', std::wstring(3000, L'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toGbk(c.name));
        write(c.name, REG_SZ, c.bytes);
        const std::optional<RegistryValue> value =
            registryValue(predefinedKey(kCurrentUser), keyPath, c.name);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, DWORD(REG_SZ));
        EXPECT_EQ(registryText(value->data), c.text);
    }
}

TEST_F(Registry, TheSystemStoresTheCharactersThatWereMeant) {
    // Read without the program's codec: the GBK bytes written through the
    // ANSI call became these characters.
    write(L"路径", REG_SZ, toGbk(L"C:\\程序\\帮助.chm") + '\0');
    wchar_t stored[64] = {};
    DWORD size = sizeof stored;
    ASSERT_EQ(RegQueryValueExW(key, L"路径", nullptr, nullptr, reinterpret_cast<BYTE*>(stored), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(stored), L"C:\\程序\\帮助.chm");
}

TEST_F(Registry, OtherTypesKeepTheirTypeAndBytes) {
    const std::string dword("\x2A\x00\x00\x01", 4);
    write(L"数", REG_DWORD, dword);
    const auto value = registryValue(predefinedKey(kCurrentUser), keyPath, L"数");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, DWORD(REG_DWORD));
    EXPECT_EQ(value->data, dword);
}

TEST_F(Registry, AMissingKeyOrValueIsNothing) {
    write(L"有", REG_SZ, std::string("1\0", 2));
    EXPECT_FALSE(registryValue(predefinedKey(kCurrentUser), keyPath, L"没有"));
    EXPECT_FALSE(registryValue(predefinedKey(kCurrentUser), keyPath + L"\\没有", L"有"));
}

TEST(RegistryRoots, TheLocalMachineRootReadsTheSystemsOwnValues) {
    // The root numbers are sign-extended in a 64-bit process; a root built
    // by zero extension names no key at all.
    const auto value = registryValue(predefinedKey(kLocalMachine),
                                     L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", L"SystemRoot");
    ASSERT_TRUE(value);
    const std::optional<std::wstring> windows = windowsDirectory();
    ASSERT_TRUE(windows);
    EXPECT_EQ(CompareStringOrdinal(registryText(value->data).c_str(), -1, windows->c_str(), -1, TRUE),
              CSTR_EQUAL)
        << testing::PrintToString(registryText(value->data));
}

} // namespace
} // namespace tavrel::win32
