// TCursorTool: placing the cursor, snapping, the mouse, and the XOR drawing on top of the
// chart's picture.
#include "chart/tools/CursorTool.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/graphics/Cursor.h"

#include <array>
#include <cmath>

ORVO_IMPLEMENT_ENUM_TYPE(TCursorToolStyle, "cssHorizontal", "cssVertical", "cssBoth", "cssScope",
                         "cssScopeOnly")
ORVO_IMPLEMENT_ENUM_TYPE(TScopeCursorStyle, "scsRectangle", "scsCircle", "scsDiamond", "scsEmpty",
                         "scsCamera")
ORVO_IMPLEMENT_ENUM_TYPE(TSnapStyle, "ssDefault", "ssHorizontal", "ssVertical")
ORVO_IMPLEMENT_EVENT_TYPE(TCursorToolChangeEvent)
ORVO_IMPLEMENT_CLASS(TCursorTool, TTeeCustomToolSeries)

ORVO_PUBLISHED(TCursorTool) {
    using S = TCursorTool;
    P.Property("ClickTolerance", &S::ClickTolerance, &S::SetClickTolerance).Default(3);
    P.Property("FollowMouse", &S::FollowMouse, &S::SetFollowMouse).Default(false);
    P.Property("HorizSize", &S::HorizSize, &S::SetHorizSize).Default(0);
    P.Property("Pen", &S::Pen, &S::SetPen);
    P.Property("ScopeSize", &S::ScopeSize, &S::SetScopeSize).Default(4);
    P.Property("ScopeStyle", &S::ScopeStyle, &S::SetScopeStyle).Default(scsRectangle);
    P.Property("Series", &S::Series, &S::SetSeries);
    P.Property("Snap", &S::Snap, &S::SetSnap).Default(false);
    P.Property("SnapStyle", &S::SnapStyle, &S::SetSnapStyle).Default(TSnapStyle::ssDefault);
    P.Property("Style", &S::Style, &S::SetStyle).Default(cssBoth);
    P.Property("UseSeriesZ", &S::UseSeriesZ, &S::SetUseSeriesZ).Default(false);
    P.Property("VertSize", &S::VertSize, &S::SetVertSize).Default(0);
    P.Property("OnChange", &S::OnChange);
    P.Property("OnSnapChange", &S::OnSnapChange);
}

TCursorTool::TCursorTool(TComponent* AOwner) : TTeeCustomToolSeries(AOwner) {}

String TCursorTool::Description() {
    return TeeMsg_CursorTool;
}

String TCursorTool::LongDescription() {
    return TeeMsg_CursorToolDesc;
}

void TCursorTool::Assign(TPersistent* Source) {
    // The values, FValueGiven and every setting are copied but FPlaced is not, so the copy works
    // out its pixel position from the copied values at its next draw.
    if (auto* s = dynamic_cast<TCursorTool*>(Source)) {
        FUseChartRect = s->FUseChartRect;
        IXValue = s->IXValue;
        IYValue = s->IYValue;
        FValueGiven = s->FValueGiven;
        FClick = s->FClick;
        FFollowMouse = s->FFollowMouse;
        FHorizSize = s->FHorizSize;
        FScopeSize = s->FScopeSize;
        FScopeStyle = s->FScopeStyle;
        FSnap = s->FSnap;
        FSnapStyle = s->FSnapStyle;
        FStyle = s->FStyle;
        FUseSeriesZ = s->FUseSeriesZ;
        FVertSize = s->FVertSize;
    }
    TTeeCustomToolSeries::Assign(Source);
}

// ---- properties ------------------------------------------------------------------------------

void TCursorTool::SetXValue(double Value) {
    if (IXValue == Value) return;
    IXValue = Value;
    // Setting IOldSnap to -1 makes the next mouse snap fire OnSnapChange even if it lands on the
    // same point as before.
    IOldSnap = -1;
    // A value given before the first placement stops CalcScreenPositions from moving the cursor to
    // the middle of the axes.
    if (!FPlaced) FValueGiven = true;
    DoChange();
}

void TCursorTool::SetYValue(double Value) {
    if (IYValue == Value) return;
    IYValue = Value;
    IOldSnap = -1;
    if (!FPlaced) FValueGiven = true;
    DoChange();
}

