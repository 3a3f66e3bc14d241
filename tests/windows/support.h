#pragma once

// Helpers of the Win32 tests: this program's own path, temporary folders,
// child copies of this program, files that another process writes.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>

namespace tavrel::win32::testsupport {

// The full path of this test program, and the folder that holds it.
std::wstring ownExePath();
std::wstring ownDirectory();
// The last part of a path.
std::wstring fileNameOf(const std::wstring& path);
// Compares two paths as the file system does, ignoring letter case.
bool samePath(const std::wstring& a, const std::wstring& b);

// A new folder under the temporary folder, named `name` and a number,
// removed with what it holds when the object goes.
class TempDirectory {
  public:
    explicit TempDirectory(const std::wstring& name);
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    const std::wstring& path() const { return m_path; }
    std::wstring file(const std::wstring& name) const { return m_path + L"\\" + name; }

  private:
    std::wstring m_path;
};

// A running child process, ended when the object goes.
class Child {
  public:
    // Starts `program` (this test program when empty) with the arguments.
    Child(const std::wstring& program, const std::wstring& arguments);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool started() const { return m_info.hProcess != nullptr; }
    DWORD processId() const { return m_info.dwProcessId; }
    // Waits for the child to end; its exit code, or nothing on time-out.
    std::optional<DWORD> wait(DWORD milliseconds = 60000);
    void kill();

  private:
    PROCESS_INFORMATION m_info{};
};

// Runs this test program with the arguments and returns its exit code.
std::optional<DWORD> runSelf(const std::wstring& arguments);

// Reads a whole file; nothing when it cannot be opened.
std::optional<std::string> readFile(const std::wstring& path);
// Waits until the file exists and returns its bytes; nothing on time-out.
std::optional<std::string> waitForFile(const std::wstring& path, DWORD milliseconds = 30000);

// Handles the messages waiting for this thread's windows.
void pumpMessages();

} // namespace tavrel::win32::testsupport
