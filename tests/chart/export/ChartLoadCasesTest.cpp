// Loads that used to break: a chart holding a function loads its own file again, a function
// the load leaves without a series is not kept, a file changes no component the chart keeps,
// a refused load leaves the series the program holds (with their sources and flags) as they
// were, and the plain panel stream follows the same rules.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/export/TeeStore.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"
#include "tests/chart/export/ChartReferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QByteArray kFunctionTwice = "object TChart\r\n"
                                  "  Width = 400\r\n"
                                  "  Height = 300\r\n"
                                  "  object S1: TLineSeries\r\n"
                                  "  end\r\n"
                                  "  object S2: TLineSeries\r\n"
                                  "    DataSource = S1\r\n"
                                  "    object F1: TAverageTeeFunction\r\n"
                                  "    end\r\n"
                                  "  end\r\n"
                                  "end\r\n";

// A function record of its own, directly in the chart: no series takes it.
const QByteArray kLoneFunction = "object TChart\r\n"
                                 "  object S1: TLineSeries\r\n"
                                 "  end\r\n"
                                 "  object F9: TAddTeeFunction\r\n"
                                 "  end\r\n"
                                 "end\r\n";

} // namespace

TEST(ChartLoadCases, AFileWithAFunctionLoadsAgainIntoTheSameChart) {
    for (const QByteArray& file : {kFunctionTwice, kLoneFunction}) {
        SCOPED_TRACE(file.toStdString());
        TChart chart(nullptr);
        LoadText(&chart, file, true);
        const QByteArray once = SaveChartBytes(&chart, true, true);
        ExpectNothingUnlisted(&chart);
        EXPECT_NO_THROW(LoadText(&chart, file, true));
        ExpectNothingUnlisted(&chart);
        EXPECT_EQ(SaveChartBytes(&chart, true, true).toStdString(), once.toStdString());
    }
}

TEST(ChartLoadCases, AChartMadeWithAFunctionLoadsItsOwnFile) {
    for (bool text : {false, true}) {
        SCOPED_TRACE(text ? "text" : "binary");
        TChart chart(nullptr);
        TChartSeries* source = CreateNewSeries(nullptr, &chart, TLineSeries::StaticClass());
        source->FillSampleValues(4);
        CreateNewSeries(nullptr, &chart, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass())
            ->SetDataSource(source);
        const QByteArray file = SaveChartBytes(&chart, true, text);
        ASSERT_NO_THROW(LoadChartBytes(&chart, file));
        ASSERT_EQ(chart.SeriesCount(), 2);
        ASSERT_NE(chart.Series(1)->FunctionType(), nullptr);
        EXPECT_EQ(chart.Series(1)->DataSource(), chart.Series(0));
        EXPECT_EQ(SaveChartBytes(&chart, true, text), file);
    }
}

// The chart owns what a load made in the order the file lists it, whatever watches what (a
// series watches its source and its function): a form saved with the chart on it keeps that
// order, and freeing the chart's series last first finds each at the end of the owner's list.
TEST(ChartLoadCases, TheChartOwnsWhatItLoadedInTheFilesOrder) {
    // The function file with three more series before its last line.
    const QByteArray file = kFunctionTwice.chopped(5) + "  object S3: TLineSeries\r\n"
                                                        "  end\r\n"
                                                        "  object S4: TLineSeries\r\n"
                                                        "    DataSource = S3\r\n"
                                                        "  end\r\n"
                                                        "  object S5: TLineSeries\r\n"
                                                        "  end\r\n"
                                                        "end\r\n";
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "into a chart holding the file" : "into an empty chart");
        TChart chart(nullptr);
        if (filled) LoadText(&chart, file, true);
        LoadText(&chart, file, true);
        QStringList names;
        for (int i = 0; i < chart.ComponentCount(); ++i)
            if (!chart.Components(i)->Name().isEmpty()) names << chart.Components(i)->Name();
        EXPECT_EQ(names.join(' ').toStdString(), "S1 S2 F1 S3 S4 S5");
    }
}

