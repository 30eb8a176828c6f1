/*
 * Runs the chart editor window. It keeps the chart being edited and the axis, title, wall, tool or
 * series to open first, and builds each settings page as an embedded borderless form the first
 * time its tab is shown. FormCreate sizes the window and reads stored options. SetChart registers
 * for the chart's free notification and, when bounds are remembered, reads them. FormShow hides
 * tabs, runs the show hooks, builds the tree in tree mode and opens the requested page.
 * Notification clears the pointers to a freed chart, object or page, so a freed page is made again
 * on its next showing, and on destroy the options are saved.
 */
#include "chart/editor/EditChartForm.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/FormTee3D.h"
#include "chart/editor/FormTeeAxis.h"
#include "chart/editor/FormTeeGeneral.h"
#include "chart/editor/FormTeeLegend.h"
#include "chart/editor/FormTeePage.h"
#include "chart/editor/FormTeePanel.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/FormTeeTitle.h"
#include "chart/editor/FormTeeTools.h"
#include "chart/editor/FormTeeWall.h"
#include "chart/editor/TeeExport.h"
#include "chart/editor/TeeExportForm.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/export/ChartPreview.h"
#include "chart/export/TeePreviewPanel.h"
#include "chart/grid/ChartGrid.h"
#include "chart/grid/TeeNavigator.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Registry.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/Splitter.h"
#include "platform/controls/TreeView.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysMath.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TChartEditForm, TForm)

ORVO_PUBLISHED(TChartEditForm) {
    using S = TChartEditForm;
    P.Field("Tree", &S::Tree);
    P.Field("TreeSplitter", &S::TreeSplitter);
    P.Field("MainPage", &S::MainPage);
    P.Field("TabChart", &S::TabChart);
    P.Field("SubPage", &S::SubPage);
    P.Field("TabSeriesList", &S::TabSeriesList);
    P.Field("TabGeneral", &S::TabGeneral);
    P.Field("TabAxis", &S::TabAxis);
    P.Field("TabTitle", &S::TabTitle);
    P.Field("TabLegend", &S::TabLegend);
    P.Field("TabPanel", &S::TabPanel);
    P.Field("TabPaging", &S::TabPaging);
    P.Field("TabWalls", &S::TabWalls);
    P.Field("Tab3D", &S::Tab3D);
    P.Field("TabSeries", &S::TabSeries);
    P.Field("TabData", &S::TabData);
    P.Field("TabTools", &S::TabTools);
    P.Field("TabExport", &S::TabExport);
    P.Field("TabPrint", &S::TabPrint);
    P.Field("PanRight", &S::PanRight);
    P.Field("BMoveUP", &S::BMoveUP);
    P.Field("BMoveDown", &S::BMoveDown);
    P.Field("BAddSeries", &S::BAddSeries);
    P.Field("BDeleteSeries", &S::BDeleteSeries);
    P.Field("BRenameSeries", &S::BRenameSeries);
    P.Field("BCloneSeries", &S::BCloneSeries);
    P.Field("BChangeTypeSeries", &S::BChangeTypeSeries);
    P.Field("PanelGroups", &S::PanelGroups);
    P.Field("Groups", &S::Groups);
    P.Field("PanLeft", &S::PanLeft);
    P.Field("PanTop", &S::PanTop);
    P.Field("BAddGroup", &S::BAddGroup);
    P.Field("BDeleteGroup", &S::BDeleteGroup);
    P.Field("BRenameGroup", &S::BRenameGroup);
    P.Field("SpeedSeries", &S::SpeedSeries);
    P.Field("LBSeries", &S::LBSeries);
    P.Field("PanData", &S::PanData);
    P.Field("SBGridText", &S::SBGridText);
    P.Field("SBGridCol", &S::SBGridCol);
    P.Field("SBGrid3D", &S::SBGrid3D);
    P.Field("SBGridX", &S::SBGridX);
    P.Field("SBCopyData", &S::SBCopyData);
    P.Field("ChartGridNavigator1", &S::ChartGridNavigator1);
    P.Field("ChartGrid1", &S::ChartGrid1);
    P.Field("PanBottom", &S::PanBottom);
    P.Field("ButtonHelp", &S::ButtonHelp);
    P.Field("BClose", &S::BClose);
    P.Field("PopupData", &S::PopupData);
    P.Field("EditColor1", &S::EditColor1);
    P.Field("DefaultColor1", &S::DefaultColor1);
    P.Field("MakeNull1", &S::MakeNull1);
    P.Field("N1", &S::N1);
    P.Field("AppendRow1", &S::AppendRow1);
    P.Field("DeleteRow1", &S::DeleteRow1);
    P.Field("N2", &S::N2);
    P.Field("TextFont1", &S::TextFont1);
    P.Field("PopupSeries", &S::PopupSeries);
    P.Field("ViewNames1", &S::ViewNames1);
    P.Field("ViewGroups1", &S::ViewGroups1);
    P.Method("FormCreate", &S::FormCreate);
    P.Method("FormDestroy", &S::FormDestroy);
    P.Method("FormShow", &S::FormShow);
    P.Method("FormResize", &S::FormResize);
    P.Method("FormCloseQuery", &S::FormCloseQuery);
    P.Method("MainPageChange", &S::MainPageChange);
    P.Method("MainPageChanging", &S::MainPageChanging);
    P.Method("SubPageChange", &S::SubPageChange);
    P.Method("TreeChange", &S::TreeChange);
    P.Method("ButtonHelpClick", &S::ButtonHelpClick);
    P.Method("BCloseClick", &S::BCloseClick);
    P.Method("LBSeriesClick", &S::LBSeriesClick);
    P.Method("LBSeriesEditSeries", &S::LBSeriesEditSeries);
    P.Method("LBSeriesOtherItemsChange", &S::LBSeriesOtherItemsChange);
    P.Method("LBSeriesRefreshButtons", &S::LBSeriesRefreshButtons);
    P.Method("LBSeriesRemovedSeries", &S::LBSeriesRemovedSeries);
    P.Method("BMoveUPClick", &S::BMoveUPClick);
    P.Method("BMoveDownClick", &S::BMoveDownClick);
    P.Method("BAddSeriesClick", &S::BAddSeriesClick);
    P.Method("BDeleteSeriesClick", &S::BDeleteSeriesClick);
    P.Method("BRenameSeriesClick", &S::BRenameSeriesClick);
    P.Method("BCloneSeriesClick", &S::BCloneSeriesClick);
    P.Method("BChangeTypeSeriesClick", &S::BChangeTypeSeriesClick);
    P.Method("SpeedSeriesClick", &S::SpeedSeriesClick);
    P.Method("ViewNames1Click", &S::ViewNames1Click);
    P.Method("ViewGroups1Click", &S::ViewGroups1Click);
    P.Method("GroupsClick", &S::GroupsClick);
    P.Method("GroupsClickCheck", &S::GroupsClickCheck);
    P.Method("GroupsDragOver", &S::GroupsDragOver);
    P.Method("GroupsDragDrop", &S::GroupsDragDrop);
    P.Method("BAddGroupClick", &S::BAddGroupClick);
    P.Method("BDeleteGroupClick", &S::BDeleteGroupClick);
    P.Method("BRenameGroupClick", &S::BRenameGroupClick);
    P.Method("SBGridTextClick", &S::SBGridTextClick);
    P.Method("SBGridColClick", &S::SBGridColClick);
    P.Method("SBGrid3DClick", &S::SBGrid3DClick);
    P.Method("SBGridXClick", &S::SBGridXClick);
    P.Method("ChartGrid1MouseDown", &S::ChartGrid1MouseDown);
    P.Method("SBCopyDataClick", &S::SBCopyDataClick);
    P.Method("PopupDataPopup", &S::PopupDataPopup);
    P.Method("EditColor1Click", &S::EditColor1Click);
    P.Method("DefaultColor1Click", &S::DefaultColor1Click);
    P.Method("MakeNull1Click", &S::MakeNull1Click);
    P.Method("AppendRow1Click", &S::AppendRow1Click);
    P.Method("DeleteRow1Click", &S::DeleteRow1Click);
    P.Method("TextFont1Click", &S::TextFont1Click);
}

