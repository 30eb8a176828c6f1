/*
 * Draws a pie or donut series, in flat or 3D form. Each frame, DoBeforeDrawChart sorts the points,
 * drops the previous synthetic other point, renumbers X to 0..n-1, tags small points with
 * OtherSliceMember and appends one point at OtherSliceX holding their sum. CalcAngles then turns
 * absolute values into angle ranges in FAngles, which DrawPie, DrawMark, CalcSelectionPos and
 * CalcClickedPie all read. FExplodedSlice and FSliceHeights hold per-point percentages kept in
 * step with point indices by Delete and SwapValueIndex. IBiggestExploded records which exploded
 * entry the ExplodeBiggest rule wrote, so the rule can undo it.
 */
#include "chart/series/PieSeries.h"

#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HitTests.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

ORVO_IMPLEMENT_CLASS(TSliceValueList, TObject)
ORVO_IMPLEMENT_CLASS(TPieOtherSlice, TPersistent)
ORVO_IMPLEMENT_CLASS(TPieMarks, TPersistent)
ORVO_IMPLEMENT_CLASS(TPieSeries, TCircledSeries)
ORVO_IMPLEMENT_ENUM_TYPE(TPieOtherStyle, "poNone", "poBelowPercent", "poBelowValue")
ORVO_IMPLEMENT_ENUM_TYPE(TMultiPie, "mpAutomatic", "mpDisabled")

ORVO_PUBLISHED(TPieOtherSlice) {
    using S = TPieOtherSlice;
    P.Property("Color", &S::Color, &S::SetColor).Type(TypeInfoTColor()).Stored(&S::IsColorStored);
    // Storing and showing are both tied to HasLegend, so a series without an other-slice legend
    // writes nothing here; the getter itself would create a legend on its first call.
    P.Property("Legend", &S::Legend, &S::SetLegend).Stored(&S::HasLegend).Present(&S::HasLegend);
    P.Property("Style", &S::Style, &S::SetStyle).Default(poNone);
    // Streams StoredText rather than Text(), because Text() puts the default caption in place of
    // an empty FText.
    P.Property("Text", &S::StoredText, &S::SetText).Stored(&S::IsTextStored);
    P.Property("Value", &S::Value, &S::SetValue);
}

ORVO_PUBLISHED(TPieMarks) {
    using S = TPieMarks;
    P.Property("LegSize", &S::LegSize, &S::SetLegSize).Default(0);
    P.Property("VertCenter", &S::VertCenter, &S::SetVertCenter).Default(false);
}

ORVO_PUBLISHED(TPieSeries) {
    using S = TPieSeries;
    // In degrees, converted to radians in CalcAngles; 180 gives the half pie used by the SemiPie
    // sub-gallery entry.
    P.Property("AngleSize", &S::AngleSize, &S::SetAngleSize).Default(360);
    P.Property("AutoMarkPosition", &S::AutoMarkPosition, &S::SetAutoMarkPosition).Default(true);
    // Each point takes a palette colour by default: switched off, that is stored.
    P.Property("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint).Default(true);
    P.Property("CircleBackColor", &S::CircleBackColor, &S::SetCircleBackColor)
        .Type(TypeInfoTColor())
        .Stored(&S::IsCircleBackColorStored);
    P.Property("Dark3D", &S::Dark3D, &S::SetDark3D).Default(true);
    P.Property("DarkPen", &S::DarkPen, &S::SetDarkPen).Default(0);
    // A percentage of the radius, applied to the largest visible value by CalcExplodeBiggest; 0
    // turns the rule off.
    P.Property("ExplodeBiggest", &S::ExplodeBiggest, &S::SetExplodeBiggest).Default(0);
    P.Property("Gradient", &S::Gradient, &S::SetGradient);
    // Positive values brighten the gradient's start colour from each slice colour and negative
    // values darken it (see SetSliceGradient); 0 keeps a white start.
    P.Property("GradientBright", &S::GradientBright, &S::SetGradientBright).Default(0);
    P.Property("MultiPie", &S::MultiPie, &S::SetMultiPie).Default(mpAutomatic);
    P.Property("OtherSlice", &S::OtherSlice, &S::SetOtherSlice);
    P.Property("PieMarks", &S::PieMarks, &S::SetPieMarks);
    P.Property("PiePen", &S::PiePen, &S::SetPen);
    P.Property("PieValues", &S::PieValues, &S::SetPieValues);
    P.Property("RotationAngle", &S::RotationAngle, &S::SetRotationAngle).Default(0);
    P.Property("UsePatterns", &S::UsePatterns, &S::SetUsePatterns).Default(false);
}

// ---- slice lists -----------------------------------------------------------------------------

int TSliceValueList::Value(int Index) const {
    // Out-of-range indices read as 0, so a list may be shorter than the point count: missing
    // entries mean no explode and, for heights, are handled by SliceEndZ.
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : 0;
}

void TSliceValueList::SetValueQuiet(int Index, int Value) {
    if (Index < 0) return;
    // Grows the list with zeros up to Index, so setting index 4 on an empty list gives entries
    // 0,0,0,0,Value; no repaint is asked for, which lets the drawing code write here mid-frame.
    if (Index >= Count()) FItems.resize(size_t(Index) + 1, 0);
    FItems[size_t(Index)] = Value;
}

void TSliceValueList::SetValue(int Index, int Value) {
    if (Index < 0) return;
    const int old = this->Value(Index);
    SetValueQuiet(Index, Value);
    // Repaints only when the stored value really changes and the list has an owner.
    if (old != Value && OwnerSeries) OwnerSeries->Repaint();
}

void TSliceValueList::Delete(int Index) {
    if (Index >= 0 && Index < Count()) FItems.erase(FItems.begin() + Index);
}

// Negative indices are ignored; otherwise the list is first padded with zeros to cover the larger
// index, so swapping in a short list never reads past its end.
void TSliceValueList::Exchange(int Index1, int Index2) {
    const int n = std::max(Index1, Index2);
    if (Index1 < 0 || Index2 < 0) return;
    if (n >= Count()) FItems.resize(size_t(n) + 1, 0);
    std::swap(FItems[size_t(Index1)], FItems[size_t(Index2)]);
}

// ---- other slice and pie marks ---------------------------------------------------------------

void TPieOtherSlice::Changed() {
    if (FOwner) FOwner->Repaint();
}

TPieOtherSlice::~TPieOtherSlice() {
    delete FLegend;
}

// Created on first use, hidden, and bound to the owning series; with no owner it gets no chart,
// and DrawOtherSliceLegend then skips it.
TChartLegend* TPieOtherSlice::Legend() {
    if (!FLegend) {
        FLegend = new TChartLegend(FOwner ? FOwner->ParentChart() : nullptr);
        FLegend->SetVisible(false);
        FLegend->SetSeries(FOwner);
    }
    return FLegend;
}

// A null value deletes the legend; otherwise the value is copied into this slice's own legend
// (created if needed), which is then pointed back at the owning series.
void TPieOtherSlice::SetLegend(TChartLegend* Value) {
    if (!Value) {
        delete FLegend;
        FLegend = nullptr;
        Changed();
        return;
    }
    Legend()->Assign(Value);
    FLegend->SetSeries(FOwner);
}

void TPieOtherSlice::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TPieOtherSlice*>(Source)) {
        // Goes through SetLegend, so a source without a legend deletes this slice's legend instead
        // of keeping it.
        SetLegend(s->FLegend);
        FColor = s->FColor;
        FStyle = s->FStyle;
        FText = s->FText;
        FValue = s->FValue;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TPieOtherSlice::SetColor(TColor Value) {
    if (StoreIfChanged(FColor, Value)) Changed();
}
void TPieOtherSlice::SetStyle(TPieOtherStyle Value) {
    if (StoreIfChanged(FStyle, Value)) Changed();
}
String TPieOtherSlice::Text() const {
    // An empty text falls back to the library's default caption for the other slice.
    return FText.isEmpty() ? TeeMsg_PieOther : FText;
}
void TPieOtherSlice::SetText(const String& Value) {
    if (StoreIfChanged(FText, Value)) Changed();
}
void TPieOtherSlice::SetValue(double Value) {
    if (StoreIfChanged(FValue, Value)) Changed();
}

void TPieMarks::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TPieMarks*>(Source)) {
        FLegSize = s->FLegSize;
        FVertCenter = s->FVertCenter;
        if (FOwner) FOwner->Repaint();
        return;
    }
    TPersistent::Assign(Source);
}

