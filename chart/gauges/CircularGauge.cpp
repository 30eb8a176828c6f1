/*
 * Implements a round dial gauge: a face with a red and a green band, a circular scale of ticks and
 * labels, a tapered hand, an end-point marker and a centre cap. SetValues maps the value range
 * onto an arc, turning TotalAngle, RotationAngle and IRange into FStartAngle and FAngleStep, which
 * CalcValue uses to turn a value into degrees. CalcRadii derives FXRadius, FYRadius and
 * FCenterPoint from the gauge rectangle. DrawFace, DrawAxis and DrawHand all read these fields.
 * The hand, cap and end point are sub-objects created in the constructor, deleted in the
 * destructor, copied in Assign and moved to the parent chart in SetParentChart.
 */
#include "chart/gauges/CircularGauge.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/series/CircledSeries.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

ORVO_IMPLEMENT_CLASS(TGaugeHand, TGaugeSeriesPointer)
ORVO_IMPLEMENT_CLASS(TCircularGauge, TCustomGaugeMinMax)

// The declared defaults are the values the constructor gives, so that a hand streamed with
// them reloads as it was.
ORVO_PUBLISHED(TGaugeHand) {
    using S = TGaugeHand;
    P.Property("Distance", &S::Distance, &S::SetDistance).Default(30);
    P.Property("Offset", &S::Offset, &S::SetOffset).Default(80);
}

ORVO_PUBLISHED(TCircularGauge) {
    using S = TCircularGauge;
    P.Property("Center", &S::Center, &S::SetCenter);
    P.Property("Circled", &S::Circled, &S::SetCircled).Default(true);
    P.Property("EndPoint", &S::EndPoint, &S::SetEndPoint);
    P.Property("Hand", &S::Hand, &S::SetHand);
    P.Property("LabelsInside", &S::LabelsInside, &S::SetLabelsInside).Default(true);
    P.Property("MinorTickDistance", &S::MinorTickDistance, &S::SetMinorTickDistance).Default(3);
    P.Property("RotateLabels", &S::RotateLabels, &S::SetRotateLabels).Default(true);
    P.Property("RotationAngle", &S::RotationAngle, &S::SetRotationAngle);
    P.Property("TotalAngle", &S::TotalAngle, &S::SetTotalAngle);
}

namespace {
// Angles are kept in degrees and are converted with this factor only where a trigonometric
// function is called.
constexpr double Rad = std::numbers::pi / 180.0;
} // namespace

// ---- hand ------------------------------------------------------------------------------------

TGaugeHand::TGaugeHand(TChartSeries* AOwner) : TGaugeSeriesPointer(AOwner) {
    SetGaugeStyle(gpHand);
    ChangeHorizSize(5);
    ChangeVertSize(30);
    Brush()->SetStyle(bsSolid);
    Brush()->SetColor(clBlack);
    // When the owner is a gauge, the pen and gradient colours come from entries 12 to 15 of its
    // palette; any other owner gets the fixed colours.
    auto* gauge = dynamic_cast<TCustomGauge*>(AOwner);
    Pen()->SetColor(gauge ? gauge->GetPaletteColor(12) : TColor(0x003C73C8));
    Pen()->SetVisible(false);
    Pen()->SetWidth(1);
    Gradient()->SetVisible(true);
    Gradient()->SetEndColor(gauge ? gauge->GetPaletteColor(13) : clRed);
    Gradient()->SetMidColor(gauge ? gauge->GetPaletteColor(14) : TColor(0x003C73C8));
    Gradient()->SetStartColor(gauge ? gauge->GetPaletteColor(15) : TColor(0x000A3296));
    Gradient()->SetDirection(gdLeftRight);
    Shadow()->SetColor(clBlack);
    Shadow()->SetSize(5);
    Shadow()->SetVisible(true);
    SetVisible(true);
}

// When Source is a hand, its own distance and offset are copied before the base class copies the
// shared pointer properties; any other source goes only to the base.
void TGaugeHand::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TGaugeHand*>(Source)) {
        FDistance = s->FDistance;
        FOffset = s->FOffset;
    }
    TGaugeSeriesPointer::Assign(Source);
}

