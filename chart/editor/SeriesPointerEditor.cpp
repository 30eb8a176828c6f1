/*
 * Edits a series pointer, either one given directly or the pointer of a TCustomSeries, both
 * reached through the form's tag object. FormShow picks the pointer, watches it with FPointerWatch
 * so it becomes null if freed, and fills the controls under FFilling; the handlers return when
 * Filling() reports true and otherwise write to the pointer at once. SetPointerVisible and
 * Check3DEnabled keep the dependent controls enabled to match visibility, style and the chart's
 * 3-D view. CheckDefaultColors keeps the default-colour box in step with the brush and pen
 * colours. EditSeriesPointer shows the editor modally with its bottom panel, while
 * TeeInsertPointerForm embeds it as a series tab instead.
 */
#include "chart/editor/SeriesPointerEditor.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/ButtonPen.h"
#include "chart/editor/FormTeeSeries.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/ShadowEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/series/CustomSeries.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/UpDown.h"
#include "platform/graphics/Canvas.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TSeriesPointerEditor, TForm)

ORVO_PUBLISHED(TSeriesPointerEditor) {
    using S = TSeriesPointerEditor;
    P.Field("CBDrawPoint", &S::CBDrawPoint);
    P.Field("CB3dPoint", &S::CB3dPoint);
    P.Field("CBPoDark", &S::CBPoDark);
    P.Field("CBInflate", &S::CBInflate);
    P.Field("LWidth", &S::LWidth);
    P.Field("SEPointHorizSize", &S::SEPointHorizSize);
    P.Field("UDPointHorizSize", &S::UDPointHorizSize);
    P.Field("LHeight", &S::LHeight);
    P.Field("SEPointVertSize", &S::SEPointVertSize);
    P.Field("UDPointVertSize", &S::UDPointVertSize);
    P.Field("LStyle", &S::LStyle);
    P.Field("CBStyle", &S::CBStyle);
    P.Field("BPointFillColor", &S::BPointFillColor);
    P.Field("CBDefBrushColor", &S::CBDefBrushColor);
    P.Field("BPoinPenCol", &S::BPoinPenCol);
    P.Field("Button2", &S::Button2);
    P.Field("LTransp", &S::LTransp);
    P.Field("TBTransp", &S::TBTransp);
    P.Field("BGradient", &S::BGradient);
    P.Field("CBColorEach", &S::CBColorEach);
    P.Field("CBIgnoreNulls", &S::CBIgnoreNulls);
    P.Field("PanelBottom", &S::PanelBottom);
    P.Field("Button1", &S::Button1);
    P.Method("FormShow", &S::FormShow);
    P.Method("CBDrawPointClick", &S::CBDrawPointClick);
    P.Method("CB3dPointClick", &S::CB3dPointClick);
    P.Method("CBPoDarkClick", &S::CBPoDarkClick);
    P.Method("CBInflateClick", &S::CBInflateClick);
    P.Method("SEPointHorizSizeChange", &S::SEPointHorizSizeChange);
    P.Method("SEPointVertSizeChange", &S::SEPointVertSizeChange);
    P.Method("CBStyleChange", &S::CBStyleChange);
    P.Method("CBStyleDrawItem", &S::CBStyleDrawItem);
    P.Method("BPointFillColorClick", &S::BPointFillColorClick);
    P.Method("CBDefBrushColorClick", &S::CBDefBrushColorClick);
    P.Method("BPoinPenColClick", &S::BPoinPenColClick);
    P.Method("Button2Click", &S::Button2Click);
    P.Method("TBTranspChange", &S::TBTranspChange);
    P.Method("BGradientClick", &S::BGradientClick);
    P.Method("CBColorEachClick", &S::CBColorEachClick);
    P.Method("CBIgnoreNullsClick", &S::CBIgnoreNullsClick);
    P.Method("Button1Click", &S::Button1Click);
}

namespace {
// Sets a check box without running its click handler's effect (the editor is filling).
void SetCheck(TCheckBox* Box, bool Value) {
    Box->SetChecked(Value);
}

int TextToInt(const String& Text, bool& Ok) {
    // Ok reports whether the trimmed text was a whole number, and callers use the result only when
    // Ok is true.
    return Text.trimmed().toInt(&Ok);
}
} // namespace

TSeriesPointerEditor::TSeriesPointerEditor(TComponent* AOwner) : TForm(AOwner) {
    // The editor fills the client area of whatever parent it is placed in, as when it is inserted
    // as a tab.
    SetAlign(alClient);
    FPointerWatch.OnFree = TNotifyEvent([this](TObject* Sender) {
        // Only the watched pointer's freeing clears ThePointer; handlers such as
        // BPointFillColorClick check for that null.
        if (Sender == ThePointer) ThePointer = nullptr;
    });
}

