// Dialogs that name the control the keyboard starts in: opened as the user opens them, the
// keys the window system delivers (to the application's focus widget) reach that control.
#include "EditorBaseTestSupport.h"
#include "EditorPagesTestSupport.h"

#include "chart/editor/BrushDialog.h"
#include "chart/editor/FormTeeTitle.h"
#include "chart/editor/FormTeeWall.h"
#include "chart/editor/StringsEditor.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace editortest;

namespace {

struct TKey {
    int key;
    QString text;
};

// Keys as the window system delivers them: each to the widget that has the application's
// focus then. False when no widget has it (the keys are lost).
bool TypeToFocus(const std::vector<TKey>& Keys) {
    for (const TKey& k : Keys) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) return false;
        QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
        QCoreApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
        QCoreApplication::sendEvent(focus, &release);
        Application->ProcessMessages();
    }
    return true;
}

class DialogKeyboard : public EditorPageFixture {};

// Each dialog opened by a click on its page's button: the keys typed once it shows reach
// its named control (the memo keeps its Return, the style list moves down) and the dialog
// stays open; its OK then gives the page's object what was typed.
TEST_F(DialogKeyboard, NamedControlTakesTheTypedKeys) {
    chart->Title()->Text()->Clear();
    auto* title = new TFormTeeTitle(form, chart->Title(), chart);
    title->AfterConstruction();
    title->SetParent(form);
    title->SetBounds(300, 0, 460, 420);
    title->Show();
    chart->Walls()->Left()->Brush()->SetStyle(bsSolid);
    auto* wall = new TFormTeeWall(form, chart->Walls()->Left());
    wall->AfterConstruction();
    wall->SetParent(form);
    wall->SetBounds(300, 0, 460, 420);

    const struct {
        const char* name;
        std::function<void()> open;
        std::vector<TKey> keys;
        std::function<void(TCustomForm*)> whileOpen;
        std::function<void()> afterOk;
    } cases[] = {
        {"Text Editor from Titles > Edit...",
         [&] {
             title->BringToFront();
             title->Show();
             Click(title->Button1);
         },
         {{Qt::Key_A, QStringLiteral("a")},
          {Qt::Key_B, QStringLiteral("b")},
          {Qt::Key_Return, QStringLiteral("\r")},
          {Qt::Key_C, QStringLiteral("c")}},
         [](TCustomForm* dialog) {
             auto* editor = dynamic_cast<TStringsEditor*>(dialog);
             ASSERT_TRUE(editor);
             ASSERT_EQ(editor->Memo1->Lines()->Count(), 2);
             EXPECT_EQ(editor->Memo1->Lines()->Strings(0), QStringLiteral("ab"));
             EXPECT_EQ(editor->Memo1->Lines()->Strings(1), QStringLiteral("c"));
         },
         [&] {
             ASSERT_EQ(chart->Title()->Text()->Count(), 2);
             EXPECT_EQ(chart->Title()->Text()->Strings(0), QStringLiteral("ab"));
             EXPECT_EQ(chart->Title()->Text()->Strings(1), QStringLiteral("c"));
         }},
        {"Pattern dialog from Walls > Pattern...",
         [&] {
             title->Hide();
             wall->BringToFront();
             wall->Show();
             Click(wall->BWallBrush);
         },
         {{Qt::Key_Down, QString()}},
         [](TCustomForm* dialog) {
             auto* brush = dynamic_cast<TBrushDialog*>(dialog);
             ASSERT_TRUE(brush);
             EXPECT_EQ(brush->LStyle->ItemIndex(), 1);
         },
         [&] { EXPECT_EQ(chart->Walls()->Left()->Brush()->Style(), TBrushStyle(1)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            TCustomForm* dialog = Screen->ActiveForm();
            // Typed once the window system made the dialog the active window.
            if (!dialog || dialog == form || !dialog->Visible() || seen) return;
            if (QApplication::activeWindow() != dialog->Widget()) return;
            seen = true;
            EXPECT_TRUE(TypeToFocus(c.keys)) << "no widget has the keyboard";
            EXPECT_TRUE(dialog->Visible()) << "a key closed the dialog";
            EXPECT_EQ(dialog->ModalResult(), mrNone);
            c.whileOpen(dialog);
            dialog->SetModalResult(mrOk);
        });
        poll.start();
        // A dialog that never becomes the active window is closed after a few seconds.
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [&] {
            if (TCustomForm* dialog = Screen->ActiveForm(); dialog && dialog != form)
                dialog->SetModalResult(mrCancel);
        });
        limit.start(5000);
        c.open();
        poll.stop();
        ASSERT_TRUE(seen);
        c.afterOk();
    }
}

} // namespace
