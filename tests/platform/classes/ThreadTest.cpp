#include "platform/classes/Thread.h"

#include "platform/classes/Component.h"

#include "tests/support/Watchdog.h"

#include <QStringList>

#include <QCoreApplication>
#include <QEventLoop>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A thread whose Execute runs a function given by the test.
class TTestThread : public TThread {
    ORVO_CLASS(TTestThread, TThread)
public:
    TTestThread(bool suspended, std::function<void(TTestThread&)> body,
                std::atomic<bool>* destroyed = nullptr)
        : TThread(suspended), body_(std::move(body)), destroyed_(destroyed) {}
    ~TTestThread() override {
        if (destroyed_) *destroyed_ = true;
    }
    void BeforeDestruction() override {
        if (freeing) *freeing = true;
        TThread::BeforeDestruction();
    }
    using TThread::Synchronize;
    TObject* WorksFor() const override { return worksFor; }
    // Set as FreeObject starts on the object.
    std::atomic<bool>* freeing = nullptr;
    // Read on the user-interface thread only.
    TObject* worksFor = nullptr;

protected:
    void Execute() override { body_(*this); }

private:
    std::function<void(TTestThread&)> body_;
    std::atomic<bool>* destroyed_;
};
ORVO_IMPLEMENT_CLASS(TTestThread, TThread)

// Runs the user-interface side until cond holds (synchronised calls included).
bool pumpUntil(const std::function<bool()>& cond, std::chrono::milliseconds limit = 60s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end) return false;
        CheckSynchronize(5);
    }
    return true;
}

// A question's loop on the handler stack that counts the times it is told to end.
struct TCountedLoop : platform::detail::THandlerLoop {
    int ended = 0;
    void EndLoop() override { ++ended; }
};

// A suspended thread that ends, answering 5, only once CallRan holds: a call that another
// thread queues and that sets CallRan then runs while this one is waited for.
TTestThread* NewThreadEndingAfter(const std::atomic<bool>& CallRan) {
    return new TTestThread(true, [&CallRan](TTestThread& self) {
        while (!CallRan)
            std::this_thread::sleep_for(1ms);
        self.SetReturnValue(5);
    });
}

} // namespace

TEST(Thread, SynchronizeRunsOnTheUserInterfaceThreadWhileItWaitsInWaitFor) {
    Watchdog dog;
    std::atomic<TThreadID> ranOn{0};
    auto* t = new TTestThread(true, [&](TTestThread& self) {
        int value = 0;
        self.Synchronize([&] {
            ranOn = GetCurrentThreadId();
            value = 41;
        });
        self.SetReturnValue(value + 1);
    });
    t->Resume();
    EXPECT_FALSE(t->Suspended());
    EXPECT_NE(t->ThreadID(), 0u);
    EXPECT_NE(t->ThreadID(), MainThreadID);
    EXPECT_EQ(t->WaitFor(), 42u); // would deadlock if WaitFor did not serve the call
    EXPECT_EQ(ranOn, MainThreadID);
    EXPECT_TRUE(t->Finished());
    FreeObject(t);
}

TEST(Thread, OnTerminateRunsOnTheUserInterfaceThreadAfterExecute) {
    Watchdog dog;
    std::atomic<bool> executed{false};
    TThreadID terminateOn = 0;
    bool finishedSeen = false, executedSeen = false;
    struct Receiver : TObject {
        std::function<void(TObject*)> fn;
        void Handle(TObject* sender) { fn(sender); }
    } receiver;
    auto* t = new TTestThread(true, [&](TTestThread&) { executed = true; });
    receiver.fn = [&](TObject* sender) {
        EXPECT_EQ(sender, t);
        terminateOn = GetCurrentThreadId();
        executedSeen = executed;
        finishedSeen = t->Finished();
    };
    t->OnTerminate = Method(&receiver, &Receiver::Handle);
    t->Start();
    EXPECT_THROW(t->Start(), EThread);
    t->WaitFor();
    EXPECT_EQ(terminateOn, MainThreadID);
    EXPECT_TRUE(executedSeen);
    EXPECT_TRUE(finishedSeen);
    FreeObject(t);
}

