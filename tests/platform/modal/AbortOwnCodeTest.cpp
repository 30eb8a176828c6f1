// The silent abort of a handler whose object went unwinds that object's code only, and a
// question belongs to every handler running below it.
// - A tool form F that frees itself when it loses the keyboard (in its OnDeactivate, or while a
//   question asked there shows): the form G that took over from it shows, and the code that
//   showed G (a button's handler, a timer's) goes on past ShowModal, Show or SetFocus.
// - A button's click handler sets an edit's text or a track bar's position, whose OnChange
//   asks a question: when the button's panel goes while it shows (the changed control with it
//   or not), the question ends and the button's handler goes no further; when only a sibling
//   goes, the answer reaches the handler and the button's handler goes on.
// - A paint box whose paint handler runs another object's code, whose handler frees that
//   object: the paint box's paint ends there, its canvas given back; the rest of the pass (the
//   window's own or a PaintTo onto a bitmap) goes on, painting the controls after the box and
//   handing the drawing state back; and the box paints again the next time.
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Edit.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/controls/TrackBar.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "tests/support/Hooked.h"
#include "tests/support/QStringPrinting.h"
#include "tests/support/RunAsHandler.h"
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Named, so that in a unity build its helpers do not meet those of other files.
namespace abortowncode {

// How the form that goes does it.
enum class Going { InItsOnDeactivate, UnderItsQuestion };

struct ActivationCase {
    const char* name;
    // Shows or activates G, from the code the case runs it in.
    std::function<void(TForm* G)> activate;
    // Whether that runs in a timer's handler rather than a button's.
    bool byTimer;
    // Whether G shows before F does (and only needs the keyboard back).
    bool gShownFirst = false;
};

void RunActivationCase(const ActivationCase& C, Going How) {
    auto* H = new TForm(nullptr, 0);
    auto* B = new TButton(H);
    B->SetParent(H);
    auto* F = new TForm(nullptr, 0);
    auto* G = new TForm(nullptr, 0);
    const TComponentWatch watch{H, F, G};
    for (TForm* f : {H, F, G})
        f->SetBounds(100, 100, 200, 120);
    int gShown = 0, asked = 0;
    G->OnShow = TNotifyEvent([&](TObject*) { ++gShown; });
    const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
        ++asked;
        FreeObject(F);
        return int(mrOk);
    });
    F->OnDeactivate = TNotifyEvent([&](TObject*) {
        if (How == Going::InItsOnDeactivate)
            FreeObject(F);
        else
            MessageDlg(QStringLiteral("Keep the tool window?"), mtConfirmation, mbOKCancel, 0);
    });
    H->Show();
    if (C.gShownFirst) G->Show();
    F->Show();
    Application->ProcessMessages();
    ASSERT_EQ(Screen->ActiveForm(), F);
    bool wentOn = false;
    const auto activate = [&] {
        C.activate(G);
        wentOn = true;
    };
    TTimer* timer = nullptr;
    if (C.byTimer) {
        timer = new TTimer(nullptr);
        timer->SetInterval(1);
        timer->SetOnTimer(TNotifyEvent([&](TObject*) {
            timer->SetEnabled(false);
            activate();
        }));
        timer->SetEnabled(true);
        while (!wentOn && watch.Alive(G))
            Application->HandleMessage();
        delete timer;
    } else {
        B->OnClick = TNotifyEvent([&](TObject*) { activate(); });
        RunAsHandler([&] {
            try {
                B->Click();
            } catch (const platform::detail::EControlFreed&) {
                ADD_FAILURE() << "the abort of the form that went reached the button";
            }
        });
    }
    EXPECT_FALSE(watch.Alive(F));
    EXPECT_EQ(asked, How == Going::UnderItsQuestion ? 1 : 0);
    EXPECT_EQ(gShown, 1) << "the form activated did not show";
    if (watch.Alive(G) && G->Visible()) {
        EXPECT_EQ(Screen->ActiveForm(), G);
    }
    EXPECT_TRUE(wentOn) << "the code that activated the form did not go on";
    EXPECT_EQ(Application->ModalLevel(), 0);
    for (TForm* f : {H, G})
        if (watch.Alive(f)) FreeObject(f);
}

