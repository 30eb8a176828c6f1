// TCustomLineSeries and TCustomSeries: construction, copying, positions with stacking, the
// drawing passes and the segment step, markers, the hit test, margins, ranges and the legend.
#include "chart/series/CustomSeries.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeBlend.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HitTests.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/SeriesMarks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

// The length of the callout line from a point to its mark. CalcMarkLength adds the gap from
// MarksCalloutDistance to it to get the room a mark needs.
int MarksCalloutLength(TSeriesMarks* Marks) {
    return Marks->Callout()->Length();
}

int MarksCalloutDistance(TSeriesMarks* Marks) {
    return Marks->Callout()->Distance();
}

// Sets the callout's current length and its DefaultLength to the same value.
void SetMarksCalloutLength(TSeriesMarks* Marks, int Length) {
    Marks->Callout()->SetLength(Length);
    Marks->Callout()->DefaultLength = Length;
}

// Only DrawMark calls this, and only when the mandatory values run vertically.
void ApplyMarksArrowLength(TSeriesMarks* Marks, TSeriesMarkPosition* Position) {
    Marks->ApplyArrowLength(Position);
}

// The strings name the values of each enum in declaration order, so their positions must follow
// any change to the enum.
ORVO_IMPLEMENT_ENUM_TYPE(TTreatNullsStyle, "tnDontPaint", "tnSkip", "tnIgnore")
ORVO_IMPLEMENT_ENUM_TYPE(TCustomSeriesStack, "cssNone", "cssOverlap", "cssStack", "cssStack100")
ORVO_IMPLEMENT_EVENT_TYPE(TOnClickPointer)
ORVO_IMPLEMENT_EVENT_TYPE(TOnGetPointerStyle)
ORVO_IMPLEMENT_CLASS(TCustomLineSeries, TChartSeries)
ORVO_IMPLEMENT_CLASS(TCustomSeries, TCustomLineSeries)

// ---- TCustomLineSeries -----------------------------------------------------------------------

void TCustomLineSeries::Assign(TPersistent* Source) {
    // Only a TCustomLineSeries source passes on its null handling. Any other source goes straight
    // to the base Assign.
    if (auto* s = dynamic_cast<TCustomLineSeries*>(Source)) FTreatNulls = s->FTreatNulls;
    TChartSeries::Assign(Source);
}

void TCustomLineSeries::SetTreatNulls(TTreatNullsStyle Value) {
    // An unchanged value returns early, so no repaint happens.
    if (FTreatNulls == Value) return;
    FTreatNulls = Value;
    Repaint();
}

// ---- construction and copying ----------------------------------------------------------------

TCustomSeries::TCustomSeries(TComponent* AOwner) : TCustomLineSeries(AOwner) {
    // Every owned sub-object gets the series' change event, so editing the brush, pens, shadow or
    // gradient notifies the series. The setters below Assign into these objects and never replace
    // them, so the destructor always frees the same six objects.
    FAreaBrush = new TChartBrush(changedEvent());
    FAreaLinesPen = CreateChartPen();
    FOutLine = new TChartHiddenPen(changedEvent());
    FPointer = new TSeriesPointer(this);
    FShadow = new TTeeShadow(changedEvent());
    // A zero size turns the shadow off by default, because DrawAllValues runs the shadow pass only
    // when the size is not 0.
    FShadow->SetSize(0);
    FGradient = new TTeeGradient(changedEvent());
    SetDrawBetweenPoints(false);
}

TCustomSeries::~TCustomSeries() {
    delete FGradient;
    delete FAreaBrush;
    delete FAreaLinesPen;
    delete FShadow;
    delete FOutLine;
    delete FPointer;
}

// Fields are copied directly rather than through their setters, so no repaint is triggered per
// field. Only Transparency goes through its setter. The base Assign then copies TreatNulls and the
// inherited state.
void TCustomSeries::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCustomSeries*>(Source)) {
        FClickableLine = s->FClickableLine;
        FAreaBrush->Assign(s->FAreaBrush);
        FAreaColor = s->FAreaColor;
        FAreaLinesPen->Assign(s->FAreaLinesPen);
        FColorEachLine = s->FColorEachLine;
        FDark3D = s->FDark3D;
        FDrawArea = s->FDrawArea;
        FDrawLine = s->FDrawLine;
        FInvertedStairs = s->FInvertedStairs;
        FLineHeight = s->FLineHeight;
        FPointer->Assign(s->FPointer);
        FStacked = s->FStacked;
        FStairs = s->FStairs;
        FOutLine->Assign(s->FOutLine);
        FShadow->Assign(s->FShadow);
        SetTransparency(s->GetTransparency());
        FGradient->Assign(s->GetGradient());
    }
    TCustomLineSeries::Assign(Source);
}

void TCustomSeries::SetParentChart(TCustomAxisPanel* Value) {
    // The base call runs first so that FParent already holds the new chart when the pointer
    // receives it.
    TCustomLineSeries::SetParentChart(Value);
    FPointer->SetParentChart(FParent);
}

// ---- property setters ------------------------------------------------------------------------

void TCustomSeries::SetAreaChartBrush(TChartBrush* Value) {
    // Copies the settings into the series' own brush; the caller keeps ownership of Value.
    FAreaBrush->Assign(Value);
}

TBrushStyle TCustomSeries::AreaBrush() const {
    return FAreaBrush->Style();
}

void TCustomSeries::SetAreaBrush(TBrushStyle Value) {
    FAreaBrush->SetStyle(Value);
}

void TCustomSeries::SetAreaLinesPen(TChartPen* Value) {
    FAreaLinesPen->Assign(Value);
}

void TCustomSeries::SetOutLine(TChartHiddenPen* Value) {
    FOutLine->Assign(Value);
}

void TCustomSeries::SetPointer(TSeriesPointer* Value) {
    FPointer->Assign(Value);
}

void TCustomSeries::SetShadow(TTeeShadow* Value) {
    FShadow->Assign(Value);
}

void TCustomSeries::SetGradient(TTeeGradient* Value) {
    FGradient->Assign(Value);
}

