// Every published event of every registered control, form and extended control, from the
// type information: the control is put on a shown form beside a sibling, its event gets a
// handler, and the inputs that may reach it are given one after the other (the form shown
// and painted through its window's paint pass, clicks, a double click, the right button, the
// wheel, keys, the keyboard moving on, a resize, the type information's setters, the form
// hidden and closed) until the handler runs. The handler then frees its form or its control,
// or asks a question while the program frees the form or the sibling. Nothing freed is
// touched after (the sanitizers see to that), no question outlives the handler it belongs
// to, and a question whose form stays answers its handler. An event added later is in the
// table; one of a type that has no stand-in handler here fails it.
#include "controls/SBPro.h"
#include "controls/XcControls.h"
#include "controls/XcThread.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Menus.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Splitter.h"
#include "platform/controls/StatusBar.h"
#include "platform/controls/TabControl.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/UpDown.h"
#include "tests/controls/XcTestSupport.h"
#include "tests/support/Hooked.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace eventsweep {

using Action = std::function<void()>;
using MakeHandler = TMethod (*)(const Action&);

// A handler of the event type Ev that runs the action, whatever it is given.
template <class Ev> TMethod StandIn(const Action& Act) {
    return Ev([Act](auto&&...) { Act(); }).ToMethod();
}

template <class Ev> std::pair<const std::type_index, MakeHandler> Entry() {
    return {std::type_index(typeid(Ev)), &StandIn<Ev>};
}

// The event types of the published events.
const std::map<std::type_index, MakeHandler>& StandIns() {
    static const std::map<std::type_index, MakeHandler> all{
        Entry<TNotifyEvent>(),        Entry<TMouseEvent>(),          Entry<TMouseMoveEvent>(),
        Entry<TKeyEvent>(),           Entry<TKeyPressEvent>(),       Entry<TMouseWheelEvent>(),
        Entry<TMouseWheelUpDownEvent>(), Entry<TContextPopupEvent>(), Entry<TCloseQueryEvent>(),
        Entry<TScrollEvent>(),        Entry<TSelectCellEvent>(),     Entry<TDrawCellEvent>(),
        Entry<TGetEditEvent>(),       Entry<TSetEditEvent>(),        Entry<TDragOverEvent>(),
        Entry<TDragDropEvent>(),      Entry<TUDClickEvent>(),        Entry<TDrawItemEvent>(),
        Entry<TCloseEvent>(),         Entry<TDrawPanelEvent>(),      Entry<TTVChangedEvent>(),
        Entry<TTVChangingEvent>(),    Entry<TCanResizeEvent>(),      Entry<TDrawPanelProEvent>(),
        Entry<TEndDragEvent>(),       Entry<TDrawTabEvent>(),
        Entry<TXcNotifyParamsEvent>(), Entry<TXcDialogFormEvent>(),  Entry<TXcShowMessageDlgEvent>(),
        Entry<TXcThreadExceptionEvent>(), Entry<TXcThreadEvent>(),   Entry<TExceptionEvent>(),
    };
    return all;
}

// What the handler does the first time it runs.
enum class Does { FreesItsForm, FreesItsControl, AsksAndTheFormGoes, AsksAndASiblingGoes };
const char* Name(Does D) {
    switch (D) {
    case Does::FreesItsForm: return "frees its form";
    case Does::FreesItsControl: return "frees its control";
    case Does::AsksAndTheFormGoes: return "asks, and the form goes meanwhile";
    case Does::AsksAndASiblingGoes: return "asks, and a sibling goes meanwhile";
    }
    return "?";
}

struct Cell {
    TCustomForm* F = nullptr;
    TControl* C = nullptr;
    TButton* S = nullptr;
    TComponentWatch watch;
    bool ran = false;
    bool wentOn = false;
    int answer = -1;
};

