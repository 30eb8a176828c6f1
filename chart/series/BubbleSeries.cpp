// TBubbleSeries: sizing each marker from its radius, the ranges the radii widen, the hit
// test of each marker style, sample values and the gallery look.
#include "chart/series/BubbleSeries.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HitTests.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"

#include <algorithm>
#include <cmath>

// Draws a point series as bubbles, where each point has a third value, its radius, that sets the
// marker size. PreparePointer turns the radius of a point into pixel sizes on the shared pointer.
// DrawValue, the chart-rect check, the hit test and the legend symbol each call it, or set their
// own size, before they use the pointer. The Y range widens by each radius. The Z range widens by
// the largest radius when the pointer is drawn in 3-D. AddBubble stages the radius and then adds
// the X/Y point.
ORVO_IMPLEMENT_CLASS(TBubbleSeries, TPointSeries)

ORVO_PUBLISHED(TBubbleSeries) {
    using S = TBubbleSeries;
    // Each point takes a palette colour by default: switched off, that is stored.
    P.Property("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint).Default(true);
    P.Property("RadiusValues", &S::RadiusValues, &S::SetRadiusValues);
    P.Property("Squared", &S::Squared, &S::SetSquared).Default(true);
}

// The radius of each point sets the marker size in PreparePointer, so the pointer's own size is
// locked and does not widen the margins.
TBubbleSeries::TBubbleSeries(TComponent* AOwner) : TPointSeries(AOwner) {
    FRadiusValues = new TChartValueList(this, TeeMsg_ValuesBubbleRadius);
    FPointer->SetInflateMargins(false);
    FPointer->SetStyle(psCircle);
    FPointer->SetAllowChangeSize(false);
    FMarks->Frame()->SetVisible(false);
    FMarks->SetTransparent(true);
    SetColorEachPoint(true);
    SetDrawBetweenPoints(false);
}

void TBubbleSeries::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TBubbleSeries*>(Source)) FSquared = s->FSquared;
    TPointSeries::Assign(Source);
}

int TBubbleSeries::AddBubble(double X, double Y, double Radius, const String& ALabel, TColor AColor) {
    // The radius is staged in the radius list before AddXY, because that call is the one that
    // creates the point.
    FRadiusValues->TempValue = Radius;
    return AddXY(X, Y, ALabel, AColor);
}

TTeeGradient* TBubbleSeries::GetGradient() {
    return FPointer->Gradient();
}

// The vertical axis converts the radius from axis units to pixels. With Squared on, the horizontal
// size reuses that value, so the bubble keeps its shape whatever the horizontal scale. With
// Squared off, each axis converts the radius on its own.
void TBubbleSeries::PreparePointer(int ValueIndex) {
    const double r = FRadiusValues->Value(ValueIndex);
    const int v = FGetVertAxis->CalcSizeValue(r);
    FPointer->ChangeVertSize(v);
    FPointer->ChangeHorizSize(FSquared ? v : FGetHorizAxis->CalcSizeValue(r));
}

void TBubbleSeries::DrawValue(int ValueIndex) {
    const TPointerSizeForDrawing kept(FPointer);
    // The shared pointer is resized here for this one point before DrawPointer reads its size.
    PreparePointer(ValueIndex);
    DrawPointer(CalcXPos(ValueIndex), CalcYPos(ValueIndex), GetValueColor(ValueIndex), ValueIndex);
}

bool TBubbleSeries::IsPointInChartRect(int ValueIndex) {
    const TPointerSizeForDrawing kept(FPointer);
    PreparePointer(ValueIndex);
    return TPointSeries::IsPointInChartRect(ValueIndex);
}

double TBubbleSeries::MaxYValue() {
    // Each bubble must fit on the vertical axis, so the range widens by the radius: a point at Y =
    // 50 with radius 10 raises the maximum to at least 60 and lowers the minimum to at most 40.
    double result = TPointSeries::MaxYValue();
    for (int i = 0; i < Count(); ++i)
        result = std::max(result, FY->Value(i) + FRadiusValues->Value(i));
    return result;
}

