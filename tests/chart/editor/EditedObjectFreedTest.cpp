// What the editor edits, freed while the editor or one of its dialogs shows: the chart, a
// series, a custom axis, a tool, a series group, the series list itself. Every case runs
// through real modal loops, its steps fired by Qt timers inside whatever loop runs then, as a
// program's own timers fire. Then the user goes on clicking: no freed object may be read
// (the sanitizers stop the program otherwise), a page shows the chart without what went, a
// dialog ends as cancelled, and the editor closes when its chart goes.
#include "EditorBaseTestSupport.h"
#include "EditorFreedTestSupport.h"
#include "EditorPagesTestSupport.h"

#include "chart/editor/AntiAliasEditor.h"
#include "chart/editor/BackImageEditor.h"
#include "chart/editor/BaseSourceEditor.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/CustomShapeEditor.h"
#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/FormTeeAxis.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/FormTeeTitle.h"
#include "chart/editor/FormTeeTools.h"
#include "chart/editor/FormTeeWall.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/SeriesToolEditor.h"
#include "chart/editor/TeeExportForm.h"
#include "chart/editor/TeeFuncEditor.h"
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/export/TeeExportData.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SpeedButton.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

using namespace editortest;

namespace {

// A chart on a form: a line series, a bar series and an average of the line, a custom axis,
// a cursor tool and two groups.
struct EditedObjectFreed : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<EditorEnvironment> environment;
    TForm* form = nullptr;
    TChart* chart = nullptr;
    TLineSeries* line = nullptr;
    TBarSeries* bar = nullptr;
    TChartSeries* average = nullptr;
    TChartAxis* custom = nullptr;
    TCursorTool* tool = nullptr;

    void SetUp() override {
        environment = std::make_unique<EditorEnvironment>(dir);
        TeeSaveBoolOption(QStringLiteral("TreeMode"), false);
        TeeSaveBoolOption(QStringLiteral("SeriesGroups"), true);
        chart = NewChartOnForm(form);
        line = new TLineSeries(form);
        line->SetName(QStringLiteral("Series1"));
        line->SetParentChart(chart);
        line->FillSampleValues(5);
        bar = new TBarSeries(form);
        bar->SetName(QStringLiteral("Series2"));
        bar->SetParentChart(chart);
        bar->FillSampleValues(5);
        average = CreateNewSeries(form, chart, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass());
        average->SetDataSource(line);
        custom = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
        TSeriesGroup* first = chart->SeriesGroups()->Add();
        first->SetName(QStringLiteral("First"));
        first->Add(line);
        TSeriesGroup* second = chart->SeriesGroups()->Add();
        second->SetName(QStringLiteral("Second"));
        second->Add(bar);
        tool = new TCursorTool(form);
        tool->SetParentChart(chart);
        form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        delete form;
        environment.reset();
    }
    void freeChart() {
        FreeObject(chart);
        chart = nullptr;
    }
};

// ---- the chart freed while a page of the editor shows ------------------------------------

struct ChartPageCase {
    const char* Name;
    // Opens the editor on the page.
    std::function<void(EditedObjectFreed&)> Open;
    bool Tree;
};

void PrintTo(const ChartPageCase& C, std::ostream* Os) {
    *Os << C.Name << (C.Tree ? " (tree)" : " (tabs)");
}

struct ChartFreedOnPage : EditedObjectFreed, ::testing::WithParamInterface<ChartPageCase> {};

// The editor closes by itself, and the clicks that follow on its pages read nothing of the
// chart.
TEST_P(ChartFreedOnPage, EditorClosesAndPagesReadNothingOfIt) {
    TeeSaveBoolOption(QStringLiteral("TreeMode"), GetParam().Tree);
    bool shown = false;
    TLoopSteps steps({[&] {
        TChartEditForm* editor = ShownModal<TChartEditForm>();
        ASSERT_NE(editor, nullptr);
        shown = true;
        freeChart();
        // The next clicks, before the editor's loop sees that it ends.
        ClickAround(editor);
    }});
    GetParam().Open(*this);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(steps.LeftOpen()) << "the editor stayed open without its chart";
}

