// TCustomForm and TForm: top-level windows read from their form resource. Constructing a
// form reads the resource named after its class in upper case (and those of its ancestor
// forms), which creates the controls and binds the published fields and handlers; OnCreate
// runs after the constructor body. A form can also be embedded in another control by
// giving it a Parent.
#pragma once

#include "platform/controls/ScrollingWinControl.h"

class TComponentWatch;
class QRect;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
ORVO_DECLARE_ENUM_TYPE(TFormBorderStyle)
using TBorderStyle = TFormBorderStyle;
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
ORVO_DECLARE_ENUM_TYPE(TBorderIcon)
using TBorderIcons = Set<TBorderIcon>;
ORVO_DECLARE_SET_TYPE(TBorderIcons)
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
ORVO_DECLARE_ENUM_TYPE(TWindowState)
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
ORVO_DECLARE_ENUM_TYPE(TFormStyle)
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
ORVO_DECLARE_ENUM_TYPE(TPosition)
enum TCloseAction { caNone, caHide, caFree, caMinimize };
ORVO_DECLARE_ENUM_TYPE(TCloseAction)
enum TFormStateItem { fsCreating, fsVisible, fsShowing, fsModal, fsCreatedMDIChild, fsActivated };
using TFormState = Set<TFormStateItem>;

using TCloseEvent = TEvent<TObject*, TCloseAction&>;
ORVO_DECLARE_EVENT_TYPE(TCloseEvent)

class TCustomForm : public TScrollingWinControl {
    ORVO_CLASS(TCustomForm, TScrollingWinControl)
public:
    // Creates the form; its resource is read when the object is complete (see
    // AfterConstruction), and a form class other than TForm without a resource raises
    // EResNotFound.
    explicit TCustomForm(TComponent* AOwner);
    // CreateNew: a form without resource.
    TCustomForm(TComponent* AOwner, int Dummy);
    ~TCustomForm() override;
    // Reads the form resource, then runs OnCreate.
    void AfterConstruction() override;
    // Runs OnDestroy.
    void BeforeDestruction() override;

    bool IsTopLevel() const override { return Parent() == nullptr; }
    TFormState FormState() const { return FFormState; }

    // ---- window ----
    // Grows the client area by AddWidth and AddHeight pixels (none where negative), as a page that
    // needs more room than its window gives it does: the window grows no further than its
    // frame fits on the work area of its screen, and moves as little as it must to keep its
    // whole frame on that area. Every growth the program asks of a shown window goes through
    // here. On a form embedded in another control, only the client area grows.
    void GrowClient(int AddWidth, int AddHeight);
    void Show();
    void Hide();
    void SetVisible(bool Value) override;
    bool Showing() const override;
    // Runs OnCloseQuery, then OnClose; hides or frees the form as the close action says.
    // Closing the main form ends the application.
    void Close();
    // Whether the form may close: OnCloseQuery and those of its child forms.
    virtual bool CloseQuery();
    // Frees the form once the handler running now has returned to its loop, never inside a
    // modal loop opened meanwhile (the application's release queue).
    void Release();
    // Shows the form modally: runs a nested message loop until ModalResult is set (a
    // button with a ModalResult sets it on click; closing gives mrCancel), with the other
    // windows disabled; timers and posted messages keep running. Goes through the modal
    // hook of the dialog unit when one is installed.
    virtual int ShowModal();
    TModalResult ModalResult() const { return FModalResult; }
    // Once an edited object was freed, every result but mrNone is mrCancel.
    void SetModalResult(TModalResult Value) {
        FModalResult = FEditedFreed && Value != mrNone ? mrCancel : Value;
    }
    // The form edits AObject (a component or any other object) and hears when it is freed:
    // EditedFreed then answers true, and a modal run of the form ends at once as cancelled
    // (ModalResult mrCancel; neither OnCloseQuery nor the form's buttons run any more). A
    // form that watches nothing when AObject is added starts a new edit: EditedFreed is
    // false again.
    void AddEdited(TObject* AObject);
    void RemoveEdited(TObject* AObject);
    bool EditedFreed() const { return FEditedFreed; }
    void BringToFrontWindow();
    // Shows the form in the window manager's full-screen state on the monitor that holds
    // Control (the primary monitor when Control is null or not on a monitor yet). Hiding
    // the form or setting WindowState leaves the state.
    void ShowFullScreen(TControl* Control = nullptr);
    // The window is in the full-screen state.
    bool FullScreen() const;

    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TWindowState WindowState() const;
    void SetWindowState(TWindowState Value);
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value) { FPosition = Value; }
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool Value) { FKeyPreview = Value; }
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    bool Scaled() const { return FScaled; }
    void SetScaled(bool Value) { FScaled = Value; }
    void ScaleBy(int M, int D);
    String HelpFile() const { return FHelpFile; }
    void SetHelpFile(const String& Value) { FHelpFile = Value; }
    bool Active() const { return FActive; }

    // ---- focus ----
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Control);
    // Moves the focus to Control (when it can take it), running OnExit/OnEnter.
    void FocusControl(TWinControl* Control);
    // Records Control as focused (told by the window glue); false when refused.
    bool SetFocusedControl(TWinControl* Control);
    void DefocusControl(TWinControl* Control, bool Removing);
    bool Focused() const override;
    void SetFocus() override;

    // Events.
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;

    void Dispatch(TMessage& Message) override;
    // The form's own key handlers (OnKeyDown, OnKeyPress, OnKeyUp, also as the preview of a
    // control's keys) run as handlers of the form: a question one asks belongs to the form, not
    // to the control the key came through.
    bool DoKeyDown(Word& Key, TShiftState Shift) override;
    bool DoKeyPress(QChar& Key) override;
    bool DoKeyUp(Word& Key, TShiftState Shift) override;

