#include "platform/controls/WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform::detail {

namespace {

// The margins last seen on a framed window of the program.
std::optional<QMargins>& lastSeen() {
    static std::optional<QMargins> m;
    return m;
}

bool decorated(const QWidget* W) {
    if (W->windowFlags() & Qt::FramelessWindowHint) return false;
    switch (W->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// The window is on the screen: the window manager, if any, has mapped it (framed or not).
bool exposed(const QWidget* W) {
    const QWindow* h = W->windowHandle();
    return W->isVisible() && h && h->isExposed();
}

QPoint topLeftOf(const QMargins& M) {
    return QPoint(M.left(), M.top());
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The frame around a mapped window as the X server has it: where its client window lies in
// the outermost window below the root (the frame a window manager put it in), border
// included; none when the client window is the root's own child (no window manager, or one
// that leaves it alone); -1 on every side while it is not viewable. Nothing when the server
// does not answer.
std::optional<QMargins> serverMargins(xcb_connection_t* C, xcb_window_t Client) {
    xcb_window_t outer = Client;
    // A window the window manager has not mapped (yet, or again after taking it out of its
    // frame) is not on the screen, whatever Qt last heard.
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, Client), nullptr), &std::free);
    if (!attributes) return std::nullopt;
    if (attributes->map_state != XCB_MAP_STATE_VIEWABLE) return QMargins(-1, -1, -1, -1);
    for (;;) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(C, xcb_query_tree(C, outer), nullptr),
                                           &std::free);
        if (!tree) return std::nullopt;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        outer = tree->parent;
    }
    if (outer == Client) return QMargins();
    Reply<xcb_get_geometry_reply_t> frame(xcb_get_geometry_reply(C, xcb_get_geometry(C, outer), nullptr),
                                          &std::free);
    Reply<xcb_get_geometry_reply_t> client(xcb_get_geometry_reply(C, xcb_get_geometry(C, Client), nullptr),
                                           &std::free);
    Reply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(C, xcb_translate_coordinates(C, Client, outer, 0, 0), nullptr),
        &std::free);
    if (!frame || !client || !at) return std::nullopt;
    const int border = frame->border_width;
    const int left = at->dst_x + border, top = at->dst_y + border;
    return QMargins(left, top, frame->width + 2 * border - left - client->width,
                    frame->height + 2 * border - top - client->height);
}

// The frame the window system has put around a window on the screen: asked of the X server
// itself, which knows it from the moment the window is mapped (Qt learns it from the window
// manager's later notices, which some managers send after the window is shown); elsewhere as
// Qt has it. Nothing while the window is not on the screen.
std::optional<QMargins> onScreenMargins(QWidget* W) {
    if (!exposed(W)) return std::nullopt;
    if (!decorated(W)) return QMargins();
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (xcb_connection_t* c = x11->connection())
            if (std::optional<QMargins> m = serverMargins(c, xcb_window_t(W->winId())))
                return *m == QMargins(-1, -1, -1, -1) ? std::nullopt : m;
    return W->windowHandle()->frameMargins();
}

// Posts a move of the widget whenever its native window comes on the screen, so that its
// place is read again then: a window shown without a frame is neither moved nor resized by
// the window manager, and reports nothing else.
class ExposureWatch : public QObject {
public:
    explicit ExposureWatch(QWidget* Window) : QObject(Window), window_(Window) {}
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Expose) {
            const bool now = static_cast<QWindow*>(Watched)->isExposed();
            if (now && !exposed_)
                QCoreApplication::postEvent(window_, new QMoveEvent(window_->pos(), window_->pos()));
            exposed_ = now;
        }
        return false;
    }

private:
    QWidget* window_; // the parent: it outlives the watch
    bool exposed_ = false;
};

} // namespace

void WindowFrame::WatchExposure(QWidget* Window) {
    QWindow* native = Window->windowHandle();
    if (!native || watched_ == native) return;
    if (watched_ && watch_) watched_->removeEventFilter(watch_);
    if (!watch_) watch_ = new ExposureWatch(Window);
    watched_ = native;
    native->installEventFilter(watch_);
}

