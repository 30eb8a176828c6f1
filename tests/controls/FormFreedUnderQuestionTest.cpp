// A handler of an extended control asks a question (or shows a modal dialog), and while it
// shows other code frees the control's form (a timer's or a device's handler): the question
// ends, the handler goes no further, and what runs on its way out (a catch, a release drawn, a
// timer stopped, a flag put back) touches nothing freed, whether the mouse, the repeat timer or
// a press in code reached the handler. The sanitizer build sees any touch.
#include "XcTestSupport.h"

#include "controls/XcSpeedButton.h"
#include "controls/XcSpin.h"
#include "controls/XcThread.h"
#include "controls/XcThreadDialogForm.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Timer.h"
#include "platform/win/Clock.h"
#include "tests/support/Hooked.h"
#include "tests/support/RunAsHandler.h"

#include <functional>
#include <thread>

namespace {

using platform::detail::EControlFreed;

// The handler of the control a case makes: the call AskingCall asks (a question, unless the
// case asks otherwise), and notes whether it went on past that.
struct Handler {
    int askingCall = 1;
    int calls = 0;
    bool wentOn = false;
    std::function<void()> ask = [] { MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0); };
    void operator()() {
        if (++calls != askingCall) return;
        ask();
        wentOn = true;
    }
};

struct Case {
    const char* name;
    int askingCall;
    // Makes the control on the form, its handler H.
    std::function<TControl*(TForm*, Handler& H)> make;
    // What the user (or the program) does to the control; Tick moves the clock on.
    std::function<void(TControl*, const std::function<void()>& Tick)> reach;
};

// A thread dialog whose form is the plain one.
class TPlainThreadDialog : public TXcCustomThreadDialog {
public:
    explicit TPlainThreadDialog(TComponent* AOwner) : TXcCustomThreadDialog(AOwner) {}
    TXcCustomThreadDialogForm* CreateThreadDialogForm(TXcThread* ConnectedThread) override {
        return new TXcCustomThreadDialogForm(ConnectedThread);
    }
};

// A thread component on the form whose threads run until they are told to end.
TXcThread* ThreadComponent(TForm* F) {
    auto* t = new TXcThread(F);
    t->OnExecute = TXcNotifyParamsEvent([](TObject* Sender, void*) {
        while (!static_cast<TXcBaseThread*>(Sender)->Terminated())
            std::this_thread::yield();
    });
    return t;
}

TXcSpeedButton* SpeedButton(TForm* F, Handler& H, int Group = 0) {
    auto* b = new TXcSpeedButton(F);
    b->SetParent(F);
    b->SetBounds(10, 10, 75, 40);
    b->SetGroupIndex(Group);
    b->SetAllowAllUp(true);
    b->OnClick = TNotifyEvent([&H](TObject*) { H(); });
    return b;
}

TXcSpinButton* SpinButton(TForm* F, Handler& H) {
    auto* b = new TXcSpinButton(F);
    b->SetParent(F);
    b->SetBounds(10, 10, 20, 40);
    b->OnTopClick = TNotifyEvent([&H](TObject*) { H(); });
    return b;
}

TEST(FormFreedUnderQuestion, NothingFreedIsTouchedOnTheHandlersWayOut) {
    const Case cases[] = {
        {"repeating speed button: its repeat click asks", 1,
         [](TForm* F, Handler& H) {
             TXcSpeedButton* b = SpeedButton(F, H);
             b->SetAllowTimer(true);
             return b;
         },
         [](TControl* C, const std::function<void()>& Tick) {
             MouseDownAt(C, 10, 10);
             Tick();
         }},
        {"speed button pressed in code", 1,
         [](TForm* F, Handler& H) { return SpeedButton(F, H); },
         [](TControl* C, const std::function<void()>&) { static_cast<TXcSpeedButton*>(C)->ButtonClick(); }},
        {"grouped speed button pressed in code", 1,
         [](TForm* F, Handler& H) { return SpeedButton(F, H, 1); },
         [](TControl* C, const std::function<void()>&) { static_cast<TXcSpeedButton*>(C)->ButtonClick(); }},
        {"speed button clicked with the mouse", 1,
         [](TForm* F, Handler& H) { return SpeedButton(F, H); },
         [](TControl* C, const std::function<void()>&) { ClickAt(C, 10, 10); }},
        {"spin button: the press's step asks", 1, SpinButton,
         [](TControl* C, const std::function<void()>&) { MouseDownAt(C, 10, 5); }},
        {"spin button held: the repeat's step asks", 2, SpinButton,
         [](TControl* C, const std::function<void()>& Tick) {
             MouseDownAt(C, 10, 5);
             Tick();
         }},
        {"thread component's question, asked by a click", 1,
         [](TForm* F, Handler& H) {
             TXcThread* t = ThreadComponent(F);
             H.ask = [t] { t->SynchMessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0); };
             return SpeedButton(F, H);
         },
         [](TControl* C, const std::function<void()>&) { ClickAt(C, 10, 10); }},
        {"thread component's modal dialog, shown by a click", 1,
         [](TForm* F, Handler& H) {
             TXcThread* t = ThreadComponent(F);
             auto* dialog = new TPlainThreadDialog(F);
             dialog->DialogOptions()->SetShowDialog(true);
             dialog->DialogOptions()->SetShowModal(true);
             t->SetThreadDialog(dialog);
             H.ask = [t] { t->ExecuteWithDialog(nullptr); };
             return SpeedButton(F, H);
         },
         [](TControl* C, const std::function<void()>&) { ClickAt(C, 10, 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeClock clock{1000};
        TClockOverride use{&clock};
        auto* form = new TForm(nullptr, 0);
        form->SetClientSize(200, 100);
        const TComponentWatch watch{form};
        Handler handler;
        handler.askingCall = c.askingCall;
        TControl* control = c.make(form, handler);
        form->Show();
        int asked = 0;
        const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
            ++asked;
            FreeObject(form);
            return int(mrOk);
        });
        const Hooked<TShowModalHook> modal(&SetShowModalHook, [&](TCustomForm*) {
            ++asked;
            FreeObject(form);
            return int(mrOk);
        });
        const auto tick = [&] {
            for (int i = 0; i < 20 && watch.Alive(form); ++i) {
                clock.Advance(100);
                CheckTimers();
            }
        };
        RunAsHandler([&] {
            try {
                c.reach(control, tick);
            } catch (const EControlFreed&) {
            }
        });
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(watch.Alive(form)) << "the form was not freed";
        EXPECT_FALSE(handler.wentOn) << "the handler went on past its question";
        // A freed control's timer went with it: no click comes after.
        clock.Advance(2000);
        CheckTimers();
        EXPECT_EQ(handler.calls, c.askingCall);
        EXPECT_EQ(Application->ModalLevel(), 0);
        if (watch.Alive(form)) FreeObject(form);
    }
}

} // namespace
