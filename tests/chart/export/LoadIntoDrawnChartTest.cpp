// A load gives what reading the file straight over the same chart gives (its series and tools
// freed, the ends its automatic axes worked out forgotten), or refuses while the chart is as it
// was, whatever state the chart is in: new, drawn or zoomed, on its own (it cannot measure
// text) or on a form. A setting the chart's own handler refuses in the commit is raised once
// the chart holds the whole file, and a chart the program frees during its own load ends the
// load with an error.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/series/LineSeries.h"
#include "platform/controls/CustomForm.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

enum TState { stNew, stDrawn, stZoomed, stDrawnEmpty };
const char* const kStateNames[] = {"a new chart", "a drawn chart", "a drawn and zoomed chart",
                                   "a chart drawn without series"};

// A chart named UserChart with a line series of values from -30 to -11 (none when drawn
// empty), in State, on its own or on a form of its own.
struct TStateChart {
    std::unique_ptr<TComponent> Owner;
    std::unique_ptr<TForm> Form;
    TChart* Chart;
    TStateChart(TState State, bool OnForm) {
        if (OnForm) {
            Form = std::make_unique<TForm>(nullptr, 0);
            Form->SetBounds(0, 0, 500, 400);
            Chart = new TChart(Form.get());
            Chart->SetParent(Form.get());
        } else {
            Owner = std::make_unique<TComponent>(nullptr);
            Chart = new TChart(Owner.get());
        }
        Chart->SetName(QStringLiteral("UserChart"));
        Chart->SetBounds(0, 0, 400, 300);
        if (State != stDrawnEmpty) {
            TChartSeries* line = CreateNewSeries(Chart, Chart, TLineSeries::StaticClass());
            for (int v = -30; v <= -11; ++v)
                line->AddXY(v + 30, v);
        }
        if (State == stNew) return;
        std::unique_ptr<TBitmap>(Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
        if (State == stZoomed) Chart->ZoomRect(TRect{60, 40, 300, 220});
    }
};

// The file read straight over Chart, as a load reads it: the ends its automatic axes worked
// out from the points it held forgotten, its series and tools freed. False when the read
// stopped at an error.
bool ReadStraight(TChart* Chart, const QByteArray& File, bool StopAtErrors) {
    ForgetAutomaticEnds(Chart);
    TProcTeeCheckError stop;
    if (StopAtErrors) stop = [](const String&, bool& Skip) { Skip = false; };
    try {
        StraightRead(Chart, File, stop);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

QByteArray UserChartFile(const QByteArray& Body) {
    return "object UserChart: TChart\r\n" + Body + "end\r\n";
}

// Settings whose setters check what drawing left the chart: an axis turned logarithmic over
// its ends (a depth axis' from the series' depth order drawing worked out, -0.5 for a chart
// drawn without series), rounding them to its labels' increment over the size it was drawn
// at, which measures text.
const char* const kStateFiles[] = {
    "  DepthTopAxis.AutomaticMinimum = False\r\n  DepthTopAxis.Logarithmic = True\r\n",
    "  DepthTopAxis.AutomaticMinimum = False\r\n  DepthTopAxis.Logarithmic = True\r\n"
    "  DepthTopAxis.MaximumRound = True\r\n",
    "  LeftAxis.AutomaticMinimum = False\r\n  LeftAxis.Logarithmic = True\r\n  LeftAxis.MaximumRound = "
    "True\r\n",
    "  BottomAxis.Logarithmic = True\r\n  BottomAxis.MinimumRound = True\r\n"
    "  object Series1: TLineSeries\r\n  end\r\n",
};

} // namespace

TEST(ChartLoadState, EveryStateLoadsAsReadStraightOrRefusesUnchanged) {
    for (const char* body : kStateFiles) {
        const QByteArray file = UserChartFile(body);
        SCOPED_TRACE(body);
        for (TState state : {stNew, stDrawn, stZoomed, stDrawnEmpty})
            for (const auto& [onForm, stop] : {std::pair{false, false}, {false, true}, {true, false}}) {
                SCOPED_TRACE(std::string(kStateNames[state]) + (onForm ? " on a form" : " on its own") +
                             (stop ? ", stopping at errors" : ", skipping errors"));
                TStateChart loaded(state, onForm);
                TStateChart read(state, onForm);
                const QByteArray before = SaveChartBytes(loaded.Chart, true, true);
                bool refused = false;
                try {
                    LoadText(loaded.Chart, file, stop);
                } catch (const Exception&) {
                    refused = true;
                }
                const bool readWhole = ReadStraight(read.Chart, file, stop);
                if (refused) {
                    EXPECT_EQ(SaveChartBytes(loaded.Chart, true, true).toStdString(), before.toStdString());
                    continue;
                }
                EXPECT_TRUE(readWhole);
                EXPECT_EQ(SaveChartBytes(loaded.Chart, true, true).toStdString(),
                          SaveChartBytes(read.Chart, true, true).toStdString());
            }
    }
}

// A handler of the chart's own that refuses a setting the stand-in took: the load raises its
// error once the chart holds every part of the file, its series listed and its tools joined.
TEST(ChartLoadState, ASettingTheChartsHandlerRefusesIsRaisedWithTheFileWhole) {
    TStateChart chart(stDrawn, false);
    chart.Chart->LeftAxis()->OnCalcMaxLabel = [](TChartAxis*, int, double&, bool&) {
        throw Exception(QStringLiteral("refused by the handler"));
    };
    const QByteArray file = UserChartFile("  LeftAxis.Logarithmic = True\r\n"
                                          "  object Loaded: TLineSeries\r\n  end\r\n"
                                          "  object Cursor: TCursorTool\r\n  end\r\n");
    EXPECT_THROW(LoadText(chart.Chart, file, false), Exception);
    ASSERT_EQ(chart.Chart->SeriesCount(), 1);
    EXPECT_EQ(chart.Chart->Series(0)->Name(), QStringLiteral("Loaded"));
    EXPECT_EQ(chart.Chart->Series(0)->ParentChart(), chart.Chart);
    ASSERT_EQ(chart.Chart->Tools()->Count(), 1);
    EXPECT_EQ(chart.Chart->Tools()->Get(0)->ParentChart(), chart.Chart);
    ExpectNothingUnlisted(chart.Chart);
}

// The program frees the chart while its own load reads the file (in the error callback, as a
// timer may while a message box of the load shows): the load ends with an error and uses
// nothing freed, whether the callback skips the error or not.
TEST(ChartLoadState, AChartFreedDuringItsLoadEndsItWithAnError) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "the callback skips the error" : "the callback stops the load");
        auto* chart = new TChart(nullptr);
        chart->SetName(QStringLiteral("UserChart"));
        const QByteArray file =
            UserChartFile("  NoSuchSetting = 1\r\n  object Loaded: TLineSeries\r\n  end\r\n");
        TMemoryStream m;
        bool told = false;
        EXPECT_THROW(LoadChartFromStreamCheck(chart, StreamOf(m, file),
                                              [&](const String&, bool& Skip) {
                                                  told = true;
                                                  delete chart;
                                                  chart = nullptr;
                                                  Skip = skip;
                                              }),
                     Exception);
        EXPECT_TRUE(told);
        EXPECT_EQ(chart, nullptr);
    }
}
