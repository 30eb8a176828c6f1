/*
 * Saves a component's published properties to an application storage under a path, and loads them
 * back. Child stores are found among its class-typed properties, and a list variant also reads and
 * writes indexed entries. Each load and store wraps the work in BeginUpdate/EndUpdate on the
 * storage, refreshes child paths, fires before/after events, calls the
 * LoadExtraData/StoreExtraData hooks and then the storage's ReadPersistent/WritePersistent with
 * the combined ignore list. TCombinedStrings joins a built-in and a user ignore list into one
 * indexed view by holding pointers to both. Optional named mutexes serialize loads and stores, and
 * a stored LastSaveTime value lets a store skip writing when another writer stored after it
 * loaded.
 */
#include "storage/XcPropertyStore.h"

#include "platform/classes/SyncObjs.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/WinTypes.h"
#include "storage/XcCustomAppStorage.h"
#include "storage/support/XcBase64.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TXcIgnorePropertiesStringList, TStringList)
ORVO_IMPLEMENT_CLASS(TCombinedStrings, TStringList)
ORVO_IMPLEMENT_CLASS(TXcCustomPropertyStore, TXcComponent)
ORVO_IMPLEMENT_CLASS(TXcCustomPropertyListStore, TXcCustomPropertyStore)

// ---- ignore lists -----------------------------------------------------------------------

TXcIgnorePropertiesStringList::TXcIgnorePropertiesStringList() {
    SetSorted(true);
}

// Adds AItem only when ADelete is false and it is absent, and removes it only when ADelete is true
// and it is present, so repeated calls never create duplicates.
void TXcIgnorePropertiesStringList::AddDelete(const String& AItem, bool ADelete) {
    const int i = IndexOf(AItem);
    if (ADelete) {
        if (i >= 0) Delete(i);
    } else if (i < 0) {
        Add(AItem);
    }
}

TCombinedStrings::TCombinedStrings() {
    SetSorted(true);
}

// Registers a source list by pointer; null and already-registered lists are ignored, so each list
// is counted once in Count and in index lookups.
void TCombinedStrings::AddStrings(TStrings* Strings) {
    if (Strings && std::find(FLists.begin(), FLists.end(), Strings) == FLists.end())
        FLists.push_back(Strings);
}

// Forgets the registered lists without freeing them, and clears any entries of its own.
void TCombinedStrings::Clear() {
    FLists.clear();
    TStringList::Clear();
}

// Maps a combined index to the owning list and a local index by subtracting each list's count in
// registration order. For example, with lists of 3 and 4 entries, index 5 maps to the second list
// at local index 2. Negative or too-large indexes raise a list-index error.
TStrings* TCombinedStrings::Locate(int Index, int& Local) const {
    if (Index >= 0) {
        int rest = Index;
        for (TStrings* l : FLists) {
            if (rest < l->Count()) {
                Local = rest;
                return l;
            }
            rest -= l->Count();
        }
    }
    TList::Error(QStringLiteral("List index out of bounds (%d)"), Index);
}

String TCombinedStrings::Get(int Index) const {
    int local = 0;
    return Locate(Index, local)->Strings(local);
}

TObject* TCombinedStrings::GetObject(int Index) const {
    int local = 0;
    return Locate(Index, local)->Objects(local);
}

// The count is the sum of the source lists' counts; entries held directly in this TStringList are
// not included.
int TCombinedStrings::GetCount() const {
    int n = 0;
    for (TStrings* l : FLists)
        n += l->Count();
    return n;
}

// Case-insensitive linear search across the lists in order, returning the combined index of the
// first match. For example, a match at local index 1 of the second list, after a 3-entry first
// list, returns 4.
int TCombinedStrings::IndexOf(const String& S) const {
    int base = 0;
    for (TStrings* l : FLists) {
        for (int i = 0; i < l->Count(); ++i)
            if (SameText(l->Strings(i), S)) return base + i;
        base += l->Count();
    }
    return -1;
}

// ---- the property store -----------------------------------------------------------------

