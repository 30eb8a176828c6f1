#include "platform/controls/DialogWindow.h"

#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Screen.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {
// The window the dialog opens over: Qt's active window, else the active form's.
QWidget* windowUnder() {
    if (QWidget* w = QApplication::activeWindow()) return w;
    if (TCustomForm* f = Screen->ActiveForm(); f && f->HandleAllocated() && f->Widget())
        return f->Widget()->window();
    return nullptr;
}
} // namespace

int platform::detail::ExecDialog(QDialog& Dialog) {
    Dialog.setWindowModality(Qt::ApplicationModal);
    if (QWidget* under = windowUnder(); under && under != &Dialog && under->isVisible()) {
        // Sized as showing it would, then centred on the window, on that window's screen.
        Dialog.ensurePolished();
        if (!Dialog.testAttribute(Qt::WA_Resized)) Dialog.adjustSize();
        const QRect over = under->frameGeometry();
        QRect placed(QPoint(), Dialog.size());
        placed.moveCenter(over.center());
        if (QScreen* screen = under->screen()) {
            const QRect area = screen->availableGeometry();
            placed.moveLeft(
                std::max(area.left(), std::min(placed.left(), area.right() - placed.width() + 1)));
            placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height() + 1)));
        }
        Dialog.move(placed.topLeft());
        Dialog.winId();
        if (QWindow* own = Dialog.windowHandle()) own->setTransientParent(under->windowHandle());
    }
    // The control whose handler asks may go (with its form) while the dialog shows, or the
    // component the dialog is (a common dialog of a form that goes): the dialog ends as
    // cancelled, and the handler goes no further. One whose opener went already does not show.
    TModalLoop* loop = TModalLoop::Innermost();
    if (loop) loop->Leave();
    // Nor does one while the application cancels its modal loops (it is to end).
    if (Application->ModalLoopsCancelled()) return QDialog::Rejected;
    const QPointer<QDialog> dialog(&Dialog);
    if (loop)
        loop->OnEnd = [dialog] {
            if (dialog) dialog->reject();
        };
    int result = QDialog::Rejected;
    try {
        result = Dialog.exec();
    } catch (...) {
        if (loop) loop->OnEnd = nullptr;
        throw;
    }
    if (loop) {
        loop->OnEnd = nullptr;
        loop->Leave();
    }
    return result;
}
