// The curve editor's Edit button to the chart editor's first paint: the handler makes the
// editor on the first chart with its drag-point tool chosen, fills the Tools page and shows
// the form; the figure ends at the form's first paint, when the editor is closed again.
//
// The series page switching series: a modal editor on a chart of six series of different
// types shows one after another from the page's series list, 100 times, down the list and back
// up. The page holds only the forms of the series it shows, so what the process holds stays
// where the first round left it. Counters, in MB: the resident memory before the first switch
// (start_MB), after 10 (after_10_MB) and after 100 (after_100_MB), and what each of the last 90
// switches added on average, in kB (per_switch_kB).
#include "app/ApplicationSettings.h"
#include "app/forms/FrameChart.h"
#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BubbleSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Timer.h"

#include "bench/support/PaintWatch.h"
#include "bench/support/ProcessMeasures.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

void BM_EditChartToolToFirstPaint(benchmark::State& state) {
    std::unique_ptr<TApplicationSettings> ownSettings;
    if (!ApplicationSettings) {
        ownSettings = std::make_unique<TApplicationSettings>();
        ApplicationSettings = ownSettings.get();
    }
    // The editor keeps its bounds and options in the registry: a scratch one, empty at first.
    QTemporaryDir scratch;
    SetRegistryFileName(scratch.filePath(QStringLiteral("registry.ini")));
    auto* form = new TForm(nullptr, 0);
    form->SetClientSize(900, 500);
    auto* editor = new TFrameChart(nullptr);
    editor->AfterConstruction();
    editor->SetParent(form);
    editor->VoltageValuesTimer->SetEnabled(false);
    form->Show();
    Application->ProcessMessages();
    bool painted = true;
    // The modal loop stands for the user: the editor is shown and closed at its first paint.
    const TShowModalHook old = SetShowModalHook([&](TCustomForm* chartEditor) {
        PaintWatch watch;
        QCoreApplication::instance()->installEventFilter(&watch);
        chartEditor->Show();
        watch.Window = chartEditor->Widget();
        for (int i = 0; i < 1000 && !watch.Painted; ++i)
            Application->ProcessMessages();
        QCoreApplication::instance()->removeEventFilter(&watch);
        painted = painted && watch.Painted;
        chartEditor->Hide();
        return int(mrCancel);
    });
    for (auto _ : state)
        editor->btnEditClick(nullptr);
    SetShowModalHook(old);
    if (!painted) state.SkipWithError("the chart editor was never painted");
    FreeObject(form);
    Application->ProcessMessages();
    SetRegistryFileName(QString());
    if (ownSettings) ApplicationSettings = nullptr;
}
BENCHMARK(BM_EditChartToolToFirstPaint)->Unit(benchmark::kMillisecond);

// The resident memory with what the allocator keeps free given back.
double HeldMB() {
    malloc_trim(0);
    return ResidentMemoryMB();
}

// A key on the list, as an event of the editor's loop handled by one pass of it.
void KeyFromLoop(TWinControl* List, int Key) {
    bool done = false;
    QTimer::singleShot(0, [&] {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(type, Key, Qt::NoModifier);
            QCoreApplication::sendEvent(List->Widget(), &e);
        }
        done = true;
    });
    while (!done)
        Application->HandleMessage();
    Application->ProcessMessages();
}

void BM_SeriesPageSwitchMemory(benchmark::State& state) {
    QTemporaryDir scratch;
    SetRegistryFileName(scratch.filePath(QStringLiteral("registry.ini")));
    auto* form = new TForm(nullptr, 0);
    form->SetClientSize(400, 300);
    auto* chart = new TChart(form);
    chart->SetParent(form);
    chart->SetBounds(0, 0, 400, 300);
    form->Show();
    TChartSeries* series[] = {new TLineSeries(form), new TBarSeries(form),      new TPieSeries(form),
                              new TAreaSeries(form), new TFastLineSeries(form), new TBubbleSeries(form)};
    const int rows = int(std::size(series));
    for (int i = 0; i < rows; ++i) {
        series[i]->SetName(QStringLiteral("Series%1").arg(i + 1));
        series[i]->SetParentChart(chart);
        series[i]->FillSampleValues(5);
    }
    double start = 0, after10 = 0, after100 = 0;
    bool listed = true;
    const TShowModalHook old = SetShowModalHook([&](TCustomForm* shown) {
        auto* editor = dynamic_cast<TChartEditForm*>(shown);
        if (!editor) return int(mrCancel);
        editor->Show();
        Application->ProcessMessages();
        TFormTeeSeries* page = editor->SeriesPage();
        if (!page || page->CBSeries->Items()->Count() != rows) {
            listed = false;
            return int(mrCancel);
        }
        TComboFlat* list = page->CBSeries;
        start = HeldMB();
        int step = 1;
        for (int i = 1; i <= 100; ++i) {
            const int now = list->ItemIndex();
            if (now + step < 0 || now + step >= rows) step = -step;
            KeyFromLoop(list, step > 0 ? Qt::Key_Down : Qt::Key_Up);
            if (i == 10) after10 = HeldMB();
        }
        after100 = HeldMB();
        editor->Hide();
        return int(mrCancel);
    });
    for (auto _ : state)
        EditSeries(form, series[0]);
    SetShowModalHook(old);
    FreeObject(form);
    Application->ProcessMessages();
    SetRegistryFileName(QString());
    if (!listed) state.SkipWithError("the series page did not list the chart's series");
    state.counters["start_MB"] = start;
    state.counters["after_10_MB"] = after10;
    state.counters["after_100_MB"] = after100;
    state.counters["per_switch_kB"] = (after100 - after10) * 1024 / 90;
}
BENCHMARK(BM_SeriesPageSwitchMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
