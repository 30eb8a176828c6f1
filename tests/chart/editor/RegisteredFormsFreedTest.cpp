// Every form class the program registers, opened on a chart as the program opens it, while
// other code frees what it edits (the object it was opened on, or the whole chart) from a
// timer of Qt's loop. A page goes on being clicked, shown again and painted; a dialog ends
// by itself as cancelled, and each way out of one still up is taken. Nothing freed may be
// read (the sanitizers stop the program otherwise). The forms come from the class registry,
// so a form registered later joins the table, and one the table cannot open fails it.
//
// Then every dialog those forms open, found from their controls: each tab, each list row and
// each enabled button of every form a way in shows is tried (a dialog so opened is tried in
// turn) with the modal-form hook noting which click opens which dialog. Each such click is then
// made again on a new chart with the dialog really shown, the chart or the object the way in
// edits is freed under it, and the dialogs are left one by one, innermost first, by each way
// out: the handlers that opened them go on from where they stopped.
#include "EditorBaseTestSupport.h"
#include "EditorFreedTestSupport.h"
#include "EditorPagesTestSupport.h"

#include "chart/editor/BackImageEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/CustomShapeEditor.h"
#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/FormTeePage.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/TeeExportForm.h"
#include "chart/editor/TeeExportFormBase.h"
#include "chart/editor/TeeFontEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Menus.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/TabControl.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace editortest;

namespace {

// Runs Step from a timer of Qt's loop, as a program's own timer runs.
void FromLoop(const std::function<void()>& Step) {
    QEventLoop loop;
    QTimer::singleShot(1, &loop, [&] {
        Step();
        loop.quit();
    });
    loop.exec();
}

// Every form in Root's components, Root included, at any depth.
void CollectForms(TComponent* Root, std::set<TClass>& Found) {
    if (auto* f = dynamic_cast<TCustomForm*>(Root)) Found.insert(f->ClassType());
    for (int i = 0; i < Root->ComponentCount(); ++i)
        CollectForms(Root->Components(i), Found);
}

void CollectShownForms(std::set<TClass>& Found) {
    for (int i = 0; i < Screen->FormCount(); ++i)
        CollectForms(Screen->Forms(i), Found);
}

// The series the modal ways in are opened on: a line series and the average of it.
void AddLineAndAverage(TForm* Form, TChart* Chart) {
    auto* line = new TLineSeries(Form);
    line->SetParentChart(Chart);
    line->FillSampleValues(5);
    TChartSeries* average =
        CreateNewSeries(Form, Chart, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass());
    average->SetDataSource(line);
}

struct RegisteredForms : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<EditorEnvironment> environment;
    // The form classes seen open on a chart.
    std::set<TClass> seen;

    void SetUp() override {
        environment = std::make_unique<EditorEnvironment>(dir);
        TeeSaveBoolOption(QStringLiteral("TreeMode"), false);
    }
    void TearDown() override { environment.reset(); }

    // A page embedded as the program embeds an element's editor, on Element of a chart that
    // MakeChart fills; Free frees what goes while the page shows.
    void RunEmbedded(const std::function<TObject*(TForm*, TChart*)>& Make, bool FreeChart) {
        TForm* form = nullptr;
        TChart* chart = NewChartOnForm(form);
        form->Show();
        TObject* element = Make(form, chart);
        ASSERT_NE(element, nullptr);
        auto* host = new TForm(nullptr, 0);
        host->SetClientSize(500, 400);
        host->Show();
        TCustomForm* page = TeeCreateEditorForm(element, host);
        ASSERT_NE(page, nullptr);
        // The page and the forms it embeds in turn.
        CollectForms(host, seen);
        SCOPED_TRACE(page->ClassName().toStdString() + (FreeChart ? " chart freed" : " element freed"));
        Application->ProcessMessages();
        const TComponentWatch watch{page};
        FromLoop([&] {
            if (FreeChart)
                FreeObject(std::exchange(form, nullptr));
            else
                FreeObject(element);
        });
        // The page declares what it edits: it knows that it went.
        if (watch.Alive(page)) {
            EXPECT_TRUE(page->EditedFreed()) << "the page did not hear that what it edits went";
            // Each tab chosen, painted and clicked through.
            ClickAround(page, true);
        }
        // Shown again, as when the user comes back to its tab, and painted.
        host->Hide();
        host->Show();
        Application->ProcessMessages();
        if (watch.Alive(page)) ClickAround(page);
        (void)host->Widget()->grab();
        delete host;
        delete form;
    }

