// Loading chart files whose series are computed from others, as the file doubles: one sum over
// N series of ten points stored after it (fan-in), a chain of N averages each of the one before,
// stored out of order (chain), and N series copying one series of ten points (copies). Each
// generated series is computed once, after what it reads, so the load's time should grow with
// the file's size and the points it makes: twice the file, about twice the time. Counters:
// file_KB, load_s, points (made by the load, all series), us_per_KB (load time over file size)
// and peak_MB (the whole run's).
#include "bench/support/ProcessMeasures.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kSourcePoints = 10;

TChartSeries* NewLine(TComponent* Owner, TChart* Chart, TClass Function = nullptr) {
    return CreateNewSeries(Owner, Chart, TLineSeries::StaticClass(), Function);
}

void FillTen(TChartSeries* Series, int Seed) {
    for (int i = 0; i < kSourcePoints; ++i)
        Series->AddXY(i, (i * 7 + Seed) % 13);
}

// A sum stored first, over Count series of ten points stored after it.
void MakeFanIn(TComponent* Owner, TChart* Chart, int Count) {
    std::vector<TChartSeries*> sources;
    for (int i = 0; i < Count; ++i) {
        sources.push_back(NewLine(Owner, Chart));
        FillTen(sources.back(), i);
    }
    TChartSeries* sum = NewLine(Owner, Chart, TAddTeeFunction::StaticClass());
    // Made here with no refill per source: the load computes it.
    sum->BeginUpdate();
    for (TChartSeries* s : sources)
        sum->DataSources()->Add(s);
    sum->EndUpdateAsIs();
    Chart->SeriesList()->Move(Chart->SeriesCount() - 1, 0);
}

// Count series, each an average of the one before point by point, the first of ten points;
// series i is stored at place i * 7919 modulo Count, most of them away from their source.
void MakeChain(TComponent* Owner, TChart* Chart, int Count) {
    std::vector<TChartSeries*> chain(size_t(Count), nullptr);
    for (int place = 0; place < Count; ++place) {
        const int i = int(Int64(place) * 7919 % Count);
        chain[size_t(i)] = NewLine(Owner, Chart, i ? TAverageTeeFunction::StaticClass() : nullptr);
        if (i) chain[size_t(i)]->FunctionType()->SetPeriod(1);
    }
    FillTen(chain[0], 0);
    for (int i = 1; i < Count; ++i)
        chain[size_t(i)]->SetDataSource(chain[size_t(i - 1)]);
}

// A series of ten points stored first and Count series copying it.
void MakeCopies(TComponent* Owner, TChart* Chart, int Count) {
    TChartSeries* source = NewLine(Owner, Chart);
    FillTen(source, 0);
    for (int i = 0; i < Count; ++i)
        NewLine(Owner, Chart)->SetDataSource(source);
}

// The binary chart file of the chart Make makes, with the points of every series.
QByteArray FileOf(const std::function<void(TComponent*, TChart*)>& Make) {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    Make(&owner, chart);
    TMemoryStream m;
    SaveChartToStream(chart, &m, true, false);
    return QByteArray(static_cast<const char*>(m.Memory()), qsizetype(m.Size()));
}

void Load(benchmark::State& State, const std::function<void(TComponent*, TChart*, int)>& Make) {
    const int count = int(State.range(0));
    const QByteArray file = FileOf([&](TComponent* O, TChart* C) { Make(O, C, count); });
    TMemoryStream stream;
    stream.WriteBuffer(file.constData(), int(file.size()));
    double load = 0, points = 0;
    ResetPeakMemory();
    for (auto _ : State) {
        TComponent owner(nullptr);
        auto* chart = new TChart(&owner);
        stream.SetPosition(0);
        const auto start = std::chrono::steady_clock::now();
        LoadChartFromStream(chart, &stream);
        load += Seconds(start);
        for (int i = 0; i < chart->SeriesCount(); ++i)
            points += chart->Series(i)->Count();
    }
    const double n = double(State.iterations());
    const double kb = double(file.size()) / 1024;
    State.counters["file_KB"] = kb;
    State.counters["load_s"] = load / n;
    State.counters["points"] = points / n;
    State.counters["us_per_KB"] = load / n * 1e6 / kb;
    State.counters["peak_MB"] = PeakMemoryMB();
}

// 2,000 to 16,000 series, doubling: one run each.
void Doubling(benchmark::internal::Benchmark* B) {
    B->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

void BM_LoadFanIn(benchmark::State& State) {
    Load(State, MakeFanIn);
}
void BM_LoadChain(benchmark::State& State) {
    Load(State, MakeChain);
}
void BM_LoadCopies(benchmark::State& State) {
    Load(State, MakeCopies);
}

} // namespace

BENCHMARK(BM_LoadFanIn)->Apply(Doubling);
BENCHMARK(BM_LoadChain)->Apply(Doubling);
BENCHMARK(BM_LoadCopies)->Apply(Doubling);
