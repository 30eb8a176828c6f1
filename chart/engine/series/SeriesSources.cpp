// TChartSeries: data sources and the series fed from this one, copying one series into
// another, sample values, mark texts and the stored properties.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/LoadRefills.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Writer.h"
#include "platform/controls/ControlFreed.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IntText.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

// ---- data sources ----------------------------------------------------------------------------

TComponent* TChartSeries::DataSource() const {
    return FDataSources && FDataSources->Count() > 0 ? FDataSources->Get(0) : nullptr;
}

void TChartSeries::SetDataSource(TComponent* Value) {
    if (!Value) {
        if (TComponent* first = DataSource()) InternalRemoveDataSource(first);
    } else {
        InternalSetDataSource(Value, true);
    }
}

bool TChartSeries::IsValidDataSource(TComponent* Value) {
    auto* s = dynamic_cast<TChartSeries*>(Value);
    return s && IsValidSourceOf(s);
}

bool TChartSeries::IsValidSourceOf(TChartSeries* Value) {
    return Value != this;
}

int TChartSeries::InternalSetDataSource(TComponent* Value, bool ClearList) {
    auto name = [Value]() { return Value->Name().isEmpty() ? Value->ClassName() : Value->Name(); };
    if (FParent) {
        if (!FParent->IsValidDataSource(this, Value))
            throw ChartException(Format(TeeMsg_SeriesInvDataSource, {name()}));
    } else if (!IsValidDataSource(Value)) {
        throw ChartException(TeeMsg_SeriesSetDataSource);
    }
    if (FDataSources->IndexOf(Value) >= 0) return -1;
    // Also for a series without a chart (one inside a series or a tool): a loop of sources
    // would refill its series without end.
    if (auto* s = dynamic_cast<TChartSeries*>(Value)) CheckOtherSeries(s);
    if (!ComponentState().Contains(csLoading) && ClearList) {
        // Dropping the old sources unlinks each of them.
        while (FDataSources->Count() > 0) {
            TComponent* old = FDataSources->Get(FDataSources->Count() - 1);
            FDataSources->Delete(FDataSources->Count() - 1);
            (void)old;
        }
    }
    const int index = InternalAddDataSource(Value);
    CheckDataSource();
    return index;
}

int TChartSeries::InternalAddDataSource(TComponent* Value) {
    if (!Value) return -1;
    const int index = FDataSources->InheritedAdd(Value);
    FManualData = false;
    if (auto* s = dynamic_cast<TChartSeries*>(Value))
        s->AddLinkedSeries(this);
    else
        Value->FreeNotification(this);
    return index;
}

void TChartSeries::InternalRemoveDataSource(TComponent* Value) {
    if (ComponentState().Contains(csDestroying) || !Value) return;
    // A source after the first leaves the list alone; the list's removal notification comes
    // back here with the source gone from it, and unlinks it below.
    if (const int index = FDataSources->IndexOf(Value); index > 0) {
        FDataSources->Delete(index);
        return;
    }
    // Both directions go: the source no longer refills this series, and nothing keeps a
    // pointer to this series once it is gone.
    if (auto* s = dynamic_cast<TChartSeries*>(Value))
        s->RemoveLinkedSeries(this);
    else
        Value->RemoveFreeNotification(this);
    if (FParent) FParent->RemovedDataSource(this, Value);
    if (FDataSources->IndexOf(Value) == 0) {
        // The list's own removal notifications come back here; they find the link gone.
        std::vector<TComponent*> rest;
        for (int i = 1; i < FDataSources->Count(); ++i)
            rest.push_back(FDataSources->Get(i));
        while (FDataSources->Count() > 0)
            FDataSources->Delete(FDataSources->Count() - 1);
        for (TComponent* c : rest) {
            if (auto* s = dynamic_cast<TChartSeries*>(c))
                s->RemoveLinkedSeries(this);
            else
                c->RemoveFreeNotification(this);
        }
    }
    CheckDataSource();
}

