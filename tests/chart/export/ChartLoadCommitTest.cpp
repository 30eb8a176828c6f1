// A load moves every part of the file into the chart before it tells anyone: a handler that
// raises as a series joins or leaves the chart gets its error through and finds the chart
// whole. The file's series, tools and settings are the chart's, each series and tool has it
// as its parent, the old ones are gone, and nothing refers to the chart the file was read
// into (freeing the chart afterwards is clean under the sanitizers). What the load frees is
// freed whoever owns it, and a handler is given only series that exist, whose axes and
// sources exist too, even when a handler frees series or loads another file.
#include "chart/engine/chart/TeeTools.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Interfaces.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// ---- what a load frees, and what its handlers are given

enum TCommitOwner { coForm, coChart, coNobody };
const char* const kCommitOwnerNames[] = {"the form", "the chart", "nobody"};

// One line series, as the smallest file a load replaces a chart's series with.
const char* const kOneSeriesFile = "object TChart\n  object S1: TLineSeries\n  end\nend\n";

// A line series named Name, owned by Owner (the form, the chart or nothing) in Chart, with a
// function of the same owner when Function is given.
TChartSeries* CommitSeries(TCommitOwner Owner, TComponent* Form, TChart* Chart, const char* Name,
                           TClass Function = nullptr) {
    TComponent* owner = Owner == coForm ? Form : Owner == coChart ? static_cast<TComponent*>(Chart) : nullptr;
    auto* series = new TLineSeries(owner);
    series->SetName(QString::fromLatin1(Name));
    series->SetParentChart(Chart);
    if (Function) series->SetFunction(dynamic_cast<TTeeFunction*>(Function->CreateComponent(owner)));
    return series;
}

// A chart's custom axis, made for the chart by its collection.
TChartAxis* CommitCustomAxis(TChart* Chart) {
    return Chart->CustomAxes()->Get(Chart->CustomAxes()->Add()->Index());
}

// After a load: saved, loaded again, drawn and freed, the chart reaches nothing freed.
void CommitAfterLoad(TComponent* Form, TChart* Chart, const QByteArray& File) {
    const QByteArray saved = SaveChartBytes(Chart, true, true);
    LoadChartBytes(Chart, saved);
    LoadText(Chart, File, false);
    std::unique_ptr<TBitmap> drawn(Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 300, 200}));
    ExpectNothingUnlisted(Chart);
    delete Chart;
    EXPECT_EQ(Form->ComponentCount(), 0);
}

// A chart's series, their sources and functions owned by the form, by the chart or by nothing,
// in either order in the chart's list, each source on a custom axis: a load frees them all.
TEST(ChartLoadCommit, FreesWhatItReplacesWhateverOwnsIt) {
    const QByteArray file = QByteArray(kOneSeriesFile);
    for (const TCommitOwner sourceOwner : {coForm, coChart, coNobody})
        for (const TCommitOwner sumOwner : {coForm, coChart, coNobody})
            for (const bool sumFirst : {false, true}) {
                SCOPED_TRACE(std::string("source owned by ") + kCommitOwnerNames[sourceOwner] +
                             ", function series by " + kCommitOwnerNames[sumOwner] +
                             (sumFirst ? ", listed first" : ", listed last"));
                TComponent form(nullptr);
                auto* chart = new TChart(&form);
                TChartAxis* axis = CommitCustomAxis(chart);
                TChartSeries* sum = nullptr;
                if (sumFirst)
                    sum = CommitSeries(sumOwner, &form, chart, "Sum", TAddTeeFunction::StaticClass());
                TChartSeries* source = CommitSeries(sourceOwner, &form, chart, "Source");
                source->FillSampleValues(4);
                source->SetCustomVertAxis(axis);
                if (!sumFirst)
                    sum = CommitSeries(sumOwner, &form, chart, "Sum", TAddTeeFunction::StaticClass());
                sum->SetDataSource(source);
                // A series fed from the function series, of the function series' owner.
                TChartSeries* copy = CommitSeries(sumOwner, &form, chart, "Copy");
                copy->SetDataSource(sum);
                ASSERT_EQ(copy->Count(), sum->Count());

                LoadText(chart, file, false);
                ASSERT_EQ(chart->SeriesCount(), 1);
                EXPECT_EQ(chart->Series(0)->Name(), "S1");
                EXPECT_EQ(form.ComponentCount(), 1);
                CommitAfterLoad(&form, chart, file);
            }
}

