/*
 * Draws a min/max gauge as a straight strip, horizontal or vertical, with a bar for the value, two
 * coloured bands and a triangle at the highest value seen. SetValues resets INewRect from the
 * original rect. DrawAxis then calls CalcAxisRect to centre FAxisRect inside INewRect, and draws
 * the value area, the title, the major ticks with their labels, the minor ticks and the red and
 * green bands. ValueOffset turns a value into a pixel distance along FAxisRect. DrawBand, DrawHand
 * and the max-value indicator in DrawAllValues all read FAxisRect as CalcAxisRect last left it.
 * SetValue only ever raises FHighestValue, which places the indicator.
 */
#include "chart/gauges/LinearGauge.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <array>
#include <cmath>

ORVO_IMPLEMENT_CLASS(TLinearGauge, TCustomGaugeMinMax)

ORVO_PUBLISHED(TLinearGauge) {
    using S = TLinearGauge;
    // Sub-gallery index 0 sets this to true; any other index sets it to false.
    P.Property("Horizontal", &S::Horizontal, &S::SetHorizontal).Default(true);
    P.Property("MaxValueIndicator", &S::MaxValueIndicator, &S::SetMaxValueIndicator);
    P.Property("UseValueColorPalette", &S::UseValueColorPalette, &S::SetUseValueColorPalette).Default(false);
    P.Property("ValueArea", &S::ValueArea, &S::SetValueArea);
}

TLinearGauge::TLinearGauge(TComponent* AOwner) : TCustomGaugeMinMax(AOwner) {
    // The indicator and the value area are made here and deleted in the destructor; they get their
    // parent later, in SetParentChart.
    FMaxValueIndicator = new TGaugeSeriesPointer(this);
    FMaxValueIndicator->ChangeStyle(psTriangle);
    FMaxValueIndicator->Brush()->SetColor(clRed);
    FMaxValueIndicator->ChangeVertSize(5);
    FMaxValueIndicator->Change3D(false);
    FMaxValueIndicator->SetVisible(true);

    // Made with no owner, so its lifetime rests only on the destructor below.
    FValueArea = new TTeeShape(nullptr);
    FValueArea->SetTransparent(true);
    FValueArea->DefaultTransparent = true;

    // Default bands: red covers 80 to 100 and green covers 0 to 40, in gauge values.
    FRedLine->SetStartValue(80);
    FRedLine->SetEndValue(100);
    FGreenLine->SetStartValue(0);
    FGreenLine->SetEndValue(40);
    // The value starts where the gauge base starts it; only the gallery fills sample values.
}

TLinearGauge::~TLinearGauge() {
    delete FValueArea;
    delete FMaxValueIndicator;
}

// Own fields are copied before the inherited Assign runs; a source of any other class copies only
// the inherited part.
void TLinearGauge::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TLinearGauge*>(Source)) {
        FHorizontal = s->FHorizontal;
        FMaxValueIndicator->Assign(s->FMaxValueIndicator);
        FUseValueColorPalette = s->FUseValueColorPalette;
        FValueArea->Assign(s->FValueArea);
        // Kept true after the shape copy, as the constructor sets it.
        FValueArea->DefaultTransparent = true;
    }
    inherited::Assign(Source);
}

String TLinearGauge::GetEditorClass() {
    return QStringLiteral("TLinearGaugeEditor");
}

void TLinearGauge::SetParentChart(TCustomAxisPanel* Value) {
    inherited::SetParentChart(Value);
    // Each sub-object gets the parent that the inherited call just stored in FParent, and is
    // skipped while it is still null.
    if (FMaxValueIndicator) FMaxValueIndicator->SetParent(FParent);
    if (FValueArea) FValueArea->SetParent(FParent);
}

void TLinearGauge::SetValueArea(TTeeShape* Value) {
    FValueArea->Assign(Value);
    Repaint();
}

void TLinearGauge::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    inherited::CreateSubGallery(AddSubChart);
    AddSubChart.FireAndForget(this, TeeMsg_LinearGaugeVertical);
}

