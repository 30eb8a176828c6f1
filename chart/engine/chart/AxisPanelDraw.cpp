// TCustomAxisPanel: one chart frame in its fixed order, the axis layout and the drawing of
// the series (point by point for series that share a depth in 3-D).
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/SeriesMarks.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>

namespace {
// The common part of two rectangles; false when they do not overlap.
bool IntersectRect(TRect& Result, const TRect& A, const TRect& B) {
    // Takes the larger left and top and the smaller right and bottom, writing Result even when it
    // is empty. {0,0,10,10} and {5,5,20,20} give {5,5,10,10}. Edges that only touch, Right 10
    // against Left 10, count as no overlap.
    Result = TRect{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
                   std::min(A.Bottom, B.Bottom)};
    return Result.Left < Result.Right && Result.Top < Result.Bottom;
}

// Restores the panel's AutoRepaint on every exit of a frame, also when a step throws, unless a
// drawing handler freed the panel.
class TAutoRepaintGuard {
public:
    // Saves AutoRepaint and turns it off for the whole frame. The watch is taken on the panel so
    // the destructor can tell whether the panel still exists.
    explicit TAutoRepaintGuard(TCustomTeePanel* APanel)
        : FPanel(APanel), FOld(APanel->AutoRepaint()), FWatch({APanel}) {
        FPanel->SetAutoRepaint(false);
    }
    ~TAutoRepaintGuard() {
        if (FWatch.AllThere()) FPanel->SetAutoRepaint(FOld);
    }
    TAutoRepaintGuard(const TAutoRepaintGuard&) = delete;
    TAutoRepaintGuard& operator=(const TAutoRepaintGuard&) = delete;

private:
    TCustomTeePanel* FPanel;
    bool FOld;
    THandlerWatch FWatch;
};
} // namespace

// On a canvas without full rotation, the background and the titles and legend are drawn before any
// layout. With full rotation they wait until the projection is set. They are then drawn with
// ChartRect briefly set back to the walls' rectangle from before CalcAxisRect shrank it. Axes go
// before or after the series depending on FAxisBehind.
void TCustomAxisPanel::InternalDraw(const TRect& UserRectangle) {
    TAutoRepaintGuard repaintGuard(this);
    TCanvas3D* canvas = Canvas();
    const bool fullRotation = canvas->SupportsFullRotation();
    CalcInvertedRotation();
    if (!fullRotation) PanelPaint(UserRectangle);
    BroadcastToolEvent(cteBeforeDraw);
    DoOnBeforeDrawChart();
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->Active()) GetSeries(i)->DoBeforeDrawChart();
    if (!fullRotation) DrawTitlesAndLegend(true);
    // The order matters here. Depth positions are taken after CalcAxisRect and before
    // CalcSeriesRect, and the projection uses the ChartRect that these steps leave.
    CalcSeriesZOrder();
    CalcWallsRect();
    const TRect wallsRect = ChartRect;
    CalcAxisRect();
    for (int i = 0; i < SeriesCount(); ++i)
        if (GetSeries(i)->Active()) GetSeries(i)->CalcDepthPositions();
    CalcSeriesRect();
    canvas->Projection(Width3D(), ChartBounds(), ChartRect);
    if (fullRotation) {
        const TRect kept = ChartRect;
        ChartRect = wallsRect;
        PanelPaint(UserRectangle);
        DrawTitlesAndLegend(true);
        ChartRect = kept;
    }
    DrawWalls();
    if (FAxisBehind) {
        BroadcastToolEvent(cteBeforeDrawAxes);
        DrawAllAxes();
    }
    BroadcastToolEvent(cteBeforeDrawSeries);
    DoOnBeforeDrawSeries();
    DrawAllSeries();
    BroadcastToolEvent(cteAfterDrawSeries);
    if (!FAxisBehind) {
        BroadcastToolEvent(cteBeforeDrawAxes);
        DrawAllAxes();
    }
    DrawTitlesAndLegend(false);
    if (Zoom()->Active()) DrawZoomRectangle();
    BroadcastToolEvent(cteAfterDraw);
    // The canvas state is reset before the after-draw handler runs, so that handler draws on a
    // reset canvas.
    canvas->ResetState();
    DoOnAfterDraw();
}

