#include "platform/controls/WindowFrame.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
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

// The program's connection to the X server; none on another window system.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Where the X server has a window on the screen: the corner of its frame, or of the client
// window without one, and whether a window manager has put it in a frame (a manager that
// frames a window answers the requests to place it; without one, the server carries them out).
struct ServerPlace {
    std::optional<QPoint> corner;
    bool framed = false;
};

// The frame around a mapped window as the X server has it: where its client window lies in
// the outermost window below the root (the frame a window manager put it in), border
// included; none when the client window is the root's own child (no window manager, or one
// that leaves it alone); -1 on every side while it is not viewable. Nothing when the server
// does not answer. Size gets the client window's size as the server has it, Where (when
// given) where the window is.
std::optional<QMargins> serverMargins(xcb_connection_t* C, xcb_window_t Client, QSize& Size,
                                      ServerPlace* Where = nullptr) {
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
    // The client window's size, the frame's place and where the client lies in it are asked
    // together, before any answer is waited for: the server carries out the three questions
    // one after the other, with hardly a window manager's request between them (asked one
    // by one, a frame and its client resized in two steps could be read half resized).
    const xcb_get_geometry_cookie_t clientAsked = xcb_get_geometry(C, Client);
    const bool framed = outer != Client;
    const xcb_get_geometry_cookie_t frameAsked = xcb_get_geometry(C, framed ? outer : Client);
    const xcb_translate_coordinates_cookie_t atAsked = xcb_translate_coordinates(C, Client, outer, 0, 0);
    Reply<xcb_get_geometry_reply_t> client(xcb_get_geometry_reply(C, clientAsked, nullptr), &std::free);
    Reply<xcb_get_geometry_reply_t> frame(xcb_get_geometry_reply(C, frameAsked, nullptr), &std::free);
    Reply<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(C, atAsked, nullptr),
                                                &std::free);
    if (client) Size = QSize(client->width, client->height);
    if (!framed) {
        if (client && Where) Where->corner = QPoint(client->x, client->y);
        return QMargins();
    }
    if (!frame || !client || !at) return std::nullopt;
    if (Where) *Where = {QPoint(frame->x, frame->y), true};
    const int border = frame->border_width;
    const int left = at->dst_x + border, top = at->dst_y + border;
    return QMargins(left, top, frame->width + 2 * border - left - client->width,
                    frame->height + 2 * border - top - client->height);
}

// The X server's answers about the program's windows, kept while nothing can have changed
// them: until the server sends the program any event (of a window mapped, reparented,
// configured, a property such as the frame's extents changed...) or the program itself asks
// to place a window. Opening a window reads its frame many times over in between, and each
// question costs several round trips.
struct ServerAnswer {
    std::optional<QMargins> margins;
    std::optional<QSize> size;
    ServerPlace where;
};

std::map<xcb_window_t, ServerAnswer>& serverAnswers() {
    static std::map<xcb_window_t, ServerAnswer> answers;
    return answers;
}

int& serverQuestions() {
    static int count = 0;
    return count;
}

void forgetServerAnswers() {
    serverAnswers().clear();
}

// Clears the kept answers at every event the X server sends, and has a top-level widget
// whose window the server tells a new place or size of, a new parent (a frame) of, or an
// exposure of posted a move, so that its place is read again then: Qt does not always pass on
// a size the window manager gives a window just after one the program asked for, nor a frame
// put around a window that stays where it is.
class ConfigureWatch;
void watchServer();

// serverMargins, answered from what the server said last while that still holds.
std::optional<QMargins> keptServerMargins(xcb_connection_t* C, xcb_window_t Client, QSize& Size,
                                          ServerPlace* Where = nullptr) {
    watchServer();
    auto kept = serverAnswers().find(Client);
    if (kept == serverAnswers().end()) {
        ++serverQuestions();
        ServerAnswer answer;
        QSize size;
        answer.margins = serverMargins(C, Client, size, &answer.where);
        // No answer is not kept: the next question asks again.
        if (!answer.margins) return std::nullopt;
        if (size.isValid()) answer.size = size;
        kept = serverAnswers().emplace(Client, answer).first;
    }
    if (kept->second.size) Size = *kept->second.size;
    if (Where) *Where = kept->second.where;
    return kept->second.margins;
}

