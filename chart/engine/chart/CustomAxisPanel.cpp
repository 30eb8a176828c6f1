// TCustomAxisPanel: axes, series list, paging, the axis ranges from the series and the
// drawing order of one chart frame.
#include "chart/engine/chart/CustomAxisPanel.h"

#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/TeeTools.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/OwnCode.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysMath.h"

#include <QStringList>

#include <algorithm>

// Keeps a chart's axes, series, paging and series colours, and works out each axis's range from
// the series bound to it. TChartAxes holds the axis list, and TChartCustomAxes owns the axes as a
// collection. TChartSeriesList holds the series and their groups. TChartPage splits points into
// pages: its Current page drives InternalMinMax, which limits the point-order axis to that page.
// Adding and removing series goes through JoinSeries, RemoveSeries and the Tell methods, which
// broadcast, fire handlers and invalidate unless FQuiet or DoNotBroadcast is set. Handlers may
// free the chart, so THandlerWatch, FireOrStop and RunHandlerOrStop stop the work after such a
// handler.
ORVO_IMPLEMENT_CLASS(TChartChangePage, TTeeEvent)
ORVO_IMPLEMENT_CLASS(TTeeSeriesEvent, TTeeEvent)
ORVO_IMPLEMENT_CLASS(TChartAxes, TObject)
ORVO_IMPLEMENT_CLASS(TChartCustomAxes, TOwnedCollection)
ORVO_IMPLEMENT_CLASS(TChartSeriesList, TCustomSeriesList)
ORVO_IMPLEMENT_CLASS(TChartTools, TObject)
ORVO_IMPLEMENT_CLASS(TChartPage, TPersistent)
ORVO_IMPLEMENT_CLASS(TCustomAxisPanel, TCustomTeePanelExtended)
ORVO_IMPLEMENT_EVENT_TYPE(TSeriesNotifyEvent)

ORVO_PUBLISHED(TChartPage) {
    using T = TChartPage;
    P.Property("AutoScale", &T::AutoScale, &T::SetAutoScale).Default(false);
    P.Property("MaxPointsPerPage", &T::MaxPointsPerPage, &T::SetMaxPointsPerPage).Default(0);
    P.Property("ScaleLastPage", &T::ScaleLastPage, &T::SetScaleLastPage).Default(true);
    // Pages are numbered from 1: SetCurrent never leaves Current below 1.
    P.Property("Current", &T::Current, &T::SetCurrent).Default(1);
}

// ---- axis list ------------------------------------------------------------------------------------

TChartAxes::~TChartAxes() {
    Clear();
}

