/*
 * Keeps named groups of a chart's series so they can be shown or hidden as one. Each group's list
 * belongs to the chart found as its collection's owner. Its Active state is worked out from its
 * series' own flags and is never kept in a field. A load gives a group only series names, which
 * stay pending until Series or Add first looks them up in the chart, so the chart's series may be
 * read after the groups. TSeriesGroups walks every group to find, remove or swap a series.
 */
#include "chart/engine/series/SeriesGroups.h"

#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/ChartSeries.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/IntText.h"

#include <QHash>

#include <vector>

ORVO_IMPLEMENT_ENUM_TYPE(TSeriesGroupActive, "gaYes", "gaNo", "gaSome")
ORVO_IMPLEMENT_CLASS(TSeriesGroup, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TSeriesGroups, TOwnedCollection)

ORVO_PUBLISHED(TSeriesGroup) {
    using S = TSeriesGroup;
    P.Property("Active", &S::Active, &S::SetActive).Default(gaYes);
    P.Property("Name", &S::Name, &S::SetName);
}

// ---- TSeriesGroup ----------------------------------------------------------------------------

const Int64 TSeriesGroup::PartsBytes = 128;

// The group joins its collection before it is named: the name counts it.
TSeriesGroup::TSeriesGroup(TCollection* Collection) : TCollectionItem(nullptr) {
    // The chart is the collection's owner only when that owner is a TCustomAxisPanel; otherwise
    // the list has none and ResolveNames leaves pending names unresolved.
    auto* chart = dynamic_cast<TCustomAxisPanel*>(Collection ? Collection->Owner() : nullptr);
    FSeries = new TCustomSeriesList(chart);
    if (Collection) {
        SetCollection(Collection);
        // Count already includes this group, so the first group of an empty collection is named
        // Group1.
        FName = "Group" + IntToStr(Collection->Count());
    } else {
        FName = "Group";
    }
}

TSeriesGroup::~TSeriesGroup() {
    delete FPendingNames;
    delete FSeries;
}

TCustomAxisPanel* TSeriesGroup::Chart() const {
    return FSeries->Owner();
}

void TSeriesGroup::Assign(TPersistent* Source) {
    auto* g = dynamic_cast<TSeriesGroup*>(Source);
    if (!g) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Only the name and series are copied: Active has no field, being read from the series
    // themselves.
    FName = g->FName;
    SetSeries(g->Series());
}

void TSeriesGroup::Add(TChartSeries* Series) {
    // Pending names are resolved first, so series read from a stream come before the one added
    // here.
    ResolveNames();
    FSeries->Add(Series);
}

TCustomSeriesList* TSeriesGroup::Series() {
    ResolveNames();
    return FSeries;
}

void TSeriesGroup::SetSeries(TCustomSeriesList* Value) {
    // Names read earlier are dropped even when Value is the own list, so they cannot later join
    // the copied series.
    FreeAndNil(FPendingNames);
    if (Value == FSeries) return;
    FSeries->Clear();
    if (!Value) return;
    for (int i = 0; i < Value->Count(); ++i)
        FSeries->Add(Value->Get(i));
}

TSeriesGroupActive TSeriesGroup::Active() {
    TCustomSeriesList* list = Series();
    int active = 0;
    for (int i = 0; i < list->Count(); ++i)
        active += list->Get(i)->Active() ? 1 : 0;
    if (active == list->Count()) return gaYes;
    return active == 0 ? gaNo : gaSome;
}

void TSeriesGroup::SetActive(TSeriesGroupActive Value) {
    // gaSome names no single state to set, and a group already in the wanted state is left as it
    // is.
    if (Value == gaSome || Value == Active()) return;
    TCustomSeriesList* list = Series();
    for (int i = 0; i < list->Count(); ++i)
        list->Get(i)->SetActive(Value == gaYes);
}

String TSeriesGroup::GetDisplayName() const {
    return FName.isEmpty() ? TCollectionItem::GetDisplayName() : FName;
}

