/*
 * Implements the gauge bases: the framed ring, the gradient brushes of its rings, the gauge
 * pointers and the two gauge series classes. A paint runs through DrawAllValues, which computes
 * the gauge's slice of the chart (CalcOrigRect), shrinks a copy of it by the frame's width
 * (SetValues), draws the frame on the outer rectangle and the face on the inner one; the min-max
 * gauge then adds its axis and hand. The frame and every pointer reach the chart through their
 * owning gauge, which also supplies their colours from its palette. The palette must be set before
 * any part asks GetPaletteColor for a colour, which is why the min-max constructor sets it first.
 */
#include "chart/gauges/CustomGauge.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <cmath>

// The names follow the order of the TGaugePointerStyles enumerators, so each name lines up with
// its value.
ORVO_IMPLEMENT_ENUM_TYPE(TGaugePointerStyles, "gpHand", "gpCenter", "gpTick", "gpMinorTick", "gpColorLine")
ORVO_IMPLEMENT_CLASS(TFrameBrush, TChartBrush)
ORVO_IMPLEMENT_CLASS(TFramedBorder, TPersistent)
ORVO_IMPLEMENT_CLASS(TGaugeSeriesPointer, TSeriesPointer)
ORVO_IMPLEMENT_CLASS(TGaugePointerRange, TGaugeSeriesPointer)
ORVO_IMPLEMENT_CLASS(TCustomGauge, TChartSeries)
ORVO_IMPLEMENT_CLASS(TCustomGaugeMinMax, TCustomGauge)

ORVO_PUBLISHED(TFrameBrush) {
    using S = TFrameBrush;
    P.Property("Gradient", &S::Gradient, &S::SetGradient);
}

ORVO_PUBLISHED(TFramedBorder) {
    using S = TFramedBorder;
    P.Property("Brush", &S::Brush, &S::SetBrush);
    // Circled is written only when it differs from DefaultCircled, which each gauge type sets to
    // its own default.
    P.Property("Circled", &S::Circled, &S::SetCircled).Stored(&S::IsCircledStored);
    P.Property("InnerBrush", &S::InnerBrush, &S::SetInnerBrush);
    P.Property("MiddleBrush", &S::MiddleBrush, &S::SetMiddleBrush);
    P.Property("OuterBrush", &S::OuterBrush, &S::SetOuterBrush);
    P.Property("Shadow", &S::Shadow, &S::SetShadow);
    // These defaults match the field initializers (FVisible true, FWidth 10), so an untouched
    // frame writes neither.
    P.Property("Visible", &S::Visible, &S::SetVisible).Default(true);
    P.Property("Width", &S::Width, &S::SetWidth).Default(10);
}

ORVO_PUBLISHED(TGaugeSeriesPointer) {
    using S = TGaugeSeriesPointer;
    // gpHand matches the initializer of FGaugeStyle, so a pointer left as a hand writes no style.
    P.Property("GaugeStyle", &S::GaugeStyle, &S::SetGaugeStyle).Default(gpHand);
}

ORVO_PUBLISHED(TGaugePointerRange) {
    using S = TGaugePointerRange;
    P.Property("EndValue", &S::EndValue, &S::SetEndValue);
    P.Property("StartValue", &S::StartValue, &S::SetStartValue);
}

ORVO_PUBLISHED(TCustomGauge) {
    using S = TCustomGauge;
    P.Property("Face", &S::Face, &S::SetFace);
    P.Property("Frame", &S::Frame, &S::SetFrame);
    // Stored always: a chart stored without its points keeps the gauge's value this way.
    P.Property("Value", &S::Value, &S::SetValue);
    P.Property("OnChange", &S::OnChange);
}

ORVO_PUBLISHED(TCustomGaugeMinMax) {
    using S = TCustomGaugeMinMax;
    P.Property("GreenLine", &S::GreenLine, &S::SetGreenLine);
    P.Property("Maximum", &S::Maximum, &S::SetMaximum);
    P.Property("Minimum", &S::Minimum, &S::SetMinimum);
    P.Property("MinorTicks", &S::MinorTicks, &S::SetMinorTicks);
    P.Property("RedLine", &S::RedLine, &S::SetRedLine);
    P.Property("Ticks", &S::Ticks, &S::SetTicks);
}