TChartAxis* TChartAxes::Get(int Index) const {
    // An index out of range gives nullptr instead of an error, which Matching relies on when this
    // list is shorter than the other one.
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

int TChartAxes::IndexOf(const TChartAxis* Axis) const {
    auto it = std::find(FItems.begin(), FItems.end(), Axis);
    // Gives -1 when the axis is not in the list.
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// Pairs axes by position: the axis at index i in Other maps to the axis at index i here. It gives
// nullptr when Axis is null, is not in Other, or this list has no index i.
TChartAxis* TChartAxes::Matching(const TChartAxes* Other, const TChartAxis* Axis) const {
    const int index = Axis && Other ? Other->IndexOf(Axis) : -1;
    return index < 0 ? nullptr : Get(index);
}

void TChartAxes::Remove(TChartAxis* Axis) {
    // Axes go last first (custom axes when their list is cleared): look from the end.
    auto it = std::find(FItems.rbegin(), FItems.rend(), Axis);
    if (it == FItems.rend()) return;
    // std::next(it).base() turns the reverse iterator into a forward one at the same element, so
    // only the last match is erased. OnRemoveAxis fires after the erase, so a listener already
    // sees the shorter list.
    FItems.erase(std::next(it).base());
    OnRemoveAxis.FireAndForget(this, Axis);
}

// Takes the leaving axes out without freeing them and keeps the order of the rest. Notices go out
// only after the list is updated, one per axis removed, in their old list order.
void TChartAxes::Extract(const std::unordered_set<const TChartAxis*>& Leaving) {
    if (Leaving.empty()) return;
    std::vector<TChartAxis*> gone;
    std::erase_if(FItems, [&](TChartAxis* Axis) {
        if (!Leaving.count(Axis)) return false;
        gone.push_back(Axis);
        return true;
    });
    if (OnRemoveAxis)
        for (TChartAxis* axis : gone)
            OnRemoveAxis.FireAndForget(this, axis);
}

void TChartAxes::Clear() {
    // Each axis removes itself from the list when freed.
    while (!FItems.empty()) {
        // Remove after delete only compares the pointer. If the axis already took itself out it
        // returns at once; otherwise it drops the entry, so the loop always shrinks the list and
        // ends.
        TChartAxis* axis = FItems.back();
        delete axis;
        Remove(axis);
    }
}

bool TChartAxes::Visible() const {
    // Axis visibility and the behind flag live on the chart: with no chart, Visible and Behind
    // read false and the setters do nothing.
    return FChart && FChart->AxisVisible();
}
void TChartAxes::SetVisible(bool Value) {
    if (FChart) FChart->SetAxisVisible(Value);
}
bool TChartAxes::Behind() const {
    return FChart && FChart->AxisBehind();
}
void TChartAxes::SetBehind(bool Value) {
    if (FChart) FChart->SetAxisBehind(Value);
}

void TChartAxes::SetFastCalc(bool Value) {
    if (FFastCalc == Value) return;
    FFastCalc = Value;
    // Each axis is told to set up its value-to-position calculation again, so the new flag takes
    // effect at once.
    for (TChartAxis* axis : FItems)
        axis->SetCalcPosValue();
}

TChartCustomAxes::TChartCustomAxes(TCustomAxisPanel* AChart)
    : TOwnedCollection(AChart, TChartAxis::StaticClass()) {}

void TChartAxes::Reset() {
    for (TChartAxis* a : FItems)
        a->SetAutomatic(true);
}

void TChartAxes::Hide() {
    for (TChartAxis* a : FItems)
        a->SetVisible(false);
}

TChartAxis* TChartCustomAxes::Get(int Index) const {
    // The cast holds because the collection was created with TChartAxis as its item class.
    return static_cast<TChartAxis*>(Items(Index));
}

// Copies Axis's minimum and maximum onto every custom axis whose Master is Axis, skipping Axis
// itself.
void TChartCustomAxes::ResetScales(TChartAxis* Axis) {
    for (int i = 0; i < Count(); ++i) {
        TChartAxis* a = Get(i);
        if (a->Master() == Axis && a != Axis) a->SetMinMax(Axis->Minimum(), Axis->Maximum());
    }
}

// ---- series list ---------------------------------------------------------------------------------

TChartSeriesList::TChartSeriesList(TCustomAxisPanel* AOwner)
    : TCustomSeriesList(AOwner), FGroups(new TSeriesGroups(AOwner)) {}

TChartSeriesList::~TChartSeriesList() {
    // The groups belong to this list and go with it.
    delete FGroups;
}

TSeriesGroup* TChartSeriesList::AddGroup(const String& Name) {
    TSeriesGroup* group = FGroups->Add();
    group->SetName(Name);
    return group;
}

void TChartSeriesList::Assign(TChartSeriesList* Source) {
    // Only the groups are copied here, not the series. A null source changes nothing.
    if (Source) FGroups->Assign(Source->FGroups);
}

bool TChartSeriesList::AllActive() const {
    // An empty list counts as all active.
    for (int i = 0; i < Count(); ++i)
        if (!Get(i)->Active()) return false;
    return true;
}

void TChartSeriesList::SetAllActive(bool Value) {
    for (int i = 0; i < Count(); ++i)
        Get(i)->SetActive(Value);
}

// ---- paging --------------------------------------------------------------------------------------

void TChartPage::Assign(TPersistent* Source) {
    // Copies the fields directly rather than through the setters: no clamping of Current, no
    // invalidate and no page events. Other sources go to TPersistent::Assign.
    if (auto* p = dynamic_cast<TChartPage*>(Source)) {
        FAutoScale = p->FAutoScale;
        FCurrent = p->FCurrent;
        FPointsPerPage = p->FPointsPerPage;
        FScaleLastPage = p->FScaleLastPage;
        return;
    }
    TPersistent::Assign(Source);
}

int TChartPage::Count() {
    // With paging off (FPointsPerPage 0), no chart or no series, there is always exactly one page.
    if (FPointsPerPage <= 0 || !IParent || IParent->SeriesCount() == 0) return 1;
    TChartSeries* first = IParent->GetSeries(0);
    // The first series decides which axes carry point order: for a YMandatory series the bottom
    // and top axes, otherwise the right and left ones.
    TChartAxis* a1 = first->YMandatory() ? IParent->BottomAxis() : IParent->RightAxis();
    TChartAxis* a2 = first->YMandatory() ? IParent->TopAxis() : IParent->LeftAxis();
    auto pagesOf = [&](TChartAxis* Axis) {
        int points = 0;
        bool any = false;
        for (int i = 0; i < IParent->SeriesCount(); ++i) {
            TChartSeries* s = IParent->GetSeries(i);
            if (!s->Active() || !s->AssociatedToAxis(Axis)) continue;
            // The first bound series sets points even when it is empty; each later one only raises
            // it.
            if (!any || s->Count() > points) points = s->Count();
            any = true;
        }
        if (points == 0) return 1;
        // Rounds up: 25 points at 10 per page gives 2 + 1 = 3 pages. The result is the larger
        // count of the two axes.
        return points / FPointsPerPage + (points % FPointsPerPage ? 1 : 0);
    };
    return std::max(pagesOf(a1), pagesOf(a2));
}

void TChartPage::SetCurrent(int Value) {
    // While the chart is read its series have no points yet: keep the stored page.
    if (IParent && IParent->ComponentState().Contains(csLoading)) {
        // Only the lower bound applies while loading, since Count would see no points yet.
        FCurrent = std::max(1, Value);
        return;
    }
    // Clamps to 1..Count(): with 3 pages, 7 becomes 3 and 0 becomes 1. An unchanged page returns
    // with no repaint or events.
    const int count = Count();
    if (Value > count) Value = count;
    if (Value < 1) Value = 1;
    if (Value == FCurrent) return;
    FCurrent = Value;
    if (!IParent) return;
    IParent->Invalidate();
    // The repaint request and broadcast come before OnPageChange, which goes last because it may
    // free the chart.
    IParent->BroadcastTeeEventClass(TChartChangePage::StaticClass());
    // The handler may free the chart, and these pages with it.
    IParent->OnPageChange.FireOrStop({IParent}, this);
}

// Returns whether the chart still exists after the page change. With no OnPageChange handler
// nothing can free it, so the result is true.
bool TChartPage::SetCurrentLeft(int Value) {
    if (!IParent || !IParent->OnPageChange) {
        SetCurrent(Value);
        return true;
    }
    // The page state goes with its chart.
    const THandlerWatch watch{IParent};
    const platform::detail::THandlerFrame frame;
    try {
        SetCurrent(Value);
    } catch (const platform::detail::EControlFreed& Abort) {
        // The abort is swallowed only when the chart really went and the abort belongs to this
        // frame; any other EControlFreed goes on up.
        if (watch.AllThere() || !frame.Owns(Abort)) throw;
    }
    return watch.AllThere();
}

void TChartPage::SetMaxPointsPerPage(int Value) {
    // A negative count is rejected; 0 turns paging off.
    if (Value < 0) throw ChartException(TeeMsg_MaxPointsPerPage);
    if (FPointsPerPage != Value) {
        FPointsPerPage = Value;
        if (IParent) IParent->Invalidate();
    }
    const int count = Count();
    // A smaller page size can leave Current past the end: 5 pages shrinking to 2 with Current 4
    // moves to page 2. If that change frees the chart, IParent is not touched again.
    if (count < FCurrent && !SetCurrentLeft(count)) return;
    // The broadcast goes out even when the value did not change.
    if (IParent) IParent->BroadcastTeeEventClass(TChartChangePage::StaticClass());
}

void TChartPage::NextPage() {
    // Does nothing with paging off or on the last page; PreviousPage likewise on page 1.
    if (FPointsPerPage > 0 && FCurrent < Count()) SetCurrent(FCurrent + 1);
}

void TChartPage::PreviousPage() {
    if (FPointsPerPage > 0 && FCurrent > 1) SetCurrent(FCurrent - 1);
}

void TChartPage::SetAutoScale(bool Value) {
    if (FAutoScale == Value) return;
    FAutoScale = Value;
    if (IParent) IParent->Invalidate();
}

void TChartPage::SetScaleLastPage(bool Value) {
    if (FScaleLastPage == Value) return;
    FScaleLastPage = Value;
    if (IParent) IParent->Invalidate();
}

// ---- the panel -----------------------------------------------------------------------------------

TCustomAxisPanel::TCustomAxisPanel(TComponent* AOwner) : TCustomTeePanelExtended(AOwner) {
    // Repainting is off while the axes and lists are built and turned back on at the end.
    SetAutoRepaint(false);
    FTools = new TChartTools(this);
    FSeriesList = new TChartSeriesList(this);
    FAxes = new TChartAxes(this);
    FCustomAxes = new TChartCustomAxes(this);

    FBottomAxis = new TChartAxis(FCustomAxes);
    FBottomAxis->SetHorizontal(true);

    FTopAxis = new TChartAxis(FCustomAxes);
    FTopAxis->SetHorizontal(true);
    // The top axis sits on the other side at Z position 100; its grid gets the same Z, also
    // recorded as the grid's default.
    FTopAxis->FOtherSide = true;
    FTopAxis->FZPosition = 100;
    FTopAxis->Grid()->SetZPosition(100);
    FTopAxis->Grid()->IDefaultZ = 100;

    FLeftAxis = new TChartAxis(FCustomAxes);
    // The left title is rotated 90 and the right one 270, each recorded as its title's default
    // angle.
    FLeftAxis->Title()->SetAngle(90);
    FLeftAxis->Title()->IDefaultAngle = 90;

    FRightAxis = new TChartAxis(FCustomAxes);
    FRightAxis->Title()->SetAngle(270);
    FRightAxis->Title()->IDefaultAngle = 270;
    FRightAxis->FOtherSide = true;
    FRightAxis->FZPosition = 100;
    FRightAxis->Grid()->SetZPosition(100);
    FRightAxis->Grid()->IDefaultZ = 100;

    // The two depth axes start hidden and are flagged as depth axes before SetCalcPosValue runs.
    // Only FDepthAxis is on the other side.
    FDepthAxis = new TChartDepthAxis(FCustomAxes);
    FDepthAxis->FVisible = false;
    FDepthAxis->IDepthAxis = true;
    FDepthAxis->FOtherSide = true;
    FDepthAxis->SetCalcPosValue();

    FDepthTopAxis = new TChartDepthAxis(FCustomAxes);
    FDepthTopAxis->FVisible = false;
    FDepthTopAxis->IDepthAxis = true;
    FDepthTopAxis->SetCalcPosValue();

    // The page object comes after the axes, since its Count reads the chart's axes and series.
    FPage = new TChartPage(this);
    SetAutoRepaint(true);
}

TCustomAxisPanel::~TCustomAxisPanel() {
    // The chart and what it owns are going, also when deleted without FreeObject: the series
    // it frees need not tell each other, nor repaint or broadcast on the way.
    Destroying();
    // Repainting is turned off before the series are freed.
    SetAutoRepaint(false);
    // Series go before the page and the axes they may be bound to.
    FreeAllSeries();
    delete FPage;
    FPage = nullptr;
    // The custom axes are also in the axis list: free them through their collection first.
    FCustomAxes->Clear();
    // TChartAxes' destructor deletes whatever axes the list still holds, so the custom axes must
    // already be gone.
    delete FAxes;
    FAxes = nullptr;
    delete FCustomAxes;
    FCustomAxes = nullptr;
    delete FSeriesList;
    FSeriesList = nullptr;
    delete Designer;
    Designer = nullptr;
    // The tools go with the chart (their axes are gone already).
    delete FTools;
    FTools = nullptr;
}

// Copies another axis panel's settings, and its axes one by one onto the matching axes here. The
// base Assign runs for every source, matching or not.
void TCustomAxisPanel::Assign(TPersistent* Source) {
    if (auto* p = dynamic_cast<TCustomAxisPanel*>(Source)) {
        F3DPercent = p->F3DPercent;
        FAxisBehind = p->FAxisBehind;
        FAxisVisible = p->FAxisVisible;
        FBottomAxis->Assign(p->FBottomAxis);
        FClipPoints = p->FClipPoints;
        ColorPalette = p->ColorPalette;
        FCustomAxes->Assign(p->FCustomAxes);
        FLeftAxis->Assign(p->FLeftAxis);
        FDepthAxis->Assign(p->FDepthAxis);
        FDepthTopAxis->Assign(p->FDepthTopAxis);
        FPage->Assign(p->FPage);
        FRightAxis->Assign(p->FRightAxis);
        FTopAxis->Assign(p->FTopAxis);
        FView3DWalls = p->FView3DWalls;
    }
    TCustomTeePanelExtended::Assign(Source);
}

// Page and ScaleLastPage have an empty writer and false for HasData, so they are only read from
// stored charts, never written. Reading goes to FPage.
void TCustomAxisPanel::DefineProperties(TFiler* Filer) {
    TCustomTeePanelExtended::DefineProperties(Filer);
    Filer->DefineProperty(QStringLiteral("Page"), TReaderProc(this, &TCustomAxisPanel::ReadPage),
                          TWriterProc(), false);
    Filer->DefineProperty(QStringLiteral("ScaleLastPage"),
                          TReaderProc(this, &TCustomAxisPanel::ReadScaleLastPage), TWriterProc(), false);
}

void TCustomAxisPanel::ReadPage(TReader* Reader) {
    // When the chart is loading, SetCurrent keeps this page as stored, without clamping it to the
    // page count.
    FPage->SetCurrent(Reader->ReadInteger());
}
void TCustomAxisPanel::ReadScaleLastPage(TReader* Reader) {
    FPage->SetScaleLastPage(Reader->ReadBoolean());
}

void TCustomAxisPanel::SetChart3DPercent(int Value) {
    // Only 1..100 is accepted; the error message is formatted with those bounds.
    if (Value < 1 || Value > 100) throw Exception(Format(TeeMsg_3dPercent, {1, 100}));
    SetIntegerProperty(F3DPercent, Value);
}

// ---- overridable steps ---------------------------------------------------------------------------

// A drawing handler that frees the chart ends the drawing with a silent abort.
void TCustomAxisPanel::DoOnAfterDraw() {
    OnAfterDraw.FireOrStop({this}, this);
}
void TCustomAxisPanel::DoOnBeforeDrawAxes() {
    OnBeforeDrawAxes.FireOrStop({this}, this);
}
void TCustomAxisPanel::DoOnBeforeDrawChart() {
    OnBeforeDrawChart.FireOrStop({this}, this);
}
void TCustomAxisPanel::DoOnBeforeDrawSeries() {
    OnBeforeDrawSeries.FireOrStop({this}, this);
}

bool TCustomAxisPanel::DrawBackWallAfter(int Z) {
    // Gives false with no canvas or with a fully rotating canvas. Otherwise the chart rectangle is
    // projected at depth Z, and the result is the opposite of TeeCull for those four corners.
    if (!Canvas() || Canvas()->SupportsFullRotation()) return false;
    TFourPoints p;
    Canvas()->FourPointsFromRect(ChartRect, Z, p);
    return !TeeCull(p);
}

void TCustomAxisPanel::DrawLegendShape(const TRect& Rect) {
    TCanvas3D* c = Canvas();
    c->Rectangle(Rect);
    // When the fill matches LegendColor, the outline is drawn again with a clear brush. A black
    // fill gets a white pen so the outline shows, and the pen colour is restored afterwards.
    if (c->Brush()->Color() == LegendColor) {
        const TColor old = c->Pen()->Color();
        if (c->Brush()->Color() == clBlack) c->Pen()->SetColor(clWhite);
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(Rect);
        c->Pen()->SetColor(old);
    }
}

void TCustomAxisPanel::CheckDatasource(TChartSeries* ASeries) {
    // Nothing happens while the series is being loaded.
    if (!ASeries || ASeries->ComponentState().Contains(csLoading)) return;
    if (TComponent* source = ASeries->DataSource()) {
        if (auto* s = dynamic_cast<TChartSeries*>(source))
            ASeries->AddValues(s);
        else if (auto* src = dynamic_cast<TTeeSeriesSource*>(source))
            src->Refresh();
        // Any other kind of data source also returns here, without sample or function points.
        return;
    }
    TTeeFunction* function = ASeries->FunctionType();
    // A function that needs no source rebuilds the points from scratch, inside
    // BeginUpdate/EndUpdate.
    if (function && function->NoSourceRequired) {
        ASeries->BeginUpdate();
        try {
            ASeries->Clear();
            function->AddPoints(nullptr);
        } catch (const platform::detail::EControlFreed&) {
            // A handler freed the series or its chart: nothing more is done with them.
            throw;
        } catch (...) {
            // EndUpdate runs on any other error, but not on EControlFreed, where the series may no
            // longer exist.
            ASeries->EndUpdate();
            throw;
        }
        ASeries->EndUpdate();
        return;
    }
    // Sample values are only filled in for series without manual data that can take random points.
    if (!ASeries->ManualData() && ASeries->CanAddRandomPoints())
        ASeries->FillSampleValues(ASeries->NumSampleValues());
}

String TCustomAxisPanel::FormattedValueLegend(TChartSeries*, int) {
    // Gives an empty string here.
    return String();
}

void TCustomAxisPanel::RemovedDataSource(TChartSeries* ASeries, TComponent* AComponent) {
    // The series no longer watches the source nor the source the series: the source lets
    // go of it, so that it never keeps a series that may be freed.
    auto* source = dynamic_cast<TTeeSeriesSource*>(AComponent);
    if (source && ASeries && source->Series() == ASeries) source->SetSeries(nullptr);
}

bool TCustomAxisPanel::IsValidDataSource(TChartSeries* ASeries, TComponent* AComponent) {
    // Accepted when the series itself takes the component, or when it is a TTeeSeriesSource
    // available to this chart.
    if (ASeries && ASeries->IsValidDataSource(AComponent)) return true;
    auto* source = dynamic_cast<TTeeSeriesSource*>(AComponent);
    return source && source->Available(this);
}

int TCustomAxisPanel::NumPages() {
    return FPage->Count();
}

void TCustomAxisPanel::PrintPages(int FromPage, int ToPage) {
    if (!Name().isEmpty()) Printer()->SetTitle(Name());
    Printer()->BeginDoc();
    // 0 for FromPage means the first page, and 0 for ToPage means the last. PrintPages(0, 0) with
    // 3 pages prints 1 to 3.
    const int first = FromPage == 0 ? 1 : FromPage;
    const int last = ToPage == 0 ? FPage->Count() : ToPage;
    const int shown = FPage->Current();
    // The page-change handler may free the chart: the document is then given up.
    const THandlerWatch self({this});
    const auto abort = [&] {
        // The page shown before printing is put back only while the chart still exists.
        if (self.AllThere()) FPage->SetCurrent(shown);
        Printer()->Abort();
        if (Printer()->Printing()) Printer()->EndDoc();
    };
    try {
        // The print rectangle is worked out once for all pages.
        const TRect R = ChartPrintRect();
        for (int page = first; page <= last; ++page) {
            // False means the page-change handler freed the chart.
            if (!FPage->SetCurrentLeft(page)) {
                abort();
                return;
            }
            PrintPartial(R);
            if (page < last) Printer()->NewPage();
        }
    } catch (...) {
        abort();
        throw;
    }
    // On success the page shown before printing is restored before the document ends.
    FPage->SetCurrent(shown);
    Printer()->EndDoc();
}

// ---- series --------------------------------------------------------------------------------------

int TCustomAxisPanel::SeriesCount() const {
    // Gives 0 once the destructor has cleared the series list.
    return FSeriesList ? FSeriesList->Count() : 0;
}

TChartSeries* TCustomAxisPanel::GetSeries(int Index) const {
    // No range check is made here; the list's Get decides what a bad index does.
    return FSeriesList->Get(Index);
}

int TCustomAxisPanel::CountActiveSeries() const {
    int n = 0;
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->Active()) ++n;
    return n;
}

TChartSeries* TCustomAxisPanel::AddSeries(TChartSeries* ASeries) {
    // Every non-null series is returned as passed. A series of another chart or of none joins
    // through SetParentChart. One already parented and listed here is left alone. One parented
    // here but not listed is joined.
    if (!ASeries) return nullptr;
    if (ASeries->ParentChart() != this) {
        ASeries->SetParentChart(this);
        return ASeries;
    }
    if (FSeriesList->IndexOf(ASeries) >= 0) return ASeries;
    JoinSeries(ASeries);
    return ASeries;
}

void TCustomAxisPanel::JoinSeries(TChartSeries* ASeries) {
    // The series is listed before Added runs, and both happen before any notices.
    FSeriesList->Add(ASeries);
    ASeries->Added();
    if (!FQuiet) TellAdded(ASeries);
}

namespace {
// Sets a flag while it lives.
struct TFlagSet {
    bool& Flag;
    bool Was;
    // The destructor restores the earlier value rather than false, so a nested quiet scope leaves
    // the outer one quiet.
    explicit TFlagSet(bool& AFlag) : Flag(AFlag), Was(AFlag) { Flag = true; }
    ~TFlagSet() { Flag = Was; }
};
} // namespace

void TCustomAxisPanel::ListQuietly(TChartSeries* ASeries) {
    // While SetParentChart runs, JoinSeries and RemoveSeries skip their notices and repaint, and
    // BroadcastSeriesEvent sends nothing.
    const TFlagSet quiet(FQuiet);
    const TFlagSet silent(DoNotBroadcast);
    ASeries->SetParentChart(this);
}

void TCustomAxisPanel::UnlistQuietly(TChartSeries* ASeries) {
    // A series of another chart is left as it is.
    if (ASeries->ParentChart() != this) return;
    const TFlagSet quiet(FQuiet);
    const TFlagSet silent(DoNotBroadcast);
    ASeries->SetParentChart(nullptr);
}

// The handler may free this chart (a load's commit says so): nothing more is done with it then.
void TCustomAxisPanel::TellAdded(TChartSeries* ASeries) {
    BroadcastSeriesEvent(ASeries, seAdd);
    // False from Fire means the chart was freed, so Invalidate is skipped.
    if (OnAddSeries && !OnAddSeries.Fire({this}, ASeries)) return;
    Invalidate();
}

void TCustomAxisPanel::TellRemoved(TChartSeries* ASeries) {
    BroadcastSeriesEvent(ASeries, seRemove);
    if (OnRemoveSeries && !OnRemoveSeries.Fire({this}, ASeries)) return;
    Invalidate();
}

TChartSeries* TCustomAxisPanel::AddSeries(TClass SeriesClass) {
    if (!SeriesClass || !SeriesClass->CreateComponent) return nullptr;
    // The series is created with this chart's Owner. An object that turns out not to be a series
    // is deleted, and nullptr is returned.
    TObject* made = SeriesClass->CreateComponent(Owner());
    auto* series = dynamic_cast<TChartSeries*>(made);
    if (!series) {
        delete made;
        return nullptr;
    }
    return AddSeries(series);
}

void TCustomAxisPanel::RemoveSeries(TChartSeries* ASeries) {
    if (!ASeries || !FSeriesList) return;
    // From the end: a chart frees its series last first.
    int index = SeriesCount() - 1;
    while (index >= 0 && GetSeries(index) != ASeries)
        --index;
    // A series not in the list leaves index at -1, which RemoveSeries(int) ignores.
    RemoveSeries(index);
}

void TCustomAxisPanel::RemoveSeries(int SeriesIndex) {
    if (SeriesIndex < 0 || SeriesIndex >= SeriesCount()) return;
    TChartSeries* series = GetSeries(SeriesIndex);
    // The listeners still find the series in the list.
    if (!FQuiet) BroadcastSeriesEvent(series, seRemove);
    // Removed runs while the series is still listed, after the broadcast.
    series->Removed();
    // Where it is now: the listeners may have moved it.
    if (SeriesIndex >= SeriesCount() || GetSeries(SeriesIndex) != series)
        SeriesIndex = FSeriesList->IndexOf(series);
    // A series that the listeners already took out is not deleted again.
    if (SeriesIndex >= 0) FSeriesList->Delete(SeriesIndex);
    // A legend set to show this series forgets it: it may be freed next.
    if (auto* chart = dynamic_cast<TCustomChart*>(this))
        if (chart->Legend()->Series() == series) chart->Legend()->SetSeries(nullptr);
    // Quiet removal skips OnRemoveSeries and the repaint, but the series still leaves the list.
    if (FQuiet) return;
    if (OnRemoveSeries && !OnRemoveSeries.Fire({this}, series)) return;
    Invalidate();
}

void TCustomAxisPanel::RemoveAllSeries() {
    // A series' handler may free the chart.
    const THandlerWatch self({this});
    while (self.AllThere() && SeriesCount() > 0)
        GetSeries(0)->SetParentChart(nullptr);
}

// Frees from the end. A null class frees all series, otherwise only those inheriting from
// SeriesClass.
void TCustomAxisPanel::FreeAllSeries(TClass SeriesClass) {
    const THandlerWatch self({this});
    for (int i = SeriesCount() - 1; i >= 0 && self.AllThere(); --i) {
        // Freeing one series can shorten the list by more than one; indices past the new end are
        // skipped.
        if (i >= SeriesCount()) continue;
        TChartSeries* s = GetSeries(i);
        if (!SeriesClass || s->InheritsFrom(SeriesClass)) delete s;
    }
}

void TCustomAxisPanel::ExchangeSeries(int a, int b) {
    // An index outside the list raises the list's index error before anything changes.
    FSeriesList->Exchange(a, b);
    if (a != b) {
        TChartSeries* first = GetSeries(a);
        TChartSeries* second = GetSeries(b);
        // The owner's component order follows, so that a stored chart keeps the new order.
        if (first->Owner() && first->Owner() == second->Owner()) {
            const int at = first->ComponentIndex();
            first->SetComponentIndex(second->ComponentIndex());
            second->SetComponentIndex(at);
        }
        // Two series of one group change places in the group too.
        const int group = SeriesGroups()->Contains(first);
        if (group >= 0) {
            TCustomSeriesList* members = SeriesGroups()->Get(group)->Series();
            const int i = members->IndexOf(first);
            const int j = members->IndexOf(second);
            if (i >= 0 && j >= 0) members->Exchange(i, j);
        }
    }
    // The swap is broadcast with no series, even when a equals b.
    BroadcastSeriesEvent(nullptr, seSwap);
    Invalidate();
}

void TCustomAxisPanel::ExchangeSeries(TCustomChartSeries* a, TCustomChartSeries* b) {
    ExchangeSeries(FSeriesList->IndexOf(a), FSeriesList->IndexOf(b));
}

TColor TCustomAxisPanel::GetDefaultColor(int Index) {
    if (ColorPalette.empty()) return ::GetDefaultColor(Index);
    const int n = int(ColorPalette.size());
    // Wraps any index into the palette, negative ones too: with 5 colours, 7 gives 2 and -2 gives
    // (-2 + 5) % 5 = 3. An empty ColorPalette falls back to the global default colours.
    return ColorPalette[size_t(((Index % n) + n) % n)];
}

bool TCustomAxisPanel::IsPaletteColor(TColor AColor) {
    // Checks as many indices as the palette in use has: the default palette's size when
    // ColorPalette is empty.
    const int count = ColorPalette.empty() ? int(TeeDefaultPalette.size()) : int(ColorPalette.size());
    for (int i = 0; i < count; ++i)
        if (GetDefaultColor(i) == AColor) return true;
    return false;
}

TColor TCustomAxisPanel::GetFreeSeriesColor(bool CheckBackground, TChartSeries* Series) {
    // Gives the first palette colour no other series uses that IsFreeSeriesColor accepts.
    return FirstFreeColor(Series, false,
                          [&](TColor C) { return IsFreeSeriesColor(C, CheckBackground, Series); });
}

TColor TCustomAxisPanel::ReadSeriesColor(const TChartSeries* Series) {
    // Outside writing, the cached map is dropped so it cannot go stale.
    if (!ComponentState().Contains(csWriting)) {
        if (FReadColoursMade) {
            FReadColours = {};
            FReadColoursMade = false;
        }
    } else if (Series->ParentChart() == this && Series->Color() == clTeeColor && !Series->DontSerialize()) {
        if (!FReadColoursMade) MakeReadColours();
        const auto it = FReadColours.find(Series);
        // While writing, an automatic-colour series of this chart that gets stored takes its
        // colour from the map built once per write. A series not in the map keeps its current
        // SeriesColor.
        return it != FReadColours.end() ? it->second : Series->SeriesColor();
    }
    // The series read before it are the only ones the chart then holds: a colour none of them
    // takes is free but for the background (see TChartSeries::Added).
    return FirstFreeColor(Series, true, [&](TColor C) { return !IsBackgroundColor(C); });
}

void TCustomAxisPanel::WriteState(TWriter* Writer) {
    // The cache is dropped before each write so the map matches the chart as it is now.
    FReadColours = {};
    FReadColoursMade = false;
    TCustomTeePanelExtended::WriteState(Writer);
}

void TCustomAxisPanel::MakeReadColours() {
    FReadColours.clear();
    // high is one less than the palette size, and never below 0.
    const int high =
        std::max(0, (ColorPalette.empty() ? int(TeeDefaultPalette.size()) : int(ColorPalette.size())) - 1);
    std::vector<TColor> palette(size_t(high) + 1);
    for (int i = 0; i <= high; ++i)
        palette[size_t(i)] = GetDefaultColor(i);
    // A palette colour is passed by when a series before takes it, or it is the background.
    std::vector<bool> passed(size_t(high), false);
    int left = high;
    for (int i = 0; i < high; ++i)
        if (IsBackgroundColor(palette[size_t(i)])) {
            passed[size_t(i)] = true;
            --left;
        }
    int first = 0; // the first colour not passed by, high when every one is
    auto advance = [&] {
        while (first < high && passed[size_t(first)])
            ++first;
    };
    advance();
    for (int i = 0; i < SeriesCount(); ++i) {
        const TChartSeries* s = GetSeries(i);
        if (s->DontSerialize()) continue;
        // Only automatic-colour series whose current colour differs from the first free one get an
        // entry. With palette A, B, C, D: a first series in A needs none and passes A; a second in
        // B passes B; a third automatic series showing D maps to C.
        if (s->Color() == clTeeColor && s->SeriesColor() != palette[size_t(first)])
            FReadColours[s] = palette[size_t(first)];
        // Once every colour is passed, nothing more is marked and first stays at high.
        if (left == 0) continue;
        const TColor c = s->SeriesColor();
        for (int k = 0; k < high; ++k)
            if (palette[size_t(k)] == c && !passed[size_t(k)]) {
                passed[size_t(k)] = true;
                --left;
            }
        advance();
    }
    FReadColoursMade = true;
}

bool TCustomAxisPanel::IsBackgroundColor(TColor) {
    return false;
}

TColor TCustomAxisPanel::FirstFreeColor(const TChartSeries* Series, bool AsRead,
                                        const std::function<bool(TColor)>& Free) {
    const int high = (ColorPalette.empty() ? int(TeeDefaultPalette.size()) : int(ColorPalette.size())) - 1;
    // One pass over the series marks the palette colours they take, and stops as soon as every
    // one is taken: adding a series to a chart of thousands looks at a palette's worth of them,
    // not at every series once per palette colour.
    std::vector<bool> taken(size_t(std::max(0, high)), false);
    int left = high;
    auto take = [&](TColor C) {
        for (int i = 0; i < high; ++i)
            if (!taken[size_t(i)] && GetDefaultColor(i) == C) {
                taken[size_t(i)] = true;
                --left;
            }
    };
    for (int i = 0; i < SeriesCount() && left > 0; ++i) {
        const TChartSeries* s = GetSeries(i);
        if (s == Series) {
            // AsRead counts only the series before Series and skips series that are not stored.
            // Otherwise every other series counts.
            if (AsRead) break;
            continue;
        }
        if (!AsRead || !s->DontSerialize()) take(s->SeriesColor());
    }
    for (int i = 0; i < high; ++i) {
        const TColor c = GetDefaultColor(i);
        // With palette A, B, C, D and other series in A and C, B comes back if Free accepts it.
        if (!taken[size_t(i)] && Free(c)) return c;
    }
    // When every earlier colour is taken or refused, the last palette colour is used.
    return GetDefaultColor(high);
}

void TCustomAxisPanel::BroadcastSeriesEvent(TCustomChartSeries* ASeries, TChartSeriesEvent Event) {
    // Z orders are marked for recalculation even when broadcasts are suppressed.
    FZOrdersValid = false;
    if (DoNotBroadcast) return;
    TTeeSeriesEvent e;
    e.Event = Event;
    e.Series = ASeries;
    BroadcastTeeEvent(&e);
}

void TCustomAxisPanel::BroadcastToolEvent(TChartToolEvent AEvent) {
    TellTools([AEvent](TTeeCustomTool* Tool) {
        Tool->ChartEvent(AEvent);
        // Tools never stop this broadcast.
        return false;
    });
}

void TCustomAxisPanel::TellTools(const std::function<bool(TTeeCustomTool*)>& Tell) {
    std::vector<TTeeCustomTool*> tools;
    // A copy of the list is walked, so a handler that adds or removes tools does not disturb the
    // loop.
    for (int i = 0; i < FTools->Count(); ++i)
        tools.push_back(FTools->Get(i));
    TComponentWatch watch;
    for (TTeeCustomTool* tool : tools)
        watch.Watch(tool);
    for (TTeeCustomTool* tool : tools) {
        // Tools freed by an earlier handler, and inactive ones, are skipped.
        if (!watch.Alive(tool) || !tool->Active()) continue;
        bool stop = false;
        RunOwnCode(this, [&] { stop = Tell(tool); });
        // A true result from Tell ends the round for the remaining tools.
        if (stop) return;
    }
}

void TCustomAxisPanel::BroadcastSeriesToolEvent(TChartSeries* ASeries, TChartToolEvent AEvent) {
    // The series draws on afterwards: one that a tool's handler freed ends its drawing.
    RunHandlerOrStop({ASeries}, [&] {
        TellTools([&](TTeeCustomTool* Tool) {
            auto* tool = dynamic_cast<TTeeCustomToolSeries*>(Tool);
            // Only series tools bound to ASeries get the event.
            if (tool && tool->Series() == ASeries) tool->SeriesEvent(AEvent);
            return false;
        });
    });
}

void TCustomAxisPanel::TakeCustomAxes(TCustomAxisPanel* From) {
    // Nothing happens with no source chart, the same chart, or no custom axes there.
    if (!From || From == this || From->FCustomAxes->Count() == 0) return;
    TChartCustomAxes* source = From->FCustomAxes;
    std::vector<TChartAxis*> moving;
    // The axes are copied out first because SetCollection changes the source collection during the
    // moves.
    moving.reserve(size_t(source->Count()));
    for (int i = 0; i < source->Count(); ++i)
        moving.push_back(source->Get(i));
    // What holds them in From (its axis tools, their own lines) lets go first.
    for (TChartAxis* axis : moving)
        axis->TellHolders();
    From->LetGoOfAxes(std::unordered_set<const TChartAxis*>(moving.begin(), moving.end()));
    // Out of From's collection last first, each found at its end; into this one in order.
    source->BeginUpdate();
    for (auto it = moving.rbegin(); it != moving.rend(); ++it)
        (*it)->SetCollection(nullptr);
    source->EndUpdate();
    FCustomAxes->BeginUpdate();
    for (TChartAxis* axis : moving) {
        axis->SetCollection(FCustomAxes);
        axis->JoinChart(this);
    }
    FCustomAxes->EndUpdate();
    From->Invalidate();
    // Both charts are repainted after the move.
    Invalidate();
}

void TCustomAxisPanel::LetGoOfAxes(const std::unordered_set<const TChartAxis*>& Leaving) {
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        // Series bound to a leaving axis fall back to their standard axes.
        if (Leaving.count(s->CustomHorizAxis())) s->SetCustomHorizAxis(nullptr);
        if (Leaving.count(s->CustomVertAxis())) s->SetCustomVertAxis(nullptr);
    }
    // An axis and its master stay on one chart.
    for (int i = 0; i < FAxes->Count(); ++i) {
        TChartAxis* axis = FAxes->Get(i);
        // The link is cut only when exactly one of the pair leaves. A custom axis leaving while
        // its master stays loses the master; two that leave together keep it.
        if (axis->Master() && Leaving.count(axis->Master()) != Leaving.count(axis)) axis->SetMaster(nullptr);
    }
    // The axes leave the list without being freed.
    FAxes->Extract(Leaving);
}

