// Mouse and key routing: window-less children by hit test, capture, double click, wheel,
// enter and leave, key events with the form's preview, and the dialog keys.
#include "ControlFixture.h"

#include "platform/controls/Mouse.h"
#include "platform/controls/Screen.h"
#include "platform/win/Clock.h"

#include <QEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
// A shown form with a windowed box and a window-less spot on it.
struct MouseFixture : ::testing::Test {
    // The form owns the box and the spot, so the Free deleter takes them with it.
    std::unique_ptr<TForm, Free> form{new TForm(nullptr, 0)};
    TTestBox* box = nullptr;
    TTestSpot* spot = nullptr;
    void SetUp() override {
        RegisterFixtureClasses();
        form->SetClientSize(300, 200);
        box = new TTestBox(form.get());
        box->SetName(QStringLiteral("Box"));
        box->SetBounds(10, 10, 200, 150);
        box->SetParent(form.get());
        spot = new TTestSpot(form.get());
        spot->SetName(QStringLiteral("Spot"));
        spot->SetBounds(50, 40, 30, 20);
        // The spot lies at 50,40 to 80,60 in the box, so a point of 55,45 in the box is 5,5 in the
        // spot.
        spot->SetParent(box);
        form->Show();
        // Cleared after Show, so each test sees only the events it makes itself.
        Log().clear();
    }
    // Lets go of any capture a test left behind, so that no later mouse event is routed to this
    // fixture's freed controls.
    void TearDown() override { Mouse->SetCapture(nullptr); }
};
} // namespace

TEST_F(MouseFixture, WindowlessChildGetsMouseByHitTestWithCapture) {
    int clicks = 0;
    spot->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    // Pressing at 5,5 in the spot captures the mouse for the spot.
    SendMouse(box, QEvent::MouseButtonPress, 55, 45);
    // Captured: the move and the release outside the spot still go to it.
    SendMouse(box, QEvent::MouseMove, 150, 100);
    // 150,100 in the box is 100,60 in the spot: the spot's origin, 50,40, is subtracted even
    // though the point lies outside it.
    SendMouse(box, QEvent::MouseButtonRelease, 150, 100);
    EXPECT_EQ(Log(), QStringList({QStringLiteral("Spot.Down 0 5,5 "), QStringLiteral("Spot.Move 100,60"),
                                  QStringLiteral("Spot.Up 100,60")}));
    EXPECT_EQ(clicks, 0); // released outside: no click
    Log().clear();
    // At 5,5 the point is outside the spot, so the box takes it in its own coordinates.
    SendMouse(box, QEvent::MouseButtonPress, 5, 5);
    SendMouse(box, QEvent::MouseButtonRelease, 6, 6);
    EXPECT_EQ(Log(), QStringList({QStringLiteral("Box.Down 0 5,5 "), QStringLiteral("Box.Up 6,6")}));
    // Press and release both fall inside the spot, so this pair clicks it.
    SendMouse(box, QEvent::MouseButtonPress, 55, 45);
    SendMouse(box, QEvent::MouseButtonRelease, 56, 46);
    EXPECT_EQ(clicks, 1);
    // The capture ends with the release.
    EXPECT_EQ(Mouse->Capture(), nullptr);
}

