/*
 * Provides a chart page navigator that turns and prints pages, a modal print preview that uses it,
 * and a form that edits the chart's paging options. TFormTeePage keeps its chart only inside
 * ChartPageNavigator1: AfterConstruction hands over the chart given to the constructor and clears
 * FChart, so Chart() is null until then. FFilling is set while the form writes its own controls,
 * so the click and change handlers ignore those writes. While the page-number tool's editor runs,
 * FEditedTool and FToolEditor track it, and Notification clears them when either is freed.
 */
#include "chart/editor/FormTeePage.h"

#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/export/ChartPreview.h"
#include "chart/export/TeePreviewPanel.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/Format.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TChartPageNavigator, TCustomTeeNavigator)
ORVO_IMPLEMENT_CLASS(TFormTeePage, TForm)

ORVO_PUBLISHED(TChartPageNavigator) {}

// Registers the fields and handlers under the names the form resource uses, so the resource can be
// matched to them by name.
ORVO_PUBLISHED(TFormTeePage) {
    using S = TFormTeePage;
    P.Field("Label1", &S::Label1);
    P.Field("SEPointsPerPage", &S::SEPointsPerPage);
    P.Field("UDPointsPerPage", &S::UDPointsPerPage);
    P.Field("CBScaleLast", &S::CBScaleLast);
    P.Field("CBPageLegend", &S::CBPageLegend);
    P.Field("CBAutoScale", &S::CBAutoScale);
    P.Field("CBNoPages", &S::CBNoPages);
    P.Field("ChartPageNavigator1", &S::ChartPageNavigator1);
    P.Field("LabelPages", &S::LabelPages);
    P.Field("CBPageNum", &S::CBPageNum);
    P.Field("BEditTool", &S::BEditTool);
    P.Method("FormShow", &S::FormShow);
    P.Method("SEPointsPerPageChange", &S::SEPointsPerPageChange);
    P.Method("CBScaleLastClick", &S::CBScaleLastClick);
    P.Method("CBPageLegendClick", &S::CBPageLegendClick);
    P.Method("CBAutoScaleClick", &S::CBAutoScaleClick);
    P.Method("CBNoPagesClick", &S::CBNoPagesClick);
    P.Method("CBPageNumClick", &S::CBPageNumClick);
    P.Method("BEditToolClick", &S::BEditToolClick);
}

// ---- TChartPageNavigator -----------------------------------------------------------------

TChartPageNavigator::TChartPageNavigator(TComponent* AOwner) : TCustomTeeNavigator(AOwner) {}

void TChartPageNavigator::SetChart(TCustomAxisPanel* Value) {
    SetPanel(Value);
}

TCustomAxisPanel* TChartPageNavigator::GetChart() const {
    return dynamic_cast<TCustomAxisPanel*>(Panel());
}

// A panel that is not a TCustomAxisPanel is stored as null, so GetChart's cast succeeds whenever a
// panel is set.
void TChartPageNavigator::SetPanel(TCustomTeePanel* Value) {
    TCustomTeeNavigator::SetPanel(dynamic_cast<TCustomAxisPanel*>(Value));
}

// Pages turn only when a chart with a Pages object is set. The buttons are refreshed before the
// base class handles the click, even when no chart is set.
void TChartPageNavigator::BtnClick(TTeeNavigateBtn Index) {
    // The chart's OnPageChange may free the chart or the navigator.
    if (TCustomAxisPanel* chart = GetChart(); chart && chart->Pages())
        DriveTarget([&] { TurnPage(chart->Pages(), Index); });
    EnableButtons();
    TCustomTeeNavigator::BtnClick(Index);
}

// With 5 pages, nbFirst goes to page 1 and nbLast to page 5. Prior and Next are left to the page
// object. Any other button does nothing here.
void TChartPageNavigator::TurnPage(TChartPage* Pages, TTeeNavigateBtn Index) {
    switch (Index) {
    case nbFirst:
        Pages->SetCurrent(1);
        break;
    case nbPrior:
        Pages->PreviousPage();
        break;
    case nbNext:
        Pages->NextPage();
        break;
    case nbLast:
        Pages->SetCurrent(Pages->Count());
        break;
    default:
        break;
    }
}

