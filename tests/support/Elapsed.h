// Milliseconds of the steady clock since a point taken earlier: how long a call blocked.
#pragma once

#include <chrono>

inline long long MsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t)
        .count();
}
