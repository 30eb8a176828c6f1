// The focus rectangle follows the focus: Tab moving from control to control repaints the
// one that lost it and the one that gained it, buttons, check boxes and lists alike.
#include "ControlFixture.h"

#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ListBox.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
using FocusRect = ShownFormTest<300, 200>;

// The control's window as it shows now.
QImage shot(TWinControl* c) {
    QCoreApplication::processEvents();
    return c->Widget()->grab().toImage();
}
} // namespace

TEST_F(FocusRect, TabRepaintsTheControlsTheFocusLeavesAndReaches) {
    auto* first = make<TButton>(10, 10, 80, 25);
    first->SetCaption(QStringLiteral("First"));
    auto* button = make<TButton>(10, 40, 80, 25);
    button->SetCaption(QStringLiteral("Second"));
    auto* check = make<TCheckBox>(10, 70, 100, 20);
    check->SetCaption(QStringLiteral("Check"));
    auto* list = make<TListBox>(10, 100, 100, 60);
    list->Items()->Add(QStringLiteral("Row"));
    first->SetFocus();
    std::vector<TWinControl*> order{button, check, list};
    for (TWinControl* c : order) {
        const QImage before = shot(c);
        SendKey(form.get()->ActiveControl(), Qt::Key_Tab);
        ASSERT_TRUE(c->Focused()) << c->ClassName().toStdString();
        EXPECT_NE(shot(c), before) << c->ClassName().toStdString() << " shows no focus rectangle";
    }
    const QImage listFocused = shot(list);
    first->SetFocus();
    EXPECT_NE(shot(list), listFocused);
}