void TCustomAxisPanel::GetChildren(TGetChildProc Proc, TComponent* Root) {
    TCustomTeePanelExtended::GetChildren(Proc, Root);
    for (int i = 0; i < SeriesCount(); ++i)
        if (!GetSeries(i)->DontSerialize()) Proc.FireAndForget(this, GetSeries(i));
    for (int i = 0; i < FTools->Count(); ++i)
        Proc.FireAndForget(this, FTools->Get(i));
}

void TCustomAxisPanel::WndProc(TMessage& Message) {
    // Only the mouse-leave message gets this extra handling.
    if (Message.Msg != CM_MOUSELEAVE) {
        TCustomTeePanelExtended::WndProc(Message);
        return;
    }
    // The leave fires OnMouseLeave first: a handler that freed the chart ends it there.
    RunHandlerOrStop({this}, [&] { TCustomTeePanelExtended::WndProc(Message); });
    // The tools hear of the leave after the base handler has run.
    BroadcastToolEvent(cteMouseLeave);
}

void TCustomAxisPanel::BroadcastTeeEventClass(TClass EventClass) {
    if (!EventClass || !EventClass->CreatePlain) return;
    TObject* made = EventClass->CreatePlain();
    if (auto* e = dynamic_cast<TTeeEvent*>(made)) BroadcastTeeEvent(e);
    // The created object is deleted in every case, also when it is not a TTeeEvent.
    delete made;
}

