#include "chart/engine/series/ChartSeries.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/LoadRefills.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Filer.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/Reader.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/Writer.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

ORVO_IMPLEMENT_ENUM_TYPE(THorizAxis, "aTopAxis", "aBottomAxis", "aBothHorizAxis", "aCustomHorizAxis")
ORVO_IMPLEMENT_ENUM_TYPE(TVertAxis, "aLeftAxis", "aRightAxis", "aBothVertAxis", "aCustomVertAxis")
ORVO_IMPLEMENT_ENUM_TYPE(TSeriesRecalcOption, "rOnDelete", "rOnModify", "rOnInsert", "rOnClear")
ORVO_IMPLEMENT_SET_TYPE(TSeriesRecalcOptions, TSeriesRecalcOption)
ORVO_IMPLEMENT_ENUM_TYPE(TLegendTextStyle, "ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent",
                         "ltsRightPercent", "ltsXValue", "ltsValue", "ltsPercent", "ltsXAndValue",
                         "ltsXAndPercent")
ORVO_IMPLEMENT_EVENT_TYPE(TSeriesOnBeforeAdd)
ORVO_IMPLEMENT_EVENT_TYPE(TSeriesOnAfterAdd)
ORVO_IMPLEMENT_EVENT_TYPE(TSeriesClick)
ORVO_IMPLEMENT_EVENT_TYPE(TSeriesOnGetMarkText)
ORVO_IMPLEMENT_EVENT_TYPE(TSeriesOnClear)
ORVO_IMPLEMENT_CLASS(TCustomSeriesList, TList)
ORVO_IMPLEMENT_CLASS(TDataSourcesList, TList)
ORVO_IMPLEMENT_CLASS(TLabelsList, TObject)
ORVO_IMPLEMENT_CLASS(TCustomChartElement, TComponent)
ORVO_IMPLEMENT_CLASS(TCustomChartSeries, TCustomChartElement)
ORVO_IMPLEMENT_CLASS(TChartSeries, TCustomChartSeries)

ORVO_PUBLISHED(TCustomChartElement) {
    using S = TCustomChartElement;
    P.Property("Active", &S::Active, &S::SetActive).Default(true);
    P.Property("ShowInEditor", &S::ShowInEditor, &S::SetShowInEditor).Default(true);
}

ORVO_PUBLISHED(TCustomChartSeries) {
    using S = TCustomChartSeries;
    P.Property("ShowInLegend", &S::ShowInLegend, &S::SetShowInLegend).Default(true);
    P.Property("Title", &S::Title, &S::SetTitle);
}

ORVO_PUBLISHED(TChartSeries) {
    using S = TChartSeries;
    P.Property("ColorEachPoint", &S::ColorEachPoint, &S::SetColorEachPoint).Default(false);
    P.Property("ColorSource", &S::ColorSource, &S::SetColorSource);
    P.Property("Cursor", &S::Cursor, &S::SetCursor).Default(0);
    // One source is stored here; two or more go to the "DataSources" list.
    P.Property("DataSource", &S::DataSource, &S::SetDataSource).Stored(&S::IsDataSourceStored);
    P.Property("Depth", &S::Depth, &S::SetDepth).Default(-1);
    P.Property("HorizAxis", &S::HorizAxis, &S::SetHorizAxis).Default(aBottomAxis);
    P.Property("Marks", &S::Marks, &S::SetMarks);
    P.Property("PercentFormat", &S::PercentFormat, &S::SetPercentFormat).Stored(&S::IsPercentFormatStored);
    P.Property("SeriesColor", &S::SeriesColor, &S::SetSeriesColor)
        .Type(TypeInfoTColor())
        .Stored(&S::IsColorStored);
    P.Property("ValueFormat", &S::ValueFormat, &S::SetValueFormat).Stored(&S::IsValueFormatStored);
    P.Property("VertAxis", &S::VertAxis, &S::SetVertAxis).Default(aLeftAxis);
    P.Property("XLabelsSource", &S::XLabelsSource, &S::SetXLabelsSource);
    P.Property("XValues", &S::XValues, &S::SetXValues);
    P.Property("YValues", &S::YValues, &S::SetYValues);
    P.Property("RecalcOptions", &S::RecalcOptions, &S::SetRecalcOptions)
        .Default(TSeriesRecalcOptions{rOnDelete, rOnModify, rOnInsert, rOnClear});
    P.Property("AfterDrawValues", &S::AfterDrawValues);
    P.Property("BeforeDrawValues", &S::BeforeDrawValues);
    P.Property("OnAfterAdd", &S::OnAfterAdd);
    P.Property("OnBeforeAdd", &S::OnBeforeAdd);
    P.Property("OnClearValues", &S::OnClearValues);
    P.Property("OnClick", &S::OnClick);
    P.Property("OnDblClick", &S::OnDblClick);
    P.Property("OnGetMarkText", &S::OnGetMarkText);
    P.Property("OnMouseEnter", &S::OnMouseEnter);
    P.Property("OnMouseLeave", &S::OnMouseLeave);
}

QChar TeeColumnSeparator = QChar(6);

// ---- lists -----------------------------------------------------------------------------------

bool TSeriesEnumerator::MoveNext() {
    if (FIndex < FList->Count() - 1) {
        ++FIndex;
        return true;
    }
    return false;
}

TChartSeries* TSeriesEnumerator::Current() const {
    return FList->Get(FIndex);
}

void TCustomSeriesList::ClearValues() {
    for (int i = 0; i < Count(); ++i)
        Get(i)->Clear();
}

void TCustomSeriesList::FillSampleValues(int Num) {
    for (int i = 0; i < Count(); ++i)
        Get(i)->FillSampleValues(Num);
}

TDataSourcesList::~TDataSourcesList() {
    // The owning series is being destroyed: no notifications back to it.
    FSeries = nullptr;
    TList::Clear();
}

int TDataSourcesList::Add(TComponent* Value) {
    return FSeries->InternalSetDataSource(Value, false);
}

