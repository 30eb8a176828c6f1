/*
 * Exercises TComponent ownership: destruction order, naming rules, name lookup, moving between
 * owners, child order and free notifications. TProbe logs the state its destructor sees and the
 * insert and remove notices it receives. TRefHolder keeps a reference that it clears on an
 * opRemove notice through FreeNotification. TRudeHolder clears its reference without calling the
 * inherited Notification. The names helper turns an owner's children into a comma-joined string so
 * that order can be compared.
 */
#include "platform/classes/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Logs its destruction (with the state its destructor saw) and the notifications it gets.
class TProbe : public TComponent {
    ORVO_CLASS(TProbe, TComponent)
public:
    TProbe(TComponent* AOwner, std::vector<std::string>* log = nullptr, const char* name = "")
        : TComponent(AOwner), log_(log) {
        // Sets a name only when the string is non-empty, so probes built without one keep the
        // empty name.
        if (*name) SetName(name);
    }
    ~TProbe() override {
        // Records "~Name", plus " destroying" when csDestroying was already set by the time this
        // destructor ran.
        if (log_)
            log_->push_back("~" + Name().toStdString() +
                            (ComponentState().Contains(csDestroying) ? " destroying" : ""));
    }
    std::vector<std::string> notices;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // Records "+" or "-" followed by the component's name as it is when the notice arrives,
        // which is empty for an insert that happens before SetName.
        notices.push_back((Operation == opInsert ? "+" : "-") + AComponent->Name().toStdString());
    }

private:
    std::vector<std::string>* log_;
};
ORVO_IMPLEMENT_CLASS(TProbe, TComponent)

// Refers to another component through a property and forgets it when it dies.
class TRefHolder : public TComponent {
    ORVO_CLASS(TRefHolder, TComponent)
public:
    using TComponent::TComponent;
    ~TRefHolder() override {
        // Hands the reference as it stands at death back to the test, which checks that it was
        // cleared before the holder died.
        if (heldAtDeath) *heldAtDeath = FTarget;
    }
    TComponent** heldAtDeath = nullptr;
    TComponent* Target() const { return FTarget; }
    // Unsubscribes from the old target first, so a replaced or cleared target no longer sends this
    // holder a notice when it is freed.
    void SetTarget(TComponent* Value) {
        if (FTarget) FTarget->RemoveFreeNotification(this);
        FTarget = Value;
        if (FTarget) FTarget->FreeNotification(this);
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // A notice about any other component is ignored, and only the removal of the current
        // target clears it.
        if (Operation == opRemove && AComponent == FTarget) FTarget = nullptr;
    }

private:
    TComponent* FTarget = nullptr;
};
ORVO_IMPLEMENT_CLASS(TRefHolder, TComponent)

// Forgets its target without calling the inherited Notification.
class TRudeHolder : public TComponent {
    ORVO_CLASS(TRudeHolder, TComponent)
public:
    using TComponent::TComponent;
    TComponent* target = nullptr;
    int told = 0;

protected:
    void Notification(TComponent* AComponent, TOperation) override {
        ++told;
        if (AComponent == target) target = nullptr;
    }
};
ORVO_IMPLEMENT_CLASS(TRudeHolder, TComponent)

std::string names(const TComponent& owner) {
    std::string r;
    // For children A, B and C this yields "A,B,C", in Components order.
    for (int i = 0; i < owner.ComponentCount(); ++i)
        r += (i ? "," : "") + owner.Components(i)->Name().toStdString();
    return r;
}
} // namespace

