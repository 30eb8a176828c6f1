/*
 * TButtonControl turns left-button and Space input into a pressed look: a left press inside starts
 * tracking, dragging out and back in lifts and lowers the button, and releasing ends it, while a
 * Space press and release draws it pressed and clicks on the release. Its Dispatch answers the
 * dialog-code query, repaints on focus, enabled and font changes, and clicks on the caption's
 * accelerator. TButton sets the parent form's ModalResult before OnClick runs and clicks on Enter
 * or Escape from CM_DIALOGKEY. It draws a centred image from an image list it follows through a
 * change link and a free notification.
 */
#include "platform/controls/Button.h"

#include "platform/controls/CustomForm.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/win/KeyState.h"

ORVO_IMPLEMENT_CLASS(TButtonControl, TCustomControl)
ORVO_IMPLEMENT_CLASS(TButton, TButtonControl)

namespace {
constexpr Word KeySpace = VK_SPACE;
constexpr Word KeyReturn = VK_RETURN;
constexpr Word KeyEscape = VK_ESCAPE;
} // namespace

// ---- TButtonControl ----------------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) {
    // Assigned, not added, so this set replaces whatever styles the base constructor gave.
    FControlStyle = {csSetCaption, csDoubleClicks, csClickEvents, csCaptureMouse};
    SetTabStop(true);
}

bool TButtonControl::IsAccel(QChar Key) const {
    return IsAccelChar(Key, Caption());
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Only an enabled left press starts tracking; every other press goes to the base alone.
    if (Button == mbLeft && Enabled()) {
        if (CanFocus() && !Focused()) SetFocus();
        FTracking = true;
        FPressed = true;
        Invalidate();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (FTracking) {
        // Dragged out, the button comes up; back in, it goes down again.
        const bool inside = ClientRect().Contains(Point(X, Y));
        if (inside != FPressed) {
            FPressed = inside;
            Invalidate();
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FTracking) {
        FTracking = false;
        FPressed = false;
        Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // The base runs first, so a key handler that clears Key prevents the press; FSpaceDown keeps
    // the repeated key-downs of a held Space from repainting again.
    if (Key == KeySpace && !FSpaceDown) {
        FSpaceDown = true;
        FPressed = true;
        Invalidate();
    }
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
    TCustomControl::KeyUp(Key, Shift);
    // Only a release that follows a Space press seen here clicks, so a Space pressed elsewhere and
    // released on the button does nothing.
    if (Key == KeySpace && FSpaceDown) {
        FSpaceDown = false;
        FPressed = false;
        Invalidate();
        Click();
    }
}

void TButtonControl::SetTextValue(const String& Value) {
    TCustomControl::SetTextValue(Value);
    Invalidate();
}

void TButtonControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Answered here without the base, so the dialog treats the control as a button.
        Message.Result = DLGC_BUTTON;
        return;
    case CM_ENTER:
    case CM_EXIT:
        // The focus rectangle (and a button's default frame) comes and goes with the focus.
        Invalidate();
        break;
    case CM_DIALOGCHAR:
        // WParam holds the character; a button that cannot take the focus lets it go on to the
        // base, and Result 1 tells the sender it was used.
        if (IsAccel(QChar(char16_t(Message.WParam))) && CanFocus()) {
            Click();
            Message.Result = 1;
            return;
        }
        break;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

// ---- TButton -----------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner)
    : TButtonControl(AOwner), FImageChangeLink(std::make_unique<TChangeLink>()) {
    SetBounds(0, 0, 75, 25);
    // Any change in the image list repaints the button.
    FImageChangeLink->OnChange = TNotifyEvent([this](TObject*) { Invalidate(); });
}

// The change link leaves its list as it goes.
TButton::~TButton() = default;

void TButton::Click() {
    // The form's result first: an OnClick handler may read or change it.
    if (FModalResult != mrNone)
        if (TCustomForm* form = ::GetParentForm(this)) form->SetModalResult(FModalResult);
    TButtonControl::Click();
}

void TButton::SetDefault(bool Value) {
    FDefault = Value;
    Invalidate();
}

void TButton::SetImageIndex(int Value) {
    FImageIndex = Value;
    Invalidate();
}

void TButton::SetImages(TCustomImageList* Value) {
    // Setting the same list again returns early, so the change link is never registered twice.
    if (Value == FImages) return;
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages = Value;
    if (FImages) {
        FImages->RegisterChanges(FImageChangeLink.get());
        // This lets Notification below learn when the list is freed.
        FImages->FreeNotification(this);
    }
    Invalidate();
}

void TButton::Notification(TComponent* AComponent, TOperation Operation) {
    TButtonControl::Notification(AComponent, Operation);
    // A list being destroyed has already let go of the change link.
    if (Operation == opRemove && AComponent == FImages) {
        FImages = nullptr;
        Invalidate();
    }
}

void TButton::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGKEY) {
        const Word key = Word(Message.WParam);
        // Enter clicks the push button that has the focus, else the default button: a focused
        // check box or radio button does not keep Enter from the default button. Escape
        // clicks the cancel button.
        bool active = false;
        if (key == KeyReturn) {
            TWinControl* focused = FindControl(GetFocus());
            // With focus on button B, Enter clicks B but not the default button A, since focused
            // is not A. With focus on a check box, the cast fails and the default button clicks.
            active = dynamic_cast<TButton*>(focused) ? focused == this : FDefault;
        }
        // A hidden or disabled button lets the key go on to the base, so the key is not used up.
        if ((active || (key == KeyEscape && FCancel)) && Visible() && Enabled() && Showing()) {
            Click();
            Message.Result = 1;
            return;
        }
    }
    TButtonControl::Dispatch(Message);
}

void TButton::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    DrawPushButtonFrame(c, r, FDefault || Focused(), Pressed());
    c->SetFont(Font());
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    c->Brush()->SetStyle(bsClear);
    TRect text = r;
    // Pressed content moves one pixel right and down: a 75x25 client area (0,0,75,25) becomes
    // (1,1,76,26).
    if (Pressed()) text = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
    // An index outside 0..Count-1 falls back to the caption. A 16-pixel image on a 75-pixel-wide
    // button is drawn at left (75-16)/2 = 29.
    if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count())
        FImages->Draw(c, text.Left + (text.Width() - FImages->Width()) / 2,
                      text.Top + (text.Height() - FImages->Height()) / 2, FImageIndex, Enabled());
    else
        DrawControlText(c, text, Caption(), taCenter, tlCenter, false);
    // The focus mark uses the unshifted rectangle, so it does not move when the button is pressed.
    if (Focused()) DrawPushButtonFocus(c, r);
}

ORVO_PUBLISHED(TButton) {
    PublishWinControlBasics(P);
    P.Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false);
    P.Property("Caption", &TButton::Caption, &TButton::SetCaption);
    P.Property("Default", &TButton::Default, &TButton::SetDefault).Default(false);
    P.Property("ImageIndex", &TButton::ImageIndex, &TButton::SetImageIndex).Default(-1);
    P.Property("Images", &TButton::Images, &TButton::SetImages);
    P.Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0);
    P.Property("TabStop", &TButton::TabStop, &TButton::SetTabStop).Default(true);
}
