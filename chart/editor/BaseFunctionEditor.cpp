/*
 * Gives a series function's options a form that reads the function once and writes it back when
 * the close query runs. The function comes from the form's Tag on the first show or, for a page
 * never visited, at the close query. SetFunction then fills the controls, and each control's
 * handler calls Changed, which enables the owning editor's Apply. FormCloseQuery stores the
 * controls through ApplyFormChanges between BeginUpdate and EndUpdate, first making a function of
 * the owner's chosen class when there is none. The subclasses handle the grouping style, period
 * and alignment, the null-points option, and a custom function's start, step and count.
 */
#include "chart/editor/BaseFunctionEditor.h"

#include "chart/editor/AxisIncrement.h"
#include "chart/editor/TeeFuncEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/series/BasicFunctions.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/IntText.h"

#include <cmath>
#include <memory>

ORVO_IMPLEMENT_CLASS(TBaseFunctionEditor, TForm)
ORVO_IMPLEMENT_CLASS(TTeeFunctionEditor, TBaseFunctionEditor)
ORVO_IMPLEMENT_CLASS(TAverageFuncEditor, TTeeFunctionEditor)
ORVO_IMPLEMENT_CLASS(TCustomFunctionEditor, TBaseFunctionEditor)

ORVO_PUBLISHED(TBaseFunctionEditor) {
    using S = TBaseFunctionEditor;
    P.Method("FormCreate", &S::FormCreate);
    P.Method("FormShow", &S::FormShow);
    P.Method("FormCloseQuery", &S::FormCloseQuery);
}

ORVO_PUBLISHED(TTeeFunctionEditor) {
    using S = TTeeFunctionEditor;
    P.Field("LStyle", &S::LStyle);
    P.Field("CBStyle", &S::CBStyle);
    P.Field("LNum", &S::LNum);
    P.Field("ENum", &S::ENum);
    P.Field("BChange", &S::BChange);
    P.Field("LAlign", &S::LAlign);
    P.Field("CBAlign", &S::CBAlign);
    P.Method("CBStyleChange", &S::CBStyleChange);
    P.Method("ENumChange", &S::ENumChange);
    P.Method("BChangeClick", &S::BChangeClick);
    P.Method("CBAlignChange", &S::CBAlignChange);
}

ORVO_PUBLISHED(TAverageFuncEditor) {
    using S = TAverageFuncEditor;
    P.Field("CBNulls", &S::CBNulls);
    P.Method("CBNullsClick", &S::CBNullsClick);
}

ORVO_PUBLISHED(TCustomFunctionEditor) {
    using S = TCustomFunctionEditor;
    P.Field("LStart", &S::LStart);
    P.Field("EStart", &S::EStart);
    P.Field("LStep", &S::LStep);
    P.Field("EStep", &S::EStep);
    P.Field("LNum", &S::LNum);
    P.Field("ENum", &S::ENum);
    P.Method("EditChange", &S::EditChange);
}

namespace {
// Frees through FreeObject, so a function made from its class can be held by a unique_ptr until it
// is attached.
struct FreeComponent {
    void operator()(TObject* o) const { FreeObject(o); }
};
} // namespace

// ---- base ------------------------------------------------------------------------------------

TBaseFunctionEditor::TBaseFunctionEditor(TComponent* AOwner) : TForm(AOwner) {}

void TBaseFunctionEditor::FormCreate(TObject*) {
    SetAlign(alClient);
}

bool TBaseFunctionEditor::TakeFunction() {
    // Runs only once: the flag is cleared even when the Tag holds no function, so a later call
    // never tries again.
    if (!CreatingForm) return false;
    CreatingForm = false;
    IFunction = dynamic_cast<TTeeFunction*>(TeeFormTagObject(this));
    if (!IFunction) return false;
    // Lets Notification clear IFunction if the function is freed while this form exists.
    IFunction->FreeNotification(this);
    SetFunction();
    return true;
}

// Apply is turned off after the first fill, so it comes on only for changes made afterwards.
void TBaseFunctionEditor::FormShow(TObject*) {
    // An embedded form is shown again on every visit of its page: the function is taken,
    // and the controls filled, on the first show only.
    if (TakeFunction())
        if (auto* owner = dynamic_cast<TBaseSourceEditor*>(Owner())) owner->BApply->SetEnabled(false);
}

