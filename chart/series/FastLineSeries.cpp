// TFastLineSeries: drawing all points and one added point, the hit test, margins, legend and
// gallery styles.
#include "chart/series/FastLineSeries.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HitTests.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

// Draws a line series one segment at a time from the last drawn position kept in OldX and OldY.
// DrawAllValues places the pen on the point before the first visible one and calls DrawValue for
// each visible point, which adds stairs, skips points on an already drawn pixel and handles nulls.
// When AutoRepaint is off, NotifyNewValue draws only the segment up to an added point, optionally
// with the stock DC pen, and leaves the full redraw to the next paint. Clicked walks the same
// segments to find the point or segment under the mouse, and the margin, legend and gallery
// methods fit the inherited behaviour to the line pen.
ORVO_IMPLEMENT_CLASS(TFastLineSeries, TCustomLineSeries)

ORVO_PUBLISHED(TFastLineSeries) {
    using S = TFastLineSeries;
    P.Property("AutoRepaint", &S::AutoRepaint, &S::SetAutoRepaint).Default(true);
    P.Property("DataSource", &S::DataSource, &S::SetDataSource);
    P.Property("DrawAllPoints", &S::DrawAllPoints, &S::SetDrawAllPoints).Default(true);
    P.Property("FastPen", &S::FastPen, &S::SetFastPen).Default(false);
    P.Property("IgnoreNulls", &S::IgnoreNulls, &S::SetIgnoreNulls).Default(true);
    P.Property("InvertedStairs", &S::InvertedStairs, &S::SetInvertedStairs).Default(false);
    P.Property("LinePen", &S::LinePen, &S::SetLinePen);
    P.Property("Stairs", &S::Stairs, &S::SetStairs).Default(false);
    P.Property("TreatNulls", &S::TreatNulls, &S::SetTreatNulls).Default(tnIgnore);
}

TFastLineSeries::TFastLineSeries(TComponent* AOwner) : TCustomLineSeries(AOwner) {
    SetAllowSinglePoint(false);
    SetDrawBetweenPoints(true);
    IMandatoryPen = true;
    FTreatNulls = tnIgnore;
}

// Only a TFastLineSeries source gives its own flags. FastPen goes through SetFastPen, so it stays
// unchanged where the DC pen colour cannot be set. Every source then goes to the base Assign.
void TFastLineSeries::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TFastLineSeries*>(Source)) {
        FAutoRepaint = s->FAutoRepaint;
        FDrawAll = s->FDrawAll;
        SetFastPen(s->FFastPen);
        FIgnoreNulls = s->FIgnoreNulls;
        FInvertedStairs = s->FInvertedStairs;
        FStairs = s->FStairs;
    }
    TCustomLineSeries::Assign(Source);
}

void TFastLineSeries::SetSeriesColor(TColor AColor) {
    TCustomLineSeries::SetSeriesColor(AColor);
    LinePen()->SetColor(AColor);
}

// The reverse of SetSeriesColor: after the pen is replaced, the series colour is taken from the
// line pen.
void TFastLineSeries::SetPen(TChartPen* Value) {
    TCustomLineSeries::SetPen(Value);
    TCustomLineSeries::SetSeriesColor(LinePen()->Color());
}

// With no TeeSetDCPenColor the flag keeps its value, so FastPen can only be on where
// NotifyNewValue can colour the stock pen in place.
void TFastLineSeries::SetFastPen(bool Value) {
    if (!TeeSetDCPenColor) return;
    FFastPen = Value;
    DCPEN = GetStockObject(DC_PEN);
}

void TFastLineSeries::CalcPosition(int ValueIndex, int& X, int& Y) {
    X = FGetHorizAxis->CalcXPosValue(FX->Value(ValueIndex));
    Y = FGetVertAxis->CalcYPosValue(FY->Value(ValueIndex));
}

// A clear brush and a transparent background leave the chart behind showing through the gaps of a
// dotted or dashed line pen.
void TFastLineSeries::PrepareCanvas() {
    TCanvas3D* canvas = FParent->Canvas();
    canvas->AssignVisiblePen(LinePen());
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
}

void TFastLineSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
    (void)ValueIndex;
    (void)BackColor;
    (void)BrushStyle;
    if (FParent) PrepareCanvas();
}

void TFastLineSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
    (void)ValueIndex;
    // One horizontal stroke across the middle of the legend box, e.g. Top 10 and Bottom 20 give y
    // 15.
    FParent->Canvas()->DoHorizLine(Rect.Left, Rect.Right, (Rect.Top + Rect.Bottom) / 2);
}

void TFastLineSeries::MoveTo(int X, int Y) {
    TCanvas3D* canvas = FParent->Canvas();
    // In 3D each vertex sits at depth MiddleZ, which is also the depth Clicked uses to map a click
    // back to 2D.
    if (FParent->View3D())
        canvas->MoveTo3D(X, Y, MiddleZ);
    else
        canvas->MoveTo(X, Y);
}

void TFastLineSeries::LineTo(int X, int Y) {
    TCanvas3D* canvas = FParent->Canvas();
    if (FParent->View3D())
        canvas->LineTo3D(X, Y, MiddleZ);
    else
        canvas->LineTo(X, Y);
}

void TFastLineSeries::DrawAllValues() {
    PrepareCanvas();
    const int first = FFirstVisibleIndex;
    // Either index below zero means there is no visible range, so nothing is drawn.
    if (first < 0 || FLastVisibleIndex < 0) return;
    // Starting one point early draws the segment that enters the view. With first 5, the pen
    // starts at point 4, DrawValue(5) draws 4 to 5 and the loop goes on from 6. With first 0, the
    // pen starts on point 0 and the loop starts at 1.
    CalcPosition(first > 0 ? first - 1 : first, OldX, OldY);
    MoveTo(OldX, OldY);
    if (first > 0) DrawValue(first);
    for (int i = first + 1; i <= FLastVisibleIndex; ++i)
        DrawValue(i);
}

void TFastLineSeries::DrawValue(int ValueIndex) {
    int x, y;
    CalcPosition(ValueIndex, x, y);
    // A point on the last drawn pixel is skipped without moving OldX and OldY. With DrawAllPoints
    // off, any point in the same pixel column is skipped, so only the first point of each column
    // is joined to the line.
    if (x == OldX && (!FDrawAll || y == OldY)) return;
    bool draw = true;
    // Nulls are looked at only when IgnoreNulls is false. tnSkip keeps the pen where it is, so the
    // next point joins the last real one. tnIgnore draws the null at its own value. Any other
    // choice moves to the null without drawing.
    if (!FIgnoreNulls) {
        if (IsNull(ValueIndex)) {
            if (FTreatNulls == tnSkip) {
                x = OldX;
                y = OldY;
            }
            // With tnDontPaint the segment that leaves a null is also left out, so the gap covers
            // both sides of the null.
            draw = FTreatNulls == tnIgnore;
        } else if (FTreatNulls == tnDontPaint && ValueIndex > 0 && IsNull(ValueIndex - 1)) {
            // The first point has no predecessor to break from.
            draw = false;
        }
    }
    if (draw) {
        // Stairs go across first, then up or down. From (10,50) to (20,30) the line passes through
        // (20,50), or through (10,30) when inverted.
        if (FStairs) {
            if (FInvertedStairs)
                LineTo(OldX, y);
            else
                LineTo(x, OldY);
        }
        LineTo(x, y);
    } else {
        MoveTo(x, y);
    }
    // Updated after a move as well, so the next segment starts where the pen now is.
    OldX = x;
    OldY = y;
}

void TFastLineSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex) {
    // With AutoRepaint on, the inherited path handles the new point and no segment is drawn here.
    if (FAutoRepaint) {
        TCustomLineSeries::NotifyNewValue(Sender, ValueIndex);
        return;
    }
    OnAfterAdd.FireOrStop({this, FParent}, Sender, ValueIndex);
    NotifyValue(veAdd, ValueIndex);
    if (!FParent || !FActive || ValueIndex < 0 || ValueIndex >= Count()) return;
    TCanvas3D* canvas = FParent->Canvas();
    // The segment runs from the point before the new one. For index 0 both ends are point 0, so
    // DrawValue returns at once and nothing is drawn.
    CalcPosition(ValueIndex > 0 ? ValueIndex - 1 : 0, OldX, OldY);
    // A reference canvas is used only when FastPen is on. Otherwise the line pen is set through
    // the chart canvas.
    TCanvas* target = FFastPen ? canvas->ReferenceCanvas() : nullptr;
    if (target) {
        // The stock DC pen coloured in place: no pen object is made for one segment.
        HDC dc = target->Handle();
        SelectObject(dc, DCPEN);
        TeeSetDCPenColor(dc, COLORREF(ColorToRGB(LinePen()->Color())));
    } else {
        canvas->AssignVisiblePen(LinePen());
    }
    MoveTo(OldX, OldY);
    DrawValue(ValueIndex);
    // The canvas selects its own pen again before it next draws.
    if (target) target->Refresh();
    // A kept image of the chart no longer shows the new segment: the next paint draws the
    // chart again instead of copying that image (no repaint is asked for here).
    canvas->Invalidate();
}