void TDataSourcesList::Clear() {
    if (FSeries) FSeries->RemoveAllLinkedSeries();
    TList::Clear();
    if (FSeries && !FSeries->ManualData()) FSeries->Clear();
}

void TDataSourcesList::Notify(void* Ptr, TListNotification Action) {
    TList::Notify(Ptr, Action);
    if (Action != lnAdded && FSeries) FSeries->InternalRemoveDataSource(static_cast<TComponent*>(Ptr));
}

namespace {
// Takes Count units of UnitBytes from the budget of the load this thread runs, unless Series
// is none of the series a chart load open on the thread reads (what another chart's series
// allocates while a file is read is not the file's); false when the load is refused.
bool TakeForSeries(const TChartSeries* Series, Int64 Count, Int64 UnitBytes = 1) {
    return (Series && TLoadRefills::Outside(Series)) || TakeLoadBudget(Count, UnitBytes);
}

// Makes room in Items, a part of Series, for Size elements, twice the room it had at least, so
// that appending stays linear. Within a load what the room adds is taken from its budget
// before it is allocated: past it the load is refused (EReadError) and Items is left as it was.
template <class T> void MakeRoom(const TChartSeries* Series, std::vector<T>& Items, std::size_t Size) {
    if (Size <= Items.capacity()) return;
    const std::size_t room = std::max(Size, 2 * Items.capacity());
    if (!TakeForSeries(Series, Int64(room - Items.capacity()), Int64(sizeof(T))))
        throw EReadError(LoadTooLargeMessage());
    Items.reserve(room);
}
} // namespace

String TLabelsList::Label(int Index) const {
    return Index >= 0 && Index < Count() ? FItems[Index] : String();
}

void TLabelsList::SetLabel(int Index, const String& Value) {
    if (Index >= Count()) {
        MakeRoom(FSeries, FItems, std::size_t(Index) + 1);
        FItems.resize(std::size_t(Index) + 1);
    }
    FItems[Index] = Value;
}

void TLabelsList::Insert(int Index, const String& Value) {
    MakeRoom(FSeries, FItems, std::size_t(std::max(Index, Count())) + 1);
    if (Index > Count()) FItems.resize(std::size_t(Index));
    FItems.insert(FItems.begin() + Index, Value);
}

int TLabelsList::IndexOfLabel(const String& ALabel, bool CaseSensitive) const {
    const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)].compare(ALabel, cs) == 0) return i;
    return -1;
}

void TLabelsList::Assign(const TLabelsList* Source) {
    if (Source == this) return;
    Clear();
    if (!Source) return;
    for (int i = 0; i < Source->Count(); ++i)
        Insert(i, Source->Label(i));
}

void TLabelsList::Delete(int Index) {
    Delete(Index, 1);
}

void TLabelsList::Delete(int Start, int Quantity) {
    if (Start < 0 || Start >= Count() || Quantity <= 0) return;
    const int end = std::min(Count(), Start + Quantity);
    FItems.erase(FItems.begin() + Start, FItems.begin() + end);
}

void TLabelsList::Exchange(int Index1, int Index2) {
    const int high = std::max(Index1, Index2);
    if (high >= Count()) {
        MakeRoom(FSeries, FItems, std::size_t(high) + 1);
        FItems.resize(std::size_t(high) + 1);
    }
    std::swap(FItems[Index1], FItems[Index2]);
}

// ---- element ---------------------------------------------------------------------------------

namespace {

// The published object properties of Class that may be stored, in published order: found once
// per class while no class is registered, as a new series of a save's comparison walks them
// on joining and leaving its chart. Shared: a registration meanwhile drops the cache, not the
// list being walked.
std::shared_ptr<const TPropList> storableObjectProps(TClass Class) {
    static std::mutex lock;
    static std::unordered_map<TClass, std::shared_ptr<const TPropList>> lists;
    static std::uint64_t registrations = 0;
    const std::lock_guard guard(lock);
    if (registrations != PublishedRegistrations()) {
        lists.clear();
        registrations = PublishedRegistrations();
    }
    auto it = lists.find(Class);
    if (it == lists.end()) {
        auto props = std::make_shared<TPropList>();
        for (PPropInfo p : GetPropList(Class, TTypeKinds{tkClass}))
            if (p->StoredProc || p->StoredConst) props->push_back(p);
        it = lists.emplace(Class, std::move(props)).first;
    }
    return it->second;
}

// Puts every framed shape that Holder holds on Chart: the sub-objects of its published
// properties and the items of its collections, at any depth, as a writer finds them (a
// component it refers to is not its own; one it holds as a sub-component is). A shape told
// of its chart tells what it holds apart from its properties (marks their items). Only what
// is there is looked at: nothing made on first read is made, and a property never stored
// (another name for an object held elsewhere, such as the marks' arrow, which is their
// callout's) is not read. So whatever an element holds that draws on a chart follows the
// element to its chart, a part added later included.
void ParentHeldShapes(TPersistent* Holder, TCustomTeePanel* Chart, int Depth = 0) {
    // The sub-objects form a tree; the bound only guards against a class that loops.
    if (Depth > 16) return;
    if (auto* shape = InheritingAs<TTeeCustomShapeBrushPen>(Holder)) shape->SetParent(Chart);
    const std::shared_ptr<const TPropList> props = storableObjectProps(Holder->ClassType());
    for (PPropInfo p : *props) {
        if (!IsPropPresent(Holder, p)) continue;
        TObject* value = GetObjectProp(Holder, p);
        if (auto* c = InheritingAs<TComponent>(value); c && !c->ComponentStyle().Contains(csSubComponent))
            continue;
        if (auto* collection = InheritingAs<TCollection>(value)) {
            for (int i = 0; i < collection->Count(); ++i)
                ParentHeldShapes(collection->Items(i), Chart, Depth + 1);
        } else if (auto* sub = InheritingAs<TPersistent>(value); sub && !InheritingAs<TPicture>(sub)) {
            ParentHeldShapes(sub, Chart, Depth + 1);
        }
    }
}

} // namespace