std::vector<ChartPageCase> ChartPages() {
    auto page = [](int Index) {
        return [Index](EditedObjectFreed& T) { EditChartPage(T.form, T.chart, Index); };
    };
    std::vector<ChartPageCase> cases;
    for (bool tree : {false, true}) {
        cases.push_back({"SeriesList", page(cetMain), tree});
        cases.push_back({"General", page(cetGeneral), tree});
        cases.push_back({"Axis", [](EditedObjectFreed& T) { EditChartAxis(T.form, T.custom); }, tree});
        cases.push_back({"Titles", page(cetTitles), tree});
        cases.push_back({"Legend", page(cetLegend), tree});
        cases.push_back({"Panel", page(cetPanel), tree});
        cases.push_back({"Paging", page(cetPaging), tree});
        cases.push_back({"Walls", page(cetWalls), tree});
        cases.push_back({"3D", page(cet3D), tree});
        cases.push_back({"Data", page(cetSeriesData), tree});
        cases.push_back({"Tools", [](EditedObjectFreed& T) { EditChartTool(T.form, T.tool); }, tree});
        cases.push_back({"LineSeries", [](EditedObjectFreed& T) { EditSeries(T.form, T.line); }, tree});
        cases.push_back({"BarSeries", [](EditedObjectFreed& T) { EditSeries(T.form, T.bar); }, tree});
        cases.push_back(
            {"SeriesMarks", [](EditedObjectFreed& T) { EditSeriesMarks(T.form, T.line, true); }, tree});
        cases.push_back(
            {"FunctionSource", [](EditedObjectFreed& T) { EditSeriesDataSource(T.form, T.average); }, tree});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Pages, ChartFreedOnPage, ::testing::ValuesIn(ChartPages()),
                         [](const ::testing::TestParamInfo<ChartPageCase>& I) {
                             return std::string(I.param.Name) + (I.param.Tree ? "Tree" : "Tabs");
                         });

// ---- an object of the chart freed while its page shows ----------------------------------

struct ObjectPageCase {
    const char* Name;
    std::function<void(EditedObjectFreed&)> Open;
    // Frees the object the page edits.
    std::function<void(EditedObjectFreed&)> Free;
};

void PrintTo(const ObjectPageCase& C, std::ostream* Os) {
    *Os << C.Name;
}

struct ObjectFreedOnPage : EditedObjectFreed, ::testing::WithParamInterface<ObjectPageCase> {};

// The page drops the object and the editor stays open on the chart without it.
TEST_P(ObjectFreedOnPage, PageShowsTheChartWithoutIt) {
    bool shown = false;
    int listed = -1;
    TLoopSteps steps({[&] {
                          TChartEditForm* editor = ShownModal<TChartEditForm>();
                          ASSERT_NE(editor, nullptr);
                          shown = true;
                          GetParam().Free(*this);
                          ClickAround(editor);
                      },
                      [&] {
                          TChartEditForm* editor = ShownModal<TChartEditForm>();
                          ASSERT_NE(editor, nullptr) << "the editor closed with its chart still there";
                          ClickAround(editor);
                          listed = editor->LBSeries->Items()->Count();
                          editor->SetModalResult(mrCancel);
                      }});
    GetParam().Open(*this);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(steps.LeftOpen());
    EXPECT_EQ(listed, chart->SeriesCount());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, ObjectFreedOnPage,
    ::testing::Values(
        ObjectPageCase{"LineSeries", [](EditedObjectFreed& T) { EditSeries(T.form, T.line); },
                       [](EditedObjectFreed& T) { FreeObject(std::exchange(T.line, nullptr)); }},
        ObjectPageCase{"FunctionSeries",
                       [](EditedObjectFreed& T) { EditSeriesDataSource(T.form, T.average); },
                       [](EditedObjectFreed& T) { FreeObject(std::exchange(T.average, nullptr)); }},
        ObjectPageCase{"CustomAxis", [](EditedObjectFreed& T) { EditChartAxis(T.form, T.custom); },
                       [](EditedObjectFreed& T) { delete std::exchange(T.custom, nullptr); }},
        ObjectPageCase{"Tool", [](EditedObjectFreed& T) { EditChartTool(T.form, T.tool); },
                       [](EditedObjectFreed& T) { FreeObject(std::exchange(T.tool, nullptr)); }},
        ObjectPageCase{"Group", [](EditedObjectFreed& T) { EditChart(T.form, T.chart); },
                       [](EditedObjectFreed& T) { delete T.chart->SeriesGroups()->Get(1); }}),
    [](const ::testing::TestParamInfo<ObjectPageCase>& I) { return std::string(I.param.Name); });

// ---- the groups view --------------------------------------------------------------------

// A group freed while the groups view lists it (and the series list shows its series) leaves
// the view; its row's click, check box and Rename reach no freed group.
TEST_F(EditedObjectFreed, FreedGroupLeavesTheGroupsView) {
    std::vector<String> rows;
    int listed = -1;
    int renames = 0;
    const TInputQueryHook oldQuestion = SetInputQueryHook([&](const String&, const String&, String& Value) {
        ++renames;
        Value = QStringLiteral("Renamed");
        return true;
    });
    TLoopSteps steps({[&] {
                          TChartEditForm* editor = ShownModal<TChartEditForm>();
                          ASSERT_NE(editor, nullptr);
                          // "(all)", "First", "Second": the second group's row chosen.
                          ASSERT_EQ(editor->Groups->Items()->Count(), 3);
                          editor->Groups->SetItemIndex(2);
                          editor->GroupsClick(editor->Groups);
                          ASSERT_EQ(editor->LBSeries->Items()->Count(), 1);
                      },
                      [&] { delete chart->SeriesGroups()->Get(1); },
                      [&] {
                          TChartEditForm* editor = ShownModal<TChartEditForm>();
                          ASSERT_NE(editor, nullptr);
                          // The freed group's row first, on its text and on its box.
                          for (int row = 2; row >= 0; --row) {
                              const TRect r = editor->Groups->ItemRect(row);
                              editortest::Click(editor->Groups, r.Left + 6, (r.Top + r.Bottom) / 2);
                              editortest::Click(editor->Groups, r.Left + 40, (r.Top + r.Bottom) / 2);
                          }
                          editor->Groups->SetItemIndex(editor->Groups->Items()->Count() - 1);
                          editor->GroupsClick(editor->Groups);
                          editor->BRenameGroup->Click();
                          for (int row = 0; row < editor->Groups->Items()->Count(); ++row)
                              rows.push_back(editor->Groups->Items()->Strings(row));
                          editor->Groups->SetItemIndex(0);
                          editor->GroupsClick(editor->Groups);
                          listed = editor->LBSeries->Items()->Count();
                          editor->SetModalResult(mrCancel);
                      }});
    EditChart(form, chart);
    SetInputQueryHook(oldQuestion);
    EXPECT_FALSE(steps.LeftOpen());
    ASSERT_EQ(chart->SeriesGroups()->Count(), 1);
    EXPECT_EQ(rows, (std::vector<String>{TeeMsg_All, QStringLiteral("Renamed")}));
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(listed, chart->SeriesCount());
}

// The series list shows the chart's series again once the group it shows goes.
TEST_F(EditedObjectFreed, SeriesListDropsItsFreedGroup) {
    auto* list = new TChartListBox(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 200, 200);
    list->SetChart(chart);
    list->SetGroup(chart->SeriesGroups()->Get(1));
    ASSERT_EQ(list->Items()->Count(), 1);
    delete chart->SeriesGroups()->Get(1);
    EXPECT_EQ(list->Group(), nullptr);
    EXPECT_EQ(list->Items()->Count(), chart->SeriesCount());
}

// ---- dialogs left open ------------------------------------------------------------------

struct DialogCase {
    const char* Name;
    // Opens the page's dialog (the editor shows).
    std::function<void(TChartEditForm&)> Open;
    // Frees what the dialog edits.
    std::function<void(EditedObjectFreed&)> Free;
    // Whether the dialog must have ended by itself (else it is answered with OK).
    bool EndsItself;
};

void PrintTo(const DialogCase& C, std::ostream* Os) {
    *Os << C.Name;
}

struct ObjectFreedUnderDialog : EditedObjectFreed, ::testing::WithParamInterface<DialogCase> {};

TEST_P(ObjectFreedUnderDialog, DialogEndsOrItsOkReadsNothingFreed) {
    bool opened = false;
    bool stillUp = false;
    std::function<void()> answer = [&] {
        for (int i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm* f = Screen->Forms(i);
            if (dynamic_cast<TChartEditForm*>(f) || !f->FormState().Contains(fsModal)) continue;
            stillUp = true;
            f->SetModalResult(mrOk);
        }
    };
    TLoopSteps steps({[&] {
                          TChartEditForm* editor = ShownModal<TChartEditForm>();
                          ASSERT_NE(editor, nullptr);
                          opened = true;
                          GetParam().Open(*editor);
                      },
                      [&] { GetParam().Free(*this); }, answer,
                      [&] {
                          if (TChartEditForm* editor = ShownModal<TChartEditForm>()) {
                              ClickAround(editor);
                              editor->SetModalResult(mrCancel);
                          }
                      }});
    EditChartPage(form, chart, cetMain);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(steps.LeftOpen());
    if (GetParam().EndsItself) {
        EXPECT_FALSE(stillUp) << "the dialog stayed up without its object";
    }
}

TFormTeeAxis* AxisPageOn(TChartEditForm& Editor, TChartAxis* Axis) {
    Editor.SubPage->SetActivePage(Editor.TabAxis);
    Editor.SubPageChange(Editor.SubPage);
    auto* page = dynamic_cast<TFormTeeAxis*>(Editor.ChartPageForm(Editor.TabAxis));
    if (page) page->ShowAxis(Axis);
    return page;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ObjectFreedUnderDialog,
    ::testing::Values(
        DialogCase{"TitleTextChartFreed",
                   [](TChartEditForm& E) {
                       E.SubPage->SetActivePage(E.TabTitle);
                       E.SubPageChange(E.SubPage);
                       static_cast<TFormTeeTitle*>(E.ChartPageForm(E.TabTitle))->Button1->Click();
                   },
                   [](EditedObjectFreed& T) { T.freeChart(); }, false},
        DialogCase{"AxisFormatChartFreed",
                   [](TChartEditForm& E) { AxisPageOn(E, E.Chart()->LeftAxis())->Button1->Click(); },
                   [](EditedObjectFreed& T) { T.freeChart(); }, true},
        DialogCase{
            "AxisFormatCustomAxisDeleted",
            [](TChartEditForm& E) { AxisPageOn(E, E.Chart()->CustomAxes()->Get(0))->Button1->Click(); },
            [](EditedObjectFreed& T) { delete std::exchange(T.custom, nullptr); }, true},
        DialogCase{"WallImageChartFreed",
                   [](TChartEditForm& E) {
                       E.SubPage->SetActivePage(E.TabWalls);
                       E.SubPageChange(E.SubPage);
                       static_cast<TFormTeeWall*>(E.ChartPageForm(E.TabWalls))->BImage->Click();
                   },
                   [](EditedObjectFreed& T) { T.freeChart(); }, true}),
    [](const ::testing::TestParamInfo<DialogCase>& I) { return std::string(I.param.Name); });

// ---- dialogs opened over dialogs ---------------------------------------------------------

// The chart's anti-alias tool, made on first use (the fixture's chart has a cursor tool only).
TAntiAliasTool* AntiAliasOf(EditedObjectFreed& T) {
    for (int i = 0; i < T.chart->Tools()->Count(); ++i)
        if (auto* a = dynamic_cast<TAntiAliasTool*>(T.chart->Tools()->Get(i))) return a;
    auto* tool = new TAntiAliasTool(T.form);
    tool->SetParentChart(T.chart);
    return tool;
}

struct NestedDialogCase {
    const char* Name;
    // Opens the editor on the page that opens the first dialog.
    std::function<void(EditedObjectFreed&)> OpenEditor;
    // Each opens the next dialog, inside the loop of the one before (the first inside the
    // editor's); the last is the dialog on which the object goes.
    std::vector<std::function<void(TChartEditForm&)>> OpenDialogs;
    // Frees what the dialogs edit.
    std::function<void(EditedObjectFreed&)> Free;
    // Whether the editor must end too (its chart went).
    bool ChartGoes;
    // Clicks again what opened the first dialog, once every dialog is down.
    std::function<void(TChartEditForm&)> ClickOpener;
};

struct NestedParam {
    NestedDialogCase Case;
    TWayOut Way;
};

void PrintTo(const NestedParam& P, std::ostream* Os) {
    *Os << P.Case.Name << " by " << WayOutName(P.Way);
}

struct ObjectFreedUnderNestedDialogs : EditedObjectFreed, ::testing::WithParamInterface<NestedParam> {};

// Every dialog over the editor that edits what went ends by itself as cancelled; a way out
// taken on a dialog that is still up reads nothing freed, nor does the next click on what
// opened them, nor the clicks on the editor's page.
TEST_P(ObjectFreedUnderNestedDialogs, DialogsEndAndNothingFreedIsRead) {
    const NestedDialogCase& c = GetParam().Case;
    AntiAliasOf(*this);
    int opened = 0;
    std::vector<String> stillUp;
    std::vector<std::function<void()>> steps;
    for (const auto& open : c.OpenDialogs)
        steps.push_back([&] {
            TChartEditForm* editor = ShownModal<TChartEditForm>();
            ASSERT_NE(editor, nullptr);
            ++opened;
            open(*editor);
        });
    steps.push_back([&] { c.Free(*this); });
    // Each dialog still up (innermost first) is left the chosen way; one that has not ended
    // by itself is noted.
    for (std::size_t d = 0; d < c.OpenDialogs.size(); ++d)
        steps.push_back([&] {
            std::vector<TCustomForm*> up;
            for (int i = 0; i < Screen->FormCount(); ++i) {
                TCustomForm* f = Screen->Forms(i);
                if (!dynamic_cast<TChartEditForm*>(f) && f->FormState().Contains(fsModal)) up.push_back(f);
            }
            for (TCustomForm* f : up)
                if (!f->EditedFreed()) stillUp.push_back(f->ClassName());
            // The dialog opened last is the one the user sees.
            TCustomForm* inner = nullptr;
            for (TCustomForm* f : up)
                if (!inner || dynamic_cast<TFiltersEditor*>(f)) inner = f;
            if (inner) LeaveBy(inner, GetParam().Way);
        });
    bool editorUp = false;
    steps.push_back([&] {
        TChartEditForm* editor = ShownModal<TChartEditForm>();
        editorUp = editor != nullptr;
        if (!editor) return;
        if (c.ClickOpener) c.ClickOpener(*editor);
    });
    steps.push_back([&] {
        if (TChartEditForm* editor = ShownModal<TChartEditForm>()) {
            ClickAround(editor);
            editor->SetModalResult(mrCancel);
        }
    });
    TLoopSteps loop(std::move(steps));
    c.OpenEditor(*this);
    EXPECT_EQ(opened, int(c.OpenDialogs.size()));
    EXPECT_EQ(stillUp, std::vector<String>()) << "a dialog stayed up without what it edits";
    EXPECT_EQ(editorUp, !c.ChartGoes);
    EXPECT_FALSE(loop.LeftOpen());
}

TFormTeeWall* WallsPageOf(TChartEditForm& E) {
    E.SubPage->SetActivePage(E.TabWalls);
    E.SubPageChange(E.SubPage);
    return static_cast<TFormTeeWall*>(E.ChartPageForm(E.TabWalls));
}

// The anti-alias tool's editor form shown on the Tools page (the editor opened on that tool).
TAntiAliasEditor* AntiAliasEditorOf(TChartEditForm& E) {
    return E.ToolsPage() ? dynamic_cast<TAntiAliasEditor*>(E.ToolsPage()->ToolEditor()) : nullptr;
}

void ClickFiltersOfPictureDialog(TChartEditForm&) {
    auto* picture = ShownModal<TBackImageEditor>();
    ASSERT_NE(picture, nullptr);
    picture->Button1->Click();
}

std::vector<NestedParam> NestedCases() {
    const auto openWalls = [](EditedObjectFreed& T) { EditChartPage(T.form, T.chart, cetWalls); };
    const auto openAntiAlias = [](EditedObjectFreed& T) { EditChartTool(T.form, AntiAliasOf(T)); };
    const auto wallImage = [](TChartEditForm& E) { WallsPageOf(E)->BImage->Click(); };
    const auto antiAliasFilters = [](TChartEditForm& E) {
        TAntiAliasEditor* page = AntiAliasEditorOf(E);
        ASSERT_NE(page, nullptr);
        page->Button1->Click();
    };
    const auto freeChart = [](EditedObjectFreed& T) { T.freeChart(); };
    const auto freeAntiAlias = [](EditedObjectFreed& T) { FreeObject(AntiAliasOf(T)); };
    const NestedDialogCase cases[] = {
        {"WallPictureFiltersChartFreed",
         openWalls,
         {wallImage, ClickFiltersOfPictureDialog},
         freeChart,
         true,
         nullptr},
        {"WallPictureChartFreed", openWalls, {wallImage}, freeChart, true, nullptr},
        {"AntiAliasFiltersChartFreed", openAntiAlias, {antiAliasFilters}, freeChart, true, nullptr},
        {"AntiAliasFiltersToolFreed",
         openAntiAlias,
         {antiAliasFilters},
         freeAntiAlias,
         false,
         [](TChartEditForm& E) {
             // The tool's editor form went with it; the list shows the tools left.
             EXPECT_EQ(AntiAliasEditorOf(E), nullptr);
             ClickAround(E.ToolsPage());
         }},
    };
    std::vector<NestedParam> params;
    for (const NestedDialogCase& c : cases)
        for (TWayOut way : {TWayOut::Ok, TWayOut::Cancel, TWayOut::CloseBox, TWayOut::Escape})
            params.push_back({c, way});
    return params;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ObjectFreedUnderNestedDialogs, ::testing::ValuesIn(NestedCases()),
                         [](const ::testing::TestParamInfo<NestedParam>& I) {
                             return std::string(I.param.Case.Name) + WayOutName(I.param.Way);
                         });

// ---- one tool of several freed while the Tools page lists it -----------------------------

// Freed by other code (not the page's Delete), a listed tool loses its line and its editor
// form at once; the page's clicks and paints that follow reach only the tools left.
TEST_F(EditedObjectFreed, FreedToolLeavesTheToolsList) {
    struct Case {
        const char* name;
        bool shownOne; // the freed tool is the one whose editor shows
    };
    for (const Case& k : {Case{"shown", true}, Case{"other", false}}) {
        SCOPED_TRACE(k.name);
        TAntiAliasTool* aa = AntiAliasOf(*this);
        std::vector<String> rows;
        bool editorAsExpected = false;
        TLoopSteps steps({[&] {
                              TChartEditForm* editor = ShownModal<TChartEditForm>();
                              ASSERT_NE(editor, nullptr);
                              ASSERT_NE(editor->ToolsPage(), nullptr);
                              ASSERT_EQ(editor->ToolsPage()->LBTools->Items()->Count(), 2);
                              FreeObject(k.shownOne ? static_cast<TTeeCustomTool*>(aa) : tool);
                              // The freed tool's editor form goes; another tool's stays.
                              if (k.shownOne)
                                  editorAsExpected = editor->ToolsPage()->ToolEditor() == nullptr;
                              else
                                  editorAsExpected = AntiAliasEditorOf(*editor) != nullptr;
                              (void)editor->ToolsPage()->LBTools->Widget()->grab();
                              ClickAround(editor->ToolsPage());
                          },
                          [&] {
                              TChartEditForm* editor = ShownModal<TChartEditForm>();
                              ASSERT_NE(editor, nullptr);
                              TFormTeeTools* page = editor->ToolsPage();
                              ClickAround(page);
                              for (int i = 0; i < page->LBTools->Items()->Count(); ++i)
                                  rows.push_back(page->LBTools->Items()->Strings(i));
                              editor->SetModalResult(mrCancel);
                          }});
        EditChartTool(form, aa);
        EXPECT_FALSE(steps.LeftOpen());
        EXPECT_TRUE(editorAsExpected);
        ASSERT_EQ(chart->Tools()->Count(), 1);
        EXPECT_EQ(rows, std::vector<String>{chart->Tools()->Get(0)->Description()});
        if (!k.shownOne) tool = nullptr;
    }
}

// ---- a series freed while a series tool's editor lists it --------------------------------

// The series combo of a series tool's editor lists the chart's series. A listed series freed
// by other code loses its row at once (the tool's own series leaves "(none)" shown), so
// choosing each row that is left reaches only live series.
TEST_F(EditedObjectFreed, FreedSeriesLeavesTheSeriesToolCombo) {
    auto* clip = new TClipSeriesTool(form);
    clip->SetParentChart(chart);
    struct Case {
        const char* name;
        bool toolsOwn; // the freed series is the tool's own
    };
    // Another series first: the tool's own (the line) is freed last.
    for (const Case& k : {Case{"other", false}, Case{"own", true}}) {
        SCOPED_TRACE(k.name);
        clip->SetSeries(line);
        TChartSeries* freed = k.toolsOwn ? static_cast<TChartSeries*>(line) : bar;
        String shownAfterFree;
        bool freedStillListed = true;
        std::vector<String> rows;
        std::vector<TChartSeries*> chosen;
        TLoopSteps steps({[&] {
                              TChartEditForm* editor = ShownModal<TChartEditForm>();
                              ASSERT_NE(editor, nullptr);
                              ASSERT_NE(editor->ToolsPage(), nullptr);
                              auto* seriesEditor =
                                  dynamic_cast<TSeriesToolEditor*>(editor->ToolsPage()->ToolEditor());
                              ASSERT_NE(seriesEditor, nullptr);
                              ASSERT_GE(seriesEditor->CBSeries->Items()->IndexOfObject(freed), 0);
                              FreeObject(freed);
                              freedStillListed = seriesEditor->CBSeries->Items()->IndexOfObject(freed) >= 0;
                              const int shown = seriesEditor->CBSeries->ItemIndex();
                              if (shown >= 0)
                                  shownAfterFree = seriesEditor->CBSeries->Items()->Strings(shown);
                          },
                          [&] {
                              TChartEditForm* editor = ShownModal<TChartEditForm>();
                              ASSERT_NE(editor, nullptr);
                              auto* seriesEditor =
                                  dynamic_cast<TSeriesToolEditor*>(editor->ToolsPage()->ToolEditor());
                              ASSERT_NE(seriesEditor, nullptr);
                              TComboFlat* combo = seriesEditor->CBSeries;
                              for (int i = 0; i < combo->Items()->Count(); ++i)
                                  rows.push_back(combo->Items()->Strings(i));
                              // Every row chosen in turn, from the first down.
                              while (combo->ItemIndex() > 0)
                                  SendKey(combo, Qt::Key_Up);
                              chosen.push_back(clip->Series());
                              for (int i = 1; i < combo->Items()->Count(); ++i) {
                                  SendKey(combo, Qt::Key_Down);
                                  chosen.push_back(clip->Series());
                              }
                              editor->SetModalResult(mrCancel);
                          }});
        EditChartTool(form, clip);
        EXPECT_FALSE(steps.LeftOpen());
        if (k.toolsOwn)
            line = nullptr;
        else
            bar = nullptr;
        std::vector<String> liveRows{TeeMsg_None};
        std::vector<TChartSeries*> liveSeries{nullptr};
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            liveRows.push_back(SeriesTitleOrName(chart->Series(i)));
            liveSeries.push_back(chart->Series(i));
        }
        EXPECT_FALSE(freedStillListed);
        EXPECT_EQ(rows, liveRows);
        EXPECT_EQ(chosen, liveSeries);
        EXPECT_EQ(shownAfterFree, k.toolsOwn ? TeeMsg_None : SeriesTitleOrName(line));
    }
}