// Reads what a handler may read of a series it is given (its name, axes, sources and function)
// into a line of text. A series leaving the chart keeps only axes the chart still has.
std::string CommitRead(TChart* Chart, TCustomChartSeries* Given) {
    auto* series = dynamic_cast<TChartSeries*>(Given);
    if (!series) return "?";
    std::string line = series->Name().toStdString();
    for (TChartAxis* axis : {series->GetHorizAxis(), series->GetVertAxis(), series->CustomHorizAxis(),
                             series->CustomVertAxis()}) {
        if (!axis) continue;
        EXPECT_GE(Chart->Axes()->IndexOf(axis), 0) << line << " is given an axis the chart does not have";
    }
    for (TChartAxis* axis : {series->CustomHorizAxis(), series->CustomVertAxis()})
        if (axis) line += axis->Horizontal() ? " on a custom horizontal axis" : " on a custom vertical axis";
    for (int i = 0; i < series->DataSources()->Count(); ++i)
        line += " <- " + series->DataSources()->Get(i)->Name().toStdString();
    if (series->FunctionType())
        line += std::string(" = ") + series->FunctionType()->ClassName().toStdString();
    return line;
}

// A listener of a chart's series events that reads the series each event names.
class TCommitListener : public TInterfacedObject, public ITeeEventListener {
public:
    explicit TCommitListener(std::function<void(TTeeSeriesEvent*)> OnSeries)
        : FOnSeries(std::move(OnSeries)) {}
    void TeeEvent(TTeeEvent* Event) override {
        if (auto* e = dynamic_cast<TTeeSeriesEvent*>(Event); e && e->Series) FOnSeries(e);
    }

private:
    std::function<void(TTeeSeriesEvent*)> FOnSeries;
};

struct TGivenCase {
    const char* Name;
    const char* File;
    std::vector<std::string> Removed;
    const char* Added;
};
const TGivenCase kGivenCases[] = {
    // The chart keeps its custom axes, and the series leaving are still on them.
    {"a file without custom axes",
     kOneSeriesFile,
     {"Loose on a custom vertical axis <- Sum", "Sum on a custom horizontal axis <- Mine = TAddTeeFunction",
      "Mine on a custom vertical axis"},
     "S1"},
    // The file's settings free the chart's custom axes: the series leaving let go of them.
    {"a file with a custom axis of its own",
     "object TChart\n  CustomAxes = <\n    item\n      Horizontal = True\n      OtherSide = True\n    end>\n"
     "  object S1: TLineSeries\n    CustomHorizAxis = 0\n    HorizAxis = aCustomHorizAxis\n  end\nend\n",
     {"Loose <- Sum", "Sum <- Mine = TAddTeeFunction", "Mine"},
     "S1 on a custom horizontal axis"},
};

// The handlers and listeners of a chart are told of the series a load takes away and brings,
// each with what it refers to: the series leaving are on custom axes the file's settings free.
TEST(ChartLoadCommit, HandlersAreGivenSeriesWhoseAxesAndSourcesExist) {
    for (const TGivenCase& c : kGivenCases) {
        SCOPED_TRACE(c.Name);
        TComponent form(nullptr);
        auto* chart = new TChart(&form);
        TChartAxis* vertical = CommitCustomAxis(chart);
        TChartAxis* horizontal = CommitCustomAxis(chart);
        horizontal->SetHorizontal(true);
        TChartSeries* mine = CommitSeries(coForm, &form, chart, "Mine");
        mine->FillSampleValues(4);
        mine->SetCustomVertAxis(vertical);
        TChartSeries* sum = CommitSeries(coChart, &form, chart, "Sum", TAddTeeFunction::StaticClass());
        sum->SetDataSource(mine);
        sum->SetCustomHorizAxis(horizontal);
        TChartSeries* loose = CommitSeries(coNobody, &form, chart, "Loose");
        loose->SetDataSource(sum);
        loose->SetCustomVertAxis(vertical);

        std::vector<std::string> removed, added, heard;
        chart->OnRemoveSeries = [&](TCustomChartSeries* s) { removed.push_back(CommitRead(chart, s)); };
        chart->OnAddSeries = [&](TCustomChartSeries* s) { added.push_back(CommitRead(chart, s)); };
        TInterfacePtr<ITeeEventListener> listener(new TCommitListener([&](TTeeSeriesEvent* e) {
            if (e->Event == seRemove || e->Event == seAdd) heard.push_back(CommitRead(chart, e->Series));
        }));
        chart->Listeners()->Add(listener.get());

        LoadText(chart, QByteArray(c.File), false);
        chart->Listeners()->Remove(listener.get());
        chart->OnRemoveSeries = {};
        chart->OnAddSeries = {};
        EXPECT_EQ(removed, c.Removed);
        EXPECT_EQ(added, std::vector<std::string>{c.Added});
        EXPECT_EQ(heard.size(), removed.size() + added.size());
        CommitAfterLoad(&form, chart, QByteArray(c.File));
    }
}

