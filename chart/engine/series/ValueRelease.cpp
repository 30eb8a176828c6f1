#include "chart/engine/series/ValueRelease.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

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
            // Freed in one call. The kernel drops the pages of an array it unmaps holding the
            // address space for reading only, so that the other threads' page faults and heap
            // allocations go on meanwhile; dropping the pages in steps first cost several times
            // the free, and for an array in the heap gave back pages the allocator uses again.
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
