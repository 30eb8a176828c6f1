// Modal forms and disabled forms: input that the window system delivers to a form below a
// modal one, or to a disabled form, reaches none of its controls; the modal form is a dialog
// that stays above the form it was opened from.
#include "ControlFixture.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Screen.h"
#include "platform/rtl/Exception.h"

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QWindow* windowOf(TWinControl* Control) {
    return Control->Widget()->window()->windowHandle();
}

// A left click at the centre of Control, given to its window as the window system gives
// it: Qt picks the widget under the point and applies window modality.
void clickOn(TWinControl* Control) {
    QWidget* w = Control->Widget();
    QTest::mouseClick(windowOf(Control), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(w->window(), w->rect().center()));
}

// Keys typed into Form's window as the window system gives them, then the same keys given
// straight to its focused control, as a key already on its way reaches it: Qt's window
// modality holds back only the first kind, so the second shows whether the form itself
// keeps its controls from input.
void typeInto(TCustomForm* Form) {
    for (Qt::Key key : {Qt::Key_X, Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(windowOf(Form), key, Qt::NoModifier);
    if (TWinControl* focused = Form->ActiveControl())
        for (Qt::Key key : {Qt::Key_X, Qt::Key_Return, Qt::Key_Escape})
            QTest::keyClick(focused->Widget(), key, Qt::NoModifier);
}

// A shown form with a button that counts its clicks, an edit holding the focus and a box
// logging the mouse and keys that reach it.
struct TInputForm {
    std::unique_ptr<TForm, Free> form{new TForm(nullptr, 0)};
    TButton* button = nullptr;
    TEdit* edit = nullptr;
    TTestBox* box = nullptr;
    int clicks = 0;
    int keys = 0;
    explicit TInputForm(int Left) {
        RegisterFixtureClasses();
        form->SetBounds(Left, 100, 300, 200);
        button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(10, 10, 100, 30);
        button->OnClick = TNotifyEvent([this](TObject*) { ++clicks; });
        edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 50, 150, 24);
        edit->OnKeyDown = TKeyEvent([this](TObject*, Word&, TShiftState) { ++keys; });
        box = new TTestBox(form.get());
        box->SetName(QStringLiteral("Box"));
        box->SetParent(form.get());
        box->SetBounds(10, 90, 100, 60);
    }
    void show() {
        form->Show();
        form->FocusControl(edit);
    }
    // Clicks on each control and types into the form.
    void poke() {
        clickOn(button);
        clickOn(edit);
        clickOn(box);
        typeInto(form.get());
    }
    // Whether anything reached the controls.
    bool untouched() const { return clicks == 0 && keys == 0 && edit->Text().isEmpty() && Log().isEmpty(); }
};

// Runs Form modally; Body runs inside its loop, then the form closes with mrOk.
int runModal(TCustomForm* Form, const std::function<void()>& Body) {
    QTimer::singleShot(0, [Form, Body] {
        Body();
        Form->SetModalResult(mrOk);
    });
    return Form->ShowModal();
}

} // namespace

