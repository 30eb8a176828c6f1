#include "chart/engine/series/ValueRelease.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Drops the pages that lie wholly inside Values in steps of a quarter megabyte, so that the
// unmapping that follows finds nothing left to drop and no step holds the address space long.
// The allocator's own words lie outside those pages.
void DropPages(std::vector<double>& Values) {
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(Values.data());
    const std::uintptr_t end = begin + Values.capacity() * sizeof(double);
    constexpr std::uintptr_t kStep = std::uintptr_t(1) << 18;
    for (std::uintptr_t at = (begin + page - 1) / page * page; at + page <= end; at += kStep) {
        const std::uintptr_t stop = std::min(at + kStep, end / page * page);
        madvise(reinterpret_cast<void*>(at), stop - at, MADV_DONTNEED);
    }
}

// One thread that frees what it is handed, in order. It is made on the first large array and
// never ends: the process may still free charts while its static objects go, so the queue and
// its thread live as long as the process (what is queued at exit stays reachable from it).
class ReleaseThread {
public:
    static ReleaseThread& Instance() {
        static ReleaseThread* instance = new ReleaseThread;
        return *instance;
    }

    void Hand(std::vector<double>&& Values) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(Values));
            ++handed_;
        }
        wake_.notify_one();
    }

    void WaitUntilFreed() {
        std::unique_lock lock(mutex_);
        const unsigned long long target = handed_;
        done_.wait(lock, [&] { return freed_ >= target; });
    }

private:
    ReleaseThread() {
        std::thread([this] { Run(); }).detach();
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            std::vector<double> values = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            // Only arrays the allocator surely maps on their own (kAlwaysMappedBytes).
            if (values.capacity() * sizeof(double) > kAlwaysMappedBytes) DropPages(values);
            std::vector<double>().swap(values);
            lock.lock();
            ++freed_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::vector<double>> queue_;
    unsigned long long handed_ = 0;
    unsigned long long freed_ = 0;
};

std::atomic<bool> Handed{false};

} // namespace

void ReleaseValueStorage(std::vector<double>& Values) {
    std::vector<double> storage;
    storage.swap(Values);
    if (storage.capacity() * sizeof(double) < kBackgroundReleaseBytes) return;
    Handed = true;
    ReleaseThread::Instance().Hand(std::move(storage));
}

void WaitForReleasedValues() {
    if (Handed) ReleaseThread::Instance().WaitUntilFreed();
}