void TChartSeries::RemoveDataSource(TComponent* Value) {
    const int index = FDataSources->IndexOf(Value);
    if (index >= 0) FDataSources->Delete(index);
}

void TChartSeries::CheckDataSource() {
    if (IsUpdating() || !FParent) return;
    // Within a chart load, refilled once everything it reads has loaded.
    if (TLoadRefills::DeferRefill(this)) return;
    FParent->CheckDatasource(this);
}

void TChartSeries::CheckOtherSeries(TChartSeries* Source) {
    if (ClosesLoop(Source)) throw ChartException(TeeMsg_CircularSeries);
}

// Two walks take turns, one up through Source's sources and one down through the series fed
// from this one; a loop needs one to reach the other's start. The walk that ends first has
// seen all it can reach, which settles it: adding a series to a chain of thousands costs the
// shorter side of the chain, whichever order the chain is made in.
bool TChartSeries::ClosesLoop(TChartSeries* Source) {
    if (!Source) return false;
    if (Source == this) return true;
    std::unordered_set<TChartSeries*> up{Source}, down{this};
    std::vector<TChartSeries*> upNext{Source}, downNext{this};
    while (!upNext.empty() && !downNext.empty()) {
        TChartSeries* s = upNext.back();
        upNext.pop_back();
        for (int i = 0; i < s->FDataSources->Count(); ++i) {
            auto* from = dynamic_cast<TChartSeries*>(s->FDataSources->Get(i));
            if (!from) continue;
            if (down.count(from)) return true;
            if (up.insert(from).second) upNext.push_back(from);
        }
        TChartSeries* d = downNext.back();
        downNext.pop_back();
        for (int i = 0; i < d->FLinkedSeries->Count(); ++i) {
            TChartSeries* fed = d->FLinkedSeries->Get(i);
            if (up.count(fed)) return true;
            if (down.insert(fed).second) downNext.push_back(fed);
        }
    }
    return false;
}

void TChartSeries::AddLinkedSeries(TChartSeries* Series) {
    if (FLinkedSeries->IndexOf(Series) < 0) FLinkedSeries->Add(Series);
}

void TChartSeries::RemoveLinkedSeries(TChartSeries* Series) {
    if (FLinkedSeries) FLinkedSeries->Remove(Series);
}

void TChartSeries::RemoveAllLinkedSeries() {
    for (int i = 0; i < FDataSources->Count(); ++i)
        if (auto* s = dynamic_cast<TChartSeries*>(FDataSources->Get(i))) s->RemoveLinkedSeries(this);
}

void TChartSeries::SetFunction(TTeeFunction* AFunction) {
    if (FTeeFunction == AFunction) return;
    // Functions are components owned by their series; the previous one goes.
    TTeeFunction* old = FTeeFunction;
    FTeeFunction = AFunction;
    FreeObject(old);
    if (AFunction) {
        AFunction->InternalSetParentSeries(this);
        FManualData = false;
        AFunction->FreeNotification(this);
    }
    CheckDataSource();
}

void TChartSeries::ReleaseFunction() {
    if (FTeeFunction) FTeeFunction->RemoveFreeNotification(this);
    FTeeFunction = nullptr;
}

bool TChartSeries::IsValidSeriesSource(TChartSeries* Value) {
    return !FTeeFunction || FTeeFunction->IsValidSource(Value);
}

void TChartSeries::GetChildren(TGetChildProc Proc, TComponent* Root) {
    inherited::GetChildren(Proc, Root);
    // The function is stored with its series.
    if (FTeeFunction) Proc.FireAndForget(this, FTeeFunction);
}

void TChartSeries::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FTeeFunction) FTeeFunction = nullptr;
    // A freed source leaves the list wherever it is in it; the others stay.
    if (AComponent) RemoveDataSource(AComponent);
}

int TChartSeries::AddChartValue(TChartSeries* Source, int ValueIndex) {
    double x = Source->FX->Value(ValueIndex);
    double y = Source->FY->Value(ValueIndex);
    if (Source->FYMandatory != FYMandatory) std::swap(x, y);
    return InsertPoint(x, y, Source, ValueIndex);
}

