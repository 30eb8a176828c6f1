// TScrollBox: a windowed container whose children can reach beyond it; scroll bars show
// along the right and bottom edges when they do, and move the children.
#pragma once

#include "platform/controls/ScrollBar.h"
#include "platform/controls/ScrollingWinControl.h"
#include "platform/controls/StdControlTypes.h"

class TScrollBox : public TScrollingWinControl {
    ORVO_CLASS(TScrollBox, TScrollingWinControl)
public:
    explicit TScrollBox(TComponent* AOwner);

    TBorderStyle BorderStyle() const { return FBorderStyle; }
    // bsSingle (a sunken frame) or bsNone.
    void SetBorderStyle(TBorderStyle Value);

    // The scroll bars' rectangles in client coordinates (empty when not shown).
    TRect ScrollBarRect(TScrollBarKind Kind) const;

protected:
    void CreateWnd() override;
    void PaintHandler(HDC DC) override;
    void PaintWindow(HDC DC) override;
    void AdjustClientRect(TRect& Rect) override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Dispatch(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    // A double click whose press a bar took is none of the box's.
    void DblClick() override;

private:
    int BorderSize() const { return FBorderStyle == bsNone ? 0 : 2; }
    // The part of the box that shows its children: inside the frame and clear of the bars.
    TRect ViewRect() const;
    // Places the covers over the frame's edges, the bars and the square between them, and
    // raises them above the children: each paints that part of the box and passes the
    // mouse on to the box, so no child hides the frame or a bar.
    void PlaceCovers();
    // Runs a scroll code (SB_...) on a bar.
    void ScrollBar(TScrollBarKind Kind, int Code, int ThumbPos = 0);
    // Holds the part of a bar pressed at P: answers the bar (a TScrollBarKind),
    // PressedCorner or -1 off the bars.
    int PressedBar(const TPoint& P);
    // Repeats the held arrow or track while the mouse stays on it, up to the end.
    void ScrollRepeat(TObject* Sender);
    TBorderStyle FBorderStyle = bsSingle;
    // The TScrollBarKind held, PressedCorner for the square between the bars, -1 for none.
    int FPressedBar = -1;
    platform::detail::HeldPart FHeld;
};
