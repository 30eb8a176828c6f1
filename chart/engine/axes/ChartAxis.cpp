// TChartAxis: construction, properties, the working range and the value-pixel conversions.
#include "chart/engine/axes/ChartAxis.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/SysMath.h"

#include <cmath>
#include <utility>

ORVO_IMPLEMENT_CLASS(TChartAxis, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TChartDepthAxis, TChartAxis)
ORVO_IMPLEMENT_ENUM_TYPE(TAxisLabelStyle, "talAuto", "talNone", "talValue", "talMark", "talText")
ORVO_IMPLEMENT_ENUM_TYPE(TAxisLabelAlign, "alDefault", "alOpposite")
ORVO_IMPLEMENT_ENUM_TYPE(TPenLineMode, "lmLine", "lmCylinder", "lmRectangle")
ORVO_IMPLEMENT_EVENT_TYPE(TAxisDrawLabelEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TAxisOnGetLabel)
ORVO_IMPLEMENT_EVENT_TYPE(TAxisOnGetNextLabel)

int TeeMaxPixelPos = IsWindowsNT ? 67108863 : 32767;

namespace {
// The chart is the owner of the collection. A collection owned by anything else, or no collection,
// gives no chart.
TCustomAxisPanel* ChartOfCollection(TCollection* Collection) {
    return Collection ? dynamic_cast<TCustomAxisPanel*>(Collection->Owner()) : nullptr;
}
} // namespace

// ---- construction ------------------------------------------------------------------------------

// What an axis allocates beside itself: its pens, fonts and brushes (each keeping the objects of its
// latest settings), its labels, title and grid parts.
const Int64 TChartAxis::PartsBytes = 2560;

TChartAxis::TChartAxis(TCollection* Collection) : TCollectionItem(nullptr) {
    TCustomAxisPanel* chart = ChartOfCollection(Collection);
    // An axis joins the collection only once the chart already lists six axes. The six made first
    // therefore belong to no collection, which IsCustom relies on.
    if (chart && chart->Axes() && chart->Axes()->Count() >= 6) SetCollection(Collection);
    InitAxis(chart);
}

TChartAxis::TChartAxis(TCustomAxisPanel* AChart) : TCollectionItem(nullptr) {
    // The same rule holds here: only an axis made after the six standard ones becomes an item of
    // the chart's custom axes.
    if (AChart && AChart->CustomAxes() && AChart->Axes() && AChart->Axes()->Count() >= 6)
        SetCollection(AChart->CustomAxes());
    InitAxis(AChart);
}

void TChartAxis::InitAxis(TCustomAxisPanel* AChart) {
    // FParentChart is set first, because SetCalcPosValue below reads the chart's FastCalc flag.
    FParentChart = AChart;
    FAxisValuesFormat = TeeMsg_DefValueFormat;
    TNotifyEvent changed;
    // Without a chart the pens get an empty change event and notify nobody.
    if (AChart)
        changed = TNotifyEvent(static_cast<TCustomTeePanel*>(AChart), &TCustomTeePanel::CanvasChanged);
    FItems = new TAxisItems(this);
    FAxisTitle = new TChartAxisTitle(AChart);
    FTicks = new TDarkGrayPen(changed);
    FMinorTicks = new TDarkGrayPen(changed);
    FTicksInner = new TDarkGrayPen(changed);
    FGrid = new TAxisGridPen(changed);
    FMinorGrid = new TChartHiddenPen(changed);
    FAxis = new TChartAxisPen(changed);
    // This picks the value-to-pixel function before the axis is listed, so CalcPosValue never
    // calls through a null member pointer.
    SetCalcPosValue();
    if (AChart && AChart->Axes()) AChart->Axes()->Add(this);
}

void TChartAxis::JoinChart(TCustomAxisPanel* AChart) {
    FParentChart = AChart;
    TNotifyEvent changed;
    if (AChart)
        changed = TNotifyEvent(static_cast<TCustomTeePanel*>(AChart), &TCustomTeePanel::CanvasChanged);
    // Each of the six pens is rewired, so a change to any of them repaints the new chart rather
    // than the old one.
    for (TPen* pen : {static_cast<TPen*>(FTicks), static_cast<TPen*>(FMinorTicks),
                      static_cast<TPen*>(FTicksInner), static_cast<TPen*>(FGrid),
                      static_cast<TPen*>(FMinorGrid), static_cast<TPen*>(FAxis)})
        pen->OnChange = changed;
    FAxisTitle->SetParent(AChart);
    FItems->SetParent(AChart);
    // The series list and tick positions belong to drawings on the old chart, so they are emptied.
    ISeriesList.clear();
    Tick.clear();
    if (AChart && AChart->Axes()) AChart->Axes()->Add(this);
    // The conversion is chosen again, since FastCalc may differ on the new chart.
    SetCalcPosValue();
}

