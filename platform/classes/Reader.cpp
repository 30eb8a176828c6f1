/*
 * Decodes a binary component stream through a byte buffer laid over a TStream, and applies the
 * typed values it reads (integers, floats, strings, sets, binary data, collections, method names
 * and component references) to the published properties of the components it finds or creates.
 * ReadRootComponent, ReadComponent and ReadData are the entry points. At reading level zero they
 * open a load budget, reset the nesting depth, resolve the deferred component references and then
 * call Loaded on every component added to FLoaded since they began. Nested calls only read
 * records. FRoot, FOwner, FParent and FLookupRoot are shared by all record reads and are saved and
 * restored around each child list. A property value that fails is reported through OnError, which
 * may let the reader skip it and go on; stream format errors and missing classes always pass
 * straight through.
 */
#include "platform/classes/Reader.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/Streams.h"

#include <QStringDecoder>
#include <QStringList>
#include <cstring>
#include <limits>
#include <mutex>

ORVO_IMPLEMENT_CLASS(TReader, TFiler)

namespace {
// A stream that is not a component stream, or ends early: never skipped by OnError.
ORVO_DECLARE_EXCEPTION(EStreamFormatError, EReadError)
// A property error already reported to OnError: passed on unchanged by enclosing reads.
ORVO_DECLARE_EXCEPTION(EReportedReadError, EReadError)

// Deeper nesting than any real form; stops crafted streams from exhausting the stack.
constexpr int MaxNesting = 256;

// Tries UTF-8 first and falls back to Latin-1, so every byte sequence decodes. The bytes C3 A9
// give "é" as UTF-8, while a lone E9 is not valid UTF-8 and becomes "é" through Latin-1.
String decode8Bit(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    String s = utf8(bytes);
    if (!utf8.hasError()) return s;
    return QString::fromLatin1(bytes);
}

// "Error reading <where>.<property>: <message>"; the point only follows a non-empty where.
String errorReading(const String& Where, const String& PropName, const String& Message) {
    const String dot = Where.isEmpty() ? String() : QStringLiteral(".");
    return Format(LoadResString(&SErrorReading), {Where, dot, PropName, Message});
}

// Callers that have already consumed the type byte step FBufPos back first, so the offending value
// stays unread for SkipValue.
[[noreturn]] void valueError() {
    throw EReadError::CreateRes(&SInvalidPropertyValue);
}

// A function-local static is built on first use; the same mutex guards every read and write of the
// finder.
std::mutex& globalLock() {
    static std::mutex m;
    return m;
}
TFindGlobalComponent& globalFinder() {
    static TFindGlobalComponent f;
    return f;
}
} // namespace

void RegisterFindGlobalComponent(TFindGlobalComponent Fn) {
    std::lock_guard lock(globalLock());
    globalFinder() = std::move(Fn);
}
void UnregisterFindGlobalComponent() {
    std::lock_guard lock(globalLock());
    globalFinder() = nullptr;
}
// The finder is copied under the lock and called outside it. A finder that itself registers or
// unregisters therefore does not block on the non-recursive mutex, and a concurrent unregistration
// cannot clear it mid-call.
TComponent* FindGlobalComponent(const String& Name) {
    TFindGlobalComponent f;
    {
        std::lock_guard lock(globalLock());
        f = globalFinder();
    }
    return f ? f(Name) : nullptr;
}

// Walks a dot-separated path one segment at a time. With root Form1, "Owner.Panel1.Button1" goes
// Owner to Form1, Panel1 to Form1's Panel1, and Button1 to Panel1's Button1. An empty segment, as
// in "A..B" or a trailing ".", gives nullptr.
TComponent* FindNestedComponent(TComponent* Root, const String& NamePath) {
    if (NamePath.isEmpty()) return nullptr;
    const QStringList parts = NamePath.split(QLatin1Char('.'));
    TComponent* current = nullptr;
    for (int i = 0; i < parts.size(); ++i) {
        const String& seg = parts[i];
        if (seg.isEmpty()) return nullptr;
        // "Owner" names the component reached so far (the root when it comes first).
        if (seg.compare(QLatin1String("Owner"), Qt::CaseInsensitive) == 0) {
            if (i == 0) current = Root;
            // A later "Owner" leaves the current component as it is, so "Panel1.Owner.Button1"
            // reads like "Panel1.Button1".
            if (!current) return nullptr;
            continue;
        }
        if (i == 0) {
            current = Root ? Root->FindComponent(seg) : nullptr;
            // The root matches its own name only when the path is that bare name. "Form1.Button1"
            // with no child called Form1 goes on to the global finder.
            if (!current && Root && Root->Name().compare(seg, Qt::CaseInsensitive) == 0 && parts.size() == 1)
                current = Root;
            if (!current) current = FindGlobalComponent(seg);
        } else {
            current = current->FindComponent(seg);
        }
        if (!current) return nullptr;
    }
    return current;
}

