// Window tests under a real X server (the test program runs under Xvfb): a window manager
// started by the test (openbox framing every window or leaving dialogs undecorated, fluxbox,
// or none), a dock window that reserves a strip of the screen as a panel does, and the place
// of a window as the X server has it.
#pragma once

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "tests/support/WaitFor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

// Rectangles and sizes read as place and size in failure messages.
inline void PrintTo(const QRect& R, std::ostream* Out) {
    *Out << R.x() << "," << R.y() << " " << R.width() << "x" << R.height();
}
inline void PrintTo(const QPoint& P, std::ostream* Out) {
    *Out << P.x() << "," << P.y();
}
inline void PrintTo(const QSize& S, std::ostream* Out) {
    *Out << S.width() << "x" << S.height();
}

namespace windowtest {

struct Free {
    void operator()(TObject* O) const { FreeObject(O); }
};

template <class T> using XReply = std::unique_ptr<T, decltype(&std::free)>;

inline xcb_connection_t* Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window managers the tests run under: openbox framing every window, openbox leaving
// dialogs without decoration or border (the windows it frames otherwise), fluxbox (which
// shows a window before it tells its frame), and none.
enum class TManager { Openbox, OpenboxUndecoratedDialogs, Fluxbox, None };

inline std::string ManagerName(TManager Manager) {
    switch (Manager) {
    case TManager::Openbox:
        return "Openbox";
    case TManager::OpenboxUndecoratedDialogs:
        return "OpenboxUndecoratedDialogs";
    case TManager::Fluxbox:
        return "Fluxbox";
    case TManager::None:
        return "NoWindowManager";
    }
    return {};
}

inline std::string ManagerParamName(const ::testing::TestParamInfo<TManager>& Info) {
    return ManagerName(Info.param);
}

// Every manager of the table, and those that frame every window.
inline auto AllManagers() {
    return ::testing::Values(TManager::Openbox, TManager::OpenboxUndecoratedDialogs, TManager::Fluxbox,
                             TManager::None);
}
inline auto FramingManagers() {
    return ::testing::Values(TManager::Openbox, TManager::Fluxbox);
}

// An X server, and with Manager() a window manager: Kind() names which, openbox by default.
// Each runs with a configuration of its own in a temporary folder, never the user's.
class WindowManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
        if (!Manager()) return;
        ASSERT_TRUE(configDir.isValid());
        if (Kind() == TManager::Fluxbox)
            StartFluxbox();
        else
            StartOpenbox();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(wm.waitForStarted());
        ASSERT_TRUE(WaitForManager()) << ManagerName(Kind()) << " does not manage windows"
                                      << (wm.state() == QProcess::Running ? "" : ": it ended") << "\n"
                                      << ManagerErrors().toStdString();
    }
    void StartOpenbox() {
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        ASSERT_FALSE(openbox.isEmpty()) << "openbox is installed by scripts/setup";
        QStringList arguments{QStringLiteral("--sm-disable")};
        if (const QString config = Config(); !config.isEmpty()) {
            const QString file = configDir.filePath(QStringLiteral("rc.xml"));
            ASSERT_TRUE(WriteFile(file, config));
            arguments << QStringLiteral("--config-file") << file;
        }
        wm.start(openbox, arguments);
    }
    // fluxbox with its toolbar hidden (it would take a strip off the work area), without
    // snapping a dragged window to the edges near it (a drag ends where the mouse takes it),
    // and a home of its own, where it keeps its files. Its files are of its current version
    // (13): from files without one, it brings them up to date with a script it starts, then
    // reads them again, dropping the requests of the moment and changing frames at a time
    // of its own. Its title bar moves a window dragged by it, as the keys the script would
    // have added say.
    void StartFluxbox() {
        const QString fluxbox = QStandardPaths::findExecutable(QStringLiteral("fluxbox"));
        ASSERT_FALSE(fluxbox.isEmpty()) << "fluxbox is installed by scripts/setup";
        const QDir home(configDir.path());
        ASSERT_TRUE(home.mkpath(QStringLiteral(".fluxbox")));
        const QString init = home.filePath(QStringLiteral(".fluxbox/init"));
        ASSERT_TRUE(WriteFile(init, QStringLiteral("session.screen0.toolbar.visible: false\n"
                                                   "session.screen0.slit.autoHide: true\n"
                                                   "session.screen0.workspaces: 1\n"
                                                   "session.screen0.edgeSnapThreshold: 0\n"
                                                   "session.menuFile: ~/.fluxbox/menu\n"
                                                   "session.keyFile: ~/.fluxbox/keys\n"
                                                   "session.appsFile: ~/.fluxbox/apps\n"
                                                   "session.configVersion: 13\n")));
        ASSERT_TRUE(WriteFile(home.filePath(QStringLiteral(".fluxbox/keys")),
                              QStringLiteral("OnTitlebar Mouse1 :MacroCmd {Focus} {Raise} {ActivateTab}\n"
                                             "OnTitlebar Move1 :StartMoving\n")));
        for (const char* empty : {".fluxbox/menu", ".fluxbox/apps"})
            ASSERT_TRUE(WriteFile(home.filePath(QString::fromLatin1(empty)), QString()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        wm.setProcessEnvironment(environment);
        // It reports every setting it does not find, which says nothing about the tests; what
        // it says on its error output is kept for a start that fails (ManagerErrors).
        wm.setStandardOutputFile(QProcess::nullDevice());
        wm.setStandardErrorFile(configDir.filePath(QStringLiteral("errors")));
        wm.start(fluxbox, {QStringLiteral("-rc"), init});
    }
    // The last lines a manager wrote on its error output, when it kept them.
    QString ManagerErrors() const {
        QFile in(configDir.filePath(QStringLiteral("errors")));
        if (!in.open(QIODevice::ReadOnly)) return {};
        return QString::fromLocal8Bit(in.readAll().right(2000));
    }
    static bool WriteFile(const QString& Name, const QString& Text) {
        QFile out(Name);
        if (!out.open(QIODevice::WriteOnly)) return false;
        out.write(Text.toUtf8());
        return true;
    }
    void TearDown() override {
        if (wm.state() == QProcess::NotRunning) return;
        wm.terminate();
        // fluxbox may not take its leave when asked to.
        if (!wm.waitForFinished(3000)) {
            wm.kill();
            wm.waitForFinished();
        }
        EXPECT_TRUE(WaitForScreenFree()) << "the window manager's hold on the screen outlived it";
        ForgetWorkArea();
    }
    // The X server lets go of a manager's hold on the screen (its redirection of the root
    // window's children) once it has seen the manager's connection closed, which may be after
    // the manager's process ended: a manager started before then finds the screen taken and
    // leaves. Waits until another client can take the screen, and lets go of it at once.
    static bool WaitForScreenFree() {
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return false;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, none = 0;
        bool free = false;
        QElapsedTimer clock;
        clock.start();
        while (!free && clock.elapsed() < HangMs) {
            xcb_generic_error_t* taken = xcb_request_check(
                c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &redirect));
            free = !taken;
            std::free(taken);
            if (!free) QThread::msleep(10);
        }
        // Given up by a request the server has carried out before the reply to a later one.
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &none);
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        xcb_disconnect(c);
        return free;
    }
    // The work area a manager left on the root window goes with it: a later test without a
    // manager sees the whole screen, as a session without one does.
    static void ForgetWorkArea() {
        xcb_connection_t* c = Connection();
        if (!c) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const char name[] = "_NET_WORKAREA";
        XReply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(sizeof name - 1), name), nullptr),
            &std::free);
        if (!atom || atom->atom == XCB_ATOM_NONE) return;
        xcb_delete_property(c, screen->root, atom->atom);
        xcb_flush(c);
        QScreen* s = QGuiApplication::primaryScreen();
        WaitFor([&] { return s->availableGeometry() == s->geometry(); });
    }
    // The window manager that runs.
    virtual TManager Kind() const { return TManager::Openbox; }
    // Whether a window manager runs.
    bool Manager() const { return Kind() != TManager::None; }
    // openbox's configuration file (rc.xml); empty for its default.
    virtual QString Config() const {
        if (Kind() != TManager::OpenboxUndecoratedDialogs) return {};
        return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><keepBorder>no</keepBorder></theme>
  <applications>
    <application type="dialog"><decor>no</decor></application>
  </applications>
</openbox_config>
)");
    }

    // A window mapped before the manager took the display stays unmanaged: a probe window is
    // shown again until the manager has reparented it into a frame, while the manager runs (on
    // a busy machine fluxbox takes many seconds to start; a minute at most).
    bool WaitForManager() {
        QElapsedTimer clock;
        clock.start();
        while (wm.state() == QProcess::Running && clock.elapsed() < 60000) {
            QWidget probe;
            probe.setGeometry(10, 10, 50, 50);
            probe.show();
            for (int i = 0; i < 50; ++i) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
                if (Reparented(probe.winId())) return true;
            }
        }
        return false;
    }
    // The window is a child of another window than the root: a manager has taken it.
    static bool Reparented(WId Window) {
        xcb_connection_t* c = Connection();
        if (!c) return false;
        XReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, xcb_window_t(Window)), nullptr), &std::free);
        return tree && tree->parent != tree->root && tree->parent != XCB_WINDOW_NONE;
    }
    // Shows the form and waits until the window manager has framed it and its place no
    // longer changes, as the X server has them (Qt hears of a frame from fluxbox only after
    // the window shows); at most a few seconds: a manager that does not come fails the test.
    static bool ShowFramed(TCustomForm* Form) {
        Form->Show();
        return WaitForFrame(Form);
    }
    // Shows the form, framed when a window manager runs (Managed), and waits until it keeps
    // still.
    static void ShowSteady(TCustomForm* Form, bool Managed);
    // A window of the program shown framed first, as the main window is (none without a
    // window manager); Shown says whether the manager framed it.
    std::unique_ptr<TForm, Free> MainFramedFirst(bool& Shown) {
        std::unique_ptr<TForm, Free> main(new TForm(nullptr, 0));
        Shown = true;
        if (Manager()) {
            main->SetPosition(poDesigned);
            main->SetBounds(20, 20, 200, 150);
            Shown = ShowFramed(main.get());
        }
        return main;
    }
    static bool WaitForFrame(TCustomForm* Form) {
        QWidget* w = Form->Widget();
        QRect last;
        int steady = 0;
        return WaitFor(
            [&] {
                const bool framed = w->isVisible() && Reparented(w->winId());
                const QRect frame = framed ? ServerFrameOf(w->winId()) : QRect();
                steady = (framed && frame == last) ? steady + 1 : 0;
                last = frame;
                return steady >= 20;
            },
            15000);
    }
    static QRect ServerFrameOf(WId Window);
    QProcess wm;
    QTemporaryDir configDir;
};