namespace {
// The store's own settings and events, added to the internal ignore list so loading and storing do
// not read or write them as data.
const char* const BuiltInIgnoreNames[] = {"AboutXCL",
                                          "AppStorage",
                                          "AppStoragePath",
                                          "AutoLoad",
                                          "ClearBeforeLoad",
                                          "Name",
                                          "Tag",
                                          "Enabled",
                                          "ReadOnly",
                                          "DeleteBeforeStore",
                                          "IgnoreLastLoadTime",
                                          "IgnoreProperties",
                                          "OnBeforeLoadProperties",
                                          "OnAfterLoadProperties",
                                          "OnBeforeStoreProperties",
                                          "OnAfterStoreProperties",
                                          "SynchronizeLoadProperties",
                                          "SynchronizeStoreProperties"};

// Value name, under the store's path, that records when the store last wrote; StoredSaveTime reads
// it and DoStoreProperties writes it.
const String LastSaveTimeName = QStringLiteral("LastSaveTime");

bool Designing(const TComponent* c) {
    return c->ComponentState().Contains(csDesigning);
}
} // namespace

// FLastLoadTime starts at construction, so a store that never loads compares stored save times
// against its creation time.
TXcCustomPropertyStore::TXcCustomPropertyStore(TComponent* AOwner) : TXcComponent(AOwner) {
    FIntIgnoreProperties = new TStringList();
    for (const char* n : BuiltInIgnoreNames)
        FIntIgnoreProperties->Add(QString::fromLatin1(n));
    FIgnoreProperties = new TXcIgnorePropertiesStringList();
    FCombinedIgnoreProperties = new TCombinedStrings();
    FLastLoadTime = Now();
}

// With AutoLoad set, properties are stored while the component is being torn down, except at
// design time. This runs before the destructor frees the ignore lists that storing needs.
void TXcCustomPropertyStore::BeforeDestruction() {
    TXcComponent::BeforeDestruction();
    if (FAutoLoad && !Designing(this)) StoreProperties();
}

TXcCustomPropertyStore::~TXcCustomPropertyStore() {
    delete FCombinedIgnoreProperties;
    FCombinedIgnoreProperties = nullptr;
    delete FIgnoreProperties;
    FIgnoreProperties = nullptr;
    delete FIntIgnoreProperties;
    FIntIgnoreProperties = nullptr;
    // Unregisters from the storage's free notifications so the storage does not call back into
    // this destroyed store.
    if (FAppStorage) FAppStorage->RemoveFreeNotification(this);
}

// With AutoLoad set, properties are loaded once the component has finished streaming in, except at
// design time.
void TXcCustomPropertyStore::Loaded() {
    TXcComponent::Loaded();
    if (FAutoLoad && !Designing(this)) LoadProperties();
}

void TXcCustomPropertyStore::Notification(TComponent* AComponent, TOperation Operation) {
    TXcComponent::Notification(AComponent, Operation);
    // Drops the storage pointer when that storage is freed, so later load and store calls return
    // early.
    if (Operation == opRemove && AComponent == FAppStorage) FAppStorage = nullptr;
}

int TXcCustomPropertyStore::PropertyCount() const {
    return int(GetPropList(this).size());
}

// Case-insensitive check against both the user and the built-in ignore lists.
bool TXcCustomPropertyStore::IgnoreProperty(const String& PropertyName) const {
    auto contains = [&PropertyName](const TStrings* l) {
        for (int i = 0; i < l->Count(); ++i)
            if (SameText(l->Strings(i), PropertyName)) return true;
        return false;
    };
    return contains(FIgnoreProperties) || contains(FIntIgnoreProperties);
}

// Rebuilds the combined view on each call so it reflects the current contents of both lists;
// internal names come first in combined indexes.
TCombinedStrings* TXcCustomPropertyStore::CombinedIgnoreProperties() {
    FCombinedIgnoreProperties->Clear();
    FCombinedIgnoreProperties->AddStrings(FIntIgnoreProperties);
    FCombinedIgnoreProperties->AddStrings(FIgnoreProperties);
    return FCombinedIgnoreProperties;
}

void TXcCustomPropertyStore::SetIgnoreProperties(TXcIgnorePropertiesStringList* Value) {
    // Copies Value's entries into the owned list instead of taking ownership of Value; assigning
    // the list to itself does nothing.
    if (Value != FIgnoreProperties) FIgnoreProperties->Assign(Value);
}

void TXcCustomPropertyStore::SetAutoLoad(bool Value) {
    // Without an owner the flag is left unchanged. A store owned by another store never
    // auto-loads, because its parent loads and stores it.
    if (!Owner()) return;
    FAutoLoad = dynamic_cast<TXcCustomPropertyStore*>(Owner()) ? false : Value;
}

