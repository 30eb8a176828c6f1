// Waiting, with a bound, for what reaches a window from outside the program: its exposure and
// first paint, its focus, its place and size come when the display server sends them, a
// moment after the request on a busy machine, never after a fixed number of message passes.
#pragma once

#include "platform/controls/Application.h"
#include "platform/controls/WinControl.h"
#include "tests/support/Elapsed.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <functional>

// Runs the application's loop until Done holds (true) or Milliseconds passed (false): by
// default a hang's time, as a loaded machine delays the server's news by seconds.
inline bool WaitFor(const std::function<bool()>& Done, int Milliseconds = int(HangMs)) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < Milliseconds) {
        Application->ProcessMessages();
        if (Done()) return true;
        QThread::msleep(10);
    }
    return false;
}

// Whether the window of Control is shown on the screen: the server exposed it, and what is
// painted from then on reaches it (a repaint before that paints nothing).
inline bool Exposed(TWinControl* Control) {
    QWidget* w = Control->Widget();
    QWindow* window = w ? w->window()->windowHandle() : nullptr;
    return window && window->isExposed();
}

// Runs the loop until the window of Control is exposed (true) or a hang's time passed.
inline bool WaitForExposed(TWinControl* Control, int Milliseconds = int(HangMs)) {
    return WaitFor([Control] { return Exposed(Control); }, Milliseconds);
}
