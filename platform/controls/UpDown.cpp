/*
 * Keeps a position inside the range bounded by Min and Max, whichever of the two is smaller, and
 * steps it by Increment. A step can come from a button press, from a held button's repeat timer,
 * from the control's own arrow keys, or from Up and Down pressed in the associate. Keys in the
 * associate reach the up-down because it stands in for the associate's window procedure. Step
 * takes the associate's text as its start, asks CanChange, stores the new position, writes its
 * text into the associate, tells the parent and then calls Click. While the component is loading,
 * the setters store values unclamped, and Loaded clamps and places it once every property is read.
 */
#include "platform/controls/UpDown.h"

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/StdControlTypes.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IntText.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TCustomUpDown, TCustomControl)
ORVO_IMPLEMENT_CLASS(TUpDown, TCustomUpDown)
ORVO_IMPLEMENT_ENUM_TYPE(TUDAlignButton, "udLeft", "udRight")
ORVO_IMPLEMENT_ENUM_TYPE(TUDOrientation, "udHorizontal", "udVertical")
ORVO_IMPLEMENT_ENUM_TYPE(TUDBtnType, "btNext", "btPrev")
ORVO_IMPLEMENT_EVENT_TYPE(TUDClickEvent)

TCustomUpDown::TCustomUpDown(TComponent* AOwner) : TCustomControl(AOwner) {
    // Clearing csClickEvents keeps the inherited click handling out; presses are handled in
    // MouseDown and reported through this class's own Click(TUDBtnType).
    FControlStyle = FControlStyle - TControlStyle{csDoubleClicks, csSetCaption, csClickEvents};
    // 17 wide and 25 high suits the default vertical orientation; SetOrientation swaps the two.
    SetBounds(0, 0, 17, 25);
}

TCustomUpDown::~TCustomUpDown() {
    // Taken out of the associate's window-procedure chain, so no procedure there is left pointing
    // at this object once it is gone.
    UnhookAssociate();
}

void TCustomUpDown::SetMin(int Value) {
    FMin = Value;
    // Re-clamps through SetPosition: with Position 5, raising Min to 10 moves Position to 10 and
    // rewrites the associate's text. While loading this is skipped, since Max may not be read yet;
    // Loaded clamps once.
    if (!ComponentState().Contains(csLoading)) SetPosition(FPosition);
}

void TCustomUpDown::SetMax(int Value) {
    FMax = Value;
    if (!ComponentState().Contains(csLoading)) SetPosition(FPosition);
}

void TCustomUpDown::SetPosition(int Value) {
    // Clamped only outside loading. With Min 0 and Max 100, 150 becomes 100; with Min 100 and Max
    // 0 the range is still 0..100.
    if (!ComponentState().Contains(csLoading)) Value = std::clamp(Value, Lowest(), Highest());
    FPosition = Value;
    // The associate's text is rewritten even when the value is unchanged; OnChanging and OnClick
    // are not fired here.
    UpdateAssociate();
}

void TCustomUpDown::Loaded() {
    TCustomControl::Loaded();
    FPosition = std::clamp(FPosition, Lowest(), Highest());
    // Both placement and text were held back while loading, because both helpers return early
    // under csLoading.
    PlaceBesideAssociate();
    UpdateAssociate();
}

void TCustomUpDown::SetOrientation(TUDOrientation Value) {
    if (FOrientation == Value) return;
    FOrientation = Value;
    // Swapping width and height turns a 17x25 vertical control into 25x17. With an associate the
    // height follows the associate instead, so nothing is swapped.
    if (!ComponentState().Contains(csLoading) && !FAssociate) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TCustomUpDown::SetAlignButton(TUDAlignButton Value) {
    FAlignButton = Value;
    PlaceBesideAssociate();
}

void TCustomUpDown::SetThousands(bool Value) {
    FThousands = Value;
    UpdateAssociate();
}

void TCustomUpDown::SetAssociate(TWinControl* Value) {
    if (Value == FAssociate) return;
    if (FAssociate) {
        // Unhooked while FAssociate still names the old control, because UnhookAssociate works on
        // FAssociate.
        UnhookAssociate();
        FAssociate->RemoveFreeNotification(this);
    }
    // Giving the up-down itself as its associate counts as clearing it, so it never hooks its own
    // window procedure.
    FAssociate = Value == this ? nullptr : Value;
    if (!FAssociate) return;
    // The free notification lets Notification drop the pointer when the associate is freed first.
    FAssociate->FreeNotification(this);
    HookAssociate();
    PlaceBesideAssociate();
    UpdateAssociate();
}

void TCustomUpDown::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FAssociate) {
        // Not unhooked here: the associate's window procedure goes away along with it.
        FAssociate = nullptr;
        FAssociateWndProc = TWndMethod();
    }
}