bool TCustomAxisPanel::CheckOtherSeries(TChartSeries* Dest, TChartSeries* Source) {
    // The series walk their sources themselves, also when they have no chart.
    if (Dest && Source && Source != Dest) Dest->CheckOtherSeries(Source);
    // Always gives false.
    return false;
}

bool TCustomAxisPanel::CheckMouseSeries(int X, int Y) {
    bool result = false;
    // Every active series is asked, from last to first, even after one has reported a hit.
    for (int i = SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* s = GetSeries(i);
        if (s->Active() && s->CheckMouse(X, Y)) result = true;
    }
    return result;
}

void TCustomAxisPanel::ColorPaletteChanged() {
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        // Automatic-colour series get new free colours in list order. Each pick sees the colours
        // already given to earlier series.
        if (s->Color() == clTeeColor) s->ChangeInternalColor(GetFreeSeriesColor(true, s));
    }
}

// ---- axis queries --------------------------------------------------------------------------------

bool TCustomAxisPanel::CalcIsAxisVisible(TChartAxis* Axis) {
    // Depth axes show only in 3D. Other axes show when any active series is bound to them, and
    // also when no series is active (default true).
    if (!FAxisVisible || !Axis->Visible()) return false;
    if (Axis->IsDepthAxis()) return View3D();
    return HasActiveSeries(Axis, true);
}

