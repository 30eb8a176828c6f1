// Ends the test program with a failure when a test has not finished within its limit: a wait
// that never returns (a broken WaitFor, a thread that never ends, a deadlock) fails then instead
// of hanging until the runner's time-out. The limit only ends a hang; it decides no verdict.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds Limit = std::chrono::seconds(120))
        : FThread([this, Limit] { Watch(Limit); }) {}
    ~Watchdog() {
        {
            std::lock_guard g(FLock);
            FDone = true;
        }
        FWake.notify_all();
        FThread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Watch(std::chrono::seconds Limit) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::unique_lock l(FLock);
        if (FWake.wait_for(l, Limit, [this] { return FDone; })) return;
        std::fprintf(stderr, "[  FAILED  ] %s.%s did not finish within %lld s (deadlock)\n",
                     info ? info->test_suite_name() : "?", info ? info->name() : "?",
                     static_cast<long long>(Limit.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    std::mutex FLock;
    std::condition_variable FWake;
    bool FDone = false;
    std::thread FThread;
};
