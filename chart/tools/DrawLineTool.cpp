// TDrawLineTool: hit tests, inverting drawing while the mouse moves, plain drawing after
// each paint.
#include "chart/tools/DrawLineTool.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/panel/HitTests.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/tools/AntiAliasCanvas.h"
#include "platform/graphics/Cursor.h"

#include <algorithm>

// Lets the user draw, select and drag lines, paired parallels, rectangles and ellipses over a
// chart. Each shape keeps its two corners in axis values; AxisPoint turns them into pixels for
// every drawing and hit test, and ScreenPoint turns dragged pixels back. During a drag on an
// ordinary canvas, the shape is erased and redrawn as pairs of inverting draws, while on an
// anti-aliased canvas each move repaints the whole chart instead. After every paint, the
// after-draw event draws all lines plainly inside the axes' area, then the selection handles and
// any shape still being drawn. The mouse state shared by these steps is the selection, the held
// handle, the drawing flag and the screen corners FromPoint and ToPoint.
ORVO_IMPLEMENT_ENUM_TYPE(TDrawLineStyle, "dlLine", "dlHorizParallel", "dlVertParallel", "dlRectangle",
                         "dlEllipse")
ORVO_IMPLEMENT_EVENT_TYPE(TDrawLineSelecting)
ORVO_IMPLEMENT_CLASS(TDrawLine, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TDrawLines, TOwnedCollection)
ORVO_IMPLEMENT_CLASS(TDrawLineTool, TTeeCustomToolSeries)

ORVO_PUBLISHED(TDrawLine) {
    using S = TDrawLine;
    P.Property("Pen", &S::Pen, &S::SetPen).Stored(&S::HasPen);
    P.Property("Style", &S::Style, &S::SetStyle).Default(dlLine);
    P.Property("X0", &S::X0, &S::SetX0);
    P.Property("Y0", &S::Y0, &S::SetY0);
    P.Property("X1", &S::X1, &S::SetX1);
    P.Property("Y1", &S::Y1, &S::SetY1);
}

ORVO_PUBLISHED(TDrawLineTool) {
    using S = TDrawLineTool;
    P.Property("Button", &S::Button, &S::SetButton).Default(mbLeft);
    P.Property("ClickTolerance", &S::ClickTolerance, &S::SetClickTolerance).Default(0);
    P.Property("EnableDraw", &S::EnableDraw, &S::SetEnableDraw).Default(true);
    P.Property("EnableSelect", &S::EnableSelect, &S::SetEnableSelect).Default(true);
    P.Property("Lines", &S::Lines, &S::SetLines);
    P.Property("Pen", &S::Pen, &S::SetPen);
    P.Property("SelectNewLines", &S::SelectNewLines, &S::SetSelectNewLines).Default(true);
    P.Property("Series", &S::Series, &S::SetSeries);
    P.Property("Style", &S::Style, &S::SetStyle).Default(dlLine);
    P.Property("OnDraggedLine", &S::OnDraggedLine);
    P.Property("OnDragLine", &S::OnDragLine);
    P.Property("OnNewLine", &S::OnNewLine);
    P.Property("OnSelect", &S::OnSelect);
    P.Property("OnSelecting", &S::OnSelecting);
}

// ---- TDrawLine -------------------------------------------------------------------------------

const Int64 TDrawLine::PartsBytes = 32;

TDrawLine::TDrawLine(TCollection* Collection) : TCollectionItem(Collection) {}

TDrawLine::~TDrawLine() {
    // The owning tool's selection is cleared here, so deleting a line never leaves the tool
    // pointing at it; DeleteSelected relies on this.
    if (TDrawLineTool* tool = Parent()) {
        if (tool->ISelected == this) {
            tool->ISelected = nullptr;
            tool->IHandle = chNone;
        }
    }
    delete FPen;
}

TDrawLineTool* TDrawLine::Parent() const {
    auto* lines = dynamic_cast<TDrawLines*>(Collection());
    return lines ? dynamic_cast<TDrawLineTool*>(lines->GetOwner()) : nullptr;
}

