// The chart editor's series list: its commands, the "View" menu and the series groups.
#include "chart/editor/ChartListBox.h"
#include "chart/editor/EditChartForm.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/TreeView.h"

namespace {
// True only for a non-null series whose component state holds csAncestor. Such a series can't be
// deleted or have its type changed here.
bool Inherited(const TChartSeries* S) {
    return S && S->ComponentState().Contains(csAncestor);
}
} // namespace

// Enables and shows the series commands from the list's selection and EditorOptions. Every command
// that needs a series stays off when the list cannot take focus, the chart has no series or no row
// is chosen, because series is then null.
void TChartEditForm::RefreshButtons() {
    const bool current = HasSeries() && LBSeries->CanFocus() && LBSeries->ItemIndex() != -1;
    TChartSeries* series = current ? LBSeries->SelectedSeries() : nullptr;
    // With no series the style is default-built, but each test that reads it also needs series, so
    // it never decides a command alone.
    const TChartSeriesStyle style = series ? series->Style() : TChartSeriesStyle();
    const int selected = LBSeries->SelCount();
    BAddSeries->SetEnabled(EditorOptions.Contains(ceAdd));
    LBSeries->SetAllowAddSeries(EditorOptions.Contains(ceAdd));
    // The list's own delete follows the same rule as the button: a chosen series that is not
    // inherited, ceDelete set, and neither the template nor the deny-delete style flag.
    const bool canDelete = series && !Inherited(series) && EditorOptions.Contains(ceDelete) &&
                           !style.Contains(tssIsTemplate) && !style.Contains(tssDenyDelete);
    BDeleteSeries->SetEnabled(canDelete);
    LBSeries->SetAllowDeleteSeries(canDelete);
    LBSeries->SetAskDelete(EditorOptions.Contains(ceAskDelete));
    // Rename works on one series only: with two rows selected, selected < 2 fails.
    BRenameSeries->SetEnabled(series && selected < 2 && EditorOptions.Contains(ceTitle));
    const bool canChange = series && !Inherited(series) && EditorOptions.Contains(ceChange) &&
                           !style.Contains(tssDenyChangeType);
    BChangeTypeSeries->SetEnabled(canChange);
    // The icon's double click changes the type of the series chosen: it follows that series
    // (a refresh with none chosen, as when the list is still empty, leaves it as it was).
    if (series && LBSeries->ShowSeriesIcon()) LBSeries->SetEnableChangeType(canChange);
    BCloneSeries->SetEnabled(series && selected <= 1 && EditorOptions.Contains(ceClone) &&
                             !style.Contains(tssIsTemplate) && !style.Contains(tssDenyClone));
    const bool single = series && selected <= 1;
    // Down stays off on the last row. For example, with 3 rows and ItemIndex 2, 2 < 3 - 1 is
    // false. Up stays off on row 0.
    BMoveDown->SetEnabled(single && LBSeries->ItemIndex() < LBSeries->Items()->Count() - 1);
    BMoveUP->SetEnabled(single && LBSeries->ItemIndex() > 0);
    const bool order = EditorOptions.Contains(ceOrderSeries);
    // Without ceOrderSeries the arrows are hidden, not just disabled, and dragging in the list is
    // turned off too.
    BMoveDown->SetVisible(order);
    BMoveUP->SetVisible(order);
    LBSeries->SetEnableDragSeries(order);
    // In tree mode the series nodes are rebuilt when their count differs from the list's row
    // count, for example after the list changed its series by itself.
    if (TreeMode() && TreeNodeSeries && LBSeries->CanFocus() &&
        LBSeries->Items()->Count() != TreeNodeSeries->Count())
        FillTreeSeries();
}

void TChartEditForm::LBSeriesClick(TObject*) {
    RefreshButtons();
}

void TChartEditForm::LBSeriesRefreshButtons(TObject*) {
    RefreshButtons();
}

void TChartEditForm::LBSeriesOtherItemsChange(TObject*) {
    // The series page's combo box follows the list once the series page exists.
}

// FillTreeSeries rebuilds every series node, so a series the list removed on its own loses its
// node.
void TChartEditForm::LBSeriesRemovedSeries(TChartListBox*, TCustomChartSeries*) {
    FillTreeSeries();
}

// Nothing is opened for a negative index or when no row is chosen.
void TChartEditForm::LBSeriesEditSeries(TChartListBox*, int Index) {
    if (Index < 0 || LBSeries->ItemIndex() == -1) return;
    // The series node replaces the list's own page on the tree panel: the list's double
    // click or key returns first.
    if (TreeMode())
        SelectNodeLater(LBSeries->SelectedSeries());
    else
        ShowSelectedSeries();
}