const std::vector<TColor>& DefaultGaugePalette() {
    static const std::vector<TColor> palette{
        TColor(0x00282828), TColor(0x00323232), TColor(0x00646464), TColor(0x000F0F0F), TColor(0x00484848),
        TColor(0x000F0F0F), TColor(0x00282864), TColor(0x1FFFFFFF), TColor(0x00646464), TColor(0x00646464),
        TColor(0x1FFFFFFF), TColor(0x001EC81E), TColor(0x003C73C8), TColor(0x000000FF), TColor(0x003C73C8),
        TColor(0x000A3296), TColor(0x00828282), TColor(0x00828282), TColor(0x1FFFFFFF), TColor(0x001E1E1E),
        TColor(0x00646464), TColor(0x00646464), TColor(0x00646464), TColor(0x00646464)};
    return palette;
}

namespace {
// The sums are taken in 64 bits so that a large offset cannot overflow int before ClampPx brings
// the result back into pixel range.
TRect Shrunk(const TRect& R, int By) {
    return TRect{ClampPx(Int64(R.Left) + By), ClampPx(Int64(R.Top) + By), ClampPx(Int64(R.Right) - By),
                 ClampPx(Int64(R.Bottom) - By)};
}

// A gradient's colours from three palette entries; the "no colour" entry leaves out the
// middle colour.
void SetGradientColors(TCustomTeeGradient* G, TColor Start, TColor Mid, TColor End) {
    G->SetStartColor(Start);
    G->SetMidColor(Mid);
    G->SetEndColor(End);
}
} // namespace

// ---- frame brush -----------------------------------------------------------------------------

TFrameBrush::TFrameBrush(TNotifyEvent OnChange) : TChartBrush(OnChange) {
    // The gradient gets the brush's own change handler, so a gradient edit notifies the same
    // listener as a brush edit.
    FGradient = new TTeeGradient(OnChange);
}

TFrameBrush::~TFrameBrush() {
    delete FGradient;
}

void TFrameBrush::Assign(TPersistent* Source) {
    // Only a TFrameBrush source has a gradient to copy; the brush settings are copied for any
    // source.
    if (auto* s = dynamic_cast<TFrameBrush*>(Source)) FGradient->Assign(s->FGradient);
    TChartBrush::Assign(Source);
}

void TFrameBrush::SetGradient(TTeeGradient* Value) {
    FGradient->Assign(Value);
}

// ---- framed border ---------------------------------------------------------------------------

TFramedBorder::TFramedBorder(TCustomGauge* Owner) : FOwner(Owner) {
    const TNotifyEvent changed(this, &TFramedBorder::Changed);
    FBrush = new TFrameBrush(changed);
    FInnerBrush = new TFrameBrush(changed);
    FMiddleBrush = new TFrameBrush(changed);
    FOuterBrush = new TFrameBrush(changed);
    FShadow = new TTeeShadow(changed);
    // The area inside the rings keeps the chart brush's defaults (solid, the default colour),
    // so the scale's labels and ticks never stand on the inner ring of their own colour.
    ApplyPalette();
}

TFramedBorder::~TFramedBorder() {
    delete FShadow;
    delete FOuterBrush;
    delete FMiddleBrush;
    delete FInnerBrush;
    delete FBrush;
}

void TFramedBorder::Changed(TObject*) {
    // With no owner, changes are dropped rather than repainted.
    if (FOwner) FOwner->Repaint();
}

void TFramedBorder::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TFramedBorder*>(Source);
    // A source that is not a frame goes to the base class's Assign.
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FBrush->Assign(s->FBrush);
    FCircled = s->FCircled;
    FInnerBrush->Assign(s->FInnerBrush);
    FMiddleBrush->Assign(s->FMiddleBrush);
    FOuterBrush->Assign(s->FOuterBrush);
    FShadow->Assign(s->FShadow);
    FVisible = s->FVisible;
    FWidth = s->FWidth;
    Changed();
}

