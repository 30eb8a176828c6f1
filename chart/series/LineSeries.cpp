// TLineSeries, THorizLineSeries and TPointSeries: their fixed settings, copying, gallery
// sub-styles, the line legend and the horizontal series' marks.
#include "chart/series/LineSeries.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"

// Registers three series classes. TLineSeries joins its points with a line and hides the pointer.
// THorizLineSeries makes that line horizontal, with Y values in ascending order and marks placed
// to the side. TPointSeries shows only the pointer and applies its fixed settings again after
// every Assign, so copied settings cannot turn on line or area drawing. In each class
// CreateSubGallery adds named gallery entries, SetSubGallery applies the style for an entry's
// index, and indexes it does not know go to TCustomSeries.
ORVO_IMPLEMENT_CLASS(TLineSeries, TCustomSeries)
ORVO_IMPLEMENT_CLASS(THorizLineSeries, TLineSeries)
ORVO_IMPLEMENT_CLASS(TPointSeries, TCustomSeries)

ORVO_PUBLISHED(TLineSeries) {
    using S = TLineSeries;
    P.Property("ClickableLine", &S::ClickableLine, &S::SetClickableLine).Default(true);
    P.Property("ColorEachLine", &S::ColorEachLine, &S::SetColorEachLine).Default(true);
    P.Property("Dark3D", &S::Dark3D, &S::SetDark3D).Default(true);
    P.Property("Gradient", &S::GetGradient, &S::SetGradient);
    P.Property("InvertedStairs", &S::InvertedStairs, &S::SetInvertedStairs).Default(false);
    P.Property("LineBrush", &S::LineBrush, &S::SetLineBrush).Default(bsSolid);
    P.Property("LineHeight", &S::LineHeight, &S::SetLineHeight).Default(0);
    P.Property("LinePen", &S::LinePen, &S::SetLinePen);
    P.Property("OutLine", &S::OutLine, &S::SetOutLine);
    P.Property("Pointer", &S::Pointer, &S::SetPointer);
    P.Property("Shadow", &S::Shadow, &S::SetShadow);
    P.Property("Stacked", &S::Stacked, &S::SetStacked).Default(cssNone);
    P.Property("Stairs", &S::Stairs, &S::SetStairs).Default(false);
    P.Property("Transparency", &S::GetTransparency, &S::SetTransparency).Default(0);
    P.Property("TreatNulls", &S::TreatNulls, &S::SetTreatNulls).Default(tnDontPaint);
    P.Property("OnClickPointer", &S::OnClickPointer);
    P.Property("OnGetPointerStyle", &S::OnGetPointerStyle);
}

ORVO_PUBLISHED(TPointSeries) {
    using S = TPointSeries;
    P.Property("ClickableLine", &S::ClickableLine, &S::SetClickableLine).Default(true);
    P.Property("Pointer", &S::Pointer, &S::SetPointer);
    P.Property("Transparency", &S::GetTransparency, &S::SetTransparency).Default(0);
    P.Property("OnClickPointer", &S::OnClickPointer);
    P.Property("OnGetPointerStyle", &S::OnGetPointerStyle);
}

// ---- TLineSeries -----------------------------------------------------------------------------

TLineSeries::TLineSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
    FDrawLine = true;
    SetAllowSinglePoint(false);
    // The pointer starts hidden: a line series shows points only when asked, e.g. by gallery index
    // 2.
    FPointer->SetVisible(false);
    IMandatoryPen2D = true;
    SetDrawBetweenPoints(true);
}

void TLineSeries::Assign(TPersistent* Source) {
    TCustomSeries::Assign(Source);
    // The pointer is hidden after copying unless the source is the same class or any TLineSeries.
    // A TPointSeries source therefore loses its visible pointer.
    if (Source && Source->ClassType() != ClassType() && !dynamic_cast<TLineSeries*>(Source))
        FPointer->SetVisible(false);
    // These are forced for every source, so an area or point source still gives a plain line.
    FDrawArea = false;
    FDrawLine = true;
}

