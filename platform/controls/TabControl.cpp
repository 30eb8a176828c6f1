/*
 * A tab strip that the control draws and hit-tests itself above a framed display area. Tab names
 * live in a TStringList whose OnChange re-clamps the selection and lays the tabs out again.
 * LayoutTabs measures every tab with the current font on each call. It places tabs either in
 * wrapping rows or in one row shifted left by FFirstTab, the number of tabs scrolled past. When a
 * single row overflows, two arrow buttons appear at its right, pressed with the mouse and repeated
 * by a timer. Clicks and the left and right keys go through UserSelect, which asks OnChanging
 * before moving the selection and fires OnChange afterwards.
 */
#include "platform/controls/TabControl.h"

#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/ScrollBar.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TCustomTabControl, TCustomControl)
ORVO_IMPLEMENT_CLASS(TTabControl, TCustomTabControl)

namespace {
constexpr int DefaultTabHeight = 20;
constexpr int TabPadding = 12;
} // namespace

TCustomTabControl::TCustomTabControl(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
    // The tab list exists before the first layout, which measures the tabs.
    auto* tabs = new TStringList;
    tabs->OnChange = TNotifyEvent(this, &TCustomTabControl::TabsListChanged);
    FTabs = tabs;
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TCustomTabControl::~TCustomTabControl() {
    // The handler is detached before the list is freed, so no notification from the list reaches
    // the control during its own destruction.
    static_cast<TStringList*>(FTabs)->OnChange = nullptr;
    delete FTabs;
}

void TCustomTabControl::SetTabs(TStrings* Value) {
    FTabs->Assign(Value);
}

void TCustomTabControl::TabsListChanged(TObject*) {
    TabsChanged();
}

void TCustomTabControl::TabsChanged() {
    // Deleting tabs keeps the index on a tab that exists.
    if (FTabIndex >= FTabs->Count()) FTabIndex = FTabs->Count() - 1;
    // Keeps FFirstTab within 0 to Count-1, or at 0 when there are no tabs.
    FFirstTab = std::clamp(FFirstTab, 0, std::max(0, FTabs->Count() - 1));
    Realign();
    Invalidate();
}

void TCustomTabControl::SetTabIndex(int Value) {
    // Values outside -1..Count-1 are ignored; -1 means no tab is selected.
    if (Value < -1 || Value >= FTabs->Count()) return;
    if (Value == FTabIndex) return;
    FTabIndex = Value;
    // Brings the new tab into view. No events fire here; only UserSelect fires them.
    ScrollTabInView(Value);
    Invalidate();
}

void TCustomTabControl::SetOwnerDraw(bool Value) {
    FOwnerDraw = Value;
    Invalidate();
}

void TCustomTabControl::SetTabHeight(int Value) {
    // 0 selects the default height, as RowHeight shows; negative values become 0.
    FTabHeight = std::max(0, Value);
    Realign();
    Invalidate();
}

void TCustomTabControl::SetMultiLine(bool Value) {
    if (Value == FMultiLine) return;
    FMultiLine = Value;
    // Scrolling only applies to a single row, so switching modes starts from the first tab.
    FFirstTab = 0;
    Realign();
    Invalidate();
}

int TCustomTabControl::RowHeight() const {
    return FTabHeight > 0 ? FTabHeight : DefaultTabHeight;
}

std::vector<TRect> TCustomTabControl::LayoutTabs(int* Rows) {
    const int h = RowHeight();
    const int count = FTabs->Count();
    Canvas()->SetFont(Font());
    std::vector<int> widths;
    for (int i = 0; i < count; ++i)
        widths.push_back(Canvas()->TextWidth(FTabs->Strings(i)) + TabPadding);
    std::vector<TRect> rects;
    const int right = ClientWidth() - 2;
    int rows = count > 0 ? 1 : 0;
    if (FMultiLine) {
        // Tabs fill a row and go on in the next; a tab wider than the control has a row of
        // its own.
        int x = 2;
        for (int i = 0; i < count; ++i) {
            // A row only wraps once it holds at least one tab, so an over-wide tab still gets
            // placed.
            if (x > 2 && x + widths[std::size_t(i)] > right) {
                x = 2;
                ++rows;
            }
            // Rows count from 1. With a height of 20, the third row's top is 2 + 2 * 20 = 42.
            const int top = 2 + (rows - 1) * h;
            rects.push_back(Rect(x, top, x + widths[std::size_t(i)], top + h));
            x += widths[std::size_t(i)];
        }
    } else {
        // One row, shifted left by the tabs scrolled past.
        int x = 2;
        // Example: with tabs of 60 and 50 and FFirstTab 2, the row starts at 2 - 110 = -108, so
        // tab 2 sits at x = 2.
        for (int i = 0; i < FFirstTab && i < count; ++i)
            x -= widths[std::size_t(i)];
        for (int i = 0; i < count; ++i) {
            rects.push_back(Rect(x, 2, x + widths[std::size_t(i)], 2 + h));
            x += widths[std::size_t(i)];
        }
    }
    if (Rows) *Rows = rows;
    return rects;
}

TRect TCustomTabControl::ScrollArrowRect(bool Right) {
    if (FMultiLine || FTabs->Count() == 0) return {};
    const std::vector<TRect> rects = LayoutTabs();
    // The arrows show while the row, from its first tab, is wider than the control.
    const int width = rects.back().Right - rects.front().Left;
    // The arrows hide only when nothing is scrolled and the whole row fits; once scrolled, they
    // stay until FFirstTab returns to 0.
    if (FFirstTab == 0 && 2 + width <= ClientWidth() - 2) return {};
    const int size = RowHeight();
    const int right = ClientWidth() - 2;
    // Each arrow is a RowHeight square: the right arrow sits against the right edge and the left
    // arrow just inside it.
    return Right ? Rect(right - size, 2, right, 2 + size) : Rect(right - 2 * size, 2, right - size, 2 + size);
}

void TCustomTabControl::ScrollTabInView(int Index) {
    if (FMultiLine || Index < 0 || Index >= FTabs->Count()) return;
    if (Index < FFirstTab) {
        FFirstTab = Index;
        return;
    }
    // Further right: shift until the tab ends left of the arrows.
    while (FFirstTab < Index) {
        const TRect arrows = ScrollArrowRect(false);
        const int limit = arrows.IsEmpty() ? ClientWidth() - 2 : arrows.Left;
        if (LayoutTabs()[std::size_t(Index)].Right <= limit) break;
        ++FFirstTab;
    }
}

TRect TCustomTabControl::TabRect(int Index) {
    if (Index < 0 || Index >= FTabs->Count()) return {};
    return LayoutTabs()[std::size_t(Index)];
}

int TCustomTabControl::IndexOfTabAt(int X, int Y) {
    const TRect arrows = ScrollArrowRect(false);
    // Clicks on or right of the arrows never select a tab, even one partly hidden behind them.
    if (!arrows.IsEmpty() && X >= arrows.Left) return -1;
    const std::vector<TRect> rects = LayoutTabs();
    for (int i = 0; i < int(rects.size()); ++i)
        if (rects[std::size_t(i)].Contains(Point(X, Y))) return i;
    return -1;
}

TRect TCustomTabControl::DisplayRect() {
    TRect r = ClientRect();
    AdjustClientRect(r);
    return r;
}

void TCustomTabControl::AdjustClientRect(TRect& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    int rows = FTabs->Count() > 0 ? 1 : 0;
    // Only multi-line mode needs a layout to count rows; a single row counts as 1 whenever any tab
    // exists.
    if (FMultiLine && rows > 0) LayoutTabs(&rows);
    // Two rows of 20 give a tab band of 42, so the display area starts 46 below the top and is
    // inset 4 on the other sides.
    const int h = rows > 0 ? rows * RowHeight() + 2 : 0;
    Rect = ::Rect(Rect.Left + 4, Rect.Top + h + 4, Rect.Right - 4, Rect.Bottom - 4);
}

// The tab change's handlers run under the opener rule: the control freed under one, the key or
// click that changed the tab goes no further with it.
bool TCustomTabControl::CanChange() {
    bool allow = true;
    OnChanging.FireOrStop(this, this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    OnChange.FireOrStop(this, this);
}

void TCustomTabControl::UserSelect(int Index) {
    // A negative index, the current tab, or a refusal from OnChanging leaves everything unchanged
    // and fires no OnChange.
    if (Index < 0 || Index == FTabIndex || !CanChange()) return;
    SetTabIndex(Index);
    Change();
}

bool TCustomTabControl::ShiftRow(bool Right) {
    const TRect arrows = ScrollArrowRect(false);
    if (arrows.IsEmpty()) return false;
    if (!Right) {
        if (FFirstTab == 0) return false;
        --FFirstTab;
    } else {
        // Shifts while the last tab still ends past the arrows.
        if (TabRect(FTabs->Count() - 1).Right <= arrows.Left) return false;
        ++FFirstTab;
    }
    Invalidate();
    return true;
}

void TCustomTabControl::ArrowRepeat(TObject*) {
    if (!Enabled()) {
        // Disabled while held: the release may never come, so the arrow lets go now.
        FArrowHeld = -1;
        FArrowRepeat.Stop();
        return;
    }
    // Repeats only while the mouse is over the held arrow. Moving off pauses without stopping the
    // timer, so coming back resumes the repeat.
    if (FArrowHeld < 0 || !ScrollArrowRect(FArrowHeld == 1).Contains(FMouse)) return;
    // The timer stops once the row can shift no further that way.
    if (!ShiftRow(FArrowHeld == 1)) FArrowRepeat.Stop();
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TRect left = ScrollArrowRect(false), right = ScrollArrowRect(true);
    FMouse = Point(X, Y);
    if (Button == mbLeft && (left.Contains(FMouse) || right.Contains(FMouse))) {
        // FArrowHeld is 1 for the right arrow, 0 for the left and -1 for none.
        FArrowHeld = right.Contains(FMouse) ? 1 : 0;
        // The first shift happens at once on the press; the timer supplies the repeats.
        ShiftRow(FArrowHeld == 1);
        FArrowRepeat.Start(TNotifyEvent(this, &TCustomTabControl::ArrowRepeat));
    } else if (Button == mbLeft) {
        const int index = IndexOfTabAt(X, Y);
        if (index >= 0) {
            // Clicking a tab focuses the control so the arrow keys work afterwards.
            if (CanFocus() && !Focused()) SetFocus();
            UserSelect(index);
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::MouseMove(TShiftState Shift, int X, int Y) {
    FMouse = Point(X, Y);
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomTabControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        FArrowHeld = -1;
        FArrowRepeat.Stop();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomTabControl::Dispatch(TMessage& Message) {
    // The arrow keys pick tabs: they must not go to the form, which moves the focus with them.
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS;
        return;
    }
    TCustomControl::Dispatch(Message);
}

void TCustomTabControl::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key != VK_LEFT && Key != VK_RIGHT) return;
    if (Key == VK_LEFT && FTabIndex > 0)
        UserSelect(FTabIndex - 1);
    else if (Key == VK_RIGHT && FTabIndex + 1 < FTabs->Count())
        UserSelect(FTabIndex + 1);
    // The key is consumed even at the first or last tab, or when OnChanging refuses.
    Key = 0;
}

void TCustomTabControl::DrawTab(int TabIndex, const TRect& Rect, bool Active) {
    if (FOwnerDraw) {
        // Paint has already filled and framed the tab; the handler draws only its contents.
        OnDrawTab.FireOrStop(this, this, TabIndex, Rect, Active);
        return;
    }
    TCanvas* c = Canvas();
    c->SetFont(Font());
    if (!Enabled()) c->Font()->SetColor(clGrayText);
    c->Brush()->SetStyle(bsClear);
    DrawControlText(c, Rect, FTabs->Strings(TabIndex), taCenter, tlCenter, false, true);
}

void TCustomTabControl::Paint() {
    TCanvas* c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(client);
    TRect display = DisplayRect();
    // The frame sits 2 pixels outside the display area, inside the 4-pixel margin AdjustClientRect
    // leaves.
    TRect frame = Rect(display.Left - 2, display.Top - 2, display.Right + 2, display.Bottom + 2);
    Frame3D(c, frame, clBtnHighlight, clBtnShadow, 1);
    const std::vector<TRect> rects = LayoutTabs();
    const TRect left = ScrollArrowRect(false), right = ScrollArrowRect(true);
    const int save = SaveDC(c->Handle());
    // Tabs are clipped to the left of the arrows; restoring the DC lifts that clip before the
    // arrows are drawn.
    if (!left.IsEmpty()) IntersectClipRect(c->Handle(), 0, 0, left.Left, client.Bottom);
    for (int i = 0; i < FTabs->Count(); ++i) {
        TRect r = rects[std::size_t(i)];
        const bool active = i == FTabIndex;
        // The active tab grows by 2 pixels on each side and takes the control's colour; the other
        // tabs use clBtnFace.
        if (active) r = Rect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 2);
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(active ? Color() : clBtnFace);
        c->FillRect(r);
        TRect edge = r;
        Frame3D(c, edge, clBtnHighlight, clBtnShadow, 1);
        DrawTab(i, r, active);
    }
    RestoreDC(c->Handle(), save);
    const int last = FTabs->Count() - 1;
    for (const bool toRight : {false, true}) {
        TRect r = toRight ? right : left;
        if (r.IsEmpty()) continue;
        c->Brush()->SetStyle(bsSolid);
        c->Brush()->SetColor(clBtnFace);
        c->FillRect(r);
        TRect edge = r;
        Frame3D(c, edge, clBtnHighlight, clBtnShadow, 1);
        // The right arrow is enabled while the last tab still ends past the arrows' left edge, and
        // the left arrow while any tab is scrolled past.
        const bool can = toRight ? rects[std::size_t(last)].Right > left.Left : FFirstTab > 0;
        platform::detail::DrawArrow(c, r, toRight ? 2 : 0, Enabled() && can);
    }
}

ORVO_PUBLISHED(TTabControl) {
    PublishWinControlBasics(P);
    P.Property("MultiLine", &TTabControl::MultiLine, &TTabControl::SetMultiLine).Default(false);
    P.Property("OwnerDraw", &TTabControl::OwnerDraw, &TTabControl::SetOwnerDraw).Default(false);
    P.Property("TabHeight", &TTabControl::TabHeight, &TTabControl::SetTabHeight).Default(0);
    P.Property("Tabs", &TTabControl::Tabs, &TTabControl::SetTabs);
    P.Property("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex).Default(-1);
    P.Property("OnChange", &TTabControl::OnChange);
    P.Property("OnChanging", &TTabControl::OnChanging);
}