TReader::TReader(TStream* Stream, int BufSize) : TFiler(Stream, BufSize) {}

// Hands buffered but unconsumed bytes back to the stream. Errors are swallowed because a
// destructor must not throw.
TReader::~TReader() {
    try {
        FlushBuffer();
    } catch (...) {
    }
}

// Event handler names are looked up on FMethodRoot when one is set, and otherwise on the root
// being read.
TObject* TReader::MethodRoot() const {
    return FMethodRoot ? FMethodRoot : static_cast<TObject*>(FRoot);
}

// ---- buffered bytes ---------------------------------------------------------------------------

void TReader::FlushBuffer() {
    // Seeks back over the bytes read ahead but not consumed. With 4096 bytes buffered and 100
    // consumed, the stream moves back 3996 bytes and then stands at Position().
    if (FBufEnd > FBufPos) FStream->Seek(-(FBufEnd - FBufPos), soCurrent);
    FBufPos = FBufEnd = 0;
}

// Running out of bytes raises EStreamFormatError, which OnError never skips. A truncated stream
// therefore ends the read instead of yielding a partial value.
void TReader::fill() {
    FBufPos = 0;
    FBufEnd = FStream->Read(FBuffer.data(), int(FBuffer.size()));
    if (FBufEnd <= 0) {
        FBufEnd = 0;
        throw EStreamFormatError::CreateRes(&SReadError);
    }
}

// Serves the request across as many refills as needed, so a Count larger than the buffer works.
void TReader::Read(void* Buf, int Count) {
    auto* out = static_cast<Byte*>(Buf);
    while (Count > 0) {
        if (FBufPos == FBufEnd) fill();
        const int n = std::min(Count, FBufEnd - FBufPos);
        std::memcpy(out, FBuffer.data() + FBufPos, std::size_t(n));
        FBufPos += n;
        out += n;
        Count -= n;
    }
}

Byte TReader::readByte() {
    if (FBufPos == FBufEnd) fill();
    return FBuffer[std::size_t(FBufPos++)];
}

// The logical position is the stream's position minus the bytes still waiting in the buffer.
Int64 TReader::Position() {
    return FStream->Position() - (FBufEnd - FBufPos);
}

void TReader::SetPosition(Int64 Value) {
    // The buffered bytes no longer match the new position, so they are dropped.
    FStream->SetPosition(Value);
    FBufPos = FBufEnd = 0;
}

void TReader::formatError() {
    throw EStreamFormatError(QStringLiteral("Invalid stream format"));
}

void TReader::enter() {
    // Counted up only when the level is taken: the levels left by the error's unwinding
    // (leave) bring the count back to where it stood.
    if (FDepth >= MaxNesting)
        throw EStreamFormatError(
            QStringLiteral("Invalid stream format: nested deeper than %1 levels").arg(MaxNesting));
    ++FDepth;
}

// A 32-bit length that must fit in what is left of the stream.
int TReader::readLength() {
    std::int32_t n = 0;
    Read(&n, 4);
    // This guards against allocating for a corrupt length. With 10 bytes left in the stream, a
    // length of 20 is a format error before any buffer is made.
    if (n < 0 || n > FStream->Size() - Position()) formatError();
    return n;
}

// ---- values -------------------------------------------------------------------------------------

TValueType TReader::ReadValue() {
    // The byte is cast without a range check; a value the callers do not know reaches their
    // default branches.
    const Byte b = readByte();
    return TValueType(b);
}

TValueType TReader::NextValue() {
    const TValueType v = ReadValue();
    // readByte leaves the byte at FBufPos - 1, even after a refill, where it sits at index 0.
    // Stepping back is therefore always within the buffer.
    --FBufPos; // the byte just read is still in the buffer
    return v;
}

void TReader::CheckValue(TValueType Value) {
    // On a mismatch the byte is pushed back, so the caller's error handling can skip the whole
    // value.
    if (ReadValue() != Value) {
        --FBufPos;
        valueError();
    }
}

bool TReader::EndOfList() {
    // Peeks only; the loops that call it consume the closing vaNull through ReadListEnd.
    return NextValue() == vaNull;
}

void TReader::ReadListBegin() {
    CheckValue(vaList);
}

void TReader::ReadListEnd() {
    if (ReadValue() != vaNull) formatError();
}

void TReader::ReadSignature() {
    char sig[4];
    Read(sig, 4);
    // The first four bytes must equal FilerSignature byte for byte.
    if (std::memcmp(sig, FilerSignature, 4) != 0) formatError();
}

