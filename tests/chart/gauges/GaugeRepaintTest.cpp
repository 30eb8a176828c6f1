// Every registered gauge class painted twice onto one bitmap: the second paint shows what
// the first showed (a circled face stays inside its circle) and painting leaves every
// setting the gauge writes as it was.
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/gauges/CustomGauge.h"
#include "tests/chart/series/PaintTwice.h"

#include <gtest/gtest.h>

#include <memory>

TEST(GaugeRepaint, SecondPaintIsTheFirstAndChangesNoSetting) {
    TTeeSeriesTypes* types = TeeSeriesTypes();
    int gauges = 0;
    for (int i = 0; i < types->Count(); ++i) {
        const TTeeSeriesType* t = types->Get(i);
        if (!t->SeriesClass || t->FunctionClass || t->SubIndex != 0 ||
            !t->SeriesClass->InheritsFrom(TCustomGauge::StaticClass()))
            continue;
        ++gauges;
        TChart chart(nullptr);
        chart.SetBounds(0, 0, 240, 180);
        TChartSeries* gauge = CreateNewSeries(&chart, &chart, t->SeriesClass);
        const TTwoPaints paints = PaintTwice(chart, gauge);
        const std::string name = t->SeriesClass->ClassName().toStdString();
        EXPECT_EQ(paints.PixelsApart(), 0) << name << ": the second paint differs from the first";
        EXPECT_EQ(paints.ChangedSetting(), "") << name << ": painting changed a setting";
    }
    EXPECT_GE(gauges, 3) << "the circular, linear and numeric gauges are registered";
}
