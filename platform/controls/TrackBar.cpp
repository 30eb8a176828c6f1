/*
 * A slider: a thin channel with a thumb that marks Position within Min..Max, plus optional tick
 * marks. ChannelRect places the channel across the client area, away from the side that carries
 * ticks. PixelOf and PositionAt convert between positions and pixels along the channel, and
 * ThumbRect, Paint and the mouse handlers rely on them. The setters, a thumb drag, a click beside
 * the thumb and the keys all go through SetPosition, which clamps to the range and fires OnChange
 * through Changed. While loading, Min, Max and Position are stored as read, and Loaded reconciles
 * them without OnChange.
 */
#include "platform/controls/TrackBar.h"

#include "platform/controls/Application.h"
#include "platform/controls/StdControlTypes.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TTrackBar, TCustomControl)
ORVO_IMPLEMENT_ENUM_TYPE(TTrackBarOrientation, "trHorizontal", "trVertical")
ORVO_IMPLEMENT_ENUM_TYPE(TTickMark, "tmBottomRight", "tmTopLeft", "tmBoth")
ORVO_IMPLEMENT_ENUM_TYPE(TTickStyle, "tsNone", "tsAuto", "tsManual")

namespace {
// The thumb is ThumbLength along the channel and ThumbWidth across it; the channel ends
// half a thumb in from the control's edges so the thumb stays inside at both ends.
constexpr int ThumbLength = 11;
constexpr int ThumbWidth = 20;
constexpr int Margin = 8;
} // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = FControlStyle - TControlStyle{csDoubleClicks, csSetCaption, csClickEvents};
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
    if (FOrientation == Value) return;
    FOrientation = Value;
    // Changing the orientation swaps width and height, so a 150x45 horizontal bar becomes 45x150
    // vertical; while loading, the bounds are left as read.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

