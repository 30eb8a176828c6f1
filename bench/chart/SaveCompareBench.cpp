// Saving a chart of many parts as a binary chart file, each value compared with a new object
// of its class at the same place, and the same chart written by the same writer with each
// value compared with its declared default only, in one run: 200,000 custom axes, 100,000
// cursor tools, 20,000 line series (also with the first half coloured by the user), and one
// series of 3,000,000 marks items. The comparison should cost about what the write does: time
// within 1.5 x, and memory of one part at a time beside what the write itself holds. Counters:
//   plain_s, compare_s       the time of each write
//   compare_over_plain       compare_s / plain_s
//   plain_peak_MB,           the peak resident memory of each write over the memory before it
//   compare_peak_MB
//   file_KB                  the size of the file written with the comparison
// The marks items are compared with a new item by the marks themselves on both sides.
#include "bench/support/ProcessMeasures.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/Streams.h"
#include "platform/classes/Writer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

void CustomAxes(TChart* Chart, int Count) {
    for (int i = 0; i < Count; ++i)
        Chart->CustomAxes()->Add();
}

void CursorTools(TChart* Chart, int Count) {
    for (int i = 0; i < Count; ++i) {
        auto* tool = new TCursorTool(Chart);
        tool->SetName(QStringLiteral("Cursor%1").arg(i + 1));
        tool->SetParentChart(Chart);
    }
}

void Series(TChart* Chart, int Count) {
    for (int i = 0; i < Count; ++i) {
        auto* series = new TLineSeries(Chart);
        series->SetName(QStringLiteral("Series%1").arg(i + 1));
        series->SetParentChart(Chart);
    }
}

// Half the series with colours of their own outside the palette, then half keeping the
// colours the chart gave: each of the latter looks at those before it for what a read would
// give it.
void SeriesAfterOwnColours(TChart* Chart, int Count) {
    Series(Chart, Count);
    for (int i = 0; i < Count / 2; ++i)
        Chart->Series(i)->SetSeriesColor(TColor(0x010101 * (i % 200) + 0x000003));
}

void MarksItems(TChart* Chart, int Count) {
    auto* series = new TLineSeries(Chart);
    series->SetName(QStringLiteral("Marked"));
    series->SetParentChart(Chart);
    for (int i = 0; i < Count; ++i)
        series->Marks()->Items()->Item(i);
}

struct TWrite {
    double Seconds = 0;
    double PeakMB = 0;
    Int64 Bytes = 0;
};

// Writes Chart as a chart file does, its values compared with new objects or not.
TWrite Write(TChart* Chart, bool Compare) {
    TMemoryStream file;
    ResetPeakMemory();
    const double before = ResidentMemoryMB();
    const auto start = std::chrono::steady_clock::now();
    if (Compare) {
        SaveChartToStream(Chart, &file, true, false);
    } else {
        TWriter writer(&file, 4096);
        writer.SetRoot(Chart);
        writer.WriteSignature();
        writer.WriteComponent(Chart);
        writer.FlushBuffer();
    }
    TWrite w;
    w.Seconds = Seconds(start);
    w.PeakMB = PeakMemoryMB() - before;
    w.Bytes = file.Size();
    return w;
}

void Save(benchmark::State& State, const std::function<void(TChart*, int)>& Make) {
    auto chart = std::make_unique<TChart>(nullptr);
    Make(chart.get(), int(State.range(0)));
    TWrite plain, compare;
    for (auto _ : State) {
        const TWrite p = Write(chart.get(), false);
        const TWrite c = Write(chart.get(), true);
        plain.Seconds += p.Seconds;
        compare.Seconds += c.Seconds;
        plain.PeakMB = std::max(plain.PeakMB, p.PeakMB);
        compare.PeakMB = std::max(compare.PeakMB, c.PeakMB);
        compare.Bytes = c.Bytes;
    }
    const double n = double(State.iterations());
    State.counters["plain_s"] = plain.Seconds / n;
    State.counters["compare_s"] = compare.Seconds / n;
    State.counters["compare_over_plain"] = plain.Seconds > 0 ? compare.Seconds / plain.Seconds : 0;
    State.counters["plain_peak_MB"] = plain.PeakMB;
    State.counters["compare_peak_MB"] = compare.PeakMB;
    State.counters["file_KB"] = double(compare.Bytes) / 1024;
}

void BM_SaveCustomAxes(benchmark::State& State) {
    Save(State, CustomAxes);
}
void BM_SaveCursorTools(benchmark::State& State) {
    Save(State, CursorTools);
}
void BM_SaveSeries(benchmark::State& State) {
    Save(State, Series);
}
void BM_SaveSeriesAfterOwnColours(benchmark::State& State) {
    Save(State, SeriesAfterOwnColours);
}
void BM_SaveMarksItems(benchmark::State& State) {
    Save(State, MarksItems);
}

} // namespace

BENCHMARK(BM_SaveCustomAxes)->Arg(200000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SaveCursorTools)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SaveSeries)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SaveSeriesAfterOwnColours)->Arg(20000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SaveMarksItems)->Arg(3000000)->Iterations(1)->Unit(benchmark::kSecond);
