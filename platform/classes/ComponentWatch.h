// TComponentWatch: remembers which of some objects are still alive. Code that keeps an
// object across a call that may free it (a modal dialog's message loop, where other
// windows' timers and handlers run) watches it and asks afterwards, or is told through
// OnFree, instead of trusting the pointer it holds. A component is watched through its free
// notification; any other object (a pen, a brush, a collection item...) through its
// destructor, which tells every watch that holds it.
#pragma once

#include "platform/classes/Component.h"
#include "platform/classes/Event.h"

#include <initializer_list>
#include <vector>

namespace platform::detail {
// Told by every object's destructor (TObject's): the watches that hold the object learn
// that it went.
void ObjectFreed(const TObject* Object);
} // namespace platform::detail

class TComponentWatch : public TComponent {
    ORVO_CLASS(TComponentWatch, TComponent)
public:
    // Watches each non-null object given.
    explicit TComponentWatch(std::initializer_list<TObject*> Objects = {});
    ~TComponentWatch() override;
    void Watch(TObject* AObject);
    // Stops watching AObject (nothing when it is not watched).
    void Forget(TObject* AObject);
    // Whether AObject is watched and neither destroyed nor, for a component, being
    // destroyed since. The pointer is only compared, never followed, so a freed one may be
    // asked about.
    bool Alive(const TObject* AObject) const;
    // AObject when Alive, else nullptr.
    template <class T> T* Live(T* AObject) const { return Alive(AObject) ? AObject : nullptr; }

    // Runs as a watched object goes, with that object (only to be compared: a component is
    // being destroyed, any other object is in its destructor).
    TNotifyEvent OnFree;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TWatched {
        TObject* Object;
        TComponent* Component; // Object as a component, or null
    };
    friend void platform::detail::ObjectFreed(const TObject* Object);
    void Gone(const TObject* AObject);

    std::vector<TWatched> FWatched;
};
