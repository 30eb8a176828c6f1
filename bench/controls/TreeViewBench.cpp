// A tree view of 100 and of 10,000 nodes (a root with the rest as its expanded children, as
// the chart editor lists series) on a shown form: "Paint" paints the visible rows once more
// (into a picture); "ScrollRow" moves the rows by one with the scroll bar's arrows (down and
// up in turn) and paints them. Both should cost about the same for either size: only the
// rows shown are painted.
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Screen.h"
#include "platform/controls/TreeView.h"

#include "bench/support/BenchMain.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

struct Setup {
    TForm* form = new TForm(nullptr, 0);
    TTreeView* tree = new TTreeView(form);
    explicit Setup(int Nodes) {
        form->SetClientSize(300, 400);
        tree->SetParent(form);
        tree->SetBounds(0, 0, 300, 400);
        tree->Items()->BeginUpdate();
        TTreeNode* root = tree->Items()->Add(nullptr, QStringLiteral("Series"));
        for (int i = 1; i < Nodes; ++i)
            tree->Items()->AddChild(root, QStringLiteral("Series %1").arg(i));
        tree->Items()->EndUpdate();
        root->Expand(false);
        form->Show();
        Application->ProcessMessages();
    }
    ~Setup() { FreeObject(form); }

    // A click on the vertical bar's up or down arrow.
    void ClickArrow(bool Down) {
        const int size = GetSystemMetrics(SM_CXVSCROLL);
        const QPointF at(tree->ClientWidth() - 2 - size / 2,
                         Down ? tree->ClientHeight() - 2 - size / 2 : 2 + size / 2);
        QWidget* w = tree->Widget();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, at, w->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &e);
        }
    }
};

void BM_TreePaint(benchmark::State& state) {
    Setup s(int(state.range(0)));
    for (auto _ : state) {
        s.tree->Invalidate();
        benchmark::DoNotOptimize(s.tree->Widget()->grab());
    }
}
BENCHMARK(BM_TreePaint)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TreeScrollRow(benchmark::State& state) {
    Setup s(int(state.range(0)));
    s.ClickArrow(true);
    if (s.tree->TopItem() == s.tree->Items()->GetFirstNode()) state.SkipWithError("the arrow did not scroll");
    s.ClickArrow(false);
    bool down = true;
    for (auto _ : state) {
        s.ClickArrow(down);
        benchmark::DoNotOptimize(s.tree->Widget()->grab());
        down = !down;
    }
}
BENCHMARK(BM_TreeScrollRow)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

const bool Prepared = [] {
    BenchMain().Prepare = [] { Application->Initialize(); };
    return true;
}();

} // namespace
