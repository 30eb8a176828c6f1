/*
 * Implements the behaviour every control shares: the properties a form resource streams, the
 * control's place in the parent tree, its bounds and client coordinates, the appearance values it
 * can inherit from its parent, message dispatch, mouse input and the program's single drag and
 * drop. A message goes through Perform to WindowProc (WndProc by default) and then Dispatch, which
 * turns mouse messages into HandleMouseDown, HandleMouseMove and HandleMouseUp. Those track clicks
 * in FControlState and fire the On... events through overridable methods such as MouseDown and
 * Click. A drag lives in the file-wide g_drag: BeginDrag opens it, mouse moves feed DragTo, which
 * asks the control under the mouse through DragOver, and EndDrag closes it with DragDrop and
 * OnEndDrag. Changes of colour, font, hint, text or bidi mode are announced as CM_ messages that
 * the control answers in Dispatch.
 */
#include "platform/controls/Control.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/Mouse.h"
#include "platform/controls/Screen.h"
#include "platform/controls/SizeConstraints.h"
#include "platform/controls/WinControl.h"
#include "platform/controls/WindowHandle.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/SysMath.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <algorithm>
#include <cstdlib>
#include <memory>

ORVO_IMPLEMENT_CLASS(TControl, TComponent)
ORVO_IMPLEMENT_ENUM_TYPE(TDragMode, "dmManual", "dmAutomatic")
ORVO_IMPLEMENT_ENUM_TYPE(TDragState, "dsDragEnter", "dsDragLeave", "dsDragMove")
ORVO_IMPLEMENT_EVENT_TYPE(TDragOverEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TDragDropEvent)

ORVO_PUBLISHED(TControl) {
    P.Property("Left", &TControl::Left, &TControl::SetLeft);
    P.Property("Top", &TControl::Top, &TControl::SetTop);
    P.Property("Width", &TControl::Width, &TControl::SetWidth);
    P.Property("Height", &TControl::Height, &TControl::SetHeight);
    P.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    P.Property("Anchors", &TControl::Anchors, &TControl::SetAnchors).Default(TAnchors{akLeft, akTop});
    // Stored only while the control does not take the value from its parent. Color, Font and
    // ShowHint use the same rule, so an inherited value is never written out.
    P.Property("BiDiMode", &TControl::BiDiMode, &TControl::SetBiDiMode)
        .Default(bdLeftToRight)
        .Stored([](TControl* c) { return !c->ParentBiDiMode(); });
    // The colour's type info is named explicitly, so the property is described as a colour rather
    // than by the C++ type of TColor alone.
    P.Property("Color", &TControl::Color, &TControl::SetColor)
        .Type(TypeInfoTColor())
        .Default(clWindow)
        .Stored([](TControl* c) { return !c->ParentColor(); });
    // Constraints and Font are object properties: their setters copy the given object with Assign,
    // so the control keeps and owns its own instances.
    P.Property("Constraints", &TControl::Constraints, &TControl::SetConstraints);
    P.Property("Cursor", &TControl::Cursor, &TControl::SetCursor).Type(TypeInfoTCursor()).Default(crDefault);
    P.Property("Enabled", &TControl::Enabled, &TControl::SetEnabled).Default(true);
    P.Property("Font", &TControl::Font, &TControl::SetFont).Stored([](TControl* c) {
        return !c->ParentFont();
    });
    P.Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext).Default(0);
    P.Property("Hint", &TControl::Hint, &TControl::SetHint);
    P.Property("ParentBiDiMode", &TControl::ParentBiDiMode, &TControl::SetParentBiDiMode).Default(true);
    P.Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor).Default(true);
    P.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont).Default(true);
    P.Property("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint).Default(true);
    P.Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Default(false)
        .Stored([](TControl* c) { return !c->ParentShowHint(); });
    P.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
    P.Property("OnClick", &TControl::OnClick);
    P.Property("OnContextPopup", &TControl::OnContextPopup);
    P.Property("OnDblClick", &TControl::OnDblClick);
    P.Property("OnMouseDown", &TControl::OnMouseDown);
    P.Property("OnMouseEnter", &TControl::OnMouseEnter);
    P.Property("OnMouseLeave", &TControl::OnMouseLeave);
    P.Property("OnMouseMove", &TControl::OnMouseMove);
    P.Property("OnMouseUp", &TControl::OnMouseUp);
    P.Property("OnMouseWheel", &TControl::OnMouseWheel);
    P.Property("OnMouseWheelDown", &TControl::OnMouseWheelDown);
    P.Property("OnMouseWheelUp", &TControl::OnMouseWheelUp);
    P.Property("OnResize", &TControl::OnResize);
    P.Property("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
        .Type(TypeInfoTCursor())
        .Default(crDrag);
    P.Property("DragMode", &TControl::DragMode, &TControl::SetDragMode).Default(dmManual);
    P.Property("OnDragDrop", &TControl::OnDragDrop);
    P.Property("OnDragOver", &TControl::OnDragOver);
    P.Property("OnEndDrag", &TControl::OnEndDrag);
}

// ---- drag and drop ----------------------------------------------------------------------

namespace {
// The one drag of the program: the dragged control, where its button went down, whether
// the mouse has gone far enough for the drag to start, and the control under the mouse
// with its last answer.
struct DragState {
    // Non-null while a drag is pending or running; BeginDrag refuses a second drag while it is
    // set.
    TControl* Source = nullptr;
    TPoint Start;
    // Pixels the mouse must move on either axis, measured from Start, before Active becomes true.
    int Threshold = 0;
    // False for a drag that is only pending: no cursor change, no Escape filter and no drag events
    // yet.
    bool Active = false;
    // The control last told dsDragEnter or dsDragMove; the destructor clears it when that control
    // goes.
    TControl* Target = nullptr;
    // The mouse position in Target's client coordinates; the drop and the final leave report it.
    TPoint TargetPos;
    // Target's last answer; only an accepted target receives the drop.
    bool Accepted = false;
    // Screen cursor from before the drag started, restored by EndDrag.
    TCursor SavedCursor = crDefault;
};
// Reset to a fresh DragState both when a drag begins and when it ends.
DragState g_drag;
// Where the left button last went down, in screen coordinates: a drag begun from a
// mouse-down handler measures its threshold from there.
TPoint g_lastPress;

// Escape anywhere cancels a drag that has started.
class DragKeyFilter : public QObject {
public:
    // Installed on the application only while a started drag runs: StartDragging adds it and
    // EndDrag removes it.
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape &&
            g_drag.Source && g_drag.Active) {
            // OnEndDrag runs as the source's own handler: a question it asks ends when the
            // source goes, and the key's way out touches nothing of it.
            TControl* source = g_drag.Source;
            platform::detail::Guarded(
                [source] { platform::RunHandlerOrStop(source, [source] { source->EndDrag(false); }); });
            // The Escape is consumed, so no control receives it as a key press.
            return true;
        }
        return QObject::eventFilter(Watched, Event);
    }
};
// Owns the filter object; it exists only between StartDragging and EndDrag.
std::unique_ptr<DragKeyFilter> g_keyFilter;

