/*
 * Lays out the circle shared by circular series. Each frame, DoBeforeDrawValues starts from the
 * chart rectangle. It shrinks the rectangle to leave room for marks, or borrows the circle of a
 * same-class sibling, makes it round on screen when Circled is set, and then takes the radii from
 * custom values or from the rectangle. AngleToPos and PointToAngle convert between angles and
 * pixels around that centre, with the rotation applied. Circled and the custom radii are copied to
 * the other same-class series of the chart. While active on a chart, the series keeps a copy of
 * the chart's 3-D options in IBack3D and writes it back when it is deactivated, removed or
 * destroyed.
 */
#include "chart/series/CircledSeries.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/SysMath.h"

#include <cmath>
#include <numbers>

ORVO_IMPLEMENT_CLASS(TCircledShadow, TTeeShadow)
ORVO_IMPLEMENT_CLASS(TCircledSeries, TChartSeries)

ORVO_PUBLISHED(TCircledSeries) {
    using S = TCircledSeries;
    P.Property("Circled", &S::Circled, &S::SetCircled).Default(false);
    P.Property("CustomXRadius", &S::CustomXRadius, &S::SetCustomXRadius).Default(0);
    P.Property("CustomYRadius", &S::CustomYRadius, &S::SetCustomYRadius).Default(0);
    P.Property("Shadow", &S::Shadow, &S::SetShadow);
}

namespace {
constexpr TColor CircledShadowColor = TColor(0xA0A0A0);
constexpr double TwoPi = 2 * std::numbers::pi;
} // namespace

TCircledShadow::TCircledShadow(TNotifyEvent AOnChange) : TTeeShadow(AOnChange) {
    // The circle's shadow starts in grey with a size of 3.
    InitValues(CircledShadowColor, 3);
}

// ---- construction ----------------------------------------------------------------------------

TCircledSeries::TCircledSeries(TComponent* AOwner) : TChartSeries(AOwner) {
    SetCalcVisiblePoints(false);
    XValues()->SetName(TeeMsg_ValuesAngle);
    FCircleGradient = new TTeeGradient(changedEvent());
    FShadow = new TCircledShadow(changedEvent());
}

TCircledSeries::~TCircledSeries() {
    delete FShadow;
    FShadow = nullptr;
    delete FCircleGradient;
    FCircleGradient = nullptr;
    // The chart's saved 3-D options are written back before IBack3D is deleted, while the chart
    // still exists.
    SetParentProperties(true);
    delete IBack3D;
    IBack3D = nullptr;
}

void TCircledSeries::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCircledSeries*>(Source)) {
        FCircled = s->FCircled;
        // The rotation goes through its setter, so the angle is wrapped and its radians are
        // recomputed.
        SetRotationAngle(s->FRotationAngle);
        FCustomXRadius = s->FCustomXRadius;
        FCustomYRadius = s->FCustomYRadius;
        FCircleBackColor = s->FCircleBackColor;
        FCircleGradient->Assign(s->FCircleGradient);
        FShadow->Assign(s->FShadow);
    }
    inherited::Assign(Source);
}

// ---- 3-D options -----------------------------------------------------------------------------

void TCircledSeries::SetParentProperties(bool EnableParent) {
    TCustomAxisPanel* chart = ParentChart();
    // Nothing is done without a live chart that has 3-D options.
    if (!chart || chart->ComponentState().Contains(csDestroying) || !chart->View3DOptions()) return;
    const bool destroying = ComponentState().Contains(csDestroying);
    // The chart's 3-D options are copied into IBack3D and the chart is then restyled. This happens
    // when parent settings are being turned off, or when the series is active and not being
    // destroyed, and only if no copy is held yet. Turning them back on with a copy held writes the
    // copy back to the chart and drops it.
    if ((!EnableParent || (Active() && !destroying)) && !IBack3D) {
        IBack3D = new TView3DOptions(nullptr);
        IBack3D->Assign(chart->View3DOptions());
        StyleParentChart();
    } else if (EnableParent && IBack3D) {
        UndoJoin(chart);
        delete IBack3D;
        IBack3D = nullptr;
    }
}

