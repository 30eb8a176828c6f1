// A quick double click on the scroll-bar arrow of the editor's lists, through Qt mouse
// events: the tools gallery stays open and adds no tool, the chart editor's series list
// opens no series page (tab mode) and chooses no series node (tree mode); a double click on
// a row still does each.
#include "EditorBaseTestSupport.h"
#include "EditorPagesTestSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditChart.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FormTeeTools.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/editor/TeeToolsGallery.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Screen.h"
#include "platform/controls/TabControl.h"
#include "platform/controls/TreeView.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

using namespace editortest;

namespace {

// Where the mouse double-clicks a list: the lower arrow of its vertical scroll bar, or the
// middle of its selected row (a series' title for the series list).
enum class Spot { BarArrow, Row };

struct Case {
    const char* Name;
    Spot Where;
};
const Case Cases[] = {{"scroll bar arrow", Spot::BarArrow}, {"row", Spot::Row}};

// Whether List's rows reach below its client area, so that it shows a vertical bar.
bool Scrolls(TCustomListBox* List) {
    return List->ItemRect(List->Items()->Count() - 1).Bottom > List->ClientHeight() ||
           List->ItemRect(List->Items()->Count() - 1).IsEmpty();
}

// Double-clicks List at Where (the row at X pixels in): answers the top row before and
// after, so that a press on the arrow shows it scrolled.
std::pair<int, int> DoubleClickOn(TCustomListBox* List, Spot Where, int X) {
    const int top = List->TopIndex();
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    if (Where == Spot::BarArrow) {
        // Inside the two pixels of the sunken border; the list has no horizontal bar.
        DoubleClick(List, List->ClientWidth() - 2 - bar / 2, List->ClientHeight() - 2 - bar / 2);
    } else {
        const TRect r = List->ItemRect(List->ItemIndex());
        DoubleClick(List, X, (r.Top + r.Bottom) / 2);
    }
    Application->ProcessMessages();
    return {top, List->TopIndex()};
}

} // namespace

class ToolsGalleryDoubleClick : public EditorPageFixture {};

// The Tools page's Add button opens the gallery; a tool is chosen with a click, then the
// list is double-clicked. The gallery closes with OK only for a double click on the row.
TEST_F(ToolsGalleryDoubleClick, OnlyADoubleClickOnARowAddsTheTool) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Name);
        auto* page = new TFormTeeTools(form);
        page->AfterConstruction();
        page->Tools = chart->Tools();
        auto* host = new TPanel(form);
        host->SetParent(form);
        host->SetBounds(300, 0, 440, 300);
        page->SetAlign(alClient);
        AddFormTo(page, host);
        TDialogsAnswered dialogs;
        int result = -1;
        dialogs.OnModal = [&](TCustomForm* f) {
            auto* g = dynamic_cast<TTeeToolsGallery*>(f);
            if (!g) return int(mrCancel);
            f->Show();
            Application->ProcessMessages();
            // The tab with the most tools, the gallery made low enough that its list scrolls.
            int most = 0;
            for (int tab = 0; tab < g->TabControl1->Tabs()->Count(); ++tab) {
                g->TabControl1->SetTabIndex(tab);
                g->TabControl1Change(g->TabControl1);
                if (g->LBTool->Items()->Count() > most) most = g->LBTool->Items()->Count();
            }
            for (int tab = 0; g->LBTool->Items()->Count() < most; ++tab) {
                g->TabControl1->SetTabIndex(tab);
                g->TabControl1Change(g->TabControl1);
            }
            while (!Scrolls(g->LBTool) && g->Height() > 120)
                g->SetHeight(g->Height() - 20);
            Application->ProcessMessages();
            EXPECT_TRUE(Scrolls(g->LBTool)) << "the gallery's list does not scroll";
            const TRect first = g->LBTool->ItemRect(0);
            Click(g->LBTool, 20, (first.Top + first.Bottom) / 2);
            EXPECT_EQ(g->LBTool->ItemIndex(), 0);
            const auto [before, after] = DoubleClickOn(g->LBTool, c.Where, 20);
            if (c.Where == Spot::BarArrow) {
                EXPECT_GT(after, before) << "the arrow did not scroll";
                EXPECT_EQ(g->LBTool->ItemIndex(), 0);
            }
            result = g->ModalResult();
            // Still open, the user closes it with Cancel.
            return result == mrNone ? int(mrCancel) : result;
        };
        page->BAdd->Click();
        EXPECT_EQ(result, c.Where == Spot::Row ? mrOk : mrNone);
        EXPECT_EQ(chart->Tools()->Count(), c.Where == Spot::Row ? 1 : 0);
        FreeObject(page);
        FreeObject(host);
        chart->Tools()->Clear();
    }
}

class SeriesListDoubleClick : public EditorPageFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        environment.emplace(dir);
        EditorPageFixture::SetUp();
        // More series than the list shows.
        for (int i = 0; i < 60; ++i) {
            auto* s = new TLineSeries(form);
            s->SetParentChart(chart);
            s->AddXY(i, i);
        }
    }
    void TearDown() override {
        EditorPageFixture::TearDown();
        environment.reset();
    }
    QTemporaryDir dir;
    std::optional<EditorEnvironment> environment;
};

// In tab mode a double click on a series' title opens the series page; in tree mode it
// chooses the series' node (once the double click has returned).
TEST_F(SeriesListDoubleClick, OnlyADoubleClickOnARowOpensTheSeries) {
    for (const bool tree : {false, true}) {
        TeeSaveBoolOption(QStringLiteral("TreeMode"), tree);
        for (const Case& c : Cases) {
            SCOPED_TRACE(std::string(c.Name) + (tree ? " (tree)" : " (tabs)"));
            const bool shown = WhileEditorShows<TChartEditForm>(
                [&] { EditChart(form, chart); },
                [&](TChartEditForm& E) {
                    TChartListBox* list = E.LBSeries;
                    ASSERT_TRUE(list->Showing());
                    ASSERT_TRUE(Scrolls(list)) << "the series list does not scroll";
                    const int x = list->SectionLeft(TChartListBox::SectionTitle) + 4;
                    const TRect first = list->ItemRect(0);
                    Click(list, x, (first.Top + first.Bottom) / 2);
                    ASSERT_EQ(list->ItemIndex(), 0);
                    const auto [before, after] = DoubleClickOn(list, c.Where, x);
                    Application->ProcessMessages();
                    const bool opened =
                        tree ? E.Tree->Selected() && E.Tree->Selected()->Data() == chart->Series(0)
                             : E.MainPage->ActivePage() == E.TabSeries;
                    if (c.Where == Spot::BarArrow) {
                        EXPECT_GT(after, before) << "the arrow did not scroll";
                        EXPECT_FALSE(opened) << "a double click on the bar opened the series";
                        EXPECT_EQ(list->ItemIndex(), 0);
                    } else {
                        EXPECT_TRUE(opened) << "a double click on the title did not open the series";
                    }
                });
            EXPECT_TRUE(shown);
        }
    }
}
