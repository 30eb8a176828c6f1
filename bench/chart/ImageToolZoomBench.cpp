// Paints of a chart image tool whose picture is stretched over a series zoomed into.
//
// A chart of 500 x 360 with a line series over 0..100 both ways and a chart image tool holding a
// picture of 256 x 192 (an opaque 24-bit bitmap or a PNG) over the series. The axes show a part of
// the series (zoom 1, 4, 40, 133 or 1000 times), so that the picture's rectangle is that many
// times the data area: a paint should cost what the visible part covers on the window, whatever
// the zoom. The same chart saved as an enhanced metafile (EMF) at each zoom. Counters: peak_MB,
// the peak resident memory of a paint over what the process held before it; bytes, the size of
// the metafile.
#include "bench/support/PeakPerIteration.h"
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/pictures/TeePicture.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartImageTool.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/PngImage.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 500, kHeight = 360;

// A picture whose every pixel has a colour of its own place.
void FillPicture(TBitmap& Picture) {
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(256, 192);
    for (int y = 0; y < Picture.Height(); ++y) {
        auto* row = static_cast<Byte*>(Picture.ScanLine(y));
        for (int x = 0; x < Picture.Width(); ++x) {
            row[3 * x] = Byte(x);
            row[3 * x + 1] = Byte(y);
            row[3 * x + 2] = Byte(x ^ y);
        }
    }
}

struct ZoomedImageChart {
    // Zoom: how many times the series' span is the axes' span; Png: the picture as a PNG.
    ZoomedImageChart(double Zoom, bool Png) : chart(nullptr) {
        chart.SetBounds(0, 0, kWidth, kHeight);
        chart.SetView3D(false);
        auto* series = new TLineSeries(&chart);
        series->SetParentChart(&chart);
        series->AddXY(0, 0);
        series->AddXY(100, 100);
        FillPicture(bitmap);
        tool = new TChartImageTool(&chart);
        tool->SetParentChart(&chart);
        tool->SetSeries(series);
        if (Png) {
            TPngImage png;
            png.Assign(&bitmap);
            tool->Picture()->SetGraphic(&png);
        } else {
            tool->Picture()->SetGraphic(&bitmap);
        }
        const double half = 50 / Zoom;
        chart.BottomAxis()->SetMinMax(50 - half, 50 + half);
        chart.LeftAxis()->SetMinMax(50 - half, 50 + half);
        window.SetSize(kWidth, kHeight);
    }
    void Paint() {
        chart.Invalidate();
        chart.Draw(window.Canvas(), TRect{0, 0, kWidth, kHeight});
    }
    TChart chart;
    TBitmap bitmap, window;
    TChartImageTool* tool = nullptr;
};

const std::vector<long> kZooms{1, 4, 40, 133, 1000};

} // namespace

static void BM_ImageToolZoomedPaint(benchmark::State& state) {
    ZoomedImageChart c(double(state.range(0)), state.range(1) != 0);
    RunWithPeakMemory(state, [&] { c.Paint(); });
}
BENCHMARK(BM_ImageToolZoomedPaint)
    ->ArgNames({"zoom", "png"})
    ->ArgsProduct({kZooms, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

static void BM_ImageToolZoomedEmf(benchmark::State& state) {
    ZoomedImageChart c(double(state.range(0)), false);
    double bytes = 0;
    RunWithPeakMemory(state, [&] {
        TMemoryStream file;
        c.chart.SaveMetafileToStream(true, TRect{0, 0, kWidth, kHeight}, &file);
        bytes = double(file.Size());
    });
    state.counters["bytes"] = bytes;
}
BENCHMARK(BM_ImageToolZoomedEmf)
    ->ArgNames({"zoom"})
    ->ArgsProduct({kZooms})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
