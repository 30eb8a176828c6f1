#include "platform/controls/Application.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Thread.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/QtOwnModals.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/win/MessageBox.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QToolTip>

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TApplication, TComponent)
ORVO_IMPLEMENT_EVENT_TYPE(TExceptionEvent)

namespace {
// The controls work in device pixels at 96 DPI, as form resources give them: Qt's own
// scaling (from the screen's DPI or from the environment) would draw every window larger
// than its pixel geometry. Set before the program makes its QApplication, which reads
// these once.
const bool kNoQtScaling = [] {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_FONT_DPI");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    return true;
}();
} // namespace

TApplication* Application = new TApplication(nullptr);

namespace {
// Forms owned by the application are destroyed when the program ends, after the main
// function returned, while Qt still runs.
void destroyApplicationComponents() {
    platform::detail::Guarded([] { Application->DestroyComponents(); });
}

// The modal loops that run, innermost last (user-interface thread only).
std::vector<TModalLoop*>& runningModalLoops() {
    static std::vector<TModalLoop*> loops;
    return loops;
}

void wakeLoop() {
    if (!QCoreApplication::instance()) return;
    if (auto* d = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread())) d->wakeUp();
}

// The events of a loop's pass, before its timers: input, paints and posted messages that wait
// (with Wait, the first that comes when none does), then what their handlers posted, a repaint
// or a message. A timer is the lowest message: it fires only once none of these waits, so a
// timer whose handler takes longer than its interval (a poll of a slow device) leaves the
// windows usable and simply ticks less often.
void handleWaitingEvents(bool Wait) {
    const TTimersAfterEvents timersAfter;
    if (Wait) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    QCoreApplication::sendPostedEvents();
}
} // namespace

// One pass of a loop between two events. A pass started while the innermost loop is
// handling an event is a loop of its own, nested in that one (a handler's ProcessMessages);
// otherwise it is the next pass of the innermost loop (the main loop's, a modal form's).
// When the pass ends, what was released for that loop is freed.
class TLoopIteration {
public:
    explicit TLoopIteration(TApplication* App) : FApp(App) {
        std::vector<TApplication::TLoop>& loops = App->FLoops;
        if (loops.empty() || loops.back().Dispatching) {
            App->PushLoop(false);
            FOwn = true;
        }
        FDepth = int(loops.size());
        loops.back().Dispatching = true;
    }
    ~TLoopIteration() {
        std::vector<TApplication::TLoop>& loops = FApp->FLoops;
        if (int(loops.size()) >= FDepth) {
            loops[std::size_t(FDepth - 1)].Dispatching = false;
            if (FOwn) loops.resize(std::size_t(FDepth - 1));
        }
        FApp->FreeReleased(FDepth);
    }
    TLoopIteration(const TLoopIteration&) = delete;
    TLoopIteration& operator=(const TLoopIteration&) = delete;

private:
    TApplication* FApp;
    int FDepth = 0;
    bool FOwn = false;
};

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    SetHintControl(nullptr);
    delete FHintTimer;
}

void TApplication::Initialize() {
    InstallDialogMessageBox();
    static bool once = false;
    if (!once) {
        once = true;
        qAddPostRoutine(&destroyApplicationComponents);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);
    ApplicationHandleException = TNotifyEvent([](TObject* Sender) { Application->HandleException(Sender); });
    SetApplicationTitle(Title());
}

TComponent* TApplication::CreateForm(TClass InstanceClass) {
    if (!InstanceClass || !InstanceClass->CreateComponent)
        throw EInvalidOperation(QStringLiteral("Cannot create form"));
    // The class factory constructs and completes the instance.
    auto* instance = dynamic_cast<TComponent*>(InstanceClass->CreateComponent(this));
    if (!FMainForm)
        if (auto* f = dynamic_cast<TCustomForm*>(instance)) FMainForm = f;
    return instance;
}

void TApplication::FinishCreateForm(TComponent* Instance) {
    try {
        Instance->AfterConstruction();
    } catch (...) {
        FreeObject(Instance);
        throw;
    }
    if (!FMainForm)
        if (auto* f = dynamic_cast<TCustomForm*>(Instance)) FMainForm = f;
}

