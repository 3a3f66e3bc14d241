// A helper that the shell and command-line tests launch. It writes down how
// it was started, into the file named by the environment variable
// TAVREL_RECORD_FILE, one item a line:
//   1. its command line, as GetCommandLineA gives it (GBK bytes);
//   2. its current directory, as GetCurrentDirectoryA gives it;
//   3. the show command of its start-up information, or "none".
// The file is written beside its place and then renamed into it, so a test
// that waits for it never reads half of it.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t target[4096] = {};
    const DWORD targetLength =
        GetEnvironmentVariableW(L"TAVREL_RECORD_FILE", target, DWORD(std::size(target)));
    if (targetLength == 0 || targetLength >= std::size(target)) return 2;

    std::string text = GetCommandLineA();
    text += '\n';
    char directory[4096] = {};
    const DWORD directoryLength = GetCurrentDirectoryA(DWORD(std::size(directory)), directory);
    text.append(directory, directoryLength < std::size(directory) ? directoryLength : 0);
    text += '\n';
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    text +=
        (startup.dwFlags & STARTF_USESHOWWINDOW) ? std::to_string(startup.wShowWindow) : std::string("none");
    text += '\n';

    const std::wstring part = std::wstring(target) + L".part";
    HANDLE file =
        CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != text.size()) return 4;
    return MoveFileExW(part.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 5;
}
