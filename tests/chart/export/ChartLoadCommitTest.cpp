// A load moves every part of the file into the chart before it tells anyone: a handler that
// raises as a series joins or leaves the chart gets its error through and finds the chart
// whole. The file's series, tools and settings are the chart's, each series and tool has it
// as its parent, the old ones are gone, and nothing refers to the chart the file was read
// into (freeing the chart afterwards is clean under the sanitizers).
#include "chart/engine/chart/TeeTools.h"
#include "chart/series/LineSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct THandlerCase {
    const char* Name;
    bool RaiseOnAdd;
    bool RaiseOnRemove;
};
const THandlerCase kHandlerCases[] = {
    {"raising as each series joins", true, false},
    {"raising as each old series leaves", false, true},
    {"raising as series join and leave", true, true},
};

TEST(ChartLoadCommit, ARaisingHandlerFindsTheChartWhole) {
    const QByteArray file = EveryTypeFile();
    QByteArray expected;
    {
        TChart fresh(nullptr);
        LoadChartBytes(&fresh, file);
        expected = SaveChartBytes(&fresh, true, true);
    }
    for (const THandlerCase& c : kHandlerCases) {
        SCOPED_TRACE(c.Name);
        TComponent form(nullptr);
        auto* chart = new TChart(&form);
        chart->SetBounds(0, 0, 400, 300);
        // Old series: one owned by the form, one by the chart, and a tool.
        CreateNewSeries(&form, chart, TLineSeries::StaticClass())->FillSampleValues(4);
        CreateNewSeries(chart, chart, TLineSeries::StaticClass())->FillSampleValues(4);
        chart->Tools()->Add(TeeToolTypes()->Get(0));
        int added = 0;
        int removed = 0;
        if (c.RaiseOnAdd)
            chart->OnAddSeries = [&added](TCustomChartSeries*) {
                ++added;
                throw Exception(QStringLiteral("refused on adding"));
            };
        if (c.RaiseOnRemove)
            chart->OnRemoveSeries = [&removed](TCustomChartSeries*) {
                ++removed;
                throw Exception(QStringLiteral("refused on removing"));
            };
        EXPECT_THROW(LoadChartBytes(chart, file), Exception);
        chart->OnAddSeries = {};
        chart->OnRemoveSeries = {};
        // Every handler call was made, not only the first.
        EXPECT_EQ(removed, c.RaiseOnRemove ? 2 : 0);
        EXPECT_EQ(added, c.RaiseOnAdd ? chart->SeriesCount() : 0);
        for (int i = 0; i < chart->SeriesCount(); ++i)
            EXPECT_EQ(chart->Series(i)->ParentChart(), chart);
        for (int i = 0; i < chart->Tools()->Count(); ++i)
            EXPECT_EQ(chart->Tools()->Get(i)->ParentChart(), chart);
        EXPECT_EQ(form.ComponentCount(), 1);
        ExpectNothingUnlisted(chart);
        EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), expected.toStdString());
        std::unique_ptr<TBitmap> drawn(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
    }
}

} // namespace
