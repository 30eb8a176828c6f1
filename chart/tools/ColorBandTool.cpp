// TColorBandTool: the band's rectangle, its painting at the chosen drawing step, and the
// resizing through its two edge lines.
#include "chart/tools/ColorBandTool.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/pictures/TeePicture.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/controls/ControlTypes.h"

#include <algorithm>
#include <array>

ORVO_IMPLEMENT_CLASS(TColorBandTool, TTeeCustomToolAxis)

ORVO_PUBLISHED(TColorBandTool) {
    using S = TColorBandTool;
    P.Property("Brush", &S::Brush, &S::SetBrush);
    P.Property("Color", &S::Color, &S::SetColor).Default(clWhite);
    P.Property("Cursor", &S::Cursor, &S::SetCursor).Default(0);
    P.Property("DrawBehind", &S::DrawBehind, &S::SetDrawBehind).Default(true);
    P.Property("DrawBehindAxes", &S::DrawBehindAxes, &S::SetDrawBehindAxes).Default(false);
    P.Property("EndLinePen", &S::EndLinePen, &S::SetEndLinePen);
    P.Property("EndValue", &S::EndValue, &S::SetEndValue).Default(0.0);
    P.Property("Gradient", &S::Gradient, &S::SetGradient);
    P.Property("Pen", &S::Pen, &S::SetPen);
    P.Property("Picture", &S::Picture, &S::SetPicture).Stored(&S::HasPicture);
    P.Property("ResizeEnd", &S::ResizeEnd, &S::SetResizeEnd).Default(false);
    P.Property("ResizeStart", &S::ResizeStart, &S::SetResizeStart).Default(false);
    P.Property("StartLinePen", &S::StartLinePen, &S::SetStartLinePen);
    P.Property("StartValue", &S::StartValue, &S::SetStartValue).Default(0.0);
    P.Property("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    P.Property("OnClick", &S::OnClick);
    P.Property("OnResized", &S::OnResized);
}

const Int64 TColorBandTool::PartsBytes = 2048;

// Each edge is an internal line tool that starts inactive; ResizeStart and ResizeEnd turn them on.
// With DragRepaint true, the band follows the line while it is dragged (DragLine), not only when
// the drag ends. A change to a line's pen counts as a change of the band.
TColorBandTool::TColorBandTool(TComponent* AOwner) : TTeeCustomToolAxis(AOwner) {
    FGradient = new TTeeGradient(changedEvent());
    for (TColorLineTool** line : {&FLineStart, &FLineEnd}) {
        *line = new TColorLineTool(nullptr);
        (*line)->SetActive(false);
        (*line)->SetDragRepaint(true);
        (*line)->OnDragLine = Method(this, &TColorBandTool::DragLine);
        (*line)->InternalOnEndDragLine = Method(this, &TColorBandTool::EndDragLine);
        (*line)->Pen()->OnChange = changedEvent();
    }
}

TColorBandTool::~TColorBandTool() {
    delete FLineStart;
    delete FLineEnd;
    delete FGradient;
    delete FPicture;
}

String TColorBandTool::Description() {
    return TeeMsg_ColorBandTool;
}

String TColorBandTool::LongDescription() {
    return TeeMsg_ColorBandDesc;
}

void TColorBandTool::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TColorBandTool*>(Source)) {
        FColor = s->FColor;
        FCursor = s->FCursor;
        FDrawBehind = s->FDrawBehind;
        FDrawBehindAxes = s->FDrawBehindAxes;
        FEnd = s->FEnd;
        FGradient->Assign(s->FGradient);
        FStart = s->FStart;
        FTransparency = s->FTransparency;
        FLineEnd->Assign(s->FLineEnd);
        // A source without a picture removes this band's picture too.
        SetPicture(s->FPicture);
        FLineStart->Assign(s->FLineStart);
    }
    TTeeCustomToolAxis::Assign(Source);
}

void TColorBandTool::SetStartValue(double Value) {
    SetDoubleProperty(FStart, Value);
    // The start line always sits at the band's start value.
    FLineStart->SetValue(FStart);
}

void TColorBandTool::SetEndValue(double Value) {
    SetDoubleProperty(FEnd, Value);
    FLineEnd->SetValue(FEnd);
}

// After loading, both lines are moved to the loaded values.
void TColorBandTool::Loaded() {
    TTeeCustomToolAxis::Loaded();
    FLineStart->SetValue(FStart);
    FLineEnd->SetValue(FEnd);
}

void TColorBandTool::SetGradient(TTeeGradient* Value) {
    FGradient->Assign(Value);
}

// Created on first access, so FPicture may be null; PaintBand, SetPicture and the destructor allow
// for that.
TTeePicture* TColorBandTool::Picture() {
    if (!FPicture) {
        FPicture = new TTeePicture();
        FPicture->OnChange = Method(this, &TColorBandTool::PictureChanged);
    }
    return FPicture;
}