String TCustomUpDown::PositionText(int Value) const {
    // Widened to Int64 before qAbs, so the magnitude of the smallest int still fits.
    String digits = String::number(qAbs(Int64(Value)));
    const QChar sep = FormatSettings.ThousandSeparator;
    // Groups from the right. With ',' as separator, "1234567" (size 7) gets ',' at 4, then at 1,
    // giving "1,234,567". A value of "123" starts at i = 0 and is left as it is. A null separator
    // means no grouping.
    if (FThousands && !sep.isNull())
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, sep);
    // The sign goes on after grouping, so it never lands between digit groups.
    return Value < 0 ? QStringLiteral("-") + digits : digits;
}

// The up-down takes the associate's arrow keys by standing in for its window procedure and
// calling on the one it found there. Several up-downs on one control make a chain, the last
// one hooked first; one that lets go takes itself out wherever it stands, so that nothing
// left in the chain calls on an up-down that is gone.
void TCustomUpDown::HookAssociate() {
    FAssociateWndProc = FAssociate->WindowProc;
    FAssociate->WindowProc = HookOf(this);
}

void TCustomUpDown::UnhookAssociate() {
    if (!FAssociate) return;
    const TWndMethod mine = HookOf(this);
    // Outermost in the chain: the associate gets back the procedure this one saved.
    if (FAssociate->WindowProc == mine) {
        FAssociate->WindowProc = FAssociateWndProc;
    } else {
        // An up-down hooked after this one calls on this one: it calls on past it instead.
        for (TCustomUpDown* u = HookOwner(FAssociate->WindowProc); u; u = HookOwner(u->FAssociateWndProc))
            if (u->FAssociateWndProc == mine) {
                // With A hooked before B, the chain is associate, B, A, original; when A lets go,
                // B's saved procedure becomes the original.
                u->FAssociateWndProc = FAssociateWndProc;
                break;
            }
    }
    // Cleared so this up-down keeps no procedure that it no longer passes messages on to.
    FAssociateWndProc = TWndMethod();
}

TWndMethod TCustomUpDown::HookOf(TCustomUpDown* UpDown) {
    return TWndMethod(UpDown, &TCustomUpDown::AssociateWndProc);
}

TCustomUpDown* TCustomUpDown::HookOwner(const TWndMethod& Proc) {
    // The object is used only once the procedure is known to be an up-down's stand-in.
    auto* u = static_cast<TCustomUpDown*>(Proc.Object());
    // An empty procedure has no object and yields nullptr.
    return u && Proc == HookOf(u) ? u : nullptr;
}

void TCustomUpDown::AssociateWndProc(TMessage& Message) {
    // A key pressed in the associate comes to it first as CM_CHILDKEY: Up and Down step.
    if (Message.Msg == CM_CHILDKEY && FArrowKeys && Enabled() &&
        Message.LParam == reinterpret_cast<LPARAM>(FAssociate) &&
        (Message.WParam == WPARAM(VK_UP) || Message.WParam == WPARAM(VK_DOWN))) {
        Step(Message.WParam == WPARAM(VK_UP) ? btNext : btPrev);
        Message.Result = 1;
        return;
    }
    // Every other message goes on down the chain; with no saved procedure it goes straight to the
    // associate's WndProc.
    if (FAssociateWndProc)
        FAssociateWndProc.FireOrStop(platform::detail::THandlerOwners::Passing(FAssociate), Message);
    else if (FAssociate)
        FAssociate->WndProc(Message);
}

