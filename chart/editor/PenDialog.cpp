/*
 * Edits a pen live through a modal form. FormShow copies the pen into BackupPen, starts watching
 * it through FPenWatch so PenFreed can null ThePen if it is freed, and fills the controls under
 * FFilling so their change handlers ignore the filling. Each handler writes straight to ThePen and
 * sets ModifiedPen. Cancel, and any close without mrOk, calls RestorePen, which assigns the backup
 * back and fires the pen's OnChange. Chart pens, found by dynamic_cast to TChartPen, add
 * visibility, end style, small dots and their spacing, while a plain pen hides the visibility box;
 * EditChartPen creates, shows and frees the dialog.
 */
#include "chart/editor/PenDialog.h"

#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/UpDown.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <memory>

ORVO_IMPLEMENT_CLASS(TPenDialog, TForm)

ORVO_PUBLISHED(TPenDialog) {
    // The names match the form resource, which binds these fields and the handlers below by name.
    P.Field("CBVisible", &TPenDialog::CBVisible);
    P.Field("LWidth", &TPenDialog::LWidth);
    P.Field("SEWidth", &TPenDialog::SEWidth);
    P.Field("UDWidth", &TPenDialog::UDWidth);
    P.Field("LStyle", &TPenDialog::LStyle);
    P.Field("CBStyle", &TPenDialog::CBStyle);
    P.Field("CBEndStyle", &TPenDialog::CBEndStyle);
    P.Field("LSpace", &TPenDialog::LSpace);
    P.Field("ESpace", &TPenDialog::ESpace);
    P.Field("UDSpace", &TPenDialog::UDSpace);
    P.Field("BColor", &TPenDialog::BColor);
    P.Field("BOk", &TPenDialog::BOk);
    P.Field("BCancel", &TPenDialog::BCancel);
    P.Method("FormShow", &TPenDialog::FormShow);
    P.Method("SEWidthChange", &TPenDialog::SEWidthChange);
    P.Method("CBStyleChange", &TPenDialog::CBStyleChange);
    P.Method("CBStyleDrawItem", &TPenDialog::CBStyleDrawItem);
    P.Method("CBEndStyleChange", &TPenDialog::CBEndStyleChange);
    P.Method("CBVisibleClick", &TPenDialog::CBVisibleClick);
    P.Method("ESpaceChange", &TPenDialog::ESpaceChange);
    P.Method("BColorClick", &TPenDialog::BColorClick);
    P.Method("BCancelClick", &TPenDialog::BCancelClick);
}

namespace {
// The number of pen styles the list offers before "Small Dots".
constexpr int kPenStyles = 5;

// The number an edit holds, or Default when it holds none.
int EditValue(TEdit* Edit, int Default) {
    // Trimmed text that is not a whole number, such as "" or "-", yields Default, so half-typed
    // input leaves the pen value unchanged.
    bool ok = false;
    const int v = Edit->Text().trimmed().toInt(&ok);
    return ok ? v : Default;
}
} // namespace

TPenDialog::TPenDialog(TComponent* AOwner) : TForm(AOwner) {
    // PenFreed is wired here, but the watch only starts in FormShow.
    FPenWatch.OnFree = TNotifyEvent(this, &TPenDialog::PenFreed);
}

TPenDialog::~TPenDialog() {
    // BackupPen is created in FormShow, so it is still null if the dialog never showed; deleting
    // null does nothing.
    delete BackupPen;
}

TChartPen* TPenDialog::ChartPen() const {
    // Null for a plain TPen, and every chart-only control checks for that.
    return dynamic_cast<TChartPen*>(ThePen);
}

bool TPenDialog::HasSmallDotsEntry() const {
    // With kPenStyles = 5, a list of 6 items means FormShow appended Small Dots as the last entry.
    return ChartPen() && IsWindowsNT && CBStyle->Items()->Count() > kPenStyles;
}

void TPenDialog::EnableWidthControls(bool Value) {
    SEWidth->SetEnabled(Value);
    UDWidth->SetEnabled(Value);
}

void TPenDialog::EnableSpaceControls(bool Value) {
    ESpace->SetEnabled(Value);
    UDSpace->SetEnabled(Value);
}

