/*
 * Tests the Windows comm functions over a pseudo-terminal: opening and exclusivity, DCB line
 * settings and their termios flags, COMMTIMEOUTS for reads and writes, purging, comm events and
 * the Windows error codes. Each CommTest opens the slave through its "\\.\" name in SetUp and
 * closes it in TearDown. A test that closes the port itself sets port to INVALID_HANDLE_VALUE so
 * TearDown skips it. The master side plays the device: bytes sent on it are what the port reads,
 * and Receive collects what the port wrote. Time checks are bounded by HangMs or HangLimit, so a
 * time-out that is not kept fails the test instead of hanging it.
 */
#include "platform/win/Comm.h"
#include "tests/support/Elapsed.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A pseudo-terminal: the test holds the master side, the code under test opens the slave
// by its path, as it would open a serial device.
class TPty {
public:
    TPty() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        // The master is made non-blocking so that Receive can drain it with read until nothing is
        // left, rather than blocking on the last read.
        slave = ::ptsname(master);
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        // Keep the slave side open once so that closing the port does not hang up the master.
    }
    ~TPty() { CloseMaster(); }
    // Setting master to -1 keeps the destructor from closing it a second time. Closing it early
    // hangs up the slave, which the error test uses to reach the dropped-link code.
    void CloseMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }
    void Send(const std::string& bytes) const {
        ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Reads what the port wrote, waiting up to timeoutMs for the first bytes.
    std::string Receive(int timeoutMs = 1000) const {
        std::string out;
        pollfd p{master, POLLIN, 0};
        // Only the first bytes are waited for. After that the reads stop at the first one that
        // returns nothing, so bytes that arrive later are left for the next call.
        if (::poll(&p, 1, timeoutMs) <= 0) return out;
        char buf[4096];
        for (;;) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, size_t(n));
        }
        return out;
    }

    int master = -1;
    std::string slave;
};

// A share of 0 asks for an exclusive open. The exclusivity test shows that sharing flags do not
// let a second open through either.
HANDLE OpenPort(const std::string& name, DWORD share = 0) {
    return CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

class CommTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(pty.master, 0);
        // The port is named as the "\\.\" prefix followed by the slave's path, such as /dev/pts/N.
        port = OpenPort("\\\\.\\" + pty.slave);
        ASSERT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
    }
    void TearDown() override {
        if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
    }
    // The arguments follow the COMMTIMEOUTS field order: read interval, read total multiplier,
    // read total constant, write total multiplier, write total constant.
    void SetTimeouts(DWORD interval, DWORD multiplier, DWORD constant, DWORD wmult = 0, DWORD wconst = 0) {
        COMMTIMEOUTS t{interval, multiplier, constant, wmult, wconst};
        ASSERT_TRUE(SetCommTimeouts(port, &t));
    }
    // Reads with the current time-outs until want bytes came (or a hang's time passed).
    std::string ReadAvailable(size_t want) {
        std::string out;
        auto start = Clock::now();
        // The loop ends on the byte count or after HangMs. A read that never delivers gives a
        // short string that fails the caller's check. The 2 ms sleep after an empty read keeps
        // immediate time-outs from spinning.
        while (out.size() < want && MsSince(start) < HangMs) {
            char buf[64];
            DWORD n = 0;
            EXPECT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
            out.append(buf, n);
            if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return out;
    }

    TPty pty;
    HANDLE port = INVALID_HANDLE_VALUE;
};