void TCustomUpDown::UpdateAssociate() {
    if (FAssociate && !ComponentState().Contains(csLoading)) FAssociate->SetText(PositionText(FPosition));
}

void TCustomUpDown::PlaceBesideAssociate() {
    if (!FAssociate || ComponentState().Contains(csLoading)) return;
    // Under different parents the two bounds do not share an origin, so the up-down is not moved.
    if (FAssociate->Parent() != Parent()) return;
    // With the associate at Left 50 and Width 100 and the up-down 17 wide, udRight gives a left of
    // 150 and udLeft gives 33.
    const int left =
        FAlignButton == udRight ? FAssociate->Left() + FAssociate->Width() : FAssociate->Left() - Width();
    // Top and height follow the associate; the up-down keeps its own width.
    SetBounds(left, FAssociate->Top(), Width(), FAssociate->Height());
}

TRect TCustomUpDown::ButtonRect(TUDBtnType Button) const {
    const TRect c = ClientRect();
    if (FOrientation == udVertical) {
        // A 17x25 vertical control has mid 12: Next covers rows 0..12 and Prev covers rows 12..25.
        const int mid = c.Height() / 2;
        return Button == btNext ? Rect(0, 0, c.Width(), mid) : Rect(0, mid, c.Width(), c.Height());
    }
    const int mid = c.Width() / 2;
    // When horizontal, Next is the right half and Prev the left.
    return Button == btNext ? Rect(mid, 0, c.Width(), c.Height()) : Rect(0, 0, mid, c.Height());
}

// A step's handlers run under the opener rule: the up-down freed under one, the step and the
// press that made it (its repeat started after) go no further with it.
bool TCustomUpDown::CanChange() {
    // Starts true, so a step with no OnChanging handler is allowed.
    bool allow = true;
    OnChanging.FireOrStop(this, this, allow);
    return allow;
}

void TCustomUpDown::Click(TUDBtnType Button) {
    OnClick.FireOrStop(this, this, Button);
}

void TCustomUpDown::Step(TUDBtnType Button) {
    // The associate's text is the current value when the user typed a number into it.
    int pos = FPosition;
    if (FAssociate) {
        String text = FAssociate->Text();
        // Separators are removed so that grouped text such as "1,234" parses.
        if (!FormatSettings.ThousandSeparator.isNull()) text.remove(FormatSettings.ThousandSeparator);
        int typed = 0;
        // Text that does not parse leaves the start at FPosition; a parsed number outside the
        // range is clamped first.
        if (TryStrToInt(text.trimmed(), typed)) pos = std::clamp(typed, Lowest(), Highest());
    }
    // Next goes towards Max (also when Max is the smaller end).
    const int dir = (Button == btNext) == (FMax >= FMin) ? 1 : -1;
    // Done in Int64, so a position near INT_MAX plus the increment cannot overflow.
    Int64 next = Int64(pos) + Int64(dir) * FIncrement;
    // Wrapping jumps to the opposite end rather than carrying the remainder: with range 0..10,
    // position 9 and increment 3, the result 12 becomes 0 with Wrap and 10 without.
    if (next > Highest())
        next = FWrap ? Lowest() : Highest();
    else if (next < Lowest())
        next = FWrap ? Highest() : Lowest();
    // Runs when typed text differed from the stored position, even if the step lands back on it.
    // With FPosition 5 and text "6", Prev gives 5, yet the text is rewritten to 5. At an end
    // without Wrap nothing changes and only Click runs.
    if (int(next) != FPosition || pos != FPosition) {
        // A refused change also skips OnClick.
        if (!CanChange()) return;
        FPosition = int(next);
        UpdateAssociate();
        // The thumb-position notification the parent gets from an up-down.
        if (TWinControl* parent = Parent()) {
            const UINT msg = FOrientation == udVertical ? WM_VSCROLL : WM_HSCROLL;
            // The position travels in the high word as a Word, so only its low 16 bits arrive.
            const WPARAM wp = WPARAM(SB_THUMBPOSITION) | (WPARAM(Word(FPosition)) << 16);
            // The handle is sent only when it already exists, so sending this message never
            // creates the up-down's window.
            parent->Perform(msg, wp, HandleAllocated() ? reinterpret_cast<LPARAM>(Handle()) : 0);
        }
    }
    Click(Button);
}

