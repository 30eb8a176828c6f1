// A chart saved as a metafile once an iteration: its time, its peak memory (the counter
// peak_MB of RunWithPeakMemory) and the counter bytes, the file's size.
#pragma once

#include "bench/support/PeakPerIteration.h"
#include "chart/engine/chart/Chart.h"
#include "platform/classes/Streams.h"

#include <benchmark/benchmark.h>

inline void SaveMetafileEachIteration(benchmark::State& State, TChart& Chart, bool Enhanced,
                                      const TRect& Area) {
    Int64 size = 0;
    RunWithPeakMemory(State, [&] {
        TMemoryStream file;
        Chart.SaveMetafileToStream(Enhanced, Area, &file);
        size = file.Size();
    });
    State.counters["bytes"] = double(size);
}
