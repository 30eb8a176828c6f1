// A timer is the loop's lowest message. A timer whose handler takes longer than its interval
// (a blocking poll of a slow device) is due again as soon as it returns; a click, a paint and a
// close that came while it ran are still handled before its next tick, in every loop: the main
// loop's passes (HandleMessage), a handler's ProcessMessages, a modal form's loop and a Qt
// dialog's loop, on the fake clock (whose moves wake the loop) and on the system's (whose
// wake-up timer runs inside Qt's event processing).
#include "ControlFixture.h"

#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/DialogWindow.h"
#include "platform/controls/Timer.h"
#include "platform/win/Clock.h"
#include "tests/support/PostedClick.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace timerlast {

enum class Waiting { Click, Paint, Close };
enum class Loop { HandleMessage, ProcessMessages, ModalForm, QtDialog };
enum class Time { Fake, System };

// Ticks after which a run gives up waiting for the event: only a loop that never handles it
// gets there.
constexpr int GiveUpTicks = 50;

// The window's close button, as the window manager's request reaches the window.
void postClose(QWidget* w) {
    QCoreApplication::postEvent(w->windowHandle(), new QCloseEvent());
}

// The slow timer and the event that comes while its first tick runs; the tick at which the
// event was handled.
class TSlowTimer : public QObject {
public:
    TSlowTimer(Time Clock, Waiting What) : FWhat(What) {
        if (Clock == Time::Fake) {
            FFake.emplace(1000);
            FUse.emplace(&*FFake);
        }
        FTimer.SetInterval(Interval);
        FTimer.SetEnabled(false);
        FTimer.SetOnTimer(TNotifyEvent([this](TObject*) { Tick(); }));
    }
    ~TSlowTimer() override {
        FTimer.SetEnabled(false);
        for (QWidget* w : {FWindow.data(), FPainted.data()})
            if (w) w->removeEventFilter(this);
    }
    TSlowTimer(const TSlowTimer&) = delete;
    TSlowTimer& operator=(const TSlowTimer&) = delete;

    // The shown window, its widget that paints and its button.
    void Watch(QWidget* Window, QWidget* Painted, QWidget* Button) {
        FWindow = Window;
        FPainted = Painted;
        FButton = Button;
        Window->installEventFilter(this);
        Painted->installEventFilter(this);
    }
    // The button was clicked.
    void Clicked() { Handled(); }
    // Starts the timer; its first tick is due at once (on the fake clock) or in a moment.
    void Start() {
        FTimer.SetEnabled(true);
        if (FFake) FFake->Advance(Interval);
    }
    // The run is over: no more ticks.
    void Stop() {
        FTimer.SetEnabled(false);
        AfterTick = nullptr;
    }
    int Ticks() const { return FTicks; }
    int HandledAt() const { return FHandledAt; }
    bool Over() const { return FHandledAt >= 0 || FTicks >= GiveUpTicks; }
    // Runs after each tick (a modal run ends there once it is over).
    std::function<void()> AfterTick;

    static constexpr Cardinal Interval = 5;

private:
    void Tick() {
        ++FTicks;
        if (FTicks == 1) {
            switch (FWhat) {
            case Waiting::Click:
                PostClick(FButton);
                break;
            case Waiting::Paint:
                FPaintAsked = true;
                FPainted->update();
                break;
            case Waiting::Close:
                postClose(FWindow);
                break;
            }
        }
        // The handler takes twice its interval.
        if (FFake)
            FFake->Advance(2 * Interval);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2 * Interval));
        if (AfterTick) AfterTick();
    }
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (Watched == FPainted && E->type() == QEvent::Paint && FPaintAsked) Handled();
        if (Watched == FWindow && E->type() == QEvent::Hide && FWhat == Waiting::Close) Handled();
        return false;
    }
    void Handled() {
        if (FHandledAt < 0) FHandledAt = FTicks;
    }

    const Waiting FWhat;
    std::optional<TFakeClock> FFake;
    std::optional<TClockOverride> FUse;
    TTimer FTimer{nullptr};
    // The window goes before the timer.
    QPointer<QWidget> FWindow;
    QPointer<QWidget> FPainted;
    QWidget* FButton = nullptr;
    bool FPaintAsked = false;
    int FTicks = 0;
    int FHandledAt = -1;
};

