// A series' style handler (a line's pointer style, a bar's style) that frees the chart or the
// series while the chart draws ends the drawing: nothing more is drawn with what went, and a
// chart that stays draws again.
#include "chart/engine/chart/Chart.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(StyleHandlerFreesPart, TheDrawingEndsWhereTheChartOrTheSeriesWent) {
    using Free = std::function<void()>;
    struct Case {
        const char* Name;
        // Makes the series and sets its handler to call Free.
        std::function<TChartSeries*(Free)> Make;
    };
    const Case cases[] = {
        {"line OnGetPointerStyle",
         [](Free Go) {
             auto* s = new TLineSeries(nullptr);
             s->Pointer()->SetVisible(true);
             s->OnGetPointerStyle = [Go](TChartSeries*, int, TSeriesPointerStyle&) { Go(); };
             return static_cast<TChartSeries*>(s);
         }},
        {"bar OnGetBarStyle",
         [](Free Go) {
             auto* s = new TBarSeries(nullptr);
             s->OnGetBarStyle = [Go](TCustomBarSeries*, int, TBarStyle&) { Go(); };
             return static_cast<TChartSeries*>(s);
         }},
    };
    for (const Case& c : cases) {
        for (const bool chartGoes : {true, false}) {
            SCOPED_TRACE(std::string(c.Name) + (chartGoes ? " frees the chart" : " frees the series"));
            auto* chart = new TChart(nullptr);
            chart->SetBounds(0, 0, 300, 200);
            TObject* gone = nullptr;
            bool freed = false;
            TChartSeries* series = c.Make([&] {
                if (freed) return;
                freed = true;
                delete gone;
            });
            gone = chartGoes ? static_cast<TObject*>(chart) : series;
            series->AddXY(1, 1);
            series->AddXY(2, 3);
            series->SetParentChart(chart);
            TComponentWatch watch{chart, series};
            TBitmap bitmap;
            bitmap.SetSize(300, 200);
            EXPECT_THROW(chart->Draw(bitmap.Canvas(), TRect{0, 0, 300, 200}), EAbort);
            EXPECT_TRUE(freed);
            EXPECT_FALSE(watch.Alive(gone));
            if (watch.Alive(chart)) {
                EXPECT_TRUE(chart->AutoRepaint());
                EXPECT_NO_THROW(chart->Draw(bitmap.Canvas(), TRect{0, 0, 300, 200}));
            }
            delete watch.Live(series);
            delete watch.Live(chart);
        }
    }
}
