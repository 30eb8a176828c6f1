// A window manager the test itself plays, on a connection and a thread of its own: it frames
// each window it maps, with a frame of the margins it is given, and answers the requests to
// place or size a window as the test says, so that a test can have the answers come in an
// order, or not at all, as a real manager does them only now and then.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <xcb/xcb.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace windowtest {

class ScriptedManager {
public:
    // How the manager answers a request to place or size a framed window.
    enum class TAnswer {
        // It moves and sizes the frame and the window, and tells the window where it is.
        Carry,
        // It does nothing and tells nothing, as a manager busy with the window may.
        Ignore,
        // It sizes the window first and its frame a while later, telling the window of
        // each step: the window is half resized in between.
        WindowThenFrame,
    };

    // Takes the screen (Running says whether it could) with frames of FrameMargins.
    explicit ScriptedManager(QMargins FrameMargins);
    ~ScriptedManager();
    ScriptedManager(const ScriptedManager&) = delete;
    ScriptedManager& operator=(const ScriptedManager&) = delete;

    bool Running() const { return running_; }
    void Answer(TAnswer How);
    // Moves the frame around the client window so that its corner is at Corner, and tells the
    // window where it is, as the manager does when the user drags the frame or when it answers
    // an earlier request late.
    void MoveFrame(xcb_window_t Client, QPoint Corner);
    // How many requests to place or size a framed window it has had.
    int Requests() const { return requests_; }

private:
    struct Framed {
        xcb_window_t window;
        xcb_window_t frame;
        QRect client; // on the screen
    };
    void Run();
    void Map(xcb_window_t Client);
    void Configure(const xcb_configure_request_event_t& Request);
    void Withdraw(xcb_window_t Client);
    // Places the frame around Client's rectangle, and sizes the client window when Size.
    void PlaceFrame(const Framed& F, bool Size);
    void SizeClient(const Framed& F);
    // A notice of the client window's place on the screen and size, as a manager sends it.
    void Tell(xcb_window_t Client, const QRect& At);

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    QMargins margins_;
    bool running_ = false;
    std::mutex lock_;
    TAnswer answer_ = TAnswer::Carry;
    std::map<xcb_window_t, Framed> framed_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace windowtest
