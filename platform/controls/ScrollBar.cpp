/*
 * Draws and drives scroll bars in two forms: TScrollBar, a control with its own position, and
 * ListScrollBars, which paints and handles the two bars a list control draws inside its own client
 * area. Both rest on LayoutScrollBar, which splits a bar into arrow buttons, track and thumb from
 * a range, page size and position; HitTest and PositionAt map mouse points back onto that layout.
 * HeldPart records the pressed part and the mouse, and a RepeatTimer fires steps while an arrow or
 * the track stays pressed. Each mouse event recomputes the layout from current values instead of
 * keeping one.
 */
#include "platform/controls/ScrollBar.h"

#include "platform/controls/Application.h"
#include "platform/controls/Screen.h"
#include "platform/controls/StdControlTypes.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <utility>

ORVO_IMPLEMENT_CLASS(TScrollBar, TCustomControl)
ORVO_IMPLEMENT_ENUM_TYPE(TScrollCode, "scLineUp", "scLineDown", "scPageUp", "scPageDown", "scPosition",
                         "scTrack", "scTop", "scBottom", "scEndScroll")
ORVO_IMPLEMENT_EVENT_TYPE(TScrollEvent)

namespace platform::detail {

namespace {
// The shortest thumb in pixels, unless the track itself is shorter than this.
constexpr int MinThumb = 8;
}

ScrollBarLayout LayoutScrollBar(const TRect& R, bool Horizontal, int Min, int Max, int PageSize,
                                int Position) {
    ScrollBarLayout l;
    l.Horizontal = Horizontal;
    l.Bar = R;
    l.Min = Min;
    // The highest position the thumb can take, so that a full page fits before Max. Example: Min
    // 0, Max 99, PageSize 10 gives 90; with PageSize 0 it is Max itself, and it never drops below
    // Min.
    l.MaxPos = std::max(Min, PageSize > 0 ? Max - PageSize + 1 : Max);
    const int length = Horizontal ? R.Width() : R.Height();
    const int thick = Horizontal ? R.Height() : R.Width();
    // Arrows are square unless the bar is too short for two of them.
    const int arrow = std::max(0, std::min(thick, length / 2));
    // Example: a horizontal bar 100 by 17 gets 17-pixel arrows and a 66-pixel track; a bar only 20
    // wide gets 10-pixel arrows and an empty track.
    if (Horizontal) {
        l.First = Rect(R.Left, R.Top, R.Left + arrow, R.Bottom);
        l.Last = Rect(R.Right - arrow, R.Top, R.Right, R.Bottom);
        l.Track = Rect(l.First.Right, R.Top, l.Last.Left, R.Bottom);
    } else {
        l.First = Rect(R.Left, R.Top, R.Right, R.Top + arrow);
        l.Last = Rect(R.Left, R.Bottom - arrow, R.Right, R.Bottom);
        l.Track = Rect(R.Left, l.First.Bottom, R.Right, l.Last.Top);
    }
    const int track = Horizontal ? l.Track.Width() : l.Track.Height();
    const int span = Max - Min + 1;
    // The thumb takes the same share of the track as the page takes of the range, computed in 64
    // bits; without a page it is as long as the bar is thick. Example: track 66, PageSize 10,
    // range 0..99 gives 66*10/100 = 6, which is then raised to MinThumb, 8.
    int thumb = PageSize > 0 && span > 0 ? int(Int64(track) * PageSize / span) : thick;
    thumb = std::clamp(thumb, std::min(MinThumb, track), track);
    // Both cases leave an empty thumb, which HitTest and the painting code treat as a bar that
    // cannot be paged or dragged.
    if (track < MinThumb || Max <= Min) {
        l.Thumb = Rect(0, 0, 0, 0); // no room, or nothing to scroll
        return l;
    }
    const int room = track - thumb;
    const int range = l.MaxPos - Min;
    // The position's distance from Min is scaled from the position range onto the free room in the
    // track. Example: room 58, range 90, Position 45 gives 45*58/90 = 29 pixels.
    const int offset = range > 0 ? int(Int64(std::clamp(Position, Min, l.MaxPos) - Min) * room / range) : 0;
    if (Horizontal)
        l.Thumb = Rect(l.Track.Left + offset, R.Top, l.Track.Left + offset + thumb, R.Bottom);
    else
        l.Thumb = Rect(R.Left, l.Track.Top + offset, R.Right, l.Track.Top + offset + thumb);
    return l;
}

// Returns -1 outside the bar, the SB_ line codes on the arrows, SB_THUMBTRACK on the thumb, and
// SB_PAGEUP or SB_PAGEDOWN on the track before or after the thumb; when there is no thumb, the
// track answers -1.
int ScrollBarLayout::HitTest(const TPoint& P) const {
    if (!Bar.Contains(P)) return -1;
    if (First.Contains(P)) return SB_LINEUP;
    if (Last.Contains(P)) return SB_LINEDOWN;
    if (!Thumb.IsEmpty() && Thumb.Contains(P)) return SB_THUMBTRACK;
    if (Thumb.IsEmpty()) return -1;
    const int at = Horizontal ? P.X : P.Y;
    return at < Start(Thumb) ? SB_PAGEUP : SB_PAGEDOWN;
}

// Reverses the thumb placement done in LayoutScrollBar: Offset is the thumb's start measured from
// the track start, and it is clamped to the free room.
int ScrollBarLayout::PositionAt(int Offset) const {
    const int track = Horizontal ? Track.Width() : Track.Height();
    const int thumb = Horizontal ? Thumb.Width() : Thumb.Height();
    const int room = track - thumb;
    if (room <= 0) return Min;
    const int range = MaxPos - Min;
    // Rounded to the nearest position, so that the thumb lands where it was dropped.
    const Int64 v = (Int64(std::clamp(Offset, 0, room)) * range * 2 + room) / (2 * Int64(room));
    // Example: room 58, range 90, offset 29 gives (29*90*2+58)/116 = 45.
    return Min + int(v);
}

// Fills a small triangle centred in R. Direction 0 to 3 points left, up, right or down, and any
// other value points down; the size is a quarter of R's shorter side, at least 2 pixels.
void DrawArrow(TCanvas* Canvas, const TRect& R, int Direction, bool Enabled) {
    const int size = std::max(2, std::min(R.Width(), R.Height()) / 4);
    const int cx = R.Left + R.Width() / 2, cy = R.Top + R.Height() / 2;
    std::vector<TPoint> pts;
    switch (Direction) {
    case 0: // left
        pts = {TPoint{cx - size / 2 - 1, cy}, TPoint{cx + size / 2, cy - size},
               TPoint{cx + size / 2, cy + size}};
        break;
    case 1: // up
        pts = {TPoint{cx, cy - size / 2 - 1}, TPoint{cx - size, cy + size / 2},
               TPoint{cx + size, cy + size / 2}};
        break;
    case 2: // right
        pts = {TPoint{cx + size / 2 + 1, cy}, TPoint{cx - size / 2, cy - size},
               TPoint{cx - size / 2, cy + size}};
        break;
    default: // down
        pts = {TPoint{cx, cy + size / 2 + 1}, TPoint{cx - size, cy - size / 2},
               TPoint{cx + size, cy - size / 2}};
        break;
    }
    const TColor color = Enabled ? clBtnText : clGrayText;
    Canvas->Pen()->SetColor(color);
    Canvas->Pen()->SetWidth(1);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(color);
    Canvas->Polygon(pts);
}

namespace {
// An empty rectangle is only filled, with no frame. An unpressed button gets two 3D frames; a
// pressed one gets a single flat shadow frame.
void paintButton(TCanvas* c, TRect r, bool pressed) {
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(r);
    if (r.IsEmpty()) return;
    if (pressed) {
        Frame3D(c, r, clBtnShadow, clBtnShadow, 1);
    } else {
        Frame3D(c, r, clBtnFace, cl3DDkShadow, 1);
        Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
    }
}
} // namespace

// Pressed is the HitTest code of the part held down, or -1; it decides which button looks sunk and
// which side of the track darkens. The thumb is drawn only when the bar is enabled and a thumb
// exists.
void PaintScrollBar(TCanvas* Canvas, const ScrollBarLayout& L, bool Enabled, int Pressed) {
    TCanvas* c = Canvas;
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clScrollBar);
    c->FillRect(L.Track);
    if (Pressed == SB_PAGEUP || Pressed == SB_PAGEDOWN) {
        // The part of the track being paged through shows dark.
        TRect t = L.Track;
        // Paging up darkens the track from its start to the thumb's start; paging down darkens it
        // from the thumb's end to the track's end.
        if (L.Horizontal)
            (Pressed == SB_PAGEUP ? t.Right : t.Left) = Pressed == SB_PAGEUP ? L.Thumb.Left : L.Thumb.Right;
        else
            (Pressed == SB_PAGEUP ? t.Bottom : t.Top) = Pressed == SB_PAGEUP ? L.Thumb.Top : L.Thumb.Bottom;
        c->Brush()->SetColor(cl3DDkShadow);
        c->FillRect(t);
    }
    paintButton(c, L.First, Pressed == SB_LINEUP);
    paintButton(c, L.Last, Pressed == SB_LINEDOWN);
    const bool active = Enabled && !L.Thumb.IsEmpty();
    DrawArrow(c, L.First, L.Horizontal ? 0 : 1, active);
    DrawArrow(c, L.Last, L.Horizontal ? 2 : 3, active);
    if (!L.Thumb.IsEmpty() && Enabled) paintButton(c, L.Thumb, false);
}

