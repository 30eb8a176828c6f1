// The application's release queue: an object released by a handler is freed once that
// handler has returned to the loop that ran it, never inside a modal form's or dialog's loop
// that ran at the release, however deep (the handler that opened that loop, or its control,
// or the modal form itself, may be the object); an object made inside such a loop and
// released with the mark taken then waits only for the loops opened since. Every event here
// comes from Qt's own loop, inside whatever modal loop runs, as on a display.
#include "ControlFixture.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Timer.h"
#include "tests/support/RunAsHandler.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs a new form modally; Body runs as an event of its loop and is given what closes the
// form with mrOk (to be called from a later event).
void runModal(const std::function<void(std::function<void()> Close)>& Body) {
    std::unique_ptr<TForm, Free> dialog(new TForm(nullptr, 0));
    dialog->SetBounds(150, 150, 200, 120);
    TForm* form = dialog.get();
    QTimer::singleShot(0, [form, Body] { Body([form] { form->SetModalResult(mrOk); }); });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
}

} // namespace

TEST(ReleaseQueue, ReleasedInsideADialogGoesOnlyOnceTheHandlerThatOpenedItHasReturned) {
    struct Case {
        const char* name;
        // Releases Victim from inside the dialog's loop (an event of it), then runs Then.
        std::function<void(TComponent* Victim, std::function<void()> Then)> release;
        // The dialog is opened from another dialog, itself opened by the handler.
        bool nested;
    };
    const Case cases[] = {
        {"ReleaseLater from a QTimer",
         [](TComponent* v, std::function<void()> then) {
             Application->ReleaseLater(v);
             then();
         },
         false},
        {"a form's Release from a QTimer",
         [](TComponent* v, std::function<void()> then) {
             static_cast<TForm*>(v)->Release();
             then();
         },
         false},
        {"ReleaseLater from a platform timer",
         [](TComponent* v, std::function<void()> then) {
             auto* timer = new TTimer(nullptr);
             timer->SetInterval(1);
             timer->SetOnTimer(TNotifyEvent([timer, v, then](TObject*) {
                 timer->SetEnabled(false);
                 Application->ReleaseLater(v);
                 Application->ReleaseLater(timer);
                 then();
             }));
             timer->SetEnabled(true);
         },
         false},
        {"ReleaseLater inside a dialog opened from a dialog",
         [](TComponent* v, std::function<void()> then) {
             Application->ReleaseLater(v);
             then();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The victim is a shown form: the opener's own window in the real case.
        auto* victim = new TForm(nullptr, 0);
        victim->SetBounds(100, 100, 200, 120);
        victim->Show();
        const TComponentWatch watch{victim};
        bool aliveInDialogLater = false, aliveAfterDialog = false, freedBeforeOuterEnds = false;
        auto inner = [&] {
            runModal([&](std::function<void()> close) {
                c.release(victim, [&, close] {
                    // A later event of the same dialog's loop: the handler that released it
                    // has returned to that loop, but the handler that opened the dialog has
                    // not.
                    QTimer::singleShot(0, [&, close] {
                        aliveInDialogLater = watch.Alive(victim);
                        close();
                    });
                });
            });
            aliveAfterDialog = watch.Alive(victim);
        };
        RunAsHandler([&] {
            if (!c.nested) {
                inner();
                return;
            }
            runModal([&](std::function<void()> close) {
                inner();
                // Back in the outer dialog's loop, which ran at the release: the victim may be
                // what that dialog's opener works with, and stays until the dialog ended.
                QTimer::singleShot(0, [&, close] {
                    freedBeforeOuterEnds = !watch.Alive(victim);
                    close();
                });
            });
        });
        EXPECT_TRUE(aliveInDialogLater);
        EXPECT_TRUE(aliveAfterDialog);
        EXPECT_FALSE(freedBeforeOuterEnds);
        EXPECT_FALSE(watch.Alive(victim));
        if (watch.Alive(victim)) FreeObject(victim);
    }
}

namespace {
enum class TOrigin { OwnButton, Timer, DialogHandler };
} // namespace

// The first of one, two or three modal forms, each opened from the one below, is released
// from the topmost: by a button of that form, by a platform timer, or by the handler of a
// message box opened over it. The dialogs then close in order; the first stays until its
// ShowModal has returned to the handler that called it, and the program then takes input.
TEST(ReleaseQueue, AModalFormReleasedFromAboveGoesOnlyOnceItsShowModalHasReturned) {
    struct Case {
        int depth;
        TOrigin origin;
        const char* how;
    };
    std::vector<Case> cases;
    for (int depth : {1, 2, 3}) {
        cases.push_back({depth, TOrigin::OwnButton, "a button of the topmost form"});
        cases.push_back({depth, TOrigin::Timer, "a platform timer"});
        cases.push_back({depth, TOrigin::DialogHandler, "a message box's handler"});
    }
    std::unique_ptr<TForm, Free> main(new TForm(nullptr, 0));
    main->SetBounds(40, 40, 240, 160);
    auto* mainButton = new TButton(main.get());
    mainButton->SetParent(main.get());
    mainButton->SetBounds(10, 10, 80, 28);
    main->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " deep, released by " << c.how);
        auto* first = new TForm(nullptr, 0);
        first->SetBounds(100, 100, 200, 120);
        const TComponentWatch watch{first};
        // Every point before the first form's ShowModal returned that found it freed.
        QStringList goneAt;
        auto check = [&](const QString& where) {
            if (!watch.Alive(first)) goneAt << where;
        };
        // Releases the first form from Form, the topmost, then runs Then (in a later event).
        auto release = [&](TForm* form, std::function<void()> then) {
            switch (c.origin) {
            case TOrigin::OwnButton: {
                auto* button = new TButton(form);
                button->SetParent(form);
                button->SetBounds(10, 10, 80, 28);
                button->OnClick = TNotifyEvent([first, then](TObject*) {
                    first->Release();
                    then();
                });
                QTimer::singleShot(0, [button] {
                    SendMouse(button, QEvent::MouseButtonPress, 5, 5);
                    SendMouse(button, QEvent::MouseButtonRelease, 5, 5);
                });
                break;
            }
            case TOrigin::Timer: {
                auto* timer = new TTimer(form);
                timer->SetInterval(1);
                timer->SetOnTimer(TNotifyEvent([timer, first, then](TObject*) {
                    timer->SetEnabled(false);
                    first->Release();
                    then();
                }));
                timer->SetEnabled(true);
                break;
            }
            case TOrigin::DialogHandler:
                QTimer::singleShot(0, [first, then] {
                    const TMessageDlgHook old = SetMessageDlgHook([first](const TMessageDlgRequest&) {
                        first->Release();
                        return int(mrOk);
                    });
                    ShowMessage(QStringLiteral("Released"));
                    SetMessageDlgHook(old);
                    then();
                });
                break;
            }
        };
        // Runs as the first event of Form's loop, Form being the Level-th dialog.
        std::function<void(TForm*, int)> body = [&](TForm* form, int level) {
            const QString at = QStringLiteral("dialog %1").arg(level);
            auto closeLater = [&, form, at] {
                QTimer::singleShot(0, [&, form, at] {
                    check(at + QStringLiteral(", a later event"));
                    form->SetModalResult(mrOk);
                });
            };
            if (level == c.depth) {
                release(form, closeLater);
                return;
            }
            std::unique_ptr<TForm, Free> next(new TForm(nullptr, 0));
            next->SetBounds(120 + 20 * level, 120 + 20 * level, 200, 120);
            TForm* above = next.get();
            QTimer::singleShot(0, [&, above, level] { body(above, level + 1); });
            EXPECT_EQ(next->ShowModal(), mrOk);
            check(at + QStringLiteral(", the dialog above closed"));
            closeLater();
        };
        RunAsHandler([&] {
            QTimer::singleShot(0, [&] { body(first, 1); });
            EXPECT_EQ(first->ShowModal(), mrOk);
            check(QStringLiteral("its opener, ShowModal returned"));
        });
        EXPECT_TRUE(goneAt.isEmpty()) << goneAt.join(QStringLiteral("; ")).toStdString();
        EXPECT_FALSE(watch.Alive(first));
        if (watch.Alive(first)) FreeObject(first);
        // The program takes input: a click on the main form's button, from the loop.
        EXPECT_EQ(Application->ModalLevel(), 0);
        EXPECT_TRUE(main->Widget()->isEnabled());
        int clicks = 0;
        mainButton->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
        QTimer::singleShot(0, [mainButton] {
            SendMouse(mainButton, QEvent::MouseButtonPress, 5, 5);
            SendMouse(mainButton, QEvent::MouseButtonRelease, 5, 5);
        });
        for (int i = 0; i < 100 && clicks == 0; ++i)
            Application->ProcessMessages();
        EXPECT_EQ(clicks, 1);
        mainButton->OnClick = TNotifyEvent();
    }
}

