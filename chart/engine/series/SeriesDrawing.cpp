// TChartSeries: positions through the bound axes, the visible range, drawing order, marks,
// depth and Z order, mouse handling, legend items and the gallery hooks.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HtmlText.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/Margins.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/IntText.h"

#include <algorithm>
#include <cmath>

// ---- positions -------------------------------------------------------------------------------

int TChartSeries::CalcXPos(int ValueIndex) {
    // The point's X value goes through the bound horizontal axis, which is used without a null
    // check: the series must have its axes bound before any position is asked of it.
    return FGetHorizAxis->CalcXPosValue(FX->Value(ValueIndex));
}

int TChartSeries::CalcYPos(int ValueIndex) {
    return FGetVertAxis->CalcYPosValue(FY->Value(ValueIndex));
}

int TChartSeries::CalcXPosValue(double Value) {
    return FGetHorizAxis->CalcXPosValue(Value);
}

int TChartSeries::CalcYPosValue(double Value) {
    return FGetVertAxis->CalcYPosValue(Value);
}

// With Y mandatory, a value is placed on the vertical axis; otherwise the series is horizontal and
// the same value is placed on the horizontal axis.
int TChartSeries::CalcPosValue(double Value) {
    return FYMandatory ? CalcYPosValue(Value) : CalcXPosValue(Value);
}

int TChartSeries::CalcXSizeValue(double Value) {
    return FGetHorizAxis->CalcSizeValue(Value);
}

int TChartSeries::CalcYSizeValue(double Value) {
    return FGetVertAxis->CalcSizeValue(Value);
}

double TChartSeries::XScreenToValue(int ScreenPos) {
    return FGetHorizAxis->CalcPosPoint(ScreenPos);
}

double TChartSeries::YScreenToValue(int ScreenPos) {
    return FGetVertAxis->CalcPosPoint(ScreenPos);
}

String TChartSeries::XValueToText(double AValue) {
    return FGetHorizAxis->LabelValue(AValue);
}

String TChartSeries::YValueToText(double AValue) {
    return FGetVertAxis->LabelValue(AValue);
}

void TChartSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) {
    X = CalcXPos(ValueIndex);
    Y = CalcYPos(ValueIndex);
}

