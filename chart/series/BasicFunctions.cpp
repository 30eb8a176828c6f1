// The basic series functions: sums, differences, products and quotients across series, the
// highest, lowest and mean values, y = f(x), median and mode; and their gallery entries.
#include "chart/series/BasicFunctions.h"

#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/List.h"

#include <algorithm>

// Turns source series into computed values for chart functions. Each class gives Calculate for one
// series over an inclusive index range, and CalculateMany for one point index across a list of
// series. Where Calculate handles FirstIndex -1, it means the whole series. High and Low share the
// helpers in the anonymous namespace. The sorted functions insert values into the member vector
// tmp in ascending order and let CalcResult read it, clearing it before and after. The y = f(x)
// function fills its own series by firing OnCalculate once per point, and the register pair adds
// and removes the ten classes with their captions.
ORVO_IMPLEMENT_EVENT_TYPE(TCalculateEvent)
ORVO_IMPLEMENT_CLASS(TAddTeeFunction, TTeeFunction)
ORVO_IMPLEMENT_CLASS(TManySeriesTeeFunction, TTeeFunction)
ORVO_IMPLEMENT_CLASS(TSubtractTeeFunction, TManySeriesTeeFunction)
ORVO_IMPLEMENT_CLASS(TMultiplyTeeFunction, TManySeriesTeeFunction)
ORVO_IMPLEMENT_CLASS(TDivideTeeFunction, TManySeriesTeeFunction)
ORVO_IMPLEMENT_CLASS(THighTeeFunction, TTeeFunction)
ORVO_IMPLEMENT_CLASS(TLowTeeFunction, TTeeFunction)
ORVO_IMPLEMENT_CLASS(TAverageTeeFunction, TTeeFunction)
ORVO_IMPLEMENT_CLASS(TCustomTeeFunction, TTeeFunction)
ORVO_IMPLEMENT_CLASS(TCustomSortedFunction, TTeeFunction)
ORVO_IMPLEMENT_CLASS(TMedianTeeFunction, TCustomSortedFunction)
ORVO_IMPLEMENT_CLASS(TModeTeeFunction, TCustomSortedFunction)

ORVO_PUBLISHED(TAverageTeeFunction) {
    using S = TAverageTeeFunction;
    // Defaults to true, so null points count toward the mean unless excluded.
    P.Property("IncludeNulls", &S::IncludeNulls, &S::SetIncludeNulls).Default(true);
}

ORVO_PUBLISHED(TCustomTeeFunction) {
    using S = TCustomTeeFunction;
    // The number of times OnCalculate fires per run, and so the number of points added.
    P.Property("NumPoints", &S::NumPoints, &S::SetNumPoints).Default(100);
    // The first x handed to OnCalculate; later x values step by the period.
    P.Property("StartX", &S::StartX, &S::SetStartX).Default(0.0);
    P.Property("OnCalculate", &S::OnCalculate);
}

ORVO_PUBLISHED(TMedianTeeFunction) {
    using S = TMedianTeeFunction;
    P.Property("IncludeNulls", &S::IncludeNulls, &S::SetIncludeNulls).Default(true);
}

namespace {
TChartSeries* SeriesAt(TList* List, int Index) {
    // Casts unchecked, so the list is taken to hold chart series; a null item is left for HasIndex
    // to reject.
    return static_cast<TChartSeries*>(List->Items(Index));
}

// Whether the series has a value at ValueIndex in the list the function reads.
bool HasIndex(TTeeFunction* F, TChartSeries* S, int ValueIndex) {
    // A null series or an index outside that list's count makes the series be skipped.
    return S && ValueIndex >= 0 && ValueIndex < F->ValueList(S)->Count();
}

// The extreme of a range, the first of equal values kept.
double RangeExtreme(TChartValueList* List, int FirstIndex, int LastIndex, bool Highest) {
    // -1 asks for the whole list, answered by the list's own MaxValue or MinValue.
    if (FirstIndex == -1) return Highest ? List->MaxValue() : List->MinValue();
    // An empty range gives 0 instead of reading past it.
    if (LastIndex < FirstIndex) return 0;
    double result = List->Value(FirstIndex);
    for (int i = FirstIndex + 1; i <= LastIndex; ++i) {
        const double v = List->Value(i);
        // For values 4, 9, 2 over 0..2, Highest gives 9 and lowest gives 2.
        if (Highest ? v > result : v < result) result = v;
    }
    return result;
}

// The extreme of one point across the series, from the first series that has the point.
double ManyExtreme(TTeeFunction* F, TList* List, int ValueIndex, bool Highest) {
    // The first series holding the point seeds the result, so all-negative values still yield
    // their true highest instead of the starting 0; with no series holding the point the result is
    // 0.
    bool any = false;
    double result = 0;
    for (int i = 0; i < List->Count(); ++i) {
        TChartSeries* s = SeriesAt(List, i);
        if (!HasIndex(F, s, ValueIndex)) continue;
        const double v = F->ValueList(s)->Value(ValueIndex);
        if (!any || (Highest ? v > result : v < result)) result = v;
        any = true;
    }
    return result;
}
} // namespace