void TLinearGauge::SetSubGallery(TChartSeries* ASeries, int Index) {
    // Index 0 is the plain horizontal entry; the entry added in CreateSubGallery makes the gauge
    // vertical.
    if (auto* gauge = dynamic_cast<TLinearGauge*>(ASeries)) gauge->SetHorizontal(Index == 0);
}

bool TLinearGauge::UseAxis() {
    return false;
}

TChartAxis* TLinearGauge::Axis() {
    // The scale uses the axis that runs along the strip.
    return FHorizontal ? GetHorizAxis() : GetVertAxis();
}

void TLinearGauge::PrepareForGallery(bool IsEnabled) {
    inherited::PrepareForGallery(IsEnabled);
    // Without a parent chart there is no axis to hide, so the gallery setup only picks a random
    // sample value.
    if (TChartAxis* axis = ParentChart() ? Axis() : nullptr) {
        axis->SetLabels(false);
        axis->Title()->SetVisible(false);
    }
    SetValue(RandomValue(100));
}

void TLinearGauge::SetValue(double AValue) {
    // Keeps the largest value ever set for the max indicator: setting 70 and then 40 leaves the
    // triangle at 70.
    if (AValue > FHighestValue) FHighestValue = AValue;
    inherited::SetValue(AValue);
}

void TLinearGauge::SetValues() {
    // INewRect starts from the original rect on every pass, so earlier changes to it do not build
    // up.
    CalcOrigRect();
    INewRect = IOrigRect;
    inherited::SetValues();
}

// ---- geometry --------------------------------------------------------------------------------

void TLinearGauge::CalcAxisRect() {
    // The strip takes 80% of the rect's long side, centred, and is as thick as the tick's vertical
    // size. Example: a horizontal rect 0..200 by 0..100 with thickness 10 gives c=160, left=20 and
    // top=45, so FAxisRect={20,45,180,55}.
    const TRect& r = INewRect;
    const int thick = FTicks->VertSize();
    if (FHorizontal) {
        const int c = RoundPx(0.8 * (r.Right - r.Left));
        const int left = (r.Left + r.Right) / 2 - c / 2;
        const int top = (r.Top + r.Bottom) / 2 - thick / 2;
        FAxisRect = TRect{left, top, left + c, top + thick};
    } else {
        const int c = RoundPx(0.8 * (r.Bottom - r.Top));
        const int top = (r.Top + r.Bottom) / 2 - c / 2;
        const int left = (r.Left + r.Right) / 2 - thick / 2;
        FAxisRect = TRect{left, top, left + thick, top + c};
    }
}

int TLinearGauge::ScaleLength() const {
    // Length in pixels along the strip's direction; every value-to-pixel step divides or
    // multiplies by it.
    return FHorizontal ? FAxisRect.Right - FAxisRect.Left : FAxisRect.Bottom - FAxisRect.Top;
}

int TLinearGauge::ValueOffset(double AValue) const {
    // Linear map: (value−min)·length/range. With min 0, max 100 and length 160, the value 25 gives
    // 40. Values outside min..max give offsets below 0 or beyond the length; only the pixel limit
    // holds them. A zero range gives 0.
    const double range = FMaximum - FMinimum;
    if (range == 0) return 0;
    // Held to the pixel limit, so that the axis edge plus the offset is worked out without
    // overflow.
    return ClampPx(Round((AValue - FMinimum) * ScaleLength() / range));
}

// ---- drawing ---------------------------------------------------------------------------------

