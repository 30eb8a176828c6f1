// What a benchmark reads of its own process beside the clock: resident memory now and at its
// peak (Linux /proc; 0 where unknown), and the seconds since a point in time.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Gives the heap memory freed so far back to the system and starts a new peak of the
// process's resident memory from what it then holds: take the memory held before a measure
// after this.
void ResetPeakMemory();
// The peak resident memory since the last reset, in megabytes.
double PeakMemoryMB();
// The resident memory now, in megabytes.
double ResidentMemoryMB();
// Seconds from Since until now.
double Seconds(std::chrono::steady_clock::time_point Since);
