// The tool connected over Bluetooth to a box that answers every request late (a link in a
// power-saving mode or at the edge of its range): each curve editor's voltage poll then takes
// longer than its 50 ms interval, so a poll is due again whenever one ends. The program's own
// loop still handles a click (Pressure opens its window), a repaint and a close (the window's
// close button, or SIGTERM at log-out) that wait; the polls simply come less often. Time is the
// virtual clock, moved by the link's waits for the late replies.
#include "tests/acceptance/AcceptanceHarness.h"

#include "app/ChipTuningChannel.h"
#include "app/forms/ChipTuningForm.h"
#include "app/forms/FormPressure.h"
#include "app/forms/FrameChart.h"
#include "chart/engine/chart/Chart.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Timer.h"
#include "tests/support/PostedClick.h"
#include "tests/support/Watchdog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>

namespace acceptance {
namespace {

enum class CloseBy { Window, Sigterm };

struct TSlowLinkCase {
    const char* name;
    int lateMs;
    CloseBy close;
};

std::string SlowCaseName(const ::testing::TestParamInfo<TSlowLinkCase>& info) {
    return info.param.name;
}

// Counts the paints of one window's widgets (from any of them: a form covered by its controls
// gets none of its own).
class TPaintCount : public QObject {
public:
    explicit TPaintCount(QWidget* Window) : FWindow(Window) { qApp->installEventFilter(this); }
    ~TPaintCount() override { qApp->removeEventFilter(this); }
    TPaintCount(const TPaintCount&) = delete;
    TPaintCount& operator=(const TPaintCount&) = delete;
    int Count() const { return FCount; }

private:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (E->type() == QEvent::Paint)
            if (auto* w = qobject_cast<QWidget*>(Watched); w && w->window() == FWindow) ++FCount;
        return false;
    }
    QWidget* FWindow;
    int FCount = 0;
};

class SlowLink : public TTool, public ::testing::WithParamInterface<TSlowLinkCase> {
protected:
    TFrameChart* Left() { return dynamic_cast<TFrameChart*>(Window()->FrameChartLeft); }

    // Runs the program's own passes, as its main loop runs them, until Done holds; false when
    // the box was polled GiveUpPolls times meanwhile (a loop that handles nothing but its
    // timers). When no timer is due, the clock moves on to the next one: nothing else comes,
    // and the loop would sleep on a clock that stands still.
    bool RunLoopUntil(const std::function<bool()>& Done) {
        const unsigned giveUp = box_->Exchanges() + GiveUpPolls;
        while (!Done()) {
            if (box_->Exchanges() > giveUp) return false;
            if (const Int64 next = NextTimerDue(); next > 0) clock.Step(UInt64(next));
            Application->HandleMessage();
        }
        return true;
    }
    static constexpr unsigned GiveUpPolls = 8;
    sim::Box* box_ = nullptr;
};

TEST_P(SlowLink, ClickPaintAndCloseAreHandledWhileThePollsWaitForTheBox) {
    if (!ChipTuningParts().CreateEditor) GTEST_SKIP() << "the program has no curve editors";
    const Watchdog watchdog{std::chrono::seconds(120)};
    box_ = &AddBtBox().box;
    bool polledLate = false, opened = false, painted = false, closed = false;
    RunProgram([&] {
        Tick();
        ASSERT_TRUE(ConnectAndPoll());
        // From now on every reply comes late.
        sim::FaultRule late;
        late.action.delayMs = GetParam().lateMs;
        box_->AddFault(late);
        const unsigned before = box_->Exchanges();
        polledLate = RunLoopUntil([&] { return box_->Exchanges() >= before + 2; });

        PostClick(Left()->btnPressure->Widget());
        opened = RunLoopUntil([&] {
            TFormPressure* pressure = Left()->channels[0]->pressureForm;
            return pressure && pressure->Visible();
        });

        // The left editor's chart drawn again, as after an edit.
        TPaintCount paints(Window()->Widget()->window());
        Left()->Chart1->Invalidate();
        painted = RunLoopUntil([&] { return paints.Count() > 0; });

        if (GetParam().close == CloseBy::Window)
            QCoreApplication::postEvent(Window()->Widget()->windowHandle(), new QCloseEvent());
        else
            std::raise(SIGTERM);
        closed = RunLoopUntil([] { return Application->Terminated(); });
    });
    EXPECT_TRUE(polledLate);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(painted);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(SettingsFile().contains("Language=en"));
}

INSTANTIATE_TEST_SUITE_P(Replies, SlowLink,
                         ::testing::Values(TSlowLinkCase{"Late100ms", 100, CloseBy::Window},
                                           TSlowLinkCase{"Late1s", 1000, CloseBy::Window},
                                           TSlowLinkCase{"Late1sSigterm", 1000, CloseBy::Sigterm}),
                         SlowCaseName);

} // namespace
} // namespace acceptance
