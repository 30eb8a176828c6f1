// Loading, first drawing and freeing of chart files with very many objects: 20,000 and
// 40,000 empty series, 100,000 and 200,000 custom axes, a 10 MB title. Each phase is timed on
// its own (counters load, draw and free, in seconds) and the peak memory of the whole run is
// given as peak_MB. Twice the objects should take at most twice the time.
#include "chart/export/ChartFiles.h"
#include "bench/support/ProcessMeasures.h"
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

} // namespace

BENCHMARK(BM_EmptySeries)->Arg(20000)->Arg(40000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomAxes)->Arg(100000)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongTitle)->Arg(10 << 20)->Iterations(1)->Unit(benchmark::kMillisecond);
