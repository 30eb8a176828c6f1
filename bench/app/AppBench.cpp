// Start-up of the tool to its first painted main window (offscreen): the application object,
// the main window read from its form resource with its status bar, timer and worker
// component, the caption with the program's version, shown and painted. The first run after
// the program starts is printed as "cold start" together with the resident memory then; the
// benchmark repeats the window part warm. The window's timer stays still (a virtual clock),
// so no device is opened.
#include "app/ApplicationSettings.h"
#include "app/forms/ChipTuningForm.h"
#include "platform/controls/Application.h"
#include "platform/win/Clock.h"

#include "bench/support/BenchMain.h"
#include "bench/support/PaintWatch.h"
#include "bench/support/ProcessMeasures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Makes, shows and paints the main window; keeps it when Keep is set. False when no paint came.
bool showMainWindowUntilPainted(bool Keep) {
    PaintWatch watch;
    QCoreApplication::instance()->installEventFilter(&watch);
    TChipTuningForm* form = nullptr;
    Application->CreateForm(form);
    form->SetCaption(MainWindowCaption());
    watch.Window = form->Widget();
    form->Show();
    watch.Window = form->Widget();
    for (int i = 0; i < 1000 && !watch.Painted; ++i)
        Application->ProcessMessages();
    QCoreApplication::instance()->removeEventFilter(&watch);
    if (!Keep) {
        FreeObject(form);
        Application->ProcessMessages();
    }
    return watch.Painted;
}

void BM_MainWindowToFirstPaint(benchmark::State& state) {
    for (auto _ : state)
        if (!showMainWindowUntilPainted(false)) state.SkipWithError("the main window was never painted");
    state.counters["rss_MB"] = ResidentMemoryMB();
}
BENCHMARK(BM_MainWindowToFirstPaint)->Unit(benchmark::kMillisecond);

using Clock = std::chrono::steady_clock;
Clock::time_point Start;
std::unique_ptr<TFakeClock> Still;
std::unique_ptr<TClockOverride> StillClock;
std::unique_ptr<TApplicationSettings> Settings;

// The cold start runs from before the application object to the main window's first paint.
const bool Prepared = [] {
    TBenchMain& steps = BenchMain();
    steps.BeforeApplication = [] {
        Start = Clock::now();
        Still = std::make_unique<TFakeClock>();
        StillClock = std::make_unique<TClockOverride>(Still.get());
    };
    steps.Prepare = [] {
        // The curve editors take their channels' pressure scaling from the settings.
        Settings = std::make_unique<TApplicationSettings>();
        ApplicationSettings = Settings.get();
        Application->Initialize();
        Application->SetTitle(QStringLiteral("ORVO Tuning"));
        const bool painted = showMainWindowUntilPainted(true);
        const auto end = Clock::now();
        std::printf("cold start: %.1f ms to the first painted main window%s; resident memory %.1f MB\n",
                    std::chrono::duration<double, std::milli>(end - Start).count(),
                    painted ? "" : " - NO PAINT", ResidentMemoryMB());
    };
    steps.Finish = [] {
        ApplicationSettings = nullptr;
        Settings.reset();
        return 0;
    };
    return true;
}();

} // namespace