// With ApplyZOrder in 3-D, each series' calculated order is FMaxZOrder minus its own: with
// FMaxZOrder 2, ZOrders 0, 1 and 2 become 2, 1 and 0. Otherwise every series gets 0. When the
// depth axis is inverted, nothing is assigned and earlier values stay.
void TCustomAxisPanel::CalcSeriesZOrder() {
    FMaxZOrder = 0;
    const bool apply = ApplyZOrder() && View3D();
    if (apply) {
        FMaxZOrder = -1;
        for (int i = 0; i < SeriesCount(); ++i)
            if (GetSeries(i)->Active()) GetSeries(i)->CalcZOrder();
    }
    if (FDepthAxis->Inverted()) return;
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (s->Active()) s->SetCalculatedZOrder(apply ? FMaxZOrder - s->ZOrder() : 0);
    }
}

// Runs three passes: visibility and range of each axis, then positions, then shrinking ChartRect
// by each visible axis' rectangle. Intersecting keeps the rectangle from growing, and it is left
// unchanged when the rectangles do not overlap. A hidden axis can still reserve room through
// CalcPosLabels. Positions are computed again after ReCalcWidthHeight, because the first pass used
// the unshrunk rectangle.
void TCustomAxisPanel::CalcAxisRect() {
    for (int i = 0; i < FAxes->Count(); ++i) {
        TChartAxis* axis = FAxes->Get(i);
        axis->IsVisible = CalcIsAxisVisible(axis);
        axis->AdjustMaxMin();
    }
    for (int i = 0; i < FAxes->Count(); ++i)
        FAxes->Get(i)->InternalCalcPositions();
    TRect r = ChartRect;
    for (int i = 0; i < FAxes->Count(); ++i) {
        TChartAxis* axis = FAxes->Get(i);
        if (axis->IsVisible) {
            TRect r2 = r;
            axis->CalcRect(r2, i < 5);
            TRect both;
            if (IntersectRect(both, r, r2)) r = both;
        } else if (FAxes->CalcPosLabels) {
            int amount = 0;
            FAxes->CalcPosLabels.FireOrStop({this, axis}, axis, amount);
            axis->InflateAxisRect(r, amount);
        }
    }
    if (!CustomChartRect()) ChartRect = r;
    ReCalcWidthHeight();
    for (int i = 0; i < FAxes->Count(); ++i)
        FAxes->Get(i)->InternalCalcPositions();
}

// For each axis, collects the largest margin any active associated series asks for, only on ends
// whose bound is automatic. Vertical margins fill t from the maximum and b from the minimum. Fixed
// offsets are then added, swapped when the axis is inverted: an inverted horizontal axis with
// MinimumOffset 5 adds 5 to r.
void TCustomAxisPanel::CalcSeriesRect() {
    for (int i = 0; i < FAxes->Count(); ++i) {
        TChartAxis* axis = FAxes->Get(i);
        int l = 0, t = 0, r = 0, b = 0;
        for (int k = 0; k < SeriesCount(); ++k) {
            TChartSeries* s = GetSeries(k);
            if (!s->Active() || !s->AssociatedToAxis(axis)) continue;
            if (axis->Horizontal()) {
                int a = 0, c = 0;
                s->CalcHorizMargins(a, c);
                if (axis->AutomaticMinimum()) l = std::max(l, a);
                if (axis->AutomaticMaximum()) r = std::max(r, c);
            } else {
                int a = 0, c = 0;
                s->CalcVerticalMargins(a, c);
                if (axis->AutomaticMaximum()) t = std::max(t, a);
                if (axis->AutomaticMinimum()) b = std::max(b, c);
            }
        }
        const int minOff = axis->MinimumOffset();
        const int maxOff = axis->MaximumOffset();
        const bool offsets = minOff != 0 || maxOff != 0;
        if (offsets) {
            if (axis->Horizontal()) {
                (axis->Inverted() ? r : l) += minOff;
                (axis->Inverted() ? l : r) += maxOff;
            } else {
                (axis->Inverted() ? t : b) += minOff;
                (axis->Inverted() ? b : t) += maxOff;
            }
        }
        axis->AdjustMaxMinRect(TRect{l, t, r, b});
        axis->CalcRoundScales();
        // With offsets and labels, the title is placed at the label position inflated by the label
        // size.
        if (offsets && axis->Labels())
            axis->SetPosTitle(axis->InflateAxisPos(axis->PosLabels(), axis->SizeLabels()));
    }
}

