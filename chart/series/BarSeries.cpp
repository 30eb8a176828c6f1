/*
 * Lays out and draws bar charts, vertical and horizontal, from one shared base class. TBarSeries
 * and THorizBarSeries supply the orientation-specific parts: value position, margins, bar bounds,
 * mark placement and click tests. The shared code uses FYMandatory to swap the base and value
 * roles. Before a drawing, DoBeforeDrawChart counts the active series of the same class to fill
 * IOrderPos, INumBars, IPreviousCount and IMaxBarPoints. InternalApplyBarMargin turns those counts
 * into IBarSize, which BaseBarPos, BarMargin and the bar bounds then read. SetOtherBars keeps
 * MultiBar and SideMargins equal across the bar series of one class on a chart.
 */
#include "chart/series/BarSeries.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HitTests.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// The name strings are listed in the same order as the enumerators they name. The class lines
// register each class with its base.
ORVO_IMPLEMENT_ENUM_TYPE(TBarStyle, "bsRectangle", "bsPyramid", "bsInvPyramid", "bsCilinder", "bsEllipse",
                         "bsArrow", "bsRectGradient", "bsCone", "bsBevel", "bsSlantCube", "bsDiamond",
                         "bsInvArrow", "bsInvCone")
ORVO_IMPLEMENT_ENUM_TYPE(TMultiBar, "mbNone", "mbSide", "mbStacked", "mbStacked100", "mbSideAll",
                         "mbSelfStack")
ORVO_IMPLEMENT_EVENT_TYPE(TGetBarStyleEvent)
ORVO_IMPLEMENT_CLASS(TBarSeriesGradient, TCustomTeeGradient)
ORVO_IMPLEMENT_CLASS(TCustomBarSeries, TChartSeries)
ORVO_IMPLEMENT_CLASS(TBarSeries, TCustomBarSeries)
ORVO_IMPLEMENT_CLASS(THorizBarSeries, TCustomBarSeries)

ORVO_PUBLISHED(TBarSeriesGradient) {
    using S = TBarSeriesGradient;
    // Each entry binds a published name to a getter and setter. Type marks colour properties as
    // TColor so they get colour type information.
    P.Property("Angle", &S::Angle, &S::SetAngle).Default(0);
    P.Property("Balance", &S::Balance, &S::SetBalance).Default(50);
    P.Property("Direction", &S::Direction, &S::SetDirection);
    P.Property("EndColor", &S::EndColor, &S::SetEndColor).Type(TypeInfoTColor());
    P.Property("MidColor", &S::MidColor, &S::SetMidColor).Type(TypeInfoTColor()).Default(clNone);
    P.Property("RadialX", &S::RadialX, &S::SetRadialX).Default(0);
    P.Property("RadialY", &S::RadialY, &S::SetRadialY).Default(0);
    P.Property("Relative", &S::Relative, &S::SetRelative).Default(false);
    P.Property("StartColor", &S::StartColor, &S::SetStartColor).Type(TypeInfoTColor()).Default(clWhite);
    P.Property("Visible", &S::Visible, &S::SetVisible).Default(true);
}

ORVO_PUBLISHED(TCustomBarSeries) {
    using S = TCustomBarSeries;
    // Setting MultiBar or SideMargins also copies the value to the sibling bar series, through
    // SetOtherBars.
    P.Property("AutoBarSize", &S::AutoBarSize, &S::SetAutoBarSize).Default(false);
    P.Property("AutoMarkPosition", &S::AutoMarkPosition, &S::SetAutoMarkPosition).Default(true);
    P.Property("BarBrush", &S::BarBrush, &S::SetBarBrush);
    P.Property("BarPen", &S::BarPen, &S::SetBarPen);
    P.Property("BarStyle", &S::BarStyle, &S::SetBarStyle).Default(bsRectangle);
    P.Property("BarWidthPercent", &S::BarWidthPercent, &S::SetBarWidthPercent).Default(70);
    P.Property("BevelSize", &S::BevelSize, &S::SetBevelSize).Default(1);
    P.Property("Dark3D", &S::Dark3D, &S::SetDark3D).Default(true);
    P.Property("DarkPen", &S::DarkPen, &S::SetDarkPen).Default(0);
    P.Property("DepthPercent", &S::DepthPercent, &S::SetDepthPercent).Default(100);
    P.Property("Gradient", &S::Gradient, &S::SetGradient);
    P.Property("MultiBar", &S::MultiBar, &S::SetMultiBar).Default(mbSide);
    P.Property("OffsetPercent", &S::OffsetPercent, &S::SetOffsetPercent).Default(0);
    P.Property("Shadow", &S::Shadow, &S::SetShadow);
    P.Property("SideMargins", &S::SideMargins, &S::SetSideMargins).Default(true);
    // Stacked modes build one stack per distinct StackGroup value: DoBeforeDrawChart and
    // PointOrigin only combine series whose groups match.
    P.Property("StackGroup", &S::StackGroup, &S::SetStackGroup).Default(0);
    P.Property("TickLines", &S::TickLines, &S::SetTickLines);
    P.Property("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    P.Property("UseYOrigin", &S::UseYOrigin, &S::SetUseYOrigin).Default(true);
    P.Property("YOrigin", &S::YOrigin, &S::SetYOrigin).Default(0.0);
    P.Property("OnGetBarStyle", &S::OnGetBarStyle);
}

ORVO_PUBLISHED(TBarSeries) {
    P.Property("CustomBarWidth", &TBarSeries::CustomBarWidth, &TBarSeries::SetCustomBarWidth).Default(0);
}

ORVO_PUBLISHED(THorizBarSeries) {
    P.Property("CustomBarHeight", &THorizBarSeries::CustomBarHeight, &THorizBarSeries::SetCustomBarHeight)
        .Default(0);
}

namespace {
// Maps a 3D chart point to screen coordinates through the canvas. Used by the 3D tick-line culling
// and the 3D click tests.
TPoint Projected(TCanvas3D* Canvas, int X, int Y, int Z) {
    return Canvas->Calculate3DPosition(X, Y, Z);
}

// Bar bounds can come with reversed corners, for negative bars or inverted axes. Example:
// (10,50,20,30) becomes (10,30,20,50).
TRect Normalised(const TRect& R) {
    return Rect(std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
                std::max(R.Top, R.Bottom));
}

// Whether two rectangles (edges included) share a point.
bool Overlap(const TRect& A, const TRect& B) {
    return A.Left <= B.Right && B.Left <= A.Right && A.Top <= B.Bottom && B.Top <= A.Bottom;
}

// Moves a rectangle without resizing it; the hard shadow uses it to offset the bar.
TRect Shifted(const TRect& R, int DX, int DY) {
    return Rect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
}

// Grows every side by D; a negative D shrinks it, as DrawBevel does to stay inside the pen.
TRect Inflated(const TRect& R, int D) {
    return Rect(R.Left - D, R.Top - D, R.Right + D, R.Bottom + D);
}

// Takes the smaller Left/Top and larger Right/Bottom, so it covers both inputs when each input
// already has its corners in order.
TRect Union(const TRect& A, const TRect& B) {
    return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                std::max(A.Bottom, B.Bottom));
}
} // namespace

// ---- gradient ------------------------------------------------------------------------------------

TBarSeriesGradient::TBarSeriesGradient(TNotifyEvent ChangedEvent) : TCustomTeeGradient(ChangedEvent) {
    // Bar series start with their gradient turned on.
    SetVisible(true);
}

void TBarSeriesGradient::Assign(TPersistent* Source) {
    // Only Relative belongs to this class; the base Assign copies the rest. With a plain gradient
    // as source, the cast fails and Relative keeps its value.
    if (auto* g = dynamic_cast<TBarSeriesGradient*>(Source)) FRelative = g->FRelative;
    TCustomTeeGradient::Assign(Source);
}

void TBarSeriesGradient::SetRelative(bool Value) {
    // Returning on an unchanged value keeps DoChanged from firing a change event for nothing.
    if (FRelative == Value) return;
    FRelative = Value;
    DoChanged();
}

// ---- construction --------------------------------------------------------------------------------

TCustomBarSeries::TCustomBarSeries(TComponent* AOwner) : TChartSeries(AOwner) {
    // The gradient, tick pen and shadow get the series' change event, so edits to them notify the
    // series. They are deleted in the destructor.
    FGradient = new TBarSeriesGradient(changedEvent());
    FMarks->SetVisible(true);
    // DefaultLength and the current length are both set to 20 so the stored default and the value
    // agree.
    FMarks->Callout()->DefaultLength = 20;
    FMarks->Callout()->SetLength(20);
    FTickLines = new TChartHiddenPen(changedEvent());
    FShadow = new TTeeShadow(changedEvent());
    // Default and current shadow colour are set to the same value, as with the callout length
    // above.
    FShadow->DefaultColor = TColor(0x808080);
    FShadow->SetColor(TColor(0x808080));
    SetDrawBetweenPoints(false);
}

// Frees the three objects created in the constructor.
TCustomBarSeries::~TCustomBarSeries() {
    delete FShadow;
    delete FTickLines;
    delete FGradient;
}