// The frame the window system has put around a window on the screen: asked of the X server
// itself, which knows it from the moment the window is mapped (Qt learns it from the window
// manager's later notices, which some managers send after the window is shown); elsewhere as
// Qt has it. Nothing while the window is not on the screen. Size gets the client window's
// size as the X server has it (Qt may not hear of a size the window manager gives it just
// after one the program asked for), else as Qt has it.
std::optional<QMargins> onScreenMargins(QWidget* W, QSize& Size, ServerPlace* Where = nullptr) {
    Size = W->size();
    if (!exposed(W)) return std::nullopt;
    xcb_connection_t* c = connection();
    if (!decorated(W)) {
        QMargins none;
        if (c) keptServerMargins(c, xcb_window_t(W->winId()), Size, Where);
        return none;
    }
    if (c)
        if (std::optional<QMargins> m = keptServerMargins(c, xcb_window_t(W->winId()), Size, Where))
            return *m == QMargins(-1, -1, -1, -1) ? std::nullopt : m;
    return W->windowHandle()->frameMargins();
}

// The frame of another of the program's windows on the screen, the first one framed: the
// same window manager frames them alike. Nothing while none is.
std::optional<QMargins> framedOther(const QWidget* W) {
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == W || !decorated(other)) continue;
        QSize size;
        if (std::optional<QMargins> m = onScreenMargins(other, size); m && !m->isNull()) return m;
    }
    return std::nullopt;
}

// Asks for the window's client area to be at Client, place and size. Qt takes a widget to be
// where it last asked for it, and its native window where it was last told it is, until told
// otherwise (a late answer to an earlier request may leave both so): a request that either
// takes for a change goes through Qt, which knows how the window is placed; otherwise the
// size is asked of the X server itself.
void placeOnServer(QWidget* W, const QRect& Client) {
    if (W->geometry() != Client) {
        W->setGeometry(Client);
        return;
    }
    if (QWindow* native = W->windowHandle(); native && native->geometry() != Client) {
        native->setGeometry(Client);
        return;
    }
    xcb_connection_t* c = connection();
    if (!c) return;
    const uint32_t values[] = {uint32_t(Client.width()), uint32_t(Client.height())};
    xcb_configure_window(c, xcb_window_t(W->winId()), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
}

// The number of the program's latest request to the X server, made after all it has asked
// so far: a notice of the server's carries the number of the last request it had carried out.
std::optional<uint32_t> latestRequest() {
    xcb_connection_t* c = connection();
    if (!c) return std::nullopt;
    const uint32_t sequence = xcb_no_operation(c).sequence;
    xcb_flush(c);
    return sequence;
}

// The request number the latest notice of a window's place or size carried, kept with the
// widget by the watch of those notices.
const char* const kNoticeProperty = "orvoConfigureNotice";

// Whether a notice of the window's place came after the X server carried out request Request.
bool noticedSince(const QWidget* W, uint32_t Request) {
    const QVariant notice = W->property(kNoticeProperty);
    return notice.isValid() && int32_t(notice.toUInt() - Request) >= 0;
}

// Has the window's place read again: a move of it is posted, which the control it shows
// follows.
void postMove(QWidget* W) {
    if (W) QCoreApplication::postEvent(W, new QMoveEvent(W->pos(), W->pos()));
}

// How long a correction of the window's place waits for the window manager to tell of the
// window, after which the window is taken where it is.
constexpr std::chrono::milliseconds kAnswerWait(1000);

// Has the window's place read again once a request's answer has been waited for.
void readAfterAnswerWait(QWidget* W) {
    QTimer::singleShot(kAnswerWait + std::chrono::milliseconds(50), W, [W] { postMove(W); });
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
            if (now && !exposed_) postMove(window_);
            exposed_ = now;
        }
        return false;
    }

private:
    QWidget* window_; // the parent: it outlives the watch
    bool exposed_ = false;
};

class ConfigureWatch : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
        if (Type != "xcb_generic_event_t") return false;
        forgetServerAnswers();
        const auto* e = static_cast<const xcb_generic_event_t*>(Message);
        switch (e->response_type & 0x7f) {
        case XCB_CONFIGURE_NOTIFY: {
            const auto* c = static_cast<const xcb_configure_notify_event_t*>(Message);
            if (QWidget* w = topLevel(c->window)) {
                w->setProperty(kNoticeProperty, uint(e->full_sequence));
                postMove(w);
            }
            break;
        }
        // A window manager that starts while the window shows takes it into a frame, and the
        // window comes on the screen again once the frame is mapped: the window may not have
        // moved on the screen (the manager put the frame around it where it is), and Qt may
        // report no move, but its frame, and so its corner, changed.
        case XCB_REPARENT_NOTIFY:
            postMove(topLevel(static_cast<const xcb_reparent_notify_event_t*>(Message)->window));
            break;
        // The manager tells the frame it put around the window (fluxbox once the window shows).
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(Message);
            if (p->atom == frameExtents()) postMove(topLevel(p->window));
            break;
        }
        case XCB_EXPOSE: {
            const auto* x = static_cast<const xcb_expose_event_t*>(Message);
            if (x->count == 0) postMove(topLevel(x->window));
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    static xcb_atom_t frameExtents() {
        static const xcb_atom_t atom = [] {
            xcb_connection_t* c = connection();
            const char name[] = "_NET_FRAME_EXTENTS";
            Reply<xcb_intern_atom_reply_t> r(
                c ? xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(sizeof name - 1), name), nullptr)
                  : nullptr,
                &std::free);
            return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        }();
        return atom;
    }
    static QWidget* topLevel(xcb_window_t Window) {
        QWidget* w = QWidget::find(WId(Window));
        return w && w->isWindow() ? w : nullptr;
    }
};