TEST(ModalForm, OwnerTakesNoClicksOrKeysWhileTheModalFormRuns) {
    TInputForm owner(100);
    owner.show();
    TInputForm dialog(150);
    Log().clear();
    bool blocked = false;
    EXPECT_EQ(runModal(dialog.form.get(),
                       [&] {
                           owner.poke();
                           blocked = owner.untouched();
                       }),
              mrOk);
    EXPECT_TRUE(blocked) << Log().join(u'|').toStdString() << " clicks " << owner.clicks << " keys "
                         << owner.keys << " text " << owner.edit->Text().toStdString();
    // Once the modal form is gone the owner takes input again.
    clickOn(owner.button);
    owner.form->FocusControl(owner.edit);
    QTest::keyClick(windowOf(owner.form.get()), Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(owner.clicks, 1);
    EXPECT_EQ(owner.edit->Text(), QStringLiteral("x"));
}

TEST(ModalForm, ModalFormOpenedFromAModalFormBlocksBothBelowIt) {
    TInputForm owner(100);
    owner.show();
    TInputForm first(150);
    TInputForm second(200);
    Log().clear();
    bool ownerBlocked = false, firstBlocked = false, firstAlive = false;
    runModal(first.form.get(), [&] {
        first.form->FocusControl(first.edit);
        runModal(second.form.get(), [&] {
            owner.poke();
            first.poke();
            ownerBlocked = owner.untouched();
            firstBlocked = first.untouched();
            // The inner modal form itself takes its clicks.
            clickOn(second.button);
        });
        // Back in the first modal form: it takes input again, the owner still none.
        clickOn(first.button);
        firstAlive = first.clicks == 1;
        clickOn(owner.button);
    });
    EXPECT_TRUE(ownerBlocked);
    EXPECT_TRUE(firstBlocked);
    EXPECT_EQ(second.clicks, 1);
    EXPECT_TRUE(firstAlive);
    EXPECT_EQ(owner.clicks, 0);
}

TEST(ModalForm, DisabledFormTakesNoMouseOrKeyInput) {
    TInputForm form(100);
    form.show();
    Log().clear();
    // Disabled as a whole window (EnableWindow), its controls keep their own Enabled.
    EnableWindow(form.form->Handle(), FALSE);
    form.poke();
    EXPECT_TRUE(form.untouched()) << Log().join(u'|').toStdString();
    EnableWindow(form.form->Handle(), TRUE);
    form.form->FocusControl(form.edit);
    clickOn(form.button);
    EXPECT_EQ(form.clicks, 1);
}

TEST(ModalForm, ModalFormIsADialogAboveTheFormItWasOpenedFrom) {
    TInputForm owner(100);
    owner.show();
    TInputForm dialog(150);
    QWindow* transientParent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    Qt::WindowType type = Qt::Widget;
    runModal(dialog.form.get(), [&] {
        QWidget* w = dialog.form->Widget();
        transientParent = w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
        modality = w->windowModality();
        type = w->windowType();
    });
    EXPECT_EQ(transientParent, windowOf(owner.form.get()));
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(type, Qt::Dialog);
    // Shown again without ShowModal it is the ordinary window it was.
    dialog.form->Show();
    EXPECT_EQ(dialog.form->Widget()->windowModality(), Qt::NonModal);
    EXPECT_EQ(dialog.form->Widget()->windowType(), Qt::Window);
    dialog.form->Hide();
}

// When a modal form closes, the form it was opened over is the active one again and its
// focused control has the keyboard: Focused() says so and typed keys reach it, also after
// a modal form opened from a modal form.
TEST(ModalForm, FormBelowGetsTheKeyboardBackWhenTheModalFormCloses) {
    TInputForm owner(100);
    owner.show();
    TInputForm first(150);
    TInputForm second(200);
    bool firstFocused = false, firstActive = false;
    runModal(first.form.get(), [&] {
        first.form->FocusControl(first.edit);
        runModal(second.form.get(), [&] { second.form->FocusControl(second.edit); });
        firstActive = Screen->ActiveForm() == first.form.get();
        firstFocused = first.edit->Focused();
    });
    EXPECT_TRUE(firstActive);
    EXPECT_TRUE(firstFocused);
    EXPECT_EQ(Screen->ActiveForm(), owner.form.get());
    EXPECT_EQ(Screen->ActiveControl(), owner.edit);
    EXPECT_TRUE(owner.edit->Focused());
    EXPECT_FALSE(first.edit->Focused());
    QTest::keyClick(windowOf(owner.form.get()), Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(owner.edit->Text(), QStringLiteral("x"));
}

// A form below that is freed while the modal form runs is not given the keyboard.
TEST(ModalForm, FormBelowFreedMeanwhileIsLeftAlone) {
    auto owner = std::make_unique<TInputForm>(100);
    owner->show();
    TInputForm dialog(150);
    EXPECT_EQ(runModal(dialog.form.get(), [&] { owner.reset(); }), mrOk);
    EXPECT_EQ(Screen->ActiveForm(), nullptr);
}

TEST(ModalForm, AnExceptionThatEndsTheRunLeavesNoModalWindowBehind) {
    struct Case {
        const char* name;
        std::function<void(TCustomForm*)> raiseFrom;
    };
    const Case cases[] = {
        {"OnCloseQuery",
         [](TCustomForm* f) {
             f->OnCloseQuery =
                 TCloseQueryEvent([](TObject*, bool&) { throw Exception(QStringLiteral("refused")); });
         }},
        {"OnClose",
         [](TCustomForm* f) {
             f->OnClose =
                 TCloseEvent([](TObject*, TCloseAction&) { throw Exception(QStringLiteral("refused")); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TInputForm owner(100);
        owner.show();
        TInputForm dialog(150);
        c.raiseFrom(dialog.form.get());
        EXPECT_THROW(runModal(dialog.form.get(), [] {}), Exception);
        QWidget* w = dialog.form->Widget();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->windowModality(), Qt::NonModal);
        EXPECT_EQ(Application->ModalLevel(), 0);
        // The other windows take input again, and the form runs again once it closes.
        clickOn(owner.button);
        EXPECT_EQ(owner.clicks, 1);
        dialog.form->OnCloseQuery = TCloseQueryEvent();
        dialog.form->OnClose = TCloseEvent();
        EXPECT_EQ(runModal(dialog.form.get(), [] {}), mrOk);
        EXPECT_FALSE(w->isVisible());
    }
}
