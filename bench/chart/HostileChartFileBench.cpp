// Loading, first drawing and freeing of chart files with very many objects: 20,000 and
// 40,000 empty series, 50,000 and 100,000 custom axes, a 10 MB title. Each phase is timed on
// its own (counters load, draw and free, in seconds) and the peak memory of the whole run is
// given as peak_MB. Twice the objects should take at most twice the time.
// Also what a load costs beside what the file holds: a 10-point file loaded into an empty
// chart and into charts of 1 x 1,000,000 and 20 x 50,000 points (side by side, with their
// ratio), into charts of 4,000 and 8,000 series owned by the chart or by its form (side by
// side, with their ratio), and files of 20,000, 40,000 and 80,000 series nested in a tool,
// which the load makes and frees.
#include "bench/support/ProcessMeasures.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"

#include <QByteArray>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

QByteArray ChartText(const QByteArray& Body) {
    return "object TChart\n  Width = 400\n  Height = 300\n" + Body + "end\n";
}

QByteArray EmptySeries(int Count) {
    QByteArray body;
    for (int i = 0; i < Count; ++i)
        body += "  object Series" + QByteArray::number(i + 1) + ": TLineSeries\n  end\n";
    return ChartText(body);
}

QByteArray CustomAxes(int Count) {
    QByteArray items;
    for (int i = 0; i < Count; ++i)
        items += "    item\n    end\n";
    return ChartText("  CustomAxes = <\n" + items + "  >\n");
}

QByteArray LongTitle(int Length) {
    return ChartText("  Title.Text.Strings = (\n    '" + QByteArray(Length, 'W') + "')\n");
}

