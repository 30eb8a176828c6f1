// The simulated box on a pseudo-terminal: the box serves the master side from its own thread,
// and the code under test opens the slave side by its path as it would open a serial port.
#pragma once

#include "tests/sim/SimBox.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>

namespace sim {

// A pseudo-terminal pair in raw mode. The pair keeps a descriptor of its own on the slave
// side, so the master never sees a hang-up while the code under test closes and reopens it.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int Master() const { return master_; }
    // The bytes written to the master side so far.
    std::uint64_t Written() const { return written_; }

    // Writes all bytes to the master side (they arrive at the slave's input).
    void Write(const Bytes& bytes);
    // Reads what the slave side has written, waiting up to timeoutMs for the first byte and
    // then taking whatever follows within quietMs.
    Bytes Read(int timeoutMs, int quietMs = 20);
    // Closes the master side: the slave side is hung up, as a port whose device went away.
    void HangUp();

private:
    std::atomic<int> master_{-1}; // read by PtyBox::Quiet from other threads
    int slaveKeep_ = -1;
    std::string slavePath_;
    std::atomic<std::uint64_t> written_{0};
};

// The box's own time in milliseconds, for its reply delays on an unpaced line and its limit on
// incomplete frames.
// Without one, real time. A test that runs the code under test on a clock of its own gives the
// box that clock, so that a late reply is late by the same measure as the code's time-outs.
using TimeSource = std::function<std::uint64_t()>;

// The pace of the line between the box and the code under test.
struct WirePacing {
    // 0: bytes pass as fast as the pseudo-terminal passes them. Otherwise every byte takes the
    // time of 10 bits at this rate (start, 8 data, stop), in each direction, as on a serial line:
    // the box takes in a request byte only when its last bit would have arrived, and its reply
    // reaches the code under test byte by byte at the same pace.
    int baud = 0;
};

// Serves a box over a pseudo-terminal with the Bluetooth frames. Requests are gathered from
// the byte stream: a frame that does not begin with the request sync, announces a length below
// 5 or above 4096, or stays incomplete for 200 ms is answered with the invalid-frame status
// and the bytes gathered are dropped.
//
// When the link goes away (HangUp, or a fault with hangUp), the box runs onHangUp when one is
// given (a front end that owns the link closes it); otherwise it hangs the terminal up and
// serves no more.
class PtyBox {
public:
    explicit PtyBox(Box& box, WirePacing pacing = {}, std::function<void()> onHangUp = {},
                    TimeSource time = {});
    ~PtyBox();
    PtyBox(const PtyBox&) = delete;
    PtyBox& operator=(const PtyBox&) = delete;

    const std::string& Path() const { return pty_.SlavePath(); }
    // The device name as the Windows way builds it: "\\.\" + path.
    std::string PortName() const { return "\\\\.\\" + pty_.SlavePath(); }
    // Raw bytes to the slave's input, outside any exchange.
    void Inject(const Bytes& bytes) { pty_.Write(bytes); }
    // The bytes the box has taken in and sent out so far (Inject not included).
    std::uint64_t WireBytes() const { return wireBytes_; }
    // The bytes put on the slave's input so far, Inject included: a front end that relays
    // the slave side knows from it when it has passed on everything sent before a hang-up.
    std::uint64_t SentBytes() const { return pty_.Written(); }
    // The link goes away now, between exchanges or while a reply is on its way; returns once
    // it has gone.
    void HangUp();
    // Ends the serving thread and waits for it (a hang-up it is running, onHangUp included,
    // finishes first); the box serves no more. The destructor does it too.
    void Stop();
    // Whether the box has taken in everything written to the other side of its terminal (bytes
    // still on their way through the terminal included) and has written its replies to it, or
    // only waits for its time to come (for the rest of a frame, or out a reply's delay, leaving
    // what comes meanwhile unread): its time may then move on without anything being missed.
    // Once a wait's time has come the box is busy until it has acted. Unpaced line only.
    bool Quiet() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Arrival {
        std::uint8_t byte;
        Clock::time_point at;
    };

    void Serve();
    bool Deliver(const ReplyPlan& plan);
    bool Pause(int ms);
    // The box's time in milliseconds.
    std::uint64_t Now() const;
    // Paced line: the time n bytes take on it.
    Clock::duration WireTime(std::uint64_t n) const;
    // Paced line: reads what the code under test has written and gives each byte the time its
    // last bit would arrive; bytes sent while the line is busy queue behind each other.
    void TakeIn();
    // Paced line: moves the bytes whose time has come into pending, waiting for them, or for
    // new input, at most one poll slice. True when bytes were moved.
    bool Receive(Bytes& pending);
    // Paced line: writes a reply byte by byte, each when its last bit would have left the box,
    // against a schedule fixed at the start so that late wake-ups do not add up.
    bool DeliverPaced(const ReplyPlan& plan);
    // Paced line: waits until t, or until new input has come and been taken in, or the stop flag.
    void WaitUntil(Clock::time_point t);
    // Takes the link away, on the serving thread.
    void LinkGone();

    Box& box_;
    PtyPair pty_;
    const WirePacing pacing_;
    const std::function<void()> onHangUp_;
    const TimeSource time_;
    // Set from the moment the serving thread takes bytes in until it has answered them.
    std::atomic<bool> busy_{false};
    // Set while the serving thread waits out a reply's delay, until the box's time in
    // waitingUntil_.
    std::atomic<bool> waiting_{false};
    std::atomic<std::uint64_t> waitingUntil_{0};
    // The box's time of the last byte of an incomplete request it holds; NoRequestHeld: none.
    static constexpr std::uint64_t NoRequestHeld = ~std::uint64_t{0};
    std::atomic<std::uint64_t> heldSince_{NoRequestHeld};
    std::atomic<bool> hangUpAsked_{false};
    std::atomic<bool> hungUp_{false};
    std::deque<Arrival> inbound_;
    Clock::time_point inLineFree_{};
    Clock::time_point outLineFree_{};
    std::atomic<std::uint64_t> wireBytes_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace sim
