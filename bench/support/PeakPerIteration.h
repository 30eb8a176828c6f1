// A benchmark loop that also measures each iteration's peak memory: what a paint or an export
// takes beside its time.
#pragma once

#include "bench/support/ProcessMeasures.h"

#include <benchmark/benchmark.h>

#include <algorithm>

// Runs Step once an iteration, timed; Before runs untimed ahead of each step. Sets the counter
// peak_MB: the most one step's peak resident memory rose over what the process held before it.
template <class TStep, class TBefore>
void RunWithPeakMemory(benchmark::State& State, TStep Step, TBefore Before) {
    double peak = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Before();
        ResetPeakMemory();
        const double before = ResidentMemoryMB();
        State.ResumeTiming();
        Step();
        State.PauseTiming();
        peak = std::max(peak, PeakMemoryMB() - before);
        State.ResumeTiming();
    }
    State.counters["peak_MB"] = peak;
}

template <class TStep> void RunWithPeakMemory(benchmark::State& State, TStep Step) {
    RunWithPeakMemory(State, Step, [] {});
}
