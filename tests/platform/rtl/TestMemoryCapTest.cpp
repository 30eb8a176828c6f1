// The test entry caps each test program's memory: a runaway allocation fails the test that makes
// it instead of growing until the machine has no memory left for the programs beside it.
// Without sanitizers the allocation fails (std::bad_alloc); under AddressSanitizer the program
// stops with a report, seen here in a child process.
#include "tests/support/TestMemoryCap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Keeps each allocation below observable, so that none is optimised away.
char* volatile gLast = nullptr;

constexpr std::size_t kBlock = std::size_t(64) << 20;

// One allocation a block larger than the cap, freed again if it was granted.
void AllocatePastTheCap() {
    std::unique_ptr<char[]> taken(new char[kTestMemoryCapBytes + kBlock]);
    gLast = taken.get();
}

// Takes blocks until twice the cap, as a runaway loop does, writing each when Touch (resident
// memory is what AddressSanitizer's limit watches); frees them all on the way out.
void GrowToTwiceTheCap(bool Touch) {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t taken = 0; taken < 2 * kTestMemoryCapBytes; taken += kBlock) {
        blocks.emplace_back(new char[kBlock]);
        gLast = blocks.back().get();
        if (Touch) std::memset(blocks.back().get(), 1, kBlock);
    }
}

} // namespace

#if ORVO_TEST_UNDER_ASAN

TEST(TestMemoryCap, OneAllocationPastTheCapStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AllocatePastTheCap(), "exceeds maximum supported size");
}

TEST(TestMemoryCap, GrowingPastTheCapStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GrowToTwiceTheCap(true), "hard rss limit exhausted");
}

#else

TEST(TestMemoryCap, OneAllocationPastTheCapFails) {
    EXPECT_THROW(AllocatePastTheCap(), std::bad_alloc);
}

TEST(TestMemoryCap, GrowingPastTheCapFails) {
    EXPECT_THROW(GrowToTwiceTheCap(false), std::bad_alloc);
}

#endif