TBarSeries::TBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner) {
    FGradient->SetDirection(gdTopBottom);
    FMandatory->SetName(TeeMsg_ValuesBar);
}

THorizBarSeries::THorizBarSeries(TComponent* AOwner) : TCustomBarSeries(AOwner) {
    // For horizontal bars the base values sit in Y, so Y is kept ascending and X is left
    // unordered.
    SetHorizontal();
    FX->SetOrder(loNone);
    FY->SetOrder(loAscending);
    FGradient->SetDirection(gdLeftRight);
    FMandatory->SetName(TeeMsg_ValuesBar);
}

// Bar fields are copied only from another bar series; any source then goes to the base Assign.
// Owned sub-objects are copied through their own Assign, so this series keeps its own instances.
void TCustomBarSeries::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCustomBarSeries*>(Source)) {
        FAutoMarkPosition = s->FAutoMarkPosition;
        FBarWidthPercent = s->FBarWidthPercent;
        FBarStyle = s->FBarStyle;
        FBevelSize = s->FBevelSize;
        FCustomBarSize = s->FCustomBarSize;
        FDark3D = s->FDark3D;
        FDarkPen = s->FDarkPen;
        FDepthPercent = s->FDepthPercent;
        FGradient->Assign(s->FGradient);
        FMultiBar = s->FMultiBar;
        FOffsetPercent = s->FOffsetPercent;
        FOrigin = s->FOrigin;
        FShadow->Assign(s->FShadow);
        FSideMargins = s->FSideMargins;
        FStackGroup = s->FStackGroup;
        FTickLines->Assign(s->FTickLines);
        FTransparency = s->FTransparency;
        FUseOrigin = s->FUseOrigin;
    }
    TChartSeries::Assign(Source);
}

// These setters copy into the owned object instead of storing the pointer, so the caller keeps
// ownership of Value.
void TCustomBarSeries::SetGradient(TBarSeriesGradient* Value) {
    FGradient->Assign(Value);
}

void TCustomBarSeries::SetShadow(TTeeShadow* Value) {
    FShadow->Assign(Value);
}

void TCustomBarSeries::SetTickLines(TChartHiddenPen* Value) {
    FTickLines->Assign(Value);
}

// The new mode is pushed to every bar series of this class before the repaint, so all of them lay
// out with one mode.
void TCustomBarSeries::SetMultiBar(TMultiBar Value) {
    if (FMultiBar == Value) return;
    FMultiBar = Value;
    SetOtherBars(true);
    Repaint();
}

// SideMargins is shared like MultiBar: SetBooleanProperty stores it, and SetOtherBars copies it to
// the siblings.
void TCustomBarSeries::SetSideMargins(bool Value) {
    SetBooleanProperty(FSideMargins, Value);
    SetOtherBars(true);
}

// On joining a chart, the series reads MultiBar and SideMargins from the chart's bar series, so it
// matches them.
void TCustomBarSeries::SetParentChart(TCustomAxisPanel* Value) {
    TChartSeries::SetParentChart(Value);
    SetOtherBars(false);
}

// Scans the parent's series whose class inherits from this series' class. With Copy false, it
// reads from the first match and stops; if that match is this series, nothing changes. With Copy
// true, it writes to every match, this series included. Without a parent there is nothing to sync.
void TCustomBarSeries::SetOtherBars(bool Copy) {
    if (!FParent) return;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->Series(i);
        if (!s->InheritsFrom(ClassType())) continue;
        auto* bar = static_cast<TCustomBarSeries*>(s);
        if (!Copy) {
            FMultiBar = bar->FMultiBar;
            FSideMargins = bar->FSideMargins;
            return;
        }
        bar->FMultiBar = FMultiBar;
        bar->FSideMargins = FSideMargins;
        // In mbSelfStack all points of a series stack into one bar, so per-point visibility
        // clipping is switched off for that mode only.
        bar->SetCalcVisiblePoints(FMultiBar != mbSelfStack);
    }
}

// Returns 0 without a parent. mbSelfStack uses this index as the base-axis coordinate, so each
// series draws its one stacked bar at x = its list index.
int TCustomBarSeries::SeriesIndex() const {
    return FParent ? FParent->SeriesList()->IndexOf(const_cast<TCustomBarSeries*>(this)) : 0;
}

// ---- layout of one drawing -----------------------------------------------------------------------

void TCustomBarSeries::DoBeforeDrawChart() {
    // Resets the per-drawing counters. IOrderPos is this series' 1-based slot among the bars of
    // one point. INumBars is the number of bars per point. IPreviousCount is the point total of
    // earlier same-class series. IMaxBarPoints is the number of slots along the base axis, -1
    // until a series is seen.
    TChartSeries::DoBeforeDrawChart();
    IOrderPos = 1;
    IPreviousCount = 0;
    INumBars = 0;
    IMaxBarPoints = -1;
    if (!FParent) return;
    std::vector<int> groups;
    bool seenSelf = false;
    // Example, mbSide with side margins, three active same-class series with 5, 7 and 4 points,
    // this being the second. IMaxBarPoints goes 6, 8, 8; INumBars ends at 3, IOrderPos at 2 and
    // IPreviousCount at 5.
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->Series(i);
        if (!s->Active()) continue;
        if (SameClass(s)) {
            // seenSelf is set before the counting below, so this series counts itself in neither
            // IOrderPos nor IPreviousCount.
            if (s == this) seenSelf = true;
            const int n = s->Count();
            // The comparison runs against the value that may already include a side-margin slot.
            // In the example, 7 > 6 gives 7 + 1 = 8, while 4 < 8 changes nothing.
            if (IMaxBarPoints == -1 || IMaxBarPoints < n) {
                IMaxBarPoints = n;
                // Side margins add one slot, half a bar at each end, and only for a series that
                // has points.
                if (FSideMargins && n > 0) ++IMaxBarPoints;
            }
            switch (FMultiBar) {
            case mbNone:
            case mbSelfStack:
                // These modes overlap or self-stack, so every point has one bar.
                INumBars = 1;
                break;
            case mbSide:
            case mbSideAll:
                ++INumBars;
                if (!seenSelf) ++IOrderPos;
                break;
            case mbStacked:
            case mbStacked100: {
                // Stacked modes count one bar per distinct StackGroup; IOrderPos only grows for
                // groups first seen before this series.
                const int group = static_cast<TCustomBarSeries*>(s)->FStackGroup;
                if (std::find(groups.begin(), groups.end(), group) == groups.end()) {
                    groups.push_back(group);
                    ++INumBars;
                    if (!seenSelf) ++IOrderPos;
                }
                break;
            }
            }
            if (!seenSelf) IPreviousCount += n;
        } else if (s->YMandatory()) {
            if (IMaxBarPoints == -1 || IMaxBarPoints < s->Count()) IMaxBarPoints = s->Count();
        }
    }
    // In stacked modes, IOrderPos becomes the 1-based place of this series' group in first-seen
    // order. Groups seen as [3, 0] with FStackGroup 0 give 2. In other modes the list is empty and
    // nothing changes.
    const auto found = std::find(groups.begin(), groups.end(), FStackGroup);
    if (found != groups.end()) IOrderPos = int(found - groups.begin()) + 1;
    // With paging, the page size replaces the slot count. mbSelfStack without paging uses
    // INumBars, which is 1 there.
    const int perPage = FParent->MaxPointsPerPage();
    if (FMultiBar == mbSelfStack)
        IMaxBarPoints = perPage != 0 ? perPage : INumBars;
    else if (perPage > 0)
        IMaxBarPoints = perPage;
}

void TCustomBarSeries::InternalApplyBarMargin(int& MarginA, int& MarginB) {
    // The base axis runs across the bars: the horizontal axis for vertical bars, the vertical axis
    // for horizontal bars.
    TChartAxis* axis = FYMandatory ? FGetHorizAxis : FGetVertAxis;
    if (FCustomBarSize != 0) {
        // Bar sizes are held within the pixel limit: the bar bounds add them to positions.
        IBarSize = ClampPx(FCustomBarSize);
    } else if (IMaxBarPoints <= 0 || !axis) {
        // With no slots or no base axis, bars get zero size and the margins below add nothing.
        IBarSize = 0;
    } else {
        int space;
        if (FAutoBarSize) {
            // AutoBarSize divides the axis pixels over the axis range plus two. Example: a 600 px
            // axis from 0 to 4 gives 600 / 6 = 100 px per slot.
            const double places = axis->Maximum() + 2 - axis->Minimum();
            space = places != 0 ? int(Round(axis->IAxisSize / places)) : 0;
        } else if (axis->Automatic()) {
            // An automatic axis shares its pixels evenly over the slots: 600 px and 8 slots give
            // 75 px.
            space = axis->IAxisSize / IMaxBarPoints;
        } else {
            // A manual axis measures the data span plus one mean step in pixels. Example: base
            // values 0..10 over 5 points give a step of 2, so the span measured is 0..12, then
            // split over the slots.
            const double lo = FNotMandatory->MinValue(), hi = FNotMandatory->MaxValue();
            const double step = Count() > 0 ? (hi - lo) / Count() : 0;
            space = std::abs(axis->CalcPosValue(hi + step) - axis->CalcPosValue(lo)) / IMaxBarPoints;
        }
        // Example: BarWidthPercent 70 over a 100 px slot with 3 bars gives 70 / 3 = 23 by integer
        // division. The odd result is then raised to 24.
        IBarSize = ClampPx(Round(FBarWidthPercent * 0.01 * space) / std::max(1, INumBars));
        // An even size lets IBarSize / 2 centre a bar exactly on its point.
        if (IBarSize > 0 && IBarSize % 2 == 1) ++IBarSize;
    }
    // The same margin is added at both ends of the base axis, so the first and last bars are not
    // cut off.
    const int margin = BarMargin();
    MarginA += margin;
    MarginB += margin;
}

