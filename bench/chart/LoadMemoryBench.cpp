// What a chart load holds at its peak beside what its content takes once decoded, and beside
// the same chart made in code: three pictures of 2048 x 2048, a series of 2,000,000 points with
// four series copying it, 100,000 custom axes, and all of them in one chart.
//
// Peak resident memory is the process's, so each side runs in a process of its own, forked
// from a parent that has made no chart (nor started the thread that frees large value arrays,
// which a forked child would lack): the child making the chart in code measures its peak,
// what the chart holds once made, and the size of its pictures' pixels and its points' values,
// then saves it; a second child loads those bytes into an empty chart and measures that peak.
// Counters, in MB and seconds:
//   decoded_MB         the pictures' pixels, the points' values and what the axes made in
//                      code hold
//   load_peak_MB       the peak of the load over the resident memory before it
//   code_peak_MB       the peak of making the chart in code, measured the same way
//   load_held_MB,      what the chart holds once loaded or made
//   code_held_MB
//   load_over_decoded  load_peak_MB / decoded_MB
//   load_over_code     load_peak_MB / code_peak_MB
//   load_s, code_s     the time each took
#include "bench/support/ProcessMeasures.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/series/ValueRelease.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"

#include <QByteArray>
#include <QImage>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What one content puts in a chart made in code.
enum TContent : unsigned { kPictures = 1, kPoints = 2, kAxes = 4 };

constexpr int kPictureSide = 2048;
constexpr int kPointCount = 2000000;
constexpr int kCopies = 4;
constexpr int kAxisCount = 100000;

void AddPictures(TChart* Chart) {
    TBitmap picture;
    picture.SetPixelFormat(pf32bit);
    picture.SetSize(kPictureSide, kPictureSide);
    Chart->BackImage()->Assign(&picture);
    Chart->BackWall()->Picture()->Assign(&picture);
    Chart->LeftWall()->Picture()->Assign(&picture);
}

void AddPoints(TChart* Chart) {
    auto* source = new TLineSeries(Chart);
    source->SetName(QStringLiteral("Source"));
    source->SetParentChart(Chart);
    source->BeginUpdate();
    for (int i = 0; i < kPointCount; ++i)
        source->AddXY(i, i % 1000);
    source->EndUpdate();
    for (int c = 0; c < kCopies; ++c) {
        auto* copy = new TLineSeries(Chart);
        copy->SetName(QStringLiteral("Copy%1").arg(c + 1));
        copy->SetParentChart(Chart);
        copy->SetDataSource(source);
    }
}

void AddAxes(TChart* Chart) {
    for (int i = 0; i < kAxisCount; ++i)
        Chart->CustomAxes()->Add();
}

// Makes the content in Chart; what the axes hold once made, in MB.
double Make(TChart* Chart, unsigned Content) {
    if (Content & kPictures) AddPictures(Chart);
    if (Content & kPoints) AddPoints(Chart);
    if (!(Content & kAxes)) return 0;
    const double before = ResidentMemoryMB();
    AddAxes(Chart);
    return ResidentMemoryMB() - before;
}

// The bytes of the pixels of the chart's pictures and of the values of its points.
double DecodedPicturesAndPointsMB(TChart* Chart) {
    double bytes = 0;
    for (TPicture* p : {Chart->BackImage(), Chart->BackWall()->Picture(), Chart->LeftWall()->Picture()})
        if (auto* b = dynamic_cast<TBitmap*>(p->Graphic())) bytes += double(b->Image().sizeInBytes());
    for (int i = 0; i < Chart->SeriesCount(); ++i) {
        TChartSeries* s = Chart->Series(i);
        bytes += double(s->Count()) * s->ValuesList()->Count() * sizeof(double);
    }
    return bytes / (1 << 20);
}

// Resident memory at its lowest before a measure: freed arrays gone, free heap returned, and
// a new peak started.
double SettledResidentMB() {
    WaitForReleasedValues();
    malloc_trim(0);
    ResetPeakMemory();
    return ResidentMemoryMB();
}

void WriteAll(int Fd, const void* Data, std::size_t Size) {
    const char* at = static_cast<const char*>(Data);
    while (Size > 0) {
        const ssize_t n = write(Fd, at, Size);
        if (n <= 0) _exit(2);
        at += n;
        Size -= std::size_t(n);
    }
}

bool ReadAll(int Fd, void* Data, std::size_t Size) {
    char* at = static_cast<char*>(Data);
    while (Size > 0) {
        const ssize_t n = read(Fd, at, Size);
        if (n <= 0) return false;
        at += n;
        Size -= std::size_t(n);
    }
    return true;
}