// On page 1 of 3, First and Prior are off and Next and Last are on. With a single page, all four
// are off. Without a chart or Pages object, only the base class's enabling applies.
void TChartPageNavigator::EnableButtons() {
    TCustomTeeNavigator::EnableButtons();
    TCustomAxisPanel* chart = GetChart();
    if (!chart || !chart->Pages()) return;
    const int current = chart->Pages()->Current();
    const int count = chart->Pages()->Count();
    Button(nbFirst)->SetEnabled(current > 1);
    Button(nbPrior)->SetEnabled(current > 1);
    Button(nbNext)->SetEnabled(current < count);
    Button(nbLast)->SetEnabled(current < count);
}

// Only page changes and seDataChanged series events refresh the buttons; every other event is
// ignored.
void TChartPageNavigator::DoTeeEvent(TTeeEvent* Event) {
    if (dynamic_cast<TChartChangePage*>(Event)) {
        EnableButtons();
    } else if (auto* e = dynamic_cast<TTeeSeriesEvent*>(Event); e && e->Event == seDataChanged) {
        EnableButtons();
    }
}

// A missing chart or Pages object counts as one page, so Print then prints page 1 without asking.
int TChartPageNavigator::PageCount() {
    TCustomAxisPanel* chart = GetChart();
    return chart && chart->Pages() ? chart->Pages()->Count() : 1;
}

// With 4 pages, the dialog offers pages 1 to 4, all preselected, and prints the range chosen.
// Cancelling prints nothing.
void TChartPageNavigator::Print() {
    TCustomAxisPanel* chart = GetChart();
    if (!chart) return;
    const int count = PageCount();
    if (count < 2) {
        chart->PrintPages(1, 1);
        return;
    }
    std::unique_ptr<TPrintDialog> dialog(new TPrintDialog(nullptr));
    dialog->SetOptions(TPrintDialogOptions{poPageNums});
    dialog->SetPrintRange(prPageNums);
    dialog->SetFromPage(1);
    dialog->SetMinPage(1);
    dialog->SetToPage(count);
    dialog->SetMaxPage(count);
    // Other code may free the chart while the dialog shows.
    const TComponentWatch watch{chart};
    if (dialog->Execute() && watch.Alive(chart)) chart->PrintPages(dialog->FromPage(), dialog->ToPage());
}

// ---- print preview -----------------------------------------------------------------------

namespace {
// Given to the preview as PageNavigatorClass, so its navigator is a TChartPageNavigator rather
// than the base class.
TCustomTeeNavigator* NewPageNavigator(TComponent* AOwner) {
    return new TChartPageNavigator(AOwner);
}
} // namespace

void ChartPreview(TComponent*, TCustomTeePanel* Panel) {
    // Owned by nothing that may go while it shows (the opener's form, with the panel, may);
    // it ends as cancelled when the panel goes, and only a panel still there is repainted. It
    // is freed here, unless other code freed it already.
    auto* preview = new TChartPreview(nullptr);
    TEditedObject<TCustomTeePanel> panel(preview);
    panel = Panel;
    // Finish's destructor runs on any exit from this function, including an exception out of
    // ShowModal, so the repaint and the free happen either way.
    struct Finish {
        TChartPreview* preview;
        TEditedObject<TCustomTeePanel>& panel;
        TComponentWatch watch{preview};
        ~Finish() {
            if (panel) panel->Invalidate();
            if (watch.Alive(preview)) FreeObject(preview);
        }
    } finish{preview, panel};
    preview->PageNavigatorClass = &NewPageNavigator;
    preview->AfterConstruction();
    preview->PreviewPanel()->SetPanel(Panel);
    preview->ShowModal();
}

// ---- TFormTeePage ------------------------------------------------------------------------

TFormTeePage::TFormTeePage(TComponent* AOwner) : TForm(AOwner) {}

// FChart holds the chart only until AfterConstruction passes it to the navigator.
TFormTeePage::TFormTeePage(TComponent* AOwner, TCustomAxisPanel* Chart) : TForm(AOwner), FChart(Chart) {}