RepeatTimer::~RepeatTimer() {
    delete timer_;
}

// The first tick comes after 400 ms and every later one after 100 ms. The timer is created once
// and reused, and calling Start again restarts the long delay with the new Tick.
void RepeatTimer::Start(TNotifyEvent Tick) {
    tick_ = Tick;
    if (!timer_) timer_ = new TTimer(nullptr);
    timer_->SetEnabled(false);
    timer_->SetInterval(400);
    timer_->SetOnTimer(TNotifyEvent([this](TObject* Sender) {
        if (timer_->Interval() != 100) timer_->SetInterval(100);
        tick_.FireOrStop(timer_, Sender);
    }));
    timer_->SetEnabled(true);
}

void RepeatTimer::Stop() {
    if (timer_) timer_->SetEnabled(false);
}

// Grab keeps how far into the thumb the press landed, so a drag moves the thumb with the mouse
// without making it jump under the pointer. Only the arrows and the track start repeating, and
// only when a Tick is given.
int HeldPart::Press(const ScrollBarLayout& L, const TPoint& P, TNotifyEvent Tick) {
    Pressed = L.HitTest(P);
    Mouse = P;
    if (Pressed == SB_THUMBTRACK) Grab = (L.Horizontal ? P.X : P.Y) - L.Start(L.Thumb);
    if (Pressed >= SB_LINEUP && Pressed <= SB_PAGEDOWN && Tick) Repeat.Start(Tick);
    return Pressed;
}