// Runs once per drag, from BeginDrag with Immediate or from DragTo when the threshold is passed.
// The cursor is saved before crNoDrop replaces it, so EndDrag can restore it.
void StartDragging() {
    g_drag.Active = true;
    g_drag.SavedCursor = Screen->Cursor();
    Screen->SetCursor(crNoDrop);
    // Without a QCoreApplication no Escape filter is installed; the drag still works, but Escape
    // cannot cancel it.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        g_keyFilter = std::make_unique<DragKeyFilter>();
        app->installEventFilter(g_keyFilter.get());
    }
}

// The drag over screen point P: started once far enough from the press, then the control
// under P asked whether it takes the source.
void DragTo(const TPoint& P) {
    // The drag waits only while both axes stay under the threshold. Example: Start (100,100) and
    // Threshold 5: (104,103) still waits; (105,100) starts the drag, because |dx| = 5 is not below
    // 5.
    if (!g_drag.Active) {
        if (std::abs(P.X - g_drag.Start.X) < g_drag.Threshold &&
            std::abs(P.Y - g_drag.Start.Y) < g_drag.Threshold)
            return;
        StartDragging();
    }
    TControl* source = g_drag.Source;
    TControl* target = FindDragTarget(P, false);
    TDragState state = dsDragMove;
    // When the control under the mouse changes, the old one gets dsDragLeave (its answer is
    // ignored) and the new one gets dsDragEnter; otherwise the same target gets dsDragMove.
    if (target != g_drag.Target) {
        if (TControl* old = g_drag.Target) {
            bool ignored = false;
            const TPoint q = old->ScreenToClient(P);
            old->DragOver(source, q.X, q.Y, dsDragLeave, ignored);
        }
        // The leave handler may have ended the drag.
        if (g_drag.Source != source) return;
        g_drag.Target = target;
        state = dsDragEnter;
    }
    bool accept = false;
    if (target) {
        g_drag.TargetPos = target->ScreenToClient(P);
        target->DragOver(source, g_drag.TargetPos.X, g_drag.TargetPos.Y, state, accept);
    }
    // A target's handler may have ended the drag and reset g_drag: nothing more is written to it
    // then.
    if (g_drag.Source != source) return;
    // No target counts as a refusal.
    g_drag.Accepted = target && accept;
    // The source's DragCursor shows over a target that accepts; crNoDrop shows everywhere else.
    Screen->SetCursor(g_drag.Accepted ? source->DragCursor() : crNoDrop);
}
} // namespace

// False for a drag that is only pending below its threshold.
bool platform::detail::DragActive() {
    return g_drag.Source && g_drag.Active;
}

// Only one drag exists at a time, so a call while any drag is pending or running is ignored. The
// start point is the last left press, not the current mouse position. A negative Threshold takes
// the Mouse object's DragThreshold. Capturing the mouse keeps moves and the release coming to this
// control wherever the mouse goes. Immediate starts the drag at once and reports the press point
// as the first move.
void TControl::BeginDrag(bool Immediate, int Threshold) {
    if (g_drag.Source) return;
    g_drag = DragState{};
    g_drag.Source = this;
    g_drag.Start = g_lastPress;
    g_drag.Threshold = Threshold < 0 ? Mouse->DragThreshold() : Threshold;
    SetMouseCapture(true);
    if (Immediate) {
        StartDragging();
        DragTo(g_lastPress);
    }
}

// True for a pending drag as well as a started one.
bool TControl::Dragging() const {
    return g_drag.Source == this;
}