// When true, FormShow shows the series-names speed button at run time too, not only at design time
// or with groups on.
bool TeeSeriesNamesRuntime = false;

// A function-local static is built on first call, so hooks can be added before any editor exists.
// FormShow calls each hook with a null sheet, and FillMainPage calls each with TabChart.
std::vector<TTeeOnShowEditor>& TeeOnShowEditor() {
    static std::vector<TTeeOnShowEditor> hooks;
    return hooks;
}

// The size is part of the editor's texts, so each language can set it. FormCreate takes it as a
// minimum, and SaveOptions stores no width or height equal to it.
int TeeDefaultEditorWidth() {
    return TeeMsg_DefaultEditorSize.toInt();
}

int TeeDefaultEditorHeight() {
    return TeeMsg_DefaultEditorHeight.toInt();
}

namespace {
// A null component counts as not designing.
bool IsDesigning(const TComponent* C) {
    return C && C->ComponentState().Contains(csDesigning);
}
} // namespace

// The form owns the watch and deletes it in the destructor; a watched group being freed calls
// GroupGone.
TChartEditForm::TChartEditForm(TComponent* AOwner) : TForm(AOwner), FListedGroups(new TComponentWatch) {
    FListedGroups->OnFree = TNotifyEvent(this, &TChartEditForm::GroupGone);
}

TChartEditForm::~TChartEditForm() {
    delete FListedGroups;
}

void TChartEditForm::AfterConstruction() {
    TForm::AfterConstruction();
}

// Tree mode means the tree exists and is visible; FormCreate sets that visibility from the stored
// TreeMode option.
bool TChartEditForm::TreeMode() const {
    return Tree && Tree->Visible();
}

// ---- creation and destruction -----------------------------------------------------------

