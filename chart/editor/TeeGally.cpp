/*
 * Runs the series gallery dialog and the free functions built on it. The dialog keeps two rows of
 * tabs: the first picks plain series or functions, and the second lists the gallery pages of the
 * registered types that fit that choice. Changing either row rebuilds the panel's thumbnails and
 * reapplies the chosen palette. The free functions show a gallery modally, then create a new
 * series or retype an old one with the picked class, sub-style, 3D state and palette. They check
 * that the chart and series still exist once the modal loop returns. The last pair of functions
 * plugs the add and change routines into the series list's hooks or clears them.
 */
#include "chart/editor/TeeGally.h"

#include "chart/editor/ChartListBox.h"
#include "chart/editor/TeeGalleryAlternate.h"
#include "chart/editor/TeeGalleryPanel.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/TabControl.h"

#include <algorithm>
#include <memory>

ORVO_IMPLEMENT_CLASS(TTeeGallery, TForm)

ORVO_PUBLISHED(TTeeGallery) {
    using S = TTeeGallery;
    P.Field("TabTypes", &S::TabTypes);
    P.Field("TabPages", &S::TabPages);
    P.Field("ChartGalleryPanel1", &S::ChartGalleryPanel1);
    P.Field("P1", &S::P1);
    P.Field("CB3D", &S::CB3D);
    P.Field("CBSmooth", &S::CBSmooth);
    P.Field("CBPalette", &S::CBPalette);
    P.Field("Button1", &S::Button1);
    P.Field("Button2", &S::Button2);
    P.Method("FormCreate", &S::FormCreate);
    P.Method("FormShow", &S::FormShow);
    P.Method("FormDestroy", &S::FormDestroy);
    P.Method("TabTypesChange", &S::TabTypesChange);
    P.Method("TabPagesChange", &S::TabPagesChange);
    P.Method("CB3DClick", &S::CB3DClick);
    P.Method("CBSmoothClick", &S::CBSmoothClick);
    P.Method("CBPaletteChange", &S::CBPaletteChange);
    P.Method("ChartGalleryPanel1SelectedChart", &S::ChartGalleryPanel1SelectedChart);
}

namespace {
const String kRememberSize = QStringLiteral("RememberGallerySize");
const String kWidth = QStringLiteral("GalleryWidth");
const String kHeight = QStringLiteral("GalleryHeight");

// Deleter for unique_ptr, so each modal gallery is released through FreeObject on every return
// path, cancel included.
struct FreeForm {
    void operator()(TObject* o) const { FreeObject(o); }
};
} // namespace

TTeeGallery::TTeeGallery(TComponent* AOwner) : TForm(AOwner) {}

// Tab 0 is always Series, which is what CreatePageTabs and FormShow count on.
void TTeeGallery::FormCreate(TObject*) {
    TabTypes->Tabs()->Clear();
    TabTypes->Tabs()->Add(TeeMsg_Series);
    TabTypes->Tabs()->Add(TeeMsg_GalleryFunctions);
    TabTypes->SetTabIndex(0);
    CBPalette->Items()->Clear();
    TColorPalettes::AddTo(CBPalette->Items(), false);
}

void TTeeGallery::HideFunctions() {
    const int at = TabTypes->Tabs()->IndexOf(TeeMsg_GalleryFunctions);
    if (at >= 0) TabTypes->Tabs()->Delete(at);
    ChartGalleryPanel1->FunctionsVisible = false;
}

void TTeeGallery::HideButtons() {
    P1->Hide();
}

// Each palette item's Object holds its palette index as an integer. When several items match, the
// last one wins. When none matches, the selection is set to -1, so no palette is chosen.
void TTeeGallery::SetPalette(int Index) {
    int found = -1;
    for (int i = 0; i < CBPalette->Items()->Count(); ++i)
        if (reinterpret_cast<NativeInt>(CBPalette->Items()->Objects(i)) == Index) found = i;
    CBPalette->SetItemIndex(found);
}

int TTeeGallery::SelectedPaletteIndex() const {
    const int i = CBPalette->ItemIndex();
    return i < 0 ? -1 : int(reinterpret_cast<NativeInt>(CBPalette->Items()->Objects(i)));
}

// Compares the caption rather than the index, so the answer stays right after HideFunctions has
// removed the Functions tab.
bool TTeeGallery::FunctionsTab() const {
    const int i = TabTypes->TabIndex();
    return i >= 0 && TabTypes->Tabs()->Strings(i) == TeeMsg_GalleryFunctions;
}