// Example: IBarSize 24 and 3 bars give 72 with side margins and 36 without. mbSideAll gives every
// point its own slot, so one bar width is used there.
int TCustomBarSeries::BarMargin() const {
    int result = IBarSize;
    if (FMultiBar != mbSideAll) result *= INumBars;
    return FSideMargins ? result : result / 2;
}

// Shifts a bar across its slot by a share of its width: 50 percent of 24 px moves it 12 px. The
// sum is formed in 64 bits and then clamped to pixel range.
int TCustomBarSeries::ApplyBarOffset(int Position) const {
    if (FOffsetPercent == 0) return Position;
    return ClampPx(Int64(Position) + RoundPx(FOffsetPercent * 0.01 * IBarSize));
}

// Starts from the series style and lets the OnGetBarStyle handler change it, by reference, for
// this one point.
TBarStyle TCustomBarSeries::GetBarStyle(int ValueIndex) {
    TBarStyle result = FBarStyle;
    OnGetBarStyle.FireOrStop({this, FParent}, this, ValueIndex, result);
    return result;
}

// The base class reserves no room; the subclasses return the font height or a text width.
int TCustomBarSeries::InternalCalcMarkLength(int) {
    return 0;
}

int TCustomBarSeries::MarksCalloutDistance() const {
    return FMarks->HasCallout() ? FMarks->Callout()->Distance() : 0;
}

// The mark font is assigned first so the text measures in InternalCalcMarkLength use it. A visible
// frame counts on both sides. Example: font 13, arrow 20 and frame width 1 give 35.
int TCustomBarSeries::CalcMarkLength(int ValueIndex) {
    if (Count() == 0 || !FMarks->Visible() || !FParent) return 0;
    FParent->Canvas()->AssignFont(FMarks->Font());
    int result = InternalCalcMarkLength(ValueIndex) + FMarks->ArrowLength();
    if (FMarks->Frame()->Visible()) result += 2 * FMarks->Frame()->Width();
    return result;
}

// ---- origins -------------------------------------------------------------------------------------

double TCustomBarSeries::PointOrigin(int ValueIndex, bool SumAll) {
    // Gives the value at which this point's bar starts. For stacked modes, it sums the earlier
    // same-class, same-group active series at this index, counting only values with this point's
    // sign. Example: earlier values 5 and -3 give an origin of 5 for a value of 4, and -3 for a
    // value of -2. Zero values add nothing.
    switch (FMultiBar) {
    case mbStacked:
    case mbStacked100: {
        double result = 0;
        if (!FParent) return result;
        const double v = FMandatory->Value(ValueIndex);
        for (int i = 0; i < FParent->SeriesCount(); ++i) {
            TChartSeries* s = FParent->Series(i);
            // Without SumAll the sum stops at this series, so only series listed before it stack
            // below it.
            if (!SumAll && s == this) break;
            if (!s->Active() || !SameClass(s) || s->Count() <= ValueIndex) continue;
            if (static_cast<TCustomBarSeries*>(s)->FStackGroup != FStackGroup) continue;
            const double o = s->GetOriginValue(ValueIndex);
            // Positive and negative values stack apart.
            if ((v >= 0 && o > 0) || (v < 0 && o < 0)) result += o;
        }
        return result;
    }
    case mbSelfStack: {
        // A self-stacked point starts where its earlier points end: values 2, 3, 4 put the third
        // point's origin at 5.
        double result = 0;
        for (int i = 0; i < ValueIndex; ++i)
            result += FMandatory->Value(i);
        return result;
    }
    default:
        // The other modes start from YOrigin; OriginPos uses it only when UseYOrigin is set.
        return FOrigin;
    }
}

bool TCustomBarSeries::StacksBars() const {
    return FMultiBar == mbStacked || FMultiBar == mbStacked100 || FMultiBar == mbSelfStack;
}

// A self-stacked series occupies the single base coordinate equal to its list index. Otherwise the
// base range comes from the X values for vertical bars and from the Y values for horizontal ones.
double TCustomBarSeries::BaseMinValue() {
    if (FMultiBar == mbSelfStack) return SeriesIndex();
    return FYMandatory ? TChartSeries::MinXValue() : TChartSeries::MinYValue();
}

double TCustomBarSeries::BaseMaxValue() {
    // mbSideAll lays every point of every series side by side: 5 earlier points and 7 own points
    // give a maximum of 11.
    if (FMultiBar == mbSideAll) return Count() + IPreviousCount - 1;
    if (FMultiBar == mbSelfStack) return SeriesIndex();
    return FYMandatory ? TChartSeries::MaxXValue() : TChartSeries::MaxYValue();
}

// Returns the left or top edge of the bar across the base axis, in pixels.
int TCustomBarSeries::BaseBarPos(int ValueIndex) {
    auto basePos = [this](double Value) {
        return FYMandatory ? FGetHorizAxis->CalcXPosValue(Value) : FGetVertAxis->CalcYPosValue(Value);
    };
    auto pointPos = [this, ValueIndex] {
        return FYMandatory ? TChartSeries::CalcXPos(ValueIndex) : TChartSeries::CalcYPos(ValueIndex);
    };
    int result;
    switch (FMultiBar) {
    case mbSideAll:
        // mbSideAll places point i at base coordinate i + IPreviousCount, centred on it.
        result = basePos(ValueIndex + IPreviousCount) - IBarSize / 2;
        break;
    case mbSelfStack:
        result = basePos(SeriesIndex()) - IBarSize / 2;
        break;
    case mbNone:
        result = pointPos() - IBarSize / 2;
        break;
    default:
        // Side and stacked bars are placed around the point by slot. Example: IBarSize 24 and 3
        // bars give offsets of -36, -12 and +12 for IOrderPos 1, 2 and 3. The three bars then
        // cover point - 36 to point + 36.
        result = pointPos() + int(Round(IBarSize * (IOrderPos - INumBars * 0.5 - 1)));
        break;
    }
    // The offset percent is applied last, in every mode.
    return ApplyBarOffset(result);
}

// Returns the pixel at the value end of the bar. Unstacked bars use the plain value position;
// stacked bars add the point to its origin.
int TCustomBarSeries::ValueEndPos(int ValueIndex) {
    if (!StacksBars())
        return FYMandatory ? TChartSeries::CalcYPos(ValueIndex) : TChartSeries::CalcXPos(ValueIndex);
    const double value = FMandatory->Value(ValueIndex);
    if (FMultiBar == mbStacked100) {
        const double total = Stack100Total(ValueIndex);
        // Nothing to share out: the bar collapses onto the axis origin.
        if (total == 0) return ValuePos(0);
        // Stacked 100 scales to a percentage of the stack total: origin 30 plus value 20 over a
        // total of 200 plot at 25.
        return ValuePos((PointOrigin(ValueIndex, false) + value) * 100 / total);
    }
    return ValuePos(PointOrigin(ValueIndex, false) + value);
}

// Returns the pixel where the bar starts on the value axis. Stacked modes give the top of the
// segment below.
int TCustomBarSeries::OriginPos(int ValueIndex) {
    switch (FMultiBar) {
    case mbStacked:
    case mbSelfStack:
        return ValuePos(PointOrigin(ValueIndex, false));
    case mbStacked100: {
        const double total = Stack100Total(ValueIndex);
        return total == 0 ? ValuePos(0) : ValuePos(PointOrigin(ValueIndex, false) * 100 / total);
    }
    default:
        if (FUseOrigin) return ValuePos(FOrigin);
        // Without UseYOrigin, bars start at the value axis end instead of a value, whatever the
        // data range.
        return FYMandatory ? FGetVertAxis->IEndPos : FGetHorizAxis->IStartPos;
    }
}

