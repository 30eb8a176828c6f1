// A form that edits an object hears when it is freed: a modal run then ends as cancelled,
// its OK button no longer acts, and every window takes input again. The object goes from a
// timer of Qt's loop inside the form's own modal loop, as a program's timers and device
// events free objects on a display.
#include "ControlFixture.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/Screen.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A dialog with an OK button whose handler applies (counts) and sets mrOk.
struct TEditDialog {
    // Timers of the dialog go with it.
    QObject timers;
    std::unique_ptr<TForm, Free> form{new TForm(nullptr, 0)};
    TButton* ok = nullptr;
    int applied = 0;
    TEditDialog() {
        form->SetBounds(150, 150, 240, 120);
        ok = new TButton(form.get());
        ok->SetParent(form.get());
        ok->SetBounds(10, 10, 80, 28);
        ok->SetModalResult(mrOk);
        ok->OnClick = TNotifyEvent([this](TObject*) { ++applied; });
    }
};

// A left click on Control given to its window as the window system gives it.
void clickOn(TWinControl* Control) {
    QWidget* w = Control->Widget();
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(w->window(), w->rect().center()));
}

} // namespace

TEST(EditedFreed, AModalRunEndsAsCancelledWhenWhatItEditsIsFreed) {
    struct Case {
        const char* name;
        bool component; // the edited object is a component, else a string list
        bool removed;   // the form stops editing it before it goes
        bool freedBeforeShowing;
        bool okClickedAfter; // the user clicks OK in the same pass, after it went
    };
    const Case cases[] = {
        {"component", true, false, false, false},
        {"other object", false, false, false, false},
        {"component, OK clicked after it went", true, false, false, true},
        {"other object, freed before the run", false, false, true, false},
        {"component no longer edited", true, true, false, false},
    };
    auto owner = std::make_unique<TEditDialog>();
    owner->form->SetBounds(60, 60, 300, 200);
    owner->form->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditDialog dialog;
        TObject* edited = c.component ? static_cast<TObject*>(new TComponent(nullptr)) : new TStringList;
        dialog.form->AddEdited(edited);
        if (c.removed) dialog.form->RemoveEdited(edited);
        if (c.freedBeforeShowing) FreeObject(std::exchange(edited, nullptr));
        bool ranInLoop = false;
        QTimer::singleShot(0, &dialog.timers, [&] {
            ranInLoop = true;
            if (edited) FreeObject(std::exchange(edited, nullptr));
            if (c.okClickedAfter) clickOn(dialog.ok);
            // A run that goes on is ended by OK.
            QTimer::singleShot(0, &dialog.timers, [&] {
                if (dialog.form->Showing()) clickOn(dialog.ok);
            });
        });
        const int result = dialog.form->ShowModal();
        if (c.removed) {
            EXPECT_EQ(result, mrOk);
            EXPECT_FALSE(dialog.form->EditedFreed());
            EXPECT_EQ(dialog.applied, 1);
        } else {
            EXPECT_EQ(result, mrCancel);
            EXPECT_EQ(dialog.form->ModalResult(), mrCancel);
            EXPECT_TRUE(dialog.form->EditedFreed());
            EXPECT_EQ(dialog.applied, 0);
        }
        EXPECT_EQ(ranInLoop, !c.freedBeforeShowing);
        EXPECT_FALSE(dialog.form->Showing());
        // Every window takes input again, the dialog's own too.
        EXPECT_TRUE(owner->form->Widget()->isEnabled());
        if (dialog.form->HandleAllocated()) {
            EXPECT_TRUE(dialog.form->Widget()->isEnabled());
        }
        EXPECT_EQ(Application->ModalLevel(), 0);
        if (edited) FreeObject(edited);
    }
    clickOn(owner->ok);
    EXPECT_EQ(owner->applied, 1);
}

// A form that edits new objects after the old ones went edits again.
TEST(EditedFreed, ANewEditStartsAfresh) {
    TEditDialog dialog;
    auto* first = new TComponent(nullptr);
    dialog.form->AddEdited(first);
    FreeObject(first);
    EXPECT_TRUE(dialog.form->EditedFreed());
    auto* second = new TComponent(nullptr);
    dialog.form->AddEdited(second);
    EXPECT_FALSE(dialog.form->EditedFreed());
    QTimer::singleShot(0, &dialog.timers, [&] { clickOn(dialog.ok); });
    EXPECT_EQ(dialog.form->ShowModal(), mrOk);
    EXPECT_EQ(dialog.applied, 1);
    FreeObject(second);
}