void TReader::ReadPrefix(TFilerFlags& Flags, int& AChildPos) {
    Flags = {};
    AChildPos = 0;
    const Byte b = Byte(NextValue());
    // Only a byte whose top four bits are all set is a prefix. Any other byte stays unread, with
    // empty flags and a child position of 0.
    if ((b & 0xF0) != 0xF0) return;
    ReadValue();
    Flags = TFilerFlags::fromBits(b & 0x07);
    // The child position follows as an integer only when the flag bits ask for it.
    if (Flags.Contains(ffChildPos)) AChildPos = ReadInteger();
}

// The bytes are copied into the value as stored, in the machine's byte order. The narrow types
// sign-extend, so an Int8 of FF gives -1. vaInt64 is not accepted here.
int TReader::ReadInteger() {
    switch (ReadValue()) {
    case vaInt8: {
        std::int8_t v;
        Read(&v, 1);
        return v;
    }
    case vaInt16: {
        std::int16_t v;
        Read(&v, 2);
        return v;
    }
    case vaInt32: {
        std::int32_t v;
        Read(&v, 4);
        return v;
    }
    default:
        --FBufPos;
        valueError();
    }
}

Int64 TReader::ReadInt64() {
    // vaInt64 is read here; every narrower integer goes through ReadInteger and is widened.
    if (NextValue() == vaInt64) {
        ReadValue();
        std::int64_t v;
        Read(&v, 8);
        return v;
    }
    return ReadInteger();
}

bool TReader::ReadBoolean() {
    const TValueType v = ReadValue();
    if (v == vaTrue) return true;
    if (v == vaFalse) return false;
    --FBufPos;
    valueError();
}

QChar TReader::ReadChar() {
    const String s = ReadString();
    if (s.size() != 1) valueError();
    return s[0];
}