// Adds room for marks on the side where values reach past the origin; an inverted value axis swaps
// the sides. Callers pass the margin at the smaller values first. Example: origin 0 with values
// -5..10 pads both sides; without UseYOrigin only the high side is padded. One extra pixel is
// added to the mark length.
void TCustomBarSeries::AddMarksMargins(int& LowMargin, int& HighMargin) {
    // -1: the room of the widest mark (a vertical bar's marks all take one font height).
    int length = CalcMarkLength(-1);
    if (length <= 0) return;
    ++length;
    TChartAxis* axis = MandatoryAxis();
    const bool inverted = axis && axis->Inverted();
    if (FUseOrigin && (FYMandatory ? MinYValue() : MinXValue()) < FOrigin)
        (inverted ? HighMargin : LowMargin) += length;
    if (!FUseOrigin || (FYMandatory ? MaxYValue() : MaxXValue()) > FOrigin)
        (inverted ? LowMargin : HighMargin) += length;
}

double TCustomBarSeries::MaxMandatoryValue(double Value) {
    // Stacked 100 always ends at 100, and starts at 0 in MinMandatoryValue.
    if (FMultiBar == mbStacked100) return 100;
    if (FMultiBar == mbSelfStack) {
        // A self-stacked bar reaches the sum of its points: 2 + 3 + 4 give 9.
        Value = FMandatory->Total();
    } else if (FMultiBar == mbStacked) {
        // Each stacked point ends at its origin plus its own value; the axis must reach the
        // highest such end.
        for (int i = 0; i < Count(); ++i)
            Value = std::max(Value, PointOrigin(i, false) + FMandatory->Value(i));
    }
    // The origin is included so that bars always have their base inside the axis range.
    if (FUseOrigin) Value = std::max(Value, FOrigin);
    return Value;
}

double TCustomBarSeries::MinMandatoryValue(double Value) {
    if (FMultiBar == mbStacked100) return 0;
    if (FMultiBar == mbStacked || FMultiBar == mbSelfStack) {
        // Stacked ends are checked the same way for the axis minimum, so negative stacks fit below
        // the origin.
        for (int i = 0; i < Count(); ++i)
            Value = std::min(Value, PointOrigin(i, false) + FMandatory->Value(i));
    }
    if (FUseOrigin) Value = std::min(Value, FOrigin);
    return Value;
}

// ---- depth, Z order, visible range ---------------------------------------------------------------

void TCustomBarSeries::CalcZOrder() {
    // Multi-bar series take the Z order of the first earlier active series of their class, so
    // side-by-side and stacked bars share one depth plane. mbNone series keep their own.
    if (FMultiBar != mbNone && FParent) {
        for (int i = 0; i < FParent->SeriesCount(); ++i) {
            TChartSeries* s = FParent->Series(i);
            if (s == this) break;
            if (s->Active() && SameClass(s)) {
                IZOrder = s->ZOrder();
                return;
            }
        }
    }
    TChartSeries::CalcZOrder();
}

void TCustomBarSeries::CalcDepthPositions() {
    TChartSeries::CalcDepthPositions();
    if (FDepthPercent == 0) return;
    // Trims the depth evenly at both ends. Example: Z 0..100 with DepthPercent 60 gives d = 40 *
    // 100 * 0.005 = 20, hence 20..80. A DepthPercent of 0 keeps the full depth.
    const int d = RoundPx((100.0 - FDepthPercent) * (double(EndZ) - StartZ) * 0.005);
    StartZ = ClampPx(Int64(StartZ) + d);
    EndZ = ClampPx(Int64(EndZ) - d);
}

bool TCustomBarSeries::IsPointInChartRect(int ValueIndex) {
    if (!FParent) return false;
    // The bounds are normalised first, because Overlap expects ordered corners and bars can come
    // reversed.
    return Overlap(Normalised(CalcBarBounds(ValueIndex)), FParent->ChartRect);
}

void TCustomBarSeries::CalcFirstLastVisibleIndex() {
    const int n = Count();
    // A self-stacked series shows all its points in one bar. An empty series gets first and last
    // index -1.
    if (FMultiBar == mbSelfStack || n == 0) {
        FFirstVisibleIndex = n > 0 ? 0 : -1;
        FLastVisibleIndex = n - 1;
        return;
    }
    // With one point per page, the 1-based page number selects the only visible point, or none
    // past the end.
    if (FParent && FParent->MaxPointsPerPage() == 1) {
        const int page = FParent->Page() - 1;
        FFirstVisibleIndex = FLastVisibleIndex = page < n ? page : -1;
        return;
    }
    TChartSeries::CalcFirstLastVisibleIndex();
    if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0) return;
    // A bar is wider than its point: take in the neighbours whose bars still show.
    auto same = [this](int a, int b) { return FNotMandatory->Value(a) == FNotMandatory->Value(b); };
    // Bars whose centre is off-screen can still overlap the chart rectangle, so the edges widen
    // while bars still show.
    while (FLastVisibleIndex < n - 1 && IsPointInChartRect(FLastVisibleIndex + 1))
        ++FLastVisibleIndex;
    // Points that share the edge point's base value are drawn together, so they are included as
    // well.
    while (FLastVisibleIndex < n - 1 && same(FLastVisibleIndex + 1, FLastVisibleIndex))
        ++FLastVisibleIndex;
    while (FFirstVisibleIndex > 0 && IsPointInChartRect(FFirstVisibleIndex - 1))
        --FFirstVisibleIndex;
    while (FFirstVisibleIndex > 0 && same(FFirstVisibleIndex - 1, FFirstVisibleIndex))
        --FFirstVisibleIndex;
}

// ---- drawing -------------------------------------------------------------------------------------

bool TCustomBarSeries::IsOrthogonal3D() const {
    return FParent && FParent->View3D() && FParent->Canvas()->IsOrthogonal();
}

// A positive DarkPen outlines each bar in a darkened copy of its colour: DarkPen 130 passes 125 to
// ApplyDark. The index -1 keeps the series pen as it is.
void TCustomBarSeries::PrepareBarPen(int ValueIndex) {
    TCanvas3D* canvas = FParent->Canvas();
    if (FDarkPen > 0 && ValueIndex != -1)
        canvas->AssignVisiblePenColor(FPen, ApplyDark(ValueColor(ValueIndex), Byte(255 - FDarkPen)));
    else
        canvas->AssignVisiblePen(FPen);
}

void TCustomBarSeries::SetPenBrushBar(TColor BarColor, int ValueIndex) {
    PrepareBarPen(ValueIndex);
    TColor back = FBrush->Color();
    // clTeeColor as brush colour means the chart's colour, which is used as the background for
    // patterned brushes.
    if (back == clTeeColor) back = FParent->Color();
    FParent->Canvas()->AssignBrush(FBrush, BarColor, back);
}

void TCustomBarSeries::DrawValue(int ValueIndex) {
    TChartSeries::DrawValue(ValueIndex);
    // A point coloured clNone draws nothing, not even its shadow.
    NormalBarColor = ValueColor(ValueIndex);
    if (NormalBarColor == clNone) return;
    TCanvas3D* canvas = FParent->Canvas();
    // Bounds are computed once and shared by DrawBar, DrawBevel and DrawTickLine through
    // FBarBounds.
    FBarBounds = CalcBarBounds(ValueIndex);
    const bool vertical = FYMandatory;
    // Gives the two ends of the bar along the value axis, in ascending pixel order.
    auto span = [&](int& a, int& b) {
        a = vertical ? std::min(FBarBounds.Top, FBarBounds.Bottom)
                     : std::min(FBarBounds.Left, FBarBounds.Right);
        b = vertical ? std::max(FBarBounds.Top, FBarBounds.Bottom)
                     : std::max(FBarBounds.Left, FBarBounds.Right);
    };
    int startPos = 0, endPos = 0;
    if (FShadow->Visible() && FShadow->Size() != 0) {
        const TRect bounds = FBarBounds;
        // The shadow is drawn by the bar code itself, so the bar colour, bounds and pen colour are
        // saved here and restored afterwards.
        const TColor barColor = NormalBarColor;
        const TColor penColor = FPen->Color();
        NormalBarColor = FShadow->Color();
        const TBarStyle style = GetBarStyle(ValueIndex);
        const bool rectangular = style == bsRectangle || style == bsRectGradient || style == bsBevel;
        // Smooth shadows apply only to rectangular styles. In 3D they follow the back face at
        // EndZ, as a rectangle or as four projected corners.
        if (FShadow->Smooth() && rectangular) {
            if (!FParent->View3D())
                FShadow->Draw(canvas, bounds);
            else if (canvas->IsOrthogonal())
                FShadow->Draw(canvas, canvas->CalcRect3D(bounds, EndZ));
            else {
                TFourPoints p;
                canvas->FourPointsFromRect(bounds, EndZ, p);
                FShadow->Draw(canvas, std::span<const TPoint>(p.data(), p.size()));
            }
        } else {
            // A hard shadow is the bar shape moved across by one shadow size, with one end moved
            // along its length by the other.
            TRect r = bounds;
            if (vertical) {
                r = Shifted(r, FShadow->HorizSize(), 0);
                if (r.Bottom > r.Top)
                    r.Top += FShadow->VertSize();
                else
                    r.Bottom -= FShadow->VertSize();
            } else {
                r = Shifted(r, 0, FShadow->VertSize());
                if (r.Right > r.Left)
                    r.Right += FShadow->HorizSize();
                else
                    r.Left -= FShadow->HorizSize();
            }
            FBarBounds = r;
            // The shadow's pen takes the shadow colour without touching the series' pen.
            FPen->OnChange = TNotifyEvent();
            FPen->SetColor(FShadow->Color());
            TTeeBlend* blend =
                FShadow->Transparency() > 0 ? canvas->BeginBlending(r, FShadow->Transparency()) : nullptr;
            // The ends are taken from the shifted rectangle, now stored in FBarBounds.
            span(startPos, endPos);
            DrawBar(ValueIndex, startPos, endPos);
            if (blend) canvas->EndBlending(blend);
            // The saved pen colour and the series change handler go back before the real bar is
            // drawn.
            FPen->SetColor(penColor);
            FPen->OnChange = changedEvent();
        }
        // Restores the real bounds and colour that the shadow pass replaced.
        FBarBounds = bounds;
        NormalBarColor = barColor;
    }
    TTeeBlend* blend = nullptr;
    if (FTransparency > 0) {
        TRect r = FBarBounds;
        if (FParent->View3D()) {
            // In 3D the blended region must cover both the front and back faces, plus the pen
            // width around them.
            r = Union(canvas->RectFromRectZ(FBarBounds, StartZ), canvas->RectFromRectZ(FBarBounds, EndZ));
            if (FPen->Visible()) r = Inflated(r, FPen->Width());
        }
        blend = canvas->BeginBlending(r, FTransparency);
    }
    span(startPos, endPos);
    DrawBar(ValueIndex, startPos, endPos);
    if (blend) canvas->EndBlending(blend);
}

