// A 2-D line series drawn with a wide dashed or dotted pen beside its solid twin, exported
// as an enhanced and a Windows metafile, with its left axis showing all its values or a
// hundredth or a thousandth of their span: zoomed, most of the line runs far outside the
// chart, and a file should cost what it shows. 800 x 600; 2,000 and 100,000 points.
// Counters:
//   bytes     the file's size
//   peak_MB   the process's peak resident memory over what it held before, of one run
#include "bench/support/ProcessMeasures.h"
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kW = 800, kH = 600;

// Pen: 0 solid, 1 dashed, 2 dotted.
struct DashedChart {
    TChart chart{nullptr};
    DashedChart(int Points, int Pen, int Width, int Zoom) {
        chart.SetBounds(0, 0, kW, kH);
        chart.SetView3D(false);
        chart.Legend()->SetVisible(false);
        auto* s = new TLineSeries(&chart);
        s->SetParentChart(&chart);
        s->LinePen()->SetStyle(Pen == 0 ? psSolid : Pen == 1 ? psDash : psDot);
        s->LinePen()->SetWidth(Width);
        // A random walk of a fixed seed, as a chart's sample values go.
        unsigned seed = 12345;
        double v = 1000;
        s->BeginUpdate();
        for (int i = 0; i < Points; ++i) {
            seed = seed * 1103515245u + 12345u;
            v += double(int(seed >> 16) % 201 - 100);
            s->AddXY(i, v);
        }
        s->EndUpdate();
        const double lo = s->MinYValue(), hi = s->MaxYValue(), mid = (lo + hi) / 2,
                     half = (hi - lo) / 2 / Zoom;
        chart.LeftAxis()->SetMinMax(mid - half, mid + half);
    }
};

void BM_Metafile(benchmark::State& State, bool Enhanced) {
    DashedChart c(int(State.range(0)), int(State.range(1)), int(State.range(2)), int(State.range(3)));
    Int64 size = 0;
    ResetPeakMemory();
    const double before = ResidentMemoryMB();
    bool first = true;
    for (auto _ : State) {
        TMemoryStream file;
        c.chart.SaveMetafileToStream(Enhanced, TRect{0, 0, kW, kH}, &file);
        size = file.Size();
        if (first) State.counters["peak_MB"] = PeakMemoryMB() - before;
        first = false;
    }
    State.counters["bytes"] = double(size);
}

void BM_EMF(benchmark::State& State) {
    BM_Metafile(State, true);
}

void BM_WMF(benchmark::State& State) {
    BM_Metafile(State, false);
}

// Arguments: points, pen (0 solid, 1 dashed, 2 dotted), width, zoom (1 / the span shown).
void Cases(benchmark::internal::Benchmark* B) {
    B->ArgNames({"points", "pen", "width", "zoom"});
    for (int points : {2000, 100000})
        for (int zoom : {1, 100, 1000})
            for (int width : {2, 3})
                for (int pen : {1, 2, 0})
                    B->Args({points, pen, width, zoom});
    B->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

} // namespace

BENCHMARK(BM_EMF)->Apply(Cases);
BENCHMARK(BM_WMF)->Apply(Cases);