void TChartAxis::SetMaster(TChartAxis* Value) {
    // The old master loses one from its count before the new one gains one. Setting the same
    // master again leaves its count unchanged.
    if (FMaster) --FMaster->FMasterOf;
    FMaster = Value;
    if (FMaster) ++FMaster->FMasterOf;
}

void TChartAxis::DefineProperties(TFiler* Filer) {
    TCollectionItem::DefineProperties(Filer);
    // Items are written only when the list is not automatic. An automatic list merely records the
    // drawn labels.
    Filer->DefineProperty("Items", TReaderProc(this, &TChartAxis::ReadItems),
                          TWriterProc(this, &TChartAxis::WriteItems), !FItems->Auto());
}

void TChartAxis::WriteItems(TWriter* Writer) {
    Writer->WriteListBegin();
    for (int i = 0; i < FItems->Count(); ++i) {
        // Each item is written as a float followed by its text. ReadItems reads them back in the
        // same order.
        Writer->WriteFloat(FItems->Item(i)->Value());
        Writer->WriteString(FItems->Item(i)->Text());
    }
    Writer->WriteListEnd();
}

void TChartAxis::ReadItems(TReader* Reader) {
    // Any items present are dropped first, so a read replaces the list instead of appending to it.
    FItems->Clear();
    // Auto is cleared before reading, so even an empty stored list leaves the axis with fixed
    // labels.
    FItems->SetAuto(false);
    Reader->ReadListBegin();
    while (!Reader->EndOfList()) {
        const double value = double(Reader->ReadFloat());
        // Every Add charges the load budget, so an oversized list stops the read partway.
        FItems->Add(value, Reader->ReadString());
    }
    Reader->ReadListEnd();
}

void TChartAxis::TellHolders() {
    // Each holder takes itself out as it lets go: the list is taken first.
    const std::unordered_set<TAxisHolder*> holders = std::move(FHolders);
    // A moved-from set has a valid but unspecified state, so it is cleared explicitly. A holder's
    // RemoveHolder then erases from an empty set, not from the set being walked.
    FHolders.clear();
    for (TAxisHolder* holder : holders)
        holder->AxisFreed(this);
}

TChartAxis::~TChartAxis() {
    // Holders are told before any part is freed, while the axis is still whole.
    TellHolders();
    delete FTicks;
    delete FMinorTicks;
    delete FTicksInner;
    delete FGrid;
    delete FMinorGrid;
    delete FAxis;
    delete FAxisTitle;
    delete FItems;
    if (FParentChart) {
        // Any series using this axis as a custom axis falls back to the bottom or left axis, so no
        // series keeps a pointer to the freed axis.
        for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
            TChartSeries* s = FParentChart->GetSeries(i);
            if (s->CustomHorizAxis() == this) {
                s->SetCustomHorizAxis(nullptr);
                s->SetHorizAxis(aBottomAxis);
            }
            if (s->CustomVertAxis() == this) {
                s->SetCustomVertAxis(nullptr);
                s->SetVertAxis(aLeftAxis);
            }
        }
        // No other axis keeps this one as its master.
        if (TChartAxes* axes = FParentChart->Axes()) {
            // Each SetMaster(nullptr) on a dependent axis lowers this axis's FMasterOf. The walk
            // therefore stops as soon as the last dependent is found, and skips entirely when
            // there is none.
            for (int i = 0; FMasterOf > 0 && i < axes->Count(); ++i)
                if (axes->Get(i)->FMaster == this) axes->Get(i)->SetMaster(nullptr);
            axes->Remove(this);
        }
    }
    // Dropping this axis's own master lowers that axis's FMasterOf count.
    SetMaster(nullptr);
    ISeriesList.clear();
    Tick.clear();
}

