// A window moved as its user moves it (by another program's request, as xdotool sends it, or
// by a drag of its title bar through the window manager), and a window manager that starts
// while the window shows: the form follows where the window is, and stores that place.
#include "WindowManagerFixture.h"

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace windowtest;

namespace {

// How the user moves the window: xdotool's windowmove (a request of another program's to move
// the window, which the window manager carries out), or a drag of its title bar with the mouse.
enum class TMove { WindowMove, Drag };

// Runs xdotool with Arguments against the display the tests run on.
bool Xdotool(const QStringList& Arguments) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty()) return false;
    return QProcess::execute(xdotool, Arguments) == 0;
}

class MovedByTheUser : public ManagerFixture {
protected:
    // Whether the manager moves a window dragged by its title bar: openbox and fluxbox with
    // their default mouse bindings.
    bool Drags() const { return Kind() == TManager::Openbox || Kind() == TManager::Fluxbox; }

    // Moves the form's frame to At as the user would with How.
    void Move(TCustomForm* Form, TMove How, QPoint At) {
        const QRect frame = ServerFrame(Form);
        const QRect client = ClientOnTheServer(Form);
        const auto n = [](int V) { return QString::number(V); };
        if (How == TMove::WindowMove) {
            const QPoint corner = CornerToAsk(Form, At);
            ASSERT_TRUE(Xdotool({QStringLiteral("windowmove"), n(int(Form->Widget()->winId())), n(corner.x()),
                                 n(corner.y())}))
                << "xdotool is installed by scripts/setup";
            return;
        }
        // The title bar is the strip of the frame above the client area. The press is held
        // until the manager moves the frame with the mouse, and let go once the frame is there.
        const int titleHeight = client.top() - frame.top();
        ASSERT_GT(titleHeight, 0) << "the window has no title bar to drag";
        QPoint mouse = frame.topLeft() + QPoint(frame.width() / 2, titleHeight / 2);
        ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), n(mouse.x()), n(mouse.y()),
                             QStringLiteral("mousedown"), QStringLiteral("1")}))
            << "xdotool is installed by scripts/setup";
        // Past the distance that starts a drag; a manager may start it only at the second motion.
        for (int step = 1; ServerFrame(Form).topLeft() == frame.topLeft() && step <= 10; ++step) {
            mouse += QPoint(10, 10);
            ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), n(mouse.x()), n(mouse.y())}));
            WaitFor([&] { return ServerFrame(Form).topLeft() != frame.topLeft(); }, 300);
        }
        // The mouse follows what is left of the way each time the frame has kept still: a
        // manager may carry out a motion after the frame was read. It lets go of the frame
        // only once the frame keeps still at At.
        for (int step = 0; step < 10; ++step) {
            const std::optional<QPoint> corner = SteadyCorner(Form);
            ASSERT_TRUE(corner);
            if (*corner == At) break;
            mouse += At - *corner;
            ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), n(mouse.x()), n(mouse.y())}));
        }
        EXPECT_EQ(ServerFrame(Form).topLeft(), At) << "the drag took the frame elsewhere";
        ASSERT_TRUE(Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    }
};

// A window moved by its user, to the screen's top-left corner first, elsewhere first and then
// to the corner, or to the corner and back to where it opened, stays where each move put it:
// its frame as the X server has it and the form's Left and Top, and it stores that place when
// it closes. Moved by another program's request and, where the manager moves windows by their
// title bar, by a drag.
TEST_P(MovedByTheUser, StaysWhereMoved) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(300, 200);
    // Opened centred on the screen, its window made at its designed place first: the corner.
    const QPoint opened(area.x() + (area.width() - size.width()) / 2,
                        area.y() + (area.height() - size.height()) / 2);
    const struct {
        std::vector<QPoint> moves;
        const char* name;
    } cases[] = {
        {{QPoint(0, 0)}, "to the corner first"},
        {{QPoint(200, 150), QPoint(0, 0)}, "elsewhere first, then to the corner"},
        {{QPoint(0, 0), opened}, "to the corner and back"},
    };
    for (const TMove how : {TMove::WindowMove, TMove::Drag}) {
        if (how == TMove::Drag && !Drags()) continue;
        SCOPED_TRACE(how == TMove::Drag ? "dragged" : "moved by request");
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
            form->SetPosition(poScreenCenter);
            form->SetBounds(0, 0, size.width(), size.height());
            if (Manager()) {
                ASSERT_TRUE(ShowFramed(form.get()));
            } else {
                form->Show();
            }
            std::optional<QPoint> corner = SteadyCorner(form.get());
            ASSERT_TRUE(corner);
            ASSERT_EQ(*corner, opened);
            for (const QPoint at : c.moves) {
                SCOPED_TRACE(::testing::PrintToString(at));
                Move(form.get(), how, at);
                if (HasFatalFailure()) return;
                corner = SteadyCorner(form.get());
                ASSERT_TRUE(corner);
                EXPECT_EQ(*corner, at);
                EXPECT_EQ(QPoint(form->Left(), form->Top()), at);
            }
            form->Hide();
            EXPECT_EQ(QPoint(form->Left(), form->Top()), c.moves.back()) << "stored on closing";
        }
    }
}

