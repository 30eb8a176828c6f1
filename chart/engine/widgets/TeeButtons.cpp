/*
 * Buttons of the chart editors that paint a symbol box over the standard button face. TTeeButton
 * can link itself to a published property of another object, which a component watch clears when
 * that object is freed. TButtonColor takes the colour it shows from GetColorProc, from the linked
 * property, or from its own field, in that order. Its Click runs the colour dialog, stores the
 * chosen colour and then fires the click event.
 */
#include "chart/engine/widgets/TeeButtons.h"

#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/widgets/EditColor.h"
#include "platform/controls/Application.h"
#include "platform/controls/Messages.h"
#include "platform/controls/StdControlTypes.h"
#include "platform/graphics/Canvas.h"

ORVO_IMPLEMENT_CLASS(TTeeButton, TButton)
ORVO_IMPLEMENT_CLASS(TButtonColor, TTeeButton)

TTeeButton::TTeeButton(TComponent* AOwner) : TButton(AOwner) {
    FInstanceWatch.OnFree = TNotifyEvent(this, &TTeeButton::InstanceFreed);
}

void TTeeButton::LinkProperty(TObject* AInstance, const String& PropName) {
    // Stops watching the previous instance before linking a new one.
    if (Instance != AInstance) FInstanceWatch.Forget(Instance);
    Instance = AInstance;
    if (!AInstance) return;
    FInstanceWatch.Watch(AInstance);
    Info = PropName.isEmpty() ? nullptr : GetPropInfo(AInstance, PropName);
    Invalidate();
}

void TTeeButton::InstanceFreed(TObject* Sender) {
    if (Sender != Instance) return;
    Instance = nullptr;
    // No repaint is requested while the button itself is being destroyed.
    if (!ComponentState().Contains(csDestroying)) Invalidate();
}

TRect TTeeButton::SymbolRectangle() const {
    const int h = Height();
    // For a button 100 wide and 40 high, the box is (81, 10, 94, 30).
    return TRect{Width() - 19, h - (h / 4) * 3, Width() - 6, h - h / 4};
}

void TTeeButton::DrawSymbol(TTeeCanvas* ACanvas) {
    (void)ACanvas;
}

void TTeeButton::Paint() {
    TButton::Paint();
    TTeeCanvas3D symbolCanvas;
    // The symbol is drawn straight onto the button's canvas, with no buffer.
    symbolCanvas.SetUseBuffer(false);
    symbolCanvas.SetCanvas(Canvas());
    DrawSymbol(&symbolCanvas);
}

void TTeeButton::Dispatch(TMessage& Message) {
    TButton::Dispatch(Message);
    // A change of caption or enabled state repaints the symbol too.
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_ENABLEDCHANGED) Invalidate();
}

TButtonColor::TButtonColor(TComponent* AOwner) : TTeeButton(AOwner) {}

TColor TButtonColor::SymbolColor() const {
    if (GetColorProc) return GetColorProc();
    // ColorToRGB turns system colours into plain RGB for drawing.
    if (Instance && Info) return ColorToRGB(TColor(GetOrdProp(Instance, Info)));
    return FSymbolColor;
}

void TButtonColor::SetSymbolColor(TColor Value) {
    if (Instance && Info)
        SetOrdProp(Instance, Info, Int64(Value));
    else
        FSymbolColor = Value;
}

void TButtonColor::DrawSymbol(TTeeCanvas* ACanvas) {
    const TColor color = SymbolColor();
    ACanvas->Brush()->SetColor(color);
    // With clNone, no box is drawn at all.
    if (color == clNone) return;
    // A disabled button draws the box without an outline.
    if (!Enabled()) ACanvas->Pen()->SetStyle(psClear);
    ACanvas->Rectangle(SymbolRectangle());
}

void TButtonColor::Click() {
    // The dialog opened here belongs to this button, however the click came.
    const platform::detail::TInputScope scope{this};
    TColor color = SymbolColor();
    // The button may be freed during the colour dialog, with the form that holds it; a
    // freed instance is forgotten meanwhile.
    const TComponentWatch watch{this};
    // Nothing more happens when the colour is unchanged or the button was freed during the dialog.
    if (!EditColorDialog(this, color) || !watch.Alive(this)) return;
    SetSymbolColor(color);
    Invalidate();
    // The click event fires only after the new colour is stored.
    TTeeButton::Click();
}

ORVO_PUBLISHED(TTeeButton) {}
ORVO_PUBLISHED(TButtonColor) {}