void TFramedBorder::ApplyPalette() {
    // The palette gives each ring its back colour and gradient end colour; the ring's own
    // colour stays as the user set it.
    TFrameBrush* rings[] = {FOuterBrush, FMiddleBrush, FInnerBrush};
    for (int i = 0; i < 3; ++i) {
        // Outer, middle and inner rings take entries 0, 1 and 2; without an owner each gets colour
        // 0.
        const TColor c = FOwner ? FOwner->GetPaletteColor(i) : TColor(0);
        rings[i]->SetBackColor(c);
        rings[i]->Gradient()->SetEndColor(c);
    }
}

void TFramedBorder::SetCircled(bool Value) {
    if (StoreIfChanged(FCircled, Value)) Changed();
}
void TFramedBorder::SetShadow(TTeeShadow* Value) {
    FShadow->Assign(Value);
}
void TFramedBorder::SetVisible(bool Value) {
    if (StoreIfChanged(FVisible, Value)) Changed();
}
void TFramedBorder::SetWidth(int Value) {
    if (StoreIfChanged(FWidth, Value)) Changed();
}

int TFramedBorder::CalcWidth(const TRect& Rect) const {
    // The smaller side keeps the ring the same width all round; e.g. a 200 x 300 rectangle with
    // Width 10 gives round(200 x 0.01 x 10) = 20 px.
    const int side = std::min(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    return RoundPx(side * 0.01 * FWidth);
}

void TFramedBorder::PaintBrush(TFrameBrush* ABrush, const TRect& Rect) {
    TCanvas3D* canvas = FOwner->ParentChart()->Canvas();
    // A gradient ring is clipped to the ellipse when circled, because the gradient fills the whole
    // rectangle.
    if (ABrush->Gradient()->Visible()) {
        if (FCircled) canvas->ClipEllipse(Rect, false);
        ABrush->Gradient()->Draw(canvas, Rect);
        if (FCircled) canvas->UnClipRectangle();
    } else if (ABrush->Style() != bsClear) {
        // A solid ring left at the default colour shows its palette colour (its back colour);
        // the default colour itself would fill it black.
        const bool usePalette =
            ABrush->Style() == bsSolid && ABrush->Color() == clDefault && ABrush->BackColor() != clNone;
        canvas->AssignBrush(ABrush, usePalette ? ABrush->BackColor() : ABrush->Color(), ABrush->BackColor());
        // The pen is cleared so the ring has no outline and the next ring meets it with no seam.
        canvas->Pen()->SetStyle(psClear);
        if (FCircled)
            canvas->Ellipse(Rect);
        else
            canvas->Rectangle(Rect);
    }
}

void TFramedBorder::Draw(const TRect& Rect) {
    // Without an owner or a chart there is no canvas to draw on.
    if (!FOwner || !FOwner->ParentChart()) return;
    TCanvas3D* canvas = FOwner->ParentChart()->Canvas();
    // The shadow goes first so that the rings paint over it.
    if (FShadow->Visible() && FShadow->Size() != 0) {
        if (FCircled)
            FShadow->DrawEllipse(canvas, Rect, 0);
        else
            FShadow->Draw(canvas, Rect);
    }
    canvas->Pen()->SetStyle(psClear);
    TRect r = Rect;
    PaintBrush(FOuterBrush, r);
    // The width is split in tenths: outer ring 1, middle ring 7, inner ring 2. For a width of 20
    // the steps are 2, 14 and 4 px, 20 in all, which is the inset SetValues gives the face.
    const double s = CalcWidth(Rect) * 0.1;
    r = Shrunk(r, RoundPx(s));
    PaintBrush(FMiddleBrush, r);
    r = Shrunk(r, RoundPx(7 * s));
    PaintBrush(FInnerBrush, r);
    r = Shrunk(r, RoundPx(2 * s));
    PaintBrush(FBrush, r);
}

// ---- gauge pointers --------------------------------------------------------------------------

void TGaugeSeriesPointer::SetValues(int X, int Y, int HalfHeight, int HalfWidth) {
    // Example: X 50, Y 40, HalfHeight 10, HalfWidth 3 give X 47..53 and Y 30..50; the inner
    // corners are X 49..51 and Y 36..44.
    PXMinus = X - HalfWidth;
    PXPlus = X + HalfWidth;
    PYMinus = Y - HalfHeight;
    PYPlus = Y + HalfHeight;
    PXMinusSmall = PXMinus + 2;
    PXPlusSmall = PXPlus - 2;
    PYMinusSmall = PYMinus + 2 * HalfWidth;
    PYPlusSmall = PYPlus - 2 * HalfWidth;
    // atan2 takes the horizontal shadow offset first; HorizSize 0 and VertSize 5 give 0 + 90 = 90,
    // and 5 and 5 give 45 + 90 = 135.
    Angle = std::atan2(double(Shadow()->HorizSize()), double(Shadow()->VertSize())) * 180.0 /
                3.14159265358979323846 +
            90;
}

void TGaugeSeriesPointer::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TGaugeSeriesPointer*>(Source)) FGaugeStyle = s->FGaugeStyle;
    TSeriesPointer::Assign(Source);
}