TCustomChartElement::TCustomChartElement(TComponent* AOwner) : TComponent(AOwner) {
    FBrush = new TChartBrush(changedEvent());
    FPen = CreateChartPen();
}

TCustomChartElement::~TCustomChartElement() {
    FreeAndNil(FPen);
    FreeAndNil(FBrush);
    FParent = nullptr;
}

void TCustomChartElement::Assign(TPersistent* Source) {
    if (auto* src = dynamic_cast<TCustomChartElement*>(Source)) {
        FActive = src->FActive;
        FBrush->Assign(src->FBrush);
        SetPen(src->FPen);
        SetTag(src->Tag());
    } else {
        inherited::Assign(Source);
    }
}

void TCustomChartElement::CanvasChanged(TObject* Sender) {
    (void)Sender;
    Repaint();
}

String TCustomChartElement::GetEditorClass() {
    return String();
}

void TCustomChartElement::SetActive(bool Value) {
    SetBooleanProperty(FActive, Value);
}

void TCustomChartElement::SetParentChart(TCustomAxisPanel* Value) {
    FParent = Value;
    ParentHeldShapes(this, Value);
}

void TCustomChartElement::SetPen(TChartPen* Value) {
    FPen->Assign(Value);
}

void TCustomChartElement::SetBrush(TChartBrush* Value) {
    FBrush->Assign(Value);
}

TComponent* TCustomChartElement::GetParentComponent() const {
    return FParent;
}

void TCustomChartElement::SetParentComponent(TComponent* Value) {
    if (auto* chart = dynamic_cast<TCustomAxisPanel*>(Value)) SetParentChart(chart);
}

void TCustomChartElement::Repaint() {
    if (FParent) FParent->Invalidate();
}

TChartPen* TCustomChartElement::CreateChartPen() {
    return new TChartPen(changedEvent());
}

// ---- custom series ---------------------------------------------------------------------------

TCustomChartSeries::TCustomChartSeries(TComponent* AOwner) : TCustomChartElement(AOwner) {}

void TCustomChartSeries::Assign(TPersistent* Source) {
    if (auto* src = dynamic_cast<TCustomChartSeries*>(Source)) {
        FShowInLegend = src->FShowInLegend;
        FTitle = src->FTitle;
        FStyle = src->FStyle;
        FIdentifier = src->FIdentifier;
    }
    inherited::Assign(Source);
}

void TCustomChartSeries::SetActive(bool Value) {
    if (FActive == Value) return;
    inherited::SetActive(Value);
    BroadcastSeriesEvent(seChangeActive);
    RepaintDesigner();
}

void TCustomChartSeries::CalcHorizMargins(int& LeftMargin, int& RightMargin) {
    LeftMargin = 0;
    RightMargin = 0;
}

void TCustomChartSeries::CalcVerticalMargins(int& TopMargin, int& BottomMargin) {
    TopMargin = 0;
    BottomMargin = 0;
}

void TCustomChartSeries::DoBeforeDrawChart() {}

void TCustomChartSeries::GalleryChanged3D(bool Is3D) {
    if (FParent) FParent->SetView3D(Is3D);
}

void TCustomChartSeries::Removed() {
    FParent = nullptr;
    // What it holds lets go of the chart with it: the chart may be freed while the series
    // stays.
    ParentHeldShapes(this, nullptr);
}

void TCustomChartSeries::UndoJoin(TCustomAxisPanel*) const {}

bool TCustomChartSeries::SameClass(TCustomChartSeries* Other) const {
    return InheritsFrom(Other->ClassType()) || Other->InheritsFrom(ClassType());
}

void TCustomChartSeries::SetShowInLegend(bool Value) {
    SetBooleanProperty(FShowInLegend, Value);
}

void TCustomChartSeries::SetTitle(const String& Value) {
    SetStringProperty(FTitle, Value);
    BroadcastSeriesEvent(seChangeTitle);
    RepaintDesigner();
}

void TCustomChartSeries::BroadcastSeriesEvent(TChartSeriesEvent Event) {
    if (FParent) FParent->BroadcastSeriesEvent(this, Event);
}

void TCustomChartSeries::RepaintDesigner() {
    // The designer hook (an attached chart editor) has no operations to call yet; the
    // chart holds none until the editor attaches one.
}

void TCustomChartSeries::DefineProperties(TFiler* Filer) {
    inherited::DefineProperties(Filer);
    Filer->DefineProperty("Identifier", TReaderProc(this, &TCustomChartSeries::ReadIdentifier),
                          TWriterProc(this, &TCustomChartSeries::WriteIdentifier), !FIdentifier.isEmpty());
    Filer->DefineProperty("Style", TReaderProc(this, &TCustomChartSeries::ReadStyle),
                          TWriterProc(this, &TCustomChartSeries::WriteStyle), !FStyle.empty());
}

void TCustomChartSeries::ReadIdentifier(TReader* Reader) {
    FIdentifier = Reader->ReadString();
}

void TCustomChartSeries::WriteIdentifier(TWriter* Writer) {
    Writer->WriteString(FIdentifier);
}

void TCustomChartSeries::ReadStyle(TReader* Reader) {
    const int bits = Reader->ReadInteger();
    FStyle = TChartSeriesStyle();
    for (int i = tssIsTemplate; i <= tssHideDataSource; ++i)
        if (bits & (1 << i)) FStyle << TChartSeriesStyleItem(i);
}

void TCustomChartSeries::WriteStyle(TWriter* Writer) {
    int bits = 0;
    for (int i = tssIsTemplate; i <= tssHideDataSource; ++i)
        if (FStyle.Contains(TChartSeriesStyleItem(i))) bits |= 1 << i;
    Writer->WriteInteger(bits & 0x3F);
}

// ---- series: construction --------------------------------------------------------------------

// Measured: 3 to 5.5 KB in all for the common types, the object included.
const Int64 TChartSeries::PartsBytes = 4608;