void TLinearGauge::DrawAllValues() {
    if (!ParentChart()) return;
    // A vertical gauge points its indicator to the left and turns the face gradient, on every
    // draw.
    if (!FHorizontal) {
        FMaxValueIndicator->ChangeStyle(psLeftTriangle);
        FFace->Gradient()->SetDirection(gdRightLeft);
    }
    inherited::DrawAllValues();
    if (!FMaxValueIndicator->Visible()) return;
    // Horizontal: the triangle sits on the bottom edge at Left+off. Vertical: it sits on the right
    // edge at Bottom−off, because values grow upward.
    const int off = ValueOffset(FHighestValue);
    FMaxValueIndicator->PrepareCanvas(ParentChart()->Canvas(), FMaxValueIndicator->Brush()->Color());
    if (FHorizontal)
        FMaxValueIndicator->Draw(CheckedInt(Int64(FAxisRect.Left) + off), FAxisRect.Bottom);
    else
        FMaxValueIndicator->Draw(FAxisRect.Right, CheckedInt(Int64(FAxisRect.Bottom) - off));
}

void TLinearGauge::DrawBand(TGaugePointerRange* Band, int PenWidth) {
    if (!Band->Visible()) return;
    // The offsets are held by ValueOffset; the edges are worked out wide and held once.
    const Int64 a = ValueOffset(Band->StartValue());
    // Start and end may come in either order; min/max below order them, so a band from 40 to 0
    // draws like one from 0 to 40.
    const Int64 b = ValueOffset(Band->EndValue());
    const Int64 size = Band->VertSize();
    TRect r;
    // The band lies just outside the strip, past the axis pen, and is VertSize deep. Example:
    // Bottom 55, pen 2 and size 5 give the rows 57..62.
    if (FHorizontal) {
        const Int64 top = Int64(FAxisRect.Bottom) + PenWidth;
        r = TRect{CheckedInt(FAxisRect.Left + std::min(a, b)), CheckedInt(top),
                  CheckedInt(FAxisRect.Left + std::max(a, b)), CheckedInt(top + size)};
    } else {
        const Int64 left = Int64(FAxisRect.Right) + PenWidth;
        r = TRect{CheckedInt(left), CheckedInt(FAxisRect.Bottom - std::max(a, b)), CheckedInt(left + size),
                  CheckedInt(FAxisRect.Bottom - std::min(a, b))};
    }
    TCanvas3D* canvas = ParentChart()->Canvas();
    Band->PrepareCanvas(canvas, Band->Brush()->Color());
    // The gradient fills first; clearing the brush then makes Rectangle draw only the outline over
    // it.
    if (Band->Gradient()->Visible()) {
        Band->Gradient()->SetDirection(FHorizontal ? gdLeftRight : gdBottomTop);
        Band->Gradient()->Draw(canvas, r);
        canvas->Brush()->SetStyle(bsClear);
    }
    canvas->Rectangle(r);
}

