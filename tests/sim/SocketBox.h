// The simulated box behind a Bluetooth link that has no terminal: each connection is one end
// of a fresh Unix socket pair (standing in for an RFCOMM socket), handed to the code under
// test; the box serves it through its pseudo-terminal front end, so requests, replies, pacing
// and faults are those of PtyBox.
#pragma once

#include "tests/sim/PtyBox.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace sim {

class SocketBox {
public:
    explicit SocketBox(Box& box, WirePacing pacing = {}, TimeSource time = {});
    ~SocketBox();
    SocketBox(const SocketBox&) = delete;
    SocketBox& operator=(const SocketBox&) = delete;

    // A new connection: the caller owns the returned descriptor. The box serves the newest
    // connection only; an older one is ended. -1 (with errno set) once refusing.
    int Connect();
    // Ends the current connection from the box's side, as a box that is switched off or out
    // of range; the code under test sees its link go away, after every byte the box sent
    // before the call. Returns once the connection is gone.
    void Drop();
    // The same, done by the box's own serving thread between exchanges (as a hangUp fault
    // does during one): the name the pseudo-terminal front end uses for it.
    void HangUp() { pty_.HangUp(); }
    // Whether new connections are refused (ECONNREFUSED), as by a box that is out of range.
    void Refuse(bool refuse) { refuse_ = refuse; }
    // Connections made so far.
    int Connections() const { return connections_; }
    // Raw bytes to the current connection, outside any exchange.
    void Inject(const Bytes& bytes) { pty_.Inject(bytes); }
    // Whether the relay has passed on everything either side sent it and the box is quiet
    // (PtyBox::Quiet).
    bool Quiet() const;

private:
    // The relay thread owns the connection: it alone reads, writes and closes it, and it waits
    // for traffic without holding the lock, so that Connect and Drop are served at once.
    void Relay();
    void CloseConnection();
    // Carries out what Connect and Drop asked for; relay thread only.
    void ServeRequests();
    void Wake();

    int line_ = -1;                 // the box's side of the pseudo-terminal
    int wake_[2] = {-1, -1};        // a byte on this pipe wakes the relay
    int connection_ = -1;           // relay thread only
    std::atomic<int> watched_{-1};  // the connection, for Quiet
    std::atomic<bool> busy_{false}; // set while the relay passes bytes on
    std::uint64_t relayed_ = 0;     // bytes read from the line so far; relay thread only
    std::mutex lock_;
    std::condition_variable served_;
    int offered_ = -1;                    // guarded: a connection Connect hands to the relay
    std::optional<std::uint64_t> dropAt_; // guarded: end the connection once this many bytes are relayed
    std::atomic<bool> refuse_{false};
    std::atomic<int> connections_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
    // Its serving thread may call Drop; the destructor stops that thread before anything else.
    PtyBox pty_;
};

} // namespace sim