// Draws one bar in the current style. StartPos and EndPos are the value-axis ends in ascending
// pixel order. FBarBounds gives the extent across the bar.
void TCustomBarSeries::DrawBar(int BarIndex, int StartPos, int EndPos) {
    TCanvas3D* canvas = FParent->Canvas();
    SetPenBrushBar(NormalBarColor, BarIndex);
    const TBarStyle style = GetBarStyle(BarIndex);
    // The shapes are drawn in (base, value) coordinates: across the bar, and along its value.
    const bool vertical = FYMandatory;
    // P and R swap coordinates for horizontal bars, so one set of shape code serves both
    // orientations.
    auto P = [vertical](int Base, int Value) { return vertical ? Point(Base, Value) : Point(Value, Base); };
    auto R = [vertical](int Base0, int Value0, int Base1, int Value1) {
        return vertical ? Rect(Base0, Value0, Base1, Value1) : Rect(Value0, Base0, Value1, Base1);
    };
    const int lo = vertical ? FBarBounds.Left : FBarBounds.Top,
              hi = vertical ? FBarBounds.Right : FBarBounds.Bottom;
    const int v0 = vertical ? FBarBounds.Top : FBarBounds.Left,
              v1 = vertical ? FBarBounds.Bottom : FBarBounds.Right;
    // Example: vertical bounds Left 100, Right 124 with ends 50 and 200 give mid 112 and valueMid
    // 125. The diamond is then (112,50), (124,125), (112,200) and (100,125).
    const int mid = (lo + hi) / 2, valueMid = (StartPos + EndPos) / 2;
    // The end the shape points to: the top of a vertical bar, the right end of a horizontal one.
    const int tip = vertical ? StartPos : EndPos, tail = vertical ? EndPos : StartPos;
    const std::array<TPoint, 4> diamond = {P(mid, StartPos), P(hi, valueMid), P(mid, EndPos),
                                           P(lo, valueMid)};
    const TRect bar = R(lo, StartPos, hi, EndPos), reversed = R(lo, EndPos, hi, StartPos),
                whole = R(lo, v0, hi, v1);
    auto arrow = [&](int From, int To) {
        // The arrow head spans the full bar width and is half as long as it is wide.
        canvas->Arrow(true, P(mid, From), P(mid, To), hi - lo, (hi - lo) / 2, MiddleZ);
    };
    if (FParent->View3D()) {
        switch (style) {
        case bsPyramid:
            canvas->Pyramid(vertical, bar.Left, bar.Top, bar.Right, bar.Bottom, StartZ, EndZ, FDark3D);
            break;
        case bsInvPyramid:
            canvas->Pyramid(vertical, reversed.Left, reversed.Top, reversed.Right, reversed.Bottom, StartZ,
                            EndZ, FDark3D);
            break;
        case bsCilinder:
            canvas->Cylinder(vertical, whole.Left, whole.Top, whole.Right, whole.Bottom, StartZ, EndZ,
                             FDark3D);
            break;
        case bsEllipse:
            canvas->EllipseWithZ(FBarBounds, MiddleZ);
            break;
        case bsArrow:
            arrow(tail, tip);
            break;
        case bsInvArrow:
            arrow(tip, tail);
            break;
        case bsCone:
            canvas->Cone(vertical, bar.Left, bar.Top, bar.Right, bar.Bottom, StartZ, EndZ, FDark3D,
                         FConePercent);
            break;
        case bsInvCone:
            canvas->Cone(vertical, reversed.Left, reversed.Top, reversed.Right, reversed.Bottom, StartZ, EndZ,
                         FDark3D, FConePercent);
            break;
        case bsSlantCube: {
            // A cylinder of four sides.
            const int sides = TeeNumCylinderSides;
            // TeeNumCylinderSides is shared, so its value is saved, set to 4 for this one
            // cylinder, and put back.
            TeeNumCylinderSides = 4;
            canvas->Cylinder(vertical, whole.Left, whole.Top, whole.Right, whole.Bottom, StartZ, EndZ,
                             FDark3D);
            TeeNumCylinderSides = sides;
            break;
        }
        case bsDiamond:
            canvas->PolygonWithZ(diamond, MiddleZ);
            break;
        default:
            // Cube takes left, right, top, bottom, unlike the other shape calls.
            canvas->Cube(bar.Left, bar.Right, bar.Top, bar.Bottom, StartZ, EndZ, FDark3D);
            break;
        }
    } else {
        switch (style) {
        case bsPyramid:
        case bsCone: {
            // In 2D pyramids and cones are the same triangle, apex at the value end.
            const std::array<TPoint, 3> p = {P(lo, tail), P(mid, tip), P(hi, tail)};
            canvas->Polygon(p);
            break;
        }
        case bsInvPyramid:
        case bsInvCone: {
            const std::array<TPoint, 3> p = {P(lo, tip), P(mid, tail), P(hi, tip)};
            canvas->Polygon(p);
            break;
        }
        case bsEllipse:
            canvas->Ellipse(FBarBounds);
            break;
        case bsArrow:
            arrow(tail, tip);
            break;
        case bsInvArrow:
            arrow(tip, tail);
            break;
        case bsSlantCube:
            // A slant cube in 2D is a rectangle with a line along its middle.
            BarRectangle(NormalBarColor, bar);
            canvas->Line(P(mid, v0), P(mid, v1));
            break;
        case bsDiamond:
            canvas->Polygon(diamond);
            break;
        default:
            BarRectangle(NormalBarColor, bar);
            break;
        }
    }
    // Gradient, bevel and tick lines are drawn over the base shape, tick lines last.
    if (style == bsRectGradient) BarGradient(BarIndex, bar);
    if (style == bsBevel) DrawBevel();
    DrawTickLines(StartPos, EndPos, style);
}

void TCustomBarSeries::BarRectangle(TColor BarColor, int ALeft, int ATop, int ARight, int ABottom) {
    (void)BarColor;
    TCanvas3D* canvas = FParent->Canvas();
    // Only solid fills get special handling: a bar with zero width or height is drawn as a line in
    // the brush colour. A bar thinner than the pen gets an outline in that colour and no fill, so
    // it still shows.
    if (canvas->Brush()->Style() == bsSolid) {
        auto solidPenOfBrush = [canvas] {
            canvas->Pen()->SetColor(canvas->Brush()->Color());
            if (canvas->Pen()->Style() == psClear) canvas->Pen()->SetStyle(psSolid);
        };
        if (ARight == ALeft || ATop == ABottom) {
            solidPenOfBrush();
            canvas->Line(ALeft, ATop, ARight, ABottom);
        } else if (std::abs(ARight - ALeft) < canvas->Pen()->Width() ||
                   std::abs(ABottom - ATop) < canvas->Pen()->Width()) {
            solidPenOfBrush();
            canvas->Brush()->SetStyle(bsClear);
        }
    }
    canvas->Rectangle(ALeft, ATop, ARight, ABottom);
}

TColor TCustomBarSeries::RelativeGradientColor(int ValueIndex) const {
    // Grades each bar's end colour by its value within the range from origin (or minimum) to
    // maximum.
    const double lo = FUseOrigin ? FOrigin : FMandatory->MinValue();
    const double hi = FMandatory->MaxValue();
    // Every bar of the same height: nothing to grade, a plain gradient.
    if (hi == lo) return NormalBarColor;
    // Example channel: range 0..100 and value 25, with a start channel of 255 and a bar channel of
    // 55. This gives 255 + round(-200 * 0.25) = 205. The clamp keeps values outside the range
    // within 0..255.
    const double ratio = (FMandatory->Value(ValueIndex) - lo) / (hi - lo);
    const TColor start = ColorToRGB(FGradient->StartColor()), bar = ColorToRGB(NormalBarColor);
    auto part = [&](int shift) {
        const int s = (int(start) >> shift) & 0xFF, b = (int(bar) >> shift) & 0xFF;
        return std::clamp(s + int(Round((b - s) * ratio)), 0, 255) << shift;
    };
    return TColor(part(0) | part(8) | part(16));
}

