// A form that names its active control gives that control the keyboard when it shows: keys
// the window system delivers (to the application's focus widget) reach it, whether the form
// is shown or shown modally, the first time or again after it was hidden.
#include "ControlFixture.h"

#include "platform/controls/Application.h"
#include "tests/support/Elapsed.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Lets the window system make the form's window the active one (a hang's time at most).
void WaitUntilActive(TCustomForm* Form) {
    QElapsedTimer clock;
    clock.start();
    while (QApplication::activeWindow() != Form->Widget() && clock.elapsed() < HangMs) {
        Application->ProcessMessages();
        QThread::msleep(5);
    }
}

// A key as the window system delivers it: to the widget that has the application's focus.
// Returns the name of the control it reached first (empty when no widget has the focus).
QString KeyToFocus(int QtKey, const QString& Text) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return {};
    Log().clear();
    QKeyEvent press(QEvent::KeyPress, QtKey, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, QtKey, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(focus, &release);
    return Log().isEmpty() ? QString() : Log().front().section(QLatin1Char('.'), 0, 0);
}

TEST(ActiveControlTest, NamedActiveControlTakesTheKeyboardWhenTheFormShows) {
    const struct {
        const char* name;
        bool modal;
        bool again; // shown, hidden and shown again with the keyboard moved on meanwhile
    } cases[] = {
        {"shown", false, false},
        {"shown modally", true, false},
        {"shown again", false, true},
        {"shown modally again", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TKeyForm, Free> form(MakeForm<TKeyForm>());
        // Named before the form shows, as its resource names it: not the first in tab order.
        form->SetActiveControl(form->Edit2);
        TTestBox* want = form->Edit2;
        if (c.again) {
            form->Show();
            form->Edit3->SetFocus();
            form->Hide();
            want = form->Edit3;
        }
        QString reached;
        const auto typeKey = [&] {
            WaitUntilActive(form.get());
            reached = KeyToFocus(Qt::Key_X, QStringLiteral("x"));
        };
        if (c.modal) {
            QTimer::singleShot(0, [&] {
                typeKey();
                form->SetModalResult(mrOk);
            });
            form->ShowModal();
        } else {
            form->Show();
            typeKey();
            form->Hide();
        }
        EXPECT_EQ(reached, want->Name());
        EXPECT_EQ(form->ActiveControl(), want);
    }
}

// A named active control that cannot take the keyboard (hidden) leaves it to the first
// control in tab order.
TEST(ActiveControlTest, HiddenActiveControlLeavesTheKeyboardToTheFirstControl) {
    std::unique_ptr<TKeyForm, Free> form(MakeForm<TKeyForm>());
    form->SetActiveControl(form->Edit2);
    form->Edit2->SetVisible(false);
    form->Show();
    WaitUntilActive(form.get());
    EXPECT_EQ(KeyToFocus(Qt::Key_X, QStringLiteral("x")), form->Edit1->Name());
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
}

} // namespace
