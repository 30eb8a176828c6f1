// Window placement under a real X server with a window manager that decorates the windows
// (openbox, started by the test): what the offscreen platform cannot show, since there a
// window has no frame.
#include "WindowManagerFixture.h"

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Panel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace windowtest;

namespace {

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

// The window managers the tests below run under: openbox framing every window, openbox
// leaving dialogs without decoration or border (the windows it frames otherwise), and none.
enum class TManager { Framing, UndecoratedDialogs, None };

class ManagerFixture : public WindowManagerFixture, public ::testing::WithParamInterface<TManager> {
protected:
    bool Manager() const override { return GetParam() != TManager::None; }
    QString Config() const override {
        if (GetParam() != TManager::UndecoratedDialogs) return {};
        return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><keepBorder>no</keepBorder></theme>
  <applications>
    <application type="dialog"><decor>no</decor></application>
  </applications>
</openbox_config>
)");
    }
};

std::string ManagerName(const ::testing::TestParamInfo<TManager>& Info) {
    switch (Info.param) {
    case TManager::Framing:
        return "Openbox";
    case TManager::UndecoratedDialogs:
        return "OpenboxUndecoratedDialogs";
    case TManager::None:
        return "NoWindowManager";
    }
    return {};
}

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
        ASSERT_TRUE(WaitFor([&] {
            return w->windowHandle()->isExposed() && (!Manager() || w->frameGeometry() != w->geometry());
        }));
        WaitFor([] { return false; }, 300);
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
    // A window of the program framed first, as the main window is.
    std::unique_ptr<TForm, Free> main(new TForm(nullptr, 0));
    if (Manager()) {
        main->SetPosition(poDesigned);
        main->SetBounds(20, 20, 200, 150);
        ASSERT_TRUE(ShowFramed(main.get()));
    }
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
    limit.start(8000);
    ASSERT_EQ(form->ShowModal(), mrOk) << "the window never took the new size";
    EXPECT_EQ(server, QRect(130, 110, want.width(), want.height()));
    EXPECT_EQ(QSize(form->ClientWidth(), form->ClientHeight()), want);
    EXPECT_EQ(QSize(form->Width(), form->Height()), want);
    EXPECT_EQ(QSize(panel->Width(), panel->Height()), want);
    EXPECT_EQ(QPoint(form->Left(), form->Top()), QPoint(130, 110));
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ManagerFixture,
                         ::testing::Values(TManager::Framing, TManager::UndecoratedDialogs, TManager::None),
                         ManagerName);

} // namespace
