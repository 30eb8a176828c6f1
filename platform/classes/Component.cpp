#include "platform/classes/Component.h"

#include "platform/classes/Action.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TComponent, TPersistent)

namespace {
// A component name: a letter or underscore, then letters, digits and underscores.
bool isValidIdent(const String& s) {
    if (s.isEmpty()) return false;
    auto alpha = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_';
    };
    if (!alpha(s[0])) return false;
    return std::all_of(s.begin() + 1, s.end(),
                       [&](QChar c) { return alpha(c) || (c.unicode() >= u'0' && c.unicode() <= u'9'); });
}

// From the end: an owner frees its components last first.
void eraseOne(std::vector<TComponent*>& v, TComponent* c) {
    const auto it = std::find(v.rbegin(), v.rend(), c);
    if (it != v.rend()) v.erase(std::next(it).base());
}

// The key of a name in the owner's index: names compare without regard to ASCII case.
String nameKey(const String& Name) {
    return UpperCase(Name);
}
} // namespace

TComponent::TComponent(TComponent* AOwner) {
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    Destroying();
    RemoveFreeNotifications();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::BeforeDestruction() {
    if (!FComponentState.Contains(csDestroying)) Destroying();
}

void TComponent::Destroying() {
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState << csDestroying;
    // Its handlers running, and the questions they ask, learn it goes.
    platform::detail::THandlerStack::Freed(this);
    for (TComponent* c : FComponents)
        c->Destroying();
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    const auto& list = FOwner->FComponents;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TComponent::SetComponentIndex(int Value) {
    const int current = ComponentIndex();
    if (current < 0) return;
    auto& list = FOwner->FComponents;
    const int count = static_cast<int>(list.size());
    Value = std::clamp(Value, 0, count - 1);
    if (Value == current) return;
    list.erase(list.begin() + current);
    list.insert(list.begin() + Value, this);
    FOwner->FHearersStale[opInsert] = FOwner->FHearersStale[opRemove] = true;
}

TComponent* TComponent::FindComponent(const String& AName) const {
    if (AName.isEmpty()) return nullptr;
    const auto [first, last] = FNameIndex.equal_range(nameKey(AName));
    if (first == last) return nullptr;
    if (std::next(first) == last) return first->second;
    // Two components of one name (only where a name was never validated): the first listed.
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::SetName(const String& NewName) {
    if (FName == NewName) return;
    if (!NewName.isEmpty() && !isValidIdent(NewName))
        throw EComponentError::CreateResFmt(&SInvalidName, {NewName});
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    ChangeName(NewName);
}

void TComponent::ChangeName(const String& NewName) {
    if (FOwner) FOwner->IndexName(this, false);
    FName = NewName;
    if (FOwner) FOwner->IndexName(this, true);
}

void TComponent::IndexName(TComponent* AComponent, bool Add) {
    if (AComponent->FName.isEmpty()) return;
    const String key = nameKey(AComponent->FName);
    if (Add) {
        FNameIndex.emplace(key, AComponent);
        return;
    }
    const auto [first, last] = FNameIndex.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second == AComponent) {
            FNameIndex.erase(it);
            return;
        }
}

// Asked of the owner (present or future) of AComponent; also checks a component that is
// about to be inserted here, so that no two owned components share a name.
void TComponent::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
    if (!AComponent || SameText(CurName, NewName)) return;
    const TComponent* found = FindComponent(NewName);
    if (found && found != AComponent) throw EComponentError::CreateResFmt(&SDuplicateName, {NewName});
}

void TComponent::ValidateContainer(TComponent* AComponent) {
    AComponent->ValidateInsert(this);
}

void TComponent::ValidateInsert(TComponent*) {}

void TComponent::InsertComponent(TComponent* AComponent) {
    AComponent->ValidateContainer(this);
    // The name must be free here before the component leaves its current owner, so a
    // refused insertion changes nothing.
    if (AComponent->FOwner != this) ValidateRename(AComponent, String(), AComponent->FName);
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    // Only an owned component can leave: clearing the owner of another owner's component
    // would leave it listed there, to be destroyed twice.
    if (!AComponent || AComponent->FOwner != this) return;
    ValidateRename(AComponent, AComponent->FName, String());
    // While this owner is being destroyed, a component nobody watches leaves quietly, as in
    // DestroyComponents: telling each of the others made freeing n components take n² steps.
    if (!FComponentState.Contains(csDestroying) || AComponent->FComponentState.Contains(csFreeNotification))
        Notification(AComponent, opRemove);
    ClearReference(AComponent);
    Remove(AComponent);
}

// A named component leaving its owner (freed or re-owned) is no longer reachable through
// the owner's published field of its name; a field pointing elsewhere is left alone.
void TComponent::ClearReference(TComponent* AComponent) {
    const String& name = AComponent->FName;
    if (name.isEmpty()) return;
    bool found = false;
    TObject* field = GetPublishedField(this, name, &found);
    if (found && field == AComponent) SetPublishedField(this, name, nullptr);
}

void TComponent::Insert(TComponent* AComponent) {
    const THearing hearing = Hearing();
    FComponents.push_back(AComponent);
    for (TOperation op : {opInsert, opRemove})
        if (AComponent->Hears(op)) FHearers[op].push_back(AComponent);
    AComponent->FOwner = this;
    IndexName(AComponent, true);
    HearingChanged(hearing);
}

void TComponent::Remove(TComponent* AComponent) {
    const THearing hearing = Hearing();
    IndexName(AComponent, false);
    AComponent->FOwner = nullptr;
    eraseOne(FComponents, AComponent);
    for (TOperation op : {opInsert, opRemove})
        eraseOne(FHearers[op], AComponent);
    HearingChanged(hearing);
}

void TComponent::SetIgnoresInsertions(bool Value) {
    const THearing hearing = Hearing();
    FIgnoresInsertions = Value;
    HearingChanged(hearing);
}

void TComponent::SetIgnoresRemovals(bool Value) {
    const THearing hearing = Hearing();
    FIgnoresRemovals = Value;
    HearingChanged(hearing);
}

bool TComponent::Hears(TOperation Operation) const {
    return !(Operation == opInsert ? FIgnoresInsertions : FIgnoresRemovals) || !FComponents.empty();
}

TComponent::THearing TComponent::Hearing() const {
    return {Hears(opInsert), Hears(opRemove)};
}

void TComponent::HearingChanged(THearing Before) {
    if (!FOwner) return;
    for (TOperation op : {opInsert, opRemove}) {
        const bool before = op == opInsert ? Before.Insertions : Before.Removals;
        const bool now = Hears(op);
        if (now == before) continue;
        if (now)
            FOwner->FHearersStale[op] = true;
        else
            eraseOne(FOwner->FHearers[op], this);
    }
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* instance = FComponents.back();
        // A component that others watch leaves through RemoveComponent, so that the
        // components owned here hear of it; the others leave quietly.
        if (instance->FComponentState.Contains(csFreeNotification))
            RemoveComponent(instance);
        else
            Remove(instance);
        FreeObject(instance);
    }
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove && AComponent) RemoveFreeNotification(AComponent);
    // Only the components that hear of insertions (or of removals) are told of one.
    if (FHearersStale[Operation]) {
        FHearers[Operation].clear();
        for (TComponent* c : FComponents)
            if (c->Hears(Operation)) FHearers[Operation].push_back(c);
        FHearersStale[Operation] = false;
    }
    const std::vector<TComponent*>& told = FHearers[Operation];
    // Last first; a handler may remove components, so the position is re-checked.
    int i = int(told.size()) - 1;
    while (i >= 0) {
        told[static_cast<size_t>(i)]->Notification(AComponent, Operation);
        --i;
        if (i >= int(told.size())) i = int(told.size()) - 1;
    }
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // Components of one owner hear of each other through the owner, unless one of them is
    // not told of removals there; others keep a link.
    if (!FOwner || AComponent->FOwner != FOwner || FIgnoresRemovals || AComponent->FIgnoresRemovals) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
            FFreeNotifies.push_back(AComponent);
            AComponent->FreeNotification(this);
        }
    }
    FComponentState << csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    // Links are kept both ways: without links of its own, no other component lists this one.
    if (!AComponent || FFreeNotifies.empty()) return;
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    eraseOne(FFreeNotifies, AComponent);
}