void TCursorTool::DoChange() {
    // A value set by code leaves the picture of a full repaint: the chart's kept picture
    // goes back on the window (whatever was drawn over it since goes with it) and the
    // cursors are drawn on it at their places. Without a kept picture the chart repaints.
    CalcScreenPositions();
    // Index -1 tells OnChange that the position was set by code and not snapped to a point.
    Changed(-1);
    if (RestorePicture()) return;
    FDrawn = false;
    Repaint();
}

void TCursorTool::Changed(int ValueIndex) {
    OnChange.FireOrStop({this, FParent}, this, IPoint.X, IPoint.Y, IXValue, IYValue, FSeries, ValueIndex);
}

void TCursorTool::SetStyle(TCursorToolStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    // Style decides which coordinates a snap may move, so the cursor snaps again under the new
    // style before it is redrawn.
    SnapToPoint();
    FDrawn = false;
    Repaint();
}

void TCursorTool::SetScopeStyle(TScopeCursorStyle Value) {
    if (FScopeStyle == Value) return;
    FScopeStyle = Value;
    FDrawn = false;
    Repaint();
}

void TCursorTool::SetSeries(TChartSeries* Value) {
    TTeeCustomToolSeries::SetSeries(Value);
    IOldSnap = -1;
    // While the object is loading the series is only stored; snapping and repainting wait for a
    // later call.
    if (Value && !ComponentState().Contains(csLoading)) {
        SnapToPoint();
        FDrawn = false;
        Repaint();
    }
}

void TCursorTool::SetParentChart(TCustomAxisPanel* Value) {
    TTeeCustomToolSeries::SetParentChart(Value);
    FDrawn = false;
    Repaint();
}

int TCursorTool::Z() {
    // Without UseSeriesZ or a series the cursor lies on the front plane, at depth 0.
    return FUseSeriesZ && FSeries ? FSeries->StartZ : 0;
}

// ---- geometry --------------------------------------------------------------------------------

TRect TCursorTool::GetAxisRect() {
    TRect r;
    // The rectangle is either the chart's ChartRect or the pixel span of the two axes;
    // OnGetAxisRect can still change it before it is used.
    if (FUseChartRect && FParent) {
        r = FParent->ChartRect;
    } else {
        TChartAxis* h = GetHorizAxis();
        TChartAxis* v = GetVertAxis();
        if (h && v) r = TRect{h->IStartPos, v->IStartPos, h->IEndPos, v->IEndPos};
    }
    OnGetAxisRect.FireOrStop({this, FParent}, this, r);
    return r;
}

TRect TCursorTool::MouseRectangle(int X, int Y, bool UseSizes) {
    TRect r = GetAxisRect();
    if (UseSizes) {
        // A size of 0 lets the line run across the whole axis rectangle. Otherwise the line
        // reaches that many pixels either side: X 100 with HorizSize 20 gives 80 to 120, summed in
        // Int64 and clamped so that extreme sizes cannot overflow int.
        if (FHorizSize != 0) {
            r.Left = ClampPx(Int64(X) - FHorizSize);
            r.Right = ClampPx(Int64(X) + FHorizSize);
        }
        if (FVertSize != 0) {
            r.Top = ClampPx(Int64(Y) - FVertSize);
            r.Bottom = ClampPx(Int64(Y) + FVertSize);
        }
    }
    return r;
}

bool TCursorTool::InMouseRectangle(int X, int Y, bool UseSizes) {
    if (FUseSeriesZ && FParent) FParent->Canvas()->Calculate2DPosition(X, Y, Z());
    const TRect r = MouseRectangle(X, Y, UseSizes);
    // All four edges count as inside.
    return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
}

TCursorClicked TCursorTool::Clicked(int X, int Y) {
    // An unplaced cursor and a point outside the sized rectangle never hit. Otherwise the lines
    // are hit within FClick pixels: with IPoint (200,150) and FClick 3, Y 152 is on the horizontal
    // line.
    if (!FPlaced || !InMouseRectangle(X, Y, true)) return ccNone;
    const TPoint p = IPoint;
    if (FUseSeriesZ && FParent) FParent->Canvas()->Calculate2DPosition(X, Y, Z());
    const bool onHoriz = std::abs(Y - p.Y) <= FClick;
    const bool onVert = std::abs(X - p.X) <= FClick;
    // A hit on both lines at once, where they cross, counts only for styles that draw both.
    // Otherwise the horizontal line is tested before the vertical one.
    if (FStyle == cssBoth || FStyle == cssScope || FStyle == cssScopeOnly) {
        if (onHoriz && onVert) return ccBoth;
    }
    if (FStyle != cssVertical && onHoriz) return ccHorizontal;
    if (FStyle != cssHorizontal && onVert) return ccVertical;
    return ccNone;
}

