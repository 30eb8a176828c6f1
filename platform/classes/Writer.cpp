#include "platform/classes/Writer.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/Streams.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

ORVO_IMPLEMENT_CLASS(TWriter, TFiler)

namespace {
// Deeper nesting of object properties than any real class has: a cycle.
constexpr int MaxNesting = 64;

bool isAscii(const String& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

bool sameCode(const TMethod& a, const TMethod& b) {
    if (a.Assigned() != b.Assigned()) return false;
    if (!a.Assigned()) return true;
    return a.Thunk == b.Thunk && a.Callable == b.Callable && std::memcmp(a.Code, b.Code, sizeof a.Code) == 0;
}

// The bytes a collection is written as, to compare a collection with the ancestor's: each
// item compared with a new item of NewLike where there is one.
QByteArray collectionBytes(TCollection* c, TComponent* root, TCollection* NewLike) {
    TMemoryStream mem;
    {
        TWriter w(&mem, 1024);
        w.SetRoot(root);
        w.SetCompareWithNew(NewLike != nullptr);
        w.WriteCollection(c, NewLike);
    }
    return QByteArray(static_cast<const char*>(mem.Memory()), int(mem.Size()));
}

// Gives To the value From has of Prop, as a reader sets it; a value To refuses leaves To's.
void copyValue(TPersistent* To, TPersistent* From, PPropInfo Prop) {
    if (!Prop->Writable()) return;
    try {
        switch (Prop->PropType->Kind) {
        case tkInteger:
        case tkChar:
        case tkWChar:
        case tkEnumeration:
        case tkSet:
            SetOrdProp(To, Prop, GetOrdProp(From, Prop));
            break;
        case tkInt64:
            SetInt64Prop(To, Prop, GetInt64Prop(From, Prop));
            break;
        case tkFloat:
            SetFloatProp(To, Prop, GetFloatProp(From, Prop));
            break;
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString:
            SetStrProp(To, Prop, GetStrProp(From, Prop));
            break;
        default:
            break;
        }
    } catch (...) {
        // The reader refuses it too, or takes it as the new object did.
    }
}

// Whether a published object property holds a reference to a component rather than a
// sub-object of its own.
bool HoldsReference(TObject* Value, PPropInfo Prop) {
    auto* comp = InheritingAs<TComponent>(Value);
    const PTypeInfo type = Prop->PropType;
    const bool declaredComponent =
        type->Data.ClassType && type->Data.ClassType->InheritsFrom(TComponent::StaticClass());
    return comp ? !comp->ComponentStyle().Contains(csSubComponent) : (!Value && declaredComponent);
}

// The object a new object holds at Prop, made when it makes it only when asked for it; null
// when it refuses.
TObject* newSubObject(TPersistent* New, PPropInfo Prop) {
    try {
        return GetObjectProp(New, Prop);
    } catch (...) {
        return nullptr;
    }
}

// How often the values a setter changed are written again at the end of one object: a
// setter that changes the value it was given would be written again forever.
constexpr int MaxRewrites = 3;
} // namespace

TWriter::TWriter(TStream* Stream, int BufSize) : TFiler(Stream, BufSize) {}

TWriter::~TWriter() {
    try {
        FlushBuffer();
    } catch (...) {
    }
}

void TWriter::SetRoot(TComponent* Value) {
    TFiler::SetRoot(Value);
    FLookupRoot = Value;
}

// ---- bytes --------------------------------------------------------------------------------------

void TWriter::FlushBuffer() {
    if (FBufPos > 0) {
        const int n = FBufPos;
        FBufPos = 0;
        FStream->WriteBuffer(FBuffer.data(), n);
    }
}

void TWriter::Write(const void* Buf, int Count) {
    const auto* in = static_cast<const Byte*>(Buf);
    while (Count > 0) {
        if (FBufPos == int(FBuffer.size())) FlushBuffer();
        const int n = std::min(Count, int(FBuffer.size()) - FBufPos);
        std::memcpy(FBuffer.data() + FBufPos, in, std::size_t(n));
        FBufPos += n;
        in += n;
        Count -= n;
    }
}

Int64 TWriter::Position() {
    return FStream->Position() + FBufPos;
}

// ---- values -------------------------------------------------------------------------------------

void TWriter::WriteValue(TValueType Value) {
    const Byte b = Byte(Value);
    Write(&b, 1);
}

void TWriter::WriteSignature() {
    Write(FilerSignature, 4);
}

void TWriter::WritePrefix(TFilerFlags Flags, int AChildPos) {
    if (Flags.empty()) return;
    const Byte b = Byte(0xF0 | Flags.toBits());
    Write(&b, 1);
    if (Flags.Contains(ffChildPos)) WriteInteger(AChildPos);
}

void TWriter::WriteListBegin() {
    WriteValue(vaList);
}
void TWriter::WriteListEnd() {
    WriteValue(vaNull);
}

void TWriter::WriteInteger(Int64 Value) {
    if (Value >= INT8_MIN && Value <= INT8_MAX) {
        WriteValue(vaInt8);
        const std::int8_t v = std::int8_t(Value);
        Write(&v, 1);
    } else if (Value >= INT16_MIN && Value <= INT16_MAX) {
        WriteValue(vaInt16);
        const std::int16_t v = std::int16_t(Value);
        Write(&v, 2);
    } else if (Value >= INT32_MIN && Value <= INT32_MAX) {
        WriteValue(vaInt32);
        const std::int32_t v = std::int32_t(Value);
        Write(&v, 4);
    } else {
        WriteValue(vaInt64);
        const std::int64_t v = Value;
        Write(&v, 8);
    }
}

void TWriter::WriteBoolean(bool Value) {
    WriteValue(Value ? vaTrue : vaFalse);
}

void TWriter::WriteChar(QChar Value) {
    WriteString(String(Value));
}

void TWriter::WriteFloat(Extended Value) {
    WriteValue(vaExtended);
    Byte raw[16] = {};
    std::memcpy(raw, &Value, sizeof Value < 16 ? sizeof Value : 16);
    Write(raw, 10);
}

void TWriter::WriteSingle(float Value) {
    WriteValue(vaSingle);
    Write(&Value, 4);
}

void TWriter::WriteDouble(double Value) {
    WriteValue(vaDouble);
    Write(&Value, 8);
}

void TWriter::WriteCurrency(Extended Value) {
    WriteValue(vaCurrency);
    const std::int64_t v = std::llround(double(Value * 10000));
    Write(&v, 8);
}

void TWriter::WriteDate(TDateTime Value) {
    WriteValue(vaDate);
    const double v = Value;
    Write(&v, 8);
}

void TWriter::WriteString(const String& Value) {
    if (!isAscii(Value)) {
        WriteUTF8Str(Value);
        return;
    }
    const QByteArray bytes = Value.toUtf8();
    if (bytes.size() <= 255) {
        WriteValue(vaString);
        const Byte n = Byte(bytes.size());
        Write(&n, 1);
    } else {
        WriteValue(vaLString);
        const std::int32_t n = std::int32_t(bytes.size());
        Write(&n, 4);
    }
    Write(bytes.constData(), int(bytes.size()));
}

void TWriter::WriteUTF8Str(const String& Value) {
    const QByteArray bytes = Value.toUtf8();
    WriteValue(vaUTF8String);
    const std::int32_t n = std::int32_t(bytes.size());
    Write(&n, 4);
    Write(bytes.constData(), int(bytes.size()));
}

void TWriter::WriteStr(const String& Value) {
    const QByteArray bytes = Value.toUtf8();
    // A longer name would be cut and read back as another name.
    if (bytes.size() > 255) throw EWriteError(QStringLiteral("Name too long: %1").arg(Value.left(40)));
    const Byte n = Byte(bytes.size());
    Write(&n, 1);
    Write(bytes.constData(), int(bytes.size()));
}

void TWriter::WriteIdent(const String& Ident) {
    if (Ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        WriteValue(vaFalse);
    else if (Ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        WriteValue(vaTrue);
    else if (Ident.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
        WriteValue(vaNil);
    else if (Ident.compare(QLatin1String("Null"), Qt::CaseInsensitive) == 0)
        WriteValue(vaNull);
    else {
        WriteValue(vaIdent);
        WriteStr(Ident);
    }
}

void TWriter::WritePropName(const String& PropName) {
    if (!FInCollection) FNamesWritten.push_back(FPropPath + PropName);
    WriteStr(FPropPath + PropName);
}

void TWriter::WriteSet(const std::vector<String>& Names) {
    WriteValue(vaSet);
    for (const String& n : Names)
        WriteStr(n);
    WriteStr(String());
}

void TWriter::WriteBinary(const void* Data, int Count) {
    WriteValue(vaBinary);
    const std::int32_t n = Count;
    Write(&n, 4);
    if (Count) Write(Data, Count);
}

// ---- defined properties -------------------------------------------------------------------------

void TWriter::DefineProperty(const String& Name, TReaderProc, TWriterProc WriteData, bool HasData) {
    if (!HasData || !WriteData.Assigned()) return;
    WritePropName(Name);
    WriteData.FireOrStop(this, this);
}

void TWriter::DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData, bool HasData) {
    if (!HasData || !WriteData.Assigned()) return;
    WritePropName(Name);
    TMemoryStream mem;
    WriteData.FireOrStop(this, &mem);
    WriteBinary(mem.Memory(), int(mem.Size()));
}

// ---- properties ---------------------------------------------------------------------------------

namespace {
// Whether the stream being written holds Component as a record of its own: its parent lists
// it among the children it writes, and so on up to a component being written.
bool HeldByStream(TComponent* Component, TComponent* Root) {
    for (TComponent* c = Component; c;) {
        TComponent* parent = c->HasParent() ? c->GetParentComponent() : nullptr;
        if (!parent) return false;
        bool listed = false;
        parent->GetChildren(TGetChildProc([&](TComponent* Child) { listed = listed || Child == c; }), Root);
        if (!listed) return false;
        if (parent->ComponentState().Contains(csWriting)) return true;
        c = parent;
    }
    return false;
}
} // namespace

String TWriter::GetComponentValue(TComponent* Component) {
    if (!Component) return {};
    TComponent* lookup = FLookupRoot ? FLookupRoot : FRoot;
    if (Component->Owner() && Component->Owner() == lookup) return Component->Name();
    if (Component == lookup) return QStringLiteral("Owner");
    // A component of another owner that the stream holds as a record (a chart's series owned
    // by another component) is read back among the components the reader makes, under its
    // record's name: "Owner.Name" would name the owner, which the stream does not hold.
    if (!Component->Name().isEmpty() && HeldByStream(Component, FRoot)) return Component->Name();
    if (Component->Owner() && !Component->Owner()->Name().isEmpty() && !Component->Name().isEmpty())
        return Component->Owner()->Name() + QLatin1Char('.') + Component->Name();
    if (!Component->Name().isEmpty()) return Component->Name() + QStringLiteral(".Owner");
    return {};
}

namespace {
// Puts a member of the writer back as it was when the part of the write that changed it ends,
// normally or by an exception.
template <class T> class TKeepValue {
public:
    explicit TKeepValue(T& Value) : FValue(Value), FOld(Value) {}
    ~TKeepValue() { FValue = FOld; }
    TKeepValue(const TKeepValue&) = delete;
    TKeepValue& operator=(const TKeepValue&) = delete;

private:
    T& FValue;
    T FOld;
};

// Appends Name and a dot to the writer's property path until the sub-object's values end: the
// path is cut back to its length, so that one string serves the whole depth of a write.
class TPathStep {
public:
    TPathStep(String& Path, const String& Name) : FPath(Path), FLength(Path.size()) {
        FPath += Name;
        FPath += QLatin1Char('.');
    }
    ~TPathStep() { FPath.truncate(FLength); }
    TPathStep(const TPathStep&) = delete;
    TPathStep& operator=(const TPathStep&) = delete;

private:
    String& FPath;
    qsizetype FLength;
};
} // namespace

const TPropList& TWriter::propsOf(TPersistent* Instance) {
    const TClass cls = Instance->ClassType();
    auto it = FPropLists.find(cls);
    if (it == FPropLists.end()) it = FPropLists.emplace(cls, GetPropList(cls, tkProperties)).first;
    return it->second;
}

void TWriter::WriteProperties(TPersistent* Instance) {
    if (++FDepth > MaxNesting) {
        FDepth = 0;
        throw EWriteError(QStringLiteral("Properties of %1 nest too deep").arg(Instance->ClassName()));
    }
    if (FCompareWithNew) FEntered.push_back(Instance);
    for (PPropInfo p : propsOf(Instance))
        if (wanted(Instance, p)) WriteProperty(Instance, p);
    // What a class stores itself is compared with the ancestor's, else the new object's.
    {
        const TKeepValue keepAncestor(FAncestor);
        if (!FAncestor && FNew && FNew->ClassType() == Instance->ClassType()) FAncestor = FNew;
        CallDefineProperties(Instance);
    }
    --FDepth;
}

void TWriter::WritePropertiesLike(TPersistent* Instance, TPersistent* New) {
    const TKeepValue keepNew(FNew);
    const TKeepValue keepAncestor(FAncestor);
    FNew = New && New != Instance && New->ClassType() == Instance->ClassType() ? New : nullptr;
    FAncestor = nullptr;
    const std::uint64_t changes = FNewChanges;
    const std::size_t entered = FEntered.size();
    WriteProperties(Instance);
    writeChangedAgain(Instance, changes, entered);
}

bool TWriter::wanted(TPersistent* Instance, PPropInfo Prop) {
    if (IsStoredProp(Instance, Prop)) return !OnFilterProperty || OnFilterProperty(Instance, Prop);
    // A value its class does not store as its default (a pen's visibility as its owner's
    // default), where the new object at the same place holds another value that its class
    // would store: reading the stream would leave the new object's.
    const TTypeKind kind = Prop->PropType->Kind;
    if (kind == tkClass || kind == tkMethod || !Prop->Writable() || FAncestor || !FNew ||
        !FNew->InheritsFrom(Prop->DeclaringClass) || !IsStoredProp(FNew, Prop))
        return false;
    const bool was = FWritingAgain;
    FWritingAgain = true; // the values themselves compared
    const bool same = isDefaultValue(Instance, Prop, FNew);
    FWritingAgain = was;
    return !same && (!OnFilterProperty || OnFilterProperty(Instance, Prop));
}

TPersistent* TWriter::comparedWith(TPersistent* Instance, PPropInfo Prop) const {
    if (FAncestor && FAncestor->InheritsFrom(Prop->DeclaringClass)) return FAncestor;
    // A new object of Instance's own class holds every property of it.
    if (FNew && (FNew->ClassType() == Instance->ClassType() || FNew->InheritsFrom(Prop->DeclaringClass)))
        return FNew;
    return nullptr;
}

void TWriter::markChange(TPersistent* Holder, PPropInfo Prop) {
    FChangedHolder = Holder;
    FChangedProp = Prop;
    FChangedAt = FNewChanges;
}

void TWriter::writeChangedAgain(TPersistent* Instance, std::uint64_t ChangesBefore, std::size_t EnteredFrom) {
    // Whatever way the record ends, its holders are forgotten, and a change made in it is no
    // place in the record around it (a collection's item): that one looks at all its values.
    struct TLeaveRecord {
        TWriter& W;
        std::uint64_t ChangesBefore;
        std::size_t EnteredFrom;
        bool WritingAgain;
        ~TLeaveRecord() {
            if (W.FEntered.size() > EnteredFrom) W.FEntered.resize(EnteredFrom);
            if (W.FNewChanges != ChangesBefore) W.FChangedHolder = nullptr;
            W.FStopHolder = nullptr;
            W.FStopProp = nullptr;
            W.FWritingAgain = WritingAgain;
        }
    } leave{*this, ChangesBefore, EnteredFrom, FWritingAgain};
    // Nothing given to the new object since its values were compared: they still are as then.
    if (!FNew || FAncestor || FNewChanges == ChangesBefore) return;
    // Only what differs now: a value written whatever it is was written already.
    FWritingAgain = true;
    for (int i = 0; i < MaxRewrites; ++i) {
        // The new object's values change only where the writer gives it one (each counted in
        // FNewChanges), and reading a value changes none. A pass visits the values in the
        // order the pass before did, a part of those; so a value the pass before compared
        // after its last change was compared with the new object as it still is, and
        // compares the same now, as long as this pass has changed nothing yet. The pass
        // stops there: after the last change's own value, when that change was made by the
        // pass before at a known value (not in a collection's item) of a holder it entered
        // once (else the place would be ambiguous).
        FStopHolder = nullptr;
        FStopProp = nullptr;
        if (!FCompareAllAgain && FChangedHolder && FChangedAt == FNewChanges &&
            std::count(FEntered.begin() + std::ptrdiff_t(EnteredFrom), FEntered.end(), FChangedHolder) == 1) {
            FStopHolder = FChangedHolder;
            FStopProp = FChangedProp;
        }
        FPassChanges = FNewChanges;
        FStopped = false;
        const bool any = writeChanged(Instance, FNew, 0);
        FStopped = false;
        if (!any) break;
    }
}

bool TWriter::writeChanged(TPersistent* Instance, TPersistent* New, int Depth) {
    if (Depth > MaxNesting) return false;
    bool any = false;
    // A new object of Instance's own class holds every property of it.
    const bool sameClass = New->ClassType() == Instance->ClassType();
    for (PPropInfo p : propsOf(Instance)) {
        if (sameClass || New->InheritsFrom(p->DeclaringClass)) any = writeChangedValue(Instance, New, p, Depth) || any;
        if (FStopped) break;
        if (p == FStopProp && Instance == FStopHolder && FNewChanges == FPassChanges) {
            FStopped = true;
            break;
        }
    }
    return any;
}

bool TWriter::writeChangedValue(TPersistent* Instance, TPersistent* New, PPropInfo p, int Depth) {
    if (!wanted(Instance, p)) return false;
    const TTypeKind kind = p->PropType->Kind;
    if (kind == tkMethod) return false;
    if (kind == tkClass) {
        if (!IsPropPresent(Instance, p)) return false;
        TObject* obj = GetObjectProp(Instance, p);
        if (HoldsReference(obj, p) || InheritingAs<TCollection>(obj)) return false;
        auto* sub = InheritingAs<TPersistent>(obj);
        auto* newSub = InheritingAs<TPersistent>(newSubObject(New, p));
        if (!sub || !newSub || sub == Instance || sub->ClassType() != newSub->ClassType()) return false;
        const TPathStep step(FPropPath, p->Name);
        return writeChanged(sub, newSub, Depth + 1);
    }
    if (!p->Writable() || isDefaultValue(Instance, p, New)) return false;
    // A value the new object does not take (a tab order without a parent) is as the first
    // pass left it: only one a setter changed back is written again.
    ++FNewChanges;
    copyValue(New, Instance, p);
    markChange(Instance, p);
    if (!isDefaultValue(Instance, p, New)) return false;
    writePropValue(Instance, p, New);
    return true;
}

bool TWriter::SameValue(TPersistent* Instance, TPersistent* Other, PPropInfo Prop) {
    switch (Prop->PropType->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
        return GetOrdProp(Instance, Prop) == GetOrdProp(Other, Prop);
    case tkInt64:
        return GetInt64Prop(Instance, Prop) == GetInt64Prop(Other, Prop);
    case tkFloat:
        return GetFloatProp(Instance, Prop) == GetFloatProp(Other, Prop);
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return GetStrProp(Instance, Prop) == GetStrProp(Other, Prop);
    case tkMethod:
        return sameCode(GetMethodProp(Instance, Prop), GetMethodProp(Other, Prop));
    default:
        return false;
    }
}

bool TWriter::isDefaultValue(TPersistent* Instance, PPropInfo Prop, TPersistent* Anc) {
    if (Anc) {
        const TTypeKind kind = Prop->PropType->Kind;
        const bool ordinal =
            kind == tkInteger || kind == tkChar || kind == tkWChar || kind == tkEnumeration || kind == tkSet;
        // A value declared without a default is always stored, whatever a new object holds.
        if (ordinal && Anc == FNew && Prop->Default == NoDefault && !FWritingAgain) return false;
        return SameValue(Instance, Anc, Prop);
    }
    switch (Prop->PropType->Kind) {
    case tkInteger:
    case tkChar:
    case tkWChar:
    case tkEnumeration:
    case tkSet:
        return Prop->Default != NoDefault && GetOrdProp(Instance, Prop) == Prop->Default;
    case tkInt64:
        return GetInt64Prop(Instance, Prop) == (Prop->HasDefault ? Prop->Default : 0);
    case tkFloat:
        return GetFloatProp(Instance, Prop) == (Prop->HasDefault ? Extended(Prop->Default) : 0);
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        return GetStrProp(Instance, Prop).isEmpty();
    case tkMethod:
        return !GetMethodProp(Instance, Prop).Assigned();
    default:
        return false;
    }
}

void TWriter::WriteProperty(TPersistent* Instance, PPropInfo Prop) {
    const TTypeKind kind = Prop->PropType->Kind;
    if (kind != tkClass && !Prop->Writable()) return;
    TPersistent* anc = comparedWith(Instance, Prop);
    if (kind != tkClass && isDefaultValue(Instance, Prop, anc)) return;
    writePropValue(Instance, Prop, anc);
    // The reader sets it on what it reads into: so does the new object.
    if (anc && anc == FNew && kind != tkClass) {
        ++FNewChanges;
        copyValue(FNew, Instance, Prop);
        markChange(Instance, Prop);
    }
}

void TWriter::writePropValue(TPersistent* Instance, PPropInfo Prop, TPersistent* Anc) {
    PTypeInfo type = Prop->PropType;
    switch (type->Kind) {
    case tkInteger: {
        const Int64 v = GetOrdProp(Instance, Prop);
        String ident;
        TIntToIdent toIdent = FindIntToIdent(type);
        WritePropName(Prop->Name);
        if (toIdent && v >= INT32_MIN && v <= INT32_MAX && toIdent(int(v), ident))
            WriteIdent(ident);
        else
            WriteInteger(v);
        break;
    }
    case tkChar:
    case tkWChar:
        WritePropName(Prop->Name);
        WriteChar(QChar(char16_t(GetOrdProp(Instance, Prop))));
        break;
    case tkEnumeration: {
        const Int64 v = GetOrdProp(Instance, Prop);
        WritePropName(Prop->Name);
        if (type->Data.IsBoolean)
            WriteBoolean(v != 0);
        else
            WriteIdent(GetEnumName(type, int(v)));
        break;
    }
    case tkSet: {
        const std::uint64_t bits = std::uint64_t(GetOrdProp(Instance, Prop));
        std::vector<String> names;
        PTypeInfo elem = type->Data.CompType;
        if (elem)
            for (Int64 e = elem->Data.MinValue; e <= elem->Data.MaxValue && e < 64; ++e)
                if (bits & (std::uint64_t(1) << e)) names.push_back(GetEnumName(elem, int(e)));
        WritePropName(Prop->Name);
        WriteSet(names);
        break;
    }
    case tkFloat: {
        const Extended v = GetFloatProp(Instance, Prop);
        WritePropName(Prop->Name);
        if (type == TypeInfoTDateTime())
            WriteDate(TDateTime(v));
        else if (type->Data.FloatType == ftSingle)
            WriteSingle(float(v));
        else if (type->Data.FloatType == ftCurr)
            WriteCurrency(v);
        else
            WriteFloat(v);
        break;
    }
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        WritePropName(Prop->Name);
        WriteString(GetStrProp(Instance, Prop));
        break;
    case tkInt64:
        WritePropName(Prop->Name);
        WriteInteger(GetInt64Prop(Instance, Prop));
        break;
    case tkMethod: {
        const TMethod m = GetMethodProp(Instance, Prop);
        if (!m.Assigned()) {
            // Only reached with an ancestor that has a handler: clear it.
            WritePropName(Prop->Name);
            WriteValue(vaNil);
            break;
        }
        // A handler that is not a published method of the root cannot be named, and a
        // stream naming nothing could not be read back: it is left out.
        TObject* root = FLookupRoot ? static_cast<TObject*>(FLookupRoot) : static_cast<TObject*>(FRoot);
        const String name = MethodName(root, m);
        if (name.isEmpty()) break;
        WritePropName(Prop->Name);
        WriteIdent(name);
        break;
    }
    case tkClass: {
        if (!IsPropPresent(Instance, Prop)) break;
        TObject* obj = GetObjectProp(Instance, Prop);
        TObject* ancObj = Anc && IsPropPresent(Anc, Prop) ? GetObjectProp(Anc, Prop) : nullptr;
        // The new object's own at the same place: one it makes only when asked for it (a
        // marks' callout) it makes now, as a reader asks for it to read what is under it.
        TObject* newObj =
            FNew && FNew->InheritsFrom(Prop->DeclaringClass) ? newSubObject(FNew, Prop) : nullptr;
        auto* comp = InheritingAs<TComponent>(obj);
        if (HoldsReference(obj, Prop)) {
            if (!Prop->Writable()) break;
            auto* ancComp = InheritingAs<TComponent>(ancObj);
            if (!comp) {
                if (ancComp) {
                    WritePropName(Prop->Name);
                    WriteValue(vaNil);
                }
                break;
            }
            if (ancComp && ancComp->Name().compare(comp->Name(), Qt::CaseInsensitive) == 0) break;
            const String name = GetComponentValue(comp);
            if (name.isEmpty()) break;
            WritePropName(Prop->Name);
            WriteIdent(name);
            break;
        }
        auto* pers = InheritingAs<TPersistent>(obj);
        if (!pers) break;
        if (auto* coll = InheritingAs<TCollection>(pers)) {
            auto* newColl = InheritingAs<TCollection>(newObj);
            if (newColl == coll) newColl = nullptr;
            // Compared with an ancestor's only: a new object's items are no ancestor's.
            if (auto* ancColl = Anc && Anc == FAncestor ? InheritingAs<TCollection>(ancObj) : nullptr)
                if (collectionBytes(coll, FRoot, newColl) == collectionBytes(ancColl, FRoot, newColl)) break;
            WritePropName(Prop->Name);
            WriteCollection(coll, newColl);
            break;
        }
        const TKeepValue keepAncestor(FAncestor);
        const TKeepValue keepNew(FNew);
        auto* ancPers = Anc && Anc == FAncestor ? InheritingAs<TPersistent>(ancObj) : nullptr;
        auto* newPers = InheritingAs<TPersistent>(newObj);
        const TPathStep step(FPropPath, Prop->Name);
        FAncestor = ancPers && ancPers->ClassType() == pers->ClassType() ? ancPers : nullptr;
        FNew = newPers && newPers != pers && newPers->ClassType() == pers->ClassType() ? newPers : nullptr;
        WriteProperties(pers);
        break;
    }
    default:
        break;
    }
}

namespace {
// The bytes of Item's own values, each compared with its declared default.
QByteArray itemBytes(TCollectionItem* Item, TComponent* Root) {
    TMemoryStream mem;
    {
        TWriter w(&mem, 1024);
        w.SetRoot(Root);
        w.WriteProperties(Item);
    }
    return QByteArray(static_cast<const char*>(mem.Memory()), int(mem.Size()));
}

// Whether a new item of Items (an empty collection) holds other values when made after another
// one than when made first (a group named after the count): then each item is compared with
// one made after all the new items before it, which are kept. Items leaves empty again.
bool itemsDependOnPlace(TCollection* Items, TComponent* Root) {
    bool depends = true;
    try {
        TCollectionItem* first = Items->Add();
        TCollectionItem* second = Items->Add();
        depends =
            first->ClassType() != second->ClassType() || itemBytes(first, Root) != itemBytes(second, Root);
    } catch (...) {
    }
    try {
        Items->Clear();
    } catch (...) {
        return true;
    }
    return depends;
}
} // namespace

void TWriter::WriteCollection(TCollection* Value, TCollection* NewLike) {
    WriteValue(vaCollection);
    const TKeepValue keepPath(FPropPath);
    const TKeepValue keepAncestor(FAncestor);
    const TKeepValue keepNew(FNew);
    FPropPath.clear();
    FAncestor = nullptr;
    FNew = nullptr;
    ++FInCollection;
    struct TLeaveCollection {
        int& Depth;
        ~TLeaveCollection() { --Depth; }
    } leave{FInCollection};
    // A reader empties the collection, then adds an item for each it reads.
    // The new objects are the writer's own, not what a load running meanwhile makes.
    const TLoadBudgetPause ownWork;
    if (NewLike && FCompareWithNew) try {
            // The new owner's items change: what its setters do with them is looked for again.
            ++FNewChanges;
            NewLike->Clear();
        } catch (...) {
            NewLike = nullptr;
        }
    else
        NewLike = nullptr;
    // Each new item goes when its record ends, so that a save holds one at a time; unless
    // items made after others differ from the first, when the new items stay, each made after
    // those before it as a reader makes it.
    const bool keepItems = NewLike && Value && Value->Count() > 1 &&
                           itemsDependOnPlace(NewLike, FLookupRoot ? FLookupRoot : FRoot);
    if (Value)
        for (int i = 0; i < Value->Count(); ++i) {
            TCollectionItem* item = Value->Items(i);
            struct TNewItem {
                TCollectionItem* Item = nullptr;
                bool Keep = false;
                ~TNewItem() {
                    if (Keep || !Item) return;
                    try {
                        delete Item;
                    } catch (...) {
                    }
                }
            } newItem{nullptr, keepItems};
            if (NewLike) try {
                    newItem.Item = NewLike->Add();
                } catch (...) {
                    newItem.Item = nullptr;
                }
            FNew = newItem.Item && newItem.Item->ClassType() == item->ClassType() ? newItem.Item : nullptr;
            const std::uint64_t changes = FNewChanges;
            const std::size_t entered = FEntered.size();
            WriteListBegin();
            WriteProperties(item);
            writeChangedAgain(item, changes, entered);
            WriteListEnd();
            FNew = nullptr;
        }
    WriteListEnd();
}

// ---- components ---------------------------------------------------------------------------------

void TWriter::WriteRootComponent(TComponent* Root) {
    WriteDescendent(Root, nullptr);
}

void TWriter::WriteDescendent(TComponent* Root, TComponent* AAncestor) {
    FRoot = Root;
    FLookupRoot = Root;
    FRootAncestor = AAncestor;
    FAncestor = AAncestor;
    WriteSignature();
    WriteComponent(Root);
}

TComponent* TWriter::makeNewChild(TComponent* Child, TComponent* NewParent) {
    const TClass cls = Child->ClassType();
    if (!cls->CreateComponent) return nullptr;
    TComponent* owner = NewParent->GetChildOwner();
    if (!owner) owner = FNewRoot;
    TObject* made = nullptr;
    const TLoadBudgetPause ownWork;
    try {
        made = cls->CreateComponent(owner);
    } catch (...) {
        return nullptr;
    }
    auto* child = InheritingAs<TComponent>(made);
    if (!child) {
        delete made;
        return nullptr;
    }
    if (!child->Owner()) {
        // Not owned: nothing would free it.
        delete child;
        return nullptr;
    }
    child->FComponentState << csLoading << csReading;
    try {
        child->SetName(Child->Name());
    } catch (...) {
    }
    try {
        if (TComponent* parent = NewParent->GetChildParent(); parent && child->HasParent())
            child->SetParentComponent(parent);
    } catch (...) {
    }
    return child;
}

void TWriter::releaseNewChild(TComponent* Parent, TComponent* Child) {
    for (const TKeptChild& k : FKeptChildren)
        if (k.Parent == Parent && k.Child->ClassType() == Child->ClassType()) {
            freeNewChild(Child);
            return;
        }
    FKeptChildren.push_back({Parent, Child});
}

void TWriter::freeNewChild(TComponent* Child) {
    // The first children of each class kept in it go first, latest first.
    for (std::size_t i = FKeptChildren.size(); i-- > 0;)
        if (i < FKeptChildren.size() && FKeptChildren[i].Parent == Child) {
            TComponent* kept = FKeptChildren[i].Child;
            FKeptChildren.erase(FKeptChildren.begin() + std::ptrdiff_t(i));
            freeNewChild(kept);
        }
    // Only while its owner still holds it: nothing else of the writer's would free it.
    TComponent* owner = Child->Owner();
    bool owned = false;
    for (int i = owner ? owner->ComponentCount() : 0; i-- > 0 && !owned;)
        owned = owner->Components(i) == Child;
    if (!owned) return;
    const TLoadBudgetPause ownWork;
    try {
        delete Child;
    } catch (...) {
    }
}

void TWriter::writeComponentProc(TComponent* Child) {
    const TKeepValue keepAncestor(FAncestor);
    const TKeepValue keepNew(FNew);
    TComponent* anc =
        FRootAncestor && !Child->Name().isEmpty() ? FRootAncestor->FindComponent(Child->Name()) : nullptr;
    FAncestor = anc && anc->ClassType() == Child->ClassType() ? anc : nullptr;
    auto* newParent = InheritingAs<TComponent>(FNew);
    // The new child goes when its record ends, however it ends, so that a save holds one part
    // at a time, unless it is the first of its class in its new parent: a later one may take
    // settings from the first of its class there as it joins (a bar series takes the stacking
    // of the chart's first bar series), as a reader's does.
    struct TNewChild {
        TWriter& W;
        TComponent* Parent;
        TComponent* Child;
        ~TNewChild() {
            if (Child && W.FNewRoot) W.releaseNewChild(Parent, Child);
        }
    } newChild{*this, newParent,
               FCompareWithNew && newParent && FNewRoot ? makeNewChild(Child, newParent) : nullptr};
    FNew = newChild.Child;
    WriteComponent(Child);
}

void TWriter::WriteComponent(TComponent* Component) {
    Component->FComponentState << csWriting;
    try {
        Component->WriteState(this);
        WriteData(Component);
    } catch (...) {
        Component->FComponentState >> csWriting;
        throw;
    }
    Component->FComponentState >> csWriting;
}

void TWriter::WriteData(TComponent* Instance) {
    // The first component written with CompareWithNew is compared with one its class makes,
    // loading as a reader's is; its children with new ones made in it. They go when it is
    // written.
    struct TNewRoot {
        TWriter& W;
        TPersistent* OldNew;
        std::unique_ptr<TComponent> Root;
        ~TNewRoot() {
            if (!Root) return;
            W.FNewRoot = nullptr;
            // The new children kept go with the new component that owns them.
            W.FKeptChildren.clear();
            W.FNew = OldNew;
            const TLoadBudgetPause ownWork;
            try {
                Root.reset();
            } catch (...) {
            }
        }
    } newRoot{*this, FNew, nullptr};
    if (FCompareWithNew && !FNewRoot && Instance->ClassType()->CreateComponent) {
        const TLoadBudgetPause ownWork;
        try {
            TObject* made = Instance->ClassType()->CreateComponent(nullptr);
            newRoot.Root.reset(dynamic_cast<TComponent*>(made));
            if (!newRoot.Root) delete made;
        } catch (...) {
            // Compared with the declared defaults, as without CompareWithNew.
        }
        if (newRoot.Root) {
            newRoot.Root->FComponentState << csLoading << csReading;
            FNewRoot = newRoot.Root.get();
            FNew = FNewRoot;
        }
    }
    TFilerFlags flags;
    if (FAncestor) flags << ffInherited;
    if (Instance->ComponentState().Contains(csInline)) flags << ffInline;
    WritePrefix(flags, 0);
    WriteStr(Instance->ClassName());
    WriteStr(Instance->Name());
    const std::uint64_t changes = FNewChanges;
    const std::size_t entered = FEntered.size();
    WriteProperties(Instance);
    writeChangedAgain(Instance, changes, entered);
    WriteListEnd();
    if (!FIgnoreChildren) Instance->GetChildren(TGetChildProc(this, &TWriter::writeComponentProc), FRoot);
    WriteListEnd();
}
