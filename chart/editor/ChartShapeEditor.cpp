/*
 * Edits a TChartShape series, taken from the form's tag object, and writes each control change
 * straight back to that series. FormShow loads every control with FFilling set, so CanEdit() is
 * false and the change events this raises do not write the loaded values back. CreatingForm stays
 * true until the end of the first show, which keeps the text box's handler inert even after
 * FFilling clears. The series and the font editor are both followed by free notifications, and
 * Notification nulls whichever one goes, so handlers and the destructor only touch live objects.
 * The four corner boxes share CoordinateChange, which picks the corner by an index from 0 to 3.
 */
#include "chart/editor/ChartShapeEditor.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/ButtonPen.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/StringsEditor.h"
#include "chart/editor/TeeFontEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "chart/series/ChartShape.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/IntText.h"

ORVO_IMPLEMENT_CLASS(TChartShapeEditor, TForm)

ORVO_PUBLISHED(TChartShapeEditor) {
    using T = TChartShapeEditor;
    // Each field is registered under the name the form resource uses for its control, as the
    // header's "From the form resource" marks.
    P.Field("PageControl1", &T::PageControl1);
    P.Field("TabStyle", &T::TabStyle);
    P.Field("TabText", &T::TabText);
    P.Field("TabPosition", &T::TabPosition);
    P.Field("TabFont", &T::TabFont);
    P.Field("Label1", &T::Label1);
    P.Field("CBStyle", &T::CBStyle);
    P.Field("BShapeColor", &T::BShapeColor);
    P.Field("BShapePen", &T::BShapePen);
    P.Field("BShapeBrush", &T::BShapeBrush);
    P.Field("CBTrans", &T::CBTrans);
    P.Field("CBRound", &T::CBRound);
    P.Field("BGradient", &T::BGradient);
    P.Field("Label2", &T::Label2);
    P.Field("Edit1", &T::Edit1);
    P.Field("UDTransp", &T::UDTransp);
    P.Field("Label3", &T::Label3);
    P.Field("MemoText", &T::MemoText);
    P.Field("RGVertAlign", &T::RGVertAlign);
    P.Field("RGAlign", &T::RGAlign);
    P.Field("Button1", &T::Button1);
    P.Field("Label4", &T::Label4);
    P.Field("SEX0", &T::SEX0);
    P.Field("Label5", &T::Label5);
    P.Field("SEX1", &T::SEX1);
    P.Field("Label6", &T::Label6);
    P.Field("SEY0", &T::SEY0);
    P.Field("Label7", &T::Label7);
    P.Field("SEY1", &T::SEY1);
    P.Field("Label8", &T::Label8);
    P.Field("CBUnits", &T::CBUnits);
    // Event handlers are registered under the names the form resource's events refer to.
    P.Method("FormShow", &T::FormShow);
    P.Method("CBStyleChange", &T::CBStyleChange);
    P.Method("BShapeBrushClick", &T::BShapeBrushClick);
    P.Method("CBTransClick", &T::CBTransClick);
    P.Method("CBRoundClick", &T::CBRoundClick);
    P.Method("Edit1Change", &T::Edit1Change);
    P.Method("MemoTextChange", &T::MemoTextChange);
    P.Method("RGVertAlignClick", &T::RGVertAlignClick);
    P.Method("RGAlignClick", &T::RGAlignClick);
    P.Method("Button1Click", &T::Button1Click);
    P.Method("SEX0Change", &T::SEX0Change);
    P.Method("SEX1Change", &T::SEX1Change);
    P.Method("SEY0Change", &T::SEY0Change);
    P.Method("SEY1Change", &T::SEY1Change);
    P.Method("CBUnitsChange", &T::CBUnitsChange);
}

// Nothing is built here; the font editor is inserted in AfterConstruction, once the form's
// controls exist.
TChartShapeEditor::TChartShapeEditor(TComponent* AOwner) : TForm(AOwner) {}

TChartShapeEditor::~TChartShapeEditor() {
    // The font editor has no owner: it goes with this form unless its tab went first.
    if (FEditFont) {
        // Dropping the notification first keeps the editor's destruction from calling Notification
        // on a form that is itself being torn down.
        FEditFont->RemoveFreeNotification(this);
        FreeObject(FEditFont);
        FEditFont = nullptr;
    }
}

