// The series, function and tool registries, the colour palettes, the theme base and the
// series factories; the series container of the chart (joining, leaving, free colours).
#include "ToolTestSupport.h"

#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Bitmap.h"

#include <functional>

namespace {

class TOtherDotSeries : public TDotSeries {
    ORVO_CLASS(TOtherDotSeries, TDotSeries)
public:
    explicit TOtherDotSeries(TComponent* AOwner = nullptr) : TDotSeries(AOwner) {}
};

class TRegistryFunction : public TTeeFunction {
    ORVO_CLASS(TRegistryFunction, TTeeFunction)
public:
    explicit TRegistryFunction(TComponent* AOwner = nullptr) : TTeeFunction(AOwner) {}
};

class TCountingTheme : public TChartTheme {
    ORVO_CLASS(TCountingTheme, TChartTheme)
public:
    using TChartTheme::TChartTheme;
    void ChangeAxis(TChartAxis* Axis) override { Axes.push_back(Axis); }
    std::vector<TChartAxis*> Axes;
};

const String GalleryDots = QStringLiteral("Dots");

} // namespace

ORVO_IMPLEMENT_CLASS(TOtherDotSeries, TDotSeries)
ORVO_IMPLEMENT_CLASS(TRegistryFunction, TTeeFunction)
ORVO_IMPLEMENT_CLASS(TCountingTheme, TChartTheme)

namespace {

int EntriesOf(TClass SeriesClass, TClass FunctionClass = nullptr) {
    int n = 0;
    for (int i = 0; i < TeeSeriesTypesList()->Count(); ++i) {
        TTeeSeriesType* t = TeeSeriesTypesList()->Get(i);
        if (t->SeriesClass == SeriesClass && t->FunctionClass == FunctionClass) ++n;
    }
    return n;
}

// Registering the same main entry twice leaves one entry, while each RegisterTeeSeriesFunction
// call adds another entry (1 + 2 = 3). Find still returns the main entry, and one
// UnRegisterTeeSeries call removes all three.
TEST(SeriesTypes, RepeatedMainEntriesAreSkippedSubStylesAddedAndAllRemovedTogether) {
    TClass cls = TOtherDotSeries::StaticClass();
    RegisterTeeSeries(cls, &GalleryDots);
    // This is a duplicate of the registration just above, so it adds no entry.
    RegisterTeeSeries(cls, &GalleryDots);
    EXPECT_EQ(EntriesOf(cls), 1);
    // These two calls differ only in their last argument, and both are kept next to the main
    // entry.
    RegisterTeeSeriesFunction(cls, nullptr, &GalleryDots, &TeeMsg_GalleryStandard, 1, 1);
    RegisterTeeSeriesFunction(cls, nullptr, &GalleryDots, &TeeMsg_GalleryStandard, 1, 2);
    EXPECT_EQ(EntriesOf(cls), 3);
    EXPECT_EQ(TeeSeriesTypesList()->Find(cls)->SubIndex, 0);
    EXPECT_EQ(TeeSeriesTypesList()->Find(cls)->GalleryPageText(), "Standard");
    EXPECT_EQ(FindClass("TOtherDotSeries"), cls);

    TOtherDotSeries series(nullptr);
    EXPECT_EQ(GetGallerySeriesName(&series), "Dots");
    UnRegisterTeeSeries({cls});
    EXPECT_EQ(EntriesOf(cls), 0);
    EXPECT_EQ(GetGallerySeriesName(&series), "TOtherDotSeries");
}

// A series listed only together with a function gets no gallery name. The class is used both as a
// series key and as a function key, and unregistering the function removes both kinds of entry.
TEST(SeriesTypes, ASeriesRegisteredOnlyWithAFunctionHasNoGalleryName) {
    TClass series = TOtherDotSeries::StaticClass();
    TClass function = TRegistryFunction::StaticClass();
    // This entry is keyed by both classes.
    RegisterTeeSeriesFunction(series, function, &GalleryDots, &TeeMsg_GalleryStandard, 2);
    // This entry has a null series class, which EntriesOf(nullptr, function) counts on the next
    // line but one.
    RegisterTeeBasicFunction(function, &GalleryDots);
    EXPECT_EQ(EntriesOf(series, function), 1);
    EXPECT_EQ(EntriesOf(nullptr, function), 1);
    TOtherDotSeries s(nullptr);
    // There is no plain series entry for this class, so the class name is returned.
    EXPECT_EQ(GetGallerySeriesName(&s), "TOtherDotSeries");
    UnRegisterTeeFunctions({function});
    EXPECT_EQ(EntriesOf(series, function) + EntriesOf(nullptr, function), 0);
}

// Walks the whole series-type list, including entries other code registered, so every entry must
// be creatable, not just the two added here.
TEST(SeriesTypes, EveryRegisteredClassIsCreatedByName) {
    RegisterTeeSeries(TOtherDotSeries::StaticClass(), &GalleryDots);
    RegisterTeeBasicFunction(TRegistryFunction::StaticClass(), &GalleryDots);
    RegisterTeeTools({TRecordingTool::StaticClass()});
    TChart chart(nullptr);
    for (int i = 0; i < TeeSeriesTypesList()->Count(); ++i) {
        TTeeSeriesType* t = TeeSeriesTypesList()->Get(i);
        SCOPED_TRACE(t->DescriptionText().toStdString());
        // Function-only entries carry no series class, so a dot series is made to hold the
        // function.
        TClass seriesClass = t->SeriesClass ? t->SeriesClass : TDotSeries::StaticClass();
        TChartSeries* s =
            CreateNewSeries(&chart, &chart, FindClass(seriesClass->ClassName()), t->FunctionClass);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ParentChart(), &chart);
        if (t->FunctionClass) {
            // A function entry must give the new series a function of exactly that class.
            EXPECT_TRUE(s->FunctionType() && s->FunctionType()->ClassType() == t->FunctionClass);
        }
    }
    for (int i = 0; i < TeeToolTypesList()->Count(); ++i) {
        TClass cls = FindClass(TeeToolTypesList()->Get(i)->ClassName());
        // Every registered tool class must be creatable through the chart's tool list.
        EXPECT_NE(chart.Tools()->Add(cls), nullptr) << cls->ClassName().toStdString();
    }
    // Frees the created series and drops the two test registrations; the tool registration made
    // above stays.
    chart.FreeAllSeries();
    UnRegisterTeeSeries({TOtherDotSeries::StaticClass()});
    UnRegisterTeeFunctions({TRegistryFunction::StaticClass()});
}

