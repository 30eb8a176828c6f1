// What a translucent part costs where pixels cannot be read back, by the size of the page: a
// small translucent title (Transparency 50) on an opaque line chart of 800 x 600, 1600 x 1200
// and 6000 x 4000 written as an enhanced metafile, and a translucent chart (an area series
// and its marks at Transparency 50) printed into a PDF document at 600 dots an inch, each
// beside its opaque twin. A layer should cost what its part covers, not what the page does.
// Counters:
//   bytes     the file's size
//   peak_MB   the most one run raised the process's resident memory over what it held before it
#include "bench/support/PeakPerIteration.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kSizes[][2] = {{800, 600}, {1600, 1200}, {6000, 4000}};

// An opaque line chart whose title alone is translucent (or its opaque twin).
void TitleChart(TChart& C, int W, int H, bool Translucent) {
    C.SetBounds(0, 0, W, H);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    C.Title()->SetCaption(QStringLiteral("A translucent title"));
    C.Title()->SetVisible(true);
    C.Title()->SetTransparent(false);
    C.Title()->SetColor(clBlue);
    C.Title()->SetTransparency(Translucent ? 50 : 0);
    auto* s = new TLineSeries(&C);
    s->SetParentChart(&C);
    for (int i = 0; i < 100; ++i)
        s->AddXY(i, 50 + 40 * std::sin(i / 10.0));
}

void BM_TitleEMF(benchmark::State& State) {
    const int w = kSizes[State.range(0)][0], h = kSizes[State.range(0)][1];
    TChart chart(nullptr);
    TitleChart(chart, w, h, State.range(1) != 0);
    Int64 size = 0;
    RunWithPeakMemory(State, [&] {
        TMemoryStream file;
        chart.SaveMetafileToStream(true, TRect{0, 0, w, h}, &file);
        size = file.Size();
    });
    State.counters["bytes"] = double(size);
    State.counters["width"] = w;
}

// A chart of 800 x 600 whose area series and marks are translucent (or opaque).
void AreaChart(TChart& C, bool Translucent) {
    C.SetBounds(0, 0, 800, 600);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    auto* s = new TAreaSeries(&C);
    s->SetParentChart(&C);
    s->SetTransparency(Translucent ? 50 : 0);
    s->Marks()->SetVisible(true);
    s->Marks()->SetTransparency(Translucent ? 50 : 0);
    for (int i = 0; i < 20; ++i)
        s->AddXY(i, 50 + 40 * std::sin(i / 3.0));
}

// The chart printed on an A4 PDF page at 600 dots an inch, 6.25 times its size (its 96 dots
// an inch on the screen at the page's 600).
void BM_Print600dpi(benchmark::State& State) {
    TChart chart(nullptr);
    AreaChart(chart, State.range(0) != 0);
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.pdf");
    RunWithPeakMemory(State, [&] {
        QPdfWriter pdf(file);
        pdf.setResolution(600);
        DeviceContext dc(static_cast<QPaintDevice*>(&pdf));
        TCanvas canvas;
        canvas.SetHandle(&dc);
        chart.PrintPartialCanvas(&canvas, TRect{0, 0, 5000, 3750});
        canvas.SetHandle(nullptr);
    });
    State.counters["bytes"] = double(QFileInfo(file).size());
}

} // namespace

BENCHMARK(BM_TitleEMF)
    ->ArgNames({"size", "translucent"})
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Print600dpi)
    ->ArgName("translucent")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
