/*
 * Tests the clock behind the Windows tick functions. A TFakeClock installed through the scoped
 * TClockOverride makes GetTickCount, GetTickCount64 and Sleep follow fake time, and dropping the
 * override puts back the clock that was current before.
 */
#include "platform/win/Clock.h"
#include "tests/support/Elapsed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

TEST(Clock, FakeClockRunsATwoSecondDeadlineWithoutWaiting) {
    TFakeClock fake(1000);
    TClockOverride use(&fake);
    std::vector<UInt64> seen;
    fake.OnAdvance = [&](UInt64 now) { seen.push_back(now); };

    auto realStart = std::chrono::steady_clock::now();
    DWORD start = GetTickCount();
    int polls = 0;
    // With 2000 polls expected, each Sleep(0) must move the fake time on by one millisecond, so a
    // busy poll still reaches its deadline.
    while (GetTickCount() - start < 2000) {
        Sleep(0); // a busy poll still reaches its deadline
        ++polls;
    }
    EXPECT_EQ(polls, 2000);
    // A sleep far longer than a hang's bound: one that really slept could not pass.
    Sleep(DWORD(2 * HangMs));
    // The loop left the fake clock at 1000 + 2000 = 3000, and the sleep adds 2 * HangMs to that.
    EXPECT_EQ(GetTickCount64(), 3000u + 2 * HangMs);
    EXPECT_EQ(seen.back(), 3000u + 2 * HangMs);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, HangLimit);
}

TEST(Clock, TickCountWrapsAndUnsignedDifferencesStayRight) {
    // This starts 16 ms below the 32-bit wrap. 0xFFFFFFF0 + 0x20 = 0x100000010, so the 32-bit
    // count reads 0x10, unsigned subtraction still gives 0x20, and the 64-bit count keeps the
    // carry.
    TFakeClock fake(0xFFFFFFF0ull);
    TClockOverride use(&fake);
    DWORD start = GetTickCount();
    fake.Advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(DWORD(GetTickCount() - start), 0x20u);
    EXPECT_EQ(GetTickCount64(), 0x100000010ull);
}

TEST(Clock, OverrideIsRestoredAndTheSystemClockMoves) {
    IClock* before = CurrentClock();
    {
        TFakeClock fake;
        TClockOverride use(&fake);
        EXPECT_EQ(CurrentClock(), &fake);
    }
    EXPECT_EQ(CurrentClock(), before);
    UInt64 a = GetTickCount64();
    Sleep(5);
    EXPECT_GE(GetTickCount64() - a, 4u);
}

} // namespace
