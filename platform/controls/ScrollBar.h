// TScrollBar: a stand-alone scroll bar with a range, a position and the steps of its
// arrows and track. A user action first goes to OnScroll with its scroll code and the
// position it leads to (which the handler may change), then moves the position;
// OnChange fires on every change of the position, by the user or by code.
#pragma once

#include "platform/controls/CustomControl.h"
#include "platform/controls/ScrollingWinControl.h"
#include "platform/controls/StdControlTypes.h"

#include <functional>

// The codes of scroll notifications (WM_HSCROLL, WM_VSCROLL).
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_LEFT = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_RIGHT = 7;
inline constexpr int SB_ENDSCROLL = 8;

enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
ORVO_DECLARE_ENUM_TYPE(TScrollCode)
using TScrollEvent = TEvent<TObject*, TScrollCode, int&>;
ORVO_DECLARE_EVENT_TYPE(TScrollEvent)

class TTimer;

namespace platform::detail {

// The parts of a painted scroll bar in R: two arrow buttons at the ends, the track
// between them and the thumb on the track.
struct ScrollBarLayout {
    bool Horizontal = true;
    TRect Bar, First, Last, Track, Thumb;
    int Min = 0;
    int MaxPos = 0; // the largest position (Max less the page)
    // The scroll code of a point (SB_LINEUP ... SB_PAGEDOWN), SB_THUMBTRACK on the thumb
    // and -1 outside the bar.
    int HitTest(const TPoint& P) const;
    // The position the thumb shows when its leading edge is at Offset pixels into the track.
    int PositionAt(int Offset) const;
    int Start(const TRect& R) const { return Horizontal ? R.Left : R.Top; }
};
ScrollBarLayout LayoutScrollBar(const TRect& R, bool Horizontal, int Min, int Max, int PageSize,
                                int Position);
// Paints the bar; Pressed is the code of the part held down (-1: none).
void PaintScrollBar(TCanvas* Canvas, const ScrollBarLayout& L, bool Enabled, int Pressed);
// Draws a small filled arrow in R pointing left, up, right or down (0..3).
void DrawArrow(TCanvas* Canvas, const TRect& R, int Direction, bool Enabled);

// Repeats a held scroll-bar or up-down button: first after 400 ms, then every 100 ms.
class RepeatTimer {
public:
    RepeatTimer() = default;
    ~RepeatTimer();
    RepeatTimer(const RepeatTimer&) = delete;
    RepeatTimer& operator=(const RepeatTimer&) = delete;
    void Start(TNotifyEvent Tick);
    void Stop();

private:
    TTimer* timer_ = nullptr;
    TNotifyEvent tick_;
};

// The part of a scroll bar held down with the mouse (an SB_ code, -1 for none), where the
// mouse took the thumb and where it is now, and the timer that repeats a held arrow or track.
struct HeldPart {
    int Pressed = -1;
    int Grab = 0; // the mouse's distance from the thumb's leading edge while it drags
    TPoint Mouse;
    RepeatTimer Repeat;
    // A press at P on the bar L: holds the part there (-1 outside it) and, for an arrow or
    // the track, starts Tick repeating (unless Tick is empty).
    int Press(const ScrollBarLayout& L, const TPoint& P, TNotifyEvent Tick);
    // The mouse at P: true while the thumb drags, with the Position it leads to.
    bool Drag(const ScrollBarLayout& L, const TPoint& P, int& Position);
    // At a tick of the repeat: true when the held arrow or track steps again, that is while
    // the mouse stays on it (on the track, on the same side of the thumb). With the thumb or
    // nothing held the repeat stops.
    bool Repeats(const ScrollBarLayout& L);
    // Lets go, and answers the part that was held.
    int Release();
};

// The scroll bars of a list that paints its own rows (list box, tree view): a vertical bar
// along the right edge when the rows do not all fit, and a horizontal one along the bottom
// when the widest row (ContentWidth pixels) is wider than the rows' area. Each bar takes
// room from the other's length, so with both the square between them (Corner) stays blank.
struct ListBars {
    TRect Vert, Horz, Corner;
};
ListBars PlaceListBars(const TRect& Inside, int Count, int RowHeight, int ContentWidth);
// The bars asked for, placed inside Inside as PlaceListBars places them.
ListBars PlaceBars(const TRect& Inside, bool Vert, bool Horz);
// The part of Inside that the bars leave to the rows.
TRect RowsArea(const TRect& Inside, const ListBars& Bars);
// The room inside a list's sunken border of two pixels (all of Client without a border).
TRect InsideListBorder(const TRect& Client, TBorderStyle Style);

// One scroll bar of such a list. Its positions are rows (vertical) or pixels (horizontal):
// a press on an arrow moves one Line, on the track one page, and the thumb drags; each
// gives the new first row or left offset. An arrow or the track held down repeats its step
// (RepeatTimer) while the mouse stays on it, until the end is reached or the button is let go.
class RowScrollBar {
public:
    explicit RowScrollBar(bool Horizontal = false, int Line = 1) : FHorizontal(Horizontal), FLine(Line) {}
    // The bar's parts for Count rows (pixels) of which Page show from Top.
    ScrollBarLayout Layout(const TRect& Bar, int Count, int Page, int Top) const;
    void Paint(TCanvas* Canvas, const TRect& Bar, int Count, int Page, int Top, bool Enabled) const;
    // The mouse at P: true when the bar takes it; Top then holds the position it leads to.
    // Repeat is called at each repeat of a held arrow or track; it calls RepeatStep.
    bool MouseDown(const TRect& Bar, int Count, int Page, int& Top, const TPoint& P, TNotifyEvent Repeat);
    bool MouseMove(const TRect& Bar, int Count, int Page, int& Top, const TPoint& P);
    bool MouseUp();
    // Whether a part of the bar is held down.
    bool Held() const { return FHeld.Pressed >= 0; }
    // Repeats the held arrow or track while the mouse is still on it: true when Top moved.
    // The repeats stop at the end of the range.
    bool RepeatStep(const TRect& Bar, int Count, int Page, int& Top);

private:
    int Step(const ScrollBarLayout& L, int Code, int Page, int Top) const;
    bool FHorizontal;
    int FLine;
    HeldPart FHeld;
};

// What a control's two bars show now: where they are, and for each Count rows (or pixels)
// of which Page show from Top. A bar that is not Active (nothing to scroll) paints without
// its thumb; a disabled control's bars take no press.
struct BarRange {
    int Count = 0;
    int Page = 1;
    int Top = 0;
    bool Active = true;
};
struct ScrollRows {
    ListBars Bars;
    BarRange Vert, Horz;
    bool Enabled = true;
};

// The two scroll bars of a control that paints its own rows (list, tree, memo, grid, a
// combo box's dropped list). The control says what its rows are (Rows) and takes the first
// row and left offset a bar moves them to (ScrollTo, called only on a change); the bars do
// the mouse, the held repeat, the painting of both bars and of the square between them.
// A press that a bar takes belongs to the bar alone, as a press on a window's own scroll bar
// does: it makes no click of the control, and its DblClick asks PressOnBar to make none either.
class ListScrollBars {
public:
    using RowsFunc = std::function<ScrollRows()>;
    using ScrollFunc = std::function<void(int Top, int Left)>;
    // Control: the control whose bars these are (nullptr for a window that has no clicks).
    // HorzLine: the step of the horizontal bar's arrows. Repaint shows a pressed or let-go part.
    ListScrollBars(TControl* Control, int HorzLine, RowsFunc Rows, ScrollFunc ScrollTo,
                   std::function<void()> Repaint);
    ListScrollBars(const ListScrollBars&) = delete;
    ListScrollBars& operator=(const ListScrollBars&) = delete;
    void Paint(TCanvas* Canvas, const ScrollRows& Rows) const;
    // A press of Button at P: true when a bar (or the square between them) takes it.
    bool MouseDown(TMouseButton Button, const TPoint& P);
    // The mouse at P: true while a bar is held (a dragged thumb moves the rows).
    bool MouseMove(const TPoint& P);
    // Lets go of a held bar: true when the press let go was the bars'.
    bool MouseUp(TMouseButton Button);
    // Whether the bars took the left press now held (false once it is let go).
    bool PressOnBar() const { return FPressOnBar; }

private:
    void Repeat();
    bool LetGo();
    TControl* FControl;
    RowScrollBar FVert;
    RowScrollBar FHorz;
    RowsFunc FRows;
    ScrollFunc FScrollTo;
    std::function<void()> FRepaint;
    bool FPressOnBar = false;
};

// The messages that scroll bars and up-down buttons answer alike: they want the arrow keys,
// and a disabled control lets go of its held button (Pressed becomes -1) and stops its
// Repeat. True when Message is answered and goes no further.
bool DispatchHeldButton(TMessage& Message, int& Pressed, RepeatTimer& Repeat);

} // namespace platform::detail

