// A handler a control fires from its own code (a scroll, a change, a check, a step, a move),
// reached by a key or the mouse, that frees the control or its form: the control's code that
// fired it goes no further with it, and the form left (when it is) works on.
#include "ControlFixture.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Grids.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Splitter.h"
#include "platform/controls/TabControl.h"
#include "platform/controls/TrackBar.h"
#include "platform/controls/TreeView.h"
#include "platform/controls/UpDown.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>

namespace {

// One handler of one control: the control made on the form, the handler given FreeIt, and the
// user's input that reaches it (a key to the focused control, or the mouse).
struct TOwnHandlerCase {
    // Gives each test its name: only the letters and digits of this text are kept, with a suffix
    // telling whether the control or its form is freed.
    const char* Name;
    // Builds the control on the form, which is not yet shown, with the form as owner and parent;
    // the test shows the form only after this returns.
    std::function<TControl*(TForm*)> Make;
    // Installs on the control the handler under test, which calls the given function; every entry
    // casts the control to the class its Make built.
    std::function<void(TControl*, const std::function<void()>&)> Hook;
    // Runs after the form is shown, made the active window and, for a windowed control, focused on
    // the control, so keys sent to the window reach the control.
    std::function<void(TForm*, TControl*)> Input;
};

// The key goes to the form's top-level window, not to a widget, so Qt passes it to whichever
// widget has the focus, as it would a key from the window system.
void KeyTo(TForm* Form, Qt::Key K) {
    QTest::keyClick(Form->Widget()->windowHandle(), K, Qt::NoModifier);
}

// Yields null when the control is of another class; each case pairs its Hook and Input with the
// class its own Make returns.
template <class T> T* As(TControl* C) {
    return dynamic_cast<T*>(C);
}
// Integer midpoint, e.g. Left 10, Top 20, Right 31, Bottom 41 gives (20, 30).
TPoint Middle(const TRect& R) {
    return Point((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
}
// A left click at a point of the control, through the form's window.
void ClickAt(TForm* Form, TControl* Control, TPoint At) {
    // The control must be windowed; the point, given in the control's own pixels, is mapped into
    // the top-level window that receives the click.
    QWidget* w = dynamic_cast<TWinControl*>(Control)->Widget();
    QTest::mouseClick(Form->Widget()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      w->mapTo(w->window(), QPoint(At.X, At.Y)));
}
// Every control sits at (10, 50), left of and below the form's other button at (220, 10), so
// clicks on it miss that button; the control is returned so the makers can go on setting it up.
template <class T> T* Place(TForm* Form, T* Control, int W, int H) {
    Control->SetParent(Form);
    Control->SetBounds(10, 50, W, H);
    return Control;
}

// A control with a range of 0 to 10, at its start.
template <class T> TControl* MakeRanged(TForm* F, int W, int H) {
    // Only the maximum is set; the minimum and the position stay as the control is made.
    auto* c = Place(F, new T(F), W, H);
    c->SetMax(10);
    return c;
}
TControl* MakeScrollBar(TForm* F) {
    return MakeRanged<TScrollBar>(F, 160, 20);
}
TControl* MakeTabs(TForm* F) {
    // The first of two tabs is selected, so Right or a click on the second tab changes the tab.
    auto* t = Place(F, new TTabControl(F), 200, 100);
    t->Tabs()->Add(QStringLiteral("one"));
    t->Tabs()->Add(QStringLiteral("two"));
    t->SetTabIndex(0);
    return t;
}
TControl* MakeTrackBar(TForm* F) {
    return MakeRanged<TTrackBar>(F, 160, 30);
}
TControl* MakeTrackBarHalfWay(TForm* F) {
    auto* t = As<TTrackBar>(MakeTrackBar(F));
    // Halfway up the range, so a later SetMax(2) leaves the position beyond the new maximum and
    // the control has to move it.
    t->SetPosition(5);
    return t;
}
TControl* MakeTree(TForm* F) {
    auto* t = Place(F, new TTreeView(F), 160, 100);
    // Two top-level nodes with the first selected, so Down moves the selection to the second.
    TTreeNode* first = t->Items()->Add(nullptr, QStringLiteral("first"));
    t->Items()->Add(nullptr, QStringLiteral("second"));
    t->SetSelected(first);
    return t;
}
// The first node holds one child; Expanded says whether it shows it.
TControl* MakeBranch(TForm* F, bool Expanded) {
    // The first node is the one MakeTree selected.
    auto* t = As<TTreeView>(MakeTree(F));
    TTreeNode* first = t->Selected();
    t->Items()->AddChild(first, QStringLiteral("inner"));
    // The child exists either way; only the expanded case shows it, so Left collapses it and Right
    // or a button click expands the collapsed one.
    if (Expanded) first->Expand(false);
    return t;
}
TControl* MakeCollapsed(TForm* F) {
    return MakeBranch(F, false);
}
TControl* MakeExpanded(TForm* F) {
    return MakeBranch(F, true);
}
// A click on the expand button of the tree's first node.
void ClickFirstButton(TForm* F, TControl* C) {
    auto* t = As<TTreeView>(C);
    const TRect r = t->NodeRect(t->Items()->GetFirstNode());
    // Half an indent into the node's row, level with its middle; e.g. an indent of 19 and a row
    // starting at x 0 gives x 9.
    ClickAt(F, C, Point(r.Left + t->Indent() / 2, (r.Top + r.Bottom) / 2));
}
TControl* MakeCheckList(TForm* F) {
    // The single item is selected, so Space toggles its check.
    auto* c = Place(F, new TCheckListBox(F), 160, 60);
    c->Items()->Add(QStringLiteral("alpha"));
    c->SetItemIndex(0);
    return c;
}
TControl* MakeUpDown(TForm* F) {
    // A narrow, tall up-down, so a click at y 4 lands in its upper half.
    return MakeRanged<TUpDown>(F, 20, 30);
}
TControl* MakeGrid(TForm* F) {
    // Twenty rows in an 80-pixel-high grid, more than it can show, so Page Down moves its top row.
    auto* g = Place(F, new TDrawGrid(F), 160, 80);
    g->SetRowCount(20);
    return g;
}
TControl* MakeEditableGrid(TForm* F) {
    auto* g = As<TDrawGrid>(MakeGrid(F));
    // Editing is turned on so F2 opens the cell editor, which asks for the cell's text and mask.
    g->SetOptions(g->Options() + TGridOptions{goEditing});
    return g;
}
// A combo box of three items showing the first: a list to pick from, or with an edit part.
TControl* MakeCombo(TForm* F, TComboBoxStyle Style) {
    auto* c = Place(F, new TComboBox(F), 120, 21);
    c->SetStyle(Style);
    for (const char* s : {"alpha", "beta", "gamma"})
        c->Items()->Add(QString::fromLatin1(s));
    // The first item is shown, so Down on the closed list or the next item in the dropped one
    // changes the selection.
    c->SetItemIndex(0);
    return c;
}
TControl* MakeListCombo(TForm* F) {
    return MakeCombo(F, csDropDownList);
}
TControl* MakeEditCombo(TForm* F) {
    return MakeCombo(F, csDropDown);
}
// The combo's list dropped with F4, its next item highlighted and taken with Return.
void PickNextFromList(TForm* F, TControl*) {
    KeyTo(F, Qt::Key_F4);
    // The dropped list is the active popup; if none opened, the assertion ends this function
    // before it sends keys anywhere.
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr) << "the list did not drop";
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}
// A splitter between a pane on the left and the rest of the form.
TControl* MakeSplitter(TForm* F) {
    // The pane takes the left 100 pixels; the splitter, also aligned left and placed at x 150, is
    // then laid out beside the pane.
    auto* pane = new TButton(F);
    pane->SetParent(F);
    pane->SetBounds(0, 0, 100, 100);
    pane->SetAlign(alLeft);
    auto* s = new TSplitter(F);
    s->SetParent(F);
    s->SetAlign(alLeft);
    s->SetLeft(150);
    return s;
}
void Drag(TForm* F, TControl* Splitter) {
    // The press lands one pixel inside the splitter's corner, and the move drags it 20 pixels
    // right.
    const int x = Splitter->Left() + 1, y = Splitter->Top() + 1;
    // Either handler may free the form during the press or the move, so the release is sent only
    // while the form still exists.
    const TComponentWatch watch{F};
    SendMouse(F, QEvent::MouseButtonPress, x, y);
    SendMouse(F, QEvent::MouseMove, x + 20, y);
    if (watch.Alive(F)) SendMouse(F, QEvent::MouseButtonRelease, x + 20, y);
}

using THook = std::function<void()>;
// The handlers' own signatures, each freeing with FreeIt.
auto Notify(const THook& FreeIt) {
    // The sender is ignored; the handler only calls FreeIt.
    return TNotifyEvent([FreeIt](TObject*) { FreeIt(); });
}

// Each entry's index is the first parameter of the test below, so entries can be added or removed
// freely.
const TOwnHandlerCase OwnHandlerCases[] = {
    {"scroll bar OnScroll by Down", MakeScrollBar,
     [](TControl* c, const THook& f) {
         // The scroll code and position passed in are ignored; the handler frees without
         // answering.
         As<TScrollBar>(c)->OnScroll = TScrollEvent([f](TObject*, TScrollCode, int&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Down); }},
    {"scroll bar OnChange by Down", MakeScrollBar,
     [](TControl* c, const THook& f) { As<TScrollBar>(c)->OnChange = Notify(f); },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Down); }},
    {"tab control OnChanging by Right", MakeTabs,
     [](TControl* c, const THook& f) {
         // The permission flag is left as it comes in.
         As<TTabControl>(c)->OnChanging = TTabChangingEvent([f](TObject*, bool&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Right); }},
    {"tab control OnChange by Right", MakeTabs,
     [](TControl* c, const THook& f) { As<TTabControl>(c)->OnChange = Notify(f); },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Right); }},
    {"tab control OnChange by a click on a tab", MakeTabs,
     [](TControl* c, const THook& f) { As<TTabControl>(c)->OnChange = Notify(f); },
     [](TForm* F, TControl* c) { ClickAt(F, c, Middle(As<TTabControl>(c)->TabRect(1))); }},
    {"track bar OnChange by Right", MakeTrackBar,
     [](TControl* c, const THook& f) { As<TTrackBar>(c)->OnChange = Notify(f); },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Right); }},
    // Not by the user: a program narrowing the range moves the thumb, and the handler frees it;
    // the program's call ends with the platform's silent abort.
    {"track bar OnChange by a program's SetMax", MakeTrackBarHalfWay,
     [](TControl* c, const THook& f) { As<TTrackBar>(c)->OnChange = Notify(f); },
     [](TForm*, TControl* c) { EXPECT_THROW(As<TTrackBar>(c)->SetMax(2), EAbort); }},
    {"tree view OnChanging by Down", MakeTree,
     [](TControl* c, const THook& f) {
         // The flag that could refuse the change is left untouched.
         As<TTreeView>(c)->OnChanging = TTVChangingEvent([f](TObject*, TTreeNode*, bool&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Down); }},
    {"tree view OnChange by Down", MakeTree,
     [](TControl* c, const THook& f) {
         As<TTreeView>(c)->OnChange = TTVChangedEvent([f](TObject*, TTreeNode*) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Down); }},
    {"tree view OnChange by a click on a node", MakeTree,
     [](TControl* c, const THook& f) {
         // Same handler as the Down case, but reached by the mouse.
         As<TTreeView>(c)->OnChange = TTVChangedEvent([f](TObject*, TTreeNode*) { f(); });
     },
     [](TForm* F, TControl* c) {
         auto* t = As<TTreeView>(c);
         // The middle of the second row, two pixels down: with a row height of 16 this is y 26,
         // inside 16 to 32.
         ClickAt(F, c, Point(40, t->ItemHeight() * 3 / 2 + 2));
     }},
    {"tree view OnExpanding by Right", MakeCollapsed,
     [](TControl* c, const THook& f) {
         // The expansion flag is left untouched, so only the freeing matters.
         As<TTreeView>(c)->OnExpanding = TTVExpandingEvent([f](TObject*, TTreeNode*, bool&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Right); }},
    {"tree view OnCollapsing by Left", MakeExpanded,
     [](TControl* c, const THook& f) {
         // Collapsing is signalled through the same event type as expanding.
         As<TTreeView>(c)->OnCollapsing = TTVExpandingEvent([f](TObject*, TTreeNode*, bool&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Left); }},
    {"tree view OnExpanded by a click on the node's button", MakeCollapsed,
     [](TControl* c, const THook& f) {
         // Fired after the node has expanded, not before.
         As<TTreeView>(c)->OnExpanded = TTVExpandedEvent([f](TObject*, TTreeNode*) { f(); });
     },
     ClickFirstButton},
    {"tree view OnCollapsed by a click on the node's button", MakeExpanded,
     [](TControl* c, const THook& f) {
         As<TTreeView>(c)->OnCollapsed = TTVExpandedEvent([f](TObject*, TTreeNode*) { f(); });
     },
     ClickFirstButton},
    {"check list OnKeyPress by Space", MakeCheckList,
     [](TControl* c, const THook& f) {
         // The typed character is left unchanged.
         As<TCheckListBox>(c)->OnKeyPress = TKeyPressEvent([f](TObject*, QChar&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Space); }},
    {"check list OnClickCheck by Space", MakeCheckList,
     [](TControl* c, const THook& f) { As<TCheckListBox>(c)->OnClickCheck = Notify(f); },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Space); }},
    {"up-down OnChanging by Up", MakeUpDown,
     [](TControl* c, const THook& f) {
         // The flag that could stop the step is left as it comes in.
         As<TUpDown>(c)->OnChanging = TUDChangingEvent([f](TObject*, bool&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Up); }},
    {"up-down OnClick by a click on its upper button", MakeUpDown,
     [](TControl* c, const THook& f) {
         // The button that was pressed is ignored.
         As<TUpDown>(c)->OnClick = TUDClickEvent([f](TObject*, TUDBtnType) { f(); });
     },
     [](TForm* F, TControl* c) { ClickAt(F, c, Point(c->Width() / 2, 4)); }},
    {"up-down OnClick by Up", MakeUpDown,
     [](TControl* c, const THook& f) {
         As<TUpDown>(c)->OnClick = TUDClickEvent([f](TObject*, TUDBtnType) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Up); }},
    {"draw grid OnSelectCell by Down", MakeGrid,
     [](TControl* c, const THook& f) {
         // The cell coordinates and the selection flag are ignored.
         As<TDrawGrid>(c)->OnSelectCell = TSelectCellEvent([f](TObject*, int, int, bool&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Down); }},
    {"draw grid OnTopLeftChanged by Page Down", MakeGrid,
     [](TControl* c, const THook& f) { As<TDrawGrid>(c)->OnTopLeftChanged = Notify(f); },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_PageDown); }},
    {"draw grid OnGetEditText by F2", MakeEditableGrid,
     [](TControl* c, const THook& f) {
         // The editor's text is left as it comes in.
         As<TDrawGrid>(c)->OnGetEditText = TGetEditEvent([f](TObject*, int, int, String&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_F2); }},
    {"draw grid OnGetEditMask by F2", MakeEditableGrid,
     [](TControl* c, const THook& f) {
         // The editor's mask is left as it comes in.
         As<TDrawGrid>(c)->OnGetEditMask = TGetEditEvent([f](TObject*, int, int, String&) { f(); });
     },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_F2); }},
    {"combo box OnChange by Down on the closed list", MakeListCombo,
     [](TControl* c, const THook& f) { As<TComboBox>(c)->OnChange = Notify(f); },
     [](TForm* F, TControl*) { KeyTo(F, Qt::Key_Down); }},
    {"combo box OnChange by a letter typed in its edit part", MakeEditCombo,
     [](TControl* c, const THook& f) { As<TComboBox>(c)->OnChange = Notify(f); },
     [](TForm* F, TControl*) { QTest::keyClick(F->Widget()->windowHandle(), 'x'); }},
    // The list closes after the pick: nothing of the combo is touched once its OnChange freed it.
    {"combo box OnChange by Return in its dropped list", MakeListCombo,
     [](TControl* c, const THook& f) { As<TComboBox>(c)->OnChange = Notify(f); }, PickNextFromList},
    {"splitter OnCanResize by a drag", MakeSplitter,
     [](TControl* c, const THook& f) {
         // The proposed size and the accept flag are ignored.
         As<TSplitter>(c)->OnCanResize = TCanResizeEvent([f](TObject*, int&, bool&) { f(); });
     },
     Drag},
    {"splitter OnMoved by a drag", MakeSplitter,
     [](TControl* c, const THook& f) { As<TSplitter>(c)->OnMoved = Notify(f); }, Drag},
};

} // namespace

