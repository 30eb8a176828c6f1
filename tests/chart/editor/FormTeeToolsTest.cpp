// The Tools page: the curve editor's two tools listed with the drag-point tool's editor
// below, the cursor tool without one, deleting, adding through the gallery, moving tools
// past hidden ones, the series tool and anti-alias editors, and the anti-alias editor's
// filters putting the chart back.
#include "EditorBaseTestSupport.h"
#include "EditorPagesTestSupport.h"
#include "PropertyDialogsFixture.h"

#include "chart/editor/AntiAliasEditor.h"
#include "chart/editor/DragPointToolEdit.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/FormTeeTools.h"
#include "chart/editor/SeriesToolEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/editor/TeeToolsGallery.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/pictures/TeeFilters.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/RotateTool.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/TabControl.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {
// Records, when a watched component goes, whether the page still had an editor form.
class TFreeWatcher : public TComponent {
public:
    // The watcher has no owner and lives on the test's stack. FreeNotification makes the watched
    // component call Notification on it when that component goes, so the page can be inspected at
    // exactly that moment.
    TFreeWatcher(TComponent* Watched, TFormTeeTools* Page) : TComponent(nullptr), page(Page) {
        Watched->FreeNotification(this);
    }
    TFormTeeTools* page;
    int freed = 0;
    bool editorGoneFirst = false;

protected:
    // Counts only opRemove notifications; inserts are ignored. Each removal records whether, at
    // that moment, the page had already dropped its tool editor and emptied its editor panel. A
    // later removal overwrites the flag, so it describes the last removal seen.
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation != opRemove) return;
        ++freed;
        editorGoneFirst = page->ToolEditor() == nullptr && page->PanelToolEditor->ControlCount() == 0;
    }
};

// Answers the tools gallery by choosing the rotate tool.
int ChooseRotate(TCustomForm* f) {
    // Modal answer for the tools gallery. It shows the form so its controls are live and switches
    // to tab index 2, the "Other" tab in the gallery test. Then it calls the change handler
    // directly so the list is filled for that tab.
    auto* g = static_cast<TTeeToolsGallery*>(f);
    f->Show();
    g->TabControl1->SetTabIndex(2);
    g->TabControl1Change(g->TabControl1);
    // Finds the rotate tool's line by the description of a throwaway instance. EXPECT_GE reports a
    // missing entry instead of stopping, so the later checks still run.
    const int i = g->LBTool->Items()->IndexOf(TRotateTool(nullptr).Description());
    EXPECT_GE(i, 0);
    g->LBTool->SetItemIndex(i);
    // The click handler is what enables OK and fills the description memo, as the next two checks
    // confirm. Returning mrOk makes the modal call report acceptance.
    g->LBToolClick(g->LBTool);
    EXPECT_TRUE(g->BOk->Enabled());
    EXPECT_FALSE(g->MemoDesc->Lines()->Text().isEmpty());
    return int(mrOk);
}
} // namespace

// All fixture objects are owned by the form. The chart gets one line series with five points, a
// drag-point tool bound to that series with Y-only dragging, and a cursor tool. The two tools are
// named ChartTool1 and ChartTool2, so a tool added later gets ChartTool3.
class ToolsPage : public EditorPageFixture {
protected:
    void SetUp() override {
        EditorPageFixture::SetUp();
        series = new TLineSeries(form);
        series->SetName(QStringLiteral("Series1"));
        series->SetParentChart(chart);
        series->SetCursor(2020);
        for (int i = 0; i < 5; ++i)
            series->AddXY(i, i);
        drag = new TDragPointTool(form);
        drag->SetName(QStringLiteral("ChartTool1"));
        drag->SetDragStyle(dsY);
        drag->SetSeries(series);
        drag->SetParentChart(chart);
        cursor = new TCursorTool(form);
        cursor->SetName(QStringLiteral("ChartTool2"));
        cursor->SetParentChart(chart);
    }
    // Builds the page, runs AfterConstruction and points Tools at the tool list of the given
    // chart, or the fixture chart when none is given. Only then is it docked client-aligned in a
    // panel on the right of the form.
    void ShowPage(TCustomAxisPanel* Chart = nullptr) {
        page = new TFormTeeTools(form);
        page->AfterConstruction();
        page->Tools = (Chart ? Chart : chart)->Tools();
        host = new TPanel(form);
        host->SetParent(form);
        host->SetBounds(300, 0, 440, 300);
        page->SetAlign(alClient);
        AddFormTo(page, host);
    }
    // Sets the list index and then calls the click handler itself, as a user click would. The
    // handler is what loads the selected tool's editor.
    void Select(int Index) {
        page->LBTools->SetItemIndex(Index);
        page->LBToolsClick(page->LBTools);
    }
    // Each line carries its tool as the line's Object, in the order the page lists them.
    TStrings* Lines() { return page->LBTools->Items(); }

