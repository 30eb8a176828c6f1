// TDragPointTool: pick on press, set the value under the mouse on every move, forget on
// release.
#include "chart/tools/DragPointTool.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/texts/TeeConst.h"

// Lets the mouse move one point of the bound series. The press picks the point under the mouse
// with the series' own hit test. Each move converts the mouse position to axis values and writes
// X, Y or both, as DragStyle says. The release forgets the point.
ORVO_IMPLEMENT_ENUM_TYPE(TDragPointStyle, "dsX", "dsY", "dsBoth")
ORVO_IMPLEMENT_EVENT_TYPE(TDragPointToolEvent)
ORVO_IMPLEMENT_CLASS(TDragPointTool, TTeeCustomToolSeries)

ORVO_PUBLISHED(TDragPointTool) {
    using S = TDragPointTool;
    P.Property("Series", &S::Series, &S::SetSeries);
    P.Property("DragStyle", &S::DragStyle, &S::SetDragStyle).Default(dsBoth);
    P.Property("OnDragPoint", &S::OnDragPoint);
}

TDragPointTool::TDragPointTool(TComponent* AOwner) : TTeeCustomToolSeries(AOwner) {}

String TDragPointTool::Description() {
    return TeeMsg_DragPoint;
}

String TDragPointTool::LongDescription() {
    return TeeMsg_DragPointDesc;
}

double DragAxisValue(TChartAxis* Axis, int Coordinate) {
    // An axis whose maximum equals its minimum has no span to map a pixel onto. Its maximum is
    // therefore set a tenth of MinAxisIncrement above, with automatic maximum turned off first so
    // the set value stays.
    if (Axis->Maximum() == Axis->Minimum()) {
        Axis->SetAutomaticMaximum(false);
        Axis->SetMaximum(Axis->Maximum() + 0.1 * MinAxisIncrement);
    }
    return Axis->CalcPosPoint(Coordinate);
}

void TDragPointTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                     int Y) {
    (void)Button;
    (void)Shift;
    if (!FSeries) return;
    switch (AEvent) {
    case cmeDown:
        IDragging = FSeries->Clicked(X, Y);
        if (IDragging != -1 && FParent) FParent->SetCancelMouse(true);
        break;
    case cmeMove: {
        if (IDragging == -1) return;
        // A point deleted since the press cannot be moved: the drag ends.
        if (IDragging >= FSeries->Count()) {
            IDragging = -1;
            return;
        }
        // Both values change inside one update. EndUpdate runs on the normal path and on an
        // exception, which is then passed on.
        FSeries->BeginUpdate();
        try {
            if (FDragStyle == dsX || FDragStyle == dsBoth)
                FSeries->SetXValue(IDragging, DragAxisValue(FSeries->GetHorizAxis(), X));
            if (FDragStyle == dsY || FDragStyle == dsBoth)
                FSeries->SetYValue(IDragging, DragAxisValue(FSeries->GetVertAxis(), Y));
        } catch (...) {
            FSeries->EndUpdate();
            throw;
        }
        FSeries->EndUpdate();
        OnDragPoint.FireOrStop({this, FParent}, this, IDragging);
        break;
    }
    case cmeUp:
        IDragging = -1;
        break;
    }
}