// Mouse is updated whatever part is held, so that Repeats can test where the mouse is now; only a
// held thumb changes Position.
bool HeldPart::Drag(const ScrollBarLayout& L, const TPoint& P, int& Position) {
    Mouse = P;
    if (Pressed != SB_THUMBTRACK) return false;
    Position = L.PositionAt((L.Horizontal ? P.X : P.Y) - Grab - L.Start(L.Track));
    return true;
}

// Stops the timer when nothing is held or when the thumb is held.
bool HeldPart::Repeats(const ScrollBarLayout& L) {
    if (Pressed < 0 || Pressed == SB_THUMBTRACK) {
        Repeat.Stop();
        return false;
    }
    // The track repeats only while the mouse stays on the same side of the thumb.
    return L.HitTest(Mouse) == Pressed;
}

// Returns the part that was held, or -1 when none was.
int HeldPart::Release() {
    Repeat.Stop();
    return std::exchange(Pressed, -1);
}

// Returns true only when the message is fully answered. A change of enabled state drops any held
// part and stops repeating, but still lets the control handle the message.
bool DispatchHeldButton(TMessage& Message, int& Pressed, RepeatTimer& Repeat) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        Message.Result = DLGC_WANTARROWS;
        return true;
    case CM_ENABLEDCHANGED:
        Pressed = -1;
        Repeat.Stop();
        return false;
    default:
        return false;
    }
}

// Decides which of a list's bars show. Example: 100 rows of 16 pixels in a 200 by 160 area with
// content 180 wide: a height of 160 holds 10 rows, so the vertical bar shows; that leaves a width
// of 183, so no horizontal bar.
ListBars PlaceListBars(const TRect& Inside, int Count, int RowHeight, int ContentWidth) {
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    // A RowHeight below 1 is taken as 1, so the division can never be by zero.
    const int rowHeight = std::max(1, RowHeight);
    // A bar needs room for its two arrows along the other edge.
    const bool roomV = Inside.Width() >= 2 * size, roomH = Inside.Height() >= 2 * size;
    bool vert = false, horz = false;
    // Each bar shortens the room of the other: settle both (two rounds reach a fixed point).
    for (int round = 0; round < 2; ++round) {
        const int height = Inside.Height() - (horz ? size : 0);
        vert = roomV && Count > height / rowHeight;
        const int width = Inside.Width() - (vert ? size : 0);
        horz = roomH && ContentWidth > width;
    }
    return PlaceBars(Inside, vert, horz);
}

