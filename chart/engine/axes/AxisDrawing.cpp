// TChartAxis: the room an axis takes in the chart, its drawing (title, labels, line, ticks,
// grid, minor ticks and minor grid) and the hit test.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/HandlerWatch.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Pen.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Which side an axis lies on.
bool IsTop(const TChartAxis* A) {
    return A->Horizontal() && A->OtherSide();
}
bool IsBottom(const TChartAxis* A) {
    return A->Horizontal() && !A->OtherSide();
}
bool IsRight(const TChartAxis* A) {
    return !A->Horizontal() && A->OtherSide();
}

// Puts a pen's visibility and change handler back on every exit of a custom drawing, unless a
// handler freed the pen (with its axis) meanwhile.
class TGridVisibility {
public:
    // OnChange is cleared before the visibility is set, so the temporary change notifies no one;
    // the old handler is kept to be put back.
    TGridVisibility(TChartPen* APen, bool Visible)
        : FPen(APen), FVisible(APen->Visible()), FOnChange(APen->OnChange), FWatch({APen}) {
        FPen->OnChange = TNotifyEvent();
        FPen->SetVisible(Visible);
    }
    ~TGridVisibility() {
        // When the watch reports the pen gone, its stored state is left untouched. Visibility is
        // restored before the handler, so restoring notifies no one either.
        if (!FWatch.AllThere()) return;
        FPen->SetVisible(FVisible);
        FPen->OnChange = FOnChange;
    }
    // A copy would restore the same pen twice.
    TGridVisibility(const TGridVisibility&) = delete;
    TGridVisibility& operator=(const TGridVisibility&) = delete;

private:
    TChartPen* FPen;
    bool FVisible;
    TNotifyEvent FOnChange;
    THandlerWatch FWatch;
};
} // namespace

// ---- positions and sizes ---------------------------------------------------------------------------

int TChartAxis::GetRectangleEdge(const TRect& R) {
    // Horizontal axes sit on R's bottom edge, or its top on the other side; vertical ones sit on
    // the left, or the right on the other side.
    if (FHorizontal) return FOtherSide ? R.Top : R.Bottom;
    return FOtherSide ? R.Right : R.Left;
}

int TChartAxis::ApplyPosition(int APos, const TRect& R) {
    // A zero position leaves the edge as it is.
    if (FPositionPercent == 0) return APos;
    // The offset and the position are held within the pixel limit: the position may be any
    // number a file sets.
    const double side = FHorizontal ? double(R.Bottom) - R.Top : double(R.Right) - R.Left;
    // In pixels the position is used as given; otherwise it is a percentage of R's height
    // (horizontal) or width (vertical): 10 on a 400-pixel side gives 40.
    Int64 d = ClampPx(Round(FPosUnits == muPixels ? FPositionPercent : FPositionPercent * 0.01 * side));
    // Negating on the other side makes a positive offset always move into R: a bottom axis at 500
    // with d 40 moves up to 460, and a top axis at 100 moves down to 140.
    if (FOtherSide) d = -d;
    return ClampPx(FHorizontal ? APos - d : APos + d);
}

// Edges and amounts may each be anywhere in the int range (margins, tick and label sizes a
// file sets): the sums are worked out wide and held once.
int TChartAxis::InflateAxisPos(int Value, int Amount) {
    // Moves a position away from the chart: top and left axes subtract, bottom and right ones add,
    // so a bottom axis at 300 with 10 gives 310.
    const bool before = FHorizontal ? FOtherSide : !FOtherSide; // top or left
    return CheckedInt(before ? Int64(Value) - Amount : Int64(Value) + Amount);
}

// Shrinks R from the axis's own side by Amount, reserving that room outside the plot: a bottom
// axis lowers Bottom, a left one raises Left.
void TChartAxis::InflateAxisRect(TRect& R, int Amount) {
    if (FHorizontal) {
        if (FOtherSide)
            R.Top = CheckedInt(Int64(R.Top) + Amount);
        else
            R.Bottom = CheckedInt(Int64(R.Bottom) - Amount);
    } else {
        if (FOtherSide)
            R.Right = CheckedInt(Int64(R.Right) - Amount);
        else
            R.Left = CheckedInt(Int64(R.Left) + Amount);
    }
}