void TTrackBar::SetMin(int Value) {
    FMin = Value;
    // While loading, Max may not be read yet, so the order check and re-clamp wait for Loaded.
    if (ComponentState().Contains(csLoading)) return;
    // Raising Min past Max drags Max along: with Max 10, SetMin(20) makes both 20, and the
    // re-clamp then moves Position to 20 and fires OnChange.
    if (FMax < FMin) FMax = FMin;
    SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetMax(int Value) {
    FMax = Value;
    if (ComponentState().Contains(csLoading)) return;
    if (FMin > FMax) FMin = FMax;
    SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetPosition(int Value) {
    // Outside loading, the value is clamped first: with range 0..10, SetPosition(15) stores 10. An
    // unchanged value returns before the repaint and before OnChange.
    if (!ComponentState().Contains(csLoading)) Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) return;
    FPosition = Value;
    Invalidate();
    if (!ComponentState().Contains(csLoading)) Changed();
}

void TTrackBar::Loaded() {
    TCustomControl::Loaded();
    // Properties may be read in any order, so the range and the position are fixed up only here,
    // by assignment, without OnChange.
    if (FMax < FMin) FMax = FMin;
    FPosition = std::clamp(FPosition, FMin, FMax);
}

void TTrackBar::SetFrequency(int Value) {
    FFrequency = Value;
    Invalidate();
}
void TTrackBar::SetTickMarks(TTickMark Value) {
    FTickMarks = Value;
    Invalidate();
}
void TTrackBar::SetTickStyle(TTickStyle Value) {
    FTickStyle = Value;
    Invalidate();
}

// Runs under the opener rule: the track bar freed under it, the code that moved the thumb
// (a narrowed range, a key, the mouse) goes no further with it.
void TTrackBar::Changed() {
    OnChange.FireOrStop(this, this);
}

TRect TTrackBar::ChannelRect() const {
    const TRect c = ClientRect();
    const bool horz = FOrientation == trHorizontal;
    const int across = horz ? c.Height() : c.Width();
    // Ticks on one side push the channel to the other; on both sides it stays centred.
    int mid = across / 2;
    // Ticks only below push the channel up: with a client height of 45, mid becomes min(22, 8 +
    // 10) = 18, so the channel spans 16..20. Ticks only above give max(22, 45 - 18) = 27.
    if (FTickStyle != tsNone && FTickMarks == tmBottomRight) mid = std::min(mid, Margin + ThumbWidth / 2);
    if (FTickStyle != tsNone && FTickMarks == tmTopLeft)
        mid = std::max(mid, across - Margin - ThumbWidth / 2);
    if (horz) return Rect(c.Left + Margin, mid - 2, c.Right - Margin, mid + 2);
    return Rect(mid - 2, c.Top + Margin, mid + 2, c.Bottom - Margin);
}

int TTrackBar::PixelOf(int Pos) const {
    const TRect ch = ChannelRect();
    const bool horz = FOrientation == trHorizontal;
    // Positions map onto the thumb's travel, which is half a thumb in from each channel end. For a
    // 150-wide bar the channel is 8..142, start is 13 and length is 123. With range 0..10,
    // position 5 lands at 13 + 5*123/10 = 74.
    const int start = (horz ? ch.Left : ch.Top) + ThumbLength / 2;
    const int length = std::max(0, (horz ? ch.Width() : ch.Height()) - ThumbLength);
    // An empty range puts every position at the start.
    if (FMax <= FMin) return start;
    // The multiplication runs in 64 bits, so a wide range times the length stays in range.
    return start + int(Int64(std::clamp(Pos, FMin, FMax) - FMin) * length / (FMax - FMin));
}

int TTrackBar::PositionAt(int Pixel) const {
    const TRect ch = ChannelRect();
    const bool horz = FOrientation == trHorizontal;
    const int start = (horz ? ch.Left : ch.Top) + ThumbLength / 2;
    const int length = std::max(0, (horz ? ch.Width() : ch.Height()) - ThumbLength);
    // With no travel or an empty range, every pixel reads as Min.
    if (length == 0 || FMax <= FMin) return FMin;
    const Int64 off = std::clamp(Pixel - start, 0, length);
    // This rounds to the nearest position rather than down. Pixel 74 in the example above gives
    // off 61 and (1220 + 123) / 246 = 5. A pixel before the start or past the end reads as Min or
    // Max.
    return FMin + int((off * (FMax - FMin) * 2 + length) / (2 * Int64(length)));
}

TRect TTrackBar::ThumbRect() const {
    const TRect ch = ChannelRect();
    // The thumb is centred on the position's pixel along the channel and on the channel's middle
    // across it. With ThumbLength 11 it spans at-5..at+6.
    const int at = PixelOf(FPosition);
    if (FOrientation == trHorizontal) {
        const int mid = (ch.Top + ch.Bottom) / 2;
        return Rect(at - ThumbLength / 2, mid - ThumbWidth / 2, at - ThumbLength / 2 + ThumbLength,
                    mid + ThumbWidth / 2);
    }
    const int mid = (ch.Left + ch.Right) / 2;
    return Rect(mid - ThumbWidth / 2, at - ThumbLength / 2, mid + ThumbWidth / 2,
                at - ThumbLength / 2 + ThumbLength);
}

// Min is always a tick, and so is Max when it differs. tsAuto adds every Frequency steps strictly
// between them: range 0..10 with Frequency 3 gives 0, 3, 6, 9, 10. tsManual gives only the two
// ends. The loop counter is 64-bit, so stepping near the top of the int range does not wrap.
std::vector<int> TTrackBar::TickPositions() const {
    std::vector<int> ticks;
    if (FTickStyle == tsNone) return ticks;
    ticks.push_back(FMin);
    if (FTickStyle == tsAuto && FFrequency > 0)
        for (Int64 p = Int64(FMin) + FFrequency; p < FMax; p += FFrequency)
            ticks.push_back(int(p));
    if (FMax != FMin) ticks.push_back(FMax);
    return ticks;
}

void TTrackBar::Paint() {
    TCanvas* c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(client);
    TRect ch = ChannelRect();
    Frame3D(c, ch, clBtnShadow, clBtnHighlight, 1);
    c->Brush()->SetColor(clWindow);
    c->FillRect(ch);
    const bool horz = FOrientation == trHorizontal;
    const TRect thumb = ThumbRect();
    c->Pen()->SetColor(clWindowText);
    c->Pen()->SetWidth(1);
    for (int p : TickPositions()) {
        const int at = PixelOf(p);
        // End ticks are 4 pixels long and the others 3. They start 2 pixels below or right of the
        // thumb's edge, or 3 pixels above or left of it.
        const int len = p == FMin || p == FMax ? 4 : 3;
        if (FTickMarks != tmTopLeft) {
            const int from = (horz ? thumb.Bottom : thumb.Right) + 2;
            if (horz) {
                c->MoveTo(at, from);
                c->LineTo(at, from + len);
            } else {
                c->MoveTo(from, at);
                c->LineTo(from + len, at);
            }
        }
        if (FTickMarks != tmBottomRight) {
            const int from = (horz ? thumb.Top : thumb.Left) - 3;
            if (horz) {
                c->MoveTo(at, from);
                c->LineTo(at, from - len);
            } else {
                c->MoveTo(from, at);
                c->LineTo(from - len, at);
            }
        }
    }
    // The thumb is painted after the ticks and the channel so that it covers them. It is greyed
    // when the control is disabled.
    TRect t = thumb;
    c->Brush()->SetColor(Enabled() ? clBtnFace : clBtnShadow);
    c->FillRect(t);
    Frame3D(c, t, clBtnHighlight, cl3DDkShadow, 1);
    if (Focused()) c->DrawFocusRect(client);
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Only the left button of an enabled bar acts. The press also takes the focus when the bar can
    // have it.
    if (Button != mbLeft || !Enabled()) return;
    if (CanFocus() && TabStop()) SetFocus();
    const bool horz = FOrientation == trHorizontal;
    const TRect thumb = ThumbRect();
    const int at = horz ? X : Y;
    if (thumb.Contains(TPoint{X, Y})) {
        FDragging = true;
        // FGrab keeps the press's offset from the thumb's centre, and MouseMove subtracts it, so
        // the thumb does not jump to centre under the mouse.
        FGrab = at - PixelOf(FPosition);
        return;
    }
    // A click on either side of the thumb moves it a page that way.
    SetPosition(at < PixelOf(FPosition) ? FPosition - FPageSize : FPosition + FPageSize);
}

void TTrackBar::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    // Each move during a drag goes through SetPosition, so OnChange fires only when the rounded
    // position actually changes.
    if (FDragging) SetPosition(PositionAt((FOrientation == trHorizontal ? X : Y) - FGrab));
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button == mbLeft) FDragging = false;
}

