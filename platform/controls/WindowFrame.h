// The place of a top-level window by its frame's outer corner, as a form's Left and Top mean
// it, over a window system that places a window by its client area once the window exists
// and until the window manager has framed it. Internal to the controls' window glue.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <Qt>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;
class QWindow;

namespace platform::detail {

class WindowFrame {
public:
    // Moves the window so that its frame's corner is at Bounds' top left and sizes its
    // client area to Bounds' size; Again places it even where it seems to be already.
    void Place(QWidget* Window, const QRect& Bounds, bool Again = false);
    // Gives the window other flags and keeps it at Bounds: Qt takes the place of a window
    // whose flags change as its frame's before the window is made, as its client area's
    // after, which moved a window by its frame every time its flags changed.
    void SetFlags(QWidget* Window, Qt::WindowFlags Flags, const QRect& Bounds);
    // The frame's corner and the client size of a shown window, as the window reports them
    // in its move and resize events; none while it is hidden, or while it is shown but not
    // on the screen yet (the window manager is still framing it: its place is passing then).
    // Once on the screen the window's frame is the one the window system has put around it
    // (none when the window manager leaves it undecorated or none runs); a window placed
    // before its frame was known is placed again by that frame, at the corner and size asked.
    std::optional<QRect> Bounds(QWidget* Window);

    // Has the window's coming on the screen reported as a move of it: a window the window
    // manager shows without moving or resizing it (when none runs, or one leaves it without
    // a frame) has its place read again then. One watch per window, moved to each native
    // window the widget is given.
    void WatchExposure(QWidget* Window);

    // The margins of the window's frame: its own once on the screen, else those last seen on
    // a window of the program (the same window manager frames them alike), none for a window
    // without a frame.
    QMargins Margins(const QWidget* Window) const;

private:
    // Margins that placed the client area of the window, taken off again to tell where its
    // frame is.
    QMargins assumed_;
    // The window's own frame, once seen on the screen.
    std::optional<QMargins> seen_;
    // The frame's corner and client size asked for a window whose frame was not seen since:
    // taken again by the frame the window has once it is on the screen.
    std::optional<QRect> asked_;
    // The latest corner and size asked, and those asked before it, newest last: while the
    // window has not been seen where the latest request put it, the window manager may still
    // answer one of them, and that answer is no place of the user's. Once it has been seen
    // there, no answer is outstanding and they are let go: a move to one of their places is
    // the user's.
    std::optional<QRect> latest_;
    std::vector<QRect> earlier_;
    // How often the window was placed again by a frame the window manager changed, or after a
    // late answer to an earlier request: once each time it left the place asked.
    int corrections_ = 0;
    // The number of the X request after the window's latest correction, until it is seen
    // where it was asked to be.
    std::optional<uint32_t> correcting_;
    // The number of the X request just before the latest request to place the window, and
    // when it was made: notices told before the server had the request are of places it is
    // on its way to change.
    std::optional<uint32_t> requested_;
    std::chrono::steady_clock::time_point requestedAt_;
    // When the latest correction was asked for.
    std::chrono::steady_clock::time_point correctedAt_;
    // Whether the window was seen where it was asked to be since its latest correction, and
    // how often it was corrected since it was last seen there.
    bool reached_ = true;
    int resends_ = 0;
    // The native window whose exposure is watched, and the watch.
    QPointer<QWindow> watched_;
    QPointer<QObject> watch_;
};

// How many times the program has asked the X server for a window's frame (each question is
// several round trips); its answers are kept until the server tells of a change.
int ServerFrameQuestions();

} // namespace platform::detail