void TChartEditForm::FormCreate(TObject*) {
    // The guard keeps a second call from resetting options and pages already set.
    if (FCreated) return;
    FCreated = true;
    // The default size (the editor's texts) is smaller than the layout of its pages: at that
    // size the Axis, Titles, Export and Print pages cut their controls. The window takes the
    // larger of the two.
    const int ppi = Screen->PixelsPerInch();
    // The designed client size is scaled from 96 ppi to the screen; for example, a client width of
    // 600 at 144 ppi gives 900.
    FLayoutWidth = MulDiv(ClientWidth(), ppi, 96);
    FLayoutHeight = MulDiv(ClientHeight(), ppi, 96);
    // Each side is the larger of the scaled layout and the scaled default size. The height also
    // adds the system caption-button height beyond 18, so a value of 22 adds 4.
    SetClientSize(
        std::max(FLayoutWidth, TeeDefaultEditorWidth() * ppi / 96),
        std::max(FLayoutHeight, TeeDefaultEditorHeight() * ppi / 96 + GetSystemMetrics(SM_CYSIZE) - 18));
    // With no chart the list has no chart and both page controls stay disabled until SetChart is
    // given one.
    SetChart(nullptr);
    SetCaption(String());
    // -1 means no page was asked for: OpenActivePage then does nothing and FormShow selects the
    // first series.
    TheActivePageIndex = -1;
    EditorOptions = TChartEditorOptions{ceAdd,   ceDelete, ceChange,   ceClone,       ceDataSource,
                                        ceTitle, ceHelp,   ceGroupAll, ceOrderSeries, ceAskDelete};
    MainPage->SetActivePage(TabChart);
    SubPage->SetActivePage(TabSeriesList);
    // No tabs are hidden by default; callers set TheHiddenTabs before showing, and HideTabs
    // applies it.
    TheHiddenTabs = TChartEditorHiddenTabs();
    RememberPosition = TeeReadBoolOption(QStringLiteral("RememberPosition"), true);
    RememberSize = TeeReadBoolOption(QStringLiteral("RememberSize"), true);
    Tree->SetVisible(TeeReadBoolOption(QStringLiteral("TreeMode"), true));
    Tree->SetWidth(TeeReadIntegerOption(QStringLiteral("TreeWidth"), Tree->Width()));
    // Groups are on only when the stored SeriesGroups flag is true; SaveOptions writes it back.
    if (TeeReadBoolOption(QStringLiteral("SeriesGroups"), false)) EditorOptions << ceGroups;
}

void TChartEditForm::FormDestroy(TObject*) {
    // The sheets go back to their page controls before the width is reset to OldWidth, the width
    // FormResize recorded without the tree and splitter. SaveOptions then stores that width.
    if (TreeMode()) {
        ReturnSheets();
        if (OldWidth > 0) SetWidth(OldWidth);
        TeeSaveIntegerOption(QStringLiteral("TreeWidth"), Tree->Width());
    }
    SaveOptions();
    // The chart outlives this form in the common case, so the form stops being notified of the
    // chart's removal.
    if (TheChart) TheChart->RemoveFreeNotification(this);
}

void TChartEditForm::SaveOptions() {
    TeeSaveBoolOption(QStringLiteral("SeriesGroups"), EditorOptions.Contains(ceGroups));
    // The groups flag is saved in any case; bounds are saved only with a chart and at least one
    // remember flag.
    if (!TheChart || !(RememberPosition || RememberSize)) return;
    try {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        // OpenKey with true creates the key when missing; if it still fails nothing is written.
        if (!reg.OpenKey(TeeEditorOptionsKey, true)) return;
        if (RememberPosition) {
            reg.WriteInteger(QStringLiteral("Left"), Left());
            reg.WriteInteger(QStringLiteral("Top"), Top());
        }
        if (RememberSize) {
            // A size equal to the default is not written, so any earlier stored width or height
            // stays in the registry.
            if (Width() != TeeDefaultEditorWidth()) reg.WriteInteger(QStringLiteral("Width"), Width());
            if (Height() != TeeDefaultEditorHeight()) reg.WriteInteger(QStringLiteral("Height"), Height());
        }
        reg.CloseKey();
    } catch (const Exception&) {
        // Bounds that cannot be saved are not worth an error.
    }
}

void TChartEditForm::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    // Only removals matter: each pointer that names the component being freed is cleared.
    if (Operation != opRemove) return;
    if (AComponent == TheChart) ChartGone();
    if (AComponent == TheTool) TheTool = nullptr;
    if (AComponent == TheSeries) TheSeries = nullptr;
    if (AComponent == TheEditSeries) TheEditSeries = nullptr;
    // A page freed by other code (the program's own, while the editor shows) is made anew when
    // its tab is next chosen; the series list no longer shares the freed page's items.
    if (AComponent == FTools) FTools = nullptr;
    if (AComponent == FAxis) FAxis = nullptr;
    if (AComponent == FExport) FExport = nullptr;
    if (AComponent == FPreview) FPreview = nullptr;
    if (AComponent == FSeriesPage) {
        FSeriesPage = nullptr;
        // SetTabSeries pointed the list's OtherItems at the series page's combo items, which go
        // with the page.
        if (LBSeries) LBSeries->OtherItems = nullptr;
    }
}

