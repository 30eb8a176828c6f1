// The release queue under each kind of modal loop the program runs: a modal form, a message
// box, a popup menu, an input query and a common dialog, each the real one on an X server and
// the test hook that stands for it. Something released while one shows, by an event that a
// handler inside it handles in a pass of the application's loop (as a progress display or a
// nested form does), is freed neither by that pass nor by any later one inside the dialog, nor
// once the dialog has ended while the handler that opened it still runs: it goes once that
// handler is back in its own loop.
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/win/MessageBox.h"
#include "tests/support/Hooked.h"
#include "tests/support/RunAsHandler.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct Free {
    void operator()(TObject* O) const { FreeObject(O); }
};

// Runs Inside from Qt's loop once the real dialog or menu Top finds is up, then closes it with
// Close; both from the dialog's own loop.
void InsideThenClose(std::function<QWidget*()> Top, std::function<void()> Inside,
                     std::function<void(QWidget*)> Close) {
    QTimer::singleShot(0, [Top, Inside, Close] {
        QWidget* top = Top();
        if (!top || !top->isVisible()) {
            InsideThenClose(Top, Inside, Close);
            return;
        }
        Inside();
        Close(top);
    });
}

QWidget* ModalDialog() {
    return QApplication::activeModalWidget();
}

void Reject(QWidget* W) {
    if (auto* d = qobject_cast<QDialog*>(W)) d->reject();
}

} // namespace

TEST(ModalLoopRelease, ReleasedInsideADialogGoesOnlyOnceTheHandlerThatOpenedItHasReturned) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
    // The real message box of the program, not the test's.
    const Hooked<TMessageBoxHook> box(&SetMessageBoxHook, nullptr);
    InstallDialogMessageBox();
    std::unique_ptr<TForm, Free> window(new TForm(nullptr, 0));
    window->SetBounds(100, 100, 300, 200);
    window->Show();
    std::unique_ptr<TPopupMenu, Free> menu(new TPopupMenu(nullptr));
    auto* item = new TMenuItem(menu.get());
    item->SetCaption(QStringLiteral("Item"));
    menu->Items()->Add(item);

    struct Case {
        const char* name;
        // Opens the dialog from the handler; Inside runs as an event of its loop.
        std::function<void(const std::function<void()>& Inside)> open;
    };
    const Case cases[] = {
        {"a modal form",
         [](const std::function<void()>& Inside) {
             std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
             form->SetBounds(150, 150, 200, 120);
             TForm* f = form.get();
             InsideThenClose([f] { return f->Visible() ? f->Widget() : nullptr; }, Inside,
                             [f](QWidget*) { f->SetModalResult(mrCancel); });
             EXPECT_EQ(form->ShowModal(), mrCancel);
         }},
        {"a modal form's hook",
         [](const std::function<void()>& Inside) {
             const Hooked<TShowModalHook> hook(&SetShowModalHook, [&](TCustomForm*) {
                 Inside();
                 return int(mrCancel);
             });
             std::unique_ptr<TForm, Free> form(new TForm(nullptr, 0));
             EXPECT_EQ(form->ShowModal(), mrCancel);
         }},
        {"the message box",
         [](const std::function<void()>& Inside) {
             InsideThenClose(&ModalDialog, Inside, &Reject);
             MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0);
         }},
        {"the message box's hook",
         [](const std::function<void()>& Inside) {
             const Hooked<TMessageDlgHook> hook(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
                 Inside();
                 return int(mrCancel);
             });
             MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0);
         }},
        {"the popup menu",
         [&menu](const std::function<void()>& Inside) {
             InsideThenClose(&QApplication::activePopupWidget, Inside, [](QWidget* W) { W->close(); });
             menu->Popup(160, 160);
         }},
        {"the popup menu's hook",
         [&menu](const std::function<void()>& Inside) {
             const Hooked<TPopupMenuHook> hook(&SetPopupMenuHook, [&](TPopupMenu*, int, int) {
                 Inside();
                 return static_cast<TMenuItem*>(nullptr);
             });
             menu->Popup(160, 160);
         }},
        {"the input query",
         [](const std::function<void()>& Inside) {
             InsideThenClose(&ModalDialog, Inside, &Reject);
             String value = QStringLiteral("x");
             EXPECT_FALSE(InputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value));
         }},
        {"the input query's hook",
         [](const std::function<void()>& Inside) {
             const Hooked<TInputQueryHook> hook(&SetInputQueryHook,
                                                [&](const String&, const String&, String&) {
                                                    Inside();
                                                    return false;
                                                });
             String value = QStringLiteral("x");
             EXPECT_FALSE(InputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value));
         }},
        {"a common dialog",
         [](const std::function<void()>& Inside) {
             InsideThenClose(&ModalDialog, Inside, &Reject);
             TColorDialog dialog(nullptr);
             EXPECT_FALSE(dialog.Execute());
         }},
        {"a common dialog's hook",
         [](const std::function<void()>& Inside) {
             const Hooked<TCommonDialogHook> hook(&SetCommonDialogHook, [&](TCommonDialog*) {
                 Inside();
                 return false;
             });
             TColorDialog dialog(nullptr);
             EXPECT_FALSE(dialog.Execute());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* victim = new TComponent(nullptr);
        const TComponentWatch watch{victim};
        bool inside = false, aliveInDialog = false, aliveAfterDialog = false;
        RunAsHandler([&] {
            c.open([&] {
                inside = true;
                // A handler of the dialog's loop runs passes of the application's loop; an
                // event of the first releases the victim, and a later pass follows.
                bool released = false;
                QTimer::singleShot(0, [&] {
                    Application->ReleaseLater(victim);
                    released = true;
                });
                while (!released)
                    Application->ProcessMessages();
                Application->ProcessMessages();
                aliveInDialog = watch.Alive(victim);
            });
            aliveAfterDialog = watch.Alive(victim);
        });
        EXPECT_TRUE(inside);
        EXPECT_TRUE(aliveInDialog) << "freed by a pass inside the dialog";
        EXPECT_TRUE(aliveAfterDialog) << "freed before the handler that opened the dialog returned";
        EXPECT_FALSE(watch.Alive(victim)) << "kept after that handler returned";
        if (watch.Alive(victim)) FreeObject(victim);
        EXPECT_EQ(Application->ModalLevel(), 0);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}