TBrushStyle TLineSeries::LineBrush() const {
    // The line brush is the series brush FBrush, so both read and change the same style.
    return FBrush->Style();
}

void TLineSeries::SetLineBrush(TBrushStyle Value) {
    FBrush->SetStyle(Value);
}

void TLineSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
    (void)ValueIndex;
    (void)BackColor;
    if (FParent) FParent->Canvas()->AssignVisiblePen(LinePen());
    // The legend is filled with the line brush style, and BackColor is left unchanged.
    BrushStyle = LineBrush();
}

void TLineSeries::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    TCustomSeries::CreateSubGallery(AddSubChart);
    // The order of these names sets the meaning of SetSubGallery's indexes 1 to 8.
    for (const String* text : {&TeeMsg_Stairs, &TeeMsg_Points, &TeeMsg_Height, &TeeMsg_Hollow, &TeeMsg_Colors,
                               &TeeMsg_Marks, &TeeMsg_NoBorder, &TeeMsg_Outline})
        AddSubChart.FireAndForget(this, *text);
}

void TLineSeries::SetSubGallery(TChartSeries* ASeries, int Index) {
    auto* s = dynamic_cast<TLineSeries*>(ASeries);
    // A series of another class is left unchanged.
    if (!s) return;
    switch (Index) {
    case 1:
        s->SetStairs(true);
        break;
    case 2:
        s->Pointer()->SetVisible(true);
        break;
    case 3:
        s->SetLineHeight(5);
        break;
    case 4:
        s->SetLineBrush(bsClear);
        break;
    case 5:
        s->SetColorEachPoint(true);
        break;
    case 6:
        s->Marks()->SetVisible(true);
        break;
    case 7:
        s->LinePen()->SetVisible(false);
        break;
    case 8:
        s->OutLine()->SetVisible(true);
        break;
    default:
        TCustomSeries::SetSubGallery(ASeries, Index);
    }
}

// ---- THorizLineSeries ------------------------------------------------------------------------

THorizLineSeries::THorizLineSeries(TComponent* AOwner) : TLineSeries(AOwner) {
    SetHorizontal();
    SetCalcVisiblePoints(false);
    // Points are sorted by Y instead of X, because here Y runs along the series.
    XValues()->SetOrder(loNone);
    YValues()->SetOrder(loAscending);
}

int THorizLineSeries::CalcMarkLength() {
    // The marks sit beside the points, so their room comes from the widest mark.
    return MaxMarkWidth();
}

void THorizLineSeries::DrawMark(int ValueIndex, const String& St, TSeriesMarkPosition* APosition) {
    const int distance = MarksCalloutDistance(FMarks);
    int length = MarksCalloutLength(FMarks) + distance;
    // A mark for a point left of the origin goes to the left. With distance 5, callout length 10
    // and width 40, length becomes -55, LeftTop.X moves by -35, ArrowTo.X by -55 and ArrowFrom.X
    // by -5. On the right, LeftTop.X moves by 15 + 20.
    const bool leftOfOrigin = APosition->ArrowFrom.X < GetOriginPos(ValueIndex);
    if (leftOfOrigin) length = -length - APosition->Width;
    APosition->LeftTop.X += length + APosition->Width / 2;
    APosition->LeftTop.Y += APosition->Height / 2;
    APosition->ArrowTo.X += length;
    APosition->ArrowFrom.X += leftOfOrigin ? -distance : distance;
    TCustomSeries::DrawMark(ValueIndex, St, APosition);
}

// ---- TPointSeries ----------------------------------------------------------------------------

TPointSeries::TPointSeries(TComponent* AOwner) : TCustomSeries(AOwner) {
    FixedPointSettings();
    // Callouts start at length 0 for every point series, Gantt included.
    SetMarksCalloutLength(FMarks, 0);
}

void TPointSeries::FixedPointSettings() {
    // Used by the constructor and by Assign, so these four settings hold whatever the source was.
    FPointer->SetVisible(true);
    FDrawArea = false;
    FDrawLine = false;
    FClickableLine = false;
}