// Nothing of the chart may be read any more, by the editor or by its pages: the pages take
// no more input (each also drops what it edits, as it hears it go) and the editor closes, a
// modal run as cancelled.
void TChartEditForm::ChartGone() {
    TheChart = nullptr;
    TheAxis = nullptr;
    TheTitle = nullptr;
    TheWall = nullptr;
    TheTool = nullptr;
    TheSeries = nullptr;
    TheEditSeries = nullptr;
    // When the form itself is being destroyed only the pointers are cleared; its controls are not
    // touched.
    if (ComponentState().Contains(csDestroying)) return;
    if (Groups) Groups->Items()->Clear();
    for (TWinControl* c : {static_cast<TWinControl*>(Tree), static_cast<TWinControl*>(TreePanel),
                           static_cast<TWinControl*>(MainPage)})
        if (c) c->SetEnabled(false);
    // A modal run ends with mrCancel; an editor shown without a modal run is hidden instead.
    SetModalResult(mrCancel);
    if (!FormState().Contains(fsModal) && Visible()) Hide();
}

// ---- chart and bounds -------------------------------------------------------------------

void TChartEditForm::SetChart(TCustomChart* Value) {
    // The old chart stops notifying this form only when a different chart replaces it.
    if (TheChart && TheChart != Value) TheChart->RemoveFreeNotification(this);
    TheChart = Value;
    if (TheChart) TheChart->FreeNotification(this);
    if (LBSeries) LBSeries->SetChart(TheChart);
    if (MainPage) MainPage->SetEnabled(TheChart != nullptr);
    if (SubPage) SubPage->SetEnabled(TheChart != nullptr);
    // Stored bounds are read again each time a chart is set while either remember flag is on.
    if (TheChart && (RememberPosition || RememberSize)) ReadBounds();
}

void TChartEditForm::ReadBounds() {
    bool opened = false;
    try {
        TRegistry reg;
        reg.SetRootKey(HKEY_CURRENT_USER);
        opened = reg.OpenKeyReadOnly(TeeEditorOptionsKey);
        if (opened) {
            // The helper leaves out unchanged and returns false when the value is missing, so each
            // missing value keeps the current bound.
            auto value = [&](const char* name, int& out) {
                const String n = QString::fromLatin1(name);
                if (!reg.ValueExists(n)) return false;
                out = reg.ReadInteger(n);
                return true;
            };
            int v = 0;
            // Top is read only when Left was stored. poDesigned makes the window keep the stored
            // position, and negative values become 0.
            if (RememberPosition && value("Left", v)) {
                SetPosition(poDesigned);
                SetLeft(std::max(0, v));
                if (value("Top", v)) SetTop(std::max(0, v));
            }
            if (RememberSize) {
                // A size saved smaller than the pages' layout (as older versions opened
                // and saved it) would cut them again.
                if (value("Width", v)) SetWidth(std::max({100, FLayoutWidth, v}));
                if (value("Height", v)) SetHeight(std::max({100, FLayoutHeight, v}));
                if (value("TreeWidth", v)) Tree->SetWidth(std::max(10, v));
            }
        }
    } catch (const Exception&) {
        // A value of another kind keeps the default.
    }
    // The whole frame stays on the work area: a saved position a little beyond any edge,
    // not only one left of the screen's right edge, is pulled back.
    if (opened) KeepOnWorkArea();
}

// ---- help -------------------------------------------------------------------------------

void TChartEditForm::CheckHelpFile() {
    // With help on, one of two help files is chosen by whether the chart is in design state. The
    // caption help icon is added only when that path comes back non-empty.
    if (EditorOptions.Contains(ceHelp)) {
        const bool designing = TheChart && IsDesigning(TheChart);
        SetHelpFile(GetRegistryHelpPath(designing ? QStringLiteral("VorUvivi8.hlp")
                                                  : QStringLiteral("TeeUser8.hlp")));
        if (!HelpFile().isEmpty()) {
            TBorderIcons icons = BorderIcons();
            icons << biHelp;
            SetBorderIcons(icons);
        }
    } else {
        SetHelpFile(String());
    }
    // The help button follows the option alone, so it shows even when no help file was found.
    ButtonHelp->SetVisible(EditorOptions.Contains(ceHelp));
}

void TChartEditForm::ButtonHelpClick(TObject*) {
    // Without a help viewer or help file nothing would show: the user is told so.
    if (!Application->HelpContext(HelpContext())) ShowMessage(TeeMsg_NoHelp);
}

void TChartEditForm::BCloseClick(TObject*) {
    SetModalResult(mrCancel);
}

void TChartEditForm::FormCloseQuery(TObject*, bool& CanClose) {
    // Closing is always allowed and ends with mrCancel, as the Close button does.
    CanClose = true;
    if (CanClose) SetModalResult(mrCancel);
}