void TBaseFunctionEditor::Changed() {
    if (auto* owner = dynamic_cast<TBaseSourceEditor*>(Owner())) owner->BApply->SetEnabled(true);
}

void TBaseFunctionEditor::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == IFunction) IFunction = nullptr;
}

void TBaseFunctionEditor::FormCloseQuery(TObject*, bool& CanClose) {
    // The close is never refused here; a failure while storing the options leaves as an exception
    // instead.
    CanClose = true;
    // A form whose page was never visited takes its function now, so its untouched
    // controls store the function's own settings.
    TakeFunction();
    // Without a function (the owner's choice is not yet the series'), one of the chosen
    // class is made from the options and becomes the series' function only once they are
    // stored: a failure leaves the series with the function it had.
    std::unique_ptr<TTeeFunction, FreeComponent> made;
    TChartSeries* series = nullptr;
    if (!IFunction) {
        auto* owner = dynamic_cast<TTeeFuncEditor*>(Owner());
        TClass functionClass = owner ? owner->FunctionClass() : nullptr;
        series = owner ? static_cast<TChartSeries*>(owner->TheSeries) : nullptr;
        if (!series || !functionClass) return;
        // The function is made with the series' owner as its owner; the unique_ptr frees it again
        // if the close query leaves before the function is attached.
        made.reset(dynamic_cast<TTeeFunction*>(functionClass->CreateComponent(series->Owner())));
        if (!made) return;
        IFunction = made.get();
    }
    TTeeFunction* function = IFunction;
    // The update ends however the options are stored, a failure included.
    function->BeginUpdate();
    try {
        ApplyFormChanges();
    } catch (...) {
        // The made function has no free notification yet, so IFunction is cleared by hand before
        // the unique_ptr frees the function during unwinding.
        if (made) IFunction = nullptr;
        function->EndUpdate();
        throw;
    }
    function->EndUpdate();
    if (made) {
        // Ownership passes from the unique_ptr to the owner component. The function then gets a
        // name not taken there, a free notification like a taken function, and its series.
        made.release();
        function->SetName(TeeGetUniqueName(series->Owner(), QStringLiteral("TeeFunction")));
        function->FreeNotification(this);
        function->SetParentSeries(series);
    }
}

// ---- period-based functions ------------------------------------------------------------------

TTeeFunctionEditor::TTeeFunctionEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner) {}

void TTeeFunctionEditor::SetFunction() {
    // Index 2 (range) is offered only to non-moving functions; a moving function with psRange
    // shows as index 1 or 0, chosen by its period.
    const bool range =
        IFunction->PeriodStyle() == psRange && !IFunction->InheritsFrom(TTeeMovingFunction::StaticClass());
    // Otherwise the index is 1 when the period rounds to a nonzero count and 0 when it does not: a
    // period of 5 gives 1, and one of 0.4 gives 0.
    if (range)
        CBStyle->SetItemIndex(2);
    else if (std::nearbyint(IFunction->Period()) != 0)
        CBStyle->SetItemIndex(1);
    else
        CBStyle->SetItemIndex(0);
    CBAlign->SetItemIndex(int(IFunction->PeriodAlign()));
    StyleChanged();
}

void TTeeFunctionEditor::StyleChanged() {
    const int style = CBStyle->ItemIndex();
    ENum->SetEnabled(style > 0);
    BChange->SetEnabled(style == 2);
    // With a function, the edit shows its stored period, so switching styles drops any typed text;
    // without one, the typed text is reused.
    const double period = IFunction ? IFunction->Period() : StrToFloatDef(ENum->Text(), 0);
    // In style 1 a period of 2.6 shows as "3" and a period of -4 as "0".
    if (style == 1)
        ENum->SetText(IntToStr(std::max<Int64>(0, Int64(std::nearbyint(period)))));
    else if (style == 2)
        ENum->SetText(FloatToStr(period));
    else
        ENum->SetText(String());
    if (ENum->Enabled() && ENum->CanFocus()) ENum->SetFocus();
}

void TTeeFunctionEditor::CBStyleChange(TObject*) {
    StyleChanged();
    Changed();
}

void TTeeFunctionEditor::ENumChange(TObject*) {
    Changed();
}

void TTeeFunctionEditor::CBAlignChange(TObject*) {
    Changed();
}

