// The worker-thread component with real threads.
#include "controls/XcThread.h"

#include "controls/XcThreadDialogForm.h"
#include "tests/controls/XcTestSupport.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Timer.h"
#include "platform/win/MessageBox.h"
#include "tests/support/Guarded.h"
#include "tests/support/Hooked.h"
#include "tests/support/QStringPrinting.h"
#include "tests/support/RunAsHandler.h"
#include "tests/support/Watchdog.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Records what the component reports, from whichever thread it runs on.
struct Recorder : TObject {
    std::mutex lock;
    QStringList log;
    std::atomic<TThreadID> executeThread{0};
    std::atomic<int> runs{0};
    std::atomic<bool> sawTerminated{false};
    std::atomic<bool> release{true};
    void add(const QString& s) {
        std::lock_guard g(lock);
        log << s;
    }
    void Execute(TObject* Sender, void* Params) {
        executeThread = GetCurrentThreadId();
        sawTerminated = static_cast<TXcBaseThread*>(Sender)->Terminated();
        while (!release)
            std::this_thread::yield();
        ++runs;
        add(QStringLiteral("execute %1").arg(Params ? *static_cast<int*>(Params) : -1));
    }
    void Raise(TObject*, void*) { throw EConvertError(QStringLiteral("bad value")); }
    void Finish(TObject* Sender) {
        add(QStringLiteral("finish ") + (dynamic_cast<TXcBaseThread*>(Sender) ? "thread" : "?"));
    }
    void FinishAll(TObject* Sender) {
        add(QStringLiteral("finishall ") + (dynamic_cast<TXcThread*>(Sender) ? "component" : "?"));
    }
    void Tick(TObject*) { ++ticks; }
    std::atomic<int> ticks{0};
};

struct ThreadFixture : ::testing::Test {
    // First member: it outlives the component, whose destructor waits for its threads.
    Watchdog watchdog{std::chrono::seconds(60)};
    Recorder rec;
    std::unique_ptr<TXcThread, Free> comp{new TXcThread(nullptr)};
    void SetUp() override {
        comp->SetName(QStringLiteral("BtOpenThread"));
        comp->OnExecute = TXcNotifyParamsEvent(&rec, &Recorder::Execute);
        comp->OnFinish = TNotifyEvent(&rec, &Recorder::Finish);
        comp->OnFinishAll = TNotifyEvent(&rec, &Recorder::FinishAll);
    }
};
} // namespace

TEST_F(ThreadFixture, RunsOffTheUserInterfaceThreadAndReportsTheEndInOrder) {
    int param = 7;
    const TXcThreadHandle h = comp->Execute(&param);
    ASSERT_TRUE(h);
    EXPECT_EQ(comp->Count(), 1);
    comp->WaitFor();
    EXPECT_TRUE(h.Finished());
    EXPECT_EQ(h.Thread(), nullptr); // freed itself: the handle no longer hands it out
    EXPECT_NE(rec.executeThread.load(), 0u);
    EXPECT_NE(rec.executeThread.load(), GetCurrentThreadId());
    EXPECT_EQ(rec.log, QStringList({"execute 7", "finish thread", "finishall component"}));
    EXPECT_EQ(comp->Count(), 0);
    EXPECT_FALSE(comp->OneThreadIsRunning());
}

TEST_F(ThreadFixture, RefusesWithoutHandlerWhileExclusiveAndAtMaxCount) {
    comp->OnExecute = TXcNotifyParamsEvent();
    EXPECT_FALSE(comp->Execute(nullptr));
    EXPECT_EQ(comp->Count(), 0);

    comp->OnExecute = TXcNotifyParamsEvent(&rec, &Recorder::Execute);
    comp->SetRunOnCreate(false);
    ASSERT_TRUE(comp->Execute(nullptr));
    // Made but never resumed: it counts as running, so an exclusive component refuses.
    EXPECT_TRUE(comp->OneThreadIsRunning());
    EXPECT_FALSE(comp->Execute(nullptr));
    EXPECT_EQ(comp->Count(), 1);
    comp->Resume();
    comp->WaitFor();
    EXPECT_EQ(rec.runs.load(), 1);

    // A finished thread that does not free itself stays listed and counts for MaxCount.
    comp->SetFreeOnTerminate(false);
    comp->SetRunOnCreate(true);
    comp->SetMaxCount(1);
    const TXcThreadHandle h = comp->ExecuteAndWait(nullptr);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.Thread(), comp->Threads(0));
    EXPECT_EQ(comp->Count(), 1);
    EXPECT_FALSE(comp->OneThreadIsRunning());
    EXPECT_EQ(rec.log.count(QStringLiteral("finishall component")), 1); // only the first
    EXPECT_FALSE(comp->Execute(nullptr));
    comp->RemoveZombie();
    EXPECT_EQ(comp->Count(), 0);
}