void TCustomBarSeries::BarGradient(int ValueIndex, TRect R) {
    TCanvas3D* canvas = FParent->Canvas();
    // A local copy lets each bar set its own end colour without changing the series gradient.
    TBarSeriesGradient gradient;
    gradient.Assign(FGradient);
    gradient.SetEndColor(FGradient->Relative() ? RelativeGradientColor(ValueIndex) : NormalBarColor);
    // The gradient is kept inside the pen by its width: in 2D the left and top move in 1 px, and
    // the right and bottom by the pen width.
    const int w = FPen->Visible() ? FPen->Width() : 0;
    if (!FParent->View3D()) {
        if (w) R = Rect(R.Left + 1, R.Top + 1, R.Right - w, R.Bottom - w);
        gradient.Draw(canvas, R);
    } else if (canvas->IsOrthogonal()) {
        if (w) R = Rect(R.Left + 1, R.Top + 1, R.Right + 1 - w, R.Bottom + 1 - w);
        // Orthogonal 3D fills the front face at StartZ; otherwise the four projected corners are
        // each moved inward by w.
        gradient.Draw(canvas, canvas->CalcRect3D(R, StartZ));
    } else {
        TFourPoints p;
        canvas->FourPointsFromRect(R, StartZ, p);
        p[0] = Point(p[0].X + w, p[0].Y + w);
        p[1] = Point(p[1].X - w, p[1].Y + w);
        p[2] = Point(p[2].X - w, p[2].Y - w);
        p[3] = Point(p[3].X + w, p[3].Y - w);
        gradient.Draw(canvas, p);
    }
}

void TCustomBarSeries::DrawBevel() {
    TCanvas3D* canvas = FParent->Canvas();
    const bool view3D = FParent->View3D();
    // Bevels are drawn only in 2D or orthogonal 3D, where the front face is an upright rectangle.
    if (view3D && !canvas->IsOrthogonal()) return;
    TRect r = FBarBounds;
    if (FPen->Visible()) {
        // The bevel stays inside the pen. In 3D one pixel is added back at the right and bottom
        // before projecting to the front face.
        r = Inflated(r, -FPen->Width());
        if (view3D) {
            ++r.Right;
            ++r.Bottom;
        }
    }
    if (view3D) r = canvas->CalcRect3D(r, StartZ);
    // Frame3D draws the bevel edges in a brightened and a darkened copy of the bar colour,
    // FBevelSize pixels wide.
    canvas->Frame3D(r, ApplyBright(NormalBarColor, DarkerColorQuantity),
                    ApplyDark(NormalBarColor, DarkColorQuantity), FBevelSize);
}

void TCustomBarSeries::DrawTickLines(int StartPos, int EndPos, TBarStyle BarStyle) {
    if (!FTickLines->Visible()) return;
    // Ticks come from the value axis: the vertical axis for vertical bars.
    TChartAxis* axis = FYMandatory ? FGetVertAxis : FGetHorizAxis;
    if (!axis) return;
    FParent->Canvas()->AssignVisiblePen(FTickLines);
    // Only ticks strictly inside the bar are drawn, so none lands on either end.
    for (int t : axis->Tick)
        if (t > StartPos && t < EndPos) DrawTickLine(t, BarStyle);
}

// The base class draws nothing; each orientation draws its own line.
void TCustomBarSeries::DrawTickLine(int, TBarStyle) {}

void TCustomBarSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
    PrepareBarPen(ValueIndex);
    BrushStyle = FBrush->Style();
    // As for bars, clTeeColor stands for the chart colour.
    BackColor = FBrush->Color() == clTeeColor ? FParent->Color() : FBrush->Color();
}

void TCustomBarSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
    TChartSeries::DrawLegendShape(ValueIndex, Rect);
}

// ---- click test ----------------------------------------------------------------------------------

int TCustomBarSeries::Clicked(int X, int Y) {
    // Tests the visible points in index order and returns the first hit, or -1. Where bars
    // overlap, the lower index wins. The last index is clamped to the current count.
    if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0) return -1;
    const TPoint p = Point(X, Y);
    const int last = std::min(FLastVisibleIndex, Count() - 1);
    for (int i = FFirstVisibleIndex; i <= last; ++i)
        if (InternalClicked(i, p)) return i;
    return -1;
}

// The base class never hits; each orientation supplies its own shape test.
bool TCustomBarSeries::InternalClicked(int, const TPoint&) {
    return false;
}

// ---- gallery -------------------------------------------------------------------------------------

void TCustomBarSeries::PrepareForGallery(bool IsEnabled) {
    TChartSeries::PrepareForGallery(IsEnabled);
    // Gallery look: wider gradient bars with a dark pen. SetMultiBar also resets sibling series to
    // mbNone.
    FBarWidthPercent = 85;
    FBarStyle = bsRectGradient;
    FGradient->SetVisible(true);
    SetMultiBar(mbNone);
    FDarkPen = 130;
}

namespace {
// X values other than 0, 1, 2, ... at the point indexes.
bool hasNonSequentialX(TChartSeries* Series) {
    TChartValueList* x = Series->XValues();
    for (int i = 0; i < x->Count(); ++i)
        if (x->Value(i) != i) return true;
    return false;
}
} // namespace

void TCustomBarSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
    bool otherHasX = false;
    if (TCustomAxisPanel* chart = ParentChart())
        for (int i = 0; i < chart->SeriesCount() && !otherHasX; ++i) {
            TChartSeries* s = chart->GetSeries(i);
            otherHasX = s != this && s->ClassType() == ClassType() && hasNonSequentialX(s);
        }
    // Sample points get generated X values only when another series of exactly this class has X
    // values that are not the point indexes. Otherwise only mandatory values are generated, so
    // bars line up by index.
    TChartSeries::AddSampleValues(NumValues, otherHasX ? OnlyMandatory : true);
}

int TCustomBarSeries::NumSampleValues() {
    if (FParent)
        for (int i = 0; i < FParent->SeriesCount(); ++i) {
            TChartSeries* s = FParent->Series(i);
            // A new bar series copies the point count of the first other bar series with points,
            // else 6, so side-by-side bars line up.
            if (s != this && s->InheritsFrom(TCustomBarSeries::StaticClass()) && s->Count() > 0)
                return s->Count();
        }
    return 6;
}

void TCustomBarSeries::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    TChartSeries::CreateSubGallery(AddSubChart);
    // Entries are added in the order that SetSubGallery's indexes expect: Colors 1, Pyramid 2,
    // Ellipse 3, InvPyramid 4, Gradient 5. Then come the three stack entries 6 to 8 when
    // SubGalleryStack is true, then Sides and SideAll.
    for (const String* text :
         {&TeeMsg_Colors, &TeeMsg_Pyramid, &TeeMsg_Ellipse, &TeeMsg_InvPyramid, &TeeMsg_Gradient})
        AddSubChart.FireAndForget(this, *text);
    if (SubGalleryStack())
        for (const String* text : {&TeeMsg_Stack, &TeeMsg_Stack100, &TeeMsg_SelfStack})
            AddSubChart.FireAndForget(this, *text);
    AddSubChart.FireAndForget(this, TeeMsg_Sides);
    AddSubChart.FireAndForget(this, TeeMsg_SideAll);
}

void TCustomBarSeries::SetSubGallery(TChartSeries* ASeries, int Index) {
    auto* bar = static_cast<TCustomBarSeries*>(ASeries);
    switch (Index) {
    case 0:
        return;
    case 1:
        ASeries->SetColorEachPoint(true);
        return;
    case 2:
        bar->SetBarStyle(bsPyramid);
        return;
    case 3:
        bar->SetBarStyle(bsEllipse);
        return;
    case 4:
        bar->SetBarStyle(bsInvPyramid);
        return;
    case 5:
        bar->SetBarStyle(bsRectGradient);
        return;
    default:
        break;
    }
    TCustomAxisPanel* chart = ASeries->ParentChart();
    // Multi-bar modes need a second series to show. A lone series gets a twin of its class with
    // two points each, and the same index is applied to the twin. The chart then holds two series,
    // so the recursion goes no deeper.
    if (chart && chart->SeriesCount() == 1) {
        ASeries->FillSampleValues(2);
        auto* other = static_cast<TCustomBarSeries*>(ASeries->ClassType()->CreateComponent(ASeries->Owner()));
        other->SetName(TeeGetUniqueName(ASeries->Owner(), QStringLiteral("Series")));
        other->SetTitle(String());
        chart->AddSeries(other);
        other->FillSampleValues(2);
        other->Marks()->SetVisible(false);
        other->SetBarWidthPercent(bar->BarWidthPercent());
        ASeries->Marks()->SetVisible(false);
        SetSubGallery(other, Index);
    }
    // Without the stack entries, Sides and SideAll sit at 6 and 7; adding 3 maps them to 9 and 10.
    if (!SubGalleryStack()) Index += 3;
    switch (Index) {
    case 6:
        bar->SetMultiBar(mbStacked);
        break;
    case 7:
        bar->SetMultiBar(mbStacked100);
        break;
    case 8:
        bar->SetMultiBar(mbSelfStack);
        break;
    case 9:
        bar->SetMultiBar(mbSide);
        break;
    case 10:
        bar->SetMultiBar(mbSideAll);
        break;
    default:
        // Other indexes fall to the base class's own gallery entries.
        TChartSeries::SetSubGallery(ASeries, Index);
        break;
    }
}

