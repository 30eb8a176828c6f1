// A frame of a dense line chart, 800 x 400: ten line series of 2,000 points each, drawn with
// a one-pixel pen (argument 1) and a two-pixel one (argument 2). A line series sets the
// canvas's pen for every segment, so the frame measures what making, selecting and deleting
// the drawing objects of a pen change costs beside the lines themselves.
#include "bench/support/PanelPaint.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/chart/Chart.h"
#include "chart/series/LineSeries.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int Series = 10, Points = 2000;

void BM_DenseLineFrame(benchmark::State& State) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 800, 400);
    chart.SetView3D(false);
    chart.Legend()->SetVisible(false);
    for (int s = 0; s < Series; ++s) {
        auto* series = new TLineSeries(&chart);
        series->SetParentChart(&chart);
        series->LinePen()->SetWidth(int(State.range(0)));
        series->BeginUpdate();
        for (int i = 0; i < Points; ++i)
            series->AddXY(i, s * 10 + 8 * std::sin(i / (20.0 + s)));
        series->EndUpdate();
    }
    PaintEachIteration(State, chart, 800, 400);
    State.SetItemsProcessed(State.iterations() * Series * Points);
}

} // namespace

BENCHMARK(BM_DenseLineFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