void TPointSeries::Assign(TPersistent* Source) {
    TCustomSeries::Assign(Source);
    FixedPointSettings();
}

int TPointSeries::GetTransparency() {
    // Transparency is kept on the pointer, the only thing this series draws.
    return FPointer->Transparency();
}

void TPointSeries::SetTransparency(int Value) {
    FPointer->SetTransparency(Value);
}

void TPointSeries::SetColorEachPoint(bool Value) {
    TCustomSeries::SetColorEachPoint(Value);
    // Switching it on gives the pointer clTeeColor. Switching it off leaves the pointer colour as
    // it was.
    if (Value) FPointer->SetColor(clTeeColor);
}

void TPointSeries::PrepareForGallery(bool IsEnabled) {
    TCustomSeries::PrepareForGallery(IsEnabled);
    if (!FParent) return;
    // A parent wider than 49 pixels gets size 6, so width 50 gives 6 and width 49 gives 4.
    const int size = FParent->Width() > 49 ? 6 : 4;
    FPointer->SetHorizSize(size);
    FPointer->SetVertSize(size);
    // The second series of the chart uses triangles, to tell it apart from the first.
    if (FParent->SeriesCount() > 1 && FParent->Series(1) == this) FPointer->SetStyle(psTriangle);
}

void TPointSeries::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    TCustomSeries::CreateSubGallery(AddSubChart);
    AddSubChart.FireAndForget(this, TeeMsg_Colors);
    AddSubChart.FireAndForget(this, TeeMsg_Marks);
    AddSubChart.FireAndForget(this, TeeMsg_Hollow);
    AddSubChart.FireAndForget(this, TeeMsg_NoBorder);
    AddSubChart.FireAndForget(this, TeeMsg_Gradient);
    // The eight pointer-shape entries are offered only when CanDoExtra allows them. They are
    // SetSubGallery indexes 6 to 13.
    if (!CanDoExtra()) return;
    for (const String* text : {&TeeMsg_Point2D, &TeeMsg_Triangle, &TeeMsg_Star, &TeeMsg_Circle,
                               &TeeMsg_DownTri, &TeeMsg_Cross, &TeeMsg_Diamond, &TeeMsg_Hexagon})
        AddSubChart.FireAndForget(this, *text);
}

void TPointSeries::SetSubGallery(TChartSeries* ASeries, int Index) {
    auto* s = dynamic_cast<TPointSeries*>(ASeries);
    // A series of another class is left unchanged.
    if (!s) return;
    TSeriesPointer* p = s->Pointer();
    switch (Index) {
    case 1:
        s->SetColorEachPoint(true);
        return;
    case 2:
        s->Marks()->SetVisible(true);
        return;
    case 3:
        p->Brush()->SetStyle(bsClear);
        return;
    case 4:
        p->Pen()->SetVisible(false);
        return;
    case 5:
        p->Gradient()->SetVisible(true);
        return;
    default:
        break;
    }
    // Without CanDoExtra, indexes 6 to 13 do nothing and are not passed on. Indexes above 13 go to
    // the inherited handling.
    if (Index >= 6 && Index <= 13 && !CanDoExtra()) return;
    switch (Index) {
    case 6:
        p->SetDraw3D(false);
        break;
    case 7:
        p->SetStyle(psTriangle);
        break;
    case 8:
        p->SetStyle(psStar);
        break;
    case 9:
        p->SetStyle(psCircle);
        p->SetHorizSize(8);
        // A circle is set to 8 by 8, larger than the gallery's 6 or 4.
        p->SetVertSize(8);
        break;
    case 10:
        p->SetStyle(psDownTriangle);
        break;
    case 11:
        p->SetStyle(psCross);
        break;
    case 12:
        p->SetStyle(psDiamond);
        break;
    case 13:
        p->SetStyle(psHexagon);
        break;
    default:
        TCustomSeries::SetSubGallery(ASeries, Index);
    }
}
