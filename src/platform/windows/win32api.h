#pragma once

// The operating-system work of the Windows backend, in plain Win32 and
// standard C++: no Qt here, so this layer builds and is tested on its own
// (tests/windows, under Wine) as well as inside the program.
//
// The program speaks GBK: every text that crosses an ANSI ("A") call is
// converted to or from code page 936, the ANSI code page of the Simplified
// Chinese Windows that the program serves. Texts are std::wstring on this
// side of the calls.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::win32 {

inline constexpr UINT kGbkCodePage = 936;

// --- GBK ----------------------------------------------------------------
// Encodes to GBK. A character that GBK cannot represent becomes "?"; a
// surrogate pair counts as one character and becomes one "?".
std::string toGbk(std::wstring_view text);
// Decodes GBK bytes.
std::wstring fromGbk(std::string_view bytes);

// --- The process --------------------------------------------------------
// The name of the per-user marker of a running copy: "Local\Tavrel-"
// followed by the user's SID, or the user's name when the SID is unknown.
std::wstring instanceMarkerName();

// A named mutex used as a marker that one process holds while it runs.
// The system removes it when the last handle closes, so a copy that
// crashed leaves nothing behind.
class InstanceMarker {
  public:
    explicit InstanceMarker(std::wstring name);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    // True when another process holds the marker. Otherwise this object
    // holds it from now on (until it is destroyed) and later calls answer
    // false.
    bool heldElsewhere();

  private:
    std::wstring m_name;
    HANDLE m_handle = nullptr;
};

// True when another copy of the program runs for this user. The first call
// takes the per-user marker, which stays open for the life of the process.
bool previousInstanceRunning();

// --- The shell ----------------------------------------------------------
// ShellExecuteA with the texts in GBK; an empty verb, parameter text or
// directory is passed as no text. Returns the shell's code (greater than
// 32 on success).
INT_PTR shellExecute(HWND owner, const std::wstring& verb, const std::wstring& file,
                     const std::wstring& parameters, const std::wstring& directory, int show);

// CreateProcessA on the command line in GBK, exactly as given, with the
// show command in its start-up information (STARTF_USESHOWWINDOW). The new
// process is not waited for. False when it did not start.
bool startCommandLine(const std::wstring& commandLine, int show);

// GetWindowsDirectoryA, decoded, as the system gives it (for example
// C:\WINDOWS); nothing when the call fails.
std::optional<std::wstring> windowsDirectory();

// --- Dialogs ------------------------------------------------------------
// MessageBoxA with the texts in GBK; returns the button pressed (IDOK,
// IDCANCEL, ...).
int messageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style);

// --- Windows ------------------------------------------------------------
enum class Layer { Normal, Topmost, Bottom };
// SetWindowPos with HWND_NOTOPMOST, HWND_TOPMOST or HWND_BOTTOM, keeping
// the window's place and size (SWP_NOMOVE | SWP_NOSIZE); a window sent to
// the bottom is not activated, which would raise it again. False when the
// system refused.
bool setWindowLayer(HWND window, Layer layer);
void minimizeWindow(HWND window);
// Lets the system move the window with the mouse while the left button is
// held, as if its title bar had been pressed: ReleaseCapture, then
// WM_NCLBUTTONDOWN with HTCAPTION. Returns when the button is released.
void startWindowDrag(HWND window);

struct TopLevelWindow {
    HWND handle = nullptr;
    std::wstring title; // empty for an untitled window
};
// The top-level windows in stacking order, top first: from the desktop's
// first child along GW_HWNDNEXT, visible and hidden alike. Titles are read
// with GetWindowTextA into a buffer of 255, so a title is cut to 254 bytes.
std::vector<TopLevelWindow> topLevelWindows();
// Their titles, empty ones included, in the same order.
std::vector<std::wstring> topLevelWindowTitles();

// --- Tray ---------------------------------------------------------------
// The program's icon in the notification area. The icon lives on a hidden
// window of its own, which receives the shell's callback message (0x200)
// and hands the mouse event (WM_LBUTTONUP, WM_RBUTTONUP, ...) to the
// callback; when the taskbar is created anew (Explorer restarted) the icon
// is added again.
class TrayIcon {
  public:
    using Callback = std::function<void(int mouseMessage)>;
    static constexpr UINT kCallbackMessage = 0x200;

