// The bar series editor and its "Stack" tab: each control changes the bar at once, the
// style rules of the gradient and bevel controls, the colour button against "Color Each",
// the shadow tab made once, and the origin box ignoring text that is no number.
#include "EditorBaseTestSupport.h"
#include "EditorPagesTestSupport.h"

#include "chart/editor/BarSeriesEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ButtonPen.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/StackBarSeriesEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "chart/series/BarSeries.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/UpDown.h"

using namespace editortest;

namespace {
// A user's choice in a list: the item, then the list's change event.
void Choose(TComboFlat* Combo, int Index) {
    Combo->SetItemIndex(Index);
    // The change event is fired by hand after the index is set, so the editor's handler reads the
    // new index just as it would after a user's pick.
    Combo->OnChange.FireOrStop(nullptr, Combo);
}

// Each test gets a bar series with four points (3, 5, 2, 4) on the fixture's chart, and a panel
// right of the chart area that the editor form is embedded in.
class BarEditorTest : public EditorPageFixture {
protected:
    void SetUp() override {
        EditorPageFixture::SetUp();
        bar = new TBarSeries(form);
        bar->SetParentChart(chart);
        for (double v : {3.0, 5.0, 2.0, 4.0})
            bar->Add(v);
        host = new TPanel(form);
        host->SetParent(form);
        // The host spans x 300 to 760 and is 420 high; hiding it is how a test stops the embedded
        // form from showing.
        host->SetBounds(300, 0, 460, 420);
    }
    TBarSeriesEditor* Open(TChartSeries* Series = nullptr) {
        // TeeCreateEditorForm picks the editor for the series' class and places it in the host; a
        // form of any other class comes back here as null.
        auto* editor = dynamic_cast<TBarSeriesEditor*>(TeeCreateEditorForm(Series ? Series : bar, host));
        // EXPECT_NE records a failure but does not stop, so a null form is still returned to the
        // caller.
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    TBarSeries* bar = nullptr;
    TPanel* host = nullptr;
};
} // namespace

TEST_F(BarEditorTest, FormComesFromItsResourceAndFillsFromTheBar) {
    // The bar is set up before the editor opens, so each value checked below can only have reached
    // the controls through the form's own filling.
    bar->SetBarStyle(bsCone);
    bar->SetBarWidthPercent(55);
    bar->SetOffsetPercent(-20);
    bar->SetDepthPercent(40);
    bar->SetDarkPen(30);
    bar->SetSideMargins(false);
    bar->SetTransparency(25);
    bar->SetColorEachPoint(true);
    TBarSeriesEditor* e = Open();
    ASSERT_NE(e, nullptr);
    // Four tabs, with Format active when the form first shows.
    EXPECT_EQ(e->PageControl1->PageCount(), 4);
    EXPECT_EQ(e->PageControl1->ActivePage(), e->TabFormat);
    EXPECT_EQ(e->TabFormat->Caption(), "Format");
    EXPECT_EQ(e->TabSize->Caption(), "Size");
    EXPECT_EQ(e->TabShadow->Caption(), "Shadow");
    EXPECT_EQ(e->TabBorder->Caption(), "Border");
    // The style list has 13 entries in the order of TBarStyle, which is why its item index is
    // compared with the enum value cast to int.
    ASSERT_EQ(e->CBBarStyle->Items()->Count(), 13);
    EXPECT_EQ(e->CBBarStyle->Items()->Strings(6), "Rect. Gradient");
    EXPECT_EQ(e->CBBarStyle->Items()->Strings(12), "Invert. Cone");
    EXPECT_EQ(e->CBBarStyle->ItemIndex(), int(bsCone));
    EXPECT_EQ(e->UDBarWidth->Position(), 55);
    EXPECT_EQ(e->UDBarWidth->Increment(), 5);
    EXPECT_EQ(e->UDBarOffset->Position(), -20);
    EXPECT_EQ(e->UDBarOffset->Min(), -100);
    EXPECT_EQ(e->UDDepth->Position(), 40);
    EXPECT_EQ(e->UDDarkPen->Position(), 30);
    EXPECT_EQ(e->UDDarkPen->Max(), 255);
    EXPECT_EQ(e->TBTransp->Position(), 25);
    EXPECT_EQ(e->TBTransp->Max(), 100);
    EXPECT_FALSE(e->CBBarSideMargins->Checked());
    EXPECT_TRUE(e->CBColorEach->Checked());
    // Color Each being on leaves the single colour button disabled from the start, not only after
    // a click.
    EXPECT_FALSE(e->BBarColor->Enabled());
    // The pen buttons hold the bar's own pen objects, so editing through them changes the series'
    // pens directly.
    EXPECT_EQ(e->BBarPen->Pen(), bar->BarPen());
    EXPECT_EQ(e->BTickLines->Pen(), bar->TickLines());
    EXPECT_FALSE(e->CreatingForm);
    // Filling the controls wrote nothing back.
    EXPECT_EQ(bar->BarStyle(), bsCone);
    EXPECT_EQ(bar->BarWidthPercent(), 55);
    EXPECT_EQ(bar->DarkPen(), 30);
    FreeObject(e);
}

TEST_F(BarEditorTest, EachControlChangesTheBarAtOnce) {
    TBarSeriesEditor* e = Open();
    ASSERT_NE(e, nullptr);
    // Choosing a style from the list writes it to the bar with no apply step.
    Choose(e->CBBarStyle, int(bsPyramid));
    EXPECT_EQ(bar->BarStyle(), bsPyramid);
    // The bar is compared with the box's state after the click, so the check holds whichever way
    // the bar's Dark3D started.
    Click(e->CBDarkBar);
    EXPECT_EQ(bar->Dark3D(), e->CBDarkBar->Checked());
    // Moving the track bar alone, with no click or key, sets the transparency.
    e->TBTransp->SetPosition(60);
    EXPECT_EQ(bar->Transparency(), 60);
    {
        // The brush dialog is answered with Cancel; what matters is which brush it was handed, and
        // that must be the bar's own.
        TChartBrush* edited = nullptr;
        TDialogsAnswered answers;
        answers.OnModal = [&](TCustomForm* f) {
            if (auto* b = dynamic_cast<TBrushDialog*>(f)) edited = b->TheBrush;
            return int(mrCancel);
        };
        Click(e->BBarBrush);
        EXPECT_EQ(edited, bar->BarBrush());
    }

    e->PageControl1->SetActivePage(e->TabSize);
    struct NumberCase {
        TEdit* edit;
        const char* text;
        std::function<int()> value;
        int expected;
    };
    // The cases run in order, each typed over the last, so a rejected text keeps the value of the
    // case before it: "0" keeps 45 and "-" keeps -35.
    const NumberCase numbers[] = {
        {e->SEBarwidth, "45", [&] { return bar->BarWidthPercent(); }, 45},
        {e->SEBarOffset, "-35", [&] { return bar->OffsetPercent(); }, -35},
        {e->Edit1, "80", [&] { return bar->DepthPercent(); }, 80},
        // Below the up-down's least the width stays.
        {e->SEBarwidth, "0", [&] { return bar->BarWidthPercent(); }, 45},
        // A lone minus on the way to a negative offset changes nothing yet.
        {e->SEBarOffset, "-", [&] { return bar->OffsetPercent(); }, -35},
    };
    for (const NumberCase& c : numbers) {
        SCOPED_TRACE(c.text);
        TypeText(c.edit, QString::fromLatin1(c.text));
        EXPECT_EQ(c.value(), c.expected);
    }
    Click(e->CBBarSideMargins);
    EXPECT_EQ(bar->SideMargins(), e->CBBarSideMargins->Checked());
    Click(e->CBMarksAutoPosition);
    EXPECT_EQ(bar->AutoMarkPosition(), e->CBMarksAutoPosition->Checked());

    e->PageControl1->SetActivePage(e->TabBorder);
    // Edit2 on the Border tab is the dark-pen box.
    TypeText(e->Edit2, QStringLiteral("45"));
    EXPECT_EQ(bar->DarkPen(), 45);
    // Beyond the dark border's range the last one stays.
    e->Edit2->SetText(QStringLiteral("300"));
    EXPECT_EQ(bar->DarkPen(), 45);
    // Bevel style comes first, so the bevel box is enabled when the size is typed into it.
    Choose(e->CBBarStyle, int(bsBevel));
    TypeText(e->EBevel, QStringLiteral("6"));
    EXPECT_EQ(bar->BevelSize(), 6);
    FreeObject(e);
}

TEST_F(BarEditorTest, NumberBoxesActOnlyWhileTheFormShows) {
    TBarSeriesEditor* e = Open();
    ASSERT_NE(e, nullptr);
    e->PageControl1->SetActivePage(e->TabSize);
    // With the host hidden the embedded form is not showing, so the typed width must be ignored.
    host->Hide();
    TypeText(e->SEBarwidth, QStringLiteral("20"));
    // 70 is the width the bar had when the editor opened, since SetUp sets none.
    EXPECT_EQ(bar->BarWidthPercent(), 70);
    host->Show();
    TypeText(e->SEBarwidth, QStringLiteral("20"));
    EXPECT_EQ(bar->BarWidthPercent(), 20);
    FreeObject(e);
}

TEST_F(BarEditorTest, StyleRulesEnableTheGradientAndBevelControls) {
    TBarSeriesEditor* e = Open();
    ASSERT_NE(e, nullptr);
    // Every entry of the list is chosen in turn, and the list index is cast to TBarStyle, relying
    // on both having the same order.
    for (int style = 0; style < e->CBBarStyle->Items()->Count(); ++style) {
        SCOPED_TRACE(e->CBBarStyle->Items()->Strings(style).toStdString());
        Choose(e->CBBarStyle, style);
        EXPECT_EQ(bar->BarStyle(), TBarStyle(style));
        // Only bsRectangle and bsRectGradient enable "Gradient..."; only bsBevel enables the bevel
        // size box and its up-down.
        EXPECT_EQ(e->BGradient->Enabled(), style == bsRectangle || style == bsRectGradient);
        EXPECT_EQ(e->EBevel->Enabled(), style == bsBevel);
        EXPECT_EQ(e->UDBevel->Enabled(), style == bsBevel);
    }
    // The rules hold from the show as well.
    bar->SetBarStyle(bsBevel);
    // Reopening runs the form's show code on a bar that is already in bevel style, so the rules
    // must come from the show and not from a style change.
    FreeObject(e);
    e = Open();
    EXPECT_TRUE(e->EBevel->Enabled());
    EXPECT_FALSE(e->BGradient->Enabled());
    FreeObject(e);
}

// A cylinder bar has "Gradient..." disabled; its handler still switches the bar to the
// style that draws the gradient before the gradient dialog opens.
TEST_F(BarEditorTest, GradientHandlerSwitchesACylinderToRectGradientFirst) {
    bar->SetBarStyle(bsCilinder);
    TBarSeriesEditor* e = Open();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->BGradient->Enabled());
    int opened = 0;
    TDialogsAnswered answers;
    // The checks run inside the dialog hook, so they see the state at the moment the gradient
    // dialog opens, not after it closes.
    answers.OnModal = [&](TCustomForm* f) {
        auto* g = dynamic_cast<TTeeGradientEditor*>(f);
        EXPECT_NE(g, nullptr);
        if (!g) return int(mrCancel);
        ++opened;
        EXPECT_EQ(bar->BarStyle(), bsRectGradient);
        EXPECT_EQ(e->CBBarStyle->ItemIndex(), int(bsRectGradient));
        // The dialog's Tag carries the gradient it edits, and that must be the bar's own.
        EXPECT_EQ(reinterpret_cast<TObject*>(g->Tag()), static_cast<TObject*>(bar->Gradient()));
        // Both options: only the start colour, no visibility box.
        EXPECT_TRUE(g->IOnlyStart);
        EXPECT_FALSE(g->CBVisible->Visible());
        return int(mrOk);
    };
    // A disabled button cannot be clicked, so its handler is called directly.
    e->BGradientClick(e->BGradient);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(bar->BarStyle(), bsRectGradient);
    // After the switch the style rules enable the button, because bsRectGradient is one of its two
    // styles.
    EXPECT_TRUE(e->BGradient->Enabled());
    FreeObject(e);
}

