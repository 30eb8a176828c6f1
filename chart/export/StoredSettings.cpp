#include "chart/export/StoredSettings.h"

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/Writer.h"
#include "platform/controls/WinControl.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// Reads settings that were read once already, into a component as a reader reads one (see
// ReadSettingsOver). A setting that does not go over is skipped so that the others still do;
// the first such error is kept.
class TSettingsReader : public TReader {
    ORVO_CLASS(TSettingsReader, TReader)
public:
    using TReader::TReader;
    String FirstError;

protected:
    bool Error(const String& Message) override {
        if (FirstError.isNull()) FirstError = Message;
        return true;
    }
};

ORVO_IMPLEMENT_CLASS(TSettingsReader, TReader)

// Whether a picture stand-in was asked for its data on this thread since it was last cleared.
thread_local bool StandInWritten = false;

// Writes settings to be read over another component (see ReadSettingsOver): a picture that
// holds a stand-in (see TPictureStandIn) has no data to carry, so its data is left out.
class TSettingsWriter : public TWriter {
    ORVO_CLASS(TSettingsWriter, TWriter)
public:
    using TWriter::TWriter;

    void DefineBinaryProperty(const String& Name, TStreamProc, TStreamProc WriteData, bool HasData) override {
        if (!HasData || !WriteData.Assigned()) return;
        TMemoryStream data;
        const bool was = StandInWritten;
        StandInWritten = false;
        WriteData.FireAndForget(this, &data);
        const bool standIn = StandInWritten;
        StandInWritten = was;
        if (standIn) return;
        WritePropName(Name);
        WriteBinary(data.Memory(), int(data.Size()));
    }
};

ORVO_IMPLEMENT_CLASS(TSettingsWriter, TWriter)

// What a picture holds while its graphic is taken out (see TTakenPictures): no pixels and no
// data, but the graphic's size, emptiness and transparency, so that what is stored or set
// only while a picture holds a graphic (a chart's back image with its mode, position and
// filters; its transparency) is stored and set as with the graphic in place.
class TPictureStandIn : public TGraphic {
    ORVO_CLASS(TPictureStandIn, TGraphic)
public:
    TPictureStandIn() = default;
    explicit TPictureStandIn(const TGraphic& For)
        : FEmpty(For.Empty()), FWidth(For.Width()), FHeight(For.Height()) {
        transparent_ = For.Transparent();
    }
    bool Empty() const override { return FEmpty; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int Value) override { FWidth = Value; }
    void SetHeight(int Value) override { FHeight = Value; }
    void LoadFromStream(TStream*) override {}
    void SaveToStream(TStream*) override { StandInWritten = true; }
    void Draw(TCanvas*, const TRect&) override {}

private:
    bool FEmpty = true;
    int FWidth = 0;
    int FHeight = 0;
};

ORVO_IMPLEMENT_CLASS(TPictureStandIn, TGraphic)

bool HoldsStandIn(const TPicture* Picture) {
    return Picture && dynamic_cast<TPictureStandIn*>(Picture->Graphic());
}

// How deep sub-objects are looked into: deeper than any setting a chart stores.
constexpr int MaxSubObjectDepth = 64;

// Calls Visit with each collection From holds at the places where its writer finds
// sub-objects, and the collection at the same place of To (null when To has none there).
void ForEachCollection(TPersistent* From, TPersistent* To,
                       const std::function<void(TCollection*, TCollection*)>& Visit, int Depth) {
    if (Depth > MaxSubObjectDepth) return;
    for (PPropInfo p : GetPropList(From, TTypeKinds{tkClass})) {
        if (!IsPropPresent(From, p)) continue;
        TObject* from = GetObjectProp(From, p);
        if (!from || dynamic_cast<TComponent*>(from)) continue;
        TObject* to = To && IsPropPresent(To, p) ? GetObjectProp(To, p) : nullptr;
        if (auto* collection = dynamic_cast<TCollection*>(from)) {
            Visit(collection, dynamic_cast<TCollection*>(to));
        } else if (auto* sub = dynamic_cast<TPersistent*>(from)) {
            auto* toSub = dynamic_cast<TPersistent*>(to);
            ForEachCollection(sub, toSub != sub ? toSub : nullptr, Visit, Depth + 1);
        }
    }
}

// The first ID after every item Collection holds.
int NextID(TCollection* Collection) {
    int next = 0;
    for (int i = 0; i < Collection->Count(); ++i)
        next = std::max(next, Collection->Items(i)->ID() + 1);
    return next;
}

} // namespace

struct TTakenPictures::TTaken {
    std::vector<TPictureStep> Place;
    // Null for a place that held no graphic.
    std::unique_ptr<TPicture> Picture;
};

TTakenPictures::TTakenPictures() = default;
TTakenPictures::TTakenPictures(TPersistent* Root, const std::function<bool(PPropInfo)>& Only) : FRoot(Root) {
    if (Root) Take(Root, 0, Only);
}
TTakenPictures::TTakenPictures(TTakenPictures&&) noexcept = default;
TTakenPictures& TTakenPictures::operator=(TTakenPictures&&) noexcept = default;
TTakenPictures::~TTakenPictures() = default;

