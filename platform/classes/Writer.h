// TWriter: writes components and their properties as a binary component stream.
//
// Properties are written in published order, inherited ones first, each when it is
// stored and differs from its default (or, with an ancestor, from the ancestor's value):
// ordinals and sets unless equal to the default, strings unless empty, floats and Int64
// unless 0, handlers and references unless unassigned. With CompareWithNew set, what has
// no ancestor (a component, a child, a sub-object, a collection's item) is compared with a
// new object of its class at the same place instead (see SetCompareWithNew). Object properties are written
// as their own properties ("Font.Height"), collections as collection values, string
// lists as "Strings" lists. Integers take the smallest value type that holds them;
// strings are 8-bit when ASCII, else UTF-8.
#pragma once

#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TCollection;

class TWriter : public TFiler {
    ORVO_CLASS(TWriter, TFiler)
public:
    TWriter(TStream* Stream, int BufSize = 4096);
    // Writes what is still buffered.
    ~TWriter() override;

    void DefineProperty(const String& Name, TReaderProc ReadData, TWriterProc WriteData,
                        bool HasData) override;
    void DefineBinaryProperty(const String& Name, TStreamProc ReadData, TStreamProc WriteData,
                              bool HasData) override;
    void FlushBuffer() override;
    void SetRoot(TComponent* Value) override;

    // "TPF0", then Root with everything it owns.
    void WriteRootComponent(TComponent* Root);
    // Root, writing only what differs from AAncestor (a component of the same class).
    void WriteDescendent(TComponent* Root, TComponent* AAncestor);
    void WriteComponent(TComponent* Component);
    // A component record after the prefix: class, name, properties and children.
    void WriteData(TComponent* Instance);
    void WriteProperties(TPersistent* Instance);
    // Instance's properties compared with New's, a new object of Instance's class as a reader
    // makes it where Instance is (see SetCompareWithNew): a list's item a class streams itself.
    void WritePropertiesLike(TPersistent* Instance, TPersistent* New);
    void WriteProperty(TPersistent* Instance, PPropInfo PropInfo);
    // Value's items; with NewLike (a collection of a new object at the same place, which
    // this empties) each item is compared with a new item of it.
    void WriteCollection(TCollection* Value, TCollection* NewLike = nullptr);

    // Where no ancestor is given, each value is compared with what a new object of the same
    // class at the same place holds, so that reading the stream gives it back: a component
    // with one its class makes (unowned), a child with one made in that new component as a
    // reader makes it, a sub-object with the one its new owner holds, a collection's item
    // with one added to the new owner's collection. The new objects are loading, as a
    // reader's are, and are given each value as it is written, so that a value a setter of
    // another changed is compared with what the reader then has; at the end of a component's
    // or an item's properties, a stored value a later setter changed on the new object is
    // written again. Without it, values are compared with their declared defaults.
    void SetCompareWithNew(bool Value) { FCompareWithNew = Value; }
    // With CompareWithNew, whether the values of a component or an item are all compared again
    // after a setter may have changed some, rather than only those compared before the last
    // value the new object was given. The bytes are the same either way: it is there to show
    // it.
    void SetCompareAllAgain(bool Value) { FCompareAllAgain = Value; }
    // The names of the property values written so far outside collections, as the stream
    // names them ("Brush.Color").
    const std::vector<String>& NamesWritten() const { return FNamesWritten; }
    // The path of the sub-object whose properties are being written ("Brush."), empty for the
    // component's own and a collection item's.
    const String& PropPath() const { return FPropPath; }

    // Values.
    void WriteSignature();
    void WritePrefix(TFilerFlags Flags, int AChildPos);
    void WriteValue(TValueType Value);
    void WriteListBegin();
    void WriteListEnd();
    void WriteInteger(Int64 Value);
    void WriteBoolean(bool Value);
    void WriteChar(QChar Value);
    void WriteFloat(Extended Value);
    void WriteSingle(float Value);
    void WriteDouble(double Value);
    void WriteCurrency(Extended Value);
    void WriteDate(TDateTime Value);
    void WriteString(const String& Value);
    void WriteWideString(const String& Value) { WriteString(Value); }
    void WriteUTF8Str(const String& Value);
    // An identifier; False, True, nil and Null become their own value types.
    void WriteIdent(const String& Ident);
    // A short string (at most 255 bytes of UTF-8).
    void WriteStr(const String& Value);
    void WritePropName(const String& PropName);
    void WriteSet(const std::vector<String>& Names);
    void WriteBinary(const void* Data, int Count);
    void Write(const void* Buf, int Count);
    Int64 Position();

