/*
 * Connects actions to the lists that hold them, to the controls that show them through links, and
 * to the forms that can run them. A list owns an ordered vector of contained actions; joining or
 * leaving goes through SetActionList, which keeps each action's back pointer and its free
 * notification in step with that vector. A custom action's property setter first tells every
 * client link, then stores the value, then reports the change. Running an action tries the list's
 * OnExecute, then the base action, then the active control, the form and its visible controls.
 */
#include "platform/controls/ActnList.h"

#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Control.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Screen.h"
#include "platform/controls/WinControl.h"
#include "platform/graphics/ImageList.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TContainedAction, TBasicAction)
ORVO_IMPLEMENT_CLASS(TCustomAction, TContainedAction)
ORVO_IMPLEMENT_CLASS(TAction, TCustomAction)
ORVO_IMPLEMENT_CLASS(THintAction, TCustomAction)
ORVO_IMPLEMENT_CLASS(TCustomActionList, TComponent)
ORVO_IMPLEMENT_CLASS(TActionList, TCustomActionList)
ORVO_IMPLEMENT_CLASS(TActionLink, TBasicActionLink)
ORVO_IMPLEMENT_CLASS(TControlActionLink, TActionLink)

// ---- TContainedAction ----

TContainedAction::TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}

// Leaving the list here takes this action out of the list's vector, so the list is not left
// holding a freed pointer.
TContainedAction::~TContainedAction() {
    SetActionList(nullptr);
}

// Removes the action from the old list before adding it to the new one, so an action is in at most
// one list. Passing the same list is a no-op, which keeps AddAction from pushing a duplicate.
void TContainedAction::SetActionList(TCustomActionList* Value) {
    if (Value == FActionList) return;
    if (FActionList) FActionList->RemoveAction(this);
    if (Value) Value->AddAction(this);
}

void TContainedAction::SetCategory(const String& Value) {
    if (Value == FCategory) return;
    FCategory = Value;
    Change();
}

int TContainedAction::Index() const {
    if (!FActionList) return -1;
    const auto& list = FActionList->FActions;
    // Returns the action's position in its list's vector, or -1 when it has no list.
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

// The list's OnExecute gets the first chance. Only when neither it nor the base action handles the
// action is it routed to the active form.
bool TContainedAction::Execute() {
    if (FActionList && FActionList->ExecuteAction(this)) return true;
    if (TBasicAction::Execute()) return true;
    return ExecuteActionOnActiveForm(this);
}

TComponent* TContainedAction::GetParentComponent() const {
    return FActionList ? static_cast<TComponent*>(FActionList) : TBasicAction::GetParentComponent();
}

void TContainedAction::SetParentComponent(TComponent* Value) {
    // A parent that is not an action list is ignored, so the action keeps whatever list it already
    // has.
    if (auto* list = dynamic_cast<TCustomActionList*>(Value)) SetActionList(list);
}

// ---- TCustomAction ----

TCustomAction::TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

// Tells every client link first (a link compares its client with the old value), then
// the caller stores the value and the action reports the change.
template <class V, class F> void TCustomAction::Propagate(F Setter, const V& Value) {
    for (int i = 0; i < ClientCount(); ++i)
        if (auto* link = dynamic_cast<TActionLink*>(Clients(i))) (link->*Setter)(Value);
}

void TCustomAction::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    // The links run before FCaption is stored because a link compares its control with the
    // action's old value. Storing first would make every control look unlinked, so none would
    // follow the change.
    Propagate(&TActionLink::SetCaption, Value);
    FCaption = Value;
    Change();
}

void TCustomAction::SetChecked(bool Value) {
    if (Value == FChecked) return;
    Propagate(&TActionLink::SetChecked, Value);
    FChecked = Value;
    // Checking an action with a positive group index unchecks every other action in the same list
    // and group. Those calls pass false, so they never reach this loop again.
    if (Value && FGroupIndex > 0 && ActionList()) {
        for (int i = 0; i < ActionList()->ActionCount(); ++i) {
            auto* other = dynamic_cast<TCustomAction*>(ActionList()->Actions(i));
            if (other && other != this && other->FGroupIndex == FGroupIndex) other->SetChecked(false);
        }
    }
    Change();
}

