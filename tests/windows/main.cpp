// The Win32 tests, and the roles this program plays as a child of them
// (chosen by the first argument):
//   --probe-instance           exits 1 when previousInstanceRunning() is true
//   --probe-marker NAME        exits 1 when the marker NAME is held elsewhere
//   --hold-marker NAME EVENT   takes the marker NAME, sets the named event
//                              EVENT and waits to be ended
//   --sleep                    waits to be ended
//   --hold-desktop             makes a hidden window, writes "ready" and
//                              handles messages until it is ended: it keeps Wine's desktop
//                              up for a whole run of the tests, which
//                              would otherwise start it anew (and slowly)
//                              for each test and race while doing so

#include "platform/windows/win32api.h"

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::wstring> wideArguments() {
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> out(list, list + (list ? count : 0));
    LocalFree(list);
    return out;
}

// Long enough for any test; a child left behind ends by itself.
constexpr DWORD kChildLifetime = 120000;

std::optional<int> childRole(const std::vector<std::wstring>& args) {
    using namespace tavrel::win32;
    if (args.size() < 2) return std::nullopt;
    const std::wstring& role = args[1];
    if (role == L"--probe-instance") return previousInstanceRunning() ? 1 : 0;
    if (role == L"--probe-marker" && args.size() == 3) return InstanceMarker(args[2]).heldElsewhere() ? 1 : 0;
    if (role == L"--hold-marker" && args.size() == 4) {
        InstanceMarker marker(args[2]);
        if (marker.heldElsewhere()) return 2;
        HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, args[3].c_str());
        if (!ready) return 3;
        SetEvent(ready);
        CloseHandle(ready);
        Sleep(kChildLifetime);
        return 0;
    }
    if (role == L"--hold-desktop") {
        // The desktop may still be starting: give it a while.
        HWND window = nullptr;
        for (int i = 0; i < 120 && !window; ++i) {
            window =
                CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
            if (!window) Sleep(250);
        }
        if (!window) return 4;
        std::printf("ready\n");
        std::fflush(stdout);
        // Answers what is sent to its window, so that nobody waits on it.
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        return 0;
    }
    if (role == L"--sleep") {
        Sleep(kChildLifetime);
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> code = childRole(wideArguments())) return *code;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
