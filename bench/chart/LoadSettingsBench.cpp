// Loading chart files into a new chart: an ordinary one (5 line series of 2,000 points, 4
// custom axes), settings-heavy ones (N empty custom axes with N / 10 cursor tools) and one
// with large pictures on custom axis titles and labels (4 axes, each with a 2048 x 2048
// 24-bit picture on its title font and one on its labels font: 12 MB decoded each). Only the
// load is timed. Counters: file_KB, load_ms, peak_MB (the resident peak during the loads,
// above what the process held before them) and, for the pictures, pictures_MB (their decoded
// size once). A load that reads the settings once more over a stand-in should cost little
// beside the read itself: neither pictures decoded twice nor the custom axes held twice.
#include "bench/support/ProcessMeasures.h"
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>

namespace {

constexpr int kPictureSide = 2048;

// The binary chart file of a chart Make fills, with its points.
void SaveMade(TStream* File, const std::function<void(TChart*)>& Make) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 400, 300);
    Make(&chart);
    SaveChartToStream(&chart, File, true, false);
}

void MakeOrdinary(TChart* Chart) {
    for (int a = 0; a < 4; ++a)
        Chart->CustomAxes()->Add();
    for (int s = 0; s < 5; ++s) {
        auto* line = new TLineSeries(Chart);
        line->SetName(QStringLiteral("Line%1").arg(s + 1));
        line->SetParentChart(Chart);
        line->BeginUpdate();
        for (int i = 0; i < 2000; ++i)
            line->AddXY(i, (i * (s + 3)) % 977);
        line->EndUpdate();
        if (s < 4) {
            line->SetVertAxis(aCustomVertAxis);
            line->SetCustomVertAxis(Chart->CustomAxes()->Get(s));
        }
    }
}

void MakeManyAxes(TChart* Chart, int Axes) {
    for (int a = 0; a < Axes; ++a)
        Chart->CustomAxes()->Add();
    for (int t = 0; t < Axes / 10; ++t) {
        auto* cursor = new TCursorTool(Chart);
        cursor->SetName(QStringLiteral("Cursor%1").arg(t + 1));
        Chart->Tools()->Add(cursor);
    }
}

void MakeAxisPictures(TChart* Chart) {
    TBitmap picture;
    picture.SetPixelFormat(pf24bit);
    picture.SetSize(kPictureSide, kPictureSide);
    picture.Canvas()->SetPixels(1, 1, TColor(0x00FF00));
    for (int a = 0; a < 4; ++a) {
        TChartAxis* axis = Chart->CustomAxes()->Get(Chart->CustomAxes()->Add()->Index());
        axis->Title()->SetCaption(QStringLiteral("axis %1").arg(a + 1));
        axis->Title()->Font()->Picture()->Assign(&picture);
        axis->LabelsFont()->Picture()->Assign(&picture);
    }
}

void Load(benchmark::State& State, const std::function<void(TChart*)>& Make, double PicturesMB = 0) {
    TMemoryStream file;
    SaveMade(&file, Make);
    double seconds = 0;
    ResetPeakMemory();
    const double before = ResidentMemoryMB();
    for (auto _ : State) {
        auto chart = std::make_unique<TChart>(nullptr);
        chart->SetBounds(0, 0, 400, 300);
        file.SetPosition(0);
        const auto start = std::chrono::steady_clock::now();
        LoadChartFromStream(chart.get(), &file);
        seconds += Seconds(start);
    }
    State.counters["file_KB"] = double(file.Size()) / 1024;
    State.counters["load_ms"] = seconds * 1000 / double(State.iterations());
    State.counters["peak_MB"] = PeakMemoryMB() - before;
    if (PicturesMB > 0) State.counters["pictures_MB"] = PicturesMB;
}

void BM_LoadOrdinary(benchmark::State& State) {
    Load(State, MakeOrdinary);
}

void BM_LoadManyAxesAndTools(benchmark::State& State) {
    const int axes = int(State.range(0));
    Load(State, [axes](TChart* Chart) { MakeManyAxes(Chart, axes); });
}

void BM_LoadAxisPictures(benchmark::State& State) {
    Load(State, MakeAxisPictures, 8.0 * kPictureSide * kPictureSide * 3 / (1 << 20));
}

} // namespace

BENCHMARK(BM_LoadOrdinary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadManyAxesAndTools)->Arg(5000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAxisPictures)->Iterations(1)->Unit(benchmark::kMillisecond);
