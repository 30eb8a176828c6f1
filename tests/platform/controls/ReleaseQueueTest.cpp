// The application's release queue: an object released by a handler is freed once that
// handler has returned to the loop that ran it, never inside a modal form's loop that a
// handler below opened (that handler's control may be the object). Every event here comes
// from Qt's own loop, inside whatever modal loop runs, as on a display.
#include "ControlFixture.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Timer.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs Handler as the handler of an event of the outermost loop, and that loop until it
// has returned.
void runAsHandler(const std::function<void()>& Handler) {
    bool done = false;
    QTimer::singleShot(0, [&] {
        Handler();
        done = true;
    });
    while (!done)
        Application->HandleMessage();
}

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
        runAsHandler([&] {
            if (!c.nested) {
                inner();
                return;
            }
            runModal([&](std::function<void()> close) {
                inner();
                // Back in the outer dialog's loop once the handler that opened the inner one
                // has returned: the victim goes there.
                QTimer::singleShot(0, [&, close] {
                    freedBeforeOuterEnds = !watch.Alive(victim);
                    close();
                });
            });
        });
        EXPECT_TRUE(aliveInDialogLater);
        EXPECT_TRUE(aliveAfterDialog);
        if (c.nested) {
            EXPECT_TRUE(freedBeforeOuterEnds);
        }
        EXPECT_FALSE(watch.Alive(victim));
        if (watch.Alive(victim)) FreeObject(victim);
    }
}

TEST(ReleaseQueue, ReleasedByAHandlerOfTheOutermostLoopGoesWhenItReturns) {
    auto* victim = new TComponent(nullptr);
    const TComponentWatch watch{victim};
    bool aliveInHandler = false;
    runAsHandler([&] {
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
    runAsHandler([&] {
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
