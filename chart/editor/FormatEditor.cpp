/*
 * Edits a display format string as a number format built from checkboxes and two counters, a date
 * format, a geographic format or free custom text. Change creates the dialog, hands it the current
 * text in Format and, on OK, returns TheFormat. FormShow parses Format into the controls: it picks
 * date or geo when the text is one of their entries, otherwise it takes apart percent, currency,
 * thousands and decimals, and falls back to custom text. The radio and checkbox handlers keep one
 * choice active, and tmpChanging marks control changes made by code so those handlers return
 * early.
 */
#include "chart/editor/FormatEditor.h"

#include "chart/engine/panel/PanelFunctions.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/UpDown.h"
#include "platform/rtl/FormatSettings.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TFormatEditor, TForm)

ORVO_PUBLISHED(TFormatEditor) {
    P.Field("Panel1", &TFormatEditor::Panel1);
    P.Field("Label1", &TFormatEditor::Label1);
    P.Field("Label2", &TFormatEditor::Label2);
    P.Field("RBInteger", &TFormatEditor::RBInteger);
    P.Field("CBPercent", &TFormatEditor::CBPercent);
    P.Field("CBThousands", &TFormatEditor::CBThousands);
    P.Field("CBCurrency", &TFormatEditor::CBCurrency);
    P.Field("CBFixedDecimals", &TFormatEditor::CBFixedDecimals);
    P.Field("Edit1", &TFormatEditor::Edit1);
    P.Field("UpDown1", &TFormatEditor::UpDown1);
    P.Field("Edit2", &TFormatEditor::Edit2);
    P.Field("UpDown2", &TFormatEditor::UpDown2);
    P.Field("GroupBox1", &TFormatEditor::GroupBox1);
    P.Field("RBDate", &TFormatEditor::RBDate);
    P.Field("CBDate", &TFormatEditor::CBDate);
    P.Field("RBGeo", &TFormatEditor::RBGeo);
    P.Field("CBGeo", &TFormatEditor::CBGeo);
    P.Field("RBCustom", &TFormatEditor::RBCustom);
    P.Field("CBCustom", &TFormatEditor::CBCustom);
    P.Field("Panel2", &TFormatEditor::Panel2);
    P.Field("BOK", &TFormatEditor::BOK);
    P.Field("BCancel", &TFormatEditor::BCancel);
    P.Method("FormShow", &TFormatEditor::FormShow);
    P.Method("RBIntegerClick", &TFormatEditor::RBIntegerClick);
    P.Method("CBPercentClick", &TFormatEditor::CBPercentClick);
    P.Method("ChoiceClick", &TFormatEditor::ChoiceClick);
    P.Method("CBDateChange", &TFormatEditor::CBDateChange);
    P.Method("CBGeoChange", &TFormatEditor::CBGeoChange);
    P.Method("CBCustomChange", &TFormatEditor::CBCustomChange);
}

namespace {

// The geographic formats offered; in the first four a double quote follows the seconds.
const char* const GeoFormats[] = {"ddd\u00B0 mm' ss\".zzz",
                                  "ddd mm' ss\".zzz",
                                  "ddd deg mm' ss\".zzz",
                                  "ddd mm' ss\".zzz",
                                  "ddd mm ss.zzz",
                                  "ddd mm ss",
                                  "ddd mm",
                                  "ddd\u00B0",
                                  "ddd"};

// Empty for a count of zero or less, so callers may pass differences such as 3 - F without
// checking them.
String Repeat(QChar C, int Count) {
    return Count > 0 ? String(Count, C) : String();
}

// Adds S only when it is non-empty and not already listed, so locale formats and given texts never
// duplicate an entry.
void AddMissing(TStrings* Items, const String& S) {
    if (!S.isEmpty() && Items->IndexOf(S) < 0) Items->Add(S);
}

} // namespace

TFormatEditor::TFormatEditor(TComponent* AOwner) : TForm(AOwner) {}

void TFormatEditor::AfterConstruction() {
    TForm::AfterConstruction();
    // The locale's short date and time formats join the date list, so FormShow recognises a format
    // equal to either as a date format.
    AddMissing(CBDate->Items(), FormatSettings.ShortDateFormat);
    AddMissing(CBDate->Items(), FormatSettings.ShortTimeFormat);
}

// Returns whether the user pressed OK; on Cancel, Result gets the unchanged Format. A false
// AllowDates hides the date choice. The first parameter is not used.
bool TFormatEditor::Change(TComponent*, const String& Format, String& Result, bool AllowDates,
                           TObject* Edited) {
    // Created without an owner and freed by the unique_ptr on return; AfterConstruction is called
    // here before any control is touched.
    std::unique_ptr<TFormatEditor> Dialog(new TFormatEditor(nullptr));
    Dialog->AfterConstruction();
    Dialog->AddEdited(Edited);
    Dialog->Format = Format;
    Dialog->RBDate->SetVisible(AllowDates);
    Dialog->CBDate->SetVisible(AllowDates);
    const bool ok = Dialog->ShowModal() == mrOk;
    Result = ok ? Dialog->TheFormat() : Format;
    return ok;
}

