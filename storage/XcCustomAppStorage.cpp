/*
 * Provides the base of the application storages: a tree of values addressed by backslash paths,
 * where each typed read or write becomes a few primitive Store* calls that a backend implements.
 * Every public operation first resolves its path against the current path and the sub-storage
 * links, so a link can hand a subtree to another storage. Writes and deletes are skipped when the
 * resolved store is read-only. Lists of strings, objects and collections are stored as indexed
 * entries plus a Count value, and persistent objects are stored property by property, optionally
 * through registered property engines. BeginUpdate and EndUpdate nest, are passed on to the linked
 * storages, and hold back flushing and reloading until the outermost EndUpdate.
 */
#include "storage/XcCustomAppStorage.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/List.h"
#include "platform/classes/StringList.h"
#include "platform/classes/SyncObjs.h"
#include "platform/classes/Writer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/IntText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/win/WinTypes.h"
#include "storage/XcPropertyStore.h"
#include "storage/support/SclMime.h"
#include "storage/support/XcBase64.h"
#include "storage/support/XcTranslateString.h"

#include <QStringList>
#include <cstring>
#include <limits>
#include <memory>

ORVO_IMPLEMENT_CLASS(TXcAppSubStorage, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TXcAppSubStorages, TOwnedCollection)
ORVO_IMPLEMENT_CLASS(TXcCustomAppStorage, TXcComponent)

ORVO_PUBLISHED(TXcAppSubStorage) {
    // RootPath is streamed through SetRootPath, so a loaded value is normalized and checked for
    // uniqueness like a value set in code.
    P.Property("RootPath", &TXcAppSubStorage::RootPath, &TXcAppSubStorage::SetRootPath);
    P.Property("AppStorage", &TXcAppSubStorage::AppStorage, &TXcAppSubStorage::SetAppStorage);
}

ORVO_PUBLISHED(TXcCustomAppStorage) {
    using T = TXcCustomAppStorage;
    // The setter copies into the storage's own options object; it never keeps the object it is
    // given.
    P.Property("StorageOptions", &T::StorageOptions, &T::SetStorageOptions);
    P.Property("TranslateStringEngine", &T::TranslateStringEngine, &T::SetTranslateStringEngine);
    P.Property("OnTranslatePropertyName", &T::OnTranslatePropertyName);
    P.Property("OnEncryptPropertyValue", &T::OnEncryptPropertyValue);
    P.Property("OnDecryptPropertyValue", &T::OnDecryptPropertyValue);
    P.Property("OnError", &T::OnError);
}

// ---- paths ------------------------------------------------------------------------------

String NormalizePaths(const QStringList& Paths) {
    // An empty list gives an empty string. The result never has a leading or trailing backslash;
    // callers that need an absolute path put one in front themselves.
    if (Paths.isEmpty()) return String();
    qsizetype start = 0;
    // The last path after the first one that starts with a backslash is absolute and discards
    // everything before it. For example, {"a\b", "\c", "d"} gives "c\d".
    for (qsizetype i = Paths.size() - 1; i >= 1; --i)
        if (Paths[i].startsWith(u'\\')) {
            start = i;
            break;
        }
    QStringList segments;
    for (qsizetype i = start; i < Paths.size(); ++i) {
        // SkipEmptyParts drops doubled and edge backslashes, so "\a\\b\" yields the segments a and
        // b, and no segment is ever empty.
        for (const String& seg : Paths[i].split(u'\\', Qt::SkipEmptyParts)) {
            // A segment made only of dots climbs up, but never above the root. For example,
            // {"a\b\c", "..\d"} gives "a\b\d", and "..\..\x" after "a" gives "x".
            if (seg.count(u'.') == seg.size()) {
                // "." stays, ".." goes one up, "..." two, and so on.
                for (qsizetype n = seg.size() - 1; n > 0 && !segments.isEmpty(); --n)
                    segments.removeLast();
                continue;
            }
            segments << seg;
        }
    }
    return segments.join(u'\\');
}

String NormalizePaths(std::initializer_list<String> Paths) {
    return NormalizePaths(QStringList(Paths));
}

// Reads an ordinal stored in 1, 2 or 4 bytes at Address, sign-extended or zero-extended according
// to its kind. An unknown kind returns -1 without reading Address.
Int64 OrdinalOfValue(const void* Address, int OrdinalKind) {
    switch (OrdinalKind) {
    case otSByte:
        return *static_cast<const std::int8_t*>(Address);
    case otUByte:
        return *static_cast<const std::uint8_t*>(Address);
    case otSWord:
        return *static_cast<const std::int16_t*>(Address);
    case otUWord:
        return *static_cast<const std::uint16_t*>(Address);
    case otSLong:
        return *static_cast<const std::int32_t*>(Address);
    case otULong:
        return *static_cast<const std::uint32_t*>(Address);
    default:
        return -1;
    }
}

namespace {
// The byte width of an ordinal kind. Unknown kinds give 0, which makes StoreOrdinal and
// CopyOrdinal do nothing.
int OrdinalSize(int OrdinalKind) {
    switch (OrdinalKind) {
    case otSByte:
    case otUByte:
        return 1;
    case otSWord:
    case otUWord:
        return 2;
    case otSLong:
    case otULong:
        return 4;
    default:
        return 0;
    }
}

// Truncates to the kind's width; signed and unsigned kinds of the same width write the same bits,
// so -1 stored as otSByte becomes the byte 0xFF.
void StoreOrdinal(Int64 Value, void* Target, int OrdinalKind) {
    switch (OrdinalSize(OrdinalKind)) {
    case 1:
        *static_cast<std::uint8_t*>(Target) = std::uint8_t(Value);
        break;
    case 2:
        *static_cast<std::uint16_t*>(Target) = std::uint16_t(Value);
        break;
    case 4:
        *static_cast<std::uint32_t*>(Target) = std::uint32_t(Value);
        break;
    default:
        break;
    }
}

// True only for a path strictly below Root, compared without case. With Root "a\b", "A\B\c"
// matches, but "a\b" and "a\bc" do not. The size check comes first so that Path[Root.size()] stays
// in range.
bool StartsWithFolder(const String& Path, const String& Root) {
    return Path.size() > Root.size() && Path[Root.size()] == u'\\' &&
           Path.startsWith(Root, Qt::CaseInsensitive);
}

// A depth-first search through S's links and their links. It terminates because SetAppStorage
// refuses any link that would make a storage reachable from itself.
bool ContainsSubStorage(TXcCustomAppStorage* S, TXcCustomAppStorage* X) {
    TXcAppSubStorages* links = S->SubStorages();
    for (int i = links->Count() - 1; i >= 0; --i) {
        TXcCustomAppStorage* linked = links->Items(i)->AppStorage();
        if (linked && (linked == X || ContainsSubStorage(linked, X))) return true;
    }
    return false;
}

// Restores an option flag when the scope ends, also when an exception passes.
class TOptionRestore {
public:
    // The previous flag is captured before it is overwritten, so the destructor puts back the
    // caller's setting.
    TOptionRestore(TXcCustomAppStorageOptions* o, bool value) : o_(o), old_(o->DefaultIfReadConvertError()) {
        o_->SetDefaultIfReadConvertError(value);
    }
    ~TOptionRestore() { o_->SetDefaultIfReadConvertError(old_); }

private:
    TXcCustomAppStorageOptions* o_;
    bool old_;
};
} // namespace

// Copies the raw bytes of the kind's width, and nothing for an unknown kind.
void CopyOrdinal(const void* Source, void* Target, int OrdinalKind) {
    if (const int n = OrdinalSize(OrdinalKind)) std::memcpy(Target, Source, std::size_t(n));
}

// ---- sub-storage links ------------------------------------------------------------------

TXcCustomAppStorage* TXcAppSubStorage::OwnerStore() const {
    // Returns null when the item is not in a TXcAppSubStorages collection.
    auto* c = dynamic_cast<TXcAppSubStorages*>(Collection());
    return c ? c->OwnerStore() : nullptr;
}

void TXcAppSubStorage::SetRootPath(const String& Value) {
    // Roots are normalized, so "\a\b\" and "a\b" are the same root.
    const String path = NormalizePaths({Value});
    if (path == FRootPath) return;
    // Searching for path + "\*" finds any other link whose root equals this one or lies above it,
    // with this item's own index skipped. For example, with a link at "a", setting "a" or "a\b"
    // throws. An empty root never matches.
    if (auto* c = dynamic_cast<TXcAppSubStorages*>(Collection()))
        if (c->FindSubStorage(path + QStringLiteral("\\*"), Index()))
            throw EXCLAppStorageError(QStringLiteral("'%1' is not a unique root path").arg(path));
    FRootPath = path;
}

void TXcAppSubStorage::SetAppStorage(TXcCustomAppStorage* Value) {
    if (Value == FAppStorage) return;
    TXcCustomAppStorage* owner = OwnerStore();
    // Refused when the new storage is the owner itself or reaches the owner through its own links,
    // since path resolution and BeginUpdate would otherwise loop.
    if (Value && owner && (Value == owner || ContainsSubStorage(Value, owner)))
        throw EXCLAppStorageError(QStringLiteral("Circular reference of storages"));
    if (owner)
        ChangeComponentReference(owner, Value, FAppStorage);
    else
        FAppStorage = Value;
}

String TXcAppSubStorage::GetDisplayName() const {
    // Shown as, for example, "\a\b=Storage2" once both parts are set.
    if (!FRootPath.isEmpty() && FAppStorage) return u'\\' + FRootPath + u'=' + FAppStorage->Name();
    return TCollectionItem::GetDisplayName();
}

TXcAppSubStorages::TXcAppSubStorages(TXcCustomAppStorage* AOwner)
    : TOwnedCollection(AOwner, TXcAppSubStorage::StaticClass()) {}

TXcCustomAppStorage* TXcAppSubStorages::OwnerStore() const {
    return dynamic_cast<TXcCustomAppStorage*>(GetOwner());
}

TXcAppSubStorage* TXcAppSubStorages::Items(int Index) const {
    return static_cast<TXcAppSubStorage*>(TCollection::Items(Index));
}

TXcAppSubStorage* TXcAppSubStorages::Add(const String& RootPath, TXcCustomAppStorage* AppStorage) {
    auto* item = static_cast<TXcAppSubStorage*>(TCollection::Add());
    // The new item is deleted if either setter throws, so no half-configured link is left behind.
    try {
        item->SetRootPath(RootPath);
        item->SetAppStorage(AppStorage);
    } catch (...) {
        delete item;
        throw;
    }
    return item;
}

void TXcAppSubStorages::Delete(int Index) {
    TCollection::Delete(Index);
}