double TBubbleSeries::MinYValue() {
    double result = TPointSeries::MinYValue();
    for (int i = 0; i < Count(); ++i)
        result = std::min(result, FY->Value(i) - FRadiusValues->Value(i));
    return result;
}

double TBubbleSeries::MaxZValue() {
    // In 3-D the depth range spans plus and minus the largest radius. An empty series gives 0.
    if (FPointer->Draw3D()) return Count() ? FRadiusValues->MaxValue() : 0;
    return TPointSeries::MaxZValue();
}

double TBubbleSeries::MinZValue() {
    if (FPointer->Draw3D()) return Count() ? -FRadiusValues->MaxValue() : 0;
    return TPointSeries::MinZValue();
}

void TBubbleSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
    // The smaller side of the legend box sets both sizes, so the symbol fits inside it.
    const int size = std::min(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    const TPointerSizeForDrawing kept(FPointer);
    FPointer->ChangeHorizSize(size);
    FPointer->ChangeVertSize(size);
    TPointSeries::DrawLegendShape(ValueIndex, Rect);
}

bool TBubbleSeries::ClickedPointer(int ValueIndex, int PointX, int PointY, int X, int Y) {
    const TPointerSizeForDrawing kept(FPointer);
    PreparePointer(ValueIndex);
    const TSeriesPointerStyle style = DoGetPointerStyle(ValueIndex);
    // The rectangle spans h and v pixels on each side of the point, so h and v act as half-sizes
    // in the tests below.
    const int h = FPointer->HorizSize(), v = FPointer->VertSize();
    const TRect r{PointX - h, PointY - v, PointX + h, PointY + v};
    const TPoint p{X, Y};
    switch (style) {
    case psCircle:
    case psHexagon:
        return PointInEllipse(p, r);
    case psTriangle:
        // The triangle tests differ only in which edge is passed first: the two Y values swap for
        // the down triangle, and the left and right X values swap between the left and right
        // triangles.
        return PointInTriangle(p, r.Left, r.Right, PointY - v, PointY + v);
    case psDownTriangle:
        return PointInTriangle(p, r.Left, r.Right, PointY + v, PointY - v);
    case psDiamond: {
        const std::array<TPoint, 4> d{TPoint{PointX, r.Top}, TPoint{r.Right, PointY},
                                      TPoint{PointX, r.Bottom}, TPoint{r.Left, PointY}};
        return PointInPolygon(p, d);
    }
    case psLeftTriangle:
        return PointInHorizTriangle(p, r.Top, r.Bottom, r.Left, r.Right);
    case psRightTriangle:
        return PointInHorizTriangle(p, r.Top, r.Bottom, r.Right, r.Left);
    case psNothing:
        return false;
    default:
        // The remaining styles are hit-tested as their box. The strict comparisons leave the edge
        // pixels out.
        return std::abs(PointX - X) < h && std::abs(PointY - Y) < v;
    }
}

void TBubbleSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
    (void)OnlyMandatory;
    TSeriesRandomBounds b = RandomBounds(NumValues);
    const double span = b.DifY;
    for (int i = 0; i < NumValues; ++i) {
        // The max with 1 keeps the argument positive when the Y span rounds below 1.
        const double y = RandomValue(std::max(1, int(std::round(span))));
        // For a span of 100, a random draw of 0 gives round(100 / 10) + 100 / 15 = 16.67, and a
        // draw of 10 gives round(100 / 20) + 6.67 = 11.67.
        const double radius = std::round(span / (10 + RandomValue(15))) + span / 15;
        AddBubble(b.tmpX, y, radius);
        b.tmpX += b.StepX;
    }
}

void TBubbleSeries::PrepareForGallery(bool IsEnabled) {
    TPointSeries::PrepareForGallery(IsEnabled);
    // Gallery bubbles show the pointer gradient.
    FPointer->Gradient()->SetVisible(true);
}

bool TBubbleSeries::IsValidSourceOf(TChartSeries* Value) {
    // Only another bubble series qualifies.
    return dynamic_cast<TBubbleSeries*>(Value) != nullptr;
}
