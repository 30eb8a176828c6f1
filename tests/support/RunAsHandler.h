// Runs code as the handler of an event of the application's loop, as a click's or a timer's
// handler runs: what the release queue and the modal loops count from.
#pragma once

#include "platform/controls/Application.h"

#include <QTimer>

#include <functional>

// Runs Handler as the handler of an event of the outermost loop, and that loop until it has
// returned.
inline void RunAsHandler(const std::function<void()>& Handler) {
    bool done = false;
    QTimer::singleShot(0, [&] {
        Handler();
        done = true;
    });
    while (!done)
        Application->HandleMessage();
}