void TPenDialog::FormShow(TObject*) {
    // Without a pen nothing is filled or backed up, so a later Cancel has nothing to restore.
    if (!ThePen) return;
    // While this is set, the handlers fired by filling return at once; the Done guard clears it on
    // every exit from this method.
    FFilling = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{FFilling};
    FPenWatch.Watch(ThePen);
    AddEdited(ThePen);
    // The backup is reused on later shows but assigned afresh each time, so Cancel returns the pen
    // to its state at the latest show.
    if (!BackupPen) BackupPen = new TChartPen();
    BackupPen->Assign(ThePen);
    const int style = int(ThePen->Style());
    if (TChartPen* pen = ChartPen()) {
        CBVisible->SetChecked(pen->Visible());
        // Visibility is copied explicitly here, and again in RestorePen, rather than left to
        // Assign.
        BackupPen->SetVisible(pen->Visible());
        // The entry is appended only once; a later show finds 6 items and adds nothing.
        if (IsWindowsNT && CBStyle->Items()->Count() == kPenStyles)
            CBStyle->Items()->Add(TeeMsg_SmallDotsPen);
        // Small dots select the last entry and trade the width controls for the spacing controls.
        if (IsWindowsNT && pen->SmallDots()) {
            CBStyle->SetItemIndex(CBStyle->Items()->Count() - 1);
            EnableWidthControls(false);
            EnableSpaceControls(true);
        } else {
            // Styles from 5 up have no entry, so -1 shows nothing selected; style 2, for example,
            // selects item 2.
            CBStyle->SetItemIndex(style < kPenStyles ? style : -1);
        }
        if (IsWindowsNT)
            CBEndStyle->SetItemIndex(int(pen->EndStyle()));
        else
            CBEndStyle->Hide();
        UDSpace->SetPosition(pen->SmallSpace());
    } else {
        CBVisible->Hide();
        CBStyle->SetItemIndex(style < kPenStyles ? style : -1);
    }
    UDWidth->SetPosition(ThePen->Width());
    // When IsWindowsNT is false, the style list is usable only at width 1.
    CBStyle->SetEnabled(IsWindowsNT || ThePen->Width() == 1);
    BColor->LinkProperty(ThePen, QStringLiteral("Color"));
    if (!FTranslated) {
        TeeTranslateControl(this);
        FTranslated = true;
    }
    // Filling has changed nothing, so a Cancel straight after showing restores nothing.
    ModifiedPen = false;
}

void TPenDialog::SEWidthChange(TObject*) {
    if (FFilling || !ThePen) return;
    const int width = EditValue(SEWidth, ThePen->Width());
    // Widths under UDWidth's minimum are ignored rather than raised to it.
    if (width < UDWidth->Min()) return;
    // A number typed past the up-down's end stands for that end, as the up-down reads it.
    ThePen->SetWidth(std::min(width, UDWidth->Max()));
    // This is re-checked because the new width decides whether styles apply when IsWindowsNT is
    // false.
    CBStyle->SetEnabled(IsWindowsNT || ThePen->Width() == 1);
    ModifiedPen = true;
}

void TPenDialog::CBStyleChange(TObject*) {
    if (FFilling || !ThePen) return;
    const int index = CBStyle->ItemIndex();
    // An index of -1 means nothing is selected, so nothing is set.
    if (index < 0) return;
    TChartPen* pen = ChartPen();
    // pen is non-null here because HasSmallDotsEntry requires a chart pen.
    if (HasSmallDotsEntry() && index == CBStyle->Items()->Count() - 1) {
        pen->SetSmallDots(true);
        EnableWidthControls(false);
        EnableSpaceControls(true);
    } else {
        // Any other index is taken as the TPenStyle of that number.
        ThePen->SetStyle(TPenStyle(index));
        if (pen) pen->SetSmallDots(false);
        EnableWidthControls(true);
        EnableSpaceControls(false);
    }
    ModifiedPen = true;
}

void TPenDialog::CBEndStyleChange(TObject*) {
    if (FFilling) return;
    TChartPen* pen = ChartPen();
    if (!pen || CBEndStyle->ItemIndex() < 0) return;
    pen->SetEndStyle(TPenEndStyle(CBEndStyle->ItemIndex()));
    ModifiedPen = true;
}