// Parameters: the index of a case, and whether its handler frees the whole form rather than only
// the control.
class OwnHandlerFreesControl : public ::testing::TestWithParam<std::tuple<std::size_t, bool>> {};

TEST_P(OwnHandlerFreesControl, TheControlsCodeStopsAndTheFormWorksOn) {
    const TOwnHandlerCase& k = OwnHandlerCases[std::get<0>(GetParam())];
    const bool freeForm = std::get<1>(GetParam());
    // The form has no owner, so the test frees it itself.
    auto* form = new TForm(nullptr, 0);
    form->SetBounds(100, 100, 320, 220);
    // A second control that outlives a freed target, used afterwards to show that the form still
    // takes input.
    auto* before = new TButton(form);
    before->SetParent(form);
    before->SetBounds(220, 10, 80, 28);
    TControl* target = k.Make(form);
    form->Show();
    // The form must be the active window, or keys sent to its window may not reach its focused
    // widget.
    QApplication::setActiveWindow(form->Widget());
    if (auto* w = dynamic_cast<TWinControl*>(target)) form->FocusControl(w);
    // The watch lets the test ask whether either object was freed without touching freed memory.
    const TComponentWatch watch{form, target};
    int handled = 0;
    // Both branches free the target: every Make creates it with the form as owner, so freeing the
    // form frees it too.
    k.Hook(target, [&] {
        ++handled;
        if (freeForm)
            FreeObject(form);
        else
            FreeObject(target);
    });
    k.Input(form, target);
    // Exactly one call: once the control is gone, the code that fired the handler must not fire it
    // again.
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(watch.Alive(target));
    EXPECT_EQ(watch.Alive(form), !freeForm);
    // Events still queued by the input run here; none of them may reach the freed control.
    Application->ProcessMessages();
    if (watch.Alive(form)) {
        // The form left works on: its other control takes the keyboard.
        int clicks = 0;
        before->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
        // Space on the focused button clicks it, which shows the surviving form still routes keys
        // to its controls.
        form->FocusControl(before);
        KeyTo(form, Qt::Key_Space);
        EXPECT_EQ(clicks, 1);
        // The form is freed here because nothing owns it.
        FreeObject(form);
    }
}

// Every case runs twice, once freeing the control and once freeing the form.
INSTANTIATE_TEST_SUITE_P(Controls, OwnHandlerFreesControl,
                         ::testing::Combine(::testing::Range(std::size_t{0}, std::size(OwnHandlerCases)),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, bool>>& Info) {
                             std::string name;
                             // Spaces, hyphens and commas are dropped, e.g. "up-down OnClick by
                             // Up" becomes "updownOnClickbyUp".
                             for (const char* c = OwnHandlerCases[std::get<0>(Info.param)].Name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name + (std::get<1>(Info.param) ? "_FreesItsForm" : "_FreesItself");
                         });