void TXcAppSubStorages::Delete(const String& RootPath, bool IncludeSubPaths) {
    const String root = NormalizePaths({RootPath});
    // An empty root deletes nothing; the caller cannot clear every link this way.
    if (root.isEmpty()) return;
    // The loop runs backwards so that deleting an entry does not shift the ones still to be
    // checked.
    for (int i = Count() - 1; i >= 0; --i) {
        const String& r = Items(i)->RootPath();
        // With IncludeSubPaths, "a" removes the roots "A" and "a\b" but not "ab".
        if (SameText(r, root) || (IncludeSubPaths && StartsWithFolder(r, root))) Delete(i);
    }
}

void TXcAppSubStorages::Delete(TXcCustomAppStorage* AppStorage) {
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->AppStorage() == AppStorage) Delete(i);
}

// The longest matching root wins: with roots "a" and "a\b", the path "a\b\c" gives the "a\b" link.
// A path equal to a root matches no link because it must lie strictly below it. IgnoreIndex skips
// one entry.
TXcAppSubStorage* TXcAppSubStorages::FindSubStorage(const String& APath, int IgnoreIndex) const {
    const String path = NormalizePaths({APath});
    TXcAppSubStorage* best = nullptr;
    for (int i = 0; i < Count(); ++i) {
        if (i == IgnoreIndex) continue;
        TXcAppSubStorage* link = Items(i);
        if (link->RootPath().isEmpty() || !StartsWithFolder(path, link->RootPath())) continue;
        if (!best || link->RootPath().size() > best->RootPath().size()) best = link;
    }
    return best;
}

// ---- the storage ------------------------------------------------------------------------

TXcCustomAppStorage::TXcCustomAppStorage(TComponent* AOwner) : TXcComponent(AOwner) {
    // The internal engine is used whenever no external TranslateStringEngine is set, so
    // ActiveTranslateStringEngine never returns null.
    FSubStorages = new TXcAppSubStorages(this);
    FInternalTranslateStringEngine = new TXcTranslateString(nullptr);
}

TXcCustomAppStorage::~TXcCustomAppStorage() {
    // A backend flushes in its own destructor, while its data still exists.
    delete FInternalTranslateStringEngine;
    delete FSubStorages;
    delete FStorageOptions;
}

TXcAppStorageOptionsClass TXcCustomAppStorage::StorageOptionsClass() const {
    return TXcAppStorageOptions::StaticClass();
}

TXcCustomAppStorageOptions* TXcCustomAppStorage::StorageOptions() const {
    // Created lazily from StorageOptionsClass. If that class cannot make a plain object, or makes
    // one that is not an options object, a TXcAppStorageOptions is used instead, so the result is
    // never null.
    if (!FStorageOptions) {
        TObject* o = StorageOptionsClass()->CreatePlain ? StorageOptionsClass()->CreatePlain() : nullptr;
        FStorageOptions = dynamic_cast<TXcCustomAppStorageOptions*>(o);
        if (!FStorageOptions) {
            delete o;
            FStorageOptions = new TXcAppStorageOptions();
        }
    }
    return FStorageOptions;
}

void TXcCustomAppStorage::SetStorageOptions(TXcCustomAppStorageOptions* Value) {
    // Copies the given settings into the storage's own options object. Null, or the storage's own
    // object, changes nothing.
    if (Value && Value != StorageOptions()) StorageOptions()->Assign(Value);
}

void TXcCustomAppStorage::SetTranslateStringEngine(TXcTranslateString* Value) {
    if (!ChangeComponentReference(this, Value, FTranslateStringEngine)) FTranslateStringEngine = Value;
}

TXcTranslateString* TXcCustomAppStorage::ActiveTranslateStringEngine() const {
    return FTranslateStringEngine ? FTranslateStringEngine : FInternalTranslateStringEngine;
}

void TXcCustomAppStorage::Loaded() {
    TXcComponent::Loaded();
    // Loads the store's data once streaming has finished, unless an update is running.
    if (!IsUpdating()) Reload();
}

void TXcCustomAppStorage::Notification(TComponent* AComponent, TOperation Operation) {
    TXcComponent::Notification(AComponent, Operation);
    // Only removals matter: the engine reference is cleared, and every link to a storage being
    // removed is deleted, so no dangling pointer stays behind.
    if (Operation != opRemove) return;
    if (AComponent == FTranslateStringEngine) FTranslateStringEngine = nullptr;
    if (auto* s = dynamic_cast<TXcCustomAppStorage*>(AComponent); s && FSubStorages) {
        for (int i = FSubStorages->Count() - 1; i >= 0; --i)
            if (FSubStorages->Items(i)->AppStorage() == s) FSubStorages->Delete(i);
    }
}

bool TXcCustomAppStorage::ReadOnly() {
    // At design time only the flag counts. At run time, whatever the backend reports as physically
    // read-only also makes the storage read-only.
    if (Designing()) return FReadOnly;
    return FReadOnly || StorePhysicalReadOnly();
}

// Splits the absolute path at its last backslash; a path without one has an empty folder and is
// the value name as a whole.
void TXcCustomAppStorage::SplitValuePath(const String& Path, String& FolderPath, String& ValueName) {
    const String a = AbsolutePath(Path);
    const auto i = a.lastIndexOf(u'\\');
    FolderPath = i < 0 ? String() : a.left(i);
    ValueName = i < 0 ? a : a.mid(i + 1);
}

void TXcCustomAppStorage::ResolvePath(const String& InPath, TXcCustomAppStorage*& TargetStore,
                                      String& TargetPath) {
    // TargetPath always starts with one backslash. InPath is relative to FCurPath unless it starts
    // with a backslash. For example, FCurPath "x" and InPath "y\z" give "\x\y\z"; with a link at
    // "x" to S2, the target becomes S2 with "\y\z". Only one link is followed here.
    TargetPath = u'\\' + NormalizePaths({FCurPath, InPath});
    TargetStore = this;
    TXcAppSubStorage* link = FSubStorages->FindSubStorage(TargetPath);
    if (link && link->AppStorage()) {
        TargetStore = link->AppStorage();
        TargetPath = u'\\' + NormalizePaths({TargetPath.mid(link->RootPath().size() + 1)});
        // A path that names nothing inside the linked storage is rejected.
        if (TargetPath == u"\\") throw EXCLAppStorageError(QStringLiteral("Invalid path"));
    }
}

// Returns the store that owns Path, used for read-only checks and update brackets on the right
// storage.
TXcCustomAppStorage* TXcCustomAppStorage::ResolvedStore(const String& Path) {
    TXcCustomAppStorage* store = nullptr;
    String target;
    ResolvePath(Path, store, target);
    return store;
}

bool TXcCustomAppStorage::IsListItemName(const String& Name) {
    // Tests the last path segment: "\a\Item3" and "ITEM12" count as item names, while "Items" and
    // "Item" do not.
    const String last = Name.mid(Name.lastIndexOf(u'\\') + 1);
    return last.size() >= 5 && last.left(4).compare(QStringLiteral("Item"), Qt::CaseInsensitive) == 0 &&
           last[4].isDigit();
}

String TXcCustomAppStorage::GetCharName(QChar Ch) {
    // Printable characters from '!' to 'z' are named directly, as in "Char_A"; any other character
    // is named by its code, so a space gives "Char#32".
    if (Ch >= u'!' && Ch <= u'z') return QStringLiteral("Char_") + Ch;
    return QStringLiteral("Char#") + QString::number(Ch.unicode());
}

String TXcCustomAppStorage::GetIntName(int Value) {
    return QStringLiteral("Int_") + QString::number(Value);
}

// ---- public path operations -------------------------------------------------------------

#define ORVO_RESOLVE(path)                                                                                   \
    TXcCustomAppStorage* store = nullptr;                                                                    \
    String target;                                                                                           \
    ResolvePath(path, store, target)

// Each public operation resolves its path and calls the primitive on the resolved store with the
// store-relative path. Reads always go ahead; writes and deletes are silently skipped when that
// store is ReadOnly.
bool TXcCustomAppStorage::IsFolder(const String& Path, bool ListIsValue) {
    ORVO_RESOLVE(Path);
    return store->StoreIsFolder(target, ListIsValue);
}
bool TXcCustomAppStorage::PathExists(const String& Path) {
    ORVO_RESOLVE(Path);
    return store->StorePathExists(target);
}
bool TXcCustomAppStorage::ValueStored(const String& Path) {
    ORVO_RESOLVE(Path);
    return store->StoreValueStored(target);
}
bool TXcCustomAppStorage::ListStored(const String& Path, const String& ItemName) {
    ORVO_RESOLVE(Path);
    return store->StoreListStored(target, ItemName);
}
void TXcCustomAppStorage::DeleteValue(const String& Path) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->StoreDeleteValue(target);
}
void TXcCustomAppStorage::DeleteSubTree(const String& Path) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->StoreDeleteSubTree(target);
}
int TXcCustomAppStorage::ReadInteger(const String& Path, int Default) {
    ORVO_RESOLVE(Path);
    return store->ReadIntegerAt(target, Default);
}
void TXcCustomAppStorage::WriteInteger(const String& Path, int Value) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->WriteIntegerAt(target, Value);
}
Extended TXcCustomAppStorage::ReadFloat(const String& Path, Extended Default) {
    ORVO_RESOLVE(Path);
    return store->ReadFloatAt(target, Default);
}
void TXcCustomAppStorage::WriteFloat(const String& Path, Extended Value) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->WriteFloatAt(target, Value);
}
String TXcCustomAppStorage::ReadString(const String& Path, const String& Default) {
    ORVO_RESOLVE(Path);
    return store->ReadStringAt(target, Default);
}
void TXcCustomAppStorage::WriteString(const String& Path, const String& Value) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->WriteStringAt(target, Value);
}
WideString TXcCustomAppStorage::ReadWideString(const String& Path, const WideString& Default) {
    // Wide strings go to the overridable StoreReadWideString with the unresolved path; the base
    // form passes it to ReadString, which resolves it.
    return StoreReadWideString(Path, Default);
}
void TXcCustomAppStorage::WriteWideString(const String& Path, const WideString& Value) {
    StoreWriteWideString(Path, Value);
}
TDateTime TXcCustomAppStorage::ReadDateTime(const String& Path, TDateTime Default) {
    ORVO_RESOLVE(Path);
    return store->ReadDateTimeAt(target, Default);
}
void TXcCustomAppStorage::WriteDateTime(const String& Path, TDateTime Value) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->WriteDateTimeAt(target, Value);
}
int TXcCustomAppStorage::ReadBinary(const String& Path, void* Buf, int BufSize) {
    ORVO_RESOLVE(Path);
    return store->ReadBinaryAt(target, Buf, BufSize);
}
void TXcCustomAppStorage::WriteBinary(const String& Path, const void* Buf, int BufSize) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->WriteBinaryAt(target, Buf, BufSize);
}
bool TXcCustomAppStorage::ReadBoolean(const String& Path, bool Default) {
    ORVO_RESOLVE(Path);
    return store->ReadBooleanAt(target, Default);
}
void TXcCustomAppStorage::WriteBoolean(const String& Path, bool Value) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->WriteBooleanAt(target, Value);
}
void TXcCustomAppStorage::ReadEnumeration(const String& Path, PTypeInfo TypeInfo, const void* Default,
                                          void* Value) {
    ORVO_RESOLVE(Path);
    store->ReadEnumerationAt(target, TypeInfo, Default, Value);
}
void TXcCustomAppStorage::WriteEnumeration(const String& Path, PTypeInfo TypeInfo, const void* Value) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->WriteEnumerationAt(target, TypeInfo, Value);
}
void TXcCustomAppStorage::ReadSet(const String& Path, PTypeInfo ATypeInfo, const void* Default, void* Value) {
    ORVO_RESOLVE(Path);
    store->ReadSetAt(target, ATypeInfo, Default, Value);
}
void TXcCustomAppStorage::WriteSet(const String& Path, PTypeInfo ATypeInfo, const void* Value) {
    ORVO_RESOLVE(Path);
    if (!store->ReadOnly()) store->WriteSetAt(target, ATypeInfo, Value);
}