// In tree mode a series without a node leaves the tree's selection as it was. In tab mode the
// Series tab is activated first and then filled by SetTabSeries.
void TChartEditForm::ShowSelectedSeries() {
    if (LBSeries->ItemIndex() == -1) return;
    if (TreeMode()) {
        if (TTreeNode* node = NodeOfObject(LBSeries->SelectedSeries())) Tree->SetSelected(node);
        return;
    }
    MainPage->SetActivePage(TabSeries);
    SetTabSeries();
}

void TChartEditForm::OpenSeriesTab() {
    // Must run after the series page is shown: nothing happens while the page is missing or
    // hidden, or when the remembered tab is wanted.
    if (TheSeriesTab == TSeriesTab::Remembered || !FSeriesPage || !FSeriesPage->Showing()) return;
    TFormTeeSeries& page = *FSeriesPage;
    switch (TheSeriesTab) {
    case TSeriesTab::Marks:
        page.OpenTab(page.TabMarks);
        break;
    case TSeriesTab::MarksSymbol:
        // Passes both the Marks tab and its Symbol tab.
        page.OpenTab(page.TabMarks, page.TabSymbol);
        break;
    case TSeriesTab::DataSource:
        page.OpenTab(page.TabDataSource);
        break;
    // Present only so the switch names every value; Remembered has already returned above.
    case TSeriesTab::Remembered:
        break;
    }
}

// Moving changes the chosen row, so the buttons are refreshed: after reaching the top, Up turns
// off.
void TChartEditForm::BMoveUPClick(TObject*) {
    LBSeries->MoveCurrentUp();
    RefreshButtons();
}

void TChartEditForm::BMoveDownClick(TObject*) {
    LBSeries->MoveCurrentDown();
    RefreshButtons();
}

void TChartEditForm::BAddSeriesClick(TObject*) {
    // The Series tab is put back on MainPage when it has another parent, before the list changes.
    if (TabSeries->Parent() != MainPage) TabSeries->SetPageControl(MainPage);
    TChartSeries* series = LBSeries->AddSeriesGallery();
    // A null result adds nothing, but focus and the buttons are still refreshed below.
    if (series) {
        // With groups shown, the new series joins the group chosen in the groups list; the "(all)"
        // row or a freed group gives null and no group.
        if (EditorOptions.Contains(ceGroups))
            if (TSeriesGroup* group = GroupAt(Groups->ItemIndex())) group->Add(series);
        LBSeries->UpdateSeries();
        FillTreeSeries();
    }
    if (LBSeries->CanFocus()) LBSeries->SetFocus();
    RefreshButtons();
}

void TChartEditForm::BDeleteSeriesClick(TObject*) {
    if (TabSeries->Parent() != MainPage) TabSeries->SetPageControl(MainPage);
    // Cleared before deletion so neither is left naming the series the list deletes.
    TheEditSeries = nullptr;
    TheSeries = nullptr;
    LBSeries->DeleteSeries();
    FillTreeSeries();
    RefreshButtons();
}

void TChartEditForm::BRenameSeriesClick(TObject*) {
    // The tree node is renamed only when RenameSeries reports a change; it copies the list row's
    // new text.
    if (LBSeries->RenameSeries() && TreeMode()) {
        if (TTreeNode* node = NodeOfObject(LBSeries->SelectedSeries()))
            node->SetText(LBSeries->Items()->Strings(LBSeries->ItemIndex()));
    }
    // Focus returns to the list only when the editor is a top-level window.
    if (!Parent() && LBSeries->CanFocus()) SetActiveControl(LBSeries);
}

void TChartEditForm::BCloneSeriesClick(TObject*) {
    LBSeries->CloneSeries();
    FillTreeSeries();
    RefreshButtons();
}

void TChartEditForm::BChangeTypeSeriesClick(TObject*) {
    // Cleared first, as for delete, so neither names the series whose type changes.
    TheEditSeries = nullptr;
    TheSeries = nullptr;
    LBSeries->ChangeTypeSeries(this);
    FillTreeSeries();
    RefreshButtons();
}

void TChartEditForm::SpeedSeriesClick(TObject*) {
    // Places the menu under the button: client point (0, Height) is its bottom-left corner, turned
    // into screen coordinates.
    const TPoint p = SpeedSeries->ClientToScreen(TPoint{0, SpeedSeries->Height()});
    PopupSeries->Popup(p.X, p.Y);
    SpeedSeries->SetDown(false);
}

