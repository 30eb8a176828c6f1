/*
 * Binds the form's controls to one area series, passed as an object pointer in Tag. FormShow fills
 * the controls from the series while FFilling is set. After that, each handler writes one control
 * back to the series, guarded by CanEdit so that filling does not echo into the series; the number
 * boxes also wait until the form is showing. FormShow then inserts two tabs into the parent series
 * page, a pointer editor and a gradient editor. Free notifications track both tabs, so the
 * destructor frees only those still alive.
 */
#include "chart/editor/AreaSeriesEditor.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/ButtonPen.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/SeriesPointerEditor.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "chart/series/AreaSeries.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/RadioGroup.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/FloatText.h"

#include <algorithm>
#include <cmath>

ORVO_IMPLEMENT_CLASS(TAreaSeriesEditor, TForm)

ORVO_PUBLISHED(TAreaSeriesEditor) {
    using S = TAreaSeriesEditor;
    P.Field("PageControl1", &S::PageControl1);
    P.Field("TabOptions", &S::TabOptions);
    P.Field("GBArea", &S::GBArea);
    P.Field("CBStairs", &S::CBStairs);
    P.Field("CBInvStairs", &S::CBInvStairs);
    P.Field("BAreaLinesPen", &S::BAreaLinesPen);
    P.Field("BAreaLinePen", &S::BAreaLinePen);
    P.Field("BPattern", &S::BPattern);
    P.Field("Button1", &S::Button1);
    P.Field("LTransp", &S::LTransp);
    P.Field("ETransp", &S::ETransp);
    P.Field("UDTransp", &S::UDTransp);
    P.Field("CBDark3D", &S::CBDark3D);
    P.Field("GBColor", &S::GBColor);
    P.Field("CBColorEach", &S::CBColorEach);
    P.Field("BAreaColor", &S::BAreaColor);
    P.Field("LNulls", &S::LNulls);
    P.Field("CBNulls", &S::CBNulls);
    P.Field("TabStack", &S::TabStack);
    P.Field("RGMultiArea", &S::RGMultiArea);
    P.Field("CBUseOrigin", &S::CBUseOrigin);
    P.Field("LOrigin", &S::LOrigin);
    P.Field("EOrigin", &S::EOrigin);
    P.Field("UDOrigin", &S::UDOrigin);
    P.Field("GBGroup", &S::GBGroup);
    P.Field("LGroup", &S::LGroup);
    P.Field("EGroup", &S::EGroup);
    P.Field("UDGroup", &S::UDGroup);
    P.Method("FormShow", &S::FormShow);
    P.Method("CBStairsClick", &S::CBStairsClick);
    P.Method("CBInvStairsClick", &S::CBInvStairsClick);
    P.Method("BPatternClick", &S::BPatternClick);
    P.Method("Button1Click", &S::Button1Click);
    P.Method("ETranspChange", &S::ETranspChange);
    P.Method("CBDark3DClick", &S::CBDark3DClick);
    P.Method("CBColorEachClick", &S::CBColorEachClick);
    P.Method("BAreaColorClick", &S::BAreaColorClick);
    P.Method("CBNullsChange", &S::CBNullsChange);
    P.Method("RGMultiAreaClick", &S::RGMultiAreaClick);
    P.Method("CBUseOriginClick", &S::CBUseOriginClick);
    P.Method("EOriginChange", &S::EOriginChange);
    P.Method("EGroupChange", &S::EGroupChange);
}

TAreaSeriesEditor::TAreaSeriesEditor(TComponent* AOwner) : TForm(AOwner) {
    // Fills whatever series page it is placed on.
    SetAlign(alClient);
}

TAreaSeriesEditor::~TAreaSeriesEditor() {
    // The inserted tabs live on the series page, outside this form: they go with it.
    FreeObject(FGradientForm);
    FreeObject(PointerForm);
}

