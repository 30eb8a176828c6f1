// Scrolling lists and trees the way the user does: the scroll bar drawn along the right
// edge when the rows do not fit (its arrows, its track and its thumb, clicked and dragged
// through Qt mouse events), and the keys that move the selection keep it in view.
#include "ControlFixture.h"

#include "platform/classes/StringList.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Screen.h"
#include "platform/controls/TreeView.h"

#include <QEvent>
#include <gtest/gtest.h>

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
