// A component written with each value compared with a new object of its class at the same
// place, read into a new component: every value comes back, where the class's constructor, an
// owner's constructor or joining a parent gives another value than the declared default (or
// than a float's 0 and a string's ""), and where a setter changes another value.
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/Writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum TNwStyle { nsSolid, nsClear, nsHatched };
ORVO_DECLARE_ENUM_TYPE(TNwStyle)

// A fill whose colour makes a clear fill solid, as a brush does; made and declared clear.
class TNwFill : public TPersistent {
    ORVO_CLASS(TNwFill, TPersistent)
public:
    int Color = 0;
    TNwStyle Style = nsClear;
    int GetColor() const { return Color; }
    void SetColor(int Value) {
        Color = Value;
        if (Style == nsClear) Style = nsSolid;
    }
    TNwStyle GetStyle() const { return Style; }
    void SetStyle(TNwStyle Value) { Style = Value; }
};

class TNwItem : public TCollectionItem {
    ORVO_CLASS(TNwItem, TCollectionItem)
public:
    // Made wide, declared 0.
    explicit TNwItem(TCollection* C) : TCollectionItem(C) { Peak = std::max(Peak, ++Live); }
    ~TNwItem() override { --Live; }
    int Width = 50;
    // The items alive, and the most at once.
    static inline int Live = 0;
    static inline int Peak = 0;
};

// An item named after its place, as it joins its collection ("Item1" first), that counts the
// items alive.
class TNwNamedItem : public TCollectionItem {
    ORVO_CLASS(TNwNamedItem, TCollectionItem)
public:
    explicit TNwNamedItem(TCollection* C) : TCollectionItem(C) {
        Name = QStringLiteral("Item%1").arg(C ? C->Count() : 0);
        Peak = std::max(Peak, ++Live);
    }
    ~TNwNamedItem() override { --Live; }
    String Name;
    static inline int Live = 0;
    static inline int Peak = 0;
};

class TNwPart : public TComponent {
    ORVO_CLASS(TNwPart, TComponent)
public:
    explicit TNwPart(TComponent* AOwner) : TComponent(AOwner), FItems(TNwItem::StaticClass()) {
        // Its back starts hatched, against its class's declared clear.
        FBack.Style = nsHatched;
    }
    ~TNwPart() override {
        for (TNwPart* c : std::vector<TNwPart*>(FChildren))
            c->FParent = nullptr;
        if (FParent) std::erase(FParent->FChildren, this);
    }
    // Declared shown, made hidden.
    bool Shown = false;
    // A float made 2.5 and a string made "Part": a file stores neither 0 nor "" without this.
    double Ratio = 2.5;
    String Title = QStringLiteral("Part");
    // Its depth 10 until made flat: flat sets it to 0 (a setter after the value it changes).
    int Depth = 10;
    bool Flat = false;
    bool GetFlat() const { return Flat; }
    void SetFlat(bool Value) {
        Flat = Value;
        if (Value) Depth = 0;
    }
    TNwFill* Fill() { return &FFill; }
    TNwFill* Back() { return &FBack; }
    TCollection* Items() { return &FItems; }
    TCollection* Named() { return &FNamed; }
    // A child joining a parent is made deeper, as a part joining its chart is styled.
    void SetParentComponent(TComponent* Value) override {
        if (auto* p = dynamic_cast<TNwPart*>(Value)) {
            FParent = p;
            p->FChildren.push_back(this);
            Depth = 20;
        }
    }
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void GetChildren(TGetChildProc Proc, TComponent*) override {
        for (TNwPart* c : FChildren)
            Proc.FireOrStop(this, c);
    }
    std::vector<TNwPart*> FChildren;

private:
    TNwFill FFill;
    TNwFill FBack;
    TCollection FItems;
    TCollection FNamed{TNwNamedItem::StaticClass()};
    TNwPart* FParent = nullptr;
};

// A part that, joining a parent, takes the depth of the first part of its class there (as a bar
// series takes the stacking of the chart's first bar series), and counts the parts alive.
class TNwFollower : public TNwPart {
    ORVO_CLASS(TNwFollower, TNwPart)
public:
    explicit TNwFollower(TComponent* AOwner) : TNwPart(AOwner) { Peak = std::max(Peak, ++Live); }
    ~TNwFollower() override { --Live; }
    void SetParentComponent(TComponent* Value) override {
        TNwPart::SetParentComponent(Value);
        if (auto* p = dynamic_cast<TNwPart*>(Value))
            for (TNwPart* c : p->FChildren)
                if (c != this && dynamic_cast<TNwFollower*>(c)) {
                    Depth = c->Depth;
                    break;
                }
    }
    static inline int Live = 0;
    static inline int Peak = 0;
};

