// Window placement under a real X server with the window managers the tests start (openbox,
// fluxbox, or none): what the offscreen platform cannot show, since there a window has no
// frame.
#include "WindowManagerFixture.h"

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Panel.h"
#include "platform/controls/WindowFrame.h"
#include "tests/support/Elapsed.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace windowtest;

namespace {

// Tests under the managers that frame every window.
class FramedWindows : public ManagerFixture {};

// A window opens with its frame's corner at its Left and Top, and one placed where an earlier
// one reported itself opens at that same place: saving a form's Left and Top and opening it
// there again does not move it by the frame.
TEST_P(FramedWindows, PositionReadBackPlacesTheWindowAgainAtTheSamePlace) {
    int left = 100, top = 70;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
        form->SetPosition(poDesigned);
        // The window exists before it is placed, as a form's does once its controls are made.
        form->HandleNeeded();
        form->SetBounds(left, top, 300, 200);
        ASSERT_TRUE(ShowFramed(form.get()));
        EXPECT_EQ(form->Left(), left);
        EXPECT_EQ(form->Top(), top);
        EXPECT_EQ(ServerPlace(form.get()), QRect(left, top, 300, 200));
        left = form->Left();
        top = form->Top();
        form->Hide();
    }
}

// A form that sets its place and size while it is being shown (in OnShow, as a dialog does
// once it knows what it shows), or once its window is made but before it is shown, opens with
// them: the form, Qt and the window manager agree, whether the user may resize the window or
// its size is fixed (and stays fixed, at the new size).
TEST_P(FramedWindows, BoundsSetBeforeTheFirstMapReachTheMappedWindow) {
    const struct {
        TFormBorderStyle style;
        bool inOnShow; // else after the window is made, before Show
        bool fixed;
        const char* name;
    } cases[] = {
        {bsDialog, true, true, "dialog, in OnShow"},
        {bsSingle, true, true, "single, in OnShow"},
        {bsToolWindow, true, true, "tool window, in OnShow"},
        {bsSizeable, true, false, "sizeable, in OnShow"},
        {bsDialog, false, true, "dialog, before Show"},
        {bsSizeable, false, false, "sizeable, before Show"},
    };
    const QRect want(150, 90, 260, 170);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
        form->SetPosition(poDesigned);
        form->SetBorderStyle(c.style);
        form->SetBounds(40, 30, 480, 300);
        const auto place = [&] {
            form->SetWidth(want.width());
            form->SetHeight(want.height());
            form->SetLeft(want.x());
            form->SetTop(want.y());
        };
        if (c.inOnShow) {
            form->OnShow = TNotifyEvent([&](TObject*) { place(); });
        } else {
            form->HandleNeeded();
            place();
        }
        ASSERT_TRUE(ShowFramed(form.get()));
        EXPECT_EQ(QRect(form->Left(), form->Top(), form->Width(), form->Height()), want);
        EXPECT_EQ(QRect(form->Widget()->pos(), form->Widget()->size()), want);
        EXPECT_EQ(ServerPlace(form.get()), want);
        if (c.fixed) {
            EXPECT_EQ(form->Widget()->minimumSize(), want.size());
            EXPECT_EQ(form->Widget()->maximumSize(), want.size());
        }
        form->Hide();
    }
}

// A form whose Left and Top are 0 shows its frame there, whether it is placed as designed or
// by default (as the main window is); a form centred on a window that is lower than itself
// keeps its title bar on the screen, and one centred on a window reaching past the screen's
// right edge is not cut off there.
TEST_P(FramedWindows, FormsOpenWithTheirFrameOnTheScreen) {
    std::unique_ptr<TForm, Free> owner(new TForm(nullptr, 0));
    owner->SetPosition(poDesigned);
    owner->SetBounds(40, 40, 900, 500);
    ASSERT_TRUE(ShowFramed(owner.get()));
    const QRect area = owner->Widget()->screen()->availableGeometry();
    const struct {
        TPosition position;
        QRect bounds;
        bool atAreaCorner; // else anywhere on the area
        const char* name;
    } cases[] = {
        {poDesigned, QRect(0, 0, 300, 200), true, "designed at 0,0"},
        {poDefaultPosOnly, QRect(0, 0, 300, 200), true, "default at 0,0"},
        {poDefaultPosOnly, QRect(-50, -40, 300, 200), true, "default above and left of the screen"},
        {poOwnerFormCenter, QRect(0, 0, 350, 582), false, "centred on a lower owner"},
        {poMainFormCenter, QRect(0, 0, 350, 582), false, "centred on a lower main form"},
    };
    Application->SetMainForm(owner.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TForm, Free> form(new TForm(owner.get(), 0));
        form->SetPosition(c.position);
        form->SetBorderStyle(bsSingle);
        form->SetBounds(c.bounds.x(), c.bounds.y(), c.bounds.width(), c.bounds.height());
        ASSERT_TRUE(ShowFramed(form.get()));
        const QRect frame = form->Widget()->frameGeometry();
        EXPECT_EQ(ServerPlace(form.get()), QRect(frame.topLeft(), c.bounds.size()));
        EXPECT_EQ(QPoint(form->Left(), form->Top()), frame.topLeft());
        EXPECT_TRUE(area.contains(frame)) << ::testing::PrintToString(frame);
        if (c.atAreaCorner) {
            EXPECT_EQ(frame.topLeft(), area.topLeft());
        }
        form->Hide();
    }
    Application->SetMainForm(nullptr);
}

