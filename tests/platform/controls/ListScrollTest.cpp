// Scrolling lists and trees the way the user does: the scroll bar drawn along the right
// edge when the rows do not fit and the one along the bottom when a row is wider than the
// list (their arrows, tracks and thumbs, clicked, held and dragged through Qt mouse events),
// and the keys that move the selection keep it in view.
#include "ControlFixture.h"

#include "platform/classes/StringList.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Screen.h"
#include "platform/controls/TreeView.h"
#include "platform/win/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {
using ListScroll = ShownFormTest<300, 300>;

// The middle of the bar's arrows and a point of its track, in client coordinates of a
// control W x H with a 2-pixel border.
struct Bar {
    int X, Up, Down;
};
Bar barOf(TWinControl* c) {
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    return {c->ClientWidth() - 2 - size / 2, 2 + size / 2, c->ClientHeight() - 2 - size / 2};
}

void drag(TWinControl* c, int x, int y0, int y1) {
    SendMouse(c, QEvent::MouseButtonPress, x, y0);
    SendMouse(c, QEvent::MouseMove, x, (y0 + y1) / 2, Qt::NoButton);
    SendMouse(c, QEvent::MouseMove, x, y1, Qt::NoButton);
    SendMouse(c, QEvent::MouseButtonRelease, x, y1);
}

// The middle of the horizontal bar's arrows along the bottom edge, and its height.
struct HBar {
    int Y, Left, Right;
};
HBar hbarOf(TWinControl* c, bool withVertical) {
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    const int right = c->ClientWidth() - 2 - (withVertical ? size : 0);
    return {c->ClientHeight() - 2 - size / 2, 2 + size / 2, right - size / 2};
}

void dragX(TWinControl* c, int y, int x0, int x1) {
    SendMouse(c, QEvent::MouseButtonPress, x0, y);
    SendMouse(c, QEvent::MouseMove, (x0 + x1) / 2, y, Qt::NoButton);
    SendMouse(c, QEvent::MouseMove, x1, y, Qt::NoButton);
    SendMouse(c, QEvent::MouseButtonRelease, x1, y);
}

const QString WideRow = QStringLiteral("A row whose text runs well past the right edge of the list");

template <class L> L* fill(L* l, int n) {
    for (int i = 0; i < n; ++i)
        l->Items()->Add(QStringLiteral("Row %1").arg(i));
    return l;
}
} // namespace

TEST_F(ListScroll, ListAndCheckListShowABarThatScrollsByArrowTrackAndThumb) {
    for (TCustomListBox* l :
         {static_cast<TCustomListBox*>(fill(make<TListBox>(10, 10, 120, 100), 30)),
          static_cast<TCustomListBox*>(fill(make<TCheckListBox>(150, 10, 120, 100), 30))}) {
        SCOPED_TRACE(l->ClassName().toStdString());
        const Bar b = barOf(l);
        // The rows stop short of the bar, and a click there selects nothing.
        EXPECT_LE(l->ItemRect(0).Right, b.X - GetSystemMetrics(SM_CXVSCROLL) / 2);
        click(l, b.X, b.Down);
        EXPECT_EQ(l->TopIndex(), 1);
        EXPECT_EQ(l->ItemIndex(), -1);
        click(l, b.X, b.Up);
        EXPECT_EQ(l->TopIndex(), 0);
        // The track below the thumb pages down.
        click(l, b.X, b.Down - GetSystemMetrics(SM_CXVSCROLL));
        const int page = l->TopIndex();
        EXPECT_GT(page, 2);
        // Back up by the arrow, then the thumb dragged to the end shows the last row at the bottom.
        for (int i = 0; i < page; ++i)
            click(l, b.X, b.Up);
        ASSERT_EQ(l->TopIndex(), 0);
        drag(l, b.X, b.Up + GetSystemMetrics(SM_CXVSCROLL), l->ClientHeight());
        const int rowHeight = l->ItemRect(1).Top - l->ItemRect(0).Top;
        EXPECT_EQ(l->TopIndex(), 30 - (l->ClientHeight() - 4) / rowHeight);
        EXPECT_EQ(l->ItemIndex(), -1);
    }
}

