/*
 * Holds one series' values in a vector of doubles whose first FCount entries are in use, with the
 * rest kept as spare room by Grow. Every insertion, deletion or edit sets IModified, and the
 * minimum, maximum and total getters then recompute lazily through RecalcStats. AddChartValue
 * keeps Order by scanning back from the end. Sort reorders the owner's points instead, through the
 * owner's SwapValueIndex. Changes the chart must see go through the owner (NotifyValue,
 * SetBooleanProperty, CheckDataSource), and TChartValueLists deletes the lists it holds.
 */
#include "chart/engine/series/ChartValueList.h"

#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ValueRelease.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/rtl/FloatText.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

ORVO_IMPLEMENT_ENUM_TYPE(TChartListOrder, "loNone", "loAscending", "loDescending")
ORVO_IMPLEMENT_CLASS(TChartValueList, TPersistent)
ORVO_IMPLEMENT_CLASS(TChartValueLists, TList)

ORVO_PUBLISHED(TChartValueList) {
    using S = TChartValueList;
    P.Property("DateTime", &S::DateTime, &S::SetDateTime).Stored(&S::IsDateStored);
    P.Property("Name", &S::Name, &S::SetName);
    P.Property("Order", &S::Order, &S::SetOrder);
    P.Property("ValueSource", &S::ValueSource, &S::SetValueSource);
}

int TeeDefaultCapacity = 1000;

// The list joins the owner's value lists before ClearValues empties it, so the owner's lists are
// in creation order.
TChartValueList::TChartValueList(TChartSeries* Owner, const String& Name) : FName(Name), FOwner(Owner) {
    IModified = true;
    if (Owner) Owner->ValuesList()->Add(this);
    ClearValues();
}

TChartValueList::~TChartValueList() {
    ReleaseValueStorage(FValue);
}

void TChartValueList::Assign(TPersistent* Source) {
    if (auto* src = dynamic_cast<TChartValueList*>(Source)) {
        FOrder = src->FOrder;
        FDateTime = src->FDateTime;
        FValueSource = src->FValueSource;
    }
}

void TChartValueList::DefineProperties(TFiler* Filer) {
    inherited::DefineProperties(Filer);
    Filer->DefineProperty("Multiplier", TReaderProc(this, &TChartValueList::ReadMultiplier), TWriterProc(),
                          false);
}

void TChartValueList::ReadMultiplier(TReader* Reader) {
    if (Reader->ReadFloat() != 1)
        MessageBox(
            nullptr,
            "Error: Multiplier property is obsolete.\rModify TeeDefs (enable Multiplier) and recompile.",
            String(), MB_TASKMODAL | MB_ICONERROR);
}

std::size_t TChartValueList::GrownLength() const {
    // With the default step of 1000, an empty array grows to 1000 entries, a full 1000 grows to
    // 2000 and a full 3000 grows to 6000. A step of zero or less still grows by at least one.
    const std::size_t length = FValue.size();
    // At least the fixed step, and the array's own length when that is more, so that a
    // long run of additions copies each value a bounded number of times.
    return length + std::max<std::size_t>(std::max(TeeDefaultCapacity, 1), length);
}

Int64 TChartValueList::GrowthBytes() const {
    // With a full 1000-entry array, this gives (2000 - 1000) * 8 = 8000 bytes.
    if (FCount < static_cast<int>(FValue.size())) return 0;
    return Int64(GrownLength() - FValue.size()) * Int64(sizeof(double));
}

void TChartValueList::Grow() {
    std::vector<double> grown(GrownLength());
    std::copy(FValue.begin(), FValue.end(), grown.begin());
    // After the swap, grown holds the old storage, which is handed to ReleaseValueStorage. Entries
    // past the old length start at zero.
    grown.swap(FValue);
    ReleaseValueStorage(grown);
}

int TChartValueList::AddChartValue(double Value) {
    TempValue = Value;
    return AddChartValue();
}

int TChartValueList::AddChartValue() {
    const double v = TempValue;
    int index = FCount;
    // For ascending [1, 3, 5], adding 4 starts at i = 2, steps past 5 and stops at 3, so the index
    // is 2. A value equal to the last one, or not before it, is appended without a scan, and equal
    // values go after those already stored.
    if (FOrder != loNone && FCount > 0) {
        const double* a = FValue.data();
        if (FOrder == loAscending) {
            if (v < a[FCount - 1]) {
                int i = FCount - 1;
                while (i >= 0 && a[i] > v)
                    --i;
                index = i + 1;
            }
        } else if (v > a[FCount - 1]) {
            int i = FCount - 1;
            while (i >= 0 && a[i] < v)
                --i;
            index = i + 1;
        }
    }
    InsertChartValue(index, v);
    return index;
}

void TChartValueList::InsertChartValue(int Index, double Value) {
    if (FCount >= static_cast<int>(FValue.size())) Grow();
    double* a = FValue.data();
    // memmove is needed because the source and destination ranges overlap.
    if (Index < FCount) std::memmove(a + Index + 1, a + Index, sizeof(double) * std::size_t(FCount - Index));
    a[Index] = Value;
    ++FCount;
    IModified = true;
}

void TChartValueList::Delete(int Index) {
    Delete(Index, 1);
}

