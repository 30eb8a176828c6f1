// Every published event of every registered control, form and extended control, from the
// type information: the control is put on a shown form beside a sibling, its event gets a
// handler, and the inputs that may reach it are given one after the other (the form shown
// and painted through its window's paint pass, clicks, a double click, the right button, the
// wheel, keys, the keyboard moving on, a resize, the type information's setters, the form
// hidden and closed) until the handler runs; the control holds what a user's holds (items,
// tabs, nodes, panels, sheets) and is set as a user sets it for those inputs to mean something
// (drawn by the program where it offers that, editing in a grid, hints on a status bar). The
// handler then frees its form or its control,
// or asks a question while the program frees the form or the sibling. Nothing freed is
// touched after (the sanitizers see to that), no question outlives the handler it belongs
// to, and a question whose form stays answers its handler. An event added later is in the
// table; one of a type that has no stand-in handler here fails it, and so does one that no
// input reaches unless it is listed with the reason no input of this platform fires it.
#include "controls/SBPro.h"
#include "controls/XcControls.h"
#include "controls/XcThread.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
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
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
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
        Entry<TNotifyEvent>(),
        Entry<TMouseEvent>(),
        Entry<TMouseMoveEvent>(),
        Entry<TKeyEvent>(),
        Entry<TKeyPressEvent>(),
        Entry<TMouseWheelEvent>(),
        Entry<TMouseWheelUpDownEvent>(),
        Entry<TContextPopupEvent>(),
        Entry<TCloseQueryEvent>(),
        Entry<TScrollEvent>(),
        Entry<TSelectCellEvent>(),
        Entry<TDrawCellEvent>(),
        Entry<TGetEditEvent>(),
        Entry<TSetEditEvent>(),
        Entry<TDragOverEvent>(),
        Entry<TDragDropEvent>(),
        Entry<TUDClickEvent>(),
        Entry<TDrawItemEvent>(),
        Entry<TCloseEvent>(),
        Entry<TDrawPanelEvent>(),
        Entry<TTVChangedEvent>(),
        Entry<TTVChangingEvent>(),
        Entry<TCanResizeEvent>(),
        Entry<TDrawPanelProEvent>(),
        Entry<TEndDragEvent>(),
        Entry<TDrawTabEvent>(),
        Entry<TXcNotifyParamsEvent>(),
        Entry<TXcDialogFormEvent>(),
        Entry<TXcShowMessageDlgEvent>(),
        Entry<TXcThreadExceptionEvent>(),
        Entry<TXcThreadEvent>(),
        Entry<TExceptionEvent>(),
    };
    return all;
}

