// A handler that runs the messages while it waits (ProcessMessages, HandleMessage) does not
// own what those messages run. A button W of form F waits so; meanwhile the user clicks a
// button Q of another form G, whose handler asks a question (a message box, a modal form, an
// input query, a common dialog, a popup menu). When F goes under the question, the question is
// Q's alone: it is answered and Q's handler goes on, while W's handler stops once the pass is
// back to it. When G goes instead, Q's question ends and Q's handler goes no further, while W
// goes on waiting and then past its wait. The same holds for W's form or W alone going inside
// the pass without a question. Each question is its test hook here, and a real message box and
// a real modal form on an X server.
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Menus.h"
#include "platform/win/MessageBox.h"
#include "tests/support/Hooked.h"
#include "tests/support/RunAsHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

// Named, so that in a unity build its helpers do not meet those of other files.
namespace nestedpass {

using platform::detail::EControlFreed;

// F with the waiting button W, G with the asking button Q, and O, which owns the dialog form
// D, the popup menu M with its item I and the colour dialog C.
struct World {
    TForm* F = new TForm(nullptr, 0);
    TButton* W = new TButton(F);
    TForm* G = new TForm(nullptr, 0);
    TButton* Q = new TButton(G);
    TForm* O = new TForm(nullptr, 0);
    TForm* D = new TForm(O, 0);
    TPopupMenu* M = new TPopupMenu(O);
    TMenuItem* I = new TMenuItem(O);
    TColorDialog* C = new TColorDialog(O);
    TComponentWatch watch{F, W, G, Q, O};

