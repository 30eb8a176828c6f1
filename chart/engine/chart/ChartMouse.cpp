// TCustomChart: the mouse. Clicks find the part under the pointer (legend, series point,
// axis, title blocks, the plotting box) and call its event; a drag with the zoom button
// draws the zoom rectangle, a drag with the scroll button pans the axes, and the wheel
// scrolls the vertical axes. The tools see every mouse event first and may cancel the
// chart's own handling.
#include "chart/engine/chart/Chart.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/OwnCode.h"
#include "platform/controls/Mouse.h"

#include <cstdlib>
#include <utility>

// Mouse handling runs on a CancelMouse flag shared by the tools, the click handlers and the chart,
// so the order of setting and clearing it decides who acts. A press finds the part under the
// pointer with ClickedPartAt, lets that part's handlers answer, and may then start a zoom or pan
// drag. Each move updates the drag's end point and redraws the rectangle or shifts the axes. A
// release turns the rectangle into new axis ranges through CalcZoomPoints or UndoZoom. Wheel steps
// shift the vertical axes by 3 percent of their range and then report to the tools.
ORVO_IMPLEMENT_EVENT_TYPE(TChartAllowScrollEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TChartClick)
ORVO_IMPLEMENT_EVENT_TYPE(TChartClickAxis)
ORVO_IMPLEMENT_EVENT_TYPE(TChartClickSeries)
ORVO_IMPLEMENT_EVENT_TYPE(TChartClickTitle)

double AnimatedZoomFactor = 3.0;
// Keys that must be held with the scroll button for a drag to pan. StartZoomOrPanning compares
// this set against the keys pressed.
TShiftState TeeScrollKeyShift;
// Turning this off stops the wheel from moving the axes on every chart, but the tools still get
// wheel events.
bool TeeUseMouseWheel = true;

namespace {
// Runs a step of the chart's own mouse handling. A handler that freed a series or an axis ends
// it with the silent abort, which ends here: the step was the last thing the input's dispatch
// does with the chart. One that freed the chart ends the input with it.
template <class F> void StopWhenFreed(TCustomChart* Chart, F&& Step) {
    RunOwnCode(Chart, std::forward<F>(Step));
}

// The point lies in R, right and bottom edges included.
bool PointInRectEdges(const TRect& R, int X, int Y) {
    return X >= R.Left && X <= R.Right && Y >= R.Top && Y <= R.Bottom;
}
} // namespace

// Only the first active series decides, through its UseAxis. A chart with no active series counts
// as using axes, so zoom and pan are not blocked.
bool TCustomChart::ActiveSeriesUseAxis() const {
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (s->Active()) return s->UseAxis();
    }
    return true;
}

// ---- tools --------------------------------------------------------------------------------------

void TCustomChart::BroadcastMouseEvent(TChartMouseEvent Event, TMouseButton Button, TShiftState Shift, int X,
                                       int Y) {
    // The callback hands CancelMouse back to TellTools after each tool, so a tool that sets it is
    // seen before the chart's own handling runs.
    TellTools([&](TTeeCustomTool* Tool) {
        Tool->ChartMouseEvent(Event, Button, Shift, X, Y);
        return CancelMouse();
    });
}

void TCustomChart::BroadcastWheelEvent(TWheelMouseEvent Event, int Delta, int X, int Y) {
    TellTools([&](TTeeCustomTool* Tool) {
        Tool->WheelMouseEvent(Event, Delta, X, Y);
        return CancelMouse();
    });
}

// ---- the part under a point ---------------------------------------------------------------------

void TCustomChart::CalcClickedPart(TPoint Pos, TChartClickedPart& Part) {
    // Uses the same search as a press, but with OnlyClickable false, so series with no click event
    // can also be found.
    ClickedPartAt(Pos.X, Pos.Y, false, Part);
}