// Registering the same class twice in one call lists it once. The count may grow by less than one
// because TRecordingTool may already be registered by the test above.
TEST(ToolTypes, ToolsAreListedOnceInOrderOfFirstRegistration) {
    const int before = TeeToolTypesList()->Count();
    RegisterTeeTools({TRecordingTool::StaticClass(), TRecordingTool::StaticClass()});
    const int at = TeeToolTypesList()->IndexOf(TRecordingTool::StaticClass());
    ASSERT_GE(at, 0);
    EXPECT_LE(TeeToolTypesList()->Count(), before + 1);
    // The call also names TDotSeries, which is not a tool; the test only requires the listed tool
    // to be gone afterwards.
    UnRegisterTeeTools({TRecordingTool::StaticClass(), TDotSeries::StaticClass()});
    EXPECT_EQ(TeeToolTypesList()->IndexOf(TRecordingTool::StaticClass()), -1);
}

// ---- palettes -------------------------------------------------------------------------------

TEST(ColorPalettes, APickerListsDefaultThenEveryPaletteWithItsIndex) {
    // With true, AddTo puts "Default" with a null object first, then each palette with its table
    // index as object. That gives 1 + 16 = 17 items, and item i holds table i - 1 (item 16 holds
    // 15).
    TStringList items;
    TColorPalettes::AddTo(&items, true);
    ASSERT_EQ(items.Count(), 17);
    EXPECT_EQ(items.Strings(0), "Default");
    EXPECT_EQ(items.Objects(0), nullptr);
    EXPECT_EQ(items.Strings(1), "VorUvivi");
    EXPECT_EQ(items.Strings(16), "Cool");
    EXPECT_EQ(reinterpret_cast<intptr_t>(items.Objects(16)), 15);
    EXPECT_EQ(items.Strings(10), "Win. XP");
}

