// What a few translucent parts cost where pixels cannot be read back: two line series of 16
// pointers each (circles and triangles) whose gradient shows its sub-gradient (half
// transparent, the gradient editor's default), or their opaque twin without it, on a page of 800 x 600
// and of 6000 x 4000, written as an enhanced and as a Windows metafile and printed into a PDF
// document at 600 dots an inch, the page the chart's size. Their layers should cost what the
// pointers cover, whatever the page's size. Counters:
//   bytes     the file's size
//   peak_MB   the most one run raised the process's resident memory over what it held before it
#include "bench/support/MetafileSave.h"
#include "bench/support/PeakPerIteration.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPages[][2] = {{800, 600}, {6000, 4000}};

struct PointerChart {
    TChart chart{nullptr};
    int w, h;
    PointerChart(int Page, bool Translucent) : w(kPages[Page][0]), h(kPages[Page][1]) {
        chart.SetBounds(0, 0, w, h);
        chart.SetView3D(false);
        chart.Legend()->SetVisible(false);
        const TSeriesPointerStyle styles[] = {psCircle, psTriangle};
        for (int k = 0; k < 2; ++k) {
            auto* s = new TLineSeries(&chart);
            s->SetParentChart(&chart);
            s->Marks()->SetVisible(false);
            for (int i = 0; i < 16; ++i)
                s->AddXY(i, 20 + k * 25 + (i * 23) % 30);
            s->Pointer()->SetVisible(true);
            s->Pointer()->SetStyle(styles[k]);
            TTeeGradient* g = s->Pointer()->Gradient();
            g->SetVisible(true);
            g->SetStartColor(clYellow);
            g->SetEndColor(clBlue);
            g->SubGradient()->SetStartColor(clRed);
            g->SubGradient()->SetEndColor(clGreen);
            g->SubGradient()->SetVisible(Translucent);
        }
    }
};

void BM_Metafile(benchmark::State& State, bool Enhanced) {
    PointerChart c(int(State.range(0)), State.range(1) != 0);
    SaveMetafileEachIteration(State, c.chart, Enhanced, TRect{0, 0, c.w, c.h});
}

void BM_EMF(benchmark::State& State) {
    BM_Metafile(State, true);
}

void BM_WMF(benchmark::State& State) {
    BM_Metafile(State, false);
}

void BM_PDF(benchmark::State& State) {
    PointerChart c(int(State.range(0)), State.range(1) != 0);
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.pdf");
    constexpr int dpi = 600;
    RunWithPeakMemory(State, [&] {
        QPdfWriter pdf(file);
        pdf.setResolution(dpi);
        pdf.setPageLayout(
            QPageLayout(QPageSize(QSizeF(double(c.w) / dpi, double(c.h) / dpi), QPageSize::Inch),
                        QPageLayout::Portrait, QMarginsF()));
        DeviceContext dc(static_cast<QPaintDevice*>(&pdf));
        TCanvas canvas;
        canvas.SetHandle(&dc);
        c.chart.PrintPartialCanvas(&canvas, TRect{0, 0, c.w, c.h});
        canvas.SetHandle(nullptr);
    });
    State.counters["bytes"] = double(QFileInfo(file).size());
}

// Arguments: the page (0: 800 x 600, 1: 6000 x 4000), translucent (1) or the opaque twin (0).
void Cases(benchmark::internal::Benchmark* B) {
    B->ArgNames({"page", "translucent"})->ArgsProduct({{0, 1}, {1, 0}});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_EMF)->Apply(Cases);
BENCHMARK(BM_WMF)->Apply(Cases);
BENCHMARK(BM_PDF)->Apply(Cases);