// Pairs each class-typed published property that is not ignored and whose value is a property
// store with its property name.
std::vector<std::pair<String, TXcCustomPropertyStore*>> TXcCustomPropertyStore::ChildStores() const {
    std::vector<std::pair<String, TXcCustomPropertyStore*>> children;
    for (PPropInfo p : GetPropList(this, TTypeKinds{tkClass})) {
        if (IgnoreProperty(p->Name)) continue;
        if (auto* child = dynamic_cast<TXcCustomPropertyStore*>(
                GetObjectProp(const_cast<TXcCustomPropertyStore*>(this), p)))
            children.emplace_back(p->Name, child);
    }
    return children;
}

// Moves child stores along with this store's path. A child whose path is empty, or still equals
// ConcatPaths(old, k), is repointed to ConcatPaths(current, k); children with any other path keep
// it. An empty OldPath means the current path counts as the old one, which only fills in empty
// child paths. For example, moving from A to B moves a child at ConcatPaths(A, k) to
// ConcatPaths(B, k).
void TXcCustomPropertyStore::UpdateChildPaths(const String& OldPath) {
    if (!FAppStorage) return;
    const String old = OldPath.isEmpty() ? FAppStoragePath : OldPath;
    for (const auto& [name, child] : ChildStores()) {
        const String k = FAppStorage->TranslatePropertyName(this, name, false);
        if (child->AppStoragePath().isEmpty() ||
            child->AppStoragePath() == TXcCustomAppStorage::ConcatPaths({old, k}))
            child->SetAppStoragePath(TXcCustomAppStorage::ConcatPaths({FAppStoragePath, k}));
    }
}

void TXcCustomPropertyStore::SetAppStoragePath(const String& Value) {
    const String previous = FAppStoragePath;
    if (Value != FAppStoragePath) FAppStoragePath = Value;
    // Runs even when the value is unchanged, so child paths get filled in on every set.
    UpdateChildPaths(previous);
}

void TXcCustomPropertyStore::SetAppStorage(TXcCustomAppStorage* Value) {
    // Continues only when ChangeComponentReference succeeds. The new storage is then passed to
    // each child store before child paths are updated.
    if (!ChangeComponentReference(this, Value, FAppStorage)) return;
    for (const auto& child : ChildStores())
        child.second->SetAppStorage(Value);
    UpdateChildPaths();
}

// Called before storing so child stores are not loaded or stored on their own through AutoLoad.
void TXcCustomPropertyStore::DisableChildAutoLoad() {
    for (const auto& child : ChildStores())
        child.second->SetAutoLoad(false);
}

template <class F>
void TXcCustomPropertyStore::Synchronized(const String& Prefix, const String& MessagePrefix, F Work) {
    // The mutex name comes from the prefix plus this store's path in Base64, so stores at the same
    // path with the same prefix share one lock.
    String name = AnsiToString(Base64Encode(StringToAnsi(Prefix + FAppStoragePath)));
    // "/" cannot be part of a mutex name.
    name.replace(u'/', u'_');
    TNamedMutex mutex(name, false);
    // Waits without a timeout; an abandoned mutex still counts as acquired, and any other result
    // raises.
    const DWORD r = mutex.WaitFor(INFINITE);
    if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED)
        throw Exception(QStringLiteral("%1: Mutex Timeout").arg(MessagePrefix));
    // The mutex is released whether Work returns normally or throws.
    try {
        Work();
    } catch (...) {
        mutex.Release();
        throw;
    }
    mutex.Release();
}

void TXcCustomPropertyStore::LoadProperties() {
    if (!FEnabled || !FAppStorage) return;
    if (!FSynchronizeLoadProperties) {
        DoLoadProperties();
        return;
    }
    // When both load and store are synchronized they share one mutex name, so a load and a store
    // of the same path exclude each other. Otherwise loads exclude only other loads.
    const String prefix = FSynchronizeStoreProperties
                              ? QStringLiteral("TXcCustomPropertyStore.LoadStoreProperties:")
                              : QStringLiteral("TXcCustomPropertyStore.LoadProperties:");
    Synchronized(prefix, QStringLiteral("TXcCustomPropertyStore.LoadProperties:"),
                 [this] { DoLoadProperties(); });
}