// The bars sit along the right and bottom edges, each shortened by the other. The corner square
// between them is set only when both bars show, and no edge passes the opposite side of Inside.
ListBars PlaceBars(const TRect& Inside, bool Vert, bool Horz) {
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    const int right = std::max(Inside.Left, Inside.Right - (Vert ? size : 0));
    const int bottom = std::max(Inside.Top, Inside.Bottom - (Horz ? size : 0));
    ListBars b;
    if (Vert) b.Vert = Rect(right, Inside.Top, Inside.Right, bottom);
    if (Horz) b.Horz = Rect(Inside.Left, bottom, right, Inside.Bottom);
    if (Vert && Horz) b.Corner = Rect(right, bottom, Inside.Right, Inside.Bottom);
    return b;
}

TRect RowsArea(const TRect& Inside, const ListBars& Bars) {
    TRect r = Inside;
    if (!Bars.Vert.IsEmpty()) r.Right = Bars.Vert.Left;
    if (!Bars.Horz.IsEmpty()) r.Bottom = Bars.Horz.Top;
    return r;
}

// A single border takes 2 pixels on each side.
TRect InsideListBorder(const TRect& Client, TBorderStyle Style) {
    if (Style != bsSingle) return Client;
    return Rect(Client.Left + 2, Client.Top + 2, Client.Right - 2, Client.Bottom - 2);
}

ScrollBarLayout RowScrollBar::Layout(const TRect& Bar, int Count, int Page, int Top) const {
    // Rows map onto positions 0 to Count-1, with a page of at least one row, so MaxPos is the last
    // Top that still fills a page (Count minus Page).
    return LayoutScrollBar(Bar, FHorizontal, 0, std::max(0, Count - 1), std::max(1, Page), Top);
}

void RowScrollBar::Paint(TCanvas* Canvas, const TRect& Bar, int Count, int Page, int Top,
                         bool Enabled) const {
    if (Bar.IsEmpty()) return;
    PaintScrollBar(Canvas, Layout(Bar, Count, Page, Top), Enabled, FHeld.Pressed);
}

// Returns the new Top for a part code, clamped to 0..MaxPos; the thumb code or any unknown code
// only clamps. Example: Top 5, Page 10, page up gives -5, which is clamped to 0.
int RowScrollBar::Step(const ScrollBarLayout& L, int Code, int Page, int Top) const {
    switch (Code) {
    case SB_LINEUP:
        Top -= FLine;
        break;
    case SB_LINEDOWN:
        Top += FLine;
        break;
    case SB_PAGEUP:
        Top -= std::max(1, Page);
        break;
    case SB_PAGEDOWN:
        Top += std::max(1, Page);
        break;
    default:
        break;
    }
    return std::clamp(Top, 0, L.MaxPos);
}

bool RowScrollBar::MouseDown(const TRect& Bar, int Count, int Page, int& Top, const TPoint& P,
                             TNotifyEvent Repeat) {
    if (Bar.IsEmpty() || !Bar.Contains(P)) return false;
    const ScrollBarLayout l = Layout(Bar, Count, Page, Top);
    // A press on an arrow or on the track steps at once; a press on the thumb only grabs it.
    Top = Step(l, FHeld.Press(l, P, Repeat), Page, Top);
    return true;
}

bool RowScrollBar::MouseMove(const TRect& Bar, int Count, int Page, int& Top, const TPoint& P) {
    // Answers true while any part is held, even when the bar has become empty and nothing is
    // dragged.
    if (FHeld.Pressed < 0) return false;
    FHeld.Mouse = P;
    if (!Bar.IsEmpty()) FHeld.Drag(Layout(Bar, Count, Page, Top), P, Top);
    return true;
}

bool RowScrollBar::MouseUp() {
    return FHeld.Release() >= 0;
}

