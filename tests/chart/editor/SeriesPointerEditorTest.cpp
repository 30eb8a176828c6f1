// The pointer editor driven through its controls: each control changes the series' pointer
// at once, and the enabling rules follow the pointer and the chart.
#include "EditorPagesTestSupport.h"

#include "chart/editor/ButtonPen.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/SeriesPointerEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/UpDown.h"

#include <memory>

// Fixture giving each test a line series named Series1 with five points, (0,0) to (4,16), on the
// inherited chart, plus a panel on the inherited form to host the editor; EditorPageFixture::SetUp
// runs first because form and chart come from it.
class PointerEditor : public EditorPageFixture {
protected:
    void SetUp() override {
        EditorPageFixture::SetUp();
        series = new TLineSeries(form);
        series->SetName(QStringLiteral("Series1"));
        series->SetParentChart(chart);
        for (int i = 0; i < 5; ++i)
            series->AddXY(i, i * i);
        host = new TPanel(form);
        host->SetParent(form);
        host->SetBounds(300, 0, 440, 300);
    }
    // The editor embedded in the host with Element as its Tag, shown.
    TSeriesPointerEditor* Embed(TObject* Element) {
        // The editor is made through its registered class with the form as owner;
        // ThreeDEnablingFollowsStyleAndChart deletes each one itself before embedding the next.
        auto* editor =
            static_cast<TSeriesPointerEditor*>(TSeriesPointerEditor::StaticClass()->CreateComponent(form));
        AddFormTo(editor, host, Element);
        // FormShow is called by hand so that the controls are filled from the Tag's pointer before
        // any test reads them.
        editor->FormShow(editor);
        return editor;
    }
    TSeriesPointer* Pointer() { return series->Pointer(); }

    TLineSeries* series = nullptr;
    TPanel* host = nullptr;
};

// The pointer is set up before Embed so the first checks show the controls reading it; each
// control change after that is checked against the pointer at once, with no OK or apply step in
// between.
TEST_F(PointerEditor, ControlsShowThePointerAndChangeItAtOnce) {
    Pointer()->SetVisible(true);
    Pointer()->SetHorizSize(6);
    Pointer()->SetVertSize(7);
    Pointer()->SetStyle(psDiamond);
    series->SetColorEachPoint(true);
    series->SetTreatNulls(tnIgnore);
    TSeriesPointerEditor* e = Embed(series);
    EXPECT_EQ(e->Pointer(), Pointer());
    EXPECT_TRUE(e->CBDrawPoint->Checked());
    EXPECT_EQ(e->SEPointHorizSize->Text(), QStringLiteral("6"));
    EXPECT_EQ(e->SEPointVertSize->Text(), QStringLiteral("7"));
    EXPECT_EQ(e->CBStyle->ItemIndex(), int(psDiamond));
    // The list holds one entry per style from value 0 up to psHexagon, so an item index equals the
    // style's value, as the ItemIndex checks rely on.
    EXPECT_EQ(e->CBStyle->Items()->Count(), int(psHexagon) + 1);
    EXPECT_TRUE(e->CBColorEach->Visible());
    EXPECT_TRUE(e->CBColorEach->Checked());
    EXPECT_TRUE(e->CBIgnoreNulls->Checked());
    // Embedded, the bottom panel stays hidden; the modal dialog in
    // EditSeriesPointerShowsAModalPointerDialog shows it.
    EXPECT_FALSE(e->PanelBottom->Visible());
    EditorScreenshot(e, "series-pointer-editor");

    // Moving the up-down alone is enough to change HorizSize.
    e->UDPointHorizSize->SetPosition(9);
    EXPECT_EQ(Pointer()->HorizSize(), 9);
    e->SEPointVertSize->SetText(QStringLiteral("11"));
    EXPECT_EQ(Pointer()->VertSize(), 11);
    // Text that is no size (empty while retyping, 0) leaves the pointer as it was.
    e->SEPointVertSize->SetText(QString());
    e->SEPointVertSize->SetText(QStringLiteral("0"));
    EXPECT_EQ(Pointer()->VertSize(), 11);
    // CBStyleChange is called after SetItemIndex, as a user's pick in the list would run it, and
    // only then is the style checked.
    e->CBStyle->SetItemIndex(int(psHexagon));
    e->CBStyleChange(e->CBStyle);
    EXPECT_EQ(Pointer()->Style(), psHexagon);
    // The check box is set to the opposite of the current value, so the check holds whatever
    // InflateMargins starts as.
    e->CBInflate->SetChecked(!Pointer()->InflateMargins());
    EXPECT_EQ(Pointer()->InflateMargins(), e->CBInflate->Checked());
    e->TBTransp->SetPosition(40);
    EXPECT_EQ(Pointer()->Transparency(), 40);
    e->CBColorEach->SetChecked(false);
    EXPECT_FALSE(series->ColorEachPoint());
    // The check box toggles TreatNulls between two values: unchecked gives tnDontPaint, checked
    // gives tnIgnore.
    e->CBIgnoreNulls->SetChecked(false);
    EXPECT_EQ(series->TreatNulls(), tnDontPaint);
    e->CBIgnoreNulls->SetChecked(true);
    EXPECT_EQ(series->TreatNulls(), tnIgnore);
}

