/*
 * Implements the windowed control: a window handle around a Qt widget, created on demand down from
 * the parent, plus the child list, tab order, layout and message handling. HandleNeeded and
 * CreateWnd build parents before children, and DestroyHandle tears children down first. Alignment
 * stacks top, bottom, left, right and client children into the client area, then moves anchored
 * children by how much the parent has grown. Key messages pass through CM_CHILDKEY, dialog keys
 * sent up through the parents, form preview and the handlers. At each step a component watch stops
 * the path if a handler freed the control. Win32-style free functions map handles back to
 * controls.
 */
#include "platform/controls/WinControl.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/Help.h"
#include "platform/controls/Mouse.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SizeConstraints.h"
#include "platform/controls/WindowHandle.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

using platform::detail::WindowHandle;

ORVO_IMPLEMENT_CLASS(TWinControl, TControl)

ORVO_PUBLISHED(TWinControl) {
    // -1 is also what TabOrder() reports for a control that has no parent or is not in the tab
    // list.
    P.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    P.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false);
    P.Property("OnEnter", &TWinControl::OnEnter);
    P.Property("OnExit", &TWinControl::OnExit);
    P.Property("OnKeyDown", &TWinControl::OnKeyDown);
    P.Property("OnKeyPress", &TWinControl::OnKeyPress);
    P.Property("OnKeyUp", &TWinControl::OnKeyUp);
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // The form drops its focus on this control first, so its active control never names a control
    // being destroyed.
    if (TCustomForm* f = ::GetParentForm(this)) f->DefocusControl(this, true);
    // Children go with their parent, whoever owns them.
    while (!FControls.empty()) {
        // Each child is taken from the back and removed before it is freed, so its own destruction
        // does not find it still listed here.
        TControl* c = FControls.back();
        Remove(c);
        FreeObject(c);
    }
    // Runs after the children are gone, so only this control's own window is left to delete.
    DestroyHandle();
}

void TWinControl::BeforeDestruction() {
    TControl::BeforeDestruction();
}

TWinControl* TWinControl::CreateParented(TClass AClass, HWND ParentWindow) {
    // A missing class or a class without a factory yields nothing, which leads to the exception
    // with the class name (empty for a null class).
    TObject* made = AClass && AClass->CreateComponent ? AClass->CreateComponent(nullptr) : nullptr;
    auto* c = dynamic_cast<TWinControl*>(made);
    if (!c) {
        // Not a windowed control: nothing may leak.
        if (made) FreeObject(made);
        throw EInvalidOperation(
            QStringLiteral("Cannot create %1").arg(AClass ? AClass->ClassName() : String()));
    }
    // The new control has no handle yet, so the window is made under ParentWindow when it is first
    // needed.
    c->SetParentWindow(ParentWindow);
    return c;
}

// ---- window ------------------------------------------------------------------------------

HWND TWinControl::Handle() {
    // Creates the window when it is first asked for, including every parent's window, and can
    // throw when there is no window to put it in.
    HandleNeeded();
    return FHandle;
}

void TWinControl::HandleNeeded() {
    if (FHandle) return;
    // Parents' windows are made from the top down. A control with no parent, no foreign parent
    // window and not top level has nowhere to go, so it throws.
    if (FParent)
        FParent->HandleNeeded();
    else if (!FParentWindow && !IsTopLevel())
        throw EInvalidOperation(QStringLiteral("Control '%1' has no parent window").arg(Name()));
    // Making the parent's window makes those of its visible children, this one among them:
    // a second window would replace (and lose) that one.
    if (FHandle) return;
    CreateWnd();
}

QWidget* TWinControl::Widget() const {
    // Unlike Handle(), this never creates the window.
    return FHandle ? FHandle->Widget() : nullptr;
}

TPoint TWinControl::ClientOrigin() const {
    // A top-level window's origin comes from Qt's global mapping; children add up their offsets in
    // TControl.
    if (QWidget* w = Widget(); w && !FParent) {
        const QPoint g = w->mapToGlobal(QPoint(0, 0));
        return TPoint{g.x(), g.y()};
    }
    return TControl::ClientOrigin();
}

void TWinControl::CreateParams(TCreateParams& Params) {
    Params = TCreateParams{};
    Params.Caption = FText;
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    // Clipping children matters only for a control that can hold children.
    if (FControlStyle.Contains(csAcceptsControls)) Params.Style |= WS_CLIPCHILDREN;
    if (FTabStop) Params.Style |= WS_TABSTOP;
    if (!FEnabled) Params.Style |= WS_DISABLED;
    Params.X = FLeft;
    Params.Y = FTop;
    Params.Width = FWidth;
    Params.Height = FHeight;
    // A control with a parent sits in the parent's handle, and one without sits in the foreign
    // parent window, which is null for a top-level window.
    Params.WndParent = FParent ? FParent->FHandle : FParentWindow;
    Params.WinClassName = ClassName();
    Params.WindowClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
}

QWidget* TWinControl::CreateWidget() {
    // A null widget means the control paints itself in a plain ControlWidget; subclasses return a
    // Qt widget of their own.
    return nullptr;
}

void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
    // Kept so that GetWindowLong reports the style the window was made with.
    FStyle = params.Style;
    FExStyle = params.ExStyle;
    QWidget* parentWidget = nullptr;
    // Without a parent or a known parent window the widget has no Qt parent and so becomes a
    // window of its own.
    if (FParent)
        parentWidget = FParent->Widget();
    else if (auto* pw = WindowHandle::FromHwnd(FParentWindow))
        parentWidget = pw->Widget();

    QWidget* own = CreateWidget();
    const bool paints = own == nullptr;
    // Made before the ControlWidget, which is given FHandle when it is built.
    FHandle = new WindowHandle(this, nullptr, paints);
    if (!own)
        own = new platform::detail::ControlWidget(FHandle, parentWidget);
    else if (parentWidget)
        own->setParent(parentWidget);
    FHandle->SetWidget(own);
    platform::detail::AttachInput(own, this);
    own->setFocusPolicy(Qt::ClickFocus);
    // A window is placed through its frame, whose corner is Left and Top; a child takes its
    // geometry directly. Negative sizes become 0.
    if (own->isWindow())
        FHandle->Frame.Place(own, QRect(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight)));
    else
        own->setGeometry(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
    own->setEnabled(FEnabled);
    FHandle->ApplyCursor(nullptr);
    // Children come last, since their CreateWnd takes this control's widget as their parent.
    CreateHandle();
    UpdateWidgetState();
    CreateChildHandles();
}