// ---- positions -------------------------------------------------------------------------------

bool TCursorTool::AxesLaidOut() {
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    // Pixel conversion waits until the chart is set and both axes have a positive size.
    return FParent && h && v && h->IAxisSize > 0 && v->IAxisSize > 0;
}

bool TCursorTool::OnPicture() {
    // True while the cursor's XOR drawing is on screen, so drawing it again at the same place
    // erases it.
    return FDrawn && FPlaced && FParent && Active();
}

void TCursorTool::CalcValuePositions(int X, int Y) {
    if (FUseSeriesZ && FParent) FParent->Canvas()->Calculate2DPosition(X, Y, Z());
    // Dragging a single line changes only its own coordinate: on the vertical line IYValue stays
    // and only IXValue follows the mouse.
    if (IDragging != ccVertical) IYValue = GetVertAxis()->CalcPosPoint(Y);
    if (IDragging != ccHorizontal) IXValue = GetHorizAxis()->CalcPosPoint(X);
}

void TCursorTool::CalcScreenPositions() {
    if (!AxesLaidOut()) return;
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    // Placement happens once: after it, and when a value was already given, the pixel point only
    // follows IXValue and IYValue.
    if (!FPlaced) {
        FPlaced = true;
        if (!FValueGiven) {
            // Nobody placed the cursor: it starts in the middle of the axes.
            IPoint = TPoint{(h->IStartPos + h->IEndPos) / 2, (v->IStartPos + v->IEndPos) / 2};
            CalcValuePositions(IPoint.X, IPoint.Y);
            const int index = SnapToPoint();
            IPoint = TPoint{h->CalcXPosValue(IXValue), v->CalcYPosValue(IYValue)};
            Changed(index);
            return;
        }
    }
    IPoint = TPoint{h->CalcXPosValue(IXValue), v->CalcYPosValue(IYValue)};
}

// ---- snapping --------------------------------------------------------------------------------

int TCursorTool::NearestPoint(TCursorToolStyle AStyle, double& Difference) {
    // Difference -1 marks that nothing has been measured yet; real distances are never negative.
    Difference = -1;
    int result = -1;
    if (!FSeries || FSeries->Count() == 0) return -1;
    const int count = FSeries->Count();
    // Only visible points are searched; a negative or out-of-range last index widens the search to
    // the end of the series.
    const int first = std::max(0, FSeries->FirstVisibleIndex());
    int last = FSeries->LastVisibleIndex();
    if (last < 0 || last >= count) last = count - 1;
    TChartValueList* xs = FSeries->XValues();
    TChartValueList* ys = FSeries->YValues();
    for (int i = first; i <= last; ++i) {
        // Distances are measured in axis values, not pixels, so on Euclidean snapping the scales
        // of the two axes weigh in.
        const double dx = std::abs(IXValue - xs->Value(i));
        const double dy = std::abs(IYValue - ys->Value(i));
        double d;
        // SnapStyle, when set, overrides the cursor style in choosing which distance counts.
        if (FSnapStyle == TSnapStyle::ssHorizontal)
            d = dy;
        else if (FSnapStyle == TSnapStyle::ssVertical)
            d = dx;
        else if (AStyle == cssHorizontal)
            d = dy;
        else if (AStyle == cssVertical)
            d = dx;
        else
            d = std::sqrt(dx * dx + dy * dy);
        // The comparison is strict, so on a tie the point found first, with the lowest index, is
        // kept.
        if (Difference == -1 || d < Difference) {
            result = i;
            Difference = d;
        }
    }
    return result;
}

int TCursorTool::SnapToPoint() {
    if (!FSeries || !FSnap) return -1;
    double difference;
    const int result = NearestPoint(FStyle, difference);
    if (result != -1) {
        // Only the coordinates of the lines the style shows are moved: cssVertical keeps IYValue
        // and cssHorizontal keeps IXValue.
        if (FStyle != cssVertical) IYValue = FSeries->YValues()->Value(result);
        if (FStyle != cssHorizontal) IXValue = FSeries->XValues()->Value(result);
    }
    return result;
}

// ---- chart events ----------------------------------------------------------------------------

