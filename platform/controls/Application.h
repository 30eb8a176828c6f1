// TApplication: the message loop, the main form, the title, exception display and the
// message box of the program; one instance, Application.
#pragma once

#include "platform/classes/Component.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/Messages.h"
#include "platform/graphics/Color.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TComponentWatch;
class TControl;
class TCustomForm;
class TTimer;
class Exception;
namespace platform::detail {
class TQtOwnModalsEnd;
}

using TExceptionEvent = TEvent<TObject*, Exception*>;
ORVO_DECLARE_EVENT_TYPE(TExceptionEvent)
using TMessageEvent = TEvent<TMsg&, bool&>;

class TApplication : public TComponent {
    ORVO_CLASS(TApplication, TComponent)
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Installs the real message box and the exception handler of threads' queued calls.
    void Initialize();
    // Creates a form owned by the application; the first one becomes MainForm. The
    // reference is set before the form reads its resource and runs OnCreate, and cleared
    // again when that fails.
    template <class T> void CreateForm(T*& Reference) {
        T* instance = new T(this);
        Reference = instance;
        try {
            FinishCreateForm(instance);
        } catch (...) {
            Reference = nullptr;
            throw;
        }
    }
    TComponent* CreateForm(TClass InstanceClass);
    // Shows the main form and runs the message loop until it closes or Terminate.
    void Run();
    // Handles every message and event that is waiting (synchronised calls, input, paints and
    // posted messages, then the timers due: a timer is the lowest message, and then what the
    // timers' handlers posted), then returns. Called by a handler, the pass is not that
    // handler's: a question asked inside it belongs to the handlers that asked, and the
    // calling handler's object going leaves them alone; the call then ends the calling
    // handler with the silent abort once the pass is over (platform/classes/HandlerRun.h).
    void ProcessMessages();
    // Handles one message; when there is none, waits until a message or a synchronised
    // call arrives (and runs it). Timers come last here too: with a timer due, the pass
    // handles the events that wait and then fires it. A pass as ProcessMessages's.
    void HandleMessage();
    // HandleMessage for a loop that runs until a condition of its own (a modal form's result):
    // a pass whose events bring Ends about leaves the timers to the loop that runs next, so
    // that this one ends first.
    void HandleMessage(const std::function<bool()>& Ends);
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // From now on every modal loop ends as cancelled: those that run (innermost first) and those
    // that start later, while this application object lives. Message boxes, common dialogs and
    // popup menus close as their user's Cancel or Escape closes them, and so do the modal windows
    // and menus Qt opens inside its own code (a file dialog's overwrite question); a modal form
    // ends as cancelled without asking its OnCloseQuery: what a log-out does to the dialogs of a
    // program that is to end.
    void CancelModalLoops();
    bool ModalLoopsCancelled() const { return FModalLoopsCancelled; }
    // Clears Terminated (a new run of the loop, in tests).
    void ResetTerminated() { FTerminated = false; }

    TCustomForm* MainForm() const { return FMainForm; }
    void SetMainForm(TCustomForm* Value) { FMainForm = Value; }
    bool MainFormOnTaskBar() const { return FMainFormOnTaskBar; }
    void SetMainFormOnTaskBar(bool Value) { FMainFormOnTaskBar = Value; }
    bool ShowMainForm() const { return FShowMainForm; }
    void SetShowMainForm(bool Value) { FShowMainForm = Value; }
    // Defaults to the program's file name without folder, cut at its first dot, every
    // letter after the first in lower case. Setting it sets the process-wide title too.
    String Title() const;
    void SetTitle(const String& Value);
    String ExeName() const;
    HWND Handle() const { return nullptr; }
    String HelpFile() const { return FHelpFile; }
    void SetHelpFile(const String& Value) { FHelpFile = Value; }
    // Shows help topic Context (of the active form's help file, else HelpFile) through the
    // help viewer (platform/controls/Help.h); false when there is none or it showed nothing.
    bool HelpContext(int Context);

    // A message box owned by the active form; answers the ID of the button.
    int MessageBox(const String& Text, const String& Caption, unsigned Flags = 0);
    // The exception that escaped an event handler: EAbort is silent, OnException when
    // assigned, else ShowException. Call inside a catch block or with the object.
    void HandleException(TObject* Sender);
    void HandleException(TObject* Sender, std::exception_ptr E);
    // An error box with the exception's message and the title.
    void ShowException(Exception* E);

