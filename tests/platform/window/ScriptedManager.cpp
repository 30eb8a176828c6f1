/*
 * Plays a window manager on a connection of its own: the constructor takes substructure
 * redirection on the root and, if it gets it, starts a thread whose Run loop frames windows on map
 * requests, answers configure requests as answer_ says, and withdraws windows unmapped inside a
 * frame. framed_ maps each client window to its frame and its client rectangle on the screen, and
 * lock_ guards it and answer_ against the test thread's Answer and MoveFrame. Each change to a
 * framed window that is answered ends with Tell, a sent ConfigureNotify.
 */
#include "ScriptedManager.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace windowtest {

namespace {

// How long a window stays half resized when the manager sizes it and its frame in two steps:
// long enough for the program to read it so.
constexpr std::chrono::milliseconds kHalfResized(300);

} // namespace

ScriptedManager::ScriptedManager(QMargins FrameMargins) : margins_(FrameMargins) {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t* taken =
        xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &events));
    // Only one client may select substructure redirect on the root, so an error here means another
    // manager holds the screen; Running() then reports false and no thread starts.
    running_ = !taken;
    std::free(taken);
    if (running_) thread_ = std::thread([this] { Run(); });
}

ScriptedManager::~ScriptedManager() {
    stop_ = true;
    // Run checks stop_ on each pass, so the join ends once the current event is handled.
    if (thread_.joinable()) thread_.join();
    // The windows it framed go back to the root as its connection closes (they are in its
    // save set), and its frames go.
    xcb_disconnect(c_);
}

void ScriptedManager::Answer(TAnswer How) {
    std::lock_guard<std::mutex> hold(lock_);
    answer_ = How;
}

void ScriptedManager::MoveFrame(xcb_window_t Client, QPoint Corner) {
    std::lock_guard<std::mutex> hold(lock_);
    auto f = framed_.find(Client);
    if (f == framed_.end()) return;
    // Corner is the frame's, and the client sits inside it by the left and top margins: with
    // margins 4,20,4,4 and Corner (100,50), the client goes to (104,70) and keeps its size.
    f->second.client.moveTopLeft(Corner + QPoint(margins_.left(), margins_.top()));
    PlaceFrame(f->second, false);
    Tell(Client, f->second.client);
}