// The export dialog's Data tab lists the chart's series. One freed by other code while the
// dialog shows loses its row at once; every row left exports only live series.
TEST_F(EditedObjectFreed, FreedSeriesLeavesTheExportSeriesList) {
    bool freedStillListed = true;
    std::vector<String> rows;
    std::vector<String> exported;
    TLoopSteps steps({[&] {
                          auto* dialog = ShownModal<TTeeExportForm>();
                          ASSERT_NE(dialog, nullptr);
                          ASSERT_GE(dialog->CBSeries->Items()->IndexOfObject(bar), 0);
                          dialog->CBSeries->SetItemIndex(dialog->CBSeries->Items()->IndexOfObject(bar));
                          FreeObject(bar);
                          bar = nullptr;
                          freedStillListed = dialog->CBSeries->ItemIndex() > 0;
                      },
                      [&] {
                          auto* dialog = ShownModal<TTeeExportForm>();
                          ASSERT_NE(dialog, nullptr);
                          TStrings* items = dialog->CBSeries->Items();
                          for (int i = 0; i < items->Count(); ++i) {
                              rows.push_back(items->Strings(i));
                              dialog->CBSeries->SetItemIndex(i);
                              std::unique_ptr<TSeriesData> data(dialog->CreateData());
                              exported.push_back(data ? data->AsString() : String());
                          }
                          dialog->SetModalResult(mrCancel);
                      }});
    TeeExport(form, chart);
    EXPECT_FALSE(steps.LeftOpen());
    EXPECT_FALSE(freedStillListed) << "the freed series stayed shown";
    std::vector<String> liveRows{TeeMsg_All};
    for (int i = 0; i < chart->SeriesCount(); ++i)
        liveRows.push_back(SeriesTitleOrName(chart->Series(i)));
    EXPECT_EQ(rows, liveRows);
    EXPECT_EQ(exported.size(), liveRows.size());
}