void TCustomSeries::SetTransparency(int Value) {
    // The value is used as the blending percentage in BeginBlending. A value of 0 or less means
    // the drawing code does no blending.
    if (FTransparency == Value) return;
    FTransparency = Value;
    Repaint();
}

void TCustomSeries::SetStacked(TCustomSeriesStack Value) {
    if (FStacked == Value) return;
    FStacked = Value;
    // Every series of the chart that is a TCustomSeries inheriting from this series' class gets
    // the same mode, and that includes this series. FStacked is written directly, so there is only
    // one repaint instead of one per series.
    if (FParent) {
        for (int i = 0; i < FParent->SeriesCount(); ++i)
            if (auto* s = dynamic_cast<TCustomSeries*>(FParent->Series(i)); s && s->InheritsFrom(ClassType()))
                s->FStacked = Value;
    }
    Repaint();
}

// ---- queries ---------------------------------------------------------------------------------

bool TCustomSeries::SameClassOrigin(TChartSeries* Series) {
    // Only an exact class match counts. A series of a derived class is never summed into this
    // series' stack, even though SetStacked hands it the same mode.
    return Series && Series->ClassType() == ClassType();
}

TColor TCustomSeries::GetAreaBrushColor(TColor AColor) {
    // For example, with FAreaColor red and FColorEachPoint false, a blue point fills red. With
    // FColorEachPoint true, or the area colour left at clTeeColor, the point's own colour is used.
    return (FColorEachPoint || FAreaColor == clTeeColor) ? AColor : FAreaColor;
}

TSeriesPointerStyle TCustomSeries::DoGetPointerStyle(int ValueIndex) {
    // Starts from the pointer's style. The OnGetPointerStyle handler can replace it through the
    // reference argument.
    TSeriesPointerStyle style = FPointer->Style();
    OnGetPointerStyle.FireOrStop({this, FParent}, this, ValueIndex, style);
    return style;
}

bool TCustomSeries::RaiseClicked() {
    // A series also counts as clickable when its pointers show and OnClickPointer is assigned,
    // even if the base finds no reason.
    return TCustomLineSeries::RaiseClicked() || (FPointer->Visible() && OnClickPointer.Assigned());
}

bool TCustomSeries::IsPointInChartRect(int ValueIndex) {
    if (!FParent) return false;
    const int x = CalcXPos(ValueIndex);
    const int y = CalcYPos(ValueIndex);
    const int h = FPointer->HorizSize();
    const int v = FPointer->VertSize();
    const TRect& r = FParent->ChartRect;
    // A point counts when its marker box overlaps ChartRect at all, not just its centre. For
    // example, with Right 400 and h 4, x = 404 gives x - h = 400 <= 400, so the point is still
    // inside.
    return x - h <= r.Right && x + h >= r.Left && y - v <= r.Bottom && y + v >= r.Top;
}

int TCustomSeries::CalcMarkLength() {
    // The room one mark takes from its point is the callout line's length plus the gap before the
    // mark.
    return MarksCalloutLength(FMarks) + MarksCalloutDistance(FMarks);
}

// ---- stacking --------------------------------------------------------------------------------

double TCustomSeries::PointOrigin(int ValueIndex, bool SumAll) {
    // Sums the origin values at ValueIndex of the earlier series (or of all series when SumAll is
    // set), counting only active series of exactly this class that have that point. Only values
    // with the same sign as this point's value are added. For example, with v = 5 and origins 3,
    // -2 and 4 before it, the result is 7. An origin of 0 never adds anything.
    if (!FParent) return 0;
    const double v = FMandatory->Value(ValueIndex);
    double result = 0;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->Series(i);
        if (!SumAll && s == this) break;
        if (!s->Active() || !SameClassOrigin(s) || s->Count() <= ValueIndex) continue;
        const double o = s->GetOriginValue(ValueIndex);
        if ((v >= 0 && o > 0) || (v < 0 && o < 0)) result += o;
    }
    return result;
}

int TCustomSeries::CalcStackedPos(int ValueIndex, double Value) {
    const double origin = PointOrigin(ValueIndex, false);
    // With cssStack the point sits at the screen position of the sum below it plus its own value,
    // clamped by std::min to the axis' IEndPos.
    if (FStacked == cssStack) return std::min(MandatoryAxis()->IEndPos, CalcPosValue(origin + Value));
    const double total = PointOrigin(ValueIndex, true);
    // With cssStack100 the position is a percentage of the total over all series. For example,
    // origin 30, value 20 and total 200 give 25. A total of 0 puts the point at IEndPos.
    return total != 0 ? CalcPosValue((origin + Value) * 100.0 / total) : MandatoryAxis()->IEndPos;
}

static bool IsStacking(TCustomSeriesStack Stacked) {
    return Stacked == cssStack || Stacked == cssStack100;
}

int TCustomSeries::CalcXPos(int ValueIndex) {
    // Stacking applies to X only when the mandatory values are horizontal; otherwise the base
    // position is used.
    if (!FYMandatory && IsStacking(FStacked)) return CalcStackedPos(ValueIndex, FX->Value(ValueIndex));
    return TCustomLineSeries::CalcXPos(ValueIndex);
}

int TCustomSeries::CalcYPos(int ValueIndex) {
    if (FYMandatory && IsStacking(FStacked)) return CalcStackedPos(ValueIndex, FY->Value(ValueIndex));
    return TCustomLineSeries::CalcYPos(ValueIndex);
}

int TCustomSeries::GetOriginPos(int ValueIndex) {
    // When stacked, the origin of a point is the top of the stack beneath it, found with a value
    // of 0.
    if (IsStacking(FStacked)) return CalcStackedPos(ValueIndex, 0);
    // When not stacked, the origin is the end of the mandatory axis where the fill starts: IEndPos
    // of a vertical axis and IStartPos of a horizontal one, swapped when the axis is inverted.
    if (FYMandatory) return FGetVertAxis->Inverted() ? FGetVertAxis->IStartPos : FGetVertAxis->IEndPos;
    return FGetHorizAxis->Inverted() ? FGetHorizAxis->IEndPos : FGetHorizAxis->IStartPos;
}