    TrayIcon();
    ~TrayIcon(); // removes the icon when present
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Fills the record (uID = the icon's handle, NIF_MESSAGE | NIF_ICON |
    // NIF_TIP, the tooltip in GBK, cut to 63 bytes on a character boundary)
    // and adds it with NIM_ADD. Adding while present changes nothing and
    // returns false; otherwise returns what the shell answered. A refused
    // icon still counts as present: it is added when the taskbar appears.
    bool add(HICON icon, const std::wstring& tooltip, Callback onEvent);
    // NIM_DELETE with the record of the last addition; nothing happens when
    // none is present. Returns what the shell answered.
    bool remove();
    // True from an addition until the next removal.
    bool present() const { return m_present; }

    // The window that receives the callback message, and the record as it
    // stands: both for tests.
    HWND window() const { return m_window; }
    const NOTIFYICONDATAA& record() const { return m_record; }

  private:
    static LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    NOTIFYICONDATAA m_record{};
    bool m_present = false;
    Callback m_onEvent;
};

// --- Processes ----------------------------------------------------------
struct ProcessEntry {
    DWORD processId = 0;
    std::wstring exeFile; // executable name
    bool operator==(const ProcessEntry&) const = default;
};
struct ModuleEntry {
    DWORD processId = 0;  // the process the module entry says it belongs to
    std::wstring exePath; // full path of the module file
    bool operator==(const ModuleEntry&) const = default;
};

// CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS) walked with Process32First
// and Process32Next; nothing when the system refuses the snapshot.
std::optional<std::vector<ProcessEntry>> processSnapshot();
// CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId) walked with
// Module32First and Module32Next, every entry as the system gives it;
// nothing when the system refuses the snapshot. A snapshot of process 0
// describes the calling process.
std::optional<std::vector<ModuleEntry>> moduleSnapshot(DWORD processId);
// The entries that belong to the process: those whose th32ProcessID is
// processId. Entries of any other process are dropped.
std::vector<ModuleEntry> filterModules(const std::vector<ModuleEntry>& entries, DWORD processId);

// --- Registry -----------------------------------------------------------
struct RegistryValue {
    DWORD type = REG_NONE;
    std::string data; // raw bytes as RegQueryValueExA gives them
};
// A predefined root key from its number (0x80000002 for
// HKEY_LOCAL_MACHINE, ...), sign-extended as the system's own constants are.
HKEY predefinedKey(std::uint32_t number);
// Opens the key with read access only (KEY_READ) and queries the value
// with RegQueryValueExA into a buffer of 1024 bytes, grown when the value
// is larger. Nothing when the key or the value cannot be read.
std::optional<RegistryValue> registryValue(HKEY root, const std::wstring& keyPath,
                                           const std::wstring& valueName);
// The text of REG_SZ data: one terminating zero byte is dropped when
// present, the rest decoded from GBK.
std::wstring registryText(std::string_view data);

// --- File associations --------------------------------------------------
struct AssociatedProgram {
    std::wstring name;       // the program's display name (its file description)
    std::wstring executable; // full path, or the file name the registry gives
    bool isDefault = false;
};
// The programs the shell associates with an extension (".txt" or "txt"):
// first the one that opens it (AssocQueryStringW, verb "open"), then those of
// its open-with lists (OpenWithProgids and OpenWithList of the extension, for
// the machine and the user), each once. Names come from ASSOCSTR_FRIENDLYAPPNAME,
// which the system takes from the program's version information, in the
// system's language.
std::vector<AssociatedProgram> associatedPrograms(std::wstring extension);

// --- Standard output ------------------------------------------------------
enum class StandardStream { Output, Error };
// Writes the command line's text (UTF-8). The program is a GUI program,
// which has no console of its own: where the stream was redirected (a file,
// a pipe) the bytes go there unchanged, the same bytes as on other systems;
// otherwise the program attaches to the console of the process that started
// it (cmd.exe, PowerShell) and writes the text there as UTF-16, which reads
// right whatever the console's code page. Started from neither (Explorer),
// the text goes nowhere and the answer is false.
bool writeStandard(StandardStream stream, std::string_view utf8);

} // namespace tavrel::win32
