/*
 * Routes every message dialog, input query and modal-form hook of the program through replaceable
 * hooks kept in function-local statics. With no hook set, MessageDlgPos turns its request into
 * message-box flags and calls Application->MessageBox, and InputQuery shows a Qt input dialog
 * through ExecDialog. InstallDialogMessageBox makes qtMessageBox the message-box hook; it maps the
 * box's icon and button flags onto a QMessageBox and maps the clicked button back to its ID. When
 * a hook answers instead, a TModalLoop stands for the dialog's loop: an opener already gone gets
 * cancel without the hook being called.
 */
#include "platform/controls/Dialogs.h"

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/DialogWindow.h"
#include "platform/controls/Screen.h"
#include "platform/win/MessageBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

ORVO_IMPLEMENT_ENUM_TYPE(TMsgDlgType, "mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom")
ORVO_IMPLEMENT_ENUM_TYPE(TMsgDlgBtn, "mbYes", "mbNo", "mbOK", "mbCancel", "mbAbort", "mbRetry", "mbIgnore",
                         "mbAll", "mbNoToAll", "mbYesToAll", "mbHelp", "mbClose")

namespace {

// Each hook lives in a function-local static, built on first call, so setting a hook does not
// depend on the order in which globals are initialised.
TMessageDlgHook& dlgHook() {
    static TMessageDlgHook h;
    return h;
}
TInputQueryHook& queryHook() {
    static TInputQueryHook h;
    return h;
}
TShowModalHook& modalHook() {
    static TShowModalHook h;
    return h;
}

// The message box of the Windows services, as a Qt dialog.
int qtMessageBox(void*, const String& text, const String& caption, unsigned flags) {
    // Without a QApplication no widget can show; the box answers IDOK as if it had been confirmed.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return IDOK;
    QMessageBox box;
    box.setWindowTitle(caption);
    box.setText(text);
    // The icon bits form one field, so one case matches; MB_ICONWARNING, MB_ICONERROR and
    // MB_ICONINFORMATION from realMessageDlg equal the exclamation, hand and asterisk values.
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    // Pairs a Qt button with the ID it answers; the vector's order is the box's button order,
    // which the default-button index counts into.
    struct B {
        QMessageBox::StandardButton qt;
        int id;
    };
    std::vector<B> buttons;
    switch (flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
        buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_ABORTRETRYIGNORE:
        buttons = {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
        break;
    case MB_RETRYCANCEL:
        buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    default:
        buttons = {{QMessageBox::Ok, IDOK}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (const B& b : buttons)
        set |= b.qt;
    box.setStandardButtons(set);
    // MB_DEFBUTTON2 is 0x100, so the shift yields 0, 1 or 2; for example,
    // MB_YESNOCANCEL|MB_DEFBUTTON2 makes No the default, and an index past the list sets none.
    const std::size_t def = (flags & MB_DEFMASK) >> 8;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].qt);
    QMessageBox::StandardButton r = QMessageBox::NoButton;
    {
        // Every message box of the program comes here, whoever asked for it.
        const TModalLoop loop;
        // The loop exists only for the exec and ends at the closing brace, before the answer is
        // mapped.
        r = QMessageBox::StandardButton(platform::detail::ExecDialog(box));
    }
    for (const B& b : buttons)
        if (b.qt == r) return b.id;
    // Closed without a button: Cancel where there is one, else the only answer.
    for (const B& b : buttons)
        if (b.id == IDCANCEL) return IDCANCEL;
    // A one-button box closed with its title bar, such as a plain OK box, answers that button,
    // IDOK.
    return buttons.size() == 1 ? buttons.front().id : IDCANCEL;
}

// mtCustom and any other type take the application title as caption.
String dlgCaption(TMsgDlgType t) {
    switch (t) {
    case mtWarning:
        return QStringLiteral("Warning");
    case mtError:
        return QStringLiteral("Error");
    case mtInformation:
        return QStringLiteral("Information");
    case mtConfirmation:
        return QStringLiteral("Confirm");
    default:
        return Application->Title();
    }
}

// Yes and No win over the other buttons, then Abort, Retry and OK with Cancel: {mbOK, mbCancel,
// mbRetry} becomes MB_RETRYCANCEL. A lone mbOK, or no match, leaves flags 0, an OK box, and
// buttons such as mbAll or mbHelp are dropped.
int realMessageDlg(const TMessageDlgRequest& r) {
    // The message dialog as a message box: the buttons it has map onto the box's sets.
    unsigned flags = 0;
    const TMsgDlgButtons b = r.Buttons;
    if (b.Contains(mbYes) && b.Contains(mbNo))
        flags = b.Contains(mbCancel) ? MB_YESNOCANCEL : MB_YESNO;
    else if (b.Contains(mbAbort))
        flags = MB_ABORTRETRYIGNORE;
    else if (b.Contains(mbRetry))
        flags = MB_RETRYCANCEL;
    else if (b.Contains(mbOK) && b.Contains(mbCancel))
        flags = MB_OKCANCEL;
    switch (r.DlgType) {
    case mtWarning:
        flags |= MB_ICONWARNING;
        break;
    case mtError:
        flags |= MB_ICONERROR;
        break;
    case mtInformation:
        flags |= MB_ICONINFORMATION;
        break;
    case mtConfirmation:
        flags |= MB_ICONQUESTION;
        break;
    default:
        break;
    }
    const int id = Application->MessageBox(r.Msg, dlgCaption(r.DlgType), flags);
    // An ID not listed here, such as one from a hook's box, counts as cancel.
    switch (id) {
    case IDOK:
        return mrOk;
    case IDCANCEL:
        return mrCancel;
    case IDABORT:
        return mrAbort;
    case IDRETRY:
        return mrRetry;
    case IDIGNORE:
        return mrIgnore;
    case IDYES:
        return mrYes;
    case IDNO:
        return mrNo;
    default:
        return mrCancel;
    }
}

bool realInputQuery(const String& caption, const String& prompt, String& value) {
    // Without a QApplication the question counts as cancelled, so Value stays as it was.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    QInputDialog dlg;
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setInputMode(QInputDialog::TextInput);
    dlg.setTextValue(value);
    int r = QDialog::Rejected;
    {
        const TModalLoop loop;
        r = platform::detail::ExecDialog(dlg);
    }
    if (r != QDialog::Accepted) return false;
    value = dlg.textValue();
    return true;
}

} // namespace

// Returns the previous hook so the caller can put it back; an empty hook restores the built-in
// dialog.
TInputQueryHook SetInputQueryHook(TInputQueryHook Hook) {
    TInputQueryHook old = std::move(queryHook());
    queryHook() = std::move(Hook);
    return old;
}

bool InputQuery(const String& ACaption, const String& APrompt, String& Value) {
    // The hook works on a copy: a cancelled question leaves Value untouched whatever
    // the hook did with it.
    String edited = Value;
    bool ok = false;
    if (queryHook()) {
        // The hook stands for the dialog's modal loop.
        const TModalLoop loop;
        if (!loop.OpenerGone()) ok = queryHook()(ACaption, APrompt, edited);
        loop.Leave();
    } else {
        ok = realInputQuery(ACaption, APrompt, edited);
    }
    if (ok) Value = edited;
    return ok;
}

TMessageDlgHook SetMessageDlgHook(TMessageDlgHook Hook) {
    TMessageDlgHook old = std::move(dlgHook());
    dlgHook() = std::move(Hook);
    return old;
}

int MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y) {
    const TMessageDlgRequest r{Msg, DlgType, Buttons, HelpCtx, X, Y};
    if (!dlgHook()) return realMessageDlg(r);
    // The hook stands for the dialog's modal loop.
    const TModalLoop loop;
    const int answer = loop.OpenerGone() ? int(mrCancel) : dlgHook()(r);
    loop.Leave();
    return answer;
}

int MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
    // Minus one for X and Y asks for no position; the built-in dialog ignores them and only a hook
    // sees them in the request.
    return MessageDlgPos(Msg, DlgType, Buttons, HelpCtx, -1, -1);
}

void ShowMessagePos(const String& Msg, int X, int Y) {
    // mtCustom gives no icon and the application title as caption.
    MessageDlgPos(Msg, mtCustom, TMsgDlgButtons{mbOK}, 0, X, Y);
}

void ShowMessage(const String& Msg) {
    ShowMessagePos(Msg, -1, -1);
}

TShowModalHook SetShowModalHook(TShowModalHook Hook) {
    TShowModalHook old = std::move(modalHook());
    modalHook() = std::move(Hook);
    return old;
}

TShowModalHook ShowModalHook() {
    return modalHook();
}

void InstallDialogMessageBox() {
    SetMessageBoxHook(&qtMessageBox);
}