// Without ChartPageNavigator1, the chart stays in FChart and Chart() returns null, so every
// handler does nothing.
void TFormTeePage::AfterConstruction() {
    TForm::AfterConstruction();
    if (ChartPageNavigator1 && FChart) {
        ChartPageNavigator1->SetChart(FChart);
        FChart = nullptr;
    }
    if (ChartPageNavigator1)
        ChartPageNavigator1->OnButtonClicked =
            TTeeNavClick(this, &TFormTeePage::ChartPageNavigator1ButtonClicked);
}

TCustomAxisPanel* TFormTeePage::Chart() const {
    return ChartPageNavigator1 ? ChartPageNavigator1->GetChart() : nullptr;
}

// PointsPerPage 0 means paging is off. The box is then checked and disabled, so it cannot be
// unchecked. When paging is on, the box is enabled, and checking it turns paging off. The label
// shows, for example, page 2 of 7.
void TFormTeePage::ShowPages() {
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    const bool noPages = chart->Pages()->PointsPerPage() == 0;
    FFilling = true;
    CBNoPages->SetChecked(noPages);
    FFilling = false;
    CBNoPages->SetEnabled(!noPages);
    LabelPages->SetCaption(Format(TeeMsg_PageOfPages, {chart->Pages()->Current(), chart->Pages()->Count()}));
    ChartPageNavigator1->EnableButtons();
}

// Returns the first tool of the registered class, or null when no class is registered or the chart
// has none.
TTeeCustomTool* TFormTeePage::PageNumTool() const {
    TCustomAxisPanel* chart = Chart();
    if (!chart || !TeePageNumToolClass) return nullptr;
    for (int i = 0; i < chart->Tools()->Count(); ++i)
        if (chart->Tools()->Get(i)->InheritsFrom(TeePageNumToolClass)) return chart->Tools()->Get(i);
    return nullptr;
}

// The page-number controls are hidden when no tool class is registered. The box mirrors the tool's
// Active state, and editing needs an existing tool.
void TFormTeePage::CheckPageNumControls() {
    const bool registered = TeePageNumToolClass != nullptr;
    CBPageNum->SetVisible(registered);
    BEditTool->SetVisible(registered);
    TTeeCustomTool* tool = PageNumTool();
    FFilling = true;
    CBPageNum->SetChecked(tool && tool->Active());
    FFilling = false;
    BEditTool->SetEnabled(tool != nullptr);
}

// Writes the stored options under FFilling so the handlers do not write them back, then refreshes
// the page state and the tool controls.
void TFormTeePage::FormShow(TObject*) {
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    FFilling = true;
    UDPointsPerPage->SetPosition(chart->Pages()->PointsPerPage());
    CBScaleLast->SetChecked(chart->Pages()->ScaleLastPage());
    if (auto* c = dynamic_cast<TCustomChart*>(chart)) CBPageLegend->SetChecked(c->Legend()->CurrentPage());
    CBAutoScale->SetChecked(chart->Pages()->AutoScale());
    FFilling = false;
    ShowPages();
    CheckPageNumControls();
}

// Ignored while the page is hidden or being filled. Empty text gives 0 (no paging). Text that is
// not a number, such as "12a", falls back to the up-down position.
void TFormTeePage::SEPointsPerPageChange(TObject*) {
    TCustomAxisPanel* chart = Chart();
    if (!chart || FFilling || !Showing()) return;
    bool ok = false;
    const String text = SEPointsPerPage->Text().trimmed();
    int value = text.toInt(&ok);
    if (text.isEmpty())
        value = 0;
    else if (!ok)
        value = UDPointsPerPage->Position();
    chart->Pages()->SetPointsPerPage(value);
    ShowPages();
}

void TFormTeePage::CBScaleLastClick(TObject*) {
    if (Chart() && !FFilling) Chart()->Pages()->SetScaleLastPage(CBScaleLast->Checked());
}

void TFormTeePage::CBPageLegendClick(TObject*) {
    if (auto* c = dynamic_cast<TCustomChart*>(Chart()); c && !FFilling)
        c->Legend()->SetCurrentPage(CBPageLegend->Checked());
}