// A form shown modally again and again at the place it last reported opens there each time:
// the modal loop gives the window other flags while it runs, which must not move it by its
// frame.
TEST_P(FramedWindows, ModalFormOpensAgainWhereItWas) {
    int left = 120, top = 90;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
        form->SetPosition(poDesigned);
        form->SetBounds(left, top, 300, 200);
        QRect seen;
        QTimer poll;
        poll.setInterval(10);
        int steady = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The frame as the X server has it: fluxbox tells Qt of a frame after showing it.
            QWidget* w = form->Widget();
            const bool framed =
                w && w->isVisible() &&
                OuterWindow(Connection(), xcb_window_t(w->winId())) != xcb_window_t(w->winId());
            const QRect frame = framed ? ServerFrame(form.get()) : QRect();
            steady = framed && frame == seen ? steady + 1 : 0;
            seen = frame;
            if (steady >= 20) form->SetModalResult(mrOk);
        });
        poll.start();
        QTimer limit;
        QObject::connect(&limit, &QTimer::timeout, [&] { form->SetModalResult(mrCancel); });
        limit.start(int(HangMs));
        EXPECT_EQ(form->ShowModal(), mrOk);
        EXPECT_EQ(seen.topLeft(), QPoint(left, top));
        EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(left, top));
        left = form->Left();
        top = form->Top();
    }
}

// Changes a property of the window on the X server, and tells when the program has received the
// server's event of it.
class ServerEventSeen : public QAbstractNativeEventFilter {
public:
    explicit ServerEventSeen(xcb_window_t Window) : window_(Window) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        xcb_connection_t* c = Connection();
        const char name[] = "ORVO_TEST_MARK";
        XReply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(sizeof name - 1), name), nullptr),
            &std::free);
        atom_ = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        const uint32_t value = 1;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window_, atom_, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(c);
    }
    ~ServerEventSeen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
        if (Type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(Message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* p = static_cast<const xcb_property_notify_event_t*>(Message);
        if (p->window == window_ && p->atom == atom_) seen_ = true;
        return false;
    }
    bool Seen() const { return seen_; }

private:
    xcb_window_t window_;
    xcb_atom_t atom_ = XCB_ATOM_NONE;
    bool seen_ = false;
};

// The frame of a window on the screen is asked of the X server once while nothing changes it:
// the window's move and resize notices that come meanwhile (a window being opened has many)
// are answered from what it said. Once the server tells of a change (the window resized by
// another program, through the window manager) it is asked again, and the form follows.
TEST_P(FramedWindows, FrameAskedOfTheServerOncePerChange) {
    std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
    form->SetPosition(poDesigned);
    form->SetBounds(120, 90, 300, 200);
    ASSERT_TRUE(ShowFramed(form.get()));
    QWidget* w = form->Widget();
    // An event of the server's about the window (one of its properties changed), seen by the
    // program: what the server said of the window before no longer holds.
    ServerEventSeen seen(xcb_window_t(w->winId()));
    ASSERT_TRUE(WaitFor([&] { return seen.Seen(); }));
    const int before = platform::detail::ServerFrameQuestions();
    for (int i = 0; i < 5; ++i) {
        QMoveEvent moved(w->pos(), w->pos());
        QCoreApplication::sendEvent(w, &moved);
    }
    EXPECT_EQ(platform::detail::ServerFrameQuestions() - before, 1);
    EXPECT_EQ(QRect(form->Left(), form->Top(), form->Width(), form->Height()), QRect(120, 90, 300, 200));
    ResizeFromOutside(form.get(), QSize(340, 230));
    EXPECT_TRUE(WaitFor([&] { return form->Width() == 340 && form->Height() == 230; }))
        << form->Width() << "x" << form->Height();
    EXPECT_EQ(ServerPlace(form.get()).size(), QSize(340, 230));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FramedWindows, FramingManagers(), ManagerParamName);

