// Threads: TThread with Synchronize and Queue through a process-wide queue of calls that
// the user-interface (main) thread runs, WaitFor, FreeOnTerminate and OnTerminate on the
// user-interface thread; thread ids and naming.
#pragma once

#include "platform/classes/Event.h"
#include "platform/classes/Object.h"

#include <atomic>
#include <exception>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>

using TThreadID = DWORD;
// A method run on the user-interface thread by Synchronize or Queue.
using TThreadMethod = TEvent<>;

enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// The kernel id of the calling thread.
TThreadID GetCurrentThreadId();
// The id of the user-interface thread: the thread that started the program.
extern const TThreadID MainThreadID;

// Raised in a worker by Synchronize (and SynchronizeResult) when its call ended unfinished:
// the silent abort unwound the method because an object it ran for went (its thread, what the
// thread works for, or the handler that a question of the method belonged to). An EAbort: it
// ends the worker's job without a message.
ORVO_DECLARE_EXCEPTION(ESynchronizedCallEnded, EAbort)

// Runs the synchronised and queued calls that are waiting, on the user-interface thread.
// With Timeout > 0 it first waits up to Timeout milliseconds for a call to arrive.
// Answers whether it ran any. Called on another thread it raises EThread. The silent abort
// of a call it runs ends here (a synchronised call's worker gets ESynchronizedCallEnded), so
// the caller's code goes on; any other exception of a queued call passes to the caller (the
// other calls stay queued).
bool CheckSynchronize(int Timeout = 0);
// Whether calls are waiting for CheckSynchronize (the application's message loop waits
// for "a user-interface event or a synchronise request").
bool SynchronizeRequestsPending();

class TThread;
namespace platform::detail {
// Whether the calling thread, the user-interface thread, is running a synchronized call that
// Waiter (a thread object's thread) waits for: the call is below the caller on its stack, and
// Waiter cannot go on before the caller returns to it. False on any other thread.
bool RunsSynchronizedCallOf(const TThread* Waiter);
// Raises EThread when a wait for Waited could never end: the calling thread runs a synchronized
// call that Waited waits for (RunsSynchronizedCallOf).
void CheckWaitCanEnd(const TThread* Waited);
} // namespace platform::detail

// Called (on the thread that queues) whenever a call is queued for the user-interface
// thread, with the queuing thread object as Sender (nullptr for none). The default posts
// an event to the application's thread whose handler runs CheckSynchronize, so Qt's
// event loop serves the calls. Set it before threads start.
extern TNotifyEvent WakeMainThread;
// Called inside a catch block when a queued call that the default wake-up handler ran
// raised; the exception is std::current_exception(). Unassigned: the exception is
// reported on standard error.
extern TNotifyEvent ApplicationHandleException;

class TThread : public TObject {
    ORVO_CLASS(TThread, TObject)
public:
    // A thread created running starts in AfterConstruction, once the most-derived
    // constructor has finished (FreeObject and the class factories call it; code that
    // uses new directly calls it too). A thread created suspended starts with Resume
    // or Start.
    explicit TThread(bool CreateSuspended);
    // Terminates a running thread and waits for it; a thread that never started is
    // destroyed without running Execute.
    ~TThread() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    // Counts one suspension down; the thread starts when the count reaches 0.
    void Resume();
    // Starts a thread that was created suspended; raises EThread when it started already.
    void Start();
    // Counts a suspension up. A running thread cannot be suspended on this platform:
    // raises EThread.
    void Suspend();
    bool Suspended() const { return suspendCount_ > 0; }
    void SetSuspended(bool Value);

    // Asks Execute to end: sets Terminated, nothing more.
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    bool Finished() const { return finished_; }