// Concatenates an optional currency symbol, the integer digits (UpDown2 forced digits F), the
// decimals (UpDown1 digits D) and an optional percent sign. E.g. with ',' and '.' as separators,
// thousands checked, F = 2 and D = 1 fixed: 3 - F = 1 gives "#,#", two zeros make "#,#00", and the
// decimals give "#,#00.0". For F of 4 or more the zeros fill the group, e.g. F = 5 gives "00,000".
String TFormatEditor::NumberFormat() const {
    String S = CBCurrency->Checked() ? FormatSettings.CurrencyString : String();
    const QChar Thousand = FormatSettings.ThousandSeparator;
    const int F = UpDown2->Position();
    if (F > 0) {
        if (CBThousands->Checked()) {
            if (F < 4)
                S += u'#' + String(Thousand) + Repeat(u'#', 3 - F) + Repeat(u'0', F);
            else
                S += Repeat(u'0', F - 3) + Thousand + QStringLiteral("000");
        } else {
            S += Repeat(u'0', F);
        }
    } else {
        S += CBThousands->Checked() ? QStringLiteral("#,###") : QStringLiteral("#");
    }
    const int D = UpDown1->Position();
    if (D > 0) S += FormatSettings.DecimalSeparator + Repeat(CBFixedDecimals->Checked() ? u'0' : u'#', D);
    if (CBPercent->Checked()) S += u'%';
    return S;
}

// An enabled custom combo wins over every radio button; with no choice checked the result is
// empty.
String TFormatEditor::TheFormat() const {
    if (CBCustom->Enabled()) return CBCustom->Text();
    if (RBInteger->Checked()) return NumberFormat();
    if (RBDate->Checked()) return CBDate->Text();
    if (RBGeo->Checked()) return CBGeo->Text();
    return {};
}

// Shows Text in Combo, adding it to the list if missing, and checks Radio. tmpChanging is saved
// and restored rather than cleared, because FormShow calls this while it is already raised.
void TFormatEditor::ChooseCombo(TRadioButton* Radio, TComboBox* Combo, const String& Text) {
    Combo->SetEnabled(true);
    AddMissing(Combo->Items(), Text);
    Combo->SetText(Text);
    const bool Was = tmpChanging;
    tmpChanging = true;
    Radio->SetChecked(true);
    RBInteger->SetChecked(false);
    tmpChanging = Was;
    if (Combo->CanFocus()) Combo->SetFocus();
}

void TFormatEditor::FormShow(TObject*) {
    const String Given = Format;
    CBCustom->Items()->Clear();
    CBCustom->Items()->Add(QStringLiteral("#.#"));
    CBCustom->Items()->Add(QStringLiteral("0.0%"));
    CBGeo->Items()->Clear();
    for (const char* G : GeoFormats)
        CBGeo->Items()->Add(QString::fromUtf8(G));

    // IsDate and IsGeo carry the last choice made in ChoiceClick, so a date or geo format that is
    // not in the lists still opens as one; otherwise only a text matching a listed entry picks
    // that kind.
    if (IsDate || CBDate->Items()->IndexOf(Given) >= 0) {
        ChooseCombo(RBDate, CBDate, Given);
        IsDate = true;
    } else if (IsGeo || CBGeo->Items()->IndexOf(Given) >= 0) {
        ChooseCombo(RBGeo, CBGeo, Given);
        IsGeo = true;
    } else {
        // Checking the boxes while reading the format is no choice of the user's.
        tmpChanging = true;
        // Each recognised part is removed from S as it is read. E.g. "#,##0.00" with ',' and '.':
        // the comma checks thousands and leaves "###0.00"; the decimal part gives D = 2, fixed
        // because its first digit is '0', and leaves "###0"; F is then 1, and NumberFormat
        // rebuilds "#,##0.00".
        String S = Given;
        if (S.contains(u'%')) {
            CBPercent->SetChecked(true);
            S.remove(u'%');
        }
        // An empty currency string is no currency: every text would seem to contain it.
        const String Currency = FormatSettings.CurrencyString;
        if (!Currency.isEmpty() && S.contains(Currency)) {
            CBCurrency->SetChecked(true);
            S.remove(Currency);
        }
        // Only the first thousands separator is removed; a second one stays in S.
        const int ThousandAt = S.indexOf(FormatSettings.ThousandSeparator);
        if (ThousandAt >= 0) {
            CBThousands->SetChecked(true);
            S.remove(ThousandAt, 1);
        }
        const int DecimalAt = S.indexOf(FormatSettings.DecimalSeparator);
        if (DecimalAt >= 0) {
            RBInteger->SetChecked(true);
            int D = 0;
            // D counts only the unbroken run of '#' and '0' right after the separator; any other
            // character after it stays in S.
            while (DecimalAt + 1 + D < S.size() &&
                   (S[DecimalAt + 1 + D] == u'#' || S[DecimalAt + 1 + D] == u'0'))
                ++D;
            UpDown1->SetPosition(D);
            CBFixedDecimals->SetChecked(D >= 1 && S[DecimalAt + 1] == u'0');
            S.remove(DecimalAt, D + 1);
        }
        // Any character left in S other than '#' and '0' makes the whole given text a custom
        // format, shown unchanged. An empty format reaches the integer branch with no forced
        // digits.
        bool Custom = false;
        for (QChar C : S)
            if (C != u'#' && C != u'0') Custom = true;
        if (Custom) {
            ChooseCombo(RBCustom, CBCustom, Given);
        } else {
            RBInteger->SetChecked(true);
            UpDown2->SetPosition(int(S.count(u'0')));
        }
        EnablePercent();
        tmpChanging = false;
        // Restores the given text in case a change handler fired by the control changes above
        // rewrote Format.
        Format = Given;
    }
    TeeTranslateControl(this);
}