TEST(Component, OwnerDestroysOwnedComponentsLastFirstAfterMarkingThemDestroying) {
    std::vector<std::string> log;
    auto* form = new TProbe(nullptr, &log, "Form");
    new TProbe(form, &log, "A");
    auto* b = new TProbe(form, &log, "B");
    new TProbe(b, &log, "B1");
    new TProbe(form, &log, "C");
    EXPECT_EQ(names(*form), "A,B,C");
    EXPECT_EQ(b->Owner(), form);
    FreeObject(form);
    // The owner logs first and is already marked destroying. Its children follow
    // last-created-first, C then B then A, and B destroys its own child B1 before A goes.
    EXPECT_EQ(log, (std::vector<std::string>{"~Form destroying", "~C destroying", "~B destroying",
                                             "~B1 destroying", "~A destroying"}));
}

TEST(Component, DeletingAnOwnedComponentRemovesItFromItsOwnerAndTellsTheOthers) {
    TProbe form(nullptr, nullptr, "Form");
    auto* a = new TProbe(&form, nullptr, "A");
    auto* b = new TProbe(&form, nullptr, "B");
    // A is told of B's insertion, which happens in B's constructor, before B is named.
    EXPECT_EQ(a->notices, (std::vector<std::string>{"+"}));
    // Removes b from form's list and sends opRemove to the owner and to the remaining sibling.
    delete b;
    EXPECT_EQ(names(form), "A");
    EXPECT_EQ(form.notices.back(), "-B");
    EXPECT_EQ(a->notices.back(), "-B");
    EXPECT_EQ(form.FindComponent("b"), nullptr);
    // With B gone, A is the only child and keeps index 0.
    EXPECT_EQ(a->ComponentIndex(), 0);
}

TEST(Component, NamesAreIdentifiersUniqueInTheOwnerIgnoringCase) {
    TComponent form(nullptr);
    auto* a = new TComponent(&form);
    auto* b = new TComponent(&form);
    struct Case {
        const char* name;
        bool valid;
    };
    // A valid name starts with a letter or underscore and continues with letters, digits or
    // underscores. A digit first, a space, a dot, a lone hyphen or a non-ASCII letter is refused.
    const Case cases[] = {{"Button1", true}, {"_x", true},   {"a_1", true},    {"1a", false},
                          {"a b", false},    {"a.b", false}, {"Grüße", false}, {"-", false}};
    for (const Case& c : cases) {
        try {
            a->SetName(QString::fromUtf8(c.name));
            EXPECT_TRUE(c.valid) << c.name << " accepted";
        } catch (const EComponentError& e) {
            EXPECT_FALSE(c.valid) << c.name << " refused";
            EXPECT_EQ(e.Message,
                      QStringLiteral("'%1' is not a valid component name").arg(QString::fromUtf8(c.name)));
        }
    }
    a->SetName("Chart1");
    EXPECT_EQ(form.FindComponent("CHART1"), a);
    try {
        // Names are compared ignoring case, so "chart1" clashes with "Chart1". The refused rename
        // leaves b's name empty, as the next check shows.
        b->SetName("chart1");
        ADD_FAILURE() << "duplicate name accepted";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message, "A component named chart1 already exists");
    }
    EXPECT_EQ(b->Name(), "");
    a->SetName("CHART1"); // its own name in another case
    EXPECT_EQ(a->Name(), "CHART1");
    a->SetName("");
    b->SetName(""); // unnamed components may be many
    // An empty name is never matched, even though two children have it.
    EXPECT_EQ(form.FindComponent(""), nullptr);

    TComponent loose1(nullptr), loose2(nullptr);
    loose1.SetName("Same");
    loose2.SetName("Same"); // no owner, nothing to clash with
    // An unowned component's name path is just its own name.
    EXPECT_EQ(loose2.GetNamePath(), "Same");
}