void TFormTeePage::CBAutoScaleClick(TObject*) {
    if (Chart() && !FFilling) Chart()->Pages()->SetAutoScale(CBAutoScale->Checked());
}

// Only checking the box acts; unchecking is ignored. It sets the edit and the chart to 0 points
// per page.
void TFormTeePage::CBNoPagesClick(TObject*) {
    if (!Chart() || FFilling || !CBNoPages->Checked()) return;
    SEPointsPerPage->SetText(QStringLiteral("0"));
    Chart()->Pages()->SetPointsPerPage(0);
    ShowPages();
}

// A missing tool is created on the first click. It is owned by the chart's owner, or by the chart
// when that has none, and gets a name unique within that owner, built from "ChartTool". Edit is
// then enabled because a tool now exists.
void TFormTeePage::CBPageNumClick(TObject*) {
    TCustomAxisPanel* chart = Chart();
    if (!chart || FFilling || !TeePageNumToolClass || !TeePageNumToolClass->CreateComponent) return;
    TTeeCustomTool* tool = PageNumTool();
    if (!tool) {
        TComponent* owner = chart->Owner() ? chart->Owner() : static_cast<TComponent*>(chart);
        tool = static_cast<TTeeCustomTool*>(TeePageNumToolClass->CreateComponent(owner));
        tool->SetName(TeeGetUniqueName(owner, QStringLiteral("ChartTool")));
        tool->SetParentChart(chart);
    }
    tool->SetActive(CBPageNum->Checked());
    BEditTool->SetEnabled(true);
}

// The editor class is looked up by the name the tool gives. Nothing opens unless that class is a
// form that can be created.
void TFormTeePage::BEditToolClick(TObject*) {
    TTeeCustomTool* tool = PageNumTool();
    if (!tool) return;
    TClass formClass = GetClass(tool->GetEditorClass());
    if (!formClass || !formClass->CreateComponent || !formClass->InheritsFrom(TCustomForm::StaticClass()))
        return;
    // Owned by nothing that may go while it shows (this page may, with the editor).
    std::unique_ptr<TCustomForm> form(static_cast<TCustomForm*>(formClass->CreateComponent(nullptr)));
    form->AfterConstruction();
    form->SetAlign(alNone);
    form->SetPosition(poOwnerFormCenter);
    // The editor finds the tool it edits through its Tag; Notification sets the Tag to 0 when the
    // tool goes.
    form->SetTag(reinterpret_cast<NativeInt>(static_cast<TObject*>(tool)));
    TeeTranslateControl(form.get());
    // The editor's loop lets other code free the tool: the page hears of it and takes the
    // tool from the editor (see Notification).
    FEditedTool = tool;
    FToolEditor = form.get();
    tool->FreeNotification(this);
    // The page going while the editor shows ends the editor's run, and this handler unwinds:
    // only a page still there forgets the editor.
    struct Forget {
        TFormTeePage* page;
        TComponentWatch watch{page};
        ~Forget() {
            if (!watch.Alive(page)) return;
            if (page->FEditedTool) page->FEditedTool->RemoveFreeNotification(page);
            page->FEditedTool = nullptr;
            page->FToolEditor = nullptr;
        }
    };
    {
        const Forget forget{this};
        form->ShowModal();
    }
    // The editor may have changed or removed the tool, so the box and the Edit button are read
    // again.
    CheckPageNumControls();
}

// Handles two removals. A freed editor is forgotten. A freed tool is dropped, and any open editor
// loses its Tag and is cancelled, which ends its modal run.
void TFormTeePage::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FToolEditor) FToolEditor = nullptr;
    if (AComponent != FEditedTool || !FEditedTool) return;
    // The editor no longer names the tool, and closes.
    FEditedTool = nullptr;
    if (FToolEditor) {
        FToolEditor->SetTag(0);
        FToolEditor->SetModalResult(mrCancel);
    }
}

// After any navigator button, the page label, the no-pages box and the buttons are refreshed.
void TFormTeePage::ChartPageNavigator1ButtonClicked(TTeeNavigateBtn) {
    ShowPages();
}