bool TCustomAxisPanel::HasActiveSeries(TChartAxis* Axis, bool Default) {
    bool result = Default;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!s->Active()) continue;
        // The first active series that does not use axes makes the answer false, even if a later
        // series is bound to Axis.
        if (!s->UseAxis()) return false;
        result = s->AssociatedToAxis(Axis);
        if (result) return true;
    }
    // Default comes back when there are no active series. When there are some and none is bound,
    // the last check's false comes back.
    return result;
}

bool TCustomAxisPanel::NoActiveSeries(TChartAxis* Axis) {
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (s->Active() && s->AssociatedToAxis(Axis)) return false;
    }
    return true;
}

TChartSeries* TCustomAxisPanel::GetAxisSeries(TChartAxis* Axis) {
    const bool anyActive = !NoActiveSeries(Axis);
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        // Gives the first active series on Axis; only when no active series is on it, the first
        // inactive one.
        if ((s->Active() || !anyActive) && s->AssociatedToAxis(Axis)) return s;
    }
    return nullptr;
}

TChartSeries* TCustomAxisPanel::GetAxisSeriesMaxPoints(TChartAxis* Axis) {
    const bool anyActive = !NoActiveSeries(Axis);
    TChartSeries* result = nullptr;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if ((s->Active() || !anyActive) && s->AssociatedToAxis(Axis) &&
            (!result || s->Count() > result->Count()))
            result = s;
    }
    return result;
}