    // A modal way in: Open shows the editor or dialog; Prepare runs once it shows; then the
    // chart goes. Every modal form must end by itself; Way is taken on any still up.
    void RunModal(const char* Name, const std::function<void(TForm*, TChart*)>& Open,
                  const std::function<void()>& Prepare, TWayOut Way) {
        SCOPED_TRACE(std::string(Name) + " " + WayOutName(Way));
        TForm* form = nullptr;
        TChart* chart = NewChartOnForm(form);
        AddLineAndAverage(form, chart);
        form->Show();
        bool shown = false;
        std::vector<String> stillUp;
        TLoopSteps steps({[&] {
                              shown = true;
                              if (Prepare) Prepare();
                              CollectShownForms(seen);
                          },
                          [&] { FreeObject(std::exchange(form, nullptr)); },
                          [&] {
                              for (int i = 0; i < Screen->FormCount(); ++i) {
                                  TCustomForm* f = Screen->Forms(i);
                                  if (!f->FormState().Contains(fsModal)) continue;
                                  if (!f->EditedFreed()) stillUp.push_back(f->ClassName());
                                  LeaveBy(f, Way);
                              }
                          }});
        // The chart's own form: the way in is given the chart it shows.
        Open(form, chart);
        EXPECT_TRUE(shown);
        EXPECT_EQ(stillUp, std::vector<String>()) << "a form stayed up without its chart";
        EXPECT_FALSE(steps.LeftOpen());
        delete form;
    }
};

// The element whose editor form is FormClass: a series of each registered type, each
// function, each tool. Null when none names it.
struct ElementMaker {
    TClass FormClass;
    std::function<TObject*(TForm*, TChart*)> Make;
};

std::vector<ElementMaker> ElementEditors() {
    std::vector<ElementMaker> makers;
    std::set<TClass> found;
    auto note = [&](TObject* Element, std::function<TObject*(TForm*, TChart*)> Make) {
        TClass cls = TeeEditorFormClass(Element);
        if (cls && found.insert(cls).second) makers.push_back({cls, std::move(Make)});
    };
    TForm* form = nullptr;
    TChart* chart = NewChartOnForm(form);
    for (int i = 0; i < TeeSeriesTypes()->Count(); ++i) {
        TTeeSeriesType* type = TeeSeriesTypes()->Get(i);
        // A function registered alone is shown by a line series.
        const TClass seriesClass = type->SeriesClass ? type->SeriesClass : TLineSeries::StaticClass();
        const TClass functionClass = type->FunctionClass;
        auto make = [seriesClass, functionClass](TForm* Form, TChart* Chart) -> TChartSeries* {
            TChartSeries* s = CreateNewSeries(Form, Chart, seriesClass, functionClass);
            if (!functionClass) s->FillSampleValues(5);
            return s;
        };
        TChartSeries* series = make(form, chart);
        note(series, make);
        if (series->FunctionType())
            note(series->FunctionType(), [make](TForm* Form, TChart* Chart) -> TObject* {
                return make(Form, Chart)->FunctionType();
            });
    }
    for (int i = 0; i < TeeToolTypes()->Count(); ++i) {
        const TClass toolClass = TeeToolTypes()->Get(i);
        if (!toolClass->CreateComponent) continue;
        auto make = [toolClass](TForm* Form, TChart* Chart) -> TObject* {
            auto* tool = static_cast<TTeeCustomTool*>(toolClass->CreateComponent(Form));
            tool->SetParentChart(Chart);
            return tool;
        };
        note(make(form, chart), make);
    }
    delete form;
    return makers;
}

// The forms opened by the editor itself rather than by an element's editor class name, on a
// chart that AddLineAndAverage filled; Edited is the object the way edits that other code may
// free besides the chart (null: the chart alone).
struct ModalWay {
    const char* name;
    std::function<void(TForm*, TChart*)> open;
    std::function<void()> prepare;
    std::function<TObject*(TChart*)> edited;
};