void TCustomAction::SetEnabled(bool Value) {
    if (Value == FEnabled) return;
    Propagate(&TActionLink::SetEnabled, Value);
    FEnabled = Value;
    Change();
}

void TCustomAction::SetGroupIndex(int Value) {
    if (Value == FGroupIndex) return;
    Propagate(&TActionLink::SetGroupIndex, Value);
    FGroupIndex = Value;
    Change();
}

void TCustomAction::SetHint(const String& Value) {
    if (Value == FHint) return;
    Propagate(&TActionLink::SetHint, Value);
    FHint = Value;
    Change();
}

void TCustomAction::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    Propagate(&TActionLink::SetImageIndex, Value);
    FImageIndex = Value;
    Change();
}

void TCustomAction::SetVisible(bool Value) {
    if (Value == FVisible) return;
    Propagate(&TActionLink::SetVisible, Value);
    FVisible = Value;
    Change();
}

void TCustomAction::SetAutoCheck(bool Value) {
    if (Value == FAutoCheck) return;
    FAutoCheck = Value;
    Change();
}

bool TCustomAction::Execute() {
    Update();
    if (!FEnabled) return false;
    // Only AutoCheck actions toggle. An unchecked action becomes checked. A checked action becomes
    // unchecked only when GroupIndex is 0, so with GroupIndex 2 a checked action stays checked, as
    // in a radio group.
    if (FAutoCheck && (!FChecked || FGroupIndex == 0)) SetChecked(!FChecked);
    return TContainedAction::Execute();
}

THintAction::THintAction(TComponent* AOwner) : TCustomAction(AOwner) {
    SetDisableIfNoHandler(false);
}

// ---- TCustomActionList ----

TCustomActionList::TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomActionList::~TCustomActionList() {
    // Each call erases the last action from FActions through RemoveAction, so the loop ends once
    // the vector is empty.
    while (!FActions.empty())
        FActions.back()->SetActionList(nullptr);
    SetImages(nullptr);
}

// Registering a free notification lets Notification clear FImages when the image list is
// destroyed.
void TCustomActionList::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (FImages) FImages->FreeNotification(this);
}

bool TCustomActionList::ExecuteAction(TBasicAction* Action) {
    // handled starts false, and the result is whatever the OnExecute handler leaves in it.
    bool handled = false;
    OnExecute.FireOrStop(this, Action, handled);
    return handled;
}

void TCustomActionList::GetChildren(TGetChildProc Proc, TComponent* Root) {
    for (TContainedAction* a : FActions)
        if (a->Owner() == Root) Proc.FireOrStop(this, a);
}

void TCustomActionList::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FImages) FImages = nullptr;
    // A destroyed action leaves the list, so neither FActions nor the action's back pointer
    // outlives it.
    if (auto* a = dynamic_cast<TContainedAction*>(AComponent)) RemoveAction(a);
}

void TCustomActionList::AddAction(TContainedAction* Action) {
    FActions.push_back(Action);
    Action->FActionList = this;
    // The free notification lets Notification remove the action from FActions if it is destroyed
    // while still in the list.
    Action->FreeNotification(this);
}

void TCustomActionList::RemoveAction(TContainedAction* Action) {
    const auto it = std::find(FActions.begin(), FActions.end(), Action);
    // An action that is not in the list is ignored.
    if (it == FActions.end()) return;
    FActions.erase(it);
    Action->FActionList = nullptr;
    Action->RemoveFreeNotification(this);
}

// ---- links ----

TCustomAction* TActionLink::CustomAction() const {
    return dynamic_cast<TCustomAction*>(FAction);
}