void TGaugePointerRange::Assign(TPersistent* Source) {
    // Only a range source has start and end values; the pointer settings are still copied for any
    // source.
    if (auto* s = dynamic_cast<TGaugePointerRange*>(Source)) {
        FStartValue = s->FStartValue;
        FEndValue = s->FEndValue;
    }
    TGaugeSeriesPointer::Assign(Source);
}

// ---- gauge -----------------------------------------------------------------------------------

// Some 23 KB more than a series.
const Int64 TCustomGauge::PartsBytes = TChartSeries::PartsBytes + (23 << 10);

TCustomGauge::TCustomGauge(TComponent* AOwner) : TChartSeries(AOwner) {
    // One value has no legend entry, and there are no visible points to compute.
    SetShowInLegend(false);
    SetCalcVisiblePoints(false);
    FFrame = new TFramedBorder(this);
    FFace = new TTeeShape(nullptr);
    // The face starts as a bottom-to-top gradient over white, without a shadow.
    FFace->Gradient()->SetVisible(true);
    FFace->Gradient()->SetDirection(gdBottomTop);
    FFace->Brush()->SetColor(clWhite);
    FFace->Shadow()->SetVisible(false);
    FFace->Shadow()->DefaultVisible = false;
    // A new gauge shows the bottom of its range until it is given a value. A load past its
    // budget refuses the point: the parts made here go with the gauge it leaves unmade.
    try {
        Add(0);
    } catch (...) {
        delete FFace;
        delete FFrame;
        throw;
    }
}

TCustomGauge::~TCustomGauge() {
    delete FFace;
    FFace = nullptr;
    delete FFrame;
    FFrame = nullptr;
}

void TCustomGauge::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCustomGauge*>(Source)) {
        FFace->Assign(s->FFace);
        FFrame->Assign(s->FFrame);
        // SetValue marks the value as set, so IValueSet is copied afterwards to keep the source's
        // state.
        SetValue(s->Value());
        IValueSet = s->IValueSet;
    }
    inherited::Assign(Source);
    // With DefaultCircled false after an assign, Circled is stored whenever it is true.
    FFrame->DefaultCircled = false;
}

void TCustomGauge::SetFace(TTeeShape* Value) {
    FFace->Assign(Value);
}

void TCustomGauge::SetParentChart(TCustomAxisPanel* Value) {
    inherited::SetParentChart(Value);
    // The face draws on the same chart as the series.
    FFace->SetParent(Value);
}

double TCustomGauge::Value() const {
    // The gauge's value is always point 0 of the mandatory value list.
    return Count() > 0 ? MandatoryValueList()->Value(0) : 0;
}

void TCustomGauge::SetValue(double AValue) {
    // This is set even when the value is unchanged, so a later SetMinimum stops moving the value.
    IValueSet = true;
    if (Count() == 0) {
        Add(AValue);
    } else {
        // The same value returns without repainting and without firing OnChange.
        if (MandatoryValueList()->Value(0) == AValue) return;
        SetYValue(0, AValue);
        Repaint();
    }
    OnChange.FireOrStop({this, FParent}, this);
}

TColor TCustomGauge::GetPaletteColor(int Index) const {
    // The index is clamped into the palette: with 24 entries, 30 reads entry 23 and -1 reads entry
    // 0.
    if (!FPalette.empty()) return FPalette[size_t(std::clamp(Index, 0, int(FPalette.size()) - 1))];
    if (ParentChart()) return ParentChart()->GetDefaultColor(Index);
    return TColor(0);
}