void TPieMarks::SetLegSize(int Value) {
    // Held within the pixel limit: the leg is added to mark positions.
    if (StoreIfChanged(FLegSize, ClampPx(Value)) && FOwner) FOwner->Repaint();
}
void TPieMarks::SetVertCenter(bool Value) {
    if (StoreIfChanged(FVertCenter, Value) && FOwner) FOwner->Repaint();
}

// ---- construction ----------------------------------------------------------------------------

TPieSeries::TPieSeries(TComponent* AOwner) : TCircledSeries(AOwner) {
    // Both lists are owned by the series so that SetValue can ask it to repaint.
    FExplodedSlice = new TSliceValueList(this);
    FSliceHeights = new TSliceValueList(this);
    FOtherSlice = new TPieOtherSlice(this);
    FPieMarks = new TPieMarks(this);
    // X holds slice positions that DoBeforeDrawChart rewrites each frame, not user data, so it
    // carries no name.
    XValues()->SetName(String());
    YValues()->SetName(TeeMsg_ValuesPie);
    Marks()->SetVisible(true);
    SetColorEachPoint(true);
    // White radial start colour matches GradientBright 0; SetSliceGradient sets the end colour per
    // slice.
    FCircleGradient->SetStartColor(clWhite);
    FCircleGradient->SetDirection(gdRadial);
    IUseSeriesColor = false;
    IUseNotMandatory = false;
}

TPieSeries::~TPieSeries() {
    // ClearLists tests these pointers before use, so each is nulled once deleted.
    delete FPieMarks;
    FPieMarks = nullptr;
    delete FOtherSlice;
    FOtherSlice = nullptr;
    delete FSliceHeights;
    FSliceHeights = nullptr;
    delete FExplodedSlice;
    FExplodedSlice = nullptr;
}

void TPieSeries::Assign(TPersistent* Source) {
    // Fields are copied directly, with no repaint per field; the other slice and pie marks are
    // copied through their own Assign, and the base class then copies the rest.
    if (auto* s = dynamic_cast<TPieSeries*>(Source)) {
        FAngleSize = s->FAngleSize;
        FAutoMarkPosition = s->FAutoMarkPosition;
        FDark3D = s->FDark3D;
        FDarkPen = s->FDarkPen;
        FDonutPercent = s->FDonutPercent;
        FExplodeBiggest = s->FExplodeBiggest;
        FGradientBright = s->FGradientBright;
        FMultiPie = s->FMultiPie;
        FUsePatterns = s->FUsePatterns;
        FOtherSlice->Assign(s->FOtherSlice);
        FPieMarks->Assign(s->FPieMarks);
    }
    inherited::Assign(Source);
}

String TPieSeries::GetEditorClass() {
    return QStringLiteral("TPieSeriesEditor");
}

// ---- properties ------------------------------------------------------------------------------

void TPieSeries::SetExplodeBiggest(int Value) {
    // Recomputed at once so the previous biggest slice loses its explode and the new one gets
    // Value; with 0 no slice is chosen and only the reset happens.
    FExplodeBiggest = Value;
    CalcExplodeBiggest();
    Repaint();
}

void TPieSeries::SetGradientBright(int Value) {
    FGradientBright = Value;
    // Only a zero value resets the start colour here; nonzero values are applied per slice in
    // SetSliceGradient.
    if (Value == 0) FCircleGradient->SetStartColor(clWhite);
    Repaint();
}

void TPieSeries::SetMultiPie(TMultiPie Value) {
    if (StoreIfChanged(FMultiPie, Value)) Repaint();
}

// ---- points ----------------------------------------------------------------------------------

bool TPieSeries::BelongsToOtherSlice(int ValueIndex) {
    // Grouped points keep their data but are marked by the OtherSliceMember X value that
    // DoBeforeDrawChart writes.
    return ValueIndex >= 0 && ValueIndex < Count() && XValues()->Value(ValueIndex) == OtherSliceMember;
}

