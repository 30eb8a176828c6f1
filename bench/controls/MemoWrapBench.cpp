// A memo holding one paragraph of 200,000 characters on a shown form, with WordWrap and
// without: "MemoPaint" paints it once more (into a picture) and "MemoMouseMove" moves the
// mouse over its text with no button held. Wrapped, each should cost at most about twice
// what it costs unwrapped: the lines are laid out once, not at every paint or move (the
// ratios are printed at the end). "MemoLayout" lays out paragraphs of growing length at
// the memo's width: its cost grows with the length, not with its square.
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Edit.h"
#include "platform/controls/EditLines.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include "bench/support/BenchMain.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

// A paragraph of words of varied length, Length characters long.
String paragraph(int Length) {
    static const char* const words[] = {"engine", "map",   "of",      "the",    "ignition", "timing",
                                        "at",     "load",  "and",     "speed",  "a",        "table",
                                        "cell",   "holds", "degrees", "before", "top",      "centre"};
    String s;
    s.reserve(Length + 16);
    for (int i = 0; s.size() < Length; ++i) {
        s += QString::fromLatin1(words[(i * 7 + i / 3) % std::size(words)]);
        s += QLatin1Char(' ');
    }
    s.truncate(Length);
    return s;
}

constexpr int MemoWidth = 300, MemoHeight = 200, Characters = 200000;

struct Setup {
    TForm* form = new TForm(nullptr, 0);
    TMemo* memo = new TMemo(form);
    explicit Setup(bool Wrap) {
        form->SetClientSize(MemoWidth + 20, MemoHeight + 20);
        memo->SetParent(form);
        memo->SetBounds(10, 10, MemoWidth, MemoHeight);
        memo->SetScrollBars(ssVertical);
        memo->SetWordWrap(Wrap);
        memo->SetText(paragraph(Characters));
        form->Show();
        Application->ProcessMessages();
    }
    ~Setup() { FreeObject(form); }
};

void BM_MemoPaint(benchmark::State& state) {
    Setup s(state.range(0) != 0);
    for (auto _ : state) {
        s.memo->Invalidate();
        benchmark::DoNotOptimize(s.memo->Widget()->grab());
    }
}
BENCHMARK(BM_MemoPaint)->ArgName("wrap")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MemoMouseMove(benchmark::State& state) {
    Setup s(state.range(0) != 0);
    QWidget* w = s.memo->Widget();
    int x = 20;
    for (auto _ : state) {
        const QPointF at(x, 40);
        QMouseEvent e(QEvent::MouseMove, at, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
        x = x == 20 ? 60 : 20;
    }
}
BENCHMARK(BM_MemoMouseMove)->ArgName("wrap")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MemoLayout(benchmark::State& state) {
    const String text = paragraph(int(state.range(0)));
    TBitmap measure(1, 1);
    TCanvas* c = measure.Canvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::detail::LayOutLines(c, text, true, true, MemoWidth - 25));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MemoLayout)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Prints how much the wrapped memo costs against the unwrapped one once all have run.
class TMemoReporter : public TCpuTimesReporter {
public:
    void Finalize() override {
        TCpuTimesReporter::Finalize();
        for (const char* name : {"BM_MemoPaint", "BM_MemoMouseMove"}) {
            const double ratio = Ratio(std::string(name) + "/wrap:1", std::string(name) + "/wrap:0");
            if (ratio > 0) std::printf("%s wrapped / unwrapped: %.2f\n", name, ratio);
        }
    }
};
TMemoReporter Reporter;

const bool Prepared = [] {
    BenchMain().Reporter = &Reporter;
    return true;
}();

} // namespace
