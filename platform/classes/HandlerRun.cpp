#include "platform/classes/HandlerRun.h"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <vector>

namespace platform::detail {
namespace {
struct TEntry {
    const TObject* Object; // null: a loop, a pass, an entry that never goes, or one whose object went
    THandlerLoop* Loop;
    TScopeKind Kind;
    bool Gone;
    // A loop or a nested message pass: what runs above it has owners of its own.
    bool Boundary;
};

// Each thread has its own: handlers of one thread's objects run on that thread. Objects
// freed once the thread's stack went (static objects at exit) find it empty.
bool& StackGone() {
    thread_local bool gone = false;
    return gone;
}
// The thread's list once made: every handler run looks it up several times, and a plain
// pointer is found without the guard of an object made on first use.
thread_local std::vector<TEntry>* madeEntries = nullptr;
struct TStack {
    std::vector<TEntry> Entries;
    ~TStack() {
        StackGone() = true;
        madeEntries = nullptr;
    }
};
std::vector<TEntry>& MakeEntries() {
    static const std::vector<TEntry> none;
    if (StackGone()) return const_cast<std::vector<TEntry>&>(none);
    thread_local TStack stack;
    madeEntries = &stack.Entries;
    return stack.Entries;
}
std::vector<TEntry>& Entries() {
    if (std::vector<TEntry>* e = madeEntries) [[likely]]
        return *e;
    return MakeEntries();
}

// The first place of the owners of the loop or pass at At: the handlers right below it, back
// to the loop or pass before; none of them a handler, the scope right below it. Answers At
// when it has none.
std::size_t OwnersFrom(const std::vector<TEntry>& E, std::size_t At) {
    std::size_t from = At;
    bool handler = false;
    while (from > 0 && !E[from - 1].Boundary) {
        --from;
        if (E[from].Kind == TScopeKind::Handler) handler = true;
    }
    if (from == At || handler) return from;
    return At - 1;
}

bool Owns(const std::vector<TEntry>& E, std::size_t From, std::size_t At, std::size_t Owner) {
    if (Owner < From || Owner >= At) return false;
    // With a handler among them, a scope input only passed through owns nothing.
    if (E[Owner].Kind == TScopeKind::Handler) return true;
    for (std::size_t i = From; i < At; ++i)
        if (E[i].Kind == TScopeKind::Handler) return false;
    return true;
}

void WakeUp() {
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}
} // namespace

EControlFreed::EControlFreed() : EAbort(String()), FAt(THandlerStack::Depth()) {}

std::size_t THandlerStack::PushScope(const TObject* Object, TScopeKind Kind) {
    std::vector<TEntry>& e = Entries();
    e.push_back({Object, nullptr, Kind, false, false});
    return e.size() - 1;
}

std::size_t THandlerStack::PushLoop(THandlerLoop* Loop) {
    std::vector<TEntry>& e = Entries();
    e.push_back({nullptr, Loop, TScopeKind::Passing, false, true});
    return e.size() - 1;
}

std::size_t THandlerStack::PushPass() {
    std::vector<TEntry>& e = Entries();
    e.push_back({nullptr, nullptr, TScopeKind::Passing, false, true});
    return e.size() - 1;
}

void THandlerStack::PopTo(std::size_t At) {
    std::vector<TEntry>& e = Entries();
    if (At < e.size()) e.resize(At);
}

std::size_t THandlerStack::Depth() {
    return Entries().size();
}

bool THandlerStack::Gone(std::size_t At) {
    const std::vector<TEntry>& e = Entries();
    return At < e.size() && e[At].Gone;
}

std::size_t THandlerStack::FirstGone(std::size_t From) {
    const std::vector<TEntry>& e = Entries();
    for (std::size_t i = From; i < e.size(); ++i)
        if (e[i].Gone) return i;
    return None;
}

std::size_t THandlerStack::LoopOwnerGone(std::size_t At) {
    const std::vector<TEntry>& e = Entries();
    if (At >= e.size()) return None;
    const std::size_t from = OwnersFrom(e, At);
    for (std::size_t i = from; i < At; ++i)
        if (e[i].Gone && Owns(e, from, At, i)) return i;
    return None;
}

bool THandlerStack::LoopHasOwner(std::size_t At) {
    const std::vector<TEntry>& e = Entries();
    return At < e.size() && OwnersFrom(e, At) < At;
}

bool THandlerStack::Holds(const TObject* Object) {
    const std::vector<TEntry>& e = Entries();
    return Object &&
           std::any_of(e.begin(), e.end(), [Object](const TEntry& x) { return x.Object == Object; });
}

THandlerLoop* THandlerStack::InnermostLoop() {
    const std::vector<TEntry>& e = Entries();
    for (auto i = e.rbegin(); i != e.rend(); ++i)
        if (i->Loop) return i->Loop;
    return nullptr;
}

void THandlerStack::Freed(const TObject* Object) {
    std::vector<TEntry>& e = Entries();
    if (e.empty() || !Object) return;
    std::vector<THandlerLoop*> ending;
    for (std::size_t i = 0; i < e.size(); ++i) {
        if (e[i].Boundary || e[i].Gone || e[i].Object != Object) continue;
        e[i].Gone = true;
        e[i].Object = nullptr;
        // The loop this entry owns: the first boundary above it, when that is a loop and the
        // entry is among its owners. A pass is told nothing: what runs inside it is not the
        // entry's, and the pass asks once it is over (THandlerPass::Leave).
        std::size_t loop = i + 1;
        while (loop < e.size() && !e[loop].Boundary)
            ++loop;
        if (loop < e.size() && e[loop].Loop && Owns(e, OwnersFrom(e, loop), loop, i))
            ending.push_back(e[loop].Loop);
    }
    // The loops told may end their dialogs, never start or end scopes: the list stays.
    for (THandlerLoop* loop : ending)
        loop->EndLoop();
    if (!ending.empty()) WakeUp();
}

THandlerPass::THandlerPass()
    : FAt(THandlerStack::PushPass()), FGoneBefore(THandlerStack::LoopOwnerGone(FAt) != THandlerStack::None) {}

void THandlerPass::Leave() const {
    if (FGoneBefore) return;
    if (const std::size_t gone = THandlerStack::LoopOwnerGone(FAt); gone != THandlerStack::None)
        throw EControlFreed(gone);
}

THandlerOwners::THandlerOwners(std::initializer_list<TObject*> Parts) {
    for (TObject* part : Parts)
        if (part && FCount < Max) FParts[FCount++] = part;
}

THandlerRun::THandlerRun(const THandlerOwners& Owners) : FAt(THandlerStack::Depth()) {
    for (const TObject* owner : Owners)
        THandlerStack::PushScope(owner, Owners.Kind());
}
} // namespace platform::detail
