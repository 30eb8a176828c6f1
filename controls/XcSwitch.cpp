/*
 * Implements a two-state switch control that draws one of two glyph bitmaps (index 0 for off,
 * index 1 for on) and, unless the text position is tpNone, its caption beside, above or below the
 * glyph. Left clicks and the toggle key call ToggleSwitch. Setting the state repaints the control
 * and fires OnOn or OnOff. A two-bit mask records which glyphs are user-set and is streamed as a
 * one-byte "Data" property. Each change to a glyph rebuilds a disabled copy, which is drawn while
 * the control is disabled.
 */
#include "controls/XcSwitch.h"

#include "platform/classes/Filer.h"
#include "platform/classes/Streams.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "storage/support/XcGraphUtils.h"
#include "storage/support/XcStrUtils.h"
#include "storage/support/XcWinUtils.h"

ORVO_IMPLEMENT_CLASS(TXcSwitch, TXcExCustomControl)
ORVO_IMPLEMENT_ENUM_TYPE(TTextPos, "tpNone", "tpLeft", "tpRight", "tpAbove", "tpBelow")

namespace {
// Resource names of the built-in glyphs, indexed like FBitmaps: 0 is off, 1 is on.
const char16_t* const kDefaultGlyphs[2] = {u"XcSwitchOFF", u"XcSwitchON"};
} // namespace

TXcSwitch::TXcSwitch(TComponent* AOwner) : TXcExCustomControl(AOwner) {
    FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks};
    AddThemingStyles(this, TControlStyle{csParentBackground});
    // Keeps the current position and gives a default size of 50 wide by 60 high.
    SetBounds(Left(), Top(), 50, 60);
    for (int i = 0; i < 2; ++i) {
        FBitmaps[std::size_t(i)] = new TBitmap;
        LoadDefaultGlyph(i);
        // Hooked only now: the built-in glyphs get no disabled copy.
        FBitmaps[std::size_t(i)]->OnChange = TNotifyEvent(this, &TXcSwitch::GlyphChanged);
    }
    SetTabStop(true);
}

TXcSwitch::~TXcSwitch() {
    for (std::size_t i = 0; i < 2; ++i) {
        // Unhooks the change handler first, so no change notice from a bitmap reaches GlyphChanged
        // while the arrays are being torn down.
        FBitmaps[i]->OnChange = TNotifyEvent();
        delete FDisableBitmaps[i];
        FDisableBitmaps[i] = nullptr;
        delete FBitmaps[i];
        FBitmaps[i] = nullptr;
    }
}

void TXcSwitch::LoadDefaultGlyph(int Index) {
    TBitmap* b = FBitmaps[std::size_t(Index)];
    b->Assign(nullptr);
    b->LoadFromResourceName(nullptr, QString::fromUtf16(kDefaultGlyphs[Index]));
}

TBitmap* TXcSwitch::Glyph(int Index) {
    // While the component is loading, any read of a glyph marks it as user-set; for example,
    // reading index 1 sets bit 1<<1 = 2 in FUserBitmaps.
    if (ComponentState().Contains(csLoading)) FUserBitmaps |= TSwitchBitmaps(1 << Index);
    return FBitmaps[std::size_t(Index)];
}

void TXcSwitch::SetGlyph(int Index, TBitmap* Value) {
    if (Value) {
        FBitmaps[std::size_t(Index)]->Assign(Value);
        FUserBitmaps |= TSwitchBitmaps(1 << Index);
    } else {
        // A null value restores the built-in glyph and clears only that glyph's bit; for example,
        // index 0 masks with ~1 and leaves bit 2 as it was.
        LoadDefaultGlyph(Index);
        FUserBitmaps &= TSwitchBitmaps(~(1 << Index));
    }
}

void TXcSwitch::GlyphChanged(TObject* Sender) {
    for (std::size_t i = 0; i < 2; ++i)
        if (Sender == FBitmaps[i]) {
            // The old disabled copy goes first. An empty glyph gets none, so Paint falls back to
            // the normal bitmap.
            delete FDisableBitmaps[i];
            FDisableBitmaps[i] = nullptr;
            if (!FBitmaps[i]->Empty()) FDisableBitmaps[i] = MakeDisabledBitmap(FBitmaps[i], clBlack);
        }
    Invalidate();
}

void TXcSwitch::SetStateOn(bool Value) {
    // Setting the same value returns early, so there is no repaint and neither event fires.
    if (Value == FStateOn) return;
    FStateOn = Value;
    Invalidate();
    if (Value)
        NotifyOn();
    else
        NotifyOff();
}

void TXcSwitch::NotifyOn() {
    OnOn.FireOrStop(this, this);
}