void TChartEditForm::ViewNames1Click(TObject*) {
    // Switches the list between names and titles; the rename button's caption follows the choice.
    LBSeries->SetNames(!LBSeries->Names());
    ViewNames1->SetChecked(LBSeries->Names());
    BRenameSeries->SetCaption(LBSeries->Names() ? QStringLiteral("&Name...") : QStringLiteral("&Title..."));
    SpeedSeries->SetDown(false);
}

void TChartEditForm::ViewGroups1Click(TObject*) {
    // On this set, >> removes the option and << adds it, so each click toggles ceGroups.
    if (EditorOptions.Contains(ceGroups))
        EditorOptions >> ceGroups;
    else
        EditorOptions << ceGroups;
    ViewGroups1->SetChecked(EditorOptions.Contains(ceGroups));
    SetGroupsVisible();
    SpeedSeries->SetDown(false);
}

// ---- groups -----------------------------------------------------------------------------

void TChartEditForm::SetGroupsVisible() {
    const bool show = EditorOptions.Contains(ceGroups);
    PanelGroups->SetVisible(show);
    BAddGroup->SetVisible(show);
    BDeleteGroup->SetVisible(show);
    BRenameGroup->SetVisible(show);
    // The list is refilled only when it is being shown.
    if (show) FillGroups();
}

namespace {
// A group's box: checked when all its series are active, unchecked when none is, greyed
// when some are.
TCheckBoxState GroupState(TSeriesGroup* Group) {
    // gaSome, and any value not named, ends as cbGrayed.
    switch (Group->Active()) {
    case gaYes:
        return cbChecked;
    case gaNo:
        return cbUnchecked;
    case gaSome:
        break;
    }
    return cbGrayed;
}
} // namespace

TSeriesGroup* TChartEditForm::GroupAt(int Row) const {
    // Rows out of range give null. A row's object is cast only while FListedGroups still sees it
    // alive, so a freed group's pointer is never used.
    if (Row < 0 || Row >= Groups->Items()->Count()) return nullptr;
    TObject* row = Groups->Items()->Objects(Row);
    return FListedGroups->Alive(row) ? static_cast<TSeriesGroup*>(row) : nullptr;
}

// The shown list is filled again from the chart (the same row chosen, or the last); while
// the chart itself is going (its groups with it), or the list is hidden, only the group's row
// goes.
void TChartEditForm::GroupGone(TObject* Sender) {
    // Nothing happens while this form is being destroyed or before the list exists.
    if (ComponentState().Contains(csDestroying) || !Groups) return;
    if (TheChart && !TheChart->ComponentState().Contains(csDestroying) && PanelGroups->Visible()) {
        FillGroups();
        return;
    }
    // Otherwise only the freed group's row goes, found by its object.
    const int row = Groups->Items()->IndexOfObject(Sender);
    if (row >= 0) Groups->Items()->Delete(row);
}

void TChartEditForm::FillGroups() {
    // Rebuilds the rows: listed groups are unwatched, rows cleared, "(all)" is added when
    // ceGroupAll is set and checked when every series is active, then each chart group gets a row
    // with its state and is watched.
    if (!TheChart) return;
    // With no row chosen, row 0 is chosen after the refill.
    const int previous = Groups->ItemIndex() < 0 ? 0 : Groups->ItemIndex();
    for (int i = 0; i < Groups->Items()->Count(); ++i)
        FListedGroups->Forget(Groups->Items()->Objects(i));
    Groups->Items()->Clear();
    if (EditorOptions.Contains(ceGroupAll)) {
        Groups->Items()->Add(TeeMsg_All);
        Groups->SetChecked(0, TheChart->SeriesList()->AllActive());
    }
    TSeriesGroups* groups = TheChart->SeriesGroups();
    for (int i = 0; i < groups->Count(); ++i) {
        const int row = Groups->Items()->AddObject(groups->Get(i)->Name(), groups->Get(i));
        Groups->SetState(row, GroupState(groups->Get(i)));
        FListedGroups->Watch(groups->Get(i));
    }
    // The old row is kept but clamped. For example, previous 3 with only 2 rows gives row 1; an
    // empty list gives -1.
    Groups->SetItemIndex(std::min(previous, Groups->Items()->Count() - 1));
    // Brings the series list and group buttons in line with the row now chosen.
    GroupsClick(Groups);
}

void TChartEditForm::GroupsClick(TObject*) {
    // GroupAt gives null for "(all)" or no row; delete and rename work only on a real group.
    TSeriesGroup* group = GroupAt(Groups->ItemIndex());
    LBSeries->SetGroup(group);
    BDeleteGroup->SetEnabled(group != nullptr);
    BRenameGroup->SetEnabled(group != nullptr);
    RefreshButtons();
}

