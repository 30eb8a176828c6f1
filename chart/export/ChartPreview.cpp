/*
 * A print-preview dialog for a chart panel. A preview panel draws the page, and the controls
 * choose the printer, orientation, margins, resolution, proportional printing and bitmap drawing,
 * each writing straight into the previewed panel's print settings. FormShow loads those settings
 * into the controls and keeps the margins for Reset. From then on, the margin boxes and the
 * preview panel's own margin changes stay in step through TeePreviewPanel1ChangeMargins and
 * ChangeMargin. The flags Showing, ChangingMargins and ChangingProp tell handlers whether a
 * control changed because of the user or because code set it. TeePreview builds the dialog, shows
 * it modally and frees it.
 */
#include "chart/export/ChartPreview.h"

#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/export/HourGlass.h"
#include "chart/export/TeePreviewPanel.h"
#include "chart/grid/TeeNavigator.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Printer.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/Screen.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/UpDown.h"
#include "platform/graphics/Cursor.h"

#include <algorithm>

// When true, FormShow switches the printer to landscape every time a preview opens with printers
// present.
bool TeeChangePaperOrientation = true;

ORVO_IMPLEMENT_CLASS(TChartPreview, TForm)

ORVO_PUBLISHED(TChartPreview) {
    using T = TChartPreview;
    P.Field("Panel1", &T::Panel1);
    P.Field("Label1", &T::Label1);
    P.Field("CBPrinters", &T::CBPrinters);
    P.Field("BSetupPrinter", &T::BSetupPrinter);
    P.Field("BPrint", &T::BPrint);
    P.Field("PanelClose", &T::PanelClose);
    P.Field("BClose", &T::BClose);
    P.Field("Panel2", &T::Panel2);
    P.Field("Orientation", &T::Orientation);
    P.Field("GBMargins", &T::GBMargins);
    P.Field("SETopMa", &T::SETopMa);
    P.Field("SELeftMa", &T::SELeftMa);
    P.Field("SEBotMa", &T::SEBotMa);
    P.Field("SERightMa", &T::SERightMa);
    P.Field("UDTopMa", &T::UDTopMa);
    P.Field("UDLeftMa", &T::UDLeftMa);
    P.Field("UDBotMa", &T::UDBotMa);
    P.Field("UDRightMa", &T::UDRightMa);
    P.Field("GBResolution", &T::GBResolution);
    P.Field("Label2", &T::Label2);
    P.Field("Label3", &T::Label3);
    P.Field("Resolution", &T::Resolution);
    P.Field("BReset", &T::BReset);
    P.Field("ShowMargins", &T::ShowMargins);
    P.Field("CBProp", &T::CBProp);
    P.Field("CBBitmap", &T::CBBitmap);
    P.Field("TeePreviewPanel1", &T::TeePreviewPanel1);
    P.Method("FormShow", &T::FormShow);
    P.Method("CBPrintersChange", &T::CBPrintersChange);
    P.Method("BSetupPrinterClick", &T::BSetupPrinterClick);
    P.Method("BPrintClick", &T::BPrintClick);
    P.Method("OrientationClick", &T::OrientationClick);
    P.Method("SETopMaChange", &T::SETopMaChange);
    P.Method("SELeftMaChange", &T::SELeftMaChange);
    P.Method("SEBotMaChange", &T::SEBotMaChange);
    P.Method("SERightMaChange", &T::SERightMaChange);
    P.Method("ResolutionChange", &T::ResolutionChange);
    P.Method("BResetClick", &T::BResetClick);
    P.Method("ShowMarginsClick", &T::ShowMarginsClick);
    P.Method("CBPropClick", &T::CBPropClick);
    P.Method("CBBitmapClick", &T::CBBitmapClick);
    P.Method("Panel1Resize", &T::Panel1Resize);
    P.Method("TeePreviewPanel1ChangeMargins", &T::TeePreviewPanel1ChangeMargins);
}