// An inherited record names an existing component to read into: the file may name only what
// it makes, never a component the chart keeps nor one an earlier load made.
TEST(ChartLoadCases, AnInheritedRecordChangesNoComponentTheChartHolds) {
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "caller stops at errors" : "no caller");
        TChart chart(nullptr);
        auto* taken = new TComponent(&chart);
        taken->SetName(QStringLiteral("Taken"));
        LoadText(&chart, kFunctionTwice, false);
        TChartSeries* s1 = chart.Series(0);
        TChartSeries* s2 = chart.Series(1);
        const QByteArray before = SaveChartBytes(&chart, true, true);
        for (const char* name : {"Taken", "F1"}) {
            SCOPED_TRACE(name);
            const QByteArray file = QByteArray("object TChart\r\n  Color = clRed\r\n  inherited ") + name +
                                    ": TComponent\r\n    Tag = 7\r\n  end\r\nend\r\n";
            EXPECT_THROW(LoadText(&chart, file, stop), Exception);
            EXPECT_EQ(taken->Tag(), 0);
            ASSERT_EQ(chart.SeriesCount(), 2);
            EXPECT_EQ(chart.Series(0), s1);
            EXPECT_EQ(chart.Series(1), s2);
            EXPECT_EQ(s2->FunctionType()->Tag(), 0);
            EXPECT_EQ(SaveChartBytes(&chart, true, true).toStdString(), before.toStdString());
        }
    }
}

// The chart was drawn with values from -30 to -11 on its automatic axes; the file turns the
// left axis' automatic range off and asks for a logarithmic scale after turning the chart red
// and hiding its legend. The range drawn came from points the load replaces: the file is
// judged with the range a new chart has and loads whole. Where the chart's own setting
// refuses the scale (a manual minimum of -30), the load is refused and leaves the chart as it
// was: its series objects (one fed from another chart's series with its source and handler),
// its colour, legend and axis.
TEST(ChartLoadCases, AnAxisSettingIsJudgedWithoutThePointsTheLoadReplaces) {
    const QByteArray file = "object TChart\r\n"
                            "  Color = clRed\r\n"
                            "  Legend.Visible = False\r\n"
                            "  LeftAxis.Automatic = False\r\n"
                            "  LeftAxis.AutomaticMaximum = False\r\n"
                            "  LeftAxis.AutomaticMinimum = False\r\n"
                            "  LeftAxis.Logarithmic = True\r\n"
                            "  object S: TBarSeries\r\n"
                            "  end\r\n"
                            "end\r\n";
    for (bool manualMinimum : {false, true}) {
        SCOPED_TRACE(manualMinimum ? "manual minimum" : "automatic axes");
        TComponent form(nullptr);
        auto* other = new TChart(&form);
        TChartSeries* feeding = CreateNewSeries(&form, other, TLineSeries::StaticClass());
        for (int i = 0; i < 20; ++i)
            feeding->AddY(-30 + i);
        auto* chart = new TChart(&form);
        chart->SetBounds(0, 0, 400, 300);
        TChartSeries* fed = CreateNewSeries(&form, chart, TLineSeries::StaticClass());
        fed->SetDataSource(feeding);
        fed->OnClick = [](TChartSeries*, int, TMouseButton, TShiftState, int, int) {};
        std::unique_ptr<TBitmap> drawn(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
        ASSERT_EQ(chart->LeftAxis()->Minimum(), -30);
        if (manualMinimum) chart->LeftAxis()->SetAutomaticMinimum(false);
        const QByteArray before = SaveChartBytes(chart, true, true);
        const TColor color = chart->Color();
        if (!manualMinimum) {
            ASSERT_NO_THROW(LoadText(chart, file, true));
            EXPECT_EQ(chart->Color(), clRed);
            EXPECT_FALSE(chart->Legend()->Visible());
            EXPECT_TRUE(chart->LeftAxis()->Logarithmic());
            ASSERT_EQ(chart->SeriesCount(), 1);
            EXPECT_EQ(chart->Series(0)->Name(), QStringLiteral("S"));
            continue;
        }
        EXPECT_THROW(LoadText(chart, file, true), Exception);
        EXPECT_EQ(chart->Color(), color);
        EXPECT_TRUE(chart->Legend()->Visible());
        EXPECT_FALSE(chart->LeftAxis()->Logarithmic());
        EXPECT_EQ(chart->LeftAxis()->Minimum(), -30);
        ASSERT_EQ(chart->SeriesCount(), 1);
        EXPECT_EQ(chart->Series(0), fed);
        EXPECT_EQ(fed->Owner(), &form);
        EXPECT_EQ(fed->DataSource(), feeding);
        EXPECT_TRUE(fed->OnClick.Assigned());
        EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), before.toStdString());
    }
}