void watchServer() {
    // One watch of the server's notices for the program's windows, for as long as it runs.
    static ConfigureWatch* configures = [] {
        auto* watch = new ConfigureWatch;
        QCoreApplication::instance()->installNativeEventFilter(watch);
        return watch;
    }();
    (void)configures;
}

} // namespace

int ServerFrameQuestions() {
    return serverQuestions();
}

void WindowFrame::WatchExposure(QWidget* Window) {
    watchServer();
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
    // A window framed before may not have reported its frame yet (fluxbox tells it after
    // showing the window): it is asked for it then.
    if (!lastSeen()) lastSeen() = framedOther(Window);
    return lastSeen().value_or(QMargins());
}

void WindowFrame::SetFlags(QWidget* Window, Qt::WindowFlags Flags, const QRect& Bounds) {
    Window->setWindowFlags(Flags);
    forgetServerAnswers();
    Place(Window, Bounds, true);
}

void WindowFrame::Place(QWidget* Window, const QRect& Bounds, bool Again) {
    const QPoint at = Bounds.topLeft();
    QSize shown;
    ServerPlace server;
    const std::optional<QMargins> real = onScreenMargins(Window, shown, &server);
    // The window is placed again by the frame it shows with, and while it stays where asked,
    // by each frame the window manager gives it later. The request before stays known for a
    // while: the window manager may still answer it after this one, also when the window
    // followed a place the manager gave it meanwhile (as it may while it frames the window).
    if (latest_ && *latest_ != Bounds) {
        earlier_.push_back(*latest_);
        // Only the last few requests can still be on their way.
        if (earlier_.size() > 8) earlier_.erase(earlier_.begin());
    }
    latest_ = asked_ = Bounds;
    corrections_ = 0;
    correcting_.reset();
    reached_ = true;
    const bool known = real || !decorated(Window) || seen_ || lastSeen();
    if (!known && !Window->testAttribute(Qt::WA_WState_Created)) {
        // The margins of a frame are not known before the program's first window is framed.
        // Moved before its native window is made, a window is made to be placed by its
        // frame: the window manager puts the frame's corner there.
        if (Again || Window->size() != Bounds.size()) Window->resize(Bounds.size());
        if (Again || Window->pos() != at) Window->move(at);
        assumed_ = {};
        forgetServerAnswers();
        return;
    }
    // Otherwise a window is placed by its client area, where its frame leaves it: by the
    // margins of the frame it has, else of the frame it will have. Place and size go in one
    // step, as Qt takes a move alone at the size the window had before.
    const QMargins margins = real ? *real : Margins(Window);
    const QRect client(at + topLeftOf(margins), Bounds.size());
    assumed_ = margins;
    if (!Again && Window->geometry() == client) return;
    // Reports of the window told before the X server had this request are of places it is on
    // its way to change.
    requested_ = latestRequest();
    requestedAt_ = std::chrono::steady_clock::now();
    // Qt reports the window's new place and size before it returns from the request, and they
    // are read back from the X server then. Without a window manager (none runs, or it let the
    // window go) the server has carried the request out by then: what it said of the window
    // before is let go first, or the window would be taken back to its old size, and kept on
    // the work area at that size. A manager's frame changes only with the manager's answer,
    // which the server tells of, and which may come in steps (frame, then window).
    if (!server.framed) forgetServerAnswers();
    Window->setGeometry(client);
    // Only a request to an X server is waited for (elsewhere nothing tells of its answer).
    if (requested_) readAfterAnswerWait(Window);
    // What the server said of the window holds no longer.
    forgetServerAnswers();
}