void TChartShapeEditor::AfterConstruction() {
    // The base call comes first so TabFont exists before the font editor is put into it.
    TForm::AfterConstruction();
    FEditFont = InsertTeeFontEditor(TabFont);
    // If the tab, and the editor with it, is freed first, Notification clears FEditFont so the
    // destructor skips it.
    FEditFont->FreeNotification(this);
}

void TChartShapeEditor::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    // Only removals matter; each tracked pointer is compared by identity and nulled when it is the
    // one leaving.
    if (Operation != opRemove) return;
    if (AComponent == FEditFont) FEditFont = nullptr;
    // The series freed: no handler edits it any more.
    if (AComponent == TheSeries) TheSeries = nullptr;
}

void TChartShapeEditor::FormShow(TObject*) {
    // The tag object is read again on every show; the cast gives null when there is none or it is
    // not a shape, and then every handler stays inert because CanEdit needs TheSeries.
    auto* Series = dynamic_cast<TChartShape*>(TeeFormTagObject(this));
    if (TheSeries != Series) {
        // The notification moves from the old series to the new one, so only the current series
        // can clear TheSeries.
        if (TheSeries) TheSeries->RemoveFreeNotification(this);
        TheSeries = Series;
        if (TheSeries) TheSeries->FreeNotification(this);
    }
    if (!TheSeries) return;
    FFilling = true;
    // The combo's index is the style's ordinal; CBStyleChange casts it back the same way.
    CBStyle->SetItemIndex(int(TheSeries->Style()));
    CBTrans->SetChecked(TheSeries->Transparent());
    // Reading a corner of a shape that lacks it would add points: only a shape with its two
    // points shows them.
    if (TheSeries->Count() == 2) {
        SEX0->SetText(FloatToStr(TheSeries->X0()));
        SEX1->SetText(FloatToStr(TheSeries->X1()));
        SEY0->SetText(FloatToStr(TheSeries->Y0()));
        SEY1->SetText(FloatToStr(TheSeries->Y1()));
    } else {
        // Boxes are blanked for shapes without exactly two points; CoordinateChange skips empty
        // text, so blanking writes nothing.
        for (TEdit* E : {SEX0, SEX1, SEY0, SEY1})
            E->SetText(String());
    }
    MemoText->Font()->Assign(TheSeries->Font());
    MemoText->Lines()->Assign(TheSeries->Text());
    // Left maps to item 0 and right to 2; taCenter and any other value fall to item 1.
    // RGAlignClick uses the same mapping in reverse.
    switch (TheSeries->Alignment()) {
    case taLeftJustify:
        RGAlign->SetItemIndex(0);
        break;
    case taRightJustify:
        RGAlign->SetItemIndex(2);
        break;
    default:
        RGAlign->SetItemIndex(1);
        break;
    }
    RGVertAlign->SetItemIndex(int(TheSeries->VertAlign()));
    CBRound->SetChecked(TheSeries->RoundRectangle());
    // This runs after CBStyle is set because EnableRound reads the combo's index.
    EnableRound();
    CBUnits->SetItemIndex(int(TheSeries->XYStyle()));
    BShapePen->LinkPen(TheSeries->Pen());
    // FEditFont is null when its tab has already been freed.
    if (FEditFont) FEditFont->RefreshControls(TheSeries->Font());
    BGradient->LinkGradient(TheSeries->Gradient());
    // Any change event this raises in Edit1 is ignored, since FFilling is still set.
    UDTransp->SetPosition(TheSeries->Transparency());
    BShapeColor->LinkProperty(TheSeries, QStringLiteral("SeriesColor"));
    FFilling = false;
    // CreatingForm is cleared only here, so MemoTextChange can write only after a show has
    // finished.
    CreatingForm = false;
}

void TChartShapeEditor::EnableRound() {
    // A series with no parent chart counts as 2-D. Example: a rectangle in a 3-D chart leaves
    // "Round" disabled, as does any non-rectangle style.
    TCustomAxisPanel* Chart = TheSeries ? TheSeries->ParentChart() : nullptr;
    CBRound->SetEnabled(CBStyle->ItemIndex() == int(chasRectangle) && !(Chart && Chart->View3D()));
}