// The fixture run once under each manager of its table.
class ManagerFixture : public WindowManagerFixture, public ::testing::WithParamInterface<TManager> {
protected:
    TManager Kind() const override { return GetParam(); }
};

// The outermost window around the client window below the root: the frame the window
// manager put around it, or the client window itself (none when the server does not answer).
inline xcb_window_t OuterWindow(xcb_connection_t* C, xcb_window_t Client) {
    xcb_window_t outer = Client;
    for (;;) {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(C, xcb_query_tree(C, outer), nullptr),
                                            &std::free);
        if (!tree) return XCB_WINDOW_NONE;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) return outer;
        outer = tree->parent;
    }
}

// The frame's outer rectangle of the form's window as the X server has it, its border
// included (fluxbox gives its frames one).
inline QRect ServerFrame(TCustomForm* Form) {
    xcb_connection_t* c = Connection();
    if (!c) return {};
    const xcb_window_t outer = OuterWindow(c, xcb_window_t(Form->Widget()->winId()));
    if (outer == XCB_WINDOW_NONE) return {};
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr),
                                       &std::free);
    if (!g) return {};
    return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
}

// Waits until the form's frame, as the X server has it, and the form's place have kept still
// for a while (with Agreeing, the place at the frame's corner), and gives the frame's corner
// (none when they never settle).
inline std::optional<QPoint> SteadyCorner(TCustomForm* Form, bool Agreeing = false) {
    QRect last;
    QPoint place;
    int steady = 0;
    const bool settled = WaitFor(
        [&] {
            const QRect frame = ServerFrame(Form);
            const QPoint now(Form->Left(), Form->Top());
            steady = frame == last && now == place && (!Agreeing || now == frame.topLeft()) ? steady + 1 : 0;
            last = frame;
            place = now;
            return steady >= 30;
        },
        10000);
    if (!settled) return std::nullopt;
    return last.topLeft();
}