TEST_F(ThreadFixture, WaitForKeepsTheMessageLoopRunning) {
    rec.release = false;
    std::unique_ptr<TTimer, Free> timer{new TTimer(nullptr)};
    timer->SetInterval(5);
    timer->SetOnTimer(TNotifyEvent(&rec, &Recorder::Tick));
    ASSERT_TRUE(comp->Execute(nullptr));
    // The worker holds until the timer has ticked on this thread during the wait.
    std::thread releaser([&] {
        while (rec.ticks < 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        rec.release = true;
    });
    comp->WaitFor();
    releaser.join();
    EXPECT_GE(rec.ticks.load(), 3);
    EXPECT_EQ(comp->Count(), 0);
}

TEST_F(ThreadFixture, ExecuteThreadAndWaitNeverTouchesTheEndedThread) {
    // A thread that frees itself is gone right after its finish handler; the wait ends on
    // the shared flag (AddressSanitizer guards this test).
    for (int i = 0; i < 20; ++i) {
        const TXcThreadHandle h = comp->ExecuteThreadAndWait(&i);
        ASSERT_TRUE(h);
        EXPECT_TRUE(h.Finished());
        EXPECT_EQ(h.Thread(), nullptr);
    }
    EXPECT_EQ(rec.runs.load(), 20);
}

TEST_F(ThreadFixture, NamesTheThreadsAfterTheComponent) {
    static QStringList names;
    static std::mutex namesLock;
    names.clear();
    ThreadNamingHook = [](const AnsiString& Name, TThreadID) {
        std::lock_guard g(namesLock);
        names << QString::fromStdString(Name);
    };
    comp->ExecuteAndWait(nullptr);
    EXPECT_EQ(comp->CalcThreadName(0), QStringLiteral("BtOpenThread"));
    {
        std::lock_guard g(namesLock);
        EXPECT_EQ(names, QStringList({"BtOpenThread {TXcBaseThread}"}));
        names.clear();
    }
    // A second concurrent thread carries its position.
    comp->SetExclusive(false);
    comp->SetRunOnCreate(false);
    comp->SetThreadName(QStringLiteral("Opener"));
    comp->Execute(nullptr);
    comp->Execute(nullptr);
    comp->Resume();
    comp->WaitFor();
    ThreadNamingHook = nullptr;
    std::lock_guard g(namesLock);
    names.sort();
    EXPECT_EQ(names, QStringList({"Opener [1] {TXcBaseThread}", "Opener {TXcBaseThread}"}));
}

TEST_F(ThreadFixture, AnExceptionIsShownOnTheUserInterfaceThreadAndTheThreadStillFinishes) {
    QStringList boxes;
    const TThreadID ui = GetCurrentThreadId();
    TThreadID boxThread = 0;
    auto old = SetMessageBoxHook([&](void*, const String& text, const String& caption, unsigned) {
        boxes << caption + u':' + text;
        boxThread = GetCurrentThreadId();
        return IDOK;
    });
    comp->OnExecute = TXcNotifyParamsEvent(&rec, &Recorder::Raise);
    comp->ExecuteAndWait(nullptr);
    SetMessageBoxHook(old);
    EXPECT_EQ(boxes, QStringList({"Application Error:bad value"}));
    EXPECT_EQ(boxThread, ui);
    EXPECT_EQ(rec.log, QStringList({"finish thread", "finishall component"}));
}

TEST_F(ThreadFixture, TerminateResumesASuspendedThreadWithTheFlagSet) {
    comp->SetRunOnCreate(false);
    ASSERT_TRUE(comp->Execute(nullptr));
    comp->Terminate();
    comp->WaitFor();
    EXPECT_EQ(rec.runs.load(), 1);
    EXPECT_TRUE(rec.sawTerminated.load());
}

TEST_F(ThreadFixture, DestroyingTheComponentWaitsForTheFinishHandler) {
    rec.release = false;
    ASSERT_TRUE(comp->Execute(nullptr));
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        rec.release = true;
    });
    comp.reset();
    releaser.join();
    EXPECT_EQ(rec.log, QStringList({"execute -1", "finish thread", "finishall component"}));
}

namespace {
class TTestDialogForm : public TXcCustomThreadDialogForm {
public:
    explicit TTestDialogForm(TComponent* AOwner) : TXcCustomThreadDialogForm(AOwner) {}
    int controlsMade = 0;
    int updates = 0;
    void CreateControls() override { ++controlsMade; }
    void UpdateContents() override { ++updates; }
};

class TTestThreadDialog : public TXcCustomThreadDialog {
public:
    explicit TTestThreadDialog(TComponent* AOwner) : TXcCustomThreadDialog(AOwner) {}
    int formsMade = 0;
    TXcCustomThreadDialogForm* CreateThreadDialogForm(TXcThread* ConnectedThread) override {
        ++formsMade;
        return new TTestDialogForm(ConnectedThread);
    }
};

struct DialogFixture : ThreadFixture {
    std::unique_ptr<TTestThreadDialog, Free> dialog{new TTestThreadDialog(nullptr)};
    QStringList events;
    void Created(TXcCustomThreadDialogForm* Form) {
        events << (Form ? QStringLiteral("created") : QStringLiteral("?"));
    }
    void Cancelled(TXcThread* Thread) {
        events << (Thread == comp.get() ? QStringLiteral("cancel") : QStringLiteral("?"));
    }
    void SetUp() override {
        ThreadFixture::SetUp();
        dialog->DialogOptions()->SetShowDialog(true);
        dialog->DialogOptions()->SetShowModal(false);
        comp->SetThreadDialog(dialog.get());
        comp->AfterCreateDialogForm = TXcDialogFormEvent(this, &DialogFixture::Created);
    }
    void TearDown() override {
        rec.release = true;
        comp->WaitFor();
        comp->SetThreadDialog(nullptr);
    }
};
} // namespace