// The state is copied and cleared before any handler runs, so handlers see no drag and may begin a
// new one. A drag that never started only restores the mouse capture and fires no events. A
// started drag drops on the target only when Drop is true and the target accepted; otherwise the
// target gets a last dsDragLeave. OnEndDrag then receives the taker, which is null on a cancel or
// a refusal.
void TControl::EndDrag(bool Drop) {
    if (g_drag.Source != this) return;
    const DragState ended = g_drag;
    g_drag = DragState{};
    if (g_keyFilter) {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(g_keyFilter.get());
        g_keyFilter.reset();
    }
    if (ended.Active) Screen->SetCursor(ended.SavedCursor);
    if (MouseCapture()) SetMouseCapture(false);
    if (!ended.Active) return;
    // The release that follows a drag is no click.
    FControlState >> csClicked;
    TControl* taker = nullptr;
    if (TControl* target = ended.Target) {
        if (Drop && ended.Accepted) {
            taker = target;
            target->DragDrop(this, ended.TargetPos.X, ended.TargetPos.Y);
        } else {
            bool ignored = false;
            target->DragOver(this, ended.TargetPos.X, ended.TargetPos.Y, dsDragLeave, ignored);
        }
    }
    DoEndDrag(taker, ended.TargetPos.X, ended.TargetPos.Y);
}

// Without an OnDragOver handler the control refuses every drag. With one, Accept starts true and
// the handler may clear it.
void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    Accept = false;
    if (!OnDragOver) return;
    Accept = true;
    OnDragOver.FireOrStop(this, this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
    OnDragDrop.FireOrStop(this, this, Source, X, Y);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
    OnEndDrag.FireOrStop(this, this, Target, X, Y);
}

// WindowProc starts as this control's own WndProc, and Perform always goes through WindowProc, so
// a replacement can intercept every message. The font and constraint change events are routed back
// into this control.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    WindowProc = TWndMethod(this, &TControl::WndProc);
    FConstraints = new TSizeConstraints(this);
    FConstraints->OnChange = TNotifyEvent(this, &TControl::ConstraintsChanged);
    FFont = new TFont();
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
}

TControl::~TControl() {
    // A dialog opened by a handler of this control's input ends, and the handler unwinds.
    platform::detail::InputHandlerFreed(this);
    delete FActionLink;
    FActionLink = nullptr;
    // The drag ends as a cancel here too, for a destruction that did not go through
    // BeforeDestruction.
    if (g_drag.Source == this) EndDrag(false);
    // If this control is the target of another control's drag, the reference is dropped so DragTo
    // and EndDrag never call into it.
    if (g_drag.Target == this) g_drag.Target = nullptr;
    if (Mouse && Mouse->Capture() == this) Mouse->SetCapture(nullptr);
    // The control leaves its parent's list before its own font and constraints are deleted.
    if (FParent) FParent->RemoveControl(this);
    delete FFont;
    delete FConstraints;
}

// Ending the drag here, before any destructor runs, lets DoEndDrag overrides and OnEndDrag
// handlers see the whole object.
void TControl::BeforeDestruction() {
    // A control that goes while dragged ends its drag first, as a cancel.
    if (g_drag.Source == this) EndDrag(false);
    TComponent::BeforeDestruction();
}

// ---- tree --------------------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
    // Setting the same parent again does nothing; setting null only detaches the control.
    if (FParent == AParent) return;
    if (AParent == this)
        throw EInvalidOperation(QStringLiteral("A control cannot have itself as its parent"));
    if (FParent) FParent->RemoveControl(this);
    if (AParent) {
        AParent->InsertControl(this);
        // UpdateAnchorRules does nothing without FParent, so it runs after InsertControl and
        // records the new parent's client size as the anchor reference.
        UpdateAnchorRules();
    }
}

TComponent* TControl::GetParentComponent() const {
    return FParent;
}

// During streaming, a parent component that is not a TWinControl is ignored.
void TControl::SetParentComponent(TComponent* Value) {
    if (auto* w = dynamic_cast<TWinControl*>(Value)) SetParent(w);
}

TCustomForm* TControl::GetParentForm() const {
    return ::GetParentForm(const_cast<TControl*>(this));
}

// Walks the parent chain. With TopForm false it returns the nearest form; with TopForm true it
// keeps going and returns the outermost one. Example: a button on a form embedded in a main form
// gives the embedded form, or the main form with TopForm.
TCustomForm* GetParentForm(TControl* Control, bool TopForm) {
    TCustomForm* found = nullptr;
    for (TControl* c = Control; c; c = c->Parent()) {
        if (auto* f = dynamic_cast<TCustomForm*>(c)) {
            found = f;
            if (!TopForm) return f;
        }
    }
    return found;
}

// ---- geometry ----------------------------------------------------------------------------

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Negative sizes become 0. CanAutoSize and then the constraints may change the size, so the
    // constraints have the last word. While loading, the streamed values are stored as they are.
    int w = std::max(0, AWidth), h = std::max(0, AHeight);
    if (!ComponentState().Contains(csLoading)) {
        CanAutoSize(w, h);
        FConstraints->Apply(w, h);
    }
    const bool moved = ALeft != FLeft || ATop != FTop;
    const bool sized = w != FWidth || h != FHeight;
    // Unchanged bounds notify nothing: no realign, no repaint, no OnResize.
    if (!moved && !sized) return;
    FLeft = ALeft;
    FTop = ATop;
    FWidth = w;
    FHeight = h;
    // Anchor references are refreshed only for moves made outside the parent's alignment, so
    // alignment's own placements do not reset them.
    if (FParent && !FParent->ControlState().Contains(csAligning)) UpdateAnchorRules();
    BoundsChanged();
    if (FParent) {
        if (FParent->ControlState().Contains(csAligning)) {
            // The parent's alignment placed this control: nothing to realign above.
        } else if (FAlign != alNone || !FAnchors.empty()) {
            RequestAlign();
        }
        // A window-less control is painted by its parent, so the parent repaints; a window control
        // repaints itself.
        if (!Is<TWinControl>(this)) FParent->Invalidate();
    }
    // Only a change of size realigns a window control's children and fires OnResize, and OnResize
    // waits until loading has finished.
    if (sized) {
        if (auto* w = dynamic_cast<TWinControl*>(this)) {
            w->Realign();
            // A window is drawn again whole after every change of its size, however the
            // change came, so what a control keeps of its last picture is made again.
            w->Invalidate();
        }
        if (!ComponentState().Contains(csLoading)) Resize();
    }
}

