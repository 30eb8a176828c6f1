// Dialogs and questions whose object other code frees while they show: the pen, brush,
// gradient, font and shadow dialogs, the colour dialogs of the series list, the data grid, the
// series page and a colour button, and the questions before a tool or a group is deleted or a
// group renamed. Closed with OK or with Cancel, none reads, changes, restores or deletes
// again what was freed meanwhile.
#include "EditorBaseTestSupport.h"

#include "chart/editor/BarSeriesEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ButtonPen.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/FormTeeTools.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/TeeFontEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/grid/ChartGrid.h"
#include "chart/series/BarSeries.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"

#include <QTemporaryDir>

#include <functional>

using namespace editortest;

namespace {

// Every run gets a new form holding a chart with a three-point bar series; the one test below
// calls TearDown and SetUp itself between runs, so no run sees what an earlier one freed or
// changed.
struct HeldAcrossModalLoop : ::testing::Test {
    // Holds the registry file written during the fixture's life.
    QTemporaryDir dir;
    // Owner of the chart, the series and everything the cases create with it as owner, so deleting
    // it in TearDown frees whatever of these still exists.
    TForm* form = nullptr;
    TChart* chart = nullptr;
    // Set to null by freeBar, as the chart is by freeChart, so the fixture never keeps a pointer
    // to a freed object.
    TBarSeries* bar = nullptr;

    void SetUp() override {
        // Registry reads and writes, such as the editor options saved in inChartEditor, go to a
        // file in the temporary directory, so they stay out of other tests.
        SetRegistryFileName(dir.filePath(QStringLiteral("registry.ini")));
        form = new TForm(nullptr, 0);
        form->SetClientSize(760, 420);
        chart = new TChart(form);
        chart->SetParent(form);
        chart->SetBounds(0, 0, 300, 300);
        // The form owns the series; SetParentChart only puts it on the chart.
        bar = new TBarSeries(form);
        bar->SetName(QStringLiteral("Series1"));
        bar->SetParentChart(chart);
        // Three points with values 1, 2 and 3, all red, so the series list and the data grid have
        // a first row to click and a colour to change.
        for (int i = 0; i < 3; ++i)
            bar->Add(i + 1, String(), clRed);
        form->Show();
    }
    void TearDown() override {
        // Frees whatever the form still owns: chart, series, and the buttons, pages and panels the
        // cases made.
        delete form;
        // An empty name stops the registry from using this fixture's file.
        SetRegistryFileName(QString());
    }
    void freeBar() {
        // Goes through FreeObject like any other code freeing it, so the dialogs that watch the
        // series hear of it.
        FreeObject(bar);
        bar = nullptr;
    }
    void freeChart() {
        FreeObject(chart);
        chart = nullptr;
    }
    // Everything on the form painted again, as after the dialog.
    void repaint() {
        // Pending messages are handled and the form is grabbed, forcing a full paint, so paint
        // code that still reaches a freed object runs while the test watches.
        Application->ProcessMessages();
        (void)form->Widget()->grab();
    }

    // Answers the next modal form: shows it, lets Edit change something, runs Meanwhile (it
    // frees what the form edits), lets Edit work on, paints the form, and closes it with its
    // OK or its Cancel button.
    static ModalHook answerForm(bool Ok, std::function<void(TCustomForm*)> Edit,
                                std::function<void()> Meanwhile) {
        // Edit runs before Meanwhile so the dialog has a change to keep or undo, and again after
        // it so the dialog's handlers run once the object is freed.
        return ModalHook([=](TCustomForm* Form) {
            Form->Show();
            if (Edit) Edit(Form);
            Meanwhile();
            if (Edit) Edit(Form);
            Application->ProcessMessages();
            (void)Form->Widget()->grab();
            // Tries the OK names in order and clicks only the first button found.
            static const QStringList okNames{"BOk", "BOK"}, cancelNames{"BCancel"};
            for (const QString& name : Ok ? okNames : cancelNames)
                if (auto* b = dynamic_cast<TButton*>(Form->FindComponent(name))) {
                    b->Click();
                    break;
                }
            // If no button was found, or its click set no result, the answer is set directly so
            // the modal loop still ends as OK or Cancel.
            if (Form->ModalResult() == mrNone) Form->SetModalResult(Ok ? mrOk : mrCancel);
            return int(Form->ModalResult());
        });
    }
    // Answers the colour dialog with another colour (OK) or with Cancel, after Meanwhile.
    static DialogHook answerColour(bool Ok, std::function<void()> Meanwhile) {
        // Every colour dialog is answered the same way, with the object already freed before it
        // reports a colour.
        return DialogHook([=](TCommonDialog* Dialog) {
            Meanwhile();
            // Lime differs from the series' red, so an OK answer really changes the colour; a
            // dialog other than a colour dialog gets only the answer.
            if (auto* c = dynamic_cast<TColorDialog*>(Dialog)) c->SetColor(clLime);
            return Ok;
        });
    }
    // Answers a question with Yes or No, after Meanwhile.
    static MessageHook answerQuestion(bool Yes, std::function<void()> Meanwhile) {
        // The question's text is ignored; every question gets the same answer after Meanwhile
        // runs.
        return MessageHook([=](const TMessageDlgRequest&) {
            Meanwhile();
            return int(Yes ? mrYes : mrNo);
        });
    }

