// A window under a window manager the test plays, which answers the program's requests to place
// or size it late, in two steps, or not at all: the form follows where its window is, and puts
// it back only where the manager answered a request the program has since replaced.
#include "ScriptedManager.h"
#include "WindowManagerFixture.h"

#include "platform/controls/CustomForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace windowtest;

namespace {

class ScriptedAnswers : public WindowManagerFixture {
protected:
    TManager Kind() const override { return TManager::None; }
    void SetUp() override {
        WindowManagerFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(WaitForScreenFree()) << "another window manager holds the screen";
        manager = std::make_unique<ScriptedManager>(QMargins(3, 22, 3, 5));
        ASSERT_TRUE(manager->Running());
    }
    void TearDown() override {
        if (manager) {
            manager.reset();
            EXPECT_TRUE(WaitForScreenFree()) << "the played manager's hold on the screen outlived it";
        }
        WindowManagerFixture::TearDown();
    }
    // A form shown framed at Bounds, once it keeps still there.
    std::unique_ptr<TForm, Free> Shown(const QRect& Bounds) {
        std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
        form->SetPosition(poDesigned);
        form->SetBounds(Bounds.x(), Bounds.y(), Bounds.width(), Bounds.height());
        EXPECT_TRUE(ShowFramed(form.get()));
        EXPECT_EQ(SteadyCorner(form.get(), true), std::optional<QPoint>(Bounds.topLeft()));
        return form;
    }
    std::unique_ptr<ScriptedManager> manager;
};

// The form asks to be moved from First to Second; the manager then shows the frame at First
// again, and the form's window ends where the manager's answers put it, the form's place with
// it. While the move is not answered, First is a late answer to the request before it: the
// form asks for Second again and goes there when the manager carries that out, and stays
// where the window is when the manager answers nothing (as one busy with the window, which
// the user drags, may). Once the move was carried out and seen, the frame shown at First is
// the user's move, which stays.
TEST_F(ScriptedAnswers, FormFollowsTheManagersAnswersToItsMoves) {
    const QPoint first(120, 90), second(260, 180);
    const QSize size(300, 200);
    using A = ScriptedManager::TAnswer;
    const struct {
        A move, correction;
        QPoint ends;
        const char* name;
    } cases[] = {
        {A::Ignore, A::Carry, second, "a late answer, then the move asked again and carried out"},
        {A::Ignore, A::Ignore, first, "a late answer, then nothing: the window is where it shows"},
        {A::Carry, A::Carry, first, "the move carried out, then the user's move to the place before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        manager->Answer(A::Carry);
        std::unique_ptr<TForm, Free> form = Shown(QRect(first, size));
        if (HasFailure()) return;
        manager->Answer(c.move);
        const int before = manager->Requests();
        form->SetBounds(second.x(), second.y(), size.width(), size.height());
        ASSERT_TRUE(WaitFor([&] { return manager->Requests() > before; }))
            << "the move never reached the manager";
        if (c.move == A::Carry) {
            ASSERT_EQ(SteadyCorner(form.get(), true), std::optional<QPoint>(second));
        }
        manager->Answer(c.correction);
        manager->MoveFrame(xcb_window_t(form->Widget()->winId()), first);
        const std::optional<QPoint> corner = SteadyCorner(form.get(), true);
        EXPECT_EQ(corner, std::optional<QPoint>(c.ends))
            << "frame at " << ::testing::PrintToString(ServerFrame(form.get())) << ", form at "
            << form->Left() << "," << form->Top();
        EXPECT_EQ(QSize(form->Width(), form->Height()), size);
        form->Hide();
        EXPECT_EQ(QPoint(form->Left(), form->Top()), c.ends) << "stored on closing";
    }
}

// A size given from outside, which the manager carries out by sizing the window first and its
// frame a while later, stays: the window half resized is no change of the frame's corner, which
// the program would put back where it was asked to be, at the size asked.
TEST_F(ScriptedAnswers, SizeTheManagerGivesInTwoStepsStays) {
    const QRect bounds(120, 90, 300, 200);
    const QSize given(340, 230);
    std::unique_ptr<TForm, Free> form = Shown(bounds);
    if (HasFailure()) return;
    manager->Answer(ScriptedManager::TAnswer::WindowThenFrame);
    ResizeFromOutside(form.get(), given);
    const auto done = [&] {
        return ServerPlace(form.get()) == QRect(bounds.topLeft(), given) &&
               QRect(form->Left(), form->Top(), form->Width(), form->Height()) ==
                   QRect(bounds.topLeft(), given);
    };
    // Given time to undo the size, as it did, once the window shows it.
    ASSERT_TRUE(WaitFor(done)) << ::testing::PrintToString(ServerPlace(form.get()));
    WaitFor([] { return false; }, 1000);
    EXPECT_TRUE(done()) << ::testing::PrintToString(ServerPlace(form.get())) << ", form "
                        << ::testing::PrintToString(
                               QRect(form->Left(), form->Top(), form->Width(), form->Height()));
}

// A window the user resized and moved near the work area's bottom-right corner, then grown by
// the program, ends with its whole frame on the work area, under the played manager and once
// that manager has exited while the window shows (the window back on the screen without a
// frame, no manager answering for it any more).
TEST_F(ScriptedAnswers, GrownByTheProgramAfterTheUserPlacedItStaysOnTheWorkArea) {
    for (const bool exits : {false, true}) {
        SCOPED_TRACE(exits ? "the manager exited" : "the manager runs");
        if (!manager) manager = std::make_unique<ScriptedManager>(QMargins(3, 22, 3, 5));
        ASSERT_TRUE(manager->Running());
        std::unique_ptr<TGrowingForm, Free> form(new TGrowingForm);
        ShowSteady(form.get(), true);
        if (HasFatalFailure()) return;
        if (exits) {
            manager.reset();
            ASSERT_TRUE(WaitFor([&] { return !Reparented(form->Widget()->winId()); }))
                << "the window stayed in the exited manager's frame";
            ASSERT_TRUE(SteadyCorner(form.get()));
        }
        PlaceAsTheUserThenGrow(form.get(), std::nullopt, QSize(420, 330));
        if (HasFatalFailure()) return;
    }
}

} // namespace
