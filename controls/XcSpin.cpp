/*
 * Implements a spin edit: a masked text edit whose text holds an integer, float or hex number that
 * arrow keys, the mouse wheel or attached buttons step by Increment. It also implements the two
 * kinds of buttons the edit can host. The standard kind is a TXcUpDown held at position 0, so each
 * press only reports a direction. The diagonal and classic kinds are a painted TXcSpinButton whose
 * halves fire OnTopClick/OnBottomClick and repeat from a timer while held. All value traffic goes
 * through GetValue, which parses the text, and SetValue, which clamps and reformats it; the
 * FChanging flag keeps these rewrites from re-entering Change.
 */
#include "controls/XcSpin.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/IntText.h"
#include "platform/rtl/SysMath.h"
#include "storage/support/XcGraphUtils.h"
#include "storage/support/XcStrUtils.h"

#include <algorithm>
#include <cmath>
#include <memory>

ORVO_IMPLEMENT_CLASS(TXcSpinButton, TXcExGraphicControl)
ORVO_IMPLEMENT_CLASS(TXcUpDown, TCustomUpDown)
ORVO_IMPLEMENT_CLASS(TXcCustomSpinEdit, TXcExCustomMaskEdit)
ORVO_IMPLEMENT_CLASS(TXcSpinEdit, TXcCustomSpinEdit)
ORVO_IMPLEMENT_ENUM_TYPE(TSpinValueType, "vtInteger", "vtFloat", "vtHex")
ORVO_IMPLEMENT_ENUM_TYPE(TSpinButtonKind, "bkStandard", "bkDiagonal", "bkClassic")
ORVO_IMPLEMENT_ENUM_TYPE(TXcCheckOption, "coCheckOnChange", "coCheckOnExit", "coCropBeyondLimit")
ORVO_IMPLEMENT_SET_TYPE(TXcCheckOptions, TXcCheckOption)
ORVO_IMPLEMENT_ENUM_TYPE(TXcSpinButtonStyle, "sbsDefault", "sbsClassic")

int SpinButtonWidth() {
    // Buttons are never wider than 15 pixels, even when the system scroll bar is wider.
    return std::min(GetSystemMetrics(SM_CXVSCROLL), 15);
}

// ---- TXcSpinButton -------------------------------------------------------------------------

TXcSpinButton::TXcSpinButton(TComponent* AOwner)
    : TXcExGraphicControl(AOwner), FUpGlyph(new TBitmap), FDownGlyph(new TBitmap) {
    // Clicks are not delivered as click events; the button reports its own
    // OnTopClick/OnBottomClick from MouseDown and the repeat timer instead.
    FControlStyle = FControlStyle - TControlStyle{csClickEvents, csDoubleClicks};
    SetBounds(0, 0, 20, 20);
    // Each button counts as one client of the shared bitmap manager for its whole life; the
    // destructor removes that client again.
    TSpinButtonBitmapsManager::NeedInstance()->AddClient();
}

TXcSpinButton::~TXcSpinButton() {
    // The bitmap set is let go before the manager client is removed, so the set's client count
    // drops while the manager still exists.
    ReleaseBitmaps();
    if (TSpinButtonBitmapsManager* manager = TSpinButtonBitmapsManager::Instance()) manager->RemoveClient();
    delete FUpGlyph;
    delete FDownGlyph;
}

void TXcSpinButton::SetButtonStyle(TXcSpinButtonStyle Value) {
    if (Value == FButtonStyle) return;
    FButtonStyle = Value;
    // The cached bitmap set was built for the old style, so it is dropped here and Paint fetches a
    // matching one.
    ReleaseBitmaps();
    Invalidate();
}

void TXcSpinButton::SetUpGlyph(TBitmap* Value) {
    FUpGlyph->Assign(Value);
    ReleaseBitmaps();
    Invalidate();
}

void TXcSpinButton::SetDownGlyph(TBitmap* Value) {
    FDownGlyph->Assign(Value);
    ReleaseBitmaps();
    Invalidate();
}

void TXcSpinButton::SetFocusControl(TWinControl* Value) {
    if (Value == FFocusControl) return;
    if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
    FFocusControl = Value;
    // The free notification lets Notification clear FFocusControl when that control is destroyed,
    // so MouseDown never focuses a freed control.
    if (Value) Value->FreeNotification(this);
}

