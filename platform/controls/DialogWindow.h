// Runs one of Qt's own dialogs (a file, colour, font, print, message or input dialog) modally
// over the window the user works in. The dialog has no Qt parent: a window freed while it
// shows (by a timer, a device event) cannot delete it with itself. It is placed over that
// window, centred on it and kept on its screen, and is transient for it. Run inside a modal
// loop (TModalLoop), it ends as cancelled when the control whose handler opened that loop goes,
// or the component the loop belongs to (a common dialog freed with its form), and then throws
// EControlFreed; it does not show when that went already. Cancelled by the application (it is to
// end: TApplication::CancelModalLoops), it ends as cancelled, or does not show.
#pragma once

class QDialog;

namespace platform::detail {
// Shows Dialog modally over the active window and answers QDialog::exec's result.
int ExecDialog(QDialog& Dialog);
} // namespace platform::detail
