/*
 * Holds the one set of start-up steps a benchmark program may fill and runs them, in order, around
 * Qt's application object and Google Benchmark in main. It also keeps each successful run's
 * processor time so that ratios can be printed at the end.
 */
#include "bench/support/BenchMain.h"

#include <QApplication>

void OrvoProgramStartup();

TBenchMain& BenchMain() {
    // A function-local static, so steps set from another file's static initialiser find it already
    // built, whatever order the files are initialised in.
    static TBenchMain steps;
    return steps;
}

void TCpuTimesReporter::ReportRuns(const std::vector<Run>& Runs) {
    for (const Run& run : Runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
            CpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(Runs);
}

double TCpuTimesReporter::Ratio(const std::string& Numerator, const std::string& Denominator) const {
    const auto num = CpuTimes.find(Numerator);
    const auto den = CpuTimes.find(Denominator);
    // A missing name or a zero time gives 0 rather than a division; for example, 3 ms over 1.5 ms
    // gives 2.
    if (num == CpuTimes.end() || den == CpuTimes.end() || den->second <= 0) return 0;
    return num->second / den->second;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const TBenchMain& steps = BenchMain();
    if (steps.BeforeApplication) steps.BeforeApplication();
    QApplication app(argc, argv);
    OrvoProgramStartup();
    if (steps.Prepare) steps.Prepare();
    benchmark::Initialize(&argc, argv);
    // A flag the benchmark library does not know fails the run; what Prepare made is still undone.
    const bool refused = benchmark::ReportUnrecognizedArguments(argc, argv);
    if (!refused) benchmark::RunSpecifiedBenchmarks(steps.Reporter);
    benchmark::Shutdown();
    const int status = steps.Finish ? steps.Finish() : 0;
    return refused ? 1 : status;
}