// Handlers that free series of the chart, or load another file into it, while a load tells of
// the series it took away or brought: each series is told of while it exists, never after.
enum TFreeingHandler { fhAddFreesLater, fhAddLoads, fhRemoveFreesOther };
struct TFreeingCase {
    TFreeingHandler Handler;
    const char* Name;
};
const TFreeingCase kFreeingCases[] = {
    {fhAddFreesLater, "told of a series joining, frees the series joining after it"},
    {fhAddLoads, "told of a series joining, loads another file"},
    {fhRemoveFreesOther, "told of a series leaving, frees the other series leaving"},
};

const char* const kThreeSeriesFile =
    "object TChart\n  object A: TLineSeries\n  end\n  object B: TLineSeries\n"
    "    DataSource = A\n  end\n  object C: TLineSeries\n  end\nend\n";

TEST(ChartLoadCommit, HandlersThatFreeSeriesAreToldOnlyOfThoseLeft) {
    const QByteArray three = QByteArray(kThreeSeriesFile);
    const QByteArray one = QByteArray(kOneSeriesFile);
    for (const TFreeingCase& c : kFreeingCases) {
        SCOPED_TRACE(c.Name);
        TComponent form(nullptr);
        auto* chart = new TChart(&form);
        TChartSeries* first = CommitSeries(coForm, &form, chart, "First");
        first->FillSampleValues(3);
        TChartSeries* second = CommitSeries(coForm, &form, chart, "Second");
        second->SetDataSource(first);
        std::vector<std::string> removed, added;
        bool done = false;
        chart->OnRemoveSeries = [&](TCustomChartSeries* s) {
            removed.push_back(CommitRead(chart, s));
            if (c.Handler != fhRemoveFreesOther || done) return;
            done = true;
            delete (s == second ? first : second);
        };
        chart->OnAddSeries = [&](TCustomChartSeries* s) {
            added.push_back(CommitRead(chart, s));
            if (done) return;
            if (c.Handler == fhAddFreesLater) {
                done = true;
                delete chart->Series(chart->SeriesCount() - 1);
            } else if (c.Handler == fhAddLoads) {
                done = true;
                LoadText(chart, one, false);
            }
        };
        LoadText(chart, three, false);
        chart->OnRemoveSeries = {};
        chart->OnAddSeries = {};
        switch (c.Handler) {
        case fhAddFreesLater:
            EXPECT_EQ(added, (std::vector<std::string>{"A", "B <- A"}));
            EXPECT_EQ(chart->SeriesCount(), 2);
            break;
        case fhAddLoads:
            // The other load tells of the file's series leaving, then of its own joining.
            EXPECT_EQ(added, (std::vector<std::string>{"A", "S1"}));
            EXPECT_EQ(removed, (std::vector<std::string>{"Second <- First", "First", "C", "B <- A", "A"}));
            ASSERT_EQ(chart->SeriesCount(), 1);
            EXPECT_EQ(chart->Series(0)->Name(), "S1");
            break;
        case fhRemoveFreesOther:
            EXPECT_EQ(removed, std::vector<std::string>{"Second <- First"});
            EXPECT_EQ(chart->SeriesCount(), 3);
            break;
        }
        CommitAfterLoad(&form, chart, three);
    }
}