Extended TReader::ReadFloat() {
    switch (ReadValue()) {
    case vaExtended: {
        Extended v = 0;
        Read(&v, 10);
        return v;
    }
    case vaDouble:
    case vaDate: {
        double v;
        Read(&v, 8);
        return v;
    }
    case vaSingle: {
        float v;
        Read(&v, 4);
        return v;
    }
    case vaCurrency: {
        std::int64_t v;
        Read(&v, 8);
        // Currency is stored as an integer in ten-thousandths, so 12345 reads as 1.2345.
        return Extended(v) / 10000;
    }
    case vaIdent: {
        // The text form once wrote a float that is not finite as the word "inf" or "nan",
        // which reads as an identifier: such files keep their values.
        const String word = ReadStr();
        if (word.compare(QLatin1String("inf"), Qt::CaseInsensitive) == 0)
            return std::numeric_limits<Extended>::infinity();
        if (word.compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
            return std::numeric_limits<Extended>::quiet_NaN();
        valueError();
    }
    default:
        // Integers are accepted as floats. The type byte is pushed back so ReadInt64 sees it, and
        // a non-numeric type fails there.
        --FBufPos;
        return Extended(ReadInt64());
    }
}

float TReader::ReadSingle() {
    return float(ReadFloat());
}
double TReader::ReadDouble() {
    return double(ReadFloat());
}
Extended TReader::ReadCurrency() {
    return ReadFloat();
}
TDateTime TReader::ReadDate() {
    return TDateTime(ReadFloat());
}

// vaString carries a one-byte length (0 to 255). vaLString and vaUTF8String carry a 32-bit length
// checked against the rest of the stream, and vaWString carries a count of UTF-16 units. The 8-bit
// forms go through decode8Bit, while vaUTF8String is always decoded as UTF-8.
String TReader::ReadString() {
    switch (ReadValue()) {
    case vaString: {
        const int n = readByte();
        QByteArray b(n, Qt::Uninitialized);
        Read(b.data(), n);
        return decode8Bit(b);
    }
    case vaLString: {
        const int n = readLength();
        QByteArray b(n, Qt::Uninitialized);
        Read(b.data(), n);
        return decode8Bit(b);
    }
    case vaWString: {
        std::int32_t n = 0;
        Read(&n, 4);
        // The count is doubled in 64 bits, so a count of 0x40000000 becomes 2^31 bytes and fails
        // the check instead of wrapping.
        if (n < 0 || Int64(n) * 2 > FStream->Size() - Position()) formatError();
        String s(n, Qt::Uninitialized);
        Read(s.data(), n * 2);
        return s;
    }
    case vaUTF8String: {
        const int n = readLength();
        QByteArray b(n, Qt::Uninitialized);
        Read(b.data(), n);
        return QString::fromUtf8(b);
    }
    default:
        --FBufPos;
        valueError();
    }
}

// A short name with no type byte before it, used for class, component, property and set element
// names. Its bytes are decoded as UTF-8.
String TReader::ReadStr() {
    const int n = readByte();
    QByteArray b(n, Qt::Uninitialized);
    Read(b.data(), n);
    return QString::fromUtf8(b);
}

// Words that the stream stores as their own value types come back as text, so an enumeration or
// identifier property can read them too.
String TReader::ReadIdent() {
    switch (ReadValue()) {
    case vaIdent:
        return ReadStr();
    case vaFalse:
        return QStringLiteral("False");
    case vaTrue:
        return QStringLiteral("True");
    case vaNil:
        return QStringLiteral("nil");
    case vaNull:
        return QStringLiteral("Null");
    default:
        --FBufPos;
        valueError();
    }
}

std::vector<String> TReader::ReadSetNames() {
    std::vector<String> names;
    for (;;) {
        String n = ReadStr();
        // An empty name ends the set.
        if (n.isEmpty()) break;
        names.push_back(std::move(n));
    }
    return names;
}

std::vector<Byte> TReader::ReadBinary() {
    CheckValue(vaBinary);
    const int n = readLength();
    std::vector<Byte> data(static_cast<std::size_t>(n));
    if (n) Read(data.data(), n);
    return data;
}

// Consumes one value of any type without interpreting it, using the same length checks as the
// readers. ReadProperty can therefore step over a value that failed. Lists and collections recurse
// through enter and leave, so their nesting counts against MaxNesting.
void TReader::SkipValue() {
    auto skip = [this](Int64 n) {
        if (n < 0 || n > FStream->Size() - Position()) formatError();
        // Within the buffer, or by moving the stream.
        if (n <= FBufEnd - FBufPos)
            FBufPos += int(n);
        else
            SetPosition(Position() + n);
    };
    switch (ReadValue()) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        break;
    case vaList:
        enter();
        while (!EndOfList())
            SkipValue();
        ReadListEnd();
        leave();
        break;
    case vaInt8:
        skip(1);
        break;
    case vaInt16:
        skip(2);
        break;
    case vaInt32:
    case vaSingle:
        skip(4);
        break;
    case vaExtended:
        skip(10);
        break;
    case vaInt64:
    case vaDouble:
    case vaDate:
    case vaCurrency:
        skip(8);
        break;
    case vaString:
    case vaIdent:
        skip(readByte());
        break;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        skip(readLength());
        break;
    case vaWString: {
        std::int32_t n = 0;
        Read(&n, 4);
        // A negative count gives a negative length, which skip rejects as a format error.
        skip(Int64(n) * 2);
        break;
    }
    case vaSet:
        while (!ReadStr().isEmpty()) {
        }
        break;
    // Each item may start with an index integer, followed by a list of name and value pairs ended
    // by vaNull.
    case vaCollection:
        enter();
        while (!EndOfList()) {
            const TValueType v = NextValue();
            if (v == vaInt8 || v == vaInt16 || v == vaInt32) SkipValue();
            ReadListBegin();
            while (!EndOfList()) {
                ReadStr();
                SkipValue();
            }
            ReadListEnd();
        }
        ReadListEnd();
        leave();
        break;
    default:
        // An unknown type byte is a format error, which OnError cannot skip.
        formatError();
    }
}

// ---- properties ---------------------------------------------------------------------------------

void TReader::DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc, bool) {
    // Among the properties that CallDefineProperties defines, only the one whose name matches
    // FPropName, ignoring case, reads its data. Clearing FPropName tells ReadProperty the name was
    // handled.
    if (!FPropName.isEmpty() && ReadData.Assigned() && Name.compare(FPropName, Qt::CaseInsensitive) == 0) {
        FPropName.clear();
        ReadData.FireOrStop(this, this);
    }
}

void TReader::DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc, bool) {
    if (!FPropName.isEmpty() && ReadData.Assigned() && Name.compare(FPropName, Qt::CaseInsensitive) == 0) {
        FPropName.clear();
        // The binary data is copied into a memory stream positioned at its start before the
        // handler sees it.
        const std::vector<Byte> data = ReadBinary();
        TMemoryStream mem;
        if (!data.empty()) mem.WriteBuffer(data.data(), int(data.size()));
        mem.SetPosition(0);
        ReadData.FireOrStop(this, &mem);
    }
}

bool TReader::Error(const String& Message) {
    // The result stays false unless a handler sets it, so with no handler every reported error is
    // fatal.
    bool handled = false;
    OnError.FireOrStop(this, this, Message, handled);
    return handled;
}

