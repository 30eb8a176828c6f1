// Random input on the chart editor: clicks, double clicks, right clicks, keys and drags on
// the editor's controls and on every dialog they open, in tab and in tree mode, from fixed
// seeds. Dialogs get some random input of their own and are then answered; message boxes,
// questions, popup menus and common dialogs are answered at random too. While a dialog or a
// question is up, a timer may free a series (the edited one among them), a tool or a group of
// the chart, as a program's own timers can. Time runs on the fake clock. After the run the
// chart must still be whole and the editor must still open on it. Under the sanitizers a freed or destroyed
// object that is used stops the program with the seed and the action that did it. Each mode runs a fixed
// list of seeds; ORVO_EDITOR_SEED=<n> runs another seed, and ORVO_EDITOR_TRACE=1 lists every action as
// it is sent.
#include "EditorBaseTestSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/StringList.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Timer.h"
#include "platform/win/Clock.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <random>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define ORVO_SANITIZER_DEATH_CALLBACK 1
#endif
#endif

using namespace editortest;

namespace {

// What the run is doing, for the report when a sanitizer stops the program.
char gWhere[256] = "";

#ifdef ORVO_SANITIZER_DEATH_CALLBACK
void TellWhere() {
    std::fprintf(stderr, "\nRandom editor input stopped at: %s\n", gWhere);
}
#endif

// A place to send input to: a windowed control, or a window-less one through its parent's
// window at its bounds.
struct TTarget {
    TControl* Control;
    QPointer<QWidget> Window;
    TRect Bounds; // in Window's coordinates
};

class TRandomInput {
public:
    TRandomInput(unsigned Seed, bool Tree, int Actions, TChart* Chart)
        : FSeed(Seed), FTree(Tree), FActions(Actions), FRandom(Seed), FChart(Chart) {
        FFreeTimer.SetEnabled(false);
        FFreeTimer.SetInterval(20);
        FFreeTimer.SetOnTimer(TNotifyEvent([this](TObject* Sender) { FreeSomething(Sender); }));
    }

    int Done() const { return FDone; }
    int Freed() const { return FFreed; }
    int Editors() const { return FEditors; }
    bool Finished() const { return FDone >= FActions; }

    // The modal-form hook: the editor gets the run's actions until it closes itself or the
    // run ends; a dialog gets a few and is then answered.
    int Modal(TCustomForm* Form) {
        if (FDepth >= 3 || Finished()) return mrCancel;
        ++FDepth;
        const bool editor = dynamic_cast<TChartEditForm*>(Form) != nullptr;
        if (editor) ++FEditors;
        Form->SetModalResult(mrNone);
        Form->Show();
        QPointer<QWidget> window = Form->Widget();
        Application->ProcessMessages();
        const int budget = editor ? FActions : Pick(12);
        for (int i = 0; i < budget && !Finished() && window && Form->ModalResult() == mrNone; ++i) {
            if (!editor && i == 0) FreeMeanwhile();
            Act(Form);
        }
        int result = window ? Form->ModalResult() : mrCancel;
        if (window) Form->Hide();
        if (result == mrNone) result = editor || Pick(2) ? mrCancel : mrOk;
        --FDepth;
        return result;
    }

    int Message(const TMessageDlgRequest& Request) {
        FreeMeanwhile();
        std::vector<int> answers;
        const std::pair<TMsgDlgBtn, int> buttons[] = {
            {mbYes, mrYes}, {mbNo, mrNo}, {mbOK, mrOk}, {mbCancel, mrCancel}, {mbAll, mrAll}};
        for (auto [button, result] : buttons)
            if (Request.Buttons.Contains(button)) answers.push_back(result);
        return answers.empty() ? mrOk : answers[std::size_t(Pick(int(answers.size())))];
    }

