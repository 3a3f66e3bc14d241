#include "platform/windows/win32api.h"

#include <thread>

#include <gtest/gtest.h>

namespace tavrel::win32 {
namespace {

struct Seen {
    bool found = false;
    std::wstring texts; // the texts of the box's controls, one a line
};

BOOL CALLBACK collectText(HWND child, LPARAM target) {
    wchar_t text[512] = {};
    GetWindowTextW(child, text, int(std::size(text)));
    *reinterpret_cast<std::wstring*>(target) += std::wstring(text) + L"\n";
    return TRUE;
}

BOOL CALLBACK cancelWindow(HWND window, LPARAM) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
}

// Stands in for the user: waits for the box with the title (looked up by
// its wide title, so a title that went wrong in GBK is not found), reads
// its texts and presses the button. A box that never shows that title is
// cancelled, so the test fails instead of waiting for ever.
Seen answer(const std::wstring& title, int button, DWORD boxThread) {
    Seen seen;
    for (int i = 0; i < 1000 && !seen.found; ++i) {
        if (HWND box = FindWindowW(L"#32770", title.c_str())) {
            seen.found = true;
            EnumChildWindows(box, &collectText, reinterpret_cast<LPARAM>(&seen.texts));
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        } else {
            Sleep(20);
        }
    }
    if (!seen.found) EnumThreadWindows(boxThread, &cancelWindow, 0);
    return seen;
}

TEST(MessageBox, ShowsTheTextsAndReturnsTheButtonPressed) {
    struct Case {
        UINT style;
        int press;
        int expected;
    };
    const Case cases[] = {
        {MB_OK, IDOK, IDOK},
        {MB_OKCANCEL, IDOK, IDOK},
        {MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL, IDCANCEL},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const std::wstring title =
            L"温馨提示 " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++n);
        const std::wstring text = L"为了能让本软件的设置生效建议您重新运行本软件！";
        Seen seen;
        const DWORD thread = GetCurrentThreadId();
        std::thread user([&] { seen = answer(title, c.press, thread); });
        const int result = messageBox(nullptr, text, title, c.style);
        user.join();
        ASSERT_TRUE(seen.found);
        EXPECT_NE(seen.texts.find(text + L"\n"), std::wstring::npos)
            << "controls: " << testing::PrintToString(seen.texts);
        EXPECT_EQ(result, c.expected);
    }
}

} // namespace
} // namespace tavrel::win32
