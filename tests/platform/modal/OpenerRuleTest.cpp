// Whose a modal loop is. A loop belongs to the button whose click handler opened it, however
// the click came (a program's direct Click(), Enter for the default button or an accelerator
// typed while an edit has the keyboard, a menu item's click): when that button goes (alone or
// with its form) while the loop runs, the loop ends as cancelled and the handler goes no
// further. Anything else going leaves it alone: a sibling, a hidden form, and the edit the key
// came through (the question is the button's; the edit's own key path stops once the handler
// is back). A loop also ends when its own form, dialog or menu goes (with another form that
// owns it): nothing of that is touched afterwards, and the handler that opened it goes on.
// Each kind of loop is the test hook standing for it here, and the real one on an X server.
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Menus.h"
#include "platform/win/MessageBox.h"
#include "tests/support/Hooked.h"
#include "tests/support/RunAsHandler.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// Named, so that in a unity build its helpers do not meet those of other files.
namespace openerrule {

using platform::detail::EControlFreed;

// The form F whose default button B opens the dialogs (the edit S, beside it, has the
// keyboard), and another form O that owns the dialog forms, the common dialogs and the popup
// menu M with its item I.
struct World {
    TForm* F = new TForm(nullptr, 0);
    TButton* B = new TButton(F);
    TEdit* S = new TEdit(F);
    TForm* O = new TForm(nullptr, 0);
    TPopupMenu* M = new TPopupMenu(O);
    TMenuItem* I = new TMenuItem(O);
    TComponentWatch watch{F, B, S, O, M, I};

    World() {
        F->SetBounds(100, 100, 300, 200);
        B->SetParent(F);
        S->SetParent(F);
        B->SetCaption(QStringLiteral("&Go"));
        B->SetDefault(true);
        B->SetBounds(10, 10, 80, 25);
        S->SetBounds(10, 50, 80, 25);
        I->SetCaption(QStringLiteral("Item"));
        M->Items()->Add(I);
        F->Show();
        Application->ProcessMessages();
        S->SetFocus();
    }
    ~World() {
        for (TObject* o : {static_cast<TObject*>(F), static_cast<TObject*>(O)})
            if (watch.Alive(o)) FreeObject(o);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

enum class TReach { Direct, Enter, Accelerator };
enum class TLoopKind { Form, Question, Query, Common, Menu };

// What a case's handler saw: whether its dialog reached the user, what the dialog answered,
// and whether the handler went on past it.
struct Seen {
    bool asked = false;
    bool wentOn = false;
    bool itemClicked = false;
    bool itemWentOn = false;
    bool innerWentOn = false;
    int answer = -1;
};

struct Case {
    const char* name;
    TReach reach;
    // What B's click handler does: opens its dialog, answering Seen::answer.
    std::function<void(World&, Seen&)> open;
    // What other code does while the loop of kind Kind runs.
    std::function<void(World&, TLoopKind)> inside;
    bool wentOn;
    int answer = -1;
    // What else the case checks.
    std::function<void(const Seen&)> check = nullptr;
};

void FreeF(World& W, TLoopKind) {
    FreeObject(W.F);
}
void FreeB(World& W, TLoopKind) {
    FreeObject(W.B);
}
void FreeO(World& W, TLoopKind) {
    FreeObject(W.O);
}
void FreeS(World& W, TLoopKind) {
    FreeObject(W.S);
}

int Ask() {
    return MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0);
}

// A dialog form owned by O, shown modally.
int ShowOwnedByO(World& W) {
    auto* dialog = new TForm(W.O, 0);
    const TComponentWatch watch{dialog};
    const int r = dialog->ShowModal();
    if (watch.Alive(dialog)) FreeObject(dialog);
    return r;
}

// Runs the case: B's click reached as the case says, from a handler of Qt's loop.
Seen RunCase(const Case& C) {
    World w;
    Seen seen;
    const auto hooked = [&](TLoopKind Kind) {
        seen.asked = true;
        if (C.inside) C.inside(w, Kind);
    };
    const Hooked<TShowModalHook> form(&SetShowModalHook, [&](TCustomForm*) {
        hooked(TLoopKind::Form);
        return int(mrOk);
    });
    const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
        hooked(TLoopKind::Question);
        return int(mrOk);
    });
    const Hooked<TInputQueryHook> query(&SetInputQueryHook, [&](const String&, const String&, String&) {
        hooked(TLoopKind::Query);
        return true;
    });
    const Hooked<TCommonDialogHook> common(&SetCommonDialogHook, [&](TCommonDialog*) {
        hooked(TLoopKind::Common);
        return true;
    });
    const Hooked<TPopupMenuHook> menu(&SetPopupMenuHook, [&](TPopupMenu*, int, int) {
        hooked(TLoopKind::Menu);
        return w.I;
    });
    w.B->OnClick = [&](TObject*) {
        C.open(w, seen);
        seen.wentOn = true;
    };
    w.I->OnClick = [&](TObject*) {
        seen.itemClicked = true;
        Ask();
        seen.itemWentOn = true;
    };
    RunAsHandler([&] {
        try {
            if (C.reach == TReach::Direct) {
                w.B->Click();
            } else {
                // The key reaches S, the edit with the keyboard; its form passes Enter on to
                // the default button B, and Alt+G to B as its accelerator.
                QWindow* window = w.F->Widget()->windowHandle();
                if (C.reach == TReach::Enter) {
                    QTest::keyClick(window, Qt::Key_Return, Qt::NoModifier);
                } else {
                    QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
                    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
                }
            }
        } catch (const EControlFreed&) {
        }
    });
    EXPECT_EQ(Application->ModalLevel(), 0);
    return seen;
}