void TChartEditForm::FormResize(TObject*) {
    // Recorded only after the tree is built, so a resize during building leaves OldWidth alone.
    if (TreeMode() && FTreeBuilt) OldWidth = Width() - Tree->Width() - TreeSplitter->Width();
}

// ---- showing ----------------------------------------------------------------------------

std::array<TTabSheet*, 9> TChartEditForm::SubSheets() const {
    return {TabSeriesList, TabGeneral, TabAxis, TabTitle, TabLegend, TabPanel, TabPaging, TabWalls, Tab3D};
}

bool TChartEditForm::AnySubTabVisible() const {
    for (TTabSheet* sheet : SubSheets())
        if (sheet->TabVisible()) return true;
    return false;
}

void TChartEditForm::HideTabs() {
    const std::pair<TChartEditorTab, TTabSheet*> tabs[] = {
        {cetMain, TabSeriesList},  {cetGeneral, TabGeneral},   {cetAxis, TabAxis},
        {cetTitles, TabTitle},     {cetLegend, TabLegend},     {cetPanel, TabPanel},
        {cetPaging, TabPaging},    {cetWalls, TabWalls},       {cet3D, Tab3D},
        {cetAllSeries, TabSeries}, {cetSeriesData, TabData},   {cetExport, TabExport},
        {cetTools, TabTools},      {cetPrintPreview, TabPrint}};
    // Every tab named in TheHiddenTabs loses its tab; tabs not named keep their current
    // visibility.
    for (auto [tab, sheet] : tabs)
        if (TheHiddenTabs.Contains(tab)) sheet->SetTabVisible(false);
    // When all nine sub sheets are hidden the Chart tab itself is hidden, so no empty page control
    // shows.
    if (!AnySubTabVisible()) TabChart->SetTabVisible(false);
}

bool TChartEditForm::HasSeries() const {
    return TheChart && TheChart->SeriesCount() > 0;
}

void TChartEditForm::FormShow(TObject*) {
    // With no chart the form shows as created, with its page controls disabled.
    if (!TheChart) return;
    SpeedSeries->SetVisible(IsDesigning(TheChart) || TeeSeriesNamesRuntime ||
                            EditorOptions.Contains(ceGroups));
    ViewGroups1->SetChecked(EditorOptions.Contains(ceGroups));
    TeeLoadArrowBitmaps(BMoveUP->Glyph(), BMoveDown->Glyph());
    // Without any registered tool type the Tools tab is hidden.
    if (TeeToolTypesList()->Count() == 0) TabTools->SetTabVisible(false);
    LBSeries->SetChart(TheChart);
    // A caption set by the caller is kept; only an empty one gets the editing text with the
    // chart's name.
    if (Caption().isEmpty()) SetCaption(Format(TeeMsg_Editing, {TheChart->Name()}));
    HideTabs();
    for (TTeeOnShowEditor hook : TeeOnShowEditor())
        hook(this, nullptr);
    // The tree is built before OpenActivePage, which in tree mode selects a page by its node.
    if (TreeMode()) BuildTree();
    SetGroupsVisible();
    OpenActivePage();
    if (TreeMode() && !TabSeriesList->Parent()) MoveToTreePanel(TabSeriesList);
    // Priority: a series to edit opens its series tab, else a tool opens the Tools page, else with
    // no page asked for the first series is chosen.
    if (TheEditSeries) {
        LBSeries->SetSelectedSeries(TheEditSeries);
        ShowSelectedSeries();
        OpenSeriesTab();
    } else if (TheTool && TabTools->TabVisible()) {
        if (TreeMode())
            SelectNodeOf(TabTools);
        else {
            MainPage->SetActivePage(TabTools);
            FillMainPage(TabTools);
        }
    } else if (TheActivePageIndex == -1) {
        SelectFirstSeries();
    }
    // A page number for the series' general or marks tab shows the chosen series. Otherwise the
    // first series is chosen, unless a series or tool was asked for.
    if (TabSeriesList->Showing() && LBSeries->Items()->Count() > 0) {
        if (TheActivePageIndex == cetSeriesGeneral || TheActivePageIndex == cetSeriesMarks) {
            ShowSelectedSeries();
        } else if (!TheEditSeries && !TheTool) {
            SelectFirstSeries();
        }
    } else {
        RefreshButtons();
    }
    ChartGrid1->SetAllowInsertSeries(true);
    ChartGrid1->SetShowColors(true);
}

void TChartEditForm::SelectFirstSeries() {
    if (LBSeries->Items()->Count() > 0) {
        // Focus is set only when the list can take it, as it cannot while the window is still
        // hidden.
        if (LBSeries->CanFocus()) LBSeries->SetFocus();
        LBSeries->SetItemIndex(0);
        // A multi-select list needs the item marked as selected as well as made current.
        if (LBSeries->MultiSelect()) LBSeries->SetSelected(0, true);
    }
    // Runs also for an empty list, so the buttons reflect that no series is chosen.
    RefreshButtons();
}