TRect TControl::ClientRect() const {
    return Rect(0, 0, FWidth, FHeight);
}

void TControl::SetClientWidth(int Value) {
    SetClientSize(Value, ClientHeight());
}

void TControl::SetClientHeight(int Value) {
    SetClientSize(ClientWidth(), Value);
}

// Works from the difference between the bounds and ClientRect, so a frame outside the client area
// is kept. Example: Width 100 with ClientWidth 96 and a requested client width of 200 gives a
// Width of 204.
void TControl::SetClientSize(int AWidth, int AHeight) {
    const TRect c = ClientRect();
    SetBounds(FLeft, FTop, FWidth - c.Width() + AWidth, FHeight - c.Height() + AHeight);
}

// Sums Left and Top up the parent chain; a control without a parent takes its own Left and Top as
// its origin. Example: a control at (10,5) on a parent whose origin is (300,200) has origin
// (310,205).
TPoint TControl::ClientOrigin() const {
    if (!FParent) return TPoint{FLeft, FTop};
    const TPoint p = FParent->ClientOrigin();
    return TPoint{p.X + FLeft, p.Y + FTop};
}

TPoint TControl::ClientToScreen(const TPoint& P) const {
    const TPoint o = ClientOrigin();
    return TPoint{P.X + o.X, P.Y + o.Y};
}

TPoint TControl::ScreenToClient(const TPoint& P) const {
    const TPoint o = ClientOrigin();
    return TPoint{P.X - o.X, P.Y - o.Y};
}

// AParent defaults to the direct parent. Left and Top of this control and of each ancestor below
// AParent are added. Example: a control at (10,5) on a panel at (20,30) on a form:
// ClientToParent((1,1), form) gives (31,36).
TPoint TControl::ClientToParent(const TPoint& P, TWinControl* AParent) const {
    if (!AParent) AParent = FParent;
    if (!AParent) throw EInvalidOperation(QStringLiteral("Control '%1' has no parent window").arg(Name()));
    TPoint r = P;
    for (const TControl* c = this; c && c != AParent; c = c->Parent()) {
        r.X += c->Left();
        r.Y += c->Top();
    }
    return r;
}

// Subtracts the offset of this control's (0,0) within AParent, the inverse of ClientToParent.
TPoint TControl::ParentToClient(const TPoint& P, TWinControl* AParent) const {
    const TPoint z = ClientToParent(TPoint{0, 0}, AParent);
    return TPoint{P.X - z.X, P.Y - z.Y};
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    const TAlign old = FAlign;
    FAlign = Value;
    // Aligning resets the anchors to the edges the alignment follows. Example: alTop gives left,
    // top and right; any alignment not listed here, alClient among them, gives all four.
    FAnchors = (Value == alNone)     ? TAnchors{akLeft, akTop}
               : (Value == alTop)    ? TAnchors{akLeft, akTop, akRight}
               : (Value == alBottom) ? TAnchors{akLeft, akRight, akBottom}
               : (Value == alLeft)   ? TAnchors{akLeft, akTop, akBottom}
               : (Value == alRight)  ? TAnchors{akRight, akTop, akBottom}
                                     : TAnchors{akLeft, akTop, akRight, akBottom};
    if (old != alNone || Value != alNone) RequestAlign();
}

// New anchors also take the current bounds as their new reference.
void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    UpdateAnchorRules();
}

// Records the parent's client size and this control's bounds as they stand now;
// FOriginalParentSize and FAnchorRect are written nowhere else in this file.
void TControl::UpdateAnchorRules() {
    if (!FParent) return;
    const TRect pc = FParent->ClientRect();
    FOriginalParentSize = TPoint{pc.Width(), pc.Height()};
    FAnchorRect = BoundsRect();
}

void TControl::SetConstraints(TSizeConstraints* Value) {
    FConstraints->Assign(Value);
}

// Passing the current bounds through SetBounds applies the new limits at once. Nothing happens
// while loading.
void TControl::ConstraintsChanged(TObject*) {
    if (ComponentState().Contains(csLoading)) return;
    SetBounds(FLeft, FTop, FWidth, FHeight);
    // A window also hands the new limits to the window manager.
    if (auto* w = dynamic_cast<TWinControl*>(this)) w->UpdateWindowLimits();
}

void TControl::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    // Turning AutoSize off keeps the current size.
    if (Value) AdjustSize();
}

// The base class keeps the requested size and reports that it made no change.
bool TControl::CanAutoSize(int&, int&) {
    return false;
}

void TControl::AdjustSize() {
    // Passing the current bounds again lets CanAutoSize and the constraints recompute the size.
    // While loading this is skipped, and Loaded calls it later.
    if (!ComponentState().Contains(csLoading)) SetBounds(FLeft, FTop, FWidth, FHeight);
}

// The parent does the aligning; without a parent nothing happens.
void TControl::RequestAlign() {
    if (FParent) FParent->AlignControl(this);
}

void TControl::Resize() {
    OnResize.FireOrStop(this, this);
}