int TChartAxis::SizeTickAxis() {
    // Worked out wide and held within the pixel limit: tick lengths may be any int.
    Int64 result = FAxis->Visible() ? Int64(FAxis->Width()) + 1 : 0;
    if (FTicks->Visible()) result += FTickLength;
    // Minor ticks do not add to the size; they only set a floor. Axis width 1 and ticks 4 give 2 +
    // 4 = 6, and minor ticks 8 then make it 8.
    if (FMinorTicks->Visible()) result = std::max(result, Int64(FMinorTickLength));
    return ClampPx(result);
}

int TChartAxis::InternalCalcSize(TTeeFont* tmpFont, int tmpAngle, const String& tmpText, int tmpSize) {
    // A fixed size is held within the pixel limit: the layout doubles it and adds margins.
    if (tmpSize != 0) return ClampPx(tmpSize);
    // Without a chart or canvas there is nothing to measure, so text takes no room.
    if (!FParentChart || !FParentChart->Canvas()) return 0;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->AssignFont(tmpFont);
    // The text's extent across the axis is its height when it runs along the axis (0 or 180
    // degrees on a horizontal axis, 90 or 270 on a vertical one), else its width.
    const bool across =
        FHorizontal ? (tmpAngle == 0 || tmpAngle == 180) : (tmpAngle == 90 || tmpAngle == 270);
    if (across) return canvas->FontHeight();
    // Labels pass no text: the widest label is measured instead.
    if (tmpText.isEmpty()) return MaxLabelsWidth();
    return canvas->TextWidth(tmpText);
}

int TChartAxis::SizeLabels() {
    const int size = InternalCalcSize(FItems->Format()->Font(), FLabelsAngle, String(), FLabelsSize);
    // Alternating labels take two rows.
    return FLabelsAlternate ? size * 2 : size;
}

int TChartAxis::SizeTitle() {
    return InternalCalcSize(FAxisTitle->Font(), FAxisTitle->Angle(), FAxisTitle->Caption(), FTitleSize);
}

// Without inflating, the positions are laid outward from R's edge: axis, then labels past the
// ticks, then the title past the labels. With inflating, R is shrunk from the outside inward
// (title, labels, then wall and ticks) and each position is the edge left after its room is taken.
void TChartAxis::CalcRect(TRect& R, bool InflateChartRectangle) {
    IAxisDateTime = IsDateTime();
    if (!InflateChartRectangle) {
        FPosAxis = ApplyPosition(GetRectangleEdge(R), R);
        FPosLabels = InflateAxisPos(FPosAxis, SizeTickAxis());
        FPosTitle = InflateAxisPos(FPosLabels, SizeLabels());
        return;
    }
    // A depth axis title takes no room; it only sits on R's right or left edge.
    if (IDepthAxis) {
        FPosTitle = FOtherSide ? R.Right : R.Left;
    } else if (FAxisTitle->Visible() && !FAxisTitle->Caption().isEmpty()) {
        InflateAxisRect(R, SizeTitle());
        FPosTitle = GetRectangleEdge(R);
    }
    if (Labels()) {
        int s = SizeLabels();
        // The CalcPosLabels handler is called with the axis and the label size before that room is
        // reserved.
        if (FParentChart && FParentChart->Axes()->CalcPosLabels) {
            TCustomAxisPanel* chart = FParentChart;
            chart->Axes()->CalcPosLabels.FireOrStop({this, chart}, this, s);
        }
        InflateAxisRect(R, s);
        FPosLabels = GetRectangleEdge(R);
    }
    const int w = (FParentChart ? FParentChart->CalcWallSize(this) : 0) + SizeTickAxis();
    if (w > 0) InflateAxisRect(R, w);
    // The offset is applied after R is final, so title and labels follow an axis moved by its
    // position.
    FPosTitle = ApplyPosition(FPosTitle, R);
    FPosLabels = ApplyPosition(FPosLabels, R);
}

// ---- drawing ---------------------------------------------------------------------------------------