void TChartAxis::Assign(TPersistent* Source) {
    // A source that is not an axis goes to TCollectionItem::Assign instead.
    auto* a = dynamic_cast<TChartAxis*>(Source);
    if (!a) {
        TCollectionItem::Assign(Source);
        return;
    }
    FAxis->Assign(a->FAxis);
    FItems->Assign(a->FItems);
    FLabelsAlign = a->FLabelsAlign;
    FLabelsAlternate = a->FLabelsAlternate;
    FLabelsAngle = a->FLabelsAngle;
    FLabelsExponent = a->FLabelsExponent;
    FLabelsMultiLine = a->FLabelsMultiLine;
    FLabelsSeparation = a->FLabelsSeparation;
    FLabelsSize = a->FLabelsSize;
    FLabelStyle = a->FLabelStyle;
    FLabelsOnAxis = a->FLabelsOnAxis;
    FTicks->Assign(a->FTicks);
    FTicksInner->Assign(a->FTicksInner);
    FTitleSize = a->FTitleSize;
    FGrid->Assign(a->FGrid);
    FMinorTicks->Assign(a->FMinorTicks);
    FMinorGrid->Assign(a->FMinorGrid);
    FTickLength = a->FTickLength;
    FMinorTickLength = a->FMinorTickLength;
    FMinorTickCount = a->FMinorTickCount;
    FTickInnerLength = a->FTickInnerLength;
    FAxisValuesFormat = a->FAxisValuesFormat;
    FDesiredIncrement = a->FDesiredIncrement;
    FMaximumValue = a->FMaximumValue;
    FMaximumOffset = a->FMaximumOffset;
    FMaximumRound = a->FMaximumRound;
    FMinimumValue = a->FMinimumValue;
    FMinimumOffset = a->FMinimumOffset;
    FMinimumRound = a->FMinimumRound;
    FAutomatic = a->FAutomatic;
    FAutomaticMaximum = a->FAutomaticMaximum;
    FAutomaticMinimum = a->FAutomaticMinimum;
    FAxisTitle->Assign(a->FAxisTitle);
    FDateTimeFormat = a->FDateTimeFormat;
    FLogarithmic = a->FLogarithmic;
    FLogarithmicBase = a->FLogarithmicBase;
    FInverted = a->FInverted;
    FExactDateTime = a->FExactDateTime;
    FRoundFirstLabel = a->FRoundFirstLabel;
    FTickOnLabelsOnly = a->FTickOnLabelsOnly;
    IDepthAxis = a->IDepthAxis;
    FStartPosition = a->FStartPosition;
    FEndPosition = a->FEndPosition;
    FPositionPercent = a->FPositionPercent;
    FPosUnits = a->FPosUnits;
    FVisible = a->FVisible;
    FHorizontal = a->FHorizontal;
    FOtherSide = a->FOtherSide;
    // Assign can change the logarithmic, horizontal and depth settings, so the conversion function
    // is chosen again.
    SetCalcPosValue();
}

// A custom axis is an item of its chart's custom axes; the six standard axes belong to no
// collection. Asked once per stored setting, so it must not walk the chart's axes.
bool TChartAxis::IsCustom() const {
    // The test only compares the collection with the chart's custom axes; it does not walk the
    // list.
    return FParentChart && Collection() && Collection() == FParentChart->CustomAxes();
}

// ---- property setters ----------------------------------------------------------------------------

void TChartAxis::Repaint() {
    if (FParentChart) FParentChart->Invalidate();
}

// An equal value neither writes the field nor repaints.
template <class V> void TChartAxis::SetProperty(V& Field, V Value) {
    if (Field != Value) {
        Field = Value;
        Repaint();
    }
}

void TChartAxis::SetAutomatic(bool Value) {
    SetProperty(FAutomatic, Value);
    // While the chart loads, the per-end flags keep the values read for them. Outside loading,
    // Automatic sets both ends.
    if (!FParentChart || !FParentChart->ComponentState().Contains(csLoading)) {
        FAutomaticMinimum = Value;
        FAutomaticMaximum = Value;
    }
}

void TChartAxis::SetAutomaticMaximum(bool Value) {
    SetProperty(FAutomaticMaximum, Value);
    // Making one end fixed clears Automatic. Making it automatic again restores Automatic only if
    // the other end is already automatic.
    if (!Value)
        FAutomatic = false;
    else if (FAutomaticMinimum)
        FAutomatic = true;
}

void TChartAxis::SetAutomaticMinimum(bool Value) {
    SetProperty(FAutomaticMinimum, Value);
    if (!Value)
        FAutomatic = false;
    else if (FAutomaticMaximum)
        FAutomatic = true;
}

namespace {
bool Reading(TCustomAxisPanel* Chart) {
    return Chart && Chart->ComponentState().Contains(csReading);
}
} // namespace

void TChartAxis::SetMinimum(double Value) {
    // A minimum above the stored maximum is refused, except while the chart reads its stream,
    // where the minimum may arrive before the maximum. SetMinMax sets both ends at once.
    if (!Reading(FParentChart) && Value > FMaximumValue) throw AxisException(TeeMsg_AxisMinMax);
    SetProperty(FMinimumValue, Value);
}

void TChartAxis::SetMaximum(double Value) {
    if (!Reading(FParentChart) && Value < FMinimumValue) throw AxisException(TeeMsg_AxisMaxMin);
    SetProperty(FMaximumValue, Value);
}