    // Waits until the thread has ended (including its OnTerminate) and answers its
    // ReturnValue. On the user-interface thread it runs synchronised calls meanwhile, as a
    // nested message pass runs messages: what they run (a question) is not the waiting
    // handler's, and that handler's code ends with the silent abort once the wait is over when
    // its object went meanwhile. The destruction of a running thread waits so too, and finishes.
    // Raises EThread for a FreeOnTerminate thread, when a thread waits for itself, and when the
    // thread waits for a synchronized call that runs below the caller (a wait that never ends).
    DWORD WaitFor();

    TThreadPriority Priority() const { return priority_; }
    // Accepted and kept; the scheduler's priorities are not changed.
    void SetPriority(TThreadPriority Value) { priority_ = Value; }
    TThreadID ThreadID() const { return threadId_; }
    int ReturnValue() const { return returnValue_; }
    void SetReturnValue(int Value) { returnValue_ = Value; }
    // The object the thread works for, whose going ends the thread's synchronized methods as
    // the thread's own going does (a question one asks ends with it); none by default.
    virtual TObject* WorksFor() const { return nullptr; }
    bool FreeOnTerminate() const { return freeOnTerminate_; }
    void SetFreeOnTerminate(bool Value) { freeOnTerminate_ = Value; }
    // The exception that left Execute, if any.
    std::exception_ptr FatalException() const { return fatalException_; }

    // Runs on the user-interface thread after Execute returned, while the worker waits.
    TNotifyEvent OnTerminate;

    // Runs Method on the user-interface thread and waits for it; an exception it raises
    // is raised again here, and ESynchronizedCallEnded when the silent abort ended it. On the
    // user-interface thread Method runs directly.
    void Synchronize(TThreadMethod Method) { Synchronize(this, std::move(Method)); }
    static void Synchronize(TThread* AThread, TThreadMethod Method);
    // Queues Method for the user-interface thread and returns at once (on the
    // user-interface thread it runs directly). Calls queued by a thread object that is
    // destroyed before they ran are dropped; one running when the object is freed on another
    // thread keeps the object until it is over.
    void Queue(TThreadMethod Method) { Queue(this, std::move(Method)); }
    static void Queue(TThread* AThread, TThreadMethod Method);

    // Runs F on the user-interface thread, waits, and answers its result (dialogs that a
    // worker needs answered). Raises ESynchronizedCallEnded when F ended without one.
    template <class F> static auto SynchronizeResult(F&& Fn) -> std::invoke_result_t<F&> {
        using R = std::invoke_result_t<F&>;
        if constexpr (std::is_void_v<R>) {
            Synchronize(nullptr, TThreadMethod([&] { Fn(); }));
        } else {
            std::optional<R> result;
            Synchronize(nullptr, TThreadMethod([&] { result.emplace(Fn()); }));
            if (!result)
                throw ESynchronizedCallEnded(QStringLiteral("The synchronized call ended unfinished"));
            return std::move(*result);
        }
    }

    // Names a thread for debuggers and system tools (the first 15 bytes of Name). The id
    // 0xFFFFFFFF (or the calling thread's id) names the calling thread.
    static void NameThreadForDebugging(const AnsiString& Name, TThreadID AThreadID = 0xFFFFFFFFu);

protected:
    virtual void Execute() = 0;
    // Runs OnTerminate through Synchronize.
    virtual void DoTerminate();

private:
    void ThreadMain(bool* IdPublished);
    void CallOnTerminate();
    void StartThread();
    // Destroying: on the user-interface thread, an exception of a queued call run meanwhile
    // is handled as the event loop handles one (the wait goes on) instead of raised.
    void WaitForEnd(bool Destroying = false);

    std::thread thread_;
    std::atomic<TThreadID> threadId_{0};
    std::atomic<int> suspendCount_{0};
    std::atomic<bool> started_{false}; // the thread was released to run Execute
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false}; // Execute returned
    std::atomic<bool> ended_{false};    // the thread's end handling is done
    bool createSuspended_;
    bool freeOnTerminate_ = false;
    TThreadPriority priority_ = tpNormal;
    int returnValue_ = 0;
    std::exception_ptr fatalException_;
};
