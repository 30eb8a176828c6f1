/*
 * Edits one shadow in place. FormShow takes the shadow from the Tag when the Tag is set,
 * RefreshControls copies every property into the controls, and each handler writes its one control
 * back into the shadow. CreatingForm and FRefreshing, both checked by CanEdit, stop the number and
 * track-bar handlers from writing while the controls are being filled. Hue, Lum and Sat hold the
 * shadow colour so the lightness bar can change lightness alone. EditTeeShadow shows the editor as
 * a modal dialog with OK; InsertTeeShadowEditor embeds it without OK.
 */
#include "chart/editor/ShadowEditor.h"

#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/pictures/BitmapFilters.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/IntText.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TTeeShadowEditor, TForm)

ORVO_PUBLISHED(TTeeShadowEditor) {
    using T = TTeeShadowEditor;
    P.Field("Label1", &T::Label1);
    P.Field("Label2", &T::Label2);
    P.Field("Label3", &T::Label3);
    P.Field("Label4", &T::Label4);
    P.Field("CBVisible", &T::CBVisible);
    P.Field("GroupBox1", &T::GroupBox1);
    P.Field("Edit1", &T::Edit1);
    P.Field("UDHoriz", &T::UDHoriz);
    P.Field("EVertSize", &T::EVertSize);
    P.Field("UDVert", &T::UDVert);
    P.Field("EShadowTransp", &T::EShadowTransp);
    P.Field("UDTransp", &T::UDTransp);
    P.Field("BShadowColor", &T::BShadowColor);
    P.Field("TBColor", &T::TBColor);
    P.Field("CBSmooth", &T::CBSmooth);
    P.Field("CBClip", &T::CBClip);
    P.Field("TBBlur", &T::TBBlur);
    P.Field("BOK", &T::BOK);
    P.Method("FormShow", &T::FormShow);
    P.Method("CBVisibleClick", &T::CBVisibleClick);
    P.Method("Edit1Change", &T::Edit1Change);
    P.Method("EVertSizeChange", &T::EVertSizeChange);
    P.Method("EShadowTranspChange", &T::EShadowTranspChange);
    P.Method("BShadowColorClick", &T::BShadowColorClick);
    P.Method("TBColorChange", &T::TBColorChange);
    P.Method("CBSmoothClick", &T::CBSmoothClick);
    P.Method("CBClipClick", &T::CBClipClick);
    P.Method("TBBlurChange", &T::TBBlurChange);
}

namespace {

bool ReadInt(TEdit* Edit, int& Value) {
    // Surrounding blanks are ignored, and text that is not a whole number leaves the shadow
    // unchanged.
    return TryStrToInt(Edit->Text().trimmed(), Value);
}

} // namespace

TTeeShadowEditor::TTeeShadowEditor(TComponent* AOwner) : TForm(AOwner) {
    Shadow.OnFree() = TNotifyEvent(this, &TTeeShadowEditor::ShadowFreed);
}

void TTeeShadowEditor::ShadowFreed(TObject* Sender) {
    // The Tag is cleared only when it points at the freed shadow, so a later show does not pick up
    // the freed pointer again.
    if (Tag() == NativeInt(Sender)) SetTag(0);
}

void TTeeShadowEditor::FormShow(TObject*) {
    // A zero Tag keeps the shadow that was already assigned, as EditTeeShadow assigns it before
    // ShowModal.
    if (Tag()) Shadow = reinterpret_cast<TTeeShadow*>(Tag());
    if (Shadow) RefreshControls(Shadow);
    TeeTranslateControl(this);
    // This flag is cleared only after the controls are filled, so change events fired by that
    // filling are not written back.
    CreatingForm = false;
}

void TTeeShadowEditor::EnableSizes() {
    // The size boxes are disabled when there is no shadow or when the shadow is hidden.
    const bool On = Shadow && Shadow->Visible();
    for (TControl* C : {static_cast<TControl*>(Edit1), static_cast<TControl*>(UDHoriz),
                        static_cast<TControl*>(EVertSize), static_cast<TControl*>(UDVert)})
        C->SetEnabled(On);
}

