#include "platform/classes/ComponentWatch.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TComponentWatch, TComponent)

TComponentWatch::TComponentWatch(std::initializer_list<TComponent*> Components) : TComponent(nullptr) {
    for (TComponent* c : Components)
        Watch(c);
}

TComponentWatch::~TComponentWatch() {
    for (TComponent* c : FWatched)
        RemoveFreeNotification(c);
}

void TComponentWatch::Watch(TComponent* AComponent) {
    if (!AComponent || AComponent->ComponentState().Contains(csDestroying)) return;
    if (std::find(FWatched.begin(), FWatched.end(), AComponent) != FWatched.end()) return;
    FWatched.push_back(AComponent);
    FreeNotification(AComponent);
}

bool TComponentWatch::Alive(const TComponent* AComponent) const {
    if (!AComponent) return false;
    const auto at = std::find(FWatched.begin(), FWatched.end(), AComponent);
    return at != FWatched.end() && !(*at)->ComponentState().Contains(csDestroying);
}

void TComponentWatch::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove)
        FWatched.erase(std::remove(FWatched.begin(), FWatched.end(), AComponent), FWatched.end());
    TComponent::Notification(AComponent, Operation);
}