// A null Value frees the picture and repaints.
void TColorBandTool::SetPicture(TTeePicture* Value) {
    if (!Value) {
        delete FPicture;
        FPicture = nullptr;
        Repaint();
        return;
    }
    Picture()->Assign(Value);
}

void TColorBandTool::PictureChanged(TObject*) {
    Repaint();
}

// Resizing an edge means its line tool is active and reacts to the mouse.
void TColorBandTool::SetResizeStart(bool Value) {
    FLineStart->SetActive(Value);
    Repaint();
}

void TColorBandTool::SetResizeEnd(bool Value) {
    FLineEnd->SetActive(Value);
    Repaint();
}

void TColorBandTool::SetAxis(TChartAxis* Value) {
    TTeeCustomToolAxis::SetAxis(Value);
    for (TColorLineTool* line : {FLineStart, FLineEnd}) {
        line->SetAxis(Value);
        line->SetParentChart(nullptr); // the lines are never in the chart's tool list
        // The lines take the band's chart directly, so they can draw and receive the mouse events
        // that the band forwards to them.
        line->SetParent(FParent);
    }
}

void TColorBandTool::SetParentChart(TCustomAxisPanel* Value) {
    TTeeCustomToolAxis::SetParentChart(Value);
    FLineStart->SetParent(FParent);
    FLineEnd->SetParent(FParent);
}

// Gives the depth of the back wall when the band is drawn behind, and the front (0) otherwise.
int TColorBandTool::ZPosition() {
    return FDrawBehind && FParent ? FParent->Width3D() : 0;
}

// Orders the two values so that s maps to the lower screen position, e.g. Start 30 and End 10 on a
// normal axis become s=10 and e=30. It returns an empty rectangle when the band lies wholly
// outside the axis range, and otherwise clamps it to the axis pixels across the chart rectangle.
TRect TColorBandTool::BoundsRect() {
    if (!FAxis || !FParent) return TRect{0, 0, 0, 0};
    double s = FStart, e = FEnd;
    const bool inverted = FAxis->Inverted();
    if (inverted ? s < e : s > e) std::swap(s, e);
    const double lo = FAxis->Minimum(), hi = FAxis->Maximum();
    if (inverted ? (e > hi || s < lo) : (s > hi || e < lo)) return TRect{0, 0, 0, 0};
    TRect r = FParent->ChartRect;
    const bool penVisible = FPen->Visible();
    if (FAxis->Horizontal()) {
        // Clamping keeps a band that overlaps the range only partly inside the plot.
        r.Left = std::max(FAxis->IStartPos, FAxis->CalcPosValue(s));
        r.Right = std::min(FAxis->IEndPos, FAxis->CalcPosValue(e));
        if (penVisible) ++r.Right;
    } else {
        // On a vertical axis the larger value is higher on screen, so e gives the top edge.
        r.Top = std::max(FAxis->IStartPos, FAxis->CalcPosValue(e));
        r.Bottom = std::min(FAxis->IEndPos, FAxis->CalcPosValue(s));
        ++r.Left;
        ++r.Bottom;
        if (!penVisible) {
            ++r.Bottom;
            ++r.Right;
        }
    }
    return r;
}

// Projects the band's corners at its depth and tests the point against the four edges. A point is
// inside when every nonzero cross product has the same sign; a zero, meaning a point on an edge's
// line, is skipped.
bool TColorBandTool::Clicked(int X, int Y) {
    if (!FParent) return false;
    const TRect r = BoundsRect();
    if (r.Right <= r.Left || r.Bottom <= r.Top) return false;
    TCanvas3D* canvas = FParent->Canvas();
    const int z = ZPosition();
    const std::array<TPoint, 4> p{
        canvas->Calculate3DPosition(r.Left, r.Top, z), canvas->Calculate3DPosition(r.Right, r.Top, z),
        canvas->Calculate3DPosition(r.Right, r.Bottom, z), canvas->Calculate3DPosition(r.Left, r.Bottom, z)};
    // Inside the convex quadrilateral: on the same side of all four edges.
    int sign = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const TPoint a = p[i], b = p[(i + 1) % 4];
        // 64-bit products keep large pixel differences from overflowing.
        const long long cross = (long long)(b.X - a.X) * (Y - a.Y) - (long long)(b.Y - a.Y) * (X - a.X);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s == 0) continue;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return false;
    }
    return true;
}