// CBPoDark is checked only while disabled, because its enabling also depends on Draw3D, which this
// test leaves at its default.
TEST_F(PointerEditor, UncheckingVisibleGreysThePointerControls) {
    // View3D on with a rectangle style keeps CB3dPoint enabled while the pointer is visible, as
    // the first row of ThreeDEnablingFollowsStyleAndChart shows.
    chart->SetView3D(true);
    Pointer()->SetVisible(true);
    Pointer()->SetStyle(psRectangle);
    TSeriesPointerEditor* e = Embed(series);
    TControl* const followers[] = {e->CBInflate,       e->SEPointHorizSize, e->UDPointHorizSize,
                                   e->SEPointVertSize, e->UDPointVertSize,  e->BPointFillColor,
                                   e->CBStyle,         e->BPoinPenCol,      e->CBDefBrushColor};
    for (TControl* c : followers)
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(e->CB3dPoint->Enabled());

    e->CBDrawPoint->SetChecked(false);
    EXPECT_FALSE(Pointer()->Visible());
    for (TControl* c : followers)
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_FALSE(e->CB3dPoint->Enabled());
    EXPECT_FALSE(e->CBPoDark->Enabled());

    e->CBDrawPoint->SetChecked(true);
    EXPECT_TRUE(Pointer()->Visible());
    for (TControl* c : followers)
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    EXPECT_TRUE(e->CB3dPoint->Enabled());
}

// Each row gives the chart's View3D, the style picked, the pointer's Draw3D and the expected
// enabling of CB3dPoint and CBPoDark. For example, View3D on, rectangle and Draw3D off enable the
// 3-D box but not the dark one, while View3D off disables both even for a rectangle.
TEST_F(PointerEditor, ThreeDEnablingFollowsStyleAndChart) {
    struct Case {
        bool view3D;
        TSeriesPointerStyle style;
        bool draw3D;
        bool enabled3D;
        bool enabledDark;
    };
    const Case cases[] = {
        {true, psRectangle, true, true, true},
        {true, psRectangle, false, true, false},
        {true, psTriangle, true, true, true},
        {true, psDownTriangle, true, true, true},
        // An ordinary canvas cannot rotate a circle: no 3-D circles.
        {true, psCircle, true, false, false},
        {true, psDiamond, true, false, false},
        {false, psRectangle, true, false, false},
    };
    for (const Case& c : cases) {
        chart->SetView3D(c.view3D);
        Pointer()->SetVisible(true);
        // Starting every pass from psStar means the enabling is worked out again by CBStyleChange
        // for the style picked, not only by FormShow.
        Pointer()->SetStyle(psStar);
        Pointer()->SetDraw3D(c.draw3D);
        TSeriesPointerEditor* e = Embed(series);
        // The style is chosen through the list, as a user does.
        e->CBStyle->SetItemIndex(int(c.style));
        e->CBStyleChange(e->CBStyle);
        EXPECT_EQ(e->CB3dPoint->Enabled(), c.enabled3D) << int(c.style) << " 3D " << c.view3D;
        EXPECT_EQ(e->CBPoDark->Enabled(), c.enabledDark) << int(c.style) << " 3D " << c.view3D;
        // The editor is freed so that the next pass embeds a fresh one into the host.
        delete e;
    }
}

// With AllowChangeSize off, both size labels, edits and up-downs are hidden while the style list
// stays visible.
TEST_F(PointerEditor, FixedSizePointerShowsNoSizeControls) {
    Pointer()->SetAllowChangeSize(false);
    TSeriesPointerEditor* e = Embed(series);
    for (TControl* c :
         {static_cast<TControl*>(e->LWidth), static_cast<TControl*>(e->SEPointHorizSize),
          static_cast<TControl*>(e->UDPointHorizSize), static_cast<TControl*>(e->LHeight),
          static_cast<TControl*>(e->SEPointVertSize), static_cast<TControl*>(e->UDPointVertSize)})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    EXPECT_TRUE(e->CBStyle->Visible());
}