void TChartAxis::DrawTitle(int x, int y) {
    if (!FParentChart || !FParentChart->Canvas()) return;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->BeginEntity(QStringLiteral("title"));
    canvas->AssignFont(FAxisTitle->Font());
    canvas->SetBackMode(cbmTransparent);
    if (IDepthAxis) {
        canvas->SetTextAlign(DepthAxisAlign());
        canvas->RotateLabel3D(x, y, FParentChart->Width3D() / 2, FAxisTitle->Caption(), FAxisTitle->Angle());
    } else {
        // The title is drawn with the label routine, so exponent formatting is switched off for it
        // and restored afterwards.
        const bool exponent = FLabelsExponent;
        FLabelsExponent = false;
        // A label handler may free this axis.
        const THandlerWatch self({this});
        try {
            DrawAxisLabel(x, y, FAxisTitle->Angle(), FAxisTitle->Caption(), FAxisTitle, 0);
        } catch (...) {
            // On an exception the flag is restored only if the axis still exists.
            if (self.AllThere()) FLabelsExponent = exponent;
            throw;
        }
        FLabelsExponent = exponent;
    }
    canvas->EndEntity();
}

void TChartAxis::Draw(bool CalcPosAxis) {
    if (!FParentChart || !FParentChart->Canvas()) return;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->BeginEntity(QStringLiteral("axis"));
    IAxisDateTime = IsDateTime();
    // CustomDraw passes false so the axis position it set is kept.
    if (CalcPosAxis)
        FPosAxis = ApplyPosition(GetRectangleEdge(FParentChart->ChartRect), FParentChart->ChartRect);
    // Horizontal titles are centred along x at the title position; vertical ones the other way
    // round; a depth axis title uses the depth position.
    if (FAxisTitle->Visible() && !FAxisTitle->Caption().isEmpty()) {
        if (IDepthAxis)
            DrawTitle(FPosTitle, DepthAxisPos());
        else if (FHorizontal)
            DrawTitle(ICenterPos, FPosTitle);
        else
            DrawTitle(FPosTitle, ICenterPos);
    }
    DrawAxisLabels();
    DrawTicksAndGrid();
    canvas->EndEntity();
}