std::vector<ModalWay> ModalWays() {
    // Each picture format of an export dialog or page shows its options form.
    const auto exportFormats = [] {
        std::function<void(TComponent*)> visit = [&](TComponent* C) {
            if (auto* dialog = dynamic_cast<TTeeExportFormBase*>(C))
                for (int row = 0; row < dialog->LBFormat->Items()->Count(); ++row) {
                    dialog->LBFormat->SetItemIndex(row);
                    dialog->LBFormatClick(dialog->LBFormat);
                }
            for (int i = 0; i < C->ComponentCount(); ++i)
                visit(C->Components(i));
        };
        for (int i = 0; i < Screen->FormCount(); ++i)
            visit(Screen->Forms(i));
    };
    const auto series = [](int Index) { return [Index](TChart* C) -> TObject* { return C->Series(Index); }; };
    return {
        {"editor", [](TForm* F, TChart* C) { EditChart(F, C); }, nullptr, series(0)},
        {"series", [](TForm* F, TChart* C) { EditSeries(F, C->Series(0)); }, nullptr, series(0)},
        {"source", [](TForm* F, TChart* C) { EditSeriesDataSource(F, C->Series(1)); }, nullptr, series(1)},
        {"exportPage", [](TForm* F, TChart* C) { EditChartPage(F, C, cetExport); }, exportFormats, nullptr},
        {"export", [](TForm* F, TChart* C) { TeeExport(F, C); }, exportFormats, nullptr},
        {"printPreview", [](TForm* F, TChart* C) { ChartPreview(F, C); }, nullptr, nullptr},
        // The dialogs of a chart object's parts, as the pages open them.
        {"pen", [](TForm* F, TChart* C) { EditChartPen(F, C->Title()->Pen()); }, nullptr, nullptr},
        {"brush", [](TForm* F, TChart* C) { EditChartBrush(F, C->Title()->Brush()); }, nullptr, nullptr},
        {"font", [](TForm* F, TChart* C) { EditTeeFontEx(F, C->Title()->Font()); }, nullptr, nullptr},
        {"gradient", [](TForm* F, TChart* C) { EditTeeGradient(F, C->Title()->Gradient()); }, nullptr,
         nullptr},
        {"shadow", [](TForm* F, TChart* C) { EditTeeShadow(F, C->Title()->Shadow()); }, nullptr, nullptr},
        {"shape", [](TForm* F, TChart* C) { EditTeeCustomShape(F, C->Title()); }, nullptr, nullptr},
        {"picture", [](TForm* F, TChart* C) { EditTeePicture(F, C->BackWall()->Picture()); }, nullptr,
         nullptr},
        {"filters", [](TForm* F, TChart* C) { ShowFiltersEditor(F, C->BackWall()->Picture()); }, nullptr,
         nullptr},
    };
}

// ---- the dialogs the forms open

// A way in to a form on a new chart: a modal way, or an element's editor page embedded in a
// host form (Page: the element's maker).
struct DialogWayIn {
    std::string Name;
    const ModalWay* Modal = nullptr;
    std::function<TObject*(TForm*, TChart*)> Page;
};

// One thing a user does on a form the way in shows: a tab chosen, a list row clicked or a
// button clicked. The control is found again in a new run by the form it lies in (0: the way's
// top form; k: the k-th dialog the acts opened) and the indices of its parents' controls.
enum class TDialogActKind { Tab, Row, Click };
struct DialogAct {
    int Form = 0;
    std::vector<int> Path;
    TDialogActKind Kind = TDialogActKind::Click;
    int Choice = 0;
    std::string Label;
};

// A dialog one of the forms opens: the acts from the way's top form to the click that opens it.
struct DialogCase {
    std::size_t Way = 0;
    std::vector<DialogAct> Acts;
    String DialogClass;
};

TControl* DialogActControl(TWinControl* Root, const std::vector<int>& Path) {
    TControl* c = Root;
    for (int i : Path) {
        auto* w = dynamic_cast<TWinControl*>(c);
        if (!w || i >= w->ControlCount()) return nullptr;
        c = w->Controls(i);
    }
    return c;
}

// Whether the user can reach the control: shown, and it and every parent enabled.
bool DialogActReachable(TControl* C) {
    if (!C->Showing()) return false;
    for (TControl* c = C; c; c = c->Parent())
        if (!c->Enabled()) return false;
    return true;
}

bool DialogActButton(TControl* C) {
    return dynamic_cast<TButton*>(C) || dynamic_cast<TSpeedButton*>(C);
}