void TGaugeHand::DrawHand(TCanvas3D* ACanvas, TPoint M, int Off, double AngleDegrees) {
    const double t = AngleDegrees * Rad;
    const double c = std::cos(t);
    const double s = std::sin(t);
    // Maps a point in the hand's own frame (a across the hand, b along it) to the canvas by
    // rotating it about M. At 0 degrees, at(0, l) is (M.X, M.Y + l), straight below the centre; at
    // 90 degrees it is (M.X - l, M.Y), to the left.
    auto at = [&](double a, double b) {
        return TPoint{M.X - RoundPx(a * c + b * s), M.Y + RoundPx(-a * s + b * c)};
    };
    const int w = HorizSize();
    const int l = VertSize();
    // The hand's outline, shifted by (dx, dy): a base 2w wide placed Off pixels behind the centre,
    // sides narrowing toward the tip, and the tip l pixels along the hand. With w 5 and l 30, the
    // corners are (-5, -Off), (5, -Off), (3, 28), (0, 30) and (-3, 28).
    auto pentagon = [&](int dx, int dy) {
        return std::array<TPoint, 5>{at(-w + dx, -Off + dy), at(w + dx, -Off + dy),
                                     at(w - 2 + dx, l - 2 + dy), at(dx, l + dy), at(-w + 2 + dx, l - 2 + dy)};
    };
    // The shadow is the same outline shifted by the shadow's horizontal and vertical sizes and
    // filled solid with no outline. It is drawn first so that the body covers it.
    if (Shadow()->Visible() && Shadow()->Size() != 0) {
        const auto shadow = pentagon(Shadow()->HorizSize(), Shadow()->VertSize());
        ACanvas->Pen()->SetStyle(psClear);
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Brush()->SetColor(Shadow()->Color());
        ACanvas->Polygon(shadow);
    }
    const auto body = pentagon(0, 0);
    PrepareCanvas(ACanvas, Brush()->Color());
    // With a gradient, PolygonGradient fills the body and the brush is then cleared, so the last
    // Polygon draws only the outline. Without a gradient, that Polygon fills with the prepared
    // brush.
    if (Gradient()->Visible()) {
        ACanvas->PolygonGradient(body, Gradient());
        ACanvas->Brush()->SetStyle(bsClear);
    }
    ACanvas->Polygon(body);
}

// ---- gauge -----------------------------------------------------------------------------------

TCircularGauge::TCircularGauge(TComponent* AOwner) : TCustomGaugeMinMax(AOwner) {
    // The default bands are green from 0 to 70 and red from 80 to 100 on the value scale.
    FFace->SetShapeStyle(fosEllipse);
    FGreenLine->SetStartValue(0);
    FGreenLine->SetEndValue(70);
    FRedLine->SetStartValue(80);
    FRedLine->SetEndValue(100);
    FMinorTickDistance = 3;
    FFrame->SetCircled(true);
    FFrame->DefaultCircled = true;

    // FCenter is the cap drawn at the centre, FEndPoint the marker near the hand's tip, and
    // FCircularHand the hand. All three belong to the gauge and are deleted in its destructor.
    FCenter = new TGaugeSeriesPointer(this);
    FCenter->SetGaugeStyle(gpCenter);
    FCenter->ChangeStyle(psCircle);
    FCenter->ChangeHorizSize(16);
    FCenter->ChangeVertSize(16);
    FCenter->Gradient()->SetVisible(true);
    FCenter->Pen()->SetVisible(false);
    FCenter->Shadow()->SetSize(2);
    FCenter->Shadow()->SetVisible(true);

    FEndPoint = new TSeriesPointer(this);
    FEndPoint->ChangeStyle(psCircle);
    FEndPoint->Brush()->SetColor(clWhite);
    FEndPoint->SetVisible(true);

    FCircularHand = new TGaugeHand(this);
}

TCircularGauge::~TCircularGauge() {
    delete FCircularHand;
    delete FEndPoint;
    delete FCenter;
}