int TCustomAxisPanel::GetMaxValuesCount() {
    int result = 0;
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->Active()) result = std::max(result, GetSeries(i)->Count());
    return result;
}

double TCustomAxisPanel::InternalMinMax(TChartAxis* AAxis, bool IsMin, bool IsX) {
    if (AAxis->IsDepthAxis()) {
        // Depth axes with value labels span the Z values of the active series, or 0 when none is
        // active.
        if (AAxis->CalcLabelStyle() == talValue) {
            bool first = true;
            double result = 0;
            for (int i = 0; i < SeriesCount(); ++i) {
                TChartSeries* s = GetSeries(i);
                if (!s->Active()) continue;
                const double v = IsMin ? s->MinZValue() : s->MaxZValue();
                if (first || (IsMin ? v < result : v > result)) result = v;
                first = false;
            }
            return result;
        }
        // Otherwise depth spans the z orders with half a slot each side: FMaxZOrder 2 gives -0.5
        // to 2.5.
        return IsMin ? -0.5 : FMaxZOrder + 0.5;
    }

    TChartSeries* s = GetAxisSeries(AAxis);
    // The point-order axis is X for YMandatory series (or when no series is bound) and Y
    // otherwise. With paging on, that axis spans the current page of the series with the most
    // points.
    const bool ordered = (!s || s->YMandatory()) ? IsX : !IsX;
    const int perPage = FPage->MaxPointsPerPage();
    if (perPage > 0 && ordered) {
        TChartSeries* s2 = GetAxisSeriesMaxPoints(AAxis);
        if (!s2 || s2->Count() == 0) return 0;
        int first = 0;
        int last = 0;
        s2->CalcFirstLastPage(first, last);
        if (first < 0 || last < first || last >= s2->Count()) return 0;
        TChartValueList* v = IsX ? s2->XValues() : s2->YValues();
        if (IsMin) return v->Value(first);
        const int n = last - first + 1;
        if (!FPage->ScaleLastPage() && n < perPage) {
            const double a = v->Value(first);
            // A short last page with ScaleLastPage off is stretched as if full. With 10 per page,
            // a last page of 4 points at X 40 to 43 gives 40 + 3 * 10 / 4 = 47.5. If all 4 share X
            // 40, it gives 40 + 10 / 4 = 42.5.
            if (v->Value(last) == a) return a + double(perPage) / n;
            return a + (v->Value(last) - a) * perPage / n;
        }
        return v->Value(last);
    }

    const bool anyActive = !NoActiveSeries(AAxis);
    bool first = true;
    double result = 0;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* t = GetSeries(i);
        // Empty series are skipped. Inactive ones count only when no active series is bound to the
        // axis.
        if (t->Count() == 0 || !(t->Active() || !anyActive)) continue;
        const bool bound = IsX ? (t->HorizAxis() == aBothHorizAxis || t->GetHorizAxis() == AAxis)
                               : (t->VertAxis() == aBothVertAxis || t->GetVertAxis() == AAxis);
        if (!bound) continue;
        double v;
        if (perPage > 0 && FPage->AutoScale()) {
            const int from = FPage->FirstValueIndex();
            // With AutoScale only the current page's index window is scanned. With 10 per page,
            // FirstValueIndex 20 and 25 points, that is 20 to 24; an empty window skips the
            // series.
            const int to = std::min(from + perPage, t->Count()) - 1;
            if (from > to) continue;
            TChartValueList* list = IsX ? t->XValues() : t->YValues();
            v = list->Value(from);
            for (int k = from + 1; k <= to; ++k)
                v = IsMin ? std::min(v, list->Value(k)) : std::max(v, list->Value(k));
        } else {
            v = IsX ? (IsMin ? t->MinXValue() : t->MaxXValue()) : (IsMin ? t->MinYValue() : t->MaxYValue());
        }
        if (first || (IsMin ? v < result : v > result)) result = v;
        first = false;
    }
    // Gives 0 when no series with points is bound.
    return result;
}

