/*
 * Implements a list of strings, each with an optional object pointer, plus conversions to and from
 * line text, delimited text and name=value pairs. TStrings builds every general operation (add,
 * move, exchange, search, load and save) on a few per-item primitives (Get, Put, Insert, Delete
 * and the object accessors), so a subclass needs only those. TStringList stores the items in a
 * vector, can stay sorted with a binary-search Find, and can free the objects it owns. Bulk
 * changes are wrapped in BeginUpdate/EndUpdate through UpdateGuard, so change notifications fire
 * once around the batch instead of once per line.
 */
#include "platform/classes/StringList.h"

#include "platform/classes/Streams.h"
#include "platform/rtl/ResStrings.h"
#include "platform/rtl/StrUtils.h"

#include <QFile>

#include <algorithm>
#include <numeric>

ORVO_IMPLEMENT_CLASS(TStrings, TPersistent)
ORVO_IMPLEMENT_CLASS(TStringList, TStrings)

namespace {
// Keeps a list inside one update bracket for the lifetime of the guard.
class UpdateGuard {
public:
    // The bracket is closed in the destructor, so it is also closed when the guarded code throws.
    explicit UpdateGuard(TStrings* s) : s_(s) { s_->BeginUpdate(); }
    ~UpdateGuard() { s_->EndUpdate(); }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

private:
    TStrings* s_;
};

// Blanks and control characters end an unquoted item.
bool isBlank(QChar c) {
    // Covers the space and every code point below it, including tabs, line breaks and NUL.
    return c.unicode() <= u' ';
}

// Wraps s in quote characters and doubles every quote inside it, e.g. a"b with '"' becomes "a""b".
String quoted(const String& s, QChar quote) {
    String r;
    r.reserve(s.size() + 2);
    r += quote;
    for (QChar c : s) {
        r += c;
        if (c == quote) r += c;
    }
    r += quote;
    return r;
}

String delimitedText(const TStrings& list, QChar delim, QChar quote) {
    const int count = list.Count();
    // A single empty line is written as two quote chars; plain joining would give an empty string,
    // which reads back as no items at all.
    if (count == 1 && list.Strings(0).isEmpty()) return String(2, quote);
    String result;
    for (int i = 0; i < count; ++i) {
        const String s = list.Strings(i);
        // Items holding blanks, quotes or the delimiter are quoted so they read back whole, e.g.
        // ["a b","c"] with ',' and '"' gives "a b",c.
        const bool needsQuotes =
            std::any_of(s.begin(), s.end(), [&](QChar c) { return isBlank(c) || c == quote || c == delim; });
        if (i > 0) result += delim;
        result += needsQuotes ? quoted(s, quote) : s;
    }
    return result;
}

// Reads a quoted item starting at text[i] (the opening quote); i ends past the closing
// quote, or at the end of an unterminated item.
String extractQuoted(const String& text, qsizetype& i, QChar quote) {
    String r;
    const qsizetype n = text.size();
    ++i;
    while (i < n) {
        const QChar c = text[i];
        if (c == quote) {
            // A doubled quote inside the item stands for one literal quote character and does not
            // end the item.
            if (i + 1 < n && text[i + 1] == quote) {
                r += quote;
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        r += c;
        ++i;
    }
    return r;
}

// Replaces the whole list. Blanks also separate unquoted items, so "x y,z" yields x, y and z.
// Empty or all-blank text leaves the list empty.
void setDelimitedText(TStrings& list, const String& text, QChar delim, QChar quote) {
    UpdateGuard guard(&list);
    list.Clear();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && isBlank(text[i]))
        ++i;
    while (i < n) {
        String item;
        if (text[i] == quote) {
            item = extractQuoted(text, i, quote);
        } else {
            const qsizetype start = i;
            // An unquoted item stops at the first blank or delimiter, so it never carries
            // surrounding blanks.
            while (i < n && !isBlank(text[i]) && text[i] != delim)
                ++i;
            item = text.mid(start, i - start);
        }
        list.Add(item);
        while (i < n && isBlank(text[i]))
            ++i;
        if (i < n && text[i] == delim) {
            // A delimiter at the very end stands for a last, empty item.
            if (i + 1 == n) list.Add(String());
            do
                ++i;
            while (i < n && isBlank(text[i]));
        }
    }
}
} // namespace

// ------------------------------------------------------------------------------- TStrings

TStrings::~TStrings() = default;

// Only the first "%d" in the message is replaced by Data. The method always throws and never
// returns.
void TStrings::Error(const String& Msg, int Data) {
    String text = Msg;
    const int d = text.indexOf(QLatin1String("%d"));
    if (d >= 0) text.replace(d, 2, QString::number(Data));
    throw EStringListError(text);
}

int TStrings::Add(const String& S) {
    // Appending at the current count makes Add go through the subclass's Insert, so the new line
    // takes the last index.
    const int index = GetCount();
    Insert(index, S);
    return index;
}

int TStrings::AddObject(const String& S, TObject* AObject) {
    const int index = Add(S);
    PutObject(index, AObject);
    return index;
}

void TStrings::AddStrings(TStrings* Strings) {
    if (!Strings) return;
    UpdateGuard guard(this);
    if (Strings == this) {
        // Adding a list to itself: read everything first, as adding shifts a sorted list.
        std::vector<std::pair<String, TObject*>> copy;
        const int count = Count();
        copy.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            copy.emplace_back(Get(i), GetObject(i));
        for (const auto& [s, o] : copy)
            AddObject(s, o);
        return;
    }
    const int count = Strings->Count();
    for (int i = 0; i < count; ++i)
        AddObject(Strings->Get(i), Strings->GetObject(i));
}

void TStrings::Assign(TPersistent* Source) {
    // Only another TStrings is copied here. Any other source type is passed to the base class.
    if (auto* src = dynamic_cast<TStrings*>(Source)) {
        if (src == this) return;
        UpdateGuard guard(this);
        Clear();
        // Delimiter and quote char are copied along with the lines, so DelimitedText gives the
        // same result on both lists.
        FDelimiter = src->FDelimiter;
        FQuoteChar = src->FQuoteChar;
        AddStrings(src);
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::Exchange(int Index1, int Index2) {
    UpdateGuard guard(this);
    // The first item is saved before Index1 is overwritten, then written into Index2. The guard
    // fires a single change for all four writes.
    const String s1 = Get(Index1);
    TObject* o1 = GetObject(Index1);
    Put(Index1, Get(Index2));
    PutObject(Index1, GetObject(Index2));
    Put(Index2, s1);
    PutObject(Index2, o1);
}

void TStrings::InsertObject(int Index, const String& S, TObject* AObject) {
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    // Both positions are checked before anything changes, so a bad target loses no line.
    const int count = GetCount();
    if (CurIndex < 0 || CurIndex >= count) Error(LoadResString(&SListIndexError), CurIndex);
    if (NewIndex < 0 || NewIndex >= count) Error(LoadResString(&SListIndexError), NewIndex);
    UpdateGuard guard(this);
    const String s = Get(CurIndex);
    TObject* o = GetObject(CurIndex);
    // The slot is emptied first so that a list owning its objects does not free this one.
    PutObject(CurIndex, nullptr);
    Delete(CurIndex);
    InsertObject(NewIndex, s, o);
}

// A linear scan using CompareStrings, so the match is case-insensitive unless a subclass overrides
// the comparison. It returns the first match, or -1.
int TStrings::IndexOf(const String& S) const {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(const String& Name) const {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const String s = Get(i);
        const qsizetype p = s.indexOf(QLatin1Char('='));
        // Only the text before the first '=' is the name, and lines with no '=' never match.
        if (p >= 0 && CompareStrings(s.left(p), Name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(TObject* AObject) const {
    const int count = GetCount();
    for (int i = 0; i < count; ++i)
        if (GetObject(i) == AObject) return i;
    return -1;
}

void TStrings::BeginUpdate() {
    // The hook runs before the count rises on entry and after it falls back to zero on exit, so it
    // sees a count of zero both times.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate() {
    // An unbalanced EndUpdate is ignored: a negative count would silence the list for good.
    if (FUpdateCount == 0) return;
    --FUpdateCount;
    if (FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromFile(const String& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError::CreateResFmt(&SFOpenErrorEx, {FileName, file.errorString()});
    QByteArray bytes = file.readAll();
    // A leading UTF-8 byte order mark is stripped so it does not end up inside the first line.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    UpdateGuard guard(this);
    SetTextStr(QString::fromUtf8(bytes));
}

void TStrings::LoadFromStream(TStream* Stream) {
    // Reads from the current position to the end. The buffer is then shrunk to the number of bytes
    // actually read.
    QByteArray bytes(static_cast<qsizetype>(std::max<Int64>(Stream->Size() - Stream->Position(), 0)), '\0');
    bytes.resize(Stream->Read(bytes.data(), static_cast<int>(bytes.size())));
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    UpdateGuard guard(this);
    SetTextStr(QString::fromUtf8(bytes));
}

void TStrings::SaveToStream(TStream* Stream) const {
    // Text is written as UTF-8 with no byte order mark, and every line, the last included, ends
    // with sLineBreak.
    const QByteArray bytes = GetTextStr().toUtf8();
    Stream->WriteBuffer(bytes.constData(), static_cast<int>(bytes.size()));
}

void TStrings::SaveToFile(const String& FileName) const {
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError::CreateResFmt(&SFCreateErrorEx, {FileName, file.errorString()});
    const QByteArray bytes = GetTextStr().toUtf8();
    // A short write or a failed flush counts as an error, so a partly written file is not reported
    // as saved.
    if (file.write(bytes) != bytes.size() || !file.flush()) throw EWriteError::CreateRes(&SWriteError);
}

String TStrings::DelimitedText() const {
    return delimitedText(*this, FDelimiter, FQuoteChar);
}

void TStrings::SetDelimitedText(const String& Value) {
    setDelimitedText(*this, Value, FDelimiter, FQuoteChar);
}

String TStrings::CommaText() const {
    return delimitedText(*this, QLatin1Char(','), QLatin1Char('"'));
}

void TStrings::SetCommaText(const String& Value) {
    setDelimitedText(*this, Value, QLatin1Char(','), QLatin1Char('"'));
}

String TStrings::Names(int Index) const {
    const String s = Get(Index);
    const qsizetype p = s.indexOf(QLatin1Char('='));
    // A line without '=' has no name, so an empty string comes back.
    return p >= 0 ? s.left(p) : String();
}

String TStrings::Values(const String& Name) const {
    const int i = IndexOfName(Name);
    // Returns an empty string both for a missing name and for a line like "x=".
    return i >= 0 ? ValueFromIndex(i) : String();
}

void TStrings::SetValues(const String& Name, const String& Value) {
    const int i = IndexOfName(Name);
    // An empty value removes the pair rather than storing "name=".
    if (!Value.isEmpty()) {
        // A new pair is added whole (never as an empty line first), which also works
        // for a sorted list.
        if (i < 0)
            Add(Name + QLatin1Char('=') + Value);
        else
            Put(i, Name + QLatin1Char('=') + Value);
    } else if (i >= 0) {
        Delete(i);
    }
}

String TStrings::ValueFromIndex(int Index) const {
    if (Index < 0) return String();
    const String s = Get(Index);
    const qsizetype p = s.indexOf(QLatin1Char('='));
    return p >= 0 ? s.mid(p + 1) : String();
}

void TStrings::SetValueFromIndex(int Index, const String& Value) {
    if (!Value.isEmpty()) {
        // A negative index, as from a failed IndexOfName, appends a new line "=Value" that has an
        // empty name.
        if (Index < 0)
            Add(QLatin1Char('=') + Value);
        else
            Put(Index, Names(Index) + QLatin1Char('=') + Value);
    } else if (Index >= 0) {
        Delete(Index);
    }
}

// The base list holds no objects, so every slot reads as null.
TObject* TStrings::GetObject(int) const {
    return nullptr;
}

void TStrings::Put(int Index, const String& S) {
    // The default replace goes through delete and insert, keeping the object. The slot is emptied
    // first so an owning list does not free that object.
    TObject* o = GetObject(Index);
    PutObject(Index, nullptr);
    Delete(Index);
    InsertObject(Index, S, o);
}

// The base list stores no objects, so a written object is discarded.
void TStrings::PutObject(int, TObject*) {}

// With an empty list the result is an empty string.
String TStrings::GetTextStr() const {
    const int count = GetCount();
    String result;
    for (int i = 0; i < count; ++i) {
        result += Get(i);
        result += QLatin1String(sLineBreak);
    }
    return result;
}

void TStrings::SetTextStr(const String& Value) {
    UpdateGuard guard(this);
    Clear();
    const qsizetype n = Value.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        // A line ends at CR, LF or CRLF. For "a\r\nb\n" this adds "a" and "b", with no empty line
        // after the final break, while "a\n\nb" keeps the empty middle line.
        while (i < n && Value[i] != u'\r' && Value[i] != u'\n')
            ++i;
        Add(Value.mid(start, i - start));
        if (i < n && Value[i] == u'\r') ++i;
        if (i < n && Value[i] == u'\n') ++i;
    }
}

void TStrings::SetUpdateState(bool) {}

int TStrings::CompareStrings(const String& S1, const String& S2) const {
    return AnsiCompareText(S1, S2);
}

// ---------------------------------------------------------------------------- TStringList

TStringList::~TStringList() {
    // The handlers are dropped first so Clear does not fire change events while the list is being
    // destroyed.
    OnChange = nullptr;
    OnChanging = nullptr;
    Clear();
}

void TStringList::CheckIndex(int Index) const {
    // Valid indexes are 0 to Count-1. Anything else throws the list index error carrying that
    // index.
    if (Index < 0 || Index >= GetCount()) Error(LoadResString(&SListIndexError), Index);
}

int TStringList::Add(const String& S) {
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const String& S, TObject* AObject) {
    int index = GetCount();
    // When sorted, Find supplies the insertion point that keeps the order. When unsorted, index
    // stays at the count and the line is appended.
    if (FSorted && Find(S, index)) {
        if (FDuplicates == dupIgnore) return index;
        // With dupAccept the duplicate is inserted at Find's position, next to its equals.
        if (FDuplicates == dupError) Error(LoadResString(&SDuplicateString), 0);
    }
    // InsertItem is called directly, not InsertObject, because InsertObject refuses a sorted list.
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::InsertItem(int Index, const String& S, TObject* AObject) {
    Changing();
    FList.insert(FList.begin() + Index, TStringItem{S, AObject});
    Changed();
}

void TStringList::Clear() {
    if (FList.empty()) return;
    Changing();
    // Owned objects are collected and freed only after the vector is empty, so FreeObject never
    // runs while those items are still listed.
    std::vector<TObject*> owned;
    if (FOwnsObjects)
        for (const TStringItem& item : FList)
            if (item.FObject) owned.push_back(item.FObject);
    FList.clear();
    for (TObject* o : owned)
        FreeObject(o);
    Changed();
}

void TStringList::Delete(int Index) {
    CheckIndex(Index);
    Changing();
    // The pointer is taken before erase, and the object is freed only once its item is gone. A
    // list that does not own its objects frees nothing, since owned is null.
    TObject* owned = FOwnsObjects ? FList[static_cast<size_t>(Index)].FObject : nullptr;
    FList.erase(FList.begin() + Index);
    FreeObject(owned);
    Changed();
}

void TStringList::Exchange(int Index1, int Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    // Swapping whole items moves each string together with its object and fires one change pair.
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
    Changed();
}

void TStringList::Insert(int Index, const String& S) {
    InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, const String& S, TObject* AObject) {
    if (FSorted) Error(LoadResString(&SSortedListError), 0);
    // Index may equal Count, which appends.
    if (Index < 0 || Index > GetCount()) Error(LoadResString(&SListIndexError), Index);
    InsertItem(Index, S, AObject);
}

void TStringList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex) return;
    // Refused before the line is taken out, so a sorted list loses nothing.
    if (FSorted) Error(LoadResString(&SSortedListError), 0);
    TStrings::Move(CurIndex, NewIndex);
}

bool TStringList::Find(const String& S, int& Index) const {
    // A binary search that needs the items ordered by CompareStrings. When nothing matches, Index
    // is the insertion point: in [a,c], looking for b checks a (lo=1), then c (hi=0), and ends
    // with Index 1.
    bool found = false;
    int lo = 0, hi = GetCount() - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = CompareStrings(FList[static_cast<size_t>(mid)].FString, S);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // With duplicates accepted, keep searching left for the first match.
                if (FDuplicates != dupAccept) lo = mid;
            }
        }
    }
    Index = lo;
    return found;
}

int TStringList::IndexOf(const String& S) const {
    // Only a sorted list may use the binary search. An unsorted one is scanned line by line.
    if (!FSorted) return TStrings::IndexOf(S);
    int index = -1;
    return Find(S, index) ? index : -1;
}

String TStringList::Get(int Index) const {
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].FString;
}

TObject* TStringList::GetObject(int Index) const {
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)].FObject;
}

void TStringList::Put(int Index, const String& S) {
    // A sorted list cannot have a line rewritten in place, since the new text could break the
    // order that Find depends on.
    if (FSorted) Error(LoadResString(&SSortedListError), 0);
    CheckIndex(Index);
    Changing();
    FList[static_cast<size_t>(Index)].FString = S;
    Changed();
}

void TStringList::PutObject(int Index, TObject* AObject) {
    CheckIndex(Index);
    Changing();
    FList[static_cast<size_t>(Index)].FObject = AObject;
    Changed();
}

// Opening an update bracket fires OnChanging and closing it fires OnChange, so a batch gets one
// pair of events.
void TStringList::SetUpdateState(bool Updating) {
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changed() {
    // Inside an update bracket single edits stay silent; the bracket fires the event once when it
    // closes.
    if (UpdateCount() == 0 && OnChange) OnChange.FireOrStop(this, this);
}

void TStringList::Changing() {
    if (UpdateCount() == 0 && OnChanging) OnChanging.FireOrStop(this, this);
}

int TStringList::CompareStrings(const String& S1, const String& S2) const {
    return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

// Compares the strings at two positions using the list's own case rule. It is the default
// comparison used by Sort and SetCaseSensitive.
int TStringList::CompareItems(TStringList* List, int Index1, int Index2) {
    return List->CompareStrings(List->FList[static_cast<size_t>(Index1)].FString,
                                List->FList[static_cast<size_t>(Index2)].FString);
}

void TStringList::Sort() {
    CustomSort(&TStringList::CompareItems);
}

void TStringList::CustomSort(const TStringListSortCompare& Compare) {
    // Returns without sorting when the list is already sorted, has fewer than two items, or has no
    // comparison.
    if (FSorted || GetCount() < 2 || !Compare) return;
    Changing();
    SortItems(Compare);
    Changed();
}

// Sorts stably: the comparison sees the list unchanged (it is given positions in the
// original order), then the items are rearranged once.
void TStringList::SortItems(const TStringListSortCompare& Compare) {
    // order holds the positions 0 to n-1, and the comparison ranks those positions rather than
    // moving items.
    std::vector<int> order(FList.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
    std::vector<TStringItem> sorted;
    sorted.reserve(FList.size());
    for (int i : order)
        sorted.push_back(std::move(FList[static_cast<size_t>(i)]));
    FList.swap(sorted);
}

void TStringList::SetSorted(bool Value) {
    if (FSorted == Value) return;
    // The sort runs before FSorted is set, because CustomSort does nothing for a list that is
    // already flagged as sorted. Turning sorting off keeps the current order.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
    if (FCaseSensitive == Value) return;
    FCaseSensitive = Value;
    // A sorted list is put back in order for the new comparison, or Find would miss.
    if (FSorted && GetCount() > 1) {
        Changing();
        // SortItems is called directly because CustomSort would return at once for a sorted list.
        SortItems(&TStringList::CompareItems);
        Changed();
    }
}