// Components are referred to, not held: their pictures are no settings of Object's.
void TTakenPictures::Take(TPersistent* Object, int Depth, const std::function<bool(PPropInfo)>& Only) {
    if (Depth > MaxSubObjectDepth) return;
    // Thousands of items of a class are walked with one list of its properties.
    auto props = FProps.find(Object->ClassType());
    if (props == FProps.end())
        props = FProps.emplace(Object->ClassType(), GetPropList(Object, TTypeKinds{tkClass})).first;
    for (PPropInfo p : props->second) {
        if ((Only && !Only(p)) || !IsPropPresent(Object, p)) continue;
        TObject* held = GetObjectProp(Object, p);
        if (!held || dynamic_cast<TComponent*>(held)) continue;
        if (auto* picture = dynamic_cast<TPicture*>(held)) {
            if (HoldsStandIn(picture)) continue;
            std::unique_ptr<TPicture> kept;
            if (picture->Graphic()) {
                kept = std::make_unique<TPicture>();
                kept->TakeFrom(picture);
            }
            picture->TakeGraphic(kept ? new TPictureStandIn(*kept->Graphic()) : new TPictureStandIn());
            FPath.push_back({p, -1});
            FTaken.push_back({FPath, std::move(kept)});
            FPath.pop_back();
        } else if (auto* collection = dynamic_cast<TCollection*>(held)) {
            for (int i = 0; i < collection->Count(); ++i) {
                FPath.push_back({p, i});
                Take(collection->Items(i), Depth + 1);
                FPath.pop_back();
            }
        } else if (auto* sub = dynamic_cast<TPersistent*>(held); sub && sub != Object) {
            FPath.push_back({p, -1});
            Take(sub, Depth + 1);
            FPath.pop_back();
        }
    }
}

namespace {

// The picture at Place from Root, or null when Root has nothing of the kind on the way.
TPicture* PictureAt(TPersistent* Root, const std::vector<TPictureStep>& Place) {
    TObject* at = Root;
    for (const TPictureStep& step : Place) {
        if (!at || !at->ClassType()->InheritsFrom(step.Prop->DeclaringClass)) return nullptr;
        at = GetObjectProp(at, step.Prop);
        if (step.Item < 0) continue;
        auto* collection = dynamic_cast<TCollection*>(at);
        at = collection && step.Item < collection->Count() ? collection->Items(step.Item) : nullptr;
    }
    return dynamic_cast<TPicture*>(at);
}

} // namespace

void TTakenPictures::PutInto(TPersistent* Root) {
    std::vector<TTaken> taken = std::move(FTaken);
    FTaken.clear();
    for (TTaken& t : taken) {
        // The stand-in left where the picture was goes, wherever the picture goes.
        if (TPicture* source = FRoot ? PictureAt(FRoot, t.Place) : nullptr; HoldsStandIn(source))
            source->TakeGraphic(nullptr);
        // A place that held no graphic leaves Root's as it is.
        if (!t.Picture) continue;
        if (TPicture* picture = Root ? PictureAt(Root, t.Place) : nullptr) picture->TakeFrom(t.Picture.get());
    }
}

void TTakenPictures::PutStandInsInto(TPersistent* Root) const {
    for (const TTaken& t : FTaken)
        if (TPicture* picture = t.Picture && Root ? PictureAt(Root, t.Place) : nullptr; picture && !picture->Graphic())
            picture->TakeGraphic(new TPictureStandIn(*t.Picture->Graphic()));
}

bool ReadSince(TCollection* Collection, const TCollectionMarks& Marks) {
    const auto mark = Marks.find(Collection);
    if (mark == Marks.end()) return false;
    for (int i = 0; i < Collection->Count(); ++i)
        if (Collection->Items(i)->ID() >= mark->second) return true;
    return false;
}

TCollectionMarks MarkCollections(TPersistent* Root) {
    TCollectionMarks marks;
    if (Root)
        ForEachCollection(
            Root, nullptr, [&marks](TCollection* C, TCollection*) { marks[C] = NextID(C); }, 0);
    return marks;
}

void ClearCollectionsReadSince(TPersistent* To, TPersistent* From, const TCollectionMarks& Marks) {
    if (!To || !From || To == From) return;
    ForEachCollection(
        From, To,
        [&Marks](TCollection* From, TCollection* To) {
            if (To && To != From && ReadSince(From, Marks)) To->Clear();
        },
        0);
}

