// The wait of a test's virtual clock for the simulated boxes: time moves on only once every box
// has taken in what was sent to it and written its answer, or only waits for its time to come.
// A reply is then never late because a thread was not scheduled, however loaded the machine.
#pragma once

#include "tests/support/Elapsed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

class TQuietBoxes {
public:
    explicit TQuietBoxes(std::function<bool()> quiet) : quiet_(std::move(quiet)) {}

    // Returns once the boxes are quiet. Only a hang ends the wait otherwise: boxes still busy
    // after a hang's time fail the test, and from then on nothing waits for them, so that the
    // test ends instead of waiting a hang's time at every step.
    void Wait() {
        if (hung_) return;
        const auto giveUp = std::chrono::steady_clock::now() + HangLimit;
        while (!quiet_()) {
            if (std::chrono::steady_clock::now() > giveUp) {
                hung_ = true;
                ADD_FAILURE() << "a simulated box stayed busy for a hang's time";
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }

private:
    const std::function<bool()> quiet_;
    std::atomic<bool> hung_{false};
};