// The search order sets the priority: a legend at a custom position, then series from the last
// added to the first, then each axis and its title, then a legend at a normal position, then the
// four title blocks, and last the plot box. The first hit fills Part and returns; if nothing is
// hit, Part keeps its default.
void TCustomChart::ClickedPartAt(int X, int Y, bool OnlyClickable, TChartClickedPart& Part) {
    Part = TChartClickedPart();
    TChartLegend* legend = Legend();
    auto legendHit = [&]() {
        const int index = legend->Clicked(X, Y);
        if (index == -1) return false;
        Part.Part = cpLegend;
        Part.PointIndex = index;
        return true;
    };
    if (legend && legend->Visible() && legend->CustomPosition() && legendHit()) return;

    for (int i = SeriesCount() - 1; i >= 0; --i) {
        TChartSeries* s = GetSeries(i);
        if (!s->Active()) continue;
        // When only clickable parts count, a series with nothing to raise is skipped unless the
        // chart has a series click handler, so the click falls through to what lies beneath it.
        if (OnlyClickable && !s->RaiseClicked() && !OnClickSeries) continue;
        const int index = s->Clicked(X, Y);
        if (index != -1) {
            Part.Part = cpSeries;
            Part.PointIndex = index;
            Part.ASeries = s;
            return;
        }
    }

    for (int i = 0; i < Axes()->Count(); ++i) {
        TChartAxis* axis = Axes()->Get(i);
        if (axis->Clicked(X, Y)) {
            Part.Part = cpAxis;
            Part.AAxis = axis;
            return;
        }
        TChartAxisTitle* title = axis->Title();
        // A title with an empty caption is never hit, even when it is visible.
        if (title->Visible() && !title->Caption().isEmpty() && title->Clicked(X, Y)) {
            Part.Part = cpAxisTitle;
            Part.AAxis = axis;
            return;
        }
    }

    if (legend && legend->Visible() && !legend->CustomPosition() && legendHit()) return;

    const std::pair<TChartTitle*, TChartClickedPartStyle> blocks[] = {
        {Title(), cpTitle}, {SubTitle(), cpSubTitle}, {Foot(), cpFoot}, {SubFoot(), cpSubFoot}};
    for (const auto& [block, style] : blocks) {
        if (block && block->Clicked(X, Y)) {
            Part.Part = style;
            return;
        }
    }

    // With no active series, the plot box is never hit and the click stays cpNone.
    if (PointInRectEdges(ChartRect, X, Y) && CountActiveSeries() > 0) Part.Part = cpChartRect;
}

// ---- mouse down ---------------------------------------------------------------------------------

void TCustomChart::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomAxisPanel::MouseDown(Button, Shift, X, Y);
    // A press during a zoom or pan drag is ignored, and so is one the base panel has already
    // cancelled.
    if (CancelMouse() || Zoom()->Active() || IPanning()->Active()) return;
    // The flag is cleared before the tools run, so a stale value is not read as a tool cancelling
    // the press.
    SetCancelMouse(false);
    BroadcastMouseEvent(cmeDown, Button, Shift, X, Y);
    if (CancelMouse()) {
        // A tool took the press: the flag is cleared for the next event and all click handling is
        // skipped.
        SetCancelMouse(false);
        return;
    }

    TChartClickedPart part;
    ClickedPartAt(X, Y, true, part);
    bool handled = false;
    bool backgroundCalled = false;
    // Calls a chart click event: the chart stops unless the handler clears CancelMouse. A
    // handler that freed the chart (or the clicked series) ends the press.
    auto ask = [&](const auto& Event, auto&&... Args) {
        // The flag is set before firing, so a handler that leaves it alone stops the chart. The
        // returned flag becomes handled.
        SetCancelMouse(true);
        Event.FireOrStop({this, part.ASeries}, Args...);
        return CancelMouse();
    };
    auto background = [&]() {
        backgroundCalled = true;
        return ask(OnClickBackground, this, Button, Shift, X, Y);
    };

    switch (part.Part) {
    case cpLegend:
        // If OnClickLegend exists, its answer replaces the legend's own result. A legend click
        // never starts a zoom or pan.
        handled = Legend()->DoMouseDown(X, Y, part.PointIndex);
        if (OnClickLegend) handled = ask(OnClickLegend, this, Button, Shift, X, Y);
        break;
    case cpAxis:
        if (OnClickAxis) handled = ask(OnClickAxis, this, part.AAxis, Button, Shift, X, Y);
        if (!handled) StartZoomOrPanning(Button, Shift, X, Y);
        break;
    case cpSeries: {
        // The series' own events start from a cleared flag and stop the chart only by setting it.
        // The chart's OnClickSeries, if set, then decides again and its answer replaces theirs.
        SetCancelMouse(false);
        TChartSeries* s = part.ASeries;
        // A double click raises OnDblClick instead of OnClick, never both.
        const TSeriesClick& click = Shift.Contains(ssDouble) ? s->OnDblClick : s->OnClick;
        click.FireOrStop({this, s}, s, part.PointIndex, Button, Shift, X, Y);
        handled = CancelMouse();
        if (OnClickSeries)
            handled = ask(OnClickSeries, this, s, part.PointIndex, Button, Shift, X, Y);
        if (!handled) StartZoomOrPanning(Button, Shift, X, Y);
        break;
    }
    case cpTitle:
    case cpSubTitle:
    case cpFoot:
    case cpSubFoot:
        if (OnClickTitle) {
            TChartTitle* block = part.Part == cpTitle      ? Title()
                                 : part.Part == cpSubTitle ? SubTitle()
                                 : part.Part == cpFoot     ? Foot()
                                                           : SubFoot();
            handled = ask(OnClickTitle, this, block, Button, Shift, X, Y);
        }
        if (!handled) StartZoomOrPanning(Button, Shift, X, Y);
        break;
    case cpChartRect:
        // Marks the background handler as called, so the fallback below does not run it a second
        // time for this press.
        if (OnClickBackground) handled = background();
        if (!handled) StartZoomOrPanning(Button, Shift, X, Y);
        break;
    case cpNone:
    case cpSeriesMarks:
    // These parts start no zoom or pan; only the background fallback below can take them.
    case cpAxisTitle:
        break;
    }
    // A click no part took is a click on the background; a handler that already had this
    // click (and let the chart go on) is not called a second time.
    if (!handled && !backgroundCalled && OnClickBackground) background();
    // The flag is left cleared so the next mouse event starts fresh.
    SetCancelMouse(false);
}