inline QRect WindowManagerFixture::ServerFrameOf(WId Window) {
    xcb_connection_t* c = Connection();
    if (!c) return {};
    const xcb_window_t outer = OuterWindow(c, xcb_window_t(Window));
    if (outer == XCB_WINDOW_NONE) return {};
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr),
                                       &std::free);
    if (!g) return {};
    return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
}

// Where the X server has the form's window: the outer corner of its frame (the outermost
// window the window manager put around it) in root coordinates and the size of its client
// window, what the user sees whatever the form or Qt believe.
inline QRect ServerPlace(TCustomForm* Form) {
    xcb_connection_t* c = Connection();
    if (!c) return {};
    const auto client = xcb_window_t(Form->Widget()->winId());
    XReply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr),
                                          &std::free);
    const QRect frame = ServerFrame(Form);
    if (!size || frame.isNull()) return {};
    return QRect(frame.topLeft(), QSize(size->width, size->height));
}

// Calls Done from the event loop (a timer's, so also inside a modal form's loop) once the
// form that Find names is on the screen, taken into a frame by the window manager when one
// runs (Managed), its client window as the X server has it of the size Qt has for it, and its
// frame as the X server has it has kept its place and size for a while: the place the user
// sees once the window manager is done with the window. The sizes agree once the server has
// carried out the form's last resize, or Qt has heard what the window manager made of it: a
// window manager slowed down by a busy machine still holds a request while the frame keeps
// still.
class SteadyWatch {
public:
    SteadyWatch(std::function<TCustomForm*()> Find, bool Managed, std::function<void(TCustomForm*)> Done)
        : find_(std::move(Find)), done_(std::move(Done)), managed_(Managed) {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start();
    }
    SteadyWatch(const SteadyWatch&) = delete;
    SteadyWatch& operator=(const SteadyWatch&) = delete;

private:
    void Poll() {
        TCustomForm* form = find_();
        QWidget* w = form && form->HandleAllocated() ? form->Widget() : nullptr;
        const bool shown = w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
        xcb_connection_t* c = Connection();
        const bool taken = shown && (!managed_ || OuterWindow(c, xcb_window_t(w->winId())) != w->winId());
        const QRect frame = taken ? ServerFrame(form) : QRect();
        const QRect client = taken ? ServerPlace(form) : QRect();
        const bool agreed = taken && client.size() == w->size();
        steady_ = agreed && frame == lastFrame_ && client == lastClient_ ? steady_ + 1 : 0;
        lastFrame_ = frame;
        lastClient_ = client;
        if (steady_ == 30) done_(form);
    }
    std::function<TCustomForm*()> find_;
    std::function<void(TCustomForm*)> done_;
    bool managed_;
    QTimer poll_;
    QRect lastFrame_, lastClient_;
    int steady_ = 0;
};