void TCircularGauge::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCircularGauge*>(Source)) {
        FCenter->Assign(s->FCenter);
        FEndPoint->Assign(s->FEndPoint);
        FCircularHand->Assign(s->FCircularHand);
        FLabelsInside = s->FLabelsInside;
        FRotateLabels = s->FRotateLabels;
        FTotalAngle = s->FTotalAngle;
        FCircled = s->FCircled;
        FRotationAngle = s->FRotationAngle;
    }
    // The base Assign runs after the gauge's own fields are copied, and DefaultCircled is set
    // afterwards, so it is true whatever that copy does to the frame.
    inherited::Assign(Source);
    FFrame->DefaultCircled = true;
}

String TCircularGauge::GetEditorClass() {
    return QStringLiteral("TCircularGaugeEditor");
}

// The three owned pointers follow the gauge to the same chart; any null one is skipped.
void TCircularGauge::SetParentChart(TCustomAxisPanel* Value) {
    inherited::SetParentChart(Value);
    for (TSeriesPointer* p :
         {static_cast<TSeriesPointer*>(FCircularHand), static_cast<TSeriesPointer*>(FCenter), FEndPoint})
        if (p) p->SetParent(Value);
}

// After the base styling, the scale's axis loses its title and gets a step of 10 between major
// ticks.
void TCircularGauge::StyleChart(TCustomAxisPanel* Chart) {
    inherited::StyleChart(Chart);
    if (TChartAxis* axis = Axis()) {
        axis->Title()->SetCaption(String());
        axis->SetIncrement(10);
    }
}

bool TCircularGauge::UseAxis() {
    return false;
}

// The horizontal axis holds the scale settings that DrawAxis reads: visibility, increment, labels,
// fonts and tick pens.
TChartAxis* TCircularGauge::Axis() {
    return GetHorizAxis();
}

// For the gallery preview, the cap and hand are shrunk, the red band is made thinner and the value
// is set to 72. The axis is hidden only when there is a parent chart.
void TCircularGauge::PrepareForGallery(bool IsEnabled) {
    inherited::PrepareForGallery(IsEnabled);
    if (TChartAxis* axis = ParentChart() ? Axis() : nullptr) axis->SetVisible(false);
    FCenter->ChangeHorizSize(3);
    FCenter->ChangeVertSize(3);
    FCircularHand->ChangeHorizSize(2);
    FCircularHand->SetDistance(100);
    FRedLine->ChangeVertSize(5);
    SetValue(72);
}

// ---- geometry --------------------------------------------------------------------------------

void TCircularGauge::CalcRadii(const TRect& R) {
    // Halves of int differences and sums always fit an int; the sums themselves may not.
    FXRadius = int((Int64(R.Right) - R.Left) / 2);
    FYRadius = int((Int64(R.Bottom) - R.Top) / 2);
    // For example, Left 10 and Right 110 give FXRadius 50 and a centre x of 60.
    FCenterPoint = TPoint{int((Int64(R.Left) + R.Right) / 2), int((Int64(R.Top) + R.Bottom) / 2)};
}

double TCircularGauge::CalcValue(double AValue) const {
    // Turns a value into gauge degrees. With minimum 0, IRange 100, sweep 270 and no rotation,
    // FStartAngle is 45 and FAngleStep is 2.7, so the value 50 maps to 45 + 135 = 180.
    return (AValue - FMinimum) * FAngleStep + FStartAngle;
}

// Turns a percentage of the smaller radius into pixels, less the tick length when the axis is
// visible; a P of 0 or below gives 0. For example, radii 100 and 80, P 95 and tick length 4 give
// 76 - 4 = 72.
int TCircularGauge::CalcDistance(double P) {
    if (P <= 0) return 0;
    const int r = std::min(FXRadius, FYRadius);
    Int64 result = RoundPx(P * r * 0.01);
    TChartAxis* axis = ParentChart() ? Axis() : nullptr;
    if (axis && axis->Visible()) result -= axis->TickLength();
    return ClampPx(result);
}