    // Hints. A control's hint (the short part of its Hint, its own or the nearest
    // parent's) shows when the mouse rested HintPause milliseconds on a control whose
    // ShowHint is set, HintShortPause when a hint was just showing, and hides after
    // HintHidePause, or when the mouse leaves the control, a button or key is pressed.
    // The control sees CM_HINTSHOW first. The pauses run on the clock of the timers.
    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor Value) { FHintColor = Value; }
    int HintPause() const { return FHintPause; }
    void SetHintPause(int Value) { FHintPause = Value; }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int Value) { FHintHidePause = Value; }
    int HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int Value) { FHintShortPause = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    // The long hint of the control under the mouse (OnHint tells each change).
    String Hint() const { return FHint; }
    void SetHint(const String& Value);
    // Shows the hint of the control at a screen point now.
    void ActivateHint(const TPoint& CursorPos);
    // Hides the hint and forgets its control: it shows again only after a new pause.
    void CancelHint();
    void HideHint();
    // Told by the window glue on every mouse move: Control is the control under the mouse
    // (nullptr: the mouse left it), CursorPos the screen position.
    void HintMouseMessage(TControl* Control, const TPoint& CursorPos);

    // Whether a modal loop runs (ShowModal, a message box, a common dialog).
    int ModalLevel() const { return FModalLevel; }
    // A modal loop (a modal form's, a dialog's) starts or ends: it is one loop deeper than
    // the loop whose handler opened it. Every modal loop of the program is counted, Qt's
    // own dialogs' loops too (TModalLoop below).
    void ModalStarted();
    void ModalFinished();
    // How many loops run, one inside the other: the main loop, each modal form's or
    // dialog's loop, each HandleMessage or ProcessMessages that a handler calls.
    int LoopDepth() const { return int(FLoops.size()); }
    // Frees C once the handler that took it away has returned to the loop that ran it:
    // when a loop no deeper than the one running now is back between two events, and never
    // inside a modal form's or dialog's loop that was running at the call, however deep
    // (the control that opened that dialog may still be in its handler, the dialog itself
    // in its ShowModal): once the outermost of those loops has ended. C freed meanwhile by
    // other means leaves the queue.
    void ReleaseLater(TComponent* C);
    // Tells the loops that run now from those started later (a larger mark): taken when an
    // object is made, for the ReleaseLater below.
    unsigned long long LoopMark() const { return FLoopSerial; }
    // ReleaseLater for C made after Made was taken (LoopMark): a modal loop that was already
    // running then cannot have been opened by C or by a handler of C, so only the modal loops
    // started since are waited for. What a handler of a modal form's loop takes away, having
    // made it inside that loop, goes when that loop is back between two events (a page of the
    // form that shows one object after another holds only what it shows).
    void ReleaseLater(TComponent* C, unsigned long long Made);

    TExceptionEvent OnException;
    TNotifyEvent OnHint;
    TNotifyEvent OnIdle;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // A running loop; Dispatching while one of its events is handled (a loop started then
    // is nested in it).
    struct TLoop {
        bool Modal;
        bool Dispatching;
        // Tells this loop from a later one at the same depth.
        unsigned long long Serial;
    };
    struct TRelease {
        TComponent* Component;
        // The depth of the loop that ran the releasing handler.
        int Depth;
        // The outermost modal loop running at the call (0: none) and which one it was.
        int ModalDepth;
        unsigned long long ModalSerial;
    };
    friend class TLoopIteration;
    void PushLoop(bool Modal);
    // HandleMessage's pass, inside its boundary.
    void HandleOneMessage(const std::function<bool()>& Ends);
    // Whether the modal loop a release waits for still runs.
    bool ModalStillRuns(const TRelease& R) const;
    // Frees what is due when a loop at Depth is back between two events.
    void FreeReleased(int Depth);
    std::vector<TLoop> FLoops;
    unsigned long long FLoopSerial = 0;
    std::vector<TRelease> FReleases;
    void SetHintControl(TControl* Value);
    void StartHintTimer(int Pause, bool Hiding);
    void HintTimerExpired(TObject* Sender);
    void ShowHintNow();
    TControl* FHintControl = nullptr;
    // The screen area over which the hint stays, and the last mouse position.
    TRect FHintCursorRect;
    TPoint FHintCursorPos;
    bool FHintActive = false;
    bool FHintShown = false;
    TTimer* FHintTimer = nullptr;
    bool FHintTimerHides = false;
    // Completes a form made by CreateForm (frees it when that fails).
    void FinishCreateForm(TComponent* Instance);
    TCustomForm* FMainForm = nullptr;
    bool FTerminated = false;
    bool FModalLoopsCancelled = false;
    // Ends the modal windows Qt opens inside its own code once the loops are cancelled.
    std::unique_ptr<platform::detail::TQtOwnModalsEnd> FQtOwnModalsEnd;
    bool FMainFormOnTaskBar = false;
    bool FShowMainForm = true;
    mutable String FTitle;
    mutable bool FTitleSet = false;
    String FHelpFile;
    TColor FHintColor = clInfoBk;
    int FHintPause = 500;
    int FHintHidePause = 2500;
    int FHintShortPause = 50;
    bool FShowHint = true;
    String FHint;
    int FModalLevel = 0;
    bool FHandlingException = false;
};