// A request from another X client to give the form's client window this size, as a tool that
// resizes windows sends it: the window manager, when one runs, carries it out.
inline void ResizeFromOutside(TCustomForm* Form, const QSize& Size) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const uint32_t values[] = {uint32_t(Size.width()), uint32_t(Size.height())};
    xcb_configure_window(c, xcb_window_t(Form->Widget()->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    // A round trip: the server has taken the request before the connection closes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

// The form's client window on the screen as the X server has it.
inline QRect ClientOnTheServer(TCustomForm* Form) {
    xcb_connection_t* c = Connection();
    const auto client = xcb_window_t(Form->Widget()->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    XReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, client, root, 0, 0), nullptr),
        &std::free);
    XReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr),
                                       &std::free);
    if (!at || !g) return {};
    return QRect(at->dst_x, at->dst_y, g->width, g->height);
}

// Whether the form's window asks the window manager to take a request's corner as its client
// window's (static gravity) rather than as its frame's.
inline bool StaticGravity(TCustomForm* Form) {
    xcb_connection_t* c = Connection();
    XReply<xcb_get_property_reply_t> hints(
        xcb_get_property_reply(c,
                               xcb_get_property(c, 0, xcb_window_t(Form->Widget()->winId()),
                                                XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
                               nullptr),
        &std::free);
    if (!hints || xcb_get_property_value_length(hints.get()) < int(18 * sizeof(uint32_t))) return false;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(hints.get()));
    const uint32_t gravityGiven = 1u << 9, staticGravity = 10;
    return (v[0] & gravityGiven) && v[17] == staticGravity;
}

// The corner another program's request to move the form's frame to At names: the frame's, or
// the client window's with the frame staying around it where it is, as the window's gravity says.
inline QPoint CornerToAsk(TCustomForm* Form, QPoint At) {
    if (!StaticGravity(Form)) return At;
    return At + (ClientOnTheServer(Form).topLeft() - ServerFrame(Form).topLeft());
}