void TDrawLine::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TDrawLine*>(Source);
    if (!s) {
        TCollectionItem::Assign(Source);
        return;
    }
    StartPos = s->StartPos;
    EndPos = s->EndPos;
    FStyle = s->FStyle;
    SetPen(s->FPen);
}

TChartPen* TDrawLine::Pen() {
    // A line gets its own pen only when one is asked for. The new pen starts as a copy of the
    // tool's pen; until then the line is drawn with the tool's pen.
    if (!FPen) {
        TDrawLineTool* tool = Parent();
        FPen = tool ? tool->CreateChartPen() : new TChartPen();
        if (tool) FPen->Assign(tool->Pen());
    }
    return FPen;
}

void TDrawLine::SetPen(TChartPen* Value) {
    // A null pen drops the line's own pen, so it falls back to the tool's pen.
    if (!Value) {
        delete FPen;
        FPen = nullptr;
        if (TDrawLineTool* tool = Parent()) tool->Repaint();
        return;
    }
    Pen()->Assign(Value);
}

void TDrawLine::SetStyle(TDrawLineStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    if (TDrawLineTool* tool = Parent()) tool->Repaint();
}

void TDrawLine::SetValue(double& Field, double Value) {
    // Inside a tool the change goes through the tool's property setter; a free-standing line just
    // stores it.
    if (TDrawLineTool* tool = Parent())
        tool->SetDoubleProperty(Field, Value);
    else
        Field = Value;
}

bool TDrawLine::Clicked(int X, int Y, int Tolerance, TDrawLineHandle Handle) {
    TDrawLineTool* tool = Parent();
    if (!tool) return false;
    // Handles are 7-pixel squares (3 pixels each side) around the corners and ignore Tolerance;
    // only the shape bodies use it.
    const TPoint s = tool->AxisPoint(StartPos), e = tool->AxisPoint(EndPos);
    auto inSquare = [X, Y](TPoint c) { return X >= c.X - 3 && X <= c.X + 3 && Y >= c.Y - 3 && Y <= c.Y + 3; };
    if (Handle == chStart) return inSquare(s);
    if (Handle == chEnd) return inSquare(e);
    const TPoint p{X, Y};
    switch (FStyle) {
    case dlLine:
        return PointInLine(p, s.X, s.Y, e.X, e.Y, Tolerance);
    case dlHorizParallel:
        return PointInLine(p, s.X, s.Y, e.X, s.Y, Tolerance) || PointInLine(p, s.X, e.Y, e.X, e.Y, Tolerance);
    case dlVertParallel:
        return PointInLine(p, s.X, s.Y, s.X, e.Y, Tolerance) || PointInLine(p, e.X, s.Y, e.X, e.Y, Tolerance);
    default:
        // Rectangles and ellipses are hit anywhere inside the corners' bounding box, whatever the
        // corner order. With s (10,20) and e (4,30), X from 4 to 10 and Y from 20 to 30 count.
        return X >= std::min(s.X, e.X) && X <= std::max(s.X, e.X) && Y >= std::min(s.Y, e.Y) &&
               Y <= std::max(s.Y, e.Y);
    }
}

// ---- TDrawLines ------------------------------------------------------------------------------

TDrawLines::TDrawLines(TDrawLineTool* AOwner) : TOwnedCollection(AOwner, TDrawLine::StaticClass()) {}

TDrawLine* TDrawLines::AddLine(double X0, double Y0, double X1, double Y1) {
    // The corners are in axis values. The style stays at its default and nothing is repainted
    // here.
    auto* line = static_cast<TDrawLine*>(Add());
    line->StartPos = TFloatPoint{X0, Y0};
    line->EndPos = TFloatPoint{X1, Y1};
    return line;
}

TDrawLine* TDrawLines::Last() const {
    // An empty collection gives null.
    return Count() ? Line(Count() - 1) : nullptr;
}

TDrawLine* TDrawLines::Line(int Index) const {
    return static_cast<TDrawLine*>(Items(Index));
}