namespace {
// Reads the box as a trimmed integer; text that is not a number gives Fallback. For example, " 12"
// gives 12 and "abc" gives Fallback.
int BoxValue(TEdit* Box, int Fallback) {
    bool ok = false;
    const int v = Box->Text().trimmed().toInt(&ok);
    return ok ? v : Fallback;
}

// Side indices are 0 left, 1 top, 2 right and 3 bottom, and any other index means bottom. Because
// of this order, (Index + 2) % 4 is the opposite side.
int MarginOf(const TRect& R, int Index) {
    switch (Index) {
    case 0:
        return R.Left;
    case 1:
        return R.Top;
    case 2:
        return R.Right;
    default:
        return R.Bottom;
    }
}

void SetMarginOf(TRect& R, int Index, int Value) {
    switch (Index) {
    case 0:
        R.Left = Value;
        break;
    case 1:
        R.Top = Value;
        break;
    case 2:
        R.Right = Value;
        break;
    default:
        R.Bottom = Value;
        break;
    }
}
} // namespace

TChartPreview::TChartPreview(TComponent* AOwner) : TForm(AOwner) {}

TChartPreview::~TChartPreview() = default;

// A second call returns at once because the dialog already exists, so TeePreview's explicit call
// is harmless. ChangingMargins stays true until FormShow has filled the boxes.
void TChartPreview::AfterConstruction() {
    if (PrinterSetupDialog1) return;
    TForm::AfterConstruction();
    ChangingMargins = true;
    ChangingProp = false;
    PrinterSetupDialog1 = new TPrinterSetupDialog(this);
    if (TeePreviewPanel1) {
        TeePreviewPanel1->Gradient()->SetVisible(true);
        TeePreviewPanel1->Gradient()->SetDirection(gdFromTopLeft);
        TeePreviewPanel1->Gradient()->SetEndColor(clGray);
        TeePreviewPanel1->Shadow()->SetColor(clGray);
        TeePreviewPanel1->Shadow()->SetHorizSize(4);
        TeePreviewPanel1->Shadow()->SetVertSize(4);
        TeePreviewPanel1->OnChangeMargins =
            TTeePreviewChangeMarginsEvent(this, &TChartPreview::TeePreviewPanel1ChangeMargins);
    }
}

// Null when there is no preview panel or it shows no panel; every caller checks for this.
TCustomTeePanel* TChartPreview::ThePanel() const {
    return TeePreviewPanel1 ? TeePreviewPanel1->Panel() : nullptr;
}

void TChartPreview::HideCloseButton() {
    PanelClose->SetVisible(false);
}

// Selects the current printer, or the first one when the printer reports no current index.
void TChartPreview::FillPrinters() {
    CBPrinters->Items()->Assign(Printer()->Printers());
    if (TeePrintersExist()) {
        const int index = Printer()->PrinterIndex();
        CBPrinters->SetItemIndex(index < 0 ? 0 : index);
    }
}

// Showing is cleared while the radio group is set, so OrientationClick ignores this change instead
// of writing the orientation back to the printer.
void TChartPreview::ShowOrientation() {
    const bool was = Showing;
    Showing = false;
    Orientation->SetItemIndex(Printer()->Orientation() == poPortrait ? 0 : 1);
    Showing = was;
}

// Handlers see Showing false until the end, so control values set here are not taken as user
// edits.
void TChartPreview::FormShow(TObject*) {
    Showing = false;
    if (PageNavigatorClass && !PageNavigator1) {
        PageNavigator1 = PageNavigatorClass(this);
        PageNavigator1->SetParent(Panel2);
        PageNavigator1->SetAlign(alBottom);
        PageNavigator1->OnButtonClicked = [this](TTeeNavigateBtn) { TeePreviewPanel1->Invalidate(); };
    }
    Screen->SetCursor(crDefault);
    // A nonzero Tag carries the panel to preview and replaces any panel set earlier.
    if (Tag() != 0) TeePreviewPanel1->SetPanel(reinterpret_cast<TCustomTeePanel*>(Tag()));
    FillPrinters();
    const bool printers = TeePrintersExist();
    if (!printers) {
        BPrint->SetEnabled(false);
        BSetupPrinter->SetEnabled(false);
        Orientation->SetEnabled(false);
    } else {
        if (TeeChangePaperOrientation) Printer()->SetOrientation(poLandscape);
        ShowOrientation();
    }
    if (TCustomTeePanel* p = ThePanel()) {
        ChangingProp = true;
        CBProp->SetChecked(p->PrintProportional());
        ChangingProp = false;
        // The track bar is offset by 100 from the print resolution: resolution 0 shows as position
        // 100.
        Resolution->SetPosition(p->PrintResolution() + 100);
        // The margins on entry are what Reset goes back to and what EnableReset compares against.
        OldMargins = p->GetPrintMargins();
        ResetMargins();
        if (PageNavigator1) PageNavigator1->SetPanel(p);
    } else {
        CBProp->SetEnabled(false);
        Resolution->SetEnabled(false);
        GBMargins->SetEnabled(false);
        BPrint->SetEnabled(false);
    }
    BReset->SetEnabled(false);
    CBBitmap->SetChecked(TeePreviewPanel1->AsBitmap());
    TeeTranslateControl(this);
    ChangingMargins = false;
    Showing = true;
}