void TCustomGauge::SetGaugePalette(const std::vector<TColor>& Colors, int LastIndex) {
    // LastIndex + 1 entries are kept, clamped to the list's size; LastIndex -1 leaves the palette
    // empty, so colours come from the chart.
    FPalette.assign(Colors.begin(), Colors.begin() + std::clamp(LastIndex + 1, 0, int(Colors.size())));
    // The face gradient takes entries 3, 4 and 5, and the frame takes 0 to 2.
    SetGradientColors(FFace->Gradient(), GetPaletteColor(3), GetPaletteColor(4), GetPaletteColor(5));
    FFrame->ApplyPalette();
}

int TCustomGauge::Clicked(int X, int Y) {
    // A gauge has one point, so a hit anywhere in its rectangle is point 0.
    return PointInRect(IOrigRect, X, Y) ? 0 : -1;
}

void TCustomGauge::AddSampleValues(int NumValues, bool OnlyMandatory) {
    (void)NumValues;
    (void)OnlyMandatory;
    // A gauge holds one value, so the requested count is ignored.
    SetValue(RandomValue(100));
}

void TCustomGauge::CalcOrigRect() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    IOrigRect = chart->ChartRect;
    TTeeShadow* shadow = FFrame->Shadow();
    // A visible frame shadow takes its size from the side it falls on, so the shadow stays inside
    // the chart rectangle.
    if (FFrame->Visible() && shadow->Visible()) {
        if (shadow->HorizSize() > 0)
            IOrigRect.Right -= shadow->HorizSize();
        else
            IOrigRect.Left -= shadow->HorizSize();
        if (shadow->VertSize() > 0)
            IOrigRect.Bottom -= shadow->VertSize();
        else
            IOrigRect.Top -= shadow->VertSize();
    }
    int n = 0;
    int k = 0;
    // Only active gauges share the height; other series and hidden gauges take no slice. k is this
    // gauge's place among them.
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->GetSeries(i);
        if (!s->Active() || !dynamic_cast<TCustomGauge*>(s)) continue;
        if (s == this) k = n;
        ++n;
    }
    // When this gauge is inactive and no other gauge counts, the rectangle stays undivided and
    // there is no division by zero.
    if (n == 0) return;
    // Example: a height of 300 with n = 3 and k = 1 gives a = 100, so the slice runs from Top +
    // 100 to Top + 197, with a 3 px gap below it.
    const int a = (IOrigRect.Bottom - IOrigRect.Top) / n;
    int top = IOrigRect.Top;
    if (n > 1) top += a * k;
    IOrigRect = TRect{IOrigRect.Left, top, IOrigRect.Right, top + a - 3};
}

void TCustomGauge::SetValues() {
    // The face area is inset by the full frame width, the same amount that TFramedBorder::Draw
    // covers with its rings.
    if (FFrame->Visible()) INewRect = Shrunk(INewRect, FFrame->CalcWidth(INewRect));
}

void TCustomGauge::DrawFace() {
    TCustomAxisPanel* chart = ParentChart();
    TCanvas3D* canvas = chart->Canvas();
    // Pulling in the right and bottom edges by the pen width keeps the outline inside the
    // rectangle.
    if (FFace->Pen()->Visible()) {
        INewRect.Right -= FFace->Pen()->Width();
        INewRect.Bottom -= FFace->Pen()->Width();
    }
    // When circled, the rectangular shape is clipped to its ellipse, so the face shows as a disc.
    if (FFrame->Circled()) canvas->ClipEllipse(INewRect, false);
    FFace->DrawRectRotated(chart, INewRect, 0, 0);
    if (FFrame->Circled()) canvas->UnClipRectangle();
}

void TCustomGauge::DrawAllValues() {
    if (!ParentChart()) return;
    // The order matters: SetValues works on INewRect, so INewRect must first be reset to the new
    // slice; the frame goes on the outer rectangle and the face is drawn over its inside.
    CalcOrigRect();
    INewRect = IOrigRect;
    SetValues();
    if (FFrame->Visible()) FFrame->Draw(IOrigRect);
    DrawFace();
}