void TSeriesGroup::DefineProperties(TFiler* Filer) {
    TCollectionItem::DefineProperties(Filer);
    Filer->DefineProperty("Series", TReaderProc(this, &TSeriesGroup::ReadSeries),
                          TWriterProc(this, &TSeriesGroup::WriteSeries), Series()->Count() > 0);
}

// The series are stored by name; they belong to the form, which may not have read them yet.
void TSeriesGroup::WriteSeries(TWriter* Writer) {
    Writer->WriteListBegin();
    for (int i = 0; i < FSeries->Count(); ++i)
        Writer->WriteString(FSeries->Get(i)->Name());
    Writer->WriteListEnd();
}

void TSeriesGroup::ReadSeries(TReader* Reader) {
    // Series already held are dropped; the names wait in FPendingNames until Series or Add calls
    // ResolveNames.
    FSeries->Clear();
    if (!FPendingNames) FPendingNames = new TStringList();
    FPendingNames->Clear();
    Reader->ReadListBegin();
    while (!Reader->EndOfList())
        FPendingNames->Add(Reader->ReadString());
    Reader->ReadListEnd();
}

// Each name is looked up once in a table of the chart's series (the first of a name wins):
// a group may list many names, a chart hold many series.
void TSeriesGroup::ResolveNames() {
    if (!FPendingNames) return;
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    QHash<String, TChartSeries*> byName;
    byName.reserve(chart->SeriesCount());
    // Walking backward inserts the earliest series of a name last, overwriting later ones: series
    // 0 and 3 both named S1 leave series 0 in the table.
    for (int i = chart->SeriesCount() - 1; i >= 0; --i)
        byName.insert(chart->Series(i)->Name(), chart->Series(i));
    for (int n = 0; n < FPendingNames->Count(); ++n)
        if (TChartSeries* s = byName.value(FPendingNames->Strings(n))) FSeries->Add(s);
    // The names are freed even when some were not found, so the lookup runs only once.
    FreeAndNil(FPendingNames);
}

// ---- TSeriesGroups ---------------------------------------------------------------------------

TSeriesGroups::TSeriesGroups(TPersistent* AOwner) : TOwnedCollection(AOwner, TSeriesGroup::StaticClass()) {}

int TSeriesGroups::Contains(TChartSeries* Series) {
    for (int i = 0; i < Count(); ++i)
        if (Get(i)->Series()->IndexOf(Series) >= 0) return i;
    return -1;
}

// One pass over each group's list: a group may hold a series many times.
void TSeriesGroups::RemoveSeries(TChartSeries* Series) {
    for (int i = 0; i < Count(); ++i) {
        TCustomSeriesList* list = Get(i)->Series();
        if (list->IndexOf(Series) < 0) continue;
        // Rebuilt in order without Series: a list A, B, A, C becomes B, C.
        std::vector<TChartSeries*> kept;
        kept.reserve(size_t(list->Count()));
        for (int n = 0; n < list->Count(); ++n)
            if (list->Get(n) != Series) kept.push_back(list->Get(n));
        list->Clear();
        for (TChartSeries* s : kept)
            list->Add(s);
    }
}

void TSeriesGroups::ReplaceSeries(TChartSeries* Old, TChartSeries* New) {
    for (int i = 0; i < Count(); ++i) {
        TCustomSeriesList* list = Get(i)->Series();
        for (int n = 0; n < list->Count(); ++n)
            if (list->Get(n) == Old) list->Put(n, New);
    }
}

TSeriesGroup* TSeriesGroups::FindByName(const String& Name, bool CaseSensitive) {
    // When case is ignored both sides are upper-cased, so "main" finds a group named MAIN.
    const String wanted = CaseSensitive ? Name : Name.toUpper();
    for (int i = 0; i < Count(); ++i) {
        TSeriesGroup* g = Get(i);
        if ((CaseSensitive ? g->Name() : g->Name().toUpper()) == wanted) return g;
    }
    return nullptr;
}

TSeriesGroup* TSeriesGroups::Get(int Index) const {
    // The cast holds because the collection was made with TSeriesGroup as its item class.
    return static_cast<TSeriesGroup*>(Items(Index));
}

void TSeriesGroups::Put(int Index, TSeriesGroup* Value) {
    SetItems(Index, Value);
}