TEST(OpenerRule, ALoopEndsWithTheHandlerThatOpenedItOrWithItsOwnForm) {
    const auto question = [](World&, Seen& S) { S.answer = Ask(); };
    const auto freeSThenAsk = [](World& W, Seen& S) {
        FreeObject(W.S);
        S.answer = Ask();
    };
    const Case cases[] = {
        {"question, opener's form freed", TReach::Direct, question, FreeF, false},
        {"question, opener freed alone, by direct Click()", TReach::Direct, question, FreeB, false},
        {"question, opener freed alone, by accelerator", TReach::Accelerator, question, FreeB, false},
        {"question, opener freed alone, by Enter", TReach::Enter, question, FreeB, false},
        {"question, opener's form freed, by Enter", TReach::Enter, question, FreeF, false},
        // The edit the key came through goes; the button, its handler and its form stay.
        {"question, sibling freed", TReach::Direct, question, FreeS, true, mrOk},
        {"question, edit with the keyboard freed, by Enter", TReach::Enter, question, FreeS, true, mrOk},
        {"question, edit with the keyboard freed, by accelerator", TReach::Accelerator, question, FreeS, true,
         mrOk},
        // The handler rebuilds what held the edit, then asks: the question shows.
        {"question after the handler freed the edit, by Enter", TReach::Enter, freeSThenAsk, nullptr, true, mrOk},
        {"question after the handler freed the edit, by accelerator", TReach::Accelerator, freeSThenAsk, nullptr,
         true, mrOk},
        {"modal form, edit with the keyboard freed, by accelerator", TReach::Accelerator,
         [](World& W, Seen& S) { S.answer = ShowOwnedByO(W); }, FreeS, true, mrOk},
        {"common dialog, edit with the keyboard freed, by Enter", TReach::Enter,
         [](World& W, Seen& S) { S.answer = (new TColorDialog(W.O))->Execute(); }, FreeS, true, true},
        {"question, opener's form hidden", TReach::Direct, question, [](World& W, TLoopKind) { W.F->Hide(); },
         true, mrOk},
        {"input query, opener's form freed", TReach::Direct,
         [](World&, Seen& S) {
             String value;
             S.answer = InputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value);
         },
         FreeF, false},
        {"popup menu, opener freed", TReach::Direct, [](World& W, Seen&) { W.M->Popup(0, 0); }, FreeB, false},
        {"popup menu, chosen item freed", TReach::Direct, [](World& W, Seen&) { W.M->Popup(0, 0); },
         [](World& W, TLoopKind K) {
             if (K == TLoopKind::Menu) FreeObject(W.I);
         },
         true, -1, [](const Seen& S) { EXPECT_FALSE(S.itemClicked) << "the freed item was clicked"; }},
        {"popup menu, freed with its form", TReach::Direct, [](World& W, Seen&) { W.M->Popup(0, 0); },
         [](World& W, TLoopKind K) {
             if (K == TLoopKind::Menu) FreeObject(W.O);
         },
         true},
        // The item's click asks; the item goes with the menu's form while it asks. Its handler
        // unwinds, and so does every handler below it.
        {"question of a menu item, item freed", TReach::Direct, [](World& W, Seen&) { W.M->Popup(0, 0); },
         [](World& W, TLoopKind K) {
             if (K == TLoopKind::Question) FreeObject(W.O);
         },
         false, -1,
         [](const Seen& S) {
             EXPECT_TRUE(S.itemClicked);
             EXPECT_FALSE(S.itemWentOn) << "the freed item's handler went on";
         }},
        {"modal form, opener's form freed", TReach::Direct,
         [](World& W, Seen& S) { S.answer = ShowOwnedByO(W); }, FreeF, false},
        {"modal form, freed with its owner", TReach::Direct, [](World& W, Seen& S) { S.answer = ShowOwnedByO(W); },
         FreeO, true, mrCancel},
        {"common dialog, opener freed alone, by accelerator", TReach::Accelerator,
         [](World& W, Seen& S) { S.answer = (new TColorDialog(W.O))->Execute(); }, FreeB, false},
        {"common dialog, freed with its owner", TReach::Direct,
         [](World& W, Seen& S) { S.answer = (new TColorDialog(W.O))->Execute(); }, FreeO, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Seen seen = RunCase(c);
        EXPECT_TRUE(seen.asked) << "the dialog did not show";
        EXPECT_EQ(seen.wentOn, c.wentOn);
        if (seen.wentOn) {
            EXPECT_EQ(seen.answer, c.answer);
        }
        if (c.check) c.check(seen);
    }
}