// A form larger than the work area, both wider and taller, opens with the corner of its
// frame (its title bar, by which the user moves it) on the work area, however it asked to be
// placed: at a place inside the area, or beyond its bottom-right corner.
TEST_P(ManagerFixture, FormLargerThanTheWorkAreaOpensWithItsTitleBarOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QPoint at : {QPoint(60, 50), QPoint(area.right() - 20, area.bottom() - 20)}) {
        SCOPED_TRACE(::testing::PrintToString(at.x()) + "," + ::testing::PrintToString(at.y()));
        std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
        form->SetPosition(poDefaultPosOnly);
        form->SetBounds(at.x(), at.y(), area.width() + 120, area.height() + 90);
        form->Show();
        QWidget* w = form->Widget();
        if (Manager()) {
            ASSERT_TRUE(WaitForFrame(form.get()));
        } else {
            ASSERT_TRUE(WaitFor([&] { return w->windowHandle()->isExposed(); }));
        }
        // The server moves the window a while after the request on a busy machine: wait for
        // the place checked below (the checks tell what it is otherwise).
        WaitFor([&] {
            const QPoint place = ServerFrame(form.get()).topLeft();
            return place == area.topLeft() && QPoint(form->Left(), form->Top()) == place;
        });
        const QRect frame = ServerFrame(form.get());
        EXPECT_TRUE(area.contains(frame.topLeft())) << ::testing::PrintToString(frame);
        EXPECT_EQ(frame.topLeft(), area.topLeft()) << ::testing::PrintToString(frame);
        EXPECT_EQ(QPoint(form->Left(), form->Top()), frame.topLeft());
        form->Hide();
    }
}

// A modal form follows the size its window is given from outside (by the window manager, or
// by another program's request), whether the manager frames it, shows it without a frame, or
// none runs: its client area and a panel aligned to it take the new size, also when the form
// was placed again while shown (before any frame was seen, without a manager). Its Left and
// Top stay its window's corner, where the X server has it.
TEST_P(ManagerFixture, ModalFormFollowsItsWindowsSize) {
    bool framed = false;
    const auto main = MainFramedFirst(framed);
    ASSERT_TRUE(framed);
    std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
    form->SetPosition(poDesigned);
    form->SetBounds(100, 80, 300, 200);
    auto* panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetAlign(alClient);
    const QSize want(420, 330);
    enum { Showing, Placed, Resized } step = Showing;
    QRect last;
    QRect server;
    int steady = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = form->Widget();
        if (!w || !w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) return;
        steady = w->frameGeometry() == last ? steady + 1 : 0;
        last = w->frameGeometry();
        if (steady < 20) return;
        steady = 0;
        if (step == Showing) {
            // Placed again while shown.
            form->SetBounds(130, 110, 300, 200);
            step = Placed;
        } else if (step == Placed) {
            ResizeFromOutside(form.get(), want);
            step = Resized;
        } else if (w->size() == want) {
            server = ServerPlace(form.get());
            form->SetModalResult(mrOk);
        }
    });
    poll.start();
    QTimer limit;
    QObject::connect(&limit, &QTimer::timeout, [&] { form->SetModalResult(mrCancel); });
    limit.start(int(HangMs));
    ASSERT_EQ(form->ShowModal(), mrOk) << "the window never took the new size";
    EXPECT_EQ(server, QRect(130, 110, want.width(), want.height()));
    EXPECT_EQ(QSize(form->ClientWidth(), form->ClientHeight()), want);
    EXPECT_EQ(QSize(form->Width(), form->Height()), want);
    EXPECT_EQ(QSize(panel->Width(), panel->Height()), want);
    EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(130, 110));
}