void TCustomChart::StartZoomOrPanning(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!ActiveSeriesUseAxis()) return;
    bool started = false;
    TTeeZoom* zoom = Zoom();
    // The zoom's keys must all be held; other keys held as well do not prevent the zoom.
    if (zoom->Allow() && Button == zoom->MouseButton() && zoom->KeyShift() <= Shift) {
        int x = X;
        int y = Y;
        // A one-direction zoom pins the other coordinate to the plot box edges. For example, a
        // vertical zoom pressed at (150, 80) in a box with Left 40 and Right 400 starts at (40,
        // 80), and X1 becomes 400.
        if (zoom->Direction() == tzdVertical) x = ChartRect.Left;
        if (zoom->Direction() == tzdHorizontal) y = ChartRect.Top;
        zoom->Activate(x, y);
        if (zoom->Direction() == tzdVertical) zoom->X1 = ChartRect.Right;
        if (zoom->Direction() == tzdHorizontal) zoom->Y1 = ChartRect.Bottom;
        // MouseMove draws the rectangle twice per change (once to erase the old one, once to draw
        // the new one), and the release draws it once more to erase it. This first draw is what
        // makes those later draws pair up.
        DrawZoomRectangle();
        started = true;
    }
    // Zoom and panning can both start on the same press when they share a button and keys.
    if (AllowPanning() != pmNone && Button == FScrollMouse && TeeScrollKeyShift <= Shift) {
        IPanning()->Activate(X, Y);
        started = true;
    }
    if (started) SetCursor(OriginalCursor());
}

// ---- mouse move ---------------------------------------------------------------------------------

void TCustomChart::MouseMove(TShiftState Shift, int X, int Y) {
    // A handler that frees the chart, a series or an axis (a scroll's, a series' pointer
    // handler) ends the move.
    StopWhenFreed(this, [&] {
        TCustomAxisPanel::MouseMove(Shift, X, Y);
        // Tools hear no moves at design time. A move has no button, so mbLeft is passed.
        if (!ComponentState().Contains(csDesigning)) BroadcastMouseEvent(cmeMove, mbLeft, Shift, X, Y);
        if (CancelMouse()) return;

        TTeeZoom* zoom = Zoom();
        TZoomPanning* panning = IPanning();
        if (zoom->Active()) {
            // Keeps the pinned coordinate at the box edge, as it was pinned on the press.
            if (zoom->Direction() == tzdVertical) X = ChartRect.Right;
            if (zoom->Direction() == tzdHorizontal) Y = ChartRect.Bottom;
            // Redraws only when the end point changed: the first draw erases the old rectangle and
            // the second draws the new one.
            if (X != zoom->X1 || Y != zoom->Y1) {
                DrawZoomRectangle();
                zoom->X1 = X;
                zoom->Y1 = Y;
                DrawZoomRectangle();
            }
        } else if (panning->Active()) {
            // Leaving the plot box ends the pan for good; coming back inside does not resume it.
            if (!PointInRectEdges(ChartRect, X, Y)) {
                panning->SetActive(false);
                return;
            }
            if (X == panning->X1 && Y == panning->Y1) return;
            // The first pan step after the scales were restored saves them once.
            if (RestoredAxisScales) {
                SaveScales();
                RestoredAxisScales = false;
            }
            // Both directions are tried on every move. The stored point then follows the pointer,
            // so each step shifts the axes only by the motion since the last move.
            const bool h = PanningStep(true, X, panning->X1);
            const bool v = PanningStep(false, Y, panning->Y1);
            panning->X1 = X;
            panning->Y1 = Y;
            // OnScroll fires and the chart repaints only if some allowed direction saw motion.
            if (h || v) {
                OnScroll.FireOrStop({this}, this);
                Invalidate();
            }
        } else if (!CheckMouseSeries(X, Y)) {
            SetCursor(OriginalCursor());
        }
    });
}