void TChartEditForm::OpenActivePage() {
    const int index = TheActivePageIndex;
    if (index == -1) return;
    auto openMain = [&](TTabSheet* sheet) {
        if (TreeMode())
            SelectNodeOf(sheet);
        else {
            MainPage->SetActivePage(sheet);
            FillMainPage(sheet);
        }
    };
    // The four main-page numbers open their sheet directly; every other number is looked up among
    // the sub sheets.
    switch (index) {
    case cetSeriesData:
        openMain(TabData);
        return;
    case cetExport:
        openMain(TabExport);
        return;
    case cetTools:
        openMain(TabTools);
        return;
    case cetPrintPreview:
        openMain(TabPrint);
        return;
    default:
        break;
    }
    // A number outside 0 to cet3D opens nothing.
    if (index < 0 || index > cet3D) return;
    // By the sheets' own order: in tree mode a sheet shown beside the tree is off its page
    // control.
    const auto sheets = SubSheets();
    int found = -1;
    // Searches forward from the asked sheet, then backward. With Titles (3) hidden and Legend
    // visible it opens 4; with 3 to 8 hidden and Axis visible it opens 2. The found number
    // replaces TheActivePageIndex.
    for (int i = index; i < int(sheets.size()) && found < 0; ++i)
        if (sheets[std::size_t(i)]->TabVisible()) found = i;
    for (int i = index - 1; i >= 0 && found < 0; --i)
        if (sheets[std::size_t(i)]->TabVisible()) found = i;
    if (found >= 0) {
        TheActivePageIndex = found;
        TTabSheet* sheet = sheets[std::size_t(found)];
        if (TreeMode())
            SelectNodeOf(sheet);
        else {
            MainPage->SetActivePage(TabChart);
            SubPage->SetActivePage(sheet);
            FillSubPage(sheet);
        }
        return;
    }
    // With all sub sheets hidden, the first visible of Data, Tools, Export and Print opens.
    for (TTabSheet* sheet : {TabData, TabTools, TabExport, TabPrint})
        if (sheet->TabVisible()) {
            openMain(sheet);
            return;
        }
}

// ---- pages ------------------------------------------------------------------------------

bool TChartEditForm::SeriesPageAllowsChange() {
    // The series page, once it exists, may refuse to be left (its data-source editor holds
    // changes the user chose to keep editing).
    bool allow = true;
    // Before the series page exists nothing can refuse the change.
    if (FSeriesPage) FSeriesPage->PageSeriesChanging(this, allow);
    return allow;
}

void TChartEditForm::MainPageChanging(TObject*, bool& AllowChange) {
    AllowChange = SeriesPageAllowsChange();
}

// In tree mode a page control's tab click chooses the sheet's node once the click has
// returned: choosing it moves the page control itself off the tree panel.
void TChartEditForm::MainPageChange(TObject*) {
    TTabSheet* sheet = MainPage->ActivePage();
    FillMainPage(sheet);
    // Page changes made while BuildTree runs do not select nodes.
    if (TreeMode() && !FBuildingTree) SelectNodeLater(sheet);
}

void TChartEditForm::SubPageChange(TObject*) {
    TTabSheet* sheet = SubPage->ActivePage();
    FillSubPage(sheet);
    if (TreeMode() && !FBuildingTree) SelectNodeLater(sheet);
}

void TChartEditForm::FillMainPage(TTabSheet* Sheet) {
    if (!Sheet || !TheChart) return;
    if (Sheet == TabSeries)
        SetTabSeries();
    else if (Sheet == TabData)
        ShowDataPage();
    else if (Sheet == TabTools)
        CreateToolsPage();
    else if (Sheet == TabExport)
        ShowExportPage();
    else if (Sheet == TabPrint)
        ShowPrintPage();
    else if (Sheet == TabChart) {
        // The hooks run each time the Chart tab fills, before its current sub page is filled.
        for (TTeeOnShowEditor hook : TeeOnShowEditor())
            hook(this, TabChart);
        FillSubPage(SubPage->ActivePage());
    }
}

// The first control on the sheet that is a form is its page; FillSubPage treats none as a page
// still to be made.
TCustomForm* TChartEditForm::ChartPageForm(TTabSheet* Sheet) const {
    if (!Sheet) return nullptr;
    for (int i = 0; i < Sheet->ControlCount(); ++i)
        if (auto* form = dynamic_cast<TCustomForm*>(Sheet->Controls(i))) return form;
    return nullptr;
}

void TChartEditForm::FitPage(TWinControl* Host, int NeedWidth, int NeedHeight) {
    // The window grows by the shortfall of each side. Example: a 500 by 300 host needing 560 by
    // 300 asks to grow by 60 and 0.
    const TRect client = Host->ClientRect();
    GrowClient(NeedWidth - client.Width(), NeedHeight - client.Height());
}