std::string DialogActLabel(TControl* C, TDialogActKind Kind, int Choice) {
    std::string label;
    if (TComponent* owner = C->Owner()) label = owner->ClassName().toStdString() + "/";
    label += C->Name().isEmpty() ? C->ClassName().toStdString() : C->Name().toStdString();
    if (Kind == TDialogActKind::Tab) label += " tab " + std::to_string(Choice);
    if (Kind == TDialogActKind::Row) label += " row " + std::to_string(Choice);
    return label;
}

// The control Act acts on in Root, when it is there and the user can reach it: the one the
// finder acted on, found at the same place under the same name.
TControl* DialogActTarget(TWinControl* Root, const DialogAct& Act) {
    TControl* c = DialogActControl(Root, Act.Path);
    if (!c || !DialogActReachable(c) || DialogActLabel(c, Act.Kind, Act.Choice) != Act.Label) return nullptr;
    return c;
}

// Does Act on Root as the user does; false when its control is not there to act on.
bool DoDialogAct(TWinControl* Root, const DialogAct& Act) {
    TControl* c = DialogActTarget(Root, Act);
    if (!c) return false;
    switch (Act.Kind) {
    case TDialogActKind::Tab: {
        auto* tabs = dynamic_cast<TCustomTabControl*>(c);
        if (!tabs || Act.Choice >= tabs->Tabs()->Count()) return false;
        const TRect r = tabs->TabRect(Act.Choice);
        if (r.IsEmpty()) return false;
        Click(tabs, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        return true;
    }
    case TDialogActKind::Row: {
        auto* list = dynamic_cast<TCustomListBox*>(c);
        if (!list || Act.Choice >= list->Items()->Count()) return false;
        // A row already chosen is not clicked again: a second click on a row may toggle
        // what the first set (a series' check box), and the acts are done again in turn.
        if (list->ItemIndex() == Act.Choice) return true;
        const TRect r = list->ItemRect(Act.Choice);
        Click(list, r.Left + 30, (r.Top + r.Bottom) / 2);
        return true;
    }
    case TDialogActKind::Click:
        if (!DialogActButton(c)) return false;
        Click(c);
        return true;
    }
    return false;
}

std::string DialogCaseName(const DialogCase& Case) {
    std::string name;
    for (const DialogAct& a : Case.Acts)
        name += (name.empty() ? "" : " > ") + a.Label;
    return name + " opens " + Case.DialogClass.toStdString();
}

// Finds the dialogs of one way in: every tab, list row and enabled button of the forms it
// shows is tried, each after the tabs and rows that showed it, while the modal-form hook notes
// each dialog a click opens and answers Cancel. A dialog class met the first time is shown and
// tried in the same way.
class DialogFinder {
public:
    DialogFinder(std::size_t Way, std::vector<DialogCase>& Cases, std::set<String>& Tried)
        : FWay(Way), FCases(Cases), FTried(Tried) {}

    // The modal-form hook of the way: the first form is the way's own.
    int Modal(TCustomForm* Form) {
        if (FForms.empty()) {
            Try(Form);
            return mrCancel;
        }
        FCases.push_back({FWay, FAt, Form->ClassName()});
        if (FTried.insert(Form->ClassName()).second) Try(Form);
        return mrCancel;
    }
    // Tries the form Root, shown already (an embedded page's host).
    void Try(TCustomForm* Root) {
        const std::vector<DialogAct> at = FAt;
        FForms.push_back(Root);
        if (!Root->Showing()) Root->Show();
        Application->ProcessMessages();
        TryShown(int(FForms.size()) - 1, at);
        Root->Hide();
        FForms.pop_back();
        FAt = at;
    }

private:
    struct TJob {
        std::vector<int> Path;
        TDialogActKind Kind;
        int Choice;
    };

    void TryShown(int FormIndex, const std::vector<DialogAct>& Before) {
        TCustomForm* root = FForms[FormIndex];
        // The acts on this form that showed each control first.
        std::map<std::vector<int>, std::vector<DialogAct>> shownBy;
        std::deque<TJob> jobs;
        std::vector<int> path;
        std::function<void(TWinControl*, const std::vector<DialogAct>&)> gather =
            [&](TWinControl* Parent, const std::vector<DialogAct>& By) {
                for (int i = 0; i < Parent->ControlCount(); ++i) {
                    TControl* c = Parent->Controls(i);
                    path.push_back(i);
                    if (DialogActReachable(c)) {
                        if (shownBy.emplace(path, By).second) {
                            if (auto* tabs = dynamic_cast<TCustomTabControl*>(c))
                                for (int t = 0; t < tabs->Tabs()->Count(); ++t)
                                    jobs.push_back({path, TDialogActKind::Tab, t});
                            else if (auto* list = dynamic_cast<TCustomListBox*>(c))
                                for (int row = 0; row < list->Items()->Count(); ++row)
                                    jobs.push_back({path, TDialogActKind::Row, row});
                            else if (DialogActButton(c))
                                // Clicked before any other tab or row is chosen, while
                                // what showed the button still shows.
                                jobs.push_front({path, TDialogActKind::Click, 0});
                        }
                        if (auto* w = dynamic_cast<TWinControl*>(c)) gather(w, By);
                    }
                    path.pop_back();
                }
            };
        gather(root, {});
        const TComponentWatch rootWatch{root};
        while (!jobs.empty() && rootWatch.Alive(root)) {
            const TJob job = jobs.front();
            jobs.pop_front();
            std::vector<DialogAct> by = shownBy[job.Path];
            for (const DialogAct& a : by)
                DoDialogAct(root, a);
            TControl* c = DialogActControl(root, job.Path);
            if (!c || !DialogActReachable(c)) continue;
            const DialogAct act{FormIndex, job.Path, job.Kind, job.Choice,
                                DialogActLabel(c, job.Kind, job.Choice)};
            FAt = Before;
            FAt.insert(FAt.end(), by.begin(), by.end());
            FAt.push_back(act);
            DoDialogAct(root, act);
            Application->ProcessMessages();
            if (!rootWatch.Alive(root)) break;
            // A button may close its form: it is shown again for the controls left to try.
            if (!root->Showing()) root->Show();
            // Only tabs and rows lead on: a click done again would add, delete or open again.
            if (act.Kind == TDialogActKind::Click) continue;
            by.push_back(act);
            gather(root, by);
        }
    }

    std::size_t FWay;
    std::vector<DialogCase>& FCases;
    std::set<String>& FTried;
    std::vector<TCustomForm*> FForms;
    // The acts that lead to what is being tried now.
    std::vector<DialogAct> FAt;
};

// Answers every question, file dialog, menu and input query of the dialogs' runs as a user
// who cancels them.
struct DialogsCancelled {
    MessageHook messages{[](const TMessageDlgRequest&) { return int(mrCancel); }};
    DialogHook files{[](TCommonDialog*) { return false; }};
    TPopupMenuHook oldMenu = SetPopupMenuHook([](TPopupMenu*, int, int) -> TMenuItem* { return nullptr; });
    TInputQueryHook oldQuery = SetInputQueryHook([](const String&, const String&, String&) { return false; });
    ~DialogsCancelled() {
        SetPopupMenuHook(oldMenu);
        SetInputQueryHook(oldQuery);
    }
};

// The button Escape clicks on Parent's form, if any.
TButton* CancelButton(TWinControl* Parent) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* c = Parent->Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c); b && b->Cancel()) return b;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TButton* b = CancelButton(w)) return b;
    }
    return nullptr;
}

