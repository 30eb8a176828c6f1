#include "platform/controls/ScrollBox.h"

#include "platform/controls/Screen.h"
#include "platform/controls/ScrollBar.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

ORVO_IMPLEMENT_CLASS(TScrollBox, TScrollingWinControl)

using platform::detail::ScrollBarLayout;

namespace {
// FPressedBar for a press on the square between the two bars: it belongs to the bars too.
constexpr int PressedCorner = 2;

// A child widget of the box's widget that lies over a part of the box the children must not
// hide (a bar, an edge of the frame): it paints that part as the box paints it, and hands
// the mouse to the box's widget in the box's coordinates, so a press on a bar scrolls the
// box rather than reaching the child below.
class BarCover : public QWidget {
public:
    BarCover(TScrollBox* Box, QWidget* Parent, std::function<void(HDC)> Paint)
        : QWidget(Parent), box_(Box), paint_(std::move(Paint)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
    }
    const TScrollBox* Box() const { return box_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QImage img(size(), QImage::Format_RGB32);
        {
            DeviceContext dc(&img);
            TPoint old;
            OffsetViewportOrgEx(&dc, -x(), -y(), &old);
            paint_(&dc);
        }
        QPainter(this).drawImage(0, 0, img);
    }
    void mousePressEvent(QMouseEvent* Event) override { forward(Event); }
    void mouseReleaseEvent(QMouseEvent* Event) override { forward(Event); }
    void mouseDoubleClickEvent(QMouseEvent* Event) override { forward(Event); }
    void mouseMoveEvent(QMouseEvent* Event) override { forward(Event); }
    void wheelEvent(QWheelEvent* Event) override {
        Event->accept();
        QWidget* to = parentWidget();
        if (!to) return;
        QWheelEvent copy(Event->position() + QPointF(pos()), Event->globalPosition(), Event->pixelDelta(),
                         Event->angleDelta(), Event->buttons(), Event->modifiers(), Event->phase(),
                         Event->inverted());
        QCoreApplication::sendEvent(to, &copy);
    }

private:
    // The box may be freed by its handler: nothing here is used after the event went on.
    void forward(QMouseEvent* Event) {
        Event->accept();
        QWidget* to = parentWidget();
        if (!to) return;
        QMouseEvent copy(Event->type(), Event->position() + QPointF(pos()), Event->scenePosition(),
                         Event->globalPosition(), Event->button(), Event->buttons(), Event->modifiers());
        QCoreApplication::sendEvent(to, &copy);
    }
    TScrollBox* box_;
    std::function<void(HDC)> paint_;
};

// Keeps the covers of a box's widget above the child widgets that Qt puts in it later
// (a child's window is made after the box learnt of the child).
class CoverKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() != QEvent::ChildAdded && Event->type() != QEvent::ChildPolished) return false;
        QObject* child = static_cast<QChildEvent*>(Event)->child();
        if (!child || !child->isWidgetType() || dynamic_cast<BarCover*>(child)) return false;
        for (QObject* o : Watched->children())
            if (auto* c = dynamic_cast<BarCover*>(o)) c->raise();
        return false;
    }
};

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
    PlaceCovers();
}

void TScrollBox::Dispatch(TMessage& Message) {
    TScrollingWinControl::Dispatch(Message);
    // A child put in the box where it already stands is not placed again: the bars take it
    // in now, and stay above it.
    if (Message.Msg == CM_CONTROLCHANGE && Message.LParam != 0) Realign();
}

void TScrollBox::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    PlaceCovers();
}

void TScrollBox::PlaceCovers() {
    QWidget* own = HandleAllocated() ? Widget() : nullptr;
    if (!own) return;
    std::vector<BarCover*> covers;
    bool kept = false;
    for (QObject* o : own->children()) {
        if (auto* c = dynamic_cast<BarCover*>(o); c && c->Box() == this) covers.push_back(c);
        kept = kept || dynamic_cast<CoverKeeper*>(o);
    }
    if (!kept) own->installEventFilter(new CoverKeeper(own));
    // The parts of the box that lie above its children.
    const TRect w = ClientRect(), v = ScrollBarRect(sbVertical), h = ScrollBarRect(sbHorizontal);
    const int b = BorderSize();
    // The bars, the square between them and the four frame edges; an empty part gets no cover.
    const TRect none = Rect(0, 0, 0, 0);
    const bool corner = !v.IsEmpty() && !h.IsEmpty();
    const std::array<TRect, 7> parts = {v,
                                        h,
                                        corner ? Rect(v.Left, h.Top, v.Right, h.Bottom) : none,
                                        b > 0 ? Rect(0, 0, w.Right, b) : none,
                                        b > 0 ? Rect(0, b, b, w.Bottom - b) : none,
                                        b > 0 ? Rect(w.Right - b, b, w.Right, w.Bottom - b) : none,
                                        b > 0 ? Rect(0, w.Bottom - b, w.Right, w.Bottom) : none};
    size_t used = 0;
    for (const TRect& r : parts) {
        if (r.IsEmpty()) continue;
        if (used == covers.size())
            covers.push_back(new BarCover(this, own, [this](HDC DC) { PaintHandler(DC); }));
        BarCover* c = covers[used++];
        c->setGeometry(r.Left, r.Top, r.Width(), r.Height());
        c->raise();
        c->show();
        c->update();
    }
    for (size_t i = used; i < covers.size(); ++i)
        covers[i]->hide();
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
