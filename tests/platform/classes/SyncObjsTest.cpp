/*
 * Exercises the synchronisation objects from a main test thread, while a second thread made with
 * std::async or std::thread checks whether a lock is held or waits on it. Critical sections and
 * the read/write synchronizer are checked for counted re-entry by their owner. Events are checked
 * for manual and automatic reset. The named mutex is checked for sharing ownership between handles
 * and with foreign flock locks on its files in XDG_RUNTIME_DIR. Named shared blocks are checked
 * for being zeroed and freed only when the last reference closes.
 */
#include "platform/classes/SyncObjs.h"

#include "tests/support/Elapsed.h"
#include "tests/support/Watchdog.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {
// Answers whether the work on another thread finished within the time.
bool finishesWithin(std::future<void>& f, std::chrono::milliseconds ms) {
    // Gives true only when the async task has completed; a task still blocked at the deadline
    // gives false, so a false result here reads as "still waiting".
    return f.wait_for(ms) == std::future_status::ready;
}
// The probe must run on another thread, because TryEnter on the owning thread succeeds by
// re-entry; a successful probe leaves at once so it never keeps the section, and get() blocks
// until it has answered.
bool tryEnterElsewhere(TCriticalSection& cs) {
    return std::async(std::launch::async,
                      [&] {
                          const bool got = cs.TryEnter();
                          if (got) cs.Leave();
                          return got;
                      })
        .get();
}
} // namespace

TEST(CriticalSection, OwnerReentersAndOthersWaitUntilEveryEnterIsLeft) {
    Watchdog dog;
    TCriticalSection cs;
    cs.Enter();
    cs.Acquire();
    EXPECT_TRUE(cs.TryEnter());
    EXPECT_FALSE(tryEnterElsewhere(cs));
    cs.Leave();
    cs.Release();
    // Three entries (Enter, Acquire, the successful TryEnter) against two exits so far leave it
    // held once; only the next Leave brings the count to zero.
    EXPECT_FALSE(tryEnterElsewhere(cs));
    cs.Leave();
    EXPECT_TRUE(tryEnterElsewhere(cs));
}