TEST_F(CommTest, LineSettingsReachTheTerminalAndReadBack) {
    DCB dcb;
    ASSERT_TRUE(GetCommState(port, &dcb));
    dcb.BaudRate = CBR_115200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.EvtChar = 0x7E;
    ASSERT_TRUE(SetCommState(port, &dcb)) << GetLastError();

    termios tio{};
    // CommDescriptor yields the descriptor behind the handle, so the termios that SetCommState
    // produced can be checked directly.
    ASSERT_EQ(::tcgetattr(platform::detail::CommDescriptor(port), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B115200));
    EXPECT_EQ(cfgetispeed(&tio), speed_t(B115200));
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u); // raw mode from the open
    EXPECT_NE(tio.c_cflag & CREAD, 0u);

    DCB back;
    ASSERT_TRUE(GetCommState(port, &back));
    EXPECT_EQ(back.BaudRate, 115200u);
    EXPECT_EQ(back.ByteSize, 8);
    EXPECT_EQ(back.Parity, NOPARITY);
    EXPECT_EQ(back.StopBits, ONESTOPBIT);
    EXPECT_EQ(back.EvtChar, 0x7E);

    // Other settings map to their terminal flags and read back. (A pseudo-terminal forces
    // 8 data bits without parity, so only the settings it keeps are checked here.)
    dcb.BaudRate = CBR_9600;
    // Two stop bits and XON/XOFF in both directions should appear as CSTOPB, IXON and IXOFF.
    dcb.StopBits = TWOSTOPBITS;
    dcb.fOutX = 1;
    dcb.fInX = 1;
    ASSERT_TRUE(SetCommState(port, &dcb));
    ASSERT_EQ(::tcgetattr(platform::detail::CommDescriptor(port), &tio), 0);
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B9600));
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), tcflag_t(IXON | IXOFF));
    ASSERT_TRUE(GetCommState(port, &back));
    EXPECT_EQ(back.BaudRate, 9600u);
    EXPECT_EQ(back.StopBits, TWOSTOPBITS);
    EXPECT_EQ(back.fOutX, 1u);
    EXPECT_EQ(back.fInX, 1u);
}

TEST_F(CommTest, UnsupportedLineSettingsAreRefusedAndLeaveTheLineAsItWas) {
    DCB good;
    ASSERT_TRUE(GetCommState(port, &good));
    good.BaudRate = CBR_115200;
    good.ByteSize = 8;
    good.Parity = NOPARITY;
    good.StopBits = ONESTOPBIT;
    ASSERT_TRUE(SetCommState(port, &good));

    // Each case changes one field of the good 115200 8N1 line. After each refusal the state still
    // reads back 115200 and 8 bits, so a refused SetCommState applies none of its fields.
    struct Case {
        const char* what;
        DWORD rate;
        Byte size, parity, stop;
    } cases[] = {
        {"rate without a terminal speed", CBR_14400, 8, NOPARITY, ONESTOPBIT},
        {"rate zero", 0, 8, NOPARITY, ONESTOPBIT},
        {"one and a half stop bits", CBR_9600, 8, NOPARITY, ONE5STOPBITS},
        {"nine data bits", CBR_9600, 9, NOPARITY, ONESTOPBIT},
        {"four data bits", CBR_9600, 4, NOPARITY, ONESTOPBIT},
        {"unknown parity", CBR_9600, 8, 5, ONESTOPBIT},
    };
    for (const Case& c : cases) {
        DCB dcb = good;
        dcb.BaudRate = c.rate;
        dcb.ByteSize = c.size;
        dcb.Parity = c.parity;
        dcb.StopBits = c.stop;
        // Clearing the error first proves that ERROR_INVALID_PARAMETER comes from this call.
        SetLastError(0);
        EXPECT_FALSE(SetCommState(port, &dcb)) << c.what;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.what;
        DCB back;
        ASSERT_TRUE(GetCommState(port, &back));
        EXPECT_EQ(back.BaudRate, 115200u) << c.what;
        EXPECT_EQ(back.ByteSize, 8) << c.what;
    }
}

TEST_F(CommTest, ImmediateReadReturnsWhatHasArrived) {
    // A MAXDWORD interval with a zero multiplier and zero constant is the setting for returning at
    // once with whatever has arrived.
    SetTimeouts(MAXDWORD, 0, 0);
    COMMTIMEOUTS t;
    ASSERT_TRUE(GetCommTimeouts(port, &t));
    EXPECT_EQ(t.ReadIntervalTimeout, MAXDWORD);

    char buf[16];
    // n starts at 99, so the later check for 0 shows that ReadFile wrote it.
    DWORD n = 99;
    auto start = Clock::now();
    // Without the immediate return the read would wait for bytes that never come.
    ASSERT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 0u);
    EXPECT_LT(MsSince(start), HangMs);

    pty.Send("abc");
    EXPECT_EQ(ReadAvailable(3), "abc");
}