void TChartAxis::SetIncrement(double Value) {
    // "not 0 or more" also refuses NaN.
    if (!(Value >= 0)) throw AxisException(TeeMsg_AxisIncrementNeg);
    SetProperty(FDesiredIncrement, Value);
}

void TChartAxis::SetLogarithmic(bool Value) {
    // Turning logarithmic on first works out the current range. It refuses date-time axes and any
    // range with a negative end; a zero end passes.
    if (Value && !FLogarithmic) {
        if (IsDateTime()) throw AxisException(TeeMsg_AxisLogDateTime);
        AdjustMaxMin();
        if (!(IMinimum >= 0 && IMaximum >= 0)) throw AxisException(TeeMsg_AxisLogNotPositive);
    }
    SetProperty(FLogarithmic, Value);
    // Switching the scale switches to or from the logarithmic conversions.
    SetCalcPosValue();
}

void TChartAxis::SetLogarithmicBase(double Value) {
    // A base at or below 1 would make the growing label step shrink forever.
    if (!(Value > 1) || !std::isfinite(Value)) throw AxisException(TeeMsg_AxisLogBase);
    SetProperty(FLogarithmicBase, Value);
}

void TChartAxis::SetLabelsSeparation(int Value) {
    if (Value < 0) throw AxisException(TeeMsg_AxisLabelSep);
    SetProperty(FLabelsSeparation, Value);
}

void TChartAxis::SetLabelsAngle(int Value) {
    // As with the title angle, the sign is kept: -400 is stored as -40.
    SetProperty(FLabelsAngle, Value % 360);
}

void TChartAxis::SetZPosition(double Value) {
    // A zero Z position is stored as 0.01. IsZPosStored counts only positions above 0.011 (for an
    // axis not on the other side), so this value is not written.
    SetProperty(FZPosition, Value == 0 ? 0.01 : Value);
}

void TChartAxis::SetHorizontal(bool Value) {
    // The horizontal flag picks between the X and Y conversions, so they are chosen again here.
    SetProperty(FHorizontal, Value);
    SetCalcPosValue();
}

void TChartAxis::SetInverted(bool Value) {
    SetProperty(FInverted, Value);
}

void TChartAxis::SetLabelsAlign(TAxisLabelAlign Value) {
    SetProperty(FLabelsAlign, Value);
}
void TChartAxis::SetLabelStyle(TAxisLabelStyle Value) {
    SetProperty(FLabelStyle, Value);
}
void TChartAxis::SetPositionUnits(TTeeUnits Value) {
    SetProperty(FPosUnits, Value);
}

bool TChartAxis::Labels() const {
    // Label visibility and font live on the items' shared label format, not on the axis itself.
    return FItems->Format()->Visible();
}
void TChartAxis::SetLabels(bool Value) {
    FItems->Format()->SetVisible(Value);
}
TTeeFont* TChartAxis::LabelsFont() const {
    return FItems->Format()->Font();
}
void TChartAxis::SetLabelsFont(TTeeFont* Value) {
    FItems->Format()->SetFont(Value);
}
bool TChartAxis::GridCentered() const {
    return FGrid->Centered();
}
void TChartAxis::SetGridCentered(bool Value) {
    FGrid->SetCentered(Value);
}

void TChartAxis::SetAxis(TChartAxisPen* Value) {
    FAxis->Assign(Value);
}
void TChartAxis::SetGrid(TAxisGridPen* Value) {
    FGrid->Assign(Value);
}
void TChartAxis::SetMinorGrid(TChartHiddenPen* Value) {
    FMinorGrid->Assign(Value);
}
void TChartAxis::SetTicks(TDarkGrayPen* Value) {
    FTicks->Assign(Value);
}
void TChartAxis::SetTicksInner(TDarkGrayPen* Value) {
    FTicksInner->Assign(Value);
}
void TChartAxis::SetMinorTicks(TDarkGrayPen* Value) {
    FMinorTicks->Assign(Value);
}
void TChartAxis::SetTitle(TChartAxisTitle* Value) {
    FAxisTitle->Assign(Value);
}