// Returns true only when Top moved, so that the caller scrolls.
bool RowScrollBar::RepeatStep(const TRect& Bar, int Count, int Page, int& Top) {
    if (Bar.IsEmpty()) {
        FHeld.Repeat.Stop();
        return false;
    }
    const ScrollBarLayout l = Layout(Bar, Count, Page, Top);
    if (!FHeld.Repeats(l)) return false;
    const int top = Step(l, FHeld.Pressed, Page, Top);
    if (top == Top) {
        // At the end of the range.
        FHeld.Repeat.Stop();
        return false;
    }
    Top = top;
    return true;
}

ListScrollBars::ListScrollBars(TControl* Control, int HorzLine, RowsFunc Rows, ScrollFunc ScrollTo,
                               std::function<void()> Repaint)
    : FControl(Control), FVert(false, 1), FHorz(true, HorzLine), FRows(std::move(Rows)),
      FScrollTo(std::move(ScrollTo)), FRepaint(std::move(Repaint)) {}

void ListScrollBars::Paint(TCanvas* Canvas, const ScrollRows& Rows) const {
    const BarRange& v = Rows.Vert;
    const BarRange& h = Rows.Horz;
    FVert.Paint(Canvas, Rows.Bars.Vert, v.Count, v.Page, v.Top, Rows.Enabled && v.Active);
    FHorz.Paint(Canvas, Rows.Bars.Horz, h.Count, h.Page, h.Top, Rows.Enabled && h.Active);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(clBtnFace);
    Canvas->FillRect(Rows.Bars.Corner);
}

bool ListScrollBars::MouseDown(TMouseButton Button, const TPoint& P) {
    if (Button != mbLeft) return false;
    FPressOnBar = false;
    const ScrollRows r = FRows();
    if (!r.Enabled) return false;
    // Each repeat is a handler of the control (it runs OnScroll, OnTopLeftChanged and the
    // like): a question one asks ends when the control goes, and nothing of it is touched after.
    const TNotifyEvent repeat([this](TObject*) {
        if (!FControl) return Repeat();
        platform::RunHandlerOrStop(FControl, [this] { Repeat(); });
    });
    // left carries the horizontal bar's Top. The vertical bar is tried first, and the horizontal
    // one only when the point is not on the vertical bar.
    int top = r.Vert.Top, left = r.Horz.Top;
    if (FVert.MouseDown(r.Bars.Vert, r.Vert.Count, r.Vert.Page, top, P, repeat) ||
        FHorz.MouseDown(r.Bars.Horz, r.Horz.Count, r.Horz.Page, left, P, repeat)) {
        FPressOnBar = true;
        if (top != r.Vert.Top || left != r.Horz.Top) FScrollTo(top, left);
        FRepaint(); // the pressed part shows
    } else {
        // The square between the bars takes the press and does nothing with it.
        FPressOnBar = r.Bars.Corner.Contains(P);
    }
    // The control's release makes no click of it.
    if (FPressOnBar && FControl)
        FControl->SetControlState(FControl->ControlState() - TControlState{csClicked});
    return FPressOnBar;
}

bool ListScrollBars::MouseMove(const TPoint& P) {
    // Only a held bar follows the mouse: the rows are not asked for on every move.
    if (!FVert.Held() && !FHorz.Held()) return false;
    const ScrollRows r = FRows();
    int top = r.Vert.Top, left = r.Horz.Top;
    if (!FVert.MouseMove(r.Bars.Vert, r.Vert.Count, r.Vert.Page, top, P) &&
        !FHorz.MouseMove(r.Bars.Horz, r.Horz.Count, r.Horz.Page, left, P))
        return false;
    if (top != r.Vert.Top || left != r.Horz.Top) FScrollTo(top, left);
    return true;
}

bool ListScrollBars::MouseUp(TMouseButton Button) {
    if (Button != mbLeft) return false;
    if (LetGo()) FRepaint();
    return std::exchange(FPressOnBar, false);
}

// Both bars must be released: the vertical result is taken before the ||, so neither call is
// skipped.
bool ListScrollBars::LetGo() {
    const bool vert = FVert.MouseUp();
    return FHorz.MouseUp() || vert;
}

