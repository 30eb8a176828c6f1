// A key, focus or change handler that frees its own control, or the form it is on, or a handler of the
// form that frees the focused control (the form's preview of a key, a dialog key or an
// accelerator the form is asked about): the key and focus paths stop at once, whatever the
// kind of control, and the form left (when it is) works on. Keys and clicks go to the window
// as the window system gives them.
#include "ControlFixture.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Screen.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The eleven ways a handler is reached: the control's own key events, its OnEnter by Tab or by a
// mouse press, the form's key preview, the form's dialog-key and accelerator messages, and a
// change. For each one the test below picks which handler frees and which key or click sets it
// off.
enum class TPath {
    KeyDown,
    KeyPress,
    KeyUp,
    TabEnter,
    MouseEnter,
    PreviewKeyDown,
    PreviewKeyPress,
    PreviewKeyUp,
    DialogKey,
    DialogChar,
    Change
};
// The three kinds of control the handler sits on; each path is run on every one of them.
enum class TKind { Edit, Memo, ListBox };

// Names a path for the trace; a value outside the enum falls past the switch, which has no
// default, and gives an empty string.
const char* PathName(TPath P) {
    switch (P) {
    case TPath::KeyDown:
        return "OnKeyDown";
    case TPath::KeyPress:
        return "OnKeyPress";
    case TPath::KeyUp:
        return "OnKeyUp";
    case TPath::PreviewKeyDown:
        return "the form's preview OnKeyDown";
    case TPath::PreviewKeyPress:
        return "the form's preview OnKeyPress";
    case TPath::PreviewKeyUp:
        return "the form's preview OnKeyUp";
    case TPath::DialogKey:
        return "the form's dialog key (Tab)";
    case TPath::DialogChar:
        return "the form's accelerator (Alt+B)";
    case TPath::TabEnter:
        return "OnEnter by Tab";
    case TPath::MouseEnter:
        return "OnEnter by a mouse press";
    case TPath::Change:
        return "OnChange by a typed letter (a list box's OnClick by Down)";
    }
    return "";
}

// Names a kind for the trace, with an empty string for a value outside the enum.
const char* KindName(TKind K) {
    switch (K) {
    case TKind::Edit:
        return "edit";
    case TKind::Memo:
        return "memo";
    case TKind::ListBox:
        return "list box";
    }
    return "";
}

// A form whose answer to one message a test takes over: the form's dialog keys or its
// accelerators, which it is asked about before the focused control handles a key.
class THookForm : public TForm {
public:
    THookForm() : TForm(nullptr, 0) {}
    // A message is taken over only when Hooked matches and OnHooked is set; with OnHooked empty
    // every message goes to TForm::Dispatch.
    UINT Hooked = 0;
    std::function<void()> OnHooked;
    // The hooked message never reaches TForm::Dispatch. The result is set before OnHooked, and
    // nothing after the call touches the form, because the handler may have freed it.
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == Hooked && OnHooked) {
            // Not taken: the key goes on to the control, unless the path sees it gone.
            Message.Result = 0;
            OnHooked();
            return;
        }
        TForm::Dispatch(Message);
    }
};

// Makes the control owned by and parented on Form, below the button (which ends at 38), with
// something for a key to act on: text for the edit, two lines for the memo, and two items for the
// list box with the first one selected, so that Down moves the selection.
TWinControl* MakeControl(TKind Kind, TForm* Form) {
    TWinControl* c = nullptr;
    switch (Kind) {
    case TKind::Edit: {
        auto* e = new TEdit(Form);
        e->SetText(QStringLiteral("some text"));
        c = e;
        break;
    }
    case TKind::Memo: {
        auto* m = new TMemo(Form);
        m->Lines()->Add(QStringLiteral("first"));
        m->Lines()->Add(QStringLiteral("second"));
        c = m;
        break;
    }
    case TKind::ListBox: {
        auto* l = new TListBox(Form);
        c = l;
        break;
    }
    }
    c->SetParent(Form);
    c->SetBounds(10, 50, 160, 60);
    if (auto* l = dynamic_cast<TListBox*>(c)) {
        l->Items()->Add(QStringLiteral("alpha"));
        l->Items()->Add(QStringLiteral("beta"));
        l->SetItemIndex(0);
    }
    return c;
}

} // namespace

