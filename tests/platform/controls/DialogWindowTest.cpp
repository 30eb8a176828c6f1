// The file, colour, font, message and input dialogs open over the window the user works in,
// modal and transient for it, yet are not its children: a timer that frees that window while
// one shows takes the dialog with it no more. The timers fire from Qt's loop inside the
// dialog's own loop.
#include "ControlFixture.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/Dialogs.h"
#include "platform/win/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TOpened {
    bool shown = false;
    QWindow* transientParent = nullptr;
    bool hasParent = true;
    Qt::WindowModality modality = Qt::NonModal;
    QPoint centre;
};

} // namespace

TEST(DialogWindow, OverTheActiveWindowWhichMayBeFreedWhileItShows) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"open file",
         [] {
             TOpenDialog d(nullptr);
             EXPECT_FALSE(d.Execute());
         }},
        {"save file",
         [] {
             TSaveDialog d(nullptr);
             EXPECT_FALSE(d.Execute());
         }},
        {"colour",
         [] {
             TColorDialog d(nullptr);
             EXPECT_FALSE(d.Execute());
         }},
        {"font",
         [] {
             TFontDialog d(nullptr);
             EXPECT_FALSE(d.Execute());
         }},
        {"message", [] { MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbYesNo, 0); }},
        {"input",
         [] {
             String value = QStringLiteral("x");
             EXPECT_FALSE(InputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value));
             EXPECT_EQ(value, QStringLiteral("x"));
         }},
    };
    const TMessageBoxHook previousBox = SetMessageBoxHook(nullptr);
    InstallDialogMessageBox();
    for (bool freeWindow : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (freeWindow ? ", window freed" : ""));
            auto* window = new TForm(nullptr, 0);
            window->SetBounds(120, 90, 500, 400);
            window->Show();
            window->Widget()->activateWindow();
            QApplication::setActiveWindow(window->Widget());
            const TComponentWatch watch{window};
            const QRect windowFrame = window->Widget()->frameGeometry();
            QWindow* windowHandle = window->Widget()->windowHandle();
            TOpened opened;
            QTimer::singleShot(0, [&] {
                QWidget* d = QApplication::activeModalWidget();
                if (!d) return;
                opened.shown = true;
                opened.hasParent = d->parentWidget() != nullptr;
                opened.transientParent = d->windowHandle() ? d->windowHandle()->transientParent() : nullptr;
                opened.modality = d->windowModality();
                opened.centre = d->frameGeometry().center();
                QPointer<QWidget> dialog(d);
                if (freeWindow) FreeObject(window);
                // The dialog is still up after the window went, and is then cancelled.
                QTimer::singleShot(0, [dialog] {
                    EXPECT_FALSE(dialog.isNull());
                    if (auto* q = qobject_cast<QDialog*>(dialog.data())) q->reject();
                });
            });
            c.open();
            EXPECT_TRUE(opened.shown);
            EXPECT_FALSE(opened.hasParent);
            EXPECT_EQ(opened.transientParent, windowHandle);
            EXPECT_EQ(opened.modality, Qt::ApplicationModal);
            // Centred over the window (a dialog larger than it still shares its centre).
            EXPECT_LE((opened.centre - windowFrame.center()).manhattanLength(), 40)
                << opened.centre.x() << "," << opened.centre.y();
            EXPECT_EQ(watch.Alive(window), !freeWindow);
            if (watch.Alive(window)) FreeObject(window);
        }
    SetMessageBoxHook(previousBox);
}