// A modal loop of the application for the life of the object: a dialog's Qt loop, a popup
// menu's, or a hook that stands for one. A loop belongs to the handlers running right below it
// (platform/classes/HandlerRun.h): a control's click or key, a menu item's click, a form's,
// menu's or dialog's own step such as OnShow or OnCloseQuery, and the click handler that set
// off the change handler that opened it, however that was reached. Should one of them go while
// the loop runs (freed with its form by other code), OnEnd tells the dialog to end as
// cancelled, and Leave then unwinds the code down to that handler's (EControlFreed), which
// does nothing more with what it belonged to. A control input only passed through (the edit
// that had the keyboard when an accelerator clicked a button) going leaves the loop alone: its
// own path stops when the handler returns to it.
// The loop also watches its own form, dialog or menu (Own): freed while it shows, it ends the
// loop in the same way, and nothing of it may be touched afterwards.
class TModalLoop : public platform::detail::THandlerLoop {
public:
    explicit TModalLoop(TComponent* Own = nullptr);
    ~TModalLoop() override;
    TModalLoop(const TModalLoop&) = delete;
    TModalLoop& operator=(const TModalLoop&) = delete;

    // Whether a handler the loop belongs to went (before it or while it ran).
    bool OpenerGone() const;
    // The abort for the lowest handler the loop belongs to that went (for code that throws
    // it once the loop is over).
    platform::detail::EControlFreed OpenerAbort() const;
    // Whether Own went (or is going) while the loop ran.
    bool OwnGone() const;
    // Once the dialog is over: throws EControlFreed when OpenerGone or OwnGone.
    void Leave() const;
    // Once the dialog is over, for its own code: when Own went, throws EControlFreed if the
    // opener went too and answers true otherwise (the dialog returns as cancelled, touching
    // nothing of Own); false while Own is there.
    bool LeaveFreed() const;
    // Runs when the opener or Own goes while the loop runs; Own is not to be touched then
    // when OwnGone.
    std::function<void()> OnEnd;
    // The loop started last of those running, or null.
    static TModalLoop* Innermost();

private:
    friend class TApplication;
    void EndLoop() override;
    // The abort for the lowest handler the loop belongs to that went.
    [[noreturn]] void LeaveOpener() const;
    // Its place on the handler stack.
    std::size_t FAt;
    TComponent* FOwn;
    std::unique_ptr<TComponentWatch> FOwnWatch;
};

namespace platform::detail {
// For its life, a handler of Handler may run (a control's, a menu item's, a form's, a menu's
// or a common dialog's, reached by input or by one of its own steps): a modal loop it opens
// belongs to it. A scope of input passing through Handler (TScopeKind::Passing) owns a loop
// only when no handler runs above it.
class TInputScope {
public:
    explicit TInputScope(const TComponent* Handler, TScopeKind Kind = TScopeKind::Handler);
    TInputScope(const TInputScope&) = delete;
    TInputScope& operator=(const TInputScope&) = delete;
    // Whether Handler went while the scope was open.
    bool Gone() const { return FScope.Gone(); }
    // Throws EControlFreed when Handler went: the code that ran the handler touches nothing
    // of it afterwards.
    void Leave() const;

private:
    THandlerScope FScope;
};
// Runs Step, one of Own's own steps (a form's show or close steps, a menu's OnPopup, a common
// dialog's OnShow), or code of Own that another object runs (a form activated deactivating the
// one that was active), for the code that goes on after it: true while Own is there; false
// when Own went under it (with the form that owns it), and nothing of Own may then be touched:
// that code returns as from a cancelled run. An abort of a handler that ran inside Step ends
// here; one that belongs further down (a handler the step's loop belonged to went) goes on.
// Should the handler that runs that code have gone too, EControlFreed unwinds it instead.
bool RunOwnStep(const TComponent* Own, const std::function<void()>& Step);
// Told by every control, menu item, menu and common dialog as it goes.
void InputHandlerFreed(const TComponent* Handler);
} // namespace platform::detail

// The application object (made on first use by the controls unit; never null).
extern TApplication* Application;