// Gives the point at the given angle on an ellipse around P with radii RX and RY. Because both
// terms are subtracted, an angle of 0 lies left of P and an angle of π/2 lies above it.
TPoint TCircularGauge::CalcPoint(TPoint P, double RY, double RX, double AngleRadians) {
    return TPoint{P.X - RoundPx(std::cos(AngleRadians) * RX), P.Y - RoundPx(std::sin(AngleRadians) * RY)};
}

// Gives the angle, in radians, that a chord of length L spans on a circle of radius r, from cos =
// (2r² - L²) / 2r². With r 100 and L 100, cos is 0.5 and the angle is π/3. A circled gauge uses
// FXRadius as r; otherwise r is P's distance from the centre. A zero radius gives 0, and the clamp
// keeps acos defined when L is longer than the diameter.
double TCircularGauge::CalcAngleFromLength(TPoint P, double L) const {
    const double r = FCircled ? FXRadius : std::hypot(P.X - FCenterPoint.X, P.Y - FCenterPoint.Y);
    const double d = 2 * r * r;
    if (d == 0) return 0;
    return std::acos(std::clamp((d - L * L) / d, -1.0, 1.0));
}

// Uses the same frame as at(0, B) in TGaugeHand::DrawHand, so the point lies on the hand's axis, B
// pixels from FCenterPoint.
TPoint TCircularGauge::PointAlongHand(int B, double AngleDegrees) const {
    const double t = AngleDegrees * Rad;
    return TPoint{FCenterPoint.X - RoundPx(B * std::sin(t)), FCenterPoint.Y + RoundPx(B * std::cos(t))};
}

// Gives the middle of ChartRect rather than FCenterPoint; the cap and the axis title are placed
// from it. Without a parent chart it is 0.
int TCircularGauge::CircleXCenter() const {
    return ParentChart() ? (ParentChart()->ChartRect.Left + ParentChart()->ChartRect.Right) / 2 : 0;
}

int TCircularGauge::CircleYCenter() const {
    return ParentChart() ? (ParentChart()->ChartRect.Top + ParentChart()->ChartRect.Bottom) / 2 : 0;
}

void TCircularGauge::SetValues() {
    inherited::SetValues();
    // The angles are read once here, as a drawing can use them: a sweep of more than a turn
    // either way draws as a whole turn, and a rotation is taken modulo a turn (a value that is
    // not finite counts as none).
    ISweep = std::isnan(FTotalAngle) ? 0 : std::clamp(FTotalAngle, -360.0, 360.0);
    const double rotation = std::isfinite(FRotationAngle) ? std::fmod(FRotationAngle, 360) : 0;
    // This keeps the unswept gap centred on angle 0, which is straight down for the hand. A sweep
    // of 270 leaves a 90 degree gap and starts at 45; a sweep of 360 starts at 0; a sweep of -270
    // starts at 315 and runs the other way.
    FStartAngle = (360 - ISweep) * 0.5 + rotation;
    // An empty range has no scale: every value stands at the start angle.
    FAngleStep = IRange == 0 ? 0 : ISweep / IRange;
    CalcRadii(INewRect);
}

void TCircularGauge::DoBeforeDrawValues() {
    inherited::DoBeforeDrawValues();
    // The radii are taken again from INewRect after the base step, so the drawing uses the
    // rectangle as it then stands.
    CalcRadii(INewRect);
}

void TCircularGauge::CalcOrigRect() {
    inherited::CalcOrigRect();
    if (!FCircled || !ParentChart()) return;
    // After AdjustScreenRatio has had IOrigRect, the second CalcRadii derives the radii and centre
    // again from that rectangle.
    CalcRadii(IOrigRect);
    TCircledSeries::AdjustScreenRatio(ParentChart()->Canvas(), FXRadius, FYRadius, IOrigRect);
    CalcRadii(IOrigRect);
}

// ---- drawing ---------------------------------------------------------------------------------

int TCircularGauge::LabelRoom() {
    TChartAxis* axis = Axis();
    if (!axis || !axis->Labels()) return 0;
    TCanvas3D* canvas = ParentChart()->Canvas();
    canvas->AssignFont(axis->LabelsFont());
    if (FRotateLabels) return canvas->FontHeight();
    return canvas->TextWidth(FormatFloat(axis->AxisValuesFormat(), FMaximum));
}