void TPieSeries::Delete(int ValueIndex) {
    // The slice lists and IBiggestExploded are shifted down with the points so they stay aligned;
    // with IBiggestExploded 5, deleting point 2 makes it 4, and deleting point 5 clears it.
    inherited::Delete(ValueIndex);
    FExplodedSlice->Delete(ValueIndex);
    FSliceHeights->Delete(ValueIndex);
    if (IBiggestExploded == ValueIndex)
        IBiggestExploded = -1;
    else if (IBiggestExploded > ValueIndex)
        --IBiggestExploded;
}

void TPieSeries::SwapValueIndex(int a, int b) {
    inherited::SwapValueIndex(a, b);
    for (TSliceValueList* list : {FExplodedSlice, FSliceHeights}) {
        // An empty list means no slice uses it, so there is nothing to keep aligned.
        if (list->Count() == 0) continue;
        // A shorter list is first padded up to Count by writing its last entry (0 if missing);
        // with 5 points and 2 entries, index 4 gets 0 and the list reaches 5 entries.
        if (list->Count() < Count()) list->SetValueQuiet(Count() - 1, list->Value(Count() - 1));
        list->Exchange(a, b);
    }
    // The biggest-slice marker follows its point across the swap.
    if (IBiggestExploded == a)
        IBiggestExploded = b;
    else if (IBiggestExploded == b)
        IBiggestExploded = a;
}

void TPieSeries::Clear() {
    inherited::Clear();
    // Emptying FAngles makes DrawAllValues see a size mismatch and recompute the angles.
    FAngles.clear();
}

void TPieSeries::ClearLists() {
    inherited::ClearLists();
    if (FExplodedSlice) FExplodedSlice->Clear();
    if (FSliceHeights) FSliceHeights->Clear();
    // Any explode written by the ExplodeBiggest rule has just been cleared with the list, so no
    // index is recorded.
    IBiggestExploded = -1;
}

void TPieSeries::CheckOrder() {
    // X holds slice positions, so points are kept ascending by them.
    XValues()->SetOrder(loAscending);
    Repaint();
}

void TPieSeries::WriteData(TStream* Stream) {
    // The synthetic other point is removed before streaming so it is never saved;
    // DoBeforeDrawChart rebuilds it. The base Delete leaves the slice lists and IBiggestExploded
    // alone.
    for (int i = 0; i < Count(); ++i)
        if (XValues()->Value(i) == OtherSliceX) {
            inherited::Delete(i);
            break;
        }
    inherited::WriteData(Stream);
}

int TPieSeries::CalcXPos(int ValueIndex) {
    // The other point's X is the OtherSliceX marker rather than a slice position, so it gets
    // position 0.
    if (ValueIndex >= 0 && ValueIndex < Count() && XValues()->Value(ValueIndex) == OtherSliceX) return 0;
    return inherited::CalcXPos(ValueIndex);
}

double TPieSeries::MaxXValue() {
    // The X and Y extents report the axes' own limits rather than values taken from the points.
    return GetHorizAxis() ? GetHorizAxis()->Maximum() : 0;
}
double TPieSeries::MinXValue() {
    return GetHorizAxis() ? GetHorizAxis()->Minimum() : 0;
}
double TPieSeries::MaxYValue() {
    return GetVertAxis() ? GetVertAxis()->Maximum() : 0;
}
double TPieSeries::MinYValue() {
    return GetVertAxis() ? GetVertAxis()->Minimum() : 0;
}

void TPieSeries::CalcZOrder() {
    SetCalculatedZOrder(-1);
}

bool TPieSeries::MoreSameZOrder() {
    return false;
}

int TPieSeries::PieCount() {
    // Counts active series of the same class, this one included when active; DoBeforeDrawValues
    // lays them out in a grid.
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return 0;
    int n = 0;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->GetSeries(i);
        if (s->Active() && SameClass(s)) ++n;
    }
    return n;
}

// ---- legend ----------------------------------------------------------------------------------

bool TPieSeries::DrawingOtherLegend() const {
    // True only while DrawOtherSliceLegend has set ILegend to the other slice's legend; the legend
    // mapping methods below then list grouped points instead of the rest.
    return ILegend && FOtherSlice->HasLegend() && ILegend == FOtherSlice->Legend();
}

// The synthetic other point carries OtherSliceX, not OtherSliceMember, so the main legend lists it
// along with the ungrouped points.
int TPieSeries::CountLegendItems() {
    int n = 0;
    for (int i = 0; i < Count(); ++i)
        if (BelongsToOtherSlice(i)) ++n;
    return DrawingOtherLegend() ? n : Count() - n;
}

// Skips points that belong to the other legend. With points 0 to 4 and 1 and 3 grouped, main
// legend row 2 reaches k = 2 at point 4; a row past the end is returned unchanged.
int TPieSeries::LegendToValueIndex(int LegendIndex) {
    const bool own = DrawingOtherLegend();
    int k = -1;
    for (int i = 0; i < Count(); ++i) {
        if (BelongsToOtherSlice(i) != own) continue;
        if (++k == LegendIndex) return i;
    }
    return LegendIndex;
}

// ---- gallery ---------------------------------------------------------------------------------

void TPieSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
    (void)OnlyMandatory;
    const String* samples[] = {&TeeMsg_PieSample1, &TeeMsg_PieSample2, &TeeMsg_PieSample3,
                               &TeeMsg_PieSample4, &TeeMsg_PieSample5, &TeeMsg_PieSample6,
                               &TeeMsg_PieSample7, &TeeMsg_PieSample8};
    // Names cycle with i % 8, so a ninth point reuses the first name.
    for (int i = 0; i < NumValues; ++i)
        Add(RandomValue(1000) + 1, *samples[i % 8], clTeeColor);
}

int TPieSeries::NumSampleValues() {
    return 8;
}

void TPieSeries::DisableRotation() {
    TCustomAxisPanel* chart = ParentChart();
    // Sets a fixed non-orthogonal, unrotated view; a chart without 3D options is left alone.
    if (!chart || !chart->View3DOptions()) return;
    TView3DOptions* o = chart->View3DOptions();
    o->SetOrthogonal(false);
    o->SetRotation(0);
    o->SetElevation(305);
}