TControlActionLink::TControlActionLink(TObject* AClient)
    : TActionLink(AClient), FClient(dynamic_cast<TControl*>(AClient)) {}

bool TControlActionLink::IsCaptionLinked() {
    // The control follows the action only while its caption still equals the action's current one.
    // A control whose caption was set by other means keeps that caption.
    return TActionLink::IsCaptionLinked() && FClient && FClient->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() {
    return TActionLink::IsEnabledLinked() && FClient && FClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHintLinked() {
    return TActionLink::IsHintLinked() && FClient && FClient->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() {
    return TActionLink::IsVisibleLinked() && FClient && FClient->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() {
    // The click handler counts as linked only while it is the same event as the action's
    // OnExecute.
    return FAction && FClient && FClient->OnClick == FAction->OnExecute;
}

void TControlActionLink::SetCaption(const String& Value) {
    if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TControlActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TControlActionLink::SetHint(const String& Value) {
    if (IsHintLinked()) FClient->SetHint(Value);
}

void TControlActionLink::SetVisible(bool Value) {
    if (IsVisibleLinked()) FClient->SetVisible(Value);
}

void TControlActionLink::SetOnExecute(const TNotifyEvent& Value) {
    if (IsOnExecuteLinked()) FClient->OnClick = Value;
}

// ---- routing ----

namespace {
// Searches depth first in child order, skipping hidden controls together with everything inside
// them. The first control that handles the action ends the search.
bool TraverseClients(TWinControl* Container, TBasicAction* Action) {
    for (int i = 0; i < Container->ControlCount(); ++i) {
        TControl* c = Container->Controls(i);
        if (!c->Visible()) continue;
        if (c->ExecuteAction(Action)) return true;
        if (auto* w = dynamic_cast<TWinControl*>(c); w && TraverseClients(w, Action)) return true;
    }
    return false;
}
} // namespace

bool ExecuteActionOnForm(TCustomForm* Form, TBasicAction* Action) {
    if (!Form || !Action) return false;
    // Tries the active control first, then the form itself, then every visible control on it.
    if (TWinControl* active = Form->ActiveControl(); active && active->ExecuteAction(Action)) return true;
    if (Form->ExecuteAction(Action)) return true;
    return TraverseClients(Form, Action);
}

bool ExecuteActionOnActiveForm(TBasicAction* Action) {
    // Uses the screen's active form, or the main form when there is none. With neither,
    // ExecuteActionOnForm returns false.
    TCustomForm* form = Screen ? Screen->ActiveCustomForm() : nullptr;
    if (!form && Application) form = Application->MainForm();
    return ExecuteActionOnForm(form, Action);
}

ORVO_PUBLISHED(TAction) {
    P.Property("Category", &TAction::Category, &TAction::SetCategory);
    P.Property("AutoCheck", &TAction::AutoCheck, &TAction::SetAutoCheck).Default(false);
    P.Property("Caption", &TAction::Caption, &TAction::SetCaption);
    P.Property("Checked", &TAction::Checked, &TAction::SetChecked).Default(false);
    P.Property("Enabled", &TAction::Enabled, &TAction::SetEnabled).Default(true);
    P.Property("GroupIndex", &TAction::GroupIndex, &TAction::SetGroupIndex).Default(0);
    P.Property("Hint", &TAction::Hint, &TAction::SetHint);
    P.Property("ImageIndex", &TAction::ImageIndex, &TAction::SetImageIndex).Default(-1);
    P.Property("Visible", &TAction::Visible, &TAction::SetVisible).Default(true);
    P.Property("OnExecute", &TAction::OnExecute);
    P.Property("OnUpdate", &TAction::OnUpdate);
}

ORVO_PUBLISHED(TActionList) {
    P.Property(
        "Images", [](TActionList* l) -> TComponent* { return l->Images(); },
        [](TActionList* l, TComponent* c) { l->SetImages(dynamic_cast<TCustomImageList*>(c)); });
}