// Both edges count as inside, so a point lying exactly on the chart rectangle's right or bottom
// edge is in it.
bool TChartSeries::IsPointInChartRect(int ValueIndex) {
    const TRect& r = FParent->ChartRect;
    const int x = CalcXPos(ValueIndex);
    const int y = CalcYPos(ValueIndex);
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

void TChartSeries::GetCursorValues(double& XValue, double& YValue) {
    const TPoint p = FParent->ScreenToClient(FParent->GetCursorPos());
    XValue = XScreenToValue(p.X);
    YValue = YScreenToValue(p.Y);
}

// Goes through Clicked, which returns -1 here, so a series type that does not hit-test its points
// reports no index.
int TChartSeries::GetCursorValueIndex() {
    const TPoint p = FParent->ScreenToClient(FParent->GetCursorPos());
    return Clicked(p.X, p.Y);
}

double TChartSeries::GetMarkValue(int ValueIndex) {
    return FMandatory->Value(ValueIndex);
}

double TChartSeries::GetOriginValue(int ValueIndex) {
    return GetMarkValue(ValueIndex);
}

double TChartSeries::MaxXValue() {
    return FX->MaxValue();
}

double TChartSeries::MaxYValue() {
    return FY->MaxValue();
}

// A series without Z values sits at a single depth, so its Z range is its Z order at both ends.
double TChartSeries::MaxZValue() {
    return ZOrder();
}

double TChartSeries::MinXValue() {
    return FX->MinValue();
}

double TChartSeries::MinYValue() {
    return FY->MinValue();
}

double TChartSeries::MinZValue() {
    return ZOrder();
}

// Without a chart there is nothing to measure text with, so the answer is 0; marks whose item is
// hidden are left out of the widest width.
int TChartSeries::MaxMarkWidth() {
    int result = 0;
    if (!FParent) return 0;
    for (int i = 0; i < Count(); ++i) {
        TTeeCustomShape* item = FMarks->MarkItem(i);
        if (!item->Visible()) continue;
        const String text = GetMarkText(i);
        int lines = 0;
        result = std::max(result, FParent->MultiLineTextWidth(text, lines));
    }
    return result;
}

// ---- visible range ---------------------------------------------------------------------------

void TChartSeries::CalcFirstLastVisibleIndex() {
    // Both ends start at -1, so an empty series, or one whose values all lie before the visible
    // range, has a VisibleCount of 0.
    FFirstVisibleIndex = -1;
    FLastVisibleIndex = -1;
    const int n = Count();
    if (n == 0) return;
    TChartAxis* axis = FYMandatory ? FGetHorizAxis : FGetVertAxis;
    // Only a series with ordered values can be scanned for its visible range; otherwise, or when
    // visible points are not computed, every point counts as visible.
    if (!FCalcVisiblePoints || FNotMandatory->Order() == loNone || !axis || !FParent) {
        FFirstVisibleIndex = 0;
        FLastVisibleIndex = n - 1;
        return;
    }
    const TRect& r = FParent->ChartRect;
    // The axis offsets move each pixel end of the range inward before it is turned back into
    // values.
    const bool offsets = axis->MinimumOffset() != 0 || axis->MaximumOffset() != 0;
    int lowPixel;
    int highPixel;
    if (FYMandatory) {
        lowPixel = axis->Inverted() ? r.Right : r.Left;
        highPixel = axis->Inverted() ? r.Left : r.Right;
        if (offsets) {
            lowPixel += axis->MinimumOffset();
            highPixel -= axis->MaximumOffset();
        }
    } else {
        // Screen Y grows downward, so an axis that is not inverted starts at the rectangle's
        // bottom.
        lowPixel = axis->Inverted() ? r.Top : r.Bottom;
        highPixel = axis->Inverted() ? r.Bottom : r.Top;
        if (offsets) {
            lowPixel -= axis->MaximumOffset();
            highPixel += axis->MinimumOffset();
        }
    }
    // Example: X values 0 to 9 at indexes 0 to 9, with the axis showing 2.5 to 6.5. The scan stops
    // at the first value not below 2.5, which is index 3.
    const double m = axis->CalcPosPoint(lowPixel);
    const double* v = FNotMandatory->Data();
    int first = 0;
    if (v[0] <= m) {
        while (first < n && v[first] < m)
            ++first;
        if (first >= n) return;
    }
    FFirstVisibleIndex = first;
    const double M = axis->CalcPosPoint(highPixel);
    // Continuing the example, the last value is 9, above 6.5. The scan from index 3 stops at index
    // 7, the first value not below 6.5. Without DrawBetweenPoints it steps back over values above
    // 6.5 to index 6. With DrawBetweenPoints it keeps 7, so the segment running out to the edge is
    // drawn.
    if (v[n - 1] > M) {
        int last = first;
        while (last < n - 1 && v[last] < M)
            ++last;
        if (!FDrawBetweenPoints)
            while (last > 0 && v[last] > M)
                --last;
        FLastVisibleIndex = last;
    } else {
        FLastVisibleIndex = n - 1;
    }
}

// Either end left at -1 means nothing is visible.
int TChartSeries::VisibleCount() const {
    if (FFirstVisibleIndex == -1 || FLastVisibleIndex == -1) return 0;
    return FLastVisibleIndex - FFirstVisibleIndex + 1;
}

// For a vertical-mandatory series the order follows the horizontal axis. It runs backward when
// that axis is inverted, and the chart's InvertedRotation flips it once more. A missing axis means
// forward.
bool TChartSeries::DrawValuesForward() {
    if (FYMandatory) {
        if (!FGetHorizAxis) return true;
        const bool inverted = FGetHorizAxis->Inverted();
        if (FParent && FParent->InvertedRotation) return inverted;
        return !inverted;
    }
    return !FGetVertAxis || !FGetVertAxis->Inverted();
}

bool TChartSeries::DrawSeriesForward(int ValueIndex) {
    (void)ValueIndex;
    return !(FParent && FParent->InvertedRotation);
}

int TChartSeries::FirstDisplayedIndex() {
    return DrawValuesForward() ? FFirstVisibleIndex : FLastVisibleIndex;
}

int TChartSeries::LastDisplayedIndex() {
    return DrawValuesForward() ? FLastVisibleIndex : FFirstVisibleIndex;
}

// Page G of P points each starts at P*(G-1). Example, P=10: with n=25 and G=3, First is 20 and
// Last is cut from 29 to 20+5-1=24. With n=25 and G=5, First would be 40, so it is set to
// 10*(2-1)=10 and Last is 19. With n=5 and G=1, Last is 4.
void TChartSeries::CalcFirstLastPage(int& First, int& Last) {
    const int n = Count();
    if (n == 0) {
        First = Last = -1;
        return;
    }
    const int P = FParent ? FParent->MaxPointsPerPage() : 0;
    if (P <= 0) {
        First = 0;
        Last = n - 1;
        return;
    }
    const int G = FParent->Pages()->Current();
    First = P == 1 ? G - 1 : P * (G - 1);
    if (First >= n) First = P * std::max(0, n / P - 1);
    Last = First + P - 1;
    if (Last >= n) Last = First + (n % P) - 1;
}

void TChartSeries::DrawValue(int ValueIndex) {
    (void)ValueIndex;
}

// Each point is drawn in its own canvas entity, named by its index, when the canvas supports IDs.
// The loop runs from the first or the last visible index as DrawValuesForward decides.
void TChartSeries::DrawAllValues() {
    if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0) return;
    TCanvas3D* canvas = FParent ? FParent->Canvas() : nullptr;
    const bool ids = canvas && canvas->SupportsID;
    auto one = [&](int i) {
        if (ids) canvas->BeginEntity(IntToStr(i));
        DrawValue(i);
        if (ids) canvas->EndEntity();
    };
    if (DrawValuesForward()) {
        for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i)
            one(i);
    } else {
        for (int i = FLastVisibleIndex; i >= FFirstVisibleIndex; --i)
            one(i);
    }
}