TEST(AbortOwnCode, AFormFreedAsItIsDeactivatedLeavesTheOneActivatedAndItsCallerAlone) {
    const auto showModal = [](TForm* G) {
        G->HandleNeeded();
        QTimer::singleShot(0, G->Widget(), [G] { G->SetModalResult(mrOk); });
        EXPECT_EQ(G->ShowModal(), mrOk);
    };
    const ActivationCase cases[] = {
        {"a button's ShowModal", showModal, false},
        {"a button's Show", [](TForm* G) { G->Show(); }, false},
        {"a button's SetFocus", [](TForm* G) { G->SetFocus(); }, false, true},
        {"a timer's Show", [](TForm* G) { G->Show(); }, true},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("freed in its OnDeactivate");
            RunActivationCase(c, Going::InItsOnDeactivate);
        }
        {
            SCOPED_TRACE("freed under the question its OnDeactivate asks");
            RunActivationCase(c, Going::UnderItsQuestion);
        }
    }
}

// The form P with the panel Q, on it the button B; the edit E and the track bar T on Q too or
// on the panel R; the sibling S on R.
struct Panels {
    TForm* P = new TForm(nullptr, 0);
    TPanel* Q = new TPanel(P);
    TPanel* R = new TPanel(P);
    TButton* B = new TButton(P);
    TButton* S = new TButton(P);
    TEdit* E = new TEdit(P);
    TTrackBar* T = new TTrackBar(P);
    TComponentWatch watch{P, B, E, T};

    explicit Panels(bool ChangedOnButtonsPanel) {
        P->SetBounds(100, 100, 300, 200);
        Q->SetParent(P);
        R->SetParent(P);
        Q->SetBounds(0, 0, 150, 200);
        R->SetBounds(150, 0, 150, 200);
        B->SetParent(Q);
        S->SetParent(R);
        TWinControl* home = ChangedOnButtonsPanel ? Q : R;
        E->SetParent(home);
        T->SetParent(home);
        E->SetBounds(5, 40, 100, 21);
        T->SetBounds(5, 70, 100, 30);
        T->SetMax(10);
        P->Show();
        Application->ProcessMessages();
    }
    ~Panels() {
        if (watch.Alive(P)) FreeObject(P);
    }
    Panels(const Panels&) = delete;
    Panels& operator=(const Panels&) = delete;
};

TEST(AbortOwnCode, AQuestionAskedByAChangeAClickSetOffBelongsToTheButtonToo) {
    struct Way {
        const char* name;
        void (*arm)(Panels&, const TNotifyEvent& Ask);
        void (*change)(Panels&);
    };
    const Way ways[] = {
        {"an edit's text", [](Panels& W, const TNotifyEvent& Ask) { W.E->OnChange = Ask; },
         [](Panels& W) { W.E->SetText(QStringLiteral("changed")); }},
        {"a track bar's position", [](Panels& W, const TNotifyEvent& Ask) { W.T->OnChange = Ask; },
         [](Panels& W) { W.T->SetPosition(7); }},
    };
    // What the program frees while the question shows.
    enum class Frees { ButtonsPanel, Sibling };
    struct Row {
        const char* name;
        bool changedOnButtonsPanel;
        Frees frees;
        bool ends;
    };
    const Row rows[] = {
        {"the button's panel goes with the changed control", true, Frees::ButtonsPanel, true},
        {"the button's panel goes, the changed control stays", false, Frees::ButtonsPanel, true},
        {"a sibling goes", false, Frees::Sibling, false},
    };
    for (const Way& way : ways)
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(way.name) + ": " + row.name);
            Panels w(row.changedOnButtonsPanel);
            int asked = 0, answer = -1;
            bool handlerWentOn = false, clickWentOn = false;
            const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
                ++asked;
                FreeObject(row.frees == Frees::ButtonsPanel ? static_cast<TControl*>(w.Q) : w.S);
                return int(mrOk);
            });
            way.arm(w, TNotifyEvent([&](TObject*) {
                        answer =
                            MessageDlg(QStringLiteral("Discard the changes?"), mtConfirmation, mbOKCancel, 0);
                        handlerWentOn = true;
                    }));
            w.B->OnClick = TNotifyEvent([&](TObject*) {
                way.change(w);
                // The button's own caption: a freed button here is a use after free.
                w.B->SetCaption(QStringLiteral("Changed"));
                clickWentOn = true;
            });
            RunAsHandler([&] {
                try {
                    w.B->Click();
                } catch (const platform::detail::EControlFreed&) {
                }
            });
            EXPECT_EQ(asked, 1);
            EXPECT_EQ(handlerWentOn, !row.ends) << "the question's handler";
            EXPECT_EQ(clickWentOn, !row.ends) << "the button's handler";
            if (!row.ends) {
                EXPECT_EQ(answer, mrOk);
            }
            EXPECT_EQ(Application->ModalLevel(), 0);
        }
}