// Adds one tab per distinct gallery page among the types that have at least one gallery series.
void TTeeGallery::CreatePageTabs() {
    TStrings* tabs = TabPages->Tabs();
    tabs->BeginUpdate();
    tabs->Clear();
    const bool functions = FunctionsTab();
    TTeeSeriesTypes* types = TeeSeriesTypes();
    for (int i = 0; i < types->Count(); ++i) {
        TTeeSeriesType* t = types->Get(i);
        if (t->NumGallerySeries < 1) continue;
        const bool hasFunction = t->FunctionClass != nullptr;
        // With OnlyFunctions set, only function types pass. Otherwise a type passes when having a
        // function matches the tab shown.
        const bool wanted = OnlyFunctions ? hasFunction : functions == hasFunction;
        if (!wanted) continue;
        const String page = t->GalleryPageText();
        if (tabs->IndexOf(page) < 0) tabs->Add(page);
    }
    const int standard = tabs->IndexOf(TeeMsg_GalleryStandard);
    // Exchange swaps the two tabs, so the first page takes Standard's old slot. For example,
    // [Stats, Standard, 3D] becomes [Standard, Stats, 3D]. When Standard is already first or
    // missing, nothing moves.
    if (standard > 0) tabs->Exchange(0, standard);
    tabs->EndUpdate();
    TabPages->SetTabIndex(tabs->Count() > 0 ? 0 : -1);
    // Called directly, so the panel is rebuilt for the new first page even when the tab index did
    // not change.
    TabPagesChange(TabPages);
}

void TTeeGallery::TabTypesChange(TObject*) {
    CreatePageTabs();
}

void TTeeGallery::TabPagesChange(TObject*) {
    // Set before CreateGalleryPage, which reads FunctionsVisible and the 3D state as it makes the
    // charts.
    ChartGalleryPanel1->FunctionsVisible = OnlyFunctions || FunctionsTab();
    ChartGalleryPanel1->SetView3D(CB3D->Checked());
    const int i = TabPages->TabIndex();
    if (i >= 0 && i < TabPages->Tabs()->Count()) {
        ChartGalleryPanel1->CreateGalleryPage(TabPages->Tabs()->Strings(i));
    } else {
        // With no page selected, the panel ends up empty instead of keeping the old page's charts.
        ChartGalleryPanel1->Charts()->Clear();
    }
    // The thumbnails are new, so the palette is applied to them again.
    ApplyPalette();
}

void TTeeGallery::ApplyPalette() {
    const int palette = SelectedPaletteIndex();
    // With no palette selected, the thumbnails keep the look they were made with.
    if (palette < 0) return;
    TChartList* charts = ChartGalleryPanel1->Charts();
    for (int i = 0; i < charts->Count(); ++i) {
        TGalleryChart* chart = charts->GetChart(i);
        TColorPalettes::ApplyPalette(chart, palette);
        // After the palette is applied, each thumbnail's first series is given the 3D box's state
        // again.
        if (chart->SeriesCount() > 0) chart->Series(0)->GalleryChanged3D(CB3D->Checked());
    }
}

void TTeeGallery::FormShow(TObject*) {
    CBSmooth->SetChecked(ChartGalleryPanel1->Smooth());
    // The dialog always opens on the Series tab, whatever tab was open when it last closed.
    TabTypes->SetTabIndex(0);
    CreatePageTabs();
    if (TeeReadBoolOption(kRememberSize, true)) {
        const int w = TeeReadIntegerOption(kWidth, -1), h = TeeReadIntegerOption(kHeight, -1);
        // -1 means no size was ever saved. Saved sizes are raised to at least 100; for example, a
        // saved width of 60 opens at 100.
        if (w >= 0) SetWidth(std::max(100, w));
        if (h >= 0) SetHeight(std::max(100, h));
    }
    TeeTranslateControl(this);
}

void TTeeGallery::FormDestroy(TObject*) {
    if (!TeeReadBoolOption(kRememberSize, true)) return;
    // Only a size that changed is written: the registry file is not rewritten for nothing.
    if (TeeReadIntegerOption(kWidth, -1) != Width()) TeeSaveIntegerOption(kWidth, Width());
    if (TeeReadIntegerOption(kHeight, -1) != Height()) TeeSaveIntegerOption(kHeight, Height());
}

void TTeeGallery::CB3DClick(TObject*) {
    ChartGalleryPanel1->SetView3D(CB3D->Checked());
}

void TTeeGallery::CBSmoothClick(TObject*) {
    ChartGalleryPanel1->SetSmooth(CBSmooth->Checked());
    // Also stored as the editor's "SmoothGallery" option, so later galleries open with the same
    // setting.
    TChartGalleryPanel::SaveSmooth(CBSmooth->Checked());
}