// The sizes the X server tells of a window, one by one, as another client hears them.
class SizesTold {
public:
    explicit SizesTold(xcb_window_t Window) : c_(xcb_connect(nullptr, nullptr)) {
        const uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, Window, XCB_CW_EVENT_MASK, &events);
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }
    ~SizesTold() { xcb_disconnect(c_); }
    SizesTold(const SizesTold&) = delete;
    SizesTold& operator=(const SizesTold&) = delete;
    // Waits, without letting the program hear of anything meanwhile, until the window was
    // told to have each width of Widths in turn (true), or Milliseconds passed (false).
    bool WaitForWidths(const std::vector<int>& Widths, int Milliseconds = int(HangMs)) {
        QElapsedTimer clock;
        clock.start();
        std::size_t told = 0;
        while (told < Widths.size() && clock.elapsed() < Milliseconds) {
            xcb_generic_event_t* e = xcb_poll_for_event(c_);
            if (!e) {
                QThread::msleep(5);
                continue;
            }
            if ((e->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY &&
                reinterpret_cast<xcb_configure_notify_event_t*>(e)->width == Widths[told])
                ++told;
            std::free(e);
        }
        return told == Widths.size();
    }

private:
    xcb_connection_t* c_;
};

// Tests under fluxbox, which may carry out a request for a window's size after a later one.
class LateAnsweringManager : public ManagerFixture {};

// A form widened by the program just after it is shown (as the chart editor widens itself for
// its tree) keeps the width asked last when the window manager answers the earlier request
// late: the answer, carried out after the widening, gives the window its earlier width again.
// The form and its window end at the latest width, whether the late answer comes before the
// window is on the screen or after.
TEST_P(LateAnsweringManager, LateAnswerToAnEarlierSizeLeavesTheLatestSize) {
    bool framed = false;
    const auto main = MainFramedFirst(framed);
    ASSERT_TRUE(framed);
    const QSize earlier(300, 200), latest(420, 200);
    for (const bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "answered once on the screen" : "answered while being shown");
        std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
        form->SetPosition(poDesigned);
        form->SetBounds(100, 80, earlier.width(), earlier.height());
        bool answered = false;
        bool told = false;
        QRect server;
        QSize formSize;
        QRect last;
        int steady = 0;
        const auto answerLate = [&] {
            SizesTold sizes(xcb_window_t(form->Widget()->winId()));
            form->SetWidth(latest.width());
            // The widening reaches the server first, then the answer to the earlier size: the
            // server has the one before the other client asks for the other.
            std::free(xcb_get_input_focus_reply(Connection(), xcb_get_input_focus(Connection()), nullptr));
            ResizeFromOutside(form.get(), earlier);
            // The program goes on once the manager has carried out both, as when the manager
            // answers late: were it to see the window at the latest width before the late
            // answer, that answer would be a size given from outside since.
            told = sizes.WaitForWidths({latest.width()});
            // fluxbox, while it takes a window being shown into its frame, may answer the other
            // client's request with the width it gave the window instead of carrying it out: the
            // other client asks again then, the program still hearing nothing.
            for (int ask = 0; told && !sizes.WaitForWidths({earlier.width()}, 10000); ++ask) {
                told = ask < 3;
                if (told) ResizeFromOutside(form.get(), earlier);
            }
            answered = true;
            // Without both answers the window never had the late answer the test is about.
            if (!told) form->SetModalResult(mrCancel);
        };
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = form->Widget();
            if (!w || !w->isVisible()) return;
            const bool exposed = w->windowHandle() && w->windowHandle()->isExposed();
            if (!answered) {
                if (!onScreen || exposed) answerLate();
                return;
            }
            if (!exposed) return;
            const QRect now = ServerPlace(form.get());
            steady = now == last ? steady + 1 : 0;
            last = now;
            if (steady < 30) return;
            server = now;
            formSize = QSize(form->Width(), form->Height());
            form->SetModalResult(mrOk);
        });
        poll.start();
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] { form->SetModalResult(mrCancel); });
        limit.start(int(HangMs));
        const int result = form->ShowModal();
        ASSERT_TRUE(!answered || told) << "the manager never told the window both widths, " << latest.width()
                                       << " and then " << earlier.width();
        ASSERT_EQ(result, mrOk) << "the window never settled";
        EXPECT_EQ(server.size(), latest) << ::testing::PrintToString(server);
        EXPECT_EQ(formSize, latest);
    }
}

// Where a form opens: its frame's corner as the X server has it, its client size, and the
// form's own Left and Top once the window manager is done with it.
struct Opened {
    QRect frame;
    QSize client;
    QPoint place;
    bool shown = false;
    // For a failure's message: the client window as the X server and as Qt have it.
    QRect serverClient;
    QRect qtClient;
};