void TPieSeries::StyleChart(TCustomAxisPanel* Chart) {
    // Chart is dereferenced without a null test, unlike ParentChart in the neighbouring methods.
    if (!Chart->View3DOptions()) return;
    TView3DOptions* o = Chart->View3DOptions();
    o->SetOrthogonal(false);
    o->SetRotation(360);
    o->SetElevation(315);
    o->SetPerspective(0);
    o->SetTilt(0);
}

void TPieSeries::PrepareForGallery(bool IsEnabled) {
    // The gallery preview always shows the eight sample slices with full marks, the circle
    // gradient on and a fixed view.
    inherited::PrepareForGallery(IsEnabled);
    Clear();
    FillSampleValues(8);
    if (TCustomAxisPanel* chart = ParentChart()) chart->SetChart3DPercent(75);
    Marks()->SetDrawEvery(1);
    FCircleGradient->SetVisible(true);
    DisableRotation();
    SetColorEachPoint(IsEnabled);
}

void TPieSeries::GalleryChanged3D(bool Is3D) {
    inherited::GalleryChanged3D(Is3D);
    DisableRotation();
    // A flat pie is kept circular; in 3D the circled constraint is dropped.
    SetCircled(!Is3D);
}

void TPieSeries::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    inherited::CreateSubGallery(AddSubChart);
    // The seven captions match, in order, cases 1 to 7 of SetSubGallery.
    for (const String* s : {&TeeMsg_Patterns, &TeeMsg_Exploded, &TeeMsg_Shadow, &TeeMsg_Marks,
                            &TeeMsg_SemiPie, &TeeMsg_NoBorder, &TeeMsg_DarkPen})
        AddSubChart.FireAndForget(this, *s);
}

void TPieSeries::SetSubGallery(TChartSeries* ASeries, int Index) {
    auto* s = dynamic_cast<TPieSeries*>(ASeries);
    // Any other series class is left unchanged.
    if (!s) return;
    switch (Index) {
    case 1:
        s->SetUsePatterns(true);
        s->Gradient()->SetVisible(false);
        break;
    case 2:
        s->SetExplodeBiggest(30);
        break;
    case 3:
        s->Shadow()->SetHorizSize(10);
        s->Shadow()->SetVertSize(10);
        break;
    case 4:
        s->Marks()->SetVisible(true);
        // The marks preview replaces the data with two slices, 30 and 70.
        s->Clear();
        s->Add(30, QStringLiteral("A"));
        s->Add(70, QStringLiteral("B"));
        break;
    case 5:
        s->SetAngleSize(180);
        break;
    case 6:
        s->Pen()->SetVisible(false);
        break;
    case 7:
        s->SetDarkPen(32);
        break;
    default:
        break;
    }
}

// ---- before drawing: grouping and layout ----------------------------------------------------

namespace {
// Changes made to the points while a frame is being drawn must not ask for another frame.
class TNoRepaint {
public:
    // The old flag is read only when there is a chart; with a null chart both the constructor and
    // the destructor do nothing.
    explicit TNoRepaint(TCustomAxisPanel* Chart) : FChart(Chart), FOld(Chart && Chart->AutoRepaint()) {
        if (FChart) FChart->SetAutoRepaint(false);
    }
    ~TNoRepaint() {
        if (FChart) FChart->SetAutoRepaint(FOld);
    }
    // Copying is removed so the saved flag is restored exactly once.
    TNoRepaint(const TNoRepaint&) = delete;
    TNoRepaint& operator=(const TNoRepaint&) = delete;

private:
    TCustomAxisPanel* FChart;
    bool FOld;
};
} // namespace

void TPieSeries::DoBeforeDrawChart() {
    inherited::DoBeforeDrawChart();
    // Every point edit below runs with automatic repaint off and is restored on every return path.
    const TNoRepaint quiet(ParentChart());
    // The user may have moved the other slice's mark; the new other slice keeps it.
    std::unique_ptr<TSeriesMarkPosition> customMark;
    int other = -1;
    // The old other point is found before it is deleted, because its index, and with it its mark
    // position, is lost afterwards.
    for (int i = 0; i < Count(); ++i)
        if (XValues()->Value(i) == OtherSliceX) {
            other = i;
            break;
        }
    if (other != -1) {
        TSeriesMarkPosition* p = Marks()->Positions()->Get(other);
        if (p && p->Custom) {
            customMark = std::make_unique<TSeriesMarkPosition>();
            customMark->Assign(p);
        }
    }
    // Sorting runs while the old other point is still present; the point is removed just after.
    if (YValues()->Order() != loNone) YValues()->Sort();
    for (int i = 0; i < Count(); ++i)
        if (XValues()->Value(i) == OtherSliceX) {
            inherited::Delete(i);
            break;
        }
    // Emptying the angles forces CalcAngles to run again at draw time.
    FAngles.clear();
    // Renumbering X to 0..n-1 also wipes last frame's OtherSliceMember tags, so grouping starts
    // afresh.
    for (int i = 0; i < Count(); ++i)
        XValues()->SetValueQuiet(i, i);
    XValues()->SetModified(true);

    const double total = YValues()->TotalABS();
    // No grouping with style poNone, and none when the absolute total is zero, which would divide
    // by zero in the percent test.
    if (FOtherSlice->Style() == poNone || total <= 0) return;
    double sum = 0;
    bool grouped = false;
    for (int i = 0; i < Count(); ++i) {
        const double a = std::fabs(YValues()->Value(i));
        // In percent mode the share is compared: a total of 200 and a value of 6 give 3, which is
        // grouped when the threshold Value is 5; in value mode the absolute value itself is
        // compared.
        const double v = FOtherSlice->Style() == poBelowPercent ? a * 100.0 / total : a;
        if (v < FOtherSlice->Value()) {
            XValues()->SetValueQuiet(i, OtherSliceMember);
            sum += a;
            grouped = true;
        }
    }
    if (!grouped) return;
    // The new point goes at OtherSliceX with the other slice's caption and colour; it is what
    // WriteData and the next frame remove.
    const int index = AddXY(OtherSliceX, sum, FOtherSlice->Text(), FOtherSlice->Color());
    // Grouped points count once: the new slice stands for them in the total.
    YValues()->SetTotalABS(YValues()->TotalABS() - sum);
    // A user-placed mark on the old other point is carried to the new one.
    if (customMark && index >= 0) {
        TSeriesMarkPosition* p = Marks()->Positions()->Ensure(index);
        p->Assign(customMark.get());
    }
}