void ListScrollBars::Repeat() {
    const ScrollRows r = FRows();
    if (!r.Enabled) {
        // Disabled while held: the release may never come, so the bars let go now.
        if (LetGo()) FRepaint();
        return;
    }
    int top = r.Vert.Top, left = r.Horz.Top;
    // Only the held bar steps; the other one answers false.
    const bool vert = FVert.RepeatStep(r.Bars.Vert, r.Vert.Count, r.Vert.Page, top);
    const bool horz = FHorz.RepeatStep(r.Bars.Horz, r.Horz.Count, r.Horz.Page, left);
    // Both values go to the control in a single call, with the unchanged one passed as it was.
    if (vert || horz) FScrollTo(top, left);
}

} // namespace platform::detail

using platform::detail::ScrollBarLayout;

TScrollBar::TScrollBar(TComponent* AOwner) : TCustomControl(AOwner) {
    // Removes caption and click styles from the inherited set. The default bar is 121 wide and as
    // high as the system's horizontal bar height.
    FControlStyle = FControlStyle - TControlStyle{csDoubleClicks, csSetCaption, csClickEvents};
    SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (FKind == Value) return;
    // Example: a 121 by 17 horizontal bar becomes a 17 by 121 vertical one at the same place.
    FKind = Value;
    // Turning the bar turns its bounds too (not while loading: they come from the
    // resource as they are).
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
    Invalidate();
}

// Follows the same rule as MaxPos in LayoutScrollBar: for example, Min 0, Max 100, PageSize 20
// gives 81.
int TScrollBar::MaxPosition() const {
    return std::max(FMin, FPageSize > 0 ? FMax - FPageSize + 1 : FMax);
}

// While loading, values are stored as given, unchecked and without OnChange, and Loaded corrects
// them afterwards. Otherwise a reversed range throws, the page shrinks to fit the range, and the
// position is clamped. Example: range 0..50 with PageSize 80 and position 70 leaves PageSize 51
// and position 0, since a page covering the whole range leaves only one position.
void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    const bool loading = ComponentState().Contains(csLoading);
    if (AMax < AMin && !loading) throw EInvalidOperation(QStringLiteral("Scrollbar property out of range"));
    const bool changed = FMin != AMin || FMax != AMax;
    FMin = AMin;
    FMax = AMax;
    if (!loading && FPageSize > FMax - FMin + 1) FPageSize = FMax - FMin + 1;
    if (!loading) APosition = std::clamp(APosition, FMin, MaxPosition());
    if (changed) Invalidate();
    if (APosition != FPosition) {
        FPosition = APosition;
        Invalidate();
        if (!loading) Change();
    }
}

// A page from 0 up to the range's size is allowed; the current position is then applied again
// through SetPosition.
void TScrollBar::SetPageSize(int Value) {
    if (Value == FPageSize) return;
    const bool loading = ComponentState().Contains(csLoading);
    if (!loading && (Value < 0 || Value > FMax - FMin + 1))
        throw EInvalidOperation(QStringLiteral("Scrollbar property out of range"));
    FPageSize = Value;
    if (!loading) SetPosition(FPosition);
    Invalidate();
}

void TScrollBar::Loaded() {
    TCustomControl::Loaded();
    // The resource may have given the range in any order: put it right now.
    if (FMax < FMin) FMax = FMin;
    // Example: Min 10 and Max 5 from the resource give Max 10, a page of at most 1, and position
    // 10.
    FPageSize = std::clamp(FPageSize, 0, FMax - FMin + 1);
    FPosition = std::clamp(FPosition, FMin, MaxPosition());
}