void TXcCustomPropertyStore::DoLoadProperties() {
    TXcCustomAppStorage* storage = FAppStorage;
    storage->BeginUpdate();
    try {
        UpdateChildPaths();
        FLastLoadTime = Now();
        // Clear runs before the events and the read, so ClearBeforeLoad empties existing data
        // before it is read back.
        if (FClearBeforeLoad) Clear();
        OnBeforeLoadProperties.FireOrStop(this, this);
        LoadExtraData();
        // This read comes after LoadExtraData, so list entries are read before the store's own
        // published properties.
        storage->ReadPersistent(FAppStoragePath, this, true, true, CombinedIgnoreProperties());
        OnAfterLoadProperties.FireOrStop(this, this);
    } catch (...) {
        storage->EndUpdate();
        throw;
    }
    storage->EndUpdate();
}

// Returns 0 when the store is disabled, has no path or no storage, has no saved time, or the read
// throws.
TDateTime TXcCustomPropertyStore::StoredSaveTime() {
    if (!FEnabled || FAppStoragePath.isEmpty() || !FAppStorage) return 0;
    try {
        const String path = TXcCustomAppStorage::ConcatPaths({FAppStoragePath, LastSaveTimeName});
        if (!FAppStorage->ValueStored(path)) return 0;
        return FAppStorage->ReadDateTime(path, 0);
    } catch (...) {
        return 0;
    }
}

// Read-only stores never write.
void TXcCustomPropertyStore::StoreProperties() {
    if (!FEnabled || FReadOnly || !FAppStorage) return;
    if (!FSynchronizeStoreProperties) {
        DoStoreProperties();
        return;
    }
    // Uses the shared load/store mutex name when loads are also synchronized, matching
    // LoadProperties.
    const String prefix = FSynchronizeLoadProperties
                              ? QStringLiteral("TXcCustomPropertyStore.LoadStoreProperties:")
                              : QStringLiteral("TXcCustomPropertyStore.StoreProperties:");
    Synchronized(prefix, QStringLiteral("TXcCustomPropertyStore.StoreProperties:"),
                 [this] { DoStoreProperties(); });
}

void TXcCustomPropertyStore::DoStoreProperties() {
    TXcCustomAppStorage* storage = FAppStorage;
    storage->BeginUpdate();
    try {
        UpdateChildPaths();
        DisableChildAutoLoad();
        bool skip = false;
        if (!FIgnoreLastLoadTime) {
            // Another writer has stored after this store loaded; a save time this store
            // wrote itself does not count.
            const TDateTime saved = StoredSaveTime();
            // Skips when the saved time is at or after this store's last load, unless it equals
            // the time this store last wrote itself. For example, loaded at 10:00 and another
            // writer saved at 10:05 gives a skip. If this store saved at 10:05 and reads back
            // 10:05, it stores again.
            skip = saved >= FLastLoadTime && !(FLastOwnSaveTime != 0 && saved == FLastOwnSaveTime);
        }
        if (!skip) {
            // DeleteBeforeStore removes the whole subtree, including the saved time, before
            // anything is written.
            if (FDeleteBeforeStore) storage->DeleteSubTree(FAppStoragePath);
            // StorePropertiesNow is checked after DeleteBeforeStore has already run.
            if (StorePropertiesNow()) {
                if (!FIgnoreLastLoadTime) {
                    storage->WriteString(
                        TXcCustomAppStorage::ConcatPaths({FAppStoragePath, LastSaveTimeName}),
                        DateTimeToStr(Now()));
                    // Reads the time back as stored rather than keeping Now(), so the next
                    // comparison uses the same value that went through the string round trip.
                    FLastOwnSaveTime = StoredSaveTime();
                }
                OnBeforeStoreProperties.FireOrStop(this, this);
                StoreExtraData();
                storage->WritePersistent(FAppStoragePath, this, true, CombinedIgnoreProperties());
                OnAfterStoreProperties.FireOrStop(this, this);
            }
        }
    } catch (...) {
        storage->EndUpdate();
        throw;
    }
    storage->EndUpdate();
}

// The base store holds no data to clear; the list store overrides this.
void TXcCustomPropertyStore::Clear() {}

// True only if every child store validates; stops at the first failure.
bool TXcCustomPropertyStore::ValidateData() {
    for (const auto& child : ChildStores())
        if (!child.second->ValidateData()) return false;
    return true;
}

