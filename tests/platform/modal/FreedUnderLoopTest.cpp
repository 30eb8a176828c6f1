// What goes while a popup menu or a modal form shows, each checked where the fault would be
// rather than by the crash it would cause: the item chosen in a popup menu, freed while the
// menu showed, is not clicked; a form freed under its own modal loop is not touched once the
// loop has ended; a menu item freed while its menu shows does not end the menu. The freed item
// and form leave their storage behind, and a live stand-in of their class takes their place
// in it: code that reaches the freed object reaches the stand-in, which counts it.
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
#include <new>
#include <set>

// Named, so that in a unity build its helpers do not meet those of other files.
namespace freedunderloop {

// Each reach of a freed object's stand-in.
int g_touches = 0;
// The stand-ins living in freed objects' storage, freed when the test is done.
std::set<TObject*> g_standIns;

// Frees the stand-ins (and the storage they hold) when it goes.
struct StandInsFreed {
    StandInsFreed() { g_touches = 0; }
    ~StandInsFreed() {
        for (TObject* o : std::set<TObject*>(g_standIns)) {
            g_standIns.erase(o);
            o->BeforeDestruction();
            o->~TObject();
            ::operator delete(static_cast<void*>(o));
        }
    }
};

// Storage of T that outlives the object: freed, the object leaves a stand-in of its class in
// its place (a stand-in freed again is a reach too, and leaves another).
template <class T> void KeptDelete(void* P) {
    if (g_standIns.erase(static_cast<TObject*>(static_cast<T*>(P))) > 0) ++g_touches;
    g_standIns.insert(::new (P) T(nullptr, true));
}

class TKeptItem : public TMenuItem {
public:
    explicit TKeptItem(TComponent* AOwner, bool StandIn = false) : TMenuItem(AOwner), FStandIn(StandIn) {}
    void Click() override {
        if (FStandIn)
            ++g_touches;
        else
            TMenuItem::Click();
    }
    static void operator delete(void* P) { KeptDelete<TKeptItem>(P); }

private:
    bool FStandIn;
};

class TKeptForm : public TForm {
public:
    explicit TKeptForm(TComponent* AOwner, bool StandIn = false) : TForm(AOwner, 0), FStandIn(StandIn) {}
    void SetVisible(bool Value) override {
        if (FStandIn)
            ++g_touches;
        else
            TForm::SetVisible(Value);
    }
    static void operator delete(void* P) { KeptDelete<TKeptForm>(P); }

protected:
    void DoClose(TCloseAction& Action) override {
        if (FStandIn)
            ++g_touches;
        else
            TForm::DoClose(Action);
    }
    void DoHide() override {
        if (FStandIn)
            ++g_touches;
        else
            TForm::DoHide();
    }

private:
    bool FStandIn;
};

TEST(FreedUnderLoop, TheChosenItemOfAPopupMenuFreedWhileItShowedIsNotClicked) {
    const StandInsFreed standIns;
    auto* owner = new TForm(nullptr, 0);
    auto* menu = new TPopupMenu(owner);
    TMenuItem* item = new TKeptItem(owner);
    menu->Items()->Add(item);
    const Hooked<TPopupMenuHook> hook(&SetPopupMenuHook, [&](TPopupMenu*, int, int) {
        FreeObject(item);
        return item;
    });
    RunAsHandler([&] { menu->Popup(0, 0); });
    EXPECT_EQ(g_touches, 0) << "the freed item was clicked";
    FreeObject(owner);
}

TEST(FreedUnderLoop, AFormFreedUnderItsOwnModalLoopIsNotTouchedAfter) {
    const StandInsFreed standIns;
    auto* owner = new TForm(nullptr, 0);
    TForm* form = new TKeptForm(owner);
    form->SetBounds(100, 100, 200, 120);
    int result = -1;
    RunAsHandler([&] {
        // Once the loop runs, the form goes with its owner.
        QTimer::singleShot(0, [&] { FreeObject(owner); });
        result = form->ShowModal();
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(g_touches, 0) << "the freed form was touched after its loop";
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
