/*
 * A panel control that draws its client area in layers: an optional one-pixel border, an outer
 * bevel, a band BorderWidth pixels wide in the panel's colour, and an inner bevel, with the
 * caption drawn inside all of them. Setters that change any of those widths call Changed, which
 * realigns child controls as well as repainting, because AdjustClientRect shrinks the area
 * children are laid out in by the border, bevel and BorderWidth insets. Setters that change only
 * the look just invalidate. The colour clNone makes the panel transparent: the background is not
 * erased, the colour band is not drawn, and the window takes the transparent extended style.
 */
#include "platform/controls/Panel.h"

#include "platform/graphics/Canvas.h"
#include "platform/rtl/SysMath.h"

ORVO_IMPLEMENT_CLASS(TCustomPanel, TCustomControl)
ORVO_IMPLEMENT_CLASS(TPanel, TCustomPanel)

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // Assigned, not added: the inherited style set is replaced as a whole, so a panel accepts
    // child controls and paints itself opaque.
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents,  csSetCaption,
                     csOpaque,          csDoubleClicks, csReplicatable, csParentBackground};
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetParentColor(false);
}

// Used by setters whose value changes the client inset; children are realigned to the new area
// before the repaint.
void TCustomPanel::Changed() {
    Realign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    Invalidate();
}
void TCustomPanel::SetVerticalAlignment(TVerticalAlignment Value) {
    FVerticalAlignment = Value;
    Invalidate();
}
void TCustomPanel::SetBevelInner(TBevelCut Value) {
    FBevelInner = Value;
    Changed();
}
void TCustomPanel::SetBevelOuter(TBevelCut Value) {
    FBevelOuter = Value;
    Changed();
}
void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
    // Widths below 1 are raised to 1, so 0 or -3 is stored as 1.
    FBevelWidth = Value < 1 ? 1 : Value;
    Changed();
}
void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
    // Any style other than bsNone is stored as bsSingle. If the window already exists, its
    // WS_BORDER bit is set or cleared at once; otherwise CreateParams adds the bit when the window
    // is made.
    FBorderStyle = Value == bsNone ? bsNone : bsSingle;
    if (HandleAllocated())
        SetWindowStyle(FBorderStyle == bsSingle ? WindowStyle() | WS_BORDER : WindowStyle() & ~WS_BORDER);
    Changed();
}
void TCustomPanel::SetShowCaption(bool Value) {
    FShowCaption = Value;
    Invalidate();
}

void TCustomPanel::SetPanelColor(TColor Value) {
    SetColor(Value);
    // Only clNone sets WS_EX_TRANSPARENT and any other colour clears it; the style is written only
    // when it actually differs.
    const DWORD ex =
        Value == clNone ? WindowExStyle() | WS_EX_TRANSPARENT : WindowExStyle() & ~WS_EX_TRANSPARENT;
    if (ex != WindowExStyle()) SetWindowExStyle(ex);
    Invalidate();
}

void TCustomPanel::SetTextValue(const String& Value) {
    TCustomControl::SetTextValue(Value);
    Invalidate();
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
    if (Color() == clNone) Params.ExStyle |= WS_EX_TRANSPARENT;
    // Without the redraw-on-resize class styles, a resize does not repaint the whole window by
    // itself.
    Params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    // Worked out wide: border and bevel widths may be any int a form or file sets.
    Int64 inset = BorderWidth();
    // Example: BorderWidth 4, a single border, a raised outer bevel, no inner bevel and BevelWidth
    // 2 give an inset of 4+1+2 = 7 on each side.
    if (FBorderStyle == bsSingle) inset += 1;
    if (FBevelOuter != bvNone) inset += FBevelWidth;
    if (FBevelInner != bvNone) inset += FBevelWidth;
    Rect = ::Rect(CheckedInt(Rect.Left + inset), CheckedInt(Rect.Top + inset), CheckedInt(Rect.Right - inset),
                  CheckedInt(Rect.Bottom - inset));
}

void TCustomPanel::EraseBackground(HDC DC) {
    // A transparent panel shows what its parent painted.
    if (Color() == clNone) return;
    TCustomControl::EraseBackground(DC);
}

void TCustomPanel::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    if (FBorderStyle == bsSingle) {
        c->Brush()->SetColor(clWindowFrame);
        c->FrameRect(r);
        r = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    DrawBevel(c, r, FBevelOuter, FBevelWidth);
    if (Color() != clNone) {
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(Color());
        c->FrameRect(Rect(r.Left, r.Top, r.Right, r.Bottom));
        const int bw = BorderWidth();
        for (int i = 1; i < bw; ++i)
            c->FrameRect(Rect(r.Left + i, r.Top + i, r.Right - i, r.Bottom - i));
    }
    r = Rect(r.Left + BorderWidth(), r.Top + BorderWidth(), r.Right - BorderWidth(),
             r.Bottom - BorderWidth());
    DrawBevel(c, r, FBevelInner, FBevelWidth);
    // No caption is drawn when ShowCaption is off, when csSetCaption has been removed from the
    // control style, or when the caption is empty.
    if (!FShowCaption || !ControlStyle().Contains(csSetCaption) || Caption().isEmpty()) return;
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    const TTextLayout layout = FVerticalAlignment == taAlignTop      ? tlTop
                               : FVerticalAlignment == taAlignBottom ? tlBottom
                                                                     : tlCenter;
    DrawControlText(c, r, Caption(), FAlignment, layout, false);
}

ORVO_PUBLISHED(TPanel) {
    PublishWinControlBasics(P);
    P.Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment).Default(taCenter);
    P.Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner).Default(bvNone);
    P.Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter).Default(bvRaised);
    P.Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
    P.Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth).Default(0);
    P.Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle).Default(bsNone);
    P.Property("Caption", &TPanel::Caption, &TPanel::SetCaption);
    P.Property("Color", &TPanel::PanelColor, &TPanel::SetPanelColor)
        .Type(TypeInfoTColor())
        .Default(clBtnFace);
    P.Property("DoubleBuffered", &TPanel::DoubleBuffered, &TPanel::SetDoubleBuffered);
    P.Property("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint).Default(true);
    P.Property("Locked", &TPanel::Locked, &TPanel::SetLocked).Default(false);
    P.Property("ParentBackground", &TPanel::ParentBackground, &TPanel::SetParentBackground);
    P.Property("ShowCaption", &TPanel::ShowCaption, &TPanel::SetShowCaption).Default(true);
    P.Property("VerticalAlignment", &TPanel::VerticalAlignment, &TPanel::SetVerticalAlignment)
        .Default(taVerticalCenter);
    P.Property("OnResize", &TPanel::OnResize);
}