// The series page's source combo lists the series that may feed the edited one. The chosen
// one, freed by other code before Apply, loses its row; Apply then sets no freed source.
TEST_F(EditedObjectFreed, FreedSeriesLeavesTheSourceCombo) {
    bool freedStillListed = true;
    TLoopSteps steps({[&] {
                          TChartEditForm* editor = ShownModal<TChartEditForm>();
                          ASSERT_NE(editor, nullptr);
                          TFormTeeSeries* page = editor->SeriesPage();
                          ASSERT_NE(page, nullptr);
                          page->CBDataSourcestyle->SetItemIndex(TFormTeeSeries::StyleSeries);
                          page->CBDataSourcestyleChange(page->CBDataSourcestyle);
                          TStrings* items = page->CBSeriesSource->Items();
                          ASSERT_GE(items->IndexOfObject(bar), 0);
                          page->CBSeriesSource->SetItemIndex(items->IndexOfObject(bar));
                          page->CBSeriesSourceChange(page->CBSeriesSource);
                          FreeObject(bar);
                          bar = nullptr;
                          freedStillListed = page->CBSeriesSource->ItemIndex() >= 0;
                          page->BApplySource->Click();
                          ClickAround(page);
                      },
                      [&] {
                          if (TChartEditForm* editor = ShownModal<TChartEditForm>())
                              editor->SetModalResult(mrCancel);
                      }});
    EditSeriesDataSource(form, line);
    EXPECT_FALSE(steps.LeftOpen());
    EXPECT_FALSE(freedStillListed);
    EXPECT_EQ(line->DataSource(), nullptr);
}