void TReader::ReadProperty(TPersistent* AInstance) {
    const String fullName = ReadStr();
    // Taken after the name, so a failed value is skipped from its type byte.
    const Int64 valueStart = Position();
    try {
        TPersistent* instance = AInstance;
        // A dotted name walks class-typed sub-objects first. For "Font.Height", Font is fetched
        // from the instance and Height is set on it.
        const QStringList parts = fullName.split(QLatin1Char('.'));
        for (int i = 0; i + 1 < parts.size(); ++i) {
            PPropInfo p = GetPropInfo(instance, parts[i]);
            TObject* sub = p && p->PropType->Kind == tkClass ? GetObjectProp(instance, p) : nullptr;
            instance = dynamic_cast<TPersistent*>(sub);
            if (!instance) throw EReadError::CreateResFmt(&SPropertyDoesNotExist, {fullName});
        }
        const String& last = parts.back();
        if (PPropInfo p = GetPropInfo(instance, last)) {
            FPropName = last;
            readPropValue(instance, p);
        } else {
            FPropName = last;
            // A name that is not published goes to the defined properties. If none of them claims
            // it, FPropName is still set and the property does not exist.
            CallDefineProperties(instance);
            if (!FPropName.isEmpty()) throw EReadError::CreateResFmt(&SPropertyDoesNotExist, {fullName});
        }
        FPropName.clear();
    } catch (const EStreamFormatError&) {
        throw;
    } catch (const EReportedReadError&) {
        throw;
    } catch (const EClassNotFound&) {
        throw;
    } catch (const Exception& e) {
        FPropName.clear();
        const String where = AInstance ? AInstance->GetNamePath() : String();
        const String msg = errorReading(where, fullName, e.Message);
        // A load past its budget is refused whole: going on would only fail again, or drop
        // what the file holds without a word.
        if (LoadBudgetRefused()) throw EReportedReadError(msg);
        // Skip the value whatever state the failed read left, so that reading can go on.
        SetPosition(valueStart);
        SkipValue();
        // When OnError does not handle it, the error is rethrown as EReportedReadError, so
        // enclosing reads such as collection items pass it on without reporting it again.
        if (!Error(msg)) throw EReportedReadError(msg);
    }
}

TMethod TReader::FindMethod(TObject* Root, const String& MethodName) {
    // The root's own methods are tried first, then OnFindMethod. Because error starts true, a
    // missing method raises when no handler clears it. A handler that clears error leaves the
    // event unassigned.
    TMethod m = MethodAddress(Root, MethodName);
    if (m.Assigned()) return m;
    bool error = true;
    OnFindMethod.FireOrStop(this, this, MethodName, m, error);
    if (!m.Assigned() && error) throw EReadError(QStringLiteral("Method %1 not found").arg(MethodName));
    return m;
}

void TReader::readPropValue(TPersistent* Instance, PPropInfo Prop) {
    const TTypeKind kind = Prop->PropType->Kind;
    // Class properties skip the writable check: a collection is filled in place, and a component
    // reference checks its own setter.
    if (kind != tkClass && !Prop->Writable()) throw EReadError(QStringLiteral("Property is read-only"));
    switch (kind) {
    case tkInteger:
        // An integer property may hold a named constant, which the identifier-to-integer map
        // registered for its type turns into a number.
        if (NextValue() == vaIdent) {
            const String ident = ReadIdent();
            int v = 0;
            TIdentToInt toInt = FindIdentToInt(Prop->PropType);
            if (!toInt || !toInt(ident, v)) valueError();
            SetOrdProp(Instance, Prop, v);
        } else {
            SetOrdProp(Instance, Prop, ReadInt64());
        }
        break;
    case tkChar:
    case tkWChar:
        // A char is stored as a one-character string.
        SetOrdProp(Instance, Prop, ReadChar().unicode());
        break;
    case tkEnumeration: {
        const int v = GetEnumValue(Prop->PropType, ReadIdent());
        if (v < 0) valueError();
        SetOrdProp(Instance, Prop, v);
        break;
    }
    // Each element's ordinal becomes a bit, so ordinal 3 sets the value 8. Ordinals of 64 and
    // above do not fit in the 64-bit mask and are rejected.
    case tkSet: {
        CheckValue(vaSet);
        PTypeInfo elem = Prop->PropType->Data.CompType;
        std::uint64_t bits = 0;
        for (const String& n : ReadSetNames()) {
            const int v = GetEnumValue(elem, n);
            if (v < 0 || v >= 64) valueError();
            bits |= std::uint64_t(1) << v;
        }
        SetOrdProp(Instance, Prop, Int64(bits));
        break;
    }
    case tkFloat:
        SetFloatProp(Instance, Prop, ReadFloat());
        break;
    case tkString:
    case tkLString:
    case tkWString:
    case tkUString:
        SetStrProp(Instance, Prop, ReadString());
        break;
    case tkInt64:
        SetInt64Prop(Instance, Prop, ReadInt64());
        break;
    case tkMethod: {
        if (NextValue() == vaNil) {
            ReadValue();
            SetMethodProp(Instance, Prop, TMethod{});
            break;
        }
        const String name = ReadIdent();
        const std::type_info* sig = nullptr;
        TMethod m = MethodAddress(MethodRoot(), name, &sig);
        // A found handler whose signature differs from the event's is refused. A handler found
        // only through FindMethod may stay unassigned, and then the property is left as it was.
        if (!m.Assigned())
            m = FindMethod(MethodRoot(), name);
        else if (sig && Prop->PropType->Data.MethodSignature && *sig != *Prop->PropType->Data.MethodSignature)
            throw EReadError(QStringLiteral("Handler %1 does not fit event %2").arg(name, Prop->Name));
        if (m.Assigned()) SetMethodProp(Instance, Prop, m);
        break;
    }
    case tkClass: {
        switch (NextValue()) {
        case vaNil:
            ReadValue();
            SetObjectProp(Instance, Prop, nullptr);
            break;
        case vaCollection: {
            ReadValue();
            auto* c = dynamic_cast<TCollection*>(GetObjectProp(Instance, Prop));
            if (!c) valueError();
            ReadCollection(c);
            break;
        }
        case vaIdent: {
            const String name = ReadIdent();
            if (!Prop->SetObj) throw EReadError(QStringLiteral("Property is read-only"));
            // The named component may not be read yet, so the reference is queued with the inline
            // frame's root, or the form root, to search from.
            FFixups.push_back({Instance, Prop, name, FLookupRoot ? FLookupRoot : FRoot});
            break;
        }
        default:
            valueError();
        }
        break;
    }
    default:
        throw EReadError(QStringLiteral("Unsupported property type"));
    }
}

