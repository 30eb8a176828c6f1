/*
 * Edits the line family of series, taken from the form's tag object on each show. Every handler
 * writes straight to the series, guarded by Filling(), which is true while FormShow loads or
 * before any series has been set. Controls that only apply to TLineSeries are loaded for line
 * series and hidden for any other kind. On the first show with a parent, a pointer editor is
 * inserted into that parent and followed by a free notification; the destructor deletes it unless
 * Notification has already cleared it.
 */
#include "chart/editor/CustomSeriesEditor.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/ButtonPen.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/SeriesPointerEditor.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "chart/series/CustomSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/UpDown.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TCustomSeriesEditor, TForm)

ORVO_PUBLISHED(TCustomSeriesEditor) {
    using S = TCustomSeriesEditor;
    P.Field("BLineColor", &S::BLineColor);
    P.Field("BLineBorder", &S::BLineBorder);
    P.Field("CBColorEach", &S::CBColorEach);
    P.Field("CheckBox1", &S::CheckBox1);
    P.Field("CBClick", &S::CBClick);
    P.Field("LStack", &S::LStack);
    P.Field("CBStack", &S::CBStack);
    P.Field("LNulls", &S::LNulls);
    P.Field("CBNulls", &S::CBNulls);
    P.Field("GBStair", &S::GBStair);
    P.Field("CBStairs", &S::CBStairs);
    P.Field("CBInvStairs", &S::CBInvStairs);
    P.Field("CBDark3D", &S::CBDark3D);
    P.Field("LHeight", &S::LHeight);
    P.Field("EHeight", &S::EHeight);
    P.Field("UDHeight", &S::UDHeight);
    P.Field("BBrush", &S::BBrush);
    P.Field("BOutline", &S::BOutline);
    P.Field("BGradient", &S::BGradient);
    P.Field("Button1", &S::Button1);
    P.Field("LTransp", &S::LTransp);
    P.Field("TBTransp", &S::TBTransp);
    P.Method("FormShow", &S::FormShow);
    P.Method("BLineColorClick", &S::BLineColorClick);
    P.Method("BLineBorderClick", &S::BLineBorderClick);
    P.Method("CBColorEachClick", &S::CBColorEachClick);
    P.Method("CheckBox1Click", &S::CheckBox1Click);
    P.Method("CBClickClick", &S::CBClickClick);
    P.Method("CBStackChange", &S::CBStackChange);
    P.Method("CBNullsChange", &S::CBNullsChange);
    P.Method("CBStairsClick", &S::CBStairsClick);
    P.Method("CBInvStairsClick", &S::CBInvStairsClick);
    P.Method("CBDark3DClick", &S::CBDark3DClick);
    P.Method("EHeightChange", &S::EHeightChange);
    P.Method("BBrushClick", &S::BBrushClick);
    P.Method("Button1Click", &S::Button1Click);
    P.Method("TBTranspChange", &S::TBTranspChange);
}

TCustomSeriesEditor::TCustomSeriesEditor(TComponent* AOwner) : TForm(AOwner) {
    // Client alignment makes the form fill whatever host it is placed in.
    SetAlign(alClient);
}

TCustomSeriesEditor::~TCustomSeriesEditor() {
    // The pointer tab's form goes with this form.
    if (PointerForm) {
        // PointerForm is cleared before the delete, so a removal notice arriving during it finds
        // nothing to clear.
        TSeriesPointerEditor* form = PointerForm;
        PointerForm = nullptr;
        delete form;
    }
}

void TCustomSeriesEditor::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    // This covers the pointer form being freed elsewhere, such as with its page, so the destructor
    // does not delete it twice.
    if (Operation == opRemove && AComponent == PointerForm) PointerForm = nullptr;
}