void TCursorTool::ChartEvent(TChartToolEvent AEvent) {
    TTeeCustomToolSeries::ChartEvent(AEvent);
    if (AEvent != cteAfterDraw) return;
    // After every full draw the cursor is XORed onto the fresh picture. FInBuffer records whether
    // that went into the chart's bitmap, and IBufferPoint records where, for RestorePicture.
    CalcScreenPositions();
    RedrawCursor();
    FDrawn = FPlaced;
    FInBuffer = FPlaced && DrawingIntoBuffer();
    IBufferPoint = IPoint;
}

void TCursorTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) {
    (void)Button;
    (void)Shift;
    if (!FParent) return;
    switch (AEvent) {
    case cmeDown:
        // With FollowMouse the cursor is never grabbed; every move inside the axis rectangle moves
        // it.
        if (!FFollowMouse) {
            IDragging = Clicked(X, Y);
            if (IDragging != ccNone) FParent->SetCancelMouse(true);
        }
        break;
    case cmeMove:
        if ((IDragging != ccNone || FFollowMouse) && InMouseRectangle(X, Y, false)) {
            // If the cursor is on screen, it is erased by drawing it again at the old place and
            // then drawn at the new one; otherwise the chart repaints.
            const bool onPicture = OnPicture();
            if (onPicture) RedrawCursor();
            CalcValuePositions(X, Y);
            FValueGiven = true;
            const int index = SnapToPoint();
            CalcScreenPositions();
            if (onPicture) RedrawCursor();
            if (!onPicture) {
                FDrawn = false;
                Repaint();
            }
            Changed(index);
            // OnSnapChange fires only when the snapped index differs from the last one.
            if (OnSnapChange.Assigned() && index != IOldSnap)
                OnSnapChange.FireOrStop({this, FParent}, this, IPoint.X, IPoint.Y, IXValue, IYValue, FSeries, index);
            IOldSnap = index;
        } else {
            // When not dragging, the shape of the mouse cursor tells which line is under it, and a
            // hit keeps the chart from acting on the move.
            const TCursorClicked hit = Clicked(X, Y);
            switch (hit) {
            case ccHorizontal:
                FParent->SetCursor(crVSplit);
                break;
            case ccVertical:
                FParent->SetCursor(crHSplit);
                break;
            case ccBoth:
                FParent->SetCursor(crSizeAll);
                break;
            case ccNone:
                break;
            }
            FParent->SetCancelMouse(hit != ccNone);
        }
        break;
    case cmeUp:
        // Releasing the button ends any drag.
        IDragging = ccNone;
        break;
    }
}

// ---- XOR drawing -----------------------------------------------------------------------------

void TCursorTool::DrawScope(TCanvas3D* Canvas, int X, int Y, int Zpos) {
    const int s = FScopeSize;
    const bool is3D = FParent->View3D();
    auto hline = [&](int x0, int x1, int y) {
        if (is3D)
            Canvas->HorizLine3D(x0, x1, y, Zpos);
        else
            Canvas->DoHorizLine(x0, x1, y);
    };
    auto vline = [&](int x, int y0, int y1) {
        if (is3D)
            Canvas->VertLine3D(x, y0, y1, Zpos);
        else
            Canvas->DoVertLine(x, y0, y1);
    };
    auto rectangle = [&](const TRect& r) {
        if (is3D)
            Canvas->RectangleWithZ(r, Zpos);
        else
            Canvas->Rectangle(r);
    };
    if (FScopeStyle == scsCamera) {
        // The camera style frames the lines' whole extent, grown by the scope size, and puts a
        // small cross in the middle.
        rectangle(TRect{X - FHorizSize - s, Y - FVertSize - s, X + FHorizSize + s, Y + FVertSize + s});
        hline(X - s, X + s, Y);
        vline(X, Y - s, Y + s);
        return;
    }
    // Four arms start at the edge of the central square and reach the size beyond it: with X 100,
    // s 4 and HorizSize 10, the arms run from 86 to 96 and from 104 to 114.
    hline(X - FHorizSize - s, X - s, Y);
    hline(X + s, X + FHorizSize + s, Y);
    vline(X, Y - FVertSize - s, Y - s);
    vline(X, Y + s, Y + FVertSize + s);
    const TRect square{X - s, Y - s, X + s, Y + s};
    switch (FScopeStyle) {
    case scsRectangle:
        rectangle(square);
        break;
    case scsCircle:
        if (is3D)
            Canvas->EllipseWithZ(square, Zpos);
        else
            Canvas->Ellipse(square);
        break;
    case scsDiamond: {
        const std::array<TPoint, 4> p{TPoint{X - s, Y}, TPoint{X, Y - s}, TPoint{X + s, Y}, TPoint{X, Y + s}};
        if (is3D)
            Canvas->PolygonWithZ(p, Zpos);
        else
            Canvas->Polygon(p);
        break;
    }
    default:
        // scsEmpty leaves just the arms.
        break;
    }
}