void TXcSpinButton::Notification(TComponent* AComponent, TOperation Operation) {
    TXcExGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TXcSpinButton::SetDown(TSpinButtonState Value) {
    if (Value == FDown) return;
    FDown = Value;
    Invalidate();
}

bool TXcSpinButton::InBottomHalf(int X, int Y) const {
    // Width is kept at least 1 so the diagonal test below never divides by zero on a zero-width
    // button.
    const int w = std::max(1, Width()), h = Height();
    if (FButtonStyle == sbsClassic) return Y > h / 2;
    // The diagonal runs from bottom-left to top-right. For example, with w=20 and h=20, at X=5 the
    // threshold is 20-20*5/20=15, so only Y above 15 counts as bottom; at X=15 the threshold falls
    // to 5.
    return Y > h - h * X / w;
}

// A dialog a step's handler opens belongs to this button, as a click's does, whether the
// press or the repeat timer made the step.
void TXcSpinButton::TopClick() {
    const platform::detail::TInputScope scope{this};
    OnTopClick.FireOrStop(this, this);
}

void TXcSpinButton::BottomClick() {
    const platform::detail::TInputScope scope{this};
    OnBottomClick.FireOrStop(this, this);
}

void TXcSpinButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TXcExGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    // Pressing the button moves focus to the edit it serves, so the stepped value is shown in a
    // focused editor.
    if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() && !FFocusControl->Focused())
        FFocusControl->SetFocus();
    if (FDown == sbNotDown) {
        FLastDown = InBottomHalf(X, Y) ? sbBottomDown : sbTopDown;
        SetDown(FLastDown);
        if (FLastDown == sbBottomDown)
            BottomClick();
        else
            TopClick();
        // When the click handler has taken the mouse capture away (for example by opening a
        // dialog), no release will follow, so the half is raised at once.
        if (!MouseCapture()) SetDown(sbNotDown);
        if (!FRepeatTimer) {
            FRepeatTimer = new TTimer(this);
            FRepeatTimer->SetOnTimer(TNotifyEvent(this, &TXcSpinButton::TimerExpired));
        }
        // The timer is stopped and restarted so a fresh press always waits the full
        // InitRepeatPause before the first repeat.
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetInterval(Cardinal(FInitRepeatPause));
        FRepeatTimer->SetEnabled(true);
    }
    // FDragging is set even when a half was already down, so MouseMove and MouseUp keep tracking
    // this press.
    FDragging = true;
}

void TXcSpinButton::MouseMove(TShiftState Shift, int X, int Y) {
    TXcExGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    const bool inside = X >= 0 && X < Width() && Y >= 0 && Y < Height();
    TSpinButtonState now = sbNotDown;
    if (inside) {
        const TSpinButtonState half = InBottomHalf(X, Y) ? sbBottomDown : sbTopDown;
        // Back on the half pressed last presses it again; the other half releases it.
        now = half == FLastDown ? half : sbNotDown;
    }
    SetDown(now);
}

void TXcSpinButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TXcExGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!FDragging) return;
    FDragging = false;
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
    // Leaving the button while held raises it, and coming back onto the pressed half presses it
    // again, but repeats never switch halves.
    if (X >= 0 && X < Width() && Y >= 0 && Y < Height()) SetDown(sbNotDown);
    SetDown(sbNotDown);
}

void TXcSpinButton::TimerExpired(TObject*) {
    // The first tick switches the timer to the faster RepeatPause. With the published defaults,
    // steps come 400 ms after the press and then every 100 ms.
    FRepeatTimer->SetInterval(Cardinal(FRepeatPause));
    // The timer keeps running while the half is raised or the capture is lost; ticks then do
    // nothing, so returning to the pressed half resumes repeating.
    if (FDown == sbNotDown || !MouseCapture()) return;
    // The step's handler may see the button go (with its form, while a question it asked
    // shows): its timer went with it then.
    const TComponentWatch self{this};
    try {
        if (FDown == sbBottomDown)
            BottomClick();
        else
            TopClick();
    } catch (...) {
        // On a failing step the timer is stopped so the error does not repeat on every tick, but
        // only if the handler left the button alive.
        if (self.Alive(this)) FRepeatTimer->SetEnabled(false);
        throw;
    }
}

void TXcSpinButton::ReleaseBitmaps() {
    if (!FBitmaps) return;
    TSpinButtonBitmaps* old = FBitmaps;
    // The field is cleared before the client is removed, so the button never holds a set it no
    // longer counts as a client of.
    FBitmaps = nullptr;
    old->RemoveClient();
}

void TXcSpinButton::Paint() {
    // A disabled button cannot stay in a drag.
    if (!Enabled()) FDragging = false;
    // Custom glyphs change which bitmap set is wanted, so they are part of the look compared
    // below.
    const bool custom = !FUpGlyph->Empty() || !FDownGlyph->Empty();
    // The set of the current look; a set of another size or look is let go.
    if (FBitmaps && FBitmaps->CompareWith(Width(), Height(), custom, FButtonStyle) != 0) ReleaseBitmaps();
    if (!FBitmaps) {
        FBitmaps =
            TSpinButtonBitmapsManager::NeedInstance()->WantButtons(Width(), Height(), custom, FButtonStyle);
        FBitmaps->AddClient();
    }
    TCanvas* c = Canvas();
    FBitmaps->Draw(c, FDown, FMouseInBottomBtn, FMouseInTopBtn, Enabled());
    // Custom glyphs are drawn on top of the plain button set.
    if (custom) FBitmaps->DrawGlyphs(c, FDown, FDownGlyph, FUpGlyph, Enabled());
}

