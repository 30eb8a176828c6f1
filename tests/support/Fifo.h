// A named pipe (FIFO) where a file is expected, for the tests that a program never waits on
// one. Should the code under test open it and wait for its other end after all, a guard
// becomes that other end, so that the wait ends and the test fails (Released()) instead of
// hanging the test program. The guard steps in only for a real wait: a thread of this process
// inside a blocking open() of the FIFO. It never opens the FIFO otherwise, so the code under
// test finds it as it is, whenever and however long it looks: a reader that opens it with
// O_NONBLOCK has it open without waiting and reads its end at once.
#pragma once

#include "platform/rtl/Types.h"
#include "tests/support/BlockedOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

class TFifoGuard {
public:
    // Makes the FIFO (and its folder); Made() tells whether that worked.
    explicit TFifoGuard(const String& name) : path_(QFile::encodeName(name)) {
        QDir().mkpath(QFileInfo(name).absolutePath());
        struct stat st;
        made_ = ::mkfifo(path_.constData(), 0600) == 0 && ::stat(path_.constData(), &st) == 0;
        if (!made_) return;
        thread_ = std::thread([this, device = st.st_dev, node = st.st_ino] { Watch(device, node); });
    }
    ~TFifoGuard() {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(m_);
                done_ = true;
            }
            cv_.notify_all();
            thread_.join();
        }
        for (const int fd : readEnds_)
            ::close(fd);
        if (made_) ::unlink(path_.constData());
    }
    TFifoGuard(const TFifoGuard&) = delete;
    TFifoGuard& operator=(const TFifoGuard&) = delete;

    bool Made() const { return made_; }
    // Whether something waited on the FIFO until the guard ended the wait.
    bool Released() const { return released_; }
    // How many times the guard has looked for a waiting thread so far.
    int Looks() const { return looks_; }
    // Whether the FIFO is still there, still a FIFO.
    bool StillAFifo() const {
        struct stat st;
        return ::lstat(path_.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
    }

private:
    // Looks every few milliseconds for a thread waiting to open the FIFO, and ends each wait
    // it finds. The period only sets how soon a wait ends; what is found decides.
    void Watch(dev_t device, ino_t node) {
        std::unique_lock lock(m_);
        while (!cv_.wait_for(lock, std::chrono::milliseconds(5), [&] { return done_; })) {
            bool was = false;
            switch (BlockedOpen(device, node)) {
            case TBlockedOpen::Reader:
                // A writer's non-blocking open succeeds only while a reader has the FIFO
                // open, here the waiting one; it ends the wait, and the reader reads the end
                // of the data once the writer has gone.
                // Told before the open: the open ends the wait, and whoever waited may ask
                // at once.
                was = released_.exchange(true);
                if (const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                    ::close(fd);
                else
                    released_ = was;
                break;
            case TBlockedOpen::Writer:
                // A reader ends a writer's wait; it stays, draining, so that writing goes on.
                was = released_.exchange(true);
                if (const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0)
                    readEnds_.push_back(fd);
                else
                    released_ = was;
                break;
            case TBlockedOpen::None:
                break;
            }
            char sink[4096];
            for (const int fd : readEnds_)
                while (::read(fd, sink, sizeof sink) > 0) {
                }
            ++looks_;
        }
    }

    QByteArray path_;
    bool made_ = false;
    std::atomic<bool> released_{false};
    std::atomic<int> looks_{0};
    std::vector<int> readEnds_;
    std::mutex m_;
    std::condition_variable cv_;
    bool done_ = false;
    std::thread thread_;
};
