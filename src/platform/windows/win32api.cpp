// The tool-help names (PROCESSENTRY32, Process32First, ...) have ANSI and
// wide forms chosen by UNICODE; this layer reads the ANSI records, whatever
// the build defines for the rest of the program.
#undef UNICODE
#undef _UNICODE

#include "platform/windows/win32api.h"

#include <sddl.h>
#include <shlwapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace tavrel::win32 {

namespace {

// Closes a kernel handle when it goes out of scope.
class ScopedHandle {
  public:
    explicit ScopedHandle(HANDLE handle) : m_handle(handle) {}
    ~ScopedHandle() {
        if (valid()) CloseHandle(m_handle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    bool valid() const { return m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return m_handle; }

  private:
    HANDLE m_handle;
};

// The text of a fixed-size character field: its bytes up to the first NUL.
template <std::size_t N> std::string_view fieldText(const char (&field)[N]) {
    return std::string_view(field, strnlen(field, N));
}

const char* textOrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// The longest start of GBK bytes that fits in `limit` bytes without cutting
// a double-byte character in two (lead bytes are 0x81..0xFE).
std::size_t gbkPrefixLength(std::string_view bytes, std::size_t limit) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t step = (lead >= 0x81 && lead <= 0xFE && i + 1 < bytes.size()) ? 2 : 1;
        if (i + step > limit) break;
        i += step;
    }
    return i;
}

// The module this code is linked into, so that the tray window's class
// belongs to it even when it is not the executable.
HINSTANCE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&thisModule), &module);
    return module;
}

constexpr wchar_t kTrayWindowClass[] = L"TavrelTrayWindow";

// Sent to every top-level window when the taskbar is created anew.
UINT taskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

} // namespace

// --- GBK ----------------------------------------------------------------

std::string toGbk(std::wstring_view text) {
    // Surrogates have no GBK code: a pair (or a lone half) becomes one "?"
    // here, as the codec of the windows counts it.
    std::wstring units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IS_HIGH_SURROGATE(c) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1])) {
            units.push_back(L'?');
            ++i;
        } else if (IS_HIGH_SURROGATE(c) || IS_LOW_SURROGATE(c)) {
            units.push_back(L'?');
        } else {
            units.push_back(c);
        }
    }
    if (units.empty()) return {};
    const int size = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, units.data(), int(units.size()),
                                         nullptr, 0, "?", nullptr);
    if (size <= 0) return {};
    std::string out(std::size_t(size), '\0');
    WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, units.data(), int(units.size()), out.data(), size,
                        "?", nullptr);
    return out;
}

std::wstring fromGbk(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = MultiByteToWideChar(kGbkCodePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring out(std::size_t(size), L'\0');
    MultiByteToWideChar(kGbkCodePage, 0, bytes.data(), int(bytes.size()), out.data(), size);
    return out;
}

// --- The process --------------------------------------------------------

std::wstring instanceMarkerName() {
    std::wstring user;
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        const ScopedHandle tokenHandle(token);
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<BYTE> buffer(size);
        if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
            LPWSTR sid = nullptr;
            if (ConvertSidToStringSidW(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
                user = sid;
                LocalFree(sid);
            }
        }
    }
    if (user.empty()) {
        wchar_t name[257] = {};
        DWORD length = DWORD(std::size(name));
        if (GetUserNameW(name, &length)) user = name;
    }
    // A backslash after the namespace would name a folder of objects.
    std::replace(user.begin(), user.end(), L'\\', L'_');
    return L"Local\\Tavrel-" + user;
}

InstanceMarker::InstanceMarker(std::wstring name) : m_name(std::move(name)) {}

InstanceMarker::~InstanceMarker() {
    if (m_handle) CloseHandle(m_handle);
}

bool InstanceMarker::heldElsewhere() {
    if (m_handle) return false;
    SetLastError(ERROR_SUCCESS);
    HANDLE handle = CreateMutexW(nullptr, FALSE, m_name.c_str());
    const DWORD error = GetLastError();
    if (!handle) {
        // A marker made by another user's copy that this user may not open
        // still shows that copy; any other failure lets this copy run.
        return error == ERROR_ACCESS_DENIED;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        CloseHandle(handle); // holding it would keep the other copy's marker alive
        return true;
    }
    m_handle = handle;
    return false;
}

bool previousInstanceRunning() {
    static InstanceMarker marker(instanceMarkerName());
    return marker.heldElsewhere();
}

// --- The shell ----------------------------------------------------------