void TApplication::Run() {
    // The main loop: its passes are the handler-free points where what was released goes.
    const std::size_t outer = FLoops.size();
    PushLoop(false);
    try {
        if (FMainForm && FShowMainForm) FMainForm->Show();
        while (!FTerminated) {
            try {
                HandleMessage([this] { return FTerminated; });
            } catch (...) {
                HandleException(this, std::current_exception());
            }
        }
    } catch (...) {
        FLoops.resize(outer);
        throw;
    }
    FLoops.resize(outer);
}

void TApplication::ProcessMessages() {
    // What the pass runs is not the calling handler's: a boundary on the handler stack, left
    // after the pass has freed what was released in it.
    const platform::detail::THandlerPass boundary;
    {
        const TLoopIteration pass(this);
        platform::detail::Guarded([] { CheckSynchronize(); });
        handleWaitingEvents(false);
        // What the timers' handlers posted is handled before the call returns, as what waited.
        if (CheckTimers() > 0) handleWaitingEvents(false);
    }
    boundary.Leave();
}

void TApplication::HandleMessage() {
    HandleMessage(nullptr);
}

void TApplication::HandleMessage(const std::function<bool()>& Ends) {
    const platform::detail::THandlerPass boundary;
    HandleOneMessage(Ends);
    boundary.Leave();
}

void TApplication::HandleOneMessage(const std::function<bool()>& Ends) {
    const TLoopIteration pass(this);
    bool ran = false;
    platform::detail::Guarded([&] { ran = CheckSynchronize(); });
    if (ran || FTerminated) return;
    // Timers already due wait only for what is there now; otherwise the loop sleeps until an
    // event comes or a timer is due (the timer service wakes it).
    handleWaitingEvents(NextTimerDue() != 0);
    if (Ends && Ends()) {
        LeaveDueTimersToNextLoop();
        return;
    }
    CheckTimers();
}

void TApplication::Terminate() {
    FTerminated = true;
    wakeLoop();
}

void TApplication::CancelModalLoops() {
    FModalLoopsCancelled = true;
    // Ending a loop only tells its dialog to close; each is over once its own code is back.
    const std::vector<TModalLoop*> loops = runningModalLoops();
    for (auto i = loops.rbegin(); i != loops.rend(); ++i)
        if (std::ranges::find(runningModalLoops(), *i) != runningModalLoops().end()) (*i)->EndLoop();
    // What Qt shows inside its own dialogs (a question its accept asks) runs above those loops.
    if (FQtOwnModalsEnd)
        platform::detail::TQtOwnModalsEnd::EndShowing();
    else
        FQtOwnModalsEnd = std::make_unique<platform::detail::TQtOwnModalsEnd>();
    wakeLoop();
}

