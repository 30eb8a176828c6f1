#include "tests/sim/SocketBox.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sim {

namespace {
// How long a write to a full descriptor waits for room before it tries again.
constexpr int WriteSliceMs = 5;
// A hang-up waits for the bytes the box sent before it; should they never reach the line,
// it ends the connection after this long without traffic rather than never.
constexpr int HangUpGuardMs = 2000;

// Writes all bytes to a non-blocking descriptor; false when its other side is gone.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size, bool socket) {
    std::size_t at = 0;
    while (at < size) {
        const ssize_t n =
            socket ? ::send(fd, data + at, size - at, MSG_NOSIGNAL) : ::write(fd, data + at, size - at);
        if (n > 0) {
            at += std::size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, WriteSliceMs);
        } else {
            return false;
        }
    }
    return true;
}

// Bytes waiting to be read on a descriptor.
int Unread(int fd) {
    int n = 0;
    return fd >= 0 && ::ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

// Whether a terminal has bytes to read, those still on their way through it included: a poll
// waits for the kernel to hand them over, where the count of queued bytes does not.
bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return fd >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}
} // namespace

SocketBox::SocketBox(Box& box, WirePacing pacing, TimeSource time)
    : pty_(
          box, pacing, [this] { Drop(); }, std::move(time)) {
    line_ = ::open(pty_.Path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (line_ < 0) throw std::runtime_error("cannot open the box's pseudo-terminal");
    if (::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
        ::close(line_);
        throw std::runtime_error("cannot make the relay's wake-up pipe");
    }
    thread_ = std::thread([this] { Relay(); });
}

SocketBox::~SocketBox() {
    // The box's serving thread goes first: a hang-up it runs calls Drop, which needs the relay
    // and its wake-up pipe, so both stay until that thread has ended.
    pty_.Stop();
    stop_ = true;
    Wake();
    thread_.join();
    CloseConnection();
    if (offered_ >= 0) ::close(offered_);
    ::close(line_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void SocketBox::Wake() {
    const std::uint8_t byte = 1;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t n = ::write(wake_[1], &byte, 1);
}

bool SocketBox::Quiet() const {
    // Unread bytes before the busy flag: the relay marks itself busy before it reads.
    if (Unread(watched_) > 0 || Readable(line_)) return false;
    return !busy_ && pty_.Quiet();
}

void SocketBox::CloseConnection() {
    if (connection_ < 0) return;
    watched_ = -1;
    ::shutdown(connection_, SHUT_RDWR);
    ::close(connection_);
    connection_ = -1;
}

int SocketBox::Connect() {
    if (refuse_) {
        errno = ECONNREFUSED;
        return -1;
    }
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return -1;
    ::fcntl(pair[0], F_SETFL, ::fcntl(pair[0], F_GETFL) | O_NONBLOCK);
    std::unique_lock<std::mutex> guard(lock_);
    served_.wait(guard, [this] { return offered_ < 0 || stop_; });
    offered_ = pair[0];
    ++connections_;
    Wake();
    // The relay serves the new connection before the caller can use it, so that the box's
    // next bytes (an injected one included) reach it.
    served_.wait(guard, [this] { return offered_ < 0 || stop_; });
    return pair[1];
}

void SocketBox::Drop() {
    std::unique_lock<std::mutex> guard(lock_);
    dropAt_ = pty_.SentBytes();
    Wake();
    served_.wait(guard, [this] { return !dropAt_ || stop_; });
}

void SocketBox::ServeRequests() {
    std::lock_guard<std::mutex> guard(lock_);
    if (offered_ >= 0) {
        CloseConnection();
        connection_ = offered_;
        watched_ = connection_;
        offered_ = -1;
        served_.notify_all();
    }
    if (dropAt_ && relayed_ >= *dropAt_) {
        CloseConnection();
        dropAt_.reset();
        served_.notify_all();
    }
}

void SocketBox::Relay() {
    std::uint8_t buffer[4096];
    while (!stop_) {
        ServeRequests();
        bool dropWaiting = false;
        {
            std::lock_guard<std::mutex> guard(lock_);
            dropWaiting = dropAt_.has_value();
        }
        pollfd p[3] = {{wake_[0], POLLIN, 0}, {line_, POLLIN, 0}, {connection_, POLLIN, 0}};
        const int ready = ::poll(p, connection_ >= 0 ? 3 : 2, dropWaiting ? HangUpGuardMs : -1);
        if (ready == 0 && dropWaiting) {
            // The bytes before the hang-up never came: end the connection all the same.
            std::lock_guard<std::mutex> guard(lock_);
            relayed_ = std::max(relayed_, dropAt_.value_or(0));
            continue;
        }
        if (ready <= 0) continue;
        busy_ = true;
        if (p[0].revents & POLLIN) {
            while (::read(wake_[0], buffer, sizeof buffer) > 0) {
            }
        }
        if (p[1].revents & POLLIN) {
            // What the box says while nobody is connected is lost, as over the air.
            const ssize_t n = ::read(line_, buffer, sizeof buffer);
            if (n > 0) {
                if (connection_ >= 0 && !WriteAll(connection_, buffer, std::size_t(n), true))
                    CloseConnection();
                relayed_ += std::uint64_t(n);
            }
        }
        if (connection_ >= 0 && (p[2].revents & (POLLIN | POLLHUP | POLLERR))) {
            const ssize_t n = ::recv(connection_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n > 0)
                WriteAll(line_, buffer, std::size_t(n), false);
            else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                CloseConnection(); // the code under test closed its port
        }
        busy_ = false;
    }
    // Nobody waits for a relay that has stopped.
    std::lock_guard<std::mutex> guard(lock_);
    served_.notify_all();
}

} // namespace sim