TEST(ColorPalettes, ApplyingByIndexSetsTheTableStoresTheIndexAndRecolours) {
    TChart chart(nullptr);
    TDotSeries automatic(nullptr), fixed(nullptr);
    // This series has an explicit colour, so palette changes must not touch it.
    fixed.SetSeriesColor(clRed);
    automatic.SetParentChart(&chart);
    fixed.SetParentChart(&chart);

    // Table 13 has 12 colours (lengths[13] below). The series without its own colour takes the
    // first one, and the red one stays red.
    TColorPalettes::ApplyPalette(&chart, 13);
    ASSERT_EQ(chart.ColorPalette.size(), 12u);
    EXPECT_EQ(chart.ColorPalette[0], TColor(0xA36644));
    EXPECT_EQ(chart.ColorPaletteIndex(), 13);
    EXPECT_EQ(automatic.SeriesColor(), TColor(0xA36644));
    EXPECT_EQ(fixed.SeriesColor(), clRed);

    // Table 9 has 13 colours (lengths[9]), and the automatic series is recoloured from the new
    // table.
    TColorPalettes::ApplyPalette(&chart, 9);
    ASSERT_EQ(chart.ColorPalette.size(), 13u);
    EXPECT_EQ(chart.ColorPalette[12], TColor(0x7B715F));
    EXPECT_EQ(automatic.SeriesColor(), TColor(0xFE9B82));

    // Index 0 is the empty "Default" table and 16 lies past the sixteen tables 0..15. Both leave
    // the colour table empty but still store the index.
    for (int index : {0, 16}) {
        TColorPalettes::ApplyPalette(&chart, index);
        EXPECT_TRUE(chart.ColorPalette.empty());
        EXPECT_EQ(chart.ColorPaletteIndex(), index);
    }
    EXPECT_EQ(PaletteColors(12).front(), TColor(0xF0F0F0));
    EXPECT_EQ(PaletteColors(12).back(), TColor(0x101010));
    // One length per table, indexed from 0 like ApplyPalette; table 0 is empty.
    const size_t lengths[] = {0, 22, 11, 14, 8, 12, 9, 14, 25, 13, 16, 15, 15, 12, 8, 8};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(PaletteColors(i).size(), lengths[i]) << i;

    // An explicit colour list recolours the automatic series with its first colour.
    TColorPalettes::ApplyPalette(&chart, std::vector<TColor>{clBlue, clGreen});
    EXPECT_EQ(automatic.SeriesColor(), clBlue);
    EXPECT_EQ(chart.ColorPaletteIndex(), 16);
    // The stack series are detached before they and the chart go out of scope.
    automatic.SetParentChart(nullptr);
    fixed.SetParentChart(nullptr);
}

TEST(ChartTheme, ApplyWalksTheAxisListThenTheCustomAxes) {
    TChart chart(nullptr);
    auto* custom = new TChartAxis(&chart);
    TCountingTheme theme(&chart);
    theme.Apply();
    // Eight calls in all. The chart's axis list holds seven here (ToolsTest finds a new custom
    // axis at index 6), and the walk over the custom axes then gives the custom axis again as the
    // eighth.
    ASSERT_EQ(theme.Axes.size(), 8u);
    EXPECT_EQ(theme.Axes[0], chart.BottomAxis());
    EXPECT_EQ(theme.Axes[7], custom);
    EXPECT_EQ(theme.Description(), "Default");
    // A theme built without a chart visits no axes.
    TCountingTheme none;
    none.Apply();
    EXPECT_TRUE(none.Axes.empty());
}

// ---- factories ------------------------------------------------------------------------------

TEST(SeriesFactories, ChangingTheTypeKeepsNamePositionEventsDependantsAndTools) {
    std::unique_ptr<TForm, FreeComponent> form(new TForm(nullptr, 0));
    auto* chart = new TChart(form.get());
    // The names Series1, Series2 and Series3 follow the order of creation on the form.
    TChartSeries* first = CreateNewSeries(form.get(), chart, TDotSeries::StaticClass());
    TChartSeries* old = CreateNewSeries(form.get(), chart, TDotSeries::StaticClass());
    TChartSeries* dependant = CreateNewSeries(form.get(), chart, TDotSeries::StaticClass());
    EXPECT_EQ(first->Name(), "Series1");
    EXPECT_EQ(old->Name(), "Series2");
    old->AddY(5);
    old->SetTitle("Boost");
    int clicks = 0;
    old->OnClick = [&](TChartSeries*, int, TMouseButton, TShiftState, int, int) { ++clicks; };
    dependant->SetDataSource(old);
    auto* tool = new TRecordingTool(form.get());
    chart->Tools()->Add(tool);
    // A plain series tool, used to check that changing the type re-points tools at the new series.
    class TKeepSeries : public TTeeCustomToolSeries {
    public:
        using TTeeCustomToolSeries::TTeeCustomToolSeries;
    };
    auto* seriesTool = new TKeepSeries(form.get());
    seriesTool->SetSeries(old);
    chart->Tools()->Add(seriesTool);

    TChartSeries* same = old;
    // Asking for the class the series already has returns the same series.
    EXPECT_EQ(ChangeSeriesType(same, TDotSeries::StaticClass()), old);

    TChartSeries* changed = old;
    // The pointer is taken by reference and replaced with the new series, so `changed` no longer
    // equals `old`.
    ChangeSeriesType(changed, TOtherDotSeries::StaticClass());
    ASSERT_NE(changed, old);
    EXPECT_STREQ(changed->ClassName().toLatin1().constData(), "TOtherDotSeries");
    EXPECT_EQ(changed->Name(), "Series2");
    EXPECT_EQ(changed->Title(), "Boost");
    // The new series takes the old one's place at index 1, and the count stays 3.
    EXPECT_EQ(chart->SeriesList()->IndexOf(changed), 1);
    EXPECT_EQ(chart->SeriesCount(), 3);
    EXPECT_EQ(changed->Count(), 1);
    // The click handler set on the old series must have moved over, so firing it on the new one
    // counts one click.
    changed->OnClick.FireOrStop(nullptr, changed, 0, mbLeft, TShiftState(), 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dependant->DataSource(), changed);
    EXPECT_EQ(changed->LinkedSeries()->IndexOf(dependant), 0);
    EXPECT_EQ(seriesTool->Series(), changed);

    // Converts every series on the chart. The source link from the third series to the second must
    // survive, with both now replaced.
    ChangeAllSeriesType(chart, TOtherDotSeries::StaticClass());
    for (int i = 0; i < chart->SeriesCount(); ++i)
        EXPECT_TRUE(chart->GetSeries(i)->InheritsFrom(TOtherDotSeries::StaticClass()));
    EXPECT_EQ(chart->GetSeries(2)->DataSource(), chart->GetSeries(1));
}