// ---- "Apply Changes ?" ------------------------------------------------------------------

// The data-source page of the average asks before it is left with changes; the average is
// freed while the question shows. Neither answer applies anything to, or keeps the page on,
// the freed series.
TEST_F(EditedObjectFreed, ApplyQuestionAnsweredAfterItsSeriesWent) {
    for (const int answer : {int(mrYes), int(mrNo)}) {
        SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
        if (!average) {
            average =
                CreateNewSeries(form, chart, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass());
            average->SetDataSource(line);
        }
        int asked = 0;
        bool asking = false;
        MessageHook question([&](const TMessageDlgRequest&) {
            ++asked;
            asking = true;
            // The question's own loop, in which a timer frees the series.
            QEventLoop loop;
            QTimer::singleShot(1, &loop, [&] {
                FreeObject(std::exchange(average, nullptr));
                loop.quit();
            });
            loop.exec();
            asking = false;
            return answer;
        });
        TLoopSteps steps({[&] {
                              TChartEditForm* editor = ShownModal<TChartEditForm>();
                              ASSERT_NE(editor, nullptr);
                              TFormTeeSeries* page = editor->SeriesPage();
                              ASSERT_NE(page, nullptr);
                              auto* source = dynamic_cast<TBaseSourceEditor*>(page->DataSourceStyle);
                              ASSERT_NE(source, nullptr);
                              source->BApply->SetEnabled(true);
                              // Leaving the page asks.
                              bool allow = true;
                              page->PageSeriesChanging(editor, allow);
                              EXPECT_TRUE(allow);
                          },
                          [&] {
                              if (TChartEditForm* editor = ShownModal<TChartEditForm>()) {
                                  ClickAround(editor);
                                  editor->SetModalResult(mrCancel);
                              }
                          }});
        // The clicks after the answer, not while the question shows.
        steps.Ready = [&] { return !asking; };
        EditSeriesDataSource(form, average);
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(steps.LeftOpen());
    }
}

