// What goes while a popup menu or a modal form shows: the item chosen in a popup menu, freed
// while the menu showed, is not clicked; a form freed under its own modal loop is not touched
// once the loop has ended; a menu item freed while its menu shows does not end the menu. The
// objects are really freed: a reach of one after is a use after free, which the sanitizers
// report.
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Menus.h"
#include "tests/support/Hooked.h"
#include "tests/support/RunAsHandler.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// Named, so that in a unity build its helpers do not meet those of other files.
namespace freedunderloop {

TEST(FreedUnderLoop, TheChosenItemOfAPopupMenuFreedWhileItShowedIsNotClicked) {
    auto* owner = new TForm(nullptr, 0);
    auto* menu = new TPopupMenu(owner);
    auto* item = new TMenuItem(owner);
    menu->Items()->Add(item);
    int clicks = 0;
    item->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    const Hooked<TPopupMenuHook> hook(&SetPopupMenuHook, [&](TPopupMenu*, int, int) {
        FreeObject(item);
        return item;
    });
    RunAsHandler([&] { menu->Popup(0, 0); });
    EXPECT_EQ(clicks, 0) << "the freed item was clicked";
    FreeObject(owner);
}

// The form goes with its owner once its loop runs; its close steps, which would run when the
// loop ends, must not.
TEST(FreedUnderLoop, AFormFreedUnderItsOwnModalLoopIsNotTouchedAfter) {
    auto* owner = new TForm(nullptr, 0);
    auto* form = new TForm(owner, 0);
    form->SetBounds(100, 100, 200, 120);
    int closeSteps = 0;
    form->OnCloseQuery = TCloseQueryEvent([&](TObject*, bool&) { ++closeSteps; });
    form->OnClose = TCloseEvent([&](TObject*, TCloseAction&) { ++closeSteps; });
    form->OnHide = TNotifyEvent([&](TObject*) { ++closeSteps; });
    int result = -1;
    RunAsHandler([&] {
        QTimer::singleShot(0, [&] { FreeObject(owner); });
        result = form->ShowModal();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(closeSteps, 0) << "the freed form's close steps ran";
    EXPECT_EQ(Application->ModalLevel(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The real menu: an item other than the one chosen goes while it shows; the menu stays up, and
// the item then chosen is clicked.
TEST(FreedUnderLoop, AMenuItemFreedWhileItsMenuShowsDoesNotEndTheMenu) {
    auto* owner = new TForm(nullptr, 0);
    const TComponentWatch watch{owner};
    auto* menu = new TPopupMenu(owner);
    auto* gone = new TMenuItem(owner);
    auto* chosen = new TMenuItem(owner);
    gone->SetCaption(QStringLiteral("Gone"));
    chosen->SetCaption(QStringLiteral("Chosen"));
    menu->Items()->Add(gone);
    menu->Items()->Add(chosen);
    int clicks = 0;
    chosen->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    bool upAfterFree = false, freed = false;
    QObject context;
    std::function<void()> poll = [&] {
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!shown) {
            QTimer::singleShot(1, &context, poll);
            return;
        }
        if (!freed) {
            freed = true;
            FreeObject(gone);
            QTimer::singleShot(1, &context, poll);
            return;
        }
        upAfterFree = shown->isVisible();
        for (QAction* a : shown->actions())
            if (a->text() == QStringLiteral("Chosen")) shown->setActiveAction(a);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(shown, &enter);
    };
    QTimer::singleShot(1, &context, poll);
    RunAsHandler([&] { menu->Popup(120, 120); });
    EXPECT_TRUE(freed);
    EXPECT_TRUE(upAfterFree) << "the menu ended when one of its items went";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    if (watch.Alive(owner)) FreeObject(owner);
}

} // namespace freedunderloop