TEST(Component, FindComponentFollowsRenamesMovesAndFreeing) {
    TComponent form(nullptr), other(nullptr);
    std::vector<TComponent*> many;
    // Three hundred named children; each rename, move and free below must keep lookup by name
    // current.
    for (int i = 0; i < 300; ++i) {
        many.push_back(new TComponent(&form));
        many.back()->SetName(QStringLiteral("Series%1").arg(i));
    }
    EXPECT_EQ(form.FindComponent("series150"), many[150]);
    many[150]->SetName("Renamed");
    // After the rename, the old name "Series150" is no longer found.
    EXPECT_EQ(form.FindComponent("Series150"), nullptr) << "the old name is free";
    EXPECT_EQ(form.FindComponent("RENAMED"), many[150]);
    many[151]->SetName("Series150"); // the freed name can be taken
    EXPECT_EQ(form.FindComponent("series150"), many[151]);

    // Moving the child to another owner takes its name out of form's lookup.
    other.InsertComponent(many[10]);
    EXPECT_EQ(form.FindComponent("Series10"), nullptr);
    EXPECT_EQ(other.FindComponent("Series10"), many[10]);
    auto* clone = new TComponent(&form);
    clone->SetName("Series10"); // taken only in the other owner
    EXPECT_EQ(form.FindComponent("Series10"), clone);

    // Deleting a child, or clearing its name, frees that name, while the other names are still
    // found.
    delete many[20];
    EXPECT_EQ(form.FindComponent("Series20"), nullptr);
    many[21]->SetName("");
    EXPECT_EQ(form.FindComponent("Series21"), nullptr);
    EXPECT_EQ(form.FindComponent("Series299"), many[299]);
}

TEST(Component, ReowningMovesTheComponentAndRefusesANameClash) {
    TProbe first(nullptr, nullptr, "First"), second(nullptr, nullptr, "Second");
    auto* x = new TProbe(&first, nullptr, "X");
    new TProbe(&second, nullptr, "Y");
    auto* clash = new TProbe(&second, nullptr, "X2");

    // Moving x sends "-X" to the old owner and "+X" to the new one.
    second.InsertComponent(x);
    EXPECT_EQ(x->Owner(), &second);
    EXPECT_EQ(first.ComponentCount(), 0);
    EXPECT_EQ(first.notices.back(), "-X");
    EXPECT_EQ(second.notices.back(), "+X");

    auto* other = new TProbe(&first, nullptr, "Z");
    other->SetName("Y");
    // The clash is with Y already owned by second, compared the same way as SetName.
    EXPECT_THROW(second.InsertComponent(other), EComponentError);
    EXPECT_EQ(other->Owner(), &first) << "a refused insertion leaves the component where it was";

    // The removed component has no owner, so the test must delete it itself, at the end.
    second.RemoveComponent(clash);
    EXPECT_EQ(clash->Owner(), nullptr);
    first.RemoveComponent(x); // not first's: ignored
    EXPECT_EQ(x->Owner(), &second);
    delete clash;
}

TEST(Component, ComponentIndexReordersAndIsClamped) {
    TComponent form(nullptr);
    std::vector<TComponent*> c;
    for (const char* n : {"A", "B", "C", "D"}) {
        c.push_back(new TComponent(&form));
        c.back()->SetName(n);
    }
    // Moving A from index 0 to index 2 shifts B and C down, giving B,C,A,D.
    c[0]->SetComponentIndex(2);
    EXPECT_EQ(names(form), "B,C,A,D");
    // A negative index is clamped to 0, and an index past the end to the last slot, 3.
    c[3]->SetComponentIndex(-5);
    EXPECT_EQ(names(form), "D,B,C,A");
    c[1]->SetComponentIndex(99);
    EXPECT_EQ(names(form), "D,C,A,B");
    EXPECT_EQ(c[1]->ComponentIndex(), 3);
    // Index 4 is past the four children and throws EListError instead of clamping.
    EXPECT_THROW(form.Components(4), EListError);
    TComponent loose(nullptr);
    EXPECT_EQ(loose.ComponentIndex(), -1);
    // Without an owner there is no list to reorder, and the call does not throw.
    loose.SetComponentIndex(0);
}

