// The chart editor's tree mode: a click on a title's or a wall's node shows the Titles or
// Walls page for that very title or wall, and what the user edits there changes it.
#include "EditorBaseTestSupport.h"

#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FormTeeTitle.h"
#include "chart/editor/FormTeeWall.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/StringList.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Screen.h"
#include "platform/controls/TabControl.h"
#include "platform/controls/TreeView.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace editortest;

namespace {

class EditChartTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        environment.emplace(dir);
        TeeSaveBoolOption(QStringLiteral("TreeMode"), true);
        form = new TForm(nullptr, 0);
        form->SetClientSize(400, 300);
        chart = new TChart(form);
        chart->SetParent(form);
        chart->SetBounds(0, 0, 400, 300);
        auto* series = new TLineSeries(form);
        series->SetParentChart(chart);
        series->AddXY(1, 2, String(), clTeeColor);
    }
    void TearDown() override {
        delete form;
        environment.reset();
    }
    static TTreeNode* Node(TChartEditForm& E, TTreeNode* Parent, const String& Text) {
        for (int i = 0; i < E.Tree->Items()->Count(); ++i)
            if (TTreeNode* n = E.Tree->Items()->Item(i); n->Parent() == Parent && n->Text() == Text) return n;
        return nullptr;
    }
    static TTreeNode* NodeOfSheet(TChartEditForm& E, TTabSheet* Sheet) {
        for (int i = 0; i < E.Tree->Items()->Count(); ++i)
            if (E.Tree->Items()->Item(i)->Data() == Sheet) return E.Tree->Items()->Item(i);
        return nullptr;
    }
    // A click with the mouse on the node's row, its parent opened first as the user does.
    static void ClickNode(TChartEditForm& E, TTreeNode* Node) {
        Node->Parent()->Expand(false);
        Node->MakeVisible();
        Application->ProcessMessages();
        const TRect r = E.Tree->NodeRect(Node);
        ASSERT_FALSE(r.IsEmpty());
        Click(E.Tree, std::min(int(r.Right) - 8, E.Tree->ClientWidth() - 8), (r.Top + r.Bottom) / 2);
        Application->ProcessMessages();
        ASSERT_EQ(E.Tree->Selected(), Node);
    }

    QTemporaryDir dir;
    std::optional<EditorEnvironment> environment;
    TForm* form = nullptr;
    TChart* chart = nullptr;
};

// A stored tree as wide as the work area (saved on a larger screen, say) widens the editor
// only as far as the work area lets it: the whole editor stays on the area.
TEST_F(EditChartTree, AStoredTreeAsWideAsTheWorkAreaKeepsTheEditorOnIt) {
    const TRect area = Screen->WorkAreaRect();
    TeeSaveIntegerOption(QStringLiteral("TreeWidth"), area.Width());
    ASSERT_TRUE(WhileEditorShows<TChartEditForm>(
        [&] { EditChart(form, chart); },
        [&](TChartEditForm& E) {
            EXPECT_TRUE(E.Tree->Visible());
            EXPECT_GE(E.Left(), area.Left);
            EXPECT_GE(E.Top(), area.Top);
            EXPECT_LE(E.Left() + E.Width(), area.Right) << "the editor is " << E.Width() << " px wide";
            EXPECT_LE(E.Top() + E.Height(), area.Bottom);
        }));
}