// ---- a program's own series list --------------------------------------------------------

// The list (with the form that holds it) freed while its Insert gallery shows: the series the
// gallery made stays in the chart and nothing of the list is read.
TEST_F(EditedObjectFreed, SeriesListFreedUnderItsGallery) {
    auto* holder = new TForm(nullptr, 0);
    auto* list = new TChartListBox(holder);
    list->SetParent(holder);
    list->SetChart(chart);
    holder->Show();
    const TTeeAddGalleryProc old = TeeAddGalleryProc;
    TeeAddGalleryProc = [](TComponent*, TCustomAxisPanel* Chart, TChartSeries*) -> TChartSeries* {
        // The gallery's loop, in which the program's timer frees the list's form.
        QEventLoop loop;
        QTimer::singleShot(1, &loop, [&] {
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (Screen->Forms(i)->FindComponent(QStringLiteral("ProgramsList"))) {
                    FreeObject(Screen->Forms(i));
                    break;
                }
            loop.quit();
        });
        loop.exec();
        return CreateNewSeries(Chart->Owner(), Chart, TBarSeries::StaticClass());
    };
    list->SetName(QStringLiteral("ProgramsList"));
    const int before = chart->SeriesCount();
    const TComponentWatch watch{list};
    EXPECT_EQ(list->AddSeriesGallery(), nullptr);
    TeeAddGalleryProc = old;
    EXPECT_FALSE(watch.Alive(list));
    EXPECT_EQ(chart->SeriesCount(), before + 1);
}

