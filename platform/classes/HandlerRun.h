// How an object's event handler runs. Every event is fired through RunHandler (TEvent::Fire):
// the handler runs under its owners' scope, the owners (an object and the parts its caller
// names: a series and its chart, a control...) are watched while it runs, and the caller
// learns whether they are all still there. A handler may free what it belongs to, or let the
// program free it while it asks a question; the code that fired it then touches nothing of
// what went.
//
// The scopes form one stack per thread: the handlers running, and the modal loops (questions)
// running, innermost last. A loop belongs to every handler running right below it, back to the
// loop before (the click handler of a button that set off an edit's change handler that asks,
// as well as the edit's); a scope pushed only because input passed through a control (the
// edit a key came through) does not own a loop that a handler above it opened. When an owner
// of a loop goes while the loop runs, the loop is told to end.
//
// A nested message pass (a handler's ProcessMessages or HandleMessage) is a boundary as a loop
// is: what it runs is other objects' input, so a handler or loop opened inside it belongs only
// to the handlers above it. The handler that pumps going leaves all that alone; its own code
// ends once the pass is back (THandlerPass).
//
// EControlFreed, the silent abort, unwinds the code of an object that went. It says where: the
// place on the stack of the handler whose object went. A frame that catches it (THandlerFrame)
// lets it through when that place is below the frame (it is the code of an object further
// down that has to unwind) and otherwise ends it there, asking whether its own object went.
#pragma once

#include "platform/rtl/Exception.h"

#include <cstddef>
#include <initializer_list>
#include <utility>

class TObject;