void TPieSeries::DoBeforeDrawValues() {
    TCustomAxisPanel* chart = ParentChart();
    // Saved so DoAfterDrawValues can put back the plotting box this method narrows.
    if (chart) IOldChartRect = chart->ChartRect;
    const int n = PieCount();
    // With mpAutomatic and at least two active pies, each pie gets one grid cell; k is the number
    // of active pies before this one in series order.
    if (chart && FMultiPie == mpAutomatic && n >= 2) {
        int k = 0;
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->GetSeries(i);
            if (s == this) break;
            if (s->Active() && SameClass(s)) ++k;
        }
        // Columns round the square root and rows round it plus one half: 3 pies give 1.73, so 2
        // columns and 2 rows, and the third (k = 2) takes column 0, row 1; 5 pies give 2 columns
        // and 3 rows.
        const double root = std::sqrt(double(n));
        const int cols = std::max(1, RoundPx(root));
        const int rows = std::max(1, RoundPx(root + 0.5));
        const TRect& r = chart->ChartRect;
        const int w = (r.Right - r.Left) / cols;
        const int h = (r.Bottom - r.Top) / rows;
        const int col = k % cols;
        const int row = k / cols;
        const TRect cell{r.Left + col * w, r.Top + row * h, r.Left + (col + 1) * w, r.Top + (row + 1) * h};
        // In 3D the cell is projected through the canvas before it becomes the plotting box.
        chart->ChartRect = chart->View3D() ? chart->Canvas()->CalcRect3D(cell, 0) : cell;
    }
    inherited::DoBeforeDrawValues();
}

void TPieSeries::DoAfterDrawValues() {
    if (TCustomAxisPanel* chart = ParentChart()) chart->ChartRect = IOldChartRect;
    inherited::DoAfterDrawValues();
}

void TPieSeries::CalcFirstLastVisibleIndex() {
    // With grouping on, the base range is used; otherwise paging picks the range, and the base
    // range is used when paging yields none.
    if (FOtherSlice->Style() != poNone) {
        inherited::CalcFirstLastVisibleIndex();
        return;
    }
    int first = -1;
    int last = -1;
    CalcFirstLastPage(first, last);
    FFirstVisibleIndex = first;
    FLastVisibleIndex = last;
    if (first == -1) inherited::CalcFirstLastVisibleIndex();
}

// ---- angles and explode ----------------------------------------------------------------------

void TPieSeries::CalcAngles() {
    // The total angle in radians; for 360 degrees this is 2π.
    const double full = FAngleSize * std::numbers::pi / 180.0;
    const int first = FirstValueIndex();
    const int last = LastValueIndex();
    double total;
    // With grouping, or with no visible range, the absolute total is used (corrected for the
    // grouped points in DoBeforeDrawChart); otherwise only the visible page is summed, so a page
    // fills the whole pie.
    if (FOtherSlice->Style() != poNone || first == -1) {
        total = YValues()->TotalABS();
    } else {
        total = 0;
        for (int i = first; i <= last; ++i)
            total += std::fabs(YValues()->Value(i));
    }
    const double scale = total == 0 ? 0 : full / total;
    // Points outside first..last keep all-zero angles.
    FAngles.assign(size_t(Count()), TPieAngle{});
    if (first == -1) return;
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        TPieAngle& a = FAngles[size_t(i)];
        a.StartAngle = i == first ? 0 : FAngles[size_t(i - 1)].EndAngle;
        // With a zero total, each visible slice spans the whole angle.
        if (total == 0) {
            a.EndAngle = full;
        } else {
            // Grouped points add nothing, so their start and end angles are equal. Values 10, 30
            // and 60 over 360 degrees end at 0.2π, 0.8π and 2π.
            if (!BelongsToOtherSlice(i)) sum += std::fabs(YValues()->Value(i));
            // When the running sum reaches the total, the end is set to exactly the full angle, so
            // no rounding gap is left before the first slice.
            a.EndAngle = sum == total ? full : sum * scale;
            if (a.EndAngle > a.StartAngle + full) a.EndAngle = a.StartAngle + full;
        }
        a.MidAngle = (a.StartAngle + a.EndAngle) * 0.5;
    }
}

void TPieSeries::CalcExplodeBiggest() {
    int biggest = -1;
    // When a page size is set, only the visible page is searched; the i >= 0 test stops the loop
    // when that range is -1.
    if (FExplodeBiggest > 0 && Count() > 0) {
        int from = 0;
        int to = Count() - 1;
        if (ParentChart() && ParentChart()->MaxPointsPerPage() > 0) {
            CalcFirstLastVisibleIndex();
            from = FirstValueIndex();
            to = LastValueIndex();
        }
        // Signed values are compared and the first of equal values wins.
        for (int i = from; i >= 0 && i <= to; ++i)
            if (biggest == -1 || YValues()->Value(i) > YValues()->Value(biggest)) biggest = i;
    }
    // Only the current biggest slice stays exploded by this rule.
    if (IBiggestExploded != -1 && IBiggestExploded != biggest)
        FExplodedSlice->SetValueQuiet(IBiggestExploded, 0);
    IBiggestExploded = biggest;
    if (biggest != -1) FExplodedSlice->SetValueQuiet(biggest, FExplodeBiggest);
}

void TPieSeries::CalcExplodedRadius(int ValueIndex, int& AXRadius, int& AYRadius) {
    // Explode percentages widen the radius: 20 percent on a radius of 100 gives 120.
    const double f = 1 + FExplodedSlice->Value(ValueIndex) * 0.01;
    AXRadius = RoundPx(FXRadius * f);
    AYRadius = RoundPx(FYRadius * f);
}