void TTeeGallery::CBPaletteChange(TObject*) {
    ApplyPalette();
}

void TTeeGallery::ChartGalleryPanel1SelectedChart(TObject*) {
    // Picking a thumbnail closes the dialog with mrOk, the result every caller tests.
    SetModalResult(mrOk);
}

// ---- running the galleries ------------------------------------------------------------------

bool GetChartGalleryClass(TComponent*, TChartSeries* OldSeries, bool ShowFunctions, TClass& SeriesClass,
                          bool& Show3D, TClass& FunctionClass, bool CheckSeries, int& SubIndex,
                          int& PaletteIndex) {
    // Either gallery is owned by nothing that may go while it shows (the page that opens it
    // may).
    bool chosen = false;
    // Mode 0 uses the tabbed dialog, with preselection, function hiding, type checking and
    // palette. The other form gets only the 3D state, so OldSeries, ShowFunctions, CheckSeries and
    // PaletteIndex do not reach it, and PaletteIndex is left as passed.
    if (TChartGalleryPanel::DefaultMode() == 0) {
        std::unique_ptr<TTeeGallery, FreeForm> gallery(
            static_cast<TTeeGallery*>(TTeeGallery::StaticClass()->CreateComponent(nullptr)));
        PositionToCenter(gallery.get());
        gallery->CB3D->SetChecked(Show3D);
        TChartGalleryPanel* panel = gallery->ChartGalleryPanel1;
        panel->SelectedSeries = OldSeries;
        // Lets the panel forget OldSeries if that series is freed while the dialog shows.
        if (OldSeries) OldSeries->FreeNotification(panel);
        if (!ShowFunctions) gallery->HideFunctions();
        panel->CheckSeries = CheckSeries;
        gallery->SetPalette(PaletteIndex);
        // The outputs are written only on mrOk; on cancel they keep their incoming values.
        if (gallery->ShowModal() == mrOk) {
            PaletteIndex = gallery->SelectedPaletteIndex();
            chosen = panel->GetSeriesClass(SeriesClass, FunctionClass, SubIndex);
            // The result is 3D only when the box is checked and the chosen thumbnail itself is
            // drawn in 3D.
            if (chosen) Show3D = gallery->CB3D->Checked() && panel->SelectedChart()->View3D();
        }
    } else {
        std::unique_ptr<TTeeGalleryForm, FreeForm> gallery(
            static_cast<TTeeGalleryForm*>(TTeeGalleryForm::StaticClass()->CreateComponent(nullptr)));
        PositionToCenter(gallery.get());
        gallery->CB3D->SetChecked(Show3D);
        TeeTranslateControl(gallery.get());
        TChartGalleryPanel* panel = gallery->ChartGalleryPanel1;
        if (gallery->ShowModal() == mrOk) {
            chosen = panel->GetSeriesClass(SeriesClass, FunctionClass, SubIndex);
            if (chosen) Show3D = gallery->CB3D->Checked() && panel->SelectedChart()->View3D();
        }
    }
    return chosen;
}

TChartSeries* CreateNewSeriesGallery(TComponent* AOwner, TChartSeries* OldSeries, TCustomAxisPanel* AChart,
                                     bool ShowFunctions, bool CheckSeries, int& SubIndex) {
    if (!AChart) return nullptr;
    auto* chart = dynamic_cast<TCustomChart*>(AChart);
    bool show3D = AChart->View3D();
    int palette = chart ? chart->ColorPaletteIndex() : 0;
    TClass seriesClass = nullptr, functionClass = nullptr;
    // The gallery's loop runs the other windows' timers and handlers, which may free the
    // chart or the series.
    TComponentWatch watch{OldSeries, AChart};
    // Returns null on cancel, before the chart is touched.
    if (!GetChartGalleryClass(AOwner, OldSeries, ShowFunctions, seriesClass, show3D, functionClass,
                              CheckSeries, SubIndex, palette))
        return nullptr;
    // The chart went away during the modal loop, so there is nothing to add a series to.
    if (!watch.Alive(AChart)) return nullptr;
    if (OldSeries && !watch.Alive(OldSeries)) {
        // A series whose type was to change is gone, and so is the change; a new series
        // simply goes without the preselected one.
        if (!ShowFunctions) return nullptr;
        OldSeries = nullptr;
    }
    AChart->SetView3D(show3D);
    // The palette is applied only when one was chosen and it differs from the chart's current one.
    if (chart && palette >= 0 && palette != chart->ColorPaletteIndex())
        TColorPalettes::ApplyPalette(chart, palette);
    // Retyping to the same class with no sub-style picked changes nothing, so no series is made.
    if (OldSeries && !ShowFunctions && seriesClass == OldSeries->ClassType() && SubIndex == -1)
        return nullptr;
    // A retyped series' replacement gets the old series' owner. A new series gets the chart's
    // owner.
    TComponent* owner = OldSeries ? OldSeries->Owner() : AChart->Owner();
    TChartSeries* series = CreateNewSeries(owner, AChart, seriesClass, functionClass);
    // -1 means no sub-style was picked.
    if (series && SubIndex != -1) series->SetSubGallery(series, SubIndex);
    return series;
}