INT_PTR shellExecute(HWND owner, const std::wstring& verb, const std::wstring& file,
                     const std::wstring& parameters, const std::wstring& directory, int show) {
    const std::string verbBytes = toGbk(verb);
    const std::string fileBytes = toGbk(file);
    const std::string parameterBytes = toGbk(parameters);
    const std::string directoryBytes = toGbk(directory);
    HINSTANCE result = ShellExecuteA(owner, textOrNull(verbBytes), fileBytes.c_str(),
                                     textOrNull(parameterBytes), textOrNull(directoryBytes), show);
    return reinterpret_cast<INT_PTR>(result);
}

bool startCommandLine(const std::wstring& commandLine, int show) {
    std::string line = toGbk(commandLine);
    if (line.empty()) return false;
    // CreateProcessA may write into the command line, so it gets a copy.
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = WORD(show);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::optional<std::wstring> windowsDirectory() {
    std::string buffer(MAX_PATH + 1, '\0');
    // A longer directory returns the size it needs, NUL included; the
    // second call then fits unless the directory changed in between.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const UINT length = GetWindowsDirectoryA(buffer.data(), UINT(buffer.size()));
        if (length == 0) return std::nullopt;
        if (length < buffer.size()) {
            buffer.resize(length);
            return fromGbk(buffer);
        }
        buffer.assign(std::size_t(length) + 1, '\0');
    }
    return std::nullopt;
}

// --- Dialogs ------------------------------------------------------------

int messageBox(HWND owner, const std::wstring& text, const std::wstring& title, UINT style) {
    const std::string textBytes = toGbk(text);
    const std::string titleBytes = toGbk(title);
    return MessageBoxA(owner, textBytes.c_str(), titleBytes.c_str(), style);
}

// --- Windows ------------------------------------------------------------

bool setWindowLayer(HWND window, Layer layer) {
    HWND insertAfter = HWND_NOTOPMOST;
    UINT flags = SWP_NOMOVE | SWP_NOSIZE;
    if (layer == Layer::Topmost) {
        insertAfter = HWND_TOPMOST;
    } else if (layer == Layer::Bottom) {
        insertAfter = HWND_BOTTOM;
        // Activating the window would bring it straight back to the top.
        flags |= SWP_NOACTIVATE;
    }
    return SetWindowPos(window, insertAfter, 0, 0, 0, 0, flags) != FALSE;
}

void minimizeWindow(HWND window) {
    ShowWindow(window, SW_MINIMIZE);
}

void startWindowDrag(HWND window) {
    ReleaseCapture();
    SendMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

std::vector<TopLevelWindow> topLevelWindows() {
    // Windows that change places during the walk could lead it round in a
    // circle; no desktop has this many top-level windows.
    constexpr int kMaxWindows = 65536;
    std::vector<TopLevelWindow> out;
    HWND window = GetWindow(GetDesktopWindow(), GW_CHILD);
    for (int i = 0; window && i < kMaxWindows; ++i) {
        char title[255] = {};
        GetWindowTextA(window, title, int(std::size(title)));
        out.push_back({window, fromGbk(fieldText(title))});
        window = GetWindow(window, GW_HWNDNEXT);
    }
    return out;
}

std::vector<std::wstring> topLevelWindowTitles() {
    std::vector<std::wstring> titles;
    for (TopLevelWindow& w : topLevelWindows())
        titles.push_back(std::move(w.title));
    return titles;
}

// --- Tray ---------------------------------------------------------------

TrayIcon::TrayIcon() {
    HINSTANCE module = thisModule();
    static const ATOM registered = [module] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &TrayIcon::windowProcedure;
        windowClass.hInstance = module;
        windowClass.lpszClassName = kTrayWindowClass;
        return RegisterClassExW(&windowClass);
    }();
    (void)registered;
    taskbarCreatedMessage();
    // A hidden top-level window rather than a message-only one: only
    // top-level windows hear that the taskbar was created anew.
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, kTrayWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                               nullptr, module, this);
}