void TSeriesPointerEditor::HideSizeOptions() {
    // Used when the pointer does not allow size changes: the labels, edits and up-downs for both
    // sizes are hidden together.
    for (TControl* c : {static_cast<TControl*>(LWidth), static_cast<TControl*>(SEPointHorizSize),
                        static_cast<TControl*>(UDPointHorizSize), static_cast<TControl*>(LHeight),
                        static_cast<TControl*>(SEPointVertSize), static_cast<TControl*>(UDPointVertSize)})
        c->Hide();
}

void TSeriesPointerEditor::FormShow(TObject*) {
    TObject* tag = TeeFormTagObject(this);
    // With no tag nothing is filled, and ThePointer keeps whatever it held.
    if (!tag) return;
    FFilling = true;
    // A bare pointer has no series, so the series-only boxes are both disabled and hidden.
    if (auto* pointer = dynamic_cast<TSeriesPointer*>(tag)) {
        ThePointer = pointer;
        FPointerWatch.Watch(ThePointer);
        AddEdited(ThePointer);
        CBColorEach->SetEnabled(false);
        CBColorEach->Hide();
        CBIgnoreNulls->SetEnabled(false);
        CBIgnoreNulls->Hide();
    } else if (auto* series = dynamic_cast<TCustomSeries*>(tag)) {
        // A series supplies its pointer together with its colour-each and null-handling options.
        ThePointer = series->Pointer();
        FPointerWatch.Watch(ThePointer);
        AddEdited(ThePointer);
        SetCheck(CBColorEach, series->ColorEachPoint());
        // The box is checked only for tnIgnore; unchecking it writes tnDontPaint back.
        SetCheck(CBIgnoreNulls, series->TreatNulls() == tnIgnore);
    } else {
        // Any other tag fills nothing, and FFilling is reset by hand here because no guard does
        // it.
        FFilling = false;
        return;
    }
    SetCheck(CBDrawPoint, ThePointer->Visible());
    // This calls SetVisible with the value the pointer already has, and sets the enabled state of
    // every dependent control.
    SetPointerVisible(ThePointer->Visible());
    SetCheck(CB3dPoint, ThePointer->Draw3D());
    SetCheck(CBPoDark, ThePointer->Dark3D());
    SetCheck(CBInflate, ThePointer->InflateMargins());
    UDPointHorizSize->SetPosition(ThePointer->HorizSize());
    UDPointVertSize->SetPosition(ThePointer->VertSize());
    CBStyle->SetItemIndex(int(ThePointer->Style()));
    BPoinPenCol->LinkPen(ThePointer->Pen());
    TBTransp->SetPosition(ThePointer->Transparency());
    CheckDefaultColors();
    // This repeats the check done inside SetPointerVisible, now that CB3dPoint has been set,
    // because CBPoDark's state depends on that box.
    Check3DEnabled();
    if (!ThePointer->AllowChangeSize()) HideSizeOptions();
    TeeTranslateControl(this);
    FFilling = false;
}

void TSeriesPointerEditor::SetPointerVisible(bool Value) {
    ThePointer->SetVisible(Value);
    // When visible, the 3-D boxes are re-derived; when hidden, both are off whatever the style.
    if (Value)
        Check3DEnabled();
    else {
        CB3dPoint->SetEnabled(false);
        CBPoDark->SetEnabled(false);
    }
    for (TControl* c : {static_cast<TControl*>(CBInflate), static_cast<TControl*>(SEPointHorizSize),
                        static_cast<TControl*>(UDPointHorizSize), static_cast<TControl*>(SEPointVertSize),
                        static_cast<TControl*>(UDPointVertSize), static_cast<TControl*>(BPointFillColor),
                        static_cast<TControl*>(CBStyle), static_cast<TControl*>(BPoinPenCol),
                        static_cast<TControl*>(CBDefBrushColor)})
        c->SetEnabled(Value);
}