TChartSeries::TChartSeries(TComponent* AOwner) : TCustomChartSeries(AOwner) {
    // Its Notification acts on removals only: a chart file of thousands of series inserts
    // each without telling all the others. Of removals it acts only on those of its function
    // and data sources, which it watches: freeing thousands of series frees each without
    // telling all the others.
    SetIgnoresInsertions(true);
    SetIgnoresRemovals(true);
    FPercentFormat = TeeMsg_DefPercentFormat;
    FValueFormat = TeeMsg_DefValueFormat;
    FValuesList = new TChartValueLists();
    FX = new TChartValueList(this, TeeMsg_ValuesX);
    FX->SetOrder(loAscending);
    FY = new TChartValueList(this, TeeMsg_ValuesY);
    FMandatory = FY;
    FNotMandatory = FX;
    FLabels = new TLabelsList(this);
    FMarks = new TSeriesMarks(this);
    FDataSources = new TDataSourcesList(this);
    FLinkedSeries = new TCustomSeriesList();
}

TChartSeries::~TChartSeries() {
    TLoadRefills::Forget(this);
    FreeAndNil(FTeeFunction);
    // Stop taking data from the source series, and let the series fed from this one
    // forget it, so that neither side keeps a pointer to a destroyed series. Source
    // components keep their free-notification link: the component's destruction tells
    // them this series is gone.
    for (int i = FDataSources->Count() - 1; i >= 0; --i)
        if (auto* s = dynamic_cast<TChartSeries*>(FDataSources->Get(i))) s->RemoveLinkedSeries(this);
    while (FLinkedSeries->Count() > 0) {
        TChartSeries* linked = FLinkedSeries->Get(FLinkedSeries->Count() - 1);
        FLinkedSeries->Delete(FLinkedSeries->Count() - 1);
        linked->RemoveDataSource(this);
    }
    if (FParent) {
        // The chart's groups only refer to their series: this one leaves them all.
        FParent->SeriesGroups()->RemoveSeries(this);
        SetParentChart(nullptr);
    }
    ClearLists();
    delete FDataSources;
    FDataSources = nullptr;
    delete FLinkedSeries;
    delete FTempDataSources;
    delete FMarks;
    delete FLabels;
    delete FValuesList;
}

// ---- series: points --------------------------------------------------------------------------

int TChartSeries::Count() const {
    return FX->Count();
}

int TChartSeries::AddXY(double AXValue, double AYValue, const String& ALabel, TColor AColor) {
    FX->TempValue = AXValue;
    FY->TempValue = AYValue;
    if (OnBeforeAdd.Assigned()) {
        bool accept = true;
        OnBeforeAdd.FireOrStop({this, FParent}, this, accept);
        if (!accept) return -1;
    }
    const int index = InsertPoint(FX->TempValue, AYValue, nullptr, 0);
    InsertColorAndLabel(index, ALabel, AColor);
    if (!IsUpdating()) NotifyNewValue(this, index);
    return index;
}

Int64 TChartSeries::HeldBytes() const {
    Int64 bytes = FLabels->HeldBytes();
    for (int i = 0; i < FValuesList->Count(); ++i)
        bytes += Int64(FValuesList->Get(i)->Capacity()) * Int64(sizeof(double));
    if (FColors) bytes += Int64(FColors->capacity()) * Int64(sizeof(TColor));
    return bytes;
}

int TChartSeries::InsertPoint(double X, double Y, const TChartSeries* Source, int SourceIndex) {
    // What the value lists allocate to hold the point is taken from the load's budget before
    // any of them grows (outside a load this is one test of a thread's pointer): past it the
    // load is refused with no list changed. A file may hold any number of series copying or
    // computing a million points each, or one point each in lists of a thousand.
    Int64 growth = 0;
    for (int i = 0; i < FValuesList->Count(); ++i)
        growth += FValuesList->Get(i)->GrowthBytes();
    if (!TakeForSeries(this, growth)) throw EReadError(LoadTooLargeMessage());
    const int index = FX->AddChartValue(X);
    FY->InsertChartValue(index, Y);
    for (int i = 2; i < FValuesList->Count(); ++i) {
        TChartValueList* list = FValuesList->Get(i);
        double v = list->TempValue;
        if (Source)
            v = i < Source->FValuesList->Count() ? Source->FValuesList->Get(i)->Value(SourceIndex) : 0;
        list->InsertChartValue(index, v);
    }
    return index;
}

void TChartSeries::InsertColorAndLabel(int Index, const String& ALabel, TColor AColor) {
    if (FColors) {
        MakeRoom(this, *FColors, std::max(FColors->size(), std::size_t(Index)) + 1);
        if (Index > static_cast<int>(FColors->size())) FColors->resize(std::size_t(Index), clTeeColor);
        FColors->insert(FColors->begin() + Index, AColor);
    } else if (AColor != clTeeColor) {
        // The first colour: every earlier point has the default one.
        std::vector<TColor> colors;
        MakeRoom(this, colors, std::size_t(Count()));
        colors.resize(std::size_t(Count() - 1), clTeeColor);
        colors.insert(colors.begin() + Index, AColor);
        FColors = std::move(colors);
    }
    if (!ALabel.isEmpty() || FLabels->Count() > 0) FLabels->Insert(Index, ALabel);
}

int TChartSeries::Add(double Value, const String& ALabel, TColor AColor) {
    if (FYMandatory) return AddXY(FX->Count(), Value, ALabel, AColor);
    return AddXY(Value, FY->Count(), ALabel, AColor);
}

int TChartSeries::AddX(double AXValue, const String& ALabel, TColor AColor) {
    return AddXY(AXValue, FX->Count(), ALabel, AColor);
}

int TChartSeries::AddY(double AYValue, const String& ALabel, TColor AColor) {
    return AddXY(FX->Count(), AYValue, ALabel, AColor);
}

int TChartSeries::AddNull(double Value) {
    return Add(Value, String(), clNone);
}

int TChartSeries::AddNull(const String& ALabel) {
    return Add(FDefaultNullValue, ALabel, clNone);
}