void TChartEditForm::EmbedPage(TCustomForm* Page, TTabSheet* Sheet, TControl* (*Untranslated)(TCustomForm*)) {
    Page->AfterConstruction();
    // The page's controls are laid out for its form's client size.
    FitPage(Sheet, Page->ClientWidth(), Page->ClientHeight());
    // The page blends into the sheet: the sheet's background and colour, no border or caption
    // icons, and it fills the sheet.
    Page->SetParentBackground(true);
    Page->SetParentColor(true);
    Page->SetBorderStyle(bsNone);
    Page->SetBorderIcons(TBorderIcons());
    Page->SetAlign(alClient);
    Page->SetParent(Sheet);
    // Scaling and translating happen after parenting and showing, so they see the page as laid out
    // on the sheet.
    TeeScaleForm(Page);
    Page->Show();
    Page->Realign();
    // A control that holds the user's own texts (cursor names, a title's lines) stays as it is.
    TControl* exclude[] = {Untranslated ? Untranslated(Page) : nullptr};
    TeeTranslateControl(Page, exclude, 0);
}

void TChartEditForm::FillSubPage(TTabSheet* Sheet) {
    if (!Sheet || !TheChart) return;
    // Each sub page is built only once; later fills reuse the form already on the sheet.
    if (!ChartPageForm(Sheet)) {
        if (Sheet == TabGeneral)
            CreateGeneralPage();
        else if (Sheet == TabAxis)
            CreateAxisPage();
        else if (Sheet == TabTitle)
            CreateTitlesPage();
        else if (Sheet == TabLegend)
            CreateLegendPage();
        else if (Sheet == TabPanel)
            CreatePanelPage();
        else if (Sheet == TabPaging)
            CreatePagingPage();
        else if (Sheet == TabWalls)
            CreateWallsPage();
        else if (Sheet == Tab3D)
            Create3DPage();
    }
    // The 3D page rechecks its controls on every fill, including fills of other sheets, once it
    // exists.
    if (auto* page3D = dynamic_cast<TFormTee3D*>(ChartPageForm(Tab3D))) page3D->CheckControls();
    // The axis page, once made, resets its axis choice on every sub page fill.
    if (FAxis) FAxis->SetAxisIndex();
    // The list's buttons were last set while it was hidden, as for no current series: they
    // follow its chosen series again now that it shows.
    if (Sheet == TabSeriesList && TabSeriesList->Showing()) RefreshButtons();
}

void TChartEditForm::CreateGeneralPage() {
    EmbedPage(new TFormTeeGeneral(this, TheChart), TabGeneral,
              [](TCustomForm* Page) -> TControl* { return static_cast<TFormTeeGeneral*>(Page)->CBCursor; });
}

void TChartEditForm::CreateAxisPage() {
    // The page opens on the axis asked for, or the left axis when none was given.
    FAxis = new TFormTeeAxis(this, TheAxis ? TheAxis : TheChart->LeftAxis());
    FAxis->NotifyCustom = TEvent<TChartAxis*>(this, &TChartEditForm::AxisPageNotifyCustom);
    EmbedPage(FAxis, TabAxis);
}

// A custom axis was added or deleted on the axis page: the tree's axis nodes follow, so that
// none holds a freed axis and a new one can be chosen.
void TChartEditForm::AxisPageNotifyCustom(TChartAxis*) {
    FillTreeAxes();
}

void TChartEditForm::CreateTitlesPage() {
    // The title page opens on the title asked for, or the chart's main title, and its text lines
    // are not translated.
    EmbedPage(new TFormTeeTitle(this, TheTitle ? TheTitle : TheChart->Title(), TheChart), TabTitle,
              [](TCustomForm* Page) -> TControl* { return static_cast<TFormTeeTitle*>(Page)->MText; });
}

void TChartEditForm::CreateLegendPage() {
    EmbedPage(new TFormTeeLegend(this, TheChart->Legend()), TabLegend);
}

void TChartEditForm::CreatePanelPage() {
    EmbedPage(new TFormTeePanel(this, TheChart), TabPanel);
}

void TChartEditForm::CreateWallsPage() {
    // The wall page opens on the wall asked for, or the left wall.
    EmbedPage(new TFormTeeWall(this, TheWall ? TheWall : TheChart->LeftWall()), TabWalls);
}

void TChartEditForm::CreatePagingPage() {
    EmbedPage(new TFormTeePage(this, TheChart), TabPaging);
}

void TChartEditForm::Create3DPage() {
    EmbedPage(new TFormTee3D(this, TheChart), Tab3D);
}