// Returns true whenever the pointer moved along an allowed direction, even if OnAllowScroll
// refused every axis. Depth axes and axes of the other orientation are left alone.
bool TCustomChart::PanningStep(bool Horizontal, int P, int P0) {
    if (P == P0) return false;
    const TPanningMode mode = AllowPanning();
    if (mode != pmBoth && mode != (Horizontal ? pmHorizontal : pmVertical)) return false;
    for (int i = 0; i < Axes()->Count(); ++i) {
        TChartAxis* axis = Axes()->Get(i);
        if (axis->IsDepthAxis() || axis->Horizontal() != Horizontal) continue;
        // The data follows the pointer: the range moves against the drag.
        const double delta = axis->CalcPosPoint(P0) - axis->CalcPosPoint(P);
        double minimum = axis->Minimum() + delta;
        double maximum = axis->Maximum() + delta;
        bool allowed = true;
        if (OnAllowScroll)
            OnAllowScroll.FireOrStop({this, axis}, axis, minimum, maximum, allowed);
        if (allowed) axis->SetMinMax(minimum, maximum);
    }
    return true;
}

// ---- mouse up -----------------------------------------------------------------------------------

void TCustomChart::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A zoom handler that frees the chart ends the release.
    StopWhenFreed(this, [&] {
        SetCancelMouse(false);
        TCustomAxisPanel::MouseUp(Button, Shift, X, Y);
        TTeeZoom* zoom = Zoom();
        // Only the zoom button ends a zoom; releasing any other button leaves it active.
        if (zoom->Active() && Button == zoom->MouseButton()) {
            zoom->SetActive(false);
            // Erases the rectangle left by the last move, before the pen goes back to copy mode.
            DrawZoomRectangle();
            Canvas()->Pen()->SetMode(pmCopy);
            const TTeeZoomDirection dir = zoom->Direction();
            // In a one-direction zoom, the pinned coordinate keeps its box edge.
            if (dir != tzdVertical) zoom->X1 = X;
            if (dir != tzdHorizontal) zoom->Y1 = Y;
            const int min = zoom->MinimumPixels();
            // Each zoomed direction must move more than MinimumPixels. With 16, for example, a
            // 16-pixel drag is ignored and a 17-pixel drag counts.
            const bool counts = (dir == tzdVertical || std::abs(zoom->X1 - zoom->X0) > min) &&
                                (dir == tzdHorizontal || std::abs(zoom->Y1 - zoom->Y0) > min);
            if (counts) {
                // Dragging right (or down, for a vertical zoom) zooms in, and dragging the other
                // way undoes the zoom, unless UpLeftZooms makes every direction zoom in.
                const bool zoomIn =
                    zoom->UpLeftZooms() || (dir == tzdVertical ? zoom->Y1 > zoom->Y0 : zoom->X1 > zoom->X0);
                if (zoomIn)
                    CalcZoomPoints();
                else
                    UndoZoom();
                Invalidate();
            }
        }
        // Panning ends on any button release. The tools hear the release only after the chart has
        // acted on it.
        IPanning()->SetActive(false);
        BroadcastMouseEvent(cmeUp, Button, Shift, X, Y);
    });
}

// ---- zoom ---------------------------------------------------------------------------------------

void TCustomChart::ZoomRect(const TRect& Rect) {
    TTeeZoom* zoom = Zoom();
    zoom->X0 = Rect.Left;
    zoom->Y0 = Rect.Top;
    zoom->X1 = Rect.Right;
    zoom->Y1 = Rect.Bottom;
    // The corners are set directly, with no rectangle drawn and no minimum size check.
    CalcZoomPoints();
}

void TCustomChart::CalcZoomPoints() {
    TTeeZoom* zoom = Zoom();
    zoom->Check();
    // Vertical axes grow upwards: the lower screen edge gives the minimum.
    DoZoom(TopAxis()->CalcPosPoint(zoom->X0), TopAxis()->CalcPosPoint(zoom->X1),
           BottomAxis()->CalcPosPoint(zoom->X0), BottomAxis()->CalcPosPoint(zoom->X1),
           LeftAxis()->CalcPosPoint(zoom->Y1), LeftAxis()->CalcPosPoint(zoom->Y0),
           RightAxis()->CalcPosPoint(zoom->Y1), RightAxis()->CalcPosPoint(zoom->Y0));
}