// A form with a button, shown, driven by the loop of the case until the event is handled.
void runOnForm(TSlowTimer& Slow, Loop How) {
    std::unique_ptr<TForm, ::Free> form(new TForm(nullptr, 0));
    form->SetBounds(100, 100, 240, 120);
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(10, 10, 80, 25);
    button->OnClick = TNotifyEvent([&Slow](TObject*) { Slow.Clicked(); });
    if (How == Loop::ModalForm) {
        TForm* f = form.get();
        Slow.AfterTick = [&Slow, f] {
            if (Slow.Over() && f->Visible()) f->SetModalResult(mrOk);
        };
        form->HandleNeeded();
        Slow.Watch(form->Widget(), form->Widget(), button->Widget());
        Slow.Start();
        form->ShowModal();
        Slow.Stop();
        return;
    }
    form->Show();
    Slow.Watch(form->Widget(), form->Widget(), button->Widget());
    Slow.Start();
    while (!Slow.Over()) {
        if (How == Loop::HandleMessage)
            Application->HandleMessage();
        else
            Application->ProcessMessages();
    }
    Slow.Stop();
}

// One of Qt's own dialogs with a push button, run as the platform runs them.
void runOnQtDialog(TSlowTimer& Slow) {
    QDialog dialog;
    dialog.resize(240, 120);
    auto* button = new QPushButton(QStringLiteral("Go"), &dialog);
    button->setGeometry(10, 10, 80, 25);
    QObject::connect(button, &QPushButton::clicked, [&Slow] { Slow.Clicked(); });
    Slow.AfterTick = [&Slow, &dialog] {
        if (Slow.Over() && dialog.isVisible()) dialog.accept();
    };
    dialog.winId();
    Slow.Watch(&dialog, &dialog, button);
    Slow.Start();
    {
        const TModalLoop loop;
        platform::detail::ExecDialog(dialog);
    }
    Slow.Stop();
}

TEST(TimerLast, InputPaintAndCloseComeBeforeTheNextTickOfASlowTimer) {
    const struct {
        const char* name;
        Loop loop;
    } loops[] = {{"the main loop's passes", Loop::HandleMessage},
                 {"a handler's ProcessMessages", Loop::ProcessMessages},
                 {"a modal form's loop", Loop::ModalForm},
                 {"a Qt dialog's loop", Loop::QtDialog}};
    const struct {
        const char* name;
        Waiting what;
    } events[] = {{"a click", Waiting::Click}, {"a paint", Waiting::Paint}, {"a close", Waiting::Close}};
    for (const auto& l : loops)
        for (const auto& e : events)
            for (const Time clock : {Time::Fake, Time::System}) {
                SCOPED_TRACE(l.name);
                SCOPED_TRACE(e.name);
                SCOPED_TRACE(clock == Time::Fake ? "fake clock" : "system clock");
                TSlowTimer slow(clock, e.what);
                if (l.loop == Loop::QtDialog)
                    runOnQtDialog(slow);
                else
                    runOnForm(slow, l.loop);
                // Came during the first tick, handled before the second.
                EXPECT_EQ(slow.HandledAt(), 1) << "ticks: " << slow.Ticks();
                Application->ProcessMessages();
            }
}

// A modal form run from a Qt dialog's loop, whose pass takes in the clock's move that makes a
// timer due together with what ends the form: that pass leaves the timer to the loop below,
// and the dialog's loop, which runs next, fires it.
TEST(TimerLast, ATimerDueAsAModalFormEndsTicksInTheQtDialogBelow) {
    TFakeClock clock(1000);
    const TClockOverride use(&clock);
    int ticks = 0;
    QDialog dialog;
    TTimer timer(nullptr);
    timer.SetInterval(5);
    timer.SetOnTimer(TNotifyEvent([&](TObject*) {
        if (++ticks == 1) dialog.accept();
    }));
    bool formEnded = false;
    QTimer::singleShot(0, &dialog, [&] {
        std::unique_ptr<TForm, ::Free> form(new TForm(nullptr, 0));
        form->SetBounds(100, 100, 240, 120);
        TForm* f = form.get();
        clock.Advance(5);
        QMetaObject::invokeMethod(qApp, [f] { f->SetModalResult(mrOk); }, Qt::QueuedConnection);
        formEnded = form->ShowModal() == mrOk;
        // Nothing else wakes the dialog's loop: with the timer left asleep it ends here.
        QTimer::singleShot(2000, &dialog, &QDialog::reject);
    });
    {
        const TModalLoop loop;
        platform::detail::ExecDialog(dialog);
    }
    timer.SetEnabled(false);
    EXPECT_TRUE(formEnded);
    EXPECT_EQ(ticks, 1);
}

} // namespace timerlast