// ---- TDrawLineTool -----------------------------------------------------------------------------

TDrawLineTool::TDrawLineTool(TComponent* AOwner) : TTeeCustomToolSeries(AOwner) {
    FLines = new TDrawLines(this);
}

TDrawLineTool::~TDrawLineTool() {
    // The selection is dropped before the lines go, so the line destructors find nothing to clear
    // on the tool.
    ISelected = nullptr;
    delete FLines;
    FLines = nullptr;
}

String TDrawLineTool::Description() {
    return TeeMsg_DrawLineTool;
}

String TDrawLineTool::LongDescription() {
    return TeeMsg_DrawLineDesc;
}

void TDrawLineTool::Assign(TPersistent* Source) {
    // The line collection is copied item by item through Assign; the base class then copies its
    // own part.
    if (auto* s = dynamic_cast<TDrawLineTool*>(Source)) {
        FButton = s->FButton;
        FClick = s->FClick;
        FEnableDraw = s->FEnableDraw;
        FEnableSelect = s->FEnableSelect;
        FLines->Assign(s->FLines);
        FSelectNew = s->FSelectNew;
        FStyle = s->FStyle;
    }
    TTeeCustomToolSeries::Assign(Source);
}

TPoint TDrawLineTool::AxisPoint(const TFloatPoint& P) {
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    // Without both axes there is no mapping, and every corner lands on (0,0).
    if (!h || !v) return TPoint{0, 0};
    return TPoint{h->CalcXPosValue(P.X), v->CalcYPosValue(P.Y)};
}

TFloatPoint TDrawLineTool::ScreenPoint(const TPoint& P) {
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v) return TFloatPoint{};
    return TFloatPoint{h->CalcPosPoint(P.X), v->CalcPosPoint(P.Y)};
}

TDrawLine* TDrawLineTool::InternalClicked(int X, int Y, int Tolerance, TDrawLineHandle Handle) {
    if (FParent) FParent->Canvas()->Calculate2DPosition(X, Y, 0);
    // The selected line is tested first, so it wins over any line it overlaps.
    if (ISelected && ISelected->Clicked(X, Y, Tolerance, Handle)) return ISelected;
    for (int i = 0; i < FLines->Count(); ++i)
        if (FLines->Line(i)->Clicked(X, Y, Tolerance, Handle)) return FLines->Line(i);
    return nullptr;
}

TDrawLine* TDrawLineTool::Clicked(int X, int Y) {
    // Shape bodies are searched first, then start handles, then end handles, so any line's body
    // beats another line's handle.
    TDrawLine* line = InternalClicked(X, Y, FClick, chNone);
    if (!line) line = InternalClicked(X, Y, FClick, chStart);
    if (!line) line = InternalClicked(X, Y, FClick, chEnd);
    return line;
}

void TDrawLineTool::SetSelected(TDrawLine* Value) {
    ISelected = Value;
    Repaint();
}

void TDrawLineTool::SetEnableSelect(bool Value) {
    if (FEnableSelect == Value) return;
    FEnableSelect = Value;
    // Turning selection off drops the current selection, repainting only if there was one.
    if (!Value && ISelected) {
        ISelected = nullptr;
        Repaint();
    }
}

void TDrawLineTool::DeleteSelected() {
    if (!ISelected) return;
    // Drawing and handle state are reset before the line is deleted, so a later mouse move cannot
    // reach it.
    IDrawing = false;
    IHandle = chNone;
    delete ISelected; // clears the selection
    Repaint();
}

bool TDrawLineTool::OnSmoothCanvas() const {
    // Inverting pen modes are not used on an anti-aliased canvas; callers check this and repaint
    // the chart instead.
    return FParent && dynamic_cast<TAntiAliasCanvas*>(FParent->Canvas());
}

