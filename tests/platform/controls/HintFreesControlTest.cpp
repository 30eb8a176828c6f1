// The application's hint handler (OnHint, told when the mouse moves onto a control with a hint)
// frees the control under the mouse: a window control, a graphic control in it, or the form
// holding them. The move goes no further and no hint is set off: nothing freed is touched, which
// the guarded pages of the controls check in every build.
#include "ControlFixture.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Shape.h"
#include "tests/support/Guarded.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(HintFreesControl, NothingFreedIsTouched) {
    enum class Frees { TheWindowControl, TheGraphicControl, TheForm };
    const struct {
        const char* name;
        Frees frees;
    } cases[] = {
        {"the window control under the mouse", Frees::TheWindowControl},
        {"the graphic control under the mouse", Frees::TheGraphicControl},
        {"the form holding them", Frees::TheForm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm* form = new TGuarded<TForm>(nullptr, 0);
        form->SetBounds(100, 100, 300, 200);
        TPanel* panel = new TGuarded<TPanel>(form);
        panel->SetParent(form);
        panel->SetBounds(10, 10, 200, 120);
        TShape* shape = new TGuarded<TShape>(form);
        shape->SetParent(panel);
        shape->SetBounds(100, 20, 60, 60);
        for (TControl* control : {static_cast<TControl*>(panel), static_cast<TControl*>(shape)}) {
            control->SetHint(QStringLiteral("Hinted"));
            control->SetShowHint(true);
        }
        form->Show();
        const TComponentWatch watch{form, panel, shape};
        TControl* const goes = c.frees == Frees::TheForm            ? static_cast<TControl*>(form)
                               : c.frees == Frees::TheWindowControl ? static_cast<TControl*>(panel)
                                                                    : shape;
        int hints = 0;
        const TNotifyEvent previous = Application->OnHint;
        Application->OnHint = TNotifyEvent([&](TObject*) {
            ++hints;
            if (watch.Alive(goes)) FreeObject(goes);
        });
        // Onto the panel where the shape is, or beside it.
        const QPointF at = c.frees == Frees::TheGraphicControl ? QPointF(120, 40) : QPointF(20, 40);
        QWidget* w = panel->Widget();
        QMouseEvent move(QEvent::MouseMove, at, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        Application->OnHint = previous;
        EXPECT_EQ(hints, 1);
        EXPECT_FALSE(watch.Alive(goes));
        Application->ProcessMessages();
        Application->SetHint(String());
        if (watch.Alive(form)) FreeObject(form);
    }
}

} // namespace