TEST(OpenerRule, AQuestionAskedAfterItsHandlersFormWentDoesNotShow) {
    const Seen seen = RunCase({"", TReach::Direct,
                           [](World& W, Seen& S) {
                               FreeObject(W.F);
                               S.answer = Ask();
                           },
                           nullptr, false});
    EXPECT_FALSE(seen.asked);
    EXPECT_FALSE(seen.wentOn);
}

// The real dialogs, each asked by a handler that freed its own form first: none shows (a box
// left up is closed by the test, and fails it), and the handler goes no further.
TEST(OpenerRule, ARealDialogAskedAfterItsHandlersFormWentDoesNotShow) {
    struct RealCase {
        const char* name;
        std::function<void()> ask;
    };
    const RealCase cases[] = {
        {"message box", [] { MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0); }},
        {"input query",
         [] {
             String value;
             InputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value);
         }},
        {"colour dialog",
         [] {
             TColorDialog dialog(nullptr);
             dialog.Execute();
         }},
    };
    // The message box the program shows, not the one that writes to standard error.
    const Hooked<TMessageBoxHook> box(&SetMessageBoxHook, nullptr);
    InstallDialogMessageBox();
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        bool shown = false, wentOn = false;
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* top = QApplication::activeModalWidget()) {
                shown = true;
                top->close();
            }
        });
        closer.start();
        w.B->OnClick = [&](TObject*) {
            // What the handler uses after freeing its form (and with it this handler) is on
            // the stack.
            const std::function<void()> ask = c.ask;
            bool& went = wentOn;
            FreeObject(w.F);
            ask();
            went = true;
        };
        RunAsHandler([&] {
            try {
                w.B->Click();
            } catch (const EControlFreed&) {
            }
        });
        EXPECT_FALSE(shown) << "the dialog showed after its opener went";
        EXPECT_FALSE(wentOn);
        EXPECT_EQ(Application->ModalLevel(), 0);
    }
}

TEST(OpenerRule, ANestedDialogBelongsToItsOwnOpener) {
    // B opens a dialog form whose button asks a question; B's form goes under the question.
    // The question's opener is still there: answered, its handler goes on; B's handler,
    // whose form went, does not.
    Seen seen;
    World w;
    TForm* dialog = new TForm(nullptr, 0);
    auto* ask = new TButton(dialog);
    ask->SetParent(dialog);
    ask->OnClick = [&](TObject*) {
        seen.answer = Ask();
        seen.innerWentOn = true;
    };
    const Hooked<TShowModalHook> form(&SetShowModalHook, [&](TCustomForm*) {
        ask->Click();
        return int(mrOk);
    });
    const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
        FreeObject(w.F);
        return int(mrYes);
    });
    w.B->OnClick = [&](TObject*) {
        dialog->ShowModal();
        seen.wentOn = true;
    };
    RunAsHandler([&] {
        try {
            w.B->Click();
        } catch (const EControlFreed&) {
        }
    });
    EXPECT_TRUE(seen.innerWentOn);
    EXPECT_EQ(seen.answer, mrYes);
    EXPECT_FALSE(seen.wentOn);
    FreeObject(dialog);
}

// The real loops, on an X server: what goes under them ends them by itself.
TEST(OpenerRule, TheRealLoopsEndWhenTheirOwnFormDialogOrMenuGoes) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
    struct RealCase {
        const char* name;
        std::function<QWidget*()> top;
        std::function<void(World&, Seen&)> open;
        int cancelled;
    };
    const RealCase cases[] = {
        {"modal form", &QApplication::activeModalWidget, [](World& W, Seen& S) { S.answer = ShowOwnedByO(W); },
         mrCancel},
        {"colour dialog", &QApplication::activeModalWidget,
         [](World& W, Seen& S) { S.answer = (new TColorDialog(W.O))->Execute(); }, false},
        {"popup menu", &QApplication::activePopupWidget,
         [](World& W, Seen& S) {
             W.M->Popup(120, 120);
             S.answer = 0;
         },
         0},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        Seen seen;
        // Once the loop's window is up, O goes with what it owns; a loop left up after a
        // while is closed by the test, and fails it.
        QObject context;
        int polls = 0;
        bool leftUp = false;
        std::function<void()> poll = [&] {
            QWidget* top = c.top();
            if (!seen.asked) {
                if (top && top->isVisible()) {
                    seen.asked = true;
                    FreeObject(w.O);
                }
            } else if (top && ++polls > 200) {
                leftUp = true;
                top->close();
                return;
            }
            if (top || !seen.asked) QTimer::singleShot(5, &context, poll);
        };
        QTimer::singleShot(5, &context, poll);
        w.B->OnClick = [&](TObject*) {
            c.open(w, seen);
            seen.wentOn = true;
        };
        RunAsHandler([&] { w.B->Click(); });
        EXPECT_TRUE(seen.asked);
        EXPECT_FALSE(leftUp) << "the loop did not end when its own window's owner went";
        EXPECT_TRUE(seen.wentOn);
        EXPECT_EQ(seen.answer, c.cancelled);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

} // namespace openerrule