    // Mostly a short name, sometimes Cancel, rarely nothing (asked again).
    bool Question(String& Value) {
        FreeMeanwhile();
        const int n = Pick(8);
        if (n == 0) return false;
        Value = n == 1 ? String() : QStringLiteral("G%1").arg(Pick(5));
        return true;
    }

    // Colours and fonts may be chosen; files are never written or read.
    bool Dialog(TCommonDialog* Dialog) {
        FreeMeanwhile();
        const bool harmless = dynamic_cast<TColorDialog*>(Dialog) || dynamic_cast<TFontDialog*>(Dialog);
        return harmless && Pick(2);
    }

    TMenuItem* Menu(TPopupMenu* Menu) {
        std::vector<TMenuItem*> items;
        for (int i = 0; i < Menu->Items()->Count(); ++i) {
            TMenuItem* item = Menu->Items()->Items(i);
            if (item->Visible() && item->Enabled() && item->Caption() != QStringLiteral("-"))
                items.push_back(item);
        }
        if (items.empty() || Pick(4) == 0) return nullptr;
        return items[std::size_t(Pick(int(items.size())))];
    }

    TFakeClock Clock{1000};

private:
    // Sometimes starts the timer that frees something of the chart, and lets the time pass
    // for it while the dialog or question is up.
    void FreeMeanwhile() {
        if (Pick(3) != 0) return;
        FFreeTimer.SetEnabled(true);
        Clock.Advance(50);
        Application->ProcessMessages();
    }

    // A series, a tool or a group of the chart goes; the last series gone, a new one comes.
    void FreeSomething(TObject*) {
        FFreeTimer.SetEnabled(false);
        auto tell = [this](const QString& What) {
            std::snprintf(gWhere, sizeof gWhere, "seed %u, %s mode, action %d: timer frees %s", FSeed,
                          FTree ? "tree" : "tab", FDone, qPrintable(What));
        };
        const int what = Pick(4);
        if (what <= 1 && FChart->SeriesCount() > 0) {
            TChartSeries* series = FChart->Series(Pick(FChart->SeriesCount()));
            tell(series->Name());
            FreeObject(series);
            ++FFreed;
            if (FChart->SeriesCount() == 0) {
                auto* line = new TLineSeries(FChart->Owner());
                line->SetName(QStringLiteral("Series%1").arg(10 + FFreed));
                line->SetParentChart(FChart);
                line->FillSampleValues(5);
            }
        } else if (what == 2 && FChart->Tools()->Count() > 0) {
            tell(QStringLiteral("a tool"));
            FreeObject(FChart->Tools()->Get(Pick(FChart->Tools()->Count())));
            ++FFreed;
        } else if (what == 3 && FChart->SeriesGroups()->Count() > 0) {
            tell(QStringLiteral("a group"));
            delete FChart->SeriesGroups()->Get(Pick(FChart->SeriesGroups()->Count()));
            ++FFreed;
        }
    }

    int Pick(int Count) { return Count <= 1 ? 0 : std::uniform_int_distribution<int>(0, Count - 1)(FRandom); }

    static void Collect(TWinControl* Parent, std::vector<TTarget>& Out) {
        for (int i = 0; i < Parent->ControlCount(); ++i) {
            TControl* c = Parent->Controls(i);
            if (!c->Visible() || !c->Enabled() || c->Width() <= 0 || c->Height() <= 0) continue;
            if (auto* w = dynamic_cast<TWinControl*>(c)) {
                if (!w->Showing() || !w->Widget()) continue;
                Out.push_back({c, w->Widget(), TRect{0, 0, c->Width(), c->Height()}});
                Collect(w, Out);
            } else if (Parent->Widget()) {
                Out.push_back({c, Parent->Widget(), c->BoundsRect()});
            }
        }
    }

    QPoint PointIn(const TRect& R) {
        return QPoint(R.Left + Pick(R.Right - R.Left), R.Top + Pick(R.Bottom - R.Top));
    }