// What a handler of a modal form's loop takes away, made inside that loop after LoopMark (as a
// page of the form makes and drops forms), goes once that handler is back in the form's loop,
// while the form still runs. Released under a dialog opened since it was made, it waits for
// that dialog to end and for the handler that opened it to return.
TEST(ReleaseQueue, MadeInsideAModalLoopGoesWhenThatLoopIsBack) {
    for (bool underDialog : {false, true}) {
        SCOPED_TRACE(underDialog ? "released under a dialog opened since"
                                 : "released by a handler of the loop");
        TComponentWatch watch;
        TComponent* victim = nullptr;
        bool aliveInHandler = false, aliveUnderDialog = false, aliveAfterDialog = false;
        bool goneInTheLoop = false;
        RunAsHandler([&] {
            runModal([&](std::function<void()> close) {
                const unsigned long long made = Application->LoopMark();
                victim = new TComponent(nullptr);
                watch.Watch(victim);
                // Later events of the form's loop: one releases it, the next looks.
                QTimer::singleShot(0, [&, made, close] {
                    if (underDialog) {
                        runModal([&](std::function<void()> closeInner) {
                            Application->ReleaseLater(victim, made);
                            QTimer::singleShot(0, [&, closeInner] {
                                aliveUnderDialog = watch.Alive(victim);
                                closeInner();
                            });
                        });
                        aliveAfterDialog = watch.Alive(victim);
                    } else {
                        Application->ReleaseLater(victim, made);
                        aliveInHandler = watch.Alive(victim);
                    }
                    QTimer::singleShot(0, [&, close] {
                        goneInTheLoop = !watch.Alive(victim);
                        close();
                    });
                });
            });
        });
        if (underDialog) {
            EXPECT_TRUE(aliveUnderDialog);
            EXPECT_TRUE(aliveAfterDialog);
        } else {
            EXPECT_TRUE(aliveInHandler);
        }
        EXPECT_TRUE(goneInTheLoop);
        if (watch.Alive(victim)) FreeObject(victim);
    }
}