// ---- TXcUpDown -----------------------------------------------------------------------------

TXcUpDown::TXcUpDown(TComponent* AOwner) : TCustomUpDown(AOwner) {
    SetOrientation(udVertical);
    // The range -1..1 around position 0 lets the control step both ways, and Click puts it back to
    // 0 after each press.
    SetMin(-1);
    SetMax(1);
    SetPosition(0);
}

void TXcUpDown::Click(TUDBtnType Button) {
    OnSpinClick.FireOrStop(this, this, Button);
    // Resetting to 0 keeps the control from ever reaching a limit, so each press reports its
    // direction no matter how many came before.
    SetPosition(0);
}

// ---- TXcCustomSpinEdit ---------------------------------------------------------------------

TXcCustomSpinEdit::TXcCustomSpinEdit(TComponent* AOwner) : TXcExCustomMaskEdit(AOwner) {
    FControlStyle = FControlStyle - TControlStyle{csSetCaption};
    RebuildButtons();
}

TXcCustomSpinEdit::~TXcCustomSpinEdit() {
    // Setting FChanging makes Change return at once, so text changes during teardown fire no
    // OnChange.
    FChanging = true;
}

void TXcCustomSpinEdit::RebuildButtons() {
    // During destruction the owned children are freed with the owner, so nothing is rebuilt.
    if (ComponentState().Contains(csDestroying)) return;
    if (FUpDown) {
        // The handler is detached before the up-down is freed, so freeing it cannot step a
        // half-built or half-destroyed edit.
        FUpDown->OnSpinClick = TUDClickEvent();
        FreeObject(FUpDown);
        FUpDown = nullptr;
    }
    if (FBtnWindow) {
        FreeObject(FBtnWindow);
        FBtnWindow = nullptr;
        FButton = nullptr;
    }
    if (!FShowButton) return;
    if (FButtonKind == bkStandard) {
        FUpDown = new TXcUpDown(this);
        FUpDown->SetParent(this);
        FUpDown->SetWidth(SpinButtonWidth());
        // With right-to-left alignment the buttons sit on the left side of the edit.
        FUpDown->SetAlign(UseRightToLeftAlignment() ? alLeft : alRight);
        FUpDown->OnSpinClick = TUDClickEvent(this, &TXcCustomSpinEdit::UpDownClick);
    } else {
        FBtnWindow = new TCustomControl(this);
        FBtnWindow->SetParent(this);
        FButton = new TXcSpinButton(this);
        FButton->SetParent(FBtnWindow);
        FButton->SetButtonStyle(FButtonKind == bkClassic ? sbsClassic : sbsDefault);
        // FocusControl makes pressing the painted button focus this edit first.
        FButton->SetFocusControl(this);
        FButton->OnTopClick = TNotifyEvent([this](TObject*) { StepUp(); });
        FButton->OnBottomClick = TNotifyEvent([this](TObject*) { StepDown(); });
    }
    PlaceButtons();
}

void TXcCustomSpinEdit::UpDownClick(TObject*, TUDBtnType Button) {
    if (TabStop() && CanFocus() && !Focused()) SetFocus();
    if (Button == btNext)
        StepUp();
    else
        StepDown();
}

int TXcCustomSpinEdit::ButtonAreaWidth() const {
    if (!FShowButton) return 0;
    if (FUpDown) return FUpDown->Width();
    if (FButton) return FButton->Width();
    return SpinButtonWidth();
}

void TXcCustomSpinEdit::PlaceButtons() {
    // Only the diagonal and classic kinds need placing; the standard up-down is positioned by its
    // Align.
    if (!FBtnWindow || !FButton) return;
    const int w = Width(), h = Height();
    if (FButtonKind == bkClassic)
        FBtnWindow->SetBounds(w - SpinButtonWidth() - 4, 0, SpinButtonWidth(), std::max(0, h - 4));
    else
        FBtnWindow->SetBounds(std::max(0, w - h), 0, std::max(0, h - 4), std::max(0, h - 4));
    FButton->SetBounds(1, 1, std::max(0, FBtnWindow->Width() - 1), std::max(0, FBtnWindow->Height() - 1));
    // The high word of the parameter is the right margin, so typed text stops before the buttons.
    // In the 100×24 example the margin is 19 pixels.
    Perform(EM_SETMARGINS, EC_RIGHTMARGIN, LPARAM(ButtonAreaWidth() << 16));
}

void TXcCustomSpinEdit::HandleBoundsChange() {
    PlaceButtons();
}

