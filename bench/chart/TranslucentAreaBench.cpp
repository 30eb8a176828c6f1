// A translucent area series (Transparency 50) beside its opaque twin, 800 x 600 in 3-D, with
// 1,000 and 10,000 points, on the targets that cannot be read back: written as an enhanced
// and as a Windows metafile, printed to a PDF file, and the print preview painted (the chart
// recorded into a metafile and played on the paper). Translucency there goes through a layer,
// which should cost about what the area it covers costs, not what its points cost. All run in
// one program, so their figures compare on the same machine and load; the chart drawn on a
// bitmap, as on the screen, stands beside them. Counters:
//   bytes     the file's size (EMF, WMF, PDF)
//   peak_MB   the most one run raised the process's resident memory over what it held before it
#include "bench/support/MetafileSave.h"
#include "bench/support/PeakPerIteration.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/export/TeePreviewPanel.h"
#include "chart/series/AreaSeries.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kW = 800, kH = 600;

struct AreaChart {
    TChart chart{nullptr};
    AreaChart(int Points, bool Translucent) {
        chart.SetBounds(0, 0, kW, kH);
        chart.SetView3D(true);
        chart.Legend()->SetVisible(false);
        auto* s = new TAreaSeries(&chart);
        s->SetParentChart(&chart);
        s->SetTransparency(Translucent ? 50 : 0);
        s->BeginUpdate();
        for (int i = 0; i < Points; ++i)
            s->AddXY(i, 100 + std::sin(i / 50.0) * 40 + std::sin(i * 0.7) * 10);
        s->EndUpdate();
    }
};

// Prints go to a PDF file in a folder of the run's own.
struct PdfPrinter {
    QTemporaryDir dir;
    QString file = dir.filePath("chart.pdf");
    TPrinterSource old;
    PdfPrinter() {
        old = SetPrinterSource([f = file] { return std::vector<TPrinterTarget>{{"PDF", f}}; });
        SetPrinter(new TPrinter);
    }
    ~PdfPrinter() {
        SetPrinterSource(old);
        SetPrinter(new TPrinter);
    }
};

// The same chart drawn on a bitmap, as on the screen: what its blends cost where the pixels
// under them can be read.
void BM_Screen(benchmark::State& State) {
    AreaChart c(int(State.range(0)), State.range(1) != 0);
    RunWithPeakMemory(State, [&] {
        std::unique_ptr<TBitmap> b(c.chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
        benchmark::DoNotOptimize(b.get());
    });
}

void BM_Metafile(benchmark::State& State, bool Enhanced) {
    AreaChart c(int(State.range(0)), State.range(1) != 0);
    SaveMetafileEachIteration(State, c.chart, Enhanced, TRect{0, 0, kW, kH});
}

void BM_EMF(benchmark::State& State) {
    BM_Metafile(State, true);
}

void BM_WMF(benchmark::State& State) {
    BM_Metafile(State, false);
}

void BM_PDF(benchmark::State& State) {
    AreaChart c(int(State.range(0)), State.range(1) != 0);
    PdfPrinter printer;
    RunWithPeakMemory(State, [&] {
        Printer()->BeginDoc();
        c.chart.PrintPartial(TRect{0, 0, kW, kH});
        Printer()->EndDoc();
    });
    State.counters["bytes"] = double(QFileInfo(printer.file).size());
}

void BM_PreviewPaint(benchmark::State& State) {
    AreaChart c(int(State.range(0)), State.range(1) != 0);
    PdfPrinter printer;
    TTeePreviewPanel preview(nullptr);
    preview.SetBounds(0, 0, kW, kH);
    preview.SetPanel(&c.chart);
    preview.SetAsBitmap(false);
    RunWithPeakMemory(State, [&] {
        std::unique_ptr<TBitmap> painted(preview.TeeCreateBitmap());
        benchmark::DoNotOptimize(painted.get());
    });
}

// Arguments: points, translucent (1) or its opaque twin (0).
void Cases(benchmark::internal::Benchmark* B) {
    B->ArgNames({"points", "translucent"});
    for (int points : {1000, 10000})
        for (int translucent : {1, 0})
            B->Args({points, translucent});
    B->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_Screen)->Apply(Cases);
BENCHMARK(BM_EMF)->Apply(Cases);
BENCHMARK(BM_WMF)->Apply(Cases);
BENCHMARK(BM_PDF)->Apply(Cases);
BENCHMARK(BM_PreviewPaint)->Apply(Cases);