TEST_F(ListScroll, ShortListsShowNoBar) {
    TListBox* l = fill(make<TListBox>(10, 10, 120, 100), 3);
    EXPECT_EQ(l->ItemRect(0).Right, l->ClientWidth() - 2);
    const Bar b = barOf(l);
    click(l, b.X, b.Up);
    EXPECT_EQ(l->ItemIndex(), 0);
}

TEST_F(ListScroll, KeysKeepTheSelectedRowInView) {
    TListBox* l = fill(make<TListBox>(10, 10, 120, 100), 30);
    l->SetFocus();
    l->SetItemIndex(0);
    const auto inView = [l] {
        const TRect r = l->ItemRect(l->ItemIndex());
        return r.Top >= 2 && r.Bottom <= l->ClientHeight() - 2;
    };
    for (int i = 0; i < 8; ++i)
        SendKey(l, Qt::Key_Down);
    EXPECT_EQ(l->ItemIndex(), 8);
    EXPECT_GT(l->TopIndex(), 0);
    EXPECT_TRUE(inView());
    SendKey(l, Qt::Key_PageDown);
    EXPECT_TRUE(inView());
    SendKey(l, Qt::Key_End);
    EXPECT_EQ(l->ItemIndex(), 29);
    EXPECT_TRUE(inView());
    SendKey(l, Qt::Key_Home);
    EXPECT_EQ(l->TopIndex(), 0);
}

TEST_F(ListScroll, TreeShowsABarOnceExpandedNodesOverflowAndKeysFollowTheSelection) {
    TTreeView* t = make<TTreeView>(10, 10, 150, 120);
    TTreeNode* axis = t->Items()->Add(nullptr, QStringLiteral("Axis"));
    for (int i = 0; i < 10; ++i)
        t->Items()->AddChild(axis, QStringLiteral("Axis %1").arg(i));
    TTreeNode* last = nullptr;
    for (const char* s : {"Data", "Tools", "Export", "Print"})
        last = t->Items()->Add(nullptr, QString::fromLatin1(s));
    const Bar b = barOf(t);
    // Collapsed, everything fits: a click at the bar's place is on the rows.
    click(t, b.X, b.Down);
    EXPECT_EQ(t->TopItem(), axis);
    axis->Expand(false);
    click(t, b.X, b.Down);
    click(t, b.X, b.Down);
    EXPECT_EQ(t->TopItem(), axis->Item(1));
    // The thumb (just below the top arrow once scrolled back) to the bottom: the last root shows.
    click(t, b.X, b.Up);
    click(t, b.X, b.Up);
    EXPECT_EQ(t->TopItem(), axis);
    drag(t, b.X, b.Up + GetSystemMetrics(SM_CXVSCROLL), t->ClientHeight());
    EXPECT_FALSE(t->NodeRect(last).IsEmpty());
    EXPECT_LE(t->NodeRect(last).Bottom, t->ClientHeight() - 2);
    // Keys from the top to the end.
    t->SetFocus();
    t->SetSelected(axis);
    EXPECT_EQ(t->TopItem(), axis);
    SendKey(t, Qt::Key_End);
    EXPECT_EQ(t->Selected(), last);
    EXPECT_NE(t->TopItem(), axis);
    EXPECT_LE(t->NodeRect(last).Bottom, t->ClientHeight() - 2);
    SendKey(t, Qt::Key_Home);
    EXPECT_EQ(t->TopItem(), axis);
    // Collapsing again leaves no row scrolled out of reach.
    axis->Collapse(false);
    EXPECT_EQ(t->TopItem(), axis);
}