// Builds a caption: '_', '.' and ' ' become spaces, and a space is inserted before any
// non-lowercase character that follows a lowercase one. For example, 'AppStoragePath' gives 'App
// Storage Path' and 'my_value2' gives 'my value 2'.
String TXcCustomPropertyStore::EditIntf_TranslatePropertyName(const String& PropertyName) {
    String caption;
    for (qsizetype i = 0; i < PropertyName.size(); ++i) {
        const QChar c = PropertyName[i];
        if (c == u'_' || c == u'.' || c == u' ') {
            caption += u' ';
            continue;
        }
        const bool lower = c >= u'a' && c <= u'z';
        const bool afterLower = i > 0 && PropertyName[i - 1] >= u'a' && PropertyName[i - 1] <= u'z';
        if (!lower && afterLower) caption += u' ';
        caption += c;
    }
    return caption;
}

// With an empty name, published properties are checked in order, stopping at the first one
// EditIntf_DisplayProperty rejects. A named property is simple unless it holds a property store. A
// list store is never simple, and any other store is simple only if its checked properties are.
bool TXcCustomPropertyStore::EditIntf_IsPropertySimple(const String& PropertyName) {
    if (PropertyName.isEmpty()) {
        for (PPropInfo p : GetPropList(this)) {
            if (!EditIntf_DisplayProperty(p->Name)) break;
            if (!EditIntf_IsPropertySimple(p->Name)) return false;
        }
        return true;
    }
    PPropInfo p = GetPropInfo(this, PropertyName);
    if (!p) return true;
    auto* child = p->PropType->Kind == tkClass ? dynamic_cast<TXcCustomPropertyStore*>(GetObjectProp(this, p))
                                               : nullptr;
    if (!child) return true;
    if (dynamic_cast<TXcCustomPropertyListStore*>(child)) return false;
    return child->EditIntf_IsPropertySimple(String());
}

void TXcCustomPropertyStore::Assign(TPersistent* Source) {
    // Published properties are copied only when Source is of this class or a descendant; other
    // sources go to the base Assign.
    if (Source && Source->InheritsFrom(ClassType()))
        CopyPublishedProperties(Source, this);
    else
        TXcComponent::Assign(Source);
}

// Copies same-named published properties except Name, only when both sides have the same kind and
// the target has a setter. Object properties are assigned into the target's existing object rather
// than replacing its pointer. Other kinds are skipped.
void TXcCustomPropertyStore::CopyPublishedProperties(TPersistent* Source, TPersistent* Target) {
    for (PPropInfo sp : GetPropList(Source)) {
        if (SameText(sp->Name, QStringLiteral("Name"))) continue;
        PPropInfo tp = GetPropInfo(Target, sp->Name);
        if (!tp || tp->PropType->Kind != sp->PropType->Kind) continue;
        switch (sp->PropType->Kind) {
        case tkInteger:
        case tkChar:
        case tkEnumeration:
        case tkSet:
            if (tp->SetOrd) SetOrdProp(Target, tp, GetOrdProp(Source, sp));
            break;
        case tkFloat:
            if (tp->SetFloat) SetFloatProp(Target, tp, GetFloatProp(Source, sp));
            break;
        case tkString:
        case tkLString:
        case tkUString:
            if (tp->SetStr) SetStrProp(Target, tp, GetStrProp(Source, sp));
            break;
        case tkMethod:
            if (tp->SetMeth) SetMethodProp(Target, tp, GetMethodProp(Source, sp));
            break;
        case tkClass: {
            auto* from = dynamic_cast<TPersistent*>(GetObjectProp(Source, sp));
            auto* to = dynamic_cast<TPersistent*>(GetObjectProp(Target, tp));
            if (from && to) to->Assign(from);
            break;
        }
        default:
            break;
        }
    }
}

// Creates an instance of the runtime class owned by AOwner and assigns this store into it. When no
// store can be created, any other object made is freed and an exception is raised.
TXcCustomPropertyStore* TXcCustomPropertyStore::Clone(TComponent* AOwner) {
    TObject* o = ClassType()->CreateComponent ? ClassType()->CreateComponent(AOwner) : nullptr;
    auto* copy = dynamic_cast<TXcCustomPropertyStore*>(o);
    if (!copy) {
        delete o;
        throw EXCLException(QStringLiteral("Cannot create a copy of %1").arg(ClassName()));
    }
    copy->Assign(this);
    return copy;
}

// ---- the list store ---------------------------------------------------------------------