// ---- add, arithmetic --------------------------------------------------------------------------

double TAddTeeFunction::Calculate(TChartSeries* Source, int FirstIndex, int LastIndex) {
    TChartValueList* list = ValueList(Source);
    // -1 uses the list's Total; otherwise FirstIndex..LastIndex are summed inclusively, and
    // LastIndex below FirstIndex sums nothing to 0.
    if (FirstIndex == -1) return list->Total();
    double result = 0;
    for (int i = FirstIndex; i <= LastIndex; ++i)
        result += list->Value(i);
    return result;
}

// Series that are null or lack the point add nothing, so an empty list gives 0.
double TAddTeeFunction::CalculateMany(TList* SourceSeries, int ValueIndex) {
    double result = 0;
    for (int i = 0; i < SourceSeries->Count(); ++i)
        if (TChartSeries* s = SeriesAt(SourceSeries, i); HasIndex(this, s, ValueIndex))
            result += ValueList(s)->Value(ValueIndex);
    return result;
}

double TManySeriesTeeFunction::CalculateValue(double AResult, double AValue) {
    (void)AResult;
    (void)AValue;
    return 0;
}

// The first series holding the point seeds the result and each later one is folded in with
// CalculateValue(result, value), so list order sets operand order: values 10, 3, 2 become
// CalculateValue(CalculateValue(10, 3), 2).
double TManySeriesTeeFunction::CalculateMany(TList* SourceSeries, int ValueIndex) {
    bool first = true;
    double result = 0;
    for (int i = 0; i < SourceSeries->Count(); ++i) {
        TChartSeries* s = SeriesAt(SourceSeries, i);
        if (!HasIndex(this, s, ValueIndex)) continue;
        const double v = ValueList(s)->Value(ValueIndex);
        result = first ? v : CalculateValue(result, v);
        first = false;
    }
    return result;
}

// ---- high, low --------------------------------------------------------------------------------

double THighTeeFunction::Calculate(TChartSeries* Source, int FirstIndex, int LastIndex) {
    return RangeExtreme(ValueList(Source), FirstIndex, LastIndex, true);
}

double THighTeeFunction::CalculateMany(TList* SourceSeries, int ValueIndex) {
    return ManyExtreme(this, SourceSeries, ValueIndex, true);
}

double TLowTeeFunction::Calculate(TChartSeries* Source, int FirstIndex, int LastIndex) {
    return RangeExtreme(ValueList(Source), FirstIndex, LastIndex, false);
}

double TLowTeeFunction::CalculateMany(TList* SourceSeries, int ValueIndex) {
    return ManyExtreme(this, SourceSeries, ValueIndex, false);
}

// ---- average ----------------------------------------------------------------------------------

void TAverageTeeFunction::SetIncludeNulls(bool Value) {
    // Only a real change triggers a recalculation.
    if (FIncludeNulls == Value) return;
    FIncludeNulls = Value;
    ReCalculate();
}