// Each path is run on each kind, once freeing the control and once its form (11 × 3 × 2 = 66
// runs), each on a new form. A run checks that the handler ran once, that what it freed is gone,
// that the screen's active control is not the target, and that a form left behind still takes
// keys.
TEST(HandlerFreesControl, KeyAndFocusPathsStopAtOnce) {
    const TPath paths[] = {TPath::KeyDown,         TPath::KeyPress,     TPath::KeyUp,
                           TPath::TabEnter,        TPath::MouseEnter,   TPath::PreviewKeyDown,
                           TPath::PreviewKeyPress, TPath::PreviewKeyUp, TPath::DialogKey,
                           TPath::DialogChar,      TPath::Change};
    const TKind kinds[] = {TKind::Edit, TKind::Memo, TKind::ListBox};
    // A window that stays, to let go of Alt (the keyboard's state is the last key event's).
    std::unique_ptr<TForm, Free> stays(new TForm(nullptr, 0));
    // Right of the test forms, which span 100 to 400, so the two never overlap.
    stays->SetBounds(420, 100, 100, 60);
    stays->Show();
    for (TPath path : paths)
        for (TKind kind : kinds)
            for (bool freeForm : {false, true}) {
                SCOPED_TRACE(testing::Message() << PathName(path) << ", " << KindName(kind) << ", frees "
                                                << (freeForm ? "its form" : "itself"));
                // A new form each run; it is freed by the handler or at the end of the run.
                auto* form = new THookForm;
                form->SetBounds(100, 100, 300, 200);
                auto* before = new TButton(form);
                before->SetParent(form);
                before->SetBounds(10, 10, 80, 28);
                TWinControl* target = MakeControl(kind, form);
                form->Show();
                // The active window, so that Qt itself gives the focus on a press.
                QApplication::setActiveWindow(form->Widget());
                // For the two OnEnter paths the focus starts on the button, so that Tab or the
                // press moves it onto the target and fires OnEnter. On every other path the target
                // already holds it, so the key goes to it.
                form->FocusControl(path == TPath::TabEnter || path == TPath::MouseEnter ? before : target);
                // Answers whether form or target still lives after the handler may have freed
                // them, without touching either pointer.
                const TComponentWatch watch{form, target};
                int handled = 0;
                // The count must end at 1, so a path that runs the handler twice, or never, fails.
                // Freeing the form also frees the target it owns, as the checks below expect.
                auto freeIt = [&] {
                    ++handled;
                    if (freeForm)
                        FreeObject(form);
                    else
                        FreeObject(target);
                };
                switch (path) {
                case TPath::KeyDown:
                    target->OnKeyDown = TKeyEvent([&](TObject*, Word&, TShiftState) { freeIt(); });
                    break;
                case TPath::KeyPress:
                    target->OnKeyPress = TKeyPressEvent([&](TObject*, QChar&) { freeIt(); });
                    break;
                case TPath::KeyUp:
                    target->OnKeyUp = TKeyEvent([&](TObject*, Word&, TShiftState) { freeIt(); });
                    break;
                case TPath::TabEnter:
                case TPath::MouseEnter:
                    target->OnEnter = TNotifyEvent([&](TObject*) { freeIt(); });
                    break;
                case TPath::PreviewKeyDown:
                    form->SetKeyPreview(true);
                    form->OnKeyDown = TKeyEvent([&](TObject*, Word&, TShiftState) { freeIt(); });
                    break;
                case TPath::PreviewKeyPress:
                    form->SetKeyPreview(true);
                    form->OnKeyPress = TKeyPressEvent([&](TObject*, QChar&) { freeIt(); });
                    break;
                case TPath::PreviewKeyUp:
                    form->SetKeyPreview(true);
                    form->OnKeyUp = TKeyEvent([&](TObject*, Word&, TShiftState) { freeIt(); });
                    break;
                // The form is asked about Tab as a dialog key before the control handles it, and
                // the hook frees at that point.
                case TPath::DialogKey:
                    form->Hooked = CM_DIALOGKEY;
                    form->OnHooked = freeIt;
                    break;
                case TPath::DialogChar:
                    form->Hooked = CM_DIALOGCHAR;
                    form->OnHooked = freeIt;
                    break;
                // The edit and the memo free on OnChange, and the list box frees on OnClick.
                case TPath::Change:
                    if (auto* e = dynamic_cast<TCustomEdit*>(target))
                        e->OnChange = TNotifyEvent([&](TObject*) { freeIt(); });
                    else
                        dynamic_cast<TListBox*>(target)->OnClick = TNotifyEvent([&](TObject*) { freeIt(); });
                    break;
                }
                // Taken while the form surely lives and used again for the check on the form left
                // behind. Keys and clicks go to this top-level window, so they take the whole path
                // down to the control.
                QWindow* window = form->Widget()->windowHandle();
                switch (path) {
                case TPath::KeyDown:
                case TPath::KeyUp:
                case TPath::PreviewKeyDown:
                case TPath::PreviewKeyUp:
                    // keyClick sends a press and a release, so the same Down serves both the
                    // KeyDown and the KeyUp paths.
                    QTest::keyClick(window, Qt::Key_Down, Qt::NoModifier);
                    break;
                case TPath::KeyPress:
                case TPath::PreviewKeyPress:
                    // A letter, so that a character and with it a KeyPress comes.
                    QTest::keyClick(window, Qt::Key_B, Qt::NoModifier);
                    break;
                case TPath::Change:
                    // A letter changes the edit's or memo's text; Down moves the list box from
                    // alpha to beta.
                    QTest::keyClick(window, kind == TKind::ListBox ? Qt::Key_Down : Qt::Key_B, Qt::NoModifier);
                    break;
                case TPath::DialogKey:
                case TPath::TabEnter:
                    QTest::keyClick(window, Qt::Key_Tab, Qt::NoModifier);
                    break;
                case TPath::DialogChar:
                    QTest::keyClick(window, Qt::Key_B, Qt::AltModifier);
                    // The form may be gone by now, so Alt is let go through the window that stays.
                    QTest::keyRelease(stays->Widget()->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
                    break;
                case TPath::MouseEnter: {
                    QWidget* w = target->Widget();
                    // The point is 20,10 inside the target, mapped to the form's window, since the
                    // click goes to the top-level window.
                    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                      w->mapTo(w->window(), QPoint(20, 10)));
                    break;
                }
                }
                EXPECT_EQ(handled, 1);
                EXPECT_FALSE(watch.Alive(target));
                EXPECT_EQ(watch.Alive(form), !freeForm);
                EXPECT_NE(Screen->ActiveControl(), target);
                // Lets whatever the path queued run before the check on the form left behind.
                Application->ProcessMessages();
                if (watch.Alive(form)) {
                    // The form left works on: its other control takes the keyboard and a click.
                    form->SetKeyPreview(false);
                    form->OnHooked = nullptr;
                    int clicks = 0;
                    before->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
                    form->FocusControl(before);
                    // Space on the focused button clicks it.
                    QTest::keyClick(window, Qt::Key_Space, Qt::NoModifier);
                    EXPECT_EQ(clicks, 1);
                    FreeObject(form);
                }
            }
}