class TScrollBar : public TCustomControl {
    ORVO_CLASS(TScrollBar, TCustomControl)
public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const { return FMin; }
    void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
    int Max() const { return FMax; }
    void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
    int Position() const { return FPosition; }
    void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
    int PageSize() const { return FPageSize; }
    // Raises EInvalidOperation when the page is larger than the range.
    void SetPageSize(int Value);
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int Value) { FSmallChange = Value; }
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int Value) { FLargeChange = Value; }
    // Sets the range and the position at once; the position is kept within Min and
    // Max less the page. Raises EInvalidOperation when Max is below Min (not while the
    // control is read from its resource: Loaded checks then).
    void SetParams(int APosition, int AMin, int AMax);

    // Runs a scroll action as the user's input does: OnScroll, then the new position.
    void DoScroll(TScrollCode ScrollCode, int ThumbPos = 0);

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

protected:
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void Dispatch(TMessage& Message) override;
    void Loaded() override;

private:
    platform::detail::ScrollBarLayout Layout() const;
    void RepeatTick(TObject* Sender);
    int MaxPosition() const;
    TScrollBarKind FKind = sbHorizontal;
    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    int FPageSize = 0;
    int FSmallChange = 1;
    int FLargeChange = 1;
    platform::detail::HeldPart FHeld;
};