void TXcCustomSpinEdit::CreateHandle() {
    TXcExCustomMaskEdit::CreateHandle();
    // The button layout and the margin message are applied again once the edit's window exists.
    PlaceButtons();
}

void TXcCustomSpinEdit::HandleEnabledChange() {
    TXcExCustomMaskEdit::HandleEnabledChange();
    if (FUpDown) FUpDown->SetEnabled(Enabled());
    if (FButton) FButton->SetEnabled(Enabled());
}

void TXcCustomSpinEdit::SetShowButton(bool Value) {
    if (Value == FShowButton) return;
    FShowButton = Value;
    RebuildButtons();
}

void TXcCustomSpinEdit::SetButtonKind(TSpinButtonKind Value) {
    if (Value == FButtonKind) return;
    FButtonKind = Value;
    RebuildButtons();
}

Extended TXcCustomSpinEdit::ClampToLimits(Extended X) const {
    Extended result = X;
    // Both checks compare the incoming X, not the clamped result. For example, with MinValue 10,
    // MaxValue 5 and X=7, the result is first set to 10 and then to 5.
    if (FCheckMinValue && X < FMinValue) result = FMinValue;
    if (FCheckMaxValue && X > FMaxValue) result = FMaxValue;
    return result;
}

Extended TXcCustomSpinEdit::ValidateLimits(Extended X, bool RaiseOnError) const {
    const Extended result = ClampToLimits(X);
    // The range error is raised only when a limit is checked, raising was asked for, and clamping
    // changed the value. Otherwise the clamped value is returned silently.
    if ((FCheckMinValue || FCheckMaxValue) && RaiseOnError && result != X)
        throw ERangeError(
            Format(QStringLiteral("Value must be between %0:g and %1:g"), {FMinValue, FMaxValue}));
    return result;
}

bool TXcCustomSpinEdit::CheckMinValueStored() const {
    // With MinValue at 0, the assumed default of CheckMinValue is whether MaxValue is nonzero, and
    // the flag is stored only when it differs from that. A nonzero MinValue is never stored here,
    // because the setter forces the flag on.
    return FMinValue == 0 && FCheckMinValue != (FMaxValue != 0);
}

bool TXcCustomSpinEdit::CheckMaxValueStored() const {
    return FMaxValue == 0 && FCheckMaxValue != (FMinValue != 0);
}

void TXcCustomSpinEdit::SetCheckMinValue(bool Value) {
    // A nonzero MinValue always keeps its check on, whatever is assigned.
    FCheckMinValue = FMinValue != 0 ? true : Value;
    // A CheckMinValue read from a stream turns off the automatic adjustment in
    // SetMinValue/SetMaxValue until Loaded turns it on again, so stream order cannot overwrite it.
    if (ComponentState().Contains(csLoading)) FLCheckMinValue = false;
    // Reassigning the current value clamps and reformats the text under the new check.
    SetValue(GetValue());
}

void TXcCustomSpinEdit::SetCheckMaxValue(bool Value) {
    FCheckMaxValue = FMaxValue != 0 ? true : Value;
    if (ComponentState().Contains(csLoading)) FLCheckMaxValue = false;
    SetValue(GetValue());
}

void TXcCustomSpinEdit::SetMinValue(Extended Value) {
    if (Value == FMinValue) return;
    // crossedZero is true only when the limit moves between zero and nonzero. Changes such as 5 to
    // 7 keep the check flags as they are.
    const bool crossedZero = (Value == 0) != (FMinValue == 0);
    // This is read before FMinValue changes, because CheckMaxValueStored depends on MinValue.
    const bool maxAtDefault = !CheckMaxValueStored();
    FMinValue = Value;
    if (crossedZero && FLCheckMinValue) {
        FCheckMinValue = HasLimits();
        if (maxAtDefault && FLCheckMaxValue) FCheckMaxValue = HasLimits() || FMaxValue != 0;
    }
    SetValue(GetValue());
}

void TXcCustomSpinEdit::SetMaxValue(Extended Value) {
    if (Value == FMaxValue) return;
    const bool crossedZero = (Value == 0) != (FMaxValue == 0);
    const bool minAtDefault = !CheckMinValueStored();
    FMaxValue = Value;
    if (crossedZero && FLCheckMaxValue) {
        FCheckMaxValue = HasLimits();
        if (minAtDefault && FLCheckMinValue) FCheckMinValue = HasLimits() || FMinValue != 0;
    }
    SetValue(GetValue());
}

void TXcCustomSpinEdit::SetValueType(TSpinValueType Value) {
    if (Value == FValueType) return;
    // The value is parsed under the old type before switching, since the same text reads
    // differently as hex or float.
    const Extended v = GetValue();
    FValueType = Value;
    if (Value != vtFloat) {
        FIncrement = Round(FIncrement);
        // Integer and hex values step by whole numbers, so an increment that rounds to 0 (such as
        // 0.3) becomes 1.
        if (FIncrement == 0) FIncrement = 1;
    }
    // Hex text never carries thousands separators.
    if (Value == vtHex) FThousands = false;
    SetValue(v);
}