// BeginUpdate and EndUpdate, and enter and leave, are paired on both the success and the failure
// path. The index before an item is read and dropped, and items are appended in stream order.
void TReader::ReadCollection(TCollection* Collection) {
    enter();
    Collection->BeginUpdate();
    try {
        // The stream holds the whole collection: items made by the constructor go too.
        Collection->Clear();
        while (!EndOfList()) {
            const TValueType v = NextValue();
            if (v == vaInt8 || v == vaInt16 || v == vaInt32) ReadInteger(); // an item index: not used
            TCollectionItem* item = Collection->Add();
            ReadListBegin();
            while (!EndOfList())
                ReadProperty(item);
            ReadListEnd();
        }
        ReadListEnd();
    } catch (...) {
        Collection->EndUpdate();
        leave();
        throw;
    }
    Collection->EndUpdate();
    leave();
}

// ---- components ---------------------------------------------------------------------------------

TClass TReader::FindComponentClass(const String& ClassName) {
    // The hook first, then the registry; a class that the root (or one of its ancestors)
    // declares a published field or class property of needs no registration.
    TClass cls = nullptr;
    OnFindComponentClass.FireOrStop(this, this, ClassName, cls);
    if (!cls) cls = GetClass(ClassName);
    if (!cls && FRoot) cls = GetFieldClass(FRoot->ClassType(), ClassName);
    if (FRoot)
        for (TClass c = FRoot->ClassType(); c && !cls; c = c->Parent) {
            for (PPropInfo p : GetPropList(c, TTypeKinds{tkClass}))
                if (p->PropType->Data.ClassType && p->PropType->Data.ClassType->ClassNameIs(ClassName)) {
                    cls = p->PropType->Data.ClassType;
                    break;
                }
        }
    // Found nowhere: raises EClassNotFound.
    if (!cls) cls = FindClass(ClassName);
    // Component records are created through CreateComponent, so the class must be a component that
    // has one.
    if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CreateComponent)
        throw EReadError(QStringLiteral("Invalid class type %1").arg(ClassName));
    return cls;
}

// Reads the instance's properties, then its child records, with FParent and FOwner switched to
// what the instance reports. The previous values come back on both paths, so sibling records keep
// the outer context.
void TReader::readDataInner(TComponent* Instance) {
    while (!EndOfList())
        ReadProperty(Instance);
    ReadListEnd();
    TComponent* oldParent = FParent;
    TComponent* oldOwner = FOwner;
    TComponent* oldLookup = FLookupRoot;
    FParent = Instance->GetChildParent();
    FOwner = Instance->GetChildOwner();
    // The records inside an inline frame name the frame's own components.
    if (Instance->ComponentState().Contains(csInline) && Instance != FRoot) {
        if (!FOwner) FOwner = Instance;
        FLookupRoot = Instance;
    }
    // With no child owner named, the children are owned by the root.
    if (!FOwner) FOwner = FRoot;
    try {
        while (!EndOfList())
            readComponentRecord(nullptr);
        ReadListEnd();
    } catch (...) {
        FParent = oldParent;
        FOwner = oldOwner;
        FLookupRoot = oldLookup;
        throw;
    }
    FParent = oldParent;
    FOwner = oldOwner;
    FLookupRoot = oldLookup;
}

