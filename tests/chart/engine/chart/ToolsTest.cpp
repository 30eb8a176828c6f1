// Tool bases and the chart's tool list: joining and leaving a chart, the events of a frame,
// series and axis tools that forget what is freed, the "AxisID" stream property; series
// sources, the circular-source check and the editors' series helpers.
#include "ToolTestSupport.h"

#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"

#include <functional>
#include <vector>

// These class records for the shared test classes are implemented here once; RegistriesTest uses
// them too.
ORVO_IMPLEMENT_CLASS(TRecordingTool, TTeeCustomTool)
ORVO_IMPLEMENT_CLASS(TDotSeries, TChartSeries)
ORVO_IMPLEMENT_CLASS(TNoAxisSeries, TDotSeries)

namespace {

class TTestAxisTool : public TTeeCustomToolAxis {
    ORVO_CLASS(TTestAxisTool, TTeeCustomToolAxis)
public:
    explicit TTestAxisTool(TComponent* AOwner = nullptr) : TTeeCustomToolAxis(AOwner) {}
};

// Records each SeriesEvent call, so tests can see which series-drawing steps reached the tool.
class TTestSeriesTool : public TTeeCustomToolSeries {
    ORVO_CLASS(TTestSeriesTool, TTeeCustomToolSeries)
public:
    explicit TTestSeriesTool(TComponent* AOwner = nullptr) : TTeeCustomToolSeries(AOwner) {}
    void SeriesEvent(TChartToolEvent AEvent) override { SeriesEvents.push_back(AEvent); }
    std::vector<TChartToolEvent> SeriesEvents;
};

// A source that appends three points each time it loads.
class TThreePointSource : public TTeeSeriesSource {
    ORVO_CLASS(TThreePointSource, TTeeSeriesSource)
public:
    explicit TThreePointSource(TComponent* AOwner = nullptr) : TTeeSeriesSource(AOwner) {}
    void Load() override {
        for (int i = 0; i < 3; ++i)
            Series()->AddY(i);
    }
};

} // namespace

ORVO_IMPLEMENT_CLASS(TTestAxisTool, TTeeCustomToolAxis)
ORVO_IMPLEMENT_CLASS(TTestSeriesTool, TTeeCustomToolSeries)
ORVO_IMPLEMENT_CLASS(TThreePointSource, TTeeSeriesSource)

namespace {

// The tools are owned by the chart but are listed only when added.
TEST(ChartTools, AddJoinsTheChartOnceAndANullChartLeavesIt) {
    TChart chart(nullptr);
    auto* first = new TRecordingTool(&chart);
    auto* second = new TRecordingTool(&chart);
    chart.Tools()->Add(first);
    chart.Tools()->Add(second);
    EXPECT_EQ(first->ParentChart(), &chart);
    EXPECT_EQ(chart.Tools()->IndexOf(second), 1);

    // Adding a tool already listed changes nothing: the count stays 2 and the tool stays at index
    // 0.
    chart.Tools()->Add(first);
    EXPECT_EQ(chart.Tools()->Count(), 2);
    EXPECT_EQ(chart.Tools()->IndexOf(first), 0);

    // Exchanging changes the order; an index outside the list is refused.
    chart.Tools()->Exchange(0, 1);
    EXPECT_EQ(chart.Tools()->Get(0), second);
    EXPECT_THROW(chart.Tools()->Exchange(1, 2), EListError);
    EXPECT_THROW(chart.Tools()->Exchange(-1, 0), EListError);
    chart.Tools()->Exchange(1, 0);
    EXPECT_EQ(chart.Tools()->Get(0), first);

    // Setting a null chart takes the tool out of the list.
    first->SetParentChart(nullptr);
    EXPECT_EQ(chart.Tools()->Count(), 1);
    EXPECT_EQ(chart.Tools()->Get(0), second);
    // An index past the end gives null here, whereas Exchange throws.
    EXPECT_EQ(chart.Tools()->Get(5), nullptr);

    // A tool freed elsewhere leaves the list.
    delete second;
    EXPECT_EQ(chart.Tools()->Count(), 0);
    delete first;
}

TEST(ChartTools, AddByClassMakesAToolOwnedByTheChartAndRefusesOtherClasses) {
    TChart chart(nullptr);
    // Adding by class creates the tool with the chart as owner and parent. A class that is not a
    // tool (TDotSeries) gives null.
    TTeeCustomTool* tool = chart.Tools()->Add(TRecordingTool::StaticClass());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Owner(), &chart);
    EXPECT_EQ(tool->ParentChart(), &chart);
    EXPECT_EQ(chart.Tools()->Add(TDotSeries::StaticClass()), nullptr);

