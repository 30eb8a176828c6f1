/*
 * Actions and their links are registered both ways: a link's SetAction adds the link to the
 * action's client list and sets its FAction, and destroying either side unregisters the pair.
 * Change fires OnChange and then tells each registered link. A link's Execute sets the action
 * component for the length of the call, and a free notification clears that pointer if the
 * component is freed first.
 */
#include "platform/classes/Action.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TBasicAction, TComponent)
ORVO_IMPLEMENT_CLASS(TBasicActionLink, TObject)

TBasicAction::TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

TBasicAction::~TBasicAction() {
    // Each SetAction(nullptr) unregisters the last client, shrinking FClients, so the loop ends.
    while (!FClients.empty())
        FClients.back()->SetAction(nullptr);
    SetActionComponent(nullptr);
}

bool TBasicAction::HandlesTarget(TObject*) {
    return false;
}

void TBasicAction::UpdateTarget(TObject*) {}

void TBasicAction::ExecuteTarget(TObject*) {}

bool TBasicAction::Execute() {
    // The result says only whether a handler ran, not what the handler did.
    if (!OnExecute) return false;
    OnExecute.FireOrStop(this, this);
    return true;
}

bool TBasicAction::Update() {
    if (!OnUpdate) return false;
    OnUpdate.FireOrStop(this, this);
    return true;
}

void TBasicAction::SetActionComponent(TComponent* Value) {
    if (FActionComponent == Value) return;
    // The free notification lets Notification clear FActionComponent if that component is
    // destroyed first.
    if (FActionComponent) FActionComponent->RemoveFreeNotification(this);
    FActionComponent = Value;
    if (FActionComponent) FActionComponent->FreeNotification(this);
}

void TBasicAction::RegisterChanges(TBasicActionLink* Value) {
    // Null and already registered links are ignored, so a link is listed at most once.
    if (!Value || std::find(FClients.begin(), FClients.end(), Value) != FClients.end()) return;
    Value->FAction = this;
    FClients.push_back(Value);
}

void TBasicAction::UnRegisterChanges(TBasicActionLink* Value) {
    const auto it = std::find(FClients.begin(), FClients.end(), Value);
    if (it == FClients.end()) return;
    FClients.erase(it);
    Value->FAction = nullptr;
}

void TBasicAction::Change() {
    OnChange.FireOrStop(this, this);
    // A client may drop its link while it follows the change: walk a copy.
    const std::vector<TBasicActionLink*> clients = FClients;
    // Only links still registered when their turn comes are told of the change.
    for (TBasicActionLink* link : clients)
        if (std::find(FClients.begin(), FClients.end(), link) != FClients.end()) link->Change();
}

void TBasicAction::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FActionComponent) FActionComponent = nullptr;
}

TBasicActionLink::TBasicActionLink(TObject*) {}

TBasicActionLink::~TBasicActionLink() {
    if (FAction) FAction->UnRegisterChanges(this);
}

void TBasicActionLink::SetAction(TBasicAction* Value) {
    if (Value == FAction) return;
    if (FAction) FAction->UnRegisterChanges(this);
    FAction = Value;
    if (Value) Value->RegisterChanges(this);
}

bool TBasicActionLink::Execute(TComponent* AComponent) {
    if (!FAction) return false;
    TBasicAction* action = FAction;
    action->SetActionComponent(AComponent);
    struct Reset {
        TBasicAction* A;
        ~Reset() { A->SetActionComponent(nullptr); }
    } reset{action};
    return action->Execute();
}

bool TBasicActionLink::Update() {
    return FAction && FAction->Update();
}

void TBasicActionLink::Change() {
    OnChange.FireOrStop(this, FAction);
}
