// Installs one of the platform's test hooks (a modal form's, a question's, a menu's...) for
// the life of the object, and puts the previous one back however the test leaves.
#pragma once

#include <utility>

template <class Hook> class Hooked {
public:
    Hooked(Hook (*Set)(Hook), Hook H) : set_(Set), previous_(Set(std::move(H))) {}
    ~Hooked() { set_(std::move(previous_)); }
    Hooked(const Hooked&) = delete;
    Hooked& operator=(const Hooked&) = delete;

private:
    Hook (*set_)(Hook);
    Hook previous_;
};
