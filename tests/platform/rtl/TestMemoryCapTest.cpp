// The test entry caps each test program's memory: a runaway allocation fails the test that makes
// it instead of growing until the machine has no memory left for the programs beside it.
// Without sanitizers the allocation fails (std::bad_alloc); under AddressSanitizer the program
// stops with a report, seen here in a child process. Under the sanitizer a child shows the real
// cap as its resident limit, and another grows past a resident limit a little above this
// program's own size, given in the same option, so that the check takes tens of megabytes, not
// the real cap's gigabytes.
#include "tests/support/TestMemoryCap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Keeps each allocation below observable, so that none is optimised away.
char* volatile gLast = nullptr;

constexpr std::size_t kBlock = std::size_t(64) << 20;

// One allocation a block larger than the cap, freed again if it was granted.
void AllocatePastTheCap() {
    std::unique_ptr<char[]> taken(new char[kTestMemoryCapBytes + kBlock]);
    gLast = taken.get();
}

} // namespace

#if ORVO_TEST_UNDER_ASAN

namespace {

// This program's resident memory in megabytes.
std::size_t ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE)) >> 20;
}

// Writes blocks of memory until this program is resident well past CapMb (a bounded number of
// them), then holds them a while for the sanitizer's watch (ten times a second) to stop it.
// Announces the growth first: a program stopped before it grew says nothing of the growth.
void GrowPast(std::size_t CapMb) {
    std::fputs("growing\n", stderr);
    constexpr std::size_t kStep = std::size_t(16) << 20;
    std::vector<std::unique_ptr<char[]>> blocks;
    while (ResidentMb() < CapMb + 64 && blocks.size() < 64) {
        blocks.emplace_back(new char[kStep]);
        std::memset(blocks.back().get(), 1, kStep);
        gLast = blocks.back().get();
    }
    for (int wait = 0; wait < 300; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// The sanitizer's options for the children started in the scope, with Extra after the
// caller's (later options win).
class TChildOptions {
public:
    explicit TChildOptions(const std::string& Extra) {
        const char* old = std::getenv("ASAN_OPTIONS");
        if (old) old_ = old;
        had_ = old != nullptr;
        setenv("ASAN_OPTIONS", (old_.empty() ? Extra : old_ + ":" + Extra).c_str(), 1);
    }
    ~TChildOptions() {
        if (had_)
            setenv("ASAN_OPTIONS", old_.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }

private:
    std::string old_;
    bool had_ = false;
};

} // namespace

TEST(TestMemoryCap, OneAllocationPastTheCapStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(AllocatePastTheCap(), "exceeds maximum supported size");
}

TEST(TestMemoryCap, TheProgramRunsWithTheCapOnItsResidentMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The sanitizer describes its flags with their values (in hexadecimal) on its start.
    TChildOptions options("help=1");
    std::ostringstream limit;
    limit << "hard_rss_limit_mb[^)]*Current Value: 0x" << std::hex << kTestMemoryCapMb << "\\)";
    EXPECT_EXIT(std::_Exit(0), ::testing::ExitedWithCode(0), limit.str());
}

TEST(TestMemoryCap, GrowingPastTheCapStopsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::size_t capMb = ResidentMb() + 64;
    TChildOptions options("hard_rss_limit_mb=" + std::to_string(capMb));
    EXPECT_DEATH(GrowPast(capMb), "growing.*hard rss limit exhausted");
}

#else

TEST(TestMemoryCap, OneAllocationPastTheCapFails) {
    EXPECT_THROW(AllocatePastTheCap(), std::bad_alloc);
}

// Takes blocks until twice the cap, as a runaway loop does, without writing them: the data
// limit counts what is taken, written or not.
TEST(TestMemoryCap, GrowingPastTheCapFails) {
    EXPECT_THROW(
        {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (std::size_t taken = 0; taken < 2 * kTestMemoryCapBytes; taken += kBlock) {
                blocks.emplace_back(new char[kBlock]);
                gLast = blocks.back().get();
            }
        },
        std::bad_alloc);
}

#endif