TEST_F(DialogFixture, TheFormShowsWhileAThreadRunsAndClosesWhenNoneIsLeft) {
    rec.release = false;
    ASSERT_TRUE(comp->Execute(nullptr));
    auto* f = dynamic_cast<TTestDialogForm*>(comp->ThreadDialogForm());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Owner(), comp.get());
    EXPECT_EQ(f->controlsMade, 1);
    EXPECT_EQ(events, QStringList({"created"}));
    EXPECT_TRUE(f->Visible()) << "no show delay: shown at the first resume";
    EXPECT_FALSE(f->CloseQuery()) << "not closable while the thread runs";
    f->InternalTimerTick(nullptr);
    EXPECT_GE(f->updates, 1);
    // Cancel: OnPressCancel of the dialog when assigned; the form stays.
    dialog->OnPressCancel = TXcThreadEvent(static_cast<DialogFixture*>(this), &DialogFixture::Cancelled);
    f->DefaultCancelBtnClick(nullptr);
    EXPECT_EQ(events, QStringList({"created", "cancel"}));
    rec.release = true;
    comp->WaitFor();
    EXPECT_FALSE(f->Visible());
    EXPECT_TRUE(f->CloseQuery());
    // A second run uses the same form.
    comp->ExecuteAndWait(nullptr);
    EXPECT_EQ(dialog->formsMade, 1);
}

TEST_F(DialogFixture, AShowDelayCountsDownOnTheTimerTicks) {
    dialog->DialogOptions()->SetShowDelay(1000);
    rec.release = false;
    ASSERT_TRUE(comp->Execute(nullptr));
    auto* f = dynamic_cast<TTestDialogForm*>(comp->ThreadDialogForm());
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Visible());
    f->SetInternalTimerInterval(0);
    EXPECT_EQ(f->InternalTimerInterval(), 1) << "0 or less is stored as 1";
    f->SetInternalTimerInterval(500);
    f->InternalTimerTick(nullptr);
    EXPECT_FALSE(f->Visible());
    // The delay is held while the component disables it.
    comp->DisableDialogShowDelay();
    f->InternalTimerTick(nullptr);
    EXPECT_FALSE(f->Visible());
    comp->EnableDialogShowDelay();
    f->InternalTimerTick(nullptr);
    EXPECT_TRUE(f->Visible());
    // Without a running thread a tick closes it.
    rec.release = true;
    comp->WaitFor();
    EXPECT_FALSE(f->Visible());
}

TEST(ThreadDialogForm, BelongsToAThreadComponentOnly) {
    std::unique_ptr<TForm, Free> form{new TForm(nullptr, 0)};
    try {
        TXcCustomThreadDialogForm f(form.get());
        ADD_FAILURE() << "made without a thread component";
    } catch (const EXCLException& e) {
        EXPECT_EQ(
            e.Message,
            QStringLiteral(
                "TXcCustomThreadDialogForm.SetConnectedThread: A thread must be a TXcThread-Component"));
    }
}

// The component freed with its form while its thread waits on it: by a method the thread runs
// through Synchronize, under a question that method asks, or while the modal dialog of
// ExecuteAndWait shows. Nothing hangs (the component's destructor does not wait for a thread
// that waits for the method below it), the thread ends, and nothing freed is touched (the
// sanitizers see to that).
namespace {
class TModalThreadDialog : public TXcCustomThreadDialog {
public:
    explicit TModalThreadDialog(TComponent* AOwner) : TXcCustomThreadDialog(AOwner) {
        DialogOptions()->SetShowDialog(true);
        DialogOptions()->SetShowModal(true);
    }
    TXcCustomThreadDialogForm* CreateThreadDialogForm(TXcThread* ConnectedThread) override {
        return new TXcCustomThreadDialogForm(ConnectedThread);
    }
};

enum class Frees { InTheMethod, UnderTheMethodsQuestion, WhileTheDialogShows };

TEST(ThreadFreed, TheComponentFreedUnderItsThreadEndsWithoutWaitingForIt) {
    const struct {
        const char* name;
        Frees frees;
    } cases[] = {
        {"its form freed by a synchronized method", Frees::InTheMethod},
        {"its form freed under a synchronized method's question", Frees::UnderTheMethodsQuestion},
        {"its form freed while the dialog of ExecuteAndWait shows", Frees::WhileTheDialogShows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog{std::chrono::seconds(60)};
        auto* form = new TForm(nullptr, 0);
        const TComponentWatch watch{form};
        auto* component = new TXcThread(form);
        std::atomic<bool> methodWentOn{false};
        int asked = 0;
        const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
            ++asked;
            FreeObject(form);
            return int(mrOk);
        });
        const TThreadMethod method([&] {
            if (c.frees == Frees::InTheMethod)
                FreeObject(form);
            else
                MessageDlg(QStringLiteral("Stop?"), mtConfirmation, mbOKCancel, 0);
            methodWentOn = true;
        });
        component->OnExecute = TXcNotifyParamsEvent([&](TObject* Sender, void*) {
            auto* thread = static_cast<TXcBaseThread*>(Sender);
            if (c.frees != Frees::WhileTheDialogShows) thread->Synchronize(method);
            while (!thread->Terminated())
                std::this_thread::yield();
        });
        TXcThreadHandle handle;
        RunAsHandler([&] {
            if (c.frees == Frees::WhileTheDialogShows) {
                component->SetThreadDialog(new TModalThreadDialog(form));
                QTimer::singleShot(10, [&] { FreeObject(form); });
                handle = component->ExecuteAndWait(nullptr);
            } else {
                handle = component->Execute(nullptr);
            }
        });
        ASSERT_TRUE(handle);
        while (!handle.Finished())
            Application->HandleMessage();
        EXPECT_FALSE(watch.Alive(form));
        EXPECT_EQ(asked, c.frees == Frees::UnderTheMethodsQuestion ? 1 : 0);
        EXPECT_EQ(methodWentOn.load(), c.frees == Frees::InTheMethod)
            << "the method's question did not end with the component";
        EXPECT_EQ(Application->ModalLevel(), 0);
    }
}

