// The Titles page: the title combo switches the title edited, the controls write into it at
// once, the alignment is kept across reopening, the text follows the memo and the custom
// position unlocks the position boxes.
#include "EditorPagesTestSupport.h"

#include "chart/editor/CustomShapeEditor.h"
#include "chart/editor/FormTeeTitle.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "platform/classes/StringList.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/UpDown.h"

class TitlePage : public EditorPageFixture {
protected:
    // The old page is deleted before a new one is made. Reopening therefore builds a fresh page
    // that reads the title again. On the first call, page is null and the delete does nothing.
    void ShowPage(TChartTitle* Title) {
        delete page;
        page = new TFormTeeTitle(form, Title, chart);
        page->AfterConstruction();
        page->SetParent(form);
        page->Show();
    }
    static void Choose(TComboFlat* Combo, int Index) {
        Combo->SetItemIndex(Index);
        Combo->OnChange.FireOrStop(nullptr, Combo);
    }

    TFormTeeTitle* page = nullptr;
};

TEST_F(TitlePage, OpensOnTheTitleGivenAndSwitchesWithTheCombo) {
    chart->Title()->SetCaption(QStringLiteral("Main"));
    chart->Foot()->SetCaption(QStringLiteral("Bottom line"));
    ShowPage(chart->SubFoot());
    // The combo order used here is 0 Title, 2 SubFoot, 3 Foot. Switching updates TheTitle, the
    // memo and the shape tabs together.
    EXPECT_EQ(page->CBTitles->ItemIndex(), 2);
    EXPECT_EQ(page->PageControl1->ActivePage(), page->TabStyle);
    ASSERT_NE(page->ITeeObject, nullptr);
    EXPECT_EQ(page->ITeeObject->TheShape, chart->SubFoot());

    Choose(page->CBTitles, 3);
    EXPECT_EQ(page->TheTitle, chart->Foot());
    EXPECT_EQ(page->MText->Lines()->Strings(0), QStringLiteral("Bottom line"));
    EXPECT_EQ(page->ITeeObject->TheShape, chart->Foot()) << "the shape tabs follow the title";
    Choose(page->CBTitles, 0);
    EditorScreenshot(page, "title-page");
    EXPECT_EQ(page->MText->Lines()->Strings(0), QStringLiteral("Main"));

    // The controls write into the title chosen last, here Title. Foot's AdjustFrame stays
    // untouched, and Edit1 sets VertMargin to 12.
    page->CBVisible->SetChecked(false);
    EXPECT_FALSE(chart->Title()->Visible());
    page->CBAdjust->SetChecked(false);
    EXPECT_FALSE(chart->Title()->AdjustFrame());
    EXPECT_TRUE(chart->Foot()->AdjustFrame());
    page->Edit1->SetText(QStringLiteral("12"));
    EXPECT_EQ(chart->Title()->VertMargin(), 12);
}

TEST_F(TitlePage, CenterIsKeptOnReopening) {
    chart->Title()->SetAlignment(taLeftJustify);
    ShowPage(chart->Title());
    EXPECT_EQ(page->CBAlign->Text(), QStringLiteral("Left"));
    Choose(page->CBAlign, 2);
    EXPECT_EQ(chart->Title()->Alignment(), taRightJustify);
    Choose(page->CBAlign, 1);
    EXPECT_EQ(chart->Title()->Alignment(), taCenter);
    // Reopening reads the alignment from the title, so the Center just chosen shows again.
    ShowPage(chart->Title());
    EXPECT_EQ(page->CBAlign->Text(), QStringLiteral("Center"));
}

TEST_F(TitlePage, MemoLinesBecomeTheTitlesText) {
    ShowPage(chart->Title());
    // The CRLF splits the memo into two title lines.
    page->MText->SetText(QStringLiteral("Engine speed\r\nand load"));
    ASSERT_EQ(chart->Title()->Text()->Count(), 2);
    EXPECT_EQ(chart->Title()->Text()->Strings(1), QStringLiteral("and load"));
    // Filling the memo from another title leaves both titles alone.
    chart->SubTitle()->SetCaption(QStringLiteral("Sub"));
    // Loading the memo from SubTitle does not write back into either title: Title keeps 2 lines
    // and SubTitle 1.
    Choose(page->CBTitles, 1);
    EXPECT_EQ(chart->Title()->Text()->Count(), 2);
    EXPECT_EQ(chart->SubTitle()->Text()->Count(), 1);
}

TEST_F(TitlePage, CustomPositionUnlocksAndMovesTheTitle) {
    chart->Title()->SetCaption(QStringLiteral("Main"));
    ShowPage(chart->Title());
    // The chart is drawn first so the title has a position for the boxes to show.
    chart->Draw();
    page->PageControl1->SetActivePage(page->TabPosition);
    EXPECT_FALSE(page->ECustLeft->Enabled());
    // The box is locked, and typing into it does not turn the custom position on.
    page->ECustLeft->SetText(QStringLiteral("40"));
    EXPECT_FALSE(chart->Title()->CustomPosition()) << "the boxes act only for a custom position";

    page->CBCustPos->SetChecked(true);
    EditorScreenshot(page, "title-page-position");
    EXPECT_TRUE(chart->Title()->CustomPosition());
    EXPECT_TRUE(page->ECustLeft->Enabled());
    EXPECT_TRUE(page->UDCustTop->Enabled());
    EXPECT_EQ(page->UDCustLeft->Position(), chart->Title()->Left()) << "the boxes show where the title is";
    page->ECustLeft->SetText(QStringLiteral("40"));
    page->ECustTop->SetText(QStringLiteral("25"));
    EXPECT_EQ(chart->Title()->Left(), 40);
    EXPECT_EQ(chart->Title()->Top(), 25);

    // Unchecking the custom position locks the position boxes again.
    page->CBCustPos->SetChecked(false);
    EXPECT_FALSE(chart->Title()->CustomPosition());
    EXPECT_FALSE(page->ECustTop->Enabled());
}