int TCustomAxisPanel::MultiLineTextWidth(const String& S, int& NumLines) {
    NumLines = 0;
    if (S.isEmpty()) return 0;
    const QStringList parts = TeeSplitLines(S);
    int result = 0;
    for (const String& part : parts)
        result = std::max(result, Canvas()->TextWidth(part));
    // The width is that of the widest line. An empty last part is not counted as a line: parts
    // "a", "b", "" give 2 lines.
    NumLines = int(parts.size()) - (parts.last().isEmpty() ? 1 : 0);
    return result;
}

int TCustomAxisPanel::MaxTextWidth() {
    int result = 0;
    // Labels of every series count here, inactive ones too, unlike MaxMarkWidth.
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        for (int k = 0; k < s->Labels()->Count(); ++k) {
            int lines = 0;
            result = std::max(result, MultiLineTextWidth(s->Labels()->Label(k), lines));
        }
    }
    return result;
}

int TCustomAxisPanel::MaxMarkWidth() {
    int result = 0;
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->Active()) result = std::max(result, GetSeries(i)->MaxMarkWidth());
    return result;
}

TChartSeries* TCustomAxisPanel::SeriesLegend(int ItemIndex, bool OnlyActive) {
    int n = 0;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        // ItemIndex counts only series shown in the legend, and only active ones when OnlyActive
        // is set. If series 0 is hidden from the legend, item 0 is series 1.
        if (!s->ShowInLegend() || (OnlyActive && !s->Active())) continue;
        if (n == ItemIndex) return s;
        ++n;
    }
    return nullptr;
}