void TChartAxis::DrawTicksAndGrid() {
    TCanvas3D* canvas = FParentChart->Canvas();
    const bool is3D = FParentChart->View3D();
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    // Kept for the tick lambda and DrawLineSegment, which offset the ticks and the line by the
    // wall.
    IWallSize = FParentChart->CalcWallSize(this);

    if (FAxis->Visible()) {
        canvas->AssignVisiblePenColor(FAxis, FAxis->Color());
        // The cylinder and rectangle forms are filled in the axis colour with no outline.
        if (FAxis->LineMode() != lmLine) {
            canvas->Pen()->SetStyle(psClear);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(FAxis->Color());
        }
        // A drawing handler replaces the default line entirely.
        if (OnDrawAxis)
            OnDrawAxis.FireOrStop({this, FParentChart}, this);
        else
            DrawLineSegment(IStartPos, IEndPos);
    }

    // t is the place along the axis, o the gap from the axis and n the length. Outer ticks use o 1
    // and n TickLength, pointing away from the chart; inner ticks negate both and point inward. A
    // bottom axis at 300 with no wall and length 4 draws 301 to 305.
    auto tick = [&](int t, int o, int n) {
        if (IDepthAxis) {
            if (FOtherSide)
                canvas->HorizLine3D(FPosAxis + o, FPosAxis + o + n, DepthAxisPos(), t);
            else
                canvas->HorizLine3D(FPosAxis - o, FPosAxis - o - n, DepthAxisPos(), t);
        } else if (IsTop(this)) {
            canvas->VertLine3D(t, FPosAxis - o, FPosAxis - o - n, IZPos);
        } else if (IsRight(this)) {
            // Right and bottom ticks start past the wall; left ticks start before it.
            const int x = FPosAxis + IWallSize + o;
            canvas->HorizLine3D(x, x + n, t, IZPos);
        } else if (IsBottom(this)) {
            const int y0 = FPosAxis + IWallSize + o;
            if (is3D)
                canvas->VertLine3D(t, y0, y0 + n, IZPos);
            else
                canvas->DoVertLine(t, y0, y0 + n);
        } else {
            const int x0 = FPosAxis - IWallSize - o;
            if (is3D)
                canvas->HorizLine3D(x0, x0 - n, t, IZPos);
            else
                canvas->DoHorizLine(x0, x0 - n, t);
        }
    };

    if (FTicks->Visible()) {
        canvas->AssignVisiblePenColor(FTicks, FTicks->Color());
        for (int t : Tick)
            tick(t, 1, FTickLength);
    }
    // Grids are drawn after the outer ticks and before the inner ones.
    DrawGrids(int(Tick.size()));
    if (FTicksInner->Visible()) {
        canvas->AssignVisiblePenColor(FTicksInner, FTicksInner->Color());
        for (int t : Tick)
            tick(t, -1, -FTickInnerLength);
    }

    auto minor = [&](TChartPen* APen, bool IsGrid) {
        if (Tick.empty() || !APen->Visible()) return;
        canvas->SetBackMode(cbmTransparent);
        canvas->Brush()->SetStyle(bsClear);
        canvas->AssignVisiblePenColor(APen, APen->Color());
        // More minor ticks than the canvas has pixels along the axis cannot be told apart;
        // a count a file sets beyond that would only spin.
        const TRect view = canvas->DrawableRect();
        // The count is capped by the axis length and the larger canvas side: an axis of 200 on an
        // 800x600 canvas caps a count of 1000 at 200.
        const int pixels =
            std::min(std::abs(IAxisSize), std::max(view.Right - view.Left, view.Bottom - view.Top));
        const int k = std::clamp(FMinorTickCount, 0, pixels);
        // k marks split each interval into k + 1 parts: k 4 gives f 0.2.
        const double f = 1.0 / (k + 1.0);
        auto mark = [&](int m) {
            // Marks at or outside the axis ends are dropped.
            if (m <= IStartPos || m >= IEndPos) return;
            if (IsGrid)
                DrawGridLine(m);
            else
                tick(m, 1, FMinorTickLength);
        };
        if (!FLogarithmic) {
            const size_t lastIndex = Tick.size() - 1;
            // The first interval's spacing extends marks past both end ticks: ticks 100 and 150
            // with k 4 give d 10, so marks at 90 to 60 and at 160 to 190.
            if (Tick.size() >= 2) {
                const double d = (Tick[1] - Tick[0]) * f;
                for (int j = 1; j <= k; ++j) {
                    mark(Tick[0] - CheckedInt(Round(j * d)));
                    mark(Tick[lastIndex] + CheckedInt(Round(j * d)));
                }
            }
            // Between each pair the marks step back from the later tick, so the sign of d follows
            // the tick order.
            for (size_t i = 1; i < Tick.size(); ++i) {
                const double d = (Tick[i] - Tick[i - 1]) * f;
                for (int j = 1; j <= k; ++j)
                    mark(Tick[i] - CheckedInt(Round(d * j)));
            }
            return;
        }
        // Each tick value v gets k marks spread evenly up to v times the base: base 10, v 1 and k
        // 8 give step 1, so marks at 2 to 9. Values already handled are skipped, and marks outside
        // the axis range are left out.
        std::vector<double> handled;
        auto handle = [&](double v) {
            if (std::find(handled.begin(), handled.end(), v) != handled.end()) return;
            handled.push_back(v);
            const double step = (v * FLogarithmicBase - v) * f;
            for (int j = 1; j <= k; ++j) {
                v += step;
                if (IMinimum <= v && v <= IMaximum) mark(CalcPosValue(v));
            }
        };
        // Also covers the span below the last tick, whose value divided by the base starts it.
        handle(CalcPosPoint(Tick.back()) / FLogarithmicBase);
        for (size_t i = 0; i + 1 < Tick.size(); ++i)
            handle(CalcPosPoint(Tick[i]));
        handle(CalcPosPoint(Tick.back()));
    };
    minor(FMinorTicks, false);
    minor(FMinorGrid, true);
    // Opaque back mode is put back for the drawing that follows.
    canvas->SetBackMode(cbmOpaque);
}

void TChartAxis::DrawGrids(int NumTicks) {
    // Fired even when the grid is hidden.
    OnDrawGrids.FireOrStop({this, FParentChart}, this);
    if (!FGrid->Visible() || !FParentChart) return;
    TCanvas3D* canvas = FParentChart->Canvas();
    canvas->SetBackMode(cbmTransparent);
    canvas->Brush()->SetStyle(bsClear);
    canvas->AssignVisiblePenColor(FGrid,
                                  FGrid->Color() == TColor(0x20000000) ? TColor(0x808080) : FGrid->Color());
    // Every is at least 1, so the modulo never divides by zero; 2 draws ticks 0, 2, 4.
    const int every = std::max(1, FGrid->DrawEvery());
    NumTicks = std::min(NumTicks, int(Tick.size()));
    if (!FGrid->Centered()) {
        for (int i = 0; i < NumTicks; ++i)
            if (i % every == 0) DrawGridLine(Tick[size_t(i)]);
    } else {
        // Centred grids lie midway between neighbouring ticks: 100 and 150 give 125.
        for (int i = 1; i < NumTicks; ++i)
            if (i % every == 0)
                DrawGridLine(CheckedInt(Round((Tick[size_t(i)] + Tick[size_t(i - 1)]) * 0.5)));
    }
}