void TCircledSeries::SetActive(bool Value) {
    inherited::SetActive(Value);
    // An inactive series gives the chart its 3-D options back, and an active one takes its own.
    SetParentProperties(!Active());
}

void TCircledSeries::SetParentChart(TCustomAxisPanel* Value) {
    inherited::SetParentChart(Value);
    if (FParent) SetParentProperties(false);
}

void TCircledSeries::UndoJoin(TCustomAxisPanel* Chart) const {
    // The chart options are overwritten from the saved copy only when one is held.
    if (IBack3D && Chart->View3DOptions()) Chart->View3DOptions()->Assign(IBack3D);
}

void TCircledSeries::Removed() {
    SetParentProperties(true);
    inherited::Removed();
}

// ---- properties ------------------------------------------------------------------------------

void TCircledSeries::SetCircled(bool Value) {
    SetBooleanProperty(FCircled, Value);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* s = dynamic_cast<TCircledSeries*>(chart->GetSeries(i));
        // Every series whose class this series inherits from, this series included, gets the same
        // Circled value. Custom radii are reset unless that series is loading.
        if (!s || !InheritsFrom(s->ClassType())) continue;
        s->SetBooleanProperty(s->FCircled, Value);
        if (!s->ComponentState().Contains(csLoading)) {
            s->FCustomXRadius = 0;
            s->FCustomYRadius = 0;
        }
    }
}

void TCircledSeries::SetSameClassRadius(bool IsX, int Value) {
    SetIntegerProperty(IsX ? FCustomXRadius : FCustomYRadius, Value);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* s = dynamic_cast<TCircledSeries*>(chart->GetSeries(i));
        // The other series of a class this series inherits from take the same radius.
        if (s && s != this && InheritsFrom(s->ClassType()))
            s->SetIntegerProperty(IsX ? s->FCustomXRadius : s->FCustomYRadius, Value);
    }
}

// Radii are held within the pixel limit: the circle's size is twice the radius.
void TCircledSeries::SetCustomXRadius(int Value) {
    SetSameClassRadius(true, ClampPx(Value));
}

void TCircledSeries::SetCustomYRadius(int Value) {
    SetSameClassRadius(false, ClampPx(Value));
}

void TCircledSeries::SetRotationAngle(int Value) {
    // The angle is wrapped into 0 to 359: -30 becomes 330 and 400 becomes 40. IRotDegree holds it
    // in radians.
    int v = Value % 360;
    if (v < 0) v += 360;
    SetIntegerProperty(FRotationAngle, v);
    IRotDegree = FRotationAngle * std::numbers::pi / 180.0;
}

void TCircledSeries::Rotate(int Angle) {
    // The angle is relative to the current rotation and wraps through the setter.
    SetRotationAngle(Angle + FRotationAngle);
}

void TCircledSeries::SetShadow(TCircledShadow* Value) {
    FShadow->Assign(Value);
}

void TCircledSeries::SetCircleGradient(TTeeGradient* Value) {
    FCircleGradient->Assign(Value);
}

// ---- geometry --------------------------------------------------------------------------------

void TCircledSeries::AngleToPos(double Angle, double AXRadius, double AYRadius, int& X, int& Y) {
    const double a = Angle + IRotDegree;
    X = FCircleXCenter + int(Round(std::cos(a) * AXRadius));
    // Y is subtracted because screen Y grows downward, so positive angles run counter-clockwise on
    // screen.
    Y = FCircleYCenter - int(Round(std::sin(a) * AYRadius));
}

double TCircledSeries::PointToAngle(int X, int Y) {
    double result;
    // The vertical case is handled before atan2, with a point below the centre giving -pi/2. Each
    // radius divides its own offset, so an ellipse maps like a circle. Negative results are moved
    // into 0 to 2*pi, both before and after the rotation is removed.
    if (X == FCircleXCenter)
        result = Y > FCircleYCenter ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    else if (FXRadius == 0 || FYRadius == 0)
        result = 0;
    else
        result = std::atan2(double(FCircleYCenter - Y) / FYRadius, double(X - FCircleXCenter) / FXRadius);
    if (result < 0) result += TwoPi;
    result -= IRotDegree;
    if (result < 0) result += TwoPi;
    return result;
}