// ---- min-max gauge ---------------------------------------------------------------------------

TCustomGaugeMinMax::TCustomGaugeMinMax(TComponent* AOwner) : TCustomGauge(AOwner) {
    const std::vector<TColor>& palette = DefaultGaugePalette();
    // The palette is set first because the bands, ticks and hand below read their colours from it
    // while the gauge has no chart yet.
    SetGaugePalette(palette, int(palette.size()) - 1);

    auto band = [&](int Start, int Mid, int End) {
        auto* p = new TGaugePointerRange(this);
        p->SetGaugeStyle(gpColorLine);
        p->ChangeVertSize(5);
        p->Brush()->SetStyle(bsSolid);
        p->Brush()->SetColor(GetPaletteColor(End));
        p->Gradient()->SetVisible(true);
        // The direction is fixed from FHorizontal at construction, which is true by default, so
        // the gradient runs left to right.
        p->Gradient()->SetDirection(FHorizontal ? gdLeftRight : gdBottomTop);
        SetGradientColors(p->Gradient(), GetPaletteColor(Start), GetPaletteColor(Mid), GetPaletteColor(End));
        return p;
    };
    // The green band takes palette entries 9 to 11 and the red band takes 6 to 8; each solid
    // colour is the end entry.
    FGreenLine = band(9, 10, 11);
    FRedLine = band(6, 7, 8);

    FMinorTicks = new TGaugeSeriesPointer(this);
    FMinorTicks->SetGaugeStyle(gpMinorTick);
    FMinorTicks->Brush()->SetColor(clNone);
    FMinorTicks->ChangeHorizSize(1);
    FMinorTicks->ChangeVertSize(1);
    FMinorTicks->Pen()->SetColor(GetPaletteColor(23));

    FTicks = new TGaugeSeriesPointer(this);
    FTicks->SetGaugeStyle(gpTick);
    FTicks->Brush()->SetStyle(bsClear);
    FTicks->ChangeVertSize(10);
    FTicks->Pen()->SetColor(GetPaletteColor(22));

    FHand = new TGaugeSeriesPointer(this);
    FHand->SetGaugeStyle(gpHand);
    FHand->Brush()->SetColor(clRed);
    FHand->SetTransparency(70);
    FHand->Pen()->SetColor(GetPaletteColor(12));

    SetCalcVisiblePoints(false);
    SetShowInLegend(false);
}

TCustomGaugeMinMax::~TCustomGaugeMinMax() {
    delete FHand;
    delete FTicks;
    delete FMinorTicks;
    delete FRedLine;
    delete FGreenLine;
    // The pointers are nulled before UndoJoin runs below.
    FHand = FTicks = FMinorTicks = nullptr;
    FRedLine = FGreenLine = nullptr;
    // The axis belongs to the chart: leave it alone when the chart is going away with us.
    TCustomAxisPanel* chart = ParentChart();
    if (chart && !chart->ComponentState().Contains(csDestroying)) UndoJoin(chart);
}

void TCustomGaugeMinMax::UndoJoin(TCustomAxisPanel* Chart) const {
    TCustomAxisPanel* parent = ParentChart();
    TChartAxis* axis =
        parent && Chart->Axes() ? Chart->Axes()->Matching(parent->Axes(), GetHorizAxis()) : nullptr;
    if (axis) axis->Title()->SetCaption(String());
}

void TCustomGaugeMinMax::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCustomGaugeMinMax*>(Source)) {
        FGreenLine->Assign(s->FGreenLine);
        FRedLine->Assign(s->FRedLine);
        FHand->Assign(s->FHand);
        FTicks->Assign(s->FTicks);
        FMinorTicks->Assign(s->FMinorTicks);
        FMaximum = s->FMaximum;
        FMinimum = s->FMinimum;
        FMinorTickDistance = s->FMinorTickDistance;
    }
    inherited::Assign(Source);
}

void TCustomGaugeMinMax::SetParentChart(TCustomAxisPanel* Value) {
    inherited::SetParentChart(Value);
    // Each pointer draws on the gauge's chart; a null pointer is skipped.
    for (TSeriesPointer* p :
         {static_cast<TSeriesPointer*>(FGreenLine), static_cast<TSeriesPointer*>(FRedLine),
          static_cast<TSeriesPointer*>(FHand), static_cast<TSeriesPointer*>(FTicks),
          static_cast<TSeriesPointer*>(FMinorTicks)})
        if (p) p->SetParent(Value);
    if (Value) StyleParentChart();
}