    // Switching the list off switches off each tool in it.
    chart.Tools()->SetActive(false);
    EXPECT_FALSE(tool->Active());
    chart.Tools()->Clear();
    EXPECT_EQ(chart.Tools()->Count(), 0);
}

TEST(ChartTools, ActiveToolsHearEveryStepOfTheFrameInOrder) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 300, 200);
    chart.SetView3D(false);
    auto* tool = new TRecordingTool(&chart);
    auto* off = new TRecordingTool(&chart);
    chart.Tools()->Add(tool);
    chart.Tools()->Add(off);
    // An inactive tool is still listed but hears no frame events.
    off->SetActive(false);
    TBitmap bitmap;
    bitmap.SetSize(300, 200);

    chart.Draw(bitmap.Canvas(), TRect{0, 0, 300, 200});
    EXPECT_EQ(tool->Events,
              (QStringList{"beforeDraw", "beforeAxes", "beforeSeries", "afterSeries", "afterDraw"}));
    EXPECT_TRUE(off->Events.isEmpty());

    // Axes drawn in front of the series come after them.
    tool->Events.clear();
    // With axes in front of the series, beforeAxes moves after afterSeries.
    chart.SetAxisBehind(false);
    chart.Draw(bitmap.Canvas(), TRect{0, 0, 300, 200});
    EXPECT_EQ(tool->Events,
              (QStringList{"beforeDraw", "beforeSeries", "afterSeries", "beforeAxes", "afterDraw"}));

    tool->Events.clear();
    // The mouse-leave message is passed to the tools as "leave".
    chart.Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(tool->Events, QStringList{"leave"});
}

TEST(ChartTools, SeriesToolsHearTheDrawingOfTheirOwnSeries) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 300, 200);
    chart.SetView3D(false);
    TDotSeries drawn(nullptr), other(nullptr);
    for (TDotSeries* s : {&drawn, &other}) {
        s->SetParentChart(&chart);
        s->AddXY(1, 1);
        s->AddXY(2, 2);
    }
    // One tool is bound to the drawn series, one is bound but inactive, and one has no series;
    // only the first should hear before and after events.
    TTestSeriesTool onDrawn(nullptr), off(nullptr), unbound(nullptr);
    onDrawn.SetSeries(&drawn);
    off.SetSeries(&drawn);
    off.SetActive(false);
    for (TTestSeriesTool* t : {&onDrawn, &off, &unbound})
        chart.Tools()->Add(t);
    TBitmap bitmap;
    bitmap.SetSize(300, 200);
    chart.Draw(bitmap.Canvas(), TRect{0, 0, 300, 200});
    EXPECT_EQ(onDrawn.SeriesEvents, (std::vector<TChartToolEvent>{cteBeforeDrawSeries, cteAfterDrawSeries}));
    EXPECT_TRUE(off.SeriesEvents.empty());
    EXPECT_TRUE(unbound.SeriesEvents.empty());
    // Tools are detached before the series, and all before the stack objects go out of scope.
    for (TTestSeriesTool* t : {&onDrawn, &off, &unbound})
        t->SetParentChart(nullptr);
    drawn.SetParentChart(nullptr);
    other.SetParentChart(nullptr);
}

TEST(ChartTools, ASeriesToolWithoutSeriesWorksOnTheAxesInUse) {
    TChart chart(nullptr);
    TTestSeriesTool tool(nullptr);
    tool.SetParentChart(&chart);
    // With no series on the chart or tool, the tool uses the bottom and left axes.
    EXPECT_EQ(tool.GetHorizAxis(), chart.BottomAxis());
    EXPECT_EQ(tool.GetVertAxis(), chart.LeftAxis());

    TDotSeries series(nullptr);
    series.SetHorizAxis(aTopAxis);
    series.SetVertAxis(aRightAxis);
    series.SetParentChart(&chart);
    // Once a series on the top and right axes joins, those are the axes in use.
    EXPECT_EQ(tool.GetHorizAxis(), chart.TopAxis());
    EXPECT_EQ(tool.GetVertAxis(), chart.RightAxis());

    tool.SetSeries(&series);
    // With its own series, the tool follows that series' axes.
    EXPECT_EQ(tool.GetHorizAxis(), chart.TopAxis());
    tool.SetParentChart(nullptr);
}