namespace {

// Whether a reference to C can be read over Owner: C is Owner or one of the components it
// owns, at any depth.
bool OwnedBy(TComponent* Owner, TComponent* C) {
    for (; C; C = C->Owner())
        if (C == Owner) return true;
    return false;
}

// The component a published property of Instance refers to (not a sub-component it holds as a
// sub-object), or null; Reference tells whether the property holds a reference at all.
TComponent* ReferenceOf(TPersistent* Instance, PPropInfo Prop, bool& Reference) {
    TObject* value = IsPropPresent(Instance, Prop) ? GetObjectProp(Instance, Prop) : nullptr;
    auto* component = dynamic_cast<TComponent*>(value);
    const PTypeInfo type = PropType(Prop);
    const bool declaredComponent =
        type->Data.ClassType && type->Data.ClassType->InheritsFrom(TComponent::StaticClass());
    Reference =
        component ? !component->ComponentStyle().Contains(csSubComponent) : (!value && declaredComponent);
    return Reference ? component : nullptr;
}

} // namespace

void ReadSettingsOver(TComponent* To, TComponent* From, const std::function<bool(PPropInfo)>& Only) {
    if (!To || !From || To == From) return;
    // From's pictures go into To however this ends.
    TTakenPictures fromPictures(From, Only);
    const TPicturesBack fromPicturesInto(fromPictures, To);
    // An unparented From has no tab order to give.
    auto* control = dynamic_cast<TWinControl*>(To);
    const int tabOrder = control ? control->TabOrder() : -1;

    // From's record as a chart file stores it, with To as the ancestor: only what differs, and
    // only what a file can carry. Handlers are never carried (a file names none the program
    // has), at any depth; a reference goes over only to a component To owns, and To keeps its
    // own (a menu, its form's or its own) where From has none, as reading a file that names
    // none keeps it.
    // A setter that changes another setting (a clear brush given a colour turns solid) changes
    // To where the record did not name that setting: what a read changed so is written again,
    // where both store it, and read over To once more. A setting so written that changes one
    // the records named (a colour that stops a control following its parent's) does not
    // stand: the named ones are read again, and no more is written.
    TMemoryStream stored;
    std::unordered_set<String> named;
    enum { All, Unnamed, Named } mode = All;
    const auto writeStored = [&] {
        stored.SetSize(0);
        // To's pictures are back before the read, however the write ends.
        TTakenPictures toPictures(To, Only);
        const TPicturesBack toPicturesBack(toPictures, To);
        TSettingsWriter writer(&stored, 4096);
        // References are named as To's components: To is where they are read.
        writer.SetRoot(To);
        writer.SetAncestor(To);
        // A collection's items, which have no ancestor, are compared with new items.
        writer.SetCompareWithNew(true);
        writer.SetIgnoreChildren(true);
        writer.OnFilterProperty = [&](TPersistent* Instance, PPropInfo Prop) {
            if (Only && Instance == From && !Only(Prop)) return false;
            const TTypeKind kind = PropType(Prop)->Kind;
            if (kind == tkMethod) return false;
            const bool wasNamed = mode != All && named.count(writer.PropPath() + Prop->Name) > 0;
            if (kind != tkClass) {
                if (mode != Unnamed) return mode == All || wasNamed;
                TPersistent* theirs = writer.Ancestor();
                return !wasNamed && theirs && theirs->InheritsFrom(Prop->DeclaringClass) &&
                       IsStoredProp(theirs, Prop);
            }
            if (wasNamed) return false;
            bool reference = false;
            TComponent* theirs = ReferenceOf(Instance, Prop, reference);
            return !reference || (theirs && OwnedBy(To, theirs));
        };
        writer.WriteData(From);
        writer.FlushBuffer();
        const bool any = !writer.NamesWritten().empty();
        if (mode != Named) named.insert(writer.NamesWritten().begin(), writer.NamesWritten().end());
        return any;
    };
    writeStored();
    struct TKeepTabOrder {
        TWinControl* Control;
        int TabOrder;
        ~TKeepTabOrder() {
            if (Control && Control->TabOrder() != TabOrder) Control->SetTabOrder(TabOrder);
        }
    } keep{control, tabOrder};
    // Read as a reader reads a component: To loading and reading while its settings are
    // set, so that no setter acts on what To held a moment before (an axis end checked
    // against the other, automatic ends turned off together), then Loaded. To keeps its name.
    // A setter that checks its value against a setting stored after it (an axis turned
    // logarithmic, checked against its ends) refuses what that setting, once read, allows:
    // when one did not go over, the record is read once more, all the others set by then, so
    // that the order of the writer's settings cannot matter. What still does not go over
    // raises.
    const auto readStored = [&] {
        stored.SetPosition(0);
        TSettingsReader reader(&stored, 4096);
        reader.SetRoot(To);
        reader.ReadComponent(To);
        return reader.FirstError;
    };
    String error;
    for (int pass = 0; pass < 2; ++pass) {
        error = readStored();
        if (error.isNull()) break;
    }
    if (!error.isNull()) throw EReadError(error);
    for (int round = 0; round < 3; ++round) {
        mode = Unnamed;
        if (!writeStored()) break;
        readStored();
        mode = Named;
        if (writeStored()) {
            readStored();
            break;
        }
    }
}