void TTeeShadowEditor::EnableSmooth() {
    const bool On = Shadow && Shadow->Smooth();
    TBBlur->SetEnabled(On);
    CBClip->SetEnabled(On);
}

void TTeeShadowEditor::RefreshControls(TTeeShadow* AShadow) {
    Shadow = AShadow;
    if (!Shadow) return;
    // The flag is set around the filling so that CanEdit and CBClipClick ignore the change events
    // the filling fires.
    FRefreshing = true;
    UDHoriz->SetPosition(Shadow->HorizSize());
    UDVert->SetPosition(Shadow->VertSize());
    UDTransp->SetPosition(Shadow->Transparency());
    CBSmooth->SetChecked(Shadow->Smooth());
    CBVisible->SetChecked(Shadow->Visible());
    EnableSizes();
    TBBlur->SetPosition(Shadow->SmoothBlur());
    // Hue and saturation are kept so that TBColor, which shows only lightness, can rebuild the
    // full colour.
    ColorToHLS(Shadow->Color(), Hue, Lum, Sat);
    TBColor->SetPosition(Lum);
    CBClip->SetChecked(Shadow->Clip());
    EnableSmooth();
    BShadowColor->LinkProperty(Shadow, QStringLiteral("Color"));
    FRefreshing = false;
}

void TTeeShadowEditor::CBVisibleClick(TObject*) {
    if (!Shadow) return;
    Shadow->SetVisible(CBVisible->Checked());
    EnableSizes();
}

void TTeeShadowEditor::CBSmoothClick(TObject*) {
    if (!Shadow) return;
    Shadow->SetSmooth(CBSmooth->Checked());
    EnableSmooth();
}

void TTeeShadowEditor::CBClipClick(TObject*) {
    if (Shadow && !FRefreshing) Shadow->SetClip(CBClip->Checked());
}

void TTeeShadowEditor::Edit1Change(TObject*) {
    int V = 0;
    if (CanEdit() && ReadInt(Edit1, V)) Shadow->SetHorizSize(V);
}

void TTeeShadowEditor::EVertSizeChange(TObject*) {
    int V = 0;
    if (CanEdit() && ReadInt(EVertSize, V)) Shadow->SetVertSize(V);
}

void TTeeShadowEditor::EShadowTranspChange(TObject*) {
    int V = 0;
    if (CanEdit() && ReadInt(EShadowTransp, V)) Shadow->SetTransparency(V);
}

void TTeeShadowEditor::TBBlurChange(TObject*) {
    if (CanEdit()) Shadow->SetSmoothBlur(TBBlur->Position());
}

void TTeeShadowEditor::TBColorChange(TObject*) {
    if (!CanEdit()) return;
    // Only the lightness comes from the bar. For example, with Hue 40 and Sat 120 cached, moving
    // the bar to 200 sets the colour to HLS(40, 200, 120).
    Shadow->SetColor(HLSToColor(Hue, TBColor->Position(), Sat));
    BShadowColor->Repaint();
}

void TTeeShadowEditor::BShadowColorClick(TObject*) {
    // The shadow colour is read again so that later moves of the lightness bar keep its new hue
    // and saturation.
    if (Shadow) ColorToHLS(Shadow->Color(), Hue, Lum, Sat);
}

void EditTeeShadow(TComponent*, TTeeShadow* AShadow) {
    // The dialog has no owner and is freed when this function returns.
    std::unique_ptr<TTeeShadowEditor> Editor(TeeCreateModalForm<TTeeShadowEditor>());
    Editor->Shadow = AShadow;
    Editor->BOK->SetVisible(true);
    Editor->ShowModal();
}

TTeeShadowEditor* InsertTeeShadowEditor(TWinControl* Tab) {
    auto* Editor = new TTeeShadowEditor(nullptr);
    // The form is made with plain new, so AfterConstruction is called here before the form is
    // placed.
    Editor->AfterConstruction();
    Editor->BOK->SetVisible(false);
    AddFormTo(Editor, Tab);
    return Editor;
}