TEST(ChartTools, SeriesToolsForgetAFreedSeriesAlsoWhenMadeByAssign) {
    TChart chart(nullptr);
    auto* series = new TDotSeries(nullptr);
    series->SetParentChart(&chart);
    TTestSeriesTool tool(nullptr);
    tool.SetSeries(series);
    TTestSeriesTool copy(nullptr);
    // The copy made by Assign must also watch the series, so freeing it clears both references.
    copy.Assign(&tool);
    EXPECT_EQ(copy.Series(), series);

    delete series;
    EXPECT_EQ(tool.Series(), nullptr);
    EXPECT_EQ(copy.Series(), nullptr);
}

TEST(ChartTools, AnAxisToolStreamsItsAxisIndexAndForgetsAFreedAxis) {
    TChart chart(nullptr);
    TTestAxisTool tool(nullptr);
    // Setting an axis makes the tool join that axis's chart; the left axis sits at index 2 of the
    // axis list.
    tool.SetAxis(chart.LeftAxis());
    EXPECT_EQ(tool.ParentChart(), &chart);
    EXPECT_EQ(chart.Axes()->IndexOf(tool.Axis()), 2);

    auto* custom = new TChartAxis(&chart);
    tool.SetAxis(custom);
    EXPECT_EQ(chart.Axes()->IndexOf(tool.Axis()), 6);
    // Freeing the custom axis clears the tool's axis but keeps its chart.
    delete custom;
    EXPECT_EQ(tool.Axis(), nullptr);
    EXPECT_EQ(tool.ParentChart(), &chart);

    tool.SetAxis(chart.RightAxis());
    // A null axis makes the tool leave the chart.
    tool.SetAxis(nullptr);
    EXPECT_EQ(tool.ParentChart(), nullptr);
}

// Freeing a custom axis tells the axis tools its chart lists, and no tool freed before.
TEST(ChartTools, AFreedAxisIsForgottenByTheAxisToolsStillListed) {
    TChart chart(nullptr);
    auto* custom = new TChartAxis(&chart);
    auto* freed = new TTestAxisTool(nullptr);
    TTestAxisTool stays(nullptr);
    for (TTestAxisTool* tool : {freed, &stays})
        tool->SetAxis(custom);
    // This tool is freed first, so freeing the axis must reach only the tool still listed.
    delete freed;
    delete custom;
    EXPECT_EQ(stays.Axis(), nullptr);
}