ORVO_IMPLEMENT_ENUM_TYPE(TNwStyle, "nsSolid", "nsClear", "nsHatched")
ORVO_IMPLEMENT_CLASS(TNwFill, TPersistent)
ORVO_IMPLEMENT_CLASS(TNwItem, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TNwPart, TComponent)
ORVO_IMPLEMENT_CLASS(TNwNamedItem, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TNwFollower, TNwPart)

ORVO_PUBLISHED(TNwFill) {
    P.Property("Color", &TNwFill::GetColor, &TNwFill::SetColor).Default(0);
    P.Property("Style", &TNwFill::GetStyle, &TNwFill::SetStyle).Default(nsClear);
}
ORVO_PUBLISHED(TNwItem) {
    P.Property("Width", &TNwItem::Width).Default(0);
}
ORVO_PUBLISHED(TNwNamedItem) {
    P.Property("Name", &TNwNamedItem::Name);
}
ORVO_PUBLISHED(TNwPart) {
    P.Property("Shown", &TNwPart::Shown).Default(true);
    P.Property("Ratio", &TNwPart::Ratio);
    P.Property("Title", &TNwPart::Title);
    P.Property("Depth", &TNwPart::Depth).Default(10);
    P.Property("Flat", &TNwPart::GetFlat, &TNwPart::SetFlat).Default(false);
    P.Property("Fill", &TNwPart::Fill);
    P.Property("Back", &TNwPart::Back);
    P.Property("Items", &TNwPart::Items);
    P.Property("Named", &TNwPart::Named);
}

namespace {

// Every published value of Object at any depth (collection items too), one line each.
std::string Values(TPersistent* Object, const std::string& Path = {}) {
    std::string text;
    for (PPropInfo p : GetPropList(Object)) {
        const std::string at = Path + p->Name.toStdString();
        switch (PropType(p)->Kind) {
        case tkClass: {
            TObject* sub = GetObjectProp(Object, p);
            if (auto* c = dynamic_cast<TCollection*>(sub)) {
                for (int i = 0; i < c->Count(); ++i)
                    text += Values(c->Items(i), at + "[" + std::to_string(i) + "].");
                text += at + ".Count = " + std::to_string(c->Count()) + "\n";
            } else if (auto* s = dynamic_cast<TPersistent*>(sub); s && !dynamic_cast<TComponent*>(s)) {
                text += Values(s, at + ".");
            }
            break;
        }
        case tkFloat:
            text += at + " = " + std::to_string(double(GetFloatProp(Object, p))) + "\n";
            break;
        case tkUString:
        case tkString:
        case tkLString:
        case tkWString:
            text += at + " = '" + GetStrProp(Object, p).toStdString() + "'\n";
            break;
        case tkMethod:
            break;
        default:
            text += at + " = " + std::to_string(GetOrdProp(Object, p)) + "\n";
        }
    }
    return text;
}

std::string WithChildren(TNwPart* Part) {
    std::string text = Values(Part);
    for (TNwPart* c : Part->FChildren)
        text += "child " + c->Name().toStdString() + "\n" + Values(c, "  ");
    return text;
}

struct TNewObjectCase {
    const char* Name;
    std::function<void(TNwPart*)> Set;
};

} // namespace