void TCircularGauge::DrawBand(TGaugePointerRange* Band) {
    if (!Band->Visible() || IRange == 0) return;
    // The bands sit inside the scale, inset from INewRect by a quarter of the smaller radius plus
    // the label room.
    const int shrink = RoundPx(std::min(FXRadius, FYRadius) * 0.25) + LabelRoom();
    const TRect r{INewRect.Left + shrink, INewRect.Top + shrink, INewRect.Right - shrink,
                  INewRect.Bottom - shrink};
    const double start = CalcValue(Band->StartValue());
    const double end = CalcValue(Band->EndValue());
    // A band over more than the whole circle draws as the whole circle (one point per degree).
    const int sweep = int(std::min(360.0, std::fabs(double(Round(end - start)))));
    // Adding 90 turns a gauge angle into the angle at() passes to cos and sin, where 90 is
    // straight down. For example, a start of 45 with a sweep of 135 gives b 135, c 270 and n 135
    // points on each edge.
    const double b = start + 90;
    const double c = b + sweep;
    const int rb = RoundPx(b);
    const int rc = RoundPx(c);
    const int n = rc - rb;
    if (n < 2) return;
    const double radius = std::min(r.Right - r.Left, r.Bottom - r.Top) / 2.0;
    const TPoint centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    std::vector<TPoint> points;
    points.reserve(size_t(2 * n));
    // The inner edge's distance grows without bound for a large negative band size: each point
    // within the pixel limit.
    auto at = [&centre](int e, double distance) {
        return TPoint{ClampPx(Round(centre.X + std::cos(e * Rad) * distance)),
                      ClampPx(Round(centre.Y + std::sin(e * Rad) * distance))};
    };
    // The outer edge gets one point per whole degree from rb up to rc - 1; the inner edge then
    // runs back the other way, so the points form one closed outline.
    for (int e = rb; e < rc; ++e)
        points.push_back(at(e, radius));
    for (int e = rc - 1; e >= rb; --e)
        points.push_back(at(e, radius * std::exp(-Band->VertSize() * 0.01 * e * Rad)));
    TCanvas3D* canvas = ParentChart()->Canvas();
    Band->PrepareCanvas(canvas, Band->Brush()->Color());
    if (Band->Gradient()->Visible()) {
        const TGradientForDrawing turned(Band->Gradient());
        // The gradient's angle follows the band's start, start - 90, before the fill.
        turned->SetAngle(RoundPx(start - 90));
        canvas->PolygonGradient(points, Band->Gradient());
    } else {
        canvas->Polygon(points);
    }
}

void TCircularGauge::DrawFace() {
    inherited::DrawFace();
    // Red is drawn before green, so where the bands overlap, green covers red.
    DrawBand(FRedLine);
    DrawBand(FGreenLine);
}

