// The entry point every benchmark program shares (the library bench_main): Qt's offscreen
// platform unless the environment names another, the application object, the start-up of the
// libraries the program links, then Google Benchmark over the command line. A program that needs
// more sets the steps of BenchMain() from a static initialiser, as it registers its benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

struct TBenchMain {
    // Before the application object exists (a clock to replace, a start time to take).
    std::function<void()> BeforeApplication;
    // Once the libraries have started, before the benchmarks run.
    std::function<void()> Prepare;
    // Prints the runs; the console or the format the command line asks for when null.
    benchmark::BenchmarkReporter* Reporter = nullptr;
    // After the runs, also when the command line was refused; answers the program's exit status
    // (0 when not set).
    std::function<int()> Finish;
};

TBenchMain& BenchMain();

// The console report, keeping each benchmark's processor time per iteration by name, for
// programs that print ratios of their figures at the end.
class TCpuTimesReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> CpuTimes;
    void ReportRuns(const std::vector<Run>& Runs) override;
    // The time of Numerator over that of Denominator; 0 when either did not run.
    double Ratio(const std::string& Numerator, const std::string& Denominator) const;
};