void TChartSeries::AddedValue(TChartSeries* Source, int ValueIndex) {
    const int index = AddChartValue(Source, ValueIndex);
    InsertColorAndLabel(index, Source->XLabel(ValueIndex), Source->InternalColor(ValueIndex));
    if (!IsUpdating()) NotifyNewValue(this, index);
}

void TChartSeries::DeletedValue(TChartSeries* Source, int ValueIndex) {
    (void)Source;
    // A range removal reports index -1: take everything again.
    if (ValueIndex < 0 || ValueIndex >= Count()) {
        AddValues(Source);
        return;
    }
    Delete(ValueIndex);
}

void TChartSeries::AddValues(TChartSeries* Source) {
    BeginUpdate();
    try {
        Clear();
        if (FTeeFunction) {
            FX->SetDateTime(Source->FX->DateTime());
            FY->SetDateTime(Source->FY->DateTime());
            FTeeFunction->AddPoints(Source);
        } else if (IsValidSourceOf(Source)) {
            for (int i = 0; i < Source->Count(); ++i)
                AddedValue(Source, i);
        }
    } catch (const platform::detail::EControlFreed&) {
        // A handler freed the series or its chart: nothing more is done with them.
        throw;
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TChartSeries::AssignFormat(TChartSeries* Source) {
    SetDataSource(nullptr);
    if (Source->FYMandatory == FYMandatory) {
        FX->Assign(Source->FX);
        FY->Assign(Source->FY);
    } else {
        FX->Assign(Source->FY);
        FY->Assign(Source->FX);
    }
    FXLabelsSource = Source->FXLabelsSource;
    FColorSource = Source->FColorSource;
    const int lists = std::min(FValuesList->Count(), Source->FValuesList->Count());
    for (int i = 2; i < lists; ++i)
        FValuesList->Get(i)->Assign(Source->FValuesList->Get(i));
    FMarks->Assign(Source->FMarks);
    FColor = Source->FColor;
    ISeriesColor = Source->ISeriesColor;
    FColorEachPoint = Source->FColorEachPoint;
    FValueFormat = Source->FValueFormat;
    FPercentFormat = Source->FPercentFormat;
    FCustomHorizAxis = Source->FCustomHorizAxis;
    FCustomVertAxis = Source->FCustomVertAxis;
    FHorizAxis = Source->FHorizAxis;
    FVertAxis = Source->FVertAxis;
    FRecalcOptions = Source->FRecalcOptions;
    FCursor = Source->FCursor;
    FDepth = Source->FDepth;
    RecalcGetAxis();
}

void TChartSeries::Assign(TPersistent* Source) {
    auto* src = dynamic_cast<TChartSeries*>(Source);
    if (!src) {
        inherited::Assign(Source);
        return;
    }
    inherited::Assign(Source);
    AssignFormat(src);
    if (src->FTeeFunction && !FTeeFunction) src->FTeeFunction->SetParentSeries(this);
    FManualData = src->FManualData;
    auto copyPoints = [&] {
        BeginUpdate();
        Clear();
        for (int i = 0; i < src->Count(); ++i)
            AddedValue(src, i);
        IUpdating = 0;
    };
    // A contour series keeps its own copy of the points whatever feeds the source.
    if (Owner() && Owner()->ClassName() == "TContourSeries") {
        copyPoints();
    } else if (!src->DataSource() || src->FManualData) {
        if (src->FManualData || !src->ComponentState().Contains(csDesigning)) copyPoints();
    } else {
        for (int i = 0; i < src->FDataSources->Count(); ++i)
            InternalAddDataSource(src->FDataSources->Get(i));
    }
    CheckDataSource();
}

// ---- sample values ---------------------------------------------------------------------------

int TChartSeries::RandomValue(int Range) {
    return Random(Range);
}

bool TeeRandomAtRunTime = false;

bool TChartSeries::CanAddRandomPoints() const {
    return TeeRandomAtRunTime || ComponentState().Contains(csDesigning);
}

int TChartSeries::NumSampleValues() {
    return 25;
}

TSeriesRandomBounds TChartSeries::RandomBounds(int NumValues) {
    double minX = 0, maxX = NumValues - 1, minY = 0, maxY = 1000;
    bool chartHasPoints = false;
    if (FParent)
        for (int i = 0; i < FParent->SeriesCount() && !chartHasPoints; ++i)
            chartHasPoints = FParent->Series(i)->Count() > 0;
    if (chartHasPoints) {
        minY = FParent->MinYValue(FGetVertAxis);
        maxY = FParent->MaxYValue(FGetVertAxis);
        if (maxY == minY) maxY = maxY == 0 ? 1000 : 2 * minY;
        minX = FParent->MinXValue(FGetHorizAxis);
        maxX = FParent->MaxXValue(FGetHorizAxis);
        if (maxX == minX) maxX = maxX == 0 ? NumValues - 1 : 2 * minX;
        if (!FYMandatory) {
            std::swap(minX, minY);
            std::swap(maxX, maxY);
        }
    } else if (FX->DateTime()) {
        minX = Date();
        maxX = minX + NumValues - 1;
    }
    TSeriesRandomBounds result;
    result.StepX = maxX - minX;
    if (NumValues > 1) result.StepX /= NumValues - 1;
    result.DifY = std::clamp(maxY - minY, -2147483647.0, 2147483647.0);
    result.MinY = minY;
    result.tmpY = minY + RandomValue(100) * result.DifY * 0.01;
    result.tmpX = minX;
    return result;
}

void TChartSeries::AddSampleValues(int NumValues, bool OnlyMandatory) {
    TSeriesRandomBounds b = RandomBounds(NumValues);
    const double t = b.DifY * 0.25;
    for (int i = 0; i < NumValues; ++i) {
        b.tmpY = std::fabs(b.tmpY + RandomValue(100) * t * 0.01 - t * 0.5);
        if (OnlyMandatory) {
            Add(b.tmpY);
        } else {
            if (FYMandatory)
                AddXY(b.tmpX, b.tmpY);
            else
                AddXY(b.tmpY, b.tmpX);
            b.tmpX += b.StepX;
        }
    }
}

void TChartSeries::FillSampleValues(int NumValues) {
    if (NumValues < 0) throw ChartException(TeeMsg_FillSample);
    if (NumValues == 0) NumValues = INumSampleValues > 0 ? INumSampleValues : NumSampleValues();
    Clear();
    SetRandSeed(DWORD(Random(7774444)));
    BeginUpdate();
    try {
        AddSampleValues(NumValues, false);
        CheckOrder();
    } catch (const platform::detail::EControlFreed&) {
        // A handler freed the series or its chart: nothing more is done with them.
        throw;
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    FManualData = false;
}

// ---- mark texts ------------------------------------------------------------------------------

String TChartSeries::MarkPercent(int ValueIndex, bool AddTotal) {
    const double total = MandatoryValueList()->TotalABS();
    const double p = total == 0 ? 100.0 : std::fabs(GetMarkValue(ValueIndex)) * 100 / total;
    String text = FormatFloat(PercentFormat(), p);
    if (AddTotal) {
        const String& f = Marks()->MultiLine() ? TeeMsg_DefaultPercentOf2 : TeeMsg_DefaultPercentOf;
        text = Format(f, {text, FormatFloat(ValueFormat(), total)});
    }
    return text;
}

String TChartSeries::GetMarkText(int ValueIndex) {
    String result;
    TMarksItem* item = FMarks->Items()->Get(ValueIndex);
    if (item && item->HasText()) {
        result = item->Text()->Text();
        if (result.endsWith("\r\n")) result.chop(2);
    } else {
        const String sep = FMarks->MultiLine() ? String(QChar(13)) : String(" ");
        const double v = GetMarkValue(ValueIndex);
        auto valueText = [&]() { return FormatFloat(FValueFormat, v); };
        auto labelOrValue = [&]() {
            const String label = XLabel(ValueIndex);
            return label.isEmpty() ? valueText() : label;
        };
        auto xText = [&]() {
            const double x = FNotMandatory->Value(ValueIndex);
            return FGetHorizAxis ? FGetHorizAxis->LabelValue(x) : FormatFloat(FValueFormat, x);
        };
        switch (FMarks->Style()) {
        case smsValue:
            result = valueText();
            break;
        case smsPercent:
            result = MarkPercent(ValueIndex, false);
            break;
        case smsLabel:
            result = labelOrValue();
            break;
        case smsLabelPercent:
            result = labelOrValue() + sep + MarkPercent(ValueIndex, false);
            break;
        case smsLabelValue:
            result = labelOrValue() + sep + valueText();
            break;
        case smsLegend:
            result = FParent ? FParent->FormattedValueLegend(this, ValueIndex) : String();
            if (!FMarks->MultiLine()) result.replace(TeeColumnSeparator, QChar(' '));
            break;
        case smsPercentTotal:
            result = MarkPercent(ValueIndex, true);
            break;
        case smsLabelPercentTotal:
            result = labelOrValue() + sep + MarkPercent(ValueIndex, true);
            break;
        case smsXValue:
            result = xText();
            break;
        case smsXY:
            result = xText() + sep + valueText();
            break;
        case smsSeriesTitle:
            result =
                FTitle.isEmpty() ? SeriesNameOrIndex(this) : String(FTitle).replace(TeeColumnSeparator, ' ');
            break;
        case smsPointIndex:
            result = IntToStr(ValueIndex);
            break;
        case smsPercentRelative: {
            // Relative to the first point; a first point of 0 gives the text of 0 rather
            // than an infinite or undefined figure.
            const double first = Count() > 0 ? GetMarkValue(0) : 0;
            double p = 100;
            if (ValueIndex != 0) p = first == 0 ? 0 : v * 100 / first;
            if (!std::isfinite(p)) p = 0;
            result = FormatFloat(FPercentFormat, p);
            break;
        }
        }
    }
    OnGetMarkText.FireOrStop({this, FParent}, this, ValueIndex, result);
    return result;
}

// ---- stored properties -----------------------------------------------------------------------

void TChartSeries::DefineProperties(TFiler* Filer) {
    inherited::DefineProperties(Filer);
    Filer->DefineProperty("DataSources", TReaderProc(this, &TChartSeries::ReadDataSources),
                          TWriterProc(this, &TChartSeries::WriteDataSources), FDataSources->Count() > 1);
    // Not "SeriesColor", which gives a series a colour of its own: a reader that does not know
    // this one skips it, and gives the series the automatic colour it works out.
    Filer->DefineProperty("AutoSeriesColor", TReaderProc(this, &TChartSeries::ReadAutoSeriesColor),
                          TWriterProc(this, &TChartSeries::WriteAutoSeriesColor), IsAutoColorStored());
    Filer->DefineProperty("CustomHorizAxis", TReaderProc(this, &TChartSeries::ReadCustomHorizAxis),
                          TWriterProc(this, &TChartSeries::WriteCustomHorizAxis),
                          FCustomHorizAxis != nullptr);
    Filer->DefineProperty("CustomVertAxis", TReaderProc(this, &TChartSeries::ReadCustomVertAxis),
                          TWriterProc(this, &TChartSeries::WriteCustomVertAxis), FCustomVertAxis != nullptr);
    DefineDataProperty(Filer);
}

void TChartSeries::ReadDataSources(TReader* Reader) {
    if (!FTempDataSources) FTempDataSources = new TStringList();
    FTempDataSources->Clear();
    Reader->ReadListBegin();
    while (!Reader->EndOfList())
        FTempDataSources->Add(Reader->ReadString());
    Reader->ReadListEnd();
}

void TChartSeries::WriteDataSources(TWriter* Writer) {
    Writer->WriteListBegin();
    for (int i = 0; i < FDataSources->Count(); ++i)
        Writer->WriteString(FDataSources->Get(i)->Name());
    Writer->WriteListEnd();
}

void TChartSeries::ReadAutoSeriesColor(TReader* Reader) {
    const auto stored = TColor(Reader->ReadInteger());
    // A colour of its own (stored too) stays; a chart of another palette gives the series the
    // colour it gives the series around it, so that one palette shows.
    if (FColor != clTeeColor || (FParent && !FParent->IsPaletteColor(stored))) return;
    TakeReadColor(stored);
    IStoredColorKept = true;
}

void TChartSeries::WriteAutoSeriesColor(TWriter* Writer) {
    Writer->WriteInteger(int(ISeriesColor));
}

static int CustomAxisIndex(TCustomAxisPanel* Chart, TChartAxis* Axis) {
    if (!Chart) return -1;
    for (int i = 0; i < Chart->CustomAxes()->Count(); ++i)
        if (Chart->CustomAxes()->Get(i) == Axis) return i;
    return -1;
}

static TChartAxis* CustomAxisAt(TCustomAxisPanel* Chart, int Index) {
    if (!Chart || Index < 0 || Index >= Chart->CustomAxes()->Count()) return nullptr;
    return Chart->CustomAxes()->Get(Index);
}

void TChartSeries::ReadCustomHorizAxis(TReader* Reader) {
    const int index = Reader->ReadInteger();
    if (TChartAxis* a = CustomAxisAt(FParent, index)) SetCustomHorizAxis(a);
}

void TChartSeries::WriteCustomHorizAxis(TWriter* Writer) {
    Writer->WriteInteger(CustomAxisIndex(FParent, FCustomHorizAxis));
}

void TChartSeries::ReadCustomVertAxis(TReader* Reader) {
    const int index = Reader->ReadInteger();
    if (TChartAxis* a = CustomAxisAt(FParent, index)) SetCustomVertAxis(a);
}

void TChartSeries::WriteCustomVertAxis(TWriter* Writer) {
    Writer->WriteInteger(CustomAxisIndex(FParent, FCustomVertAxis));
}

// A stored source is a series, taken as the DataSource property would take it: never the
// series itself, nor one listed already, nor a series that reads from this one, directly or
// through others. A file may name any of these; refilling a series from such a loop would
// never end. Nor anything else the file names (a function, freed with its series, would stay
// behind in the list).
bool TChartSeries::IsLoadedSourceAcceptable(TComponent* Source,
                                            const std::unordered_set<TComponent*>& Listed) {
    auto* s = dynamic_cast<TChartSeries*>(Source);
    return s && !Listed.count(s) && !ClosesLoop(s);
}

void TChartSeries::Loaded() {
    inherited::Loaded();
    if (FTempDataSources) {
        TComponent* root = Owner();
        // Looked up in a set: a file may list thousands of sources.
        std::unordered_set<TComponent*> listed;
        for (int i = 0; i < FDataSources->Count(); ++i)
            listed.insert(FDataSources->Get(i));
        for (int i = 0; i < FTempDataSources->Count(); ++i) {
            TComponent* c = root ? root->FindComponent(FTempDataSources->Strings(i)) : nullptr;
            if (IsLoadedSourceAcceptable(c, listed)) {
                InternalAddDataSource(c);
                listed.insert(c);
            }
        }
        FreeAndNil(FTempDataSources);
    }
    // Within a chart load it is refilled, and tells the series fed from it, once the whole
    // file is read.
    if (TLoadRefills::DeferRefill(this)) return;
    // A series whose source is still being loaded fills when that source does, which tells
    // the series fed from it; filling each series as it is loaded would refill the whole chain
    // behind it once per series of a chain stored last to first.
    for (int i = 0; i < FDataSources->Count(); ++i)
        if (auto* s = dynamic_cast<TChartSeries*>(FDataSources->Get(i));
            s && s->ComponentState().Contains(csLoading))
            return;
    const bool refills = FParent && !IsUpdating() && dynamic_cast<TChartSeries*>(DataSource());
    CheckDataSource();
    // Filled from a source series, it told the series fed from it; else they are told here
    // (those loaded before it waited for it).
    if (!refills) NotifyValue(veRefresh, 0);
}