    // Whether Instance and Other (an object of a class that declares Prop) hold the same value
    // of Prop: a value written compared with Other is left out so. Handlers compare by code.
    static bool SameValue(TPersistent* Instance, TPersistent* Other, PPropInfo Prop);

    // The name a reference to Component is written as, "" when it cannot be named.
    String GetComponentValue(TComponent* Component);

    // Asked about each stored published property before it is written, with the object or
    // sub-object that holds it; false leaves the property (and all under it) out. Unset,
    // every stored property is written.
    std::function<bool(TPersistent* Instance, PPropInfo Prop)> OnFilterProperty;

private:
    void writeComponentProc(TComponent* Child);
    void writePropValue(TPersistent* Instance, PPropInfo Prop, TPersistent* AncestorInstance);
    bool isDefaultValue(TPersistent* Instance, PPropInfo Prop, TPersistent* AncestorInstance);
    // The object a value of Instance is compared with: the ancestor, or the new object.
    TPersistent* comparedWith(TPersistent* Instance, PPropInfo Prop) const;
    bool wanted(TPersistent* Instance, PPropInfo Prop);
    // The published properties of Instance's class, found once per class and write.
    const TPropList& propsOf(TPersistent* Instance);
    // Writes again the values of Instance (and its sub-objects) that differ from FNew's, when
    // the new objects were given values since FNewChanges was ChangesBefore.
    // EnteredFrom: the size FEntered had when the record began.
    void writeChangedAgain(TPersistent* Instance, std::uint64_t ChangesBefore, std::size_t EnteredFrom);
    bool writeChanged(TPersistent* Instance, TPersistent* New, int Depth);
    bool writeChangedValue(TPersistent* Instance, TPersistent* New, PPropInfo Prop, int Depth);
    // Notes that the new object was just given Holder's value of Prop.
    void markChange(TPersistent* Holder, PPropInfo Prop);
    TComponent* makeNewChild(TComponent* Child, TComponent* NewParent);
    // Keeps the new Child of NewParent when it is the first of its class there, else frees it.
    void releaseNewChild(TComponent* Parent, TComponent* Child);
    // Frees a new child, and first the new children kept in it.
    void freeNewChild(TComponent* Child);

    String FPropPath;
    TComponent* FRootAncestor = nullptr;
    int FDepth = 0;
    std::vector<String> FNamesWritten;
    int FInCollection = 0;
    bool FCompareWithNew = false;
    bool FCompareAllAgain = false;
    bool FWritingAgain = false;
    // The new object at the place of what is written, null where there is none.
    TPersistent* FNew = nullptr;
    // The new component that the new objects of one write belong to.
    TComponent* FNewRoot = nullptr;
    // The first new child of each class in each new parent, kept while the parent is.
    struct TKeptChild {
        TComponent* Parent;
        TComponent* Child;
    };
    std::vector<TKeptChild> FKeptChildren;
    std::unordered_map<TClass, TPropList> FPropLists;
    // How often the new objects were given a value or had their items changed: a setter may
    // then have changed another value compared before.
    std::uint64_t FNewChanges = 0;
    // The last value given to the new objects: what held it, and FNewChanges just after.
    TPersistent* FChangedHolder = nullptr;
    PPropInfo FChangedProp = nullptr;
    std::uint64_t FChangedAt = 0;
    // The objects whose values the records being written compared with new ones, in order.
    std::vector<TPersistent*> FEntered;
    // Where a pass writing values again stops when it has changed nothing (FNewChanges is
    // still FPassChanges) on reaching it; FStopped once it has.
    TPersistent* FStopHolder = nullptr;
    PPropInfo FStopProp = nullptr;
    std::uint64_t FPassChanges = 0;
    bool FStopped = false;
};