double TCircledSeries::PointToRadius(int X, int Y) {
    TChartAxis* axis = GetVertAxis();
    const double range = axis ? axis->Maximum() - axis->Minimum() : 0;
    // Without an axis range or a radius the result is 0.
    if (range == 0 || FXRadius == 0 || FYRadius == 0) return 0;
    const double dx = range * (X - FCircleXCenter) / FXRadius;
    const double dy = range * (Y - FCircleYCenter) / FYRadius;
    // Each offset is scaled to axis units by its own radius. With a range of 100, FXRadius = 50
    // and a point 25 pixels right of the centre, dx = 50, dy = 0, and the result is 50 plus the
    // axis minimum.
    return std::hypot(dx, dy) + axis->Minimum();
}

void TCircledSeries::AdjustScreenRatio(TTeeCanvas* ACanvas, int AXRadius, int AYRadius, TRect& R) {
    const int screenHeight = Screen->Height();
    // The ratio is the screen's width over its height, divided by the reference canvas's ratio
    // when that is not 0.
    double ratio = screenHeight > 0 ? double(Screen->Width()) / screenHeight : 1.0;
    if (ACanvas && ACanvas->ReferenceCanvas()) {
        const double physical = ScreenRatio(ACanvas->ReferenceCanvas());
        if (physical != 0) ratio /= physical;
    }
    if (ratio <= 0) return;
    const int t = int(Round(AYRadius * ratio));
    // The side that is too long for the ratio is shrunk by the difference on both ends. With a
    // ratio of 1, radii of 120 and 100 give t = 100, so Left moves in by 20 and Right moves in by
    // 20.
    if (AXRadius > t) {
        const int d = AXRadius - t;
        R.Left += d;
        R.Right -= d;
    } else {
        const int d = AYRadius - int(Round(AXRadius / ratio));
        R.Top += d;
        R.Bottom -= d;
    }
}

void TCircledSeries::SetCircleRect(const TRect& Value) {
    FCircleRect = Value;
    AdjustCircleRect();
}

void TCircledSeries::AdjustCircleRect() {
    // Odd sizes lose one pixel, so the centre falls on a whole pixel, and each side is kept at
    // least 4 pixels: a width of 101 becomes 100.
    if ((FCircleRect.Right - FCircleRect.Left) % 2 != 0) --FCircleRect.Right;
    if ((FCircleRect.Bottom - FCircleRect.Top) % 2 != 0) --FCircleRect.Bottom;
    if (FCircleRect.Right - FCircleRect.Left < 4) FCircleRect.Right = FCircleRect.Left + 4;
    if (FCircleRect.Bottom - FCircleRect.Top < 4) FCircleRect.Bottom = FCircleRect.Top + 4;
    FCircleWidth = FCircleRect.Right - FCircleRect.Left;
    FCircleHeight = FCircleRect.Bottom - FCircleRect.Top;
    FCircleXCenter = (FCircleRect.Left + FCircleRect.Right) / 2;
    FCircleYCenter = (FCircleRect.Top + FCircleRect.Bottom) / 2;
}

void TCircledSeries::CalcRadius() {
    // A custom radius replaces the size of the rectangle, and the circle is rebuilt around the
    // existing centre.
    if (FCustomXRadius != 0) {
        FXRadius = FCustomXRadius;
        FCircleWidth = 2 * FXRadius;
    } else {
        FXRadius = FCircleWidth / 2;
    }
    if (FCustomYRadius != 0) {
        FYRadius = FCustomYRadius;
        FCircleHeight = 2 * FYRadius;
    } else {
        FYRadius = FCircleHeight / 2;
    }
    FCircleRect = TRect{FCircleXCenter - FXRadius, FCircleYCenter - FYRadius, FCircleXCenter + FXRadius,
                        FCircleYCenter + FYRadius};
}