    // The series page on the bar series, with its Format tab (the bar editor).
    TFormTeeSeries* seriesPage() {
        // The panel sits to the right of the chart and holds the series page.
        auto* host = new TPanel(form);
        host->SetParent(form);
        host->SetBounds(300, 0, 440, 400);
        // Made through the class's registered constructor with the form as owner, so TearDown
        // frees it with the form.
        auto* page = static_cast<TFormTeeSeries*>(TFormTeeSeries::StaticClass()->CreateComponent(form));
        AddFormTo(page, host);
        page->FormShow(page);
        // The bar series is put into the series combo and set as TheSeries before SetCBSeries,
        // which builds the page, Format tab included, for it.
        page->CBSeries->Items()->AddObject(bar->Name(), bar);
        page->TheSeries = bar;
        page->SetCBSeries();
        return page;
    }
    TBarSeriesEditor* barEditor() {
        // Null when the Format tab holds no bar editor; EXPECT_NE then reports the case.
        auto* editor = dynamic_cast<TBarSeriesEditor*>(seriesPage()->SeriesForm());
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    // Runs Check on the chart editor (groups shown, tab mode).
    void inChartEditor(const std::function<void(TChartEditForm&)>& Check) {
        // Saved before the editor opens, so it shows tabs and the groups list that selectGroup
        // clicks.
        TeeSaveBoolOption(QStringLiteral("TreeMode"), false);
        TeeSaveBoolOption(QStringLiteral("SeriesGroups"), true);
        // Check runs while the chart editor shows; the case fails if WhileEditorShows reports
        // false.
        EXPECT_TRUE(WhileEditorShows<TChartEditForm>([&] { EditChart(form, chart); }, Check));
    }
    // The chart editor with one group of the bar series selected, and the group.
    TSeriesGroup* addGroup() {
        // The group belongs to the chart's groups, so deleting it must leave the count at zero;
        // its name is what the group cases look for in the editor's list.
        TSeriesGroup* group = chart->SeriesGroups()->Add();
        group->SetName(QStringLiteral("Pressure"));
        group->Add(bar);
        return group;
    }
    // Changes the pen's width in its dialog (another width each time).
    static void widen(TPenDialog* Dialog) {
        // Toggles between 4 and 5, so the second Edit call in answerForm changes the width too,
        // even though the first already set 4.
        Dialog->SEWidth->SetText(Dialog->SEWidth->Text() == QStringLiteral("4") ? QStringLiteral("5")
                                                                                : QStringLiteral("4"));
    }
    static void selectGroup(TChartEditForm& E) {
        // The last row of the groups list is the group just added; GroupsClick then acts as a
        // click on it.
        E.Groups->SetItemIndex(E.Groups->Items()->Count() - 1);
        E.GroupsClick(nullptr);
    }
};

} // namespace

// Fourteen cases, each run with OK and with Cancel, so twenty-eight runs in all.
TEST_F(HeldAcrossModalLoop, WhatIsFreedWhileTheDialogShowsIsLeftAlone) {
    using Fixture = HeldAcrossModalLoop;
    // One dialog or question opened for an object that Meanwhile frees while it shows.
    struct Case {
        const char* name;
        // Opens the dialog with OK (true) or Cancel (false) as its answer; the object it was
        // opened for is freed while it shows.
        std::function<void(Fixture&, bool)> run;
    };
    const Case cases[] = {
        {"pen dialog of the bar editor's pen button, series freed",
         [](Fixture& f, bool ok) {
             // The button is taken first, because barEditor builds the series page before the hook
             // exists.
             TButtonPen* button = f.barEditor()->BBarPen;
             // The hook lives until the lambda returns, so it answers the dialog the click below
             // opens.
             auto hook = answerForm(
                 ok, [](TCustomForm* d) { widen(static_cast<TPenDialog*>(d)); }, [&] { f.freeBar(); });
             button->Click();
         }},
        {"pen dialog of a pen button on the form, chart freed",
         [](Fixture& f, bool ok) {
             auto* button = new TButtonPen(f.form);
             button->SetParent(f.form);
             // The pen belongs to the chart's back wall, so freeing the chart frees the pen the
             // dialog edits.
             button->LinkPen(f.chart->BackWall()->Pen());
             auto hook = answerForm(
                 ok, [](TCustomForm* d) { widen(static_cast<TPenDialog*>(d)); }, [&] { f.freeChart(); });
             button->Click();
             // The button must have dropped its link to the freed pen.
             EXPECT_EQ(button->Pen(), nullptr);
         }},
        {"brush dialog of the bar editor, series freed",
         [](Fixture& f, bool ok) {
             TBarSeriesEditor* editor = f.barEditor();
             auto hook = answerForm(
                 ok,
                 [](TCustomForm* d) {
                     auto* b = static_cast<TBrushDialog*>(d);
                     // Style 2 is chosen so the brush has a change for Cancel to undo; LStyleClick
                     // applies it as a click would.
                     b->LStyle->SetItemIndex(2);
                     b->LStyleClick(b->LStyle);
                 },
                 [&] { f.freeBar(); });
             editor->BBarBrushClick(editor->BBarBrush);
         }},
        {"gradient editor of the bar editor, series freed",
         [](Fixture& f, bool ok) {
             TBarSeriesEditor* editor = f.barEditor();
             auto hook = answerForm(
                 ok, [](TCustomForm* d) { static_cast<TTeeGradientEditor*>(d)->BSwapClick(nullptr); },
                 [&] { f.freeBar(); });
             // Opens the gradient editor on the bar's gradient; Swap gives it a change to keep or
             // undo.
             editor->BGradientClick(editor->BGradient);
         }},
        {"gradient button on the form, chart freed",
         [](Fixture& f, bool ok) {
             auto* button = new TButtonGradient(f.form);
             button->SetParent(f.form);
             button->LinkGradient(f.chart->BackWall()->Gradient());
             auto hook = answerForm(
                 ok, [](TCustomForm* d) { static_cast<TTeeGradientEditor*>(d)->BSwapClick(nullptr); },
                 [&] { f.freeChart(); });
             button->Click();
             // The button must have dropped its freed gradient.
             EXPECT_EQ(button->GetGradient(), nullptr);
         }},
        {"font editor, chart freed",
         [](Fixture& f, bool ok) {
             auto hook = answerForm(
                 ok,
                 [](TCustomForm* d) {
                     auto* e = static_cast<TTeeFontEditor*>(d);
                     // Flips bold, so the font differs whatever its start.
                     e->CBBold->SetChecked(!e->CBBold->Checked());
                 },
                 [&] { f.freeChart(); });
             // The title's font goes with the chart that Meanwhile frees.
             EditTeeFontEx(f.form, f.chart->Title()->Font());
         }},
        {"shadow editor, chart freed",
         [](Fixture& f, bool ok) {
             auto hook = answerForm(
                 ok,
                 [](TCustomForm* d) {
                     auto* e = static_cast<TTeeShadowEditor*>(d);
                     // Flips the legend shadow's visibility, so there is a change to undo.
                     e->CBVisible->SetChecked(!e->CBVisible->Checked());
                 },
                 [&] { f.freeChart(); });
             EditTeeShadow(f.form, f.chart->Legend()->Shadow());
         }},
        {"series list colour, series freed",
         [](Fixture& f, bool ok) {
             auto* list = new TChartListBox(f.form);
             list->SetParent(f.form);
             list->SetBounds(300, 0, 290, 300);
             list->SetChart(f.chart);
             // Counts colour-change reports; none may come for a series freed while the dialog
             // showed.
             int told = 0;
             list->OnChangeColor = TListBoxSeriesEvent([&](TChartListBox*, TCustomChartSeries*) { ++told; });
             // The first row belongs to the bar series; x is the middle of its colour section and
             // y the middle of the row.
             const TRect r = list->ItemRect(0);
             const int x = r.Left + list->SectionLeft(TChartListBox::SectionColor) +
                           list->Sections()[size_t(TChartListBox::SectionColor)].Width / 2;
             const int y = (r.Top + r.Bottom) / 2;
             // A click on the title section first selects the row, so the double-click acts on
             // that series.
             Click(list, r.Left + list->SectionLeft(TChartListBox::SectionTitle) + 4, y);
             auto hook = answerColour(ok, [&] { f.freeBar(); });
             // A double-click on the colour section opens the colour dialog, during which the
             // series is freed.
             DoubleClick(list, x, y);
             EXPECT_EQ(told, 0);
             // The freed series' row has gone from the list.
             EXPECT_EQ(list->Items()->Count(), 0);
         }},
        {"data grid colour, series freed",
         [](Fixture& f, bool ok) {
             auto* grid = new TChartGrid(f.form);
             grid->SetParent(f.form);
             grid->SetBounds(300, 0, 400, 300);
             grid->SetShowColors(true);
             grid->SetChart(f.chart);
             // The current cell is the first row's colour cell, so the double-click on that cell
             // edits its colour.
             grid->SetCol(grid->ColorsColumn());
             grid->SetRow(grid->FirstRowNum());
             const TRect cell = grid->CellRect(grid->ColorsColumn(), grid->FirstRowNum());
             auto hook = answerColour(ok, [&] { f.freeBar(); });
             DoubleClick(grid, (cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
         }},
        {"series page colour sample, series freed",
         [](Fixture& f, bool ok) {
             TFormTeeSeries* page = f.seriesPage();
             auto hook = answerColour(ok, [&] { f.freeBar(); });
             // Clicking the colour sample opens the colour dialog for TheSeries.
             page->PaintBox1Click(nullptr);
             // The page has forgotten the series freed while the dialog showed.
             EXPECT_EQ(page->TheSeries, nullptr);
         }},
        {"colour button on the chart title's font, chart freed",
         [](Fixture& f, bool ok) {
             auto* button = new TButtonColor(f.form);
             button->SetParent(f.form);
             button->SetBounds(300, 310, 90, 25);
             // Links the button to the title font's Color property by name, so freeing the chart
             // frees what it edits.
             button->LinkProperty(f.chart->Title()->Font(), QStringLiteral("Color"));
             auto hook = answerColour(ok, [&] { f.freeChart(); });
             button->Click();
             // The button has let go of the freed font.
             EXPECT_EQ(button->Instance, nullptr);
         }},
        {"tool delete, tool freed",
         [](Fixture& f, bool ok) {
             // The cursor tool is owned by the form and added to the chart's tools.
             auto* tool = new TCursorTool(f.form);
             tool->SetParentChart(f.chart);
             auto* page = new TFormTeeTools(f.form);
             // Made with new, so AfterConstruction is called here before the page gets the chart's
             // tools.
             page->AfterConstruction();
             page->Tools = f.chart->Tools();
             auto* host = new TPanel(f.form);
             host->SetParent(f.form);
             host->SetBounds(300, 0, 440, 300);
             page->SetAlign(alClient);
             AddFormTo(page, host);
             // Row 0 is the only tool; LBToolsClick selects it as a click would.
             page->LBTools->SetItemIndex(0);
             page->LBToolsClick(page->LBTools);
             int deleted = 0;
             page->OnDeleted = TNotifyEvent([&](TObject*) { ++deleted; });
             // The tool is freed while the delete question shows.
             auto hook = answerQuestion(ok, [&] { FreeObject(tool); });
             page->BDeleteClick(page->BDelete);
             // OnDeleted must not fire, whether the answer was Yes or No, for a tool the page did
             // not delete.
             EXPECT_EQ(deleted, 0);
             // The freed tool has left the chart's tools and the page's list.
             EXPECT_EQ(f.chart->Tools()->Count(), 0);
             EXPECT_EQ(page->LBTools->Items()->Count(), 0);
         }},
        {"group delete, group freed",
         [](Fixture& f, bool ok) {
             TSeriesGroup* group = f.addGroup();
             f.inChartEditor([&](TChartEditForm& E) {
                 selectGroup(E);
                 // The group is deleted while the delete question shows.
                 auto hook = answerQuestion(ok, [&] { delete group; });
                 E.BDeleteGroupClick(nullptr);
                 EXPECT_EQ(f.chart->SeriesGroups()->Count(), 0);
                 EXPECT_EQ(E.Groups->Items()->IndexOf(QStringLiteral("Pressure")), -1);
                 // The series list no longer shows the freed group.
                 EXPECT_EQ(E.LBSeries->Group(), nullptr);
             });
         }},
        {"group rename, group freed",
         [](Fixture& f, bool ok) {
             TSeriesGroup* group = f.addGroup();
             f.inChartEditor([&](TChartEditForm& E) {
                 selectGroup(E);
                 // The previous hook is kept so it can be put back after the rename.
                 const TInputQueryHook previous =
                     SetInputQueryHook([&](const String&, const String&, String& Value) {
                         delete group;
                         Value = QStringLiteral("Boost");
                         return ok;
                     });
                 E.BRenameGroupClick(nullptr);
                 SetInputQueryHook(previous);
                 // Neither the old name nor a renamed group is left behind.
                 EXPECT_EQ(f.chart->SeriesGroups()->Count(), 0);
                 EXPECT_EQ(E.Groups->Items()->IndexOf(QStringLiteral("Pressure")), -1);
                 EXPECT_EQ(E.LBSeries->Group(), nullptr);
             });
         }},
    };
    for (const Case& c : cases)
        for (bool ok : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (ok ? ", OK" : ", Cancel"));
            c.run(*this, ok);
            // Painting after each run lets paint code reach anything freed that is still held.
            repaint();
            // The test framework calls TearDown once more after the test, on the fixture this last
            // SetUp builds.
            TearDown();
            SetUp();
        }
}
