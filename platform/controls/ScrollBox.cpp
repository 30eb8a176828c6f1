#include "platform/controls/ScrollBox.h"

#include "platform/controls/Screen.h"
#include "platform/controls/ScrollBar.h"
#include "platform/graphics/Canvas.h"

#include <QRegion>
#include <QWidget>

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TScrollBox, TScrollingWinControl)

using platform::detail::ScrollBarLayout;

namespace {
// FPressedBar for a press on the square between the two bars: it belongs to the bars too.
constexpr int PressedCorner = 2;

int barSize() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

// The layout of one bar of the box: its range is the content's extent, its page the
// visible part.
ScrollBarLayout layoutOf(const TScrollBox* box, TScrollBarKind kind) {
    const TControlScrollBar* bar = kind == sbHorizontal ? box->HorzScrollBar() : box->VertScrollBar();
    const TRect c = box->ClientRect();
    const int page = kind == sbHorizontal ? c.Width() : c.Height();
    return platform::detail::LayoutScrollBar(box->ScrollBarRect(kind), kind == sbHorizontal, 0,
                                             std::max(0, bar->Range() - 1), page, bar->Position());
}
} // namespace

TScrollBox::TScrollBox(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    FControlStyle =
        FControlStyle + TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
    SetBounds(0, 0, 185, 41);
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value == bsNone ? bsNone : bsSingle;
    Realign();
    Invalidate();
}

TRect TScrollBox::ScrollBarRect(TScrollBarKind Kind) const {
    const TRect c = ClientRect();
    const int b = BorderSize(), s = barSize();
    const bool horz = HorzScrollBar()->IsScrollBarVisible();
    const bool vert = VertScrollBar()->IsScrollBarVisible();
    if (Kind == sbVertical)
        return vert ? Rect(c.Right - b - s, c.Top + b, c.Right - b, c.Bottom - b - (horz ? s : 0))
                    : Rect(0, 0, 0, 0);
    return horz ? Rect(c.Left + b, c.Bottom - b - s, c.Right - b - (vert ? s : 0), c.Bottom - b)
                : Rect(0, 0, 0, 0);
}

TRect TScrollBox::ViewRect() const {
    const TRect c = ClientRect();
    const int b = BorderSize();
    TRect r = Rect(c.Left + b, c.Top + b, c.Right - b, c.Bottom - b);
    if (VertScrollBar()->IsScrollBarVisible()) r.Right -= barSize();
    if (HorzScrollBar()->IsScrollBarVisible()) r.Bottom -= barSize();
    return r;
}

void TScrollBox::AdjustClientRect(TRect& Rect) {
    TScrollingWinControl::AdjustClientRect(Rect);
    // Aligned children stay inside the frame and clear of the bars.
    const TRect v = ViewRect();
    Rect = ::Rect(Rect.Left + v.Left, Rect.Top + v.Top, Rect.Right - (ClientWidth() - v.Right),
                  Rect.Bottom - (ClientHeight() - v.Bottom));
}

void TScrollBox::AlignControls(TControl* AControl, TRect& Rect) {
    TScrollingWinControl::AlignControls(AControl, Rect);
    // Placing the children may have shown or hidden a bar.
    ClipChildren();
}

void TScrollBox::Dispatch(TMessage& Message) {
    TScrollingWinControl::Dispatch(Message);
    // A child put in the box where it already stands is not placed again: the bars and the
    // clipping take it in now.
    if (Message.Msg == CM_CONTROLCHANGE && Message.LParam != 0) Realign();
}

void TScrollBox::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    ClipChildren();
}

void TScrollBox::ClipChildren() {
    const TRect v = ViewRect();
    for (TControl* c : FControls) {
        auto* w = dynamic_cast<TWinControl*>(c);
        QWidget* qw = w ? w->Widget() : nullptr;
        if (!qw) continue;
        const QRect view(v.Left - c->Left(), v.Top - c->Top(), std::max(0, v.Width()),
                         std::max(0, v.Height()));
        if (view.contains(QRect(0, 0, c->Width(), c->Height())))
            qw->clearMask();
        else
            // An empty region clears the mask: a child wholly out of view is given one
            // outside itself.
            qw->setMask(view.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(view));
    }
}

void TScrollBox::PaintHandler(HDC DC) {
    TScrollingWinControl::PaintHandler(DC);
    // The frame and the bars lie above the children painted on the box.
    PaintWindow(DC);
}

