#include "bench/support/ProcessMeasures.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>

namespace {
// A "Name:   123 kB" line of /proc/self/status, in megabytes.
double StatusMB(const QByteArray& Name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(Name)) return line.mid(Name.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
} // namespace

void ResetPeakMemory() {
    // Heap memory freed before (a chart made and freed to write a file) stays resident until
    // given back, and would hide what the measured work takes beneath it.
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double PeakMemoryMB() { return StatusMB("VmHWM:"); }

double ResidentMemoryMB() { return StatusMB("VmRSS:"); }

double Seconds(std::chrono::steady_clock::time_point Since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}