// ---- TBarSeries ----------------------------------------------------------------------------------

int TBarSeries::ValuePos(double Value) {
    // Vertical bars measure their values on the vertical axis.
    return CalcYPosValue(Value);
}

void TBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
    TCustomBarSeries::CalcHorizMargins(LeftMargin, RightMargin);
    // Bar widths pad the horizontal (base) axis.
    InternalApplyBarMargin(LeftMargin, RightMargin);
}

void TBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
    TCustomBarSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    // Bottom goes first as the side of the smaller values, matching AddMarksMargins.
    AddMarksMargins(BottomMargin, TopMargin);
}

int TBarSeries::InternalCalcMarkLength(int) {
    // Each vertical bar mark takes one line of text, so its length along the value axis is the
    // font height.
    return FParent->Canvas()->FontHeight();
}

double TBarSeries::MaxYValue() {
    // The value axis range includes stacked totals and the origin; the base range comes from
    // BaseMinValue and BaseMaxValue.
    return MaxMandatoryValue(TCustomBarSeries::MaxYValue());
}

double TBarSeries::MinYValue() {
    return MinMandatoryValue(TCustomBarSeries::MinYValue());
}

double TBarSeries::MinXValue() {
    return BaseMinValue();
}

double TBarSeries::MaxXValue() {
    return BaseMaxValue();
}

int TBarSeries::CalcXPos(int ValueIndex) {
    return BaseBarPos(ValueIndex);
}

int TBarSeries::CalcYPos(int ValueIndex) {
    return ValueEndPos(ValueIndex);
}

int TBarSeries::GetOriginPos(int ValueIndex) {
    return OriginPos(ValueIndex);
}

// Builds the bar rectangle: Left from the base position, Top at the value end, Bottom at the
// origin. On screen, Top is above Bottom only for upward bars.
TRect TBarSeries::CalcBarBounds(int ValueIndex) {
    TRect r;
    r.Left = CalcXPos(ValueIndex);
    // At 100 percent width bars reach their neighbour's edge, less half the pen, so they touch. An
    // inverted axis uses the previous point. The last point uses its own size. Custom sizes and
    // self stacking keep the plain width.
    if (FBarWidthPercent == 100 && FCustomBarSize == 0 && FMultiBar != mbSelfStack) {
        const int pw = FPen->Visible() ? std::max(1, FPen->Width()) : 0;
        if (FGetHorizAxis->Inverted())
            r.Right = ValueIndex > 0 ? CalcXPos(ValueIndex - 1) : r.Left + IBarSize + pw;
        else
            r.Right = ValueIndex < Count() - 1 ? CalcXPos(ValueIndex + 1) + 1 - pw / 2
                                               : r.Left + IBarSize + 1 - pw / 2;
    } else {
        // Example: Left 100 and IBarSize 24 give Right 125.
        r.Right = r.Left + IBarSize + 1;
    }
    r.Top = CalcYPos(ValueIndex);
    r.Bottom = GetOriginPos(ValueIndex);
    // Without a pen, the fill grows one pixel at the lower screen end and at the right, to cover
    // where the outline would be.
    if (!FPen->Visible()) {
        if (r.Bottom > r.Top)
            ++r.Bottom;
        else
            ++r.Top;
        ++r.Right;
    }
    return r;
}

void TBarSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) {
    TCustomBarSeries::CalcSelectionPos(ValueIndex, X, Y);
    // Selection marks sit at the bar centre, since CalcXPos gives the left edge.
    X += IBarSize / 2;
}

bool TBarSeries::DrawSeriesForward(int ValueIndex) {
    // Stacked bars draw in an order set by the value axis direction; other modes keep the base
    // order.
    if (!StacksBars()) return TCustomBarSeries::DrawSeriesForward(ValueIndex);
    return !FGetVertAxis->Inverted();
}

bool TBarSeries::MoreSameZOrder() {
    // mbSideAll bars each have their own slot, so they do not count as sharing a Z order.
    return FMultiBar != mbSideAll && TCustomBarSeries::MoreSameZOrder();
}

void TBarSeries::DrawTickLine(int Pos, TBarStyle BarStyle) {
    TCanvas3D* canvas = FParent->Canvas();
    const int l = FBarBounds.Left, r = FBarBounds.Right, t = FBarBounds.Top, b = FBarBounds.Bottom;
    switch (BarStyle) {
    case bsRectangle:
    case bsRectGradient:
    case bsBevel:
        // Each tick crosses the front face. In 3D it also runs back along the depth of one side
        // face. The right face is used when TeeCull is false for three of its projected corners;
        // otherwise the left face is used when TeeCull is true for its corners.
        canvas->HorizLine3D(l, r, Pos, StartZ);
        if (FParent->View3D()) {
            if (!TeeCull(Projected(canvas, r, b, StartZ), Projected(canvas, r, b, EndZ),
                         Projected(canvas, r, t, EndZ)))
                canvas->ZLine3D(r, Pos, StartZ, EndZ);
            else if (TeeCull(Projected(canvas, l, b, StartZ), Projected(canvas, l, b, EndZ),
                             Projected(canvas, l, t, EndZ)))
                canvas->ZLine3D(l, Pos, StartZ, EndZ);
        }
        break;
    case bsArrow: {
        // On arrows, tick lines cover the middle half of the bar width, at the mid depth.
        const int q = (r - l) / 4;
        canvas->HorizLine3D(l + q, r - q, Pos, MiddleZ);
        break;
    }
    default:
        break;
    }
}

void TBarSeries::DrawMark(int ValueIndex, const String& St, TSeriesMarkPosition* APosition) {
    const int distance = MarksCalloutDistance();
    // Example: arrow 20 and callout distance 5 lift the mark 25 px above the bar end.
    int length = FMarks->ArrowLength() + distance;
    // A smaller origin Y means the bar grows downward. The mark then moves below it: with height
    // 15, length becomes -40.
    if (GetOriginPos(ValueIndex) < APosition->ArrowFrom.Y) {
        // A bar below its origin: the mark goes under it.
        APosition->ArrowFrom.Y += distance;
        length = -length - APosition->Height;
    } else {
        APosition->ArrowFrom.Y -= distance;
    }
    // Mark positions are based on the bar's left edge; half the bar width centres them.
    const int h = IBarSize / 2;
    APosition->LeftTop = Point(APosition->LeftTop.X + h, APosition->LeftTop.Y - length);
    APosition->ArrowTo = Point(APosition->ArrowTo.X + h, APosition->ArrowTo.Y - length);
    APosition->ArrowFrom.X += h;
    // With AutoMarkPosition set, AntiOverlap may move this mark against those drawn since the
    // first visible point.
    if (FAutoMarkPosition) FMarks->AntiOverlap(FFirstVisibleIndex, ValueIndex, APosition);
    TCustomBarSeries::DrawMark(ValueIndex, St, APosition);
}

bool TBarSeries::InternalClicked(int ValueIndex, const TPoint& P) {
    TCanvas3D* canvas = FParent->Canvas();
    const bool view3D = FParent->View3D();
    // In 2D a point outside the bar's columns misses at once. In 3D projection can move the bar,
    // so that test waits.
    const int x0 = CalcXPos(ValueIndex), x1 = x0 + IBarSize;
    if (!view3D && (P.X < x0 || P.X > x1)) return false;
    int y = CalcYPos(ValueIndex), o = GetOriginPos(ValueIndex);
    // y and o are sorted so that y is the upper pixel.
    if (y > o) std::swap(y, o);
    switch (FBarStyle) {
    case bsPyramid:
    case bsCone:
    case bsInvPyramid:
    case bsInvCone: {
        // Pyramids and cones point up: the apex is at the value end. Inverted ones have their apex
        // at the origin.
        const bool upward = FBarStyle == bsPyramid || FBarStyle == bsCone;
        const int apexY = upward ? y : o, baseY = upward ? o : y;
        if (!view3D) return PointInTriangle(P, x0, x1, apexY, baseY);
        // The 3D triangle runs from the front-face base to the apex at mid depth.
        const std::array<TPoint, 3> poly = {Projected(canvas, x0, baseY, StartZ),
                                            Projected(canvas, x1, baseY, StartZ),
                                            Projected(canvas, x0 + IBarSize / 2, apexY, MiddleZ)};
        return PointInPolygon(P, poly);
    }
    default:
        break;
    }
    TPoint p = P;
    if (view3D) {
        // Back from the front face's projection to the bar's own plane.
        const TPoint shifted = Projected(canvas, x0, y, StartZ);
        p = Point(P.X - (shifted.X - x0), P.Y - (shifted.Y - y));
        if (p.X < x0 || p.X > x1) return false;
    }
    // Other styles test the rectangle, or the ellipse inscribed in it.
    if (FBarStyle == bsEllipse) return PointInEllipse(p, x0, y, x1, o);
    return p.Y >= y && p.Y <= o;
}