// With proportional printing and a printer, the margins are first recomputed. The boxes are then
// filled under ChangingMargins, so their change events neither repaint nor clear the proportional
// check.
void TChartPreview::ResetMargins() {
    TCustomTeePanel* p = ThePanel();
    if (!p) return;
    if (p->PrintProportional() && TeePrintersExist()) p->SetPrintMargins(p->CalcProportionalMargins());
    const bool was = ChangingMargins;
    ChangingMargins = true;
    TeePreviewPanel1ChangeMargins(TeePreviewPanel1, false, p->GetPrintMargins());
    ChangingMargins = was;
    TeePreviewPanel1->Invalidate();
}

// Moves the boxes to NewMargins. Each box change comes back through ChangeMargin, where
// ChangingMargins keeps it from acting as a user edit. With DisableProportional, proportional
// printing is turned off both on the panel and in the check box.
void TChartPreview::TeePreviewPanel1ChangeMargins(TObject*, bool DisableProportional,
                                                  const TRect& NewMargins) {
    const bool was = ChangingMargins;
    ChangingMargins = true;
    const TRect m = NewMargins;
    UDLeftMa->SetPosition(m.Left);
    UDRightMa->SetPosition(m.Right);
    UDTopMa->SetPosition(m.Top);
    UDBotMa->SetPosition(m.Bottom);
    ChangingMargins = was;
    if (DisableProportional) {
        if (TCustomTeePanel* p = ThePanel()) p->SetPrintProportional(false);
        ChangingProp = true;
        CBProp->SetChecked(false);
        ChangingProp = false;
    }
    EnableReset();
}

// Reset is only enabled while the panel's margins differ from those kept when the form showed.
void TChartPreview::EnableReset() {
    TCustomTeePanel* p = ThePanel();
    BReset->SetEnabled(p && p->GetPrintMargins() != OldMargins);
}

// Ignored before the form shows, when there is no panel, or when the box holds the current value
// or no number at all.
void TChartPreview::ChangeMargin(TEdit* Box, int Index) {
    TCustomTeePanel* p = ThePanel();
    if (!Showing || !p) return;
    TRect m = p->GetPrintMargins();
    const int old = MarginOf(m, Index);
    const int value = BoxValue(Box, old);
    if (value == old) return;
    // Example: with the right margin at 45, typing 60 for the left gives 105, so the left box goes
    // back to its old value.
    if (value + MarginOf(m, (Index + 2) % 4) >= 100) {
        // No room would be left between the two margins: the box takes its value back.
        const bool was = ChangingMargins;
        ChangingMargins = true;
        Box->SetText(QString::number(old));
        ChangingMargins = was;
        return;
    }
    SetMarginOf(m, Index, value);
    p->SetPrintMargins(m);
    // Only a user edit repaints and drops proportional printing, because hand-set margins replace
    // the computed ones.
    if (!ChangingMargins) {
        TeePreviewPanel1->Invalidate();
        if (CBProp->Checked()) {
            ChangingProp = true;
            CBProp->SetChecked(false);
            ChangingProp = false;
            p->SetPrintProportional(false);
        }
    }
    EnableReset();
}

void TChartPreview::SELeftMaChange(TObject*) {
    ChangeMargin(SELeftMa, 0);
}
void TChartPreview::SETopMaChange(TObject*) {
    ChangeMargin(SETopMa, 1);
}
void TChartPreview::SERightMaChange(TObject*) {
    ChangeMargin(SERightMa, 2);
}
void TChartPreview::SEBotMaChange(TObject*) {
    ChangeMargin(SEBotMa, 3);
}

