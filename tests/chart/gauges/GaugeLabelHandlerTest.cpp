// The chart's label handler asked about a gauge's scale label that frees the chart or the
// gauge, the chart drawn by its window's paint pass: nothing freed is touched afterwards, and
// a chart that stayed draws again.
#include "chart/engine/chart/Chart.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/CustomForm.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(GaugeLabelHandler, FreeingTheChartOrTheGaugeEndsTheDrawing) {
    const std::pair<const char*, std::function<TChartSeries*()>> gauges[] = {
        {"circular", [] { return new TCircularGauge(nullptr); }},
        {"linear", [] { return new TLinearGauge(nullptr); }},
    };
    for (const auto& [name, make] : gauges) {
        for (const bool chartGoes : {true, false}) {
            SCOPED_TRACE(std::string(name) + (chartGoes ? " frees the chart" : " frees the gauge"));
            TForm form(nullptr, 0);
            form.SetClientSize(320, 320);
            auto* chart = new TChart(nullptr);
            chart->SetParent(&form);
            chart->SetBounds(0, 0, 300, 300);
            TChartSeries* gauge = make();
            chart->AddSeries(gauge);
            TComponentWatch watch{chart, gauge};
            TObject* gone = chartGoes ? static_cast<TObject*>(chart) : gauge;
            form.Show();
            QCoreApplication::processEvents();
            int asked = 0;
            chart->OnGetAxisLabel = [&](TChartAxis*, TChartSeries*, int, String&) {
                if (asked++ == 0) delete gone;
            };
            chart->Invalidate();
            EXPECT_NO_THROW(chart->Repaint());
            EXPECT_GE(asked, 1);
            EXPECT_FALSE(watch.Alive(gone));
            if (watch.Alive(chart)) {
                chart->Invalidate();
                EXPECT_NO_THROW(chart->Repaint());
            }
            delete watch.Live(gauge);
            delete watch.Live(chart);
        }
    }
}