TEST(SeriesFactories, ClonesOfSeriesAndTools) {
    std::unique_ptr<TForm, FreeComponent> form(new TForm(nullptr, 0));
    auto* chart = new TChart(form.get());
    TChartSeries* s = CreateNewSeries(form.get(), chart, TDotSeries::StaticClass());
    s->AddY(1);
    s->AddY(2);
    // The clone takes the next free name (Series2), the same chart and owner, and a copy of both
    // points.
    TChartSeries* clone = CloneChartSeries(s);
    EXPECT_EQ(clone->Name(), "Series2");
    EXPECT_EQ(clone->ParentChart(), chart);
    EXPECT_EQ(clone->Owner(), form.get());
    EXPECT_EQ(clone->Count(), 2);

    auto* tool = new TRecordingTool(form.get());
    tool->SetActive(false);
    // The tool copy gets its own name and keeps Active false. Like the original, which was never
    // added to a chart, it has no parent chart.
    TTeeCustomTool* copy = CloneChartTool(tool, form.get());
    EXPECT_EQ(copy->Name(), "ChartTool1");
    EXPECT_FALSE(copy->Active());
    EXPECT_EQ(copy->ParentChart(), nullptr);
}

TEST(SeriesFactories, TheLegendSymbolOfASeriesWithoutChartIsPaintedOnATemporaryChart) {
    TDotSeries series(nullptr);
    series.SetSeriesColor(clRed);
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    // The series has no chart, so painting must leave its parent null. The pixel at 10,10 lies
    // inside the 2..18 rectangle and must be the series colour.
    PaintSeriesLegend(&series, bitmap.Canvas(), TRect{2, 2, 18, 18});
    EXPECT_EQ(series.ParentChart(), nullptr);
    EXPECT_EQ(bitmap.Canvas()->Pixels(10, 10), clRed);
}

// After a drawing without the buffer (a print, an export) the chart's canvas draws on its
// kept off-screen image. Painting a series' symbol for an editor's list then leaves that
// image, and the surface the canvas draws on, as they were; the chart draws on.
TEST(SeriesFactories, TheLegendSymbolLeavesTheChartsOffScreenImageAlone) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, 200, 150);
    TDotSeries series(nullptr);
    series.SetSeriesColor(clRed);
    series.SetParentChart(&chart);
    series.AddXY(1, 1, String(), clTeeColor);
    TBitmap page;
    page.SetSize(200, 150);
    const TRect all{0, 0, 200, 150};
    chart.Draw(page.Canvas(), all);
    chart.NonBufferDraw(page.Canvas(), all);
    auto* canvas = dynamic_cast<TTeeCanvas3D*>(chart.Canvas());
    ASSERT_TRUE(canvas && canvas->Bitmap());
    TBitmap* image = canvas->Bitmap();
    ASSERT_EQ(canvas->ReferenceCanvas(), image->Canvas());

    TBitmap icon;
    icon.SetSize(20, 20);
    PaintSeriesLegend(&series, icon.Canvas(), TRect{2, 2, 18, 18});
    EXPECT_EQ(icon.Canvas()->Pixels(10, 10), clRed);
    // After painting the symbol, the canvas must still hold the same image and reference surface,
    // with the buffer on.
    EXPECT_EQ(canvas->Bitmap(), image);
    EXPECT_EQ(canvas->ReferenceCanvas(), image->Canvas());
    EXPECT_TRUE(canvas->UseBuffer());
    EXPECT_FALSE(canvas->IKeepBitmap);
    // The chart must still draw after the symbol was painted.
    chart.Draw(page.Canvas(), all);
    series.SetParentChart(nullptr);
}