void TLinearGauge::DrawAxis() {
    // Must come first: every position below, and those in DrawHand and DrawAllValues, is measured
    // from FAxisRect.
    CalcAxisRect();
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    TChartAxis* axis = Axis();
    int penWidth = 0;
    if (axis && axis->Visible()) {
        // A range of 0 or below has no scale: the axis refuses a non-positive increment, so the
        // ticks and labels are left out and only the area and the bands draw.
        const bool hasScale = IRange > 0;
        // The major step is a tenth of the range: a range of 100 gives ticks every 10.
        if (hasScale) axis->SetIncrement(IRange * 0.1);

        canvas->AssignVisiblePen(axis->Axis());
        TRect area = FAxisRect;
        // The value area grows by half the pen width on each side, so it reaches under the axis
        // outline. With width 3, half is 1.
        if (axis->Axis()->Visible() && axis->Axis()->Width() >= 1) {
            penWidth = axis->Axis()->Width();
            const int half = penWidth / 2;
            area = TRect{area.Left - half, area.Top - half, area.Right + half, area.Bottom + half};
        }
        // Drawn before the ticks and labels so that they paint over it.
        FValueArea->DrawRectRotated(chart, area, 0, 0);

        const int length = ScaleLength();
        TChartAxisTitle* title = axis->Title();
        // Horizontal titles are centred below the strip; vertical titles sit to its right, a font
        // height plus 10 pixels off.
        if (title->Visible() && !title->Caption().isEmpty()) {
            const int fh = canvas->FontHeight();
            if (FHorizontal)
                axis->DrawTitle(FAxisRect.Left + length / 2, FAxisRect.Bottom + fh / 2);
            else
                axis->DrawTitle(FAxisRect.Right + fh + 10, FAxisRect.Top + length / 2);
        }

        const double increment = axis->Increment();
        // -1 stands for no scale and makes drawable false, so neither major nor minor ticks draw.
        const int ticks = hasScale ? ScaleTicks(increment) : -1;
        const bool drawable = ticks >= 0;

        if (drawable && (axis->Ticks()->Visible() || axis->Labels())) {
            axis->SetTickLength(FTicks->VertSize());
            axis->Ticks()->Assign(FTicks->Pen());
            canvas->AssignFont(axis->LabelsFont());
            canvas->AssignVisiblePen(FTicks->Pen());
            // Pixels per major step: length 160, range 100 and increment 10 give 16.
            const double step = length / IRange * increment;
            // Each major tick is a rectangle 2·hw wide laid across the strip's full thickness.
            const int hw = RoundPx(FTicks->HorizSize() * 0.5);
            const int fh = canvas->FontHeight();
            for (int k = 0; k <= ticks; ++k) {
                // Each step from the end of the scale, not a running sum, so the last label
                // is the end value itself.
                const double v = FHorizontal ? FMinimum + k * increment : FMaximum - k * increment;
                const int p = RoundPx(k * step);
                if (FTicks->Visible()) {
                    FTicks->PrepareCanvas(canvas, FTicks->Brush()->Color());
                    if (FHorizontal) {
                        const int x = FAxisRect.Left + p;
                        canvas->Polygon(std::array<TPoint, 4>{
                            TPoint{x - hw, FAxisRect.Top}, TPoint{x + hw, FAxisRect.Top},
                            TPoint{x + hw, FAxisRect.Bottom}, TPoint{x - hw, FAxisRect.Bottom}});
                    } else {
                        const int y = FAxisRect.Top + p;
                        canvas->Polygon(std::array<TPoint, 4>{
                            TPoint{FAxisRect.Left, y - hw}, TPoint{FAxisRect.Right, y - hw},
                            TPoint{FAxisRect.Right, y + hw}, TPoint{FAxisRect.Left, y + hw}});
                    }
                }
                if (!axis->Labels()) continue;
                String text = FormatFloat(ValueFormat(), v);
                // Handlers may rewrite the label; a label they empty is left out.
                chart->OnGetAxisLabel.FireOrStop({this, chart, axis}, axis, nullptr, k, text);
                if (text.isEmpty()) continue;
                canvas->AssignFont(axis->LabelsFont());
                canvas->SetBackMode(cbmTransparent);
                const int tw = canvas->TextWidth(text);
                if (FHorizontal)
                    canvas->TextOut(FAxisRect.Left + p - RoundPx(0.6 * tw), FAxisRect.Top - fh, text);
                else
                    canvas->TextOut(FAxisRect.Left - tw - 8, FAxisRect.Top + p - fh / 2, text);
            }
        }

        const int n = axis->MinorTickCount();
        // Minor ticks fill only the gaps between majors (k < ticks), n per gap, splitting each gap
        // into n+1 parts.
        if (drawable && axis->MinorTicks()->Visible() && MinorTicksFit(ticks, n)) {
            axis->SetMinorTickLength(FHorizontal ? FMinorTicks->VertSize() : FMinorTicks->HorizSize());
            axis->MinorTicks()->Assign(FMinorTicks->Pen());
            canvas->AssignVisiblePen(FMinorTicks->Pen());
            const double major = length / IRange * increment;
            const double minor = major / (n + 1);
            const int axisPen = axis->Axis()->Visible() ? axis->Axis()->Width() : 0;
            for (int k = 0; k < ticks; ++k) {
                for (int j = 1; j <= n; ++j) {
                    // The major and minor parts are rounded apart, so minor marks line up with the
                    // rounded major positions. Example: major 16 and n=3 give minor 4, and marks
                    // at 4, 8 and 12 in each gap.
                    const int along = RoundPx(k * major) + RoundPx(j * minor);
                    TPoint p1, p2;
                    if (FHorizontal) {
                        p1 = TPoint{FAxisRect.Left + along, FAxisRect.Top + FMinorTickDistance};
                        // p1 starts FMinorTickDistance inside the strip's edge; p2 lies half the
                        // strip's thickness, less the axis pen, further in.
                        p2 = TPoint{p1.X, p1.Y + (FAxisRect.Bottom - FAxisRect.Top - axisPen) / 2};
                    } else {
                        p1 = TPoint{FAxisRect.Left + FMinorTickDistance, FAxisRect.Top + along};
                        p2 = TPoint{p1.X + (FAxisRect.Right - FAxisRect.Left - axisPen) / 2, p1.Y};
                    }
                    if (!FMinorTicks->Visible()) continue;
                    const TColor color = FMinorTicks->Brush()->Color();
                    FMinorTicks->PrepareCanvas(canvas, color);
                    // gpMinorTick draws a circle at p2, gpTick a rectangle hanging VertSize from
                    // p1, and any other style the pointer's own shape at p2.
                    switch (FMinorTicks->GaugeStyle()) {
                    case gpMinorTick:
                        FMinorTicks->DrawPointer(canvas, false, p2.X, p2.Y, FMinorTicks->HorizSize(),
                                                 FMinorTicks->VertSize(), color, psCircle);
                        break;
                    case gpTick: {
                        const int h = FMinorTicks->HorizSize() / 2;
                        canvas->Rectangle(p1.X - h, p1.Y, p1.X + h, p1.Y + FMinorTicks->VertSize());
                        break;
                    }
                    default:
                        FMinorTicks->DrawPointer(canvas, false, p2.X, p2.Y, FMinorTicks->HorizSize(),
                                                 FMinorTicks->VertSize(), color, FMinorTicks->Style());
                        break;
                    }
                }
            }
        }
    }
    // The bands draw even when the axis is hidden, with a pen width of 0 then.
    DrawBand(FRedLine, penWidth);
    DrawBand(FGreenLine, penWidth);
}