TEST_F(CommTest, TotalReadTimeoutEndsWithFewerBytes) {
    // Only a 60 ms total constant is set. Two bytes are waiting and eight are asked for, so the
    // read runs the whole time-out and returns the two. The 50 ms lower bound allows for timer
    // slack.
    SetTimeouts(0, 0, 60);
    pty.Send("xy");
    char buf[8];
    DWORD n = 0;
    auto start = Clock::now();
    ASSERT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    long long elapsed = MsSince(start);
    EXPECT_EQ(std::string(buf, n), "xy");
    EXPECT_GE(elapsed, 50);
    EXPECT_LT(elapsed, HangMs);
}

TEST_F(CommTest, ReadWithoutTimeoutsWaitsForTheFullCount) {
    SetTimeouts(0, 0, 0);
    // With all time-outs zero, the read returns only once all four bytes are in, here arriving in
    // two pieces 30 ms apart.
    std::thread sender([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.Send("12");
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.Send("34");
    });
    char buf[4];
    DWORD n = 0;
    EXPECT_TRUE(ReadFile(port, buf, 4, &n, nullptr));
    sender.join();
    EXPECT_EQ(std::string(buf, n), "1234");
}

// Both threads block on the same handle with no time-out. The 50 ms sleep lets them enter their
// waits before CloseHandle. Resetting port keeps TearDown from closing it again.
TEST_F(CommTest, ReadAndWaitEndWhenAnotherThreadClosesThePort) {
    SetTimeouts(0, 0, 0);
    ASSERT_TRUE(SetCommMask(port, EV_RXCHAR));
    BOOL readOk = TRUE, waitOk = TRUE;
    DWORD readError = 0, waitError = 0;
    std::thread reader([&] {
        char buf[4];
        DWORD n = 0;
        readOk = ReadFile(port, buf, 4, &n, nullptr);
        readError = GetLastError();
    });
    std::thread waiter([&] {
        DWORD ev = 0;
        waitOk = WaitCommEvent(port, &ev, nullptr);
        waitError = GetLastError();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(CloseHandle(port));
    port = INVALID_HANDLE_VALUE;
    reader.join();
    waiter.join();
    EXPECT_FALSE(readOk);
    EXPECT_EQ(readError, ERROR_INVALID_HANDLE);
    EXPECT_FALSE(waitOk);
    EXPECT_EQ(waitError, ERROR_INVALID_HANDLE);
}

TEST_F(CommTest, WriteReachesThePeerAndTimesOutWithFewerBytesWritten) {
    // Immediate reads and no write time-out: five bytes fit in the queue at once.
    SetTimeouts(MAXDWORD, 0, 0, 0, 0);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(port, "hello", 5, &written, nullptr));
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(pty.Receive(), "hello");

    // Nobody reads the master side: the terminal's queue fills, and the total write time-out
    // (here the constant, with a multiplier of zero) ends the call successfully but short.
    SetTimeouts(MAXDWORD, 0, 0, 0, 80);
    // One MiB is more than the terminal's queue takes, so the write has to end at its 80 ms
    // constant.
    std::vector<char> big(1 << 20, 'z');
    auto start = Clock::now();
    ASSERT_TRUE(WriteFile(port, big.data(), DWORD(big.size()), &written, nullptr));
    long long elapsed = MsSince(start);
    EXPECT_GT(written, 0u);
    EXPECT_LT(written, big.size());
    EXPECT_GE(elapsed, 70);
    EXPECT_LT(elapsed, HangMs);
    // A write cut short by its time-out still returns TRUE and leaves the error at ERROR_SUCCESS.
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

    // Fill what room is left: the terminal takes smaller pieces after refusing larger ones,
    // so go down to single bytes until nothing goes through.
    SetTimeouts(MAXDWORD, 0, 0, 0, 5);
    // Each piece size is written up to 5000 times, stopping at the first write that gets nothing
    // through within its 5 ms. The assertion then requires that this size was refused before
    // moving on to a smaller one.
    for (DWORD piece : {4096u, 256u, 16u, 1u}) {
        for (int i = 0; i < 5000; ++i) {
            ASSERT_TRUE(WriteFile(port, big.data(), piece, &written, nullptr));
            if (written == 0) break;
        }
        ASSERT_EQ(written, 0u) << piece;
    }
    // The queue is full now. With a multiplier the time-out grows with the bytes asked for:
    // 2 ms per byte for 40 bytes gives up after about 80 ms, and twice the bytes take about
    // twice as long.
    struct Case {
        DWORD bytes;
        long long atLeast;
    } perByte[] = {{40, 70}, {80, 150}};
    for (const Case& c : perByte) {
        SetTimeouts(MAXDWORD, 0, 0, 2, 0);
        start = Clock::now();
        // A write that ignored the time-out would never end: closing the port after a hang's
        // time releases it, and the test fails instead of hanging.
        auto write = std::async(std::launch::async,
                                [&] { return WriteFile(port, big.data(), c.bytes, &written, nullptr); });
        if (write.wait_for(HangLimit) != std::future_status::ready) {
            CloseHandle(port);
            port = INVALID_HANDLE_VALUE;
            write.wait();
            FAIL() << "the write of " << c.bytes << " bytes did not time out";
        }
        // The timed-out write returns TRUE, with written below the count asked for.
        ASSERT_TRUE(write.get());
        elapsed = MsSince(start);
        EXPECT_LT(written, c.bytes) << c.bytes;
        EXPECT_GE(elapsed, c.atLeast) << c.bytes;
        EXPECT_LT(elapsed, HangMs) << c.bytes;
    }
}

TEST_F(CommTest, PurgeDiscardsReceivedBytes) {
    SetTimeouts(MAXDWORD, 0, 0);
    pty.Send("stale");
    // Let the bytes reach the slave's input queue.
    pollfd p{platform::detail::CommDescriptor(port), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, int(HangMs)), 1);
    COMSTAT stat;
    // errors starts at 1, so reading 0 afterwards shows that ClearCommError wrote it. cbInQue
    // counts the five unread bytes.
    DWORD errors = 1;
    ASSERT_TRUE(ClearCommError(port, &errors, &stat));
    EXPECT_EQ(errors, 0u);
    EXPECT_EQ(stat.cbInQue, 5u);

    // After the purge, an immediate read gets 0 bytes while later bytes still arrive, so only what
    // was already queued is dropped.
    ASSERT_TRUE(PurgeComm(port, PURGE_TXCLEAR | PURGE_RXCLEAR));
    char buf[8];
    DWORD n = 9;
    ASSERT_TRUE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(n, 0u);
    pty.Send("fresh");
    EXPECT_EQ(ReadAvailable(5), "fresh");

    // A bit outside the four PURGE_ flags makes the whole call fail.
    EXPECT_FALSE(PurgeComm(port, 0x10));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(CommTest, ExclusiveOpenRefusesASecondOpenUntilClosed) {
    // The second open uses the bare slave path, without "\\.\", and is still refused. Both
    // spellings reach the same held device.
    HANDLE second = OpenPort(pty.slave);
    EXPECT_EQ(second, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    HANDLE shared = OpenPort(pty.slave, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(shared, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);

    ASSERT_TRUE(CloseHandle(port));
    // Once the handle is closed, the exclusive hold is gone and a new open succeeds.
    port = OpenPort(pty.slave);
    EXPECT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
}

TEST_F(CommTest, EventWaitReportsArrivals) {
    // The mask reads back as set. One byte sent wakes WaitCommEvent with EV_RXCHAR alone, although
    // EV_ERR and EV_BREAK are armed too.
    ASSERT_TRUE(SetCommMask(port, EV_RXCHAR | EV_ERR | EV_BREAK));
    DWORD mask = 0;
    ASSERT_TRUE(GetCommMask(port, &mask));
    EXPECT_EQ(mask, EV_RXCHAR | EV_ERR | EV_BREAK);
    pty.Send("!");
    DWORD ev = 0;
    ASSERT_TRUE(WaitCommEvent(port, &ev, nullptr));
    EXPECT_EQ(ev, EV_RXCHAR);
}

TEST_F(CommTest, ConfigurationCallsSucceedWithoutEffect) {
    // SetupComm and SetCommConfig report success. A size of 4 makes GetDefaultCommConfigA fail
    // with ERROR_INSUFFICIENT_BUFFER and write back the size it needs.
    EXPECT_TRUE(SetupComm(port, 8192, 8192));
    COMMCONFIG cc;
    DWORD size = sizeof cc;
    ASSERT_TRUE(GetDefaultCommConfigA(pty.slave.c_str(), &cc, &size));
    EXPECT_TRUE(SetCommConfig(port, &cc, size));
    DWORD small = 4;
    EXPECT_FALSE(GetDefaultCommConfigA(pty.slave.c_str(), &cc, &small));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(small, sizeof(COMMCONFIG));
}

// Each code of the errno table is reached through the call that produces it.
TEST(CommErrors, EveryCodeOfTheTableIsReached) {
    // 2: no such device.
    EXPECT_EQ(OpenPort("\\\\.\\/dev/ttyNoSuchPort"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    TPty pty;
    HANDLE port = OpenPort(pty.slave);
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    // 5: the port is held.
    EXPECT_EQ(OpenPort(pty.slave), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    // 87: an unsupported setting, and overlapped I/O.
    DCB dcb;
    ASSERT_TRUE(GetCommState(port, &dcb));
    dcb.BaudRate = 12345;
    EXPECT_FALSE(SetCommState(port, &dcb));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The slave is already held, yet the overlapped open reports ERROR_INVALID_PARAMETER rather
    // than ERROR_ACCESS_DENIED, so the flag is rejected before the in-use check.
    EXPECT_EQ(CreateFileA(pty.slave.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                          FILE_FLAG_OVERLAPPED, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // 31: the link dropped (the peer hung up), then reading fails.
    COMMTIMEOUTS t{MAXDWORD, 0, 0, 0, 0};
    // Immediate time-outs keep the read after the hang-up from waiting. The read fails with
    // ERROR_GEN_FAILURE, which the errno table gives for EIO and EPIPE.
    ASSERT_TRUE(SetCommTimeouts(port, &t));
    pty.CloseMaster();
    char buf[4];
    DWORD n = 0;
    EXPECT_FALSE(ReadFile(port, buf, sizeof buf, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_GEN_FAILURE);
    // 6: every call on a closed handle.
    ASSERT_TRUE(CloseHandle(port));
    // A second close of the same handle fails, as does every other call made with it.
    EXPECT_FALSE(CloseHandle(port));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(GetCommState(port, &dcb));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(WriteFile(port, "x", 1, &n, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // INVALID_HANDLE_VALUE itself is also reported as ERROR_INVALID_HANDLE.
    EXPECT_FALSE(PurgeComm(INVALID_HANDLE_VALUE, PURGE_RXCLEAR));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

    // 1: a device that is not a terminal.
    HANDLE notTty = OpenPort("/dev/null");
    ASSERT_NE(notTty, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(GetCommState(notTty, &dcb));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION);
    EXPECT_TRUE(CloseHandle(notTty));
}

// Several errno values fold into one code. ENOENT, ENODEV and ENXIO all give ERROR_FILE_NOT_FOUND,
// and EACCES, EPERM, EBUSY and EWOULDBLOCK all give ERROR_ACCESS_DENIED.
TEST(CommErrors, ErrnoTable) {
    struct Case {
        int err;
        DWORD code;
    } cases[] = {
        {0, ERROR_SUCCESS},
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {ENODEV, ERROR_FILE_NOT_FOUND},
        {ENXIO, ERROR_FILE_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EBUSY, ERROR_ACCESS_DENIED},
        {EWOULDBLOCK, ERROR_ACCESS_DENIED},
        {EBADF, ERROR_INVALID_HANDLE},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {ENOTTY, ERROR_INVALID_FUNCTION},
        {EIO, ERROR_GEN_FAILURE},
        {EPIPE, ERROR_GEN_FAILURE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinErrorFromErrno(c.err), c.code) << c.err;
}

TEST(CommErrors, SystemMessageTextsForTraces) {
    char buf[256];
    // The text ends in CR LF, and n is its length without the terminating zero.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             ERROR_ACCESS_DENIED, 0, buf, sizeof buf, nullptr);
    EXPECT_EQ(std::string(buf, n), "Access is denied.\r\n");
    // A 5-byte buffer cannot hold the text, so the call returns 0 and sets
    // ERROR_INSUFFICIENT_BUFFER.
    EXPECT_EQ(FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, ERROR_ACCESS_DENIED, 0, buf, 5, nullptr),
              0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

} // namespace