// A row wider than the list: a bar along the bottom whose arrows, track and thumb move the
// rows sideways, and clicks on it select nothing. With the vertical bar too, both end at the
// square in the corner, which takes no clicks.
TEST_F(ListScroll, WideRowsShowABarAlongTheBottomThatScrollsSideways) {
    for (const int rows : {3, 30}) {
        for (TCustomListBox* l :
             {static_cast<TCustomListBox*>(fill(make<TListBox>(10, 10, 120, 100), rows)),
              static_cast<TCustomListBox*>(fill(make<TCheckListBox>(150, 10, 120, 100), rows))}) {
            SCOPED_TRACE(l->ClassName().toStdString() + " " + std::to_string(rows));
            l->Items()->Insert(1, WideRow);
            const bool both = rows > 3;
            const HBar h = hbarOf(l, both);
            const int size = GetSystemMetrics(SM_CXVSCROLL);
            EXPECT_EQ(l->ItemRect(0).Left, 2);
            click(l, h.Right, h.Y);
            const int step = 2 - l->ItemRect(0).Left;
            EXPECT_GT(step, 0);
            EXPECT_EQ(l->ItemIndex(), -1);
            click(l, h.Left, h.Y);
            EXPECT_EQ(l->ItemRect(0).Left, 2);
            // The track right of the thumb pages by more than an arrow step.
            click(l, h.Right - size, h.Y);
            EXPECT_GT(2 - l->ItemRect(0).Left, step);
            click(l, 2 + size + 2, h.Y); // the track left of the thumb, back to the start
            EXPECT_EQ(l->ItemRect(0).Left, 2);
            // The thumb dragged to the right end shows the end of the wide row at the right edge.
            dragX(l, h.Y, h.Left + size, l->ClientWidth());
            const int end = l->ItemRect(0).Left;
            EXPECT_LT(end, 2);
            click(l, h.Right, h.Y);
            EXPECT_EQ(l->ItemRect(0).Left, end);
            EXPECT_EQ(l->ItemIndex(), -1);
            if (both) {
                // Both bars leave the corner square: a click there changes nothing.
                const int top = l->TopIndex();
                click(l, l->ClientWidth() - 2 - size / 2, l->ClientHeight() - 2 - size / 2);
                EXPECT_EQ(l->TopIndex(), top);
                EXPECT_EQ(l->ItemRect(0).Left, end);
                EXPECT_EQ(l->ItemIndex(), -1);
                // The vertical bar ends above it: its down arrow still scrolls.
                click(l, l->ClientWidth() - 2 - size / 2, l->ClientHeight() - 2 - size - size / 2);
                EXPECT_EQ(l->TopIndex(), top + 1);
            }
        }
    }
}