// ---- appearance --------------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    // VisibleChanging runs while the old value is still in place.
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, WPARAM(Value));
    // Realigning lets aligned siblings take or give up the space, and the parent repaints the
    // area.
    RequestAlign();
    if (FParent) FParent->Invalidate();
}

// A control shows only if it and every parent up the chain is visible; a control without a parent
// never shows.
bool TControl::Showing() const {
    return FVisible && FParent && FParent->Showing();
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

// Setting a colour, even the current one, turns ParentColor off; only a repeat of an own colour
// returns early.
void TControl::SetColor(TColor Value) {
    if (FColor == Value && !FParentColor) return;
    FColor = Value;
    FParentColor = false;
    Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    // Turning ParentColor on fetches the parent's colour at once; turning it off keeps the current
    // colour.
    if (Value && FParent) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::ParentColorChanged() {
    if (FParentColor && FParent) {
        // Written directly rather than through SetColor, so ParentColor stays on.
        FColor = FParent->Color();
        FParentColor = true;
        Perform(CM_COLORCHANGED);
    }
}

void TControl::SetFont(TFont* Value) {
    FFont->Assign(Value);
}

// Every change to the font, from SetFont or from code changing FFont directly, makes the font the
// control's own.
void TControl::FontChanged(TObject*) {
    FParentFont = false;
    Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    if (Value && FParent) Perform(CM_PARENTFONTCHANGED);
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // OnChange is detached during the copy; otherwise FontChanged would turn ParentFont off again.
    const TNotifyEvent keep = FFont->OnChange;
    FFont->OnChange = nullptr;
    FFont->Assign(FParent->Font());
    FFont->OnChange = keep;
    Perform(CM_FONTCHANGED);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool Value) {
    // As with SetColor, ParentShowHint goes off even when the value stays the same.
    FParentShowHint = false;
    if (FShowHint == Value) return;
    FShowHint = Value;
    Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (Value && FParent) Perform(CM_PARENTSHOWHINTCHANGED);
}

void TControl::ParentShowHintChanged() {
    if (FParentShowHint && FParent) {
        FShowHint = FParent->ShowHint();
        Perform(CM_SHOWHINTCHANGED);
    }
}

void TControl::SetPopupMenuComponent(TComponent* Value) {
    if (FPopupMenu == Value) return;
    // The free notification makes Notification clear FPopupMenu when the menu is destroyed; the
    // old menu's registration is removed first.
    if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value) Value->FreeNotification(this);
}

void TControl::SetBiDiMode(TBiDiMode Value) {
    FParentBiDiMode = false;
    if (FBiDiMode == Value) return;
    FBiDiMode = Value;
    Perform(CM_BIDIMODECHANGED);
}

void TControl::SetParentBiDiMode(bool Value) {
    if (FParentBiDiMode == Value) return;
    FParentBiDiMode = Value;
    if (Value && FParent) Perform(CM_PARENTBIDIMODECHANGED);
}

void TControl::ParentBiDiModeChanged() {
    if (FParentBiDiMode && FParent) {
        FBiDiMode = FParent->BiDiMode();
        Perform(CM_BIDIMODECHANGED);
    }
}

// The three tests differ. Example: bdRightToLeftNoAlign reads right to left and puts the scroll
// bar on the left, but keeps left alignment.
bool TControl::UseRightToLeftAlignment() const {
    return FBiDiMode == bdRightToLeft;
}

bool TControl::UseRightToLeftReading() const {
    return FBiDiMode != bdLeftToRight;
}

bool TControl::UseRightToLeftScrollBar() const {
    return FBiDiMode == bdRightToLeft || FBiDiMode == bdRightToLeftNoAlign;
}

void TControl::SetText(const String& Value) {
    // Unchanged text sends no CM_TEXTCHANGED.
    if (GetText() == Value) return;
    SetTextValue(Value);
    Perform(CM_TEXTCHANGED);
}

void TControl::SetName(const String& Value) {
    // A control whose text follows its name (csSetCaption) keeps doing so while the text
    // still equals the old name.
    const bool follow = FControlStyle.Contains(csSetCaption) && Name() == GetText() &&
                        !ComponentState().Contains(csLoading) && ComponentState().Contains(csDesigning);
    TComponent::SetName(Value);
    if (follow) SetText(Value);
}

// ---- painting ----------------------------------------------------------------------------

void TControl::Invalidate() {
    // Asks the parent to repaint this control's bounds; a hidden or parentless control asks for
    // nothing.
    if (FParent && FVisible) {
        const TRect r = BoundsRect();
        FParent->InvalidateRect(&r, true);
    }
}

void TControl::Repaint() {
    if (FParent && FVisible) FParent->Repaint();
}

void TControl::Update() {
    if (FParent) FParent->Update();
}

// The parent's control list order is the stacking order: the end of the list is the front. A
// control not found in the list leaves everything unchanged. Afterwards the parent restacks, is
// told of the change through CM_CONTROLLISTCHANGE, realigns and repaints.
void TControl::SetZOrder(bool TopMost) {
    if (!FParent) return;
    auto& list = FParent->FControls;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    if (TopMost)
        list.push_back(this);
    else
        list.insert(list.begin(), this);
    FParent->UpdateStacking();
    FParent->Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(this), 1);
    FParent->Realign();
    FParent->Invalidate();
}

void TControl::BringToFront() {
    SetZOrder(true);
}

void TControl::SendToBack() {
    SetZOrder(false);
}