// A window the user resized and moved (by other programs' requests, as xdotool sends them), then
// grown by the program, ends with its whole frame on the work area: moved up or left only as far
// as its growth took it past the area's edge, and left where the user put it where it still fits.
TEST_P(MovedByTheUser, GrownByTheProgramAfterTheUserPlacedItStaysOnTheWorkArea) {
    const struct {
        std::optional<QPoint> at; // none: near the work area's bottom-right corner
        QSize grown;
        const char* name;
    } cases[] = {
        {std::nullopt, QSize(420, 330), "wider and taller, near the bottom-right corner"},
        {QPoint(100, 80), QSize(320, 330), "taller, where it fits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TGrowingForm, Free> form(new TGrowingForm);
        ShowSteady(form.get(), Manager());
        if (HasFatalFailure()) return;
        PlaceAsTheUserThenGrow(form.get(), c.at, c.grown);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, MovedByTheUser, AllManagers(), ManagerParamName);

// A window manager that starts while the program's window shows: the manager takes the window
// into a frame, here the parameter's manager, started by the test once the window shows.
class ManagerStartedLater : public WindowManagerFixture, public ::testing::WithParamInterface<TManager> {
protected:
    TManager Kind() const override { return started_ ? GetParam() : TManager::None; }
    void StartManager() {
        started_ = true;
        if (Kind() == TManager::Fluxbox)
            StartFluxbox();
        else
            StartOpenbox();
        ASSERT_TRUE(wm.waitForStarted());
    }
    void StopManager() {
        TearDown();
        started_ = false;
    }

private:
    bool started_ = false;
};

// A window shown before the window manager starts, as a form or modally (as the chart editor
// shows), follows the frame the manager puts around it, which the program has put back at the
// place the form was given: its Left and Top become the frame's corner, a dialog centred on it
// opens centred on that frame, and the window closed without being moved stores that corner
// and opens there again.
TEST_P(ManagerStartedLater, WindowFollowsTheFrameTheManagerGivesIt) {
    const QSize size(400, 300), dialogSize(200, 100);
    for (const bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "shown modally" : "shown");
        // Centred as the chart editor opens, its window made before it is placed.
        std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
        form->SetPosition(poScreenCenter);
        form->SetBounds(0, 0, size.width(), size.height());
        QRect frame;
        QPoint given, place, centred;
        // Once the window shows steady, the manager starts; once the manager has framed it and
        // it keeps still where the form says it is, at the place the form was given, a dialog
        // is centred on it. The program asks the manager to put the frame's corner back there,
        // and a busy manager carries that out after the frame kept still around the window for
        // a while: the frame's place before then is no answer to the program's request.
        const auto framed = [&](TCustomForm* Form) {
            frame = ServerFrame(Form);
            place = QPoint(Form->Left(), Form->Top());
            std::unique_ptr<TForm, Free> dialog(new TForm(Form, 0));
            dialog->SetBorderStyle(bsDialog);
            dialog->SetPosition(poOwnerFormCenter);
            dialog->SetBounds(0, 0, dialogSize.width(), dialogSize.height());
            if (ShowFramed(dialog.get()))
                if (const std::optional<QPoint> at = SteadyCorner(dialog.get())) centred = *at;
            dialog.reset();
            if (modal) Form->SetModalResult(mrOk);
        };
        std::unique_ptr<SteadyWatch> framing;
        const auto shown = [&](TCustomForm* Form) {
            if (framing) return;
            given = QPoint(Form->Left(), Form->Top());
            StartManager();
            framing = std::make_unique<SteadyWatch>(
                [&]() -> TCustomForm* {
                    TForm* f = form.get();
                    const QPoint corner = ServerFrame(f).topLeft();
                    return corner == given && QPoint(f->Left(), f->Top()) == corner ? f : nullptr;
                },
                true, framed);
        };
        // A minute at most: on a busy machine the manager alone takes many seconds to start.
        {
            const SteadyWatch showing([&] { return form.get(); }, false, shown);
            if (modal) {
                QTimer limit;
                limit.setSingleShot(true);
                QObject::connect(&limit, &QTimer::timeout, [&] { form->SetModalResult(mrCancel); });
                limit.start(60000);
                EXPECT_EQ(form->ShowModal(), mrOk)
                    << "the window never followed a frame the manager put around it";
            } else {
                form->Show();
                EXPECT_TRUE(WaitFor([&] { return !frame.isNull(); }, 60000))
                    << "the window never followed a frame the manager put around it";
                form->Hide();
            }
        }
        framing.reset();
        if (HasFatalFailure() || frame.isNull()) return;
        ASSERT_NE(frame.size(), size) << "the manager put no frame around the window";
        EXPECT_EQ(place, frame.topLeft());
        EXPECT_EQ(centred, frame.topLeft() + QPoint((size.width() - dialogSize.width()) / 2,
                                                    (size.height() - dialogSize.height()) / 2))
            << "centred on the frame at " << ::testing::PrintToString(frame);
        const QPoint stored(form->Left(), form->Top());
        EXPECT_EQ(stored, frame.topLeft()) << "stored on closing";
        std::unique_ptr<TForm, Free> again(new TForm(nullptr, 0));
        again->SetPosition(poDesigned);
        again->SetBounds(stored.x(), stored.y(), size.width(), size.height());
        ASSERT_TRUE(ShowFramed(again.get()));
        const std::optional<QPoint> reopened = SteadyCorner(again.get());
        ASSERT_TRUE(reopened);
        EXPECT_EQ(*reopened, stored) << "opened again where it stored itself";
        again.reset();
        StopManager();
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ManagerStartedLater, FramingManagers(), ManagerParamName);

} // namespace