TEST(CriticalSection, ScopedLockHoldsUntilItsScopeEndsExceptionsIncluded) {
    Watchdog dog;
    TCriticalSection cs;
    {
        TCriticalSectionLock lock(cs);
        EXPECT_FALSE(tryEnterElsewhere(cs));
    }
    EXPECT_TRUE(tryEnterElsewhere(cs));
    // The throw unwinds the lock's scope, so its destructor must leave the section before the
    // catch runs; the pointer form of the constructor is used here.
    try {
        TCriticalSectionLock lock(&cs);
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(tryEnterElsewhere(cs));
}

TEST(MultiReadExclusiveWrite, WriterReentersAndReadsInsideItsWrite) {
    Watchdog dog;
    TMultiReadExclusiveWriteSynchronizer lock;
    EXPECT_TRUE(lock.BeginWrite());
    EXPECT_TRUE(lock.BeginWrite()); // re-entry must not deadlock
    lock.BeginRead();               // nor a read inside the write
    lock.EndRead();
    // Two BeginWrite calls against one EndWrite: the write is still held at depth one.
    lock.EndWrite();
    // Still held once: a reader elsewhere waits.
    std::atomic<bool> read{false};
    auto reader = std::async(std::launch::async, [&] {
        lock.BeginRead();
        read = true;
        lock.EndRead();
    });
    // The reader must still be blocked after 50 ms; the following EndWrite drops the last write
    // level and must let it finish within HangLimit.
    EXPECT_FALSE(finishesWithin(reader, 50ms));
    EXPECT_FALSE(read);
    lock.EndWrite();
    ASSERT_TRUE(finishesWithin(reader, HangLimit));
    EXPECT_TRUE(read);
}

TEST(MultiReadExclusiveWrite, ReadersShareAndKeepWritersOut) {
    Watchdog dog;
    TMultiReadExclusiveWriteSynchronizer lock;
    lock.BeginRead();
    auto otherReader = std::async(std::launch::async, [&] {
        lock.BeginRead();
        lock.EndRead();
    });
    ASSERT_TRUE(finishesWithin(otherReader, HangLimit));
    auto writer = std::async(std::launch::async, [&] {
        lock.BeginWrite();
        lock.EndWrite();
    });
    // The main thread's read keeps the writer blocked.
    EXPECT_FALSE(finishesWithin(writer, 50ms));
    // A thread that already reads may read again while a writer waits.
    lock.BeginRead();
    lock.EndRead();
    // These two EndRead calls balance the first BeginRead and the nested one; only after the
    // second can the waiting writer get in.
    lock.EndRead();
    ASSERT_TRUE(finishesWithin(writer, HangLimit));
}

TEST(MultiReadExclusiveWrite, AReadBegunInsideAWriteOutlivesIt) {
    Watchdog dog;
    TMultiReadExclusiveWriteSynchronizer lock;
    lock.BeginWrite();
    lock.BeginRead();
    // The read begun inside the write is still open after EndWrite, so the writer below stays
    // blocked until EndRead.
    lock.EndWrite();
    auto writer = std::async(std::launch::async, [&] {
        lock.BeginWrite();
        lock.EndWrite();
    });
    EXPECT_FALSE(finishesWithin(writer, 50ms));
    lock.EndRead();
    ASSERT_TRUE(finishesWithin(writer, HangLimit));
}

TEST(MultiReadExclusiveWrite, AReaderMayAskToWrite) {
    Watchdog dog;
    TMultiReadExclusiveWriteSynchronizer lock;
    lock.BeginRead();
    EXPECT_TRUE(lock.BeginWrite()); // nobody else wrote meanwhile
    lock.EndWrite();
    lock.EndRead();
    // Fully released: another thread can write.
    auto writer = std::async(std::launch::async, [&] {
        lock.BeginWrite();
        lock.EndWrite();
    });
    ASSERT_TRUE(finishesWithin(writer, HangLimit));
}

TEST(SimpleEvent, ManualAndAutomaticReset) {
    Watchdog dog;
    TSimpleEvent manual;
    // A fresh event that nobody has set times out after the 10 ms given.
    EXPECT_EQ(manual.WaitFor(10), wrTimeout);
    std::thread setter([&] { manual.SetEvent(); });
    EXPECT_EQ(manual.WaitFor(DWORD(HangMs)), wrSignaled);
    setter.join();
    EXPECT_EQ(manual.WaitFor(0), wrSignaled); // stays set
    manual.ResetEvent();
    EXPECT_EQ(manual.WaitFor(0), wrTimeout);

    // With these arguments the event starts set and resets itself after releasing one wait, as the
    // two calls below show.
    TSimpleEvent automatic(false, true);
    EXPECT_EQ(automatic.WaitFor(0), wrSignaled);
    EXPECT_EQ(automatic.WaitFor(0), wrTimeout); // released one waiter and reset itself
}

class NamedMutexTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        saved = qgetenv("XDG_RUNTIME_DIR");
        // Kept apart from saved because qgetenv gives an empty value both for an unset and for an
        // empty variable, and TearDown must tell the two apart.
        hadSaved = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
    void TearDown() override {
        if (hadSaved)
            qputenv("XDG_RUNTIME_DIR", saved);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    // Opens one of the mutex's files as another process would (its own open file).
    int openAsOtherProcess(const char* fileName) {
        // A separate open() gives its own open file description, so flock locks taken on it
        // conflict with the mutex's locks even inside this process.
        return ::open((dir.path() + '/' + QString::fromLatin1(fileName)).toLocal8Bit().constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    }
    // Waits from another thread so this thread's ownership does not count as re-entry; a
    // successful wait is released at once so the probe leaves nothing owned.
    DWORD waitElsewhere(TNamedMutex& m, DWORD timeout) {
        return std::async(std::launch::async,
                          [&] {
                              const DWORD r = m.WaitFor(timeout);
                              if (r == WAIT_OBJECT_0) m.Release();
                              return r;
                          })
            .get();
    }
    QTemporaryDir dir;
    QByteArray saved;
    bool hadSaved = false;
};

TEST_F(NamedMutexTest, TwoHandlesOfOneNameShareOwnership) {
    Watchdog dog;
    // Names may hold "/" and "+" (Base64 of a file name).
    TNamedMutex first(QStringLiteral("Sync/a+b=="));
    EXPECT_FALSE(first.Existed());
    TNamedMutex second(QStringLiteral("Sync/a+b=="));
    EXPECT_TRUE(second.Existed());

    ASSERT_EQ(first.WaitFor(0), WAIT_OBJECT_0);
    EXPECT_EQ(first.WaitFor(0), WAIT_OBJECT_0);  // the owner re-enters
    EXPECT_EQ(second.WaitFor(0), WAIT_OBJECT_0); // through either handle
    EXPECT_EQ(waitElsewhere(second, 30), WAIT_TIMEOUT);
    // Release from a thread that does not own the mutex answers false.
    EXPECT_FALSE(std::async(std::launch::async, [&] { return first.Release(); }).get()); // not the owner
    EXPECT_TRUE(first.Release());
    EXPECT_TRUE(second.Release());
    // Three acquisitions against two releases so far: still owned once, so another thread still
    // times out.
    EXPECT_EQ(waitElsewhere(second, 30), WAIT_TIMEOUT);
    EXPECT_TRUE(first.Release());
    EXPECT_FALSE(first.Release()); // no ownership left
    EXPECT_EQ(waitElsewhere(second, DWORD(HangMs)), WAIT_OBJECT_0);
}

TEST_F(NamedMutexTest, AWaiterGetsTheMutexWhenTheOwnerReleasesIt) {
    Watchdog dog;
    TNamedMutex m(QStringLiteral("handover"), true); // created, so owned at once
    auto waiter = std::async(std::launch::async, [&] {
        const DWORD r = m.WaitFor(DWORD(HangMs));
        if (r == WAIT_OBJECT_0) m.Release();
        return r;
    });
    // The waiter must still be blocked 50 ms later, since the creator owns the mutex.
    EXPECT_NE(waiter.wait_for(50ms), std::future_status::ready);
    m.Release();
    EXPECT_EQ(waiter.get(), WAIT_OBJECT_0);
}

TEST_F(NamedMutexTest, OwnershipAndExistenceAreSharedWithOtherProcesses) {
    Watchdog dog;
    // With no holder of the name anywhere, Open answers nullptr instead of creating it.
    EXPECT_EQ(TNamedMutex::Open(QStringLiteral("cross")), nullptr);
    // Another process that has the mutex open holds a shared lock on its ".open" file...
    const int otherOpen = openAsOtherProcess("orvo-mutex-cross.open");
    ASSERT_GE(otherOpen, 0);
    // This shared lock on the ".open" file is what makes the constructor below report Existed.
    ASSERT_EQ(::flock(otherOpen, LOCK_SH), 0);
    {
        TNamedMutex m(QStringLiteral("cross"));
        EXPECT_TRUE(m.Existed());
        // ...and owns it with an exclusive lock on its ".lock" file.
        const int otherLock = openAsOtherProcess("orvo-mutex-cross.lock");
        ASSERT_EQ(::flock(otherLock, LOCK_EX), 0);
        // The foreign exclusive lock on the ".lock" file keeps this handle from owning for the 30
        // ms.
        EXPECT_EQ(m.WaitFor(30), WAIT_TIMEOUT);
        // When the other owner goes away (or dies) the lock is free.
        std::thread release([&] {
            std::this_thread::sleep_for(20ms);
            ::close(otherLock);
        });
        EXPECT_EQ(m.WaitFor(DWORD(HangMs)), WAIT_OBJECT_0);
        release.join();
        // While this process owns it, the other process cannot lock.
        const int probe = openAsOtherProcess("orvo-mutex-cross.lock");
        // LOCK_NB makes the probe fail at once instead of blocking while this process owns the
        // mutex.
        EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
        EXPECT_TRUE(m.Release());
        EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0);
        ::close(probe);
    }
    ::close(otherOpen);
    // Once this handle and the foreign ".open" descriptor are both closed, nothing holds the name.
    EXPECT_EQ(TNamedMutex::Open(QStringLiteral("cross")), nullptr);
}

TEST_F(NamedMutexTest, OpenFindsAMutexOfThisProcess) {
    Watchdog dog;
    TNamedMutex m(QStringLiteral("open-me"));
    // Open hands back a new object, deleted here by unique_ptr; it shares ownership with m.
    std::unique_ptr<TNamedMutex> opened(TNamedMutex::Open(QStringLiteral("open-me")));
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->Existed());
    ASSERT_EQ(opened->WaitFor(0), WAIT_OBJECT_0);
    EXPECT_EQ(waitElsewhere(m, 20), WAIT_TIMEOUT);
    opened->Release();
}