// ---- messages ----------------------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The message is handled synchronously; Result starts at 0 for handlers that do not set it.
    TMessage m{Msg, WParam, LParam, 0};
    // A control freed by the message leaves its result to the caller, who touches it no more.
    if (WindowProc) {
        if (!WindowProc.Fire(platform::detail::THandlerOwners::Passing(this), m)) return m.Result;
    } else
        WndProc(m);
    return m.Result;
}

void TControl::WndProc(TMessage& Message) {
    Dispatch(Message);
}

namespace {
// Sign-extends the low 16 bits, so positions left of or above a control that has captured the
// mouse come out negative. Example: 0xFFFB gives -5.
int loWordSigned(LPARAM v) {
    return short(v & 0xFFFF);
}
int hiWordSigned(LPARAM v) {
    return short((v >> 16) & 0xFFFF);
}
TShiftState mouseKeys(WPARAM keys) {
    return KeysToShiftState(keys);
}
} // namespace

// The text before the first '|'. Example: "Save|Save the file" gives "Save", and GetLongHint gives
// "Save the file"; a hint without '|' serves as both.
String GetShortHint(const String& Hint) {
    const qsizetype bar = Hint.indexOf(u'|');
    return bar < 0 ? Hint : Hint.left(bar);
}

String GetLongHint(const String& Hint) {
    const qsizetype bar = Hint.indexOf(u'|');
    return bar < 0 ? Hint : Hint.mid(bar + 1);
}

TShiftState KeysToShiftState(WPARAM Keys) {
    TShiftState s;
    if (Keys & MK_SHIFT) s << ssShift;
    if (Keys & MK_CONTROL) s << ssCtrl;
    if (Keys & MK_LBUTTON) s << ssLeft;
    if (Keys & MK_RBUTTON) s << ssRight;
    if (Keys & MK_MBUTTON) s << ssMiddle;
    // The mouse key flags do not include Alt, so it is read from the keyboard state, where a
    // negative value means the key is down.
    if (GetKeyState(VK_MENU) < 0) s << ssAlt;
    return s;
}

void TControl::Dispatch(TMessage& Message) {
    // Decoded for every message; only the mouse messages and CM_HITTEST use x and y.
    const int x = loWordSigned(Message.LParam), y = hiWordSigned(Message.LParam);
    // Another control took the mouse: a drag of this one cannot go on.
    if (Message.Msg == CM_CANCELMODE && Dragging()) EndDrag(false);
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        HandleMouseDown(mbLeft, mouseKeys(Message.WParam), x, y);
        return;
    case WM_RBUTTONDOWN:
        HandleMouseDown(mbRight, mouseKeys(Message.WParam), x, y);
        return;
    case WM_MBUTTONDOWN:
        HandleMouseDown(mbMiddle, mouseKeys(Message.WParam), x, y);
        return;
    case WM_LBUTTONDBLCLK:
        // A double click arrives as a press carrying ssDouble.
        HandleMouseDown(mbLeft, mouseKeys(Message.WParam) + TShiftState{ssDouble}, x, y);
        return;
    case WM_RBUTTONDBLCLK:
        HandleMouseDown(mbRight, mouseKeys(Message.WParam) + TShiftState{ssDouble}, x, y);
        return;
    case WM_LBUTTONUP:
        HandleMouseUp(mbLeft, mouseKeys(Message.WParam), x, y);
        return;
    case WM_RBUTTONUP:
        HandleMouseUp(mbRight, mouseKeys(Message.WParam), x, y);
        return;
    case WM_MBUTTONUP:
        HandleMouseUp(mbMiddle, mouseKeys(Message.WParam), x, y);
        return;
    case WM_MOUSEMOVE:
        HandleMouseMove(mouseKeys(Message.WParam), x, y);
        return;
    case WM_MOUSEWHEEL:
        // The low word of WParam holds the key flags and the high word the signed wheel delta.
        // Result 1 reports that some control handled it.
        Message.Result =
            HandleMouseWheel(mouseKeys(Message.WParam & 0xFFFF), short(Message.WParam >> 16), TPoint{x, y})
                ? 1
                : 0;
        return;
    case CM_MOUSEENTER:
        // LParam names the control entered; 0 or this control means the event belongs to this
        // control.
        if (reinterpret_cast<TControl*>(Message.LParam) == this || Message.LParam == 0) {
            FMouseInClient = true;
            OnMouseEnter.FireOrStop(this, this);
        }
        return;
    case CM_MOUSELEAVE:
        if (reinterpret_cast<TControl*>(Message.LParam) == this || Message.LParam == 0) {
            FMouseInClient = false;
            OnMouseLeave.FireOrStop(this, this);
        }
        return;
    case CM_HITTEST:
        Message.Result = HitTest(x, y) ? 1 : 0;
        return;
    case CM_PARENTFONTCHANGED:
        ParentFontChanged();
        return;
    case CM_PARENTCOLORCHANGED:
        ParentColorChanged();
        return;
    case CM_PARENTSHOWHINTCHANGED:
        ParentShowHintChanged();
        return;
    case CM_PARENTBIDIMODECHANGED:
        ParentBiDiModeChanged();
        return;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    case CM_CURSORCHANGED:
        // A window-less control's cursor shows through its parent's window.
        if (FParent && FParent->FHandle && FParent->FHandle->Hover == this)
            FParent->FHandle->ApplyCursor(this);
        return;
    case CM_INTERFACEQUERY:
        // The base control answers 0 to every interface query.
        Message.Result = 0;
        return;
    case WM_CONTEXTMENU:
        WMContextMenu(Message);
        return;
    default:
        // Every message not listed goes to DefaultHandler.
        DefaultHandler(Message);
    }
}