void TCircularGauge::DrawAxis() {
    TChartAxis* axis = Axis();
    if (!axis || !axis->Visible()) return;
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    int rx = FXRadius;
    int ry = FYRadius;
    // Moves the start angle into CalcPoint's frame, where 0 is on the left, a quarter turn from
    // the hand's frame, where 0 is below. For example, a gauge start of 45 gives first -45.
    const double first = FStartAngle - 90;

    if (axis->Axis()->Visible()) {
        canvas->AssignVisiblePen(axis->Axis());
        canvas->Brush()->SetStyle(bsClear);
        // The arc's angles run counter-clockwise; the scale's points mirror them left to right.
        canvas->Arc(INewRect.Left, INewRect.Top, INewRect.Right, INewRect.Bottom, 180 - (first + ISweep),
                    180 - first);
        // When the axis line is drawn, ticks and labels move inward by half its width plus one
        // pixel; a width of 3 gives 2.
        const int half = axis->Axis()->Width() / 2 + 1;
        rx -= half;
        ry -= half;
    }

    TChartAxisTitle* title = axis->Title();
    if (title->Visible() && !title->Caption().isEmpty()) {
        canvas->AssignFont(title->Font());
        canvas->SetBackMode(cbmTransparent);
        const int tw = canvas->TextWidth(title->Caption());
        const int fh = canvas->FontHeight();
        // The title's middle sits rx / 2.5 left of the circle's centre, and the title is centred
        // vertically on the circle.
        canvas->TextOut(CircleXCenter() - RoundPx(rx / 2.5 + tw * 0.5), CircleYCenter() - RoundPx(fh * 0.5),
                        title->Caption());
    }

    const double increment = axis->Increment();
    const int ticks = ScaleTicks(increment);

    if (axis->Ticks()->Visible() || axis->Labels()) {
        // The axis takes its tick length and tick pen from FTicks on every draw, so it matches the
        // gauge's tick settings.
        axis->SetTickLength(FTicks->VertSize());
        axis->Ticks()->Assign(FTicks->Pen());
        canvas->AssignFont(axis->LabelsFont());
        canvas->AssignVisiblePen(FTicks->Pen());
        const int tick = axis->TickLength();
        const int rx1 = rx - tick;
        const int ry1 = ry - tick;
        const int fh = canvas->FontHeight();
        int labelIndex = 0;
        for (int i = 0; i <= ticks; ++i) {
            const double v = FMinimum + i * increment;
            // Gives the tick's angle in CalcPoint degrees. With first -45, sweep 270 and range
            // 100, v 50 gives A = -45 + 135 = 90, straight up.
            const double A = first + (v - FMinimum) * ISweep / IRange;
            const double a = A * Rad;
            const TPoint outer = CalcPoint(FCenterPoint, ry, rx, a);
            if (FTicks->Visible()) {
                const double w = FTicks->HorizSize();
                if (FTicks->GaugeStyle() == gpTick) {
                    // A gpTick tick is a quadrilateral spanning 0.4·w degrees at the outer radius
                    // and 0.2·w degrees at the inner one, so it tapers toward the centre.
                    const std::array<TPoint, 4> quad{CalcPoint(FCenterPoint, ry, rx, (A + 0.2 * w) * Rad),
                                                     CalcPoint(FCenterPoint, ry, rx, (A - 0.2 * w) * Rad),
                                                     CalcPoint(FCenterPoint, ry1, rx1, (A - 0.1 * w) * Rad),
                                                     CalcPoint(FCenterPoint, ry1, rx1, (A + 0.1 * w) * Rad)};
                    FTicks->PrepareCanvas(canvas, FTicks->Brush()->Color());
                    canvas->Polygon(quad);
                } else {
                    FTicks->PrepareCanvas(canvas, FTicks->Brush()->Color());
                    FTicks->DrawPointer(canvas, false, outer.X, outer.Y, FTicks->HorizSize(),
                                        FTicks->VertSize(), FTicks->Brush()->Color(), FTicks->Style());
                }
            }
            if (!axis->Labels()) continue;
            String text = FormatFloat(ValueFormat(), v);
            // The chart's axis-label handler may rewrite the text, and a label whose text ends up
            // empty is skipped. labelIndex counts the labels offered to the handler.
            chart->OnGetAxisLabel.FireOrStop({this, chart, axis}, axis, nullptr, labelIndex, text);
            ++labelIndex;
            if (text.isEmpty()) continue;
            canvas->AssignFont(axis->LabelsFont());
            canvas->SetBackMode(cbmTransparent);
            const int tw = canvas->TextWidth(text);
            if (FRotateLabels) {
                // h is half the angle the label's width spans at the tick, and the rotated label
                // starts h before the tick's angle.
                const double h = CalcAngleFromLength(outer, tw) / 2;
                const TPoint p = FLabelsInside
                                     ? CalcPoint(FCenterPoint, ry1 - fh * 0.25, rx1 - fh * 0.25, a - h)
                                     : CalcPoint(FCenterPoint, ry + fh, rx + fh, a - h);
                // At A 90 (the top) the rotation is 0, so the text lies along the circle there;
                // elsewhere 90 - A turns it by the same amount the tick is turned.
                canvas->RotateLabel(p.X, p.Y, text, 90 - A);
            } else {
                TPoint p;
                if (FLabelsInside) {
                    p = CalcPoint(FCenterPoint, ry1 - fh * 0.5, rx1 - fh * 0.5, a);
                    // Inside labels are lifted more the further A is from 90 (the top): not at all
                    // at 90, and by one font height at 270 (the bottom).
                    p.Y -= RoundPx(std::fabs(A - 90) / 180 * fh);
                } else {
                    p = CalcPoint(FCenterPoint, ry + fh, rx + fh, a);
                }
                const double B = std::fabs(A > 180 ? 360 - A : A);
                // Labels move left by a share of their width that grows from none at A 0 (the left
                // side) to the whole width at 180 (the right side). For example, A 90 moves a
                // label by half its width.
                p.X -= RoundPx(B / 180 * tw);
                canvas->TextOut(p.X, p.Y, text);
            }
        }
    }

    const int k = axis->MinorTickCount();
    if (axis->MinorTicks()->Visible() && MinorTicksFit(ticks, k)) {
        axis->SetMinorTickLength(FMinorTicks->VertSize());
        axis->MinorTicks()->Assign(FMinorTicks->Pen());
        canvas->AssignVisiblePen(FMinorTicks->Pen());
        const int rx2 = rx - axis->MinorTickLength() - FMinorTickDistance;
        const int ry2 = ry - axis->MinorTickLength() - FMinorTickDistance;
        // k minor ticks split each major interval into k + 1 equal steps. An increment of 10 with
        // k 4 places marks 2, 4, 6 and 8 past each major tick.
        const double step = increment / (k + 1);
        // Minor ticks fill only the intervals between major ticks, so none are drawn after the
        // last major tick.
        for (int i = 0; i < ticks; ++i) {
            const double v = FMinimum + i * increment;
            for (int j = 1; j <= k; ++j) {
                const double A = first + (v + j * step - FMinimum) * ISweep / IRange;
                const TPoint p2 = CalcPoint(FCenterPoint, ry2, rx2, A * Rad);
                if (!FMinorTicks->Visible()) continue;
                const TColor color = FMinorTicks->Brush()->Color();
                FMinorTicks->PrepareCanvas(canvas, color);
                FMinorTicks->DrawPointer(
                    canvas, false, p2.X, p2.Y, FMinorTicks->HorizSize(), FMinorTicks->VertSize(), color,
                    FMinorTicks->GaugeStyle() == gpMinorTick ? psCircle : FMinorTicks->Style());
            }
        }
    }
}