void TPieSeries::CalcExplodedOffset(int ValueIndex, int& DX, int& DY) {
    DX = 0;
    DY = 0;
    // IsExploded is set by DrawAllValues; while it is false every slice stays at the centre.
    if (!IsExploded || FExplodedSlice->Count() == 0) return;
    const int e = FExplodedSlice->Value(ValueIndex);
    if (e <= 0 || ValueIndex < 0 || ValueIndex >= int(FAngles.size())) return;
    const double a = FAngles[size_t(ValueIndex)].MidAngle + IRotDegree;
    // With a mid angle plus rotation of 0, an explode of 30 and a radius of 100, DX is 30 and DY
    // is 0; DrawPie subtracts DY, so a positive sine moves the slice up.
    DX = RoundPx(std::cos(a) * FXRadius * e * 0.01);
    DY = RoundPx(std::sin(a) * FYRadius * e * 0.01);
}

int TPieSeries::SliceEndZ(int ValueIndex) {
    // Points past the list's end take the full depth; a listed height of 50 with StartZ 0 and EndZ
    // 100 gives 50.
    if (ValueIndex >= FSliceHeights->Count()) return EndZ;
    // The product in floating point, the sum wide: heights and depths may be any int.
    return CheckedInt(StartZ +
                      Round(double(FSliceHeights->Value(ValueIndex)) * (Int64(EndZ) - StartZ) * 0.01));
}

TBrushStyle TPieSeries::SliceBrushStyle(int ValueIndex) {
    const bool mono = ParentChart() && ParentChart()->Monochrome();
    if ((FUsePatterns || mono) && ValueIndex != -1) {
        static const TBrushStyle patterns[] = {bsHorizontal, bsVertical, bsFDiagonal,
                                               bsBDiagonal,  bsCross,    bsDiagCross};
        // The six hatches repeat every six slices, so index 7 gets bsVertical; index -1 stays
        // solid.
        return patterns[ValueIndex % 6];
    }
    return bsSolid;
}

// ---- drawing ---------------------------------------------------------------------------------

std::vector<int> TPieSeries::SortedSlices() {
    const double full = FAngleSize * std::numbers::pi / 180.0;
    // q is a quarter of the total angle, π/2 for a full pie; slices are ordered by how far their
    // rotated mid angle lies from q.
    const double q = full / 4;
    auto distance = [&](int i) {
        double t = FAngles[size_t(i)].MidAngle + IRotDegree;
        if (t > full) t -= full;
        // Over 360 degrees, a mid angle of π/2 gives distance 0 and one of 3π/2 gives π; a
        // distance past π is folded back as full minus d.
        if (t <= q) return q - t;
        double d = t - q;
        if (d > std::numbers::pi) d = full - d;
        return d;
    };
    std::vector<int> order;
    for (int i = FirstValueIndex(); i >= 0 && i <= LastValueIndex(); ++i)
        order.push_back(i);
    // Slices nearest q come first in the draw order; stable sorting keeps index order for equal
    // distances.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return distance(a) < distance(b); });
    return order;
}

void TPieSeries::DrawAllValues() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    // Recomputed each frame, since values may have changed since the last explode.
    if (FExplodeBiggest > 0) CalcExplodeBiggest();
    int maxIndex = -1;
    int maxExplode = 0;
    for (int i = FirstValueIndex(); i >= 0 && i <= LastValueIndex(); ++i)
        if (FExplodedSlice->Value(i) > maxExplode) {
            maxExplode = FExplodedSlice->Value(i);
            maxIndex = i;
        }
    if (FAngles.size() != size_t(Count())) CalcAngles();
    IsExploded = maxIndex != -1 || FSliceHeights->Count() > 0;
    // The circle shrinks by half the largest explode offset on each side so that slice stays
    // inside: a dx of 30 moves Left in by 15 and Right in by 15.
    if (maxIndex != -1) {
        int dx = 0;
        int dy = 0;
        CalcExplodedOffset(maxIndex, dx, dy);
        FCircleRect.Left += std::abs(dx) / 2;
        FCircleRect.Right -= std::abs(dx) / 2;
        FCircleRect.Top += std::abs(dy) / 2;
        FCircleRect.Bottom -= std::abs(dy) / 2;
        AdjustCircleRect();
        CalcRadius();
    }
    TCanvas3D* canvas = chart->Canvas();
    // The shadow is drawn before any slice, at a depth just in front of EndZ.
    if (FShadow->Visible()) FShadow->DrawEllipse(canvas, FCircleRect, EndZ - 10);
    const bool wasExploded = IsExploded;
    // Flat pies, and full unexploded 3D pies without a hole, are drawn in index order by the base
    // class; the rest go in SortedSlices order.
    if (!chart->View3D() || (!wasExploded && FDonutPercent <= 0 && FAngleSize == 360)) {
        inherited::DrawAllValues();
    } else {
        const std::vector<int> order = SortedSlices();
        const bool cutFaces = !wasExploded && (FDonutPercent > 0 || FAngleSize != 360);
        for (size_t k = 0; k < order.size(); ++k) {
            // For a donut or partial pie without explode, IsExploded, which Pie3D receives, is
            // switched on only for the first and the last slice drawn, then restored after the
            // loop.
            if (cutFaces) IsExploded = k == 0 || k + 1 == order.size();
            DrawValue(order[k]);
        }
        IsExploded = wasExploded;
    }
    // The other slice's legend is drawn last, over the slices.
    DrawOtherSliceLegend();
}

void TPieSeries::DrawOtherSliceLegend() {
    if (!FOtherSlice->HasLegend()) return;
    TChartLegend* legend = FOtherSlice->Legend();
    if (!legend->Visible() || !legend->Chart()) return;
    TCustomAxisPanel* chart = ParentChart();
    // The legend answers for this series while it draws; the plotting box it would make
    // room in is already drawn.
    const TRect chartRect = chart->ChartRect;
    ILegend = legend;
    // ILegend and ChartRect are restored on both normal and exceptional exit, since
    // CountLegendItems and LegendToValueIndex read ILegend.
    try {
        chart->Canvas()->FrontPlaneBegin();
        legend->DrawLegend();
        chart->Canvas()->FrontPlaneEnd();
    } catch (...) {
        ILegend = nullptr;
        chart->ChartRect = chartRect;
        throw;
    }
    ILegend = nullptr;
    chart->ChartRect = chartRect;
}

