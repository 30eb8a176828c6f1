#include "platform/controls/WindowFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QWidget>
#include <QWindow>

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

// A shown window that the window manager has framed: the frame lies around the client area.
bool framed(const QWidget* W) {
    return W->isVisible() && W->frameGeometry() != W->geometry();
}

// The window is on the screen: the window manager, if any, has mapped it (framed or not).
bool exposed(const QWidget* W) {
    const QWindow* h = W->windowHandle();
    return h && h->isExposed();
}

// The margins of the frame around a framed window's client area.
QMargins frameMargins(const QWidget* W) {
    const QRect f = W->frameGeometry();
    const QRect g = W->geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

QPoint topLeftOf(const QMargins& M) {
    return QPoint(M.left(), M.top());
}

// Posts a move of the widget whenever its native window comes on the screen without a frame.
class ExposureWatch : public QObject {
public:
    explicit ExposureWatch(QWidget* Window) : QObject(Window), window_(Window) {}
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Expose && static_cast<QWindow*>(Watched)->isExposed() &&
            !framed(window_))
            QCoreApplication::postEvent(window_, new QMoveEvent(window_->pos(), window_->pos()));
        return false;
    }

private:
    QWidget* window_; // the parent: it outlives the watch
};

} // namespace

void WindowFrame::WatchExposure(QWidget* Window) {
    QWindow* native = Window->windowHandle();
    if (!native || watched_ == native) return;
    watched_ = native;
    native->installEventFilter(new ExposureWatch(Window));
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
    pending_.reset();
    const QPoint at = Bounds.topLeft();
    const bool isFramed = framed(Window);
    const bool known = isFramed || !decorated(Window) || seen_ || lastSeen();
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
    const QMargins margins = isFramed ? frameMargins(Window) : Margins(Window);
    const QRect client(at + topLeftOf(margins), Bounds.size());
    assumed_ = margins;
    if (!Again && Window->geometry() == client) return;
    Window->setGeometry(client);
    // A shown window whose frame is not known yet takes its place again once it is.
    if (!known && Window->isVisible()) pending_ = at;
}

std::optional<QRect> WindowFrame::Bounds(QWidget* Window) {
    // A framed window that is hidden again lost its frame: where the window manager leaves
    // it then is no place of the user's.
    if (!Window->isVisible() && seen_) return std::nullopt;
    // A full-screen window has no frame.
    if (Window->isFullScreen()) return Window->geometry();
    if (framed(Window)) {
        const QMargins m = frameMargins(Window);
        seen_ = m;
        lastSeen() = m;
        if (pending_) {
            const QPoint at = *pending_;
            pending_.reset();
            const QRect client(at + topLeftOf(m), Window->size());
            if (Window->geometry() != client) Window->setGeometry(client);
            assumed_ = m;
            return QRect(at, Window->size());
        }
        return QRect(Window->pos(), Window->size());
    }
    if (Window->isVisible() && decorated(Window) && exposed(Window)) {
        // On the screen without a frame: the window manager leaves it undecorated (or there
        // is none). The window has no frame, and its own geometry is its place and size from
        // now on; one placed for a frame it did not get goes where it was meant to be.
        const QPoint at = pending_ ? *pending_ : Window->geometry().topLeft() - topLeftOf(assumed_);
        seen_ = QMargins();
        pending_.reset();
        assumed_ = {};
        if (Window->geometry().topLeft() != at) Window->setGeometry(QRect(at, Window->size()));
        return QRect(at, Window->size());
    }
    // Shown but not on the screen yet, while windows are framed: the manager is at work.
    if (Window->isVisible() && (pending_ || (decorated(Window) && (seen_ || lastSeen()))))
        return std::nullopt;
    return QRect(Window->geometry().topLeft() - topLeftOf(assumed_), Window->size());
}

} // namespace platform::detail