void TCustomUpDown::RepeatTick(TObject*) {
    // A tick that arrives after release (FPressed of -1) does nothing.
    if (FPressed >= 0) Step(TUDBtnType(FPressed));
}

void TCustomUpDown::Paint() {
    TCanvas* c = Canvas();
    for (TUDBtnType b : {btNext, btPrev}) {
        TRect r = ButtonRect(b);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(r);
        TRect face = r;
        // A held button is drawn flat with a shadow frame; the other button is drawn raised with
        // two frames.
        if (FPressed == int(b)) {
            Frame3D(c, face, clBtnShadow, clBtnShadow, 1);
        } else {
            Frame3D(c, face, clBtnFace, cl3DDkShadow, 1);
            Frame3D(c, face, clBtnHighlight, clBtnShadow, 1);
        }
        const int dir = FOrientation == udVertical ? (b == btNext ? 1 : 3) : (b == btNext ? 2 : 0);
        platform::detail::DrawArrow(c, r, dir, Enabled());
    }
}

void TCustomUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Only the left button acts, and only while the control is enabled.
    if (Button != mbLeft || !Enabled()) return;
    for (TUDBtnType b : {btNext, btPrev})
        if (ButtonRect(b).Contains(TPoint{X, Y})) {
            // Set before Step, so Paint shows the button as pressed and RepeatTick knows which
            // button to repeat.
            FPressed = int(b);
            Invalidate();
            Step(b);
            // Each repeat runs OnChanging and OnClick as the up-down's own handlers.
            FRepeat.Start(TNotifyEvent([this](TObject* Sender) {
                platform::RunHandlerOrStop(this, [this, Sender] { RepeatTick(Sender); });
            }));
            return;
        }
}

void TCustomUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Without a tracked press there is nothing to release, so no invalidate is done.
    if (Button != mbLeft || FPressed < 0) return;
    FPressed = -1;
    FRepeat.Stop();
    Invalidate();
}

void TCustomUpDown::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Right counts as Next and Left as Prev in either orientation; zeroing Key tells DoKeyDown
    // that the key was handled.
    if (Key == VK_UP || Key == VK_RIGHT) {
        Step(btNext);
        Key = 0;
    } else if (Key == VK_DOWN || Key == VK_LEFT) {
        Step(btPrev);
        Key = 0;
    }
}

void TCustomUpDown::Dispatch(TMessage& Message) {
    // Messages that the held-button helper handles, given FPressed and FRepeat, end here.
    if (platform::detail::DispatchHeldButton(Message, FPressed, FRepeat)) return;
    TCustomControl::Dispatch(Message);
}

ORVO_PUBLISHED(TUpDown) {
    PublishWinControlBasics(P);
    // The defaults given here match the member initialisers in the header, so unchanged values are
    // not stored.
    P.Property("AlignButton", &TUpDown::AlignButton, &TUpDown::SetAlignButton).Default(udRight);
    P.Property("ArrowKeys", &TUpDown::ArrowKeys, &TUpDown::SetArrowKeys).Default(true);
    P.Property("Associate", &TUpDown::Associate, &TUpDown::SetAssociate);
    P.Property("Increment", &TUpDown::Increment, &TUpDown::SetIncrement).Default(1);
    P.Property("Max", &TUpDown::Max, &TUpDown::SetMax).Default(100);
    P.Property("Min", &TUpDown::Min, &TUpDown::SetMin).Default(0);
    P.Property("Orientation", &TUpDown::Orientation, &TUpDown::SetOrientation).Default(udVertical);
    P.Property("Position", &TUpDown::Position, &TUpDown::SetPosition).Default(0);
    P.Property("Thousands", &TUpDown::Thousands, &TUpDown::SetThousands).Default(true);
    P.Property("Wrap", &TUpDown::Wrap, &TUpDown::SetWrap).Default(false);
    P.Property("OnChanging", &TUpDown::OnChanging);
    P.Property("OnClick", &TUpDown::OnClick);
}