    TLineSeries* series = nullptr;
    TDragPointTool* drag = nullptr;
    TCursorTool* cursor = nullptr;
    TFormTeeTools* page = nullptr;
    TPanel* host = nullptr;
};

TEST_F(ToolsPage, DragPointToolShowsItsEditorAndEachChoiceChangesTheTool) {
    ShowPage();
    // Both fixture tools are listed in chart order, and each line's text is the tool's
    // description.
    ASSERT_EQ(Lines()->Count(), 2);
    EXPECT_EQ(Lines()->Objects(0), drag);
    EXPECT_EQ(Lines()->Objects(1), cursor);
    EXPECT_EQ(Lines()->Strings(0), drag->Description());

    // Selecting the drag-point line creates its editor inside PanelToolEditor, with controls
    // filled from the tool: series, Y style and the series cursor.
    Select(0);
    auto* editor = dynamic_cast<TDragPointToolEdit*>(page->ToolEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Parent(), page->PanelToolEditor);
    EXPECT_EQ(editor->CBSeries->Text(), QStringLiteral("Series1"));
    EXPECT_EQ(editor->RGStyle->Items()->Strings(editor->RGStyle->ItemIndex()), QStringLiteral("&Y"));
    EXPECT_EQ(editor->CBCursor->Text(), QStringLiteral("TeeHand"));
    EXPECT_TRUE(editor->CBCursor->Enabled());
    EXPECT_TRUE(page->CBActive->Checked());
    EXPECT_TRUE(page->BClone->Enabled());
    EXPECT_FALSE(page->BClone->Glyph()->Empty()) << "the clone button shows a picture";
    EditorScreenshot(page, "tools-page-drag-point");

    // Setting the radio group's index alone changes the tool, with no handler call: index 0 gives
    // dsX and index 2 gives dsBoth.
    editor->RGStyle->SetItemIndex(0);
    EXPECT_EQ(drag->DragStyle(), dsX);
    editor->RGStyle->SetItemIndex(2);
    EXPECT_EQ(drag->DragStyle(), dsBoth);
    // The cursor combo needs its change handler called; the handler writes the chosen cursor to
    // the tool's series, not to the tool.
    editor->CBCursor->SetItemIndex(editor->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
    editor->CBCursorChange(editor->CBCursor);
    EXPECT_EQ(series->Cursor(), crCross);
    // Item 0 of the series combo is "(none)". Choosing it clears the tool's series and disables
    // the cursor combo.
    editor->CBSeries->SetItemIndex(0);
    editor->CBSeriesChange(editor->CBSeries);
    EXPECT_EQ(drag->Series(), nullptr) << "(none)";
    EXPECT_FALSE(editor->CBCursor->Enabled());
    page->CBActive->SetChecked(false);
    EXPECT_FALSE(drag->Active());

    // The cursor tool names an editor nobody registered: the panel stays empty.
    Select(1);
    // The cursor tool is the last of two lines, so it can move up but not down.
    EXPECT_EQ(page->ToolEditor(), nullptr);
    EXPECT_EQ(page->PanelToolEditor->ControlCount(), 0);
    EXPECT_FALSE(page->BMoveDown->Enabled());
    EXPECT_TRUE(page->BMoveUp->Enabled());
}

TEST_F(ToolsPage, ClipAndAntiAliasToolsShowTheirEditorsWhichChangeTheTool) {
    auto* clip = new TClipSeriesTool(form);
    clip->SetParentChart(chart);
    auto* anti = new TAntiAliasTool(form);
    anti->SetParentChart(chart);
    ShowPage();
    ASSERT_EQ(Lines()->Count(), 4);

    // The clip tool names the series tool editor itself.
    Select(2);
    ASSERT_NE(page->ToolEditor(), nullptr);
    // Compares the exact class, so a subclass of the series tool editor would fail this check.
    EXPECT_EQ(page->ToolEditor()->ClassType(), TSeriesToolEditor::StaticClass());
    auto* seriesEditor = static_cast<TSeriesToolEditor*>(page->ToolEditor());
    EXPECT_EQ(seriesEditor->Parent(), page->PanelToolEditor);
    TStrings* names = seriesEditor->CBSeries->Items();
    // The series combo holds "(none)" plus the chart's one series. Its index starts at 0 because
    // the new clip tool has no series.
    ASSERT_EQ(names->Count(), 2);
    EXPECT_EQ(names->Strings(0), QStringLiteral("(none)"));
    EXPECT_EQ(names->Objects(1), series);
    EXPECT_EQ(seriesEditor->CBSeries->ItemIndex(), 0) << "the tool has no series yet";
    EXPECT_TRUE(seriesEditor->CBSeries->Enabled());
    EditorScreenshot(page, "tools-page-series-tool");
    // The arrow keys go through the combo's own key handling. Down moves from "(none)" to Series1
    // and sets the clip tool's series; Up sets it back to nothing.
    editortest::SendKey(seriesEditor->CBSeries, Qt::Key_Down);
    EXPECT_EQ(clip->Series(), series);
    editortest::SendKey(seriesEditor->CBSeries, Qt::Key_Up);
    EXPECT_EQ(clip->Series(), nullptr);

    Select(3);
    auto* antiEditor = dynamic_cast<TAntiAliasEditor*>(page->ToolEditor());
    ASSERT_NE(antiEditor, nullptr);
    EXPECT_EQ(antiEditor->Parent(), page->PanelToolEditor);
    EXPECT_TRUE(antiEditor->CBAnti->Checked());
    EditorScreenshot(page, "tools-page-anti-alias");
    // Each click toggles the checkbox, and the tool's AntiAlias follows it both ways.
    editortest::Click(antiEditor->CBAnti);
    EXPECT_FALSE(anti->AntiAlias());
    editortest::Click(antiEditor->CBAnti);
    EXPECT_TRUE(anti->AntiAlias());
}

TEST_F(ToolsPage, DeletingSelectsTheNewLastOrThePreviousAndFreesTheEditorFirst) {
    auto* third = new TRotateTool(form);
    third->SetParentChart(chart);
    ShowPage();
    // Intercepts the delete confirmation and answers Yes; the shown message texts are collected in
    // Messages.
    TDialogsAnswered dialogs;
    dialogs.Answer = mrYes;
    TFreeWatcher watch(drag, page);
    Select(0);
    ASSERT_NE(page->ToolEditor(), nullptr);
    const String name = drag->Description();
    page->BDelete->Click();
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_EQ(dialogs.Messages[0], QStringLiteral("Delete ") + name + QStringLiteral(" ?"));
    EXPECT_EQ(watch.freed, 1);
    EXPECT_TRUE(watch.editorGoneFirst) << "the editor form goes before the tool it edits";
    ASSERT_EQ(Lines()->Count(), 2);
    EXPECT_EQ(page->LBTools->ItemIndex(), 1) << "the new last line";
    EXPECT_EQ(page->CurrentTool(), third);

    // Three again; deleting the third selects the second.
    auto* more = new TRotateTool(form);
    more->SetParentChart(chart);
    // Reload rebuilds the list from the chart, so the tool added straight to the chart shows:
    // cursor, third, more.
    page->Reload();
    ASSERT_EQ(Lines()->Count(), 3);
    // Deleting the last of three lines selects the previous one, index 1, which is the third tool.
    Select(2);
    page->BDelete->Click();
    EXPECT_EQ(page->LBTools->ItemIndex(), 1);
    EXPECT_EQ(page->CurrentTool(), third);

    // No keeps the tool.
    dialogs.Answer = mrNo;
    // With No the selected tool stays, and the two lines remain.
    page->BDelete->Click();
    EXPECT_EQ(Lines()->Count(), 2);
}

TEST_F(ToolsPage, AddedToolIsNamedAndOwnedLikeTheOthers) {
    ShowPage();
    TDialogsAnswered dialogs;
    int added = 0;
    // A local TObject whose member function serves as the OnAdded handler. It increments the
    // counter the test can read.
    struct TAddedCounter : TObject {
        int* count;
        void Added(TObject*) { ++*count; }
    } counter;
    counter.count = &added;
    page->OnAdded = TNotifyEvent(&counter, &TAddedCounter::Added);
    // ChooseRotate answers the gallery, so the Add click adds a rotate tool.
    dialogs.OnModal = ChooseRotate;
    page->BAdd->Click();
    ASSERT_EQ(chart->Tools()->Count(), 3);
    TTeeCustomTool* tool = chart->Tools()->Get(2);
    EXPECT_TRUE(tool->InheritsFrom(TRotateTool::StaticClass()));
    // The new tool gets the same owner as the fixture's tools and the first free ChartToolN name.
    // The page then selects it.
    EXPECT_EQ(tool->Owner(), form) << "the chart's owner holds the other tools";
    EXPECT_EQ(tool->Name(), QStringLiteral("ChartTool3")) << "ChartTool1 and 2 are taken";
    EXPECT_EQ(added, 1);
    EXPECT_EQ(page->CurrentTool(), tool);

    // Cancel adds nothing.
    dialogs.OnModal = [](TCustomForm*) { return int(mrCancel); };
    page->BAdd->Click();
    EXPECT_EQ(chart->Tools()->Count(), 3);
}

// The page's OnAdded and OnDeleted handlers freeing the tool they are told about, or the page
// itself: the page touches nothing freed, deletes no tool twice, and a page that stayed lists
// what is left.
TEST_F(ToolsPage, AddedAndDeletedHandlersMayFreeTheToolOrThePage) {
    // Change is the expected difference in the chart's tool count. Adding then freeing the tool
    // gives 0; adding then freeing the page keeps the tool (+1). Freeing the tool on delete gives
    // -1. Freeing the page on delete leaves the tool in place (0).
    enum class TFrees { Tool, Page };
    const struct {
        const char* Event;
        TFrees Frees;
        int Change; // in the number of the chart's tools
    } cases[] = {
        {"OnAdded", TFrees::Tool, 0},
        {"OnAdded", TFrees::Page, 1},
        {"OnDeleted", TFrees::Tool, -1},
        {"OnDeleted", TFrees::Page, 0},
    };
    for (const auto& c : cases) {
        const bool adding = std::string(c.Event) == "OnAdded";
        SCOPED_TRACE(std::string(c.Event) + (c.Frees == TFrees::Tool ? " frees the tool" : " frees the page"));
        ShowPage();
        // Tools added or removed by earlier cases stay on the chart, so only the difference from
        // this count is checked.
        const int before = chart->Tools()->Count();
        TDialogsAnswered dialogs;
        dialogs.Answer = mrYes;
        dialogs.OnModal = ChooseRotate;
        // Lets the test ask after the click whether the page still exists without touching it.
        const TComponentWatch watch{page};
        // The handler deletes through this copy, so the check afterwards can name the page that
        // was freed.
        TFormTeeTools* shown = page;
        const TNotifyEvent handler([&](TObject* Tool) {
            if (c.Frees == TFrees::Tool)
                delete Tool;
            else
                delete shown;
        });
        (adding ? page->OnAdded : page->OnDeleted) = handler;
        // Delete acts on the selected line, so row 0, the first listed tool, is selected first.
        if (!adding) Select(0);
        try {
            (adding ? page->BAdd : page->BDelete)->Click();
        } catch (const EAbort&) {
            // The click ends with the silent abort when its page went.
        }
        EXPECT_EQ(chart->Tools()->Count(), before + c.Change);
        // The fixture's page pointer now refers to a freed page. The next case's ShowPage replaces
        // it before any use.
        if (c.Frees == TFrees::Page) {
            EXPECT_FALSE(watch.Alive(shown));
            continue;
        }
        ASSERT_TRUE(watch.Alive(shown));
        EXPECT_EQ(Lines()->Count(), before + c.Change) << "the list shows what is left";
        // Frees this case's page so the next case starts with a fresh one.
        delete page;
    }
}

TEST_F(ToolsPage, ToolAddedToAChartWithoutOwnerIsOwnedByTheChart) {
    // A chart with no owner, held by unique_ptr. A tool added to it is owned by the chart itself
    // and named ChartTool1, as no other tools exist.
    std::unique_ptr<TChart> lone(new TChart(nullptr));
    lone->SetParent(form);
    lone->SetBounds(0, 0, 100, 100);
    ShowPage(lone.get());
    TDialogsAnswered dialogs;
    // Picks the first line of the gallery's opening tab by index only, with no click handler, and
    // accepts.
    dialogs.OnModal = [](TCustomForm* f) {
        auto* g = static_cast<TTeeToolsGallery*>(f);
        f->Show();
        g->LBTool->SetItemIndex(0);
        return int(mrOk);
    };
    page->BAdd->Click();
    ASSERT_EQ(lone->Tools()->Count(), 1);
    EXPECT_EQ(lone->Tools()->Get(0)->Owner(), lone.get());
    EXPECT_EQ(lone->Tools()->Get(0)->Name(), QStringLiteral("ChartTool1"));
    // The page is freed while the chart whose tool list it holds still exists; lone is destroyed
    // only at the end of the test.
    delete page;
}

TEST_F(ToolsPage, MovingPastAHiddenToolExchangesTheTwoToolsWhereTheyAre) {
    auto* hidden = new TRotateTool(form);
    hidden->SetShowInEditor(false);
    hidden->SetParentChart(chart);
    auto* last = new TRotateTool(form);
    last->SetParentChart(chart);
    // Chart order: drag, cursor, hidden, last; the list shows drag, cursor, last.
    ShowPage();
    ASSERT_EQ(Lines()->Count(), 3);
    Select(2);
    // Moving `last` up in the list swaps it with the listed tool above, cursor, at chart indexes 1
    // and 3. The hidden tool stays at 2, and the owner's component order follows the swap.
    page->BMoveUp->Click();
    EXPECT_EQ(page->LBTools->ItemIndex(), 1);
    EXPECT_EQ(Lines()->Objects(1), last);
    EXPECT_EQ(chart->Tools()->Get(1), last);
    EXPECT_EQ(chart->Tools()->Get(2), hidden) << "the hidden tool keeps its place";
    EXPECT_EQ(chart->Tools()->Get(3), cursor);
    EXPECT_LT(last->ComponentIndex(), cursor->ComponentIndex());

    // Moving down swaps the same two tools back.
    page->BMoveDown->Click();
    EXPECT_EQ(chart->Tools()->Get(1), cursor);
    EXPECT_EQ(chart->Tools()->Get(3), last);
}

TEST(ToolsGallery, ClassesSortedIntoSeriesAxisAndOther) {
    TDialogsAnswered dialogs;
    std::unique_ptr<TTeeToolsGallery> g(new TTeeToolsGallery(nullptr));
    g->AfterConstruction();
    g->Show();
    // The gallery opens with three tabs, the demos panel hidden and a width of 300.
    ASSERT_EQ(g->TabControl1->Tabs()->Count(), 3);
    EXPECT_EQ(g->TabControl1->Tabs()->Strings(0), QStringLiteral("Series"));
    EXPECT_EQ(g->TabControl1->Tabs()->Strings(1), QStringLiteral("Axis"));
    EXPECT_EQ(g->TabControl1->Tabs()->Strings(2), QStringLiteral("Other"));
    EXPECT_FALSE(g->PanelDemos->Visible());
    EXPECT_EQ(g->Width(), 300);
    EditorScreenshot(g.get(), "tools-gallery");
    int total = 0;
    // One base class per tab. nullptr marks the "Other" tab, whose classes must inherit from
    // neither the series base nor the axis base.
    const TClass bases[] = {TTeeCustomToolSeries::StaticClass(), TTeeCustomToolAxis::StaticClass(), nullptr};
    for (int tab = 0; tab < 3; ++tab) {
        g->TabControl1->SetTabIndex(tab);
        g->TabControl1Change(g->TabControl1);
        // OK stays disabled after a tab change until a line is clicked.
        EXPECT_FALSE(g->BOk->Enabled());
        TStrings* lines = g->LBTool->Items();
        EXPECT_GT(lines->Count(), 0) << tab;
        for (int i = 0; i < lines->Count(); ++i) {
            TClass c = g->ToolAtIndex(i);
            ASSERT_NE(c, nullptr);
            if (bases[tab]) {
                EXPECT_TRUE(c->InheritsFrom(bases[tab])) << tab << " " << c->ClassName().toStdString();
            } else {
                EXPECT_FALSE(c->InheritsFrom(bases[0]) || c->InheritsFrom(bases[1]))
                    << c->ClassName().toStdString();
            }
            if (i > 0) {
                // Each tab's lines are sorted case-insensitively.
                EXPECT_LE(lines->Strings(i - 1).compare(lines->Strings(i), Qt::CaseInsensitive), 0);
            }
        }
        total += lines->Count();
    }
    // The three tabs together have as many lines as there are registered tool types.
    EXPECT_EQ(total, TeeToolTypes()->Count());
}

namespace {
// The filters editor fails: the chart must repaint itself again and the tool be on.
class TFailingFiltersEditor : public TAntiAliasEditor {
public:
    using TAntiAliasEditor::TAntiAliasEditor;
    // Replaces the filters dialog with a throw, so Button1Click fails partway through.
    bool EditFilters(TBitmap*) override { throw std::runtime_error("filters editor failed"); }
};
} // namespace

TEST_F(ToolsPage, AntiAliasFiltersPutRepaintingAndTheToolBackAfterAFailure) {
    auto* tool = new TAntiAliasTool(form);
    tool->SetParentChart(chart);
    TFailingFiltersEditor* editor = new TFailingFiltersEditor(form);
    editor->AfterConstruction();
    // The editor finds its tool through Tag, which holds the tool's pointer cast through TObject*.
    editor->SetTag(reinterpret_cast<NativeInt>(static_cast<TObject*>(tool)));
    editor->SetParent(form);
    editor->Show();
    EXPECT_EQ(editor->CBAnti->Checked(), tool->AntiAlias());
    ASSERT_TRUE(chart->AutoRepaint());
    // The exception leaves Button1Click, yet the chart's AutoRepaint and the tool's Active are
    // back as before. The checkbox still drives the tool afterwards.
    EXPECT_THROW(editor->Button1Click(editor->Button1), std::runtime_error);
    EXPECT_TRUE(chart->AutoRepaint());
    EXPECT_TRUE(tool->Active());
    editor->CBAnti->SetChecked(false);
    EXPECT_FALSE(tool->AntiAlias());
}

namespace {
// A chart that counts the repaints asked of it while it repaints itself.
class TRepaintCountingChart : public TChart {
public:
    using TChart::TChart;
    int Repaints = 0;
    // Counts only invalidations made while AutoRepaint is on, then repaints as usual.
    void Invalidate() override {
        if (AutoRepaint()) ++Repaints;
        TChart::Invalidate();
    }
};
} // namespace

// The filters dialog keeps every change in the tool's list at once, so the chart must show
// the filtered picture however the dialog was closed; a dialog that changed nothing leaves
// the chart alone.
TEST_F(ToolsPage, AntiAliasFiltersRepaintTheChartWhenTheDialogClosesWithChangedFilters) {
    auto* counted = new TRepaintCountingChart(form);
    counted->SetParent(form);
    counted->SetBounds(0, 0, 200, 150);
    auto* tool = new TAntiAliasTool(form);
    tool->SetParentChart(counted);
    auto* editor = new TAntiAliasEditor(form);
    editor->AfterConstruction();
    editor->SetTag(reinterpret_cast<NativeInt>(static_cast<TObject*>(tool)));
    editor->SetParent(form);
    editor->Show();
    // Each case says whether a filter is added, how the dialog closes and whether the chart must
    // repaint after it closes.
    struct Case {
        const char* name;
        bool addFilter;
        int result;
        bool repainted;
    } cases[] = {
        {"OK without a change", false, mrOk, true},
        {"Cancel without a change", false, mrCancel, false},
        {"Cancel after adding a filter", true, mrCancel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filters added by earlier cases stay, so the count is compared with the value taken
        // before this case.
        const int filtersBefore = tool->Filters()->Count();
        dialogs_test::ModalDriver driver([&](TCustomForm* f) {
            auto* e = dynamic_cast<TFiltersEditor*>(f);
            EXPECT_NE(e, nullptr);
            if (e && c.addFilter) {
                // The hook answers the filter popup by returning its Invert item without showing
                // the menu, so BAdd adds that filter. The previous hook is put back right after.
                TPopupMenuHook previous = SetPopupMenuHook([](TPopupMenu* Menu, int, int) -> TMenuItem* {
                    for (int i = 0; i < Menu->Items()->Count(); ++i)
                        if (Menu->Items()->Items(i)->Caption() == TeeMsg_Invert)
                            return Menu->Items()->Items(i);
                    return nullptr;
                });
                e->BAdd->Click();
                SetPopupMenuHook(previous);
            }
            // The counter is reset just before closing, so only repaints caused by the close and
            // after it are counted.
            counted->Repaints = 0;
            f->SetModalResult(c.result);
        });
        editor->Button1Click(editor->Button1);
        EXPECT_EQ(tool->Filters()->Count(), filtersBefore + (c.addFilter ? 1 : 0));
        // Compares whether any repaint happened, not how many; the actual count is printed on
        // failure.
        EXPECT_EQ(counted->Repaints > 0, c.repainted) << counted->Repaints;
        EXPECT_TRUE(counted->AutoRepaint());
    }
}
