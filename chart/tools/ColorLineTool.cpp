// TColorLineTool: drawing in two parts around the series, dragging by XOR pairs or repaints.
#include "chart/tools/ColorLineTool.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/graphics/Cursor.h"

#include <cmath>

ORVO_IMPLEMENT_ENUM_TYPE(TColorLineStyle, "clCustom", "clMaximum", "clCenter", "clMinimum")
ORVO_IMPLEMENT_EVENT_TYPE(TColorLineToolOnDrag)
ORVO_IMPLEMENT_CLASS(TColorLineTool, TTeeCustomToolAxis)

ORVO_PUBLISHED(TColorLineTool) {
    using S = TColorLineTool;
    // AllowDrag is checked first in ChartMouseEvent, so with it off the line ignores every mouse
    // event, and DrawColorLine then skips the clamping of the drawn position.
    P.Property("AllowDrag", &S::AllowDrag, &S::SetAllowDrag).Default(true);
    P.Property("DragRepaint", &S::DragRepaint, &S::SetDragRepaint).Default(false);
    P.Property("Draw3D", &S::Draw3D, &S::SetDraw3D).Default(true);
    P.Property("DrawBehind", &S::DrawBehind, &S::SetDrawBehind).Default(false);
    P.Property("NoLimitDrag", &S::NoLimitDrag, &S::SetNoLimitDrag).Default(false);
    P.Property("Pen", &S::Pen, &S::SetPen);
    // Style defaults to clCustom, the one style in which the stored Value is drawn; the other
    // styles take their value from the axis in CalcValue.
    P.Property("Style", &S::Style, &S::SetStyle).Default(clCustom);
    P.Property("Value", &S::Value, &S::SetValue).Default(0.0);
    P.Property("OnBeginDragLine", &S::OnBeginDragLine);
    P.Property("OnDragLine", &S::OnDragLine);
    P.Property("OnEndDragLine", &S::OnEndDragLine);
}

TColorLineTool::TColorLineTool(TComponent* AOwner) : TTeeCustomToolAxis(AOwner) {}

String TColorLineTool::Description() {
    return TeeMsg_ColorLineTool;
}

String TColorLineTool::LongDescription() {
    return TeeMsg_ColorLineDesc;
}

void TColorLineTool::Assign(TPersistent* Source) {
    // Only a source of the same class gives up these fields; any other source reaches the base
    // Assign alone.
    if (auto* s = dynamic_cast<TColorLineTool*>(Source)) {
        FAllowDrag = s->FAllowDrag;
        FDragRepaint = s->FDragRepaint;
        FDraw3D = s->FDraw3D;
        FDrawBehind = s->FDrawBehind;
        FNoLimitDrag = s->FNoLimitDrag;
        FStyle = s->FStyle;
        FValue = s->FValue;
    }
    TTeeCustomToolAxis::Assign(Source);
}

void TColorLineTool::RepaintChart() {
    // Without a chart there is nothing to invalidate, so a property change made then is only
    // stored.
    if (TCustomAxisPanel* chart = Chart()) chart->Invalidate();
}

void TColorLineTool::SetDraw3D(bool Value) {
    if (FDraw3D == Value) return;
    FDraw3D = Value;
    RepaintChart();
}

void TColorLineTool::SetDrawBehind(bool Value) {
    if (FDrawBehind == Value) return;
    FDrawBehind = Value;
    RepaintChart();
}

void TColorLineTool::SetStyle(TColorLineStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    RepaintChart();
}

void TColorLineTool::SetValue(double Value) {
    // A value set by code or by a drag pins the line to that number by dropping any axis-bound
    // style; while the object is being read the style is kept, so stored Style and Value can come
    // back in either order.
    if (!ComponentState().Contains(csReading)) FStyle = clCustom;
    // During an XOR drag the line on screen is moved by ChartMouseEvent itself, so the value is
    // only stored and no repaint is asked for.
    if (!IDragging || FDragRepaint) {
        if (FValue == Value) return;
        FValue = Value;
        RepaintChart();
    } else {
        FValue = Value;
    }
}

// Without an axis the stored value is used whatever the style; with an axis running from 10 to 30,
// clMaximum gives 30, clMinimum 10 and clCenter (30 + 10) * 0.5 = 20.
double TColorLineTool::CalcValue() const {
    if (!FAxis) return FValue;
    switch (FStyle) {
    case clMaximum:
        return FAxis->Maximum();
    case clCenter:
        return (FAxis->Maximum() + FAxis->Minimum()) * 0.5;
    case clMinimum:
        return FAxis->Minimum();
    default:
        return FValue;
    }
}

double TColorLineTool::LimitValue(double V) const {
    if (!FAxis) return V;
    // The two swaps order the axis ends so that the value at e is the lower bound and the value at
    // s the upper bound, for either orientation and when inverted; V outside them is clamped to
    // the nearer bound.
    int s = FAxis->IStartPos, e = FAxis->IEndPos;
    if (FAxis->Horizontal()) std::swap(s, e);
    if (FAxis->Inverted()) std::swap(s, e);
    const double atE = FAxis->CalcPosPoint(e), atS = FAxis->CalcPosPoint(s);
    if (V < atE) return atE;
    if (V > atS) return atS;
    return V;
}

bool TColorLineTool::Clicked(int X, int Y) {
    TCustomAxisPanel* chart = Chart();
    if (!FAxis || !chart) return false;
    // The hit zone is less than 3 pixels either side of the line's pixel and spans ChartRect
    // across it: with the line at X 100, X 102 hits and X 103 misses.
    const int p = FAxis->CalcPosValue(CalcValue());
    const TRect& r = chart->ChartRect;
    if (FAxis->Horizontal()) return std::abs(X - p) < 3 && Y >= r.Top && Y <= r.Bottom;
    return std::abs(Y - p) < 3 && X >= r.Left && X <= r.Right;
}

