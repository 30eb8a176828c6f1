// A load gives the file's chart whatever the chart held before (nothing, the same file,
// another file, itself, series owned by its form), and a refused load leaves the chart as it
// was: the same bytes when saved and the same objects, owners, handlers, flags and name.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/pictures/TeePicture.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"
#include "tests/chart/export/ChartReferences.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The every-type chart with a function series of every function type fed from its first
// series, a group and a background picture.
void FillEverything(TComponent* Owner, TChart* Chart) {
    FillEveryType(Owner, Chart);
    TChartSeries* source = Chart->Series(0);
    TTeeSeriesTypes* types = TeeSeriesTypes();
    for (int i = 0; i < types->Count(); ++i) {
        TTeeSeriesType* t = types->Get(i);
        if (!t->SeriesClass || !t->FunctionClass || t->SubIndex != 0) continue;
        TChartSeries* s = CreateNewSeries(Owner, Chart, t->SeriesClass, t->FunctionClass);
        if (!s->FunctionType()->NoSourceRequired) s->SetDataSource(source);
    }
    TSeriesGroup* group = Chart->SeriesGroups()->Add();
    group->Add(Chart->Series(1));
    group->Add(Chart->Series(2));
    TBitmap picture;
    picture.SetSize(4, 3);
    picture.Canvas()->SetPixels(1, 1, TColor(0x00FF00));
    Chart->BackImage()->Assign(&picture);
}

// Loads with a caller that ends the load at the first reading error.
void LoadStopping(TChart* Chart, const QByteArray& File) {
    TMemoryStream m;
    LoadChartFromStreamCheck(Chart, StreamOf(m, File), [](const String&, bool& Skip) { Skip = false; });
}

// What a program holds of its chart: the objects, their owners and handlers, the series' save
// flags and the chart's name; compared before and after a refused load.
struct TObjectsHeld {
    String Name;
    std::vector<TComponent*> Owned;
    std::vector<TChartSeries*> Series;
    std::vector<TComponent*> SeriesOwners;
    std::vector<std::pair<bool, bool>> Flags;
    std::vector<TTeeCustomTool*> Tools;
    std::vector<TChartAxis*> CustomAxes;
    bool Handler = false;

    explicit TObjectsHeld(TChart* Chart) : Name(Chart->Name()), Handler(Chart->OnAddSeries.Assigned()) {
        for (int i = 0; i < Chart->ComponentCount(); ++i)
            Owned.push_back(Chart->Components(i));
        for (int i = 0; i < Chart->SeriesCount(); ++i) {
            TChartSeries* s = Chart->Series(i);
            Series.push_back(s);
            SeriesOwners.push_back(s->Owner());
            Flags.push_back({s->DontSaveData(), s->ForceSaveData()});
        }
        for (int i = 0; i < Chart->Tools()->Count(); ++i)
            Tools.push_back(Chart->Tools()->Get(i));
        for (int i = 0; i < Chart->CustomAxes()->Count(); ++i)
            CustomAxes.push_back(Chart->CustomAxes()->Get(i));
    }
    bool operator==(const TObjectsHeld&) const = default;
};

enum TTarget { tgEmpty, tgItself, tgSameFile, tgOtherFile, tgFormOwned, tgDrawn };
const char* const kTargetNames[] = {"into an empty chart",
                                    "into itself",
                                    "into a chart holding the same file",
                                    "into a chart holding another file",
                                    "into a chart on a form that owns its series",
                                    "into a chart drawn once with values from -30 to -11"};

struct TFileFormat {
    bool Data;
    bool Text;
    const char* Name;
};
const TFileFormat kForms[] = {{true, false, "binary with data"},
                        {true, true, "text with data"},
                        {false, false, "binary without data"},
                        {false, true, "text without data"}};
const char* const kNestedName = "text with series nested in a series and in a tool";

// Series nested in a series and in a tool: the load makes them but no chart lists them. A
// function series reads the series that holds one. Added to the records of a chart's text
// form, before its end.
const QByteArray kNestedRecords = "  object Outer: TLineSeries\r\n"
                                  "    object Inner: TLineSeries\r\n"
                                  "    end\r\n"
                                  "  end\r\n"
                                  "  object Sum: TLineSeries\r\n"
                                  "    DataSource = Outer\r\n"
                                  "    object SumFunction: TAddTeeFunction\r\n"
                                  "    end\r\n"
                                  "  end\r\n"
                                  "  object Tool: TCursorTool\r\n"
                                  "    object InTool: TBarSeries\r\n"
                                  "    end\r\n"
                                  "  end\r\n";

QByteArray WithNestedRecords(QByteArray Text) {
    const qsizetype end = Text.lastIndexOf("end");
    return Text.insert(end, kNestedRecords);
}

const char* FileName(size_t I) {
    return I < std::size(kForms) ? kForms[I].Name : kNestedName;
}

class ChartLoadTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        TComponent owner(nullptr);
        auto* chart = new TChart(&owner);
        FillEverything(&owner, chart);
        for (const TFileFormat& f : kForms)
            Files().push_back(SaveChartBytes(chart, f.Data, f.Text));
        Files().push_back(WithNestedRecords(Files()[1]));
        // What each file gives: the file loaded into a new chart, saved with its points.
        for (size_t i = 0; i < Files().size(); ++i) {
            TComponent form(nullptr);
            TChart* fresh = Target(tgEmpty, i, &form);
            LoadChartBytes(fresh, Files()[i]);
            Expected().push_back(SaveChartBytes(fresh, true, true));
        }
    }
    static std::vector<QByteArray>& Files() {
        static std::vector<QByteArray> files;
        return files;
    }
    static std::vector<QByteArray>& Expected() {
        static std::vector<QByteArray> expected;
        return expected;
    }

    // A chart of the target kind for file I, owned by Form (which owns its series for
    // tgFormOwned), with a handler set.
    static TChart* Target(TTarget Kind, size_t I, TComponent* Form) {
        auto* chart = new TChart(Form);
        chart->SetName(QStringLiteral("UserChart"));
        chart->SetBounds(0, 0, 400, 300);
        chart->OnAddSeries = [](TCustomChartSeries*) {};
        switch (Kind) {
        case tgEmpty:
            break;
        case tgItself:
            FillEverything(chart, chart);
            break;
        case tgSameFile:
            LoadChartBytes(chart, Files()[I]);
            break;
        case tgOtherFile:
            LoadChartBytes(chart, Files()[(I + 1) % Files().size()]);
            break;
        case tgFormOwned: {
            TChartSeries* line = CreateNewSeries(Form, chart, TLineSeries::StaticClass());
            line->FillSampleValues(5);
            line->SetDontSaveData(true);
            CreateNewSeries(Form, chart, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass())
                ->SetDataSource(line);
            break;
        }
        case tgDrawn: {
            // Drawing fills the automatic axes' labels: they are the chart's own work, not its
            // settings, and the file's chart does not take them.
            TChartSeries* line = CreateNewSeries(Form, chart, TLineSeries::StaticClass());
            for (int v = -30; v <= -11; ++v)
                line->AddXY(v + 30, v);
            std::unique_ptr<TBitmap> drawn(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
            break;
        }
        }
        return chart;
    }
};

TEST_F(ChartLoadTable, EveryLoadGivesTheFilesChart) {
    for (size_t i = 0; i < Files().size(); ++i) {
        SCOPED_TRACE(FileName(i));
        for (TTarget kind : {tgEmpty, tgItself, tgSameFile, tgOtherFile, tgFormOwned, tgDrawn}) {
            SCOPED_TRACE(kTargetNames[kind]);
            TComponent form(nullptr);
            TChart* chart = Target(kind, i, &form);
            LoadChartBytes(chart, Files()[i]);
            EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), Expected()[i].toStdString());
            EXPECT_EQ(ForeignChartReferences(chart), "");
            EXPECT_EQ(chart->Name(), QStringLiteral("UserChart"));
            EXPECT_TRUE(chart->OnAddSeries.Assigned());
            // What the load made is the chart's, and the form keeps none of the old series.
            for (int s = 0; s < chart->SeriesCount(); ++s)
                EXPECT_EQ(chart->Series(s)->Owner(), chart);
            EXPECT_EQ(form.ComponentCount(), 1);
            // The same file loads again into the loaded chart.
            LoadChartBytes(chart, Files()[i]);
            EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), Expected()[i].toStdString());
            EXPECT_EQ(ForeignChartReferences(chart), "");
        }
    }
}

TEST_F(ChartLoadTable, ARefusedLoadLeavesTheChartAsItWas) {
    for (size_t i = 0; i < Files().size(); ++i) {
        SCOPED_TRACE(FileName(i));
        const QByteArray& file = Files()[i];
        for (TTarget kind : {tgEmpty, tgItself, tgOtherFile, tgFormOwned, tgDrawn}) {
            SCOPED_TRACE(kTargetNames[kind]);
            TComponent form(nullptr);
            TChart* chart = Target(kind, i, &form);
            const QByteArray before = SaveChartBytes(chart, true, true);
            const TObjectsHeld held(chart);
            for (double at : {0.3, 0.6, 0.95}) {
                SCOPED_TRACE(at);
                const QByteArray cut = file.left(qsizetype(double(file.size()) * at));
                EXPECT_THROW(LoadStopping(chart, cut), Exception);
                EXPECT_TRUE(TObjectsHeld(chart) == held);
                EXPECT_EQ(SaveChartBytes(chart, true, true).toStdString(), before.toStdString());
                EXPECT_EQ(ForeignChartReferences(chart), "");
            }
        }
    }
}

} // namespace
