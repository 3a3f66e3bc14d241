#include "platform/windows/win32api.h"

#include "support.h"

#include <cstring>

#include <gtest/gtest.h>

namespace tavrel::win32 {
namespace {

using testsupport::pumpMessages;

HICON programIcon() {
    return LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
}

TEST(Tray, TheShellsMouseEventsReachTheCallback) {
    TrayIcon tray;
    ASSERT_NE(tray.window(), nullptr);
    std::vector<int> received;
    tray.add(programIcon(), L"Tavrel", [&](int message) { received.push_back(message); });
    // As the shell does: the callback message with the icon's id and the
    // mouse event.
    const int events[] = {WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONUP, WM_LBUTTONDBLCLK};
    for (int event : events)
        PostMessageW(tray.window(), TrayIcon::kCallbackMessage, tray.record().uID, event);
    pumpMessages();
    EXPECT_EQ(received, std::vector<int>(std::begin(events), std::end(events)));
    tray.remove();
}

TEST(Tray, TheRecordNamesTheFirstIconUntilItIsRemoved) {
    TrayIcon tray;
    HICON first = programIcon();
    HICON second = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_INFORMATION));
    tray.add(first, L"Tavrel", {});
    EXPECT_EQ(tray.record().hWnd, tray.window());
    EXPECT_EQ(tray.record().uID, UINT(reinterpret_cast<UINT_PTR>(first)));
    EXPECT_EQ(tray.record().uCallbackMessage, 0x200u);
    EXPECT_EQ(tray.record().uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_FALSE(tray.add(second, L"其他", {}));
    EXPECT_EQ(tray.record().hIcon, first);
    EXPECT_STREQ(tray.record().szTip, "Tavrel");
    tray.remove();
    EXPECT_FALSE(tray.present());
    EXPECT_FALSE(tray.remove());
    tray.add(second, L"Tavrel", {});
    EXPECT_EQ(tray.record().hIcon, second);
}

TEST(Tray, TheTooltipIsCutOnACharacterBoundary) {
    struct Case {
        std::wstring tooltip;
        std::size_t bytes; // kept, of the 63 the record holds
    };
    const Case cases[] = {
        {std::wstring(40, L'啊'), 62},        // 80 bytes: 31 characters fit
        {L"a" + std::wstring(40, L'啊'), 63}, // 81 bytes: "a" and 31 characters
        {std::wstring(70, L'x'), 63},
        {L"扩展名查询", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toGbk(c.tooltip));
        TrayIcon tray;
        tray.add(programIcon(), c.tooltip, {});
        const std::string tip = tray.record().szTip;
        EXPECT_EQ(tip, toGbk(c.tooltip).substr(0, c.bytes));
        tray.remove();
    }
}

// Only where a shell shows a notification area: the shell takes the icon
// once, and a removal finds it.
TEST(Tray, TheShellTakesTheIconOnce) {
    if (!FindWindowW(L"Shell_TrayWnd", nullptr)) GTEST_SKIP() << "no notification area here";
    TrayIcon tray;
    ASSERT_TRUE(tray.add(programIcon(), L"Tavrel", {}));
    NOTIFYICONDATAA again = tray.record();
    EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &again));
    EXPECT_TRUE(tray.remove());
}

} // namespace
} // namespace tavrel::win32
