/*
 * Edits an axis' desired increment in a modal dialog and turns increments into text.
 * ChangeIncrement loads the dialog with the axis' increment, its date-time flag, its exactness and
 * the matching standard step. It then shows the dialog and writes the result back only after OK,
 * and only while a TAxisWatch finds the axis still where it was. In the dialog, the radio group
 * chooses either a standard date-time step from CBSteps or a custom text in ECustom. BOkClick
 * parses that choice into Increment and reports bad text instead of closing.
 */
#include "chart/editor/AxisIncrement.h"

#include "chart/editor/AxisMaxMin.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/RadioGroup.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatText.h"

#include <cmath>
#include <memory>

ORVO_IMPLEMENT_CLASS(TAxisIncrement, TForm)

ORVO_PUBLISHED(TAxisIncrement) {
    using S = TAxisIncrement;
    P.Field("CBExact", &S::CBExact);
    P.Field("RadioGroup1", &S::RadioGroup1);
    P.Field("CBSteps", &S::CBSteps);
    P.Field("ECustom", &S::ECustom);
    P.Field("LCustom", &S::LCustom);
    P.Field("BOk", &S::BOk);
    P.Field("BCancel", &S::BCancel);
    P.Method("FormShow", &S::FormShow);
    P.Method("RadioGroup1Click", &S::RadioGroup1Click);
    P.Method("CBExactClick", &S::CBExactClick);
    P.Method("CBStepsChange", &S::CBStepsChange);
    P.Method("BOkClick", &S::BOkClick);
}

namespace {
// Item indices of RadioGroup1.
constexpr int kStandard = 0;
constexpr int kCustom = 1;
} // namespace

TAxisIncrement::TAxisIncrement(TComponent* AOwner) : TForm(AOwner) {}

String DateTimeIncrementText(double Increment) {
    // An increment of zero or less shows as the one-second step.
    if (Increment <= 0) return TimeToStr(DateTimeStep[dtOneSecond]);
    // For example, 2.0 gives "2" alone, while 1.25 gives "1" followed by the time text of 0.25,
    // six hours.
    if (Increment >= 1) {
        const double days = std::trunc(Increment);
        String s = FloatToStr(days);
        const double fraction = Increment - days;
        if (fraction != 0) s += QLatin1Char(' ') + TimeToStr(fraction);
        return s;
    }
    return TimeToStr(Increment);
}

String GetIncrementText(TComponent* AOwner, double Increment, bool IsDateTime, bool Exact,
                        const String& Format) {
    if (IsDateTime) {
        const TDateTimeStep step = FindDateTimeStep(Increment);
        // Only an exact increment that matches a standard step is named; anything else is shown as
        // a number.
        if (Exact && step != dtNone) {
            // The step names are the dialog's: read from its form resource.
            std::unique_ptr<TAxisIncrement> dialog(new TAxisIncrement(AOwner));
            // The dialog is never shown; it is freed on return.
            dialog->AfterConstruction();
            // A step's enum value is its index in CBSteps, as in FormShow and CBStepsChange.
            return dialog->CBSteps->Items()->Strings(int(step));
        }
        return DateTimeIncrementText(Increment);
    }
    const String text = FormatFloat(Format, Increment);
    // A format that rounds the step away would hide it: then the plain number.
    if (StrToFloatDef(text, 0) != Increment) return FloatToStr(Increment);
    return text;
}

void TAxisIncrement::SetEditText() {
    ECustom->SetText(DateTimeIncrementText(Increment));
}

void TAxisIncrement::FormShow(TObject*) {
    // Exactness is offered only for date-time axes.
    CBExact->SetVisible(IsDateTime);
    CBExact->SetChecked(IsExact);
    if (IsDateTime) {
        ECustom->SetHint(TeeMsg_EnterDateTime);
        SetEditText();
        // An exact increment that is a standard step opens on the step list with the custom box
        // emptied; otherwise the dialog opens on the custom text with no step chosen.
        if (IsExact && IStep != dtNone) {
            RadioGroup1->SetItemIndex(kStandard);
            CBSteps->SetItemIndex(int(IStep));
            ECustom->SetText(String());
            ECustom->SetEnabled(false);
            CBSteps->SetEnabled(true);
            if (CBSteps->CanFocus()) CBSteps->SetFocus();
        } else {
            RadioGroup1->SetItemIndex(kCustom);
            CBSteps->SetItemIndex(-1);
            CBSteps->SetEnabled(false);
        }
    } else {
        CBSteps->SetVisible(false);
        RadioGroup1->SetVisible(false);
        RadioGroup1->SetItemIndex(kCustom);
        ECustom->SetHint(String());
        ECustom->SetText(FloatToStr(Increment));
        // Plain numbers hide the step list and the radio group, so the box moves up to 40 and the
        // label keeps its distance above it.
        const int labelGap = ECustom->Top() - LCustom->Top();
        ECustom->SetTop(40);
        LCustom->SetTop(40 - labelGap);
        ECustom->SelectAll();
        if (ECustom->CanFocus()) ECustom->SetFocus();
    }
    // Exactness can be toggled only while the standard choice is selected.
    CBExact->SetEnabled(RadioGroup1->ItemIndex() == kStandard);
}

