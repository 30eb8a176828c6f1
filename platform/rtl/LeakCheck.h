// The leak check of a build with the leak checker, run when the program's main is done rather
// than at the process's exit.
//
// At exit, Qt's global destructors end the threads Qt made for the program (the D-Bus
// connection manager's, the thread pool's): each one's wait returns before its thread has left
// the process and let go of its thread data, so a check at exit can find that data held only by
// a thread on its way out, and report it on a busy machine. When main is done every such thread
// still runs, its data reachable, and every object the program lost is unreachable already: the
// check finds the same leaks of the program's own, without the race. The check at exit is then
// not run again.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ORVO_LEAK_CHECKED 1
#endif
#endif
#if !defined(ORVO_LEAK_CHECKED) && (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__))
#define ORVO_LEAK_CHECKED 1
#endif

#if ORVO_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

// Reports the leaks now (a report ends the program as the check at exit does); nothing in a
// build without the leak checker. Call it once, as main returns, while Qt's objects still live.
inline void CheckLeaksAtMainsEnd() {
#if ORVO_LEAK_CHECKED
    __lsan_do_leak_check();
#endif
}