void TXcCustomSpinEdit::SetDecimal(Byte Value) {
    if (Value == FDecimal) return;
    // The value is parsed under the old format before the setting changes, then written back in
    // the new one.
    const Extended v = GetValue();
    FDecimal = Value;
    SetValue(v);
}

void TXcCustomSpinEdit::SetThousands(bool Value) {
    if (FValueType == vtHex || Value == FThousands) return;
    const Extended v = GetValue();
    FThousands = Value;
    SetValue(v);
}

void TXcCustomSpinEdit::SetDisplayFormat(const String& Value) {
    FDisplayFormat = Value;
    Invalidate();
}

void TXcCustomSpinEdit::ApplyEditFormat() {
    // Only a focused float edit that uses a DisplayFormat switches to a plain editing form.
    if (!FFocused || FValueType != vtFloat || FDisplayFormat.isEmpty()) return;
    const bool modified = Modified();
    String format = QStringLiteral("0");
    // For example, Decimal 2 gives the pattern "0.00", so 1234.5 edits as 1234.50.
    if (FDecimal > 0) format += u'.' + String(FDecimal, u'0');
    const bool saved = FChanging;
    // FChanging keeps the reformat from running Change, and Modified is restored, so focusing
    // alone never counts as an edit.
    FChanging = true;
    SetText(FormatFloat(format, GetValue()));
    FChanging = saved;
    SetModified(modified);
}

void TXcCustomSpinEdit::SetFocusedState(bool Value) {
    if (Value == FFocused) return;
    FFocused = Value;
    Invalidate();
    // Leaving focus does not change the text here; Invalidate repaints it, and ApplyEditFormat
    // acts only on gaining focus.
    ApplyEditFormat();
}

void TXcCustomSpinEdit::Change() {
    // This guard stops the SetValue calls below, and Step's own update, from re-entering Change.
    if (FChanging) return;
    FChanging = true;
    const int caret = SelStart();
    const String oldText = Text();
    // FIsNegative lets SetValue keep a leading minus the user is still typing. For example, "-" or
    // "-0" parses to 0, which formats as "0", and the minus is put back.
    FIsNegative = Text().startsWith(u'-');
    if (!ComponentState().Contains(csDesigning) && FCheckOptions.Contains(coCheckOnChange)) {
        Extended v = 0;
        try {
            v = ClampToLimits(GetValue());
        } catch (...) {
            // Text that cannot be parsed falls back to MinValue.
            v = FMinValue;
        }
        SetValue(v);
    }
    FChanging = false;
    FIsNegative = false;
    SetSelStart(std::min(caret, int(Text().size())));
    const Extended now = GetValue();
    // OnChange fires only when the parsed value changes, not on every keystroke. For example,
    // typing a trailing zero after the decimal point fires nothing.
    if (now != FOldValue) {
        if (FThousands && SelStart() == caret) {
            const QChar sep = CurrentThousandSeparator();
            // The caret is shifted by the separators inserted before it. For example, typing 9
            // into "999" gives "9999" with the caret at 4; it is reformatted as "9,999", which has
            // one separator before position 4, so the caret moves to 5.
            const int before = int(Text().left(caret).count(sep)) - int(oldText.left(caret).count(sep));
            SetSelStart(std::clamp(caret + before, 0, int(Text().size())));
        }
        TXcExCustomMaskEdit::Change();
        FOldValue = now;
    }
}

void TXcCustomSpinEdit::DoExit() {
    SetFocusedState(false);
    if (!ComponentState().Contains(csDesigning) && FCheckOptions.Contains(coCheckOnExit)) {
        try {
            // With coCropBeyondLimit an out-of-range value is clamped quietly; without it
            // ValidateLimits raises a range error.
            const Extended v = ValidateLimits(GetValue(), !FCheckOptions.Contains(coCropBeyondLimit));
            SetValue(v);
        } catch (...) {
            SetFocusedState(true);
            SelectAll();
            if (CanFocus()) SetFocus();
            // On a range error the edit keeps focus with all text selected, and the base DoExit is
            // skipped because the error propagates.
            throw;
        }
    }
    TXcExCustomMaskEdit::DoExit();
}

void TXcCustomSpinEdit::DoEnter() {
    SetFocusedState(true);
    // The high bit of the key state means the left button is down. Text is not selected then, so a
    // click that enters the edit can place the caret.
    if (AutoSelect() && !(GetKeyState(VK_LBUTTON) & 0x8000)) SelectAll();
    TXcExCustomMaskEdit::DoEnter();
}