void LoadDrawFree(benchmark::State& State, const QByteArray& Text) {
    TMemoryStream binary;
    {
        TMemoryStream text;
        text.WriteBuffer(Text.constData(), int(Text.size()));
        text.SetPosition(0);
        ConvertTeeToBinary(&text, &binary);
    }
    double load = 0, draw = 0, release = 0;
    ResetPeakMemory();
    for (auto _ : State) {
        auto start = std::chrono::steady_clock::now();
        auto* chart = new TChart(nullptr);
        binary.SetPosition(0);
        LoadChartFromStream(chart, &binary);
        load += Seconds(start);
        start = std::chrono::steady_clock::now();
        std::unique_ptr<TBitmap> image(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
        draw += Seconds(start);
        start = std::chrono::steady_clock::now();
        delete chart;
        release += Seconds(start);
    }
    const double n = double(State.iterations());
    State.counters["load"] = load / n;
    State.counters["draw"] = draw / n;
    State.counters["free"] = release / n;
    State.counters["peak_MB"] = PeakMemoryMB();
}

void BM_EmptySeries(benchmark::State& State) {
    LoadDrawFree(State, EmptySeries(int(State.range(0))));
}
void BM_CustomAxes(benchmark::State& State) {
    LoadDrawFree(State, CustomAxes(int(State.range(0))));
}
void BM_LongTitle(benchmark::State& State) {
    LoadDrawFree(State, LongTitle(int(State.range(0))));
}

// A 10-point file, saved with its points.
void SaveSmallFile(TStream* File) {
    TChart source(nullptr);
    auto* series = new TLineSeries(&source);
    series->SetParentChart(&source);
    for (int i = 0; i < 10; ++i)
        series->AddXY(i, i * i);
    SaveChartToStream(&source, File, true, false);
}

// The seconds one load of File into Chart takes.
double TimedLoad(TChart* Chart, TMemoryStream* File) {
    File->SetPosition(0);
    const auto start = std::chrono::steady_clock::now();
    LoadChartFromStream(Chart, File);
    return Seconds(start);
}

// A 10-point file loaded into an empty chart and into a chart that holds range(0) series of
// range(1) points beforehand, side by side in each iteration; only the loads are timed. The
// counter ratio is the second load's time over the first's.
void BM_SmallFileIntoFilledChart(benchmark::State& State) {
    TMemoryStream file;
    SaveSmallFile(&file);
    double empty = 0, filled = 0;
    int round = 0;
    for (auto _ : State) {
        State.PauseTiming();
        TChart emptyChart(nullptr);
        TChart chart(nullptr);
        for (int s = 0; s < State.range(0); ++s) {
            auto* held = new TFastLineSeries(&chart);
            held->SetParentChart(&chart);
            for (int i = 0; i < State.range(1); ++i)
                held->AddXY(i, i % 1000);
        }
        State.ResumeTiming();
        // Each goes first in every other iteration, so that neither alone warms the caches.
        if (++round % 2) {
            empty += TimedLoad(&emptyChart, &file);
            filled += TimedLoad(&chart, &file);
        } else {
            filled += TimedLoad(&chart, &file);
            empty += TimedLoad(&emptyChart, &file);
        }
    }
    const double n = double(State.iterations());
    State.counters["load_empty"] = empty / n;
    State.counters["load_filled"] = filled / n;
    State.counters["ratio"] = empty > 0 ? filled / empty : 0;
}

// How the series of ChartOfSeries are held.
enum class THeld { ByChart, ByForm, WithFunctions };

// A chart of Count empty series, owned by the chart or by Form, which also owns the chart; or
// owned by the chart, each with a function of its own.
TChart* ChartOfSeries(TComponent* Form, int Count, THeld Held) {
    auto* chart = new TChart(Form);
    TComponent* owner = Held == THeld::ByForm ? Form : chart;
    for (int i = 0; i < Count; ++i) {
        auto* series = new TLineSeries(owner);
        series->SetName("Held" + QString::number(i + 1));
        series->SetParentChart(chart);
        if (Held == THeld::WithFunctions) series->SetFunction(new TAddTeeFunction(owner));
    }
    return chart;
}

// The 10-point file loaded into a chart of range(0) series and into one of twice as many,
// side by side in each iteration; the series are held as range(1) says (THeld: by the chart,
// by the form that owns the chart, by the chart with a function each). The load frees them
// all. Twice the series should take at most about 2.6 x the time (counter ratio).
void BM_SmallFileOverManySeries(benchmark::State& State) {
    TMemoryStream file;
    SaveSmallFile(&file);
    const int count = int(State.range(0));
    const auto held = THeld(State.range(1));
    double single = 0, twice = 0;
    int round = 0;
    for (auto _ : State) {
        State.PauseTiming();
        TComponent form1(nullptr), form2(nullptr);
        TChart* chart1 = ChartOfSeries(&form1, count, held);
        TChart* chart2 = ChartOfSeries(&form2, 2 * count, held);
        State.ResumeTiming();
        // Each goes first in every other iteration, so that neither alone warms the caches.
        if (++round % 2) {
            single += TimedLoad(chart1, &file);
            twice += TimedLoad(chart2, &file);
        } else {
            twice += TimedLoad(chart2, &file);
            single += TimedLoad(chart1, &file);
        }
    }
    const double n = double(State.iterations());
    State.counters["load_N"] = single / n;
    State.counters["load_2N"] = twice / n;
    State.counters["ratio"] = single > 0 ? twice / single : 0;
}

QByteArray NestedInATool(int Count) {
    QByteArray body = "  object Tool: TCursorTool\n";
    for (int i = 0; i < Count; ++i)
        body += "    object Nested" + QByteArray::number(i + 1) + ": TLineSeries\n    end\n";
    return ChartText(body + "  end\n");
}

// The load makes every nested series and frees them, as no chart lists them.
void BM_SeriesNestedInATool(benchmark::State& State) {
    TMemoryStream binary;
    {
        const QByteArray text = NestedInATool(int(State.range(0)));
        TMemoryStream m;
        m.WriteBuffer(text.constData(), int(text.size()));
        m.SetPosition(0);
        ConvertTeeToBinary(&m, &binary);
    }
    double load = 0;
    for (auto _ : State) {
        TChart chart(nullptr);
        binary.SetPosition(0);
        const auto start = std::chrono::steady_clock::now();
        LoadChartFromStream(&chart, &binary);
        load += Seconds(start);
    }
    State.counters["load"] = load / double(State.iterations());
}

} // namespace

BENCHMARK(BM_SmallFileIntoFilledChart)
    ->Args({1, 1000000})
    ->Args({20, 50000})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallFileOverManySeries)
    ->Args({4000, 0})
    ->Args({4000, 1})
    ->Args({4000, 2})
    ->Iterations(6)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeriesNestedInATool)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptySeries)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomAxes)->Arg(50000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTitle)->Arg(10 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
