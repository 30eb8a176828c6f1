// Every registered series class, and the series settings that drew differently at their
// first paint, painted twice onto one bitmap: the second paint shows what the first showed
// and painting leaves every setting the chart writes as it was.
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/LineSeries.h"
#include "tests/chart/series/PaintTwice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct TRepaintCase {
    std::string Name;
    std::function<void(TChart&)> Build;
};

TChartSeries* RepaintedSeries(TChart& C, TClass Class) {
    TChartSeries* s = CreateNewSeries(&C, &C, Class);
    s->FillSampleValues(6);
    return s;
}

std::vector<TRepaintCase> RepaintCases() {
    std::vector<TRepaintCase> out;
    for (bool is3D : {false, true}) {
        const std::string view = is3D ? " 3-D" : " 2-D";
        // The line pen is black by default: the series keeps its red.
        out.push_back({"red line with its outline" + view, [is3D](TChart& C) {
                           C.SetView3D(is3D);
                           auto* s =
                               static_cast<TLineSeries*>(RepaintedSeries(C, TLineSeries::StaticClass()));
                           s->SetSeriesColor(clRed);
                           s->OutLine()->SetVisible(true);
                       }});
        // The legend draws the area's gradient; the 3-D faces start theirs at the brush's colour.
        out.push_back({"area with a gradient" + view, [is3D](TChart& C) {
                           C.SetView3D(is3D);
                           for (int i = 0; i < 3; ++i)
                               static_cast<TAreaSeries*>(RepaintedSeries(C, TAreaSeries::StaticClass()))
                                   ->Gradient()
                                   ->SetVisible(true);
                       }});
        TTeeSeriesTypes* types = TeeSeriesTypes();
        for (int i = 0; i < types->Count(); ++i) {
            const TTeeSeriesType* t = types->Get(i);
            if (!t->SeriesClass || t->FunctionClass || t->SubIndex != 0) continue;
            const TClass c = t->SeriesClass;
            out.push_back({c->ClassName().toStdString() + view, [is3D, c](TChart& C) {
                               C.SetView3D(is3D);
                               RepaintedSeries(C, c);
                           }});
        }
    }
    return out;
}

} // namespace

TEST(SeriesRepaint, SecondPaintIsTheFirstAndChangesNoSetting) {
    for (const TRepaintCase& c : RepaintCases()) {
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 240, 180);
        c.Build(chart);
        const TTwoPaints paints = PaintTwice(chart);
        EXPECT_EQ(paints.PixelsApart(), 0) << c.Name << ": the second paint differs from the first";
        EXPECT_EQ(paints.ChangedSetting(), "") << c.Name << ": painting changed a setting";
    }
}