double TAverageTeeFunction::Calculate(TChartSeries* Source, int FirstIndex, int LastIndex) {
    TChartValueList* list = ValueList(Source);
    if (FirstIndex == -1) {
        // With nulls included, the whole-series mean is Total over the point count, and 0 for an
        // empty series; otherwise the full range is walked so nulls can be skipped.
        if (FIncludeNulls) return Source->Count() > 0 ? list->Total() / Source->Count() : 0;
        FirstIndex = 0;
        LastIndex = Source->Count() - 1;
    }
    double sum = 0;
    int counted = 0;
    for (int i = FirstIndex; i <= LastIndex; ++i) {
        // With IncludeNulls false, values 2, null, 4 average to (2 + 4) / 2 = 3.
        if (!FIncludeNulls && Source->IsNull(i)) continue;
        sum += list->Value(i);
        ++counted;
    }
    // No counted points gives 0 instead of dividing by zero.
    return counted ? sum / counted : 0;
}

double TAverageTeeFunction::CalculateMany(TList* SourceSeries, int ValueIndex) {
    double sum = 0;
    int counted = 0;
    for (int i = 0; i < SourceSeries->Count(); ++i) {
        TChartSeries* s = SeriesAt(SourceSeries, i);
        if (!HasIndex(this, s, ValueIndex)) continue;
        // Nulls are skipped per series at this point only when IncludeNulls is false.
        if (!FIncludeNulls && s->IsNull(ValueIndex)) continue;
        sum += ValueList(s)->Value(ValueIndex);
        ++counted;
    }
    return counted ? sum / counted : 0;
}

// ---- y = f(x) ---------------------------------------------------------------------------------

TCustomTeeFunction::TCustomTeeFunction(TComponent* AOwner) : TTeeFunction(AOwner) {
    // Points come from OnCalculate, so no source series is needed; a period of 1 makes x step by
    // one.
    NoSourceRequired = true;
    SetPeriod(1);
}

void TCustomTeeFunction::SetNumPoints(int Value) {
    if (FNumPoints == Value) return;
    FNumPoints = Value;
    ReCalculate();
}

void TCustomTeeFunction::SetStartX(double Value) {
    if (FStartX == Value) return;
    FStartX = Value;
    ReCalculate();
}

void TCustomTeeFunction::AddPoints(TChartSeries* Source) {
    (void)Source;
    // Without a handler or parent series nothing happens, and the existing points stay.
    if (!OnCalculate.Assigned() || !FParent) return;
    // Each run replaces the parent's points.
    FParent->Clear();
    double x = FStartX;
    double y = 0;
    // A handler that frees the function, its series or their chart ends the run.
    TCustomAxisPanel* chart = FParent->ParentChart();
    for (int i = 0; i < FNumPoints; ++i) {
        // FX holds the current x while the handler runs.
        FX = x;
        OnCalculate.FireOrStop({this, FParent, chart}, this, x, y);
        // When YMandatory is false, the pair is passed swapped, so the computed value goes in as
        // the first argument.
        if (FParent->YMandatory())
            FParent->AddXY(x, y);
        else
            FParent->AddXY(y, x);
        // With StartX 0, period 1 and the default 100 points, x runs 0, 1, ..., 99.
        x += FPeriod;
    }
}

// ---- sorted -----------------------------------------------------------------------------------

void TCustomSortedFunction::SetIncludeNulls(bool Value) {
    if (FIncludeNulls == Value) return;
    FIncludeNulls = Value;
    ReCalculate();
}

void TCustomSortedFunction::AddValue(double Value) {
    // upper_bound puts each value after its equals, so tmp stays ascending with duplicates
    // adjacent, which the mode count relies on; ICount mirrors the size.
    tmp.insert(std::upper_bound(tmp.begin(), tmp.end(), Value), Value);
    ICount = int(tmp.size());
}

double TCustomSortedFunction::Calculate(TChartSeries* Source, int FirstIndex, int LastIndex) {
    // -1 at either end widens that end to the series' first or last point.
    if (FirstIndex == -1) FirstIndex = 0;
    if (LastIndex == -1) LastIndex = Source->Count() - 1;
    tmp.clear();
    ICount = 0;
    // An empty range returns 0 with tmp already cleared.
    if (LastIndex < FirstIndex) return 0;
    // Sorted functions read the mandatory value list, not ValueList.
    TChartValueList* list = Source->MandatoryValueList();
    tmp.reserve(std::size_t(LastIndex - FirstIndex + 1));
    for (int i = FirstIndex; i <= LastIndex; ++i)
        if (FIncludeNulls || !Source->IsNull(i)) AddValue(list->Value(i));
    const double result = CalcResult();
    // Clearing after CalcResult leaves no values behind between calls.
    tmp.clear();
    return result;
}