// Saving a chart and refusing a file leave each series' save flags as the program set them.
TEST(ChartLoadCases, SaveFlagsStayAsSet) {
    TChart chart(nullptr);
    TChartSeries* dont = CreateNewSeries(nullptr, &chart, TLineSeries::StaticClass());
    TChartSeries* force = CreateNewSeries(nullptr, &chart, TLineSeries::StaticClass());
    dont->SetDontSaveData(true);
    force->SetForceSaveData(true);
    for (bool data : {false, true}) {
        SaveChartBytes(&chart, data, true);
        EXPECT_TRUE(dont->DontSaveData());
        EXPECT_FALSE(dont->ForceSaveData());
        EXPECT_TRUE(force->ForceSaveData());
        EXPECT_FALSE(force->DontSaveData());
    }
    EXPECT_THROW(LoadText(&chart, "object TChart\r\n  object S: TLineSeries\r\n", true), Exception);
    EXPECT_TRUE(dont->DontSaveData());
    EXPECT_TRUE(force->ForceSaveData());
}

// A plain panel stream whose second series has a name the chart keeps is refused before
// anything changes: the chart does not turn red nor gain the first series.
TEST(ChartLoadCases, APanelStreamIsRefusedBeforeTheChartChanges) {
    TChart source(nullptr);
    source.SetColor(clRed);
    CreateNewSeries(&source, &source, TLineSeries::StaticClass())->SetName(QStringLiteral("First"));
    CreateNewSeries(&source, &source, TLineSeries::StaticClass())->SetName(QStringLiteral("Taken"));
    TMemoryStream stream;
    SaveTeeToStream(&source, &stream);

    TChart chart(nullptr);
    (new TComponent(&chart))->SetName(QStringLiteral("Taken"));
    TChartSeries* mine = CreateNewSeries(nullptr, &chart, TLineSeries::StaticClass());
    const TColor color = chart.Color();
    stream.SetPosition(0);
    EXPECT_THROW(LoadTeeFromStream(&chart, &stream), Exception);
    EXPECT_EQ(chart.Color(), color);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.Series(0), mine);

    // Without the clash the stream replaces the chart's series.
    TChart clean(nullptr);
    CreateNewSeries(nullptr, &clean, TLineSeries::StaticClass());
    stream.SetPosition(0);
    LoadTeeFromStream(&clean, &stream);
    EXPECT_EQ(clean.Color(), clRed);
    ASSERT_EQ(clean.SeriesCount(), 2);
    EXPECT_EQ(clean.Series(0)->Name(), QStringLiteral("First"));
}