// The widest row is measured again whenever the rows change, also after the list was
// painted: the bar along the bottom comes with a wide row and goes with it. Its right arrow
// moves the rows left only while it is there.
TEST_F(ListScroll, TheBarAlongTheBottomFollowsRowsChangedAfterAPaint) {
    struct Case {
        const char* Name;
        std::function<void(TStrings*)> Change;
        bool Wide;
    };
    const Case cases[] = {
        {"a wide row added", [](TStrings* s) { s->Add(WideRow); }, true},
        {"a row made wide", [](TStrings* s) { s->SetStrings(1, WideRow); }, true},
        {"a wide row inserted", [](TStrings* s) { s->Insert(0, WideRow); }, true},
        {"the wide row deleted", [](TStrings* s) { s->Delete(s->IndexOf(WideRow)); }, false},
        {"the wide row made short",
         [](TStrings* s) { s->SetStrings(s->IndexOf(WideRow), QStringLiteral("Row")); }, false},
        {"all rows replaced",
         [](TStrings* s) {
             s->Clear();
             s->Add(QStringLiteral("Row"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TListBox* l = fill(make<TListBox>(10, 10, 120, 100), 3);
        if (!c.Wide) l->Items()->Add(WideRow);
        // Painted (the widest row measured) before the rows change.
        l->Widget()->grab();
        c.Change(l->Items());
        click(l, hbarOf(l, false).Right, hbarOf(l, false).Y);
        if (c.Wide)
            EXPECT_LT(l->ItemRect(0).Left, 2);
        else
            EXPECT_EQ(l->ItemRect(0).Left, 2);
    }
}

TEST_F(ListScroll, TreeShowsABarAlongTheBottomOnceAnExpandedNodeRunsPastTheEdge) {
    TTreeView* t = make<TTreeView>(10, 10, 150, 120);
    TTreeNode* axis = t->Items()->Add(nullptr, QStringLiteral("Axis"));
    TTreeNode* child = t->Items()->AddChild(axis, QStringLiteral("Left axis labels and their format"));
    t->Items()->Add(nullptr, QStringLiteral("Data"));
    const HBar h = hbarOf(t, false);
    // Collapsed, the roots fit: the bottom edge holds no bar to click. Had its right arrow
    // been there, the rows would have moved left, and a click just short of the text of
    // "Data" (a node without a button) would select it.
    click(t, h.Right, h.Y);
    TTreeNode* data = axis->GetNextSibling();
    click(t, 2 + t->Indent() - 1, t->NodeRect(data).Top + 2);
    EXPECT_EQ(t->Selected(), nullptr);
    axis->Expand(false);
    // A click in the child's indent, short of its text, selects nothing...
    const int indent = 2 + 2 * t->Indent() - 10;
    const int y = t->NodeRect(child).Top + 2;
    click(t, indent, y);
    EXPECT_EQ(t->Selected(), nullptr);
    // ... until the bar's right arrow has moved the text left past that place.
    click(t, h.Right, h.Y);
    click(t, h.Right, h.Y);
    EXPECT_EQ(t->Selected(), nullptr);
    click(t, indent, y);
    EXPECT_EQ(t->Selected(), child);
    // The thumb dragged to the right end: the root's button has gone past the left edge, so
    // a click where it was selects the root instead of collapsing it.
    const int button = 2 + t->Indent() / 2;
    click(t, h.Left, h.Y);
    click(t, h.Left, h.Y);
    dragX(t, h.Y, 2 + GetSystemMetrics(SM_CXVSCROLL) + 3, t->ClientWidth());
    click(t, button, t->NodeRect(axis).Top + 2);
    EXPECT_EQ(t->Selected(), axis);
    EXPECT_TRUE(axis->Expanded());
    // Collapsed, nothing is wide: the rows are back at the left edge, and the button expands.
    axis->Collapse(false);
    click(t, 40, t->NodeRect(axis).Bottom + 2); // elsewhere first: no double click
    click(t, button, t->NodeRect(axis).Top + 2);
    EXPECT_TRUE(axis->Expanded());
}

// A scroll-bar arrow held down keeps scrolling after the first step, and stops when it is
// let go or at the end; the clock is a fake one moved on while the press is held.
TEST_F(ListScroll, HeldArrowsRepeatUntilReleasedOrAtTheEnd) {
    THeldPressClock clock;
    TListBox* l = fill(make<TListBox>(10, 10, 120, 100), 60);
    l->Items()->Insert(0, WideRow);
    TTreeView* t = make<TTreeView>(140, 10, 150, 100);
    TTreeNode* root = t->Items()->Add(nullptr, QStringLiteral("Series"));
    for (int i = 0; i < 60; ++i)
        t->Items()->AddChild(root, QStringLiteral("Series %1").arg(i));
    root->Expand(false);
    struct Case {
        const char* name;
        TWinControl* control;
        std::function<int()> position;
        TPoint arrow;
    };
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    const Case cases[] = {
        {"list rows", l, [l] { return l->TopIndex(); }, Point(barOf(l).X, barOf(l).Down - size)},
        {"list sideways", l, [l] { return -l->ItemRect(0).Left; },
         Point(hbarOf(l, true).Right, hbarOf(l, true).Y)},
        {"tree rows", t, [t] { return t->TopItem()->AbsoluteIndex(); }, Point(barOf(t).X, barOf(t).Down)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int start = c.position();
        SendMouse(c.control, QEvent::MouseButtonPress, c.arrow.X, c.arrow.Y);
        const int first = c.position();
        EXPECT_GT(first, start);
        clock.Wait(1000);
        const int held = c.position();
        EXPECT_GT(held - first, 2 * (first - start)) << "held, it scrolled no further";
        SendMouse(c.control, QEvent::MouseButtonRelease, c.arrow.X, c.arrow.Y);
        clock.Wait(1000);
        EXPECT_EQ(c.position(), held) << "it went on after the release";
    }
    // A list disabled while its arrow is held (a release it may never see) stops scrolling.
    const TPoint up = Point(barOf(l).X, 2 + size / 2);
    SendMouse(l, QEvent::MouseButtonPress, up.X, up.Y);
    const int pressed = l->TopIndex();
    l->SetEnabled(false);
    clock.Wait(1000);
    EXPECT_EQ(l->TopIndex(), pressed);
    l->SetEnabled(true);
    clock.Wait(1000);
    EXPECT_EQ(l->TopIndex(), pressed);
    // Held long enough, the down arrow stops at the end: the last row at the bottom.
    const TPoint down = Point(barOf(t).X, barOf(t).Down);
    SendMouse(t, QEvent::MouseButtonPress, down.X, down.Y);
    clock.Wait(20000);
    SendMouse(t, QEvent::MouseButtonRelease, down.X, down.Y);
    EXPECT_LE(t->NodeRect(root->Item(59)).Bottom, t->ClientHeight() - 2);
    EXPECT_FALSE(t->NodeRect(root->Item(59)).IsEmpty());
}

// With both bars the square between them is painted as the bars' face, not as a row.
TEST_F(ListScroll, TheCornerBetweenTheBarsIsPaintedBlank) {
    TListBox* l = fill(make<TListBox>(10, 10, 120, 100), 30);
    l->Items()->Add(WideRow);
    l->SetItemIndex(29);
    QCoreApplication::processEvents();
    const QImage shot = l->Widget()->grab().toImage();
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    const TColor face = ColorToRGB(clBtnFace);
    const QColor expected(GetRValue(face), GetGValue(face), GetBValue(face));
    EXPECT_EQ(shot.pixelColor(l->ClientWidth() - 2 - size / 2, l->ClientHeight() - 2 - size / 2), expected);
}

// A tree whose horizontal bar shows: the vertical bar ends above it, and scrolled to its end
// (thumb, held arrow, End key) the last node shows above the horizontal bar.
TEST_F(ListScroll, TreeWithBothBarsScrollsDownToItsLastNode) {
    TTreeView* t = make<TTreeView>(10, 10, 150, 120);
    TTreeNode* last = nullptr;
    for (const char* s : {"Axis", "Titles", "Walls", "Print"}) {
        last = t->Items()->Add(nullptr, QString::fromLatin1(s));
        for (int i = 0; i < 4; ++i)
            t->Items()->AddChild(last, QStringLiteral("%1 %2").arg(QString::fromLatin1(s)).arg(i));
    }
    t->Items()->AddChild(t->Items()->GetFirstNode(), WideRow);
    t->FullExpand();
    last->Collapse(false);
    const int size = GetSystemMetrics(SM_CXVSCROLL);
    const int barsTop = t->ClientHeight() - 2 - size;
    const auto lastShown = [&] {
        const TRect r = t->NodeRect(last);
        return !r.IsEmpty() && r.Bottom <= barsTop;
    };
    EXPECT_FALSE(lastShown());
    drag(t, barOf(t).X, barOf(t).Up + size, t->ClientHeight());
    EXPECT_TRUE(lastShown()) << "the thumb at the bottom";
    drag(t, barOf(t).X, barsTop - size - 2, 0);
    for (int i = 0; i < 30; ++i)
        click(t, barOf(t).X, barsTop - size / 2);
    EXPECT_TRUE(lastShown()) << "the down arrow to the end";
    t->SetFocus();
    t->SetSelected(t->Items()->GetFirstNode());
    SendKey(t, Qt::Key_End);
    EXPECT_EQ(t->Selected(), last);
    EXPECT_TRUE(lastShown()) << "the End key";
}
