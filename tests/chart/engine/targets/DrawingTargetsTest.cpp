// A table of charts (2-D and 3-D; line, bar, pie and a gauge; zoomed; with marks; on a rounded
// gradient background) drawn on the screen's bitmap and on every other target: a bitmap
// through the printing path at scales below 1, at 1, 3 and 8, a PDF page through the
// printer, enhanced and Windows metafiles played back by the platform and read by outside
// readers. On each, the series' colour lies where it lies on the screen, scaled back to the
// chart's own pixels: a target that cuts a series short, or draws it beyond its clip,
// shows a different box.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "tests/chart/engine/targets/TargetsTestSupport.h"
#include "tests/support/MetafileReaders.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Red over little green and blue: a series drawn in red, its shaded 3-D sides and the
// gauge's hand (a gradient from dark orange to red). The backgrounds stay clear of it.
bool Reddish(QRgb c) {
    return qRed(c) > 110 && qRed(c) > qGreen(c) + 70 && qRed(c) > qBlue(c) + 70;
}

// Where the series' colour lies, in the chart's pixels: the box of its pixels in Img,
// which shows the chart's rectangle at Area, scaled back by the area's size.
struct Box {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty = true;
};
Box SeriesBox(const QImage& Image, const QRect& Area) {
    const QImage img = Image.convertToFormat(QImage::Format_RGB32);
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (int y = std::max(0, Area.top()); y <= std::min(img.height() - 1, Area.bottom()); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = std::max(0, Area.left()); x <= std::min(img.width() - 1, Area.right()); ++x)
            if (Reddish(row[x])) {
                l = std::min(l, x);
                r = std::max(r, x + 1);
                t = std::min(t, y);
                b = std::max(b, y + 1);
            }
    }
    if (l > r) return {};
    const double sx = double(Area.width()) / kW, sy = double(Area.height()) / kH;
    return {(l - Area.left()) / sx, (t - Area.top()) / sy, (r - Area.left()) / sx, (b - Area.top()) / sy,
            false};
}

std::string Describe(const Box& B) {
    if (B.Empty) return "nothing";
    return std::to_string(std::lround(B.Left)) + "," + std::to_string(std::lround(B.Top)) + " - " +
           std::to_string(std::lround(B.Right)) + "," + std::to_string(std::lround(B.Bottom));
}

// A chart of the table: the builder adds its series to a chart of kW x kH whose legend is
// hidden (its symbols would show the series' colour whatever the series draws).
struct ChartCase {
    const char* Name;
    bool View3D;
    std::function<void(TChart&)> Build;
};

void RedSeries(TChartSeries* S, TChart& C) {
    S->SetParentChart(&C);
    S->SetSeriesColor(clRed);
    S->SetColorEachPoint(false);
}

void Lines(TChart& C, bool Marks) {
    auto* s = new TLineSeries(&C);
    RedSeries(s, C);
    s->Marks()->SetVisible(Marks);
    for (int i = 0; i < 20; ++i)
        s->AddXY(i, 10 + (i * 37) % 50);
}

void Bars(TChart& C, bool Marks) {
    auto* s = new TBarSeries(&C);
    RedSeries(s, C);
    s->Marks()->SetVisible(Marks);
    for (double v : {30.0, 80.0, 55.0, 95.0, 20.0, 70.0})
        s->Add(v);
}

void Pie(TChart& C) {
    auto* s = new TPieSeries(&C);
    RedSeries(s, C);
    for (double v : {3.0, 5.0, 4.0, 6.0})
        s->Add(v);
}

void Gauge(TChart& C) {
    C.SetAxisVisible(false);
    auto* g = new TCircularGauge(&C);
    C.AddSeries(g);
    g->SetValue(60);
    // A solid hand: a metafile fills a gradient with its middle colour.
    g->Hand()->Gradient()->SetVisible(false);
    g->Hand()->SetColor(clRed);
}

// The whole chart on a gradient with rounded corners, in blues that are not the series'.
void RoundGradient(TChart& C) {
    C.SetBorderRound(30);
    C.Gradient()->SetVisible(true);
    C.Gradient()->SetStartColor(clAqua);
    C.Gradient()->SetEndColor(clNavy);
}

// Zoomed so that the series run past the plot on every side.
void Zoom(TChart& C) {
    C.BottomAxis()->SetMinMax(4, 12);
    C.LeftAxis()->SetMinMax(30, 50);
}

const std::vector<ChartCase>& Cases() {
    static const std::vector<ChartCase> cases = [] {
        std::vector<ChartCase> out;
        for (bool is3D : {false, true}) {
            out.push_back({"line", is3D, [](TChart& C) { Lines(C, false); }});
            out.push_back({"bar", is3D, [](TChart& C) { Bars(C, false); }});
            out.push_back({"pie", is3D, Pie});
            out.push_back({"line zoomed with marks", is3D, [](TChart& C) {
                               Lines(C, true);
                               Zoom(C);
                           }});
            out.push_back({"bar with marks on a round gradient", is3D, [](TChart& C) {
                               Bars(C, true);
                               RoundGradient(C);
                           }});
            out.push_back({"bar zoomed on a round gradient", is3D, [](TChart& C) {
                               Bars(C, false);
                               C.LeftAxis()->SetMinMax(40, 90);
                               C.BottomAxis()->SetMinMax(1, 4);
                               RoundGradient(C);
                           }});
        }
        out.push_back({"gauge", false, Gauge});
        out.push_back({"gauge on a round gradient", false, [](TChart& C) {
                           Gauge(C);
                           RoundGradient(C);
                       }});
        return out;
    }();
    return cases;
}