void TTeeFunctionEditor::ApplyFormChanges() {
    // A combo with no selection (-1) stores the first alignment.
    IFunction->SetPeriodAlign(TFunctionPeriodAlign(std::max(0, CBAlign->ItemIndex())));
    // Indices 0 and 1 both store psNumPoints and differ only by the period. The empty edit of
    // index 0 fails to parse and stores 0, and SetFunction later maps 0 back to index 0.
    IFunction->SetPeriodStyle(CBStyle->ItemIndex() == 2 ? psRange : psNumPoints);
    double period = 0;
    if (!TryStrToFloat(ENum->Text(), period)) period = 0;
    IFunction->SetPeriod(period);
}

void TTeeFunctionEditor::BChangeClick(TObject*) {
    // The dialog belongs to no component: the series page frees this form, and whatever it
    // owned, when its series goes, which the dialog's loop lets happen. It opens over the
    // window the user works in, the one that holds this form.
    std::unique_ptr<TAxisIncrement> dialog(new TAxisIncrement(nullptr));
    dialog->AfterConstruction();
    dialog->SetCaption(TeeMsg_PeriodRange);
    // The function's own series comes first, else the owner's series when no function exists yet.
    TChartSeries* series = IFunction ? IFunction->ParentSeries() : nullptr;
    if (!series)
        if (auto* owner = dynamic_cast<TBaseSourceEditor*>(Owner())) series = owner->TheSeries;
    auto* source = series ? dynamic_cast<TChartSeries*>(series->DataSource()) : nullptr;
    // The dialog is date-time only when the source is a series whose X values are date-times; any
    // other source gives a plain number.
    dialog->IsDateTime = source && source->XValues()->DateTime();
    dialog->IsExact = true;
    // Typed text comes first, falling back to the stored period when the text is not a number.
    dialog->Increment = StrToFloatDef(ENum->Text(), IFunction ? IFunction->Period() : 0);
    dialog->IStep = FindDateTimeStep(dialog->Increment);
    dialog->SetPosition(poOwnerFormCenter);
    TeeTranslateControl(dialog.get());
    const TComponentWatch watch{this};
    if (dialog->ShowModal() != mrOk || !watch.Alive(this)) return;
    // The result goes only into the edit; the close query stores it in the function like a typed
    // period.
    ENum->SetText(FloatToStr(dialog->Increment));
    Changed();
}

// ---- average -------------------------------------------------------------------------------

TAverageFuncEditor::TAverageFuncEditor(TComponent* AOwner) : TTeeFunctionEditor(AOwner) {}

void TAverageFuncEditor::SetFunction() {
    TTeeFunctionEditor::SetFunction();
    // The base fills style, period and alignment first; the null option is read only from an
    // average function.
    if (auto* average = dynamic_cast<TAverageTeeFunction*>(IFunction.Get()))
        CBNulls->SetChecked(average->IncludeNulls());
}

void TAverageFuncEditor::ApplyFormChanges() {
    TTeeFunctionEditor::ApplyFormChanges();
    if (auto* average = dynamic_cast<TAverageTeeFunction*>(IFunction.Get()))
        average->SetIncludeNulls(CBNulls->Checked());
}

void TAverageFuncEditor::CBNullsClick(TObject*) {
    Changed();
}

// ---- custom function -----------------------------------------------------------------------

TCustomFunctionEditor::TCustomFunctionEditor(TComponent* AOwner) : TBaseFunctionEditor(AOwner) {}

void TCustomFunctionEditor::SetFunction() {
    auto* custom = dynamic_cast<TCustomTeeFunction*>(IFunction.Get());
    if (!custom) return;
    EStart->SetText(FloatToStr(custom->StartX()));
    EStep->SetText(FloatToStr(custom->Period()));
    ENum->SetText(IntToStr(custom->NumPoints()));
}

void TCustomFunctionEditor::ApplyFormChanges() {
    auto* custom = dynamic_cast<TCustomTeeFunction*>(IFunction.Get());
    if (!custom) return;
    // Every box is read before any is stored: a bad one changes nothing.
    const double start = StrToFloat(EStart->Text());
    const double step = StrToFloat(EStep->Text());
    const int count = StrToInt(ENum->Text());
    custom->SetStartX(start);
    custom->SetPeriod(step);
    custom->SetNumPoints(count);
}

void TCustomFunctionEditor::EditChange(TObject*) {
    Changed();
}