namespace platform::detail {
// The silent abort (an EAbort: one that reaches the application's loop is silent). At is the
// place on the handler stack of the handler whose object went; an abort made without one is
// for the innermost frame that catches it.
class EControlFreed : public EAbort {
public:
    EControlFreed();
    explicit EControlFreed(std::size_t At) : EAbort(String()), FAt(At) {}
    std::size_t At() const { return FAt; }

private:
    std::size_t FAt;
};

// A modal loop as the handler stack sees it: told to end when one of its owners goes.
class THandlerLoop {
public:
    virtual ~THandlerLoop() = default;
    virtual void EndLoop() = 0;
};

// The kind of a scope on the stack.
enum class TScopeKind {
    Handler, // a handler of the object runs: a loop opened above belongs to it
    Passing, // input passes through the object on its way: owns a loop only when no handler does
};

class THandlerStack {
public:
    static constexpr std::size_t None = std::size_t(-1);
    // Places an entry for Object (null: stands for nothing, never goes) and answers its place.
    static std::size_t PushScope(const TObject* Object, TScopeKind Kind);
    static std::size_t PushLoop(THandlerLoop* Loop);
    // Places a nested message pass: a boundary as a loop is, owned by the handlers right below
    // it as a loop is, but with nothing to tell when they go.
    static std::size_t PushPass();
    // Removes the entry at At and any left above it by a throw.
    static void PopTo(std::size_t At);
    // The number of entries (the place the next one gets).
    static std::size_t Depth();
    // Whether the object of the entry at At went since it was placed.
    static bool Gone(std::size_t At);
    // The lowest place, at or above From, whose object went; None when none did.
    static std::size_t FirstGone(std::size_t From);
    // Of the owners of the loop or pass at At (the handlers right below it, else the scope
    // right below), the lowest place that went; None when none did or it has no owner.
    static std::size_t LoopOwnerGone(std::size_t At);
    // Whether the loop or pass at At has an owner (some handler or scope runs right below it).
    static bool LoopHasOwner(std::size_t At);
    // Whether a handler of Object runs on this thread (its entry is on the stack).
    static bool Holds(const TObject* Object);
    // The innermost loop running, or null.
    static THandlerLoop* InnermostLoop();
    // Told when Object goes (a component as its destruction starts, any object in its
    // destructor): its entries are marked gone, and the loops they own told to end.
    static void Freed(const TObject* Object);
};

// A scope of Object on the handler stack for the object's life.
class THandlerScope {
public:
    THandlerScope(const TObject* Object, TScopeKind Kind) : FAt(THandlerStack::PushScope(Object, Kind)) {}
    ~THandlerScope() { THandlerStack::PopTo(FAt); }
    THandlerScope(const THandlerScope&) = delete;
    THandlerScope& operator=(const THandlerScope&) = delete;
    std::size_t At() const { return FAt; }
    bool Gone() const { return THandlerStack::Gone(FAt); }

private:
    std::size_t FAt;
};

// A nested message pass for the object's life (made before the pass runs anything, ended
// after what it frees on its way out). Leave, once the pass is over, ends the code of the
// handler that pumps with the silent abort when one of the pass's owners went while it ran.
class THandlerPass {
public:
    THandlerPass();
    ~THandlerPass() { THandlerStack::PopTo(FAt); }
    THandlerPass(const THandlerPass&) = delete;
    THandlerPass& operator=(const THandlerPass&) = delete;
    // Throws EControlFreed for the lowest owner that went, when none had gone as the pass
    // began (an owner gone before is its handler's runner's to end, as without the pass).
    void Leave() const;

private:
    std::size_t FAt;
    bool FGoneBefore;
};

// A place that ends the silent abort of the code above it: made before that code runs, it
// tells whether an abort caught is its own (thrown for a handler that ran above it) or belongs
// further down (to be let through).
class THandlerFrame {
public:
    THandlerFrame() : FAt(THandlerStack::Depth()) {}
    bool Owns(const EControlFreed& Abort) const { return Abort.At() >= FAt; }
    std::size_t At() const { return FAt; }

private:
    std::size_t FAt;
};

// The owners of a handler: the object whose handler it is, and the parts its caller names
// (null ones are left out). Only what goes while the handler runs counts: a part being
// destroyed already (a chart telling its series' handlers as it frees them) is told gone as
// its destruction starts, before the handler is run.
class THandlerOwners {
public:
    THandlerOwners(const TObject* Owner) : FParts{Owner}, FCount(Owner ? 1 : 0) {}
    THandlerOwners(std::initializer_list<TObject*> Parts);
    // Owner's message procedure, through which input passes on its way to Owner's handlers:
    // watched as a handler's owner, it owns no loop that a handler above it opens.
    static THandlerOwners Passing(const TObject* Owner) {
        THandlerOwners owners(Owner);
        owners.FKind = TScopeKind::Passing;
        return owners;
    }
    const TObject* const* begin() const { return FParts; }
    const TObject* const* end() const { return FParts + FCount; }
    TScopeKind Kind() const { return FKind; }

private:
    static constexpr std::size_t Max = 6;
    const TObject* FParts[Max] = {};
    std::size_t FCount = 0;
    TScopeKind FKind = TScopeKind::Handler;
};

// The scopes of one run of a handler.
class THandlerRun {
public:
    explicit THandlerRun(const THandlerOwners& Owners);
    ~THandlerRun() { THandlerStack::PopTo(FAt); }
    THandlerRun(const THandlerRun&) = delete;
    THandlerRun& operator=(const THandlerRun&) = delete;
    // Whether every owner is still there.
    bool AllThere() const { return THandlerStack::FirstGone(FAt) == THandlerStack::None; }
    std::size_t At() const { return FAt; }

private:
    std::size_t FAt;
};
} // namespace platform::detail

namespace platform {
// Runs Handler as a handler of Owners (an object, or {object, parts...}): under their scope,
// watching them. Answers whether they are all still there; when not, nothing of what went may
// be touched by the caller.
template <class F> [[nodiscard]] bool RunHandler(const detail::THandlerOwners& Owners, F&& Handler) {
    const detail::THandlerRun run(Owners);
    std::forward<F>(Handler)();
    return run.AllThere();
}

// As RunHandler; when an owner went, ends the code that ran it with the silent abort for that
// place: the caller's code, up to the frame that runs it, does nothing more.
template <class F> void RunHandlerOrStop(const detail::THandlerOwners& Owners, F&& Handler) {
    const detail::THandlerRun run(Owners);
    std::forward<F>(Handler)();
    if (!run.AllThere()) throw detail::EControlFreed(run.At());
}
} // namespace platform