TEST(WriterComparedWithNew, EveryValueReadsBackIntoANewComponent) {
    RegisterClass(TNwPart::StaticClass());
    const std::vector<TNewObjectCase> cases = {
        {"declared default where the class makes another", [](TNwPart* P) { P->Shown = true; }},
        {"a float set to 0", [](TNwPart* P) { P->Ratio = 0; }},
        {"a string set empty", [](TNwPart* P) { P->Title.clear(); }},
        {"a sub-object's declared default where its owner makes another",
         [](TNwPart* P) { P->Back()->SetStyle(nsClear); }},
        {"a clear fill given a colour", [](TNwPart* P) { P->Fill()->Color = 5; }},
        {"a value a later setter changes",
         [](TNwPart* P) {
             P->SetFlat(true);
             P->Depth = 3;
         }},
        {"an item's declared default where the item makes another",
         [](TNwPart* P) { static_cast<TNwItem*>(P->Items()->Add())->Width = 0; }},
        {"a child's declared default where joining its parent gives another",
         [](TNwPart* P) {
             auto* child = new TNwPart(P);
             child->SetName(QStringLiteral("Child"));
             child->SetParentComponent(P);
             child->Depth = 10;
         }},
    };
    for (const TNewObjectCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNwPart saved(nullptr);
        c.Set(&saved);
        TMemoryStream stream;
        {
            TWriter writer(&stream, 4096);
            writer.SetCompareWithNew(true);
            writer.WriteRootComponent(&saved);
        }
        stream.SetPosition(0);
        TNwPart read(nullptr);
        TReader reader(&stream, 4096);
        reader.ReadRootComponent(&read);
        EXPECT_EQ(WithChildren(&read), WithChildren(&saved));
    }
    UnRegisterClasses({TNwPart::StaticClass()});
}

namespace {

// Saved compared with new objects and read into a new part: the read part, with its children.
std::string ReadBack(TNwPart* Saved) {
    TMemoryStream stream;
    {
        TWriter writer(&stream, 4096);
        writer.SetCompareWithNew(true);
        writer.WriteRootComponent(Saved);
    }
    stream.SetPosition(0);
    TNwPart read(nullptr);
    TReader reader(&stream, 4096);
    reader.ReadRootComponent(&read);
    std::string text = WithChildren(&read);
    for (TNwPart* c : std::vector<TNwPart*>(read.FChildren))
        delete c;
    return text;
}

TNwFollower* AddFollower(TNwPart* Parent, int Index) {
    auto* child = new TNwFollower(Parent);
    child->SetName(QStringLiteral("Follower%1").arg(Index));
    child->SetParentComponent(Parent);
    return child;
}

} // namespace

// Where a new object takes something from those made before it at its place, a value equal to
// what a lone new one holds is still written: a part takes the depth of the first of its class,
// an item its name from its place.
TEST(WriterComparedWithNew, PartsTakingFromThoseBeforeThemReadBack) {
    RegisterClasses({TNwPart::StaticClass(), TNwFollower::StaticClass()});
    const std::vector<TNewObjectCase> cases = {
        {"a second part back at the depth of a part made alone",
         [](TNwPart* P) {
             AddFollower(P, 1)->Depth = 5;
             AddFollower(P, 2)->Depth = 20;
         }},
        {"an item renamed to the first item's name",
         [](TNwPart* P) {
             for (int i = 0; i < 3; ++i)
                 P->Named()->Add();
             static_cast<TNwNamedItem*>(P->Named()->Items(2))->Name = QStringLiteral("Item1");
         }},
    };
    for (const TNewObjectCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNwPart saved(nullptr);
        c.Set(&saved);
        const std::string expected = WithChildren(&saved);
        EXPECT_EQ(ReadBack(&saved), expected);
        for (TNwPart* child : std::vector<TNwPart*>(saved.FChildren))
            delete child;
    }
    UnRegisterClasses({TNwPart::StaticClass(), TNwFollower::StaticClass()});
}

// A save of many parts holds the new objects of one part at a time beside what it saves (and
// the first of each class in its parent), not one per part until it ends.
TEST(WriterComparedWithNew, NewObjectsGoAsEachRecordEnds) {
    RegisterClasses({TNwPart::StaticClass(), TNwFollower::StaticClass()});
    constexpr int kParts = 40;
    {
        TNwPart saved(nullptr);
        for (int i = 0; i < kParts; ++i) {
            AddFollower(&saved, i + 1);
            saved.Named()->Add();
        }
        for (int i = 0; i < kParts; ++i)
            saved.Items()->Add();
        TNwFollower::Peak = TNwFollower::Live;
        TNwItem::Peak = TNwItem::Live;
        TMemoryStream stream;
        {
            TWriter writer(&stream, 4096);
            writer.SetCompareWithNew(true);
            writer.WriteRootComponent(&saved);
        }
        EXPECT_LE(TNwFollower::Peak - kParts, 2);
        EXPECT_LE(TNwItem::Peak - kParts, 2);
        for (TNwPart* child : std::vector<TNwPart*>(saved.FChildren))
            delete child;
    }
    EXPECT_EQ(TNwFollower::Live, 0);
    UnRegisterClasses({TNwPart::StaticClass(), TNwFollower::StaticClass()});
}

