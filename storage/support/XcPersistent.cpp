/*
 * Provides a component base whose owner may be any TPersistent and that marks itself a
 * subcomponent. It also provides a property base that holds back change notifications during a
 * nested update count.
 */
#include "storage/support/XcPersistent.h"

ORVO_IMPLEMENT_CLASS(TXcPersistent, TComponent)
ORVO_IMPLEMENT_CLASS(TXcPersistentProperty, TXcPersistent)

TXcPersistent::TXcPersistent(TPersistent* AOwner)
    : TComponent(dynamic_cast<TComponent*>(AOwner)), FOwner(AOwner) {
    SetSubComponent(true);
}

// Prefixes the owner's name path and a dot when the owner has an owner of its own or is a
// subcomponent, and its path is not empty. For example, owner path "Form1.Store" and name "Font"
// give "Form1.Store.Font".
String TXcPersistent::GetNamePath() const {
    String result = TComponent::GetNamePath();
    if (!FOwner) return result;
    bool ownerCounts = FOwner->GetOwner() != nullptr;
    if (auto* c = dynamic_cast<TComponent*>(FOwner))
        ownerCounts = ownerCounts || c->ComponentStyle().Contains(csSubComponent);
    if (!ownerCounts) return result;
    const String ownerPath = FOwner->GetNamePath();
    if (ownerPath.isEmpty()) return result;
    return ownerPath + u'.' + result;
}

// Only the outermost BeginUpdate fires OnChanging; nested calls only count.
void TXcPersistentProperty::BeginUpdate() {
    if (FUpdateCount == 0) UpdateStateChanged(true);
    ++FUpdateCount;
}

void TXcPersistentProperty::EndUpdate() {
    // Unbalanced EndUpdate calls are ignored; OnChanged fires when the count returns to zero.
    if (FUpdateCount == 0) return;
    --FUpdateCount;
    if (FUpdateCount == 0) UpdateStateChanged(false);
}

// Suppressed while an update is in progress.
void TXcPersistentProperty::NotifyChanged() {
    if (FUpdateCount == 0 && OnChanged) OnChanged.FireOrStop(this, this);
}

void TXcPersistentProperty::NotifyChanging() {
    if (FUpdateCount == 0 && OnChanging) OnChanging.FireOrStop(this, this);
}

// Per-property notifications fire even between BeginUpdate and EndUpdate.
void TXcPersistentProperty::NotifyPropertyChanged(const String& PropName) {
    OnChangedProperty.FireOrStop(this, this, PropName);
}

void TXcPersistentProperty::NotifyPropertyChanging(const String& PropName) {
    OnChangingProperty.FireOrStop(this, this, PropName);
}

void TXcPersistentProperty::UpdateStateChanged(bool Updating) {
    if (Updating)
        NotifyChanging();
    else
        NotifyChanged();
}