// What the handler does the first time it runs.
enum class Does { FreesItsForm, FreesItsControl, AsksAndTheFormGoes, AsksAndASiblingGoes };
const char* Name(Does D) {
    switch (D) {
    case Does::FreesItsForm:
        return "frees its form";
    case Does::FreesItsControl:
        return "frees its control";
    case Does::AsksAndTheFormGoes:
        return "asks, and the form goes meanwhile";
    case Does::AsksAndASiblingGoes:
        return "asks, and a sibling goes meanwhile";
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

// The control given what a user's control holds and set as a user sets it, all through the
// type information where it offers them: two lines in its items and tabs, two nodes in its tree,
// two panels in its bar, drawing by the program where its style or its panels offer it,
// editing in a grid, the hints shown on a bar, a group for a button that stays down. A page
// control gets two sheets; a sheet goes into a page control beside another; a splitter
// stands beside a panel it resizes.
void Furnish(Cell& C) {
    const auto ownerDraw = [](TObject* O) {
        if (PPropInfo p = GetPropInfo(O, QStringLiteral("Style")); p && p->PropType->Kind == tkEnumeration)
            for (const String& value : GetTypeData(p->PropType)->NameList)
                if (value.contains(QStringLiteral("OwnerDraw"))) {
                    SetEnumProp(O, p, value);
                    return;
                }
    };
    ownerDraw(C.C);
    const auto two = [](TStrings* Lines) {
        Lines->Add(QStringLiteral("one"));
        Lines->Add(QStringLiteral("two"));
    };
    if (auto* combo = dynamic_cast<TCustomCombo*>(C.C)) two(combo->Items());
    if (auto* list = dynamic_cast<TCustomListBox*>(C.C)) two(list->Items());
    if (auto* tree = dynamic_cast<TCustomTreeView*>(C.C)) {
        TTreeNodes* nodes = tree->Items();
        nodes->AddChild(nodes->Add(nullptr, QStringLiteral("one")), QStringLiteral("under one"));
        nodes->Add(nullptr, QStringLiteral("two"));
    }
    for (PPropInfo p : GetPropList(C.C, TTypeKinds{tkClass, tkEnumeration, tkSet, tkInteger})) {
        const String name = p->Name;
        switch (p->PropType->Kind) {
        case tkClass: {
            TObject* o = GetObjectProp(C.C, p);
            if (auto* lines = dynamic_cast<TStrings*>(o); lines && name == "Tabs") {
                two(lines);
            } else if (auto* items = dynamic_cast<TCollection*>(o); items && name == "Panels") {
                for (int i = 0; i < 2; ++i)
                    ownerDraw(items->Add());
            }
            break;
        }
        case tkEnumeration:
            if (GetTypeData(p->PropType)->IsBoolean && (name == "OwnerDraw" || name == "AutoHint") &&
                p->SetOrd)
                SetOrdProp(C.C, p, 1);
            break;
        case tkSet:
            if (name == "Options" &&
                GetEnumValue(GetTypeData(p->PropType)->CompType, QStringLiteral("goEditing")) >= 0)
                SetSetProp(C.C, p, GetSetProp(C.C, p) + QStringLiteral(",goEditing"));
            break;
        default:
            if (name == "GroupIndex" && p->SetOrd) SetOrdProp(C.C, p, 1);
        }
    }
    // Sheets with captions, so that their tabs have room to click.
    const auto addSheet = [](TPageControl* Pages, TTabSheet* Sheet) {
        Sheet->SetPageControl(Pages);
        Sheet->SetCaption(Pages->PageCount() == 1 ? QStringLiteral("one") : QStringLiteral("two"));
    };
    if (auto* pages = dynamic_cast<TPageControl*>(C.C)) {
        for (int i = 0; i < 2; ++i)
            addSheet(pages, new TTabSheet(C.F));
    } else if (auto* sheet = dynamic_cast<TTabSheet*>(C.C)) {
        auto* pages = new TPageControl(C.F);
        pages->SetParent(C.F);
        pages->SetBounds(5, 5, 200, 150);
        addSheet(pages, sheet);
        addSheet(pages, new TTabSheet(C.F));
    } else if (auto* splitter = dynamic_cast<TSplitter*>(C.C)) {
        auto* panel = new TPanel(C.F);
        panel->SetParent(C.F);
        panel->SetAlign(alLeft);
        panel->SetWidth(60);
        splitter->SetAlign(alLeft);
        splitter->SetWidth(6);
        // Moved right of the panel, where it sizes it.
        splitter->SetLeft(panel->Left() + panel->Width() + 1);
    }
}

// Left clicks on a grid over On, while the cell's control is there and its handler has not run.
void ClickAllOver(Cell& C, TControl* On) {
    C.watch.Watch(On);
    const int width = On->Width(), height = On->Height();
    for (int y = 3; y < height; y += 12)
        for (int x = 3; x < width; x += 12) {
            if (!C.watch.Alive(C.C) || C.ran || !C.watch.Alive(On)) return;
            MouseDownAt(On, x, y);
            if (C.watch.Alive(On)) MouseUpAt(On, x, y);
        }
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
        // Clicks all over the control: its tabs, items, nodes and the halves of its buttons.
        [](Cell& c) { ClickAllOver(c, c.C); },
        // The same clicks on the windows Qt gives them to (the rows of a list or a tree, the
        // field of a combo box).
        [](Cell& c) {
            auto* w = dynamic_cast<TWinControl*>(c.C);
            if (!w || !w->Widget()) return;
            const int width = w->Width(), height = w->Height();
            for (int y = 3; y < height; y += 12)
                for (int x = 3; x < width; x += 12) {
                    if (!c.watch.Alive(c.C) || c.ran) return;
                    QWidget* top = w->Widget();
                    const QPointer<QWidget> target = top->childAt(x, y) ? top->childAt(x, y) : top;
                    const QPoint at = target->mapFrom(top, QPoint(x, y));
                    QTest::mousePress(target, Qt::LeftButton, {}, at);
                    // The press's handler may have freed the window.
                    if (target) QTest::mouseRelease(target, Qt::LeftButton, {}, at);
                }
        },
        // The control dragged by the mouse (a splitter moved).
        [centre](Cell& c) {
            const TPoint from = centre(c.C);
            MouseDownAt(c.C, from.X, from.Y);
            for (int i = 1; i <= 3 && c.watch.Alive(c.C); ++i)
                MouseMoveTo(c.C, from.X + 8 * i, from.Y);
            if (c.watch.Alive(c.C)) MouseUpAt(c.C, from.X + 24, from.Y);
        },
        [](Cell& c) { MouseMoveTo(c.C, 2, 2, 0); },
        [](Cell& c) { c.C->Perform(CM_MOUSEENTER, 0, 0); },
        [](Cell& c) { c.C->Perform(CM_MOUSELEAVE, 0, 0); },
        [](Cell& c) { c.C->Perform(WM_CONTEXTMENU, 0, LPARAM(-1)); },
        [](Cell& c) { c.C->Perform(WM_MOUSEWHEEL, WPARAM(120 << 16), 0); },
        [](Cell& c) { c.C->Perform(WM_MOUSEWHEEL, WPARAM(uint32_t(-120) << 16), 0); },
        // The sibling dragged onto the control and dropped there: on its middle, and by its
        // top right corner (a page control's middle is its sheet).
        [centre](Cell& c) {
            // A target takes a drop only when its OnDragOver accepts it.
            if (!c.C->OnDragOver)
                c.C->OnDragOver =
                    TDragOverEvent([](TObject*, TObject*, int, int, TDragState, bool& A) { A = true; });
            for (const TPoint on : {centre(c.C), TPoint{c.C->Width() - 4, 4}}) {
                if (c.ran || !c.watch.Alive(c.C) || !c.watch.Alive(c.S)) return;
                const TPoint at = c.S->ScreenToClient(c.C->ClientToScreen(on));
                c.S->BeginDrag(true);
                if (c.watch.Alive(c.S)) MouseMoveTo(c.S, at.X, at.Y);
                if (c.watch.Alive(c.S)) MouseUpAt(c.S, at.X, at.Y);
            }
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
        [](Cell& c) { Key(c, Qt::Key_Right); },
        [](Cell& c) { Key(c, Qt::Key_Left); },
        [](Cell& c) { Key(c, Qt::Key_F2); },
        [](Cell& c) { Key(c, Qt::Key_Space, QStringLiteral(" ")); },
        [](Cell& c) { Key(c, Qt::Key_A, QStringLiteral("a")); },
        [](Cell& c) { Key(c, Qt::Key_Return, QStringLiteral("\r")); },
        [](Cell& c) { Key(c, Qt::Key_F4); },
        [](Cell& c) { Key(c, Qt::Key_Escape); },
        [](Cell& c) { c.S->SetFocus(); },
        // The mouse onto the sibling of the active form, whose hint the application shows.
        [](Cell& c) {
            if (c.F->CanFocus()) c.F->SetFocus();
            if (!c.watch.Alive(c.S) || c.ran) return;
            c.S->SetHint(QStringLiteral("The sibling"));
            c.S->SetShowHint(true);
            // Over the form first, which has no hint (the application's hint may still be
            // the sibling's from an earlier cell), then onto the sibling.
            for (TWinControl* over : {static_cast<TWinControl*>(c.F), static_cast<TWinControl*>(c.S)}) {
                QWidget* w = c.watch.Alive(over) && !c.ran ? over->Widget() : nullptr;
                if (!w) return;
                const QPointF at(5, 5);
                QMouseEvent e(QEvent::MouseMove, at, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                              Qt::NoModifier);
                QCoreApplication::sendEvent(w, &e);
            }
        },
        [](Cell& c) { c.F->SetColor(clYellow); },
        [](Cell& c) { c.C->SetBounds(c.C->Left() + 1, c.C->Top() + 1, c.C->Width() + 7, c.C->Height() + 5); },
        // The setters of the type information a program calls.
        [](Cell& c) {
            for (const char* name : {"Text", "Caption"})
                if (PPropInfo p = GetPropInfo(c.C, QString::fromLatin1(name));
                    p && p->SetStr && c.watch.Alive(c.C))
                    SetStrProp(c.C, p, QStringLiteral("changed"));
            for (const char* name :
                 {"Position", "ItemIndex", "TabIndex", "Checked", "Down", "Value", "State"})
                if (PPropInfo p = GetPropInfo(c.C, QString::fromLatin1(name));
                    p && p->SetOrd && c.watch.Alive(c.C))
                    SetOrdProp(c.C, p, GetOrdProp(c.C, p) == 0 ? 1 : 0);
        },
        // Clicks all over the control's parent when that is not the form (the tabs of a page
        // control over its sheet): late, as the sheet may be hidden after.
        [](Cell& c) {
            if (c.C->Parent() && c.C->Parent() != c.F) ClickAllOver(c, c.C->Parent());
        },
        // The program clearing the lists the control shows.
        [](Cell& c) {
            if (auto* combo = dynamic_cast<TCustomCombo*>(c.C)) combo->Items()->Clear();
            if (auto* list = dynamic_cast<TCustomListBox*>(c.C)) list->Items()->Clear();
            if (auto* tree = dynamic_cast<TCustomTreeView*>(c.C)) tree->Items()->Clear();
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
    Furnish(c);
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
    const Hooked<TPopupMenuHook> menu(&SetPopupMenuHook,
                                      [](TPopupMenu*, int, int) -> TMenuItem* { return nullptr; });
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
                          c.answer = MessageDlg(QStringLiteral("Discard the changes?"), mtConfirmation,
                                                mbOKCancel, 0);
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

// Events that no input of this platform fires, each with its reason, by the class that
// declares them or a class above it. A listed event that an input reaches fails the sweep as an
// unlisted one that none reaches does.
struct Unreached {
    const char* Class;
    const char* Event;
    const char* Reason;
};
const std::vector<Unreached>& UnreachedEvents() {
    static const std::vector<Unreached> list{
        {"TCustomForm", "OnCreate", "runs while the form is made, before a handler can be set on it"},
        {"TCustomForm", "OnDestroy", "runs while the form is freed, after the sweep's last input"},
        {"TCustomForm", "OnEnter", "a form is entered by no focus move: it is activated"},
        {"TCustomForm", "OnExit", "a form is left by no focus move: it is deactivated"},
        {"TTrackBar", "OnClick", "its bar takes the mouse: the control makes no click of its own"},
        {"TScrollBar", "OnClick", "its bar takes the mouse: the control makes no click of its own"},
        {"TCustomUpDown", "OnClick", "its buttons take the mouse: the control makes no click of its own"},
        {"TXcSpinButton", "OnClick", "its buttons take the mouse: they fire OnTopClick and OnBottomClick"},
    };
    return list;
}

// Why no input fires Event of Cls, whose controls have Style; empty when an input should.
String UnreachedBecause(TClass Cls, TControlStyle Style, const String& Event) {
    // A control without double clicks in its style takes a double click as a second click.
    if (Event == QLatin1String("OnDblClick") && !Style.Contains(csDoubleClicks))
        return QStringLiteral("its style takes no double clicks");
    // The event of a listed class, also in a class below it that publishes the same event
    // (not one of another type under the same name).
    const auto typeOf = [&Event](TClass C) -> PTypeInfo {
        for (PPropInfo p : GetPropList(C, TTypeKinds{tkMethod}))
            if (p->Name == Event) return p->PropType;
        return nullptr;
    };
    for (const Unreached& u : UnreachedEvents())
        if (Event == QLatin1String(u.Event))
            for (TClass c = Cls; c; c = c->Parent)
                if (c->ClassName() == QLatin1String(u.Class) && typeOf(c) == typeOf(Cls))
                    return QString::fromUtf8(u.Reason);
    return {};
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
    TControlStyle style;
    {
        auto* probe = static_cast<TControl*>(cls->CreateComponent(nullptr));
        style = probe->ControlStyle();
        FreeObject(probe);
    }
    for (PPropInfo event : GetPropList(cls, TTypeKinds{tkMethod})) {
        SCOPED_TRACE(event->Name.toStdString());
        const auto made = StandIns().find(std::type_index(*GetTypeData(event->PropType)->MethodSignature));
        ASSERT_NE(made, StandIns().end())
            << "no stand-in handler for the event type " << event->PropType->Name.toStdString();
        const String reason = UnreachedBecause(cls, style, event->Name);
        for (Does d : {Does::FreesItsForm, Does::FreesItsControl, Does::AsksAndTheFormGoes,
                       Does::AsksAndASiblingGoes}) {
            SCOPED_TRACE(Name(d));
            const bool ran = RunCell(cls, event, d, made->second);
            if (!reason.isEmpty()) {
                EXPECT_FALSE(ran) << "listed as reached by no input (" << reason.toStdString()
                                  << "), but an input fires it";
                // The other cells of the event take the same inputs.
                break;
            }
            if (!ran) {
                ADD_FAILURE() << "no input reaches " << GetParam() << "." << event->Name.toStdString()
                              << ": the input that should fire it does not, or it needs an input here, or a "
                                 "reason in the list of events no input fires";
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Each, EventSweep, ::testing::ValuesIn(SweptClassNames()),
                         [](const ::testing::TestParamInfo<std::string>& Info) { return Info.param; });

} // namespace eventsweep
