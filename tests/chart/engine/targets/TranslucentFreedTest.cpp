// A handler that frees the chart or its series while a translucent part draws -- a bar's style
// handler inside the bar's blend, a pointer's style handler between the pointers' blends of
// the series' group, a mark's text handler -- ends the drawing with the silent abort on every
// target: nothing freed is touched, nothing begun is left over (the sanitizer build reports
// what leaks), and a chart that stays draws on that target again.
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/engine/targets/TargetsTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Free = std::function<void()>;

// A translucent series whose handler calls Free at its third point.
struct FreeingCase {
    const char* Name;
    std::function<TChartSeries*(TChart&, Free)> Make;
};

const FreeingCase kFreeingCases[] = {
    {"a translucent bar's OnGetBarStyle",
     [](TChart& C, Free Go) {
         auto* s = new TBarSeries(&C);
         s->SetTransparency(50);
         s->OnGetBarStyle = [Go](TCustomBarSeries*, int I, TBarStyle&) {
             if (I == 2) Go();
         };
         return static_cast<TChartSeries*>(s);
     }},
    {"a translucent pointer's OnGetPointerStyle",
     [](TChart& C, Free Go) {
         auto* s = new TLineSeries(&C);
         s->Pointer()->SetVisible(true);
         s->Pointer()->SetTransparency(50);
         s->OnGetPointerStyle = [Go](TChartSeries*, int I, TSeriesPointerStyle&) {
             if (I == 2) Go();
         };
         return static_cast<TChartSeries*>(s);
     }},
    {"a translucent mark's OnGetMarkText",
     [](TChart& C, Free Go) {
         auto* s = new TLineSeries(&C);
         s->Marks()->SetVisible(true);
         s->Marks()->SetTransparency(50);
         s->OnGetMarkText = [Go](TChartSeries*, int I, String&) {
             if (I == 2) Go();
         };
         return static_cast<TChartSeries*>(s);
     }},
};

// The chart drawn whole on one target: the screen's bitmap, the print preview's recording,
// the clipboard copy, an EMF or WMF file, a printed page.
struct DrawingTarget {
    const char* Name;
    std::function<void(TChart&)> Draw;
};

const TRect kAll{0, 0, kW, kH};

const DrawingTarget kDrawingTargets[] = {
    {"the screen's bitmap",
     [](TChart& C) {
         TBitmap b;
         b.SetSize(kW, kH);
         C.Draw(b.Canvas(), kAll);
     }},
    {"the preview's recording",
     [](TChart& C) { std::unique_ptr<TMetafile>(C.TeeCreateMetafile(true, kAll)); }},
    {"the clipboard copy", [](TChart& C) { C.CopyToClipboardMetafile(true, kAll); }},
    {"EMF",
     [](TChart& C) {
         TMemoryStream s;
         C.SaveMetafileToStream(true, kAll, &s);
     }},
    {"WMF",
     [](TChart& C) {
         TMemoryStream s;
         C.SaveMetafileToStream(false, kAll, &s);
     }},
    {"a printed page",
     [](TChart& C) {
         Printer()->BeginDoc();
         try {
             C.PrintPartial(kAll);
         } catch (...) {
             Printer()->EndDoc();
             throw;
         }
         Printer()->EndDoc();
     }},
};

} // namespace

TEST(TranslucentPartFreed, TheDrawingEndsOnEveryTargetAndLeavesNothingBegun) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("freed.pdf");
    const TPrintsToPdf printing{pdf};
    for (const FreeingCase& c : kFreeingCases)
        for (const DrawingTarget& t : kDrawingTargets)
            for (const bool chartGoes : {true, false}) {
                SCOPED_TRACE(std::string(c.Name) + (chartGoes ? " frees the chart" : " frees the series") +
                             " on " + t.Name);
                auto* chart = new TChart(nullptr);
                chart->SetBounds(0, 0, kW, kH);
                TObject* gone = nullptr;
                bool freed = false;
                TChartSeries* series = c.Make(*chart, [&] {
                    if (freed) return;
                    freed = true;
                    delete gone;
                });
                gone = chartGoes ? static_cast<TObject*>(chart) : series;
                for (int i = 0; i < 6; ++i)
                    series->AddXY(i, 1 + i % 3);
                series->SetParentChart(chart);
                TComponentWatch watch{chart, series};
                EXPECT_THROW(t.Draw(*chart), EAbort);
                EXPECT_TRUE(freed);
                EXPECT_FALSE(watch.Alive(gone));
                if (watch.Alive(chart)) {
                    EXPECT_FALSE(chart->Canvas()->Metafiling());
                    EXPECT_NO_THROW(t.Draw(*chart));
                }
                delete watch.Live(series);
                delete watch.Live(chart);
            }
}