void TChartAxis::SetAxisValuesFormat(const String& Value) {
    SetProperty(FAxisValuesFormat, Value);
}
void TChartAxis::SetDateTimeFormat(const String& Value) {
    SetProperty(FDateTimeFormat, Value);
}
void TChartAxis::SetEndPosition(double Value) {
    SetProperty(FEndPosition, Value);
}
void TChartAxis::SetStartPosition(double Value) {
    SetProperty(FStartPosition, Value);
}
void TChartAxis::SetPositionPercent(double Value) {
    SetProperty(FPositionPercent, Value);
}
void TChartAxis::SetExactDateTime(bool Value) {
    SetProperty(FExactDateTime, Value);
}
void TChartAxis::SetLabelsAlternate(bool Value) {
    SetProperty(FLabelsAlternate, Value);
}
void TChartAxis::SetLabelsExponent(bool Value) {
    SetProperty(FLabelsExponent, Value);
}
void TChartAxis::SetLabelsMultiLine(bool Value) {
    SetProperty(FLabelsMultiLine, Value);
}
void TChartAxis::SetLabelsOnAxis(bool Value) {
    SetProperty(FLabelsOnAxis, Value);
}
// Sizes, lengths and offsets in pixels are held within the pixel limit, so that the axis
// layouts that add them to positions stay within int.
void TChartAxis::SetLabelsSize(int Value) {
    SetProperty(FLabelsSize, ClampPx(Value));
}
void TChartAxis::SetMaximumOffset(int Value) {
    SetProperty(FMaximumOffset, ClampPx(Value));
}
void TChartAxis::SetMinimumOffset(int Value) {
    SetProperty(FMinimumOffset, ClampPx(Value));
}
void TChartAxis::SetMaximumRound(bool Value) {
    SetProperty(FMaximumRound, Value);
}
void TChartAxis::SetMinimumRound(bool Value) {
    SetProperty(FMinimumRound, Value);
}
void TChartAxis::SetMinorTickCount(int Value) {
    SetProperty(FMinorTickCount, Value);
}
void TChartAxis::SetMinorTickLength(int Value) {
    SetProperty(FMinorTickLength, ClampPx(Value));
}
void TChartAxis::SetOtherSide(bool Value) {
    SetProperty(FOtherSide, Value);
}
void TChartAxis::SetRoundFirstLabel(bool Value) {
    SetProperty(FRoundFirstLabel, Value);
}
void TChartAxis::SetTickInnerLength(int Value) {
    SetProperty(FTickInnerLength, ClampPx(Value));
}
void TChartAxis::SetTickLength(int Value) {
    SetProperty(FTickLength, ClampPx(Value));
}
void TChartAxis::SetTickOnLabelsOnly(bool Value) {
    SetProperty(FTickOnLabelsOnly, Value);
}
void TChartAxis::SetTitleSize(int Value) {
    SetProperty(FTitleSize, ClampPx(Value));
}
void TChartAxis::SetVisible(bool Value) {
    SetProperty(FVisible, Value);
}

bool TChartAxis::IsMaxStored() const {
    return !FAutomatic && !FAutomaticMaximum;
}
bool TChartAxis::IsMinStored() const {
    return !FAutomatic && !FAutomaticMinimum;
}
bool TChartAxis::IsZPosStored() const {
    if (IDepthAxis) return false;
    // On the other side the default position is 100; otherwise it is the 0.01 that SetZPosition
    // stores for zero.
    return FOtherSide ? FZPosition != 100 : FZPosition > 0.011;
}
bool TChartAxis::IsAxisValuesFormatStored() const {
    return FAxisValuesFormat != TeeMsg_DefValueFormat;
}

// ---- range and scale -------------------------------------------------------------------------------

void TChartAxis::CalcMinMax(double& AMin, double& AMax) {
    if (!FParentChart) return;
    // Only automatic ends are overwritten from the series extremes. Without a chart, both AMin and
    // AMax stay as passed.
    if (FAutomatic || FAutomaticMaximum) AMax = FParentChart->InternalMinMax(this, false, FHorizontal);
    if (FAutomatic || FAutomaticMinimum) AMin = FParentChart->InternalMinMax(this, true, FHorizontal);
}

void TChartAxis::AdjustMaxMin() {
    // The stored range is refreshed from the series first, then copied into the working range that
    // drawing uses.
    CalcMinMax(FMinimumValue, FMaximumValue);
    IMaximum = FMaximumValue;
    IMinimum = FMinimumValue;
    if (OnCalcMaxLabel) {
        double value = IMaximum;
        bool stop = false;
        OnCalcMaxLabel.FireOrStop({this, FParentChart}, this, -1, value, stop);
        IMaximum = IMaximum - value;
    }
    // The rounding increment depends on IRange and IAxisSize, so the range is worked out before
    // rounding.
    InternalCalcRange();
    CalcRoundScales();
}

