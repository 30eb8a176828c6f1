// TRotateTool: drag steps, the wireframe and the inertia timer.
#include "chart/tools/RotateTool.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Cursor.h"

#include <algorithm>
#include <cmath>

ORVO_IMPLEMENT_ENUM_TYPE(TRotateToolStyles, "rsAll", "rsRotation", "rsElevation")
ORVO_IMPLEMENT_CLASS(TRotateTool, TTeeCustomTool)

ORVO_PUBLISHED(TRotateTool) {
    using S = TRotateTool;
    P.Property("Button", &S::Button, &S::SetButton).Default(mbLeft);
    P.Property("Cursor", &S::Cursor, &S::SetCursor).Default(2020);
    P.Property("Inertia", &S::Inertia, &S::SetInertia).Default(0);
    P.Property("Inverted", &S::Inverted, &S::SetInverted).Default(false);
    P.Property("Pen", &S::Pen, &S::SetPen).Stored(&S::IsPenStored);
    P.Property("Speed", &S::Speed, &S::SetSpeed).Default(50);
    P.Property("Style", &S::Style, &S::SetStyle).Default(rsAll);
    P.Property("OnRotate", &S::OnRotate);
}

// The pen runs in XOR mode, so drawing the same wireframe twice restores the pixels under it;
// ChartMouseEvent relies on this to erase the previous frame before drawing the next.
TRotateTool::TRotateTool(TComponent* AOwner) : TTeeCustomTool(AOwner) {
    // The wire-frame pen is hidden unless asked for, and stored only when shown.
    FPen->SetVisible(false);
    FPen->DefaultVisible = false;
    FPen->SetMode(pmXor);
    FPen->SetColor(clWhite);
}

TRotateTool::~TRotateTool() {
    // ITimer is only created on the first release with Inertia above zero, so it may still be null
    // here, and deleting null does nothing.
    delete ITimer;
}

bool TRotateTool::IsPenStored() const {
    const TChartPen* p = Pen();
    return p->Visible() || p->Color() != clWhite || p->Mode() != pmXor || p->Width() != 1 ||
           p->Style() != psSolid || p->SmallDots() || p->SmallSpace() != 0 || p->EndStyle() != p->DefaultEnd;
}

String TRotateTool::Description() {
    return TeeMsg_RotateTool;
}

String TRotateTool::LongDescription() {
    return TeeMsg_RotateDesc;
}

// Only the button, inertia, inverted, speed and style settings are copied here; everything else is
// left to the base Assign, and drag or coasting state is never copied.
void TRotateTool::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TRotateTool*>(Source)) {
        FButton = s->FButton;
        FInertia = s->FInertia;
        FInverted = s->FInverted;
        FSpeed = s->FSpeed;
        FStyle = s->FStyle;
    }
    TTeeCustomTool::Assign(Source);
}

// ChartEvent decays each step by the factor (100 - Inertia) / 1000. For example, Inertia 90 gives
// 0.01 per event, and Inertia 0 turns coasting off. Clamping keeps that factor between 0 and 0.1.
void TRotateTool::SetInertia(int Value) {
    FInertia = std::clamp(Value, 0, 100);
}

// The timer is only enabled between a release and the moment ChartEvent finds both steps
// negligible, or a new press stops it.
bool TRotateTool::Coasting() const {
    return ITimer && ITimer->Enabled();
}

void TRotateTool::StopTimer() {
    if (ITimer) ITimer->SetEnabled(false);
}

// Unlike DoRotation, this ignores Style, never wraps or clamps, and leaves the orthogonal flag
// alone.
void TRotateTool::Rotate(double A, double B) {
    if (!FParent) return;
    TView3DOptions* v = FParent->View3DOptions();
    v->SetRotation(v->RotationFloat() + A);
    v->SetElevation(v->ElevationFloat() + B);
}

namespace {
// The sum wraps at most once, and only on the side the step moved toward. For example, 350 + 20 =
// 370 becomes 10, and 5 - 10 = -5 becomes 355. A zero step returns A as is, even when A is out of
// range.
double RotationChange(double D, double A) {
    if (D == 0) return A;
    A += D;
    if (D > 0 && A > 360) A -= 360;
    if (D < 0 && A < 0) A += 360;
    return A;
}

// Elevation is held between 270 and 360 only in the direction of movement. For example, 355 + 10
// stops at 360 and 280 - 15 stops at 270, while a start below 270 with a positive step is not
// lifted.
double ElevationChange(double D, double A) {
    if (D == 0) return A;
    return D > 0 ? std::min(A + D, 360.0) : std::max(A + D, 270.0);
}
} // namespace

// Both drag moves and inertia ticks come through here, so Style and the wrap and clamp rules apply
// to coasting as well.
void TRotateTool::DoRotation(double DX, double DY) {
    if (!FParent) return;
    TView3DOptions* v = FParent->View3DOptions();
    v->SetOrthogonal(false);
    if (FStyle == rsAll || FStyle == rsRotation) v->SetRotation(RotationChange(DX, v->RotationFloat()));
    if (FStyle == rsAll || FStyle == rsElevation) v->SetElevation(ElevationChange(DY, v->ElevationFloat()));
}

