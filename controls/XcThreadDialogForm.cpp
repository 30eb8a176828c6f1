/*
 * Shows the progress of a TXcThread component's workers; the form must be owned by that component,
 * and a 500 ms timer started in the constructor drives it. Each tick closes the form once no
 * worker runs, refreshes it while it is visible, and otherwise counts down the show delay before
 * showing it, modally or not as the dialog options say. While a worker runs, the form refuses to
 * be closed by the user; the cancel button goes to the dialog's OnPressCancel, or else to the
 * component's CancelExecute.
 */
#include "controls/XcThreadDialogForm.h"

#include "controls/XcThread.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Timer.h"
#include "storage/support/XcComponent.h"

ORVO_IMPLEMENT_CLASS(TXcCustomThreadDialogForm, TXcForm)

namespace {
TXcThread* RequireThread(TComponent* AOwner) {
    auto* thread = dynamic_cast<TXcThread*>(AOwner);
    if (!thread)
        throw EXCLException(QStringLiteral(
            "TXcCustomThreadDialogForm.SetConnectedThread: A thread must be a TXcThread-Component"));
    return thread;
}
} // namespace

TXcCustomThreadDialogForm::TXcCustomThreadDialogForm(TComponent* AOwner, int Dummy)
    : TXcForm(RequireThread(AOwner), Dummy), FConnectedThread(static_cast<TXcThread*>(AOwner)) {
    FInternalTimer = new TTimer(this);
    FInternalTimer->SetInterval(500);
    FInternalTimer->SetOnTimer(TNotifyEvent(this, &TXcCustomThreadDialogForm::InternalTimerTick));
    FInternalTimer->SetEnabled(true);
}

TXcCustomThreadDialogForm::~TXcCustomThreadDialogForm() {
    if (FInternalTimer) FInternalTimer->SetEnabled(false);
}

int TXcCustomThreadDialogForm::InternalTimerInterval() const {
    return int(FInternalTimer->Interval());
}

void TXcCustomThreadDialogForm::SetInternalTimerInterval(int Value) {
    // Zero or a negative value becomes 1 ms.
    FInternalTimer->SetInterval(Value <= 0 ? 1 : Value);
}

bool TXcCustomThreadDialogForm::ShowsModally() const {
    TXcCustomThreadDialog* dialog = FConnectedThread ? FConnectedThread->ThreadDialog() : nullptr;
    return dialog && dialog->DialogOptions()->ShowModal();
}

void TXcCustomThreadDialogForm::ShowDialog() {
    if (Visible() || !FConnectedThread) return;
    // Until both allow it, the form stays hidden; since FShowDelay is already 0, every later tick
    // tries again.
    if (!FConnectedThread->ThreadDialogAllowed() || FConnectedThread->IsDialogShowDelayDisabled()) return;
    UpdateContents();
    if (ShowsModally()) {
        FModalShown = true;
        // The form may go (with its thread component's form) while it shows.
        struct Reset {
            TXcCustomThreadDialogForm* Form;
            TComponentWatch Watch{Form};
            ~Reset() {
                if (Watch.Alive(Form)) Form->FModalShown = false;
            }
        } reset{this};
        // This returns only when the form is closed, for example by CloseDialog's mrCancel; Reset
        // then clears FModalShown unless the form was freed meanwhile.
        ShowModal();
    } else {
        Show();
    }
}

void TXcCustomThreadDialogForm::CloseDialog() {
    if (!Visible()) return;
    if (FModalShown)
        SetModalResult(mrCancel);
    else
        Hide();
}

void TXcCustomThreadDialogForm::DefaultCancelBtnClick(TObject*) {
    TXcCustomThreadDialog* dialog = FConnectedThread ? FConnectedThread->ThreadDialog() : nullptr;
    if (dialog && dialog->OnPressCancel)
        dialog->OnPressCancel.FireOrStop(this, FConnectedThread);
    else if (FConnectedThread)
        FConnectedThread->CancelExecute();
    // Resetting the modal result keeps a modal form open after the click; the timer closes it once
    // no worker runs.
    SetModalResult(mrNone);
}

void TXcCustomThreadDialogForm::InternalTimerTick(TObject*) {
    if (ComponentState().Contains(csDestroying)) return;
    if (!FConnectedThread || FConnectedThread->Terminated() || !FConnectedThread->OneThreadIsRunning()) {
        CloseDialog();
        return;
    }
    if (Visible()) {
        UpdateContents();
        return;
    }
    // For example, a delay of 1200 with the 500 ms interval becomes 700, then 200, then -300; that
    // last value is clamped to 0, so the form shows on the third tick.
    FShowDelay -= InternalTimerInterval();
    if (FShowDelay <= 0) {
        FShowDelay = 0;
        ShowDialog();
    }
}

bool TXcCustomThreadDialogForm::CloseQuery() {
    if (FConnectedThread && FConnectedThread->OneThreadIsRunning()) return false;
    return TXcForm::CloseQuery();
}
