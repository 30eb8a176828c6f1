// TCustomTabControl/TTabControl: a strip of tabs above one client area (DisplayRect).
// Tabs that do not fit the width either wrap into more rows (MultiLine) or stay in one row
// with two scroll arrows at its right end that shift the row by a tab (held down, again and
// again). With the focus, Left and Right select the tab before or after the current one.
// Setting TabIndex from code selects the tab without OnChanging or OnChange; a click on
// another tab asks OnChanging (through CanChange) and then fires OnChange.
#pragma once

#include "platform/controls/CustomControl.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/StdControlTypes.h"

#include <vector>

class TStrings;
class TCustomTabControl;

// The type of TCloseQueryEvent, whose type information it shares.
using TTabChangingEvent = TCloseQueryEvent;
using TDrawTabEvent = TEvent<TCustomTabControl*, int, const TRect&, bool>;

class TCustomTabControl : public TCustomControl {
    ORVO_CLASS(TCustomTabControl, TCustomControl)
public:
    explicit TCustomTabControl(TComponent* AOwner);
    ~TCustomTabControl() override;

    TStrings* Tabs() const { return FTabs; }
    void SetTabs(TStrings* Value);
    int TabIndex() const { return FTabIndex; }
    // Selects a tab (-1: none) without the change events.
    void SetTabIndex(int Value);
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool Value);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int Value);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);

    // The rectangle of a tab in client coordinates (empty for an index out of range).
    TRect TabRect(int Index);
    // The tab at a client point, -1 for none.
    int IndexOfTabAt(int X, int Y);
    // The client area below the tabs.
    TRect DisplayRect();
    // The two scroll arrows (left, then right) of a single row whose tabs do not fit; empty
    // when they do.
    TRect ScrollArrowRect(bool Right);

    void Dispatch(TMessage& Message) override;

    TTabChangingEvent OnChanging;
    TNotifyEvent OnChange;
    TDrawTabEvent OnDrawTab;

protected:
    virtual bool CanChange();
    virtual void Change();
    // Draws one tab; the base calls OnDrawTab when owner-drawn, else draws the caption.
    virtual void DrawTab(int TabIndex, const TRect& Rect, bool Active);
    // The user picked a tab: CanChange, select, Change.
    void UserSelect(int Index);
    void AdjustClientRect(TRect& Rect) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    // Told when the tab list changed (the page control keeps its pages in step).
    virtual void TabsChanged();
    void TabsListChanged(TObject* Sender);
    // Shifts a single row so that tab Index shows whole.
    void ScrollTabInView(int Index);
    int FTabIndex = -1;

private:
    int RowHeight() const;
    // Every tab's rectangle, and the number of rows they take.
    std::vector<TRect> LayoutTabs(int* Rows = nullptr);
    // Shifts a scrolled row by one tab: true when it moved.
    bool ShiftRow(bool Right);
    // A held arrow shifts again while the mouse stays on it.
    void ArrowRepeat(TObject* Sender);
    TStrings* FTabs = nullptr;
    bool FOwnerDraw = false;
    bool FMultiLine = false;
    int FTabHeight = 0;
    // The first tab shown in a single row scrolled by its arrows.
    int FFirstTab = 0;
    // The arrow held down (0 left, 1 right, -1 none) and where the mouse is.
    int FArrowHeld = -1;
    TPoint FMouse;
    platform::detail::RepeatTimer FArrowRepeat;
};

class TTabControl : public TCustomTabControl {
    ORVO_CLASS(TTabControl, TCustomTabControl)
public:
    explicit TTabControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}
};