// Opens Way on a new chart and does the case's acts from Qt's loop, as the user does them;
// under the dialog the last one opened, frees the chart (or the object the way edits);
// then leaves the dialogs still up by Out, one at a time, innermost first.
void RunDialogCase(const DialogWayIn& Way, const DialogCase& Case, bool FreeChart, TWayOut Out) {
    SCOPED_TRACE(Way.Name + ": " + DialogCaseName(Case) +
                 (FreeChart ? ", chart freed, " : ", edited object freed, ") + WayOutName(Out));
    TForm* form = nullptr;
    TChart* chart = NewChartOnForm(form);
    TObject* edited = nullptr;
    if (Way.Modal) {
        AddLineAndAverage(form, chart);
        if (Way.Modal->edited) edited = Way.Modal->edited(chart);
    } else {
        edited = Way.Page(form, chart);
    }
    form->Show();
    TForm* host = nullptr;
    TCustomForm* page = nullptr;
    if (!Way.Modal) {
        host = new TForm(nullptr, 0);
        host->SetClientSize(500, 400);
        host->Show();
        page = TeeCreateEditorForm(edited, host);
    }
    const TComponentWatch pageWatch{page};
    // The way's top form, then each dialog in the order the acts opened them.
    std::vector<TCustomForm*> forms;
    TComponentWatch formsWatch;
    const auto takeNew = [&] {
        if (forms.empty() && host) {
            forms.push_back(host);
            formsWatch.Watch(host);
        }
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (TCustomForm* f = Screen->Forms(i);
                f->FormState().Contains(fsModal) && std::find(forms.begin(), forms.end(), f) == forms.end()) {
                forms.push_back(f);
                formsWatch.Watch(f);
            }
    };
    bool acted = true, opened = false;
    std::vector<std::function<void()>> steps;
    for (const DialogAct& act : Case.Acts)
        steps.push_back([&, act] {
            // The form settles as the user sees it (the finder acted on it so).
            Application->ProcessMessages();
            takeNew();
            if (!acted) return;
            acted = act.Form < int(forms.size()) && formsWatch.Alive(forms[act.Form]) &&
                    DoDialogAct(forms[act.Form], act);
            EXPECT_TRUE(acted) << "the control is not there to act on: " << act.Label;
        });
    // The dialog the last act opens is up.
    const auto dialogUp = [&] {
        TCustomForm* dialog = forms.empty() ? nullptr : forms.back();
        return dialog && formsWatch.Alive(dialog) && dialog->ClassName() == Case.DialogClass &&
               dialog->FormState().Contains(fsModal) && dialog->Showing();
    };
    steps.push_back([&] {
        takeNew();
        opened = acted && dialogUp();
        if (!opened) return;
        if (FreeChart)
            FreeObject(std::exchange(form, nullptr));
        else
            FreeObject(std::exchange(edited, nullptr));
    });
    for (std::size_t i = 0; i <= Case.Acts.size(); ++i)
        steps.push_back([&] {
            for (auto f = forms.rbegin(); f != forms.rend(); ++f)
                if (formsWatch.Alive(*f) && (*f)->FormState().Contains(fsModal)) {
                    // Escape reaches a Cancel button; a dialog without one (the filters
                    // dialog has OK alone) is left by its close box instead.
                    LeaveBy(*f, Out == TWayOut::Escape && !CancelButton(*f) ? TWayOut::CloseBox : Out);
                    return;
                }
        });
    TLoopSteps run(std::move(steps));
    // A dialog that was left or heard its object go ends its loop before the next step: a
    // step run inside that loop would take the dialog for one still up.
    // Each act waits for what the act before it shows (a page a tab builds, the dialog a
    // click opens), and the chart goes once the dialog is up.
    run.Ready = [&] {
        for (auto f = forms.rbegin(); f != forms.rend(); ++f)
            if (formsWatch.Alive(*f) && (*f)->FormState().Contains(fsModal)) {
                if ((*f)->ModalResult() != mrNone) return false;
                break;
            }
        const std::size_t next = run.NextStep();
        if (!acted || next > Case.Acts.size()) return true;
        takeNew();
        if (next == Case.Acts.size()) return dialogUp();
        const DialogAct& act = Case.Acts[next];
        return act.Form < int(forms.size()) && formsWatch.Alive(forms[act.Form]) &&
               DialogActTarget(forms[act.Form], act);
    };
    if (Way.Modal)
        Way.Modal->open(form, chart);
    else
        while (!run.Finished())
            Application->HandleMessage();
    EXPECT_TRUE(opened) << "the acts did not open the dialog";
    EXPECT_FALSE(run.LeftOpen()) << "a dialog stayed up after its way out";
    if (opened && pageWatch.Alive(page)) {
        EXPECT_TRUE(page->EditedFreed()) << "the page did not hear that what it edits went";
        ClickAround(page);
    }
    delete host;
    delete form;
}