void TPieSeries::DrawValue(int ValueIndex) {
    TCustomAxisPanel* chart = ParentChart();
    // Circles under 5 pixels are not drawn, nor are grouped points or indices without angles.
    if (!chart || FCircleWidth < 5 || FCircleHeight < 5 || BelongsToOtherSlice(ValueIndex)) return;
    if (ValueIndex < 0 || ValueIndex >= int(FAngles.size())) return;
    TCanvas3D* canvas = chart->Canvas();
    const bool mono = chart->Monochrome();
    const TColor color = mono ? clBlack : ValueColor(ValueIndex);
    // A slice coloured clNone gets a clear brush, so only its outline is drawn.
    if (color == clNone) {
        canvas->Brush()->SetStyle(bsClear);
    } else {
        canvas->AssignBrush(Brush(), color, CalcCircleBackColor());
        canvas->Brush()->SetStyle(SliceBrushStyle(ValueIndex));
        if (FCircleGradient->Visible()) SetSliceGradient(color);
    }
    canvas->AssignVisiblePen(Pen());
    // With DarkPen set, the outline colour comes from ApplyDark on the slice colour with 255 -
    // DarkPen.
    if (FDarkPen > 0 && color != clNone) canvas->Pen()->SetColor(ApplyDark(color, Byte(255 - FDarkPen)));
    DrawPie(ValueIndex);
}

void TPieSeries::SetSliceGradient(TColor Color) {
    FCircleGradient->SetEndColor(Color);
    // The brightness is capped at 255 in either direction, so 300 and -300 act as 255; at 0 the
    // start colour is left as SetGradientBright last set it.
    if (FGradientBright > 0)
        FCircleGradient->SetStartColor(ApplyBright(Color, Byte(std::min(FGradientBright, 255))));
    else if (FGradientBright < 0)
        FCircleGradient->SetStartColor(ApplyDark(Color, Byte(std::min(-FGradientBright, 255))));
}

void TPieSeries::DrawPie(int ValueIndex) {
    TCanvas3D* canvas = ParentChart()->Canvas();
    int dx = 0;
    int dy = 0;
    CalcExplodedOffset(ValueIndex, dx, dy);
    const int cx = FCircleXCenter + dx;
    const int cy = FCircleYCenter - dy;
    const TPieAngle& a = FAngles[size_t(ValueIndex)];
    if (ParentChart()->View3D()) {
        // In 3D the rotation is added to both angles and the slice depth comes from SliceEndZ.
        canvas->Pie3D(cx, cy, FXRadius, FYRadius, StartZ, SliceEndZ(ValueIndex), a.StartAngle + IRotDegree,
                      a.EndAngle + IRotDegree, FDark3D, IsExploded, FDonutPercent,
                      FCircleGradient->Visible() ? FCircleGradient : nullptr);
    } else if (FDonutPercent <= 0) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        AngleToPos(a.StartAngle, FXRadius, FYRadius, x1, y1);
        AngleToPos(a.EndAngle, FXRadius, FYRadius, x2, y2);
        // A slice whose arc endpoints coincide is drawn only if it is the sole point or spans more
        // than one radian, so a full circle still draws while a zero-width slice is skipped.
        if (x1 != x2 || y1 != y2 || Count() == 1 || a.EndAngle - a.StartAngle > 1)
            canvas->Pie(FCircleRect.Left + dx, FCircleRect.Top - dy, FCircleRect.Right + dx,
                        FCircleRect.Bottom - dy, x1 + dx, y1 - dy, x2 + dx, y2 - dy);
    } else if (YValues()->Value(ValueIndex) != 0) {
        // Donut slices with a zero value are not drawn.
        canvas->Donut(cx, cy, FXRadius, FYRadius, a.StartAngle + IRotDegree, a.EndAngle + IRotDegree,
                      FDonutPercent);
    }
}

void TPieSeries::AntiOverlap(int First, int ValueIndex, TSeriesMarkPosition* APosition) {
    // Only marks from First up to this one are checked, so each mark gives way to marks placed
    // before it.
    for (int j = std::max(0, First); j < ValueIndex; ++j) {
        TSeriesMarkPosition* p = Marks()->Positions()->Get(j);
        if (!p || p == APosition || p->Width == 0) continue;
        const TRect a = APosition->Bounds();
        const TRect b = p->Bounds();
        if (a.Left >= b.Right || b.Left >= a.Right || a.Top >= b.Bottom || b.Top >= a.Bottom) continue;
        int move;
        // A mark above the other moves up until its bottom meets the other's top, otherwise down
        // below the other's bottom: top 100, height 20 against top 110 moves by -10 to 90; top 115
        // against top 110, height 20 moves by 15 to 130.
        if (APosition->LeftTop.Y < p->LeftTop.Y)
            move = p->LeftTop.Y - (APosition->LeftTop.Y + APosition->Height);
        else
            move = p->LeftTop.Y + p->Height - APosition->LeftTop.Y;
        APosition->LeftTop.Y += move;
        APosition->ArrowTo.Y += move;
        APosition->MidPoint.Y += move;
    }
}