void TWinControl::CreateChildHandles() {
    // Hidden children get their windows later, from SetVisible or UpdateShowing.
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible() && !w->FHandle) w->CreateWnd();
}

void TWinControl::DestroyHandle() {
    if (!FHandle) return;
    // Children first, since their widgets sit inside this one.
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    if (!FHandle) return;
    // The text is saved while the widget still exists, so a recreated window gets it back through
    // CreateParams' Caption.
    FText = GetText();
    FControlState << csDestroyingHandle;
    WindowHandle* h = FHandle;
    // FHandle is cleared before the delete and csDestroyingHandle is set meanwhile, so code
    // reached while the window goes away sees no handle.
    FHandle = nullptr;
    delete h;
    FControlState >> csDestroyingHandle;
}

void TWinControl::RecreateWnd() {
    if (!FHandle) return;
    // Read before the teardown, after which Showing is false.
    const bool showing = Showing();
    FControlState << csRecreating;
    DestroyHandle();
    // A window that was neither showing nor under a windowed parent is left for HandleNeeded to
    // remake later.
    if (showing || (FParent && FParent->FHandle)) HandleNeeded();
    FControlState >> csRecreating;
}

void TWinControl::SetParentWindow(HWND Value) {
    if (FParentWindow == Value) return;
    // The old window belongs to the old parent window, so it goes; the next HandleNeeded builds
    // under the new one.
    DestroyHandle();
    FParentWindow = Value;
}

void TWinControl::SetWindowStyle(DWORD Value) {
    // Only the stored value changes; GetWindowLong still adds visible and disabled from the
    // control's state.
    FStyle = Value;
}

void TWinControl::SetWindowExStyle(DWORD Value) {
    FExStyle = Value;
    // Repainted because WS_EX_TRANSPARENT decides whether EraseBackground paints.
    Invalidate();
}

void TWinControl::UpdateWidgetGeometry() {
    QWidget* w = Widget();
    if (!w) return;
    const QRect g(FLeft, FTop, std::max(0, FWidth), std::max(0, FHeight));
    if (!w->isWindow()) {
        if (w->geometry() != g) w->setGeometry(g);
        return;
    }
    // A window's Left and Top are its frame's corner, and Width and Height its client area's
    // size, as the window reports them back (see the window glue): placed and read back the
    // same way, a window saved and restored opens where it was. The bounds it reports are
    // where it already is.
    if (FHandle->Reported == g) return;
    // A window of fixed size (a form whose border does not let the user resize it) is held
    // there by its minimum and maximum size, which Qt bounds every new geometry by and the
    // window manager reads: they follow the control's new size, or the window would keep the
    // size it was made with while the form reports another (a dialog that sizes itself when
    // it is shown). They are let go first and set again to the size the window then has, so
    // that Qt never resizes the window on its own, which would report the old place back
    // before the new one reached the window.
    const bool fixed = w->isWindow() && w->minimumSize() == w->maximumSize() && w->minimumSize() != g.size();
    if (fixed) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    FHandle->Frame.Place(w, g);
    if (fixed)
        w->setFixedSize(w->size());
    else
        UpdateWindowLimits();
}

void TWinControl::UpdateWindowLimits() {
    // A window the user may resize goes no smaller than its constraints: the window manager
    // reads the minimum size.
    QWidget* w = Widget();
    // Fixed-size windows keep minimum and maximum equal, so their minimum is left alone.
    if (!w || !w->isWindow() || w->minimumSize() == w->maximumSize()) return;
    const QSize least(Constraints()->MinWidth(), Constraints()->MinHeight());
    if (w->minimumSize() != least) w->setMinimumSize(least);
}

void TWinControl::UpdateStacking() {
    // Windowed children stack in z-order.
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (QWidget* qw = w->Widget(); qw && !qw->isWindow()) qw->raise();
}

void TWinControl::UpdateWidgetState() {
    QWidget* w = Widget();
    if (!w) return;
    w->setEnabled(FEnabled);
    // A top-level window is shown and hidden elsewhere, not by its Visible flag here.
    if (!IsTopLevel()) w->setVisible(FVisible);
    UpdateShowing();
}

void TWinControl::BoundsChanged() {
    UpdateWidgetGeometry();
}

bool TWinControl::Showing() const {
    // A top-level window counts as showing only when Qt shows its widget; a child counts when
    // TControl says so and it has a handle.
    if (IsTopLevel()) return FVisible && FHandle && FHandle->Widget() && FHandle->Widget()->isVisible();
    return TControl::Showing() && FHandle != nullptr;
}

void TWinControl::UpdateShowing() {
    const bool now = Showing();
    if (now != FShowingState) {
        FShowingState = now;
        // ShowingChanged runs only on a real change, not on every call.
        ShowingChanged();
    }
    // By index: a child shown for the first time may add controls here (a page adding a tab).
    for (std::size_t i = 0; i < FControls.size(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(FControls[i])) {
            // A child that should now show but has no window gets one; CreateWnd runs that child's
            // UpdateShowing through UpdateWidgetState.
            if (now && w->FVisible && !w->FHandle)
                w->CreateWnd();
            else
                w->UpdateShowing();
        }
}

void TWinControl::ShowingChanged() {
    Perform(CM_SHOWINGCHANGED);
}

void TWinControl::SetVisible(bool Value) {
    if (Visible() == Value) return;
    TControl::SetVisible(Value);
    // A window created here is already shown by CreateWnd's UpdateWidgetState, so nothing more is
    // needed.
    if (Value && FParent && FParent->FHandle && !FHandle) {
        CreateWnd();
        return;
    }
    if (QWidget* w = Widget(); w && !IsTopLevel()) w->setVisible(Value);
    UpdateShowing();
    if (!Value)
        if (TCustomForm* f = ::GetParentForm(this); f && f != this && ContainsControl(f->ActiveControl()))
            f->DefocusControl(this, false);
}

void TWinControl::SetEnabled(bool Value) {
    if (Enabled() == Value) return;
    TControl::SetEnabled(Value);
    if (QWidget* w = Widget()) w->setEnabled(Value);
    if (!Value)
        if (TCustomForm* f = ::GetParentForm(this); f && f != this && ContainsControl(f->ActiveControl()))
            f->DefocusControl(this, false);
}

String TWinControl::GetText() const {
    return TControl::GetText();
}

void TWinControl::SetTextValue(const String& Value) {
    TControl::SetTextValue(Value);
    // The widget is told of the new text as well as the control.
    WidgetTextChanged(Value);
}

// ---- children ----------------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FControls[std::size_t(Index)];
}