// Only the text length is answered here; any other message keeps Result as Perform set it (0).
void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETTEXTLENGTH:
        Message.Result = GetText().size();
        break;
    default:
        break;
    }
}

// Set elsewhere; it returns true when it showed a menu. While it is null, no popup menu shows.
TShowPopupMenuProc ShowPopupMenuProc = nullptr;

// LParam holds the screen position, (-1, -1) when the keyboard asked for the menu.
// OnContextPopup comes first (in client coordinates); when it leaves the message
// unhandled the control's own popup menu shows; when there is none, the default handling
// runs (a window passes the message on to its parent).
void TControl::WMContextMenu(TMessage& Message) {
    const TPoint screen{loWordSigned(Message.LParam), hiWordSigned(Message.LParam)};
    const bool fromKeys = screen.X == -1 && screen.Y == -1;
    // A keyboard request keeps (-1,-1) for the handler instead of converting it.
    const TPoint pos = fromKeys ? screen : ScreenToClient(screen);
    bool handled = false;
    DoContextPopup(pos, handled);
    if (handled) {
        Message.Result = 1;
        return;
    }
    // A menu requested from the keyboard opens at the control's top-left corner.
    if (ShowPopupMenuProc && ShowPopupMenuProc(this, ClientToScreen(fromKeys ? TPoint{0, 0} : pos))) {
        Message.Result = 1;
        return;
    }
    DefaultHandler(Message);
}

// Half-open bounds. Example: Width 50 accepts X from 0 to 49.
bool TControl::HitTest(int X, int Y) {
    return X >= 0 && Y >= 0 && X < FWidth && Y < FHeight;
}

// ---- mouse -------------------------------------------------------------------------------

bool TControl::MouseCapture() const {
    return Mouse->Capture() == this;
}

void TControl::SetMouseCapture(bool Value) {
    if (Value)
        Mouse->SetCapture(this);
    else if (Mouse->Capture() == this)
        Mouse->SetCapture(nullptr);
}

void TControl::HandleMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!FEnabled) return;
    // Recorded for every left press, before any handler runs, so a drag begun from OnMouseDown
    // measures from here.
    if (Button == mbLeft) g_lastPress = ClientToScreen(TPoint{X, Y});
    // An automatic drag takes a single left press at run time completely: no capture, no click
    // tracking and no OnMouseDown.
    if (FDragMode == dmAutomatic && Button == mbLeft && !Shift.Contains(ssDouble) &&
        !ComponentState().Contains(csDesigning)) {
        BeginDrag(Mouse->DragImmediate());
        return;
    }
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    const bool dbl = Shift.Contains(ssDouble);
    // A control without csDoubleClicks sees the second press of a double click as a plain press,
    // which therefore also counts as a click.
    if (dbl && !FControlStyle.Contains(csDoubleClicks)) Shift >> ssDouble;
    if (Button == mbLeft) {
        FControlState << csLButtonDown;
        // The press of a double click does not make a second click on release.
        if (FControlStyle.Contains(csClickEvents) && !Shift.Contains(ssDouble)) FControlState << csClicked;
    }
    // A handler may free this control (its form closed and released at once, say), also
    // one of the focus the press gives: the press then goes no further.
    const TComponentWatch watch{this};
    // An EControlFreed raised while the handlers run ends the press here.
    try {
        MouseDown(Button, Shift, X, Y);
        // DblClick follows MouseDown, and only if MouseDown left the control alive.
        if (Shift.Contains(ssDouble) && Button == mbLeft && watch.Alive(this)) DblClick();
    } catch (const platform::detail::EControlFreed&) {
        return;
    }
}

void TControl::HandleMouseMove(TShiftState Shift, int X, int Y) {
    // While the control is dragged (or about to be), the mouse belongs to the drag.
    if (g_drag.Source == this) {
        DragTo(ClientToScreen(TPoint{X, Y}));
        return;
    }
    MouseMove(Shift, X, Y);
}

void TControl::HandleMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (g_drag.Source == this && Button == mbLeft) {
        const bool started = g_drag.Active;
        // A last move to the release point makes the drop go to the control under it; a drag that
        // never started is simply cleared.
        if (started) DragTo(ClientToScreen(TPoint{X, Y}));
        EndDrag(true);
        // A drag makes no click; one that never started leaves the release to the control as
        // a click.
        if (started) FControlState >> csClicked;
    }
    // A left release frees the capture of a csCaptureMouse control. A right or middle release
    // frees it only while the left button is not held.
    if (FControlStyle.Contains(csCaptureMouse) && Button == mbLeft)
        SetMouseCapture(false);
    else if (Button != mbLeft && !Shift.Contains(ssLeft))
        SetMouseCapture(false);
    if (Button == mbLeft) {
        FControlState >> csLButtonDown;
        if (FControlState.Contains(csClicked)) {
            FControlState >> csClicked;
            // A click needs both a press that set csClicked and a release inside ClientRect. A
            // press that moves outside before release gives no click.
            if (ClientRect().Contains(TPoint{X, Y})) {
                // The click's handler may free this control (code run while a dialog it
                // opened was up may free the control or its form): nothing more is told.
                const TComponentWatch watch{this};
                Click();
                if (!watch.Alive(this)) return;
            }
        }
    }
    // OnMouseUp fires after Click.
    MouseUp(Button, Shift, X, Y);
}