// The pass that paints the box: the window's own, once the server has shown it, or one that
// a program asks onto a bitmap's canvas with PaintTo.
enum class Pass { Window, PaintTo };

TEST(AbortOwnCode, APaintBoxWhosePaintRanAnotherObjectsFreedHandlerPaintsOn) {
    for (const Pass pass : {Pass::Window, Pass::PaintTo}) {
        SCOPED_TRACE(pass == Pass::Window ? "the window's paint" : "PaintTo a bitmap");
        auto* form = new TForm(nullptr, 0);
        const TComponentWatch watch{form};
        form->SetBounds(100, 100, 200, 120);
        form->SetColor(clWhite);
        auto* box = new TPaintBox(form);
        box->SetParent(form);
        box->SetBounds(0, 0, 60, 60);
        // A graphic control painted after the box in the same pass, filling itself red.
        auto* after = new TPaintBox(form);
        after->SetParent(form);
        after->SetBounds(70, 0, 60, 60);
        auto* other = new TButton(form);
        other->SetParent(form);
        other->SetBounds(140, 10, 50, 25);
        other->OnClick = TNotifyEvent([&](TObject*) { FreeObject(other); });
        int paints = 0;
        bool wentOn = false;
        QStringList painted;
        box->OnPaint = TNotifyEvent([&](TObject*) {
            ++paints;
            painted << QStringLiteral("box");
            if (watch.Alive(form) && paints == 1) {
                other->Click();
                wentOn = true;
            }
        });
        after->OnPaint = TNotifyEvent([&](TObject*) {
            painted << QStringLiteral("after");
            after->Canvas()->Brush()->SetColor(clRed);
            after->Canvas()->FillRect(Rect(0, 0, after->Width(), after->Height()));
        });
        // Where the pass drew: the window's image, or the bitmap.
        QImage image;
        TBitmap bitmap;
        if (pass == Pass::Window) {
            // The first paint comes when the server exposes the new window.
            form->Show();
            ASSERT_TRUE(WaitFor([&] { return paints >= 1; })) << "the form never painted";
            image = form->Widget()->grab().toImage();
        } else {
            form->HandleNeeded();
            bitmap.SetSize(form->ClientWidth(), form->ClientHeight());
            EXPECT_NO_THROW(form->PaintTo(bitmap.Canvas(), 0, 0)) << "the abort left the pass";
            ASSERT_EQ(paints, 1);
        }
        EXPECT_FALSE(wentOn) << "the freed button's abort did not end its code";
        EXPECT_EQ(box->Canvas()->LockCount(), 0) << "the paint left the canvas locked";
        EXPECT_FALSE(box->Canvas()->HandleAllocated());
        ASSERT_FALSE(painted.isEmpty());
        EXPECT_EQ(painted.mid(0, 2), QStringList({QStringLiteral("box"), QStringLiteral("after")}))
            << "the pass ended with the box: " << painted.join(QLatin1Char(' ')).toStdString();
        if (pass == Pass::PaintTo) image = bitmap.Image();
        EXPECT_EQ(image.pixelColor(100, 30), QColor(Qt::red)) << "the control after the box is unpainted";
        EXPECT_EQ(image.pixelColor(65, 30), QColor(Qt::white));
        if (pass == Pass::PaintTo) {
            // The canvas is handed back as it was lent: no control's origin or clip is left on it.
            bitmap.Canvas()->Brush()->SetColor(clBlue);
            bitmap.Canvas()->FillRect(Rect(0, 0, bitmap.Width(), bitmap.Height()));
            EXPECT_EQ(bitmap.Image().pixelColor(0, 0), QColor(Qt::blue));
            EXPECT_EQ(bitmap.Image().pixelColor(bitmap.Width() - 1, bitmap.Height() - 1), QColor(Qt::blue));
        }
        const int before = paints;
        form->Repaint();
        Application->ProcessMessages();
        if (pass == Pass::Window) {
            EXPECT_GT(paints, before) << "the paint box paints no more";
        }
        FreeObject(form);
    }
}

} // namespace abortowncode