void TChartEditForm::GroupsClickCheck(TObject*) {
    // The chosen row is taken as the toggled one.
    const int row = Groups->ItemIndex();
    if (!TheChart || row < 0) return;
    if (TSeriesGroup* group = GroupAt(row)) {
        // A greyed box leaves the group's series as they are.
        const TCheckBoxState state = Groups->State(row);
        if (state != cbGrayed) group->SetActive(state == cbChecked ? gaYes : gaNo);
    } else if (row == 0 && EditorOptions.Contains(ceGroupAll)) {
        TheChart->SeriesList()->SetAllActive(Groups->Checked(row));
    }
    // "(all)" and the other rows follow the series.
    FillGroups();
}

namespace {
// Asks for a group name again while the answer is confirmed but empty; false on Cancel.
bool AskGroupName(const String& Caption, String& Name) {
    for (;;) {
        // A whitespace-only answer counts as empty and is asked again; Name is returned untrimmed.
        if (!InputQuery(Caption, TeeMsg_GroupName, Name)) return false;
        if (!Name.trimmed().isEmpty()) return true;
    }
}
} // namespace

void TChartEditForm::BAddGroupClick(TObject*) {
    String name;
    if (!AskGroupName(TeeMsg_AddNewGroup, name)) return;
    TSeriesGroup* group = TheChart->SeriesGroups()->Add();
    group->SetName(name);
    FillGroups();
    // The last row is chosen as the new group's.
    Groups->SetItemIndex(Groups->Items()->Count() - 1);
    GroupsClick(Groups);
}

void TChartEditForm::BRenameGroupClick(TObject*) {
    const int row = Groups->ItemIndex();
    TSeriesGroup* group = GroupAt(row);
    if (!group) return;
    // The row's current text is offered as the default name.
    String name = Groups->Items()->Strings(row);
    // The question's loop may free this form; a group freed meanwhile has left the list
    // already and is not renamed.
    const TComponentWatch self{this};
    const bool ok = AskGroupName(TeeMsg_ChangeGroupName, name);
    if (!self.Alive(this) || !ok || !FListedGroups->Alive(group)) return;
    group->SetName(name);
    FillGroups();
}

void TChartEditForm::BDeleteGroupClick(TObject*) {
    const int row = Groups->ItemIndex();
    TSeriesGroup* group = GroupAt(row);
    if (!group) return;
    // The question's loop may free this form; a group freed meanwhile has left the list
    // already and is not deleted again.
    const TComponentWatch self{this};
    const bool yes = TeeYesNoDelete(Groups->Items()->Strings(row), this);
    if (!self.Alive(this) || !yes || !FListedGroups->Alive(group)) return;
    // The list lets go of the group before it is deleted.
    LBSeries->SetGroup(nullptr);
    delete group;
    FillGroups();
}

void TChartEditForm::GroupsDragOver(TObject*, TObject* Source, int X, int Y, TDragState, bool& Accept) {
    // Accepts only a chosen series dragged from the series list onto a row. "(all)" always
    // accepts; a group row accepts only a series it doesn't hold yet.
    Accept = false;
    if (Source != LBSeries || !LBSeries->SelectedSeries()) return;
    const int row = Groups->ItemAtPos(TPoint{X, Y}, true);
    if (row < 0) return;
    TSeriesGroup* group = GroupAt(row);
    Accept = !group || group->Series()->IndexOf(LBSeries->SelectedSeries()) < 0;
}

void TChartEditForm::GroupsDragDrop(TObject*, TObject* Source, int X, int Y) {
    TChartSeries* series = Source == LBSeries ? LBSeries->SelectedSeries() : nullptr;
    const int row = Groups->ItemAtPos(TPoint{X, Y}, true);
    if (!series || row < 0) return;
    TSeriesGroup* target = GroupAt(row);
    // The series joins the target when it isn't a member. It then leaves the group chosen in the
    // list, unless that group is the target. For example, dragging with A chosen onto B moves the
    // series from A to B. Dropping on "(all)" only removes it from A.
    if (target && target->Series()->IndexOf(series) < 0) target->Add(series);
    const int current = Groups->ItemIndex();
    TSeriesGroup* from = GroupAt(current);
    if (from && from != target) from->Series()->Remove(series);
    FillGroups();
    // The drop row becomes the chosen one, and the series list follows it.
    Groups->SetItemIndex(row);
    GroupsClick(Groups);
}
