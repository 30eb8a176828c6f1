// Loading, first change and freeing of chart files whose series read each other at length: a
// chain of 3,000 to 12,000 series (each reading the one before it, or the one after it),
// forty series each reading the two before them (a point added to the first reaches every
// other along millions of paths), an average over X ranges of 1e-12 on points a day apart, and
// a group listing one series 150,000 and 300,000 times. Each phase is timed on its own
// (counters load, change and free, in seconds) with the points the change left in the series
// (points) and the peak memory of the whole run (peak_MB). Twice the series or entries
// should take at most about twice the time.
#include "chart/engine/chart/Chart.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/export/ChartFiles.h"
#include "bench/support/ProcessMeasures.h"
#include "platform/classes/Streams.h"

#include <QByteArray>
#include <QFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

QByteArray Num(int N) {
    return QByteArray::number(N);
}

QByteArray ChartText(const QByteArray& Body) {
    return "object TChart\n  Width = 400\n  Height = 300\n" + Body + "end\n";
}

// Series S1 .. SCount; series i lists the sources Of gives it.
QByteArray Series(int Count, const std::function<QList<int>(int)>& Of) {
    QByteArray body;
    for (int i = 1; i <= Count; ++i) {
        body += "  object S" + Num(i) + ": TLineSeries\n";
        const QList<int> sources = Of(i);
        if (!sources.isEmpty()) {
            body += "    DataSources = (";
            for (int s : sources)
                body += "\n      'S" + Num(s) + "'";
            body += ")\n";
        }
        body += "  end\n";
    }
    return ChartText(body);
}

QByteArray RangeOfPicoDays() {
    return ChartText("  object S1: TLineSeries\n  end\n"
                     "  object S2: TLineSeries\n    DataSource = S1\n"
                     "    object F1: TAverageTeeFunction\n      Period = 1E-12\n      PeriodStyle = psRange\n"
                     "    end\n  end\n");
}

QByteArray OneSeriesListed(int Times) {
    QByteArray names;
    for (int i = 0; i < Times; ++i)
        names += "\n        'S1'";
    return ChartText("  SeriesGroups = <\n    item\n      Series = (" + names +
                     ")\n      Name = 'G'\n    end>\n" + "  object S1: TLineSeries\n  end\n");
}


// Loads the chart file, makes Change to the loaded chart, and frees it.
void LoadChangeFree(benchmark::State& State, const QByteArray& Text,
                    const std::function<void(TChart*)>& Change = nullptr) {
    TMemoryStream binary;
    {
        TMemoryStream text;
        text.WriteBuffer(Text.constData(), int(Text.size()));
        text.SetPosition(0);
        ConvertTeeToBinary(&text, &binary);
    }
    double load = 0, change = 0, release = 0, points = 0;
    ResetPeakMemory();
    for (auto _ : State) {
        auto owner = std::make_unique<TComponent>(nullptr);
        auto start = std::chrono::steady_clock::now();
        auto* chart = new TChart(owner.get());
        binary.SetPosition(0);
        LoadChartFromStream(chart, &binary);
        load += Seconds(start);
        start = std::chrono::steady_clock::now();
        if (Change) Change(chart);
        change += Seconds(start);
        for (int i = 0; i < chart->SeriesCount(); ++i)
            points += chart->Series(i)->Count();
        start = std::chrono::steady_clock::now();
        delete chart;
        owner.reset();
        release += Seconds(start);
    }
    const double n = double(State.iterations());
    State.counters["load"] = load / n;
    State.counters["change"] = change / n;
    State.counters["free"] = release / n;
    State.counters["points"] = points / n;
    State.counters["peak_MB"] = PeakMemoryMB();
}

void BM_ChainFirstToLast(benchmark::State& State) {
    LoadChangeFree(
        State, Series(int(State.range(0)), [](int i) { return i > 1 ? QList<int>{i - 1} : QList<int>{}; }),
        [](TChart* C) { C->Series(0)->AddXY(1, 1); });
}
void BM_ChainLastToFirst(benchmark::State& State) {
    const int n = int(State.range(0));
    LoadChangeFree(State, Series(n, [n](int i) { return i < n ? QList<int>{i + 1} : QList<int>{}; }),
                   [](TChart* C) { C->Series(C->SeriesCount() - 1)->AddXY(1, 1); });
}
void BM_EachReadingTheTwoBefore(benchmark::State& State) {
    LoadChangeFree(
        State,
        Series(int(State.range(0)),
               [](int i) {
                   return i > 2 ? QList<int>{i - 2, i - 1} : (i == 2 ? QList<int>{1} : QList<int>{});
               }),
        [](TChart* C) { C->Series(0)->AddXY(1, 1); });
}
void BM_RangeOfPicoDays(benchmark::State& State) {
    LoadChangeFree(State, RangeOfPicoDays(), [](TChart* C) {
        C->Series(0)->BeginUpdate();
        for (int i = 0; i < 25; ++i)
            C->Series(0)->AddXY(i, i % 7);
        C->Series(0)->EndUpdate();
    });
}
void BM_OneSeriesListedInAGroup(benchmark::State& State) {
    LoadChangeFree(State, OneSeriesListed(int(State.range(0))));
}

} // namespace

BENCHMARK(BM_ChainFirstToLast)
    ->Arg(3000)
    ->Arg(6000)
    ->Arg(12000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainLastToFirst)
    ->Arg(3000)
    ->Arg(6000)
    ->Arg(12000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EachReadingTheTwoBefore)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RangeOfPicoDays)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneSeriesListedInAGroup)->Arg(150000)->Arg(300000)->Iterations(1)->Unit(benchmark::kMillisecond);
