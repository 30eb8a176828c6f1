// Loading chart files of many parts without content: cursor tools, annotation tools and custom
// axes, from 4,000 to 100,000 of each, doubling from 4,000 and 20,000. Reading a file's parts
// should grow with their number: twice the parts, about twice the time (counter us_per_part
// flat). Counters: file_KB, load_s, us_per_part and peak_MB (the peak of the run over the
// resident memory before it).
// And what a file of 2,000 empty custom axes (an 18 KB text) takes within a 1 MB budget: it is
// refused once making its axes would take more (counter refused), and peak_MB stays near the
// budget rather than growing with the axes.
#include "bench/support/ProcessMeasures.h"
#include "chart/engine/chart/Chart.h"
#include "chart/export/ChartFiles.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

QByteArray Tools(int Count, const QByteArray& Class) {
    QByteArray text = "object TChart\n";
    for (int i = 0; i < Count; ++i)
        text += "  object Tool" + QByteArray::number(i + 1) + ": " + Class + "\n  end\n";
    return text + "end\n";
}

QByteArray CustomAxes(int Count) {
    QByteArray text = "object TChart\n  CustomAxes = <";
    for (int i = 0; i < Count; ++i)
        text += "\n    item\n    end";
    return text + ">\nend\n";
}

// Loads Text into an empty chart within a budget of Limit bytes; whether it was refused.
bool LoadWithin(const QByteArray& Text, Int64 Limit) {
    TMemoryStream m;
    m.WriteBuffer(Text.constData(), int(Text.size()));
    m.SetPosition(0);
    TChart chart(nullptr);
    const TLoadBudgetScope budget(Limit);
    try {
        LoadChartFromStream(&chart, &m);
    } catch (const Exception&) {
        return true;
    }
    return false;
}

void Load(benchmark::State& State, const QByteArray& Text, Int64 Limit = kLoadBudgetBytes) {
    const double parts = double(State.range(0));
    double load = 0, refused = 0;
    ResetPeakMemory();
    const double before = ResidentMemoryMB();
    for (auto _ : State) {
        const auto start = std::chrono::steady_clock::now();
        refused += LoadWithin(Text, Limit) ? 1 : 0;
        load += Seconds(start);
    }
    const double n = double(State.iterations());
    State.counters["file_KB"] = double(Text.size()) / 1024;
    State.counters["load_s"] = load / n;
    State.counters["us_per_part"] = load / n * 1e6 / parts;
    State.counters["refused"] = refused / n;
    State.counters["peak_MB"] = PeakMemoryMB() - before;
}

void BM_CursorTools(benchmark::State& State) {
    Load(State, Tools(int(State.range(0)), "TCursorTool"));
}
void BM_AnnotationTools(benchmark::State& State) {
    Load(State, Tools(int(State.range(0)), "TAnnotationTool"));
}
void BM_CustomAxes(benchmark::State& State) {
    Load(State, CustomAxes(int(State.range(0))));
}
void BM_CustomAxesWithin1MB(benchmark::State& State) {
    Load(State, CustomAxes(int(State.range(0))), Int64(1) << 20);
}

void Parts(benchmark::internal::Benchmark* B) {
    B->Arg(4000)->Arg(8000)->Arg(20000)->Arg(40000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_CursorTools)->Apply(Parts);
BENCHMARK(BM_AnnotationTools)->Apply(Parts);
BENCHMARK(BM_CustomAxes)->Apply(Parts);
BENCHMARK(BM_CustomAxesWithin1MB)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);