// Qt gives a double click as press, release, double-click event and release. The third arrives as
// a second press marked D (ssDouble) and runs OnDblClick instead of OnClick. In both rounds Click
// is logged ahead of the Up.
TEST_F(MouseFixture, DoubleClickGivesSsDoubleThenDblClick) {
    QStringList events;
    spot->OnClick = TNotifyEvent([&](TObject*) { Log() << QStringLiteral("Click"); });
    spot->OnDblClick = TNotifyEvent([&](TObject*) { Log() << QStringLiteral("DblClick"); });
    SendMouse(box, QEvent::MouseButtonPress, 55, 45);
    SendMouse(box, QEvent::MouseButtonRelease, 55, 45);
    SendMouse(box, QEvent::MouseButtonDblClick, 55, 45);
    SendMouse(box, QEvent::MouseButtonRelease, 55, 45);
    EXPECT_EQ(Log(), QStringList({QStringLiteral("Spot.Down 0 5,5 "), QStringLiteral("Click"),
                                  QStringLiteral("Spot.Up 5,5"), QStringLiteral("Spot.Down 0 5,5 D"),
                                  QStringLiteral("DblClick"), QStringLiteral("Spot.Up 5,5")}));
    // Without csDoubleClicks the second press is a plain press and clicks again.
    TControlStyle s = spot->ControlStyle();
    // >> takes csDoubleClicks out of the style set.
    spot->SetControlStyle(s >> csDoubleClicks);
    Log().clear();
    SendMouse(box, QEvent::MouseButtonDblClick, 55, 45);
    SendMouse(box, QEvent::MouseButtonRelease, 55, 45);
    EXPECT_EQ(Log(), QStringList({QStringLiteral("Spot.Down 0 5,5 "), QStringLiteral("Click"),
                                  QStringLiteral("Spot.Up 5,5")}));
}

// The deltas are counted in notches of 120. Two halves of 60 add up to one delta of 120, while
// -240 comes as a single event of two notches. The box leaves both unhandled, and only the
// downward one finds a form handler, which runs once.
TEST_F(MouseFixture, WheelComesInWholeNotchesAndBubblesToTheParent) {
    std::vector<int> deltas;
    int downs = 0;
    box->OnMouseWheel =
        TMouseWheelEvent([&](TObject*, TShiftState, int d, TPoint, bool&) { deltas.push_back(d); });
    form->OnMouseWheelDown = TMouseWheelUpDownEvent([&](TObject*, TShiftState, TPoint, bool& handled) {
        ++downs;
        handled = true;
    });
    SendWheel(box, 20, 20, 60);
    // 60 alone is under a notch, so nothing is delivered yet.
    EXPECT_TRUE(deltas.empty()); // half a notch waits for the rest
    SendWheel(box, 20, 20, 60);
    SendWheel(box, 20, 20, -240);
    EXPECT_EQ(deltas, (std::vector<int>{120, -240}));
    // The box left the notch unhandled; its form took the downward one.
    EXPECT_EQ(downs, 1);
}

// The moves go from the box at 5,5 onto the spot at 55,45 and back off it, which makes one Enter
// and one Leave. The log is filtered because the moves are logged as well.
TEST_F(MouseFixture, EnterAndLeaveForWindowlessChildren) {
    SendMouse(box, QEvent::MouseMove, 5, 5);
    SendMouse(box, QEvent::MouseMove, 55, 45);
    SendMouse(box, QEvent::MouseMove, 5, 5);
    QStringList filtered;
    for (const QString& s : Log())
        if (s.contains(QStringLiteral("Enter")) || s.contains(QStringLiteral("Leave"))) filtered << s;
    EXPECT_EQ(filtered, QStringList({QStringLiteral("Spot.Enter"), QStringLiteral("Spot.Leave")}));
    EXPECT_FALSE(spot->MouseInClient());
}

// The disabled spot is passed over, so the box gets the press at its own 55,45 instead of the spot
// getting it at 5,5.
TEST_F(MouseFixture, DisabledWindowlessChildLetsThePressThrough) {
    spot->SetEnabled(false);
    SendMouse(box, QEvent::MouseButtonPress, 55, 45);
    SendMouse(box, QEvent::MouseButtonRelease, 55, 45);
    EXPECT_EQ(Log().front(), QStringLiteral("Box.Down 0 55,45 "));
}

namespace {
struct KeyFixture : ::testing::Test {
    std::unique_ptr<TKeyForm, Free> form;
    void SetUp() override {
        form.reset(MakeForm<TKeyForm>());
        form->Show();
        // Cleared after Show, so the focus given on show is not counted.
        Log().clear();
    }
};
} // namespace