void TReader::ReadData(TComponent* Instance) {
    // Only the outermost call opens the budget, resets the depth, resolves the references and
    // calls Loaded. On failure the queued references are dropped and FLoaded returns to its size
    // at entry.
    if (FReadingLevel > 0) return readDataInner(Instance);
    const TLoadBudgetScope load;
    FDepth = 0;
    ++FReadingLevel;
    const std::size_t first = FLoaded.size();
    try {
        readDataInner(Instance);
        fixupReferences();
    } catch (...) {
        --FReadingLevel;
        FFixups.clear();
        FLoaded.resize(first);
        throw;
    }
    --FReadingLevel;
    finishLoading(first);
}

// Reads the prefix, class name and component name. An inherited record reuses a component found by
// name in the owner, then in the lookup root. Any other record creates one of the named class,
// owned by FOwner.
TComponent* TReader::readComponentRecord(TComponent* Component) {
    enter();
    TFilerFlags flags;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    const String className = ReadStr();
    const String name = ReadStr();
    TComponent* result = Component;
    bool created = false;
    if (!result) {
        if (flags.Contains(ffInherited)) {
            result = FOwner ? FOwner->FindComponent(name) : nullptr;
            if (!result && FLookupRoot && FLookupRoot != FOwner) result = FLookupRoot->FindComponent(name);
            if (!result) throw EReadError(QStringLiteral("Ancestor for '%1' not found").arg(name));
        } else {
            TClass cls = FindComponentClass(className);
            result = dynamic_cast<TComponent*>(cls->CreateComponent(FOwner));
            if (!result) throw EReadError(QStringLiteral("Invalid class type %1").arg(className));
            created = true;
        }
    }
    // A record that fails frees the component it created and leaves the reading level.
    // Freeing it also frees the components it owns and the controls it parents, which may have
    // been read into the loaded list already: they leave the list with it.
    auto abandon = [&] {
        if (created) {
            auto goesWithResult = [result](TComponent* c) {
                // Follows both the parent chain and the owner chain. A button owned by the form
                // but parented by a panel this record created is dropped with that panel.
                for (TComponent* p = c; p; p = p->HasParent() ? p->GetParentComponent() : nullptr)
                    if (p == result) return true;
                for (TComponent* o = c; o; o = o->Owner())
                    if (o == result) return true;
                return false;
            };
            FLoaded.erase(std::remove_if(FLoaded.begin(), FLoaded.end(), goesWithResult), FLoaded.end());
            FreeObject(result);
        }
        leave();
    };
    try {
        // The flags are set before ReadState, so the component knows it is being streamed while
        // its properties are applied.
        result->FComponentState << csLoading << csReading;
        if (flags.Contains(ffInline)) result->SetInline(true);
        if (created) {
            result->SetName(name);
            // The new component is also stored in the owner's published field of the same name.
            if (FOwner) SetPublishedField(FOwner, name, result);
        }
        // A component this record made is not in the list yet: only one found by name is
        // looked for, so that a stream of many components is read in linear time.
        if (created || std::find(FLoaded.begin(), FLoaded.end(), result) == FLoaded.end())
            FLoaded.push_back(result);
        // The parent is set before any property is read.
        if (FParent && result->HasParent()) result->SetParentComponent(FParent);
        result->ReadState(this);
        readDataInner(result);
        // Only csReading is cleared here; csLoading stays until finishLoading has called Loaded.
        result->FComponentState >> csReading;
    } catch (const EFilerError&) {
        abandon();
        throw;
    } catch (const Exception& e) {
        // Renaming, parenting and the like fail on a bad stream: report a reading error.
        abandon();
        // The component's name is added so the error says which record failed.
        throw EReadError(QStringLiteral("Error reading %1: %2").arg(name, e.Message));
    }
    leave();
    return result;
}

TComponent* TReader::ReadComponent(TComponent* Component) {
    // Same as ReadData at level zero, except that on failure the loading and reading flags of
    // every component read since entry are cleared.
    if (FReadingLevel > 0) return readComponentRecord(Component);
    const TLoadBudgetScope load;
    FDepth = 0;
    ++FReadingLevel;
    const std::size_t first = FLoaded.size();
    TComponent* result = nullptr;
    try {
        if (!FOwner) FOwner = FRoot;
        result = readComponentRecord(Component);
        fixupReferences();
    } catch (...) {
        --FReadingLevel;
        for (std::size_t i = first; i < FLoaded.size(); ++i)
            FLoaded[i]->FComponentState >> csLoading >> csReading;
        FFixups.clear();
        FLoaded.resize(first);
        throw;
    }
    --FReadingLevel;
    finishLoading(first);
    return result;
}