// Nothing is drawn when axes are hidden. The bottom axis is left out here when
// DrawBackWallAfter(0) holds.
void TCustomAxisPanel::DrawAllAxes() {
    if (!FAxisVisible) return;
    TCanvas3D* canvas = Canvas();
    canvas->BeginEntity(QStringLiteral("axes"));
    DoOnBeforeDrawAxes();
    const bool bottomLater = DrawBackWallAfter(0);
    for (int i = 0; i < FAxes->Count(); ++i) {
        TChartAxis* axis = FAxes->Get(i);
        if (!IsAxisVisible(axis)) continue;
        if (axis == FBottomAxis && bottomLater) continue;
        axis->Draw(true);
    }
    canvas->EndEntity();
}

namespace {
// Clips to the chart rectangle one pixel taller at top and bottom, across the whole depth. The
// flag prevents a second clip and tells UnClipSeriesArea whether to undo it.
void ClipSeriesArea(TCustomAxisPanel* Panel, bool& Clipped) {
    if (Clipped || !Panel->CanClip()) return;
    TRect r = Panel->ChartRect;
    --r.Top;
    ++r.Bottom;
    Panel->Canvas()->ClipCube(r, 0, Panel->Width3D());
    Clipped = true;
}

void UnClipSeriesArea(TCustomAxisPanel* Panel, bool& Clipped) {
    if (!Clipped) return;
    Panel->Canvas()->UnClipRectangle();
    Clipped = false;
}

// Where a series' values may draw: within the series area's clip when it is clipped, else
// anywhere on the canvas. A layer that many of their blends share lies over it, so that what
// the series draws between those blends (lines between translucent pointers) lands on it.
TRect SeriesArea(TCanvas3D* Canvas) {
    TRect box;
    // Falls back to the whole drawable area when the clip box cannot be read or is empty.
    if (GetClipBox(Canvas->Handle(), &box) == ERROR || box.IsEmpty()) return Canvas->DrawableRect();
    return box;
}
} // namespace

void TCustomAxisPanel::DrawMarksOf(TChartSeries* ASeries) {
    TSeriesMarks* marks = ASeries->Marks();
    if (ASeries->Count() == 0 || !marks || !marks->Visible()) return;
    bool clipped = false;
    if (marks->Clip()) ClipSeriesArea(this, clipped);
    // Each translucent mark takes a layer of its own, which ends before its text: the text
    // stays text, and the arrows and boxes between them go to the target.
    ASeries->DrawMarks();
    UnClipSeriesArea(this, clipped);
}

// In 3-D, series sharing a z order are all drawn by DrawSameZOrder when the first of them is
// reached; the others return at once. Otherwise the series is skipped when it has no visible
// value. It is wrapped in an entity when the canvas supports IDs.
void TCustomAxisPanel::DrawSeries(TChartSeries* ASeries) {
    if (View3D() && ASeries->MoreSameZOrder()) {
        if (ASeries->FirstInZOrder()) DrawSameZOrder(FSeriesList->IndexOf(ASeries));
        return;
    }
    ASeries->CalcFirstLastVisibleIndex();
    if (ASeries->FirstValueIndex() == -1) return;
    TCanvas3D* canvas = Canvas();
    const bool tagging = canvas->SupportsID;
    if (tagging) canvas->BeginEntity(TChartSeries::SeriesNameOrIndex(ASeries));
    ASeries->DoBeforeDrawValues();
    if (!ASeries->IHideWhenVisible) {
        bool clipped = false;
        if (ASeries->UseAxis() && FClipPoints) ClipSeriesArea(this, clipped);
        // The series' translucent drawing (its segments, bars, pointers) on a target that
        // cannot be read back: a layer each while they are few beside the series' area, one
        // layer of the area for the rest once they are many.
        {
            const TBlendGroup group(canvas, SeriesArea(canvas));
            ASeries->DrawAllValues();
        }
        // The blend group has already ended, and the clip is undone before the marks. The marks
        // therefore clip only if they ask for it themselves.
        UnClipSeriesArea(this, clipped);
        DrawMarksOf(ASeries);
    }
    ASeries->DoAfterDrawValues();
    if (tagging) canvas->EndEntity();
}

