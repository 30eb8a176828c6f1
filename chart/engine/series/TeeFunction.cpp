/*
 * Computes a series' points from a source series instead of having them filled. AddPoints is the
 * entry point: with several data sources it calls CalculateMany once per point index, and
 * otherwise it hands the work to DoCalculation. DoCalculation works on one whole group when Period
 * is zero, and otherwise on runs of points or X ranges. Each group's result from Calculate reaches
 * the parent series through AddFunctionXY, which swaps X and Y for sources that are not
 * Y-mandatory. The setters recalculate through ReCalculate, which is held off between BeginUpdate
 * and EndUpdate.
 */
#include "chart/engine/series/TeeFunction.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/DateTimeSteps.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <cmath>

ORVO_IMPLEMENT_ENUM_TYPE(TFunctionPeriodStyle, "psNumPoints", "psRange")
ORVO_IMPLEMENT_ENUM_TYPE(TFunctionPeriodAlign, "paFirst", "paCenter", "paLast")
ORVO_IMPLEMENT_CLASS(TTeeFunction, TComponent)
ORVO_IMPLEMENT_CLASS(TTeeMovingFunction, TTeeFunction)

ORVO_PUBLISHED(TTeeFunction) {
    using S = TTeeFunction;
    P.Property("Period", &S::Period, &S::SetPeriod).Default(0.0);
    P.Property("PeriodAlign", &S::PeriodAlign, &S::SetPeriodAlign).Default(paCenter);
    P.Property("PeriodStyle", &S::PeriodStyle, &S::SetPeriodStyle).Default(psNumPoints);
}

const Int64 TTeeFunction::PartsBytes = 64;

TTeeFunction::TTeeFunction(TComponent* AOwner) : TComponent(AOwner) {
    // A function acts on no insertion or removal of its owner's components: an owner of
    // thousands of series with functions makes and frees each without telling every function.
    SetIgnoresInsertions(true);
    SetIgnoresRemovals(true);
}

void TTeeFunction::Assign(TPersistent* Source) {
    // Only the three period settings are copied; the parent series and flags such as SingleSource
    // stay as they were.
    if (auto* src = dynamic_cast<TTeeFunction*>(Source)) {
        FPeriod = src->FPeriod;
        FPeriodStyle = src->FPeriodStyle;
        FPeriodAlign = src->FPeriodAlign;
    } else {
        inherited::Assign(Source);
    }
}

// The period is clamped to the int range before rounding, so a huge period cannot overflow; a
// period of 2.4 gives 2, and 0.3 rounds to 0 and is raised to 1.
int TTeeFunction::WholePeriod() const {
    // A period that rounds to nothing still makes groups of one point, so that every
    // group moves on.
    return static_cast<int>(std::max<Int64>(1, Round(std::min(FPeriod, 2147483647.0))));
}

void TTeeFunction::CalculatePeriod(TChartSeries* Source, double X, int FirstIndex, int LastIndex) {
    AddFunctionXY(Source->YMandatory(), X, Calculate(Source, FirstIndex, LastIndex));
}

void TTeeFunction::CalculateAllPoints(TChartSeries* Source, TChartValueList* NotMandatorySource) {
    // Indices -1, -1 ask Calculate for a single result over every source point.
    const double v = Calculate(Source, -1, -1);
    if (!FParent) return;
    if (FParent->AllowSinglePoint()) {
        // With X running from 10 to 30, MinValue is 10 and Range is 20, so the point goes at 10 +
        // 20 * 0.5 = 20.
        const double m = NotMandatorySource->MinValue() + NotMandatorySource->Range() * 0.5;
        if (FParent->YMandatory())
            FParent->AddXY(m, v);
        else
            FParent->AddXY(v, m);
    } else {
        // Without single points, the one result is drawn as a flat line from the lowest to the
        // highest X.
        AddFunctionXY(Source->YMandatory(), NotMandatorySource->MinValue(), v);
        AddFunctionXY(Source->YMandatory(), NotMandatorySource->MaxValue(), v);
    }
}

