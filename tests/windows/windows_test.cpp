#include "platform/windows/win32api.h"

#include "support.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tavrel::win32 {
namespace {

using testsupport::pumpMessages;

// Top-level windows of a test, made with CreateWindowExA from GBK bytes
// and destroyed afterwards.
class TopLevel : public ::testing::Test {
  protected:
    static constexpr char kClass[] = "TavrelTestWindow";

    static void SetUpTestSuite() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        RegisterClassA(&windowClass);
    }
    void TearDown() override {
        for (HWND w : made)
            DestroyWindow(w);
    }
    HWND make(const std::string& gbkTitle, DWORD style = WS_OVERLAPPEDWINDOW) {
        HWND w = CreateWindowExA(0, kClass, gbkTitle.c_str(), style, 10, 10, 200, 100, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        if (w) made.push_back(w);
        return w;
    }
    // Where the window stands in the walk, top first; -1 when absent.
    static int placeOf(const std::vector<TopLevelWindow>& walk, HWND window) {
        const auto it = std::find_if(walk.begin(), walk.end(),
                                     [&](const TopLevelWindow& w) { return w.handle == window; });
        return it == walk.end() ? -1 : int(it - walk.begin());
    }
    static bool isTopmost(HWND window) { return GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST; }

    std::vector<HWND> made;
};

TEST_F(TopLevel, TheWalkReadsEveryTitleHiddenOrNot) {
    const std::string id = std::to_string(GetCurrentProcessId());
    const std::wstring wideId = std::to_wstring(GetCurrentProcessId());
    struct Case {
        std::string gbkTitle; // as created
        std::wstring title;   // as the walk reads it
        DWORD style;
    };
    const Case cases[] = {
        {"Tavrel \xCB\xCE\xCC\xE5 " + id, L"Tavrel 宋体 " + wideId, WS_OVERLAPPEDWINDOW},
        {"\xB3\xA3\xB9\xE6 " + id, L"常规 " + wideId, WS_OVERLAPPEDWINDOW | WS_VISIBLE},
        // An untitled window is walked too; its title is empty.
        {"", L"", WS_OVERLAPPEDWINDOW},
        // The buffer of 255 holds 254 bytes and the NUL.
        {std::string(300, 'x'), std::wstring(254, L'x'), WS_POPUP},
    };
    std::vector<HWND> windows;
    for (const Case& c : cases)
        windows.push_back(make(c.gbkTitle, c.style));
    const std::vector<TopLevelWindow> walk = topLevelWindows();
    const std::vector<std::wstring> titles = topLevelWindowTitles();
    ASSERT_EQ(titles.size(), walk.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].gbkTitle);
        ASSERT_NE(windows[i], nullptr);
        const int place = placeOf(walk, windows[i]);
        ASSERT_GE(place, 0);
        EXPECT_EQ(walk[place].title, cases[i].title);
        EXPECT_EQ(titles[place], cases[i].title);
    }
}

TEST_F(TopLevel, TheLayerMovesAWindowAboveOrBelowTheOthers) {
    HWND a = make("Tavrel layer A", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = make("Tavrel layer B", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_TRUE(a && b);
    struct Step {
        HWND window;
        Layer layer;
        bool aTopmost;
        bool aAboveB;
    };
    const Step steps[] =
        {
            {a, Layer::Topmost, true, true},
            {a, Layer::Normal, false, true}, // leaving the topmost band keeps its place on top of the rest
            {a, Layer::Bottom, false, false},
            {b, Layer::Bottom, false, true},
            {b, Layer::Topmost, false, false},
            {a, Layer::Topmost, true, true},
            {a, Layer::Bottom, false, false}, // the bottom is below every topmost window as well
        };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        EXPECT_TRUE(setWindowLayer(s.window, s.layer));
        EXPECT_EQ(isTopmost(a), s.aTopmost);
        const std::vector<TopLevelWindow> walk = topLevelWindows();
        EXPECT_EQ(placeOf(walk, a) < placeOf(walk, b), s.aAboveB)
            << "A at " << placeOf(walk, a) << ", B at " << placeOf(walk, b);
    }
}

TEST_F(TopLevel, MinimizingLeavesTheWindowIconic) {
    HWND w = make("Tavrel minimize", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ASSERT_NE(w, nullptr);
    pumpMessages();
    ASSERT_FALSE(IsIconic(w));
    minimizeWindow(w);
    pumpMessages();
    EXPECT_TRUE(IsIconic(w));
}

} // namespace
} // namespace tavrel::win32