TEST(ReleaseQueue, ReleasedByAHandlerOfTheOutermostLoopGoesWhenItReturns) {
    auto* victim = new TComponent(nullptr);
    const TComponentWatch watch{victim};
    bool aliveInHandler = false;
    RunAsHandler([&] {
        Application->ReleaseLater(victim);
        Application->ReleaseLater(victim);
        aliveInHandler = watch.Alive(victim);
    });
    EXPECT_TRUE(aliveInHandler);
    EXPECT_FALSE(watch.Alive(victim));
}

TEST(ReleaseQueue, FreedMeanwhileLeavesTheQueue) {
    auto* victim = new TComponent(nullptr);
    auto* other = new TComponent(nullptr);
    const TComponentWatch watch{other};
    RunAsHandler([&] {
        Application->ReleaseLater(victim);
        Application->ReleaseLater(other);
        FreeObject(victim);
    });
    // Freed once only (the sanitizer would see a second free), and the other went as asked.
    EXPECT_FALSE(watch.Alive(other));
}

TEST(ReleaseQueue, ReleasedOutsideAnyLoopGoesInTheNextOne) {
    auto* victim = new TComponent(nullptr);
    const TComponentWatch watch{victim};
    Application->ReleaseLater(victim);
    EXPECT_TRUE(watch.Alive(victim));
    Application->ProcessMessages();
    EXPECT_FALSE(watch.Alive(victim));
}