void TLinearGauge::DrawHand() {
    if (!FHand->Visible()) return;
    // The gradient follows UseValueColorPalette on each draw and runs in the value's direction.
    FHand->Gradient()->SetVisible(FUseValueColorPalette);
    FHand->Gradient()->SetDirection(FHorizontal ? gdLeftRight : gdBottomTop);
    FHand->Change3D(false);
    // An empty range has no bar (and nothing to divide by).
    if (IRange == 0) return;
    // Held to the pixel limit, so that the axis edge plus the bar is worked out without overflow.
    const int b = ClampPx(Round((Value() - FMinimum) * ScaleLength() / IRange * 0.5));
    // A value at or below the minimum draws no bar.
    if (b <= 0) return;
    TCanvas3D* canvas = ParentChart()->Canvas();
    const TColor color = FHand->Brush()->Color();
    FHand->PrepareCanvas(canvas, color);
    if (FHorizontal) {
        const int half = (FAxisRect.Bottom - FAxisRect.Top) / 2;
        FHand->DrawPointer(canvas, false, CheckedInt(Int64(FAxisRect.Left) + b),
                           CheckedInt(Int64(FAxisRect.Top) + half), b, half, color, psRectangle);
    } else {
        // Vertical bars grow upward from the bottom edge, centred across the strip.
        const int half = (FAxisRect.Right - FAxisRect.Left) / 2;
        FHand->DrawPointer(canvas, false, CheckedInt(Int64(FAxisRect.Left) + half),
                           CheckedInt(Int64(FAxisRect.Bottom) - b), half, b, color, psRectangle);
    }
}