// The component's own calls from its thread, with the component going under them (alone or with
// its form): freed by the synchronized method, under that method's question, under the box of
// SynchMessageDlg or by the handler that answers it. The thread is let go and learns how its
// call ended: a method that returned returns, one its question ended raises
// ESynchronizedCallEnded, a box that ended answers as a closed box does, a handler's answer
// stays; nothing of the component is touched afterwards (the sanitizers see to that).
enum class Asks { Synchronize, MessageDlg, MessageDlgOkOnly, MessageDlgHandler };
enum class Goes { InTheMethod, UnderTheQuestion };

TEST(ThreadFreed, TheComponentsOwnCallsTellItsThreadHowTheyEndedWhenItWent) {
    const struct {
        const char* name;
        Asks asks;
        Goes goes;
        bool withItsForm;
        QString told;
    } cases[] = {
        {"Synchronize: the method frees the form", Asks::Synchronize, Goes::InTheMethod, true, "returned"},
        {"Synchronize: the method frees the component", Asks::Synchronize, Goes::InTheMethod, false,
         "returned"},
        {"Synchronize: the form freed under the method's question", Asks::Synchronize, Goes::UnderTheQuestion,
         true, "ended"},
        {"Synchronize: the component freed under the method's question", Asks::Synchronize,
         Goes::UnderTheQuestion, false, "ended"},
        {"SynchMessageDlg: the form freed under its box", Asks::MessageDlg, Goes::UnderTheQuestion, true,
         QStringLiteral("answer %1").arg(mrCancel)},
        {"SynchMessageDlg: the component freed under its box", Asks::MessageDlg, Goes::UnderTheQuestion,
         false, QStringLiteral("answer %1").arg(mrCancel)},
        {"SynchMessageDlg with OK alone: the form freed under its box", Asks::MessageDlgOkOnly,
         Goes::UnderTheQuestion, true, QStringLiteral("answer %1").arg(mrOk)},
        {"SynchMessageDlg: the handler that answers frees the form", Asks::MessageDlgHandler,
         Goes::InTheMethod, true, QStringLiteral("answer %1").arg(mrNo)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog{std::chrono::seconds(60)};
        auto* form = new TForm(nullptr, 0);
        auto* component = new TXcThread(form);
        const TComponentWatch watch{form, component};
        const auto free = [&] {
            if (c.withItsForm)
                FreeObject(form);
            else
                FreeObject(component);
        };
        int asked = 0;
        const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
            ++asked;
            free();
            return int(mrNo);
        });
        if (c.asks == Asks::MessageDlgHandler)
            component->OnShowMessageDlgEvent =
                TXcShowMessageDlgEvent([&](const String&, TMsgDlgType, TMsgDlgButtons, int, Word& Result) {
                    ++asked;
                    free();
                    Result = mrNo;
                });
        bool methodWentOn = false;
        QString told; // written by the thread before it ends, read once it has
        component->OnExecute = TXcNotifyParamsEvent([&](TObject* Sender, void*) {
            auto* thread = static_cast<TXcBaseThread*>(Sender);
            try {
                if (c.asks == Asks::Synchronize) {
                    component->Synchronize(TThreadMethod([&] {
                        if (c.goes == Goes::InTheMethod)
                            free();
                        else
                            MessageDlg(QStringLiteral("Stop?"), mtConfirmation, mbOKCancel, 0);
                        methodWentOn = true;
                    }));
                    told = QStringLiteral("returned");
                } else {
                    const TMsgDlgButtons buttons =
                        c.asks == Asks::MessageDlgOkOnly ? TMsgDlgButtons{mbOK} : mbYesNo;
                    told = QStringLiteral("answer %1")
                               .arg(component->SynchMessageDlg(QStringLiteral("Go on?"), mtConfirmation,
                                                               buttons, 0));
                }
            } catch (const ESynchronizedCallEnded&) {
                told = QStringLiteral("ended");
            }
            while (!thread->Terminated())
                std::this_thread::yield();
        });
        TXcThreadHandle handle;
        RunAsHandler([&] { handle = component->Execute(nullptr); });
        ASSERT_TRUE(handle);
        while (!handle.Finished())
            Application->HandleMessage();
        EXPECT_FALSE(watch.Alive(component));
        EXPECT_EQ(watch.Alive(form), !c.withItsForm);
        EXPECT_EQ(asked, c.asks == Asks::Synchronize && c.goes == Goes::InTheMethod ? 0 : 1);
        EXPECT_EQ(told, c.told);
        if (c.asks == Asks::Synchronize) {
            EXPECT_EQ(methodWentOn, c.goes == Goes::InTheMethod);
        }
        EXPECT_EQ(Application->ModalLevel(), 0);
        if (watch.Alive(form)) FreeObject(form);
    }
}