void TChartAxis::DrawGridLine(int tmp) {
    // Only positions strictly inside the axis ends are drawn.
    if (!(IStartPos < tmp && tmp < IEndPos) || !FParentChart) return;
    TCanvas3D* canvas = FParentChart->Canvas();
    const TRect& r = FParentChart->ChartRect;
    const int w3d = FParentChart->Width3D();
    // A depth grid line runs up the left wall and across the floor at depth tmp.
    if (IDepthAxis) {
        canvas->VertLine3D(r.Left, r.Top, r.Bottom, tmp);
        canvas->HorizLine3D(r.Left, r.Right, r.Bottom, tmp);
    } else if (FParentChart->View3D()) {
        if (FParentChart->AxisBehind()) {
            if (!IHideBackGrid) {
                if (FHorizontal)
                    canvas->VertLine3D(tmp, r.Top, r.Bottom, w3d);
                else
                    canvas->HorizLine3D(r.Left, r.Right, tmp, w3d);
            }
            if (!IHideSideGrid) {
                // The side line ends at ZPosition percent of the depth: 50 with a depth of 100
                // gives 50. When that equals the full depth the line would have no length and is
                // skipped.
                const int z = CheckedInt(Round(w3d * FGrid->ZPosition() * 0.01));
                if (z != w3d) {
                    if (FHorizontal)
                        canvas->ZLine3D(tmp, FPosAxis, z, w3d);
                    else
                        canvas->ZLine3D(FPosAxis, tmp, z, w3d);
                }
            }
        } else if (FHorizontal) {
            canvas->VertLine3D(tmp, r.Top, r.Bottom, 0);
        } else {
            canvas->HorizLine3D(r.Left, r.Right, tmp, 0);
        }
    } else if (FHorizontal) {
        canvas->DoVertLine(tmp, r.Top + 1, r.Bottom);
    } else {
        canvas->DoHorizLine(r.Left + 1, r.Right, tmp);
    }
}

void TChartAxis::DrawLineSegment(int AStart, int AEnd) {
    if (!FParentChart) return;
    TCanvas3D* canvas = FParentChart->Canvas();
    const TRect& cr = FParentChart->ChartRect;
    if (IDepthAxis) {
        // A depth axis line runs at the top edge, or under the floor on the other side, from
        // AStart to AEnd in depth.
        const int y = FOtherSide ? FParentChart->CalcWallSize(FParentChart->BottomAxis()) + cr.Bottom - IZPos
                                 : cr.Top - IZPos;
        canvas->MoveTo3D(FPosAxis, y, AStart);
        canvas->LineTo3D(FPosAxis, y, AEnd);
        return;
    }
    // The line runs along the axis at the cross coordinate c; the solid forms have the
    // thickness of the pen around it.
    const bool vertical = !FHorizontal;
    int from = AStart;
    int to = AEnd;
    int c;
    int w;
    if (vertical) {
        w = canvas->Pen()->Width();
        // Vertical lines sit outside the wall and reach down by the bottom wall's size, so they
        // meet the floor.
        c = FOtherSide ? FPosAxis + IWallSize : FPosAxis - IWallSize;
        to += FParentChart->CalcWallSize(FParentChart->BottomAxis());
    } else {
        w = FAxis->Width();
        c = FPosAxis;
        // Bottom lines stretch by the left and right walls and sit below their own wall.
        if (!FOtherSide) {
            from -= FParentChart->CalcWallSize(FParentChart->LeftAxis());
            to += FParentChart->CalcWallSize(FParentChart->RightAxis());
            c += IWallSize;
        }
    }
    // The solid forms take w on each side of the line, across and in depth.
    const TRect box = vertical ? TRect{c - w, from, c + w, to} : TRect{from, c - w, to, c + w};
    switch (FAxis->LineMode()) {
    case lmLine:
        if (vertical)
            canvas->VertLine3D(c, from, to, IZPos);
        else
            canvas->HorizLine3D(from, to, c, IZPos);
        break;
    case lmCylinder:
        canvas->Cylinder(vertical, box.Left, box.Top, box.Right, box.Bottom, IZPos - w, IZPos + w, true);
        break;
    case lmRectangle:
        canvas->Cube(box.Left, box.Right, box.Top, box.Bottom, IZPos - w, IZPos + w, true);
        break;
    }
}