#undef ORVO_RESOLVE

// ---- base forms of the primitives -------------------------------------------------------

bool TXcCustomAppStorage::StoreListStored(const String& Path, const String&) {
    // A list counts as stored when its Count value exists, so "\a" is checked as "\a\Count". The
    // item name plays no part here.
    String p = Path;
    if (!p.endsWith(u'\\')) p += u'\\';
    return StoreValueStored(p + QStringLiteral("Count"));
}
WideString TXcCustomAppStorage::StoreReadWideString(const String& Path, const WideString& Default) {
    // These base forms return to the public ReadString and WriteString, so the path is resolved a
    // second time and encryption applies.
    return ReadString(Path, Default);
}
void TXcCustomAppStorage::StoreWriteWideString(const String& Path, const WideString& Value) {
    WriteString(Path, Value);
}
TDateTime TXcCustomAppStorage::StoreReadDateTime(const String& Path, TDateTime Default) {
    // A backend without a date-time form of its own keeps the value as its float.
    return double(StoreReadFloat(Path, Default));
}
void TXcCustomAppStorage::StoreWriteDateTime(const String& Path, TDateTime Value) {
    StoreWriteFloat(Path, Value);
}
bool TXcCustomAppStorage::StoreReadBoolean(const String& Path, bool Default) {
    // Booleans are stored as 1 or 0; any nonzero integer reads as true.
    return StoreReadInteger(Path, Default ? 1 : 0) != 0;
}
void TXcCustomAppStorage::StoreWriteBoolean(const String& Path, bool Value) {
    StoreWriteInteger(Path, Value ? 1 : 0);
}
int TXcCustomAppStorage::ReadListCount(const String& Path, const String&) {
    // Count lives at Path\Count and is read through the public ReadInteger, so the path is
    // resolved again; it defaults to 0 when absent.
    return ReadInteger(ConcatPaths({Path, QStringLiteral("Count")}), 0);
}
void TXcCustomAppStorage::WriteListCount(const String& Path, int ItemCount, const String&) {
    WriteInteger(ConcatPaths({Path, QStringLiteral("Count")}), ItemCount);
}

// ---- typed values on a resolved path ----------------------------------------------------

template <class T, class F>
T TXcCustomAppStorage::ReadWithDefaults(const String& Path, const T& Default, F read) {
    // With DefaultIfValueNotExists on, a missing value returns Default without asking the backend.
    // A conversion error returns Default only when DefaultIfReadConvertError is set and is
    // otherwise rethrown; other exceptions always pass through.
    if (StorageOptions()->DefaultIfValueNotExists() && !StoreValueStored(Path)) return Default;
    try {
        return read();
    } catch (const EConvertError&) {
        if (StorageOptions()->DefaultIfReadConvertError()) return Default;
        throw;
    }
}

int TXcCustomAppStorage::ReadIntegerAt(const String& Path, int Default) {
    return ReadWithDefaults(Path, Default, [&] { return StoreReadInteger(Path, Default); });
}
void TXcCustomAppStorage::WriteIntegerAt(const String& Path, int Value) {
    StoreWriteInteger(Path, Value);
}

String TXcCustomAppStorage::ReadStringAt(const String& Path, const String& Default) {
    return ReadWithDefaults(Path, Default,
                            [&] { return DecryptValue(StoreReadString(Path, EncryptValue(Default))); });
}
void TXcCustomAppStorage::WriteStringAt(const String& Path, const String& Value) {
    StoreWriteString(Path, EncryptValue(Value));
}

int TXcCustomAppStorage::ReadBinaryAt(const String& Path, void* Buf, int BufSize) {
    return StoreReadBinary(Path, Buf, BufSize);
}
void TXcCustomAppStorage::WriteBinaryAt(const String& Path, const void* Buf, int BufSize) {
    StoreWriteBinary(Path, Buf, BufSize);
}

namespace {
// Reads a value the store may hold as text or in its own form: the preferred form first,
// the other one when the first does not convert.
template <class Text, class Native> auto ReadEitherForm(bool TextFirst, Text AsText, Native AsNative) {
    // When the second form also fails, its EConvertError goes on to ReadWithDefaults.
    try {
        return TextFirst ? AsText() : AsNative();
    } catch (const EConvertError&) {
        return TextFirst ? AsNative() : AsText();
    }
}
} // namespace

Extended TXcCustomAppStorage::ReadFloatAt(const String& Path, Extended Default) {
    return ReadWithDefaults(Path, Default, [&]() -> Extended {
        auto asText = [&] {
            // The default is passed as encrypted text as well. For example, with FloatAsString on,
            // a value stored earlier as a number fails StrToFloat, and the native float read takes
            // over.
            return StrToFloat(DecryptValue(StoreReadString(Path, EncryptValue(FloatToStr(Default)))));
        };
        return ReadEitherForm(StorageOptions()->FloatAsString(), asText,
                              [&] { return StoreReadFloat(Path, Default); });
    });
}
void TXcCustomAppStorage::WriteFloatAt(const String& Path, Extended Value) {
    // The option decides the written form, while reads accept either form.
    if (StorageOptions()->FloatAsString())
        WriteStringAt(Path, FloatToStr(Value));
    else
        StoreWriteFloat(Path, Value);
}

TDateTime TXcCustomAppStorage::ReadDateTimeAt(const String& Path, TDateTime Default) {
    return ReadWithDefaults(Path, Default, [&]() -> TDateTime {
        auto asText = [&] {
            return TextToDateTime(DecryptValue(StoreReadString(Path, EncryptValue(DateTimeToText(Default)))));
        };
        return ReadEitherForm(StorageOptions()->DateTimeAsString(), asText,
                              [&] { return StoreReadDateTime(Path, Default); });
    });
}
void TXcCustomAppStorage::WriteDateTimeAt(const String& Path, TDateTime Value) {
    if (StorageOptions()->DateTimeAsString())
        WriteStringAt(Path, DateTimeToText(Value));
    else
        StoreWriteDateTime(Path, Value);
}

bool TXcCustomAppStorage::ReadBooleanAt(const String& Path, bool Default) {
    return ReadWithDefaults(Path, Default, [&]() -> bool {
        TXcCustomAppStorageOptions* o = StorageOptions();
        // With BooleanAsString, the text is matched against the options' true and false strings.
        // Text matching neither, such as "1", or text that fails to convert, falls back to the
        // integer read.
        if (!o->BooleanAsString()) return StoreReadBoolean(Path, Default);
        try {
            const String def = Default ? o->DefaultTrueString() : o->DefaultFalseString();
            const String t = DecryptValue(StoreReadString(Path, EncryptValue(def)));
            if (o->IsValueTrueString(t)) return true;
            if (o->IsValueFalseString(t)) return false;
            return StoreReadBoolean(Path, Default);
        } catch (const EConvertError&) {
            return StoreReadBoolean(Path, Default);
        }
    });
}
void TXcCustomAppStorage::WriteBooleanAt(const String& Path, bool Value) {
    TXcCustomAppStorageOptions* o = StorageOptions();
    if (o->BooleanAsString())
        WriteStringAt(Path, Value ? o->DefaultTrueString() : o->DefaultFalseString());
    else
        StoreWriteBoolean(Path, Value);
}

namespace {
bool IsBooleanType(PTypeInfo t) {
    // Counts as boolean: Boolean itself, an enumeration flagged as boolean, or one whose base
    // type's range starts below zero.
    if (t == TypeInfoBoolean()) return true;
    if (t->Kind != tkEnumeration) return false;
    const TTypeData& d = t->Data;
    const PTypeInfo base = d.BaseType ? d.BaseType : t;
    return d.IsBoolean || base->Data.MinValue < 0;
}
} // namespace

void TXcCustomAppStorage::WriteEnumerationAt(const String& Path, PTypeInfo TypeInfo, const void* Value) {
    if (!TypeInfo) throw EXCLAppStorageError(QStringLiteral("Invalid type"));
    const int kind = TypeInfo->Data.OrdType;
    // The value is read at the width that the type's OrdType gives.
    const Int64 ordinal = OrdinalOfValue(Value, kind);
    // Boolean types are written as booleans, integer types with an identifier mapping as
    // identifiers (when TypedIntegerAsString is on and the mapping knows the value), characters as
    // their code, and enumerations by name or ordinal. Any other kind throws.
    if (IsBooleanType(TypeInfo)) {
        WriteBooleanAt(Path, ordinal != 0);
    } else if (TypeInfo->Kind == tkInteger) {
        String ident;
        TIntToIdent toIdent = FindIntToIdent(TypeInfo);
        if (StorageOptions()->TypedIntegerAsString() && toIdent && toIdent(int(ordinal), ident))
            WriteStringAt(Path, ident);
        else
            WriteIntegerAt(Path, int(ordinal));
    } else if (TypeInfo->Kind == tkChar || TypeInfo->Kind == tkWChar) {
        WriteIntegerAt(Path, int(ordinal));
    } else if (TypeInfo->Kind == tkEnumeration) {
        if (StorageOptions()->EnumerationAsString())
            WriteStringAt(Path, GetEnumName(TypeInfo, int(ordinal)));
        else
            WriteIntegerAt(Path, int(ordinal));
    } else {
        throw EXCLAppStorageError(QStringLiteral("Invalid type"));
    }
}