// The marks symbol's page adds a Visible box of its own. Once the series (and with it its
// marks' symbol) is freed by other code, the page knows, and clicking the box sets nothing.
TEST_F(EditedObjectFreed, MarksSymbolVisibleBoxSetsNothingOnceTheSeriesWent) {
    auto* host = new TForm(nullptr, 0);
    host->SetClientSize(500, 400);
    host->Show();
    TFormTeeShape* page = MarkSymbolsForm(host, line->Marks()->Symbol(), host);
    page->Show();
    Application->ProcessMessages();
    TCheckBox* visible = nullptr;
    for (int i = 0; i < page->ComponentCount(); ++i)
        if (auto* box = dynamic_cast<TCheckBox*>(page->Components(i));
            box && box->Caption() == QStringLiteral("&Visible"))
            visible = box;
    ASSERT_NE(visible, nullptr);
    page->PC1->SetActivePage(page->TabFormat);
    Application->ProcessMessages();
    ASSERT_TRUE(visible->Showing());
    Click(visible);
    EXPECT_EQ(line->Marks()->Symbol()->Visible(), visible->Checked());
    FreeObject(std::exchange(line, nullptr));
    EXPECT_TRUE(page->EditedFreed());
    Click(visible);
    Click(visible);
    delete host;
}

} // namespace