TEST(Thread, FreeOnTerminateDeletesTheThreadAfterItsEnd) {
    Watchdog dog;
    std::atomic<bool> destroyed{false}, terminated{false};
    auto* t = new TTestThread(
        true, [](TTestThread&) {}, &destroyed);
    t->SetFreeOnTerminate(true);
    EXPECT_THROW(t->WaitFor(), EThread); // the object may vanish during the wait
    t->OnTerminate = [&](TObject*) {
        EXPECT_EQ(GetCurrentThreadId(), MainThreadID);
        EXPECT_FALSE(destroyed);
        terminated = true;
    };
    t->Resume();
    EXPECT_TRUE(pumpUntil([&] { return destroyed.load(); }));
    EXPECT_TRUE(terminated);
}

TEST(Thread, AnExceptionThatLeavesExecuteIsKeptInFatalException) {
    Watchdog dog;
    auto* t = new TTestThread(true, [](TTestThread&) { throw EConvertError(QStringLiteral("bad value")); });
    t->Resume();
    t->WaitFor();
    ASSERT_TRUE(t->FatalException());
    try {
        std::rethrow_exception(t->FatalException());
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "bad value");
    }
    FreeObject(t);

    // Objects that are not exceptions are kept too.
    auto* u = new TTestThread(true, [](TTestThread&) { throw 7; });
    u->Resume();
    u->WaitFor();
    EXPECT_TRUE(u->FatalException());
    FreeObject(u);
}

TEST(Thread, AnExceptionOfASynchronisedMethodIsRaisedInTheWorker) {
    Watchdog dog;
    std::atomic<bool> caught{false};
    auto* t = new TTestThread(true, [&](TTestThread& self) {
        try {
            self.Synchronize([] { throw EAbort(QStringLiteral("stop")); });
        } catch (const EAbort&) {
            caught = true;
        }
    });
    t->Resume();
    t->WaitFor();
    EXPECT_TRUE(caught);
    EXPECT_FALSE(t->FatalException());
    FreeObject(t);
}

TEST(Thread, SuspensionCountsAndASuspendedThreadDoesNotRun) {
    Watchdog dog;
    std::atomic<bool> ran{false}, destroyed{false};
    auto* t = new TTestThread(
        true, [&](TTestThread&) { ran = true; }, &destroyed);
    EXPECT_TRUE(t->Suspended());
    t->Suspend(); // count 2
    t->Resume();
    EXPECT_TRUE(t->Suspended());
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(ran);
    t->SetSuspended(false);
    t->WaitFor();
    EXPECT_TRUE(ran);
    EXPECT_THROW(t->Suspend(), EThread); // started threads cannot be suspended here
    FreeObject(t);

    // A thread destroyed before it ever ran does not run.
    ran = false;
    FreeObject(new TTestThread(true, [&](TTestThread&) { ran = true; }));
    EXPECT_FALSE(ran);
}

TEST(Thread, CreatedRunningStartsAfterConstructionAndDestructionStopsIt) {
    Watchdog dog;
    std::atomic<int> loops{0};
    TObject* made = nullptr;
    {
        auto* t = new TTestThread(false, [&](TTestThread& self) {
            while (!self.Terminated()) {
                ++loops;
                std::this_thread::sleep_for(1ms);
            }
        });
        t->AfterConstruction();
        made = t;
    }
    EXPECT_TRUE(pumpUntil([&] { return loops > 0; }));
    FreeObject(made); // terminates and waits while the object is whole
    const int after = loops;
    std::this_thread::sleep_for(10ms);
    EXPECT_EQ(loops, after);
}

