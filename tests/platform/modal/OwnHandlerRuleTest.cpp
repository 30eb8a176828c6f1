// The handlers a control, form, menu or dialog runs for itself, each reached its own way: a
// combo box's dropped list (a pick by the mouse or Return, Escape), the closed combo's keys, a
// paint handler, a form's preview of a control's key, a modal or shown form's own steps (OnShow, OnActivate,
// OnCloseQuery, OnClose, OnHide, OnDeactivate), a popup menu's OnPopup and a common dialog's
// OnShow and OnClose, a held scroll arrow's or up-down button's repeats, a posted message
// the control handles, a drag's OnEndDrag when Escape cancels it, and the grid's handlers its
// in-place editor reaches. A question
// each asks belongs to its object: when the object goes while it shows (with the form that owns
// it), the question ends, the handler goes no further, and the code that ran it touches nothing
// of the object (the sanitizers see to that); the call that started it (Show, ShowModal, Close,
// Popup, Execute) returns as a cancelled one, and whoever called it goes on. Another control of
// the form going (the control a previewed key came through too, the grid's in-place editor)
// leaves the question alone: its answer reaches the handler.
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Grids.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Messages.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Screen.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/UpDown.h"
#include "platform/win/Clock.h"
#include "tests/support/Hooked.h"
#include "tests/support/RunAsHandler.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

// Named, so that in a unity build its helpers do not meet those of other files.
namespace ownhandlers {

using platform::detail::EControlFreed;

// The form F with the combo box C, the button B that starts what a case starts and another
// button S; the form O owning the dialog form D, the popup menu M with its item I and the
// colour dialog CD.
struct World {
    TForm* F = new TForm(nullptr, 0);
    TComboBox* C = new TComboBox(F);
    TButton* B = new TButton(F);
    TButton* S = new TButton(F);
    TPaintBox* P = new TPaintBox(F);
    TScrollBar* SB = new TScrollBar(F);
    TStringGrid* G = new TStringGrid(F);
    TUpDown* U = new TUpDown(F);
    TForm* O = new TForm(nullptr, 0);
    TForm* D = new TForm(O, 0);
    TPopupMenu* M = new TPopupMenu(O);
    TMenuItem* I = new TMenuItem(O);
    TColorDialog* CD = new TColorDialog(O);
    TComponentWatch watch{F, O};