void TCircledSeries::CheckOtherSeriesMarks() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    const int self = chart->SeriesList()->IndexOf(this);
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        auto* s = dynamic_cast<TCircledSeries*>(chart->GetSeries(i));
        if (!s || s == this || !s->Active() || !SameClass(s) || !s->Marks()->Visible()) continue;
        // A series drawn later has not computed its circle for this frame yet.
        if (i > self) s->DoBeforeDrawValues();
        // The first active same-class series with visible marks supplies the rectangle, so circles
        // that share a chart line up.
        FCircleRect = s->FCircleRect;
        AdjustCircleRect();
        return;
    }
}

void TCircledSeries::DoBeforeDrawValues() {
    inherited::DoBeforeDrawValues();
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // The circle starts each frame from the chart rectangle.
    SetCircleRect(chart->ChartRect);
    TCanvas3D* canvas = chart->Canvas();
    if (Marks()->Visible() && IAdjustCircleForMarks) {
        // Room is left above and below for a callout, the mark pen and one line of text. On the
        // left and right it leaves a "W" plus the widest mark and the callout.
        int l = MarksCalloutLength();
        if (Marks()->Pen()->Visible()) l += 2 * Marks()->Pen()->Width();
        canvas->AssignFont(Marks()->Font());
        const int f = canvas->FontHeight();
        FCircleRect.Top += l + f;
        FCircleRect.Bottom -= l + f;
        const int w = canvas->TextWidth(QStringLiteral("W")) + chart->MaxMarkWidth() + l;
        FCircleRect.Left += w;
        FCircleRect.Right -= w;
        AdjustCircleRect();
    } else {
        CheckOtherSeriesMarks();
    }
    if (FCircled) {
        // Radii are computed first because the screen-ratio step needs them. The final CalcRadius
        // then recomputes them from the adjusted rectangle.
        CalcRadius();
        AdjustScreenRatio(canvas, FXRadius, FYRadius, FCircleRect);
        AdjustCircleRect();
    }
    CalcRadius();
}

bool TCircledSeries::IsPointInChartRect(int ValueIndex) {
    (void)ValueIndex;
    return true;
}

bool TCircledSeries::AssociatedToAxis(TChartAxis* Axis) {
    (void)Axis;
    return true;
}

bool TCircledSeries::UseAxis() {
    return false;
}

int TCircledSeries::MarksCalloutLength() const {
    return 8;
}

int TCircledSeries::MarksCalloutDistance() const {
    return 0;
}

// ---- colours ---------------------------------------------------------------------------------

TColor TCircledSeries::CalcCircleBackColor() {
    TColor result = FCircleBackColor;
    TCustomAxisPanel* chart = ParentChart();
    // clTeeColor follows the chart's back colour, except when printing, where it becomes white.
    if (result == clTeeColor && chart) {
        if (chart->Printing()) return clWhite;
        result = chart->GetBackColor();
    }
    return result;
}

bool TCircledSeries::HasBackColor() const {
    return FCircleBackColor != clTeeColor && FCircleBackColor != clNone;
}

void TCircledSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
    inherited::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
    BackColor = CalcCircleBackColor();
}

void TCircledSeries::DrawCircleGradient() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // The gradient is skipped in 3-D views that are not orthogonal.
    if (chart->View3D() && !chart->View3DOptions()->Orthogonal()) return;
    TCanvas3D* canvas = chart->Canvas();
    const int hw = FCircleWidth / 2;
    const int hh = FCircleHeight / 2;
    TRect r{FCircleXCenter - hw, FCircleYCenter - hh, FCircleXCenter + hw, FCircleYCenter + hh};
    // The shadow is drawn before the clip is set, so it falls outside the circle.
    if (FShadow->Visible()) FShadow->DrawEllipse(canvas, r, EndZ);
    if (chart->View3D()) r = canvas->CalcRect3D(r, EndZ);
    // The clip reaches 2 pixels past the right and bottom edges, so the gradient covers the edge
    // of the circle.
    canvas->ClipEllipse(TRect{r.Left, r.Top, r.Right + 2, r.Bottom + 2}, false);
    FCircleGradient->Draw(canvas, r);
    canvas->UnClipRectangle();
}