// Each title node in turn (the page first made by a child other than the main title): the
// Titles page shows on the tree panel with that title in its list and its text in the memo;
// a click on its Visible box hides that title and no other.
TEST_F(EditChartTree, TitleNodeShowsAndEditsThatTitle) {
    const struct {
        const String* node;
        TChartTitle* title;
        int row;
    } cases[] = {
        {&TeeMsg_SubTitle, chart->SubTitle(), 1},
        {&TeeMsg_SubFoot, chart->SubFoot(), 2},
        {&TeeMsg_Foot, chart->Foot(), 3},
        {&TeeMsg_Title, chart->Title(), 0},
    };
    TChartTitle* all[] = {chart->Title(), chart->SubTitle(), chart->SubFoot(), chart->Foot()};
    for (const auto& c : cases) {
        c.title->SetCaption(QStringLiteral("text of ") + *c.node);
        c.title->SetVisible(true);
    }
    ASSERT_TRUE(WhileEditorShows<TChartEditForm>(
        [&] { EditChart(form, chart); },
        [&](TChartEditForm& E) {
            TTreeNode* titles = NodeOfSheet(E, E.TabTitle);
            ASSERT_TRUE(titles);
            for (const auto& c : cases) {
                SCOPED_TRACE(c.node->toStdString());
                TTreeNode* node = Node(E, titles, *c.node);
                ASSERT_TRUE(node);
                ClickNode(E, node);
                auto* page = dynamic_cast<TFormTeeTitle*>(E.ChartPageForm(E.TabTitle));
                ASSERT_TRUE(page);
                EXPECT_EQ(E.TabTitle->Parent(), E.TreePanel);
                EXPECT_TRUE(page->Showing());
                EXPECT_EQ(page->TheTitle, c.title);
                EXPECT_EQ(page->CBTitles->ItemIndex(), c.row);
                EXPECT_EQ(page->MText->Lines()->Strings(0), QStringLiteral("text of ") + *c.node);
                EXPECT_TRUE(page->CBVisible->Checked());
                if (c.row == 2) Screenshot(&E, "tree-subfoot");
                Click(page->CBVisible);
                for (TChartTitle* t : all)
                    EXPECT_EQ(t->Visible(), t != c.title) << t->Text()->Text().toStdString();
                c.title->SetVisible(true);
            }
        }));
}

// Each wall node in turn (the page first made by a wall other than the left one): the Walls
// page shows that wall's tab and its settings; a click on its Visible box hides that wall
// and no other.
TEST_F(EditChartTree, WallNodeShowsAndEditsThatWall) {
    TChartWalls* walls = chart->Walls();
    const struct {
        const char* node;
        TCustomChartWall* wall;
    } cases[] = {
        {"Right", walls->Right()},
        {"Back", walls->Back()},
        {"Bottom", walls->Bottom()},
        {"Left", walls->Left()},
    };
    TCustomChartWall* all[] = {walls->Left(), walls->Right(), walls->Bottom(), walls->Back()};
    for (TCustomChartWall* w : all)
        w->SetVisible(true);
    // Each wall's size tells it apart on the page.
    for (int i = 0; i < 4; ++i)
        all[i]->SetSize(i + 2);
    ASSERT_TRUE(WhileEditorShows<TChartEditForm>(
        [&] { EditChart(form, chart); },
        [&](TChartEditForm& E) {
            TTreeNode* wallsNode = NodeOfSheet(E, E.TabWalls);
            ASSERT_TRUE(wallsNode);
            for (const auto& c : cases) {
                SCOPED_TRACE(c.node);
                TTreeNode* node = Node(E, wallsNode, QString::fromLatin1(c.node));
                ASSERT_TRUE(node);
                ClickNode(E, node);
                auto* page = dynamic_cast<TFormTeeWall*>(E.ChartPageForm(E.TabWalls));
                ASSERT_TRUE(page);
                EXPECT_EQ(E.TabWalls->Parent(), E.TreePanel);
                EXPECT_TRUE(page->Showing());
                EXPECT_EQ(page->TheWall, c.wall);
                EXPECT_EQ(page->TabSubWalls->Tabs()->Strings(page->TabSubWalls->TabIndex()),
                          QString::fromLatin1(c.node));
                EXPECT_EQ(page->SEWallSize->Text(), QString::number(c.wall->Size()));
                EXPECT_TRUE(page->CBVisible->Checked());
                if (c.wall == walls->Back()) Screenshot(&E, "tree-back-wall");
                Click(page->CBVisible);
                for (int i = 0; i < 4; ++i)
                    EXPECT_EQ(all[i]->Visible(), all[i] != c.wall) << "wall " << i;
                c.wall->SetVisible(true);
            }
        }));
}

} // namespace