TEST(Component, FreeNotificationClearsReferencesAcrossOwnersAndWithinOne) {
    struct Case {
        const char* what;
        bool sameOwner;
        bool viaOwner; // the target dies with its owner rather than alone
    };
    const Case cases[] = {{"other owner, target deleted", false, false},
                          {"other owner, target dies with its owner", false, true},
                          {"same owner, target deleted", true, false},
                          {"same owner, owner destroyed", true, true}};
    for (const Case& c : cases) {
        auto* holderOwner = new TComponent(nullptr);
        auto* targetOwner = c.sameOwner ? holderOwner : new TComponent(nullptr);
        auto* holder = new TRefHolder(holderOwner);
        // Created after the holder, so a shared owner destroys the target first.
        auto* target = new TComponent(targetOwner);
        TRefHolder watcher(nullptr);
        holder->SetTarget(target);
        watcher.SetTarget(target);
        // Starts as the target, so it becomes null only if the holder's reference was cleared
        // before its destructor ran.
        TComponent* heldAtDeath = target;
        holder->heldAtDeath = &heldAtDeath;

        if (c.viaOwner)
            FreeObject(targetOwner);
        else
            FreeObject(target);
        // When the shared owner was destroyed, the holder went with it, so its Target is not read
        // and it is not freed twice.
        if (!(c.sameOwner && c.viaOwner)) {
            EXPECT_EQ(holder->Target(), nullptr) << c.what;
            FreeObject(holderOwner);
        }
        // Only when the target was deleted alone from a separate owner is that owner still alive
        // here.
        if (!c.sameOwner && !c.viaOwner) FreeObject(targetOwner);
        // In every case the holder's destructor saw a cleared reference, and the unowned watcher
        // was cleared too.
        EXPECT_EQ(heldAtDeath, nullptr) << c.what;
        EXPECT_EQ(watcher.Target(), nullptr) << c.what;
    }
}

TEST(Component, RemovedOrOutlivedFreeNotificationsAreNotSent) {
    auto* target = new TComponent(nullptr);
    TRefHolder holder(nullptr);
    holder.SetTarget(target);
    // Clearing the target also removes the holder's free notification, so freeing the target does
    // not reach it.
    holder.SetTarget(nullptr);
    TRudeHolder rude(nullptr);
    rude.target = target;
    target->FreeNotification(&rude);
    FreeObject(target); // terminates although rude does not call the inherited Notification
    EXPECT_EQ(rude.target, nullptr);
    // The rude holder got exactly one notice, for the target's destruction.
    EXPECT_EQ(rude.told, 1);

    // A watcher that dies first is forgotten by its target.
    auto* target2 = new TComponent(nullptr);
    auto* watcher = new TRefHolder(nullptr);
    watcher->SetTarget(target2);
    FreeObject(watcher);
    FreeObject(target2); // must not notify the freed watcher
    SUCCEED();
}

TEST(Component, StateStyleTagAndMetaclass) {
    TProbe form(nullptr);
    // A fresh component starts with an empty state set.
    EXPECT_TRUE(form.ComponentState().empty());
    // Tag holds a pointer-sized integer, so a pointer survives a round trip through it.
    form.SetTag(reinterpret_cast<NativeInt>(&form));
    EXPECT_EQ(reinterpret_cast<TProbe*>(form.Tag()), &form);
    form.SetSubComponent(true);
    EXPECT_TRUE(form.ComponentStyle().Contains(csSubComponent));
    EXPECT_TRUE(form.ComponentStyle().Contains(csInheritable));
    form.SetSubComponent(false);
    EXPECT_FALSE(form.ComponentStyle().Contains(csSubComponent));

    // Creating through the metaclass builds a TProbe owned by form, which frees it when form dies.
    TObject* made = TProbe::StaticClass()->CreateComponent(&form);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(As<TComponent>(made)->Owner(), &form);
    EXPECT_EQ(made->ClassName(), "TProbe");
    EXPECT_EQ(form.ClassParent(), TComponent::StaticClass());
    // An unowned component's GetOwner is null.
    EXPECT_EQ(form.GetOwner(), nullptr);
}