Opened OpenSteady(TCustomForm* Form, bool Modal, bool Managed) {
    Opened result;
    SteadyWatch watch([Form] { return Form; }, Managed,
                      [&](TCustomForm* F) {
                          const QRect client = ServerPlace(F);
                          result = {ServerFrame(F), client.size(), QPoint(F->Left(), F->Top()), true,
                                    client, F->Widget()->geometry()};
                          if (Modal) F->SetModalResult(mrOk);
                      });
    if (Modal) {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] { Form->SetModalResult(mrCancel); });
        limit.start(int(HangMs));
        Form->ShowModal();
    } else {
        Form->Show();
        WaitFor([&] { return result.shown; });
        Form->Hide();
    }
    return result;
}

// A form opens with its frame's corner where it was asked to be, to the pixel, and opened again
// at the place it stored on closing opens there again: a reopened window does not creep by its
// frame, whether the manager frames it, tells its frame only after showing it (fluxbox), leaves
// it undecorated (a dialog under the second openbox), or none runs; shown or shown modally,
// placed as designed, at the work area's corner, centred on the screen, or centred on a main
// window that was maximised, restored and maximised again (as the pressure window opens on
// the tool's main window, staying on top).
TEST_P(ManagerFixture, FormsOpenAndReopenWhereAsked) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::unique_ptr<TForm, Free> main(new TForm(nullptr, 0));
    main->SetPosition(poDesigned);
    main->SetBounds(30, 30, 500, 350);
    main->SetWindowState(wsMaximized);
    main->Show();
    ASSERT_TRUE(WaitFor([&] { return main->Widget()->windowHandle()->isExposed(); }));
    for (const TWindowState state : {wsNormal, wsMaximized}) {
        main->SetWindowState(state);
        QRect last;
        int steady = 0;
        ASSERT_TRUE(WaitFor([&] {
            const QRect now = main->Widget()->frameGeometry();
            steady = now == last ? steady + 1 : 0;
            last = now;
            return steady >= 30;
        }));
    }
    Application->SetMainForm(main.get());
    const QSize size(300, 200);
    const struct {
        TFormBorderStyle style;
        TPosition position;
        QPoint at; // the place asked for when designed
        bool modal;
        const char* name;
    } cases[] = {
        {bsSizeable, poDesigned, QPoint(100, 70), false, "window, designed"},
        {bsDialog, poDesigned, QPoint(100, 70), true, "dialog, designed, modal"},
        {bsSizeable, poDesigned, area.topLeft(), true, "window at the area's corner, modal"},
        {bsDialog, poDesigned, area.topLeft(), false, "dialog at the area's corner"},
        {bsSizeable, poScreenCenter, QPoint(), true, "window centred on the screen, modal"},
        {bsDialog, poScreenCenter, QPoint(), false, "dialog centred on the screen"},
        {bsSingle, poMainFormCenter, QPoint(), false, "stay-on-top window centred on the main window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint centre(main->Left() + (main->Width() - size.width()) / 2,
                            main->Top() + (main->Height() - size.height()) / 2);
        QPoint want = c.at;
        if (c.position == poScreenCenter)
            want = QPoint(area.x() + (area.width() - size.width()) / 2,
                          area.y() + (area.height() - size.height()) / 2);
        else if (c.position == poMainFormCenter)
            want = QPoint(std::max(area.left(), centre.x()), std::max(area.top(), centre.y()));
        TPosition position = c.position;
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(round);
            std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
            form->SetBorderStyle(c.style);
            form->SetPosition(position);
            if (c.position == poMainFormCenter) form->SetFormStyle(fsStayOnTop);
            form->SetBounds(want.x(), want.y(), size.width(), size.height());
            const Opened opened = OpenSteady(form.get(), c.modal, Manager());
            ASSERT_TRUE(opened.shown);
            EXPECT_EQ(opened.frame.topLeft(), want)
                << ::testing::PrintToString(opened.frame) << "; client on the server "
                << ::testing::PrintToString(opened.serverClient) << ", in Qt "
                << ::testing::PrintToString(opened.qtClient);
            EXPECT_EQ(opened.client, size);
            EXPECT_EQ(opened.place, want);
            EXPECT_EQ(QPoint(form->Left(), form->Top()), want) << "stored on closing";
            EXPECT_TRUE(area.contains(opened.frame)) << ::testing::PrintToString(opened.frame);
            // Opened again where it stored itself.
            want = QPoint(form->Left(), form->Top());
            position = poDesigned;
        }
    }
    Application->SetMainForm(nullptr);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ManagerFixture, AllManagers(), ManagerParamName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, LateAnsweringManager, ::testing::Values(TManager::Fluxbox),
                         ManagerParamName);

} // namespace