std::optional<QRect> WindowFrame::Bounds(QWidget* Window) {
    // A framed window that is hidden again lost its frame: where the window manager leaves
    // it then is no place of the user's.
    if (!Window->isVisible() && seen_) return std::nullopt;
    // A full-screen window has no frame.
    if (Window->isFullScreen()) return Window->geometry();
    QSize shown;
    ServerPlace server;
    const std::optional<QMargins> real = onScreenMargins(Window, shown, &server);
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
        // The widget keeps a copy of its native window's frame, taken again only when the
        // native window reports a move: one taken before the window manager told the frame
        // (fluxbox tells it after showing the window) is none, which put the widget's frame
        // corner and its moves at its client area's. A move reported through the native
        // window has it take the frame again.
        const QRect frame = Window->geometry().marginsAdded(Window->windowHandle()->frameMargins());
        if (QWindow* native = Window->windowHandle(); Window->frameGeometry() != frame)
            QCoreApplication::postEvent(native, new QMoveEvent(native->position(), native->position()));
    }
    // The frame's corner moves with where the client lies in the frame: a frame grown or
    // shrunk on its right or below (as the window manager resizes it) leaves it where it is.
    const bool changed = topLeftOf(assumed_) != topLeftOf(*real);
    assumed_ = *real;
    // A maximised or minimised window is where the window manager puts it.
    if (Window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) {
        asked_.reset();
        latest_.reset();
        earlier_.clear();
        correcting_.reset();
    }
    // Where the X server has the window, at the size it gives it (as Qt has them where there
    // is no server to ask): Qt's own idea may lag behind while the window manager frames the
    // window, and a late answer to an earlier request may tell Qt nothing it takes for a change.
    const QPoint corner = server.corner ? *server.corner : Window->geometry().topLeft() - topLeftOf(*real);
    const QSize size = shown;
    if (asked_) {
        // Placed by a frame it did not have (yet): it goes where it was asked to be, at the
        // size asked (a report may still carry the size of an earlier request), and again
        // when the window manager changes the frame around it while it stays there. Moved
        // or resized otherwise, by the window manager or the user, it is where it is now.
        const QRect asked = *asked_;
        const QRect client(asked.topLeft() + topLeftOf(*real), asked.size());
        // Where Qt takes the window to be: where it was last asked to be, until told otherwise.
        const bool placed = Window->geometry() == client;
        // Seen by the X server where the latest request put it, the window manager has answered
        // that request, and those before it: the program waits for no answer any more, and a
        // move or resize from now on is the user's (or the manager's own), also to the place of
        // an earlier request.
        if (corner == asked.topLeft() && size == asked.size()) earlier_.clear();
        // A window whose corner and size are each the latest request's or an earlier one's
        // has the window manager's late answer to that earlier request (one that sizes a
        // window it frames as it was when mapped, after the program widened it): the latest
        // request wins.
        const bool late = std::any_of(earlier_.begin(), earlier_.end(), [&](const QRect& e) {
            return (size == e.size() || size == asked.size()) &&
                   (corner == e.topLeft() || corner == asked.topLeft());
        });
        if (placed && size == asked.size() && !late) {
            correcting_.reset();
            reached_ = true;
            return asked;
        }
        const auto now = std::chrono::steady_clock::now();
        // A window manager answers the latest request while the X server has told nothing of
        // the window since it had it: what the window shows meanwhile, in the frame it was
        // placed by, is of places the request changes (without a manager the server has
        // carried it out). The wait is for a while only, as for a correction.
        if (!changed && server.framed && requested_ && !noticedSince(Window, *requested_) &&
            now - requestedAt_ < kAnswerWait)
            return asked;
        // A manager that keeps changing the frame, or answering late, is followed a few
        // times, not fought. A correction is asked again only once the X server has told of
        // the window after carrying it out (it may have carried out a late answer after it):
        // reports before that are of places the correction is on its way to change, however
        // many a busy machine has queued. A manager busy with the window (one the user drags)
        // may carry out no correction and tell nothing of it: a correction not answered for a
        // while is given up, and the window is where the X server has it.
        const bool unanswered = late && !changed && correcting_ && !noticedSince(Window, *correcting_);
        if (unanswered && now - correctedAt_ < kAnswerWait) return asked;
        if ((changed || late) && !unanswered) {
            // Counted once each time the window left the place asked: a window manager that
            // carries out a correction only after its notices of the place before (as one
            // does that frames the window) gets it asked again a few more times.
            if (reached_) {
                ++corrections_;
                reached_ = false;
                resends_ = 0;
            }
            if (corrections_ <= 3 && ++resends_ <= 8) {
                placeOnServer(Window, client);
                forgetServerAnswers();
                correcting_ = latestRequest();
                correctedAt_ = now;
                readAfterAnswerWait(Window);
                return asked;
            }
        }
        asked_.reset();
        correcting_.reset();
    }
    return QRect(corner, size);
}

} // namespace platform::detail