void TChartEditForm::SetTabSeries() {
    // The series page is built once; later showings only pass it the list's current series.
    if (!FSeriesPage) {
        FSeriesPage = new TFormTeeSeries(this);
        FSeriesPage->AfterConstruction();
        // The list and the page's series combo share items; Notification unlinks them when the
        // page is freed.
        LBSeries->OtherItems = FSeriesPage->CBSeries->Items();
        FSeriesPage->TheListBox = LBSeries;
        FSeriesPage->SetBorderStyle(bsNone);
        FitPage(TabSeries, FSeriesPage->ClientWidth(), FSeriesPage->ClientHeight());
        FSeriesPage->SetParent(TabSeries);
        FSeriesPage->SetAlign(alClient);
        // The page's own tabs follow the editor options: data source by ceDataSource, general and
        // marks unless hidden.
        FSeriesPage->ShowTabDataSource = EditorOptions.Contains(ceDataSource);
        FSeriesPage->ShowTabGeneral = !TheHiddenTabs.Contains(cetSeriesGeneral);
        FSeriesPage->ShowTabMarks = !TheHiddenTabs.Contains(cetSeriesMarks);
        FSeriesPage->IsDssGraph = IsDssGraph;
        FSeriesPage->TheSeries = LBSeries->SelectedSeries();
        TeeScaleForm(FSeriesPage);
        FSeriesPage->OnChartSeriesEvent = TSeriesPageEvent(this, &TChartEditForm::SeriesPageEvent);
        FSeriesPage->Show();
        // The series combo holds series names and is not translated.
        TControl* exclude[] = {FSeriesPage->CBSeries};
        TeeTranslateControl(FSeriesPage, exclude, 0);
    } else {
        FSeriesPage->TheSeries = LBSeries->SelectedSeries();
    }
    // Runs on every showing, so the page's series combo follows the current list.
    FSeriesPage->SetCBSeries();
}

void TChartEditForm::SeriesPageEvent(TFormTeeSeries*, TTeeEvent* Event) {
    if (auto* e = dynamic_cast<TTeeSeriesEvent*>(Event)) FormSeriesEvent(int(e->Event));
}

void TChartEditForm::FormSeriesEvent(int Event) {
    // Only adding, removing or swapping series changes the tree's series nodes; other events leave
    // the tree as it is.
    if (Event == seAdd || Event == seRemove || Event == seSwap) FillTreeSeries();
}

void TChartEditForm::CreateToolsPage() {
    // The tools page is built once and reloaded on later showings, so it shows tools added or
    // removed elsewhere.
    if (!FTools) {
        FTools = new TFormTeeTools(this);
        FTools->AfterConstruction();
        FTools->Tools = TheChart->Tools();
        FTools->OnAdded = TNotifyEvent(this, &TChartEditForm::AddedTool);
        FTools->OnDeleted = TNotifyEvent(this, &TChartEditForm::DeletedTool);
        FitPage(TabTools, FTools->ClientWidth(), FTools->ClientHeight());
        FTools->SetAlign(alClient);
        AddFormTo(FTools, TabTools, TheChart->Tools());
    } else {
        FTools->Reload();
    }
    if (TheTool) {
        // Every row whose object is the asked tool becomes current, and the list's click handler
        // runs as for a user click.
        for (int i = 0; i < FTools->LBTools->Items()->Count(); ++i)
            if (FTools->LBTools->Items()->Objects(i) == TheTool) {
                FTools->LBTools->SetItemIndex(i);
                FTools->LBToolsClick(FTools->LBTools);
            }
        // The tool is cleared so later showings of the page do not choose it again.
        TheTool = nullptr;
    }
}

void TChartEditForm::ShowExportPage() {
    // FExport is kept as a general pointer and is set only to an export form, so the cast holds.
    auto* dialog = static_cast<TTeeExportForm*>(FExport);
    if (!dialog) {
        dialog = new TTeeExportForm(this);
        dialog->AfterConstruction();
        dialog->ExportPanel = TheChart;
        dialog->BClose->SetVisible(false);
        AddFormTo(dialog, TabExport, TheChart);
        // The needed size includes a margin equal to the form's offset on each side; for example,
        // Left 8 and Width 400 need 416.
        FitPage(TabExport, dialog->Left() * 2 + dialog->Width(), dialog->Top() * 2 + dialog->Height());
        FExport = dialog;
    }
    // Each showing unchecks file size and applies the native tab's hidden state anew, then
    // refreshes the buttons.
    dialog->CBFileSize->SetChecked(false);
    dialog->TabNative->SetTabVisible(!TheHiddenTabs.Contains(cetExportNative));
    dialog->EnableButtons();
}

void TChartEditForm::ShowPrintPage() {
    if (!FPreview) {
        TCursor old = Screen->Cursor();
        Screen->SetCursor(crHourGlass);
        // The hourglass is put back whether building the preview succeeds or throws; the exception
        // is passed on.
        try {
            FPreview = new TChartPreview(this);
            FPreview->AfterConstruction();
            FPreview->HideCloseButton();
            FPreview->PreviewPanel()->SetPanel(TheChart);
            AddFormTo(FPreview, TabPrint, TheChart);
            FitPage(TabPrint, FPreview->Left() * 2 + FPreview->Width(),
                    FPreview->Top() * 2 + FPreview->Height());
        } catch (...) {
            Screen->SetCursor(old);
            throw;
        }
        Screen->SetCursor(old);
    } else {
        // An existing preview is only repainted, so it shows the chart as it now is.
        FPreview->PreviewPanel()->Invalidate();
    }
}