void TColorBandTool::PaintBand() {
    if (!FAxis || !FParent) return;
    const TRect r = BoundsRect();
    // An empty or inverted rectangle, as for a band outside the axis range, draws nothing.
    if (r.Right <= r.Left || r.Bottom <= r.Top) return;
    TCanvas3D* canvas = FParent->Canvas();
    const bool is3D = FParent->View3D();
    canvas->AssignBrush(FBrush, FColor, FBrush->BackColor());
    canvas->AssignVisiblePen(FPen);
    const int z = ZPosition();
    TTeeBlend* blend = nullptr;
    // Transparency blends everything drawn up to EndBlending over the band's projected rectangle.
    if (FTransparency > 0) blend = canvas->BeginBlending(is3D ? canvas->CalcRect3D(r, z) : r, FTransparency);
    try {
        // A gradient is drawn only in flat or orthogonal views. The brush then turns clear, so the
        // rectangle drawn afterwards adds only the frame.
        if (FGradient->Visible() && (!is3D || canvas->IsOrthogonal())) {
            // The gradient rectangle is one pixel shorter on the right and bottom than the band.
            const TRect g{r.Left, r.Top, r.Right - 1, r.Bottom - 1};
            FGradient->Draw(canvas, is3D ? canvas->CalcRect3D(g, z) : g);
            canvas->Brush()->SetStyle(bsClear);
        }
        // With a picture, the band is the stretched picture and no rectangle is drawn. Without
        // one, the rectangle is filled with the brush and framed with the pen.
        TGraphic* graphic = FPicture && FPicture->Graphic() ? FPicture->Filtered() : nullptr;
        if (graphic && !graphic->Empty()) {
            if (!is3D || canvas->IsOrthogonal())
                canvas->StretchDraw(is3D ? canvas->CalcRect3D(r, z) : r, graphic);
            else
                canvas->StretchDraw(r, graphic, z, cpZ);
        } else if (is3D) {
            canvas->RectangleWithZ(r, z);
        } else {
            canvas->Rectangle(r);
        }
    } catch (...) {
        // Blending is ended even when drawing throws.
        if (blend) canvas->EndBlending(blend);
        throw;
    }
    if (blend) canvas->EndBlending(blend);
    // The active edge lines are drawn over the band at its current values, at the same depth side.
    for (TColorLineTool* line : {FLineEnd, FLineStart}) {
        if (!line->Active()) continue;
        line->SetValue(line == FLineEnd ? FEnd : FStart);
        line->InternalDrawLine(FDrawBehind);
    }
}

// DrawBehindAxes paints the band before the axes and takes priority. Otherwise DrawBehind paints
// it before the series, and neither paints it after the whole chart.
void TColorBandTool::ChartEvent(TChartToolEvent AEvent) {
    TTeeCustomToolAxis::ChartEvent(AEvent);
    switch (AEvent) {
    case cteAfterDraw:
        if (!FDrawBehind && !FDrawBehindAxes) PaintBand();
        break;
    case cteBeforeDrawSeries:
        if (FDrawBehind && !FDrawBehindAxes) PaintBand();
        break;
    case cteBeforeDrawAxes:
        if (FDrawBehindAxes) PaintBand();
        break;
    default:
        break;
    }
}

void TColorBandTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                     int Y) {
    if (!FParent) return;
    if (FLineStart->Active()) FLineStart->ChartMouseEvent(AEvent, Button, Shift, X, Y);
    // The end line is skipped when the start line has already claimed the event.
    if (FLineEnd->Active() && !FParent->CancelMouse()) FLineEnd->ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if (AEvent == cmeMove) {
        // The band's cursor shows only when one is set and nothing else claimed the move. While
        // panning or zooming is active, the move is not claimed, so those keep working.
        if (FCursor != crDefault && !FParent->CancelMouse() && Clicked(X, Y)) {
            FParent->SetCursor(FCursor);
            if (!FParent->IPanning()->Active() && !FParent->Zoom()->Active()) FParent->SetCancelMouse(true);
        }
    } else if (AEvent == cmeDown) {
        // OnClick fires on a press inside the band, whether or not a line also took it.
        if (Clicked(X, Y)) OnClick.FireOrStop({this, FParent}, this, Button, Shift, X, Y);
    }
}

// While dragging, the band follows the line only when the line repaints during the drag.
void TColorBandTool::DragLine(TColorLineTool* Sender) {
    if (!Sender->DragRepaint()) return;
    if (Sender == FLineStart)
        SetStartValue(Sender->Value());
    else
        SetEndValue(Sender->Value());
}

// Without live repaint, the value is taken once the drag ends; OnResized fires after every drag
// either way.
void TColorBandTool::EndDragLine(TColorLineTool* Sender) {
    if (!Sender->DragRepaint()) {
        if (Sender == FLineStart)
            SetStartValue(Sender->Value());
        else
            SetEndValue(Sender->Value());
    }
    OnResized.FireOrStop({this, FParent}, this);
}
