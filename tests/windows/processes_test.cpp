#include "platform/windows/win32api.h"

#include "support.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tavrel::win32 {
namespace {

using testsupport::Child;
using testsupport::fileNameOf;
using testsupport::ownExePath;
using testsupport::samePath;
using testsupport::TempDirectory;

bool listsProcess(const std::vector<ProcessEntry>& processes, DWORD id, const std::wstring& exeFile) {
    return std::any_of(processes.begin(), processes.end(),
                       [&](const ProcessEntry& p) { return p.processId == id && p.exeFile == exeFile; });
}

bool listsModule(const std::vector<ModuleEntry>& modules, DWORD id, const std::wstring& path) {
    return std::any_of(modules.begin(), modules.end(),
                       [&](const ModuleEntry& m) { return m.processId == id && samePath(m.exePath, path); });
}

TEST(Processes, TheSnapshotListsThisProcessByItsExeName) {
    const auto processes = processSnapshot();
    ASSERT_TRUE(processes);
    EXPECT_TRUE(listsProcess(*processes, GetCurrentProcessId(), fileNameOf(ownExePath())));
}

TEST(Processes, TheModulesOfThisProcessIncludeItsExeAndTheSystemLibraries) {
    const auto modules = moduleSnapshot(GetCurrentProcessId());
    ASSERT_TRUE(modules);
    EXPECT_TRUE(listsModule(*modules, GetCurrentProcessId(), ownExePath()));
    wchar_t system[MAX_PATH + 1] = {};
    GetSystemDirectoryW(system, DWORD(std::size(system)));
    EXPECT_TRUE(listsModule(*modules, GetCurrentProcessId(), std::wstring(system) + L"\\kernel32.dll"));
}

TEST(Processes, ChineseNamesComeBackWhole) {
    // A copy of this program under a Chinese name in a Chinese folder, kept
    // running while it is looked at.
    TempDirectory folder(L"进程 测试");
    ASSERT_FALSE(folder.path().empty());
    const std::wstring copy = folder.file(L"扩展名查询.exe");
    ASSERT_TRUE(CopyFileW(ownExePath().c_str(), copy.c_str(), FALSE));
    {
        Child child(copy, L"--sleep");
        ASSERT_TRUE(child.started());
        const auto processes = processSnapshot();
        ASSERT_TRUE(processes);
        EXPECT_TRUE(listsProcess(*processes, child.processId(), L"扩展名查询.exe"));
        // Its modules can be read once the loader has mapped them.
        std::optional<std::vector<ModuleEntry>> modules;
        for (int i = 0; i < 100 && !(modules && listsModule(*modules, child.processId(), copy)); ++i) {
            Sleep(50);
            modules = moduleSnapshot(child.processId());
        }
        ASSERT_TRUE(modules);
        EXPECT_TRUE(listsModule(*modules, child.processId(), copy));
    }
}

TEST(Processes, AModuleSnapshotOfProcessZeroHasOnlyForeignEntries) {
    // Process 0 stands for the caller: the entries carry this process's id,
    // so the owner test drops every one of them for entry 0.
    const auto modules = moduleSnapshot(0);
    ASSERT_TRUE(modules);
    ASSERT_FALSE(modules->empty());
    EXPECT_TRUE(filterModules(*modules, 0).empty());
    EXPECT_EQ(filterModules(*modules, GetCurrentProcessId()), *modules);
}

TEST(Processes, TheOwnerTestKeepsOnlyTheAskedProcessInOrder) {
    const std::vector<ModuleEntry> mixed{
        {7, L"C:\\A\\a.exe"}, {8, L"C:\\B\\b.dll"}, {7, L"C:\\A\\c.dll"}, {0, L"C:\\D\\d.dll"}};
    EXPECT_EQ(filterModules(mixed, 7),
              (std::vector<ModuleEntry>{{7, L"C:\\A\\a.exe"}, {7, L"C:\\A\\c.dll"}}));
    EXPECT_TRUE(filterModules(mixed, 9).empty());
}

TEST(Processes, TheModulesOfAMissingProcessAreRefused) {
    // Process ids are multiples of four: this one cannot exist.
    EXPECT_FALSE(moduleSnapshot(0xFFFFFFF1u));
}

} // namespace
} // namespace tavrel::win32
