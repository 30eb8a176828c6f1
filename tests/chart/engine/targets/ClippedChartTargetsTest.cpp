// A chart drawn onto a canvas already clipped (a parent's clip, a page part), on every
// target: the chart keeps to the clip it is given, whatever it clips and unclips inside it.
// Each chart is drawn over the whole of a white target whose canvas lets through only its
// middle: every pixel outside that must stay white.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Metafile.h"
#include "tests/chart/engine/targets/TargetsTestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The part of the target the canvas lets the chart draw on.
const TRect kClipInside{60, 50, kW - 60, kH - 50};

// One chart of the table: Name labels failures and, with its non-alphanumerics stripped, the
// test's name. Build adds the series.
struct TClippedChartCase {
    const char* Name;
    std::function<void(TChart&)> Build;
};

// A series of type S owned by C and attached to it, with eight points y = 10 + (i * 37) % 50; for
// example, i = 2 gives 10 + 74 % 50 = 34.
template <class S> S* ClippedSeries(TChart& C, bool Marks) {
    auto* s = new S(&C);
    s->SetParentChart(&C);
    s->Marks()->SetVisible(Marks);
    for (int i = 0; i < 8; ++i)
        s->AddXY(i, 10 + (i * 37) % 50);
    return s;
}

const std::vector<TClippedChartCase> ClippedChartCases = {
    {"line with marks", [](TChart& C) { ClippedSeries<TLineSeries>(C, true); }},
    {"points", [](TChart& C) { ClippedSeries<TLineSeries>(C, false)->Pointer()->SetVisible(true); }},
    {"bars with marks in 3-D",
     [](TChart& C) {
         // BuildClippedChart sets 2-D before it calls the builder, so switching 3-D on here
         // overrides it.
         C.SetView3D(true);
         ClippedSeries<TBarSeries>(C, true);
     }},
    {"area", [](TChart& C) { ClippedSeries<TAreaSeries>(C, false); }},
    {"pie", [](TChart& C) { ClippedSeries<TPieSeries>(C, true); }},
    {"gauge",
     [](TChart& C) {
         auto* g = new TCircularGauge(&C);
         C.AddSeries(g);
         g->SetValue(60);
     }},
};

void BuildClippedChart(TChart& C, const TClippedChartCase& Case) {
    // The chart covers the whole target, so anything it draws past the clip would land outside it.
    C.SetBounds(0, 0, kW, kH);
    C.SetView3D(false);
    C.Title()->SetCaption(QStringLiteral("A chart inside a clip"));
    C.Legend()->SetVisible(true);
    Case.Build(C);
}

// Canvas cleared to white over the target, then clipped to the part inside.
void ClipForTheChart(TCanvas* Canvas) {
    Canvas->Brush()->SetColor(clWhite);
    // The fill comes before the clip so that the whole target starts white, including the part the
    // chart may not touch.
    Canvas->FillRect(TRect{0, 0, kW, kH});
    IntersectClipRect(Canvas->Handle(), kClipInside.Left, kClipInside.Top, kClipInside.Right,
                      kClipInside.Bottom);
}

// The pixels outside the clip (a pixel's margin left for a reader's smoothing) that are not
// white.
int OutsideTheClip(const QImage& Image) {
    // RGB32 gives one pixel layout whatever format a target's image comes in.
    const QImage img = Image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < std::min(kH, img.height()); ++y)
        for (int x = 0; x < std::min(kW, img.width()); ++x) {
            // The clip's left and top edges are widened by one pixel, and x == Right and y ==
            // Bottom also count as inside.
            const bool inside = x >= kClipInside.Left - 1 && x <= kClipInside.Right &&
                                y >= kClipInside.Top - 1 && y <= kClipInside.Bottom;
            const QRgb c = img.pixel(x, y);
            // A pixel counts as drawn when its darkest channel falls below 235.
            n += !inside && std::min({qRed(c), qGreen(c), qBlue(c)}) < 235;
        }
    return n;
}

class ClippedChartTargets : public ::testing::TestWithParam<TClippedChartCase> {
protected:
    struct TDrawn {
        std::string Target;
        QImage Image;
    };
    // Draws the chart on each target through its own path: Draw onto a screen bitmap;
    // PrintPartialCanvas onto a bitmap, a recorded metafile and EMF and WMF files; and a PDF page
    // when one comes back. Every target is cleared and clipped first.
    std::vector<TDrawn> DrawEverywhere(TChart& Chart) {
        std::vector<TDrawn> out;
        const TRect all{0, 0, kW, kH};
        TBitmap screen;
        screen.SetSize(kW, kH);
        ClipForTheChart(screen.Canvas());
        Chart.Draw(screen.Canvas(), all);
        // A copy, so the image outlives the bitmap it was read from.
        out.push_back({"screen", screen.Image().copy()});
        TBitmap page;
        page.SetSize(kW, kH);
        ClipForTheChart(page.Canvas());
        Chart.PrintPartialCanvas(page.Canvas(), all);
        out.push_back({"printed on a bitmap", page.Image().copy()});
        TMetafile recorded;
        recorded.SetWidth(kW);
        recorded.SetHeight(kH);
        {
            // The inner scope destroys the canvas before the recorded metafile is played back.
            TMetafileCanvas canvas(&recorded, nullptr);
            ClipForTheChart(&canvas);
            Chart.PrintPartialCanvas(&canvas, all);
        }
        out.push_back({"recorded (the preview's)", PlayedBack(&recorded)});
        for (bool enhanced : {true, false}) {
            TMemoryStream file;
            {
                TMetafileWriterCanvas canvas(kW, kH);
                ClipForTheChart(&canvas);
                Chart.PrintPartialCanvas(&canvas, all);
                // Saved while the canvas is still alive, before the stream is played back.
                canvas.SaveToStream(&file, enhanced);
            }
            out.push_back({enhanced ? "EMF" : "WMF", PlayedBack(file)});
        }
        // A null image means no PDF page came back, and that target is left out.
        if (const QImage part = pdfTarget.Print(Chart, ClipForTheChart); !part.isNull())
            out.push_back({"PDF", part});
        return out;
    }

    TPdfTarget pdfTarget;
};

} // namespace

TEST_P(ClippedChartTargets, DrawNothingOutsideTheClip) {
    const TClippedChartCase& c = GetParam();
    TChart chart(nullptr);
    BuildClippedChart(chart, c);
    for (const TDrawn& d : DrawEverywhere(chart)) {
        EXPECT_EQ(OutsideTheClip(d.Image), 0)
            << c.Name << " " << d.Target << ": pixels drawn outside the clip";
        // When ORVO_SCREENSHOTS names a folder, each failing drawing is saved there as a PNG.
        const QString shots = qEnvironmentVariable("ORVO_SCREENSHOTS");
        if (!shots.isEmpty() && OutsideTheClip(d.Image) > 0) {
            QDir().mkpath(shots);
            QString file = QString("clipped-%1-%2.png").arg(c.Name, QString::fromStdString(d.Target));
            // Runs of characters other than letters, digits and dots become a single dash, keeping
            // the file name plain.
            file.replace(QRegularExpression("[^A-Za-z0-9.]+"), "-");
            d.Image.save(QDir(shots).filePath(file));
        }
    }
}

// Test names keep only alphanumerics, so "line with marks" becomes "linewithmarks".
INSTANTIATE_TEST_SUITE_P(EachChart, ClippedChartTargets, ::testing::ValuesIn(ClippedChartCases),
                         [](const ::testing::TestParamInfo<TClippedChartCase>& I) {
                             std::string n;
                             for (const char* p = I.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             return n;
                         });
