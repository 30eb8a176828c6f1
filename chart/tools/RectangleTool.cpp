// TRectangleTool: dragging and resizing of the box with the mouse, its hover cursors, and
// the copy of the chart area under it.
#include "chart/tools/RectangleTool.h"

#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Cursor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

ORVO_IMPLEMENT_CLASS(TRectangleTool, TAnnotationTool)

ORVO_PUBLISHED(TRectangleTool) {
    using T = TRectangleTool;
    P.Property("AllowDrag", &T::AllowDrag, &T::SetAllowDrag).Default(true);
    P.Property("AllowResize", &T::AllowResize, &T::SetAllowResize).Default(true);
    P.Property("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(false);
    P.Property("Cursor", &T::Cursor, &T::SetCursor).Type(TypeInfoTCursor()).Default(crHandPoint);
    P.Property("PositionUnits", &T::PositionUnits, &T::SetPositionUnits).Default(muPixels);
    P.Property("OnDragged", &T::OnDragged);
    P.Property("OnDragging", &T::OnDragging);
    P.Property("OnResized", &T::OnResized);
    P.Property("OnResizing", &T::OnResizing);
}

TRectangleTool::TRectangleTool(TComponent* AOwner) : TAnnotationTool(AOwner) {
    // Defaults: a 50 by 50 box at (10, 10) with a custom position, no shadow, transparency 75 and
    // a hand cursor; autosize is off.
    FShape->SetAutoSize(false);
    FShape->DefaultAutoSize = false;
    FShape->DefaultCursor = crHandPoint;
    FShape->DefaultCustom = true;
    FShape->SetCustomPosition(true);
    FShape->Shadow()->SetSize(0);
    FShape->SetTransparency(75);
    // The right and bottom edges are 10 + 50 - 1 = 59, so the box covers 50 pixels each way.
    FShape->ShapeBounds = TRect{10, 10, 10 + 50 - 1, 10 + 50 - 1};
    FPositionUnits = muPixels;
    FShape->SetCursor(crHandPoint);
}

String TRectangleTool::Description() {
    return TeeMsg_RectangleTool;
}

String TRectangleTool::LongDescription() {
    return TeeMsg_RectangleToolDesc;
}

void TRectangleTool::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TRectangleTool*>(Source)) {
        FAllowDrag = s->FAllowDrag;
        FAllowResize = s->FAllowResize;
    }
    TAnnotationTool::Assign(Source);
}

int TRectangleTool::ClickedEdge(int X, int Y) {
    // Only a point inside the shape can hit an edge, and "near" means fewer than 4 pixels away.
    // Left is tested first, then top, right and bottom. With bounds 10..59, the point (12, 57) is
    // near the left and the bottom edges and gives EdgeBottomLeft.
    if (!Clicked(X, Y)) return EdgeNone;
    const TRect r = Bounds();
    auto near = [](int A, int B) { return std::abs(A - B) < 4; };
    if (near(X, r.Left)) {
        if (near(Y, r.Top)) return EdgeTopLeft;
        if (near(Y, r.Bottom)) return EdgeBottomLeft;
        return EdgeLeft;
    }
    if (near(Y, r.Top)) return near(X, r.Right) ? EdgeTopRight : EdgeTop;
    if (near(X, r.Right)) return near(Y, r.Bottom) ? EdgeBottomRight : EdgeRight;
    if (near(Y, r.Bottom)) return EdgeBottom;
    return EdgeNone;
}

void TRectangleTool::MoveTo(int X, int Y) {
    FShape->SetCustomPosition(true);
    // In percent units, pixels are turned into a percentage of the parent's size. The size is
    // clamped to at least 1 so it never divides by zero; with width 400, X = 100 becomes 25.
    if (FPositionUnits == muPercent && FParent) {
        const int w = std::max(1, FParent->Width());
        const int h = std::max(1, FParent->Height());
        X = static_cast<int>(std::lround(X * 100.0 / w));
        Y = static_cast<int>(std::lround(Y * 100.0 / h));
    }
    // The shape keeps its width and height as it moves.
    FShape->SetLeft(X);
    FShape->SetTop(Y);
}

void TRectangleTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                     int Y) {
    // The annotation base handles the event first.
    TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    if (!Active() || !FParent) return;
    switch (AEvent) {
    case cmeDown: {
        if (Button != mbLeft) break;
        // Resizing takes precedence over dragging; with AllowResize off, IEdge stays EdgeNone and
        // only a drag can start.
        IEdge = FAllowResize ? ClickedEdge(X, Y) : EdgeNone;
        const TRect r = Bounds();
        if (IEdge != EdgeNone) {
            const bool right = IEdge == EdgeRight || IEdge == EdgeTopRight || IEdge == EdgeBottomRight;
            const bool bottom = IEdge == EdgeBottom || IEdge == EdgeBottomLeft || IEdge == EdgeBottomRight;
            // P stores the press's offset from the grabbed edge. A click at X 57 on a right edge
            // at 59 gives P.X = -2, so while resizing the edge stays 2 pixels right of the mouse.
            P.X = X - (right ? r.Right : r.Left);
            P.Y = Y - (bottom ? r.Bottom : r.Top);
            FParent->SetCancelMouse(true);
        } else if (FAllowDrag && Clicked(X, Y)) {
            // For a drag, P is the offset from the top-left corner, so the box keeps its place
            // relative to the mouse.
            P = TPoint{X - r.Left, Y - r.Top};
            IDrag = true;
            FParent->SetCancelMouse(true);
        }
        break;
    }
    case cmeMove:
        if (IDrag) {
            MoveTo(X - P.X, Y - P.Y);
            RepaintTool();
            OnDragging.FireOrStop({this, FParent}, this);
        } else if (IEdge != EdgeNone) {
            // Autosize is turned off so that the manual size holds.
            FShape->SetAutoSize(false);
            TRect r = Bounds();
            const int x = X - P.X, y = Y - P.Y;
            const bool left = IEdge == EdgeLeft || IEdge == EdgeTopLeft || IEdge == EdgeBottomLeft;
            const bool top = IEdge == EdgeTop || IEdge == EdgeTopLeft || IEdge == EdgeTopRight;
            const bool right = IEdge == EdgeRight || IEdge == EdgeTopRight || IEdge == EdgeBottomRight;
            const bool bottom = IEdge == EdgeBottom || IEdge == EdgeBottomLeft || IEdge == EdgeBottomRight;
            // Each moved edge stays at least 3 pixels from the opposite one: with the right edge
            // at 59, dragging the left edge to 70 gives a left edge of 56.
            if (left) r.Left = std::min(r.Right - 3, x);
            if (top) r.Top = std::min(r.Bottom - 3, y);
            if (right) r.Right = std::max(r.Left + 3, x);
            if (bottom) r.Bottom = std::max(r.Top + 3, y);
            // In pixel units the new bounds are set directly; otherwise the new top-left goes
            // through MoveTo for the unit conversion.
            if (FPositionUnits == muPixels) {
                FShape->SetCustomPosition(true);
                FShape->ShapeBounds = r;
            } else {
                MoveTo(r.Left, r.Top);
            }
            RepaintTool();
            OnResizing.FireOrStop({this, FParent}, this);
        } else {
            // With no drag or resize under way, the move only sets the hover cursor: left/right
            // edges give a horizontal size cursor, top/bottom a vertical one, and corners a
            // diagonal one.
            const int edge = ClickedEdge(X, Y);
            if (edge != EdgeNone) {
                if (FAllowResize) {
                    TCursor c = crSizeWE;
                    if (edge == EdgeTop || edge == EdgeBottom)
                        c = crSizeNS;
                    else if (edge == EdgeTopLeft || edge == EdgeBottomRight)
                        c = crSizeNWSE;
                    else if (edge == EdgeBottomLeft || edge == EdgeTopRight)
                        c = crSizeNESW;
                    FParent->SetCursor(c);
                    FParent->SetCancelMouse(true);
                } else {
                    FParent->SetCancelMouse(false);
                }
            } else if (Clicked(X, Y) && Cursor() != crDefault) {
                FParent->SetCursor(Cursor());
                FParent->SetCancelMouse(true);
            } else {
                FParent->SetCancelMouse(false);
            }
        }
        break;
    case cmeUp:
        // Releasing the button ends either the drag or the resize and fires the matching event for
        // its end.
        if (IDrag) {
            IDrag = false;
            OnDragged.FireOrStop({this, FParent}, this);
        } else if (IEdge != EdgeNone) {
            IEdge = EdgeNone;
            OnResized.FireOrStop({this, FParent}, this);
        }
        break;
    }
}

// The caller owns the bitmap returned. It has the tool's size, and stays blank when there is no
// parent.
TBitmap* TRectangleTool::Bitmap(bool ChartOnly) {
    auto result = std::make_unique<TBitmap>();
    const int w = Width(), h = Height();
    result->SetSize(w, h);
    if (!FParent) return result.release();
    const TRect box = Bounds();
    const TRect dest{0, 0, w, h};
    // The source is the box's top-left corner plus the tool's width and height.
    const TRect source{box.Left, box.Top, box.Left + w, box.Top + h};
    if (ChartOnly) {
        // The tool is made inactive while the chart is drawn into a new bitmap, so the box itself
        // does not appear in the copy; its active state is restored on both paths.
        const bool wasActive = Active();
        std::unique_ptr<TBitmap> chart;
        SetActive(false);
        try {
            chart.reset(FParent->TeeCreateBitmap(FParent->Color(), FParent->GetRectangle()));
        } catch (...) {
            SetActive(wasActive);
            throw;
        }
        SetActive(wasActive);
        result->Canvas()->CopyRect(dest, chart->Canvas(), source);
    } else {
        auto* canvas = dynamic_cast<TTeeCanvas3D*>(FParent->Canvas());
        // Otherwise the copy comes from the 3D canvas's own bitmap, and the chart is drawn first
        // when that bitmap does not exist yet. With any other canvas the result stays blank.
        if (canvas && !canvas->Bitmap()) FParent->Draw();
        if (canvas && canvas->Bitmap()) result->Canvas()->CopyRect(dest, canvas->Bitmap()->Canvas(), source);
    }
    return result.release();
}