TEST_F(BarEditorTest, ColorEachDisablesTheColorButtonAndUncheckingRepaintsIt) {
    TBarSeriesEditor* e = Open();
    ASSERT_NE(e, nullptr);
    // A new bar does not colour each point, so the button starts enabled.
    EXPECT_TRUE(e->BBarColor->Enabled());
    Click(e->CBColorEach);
    EXPECT_TRUE(bar->ColorEachPoint());
    EXPECT_FALSE(e->BBarColor->Enabled());
    // Pending messages are handled before the series colour changes, so the lime seen after
    // unchecking comes from the uncheck itself.
    Application->ProcessMessages();
    bar->SetSeriesColor(clLime);
    Click(e->CBColorEach);
    EXPECT_FALSE(bar->ColorEachPoint());
    EXPECT_TRUE(e->BBarColor->Enabled());
    EXPECT_EQ(e->BBarColor->SymbolColor(), clLime);
    // The linked colour button writes the series colour.
    TDialogsAnswered answers;
    // The hook answers the colour dialog with navy and accepts it.
    DialogHook pick([](TCommonDialog* d) {
        if (auto* c = dynamic_cast<TColorDialog*>(d)) c->SetColor(clNavy);
        return true;
    });
    Click(e->BBarColor);
    EXPECT_EQ(bar->SeriesColor(), clNavy);
    FreeObject(e);
}