// ---- the series container -------------------------------------------------------------------

class TSeriesEventLog : public TInterfacedObject, public ITeeEventListener {
public:
    // Forwards only series events to the callback and ignores every other event kind.
    explicit TSeriesEventLog(std::function<void(TTeeSeriesEvent*)> f) : OnEvent(std::move(f)) {}
    void TeeEvent(TTeeEvent* Event) override {
        if (auto* e = dynamic_cast<TTeeSeriesEvent*>(Event)) OnEvent(e);
    }
    std::function<void(TTeeSeriesEvent*)> OnEvent;
};

TEST(SeriesContainer, RemovingTellsTheListenersBeforeAndTheEventAfter) {
    TChart chart(nullptr);
    QStringList log;
    auto* listener = new TSeriesEventLog([&](TTeeSeriesEvent* e) {
        // Records whether the series is still listed when the remove broadcast reaches listeners.
        if (e->Event == seRemove)
            log << QStringLiteral("broadcast, in list: %1").arg(chart.SeriesList()->IndexOf(e->Series) >= 0);
    });
    chart.Listeners()->Add(listener);
    TDotSeries series(nullptr);
    series.SetParentChart(&chart);
    chart.OnRemoveSeries = [&](TCustomChartSeries* S) {
        log << QStringLiteral("event, in list: %1").arg(chart.SeriesList()->IndexOf(S) >= 0);
    };
    int added = 0;
    chart.OnAddSeries = [&](TCustomChartSeries*) { ++added; };
    chart.AddSeries(&series);
    EXPECT_EQ(added, 0);
    chart.RemoveSeries(&series);
    // The broadcast sees the series still listed (1), and OnRemoveSeries runs after it left (0).
    EXPECT_EQ(log, (QStringList{"broadcast, in list: 1", "event, in list: 0"}));
    EXPECT_EQ(series.ParentChart(), nullptr);
    // Index -1 names no series; the call must neither remove anything nor throw.
    chart.RemoveSeries(-1);
    chart.Listeners()->Remove(listener);
}

TEST(SeriesContainer, ANewSeriesTakesTheFirstFreePaletteColourOrTheLast) {
    TChart chart(nullptr);
    chart.ColorPalette = {clRed, clGreen, clBlue, clYellow};
    TDotSeries a(nullptr), b(nullptr), c(nullptr), d(nullptr);
    a.SetSeriesColor(clRed);
    b.SetSeriesColor(clGreen);
    c.SetSeriesColor(clBlue);
    for (TDotSeries* s : {&a, &b, &c})
        s->SetParentChart(&chart);
    // Red, green and blue are taken by a, b and c, so yellow is the first free colour.
    EXPECT_EQ(chart.GetFreeSeriesColor(false, nullptr), clYellow);
    c.SetSeriesColor(clYellow);
    // Once c turns yellow, blue is the first colour no series uses.
    EXPECT_EQ(chart.GetFreeSeriesColor(false, nullptr), clBlue);
    d.SetParentChart(&chart);
    // A series joining without a colour of its own takes that free colour.
    EXPECT_EQ(d.SeriesColor(), clBlue);
    chart.RemoveAllSeries();
}

TEST(SeriesContainer, FreeAllSeriesOfAClassKeepsTheOthersInOrder) {
    TChart chart(nullptr);
    auto* a = new TDotSeries(nullptr);
    auto* b = new TOtherDotSeries(nullptr);
    auto* c = new TDotSeries(nullptr);
    auto* d = new TOtherDotSeries(nullptr);
    for (TChartSeries* s : std::initializer_list<TChartSeries*>{a, b, c, d})
        s->SetParentChart(&chart);
    // Frees b and d and leaves a and c in their original order at 0 and 1.
    chart.FreeAllSeries(TOtherDotSeries::StaticClass());
    ASSERT_EQ(chart.SeriesCount(), 2);
    EXPECT_EQ(chart.GetSeries(0), a);
    EXPECT_EQ(chart.GetSeries(1), c);
}

} // namespace