TXcCustomPropertyListStore::TXcCustomPropertyListStore(TComponent* AOwner) : TXcCustomPropertyStore(AOwner) {
    // NewItemList supplies the entry list. The list-specific settings are added to the internal
    // ignore list so they are not stored as properties.
    FItems = NewItemList();
    IntIgnoreProperties()->Add(QStringLiteral("ItemName"));
    IntIgnoreProperties()->Add(QStringLiteral("FreeObjects"));
    IntIgnoreProperties()->Add(QStringLiteral("CreateListEntries"));
}

TXcCustomPropertyListStore::~TXcCustomPropertyListStore() {
    // Clear may free the entries' objects, so it must run while FItems still exists.
    Clear();
    delete FItems;
    FItems = nullptr;
}

void TXcCustomPropertyListStore::Clear() {
    if (!FItems) return;
    // With FreeObjects set, each object is detached from its entry before being freed, working
    // from the end backwards. All entries are removed afterwards.
    if (FFreeObjects)
        for (int i = FItems->Count() - 1; i >= 0; --i) {
            TObject* o = FItems->Objects(i);
            FItems->SetObjects(i, nullptr);
            FreeObject(o);
        }
    FItems->Clear();
}

// Besides the child stores, each entry object that is a property store must validate.
bool TXcCustomPropertyListStore::ValidateData() {
    if (!TXcCustomPropertyStore::ValidateData()) return false;
    for (int i = 0; i < FItems->Count(); ++i)
        if (auto* s = dynamic_cast<TXcCustomPropertyStore*>(FItems->Objects(i)); s && !s->ValidateData())
            return false;
    return true;
}

// Reads entries under this store's own path; the storage calls ReadEntry for each index.
void TXcCustomPropertyListStore::LoadExtraData() {
    AppStorage()->ReadList(AppStoragePath(), nullptr,
                           TXcAppStorageListItemEvent(this, &TXcCustomPropertyListStore::ReadEntry),
                           FItemName);
}

// Writes Count() entries through WriteEntry, and hands WriteList DeleteEntries for removing
// entries by index range.
void TXcCustomPropertyListStore::StoreExtraData() {
    AppStorage()->WriteList(AppStoragePath(), nullptr, Count(),
                            TXcAppStorageListItemEvent(this, &TXcCustomPropertyListStore::WriteEntry),
                            TXcAppStorageListDeleteEvent(this, &TXcCustomPropertyListStore::DeleteEntries),
                            FItemName);
}

// A property-store object is pointed at the entry path and storage and loads itself with its own
// settings. Other persistent objects are read directly using this list store's ignore list.
void TXcCustomPropertyListStore::LoadEntryObject(TXcCustomAppStorage* Storage, const String& Entry,
                                                 TObject* Object) {
    if (auto* store = dynamic_cast<TXcCustomPropertyStore*>(Object)) {
        store->SetAppStoragePath(Entry);
        store->SetAppStorage(Storage);
        store->LoadProperties();
    } else if (auto* p = dynamic_cast<TPersistent*>(Object)) {
        Storage->ReadPersistent(Entry, p, true, true, CombinedIgnoreProperties());
    }
}

// The entry path is Path plus the storage's item-name/index segment. Existing indexes are updated
// in place; past Count, entries are added only when CreateListEntries is set. An entry with an
// object keeps its text under FItemsObjectName inside the entry, empty when absent. An entry
// without an object holds its text at the entry path itself.
void TXcCustomPropertyListStore::ReadEntry(TXcCustomAppStorage* Sender, const String& Path, TObject*,
                                           int Index, const String& ItemName) {
    const String entry = TXcCustomAppStorage::ConcatPaths({Path, Sender->ItemNameIndexPath(ItemName, Index)});
    const String textPath = TXcCustomAppStorage::ConcatPaths({entry, FItemsObjectName});
    auto objectText = [&] { return Sender->ValueStored(textPath) ? Sender->ReadString(textPath) : String(); };
    if (Index < Count()) {
        if (TObject* o = FItems->Objects(Index)) {
            LoadEntryObject(Sender, entry, o);
            FItems->SetStrings(Index, objectText());
        } else {
            FItems->SetStrings(Index, Sender->ReadString(entry));
        }
    } else if (FCreateListEntries) {
        if (TPersistent* o = NewListObject()) {
            LoadEntryObject(Sender, entry, o);
            FItems->AddObject(objectText(), o);
        } else {
            FItems->Add(Sender->ReadString(entry));
        }
    }
}