// Ranges of X make a point each, empty ones a zero: a period far below the spread of the
// points (1e-12 over a day) would make billions of zeros. When the spread holds more than
// MaxPeriodRanges ranges, the empty ones are left out: each range then starts at its first
// point, as when the period is too small to move past a value at all. A point no range can
// reach (not a number, or after an infinite one) ends the grouping.
void TTeeFunction::CalculateByPeriod(TChartSeries* Source, TChartValueList* NotMandatorySource) {
    const int n = NotMandatorySource->Count();
    if (n == 0) return;
    const int whole = WholePeriod();
    // The ranges become sparse only for psRange: with a period of 1 and a spread of 2e6, the
    // spread exceeds 1e6 ranges, so empty ranges are skipped.
    const bool skipEmpty = FPeriodStyle == psRange && NotMandatorySource->Range() > FPeriod * MaxPeriodRanges;
    // The date-time step matching the period, which the horizontal axis uses to advance the
    // boundary.
    const TDateTimeStep step = FindDateTimeStep(FPeriod);
    TChartAxis* axis = Source->GetHorizAxis();
    int first = 0;
    // The first range starts at the first point's X.
    double boundary = NotMandatorySource->Value(0);
    while (first <= n - 1) {
        int last;
        double startX;
        double endX;
        bool hasPoints = true;
        if (FPeriodStyle == psNumPoints) {
            // With a period of 3 and first at 0, the group is points 0 to 2; a group that runs
            // past the end fails the test below and is dropped, so a trailing partial group adds
            // nothing.
            last = whole + first - 1;
            startX = NotMandatorySource->Value(first);
            endX = last < n ? NotMandatorySource->Value(last) : 0;
        } else {
            last = first;
            if (std::isnan(NotMandatorySource->Value(first))) break;
            // When skipping, the range jumps forward to the point, so no empty range before it is
            // emitted.
            if (skipEmpty) boundary = std::max(boundary, NotMandatorySource->Value(first));
            startX = boundary;
            const double before = boundary;
            if (axis)
                axis->IncDecDateTime(true, boundary, FPeriod, step);
            else
                boundary += FPeriod;
            // A period below the spacing of doubles here would never reach the next
            // point: the range then ends just past the next point.
            if (!(boundary > before))
                boundary = std::nextafter(std::max(before, NotMandatorySource->Value(first)), HUGE_VAL);
            // An infinite boundary reaches no further point.
            if (!(boundary > before)) break;
            // The range's last X stays just short of the next boundary: a period of 10 ending at
            // 20 gives 19.99.
            endX = boundary - 0.001 * FPeriod;
            // Takes in every following point below the boundary.
            while (last < n - 1 && NotMandatorySource->Value(last + 1) < boundary)
                ++last;
            // False when the first point lies at or beyond the boundary, which makes the range
            // empty.
            hasPoints = NotMandatorySource->Value(first) < boundary;
        }
        if (last < n) {
            const double x =
                FPeriodAlign == paFirst ? startX : (FPeriodAlign == paLast ? endX : (startX + endX) * 0.5);
            if (hasPoints)
                CalculatePeriod(Source, x, first, last);
            else
                AddFunctionXY(Source->YMandatory(), x, 0);
        }
        // After an empty range, first stays where it is, so the same point is tested against the
        // next range.
        if (hasPoints) first = last + 1;
    }
}

void TTeeFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) {
    // A zero period means one result over all the points.
    if (FPeriod != 0)
        CalculateByPeriod(Source, NotMandatorySource);
    else
        CalculateAllPoints(Source, NotMandatorySource);
}

String TTeeFunction::GetEditorClass() {
    return QStringLiteral("TTeeFunctionEditor");
}

void TTeeFunction::PrepareForGallery(TCustomAxisPanel* Chart) {
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        Chart->Series(i)->PrepareForGallery(true);
}

double TTeeFunction::Calculate(TChartSeries* Source, int FirstIndex, int LastIndex) {
    (void)Source;
    (void)FirstIndex;
    (void)LastIndex;
    // Concrete functions override this; the base class contributes zeros.
    return 0;
}

double TTeeFunction::CalculateMany(TList* SourceSeries, int ValueIndex) {
    (void)SourceSeries;
    (void)ValueIndex;
    return 0;
}

bool TTeeFunction::IsValidSource(TChartSeries* Value) {
    (void)Value;
    return true;
}