void TChartShapeEditor::CBStyleChange(TObject*) {
    // ItemIndex -1, meaning nothing selected, is ignored; EnableRound still runs so the round box
    // follows the combo even while loading.
    if (CanEdit() && CBStyle->ItemIndex() >= 0) TheSeries->SetStyle(TChartShapeStyle(CBStyle->ItemIndex()));
    EnableRound();
}

void TChartShapeEditor::BShapeBrushClick(TObject*) {
    if (!TheSeries) return;
    // Other code may free this form while the dialog shows (not only release it).
    const TComponentWatch self{this};
    EditChartBrush(this, TheSeries->Brush());
    // The colour button is repainted to show the new brush, but only if the watch confirms the
    // form survived the dialog.
    if (self.Alive(this)) BShapeColor->Repaint();
}

void TChartShapeEditor::CBTransClick(TObject*) {
    if (CanEdit()) TheSeries->SetTransparent(CBTrans->Checked());
}

void TChartShapeEditor::CBRoundClick(TObject*) {
    if (CanEdit()) TheSeries->SetRoundRectangle(CBRound->Checked());
}

void TChartShapeEditor::Edit1Change(TObject*) {
    int V = 0;
    // Text is trimmed and must parse as an integer. Example: " 40 " sets 40, while "" or "4a" sets
    // nothing.
    if (CanEdit() && Showing() && TryStrToInt(Edit1->Text().trimmed(), V)) TheSeries->SetTransparency(V);
}

void TChartShapeEditor::MemoTextChange(TObject*) {
    // Both guards are needed: FFilling covers every load, and CreatingForm covers the time before
    // the first show ends.
    if (CanEdit() && !CreatingForm) TheSeries->SetText(MemoText->Lines());
}

void TChartShapeEditor::RGVertAlignClick(TObject*) {
    if (CanEdit() && RGVertAlign->ItemIndex() >= 0)
        TheSeries->SetVertAlign(TTeeVertAlign(RGVertAlign->ItemIndex()));
}

void TChartShapeEditor::RGAlignClick(TObject*) {
    if (!CanEdit()) return;
    // An index outside 0..2, such as -1, falls to default and changes nothing.
    switch (RGAlign->ItemIndex()) {
    case 0:
        TheSeries->SetAlignment(taLeftJustify);
        break;
    case 1:
        TheSeries->SetAlignment(taCenter);
        break;
    case 2:
        TheSeries->SetAlignment(taRightJustify);
        break;
    default:
        break;
    }
}

void TChartShapeEditor::Button1Click(TObject*) {
    // The dialog edits the text box; its change handler passes the lines on.
    // It ends as cancelled when the series goes meanwhile.
    if (TeeEditStrings(this, MemoText->Lines(), false, TheSeries)) MemoTextChange(MemoText);
}

// Corner 0 sets X0, 1 sets X1, 2 sets Y0, and any other value sets Y1. Example: " 3.5 " in SEY0
// sets Y0 to 3.5.
void TChartShapeEditor::CoordinateChange(TEdit* Edit, int Corner) {
    const String Text = Edit->Text().trimmed();
    double V = 0;
    // Empty text is rejected here, so the boxes blanked by FormShow never write.
    if (!CanEdit() || !Showing() || Text.isEmpty() || !TryStrToFloat(Text, V)) return;
    switch (Corner) {
    case 0:
        TheSeries->SetX0(V);
        break;
    case 1:
        TheSeries->SetX1(V);
        break;
    case 2:
        TheSeries->SetY0(V);
        break;
    default:
        TheSeries->SetY1(V);
        break;
    }
}

void TChartShapeEditor::SEX0Change(TObject*) {
    // Each box handler passes its own edit and its corner index to the shared routine.
    CoordinateChange(SEX0, 0);
}

void TChartShapeEditor::SEX1Change(TObject*) {
    CoordinateChange(SEX1, 1);
}

void TChartShapeEditor::SEY0Change(TObject*) {
    CoordinateChange(SEY0, 2);
}

void TChartShapeEditor::SEY1Change(TObject*) {
    CoordinateChange(SEY1, 3);
}

void TChartShapeEditor::CBUnitsChange(TObject*) {
    // The units combo's index is the TChartShapeXYStyle ordinal; -1 is ignored.
    if (CanEdit() && CBUnits->ItemIndex() >= 0)
        TheSeries->SetXYStyle(TChartShapeXYStyle(CBUnits->ItemIndex()));
}