QMargins WindowFrame::Margins(const QWidget* Window) const {
    if (!decorated(Window)) return {};
    if (seen_) return *seen_;
    return lastSeen().value_or(QMargins());
}

void WindowFrame::SetFlags(QWidget* Window, Qt::WindowFlags Flags, const QRect& Bounds) {
    Window->setWindowFlags(Flags);
    Place(Window, Bounds, true);
}

void WindowFrame::Place(QWidget* Window, const QRect& Bounds, bool Again) {
    const QPoint at = Bounds.topLeft();
    const std::optional<QMargins> real = onScreenMargins(Window);
    // The window is placed again by the frame it shows with, and while it stays where asked,
    // by each frame the window manager gives it later.
    asked_ = Bounds;
    corrections_ = 0;
    const bool known = real || !decorated(Window) || seen_ || lastSeen();
    if (!known && !Window->testAttribute(Qt::WA_WState_Created)) {
        // The margins of a frame are not known before the program's first window is framed.
        // Moved before its native window is made, a window is made to be placed by its
        // frame: the window manager puts the frame's corner there.
        if (Again || Window->size() != Bounds.size()) Window->resize(Bounds.size());
        if (Again || Window->pos() != at) Window->move(at);
        assumed_ = {};
        return;
    }
    // Otherwise a window is placed by its client area, where its frame leaves it: by the
    // margins of the frame it has, else of the frame it will have. Place and size go in one
    // step, as Qt takes a move alone at the size the window had before.
    const QMargins margins = real ? *real : Margins(Window);
    const QRect client(at + topLeftOf(margins), Bounds.size());
    assumed_ = margins;
    if (!Again && Window->geometry() == client) return;
    Window->setGeometry(client);
}

std::optional<QRect> WindowFrame::Bounds(QWidget* Window) {
    // A framed window that is hidden again lost its frame: where the window manager leaves
    // it then is no place of the user's.
    if (!Window->isVisible() && seen_) return std::nullopt;
    // A full-screen window has no frame.
    if (Window->isFullScreen()) return Window->geometry();
    const std::optional<QMargins> real = onScreenMargins(Window);
    if (!real) {
        // Qt may hear of the frame before the window is on the screen: a guess for the
        // program's windows placed meanwhile, as the same window manager frames them alike.
        if (decorated(Window) && Window->isVisible() && Window->frameGeometry() != Window->geometry()) {
            const QRect f = Window->frameGeometry(), g = Window->geometry();
            lastSeen() = QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                                  f.bottom() - g.bottom());
        }
        // Shown but not on the screen yet: the window manager is at work.
        if (Window->isVisible() && (asked_ || (decorated(Window) && (seen_ || lastSeen()))))
            return std::nullopt;
        return QRect(Window->geometry().topLeft() - topLeftOf(assumed_), Window->size());
    }
    // On the screen: the frame it has is the one that tells where it is.
    if (decorated(Window)) {
        seen_ = *real;
        if (!real->isNull()) lastSeen() = *real;
    }
    const bool changed = assumed_ != *real;
    assumed_ = *real;
    // A maximised or minimised window is where the window manager puts it.
    if (Window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) asked_.reset();
    if (asked_) {
        // Placed by a frame it did not have (yet): it goes where it was asked to be, at the
        // size asked (a report may still carry the size of an earlier request), and again
        // when the window manager changes the frame around it while it stays there. Moved
        // or resized otherwise, by the window manager or the user, it is where it is now.
        const QRect asked = *asked_;
        const QRect client(asked.topLeft() + topLeftOf(*real), asked.size());
        if (Window->geometry() == client) return asked;
        // A manager that keeps changing the frame is followed a few times, not fought.
        if (changed && ++corrections_ <= 3) {
            Window->setGeometry(client);
            return asked;
        }
        asked_.reset();
    }
    return QRect(Window->geometry().topLeft() - topLeftOf(*real), Window->size());
}

} // namespace platform::detail