// Runs Child in a forked process that writes its results to the pipe and ends; the bytes it
// wrote, or an empty array when it failed.
QByteArray InChild(const std::function<QByteArray()>& Child) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        const QByteArray out = Child();
        const qint64 size = out.size();
        WriteAll(fds[1], &size, sizeof size);
        WriteAll(fds[1], out.constData(), std::size_t(size));
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    QByteArray result;
    qint64 size = 0;
    if (pid > 0 && ReadAll(fds[0], &size, sizeof size) && size >= 0) {
        result.resize(size);
        if (!ReadAll(fds[0], result.data(), std::size_t(size))) result.clear();
    }
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    if (pid <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return result;
}

struct TMeasure {
    double PeakMB = 0;
    double HeldMB = 0; // what the chart holds once made or loaded
    double DecodedMB = 0;
    double Seconds = 0;
};

QByteArray Packed(const TMeasure& M, const QByteArray& Tail = {}) {
    return QByteArray(reinterpret_cast<const char*>(&M), sizeof M) + Tail;
}

TMeasure Unpacked(const QByteArray& Bytes) {
    TMeasure m;
    if (Bytes.size() >= qsizetype(sizeof m)) std::memcpy(&m, Bytes.constData(), sizeof m);
    return m;
}

// Makes the chart in code and measures it; then the saved chart after the measure.
QByteArray MadeInCode(unsigned Content) {
    TMeasure m;
    const double before = SettledResidentMB();
    const auto start = std::chrono::steady_clock::now();
    auto* chart = new TChart(nullptr);
    const double axes = Make(chart, Content);
    m.Seconds = Seconds(start);
    m.PeakMB = PeakMemoryMB() - before;
    m.HeldMB = ResidentMemoryMB() - before;
    m.DecodedMB = DecodedPicturesAndPointsMB(chart) + axes;
    TMemoryStream file;
    SaveChartToStream(chart, &file, true, false);
    delete chart;
    return Packed(m, QByteArray(static_cast<const char*>(file.Memory()), qsizetype(file.Size())));
}

QByteArray Loaded(const QByteArray& File) {
    TMemoryStream file;
    file.WriteBuffer(File.constData(), int(File.size()));
    file.SetPosition(0);
    TMeasure m;
    const double before = SettledResidentMB();
    const auto start = std::chrono::steady_clock::now();
    // Left to the end of the child.
    auto* chart = new TChart(nullptr);
    LoadChartFromStream(chart, &file);
    m.Seconds = Seconds(start);
    m.PeakMB = PeakMemoryMB() - before;
    m.HeldMB = ResidentMemoryMB() - before;
    m.DecodedMB = DecodedPicturesAndPointsMB(chart);
    return Packed(m);
}

void BM_LoadPeakBesideMadeInCode(benchmark::State& State) {
    const auto content = unsigned(State.range(0));
    TMeasure code, load;
    for (auto _ : State) {
        const QByteArray made = InChild([content] { return MadeInCode(content); });
        if (made.size() < qsizetype(sizeof(TMeasure))) {
            State.SkipWithError("making the chart in code failed");
            return;
        }
        code = Unpacked(made);
        const QByteArray file = made.mid(sizeof(TMeasure));
        const QByteArray loaded = InChild([&file] { return Loaded(file); });
        if (loaded.isEmpty()) {
            State.SkipWithError("the load failed");
            return;
        }
        load = Unpacked(loaded);
    }
    const double decoded = code.DecodedMB;
    State.counters["decoded_MB"] = decoded;
    State.counters["load_peak_MB"] = load.PeakMB;
    State.counters["code_peak_MB"] = code.PeakMB;
    State.counters["load_held_MB"] = load.HeldMB;
    State.counters["code_held_MB"] = code.HeldMB;
    State.counters["load_over_decoded"] = decoded > 0 ? load.PeakMB / decoded : 0;
    State.counters["load_over_code"] = code.PeakMB > 0 ? load.PeakMB / code.PeakMB : 0;
    State.counters["load_s"] = load.Seconds;
    State.counters["code_s"] = code.Seconds;
}

} // namespace

BENCHMARK(BM_LoadPeakBesideMadeInCode)
    ->ArgName("content")
    ->Arg(kPictures)
    ->Arg(kPoints)
    ->Arg(kAxes)
    ->Arg(kPictures | kPoints | kAxes)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