    static void Mouse(const QPointer<QWidget>& W, QEvent::Type Type, QPoint P, Qt::MouseButton Button) {
        if (!W) return;
        const Qt::MouseButtons held =
            Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Button);
        QMouseEvent e(Type, QPointF(P), QPointF(P), QPointF(W->mapToGlobal(P)),
                      Type == QEvent::MouseMove ? Qt::NoButton : Button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(W, &e);
    }

    static void Key(const QPointer<QWidget>& W, int QtKey, Qt::KeyboardModifiers Mods, const QString& Text) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            if (!W) return;
            QKeyEvent e(type, QtKey, Mods, Text);
            QCoreApplication::sendEvent(W, &e);
        }
    }

    void Act(TCustomForm* Form) {
        std::vector<TTarget> targets;
        Collect(Form, targets);
        if (targets.empty() || !Form->Widget()) {
            ++FDone;
            return;
        }
        const TTarget& t = targets[std::size_t(Pick(int(targets.size())))];
        const QPoint p = PointIn(t.Bounds);
        const int kind = Pick(20);
        static const char* const kinds[] = {"click", "double click", "right click", "key", "drag"};
        const int k = kind < 8 ? 0 : kind < 11 ? 1 : kind < 12 ? 2 : kind < 17 ? 3 : 4;
        std::snprintf(gWhere, sizeof gWhere, "seed %u, %s mode, action %d: %s on %s (%s) at %d,%d", FSeed,
                      FTree ? "tree" : "tab", FDone, kinds[k], qPrintable(t.Control->Name()),
                      qPrintable(t.Control->ClassName()), p.x(), p.y());
        ++FDone;
        if (qEnvironmentVariableIsSet("ORVO_EDITOR_TRACE")) std::fprintf(stderr, "%d %s\n", FDepth, gWhere);
        switch (k) {
        case 0:
        case 2: {
            const Qt::MouseButton button = k == 0 ? Qt::LeftButton : Qt::RightButton;
            Mouse(t.Window, QEvent::MouseButtonPress, p, button);
            Mouse(t.Window, QEvent::MouseButtonRelease, p, button);
            break;
        }
        case 1:
            Mouse(t.Window, QEvent::MouseButtonPress, p, Qt::LeftButton);
            Mouse(t.Window, QEvent::MouseButtonRelease, p, Qt::LeftButton);
            Mouse(t.Window, QEvent::MouseButtonDblClick, p, Qt::LeftButton);
            Mouse(t.Window, QEvent::MouseButtonRelease, p, Qt::LeftButton);
            break;
        case 3: {
            static const int keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                                       Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,    Qt::Key_Space,
                                       Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F2,     Qt::Key_Backspace,
                                       Qt::Key_A,      Qt::Key_1,      Qt::Key_Minus,  Qt::Key_Plus};
            const int key = keys[Pick(int(std::size(keys)))];
            const Qt::KeyboardModifiers mods = Pick(6) == 0   ? Qt::ShiftModifier
                                               : Pick(8) == 0 ? Qt::ControlModifier
                                                              : Qt::NoModifier;
            QString text;
            if (key == Qt::Key_A || key == Qt::Key_1 || key == Qt::Key_Minus || key == Qt::Key_Plus ||
                key == Qt::Key_Space)
                text = QChar(key == Qt::Key_A ? 'a' : char(key));
            if (key == Qt::Key_Return) text = QStringLiteral("\r");
            // Keys go where the focus is when it is on this form, else to the target.
            QPointer<QWidget> to = t.Window;
            if (QWidget* focus = QApplication::focusWidget(); focus && Form->Widget()->isAncestorOf(focus))
                to = focus;
            Key(to, key, mods, text);
            break;
        }
        default: {
            // Pressed on one control, moved in steps and released over another (possibly the
            // same): the events go to the pressed window, as the mouse grab sends them.
            const TTarget& over = targets[std::size_t(Pick(int(targets.size())))];
            if (!over.Window) break;
            const QPoint end = over.Window->mapTo(t.Window->window(), PointIn(over.Bounds));
            const QPoint to = t.Window->mapFrom(t.Window->window(), end);
            Mouse(t.Window, QEvent::MouseButtonPress, p, Qt::LeftButton);
            for (int step = 1; step <= 4; ++step) {
                if (!t.Window) break;
                const QPoint at = p + (to - p) * step / 4;
                const Qt::MouseButtons held = Qt::LeftButton;
                QMouseEvent e(QEvent::MouseMove, QPointF(at), QPointF(at), QPointF(t.Window->mapToGlobal(at)),
                              Qt::NoButton, held, Qt::NoModifier);
                QCoreApplication::sendEvent(t.Window, &e);
                Application->ProcessMessages();
            }
            Mouse(t.Window, QEvent::MouseButtonRelease, to, Qt::LeftButton);
            break;
        }
        }
        // Time passes between two actions: timers due meanwhile run, posted messages arrive.
        Clock.Advance(UInt64(Pick(300)));
        Application->ProcessMessages();
    }

    unsigned FSeed;
    bool FTree;
    int FActions;
    std::mt19937 FRandom;
    int FDone = 0;
    int FDepth = 0;
    int FEditors = 0;
    int FFreed = 0;
    TChart* FChart;
    TTimer FFreeTimer{nullptr};
};

class EditChartRandomInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        environment.emplace(dir);
#ifdef ORVO_SANITIZER_DEATH_CALLBACK
        __sanitizer_set_death_callback(&TellWhere);
#endif
    }
    void TearDown() override {
#ifdef ORVO_SANITIZER_DEATH_CALLBACK
        __sanitizer_set_death_callback(nullptr);
#endif
        environment.reset();
    }

    // A chart with series of three types, two groups holding some of them and a tool.
    static TForm* MakeChart(TChart*& Chart) {
        auto* form = new TForm(nullptr, 0);
        form->SetClientSize(400, 300);
        Chart = new TChart(form);
        Chart->SetName(QStringLiteral("Chart1"));
        Chart->SetParent(form);
        Chart->SetBounds(0, 0, 400, 300);
        TChartSeries* made[] = {new TLineSeries(form), new TBarSeries(form), new TLineSeries(form),
                                new TPieSeries(form)};
        int n = 0;
        for (TChartSeries* s : made) {
            s->SetName(QStringLiteral("Series%1").arg(++n));
            s->SetParentChart(Chart);
            s->FillSampleValues(5);
        }
        TSeriesGroup* first = Chart->SeriesGroups()->Add();
        first->Add(made[0]);
        first->Add(made[1]);
        Chart->SeriesGroups()->Add()->Add(made[2]);
        auto* cursor = new TCursorTool(form);
        cursor->SetParentChart(Chart);
        return form;
    }

    void Run(unsigned Seed, bool Tree, int Actions) {
        // Each run starts from fresh options, as when its seed runs alone.
        environment.reset();
        runDir.emplace();
        ASSERT_TRUE(runDir->isValid());
        environment.emplace(*runDir);
        TeeSaveBoolOption(QStringLiteral("TreeMode"), Tree);
        TeeSaveBoolOption(QStringLiteral("SeriesGroups"), true);
        TChart* chart = nullptr;
        Owned<TForm> form(MakeChart(chart));
        TRandomInput input(Seed, Tree, Actions, chart);
        TClockOverride clock(&input.Clock);
        ModalHook modal([&](TCustomForm* f) { return input.Modal(f); });
        MessageHook message([&](const TMessageDlgRequest& r) { return input.Message(r); });
        DialogHook dialog([&](TCommonDialog* d) { return input.Dialog(d); });
        const TInputQueryHook oldQuestion = SetInputQueryHook(
            [&](const String&, const String&, String& Value) { return input.Question(Value); });
        const TPopupMenuHook oldMenu =
            SetPopupMenuHook([&](TPopupMenu* m, int, int) { return input.Menu(m); });
        // Each editor runs until it closes itself; the next one opens on the same chart.
        while (!input.Finished()) {
            const int before = input.Done();
            EditChart(form.get(), chart);
            if (input.Done() == before) break;
        }
        SetPopupMenuHook(oldMenu);
        SetInputQueryHook(oldQuestion);
        std::snprintf(gWhere, sizeof gWhere, "seed %u, %s mode, after the last action", Seed,
                      Tree ? "tree" : "tab");
        EXPECT_GE(input.Editors(), 1);
        EXPECT_EQ(input.Done(), Actions) << "seed " << Seed;
        EXPECT_GT(input.Freed(), 0) << "seed " << Seed;
        form->Show();
        Application->ProcessMessages();
        ExpectWhole(chart);
        // The editor still opens on what is left, shows its series and paints.
        Application->ProcessMessages();
        EXPECT_TRUE(WhileEditorShows<TChartEditForm>([&] { EditChart(form.get(), chart); },
                                                     [&](TChartEditForm& E) {
                                                         EXPECT_EQ(E.LBSeries->Items()->Count(),
                                                                   chart->SeriesCount());
                                                         (void)E.Widget()->grab();
                                                     }))
            << "seed " << Seed;
    }

    // Every series, tool and group the chart lists is its own and alive.
    static void ExpectWhole(TChart* Chart) {
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            EXPECT_EQ(Chart->Series(i)->ParentChart(), Chart);
        for (int i = 0; i < Chart->Tools()->Count(); ++i)
            EXPECT_EQ(Chart->Tools()->Get(i)->ParentChart(), Chart);
        for (int g = 0; g < Chart->SeriesGroups()->Count(); ++g) {
            TCustomSeriesList* list = Chart->SeriesGroups()->Get(g)->Series();
            for (int i = 0; i < list->Count(); ++i)
                EXPECT_GE(Chart->SeriesList()->IndexOf(list->Get(i)), 0);
        }
        (void)Chart->Widget()->grab();
    }

    QTemporaryDir dir;
    std::optional<QTemporaryDir> runDir;
    std::optional<EditorEnvironment> environment;
};