void TPenDialog::CBVisibleClick(TObject*) {
    if (FFilling) return;
    if (TChartPen* pen = ChartPen()) {
        pen->SetVisible(CBVisible->Checked());
        ModifiedPen = true;
    }
}

void TPenDialog::ESpaceChange(TObject*) {
    if (FFilling) return;
    if (TChartPen* pen = ChartPen()) {
        pen->SetSmallSpace(EditValue(ESpace, pen->SmallSpace()));
        ModifiedPen = true;
    }
}

void TPenDialog::BColorClick(TObject*) {
    // The colour button edits the pen itself through LinkProperty; here the change is only
    // recorded and the style list redrawn, since its samples use the pen colour.
    ModifiedPen = true;
    CBStyle->Repaint();
}

void TPenDialog::RestorePen() {
    // There is nothing to undo when no handler changed the pen, when the pen was freed, or when
    // the dialog never showed.
    if (!ModifiedPen || !ThePen || !BackupPen) return;
    ThePen->Assign(BackupPen);
    if (TChartPen* pen = ChartPen()) pen->SetVisible(BackupPen->Visible());
    // Cancel and the close go on with the dialog after this: a handler that freed it ends them.
    ThePen->OnChange.FireOrStop(this, this);
    ModifiedPen = false;
}

void TPenDialog::PenFreed(TObject* Sender) {
    // Only the pen being edited matters, and other freed objects are ignored.
    if (Sender != ThePen) return;
    ThePen = nullptr;
    // With ThePen null, RestorePen and the handlers leave the freed pen alone.
    ModifiedPen = false;
}

void TPenDialog::BCancelClick(TObject*) {
    RestorePen();
    // If DoClose runs after this, ModifiedPen is already false, so its RestorePen call returns at
    // once.
    SetModalResult(mrCancel);
}

void TPenDialog::DoClose(TCloseAction& Action) {
    // Closed by the window's own close box (or Escape without the Cancel button): the pen
    // goes back as Cancel puts it, since the caller is told nothing was changed.
    if (ModalResult() != mrOk) RestorePen();
    TForm::DoClose(Action);
}

void TPenDialog::CBStyleDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    TCanvas* canvas = CBStyle->Canvas();
    canvas->FillRect(Rect);
    // The item background is the highlight colour when the item is selected, otherwise the combo's
    // colour.
    const TColor back = ColorToRGB(State.Contains(odSelected) ? clHighlight : CBStyle->Color());
    TColor color = ThePen ? ColorToRGB(ThePen->Color()) : clBlack;
    // A pen colour equal to the background would draw an invisible sample, so it is swapped: a
    // white pen on a white background draws black.
    if (color == back) color = back == clWhite ? clBlack : clWhite;
    // The canvas pen is saved and put back so the item text and later items draw with the combo's
    // own pen.
    auto saved = std::make_unique<TPen>();
    saved->Assign(canvas->Pen());
    if (HasSmallDotsEntry() && Index == CBStyle->Items()->Count() - 1) {
        canvas->Pen()->SetHandle(TeeCreatePenSmallDots(color, 0));
    } else {
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(color);
        canvas->Pen()->SetStyle(TPenStyle(Index));
    }
    // A 28-pixel sample line is drawn at Top+8, and the text follows from Left+34.
    canvas->MoveTo(Rect.Left + 2, Rect.Top + 8);
    canvas->LineTo(Rect.Left + 30, Rect.Top + 8);
    canvas->Pen()->Assign(saved.get());
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(Rect.Left + 34, Rect.Top + 2, CBStyle->Items()->Strings(Index));
}

bool EditChartPen(TComponent*, TPen* APen, bool HideColor) {
    // FreeObject frees the dialog when the function returns, whatever ShowModal returned.
    std::unique_ptr<TPenDialog, void (*)(TObject*)> dialog(TeeCreateModalForm<TPenDialog>(), &FreeObject);
    dialog->ThePen = APen;
    if (HideColor) dialog->BColor->Hide();
    // Only OK counts as edited; other results have already restored the pen through BCancelClick
    // or DoClose.
    return dialog->ShowModal() == mrOk;
}