String TApplication::Title() const {
    if (FTitleSet) return FTitle;
    String name = QFileInfo(ExeName()).fileName();
    if (int dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
    if (!name.isEmpty()) name = name.left(1) + name.mid(1).toLower();
    return name;
}

void TApplication::SetTitle(const String& Value) {
    FTitle = Value;
    FTitleSet = true;
    SetApplicationTitle(Value);
}

String TApplication::ExeName() const {
    return QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : String();
}

int TApplication::MessageBox(const String& Text, const String& Caption, unsigned Flags) {
    HWND owner = nullptr;
    if (TCustomForm* f = Screen->ActiveForm(); f && f->HandleAllocated()) owner = f->Handle();
    // The box counts its own modal loop (TModalLoop in the dialog's code).
    return ::MessageBox(owner, Text, Caption, Flags);
}

void TApplication::PushLoop(bool Modal) {
    FLoops.push_back({Modal, false, ++FLoopSerial});
}

void TApplication::ModalStarted() {
    ++FModalLevel;
    PushLoop(true);
}

void TApplication::ModalFinished() {
    --FModalLevel;
    // The innermost modal loop ends (with any pass a throw left behind above it).
    while (!FLoops.empty()) {
        const bool modal = FLoops.back().Modal;
        FLoops.pop_back();
        if (modal) break;
    }
}

void TApplication::ReleaseLater(TComponent* C) {
    // Every loop has a larger serial than 0: each modal loop that runs is waited for.
    ReleaseLater(C, 0);
}

void TApplication::ReleaseLater(TComponent* C, unsigned long long Made) {
    if (!C || C->ComponentState().Contains(csDestroying)) return;
    // Outside any loop (code between two loops, a test) it waits for the next outermost one.
    TRelease now{C, std::max(1, LoopDepth()), 0, 0};
    const auto modal = std::find_if(FLoops.begin(), FLoops.end(),
                                    [Made](const TLoop& l) { return l.Modal && l.Serial > Made; });
    if (modal != FLoops.end()) {
        now.ModalDepth = int(modal - FLoops.begin()) + 1;
        now.ModalSerial = modal->Serial;
    }
    for (TRelease& r : FReleases)
        if (r.Component == C) {
            // Released again: it waits for both handlers, and for the outer of the two
            // modal loops each call waits for (both run now when both are set).
            r.Depth = std::min(r.Depth, now.Depth);
            if (!ModalStillRuns(r) || (now.ModalDepth > 0 && now.ModalDepth < r.ModalDepth)) {
                r.ModalDepth = now.ModalDepth;
                r.ModalSerial = now.ModalSerial;
            }
            return;
        }
    FReleases.push_back(now);
    C->FreeNotification(this);
}

bool TApplication::ModalStillRuns(const TRelease& R) const {
    return R.ModalDepth > 0 && R.ModalDepth <= LoopDepth() &&
           FLoops[std::size_t(R.ModalDepth - 1)].Serial == R.ModalSerial;
}

void TApplication::FreeReleased(int Depth) {
    // A pass of a loop frees what was released in it or in loops nested in it, unless a
    // modal loop that ran at the release still runs: this pass is then that loop's or one
    // nested in it, and the handler that opened it (whose control, or whose dialog, may be
    // what was released) has not returned. Each free may free or release others: the list
    // is read anew.
    while (true) {
        const auto due = std::find_if(FReleases.begin(), FReleases.end(), [&](const TRelease& r) {
            return r.Depth >= Depth && !ModalStillRuns(r);
        });
        if (due == FReleases.end()) return;
        TComponent* c = due->Component;
        FReleases.erase(due);
        if (c != FHintControl) c->RemoveFreeNotification(this);
        platform::detail::Guarded([c] { FreeObject(c); });
    }
}

void TApplication::HandleException(TObject* Sender) {
    HandleException(Sender, std::current_exception());
}

void TApplication::HandleException(TObject* Sender, std::exception_ptr E) {
    if (!E) return;
    try {
        std::rethrow_exception(E);
    } catch (EAbort&) {
        return;
    } catch (Exception& e) {
        if (OnException)
            OnException.FireOrStop(this, Sender, &e);
        else
            ShowException(&e);
    } catch (std::exception& e) {
        Exception wrapped(QString::fromLocal8Bit(e.what()));
        if (OnException)
            OnException.FireOrStop(this, Sender, &wrapped);
        else
            ShowException(&wrapped);
    } catch (...) {
        Exception wrapped(QStringLiteral("Unknown exception"));
        if (OnException)
            OnException.FireOrStop(this, Sender, &wrapped);
        else
            ShowException(&wrapped);
    }
}

void TApplication::ShowException(Exception* E) {
    String msg = E->Message;
    // The class library ends the text with a full stop unless it ends in punctuation.
    if (!msg.isEmpty() && msg.back() > QChar(u'.')) msg += u'.';
    MessageBox(msg, Title(), MB_OK | MB_ICONSTOP);
}

void TApplication::SetHint(const String& Value) {
    if (FHint == Value) return;
    FHint = Value;
    if (OnHint) {
        OnHint.FireOrStop(this, this);
        return;
    }
    // Without OnHint the hint travels as an action to the control that shows hints (a
    // status bar with AutoHint on the active form).
    THintAction action(nullptr);
    action.SetHint(Value);
    action.Execute();
}

void TApplication::SetShowHint(bool Value) {
    if (FShowHint == Value) return;
    FShowHint = Value;
    if (!Value) CancelHint();
}

namespace {
// The control whose hint shows: the first up the chain with ShowHint.
TControl* hintControlOf(TControl* c) {
    while (c && !c->ShowHint())
        c = c->Parent();
    return c;
}
// A control's hint text: its own, else the nearest parent's.
String hintTextOf(TControl* c) {
    while (c && c->Hint().isEmpty())
        c = c->Parent();
    return c ? c->Hint() : String();
}
TRect screenRectOf(TControl* c, const TRect& client) {
    const TPoint o = c->ClientToScreen(TPoint{client.Left, client.Top});
    return Bounds(o.X, o.Y, client.Width(), client.Height());
}
} // namespace

void TApplication::SetHintControl(TControl* Value) {
    if (FHintControl == Value) return;
    if (FHintControl) FHintControl->RemoveFreeNotification(this);
    FHintControl = Value;
    if (Value) Value->FreeNotification(this);
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FHintControl) CancelHint();
    // Freed by other means: it leaves the release queue.
    std::erase_if(FReleases, [&](const TRelease& r) { return r.Component == AComponent; });
}