// ---- hit test --------------------------------------------------------------------------------------

TRect TChartAxis::AxisRect() {
    // The area runs along the axis and across from its line to its labels, with TeeAxisClickGap on
    // the line's side. A bottom axis at 300 with labels at 310 spans 300 minus the gap to 310;
    // without labels it is a zero-thick line.
    const int a = std::min(IStartPos, IEndPos);
    const int b = std::max(IStartPos, IEndPos);
    int c0 = FPosAxis;
    int c1 = FPosAxis;
    if (Labels()) {
        if (FPosLabels < FPosAxis) {
            c0 = FPosLabels;
            c1 = FPosAxis + TeeAxisClickGap;
        } else {
            c0 = FPosAxis - TeeAxisClickGap;
            c1 = FPosLabels;
        }
    }
    return FHorizontal ? TRect{a, c0, b, c1} : TRect{c0, a, c1, b};
}

bool TChartAxis::Clicked(int x, int y) {
    if (!FParentChart || !FParentChart->IsAxisVisible(this)) return false;
    TRect r = AxisRect();
    if (FParentChart->View3D() && FParentChart->Canvas()) {
        // Projection can swap corners, so they are ordered again before the test.
        r = FParentChart->Canvas()->CalcRect3D(r, FOtherSide ? FParentChart->Width3D() : 0);
        r = TRect{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                  std::max(r.Top, r.Bottom)};
    }
    // Edges count as hits.
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

// ---- custom drawing --------------------------------------------------------------------------------

void TChartAxis::CustomDrawStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible,
                                    int AStartPos, int AEndPos) {
    // Positions are taken as given, and Draw(false) keeps FPosAxis. The grid visibility holds only
    // for this draw and is put back when grid leaves scope.
    FPosLabels = APosLabels;
    FPosTitle = APosTitle;
    FPosAxis = APosAxis;
    IStartPos = AStartPos;
    IEndPos = AEndPos;
    RecalcSizeCenter();
    TGridVisibility grid(FGrid, GridVisible);
    Draw(false);
}

void TChartAxis::CustomDraw(int APosLabels, int APosTitle, int APosAxis, bool GridVisible) {
    // Fills IStartPos and IEndPos from the axis's own layout before they are passed on.
    InternalCalcPositions();
    CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, IStartPos, IEndPos);
}

void TChartAxis::CustomDrawMinMaxStartEnd(int APosLabels, int APosTitle, int APosAxis, bool GridVisible,
                                          double AMinimum, double AMaximum, double AIncrement, int AStartPos,
                                          int AEndPos) {
    // The range is saved so restore can put it back and recalculate, whether the drawing returns
    // or throws; after a throw only while the axis still exists.
    const double oldMin = FMinimumValue;
    const double oldMax = FMaximumValue;
    const double oldIncrement = FDesiredIncrement;
    const bool oldAutomatic = FAutomatic;
    auto restore = [&] {
        FMinimumValue = oldMin;
        FMaximumValue = oldMax;
        FDesiredIncrement = oldIncrement;
        FAutomatic = oldAutomatic;
        IMinimum = FMinimumValue;
        IMaximum = FMaximumValue;
        InternalCalcRange();
    };
    // Automatic is switched off so the given range and increment are the ones used.
    FAutomatic = false;
    FMinimumValue = AMinimum;
    FMaximumValue = AMaximum;
    FDesiredIncrement = AIncrement;
    IMinimum = AMinimum;
    IMaximum = AMaximum;
    InternalCalcRange();
    // A handler of the drawing may free this axis.
    const THandlerWatch self({this});
    try {
        CustomDrawStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AStartPos, AEndPos);
    } catch (...) {
        if (self.AllThere()) restore();
        throw;
    }
    restore();
}

void TChartAxis::CustomDrawMinMax(int APosLabels, int APosTitle, int APosAxis, bool GridVisible,
                                  double AMinimum, double AMaximum, double AIncrement) {
    InternalCalcPositions();
    CustomDrawMinMaxStartEnd(APosLabels, APosTitle, APosAxis, GridVisible, AMinimum, AMaximum, AIncrement,
                             IStartPos, IEndPos);
}
