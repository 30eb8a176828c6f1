// Makes each window's first showing reach Qt late, as on a loaded machine where the X server
// maps and exposes a new window a while after the program asked. With ORVO_TEST_LATE_EXPOSE_MS
// set (TestMain.cpp), the map and expose notices that the server sends for a window in that
// many milliseconds after its first one are held back, then sent to the window again through
// the server, in their order. A test that checks a window's paint, exposure, focus or place a
// fixed number of message passes after showing it fails under it; one that waits for what it
// checks, with a bound, passes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

class TLateExpose : public QAbstractNativeEventFilter {
public:
    explicit TLateExpose(int Milliseconds) : delay_(Milliseconds) { clock_.start(); }

    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
        if (Type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(Message);
        // A notice sent again (by us or another client) carries the sent flag: it passes.
        if (e->response_type & 0x80) return false;
        xcb_window_t window = 0;
        uint32_t mask = 0;
        switch (e->response_type) {
        case XCB_MAP_NOTIFY: {
            const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
            // Only the window's own notice, not its parent's news of a child.
            if (m->event != m->window) return false;
            window = m->window;
            mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            break;
        }
        case XCB_EXPOSE:
            window = reinterpret_cast<const xcb_expose_event_t*>(e)->window;
            mask = XCB_EVENT_MASK_EXPOSURE;
            break;
        default:
            return false;
        }
        const qint64 now = clock_.elapsed();
        const auto [at, first] = firstSeen_.try_emplace(window, now);
        if (now - at->second >= delay_) return false;
        Held held{window, mask, {}};
        std::memcpy(held.event, Message, sizeof held.event);
        const bool start = pending_.empty();
        pending_.push_back(held);
        // One timer sends every notice held so far once the earliest one's delay has passed.
        if (start) QTimer::singleShot(int(delay_ - (now - at->second)), [this] { SendHeld(); });
        return true;
    }

private:
    struct Held {
        xcb_window_t window;
        uint32_t mask;
        char event[32];
    };

    void SendHeld() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        const qint64 now = clock_.elapsed();
        std::vector<Held> later;
        for (const Held& h : pending_) {
            if (now - firstSeen_[h.window] < delay_) {
                later.push_back(h);
            } else if (c) {
                xcb_send_event(c, 0, h.window, h.mask, h.event);
            }
        }
        if (c) xcb_flush(c);
        pending_ = std::move(later);
        if (!pending_.empty()) {
            qint64 wait = delay_;
            for (const Held& h : pending_)
                wait = std::min(wait, delay_ - (now - firstSeen_[h.window]));
            QTimer::singleShot(int(std::max<qint64>(wait, 1)), [this] { SendHeld(); });
        }
    }

    qint64 delay_;
    QElapsedTimer clock_;
    std::map<xcb_window_t, qint64> firstSeen_;
    std::vector<Held> pending_;
};