void TChartSeries::DoBeforeDrawValues() {
    // The series tools bound to this series hear of the drawing first; the event follows.
    if (FParent) FParent->BroadcastSeriesToolEvent(this, cteBeforeDrawSeries);
    BeforeDrawValues.FireOrStop({this, FParent}, this);
}

void TChartSeries::DoAfterDrawValues() {
    if (FParent) FParent->BroadcastSeriesToolEvent(this, cteAfterDrawSeries);
    AfterDrawValues.FireOrStop({this, FParent}, this);
}

void TChartSeries::DrawMarks() {
    if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0) return;
    // DrawEvery is held at 1 or more so the modulo never divides by zero. The test uses the
    // point's own index: with 2, marks go on even indexes, whatever the first visible index is.
    const int every = std::max(1, FMarks->DrawEvery());
    for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i) {
        // Null points, empty mark texts and hidden mark items draw no mark.
        if (i % every != 0 || IsNull(i)) continue;
        const String text = GetMarkText(i);
        if (text.isEmpty()) continue;
        TTeeCustomShape* item = FMarks->MarkItem(i);
        if (!item->Visible()) continue;
        TSeriesMarkPosition position;
        CalculateMarkPosition(item, text, CalcXPos(i), CalcYPos(i), &position);
        DrawMark(i, text, &position);
    }
}

void TChartSeries::DrawMark(int ValueIndex, const String& St, TSeriesMarkPosition* APosition) {
    FMarks->InternalDraw(ValueIndex, GetValueColor(ValueIndex), St, APosition);
}

