// A click handler of button W that runs the messages while it waits (ProcessMessages or
// HandleMessage) does not own what those messages run: meanwhile button Q's click handler asks a
// question (through its hook, on any platform). W's form going under the question leaves the
// question to Q, which gets its answer and goes on, while W's handler stops once the pass is back;
// Q's form going ends the question and Q's handler, while W's goes on past its wait. W's form
// going inside the pass without a question stops W's handler too.
#include "ControlFixture.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/Dialogs.h"
#include "tests/support/Hooked.h"
#include "tests/support/RunAsHandler.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(PumpingHandler, OwnsNothingItsPassRunsAndStopsOnceThePassIsBackWhenItsFormWent) {
    enum class Pump { ProcessMessages, HandleMessage };
    enum class Goes { WaitersFormUnderTheQuestion, AskersFormUnderTheQuestion, WaitersFormInThePass };
    const struct {
        const char* name;
        Goes goes;
        bool askerWentOn;
        bool waiterWentOn;
    } cases[] = {
        {"the waiting handler's form goes under the question", Goes::WaitersFormUnderTheQuestion, true,
         false},
        {"the asking handler's form goes under the question", Goes::AskersFormUnderTheQuestion, false, true},
        {"the waiting handler's form goes inside the pass", Goes::WaitersFormInThePass, false, false},
    };
    for (const auto& c : cases)
        for (const Pump pump : {Pump::ProcessMessages, Pump::HandleMessage}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(pump == Pump::ProcessMessages ? "ProcessMessages" : "HandleMessage");
            auto* waiterForm = new TForm(nullptr, 0);
            auto* waiter = new TButton(waiterForm);
            waiter->SetParent(waiterForm);
            auto* askerForm = new TForm(nullptr, 0);
            auto* asker = new TButton(askerForm);
            asker->SetParent(askerForm);
            const TComponentWatch watch{waiterForm, askerForm};
            TForm* const goes = c.goes == Goes::AskersFormUnderTheQuestion ? askerForm : waiterForm;
            bool asked = false, askerWentOn = false, insideDone = false, waiterWentOn = false;
            int answer = 0;
            const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
                asked = true;
                FreeObject(goes);
                return int(mrOk);
            });
            asker->OnClick = TNotifyEvent([&](TObject*) {
                answer = MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0);
                askerWentOn = true;
            });
            // What the pass runs: another control's click, or the waiting handler's form going.
            const std::function<void()> inside = [&] {
                if (c.goes == Goes::WaitersFormInThePass) {
                    FreeObject(waiterForm);
                } else {
                    try {
                        asker->Click();
                    } catch (const platform::detail::EControlFreed&) {
                    }
                }
                insideDone = true;
            };
            // The button's handler goes with the button: what it runs lives here.
            const std::function<void()> wait = [&] {
                QTimer::singleShot(0, inside);
                for (int passes = 0; !insideDone && passes < 1000; ++passes) {
                    if (pump == Pump::ProcessMessages)
                        Application->ProcessMessages();
                    else
                        Application->HandleMessage();
                }
                waiterWentOn = true;
            };
            waiter->OnClick = TNotifyEvent([&wait](TObject*) { wait(); });
            RunAsHandler([&] {
                try {
                    waiter->Click();
                } catch (const platform::detail::EControlFreed&) {
                }
            });
            EXPECT_TRUE(insideDone);
            EXPECT_EQ(asked, c.goes != Goes::WaitersFormInThePass);
            EXPECT_EQ(askerWentOn, c.askerWentOn) << "the question ended with a form not its handler's";
            if (c.askerWentOn) {
                EXPECT_EQ(answer, int(mrOk));
            }
            EXPECT_EQ(waiterWentOn, c.waiterWentOn)
                << "the waiting handler went on after its form went, or stopped for another form";
            EXPECT_EQ(Application->ModalLevel(), 0);
            for (TForm* f : {waiterForm, askerForm})
                if (watch.Alive(f)) FreeObject(f);
        }
}

} // namespace