void TXcSwitch::NotifyOff() {
    OnOff.FireOrStop(this, this);
}

void TXcSwitch::SetTextPosition(TTextPos Value) {
    if (Value == FTextPosition) return;
    FTextPosition = Value;
    Invalidate();
}

void TXcSwitch::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    // The border is a window style applied in CreateParams, so a live window must be recreated;
    // without a handle, the next window creation picks it up.
    if (HandleAllocated()) RecreateWnd();
}

void TXcSwitch::SetShowFocus(bool Value) {
    if (Value == FShowFocus) return;
    FShowFocus = Value;
    if (!ComponentState().Contains(csDesigning)) Invalidate();
}

void TXcSwitch::CreateParams(TCreateParams& Params) {
    TXcExCustomControl::CreateParams(Params);
    // The glyph's position depends on the full width and height, so any resize must redraw the
    // whole client area.
    Params.WindowClassStyle |= CS_HREDRAW | CS_VREDRAW;
    if (FBorderStyle == bsSingle) Params.Style |= WS_BORDER;
}

void TXcSwitch::DefineProperties(TFiler* Filer) {
    TXcExCustomControl::DefineProperties(Filer);
    TSwitchBitmaps ancestor = 0;
    // Data is written only when the user-set mask differs from the ancestor's mask, or from 0 when
    // there is no ancestor.
    if (auto* a = dynamic_cast<TXcSwitch*>(Filer->Ancestor())) ancestor = a->FUserBitmaps;
    Filer->DefineBinaryProperty(QStringLiteral("Data"), TStreamProc(this, &TXcSwitch::ReadData),
                                TStreamProc(this, &TXcSwitch::WriteData), FUserBitmaps != ancestor);
}

void TXcSwitch::ReadData(TStream* Stream) {
    Byte b = 0;
    Stream->ReadBuffer(&b, 1);
    // Only the two glyph bits mean anything.
    FUserBitmaps = TSwitchBitmaps(b & 3);
}

void TXcSwitch::WriteData(TStream* Stream) {
    const Byte b = FUserBitmaps;
    Stream->WriteBuffer(&b, 1);
}

void TXcSwitch::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (TabStop() && CanFocus()) SetFocus();
        ToggleSwitch();
    }
    TXcExCustomControl::MouseDown(Button, Shift, X, Y);
}

void TXcSwitch::KeyDown(Word& Key, TShiftState Shift) {
    TXcExCustomControl::KeyDown(Key, Shift);
    // A zero key was already consumed by the base class. ShortCut combines key and shift for
    // comparison with FToggleKey, and clearing Key stops further handling of the press.
    if (Key != 0 && ShortCut(Key, Shift) == FToggleKey) {
        ToggleSwitch();
        Key = 0;
    }
}

bool TXcSwitch::HandleDialogChar(QChar Key, TShiftState Shift, const String&) {
    // Alt plus the caption's accelerator character only focuses the control; it does not toggle
    // it.
    if (IsAccelChar(Key, Caption()) && CanFocus() && Shift.Contains(ssAlt)) {
        SetFocus();
        return true;
    }
    return false;
}

void TXcSwitch::HandleFocusChange(TWinControl* FocusedControl) {
    const bool active = FocusedControl == this;
    if (active != FActive) {
        FActive = active;
        // Repaints only when a focus rectangle is drawn, since nothing else in Paint depends on
        // focus.
        if (FShowFocus) Invalidate();
    }
    TXcExCustomControl::HandleFocusChange(FocusedControl);
}

void TXcSwitch::HandleEnabledChange() {
    TXcExCustomControl::HandleEnabledChange();
    Invalidate();
}

void TXcSwitch::HandleTextChange() {
    TXcExCustomControl::HandleTextChange();
    Invalidate();
}

bool TXcSwitch::HandleEraseBackground(TCanvas*, LPARAM) {
    // Reports the background as erased because Paint fills the whole client rectangle itself.
    return true;
}