// A call that the component's thread queues frees the component (alone or with its form) while
// that thread runs on: the thread waits for no call, so the component's destruction waits for
// it as for any thread it made (the thread's job may use its component until it is told to
// end), whether the thread frees itself or goes with the component.
TEST(ThreadFreed, TheComponentFreedByACallItsThreadQueuedWaitsForThatThread) {
    const struct {
        const char* name;
        bool withItsForm;
        bool threadFreesItself;
    } cases[] = {
        {"the call frees the component", false, true},
        {"the call frees the component's form", true, true},
        {"the call frees the component, whose thread goes with it", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog{std::chrono::seconds(60)};
        auto* form = new TForm(nullptr, 0);
        auto* component = new TXcThread(form);
        component->SetFreeOnTerminate(c.threadFreesItself);
        const TComponentWatch watch{form, component};
        std::atomic<bool> jobEnded{false};
        bool jobEndedFirst = false;
        component->OnExecute = TXcNotifyParamsEvent([&](TObject* Sender, void*) {
            static_cast<TXcBaseThread*>(Sender)->Queue(TThreadMethod([&] {
                if (c.withItsForm)
                    FreeObject(form);
                else
                    FreeObject(component);
                jobEndedFirst = jobEnded;
            }));
            while (!component->Terminated())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            jobEnded = true;
        });
        const TXcThreadHandle handle = component->Execute(nullptr);
        ASSERT_TRUE(handle);
        while (!handle.Finished())
            Application->HandleMessage();
        EXPECT_FALSE(watch.Alive(component));
        EXPECT_TRUE(jobEndedFirst) << "the component went before the job of its thread ended";
        if (watch.Alive(form)) FreeObject(form);
    }
}

// A thread object whose Execute runs a function given by the test.
class TBodyThread : public TThread {
public:
    explicit TBodyThread(std::function<void(TThread&)> Body) : TThread(true), FBody(std::move(Body)) {}

protected:
    void Execute() override { FBody(*this); }

private:
    std::function<void(TThread&)> FBody;
};

// A question that a thread of the component waits with is run by code that a button's click handler
// runs for something else: the component's destruction (the click frees the component, or the form
// holding it), the component's WaitFor, another thread's WaitFor, or the destruction of another
// thread that runs. Each of these runs the calls as a message pass does, as a boundary: the
// question is not the click's. The button's form going under it leaves the question to the user,
// whose answer reaches the thread; the click handler, whose button went during the wait, stops once
// a WaitFor is back, while a destruction finishes and the click's code goes on after it. The
// question's own owner (the component, what its thread works for) going under it ends it: the
// thread is told (a closed box's answer, or ESynchronizedCallEnded), and the click handler goes on
// after its wait. A question through SynchronizeResult belongs to nothing but itself. A question
// asked while the component's destruction runs is answered too: the component was going before it
// was asked.
enum class Waits { FreesTheForm, FreesTheComponent, ComponentWaitFor, ThreadWaitFor, FreesARunningThread };
enum class Question { SynchMessageDlg, ModalFormThroughSynchronize, SynchronizeResult };
enum class GoesUnder { TheClicksForm, TheQuestionsOwner };

TEST(ThreadFreed, AQuestionRunByCodeThatWaitsBelongsToItsOwnOwnersOnly) {
    const struct {
        const char* name;
        Waits waits;
    } waits[] = {
        {"the click frees the form holding the component", Waits::FreesTheForm},
        {"the click frees the component", Waits::FreesTheComponent},
        {"the click waits for the component", Waits::ComponentWaitFor},
        {"the click waits for another thread", Waits::ThreadWaitFor},
        {"the click frees another thread that runs", Waits::FreesARunningThread},
    };
    const struct {
        const char* name;
        Question question;
    } questions[] = {
        {"the component's SynchMessageDlg", Question::SynchMessageDlg},
        {"a form shown modally through the component's Synchronize", Question::ModalFormThroughSynchronize},
        {"a question through SynchronizeResult", Question::SynchronizeResult},
    };
    const struct {
        const char* name;
        GoesUnder goes;
    } goings[] = {
        {"the click's form goes under the question", GoesUnder::TheClicksForm},
        {"the component goes under the question", GoesUnder::TheQuestionsOwner},
    };
    for (const auto& w : waits)
        for (const auto& q : questions)
            for (const auto& g : goings) {
                const bool withTheForm = w.waits == Waits::FreesTheForm;
                const bool destruction = withTheForm || w.waits == Waits::FreesTheComponent;
                // The destruction's question comes once the component is going already; a question
                // through SynchronizeResult has no owner to go.
                if (g.goes == GoesUnder::TheQuestionsOwner &&
                    (destruction || q.question == Question::SynchronizeResult))
                    continue;
                SCOPED_TRACE(std::string(w.name) + ", " + q.name + (withTheForm ? "" : ", ") +
                             (withTheForm ? "" : g.name));
                const Watchdog watchdog{std::chrono::seconds(60)};
                auto* form = new TForm(nullptr, 0);
                auto* component = new TXcThread(withTheForm ? form : nullptr);
                const TComponentWatch watch{form, component};
                TObject* const goes = withTheForm                          ? nullptr
                                      : g.goes == GoesUnder::TheClicksForm ? static_cast<TObject*>(form)
                                                                           : component;
                int asked = 0;
                const auto ask = [&] {
                    ++asked;
                    if (goes) FreeObject(goes);
                };
                const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
                    ask();
                    return int(mrYes);
                });
                const Hooked<TShowModalHook> modal(&SetShowModalHook, [&](TCustomForm*) {
                    ask();
                    return int(mrOk);
                });
                std::atomic<bool> clicked{false}, told{false}, ended{false};
                std::atomic<int> answer{0};
                component->OnExecute = TXcNotifyParamsEvent([&](TObject*, void*) {
                    while (!clicked)
                        std::this_thread::yield();
                    try {
                        switch (q.question) {
                        case Question::SynchMessageDlg:
                            answer = component->SynchMessageDlg(QStringLiteral("Go on?"), mtConfirmation,
                                                                mbYesNo, 0);
                            break;
                        case Question::ModalFormThroughSynchronize:
                            component->Synchronize(TThreadMethod([&answer] {
                                const std::unique_ptr<TForm, Free> box{new TForm(nullptr, 0)};
                                answer = box->ShowModal();
                            }));
                            break;
                        case Question::SynchronizeResult:
                            answer = TThread::SynchronizeResult([] {
                                return MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbYesNo, 0);
                            });
                            break;
                        }
                    } catch (const ESynchronizedCallEnded&) {
                        ended = true;
                    }
                    told = true;
                });
                // Another thread, which ends once the component's thread was told.
                TThread* waited = nullptr;
                std::atomic<bool> executing{false};
                if (!destruction && w.waits != Waits::ComponentWaitFor) {
                    waited = new TBodyThread([&](TThread&) {
                        executing = true;
                        while (!told)
                            std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    });
                    waited->Resume();
                    // A thread freed before its Execute began would not run it, nor wait.
                    while (!executing)
                        std::this_thread::yield();
                }
                auto* button = new TButton(form);
                button->SetParent(form);
                bool wentOn = false;
                // The button's handler goes with the button: what it runs lives here.
                const std::function<void()> click = [&] {
                    clicked = true;
                    switch (w.waits) {
                    case Waits::FreesTheForm:
                        FreeObject(form);
                        break;
                    case Waits::FreesTheComponent:
                        FreeObject(component);
                        break;
                    case Waits::ComponentWaitFor:
                        component->WaitFor();
                        break;
                    case Waits::ThreadWaitFor:
                        waited->WaitFor();
                        break;
                    case Waits::FreesARunningThread:
                        FreeObject(waited);
                        waited = nullptr;
                        break;
                    }
                    wentOn = true;
                };
                button->OnClick = TNotifyEvent([&click](TObject*) { click(); });
                const TXcThreadHandle handle = component->Execute(nullptr);
                ASSERT_TRUE(handle);
                RunAsHandler([&] {
                    try {
                        button->Click();
                    } catch (const platform::detail::EControlFreed&) {
                    }
                });
                while (!handle.Finished())
                    Application->HandleMessage();
                const bool ownerWent = goes == component;
                const bool clicksFormWent = withTheForm || goes == form;
                const bool waitEndsTheClick =
                    w.waits == Waits::ComponentWaitFor || w.waits == Waits::ThreadWaitFor;
                EXPECT_EQ(wentOn, !(clicksFormWent && waitEndsTheClick))
                    << "the click handler went on after its button went during a WaitFor, or did not go on "
                       "after a wait that owes it nothing";
                EXPECT_EQ(watch.Alive(form), !clicksFormWent);
                EXPECT_EQ(watch.Alive(component), !ownerWent && !destruction);
                EXPECT_EQ(asked, 1);
                EXPECT_TRUE(told);
                if (ownerWent && q.question == Question::SynchMessageDlg) {
                    EXPECT_FALSE(ended);
                    EXPECT_EQ(answer.load(), int(mrCancel)) << "not the answer of a closed box";
                } else if (ownerWent) {
                    EXPECT_TRUE(ended) << "the thread was not told that its call ended unfinished";
                } else {
                    EXPECT_FALSE(ended) << "a question of nothing that went ended unanswered";
                    EXPECT_EQ(answer.load(),
                              int(q.question == Question::ModalFormThroughSynchronize ? mrOk : mrYes))
                        << "not the answer given";
                }
                EXPECT_EQ(Application->ModalLevel(), 0);
                if (waited) {
                    waited->WaitFor();
                    FreeObject(waited);
                }
                for (TObject* o : {static_cast<TObject*>(component), static_cast<TObject*>(form)})
                    if (watch.Alive(o)) FreeObject(o);
            }
}

