// The application cancels its modal loops (a program that is to end, at log-out): each real
// dialog, a modal form (one whose OnCloseQuery refuses or asks too), a message box, a question,
// an input query, a common dialog, a popup menu, and a box and a menu that Qt runs itself (as it
// asks questions inside its own dialogs), ends as cancelled, whether it shows already or opens
// afterwards; what its opener learns is the answer of a cancelled dialog.
#include "platform/controls/Application.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/win/MessageBox.h"
#include "tests/support/Hooked.h"
#include "tests/support/Watchdog.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CancelModalLoops, EveryDialogEndsAsCancelledWhetherItShowsOrOpensLater) {
    struct TOpened {
        const char* name;
        // Opens the dialog and answers whether its opener got a cancelled dialog's answer.
        std::function<bool()> cancelled;
    };
    const TOpened dialogs[] = {
        // Once the run is over the form takes input again, should it be shown later.
        {"a modal form",
         [] {
             TForm form(nullptr, 0);
             return form.ShowModal() == mrCancel && form.Widget()->isEnabled();
         }},
        // The cancelled run ends without asking: a refusal, or the question's cancelled answer,
        // would keep the form on the screen, disabled, for good.
        {"a modal form whose OnCloseQuery refuses",
         [] {
             TForm form(nullptr, 0);
             bool asked = false;
             form.OnCloseQuery = TCloseQueryEvent([&](TObject*, bool& CanClose) {
                 asked = true;
                 CanClose = false;
             });
             return form.ShowModal() == mrCancel && !asked;
         }},
        {"a modal form whose OnCloseQuery asks",
         [] {
             TForm form(nullptr, 0);
             bool asked = false;
             form.OnCloseQuery = TCloseQueryEvent([&](TObject*, bool& CanClose) {
                 asked = true;
                 CanClose =
                     MessageDlg(QStringLiteral("Discard changes?"), mtConfirmation, mbYesNo, 0) == mrYes;
             });
             return form.ShowModal() == mrCancel && !asked;
         }},
        {"a message box",
         [] {
             return Application->MessageBox(QStringLiteral("Go on?"), QStringLiteral("Tool"), MB_OKCANCEL) ==
                    IDCANCEL;
         }},
        {"a question",
         [] { return MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbYesNoCancel, 0) == mrCancel; }},
        {"an input query",
         [] {
             String value = QStringLiteral("x");
             return !InputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value) && value == "x";
         }},
        {"a common dialog",
         [] {
             TOpenDialog dialog(nullptr);
             return !dialog.Execute();
         }},
        {"a popup menu",
         [] {
             TPopupMenu menu(nullptr);
             auto* item = new TMenuItem(nullptr);
             item->SetCaption(QStringLiteral("Open"));
             bool clicked = false;
             item->OnClick = TNotifyEvent([&](TObject*) { clicked = true; });
             menu.Items()->Add(item);
             menu.Popup(10, 10);
             return !clicked;
         }},
        // No modal loop of the platform stands for these.
        {"a box Qt runs itself",
         [] {
             QMessageBox box(QMessageBox::Warning, QStringLiteral("Tool"), QStringLiteral("Replace it?"),
                             QMessageBox::Yes | QMessageBox::No);
             box.setDefaultButton(QMessageBox::Yes);
             return box.exec() != QMessageBox::Yes && box.clickedButton() == nullptr;
         }},
        {"a menu Qt runs itself",
         [] {
             QMenu menu;
             menu.addAction(QStringLiteral("Delete"));
             menu.setActiveAction(menu.actions().first());
             return menu.exec(QPoint(10, 10)) == nullptr;
         }},
    };
    const Hooked<TShowModalHook> realForms(&SetShowModalHook, nullptr);
    const Hooked<TMessageBoxHook> realBoxes(&SetMessageBoxHook, nullptr);
    const Hooked<TMessageDlgHook> realQuestions(&SetMessageDlgHook, nullptr);
    const Hooked<TInputQueryHook> realQueries(&SetInputQueryHook, nullptr);
    const Hooked<TCommonDialogHook> realDialogs(&SetCommonDialogHook, nullptr);
    const Hooked<TPopupMenuHook> realMenus(&SetPopupMenuHook, nullptr);
    // The dialog showing (a popup menu is Qt's active popup rather than a modal window).
    const auto open = [] {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? popup : QApplication::activeModalWidget();
    };
    for (const bool showing : {true, false})
        for (const TOpened& d : dialogs) {
            SCOPED_TRACE(std::string(d.name) + (showing ? ", showing" : ", opened afterwards"));
            const Watchdog dog;
            // The cancel holds while the application object lives: one of the test's own.
            TApplication* const previous = Application;
            Application = new TApplication(nullptr);
            InstallDialogMessageBox();
            bool shown = false;
            QTimer poll;
            if (showing) {
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    if (!open()) return;
                    shown = true;
                    poll.stop();
                    Application->CancelModalLoops();
                });
                poll.start(1);
            } else {
                Application->CancelModalLoops();
            }
            EXPECT_TRUE(d.cancelled());
            EXPECT_EQ(shown, showing);
            EXPECT_EQ(open(), nullptr);
            EXPECT_EQ(Application->ModalLevel(), 0);
            delete Application;
            Application = previous;
        }
}

} // namespace