void TDrawLineTool::DrawLine(TPoint P0, TPoint P1, TDrawLineStyle AStyle) {
    TCanvas3D* c = FParent->Canvas();
    // In 2D the plain canvas calls are used; in 3D the same shapes are drawn on the front plane, z
    // = 0.
    if (!FParent->View3D()) {
        switch (AStyle) {
        case dlLine:
            c->MoveTo(P0.X, P0.Y);
            c->LineTo(P1.X, P1.Y);
            break;
        case dlHorizParallel:
            c->DoHorizLine(P0.X, P1.X, P0.Y);
            c->DoHorizLine(P0.X, P1.X, P1.Y);
            break;
        case dlVertParallel:
            c->DoVertLine(P0.X, P0.Y, P1.Y);
            c->DoVertLine(P1.X, P0.Y, P1.Y);
            break;
        case dlRectangle:
            c->Rectangle(P0.X, P0.Y, P1.X, P1.Y);
            break;
        case dlEllipse:
            c->Ellipse(P0.X, P0.Y, P1.X, P1.Y);
            break;
        }
        return;
    }
    switch (AStyle) {
    case dlLine:
        c->MoveTo3D(P0.X, P0.Y, 0);
        c->LineTo3D(P1.X, P1.Y, 0);
        break;
    case dlHorizParallel:
        c->HorizLine3D(P0.X, P1.X, P0.Y, 0);
        c->HorizLine3D(P0.X, P1.X, P1.Y, 0);
        break;
    case dlVertParallel:
        c->VertLine3D(P0.X, P0.Y, P1.Y, 0);
        c->VertLine3D(P1.X, P0.Y, P1.Y, 0);
        break;
    case dlRectangle:
        c->RectangleWithZ(TRect{P0.X, P0.Y, P1.X, P1.Y}, 0);
        break;
    case dlEllipse:
        c->EllipseWithZ(P0.X, P0.Y, P1.X, P1.Y, 0);
        break;
    }
}

void TDrawLineTool::RedrawLine(TDrawLine* Line) {
    if (!FParent) return;
    TCanvas3D* c = FParent->Canvas();
    // A line without its own pen, and the shape being drawn (Line null), use the tool's pen.
    TChartPen* pen = Line && Line->HasPen() ? Line->Pen() : FPen;
    const bool smooth = OnSmoothCanvas();
    if (smooth) {
        c->AssignVisiblePen(pen);
    } else {
        TColor back = FParent->Color();
        if (back == clTeeColor) back = clBtnFace;
        // The pen colour is mixed with the inverse of the background so that, in not-xor mode, the
        // line shows in its own colour over the background. For example, on a white background the
        // mix is the pen colour itself, and not(pen xor white) gives the pen colour back. Drawing
        // the same shape twice restores the pixels underneath, which is how a move erases the old
        // position.
        c->AssignVisiblePenColor(pen, TColor(ColorToRGB(pen->Color()) ^ (0xFFFFFF - ColorToRGB(back))));
        c->Pen()->SetMode(pmNotXor);
    }
    c->Brush()->SetStyle(bsClear);
    c->SetBackMode(cbmTransparent);
    try {
        if (Line)
            DrawLine(AxisPoint(Line->StartPos), AxisPoint(Line->EndPos), Line->Style());
        else
            DrawLine(FromPoint, ToPoint, FStyle);
    } catch (...) {
        // The copy mode is restored on both paths, so later chart drawing is not inverted.
        c->Pen()->SetMode(pmCopy);
        throw;
    }
    c->Pen()->SetMode(pmCopy);
    c->Invalidate();
}

void TDrawLineTool::DrawHandles() {
    if (!ISelected || !FParent) return;
    TCanvas3D* c = FParent->Canvas();
    c->Brush()->SetStyle(bsSolid);
    // Handles are filled squares, silver on a black chart and black otherwise, with no outline.
    c->Brush()->SetColor(FParent->Color() == clBlack ? clSilver : clBlack);
    c->Pen()->SetStyle(psClear);
    for (TPoint p : {AxisPoint(ISelected->StartPos), AxisPoint(ISelected->EndPos)}) {
        const TRect r{p.X - 3, p.Y - 3, p.X + 3, p.Y + 3};
        if (FParent->View3D())
            c->RectangleWithZ(r, 0);
        else
            c->Rectangle(r);
    }
    c->Invalidate();
}

