// Whether a thread of this process waits inside a blocking open() of a given file: the kernel
// tells each thread's system call and its arguments (/proc/self/task/TID/syscall) while the
// thread is in it, and the path named is read from this process's own memory. A FIFO opened
// without O_NONBLOCK waits there for its other end; one opened with O_NONBLOCK never does, and
// is never seen here however long it stays open.
#pragma once

#include <QByteArray>
#include <QDir>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

enum class TBlockedOpen { None, Reader, Writer };

// The file a thread is to open: the arguments' folder and path pointer, read from this
// process's memory (a pointer of a call that has just ended reads nothing, not a fault).
inline bool OpensFile(int Dir, std::uintptr_t PathAt, dev_t Device, ino_t Node) {
    const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    if (mem < 0) return false;
    char path[4096];
    const ssize_t n = ::pread(mem, path, sizeof path - 1, off_t(PathAt));
    ::close(mem);
    if (n <= 0) return false;
    path[n] = '\0';
    struct stat st;
    return ::fstatat(Dir, path, &st, 0) == 0 && st.st_dev == Device && st.st_ino == Node;
}

// How the thread TaskName of this process waits to open the file (Device, Node), if it does.
inline TBlockedOpen BlockedOpenOf(const QByteArray& TaskName, dev_t Device, ino_t Node) {
    FILE* f = std::fopen(("/proc/self/task/" + TaskName + "/syscall").constData(), "re");
    if (!f) return TBlockedOpen::None;
    long number = -1;
    unsigned long long a[4] = {};
    const int got = std::fscanf(f, "%ld %llx %llx %llx %llx", &number, &a[0], &a[1], &a[2], &a[3]);
    std::fclose(f);
    if (got < 4) return TBlockedOpen::None; // "running", or no call at all
    int dir = AT_FDCWD;
    std::uintptr_t pathAt = 0;
    long long flags = 0;
    if (number == SYS_openat) {
        dir = int(a[0]);
        pathAt = std::uintptr_t(a[1]);
        flags = (long long)(a[2]);
#ifdef SYS_open
    } else if (number == SYS_open) {
        pathAt = std::uintptr_t(a[0]);
        flags = (long long)(a[1]);
#endif
    } else {
        return TBlockedOpen::None;
    }
    if (flags & O_NONBLOCK) return TBlockedOpen::None;
    if (!OpensFile(dir, pathAt, Device, Node)) return TBlockedOpen::None;
    switch (flags & O_ACCMODE) {
    case O_RDONLY:
        return TBlockedOpen::Reader;
    case O_WRONLY:
        return TBlockedOpen::Writer;
    default:
        return TBlockedOpen::None; // opened for both, a FIFO never waits
    }
}

// How some thread of this process waits to open the file (Device, Node), if one does.
inline TBlockedOpen BlockedOpen(dev_t Device, ino_t Node) {
    const QStringList tasks =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks) {
        const TBlockedOpen how = BlockedOpenOf(task.toLatin1(), Device, Node);
        if (how != TBlockedOpen::None) return how;
    }
    return TBlockedOpen::None;
}