// Small files whose series refer to series the load drops or to each other: each source the
// chart keeps is a series of the chart that feeds the series back (none the load freed), the
// same once saved and loaded again, and the chart loads again and frees cleanly.
struct TSmallFileCase {
    const char* Name;
    const char* File;
    const char* Sources;
};
const TSmallFileCase kSmallFileCases[] = {
    {"a second source nested in another series' record",
     "object TChart\n  object A: TLineSeries\n  end\n  object B: TLineSeries\n    object N: TLineSeries\n"
     "    end\n  end\n  object C: TLineSeries\n    DataSources = (\n      'A'\n      'N')\n  end\nend\n",
     "C <- A;"},
    // The second link would close a loop, and is refused.
    {"two series naming each other as their source",
     "object TChart\n  object S1: TLineSeries\n    DataSource = S2\n  end\n  object S2: TLineSeries\n"
     "    DataSource = S1\n  end\nend\n",
     "S1 <- S2;"},
};

// The chart's series with their sources, "Fed <- Source;" each.
std::string CommitSources(TChart* Chart) {
    std::string listed;
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* s = Chart->Series(i);
        for (int j = 0; j < s->DataSources()->Count(); ++j) {
            auto* source = dynamic_cast<TChartSeries*>(s->DataSources()->Get(j));
            if (!source || source->ParentChart() != Chart || source->LinkedSeries()->IndexOf(s) < 0)
                return s->Name().toStdString() + " has a source the chart does not list";
            listed += s->Name().toStdString() + " <- " + source->Name().toStdString() + ";";
        }
    }
    return listed;
}

TEST(ChartLoadCommit, SmallFilesLeaveNoReferenceToAFreedSeries) {
    for (const TSmallFileCase& c : kSmallFileCases) {
        SCOPED_TRACE(c.Name);
        const QByteArray file(c.File);
        TComponent form(nullptr);
        auto* chart = new TChart(&form);
        CommitSeries(coForm, &form, chart, "Mine")->FillSampleValues(3);
        LoadText(chart, file, false);
        EXPECT_EQ(CommitSources(chart), c.Sources);
        LoadChartBytes(chart, SaveChartBytes(chart, false, true));
        EXPECT_EQ(CommitSources(chart), c.Sources);
        CommitAfterLoad(&form, chart, file);
    }
}

// A handler of the chart told of the load frees the chart (the form it is on closes): the load
// ends there and reads nothing of the freed chart, whichever handler it was, whoever owned the
// chart, and whether the chart was drawn and waits for a repaint.
TEST(ChartLoadCommit, AHandlerThatFreesTheChartEndsTheLoad) {
    for (const bool onAdd : {false, true})
        for (const bool owned : {false, true})
            for (const bool drawn : {false, true}) {
                SCOPED_TRACE(std::string(onAdd ? "OnAddSeries" : "OnRemoveSeries") +
                             (owned ? ", on a form" : ", owned by nothing") + (drawn ? ", drawn" : ""));
                TComponent form(nullptr);
                auto* chart = new TChart(owned ? &form : nullptr);
                chart->SetBounds(0, 0, 300, 200);
                CommitSeries(coChart, &form, chart, "Old")->FillSampleValues(4);
                CommitSeries(coForm, &form, chart, "Mine")->FillSampleValues(4);
                if (drawn) std::unique_ptr<TBitmap>(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 300, 200}));
                int told = 0;
                // The handler touches nothing of its own after the delete: it was the chart's.
                const auto freeChart = [&](TCustomChartSeries*) {
                    if (!chart) return;
                    ++told;
                    delete std::exchange(chart, nullptr);
                };
                if (onAdd)
                    chart->OnAddSeries = freeChart;
                else
                    chart->OnRemoveSeries = freeChart;
                try {
                    LoadText(chart, "object TChart\n  object S1: TLineSeries\n  end\n  object S2: TLineSeries\n  end\nend\n",
                             false);
                } catch (const Exception&) {
                    // Ending with an error is as good as ending quietly: the chart is gone.
                }
                EXPECT_EQ(told, 1);
                EXPECT_EQ(chart, nullptr);
                EXPECT_EQ(form.ComponentCount(), 0);
            }
}

} // namespace