void TColorLineTool::DrawColorLine(bool Back) {
    TCustomAxisPanel* chart = Chart();
    if (!chart || !FAxis) return;
    double v = CalcValue();
    // Only the drawn position is held to the axis: Value and Style stay as they are.
    if (FAllowDrag && !FNoLimitDrag) v = LimitValue(v);
    const int p = FAxis->CalcPosValue(v);
    TCanvas3D* canvas = chart->Canvas();
    // In 2D w is 0, so the back-wall line and the front line fall on the same pixels.
    const int w = chart->View3D() ? chart->Width3D() : 0;
    const TRect& r = chart->ChartRect;
    const bool horizontal = FAxis->Horizontal();
    // The back pass runs before the series, so they cover it: the depth line at the bottom or left
    // edge, and the line on the back wall when it is drawn behind or in 3D.
    if (Back) {
        if (horizontal) {
            if (FDraw3D) canvas->ZLine3D(p, r.Bottom, 0, w);
            if (FDrawBehind || FDraw3D) canvas->VertLine3D(p, r.Top, r.Bottom, w);
        } else {
            if (FDraw3D) canvas->ZLine3D(r.Left, p, 0, w);
            if (FDrawBehind || FDraw3D) canvas->HorizLine3D(r.Left, r.Right, p, w);
        }
    } else if (chart->View3D() || !IDragging || FDragRepaint) {
        if (horizontal) {
            if (FDraw3D) canvas->ZLine3D(p, r.Top, 0, w);
            if (!FDrawBehind) canvas->VertLine3D(p, r.Top, r.Bottom, 0);
        } else {
            if (FDraw3D) canvas->ZLine3D(r.Right, p, 0, w);
            if (!FDrawBehind) canvas->HorizLine3D(r.Left, r.Right, p, 0);
        }
    }
}

void TColorLineTool::InternalDrawLine(bool Back) {
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignVisiblePen(FPen);
    // A transparent background keeps dashed pens from filling their gaps over the chart.
    canvas->SetBackMode(cbmTransparent);
    DrawColorLine(Back);
}

void TColorLineTool::ChartEvent(TChartToolEvent AEvent) {
    TTeeCustomToolAxis::ChartEvent(AEvent);
    if (!FAxis) return;
    // Before the series the back part is drawn, and after the whole chart the front part, so the
    // series sit between the two.
    if (AEvent == cteBeforeDrawSeries)
        InternalDrawLine(true);
    else if (AEvent == cteAfterDraw)
        InternalDrawLine(false);
}

void TColorLineTool::DoEndDragLine() {
    // The internal listener is fired before the public OnEndDragLine handler.
    InternalOnEndDragLine.FireOrStop({this, FParent}, this);
    OnEndDragLine.FireOrStop({this, FParent}, this);
}

void TColorLineTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                     int Y) {
    (void)Shift;
    TCustomAxisPanel* chart = Chart();
    if (!FAllowDrag || !FAxis || !chart) return;
    switch (AEvent) {
    case cmeDown:
        if (Button != mbLeft) return;
        // A drag starts only with the left button on the line; a hit also cancels the chart's own
        // handling of the press.
        IDragging = Clicked(X, Y);
        chart->SetCancelMouse(IDragging);
        if (IDragging) OnBeginDragLine.FireOrStop({this, FParent}, this);
        break;
    case cmeMove:
        if (IDragging) {
            // The mouse pixel along the axis becomes an axis value, clamped to the axis range
            // unless NoLimitDrag is set.
            double v = FAxis->CalcPosPoint(FAxis->Horizontal() ? X : Y);
            if (!FNoLimitDrag) v = LimitValue(v);
            if (FDragRepaint) {
                SetValue(v);
            } else if (v != CalcValue()) {
                // The line moves by an XOR pair: drawing it again erases it.
                TCanvas3D* canvas = chart->Canvas();
                canvas->AssignVisiblePen(FPen);
                canvas->Pen()->SetMode(pmNotXor);
                canvas->SetBackMode(cbmTransparent);
                DrawColorLine(true);
                DrawColorLine(false);
                // Style and value are set directly, not through SetValue, so the line is not
                // invalidated in the middle of the XOR pair.
                FStyle = clCustom;
                FValue = v;
                OnDragLine.FireOrStop({this, FParent}, this);
                // The handler runs between the two XOR pairs, so the pen and mode are set again
                // before the line is drawn at its new place.
                canvas->AssignVisiblePen(FPen);
                canvas->Pen()->SetMode(pmNotXor);
                DrawColorLine(true);
                DrawColorLine(false);
                // The pen goes back to copy mode so later drawing on the canvas is not XORed.
                canvas->Pen()->SetMode(pmCopy);
                canvas->Invalidate();
                chart->SetCancelMouse(true);
                return;
            }
            chart->SetCancelMouse(true);
            OnDragLine.FireOrStop({this, FParent}, this);
        } else if (Clicked(X, Y)) {
            chart->SetCursor(FAxis->Horizontal() ? crHSplit : crVSplit);
            chart->SetCancelMouse(true);
        } else {
            chart->SetCursor(crDefault);
        }
        break;
    case cmeUp:
        if (IDragging) {
            // After an XOR drag one full repaint replaces the XOR drawing with normally drawn
            // lines.
            if (!FDragRepaint) chart->Invalidate();
            DoEndDragLine();
            IDragging = false;
        }
        break;
    }
}
