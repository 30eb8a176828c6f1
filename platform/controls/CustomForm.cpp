#include "platform/controls/CustomForm.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/FormResource.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/Screen.h"
#include "platform/controls/WindowHandle.h"
#include "platform/rtl/SysMath.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

ORVO_IMPLEMENT_ENUM_TYPE(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                         "bsSizeToolWin")
ORVO_IMPLEMENT_ENUM_TYPE(TBorderIcon, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
ORVO_IMPLEMENT_SET_TYPE(TBorderIcons, TBorderIcon)
ORVO_IMPLEMENT_ENUM_TYPE(TWindowState, "wsNormal", "wsMinimized", "wsMaximized")
ORVO_IMPLEMENT_ENUM_TYPE(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
ORVO_IMPLEMENT_ENUM_TYPE(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                         "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
ORVO_IMPLEMENT_ENUM_TYPE(TCloseAction, "caNone", "caHide", "caFree", "caMinimize")
ORVO_IMPLEMENT_EVENT_TYPE(TCloseEvent)

ORVO_IMPLEMENT_CLASS(TCustomForm, TScrollingWinControl)
ORVO_IMPLEMENT_CLASS(TForm, TCustomForm)

ORVO_PUBLISHED(TCustomForm) {
    P.Property("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl);
    P.Property("BorderIcons", &TCustomForm::BorderIcons, &TCustomForm::SetBorderIcons)
        .Default(TBorderIcons{biSystemMenu, biMinimize, biMaximize});
    P.Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle).Default(bsSizeable);
    P.Property("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption);
    P.Property("ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight).Stored(false);
    P.Property("ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth).Stored(false);
    P.Property("Color", &TCustomForm::Color, &TCustomForm::SetColor)
        .Type(TypeInfoTColor())
        .Default(clBtnFace);
    P.Property("FormStyle", &TCustomForm::FormStyle, &TCustomForm::SetFormStyle).Default(fsNormal);
    P.Property("HelpFile", &TCustomForm::HelpFile, &TCustomForm::SetHelpFile);
    P.Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview).Default(false);
    P.Property("OldCreateOrder", &TCustomForm::OldCreateOrder, &TCustomForm::SetOldCreateOrder)
        .Default(false);
    P.Property("PixelsPerInch", &TCustomForm::PixelsPerInch, &TCustomForm::SetPixelsPerInch);
    P.Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition).Default(poDefaultPosOnly);
    P.Property("Scaled", &TCustomForm::Scaled, &TCustomForm::SetScaled).Default(true);
    P.Property("WindowState", &TCustomForm::WindowState, &TCustomForm::SetWindowState).Default(wsNormal);
    // A form is shown by code, not by its stored Visible.
    P.Property("Visible", &TCustomForm::Visible, [](TCustomForm* f, bool v) {
         if (f->ComponentState().Contains(csLoading)) return;
         f->SetVisible(v);
     }).Default(false);
    P.Property("OnActivate", &TCustomForm::OnActivate);
    P.Property("OnClose", &TCustomForm::OnClose);
    P.Property("OnCloseQuery", &TCustomForm::OnCloseQuery);
    P.Property("OnCreate", &TCustomForm::OnCreate);
    P.Property("OnDeactivate", &TCustomForm::OnDeactivate);
    P.Property("OnDestroy", &TCustomForm::OnDestroy);
    P.Property("OnHide", &TCustomForm::OnHide);
    P.Property("OnPaint", &TCustomForm::OnPaint);
    P.Property("OnShow", &TCustomForm::OnShow);
}

namespace {
void initForm(TCustomForm* f) {
    TControlStyle s = f->ControlStyle();
    s << csAcceptsControls << csCaptureMouse << csClickEvents << csSetCaption << csDoubleClicks;
    f->SetControlStyle(s);
    f->SetColor(clBtnFace);
    f->SetParentColor(false);
    f->SetParentFont(false);
    f->SetBounds(0, 0, 320, 240);
    Screen->AddForm(f);
}
} // namespace

TCustomForm::TCustomForm(TComponent* AOwner) : TScrollingWinControl(AOwner) {
    TControl::SetVisible(false);
    initForm(this);
}

TCustomForm::TCustomForm(TComponent* AOwner, int) : TScrollingWinControl(AOwner), FCreateNew(true) {
    TControl::SetVisible(false);
    initForm(this);
}

TCustomForm::~TCustomForm() {
    delete std::exchange(FEdited, nullptr);
    if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
    Screen->RemoveForm(this);
}

void TCustomForm::AfterConstruction() {
    if (FConstructed) return;
    FConstructed = true;
    if (!FCreateNew) {
        FFormState << fsCreating;
        try {
            const bool read = InitInheritedComponent(this, TCustomForm::StaticClass());
            if (!read && ClassType() != TForm::StaticClass() && ClassType() != TCustomForm::StaticClass())
                throw EResNotFound(QStringLiteral("Resource %1 not found").arg(ClassName()));
        } catch (...) {
            FFormState >> fsCreating;
            throw;
        }
        FFormState >> fsCreating;
    }
    DoCreate();
}

void TCustomForm::BeforeDestruction() {
    Destroying();
    if (Showing() || Visible()) {
        if (QWidget* w = Widget()) w->hide();
    }
    // The destruction goes on whatever OnDestroy raises: the exception goes to the application,
    // and the form is freed, not left hidden and half destroyed.
    platform::detail::Guarded([this] { DoDestroy(); });
    TScrollingWinControl::BeforeDestruction();
}

void TCustomForm::DoCreate() {
    OnCreate.FireOrStop(this, this);
}

void TCustomForm::DoDestroy() {
    OnDestroy.FireOrStop(this, this);
}

// The form's own steps run under the opener rule: a question one asks ends when the form goes
// (with the form that owns it), and the step then unwinds what would go on with it.
void TCustomForm::DoShow() {
    OnShow.FireOrStop(this, this);
}

void TCustomForm::DoHide() {
    OnHide.FireOrStop(this, this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
    OnClose.FireOrStop(this, this, Action);
}

// ---- window ------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
    TScrollingWinControl::CreateParams(Params);
    if (!Parent()) {
        Params.Style &= ~WS_CHILD;
        Params.Style |= WS_POPUP | WS_CLIPCHILDREN;
        switch (FBorderStyle) {
        case bsNone:
            break;
        case bsDialog:
            Params.Style |= WS_CAPTION | WS_SYSMENU;
            Params.ExStyle |= WS_EX_DLGMODALFRAME;
            break;
        case bsSizeable:
        case bsSizeToolWin:
            Params.Style |= WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;
            break;
        default:
            Params.Style |= WS_CAPTION | WS_SYSMENU;
            break;
        }
        if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
        if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
    }
}

void TCustomForm::CreateWnd() {
    TScrollingWinControl::CreateWnd();
    QWidget* w = Widget();
    if (!w || Parent()) return;
    Qt::WindowFlags flags = Qt::Window;
    switch (FBorderStyle) {
    case bsNone:
        flags |= Qt::FramelessWindowHint;
        break;
    case bsDialog:
        flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case bsToolWindow:
    case bsSizeToolWin:
        flags = Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    default:
        flags |= Qt::WindowTitleHint;
        if (FBorderIcons.Contains(biSystemMenu))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (FBorderIcons.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
        if (FBorderIcons.Contains(biMaximize)) flags |= Qt::WindowMaximizeButtonHint;
        break;
    }
    if (FFormStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    w->setWindowTitle(Caption());
    if (FBorderStyle == bsDialog || FBorderStyle == bsSingle || FBorderStyle == bsToolWindow)
        w->setFixedSize(Width(), Height());
    FHandle->Frame.SetFlags(w, flags, QRect(Left(), Top(), Width(), Height()));
    UpdateWindowLimits();
}

// The window a dialog opens over: the window that holds its owner (a form, a control on a
// form, a form embedded as a page of another), else the window that is active. Only a
// window's own bounds are screen positions; an embedded form's are its parent's.
TCustomForm* TCustomForm::OwnerWindow() const {
    auto usable = [this](TCustomForm* f) { return f && f != this && !f->Parent() && f->Showing(); };
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* control = dynamic_cast<TControl*>(c)) {
            if (TCustomForm* f = ::GetParentForm(control, true); usable(f)) return f;
            break;
        }
    if (TCustomForm* active = Screen->ActiveForm(); usable(active)) return active;
    return nullptr;
}

namespace {
// The work area of the screen that shows the window the user works in (the active one, else
// the main form), or the primary screen's: on several screens a dialog centred on the screen
// opens on the one the user looks at.
TRect UsersScreenWorkArea(const TCustomForm* Self) {
    for (TCustomForm* f : {Screen->ActiveForm(), Application->MainForm()})
        if (f && f != Self && f->HandleAllocated() && f->Widget()->isVisible())
            if (QScreen* s = f->Widget()->window()->screen()) {
                const QRect g = s->availableGeometry();
                return Bounds(g.x(), g.y(), g.width(), g.height());
            }
    return Screen->WorkAreaRect();
}
} // namespace

TRect TCustomForm::CentringArea() const {
    switch (FPosition) {
    case poScreenCenter:
        return UsersScreenWorkArea(this);
    case poMainFormCenter:
        if (TCustomForm* m = Application->MainForm(); m && m != this) return m->BoundsRect();
        return Screen->WorkAreaRect();
    case poOwnerFormCenter:
        if (TCustomForm* o = OwnerWindow()) return o->BoundsRect();
        if (TCustomForm* m = Application->MainForm(); m && m != this) return m->BoundsRect();
        return Screen->WorkAreaRect();
    default:
        return Screen->WorkAreaRect();
    }
}

bool TCustomForm::ApplyPosition() {
    if (FPositioned || Parent()) return false;
    FPositioned = true;
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter:
        break;
    case poDefault:
    case poDefaultPosOnly:
        KeepOnWorkArea();
        return false;
    default:
        return false;
    }
    Centre();
    return true;
}

void TCustomForm::Centre() {
    const TRect area = CentringArea();
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(),
              Height());
    KeepOnWorkArea();
}

// The window's frame stays on the work area of the screen that shows it: its title bar, by
// which the user moves and closes it, is never above or left of the area, and a window that
// fits is not cut off on the right or below.
bool TCustomForm::FrameOnWorkArea(QRect& Outer, QRect& Area) const {
    QWidget* w = Widget();
    const QMargins frame = w && FHandle ? FHandle->Frame.Margins(w) : QMargins();
    Outer =
        QRect(Left(), Top(), Width() + frame.left() + frame.right(), Height() + frame.top() + frame.bottom());
    QScreen* screen = QGuiApplication::screenAt(Outer.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    Area = screen->availableGeometry();
    return true;
}

void TCustomForm::KeepOnWorkArea() {
    QRect outer, area;
    if (!FrameOnWorkArea(outer, area)) return;
    const int left =
        std::max(area.left(), std::min(outer.left(), area.left() + area.width() - outer.width()));
    const int top = std::max(area.top(), std::min(outer.top(), area.top() + area.height() - outer.height()));
    if (left != Left() || top != Top()) SetBounds(left, top, Width(), Height());
}

void TCustomForm::GrowClient(int AddWidth, int AddHeight) {
    const int wider = ClientWidth() + std::max(0, AddWidth), taller = ClientHeight() + std::max(0, AddHeight);
    if (Parent()) {
        SetClientSize(wider, taller);
        return;
    }
    const TSize most = ClientSizeOnWorkArea();
    const int width = std::min(wider, std::max(ClientWidth(), most.cx));
    const int height = std::min(taller, std::max(ClientHeight(), most.cy));
    if (width == ClientWidth() && height == ClientHeight()) return;
    SetClientSize(width, height);
    KeepOnWorkArea();
}

TSize TCustomForm::ClientSizeOnWorkArea() const {
    QRect outer, area;
    if (!FrameOnWorkArea(outer, area)) {
        const TRect all = Screen->WorkAreaRect();
        outer = QRect(0, 0, Width(), Height());
        area = QRect(0, 0, all.Width(), all.Height());
    }
    return TSize{area.width() - (outer.width() - ClientWidth()),
                 area.height() - (outer.height() - ClientHeight())};
}

void TCustomForm::SetVisible(bool Value) {
    if (Parent()) {
        TScrollingWinControl::SetVisible(Value);
        return;
    }
    if (Value) {
        AfterConstruction();
        if (Visible() && Showing()) return;
        TControl::SetVisible(true);
        HandleNeeded();
        const bool centred = ApplyPosition();
        const TRect placed = BoundsRect();
        QWidget* w = Widget();
        if (FFullScreen)
            w->showFullScreen();
        else if (FWindowState == wsMaximized)
            w->showMaximized();
        else if (FWindowState == wsMinimized)
            w->showMinimized();
        else
            w->show();
        FHandle->Frame.WatchExposure(w);
        UpdateShowing();
        // OnShow may size a centred window anew (a gallery fits itself to its items): one it
        // did not also move is centred again at its new size.
        if (centred && BoundsRect() != placed && Left() == placed.Left && Top() == placed.Top) Centre();
        ActivateWindow(true);
        // The keyboard goes to the control the form names as its active one (its resource's
        // or the one that had it when the form was hidden), else to the first in tab order.
        TWinControl* focus = FActiveControl && FActiveControl->CanFocus()
                                 ? FActiveControl
                                 : FindNextControl(nullptr, true, true, false);
        if (focus) FocusControl(focus);
    } else {
        if (!Visible()) return;
        FFullScreen = false;
        TControl::SetVisible(false);
        if (QWidget* w = Widget()) w->hide();
        UpdateShowing();
        ActivateWindow(false);
    }
}

bool TCustomForm::Showing() const {
    return TScrollingWinControl::Showing();
}

void TCustomForm::ShowingChanged() {
    TScrollingWinControl::ShowingChanged();
    if (TScrollingWinControl::Showing())
        DoShow();
    else
        DoHide();
}

void TCustomForm::ActivateWindow(bool Value) {
    if (Value) {
        if (QWidget* w = Widget()) w->activateWindow();
        if (Screen->ActiveForm() != this) {
            // The form that was active is told as its own code: freed by its OnDeactivate (or
            // under a question asked there), it is left alone and this one goes on.
            if (TCustomForm* old = Screen->ActiveForm()) {
                const TComponentWatch self{this};
                platform::detail::RunOwnStep(old, [old] { old->ActivateWindow(false); });
                if (!self.Alive(this)) throw platform::detail::EControlFreed();
            }
            Screen->SetActiveForm(this);
            FActive = true;
            Screen->SetActiveControl(FActiveControl);
            // The active control's Focused() follows the form's activation, and so does its
            // painting (a list marks its selection in the active or the inactive colours).
            if (FActiveControl) FActiveControl->Invalidate();
            Activate();
        }
    } else if (FActive) {
        FActive = false;
        if (Screen->ActiveForm() == this) {
            Screen->SetActiveForm(nullptr);
            Screen->SetActiveControl(nullptr);
        }
        if (FActiveControl) FActiveControl->Invalidate();
        Deactivate();
    }
}

void TCustomForm::RegainFocus() {
    if (!Showing() || !Enabled()) return;
    ActivateWindow(true);
    // The control that had the keyboard gets it back, for the window system as well.
    if (FActiveControl && FActiveControl->CanFocus())
        if (QWidget* w = FActiveControl->Widget()) w->setFocus(Qt::ActiveWindowFocusReason);
}

bool TCustomForm::DoKeyDown(Word& Key, TShiftState Shift) {
    const platform::detail::TInputScope scope{this, platform::detail::TScopeKind::Passing};
    return TScrollingWinControl::DoKeyDown(Key, Shift);
}

bool TCustomForm::DoKeyPress(QChar& Key) {
    const platform::detail::TInputScope scope{this, platform::detail::TScopeKind::Passing};
    return TScrollingWinControl::DoKeyPress(Key);
}

bool TCustomForm::DoKeyUp(Word& Key, TShiftState Shift) {
    const platform::detail::TInputScope scope{this, platform::detail::TScopeKind::Passing};
    return TScrollingWinControl::DoKeyUp(Key, Shift);
}

void TCustomForm::Activate() {
    OnActivate.FireOrStop(this, this);
}

void TCustomForm::Deactivate() {
    OnDeactivate.FireOrStop(this, this);
}

void TCustomForm::Show() {
    // The form may go under its OnShow or OnActivate: nothing of it is touched then.
    if (!platform::detail::RunOwnStep(this, [this] { SetVisible(true); })) return;
    BringToFrontWindow();
}

void TCustomForm::Hide() {
    SetVisible(false);
}

void TCustomForm::BringToFrontWindow() {
    if (QWidget* w = Widget(); w && w->isWindow()) w->raise();
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    OnCloseQuery.FireOrStop(this, this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (FFormState.Contains(fsModal)) {
        FModalResult = mrCancel;
        return;
    }
    // The form may go under its close handlers (a question they ask, its owner freed while it
    // shows): nothing of it is touched then.
    bool canClose = false;
    TCloseAction action = caHide;
    if (!platform::detail::RunOwnStep(this, [&] {
            canClose = CloseQuery();
            if (canClose) DoClose(action);
        }))
        return;
    if (!canClose || action == caNone) return;
    if (Application->MainForm() == this)
        Application->Terminate();
    else if (action == caHide)
        Hide();
    else if (action == caMinimize)
        SetWindowState(wsMinimized);
    else
        Release();
}

void TCustomForm::Release() {
    Application->ReleaseLater(this);
}

void TCustomForm::AddEdited(TObject* AObject) {
    if (!AObject) return;
    if (!FEdited) {
        FEdited = new TComponentWatch;
        FEdited->OnFree = TNotifyEvent(this, &TCustomForm::EditedGone);
    }
    if (FEdited->Alive(AObject)) return;
    FEdited->Watch(AObject);
    if (!FEdited->Alive(AObject)) return;
    if (FEditedCount == 0) FEditedFreed = false;
    ++FEditedCount;
}

void TCustomForm::RemoveEdited(TObject* AObject) {
    if (!FEdited || !FEdited->Alive(AObject)) return;
    FEdited->Forget(AObject);
    --FEditedCount;
}

void TCustomForm::EditedGone(TObject*) {
    --FEditedCount;
    FEditedFreed = true;
    EndModalCancelled();
}

void TCustomForm::EndModalCancelled() {
    if (!FFormState.Contains(fsModal)) return;
    // The modal run ends as cancelled; until its loop sees it, the form takes no input, so
    // that no button of it acts on what is gone.
    FModalResult = mrCancel;
    if (QWidget* w = Widget()) w->setEnabled(false);
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

int TCustomForm::ShowModal() {
    AfterConstruction();
    // What the form would edit is gone already: cancelled without showing.
    if (FEditedFreed) {
        FModalResult = mrCancel;
        return mrCancel;
    }
    if (TShowModalHook hook = ShowModalHook()) {
        // The hook stands for the modal loop, and counts as one.
        // Freed while it shows (with the form that owns it), nothing of the form is touched.
        FModalResult = mrNone;
        const TModalLoop loop(this);
        const int r = loop.OpenerGone() || Application->ModalLoopsCancelled() ? int(mrCancel) : hook(this);
        if (loop.LeaveFreed()) return mrCancel;
        FModalResult = FEditedFreed || loop.OpenerGone() ? int(mrCancel) : r;
        loop.Leave();
        return FModalResult;
    }
    if (Visible() || !Enabled() || FFormState.Contains(fsModal))
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    // The other windows take no input while the modal form runs (one freed meanwhile is
    // passed over when they are enabled again).
    std::vector<QPointer<QWidget>> disabled;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* f = Screen->Forms(i);
        if (f == this || f->Parent()) continue;
        if (QWidget* w = f->Widget(); w && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            disabled.push_back(w);
        }
    }
    // The form the user worked in (else the main form) is the window below the modal one.
    QWidget* below = nullptr;
    TCustomForm* belowForm = nullptr;
    for (TCustomForm* f : {Screen->ActiveForm(), Application->MainForm()})
        if (f && f != this && f->HandleAllocated() && f->Widget()->window()->isVisible()) {
            below = f->Widget()->window();
            belowForm = f;
            break;
        }
    // It takes the keyboard back when the modal form closes (unless it is freed meanwhile).
    const TComponentWatch belowWatch{belowForm};
    // A modal dialog for the window manager, kept above that window; Qt's window modality
    // holds back the input of every other window.
    HandleNeeded();
    QWidget* own = Widget();
    const Qt::WindowFlags flags = own->windowFlags();
    FHandle->Frame.SetFlags(own, (flags & ~Qt::WindowType_Mask) | Qt::Dialog,
                            QRect(Left(), Top(), Width(), Height()));
    own->setWindowModality(Qt::ApplicationModal);
    own->winId();
    if (below && own->windowHandle()) own->windowHandle()->setTransientParent(below->windowHandle());
    FModalResult = mrNone;
    FFormState << fsModal;
    // The control whose handler opens the form may go (with its form) while it shows: the
    // run then ends as when what the form edits goes, and that handler goes no further. The
    // form itself may go (with the form that owns it): the run ends as cancelled, and nothing
    // of the form is touched after.
    std::optional<TModalLoop> loop(std::in_place, this);
    loop->OnEnd = [this, &loop] {
        if (!loop->OwnGone()) EndModalCancelled();
    };
    // The application cancels its modal loops (it is to end): this one ends as it starts.
    if (Application->ModalLoopsCancelled()) EndModalCancelled();
    bool openerGone = false, freed = false;
    // The abort for the opener that went, unwinding down to its handler.
    platform::detail::EControlFreed openerAbort;
    auto restore = [&] {
        freed = loop->OwnGone();
        if (freed) {
            for (const QPointer<QWidget>& w : disabled)
                if (w) w->setEnabled(true);
            openerGone = loop->OpenerGone();
            openerAbort = loop->OpenerAbort();
            loop.reset();
            if (TCustomForm* back = belowWatch.Live(belowForm)) back->RegainFocus();
            return;
        }
        if (QWidget* w = Widget(); w && !w->isVisible()) {
            if (w->windowHandle()) w->windowHandle()->setTransientParent(nullptr);
            w->setWindowModality(Qt::NonModal);
            FHandle->Frame.SetFlags(w, flags, QRect(Left(), Top(), Width(), Height()));
        }
        for (const QPointer<QWidget>& w : disabled)
            if (w) w->setEnabled(true);
        openerGone = loop->OpenerGone();
        openerAbort = loop->OpenerAbort();
        if (FEditedFreed || openerGone || Application->ModalLoopsCancelled())
            if (QWidget* w = Widget()) w->setEnabled(Enabled());
        FFormState >> fsModal;
        loop.reset();
        if (TCustomForm* back = belowWatch.Live(belowForm)) back->RegainFocus();
    };
    // An exception ends the run (a close handler's, the loop's): the form goes as a closed one
    // does, so that it does not stay above every other window holding back their input. A
    // second exception, from its OnHide, is reported on its own.
    auto hideThrown = [this] {
        platform::detail::Guarded([this] { Hide(); });
        if (QWidget* w = Widget(); w && w->isVisible()) w->hide();
    };
    try {
        if (!loop->OpenerGone()) Show();
        while (true) {
            // A pass that ends the run leaves the timers to the loop below.
            if (!loop->OpenerGone() && !loop->OwnGone())
                Application->HandleMessage([&] {
                    return loop->OwnGone() || loop->OpenerGone() || FEditedFreed || FModalResult != mrNone ||
                           Application->Terminated();
                });
            if (loop->OwnGone()) break;
            if (Application->Terminated()) FModalResult = mrCancel;
            if (FEditedFreed || loop->OpenerGone() || Application->ModalLoopsCancelled()) {
                // Nothing left to edit, nobody to answer, or the application is to end: the run
                // ends as cancelled, whatever the close handlers would answer about the object.
                FModalResult = mrCancel;
                TCloseAction action = caHide;
                DoClose(action);
                if (action == caFree) Release();
                break;
            }
            if (FModalResult == mrNone) continue;
            if (Application->Terminated()) break;
            // A modal result closes the form when the close is allowed.
            TCloseAction action = caNone;
            if (CloseQuery()) {
                action = caHide;
                DoClose(action);
            }
            if (action == caNone) {
                FModalResult = mrNone;
                continue;
            }
            if (action == caFree) Release();
            break;
        }
        if (!loop->OwnGone()) Hide();
    } catch (const platform::detail::EControlFreed&) {
        // The form went under one of its own steps (OnShow, OnActivate, OnCloseQuery, OnClose,
        // OnHide): the run ends as when it goes under its loop.
        if (!loop->OwnGone()) hideThrown();
        restore();
        if (openerGone) throw openerAbort;
        if (!freed) throw;
        return mrCancel;
    } catch (...) {
        if (!loop->OwnGone()) hideThrown();
        restore();
        throw;
    }
    restore();
    if (openerGone) throw openerAbort;
    return freed ? int(mrCancel) : FModalResult;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    RecreateWnd();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
    if (FBorderIcons == Value) return;
    FBorderIcons = Value;
    RecreateWnd();
}

TWindowState TCustomForm::WindowState() const {
    if (QWidget* w = Widget(); w && w->isWindow()) {
        if (w->isMinimized()) return wsMinimized;
        if (w->isMaximized()) return wsMaximized;
        if (w->isVisible()) return wsNormal;
    }
    return FWindowState;
}

void TCustomForm::ShowFullScreen(TControl* Control) {
    AfterConstruction();
    if (Parent()) {
        Show();
        return;
    }
    HandleNeeded();
    QWidget* w = Widget();
    // The monitor of the control's window, else the primary one.
    QScreen* screen = nullptr;
    for (TControl* c = Control; c && !screen; c = c->Parent())
        if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->HandleAllocated())
            if (QWidget* cw = wc->Widget(); cw && cw->window() && cw->window()->isVisible())
                screen = cw->window()->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
        w->setScreen(screen);
        // Placed on that monitor first, so that window managers that ignore the screen
        // hint still go full screen there.
        if (!w->isVisible()) w->setGeometry(screen->geometry());
    }
    FFullScreen = true;
    FPositioned = true;
    if (Visible() && Showing())
        w->showFullScreen();
    else
        SetVisible(true);
    BringToFrontWindow();
}

bool TCustomForm::FullScreen() const {
    QWidget* w = Widget();
    return w && w->isWindow() && w->isVisible() && w->isFullScreen();
}

void TCustomForm::SetWindowState(TWindowState Value) {
    FFullScreen = false;
    FWindowState = Value;
    QWidget* w = Widget();
    if (!w || !w->isVisible() || Parent()) return;
    if (Value == wsMaximized)
        w->showMaximized();
    else if (Value == wsMinimized)
        w->showMinimized();
    else
        w->showNormal();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
    if (FFormStyle == Value) return;
    FFormStyle = Value;
    RecreateWnd();
}

void TCustomForm::ScaleBy(int M, int D) {
    DisableAlign();
    for (TControl* c : FControls)
        c->ChangeScale(M, D);
    SetClientSize(MulDiv(ClientWidth(), M, D), MulDiv(ClientHeight(), M, D));
    EnableAlign();
    Realign();
}

// ---- focus -------------------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* Control) {
    if (FActiveControl == Control) return;
    if (Control && (Control == this || !ContainsControl(Control)))
        throw EInvalidOperation(QStringLiteral("Invalid ActiveControl value"));
    if (ComponentState().Contains(csLoading) || !Showing()) {
        FActiveControl = Control;
        return;
    }
    if (Control && !Control->CanFocus())
        throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    FocusControl(Control);
}

void TCustomForm::FocusControl(TWinControl* Control) {
    if (!Control) {
        SetFocusedControl(nullptr);
        return;
    }
    if (!SetFocusedControl(Control)) return;
    if (QWidget* w = Control->Widget()) w->setFocus(Qt::OtherFocusReason);
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
    if (Control == this) Control = nullptr;
    if (Control == FFocusedControl) {
        if (FActive) Screen->SetActiveControl(Control);
        return true;
    }
    if (Control && !ContainsControl(Control)) return false;
    TWinControl* old = FFocusedControl;
    FFocusedControl = Control;
    FActiveControl = Control;
    // The exit and enter handlers may free either control or the form: the focus path then
    // stops at once (the control that is left goes on to the one focused).
    const TComponentWatch alive{this, Control};
    auto gone = [&] { return !alive.Alive(this) || (Control && !alive.Alive(Control)); };
    try {
        if (old) old->Perform(CM_EXIT);
    } catch (const platform::detail::EControlFreed&) {
        if (gone()) throw;
    }
    if (gone()) throw platform::detail::EControlFreed();
    // The exit handler may have moved the focus on.
    if (FFocusedControl != Control) return false;
    if (Screen->ActiveForm() == this || FActive) Screen->SetActiveControl(Control);
    if (Control) Control->Perform(CM_ENTER);
    if (gone()) throw platform::detail::EControlFreed();
    Perform(CM_FOCUSCHANGED, 0, reinterpret_cast<LPARAM>(Control));
    return true;
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
    if (!Control || !FFocusedControl) return;
    if (!Control->ContainsControl(FFocusedControl)) return;
    if (Removing) {
        FFocusedControl = nullptr;
        FActiveControl = nullptr;
        if (Screen->ActiveControl() && Control->ContainsControl(Screen->ActiveControl()))
            Screen->SetActiveControl(nullptr);
        return;
    }
    TWinControl* next = FindNextControl(FFocusedControl, true, true, false);
    if (next && Control->ContainsControl(next)) next = nullptr;
    SetFocusedControl(next);
}

bool TCustomForm::Focused() const {
    return FActive && FFocusedControl == nullptr;
}

void TCustomForm::SetFocus() {
    if (Parent()) {
        TScrollingWinControl::SetFocus();
        return;
    }
    if (!Showing()) throw EInvalidOperation(QStringLiteral("Cannot focus a disabled or invisible window"));
    ActivateWindow(true);
}

// ---- messages ----------------------------------------------------------------------------

void TCustomForm::CMDialogKey(TMessage& Message) {
    const TShiftState shift = KeyDataToShiftState(Message.LParam);
    if (!shift.Contains(ssAlt)) {
        switch (Message.WParam) {
        case VK_TAB:
            if (!shift.Contains(ssCtrl)) {
                SelectNext(FActiveControl, !shift.Contains(ssShift), true);
                Message.Result = 1;
                return;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (FActiveControl && FActiveControl->Parent()) {
                FActiveControl->Parent()->SelectNext(
                    FActiveControl, Message.WParam == WPARAM(VK_RIGHT) || Message.WParam == WPARAM(VK_DOWN),
                    false);
                Message.Result = 1;
            }
            return;
        default:
            break;
        }
    }
    Broadcast(Message);
}

void TCustomForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CLOSE:
        Close();
        return;
    case CM_RELEASE:
        FreeObject(this);
        return;
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        return;
    case CM_TEXTCHANGED:
        if (QWidget* w = Widget(); w && w->isWindow()) w->setWindowTitle(Caption());
        TScrollingWinControl::Dispatch(Message);
        return;
    case CM_ACTIVATE:
        ActivateWindow(true);
        return;
    case CM_DEACTIVATE:
        ActivateWindow(false);
        return;
    default:
        TScrollingWinControl::Dispatch(Message);
    }
}

void TCustomForm::Paint() {
    OnPaint.FireOrStop(this, this);
}

void TCustomForm::PaintWindow(HDC DC) {
    (void)DC;
    Paint();
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
    TScrollingWinControl::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        if (AComponent == FActiveControl) FActiveControl = nullptr;
        if (AComponent == FFocusedControl) FFocusedControl = nullptr;
    }
}

void TCustomForm::ReadState(TReader* Reader) {
    TScrollingWinControl::ReadState(Reader);
}

void TCustomForm::Loaded() {
    TScrollingWinControl::Loaded();
    FPixelsPerInch = 96;
}

void TCustomForm::GetChildren(TGetChildProc Proc, TComponent* Root) {
    TScrollingWinControl::GetChildren(Proc, Root);
    // Components without a parent control (timers, dialogs) are stored too.
    if (Root == this)
        for (int i = 0; i < ComponentCount(); ++i)
            if (TComponent* c = Components(i); !c->HasParent()) Proc.FireOrStop(this, c);
}

void TCustomForm::ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) {
    TScrollingWinControl::ValidateRename(AComponent, CurName, NewName);
}