void TCustomSeries::CalcZOrder() {
    // Overlapped and stacked series all take the chart's MaxZOrder, so they share one depth
    // instead of each getting its own.
    if (FStacked != cssNone && FParent)
        IZOrder = FParent->MaxZOrder();
    else
        TCustomLineSeries::CalcZOrder();
}

// ---- value ranges ----------------------------------------------------------------------------

double TCustomSeries::CalcMinMaxValue(bool IsMinimum) {
    // Nulls are skipped unless tnIgnore draws them at their value. When no point qualifies, the
    // result is 0. For example, values 3, null and -1 with tnSkip give a minimum of -1.
    bool any = false;
    double result = 0;
    for (int i = 0; i < Count(); ++i) {
        if (FTreatNulls != tnIgnore && IsNull(i)) continue;
        const double v = FMandatory->Value(i);
        if (!any || (IsMinimum ? v < result : v > result)) result = v;
        any = true;
    }
    return result;
}

namespace {
// The stacked extreme of the mandatory values: the plain extreme widened by every point's
// stacked sum.
double StackedExtreme(TCustomSeries* S, bool IsMinimum) {
    double result = S->CalcMinMaxValue(IsMinimum);
    // Only cssStack widens the range; cssOverlap keeps the plain extreme.
    if (S->Stacked() == cssStack) {
        for (int i = 0; i < S->Count(); ++i) {
            const double v = S->PointOrigin(i, false) + S->MandatoryValueList()->Value(i);
            result = IsMinimum ? std::min(result, v) : std::max(result, v);
        }
    }
    return result;
}
} // namespace

double TCustomSeries::MaxYValue() {
    if (!FYMandatory) return TCustomLineSeries::MaxYValue();
    // With cssStack100 every position is a percentage, so the mandatory range is fixed at 0..100.
    return FStacked == cssStack100 ? 100 : StackedExtreme(this, false);
}

double TCustomSeries::MinYValue() {
    if (!FYMandatory) return TCustomLineSeries::MinYValue();
    return FStacked == cssStack100 ? 0 : StackedExtreme(this, true);
}

double TCustomSeries::MaxXValue() {
    if (FYMandatory) return TCustomLineSeries::MaxXValue();
    return FStacked == cssStack100 ? 100 : StackedExtreme(this, false);
}

double TCustomSeries::MinXValue() {
    if (FYMandatory) return TCustomLineSeries::MinXValue();
    return FStacked == cssStack100 ? 0 : StackedExtreme(this, true);
}

// ---- visible range and margins ---------------------------------------------------------------

void TCustomSeries::CalcFirstLastVisibleIndex() {
    TCustomLineSeries::CalcFirstLastVisibleIndex();
    // -1 means the base found no visible point, and there is then nothing to widen.
    if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0 || !FParent) return;
    const int last = Count() - 1;
    // Markers cut by the chart's edge are still drawn, and so are runs of equal values.
    while (FLastVisibleIndex < last && IsPointInChartRect(FLastVisibleIndex + 1))
        ++FLastVisibleIndex;
    while (FLastVisibleIndex < last &&
           FNotMandatory->Value(FLastVisibleIndex + 1) == FNotMandatory->Value(FLastVisibleIndex))
        ++FLastVisibleIndex;
    while (FFirstVisibleIndex > 0 && IsPointInChartRect(FFirstVisibleIndex - 1))
        --FFirstVisibleIndex;
    while (FFirstVisibleIndex > 0 &&
           FNotMandatory->Value(FFirstVisibleIndex - 1) == FNotMandatory->Value(FFirstVisibleIndex))
        --FFirstVisibleIndex;
}

void AddLineMargins(TCustomSeries* S, int& A, int& B, bool MandatorySide) {
    // Raises both margins to at least Value, so the widest requirement wins.
    auto atLeast = [&](int Value) {
        A = std::max(A, Value);
        B = std::max(B, Value);
    };
    if (S->DrawLine()) {
        if (S->Stairs()) atLeast(S->LinePen()->Width());
        if (S->OutLine()->Visible()) atLeast(S->OutLine()->Width());
    }
    // Marks need room only on the mandatory side. For vertical mandatory values the mark length
    // goes to the first margin (top). In the horizontal case it goes to the second margin (right).
    if (S->Marks()->Visible() && MandatorySide) {
        const int length = S->CalcMarkLength();
        if (S->YMandatory())
            A = std::max(A, length);
        else
            B = std::max(B, length);
    }
}

void TCustomSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
    TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
    FPointer->CalcHorizMargins(LeftMargin, RightMargin);
    AddLineMargins(this, LeftMargin, RightMargin, !FYMandatory);
}

void TCustomSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
    TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    FPointer->CalcVerticalMargins(TopMargin, BottomMargin);
    AddLineMargins(this, TopMargin, BottomMargin, FYMandatory);
    // In 3-D, a line with a line height and no area keeps at least FLineHeight pixels of bottom
    // margin.
    if (FLineHeight > 0 && !FDrawArea && FParent && FParent->View3D() && BottomMargin < FLineHeight)
        BottomMargin = FLineHeight;
}

// ---- drawing ---------------------------------------------------------------------------------