// Mirrors ReadEntry: an object entry stores the object at the entry path and, if not empty, its
// text under FItemsObjectName. A plain entry writes its text at the entry path.
void TXcCustomPropertyListStore::WriteEntry(TXcCustomAppStorage* Sender, const String& Path, TObject*,
                                            int Index, const String& ItemName) {
    const String entry = TXcCustomAppStorage::ConcatPaths({Path, Sender->ItemNameIndexPath(ItemName, Index)});
    if (TObject* o = FItems->Objects(Index)) {
        if (auto* store = dynamic_cast<TXcCustomPropertyStore*>(o)) {
            store->SetAppStoragePath(entry);
            store->SetAppStorage(Sender);
            store->StoreProperties();
        } else if (auto* p = dynamic_cast<TPersistent*>(o)) {
            Sender->WritePersistent(entry, p, true, CombinedIgnoreProperties());
        }
        if (!FItems->Strings(Index).isEmpty())
            Sender->WriteString(TXcCustomAppStorage::ConcatPaths({entry, FItemsObjectName}),
                                FItems->Strings(Index));
    } else {
        Sender->WriteString(entry, FItems->Strings(Index));
    }
}

// Deletes from Last down to First, building each path from this store's AppStoragePath.
void TXcCustomPropertyListStore::DeleteEntries(TXcCustomAppStorage* Sender, const String&, TObject*,
                                               int First, int Last, const String& ItemName) {
    for (int i = Last; i >= First; --i)
        Sender->DeleteValue(
            TXcCustomAppStorage::ConcatPaths({AppStoragePath(), Sender->ItemNameIndexPath(ItemName, i)}));
}

// Appends an entry with the given text whose object comes from NewListObject.
TPersistent* TXcCustomPropertyListStore::CreateAddObject(const String& aObjectName) {
    TPersistent* o = NewListObject();
    FItems->AddObject(aObjectName, o);
    return o;
}

// Returns null for out-of-range indexes and for objects that are not TPersistent.
TPersistent* TXcCustomPropertyListStore::ListObject(int Index) {
    if (Index < 0 || Index >= FItems->Count()) return nullptr;
    return dynamic_cast<TPersistent*>(FItems->Objects(Index));
}

void TXcCustomPropertyListStore::ListMove(int FromIndex, int ToIndex) {
    const int n = FItems->Count();
    // Out-of-range indexes leave the list unchanged.
    if (FromIndex < 0 || FromIndex >= n || ToIndex < 0 || ToIndex >= n) return;
    FItems->Move(FromIndex, ToIndex);
}

void TXcCustomPropertyListStore::ListSort(bool Ascending) {
    if (Ascending) {
        FItems->Sort();
        return;
    }
    // Greater texts first, by the ordinal comparison of the texts.
    FItems->CustomSort([](TStringList* L, int A, int B) {
        const int c = L->Strings(A).compare(L->Strings(B));
        return c == 0 ? 0 : c < 0 ? 1 : -1;
    });
}

// New entries get the text "New " followed by the item name, e.g. "New Item" for ItemName "Item".
TPersistent* TXcCustomPropertyListStore::ListAddNew() {
    TPersistent* o = NewListObject();
    FItems->AddObject(QStringLiteral("New ") + FItemName, o);
    return o;
}

// Store objects are cloned with this list store as owner. Other objects get a fresh NewListObject
// that is assigned from the original. Returns null for out-of-range indexes and for entries
// without an object.
TPersistent* TXcCustomPropertyListStore::ListClone(int Index) {
    if (Index < 0 || Index >= FItems->Count() || !FItems->Objects(Index)) return nullptr;
    TObject* old = FItems->Objects(Index);
    if (auto* store = dynamic_cast<TXcCustomPropertyStore*>(old)) {
        TXcCustomPropertyStore* copy = store->Clone(this);
        FItems->AddObject(QStringLiteral("New ") + FItemName, copy);
        return copy;
    }
    TPersistent* o = ListAddNew();
    if (auto* p = dynamic_cast<TPersistent*>(old); p && o) o->Assign(p);
    return o;
}

// The object is detached from its entry and freed before the entry itself is removed.
void TXcCustomPropertyListStore::ListDelete(int Index) {
    if (Index < 0 || Index >= FItems->Count()) return;
    TObject* o = FItems->Objects(Index);
    FItems->SetObjects(Index, nullptr);
    FreeObject(o);
    FItems->Delete(Index);
}