void TChartValueList::Delete(int Start, int Quantity) {
    // When the deleted run reaches the end, tail is zero or less and nothing moves. The storage is
    // never shrunk.
    const int tail = FCount - Start - Quantity;
    if (tail > 0) {
        double* a = FValue.data();
        std::memmove(a + Start, a + Start + Quantity, sizeof(double) * std::size_t(tail));
    }
    FCount -= Quantity;
    IModified = true;
}

void TChartValueList::ClearValues() {
    FCount = 0;
    ReleaseValueStorage(FValue);
    IModified = true;
}

void TChartValueList::SetValue(int Index, double Value) {
    FValue[Index] = Value;
    IModified = true;
    // FOwner is used without a check, so this needs an owner. The same holds for Exchange and
    // FillSequence.
    FOwner->NotifyValue(veModify, Index);
}

int TChartValueList::Locate(double Value) const {
    return Locate(Value, 0, FCount - 1);
}

int TChartValueList::Locate(double Value, int FirstIndex, int LastIndex) const {
    // FirstIndex is raised to 0 and LastIndex is capped at Count - 1. The match is exact ==, so a
    // NaN is never found.
    for (int i = std::max(FirstIndex, 0); i <= LastIndex && i < FCount; ++i)
        if (FValue[i] == Value) return i;
    return -1;
}

void TChartValueList::RecalcStats() const {
    RecalcStats(0);
}

void TChartValueList::RecalcStats(int StartIndex) const {
    auto* self = const_cast<TChartValueList*>(this);
    if (static_cast<int>(FValue.size()) < FCount) self->FCount = static_cast<int>(FValue.size());
    if (FCount == 0) {
        FMinValue = FMaxValue = FTotal = FTotalABS = 0;
    } else {
        // A StartIndex above 0 keeps the current minimum, maximum and totals and only adds values
        // from there on. This is only right when the earlier values are unchanged.
        if (StartIndex <= 0) {
            FMinValue = FMaxValue = FTotal = FValue[0];
            FTotalABS = std::fabs(FValue[0]);
            StartIndex = 1;
        }
        for (int i = StartIndex; i < FCount; ++i) {
            const double v = FValue[i];
            if (v < FMinValue)
                FMinValue = v;
            else if (v > FMaxValue)
                FMaxValue = v;
            FTotal += v;
            FTotalABS += std::fabs(v);
        }
    }
    // Clearing the flag lets the getters return the cached figures until the next change.
    IModified = false;
}

double TChartValueList::MaxValue() const {
    if (IModified) RecalcStats();
    return FMaxValue;
}

double TChartValueList::MinValue() const {
    if (IModified) RecalcStats();
    return FMinValue;
}

double TChartValueList::Total() const {
    if (IModified) RecalcStats();
    return FTotal;
}

double TChartValueList::TotalABS() const {
    if (IModified) RecalcStats();
    return FTotalABS;
}

void TChartValueList::Exchange(int Index1, int Index2) {
    std::swap(FValue[Index1], FValue[Index2]);
    IModified = true;
    FOwner->NotifyValue(veModify, Index1);
}

void TChartValueList::FillSequence() {
    for (int i = 0; i < FCount; ++i)
        FValue[i] = i;
    IModified = true;
    FOwner->NotifyValue(veModify, 0);
}

void TChartValueList::Scroll() {
    if (FCount == 0) return;
    // Only the used part rotates, so spare storage stays where it is.
    std::rotate(FValue.begin(), FValue.begin() + 1, FValue.begin() + FCount);
}

void TChartValueList::Sort() {
    // Values are compared on this list, but the swaps go through the owner, so all of the series'
    // lists move together.
    if (FOrder == loNone || !FOwner) return;
    TChartSeries* owner = FOwner;
    TeeSort(
        0, FCount - 1, [this](int a, int b) { return CompareValueIndex(a, b); },
        [owner](int a, int b) { owner->SwapValueIndex(a, b); });
}

int TChartValueList::CompareValueIndex(int a, int b) const {
    const double va = FValue[a];
    const double vb = FValue[b];
    const int r = va < vb ? -1 : (va > vb ? 1 : 0);
    // Negating the result turns the ascending comparison into the descending one.
    return FOrder == loDescending ? -r : r;
}

String TChartValueList::ValueToString(int Index) const {
    return FloatToStr(FValue[Index]);
}

void TChartValueList::SetDateTime(bool Value) {
    // With an owner, the owner's setter writes FDateTime, so a repaint can follow.
    if (FOwner)
        FOwner->SetBooleanProperty(FDateTime, Value);
    else
        FDateTime = Value;
}

void TChartValueList::InitDateTime(bool Value) {
    FDateTime = Value;
    FDefaultDateTime = Value;
}

void TChartValueList::SetValueSource(const String& Value) {
    // Setting the same text returns early, so no refill from the data source is asked for.
    if (FValueSource == Value) return;
    FValueSource = Value;
    if (FOwner) FOwner->CheckDataSource();
}

// ---- TChartValueLists ----------------------------------------------------------------------

TChartValueLists::~TChartValueLists() {
    // Clear runs here so that the lists are deleted along with the container.
    Clear();
}

void TChartValueLists::Clear() {
    // Each list is deleted before TList::Clear drops the pointers, so no list outlives the
    // container.
    for (int i = 0; i < Count(); ++i)
        delete Get(i);
    TList::Clear();
}
