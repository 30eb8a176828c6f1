// The canvas against plain QPainter on the same work: 512-segment polylines, a run of
// LineTo calls, filled polygons and text (the same labels, and labels new every frame) into
// an 800 x 400 image. The ratio of the pairs is the layer's overhead.
#include "platform/graphics/Bitmap.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kW = 800, kH = 400, kPoints = 512;

// x spreads the 512 points over the full width with integer division: i = 511 gives 511 * 799 /
// 511 = 799. y is 200 + 190 * sin((i + phase) * 0.05), truncated to int, so it stays between 10
// and 390. The phase only shifts the wave.
std::vector<TPoint> curve(int phase) {
    std::vector<TPoint> pts(kPoints);
    for (int i = 0; i < kPoints; ++i)
        pts[std::size_t(i)] = {i * (kW - 1) / (kPoints - 1),
                               int(kH / 2 + (kH / 2 - 10) * std::sin((i + phase) * 0.05))};
    return pts;
}

// QPainter takes QPoint arrays, so the same points are copied once, outside the timed loop.
std::vector<QPoint> toQt(const std::vector<TPoint>& p) {
    std::vector<QPoint> q;
    for (const TPoint& t : p)
        q.emplace_back(t.X, t.Y);
    return q;
}

void BM_CanvasPolyline(benchmark::State& state) {
    TBitmap bmp(kW, kH);
    TCanvas* c = bmp.Canvas();
    const auto pts = curve(0);
    // The width comes from the benchmark argument (1 or 3) and is set once. Only the colour
    // changes inside the loop.
    c->Pen()->SetWidth(int(state.range(0)));
    for (auto _ : state) {
        // Each iteration draws four polylines, alternating blue and red, over the same points.
        for (int k = 0; k < 4; ++k) {
            c->Pen()->SetColor(k % 2 ? clRed : clBlue);
            c->Polyline(pts);
        }
    }
    benchmark::DoNotOptimize(bmp.ScanLine(0));
}
BENCHMARK(BM_CanvasPolyline)->Arg(1)->Arg(3);

void BM_QPainterPolyline(benchmark::State& state) {
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const auto pts = toQt(curve(0));
    const int w = int(state.range(0));
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) {
            // Qt treats a width of 0 as a one-pixel cosmetic pen, so the thin case uses 0 with
            // flat caps and miter joins, and the wide case uses round caps and joins. The pen is
            // rebuilt every pass, as the canvas changes its colour every pass.
            QPen pen(k % 2 ? Qt::red : Qt::blue, w <= 1 ? 0 : w);
            pen.setCapStyle(w <= 1 ? Qt::FlatCap : Qt::RoundCap);
            pen.setJoinStyle(w <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
            p.setPen(pen);
            p.drawPolyline(pts.data(), int(pts.size()));
        }
    }
    benchmark::DoNotOptimize(img.bits());
}
BENCHMARK(BM_QPainterPolyline)->Arg(1)->Arg(3);

void BM_CanvasLineTo(benchmark::State& state) {
    TBitmap bmp(kW, kH);
    TCanvas* c = bmp.Canvas();
    const auto pts = curve(3);
    for (auto _ : state) {
        // MoveTo restarts at the first point, so each iteration draws the same 511 segments rather
        // than continuing from the last position.
        c->MoveTo(pts[0].X, pts[0].Y);
        for (int i = 1; i < kPoints; ++i)
            c->LineTo(pts[std::size_t(i)].X, pts[std::size_t(i)].Y);
    }
}
BENCHMARK(BM_CanvasLineTo);

void BM_QPainterLineTo(benchmark::State& state) {
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QPen pen(Qt::black, 0);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    const auto pts = toQt(curve(3));
    // QPainter keeps no current position, so each of the 511 segments is drawn from the previous
    // point to the next.
    for (auto _ : state)
        for (int i = 1; i < kPoints; ++i)
            p.drawLine(pts[std::size_t(i - 1)], pts[std::size_t(i)]);
}
BENCHMARK(BM_QPainterLineTo);

// The wave is closed along the bottom edge by the two bottom corners, which gives 514 vertices and
// a filled area under the curve.
std::vector<TPoint> area() {
    auto pts = curve(7);
    pts.push_back({kW - 1, kH - 1});
    pts.push_back({0, kH - 1});
    return pts;
}

void BM_CanvasPolygon(benchmark::State& state) {
    TBitmap bmp(kW, kH);
    TCanvas* c = bmp.Canvas();
    c->Brush()->SetColor(clSkyBlue);
    const auto pts = area();
    // The polygon is drawn in the canvas's default pen with a sky-blue brush, once per iteration.
    for (auto _ : state)
        c->Polygon(pts);
}
BENCHMARK(BM_CanvasPolygon);

void BM_QPainterPolygon(benchmark::State& state) {
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(QColor(0xA6, 0xCA, 0xF0));
    const auto pts = toQt(area());
    for (auto _ : state)
        p.drawPolygon(pts.data(), int(pts.size()), Qt::OddEvenFill);
}
BENCHMARK(BM_QPainterPolygon);

// The bitmap's canvas set for labels: Arial 8 on a clear brush.
TCanvas* LabelCanvas(TBitmap& Bmp) {
    TCanvas* c = Bmp.Canvas();
    c->Font()->SetName(QStringLiteral("Arial"));
    c->Font()->SetSize(8);
    c->Brush()->SetStyle(bsClear);
    return c;
}

void BM_CanvasTextOut(benchmark::State& state) {
    TBitmap bmp(kW, kH);
    TCanvas* c = LabelCanvas(bmp);
    const String label = QStringLiteral("1234.5");
    // Twenty copies of one string go along the row at y 380, 38 pixels apart, from x 10 to x 732.
    for (auto _ : state)
        for (int i = 0; i < 20; ++i)
            c->TextOut(10 + i * 38, 380, label);
}
BENCHMARK(BM_CanvasTextOut);

// 40 labels whose texts change every frame (live values): every string is drawn once.
void BM_CanvasTextOutNewStrings(benchmark::State& state) {
    TBitmap bmp(kW, kH);
    TCanvas* c = LabelCanvas(bmp);
    int value = 0;
    for (auto _ : state)
        for (int i = 0; i < 40; ++i)
            c->TextOut(10 + i % 20 * 38, 360 + i / 20 * 20, QString::number(++value * 0.25));
}
BENCHMARK(BM_CanvasTextOutNewStrings);

void BM_QPainterText(benchmark::State& state) {
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::black);
    const QString label = QStringLiteral("1234.5");
    // drawText with a QPoint puts the baseline at that point, so adding the ascent places the top
    // of the text at y 380.
    const int ascent = QFontMetrics(f).ascent();
    for (auto _ : state)
        for (int i = 0; i < 20; ++i)
            p.drawText(QPoint(10 + i * 38, 380 + ascent), label);
}
BENCHMARK(BM_QPainterText);

} // namespace