// Percent excludes thousands grouping and currency: checking it clears and disables both boxes,
// and unchecking it enables them again.
void TFormatEditor::EnablePercent() {
    const bool Percent = CBPercent->Checked();
    if (Percent) {
        CBThousands->SetChecked(false);
        CBCurrency->SetChecked(false);
    }
    CBThousands->SetEnabled(!Percent);
    CBCurrency->SetEnabled(!Percent);
}

void TFormatEditor::CBPercentClick(TObject*) {
    const bool Was = tmpChanging;
    tmpChanging = true; // unchecking the two boxes is no choice of the user's
    EnablePercent();
    tmpChanging = Was;
}

// When integer is picked, the other three radio buttons are cleared here under tmpChanging so
// their own click handlers do nothing, then ChoiceClick updates the rest once.
void TFormatEditor::RBIntegerClick(TObject* Sender) {
    if (tmpChanging || !RBInteger->Checked()) return;
    tmpChanging = true;
    RBDate->SetChecked(false);
    RBGeo->SetChecked(false);
    RBCustom->SetChecked(false);
    tmpChanging = false;
    ChoiceClick(Sender);
}

// Acts only on choices made by the user. It records IsDate and IsGeo for the next FormShow,
// enables only the combo of the checked choice, and gives an empty date or geo combo a default
// text: the locale's short date format or the first geo format.
void TFormatEditor::ChoiceClick(TObject*) {
    if (tmpChanging) return;
    IsDate = RBDate->Checked();
    IsGeo = RBGeo->Checked();
    if (RBDate->Checked() || RBGeo->Checked() || RBCustom->Checked()) {
        tmpChanging = true;
        RBInteger->SetChecked(false);
        tmpChanging = false;
    }
    CBDate->SetEnabled(RBDate->Checked());
    CBGeo->SetEnabled(RBGeo->Checked());
    CBCustom->SetEnabled(RBCustom->Checked());
    TComboBox* Focus = nullptr;
    if (RBDate->Checked()) {
        if (CBDate->Text().isEmpty()) CBDate->SetText(FormatSettings.ShortDateFormat);
        Focus = CBDate;
    } else if (RBGeo->Checked()) {
        if (CBGeo->Text().isEmpty())
            CBGeo->SetText(CBGeo->Items()->Count() > 0 ? CBGeo->Items()->Strings(0) : String());
        Focus = CBGeo;
    } else {
        // Reached for both integer and custom; percent is offered only while the custom combo is
        // disabled.
        CBPercent->SetEnabled(!CBCustom->Enabled());
        // A custom text starts from the number format the controls give.
        if (CBCustom->Enabled() && CBCustom->Text().isEmpty()) CBCustom->SetText(NumberFormat());
        Focus = CBCustom;
    }
    // Focus is never null here; when integer is chosen, the disabled custom combo is not focused.
    if (Focus->Enabled() && Focus->CanFocus()) Focus->SetFocus();
}

void TFormatEditor::CBDateChange(TObject*) {
    // Format follows each combo edit, so it holds the last text typed into any of the three
    // combos.
    Format = CBDate->Text();
}

void TFormatEditor::CBGeoChange(TObject*) {
    Format = CBGeo->Text();
}

void TFormatEditor::CBCustomChange(TObject*) {
    Format = CBCustom->Text();
}