// A knob whose turn sets its owner's level, in a part that holds it under two names and whose
// level turns the knob back: giving the new part one value changes another, compared before or
// after it, and the knob is met twice.
class TNwTwin;
class TNwKnob : public TPersistent {
    ORVO_CLASS(TNwKnob, TPersistent)
public:
    explicit TNwKnob(TNwTwin* Owner = nullptr) : FOwner(Owner) {}
    int Turn = 0;
    int GetTurn() const { return Turn; }
    void SetTurn(int Value);

private:
    TNwTwin* FOwner;
};

class TNwTwin : public TComponent {
    ORVO_CLASS(TNwTwin, TComponent)
public:
    explicit TNwTwin(TComponent* AOwner) : TComponent(AOwner) {}
    int Level = 0;
    int GetLevel() const { return Level; }
    void SetLevel(int Value) {
        Level = Value;
        FKnob.Turn = 0;
    }
    TNwKnob* Knob() { return &FKnob; }

private:
    TNwKnob FKnob{this};
};

void TNwKnob::SetTurn(int Value) {
    Turn = Value;
    if (FOwner) FOwner->Level = Value * 10;
}

// A part whose mark follows the count of its rows as they change (after its size and mark):
// what a new part's rows go through as its items are compared changes a value compared before.
class TNwTally;
class TNwRows : public TCollection {
    ORVO_CLASS(TNwRows, TCollection)
public:
    explicit TNwRows(TNwTally* Owner = nullptr) : TCollection(TNwItem::StaticClass()), FOwner(Owner) {}
    void Update(TCollectionItem* Item) override;

private:
    TNwTally* FOwner;
};

class TNwTally : public TComponent {
    ORVO_CLASS(TNwTally, TComponent)
public:
    explicit TNwTally(TComponent* AOwner) : TComponent(AOwner) {}
    int Size = 0;
    int Mark = 0;
    TCollection* Rows() { return &FRows; }

private:
    TNwRows FRows{this};
};

void TNwRows::Update(TCollectionItem* Item) {
    TCollection::Update(Item);
    if (FOwner) FOwner->Mark = Count() + 1;
}

ORVO_IMPLEMENT_CLASS(TNwKnob, TPersistent)
ORVO_IMPLEMENT_CLASS(TNwTwin, TComponent)
ORVO_IMPLEMENT_CLASS(TNwRows, TCollection)
ORVO_IMPLEMENT_CLASS(TNwTally, TComponent)

ORVO_PUBLISHED(TNwKnob) {
    P.Property("Turn", &TNwKnob::GetTurn, &TNwKnob::SetTurn).Default(0);
}
ORVO_PUBLISHED(TNwTwin) {
    P.Property("Knob", &TNwTwin::Knob);
    P.Property("Level", &TNwTwin::GetLevel, &TNwTwin::SetLevel).Default(0);
    P.Property("Again", &TNwTwin::Knob);
}
ORVO_PUBLISHED(TNwTally) {
    P.Property("Size", &TNwTally::Size).Default(0);
    P.Property("Mark", &TNwTally::Mark).Default(0);
    P.Property("Rows", &TNwTally::Rows);
}

// A part whose early value's setter sets its late value from the middle one, and whose middle
// value's setter moves the early one back: a value written again before the last change (the
// middle one) changes a value after it, which the first pass found equal.
class TNwRelay : public TComponent {
    ORVO_CLASS(TNwRelay, TComponent)
public:
    explicit TNwRelay(TComponent* AOwner) : TComponent(AOwner) {}
    int Early = 0;
    int Middle = 0;
    int Late = 0;
    int GetEarly() const { return Early; }
    void SetEarly(int Value) {
        Early = Value;
        Late = Value + Middle;
    }
    int GetMiddle() const { return Middle; }
    void SetMiddle(int Value) {
        Middle = Value;
        Early = -Value;
    }
};

ORVO_IMPLEMENT_CLASS(TNwRelay, TComponent)

ORVO_PUBLISHED(TNwRelay) {
    P.Property("Early", &TNwRelay::GetEarly, &TNwRelay::SetEarly).Default(0);
    P.Property("Middle", &TNwRelay::GetMiddle, &TNwRelay::SetMiddle).Default(0);
    P.Property("Late", &TNwRelay::Late).Default(0);
}