TEST(SharedBlocks, OneZeroedBlockPerNameWithCountedViews) {
    bool existed = true;
    // Size 0 only opens an existing block, so an unknown name yields nullptr and existed false.
    EXPECT_EQ(OpenSharedBlock(QStringLiteral("Shm_none"), 0, &existed), nullptr);
    EXPECT_FALSE(existed);

    void* a = OpenSharedBlock(QStringLiteral("Shm_1"), 4, &existed);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(existed);
    EXPECT_EQ(*static_cast<void**>(a), nullptr); // zeroed, and room for a pointer
    *static_cast<void**>(a) = &existed;
    void* b = OpenSharedBlock(QStringLiteral("Shm_1"), 0, &existed);
    EXPECT_TRUE(existed);
    EXPECT_EQ(a, b);
    EXPECT_NE(OpenSharedBlock(QStringLiteral("shm_1"), 4), a); // names are case-sensitive
    CloseSharedBlock(OpenSharedBlock(QStringLiteral("shm_1"), 0));
    CloseSharedBlock(OpenSharedBlock(QStringLiteral("shm_1"), 0));

    // a and b are two references to one block; closing one leaves it alive, and the reopening
    // below adds a reference that the next close balances.
    EXPECT_TRUE(CloseSharedBlock(a));
    EXPECT_EQ(OpenSharedBlock(QStringLiteral("Shm_1"), 0), a); // still there
    EXPECT_TRUE(CloseSharedBlock(a));
    EXPECT_TRUE(CloseSharedBlock(b)); // the last reference frees it
    // The block is already freed, so a further close answers false.
    EXPECT_FALSE(CloseSharedBlock(b));
    EXPECT_EQ(OpenSharedBlock(QStringLiteral("Shm_1"), 0), nullptr);
}