void TXcCustomAppStorage::ReadEnumerationAt(const String& Path, PTypeInfo TypeInfo, const void* Default,
                                            void* Value) {
    if (!TypeInfo) throw EXCLAppStorageError(QStringLiteral("Invalid type"));
    const int kind = TypeInfo->Data.OrdType;
    // When nothing is stored, the default's bytes are copied unchanged at the type's width.
    if (StorageOptions()->DefaultIfValueNotExists() && !StoreValueStored(Path)) {
        CopyOrdinal(Default, Value, kind);
        return;
    }
    const Int64 def = OrdinalOfValue(Default, kind);
    Int64 r = def;
    try {
        if (IsBooleanType(TypeInfo)) {
            r = ReadBooleanAt(Path, r != 0) ? 1 : 0;
        } else if (TypeInfo->Kind == tkInteger) {
            if (TIdentToInt toInt = FindIdentToInt(TypeInfo)) {
                String t;
                {
                    // While the identifier is read, a conversion error gives an empty string
                    // instead of escaping, so the integer read below still gets its turn; the
                    // caller's option is restored afterwards.
                    TOptionRestore keep(StorageOptions(), true);
                    t = ReadStringAt(Path, String());
                }
                int v = 0;
                // Empty text or a text that is no identifier, such as a stored number like 12, is
                // read again as an integer.
                if (!t.isEmpty() && toInt(t, v))
                    r = v;
                else
                    r = ReadIntegerAt(Path, int(r));
            } else {
                r = ReadIntegerAt(Path, int(r));
            }
        } else if (TypeInfo->Kind == tkChar || TypeInfo->Kind == tkWChar) {
            r = ReadIntegerAt(Path, int(r));
        } else if (TypeInfo->Kind == tkEnumeration) {
            // This default matches no enumeration name, so a missing value gives -1 from
            // GetEnumValue and the integer read follows.
            const String t = ReadStringAt(Path, QStringLiteral(" #!@not known@!# "));
            r = GetEnumValue(TypeInfo, t);
            // The integer read defaults to -1, so a missing value ends up out of range and is
            // replaced by def below.
            if (r == -1) r = ReadIntegerAt(Path, -1);
            // A number that names no value of the enumeration (a damaged or foreign file) is
            // not stored into the variable: it would hold a value its type does not have.
            if (r < 0 || r >= Int64(TypeInfo->Data.NameList.size())) r = def;
        } else {
            throw EXCLAppStorageError(QStringLiteral("Invalid type"));
        }
    } catch (const EConvertError&) {
        // A conversion error leaves the caller's value at its default when the option allows, and
        // is rethrown otherwise.
        if (!StorageOptions()->DefaultIfReadConvertError()) throw;
        r = def;
    }
    // Written at the type's width; for an unknown width nothing is written.
    StoreOrdinal(r, Value, kind);
}

// ---- sets -------------------------------------------------------------------------------

namespace {
// The element range of a set type; the elements are bits 0..63 of the set's value.
struct TSetElements {
    // Min 0 with Max -1 is an empty range, so loops over it run zero times.
    PTypeInfo Element = nullptr;
    TTypeKind Kind = tkUnknown;
    Int64 Min = 0, Max = -1;
};

TSetElements ElementsOf(PTypeInfo SetType) {
    if (!SetType || SetType->Kind != tkSet || !SetType->Data.CompType)
        throw EXCLAppStorageError(QStringLiteral("Invalid type"));
    TSetElements e;
    e.Element = SetType->Data.CompType;
    e.Kind = e.Element->Kind;
    // Enumerations use ordinals 0 to names-1, other element types their declared range. After
    // clamping, an element range of 10..100, for example, becomes 10..63.
    if (e.Kind == tkEnumeration) {
        e.Min = 0;
        e.Max = Int64(e.Element->Data.NameList.size()) - 1;
    } else {
        e.Min = e.Element->Data.MinValue;
        e.Max = e.Element->Data.MaxValue;
    }
    // Only the bits a set value has can be addressed.
    e.Min = std::max<Int64>(e.Min, 0);
    e.Max = std::min<Int64>(e.Max, 63);
    return e;
}

String ElementText(const TSetElements& e, Int64 v) {
    // Enumeration elements are written by name, all others as decimal numbers.
    if (e.Kind == tkEnumeration) return e.Element->Data.NameList[std::size_t(v)];
    return QString::number(v);
}

// Set bits outside Min..Max are dropped. For example, bits 0 and 2 of an enumeration a, b, c give
// "[a,c]".
String SetText(const TSetElements& e, UInt64 bits) {
    QStringList parts;
    for (Int64 v = e.Min; v <= e.Max; ++v)
        if (bits & (UInt64(1) << v)) parts << ElementText(e, v);
    return u'[' + parts.join(u',') + u']';
}

// The value names of the elements Min..Max when a set is stored as a folder of booleans:
// enumeration elements by name, integers and characters named by IntName and CharName.
QStringList ElementValueNames(const TSetElements& e, String (*IntName)(int), String (*CharName)(QChar)) {
    // Entry i belongs to the element Min+i, which is why callers index with v - e.Min. The integer
    // element 3 is named "Int_3".
    if (e.Kind != tkInteger && e.Kind != tkChar && e.Kind != tkWChar && e.Kind != tkEnumeration)
        throw EXCLAppStorageError(QStringLiteral("Unknown base type for given set"));
    QStringList names;
    for (Int64 v = e.Min; v <= e.Max; ++v) {
        if (e.Kind == tkEnumeration)
            names << ElementText(e, v);
        else if (e.Kind == tkInteger)
            names << IntName(int(v));
        else
            names << CharName(QChar(char16_t(v)));
    }
    return names;
}

// "[a,b]" or "a,b"; an unknown element raises EConvertError, a number outside the
// element range is ignored.
UInt64 TextToSetBits(const TSetElements& e, const String& Text) {
    String t = Trim(Text);
    if (t.startsWith(u'[')) t.remove(0, 1);
    if (t.endsWith(u']')) t.chop(1);
    UInt64 bits = 0;
    for (const String& raw : t.split(u',', Qt::SkipEmptyParts)) {
        const String item = Trim(raw);
        if (item.isEmpty()) continue;
        Int64 v = -1;
        // Enumeration names are tried first; an item that is no name must parse as a number. With
        // elements a, b, c, "[a, 2]" sets bits 0 and 2, while "99" is dropped as out of range.
        if (e.Kind == tkEnumeration) v = GetEnumValue(e.Element, item);
        if (v < 0) {
            bool ok = false;
            v = item.toLongLong(&ok);
            if (!ok) throw EConvertError(QStringLiteral("Invalid set element: %1").arg(item));
        }
        // The range check comes before the shift, so a shift is never wider than 63.
        if (v >= e.Min && v <= e.Max) bits |= UInt64(1) << v;
    }
    return bits;
}
} // namespace

void TXcCustomAppStorage::WriteSetAt(const String& Path, PTypeInfo ATypeInfo, const void* Value) {
    const TSetElements e = ElementsOf(ATypeInfo);
    UInt64 bits = 0;
    // Eight bytes are always copied from Value, so it must point to at least that many, whatever
    // the set's real size.
    std::memcpy(&bits, Value, sizeof bits);
    if (StorageOptions()->SetAsString()) {
        WriteStringAt(Path, SetText(e, bits));
        return;
    }
    // In folder form each element gets its own boolean under Path, for example "Path\Int_3", and
    // every element is written, false ones included, so older true values are overwritten.
    const QStringList names = ElementValueNames(e, &GetIntName, &GetCharName);
    for (Int64 v = e.Min; v <= e.Max; ++v)
        WriteBooleanAt(ConcatPaths({Path, names[v - e.Min]}), (bits & (UInt64(1) << v)) != 0);
}

void TXcCustomAppStorage::ReadSetAt(const String& Path, PTypeInfo ATypeInfo, const void* Default,
                                    void* Value) {
    const TSetElements e = ElementsOf(ATypeInfo);
    UInt64 def = 0;
    std::memcpy(&def, Default, sizeof def);
    UInt64 bits = 0;
    // The stored form decides how the set is read: a folder (where a list counts as a value) is
    // read as booleans, and anything else as text.
    if (StoreIsFolder(Path, true)) {
        const QStringList names = ElementValueNames(e, &GetIntName, &GetCharName);
        // In folder form Default is not used: each element that is missing reads as false.
        for (Int64 v = e.Min; v <= e.Max; ++v)
            if (ReadBooleanAt(ConcatPaths({Path, names[v - e.Min]}), false)) bits |= UInt64(1) << v;
    } else {
        // A missing text gives the default set, through its own text form.
        bits = TextToSetBits(e, ReadStringAt(Path, SetText(e, def)));
    }
    // Eight bytes are always written into Value.
    std::memcpy(Value, &bits, sizeof bits);
}

// ---- encryption, date-time texts, updates -----------------------------------------------

String TXcCustomAppStorage::EncryptValue(const String& Value) {
    // Encryption applies only when a handler is assigned and crypting is enabled. The handler's
    // result is Base64-encoded through 8-bit text, so the stored value is plain text.
    if (!OnEncryptPropertyValue || !IsPropertyValueCryptEnabled()) return Value;
    String t = Value;
    OnEncryptPropertyValue.FireOrStop(this, t);
    return AnsiToString(EncodeBase64Text(StringToAnsi(t)));
}

String TXcCustomAppStorage::DecryptValue(const String& Value) {
    // Decryption reverses EncryptValue: the Base64 text is decoded first, and then the handler
    // runs.
    if (!OnDecryptPropertyValue || !IsPropertyValueCryptEnabled()) return Value;
    String t = AnsiToString(DecodeBase64Text(StringToAnsi(Value)));
    OnDecryptPropertyValue.FireOrStop(this, t);
    return t;
}

const TFormatSettings& TXcCustomAppStorage::StorageFormatSettings() {
    // During an update the cached settings are returned unchanged; BeginUpdate fills them before
    // it raises the counter. Outside an update they are rebuilt on every call and then overridden
    // by the engine's formats and separators.
    if (IsUpdating()) return CachedFormatSettings;
    CachedFormatSettings = TFormatSettings::Create(DWORD(0x0800));
    TXcTranslateString* engine = ActiveTranslateStringEngine();
    const QChar notSet(TXcTranslateString::NoSeparator);
    if (!engine->DateFormat().isEmpty()) {
        CachedFormatSettings.ShortDateFormat = engine->DateFormat();
        CachedFormatSettings.LongDateFormat = engine->DateFormat();
    }
    // A separator the engine has not set is the one its format writes, so that a date-time
    // written in the engine's formats reads back.
    QChar dateSeparator = engine->DateSeparator();
    if (dateSeparator == notSet) dateSeparator = TXcTranslateString::SeparatorOf(engine->DateFormat());
    if (dateSeparator != notSet) CachedFormatSettings.DateSeparator = dateSeparator;
    if (!engine->TimeFormat().isEmpty()) {
        CachedFormatSettings.ShortTimeFormat = engine->TimeFormat();
        CachedFormatSettings.LongTimeFormat = engine->TimeFormat();
    }
    QChar timeSeparator = engine->TimeSeparator();
    if (timeSeparator == notSet) timeSeparator = TXcTranslateString::SeparatorOf(engine->TimeFormat());
    if (timeSeparator != notSet) CachedFormatSettings.TimeSeparator = timeSeparator;
    return CachedFormatSettings;
}