// Its own handlers run under the opener rule: the bar freed under one, the code that scrolled
// or moved it (a key's two steps, DoScroll's SetPosition) goes no further with it.
void TScrollBar::Change() {
    OnChange.FireOrStop(this, this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    OnScroll.FireOrStop(this, this, ScrollCode, ScrollPos);
}

// Computes the target for a scroll code starting from FPosition; scEndScroll keeps the position as
// it is. scBottom aims at Max, which the clamp pulls back to the highest position the page allows.
void TScrollBar::DoScroll(TScrollCode ScrollCode, int ThumbPos) {
    int pos = FPosition;
    switch (ScrollCode) {
    case scLineUp:
        pos -= FSmallChange;
        break;
    case scLineDown:
        pos += FSmallChange;
        break;
    case scPageUp:
        pos -= FLargeChange;
        break;
    case scPageDown:
        pos += FLargeChange;
        break;
    case scPosition:
    case scTrack:
        pos = ThumbPos;
        break;
    case scTop:
        pos = FMin;
        break;
    case scBottom:
        pos = FMax;
        break;
    case scEndScroll:
        break;
    }
    // The handler sees where the action leads within the range, and may move it.
    pos = std::clamp(pos, FMin, MaxPosition());
    // OnScroll may change pos, and SetPosition applies whatever value it leaves.
    Scroll(ScrollCode, pos);
    SetPosition(pos);
}

ScrollBarLayout TScrollBar::Layout() const {
    return platform::detail::LayoutScrollBar(ClientRect(), FKind == sbHorizontal, FMin, FMax, FPageSize,
                                             FPosition);
}

void TScrollBar::Paint() {
    platform::detail::PaintScrollBar(Canvas(), Layout(), Enabled(), FHeld.Pressed);
    // The focus rectangle is drawn 2 pixels inside the thumb.
    if (Focused() && TabStop()) {
        const ScrollBarLayout l = Layout();
        if (!l.Thumb.IsEmpty()) {
            TRect r = l.Thumb;
            r = Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
            Canvas()->DrawFocusRect(r);
        }
    }
}

// Steps only while the held part is still under the mouse, using the same code as a single click.
void TScrollBar::RepeatTick(TObject*) {
    if (FHeld.Repeats(Layout())) DoScroll(TScrollCode(FHeld.Pressed));
}

void TScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    if (CanFocus() && TabStop()) SetFocus();
    // Each repeat runs OnScroll and OnChange as the bar's own handlers.
    const TNotifyEvent repeat([this](TObject* Sender) {
        platform::RunHandlerOrStop(this, [this, Sender] { RepeatTick(Sender); });
    });
    // A press outside every part, or on the track when there is no thumb, returns -1 and does
    // nothing more.
    const int code = FHeld.Press(Layout(), TPoint{X, Y}, repeat);
    if (code < 0) return;
    if (code != SB_THUMBTRACK) DoScroll(TScrollCode(code));
    Invalidate();
}

void TScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    int pos = FPosition;
    // Only a held thumb moves the bar, and only when it reaches a new position.
    if (FHeld.Drag(Layout(), TPoint{X, Y}, pos) && pos != FPosition) DoScroll(scTrack, pos);
}

void TScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || FHeld.Pressed < 0) return;
    // A thumb drag ends with scPosition at its last position; after that, every release ends with
    // scEndScroll.
    if (FHeld.Release() == SB_THUMBTRACK) DoScroll(scPosition, FPosition);
    DoScroll(scEndScroll);
    Invalidate();
}

void TScrollBar::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    int code = -1;
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        code = scLineUp;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        code = scLineDown;
        break;
    case VK_PRIOR:
        code = scPageUp;
        break;
    case VK_NEXT:
        code = scPageDown;
        break;
    case VK_HOME:
        code = scTop;
        break;
    case VK_END:
        code = scBottom;
        break;
    default:
        return;
    }
    // Both arrow keys on each axis step by SmallChange, whatever the bar's kind. Each key makes a
    // single step followed by scEndScroll, and Key is zeroed so the key goes no further.
    DoScroll(TScrollCode(code));
    DoScroll(scEndScroll);
    Key = 0;
}

void TScrollBar::Dispatch(TMessage& Message) {
    // WM_GETDLGCODE is answered here so that a dialog hands arrow keys to the bar.
    if (platform::detail::DispatchHeldButton(Message, FHeld.Pressed, FHeld.Repeat)) return;
    TCustomControl::Dispatch(Message);
}

ORVO_PUBLISHED(TScrollBar) {
    PublishWinControlBasics(P);
    P.Property("Kind", &TScrollBar::Kind, &TScrollBar::SetKind).Default(sbHorizontal);
    P.Property("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange).Default(1);
    P.Property("Max", &TScrollBar::Max, &TScrollBar::SetMax).Default(100);
    P.Property("Min", &TScrollBar::Min, &TScrollBar::SetMin).Default(0);
    P.Property("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize).Default(0);
    P.Property("Position", &TScrollBar::Position, &TScrollBar::SetPosition).Default(0);
    P.Property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange).Default(1);
    P.Property("TabStop", &TScrollBar::TabStop, &TScrollBar::SetTabStop).Default(true);
    P.Property("OnChange", &TScrollBar::OnChange);
    P.Property("OnScroll", &TScrollBar::OnScroll);
}