// A request from another X client to move the form's frame to At, as xdotool's windowmove
// sends it: the window manager, when one runs, carries it out.
inline void MoveFromOutside(TCustomForm* Form, QPoint At) {
    const QPoint corner = CornerToAsk(Form, At);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(c));
    const uint32_t values[] = {uint32_t(corner.x()), uint32_t(corner.y())};
    xcb_configure_window(c, xcb_window_t(Form->Widget()->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         values);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

// A form at 200,150, 300 x 200 that grows its client area as a page that needs more room grows
// its window, keeping its frame on the work area.
class TGrowingForm : public TForm {
public:
    TGrowingForm() : TForm(nullptr, 0) {
        SetPosition(poDesigned);
        SetBounds(200, 150, 300, 200);
    }
    void Grow(QSize Client) {
        SetClientSize(Client.width(), Client.height());
        KeepOnWorkArea();
    }
};

inline void WindowManagerFixture::ShowSteady(TCustomForm* Form, bool Managed) {
    if (Managed) {
        ASSERT_TRUE(ShowFramed(Form)) << "the manager never framed the window";
    } else {
        Form->Show();
    }
    ASSERT_TRUE(SteadyCorner(Form)) << "the window never kept still";
}

// Has the user resize the shown form to 320 x 180 and move its frame to At (none: 10 pixels
// from the work area's bottom-right corner), by other programs' requests as xdotool sends them,
// then the program grow its client area to Grown. The grown window's whole frame lies on the
// work area: moved up or left only as far as its growth took it past the area's edge, else
// where the user put it. The form follows where the window is.
inline void PlaceAsTheUserThenGrow(TGrowingForm* Form, std::optional<QPoint> At, QSize Grown) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize resized(320, 180);
    ResizeFromOutside(Form, resized);
    ASSERT_TRUE(WaitFor([&] { return QSize(Form->Width(), Form->Height()) == resized; }))
        << "the form never followed the size given from outside";
    ASSERT_TRUE(SteadyCorner(Form));
    const QSize outer = ServerFrame(Form).size();
    const QPoint at =
        At ? *At : area.bottomRight() + QPoint(1, 1) - QPoint(10, 10) - QPoint(outer.width(), outer.height());
    MoveFromOutside(Form, at);
    ASSERT_EQ(SteadyCorner(Form, true), std::optional<QPoint>(at)) << "the user's move did not hold";
    Form->Grow(Grown);
    ASSERT_TRUE(SteadyCorner(Form, true)) << "the grown window never kept still";
    const QRect frame = ServerFrame(Form);
    const QPoint want(std::max(area.left(), std::min(at.x(), area.right() + 1 - frame.width())),
                      std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frame.height())));
    EXPECT_TRUE(area.contains(frame))
        << ::testing::PrintToString(frame) << " on " << ::testing::PrintToString(area);
    EXPECT_EQ(frame.topLeft(), want) << ::testing::PrintToString(frame);
    EXPECT_EQ(ServerPlace(Form).size(), Grown);
    EXPECT_EQ(QRect(Form->Left(), Form->Top(), Form->ClientWidth(), Form->ClientHeight()),
              QRect(want, Grown));
}

// A panel along the bottom of the screen, Height pixels high: a dock window that reserves that
// strip as a desktop's task bar does. The window manager takes the strip off the work area.
class DockPanel {
public:
    explicit DockPanel(int Height) {
        c_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c_)) return;
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const int width = screen->width_in_pixels;
        const int top = screen->height_in_pixels - Height;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, int16_t(top), uint16_t(width),
                          uint16_t(Height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
                          nullptr);
        const xcb_atom_t type = Atom("_NET_WM_WINDOW_TYPE");
        const xcb_atom_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, type, XCB_ATOM_ATOM, 32, 1, &dock);
        // left, right, top, bottom, then the start and end of each strip.
        const uint32_t strut[12] = {0, 0, 0, uint32_t(Height), 0, 0, 0, 0, 0, 0, 0, uint32_t(width - 1)};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, Atom("_NET_WM_STRUT_PARTIAL"),
                            XCB_ATOM_CARDINAL, 32, 12, strut);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, window_, Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32,
                            4, strut);
        xcb_map_window(c_, window_);
        xcb_flush(c_);
    }
    ~DockPanel() {
        if (window_) xcb_destroy_window(c_, window_);
        xcb_flush(c_);
        xcb_disconnect(c_);
    }
    DockPanel(const DockPanel&) = delete;
    DockPanel& operator=(const DockPanel&) = delete;

private:
    xcb_atom_t Atom(const char* Name) {
        XReply<xcb_intern_atom_reply_t> r(
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(Name)), Name), nullptr),
            &std::free);
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    xcb_connection_t* c_ = nullptr;
    xcb_window_t window_ = 0;
};

} // namespace windowtest
