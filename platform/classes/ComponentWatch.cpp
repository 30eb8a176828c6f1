/*
 * Keeps track of which watched objects are still alive, in two ways: a component is followed
 * through its free notification, which reaches Notification and then Gone, while any other object
 * is kept in a process-wide table that each object's destructor checks through ObjectFreed. The
 * table maps every held object to the watches that hold it and also keeps the set of watches that
 * exist. A recursive mutex guards the table, and an atomic count lets ObjectFreed return at once
 * while nothing is held. Watch adds an entry, Forget and the destructor remove it, and Gone drops
 * it and fires OnFree.
 */
#include "platform/classes/ComponentWatch.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

ORVO_IMPLEMENT_CLASS(TComponentWatch, TComponent)

namespace {
// The objects other than components that watches hold, and the watches alive. Every
// destructor asks, so the count of held objects keeps the answer cheap while none is held.
struct TWatchedObjects {
    // Recursive because ObjectFreed calls Gone while holding the lock, and a handler run from
    // there may destroy a watch whose destructor takes the lock again on the same thread.
    std::recursive_mutex Lock;
    std::unordered_multimap<const TObject*, TComponentWatch*> Held;
    std::unordered_set<const TComponentWatch*> Watches;
};
std::atomic<int> HeldCount{0};

// Never freed: objects freed at exit still ask.
TWatchedObjects& Watched() {
    static auto* watched = new TWatchedObjects;
    return *watched;
}

// Erases one pair at most: Watch skips an object already watched, so a watch holds each object
// once.
void Unhold(TWatchedObjects& W, const TObject* Object, const TComponentWatch* Watch) {
    auto [first, last] = W.Held.equal_range(Object);
    for (auto it = first; it != last; ++it)
        if (it->second == Watch) {
            W.Held.erase(it);
            HeldCount.fetch_sub(1, std::memory_order_release);
            return;
        }
}
} // namespace

void platform::detail::ObjectFreed(const TObject* Object) {
    THandlerStack::Freed(Object);
    // THandlerStack is told of every object first; the table is skipped while nothing is held.
    if (HeldCount.load(std::memory_order_acquire) == 0) return;
    TWatchedObjects& W = Watched();
    const std::lock_guard<std::recursive_mutex> lock(W.Lock);
    // The watches are copied and the object erased before any handler runs, so a handler that asks
    // again or frees more objects finds a consistent table.
    std::vector<TComponentWatch*> told;
    auto [first, last] = W.Held.equal_range(Object);
    for (auto it = first; it != last; ++it)
        told.push_back(it->second);
    if (told.empty()) return;
    W.Held.erase(Object);
    HeldCount.fetch_sub(int(told.size()), std::memory_order_release);
    // A watch's handler may free other watches: each is told only while it exists.
    for (TComponentWatch* watch : told)
        if (W.Watches.count(watch)) watch->Gone(Object);
}

TComponentWatch::TComponentWatch(std::initializer_list<TObject*> Objects) : TComponent(nullptr) {
    {
        TWatchedObjects& W = Watched();
        const std::lock_guard<std::recursive_mutex> lock(W.Lock);
        // Registered first, because ObjectFreed tells only the watches found in this set.
        W.Watches.insert(this);
    }
    for (TObject* o : Objects)
        Watch(o);
}

TComponentWatch::~TComponentWatch() {
    // Cleared first so that no handler runs for objects that go while this watch is being torn
    // down.
    OnFree = nullptr;
    TWatchedObjects& W = Watched();
    const std::lock_guard<std::recursive_mutex> lock(W.Lock);
    for (const TWatched& w : FWatched)
        if (w.Component)
            RemoveFreeNotification(w.Component);
        else
            Unhold(W, w.Object, this);
    W.Watches.erase(this);
}

void TComponentWatch::Watch(TObject* AObject) {
    if (!AObject) return;
    if (std::any_of(FWatched.begin(), FWatched.end(), [&](const TWatched& w) { return w.Object == AObject; }))
        return;
    auto* component = dynamic_cast<TComponent*>(AObject);
    // Not added, so Alive answers false for it just as it would once the component is gone.
    if (component && component->ComponentState().Contains(csDestroying)) return;
    FWatched.push_back({AObject, component});
    if (component) {
        FreeNotification(component);
        return;
    }
    TWatchedObjects& W = Watched();
    const std::lock_guard<std::recursive_mutex> lock(W.Lock);
    W.Held.emplace(AObject, this);
    HeldCount.fetch_add(1, std::memory_order_release);
}

void TComponentWatch::Forget(TObject* AObject) {
    const auto at = std::find_if(FWatched.begin(), FWatched.end(),
                                 [&](const TWatched& w) { return w.Object == AObject; });
    if (at == FWatched.end()) return;
    const TWatched w = *at;
    FWatched.erase(at);
    if (w.Component) {
        RemoveFreeNotification(w.Component);
        return;
    }
    TWatchedObjects& W = Watched();
    const std::lock_guard<std::recursive_mutex> lock(W.Lock);
    Unhold(W, w.Object, this);
}

bool TComponentWatch::Alive(const TObject* AObject) const {
    if (!AObject) return false;
    const auto at = std::find_if(FWatched.begin(), FWatched.end(),
                                 [&](const TWatched& w) { return w.Object == AObject; });
    return at != FWatched.end() && !(at->Component && at->Component->ComponentState().Contains(csDestroying));
}

void TComponentWatch::Gone(const TObject* AObject) {
    const auto at = std::find_if(FWatched.begin(), FWatched.end(),
                                 [&](const TWatched& w) { return w.Object == AObject; });
    if (at == FWatched.end()) return;
    // Taken before erasing, so that Alive already answers false for the object while the handler
    // runs.
    TObject* gone = at->Object;
    FWatched.erase(at);
    // Told on the way of a destruction: the watch going under its handler ends nothing more.
    if (!OnFree.Fire(this, gone)) return;
}

void TComponentWatch::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation == opRemove) Gone(AComponent);
    TComponent::Notification(AComponent, Operation);
}