void TComponent::RemoveFreeNotifications() {
    // Each link is dropped on both sides before the other component is told, so a
    // Notification that does not call the inherited one cannot make this loop forever.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        other->RemoveNotification(this);
        other->Notification(this, opRemove);
    }
}

void TComponent::SetSubComponent(bool IsSubComponent) {
    if (IsSubComponent)
        FComponentStyle << csSubComponent;
    else
        FComponentStyle >> csSubComponent;
}

String TComponent::GetNamePath() const {
    return FName;
}

void TComponent::Loaded() {
    FComponentState >> csLoading;
}

void TComponent::Updating() {
    FComponentState << csUpdating;
}

void TComponent::Updated() {
    FComponentState >> csUpdating;
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    if (Value)
        FComponentState << csDesigning;
    else
        FComponentState >> csDesigning;
    if (SetChildren)
        for (TComponent* c : FComponents)
            c->SetDesigning(Value, true);
}

void TComponent::SetAncestor(bool Value) {
    if (Value)
        FComponentState << csAncestor;
    else
        FComponentState >> csAncestor;
    for (TComponent* c : FComponents)
        c->SetAncestor(Value);
}

void TComponent::SetInline(bool Value) {
    if (Value)
        FComponentState << csInline;
    else
        FComponentState >> csInline;
}

void TComponent::GetChildren(TGetChildProc, TComponent*) {}

TComponent* TComponent::GetChildOwner() {
    return nullptr;
}

TComponent* TComponent::GetChildParent() {
    return this;
}

bool TComponent::HasParent() const {
    return false;
}

TComponent* TComponent::GetParentComponent() const {
    return nullptr;
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::SetChildOrder(TComponent*, int) {}

// Reading and writing a component's own state belong to the component streaming, which
// provides the bodies; without it a component streams nothing of its own.
void TComponent::ReadState(TReader*) {}

void TComponent::WriteState(TWriter*) {}

bool TComponent::ExecuteAction(TBasicAction* Action) {
    if (!Action || !Action->HandlesTarget(this)) return false;
    Action->ExecuteTarget(this);
    return true;
}

bool TComponent::UpdateAction(TBasicAction* Action) {
    if (!Action || !Action->HandlesTarget(this)) return false;
    Action->UpdateTarget(this);
    return true;
}
