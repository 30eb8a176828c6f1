// A chart grid freed by its own editing handlers (OnEditingCell as its editor is about to show,
// OnSetEditText as a typed value reaches the series), reached by typing and by the program:
// nothing of the grid is touched afterwards, and the form goes on.
#include "GridTestSupport.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/rtl/Exception.h"

#include <functional>

TEST_F(GridFixture, AGridFreedByItsEditingHandlersIsTouchedNoMore) {
    struct Case {
        const char* Name;
        // Sets the handler, which calls Free.
        std::function<void(TTestChartGrid*, std::function<void()>)> Set;
        std::function<void(GridFixture&)> Act;
    };
    const auto editing = [](TTestChartGrid* G, std::function<void()> Free) {
        G->OnEditingCell = TEditingCellEvent([Free](TObject*, int, int, bool&) { Free(); });
    };
    const auto setText = [](TTestChartGrid* G, std::function<void()> Free) {
        G->OnSetEditText = TSetEditEvent([Free](TObject*, int, int, const String&) { Free(); });
    };
    // A digit typed into the grid (or its editor): its release only while the grid is there.
    const auto typeDigit = [](GridFixture& F) {
        const TComponentWatch there{F.grid};
        QKeyEvent down(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(F.target()->Widget(), &down);
        if (!there.Alive(F.grid)) return;
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
        QCoreApplication::sendEvent(F.target()->Widget(), &up);
    };
    const Case cases[] = {
        {"OnEditingCell by a typed digit", editing, typeDigit},
        {"OnEditingCell by the program", editing, [](GridFixture& F) { F.grid->SetEditorMode(true); }},
        {"OnSetEditText by a typed digit", setText, typeDigit},
    };
    TChartSeries* s = AddSeries();
    for (int i = 0; i < 4; ++i)
        s->Add(i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        grid = new TTestChartGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 400, 300);
        grid->SetSeries(s);
        grid->SetFocus();
        grid->SetRow(2);
        TComponentWatch watch{grid};
        bool freed = false;
        TTestChartGrid* doomed = grid;
        c.Set(grid, [&freed, doomed] {
            if (freed) return;
            freed = true;
            delete doomed;
        });
        try {
            c.Act(*this);
        } catch (const EAbort&) {
            // The program's call ends with the silent abort: its grid went.
        }
        EXPECT_TRUE(freed);
        EXPECT_FALSE(watch.Alive(doomed));
        delete watch.Live(doomed);
        grid = nullptr;
        // The form goes on: it takes keys and paints.
        form->Invalidate();
        EXPECT_NO_THROW(form->Repaint());
    }
}