void TApplication::StartHintTimer(int Pause, bool Hiding) {
    if (!FHintTimer) {
        FHintTimer = new TTimer(nullptr);
        FHintTimer->SetEnabled(false);
        FHintTimer->SetOnTimer(TNotifyEvent(this, &TApplication::HintTimerExpired));
    }
    FHintTimer->SetEnabled(false);
    FHintTimerHides = Hiding;
    FHintTimer->SetInterval(Cardinal(std::max(1, Pause)));
    FHintTimer->SetEnabled(true);
}

void TApplication::HintTimerExpired(TObject*) {
    FHintTimer->SetEnabled(false);
    if (FHintTimerHides) {
        // The hint stays hidden until the mouse goes to another control.
        HideHint();
        FHintActive = false;
        return;
    }
    ShowHintNow();
}

void TApplication::HintMouseMessage(TControl* Control, const TPoint& CursorPos) {
    FHintCursorPos = CursorPos;
    if (Control) {
        // The hint's handlers (OnHint, a status bar that shows it) may free the control or
        // its form: a control gone shows no hint.
        const TComponentWatch watch{Control};
        SetHint(GetLongHint(hintTextOf(Control)));
        if (!watch.Alive(Control)) {
            CancelHint();
            return;
        }
    }
    TControl* now = FShowHint ? hintControlOf(Control) : nullptr;
    if (!now) {
        CancelHint();
        return;
    }
    if (now == FHintControl && FHintCursorRect.Contains(CursorPos)) return;
    const bool wasActive = FHintActive;
    CancelHint();
    SetHintControl(now);
    FHintCursorRect = screenRectOf(now, now->ClientRect());
    FHintActive = wasActive;
    StartHintTimer(wasActive ? FHintShortPause : FHintPause, false);
}

void TApplication::ActivateHint(const TPoint& CursorPos) {
    TControl* now = FShowHint ? hintControlOf(FindDragTarget(CursorPos, true)) : nullptr;
    CancelHint();
    if (!now) return;
    SetHintControl(now);
    FHintCursorRect = screenRectOf(now, now->ClientRect());
    FHintCursorPos = CursorPos;
    ShowHintNow();
}

void TApplication::ShowHintNow() {
    TControl* c = FHintControl;
    if (!c) return;
    THintInfo info;
    info.HintControl = c;
    // Below the cursor's hot spot, as the desktop places tooltips.
    info.HintPos = TPoint{FHintCursorPos.X, FHintCursorPos.Y + 20};
    info.HintMaxWidth = Screen->Width();
    info.HintColor = FHintColor;
    info.CursorRect = c->ClientRect();
    info.CursorPos = c->ScreenToClient(FHintCursorPos);
    info.HideTimeout = FHintHidePause;
    info.HintStr = GetShortHint(hintTextOf(c));
    const TPoint defaultPos = info.HintPos;
    bool canShow = false;
    {
        // The control's hint handler (OnShowHint) runs as its handler.
        const platform::detail::TInputScope scope{c};
        canShow = c->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    }
    // The handler may have freed the control (the free notification cancelled the hint).
    if (FHintControl != c) return;
    if (!canShow || info.HintStr.isEmpty()) {
        HideHint();
        FHintActive = false;
        return;
    }
    FHintCursorRect = screenRectOf(c, info.CursorRect);
    TColor color = info.HintColor;
    if (color == clNone || color == clDefault) color = FHintColor;
    FHintActive = true;
    FHintShown = true;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const TColor rgb = ColorToRGB(color);
        QPalette pal = QToolTip::palette();
        pal.setColor(QPalette::ToolTipBase,
                     QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)));
        QToolTip::setPalette(pal);
        // Qt places the tip below the point it gets; a position moved by the control
        // moves the tip by as much.
        const QPoint at(FHintCursorPos.X + info.HintPos.X - defaultPos.X,
                        FHintCursorPos.Y + info.HintPos.Y - defaultPos.Y);
        QToolTip::showText(at, info.HintStr, nullptr, QRect(), -1);
    }
    if (info.HideTimeout > 0)
        StartHintTimer(info.HideTimeout, true);
    else if (FHintTimer)
        FHintTimer->SetEnabled(false);
}