// Draws the front (z 0) and back (z Width3D) faces of ChartRect plus the four depth edges. The
// projection is recomputed first, so the box matches the angles that were just set.
void TRotateTool::DrawWireframe() {
    auto* canvas = dynamic_cast<TTeeCanvas3D*>(FParent->Canvas());
    if (!canvas) return;
    const TRect& r = FParent->ChartRect;
    const int w = FParent->Width3D();
    canvas->SetIsOrthogonal(false);
    canvas->CalcTrigValues();
    canvas->CalcPerspective(r);
    canvas->Brush()->SetStyle(bsClear);
    canvas->AssignVisiblePen(FPen);
    canvas->RectangleWithZ(r, 0);
    canvas->RectangleWithZ(r, w);
    canvas->ZLine3D(r.Left, r.Top, 0, w);
    canvas->ZLine3D(r.Right, r.Top, 0, w);
    canvas->ZLine3D(r.Left, r.Bottom, 0, w);
    canvas->ZLine3D(r.Right, r.Bottom, 0, w);
    // The pen is reset to copy mode so later painting on this canvas is not XORed.
    canvas->Pen()->SetMode(pmCopy);
    canvas->Invalidate();
}

void TRotateTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                  int Y) {
    (void)Shift;
    if (!FParent) return;
    switch (AEvent) {
    case cmeDown:
        // A press with another button is ignored. Stopping the timer keeps a running coast from
        // fighting the new drag.
        if (Button != FButton) return;
        StopTimer();
        IDragging = true;
        IOldX = X;
        IOldY = Y;
        // IFirstTime makes the first move save AutoRepaint and skip the erase, because no frame is
        // on screen yet.
        IFirstTime = true;
        if (FCursor != crDefault) {
            IOldCursor = Screen->Cursor();
            Screen->SetCursor(FCursor);
        }
        FParent->SetCancelMouse(true);
        break;
    case cmeMove: {
        if (!IDragging) return;
        // Speed 50 gives a factor of 1.0, Speed 100 gives 1.5 and Speed 0 gives 0.5.
        const double f = (FSpeed - 50) * 0.01 + 1;
        // Clamping both sizes to 1 keeps a zero-size chart from dividing by zero.
        const int width = std::max(1, FParent->Width()), height = std::max(1, FParent->Height());
        // At factor 1, dragging across the full chart width turns the view 90 degrees. For
        // example, 40 px on a 400 px chart is 9 degrees. Y is taken as old minus new, so moving up
        // raises the elevation.
        IDifX = (X - IOldX) * 90.0 / width * f;
        IDifY = (IOldY - Y) * 90.0 / height * f;
        if (FInverted) {
            IDifX = -IDifX;
            IDifY = -IDifY;
        }
        const bool wireframe = FPen->Visible();
        if (wireframe) {
            // With AutoRepaint off, the rotation does not repaint the chart, and the XOR frame is
            // the only feedback during the drag.
            if (IFirstTime) {
                IOldRepaint = FParent->AutoRepaint();
                FParent->SetAutoRepaint(false);
                IFirstTime = false;
            } else {
                DrawWireframe(); // erases the previous one
            }
        }
        FParent->SetView3D(true);
        DoRotation(IDifX, IDifY);
        IOldX = X;
        IOldY = Y;
        FParent->SetCancelMouse(true);
        if (wireframe) DrawWireframe();
        OnRotate.FireOrStop({this, FParent}, this);
        break;
    }
    case cmeUp:
        if (!IDragging) return;
        IDragging = false;
        // Restores the AutoRepaint value saved on the first move and repaints the whole chart over
        // the last frame.
        if (FPen->Visible()) {
            FParent->SetAutoRepaint(IOldRepaint);
            FParent->Invalidate();
        }
        // Coasting reuses IDifX and IDifY from the last move only, so its speed is that of the
        // final drag step.
        if (FInertia > 0) {
            if (!ITimer) {
                ITimer = new TTimer(nullptr);
                ITimer->SetEnabled(false);
                ITimer->SetOnTimer(Method(this, &TRotateTool::TimerTick));
            }
            ITimer->SetInterval(1);
            ITimer->SetEnabled(true);
        }
        if (FCursor != crDefault) Screen->SetCursor(IOldCursor);
        break;
    }
}

// The timer is off while a step runs so ticks cannot pile up. If a drag has started, it stays off.
void TRotateTool::TimerTick(TObject*) {
    ITimer->SetEnabled(false);
    if (IDragging) return;
    DoRotation(IDifX, IDifY);
    ITimer->SetEnabled(true);
}

// Decay happens on every chart event the tool receives, not only on timer ticks. For example,
// Inertia 50 gives k = 0.05, so a 10 degree step becomes 9.5, then 9.025.
void TRotateTool::ChartEvent(TChartToolEvent AEvent) {
    TTeeCustomTool::ChartEvent(AEvent);
    if (FInertia <= 0) return;
    if (std::abs(IDifX) <= 0.01 && std::abs(IDifY) <= 0.01) {
        StopTimer();
        return;
    }
    const double k = (100 - FInertia) * 0.001;
    // A component at 0.01 or below is zeroed, so one axis can stop while the other keeps coasting.
    for (double* d : {&IDifX, &IDifY}) {
        if (std::abs(*d) > 0.01)
            *d -= *d * k;
        else
            *d = 0;
    }
}