void TSeriesPointerEditor::Check3DEnabled() {
    // A hidden pointer leaves the 3-D boxes as SetPointerVisible set them.
    if (!ThePointer || !ThePointer->Visible()) return;
    TCustomTeePanel* chart = ThePointer->ParentChart();
    const TSeriesPointerStyle style = ThePointer->Style();
    bool enable = false;
    // In a 3-D view, rectangles and both triangles get the 3-D boxes, and circles get them only
    // when the canvas supports full rotation; any other style gets neither.
    if (chart && chart->View3D()) {
        if (style == psRectangle || style == psTriangle || style == psDownTriangle)
            enable = true;
        else if (style == psCircle)
            enable = chart->Canvas() && chart->Canvas()->SupportsFullRotation();
    }
    CB3dPoint->SetEnabled(enable);
    // Dark 3-D is offered only while the 3-D box is both enabled and checked.
    CBPoDark->SetEnabled(enable && CB3dPoint->Checked());
}

void TSeriesPointerEditor::CheckDefaultColors() {
    // FFilling is raised around the update and put back as it was, so a call from FormShow stays
    // filling and a call from a handler resumes normally afterwards.
    const bool wasFilling = FFilling;
    FFilling = true;
    SetCheck(CBDefBrushColor,
             ThePointer->Brush()->Color() == clTeeColor && ThePointer->Pen()->Color() == clTeeColor);
    FFilling = wasFilling;
}

void TSeriesPointerEditor::RepaintColors() {
    // The pen button and the style samples show the pointer's colours, so both are redrawn.
    BPoinPenCol->Invalidate();
    CBStyle->Invalidate();
}

void TSeriesPointerEditor::CBDrawPointClick(TObject*) {
    if (Filling()) return;
    SetPointerVisible(CBDrawPoint->Checked());
}

void TSeriesPointerEditor::CB3dPointClick(TObject*) {
    if (Filling()) return;
    ThePointer->SetDraw3D(CB3dPoint->Checked());
    Check3DEnabled();
}

void TSeriesPointerEditor::CBPoDarkClick(TObject*) {
    if (Filling()) return;
    ThePointer->SetDark3D(CBPoDark->Checked());
}

void TSeriesPointerEditor::CBInflateClick(TObject*) {
    if (Filling()) return;
    ThePointer->SetInflateMargins(CBInflate->Checked());
}

void TSeriesPointerEditor::SEPointHorizSizeChange(TObject*) {
    // Size edits act only while the form is showing.
    if (Filling() || !Showing()) return;
    bool ok = false;
    const int v = TextToInt(SEPointHorizSize->Text(), ok);
    // Sizes below 1 are refused by the pointer; half-typed text waits for more.
    if (ok && v >= 1) ThePointer->SetHorizSize(v);
}

void TSeriesPointerEditor::SEPointVertSizeChange(TObject*) {
    if (Filling() || !Showing()) return;
    bool ok = false;
    const int v = TextToInt(SEPointVertSize->Text(), ok);
    if (ok && v >= 1) ThePointer->SetVertSize(v);
}

void TSeriesPointerEditor::CBStyleChange(TObject*) {
    if (Filling()) return;
    const int i = CBStyle->ItemIndex();
    // Indices outside psRectangle to psHexagon, including -1, are ignored.
    if (i < int(psRectangle) || i > int(psHexagon)) return;
    ThePointer->SetStyle(TSeriesPointerStyle(i));
    Check3DEnabled();
}

void TSeriesPointerEditor::CBStyleDrawItem(TWinControl*, int Index, TRect Rect, TOwnerDrawState) {
    TCanvas* canvas = CBStyle->Canvas();
    canvas->FillRect(Rect);
    // The background is cleared first, so an out-of-range item, or one drawn with no pointer,
    // stays empty.
    if (!ThePointer || Index < 0 || Index >= CBStyle->Items()->Count()) return;
    TTeeCanvas3D temp;
    // A 3-D canvas draws straight onto the combo's canvas, without a buffer.
    temp.SetUseBuffer(false);
    temp.SetCanvas(canvas);
    TColor color = ThePointer->Brush()->Color();
    // A clTeeColor brush falls back to the series colour, so the sample shows the actual fill.
    if (color == clTeeColor && ThePointer->Series()) color = ThePointer->Series()->SeriesColor();
    ThePointer->PrepareCanvas(&temp, color);
    const auto style = TSeriesPointerStyle(Index);
    // When the pen is hidden, these four styles get a solid 1-pixel pen in the fill colour for
    // their sample.
    if ((style == psCross || style == psDiagCross || style == psStar || style == psSmallDot) &&
        !ThePointer->Pen()->Visible()) {
        temp.Pen()->SetStyle(psSolid);
        temp.Pen()->SetWidth(1);
        temp.Pen()->SetColor(color);
    }
    // The sample is drawn at (Left+6, Top+8) with sizes 4 by 4, and the text starts at Left+14.
    ThePointer->DrawPointer(&temp, false, Rect.Left + 6, Rect.Top + 8, 4, 4, color, style);
    // The brush colour is saved because the text uses a clear brush; the solid style and the
    // colour are put back for later items.
    const TColor old = canvas->Brush()->Color();
    canvas->Brush()->SetStyle(bsClear);
    canvas->TextOut(Rect.Left + 14, Rect.Top + 2, CBStyle->Items()->Strings(Index));
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(old);
}