void TApplication::HideHint() {
    if (!FHintShown) return;
    FHintShown = false;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Qt lets a tooltip linger a moment after hideText; a hint goes at once.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->inherits("QTipLabel")) w->hide();
    QToolTip::hideText();
}

void TApplication::CancelHint() {
    if (FHintTimer) FHintTimer->SetEnabled(false);
    HideHint();
    FHintActive = false;
    SetHintControl(nullptr);
}

using platform::detail::EControlFreed;
using platform::detail::THandlerStack;

TModalLoop::TModalLoop(TComponent* Own) : FOwn(Own) {
    if (Own) {
        FOwnWatch = std::make_unique<TComponentWatch>(std::initializer_list<TObject*>{Own});
        FOwnWatch->OnFree = [this](TObject*) { EndLoop(); };
    }
    FAt = THandlerStack::PushLoop(this);
    Application->ModalStarted();
    runningModalLoops().push_back(this);
}

TModalLoop::~TModalLoop() {
    std::erase(runningModalLoops(), this);
    Application->ModalFinished();
    THandlerStack::PopTo(FAt);
}

void TModalLoop::EndLoop() {
    if (OnEnd) OnEnd();
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

bool TModalLoop::OpenerGone() const {
    return THandlerStack::LoopOwnerGone(FAt) != THandlerStack::None;
}

bool TModalLoop::OwnGone() const {
    return FOwnWatch && !FOwnWatch->Alive(FOwn);
}

EControlFreed TModalLoop::OpenerAbort() const {
    return EControlFreed(THandlerStack::LoopOwnerGone(FAt));
}

void TModalLoop::LeaveOpener() const {
    throw OpenerAbort();
}

void TModalLoop::Leave() const {
    if (OpenerGone()) LeaveOpener();
    if (OwnGone()) throw EControlFreed(FAt);
}

bool TModalLoop::LeaveFreed() const {
    if (!OwnGone()) return false;
    if (OpenerGone()) LeaveOpener();
    return true;
}

TModalLoop* TModalLoop::Innermost() {
    return dynamic_cast<TModalLoop*>(THandlerStack::InnermostLoop());
}

platform::detail::TInputScope::TInputScope(const TComponent* Handler, TScopeKind Kind)
    : FScope(Handler, Kind) {}

void platform::detail::TInputScope::Leave() const {
    if (Gone()) throw EControlFreed(FScope.At());
}

bool platform::detail::RunOwnStep(const TComponent* Own, const std::function<void()>& Step) {
    const TComponentWatch watch{const_cast<TComponent*>(Own)};
    const THandlerFrame frame;
    try {
        Step();
    } catch (const EControlFreed& abort) {
        // An abort for a handler further down (one a loop of the step belonged to) goes on.
        if (!frame.Owns(abort)) throw;
    }
    if (watch.Alive(Own)) return true;
    // The handler right below, which runs Own's code, unwinds when it went too.
    if (frame.At() > 0 && THandlerStack::Gone(frame.At() - 1)) throw EControlFreed(frame.At() - 1);
    return false;
}

void platform::detail::InputHandlerFreed(const TComponent* Handler) {
    THandlerStack::Freed(Handler);
}