void TXcCustomSpinEdit::Step(bool Up) {
    if (ReadOnly()) {
        BeepOnInvalidInput();
        return;
    }
    const String before = Text();
    {
        const bool saved = FChanging;
        FChanging = true;
        // FChanging keeps SetValue from running Change here; Change runs once below, only if the
        // text really changed.
        SetValue(GetValue() + (Up ? FIncrement : -FIncrement));
        FChanging = saved;
    }
    // The comparison ignores case, so hex text that differs only in letter case counts as
    // unchanged.
    if (Text().compare(before, Qt::CaseInsensitive) != 0) {
        SetModified(true);
        Change();
    }
    if (Up) {
        OnTopClick.FireOrStop(this, this);
    } else if (OnBottomClick) {
        OnBottomClick.FireOrStop(this, this);
    }
}

void TXcCustomSpinEdit::StepUp() {
    Step(true);
}

void TXcCustomSpinEdit::StepDown() {
    Step(false);
}

void TXcCustomSpinEdit::KeyDown(Word& Key, TShiftState Shift) {
    TXcExCustomMaskEdit::KeyDown(Key, Shift);
    if (FArrowKeys && (Key == VK_UP || Key == VK_DOWN)) {
        if (Key == VK_UP)
            StepUp();
        else
            StepDown();
        // Clearing Key stops the base edit from also moving the caret for the arrow.
        Key = 0;
        return;
    }
    const QChar sep = CurrentDecimalSeparator();
    const String t = Text();
    const int caret = SelStart();
    // Delete just before the decimal separator and Backspace just after it become caret moves, so
    // these keys never remove the separator. For example, in "12.50" with the caret at 2, Delete
    // moves the caret to 3.
    if (Key == VK_DELETE && SelLength() == 0 && caret < t.size() && t[caret] == sep) Key = VK_RIGHT;
    if (Key == VK_BACK && SelLength() == 0 && caret > 0 && t[caret - 1] == sep) Key = VK_LEFT;
}

bool TXcCustomSpinEdit::AcceptsChar(QChar Key) {
    // Control characters pass, except Backspace when the editor is disabled.
    if (Key.unicode() < 32) return FEditorEnabled || Key != QChar(u'\b');
    if (!FEditorEnabled) return false;
    const QChar dec = CurrentDecimalSeparator();
    const String t = Text();
    String allowed = QStringLiteral("+-0123456789");
    if (FValueType == vtFloat) {
        if (!t.contains(dec)) {
            allowed += dec;
            // A typed '.' is accepted as a decimal point unless it is the thousands separator in
            // use; KeyPress maps it to the locale's decimal separator.
            if (!(FThousands && CurrentThousandSeparator() == u'.')) allowed += u'.';
        }
        // An exponent letter is allowed only once.
        if (!t.contains(u'E', Qt::CaseInsensitive)) allowed += QStringLiteral("Ee");
    } else if (FValueType == vtHex) {
        allowed += QStringLiteral("ABCDEFabcdef");
    }
    return allowed.contains(Key);
}

void TXcCustomSpinEdit::KeyPress(QChar& Key) {
    const QChar dec = CurrentDecimalSeparator();
    // This mapping runs before AcceptsChar, so '.' is checked as the decimal separator.
    if (Key == u'.' && !(FThousands && CurrentThousandSeparator() == u'.')) Key = dec;
    if (FValueType == vtFloat && Key == dec) {
        const int at = int(Text().indexOf(dec));
        if (at >= 0) {
            // A second separator only moves the caret behind the first.
            SetSelStart(at + 1);
            SetSelLength(0);
            Key = QChar();
            return;
        }
    }
    if (!AcceptsChar(Key)) {
        Key = QChar();
        BeepOnInvalidInput();
        return;
    }
    const QChar typed = Key;
    TXcExCustomMaskEdit::KeyPress(Key);
    if (typed == u'\r' || typed == u'\x1b') {
        if (TCustomForm* form = ::GetParentForm(this))
            form->Perform(CM_DIALOGKEY, typed == u'\r' ? VK_RETURN : VK_ESCAPE, 0);
        if (typed == u'\r') Key = QChar();
    }
}

bool TXcCustomSpinEdit::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // The wheel handlers come first; a turn they leave unhandled steps the value.
    if (TXcExCustomMaskEdit::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // A zero delta steps down. The turn always counts as handled.
    if (WheelDelta <= 0)
        StepDown();
    else
        StepUp();
    return true;
}

void TXcCustomSpinEdit::Dispatch(TMessage& Message) {
    if ((Message.Msg == WM_CUT || Message.Msg == WM_PASTE) && (!FEditorEnabled || ReadOnly())) {
        // With the editor disabled or read-only, cut and paste are swallowed, so the text cannot
        // change through the clipboard.
        Message.Result = 1;
        return;
    }
    TXcExCustomMaskEdit::Dispatch(Message);
}