void TDrawLineTool::ChartEvent(TChartToolEvent AEvent) {
    TTeeCustomToolSeries::ChartEvent(AEvent);
    if (AEvent != cteAfterDraw || !FParent) return;
    TCanvas3D* c = FParent->Canvas();
    c->SetBackMode(cbmTransparent);
    TRect r = FParent->ChartRect;
    // With a bound series that has both axes, clipping uses the rectangle spanned by those axes;
    // otherwise the chart rectangle is used.
    if (FSeries && FSeries->GetHorizAxis() && FSeries->GetVertAxis()) {
        TChartAxis* h = FSeries->GetHorizAxis();
        TChartAxis* v = FSeries->GetVertAxis();
        r = TRect{h->IStartPos, v->IStartPos, h->IEndPos, v->IEndPos};
    }
    const bool clip = FParent->CanClip();
    if (clip) {
        if (FParent->View3D())
            c->ClipCube(r, 0, FParent->Width3D());
        else
            c->ClipRectangle(r);
    }
    try {
        // After a paint the lines are drawn plainly, not inverted.
        for (int i = 0; i < FLines->Count(); ++i) {
            TDrawLine* line = FLines->Line(i);
            c->AssignVisiblePen(line->HasPen() ? line->Pen() : FPen);
            c->Brush()->SetStyle(bsClear);
            DrawLine(AxisPoint(line->StartPos), AxisPoint(line->EndPos), line->Style());
        }
        DrawHandles();
        if (IDrawing) {
            c->AssignVisiblePen(FPen);
            c->Brush()->SetStyle(bsClear);
            DrawLine(FromPoint, ToPoint, FStyle);
        }
    } catch (...) {
        // The clip is removed on an exception too before it is passed on.
        if (clip) c->UnClipRectangle();
        throw;
    }
    if (clip) c->UnClipRectangle();
}

void TDrawLineTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                    int Y) {
    (void)Shift;
    if (!FParent) return;
    switch (AEvent) {
    case cmeDown: {
        // Only the configured button starts a drag or a drawing.
        if (Button != FButton) return;
        TDrawLine* line = FEnableSelect ? Clicked(X, Y) : nullptr;
        if (line) {
            if (line != ISelected) {
                bool allow = true;
                // OnSelecting can refuse a line that is not already selected; a click on the
                // selected line skips the question.
                OnSelecting.FireOrStop({this, FParent}, this, line, allow);
                if (!allow) {
                    // A refused line is neither selected nor dragged.
                    IHandle = chNone;
                    FParent->SetCancelMouse(true);
                    return;
                }
                const bool had = ISelected != nullptr;
                ISelected = line;
                // Replacing a selection needs a full repaint to remove the old handles; a first
                // selection only adds handles to the current picture.
                if (had)
                    Repaint();
                else
                    DrawHandles();
                OnSelect.FireOrStop({this, FParent}, this);
            }
            // The drag starts from the line's present screen corners, with IPoint as the reference
            // for body moves.
            FromPoint = AxisPoint(line->StartPos);
            ToPoint = AxisPoint(line->EndPos);
            IPoint = TPoint{X, Y};
            IHandle = chSeries;
            // A click on a handle drags only that corner; anywhere else on the shape it drags the
            // whole shape.
            if (line->Clicked(X, Y, FClick, chStart))
                IHandle = chStart;
            else if (line->Clicked(X, Y, FClick, chEnd))
                IHandle = chEnd;
            FParent->SetCancelMouse(true);
        } else {
            // A press on empty space drops the selection and, when drawing is enabled, starts a
            // new shape of zero length at the mouse.
            ISelected = nullptr;
            IHandle = chNone;
            if (!FEnableDraw) return;
            IDrawing = true;
            FromPoint = ToPoint = TPoint{X, Y};
            // On an ordinary canvas the starting dot is drawn inverted, so the first move can
            // erase it.
            if (!OnSmoothCanvas()) RedrawLine(nullptr);
            FParent->SetCancelMouse(true);
        }
        break;
    }
    case cmeMove:
        if (IDrawing || (IHandle != chNone && ISelected)) {
            const bool smooth = OnSmoothCanvas();
            // The shape is erased at its old place before the corners change, then drawn again
            // after.
            if (!smooth) RedrawLine(IDrawing ? nullptr : ISelected);
            if (IDrawing) {
                ToPoint = TPoint{X, Y};
            } else {
                switch (IHandle) {
                case chStart:
                    FromPoint = TPoint{X, Y};
                    break;
                case chEnd:
                    ToPoint = TPoint{X, Y};
                    break;
                default:
                    // The body moves by the step since the last event, and IPoint follows so steps
                    // are not added twice. With IPoint (100,50) and the mouse at (104,47), both
                    // corners shift 4 right and 3 up.
                    FromPoint.X += X - IPoint.X;
                    FromPoint.Y += Y - IPoint.Y;
                    ToPoint.X += X - IPoint.X;
                    ToPoint.Y += Y - IPoint.Y;
                    IPoint = TPoint{X, Y};
                    break;
                }
                // Only what the mouse holds moves: an end left alone keeps its exact values.
                if (IHandle != chEnd) ISelected->StartPos = ScreenPoint(FromPoint);
                if (IHandle != chStart) ISelected->EndPos = ScreenPoint(ToPoint);
            }
            // On an anti-aliased canvas the new corners show only through a full repaint, which
            // uses the values just written.
            if (smooth)
                Repaint();
            else
                RedrawLine(IDrawing ? nullptr : ISelected);
            FParent->SetCancelMouse(true);
            IMoved = true;
            OnDragLine.FireOrStop({this, FParent}, this);
        } else if (FEnableSelect) {
            bool hit = false;
            if (ISelected &&
                (ISelected->Clicked(X, Y, FClick, chStart) || ISelected->Clicked(X, Y, FClick, chEnd))) {
                FParent->SetCursor(crCross);
                hit = true;
            } else if (Clicked(X, Y)) {
                FParent->SetCursor(crHandPoint);
                hit = true;
            }
            // The cancel flag follows the hit, so it is cleared while nothing is under the mouse:
            // the cross cursor for the selected line's handles, the hand cursor for any line.
            FParent->SetCancelMouse(hit);
        }
        break;
    case cmeUp:
        if (Button != FButton) return;
        if (IHandle != chNone && ISelected) {
            // The final corners are turned back into axis values, and the repaint then draws the
            // line plainly.
            if (IHandle == chStart || IHandle == chSeries) ISelected->StartPos = ScreenPoint(FromPoint);
            if (IHandle == chEnd || IHandle == chSeries) ISelected->EndPos = ScreenPoint(ToPoint);
            IHandle = chNone;
            Repaint();
            // OnDraggedLine fires only if the mouse moved since the press; a click without a move
            // raises nothing.
            if (IMoved) {
                IMoved = false;
                OnDraggedLine.FireOrStop({this, FParent}, this);
            }
        } else if (IDrawing) {
            IDrawing = false;
            // A press and release at one point adds no line.
            if (FromPoint != ToPoint) {
                const TFloatPoint a = ScreenPoint(FromPoint), b = ScreenPoint(ToPoint);
                // The screen corners become axis values, so the new line follows later zooms and
                // scrolls.
                TDrawLine* line = FLines->AddLine(a.X, a.Y, b.X, b.Y);
                line->SetStyle(FStyle);
                if (FSelectNew) {
                    ISelected = line;
                    IPoint = TPoint{X, Y};
                }
                Repaint();
                OnNewLine.FireOrStop({this, FParent}, this);
            } else if (!OnSmoothCanvas()) {
                RedrawLine(nullptr); // the rubber dot goes
            }
        }
        IHandle = chNone;
        break;
    }
}