String TXcCustomAppStorage::DateTimeToText(TDateTime Value) {
    if (StorageOptions()->UseTranslateStringEngineDateTimeFormats())
        return DateTimeToStr(Value, StorageFormatSettings());
    return DateTimeToStr(Value);
}

TDateTime TXcCustomAppStorage::TextToDateTime(const String& Text) {
    // A text that does not parse with the engine's formats is tried with the default settings, so
    // text written either way reads back.
    if (StorageOptions()->UseTranslateStringEngineDateTimeFormats()) {
        try {
            return StrToDateTime(Text, StorageFormatSettings());
        } catch (const EConvertError&) {
            return StrToDateTime(Text);
        }
    }
    return StrToDateTime(Text);
}

void TXcCustomAppStorage::BeginUpdate() {
    // The settings are cached while IsUpdating is still false, so the whole update uses one set of
    // them. The reload also runs before the counter rises, because ReloadNeeded refuses during an
    // update.
    if (!IsUpdating()) StorageFormatSettings();
    ReloadIfNeeded();
    ++FUpdateCount;
    // Linked storages enter the update too, so writes routed through links are held back as well.
    for (int i = 0; i < FSubStorages->Count(); ++i)
        if (TXcCustomAppStorage* s = FSubStorages->Items(i)->AppStorage()) s->BeginUpdate();
}

void TXcCustomAppStorage::EndUpdate() {
    // Linked storages end their update first. The flush runs only when the counter reaches zero
    // with AutoFlush on.
    for (int i = 0; i < FSubStorages->Count(); ++i)
        if (TXcCustomAppStorage* s = FSubStorages->Items(i)->AppStorage()) s->EndUpdate();
    --FUpdateCount;
    FlushIfNeeded();
    // The counter is clamped at zero, so an EndUpdate without a matching BeginUpdate leaves it at
    // zero.
    if (FUpdateCount < 0) FUpdateCount = 0;
}

bool TXcCustomAppStorage::FlushNeeded() {
    return FAutoFlush && !IsUpdating();
}

bool TXcCustomAppStorage::ReloadNeeded() {
    return FAutoReload && !IsUpdating();
}

void TXcCustomAppStorage::FlushIfNeeded() {
    if (FlushNeeded()) Flush();
}

void TXcCustomAppStorage::ReloadIfNeeded() {
    if (ReloadNeeded()) Reload();
}

// Runs Method while holding a named mutex derived from Name, so callers using the same Name wait
// for each other; a missing Method does nothing.
void TXcCustomAppStorage::Synchronize(const String& Name, const TNotifyEvent& Method) {
    if (!Method) return;
    const String prefix = QStringLiteral("TXcCustomAppStorage.Synchronize:");
    // Base64 keeps any file name usable as a mutex name; "/" is not allowed in one.
    String mutexName = AnsiToString(Base64Encode(StringToAnsi(prefix + Name)));
    mutexName.replace(u'/', u'_');
    TNamedMutex mutex(mutexName, false);
    // Waits without a time limit; the throw happens only when the wait fails.
    const DWORD r = mutex.WaitFor(INFINITE);
    // An abandoned mutex is owned by this thread now: that counts as acquired.
    if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED)
        throw Exception(QStringLiteral("%1: Mutex Timeout").arg(prefix + Name));
    try {
        Method.FireOrStop(this, this);
    } catch (...) {
        mutex.Release();
        throw;
    }
    mutex.Release();
}

// ---- lists ------------------------------------------------------------------------------

namespace {
// Returns null for objects that are not property stores, which means no property is ignored.
TCombinedStrings* CombinedIgnoreListOf(TObject* Object) {
    auto* store = dynamic_cast<TXcCustomPropertyStore*>(Object);
    return store ? store->CombinedIgnoreProperties() : nullptr;
}

// Runs EndUpdate of a string list or collection when the scope ends.
template <class L> class TUpdateScope {
public:
    // Begins the update in the constructor and ends it in the destructor, so the end also runs
    // when an exception leaves the scope.
    explicit TUpdateScope(L* l) : l_(l) { l_->BeginUpdate(); }
    ~TUpdateScope() { l_->EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    L* l_;
};
} // namespace

String TXcCustomAppStorage::ItemNameIndexPath(const String& ItemName, int Index) {
    // Gives "Item3" in the old format and "Item[3]" otherwise.
    if (StorageOptions()->UseOldItemNameFormat()) return ItemName + QString::number(Index);
    return ItemName + u'[' + QString::number(Index) + u']';
}

int TXcCustomAppStorage::HeldListCount(const String& Path, const String& ItemName) {
    TXcCustomAppStorage* store = nullptr;
    String target;
    ResolvePath(Path, store, target);
    // The stored Count is trusted only up to the entries that really exist, whether they are
    // values or folders. Count 10 with only Item0..Item3 present gives 4, Count 2 with
    // Item0..Item5 gives 2, and a negative Count gives 0.
    TStringList names, folders;
    store->StoreEnumValues(target, &names, false);
    store->StoreEnumFolders(target, &folders, false);
    names.AddStrings(&folders);
    // Entries are named ItemName0 or ItemName[0] (values, or folders of objects); a gap
    // below the highest index reads as a default entry.
    int held = 0;
    for (int i = 0; i < names.Count(); ++i) {
        const String& name = names.Strings(i);
        // Both index formats are accepted. "Item+3" is rejected even though toInt would accept it,
        // and int's maximum is excluded so that at + 1 cannot overflow.
        if (!name.startsWith(ItemName, Qt::CaseInsensitive)) continue;
        String index = name.mid(ItemName.size());
        if (index.startsWith(u'[') && index.endsWith(u']')) index = index.mid(1, index.size() - 2);
        bool ok = false;
        const int at = index.toInt(&ok);
        if (ok && at >= 0 && at < std::numeric_limits<int>::max() && !index.startsWith(u'+'))
            held = std::max(held, at + 1);
    }
    return std::clamp(ReadListCount(Path, ItemName), 0, held);
}

int TXcCustomAppStorage::ReadList(const String& Path, TObject* List,
                                  const TXcAppStorageListItemEvent& OnReadItem, const String& ItemName) {
    // The count is returned even when there is no handler to read the items.
    const int n = HeldListCount(Path, ItemName);
    if (OnReadItem)
        for (int i = 0; i < n; ++i)
            OnReadItem.FireOrStop(this, this, Path, List, i, ItemName);
    return n;
}

void TXcCustomAppStorage::WriteList(const String& Path, TObject* List, int ItemCount,
                                    const TXcAppStorageListItemEvent& OnWriteItem,
                                    const TXcAppStorageListDeleteEvent& OnDeleteItems,
                                    const String& ItemName) {
    // "Path\*" resolves through a link rooted at Path itself, which Path alone would not, so the
    // read-only check is made on the store that holds the entries.
    TXcCustomAppStorage* store = ResolvedStore(ConcatPaths({Path, QStringLiteral("*")}));
    if (store->ReadOnly()) return;
    // The old size is taken before any entry is written, so entries beyond the new count can be
    // found.
    const int old = HeldListCount(Path, ItemName);
    if (OnWriteItem)
        for (int i = 0; i < ItemCount; ++i)
            OnWriteItem.FireOrStop(this, this, Path, List, i, ItemName);
    // Old entries past the new end are deleted: an old size of 5 and a new one of 3 deletes
    // indexes 3..4. Count is written last.
    if (ItemCount < old && OnDeleteItems) OnDeleteItems.FireOrStop(this, this, Path, List, ItemCount, old - 1, ItemName);
    WriteListCount(Path, ItemCount, ItemName);
}

// String lists.

void TXcCustomAppStorage::ReadStringListItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                             int Index, const String& ItemName) {
    if (auto* sl = dynamic_cast<TStrings*>(List))
        sl->Add(ReadString(ConcatPaths({Path, ItemNameIndexPath(ItemName, Index)}), String()));
}

void TXcCustomAppStorage::WriteStringListItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                              int Index, const String& ItemName) {
    if (auto* sl = dynamic_cast<TStrings*>(List))
        WriteString(ConcatPaths({Path, ItemNameIndexPath(ItemName, Index)}), sl->Strings(Index));
}

void TXcCustomAppStorage::DeleteListItems(TXcCustomAppStorage*, const String& Path, TObject*, int First,
                                          int Last, const String& ItemName) {
    for (int i = First; i <= Last; ++i)
        DeleteValue(ConcatPaths({Path, ItemNameIndexPath(ItemName, i)}));
}

int TXcCustomAppStorage::ReadStringList(const String& Path, TStrings* SL, bool ClearFirst,
                                        const String& ItemName) {
    if (ClearFirst) SL->Clear();
    // A stored Count selects the list form. Otherwise a single stored value is split into lines
    // with SetText, the form written when StoreStringListAsSingleString is on.
    if (ListStored(Path, ItemName)) {
        TUpdateScope<TStrings> update(SL);
        // Reads the list object's published properties stored at Path, without clearing.
        ReadPersistent(Path, SL, true, false);
        // In list form the result is the number of entries read, not the list's total count.
        return ReadList(Path, SL, TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::ReadStringListItem),
                        ItemName);
    }
    if (ValueStored(Path)) SL->SetText(ReadString(Path, String()));
    return SL->Count();
}

void TXcCustomAppStorage::WriteStringList(const String& Path, TStrings* SL, const String& ItemName) {
    if (StorageOptions()->StoreStringListAsSingleString()) {
        // The list form is removed first; otherwise its Count would remain, and ReadStringList
        // would prefer it to the single string.
        if (ListStored(Path, ItemName)) DeleteSubTree(Path);
        WriteString(Path, SL->Text());
        return;
    }
    WriteList(Path, SL, SL->Count(),
              TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::WriteStringListItem),
              TXcAppStorageListDeleteEvent(this, &TXcCustomAppStorage::DeleteListItems), ItemName);
    // The list object's published properties are written after the entries.
    WritePersistent(Path, SL, true);
}

// Wide-string lists: entries are always named ItemName followed by the index.

void TXcCustomAppStorage::ReadWideStringListItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                                 int Index, const String& ItemName) {
    if (auto* sl = dynamic_cast<TWideStrings*>(List))
        sl->Add(ReadWideString(ConcatPaths({Path, ItemName + QString::number(Index)})));
}

void TXcCustomAppStorage::WriteWideStringListItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                                  int Index, const String& ItemName) {
    if (auto* sl = dynamic_cast<TWideStrings*>(List))
        WriteWideString(ConcatPaths({Path, ItemName + QString::number(Index)}), sl->Strings(Index));
}