// The shadow editor of the "Shadow" tab is made once; every later show refreshes it.
TEST_F(BarEditorTest, ShadowEditorIsMadeOnceAndRefreshedOnEveryShow) {
    TBarSeriesEditor* e = Open();
    ASSERT_NE(e, nullptr);
    // The shadow editor sits on the Shadow tab and edits the bar's own shadow object.
    TTeeShadowEditor* shadow = e->ShadowEditor();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->Parent(), e->TabShadow);
    EXPECT_EQ(shadow->Shadow, bar->Shadow());
    // The tab's control count taken here is the baseline: a second shadow editor made on a later
    // show would raise it.
    const int controls = e->TabShadow->ControlCount();
    // The shadow is changed outside the editor before the shows, so only a refresh can bring 7
    // into the up-down.
    bar->Shadow()->SetSize(7);
    for (int visit = 0; visit < 3; ++visit) {
        e->Hide();
        e->Show();
    }
    EXPECT_EQ(e->ShadowEditor(), shadow);
    EXPECT_EQ(e->TabShadow->ControlCount(), controls);
    // The horizontal up-down shows the new size of 7, which proves the refresh.
    EXPECT_EQ(shadow->UDHoriz->Position(), 7);
    // Edited through the tab, the bar's shadow changes.
    e->PageControl1->SetActivePage(e->TabShadow);
    Click(shadow->CBVisible);
    EXPECT_EQ(bar->Shadow()->Visible(), shadow->CBVisible->Checked());
    FreeObject(e);
}