void TChartSeries::CalculateMarkPosition(TTeeCustomShape* Shape, const String& St, int X, int Y,
                                         TSeriesMarkPosition* APosition) {
    // Margins, pen width and font come from the chart file as any int: summed in 64 bits and
    // held within the pixel limit.
    Int64 width = 0;
    Int64 height = 0;
    int fontHeight = 0;
    if (FParent && FParent->Canvas()) {
        TCanvas3D* canvas = FParent->Canvas();
        canvas->AssignFont(Shape->Font());
        TView3DOptions* view = FParent->View3DOptions();
        // When the 3D canvas cannot draw 3D text and text zoom is on, the font size is scaled by
        // the zoom, never below 1. Example: size 8 at zoom 150 becomes 12.
        if (FParent->View3D() && !canvas->Supports3DText() && view && view->ZoomText() && view->Zoom() != 100)
            canvas->Font()->SetSize(std::max(1, RoundPx(canvas->Font()->Size() * (view->Zoom() / 100.0))));
        fontHeight = canvas->FontHeight();
        // HTML text is measured with its own extent; plain text takes its widest line, and its
        // height is the line count times the font height.
        if (Shape->TextFormat() == ttfHtml) {
            const TSize extent = HtmlTextExtent(canvas, St);
            width = extent.cx;
            height = extent.cy;
        } else {
            int lines = 0;
            width = FParent->MultiLineTextWidth(St, lines);
            height = lines * fontHeight;
        }
    }
    TMargins* margins = FMarks->Margins();
    margins->Calculate(ClampPx(width), ClampPx(height), fontHeight);
    width += margins->HorizSize();
    height += margins->VertSize();
    const bool symbol = FMarks->HasSymbol() && FMarks->Symbol()->ShouldDraw();
    // A drawn symbol takes a square of the font height beside the text, so the width grows by the
    // font height less 4.
    if (symbol) width += fontHeight - 4;
    // A visible pen adds its width less one to each side's size; without a pen, one pixel is added
    // each way.
    if (Shape->Pen()->Visible()) {
        width += Shape->Pen()->Width() - 1;
        height += Shape->Pen()->Width() - 1;
    } else {
        ++width;
        ++height;
    }
    APosition->Width = std::max(0, ClampPx(width));
    APosition->Height = std::max(0, ClampPx(height));
    // The symbol gets a font-height square before the mark is moved. It is then placed 2 pixels
    // inside the mark's top-left corner, keeping that size.
    if (FMarks->HasSymbol()) FMarks->Symbol()->ShapeBounds = TRect{0, 0, fontHeight, fontHeight};
    FMarks->Positions()->MoveTo(*APosition, ClampPx(X), ClampPx(Y));
    if (FMarks->HasSymbol()) {
        TRect& b = FMarks->Symbol()->ShapeBounds;
        const int w = b.Right - b.Left;
        const int h = b.Bottom - b.Top;
        b = ::Bounds(APosition->LeftTop.X + 2, APosition->LeftTop.Y + 2, w, h);
    }
}

// ---- depth and Z order -----------------------------------------------------------------------

void TChartSeries::CalcZOrder() {
    if (!FParent) return;
    // An automatic order (-1) takes the chart's next Z slot in 3D, one per call, so the order of
    // the calls decides the depths. In 2D it is 0. A fixed order only raises the chart's maximum
    // to at least itself.
    if (FZOrder == -1) {
        if (FParent->View3D()) {
            FParent->SetMaxZOrder(FParent->MaxZOrder() + 1);
            IZOrder = FParent->MaxZOrder();
        } else {
            IZOrder = 0;
        }
    } else {
        FParent->SetMaxZOrder(std::max(FParent->MaxZOrder(), FZOrder));
    }
}

int TChartSeries::ZOrder() const {
    return FZOrder == -1 ? IZOrder : FZOrder;
}

// IZOrder mirrors a fixed order; for automatic order it is 0 until CalcZOrder gives it a slot.
void TChartSeries::SetZOrder(int Value) {
    SetIntegerProperty(FZOrder, Value);
    IZOrder = Value == -1 ? 0 : Value;
}

// Depth uses IZOrder, so it is computed after CalcZOrder. Example: series depth 15 and IZOrder 2
// give StartZ 30, EndZ 45 (own depth -1) and MiddleZ 37.
void TChartSeries::CalcDepthPositions() {
    const int seriesDepth = FParent ? FParent->SeriesWidth3D() : 0;
    // Depth and order come from the file: the positions are held within the pixel limit.
    StartZ = ClampPx(Int64(seriesDepth) * IZOrder);
    EndZ = ClampPx(Int64(StartZ) + (FDepth == -1 ? seriesDepth : FDepth));
    MiddleZ = (StartZ + EndZ) / 2;
    FMarks->SetZPosition(MiddleZ);
}

bool TChartSeries::MoreSameZOrder() {
    if (!FParent || !FParent->ApplyZOrder()) return false;
    // The entry's Flat count includes this series when it is active without Z values, so one is
    // taken off. Example: Flat 2 for this series and one other gives 1, so the answer is true.
    if (const TCustomAxisPanel::TZOrderEntry* entry = FParent->ZOrderEntry(ZOrder()))
        return entry->Flat - (Active() && !HasZValues() ? 1 : 0) > 0;
    // Without a cached entry, the series list is scanned for another active flat series at the
    // same Z order.
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->Series(i);
        if (s != this && s->Active() && !s->HasZValues() && s->ZOrder() == ZOrder()) return true;
    }
    return false;
}