// Interleaves, index by index, every active series from First on that shares the head's ZOrder. f
// and l become the largest first and largest last visible index: firsts 3 and 5 with lasts 10 and
// 8 give f 5 and l 10. At each index the series run from First upward, or from the last series
// down when the head draws that index backwards. Series shorter than the index are skipped.
void TCustomAxisPanel::DrawSameZOrder(int First) {
    TChartSeries* head = GetSeries(First);
    const int z = head->ZOrder();
    auto member = [&](TChartSeries* s) { return s->Active() && s->ZOrder() == z; };
    int f = -1;
    int l = -1;
    bool clipped = false;
    for (int i = First; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!member(s)) continue;
        s->CalcFirstLastVisibleIndex();
        if (s->FirstValueIndex() != -1) {
            f = f == -1 ? s->FirstValueIndex() : std::max(f, s->FirstValueIndex());
            l = l == -1 ? s->LastValueIndex() : std::max(l, s->LastValueIndex());
        }
        s->DoBeforeDrawValues();
        // Clips once, on the first member, when FClipPoints is set; the flag stops later members
        // from clipping again.
        if (FClipPoints) ClipSeriesArea(this, clipped);
    }
    if (f != -1) {
        TCanvas3D* canvas = Canvas();
        const TBlendGroup group(canvas, SeriesArea(canvas));
        const bool forward = head->DrawValuesForward();
        for (int step = 0; step <= l - f; ++step) {
            const int index = forward ? f + step : l - step;
            const bool backwards = index < head->Count() && !head->DrawSeriesForward(index);
            for (int k = 0; k < SeriesCount() - First; ++k) {
                const int i = backwards ? SeriesCount() - 1 - k : First + k;
                TChartSeries* s = GetSeries(i);
                if (member(s) && s->Count() > index) s->DrawValue(index);
            }
        }
    }
    UnClipSeriesArea(this, clipped);
    // Marks and after-draw handlers run only after all members' values, and only for members with
    // a visible range. DoBeforeDrawValues above ran for every member.
    for (int i = First; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (!member(s) || s->FirstValueIndex() == -1) continue;
        DrawMarksOf(s);
        s->DoAfterDrawValues();
    }
}

// Walks from last to first when exactly one of these holds: the depth axis is inverted, or the
// back wall is drawn after at full depth. The loop also checks the live count, so series removed
// by a handler end it early.
void TCustomAxisPanel::DrawAllSeries() {
    const bool backwards = FDepthAxis->Inverted() != DrawBackWallAfter(Width3D());
    // Forgets what the series drawing kept, unless a series handler freed the chart.
    struct TDrawing {
        TCustomAxisPanel* Panel;
        THandlerWatch Watch;
        ~TDrawing() {
            if (!Watch.AllThere()) return;
            Panel->FDrawingSeries = false;
            Panel->FZOrdersValid = false;
            Panel->FZOrders.clear();
        }
    } drawing{this, THandlerWatch({this})};
    // Marking the table stale makes ZOrderEntry rebuild it from the series as they stand at this
    // drawing.
    FDrawingSeries = true;
    FZOrdersValid = false;
    const int n = SeriesCount();
    for (int k = 0; k < n && k < SeriesCount(); ++k) {
        TChartSeries* s = GetSeries(backwards ? SeriesCount() - 1 - k : k);
        if (s && s->Active()) DrawSeries(s);
    }
}

// Returns null outside series drawing. Otherwise it groups active series by ZOrder once per
// drawing: First is the earliest in list order, and Flat counts those without Z values. Three
// series at ZOrder 0, the second with Z values, give First as the first and Flat 2. An unknown Z
// returns a shared default entry.
const TCustomAxisPanel::TZOrderEntry* TCustomAxisPanel::ZOrderEntry(int Z) {
    if (!FDrawingSeries) return nullptr;
    if (!FZOrdersValid) {
        FZOrders.clear();
        for (int i = 0; i < SeriesCount(); ++i) {
            const TChartSeries* s = GetSeries(i);
            if (!s->Active()) continue;
            TZOrderEntry& entry = FZOrders[s->ZOrder()];
            if (!entry.First) entry.First = s;
            if (!s->HasZValues()) ++entry.Flat;
        }
        FZOrdersValid = true;
    }
    static const TZOrderEntry none;
    const auto it = FZOrders.find(Z);
    return it == FZOrders.end() ? &none : &it->second;
}

// Every invalidation also marks the z order table stale.
void TCustomAxisPanel::Invalidate() {
    FZOrdersValid = false;
    TCustomTeePanelExtended::Invalidate();
}