void TXcSwitch::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->SetFont(Font());
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    PaintControlBackgroundInBrushColor(this, c, r, true);
    const std::size_t state = FStateOn ? 1 : 0;
    // The disabled copy is drawn only while the control is disabled and a copy exists; an empty
    // glyph has none.
    TBitmap* b = !Enabled() && FDisableBitmaps[state] ? FDisableBitmaps[state] : FBitmaps[state];
    const int bw = b->Width(), bh = b->Height();
    int x = 0, y = 0;
    TRect t = r;
    // Places the glyph and shrinks the text rectangle t away from it. For example, with tpLeft, a
    // 50 by 60 control and a 32 by 32 glyph give x = 18 and y = 14, and t.Right drops by 32,
    // leaving the caption on the left.
    switch (FTextPosition) {
    case tpNone:
        x = (Width() - bw) / 2;
        y = (Height() - bh) / 2;
        break;
    case tpLeft:
        x = Width() - bw;
        y = (Height() - bh) / 2;
        t.Right -= bw;
        break;
    case tpRight:
        x = 0;
        y = (Height() - bh) / 2;
        t.Left += bw;
        break;
    case tpAbove:
        x = (Width() - bw) / 2;
        y = Height() - bh;
        t.Bottom -= bh;
        break;
    case tpBelow:
        x = (Width() - bw) / 2;
        y = 0;
        t.Top += bh;
        break;
    }
    if (!b->Empty()) {
        b->SetTransparent(true);
        c->Draw(x, y, b);
    }
    if (Focused() && FShowFocus && TabStop() && !ComponentState().Contains(csDesigning))
        c->DrawFocusRect(Rect(x, y, x + bw, y + bh));
    if (FTextPosition != tpNone) {
        const int h = c->TextHeight(QStringLiteral("W"));
        // Centres a strip one text line high inside t. For example, tpBelow with a 32-high glyph
        // in a 60-high control gives Top 32 and Bottom 60; with h = 16, Top = (32 + 60 - 16) / 2 =
        // 38 and Bottom = 54.
        t.Top = int(unsigned(t.Top + t.Bottom - h) >> 1);
        t.Bottom = t.Top + h;
        // A clear brush lets the caption draw over the painted background; the solid style is
        // restored afterwards for later painting.
        c->Brush()->SetStyle(bsClear);
        DrawTextOnCanvas(c, Caption(), int(Caption().size()), t, DT_CENTER | DT_VCENTER | DT_EXPANDTABS);
        c->Brush()->SetStyle(bsSolid);
    }
}

HPALETTE TXcSwitch::GetPalette() const {
    // Returns the palette of the normal glyph for the current state, and none while the control is
    // disabled, when a different bitmap may be drawn.
    return Enabled() ? FBitmaps[FStateOn ? 1 : 0]->Palette() : nullptr;
}

ORVO_PUBLISHED(TXcSwitch) {
    PublishWinControlBasics(P);
    P.Property("DotNetHighlighting", &TXcSwitch::DotNetHighlighting, &TXcSwitch::SetDotNetHighlighting)
        .Default(false);
    P.Property("AboutXCL", &TXcSwitch::AboutXCL, &TXcSwitch::SetAboutXCL).Stored(false);
    P.Property("ParentBackground", &TXcSwitch::ParentBackground, &TXcSwitch::SetParentBackground);
    P.Property("Caption", &TXcSwitch::Caption, &TXcSwitch::SetCaption);
    P.Property("Color", &TXcSwitch::Color, &TXcSwitch::SetColor).Type(TypeInfoTColor());
    P.Property("Cursor", &TXcSwitch::Cursor, &TXcSwitch::SetCursor).Type(TypeInfoTCursor()).Default(0);
    P.Property("PopupMenu", &TXcSwitch::PopupMenuComponent, &TXcSwitch::SetPopupMenuComponent);
    P.Property("BorderStyle", &TXcSwitch::BorderStyle, &TXcSwitch::SetBorderStyle).Default(bsNone);
    // Whether each glyph is written is decided by GlyphStored for that glyph's index.
    P.Property("GlyphOff", &TXcSwitch::GlyphOff, &TXcSwitch::SetGlyphOff).Stored([](TXcSwitch* s) {
        return s->GlyphStored(0);
    });
    P.Property("GlyphOn", &TXcSwitch::GlyphOn, &TXcSwitch::SetGlyphOn).Stored([](TXcSwitch* s) {
        return s->GlyphStored(1);
    });
    P.Property("ShowFocus", &TXcSwitch::ShowFocus, &TXcSwitch::SetShowFocus).Default(true);
    P.Property("ToggleKey", &TXcSwitch::ToggleKey, &TXcSwitch::SetToggleKey).Default(32);
    P.Property("StateOn", &TXcSwitch::StateOn, &TXcSwitch::SetStateOn).Default(false);
    P.Property("TextPosition", &TXcSwitch::TextPosition, &TXcSwitch::SetTextPosition).Default(tpNone);
    P.Property("TabStop", &TXcSwitch::TabStop, &TXcSwitch::SetTabStop).Default(true);
    P.Property("OnOn", &TXcSwitch::OnOn);
    P.Property("OnOff", &TXcSwitch::OnOff);
    P.Property("OnContextPopup", &TXcSwitch::OnContextPopup);
}