TEST(Thread, QueuedCallsRunInOrderAndThoseOfADestroyedThreadAreDropped) {
    Watchdog dog;
    std::vector<int> order;
    std::atomic<bool> queued{false};
    auto* t = new TTestThread(true, [&](TTestThread& self) {
        for (int i = 1; i <= 3; ++i)
            self.Queue([&order, i] { order.push_back(i); });
        queued = true;
    });
    t->Resume();
    // Wait for the worker without running the queue (WaitFor would run it).
    while (!queued)
        std::this_thread::sleep_for(1ms);
    while (!t->Finished())
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(SynchronizeRequestsPending());
    CheckSynchronize(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    FreeObject(t);

    queued = false;
    auto* u = new TTestThread(true, [&](TTestThread& self) {
        self.Queue([&] { order.push_back(99); });
        queued = true;
    });
    u->Resume();
    // Until it has ended, freeing it waits for it and runs the queue while it waits; a wait
    // off the user-interface thread leaves the queue alone.
    std::thread([u] { u->WaitFor(); }).join();
    ASSERT_TRUE(queued);
    FreeObject(u); // its queued call refers to it: dropped
    CheckSynchronize(0);
    EXPECT_EQ(order.size(), 3u);
    EXPECT_FALSE(SynchronizeRequestsPending());
}

TEST(Thread, SynchronizeResultReturnsTheValueFromTheUserInterfaceThread) {
    Watchdog dog;
    std::atomic<int> answer{0};
    auto* t = new TTestThread(true, [&](TTestThread&) {
        answer = TThread::SynchronizeResult([] { return GetCurrentThreadId() == MainThreadID ? 6 : -1; });
    });
    t->Resume();
    t->WaitFor();
    EXPECT_EQ(answer, 6);
    FreeObject(t);
    // On the user-interface thread it runs directly.
    EXPECT_EQ(TThread::SynchronizeResult([] { return String("direct"); }), "direct");
}

TEST(Thread, TheEventLoopServesSynchroniseRequestsThroughWakeMainThread) {
    Watchdog dog;
    std::atomic<bool> done{false};
    bool ran = false;
    auto* t = new TTestThread(true, [&](TTestThread& self) {
        self.Synchronize([&] { ran = true; });
        done = true;
    });
    t->Resume();
    // Only Qt's event loop runs here, as in the application's message loop.
    const auto end = std::chrono::steady_clock::now() + 60s;
    while (!done && std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(done);
    EXPECT_TRUE(ran);
    t->WaitFor();
    FreeObject(t);
}

TEST(Thread, CheckSynchronizeBelongsToTheUserInterfaceThread) {
    Watchdog dog;
    std::atomic<bool> raised{false};
    auto* t = new TTestThread(true, [&](TTestThread&) {
        try {
            CheckSynchronize(0);
        } catch (const EThread&) {
            raised = true;
        }
    });
    t->Resume();
    t->WaitFor();
    EXPECT_TRUE(raised);
    FreeObject(t);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(CheckSynchronize(30)); // waits for a call, then answers that none ran
    EXPECT_GE(std::chrono::steady_clock::now() - start, 25ms);
}

TEST(Thread, NameThreadForDebuggingKeepsTheFirstFifteenBytes) {
    Watchdog dog;
    char name[32] = {};
    std::atomic<TThreadID> id{0};
    std::mutex m;
    std::condition_variable cv;
    bool named = false, stop = false;
    std::thread worker([&] {
        TThread::NameThreadForDebugging("BtOpenThread {TXcBaseThread}");
        pthread_getname_np(pthread_self(), name, sizeof name);
        id = GetCurrentThreadId();
        std::unique_lock lock(m);
        cv.notify_all();
        cv.wait(lock, [&] { return named; });
        pthread_getname_np(pthread_self(), name, sizeof name);
        stop = true;
        cv.notify_all();
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return id != 0u; });
        EXPECT_STREQ(name, "BtOpenThread {T");
        // Another thread named through its id; a multi-byte character is not split.
        TThread::NameThreadForDebugging("Gerät-Öffnen-Strang", id);
        named = true;
        cv.notify_all();
        cv.wait(lock, [&] { return stop; });
    }
    worker.join();
    EXPECT_STREQ(name, "Gerät-Öffnen-");
}

// A queued call run while the user-interface thread waits for another thread, in its WaitFor or
// in its destruction: a call that frees its own thread ends nothing but itself, and the code that
// waited goes on. An exception of the call passes out of WaitFor, but never out of a
// destruction: the application handles it there and the destruction goes on.
TEST(Thread, AQueuedCallRunWhileWaitingForAnotherThreadEndsThere) {
    enum class Call { FreesItsThread, Raises };
    enum class Wait { WaitFor, Destruction };
    const struct {
        const char* name;
        Call call;
        Wait wait;
    } cases[] = {
        {"frees its thread, in WaitFor", Call::FreesItsThread, Wait::WaitFor},
        {"frees its thread, while a running thread is freed", Call::FreesItsThread, Wait::Destruction},
        {"raises, in WaitFor", Call::Raises, Wait::WaitFor},
        {"raises, while a running thread is freed", Call::Raises, Wait::Destruction},
    };
    static QStringList handled;
    const TNotifyEvent oldHandler = ApplicationHandleException;
    ApplicationHandleException = TNotifyEvent([](TObject*) {
        try {
            throw;
        } catch (const Exception& e) {
            handled << e.Message;
        }
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watchdog dog;
        handled.clear();
        std::atomic<bool> callRan{false}, queuerGone{false};
        auto* queuer = new TTestThread(
            true,
            [&](TTestThread& self) {
                self.Queue([&, me = &self] {
                    callRan = true;
                    if (c.call == Call::FreesItsThread)
                        FreeObject(me);
                    else
                        throw EConvertError(QStringLiteral("bad value"));
                });
            },
            &queuerGone);
        TTestThread* waited = NewThreadEndingAfter(callRan);
        waited->Resume();
        queuer->Resume();
        bool wentOn = false;
        if (c.wait == Wait::WaitFor) {
            if (c.call == Call::Raises) {
                EXPECT_THROW(waited->WaitFor(), EConvertError);
            }
            EXPECT_EQ(waited->WaitFor(), 5u);
            wentOn = true;
            FreeObject(waited);
        } else {
            FreeObject(waited);
            wentOn = true;
        }
        EXPECT_TRUE(callRan);
        EXPECT_TRUE(wentOn);
        EXPECT_EQ(queuerGone.load(), c.call == Call::FreesItsThread);
        EXPECT_EQ(handled, c.call == Call::Raises && c.wait == Wait::Destruction ? QStringList{"bad value"}
                                                                                 : QStringList{});
        if (!queuerGone) FreeObject(queuer);
    }
    ApplicationHandleException = oldHandler;
}

// A thread that frees itself as it ends while the user-interface thread runs a call it queued:
// the call was taken from the queue, so the thread's destruction cannot drop it; the object
// stays whole until the call is over.
TEST(Thread, AThreadThatFreesItselfStaysWhileItsQueuedCallRuns) {
    Watchdog dog;
    std::atomic<bool> callStarted{false}, freeing{false}, destroyed{false};
    bool destroyedUnderTheCall = true;
    int seen = 0;
    auto* t = new TTestThread(
        true,
        [&](TTestThread& self) {
            self.SetReturnValue(9);
            self.Queue([&, me = &self] {
                callStarted = true;
                while (!freeing)
                    std::this_thread::sleep_for(1ms);
                // Time for a destruction that does not wait to finish.
                const auto end = std::chrono::steady_clock::now() + 200ms;
                while (!destroyed && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(1ms);
                destroyedUnderTheCall = destroyed;
                seen = me->ReturnValue();
            });
            while (!callStarted)
                std::this_thread::sleep_for(1ms);
        },
        &destroyed);
    t->freeing = &freeing;
    t->SetFreeOnTerminate(true);
    t->Resume();
    EXPECT_TRUE(pumpUntil([&] { return destroyed.load(); }));
    EXPECT_FALSE(destroyedUnderTheCall);
    EXPECT_EQ(seen, 9);
}

// A handler waits for a thread: in its WaitFor, or while it frees the thread that runs. The
// thread's synchronized call, run meanwhile, opens a question (a loop on the handler stack)
// and one object goes under it: the waiting handler's, or what the thread works for (the
// question's owner). The wait is a boundary as a message pass is: the question belongs to the
// call's owners only and ends with them alone. The waiting handler whose object went stops with
// the silent abort for its place once WaitFor is back; a destruction finishes and throws nothing.
TEST(Thread, ACallRunWhileAHandlerWaitsForAThreadBelongsToItsOwnOwnersOnly) {
    using platform::detail::EControlFreed;
    using platform::detail::THandlerScope;
    using platform::detail::THandlerStack;
    using platform::detail::TScopeKind;
    enum class Wait { WaitFor, Destruction };
    enum class Goes { WaitingHandlersObject, CallsOwner };
    const struct {
        const char* name;
        Wait wait;
        Goes goes;
        bool questionEnds;
        bool handlerStops;
    } cases[] = {
        {"WaitFor, the waiting handler's object goes", Wait::WaitFor, Goes::WaitingHandlersObject, false,
         true},
        {"WaitFor, the call's owner goes", Wait::WaitFor, Goes::CallsOwner, true, false},
        {"a running thread freed, the freeing handler's object goes", Wait::Destruction,
         Goes::WaitingHandlersObject, false, false},
        {"a running thread freed, the call's owner goes", Wait::Destruction, Goes::CallsOwner, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watchdog dog;
        const std::size_t depth = THandlerStack::Depth();
        auto* handler = new TComponent(nullptr);
        auto* owner = new TComponent(nullptr);
        TComponent* const goes = c.goes == Goes::WaitingHandlersObject ? handler : owner;
        int ended = -1;
        std::atomic<bool> executing{false};
        auto* t = new TTestThread(true, [&](TTestThread& self) {
            executing = true;
            self.Synchronize([&, me = &self] {
                TCountedLoop question;
                const std::size_t at = THandlerStack::PushLoop(&question);
                FreeObject(goes);
                if (goes == owner) me->worksFor = nullptr;
                ended = question.ended;
                THandlerStack::PopTo(at);
            });
        });
        t->worksFor = owner;
        std::size_t stoppedAt = THandlerStack::None, waitingAt = THandlerStack::None;
        bool wentOn = false;
        {
            const THandlerScope waiting(handler, TScopeKind::Handler);
            waitingAt = waiting.At();
            t->Resume();
            // A thread freed before its Execute began would never run it.
            while (!executing)
                std::this_thread::yield();
            try {
                if (c.wait == Wait::WaitFor) {
                    t->WaitFor();
                } else {
                    FreeObject(t);
                    t = nullptr;
                }
                wentOn = true;
            } catch (const EControlFreed& abort) {
                stoppedAt = abort.At();
            }
        }
        EXPECT_EQ(THandlerStack::Depth(), depth);
        EXPECT_EQ(ended > 0, c.questionEnds)
            << "the question ended with an object not its own, or outlived its own";
        EXPECT_EQ(wentOn, !c.handlerStops);
        EXPECT_EQ(stoppedAt, c.handlerStops ? waitingAt : THandlerStack::None);
        if (t) FreeObject(t);
        FreeObject(goes == handler ? owner : handler);
    }
}

// A handler that the user-interface thread runs for a thread's synchronized call waits for that
// thread: through the thread's own Synchronize, SynchronizeResult or its OnTerminate. The thread
// goes on only once the call has returned, so such a wait could never end: WaitFor raises EThread
// at once, the call returns, and the thread ends. The call of another thread waits for it as
// any code does.
TEST(ThreadWaitFor, InsideItsOwnSynchronizedCallRaisesInsteadOfWaitingForEver) {
    enum class Call { Synchronize, SynchronizeResult, OnTerminate, AnotherThreadsCall };
    const struct {
        const char* name;
        Call call;
    } cases[] = {
        {"in its Synchronize", Call::Synchronize},
        {"in its SynchronizeResult", Call::SynchronizeResult},
        {"in its OnTerminate", Call::OnTerminate},
        {"in another thread's Synchronize", Call::AnotherThreadsCall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watchdog dog;
        TTestThread* t = nullptr;
        bool raised = false;
        DWORD answer = 0;
        // Run on the user-interface thread, inside the call.
        const auto wait = [&] {
            try {
                answer = t->WaitFor();
            } catch (const EThread&) {
                raised = true;
            }
        };
        t = new TTestThread(true, [&](TTestThread& self) {
            self.SetReturnValue(5);
            if (c.call == Call::Synchronize) self.Synchronize(wait);
            if (c.call == Call::SynchronizeResult) {
                const int result = TThread::SynchronizeResult([&] {
                    wait();
                    return 7;
                });
                EXPECT_EQ(result, 7);
            }
        });
        if (c.call == Call::OnTerminate) t->OnTerminate = TNotifyEvent([&](TObject*) { wait(); });
        TTestThread* other = nullptr;
        if (c.call == Call::AnotherThreadsCall) {
            other = new TTestThread(true, [&](TTestThread& self) { self.Synchronize(wait); });
            other->Resume();
        }
        t->Resume();
        if (other) {
            other->WaitFor();
            FreeObject(other);
        }
        EXPECT_EQ(t->WaitFor(), 5u);
        EXPECT_EQ(raised, c.call != Call::AnotherThreadsCall);
        EXPECT_EQ(answer, c.call == Call::AnotherThreadsCall ? 5u : 0u);
        FreeObject(t);
    }
}

// A queued call ends with the silent abort of its own code (a handler that freed the part the call
// fired it for, or a question of the call whose thread went while it showed) while the
// user-interface thread runs it in another thread's WaitFor, for a handler whose object stays.
// The abort ends the queued call there; the waiting handler goes on with the wait's answer.
TEST(ThreadQueuedAbort, AQueuedCallsOwnAbortEndsThereAndTheWaitingHandlerGoesOn) {
    using platform::detail::EControlFreed;
    using platform::detail::THandlerScope;
    using platform::detail::THandlerStack;
    using platform::detail::TScopeKind;
    enum class Abort { PartFreedByItsHandler, QuestionsThreadGoes };
    const struct {
        const char* name;
        Abort abort;
    } cases[] = {
        {"a handler the call fires frees its part", Abort::PartFreedByItsHandler},
        {"the call's thread goes under its question", Abort::QuestionsThreadGoes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watchdog dog;
        const std::size_t depth = THandlerStack::Depth();
        auto* handler = new TComponent(nullptr);
        std::atomic<bool> callRan{false}, queuerGone{false};
        bool questionEnded = false, afterTheAbort = false;
        auto* queuer = new TTestThread(
            true,
            [&](TTestThread& self) {
                self.Queue([&, me = &self] {
                    callRan = true;
                    if (c.abort == Abort::PartFreedByItsHandler) {
                        auto* part = new TComponent(nullptr);
                        const TNotifyEvent frees([part](TObject*) { FreeObject(part); });
                        frees.FireOrStop(part, part);
                    } else {
                        // A question of the call, ended as a modal loop ends: its code stops
                        // for the owner that went.
                        TCountedLoop question;
                        const std::size_t at = THandlerStack::PushLoop(&question);
                        FreeObject(me);
                        questionEnded = question.ended > 0;
                        const std::size_t gone = THandlerStack::LoopOwnerGone(at);
                        THandlerStack::PopTo(at);
                        if (gone != THandlerStack::None) throw EControlFreed(gone);
                    }
                    afterTheAbort = true;
                });
            },
            &queuerGone);
        TTestThread* waited = NewThreadEndingAfter(callRan);
        waited->Resume();
        queuer->Resume();
        bool wentOn = false;
        DWORD answer = 0;
        {
            const THandlerScope waiting(handler, TScopeKind::Handler);
            try {
                answer = waited->WaitFor();
                wentOn = true;
            } catch (const EControlFreed&) {
            }
        }
        EXPECT_TRUE(wentOn) << "the call's abort ended the handler that waited";
        EXPECT_EQ(answer, 5u);
        EXPECT_FALSE(afterTheAbort);
        EXPECT_EQ(questionEnded, c.abort == Abort::QuestionsThreadGoes);
        EXPECT_EQ(THandlerStack::Depth(), depth);
        EXPECT_EQ(queuerGone.load(), c.abort == Abort::QuestionsThreadGoes);
        if (!queuerGone) {
            queuer->WaitFor();
            FreeObject(queuer);
        }
        FreeObject(waited);
        FreeObject(handler);
    }
}