void TTrackBar::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Left and Up step down, Right and Down step up, so on a vertical bar Min is at the top. Page
    // keys move by PageSize, and Home and End jump to the ends; SetPosition clamps each result.
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        SetPosition(FPosition - FLineSize);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        SetPosition(FPosition + FLineSize);
        break;
    case VK_PRIOR:
        SetPosition(FPosition - FPageSize);
        break;
    case VK_NEXT:
        SetPosition(FPosition + FPageSize);
        break;
    case VK_HOME:
        SetPosition(FMin);
        break;
    case VK_END:
        SetPosition(FMax);
        break;
    default:
        return;
    }
    // A handled key is cleared so nothing else acts on it; any other key returns with Key
    // unchanged.
    Key = 0;
}

void TTrackBar::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Answering DLGC_WANTARROWS keeps the arrow keys for KeyDown instead of dialog navigation.
        Message.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::Dispatch(Message);
}

ORVO_PUBLISHED(TTrackBar) {
    PublishWinControlBasics(P);
    P.Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1);
    P.Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1);
    P.Property("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10);
    P.Property("Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0);
    P.Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation).Default(trHorizontal);
    P.Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2);
    P.Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0);
    P.Property("TabStop", &TTrackBar::TabStop, &TTrackBar::SetTabStop).Default(true);
    P.Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks).Default(tmBottomRight);
    P.Property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle).Default(tsAuto);
    P.Property("OnChange", &TTrackBar::OnChange);
}
