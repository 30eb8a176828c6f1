// A key or focus handler that frees its own control, or the form it is on: the key and focus
// paths stop at once, whatever the kind of control, and the form left (when it is) works on.
// Keys and clicks go to the window as the window system gives them.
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

namespace {

enum class TPath { KeyDown, KeyPress, TabEnter, MouseEnter };
enum class TKind { Edit, Memo, ListBox };

const char* PathName(TPath P) {
    switch (P) {
    case TPath::KeyDown:
        return "OnKeyDown";
    case TPath::KeyPress:
        return "OnKeyPress";
    case TPath::TabEnter:
        return "OnEnter by Tab";
    case TPath::MouseEnter:
        return "OnEnter by a mouse press";
    }
    return "";
}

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

TEST(HandlerFreesControl, KeyAndFocusPathsStopAtOnce) {
    const TPath paths[] = {TPath::KeyDown, TPath::KeyPress, TPath::TabEnter, TPath::MouseEnter};
    const TKind kinds[] = {TKind::Edit, TKind::Memo, TKind::ListBox};
    for (TPath path : paths)
        for (TKind kind : kinds)
            for (bool freeForm : {false, true}) {
                SCOPED_TRACE(testing::Message() << PathName(path) << ", " << KindName(kind) << ", frees "
                                                << (freeForm ? "its form" : "itself"));
                auto* form = new TForm(nullptr, 0);
                form->SetBounds(100, 100, 300, 200);
                auto* before = new TButton(form);
                before->SetParent(form);
                before->SetBounds(10, 10, 80, 28);
                TWinControl* target = MakeControl(kind, form);
                form->Show();
                // The active window, so that Qt itself gives the focus on a press.
                QApplication::setActiveWindow(form->Widget());
                form->FocusControl(path == TPath::TabEnter || path == TPath::MouseEnter ? before : target);
                const TComponentWatch watch{form, target};
                int handled = 0;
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
                case TPath::TabEnter:
                case TPath::MouseEnter:
                    target->OnEnter = TNotifyEvent([&](TObject*) { freeIt(); });
                    break;
                }
                QWindow* window = form->Widget()->windowHandle();
                switch (path) {
                case TPath::KeyDown:
                    QTest::keyClick(window, Qt::Key_Down, Qt::NoModifier);
                    break;
                case TPath::KeyPress:
                    QTest::keyClick(window, Qt::Key_B, Qt::NoModifier);
                    break;
                case TPath::TabEnter:
                    QTest::keyClick(window, Qt::Key_Tab, Qt::NoModifier);
                    break;
                case TPath::MouseEnter: {
                    QWidget* w = target->Widget();
                    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                                      w->mapTo(w->window(), QPoint(20, 10)));
                    break;
                }
                }
                EXPECT_EQ(handled, 1);
                EXPECT_FALSE(watch.Alive(target));
                EXPECT_EQ(watch.Alive(form), !freeForm);
                EXPECT_NE(Screen->ActiveControl(), target);
                Application->ProcessMessages();
                if (watch.Alive(form)) {
                    // The form left works on: its other control takes the keyboard and a click.
                    int clicks = 0;
                    before->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
                    form->FocusControl(before);
                    QTest::keyClick(window, Qt::Key_Space, Qt::NoModifier);
                    EXPECT_EQ(clicks, 1);
                    FreeObject(form);
                }
            }
}