void TCustomSeries::DrawAllValues() {
    if (!FParent) return;
    // The shadow pass moves both axes' screen ends by the shadow offset, so every position
    // computed during the pass comes out shifted. It draws in the shadow colour with pointers
    // hidden, then restores all of this, including when drawing throws.
    if (FShadow->Visible() && FShadow->Size() != 0) {
        const TColor oldColor = FColor;
        const bool oldPointer = FPointer->Visible();
        FColor = FShadow->Color();
        FPointer->SetVisible(false);
        TChartAxis* h = FGetHorizAxis;
        TChartAxis* v = FGetVertAxis;
        auto shift = [&](int Sign) {
            h->IStartPos += Sign * FShadow->HorizSize();
            h->IEndPos += Sign * FShadow->HorizSize();
            v->IStartPos += Sign * FShadow->VertSize();
            v->IEndPos += Sign * FShadow->VertSize();
        };
        shift(1);
        try {
            TCustomLineSeries::DrawAllValues();
        } catch (...) {
            shift(-1);
            FPointer->SetVisible(oldPointer);
            FColor = oldColor;
            throw;
        }
        shift(-1);
        FPointer->SetVisible(oldPointer);
        FColor = oldColor;
    }
    // The outline pass draws the line underneath, in the outline colour, with width 2 × outline +
    // line. For example, a line of 2 with an outline of 1 becomes 4, so one outline pixel shows on
    // each side once the normal pass paints over it.
    if (FOutLine->Visible()) {
        auto savedPen = std::make_unique<TChartPen>();
        auto savedOutLine = std::make_unique<TChartPen>();
        savedPen->Assign(LinePen());
        savedOutLine->Assign(FOutLine);
        const TColor oldColor = FColor;
        auto restore = [&] {
            LinePen()->Assign(savedPen.get());
            FOutLine->Assign(savedOutLine.get());
            FColor = oldColor;
        };
        FColor = FOutLine->Color();
        LinePen()->Assign(FOutLine);
        LinePen()->SetWidth(2 * savedOutLine->Width() + savedPen->Width());
        try {
            TCustomLineSeries::DrawAllValues();
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
    // The normal pass always runs last, so it lies on top of the shadow and the outline.
    TCustomLineSeries::DrawAllValues();
}

void TCustomSeries::InitDrawValue(int ValueIndex) {
    // Seeds the previous-point state from the point before ValueIndex, so the first segment drawn
    // starts there. Index 0 has no predecessor and is left alone.
    if (ValueIndex <= 0) return;
    OldX = CalcXPos(ValueIndex - 1);
    OldY = CalcYPos(ValueIndex - 1);
    OldBottomPos = GetOriginPos(ValueIndex - 1);
    OldColor = GetValueColor(ValueIndex - 1);
}

void TCustomSeries::LinePrepareCanvas(TCanvas3D* Canvas, TColor AColor) {
    // A monochrome canvas always draws white. In 3-D the brush fills the line's ribbon faces and
    // LinePen outlines them; in 2-D there is no fill and the pen carries the colour.
    if (Canvas->Monochrome()) AColor = clWhite;
    if (FParent->View3D()) {
        if (FBrush->HasImage())
            Canvas->AssignBrush(FBrush, AColor);
        else {
            Canvas->Brush()->SetStyle(FBrush->Style());
            Canvas->Brush()->SetColor(AColor);
        }
        Canvas->AssignVisiblePen(LinePen());
    } else {
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->AssignVisiblePenColor(LinePen(), AColor);
    }
}

void TCustomSeries::DrawPointer(int AX, int AY, TColor AColor, int ValueIndex) {
    TCanvas3D* canvas = FParent->Canvas();
    FPointer->PrepareCanvas(canvas, AColor);
    const TSeriesPointerStyle style = DoGetPointerStyle(ValueIndex);
    // The canvas is prepared again when a handler is assigned, so any pointer settings it changed
    // are applied before drawing.
    if (OnGetPointerStyle.Assigned()) FPointer->PrepareCanvas(canvas, AColor);
    FPointer->Draw(AX, AY, AColor, style);
}

int TCustomSeries::InterpolatedLeadIn(int ValueIndex, double AtValue) {
    // Interpolates the mandatory value at AtValue between the previous point and this one. For
    // example, x 0 and 10 with values 2 and 12 give 7 at 5. On a logarithmic axis it is geometric:
    // 1 and 100 give 10 at the midpoint. Equal x values return this point's own position, which
    // avoids dividing by zero. A non-positive value on a log axis yields 0.
    const int previous = ValueIndex - 1;
    const double x0 = FNotMandatory->Value(previous);
    const double delta = FNotMandatory->Value(ValueIndex) - x0;
    if (delta == 0) return CalcYPos(ValueIndex);
    const double y0 = FMandatory->Value(previous);
    const double y1 = FMandatory->Value(ValueIndex);
    double value;
    if (MandatoryAxis()->Logarithmic())
        value = (y0 > 0 && y1 > 0)
                    ? std::exp(std::log(y0) + (std::log(y1) - std::log(y0)) * (AtValue - x0) / delta)
                    : 0;
    else
        value = y0 + (AtValue - x0) * (y1 - y0) / delta;
    return CalcYPosValue(value);
}

void TCustomSeries::PrepareLeadIn(int ValueIndex, double AtValue) {
    // An area starts from the actual previous point and its origin. A line starts at the chart
    // edge (OldX, set by the caller) at the height the line has there. Stairs keep the previous
    // height, because a step stays flat until the point.
    if (FDrawArea) {
        OldX = CalcXPos(ValueIndex - 1);
        OldY = CalcYPos(ValueIndex - 1);
        OldBottomPos = GetOriginPos(ValueIndex - 1);
    } else {
        OldY = FStairs ? CalcYPos(ValueIndex - 1) : InterpolatedLeadIn(ValueIndex, AtValue);
    }
}

void TCustomSeries::DrawValue(int ValueIndex) {
    TCanvas3D* canvas = FParent->Canvas();
    const TColor color = GetValueColor(ValueIndex);
    int x = CalcXPos(ValueIndex);
    int y = CalcYPos(ValueIndex);
    const int first = FirstDisplayedIndex();
    // A null point under tnSkip takes the first non-null position when it is the first displayed
    // point, and the previous position otherwise. The segment to it then has zero length,
    // DrawSegment skips it, and the next segment joins across the gap.
    if (color == clNone && FTreatNulls == tnSkip) {
        if (ValueIndex == first) {
            for (int i = 0; i < Count(); ++i)
                if (!IsNull(i)) {
                    x = CalcXPos(i);
                    y = CalcYPos(i);
                    break;
                }
        } else {
            x = OldX;
            y = OldY;
        }
    }
    if (canvas->Pen()->Color() != clBlack) canvas->Pen()->SetColor(clBlack);
    if (canvas->Brush()->Color() != color) canvas->Brush()->SetColor(color);
    // Under tnDontPaint, a point after a null restarts the line at itself, so no segment is drawn
    // out of the gap.
    if (ValueIndex > 0 && FTreatNulls == tnDontPaint && IsNull(ValueIndex - 1)) {
        OldX = x;
        OldY = y;
    }
    BottomPos = GetOriginPos(ValueIndex);
    const int last = LastDisplayedIndex();
    const bool isLast = ValueIndex == last;
    // The lead-in starts at the edge of ChartRect on the non-mandatory axis: Left, or Right when
    // that axis is inverted.
    TChartAxis* edgeAxis = FYMandatory ? FGetHorizAxis : FGetVertAxis;
    auto edgeX = [&] { return edgeAxis->Inverted() ? FParent->ChartRect.Right : FParent->ChartRect.Left; };

    if (ValueIndex == first) {
        if (FDark3D) {
            const int w = FParent->SeriesWidth3D();
            // Ratio of the 3-D depth's height to its width; DrawSegment darkens faces that rise
            // more steeply than this. For example, width 15 and height 10 give 0.667. A width of 0
            // gives 1.
            tmpDark3DRatio = w == 0 ? 1 : std::abs(double(FParent->SeriesHeight3D()) / w);
        }
        // A point before the visible range exists, so the part of its segment from the chart edge
        // to this point is drawn first.
        if (first == FFirstVisibleIndex && ValueIndex > 0) {
            if (!FDrawArea) OldX = edgeX();
            PrepareLeadIn(ValueIndex, XScreenToValue(OldX));
            if (!IsNull(ValueIndex - 1)) {
                OldColor = GetValueColor(ValueIndex - 1);
                DrawSegment(ValueIndex, x, y, color, false, false);
            }
        }
        // When the first displayed point is also the last one, no segment draws its pointer, so it
        // is drawn here.
        if (isLast && FPointer->Visible() && color != clNone) DrawPointer(x, y, color, ValueIndex);
        // Under full rotation, the 3-D area gets a closing side face at its first point.
        if (canvas->SupportsFullRotation() && FDrawArea && FParent->View3D())
            canvas->RectangleZ(x, y, BottomPos, StartZ, EndZ);
    } else if (isLast) {
        DrawSegment(ValueIndex, x, y, color, true, true);
        if (first == FLastVisibleIndex && ValueIndex > 0) {
            OldX = x;
            OldY = y;
            if (!FDrawArea) OldX = edgeX();
            PrepareLeadIn(ValueIndex, XScreenToValue(OldX));
            if (!IsNull(ValueIndex - 1)) DrawSegment(ValueIndex, x, y, color, false, false);
        }
    } else {
        // A middle point draws its segment and the previous point's pointer, but not its own.
        DrawSegment(ValueIndex, x, y, color, false, true);
    }
    // This point becomes the previous one for the next call.
    OldX = x;
    OldY = y;
    OldBottomPos = BottomPos;
    OldColor = color;
}

void TCustomSeries::DrawAreaSegment(int ValueIndex, int X, int Y, TColor AColor) {
    TCanvas3D* canvas = FParent->Canvas();
    const bool is3D = FParent->View3D();
    const TColor brushColor = GetAreaBrushColor(AColor);
    // The hatch or picture of the area brush shows over its back colour: the area colour,
    // else the series colour; white where a picture would vanish into the point colour.
    TColor back = FAreaBrush->Color() == clTeeColor ? SeriesColor() : FAreaBrush->Color();
    if (FAreaBrush->HasImage() && back == AColor) back = clWhite;
    canvas->AssignBrush(FAreaBrush, brushColor, back);
    // The area-lines pen keeps its own colour when one is set and it is visible. Otherwise it
    // takes the point's colour.
    if (FAreaLinesPen->Color() != clTeeColor && FAreaLinesPen->Visible())
        canvas->AssignVisiblePen(FAreaLinesPen);
    else
        canvas->AssignVisiblePenColor(FAreaLinesPen, AColor);
    const bool vertical = FYMandatory;

    if (is3D) {
        // The side faces that close the area where it ends: at the last point, before a gap
        // and after one.
        const bool dontPaint = FTreatNulls == tnDontPaint;
        auto closeAt = [&](int PX, int PY, int PBottom) {
            const TColor saved = canvas->Brush()->Color();
            // A closing face is darkened when FDark3D is set, and the brush colour is restored
            // afterwards.
            if (FDark3D) canvas->Brush()->SetColor(ApplyDark(saved, DarkColorQuantity));
            if (vertical)
                canvas->RectangleZ(PX, PY, PBottom, StartZ, EndZ);
            else
                canvas->RectangleY(PBottom, PY, PX, StartZ, EndZ);
            canvas->Brush()->SetColor(saved);
        };
        // Two points back being null means the previous point starts a run after a gap, so the
        // side there is closed at the previous position.
        if (dontPaint && ValueIndex >= 2 && IsNull(ValueIndex - 2)) closeAt(OldX, OldY, OldBottomPos);
        if (ValueIndex == LastDisplayedIndex() ||
            (dontPaint && ValueIndex + 1 < Count() && IsNull(ValueIndex + 1)))
            closeAt(X, Y, BottomPos);
    }

    auto blendOver = [&](const TRect& R) -> TTeeBlend* {
        // Transparency blends over the segment's bounds. In 3-D those bounds are first projected
        // at the front depth.
        if (GetTransparency() <= 0) return nullptr;
        return canvas->BeginBlending(is3D ? canvas->CalcRect3D(R, StartZ) : R, GetTransparency());
    };
    auto topLine = [&](std::initializer_list<TPoint> Points) {
        // The line over the area is drawn only when LinePen is visible, as a polyline at the front
        // depth through the given corners.
        if (!LinePen()->Visible()) return;
        canvas->AssignVisiblePen(LinePen());
        const TPoint* prev = nullptr;
        for (const TPoint& p : Points) {
            if (prev) canvas->LineWithZ(prev->X, prev->Y, p.X, p.Y, StartZ);
            prev = &p;
        }
    };

    if (FStairs) {
        TRect r;
        // A normal step keeps the previous height up to the current X. An inverted step jumps to
        // the current height at the previous X. The rectangle reaches down to the origin of the
        // matching side.
        if (vertical)
            r = FInvertedStairs ? TRect{OldX, Y, X + 1, BottomPos} : TRect{OldX, OldY, X + 1, OldBottomPos};
        else
            r = FInvertedStairs ? TRect{X, OldY, BottomPos, Y + 1} : TRect{OldX, OldY, OldBottomPos, Y + 1};
        r = OrientRectangle(r);
        TTeeBlend* blend = blendOver(r);
        if (is3D) {
            canvas->RectangleWithZ(r, StartZ);
            if (canvas->SupportsFullRotation()) canvas->RectangleWithZ(r, EndZ);
        } else if (GetGradient()->Visible()) {
            GetGradient()->Draw(canvas, r);
            if (canvas->Pen()->Style() != psClear) {
                canvas->Brush()->SetStyle(bsClear);
                canvas->Rectangle(r);
            }
        } else {
            canvas->Rectangle(r);
        }
        if (blend) canvas->EndBlending(blend);
        // The top line follows the same step shape as the filled rectangle.
        if (vertical) {
            if (FInvertedStairs)
                topLine({TPoint{OldX, OldY}, TPoint{OldX, Y}, TPoint{X, Y}});
            else
                topLine({TPoint{OldX, OldY}, TPoint{X, OldY}, TPoint{X, Y}});
        } else {
            if (FInvertedStairs)
                topLine({TPoint{OldX, OldY}, TPoint{X, OldY}, TPoint{X, Y}});
            else
                topLine({TPoint{OldX, OldY}, TPoint{OldX, Y}, TPoint{X, Y}});
        }
        return;
    }

    // The filled quadrilateral runs previous top, current top, current origin, previous origin.
    // The horizontal case swaps the roles of x and y.
    const std::array<TPoint, 4> p =
        vertical ? std::array<TPoint, 4>{TPoint{OldX, OldY}, TPoint{X, Y}, TPoint{X, BottomPos},
                                         TPoint{OldX, OldBottomPos}}
                 : std::array<TPoint, 4>{TPoint{OldX, OldY}, TPoint{X, Y}, TPoint{BottomPos, Y},
                                         TPoint{OldBottomPos, OldY}};
    // The bounding box of the four corners limits the blended region.
    TRect bounds{p[0].X, p[0].Y, p[0].X, p[0].Y};
    for (const TPoint& q : p) {
        bounds.Left = std::min(bounds.Left, q.X);
        bounds.Top = std::min(bounds.Top, q.Y);
        bounds.Right = std::max(bounds.Right, q.X);
        bounds.Bottom = std::max(bounds.Bottom, q.Y);
    }
    TTeeBlend* blend = blendOver(bounds);
    if (is3D) {
        if (GetGradient()->Visible())
            GetGradient()->Draw(canvas, p, StartZ, true);
        else
            canvas->PolygonWithZ(p, StartZ);
        if (canvas->SupportsFullRotation()) canvas->PolygonWithZ(p, EndZ);
    } else if (GetGradient()->Visible()) {
        // The gradient spans the whole height of the series, from its largest value to the
        // origin, so that neighbouring segments continue one another.
        const int top = CalcPosValue(FMandatory->MaxValue());
        const TRect r = vertical ? OrientRectangle(TRect{OldX, top, X, BottomPos})
                                 : OrientRectangle(TRect{BottomPos, OldY, top, Y});
        // The gradient rectangle is clipped to the segment's polygon. The polygon itself is not
        // outlined, so only its top and base edges are drawn as lines.
        ClipPolygon(canvas, p, 4);
        GetGradient()->Draw(canvas, r);
        canvas->UnClipRectangle();
        if (canvas->Pen()->Style() != psClear) {
            canvas->Line(p[0].X, p[0].Y, p[1].X, p[1].Y);
            canvas->Line(p[3].X, p[3].Y, p[2].X, p[2].Y);
        }
    } else {
        canvas->Polygon(p);
    }
    if (blend) canvas->EndBlending(blend);
    topLine({TPoint{OldX, OldY}, TPoint{X, Y}});
}

void TCustomSeries::DrawSegment(int ValueIndex, int X, int Y, TColor AColor, bool IsLast, bool WithPointers) {
    TCanvas3D* canvas = FParent->Canvas();
    const bool is3D = FParent->View3D();
    // A null point drawn at its value (tnIgnore) has no colour of its own: it takes the
    // series colour, so that its segments show like any other.
    const TColor shown = AColor == clNone ? SeriesColor() : AColor;
    // Nothing is drawn for a zero-length segment, or for a null point unless tnIgnore draws nulls
    // at their value.
    if ((X != OldX || Y != OldY) && (FTreatNulls == tnIgnore || AColor != clNone)) {
        if (is3D && (FDrawArea || FDrawLine)) {
            // The ribbon takes the per-point area colour when each line is coloured or an area is
            // drawn, and the series colour otherwise.
            TColor brushColor = (FColorEachLine || FDrawArea) ? GetAreaBrushColor(shown) : SeriesColor();
            if (canvas->Monochrome()) brushColor = clWhite;
            if (FBrush->HasImage())
                canvas->AssignBrush(FBrush, clWhite);
            else {
                canvas->Brush()->SetColor(brushColor);
                canvas->Brush()->SetStyle(FBrush->Style());
            }
            canvas->AssignVisiblePen(LinePen());
            // A 3-D step is two faces. The first face, horizontal for normal stairs and vertical
            // for inverted ones, may be darkened; the second uses the plain brush colour.
            if (FStairs) {
                const TColor saved = canvas->Brush()->Color();
                if (FDark3D) canvas->Brush()->SetColor(ApplyDark(saved, DarkColorQuantity));
                if (FInvertedStairs)
                    canvas->RectangleZ(OldX, OldY, Y, StartZ, EndZ);
                else
                    canvas->RectangleY(OldX, OldY, X, StartZ, EndZ);
                canvas->Brush()->SetColor(saved);
                if (FInvertedStairs)
                    canvas->RectangleY(OldX, Y, X, StartZ, EndZ);
                else
                    canvas->RectangleZ(X, OldY, Y, StartZ, EndZ);
            } else {
                // A line height adds a second ribbon FLineHeight pixels above the line.
                if (FLineHeight != 0)
                    canvas->Plane3D(TPoint{X, Y - FLineHeight}, TPoint{OldX, OldY - FLineHeight}, StartZ,
                                    EndZ);
                const TColor saved = canvas->Brush()->Color();
                // Screen y grows downward, so a positive (OldY - Y)/(X - OldX) means a rise. For
                // example, OldY 100, Y 70 and a width of 20 give 1.5, which exceeds a ratio of
                // 0.667 and darkens the face. X != OldX guards the division.
                if (FDark3D && !canvas->SupportsFullRotation() && X != OldX &&
                    double(OldY - Y) / (X - OldX) > tmpDark3DRatio)
                    canvas->Brush()->SetColor(ApplyDark(saved, DarkColorQuantity));
                TTeeBlend* blend = nullptr;
                if (GetTransparency() > 0) {
                    const int w = LinePen()->Width();
                    // The blend rectangle spans the segment's corners projected at front and back
                    // depth, widened by the pen width.
                    const TPoint a =
                        canvas->Calculate3DPosition(std::min(OldX, X), std::min(OldY, Y), StartZ);
                    const TPoint b = canvas->Calculate3DPosition(std::max(OldX, X), std::max(OldY, Y), EndZ);
                    blend = canvas->BeginBlending(TRect{std::min(a.X, b.X) - w, std::min(a.Y, b.Y) - w,
                                                        std::max(a.X, b.X) + w, std::max(a.Y, b.Y) + w},
                                                  GetTransparency());
                }
                if (GetGradient()->Visible()) {
                    // The face's gradient starts at the brush's colour: a copy of the series'
                    // gradient, so that drawing changes none of its settings.
                    TTeeGradient face3D{TNotifyEvent()};
                    face3D.Assign(GetGradient());
                    face3D.SetStartColor(canvas->Brush()->Color());
                    TFourPoints face{canvas->Calculate3DPosition(X, Y, StartZ),
                                     canvas->Calculate3DPosition(OldX, OldY, StartZ),
                                     canvas->Calculate3DPosition(OldX, OldY, EndZ),
                                     canvas->Calculate3DPosition(X, Y, EndZ)};
                    face3D.Draw(canvas, face);
                    if (canvas->Pen()->Style() != psClear) {
                        canvas->Brush()->SetStyle(bsClear);
                        canvas->Polygon(face);
                    }
                } else {
                    canvas->Plane3D(TPoint{X, Y}, TPoint{OldX, OldY}, StartZ, EndZ);
                }
                if (blend) canvas->EndBlending(blend);
                canvas->Brush()->SetColor(saved);
            }
        }
        // Areas are drawn in both 2-D and 3-D. A plain line is drawn here only in 2-D, since the
        // 3-D line is the ribbon above.
        if (FDrawArea) {
            DrawAreaSegment(ValueIndex, X, Y, shown);
        } else if (!is3D && FDrawLine) {
            // With visible pointers and no per-line colouring, the line uses the series colour and
            // only the pointers show each point's colour.
            const TColor lineColor = (!FPointer->Visible() || FColorEachLine) ? shown : SeriesColor();
            LinePrepareCanvas(canvas, lineColor);
            TTeeBlend* blend = nullptr;
            if (GetTransparency() > 0) {
                const int w = LinePen()->Width();
                blend = canvas->BeginBlending(TRect{std::min(OldX, X) - w, std::min(OldY, Y) - w,
                                                    std::max(OldX, X) + w, std::max(OldY, Y) + w},
                                              GetTransparency());
            }
            // A 2-D step draws its first leg from the previous point, then LineTo finishes at the
            // current point.
            if (FStairs) {
                if (FInvertedStairs)
                    canvas->DoVertLine(OldX, OldY, Y);
                else
                    canvas->DoHorizLine(OldX, X, OldY);
                canvas->LineTo(X, Y);
            } else {
                canvas->Line(OldX, OldY, X, Y);
            }
            if (blend) canvas->EndBlending(blend);
        }
    }
    // Each segment draws the pointer of its starting point. A null start uses the current colour
    // unless tnDontPaint hides it. The point's own pointer is drawn only for the last segment.
    if (WithPointers && FPointer->Visible()) {
        if (OldColor != clNone)
            DrawPointer(OldX, OldY, OldColor, ValueIndex - 1);
        else if (FTreatNulls != tnDontPaint)
            DrawPointer(OldX, OldY, shown, ValueIndex - 1);
        if (IsLast && AColor != clNone) DrawPointer(X, Y, AColor, ValueIndex);
    }
}

// ---- hit test --------------------------------------------------------------------------------

bool TCustomSeries::ClickedPointer(int ValueIndex, int PointX, int PointY, int X, int Y) {
    // The pointer is prepared for this point first, so the style and sizes read next belong to it.
    // psNothing can never be hit.
    PreparePointer(ValueIndex);
    if (DoGetPointerStyle(ValueIndex) == psNothing) return false;
    // The comparisons are strict. For example, with HorizSize 4 and a point at x 100, only clicks
    // at 97..103 hit horizontally.
    return std::abs(PointX - X) < FPointer->HorizSize() && std::abs(PointY - Y) < FPointer->VertSize();
}

bool TCustomSeries::SegmentHit(TPoint P, TPoint Previous, TPoint Current) {
    // In 3-D the segment is the ribbon's face, running from the front line to the same line
    // shifted right by the depth's width and up by its height.
    if (FParent && FParent->View3D()) {
        const int w = FParent->SeriesWidth3D();
        const int h = FParent->SeriesHeight3D();
        const std::array<TPoint, 4> face{Current, TPoint{Current.X + w, Current.Y - h},
                                         TPoint{Previous.X + w, Previous.Y - h}, Previous};
        return PointInPolygon(P, face);
    }
    // In 2-D the hit follows the drawn shape: one straight line, or the two legs of a step in the
    // same order as in DrawSegment.
    if (!FStairs) return PointInLine(P, Current.X, Current.Y, Previous.X, Previous.Y);
    if (FInvertedStairs)
        return PointInLine(P, Previous.X, Previous.Y, Previous.X, Current.Y) ||
               PointInLine(P, Previous.X, Current.Y, Current.X, Current.Y);
    return PointInLine(P, Previous.X, Previous.Y, Current.X, Previous.Y) ||
           PointInLine(P, Current.X, Previous.Y, Current.X, Current.Y);
}

bool TCustomSeries::AreaHit(TPoint P, TPoint Previous, TPoint Current) {
    // The region filled between the previous point and this one, down to their origins;
    // with stairs its top is flat at the step's height.
    std::array<TPoint, 4> area;
    // Uses BottomPos and OldBottomPos as set by Clicked for the current and previous point.
    if (FYMandatory) {
        const int topPrev = FStairs && FInvertedStairs ? Current.Y : Previous.Y;
        const int topCur = FStairs && !FInvertedStairs ? Previous.Y : Current.Y;
        area = {TPoint{Previous.X, topPrev}, TPoint{Current.X, topCur}, TPoint{Current.X, BottomPos},
                TPoint{Previous.X, OldBottomPos}};
    } else {
        const int topPrev = FStairs && FInvertedStairs ? Current.X : Previous.X;
        const int topCur = FStairs && !FInvertedStairs ? Previous.X : Current.X;
        area = {TPoint{topPrev, Previous.Y}, TPoint{topCur, Current.Y}, TPoint{BottomPos, Current.Y},
                TPoint{OldBottomPos, Previous.Y}};
    }
    return PointInPolygon(P, area);
}

int TCustomSeries::Clicked(int X, int Y) {
    // The click is first mapped back to 2-D at the series' front depth. Points found by the base
    // Clicked take priority.
    if (FParent) FParent->Canvas()->Calculate2DPosition(X, Y, StartZ);
    int result = TCustomLineSeries::Clicked(X, Y);
    if (result != -1 || FFirstVisibleIndex < 0 || FLastVisibleIndex < 0) return result;
    TPoint previous{0, 0};
    OldBottomPos = 0;
    // With a clickable line, the scan starts one point before the visible range, so the segment
    // entering from off-screen can be hit.
    const int start = FClickableLine ? std::max(0, FFirstVisibleIndex - 1) : FFirstVisibleIndex;
    const TPoint p{X, Y};
    for (int t = start; t <= FLastVisibleIndex && t < Count(); ++t) {
        const TPoint current{CalcXPos(t), CalcYPos(t)};
        // A pointer hit returns the point and fires OnClickPointer.
        if (FPointer->Visible() && ClickedPointer(t, current.X, current.Y, X, Y)) {
            if (OnClickPointer.Assigned()) OnClickPointer.FireOrStop({this, FParent}, this, t, X, Y);
            return t;
        }
        if (current == p) return t;
        if (t > start && FClickableLine) {
            // A segment or area hit returns t - 1, the index where that segment starts.
            if (SegmentHit(p, previous, current)) return t - 1;
            if (FDrawArea) {
                BottomPos = GetOriginPos(t);
                if (AreaHit(p, previous, current)) return t - 1;
            }
        }
        previous = current;
        // With an area, this point's origin becomes the previous origin for the next area test.
        OldBottomPos = FDrawArea ? GetOriginPos(t) : BottomPos;
    }
    return -1;
}

// ---- marks and legend ------------------------------------------------------------------------

void TCustomSeries::DrawMark(int ValueIndex, const String& St, TSeriesMarkPosition* APosition) {
    // Marks are placed at the series' front depth, and the arrow length is applied only for
    // vertical mandatory values.
    FMarks->SetZPosition(StartZ);
    if (FYMandatory) ApplyMarksArrowLength(FMarks, APosition);
    TCustomLineSeries::DrawMark(ValueIndex, St, APosition);
}

namespace {
// The line of a line series' legend symbol: a rectangle in 3-D, else a line through the middle.
void DrawLegendLine(TCustomSeries* S, TColor AColor, const TRect& Rect) {
    TCanvas3D* canvas = S->ParentChart()->Canvas();
    // The canvas is prepared as for a line, so the legend symbol matches the drawn line's pen and
    // fill.
    S->LinePrepareCanvas(canvas, AColor);
    if (S->ParentChart()->View3D())
        canvas->Rectangle(Rect);
    else
        canvas->DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
}
} // namespace

void TCustomSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
    // ValueIndex -1 stands for the whole series and uses the series colour.
    TColor color = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
    if (FPointer->Visible()) {
        if (FDrawLine) DrawLegendLine(this, color, Rect);
        TSeriesPointerStyle style = FPointer->Style();
        // When a handler exists, it picks the style for this item, and the pointer's colour is
        // read back afterwards.
        if (OnGetPointerStyle.Assigned() && ValueIndex != -1) {
            OnGetPointerStyle.FireOrStop({this, FParent}, this, ValueIndex, style);
            color = FPointer->Color();
        }
        TeePointerDrawLegend(FPointer, color, Rect, LinePen()->Visible(), style);
    } else if (!FDrawLine || FDrawArea) {
        TCustomLineSeries::DrawLegendShape(ValueIndex, Rect);
    } else {
        DrawLegendLine(this, color, Rect);
    }
}

void TeePointerDrawLegend(TSeriesPointer* Pointer, TColor AColor, const TRect& Rect, bool DrawPen,
                          TSeriesPointerStyle Style) {
    TCustomTeePanel* chart = Pointer->ParentChart();
    // Nothing is drawn when the pointer has no chart.
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    Pointer->PrepareCanvas(canvas, AColor);
    const int width = Rect.Right - Rect.Left;
    const int height = Rect.Bottom - Rect.Top;
    // The pointer is shrunk to fit the legend box: to a third of it when a pen line is also drawn,
    // so the line still shows, and to half plus one otherwise. It is never larger than its own
    // size. For example, an 18 × 12 box gives 6 × 4 with the pen and 10 × 7 without it.
    const int h = DrawPen ? width / 3 : width / 2 + 1;
    const int v = DrawPen ? height / 3 : height / 2 + 1;
    Pointer->DrawPointer(canvas, false, (Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2,
                         std::min(Pointer->HorizSize(), h), std::min(Pointer->VertSize(), v), AColor, Style);
}