void TPieSeries::DrawMark(int ValueIndex, const String& St, TSeriesMarkPosition* APosition) {
    if (BelongsToOtherSlice(ValueIndex) || ValueIndex >= int(FAngles.size())) return;
    TCustomAxisPanel* chart = ParentChart();
    // Positions the user moved are kept; only the callout is drawn for them.
    if (!APosition->Custom) {
        int rx = 0;
        int ry = 0;
        CalcExplodedRadius(ValueIndex, rx, ry);
        APosition->ArrowFix = true;
        // Marks sit at the slice's own depth, so taller slices carry their labels higher.
        Marks()->SetZPosition(SliceEndZ(ValueIndex));
        const int d = MarksCalloutDistance();
        const int l = MarksCalloutLength() + d;
        const double mid = FAngles[size_t(ValueIndex)].MidAngle;
        // The callout runs from the exploded radius plus the callout distance to that radius plus
        // distance plus length, along the slice's mid angle.
        AngleToPos(mid, rx + l, ry + l, APosition->ArrowTo.X, APosition->ArrowTo.Y);
        AngleToPos(mid, rx + d, ry + d, APosition->ArrowFrom.X, APosition->ArrowFrom.Y);
        TPoint& to = APosition->ArrowTo;
        const bool right = to.X > FCircleXCenter;
        const bool below = to.Y > FCircleYCenter;
        // The label is placed on the side of the arrow tip facing away from the circle centre.
        APosition->LeftTop.X = right ? to.X : to.X - APosition->Width;
        APosition->LeftTop.Y = below ? to.Y : to.Y - APosition->Height;
        // VertCenter moves the tip half a label height toward the label's middle.
        if (FPieMarks->VertCenter()) to.Y += below ? APosition->Height / 2 : -(APosition->Height / 2);
        const int leg = FPieMarks->LegSize();
        APosition->HasMid = leg != 0;
        if (leg != 0) {
            APosition->MidPoint.Y = to.Y;
            const int from = APosition->ArrowFrom.X;
            // On the right, the leg's corner sits leg pixels before the tip; with the tip at 200,
            // a leg of 30 and the arrow start at 180, the corner would be 170, left of the start,
            // so the corner becomes 180 and the tip and label move out to 230. The left side
            // mirrors this.
            if (right) {
                const int m = to.X - leg;
                if (m < from) {
                    APosition->MidPoint.X = from;
                    to.X += leg;
                    APosition->LeftTop.X = to.X;
                } else {
                    APosition->MidPoint.X = m;
                }
            } else {
                const int m = to.X + leg;
                if (from < m) {
                    APosition->MidPoint.X = from;
                    to.X = from - leg;
                    APosition->LeftTop.X = to.X - APosition->Width;
                } else {
                    APosition->MidPoint.X = m;
                }
            }
        }
        // Automatic overlap removal runs only for marks placed here, not for custom positions.
        if (FAutoMarkPosition) AntiOverlap(FirstValueIndex(), ValueIndex, APosition);
    }
    // The line from the slice to its mark, through the leg's corner when there is one.
    if (chart && MarksCalloutLength() > 0) {
        TCanvas3D* canvas = chart->Canvas();
        canvas->AssignVisiblePen(Marks()->Pen());
        canvas->Pen()->SetStyle(psSolid);
        const int z = Marks()->ZPosition();
        canvas->MoveTo3D(APosition->ArrowFrom.X, APosition->ArrowFrom.Y, z);
        // The line is drawn at the marks' Z position, through the leg corner when HasMid is set.
        if (APosition->HasMid) canvas->LineTo3D(APosition->MidPoint.X, APosition->MidPoint.Y, z);
        canvas->LineTo3D(APosition->ArrowTo.X, APosition->ArrowTo.Y, z);
    }
    inherited::DrawMark(ValueIndex, St, APosition);
}

void TPieSeries::CheckOtherSeriesMarks() {}

void TPieSeries::CalcSelectionPos(int ValueIndex, int& X, int& Y) {
    // Selection is shown at the mid angle on the exploded radius; indices without angles use the
    // base position.
    if (ValueIndex >= 0 && ValueIndex < int(FAngles.size())) {
        int rx = 0;
        int ry = 0;
        CalcExplodedRadius(ValueIndex, rx, ry);
        AngleToPos(FAngles[size_t(ValueIndex)].MidAngle, rx, ry, X, Y);
        return;
    }
    inherited::CalcSelectionPos(ValueIndex, X, Y);
}

// ---- clicks ----------------------------------------------------------------------------------

int TPieSeries::Clicked(int X, int Y) {
    const int result = inherited::Clicked(X, Y);
    // The base hit test is tried first, and the slice polygons are tested only when it finds
    // nothing.
    return result != -1 ? result : CalcClickedPie(X, Y, true);
}

int TPieSeries::CalcClickedPie(int X, int Y, bool Exploded) {
    if (FAngles.empty() || !ParentChart()) return -1;
    TCanvas3D* canvas = ParentChart()->Canvas();
    const int n = std::min(Count(), int(FAngles.size()));
    for (int i = 0; i < n; ++i) {
        int dx = 0;
        int dy = 0;
        if (Exploded) CalcExplodedOffset(i, dx, dy);
        const TPieAngle& a = FAngles[size_t(i)];
        // Each slice becomes 32 points: its start-angle arc point, the centre, then 30 arc points
        // from the end angle back toward the start, all projected at EndZ.
        TPoint poly[32];
        auto arc = [&](double angle) {
            int x = 0;
            int y = 0;
            AngleToPos(angle, FXRadius, FYRadius, x, y);
            return canvas->Calculate3DPosition(x + dx, y - dy, EndZ);
        };
        poly[0] = arc(a.StartAngle);
        poly[1] = canvas->Calculate3DPosition(FCircleXCenter + dx, FCircleYCenter - dy, EndZ);
        const double step = (a.EndAngle - a.StartAngle) / 30;
        for (int k = 0; k < 30; ++k)
            poly[2 + k] = arc(a.EndAngle - k * step);
        // Slices are tested in index order and the first containing the point wins; grouped points
        // have zero span and so cover no area.
        if (PointInPolygon(TPoint{X, Y}, poly)) return i;
    }
    return -1;
}

// ---- legend symbols --------------------------------------------------------------------------

void TPieSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
    // The base shape is drawn first; with the gradient on, it is painted over with a
    // slice-coloured gradient and an outline.
    inherited::DrawLegendShape(ValueIndex, Rect);
    if (!FCircleGradient->Visible() || !ParentChart()) return;
    const TColor color = ParentChart()->Monochrome() ? clBlack : ValueColor(ValueIndex);
    if (color == clNone) return;
    // This sets the shared circle gradient's colours, as drawing a slice does.
    SetSliceGradient(color);
    TCanvas3D* canvas = ParentChart()->Canvas();
    FCircleGradient->Draw(canvas, Rect);
    canvas->AssignVisiblePen(Pen());
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(Rect);
}

void TPieSeries::PrepareLegendCanvas(int ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle) {
    inherited::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
    if (ParentChart()) ParentChart()->Canvas()->AssignVisiblePen(Pen());
    // Legend symbols get the same hatch as their slice.
    BrushStyle = SliceBrushStyle(ValueIndex);
}
