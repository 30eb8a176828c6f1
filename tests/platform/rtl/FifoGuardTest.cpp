// The FIFO guard of the tests that a program never waits on a FIFO: it ends a real wait, and
// only a real wait, whenever it comes; a reader that does not wait finds the FIFO untouched.
#include "tests/support/Fifo.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class FifoGuardTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/pipe");
    const QByteArray path = QFile::encodeName(name);

    // Runs the guard's look until it has looked Count more times, with a bound that only ends
    // a guard that stopped looking.
    static bool LookedAgain(const TFifoGuard& Guard, int Count) {
        const int from = Guard.Looks();
        const auto giveUp = std::chrono::steady_clock::now() + 60s;
        while (Guard.Looks() < from + Count)
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            else
                std::this_thread::sleep_for(1ms);
        return true;
    }
};

// Opened without waiting and read while the guard looks, again and again: the FIFO stays as
// it is, its end read each time (a writer, even for a moment, would give EAGAIN), no release.
TEST_F(FifoGuardTest, AReaderThatDoesNotWaitFindsTheFifoUntouched) {
    TFifoGuard fifo(name);
    ASSERT_TRUE(fifo.Made());
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    char c;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(LookedAgain(fifo, 2));
        errno = 0;
        EXPECT_EQ(::read(fd, &c, 1), 0) << "errno " << errno;
    }
    ::close(fd);
    EXPECT_FALSE(fifo.Released());
    EXPECT_TRUE(fifo.StillAFifo());
}

// A thread opens the FIFO without O_NONBLOCK, for reading or for writing, and waits there for
// the other end: the guard becomes it, the open returns, and the guard tells of the wait.
TEST_F(FifoGuardTest, AWaitingOpenIsEndedAndTold) {
    for (const int mode : {O_RDONLY, O_WRONLY}) {
        SCOPED_TRACE(mode == O_RDONLY ? "reader" : "writer");
        TFifoGuard fifo(name);
        ASSERT_TRUE(fifo.Made());
        auto opened = std::async(std::launch::async, [&] {
            const int fd = ::open(path.constData(), mode | O_CLOEXEC);
            if (fd < 0) return false;
            char c = 'x';
            const bool went = mode == O_RDONLY ? ::read(fd, &c, 1) == 0 : ::write(fd, &c, 1) == 1;
            ::close(fd);
            return went;
        });
        if (opened.wait_for(60s) != std::future_status::ready) {
            // The guard left the wait as it was: end it here, so that the test ends.
            ::close(::open(path.constData(), O_RDWR | O_CLOEXEC));
            ADD_FAILURE() << "the wait was not ended";
        }
        EXPECT_TRUE(opened.get());
        EXPECT_TRUE(fifo.Released());
    }
}

} // namespace