    World() {
        F->SetBounds(100, 100, 240, 120);
        G->SetBounds(400, 100, 240, 120);
        D->SetBounds(250, 300, 200, 120);
        W->SetParent(F);
        W->SetBounds(10, 10, 80, 25);
        Q->SetParent(G);
        Q->SetBounds(10, 10, 80, 25);
        I->SetCaption(QStringLiteral("Item"));
        M->Items()->Add(I);
        F->Show();
        G->Show();
        Application->ProcessMessages();
    }
    ~World() {
        for (TForm* f : {F, G, O})
            if (watch.Alive(f)) FreeObject(f);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

// A left click at the centre of Control, given to its window as the window system gives it.
void ClickOn(TWinControl* Control) {
    QWidget* w = Control->Widget();
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(w->window(), w->rect().center()));
}

enum class TPump { ProcessMessages, HandleMessage };
const char* Name(TPump P) {
    return P == TPump::ProcessMessages ? "ProcessMessages" : "HandleMessage";
}

// What happened: whether W's handler pumped and went on past its wait, whether what ran inside
// the pass was done, whether Q's question was asked, what it answered and whether Q's handler
// went on past it.
struct Seen {
    bool waiting = false;
    bool waiterWentOn = false;
    bool insideDone = false;
    bool asked = false;
    int answer = -1;
    bool askerWentOn = false;
};

// W's handler: runs Inside from the first pass of its wait, then pumps with Pump until that is
// done (within a bound), then goes on. Runs W's click directly, as a handler of the
// application's loop; W's handler ending with the silent abort ends here.
void RunWaiter(World& Wd, Seen& S, TPump Pump, std::function<void()> Inside) {
    QObject context;
    Wd.W->OnClick = TNotifyEvent([&S, &context, Pump, Inside](TObject*) {
        // The handler's closure goes with W: what it uses after the wait is on the stack.
        Seen& seen = S;
        const TPump pump = Pump;
        const std::function<void()> inside = Inside;
        seen.waiting = true;
        QTimer::singleShot(0, &context, [&seen, inside] {
            inside();
            seen.insideDone = true;
        });
        const QDeadlineTimer deadline(10000);
        while (!seen.insideDone && !deadline.hasExpired()) {
            if (pump == TPump::ProcessMessages)
                Application->ProcessMessages();
            else
                Application->HandleMessage();
        }
        seen.waiterWentOn = true;
    });
    RunAsHandler([&] {
        try {
            Wd.W->Click();
        } catch (const EControlFreed&) {
        }
    });
    EXPECT_TRUE(S.waiting);
    EXPECT_TRUE(S.insideDone) << "what ran inside the pass did not finish";
    EXPECT_EQ(Application->ModalLevel(), 0);
}

enum class TGoing { WaitersForm, AskersForm };

struct QuestionKind {
    const char* name;
    // Asks the question, answering what the hook chose.
    std::function<int(World&)> ask;
    // The answer when the hook chose to confirm.
    int confirmed;
};

int ShowD(World& W) {
    return W.D->ShowModal();
}

TEST(NestedPass, AQuestionAskedInsideAHandlersPassBelongsToTheHandlerThatAsked) {
    const QuestionKind kinds[] = {
        {"message box",
         [](World&) { return MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0); }, mrOk},
        {"modal form", ShowD, mrOk},
        {"input query",
         [](World&) {
             String value;
             return int(InputQuery(QStringLiteral("Name"), QStringLiteral("Name:"), value));
         },
         1},
        {"common dialog", [](World& W) { return int(W.C->Execute()); }, 1},
        // The item chosen is clicked once the menu is over: the menu's answer.
        {"popup menu",
         [](World& W) {
             int clicked = 0;
             W.I->OnClick = TNotifyEvent([&clicked](TObject*) { ++clicked; });
             W.M->Popup(0, 0);
             return clicked;
         },
         1},
    };
    for (const QuestionKind& kind : kinds)
        for (const TPump pump : {TPump::ProcessMessages, TPump::HandleMessage})
            for (const TGoing going : {TGoing::WaitersForm, TGoing::AskersForm}) {
                SCOPED_TRACE(kind.name);
                SCOPED_TRACE(Name(pump));
                SCOPED_TRACE(going == TGoing::WaitersForm ? "the waiting handler's form goes"
                                                          : "the asking handler's form goes");
                World w;
                Seen seen;
                // Each hook stands for its dialog's loop: the form goes while it shows, and the
                // user confirms.
                const auto shows = [&] {
                    seen.asked = true;
                    FreeObject(going == TGoing::WaitersForm ? w.F : w.G);
                };
                const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
                    shows();
                    return int(mrOk);
                });
                const Hooked<TShowModalHook> form(&SetShowModalHook, [&](TCustomForm*) {
                    shows();
                    return int(mrOk);
                });
                const Hooked<TInputQueryHook> query(&SetInputQueryHook,
                                                    [&](const String&, const String&, String&) {
                                                        shows();
                                                        return true;
                                                    });
                const Hooked<TCommonDialogHook> common(&SetCommonDialogHook, [&](TCommonDialog*) {
                    shows();
                    return true;
                });
                const Hooked<TPopupMenuHook> menu(&SetPopupMenuHook, [&](TPopupMenu*, int, int) {
                    shows();
                    return w.I;
                });
                w.Q->OnClick = TNotifyEvent([&seen, &w, &kind](TObject*) {
                    Seen& s = seen;
                    s.answer = kind.ask(w);
                    s.askerWentOn = true;
                });
                RunWaiter(w, seen, pump, [&w] { ClickOn(w.Q); });
                EXPECT_TRUE(seen.asked) << "the question did not show";
                if (going == TGoing::WaitersForm) {
                    EXPECT_TRUE(seen.askerWentOn) << "the question ended with the waiting handler's form";
                    EXPECT_EQ(seen.answer, kind.confirmed);
                    EXPECT_FALSE(seen.waiterWentOn) << "the waiting handler went on once its form had gone";
                } else {
                    EXPECT_FALSE(seen.askerWentOn) << "the question outlived its own handler's form";
                    EXPECT_TRUE(seen.waiterWentOn);
                }
            }
}