namespace {
// Component written compared with new objects, its values compared again after a change all of
// them or only up to the last value given to the new object.
QByteArray WrittenWithNew(TComponent* Component, bool CompareAllAgain) {
    TMemoryStream stream;
    {
        TWriter writer(&stream, 4096);
        writer.SetCompareWithNew(true);
        writer.SetCompareAllAgain(CompareAllAgain);
        writer.WriteRootComponent(Component);
    }
    return QByteArray(static_cast<const char*>(stream.Memory()), qsizetype(stream.Size()));
}
} // namespace

// The values compared after the last one given to a new object are not compared again: the
// bytes are those of comparing every value again, whatever the setters do to each other, where
// an object is met twice, where a collection changes its owner, where a value written again
// changes one after the last change, in children and in items.
TEST(WriterComparedWithNew, ComparingAgainOnlyBeforeTheLastChangeWritesTheSameBytes) {
    RegisterClasses({TNwPart::StaticClass(), TNwFollower::StaticClass()});
    const std::vector<TNewObjectCase> cases = {
        {"nothing changed", [](TNwPart*) {}},
        {"a later setter changing an earlier value",
         [](TNwPart* P) {
             P->SetFlat(true);
             P->Depth = 3;
         }},
        {"a clear fill given a colour, then its style set back",
         [](TNwPart* P) {
             P->Fill()->Color = 5;
             P->Back()->SetStyle(nsClear);
             P->Title.clear();
         }},
        {"items and children, each changed by a later setter",
         [](TNwPart* P) {
             static_cast<TNwItem*>(P->Items()->Add())->Width = 7;
             P->Named()->Add();
             TNwFollower* f = AddFollower(P, 1);
             f->SetFlat(true);
             f->Depth = 4;
             f->Fill()->Color = 2;
             AddFollower(P, 2)->Shown = true;
         }},
    };
    for (const TNewObjectCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNwPart saved(nullptr);
        c.Set(&saved);
        EXPECT_EQ(WrittenWithNew(&saved, false), WrittenWithNew(&saved, true));
        for (TNwPart* child : std::vector<TNwPart*>(saved.FChildren))
            delete child;
    }
    UnRegisterClasses({TNwPart::StaticClass(), TNwFollower::StaticClass()});
    // The knob's last change is where it is met the second time: the values between its two
    // places are compared again.
    RegisterClass(TNwTwin::StaticClass());
    for (const int level : {0, 5, 30}) {
        SCOPED_TRACE("level " + std::to_string(level));
        TNwTwin twin(nullptr);
        twin.Knob()->Turn = 1;
        twin.Level = level;
        const QByteArray part = WrittenWithNew(&twin, false);
        EXPECT_EQ(part, WrittenWithNew(&twin, true));
        EXPECT_TRUE(part.contains("Again.Turn"));
    }
    UnRegisterClasses({TNwTwin::StaticClass()});
    // The last value given is the size, but the rows changed the new part's mark after it.
    RegisterClass(TNwTally::StaticClass());
    {
        TNwTally tally(nullptr);
        tally.Size = 3;
        tally.Rows()->Add();
        tally.Mark = 0;
        EXPECT_EQ(WrittenWithNew(&tally, false), WrittenWithNew(&tally, true));
    }
    UnRegisterClasses({TNwTally::StaticClass()});
    // The pass that writes the early value again goes on past the middle one, where it would
    // stop had it changed nothing, to the late value the early one's setter changed: read back,
    // the late value is the saved one, not the one the setter left.
    RegisterClass(TNwRelay::StaticClass());
    {
        TNwRelay relay(nullptr);
        relay.SetMiddle(2);
        relay.SetEarly(1);
        relay.Late = 1;
        const QByteArray part = WrittenWithNew(&relay, false);
        EXPECT_EQ(part, WrittenWithNew(&relay, true));
        TMemoryStream stream;
        stream.WriteBuffer(part.constData(), int(part.size()));
        stream.SetPosition(0);
        TNwRelay read(nullptr);
        TReader reader(&stream, 4096);
        reader.ReadRootComponent(&read);
        EXPECT_EQ(read.Early, 1);
        EXPECT_EQ(read.Middle, 2);
        EXPECT_EQ(read.Late, 1);
    }
    UnRegisterClasses({TNwRelay::StaticClass()});
}