// The fixed runs of each mode: a seed and the number of actions it runs (a seed replays the
// same actions whatever the number, so each run goes past the action at which that seed once
// found a freed group or series used). ORVO_EDITOR_SEED=<n> runs seed n instead, for 750
// actions.
struct TFixedRun {
    unsigned Seed;
    int Actions;
};
constexpr TFixedRun kTabRuns[] = {{1, 150}, {9, 80}, {19, 120}, {38, 160}, {180, 380}};
constexpr TFixedRun kTreeRuns[] = {{1, 150}, {11, 80},  {13, 80},   {18, 220},
                                   {42, 80}, {60, 490}, {125, 350}, {156, 115}};

template <std::size_t N> std::vector<TFixedRun> Runs(const TFixedRun (&Fixed)[N]) {
    const QByteArray seed = qgetenv("ORVO_EDITOR_SEED");
    if (!seed.isEmpty()) return {{seed.toUInt(), 750}};
    return std::vector<TFixedRun>(std::begin(Fixed), std::end(Fixed));
}

TEST_F(EditChartRandomInput, TabModeSurvivesRandomInput) {
    for (const TFixedRun& run : Runs(kTabRuns)) {
        SCOPED_TRACE(run.Seed);
        Run(run.Seed, false, run.Actions);
    }
}

TEST_F(EditChartRandomInput, TreeModeSurvivesRandomInput) {
    for (const TFixedRun& run : Runs(kTreeRuns)) {
        SCOPED_TRACE(run.Seed);
        Run(run.Seed, true, run.Actions);
    }
}

} // namespace
