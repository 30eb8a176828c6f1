// The picture exports of a chart with two 100,000-point line series, 800 x 400, in 3-D (its
// lines are ribbons of filled faces) and in 2-D (plain lines): the chart drawn into a bitmap
// of the display's format (the reference: what drawing on the screen costs), saved as a
// bitmap (.bmp) by the bitmap format, saved as an enhanced and as a placeable Windows
// metafile by the metafile format, and recorded into a metafile that is then saved. All run
// in one program, so their figures compare on the same machine and load.
#include "chart/editor/TeeBMPOptions.h"
#include "chart/editor/TeeEMFOptions.h"
#include "chart/engine/chart/Chart.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kPoints = 100000, kW = 800, kH = 400;

struct ExportChart {
    TChart chart{nullptr};
    explicit ExportChart(bool View3D) {
        chart.SetBounds(0, 0, kW, kH);
        chart.SetView3D(View3D);
        for (int k = 0; k < 2; ++k) {
            auto* s = new TLineSeries(&chart);
            s->SetParentChart(&chart);
            s->BeginUpdate();
            for (int i = 0; i < kPoints; ++i)
                s->AddXY(i, std::sin(i / 5000.0 + k) * 100 + std::sin(i * 0.7) * 10);
            s->EndUpdate();
        }
    }
};

void BM_ScreenFormatBitmap(benchmark::State& State, bool View3D) {
    ExportChart c(View3D);
    for (auto _ : State) {
        std::unique_ptr<TBitmap> b(c.chart.TeeCreateBitmap(c.chart.Color(), TRect{0, 0, kW, kH}, pfDevice));
        benchmark::DoNotOptimize(b.get());
    }
}

void BM_BMPExport(benchmark::State& State, bool View3D) {
    ExportChart c(View3D);
    TBMPExportFormat format;
    format.Panel = &c.chart;
    format.Width = kW;
    format.Height = kH;
    for (auto _ : State) {
        TMemoryStream ms;
        format.SaveToStream(&ms);
        benchmark::DoNotOptimize(ms.Size());
    }
}

void BM_MetafileExport(benchmark::State& State, bool View3D, bool Enhanced) {
    ExportChart c(View3D);
    TEMFExportFormat format;
    format.Panel = &c.chart;
    format.Width = kW;
    format.Height = kH;
    format.SetEnhanced(Enhanced);
    Int64 size = 0;
    for (auto _ : State) {
        TMemoryStream ms;
        format.SaveToStream(&ms);
        size = ms.Size();
    }
    State.counters["bytes"] = double(size);
}

// The chart recorded into a metafile that is then saved (what copying a chart to the
// clipboard as a metafile costs), against which the export's direct writing compares.
void BM_RecordedMetafileSave(benchmark::State& State, bool View3D, bool Enhanced) {
    ExportChart c(View3D);
    for (auto _ : State) {
        std::unique_ptr<TMetafile> meta(c.chart.TeeCreateMetafile(Enhanced, TRect{0, 0, kW, kH}));
        TMemoryStream ms;
        meta->SaveToStream(&ms);
        benchmark::DoNotOptimize(ms.Size());
    }
}

void BM_EMFExport(benchmark::State& State, bool View3D) {
    BM_MetafileExport(State, View3D, true);
}
void BM_WMFExport(benchmark::State& State, bool View3D) {
    BM_MetafileExport(State, View3D, false);
}
void BM_EMFRecordedSave(benchmark::State& State, bool View3D) {
    BM_RecordedMetafileSave(State, View3D, true);
}
void BM_WMFRecordedSave(benchmark::State& State, bool View3D) {
    BM_RecordedMetafileSave(State, View3D, false);
}

} // namespace

BENCHMARK_CAPTURE(BM_ScreenFormatBitmap, 3D, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BMPExport, 3D, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EMFExport, 3D, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WMFExport, 3D, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EMFRecordedSave, 3D, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WMFRecordedSave, 3D, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenFormatBitmap, 2D, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BMPExport, 2D, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EMFExport, 2D, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WMFExport, 2D, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EMFRecordedSave, 2D, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_WMFRecordedSave, 2D, false)->Unit(benchmark::kMillisecond)->UseRealTime();