// Finds the dialogs of way in number Index (see DialogFinder) on a new chart.
void FindDialogs(std::size_t Index, const DialogWayIn& Way, std::vector<DialogCase>& Cases,
                 std::set<String>& Tried) {
    TForm* form = nullptr;
    TChart* chart = NewChartOnForm(form);
    DialogFinder finder(Index, Cases, Tried);
    const ModalHook hook([&](TCustomForm* F) { return finder.Modal(F); });
    if (Way.Modal) {
        AddLineAndAverage(form, chart);
        form->Show();
        Way.Modal->open(form, chart);
    } else {
        TObject* element = Way.Page(form, chart);
        form->Show();
        auto* host = new TForm(nullptr, 0);
        host->SetClientSize(500, 400);
        host->Show();
        TeeCreateEditorForm(element, host);
        finder.Try(host);
        delete host;
    }
    delete form;
}

TEST_F(RegisteredForms, EachOpensOnAChartAndLetsGoOfWhatIsFreed) {
    for (const ElementMaker& m : ElementEditors())
        for (bool freeChart : {false, true})
            RunEmbedded(m.Make, freeChart);

    for (const ModalWay& w : ModalWays())
        for (TWayOut way : {TWayOut::Ok, TWayOut::Cancel, TWayOut::CloseBox, TWayOut::Escape})
            RunModal(w.name, w.open, w.prepare, way);

    // Every registered form was opened by one of the ways above, or is registered as the
    // ancestor of one that was (registering a class registers its ancestors), or is a form of
    // the control library that edits no chart object.
    const std::set<String> notEditors{QStringLiteral("TXcForm"), QStringLiteral("TXcExForm"),
                                      QStringLiteral("TXcCustomThreadDialogForm")};
    for (TClass cls : RegisteredClasses()) {
        if (!cls->InheritsFrom(TCustomForm::StaticClass()) || cls == TCustomForm::StaticClass() ||
            cls == TForm::StaticClass() || seen.count(cls) || notEditors.count(cls->ClassName()))
            continue;
        const bool ancestor = std::any_of(seen.begin(), seen.end(),
                                          [cls](TClass s) { return s != cls && s->InheritsFrom(cls); });
        EXPECT_TRUE(ancestor) << "no way in the table opens the registered form "
                              << cls->ClassName().toStdString();
    }
}