void ScriptedManager::Run() {
    while (!stop_) {
        xcb_generic_event_t* e = xcb_poll_for_event(c_);
        if (!e) {
            if (xcb_connection_has_error(c_)) return;
            // Polling with a short sleep lets the loop see stop_ within about a millisecond.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        // The high bit marks an event sent by a client; masking it lets the switch match such
        // events by their type.
        switch (e->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            Map(reinterpret_cast<xcb_map_request_event_t*>(e)->window);
            break;
        case XCB_CONFIGURE_REQUEST:
            Configure(*reinterpret_cast<xcb_configure_request_event_t*>(e));
            break;
        // An unmap is reported on the root and also on a frame through the frame's own
        // substructure mask; only the frame's, and only one the server generated, counts.
        case XCB_UNMAP_NOTIFY: {
            const auto* u = reinterpret_cast<xcb_unmap_notify_event_t*>(e);
            // The client window withdrawn from inside its frame.
            if (!(e->response_type & 0x80) && u->event != root_) Withdraw(u->window);
            break;
        }
        default:
            break;
        }
        std::free(e);
    }
}

void ScriptedManager::Map(xcb_window_t Client) {
    // The geometry round trip happens before lock_ is taken; a window that cannot be queried is
    // not framed.
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, Client), nullptr), &std::free);
    if (!g) return;
    std::lock_guard<std::mutex> hold(lock_);
    // The client window stays where it is on the screen, its frame around it.
    Framed f{Client, xcb_generate_id(c_), QRect(g->x, g->y, g->width, g->height)};
    const QRect outer = f.client.marginsAdded(margins_);
    const uint32_t values[] = {0, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT};
    xcb_create_window(c_, XCB_COPY_FROM_PARENT, f.frame, root_, int16_t(outer.x()), int16_t(outer.y()),
                      uint16_t(outer.width()), uint16_t(outer.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    // The client goes into the save set before the reparent, so the server puts it back on the
    // root if this connection closes.
    xcb_change_save_set(c_, XCB_SET_MODE_INSERT, Client);
    xcb_reparent_window(c_, Client, f.frame, int16_t(margins_.left()), int16_t(margins_.top()));
    xcb_map_window(c_, Client);
    xcb_map_window(c_, f.frame);
    framed_[Client] = f;
    Tell(Client, f.client);
}

void ScriptedManager::Withdraw(xcb_window_t Client) {
    std::lock_guard<std::mutex> hold(lock_);
    auto f = framed_.find(Client);
    if (f == framed_.end()) return;
    // The client goes back to the root at its last screen place.
    xcb_reparent_window(c_, Client, root_, int16_t(f->second.client.x()), int16_t(f->second.client.y()));
    xcb_change_save_set(c_, XCB_SET_MODE_DELETE, Client);
    xcb_destroy_window(c_, f->second.frame);
    framed_.erase(f);
    xcb_flush(c_);
}

void ScriptedManager::Configure(const xcb_configure_request_event_t& Request) {
    std::unique_lock<std::mutex> hold(lock_);
    auto f = framed_.find(Request.window);
    if (f == framed_.end()) {
        // A window not framed (not mapped yet) gets what it asks.
        std::vector<uint32_t> values;
        // Only place and size are passed on; the border, sibling and stacking fields asked for are
        // dropped.
        const uint16_t mask = Request.value_mask & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y |
                                                    XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT);
        // The values follow the mask's bit order (x, y, width, height), which is the order the
        // server reads them in.
        if (mask & XCB_CONFIG_WINDOW_X) values.push_back(uint32_t(Request.x));
        if (mask & XCB_CONFIG_WINDOW_Y) values.push_back(uint32_t(Request.y));
        if (mask & XCB_CONFIG_WINDOW_WIDTH) values.push_back(Request.width);
        if (mask & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(Request.height);
        xcb_configure_window(c_, Request.window, mask, values.data());
        xcb_flush(c_);
        return;
    }
    // The count is taken before the answer is chosen, so Ignore's requests count too.
    ++requests_;
    if (answer_ == TAnswer::Ignore) return;
    // The place asked is the client window's on the screen (the program's windows ask the
    // manager to keep their own corner where asked, the frame around it).
    QRect& client = f->second.client;
    if (Request.value_mask & XCB_CONFIG_WINDOW_X) client.moveLeft(Request.x);
    if (Request.value_mask & XCB_CONFIG_WINDOW_Y) client.moveTop(Request.y);
    if (Request.value_mask & XCB_CONFIG_WINDOW_WIDTH) client.setWidth(Request.width);
    if (Request.value_mask & XCB_CONFIG_WINDOW_HEIGHT) client.setHeight(Request.height);
    // This is a copy, so the frame is placed at the rectangle asked for even if the entry changes
    // while lock_ is released below.
    const Framed now = f->second;
    if (answer_ == TAnswer::WindowThenFrame) {
        SizeClient(now);
        Tell(Request.window, now.client);
        // The lock is released during the pause so that the test thread can call MoveFrame or
        // Answer; events wait, since this is the event thread.
        hold.unlock();
        std::this_thread::sleep_for(kHalfResized);
        hold.lock();
        PlaceFrame(now, false);
    } else {
        PlaceFrame(now, true);
    }
    Tell(Request.window, now.client);
}

void ScriptedManager::PlaceFrame(const Framed& F, bool Size) {
    // With margins 4,20,4,4, a client at (104,70) of 300x200 gives a frame at (100,50) of 308x224.
    const QRect outer = F.client.marginsAdded(margins_);
    const uint32_t values[] = {uint32_t(outer.x()), uint32_t(outer.y()), uint32_t(outer.width()),
                               uint32_t(outer.height())};
    xcb_configure_window(c_, F.frame,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    if (Size) SizeClient(F);
}

void ScriptedManager::SizeClient(const Framed& F) {
    const uint32_t size[] = {uint32_t(F.client.width()), uint32_t(F.client.height())};
    // Only the size changes; the client keeps its place at the left and top margins inside the
    // frame.
    xcb_configure_window(c_, F.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
}

void ScriptedManager::Tell(xcb_window_t Client, const QRect& At) {
    // The coordinates are the client's on the root, not its place within the frame.
    xcb_configure_notify_event_t notice{};
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = Client;
    notice.window = Client;
    notice.above_sibling = XCB_WINDOW_NONE;
    notice.x = int16_t(At.x());
    notice.y = int16_t(At.y());
    notice.width = uint16_t(At.width());
    notice.height = uint16_t(At.height());
    // With propagate off and the StructureNotify mask, the notice goes to the clients that select
    // that mask on the client window.
    xcb_send_event(c_, 0, Client, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&notice));
    xcb_flush(c_);
}

} // namespace windowtest