TEST_F(BarEditorTest, HorizontalBarsOpenTheSameEditor) {
    auto* horiz = new THorizBarSeries(form);
    horiz->SetParentChart(chart);
    TBarSeriesEditor* e = Open(horiz);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Bar, horiz);
    Choose(e->CBBarStyle, int(bsArrow));
    EXPECT_EQ(horiz->BarStyle(), bsArrow);
    FreeObject(e);
}

TEST_F(BarEditorTest, Screenshot) {
    TBarSeriesEditor* e = Open();
    ASSERT_NE(e, nullptr);
    const char* names[] = {"bar-editor-format", "bar-editor-size", "bar-editor-shadow", "bar-editor-border"};
    // Each tab is shown in turn and captured under the name at the same index.
    for (int i = 0; i < 4; ++i) {
        e->PageControl1->SetActivePageIndex(i);
        EditorScreenshot(host, names[i]);
    }
    FreeObject(e);
}

namespace {
// The stack editor is embedded on its own in the host with the bar as its object, with no bar
// editor around it.
class StackBarEditorTest : public BarEditorTest {
protected:
    TStackBarSeriesEditor* OpenStack() {
        auto* e =
            static_cast<TStackBarSeriesEditor*>(TStackBarSeriesEditor::StaticClass()->CreateComponent(host));
        AddFormTo(e, host, bar);
        return e;
    }
};
} // namespace

TEST_F(StackBarEditorTest, FillsFromTheBarAndWritesEachChoice) {
    // The bar is set to stacked, group 2, and a used origin of 1.5 before the form is made, so all
    // four values must come from filling.
    bar->SetMultiBar(mbStacked);
    bar->SetStackGroup(2);
    bar->SetUseYOrigin(true);
    bar->SetYOrigin(1.5);
    TStackBarSeriesEditor* e = OpenStack();
    // Six multi-bar modes in TMultiBar order, the sixth being Self Stack.
    ASSERT_EQ(e->RGMultiBar->Items()->Count(), 6);
    EXPECT_EQ(e->RGMultiBar->Items()->Strings(5), "Self Stack");
    EXPECT_EQ(e->RGMultiBar->ItemIndex(), int(mbStacked));
    EXPECT_EQ(e->UDGroup->Position(), 2);
    EXPECT_TRUE(e->CBYOrigin->Checked());
    // The origin box is enabled because the bar uses its Y origin.
    EXPECT_TRUE(e->EYOrigin->Enabled());
    EXPECT_EQ(e->EYOrigin->Text(), "1.5");
    EXPECT_FALSE(e->CreatingForm);

    // The stack group is for stacked bars only.
    struct Case {
        TMultiBar multi;
        bool group;
    };
    // Only mbStacked and mbStacked100 enable the group box and its up-down.
    const Case cases[] = {{mbNone, false},      {mbSide, false},    {mbStacked, true},
                          {mbStacked100, true}, {mbSideAll, false}, {mbSelfStack, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.multi));
        // Setting the radio group's index alone changes the bar's mode.
        e->RGMultiBar->SetItemIndex(int(c.multi));
        EXPECT_EQ(bar->MultiBar(), c.multi);
        EXPECT_EQ(e->EGroup->Enabled(), c.group);
        EXPECT_EQ(e->UDGroup->Enabled(), c.group);
    }
    // The mode goes back to stacked so that the group box is enabled before 4 is typed.
    e->RGMultiBar->SetItemIndex(int(mbStacked));
    TypeText(e->EGroup, QStringLiteral("4"));
    EXPECT_EQ(bar->StackGroup(), 4);

    // The first click unchecks the origin box and disables the origin edit; the second click
    // restores both.
    Click(e->CBYOrigin);
    EXPECT_FALSE(bar->UseYOrigin());
    EXPECT_FALSE(e->EYOrigin->Enabled());
    Click(e->CBYOrigin);
    EXPECT_TRUE(bar->UseYOrigin());
    EXPECT_TRUE(e->EYOrigin->Enabled());
    FreeObject(e);
}

