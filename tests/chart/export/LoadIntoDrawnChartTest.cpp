// A load gives what reading the file straight over the same chart gives (its series and tools
// freed, the ends its automatic axes worked out forgotten), or refuses while the chart is as it
// was, whatever state the chart is in: new, drawn or zoomed, on its own or on a panel without a
// parent (it cannot measure text), or on a form. A setting the chart's own handler refuses in the commit is raised once
// the chart holds the whole file, and a chart the program frees during its own load ends the
// load with an error.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/series/LineSeries.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

enum TState { stNew, stDrawn, stZoomed, stDrawnEmpty };
const char* const kStateNames[] = {"a new chart", "a drawn chart", "a drawn and zoomed chart",
                                   "a chart drawn without series"};

// Where a chart is: on its own and on a panel without a parent (neither can measure text), or
// on a form.
enum TPlace { plOwn, plPanel, plForm };
const char* const kPlaceNames[] = {"on its own", "on a panel without a parent", "on a form"};

// A chart named UserChart with a line series of values from Lowest up, 20 of them (none when
// drawn empty), in State, at Place.
struct TStateChart {
    std::unique_ptr<TComponent> Owner;
    std::unique_ptr<TForm> Form;
    TChart* Chart;
    TStateChart(TState State, TPlace Place, int Lowest = -30) {
        if (Place == plForm) {
            Form = std::make_unique<TForm>(nullptr, 0);
            Form->SetBounds(0, 0, 500, 400);
            Chart = new TChart(Form.get());
            Chart->SetParent(Form.get());
        } else {
            Owner = std::make_unique<TComponent>(nullptr);
            Chart = new TChart(Owner.get());
            if (Place == plPanel) {
                auto* panel = new TPanel(Owner.get());
                panel->SetName(QStringLiteral("UserPanel"));
                Chart->SetParent(panel);
            }
        }
        Chart->SetName(QStringLiteral("UserChart"));
        Chart->SetBounds(0, 0, 400, 300);
        if (State != stDrawnEmpty) {
            TChartSeries* line = CreateNewSeries(Chart, Chart, TLineSeries::StaticClass());
            for (int v = Lowest; v < Lowest + 20; ++v)
                line->AddXY(v - Lowest, v);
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
                TStateChart loaded(state, onForm ? plForm : plOwn);
                TStateChart read(state, onForm ? plForm : plOwn);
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
    TStateChart chart(stDrawn, plOwn);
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


// An axis rounding an end it works out to its labels' increment measures text when the file
// turns it logarithmic over ends that drawing left it (values from 1 up, which a new chart's
// 0 cannot replace): a chart that cannot measure text refuses that setting, in the load as in
// the straight read, and a chart that can takes it. The load gives the straight read (the
// error callback told the same errors, each skipped) or refuses with the chart unchanged,
// wherever the chart is.
TEST(ChartLoadState, ASettingThatMeasuresTextLoadsAsReadStraightWhereverTheChartIs) {
    const struct {
        const char* Name;
        bool MinimumRound, MaximumRound;
        const char* File;
    } rows[] = {
        {"the chart rounds its minimum, the file sets the maximum", true, false,
         "  LeftAxis.AutomaticMaximum = False\r\n  LeftAxis.Logarithmic = True\r\n  LeftAxis.Maximum = 2.25\r\n"},
        {"the chart rounds its maximum, the file sets the minimum", false, true,
         "  LeftAxis.AutomaticMinimum = False\r\n  LeftAxis.Logarithmic = True\r\n  LeftAxis.Minimum = 0.5\r\n"},
        {"the file rounds the minimum and sets the maximum", false, false,
         "  LeftAxis.MinimumRound = True\r\n  LeftAxis.AutomaticMaximum = False\r\n  LeftAxis.Logarithmic = True\r\n"
         "  LeftAxis.Maximum = 2.25\r\n"},
        {"the file rounds the maximum and sets the minimum", false, false,
         "  LeftAxis.MaximumRound = True\r\n  LeftAxis.AutomaticMinimum = False\r\n  LeftAxis.Logarithmic = True\r\n"
         "  LeftAxis.Minimum = 0.5\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QByteArray file = UserChartFile(row.File);
        for (TPlace place : {plOwn, plPanel, plForm})
            for (bool stop : {false, true}) {
                SCOPED_TRACE(std::string(kPlaceNames[place]) + (stop ? ", stopping at errors" : ", skipping errors"));
                TStateChart loaded(stDrawn, place, 1);
                TStateChart read(stDrawn, place, 1);
                for (TStateChart* c : {&loaded, &read}) {
                    c->Chart->LeftAxis()->SetMinimumRound(row.MinimumRound);
                    c->Chart->LeftAxis()->SetMaximumRound(row.MaximumRound);
                    std::unique_ptr<TBitmap>(c->Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
                }
                const QByteArray before = SaveChartBytes(loaded.Chart, true, true);
                std::vector<std::string> loadErrors, readErrors;
                const auto told = [stop](std::vector<std::string>& Errors) {
                    return [&Errors, stop](const String& Message, bool& Skip) {
                        Errors.push_back(Message.toStdString());
                        Skip = !stop;
                    };
                };
                bool refused = false;
                TMemoryStream m;
                try {
                    LoadChartFromStreamCheck(loaded.Chart, StreamOf(m, file), told(loadErrors));
                } catch (const Exception&) {
                    refused = true;
                }
                ForgetAutomaticEnds(read.Chart);
                bool readRefused = false;
                try {
                    StraightRead(read.Chart, file, told(readErrors));
                } catch (const Exception&) {
                    readRefused = true;
                }
                EXPECT_EQ(loadErrors, readErrors);
                EXPECT_EQ(refused, readRefused);
                EXPECT_EQ(SaveChartBytes(loaded.Chart, true, true).toStdString(),
                          refused ? before.toStdString() : SaveChartBytes(read.Chart, true, true).toStdString());
                // Where the chart cannot measure text, the logarithmic axis is refused; elsewhere it is taken.
                if (!refused) {
                    EXPECT_EQ(loaded.Chart->LeftAxis()->Logarithmic(), place == plForm);
                }
            }
    }
}