void TScrollBox::PaintWindow(HDC DC) {
    TCanvas c;
    c.SetHandle(DC);
    TRect r = ClientRect();
    if (FBorderStyle == bsSingle) {
        Frame3D(&c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(&c, r, cl3DDkShadow, clBtnFace, 1);
    }
    for (TScrollBarKind kind : {sbHorizontal, sbVertical}) {
        const ScrollBarLayout l = layoutOf(this, kind);
        if (l.Bar.IsEmpty()) continue;
        platform::detail::PaintScrollBar(&c, l, Enabled(), FPressedBar == int(kind) ? FHeld.Pressed : -1);
    }
    const TRect v = ScrollBarRect(sbVertical), h = ScrollBarRect(sbHorizontal);
    if (!v.IsEmpty() && !h.IsEmpty()) {
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clBtnFace);
        c.FillRect(Rect(v.Left, h.Top, v.Right, h.Bottom));
    }
    c.SetHandle(nullptr);
}

void TScrollBox::ScrollBar(TScrollBarKind Kind, int Code, int ThumbPos) {
    TControlScrollBar* bar = Kind == sbHorizontal ? HorzScrollBar() : VertScrollBar();
    const TRect c = ClientRect();
    const int page = std::max(1, (Kind == sbHorizontal ? c.Width() : c.Height()) - barSize());
    switch (Code) {
    case SB_LINEUP:
        bar->SetPosition(bar->Position() - bar->Increment());
        break;
    case SB_LINEDOWN:
        bar->SetPosition(bar->Position() + bar->Increment());
        break;
    case SB_PAGEUP:
        bar->SetPosition(bar->Position() - page);
        break;
    case SB_PAGEDOWN:
        bar->SetPosition(bar->Position() + page);
        break;
    case SB_THUMBTRACK:
        bar->SetPosition(ThumbPos);
        break;
    default:
        break;
    }
    Invalidate();
}

void TScrollBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) FPressedBar = Enabled() ? PressedBar(TPoint{X, Y}) : -1;
    if (FPressedBar < 0) {
        TScrollingWinControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    // A press on a bar belongs to the bar, as one on a window's own scroll bar does: its
    // release makes no click of the box.
    SetControlState(ControlState() - TControlState{csClicked});
    if (FPressedBar == PressedCorner) return;
    const auto kind = TScrollBarKind(FPressedBar);
    if (FHeld.Pressed != SB_THUMBTRACK) ScrollBar(kind, FHeld.Pressed);
    Invalidate();
}

int TScrollBox::PressedBar(const TPoint& P) {
    for (TScrollBarKind kind : {sbHorizontal, sbVertical})
        if (FHeld.Press(layoutOf(this, kind), P, TNotifyEvent(this, &TScrollBox::ScrollRepeat)) >= 0)
            return int(kind);
    const TRect v = ScrollBarRect(sbVertical), h = ScrollBarRect(sbHorizontal);
    if (!v.IsEmpty() && !h.IsEmpty() && Rect(v.Left, h.Top, v.Right, h.Bottom).Contains(P))
        return PressedCorner;
    return -1;
}

void TScrollBox::DblClick() {
    if (FPressedBar < 0) TScrollingWinControl::DblClick();
}

void TScrollBox::ScrollRepeat(TObject*) {
    if (!Enabled() || FPressedBar < 0) {
        // Disabled while held, the release may never come: the bar lets go now.
        FHeld.Release();
        if (FPressedBar >= 0) {
            FPressedBar = -1;
            Invalidate();
        }
        return;
    }
    const auto kind = TScrollBarKind(FPressedBar);
    if (!FHeld.Repeats(layoutOf(this, kind))) return;
    const TControlScrollBar* bar = kind == sbHorizontal ? HorzScrollBar() : VertScrollBar();
    const int before = bar->Position();
    ScrollBar(kind, FHeld.Pressed);
    if (bar->Position() == before) FHeld.Repeat.Stop();
}

void TScrollBox::MouseMove(TShiftState Shift, int X, int Y) {
    int pos = 0;
    if (FPressedBar == int(sbHorizontal) || FPressedBar == int(sbVertical)) {
        const auto kind = TScrollBarKind(FPressedBar);
        if (FHeld.Drag(layoutOf(this, kind), TPoint{X, Y}, pos)) {
            ScrollBar(kind, SB_THUMBTRACK, pos);
            return;
        }
    }
    TScrollingWinControl::MouseMove(Shift, X, Y);
}

void TScrollBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) FHeld.Repeat.Stop();
    if (Button == mbLeft && FPressedBar >= 0) {
        FPressedBar = -1;
        FHeld.Release();
        Invalidate();
        return;
    }
    TScrollingWinControl::MouseUp(Button, Shift, X, Y);
}

ORVO_PUBLISHED(TScrollBox) {
    PublishWinControlBasics(P);
    P.Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle).Default(bsSingle);
    P.Property("Color", &TScrollBox::Color, &TScrollBox::SetColor).Type(TypeInfoTColor());
}
