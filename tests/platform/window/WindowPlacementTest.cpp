// Window placement under a real X server with a window manager that decorates the windows
// (openbox, started by the test): what the offscreen platform cannot show, since there a
// window has no frame.
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <ostream>

// Rectangles and sizes read as place and size in failure messages.
static void PrintTo(const QRect& R, std::ostream* Out) {
    *Out << R.x() << "," << R.y() << " " << R.width() << "x" << R.height();
}
static void PrintTo(const QSize& S, std::ostream* Out) {
    *Out << S.width() << "x" << S.height();
}

namespace {

struct Free {
    void operator()(TObject* O) const { FreeObject(O); }
};

class WindowManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        ASSERT_FALSE(openbox.isEmpty()) << "openbox is installed by scripts/setup";
        wm.start(openbox, {QStringLiteral("--sm-disable")});
        ASSERT_TRUE(wm.waitForStarted());
        ASSERT_TRUE(WaitForManager()) << "openbox does not frame windows";
    }
    void TearDown() override {
        if (wm.state() == QProcess::NotRunning) return;
        wm.terminate();
        wm.waitForFinished();
    }
    // A window mapped before the manager took the display stays unframed: a probe window is
    // shown again until the manager frames it (for a few seconds at most).
    static bool WaitForManager() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            QWidget probe;
            probe.setGeometry(10, 10, 50, 50);
            probe.show();
            for (int i = 0; i < 50; ++i) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
                if (probe.frameGeometry() != probe.geometry()) return true;
            }
        }
        return false;
    }
    // Shows the form and waits until the window manager has framed it and its place no
    // longer changes (at most a few seconds: a manager that does not come fails the test).
    static bool ShowFramed(TCustomForm* Form) {
        Form->Show();
        QWidget* w = Form->Widget();
        QElapsedTimer clock;
        clock.start();
        QRect last;
        int steady = 0;
        while (clock.elapsed() < 5000) {
            Application->ProcessMessages();
            QThread::msleep(10);
            const bool framed = w->frameGeometry() != w->geometry();
            steady = (framed && w->geometry() == last) ? steady + 1 : 0;
            last = w->geometry();
            if (steady >= 20) return true;
        }
        return false;
    }
    QProcess wm;
};

template <class T> using XReply = std::unique_ptr<T, decltype(&std::free)>;

// Where the X server has the form's window: the corner of its frame (the outermost window
// the window manager put around it) in root coordinates and the size of its client window,
// what the user sees whatever the form or Qt believe.
QRect ServerPlace(TCustomForm* Form) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return {};
    const auto client = xcb_window_t(Form->Widget()->winId());
    XReply<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(c, xcb_get_geometry(c, client), nullptr),
                                          &std::free);
    if (!size) return {};
    xcb_window_t outer = client;
    for (;;) {
        XReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, outer), nullptr),
                                            &std::free);
        if (!tree) return {};
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        outer = tree->parent;
    }
    XReply<xcb_translate_coordinates_reply_t> corner(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, outer, size->root, 0, 0), nullptr),
        &std::free);
    if (!corner) return {};
    return QRect(corner->dst_x, corner->dst_y, size->width, size->height);
}

// A window opens with its frame's corner at its Left and Top, and one placed where an earlier
// one reported itself opens at that same place: saving a form's Left and Top and opening it
// there again does not move it by the frame.
TEST_F(WindowManagerFixture, PositionReadBackPlacesTheWindowAgainAtTheSamePlace) {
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
TEST_F(WindowManagerFixture, BoundsSetBeforeTheFirstMapReachTheMappedWindow) {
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
TEST_F(WindowManagerFixture, FormsOpenWithTheirFrameOnTheScreen) {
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
TEST_F(WindowManagerFixture, ModalFormOpensAgainWhereItWas) {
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
            QWidget* w = form->Widget();
            const bool framed = w && w->isVisible() && w->frameGeometry() != w->geometry();
            steady = framed && w->frameGeometry() == seen ? steady + 1 : 0;
            if (w) seen = w->frameGeometry();
            if (steady >= 20) form->SetModalResult(mrOk);
        });
        poll.start();
        QTimer limit;
        QObject::connect(&limit, &QTimer::timeout, [&] { form->SetModalResult(mrCancel); });
        limit.start(5000);
        EXPECT_EQ(form->ShowModal(), mrOk);
        EXPECT_EQ(seen.topLeft(), QPoint(left, top));
        EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(left, top));
        left = form->Left();
        top = form->Top();
    }
}

} // namespace