int TFastLineSeries::Clicked(int X, int Y) {
    if (FFirstVisibleIndex < 0 || FLastVisibleIndex < 0) return -1;
    // The click is moved into the 2D plane at MiddleZ, the depth the line is drawn at.
    if (FParent) FParent->Canvas()->Calculate2DPosition(X, Y, MiddleZ);
    const TPoint p{X, Y};
    TPoint previous{0, 0};
    for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex && i < Count(); ++i) {
        const TPoint current{CalcXPos(i), CalcYPos(i)};
        // A click exactly on a point gives that point. A click on a segment gives the index of the
        // point where that segment starts.
        if (current == p) return i;
        // The first visible point has no segment before it, so the starting value of previous is
        // never tested.
        if (i > FFirstVisibleIndex) {
            bool hit;
            if (!FStairs)
                hit = PointInLine(p, current, previous);
            else if (FInvertedStairs)
                // The pieces as drawn: up or down at the previous x, then across.
                hit = PointInLine(p, previous, TPoint{previous.X, current.Y}) ||
                      PointInLine(p, TPoint{previous.X, current.Y}, current);
            else
                hit = PointInLine(p, current, TPoint{current.X, previous.Y}) ||
                      PointInLine(p, TPoint{current.X, previous.Y}, previous);
            if (hit) return i - 1;
        }
        previous = current;
    }
    return -1;
}

void TFastLineSeries::DrawMark(int ValueIndex, const String& St, TSeriesMarkPosition* APosition) {
    ApplyMarksArrowLength(FMarks, APosition);
    TCustomLineSeries::DrawMark(ValueIndex, St, APosition);
}

namespace {
// The room half a line of pen width W needs beyond its points.
int PenMargin(int W) {
    // For example, width 1 gives 1, width 2 gives 2, width 5 gives 4 and width 10 gives 6.
    return W - (W - 2) / 2;
}
} // namespace

void TFastLineSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
    TCustomLineSeries::CalcHorizMargins(LeftMargin, RightMargin);
    // The same pen room is added on both sides, on top of the inherited margins.
    const int m = PenMargin(LinePen()->Width());
    LeftMargin += m;
    RightMargin += m;
}

void TFastLineSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
    TCustomLineSeries::CalcVerticalMargins(TopMargin, BottomMargin);
    const int m = PenMargin(LinePen()->Width());
    TopMargin += m;
    BottomMargin += m;
}

void TFastLineSeries::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    TCustomLineSeries::CreateSubGallery(AddSubChart);
    // These three entries come after the inherited ones. SetSubGallery handles them as indexes 1
    // to 3.
    AddSubChart.FireAndForget(this, TeeMsg_Marks);
    AddSubChart.FireAndForget(this, TeeMsg_Dotted);
    AddSubChart.FireAndForget(this, TeeMsg_Stairs);
}

void TFastLineSeries::SetSubGallery(TChartSeries* ASeries, int Index) {
    auto* s = dynamic_cast<TFastLineSeries*>(ASeries);
    // A series of another class is left unchanged. Indexes other than 1 to 3 go to the inherited
    // handling.
    if (!s) return;
    switch (Index) {
    case 1:
        s->Marks()->SetVisible(true);
        break;
    case 2:
        s->LinePen()->SetSmallDots(true);
        break;
    case 3:
        s->SetStairs(true);
        break;
    default:
        TCustomLineSeries::SetSubGallery(ASeries, Index);
    }
}
