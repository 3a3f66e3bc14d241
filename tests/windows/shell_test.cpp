#include "platform/windows/win32api.h"

#include "support.h"

#include <gtest/gtest.h>

namespace tavrel::win32 {
namespace {

using testsupport::ownDirectory;
using testsupport::samePath;
using testsupport::TempDirectory;
using testsupport::waitForFile;

// What the helper recordargs.exe wrote down about its start.
struct Start {
    std::wstring commandLine;
    std::wstring directory;
    std::string show;
};

std::optional<Start> parseRecord(const std::string& bytes) {
    const std::size_t first = bytes.find('\n');
    const std::size_t second = bytes.find('\n', first + 1);
    const std::size_t third = bytes.find('\n', second + 1);
    if (third == std::string::npos) return std::nullopt;
    return Start{fromGbk(bytes.substr(0, first)), fromGbk(bytes.substr(first + 1, second - first - 1)),
                 bytes.substr(second + 1, third - second - 1)};
}

// The program part of a command line (without its quotes) and the
// arguments after it.
std::pair<std::wstring, std::wstring> splitCommandLine(const std::wstring& line) {
    std::size_t end = 0;
    std::wstring program;
    if (!line.empty() && line[0] == L'"') {
        end = line.find(L'"', 1);
        program = line.substr(1, end - 1);
        end = end == std::wstring::npos ? line.size() : end + 1;
    } else {
        end = std::min(line.find(L' '), line.size());
        program = line.substr(0, end);
    }
    const std::size_t arguments = std::min(line.find_first_not_of(L" \t", end), line.size());
    return {program, line.substr(arguments)};
}

std::wstring currentDirectory() {
    wchar_t buffer[MAX_PATH + 1] = {};
    GetCurrentDirectoryW(DWORD(std::size(buffer)), buffer);
    return buffer;
}

// The helper, copied under a Chinese name into a folder whose name has
// Chinese characters and a blank, and the file it writes to.
class Launch : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        helper = folder.file(L"记录 参数.exe");
        ASSERT_TRUE(CopyFileW((ownDirectory() + L"\\recordargs.exe").c_str(), helper.c_str(), FALSE));
        record = folder.file(L"启动.txt");
        ASSERT_TRUE(SetEnvironmentVariableW(L"TAVREL_RECORD_FILE", record.c_str()));
    }
    void TearDown() override { SetEnvironmentVariableW(L"TAVREL_RECORD_FILE", nullptr); }

    std::optional<Start> recordedStart() {
        const std::optional<std::string> bytes = waitForFile(record);
        DeleteFileW(record.c_str());
        if (!bytes) return std::nullopt;
        return parseRecord(*bytes);
    }

    TempDirectory folder{L"启动 测试"};
    std::wstring helper;
    std::wstring record;
};

// Blanks, quotes, Chinese, per cent and ampersand travel as they are.
const wchar_t kArguments[] = L"a \"b c\" 扩展名.txt 100%20 &x=1";

TEST_F(Launch, TheShellPassesTheParametersAndDirectoryGiven) {
    struct Case {
        std::wstring parameters;
        bool inFolder; // the folder as directory, or none
        int show;
        const char* recordedShow;
    };
    const Case cases[] = {
        {kArguments, true, SW_SHOWNORMAL, "1"},
        {L"", false, SW_SHOW, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toGbk(c.parameters));
        const INT_PTR result =
            shellExecute(nullptr, L"open", helper, c.parameters, c.inFolder ? folder.path() : L"", c.show);
        EXPECT_GT(result, 32);
        const std::optional<Start> start = recordedStart();
        ASSERT_TRUE(start);
        const auto [program, arguments] = splitCommandLine(start->commandLine);
        EXPECT_TRUE(samePath(program, helper)) << testing::PrintToString(program);
        EXPECT_EQ(arguments, c.parameters);
        EXPECT_TRUE(samePath(start->directory, c.inFolder ? folder.path() : currentDirectory()))
            << testing::PrintToString(start->directory);
        EXPECT_EQ(start->show, c.recordedShow);
    }
}

TEST_F(Launch, ACommandLineStartsExactlyAsGiven) {
    struct Case {
        int show;
        const char* recordedShow;
    };
    const Case cases[] = {{SW_SHOWNORMAL, "1"}, {SW_SHOW, "5"}};
    const std::wstring line = L"\"" + helper + L"\" " + kArguments;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        ASSERT_TRUE(startCommandLine(line, c.show));
        const std::optional<Start> start = recordedStart();
        ASSERT_TRUE(start);
        EXPECT_EQ(start->commandLine, line);
        EXPECT_TRUE(samePath(start->directory, currentDirectory()))
            << testing::PrintToString(start->directory);
        EXPECT_EQ(start->show, c.recordedShow);
    }
}

TEST(LaunchFailures, WhatCannotStartIsReported) {
    EXPECT_LE(shellExecute(nullptr, L"open", L"C:\\没有这个目录\\没有.exe", L"", L"", SW_SHOW), 32);
    EXPECT_FALSE(startCommandLine(L"\"C:\\没有这个目录\\没有.exe\" a", SW_SHOWNORMAL));
    EXPECT_FALSE(startCommandLine(L"", SW_SHOWNORMAL));
}

TEST(WindowsDirectory, IsTheSystemsOwnFolder) {
    const std::optional<std::wstring> directory = windowsDirectory();
    ASSERT_TRUE(directory);
    wchar_t wide[MAX_PATH + 1] = {};
    GetWindowsDirectoryW(wide, DWORD(std::size(wide)));
    EXPECT_EQ(*directory, std::wstring(wide));
    const DWORD attributes = GetFileAttributesW(directory->c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace
} // namespace tavrel::win32