void TTeeFunction::AddPoints(TChartSeries* Source) {
    // Nothing is added while an update is pending, or without a source or a parent.
    if (IUpdating || !Source || !FParent) return;
    TDataSourcesList* sources = FParent->DataSources();
    if (sources->Count() > 1) {
        // The longest of the data sources sets how many points are made, together with their X
        // values and labels.
        TChartSeries* reference = Source;
        for (int i = 0; i < sources->Count(); ++i)
            if (auto* s = dynamic_cast<TChartSeries*>(sources->Get(i)); s && s->Count() > reference->Count())
                reference = s;
        for (int i = 0; i < reference->Count(); ++i) {
            double x = reference->NotMandatoryValueList()->Value(i);
            double y = CalculateMany(sources, i);
            // For a source that is not Y-mandatory, the computed value goes on the X axis.
            if (!reference->YMandatory()) std::swap(x, y);
            FParent->AddXY(x, y, reference->XLabel(i), clTeeColor);
        }
    } else if (Source->Count() > 0) {
        // A single source with no points adds nothing.
        DoCalculation(Source, Source->NotMandatoryValueList());
    }
}

TComponent* TTeeFunction::GetParentComponent() const {
    return FParent;
}

void TTeeFunction::SetParentComponent(TComponent* Value) {
    // Only a chart series can become the parent; any other component is ignored.
    if (auto* s = dynamic_cast<TChartSeries*>(Value)) SetParentSeries(s);
}

TChartValueList* TTeeFunction::ValueList(TChartSeries* Source) {
    // The parent's mandatory list may name a source list through ValueSource; when it names none,
    // the source's own mandatory list is read.
    const String name = FParent ? FParent->MandatoryValueList()->ValueSource() : String();
    return name.isEmpty() ? Source->MandatoryValueList() : Source->GetYValueList(name);
}

void TTeeFunction::AddFunctionXY(bool YMandatorySource, double X, double Y) {
    if (!FParent) return;
    if (YMandatorySource)
        FParent->AddXY(X, Y);
    else
        FParent->AddXY(Y, X);
}

void TTeeFunction::ReCalculate() {
    // CheckDataSource on the parent does the actual refill.
    if (!IUpdating && FParent) FParent->CheckDataSource();
}

void TTeeFunction::EndUpdate() {
    // An EndUpdate without a BeginUpdate before it does nothing; otherwise it triggers a single
    // recalculation for all the changes made meanwhile.
    if (!IUpdating) return;
    IUpdating = false;
    ReCalculate();
}

void TTeeFunction::SetPeriod(double Value) {
    // A negative period is refused before anything changes; setting an equal value causes no
    // recalculation.
    if (Value < 0) throw ChartException(TeeMsg_FunctionPeriod);
    if (FPeriod == Value) return;
    FPeriod = Value;
    ReCalculate();
}

void TTeeFunction::SetPeriodStyle(TFunctionPeriodStyle Value) {
    if (FPeriodStyle == Value) return;
    FPeriodStyle = Value;
    ReCalculate();
}

void TTeeFunction::SetPeriodAlign(TFunctionPeriodAlign Value) {
    if (FPeriodAlign == Value) return;
    FPeriodAlign = Value;
    ReCalculate();
}

void TTeeFunction::SetParentSeries(TChartSeries* Value) {
    if (FParent == Value) return;
    // The old parent lets go only if this is still its function.
    if (FParent && FParent->FunctionType() == this) FParent->ReleaseFunction();
    FParent = nullptr;
    // FParent stays null here; the new series' SetFunction is expected to store it through
    // InternalSetParentSeries.
    if (Value) Value->SetFunction(this);
}

// ---- moving function -------------------------------------------------------------------------

TTeeMovingFunction::TTeeMovingFunction(TComponent* AOwner) : TTeeFunction(AOwner) {
    // A moving function starts with a window of one point, with each result placed at the window's
    // last X.
    FPeriod = 1;
    FPeriodAlign = paLast;
    SingleSource = true;
}

void TTeeMovingFunction::DoCalculation(TChartSeries* Source, TChartValueList* NotMandatorySource) {
    const int p = WholePeriod();
    const int n = NotMandatorySource->Count();
    // Windows of p points end at every index from p - 1 on: p = 3 and n = 5 give the windows 0..2,
    // 1..3 and 2..4. With fewer than p points, nothing is added.
    for (int i = p - 1; i < n; ++i) {
        const int first = i - p + 1;
        const double a = NotMandatorySource->Value(first);
        const double b = NotMandatorySource->Value(i);
        const double x = FPeriodAlign == paFirst ? a : (FPeriodAlign == paCenter ? (a + b) * 0.5 : b);
        AddFunctionXY(Source->YMandatory(), x, Calculate(Source, first, i));
    }
}