// A marker whose callout sits at the edge of the integer range draws in a perspective view
// (not orthogonal) as it does in an orthogonal one.
TEST(ChartLoadCases, ACalloutAtTheIntegerEdgeDrawsInPerspective) {
    const QByteArray file = "object TChart\r\n"
                            "  Width = 400\r\n"
                            "  Height = 300\r\n"
                            "  View3DOptions.Elevation = 315\r\n"
                            "  View3DOptions.Orthogonal = False\r\n"
                            "  View3DOptions.Perspective = 0\r\n"
                            "  View3DOptions.Rotation = 360\r\n"
                            "  object Marker: TAnnotationTool\r\n"
                            "    Text = 'edge'\r\n"
                            "    Callout.Visible = True\r\n"
                            "    Callout.Arrow.Visible = True\r\n"
                            "    Callout.XPosition = -2147483648\r\n"
                            "    Callout.YPosition = -2147483648\r\n"
                            "    Callout.ZPosition = -2147483648\r\n"
                            "  end\r\n"
                            "end\r\n";
    TChart chart(nullptr);
    LoadText(&chart, file, true);
    ASSERT_EQ(chart.Tools()->Count(), 1);
    std::unique_ptr<TBitmap> image(chart.TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
    EXPECT_NE(image, nullptr);
}

// A loaded chart saves as its file whatever the chart held before: the settings that the
// series the load frees gave the chart when they joined it (a pie's 3-D view, a gauge's axis
// title) are not kept, and the file's own settings survive its series joining the chart. A
// gauge leaves its axis with the fonts it gave it: there the load gives what freeing the
// gauge by hand and then loading gives.
TEST(ChartLoadCases, ALoadedChartSavesAsItsFile) {
    QByteArray everyType = EveryTypeFile();
    QByteArray oneLine;
    {
        TComponent owner(nullptr);
        auto* chart = new TChart(&owner);
        CreateNewSeries(&owner, chart, TLineSeries::StaticClass())->FillSampleValues(5);
        oneLine = SaveChartBytes(chart, true, true);
    }
    // OwnSettings: the chart was given settings of its own, which a file without them keeps.
    // Styled: its series styled the chart's axes, and leaving does not undo all of it.
    struct Held {
        const char* what;
        bool ownSettings;
        std::function<void(TComponent*, TChart*)> fill;
        bool styled = false;
    };
    const Held helds[] = {
        {"an empty chart", false, [](TComponent*, TChart*) {}},
        {"a chart holding a pie", false,
         [](TComponent* Owner, TChart* C) {
             CreateNewSeries(Owner, C, TPieSeries::StaticClass())->FillSampleValues(4);
         }},
        {"a chart holding two pies", false,
         [](TComponent* Owner, TChart* C) {
             CreateNewSeries(Owner, C, TPieSeries::StaticClass());
             CreateNewSeries(Owner, C, TPieSeries::StaticClass());
         }},
        {"a chart holding a circular gauge", false,
         [](TComponent* Owner, TChart* C) { CreateNewSeries(Owner, C, TCircularGauge::StaticClass()); },
         true},
        {"a chart holding a linear gauge", false,
         [](TComponent* Owner, TChart* C) { CreateNewSeries(Owner, C, TLinearGauge::StaticClass()); }, true},
        {"a chart holding every type", true, [](TComponent* Owner, TChart* C) { FillEveryType(Owner, C); }},
        {"a chart holding the every-type file", true,
         [&](TComponent*, TChart* C) { LoadChartBytes(C, everyType); }},
        {"a chart holding the line file", false, [&](TComponent*, TChart* C) { LoadChartBytes(C, oneLine); }},
    };
    for (const QByteArray* file : {&everyType, &oneLine}) {
        SCOPED_TRACE(file == &everyType ? "every-type file" : "line file");
        for (const Held& held : helds) {
            if (held.ownSettings && file != &everyType) continue;
            SCOPED_TRACE(held.what);
            QByteArray expected = *file;
            if (held.styled) {
                TComponent owner(nullptr);
                auto* chart = new TChart(&owner);
                held.fill(&owner, chart);
                chart->FreeAllSeries();
                LoadChartBytes(chart, *file);
                expected = SaveChartBytes(chart, true, true);
            }
            TComponent owner(nullptr);
            auto* chart = new TChart(&owner);
            held.fill(&owner, chart);
            LoadChartBytes(chart, *file);
            EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), expected.toStdString());
            EXPECT_EQ(ForeignChartReferences(chart), "");
        }
    }
}