void TChartAxis::InternalCalcRange() {
    IRange = IMaximum - IMinimum;
    IRangeZero = IRange == 0;
    // A zero range gives a zero scale. Every conversion then returns ICenterPos instead of
    // dividing by zero.
    IAxisSizeRange = IRange != 0 ? IAxisSize / IRange : 0;
    if (FLogarithmic) {
        // A non-positive end is taken as log 0. For example, a range of 0 to 100 gives ILogMin 0
        // and ILogMax log 100.
        ILogMin = IMinimum > 0 ? std::log(IMinimum) : 0;
        ILogMax = IMaximum > 0 ? std::log(IMaximum) : 0;
        IRangeLog = ILogMax - ILogMin;
        IAxisLogSizeRange = IRangeLog != 0 ? IAxisSize / IRangeLog : 0;
    }
    IZPos = CalcZPos();
}

void TChartAxis::CalcRoundScales() {
    // With no pixel span or a zero range there is nothing to round to.
    if (IAxisSize == 0 || IRangeZero) return;
    double increment = 0;
    bool computed = false;
    bool treated = false;
    if (FMaximumRound && (FAutomatic || FAutomaticMaximum)) {
        // The increment is worked out at most once and shared by both ends.
        increment = CalcIncrement();
        computed = true;
        if (increment != 0) {
            // The maximum rounds up and the minimum down: with an increment of 20, a range of 7 to
            // 93 becomes 0 to 100.
            IMaximum = increment * std::ceil(IMaximum / increment);
            treated = true;
        }
    }
    if (FMinimumRound && (FAutomatic || FAutomaticMinimum)) {
        if (!computed) increment = CalcIncrement();
        if (increment != 0) {
            IMinimum = increment * std::floor(IMinimum / increment);
            treated = true;
        }
    }
    // The range is worked out again only if an end actually moved.
    if (treated) InternalCalcRange();
}

void TChartAxis::InternalCalcPositions() {
    int base = 0;
    int length = 0;
    if (FParentChart) {
        if (IDepthAxis) {
            // A depth axis starts at 0 and spans the 3D width. The others start at the chart
            // rectangle's left or top edge.
            length = FParentChart->Width3D();
        } else if (FHorizontal) {
            base = FParentChart->ChartRect.Left;
            length = FParentChart->ChartWidth();
        } else {
            base = FParentChart->ChartRect.Top;
            length = FParentChart->ChartHeight();
        }
    }
    // Held within the pixel limit, so that the axis size and centre stay within int.
    IStartPos = ClampPx(Int64(base) + RoundPx(length * 0.01 * FStartPosition));
    IEndPos = ClampPx(Int64(base) + RoundPx(length * 0.01 * FEndPosition));
    RecalcSizeCenter();
}

void TChartAxis::RecalcSizeCenter() {
    IAxisSize = IEndPos - IStartPos;
    ICenterPos = (IStartPos + IEndPos) / 2;
    // The scale depends on the size, so the range is worked out again after any change of span.
    InternalCalcRange();
}

int TChartAxis::CalcZPos() {
    if (!FParentChart) return 0;
    const double h = IDepthAxis ? FParentChart->ChartHeight() : FParentChart->Width3D();
    // The percentage is taken of the chart height for a depth axis and of the 3D width otherwise.
    // A position of 50 on a width of 30 gives 15.
    return RoundPx(FZPosition * h * 0.01);
}

void TChartAxis::AdjustMaxMinRect(const TRect& Rect) {
    const int oldStart = IStartPos;
    const int oldEnd = IEndPos;
    // The margins come from the series (pointer and mark sizes): the ends stay within the
    // pixel limit.
    if (FHorizontal) {
        IStartPos = ClampPx(Int64(IStartPos) + Rect.Left);
        IEndPos = ClampPx(Int64(IEndPos) - Rect.Right);
    } else {
        IStartPos = ClampPx(Int64(IStartPos) + Rect.Top);
        IEndPos = ClampPx(Int64(IEndPos) - Rect.Bottom);
    }
    IAxisSize = IEndPos - IStartPos;
    // CalcPosPoint here still uses the shrunk span but the old range. Take pixels 0 to 100, a
    // range of 0 to 100 and margins of 10: the span becomes 10 to 90, the old ends map to -12.5
    // and 112.5, and once the span is reset to 0 to 100, the value 0 lands at pixel 10.
    const double a = CalcPosPoint(oldStart);
    const double b = CalcPosPoint(oldEnd);
    InternalCalcPositions();
    IMinimum = a;
    IMaximum = b;
    // On a vertical or inverted axis the old start maps to the larger value, so the two are
    // swapped.
    if (IMinimum > IMaximum) std::swap(IMinimum, IMaximum);
    InternalCalcRange();
}

