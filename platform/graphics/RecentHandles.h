// The drawing object a pen, brush or font uses, with those it used last: a chart switches
// its canvas's pen and brush between a few settings hundreds of times a frame, and takes an
// object it had of the same description again instead of making and deleting one each time.
// Objects are immutable, so one kept a while draws as a new one would. (The unit that uses it
// includes GdiObject.h, where a handle finds its object.)
#pragma once

#include "platform/graphics/Gdi.h"

#include <utility>

template <class T> class TRecentHandles {
public:
    using Handle = GdiHandle<T>;
    TRecentHandles() = default;
    ~TRecentHandles() {
        Delete(current_);
        for (Handle& h : recent_)
            Delete(h);
    }
    TRecentHandles(const TRecentHandles&) = delete;
    TRecentHandles& operator=(const TRecentHandles&) = delete;

    // The object in use, or null when the owner's settings changed since it was made.
    Handle Current() const { return current_; }
    // The settings changed and the object in use is one that is never taken again: deleted.
    void Drop() { Delete(current_); }
    // The settings changed: the object in use goes to the front of the recent ones, and the
    // oldest is deleted.
    void Retire() {
        if (current_) Push(std::exchange(current_, nullptr));
    }
    // The object in use or a recent one that Same (called with the object) accepts, or null.
    template <class F> Handle Find(F Same) const {
        if (Accepts(current_, Same)) return current_;
        for (const Handle h : recent_)
            if (Accepts(h, Same)) return h;
        return nullptr;
    }
    // The recent object that Same (called with the object) accepts becomes the one in use, and
    // the one in use before goes to the front of the recent ones; false when none does.
    template <class F> bool Reuse(F Same) {
        for (Handle& h : recent_) {
            if (Accepts(h, Same)) {
                const Handle taken = h;
                Remove(h);
                Retire();
                current_ = taken;
                return true;
            }
        }
        return false;
    }
    // Value (made by the owner, or given to it) becomes the one in use; a recent object given
    // back is owned once. The object in use before is deleted unless it is Value.
    void Use(Handle Value) {
        if (Value == current_) return;
        Delete(current_);
        for (Handle& h : recent_)
            if (h == Value) Remove(h);
        current_ = Value;
    }

private:
    // Three kept: a line series switches per point between its line's pen and its pointer's
    // pen in two colours.
    static constexpr int Kept = 3;
    template <class F> static bool Accepts(Handle h, F& Same) {
        const T* object = h.Object();
        return object && Same(*object);
    }
    static void Delete(Handle& h) {
        if (h) DeleteObject(h);
        h = nullptr;
    }
    void Push(Handle h) {
        Delete(recent_[Kept - 1]);
        for (int i = Kept - 1; i > 0; --i)
            recent_[i] = recent_[i - 1];
        recent_[0] = h;
    }
    // Takes one out of the recent ones, the later ones moving up.
    void Remove(Handle& h) {
        for (Handle* at = &h; at + 1 < recent_ + Kept; ++at)
            *at = at[1];
        recent_[Kept - 1] = nullptr;
    }
    Handle current_;
    Handle recent_[Kept];
};
