// Paints of charts whose pictures cost more than the area they cover.
//
// A chart of 400 x 300 with one back image of 8192 x 8192 pixels, as a file of a few hundred
// bytes holds it (a run-length encoded 8-bit bitmap): its first paint after the picture was set,
// and the paints after it, which should cost what the area does. Counter peak_MB: the peak
// resident memory of the first paint over what the process held before it.
//
// A wall picture in a rotated 3-D view of 1920 x 1080, tiled and stretched, at a few picture
// sides: tiling onto the depth plane should cost about what the stretched picture costs. The
// large picture stretched onto the back wall of that view, in 8 and 1 bits a pixel, should cost
// about what the area it covers does: the same chart without it is the measure.
#include "bench/support/PanelPaint.h"
#include "bench/support/PeakPerIteration.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"

#include <QByteArray>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kLargeSide = 8192;

// A run-length encoded 8-bit BMP of Side x Side pixels: one run of 254 pixels in the second
// colour at the bottom left, the rest the first colour, in 70 bytes.
QByteArray RunLengthBitmap(int Side) {
    const QByteArray runs = QByteArray::fromHex("fe010001");
    const int offset = 14 + 40 + 8;
    QByteArray b(offset, '\0');
    auto put16 = [&b](int At, quint16 V) { qToLittleEndian(V, b.data() + At); };
    auto put32 = [&b](int At, quint32 V) { qToLittleEndian(V, b.data() + At); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(offset + runs.size()));
    put32(10, offset);
    put32(14, 40);
    put32(18, quint32(Side));
    put32(22, quint32(Side));
    put16(26, 1);
    put16(28, 8);
    put32(30, 1); // BI_RLE8
    put32(34, quint32(runs.size()));
    put32(46, 2);
    put32(54, 0x00336699); // the first colour
    put32(58, 0x0000FF00); // the second colour
    return b + runs;
}

std::unique_ptr<TBitmap> LargePicture() {
    const QByteArray bytes = RunLengthBitmap(kLargeSide);
    TMemoryStream stream;
    stream.Write(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    auto picture = std::make_unique<TBitmap>();
    picture->LoadFromStream(&stream);
    return picture;
}

struct SmallChart {
    SmallChart() : chart(nullptr) {
        chart.SetBounds(0, 0, 400, 300);
        window.SetSize(400, 300);
    }
    void Paint() {
        chart.Invalidate();
        chart.Draw(window.Canvas(), TRect{0, 0, 400, 300});
    }
    TChart chart;
    TBitmap window;
};

constexpr int kFullWidth = 1920, kFullHeight = 1080;

// A chart of full-screen size in a rotated 3-D view.
void RotatedFullScreen(TChart& Chart) {
    Chart.SetBounds(0, 0, kFullWidth, kFullHeight);
    Chart.SetView3D(true);
    Chart.View3DOptions()->SetOrthogonal(false);
    Chart.View3DOptions()->SetRotation(330);
    Chart.View3DOptions()->SetElevation(340);
}

} // namespace

// The picture is set again before each paint (not timed), so that each paint is a first one.
static void BM_LargeBackImageFirstPaint(benchmark::State& state) {
    SmallChart c;
    const std::unique_ptr<TBitmap> picture = LargePicture();
    RunWithPeakMemory(
        state, [&] { c.Paint(); },
        [&] {
            c.chart.BackImage()->SetGraphic(nullptr);
            c.chart.BackImage()->SetGraphic(picture.get());
        });
}
BENCHMARK(BM_LargeBackImageFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

static void BM_LargeBackImageLaterPaint(benchmark::State& state) {
    SmallChart c;
    const std::unique_ptr<TBitmap> picture = LargePicture();
    c.chart.BackImage()->SetGraphic(picture.get());
    c.Paint();
    for (auto _ : state)
        c.Paint();
}
BENCHMARK(BM_LargeBackImageLaterPaint)->Unit(benchmark::kMillisecond);

// The same chart without a picture: what a later paint of the picture should come near.
static void BM_SmallChartWithoutPicture(benchmark::State& state) {
    SmallChart c;
    c.Paint();
    for (auto _ : state)
        c.Paint();
}
BENCHMARK(BM_SmallChartWithoutPicture)->Unit(benchmark::kMillisecond);

// The back wall's picture, tiled or stretched, in a rotated 3-D view at full-screen size.
static void BM_WallPictureRotated3D(benchmark::State& state) {
    const bool tiled = state.range(0) != 0;
    const int side = int(state.range(1));
    TChart chart(nullptr);
    RotatedFullScreen(chart);
    TBitmap picture;
    FillMarkedPicture(picture, side);
    chart.BackWall()->Picture()->SetGraphic(&picture);
    chart.BackWall()->Picture()->SetMode(tiled ? pbmTile : pbmStretch);
    PaintEachIteration(state, chart, kFullWidth, kFullHeight);
}
BENCHMARK(BM_WallPictureRotated3D)
    ->ArgNames({"tiled", "side"})
    ->ArgsProduct({{0, 1}, {1, 16, 64, 300}})
    ->Unit(benchmark::kMillisecond);

// The chart of 1920 x 1080 in a rotated 3-D view with the large picture stretched onto its back
// wall at 8 or 1 bits a pixel, or (bits 0) without it.
static void BM_LargeWallPictureRotated3D(benchmark::State& state) {
    const int bits = int(state.range(0));
    TChart chart(nullptr);
    RotatedFullScreen(chart);
    const std::unique_ptr<TBitmap> picture = LargePicture();
    if (bits == 1) picture->SetPixelFormat(pf1bit);
    if (bits != 0) chart.BackWall()->Picture()->SetGraphic(picture.get());
    PaintEachIteration(state, chart, kFullWidth, kFullHeight);
}
BENCHMARK(BM_LargeWallPictureRotated3D)
    ->ArgNames({"bits"})
    ->Arg(0)
    ->Arg(8)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
