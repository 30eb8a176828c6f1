// An object whose memory no code may touch once it is deleted, checked in every build: made as
// TGuarded<T>, it lives in pages of its own that its deletion makes inaccessible (and keeps, so
// that nothing else is made there). Any read or write of it afterwards faults at once, and the
// test program ends with a message naming the fault; without sanitizers too, where touching
// freed memory would pass unseen.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <new>

namespace guarded_detail {

// The pages of the guarded objects deleted so far (read by the fault handler).
inline constexpr std::size_t MaxRanges = 256;
struct TRange {
    std::atomic<std::uintptr_t> Begin{0}, End{0};
};
inline TRange g_ranges[MaxRanges];
inline std::atomic<std::size_t> g_rangeCount{0};
inline struct sigaction g_previous {};

inline void OnFault(int Signal, siginfo_t* Info, void* Context) {
    const auto at = reinterpret_cast<std::uintptr_t>(Info->si_addr);
    for (std::size_t i = 0; i < g_rangeCount && i < MaxRanges; ++i)
        if (at >= g_ranges[i].Begin && at < g_ranges[i].End) {
            static const char text[] = "\n[  FAILED  ] an object was touched after it was deleted\n";
            [[maybe_unused]] const ssize_t n = ::write(2, text, sizeof text - 1);
            ::_exit(1);
        }
    // Any other fault is the previous handler's (a sanitizer's report, or the default crash).
    if (g_previous.sa_flags & SA_SIGINFO) {
        if (g_previous.sa_sigaction) g_previous.sa_sigaction(Signal, Info, Context);
        return;
    }
    ::sigaction(Signal, &g_previous, nullptr);
    ::raise(Signal);
}

inline void InstallFaultHandler() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = &OnFault;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGSEGV, &action, &g_previous) == 0;
    }();
    static_cast<void>(installed);
}

inline std::size_t PagesFor(std::size_t Size) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return (Size + page - 1) / page * page;
}

} // namespace guarded_detail

template <class T> class TGuarded final : public T {
public:
    using T::T;

    static void* operator new(std::size_t Size) {
        guarded_detail::InstallFaultHandler();
        void* p = ::mmap(nullptr, guarded_detail::PagesFor(Size), PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
    static void operator delete(void* P, std::size_t Size) {
        const std::size_t bytes = guarded_detail::PagesFor(Size);
        const std::size_t i = guarded_detail::g_rangeCount.load();
        if (i < guarded_detail::MaxRanges) {
            guarded_detail::g_ranges[i].Begin = reinterpret_cast<std::uintptr_t>(P);
            guarded_detail::g_ranges[i].End = reinterpret_cast<std::uintptr_t>(P) + bytes;
            ++guarded_detail::g_rangeCount;
        }
        ::mprotect(P, bytes, PROT_NONE);
    }
};