void TCustomGaugeMinMax::StyleChart(TCustomAxisPanel*) {
    // IAxisDone makes this run once, so joining a chart again keeps the user's axis settings.
    if (!IAxisDone) StyleAxis();
}

void TCustomGaugeMinMax::StyleAxis() {
    TChartAxis* axis = ParentChart() ? Axis() : nullptr;
    // Without an axis IAxisDone stays false, so the styling is tried again on a later join.
    if (!axis) return;
    IAxisDone = true;
    axis->Axis()->SetVisible(true);
    axis->Title()->SetVisible(true);
    axis->Title()->SetCaption(QStringLiteral("Axis Title %"));
    axis->Title()->Font()->SetColor(GetPaletteColor(21));
    axis->SetLabels(true);
    TTeeFont* font = axis->LabelsFont();
    font->SetColor(GetPaletteColor(20));
    font->SetName(TeeMsg_DefaultFontName);
    font->SetSize(10);
    font->SetStyle(TFontStyles{fsBold});
}

void TCustomGaugeMinMax::SetHorizontal(bool Value) {
    if (FHorizontal == Value) return;
    FHorizontal = Value;
    // Resetting IAxisDone lets StyleAxis style the axis again after the orientation flips.
    IAxisDone = false;
    // The axis the scale moves to is styled, unless the gauge or its chart is being read.
    if (StylesParentChart()) {
        // The title is cleared before StyleAxis sets its caption and colours anew.
        if (Axis()) Axis()->Title()->SetCaption(String());
        StyleAxis();
    }
    Repaint();
}

void TCustomGaugeMinMax::SetMaximum(double Value) {
    SetDoubleProperty(FMaximum, Value);
}

void TCustomGaugeMinMax::SetMinimum(double Value) {
    SetDoubleProperty(FMinimum, Value);
    // Example: before any SetValue, raising Minimum from 0 to 20 moves Value() to 20 as well.
    if (!IValueSet && Count() > 0) MandatoryValueList()->SetValueQuiet(0, Value);
}

void TCustomGaugeMinMax::SetValues() {
    inherited::SetValues();
    // This runs on every paint, so the range always follows the current Maximum and Minimum; e.g.
    // 100 - 0 = 100.
    IRange = FMaximum - FMinimum;
}

int TCustomGaugeMinMax::ScaleTicks(double Increment) const {
    // The negated test also turns away a NaN increment.
    if (IRange == 0 || !std::isfinite(IRange) || !(Increment > 0)) return -1;
    // The small epsilon absorbs rounding: a range of 0.3 with an increment of 0.1 divides to
    // 2.9999999999999996, which would floor to 2; with the epsilon it gives 3.
    const double ticks = std::floor(IRange / Increment + 1e-9);
    // A tiny increment can make the count infinite.
    if (!(ticks >= 0 && ticks <= MaxScaleTicks)) return -1;
    return int(ticks);
}

bool TCustomGaugeMinMax::MinorTicksFit(int Ticks, int MinorCount) {
    // The product is taken in 64 bits so that large counts cannot overflow int; 100 ticks x 100
    // minor ticks = 10000 fits, but 101 x 100 does not.
    return Ticks > 0 && MinorCount > 0 && Int64(Ticks) * MinorCount <= MaxScaleTicks;
}

void TCustomGaugeMinMax::DrawAllValues() {
    if (!ParentChart()) return;
    inherited::DrawAllValues();
    // The axis is drawn after the face and before the hand, so the hand lies on top of the scale.
    DrawAxis();
    DrawHand();
}

void TCustomGaugeMinMax::AddSampleValues(int NumValues, bool OnlyMandatory) {
    (void)NumValues;
    (void)OnlyMandatory;
    // The random value is shifted by FMinimum so that it falls within the range and does not start
    // at 0; the range is rounded to whole units.
    SetValue(RandomValue(int(Round(FMaximum - FMinimum))) + FMinimum);
}
