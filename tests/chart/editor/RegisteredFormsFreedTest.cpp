// Every form class the program registers, opened on a chart as the program opens it, while
// other code frees what it edits (the object it was opened on, or the whole chart) from a
// timer of Qt's loop. A page goes on being clicked, shown again and painted; a dialog ends
// by itself as cancelled, and each way out of one still up is taken. Nothing freed may be
// read (the sanitizers stop the program otherwise). The forms come from the class registry,
// so a form registered later joins the table, and one the table cannot open fails it.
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

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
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
            ClickAround(page);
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
        auto* line = new TLineSeries(form);
        line->SetParentChart(chart);
        line->FillSampleValues(5);
        TChartSeries* average =
            CreateNewSeries(form, chart, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass());
        average->SetDataSource(line);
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

TEST_F(RegisteredForms, EachOpensOnAChartAndLetsGoOfWhatIsFreed) {
    for (const ElementMaker& m : ElementEditors())
        for (bool freeChart : {false, true})
            RunEmbedded(m.Make, freeChart);

    // The forms opened by the editor itself rather than by an element's editor class name.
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
    struct ModalWay {
        const char* name;
        std::function<void(TForm*, TChart*)> open;
        std::function<void()> prepare;
    };
    const ModalWay ways[] = {
        {"editor", [](TForm* F, TChart* C) { EditChart(F, C); }, nullptr},
        {"series", [](TForm* F, TChart* C) { EditSeries(F, C->Series(0)); }, nullptr},
        {"source", [](TForm* F, TChart* C) { EditSeriesDataSource(F, C->Series(1)); }, nullptr},
        {"exportPage", [](TForm* F, TChart* C) { EditChartPage(F, C, cetExport); }, exportFormats},
        {"export", [](TForm* F, TChart* C) { TeeExport(F, C); }, exportFormats},
        {"printPreview", [](TForm* F, TChart* C) { ChartPreview(F, C); }, nullptr},
        // The dialogs of a chart object's parts, as the pages open them.
        {"pen", [](TForm* F, TChart* C) { EditChartPen(F, C->Title()->Pen()); }, nullptr},
        {"brush", [](TForm* F, TChart* C) { EditChartBrush(F, C->Title()->Brush()); }, nullptr},
        {"font", [](TForm* F, TChart* C) { EditTeeFontEx(F, C->Title()->Font()); }, nullptr},
        {"gradient", [](TForm* F, TChart* C) { EditTeeGradient(F, C->Title()->Gradient()); }, nullptr},
        {"shadow", [](TForm* F, TChart* C) { EditTeeShadow(F, C->Title()->Shadow()); }, nullptr},
        {"shape", [](TForm* F, TChart* C) { EditTeeCustomShape(F, C->Title()); }, nullptr},
        {"picture", [](TForm* F, TChart* C) { EditTeePicture(F, C->BackWall()->Picture()); }, nullptr},
        {"filters", [](TForm* F, TChart* C) { ShowFiltersEditor(F, C->BackWall()->Picture()); }, nullptr},
    };
    for (const ModalWay& w : ways)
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

} // namespace