protected:
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    virtual void Paint();
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void PaintWindow(HDC DC) override;
    void ShowingChanged() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void ReadState(TReader* Reader) override;
    void Loaded() override;
    void GetChildren(TGetChildProc Proc, TComponent* Root) override;
    void ValidateRename(TComponent* AComponent, const String& CurName, const String& NewName) override;
    // The dialog keys the form handles itself: Tab and arrows move the focus, then the
    // key is broadcast to the controls (default and cancel buttons).
    virtual void CMDialogKey(TMessage& Message);
    // Places the window as Position says when it is first shown; true when it placed it.
    bool ApplyPosition();
    // The area a centring Position centres the window in.
    TRect CentringArea() const;
    // Centres the window in that area, kept on the work area.
    void Centre();
    // Moves the window so that its frame lies on the work area of its screen.
    void KeepOnWorkArea();
    // The largest client size at which the window, with its frame and borders, fits on the
    // work area of its screen.
    TSize ClientSizeOnWorkArea() const;
    // The window's outer rectangle, its frame included, and the work area of the screen it
    // is on; false without a screen.
    bool FrameOnWorkArea(QRect& Outer, QRect& Area) const;
    // The shown window that a dialog owned by Owner opens over (null when none).
    TCustomForm* OwnerWindow() const;

    friend class TApplication;

private:
    void EditedGone(TObject* Sender);
    // A modal run ends as cancelled at once, and the form takes no input meanwhile.
    void EndModalCancelled();
    void ActivateWindow(bool Value);
    // Makes the form active again with the keyboard at its active control (when it still
    // shows): the form a modal form was opened over, once that one closes.
    void RegainFocus();
    TFormState FFormState;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TWindowState FWindowState = wsNormal;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDefaultPosOnly;
    TModalResult FModalResult = mrNone;
    bool FKeyPreview = false;
    bool FOldCreateOrder = false;
    int FPixelsPerInch = 96;
    bool FScaled = true;
    bool FActive = false;
    bool FCreateNew = false;
    bool FConstructed = false;
    bool FPositioned = false;
    bool FFullScreen = false;
    String FHelpFile;
    TWinControl* FActiveControl = nullptr;
    TWinControl* FFocusedControl = nullptr;
    // The objects the form edits (made on the first AddEdited).
    TComponentWatch* FEdited = nullptr;
    int FEditedCount = 0;
    bool FEditedFreed = false;
};

class TForm : public TCustomForm {
    ORVO_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
    TForm(TComponent* AOwner, int Dummy) : TCustomForm(AOwner, Dummy) {}
};