void TChartAxis::SetMinMax(double AMin, double AMax) {
    // Setting both ends fixes the range: all three automatic flags are cleared.
    FAutomatic = false;
    FAutomaticMinimum = false;
    FAutomaticMaximum = false;
    if (AMin > AMax) std::swap(AMin, AMax);
    SetProperty(FMinimumValue, AMin);
    SetProperty(FMaximumValue, AMax);
    // An empty or tiny range is widened: SetMinMax(5, 5) gives a range of 5 to 5 + 1e-10.
    if (FMaximumValue - FMinimumValue < MinAxisRange)
        SetProperty(FMaximumValue, FMinimumValue + MinAxisRange);
    if (FParentChart && FParentChart->CustomAxes()) FParentChart->CustomAxes()->ResetScales(this);
}

void TChartAxis::Scroll(double Offset, bool CheckLimits) {
    if (CheckLimits) {
        if (Offset == 0) return;
        if (!FParentChart) return;
        // With the limits checked, a forward scroll moves only while the series reach past the
        // stored maximum. A backward scroll moves only while they reach below the minimum.
        if (Offset > 0 && !(FParentChart->InternalMinMax(this, false, FHorizontal) > FMaximumValue)) return;
        if (Offset < 0 && !(FParentChart->InternalMinMax(this, true, FHorizontal) < FMinimumValue)) return;
    }
    // A scroll fixes the range, so later automatic ranging does not undo it.
    FAutomatic = false;
    FAutomaticMaximum = false;
    FAutomaticMinimum = false;
    FMaximumValue += Offset;
    FMinimumValue += Offset;
    Repaint();
}

bool TChartAxis::IsDateTime() {
    if (!FParentChart) return false;
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (!s->Active()) continue;
        // The first active series with a value list on this axis decides; later series are not
        // looked at.
        if (TChartValueList* list = s->ValueListOfAxis(this)) return list->DateTime();
    }
    return false;
}

void TChartAxis::IncDecDateTime(bool Increment, double& Value, double AnIncrement,
                                TDateTimeStep tmpWhichDateTime) {
    // Exact calendar stepping applies only when ExactDateTime is on, the axis is drawing date-time
    // labels, and the step is half a month or longer.
    TeeDateTimeIncrement(FExactDateTime && IAxisDateTime && tmpWhichDateTime >= dtHalfMonth, Increment, Value,
                         AnIncrement, tmpWhichDateTime);
}

// ---- conversion ----------------------------------------------------------------------------------

void TChartAxis::SetCalcPosValue() {
    // The order is depth, then logarithmic, then the chart's fast choice, then the checked pair.
    // This must run again whenever any of these settings or the horizontal flag changes.
    if (IDepthAxis) {
        FCalcXPosValue = &TChartAxis::InternalCalcDepthPosValue;
        FCalcYPosValue = &TChartAxis::InternalCalcDepthPosValue;
    } else if (FLogarithmic) {
        FCalcXPosValue = &TChartAxis::LogXPosValue;
        FCalcYPosValue = &TChartAxis::LogYPosValue;
    } else if (FParentChart && FParentChart->Axes() && FParentChart->Axes()->FastCalc()) {
        FCalcXPosValue = &TChartAxis::XPosValue;
        FCalcYPosValue = &TChartAxis::YPosValue;
    } else {
        FCalcXPosValue = &TChartAxis::XPosValueCheck;
        FCalcYPosValue = &TChartAxis::YPosValueCheck;
    }
    FCalcPosValue = FHorizontal ? FCalcXPosValue : FCalcYPosValue;
}

namespace {
int ClipPixel(double r) {
    // The value is clamped before rounding, so a huge or infinite double is never converted to
    // int.
    if (r > TeeMaxPixelPos) return TeeMaxPixelPos;
    if (r < -TeeMaxPixelPos) return -TeeMaxPixelPos;
    return RoundPx(r);
}
} // namespace

// The fast pair: the conversion without the range checks of the checked pair, rounding the
// offset first; a far value still stops at the pixel limit (a double beyond the int range
// would be undefined to convert, and beyond the limit no canvas draws it).
int TChartAxis::XPosValue(double Value) {
    if (IRangeZero) return ICenterPos;
    // With a range of 0 to 100 on pixels 50 to 450 the scale is 4, so the value 25 gives pixel
    // 150, or 350 when inverted.
    const double p = double(Round((Value - IMinimum) * IAxisSizeRange));
    return ClipPixel(FInverted ? IEndPos - p : IStartPos + p);
}

int TChartAxis::YPosValue(double Value) {
    if (IRangeZero) return ICenterPos;
    const double p = double(Round((Value - IMinimum) * IAxisSizeRange));
    // Y pixels grow downward, so a non-inverted vertical axis measures from the end: with the same
    // numbers, 25 gives pixel 350.
    return ClipPixel(FInverted ? IStartPos + p : IEndPos - p);
}