// Every common way tools leave a chart finds each at an end of the chart's list (the first
// place or the last, so in two looks at most):
// the chart clearing its tools, their owner freeing them, and a load moving them to another
// chart in their order. Taking them out grows with their number, not its square (a list
// searched from the other end looks at each tool left for every one that goes). Those freed
// go last first, so that their owner finds each at the end of its own list too.
TEST(ChartTools, ToolsLeavingTheChartAreFoundAtAnEnd) {
    // With 2000 tools, the bound of 2n = 4000 looks is far below the roughly n*n/2 = 2,000,000 a
    // list searched from the wrong end would need.
    constexpr int n = 2000;
    struct Case {
        const char* Name;
        std::function<void(TChart*, TComponent*)> Away;
    };
    const Case cases[] = {
        {"the chart clears them", [](TChart* C, TComponent*) { C->Tools()->Clear(); }},
        {"their owner frees them", [](TChart*, TComponent* Owner) { Owner->DestroyComponents(); }},
        {"moved to another chart in order",
         [](TChart* C, TComponent*) {
             TChart other(nullptr);
             while (C->Tools()->Count() > 0)
                 C->Tools()->Get(0)->SetParentChart(&other);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TComponent owner(nullptr);
        TChart chart(nullptr);
        std::vector<TRecordingTool*> made;
        for (int i = 0; i < n; ++i) {
            // The owner owns every tool, so DestroyComponents frees them.
            made.push_back(new TRecordingTool(&owner));
            made.back()->SetParentChart(&chart);
        }
        std::vector<TObject*> freed;
        TComponentWatch watch;
        for (TRecordingTool* tool : made)
            watch.Watch(tool);
        watch.OnFree = [&freed](TObject* Tool) { freed.push_back(Tool); };
        // Looked counts the list's searches, so the difference measures this case alone.
        const Int64 before = chart.Tools()->Looked();
        c.Away(&chart, &owner);
        EXPECT_EQ(chart.Tools()->Count(), 0);
        EXPECT_LE(chart.Tools()->Looked() - before, 2 * n);
        // Whenever tools were freed, they must have gone in reverse order of creation.
        if (!freed.empty()) {
            EXPECT_EQ(freed, std::vector<TObject*>(made.rbegin(), made.rend()));
        }
    }
}

class AxisToolStream : public ::testing::Test {
protected:
    void SetUp() override {
        // The classes are registered so loading from text can recreate the form and axis tools by
        // name.
        RegisterClasses({TTestAxisTool::StaticClass(), TForm::StaticClass()});
        form.reset(new TForm(nullptr, 0));
        form->SetName("Form1");
        chart = new TChart(form.get());
        chart->SetName("Chart1");
        chart->SetParent(form.get());
    }
    std::unique_ptr<TForm, FreeComponent> form;
    TChart* chart = nullptr;
};

TEST_F(AxisToolStream, TheAxisComesBackByItsIndex) {
    auto* onLeft = new TTestAxisTool(form.get());
    onLeft->SetName("LeftTool");
    onLeft->SetAxis(chart->LeftAxis());
    auto* onTop = new TTestAxisTool(form.get());
    onTop->SetName("TopTool");
    onTop->SetAxis(chart->TopAxis());
    auto* none = new TTestAxisTool(form.get());
    none->SetName("NoAxisTool");
    // This tool has no axis, so it joins the chart only through Add and writes no AxisID.
    chart->Tools()->Add(none);

    const QByteArray text = ComponentToText(form.get());
    // The left axis streams as index 2 and the top as 1. The tool without an axis writes none, so
    // "AxisID" appears twice.
    EXPECT_TRUE(text.contains("AxisID = 2")) << text.constData();
    EXPECT_TRUE(text.contains("AxisID = 1")) << text.constData();
    EXPECT_EQ(text.count("AxisID"), 2) << text.constData();

    std::unique_ptr<TForm, FreeComponent> copy(new TForm(nullptr, 0));
    ComponentFromText(text, copy.get());
    auto* chart2 = dynamic_cast<TChart*>(copy->FindComponent("Chart1"));
    ASSERT_NE(chart2, nullptr);
    ASSERT_EQ(chart2->Tools()->Count(), 3);
    auto* left2 = dynamic_cast<TTestAxisTool*>(copy->FindComponent("LeftTool"));
    auto* top2 = dynamic_cast<TTestAxisTool*>(copy->FindComponent("TopTool"));
    ASSERT_TRUE(left2 && top2);
    // Each index is resolved against the new chart's axes, not the old ones.
    EXPECT_EQ(left2->Axis(), chart2->LeftAxis());
    EXPECT_EQ(top2->Axis(), chart2->TopAxis());
}

TEST_F(AxisToolStream, AnAxisIndexTheChartDoesNotHaveIsRefused) {
    auto* tool = new TTestAxisTool(form.get());
    tool->SetName("Tool1");
    tool->SetAxis(chart->LeftAxis());
    for (const char* bad : {"AxisID = 9", "AxisID = -1"}) {
        QByteArray text = ComponentToText(form.get());
        // Replaces the left tool's index 2 with one past the axes (9) or a negative one; loading
        // must throw.
        text.replace("AxisID = 2", bad);
        std::unique_ptr<TForm, FreeComponent> copy(new TForm(nullptr, 0));
        EXPECT_ANY_THROW(ComponentFromText(text, copy.get())) << bad;
    }
}

// ---- series sources -------------------------------------------------------------------------

TEST(SeriesSource, SwitchingOffClearsThePointsOnlyInClearMode) {
    TChart chart(nullptr);
    TDotSeries series(nullptr);
    series.SetParentChart(&chart);
    TThreePointSource source(nullptr);
    source.SetSeries(&series);
    EXPECT_EQ(series.DataSource(), &source);

    // Open loads three points, and Close in the default mode clears them.
    source.Open();
    EXPECT_EQ(series.Count(), 3);
    source.Close();
    EXPECT_EQ(series.Count(), 0);

    source.SetLoadMode(lmAppend);
    // In append mode, Open adds 3 to the empty series and Refresh 3 more (6), and Close keeps
    // them.
    source.Open();
    source.Refresh();
    EXPECT_EQ(series.Count(), 6);
    source.Close();
    EXPECT_EQ(series.Count(), 6);
    EXPECT_TRUE(source.HasSeries(&series));

    // Clearing the source's series also clears the series' data source.
    source.SetSeries(nullptr);
    EXPECT_EQ(series.DataSource(), nullptr);
}

TEST(SeriesSource, ASourceForgetsItsFreedSeries) {
    TComponent owner(nullptr);
    TChart chart(nullptr);
    auto* series = new TDotSeries(&owner);
    series->SetParentChart(&chart);
    // Sources and series live on one form.
    auto& source = *new TThreePointSource(&owner);
    source.SetSeries(series);
    // Freeing the series clears the source's reference to it.
    FreeObject(series);
    EXPECT_EQ(source.Series(), nullptr);

    // A source the series lets go of lets go of the series too.
    TDotSeries other(nullptr), from(nullptr);
    other.SetParentChart(&chart);
    from.SetParentChart(&chart);
    source.SetSeries(&other);
    // Giving `other` a different source drops this one, which then forgets `other`.
    other.SetDataSource(&from);
    EXPECT_EQ(source.Series(), nullptr);
}

// ---- circular sources -----------------------------------------------------------------------

TEST(SeriesSources, ALoopThroughAnySourceIsRefused) {
    TChart chart(nullptr);
    TDotSeries a(nullptr), b(nullptr), c(nullptr), d(nullptr);
    for (TDotSeries* s : {&a, &b, &c, &d})
        s->SetParentChart(&chart);

    // b reads from c and from a (its second source): a may not read from b.
    b.DataSources()->Add(&c);
    b.DataSources()->Add(&a);
    try {
        a.SetDataSource(&b);
        ADD_FAILURE() << "a loop through the second source was accepted";
    } catch (const ChartException& e) {
        // The refusal carries the circular-series message and leaves a without a source.
        EXPECT_EQ(e.Message, TeeMsg_CircularSeries);
    }
    EXPECT_EQ(a.DataSource(), nullptr);

    // A loop that does not pass through d still ends.
    c.DataSources()->Add(&d);
    EXPECT_FALSE(chart.CheckOtherSeries(&d, &a));
}

// ---- helpers of the editors ---------------------------------------------------------------

TEST(SeriesHelpers, TitlesNamesAndTheListOfEditors) {
    TChart chart(nullptr);
    TDotSeries titled(nullptr), named(nullptr), hidden(nullptr);
    // The column separator in a title is shown as a space.
    titled.SetTitle(QStringLiteral("Boost") + TeeColumnSeparator + QStringLiteral("map"));
    named.SetName("Pressure");
    // A series hidden from the editor is left out of the list, so three series give two items.
    hidden.SetShowInEditor(false);
    for (TDotSeries* s : {&titled, &named, &hidden})
        s->SetParentChart(&chart);
    EXPECT_EQ(SeriesTitleOrName(&titled), "Boost map");
    EXPECT_EQ(SeriesTitleOrName(&named), "Pressure");

    TStringList items;
    FillSeriesItems(&items, chart.SeriesList(), true);
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(items.Strings(0), "Boost map");
    // Each item's object is its series.
    EXPECT_EQ(items.Objects(1), &named);
}

} // namespace

namespace {

TEST(ChartSeriesList, AllActiveAndGroups) {
    TChart chart(nullptr);
    TChartSeriesList* list = chart.SeriesList();
    EXPECT_TRUE(list->AllActive());
    // Switching all off on an empty list changes nothing; b is switched off by hand below.
    list->SetAllActive(false);
    TDotSeries a(nullptr), b(nullptr);
    a.SetParentChart(&chart);
    b.SetParentChart(&chart);
    b.SetActive(false);
    EXPECT_FALSE(list->AllActive());
    list->SetAllActive(true);
    EXPECT_TRUE(a.Active() && b.Active());

    // AddGroup adds the named group to the chart's groups, which then count as stored.
    TSeriesGroup* group = list->AddGroup("Maps");
    EXPECT_EQ(group->Name(), "Maps");
    EXPECT_EQ(chart.SeriesGroups()->Count(), 1);
    EXPECT_TRUE(chart.IsSeriesGroupsStored());
    TChart other(nullptr);
    // Assigning the list copies the groups to the other chart.
    other.SeriesList()->Assign(list);
    ASSERT_EQ(other.SeriesGroups()->Count(), 1);
    EXPECT_EQ(static_cast<TSeriesGroup*>(other.SeriesGroups()->Items(0))->Name(), "Maps");
}

} // namespace