String TCustomAxisPanel::SeriesTitleLegend(int SeriesIndex, bool OnlyActive) {
    TChartSeries* s = SeriesLegend(SeriesIndex, OnlyActive);
    if (!s) return String();
    // An empty title falls back to the component name.
    return s->Title().isEmpty() ? s->Name() : s->Title();
}

void TCustomAxisPanel::CalcSize3DWalls() {
    if (!View3D()) {
        FSeriesWidth3D = 0;
        FSeriesHeight3D = 0;
        SetWidth3D(0);
        SetHeight3D(0);
        return;
    }
    double f = F3DPercent * 0.001;
    // Depth is F3DPercent thousandths of the chart width, doubled when not Orthogonal. 15 percent
    // of 600 gives 9.
    if (!View3DOptions()->Orthogonal()) f *= 2;
    FSeriesWidth3D = CheckedInt(Round(ChartWidth() * f));
    const double r = View3DOptions()->CalcOrthoRatio();
    // A ratio above 1 narrows the width first. With r = 1.5, 9 becomes 6 and the height 6 * 1.5 =
    // 9.
    if (r > 1) FSeriesWidth3D = CheckedInt(Round(FSeriesWidth3D / r));
    FSeriesHeight3D = CheckedInt(Round(FSeriesWidth3D * r));
    // With z order applied, each z order gets its own slot: FMaxZOrder 2 triples both sizes, 6 by
    // 9 becoming 18 by 27.
    const int slotCount = ApplyZOrder() ? std::max(1, FMaxZOrder + 1) : 1;
    SetWidth3D(FSeriesWidth3D * slotCount);
    SetHeight3D(FSeriesHeight3D * slotCount);
}

void TCustomAxisPanel::CalcInvertedRotation() {
    InvertedRotation = false;
    if (!View3D()) return;
    TView3DOptions* v = View3DOptions();
    // Orthogonal views are inverted above an OrthoAngle of 90; others below a Rotation of 180.
    if (v->Orthogonal())
        InvertedRotation = v->OrthoAngle() > 90;
    else
        InvertedRotation = v->Rotation() < 180;
}
