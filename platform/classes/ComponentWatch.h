// TComponentWatch: remembers which of some components are still alive. Code that keeps a
// component across a call that may free it (a modal dialog's message loop, where other
// windows' timers and handlers run) watches it through its free notification and asks
// afterwards, instead of trusting the pointer it holds.
#pragma once

#include "platform/classes/Component.h"

#include <initializer_list>
#include <vector>

class TComponentWatch : public TComponent {
    ORVO_CLASS(TComponentWatch, TComponent)
public:
    // Watches each non-null component given.
    explicit TComponentWatch(std::initializer_list<TComponent*> Components = {});
    ~TComponentWatch() override;
    void Watch(TComponent* AComponent);
    // Whether AComponent is watched and neither destroyed nor being destroyed since. The
    // pointer is only compared, never followed, so a freed one may be asked about.
    bool Alive(const TComponent* AComponent) const;
    // AComponent when Alive, else nullptr.
    template <class T> T* Live(T* AComponent) const { return Alive(AComponent) ? AComponent : nullptr; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::vector<TComponent*> FWatched;
};