    World() {
        F->SetBounds(100, 100, 300, 200);
        for (TWinControl* c :
             {static_cast<TWinControl*>(C), static_cast<TWinControl*>(B), static_cast<TWinControl*>(S),
              static_cast<TWinControl*>(SB), static_cast<TWinControl*>(G), static_cast<TWinControl*>(U)})
            c->SetParent(F);
        C->SetStyle(csDropDownList);
        C->SetBounds(10, 10, 120, 21);
        for (const char* s : {"alpha", "beta", "gamma"})
            C->Items()->Add(QString::fromLatin1(s));
        C->SetItemIndex(0);
        P->SetParent(F);
        P->SetBounds(150, 10, 100, 60);
        SB->SetBounds(100, 50, 120, 17);
        G->SetBounds(100, 80, 180, 100);
        G->SetColCount(2);
        G->SetRowCount(50);
        G->SetOptions(G->Options() + TGridOptions{goEditing});
        U->SetBounds(260, 80, 16, 30);
        B->SetBounds(10, 50, 80, 25);
        S->SetBounds(10, 90, 80, 25);
        D->SetBounds(150, 150, 200, 120);
        I->SetCaption(QStringLiteral("Item"));
        M->Items()->Add(I);
        F->Show();
        // Repainting F paints only once the server has exposed it.
        EXPECT_TRUE(WaitForExposed(F)) << "the form never showed";
        C->SetFocus();
    }
    ~World() {
        for (TForm* f : {F, O})
            if (watch.Alive(f)) FreeObject(f);
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
};

// The combo's dropped list, as Qt delivers to it.
QWidget* DroppedList() {
    return QApplication::activePopupWidget();
}
void ReleaseOnRow(TComboBox* Combo, int Row) {
    QWidget* list = DroppedList();
    ASSERT_NE(list, nullptr) << "the list did not drop";
    const QPointF at(5, 1 + Row * Combo->ItemHeight() + 1);
    QMouseEvent e(QEvent::MouseButtonRelease, at, at, list->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(list, &e);
}
void KeyTo(QWidget* W, int Key) {
    ASSERT_NE(W, nullptr);
    QKeyEvent e(QEvent::KeyPress, Key, Qt::NoModifier);
    QCoreApplication::sendEvent(W, &e);
}
void TypeTo(QWidget* W, int Key, const QString& Text) {
    ASSERT_NE(W, nullptr);
    QKeyEvent e(QEvent::KeyPress, Key, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(W, &e);
}
void MouseTo(TWinControl* Control, QEvent::Type Type, int X, int Y) {
    const QPointF at(X, Y);
    QWidget* w = Control->Widget();
    QMouseEvent e(Type, at, at, w->mapToGlobal(at), Qt::LeftButton,
                  Type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}
// The left button held at X, Y on Control until its repeat has run once, then let go (when
// the control is still there).
void HoldOn(TWinControl* Control, int X, int Y) {
    TFakeClock clock{1000};
    const TClockOverride use{&clock};
    const TComponentWatch watch{Control};
    MouseTo(Control, QEvent::MouseButtonPress, X, Y);
    clock.Advance(450);
    Application->ProcessMessages();
    if (watch.Alive(Control)) MouseTo(Control, QEvent::MouseButtonRelease, X, Y);
}
// Ask, on the N-th call of the handler only (the calls before come from the press itself).
TNotifyEvent OnCall(int N, const TNotifyEvent& Ask) {
    return TNotifyEvent([Ask, N, calls = 0](TObject* Sender) mutable {
        if (++calls == N) Ask.FireOrStop(nullptr, Sender);
    });
}
constexpr UINT WM_ASK = WM_USER + 7;
// B handles WM_ASK by asking.
void AskOnMessage(World& W, const TNotifyEvent& Ask) {
    const TWndMethod inherited = W.B->WindowProc;
    W.B->WindowProc = TWndMethod([&W, Ask, inherited](TMessage& M) {
        if (M.Msg == WM_ASK)
            Ask.FireOrStop(nullptr, W.B);
        else
            inherited.FireOrStop(nullptr, M);
    });
}

// D's modal result, once its loop runs: its close steps follow.
void CloseDLater(World& W) {
    W.D->HandleNeeded();
    QTimer::singleShot(0, W.D->Widget(), [&W] { W.D->SetModalResult(mrOk); });
}

// What happened: how often the question showed and what it answered, whether the handler went
// on past it, and whether the call that started the handler returned to its caller.
struct Seen {
    int asked = 0;
    int answer = -1;
    bool handlerWentOn = false;
    bool startReturned = false;
};

struct Case {
    const char* name;
    // Gives the object its handler, which calls Ask.
    std::function<void(World&, const TNotifyEvent& Ask)> arm;
    // What starts the handler (from B's click, or as the combo's input when not ByClick).
    std::function<void(World&)> start;
    bool byClick;
    // The form whose going takes the object.
    TForm* World::*holder;
    // Whether the other control that goes is the combo the key came through (else S).
    bool keyWay = false;
    // The other control that goes, when neither.
    TControl* (*other)(World&) = nullptr;
};

Seen RunOwnCase(const Case& C, bool FreeHolder) {
    World w;
    Seen seen;
    const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
        ++seen.asked;
        if (FreeHolder)
            FreeObject(w.*C.holder);
        else if (C.keyWay)
            FreeObject(w.C);
        else if (C.other)
            FreeObject(C.other(w));
        else
            FreeObject(w.S);
        return int(mrOk);
    });
    const Hooked<TCommonDialogHook> common(&SetCommonDialogHook, [](TCommonDialog*) { return true; });
    const Hooked<TPopupMenuHook> menu(&SetPopupMenuHook,
                                      [](TPopupMenu*, int, int) -> TMenuItem* { return nullptr; });
    C.arm(w, TNotifyEvent([&](TObject*) {
              seen.answer = MessageDlg(QStringLiteral("Discard the changes?"), mtConfirmation, mbOKCancel, 0);
              seen.handlerWentOn = true;
          }));
    const auto start = [&] {
        C.start(w);
        seen.startReturned = true;
    };
    w.B->OnClick = TNotifyEvent([&](TObject*) { start(); });
    RunAsHandler([&] {
        try {
            if (C.byClick)
                w.B->Click();
            else
                start();
        } catch (const EControlFreed&) {
        }
    });
    EXPECT_EQ(Application->ModalLevel(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    return seen;
}

// The object's close steps: D shown modally and closed with a result.
void ShowDModal(World& W) {
    CloseDLater(W);
    W.D->ShowModal();
}

TEST(OwnHandlerRule, AQuestionOfAnObjectsOwnHandlerEndsWhenTheObjectGoesAndOnlyThen) {
    const auto onChange = [](World& W, const TNotifyEvent& Ask) { W.C->OnChange = Ask; };
    const Case cases[] = {
        {"combo OnChange, picked with the mouse", onChange,
         [](World& W) {
             W.C->SetDroppedDown(true);
             ReleaseOnRow(W.C, 2);
         },
         false, &World::F},
        {"combo OnChange, picked with Return", onChange,
         [](World& W) {
             W.C->SetDroppedDown(true);
             KeyTo(DroppedList(), Qt::Key_Down);
             KeyTo(DroppedList(), Qt::Key_Return);
         },
         false, &World::F},
        {"combo OnChange, Down on the closed combo", onChange,
         [](World& W) { KeyTo(W.C->Widget(), Qt::Key_Down); }, false, &World::F},
        {"combo OnSelect, picked with the mouse",
         [](World& W, const TNotifyEvent& Ask) { W.C->OnSelect = Ask; },
         [](World& W) {
             W.C->SetDroppedDown(true);
             ReleaseOnRow(W.C, 1);
         },
         false, &World::F},
        {"combo OnClick, picked with the mouse",
         [](World& W, const TNotifyEvent& Ask) { W.C->OnClick = Ask; },
         [](World& W) {
             W.C->SetDroppedDown(true);
             ReleaseOnRow(W.C, 1);
         },
         false, &World::F},
        {"combo OnCloseUp, list closed with Escape",
         [](World& W, const TNotifyEvent& Ask) { W.C->OnCloseUp = Ask; },
         [](World& W) {
             W.C->SetDroppedDown(true);
             KeyTo(DroppedList(), Qt::Key_Escape);
         },
         false, &World::F},
        {"combo OnDropDown, F4 on the closed combo",
         [](World& W, const TNotifyEvent& Ask) { W.C->OnDropDown = Ask; },
         [](World& W) {
             KeyTo(W.C->Widget(), Qt::Key_F4);
             if (QWidget* list = DroppedList()) KeyTo(list, Qt::Key_Escape);
         },
         false, &World::F},
        // A paint handler asks once, as the form is painted.
        {"paint box OnPaint, its form repainted",
         [](World& W, const TNotifyEvent& Ask) {
             W.P->OnPaint = TNotifyEvent([Ask, asked = false](TObject* Sender) mutable {
                 if (std::exchange(asked, true)) return;
                 Ask.FireOrStop(nullptr, Sender);
             });
         },
         [](World& W) { W.F->Repaint(); }, false, &World::F},
        // The form's preview of a key typed in the combo: the question is the form's.
        {"form OnKeyDown, previewing the combo's key",
         [](World& W, const TNotifyEvent& Ask) {
             W.F->SetKeyPreview(true);
             W.F->OnKeyDown =
                 TKeyEvent([Ask](TObject* Sender, Word&, TShiftState) { Ask.FireOrStop(nullptr, Sender); });
         },
         [](World& W) { KeyTo(W.C->Widget(), Qt::Key_F2); }, false, &World::F, true},
        {"modal form OnShow", [](World& W, const TNotifyEvent& Ask) { W.D->OnShow = Ask; }, ShowDModal, true,
         &World::O},
        {"modal form OnActivate", [](World& W, const TNotifyEvent& Ask) { W.D->OnActivate = Ask; },
         ShowDModal, true, &World::O},
        {"modal form OnCloseQuery",
         [](World& W, const TNotifyEvent& Ask) {
             W.D->OnCloseQuery =
                 TCloseQueryEvent([Ask](TObject* Sender, bool&) { Ask.FireOrStop(nullptr, Sender); });
         },
         ShowDModal, true, &World::O},
        {"modal form OnClose",
         [](World& W, const TNotifyEvent& Ask) {
             W.D->OnClose =
                 TCloseEvent([Ask](TObject* Sender, TCloseAction&) { Ask.FireOrStop(nullptr, Sender); });
         },
         ShowDModal, true, &World::O},
        {"modal form OnHide", [](World& W, const TNotifyEvent& Ask) { W.D->OnHide = Ask; }, ShowDModal, true,
         &World::O},
        {"modal form OnDeactivate", [](World& W, const TNotifyEvent& Ask) { W.D->OnDeactivate = Ask; },
         ShowDModal, true, &World::O},
        {"shown form OnShow", [](World& W, const TNotifyEvent& Ask) { W.D->OnShow = Ask; },
         [](World& W) { W.D->Show(); }, true, &World::O},
        {"shown form OnCloseQuery, by Close",
         [](World& W, const TNotifyEvent& Ask) {
             W.D->OnCloseQuery =
                 TCloseQueryEvent([Ask](TObject* Sender, bool&) { Ask.FireOrStop(nullptr, Sender); });
         },
         [](World& W) {
             W.D->Show();
             W.D->Close();
         },
         true, &World::O},
        {"shown form OnClose, by Close",
         [](World& W, const TNotifyEvent& Ask) {
             W.D->OnClose = TCloseEvent([Ask](TObject* Sender, TCloseAction& A) {
                 A = caFree;
                 Ask.FireOrStop(nullptr, Sender);
             });
         },
         [](World& W) {
             W.D->Show();
             W.D->Close();
         },
         true, &World::O},
        {"popup menu OnPopup", [](World& W, const TNotifyEvent& Ask) { W.M->OnPopup = Ask; },
         [](World& W) { W.M->Popup(0, 0); }, true, &World::O},
        {"common dialog OnShow", [](World& W, const TNotifyEvent& Ask) { W.CD->OnShow = Ask; },
         [](World& W) { W.CD->Execute(); }, true, &World::O},
        {"common dialog OnClose", [](World& W, const TNotifyEvent& Ask) { W.CD->OnClose = Ask; },
         [](World& W) { W.CD->Execute(); }, true, &World::O},
        // A held arrow's first repeat asks (the press itself ran the handler once).
        {"scroll bar OnScroll, its arrow held",
         [](World& W, const TNotifyEvent& Ask) {
             const TNotifyEvent second = OnCall(2, Ask);
             W.SB->OnScroll = TScrollEvent(
                 [second](TObject* Sender, TScrollCode, int&) { second.FireOrStop(nullptr, Sender); });
         },
         [](World& W) { HoldOn(W.SB, W.SB->Width() - 3, 8); }, false, &World::F},
        {"scroll bar OnChange, its arrow held",
         [](World& W, const TNotifyEvent& Ask) { W.SB->OnChange = OnCall(2, Ask); },
         [](World& W) { HoldOn(W.SB, W.SB->Width() - 3, 8); }, false, &World::F},
        {"grid OnTopLeftChanged, its scroll arrow held",
         [](World& W, const TNotifyEvent& Ask) { W.G->OnTopLeftChanged = OnCall(2, Ask); },
         [](World& W) {
             // The down arrow, inside the grid's 2-pixel border.
             const int half = GetSystemMetrics(SM_CXVSCROLL) / 2;
             HoldOn(W.G, W.G->Width() - 2 - half, W.G->Height() - 2 - half);
         },
         false, &World::F},
        {"up-down OnClick, its button held",
         [](World& W, const TNotifyEvent& Ask) {
             const TNotifyEvent second = OnCall(2, Ask);
             W.U->OnClick =
                 TUDClickEvent([second](TObject* Sender, TUDBtnType) { second.FireOrStop(nullptr, Sender); });
         },
         [](World& W) {
             const TRect r = W.U->ButtonRect(btNext);
             HoldOn(W.U, r.Left + r.Width() / 2, r.Top + r.Height() / 2);
         },
         false, &World::F},
        {"button's posted message, from the queue", AskOnMessage,
         [](World& W) {
             PostMessage(W.B->Handle(), WM_ASK, 0, 0);
             Application->ProcessMessages();
         },
         false, &World::F},
        {"button's posted message, by PeekMessage and DispatchMessage", AskOnMessage,
         [](World& W) {
             const HWND button = W.B->Handle();
             PostMessage(button, WM_ASK, 0, 0);
             MSG msg;
             while (PeekMessage(&msg, button, WM_ASK, WM_ASK, PM_REMOVE))
                 DispatchMessage(&msg);
         },
         false, &World::F},
        {"button OnEndDrag, the drag cancelled with Escape",
         [](World& W, const TNotifyEvent& Ask) {
             W.B->OnEndDrag = TEndDragEvent(
                 [Ask](TObject* Sender, TObject*, int, int) { Ask.FireOrStop(nullptr, Sender); });
         },
         [](World& W) {
             W.B->BeginDrag(true);
             KeyTo(W.F->Widget(), Qt::Key_Escape);
         },
         false, &World::F},
        // The grid's handlers its in-place editor reaches: the editor going alone is another
        // control's going.
        {"grid OnSetEditText, typed in its in-place editor",
         [](World& W, const TNotifyEvent& Ask) {
             W.G->OnSetEditText = TSetEditEvent(
                 [Ask](TObject* Sender, int, int, const String&) { Ask.FireOrStop(nullptr, Sender); });
         },
         [](World& W) {
             W.G->SetEditorMode(true);
             TypeTo(W.G->InplaceEditor()->Widget(), Qt::Key_X, QStringLiteral("x"));
         },
         false, &World::F, false, [](World& W) -> TControl* { return W.G->InplaceEditor(); }},
        {"grid OnSelectCell, Down typed in its in-place editor",
         [](World& W, const TNotifyEvent& Ask) {
             W.G->OnSelectCell = TSelectCellEvent([Ask](TObject* Sender, int, int ARow, bool&) {
                 if (ARow == 2) Ask.FireOrStop(nullptr, Sender);
             });
         },
         [](World& W) {
             W.G->SetEditorMode(true);
             KeyTo(W.G->InplaceEditor()->Widget(), Qt::Key_Down);
         },
         false, &World::F, false, [](World& W) -> TControl* { return W.G->InplaceEditor(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("the object goes under the question");
            const Seen seen = RunOwnCase(c, true);
            EXPECT_EQ(seen.asked, 1);
            EXPECT_FALSE(seen.handlerWentOn) << "the question did not end with its object";
            EXPECT_TRUE(seen.startReturned) << "the call that ran the handler did not return to its caller";
        }
        {
            SCOPED_TRACE("another control goes under the question");
            const Seen seen = RunOwnCase(c, false);
            EXPECT_EQ(seen.asked, 1);
            EXPECT_TRUE(seen.handlerWentOn);
            EXPECT_EQ(seen.answer, mrOk);
            EXPECT_TRUE(seen.startReturned);
        }
    }
}

// What the starting calls answer when their object went under its own step: a modal form
// cancelled, a common dialog not confirmed, a popup menu that does not show.
TEST(OwnHandlerRule, TheCallThatRanAGoneObjectsStepAnswersAsCancelled) {
    World w;
    int shownMenus = 0;
    const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
        if (w.watch.Alive(w.O)) FreeObject(w.O);
        return int(mrOk);
    });
    const Hooked<TCommonDialogHook> common(&SetCommonDialogHook, [](TCommonDialog*) { return true; });
    const Hooked<TPopupMenuHook> menu(&SetPopupMenuHook, [&](TPopupMenu*, int, int) -> TMenuItem* {
        ++shownMenus;
        return nullptr;
    });
    const auto ask = [](TObject*) { MessageDlg(QStringLiteral("Go on?"), mtConfirmation, mbOKCancel, 0); };
    int modal = -1;
    bool confirmed = true;
    RunAsHandler([&] {
        w.D->OnCloseQuery = TCloseQueryEvent([&](TObject* Sender, bool&) { ask(Sender); });
        CloseDLater(w);
        modal = w.D->ShowModal();
    });
    EXPECT_EQ(modal, mrCancel);
    RunAsHandler([&] {
        w.O = new TForm(nullptr, 0);
        w.watch.Watch(w.O);
        w.CD = new TColorDialog(w.O);
        w.CD->OnClose = TNotifyEvent(ask);
        confirmed = w.CD->Execute();
    });
    EXPECT_FALSE(confirmed);
    RunAsHandler([&] {
        w.O = new TForm(nullptr, 0);
        w.watch.Watch(w.O);
        w.M = new TPopupMenu(w.O);
        w.M->OnPopup = TNotifyEvent(ask);
        w.M->Popup(0, 0);
    });
    EXPECT_EQ(shownMenus, 0);
}

} // namespace ownhandlers