// Always a top-level read: it checks the signature, takes the root's class from the registry alone
// (no hook), and makes the root the owner, lookup root and root. On failure a root it created is
// freed, while a root it was given only has the flags of everything read cleared.
TComponent* TReader::ReadRootComponent(TComponent* Root) {
    // Everything the root holds (pictures, the points its functions make, the components
    // Loaded fills) is decoded within one budget.
    const TLoadBudgetScope load;
    FDepth = 0;
    ReadSignature();
    TFilerFlags flags;
    int childPos = 0;
    ReadPrefix(flags, childPos);
    const String className = ReadStr();
    String name = ReadStr();
    TComponent* result = Root;
    bool created = false;
    if (!result) {
        TClass cls = FindClass(className);
        if (!cls->InheritsFrom(TComponent::StaticClass()) || !cls->CreateComponent)
            throw EReadError(QStringLiteral("Invalid class type %1").arg(className));
        result = dynamic_cast<TComponent*>(cls->CreateComponent(nullptr));
        if (!result) throw EReadError(QStringLiteral("Invalid class type %1").arg(className));
        created = true;
    }
    ++FReadingLevel;
    const std::size_t first = FLoaded.size();
    try {
        // A second instance of a form under the same owner gets "Name_1", "Name_2" ...
        if (!result->ComponentState().Contains(csDesigning) && !name.isEmpty() && result->Owner()) {
            const String base = name;
            for (int i = 1;; ++i) {
                TComponent* other = result->Owner()->FindComponent(name);
                if (!other || other == result) break;
                name = QStringLiteral("%1_%2").arg(base).arg(i);
            }
        }
        try {
            result->SetName(name);
        } catch (const EFilerError&) {
            throw;
        } catch (const Exception& e) {
            // A naming failure other than a filer error becomes an EReadError with the same
            // message.
            throw EReadError(e.Message);
        }
        FRoot = result;
        FLookupRoot = result;
        FOwner = result;
        FParent = nullptr;
        result->FComponentState << csLoading << csReading;
        FLoaded.push_back(result);
        result->ReadState(this);
        readDataInner(result);
        result->FComponentState >> csReading;
        fixupReferences();
    } catch (...) {
        --FReadingLevel;
        FFixups.clear();
        if (created) {
            FLoaded.resize(first);
            FreeObject(result);
        } else {
            for (std::size_t i = first; i < FLoaded.size(); ++i)
                FLoaded[i]->FComponentState >> csLoading >> csReading;
            FLoaded.resize(first);
        }
        throw;
    }
    --FReadingLevel;
    finishLoading(first);
    return result;
}

// The queue is taken out before resolving. Each name is looked up from its own lookup root, then
// from FRoot. A name that is not found, or an assignment that raises, goes to OnError. Without a
// handler the error ends the loop, and the remaining references are dropped with the local copy.
void TReader::fixupReferences() {
    std::vector<Fixup> fixups;
    fixups.swap(FFixups);
    for (const Fixup& f : fixups) {
        TComponent* c = FindNestedComponent(f.LookupRoot, f.Name);
        if (!c && f.LookupRoot != FRoot) c = FindNestedComponent(FRoot, f.Name);
        String msg;
        if (!c) {
            msg = QStringLiteral("Unresolved component reference %1 in %2.%3")
                      .arg(f.Name, f.Instance->GetNamePath(), f.Prop->Name);
        } else {
            try {
                SetObjectProp(f.Instance, f.Prop, c);
            } catch (const Exception& e) {
                msg = errorReading(f.Instance->GetNamePath(), f.Prop->Name, e.Message);
            }
        }
        if (!msg.isEmpty() && !Error(msg)) throw EReportedReadError(msg);
    }
}

void TReader::finishLoading(std::size_t firstLoaded) {
    // The slice is cut out of FLoaded before any Loaded runs, so FLoaded is back at firstLoaded
    // whatever Loaded does.
    std::vector<TComponent*> loaded(FLoaded.begin() + std::ptrdiff_t(firstLoaded), FLoaded.end());
    FLoaded.resize(firstLoaded);
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        try {
            // Loaded runs in reading order, from the root or first record down, and csLoading is
            // cleared on each component right after its own Loaded.
            loaded[i]->Loaded();
        } catch (...) {
            // A Loaded that fails (a load refused for its size) leaves none of the read
            // components loading for good.
            for (std::size_t k = i; k < loaded.size(); ++k)
                loaded[k]->FComponentState >> csLoading;
            throw;
        }
        loaded[i]->FComponentState >> csLoading;
    }
}