void TChartPreview::BResetClick(TObject*) {
    TCustomTeePanel* p = ThePanel();
    if (!p) return;
    p->SetPrintMargins(OldMargins);
    const bool was = ChangingMargins;
    ChangingMargins = true;
    TeePreviewPanel1ChangeMargins(TeePreviewPanel1, false, OldMargins);
    ChangingMargins = was;
    TeePreviewPanel1->Invalidate();
    BReset->SetEnabled(false);
}

// Only acts on the user's clicks. Turning proportional printing on recomputes the margins; Reset
// is then enabled exactly when the box is unchecked.
void TChartPreview::CBPropClick(TObject*) {
    if (ChangingProp) return;
    TCustomTeePanel* p = ThePanel();
    if (!p) return;
    p->SetPrintProportional(CBProp->Checked());
    ResetMargins();
    BReset->SetEnabled(!CBProp->Checked());
}

// Item 0 is portrait and any other item landscape. The margins are reset so that proportional ones
// are worked out for the new orientation.
void TChartPreview::ChangeOrientation() {
    if (!TeePrintersExist() || Orientation->ItemIndex() < 0) return;
    Printer()->SetOrientation(Orientation->ItemIndex() == 0 ? poPortrait : poLandscape);
    ResetMargins();
    TeePreviewPanel1->Invalidate();
}

void TChartPreview::OrientationClick(TObject*) {
    if (!Showing) return;
    ChangeOrientation();
}

// The radio group first takes the new printer's orientation; ChangeOrientation then writes it back
// and resets the margins.
void TChartPreview::CBPrintersChange(TObject*) {
    if (CBPrinters->ItemIndex() < 0) return;
    Printer()->SetPrinterIndex(CBPrinters->ItemIndex());
    ShowOrientation();
    ChangeOrientation();
}

// The setup dialog may change the printer or its orientation, so the list and the radio group are
// read again.
void TChartPreview::BSetupPrinterClick(TObject*) {
    PrinterSetupDialog1->Execute();
    FillPrinters();
    ShowOrientation();
    TeePreviewPanel1->Invalidate();
}

void TChartPreview::ResolutionChange(TObject*) {
    if (TCustomTeePanel* p = ThePanel()) {
        // Example: position 150 sets print resolution 50.
        p->SetPrintResolution(Resolution->Position() - 100);
        TeePreviewPanel1->Invalidate();
    }
}

void TChartPreview::ShowMarginsClick(TObject*) {
    TeePreviewPanel1->Margins()->SetVisible(ShowMargins->Checked());
}

void TChartPreview::CBBitmapClick(TObject*) {
    TeePreviewPanel1->SetAsBitmap(CBBitmap->Checked());
}

void TChartPreview::BPrintClick(TObject*) {
    // The hourglass lasts for the whole print. Several pages print through the navigator, while a
    // single page prints from the preview panel.
    THourGlass hourGlass;
    if (PageNavigator1 && PageNavigator1->PageCount() > 1)
        PageNavigator1->Print();
    else
        TeePreviewPanel1->Print();
}

void TChartPreview::Panel1Resize(TObject*) {
    if (!Panel1 || !CBPrinters || !BSetupPrinter) return;
    // Stretches the printer list to end 8 pixels before the setup button, never narrower than 40.
    // Example: button at 300 and list at 10 give 282.
    CBPrinters->SetWidth(std::max(40, BSetupPrinter->Left() - 8 - CBPrinters->Left()));
}

void TeePreview(TComponent*, TCustomTeePanel* APanel) {
    // Owned by nothing that may go while it shows (the opener's form may, with the panel): the
    // preview is freed here alone, unless other code freed it already, and only a panel still
    // there is repainted.
    auto* form = new TChartPreview(nullptr);
    // The destructor runs when TeePreview leaves, including when ShowModal raises.
    struct Finish {
        TChartPreview* form;
        TCustomTeePanel* panel;
        TComponentWatch watch{form, panel};
        ~Finish() {
            if (watch.Alive(form)) FreeObject(form);
            if (watch.Alive(panel)) panel->Invalidate();
        }
    } finish{form, APanel};
    form->AfterConstruction();
    // The form's Tag stays 0, so FormShow keeps the panel set here.
    form->PreviewPanel()->SetPanel(APanel);
    form->ShowModal();
}