// A call queued by another thread, run while the component waits: in its destruction, a call
// that frees its own thread or raises (the exception goes to the application: the destruction
// goes on); in its WaitFor, a call that frees the component, which ends the wait.
TEST(ThreadFreed, AQueuedCallRunWhileTheComponentWaitsEndsThere) {
    enum class Call { FreesItsThread, Raises, FreesTheComponent };
    const struct {
        const char* name;
        Call call;
    } cases[] = {
        {"frees its thread, in the component's destruction", Call::FreesItsThread},
        {"raises, in the component's destruction", Call::Raises},
        {"frees the component, in the component's WaitFor", Call::FreesTheComponent},
    };
    QStringList handled;
    const TExceptionEvent oldHandler = Application->OnException;
    Application->OnException = TExceptionEvent([&](TObject*, Exception* E) { handled << E->Message; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog{std::chrono::seconds(60)};
        handled.clear();
        auto* component = new TXcThread(nullptr);
        const TComponentWatch watch{component};
        std::atomic<bool> callRan{false};
        // The component's thread runs until the queued call has run, so that the call runs
        // while the component waits for it.
        component->OnExecute = TXcNotifyParamsEvent([&](TObject*, void*) {
            while (!callRan)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ASSERT_TRUE(component->Execute(nullptr));
        std::atomic<bool> queuerGone{false};
        struct TQueuer : TBodyThread {
            using TBodyThread::TBodyThread;
            std::atomic<bool>* Gone = nullptr;
            ~TQueuer() override { *Gone = true; }
        };
        auto* queuer = new TQueuer([&](TThread& Self) {
            TThread::Queue(&Self, TThreadMethod([&, me = &Self] {
                callRan = true;
                switch (c.call) {
                case Call::FreesItsThread:
                    FreeObject(me);
                    break;
                case Call::Raises:
                    throw EConvertError(QStringLiteral("bad value"));
                case Call::FreesTheComponent:
                    FreeObject(component);
                    break;
                }
            }));
        });
        queuer->Gone = &queuerGone;
        queuer->Resume();
        bool wentOn = false;
        if (c.call == Call::FreesTheComponent)
            component->WaitFor();
        else
            FreeObject(component);
        wentOn = true;
        EXPECT_TRUE(wentOn);
        EXPECT_TRUE(callRan);
        EXPECT_FALSE(watch.Alive(component));
        EXPECT_EQ(queuerGone.load(), c.call == Call::FreesItsThread);
        EXPECT_EQ(handled, c.call == Call::Raises ? QStringList{"bad value"} : QStringList{});
        if (!queuerGone) FreeObject(queuer);
    }
    Application->OnException = oldHandler;
}

// The component freed on another thread while its own thread runs: the destruction there cannot
// run the calls of the user-interface thread, which runs them meanwhile (here in its WaitFor for
// the freeing thread); the thread ends, its finish handlers run, the destruction returns once
// they are over, and nothing is reported to the application.
TEST(ThreadFreed, TheComponentFreedOnAnotherThreadWaitsForItsThreadWithoutRunningCalls) {
    const Watchdog watchdog{std::chrono::seconds(60)};
    std::mutex lock;
    QStringList handled;
    const TExceptionEvent oldHandler = Application->OnException;
    Application->OnException = TExceptionEvent([&](TObject*, Exception* E) {
        const std::lock_guard g(lock);
        handled << E->Message;
    });
    auto* component = new TXcThread(nullptr);
    std::atomic<bool> executing{false}, finished{false};
    component->OnExecute = TXcNotifyParamsEvent([&](TObject* Sender, void*) {
        executing = true;
        while (!static_cast<TXcBaseThread*>(Sender)->Terminated())
            std::this_thread::yield();
    });
    // The handler reads the component: the destruction has not gone past it (the sanitizers see).
    component->OnFinishAll = TNotifyEvent([&](TObject*) { finished = component->Count() == 0; });
    ASSERT_TRUE(component->Execute(nullptr));
    while (!executing)
        std::this_thread::yield();
    TThread* freeing = new TBodyThread([&](TThread&) { FreeObject(component); });
    freeing->Resume();
    freeing->WaitFor();
    FreeObject(freeing);
    Application->OnException = oldHandler;
    EXPECT_TRUE(finished);
    EXPECT_TRUE(handled.isEmpty()) << handled.join(u'\n').toStdString();
}

// A finish handler frees the component: OnFinish, whose thread then waits for it (the
// destruction lets that thread go, and the handle alone learns that it finished), or OnFinishAll
// (fired once no thread is listed: threads that free themselves), the last thing the component
// runs. Nothing of the component is touched afterwards (its pages are guarded: a touch faults in
// every build), and a thread that does not free itself is freed all the same.
TEST(ThreadFreed, TheComponentFreedByItsFinishHandlerTouchesNothingOfIt) {
    const struct {
        const char* name;
        bool onFinishAll;
        bool threadFreesItself;
    } cases[] = {
        {"OnFinish frees it, the thread frees itself", false, true},
        {"OnFinish frees it, the thread goes with the component", false, false},
        {"OnFinishAll frees it", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog{std::chrono::seconds(60)};
        TXcThread* component = new TGuarded<TXcThread>(nullptr);
        component->SetFreeOnTerminate(c.threadFreesItself);
        std::atomic<TObject*> thread{nullptr};
        component->OnExecute = TXcNotifyParamsEvent([&](TObject* Sender, void*) { thread = Sender; });
        // Made while the thread waits for the handler: its object is there.
        std::optional<TComponentWatch> threadWatch;
        const TNotifyEvent frees([&](TObject*) {
            threadWatch.emplace(std::initializer_list<TObject*>{thread.load()});
            FreeObject(component);
        });
        (c.onFinishAll ? component->OnFinishAll : component->OnFinish) = frees;
        const TComponentWatch watch{component};
        const TXcThreadHandle handle = component->Execute(nullptr);
        ASSERT_TRUE(handle);
        while (!handle.Finished())
            Application->HandleMessage();
        EXPECT_FALSE(watch.Alive(component));
        EXPECT_EQ(handle.Thread(), nullptr);
        // The thread's object goes once the thread has ended.
        ASSERT_TRUE(threadWatch);
        while (threadWatch->Alive(thread.load()))
            Application->ProcessMessages();
    }
}

// The component's WaitFor run by the user-interface thread for a call its own thread waits for:
// its Synchronize, SynchMessageDlg's question, a SynchronizeResult of its job, or its finish
// handler. That thread goes on only once the call returns, so the wait could never end: it raises
// EThread at once, the call returns, and the thread finishes. A thread of another component
// running a call that waits for this component's thread is waited for as by any code.
TEST(ThreadWaitFor, TheComponentsWaitInsideItsThreadsSynchronizedCallRaisesInsteadOfWaitingForEver) {
    enum class Call { Synchronize, SynchMessageDlg, SynchronizeResult, OnFinish, AnotherComponentsCall };
    const struct {
        const char* name;
        Call call;
    } cases[] = {
        {"in its Synchronize", Call::Synchronize},
        {"under SynchMessageDlg's question", Call::SynchMessageDlg},
        {"in a SynchronizeResult of its job", Call::SynchronizeResult},
        {"in its OnFinish", Call::OnFinish},
        {"in another component's Synchronize", Call::AnotherComponentsCall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Watchdog watchdog{std::chrono::seconds(60)};
        const std::unique_ptr<TXcThread, Free> component{new TXcThread(nullptr)};
        const std::unique_ptr<TXcThread, Free> other{new TXcThread(nullptr)};
        int waits = 0;
        bool raised = false;
        // Run on the user-interface thread, inside the call.
        const auto wait = [&] {
            ++waits;
            try {
                component->WaitFor();
            } catch (const EThread&) {
                raised = true;
            }
        };
        const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
            wait();
            return int(mrYes);
        });
        std::atomic<bool> jobEnds{c.call != Call::AnotherComponentsCall};
        component->OnExecute = TXcNotifyParamsEvent([&](TObject*, void*) {
            switch (c.call) {
            case Call::Synchronize:
                component->Synchronize(TThreadMethod(wait));
                break;
            case Call::SynchMessageDlg:
                EXPECT_EQ(component->SynchMessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbYesNo, 0),
                          Word(mrYes));
                break;
            case Call::SynchronizeResult: {
                const int result = TThread::SynchronizeResult([&] {
                    wait();
                    return 7;
                });
                EXPECT_EQ(result, 7);
                break;
            }
            case Call::OnFinish:
            case Call::AnotherComponentsCall:
                while (!jobEnds)
                    std::this_thread::yield();
                break;
            }
        });
        if (c.call == Call::OnFinish) component->OnFinish = TNotifyEvent([&](TObject*) { wait(); });
        other->OnExecute = TXcNotifyParamsEvent([&](TObject*, void*) {
            other->Synchronize(TThreadMethod([&] {
                jobEnds = true;
                wait();
            }));
        });
        const TXcThreadHandle handle = component->Execute(nullptr);
        ASSERT_TRUE(handle);
        if (c.call == Call::AnotherComponentsCall) {
            ASSERT_TRUE(other->Execute(nullptr));
        }
        while (!handle.Finished())
            Application->HandleMessage();
        other->WaitFor();
        EXPECT_EQ(waits, 1);
        EXPECT_EQ(raised, c.call != Call::AnotherComponentsCall);
        EXPECT_FALSE(component->OneThreadIsRunning());
    }
}

// A form whose OnDestroy waits for a thread component (as a form waits for its own worker before
// it goes), freed inside a synchronized call of that component's job: its Synchronize, the
// question of its SynchMessageDlg, or its OnFinish. The form's own component is going with it:
// the wait returns at once, the form is freed, and the job ends without a word. A component the
// form does not own cannot be waited for there (the wait would never end): the wait raises, the
// exception goes to the application, and the form is freed all the same.
// A form without resource that tells when its destructor has run.
struct TDeletedForm : TForm {
    explicit TDeletedForm(bool* Deleted) : TForm(nullptr, 0), FDeleted(Deleted) {}
    ~TDeletedForm() override { *FDeleted = true; }
    bool* FDeleted;
};

TEST(ThreadWaitFor, AFormWaitingForTheComponentInItsOnDestroyIsFreedInsideTheComponentsCall) {
    enum class Call { Synchronize, SynchMessageDlg, OnFinish };
    const struct {
        const char* name;
        Call call;
    } calls[] = {
        {"in its Synchronize", Call::Synchronize},
        {"under SynchMessageDlg's question", Call::SynchMessageDlg},
        {"in its OnFinish", Call::OnFinish},
    };
    QStringList handled, boxes;
    const TExceptionEvent oldHandler = Application->OnException;
    Application->OnException = TExceptionEvent([&](TObject*, Exception* E) { handled << E->Message; });
    const Hooked<TMessageBoxHook> box(&SetMessageBoxHook,
                                      [&](void*, const String& Text, const String&, unsigned) {
                                          boxes << Text;
                                          return IDOK;
                                      });
    for (const bool formOwnsIt : {true, false})
        for (const auto& c : calls) {
            SCOPED_TRACE(std::string(c.name) +
                         (formOwnsIt ? ", the form's component" : ", another component"));
            const Watchdog watchdog{std::chrono::seconds(60)};
            handled.clear();
            boxes.clear();
            bool formDeleted = false;
            TForm* form = new TDeletedForm(&formDeleted);
            auto* component = new TXcThread(formOwnsIt ? form : nullptr);
            const TComponentWatch watch{form, component};
            int destroys = 0;
            form->OnDestroy = TNotifyEvent([&](TObject*) {
                ++destroys;
                component->WaitFor();
            });
            const auto freeForm = [&] { FreeObject(form); };
            const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
                freeForm();
                return int(mrYes);
            });
            component->OnExecute = TXcNotifyParamsEvent([&](TObject* Sender, void*) {
                auto* thread = static_cast<TXcBaseThread*>(Sender);
                if (c.call == Call::Synchronize)
                    thread->Synchronize(TThreadMethod(freeForm));
                else if (c.call == Call::SynchMessageDlg)
                    thread->SynchMessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbYesNo, 0);
            });
            if (c.call == Call::OnFinish) component->OnFinish = TNotifyEvent([&](TObject*) { freeForm(); });
            const TXcThreadHandle handle = component->Execute(nullptr);
            ASSERT_TRUE(handle);
            while (!handle.Finished())
                Application->HandleMessage();
            EXPECT_TRUE(formDeleted) << "the form was left half destroyed";
            EXPECT_EQ(destroys, 1);
            EXPECT_EQ(watch.Alive(component), !formOwnsIt);
            EXPECT_EQ(handled, formOwnsIt
                                   ? QStringList{}
                                   : QStringList{QStringLiteral("Cannot wait for a thread that waits for a "
                                                                "synchronized call running below the wait")});
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
            if (!formDeleted) {
                form->OnDestroy = TNotifyEvent();
                FreeObject(form);
            }
            if (watch.Alive(component)) FreeObject(component);
        }
    Application->OnException = oldHandler;
}

} // namespace