TrayIcon::~TrayIcon() {
    remove();
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

bool TrayIcon::add(HICON icon, const std::wstring& tooltip, Callback onEvent) {
    if (m_present) return false;
    m_onEvent = std::move(onEvent);
    NOTIFYICONDATAA record{};
    record.cbSize = NOTIFYICONDATAA_V1_SIZE;
    record.hWnd = m_window;
    record.uID = UINT(reinterpret_cast<UINT_PTR>(icon));
    record.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    record.uCallbackMessage = kCallbackMessage;
    record.hIcon = icon;
    // The first form of the record holds a tooltip of 64 bytes, NUL included.
    const std::string tip = toGbk(tooltip);
    std::memcpy(record.szTip, tip.data(), gbkPrefixLength(tip, 63));
    m_record = record;
    m_present = true;
    return Shell_NotifyIconA(NIM_ADD, &m_record) != FALSE;
}

bool TrayIcon::remove() {
    if (!m_present) return false;
    m_present = false;
    return Shell_NotifyIconA(NIM_DELETE, &m_record) != FALSE;
}

LRESULT CALLBACK TrayIcon::windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TrayIcon*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self) {
        if (message == kCallbackMessage) {
            // A copy: the callback may remove the icon, which may drop it.
            const Callback onEvent = self->m_onEvent;
            if (onEvent) onEvent(int(LOWORD(lParam)));
            return 0;
        }
        const UINT created = taskbarCreatedMessage();
        if (created != 0 && message == created) {
            if (self->m_present) Shell_NotifyIconA(NIM_ADD, &self->m_record);
            return 0;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// --- Processes ----------------------------------------------------------

std::optional<std::vector<ProcessEntry>> processSnapshot() {
    const ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.valid()) return std::nullopt;
    std::vector<ProcessEntry> out;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more;
         more = Process32Next(snapshot.get(), &entry))
        out.push_back({entry.th32ProcessID, fromGbk(fieldText(entry.szExeFile))});
    return out;
}

std::optional<std::vector<ModuleEntry>> moduleSnapshot(DWORD processId) {
    // The system may answer ERROR_BAD_LENGTH while the process is loading
    // or unloading a module; asking again then succeeds.
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 8; ++attempt) {
        handle = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_BAD_LENGTH) break;
    }
    const ScopedHandle snapshot(handle);
    if (!snapshot.valid()) return std::nullopt;
    std::vector<ModuleEntry> out;
    MODULEENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32First(snapshot.get(), &entry); more; more = Module32Next(snapshot.get(), &entry))
        out.push_back({entry.th32ProcessID, fromGbk(fieldText(entry.szExePath))});
    return out;
}

std::vector<ModuleEntry> filterModules(const std::vector<ModuleEntry>& entries, DWORD processId) {
    std::vector<ModuleEntry> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out),
                 [processId](const ModuleEntry& m) { return m.processId == processId; });
    return out;
}

// --- Registry -----------------------------------------------------------

HKEY predefinedKey(std::uint32_t number) {
    // The system's constants are 32-bit negative numbers widened to a
    // pointer: 0x80000002 is 0xFFFFFFFF80000002 in a 64-bit process.
    return reinterpret_cast<HKEY>(
        static_cast<ULONG_PTR>(static_cast<LONG_PTR>(static_cast<std::int32_t>(number))));
}

std::optional<RegistryValue> registryValue(HKEY root, const std::wstring& keyPath,
                                           const std::wstring& valueName) {
    const std::string path = toGbk(keyPath);
    const std::string name = toGbk(valueName);
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
    std::optional<RegistryValue> result;
    std::string buffer(1024, '\0');
    // A value larger than the buffer reports the size it needs; it may
    // grow again before the next call, so a few tries are allowed.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD type = REG_NONE;
        DWORD size = DWORD(buffer.size());
        const LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (status == ERROR_SUCCESS) {
            buffer.resize(std::min<std::size_t>(size, buffer.size()));
            result = RegistryValue{type, std::move(buffer)};
            break;
        }
        if (status != ERROR_MORE_DATA) break;
        buffer.assign(std::max<std::size_t>(size, buffer.size() * 2), '\0');
    }
    RegCloseKey(key);
    return result;
}

std::wstring registryText(std::string_view data) {
    if (!data.empty() && data.back() == '\0') data.remove_suffix(1);
    return fromGbk(data);
}

// --- File associations --------------------------------------------------

namespace {

// AssocQueryStringW into a buffer that grows when the answer is longer.
std::wstring assocString(ASSOCF flags, ASSOCSTR what, const std::wstring& assoc, const wchar_t* verb) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 3; ++attempt) {
        DWORD size = DWORD(buffer.size());
        const HRESULT hr = AssocQueryStringW(static_cast<ASSOCF>(flags | ASSOCF_NOTRUNCATE), what,
                                             assoc.c_str(), verb, buffer.data(), &size);
        if (hr == S_OK) {
            // The size returned is not always the length of the answer.
            buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
            return buffer;
        }
        if (hr != E_POINTER || size <= buffer.size()) return {};
        buffer.assign(size, L'\0');
    }
    return {};
}