void TCustomChart::ZoomPercent(double PercentZoom) {
    const TTeeZoomDirection dir = Zoom()->Direction();
    auto range = [&](TChartAxis* Axis, double& A, double& B) {
        if (Axis->Horizontal()) {
            // Screen y grows downward, so on a vertical axis IEndPos gives the lower value.
            A = Axis->CalcPosPoint(Axis->IStartPos);
            B = Axis->CalcPosPoint(Axis->IEndPos);
        } else {
            A = Axis->CalcPosPoint(Axis->IEndPos);
            B = Axis->CalcPosPoint(Axis->IStartPos);
        }
        // Axes outside the zoom direction keep their current range, but are still passed to
        // DoZoom.
        const bool zooms = Axis->Horizontal() ? dir != tzdVertical : dir != tzdHorizontal;
        if (!zooms) return;
        // At 100 the range is unchanged; above 100 it narrows and below 100 it widens. For a range
        // of 0..200 at 125, d = 200 * 25 * 0.01 = 50, giving 50..150.
        const double d = (B - A) * (PercentZoom - 100) * 0.01;
        A += d;
        B -= d;
    };
    double leftMin, leftMax, rightMin, rightMax, topMin, topMax, bottomMin, bottomMax;
    range(LeftAxis(), leftMin, leftMax);
    range(RightAxis(), rightMin, rightMax);
    range(TopAxis(), topMin, topMax);
    range(BottomAxis(), bottomMin, bottomMax);
    DoZoom(topMin, topMax, bottomMin, bottomMax, leftMin, leftMax, rightMin, rightMax);
    Invalidate();
}

// ---- wheel --------------------------------------------------------------------------------------

bool TCustomChart::CanWheelScroll() const {
    // Wheel scrolling needs both the global switch and vertical panning to be allowed.
    return TeeUseMouseWheel && (AllowPanning() == pmVertical || AllowPanning() == pmBoth);
}

void TCustomChart::ScrollVerticalAxes(bool Up) {
    for (int i = 0; i < Axes()->Count(); ++i) {
        TChartAxis* axis = Axes()->Get(i);
        if (axis->Horizontal()) continue;
        // Each step moves the axis by 3 percent of its range; a range of 0..200 moves by 6.
        double delta = (axis->Maximum() - axis->Minimum()) * 3 * 0.01;
        if (!Up) delta = -delta;
        bool allowed = true;
        if (OnAllowScroll) {
            double minimum = axis->Minimum() + delta;
            double maximum = axis->Maximum() + delta;
            // The handler sees the proposed range, but only allowed is used; Scroll applies the
            // unchanged delta.
            OnAllowScroll.FireOrStop({this, axis}, axis, minimum, maximum, allowed);
        }
        if (allowed) axis->Scroll(delta, false);
    }
}

namespace {
TPoint ClientMousePos(TControl* Control) {
    // Reads the cursor's current position instead of taking it from the wheel message.
    return Control->ScreenToClient(Mouse->CursorPos());
}
} // namespace

bool TCustomChart::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // A scroll handler that frees the chart ends the wheel step, as handled.
    bool result = true;
    StopWhenFreed(this, [&] {
        // The tools hear the raw wheel delta after the base panel has handled the step.
        result = TCustomAxisPanel::DoMouseWheel(Shift, WheelDelta, MousePos);
        const TPoint p = ClientMousePos(this);
        BroadcastWheelEvent(wmeMove, WheelDelta, p.X, p.Y);
    });
    return result;
}

bool TCustomChart::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    const bool result = TCustomAxisPanel::DoMouseWheelDown(Shift, MousePos);
    WheelStep(true);
    return result;
}

bool TCustomChart::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    const bool result = TCustomAxisPanel::DoMouseWheelUp(Shift, MousePos);
    WheelStep(false);
    return result;
}

void TCustomChart::WheelStep(bool Down) {
    // The wheel direction is passed straight in as Up: wheel down raises the vertical ranges and
    // wheel up lowers them. The tools get a delta of 0 for these steps.
    if (CanWheelScroll()) ScrollVerticalAxes(Down);
    const TPoint p = ClientMousePos(this);
    BroadcastWheelEvent(Down ? wmeDown : wmeUp, 0, p.X, p.Y);
}