// The order Edit1, Edit3, Edit2 is the form's tab order, and Shift+Tab walks it back.
TEST_F(KeyFixture, TabMovesFocusInTabOrderSkippingControlsWithoutTabStop) {
    // The first control in tab order got the focus on show.
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
    SendKey(form->Edit1, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->Edit3);
    SendKey(form->Edit3, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
    SendKey(form->Edit2, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form->ActiveControl(), form->Edit3);
    EXPECT_TRUE(form->Edit3->Focused());
    // A handled dialog key makes no KeyDown or KeyPress.
    for (const QString& s : Log())
        EXPECT_FALSE(s.contains(QStringLiteral("Key")));
}

// Left alone, Return and Escape click the form's default and cancel buttons. With DLGC_WANTALLKEYS
// the edit keeps Return and gets KeyDown and KeyPress with 13.
TEST_F(KeyFixture, EnterAndEscapeClickDefaultAndCancelUnlessTheControlWantsThem) {
    SendKey(form->Edit1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    SendKey(form->Edit1, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(Log(), QStringList({QStringLiteral("OkClick"), QStringLiteral("CancelClick")}));
    Log().clear();
    form->Edit1->DlgCode = DLGC_WANTALLKEYS;
    SendKey(form->Edit1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(Log(), QStringList({QStringLiteral("Edit1.KeyDown 13 "), QStringLiteral("Edit1.KeyPress 13")}));
}

// The group claims VK_TAB (9), so Ctrl+Tab ends at the group as it goes up the parents, and the
// focus stays on Edit1.
TEST_F(KeyFixture, DialogKeysGoUpTheParentsBeforeTheForm) {
    form->Group->TakesDialogKey = VK_TAB;
    SendKey(form->Edit1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Log(), QStringList({QStringLiteral("Group.DialogKey 9")}));
    EXPECT_EQ(form->ActiveControl(), form->Edit1);
}

// A form embedded as a page of another (no cancel or default button of its own) passes
// Escape and Enter on to the window's form: its buttons close the window.
TEST_F(KeyFixture, DialogKeysFromAnEmbeddedFormReachTheWindowsButtons) {
    // A borderless form owned by the key form and parented inside its group, which makes it a page
    // with no buttons of its own.
    auto* page = new TForm(form.get(), 0);
    page->SetBorderStyle(bsNone);
    page->SetParent(form->Group);
    page->SetBounds(0, 0, 60, 40);
    auto* edit = new TTestBox(page);
    edit->SetName(QStringLiteral("PageEdit"));
    edit->SetBounds(2, 2, 40, 20);
    edit->SetParent(page);
    page->Show();
    edit->SetFocus();
    Log().clear();
    SendKey(edit, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    SendKey(edit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(Log(), QStringList({QStringLiteral("CancelClick"), QStringLiteral("OkClick")}));
}

// Preview gives the form KeyDown first. Shift+A goes on to the edit as KeyDown 65 S and KeyPress
// 65. For x the form clears the key, so the edit gets no KeyDown, yet the character still comes as
// KeyPress 120. Q reaches the edit's KeyDown and KeyPress.
TEST_F(KeyFixture, KeyPreviewRunsTheFormFirstAndZeroKeyStopsTheControl) {
    form->SetKeyPreview(true);
    form->OnKeyDown = TKeyEvent([](TObject*, Word& Key, TShiftState) {
        Log() << QStringLiteral("Form.KeyDown %1").arg(Key);
        if (Key == 'X') Key = 0;
    });
    form->Edit1->OnKeyPress = TKeyPressEvent([](TObject*, QChar& Key) {
        if (Key == u'q') Key = QChar();
    });
    SendKey(form->Edit1, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    SendKey(form->Edit1, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    SendKey(form->Edit1, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    EXPECT_EQ(Log(),
              QStringList({QStringLiteral("Form.KeyDown 65"), QStringLiteral("Edit1.KeyDown 65 S"),
                           QStringLiteral("Edit1.KeyPress 65"), QStringLiteral("Form.KeyDown 88"),
                           QStringLiteral("Edit1.KeyPress 120"), QStringLiteral("Form.KeyDown 81"),
                           QStringLiteral("Edit1.KeyDown 81 "), QStringLiteral("Edit1.KeyPress 113")}));
}

// Hiding the focused Edit3 moves the focus off it, and Tab from Edit1 then goes straight to Edit2,
// where it went to Edit3 before.
TEST_F(KeyFixture, FocusSkipsHiddenControlsAndLeavesAHiddenOne) {
    form->Edit3->SetFocus();
    EXPECT_EQ(form->ActiveControl(), form->Edit3);
    form->Edit3->SetVisible(false);
    EXPECT_NE(form->ActiveControl(), form->Edit3);
    EXPECT_FALSE(form->Edit3->CanFocus());
    form->Edit1->SetFocus();
    SendKey(form->Edit1, Qt::Key_Tab);
    EXPECT_EQ(form->ActiveControl(), form->Edit2);
}

// Cursor ids map to handles through the screen's table: 2020 is added here, and an unknown id such
// as 777 gives the default cursor. The box's crDefault shows the arrow even though its form shows
// the hourglass.
TEST_F(MouseFixture, CursorsShowThroughTheScreenTableWithoutInheritingTheParents) {
    HCURSOR custom = LoadCursor(0, IDC_CROSS);
    Screen->SetCursors(2020, custom);
    EXPECT_EQ(Screen->Cursors(2020), custom);
    // Unknown ids give the default cursor; stock ids their stock shape.
    EXPECT_EQ(Screen->Cursors(777), Screen->Cursors(crDefault));
    EXPECT_EQ(Screen->Cursors(crHourGlass), LoadCursor(0, IDC_WAIT));
    form->SetCursor(crHourGlass);
    struct Case {
        TCursor cursor;
        Qt::CursorShape shape;
    };
    const Case cases[] = {
        {crHandPoint, Qt::PointingHandCursor},
        {2020, Qt::CrossCursor},
        {crSizeWE, Qt::SizeHorCursor},
        // crDefault is the arrow, not the hourglass of the form behind.
        {crDefault, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        box->SetCursor(c.cursor);
        EXPECT_EQ(box->Widget()->cursor().shape(), c.shape) << c.cursor;
    }
    EXPECT_EQ(form->Widget()->cursor().shape(), Qt::WaitCursor);
    // A window-less child's cursor shows while the mouse is over it.
    spot->SetCursor(crHSplit);
    // Over the spot the box's widget shows the spot's cursor. A change to the spot's cursor shows
    // at once while the mouse stays over it, and leaving the spot brings back the box's own
    // cursor.
    SendMouse(box, QEvent::MouseMove, 55, 45);
    EXPECT_EQ(box->Widget()->cursor().shape(), Qt::SplitHCursor);
    spot->SetCursor(crVSplit);
    EXPECT_EQ(box->Widget()->cursor().shape(), Qt::SplitVCursor);
    SendMouse(box, QEvent::MouseMove, 5, 5);
    EXPECT_EQ(box->Widget()->cursor().shape(), Qt::ArrowCursor);
    // Takes 2020 back out of the table for the tests that follow.
    Screen->SetCursors(2020, nullptr);
}

// The posted press and release wait in Qt's queue and are seen through PeekMessage within the
// left-button range. Their lParam holds x in the low word and y in the high one. The user message
// lies outside that range, so only ProcessMessages delivers it (logged with wParam 1).
TEST_F(MouseFixture, PeekMessageRemovesTheClicksQtHoldsQueued) {
    PostMouse(box, QEvent::MouseButtonPress, 3, 4);
    PostMouse(box, QEvent::MouseButtonRelease, 3, 4);
    PostMessage(box->Handle(), WM_USER + 100, 1, 0);
    MSG msg;
    // Looking leaves the press in place; removing takes press and release in order.
    ASSERT_TRUE(PeekMessage(&msg, box->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    std::vector<UINT> removed;
    while (PeekMessage(&msg, box->Handle(), WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, PM_REMOVE)) {
        removed.push_back(msg.message);
        EXPECT_EQ(msg.lParam, LPARAM(3 | (4 << 16)));
    }
    EXPECT_EQ(removed, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    Application->ProcessMessages();
    EXPECT_EQ(Log(), QStringList{QStringLiteral("Box.User 1")});
    // A press that was only looked at is still delivered.
    Log().clear();
    PostMouse(box, QEvent::MouseButtonPress, 7, 8);
    // A filter of 0,0 matches every message; PM_NOREMOVE leaves the press queued.
    ASSERT_TRUE(PeekMessage(&msg, box->Handle(), 0, 0, PM_NOREMOVE));
    Application->ProcessMessages();
    ASSERT_FALSE(Log().isEmpty());
    EXPECT_EQ(Log().front(), QStringLiteral("Box.Down 0 7,8 "));
}

namespace {
// A box that rewrites or refuses its hint (CM_HINTSHOW).
struct HintBox : TTestBox {
    // Answers CM_HINTSHOW itself: it keeps a copy of the THintInfo as it came in, then adds a mark
    // to the text and turns the colour yellow. A result of 1 refuses the hint.
    explicit HintBox(TComponent* AOwner) : TTestBox(AOwner) {}
    bool Refuse = false;
    THintInfo Seen;
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == CM_HINTSHOW) {
            auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
            Seen = *info;
            info->HintStr += QStringLiteral("!");
            info->HintColor = clYellow;
            Message.Result = Refuse ? 1 : 0;
            return;
        }
        TTestBox::Dispatch(Message);
    }
};

struct HintFixture : MouseFixture {
    // The fake clock is declared before the override, so it outlives the override that installs
    // it.
    TFakeClock clock{1000};
    TClockOverride use{&clock};
    HintBox* hinted = nullptr;
    void SetUp() override {
        MouseFixture::SetUp();
        hinted = new HintBox(form.get());
        hinted->SetName(QStringLiteral("Hinted"));
        hinted->SetBounds(220, 10, 60, 60);
        hinted->SetParent(form.get());
        // The part before the bar is the tip; the part after it becomes Application->Hint.
        hinted->SetHint(QStringLiteral("Settings|Open the settings"));
        form->SetShowHint(true);
        box->SetHint(QStringLiteral("Box tip"));
        // The spot has no hint of its own: it shows its parent's.
        Application->ProcessMessages();
    }
    void TearDown() override {
        // Hides any tip still showing, so it does not carry over into the next test.
        Application->CancelHint();
        MouseFixture::TearDown();
    }
    // Moves the fake clock on, then runs messages so that any timer now due fires.
    void wait(UInt64 ms) {
        clock.Advance(ms);
        Application->ProcessMessages();
    }
    QString tip() const { return QToolTip::isVisible() ? QToolTip::text() : QString(); }
};
} // namespace

// The long hint is set as soon as the mouse moves. The tip shows only when the full HintPause has
// passed, as the short part with the mark; Seen still holds the values from before the rewrite,
// and the rewritten colour reaches the tooltip palette.
TEST_F(HintFixture, HintShowsAfterThePauseAndHidesAfterTheHidePause) {
    SendMouse(hinted, QEvent::MouseMove, 10, 10);
    EXPECT_EQ(Application->Hint(), QStringLiteral("Open the settings"));
    wait(Application->HintPause() - 1);
    EXPECT_EQ(tip(), QString());
    wait(1);
    EXPECT_EQ(tip(), QStringLiteral("Settings!"));
    EXPECT_EQ(hinted->Seen.HintStr, QStringLiteral("Settings"));
    EXPECT_EQ(hinted->Seen.HintColor, Application->HintColor());
    EXPECT_EQ(hinted->Seen.HideTimeout, Application->HintHidePause());
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 0));
    // Moving within the control keeps it; after the hide pause it stays hidden there.
    SendMouse(hinted, QEvent::MouseMove, 12, 12);
    // Once the hide pause has passed, the tip stays hidden even after a new full pause, as long as
    // the mouse stays on the same control.
    wait(Application->HintHidePause());
    EXPECT_EQ(tip(), QString());
    SendMouse(hinted, QEvent::MouseMove, 14, 14);
    wait(Application->HintPause());
    EXPECT_EQ(tip(), QString());
}

TEST_F(HintFixture, OtherControlsRefusalsPressesAndShowHintOff) {
    // A window-less child without hint shows its parent's after the pause.
    SendMouse(box, QEvent::MouseMove, 55, 45);
    wait(Application->HintPause());
    EXPECT_EQ(tip(), QStringLiteral("Box tip"));
    // The next control's hint follows after the short pause while one shows.
    SendMouse(hinted, QEvent::MouseMove, 10, 10);
    // Going on from a tip that shows, the next one needs only HintShortPause, not an instant.
    EXPECT_EQ(tip(), QString());
    wait(Application->HintShortPause());
    EXPECT_EQ(tip(), QStringLiteral("Settings!"));
    // A press hides it; the hint comes back only after a new full pause.
    SendMouse(hinted, QEvent::MouseButtonPress, 10, 10);
    SendMouse(hinted, QEvent::MouseButtonRelease, 10, 10);
    EXPECT_EQ(tip(), QString());
    SendMouse(hinted, QEvent::MouseMove, 11, 11);
    wait(Application->HintShortPause());
    EXPECT_EQ(tip(), QString());
    wait(Application->HintPause());
    EXPECT_EQ(tip(), QStringLiteral("Settings!"));
    Application->CancelHint();
    // Refused by the control, or hints off for the control or the program: none.
    hinted->Refuse = true;
    SendMouse(hinted, QEvent::MouseMove, 20, 20);
    wait(Application->HintPause());
    EXPECT_EQ(tip(), QString());
    hinted->Refuse = false;
    Application->CancelHint();
    hinted->SetShowHint(false);
    SendMouse(hinted, QEvent::MouseMove, 21, 21);
    wait(Application->HintPause());
    EXPECT_EQ(tip(), QString());
    // This sets ShowHint back to follow the form, which has it on, so the next empty tip is down
    // to the program's ShowHint alone.
    hinted->SetParentShowHint(true);
    Application->SetShowHint(false);
    SendMouse(hinted, QEvent::MouseMove, 22, 22);
    wait(Application->HintPause());
    EXPECT_EQ(tip(), QString());
    // Turns the program's hints back on for the tests that follow.
    Application->SetShowHint(true);
}

// Shows the tip at once, with no pause, and gives CursorPos in the control's own coordinates.
TEST_F(HintFixture, ActivateHintShowsTheHintAtAPointAtOnce) {
    Application->ActivateHint(hinted->ClientToScreen(TPoint{5, 5}));
    EXPECT_EQ(tip(), QStringLiteral("Settings!"));
    EXPECT_EQ(hinted->Seen.CursorPos, (TPoint{5, 5}));
    // A control freed while its hint shows takes the hint with it.
    FreeObject(hinted);
    EXPECT_EQ(tip(), QString());
    wait(Application->HintHidePause());
}

// Without preview only the edit logs KeyUp 65. With preview the edit's KeyUp 65 and the form's
// KeyUp 65 both follow. For x the form clears the key, so the edit logs no KeyUp.
TEST_F(KeyFixture, KeyPreviewGivesTheFormKeyUpFirstAndZeroKeyStopsTheControl) {
    form->Edit1->OnKeyUp = TKeyEvent(
        [](TObject*, Word& Key, TShiftState) { Log() << QStringLiteral("Edit1.KeyUp %1").arg(Key); });
    form->OnKeyUp = TKeyEvent([](TObject*, Word& Key, TShiftState) {
        Log() << QStringLiteral("Form.KeyUp %1").arg(Key);
        if (Key == 'X') Key = 0;
    });
    // Without preview the form hears nothing of its controls' keys.
    SendKey(form->Edit1, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    form->SetKeyPreview(true);
    SendKey(form->Edit1, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    SendKey(form->Edit1, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QStringList ups;
    for (const QString& s : Log())
        if (s.contains(QStringLiteral("KeyUp"))) ups << s;
    EXPECT_EQ(ups, QStringList({QStringLiteral("Edit1.KeyUp 65"), QStringLiteral("Form.KeyUp 65"),
                                QStringLiteral("Edit1.KeyUp 65"), QStringLiteral("Form.KeyUp 88")}));
}
