// TDragMarksTool: press on a mark, move its stored position with the mouse, release.
#include "chart/tools/DragMarksTool.h"

#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/graphics/Cursor.h"

// Lets the mouse move series marks. A press on a mark records its series, the mark's index and the
// mouse point. Each later move shifts that mark's stored position by the mouse step and repaints.
// The release fires OnDraggedMark and forgets both. The dragged series is watched through free
// notifications, so freeing it mid-drag clears the series and the index.
ORVO_IMPLEMENT_EVENT_TYPE(TDragMarkEvent)
ORVO_IMPLEMENT_CLASS(TDragMarksTool, TTeeCustomToolSeries)

ORVO_PUBLISHED(TDragMarksTool) {
    using S = TDragMarksTool;
    P.Property("Series", &S::Series, &S::SetSeries);
    P.Property("OnDraggedMark", &S::OnDraggedMark);
    P.Property("OnDraggingMark", &S::OnDraggingMark);
}

TDragMarksTool::TDragMarksTool(TComponent* AOwner) : TTeeCustomToolSeries(AOwner) {}

void TDragMarksTool::SetDragged(TChartSeries* Value) {
    if (ISeries == Value) return;
    // The bound series stays watched as the tool's own.
    if (ISeries && ISeries != FSeries) ISeries->RemoveFreeNotification(this);
    ISeries = Value;
    if (ISeries) ISeries->FreeNotification(this);
}

void TDragMarksTool::Notification(TComponent* AComponent, TOperation Operation) {
    // FIndex is reset along with the series, so a later move cannot use the index of a mark whose
    // series is gone.
    if (Operation == opRemove && AComponent == ISeries) {
        ISeries = nullptr;
        FIndex = -1;
    }
    TTeeCustomToolSeries::Notification(AComponent, Operation);
}

String TDragMarksTool::Description() {
    return TeeMsg_DragMarksTool;
}

String TDragMarksTool::LongDescription() {
    return TeeMsg_DragMarksDesc;
}

TChartSeries* TDragMarksTool::MarkAt(int X, int Y, int& AIndex) {
    AIndex = -1;
    auto hit = [&](TChartSeries* s) {
        if (!s || !s->Active() || !s->Marks()->Visible()) return false;
        AIndex = s->Marks()->Clicked(X, Y);
        return AIndex != -1;
    };
    // A bound series is the only one tested. Otherwise series are tried from the last in the
    // chart's list to the first, so where marks overlap the last series wins.
    if (FSeries) return hit(FSeries) ? FSeries : nullptr;
    if (!FParent) return nullptr;
    for (int i = FParent->SeriesCount() - 1; i >= 0; --i)
        if (hit(FParent->Series(i))) return FParent->Series(i);
    AIndex = -1;
    return nullptr;
}

void TDragMarksTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                     int Y) {
    if (!FParent) return;
    switch (AEvent) {
    case cmeDown: {
        int index = -1;
        if (TChartSeries* s = MarkAt(X, Y, index)) {
            SetDragged(s);
            FIndex = index;
            IOldX = X;
            IOldY = Y;
            FParent->SetCancelMouse(true);
        }
        break;
    }
    case cmeMove:
        // No drag under way: a move only shows the hand cursor while a mark is under the mouse.
        if (FIndex == -1) {
            int index = -1;
            if (MarkAt(X, Y, index)) {
                FParent->SetCursor(crHandPoint);
                FParent->SetCancelMouse(true);
            }
            break;
        }
        if (ISeries) {
            if (TSeriesMarkPosition* p = ISeries->Marks()->Positions()->Get(FIndex)) {
                // The label's corner and the arrow's end both move by the step since the last
                // event, while the arrow's start stays put. For example, IOldX 100 and X 107 move
                // both 7 pixels right.
                const int dx = X - IOldX, dy = Y - IOldY;
                p->Custom = true;
                p->LeftTop.X += dx;
                p->LeftTop.Y += dy;
                p->ArrowTo.X += dx;
                p->ArrowTo.Y += dy;
            }
        }
        // The old point is updated even when no stored position was found, so the next step is
        // measured from here.
        IOldX = X;
        IOldY = Y;
        FParent->SetCancelMouse(true);
        Repaint();
        OnDraggingMark.FireOrStop({this, FParent}, this, FIndex, Button, Shift, X, Y);
        break;
    case cmeUp:
        // OnDraggedMark fires only when a drag was under way, but every release ends the drag.
        if (FIndex != -1) OnDraggedMark.FireOrStop({this, FParent}, this, FIndex, Button, Shift, X, Y);
        FIndex = -1;
        SetDragged(nullptr);
        break;
    }
}