int TChartAxis::XPosValueCheck(double Value) {
    if (IRangeZero) return ICenterPos;
    // Unlike the fast pair, the offset is not rounded before it is added; ClipPixel rounds the
    // total.
    const double p = (Value - IMinimum) * IAxisSizeRange;
    return ClipPixel(FInverted ? IEndPos - p : IStartPos + p);
}

int TChartAxis::YPosValueCheck(double Value) {
    if (IRangeZero) return ICenterPos;
    const double p = (Value - IMinimum) * IAxisSizeRange;
    return ClipPixel(FInverted ? IStartPos + p : IEndPos - p);
}

int TChartAxis::LogXPosValue(double Value) {
    if (IRangeLog == 0) return ICenterPos;
    // A zero, negative or NaN value sits at the end where the minimum is drawn.
    if (!(Value > 0)) return FInverted ? IEndPos : IStartPos;
    // With logarithms of 1 and 100 over 400 pixels, the value 10 lies halfway, at 200 pixels from
    // the start.
    const double d = FInverted ? ILogMax - std::log(Value) : std::log(Value) - ILogMin;
    return ClipPixel(IStartPos + double(Round(IAxisLogSizeRange * d)));
}

int TChartAxis::LogYPosValue(double Value) {
    if (IRangeLog == 0) return ICenterPos;
    if (!(Value > 0)) return FInverted ? IStartPos : IEndPos;
    const double d = FInverted ? ILogMax - std::log(Value) : std::log(Value) - ILogMin;
    return ClipPixel(IEndPos - double(Round(IAxisLogSizeRange * d)));
}

int TChartAxis::InternalCalcDepthPosValue(double Value) {
    if (IRangeZero) return ICenterPos;
    // The result is measured from 0, not from IStartPos, matching the zero base that
    // InternalCalcPositions gives a depth axis.
    return ClipPixel(FInverted ? IAxisSizeRange * (IMaximum - Value) : IAxisSizeRange * (Value - IMinimum));
}

double TChartAxis::CalcPosPoint(int Value) {
    // The offset is measured from the end where the minimum sits for a horizontal axis, and where
    // the maximum sits for a vertical one.
    const double offset = FInverted ? double(IEndPos) - Value : double(Value) - IStartPos;
    if (FLogarithmic) {
        const bool maxAtStart = (FHorizontal && FInverted) || (!FHorizontal && !FInverted);
        // The two end pixels return the exact range ends, without passing through exp and log.
        if (Value == IStartPos) return maxAtStart ? IMaximum : IMinimum;
        if (Value == IEndPos) return maxAtStart ? IMinimum : IMaximum;
        if (IRangeLog == 0 || IAxisSize == 0) return IMinimum;
        const double d = offset * IRangeLog / IAxisSize;
        return FHorizontal ? std::exp(ILogMin + d) : std::exp(ILogMax - d);
    }
    // A span under one pixel gives 0 instead of dividing by zero.
    if (IAxisSize < 1) return 0;
    const double d = offset * IRange / IAxisSize;
    return FHorizontal ? IMinimum + d : IMaximum - d;
}

int TChartAxis::CalcSizeValue(double Value) {
    if (!(Value > 0)) return 0;
    // On a logarithmic axis a size is the pixel length of log(Value), the distance between two
    // values whose ratio is Value. On a linear axis, a range of 0 to 100 over 400 pixels makes the
    // size 10 equal 40 pixels.
    if (FLogarithmic) return IRangeLog != 0 ? RoundPx(std::log(Value) * IAxisLogSizeRange) : 0;
    return IRange != 0 ? RoundPx(Value * IAxisSizeRange) : 0;
}

// ---- the depth axis --------------------------------------------------------------------------------

TAxisLabelStyle TChartDepthAxis::InternalCalcLabelStyle() {
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return talText;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->GetSeries(i);
        // Value labels are used as soon as any active series has Z values or a spread of Z.
        // Otherwise, and without a chart, text labels are used.
        if (s->Active() && (s->HasZValues() || s->MaxZValue() != s->MinZValue())) return talValue;
    }
    return talText;
}

void TChartDepthAxis::SetInverted(bool Value) {
    TChartAxis::SetInverted(Value);
    TCustomAxisPanel* chart = ParentChart();
    if (!chart) return;
    TChartAxis* twin = this == chart->DepthAxis() ? static_cast<TChartAxis*>(chart->DepthTopAxis())
                                                  : static_cast<TChartAxis*>(chart->DepthAxis());
    // The twin is set through the base method, so it does not call back into this override and
    // recurse between the two depth axes.
    if (twin && twin != this && twin->Inverted() != Value) twin->TChartAxis::SetInverted(Value);
}