void TXcCustomSpinEdit::Loaded() {
    TXcExCustomMaskEdit::Loaded();
    FLCheckMinValue = true;
    // After streaming, limit changes may again adjust the check flags, and the loaded value
    // becomes the baseline that Change compares against.
    FLCheckMaxValue = true;
    FOldValue = GetValue();
}

// ---- TXcSpinEdit ---------------------------------------------------------------------------

TXcSpinEdit::TXcSpinEdit(TComponent* AOwner) : TXcCustomSpinEdit(AOwner) {
    // The initial "0" is set with FChanging, so construction fires no OnChange.
    FChanging = true;
    SetText(QStringLiteral("0"));
    FChanging = false;
}

Extended TXcSpinEdit::GetValue() {
    const QChar dec = CurrentDecimalSeparator(), sep = CurrentThousandSeparator();
    // Thousands separators are stripped only when they differ from the decimal separator;
    // stripping a shared character would remove the decimal point.
    auto withoutSeparators = [&](const String& s) { return sep != dec ? StripChar(s, sep) : s; };
    try {
        Extended v = 0;
        switch (ValueType()) {
        case vtFloat:
            if (!DisplayFormat().isEmpty()) {
                if (TextToFloat(TextToNumberText(Text()), v)) return v;
            } else if (TextToFloat(withoutSeparators(Text()), v)) {
                return v;
            }
            // Text that does not parse, such as an empty field, reads as MinValue.
            return MinValue();
        case vtHex: {
            Int64 i = 0;
            // The "$" prefix makes the parser read the text as hex, so "FF" reads as 255.
            if (TryStrToInt64(QStringLiteral("$") + Text(), i)) return Extended(i);
            // Integer kinds fall back to MinValue rounded. For example, a MinValue of 2.6 reads as
            // 3.
            return Round(MinValue());
        }
        case vtInteger: {
            Int64 i = 0;
            if (TryStrToInt64(withoutSeparators(Text()), i)) return Extended(i);
            return Round(MinValue());
        }
        }
    } catch (...) {
    }
    return ValueType() == vtFloat ? MinValue() : Extended(Round(MinValue()));
}

void TXcSpinEdit::SetValue(Extended NewValue) {
    const bool modified = Modified();
    // Every value written to the text is clamped to the checked limits first.
    const Extended v = ClampToLimits(NewValue);
    String text;
    switch (ValueType()) {
    case vtFloat:
        if (!DisplayFormat().isEmpty())
            text = FormatFloat(DisplayFormat(), v);
        else
            text = FloatToStrF(v, Thousands() ? ffNumber : ffFixed, 15, Decimal());
        break;
    case vtHex:
        text = IntToHex(Int64(Round(v)), 1);
        break;
    case vtInteger:
        text = FloatToStrF(v, Thousands() ? ffNumber : ffFixed, 15, 0);
        break;
    }
    if (FIsNegative && !text.isEmpty() && !text.startsWith(u'-')) text.prepend(u'-');
    const bool saved = FChanging;
    FChanging = true;
    SetText(text);
    FChanging = saved;
    // While a float edit that uses a DisplayFormat is focused, the freshly formatted text is
    // switched back to its plain editing form.
    ApplyEditFormat();
    // Programmatic value changes leave the Modified flag as it was.
    SetModified(modified);
}

// ---- published -----------------------------------------------------------------------------

ORVO_PUBLISHED(TXcSpinButton) {
    PublishControlBasics(P);
    P.Property("ButtonStyle", &TXcSpinButton::ButtonStyle, &TXcSpinButton::SetButtonStyle)
        .Default(sbsDefault);
    P.Property("UpGlyph", &TXcSpinButton::UpGlyph, &TXcSpinButton::SetUpGlyph).Stored([](TXcSpinButton* b) {
        return !b->UpGlyph()->Empty();
    });
    P.Property("DownGlyph", &TXcSpinButton::DownGlyph, &TXcSpinButton::SetDownGlyph)
        .Stored([](TXcSpinButton* b) { return !b->DownGlyph()->Empty(); });
    P.Property("FocusControl", &TXcSpinButton::FocusControl, &TXcSpinButton::SetFocusControl);
    P.Property("InitRepeatPause", &TXcSpinButton::InitRepeatPause, &TXcSpinButton::SetInitRepeatPause)
        .Default(400);
    P.Property("RepeatPause", &TXcSpinButton::RepeatPause, &TXcSpinButton::SetRepeatPause).Default(100);
    P.Property("OnTopClick", &TXcSpinButton::OnTopClick);
    P.Property("OnBottomClick", &TXcSpinButton::OnBottomClick);
}

