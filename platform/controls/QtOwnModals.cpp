#include "platform/controls/QtOwnModals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform::detail {
namespace {

bool IsPopup(const QWidget* w) {
    return w->windowType() == Qt::Popup;
}

// A window that holds a loop of its own while it shows: a modal dialog or a popup menu.
bool HoldsLoop(const QWidget* w) {
    return w->isWindow() && (IsPopup(w) || (w->isModal() && qobject_cast<const QDialog*>(w)));
}

// Ends the window as its user's Cancel or Escape does. A message box without a Cancel or No
// button ignores a close, so a dialog is rejected: its loop ends and Qt's code that asked
// takes the answer of a box closed without a button.
void EndAsCancelled(QWidget* w) {
    if (!w->isVisible()) return;
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
}

} // namespace

// Ends each window that shows afterwards once its loop runs: a dialog rejected while exec
// shows it, before the loop starts, would leave that loop running with the dialog hidden.
class TQtOwnModalsEnd::TShowWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (HoldsLoop(w))
                QMetaObject::invokeMethod(
                    w, [w] { EndAsCancelled(w); }, Qt::QueuedConnection);
        }
        return false;
    }
};

TQtOwnModalsEnd::TQtOwnModalsEnd() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    FWatch = std::make_unique<TShowWatch>();
    QCoreApplication::instance()->installEventFilter(FWatch.get());
    EndShowing();
}

TQtOwnModalsEnd::~TQtOwnModalsEnd() = default;

void TQtOwnModalsEnd::EndShowing() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // A popup's loop runs above the dialog it opened over; ending one may free another.
    std::vector<QPointer<QWidget>> popups, dialogs;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && HoldsLoop(w)) (IsPopup(w) ? popups : dialogs).emplace_back(w);
    for (const auto& list : {popups, dialogs})
        for (const QPointer<QWidget>& w : list)
            if (w) EndAsCancelled(w);
}

} // namespace platform::detail