// The key pressed and let go on the control's window.
void Key(Cell& C, int QtKey, const QString& Text = QString()) {
    auto* w = dynamic_cast<TWinControl*>(C.C);
    if (!w || !w->Widget()) return;
    QKeyEvent press(QEvent::KeyPress, QtKey, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(w->Widget(), &press);
    if (!C.watch.Alive(w) || !w->Widget()) return;
    QKeyEvent release(QEvent::KeyRelease, QtKey, Qt::NoModifier, Text);
    QCoreApplication::sendEvent(w->Widget(), &release);
}

// The inputs, each given while the form is there and the handler has not run.
std::vector<std::function<void(Cell&)>> Inputs() {
    const auto centre = [](TControl* C) { return TPoint{C->Width() / 2, C->Height() / 2}; };
    return {
        [](Cell& c) { c.F->Show(); },
        [](Cell& c) {
            c.F->Repaint();
            Application->ProcessMessages();
        },
        [centre](Cell& c) {
            MouseDownAt(c.C, centre(c.C).X, centre(c.C).Y);
            if (c.watch.Alive(c.C)) MouseUpAt(c.C, centre(c.C).X, centre(c.C).Y);
        },
        [centre](Cell& c) {
            MouseDownAt(c.C, centre(c.C).X, centre(c.C).Y, WM_LBUTTONDBLCLK);
            if (c.watch.Alive(c.C)) MouseUpAt(c.C, centre(c.C).X, centre(c.C).Y);
        },
        [centre](Cell& c) {
            MouseDownAt(c.C, centre(c.C).X, centre(c.C).Y, WM_RBUTTONDOWN, MK_RBUTTON);
            if (c.watch.Alive(c.C)) MouseUpAt(c.C, centre(c.C).X, centre(c.C).Y, WM_RBUTTONUP);
        },
        [](Cell& c) { MouseMoveTo(c.C, 2, 2, 0); },
        [](Cell& c) { c.C->Perform(CM_MOUSEENTER, 0, 0); },
        [](Cell& c) { c.C->Perform(CM_MOUSELEAVE, 0, 0); },
        [](Cell& c) { c.C->Perform(WM_CONTEXTMENU, 0, LPARAM(-1)); },
        [](Cell& c) { c.C->Perform(WM_MOUSEWHEEL, WPARAM(120 << 16), 0); },
        [](Cell& c) { c.C->Perform(WM_MOUSEWHEEL, WPARAM(uint32_t(-120) << 16), 0); },
        // The sibling dragged onto the control and dropped there.
        [centre](Cell& c) {
            // A target takes a drop only when its OnDragOver accepts it.
            if (!c.C->OnDragOver)
                c.C->OnDragOver = TDragOverEvent([](TObject*, TObject*, int, int, TDragState, bool& A) { A = true; });
            const TPoint at = c.S->ScreenToClient(c.C->ClientToScreen(centre(c.C)));
            c.S->BeginDrag(true);
            if (c.watch.Alive(c.S)) MouseMoveTo(c.S, at.X, at.Y);
            if (c.watch.Alive(c.S)) MouseUpAt(c.S, at.X, at.Y);
        },
        // The control dragged, and the drag given up.
        [](Cell& c) {
            c.C->BeginDrag(true);
            if (c.watch.Alive(c.C)) c.C->EndDrag(false);
        },
        [](Cell& c) {
            if (auto* w = dynamic_cast<TWinControl*>(c.C); w && w->CanFocus()) w->SetFocus();
        },
        [](Cell& c) { Key(c, Qt::Key_Down); },
        [](Cell& c) { Key(c, Qt::Key_Space, QStringLiteral(" ")); },
        [](Cell& c) { Key(c, Qt::Key_A, QStringLiteral("a")); },
        [](Cell& c) { Key(c, Qt::Key_Return, QStringLiteral("\r")); },
        [](Cell& c) { Key(c, Qt::Key_F4); },
        [](Cell& c) { Key(c, Qt::Key_Escape); },
        [](Cell& c) { c.S->SetFocus(); },
        [](Cell& c) { c.C->SetBounds(c.C->Left() + 1, c.C->Top() + 1, c.C->Width() + 7, c.C->Height() + 5); },
        // The setters of the type information a program calls.
        [](Cell& c) {
            for (const char* name : {"Text", "Caption"})
                if (PPropInfo p = GetPropInfo(c.C, QString::fromLatin1(name)); p && p->SetStr && c.watch.Alive(c.C))
                    SetStrProp(c.C, p, QStringLiteral("changed"));
            for (const char* name : {"Position", "ItemIndex", "TabIndex", "Checked", "Down", "Value", "State"})
                if (PPropInfo p = GetPropInfo(c.C, QString::fromLatin1(name)); p && p->SetOrd && c.watch.Alive(c.C))
                    SetOrdProp(c.C, p, GetOrdProp(c.C, p) == 0 ? 1 : 0);
        },
        [](Cell& c) { c.F->Hide(); },
        [](Cell& c) {
            c.F->Show();
            if (c.watch.Alive(c.F)) c.F->Close();
        },
    };
}

// Whether the class is one the sweep puts on a form.
bool Swept(TClass Cls) {
    return Cls->InheritsFrom(TControl::StaticClass()) && Cls->CreateComponent;
}

std::vector<std::string> SweptClassNames() {
    RegisterXcControls();
    std::vector<std::string> names;
    for (TClass cls : RegisteredClasses())
        if (Swept(cls)) names.push_back(cls->Name);
    return names;
}

// Runs the cell; answers whether the handler ran.
bool RunCell(TClass Cls, PPropInfo Event, Does D, MakeHandler Make) {
    Cell c;
    const bool isForm = Cls->InheritsFrom(TCustomForm::StaticClass());
    if (isForm) {
        c.F = static_cast<TCustomForm*>(Cls->CreateComponent(nullptr));
        c.C = c.F;
    } else {
        c.F = new TForm(nullptr, 0);
        c.C = static_cast<TControl*>(Cls->CreateComponent(c.F));
    }
    c.F->SetBounds(100, 100, 320, 240);
    c.S = new TButton(c.F);
    c.S->SetParent(c.F);
    c.S->SetBounds(250, 200, 60, 25);
    if (!isForm) {
        c.C->SetParent(c.F);
        c.C->SetBounds(10, 10, 120, 90);
    }
    c.watch.Watch(c.F);
    c.watch.Watch(c.C);
    c.watch.Watch(c.S);
    const auto going = [&] { return !c.watch.Alive(c.F) || !c.watch.Alive(c.C); };
    const Hooked<TMessageDlgHook> question(&SetMessageDlgHook, [&](const TMessageDlgRequest&) {
        if (D == Does::AsksAndTheFormGoes)
            FreeObject(c.F);
        else if (c.watch.Alive(c.S))
            FreeObject(c.S);
        return int(mrOk);
    });
    const Hooked<TShowModalHook> modal(&SetShowModalHook, [](TCustomForm*) { return int(mrCancel); });
    const Hooked<TCommonDialogHook> common(&SetCommonDialogHook, [](TCommonDialog*) { return false; });
    const Hooked<TPopupMenuHook> menu(&SetPopupMenuHook, [](TPopupMenu*, int, int) -> TMenuItem* { return nullptr; });
    SetMethodProp(c.C, Event, Make([&] {
        // Once, and never while what it would free is already going.
        if (c.ran || going()) return;
        c.ran = true;
        switch (D) {
        case Does::FreesItsForm:
            FreeObject(c.F);
            break;
        case Does::FreesItsControl:
            FreeObject(c.C);
            break;
        default:
            c.answer = MessageDlg(QStringLiteral("Discard the changes?"), mtConfirmation, mbOKCancel, 0);
            c.wentOn = true;
        }
    }));
    for (const auto& input : Inputs()) {
        if (c.ran || going()) break;
        try {
            input(c);
        } catch (const platform::detail::EControlFreed&) {
            // A program's direct call whose control went.
        } catch (const Exception&) {
            // A setter refusing a value.
        }
        Application->ProcessMessages();
    }
    if (c.ran) {
        if (D == Does::AsksAndTheFormGoes) {
            EXPECT_FALSE(c.wentOn) << "the question outlived its form";
        }
        if (D == Does::AsksAndASiblingGoes) {
            EXPECT_TRUE(c.wentOn) << "the question ended when only a sibling went";
            EXPECT_EQ(c.answer, mrOk);
        }
    }
    EXPECT_EQ(Application->ModalLevel(), 0);
    if (c.watch.Alive(c.F)) FreeObject(c.F);
    return c.ran;
}

class EventSweep : public ::testing::TestWithParam<std::string> {};

TEST_P(EventSweep, AHandlerFreeingOrAskingWhileItsFormGoesTouchesNothingFreed) {
    const TClass cls = GetClass(QString::fromStdString(GetParam()));
    ASSERT_NE(cls, nullptr);
    if (cls->InheritsFrom(TCustomForm::StaticClass())) {
        // A form made only from its resource, or only for its owner, is swept where it is made.
        try {
            FreeObject(cls->CreateComponent(nullptr));
        } catch (const Exception&) {
            GTEST_SKIP() << "made only from its resource or for its owner";
        }
    }
    for (PPropInfo event : GetPropList(cls, TTypeKinds{tkMethod})) {
        SCOPED_TRACE(event->Name.toStdString());
        const auto made = StandIns().find(std::type_index(*GetTypeData(event->PropType)->MethodSignature));
        ASSERT_NE(made, StandIns().end()) << "no stand-in handler for the event type "
                                          << event->PropType->Name.toStdString();
        for (Does d : {Does::FreesItsForm, Does::FreesItsControl, Does::AsksAndTheFormGoes, Does::AsksAndASiblingGoes}) {
            SCOPED_TRACE(Name(d));
            // An event no input reaches is left after its first try.
            if (!RunCell(cls, event, d, made->second)) break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Each, EventSweep, ::testing::ValuesIn(SweptClassNames()),
                         [](const ::testing::TestParamInfo<std::string>& Info) { return Info.param; });

} // namespace eventsweep