// Clearing the field on removal keeps both the destructor and InsertTabs from touching a tab
// already freed with the series page.
void TAreaSeriesEditor::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == PointerForm) PointerForm = nullptr;
    if (AComponent == FGradientForm) FGradientForm = nullptr;
}

void TAreaSeriesEditor::FormShow(TObject*) {
    // Anything but an area series leaves Area null, and every handler then does nothing.
    Area = dynamic_cast<TAreaSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!Area) return;
    // Setting the controls fires their handlers; FFilling makes CanEdit false, so those calls
    // write nothing back to the series.
    FFilling = true;
    CBStairs->SetChecked(Area->Stairs());
    CBInvStairs->SetChecked(Area->InvertedStairs());
    // Inverted stairs can be chosen only while stairs are on, here and in CBStairsClick.
    CBInvStairs->SetEnabled(Area->Stairs());
    BAreaLinesPen->LinkPen(Area->AreaLinesPen());
    BAreaLinePen->LinkPen(Area->LinePen());
    UDTransp->SetPosition(Area->Transparency());
    CBDark3D->SetChecked(Area->Dark3D());
    CBColorEach->SetChecked(Area->ColorEachPoint());
    BAreaColor->SetEnabled(!Area->ColorEachPoint());
    // The combo box's and radio group's item indices are the enum values in order.
    CBNulls->SetItemIndex(int(Area->TreatNulls()));
    RGMultiArea->SetItemIndex(int(Area->MultiArea()));
    CBUseOrigin->SetChecked(Area->UseYOrigin());
    // The up-down steps whole numbers from the origin rounded; the box shows it exactly.
    UDOrigin->SetPosition(int(std::clamp(std::round(Area->YOrigin()), -30000.0, 30000.0)));
    EOrigin->SetText(FloatToStr(Area->YOrigin()));
    UDGroup->SetPosition(Area->StackGroup());
    // Runs after the check box and radio group hold the series' values, since both methods read
    // them.
    EnableOrigin();
    EnableGroup();
    FFilling = false;
    // The button shows the area's own colour, or the series colour while the area takes it.
    BAreaColor->LinkProperty(Area, QStringLiteral("SeriesColor"));
    // The series is read through the page's own pointer: once it goes, the button shows no colour.
    BAreaColor->GetColorProc = [this]() -> TColor {
        // Read once, so the null check and the colour reads use the same pointer.
        TAreaSeries* area = Area;
        if (!area) return clNone;
        return ColorToRGB(area->AreaColor() == clTeeColor ? area->SeriesColor() : area->AreaColor());
    };
    BAreaColor->Repaint();
    // Comes last, once Area is known, since the tabs take the series' pointer and gradient.
    InsertTabs();
}

void TAreaSeriesEditor::InsertTabs() {
    // Once each, on the series page: the area's points and its fill gradient. The gradient
    // editor's changes are kept at once, so its OK and Cancel are hidden.
    if (!Parent()) return;
    if (!PointerForm) {
        PointerForm = TeeInsertPointerForm(Parent(), Area->Pointer(), TeeMsg_GalleryPoint);
        // A null result leaves the field null, so the next FormShow tries again.
        if (PointerForm) PointerForm->FreeNotification(this);
    }
    if (!FGradientForm) {
        FGradientForm = static_cast<TTeeGradientEditor*>(TFormTeeSeries::InsertSeriesForm(
            Parent(), TTeeGradientEditor::StaticClass(), 2, TeeMsg_Gradient, Area->Gradient()));
        if (FGradientForm) {
            FGradientForm->PanelButtons->Hide();
            FGradientForm->FreeNotification(this);
        }
    }
}

void TAreaSeriesEditor::EnableOrigin() {
    // The label, box and up-down follow the check box, so the origin can be edited only while the
    // series uses it.
    const bool on = CBUseOrigin->Checked();
    LOrigin->SetEnabled(on);
    EOrigin->SetEnabled(on);
    UDOrigin->SetEnabled(on);
}