void TXcCustomAppStorage::DeleteWideStringListItems(TXcCustomAppStorage*, const String& Path, TObject*,
                                                    int First, int Last, const String& ItemName) {
    for (int i = First; i <= Last; ++i)
        DeleteValue(ConcatPaths({Path, ItemName + QString::number(i)}));
}

int TXcCustomAppStorage::ReadWideStringList(const String& Path, TWideStrings* SL, bool ClearFirst,
                                            const String& ItemName) {
    // When nothing is stored and DefaultIfValueNotExists is on, the list is left untouched and its
    // current count returned.
    if (!ListStored(Path, ItemName) && StorageOptions()->DefaultIfValueNotExists()) return SL->Count();
    TUpdateScope<TStrings> update(SL);
    if (ClearFirst) SL->Clear();
    ReadPersistent(Path, SL, true, false);
    return ReadList(Path, SL, TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::ReadWideStringListItem),
                    ItemName);
}

void TXcCustomAppStorage::WriteWideStringList(const String& Path, TWideStrings* SL, const String& ItemName) {
    WriteList(Path, SL, SL->Count(),
              TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::WriteWideStringListItem),
              TXcAppStorageListDeleteEvent(this, &TXcCustomAppStorage::DeleteWideStringListItems), ItemName);
    WritePersistent(Path, SL, true);
}

// Object lists.

TPersistent* TXcCustomAppStorage::DefaultObjectListItemCreate(const String& Path) {
    // The entry's class name is read from Path\Classname and looked up among registered classes.
    // It must derive from TPersistent and be creatable as a plain object; otherwise an error names
    // the class and the path.
    const String name = ReadString(ConcatPaths({Path, QStringLiteral("Classname")}), String());
    const TClass cls = name.isEmpty() ? nullptr : GetClass(name);
    TObject* o = cls && cls->InheritsFrom(TPersistent::StaticClass()) && cls->CreatePlain ? cls->CreatePlain()
                                                                                          : nullptr;
    auto* p = dynamic_cast<TPersistent*>(o);
    if (!p) {
        delete o;
        throw EXCLAppStorageError(
            QStringLiteral("Cannot create a list entry of class '%1' at '%2'").arg(name, Path));
    }
    return p;
}

TPersistent* TXcCustomAppStorage::CreateListItemObject(const String& Entry, const String& ObjectPath,
                                                       int Index) {
    // The creator is looked up on the store that Entry resolves to, which is the store where
    // ReadObjectList installed it under "Path\*".
    TXcCustomAppStorage* store = ResolvedStore(Entry);
    return store->FCurrentInstanceCreateEvent ? store->FCurrentInstanceCreateEvent(this, ObjectPath, Index)
                                              : DefaultObjectListItemCreate(ObjectPath);
}

namespace {
// Swaps a store's entry creator for the time of a list read.
class TCreatorScope {
public:
    // Installs a creator and restores the previous one even when an exception passes, so nested
    // list reads each see their own.
    TCreatorScope(TXcAppStorageObjectListItemCreateEvent& slot,
                  const TXcAppStorageObjectListItemCreateEvent& now)
        : slot_(slot), saved_(slot) {
        slot_ = now;
    }
    ~TCreatorScope() { slot_ = saved_; }
    TCreatorScope(const TCreatorScope&) = delete;
    TCreatorScope& operator=(const TCreatorScope&) = delete;

private:
    TXcAppStorageObjectListItemCreateEvent& slot_;
    TXcAppStorageObjectListItemCreateEvent saved_;
};
} // namespace

void TXcCustomAppStorage::ReadObjectListItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                             int Index, const String& ItemName) {
    auto* list = dynamic_cast<TList*>(List);
    if (!list) return;
    const String entry = ConcatPaths({Path, ItemNameIndexPath(ItemName, Index)});
    // The object is added to the list before its properties are read, so if reading throws it is
    // already in the list.
    TPersistent* obj = CreateListItemObject(entry, entry, Index);
    list->Add(obj);
    ReadPersistent(entry, obj, true, true);
}

void TXcCustomAppStorage::WriteObjectListItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                              int Index, const String& ItemName) {
    auto* list = dynamic_cast<TList*>(List);
    if (!list) return;
    // Items that are not persistent are not written, but they still count in the stored Count.
    if (auto* obj = dynamic_cast<TPersistent*>(static_cast<TObject*>(list->Items(Index))))
        WritePersistent(ConcatPaths({Path, ItemNameIndexPath(ItemName, Index)}), obj, true);
}

int TXcCustomAppStorage::ReadObjectList(const String& Path, TList* List, bool ClearFirst,
                                        const String& ItemName) {
    // A null creator leaves the class name stored with each entry to decide what gets created.
    return ReadObjectList(Path, List, nullptr, ClearFirst, ItemName);
}

int TXcCustomAppStorage::ReadObjectList(const String& Path, TList* List,
                                        const TXcAppStorageObjectListItemCreateEvent& ItemCreator,
                                        bool ClearFirst, const String& ItemName) {
    // When nothing is stored and DefaultIfValueNotExists is on, the list is left as it is.
    if (!ListStored(Path, ItemName) && StorageOptions()->DefaultIfValueNotExists()) return List->Count();
    // A list that owns its objects frees them as it is cleared; a plain list only forgets them.
    if (ClearFirst) List->Clear();
    TXcCustomAppStorage* store = ResolvedStore(ConcatPaths({Path, QStringLiteral("*")}));
    TCreatorScope creator(store->FCurrentInstanceCreateEvent, ItemCreator);
    return ReadList(Path, List, TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::ReadObjectListItem),
                    ItemName);
}

void TXcCustomAppStorage::WriteObjectList(const String& Path, TList* List, const String& ItemName) {
    WriteList(Path, List, List->Count(),
              TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::WriteObjectListItem),
              TXcAppStorageListDeleteEvent(this, &TXcCustomAppStorage::DeleteListItems), ItemName);
}

// Strings with objects.

void TXcCustomAppStorage::ReadStringObjectListItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                                   int Index, const String& ItemName) {
    auto* sl = dynamic_cast<TStrings*>(List);
    if (!sl) return;
    const String entry = ConcatPaths({Path, ItemNameIndexPath(ItemName, Index)});
    // Each entry holds its string under "Itemname" and its object's properties under "Object".
    const String objectPath = ConcatPaths({entry, QStringLiteral("Object")});
    TPersistent* obj = CreateListItemObject(entry, objectPath, Index);
    sl->AddObject(ReadString(ConcatPaths({entry, QStringLiteral("Itemname")}), String()), obj);
    // Only property stores contribute an ignore list.
    ReadPersistent(objectPath, obj, true, true, CombinedIgnoreListOf(obj));
}

void TXcCustomAppStorage::WriteStringObjectListItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                                    int Index, const String& ItemName) {
    auto* sl = dynamic_cast<TStrings*>(List);
    if (!sl) return;
    const String entry = ConcatPaths({Path, ItemNameIndexPath(ItemName, Index)});
    WriteString(ConcatPaths({entry, QStringLiteral("Itemname")}), sl->Strings(Index));
    TObject* obj = sl->Objects(Index);
    const String objectPath = ConcatPaths({entry, QStringLiteral("Object")});
    // A read-only property store is not written; the entry's string still is.
    if (auto* store = dynamic_cast<TXcCustomPropertyStore*>(obj)) {
        if (!store->ReadOnly()) WritePersistent(objectPath, store, true, store->CombinedIgnoreProperties());
    } else if (auto* p = dynamic_cast<TPersistent*>(obj)) {
        WritePersistent(objectPath, p, true);
    }
}

int TXcCustomAppStorage::ReadStringObjectList(const String& Path, TStrings* SL, bool ClearFirst,
                                              const String& ItemName) {
    return ReadStringObjectList(Path, SL, nullptr, ClearFirst, ItemName);
}

int TXcCustomAppStorage::ReadStringObjectList(const String& Path, TStrings* SL,
                                              const TXcAppStorageObjectListItemCreateEvent& ItemCreator,
                                              bool ClearFirst, const String& ItemName) {
    if (!ListStored(Path, ItemName) && StorageOptions()->DefaultIfValueNotExists()) return SL->Count();
    // The update bracket opens before the clear, so the list reports a single change.
    TUpdateScope<TStrings> update(SL);
    TXcCustomAppStorage* store = ResolvedStore(ConcatPaths({Path, QStringLiteral("*")}));
    if (ClearFirst) SL->Clear();
    ReadPersistent(Path, SL, true, false);
    TCreatorScope creator(store->FCurrentInstanceCreateEvent, ItemCreator);
    return ReadList(
        Path, SL, TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::ReadStringObjectListItem), ItemName);
}

void TXcCustomAppStorage::WriteStringObjectList(const String& Path, TStrings* SL, const String& ItemName) {
    WriteList(Path, SL, SL->Count(),
              TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::WriteStringObjectListItem),
              TXcAppStorageListDeleteEvent(this, &TXcCustomAppStorage::DeleteListItems), ItemName);
    WritePersistent(Path, SL, true);
}

// Collections.

void TXcCustomAppStorage::ReadCollectionItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                             int Index, const String& ItemName) {
    auto* c = dynamic_cast<TCollection*>(List);
    if (!c) return;
    // The item is added before its properties are read.
    TCollectionItem* item = c->Add();
    ReadPersistent(ConcatPaths({Path, ItemNameIndexPath(ItemName, Index)}), item, true, true,
                   CombinedIgnoreListOf(item));
}

void TXcCustomAppStorage::WriteCollectionItem(TXcCustomAppStorage*, const String& Path, TObject* List,
                                              int Index, const String& ItemName) {
    auto* c = dynamic_cast<TCollection*>(List);
    if (!c) return;
    TCollectionItem* item = c->Items(Index);
    if (!item) return;
    const String entry = ConcatPaths({Path, ItemNameIndexPath(ItemName, Index)});
    if (auto* store = dynamic_cast<TXcCustomPropertyStore*>(static_cast<TObject*>(item))) {
        // A read-only property store item is not written, but it still counts in the stored Count.
        if (!store->ReadOnly()) WritePersistent(entry, item, true, store->CombinedIgnoreProperties());
    } else {
        WritePersistent(entry, item, true);
    }
}

int TXcCustomAppStorage::ReadCollection(const String& Path, TCollection* List, bool ClearFirst,
                                        const String& ItemName) {
    if (!ListStored(Path, ItemName) && StorageOptions()->DefaultIfValueNotExists()) return List->Count();
    TUpdateScope<TCollection> update(List);
    if (ClearFirst) List->Clear();
    ReadPersistent(Path, List, true, false);
    return ReadList(Path, List, TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::ReadCollectionItem),
                    ItemName);
}