void TSeriesPointerEditor::BPointFillColorClick(TObject*) {
    if (!ThePointer) return;
    // The brush dialog's loop may free this editor, or the pointer with its series
    // (FPointerWatch forgets it).
    const TComponentWatch watch{this};
    EditChartBrush(this, ThePointer->Brush());
    if (!watch.Alive(this) || !ThePointer) return;
    // The brush dialog may have set or cleared clTeeColor, so the default box is derived again.
    CheckDefaultColors();
    RepaintColors();
}

void TSeriesPointerEditor::CBDefBrushColorClick(TObject*) {
    if (Filling()) return;
    // Checking resets both colours to clTeeColor; unchecking gives a default-coloured pen black
    // and leaves the brush as it is.
    if (CBDefBrushColor->Checked()) {
        ThePointer->Brush()->SetColor(clTeeColor);
        ThePointer->Pen()->SetColor(clTeeColor);
    } else if (ThePointer->Pen()->Color() == clTeeColor)
        ThePointer->Pen()->SetColor(clBlack);
    RepaintColors();
}

void TSeriesPointerEditor::BPoinPenColClick(TObject*) {
    if (!ThePointer) return;
    // BPoinPenCol was linked to the pen in FormShow and edits it itself; here only the default box
    // and the samples catch up.
    CheckDefaultColors();
    RepaintColors();
}

void TSeriesPointerEditor::Button2Click(TObject*) {
    if (ThePointer) EditTeeShadow(this, ThePointer->Shadow());
}

void TSeriesPointerEditor::TBTranspChange(TObject*) {
    if (Filling()) return;
    ThePointer->SetTransparency(TTeeTransparency(TBTransp->Position()));
}

void TSeriesPointerEditor::BGradientClick(TObject*) {
    if (ThePointer) EditTeeGradient(this, ThePointer->Gradient(), !ThePointer->FullGradient(), false);
}

void TSeriesPointerEditor::CBColorEachClick(TObject*) {
    if (Filling()) return;
    // The tag is a series only when the editor was opened on one; for a bare pointer the cast
    // fails and nothing changes.
    if (auto* series = dynamic_cast<TChartSeries*>(TeeFormTagObject(this)))
        series->SetColorEachPoint(CBColorEach->Checked());
}

void TSeriesPointerEditor::CBIgnoreNullsClick(TObject*) {
    if (Filling()) return;
    if (auto* series = dynamic_cast<TCustomSeries*>(TeeFormTagObject(this)))
        series->SetTreatNulls(CBIgnoreNulls->Checked() ? tnIgnore : tnDontPaint);
}

void TSeriesPointerEditor::Button1Click(TObject*) {
    SetModalResult(mrOk);
}

bool EditSeriesPointer(TComponent*, TSeriesPointer* Pointer) {
    // Owned by nobody: an owner freed while it shows would delete it under its loop.
    std::unique_ptr<TSeriesPointerEditor> form(TeeCreateModalForm<TSeriesPointerEditor>());
    form->SetCaption(QStringLiteral("Pointer"));
    // The tag carries the pointer to FormShow, which reads it back through TeeFormTagObject.
    form->SetTag(reinterpret_cast<NativeInt>(static_cast<TObject*>(Pointer)));
    // Inflate and colour-each are hidden for a standalone pointer, and the bottom panel is shown
    // only in this modal use.
    form->CBInflate->Hide();
    form->CBColorEach->Hide();
    form->PanelBottom->Show();
    TeeTranslateControl(form.get());
    form->ShowModal();
    // The result is true whatever way the form closed, because every change was already written to
    // the pointer.
    return true;
}

TSeriesPointerEditor* TeeInsertPointerForm(TWinControl* AParent, TSeriesPointer* Pointer,
                                           const String& TabName) {
    // Embeds a new editor in AParent under TabName with Pointer as its object, and returns that
    // editor.
    return static_cast<TSeriesPointerEditor*>(
        TFormTeeSeries::InsertSeriesForm(AParent, TSeriesPointerEditor::StaticClass(), 1, TabName, Pointer));
}