// The names of the values (`subkeys` false) or of the subkeys of a key.
std::vector<std::wstring> registryNames(HKEY root, const std::wstring& path, bool subkeys) {
    std::vector<std::wstring> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD length = DWORD(std::size(name));
        const LONG status = subkeys
                                ? RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr)
                                : RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status == ERROR_SUCCESS && length > 0) names.emplace_back(name, length);
    }
    RegCloseKey(key);
    return names;
}

std::wstring lowered(std::wstring text) {
    CharLowerBuffW(text.data(), DWORD(text.size()));
    return text;
}

} // namespace

std::vector<AssociatedProgram> associatedPrograms(std::wstring extension) {
    if (extension.empty()) return {};
    if (extension.front() != L'.') extension.insert(extension.begin(), L'.');
    std::vector<AssociatedProgram> programs;
    std::vector<std::wstring> seen;
    auto add = [&](const std::wstring& executable, const std::wstring& name, bool isDefault) {
        if (executable.empty() && name.empty()) return;
        std::wstring key = lowered(executable.empty() ? name : executable);
        // The lists name a program by its file name, the default by its path.
        const std::size_t slash = key.find_last_of(L"\\/");
        if (slash != std::wstring::npos) key.erase(0, slash + 1);
        for (const std::wstring& s : seen)
            if (s == key) return;
        seen.push_back(key);
        programs.push_back({name.empty() ? executable : name, executable, isDefault});
    };

    const ASSOCF known = ASSOCF_INIT_IGNOREUNKNOWN;
    add(assocString(known, ASSOCSTR_EXECUTABLE, extension, L"open"),
        assocString(known, ASSOCSTR_FRIENDLYAPPNAME, extension, L"open"), true);

    const std::wstring userExts =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\" + extension;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) {
        const std::wstring base = root == HKEY_CLASSES_ROOT ? extension : userExts;
        for (const std::wstring& progId : registryNames(root, base + L"\\OpenWithProgids", false))
            add(assocString(known, ASSOCSTR_EXECUTABLE, progId, L"open"),
                assocString(known, ASSOCSTR_FRIENDLYAPPNAME, progId, L"open"), false);
        // The machine's list holds subkeys, the user's list values a, b, ...
        // whose data is the program's file name.
        std::vector<std::wstring> exeNames;
        if (root == HKEY_CLASSES_ROOT) {
            exeNames = registryNames(root, base + L"\\OpenWithList", true);
        } else {
            for (const std::wstring& value : registryNames(root, base + L"\\OpenWithList", false)) {
                if (value == L"MRUList") continue;
                wchar_t data[MAX_PATH];
                DWORD size = sizeof(data);
                if (RegGetValueW(root, (base + L"\\OpenWithList").c_str(), value.c_str(), RRF_RT_REG_SZ,
                                 nullptr, data, &size) == ERROR_SUCCESS)
                    exeNames.emplace_back(data);
            }
        }
        for (const std::wstring& exe : exeNames)
            add(exe, assocString(ASSOCF_OPEN_BYEXENAME, ASSOCSTR_FRIENDLYAPPNAME, exe, nullptr), false);
    }
    return programs;
}

// --- Standard output ----------------------------------------------------

namespace {

std::wstring fromUtf8(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (size <= 0) return {};
    std::wstring out(std::size_t(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), out.data(), size);
    return out;
}

// The console of the process that started this one, attached once; an
// invalid handle when there is none (started from Explorer).
HANDLE parentConsole() {
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED)
            return INVALID_HANDLE_VALUE;
        return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    }();
    return console;
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

} // namespace

bool writeStandard(StandardStream stream, std::string_view utf8) {
    HANDLE handle = GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) handle = parentConsole();
    if (handle == INVALID_HANDLE_VALUE) return false;
    if (isConsole(handle)) {
        const std::wstring text = fromUtf8(utf8);
        for (std::size_t done = 0; done < text.size();) {
            DWORD written = 0;
            const DWORD chunk = DWORD(std::min<std::size_t>(text.size() - done, 8192));
            if (!WriteConsoleW(handle, text.data() + done, chunk, &written, nullptr) || written == 0)
                return false;
            done += written;
        }
        return true;
    }
    for (std::size_t done = 0; done < utf8.size();) {
        DWORD written = 0;
        const DWORD chunk = DWORD(std::min<std::size_t>(utf8.size() - done, 1 << 20));
        if (!WriteFile(handle, utf8.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

} // namespace tavrel::win32