void TXcCustomAppStorage::WriteCollection(const String& Path, TCollection* List, const String& ItemName) {
    WriteList(Path, List, List->Count(),
              TXcAppStorageListItemEvent(this, &TXcCustomAppStorage::WriteCollectionItem),
              TXcAppStorageListDeleteEvent(this, &TXcCustomAppStorage::DeleteListItems), ItemName);
    WritePersistent(Path, List, true);
}

// ---- published properties ---------------------------------------------------------------

String TXcCustomAppStorage::TranslatePropertyName(TPersistent* Instance, const String& AName, bool Reading) {
    // Property stores translate names themselves, and OnTranslatePropertyName is not fired for
    // them.
    if (auto* store = dynamic_cast<TXcCustomPropertyStore*>(Instance))
        return store->TranslatePropertyName(AName);
    String name = AName;
    OnTranslatePropertyName.FireOrStop(this, this, Instance, name, Reading);
    return name;
}

void TXcCustomAppStorage::ReadPersistent(const String& Path, TPersistent* PersObj, bool Recursive,
                                         bool ClearFirst, TStrings* IgnoreProperties) {
    if (!PersObj) return;
    auto* self = dynamic_cast<IXcStorageReadWrite*>(static_cast<TObject*>(PersObj));
    // An object that implements IXcStorageReadWrite reads itself. Its published properties are
    // read as well only when it also implements IXcStoragePublishedToo.
    if (self) self->ReadFromStorage(this, Path);
    if (self && !dynamic_cast<IXcStoragePublishedToo*>(static_cast<TObject*>(PersObj))) return;
    for (PPropInfo p : GetPropList(PersObj)) {
        const String stored = TranslatePropertyName(PersObj, p->Name, false);
        // The ignore list is checked against the property's own name, not against the translated
        // stored name.
        if (!IgnoreProperties || IgnoreProperties->IndexOf(p->Name) < 0)
            ReadProperty(ConcatPaths({Path, stored}), PersObj, p->Name, Recursive, ClearFirst);
    }
}

namespace {
// A new object of Object's class as its class makes it, or null where it cannot be made.
std::unique_ptr<TObject> NewObjectOf(TPersistent* Object) {
    const TClass cls = Object->ClassType();
    try {
        // Components are created without an owner. A class with no constructor, or one whose
        // constructor throws an Exception, gives null.
        if (dynamic_cast<TComponent*>(Object))
            return std::unique_ptr<TObject>(cls->CreateComponent ? cls->CreateComponent(nullptr) : nullptr);
        return std::unique_ptr<TObject>(cls->CreatePlain ? cls->CreatePlain() : nullptr);
    } catch (const Exception&) {
        return nullptr;
    }
}

// Sets a pointer for a scope and puts back what it held.
struct TPointerScope {
    TPersistent*& Pointer;
    TPersistent* const Was;
    // Holds a reference to the pointer and its old value, and restores that value when the scope
    // ends.
    TPointerScope(TPersistent*& P, TPersistent* Value) : Pointer(P), Was(P) { Pointer = Value; }
    ~TPointerScope() { Pointer = Was; }
};
} // namespace

// With default values left out (StoreDefaultValues off), each value is compared with what a
// new object of its class holds at the same place, so that reading it back into a new object
// gives it back: a value its class declares as its default where its constructor, or its
// owner's, sets another is stored, as is a float set to 0 or a string set empty where a new
// object holds another. The object written is compared with one its class makes, a
// sub-object with the new owner's. Where none can be made (a collection's item), the declared
// defaults decide as before. Reading is unchanged: a file written before reads as it did.
void TXcCustomAppStorage::WritePersistent(const String& Path, TPersistent* PersObj, bool Recursive,
                                          TStrings* IgnoreProperties) {
    if (!PersObj) return;
    // FNewSubObject is a one-time hand-over from WriteProperty. It is cleared at once so that
    // nested writes do not pick it up.
    TPersistent* given = FNewSubObject;
    FNewSubObject = nullptr;
    std::unique_ptr<TObject> made;
    TPersistent* like = nullptr;
    if (!StorageOptions()->StoreDefaultValues()) {
        // The owner's sub-object is used only when it has exactly PersObj's class and is not
        // PersObj itself.
        if (given && given != PersObj && given->ClassType() == PersObj->ClassType()) {
            like = given;
        } else {
            made = NewObjectOf(PersObj);
            like = dynamic_cast<TPersistent*>(made.get());
        }
    }
    // FNewLike is set for this object's properties only and restored on exit, so a nested
    // sub-object write does not leave its own object behind.
    const TPointerScope scope(FNewLike, like);
    auto* self = dynamic_cast<IXcStorageReadWrite*>(static_cast<TObject*>(PersObj));
    if (self) self->WriteToStorage(this, Path);
    if (self && !dynamic_cast<IXcStoragePublishedToo*>(static_cast<TObject*>(PersObj))) return;
    for (PPropInfo p : GetPropList(PersObj)) {
        const String stored = TranslatePropertyName(PersObj, p->Name, false);
        if (!IgnoreProperties || IgnoreProperties->IndexOf(p->Name) < 0)
            WriteProperty(ConcatPaths({Path, stored}), PersObj, p->Name, Recursive);
    }
}

namespace {
PPropInfo PropertyOf(TPersistent* PersObj, const String& PropName) {
    PPropInfo p = GetPropInfo(PersObj, PropName);
    if (!p) throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(PropName));
    return p;
}

bool IsDateTimeType(PTypeInfo t) {
    // Matches by identity or by type name, so types named TDateTime that are not the same type
    // info still count.
    return t == TypeInfoTDateTime() || t->Name.compare(QStringLiteral("TDateTime"), Qt::CaseInsensitive) == 0;
}
} // namespace

void TXcCustomAppStorage::ReadProperty(const String& Path, TPersistent* PersObj, const String& PropName,
                                       bool Recursive, bool ClearFirst) {
    if (!PersObj) return;
    PPropInfo p = PropertyOf(PersObj, PropName);
    // Each property's current value serves as the default, so a missing value leaves the property
    // as it was.
    const PTypeInfo type = p->PropType;
    switch (type->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration: {
        // The value in its storage size, as the ordinal reads expect it (little-endian).
        const Int64 current = GetOrdProp(PersObj, p);
        Int64 value = current;
        ReadEnumeration(Path, type, &current, &value);
        // A property without a setter is read but not changed.
        if (p->SetOrd) SetOrdProp(PersObj, p, OrdinalOfValue(&value, type->Data.OrdType));
        break;
    }
    case tkFloat: {
        const Extended current = GetFloatProp(PersObj, p);
        const Extended value = IsDateTimeType(type) ? Extended(ReadDateTime(Path, TDateTime(current)))
                                                    : ReadFloat(Path, current);
        if (p->SetFloat) SetFloatProp(PersObj, p, value);
        break;
    }
    case tkString:
    case tkLString:
    case tkUString:
        if (p->SetStr) SetStrProp(PersObj, p, ReadString(Path, GetStrProp(PersObj, p)));
        break;
    case tkWString:
        if (p->SetStr) SetWideStrProp(PersObj, p, ReadWideString(Path, GetWideStrProp(PersObj, p)));
        break;
    case tkSet: {
        const UInt64 current = UInt64(GetOrdProp(PersObj, p));
        UInt64 value = current;
        ReadSet(Path, type, &current, &value);
        if (p->SetOrd) SetOrdProp(PersObj, p, Int64(value));
        break;
    }
    case tkInt64: {
        // Int64 values are stored as decimal text, because the typed ordinal reads stop at int.
        const String text = ReadString(Path, IntToStr(GetInt64Prop(PersObj, p)));
        bool ok = false;
        const Int64 value = Trim(text).toLongLong(&ok);
        // This conversion happens outside ReadWithDefaults, so bad text throws even when
        // DefaultIfReadConvertError is on.
        if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        if (p->SetOrd) SetInt64Prop(PersObj, p, value);
        break;
    }
    case tkClass: {
        TObject* o = GetObjectProp(PersObj, p);
        // A null object property is skipped; nothing is created for it.
        if (!o) break;
        // Registered engines get the first chance. String lists are handled next, even without
        // Recursive. Property stores, collections and other persistent objects follow only when
        // Recursive is on.
        if (Recursive && StoragePropertyEngines() &&
            StoragePropertyEngines()->ReadProperty(this, Path, PersObj, o, Recursive, ClearFirst))
            break;
        if (auto* sl = dynamic_cast<TStrings*>(o)) {
            ReadStringList(Path, sl, ClearFirst);
        } else if (Recursive) {
            if (auto* store = dynamic_cast<TXcCustomPropertyStore*>(o)) {
                // The property store is pointed at this storage and Path, and then loads itself.
                store->SetAppStoragePath(Path);
                store->SetAppStorage(this);
                store->LoadProperties();
            } else if (auto* c = dynamic_cast<TCollection*>(o)) {
                ReadCollection(Path, c, ClearFirst);
            } else if (auto* po = dynamic_cast<TPersistent*>(o)) {
                ReadPersistent(Path, po, true, ClearFirst);
            }
        }
        break;
    }
    default:
        break;
    }
}