void TCustomSeriesEditor::FormShow(TObject*) {
    auto* series = dynamic_cast<TCustomSeries*>(TeeFormTagObject(this));
    // A missing tag object, or one that is not a TCustomSeries, leaves the previous series and
    // controls as they were.
    if (!series) return;
    TheSeries = series;
    FFilling = true;
    CBColorEach->SetChecked(TheSeries->ColorEachPoint());
    BLineBorder->LinkPen(TheSeries->LinePen());
    // The combo's index is the TCustomSeriesStack ordinal; CBStackChange range-checks it on the
    // way back.
    CBStack->SetItemIndex(int(TheSeries->Stacked()));
    CBClick->SetChecked(TheSeries->ClickableLine());
    CheckBox1->SetChecked(TheSeries->ColorEachLine());
    if (dynamic_cast<TLineSeries*>(TheSeries.Get())) {
        CBStairs->SetChecked(TheSeries->Stairs());
        CBInvStairs->SetChecked(TheSeries->InvertedStairs());
        // "Inverted" is usable only while stairs are on; CBStairsClick keeps this true afterwards.
        CBInvStairs->SetEnabled(TheSeries->Stairs());
        CBDark3D->SetChecked(TheSeries->Dark3D());
        UDHeight->SetPosition(TheSeries->LineHeight());
        BOutline->LinkPen(TheSeries->OutLine());
        BGradient->LinkGradient(TheSeries->Gradient());
        CBNulls->SetItemIndex(int(TheSeries->TreatNulls()));
        TBTransp->SetPosition(TheSeries->Transparency());
    } else {
        // The line-only controls are hidden rather than disabled for series that are not line
        // series.
        for (TControl* c : {static_cast<TControl*>(BBrush), static_cast<TControl*>(BOutline),
                            static_cast<TControl*>(GBStair), static_cast<TControl*>(CBDark3D),
                            static_cast<TControl*>(LHeight), static_cast<TControl*>(EHeight),
                            static_cast<TControl*>(UDHeight), static_cast<TControl*>(BGradient),
                            static_cast<TControl*>(LTransp), static_cast<TControl*>(TBTransp)})
            c->Hide();
    }
    BLineColor->LinkProperty(TheSeries, QStringLiteral("SeriesColor"));
    // The pointer tab is inserted only once, and only when the form already sits in a parent;
    // later shows keep the first one.
    if (Parent() && !PointerForm) {
        PointerForm = TeeInsertPointerForm(Parent(), TheSeries->Pointer(), TeeMsg_GalleryPoint);
        // Without this notification, a pointer form freed with its page would leave PointerForm
        // dangling for the destructor.
        if (PointerForm) PointerForm->FreeNotification(this);
    }
    FFilling = false;
}

void TCustomSeriesEditor::BLineColorClick(TObject*) {
    // Clicking the colour button repaints the pen button, and the reverse below, so both redraw
    // after either changes.
    BLineBorder->Invalidate();
}

void TCustomSeriesEditor::BLineBorderClick(TObject*) {
    BLineColor->Invalidate();
}

void TCustomSeriesEditor::CBColorEachClick(TObject*) {
    if (!Filling()) TheSeries->SetColorEachPoint(CBColorEach->Checked());
}

void TCustomSeriesEditor::CheckBox1Click(TObject*) {
    if (!Filling()) TheSeries->SetColorEachLine(CheckBox1->Checked());
}

void TCustomSeriesEditor::CBClickClick(TObject*) {
    if (!Filling()) TheSeries->SetClickableLine(CBClick->Checked());
}

void TCustomSeriesEditor::CBStackChange(TObject*) {
    const int i = CBStack->ItemIndex();
    // The range check rejects -1, meaning no selection, and any index past cssStack100.
    if (!Filling() && i >= int(cssNone) && i <= int(cssStack100))
        TheSeries->SetStacked(TCustomSeriesStack(i));
}

void TCustomSeriesEditor::CBNullsChange(TObject*) {
    const int i = CBNulls->ItemIndex();
    // As with stacking, only indexes from tnDontPaint to tnIgnore reach the series.
    if (!Filling() && i >= int(tnDontPaint) && i <= int(tnIgnore))
        TheSeries->SetTreatNulls(TTreatNullsStyle(i));
}

void TCustomSeriesEditor::CBStairsClick(TObject*) {
    // The enable state follows the box even while loading; only the write to the series is
    // guarded.
    CBInvStairs->SetEnabled(CBStairs->Checked());
    if (!Filling()) TheSeries->SetStairs(CBStairs->Checked());
}

void TCustomSeriesEditor::CBInvStairsClick(TObject*) {
    if (!Filling()) TheSeries->SetInvertedStairs(CBInvStairs->Checked());
}

void TCustomSeriesEditor::CBDark3DClick(TObject*) {
    if (!Filling()) TheSeries->SetDark3D(CBDark3D->Checked());
}

void TCustomSeriesEditor::EHeightChange(TObject*) {
    // Height is written only while the form shows and the trimmed text is an integer. Example: " 3
    // " sets 3, while "x" sets nothing.
    if (Filling() || !Showing()) return;
    bool ok = false;
    const int v = EHeight->Text().trimmed().toInt(&ok);
    if (ok) TheSeries->SetLineHeight(v);
}

void TCustomSeriesEditor::BBrushClick(TObject*) {
    if (TheSeries) EditChartBrush(this, TheSeries->Brush());
}

void TCustomSeriesEditor::Button1Click(TObject*) {
    if (!TheSeries) return;
    // The shadow editor is modal, and unique_ptr frees it when this returns. Its smoothing and
    // transparency controls are hidden, and its OK button is shown.
    std::unique_ptr<TTeeShadowEditor> editor(TeeCreateModalForm<TTeeShadowEditor>());
    editor->Shadow = TheSeries->Shadow();
    editor->BOK->SetVisible(true);
    editor->CBSmooth->Hide();
    editor->Label3->Hide();
    editor->EShadowTransp->Hide();
    editor->UDTransp->Hide();
    editor->ShowModal();
}

void TCustomSeriesEditor::TBTranspChange(TObject*) {
    // The track bar's position goes to the series as its transparency.
    if (!Filling()) TheSeries->SetTransparency(TBTransp->Position());
}