double TCustomSortedFunction::CalculateMany(TList* SourceSeries, int ValueIndex) {
    tmp.clear();
    ICount = 0;
    for (int i = 0; i < SourceSeries->Count(); ++i) {
        TChartSeries* s = SeriesAt(SourceSeries, i);
        // Series that are null or lack the point are skipped, and a null point is kept only when
        // IncludeNulls is set.
        if (!s || ValueIndex < 0 || ValueIndex >= s->MandatoryValueList()->Count()) continue;
        if (FIncludeNulls || !s->IsNull(ValueIndex)) AddValue(s->MandatoryValueList()->Value(ValueIndex));
    }
    const double result = CalcResult();
    tmp.clear();
    return result;
}

double TMedianTeeFunction::CalcResult() {
    // Sorted 1, 3, 8 gives 3; sorted 1, 3, 8, 10 gives (3 + 8) / 2 = 5.5.
    if (ICount == 0) return 0;
    const int middle = ICount / 2;
    if (ICount % 2) return tmp[std::size_t(middle)];
    return (tmp[std::size_t(middle - 1)] + tmp[std::size_t(middle)]) * 0.5;
}

double TModeTeeFunction::CalcResult() {
    if (ICount == 0) return 0;
    // Runs of equal values are counted in sorted order.
    double result = tmp[0];
    int best = 0;
    int run = 0;
    for (int i = 0; i < ICount; ++i) {
        ++run;
        // A run ends at the last item or where the next value differs.
        const bool ends = i + 1 == ICount || tmp[std::size_t(i + 1)] != tmp[std::size_t(i)];
        if (!ends) continue;
        // Only a strictly longer run replaces the best, so ties keep the smallest value: 1, 2, 2,
        // 5, 5 gives 2, and all-distinct values give the smallest.
        if (run > best) {
            best = run;
            result = tmp[std::size_t(i)];
        }
        run = 0;
    }
    return result;
}

// ---- registration -----------------------------------------------------------------------------

void RegisterTeeBasicFunctions() {
    // Each class goes into the basic gallery with its caption text.
    RegisterTeeBasicFunction(TAddTeeFunction::StaticClass(), &TeeMsg_FunctionAdd);
    RegisterTeeBasicFunction(TSubtractTeeFunction::StaticClass(), &TeeMsg_FunctionSubtract);
    RegisterTeeBasicFunction(TMultiplyTeeFunction::StaticClass(), &TeeMsg_FunctionMultiply);
    RegisterTeeBasicFunction(TDivideTeeFunction::StaticClass(), &TeeMsg_FunctionDivide);
    RegisterTeeBasicFunction(THighTeeFunction::StaticClass(), &TeeMsg_FunctionHigh);
    RegisterTeeBasicFunction(TLowTeeFunction::StaticClass(), &TeeMsg_FunctionLow);
    RegisterTeeBasicFunction(TAverageTeeFunction::StaticClass(), &TeeMsg_FunctionAverage);
    RegisterTeeBasicFunction(TCustomTeeFunction::StaticClass(), &TeeMsg_FunctionCustom);
    RegisterTeeBasicFunction(TMedianTeeFunction::StaticClass(), &TeeMsg_FunctionMedian);
    RegisterTeeBasicFunction(TModeTeeFunction::StaticClass(), &TeeMsg_FunctionMode);
}

void UnRegisterTeeBasicFunctions() {
    const std::initializer_list<TClass> classes{
        TAddTeeFunction::StaticClass(),      TSubtractTeeFunction::StaticClass(),
        TMultiplyTeeFunction::StaticClass(), TDivideTeeFunction::StaticClass(),
        THighTeeFunction::StaticClass(),     TLowTeeFunction::StaticClass(),
        TAverageTeeFunction::StaticClass(),  TCustomTeeFunction::StaticClass(),
        TMedianTeeFunction::StaticClass(),   TModeTeeFunction::StaticClass()};
    // The classes are removed from the function registry before the class registry.
    UnRegisterTeeFunctions(classes);
    UnRegisterClasses(classes);
}