// The wheel bubbles up the parent chain. Disabled controls are passed over, and the first control
// that handles the wheel stops it.
bool TControl::HandleMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    for (TControl* c = this; c; c = c->Parent())
        if (c->FEnabled && c->DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    return false;
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    OnMouseDown.FireOrStop(this, this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    OnMouseMove.FireOrStop(this, this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    OnMouseUp.FireOrStop(this, this, Button, Shift, X, Y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    bool handled = false;
    OnMouseWheel.FireOrStop(this, this, Shift, WheelDelta, MousePos, handled);
    if (!handled) {
        // An unhandled wheel goes by sign: -120 goes to DoMouseWheelDown, while 0 and positive
        // deltas go to DoMouseWheelUp.
        if (WheelDelta < 0)
            handled = DoMouseWheelDown(Shift, MousePos);
        else
            handled = DoMouseWheelUp(Shift, MousePos);
    }
    return handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    OnMouseWheelDown.FireOrStop(this, this, Shift, MousePos, handled);
    return handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    bool handled = false;
    OnMouseWheelUp.FireOrStop(this, this, Shift, MousePos, handled);
    return handled;
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
    OnContextPopup.FireOrStop(this, this, MousePos, Handled);
}

void TControl::Click() {
    // A dialog the handler opens belongs to this control, whatever reached the click (the
    // mouse, an accelerator typed on another control, a program's direct call).
    const platform::detail::TInputScope scope{this};
    // OnClick of its own runs; a click of a control that follows an action executes it.
    TBasicAction* action = Action();
    // An OnClick of the control's own, different from the action's OnExecute, wins. An OnClick
    // equal to OnExecute was copied by ActionChange, so the action link runs it instead, except at
    // design time. Without an action only OnClick runs.
    if (OnClick && action && OnClick != action->OnExecute)
        OnClick.FireOrStop(this, this);
    else if (FActionLink && action && !ComponentState().Contains(csDesigning))
        FActionLink->Execute(this);
    else if (OnClick)
        OnClick.FireOrStop(this, this);
}

TBasicAction* TControl::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* Value) {
    // Null removes the link and the csActionClient style.
    if (!Value) {
        delete FActionLink;
        FActionLink = nullptr;
        FControlStyle >> csActionClient;
        return;
    }
    FControlStyle << csActionClient;
    // The link is created on first use; assigning the same action again changes nothing.
    if (!FActionLink) FActionLink = CreateActionLink();
    if (FActionLink->Action() == Value) return;
    FActionLink->SetAction(Value);
    FActionLink->OnChange = TNotifyEvent(this, &TControl::DoActionChange);
    // During loading, CheckDefaults keeps the streamed values; at run time the action's values
    // replace the control's.
    ActionChange(Value, ComponentState().Contains(csLoading));
    // When the action is destroyed, Notification then calls SetAction(nullptr).
    Value->FreeNotification(this);
}

TControlActionLink* TControl::CreateActionLink() {
    return new TControlActionLink(this);
}

void TControl::DoActionChange(TObject* Sender) {
    // Change notices from any sender other than the current action are ignored.
    if (Sender == Action()) ActionChange(Sender, false);
}

void TControl::ActionChange(TObject* Sender, bool CheckDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(Sender);
    // Only a TCustomAction carries these properties. With CheckDefaults, a property is taken only
    // while the control still has its default: an empty caption or one equal to the name, Enabled
    // and Visible true, an empty hint, no OnClick. Example: a control streamed as disabled stays
    // disabled.
    if (!action) return;
    if (!CheckDefaults || Caption().isEmpty() || Caption() == Name()) SetCaption(action->Caption());
    if (!CheckDefaults || Enabled()) SetEnabled(action->Enabled());
    if (!CheckDefaults || Hint().isEmpty()) SetHint(action->Hint());
    if (!CheckDefaults || Visible()) SetVisible(action->Visible());
    if (!CheckDefaults || !OnClick) OnClick = action->OnExecute;
}

void TControl::DblClick() {
    OnDblClick.FireOrStop(this, this);
}

void TControl::ChangeScale(int M, int D) {
    // M/D is the scale ratio; a ratio of 1 or a zero D does nothing. Example: M 120 and D 96 move
    // Left 40 to 50.
    if (M == D || D == 0) return;
    SetBounds(MulDiv(FLeft, M, D), MulDiv(FTop, M, D), MulDiv(FWidth, M, D), MulDiv(FHeight, M, D));
    // An inherited font is left alone, because it follows the parent.
    if (!FParentFont) FFont->SetSize(MulDiv(FFont->Size(), M, D));
}

// ---- streaming ---------------------------------------------------------------------------

void TControl::Loaded() {
    TComponent::Loaded();
    // The action is applied now, with CheckDefaults, so streamed values win.
    if (TBasicAction* action = Action()) ActionChange(action, true);
    // The final streamed bounds become the anchor reference.
    UpdateAnchorRules();
    // Autosizing was skipped by SetBounds during loading and happens now.
    if (FAutoSize) AdjustSize();
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // Both references are dropped when their component is destroyed, so the control never uses a
    // freed menu or action.
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
    if (Operation == opRemove && FActionLink && AComponent == FActionLink->Action()) SetAction(nullptr);
}

void TControl::DefineProperties(TFiler* Filer) {
    TComponent::DefineProperties(Filer);
    // Newer designers store the bounds a control had before alignment moved it; they
    // mean nothing at run time.
    for (const char* name : {"ExplicitLeft", "ExplicitTop", "ExplicitWidth", "ExplicitHeight"})
        Filer->DefineProperty(QLatin1String(name), TReaderProc([](TReader* r) { r->ReadInteger(); }),
                              TWriterProc(), false);
}