void TAxisIncrement::RadioGroup1Click(TObject*) {
    if (RadioGroup1->ItemIndex() == kStandard) {
        ECustom->SetEnabled(false);
        CBExact->SetChecked(true);
        CBExact->SetEnabled(true);
        IsExact = true;
        CBSteps->SetEnabled(true);
        // With no matching step the list opens on its first item, and IStep follows so that OK
        // takes that step.
        CBSteps->SetItemIndex(IStep == dtNone ? 0 : int(IStep));
        if (IStep == dtNone) IStep = TDateTimeStep(0);
        if (CBSteps->CanFocus()) CBSteps->SetFocus();
    } else {
        ECustom->SetEnabled(true);
        CBExact->SetChecked(false);
        CBExact->SetEnabled(false);
        IsExact = false;
        CBSteps->SetEnabled(false);
        SetEditText();
        if (ECustom->CanFocus()) ECustom->SetFocus();
    }
}

void TAxisIncrement::CBExactClick(TObject*) {
    if (CBExact->Checked()) {
        IsExact = true;
        return;
    }
    IsExact = false;
    if (RadioGroup1->ItemIndex() != kCustom) RadioGroup1->SetItemIndex(kCustom);
    ECustom->SetEnabled(true);
    SetEditText();
    if (ECustom->CanFocus()) ECustom->SetFocus();
}

void TAxisIncrement::CBStepsChange(TObject*) {
    // An index of -1, nothing chosen, keeps the previous step.
    if (CBSteps->ItemIndex() >= 0) IStep = TDateTimeStep(CBSteps->ItemIndex());
}

void TAxisIncrement::BOkClick(TObject*) {
    // StrToFloat and StrToTime throw on bad text; the message is then shown and the dialog stays
    // open with no modal result set.
    try {
        if (!IsDateTime) {
            Increment = double(StrToFloat(ECustom->Text()));
        } else if (RadioGroup1->ItemIndex() == kCustom) {
            const String text = ECustom->Text().trimmed();
            // A blank splits days from a time; for example, "2 12:00:00" gives 2 plus half a day,
            // 2.5.
            const int blank = text.indexOf(QLatin1Char(' '));
            double number = 0;
            if (blank >= 0) {
                Increment = double(StrToFloat(text.left(blank))) + StrToTime(text.mid(blank + 1).trimmed());
            } else if (TryStrToFloat(text, number)) {
                Increment = number;
            } else {
                TDateTime time = 0;
                Increment = TryStrToTime(text, time) ? double(time) : double(StrToFloat(text));
            }
        } else {
            const int step = CBSteps->ItemIndex();
            // With no item chosen, the step in IStep is used, or the first step when IStep is
            // dtNone.
            Increment = DateTimeStep[std::size_t(step < 0 ? int(IStep == dtNone ? 0 : IStep) : step)];
        }
    } catch (const Exception& e) {
        TeeShowIncorrect(e.Message);
        return;
    }
    SetModalResult(mrOk);
}

// Records what is needed later to tell whether this is still the same axis on the same chart: the
// chart, whether the chart listed the axis, its collection and its ID.
TAxisWatch::TAxisWatch(TChartAxis* Axis)
    : FAxis(Axis), FChart(Axis ? Axis->ParentChart() : nullptr),
      FListed(FChart && FChart->Axes()->IndexOf(Axis) >= 0), FCollection(Axis ? Axis->Collection() : nullptr),
      FID(Axis ? Axis->ID() : 0), FWatch{FChart} {}

// With no chart at the start there is nothing to compare, so only a null axis fails, and a chart
// freed since then fails. An axis the chart did not list at the start is checked no further. A
// listed axis must still be listed, in the same collection and, where there is a collection, with
// the same ID.
bool TAxisWatch::Alive() const {
    if (!FAxis) return false;
    if (!FChart) return true;
    if (!FWatch.Alive(FChart)) return false;
    if (!FListed) return true;
    if (FChart->Axes()->IndexOf(FAxis) < 0) return false;
    return FAxis->Collection() == FCollection && (!FCollection || FAxis->ID() == FID);
}

bool TAxisIncrement::ChangeIncrement(TComponent*, TChartAxis* Axis) {
    // Owned by nothing that may go while it shows (the page that opens it may).
    std::unique_ptr<TAxisIncrement> dialog(new TAxisIncrement(nullptr));
    dialog->AfterConstruction();
    String name;
    // The title goes into the caption only for a TCustomChart; otherwise the name stays empty.
    if (auto* chart = dynamic_cast<TCustomChart*>(Axis->ParentChart())) name = chart->AxisTitleOrName(Axis);
    dialog->SetCaption(Format(TeeMsg_DesiredIncrement, {name}));
    dialog->IsDateTime = Axis->IsDateTime();
    dialog->IsExact = Axis->ExactDateTime();
    dialog->Increment = Axis->DesiredIncrement();
    // The step FindDateTimeStep finds for the increment, which FormShow selects when the increment
    // is exact.
    dialog->IStep = FindDateTimeStep(Axis->DesiredIncrement());
    PositionToCenter(dialog.get());
    TeeTranslateControl(dialog.get());
    // Taken before ShowModal, since other code may free or move the axis while the dialog shows;
    // an axis found dead afterwards is left untouched.
    const TAxisWatch watch(Axis);
    if (dialog->ShowModal() != mrOk || !watch.Alive()) return false;
    Axis->SetDesiredIncrement(dialog->Increment);
    Axis->SetExactDateTime(dialog->IsExact);
    return true;
}