// ---- THorizBarSeries -----------------------------------------------------------------------------

int THorizBarSeries::ValuePos(double Value) {
    // Horizontal bars measure their values on the horizontal axis.
    return CalcXPosValue(Value);
}

void THorizBarSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
    TCustomBarSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    // Bar heights pad the vertical (base) axis; marks pad left and right.
    InternalApplyBarMargin(TopMargin, BottomMargin);
}

void THorizBarSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
    TCustomBarSeries::CalcHorizMargins(LeftMargin, RightMargin);
    AddMarksMargins(LeftMargin, RightMargin);
}

int THorizBarSeries::InternalCalcMarkLength(int ValueIndex) {
    // Index -1 asks for the widest mark, so the margin fits every mark; otherwise the mark's own
    // text width is used.
    if (ValueIndex == -1) return MaxMarkWidth();
    return FParent->Canvas()->TextWidth(GetMarkText(ValueIndex));
}

double THorizBarSeries::MaxXValue() {
    return MaxMandatoryValue(TCustomBarSeries::MaxXValue());
}

double THorizBarSeries::MinXValue() {
    return MinMandatoryValue(TCustomBarSeries::MinXValue());
}

double THorizBarSeries::MinYValue() {
    return BaseMinValue();
}

double THorizBarSeries::MaxYValue() {
    return BaseMaxValue();
}

int THorizBarSeries::CalcYPos(int ValueIndex) {
    return BaseBarPos(ValueIndex);
}

int THorizBarSeries::CalcXPos(int ValueIndex) {
    return ValueEndPos(ValueIndex);
}

int THorizBarSeries::GetOriginPos(int ValueIndex) {
    return OriginPos(ValueIndex);
}

TRect THorizBarSeries::CalcBarBounds(int ValueIndex) {
    TRect r;
    r.Top = CalcYPos(ValueIndex);
    // At 100 percent the bar reaches the neighbouring point's edge: the previous point when the
    // axis is not inverted, the next when it is. Ascending Y then puts that neighbour on the
    // nearer side. The first or last point uses its own height less the pen.
    if (FBarWidthPercent == 100 && FCustomBarSize == 0 && FMultiBar != mbSelfStack) {
        const int pw = FPen->Visible() ? FPen->Width() : 0;
        if (FGetVertAxis->Inverted())
            r.Bottom = ValueIndex < Count() - 1 ? CalcYPos(ValueIndex + 1) : r.Top + IBarSize - pw;
        else
            r.Bottom = ValueIndex > 0 ? CalcYPos(ValueIndex - 1) : r.Top + IBarSize - pw;
    } else {
        // Example: Top 100 and IBarSize 24 give Bottom 123.
        r.Bottom = r.Top + IBarSize - 1;
    }
    r.Right = CalcXPos(ValueIndex);
    r.Left = GetOriginPos(ValueIndex);
    // Without a pen, a bar running left of its origin grows one pixel at each end; otherwise the
    // right end grows. Either way the bottom grows by one.
    if (!FPen->Visible()) {
        if (r.Left >= r.Right) {
            ++r.Left;
            --r.Right;
        } else {
            ++r.Right;
        }
        ++r.Bottom;
    }
    return r;
}

void THorizBarSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) {
    TCustomBarSeries::CalcSelectionPos(ValueIndex, X, Y);
    // Selection marks sit at the bar centre, since CalcYPos gives the top edge.
    Y += IBarSize / 2;
}

bool THorizBarSeries::DrawSeriesForward(int ValueIndex) {
    switch (FMultiBar) {
    case mbNone:
        return TCustomBarSeries::DrawSeriesForward(ValueIndex);
    case mbSide:
    case mbSideAll:
        // Side-by-side horizontal bars always draw in reverse order; stacked ones follow the value
        // axis direction.
        return false;
    default:
        return !FGetHorizAxis->Inverted();
    }
}

void THorizBarSeries::DrawTickLine(int Pos, TBarStyle BarStyle) {
    TCanvas3D* canvas = FParent->Canvas();
    const int l = FBarBounds.Left, r = FBarBounds.Right, t = FBarBounds.Top, b = FBarBounds.Bottom;
    switch (BarStyle) {
    case bsRectangle:
    case bsRectGradient:
    case bsBevel:
        // Each tick crosses the front face. In 3D it also runs back along the top face when
        // TeeCull is false for its corners, otherwise along the bottom face when TeeCull is true
        // for that face's corners.
        canvas->VertLine3D(Pos, t, b, StartZ);
        if (FParent->View3D()) {
            if (!TeeCull(Projected(canvas, r, t, StartZ), Projected(canvas, r, t, EndZ),
                         Projected(canvas, l, t, EndZ)))
                canvas->ZLine3D(Pos, t, StartZ, EndZ);
            else if (TeeCull(Projected(canvas, r, b, StartZ), Projected(canvas, r, b, EndZ),
                             Projected(canvas, l, b, EndZ)))
                canvas->ZLine3D(Pos, b, StartZ, EndZ);
        }
        break;
    case bsArrow: {
        // On arrows, tick lines cover the middle half of the bar height, at the mid depth.
        const int q = (b - t) / 4;
        canvas->VertLine3D(Pos, t + q, b - q, MiddleZ);
        break;
    }
    default:
        break;
    }
}

void THorizBarSeries::DrawMark(int ValueIndex, const String& St, TSeriesMarkPosition* APosition) {
    const int distance = MarksCalloutDistance();
    int length = FMarks->ArrowLength() + distance;
    // A value end left of the origin puts the mark left of the bar: length becomes negative and
    // also spans the mark width.
    const bool leftOfOrigin = APosition->ArrowFrom.X < GetOriginPos(ValueIndex);
    if (leftOfOrigin) length = -length - APosition->Width;
    const int h = IBarSize / 2;
    // LeftTop moves by half the mark size as well as by length, and by half the bar height to the
    // bar's centre line.
    APosition->LeftTop = Point(APosition->LeftTop.X + length + APosition->Width / 2,
                               APosition->LeftTop.Y + h + APosition->Height / 2);
    APosition->ArrowTo = Point(APosition->ArrowTo.X + length, APosition->ArrowTo.Y + h);
    APosition->ArrowFrom =
        Point(APosition->ArrowFrom.X + (leftOfOrigin ? -distance : distance), APosition->ArrowFrom.Y + h);
    TCustomBarSeries::DrawMark(ValueIndex, St, APosition);
}

bool THorizBarSeries::InternalClicked(int ValueIndex, const TPoint& P) {
    TCanvas3D* canvas = FParent->Canvas();
    const bool view3D = FParent->View3D();
    const int y0 = CalcYPos(ValueIndex), y1 = y0 + IBarSize;
    // As for vertical bars, 2D rejects points outside the bar's rows first.
    if (!view3D && (P.Y < y0 || P.Y > y1)) return false;
    int x = CalcXPos(ValueIndex), o = GetOriginPos(ValueIndex);
    // Ordered so that the origin is the left end.
    if (o > x) std::swap(x, o);
    switch (FBarStyle) {
    case bsPyramid:
    case bsCone:
    case bsInvPyramid:
    case bsInvCone: {
        // Outward styles have their apex at the value end; inverted ones at the origin.
        const bool outward = FBarStyle == bsPyramid || FBarStyle == bsCone;
        const int apexX = outward ? x : o, baseX = outward ? o : x;
        if (!view3D) return PointInHorizTriangle(P, y0, y1, apexX, baseX);
        const std::array<TPoint, 3> poly = {Projected(canvas, baseX, y0, StartZ),
                                            Projected(canvas, baseX, y1, StartZ),
                                            Projected(canvas, apexX, y0 + IBarSize / 2, MiddleZ)};
        return PointInPolygon(P, poly);
    }
    default:
        break;
    }
    TPoint p = P;
    if (view3D) {
        // In 3D the click is moved back by the offset of the front face's projection, then the row
        // range is tested again.
        const TPoint shifted = Projected(canvas, o, y0, StartZ);
        p = Point(P.X - (shifted.X - o), P.Y - (shifted.Y - y0));
        if (p.Y < y0 || p.Y > y1) return false;
    }
    // Other styles test the rectangle from origin to value end, or its inscribed ellipse.
    if (FBarStyle == bsEllipse) return PointInEllipse(p, o, y0, x, y1);
    return p.X >= o && p.X <= x;
}