void TXcCustomAppStorage::WriteProperty(const String& Path, TPersistent* PersObj, const String& PropName,
                                        bool Recursive) {
    if (!PersObj) return;
    PPropInfo p = PropertyOf(PersObj, PropName);
    bool storeDefaults = StorageOptions()->StoreDefaultValues();
    const bool hasGetter = p->GetOrd || p->GetStr || p->GetFloat || p->GetObj || p->GetMeth;
    const PTypeInfo type = p->PropType;
    // A sub-object is written into, not set: it needs no setter.
    if (!storeDefaults && !(hasGetter && (p->Writable() || type->Kind == tkClass) && IsStoredProp(PersObj, p)))
        return;
    // The new object at PersObj's place, where WritePersistent is writing PersObj.
    TPersistent* like = !storeDefaults && FNewLike && FNewLike->ClassType() == PersObj->ClassType() ? FNewLike
                                                                                                   : nullptr;
    if (like && type->Kind != tkClass) {
        // A value equal to the new object's is left out; a different value is written even when it
        // equals the declared default.
        if (TWriter::SameValue(PersObj, like, p)) return;
        storeDefaults = true; // written whatever its declared default
    }
    switch (type->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration: {
        const Int64 value = GetOrdProp(PersObj, p);
        // NoDefault means the type declares no default, so the value is always written.
        if (!storeDefaults && p->Default != NoDefault && value == p->Default) return;
        WriteEnumeration(Path, type, &value);
        break;
    }
    case tkFloat: {
        const Extended value = GetFloatProp(PersObj, p);
        // Floats, Int64 values and strings have no declared default here: 0 or an empty value is
        // left out unless a comparison object has already forced the write.
        if (!storeDefaults && value == 0) return;
        if (IsDateTimeType(type))
            WriteDateTime(Path, TDateTime(value));
        else
            WriteFloat(Path, value);
        break;
    }
    case tkString:
    case tkLString:
    case tkUString: {
        const String value = GetStrProp(PersObj, p);
        if (!storeDefaults && value.isEmpty()) return;
        WriteString(Path, value);
        break;
    }
    case tkWString: {
        const String value = GetWideStrProp(PersObj, p);
        if (!storeDefaults && value.isEmpty()) return;
        WriteWideString(Path, value);
        break;
    }
    case tkSet: {
        const UInt64 value = UInt64(GetOrdProp(PersObj, p));
        if (!storeDefaults && p->Default != NoDefault && Int64(value) == p->Default) return;
        WriteSet(Path, type, &value);
        break;
    }
    case tkInt64: {
        const Int64 value = GetInt64Prop(PersObj, p);
        if (!storeDefaults && value == 0) return;
        // Written as text, matching the Int64 read in ReadProperty.
        WriteString(Path, IntToStr(value));
        break;
    }
    case tkClass: {
        TObject* o = GetObjectProp(PersObj, p);
        if (!o) break;
        // The write order mirrors ReadProperty: engines first, then string lists, then the
        // recursive kinds.
        if (Recursive && StoragePropertyEngines() &&
            StoragePropertyEngines()->WriteProperty(this, Path, PersObj, o, Recursive))
            break;
        if (auto* sl = dynamic_cast<TStrings*>(o)) {
            WriteStringList(Path, sl);
        } else if (Recursive) {
            if (auto* store = dynamic_cast<TXcCustomPropertyStore*>(o)) {
                store->SetAppStoragePath(Path);
                store->SetAppStorage(this);
                store->StoreProperties();
            } else if (auto* c = dynamic_cast<TCollection*>(o)) {
                WriteCollection(Path, c);
            } else if (auto* po = dynamic_cast<TPersistent*>(o)) {
                // Compared with the new owner's sub-object at the same place.
                TObject* newSub = nullptr;
                if (like) try {
                        // A getter that throws on the comparison object leaves newSub null, and
                        // WritePersistent then makes a fresh object to compare with.
                        newSub = GetObjectProp(like, p);
                    } catch (const Exception&) {
                    }
                // Set immediately before the call that takes it over.
                FNewSubObject = dynamic_cast<TPersistent*>(newSub);
                WritePersistent(Path, po, Recursive);
            }
        }
        break;
    }
    default:
        break;
    }
}

// ---- enumeration of stored names, version check -----------------------------------------

namespace {
void Report(TStrings* Strings, const String& Name, int Kind) {
    const int i = Strings->IndexOf(Name);
    // The Objects slot holds bit flags, 1 for a folder and 2 for a value, so a name that is both
    // is reported as 3.
    if (i < 0)
        Strings->AddObject(Name, reinterpret_cast<TObject*>(quintptr(Kind)));
    else
        Strings->SetObjects(i, reinterpret_cast<TObject*>(quintptr(Kind) | quintptr(Strings->Objects(i))));
}
} // namespace

void TXcCustomAppStorage::CollectStoredValues(const String& Prefix, const String& SearchPath,
                                              TStrings* Strings, TXcAppStorageEnumOptions Options) {
    // A prefix of "\" means the root, and names there are reported without any prefix.
    const String x = Prefix == QStringLiteral("\\") ? String() : Prefix;
    TStringList names;
    if (Options.Contains(aeoValues)) {
        StoreEnumValues(SearchPath, &names, Options.Contains(aeoReportListAsValue));
        for (int i = 0; i < names.Count(); ++i) {
            const String n = names.Strings(i);
            // An empty name stands for a value at the folder itself, such as a list reported as a
            // value; it is reported as the prefix without its trailing backslash.
            Report(Strings, n.isEmpty() ? Prefix.left(Prefix.size() - 1) : x + n, 2);
        }
    }
    if (Options.Contains(aeoFolders) || Options.Contains(aeoRecursive)) {
        names.Clear();
        StoreEnumFolders(SearchPath, &names, false);
        for (int i = 0; i < names.Count(); ++i) {
            const String f = names.Strings(i);
            const String sub = SearchPath.isEmpty() ? f : SearchPath + u'\\' + f;
            // With aeoReportListAsValue, a list folder is not reported as a folder.
            if (Options.Contains(aeoFolders) && StoreIsFolder(sub, Options.Contains(aeoReportListAsValue)))
                Report(Strings, x + f, 1);
            if (Options.Contains(aeoRecursive))
                CollectStoredValues(NormalizePaths({Prefix, f}) + u'\\', sub, Strings, Options);
        }
    }
}

void TXcCustomAppStorage::GetStoredValues(const String& Path, TStrings* Strings,
                                          TXcAppStorageEnumOptions Options) {
    TUpdateScope<TStrings> update(Strings);
    Strings->Clear();
    // The search path is not resolved through links, so only this storage's own values are listed.
    const String p = NormalizePaths({Path});
    if (Options.Contains(aeoReportRelative)) {
        // In relative mode, Path is searched from the root and not joined with the current path.
        CollectStoredValues(String(), p, Strings, Options);
    } else {
        // Names are reported from the root: with FCurPath "x" and Path "y", a value v is reported
        // as "x\y\v".
        const String a = NormalizePaths({FCurPath, p});
        CollectStoredValues(a + u'\\', a, Strings, Options);
        // Removes the search folder itself, which the empty-name case reports.
        if (const int i = Strings->IndexOf(a); i >= 0) Strings->Delete(i);
    }
}

void TXcCustomAppStorage::CheckDeletePathByVersion(const String& Path, int VersionNumber,
                                                   bool DeleteIfNotEqual, bool WriteVersionNumber,
                                                   const String& VersionName) {
    TXcCustomAppStorage* store = ResolvedStore(Path);
    // Nothing is checked on a read-only store or without a version name.
    if (store->ReadOnly() || VersionName.isEmpty()) return;
    // The update bracket is opened on the resolved store, so its delete and write are flushed
    // together.
    store->BeginUpdate();
    try {
        const String versionPath = ConcatPaths({Path, VersionName});
        const int v = ReadInteger(versionPath, 0);
        // A stored version that is lower deletes the subtree, and with DeleteIfNotEqual any
        // different version does. A missing version reads as 0; for example, a stored 2 with
        // VersionNumber 3 deletes and then writes 3.
        if ((DeleteIfNotEqual && v != VersionNumber) || v < VersionNumber) DeleteSubTree(Path);
        if (v != VersionNumber && WriteVersionNumber) WriteInteger(versionPath, VersionNumber);
    } catch (...) {
        store->EndUpdate();
        throw;
    }
    store->EndUpdate();
}

// ---- property engines -------------------------------------------------------------------

ORVO_IMPLEMENT_CLASS(TXcAppStoragePropertyBaseEngine, TObject)
ORVO_IMPLEMENT_CLASS(TXcAppStoragePropertyEngineList, TList)

bool TXcAppStoragePropertyBaseEngine::Supports(TObject*, TObject*) {
    // The base engine supports nothing, so GetEngine never picks it.
    return false;
}
void TXcAppStoragePropertyBaseEngine::ReadProperty(TXcCustomAppStorage*, const String&, TObject*, TObject*,
                                                   bool, bool) {}
void TXcAppStoragePropertyBaseEngine::WriteProperty(TXcCustomAppStorage*, const String&, TObject*, TObject*,
                                                    bool) {}

TXcAppStoragePropertyEngineList::~TXcAppStoragePropertyEngineList() {
    // Each entry is removed from the list before its engine is deleted, so the list never holds a
    // freed pointer.
    for (int i = Count() - 1; i >= 0; --i) {
        auto* e = static_cast<TXcAppStoragePropertyBaseEngine*>(Items(i));
        Delete(i);
        delete e;
    }
}

void TXcAppStoragePropertyEngineList::RegisterEngine(TXcAppStoragePropertyEngineClass AEngineClass) {
    // Every call adds another instance, with no check for duplicates. A class that cannot make a
    // plain engine adds nothing.
    TObject* o = AEngineClass && AEngineClass->CreatePlain ? AEngineClass->CreatePlain() : nullptr;
    if (auto* e = dynamic_cast<TXcAppStoragePropertyBaseEngine*>(o))
        Add(e);
    else
        delete o;
}

void TXcAppStoragePropertyEngineList::UnregisterEngine(TXcAppStoragePropertyEngineClass AEngineClass) {
    // Only the first engine of exactly that class is removed; subclasses do not match.
    for (int i = 0; i < Count(); ++i) {
        auto* e = static_cast<TXcAppStoragePropertyBaseEngine*>(Items(i));
        if (e->ClassType() == AEngineClass) {
            Delete(i);
            delete e;
            return;
        }
    }
}

TXcAppStoragePropertyBaseEngine* TXcAppStoragePropertyEngineList::GetEngine(TObject* AObject,
                                                                            TObject* AProperty) const {
    // The first registered engine that supports the pair wins.
    for (int i = 0; i < Count(); ++i) {
        auto* e = static_cast<TXcAppStoragePropertyBaseEngine*>(Items(i));
        if (e->Supports(AObject, AProperty)) return e;
    }
    return nullptr;
}

bool TXcAppStoragePropertyEngineList::ReadProperty(TXcCustomAppStorage* AStorage, const String& APath,
                                                   TObject* AObject, TObject* AProperty, bool Recursive,
                                                   bool ClearFirst) {
    TXcAppStoragePropertyBaseEngine* e = GetEngine(AObject, AProperty);
    if (e) e->ReadProperty(AStorage, APath, AObject, AProperty, Recursive, ClearFirst);
    // Returns whether an engine handled the property, so that callers fall back to their own
    // handling otherwise.
    return e != nullptr;
}

bool TXcAppStoragePropertyEngineList::WriteProperty(TXcCustomAppStorage* AStorage, const String& APath,
                                                    TObject* AObject, TObject* AProperty, bool Recursive) {
    TXcAppStoragePropertyBaseEngine* e = GetEngine(AObject, AProperty);
    if (e) e->WriteProperty(AStorage, APath, AObject, AProperty, Recursive);
    return e != nullptr;
}

namespace {
struct TEngineListHolder {
    TXcAppStoragePropertyEngineList* List = nullptr;
    bool Finalized = false;
    ~TEngineListHolder() {
        // Marks the holder as finalized, so StoragePropertyEngines returns null after static
        // destruction instead of creating a new list.
        Finalized = true;
        delete List;
        List = nullptr;
    }
};
TEngineListHolder& EngineHolder() {
    static TEngineListHolder holder;
    return holder;
}
} // namespace

TXcAppStoragePropertyEngineList* StoragePropertyEngines() {
    TEngineListHolder& h = EngineHolder();
    if (h.Finalized) return nullptr;
    // The list is created on the first call. Callers must accept null, which ReadProperty and
    // WriteProperty check for.
    if (!h.List) h.List = new TXcAppStoragePropertyEngineList();
    return h.List;
}