TChartSeries* CreateNewSeriesGallery(TComponent* AOwner, TCustomAxisPanel* AChart) {
    int subIndex = -1;
    // A plain add: no preselection, function pages shown, and no types disabled.
    return CreateNewSeriesGallery(AOwner, nullptr, AChart, true, false, subIndex);
}

TChartSeries* ChangeSeriesTypeGallery(TComponent* AOwner, TChartSeries*& ASeries) {
    // A series outside any chart has no chart to place the new type in.
    if (!ASeries || !ASeries->ParentChart()) return nullptr;
    int subIndex = -1;
    TComponentWatch watch{ASeries};
    TChartSeries* made =
        CreateNewSeriesGallery(AOwner, ASeries, ASeries->ParentChart(), false, true, subIndex);
    // The series freed while the gallery showed: the caller's pointer is cleared.
    if (!watch.Alive(ASeries)) ASeries = nullptr;
    if (!made) return nullptr;
    // The old series and its replacement are handed to AssignSeries. From here on, the caller's
    // pointer names the new series.
    AssignSeries(ASeries, made);
    ASeries = made;
    if (subIndex != -1) made->SetSubGallery(made, subIndex);
    return made;
}

void ChangeAllSeriesGallery(TComponent* AOwner, TCustomAxisPanel* AChart) {
    if (!AChart || AChart->SeriesCount() == 0) return;
    // A local copy, so the pointer ChangeSeriesTypeGallery replaces is not the chart's own.
    TChartSeries* first = AChart->Series(0);
    // Only the first series goes through the gallery. If a type is picked, every series of the
    // chart is changed to that type's class; on cancel, none change.
    if (TChartSeries* made = ChangeSeriesTypeGallery(AOwner, first))
        ChangeAllSeriesType(AChart, made->ClassType());
}

TClass GetChartGalleryFunction(TComponent*) {
    // Owned by nothing that may go while it shows (the page that opens it may).
    std::unique_ptr<TTeeGallery, FreeForm> gallery(
        static_cast<TTeeGallery*>(TTeeGallery::StaticClass()->CreateComponent(nullptr)));
    const int at = gallery->TabTypes->Tabs()->IndexOf(TeeMsg_Series);
    if (at >= 0) gallery->TabTypes->Tabs()->Delete(at);
    // With OnlyFunctions set, CreatePageTabs lists only function pages.
    gallery->OnlyFunctions = true;
    gallery->ChartGalleryPanel1->FunctionsVisible = true;
    PositionToCenter(gallery.get());
    if (gallery->ShowModal() != mrOk) return nullptr;
    TClass seriesClass = nullptr, functionClass = nullptr;
    int subIndex = 0;
    if (!gallery->ChartGalleryPanel1->GetSeriesClass(seriesClass, functionClass, subIndex)) return nullptr;
    // Null on cancel, with nothing selected, or when the chosen thumbnail has no function.
    return functionClass;
}

// ---- the series list's procedures -----------------------------------------------------------

namespace {
TChartSeries* AddSeriesThroughGallery(TComponent* AOwner, TCustomAxisPanel* AChart, TChartSeries* Selected) {
    if (!AChart) return nullptr;
    int subIndex = -1;
    return CreateNewSeriesGallery(AOwner, Selected, AChart, true, false, subIndex);
}

TClass ChangeTypeThroughGallery(TComponent* AOwner, TChartSeries*& ASeries) {
    ChangeSeriesTypeGallery(AOwner, ASeries);
    // Returns the class of whatever ASeries now names: the new series, the old one unchanged after
    // a cancel, or null if it was freed.
    return ASeries ? ASeries->ClassType() : nullptr;
}
} // namespace

void InstallSeriesGalleryProcs() {
    // The series list calls the gallery through these hooks. RemoveSeriesGalleryProcs sets both
    // back to null.
    TeeAddGalleryProc = &AddSeriesThroughGallery;
    TeeChangeGalleryProc = &ChangeTypeThroughGallery;
}

void RemoveSeriesGalleryProcs() {
    TeeAddGalleryProc = nullptr;
    TeeChangeGalleryProc = nullptr;
}