void TWinControl::Insert(TControl* AControl) {
    // Appended to both lists, the tab list without duplicates; the parent pointer is set last.
    FControls.push_back(AControl);
    if (auto* w = dynamic_cast<TWinControl*>(AControl))
        if (std::find(FTabList.begin(), FTabList.end(), w) == FTabList.end()) FTabList.push_back(w);
    AControl->FParent = this;
}

void TWinControl::Remove(TControl* AControl) {
    FControls.erase(std::remove(FControls.begin(), FControls.end(), AControl), FControls.end());
    // Compared as controls, not cast: a windowed child that is being destroyed is no longer a
    // TWinControl by the time its TControl part leaves the parent, and must still leave the
    // tab order.
    FTabList.erase(
        std::remove_if(FTabList.begin(), FTabList.end(),
                       [AControl](TWinControl* w) { return static_cast<TControl*>(w) == AControl; }),
        FTabList.end());
    // The handle drops its hover pointer so it does not keep naming a control that has left.
    if (FHandle && FHandle->Hover == AControl) FHandle->Hover = nullptr;
    AControl->FParent = nullptr;
}

void TWinControl::InsertControl(TControl* AControl) {
    Insert(AControl);
    // A new child takes the parent-derived colour, font, hint and bidi settings at once.
    AControl->Perform(CM_PARENTCOLORCHANGED);
    AControl->Perform(CM_PARENTFONTCHANGED);
    AControl->Perform(CM_PARENTSHOWHINTCHANGED);
    AControl->Perform(CM_PARENTBIDIMODECHANGED);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        if (FHandle && w->FVisible) {
            // A window made under another parent is rebuilt under this one's widget, then windowed
            // siblings are restacked.
            if (w->FHandle && w->Widget()) {
                w->DestroyHandle();
            }
            w->CreateWnd();
            UpdateStacking();
        } else if (w->FHandle) {
            // Not shown under a windowed parent: any old window goes, and one is made when the
            // child is shown.
            w->DestroyHandle();
        }
    }
    // 1 marks an insertion and 0 a removal in both notifications.
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 1);
    // Children other than unaligned ones anchored left and top are placed straight away.
    if (AControl->Align() != alNone || AControl->Anchors() != TAnchors{akLeft, akTop}) AlignControl(AControl);
    // A windowless child paints in this window, so the window is repainted.
    if (!Is<TWinControl>(AControl)) Invalidate();
}

void TWinControl::RemoveControl(TControl* AControl) {
    // A leaving child must not keep the mouse capture.
    if (Mouse->Capture() == AControl) Mouse->SetCapture(nullptr);
    if (auto* w = dynamic_cast<TWinControl*>(AControl)) {
        if (TCustomForm* f = ::GetParentForm(this)) f->DefocusControl(w, true);
        w->DestroyHandle();
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(AControl), 0);
    // Removed only after the notifications, so handlers still find it among the children.
    Remove(AControl);
    // No relayout while this control is itself being destroyed.
    if (!ComponentState().Contains(csDestroying)) {
        Realign();
        Invalidate();
    }
}

