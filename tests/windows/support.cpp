#include "support.h"

#include <shellapi.h>

#include <cwctype>
#include <vector>

namespace tavrel::win32::testsupport {

std::wstring ownExePath() {
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
    buffer.resize(length);
    return buffer;
}

std::wstring ownDirectory() {
    const std::wstring path = ownExePath();
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring fileNameOf(const std::wstring& path) {
    return path.substr(path.find_last_of(L"\\/") + 1);
}

bool samePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

TempDirectory::TempDirectory(const std::wstring& name) {
    wchar_t base[MAX_PATH + 1] = {};
    GetTempPathW(DWORD(std::size(base)), base);
    std::wstring root(base);
    if (!root.empty() && root.back() == L'\\') root.pop_back();
    for (unsigned n = GetCurrentProcessId();; ++n) {
        std::wstring candidate = root + L"\\" + name + L" " + std::to_wstring(n);
        if (CreateDirectoryW(candidate.c_str(), nullptr)) {
            m_path = candidate;
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS) return;
    }
}

TempDirectory::~TempDirectory() {
    if (m_path.empty()) return;
    // SHFileOperation wants a list ended by two NULs.
    std::wstring from = m_path;
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_NO_UI;
    SHFileOperationW(&operation);
}

Child::Child(const std::wstring& program, const std::wstring& arguments) {
    const std::wstring exe = program.empty() ? ownExePath() : program;
    std::wstring line = L"\"" + exe + L"\" " + arguments;
    std::vector<wchar_t> buffer(line.begin(), line.end());
    buffer.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(exe.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &m_info))
        m_info = {};
}

Child::~Child() {
    kill();
    if (m_info.hThread) CloseHandle(m_info.hThread);
    if (m_info.hProcess) CloseHandle(m_info.hProcess);
}

std::optional<DWORD> Child::wait(DWORD milliseconds) {
    if (!started() || WaitForSingleObject(m_info.hProcess, milliseconds) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(m_info.hProcess, &code);
    return code;
}

void Child::kill() {
    if (!started()) return;
    if (WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_info.hProcess, 99);
        WaitForSingleObject(m_info.hProcess, 10000);
    }
}

std::optional<DWORD> runSelf(const std::wstring& arguments) {
    Child child(L"", arguments);
    return child.wait();
}

std::optional<std::string> readFile(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, DWORD(sizeof chunk), &read, nullptr) && read > 0)
        bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
}

std::optional<std::string> waitForFile(const std::wstring& path, DWORD milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    do {
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return readFile(path);
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return std::nullopt;
}

void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace tavrel::win32::testsupport