// A red brush makes the default-colour box start unchecked. Checking it sets both brush and pen to
// clTeeColor; unchecking then sets the pen to clBlack and leaves the brush at clTeeColor.
TEST_F(PointerEditor, DefaultColoursCheckAndSetBothColours) {
    Pointer()->Brush()->SetColor(clRed);
    Pointer()->Pen()->SetColor(clTeeColor);
    TSeriesPointerEditor* e = Embed(series);
    EXPECT_FALSE(e->CBDefBrushColor->Checked());
    e->CBDefBrushColor->SetChecked(true);
    EXPECT_EQ(Pointer()->Brush()->Color(), clTeeColor);
    EXPECT_EQ(Pointer()->Pen()->Color(), clTeeColor);
    e->CBDefBrushColor->SetChecked(false);
    EXPECT_EQ(Pointer()->Pen()->Color(), clBlack);
    EXPECT_EQ(Pointer()->Brush()->Color(), clTeeColor);
}

// With the pointer itself as Tag instead of a series, the editor still finds the pointer but hides
// the series-only options, and CBIgnoreNulls is also disabled.
TEST_F(PointerEditor, PointerInTagHidesTheSeriesOptions) {
    TSeriesPointerEditor* e = Embed(Pointer());
    EXPECT_EQ(e->Pointer(), Pointer());
    EXPECT_FALSE(e->CBColorEach->Visible());
    EXPECT_FALSE(e->CBIgnoreNulls->Visible());
    EXPECT_FALSE(e->CBIgnoreNulls->Enabled());
}

TEST_F(PointerEditor, EditSeriesPointerShowsAModalPointerDialog) {
    TDialogsAnswered answers;
    TSeriesPointerEditor* shown = nullptr;
    bool bottom = false, inflate = true, colorEach = true;
    String caption;
    // The hook fills the dialog with FormShow, records what it shows, toggles CBDrawPoint and
    // answers OK; the visibility change must still hold after EditSeriesPointer returns true.
    answers.OnModal = [&](TCustomForm* f) {
        shown = dynamic_cast<TSeriesPointerEditor*>(f);
        if (shown) {
            shown->FormShow(shown);
            caption = shown->Caption();
            bottom = shown->PanelBottom->Visible();
            inflate = shown->CBInflate->Visible();
            colorEach = shown->CBColorEach->Visible();
            // Setting the opposite of the current visibility keeps the final comparison
            // independent of the pointer's default.
            shown->CBDrawPoint->SetChecked(!Pointer()->Visible());
        }
        return int(mrOk);
    };
    const bool wasVisible = Pointer()->Visible();
    EXPECT_TRUE(EditSeriesPointer(form, Pointer()));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(caption, QStringLiteral("Pointer"));
    EXPECT_TRUE(bottom);
    EXPECT_FALSE(inflate);
    EXPECT_FALSE(colorEach);
    EXPECT_NE(Pointer()->Visible(), wasVisible);
}

// Inside a series page, TeeInsertPointerForm adds a tab at index 1 captioned Point, owned by the
// page, parents the form on that tab and tags it with the pointer. DestroySeriesForms empties
// InsertedTabs and hides the form at once.
TEST_F(PointerEditor, InsertPointerFormAddsATabToTheSeriesPage) {
    auto* page = static_cast<TFormTeeSeries*>(TFormTeeSeries::StaticClass()->CreateComponent(form));
    AddFormTo(page, host);
    const int before = page->PageSeries->PageCount();
    TSeriesPointerEditor* e = TeeInsertPointerForm(page->TheTabSheet, Pointer(), QStringLiteral("Point"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(page->PageSeries->PageCount(), before + 1);
    ASSERT_EQ(page->InsertedTabs().size(), 1u);
    EXPECT_EQ(page->InsertedTabs()[0]->Caption(), QStringLiteral("Point"));
    EXPECT_EQ(page->InsertedTabs()[0]->PageIndex(), 1);
    EXPECT_EQ(e->Parent(), page->InsertedTabs()[0]);
    EXPECT_EQ(e->Owner(), page);
    EXPECT_EQ(TeeFormTagObject(e), Pointer());
    page->DestroySeriesForms();
    EXPECT_TRUE(page->InsertedTabs().empty());
    EXPECT_FALSE(e->Visible());
    // The tab and its form are freed once control is back in the event loop.
    Application->ProcessMessages();
    EXPECT_EQ(page->PageSeries->PageCount(), before);

    // Outside a series page the form is a plain child of the parent.
    std::unique_ptr<TSeriesPointerEditor> plain(
        TeeInsertPointerForm(host, Pointer(), QStringLiteral("Point")));
    // The host is the owner here, and the unique_ptr frees the form at the end of the test.
    EXPECT_EQ(plain->Owner(), host);
    EXPECT_EQ(plain->Caption(), QStringLiteral("Point"));
    EXPECT_EQ(TeeFormTagObject(plain.get()), Pointer());
}