void TAreaSeriesEditor::EnableGroup() {
    // Only a choice after maNone in the enum's order stacks the areas, and only then can the group
    // number be edited.
    const bool stacked = RGMultiArea->ItemIndex() > int(maNone);
    GBGroup->SetEnabled(stacked);
    LGroup->SetEnabled(stacked);
    EGroup->SetEnabled(stacked);
    UDGroup->SetEnabled(stacked);
}

void TAreaSeriesEditor::CBStairsClick(TObject*) {
    if (!CanEdit()) return;
    Area->SetStairs(CBStairs->Checked());
    CBInvStairs->SetEnabled(CBStairs->Checked());
}

void TAreaSeriesEditor::CBInvStairsClick(TObject*) {
    if (CanEdit()) Area->SetInvertedStairs(CBInvStairs->Checked());
}

void TAreaSeriesEditor::BPatternClick(TObject*) {
    if (Area) EditChartBrush(this, Area->AreaChartBrush());
}

void TAreaSeriesEditor::Button1Click(TObject*) {
    // Edits the series' Brush, which is a different brush from the area brush that BPattern edits.
    if (Area) EditChartBrush(this, Area->Brush());
}

void TAreaSeriesEditor::ETranspChange(TObject*) {
    // Number boxes write only while the form shows, so text set while it is hidden changes
    // nothing.
    if (!CanEditNumbers()) return;
    bool ok = false;
    const int v = ETransp->Text().trimmed().toInt(&ok);
    // Text that is no whole number or lies outside 0..100, for example "120" or "abc", leaves the
    // transparency as it is.
    if (ok && v >= 0 && v <= 100) Area->SetTransparency(v);
}

void TAreaSeriesEditor::CBDark3DClick(TObject*) {
    if (CanEdit()) Area->SetDark3D(CBDark3D->Checked());
}

void TAreaSeriesEditor::CBColorEachClick(TObject*) {
    if (!CanEdit()) return;
    Area->SetColorEachPoint(CBColorEach->Checked());
    // The colour button is usable only when one colour covers the area, and it is repainted to
    // show that colour again.
    BAreaColor->SetEnabled(!CBColorEach->Checked());
    if (BAreaColor->Enabled()) BAreaColor->Repaint();
}

void TAreaSeriesEditor::BAreaColorClick(TObject*) {
    // The colour went into the series through the button's link.
}

void TAreaSeriesEditor::CBNullsChange(TObject*) {
    // An index of -1, no item chosen, is skipped rather than cast to an enum value.
    if (CanEdit() && CBNulls->ItemIndex() >= 0) Area->SetTreatNulls(TTreatNullsStyle(CBNulls->ItemIndex()));
}

void TAreaSeriesEditor::RGMultiAreaClick(TObject*) {
    if (!CanEdit() || RGMultiArea->ItemIndex() < 0) return;
    // EnableGroup follows, since the stacking choice decides whether the group number can be
    // edited.
    Area->SetMultiArea(TMultiArea(RGMultiArea->ItemIndex()));
    EnableGroup();
}

void TAreaSeriesEditor::CBUseOriginClick(TObject*) {
    if (!CanEdit()) return;
    Area->SetUseYOrigin(CBUseOrigin->Checked());
    EnableOrigin();
}

void TAreaSeriesEditor::EOriginChange(TObject*) {
    if (!CanEditNumbers()) return;
    double origin = 0;
    // A text that is no number (yet) leaves the origin as it is.
    if (!TryStrToFloat(EOrigin->Text().trimmed(), origin)) return;
    Area->SetYOrigin(origin);
}

void TAreaSeriesEditor::EGroupChange(TObject*) {
    if (!CanEditNumbers()) return;
    bool ok = false;
    // Any whole number is taken, negative ones included; for example, " 2 " trims to 2.
    const int group = EGroup->Text().trimmed().toInt(&ok);
    if (ok) Area->SetStackGroup(group);
}
