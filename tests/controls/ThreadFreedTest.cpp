// The worker-thread component freed with its form while its thread waits on it: by a method the
// thread runs through Synchronize, under a question that method asks, or while the modal dialog
// of ExecuteAndWait shows. Nothing hangs (the component's destructor does not wait for a thread
// that waits for the method below it), the thread ends, and nothing freed is touched (the
// sanitizers see to that).
#include "controls/XcThread.h"

#include "controls/XcThreadDialogForm.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "tests/support/Hooked.h"
#include "tests/support/RunAsHandler.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace threadfreed {

// Ends the program with a failure when a case hangs, instead of waiting for the runner.
class HangGuard {
public:
    HangGuard() : FThread([this] { Watch(); }) {}
    ~HangGuard() {
        {
            std::lock_guard g(FLock);
            FDone = true;
        }
        FWake.notify_all();
        FThread.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    void Watch() {
        std::unique_lock l(FLock);
        if (FWake.wait_for(l, std::chrono::seconds(10), [this] { return FDone; })) return;
        std::fprintf(stderr, "[  FAILED  ] the thread component freed under its thread hung\n");
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    std::mutex FLock;
    std::condition_variable FWake;
    bool FDone = false;
    std::thread FThread;
};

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
        const HangGuard guard;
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

} // namespace threadfreed
