// A frame of a point series of 200,000 points whose pointer style a handler sets point by
// point (OnGetPointerStyle), against the same frame without the handler: what watching the
// chart and the series around each call of a per-point handler costs.
#include "chart/engine/chart/Chart.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/series/LineSeries.h"
#include "platform/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Points = 200000;

void PointFrame(benchmark::State& State, bool WithHandler) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 800, 400);
    chart.SetView3D(false);
    chart.Legend()->SetVisible(false);
    chart.Title()->SetVisible(false);
    auto* series = new TPointSeries(&chart);
    series->SetParentChart(&chart);
    series->Pointer()->SetHorizSize(1);
    series->Pointer()->SetVertSize(1);
    series->BeginUpdate();
    for (int i = 0; i < Points; ++i)
        series->AddXY(i, (i * 7919) % 1000);
    series->EndUpdate();
    if (WithHandler)
        // The handler keeps the style, so that both frames draw the same.
        series->OnGetPointerStyle = [](TChartSeries*, int Index, TSeriesPointerStyle& Style) {
            if (Index < 0) Style = psCircle;
        };
    TBitmap window;
    window.SetSize(800, 400);
    const TRect rect{0, 0, 800, 400};
    for (auto _ : State) {
        chart.Invalidate();
        chart.Draw(window.Canvas(), rect);
    }
    State.SetItemsProcessed(State.iterations() * Points);
}

void BM_PointFramePlain(benchmark::State& State) {
    PointFrame(State, false);
}
void BM_PointFrameStyleHandler(benchmark::State& State) {
    PointFrame(State, true);
}

} // namespace

BENCHMARK(BM_PointFramePlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointFrameStyleHandler)->Unit(benchmark::kMillisecond);
