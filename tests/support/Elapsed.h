// Milliseconds of the steady clock since a point taken earlier: how long a call blocked.
#pragma once

#include <chrono>

inline long long MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
        .count();
}

// A wait this long is a hang, not a slow machine: the bound of every wait for something that
// comes, and of every call that should end at once or at a time-out far below it. A test under
// the sanitizers on a machine loaded many times over stays far below it.
constexpr long long HangMs = 60000;
constexpr std::chrono::milliseconds HangLimit{HangMs};