bool TChartSeries::FirstInZOrder() {
    if (!FActive) return false;
    if (!FParent) return true;
    // With a cached entry, this series is first when the entry names no first series or names this
    // one. Otherwise an active series earlier in the list at the same order comes first.
    if (const TCustomAxisPanel::TZOrderEntry* entry = FParent->ZOrderEntry(ZOrder()))
        return !entry->First || entry->First == this;
    for (int i = 0; i < FParent->SeriesCount(); ++i) {
        TChartSeries* s = FParent->Series(i);
        if (s == this) break;
        if (s->Active() && s->ZOrder() == ZOrder()) return false;
    }
    return true;
}

// ---- mouse -----------------------------------------------------------------------------------

int TChartSeries::Clicked(int X, int Y) {
    (void)X;
    (void)Y;
    return -1;
}

bool TChartSeries::RaiseClicked() {
    return OnClick.Assigned() || OnDblClick.Assigned();
}

bool TChartSeries::CheckMouse(int X, int Y) {
    // With no cursor and no enter or leave handler there is nothing to do, so no hit test is made.
    if (FCursor == 0 && !OnMouseEnter.Assigned() && !OnMouseLeave.Assigned()) return false;
    if (Clicked(X, Y) == -1) {
        // IMouseInside makes leave and enter fire once per crossing rather than on every move.
        if (IMouseInside) {
            IMouseInside = false;
            OnMouseLeave.FireOrStop({this, FParent}, this);
        }
        return false;
    }
    if (FCursor != 0 && FParent) FParent->SetCursor(FCursor);
    if (!IMouseInside) {
        IMouseInside = true;
        OnMouseEnter.FireOrStop({this, FParent}, this);
    }
    return true;
}

// ---- legend ----------------------------------------------------------------------------------

int TChartSeries::CountLegendItems() {
    return Count();
}

int TChartSeries::LegendToValueIndex(int LegendIndex) {
    return LegendIndex;
}

TColor TChartSeries::LegendItemColor(int LegendIndex) {
    return GetValueColor(LegendIndex);
}

// The legend index is mapped to a point index before its label and value are read.
String TChartSeries::LegendString(int LegendIndex, TLegendTextStyle LegendTextStyle) {
    const int i = LegendToValueIndex(LegendIndex);
    const String label = XLabel(i);
    if (LegendTextStyle == ltsPlain) return label;
    const double v = GetMarkValue(i);
    auto valueText = [&]() {
        if (FMandatory->DateTime()) {
            String s;
            DateTimeToString(s, String(), v);
            return s;
        }
        return FormatFloat(FValueFormat, v);
    };
    auto percentText = [&]() {
        // The percent is of the sum of absolute values, with 100 when that sum is 0. Example:
        // value 25 and total 200 give 12.5.
        const double total = FMandatory->TotalABS();
        return FormatFloat(FPercentFormat, total == 0 ? 100.0 : v * 100 / total);
    };
    auto xText = [&]() {
        const double x = FX->Value(i);
        return FGetHorizAxis ? FGetHorizAxis->LabelValue(x) : FormatFloat(FValueFormat, x);
    };
    const String sep(TeeColumnSeparator);
    // The value or percent goes before (left) or after (right) the label, with the column
    // separator between them; an empty label leaves out the separator too.
    auto left = [&](const String& first) { return label.isEmpty() ? first : first + sep + label; };
    auto right = [&](const String& last) { return label.isEmpty() ? last : label + sep + last; };
    switch (LegendTextStyle) {
    case ltsLeftValue:
        return left(valueText());
    case ltsRightValue:
        return right(valueText());
    case ltsLeftPercent:
        return left(percentText());
    case ltsRightPercent:
        return right(percentText());
    case ltsXValue:
        return xText();
    case ltsValue:
        return valueText();
    case ltsPercent:
        return percentText();
    case ltsXAndValue:
        return xText() + sep + valueText();
    case ltsXAndPercent:
        return xText() + sep + percentText();
    case ltsPlain:
        break;
    }
    return label;
}

void TChartSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
    (void)ValueIndex;
    FParent->DrawLegendShape(Rect);
}

void TChartSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
    (void)ValueIndex;
    (void)BackColor;
    (void)BrushStyle;
}

void TChartSeries::DrawLegend(int ValueIndex, const TRect& Rect) {
    // Index -1 is the series' own legend item, which is skipped when each point has its own color.
    if (ValueIndex == -1 && FColorEachPoint) return;
    if (!FParent) return;
    TCustomAxisPanel* chart = FParent;
    const bool oldAutoRepaint = FParent->AutoRepaint();
    // Auto repaint is off while the brush is changed for the legend shape; it and the brush style
    // are restored on both the normal and the raising path.
    FParent->SetAutoRepaint(false);
    const TBrushStyle oldStyle = FBrush->Style();
    // A handler of the series may free it or its chart: what went is left as it is.
    const THandlerWatch parts({this, FParent});
    try {
        const TColor color = ValueIndex == -1 ? SeriesColor() : LegendItemColor(ValueIndex);
        TCanvas3D* canvas = FParent->Canvas();
        canvas->Brush()->SetColor(color);
        // A clNone color sets the canvas brush color yet draws no shape.
        if (color != clNone) {
            TColor back = FParent->LegendColor;
            TBrushStyle style = FBrush->Style();
            canvas->AssignVisiblePen(FPen);
            PrepareLegendCanvas(ValueIndex, back, style);
            if (FParent->LegendPen) canvas->AssignVisiblePen(FParent->LegendPen);
            // A back color left as clTeeColor falls back to the legend color, then to the chart's
            // color.
            if (back == clTeeColor) {
                back = FParent->LegendColor;
                if (back == clTeeColor) back = FParent->Color();
            }
            // The brush style is changed only when the brush holds no image graphic.
            if (style != FBrush->Style() && !(FBrush->HasImage() && FBrush->Image()->Graphic()))
                FBrush->SetStyle(style);
            FParent->SetBrushCanvas(color, FBrush, back);
            DrawLegendShape(ValueIndex, Rect);
        }
    } catch (...) {
        // When a handler freed the series or its chart, only what is still there is restored. If
        // only the chart remains, only its repaint setting is reset.
        if (parts.AllThere()) {
            if (FBrush->Style() != oldStyle) FBrush->SetStyle(oldStyle);
            FParent->SetAutoRepaint(oldAutoRepaint);
        } else if (parts.Alive(chart)) {
            chart->SetAutoRepaint(oldAutoRepaint);
        }
        throw;
    }
    if (FBrush->Style() != oldStyle) FBrush->SetStyle(oldStyle);
    FParent->SetAutoRepaint(oldAutoRepaint);
}

// ---- gallery ---------------------------------------------------------------------------------

void TChartSeries::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    AddSubChart.FireAndForget(this, TeeMsg_Normal);
}

void TChartSeries::SetSubGallery(TChartSeries* ASeries, int Index) {
    (void)ASeries;
    (void)Index;
}

void TChartSeries::PrepareForGallery(bool IsEnabled) {
    // The gallery thumbnail has four sample points, hidden marks at size 7 shown every second
    // point, and each point colored.
    FillSampleValues(4);
    FMarks->SetVisible(false);
    FMarks->Font()->SetSize(7);
    FMarks->SetDrawEvery(2);
    SetColorEachPoint(true);
    // A disabled entry is gray. Otherwise the chart's first series takes the first gallery color
    // and any other series the second.
    if (!IsEnabled)
        SetSeriesColor(TColor(0xC0C0C0));
    else if (FParent)
        SetSeriesColor(FParent->GetDefaultColor(
            FParent->SeriesCount() > 0 && FParent->Series(0) == this ? clTeeGallery1 : clTeeGallery2));
}

String TChartSeries::SeriesNameOrIndex(TCustomChartSeries* Series) {
    // An unnamed series in a chart is called by its one-based place in the chart's series list.
    String result = Series->Name();
    if (result.isEmpty() && Series->ParentChart())
        result = TeeMsg_Series + " " + IntToStr(Series->ParentChart()->SeriesList()->IndexOf(Series) + 1);
    return result;
}