void Build(TChart& Chart, const ChartCase& Case) {
    Chart.SetBounds(0, 0, kW, kH);
    Chart.SetView3D(Case.View3D);
    Chart.Legend()->SetVisible(false);
    Case.Build(Chart);
}

// The chart printed on a bitmap of Scale times its size.
QImage PrintedOnBitmap(TChart& Chart, double Scale) {
    const int w = int(std::lround(kW * Scale)), h = int(std::lround(kH * Scale));
    TBitmap page;
    page.SetSize(w, h);
    page.Canvas()->Brush()->SetColor(clWhite);
    page.Canvas()->FillRect(TRect{0, 0, w, h});
    Chart.PrintPartialCanvas(page.Canvas(), TRect{0, 0, w, h});
    return page.Image().copy();
}

// The page of a PDF as poppler's pdftoppm renders it at the printer's resolution.
QImage PdfPage(const QString& Pdf, const QString& Png) {
    QProcess ppm;
    ppm.start("pdftoppm", {"-r", "96", "-png", "-singlefile", Pdf, Png.chopped(4)});
    if (!ppm.waitForFinished(30000) || ppm.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm: " << ppm.readAllStandardError().toStdString();
        return QImage();
    }
    return QImage(Png);
}

// One drawing of a chart on a target: what it shows and where the chart's rectangle lies
// in it, with the tolerance of that target in the chart's pixels.
struct Drawn {
    std::string Target;
    QImage Image;
    QRect Area;
    double Tolerance;
};

class DrawingTargets : public ::testing::Test {
protected:
    void SetUp() override {
        pdf = dir.filePath("chart.pdf");
        old = SetPrinterSource([this] { return std::vector<TPrinterTarget>{{"PDF", pdf}}; });
        SetPrinter(new TPrinter);
    }
    void TearDown() override {
        SetPrinterSource(old);
        SetPrinter(new TPrinter);
    }

    // The chart on every target but the screen.
    std::vector<Drawn> DrawEverywhere(TChart& Chart) {
        std::vector<Drawn> out;
        for (double scale : {0.5, 1.0, 3.0, 8.0}) {
            const QImage img = PrintedOnBitmap(Chart, scale);
            // Text keeps its size in points, so the layout around the series moves by a few
            // pixels with the scale; a clip held at the wrong extent cuts off a third or more.
            out.push_back({"printed at " + std::to_string(scale).substr(0, 3), img, img.rect(), 6});
        }
        if (pdfReader) {
            QFile::remove(pdf);
            Chart.Print();
            const TRect r = Chart.ChartPrintRect();
            const QImage page = PdfPage(pdf, dir.filePath("page.png"));
            // The printer draws within the printable area, centred on the sheet the reader
            // renders whole.
            const QPoint margin((page.width() - Printer()->PageWidth()) / 2,
                                (page.height() - Printer()->PageHeight()) / 2);
            if (!page.isNull())
                out.push_back({"PDF", page,
                               QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top).translated(margin),
                               3});
        }
        for (bool enhanced : {true, false}) {
            const std::string format = enhanced ? "EMF" : "WMF";
            TMemoryStream file;
            Chart.SaveMetafileToStream(enhanced, TRect{0, 0, kW, kH}, &file);
            out.push_back({format + " played back", PlayedBack(file), QRect(0, 0, kW, kH), 3});
            // The metafile the preview and the clipboard take, recorded and played back.
            std::unique_ptr<TMetafile> recorded(Chart.TeeCreateMetafile(enhanced, TRect{0, 0, kW, kH}));
            out.push_back({format + " recorded", PlayedBack(recorded.get()), QRect(0, 0, kW, kH), 3});
            // Of the Windows format's readers, wmf2svg leaves clip rectangles out and wmf2gd
            // moves the picture to where its drawing begins: the platform's player stands
            // for them.
            if (!enhanced) continue;
            const QString reader = "emf2svg-conv";
            if (!HasMetafileTools({reader, "rsvg-convert"})) continue;
            const QByteArray data(static_cast<const char*>(file.Memory()), int(file.Size()));
            const QImage read = ReadWithTool(data, reader, dir.path(), "chart", kW, kH);
            if (!read.isNull())
                out.push_back({format + " read by " + reader.toStdString(), read, read.rect(), 3});
        }
        return out;
    }

    QTemporaryDir dir;
    QString pdf;
    TPrinterSource old;
    const bool pdfReader = !QStandardPaths::findExecutable("pdftoppm").isEmpty();
};

} // namespace

TEST_F(DrawingTargets, SeriesLieWhereTheScreenShowsThem) {
    for (const ChartCase& c : Cases()) {
        TChart chart(nullptr);
        Build(chart, c);
        const std::string name = std::string(c.Name) + (c.View3D ? " 3-D" : " 2-D");
        std::unique_ptr<TBitmap> screen(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
        const Box want = SeriesBox(screen->Image(), QRect(0, 0, kW, kH));
        ASSERT_FALSE(want.Empty) << name << ": the screen shows no series";
        ASSERT_GT(want.Right - want.Left, kW / 6) << name;
        for (const Drawn& d : DrawEverywhere(chart)) {
            const Box got = SeriesBox(d.Image, d.Area);
            const bool same = !got.Empty && std::abs(got.Left - want.Left) <= d.Tolerance &&
                              std::abs(got.Top - want.Top) <= d.Tolerance &&
                              std::abs(got.Right - want.Right) <= d.Tolerance &&
                              std::abs(got.Bottom - want.Bottom) <= d.Tolerance;
            EXPECT_TRUE(same) << name << " " << d.Target << ": " << Describe(got) << ", the screen "
                              << Describe(want);
        }
    }
    if (!pdfReader) std::cout << "[ NOTE     ] pdftoppm missing: the PDF page was not read\n";
}