// Nothing asked: W's form, or W alone, going inside the pass stops W's handler once the pass
// is back; another form going does not.
TEST(NestedPass, TheWaitingHandlerStopsOnceThePassIsBackWhenItsObjectWentInside) {
    struct Case {
        const char* name;
        TObject* (*goes)(World&);
        bool waiterWentOn;
    };
    const Case cases[] = {
        {"the waiting handler's form", [](World& W) -> TObject* { return W.F; }, false},
        {"the waiting button alone", [](World& W) -> TObject* { return W.W; }, false},
        {"another form", [](World& W) -> TObject* { return W.G; }, true},
    };
    for (const Case& c : cases)
        for (const TPump pump : {TPump::ProcessMessages, TPump::HandleMessage}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(Name(pump));
            World w;
            Seen seen;
            TObject* const gone = c.goes(w);
            RunWaiter(w, seen, pump, [gone] { FreeObject(gone); });
            EXPECT_EQ(seen.waiterWentOn, c.waiterWentOn);
        }
}

// The real dialogs on an X server: the user clicks Q on G while W waits; once Q's dialog is up,
// F goes. The dialog stays up (a dialog taken down then fails the test) until the test answers
// it as the user would, and its answer reaches Q's handler.
TEST(NestedPass, ARealQuestionAskedInsideAHandlersPassOutlivesTheWaitingHandlersForm) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server";
    struct RealCase {
        const char* name;
        std::function<int(World&)> ask;
        // The dialog's window once it is up, or null.
        std::function<QWidget*(World&)> up;
        // Answers the dialog as the user confirms it.
        std::function<void(World&, QWidget*)> confirm;
        int confirmed;
    };
    const RealCase cases[] = {
        {"message box",
         [](World&) { return MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0); },
         [](World&) -> QWidget* { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
         [](World&, QWidget* Box) { static_cast<QMessageBox*>(Box)->button(QMessageBox::Ok)->click(); },
         mrOk},
        {"modal form", ShowD,
         [](World& W) -> QWidget* {
             QWidget* top = QApplication::activeModalWidget();
             return W.D->HandleAllocated() && top == W.D->Widget() ? top : nullptr;
         },
         [](World& W, QWidget*) { W.D->SetModalResult(mrOk); }, mrOk},
    };
    // The message box the program shows, not the one that writes to standard error.
    const Hooked<TMessageBoxHook> box(&SetMessageBoxHook, nullptr);
    InstallDialogMessageBox();
    for (const RealCase& c : cases)
        for (const TPump pump : {TPump::ProcessMessages, TPump::HandleMessage}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(Name(pump));
            World w;
            Seen seen;
            bool stayedUp = false;
            // Polls until the dialog is up (a bounded while), then takes F away and answers.
            QObject context;
            const QDeadlineTimer deadline(10000);
            std::function<void()> poll = [&] {
                QWidget* top = c.up(w);
                if (!top || !top->isVisible()) {
                    if (!deadline.hasExpired()) QTimer::singleShot(5, &context, poll);
                    return;
                }
                seen.asked = true;
                FreeObject(w.F);
                stayedUp = top->isVisible() && c.up(w) == top;
                if (stayedUp)
                    c.confirm(w, top);
                else if (QWidget* still = QApplication::activeModalWidget())
                    still->close();
            };
            w.Q->OnClick = TNotifyEvent([&seen, &w, &c, &context, &poll](TObject*) {
                Seen& s = seen;
                QTimer::singleShot(5, &context, poll);
                s.answer = c.ask(w);
                s.askerWentOn = true;
            });
            RunWaiter(w, seen, pump, [&w] { ClickOn(w.Q); });
            EXPECT_TRUE(seen.asked) << "the dialog did not show";
            EXPECT_TRUE(stayedUp) << "the dialog ended with the waiting handler's form";
            EXPECT_TRUE(seen.askerWentOn);
            EXPECT_EQ(seen.answer, c.confirmed);
            EXPECT_FALSE(seen.waiterWentOn);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
}

} // namespace nestedpass