void TCircularGauge::DrawHand() {
    TCanvas3D* canvas = ParentChart()->Canvas();
    const double angle = CalcValue(Value());
    if (FCircularHand->Visible()) {
        const TPointerSizeForDrawing sized(FCircularHand);
        // The hand's drawn length is 100 - Distance percent of the smaller radius, at least 1.
        // With Distance 30, radius 100 and no visible axis, the length is 70 pixels.
        FCircularHand->ChangeVertSize(std::max(1, CalcDistance(100.0 - FCircularHand->Distance())));
        // Offset is a percentage of the radius too, and it places the hand's base that far behind
        // the centre.
        FCircularHand->DrawHand(canvas, FCenterPoint, CalcDistance(FCircularHand->Offset()), angle);
    }
    if (FEndPoint->Visible()) {
        // The end point sits at 95 percent of the radius along the hand's axis, less the tick
        // length when the axis is visible.
        const TPoint p = PointAlongHand(CalcDistance(95), angle);
        FEndPoint->Draw(p.X, p.Y);
    }
    if (FCenter->Visible()) {
        // The cap's sizes are its whole width and height (16 x 16 is a cap 16 pixels across),
        // drawn flat in its own colours over the hand's root.
        const TGradientForDrawing turned(FCenter->Gradient());
        turned->SetAngle(RoundPx(angle, 90));
        const TColor color = FCenter->Brush()->Color();
        FCenter->PrepareCanvas(canvas, color);
        FCenter->DrawPointer(canvas, false, CircleXCenter(), CircleYCenter(), FCenter->HorizSize() / 2,
                             FCenter->VertSize() / 2, color, FCenter->Style());
    }
}