// The dialog runs are many, each on a new chart: they are split into parts that CTest's shards of
// the program run side by side. Each part finds every dialog (under the sanitizers a minute on
// a busy machine) and runs every kDialogParts-th of the runs, so that the parts together run each
// one once. Every part pays for the finding again (a fifth of a part's time): eight parts keep
// each, and the random-input test that shares a shard with the first, well inside the shard's
// timeout when sixteen shards share two cores under the sanitizers.
constexpr int kDialogParts = 8;

struct RegisteredFormsDialogs : RegisteredForms, ::testing::WithParamInterface<int> {};

TEST_P(RegisteredFormsDialogs, EachDialogTheyOpenLetsGoOfWhatIsFreed) {
    const DialogsCancelled cancelled;
    const std::vector<ModalWay> modal = ModalWays();
    std::vector<DialogWayIn> ways;
    for (const ModalWay& w : modal)
        ways.push_back({w.name, &w, nullptr});
    for (const ElementMaker& m : ElementEditors())
        ways.push_back({m.FormClass->ClassName().toStdString(), nullptr, m.Make});
    std::vector<DialogCase> cases;
    std::set<String> tried;
    for (std::size_t i = 0; i < ways.size(); ++i)
        FindDialogs(i, ways[i], cases, tried);
    // The finder reaches the dialogs of a page that a form shows only on a list's choice.
    EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [](const DialogCase& c) {
        return c.DialogClass == QStringLiteral("TFiltersEditor") &&
               std::any_of(c.Acts.begin(), c.Acts.end(),
                           [](const DialogAct& a) { return a.Label.rfind("TBMPOptions/", 0) == 0; });
    })) << "the bitmap options' filters dialog was not found";

    struct DialogRun {
        const DialogCase* Case;
        bool FreeChart;
        TWayOut Out;
    };
    std::vector<DialogRun> runs;
    for (const DialogCase& c : cases) {
        const DialogWayIn& way = ways[c.Way];
        for (bool freeChart : {true, false}) {
            if (!freeChart && way.Modal && !way.Modal->edited) continue;
            for (TWayOut out : {TWayOut::Ok, TWayOut::Cancel, TWayOut::CloseBox, TWayOut::Escape})
                runs.push_back({&c, freeChart, out});
        }
    }
    for (std::size_t i = std::size_t(GetParam()); i < runs.size(); i += kDialogParts)
        RunDialogCase(ways[runs[i].Case->Way], *runs[i].Case, runs[i].FreeChart, runs[i].Out);
}

INSTANTIATE_TEST_SUITE_P(Part, RegisteredFormsDialogs, ::testing::Range(0, kDialogParts));

} // namespace