int TChartSeries::AddNullXY(double X, double Y, const String& ALabel) {
    return AddXY(X, Y, ALabel, clNone);
}

int TChartSeries::AddArray(const std::vector<double>& Values) {
    BeginUpdate();
    try {
        for (double v : Values)
            Add(v, String(), clTeeColor);
    } catch (const platform::detail::EControlFreed&) {
        // A handler freed the series or its chart: nothing more is done with them.
        throw;
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return static_cast<int>(Values.size());
}

int TChartSeries::AddArray(const std::vector<double>& XValues, const std::vector<double>& YValues) {
    // Pairs only as far as both arrays reach.
    const std::size_t n = std::min(XValues.size(), YValues.size());
    for (std::size_t i = 0; i < n; ++i)
        AddXY(XValues[i], YValues[i]);
    return static_cast<int>(n);
}

double TChartSeries::GetxValue(int ValueIndex) {
    return FX->Value(ValueIndex);
}

double TChartSeries::GetyValue(int ValueIndex) {
    return FY->Value(ValueIndex);
}

void TChartSeries::SetXValue(int Index, double Value) {
    FX->SetValueQuiet(Index, Value);
    Repaint();
}

void TChartSeries::SetYValue(int Index, double Value) {
    FY->SetValueQuiet(Index, Value);
    Repaint();
}

void TChartSeries::NotifyNewValue(TChartSeries* Sender, int ValueIndex) {
    OnAfterAdd.FireOrStop({this, FParent}, Sender, ValueIndex);
    NotifyValue(veAdd, ValueIndex);
    if (FActive) Repaint();
}

void TChartSeries::Delete(int ValueIndex) {
    // A negative index is refused as well: it would reach before the lists.
    if (ValueIndex < 0 || ValueIndex >= Count())
        throw ChartException(Format(TeeMsg_SeriesDelete, {ValueIndex, Count() - 1}));
    for (int i = 0; i < FValuesList->Count(); ++i)
        FValuesList->Get(i)->Delete(ValueIndex);
    if (FColors && ValueIndex < static_cast<int>(FColors->size()))
        FColors->erase(FColors->begin() + ValueIndex);
    FLabels->Delete(ValueIndex);
    FMarks->Positions()->Delete(ValueIndex);
    FMarks->Items()->Delete(ValueIndex);
    NotifyValue(veDelete, ValueIndex);
    if (FActive) Repaint();
}

void TChartSeries::Delete(int Start, int Quantity, bool RemoveGap) {
    if (Start >= Count()) return;
    // The whole range must lie within the points: a negative start or quantity, or a
    // range past the last point, would take more values than a list holds.
    if (Start < 0 || Quantity < 0 || Quantity > Count() - Start)
        throw ChartException(
            Format(TeeMsg_SeriesDelete, {Start < 0 ? Start : Start + Quantity - 1, Count() - 1}));
    for (int i = 0; i < FValuesList->Count(); ++i)
        FValuesList->Get(i)->Delete(Start, Quantity);
    if (Quantity >= 1) {
        if (FColors && Start < static_cast<int>(FColors->size())) {
            const int end = std::min(static_cast<int>(FColors->size()), Start + Quantity);
            FColors->erase(FColors->begin() + Start, FColors->begin() + end);
            if (FColors->empty()) FColors.reset();
        }
        FLabels->Delete(Start, Quantity);
        FMarks->Positions()->Delete(Start, Quantity);
    }
    NotifyValue(veDelete, -1);
    if (FActive) Repaint();
    if (RemoveGap) FNotMandatory->FillSequence();
}

void TChartSeries::ClearLists() {
    // The room the points took goes back to the load that made them (a series read twice
    // clears before it reads again), so that a load counts what it holds; another chart's
    // series took nothing from it.
    if (!TLoadRefills::Outside(this)) GiveBackLoadBudget(HeldBytes());
    for (int i = 0; i < FValuesList->Count(); ++i)
        FValuesList->Get(i)->ClearValues();
    FColors.reset();
    FLabels->Clear();
    if (FMarks) FMarks->Clear();
}

bool TChartSeries::CanRepaintAfterClear() const {
    return FActive && FParent && !FParent->ComponentState().Contains(csDestroying);
}

void TChartSeries::Clear() {
    FFirstVisibleIndex = -1;
    FLastVisibleIndex = -1;
    ClearLists();
    OnClearValues.FireOrStop({this, FParent}, this);
    NotifyValue(veClear, 0);
    if (FTeeFunction) FTeeFunction->Clear();
    if (CanRepaintAfterClear()) Repaint();
}

void TChartSeries::SwapValueIndex(int a, int b) {
    for (int i = 0; i < FValuesList->Count(); ++i)
        FValuesList->Get(i)->Exchange(a, b);
    if (FColors) {
        const int high = std::max(a, b);
        if (high >= static_cast<int>(FColors->size())) {
            MakeRoom(this, *FColors, std::size_t(high) + 1);
            FColors->resize(std::size_t(high) + 1, clTeeColor);
        }
        std::swap((*FColors)[a], (*FColors)[b]);
    }
    if (FLabels->Count() > 0) FLabels->Exchange(a, b);
}

void TChartSeries::BeginUpdate() {
    ++IUpdating;
}

void TChartSeries::EndUpdate() {
    if (IUpdating > 0) {
        --IUpdating;
        if (IUpdating == 0) RefreshSeries();
    }
}

void TChartSeries::EndUpdateAsIs() {
    if (IUpdating > 0) --IUpdating;
}

void TChartSeries::RefreshSeries() {
    NotifyValue(veRefresh, 0);
    BroadcastSeriesEvent(seDataChanged);
}

namespace {
// A change of a series' points told to one of the series fed from it.
struct TSourceChange {
    TChartSeries* Source;
    TValueEvent Event;
    int ValueIndex;
};

// The series fed from a changed series, directly or through others, take its change one
// after the other, each after all its sources. While one of them takes its changes, the
// changes it makes to its own points are kept here for the series fed from it.
struct TChangeWave {
    TChartSeries* Taking = nullptr;
    std::unordered_map<TChartSeries*, std::vector<TSourceChange>> Told;
};
thread_local TChangeWave* ActiveWave = nullptr;
} // namespace

void TChartSeries::NotifyValue(TValueEvent ValueEvent, int ValueIndex) {
    if (IsUpdating() || FLinkedSeries->Count() == 0) return;
    // Within a chart load the series fed from this one are refilled once it is read.
    if (TLoadRefills::DeferChange(this)) return;
    if (ActiveWave && ActiveWave->Taking == this) {
        for (int i = 0; i < FLinkedSeries->Count(); ++i)
            ActiveWave->Told[FLinkedSeries->Get(i)].push_back({this, ValueEvent, ValueIndex});
        return;
    }
    NotifyDependents(ValueEvent, ValueIndex);
}

bool TChartSeries::TakesSourceChange(TValueEvent ValueEvent) const {
    switch (ValueEvent) {
    case veClear:
        return FRecalcOptions.Contains(rOnClear);
    case veAdd:
        return FRecalcOptions.Contains(rOnInsert) && !FTeeFunction;
    case veDelete:
        return FRecalcOptions.Contains(rOnDelete) && !FTeeFunction;
    case veRefresh:
        return true;
    case veModify:
        return FRecalcOptions.Contains(rOnModify);
    }
    return false;
}

// The series a refill of Series takes its points from: one fed by several sources is refilled
// as its chart refills it, from its DataSource (a function reads all its sources from there),
// whichever of them changed; its points never depend on which source was heard last.
static TChartSeries* RefillSource(TChartSeries* Series, TChartSeries* Changed) {
    auto* first = dynamic_cast<TChartSeries*>(Series->DataSource());
    return first ? first : Changed;
}

void TChartSeries::TakeSourceChange(TChartSeries* Source, TValueEvent ValueEvent, int ValueIndex) {
    if (!TakesSourceChange(ValueEvent)) return;
    // Fed by several sources, the series holds what a refill from them gives: a function takes
    // any change as a refill, a plain series a change of any source but its DataSource (whose
    // points it holds).
    TChartSeries* from = RefillSource(this, Source);
    if (FDataSources->Count() > 1 && (FTeeFunction || from != Source)) {
        AddValues(from);
        return;
    }
    switch (ValueEvent) {
    case veClear:
        Clear();
        break;
    case veAdd:
        AddedValue(Source, ValueIndex);
        break;
    case veDelete:
        DeletedValue(Source, ValueIndex);
        break;
    case veRefresh:
    case veModify:
        AddValues(Source);
        break;
    }
}

// A series fed along several paths from the changed one (a series reading the two before it,
// forty deep, has millions) takes its changes once: one change as it comes, several as one
// refill from its sources. A series being loaded is left out with the series fed from it: it
// fills itself from its sources once loaded, and tells its own.
void TChartSeries::NotifyDependents(TValueEvent ValueEvent, int ValueIndex) {
    // A copy: a linked series may unlink itself while it is told.
    std::vector<TChartSeries*> direct(size_t(FLinkedSeries->Count()));
    for (int i = 0; i < FLinkedSeries->Count(); ++i)
        direct[size_t(i)] = FLinkedSeries->Get(i);
    bool deeper = false;
    for (TChartSeries* l : direct)
        deeper = deeper || l->FLinkedSeries->Count() > 0;
    if (!deeper) {
        for (TChartSeries* l : direct)
            if (!l->ComponentState().Contains(csLoading)) l->TakeSourceChange(this, ValueEvent, ValueIndex);
        return;
    }
    // Every series reached, with the number of its sources among the series reached.
    std::unordered_map<TChartSeries*, int> waiting;
    std::vector<TChartSeries*> stack{this};
    std::unordered_set<TChartSeries*> seen{this};
    auto fedFrom = [this](TChartSeries* S, const auto& Each) {
        for (int i = 0; i < S->FLinkedSeries->Count(); ++i) {
            TChartSeries* l = S->FLinkedSeries->Get(i);
            if (l != this && !l->ComponentState().Contains(csLoading)) Each(l);
        }
    };
    while (!stack.empty()) {
        TChartSeries* s = stack.back();
        stack.pop_back();
        fedFrom(s, [&](TChartSeries* l) {
            ++waiting[l];
            if (seen.insert(l).second) stack.push_back(l);
        });
    }
    TChangeWave wave;
    TChangeWave* outer = std::exchange(ActiveWave, &wave);
    try {
        std::deque<TChartSeries*> ready;
        auto done = [&](TChartSeries* S) {
            fedFrom(S, [&](TChartSeries* l) {
                if (--waiting[l] == 0) ready.push_back(l);
            });
        };
        fedFrom(this, [&](TChartSeries* l) { wave.Told[l].push_back({this, ValueEvent, ValueIndex}); });
        done(this);
        // A loop of sources (never made through DataSource) leaves its series waiting.
        while (!ready.empty()) {
            TChartSeries* s = ready.front();
            ready.pop_front();
            const std::vector<TSourceChange> told = std::move(wave.Told[s]);
            wave.Taking = s;
            if (told.size() == 1) {
                s->TakeSourceChange(told[0].Source, told[0].Event, told[0].ValueIndex);
            } else if (std::any_of(told.begin(), told.end(),
                                   [s](const TSourceChange& c) { return s->TakesSourceChange(c.Event); })) {
                s->AddValues(RefillSource(s, told[0].Source));
            }
            wave.Taking = nullptr;
            done(s);
        }
    } catch (...) {
        ActiveWave = outer;
        throw;
    }
    ActiveWave = outer;
}

void TChartSeries::SetHorizontal() {
    FMandatory = FX;
    FNotMandatory = FY;
    FYMandatory = false;
}

TChartAxis* TChartSeries::MandatoryAxis() const {
    return FYMandatory ? FGetVertAxis : FGetHorizAxis;
}

TChartValueList* TChartSeries::GetYValueList(const String& AListName) {
    for (int i = 2; i < FValuesList->Count(); ++i)
        if (FValuesList->Get(i)->Name().compare(AListName, Qt::CaseInsensitive) == 0)
            return FValuesList->Get(i);
    return FMandatory;
}

void TChartSeries::ReplaceList(TChartValueList* OldList, TChartValueList* NewList) {
    const int existing = FValuesList->IndexOf(NewList);
    if (existing >= 0) FValuesList->Delete(existing);
    const int index = FValuesList->IndexOf(OldList);
    if (index < 0) return;
    FValuesList->SetItems(index, NewList);
    NewList->SetName(OldList->Name());
    if (FX == OldList) FX = NewList;
    if (FY == OldList) FY = NewList;
    if (FMandatory == OldList) FMandatory = NewList;
    if (FNotMandatory == OldList) FNotMandatory = NewList;
    delete OldList;
}

void TChartSeries::SetChartValueList(TChartValueList*& AValueList, TChartValueList* Value) {
    AValueList->Assign(Value);
    Repaint();
}

void TChartSeries::SetXValues(TChartValueList* Value) {
    SetChartValueList(FX, Value);
}

void TChartSeries::SetYValues(TChartValueList* Value) {
    SetChartValueList(FY, Value);
}

void TChartSeries::SetColorSource(const String& Value) {
    if (FColorSource == Value) return;
    FColorSource = Value;
    CheckDataSource();
}

void TChartSeries::SetXLabelsSource(const String& Value) {
    if (FXLabelsSource == Value) return;
    FXLabelsSource = Value;
    CheckDataSource();
}

void TChartSeries::SetMarks(TSeriesMarks* Value) {
    FMarks->Assign(Value);
}

void TChartSeries::SetValueFormat(const String& Value) {
    SetStringProperty(FValueFormat, Value);
}

bool TChartSeries::IsColorStored() const {
    return FColor != clTeeColor;
}

bool TChartSeries::IsAutoColorStored() const {
    // A series keeping its automatic colour takes, as it is read, the first palette colour the
    // series read before it leave; the colour it has may be another (a series before it
    // recoloured or removed since, or the palette changed): then it is stored, as automatic,
    // so that the series read still follows the chart's palette.
    return FColor == clTeeColor && FParent && ISeriesColor != clTeeColor &&
           ISeriesColor != FParent->ReadSeriesColor(this);
}

bool TChartSeries::IsPercentFormatStored() const {
    return FPercentFormat != TeeMsg_DefPercentFormat;
}

bool TChartSeries::IsValueFormatStored() const {
    return FValueFormat != TeeMsg_DefValueFormat;
}

// ---- colours, nulls, labels ------------------------------------------------------------------

TColor TChartSeries::InternalColor(int ValueIndex) const {
    if (!FColors || ValueIndex < 0 || ValueIndex >= static_cast<int>(FColors->size())) return clTeeColor;
    return (*FColors)[ValueIndex];
}

TColor TChartSeries::GetValueColor(int ValueIndex) {
    const TColor c = InternalColor(ValueIndex);
    if (c != clTeeColor) return c;
    if (FColorEachPoint)
        return FParent ? FParent->GetDefaultColor(ValueIndex) : ::GetDefaultColor(ValueIndex);
    return SeriesColor();
}

void TChartSeries::SetValueColor(int ValueIndex, TColor AColor) {
    if (!FColors) {
        if (AColor == clTeeColor) return;
        std::vector<TColor> colors;
        MakeRoom(this, colors, std::size_t(std::max(Count(), ValueIndex + 1)));
        colors.resize(std::size_t(Count()), clTeeColor);
        FColors = std::move(colors);
    }
    if (ValueIndex >= static_cast<int>(FColors->size())) {
        MakeRoom(this, *FColors, std::size_t(ValueIndex) + 1);
        FColors->resize(std::size_t(ValueIndex) + 1, clTeeColor);
    }
    (*FColors)[ValueIndex] = AColor;
    Repaint();
}

void TChartSeries::SetNull(int ValueIndex, bool Null) {
    SetValueColor(ValueIndex, Null ? clNone : clTeeColor);
}

TColor TChartSeries::SeriesColor() const {
    return FColor == clTeeColor ? ISeriesColor : FColor;
}

void TChartSeries::SetSeriesColor(TColor AColor) {
    IStoredColorKept = false;
    if (FColor == clTeeColor && AColor == ISeriesColor) {
        // The colour shown stays; set from outside it becomes the series' own.
        if (!IChangingInternalColor) FColor = AColor;
        return;
    }
    SetColorProperty(FColor, AColor);
    // Going back to the automatic colour keeps the one the chart gave.
    if (AColor != clTeeColor) ISeriesColor = AColor;
    BroadcastSeriesEvent(seChangeColor);
    RepaintDesigner();
}

void TChartSeries::ChangeInternalColor(TColor AColor) {
    ISeriesColor = AColor;
    IStoredColorKept = false;
    // Series types that colour a pen or brush with the series colour follow it.
    const bool changing = std::exchange(IChangingInternalColor, true);
    SetSeriesColor(AColor);
    IChangingInternalColor = changing;
}

void TChartSeries::TakeReadColor(TColor AColor) {
    ISeriesColor = AColor;
    IStoredColorKept = false;
    BroadcastSeriesEvent(seChangeColor);
}

void TChartSeries::SetColorEachPoint(bool Value) {
    SetBooleanProperty(FColorEachPoint, Value);
}

void TChartSeries::ColorRange(TChartValueList* AValueList, double FromValue, double ToValue, TColor AColor) {
    for (int i = 0; i < Count(); ++i) {
        const double v = AValueList->Value(i);
        if (v >= FromValue && v <= ToValue && !IsNull(i)) SetValueColor(i, AColor);
    }
    Repaint();
}

String TChartSeries::XLabel(int Index) const {
    return FLabels->Label(Index);
}

void TChartSeries::SetXLabel(int Index, const String& Value) {
    FLabels->SetLabel(Index, Value);
    Repaint();
}

void TChartSeries::SortByLabels(TChartListOrder Order) {
    if (Order == loNone) return;
    ILabelOrder = Order;
    TeeSort(
        0, Count() - 1,
        [this](int a, int b) {
            const int r = FLabels->Label(a).compare(FLabels->Label(b), Qt::CaseSensitive);
            const int s = r < 0 ? -1 : (r > 0 ? 1 : 0);
            return ILabelOrder == loDescending ? -s : s;
        },
        [this](int a, int b) { SwapValueIndex(a, b); });
    ILabelOrder = loNone;
    FNotMandatory->FillSequence();
    Repaint();
}

void TChartSeries::CheckOrder() {
    if (FMandatory->Order() != loNone) {
        FMandatory->Sort();
        if (FNotMandatory->ValueSource().isEmpty()) FNotMandatory->FillSequence();
        Repaint();
    }
}

// ---- axes ------------------------------------------------------------------------------------

void TChartSeries::RecalcGetAxis() {
    if (!FParent) {
        FGetHorizAxis = nullptr;
        FGetVertAxis = nullptr;
        return;
    }
    if (FHorizAxis == aTopAxis)
        FGetHorizAxis = FParent->TopAxis();
    else if (FHorizAxis == aCustomHorizAxis && FCustomHorizAxis)
        FGetHorizAxis = FCustomHorizAxis;
    else
        FGetHorizAxis = FParent->BottomAxis();
    if (FVertAxis == aRightAxis)
        FGetVertAxis = FParent->RightAxis();
    else if (FVertAxis == aCustomVertAxis && FCustomVertAxis)
        FGetVertAxis = FCustomVertAxis;
    else
        FGetVertAxis = FParent->LeftAxis();
}

void TChartSeries::SetHorizAxis(THorizAxis Value) {
    if (FHorizAxis == Value) return;
    FHorizAxis = Value;
    if (Value != aCustomHorizAxis && !ComponentState().Contains(csLoading)) FCustomHorizAxis = nullptr;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetVertAxis(TVertAxis Value) {
    if (FVertAxis == Value) return;
    FVertAxis = Value;
    if (Value != aCustomVertAxis && !ComponentState().Contains(csLoading)) FCustomVertAxis = nullptr;
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetCustomHorizAxis(TChartAxis* Value) {
    FCustomHorizAxis = Value;
    if (Value)
        SetHorizAxis(aCustomHorizAxis);
    else
        SetHorizAxis(aBottomAxis);
    RecalcGetAxis();
    Repaint();
}

void TChartSeries::SetCustomVertAxis(TChartAxis* Value) {
    FCustomVertAxis = Value;
    if (Value)
        SetVertAxis(aCustomVertAxis);
    else
        SetVertAxis(aLeftAxis);
    RecalcGetAxis();
    Repaint();
}

bool TChartSeries::UseAxis() {
    return true;
}

bool TChartSeries::AssociatedToAxis(TChartAxis* Axis) {
    if (!UseAxis() || !Axis) return false;
    if (Axis->Horizontal()) return FHorizAxis == aBothHorizAxis || FGetHorizAxis == Axis;
    return FVertAxis == aBothVertAxis || FGetVertAxis == Axis;
}

TChartValueList* TChartSeries::ValueListOfAxis(TChartAxis* Axis) {
    if (!AssociatedToAxis(Axis)) return nullptr;
    return Axis->Horizontal() ? FX : FY;
}

// ---- chart membership ------------------------------------------------------------------------

void TChartSeries::SetParentChart(TCustomAxisPanel* Value) {
    if (FParent == Value) return;
    // The old chart's removal handler and the new chart's addition handler may free this
    // series, which ends the path that moved it with the silent abort, or the new chart,
    // which leaves the series on no chart (a chart moving series quietly runs no handler).
    // The classes below go on with the parent the series has then, not with Value.
    // (A series being destroyed is not watched: it leaves its chart on the way out.)
    const THandlerWatch self{this};
    const THandlerWatch chart{Value};
    if (FParent && FParent->OnRemoveSeries && !FParent->FQuiet) {
        TCustomAxisPanel* old = FParent;
        old->RemoveSeries(this);
        if (!self.AllThere()) throw platform::detail::EControlFreed();
        if (!chart.AllThere()) return;
    } else if (FParent) {
        FParent->RemoveSeries(this);
    }
    // RemoveSeries forgets the parent through Removed; store the new one afterwards.
    inherited::SetParentChart(Value);
    // A series is listed by its parent only: having had another parent, it is in no list.
    if (Value) Value->JoinSeries(this);
    if (!self.AllThere()) throw platform::detail::EControlFreed();
}

bool TChartSeries::StylesParentChart() const {
    return FParent && !FParent->FQuiet && !ComponentState().Contains(csLoading) &&
           !FParent->ComponentState().Contains(csLoading);
}

void TChartSeries::StyleParentChart() {
    if (StylesParentChart()) StyleChart(FParent);
}

void TChartSeries::StyleChart(TCustomAxisPanel*) {}

void TChartSeries::Added() {
    // A series a load moves into the chart keeps the colour it took as it was read, among the
    // file's series and against the file's chart colour, not the chart's before the load.
    if (FColor == clTeeColor && FParent && !FParent->FQuiet)
        TakeReadColor(FParent->GetFreeSeriesColor(true, this));
    RecalcGetAxis();
    CheckDataSource();
}

void TChartSeries::Removed() {
    if (FCursor != 0 && FParent && FParent->Cursor() == FCursor)
        FParent->SetCursor(FParent->OriginalCursor());
    // The chart's groups hold only its own series: a series leaving the chart (taken off,
    // moved to another chart, or freed) leaves every group of it.
    if (FParent) FParent->SeriesGroups()->RemoveSeries(this);
    // The series keeps its sources, and they keep feeding it: a link cut on one side only
    // would leave it holding a source that no longer tells it when it is freed.
    inherited::Removed();
}