bool TWinControl::ContainsControl(TControl* Control) const {
    // Walks up from Control, so a control counts as containing itself.
    for (TControl* c = Control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

TControl* TWinControl::ControlAtPos(const TPoint& Pos, bool AllowDisabled, bool AllowWinControls) const {
    // From the last child back, so the topmost child under the point wins.
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
        TControl* c = *it;
        if (!AllowWinControls && Is<TWinControl>(c)) continue;
        if (!c->Visible() || (!c->Enabled() && !AllowDisabled)) continue;
        const TPoint p{Pos.X - c->Left(), Pos.Y - c->Top()};
        if (p.X < 0 || p.Y < 0 || p.X >= c->Width() || p.Y >= c->Height()) continue;
        // The child-relative point is packed x low and y high, 16 bits each; a nonzero hit-test
        // answer claims the point.
        if (c->Perform(CM_HITTEST, 0, LPARAM((p.X & 0xFFFF) | ((p.Y & 0xFFFF) << 16))) != 0) return c;
    }
    return nullptr;
}

TWinControl* TWinControl::FindChildControl(const String& ControlName) const {
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c);
            w && w->Name().compare(ControlName, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void TWinControl::Broadcast(TMessage& Message) {
    // A copy, because handlers may add or remove children; any child no longer listed is skipped.
    const std::vector<TControl*> list = FControls;
    for (TControl* c : list) {
        if (std::find(FControls.begin(), FControls.end(), c) == FControls.end()) continue;
        // A child freed by its handling of the message is left out; the others still get it.
        if (!c->WindowProc)
            c->WndProc(Message);
        else if (!c->WindowProc.Fire(platform::detail::THandlerOwners::Passing(c), Message))
            continue;
        // A nonzero Result means a child took the message, and the rest are not asked.
        if (Message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT Msg) {
    TMessage m{Msg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::GetChildren(TGetChildProc Proc, TComponent* Root) {
    // Only children owned by Root are reported, in child-list order.
    for (TControl* c : FControls)
        if (c->Owner() == Root) Proc.FireOrStop(this, c);
}

void TWinControl::SetChildOrder(TComponent* Child, int Order) {
    if (auto* c = dynamic_cast<TControl*>(Child); c && c->Parent() == this) {
        auto it = std::find(FControls.begin(), FControls.end(), c);
        FControls.erase(it);
        // With three children, moving one to 10 puts it at 2, the last slot once it is taken out.
        Order = std::clamp(Order, 0, int(FControls.size()));
        FControls.insert(FControls.begin() + Order, c);
    }
}

// ---- layout ------------------------------------------------------------------------------

void TWinControl::DisableAlign() {
    ++FAlignLevel;
}

void TWinControl::EnableAlign() {
    // Nested calls count down, and only the last one realigns, and only when a realign was asked
    // for in between.
    if (FAlignLevel > 0 && --FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() {
    AlignControl(nullptr);
}

void TWinControl::AlignControl(TControl* AControl) {
    if (ComponentState().Contains(csDestroying)) return;
    // While aligning is disabled the request is only noted, and EnableAlign or the end of the
    // current pass carries it out.
    if (FAlignLevel > 0) {
        FControlState << csAlignmentNeeded;
        return;
    }
    // Disabled during the pass, so SetBounds calls that ask for alignment only note it rather than
    // recursing.
    DisableAlign();
    FControlState >> csAlignmentNeeded;
    TRect r = ClientRect();
    FControlState << csAligning;
    try {
        AlignControls(AControl, r);
    } catch (...) {
        FControlState >> csAligning;
        --FAlignLevel;
        throw;
    }
    FControlState >> csAligning;
    --FAlignLevel;
    // A request that came in during the pass runs one more full pass.
    if (FControlState.Contains(csAlignmentNeeded)) {
        FControlState >> csAlignmentNeeded;
        AlignControl(nullptr);
    }
    if (AutoSize()) AdjustSize();
}

void TWinControl::AdjustClientRect(TRect& Rect) {
    // A 100x50 client area with border 5 leaves 90x40 for the children.
    Rect.Left += FBorderWidth;
    Rect.Top += FBorderWidth;
    Rect.Right -= FBorderWidth;
    Rect.Bottom -= FBorderWidth;
}

namespace {
// Whether C1 goes before C2 among controls of the same alignment: by position, ties keep
// the z-order.
bool alignsBefore(const TControl* c1, const TControl* c2, TAlign a) {
    switch (a) {
    case alTop:
        return c1->Top() < c2->Top();
    case alBottom:
        // For alBottom the lower bottom edge comes first, so it sits nearer the bottom; alRight
        // works the same way for right edges.
        return c1->Top() + c1->Height() > c2->Top() + c2->Height();
    case alLeft:
        return c1->Left() < c2->Left();
    case alRight:
        return c1->Left() + c1->Width() > c2->Left() + c2->Width();
    default:
        return false;
    }
}
} // namespace

void TWinControl::DoAlign(TAlign AAlign, TRect& Rect, TControl*) {
    std::vector<TControl*> list;
    for (TControl* c : FControls) {
        if (c->Align() != AAlign || !c->Visible()) continue;
        auto pos = list.begin();
        // A child goes before the first entry it aligns before. Equal positions go after, keeping
        // the order of FControls.
        while (pos != list.end() && !alignsBefore(c, *pos, AAlign))
            ++pos;
        list.insert(pos, c);
    }
    for (TControl* c : list) {
        int w = c->Width(), h = c->Height();
        switch (AAlign) {
        case alTop:
            c->SetBounds(Rect.Left, Rect.Top, Rect.Width(), h);
            // Advanced by the height the child actually took, which SetBounds may have changed.
            Rect.Top += c->Height();
            break;
        case alBottom:
            c->SetBounds(Rect.Left, Rect.Bottom - h, Rect.Width(), h);
            // Constraints may give a different height; the child is placed again against the
            // bottom edge. With Rect.Bottom 200 and h 30 it sits at 170, or at 160 if it took 40.
            if (c->Height() != h)
                c->SetBounds(Rect.Left, Rect.Bottom - c->Height(), Rect.Width(), c->Height());
            Rect.Bottom -= c->Height();
            break;
        case alLeft:
            c->SetBounds(Rect.Left, Rect.Top, w, std::max(0, Rect.Height()));
            Rect.Left += c->Width();
            break;
        case alRight:
            c->SetBounds(Rect.Right - w, Rect.Top, w, std::max(0, Rect.Height()));
            if (c->Width() != w) c->SetBounds(Rect.Right - c->Width(), Rect.Top, c->Width(), Rect.Height());
            Rect.Right -= c->Width();
            break;
        case alClient:
            c->SetBounds(Rect.Left, Rect.Top, std::max(0, Rect.Width()), std::max(0, Rect.Height()));
            break;
        default:
            break;
        }
    }
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    // Top and bottom children take the full width first; left and right children share the height
    // that is left; client children get the rest.
    AdjustClientRect(Rect);
    DoAlign(alTop, Rect, AControl);
    DoAlign(alBottom, Rect, AControl);
    DoAlign(alLeft, Rect, AControl);
    DoAlign(alRight, Rect, AControl);
    DoAlign(alClient, Rect, AControl);
    // Anchored controls keep their distances to the anchored edges of the client area.
    const TRect client = ClientRect();
    for (TControl* c : FControls) {
        // Children still loading keep their read bounds until they are loaded.
        if (c->Align() != alNone || c->ComponentState().Contains(csLoading)) continue;
        const TAnchors a = c->Anchors();
        // Anchored left and top only is the default, and such children are not moved.
        if (a.Contains(akLeft) && a.Contains(akTop) && !a.Contains(akRight) && !a.Contains(akBottom))
            continue;
        // Growth since the child's anchors were recorded. With the width going from 200 to 260, dx
        // is 60: left and right anchors widen the child by 60, right alone moves it 60, and
        // neither moves it 30.
        const int dx = client.Width() - c->FOriginalParentSize.X;
        const int dy = client.Height() - c->FOriginalParentSize.Y;
        const TRect o = c->FAnchorRect;
        int l = o.Left, t = o.Top, w = o.Width(), h = o.Height();
        if (a.Contains(akRight)) {
            if (a.Contains(akLeft))
                w += dx;
            else
                l += dx;
        } else if (!a.Contains(akLeft)) {
            l += dx / 2;
        }
        if (a.Contains(akBottom)) {
            if (a.Contains(akTop))
                h += dy;
            else
                t += dy;
        } else if (!a.Contains(akTop)) {
            t += dy / 2;
        }
        c->SetBounds(l, t, w, h);
    }
    // Subclasses get their hook after every child is placed.
    ControlsAligned();
}

void TWinControl::SetBorderWidth(int Value) {
    if (FBorderWidth == Value) return;
    FBorderWidth = Value;
    Realign();
    Invalidate();
}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Only forwards to TControl.
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TWinControl::Loaded() {
    TControl::Loaded();
    // Releases, once, the DisableAlign taken in ReadState, and then aligns with every child fully
    // read.
    if (FReadingAlign) {
        FReadingAlign = false;
        --FAlignLevel;
    }
    Realign();
}

void TWinControl::ReadState(TReader* Reader) {
    // The children are placed once everything was read (Loaded): aligning them while
    // they are read would order them by half-read positions.
    TControl::ReadState(Reader);
    // The flag keeps repeated ReadState calls from disabling more than once, since Loaded enables
    // only once.
    if (!FReadingAlign) {
        FReadingAlign = true;
        DisableAlign();
    }
}

void TWinControl::Notification(TComponent* AComponent, TOperation Operation) {
    TControl::Notification(AComponent, Operation);
}

// ---- focus -------------------------------------------------------------------------------

void TWinControl::SetTabStop(bool Value) {
    if (FTabStop == Value) return;
    FTabStop = Value;
    // The style bit follows the property, so GetWindowLong and CreateParams agree with it.
    if (Value)
        FStyle |= WS_TABSTOP;
    else
        FStyle &= ~WS_TABSTOP;
    Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const {
    if (!FParent) return -1;
    const auto& l = FParent->FTabList;
    auto it = std::find(l.begin(), l.end(), this);
    return it == l.end() ? -1 : int(it - l.begin());
}

void TWinControl::SetTabOrder(int Value) {
    if (!FParent) return;
    auto& l = FParent->FTabList;
    auto it = std::find(l.begin(), l.end(), this);
    if (it == l.end()) return;
    l.erase(it);
    // An out-of-range value, -1 included, puts the control last.
    if (Value < 0 || Value > int(l.size())) Value = int(l.size());
    l.insert(l.begin() + Value, this);
}

bool TWinControl::CanFocus() const {
    TCustomForm* form = ::GetParentForm(const_cast<TWinControl*>(this));
    if (!form) return false;
    // Every control from this one up to its form must be visible and enabled; a control without a
    // form can never take focus.
    for (const TControl* c = this; c; c = c->Parent()) {
        if (!c->Visible() || !c->Enabled()) return false;
        if (c == form) break;
    }
    return true;
}

void TWinControl::SetFocus() {
    if (TCustomForm* f = ::GetParentForm(this)) {
        // Goes through the form so its active control follows; a control with no form just takes
        // Qt focus.
        f->FocusControl(this);
    } else if (QWidget* w = Widget()) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

bool TWinControl::Focused() const {
    TCustomForm* f = ::GetParentForm(const_cast<TWinControl*>(this));
    // True only when both the form and the screen name this control.
    return f && f->ActiveControl() == this && Screen->ActiveControl() == this;
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
    // Depth-first: each control comes before its own tab children, which gives the nested tab
    // order.
    for (TWinControl* w : FTabList) {
        List.push_back(w);
        w->GetTabOrderList(List);
    }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
    std::vector<TWinControl*> list;
    GetTabOrderList(list);
    if (list.empty()) return nullptr;
    const int n = int(list.size());
    int start = -1;
    // A current control that is not in the list makes the first move land on the first control
    // going forward, or on the last going back.
    if (auto it = std::find(list.begin(), list.end(), CurControl); it != list.end())
        start = int(it - list.begin());
    else
        start = GoForward ? n - 1 : 0;
    int i = start;
    for (int k = 0; k < n; ++k) {
        i = GoForward ? (i + 1) % n : (i - 1 + n) % n;
        TWinControl* c = list[std::size_t(i)];
        // Stops after a full circle. With a single control the first candidate is CurControl
        // itself, which can be returned.
        if (c == CurControl && k > 0) break;
        if ((!CheckTabStop || c->TabStop()) && (!CheckParent || c->Parent() == this) && c->CanFocus())
            return c;
    }
    return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
    // Without the tab-stop check, only direct children qualify.
    if (TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop))
        next->SetFocus();
}

void TWinControl::SetParentBackground(bool Value) {
    if (Value)
        FControlStyle << csParentBackground;
    else
        FControlStyle >> csParentBackground;
    Invalidate();
}

// An enter or exit handler that freed the control ends the focus path here.
void TWinControl::DoEnter() {
    if (!OnEnter) return;
    // Without a handler no watch is needed; the throw after a freeing handler is caught as a
    // handled key in HandleKeyDown.
    const TComponentWatch self{this};
    OnEnter.FireOrStop(this, this);
    if (!self.Alive(this)) throw platform::detail::EControlFreed();
}

void TWinControl::DoExit() {
    if (!OnExit) return;
    const TComponentWatch self{this};
    OnExit.FireOrStop(this, this);
    if (!self.Alive(this)) throw platform::detail::EControlFreed();
}

// ---- painting ----------------------------------------------------------------------------

void TWinControl::Invalidate() {
    if (FHandle) FHandle->Invalidate(nullptr);
}

void TWinControl::InvalidateRect(const TRect* R, bool) {
    if (FHandle) FHandle->Invalidate(R);
}

void TWinControl::Repaint() {
    // A showing window paints at once; otherwise the repaint waits.
    if (FHandle && Showing())
        FHandle->PaintNow();
    else
        Invalidate();
}

void TWinControl::Update() {
    // Qt's repaint paints synchronously, but only a visible widget.
    if (QWidget* w = Widget(); w && w->isVisible()) w->repaint();
}

void TWinControl::EraseBackground(HDC DC) {
    // Transparent windows leave their background as it is.
    if (FExStyle & WS_EX_TRANSPARENT) return;
    // The brush is created and deleted on each call.
    HBRUSH b = CreateSolidBrush(COLORREF(ColorToRGB(Color())));
    const TRect r = ClientRect();
    FillRect(DC, &r, b);
    DeleteObject(b);
}

void TWinControl::PaintHandler(HDC DC) {
    TMessage erase{WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0, 0};
    WindowProc ? WindowProc.FireOrStop(platform::detail::THandlerOwners::Passing(this), erase) : WndProc(erase);
    PaintWindow(DC);
    PaintControls(DC, nullptr);
}

void TWinControl::PaintWindow(HDC DC) {
    (void)DC;
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
    // With First null every child paints; otherwise painting starts at First.
    bool started = First == nullptr;
    for (TControl* c : FControls) {
        if (!started) {
            if (c == First)
                started = true;
            else
                continue;
        }
        // Windowed children paint in their own windows.
        if (Is<TWinControl>(c) || !c->Visible()) continue;
        const int saved = SaveDC(DC);
        TPoint old;
        // Each child paints with the origin at its corner and clipped to its size; RestoreDC
        // undoes both.
        OffsetViewportOrgEx(DC, c->Left(), c->Top(), &old);
        IntersectClipRect(DC, 0, 0, c->Width(), c->Height());
        c->PaintOn(DC);
        RestoreDC(DC, saved);
    }
}

void TWinControl::PaintTo(HDC DC, int X, int Y) {
    const int saved = SaveDC(DC);
    TPoint old;
    OffsetViewportOrgEx(DC, X, Y, &old);
    IntersectClipRect(DC, 0, 0, FWidth, FHeight);
    PaintHandler(DC);
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->Visible()) w->PaintTo(DC, w->Left(), w->Top());
    RestoreDC(DC, saved);
}

void TWinControl::PaintTo(TCanvas* Canvas, int X, int Y) {
    Canvas->Lock();
    PaintTo(Canvas->Handle(), X, Y);
    Canvas->Unlock();
}

// ---- messages ----------------------------------------------------------------------------

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT:
        // A DC in WParam is painted into directly; otherwise the window repaints itself.
        if (Message.WParam)
            PaintHandler(reinterpret_cast<HDC>(Message.WParam));
        else
            Repaint();
        return;
    case WM_ERASEBKGND:
        EraseBackground(reinterpret_cast<HDC>(Message.WParam));
        // Result 1 reports the background as erased.
        Message.Result = 1;
        return;
    case CM_DIALOGKEY:
    case CM_DIALOGCHAR:
        // Dialog keys and characters go to the children until one sets Result.
        Broadcast(Message);
        return;
    case CM_ENTER:
        // DoEnter and DoExit throw EControlFreed when a handler freed the control.
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_PARENTFONTCHANGED:
    case CM_PARENTCOLORCHANGED:
    case CM_PARENTSHOWHINTCHANGED:
    case CM_PARENTBIDIMODECHANGED:
        TControl::Dispatch(Message);
        return;
    case CM_FONTCHANGED:
        TControl::Dispatch(Message);
        // The control takes its own change first, then its children take their parent-derived one.
        NotifyControls(CM_PARENTFONTCHANGED);
        return;
    case CM_COLORCHANGED:
        TControl::Dispatch(Message);
        NotifyControls(CM_PARENTCOLORCHANGED);
        return;
    case CM_SHOWHINTCHANGED:
        TControl::Dispatch(Message);
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    case CM_BIDIMODECHANGED:
        TControl::Dispatch(Message);
        NotifyControls(CM_PARENTBIDIMODECHANGED);
        return;
    case WM_GETDLGCODE:
        // Base windowed controls ask for no special keys, so WantsKey sends Tab, arrows, Return
        // and Escape up as dialog keys.
        Message.Result = 0;
        return;
    case CM_CURSORCHANGED:
        // The cursor shown is the hovered child's.
        if (FHandle) FHandle->ApplyCursor(FHandle->Hover);
        return;
    case WM_SETFOCUS:
        SetFocus();
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        Word k = Word(Message.WParam);
        HandleKeyDown(k, KeyDataToShiftState(Message.LParam));
        return;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        Word k = Word(Message.WParam);
        HandleKeyUp(k, KeyDataToShiftState(Message.LParam));
        return;
    }
    case WM_CHAR: {
        QChar c(char16_t(Message.WParam));
        HandleKeyPress(c);
        return;
    }
    case WM_CONTEXTMENU: {
        // The window-less child under the mouse has the first say.
        const TPoint screen{short(Message.LParam & 0xFFFF), short((Message.LParam >> 16) & 0xFFFF)};
        if (screen.X != -1 || screen.Y != -1)
            if (TControl* c = ControlAtPos(ScreenToClient(screen), false, false)) {
                Message.Result = c->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
                if (Message.Result != 0) return;
            }
        TControl::Dispatch(Message);
        return;
    }
    default:
        TControl::Dispatch(Message);
    }
}

void TWinControl::DefaultHandler(TMessage& Message) {
    // A context menu nobody here took is the parent window's to show.
    if (Message.Msg == WM_CONTEXTMENU) {
        // Passed up the parents; a control without a parent leaves Result as it is.
        if (FParent) Message.Result = FParent->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
        return;
    }
    TControl::DefaultHandler(Message);
}

// ---- keys --------------------------------------------------------------------------------

namespace {
LPARAM keyDataOf(TShiftState s) {
    // Only Alt, Ctrl and Shift are carried in the dialog-key data.
    LPARAM d = 0;
    if (s.Contains(ssAlt)) d |= AltMask;
    if (s.Contains(ssCtrl)) d |= CtrlMask;
    if (s.Contains(ssShift)) d |= ShiftMask;
    return d;
}
} // namespace

bool TWinControl::WantsKey(Word Key) {
    LRESULT mask = 0;
    switch (Key) {
    case VK_TAB:
        mask = DLGC_WANTTAB;
        break;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        mask = DLGC_WANTARROWS;
        break;
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL:
        mask = DLGC_WANTALLKEYS;
        break;
    default:
        // Any other key is always wanted; only the keys listed above can be refused.
        return true;
    }
    // A nonzero CM_WANTSPECIALKEY answer takes the key before WM_GETDLGCODE is asked.
    if (Perform(CM_WANTSPECIALKEY, Key, 0) != 0) return true;
    return (Perform(WM_GETDLGCODE, 0, 0) & mask) != 0;
}

// The key paths stop at once when a handler freed the control (or its form, which frees the
// control): each step asks whether the control is still alive before it goes on.
bool TWinControl::HandleKeyDown(Word& Key, TShiftState Shift) {
    const TComponentWatch self{this};
    auto steps = [&] {
        // A nonzero answer ends the key: an up-down standing in for this control's window
        // procedure answers 1 for Up and Down.
        if (Perform(CM_CHILDKEY, Key, reinterpret_cast<LPARAM>(this)) != 0 || !self.Alive(this)) return true;
        if (!WantsKey(Key)) {
            // A dialog key the control does not want goes up its parents, the window's form
            // last (Tab, arrows, default and cancel buttons): a form embedded in another one
            // passes on what it does not take, so that Escape on an embedded page still
            // reaches the cancel button of the window around it.
            const LPARAM data = keyDataOf(Shift);
            // Starts at the parent, or at the control when it is itself the form.
            TCustomForm* form = ::GetParentForm(this, true);
            for (TWinControl* p = (form == this) ? this : FParent; p; p = p->FParent) {
                if (p->Perform(CM_DIALOGKEY, Key, data) != 0 || !self.Alive(this)) return true;
                if (p == form) break;
            }
        }
        // True when form preview or the control's handler took the key, or zeroed it.
        if (DoKeyDown(Key, Shift) || !self.Alive(this)) return true;
        // F1 that nothing took asks for the help of the control or its nearest parent.
        if (Key == VK_F1 && Shift.empty()) {
            // F1 always counts as handled here, whether or not help was found.
            ControlHelpRequest(this);
            return true;
        }
        // A key zeroed along the way counts as handled.
        return Key == 0;
    };
    // Tab into a control whose enter handler frees it stops the key too.
    try {
        return steps();
    } catch (const platform::detail::EControlFreed&) {
        // An EControlFreed from anywhere on the path, an enter handler included, ends it as
        // handled.
        return true;
    }
}

bool TWinControl::HandleKeyPress(QChar& Key) {
    const TComponentWatch self{this};
    auto steps = [&] {
        // Only printable characters, Return and Escape can be accelerators, and only with Alt
        // held.
        if (Key.unicode() >= 32 || Key == QChar(u'\r') || Key == QChar(u'\x1b')) {
            // Accelerators of the form's controls.
            TCustomForm* form = ::GetParentForm(this);
            if (form && KeyboardStateToShiftState().Contains(ssAlt) &&
                form->Perform(CM_DIALOGCHAR, Key.unicode(), 0) != 0)
                return true;
            if (!self.Alive(this)) return true;
        }
        if (DoKeyPress(Key) || !self.Alive(this)) return true;
        // A character set to null along the way counts as handled.
        return Key.isNull();
    };
    try {
        return steps();
    } catch (const platform::detail::EControlFreed&) {
        return true;
    }
}

bool TWinControl::HandleKeyUp(Word& Key, TShiftState Shift) {
    // No watch is needed at this level, since DoKeyUp catches a freeing handler itself.
    if (DoKeyUp(Key, Shift)) return true;
    return Key == 0;
}

bool TWinControl::DoKeyDown(Word& Key, TShiftState Shift) {
    const TComponentWatch self{this};
    try {
        TCustomForm* form = ::GetParentForm(this);
        // With KeyPreview the form sees the key first. The form itself is left out, so its handler
        // does not run twice.
        if (form && form != this && form->KeyPreview() && form->DoKeyDown(Key, Shift)) return true;
        if (!self.Alive(this)) return true;
        // csNoStdEvents skips the control's own key handlers.
        if (!FControlStyle.Contains(csNoStdEvents)) {
            KeyDown(Key, Shift);
            if (Key == 0) return true;
        }
    } catch (const platform::detail::EControlFreed&) {
        return true;
    }
    return false;
}

bool TWinControl::DoKeyPress(QChar& Key) {
    const TComponentWatch self{this};
    try {
        TCustomForm* form = ::GetParentForm(this);
        if (form && form != this && form->KeyPreview() && form->DoKeyPress(Key)) return true;
        if (!self.Alive(this)) return true;
        if (!FControlStyle.Contains(csNoStdEvents)) {
            KeyPress(Key);
            if (Key.isNull()) return true;
        }
    } catch (const platform::detail::EControlFreed&) {
        return true;
    }
    return false;
}

bool TWinControl::DoKeyUp(Word& Key, TShiftState Shift) {
    const TComponentWatch self{this};
    try {
        TCustomForm* form = ::GetParentForm(this);
        if (form && form != this && form->KeyPreview() && form->DoKeyUp(Key, Shift)) return true;
        if (!self.Alive(this)) return true;
        if (!FControlStyle.Contains(csNoStdEvents)) {
            KeyUp(Key, Shift);
            if (Key == 0) return true;
        }
    } catch (const platform::detail::EControlFreed&) {
        return true;
    }
    return false;
}

// A handler that freed the control ends the control's own handling of the key here: what
// its classes would still do after this call never runs.
void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
    if (!OnKeyDown) return;
    const TComponentWatch self{this};
    OnKeyDown.FireOrStop(this, this, Key, Shift);
    // Caught in DoKeyDown, which then reports the key as handled.
    if (!self.Alive(this)) throw platform::detail::EControlFreed();
}

void TWinControl::KeyPress(QChar& Key) {
    if (!OnKeyPress) return;
    const TComponentWatch self{this};
    OnKeyPress.FireOrStop(this, this, Key);
    if (!self.Alive(this)) throw platform::detail::EControlFreed();
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
    if (!OnKeyUp) return;
    const TComponentWatch self{this};
    OnKeyUp.FireOrStop(this, this, Key, Shift);
    if (!self.Alive(this)) throw platform::detail::EControlFreed();
}

// ---- window functions --------------------------------------------------------------------

namespace {
TWinControl* controlOf(HWND h) {
    // Null for a handle that no control owns, so every function below fails softly on it.
    auto* w = WindowHandle::FromHwnd(h);
    return w ? w->Control() : nullptr;
}
} // namespace

TWinControl* FindControl(HWND hWnd) {
    return controlOf(hWnd);
}

LONG GetWindowLong(HWND hWnd, int Index) {
    TWinControl* c = controlOf(hWnd);
    if (!c) return 0;
    // Only the style and extended style are kept; any other index reads 0.
    DWORD v = Index == GWL_STYLE ? c->WindowStyle() : Index == GWL_EXSTYLE ? c->WindowExStyle() : 0;
    if (Index == GWL_STYLE) {
        // The visible and disabled bits come from the control's state, not from the stored style.
        if (c->Visible())
            v |= WS_VISIBLE;
        else
            v &= ~WS_VISIBLE;
        if (!c->Enabled())
            v |= WS_DISABLED;
        else
            v &= ~WS_DISABLED;
    }
    return LONG(v);
}

LONG SetWindowLong(HWND hWnd, int Index, LONG NewLong) {
    TWinControl* c = controlOf(hWnd);
    if (!c) return 0;
    // Returns the previous value with the state-derived bits; for any other index nothing is set
    // and 0 is returned.
    const LONG old = GetWindowLong(hWnd, Index);
    if (Index == GWL_STYLE)
        c->SetWindowStyle(DWORD(NewLong));
    else if (Index == GWL_EXSTYLE)
        c->SetWindowExStyle(DWORD(NewLong));
    return old;
}

BOOL IsWindow(HWND hWnd) {
    return WindowHandle::IsLive(hWnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hWnd) {
    TWinControl* c = controlOf(hWnd);
    // Reports Showing, so a visible control under a hidden parent reads as not visible.
    return c && c->Showing() ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    TWinControl* c = controlOf(hWnd);
    return c && c->Enabled() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL Enable) {
    TWinControl* c = controlOf(hWnd);
    if (!c) return FALSE;
    // Returns TRUE when the window was disabled before. Only the widget changes, not the control's
    // Enabled.
    const bool was = !c->Enabled();
    if (QWidget* w = c->Widget()) w->setEnabled(Enable != 0);
    return was ? TRUE : FALSE;
}

BOOL IsChild(HWND Parent, HWND hWnd) {
    TWinControl* p = controlOf(Parent);
    TWinControl* c = controlOf(hWnd);
    // Any depth counts, but a window is not its own child.
    return p && c && c != p && p->ContainsControl(c) ? TRUE : FALSE;
}

HWND GetParent(HWND hWnd) {
    TWinControl* c = controlOf(hWnd);
    if (!c) return nullptr;
    // A parent's handle is returned only when it already exists; a parentless control reports its
    // foreign parent window.
    if (c->Parent()) return c->Parent()->HandleAllocated() ? c->Parent()->Handle() : nullptr;
    return c->ParentWindow();
}

HWND GetFocus() {
    TWinControl* c = Screen->ActiveControl();
    // Falls back to the active form when no control is active.
    if (!c) c = Screen->ActiveForm();
    return c && c->HandleAllocated() ? c->Handle() : nullptr;
}

HWND SetFocus(HWND hWnd) {
    HWND old = GetFocus();
    // An unknown handle changes nothing, but the old focus is still returned.
    if (TWinControl* c = controlOf(hWnd)) c->SetFocus();
    return old;
}

HWND GetActiveWindow() {
    TCustomForm* f = Screen->ActiveForm();
    return f && f->HandleAllocated() ? f->Handle() : nullptr;
}

HWND GetCapture() {
    // The capture may be a windowless control; its nearest windowed ancestor with a handle
    // answers.
    for (TControl* c = Mouse->Capture(); c; c = c->Parent())
        if (auto* w = dynamic_cast<TWinControl*>(c); w && w->HandleAllocated()) return w->Handle();
    return nullptr;
}

BOOL ReleaseCapture() {
    Mouse->SetCapture(nullptr);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, TRect* Rect) {
    TWinControl* c = controlOf(hWnd);
    if (!c || !Rect) return FALSE;
    *Rect = c->ClientRect();
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, TRect* Rect) {
    TWinControl* c = controlOf(hWnd);
    if (!c || !Rect) return FALSE;
    // A child's corner is mapped through its parent; a top-level control's Left and Top are taken
    // as screen coordinates already.
    const TPoint o =
        c->Parent() ? c->Parent()->ClientToScreen(TPoint{c->Left(), c->Top()}) : TPoint{c->Left(), c->Top()};
    *Rect = Bounds(o.X, o.Y, c->Width(), c->Height());
    return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const TRect* Rect, BOOL Erase) {
    TWinControl* c = controlOf(hWnd);
    if (!c) return FALSE;
    c->InvalidateRect(Rect, Erase != 0);
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    TWinControl* c = controlOf(hWnd);
    if (!c) return FALSE;
    c->Update();
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, TPoint* Point) {
    TWinControl* c = controlOf(hWnd);
    if (!c || !Point) return FALSE;
    *Point = c->ClientToScreen(*Point);
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, TPoint* Point) {
    TWinControl* c = controlOf(hWnd);
    if (!c || !Point) return FALSE;
    *Point = c->ScreenToClient(*Point);
    return TRUE;
}

TControl* FindDragTarget(const TPoint& Pos, bool AllowDisabled) {
    // The shown forms, later ones above earlier ones, down to the deepest control.
    TControl* found = nullptr;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        // Embedded forms are reached through their parents, not here.
        if (!f->Showing() || f->Parent()) continue;
        TPoint p = f->ScreenToClient(Pos);
        if (!f->ClientRect().Contains(p)) continue;
        // Later shown forms under the point replace earlier finds.
        found = f;
        TWinControl* parent = f;
        while (parent) {
            TControl* c = parent->ControlAtPos(p, AllowDisabled, true);
            if (!c) break;
            found = c;
            // The point is moved into each child's coordinates before searching that child's
            // children.
            p = TPoint{p.X - c->Left(), p.Y - c->Top()};
            parent = dynamic_cast<TWinControl*>(c);
        }
    }
    return found;
}

bool TWinControl::CanAutoSize(int& NewWidth, int& NewHeight) {
    // Without AutoSize or children, the sizes are left alone and false is returned.
    if (!AutoSize() || FControls.empty()) return false;
    // The size that holds every visible child that is not stretched over the client area
    // in that direction.
    int right = 0, bottom = 0;
    bool anyW = false, anyH = false;
    for (TControl* c : FControls) {
        if (!c->Visible()) continue;
        const TAlign a = c->Align();
        // Children stretched across the width (top, bottom, client) do not count toward the width,
        // and the same holds below for height.
        if (a != alTop && a != alBottom && a != alClient) {
            right = std::max(right, c->Left() + c->Width());
            anyW = true;
        }
        if (a != alLeft && a != alRight && a != alClient) {
            bottom = std::max(bottom, c->Top() + c->Height());
            anyH = true;
        }
    }
    const TAlign own = Align();
    const TRect cr = ClientRect();
    if (anyW && own != alTop && own != alBottom && own != alClient)
        NewWidth = right + FBorderWidth + (FWidth - cr.Width());
    if (anyH && own != alLeft && own != alRight && own != alClient)
        NewHeight = bottom + FBorderWidth + (FHeight - cr.Height());
    // True even when neither size was changed because the control is itself stretched that way.
    return true;
}