void TCursorTool::RedrawCursor() {
    if (!FParent || !FPlaced) return;
    // Drawing is XOR, so this call draws the cursor when it is absent and erases it when it is
    // shown.
    DrawCursorAt(IPoint);
}

void TCursorTool::DrawCursorAt(TPoint P) {
    TCanvas3D* canvas = FParent->Canvas();
    TColor back = FParent->Color();
    if (back == clTeeColor) back = clBtnFace;
    // The pen colour is the pen's colour XORed with the background, so XOR drawing over the
    // background gives back the pen's own colour; clTeeColor is first replaced by clBtnFace as the
    // background.
    canvas->AssignVisiblePenColor(FPen, TColor(ColorToRGB(FPen->Color()) ^ ColorToRGB(back)));
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetMode(pmXor);
    const TRect r = MouseRectangle(P.X, P.Y, true);
    const int x = P.X, y = P.Y;
    const bool is3D = FParent->View3D();
    const int z = Z();
    auto horizontal = [&] {
        if (is3D)
            canvas->HorizLine3D(r.Left, r.Right, y, z);
        else
            canvas->DoHorizLine(r.Left, r.Right, y);
    };
    auto vertical = [&] {
        if (is3D)
            canvas->VertLine3D(x, r.Top, r.Bottom, z);
        else
            canvas->DoVertLine(x, r.Top, r.Bottom);
    };
    switch (FStyle) {
    case cssHorizontal:
        horizontal();
        break;
    case cssVertical:
        vertical();
        break;
    case cssBoth:
        horizontal();
        vertical();
        break;
    case cssScope:
        DrawScope(canvas, x, y, z);
        horizontal();
        vertical();
        break;
    case cssScopeOnly:
        DrawScope(canvas, x, y, z);
        break;
    }
    // Copy mode comes back so the chart's later drawing is not XORed.
    canvas->Pen()->SetMode(pmCopy);
    canvas->Invalidate();
}

// ---- the kept picture ------------------------------------------------------------------------

bool TCursorTool::DrawingIntoBuffer() {
    auto* canvas = dynamic_cast<TTeeCanvas3D*>(FParent->Canvas());
    // True only when the chart is not printing and draws into its own bitmap, so the cursor's XOR
    // drawing becomes part of the kept picture.
    return canvas && !FParent->Printing() && canvas->UseBuffer() && canvas->Bitmap() &&
           canvas->ReferenceCanvas() == canvas->Bitmap()->Canvas();
}

bool TCursorTool::RestorePicture() {
    if (!OnPicture() || !FInBuffer) return false;
    auto* canvas = dynamic_cast<TTeeCanvas3D*>(FParent->Canvas());
    TCanvas* window = FParent->VclCanvas();
    if (!canvas || !window || !canvas->UseBuffer() || !canvas->Bitmap()) return false;
    // The picture stands for the window only when it is the last frame drawn, at the
    // window's size, and the cursors are drawn on the window from now on.
    const TRect client = FParent->ClientRect();
    if (canvas->Bitmap()->Width() != client.Width() || canvas->Bitmap()->Height() != client.Height() ||
        canvas->ReferenceCanvas() != window)
        return false;
    std::vector<TCursorTool*> cursors;
    TChartTools* tools = FParent->Tools();
    for (int i = 0; i < tools->Count(); ++i) {
        auto* c = dynamic_cast<TCursorTool*>(tools->Get(i));
        // Any drawn cursor that is not in the kept picture makes the picture unfit, and the caller
        // falls back to a repaint.
        if (!c || !c->Active() || !c->FDrawn) continue;
        if (!c->FInBuffer) return false;
        cursors.push_back(c);
    }
    // The picture brings back each cursor at its IBufferPoint; a cursor that has moved is erased
    // there by XOR and drawn at its new point, and unmoved ones are left as they are.
    canvas->TransferBitmap(client.Left, client.Top, window);
    for (TCursorTool* c : cursors) {
        if (c->IBufferPoint == c->IPoint) continue;
        c->DrawCursorAt(c->IBufferPoint);
        c->DrawCursorAt(c->IPoint);
    }
    return true;
}