TEST_F(StackBarEditorTest, OriginTextThatIsNoNumberKeepsTheOrigin) {
    // The origin starts at 2, the value the first, non-numeric case must keep.
    bar->SetYOrigin(2);
    TStackBarSeriesEditor* e = OpenStack();
    struct Case {
        const char* text;
        double origin;
    };
    // Each text put over the last; the origin follows the numbers only.
    const Case cases[] = {{"-", 2}, {"-3.25", -3.25}, {"abc", -3.25}, {"", -3.25}, {"1e2", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        e->EYOrigin->SetText(QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(bar->YOrigin(), c.origin);
    }
    EditorScreenshot(e, "stack-bar-editor");
    FreeObject(e);
}

namespace {
// The bar editor on the series page, where it adds the "Stack" tab.
class BarOnSeriesPageTest : public BarEditorTest {
protected:
    // SetUp adds a second bar, embeds the series page in the host, and lists both bars in its
    // series combo with each series as its item's object.
    void SetUp() override {
        BarEditorTest::SetUp();
        other = new TBarSeries(form);
        other->SetParentChart(chart);
        page = static_cast<TFormTeeSeries*>(TFormTeeSeries::StaticClass()->CreateComponent(form));
        AddFormTo(page, host);
        for (TChartSeries* s : {static_cast<TChartSeries*>(bar), static_cast<TChartSeries*>(other)})
            page->CBSeries->Items()->AddObject(s->Name(), s);
    }
    TBarSeriesEditor* ChooseOnPage(TChartSeries* ASeries) {
        // SetCBSeries builds the editor form for TheSeries; for a bar series, the page's
        // SeriesForm is then the bar editor.
        page->TheSeries = ASeries;
        page->SetCBSeries();
        auto* editor = dynamic_cast<TBarSeriesEditor*>(page->SeriesForm());
        // A form whose Bar is still null has not run its show code, so that code is run by hand to
        // fill the form and add the Stack tab.
        if (editor && !editor->Bar) editor->FormShow(editor);
        return editor;
    }
    TBarSeries* other = nullptr;
    TFormTeeSeries* page = nullptr;
};
} // namespace

TEST_F(BarOnSeriesPageTest, StackTabIsInsertedOnceAndGoesWithTheForm) {
    TBarSeriesEditor* e = ChooseOnPage(bar);
    ASSERT_NE(e, nullptr);
    // The show made a stack editor, and the page got exactly one extra tab for it, tied to the
    // same bar.
    ASSERT_NE(e->StackEditor(), nullptr);
    ASSERT_EQ(page->InsertedTabs().size(), 1u);
    EXPECT_EQ(page->InsertedTabs()[0]->Caption(), "Stack");
    EXPECT_EQ(TeeFormTagObject(e->StackEditor()), bar);
    // Later shows (visits of the tab) add no second one.
    e->FormShow(e);
    e->FormShow(e);
    EXPECT_EQ(page->InsertedTabs().size(), 1u);
    // The tab edits the same bar.
    page->PageSeries->SetActivePage(page->InsertedTabs()[0]);
    e->StackEditor()->RGMultiBar->SetItemIndex(int(mbStacked100));
    EXPECT_EQ(bar->MultiBar(), mbStacked100);
    EditorScreenshot(page, "series-page-bar-stack");

    // Another series: the old form and its tab are gone, the new one has its own.
    TBarSeriesEditor* e2 = ChooseOnPage(other);
    ASSERT_NE(e2, nullptr);
    EXPECT_EQ(page->InsertedTabs().size(), 1u);
    EXPECT_EQ(TeeFormTagObject(e2->StackEditor()), other);
}
