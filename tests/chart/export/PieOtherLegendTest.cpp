// A pie's other-slice legend, shown with a title, is on the chart that holds the pie: after a
// load, which reads the pie into a chart of its own and moves it, and after the pie moves from
// one chart to another or leaves its chart, and that first chart is freed. Painting the chart
// and setting the legend's colour (which repaints) then read no freed chart.
#include "chart/engine/chart/ChartLegend.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/StringList.h"
#include "tests/chart/export/ChartFilesFixture.h"
#include "tests/chart/export/ChartReferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A pie of five slices on Chart, the two smallest grouped into the other slice, whose legend
// shows them under a title in the top left corner.
TPieSeries* PieWithTitledOtherLegend(TComponent* Owner, TCustomAxisPanel* Chart) {
    auto* pie = new TPieSeries(Owner);
    pie->SetName(QStringLiteral("Pie"));
    pie->SetParentChart(Chart);
    for (double v : {50.0, 30.0, 15.0, 3.0, 2.0})
        pie->AddPie(v);
    pie->OtherSlice()->SetStyle(poBelowPercent);
    pie->OtherSlice()->SetValue(10);
    TChartLegend* legend = pie->OtherSlice()->Legend();
    legend->SetVisible(true);
    legend->SetLeft(10);
    legend->SetTop(10);
    legend->Title()->Text()->SetText(QStringLiteral("Grouped\nslices"));
    return pie;
}

TPieSeries* PieOf(TChart* Chart) {
    return Chart->SeriesCount() ? dynamic_cast<TPieSeries*>(Chart->Series(0)) : nullptr;
}

// The legend and its title are on Chart; so is all else reachable from it.
void ExpectOnlyOn(TChart* Chart) {
    EXPECT_EQ(ForeignChartReferences(Chart), "");
    TPieSeries* pie = PieOf(Chart);
    ASSERT_NE(pie, nullptr);
    ASSERT_TRUE(pie->OtherSlice()->HasLegend());
    EXPECT_EQ(pie->OtherSlice()->Legend()->ParentChart(), Chart);
    EXPECT_EQ(pie->OtherSlice()->Legend()->Title()->ParentChart(), Chart);
}

TEST(PieOtherLegend, ALoadedPieDrawsItsTitledLegendOnTheChartItWasLoadedInto) {
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        // Saved before it is drawn: a pie drawn once holds its grouped points' marks in its
        // X values, which come back in another order.
        TComponent owner(nullptr);
        auto* saved = new TChart(&owner);
        saved->SetBounds(0, 0, 300, 200);
        PieWithTitledOtherLegend(&owner, saved);
        const QByteArray file = SaveChartBytes(saved, true, text);
        const std::vector<TColor> savedPixels = DrawnPixels(saved);
        for (const bool overPie : {false, true}) {
            SCOPED_TRACE(overPie ? "into a chart holding such a pie" : "into a new chart");
            TComponent form(nullptr);
            auto* loaded = new TChart(&form);
            loaded->SetBounds(0, 0, 300, 200);
            if (overPie) PieWithTitledOtherLegend(loaded, loaded);
            LoadChartBytes(loaded, file);
            ExpectOnlyOn(loaded);
            // Drawn as the file read straight into a chart is.
            auto* straight = new TChart(&form);
            straight->SetBounds(0, 0, 300, 200);
            StraightRead(straight, file);
            EXPECT_TRUE(DrawnPixels(loaded) == DrawnPixels(straight))
                << "pixels apart from the straight read";
            EXPECT_TRUE(DrawnPixels(loaded) == savedPixels) << "pixels apart from the saved chart";
            PieOf(loaded)->OtherSlice()->Legend()->SetColor(clYellow);
            PieOf(loaded)->OtherSlice()->Legend()->Title()->SetColor(clAqua);
            DrawnPixels(loaded);
        }
    }
}

// The text file of a pie with a titled other-slice legend and its points (also a seed of the
// chart-file fuzz target): each part the load reads into a chart of its own.
const char* const kPieFile = "object TChart\n"
                             "  Width = 300\n"
                             "  Height = 200\n"
                             "  object Pie: TPieSeries\n"
                             "    OtherSlice.Legend.CustomPosition = True\n"
                             "    OtherSlice.Legend.Left = 10\n"
                             "    OtherSlice.Legend.Title.Text.Strings = (\n"
                             "      'Grouped'\n"
                             "      'slices')\n"
                             "    OtherSlice.Legend.Top = 10\n"
                             "    OtherSlice.Legend.Visible = True\n"
                             "    OtherSlice.Style = poBelowPercent\n"
                             "    OtherSlice.Value = 10.0\n"
                             "    Data = {\n"
                             "      000500000000000000000049400000000000003E400000000000002E40000000\n"
                             "      00000008400000000000000040}\n"
                             "  end\n"
                             "end\n";

TEST(PieOtherLegend, ATextFileOfATitledLegendLoadsAndDraws) {
    TComponent form(nullptr);
    auto* loaded = new TChart(&form);
    LoadChartBytes(loaded, kPieFile);
    ExpectOnlyOn(loaded);
    ASSERT_EQ(PieOf(loaded)->Count(), 5);
    DrawnPixels(loaded);
    PieOf(loaded)->OtherSlice()->Legend()->SetColor(clYellow);
    DrawnPixels(loaded);
}

// How the pie leaves the chart it was made on, which is then freed.
enum TLeaving { lvMovedToAnotherChart, lvTakenOffByTheChart, lvGivenNoChart };

TEST(PieOtherLegend, APieLeavingItsChartTakesItsTitledLegendAlong) {
    for (const TLeaving leaving : {lvMovedToAnotherChart, lvTakenOffByTheChart, lvGivenNoChart}) {
        // Made while on the first chart, or before the pie had a chart.
        for (const bool madeOnChart : {true, false}) {
            SCOPED_TRACE(int(leaving));
            SCOPED_TRACE(madeOnChart ? "legend made on the first chart" : "legend made before");
            TComponent owner(nullptr);
            auto first = std::make_unique<TChart>(nullptr);
            TChart second(nullptr);
            second.SetBounds(0, 0, 300, 200);
            TPieSeries* pie = PieWithTitledOtherLegend(&owner, madeOnChart ? first.get() : nullptr);
            pie->SetParentChart(first.get());
            DrawnPixels(first.get());
            switch (leaving) {
            case lvMovedToAnotherChart:
                pie->SetParentChart(&second);
                break;
            case lvTakenOffByTheChart:
                first->RemoveSeries(pie);
                break;
            case lvGivenNoChart:
                pie->SetParentChart(nullptr);
                break;
            }
            first.reset();
            EXPECT_EQ(ForeignChartReferences(&second), "");
            TChartLegend* legend = pie->OtherSlice()->Legend();
            TCustomTeePanel* now = leaving == lvMovedToAnotherChart ? &second : nullptr;
            EXPECT_EQ(legend->ParentChart(), now);
            EXPECT_EQ(legend->Title()->ParentChart(), now);
            EXPECT_EQ(pie->Marks()->ParentChart(), now);
            legend->SetColor(clYellow);
            legend->Title()->SetColor(clAqua);
            DrawnPixels(&second);
            if (leaving != lvMovedToAnotherChart) pie->SetParentChart(&second);
            EXPECT_EQ(legend->Title()->ParentChart(), &second);
            DrawnPixels(&second);
            pie->SetParentChart(nullptr);
        }
    }
}

} // namespace
