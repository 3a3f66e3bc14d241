#include "platform/windows/win32api.h"

#include "support.h"

#include <gtest/gtest.h>

namespace tavrel::win32 {
namespace {

using testsupport::Child;
using testsupport::runSelf;

TEST(Instance, TheFirstCopyRunsAndALaterCopySeesIt) {
    EXPECT_FALSE(previousInstanceRunning());
    // This process keeps the marker: asking again does not find "another".
    EXPECT_FALSE(previousInstanceRunning());
    EXPECT_EQ(runSelf(L"--probe-instance"), 1u);
}

TEST(Instance, AMarkerIsGoneWhenItsHolderEnds) {
    const std::wstring name = L"Local\\TavrelTest-marker-" + std::to_wstring(GetCurrentProcessId());
    {
        InstanceMarker mine(name);
        EXPECT_FALSE(mine.heldElsewhere());
        EXPECT_EQ(runSelf(L"--probe-marker \"" + name + L"\""), 1u);
    }
    EXPECT_EQ(runSelf(L"--probe-marker \"" + name + L"\""), 0u);
}

TEST(Instance, ACopyThatWasKilledLeavesNoMarkerBehind) {
    const std::wstring suffix = std::to_wstring(GetCurrentProcessId());
    const std::wstring name = L"Local\\TavrelTest-killed-" + suffix;
    const std::wstring eventName = L"Local\\TavrelTest-ready-" + suffix;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(ready, nullptr);
    Child holder(L"", L"--hold-marker \"" + name + L"\" \"" + eventName + L"\"");
    ASSERT_TRUE(holder.started());
    ASSERT_EQ(WaitForSingleObject(ready, 30000), WAIT_OBJECT_0);
    CloseHandle(ready);

    EXPECT_TRUE(InstanceMarker(name).heldElsewhere());
    holder.kill(); // no clean-up of its own runs
    InstanceMarker next(name);
    EXPECT_FALSE(next.heldElsewhere());
}

} // namespace
} // namespace tavrel::win32