ORVO_PUBLISHED(TXcSpinEdit) {
    PublishWinControlBasics(P);
    P.Property("DotNetHighlighting", &TXcSpinEdit::DotNetHighlighting, &TXcSpinEdit::SetDotNetHighlighting)
        .Default(false);
    P.Property("AboutXCL", &TXcSpinEdit::AboutXCL, &TXcSpinEdit::SetAboutXCL).Stored(false);
    P.Property("ClipboardCommands", &TXcSpinEdit::ClipboardCommands, &TXcSpinEdit::SetClipboardCommands)
        .Default(TXcClipboardCommands{caCopy, caCut, caPaste, caClear, caUndo});
    P.Property("BeepOnError", &TXcSpinEdit::BeepOnError, &TXcSpinEdit::SetBeepOnError).Default(true);
    P.Property("Alignment", &TXcSpinEdit::Alignment, &TXcSpinEdit::SetAlignment).Default(taLeftJustify);
    P.Property("ArrowKeys", &TXcSpinEdit::ArrowKeys, &TXcSpinEdit::SetArrowKeys).Default(true);
    P.Property("AutoSelect", &TXcSpinEdit::AutoSelect, &TXcSpinEdit::SetAutoSelect).Default(true);
    P.Property("BorderStyle", &TXcSpinEdit::BorderStyle, &TXcSpinEdit::SetBorderStyle).Default(bsSingle);
    P.Property("ButtonKind", &TXcSpinEdit::ButtonKind, &TXcSpinEdit::SetButtonKind).Default(bkDiagonal);
    P.Property("Color", &TXcSpinEdit::Color, &TXcSpinEdit::SetColor).Type(TypeInfoTColor());
    P.Property("Decimal", &TXcSpinEdit::Decimal, &TXcSpinEdit::SetDecimal).Default(2);
    P.Property("DisplayFormat", &TXcSpinEdit::DisplayFormat, &TXcSpinEdit::SetDisplayFormat)
        .Stored([](TXcSpinEdit* e) { return e->DisplayFormat() != e->DefaultDisplayFormat(); });
    P.Property("EditorEnabled", &TXcSpinEdit::EditorEnabled, &TXcSpinEdit::SetEditorEnabled).Default(true);
    P.Property("Increment", &TXcSpinEdit::Increment, &TXcSpinEdit::SetIncrement).Stored([](TXcSpinEdit* e) {
        return e->Increment() != 1;
    });
    P.Property("MaxLength", &TXcSpinEdit::MaxLength, &TXcSpinEdit::SetMaxLength).Default(0);
    P.Property("MaxValue", &TXcSpinEdit::MaxValue, &TXcSpinEdit::SetMaxValue).Stored([](TXcSpinEdit* e) {
        return e->MaxValue() != 0;
    });
    P.Property("MinValue", &TXcSpinEdit::MinValue, &TXcSpinEdit::SetMinValue).Stored([](TXcSpinEdit* e) {
        return e->MinValue() != 0;
    });
    P.Property("CheckMinValue", &TXcSpinEdit::CheckMinValue, &TXcSpinEdit::SetCheckMinValue)
        .Stored(&TXcSpinEdit::CheckMinValueStored);
    P.Property("CheckMaxValue", &TXcSpinEdit::CheckMaxValue, &TXcSpinEdit::SetCheckMaxValue)
        .Stored(&TXcSpinEdit::CheckMaxValueStored);
    P.Property("CheckOptions", &TXcSpinEdit::CheckOptions, &TXcSpinEdit::SetCheckOptions)
        .Default(TXcCheckOptions{coCheckOnChange, coCheckOnExit, coCropBeyondLimit});
    P.Property("ReadOnly", &TXcSpinEdit::ReadOnly, &TXcSpinEdit::SetReadOnly).Default(false);
    P.Property("ShowButton", &TXcSpinEdit::ShowButton, &TXcSpinEdit::SetShowButton).Default(true);
    P.Property("Thousands", &TXcSpinEdit::Thousands, &TXcSpinEdit::SetThousands).Default(false);
    P.Property("ValueType", &TXcSpinEdit::ValueType, &TXcSpinEdit::SetValueType).Default(vtInteger);
    // A value of 0 is not stored, and a loaded edit shows "0" from its constructor.
    P.Property("Value", &TXcSpinEdit::Value, &TXcSpinEdit::SetValue).Stored([](TXcSpinEdit* e) {
        return e->Value() != 0;
    });
    P.Property("OnChange", &TXcSpinEdit::OnChange);
    P.Property("OnTopClick", &TXcSpinEdit::OnTopClick);
    P.Property("OnBottomClick", &TXcSpinEdit::OnBottomClick);
    P.Property("OnMouseWheelDown", &TXcSpinEdit::OnMouseWheelDown);
    P.Property("OnMouseWheelUp", &TXcSpinEdit::OnMouseWheelUp);
}
