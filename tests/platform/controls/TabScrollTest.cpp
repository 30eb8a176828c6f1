// Tab rows wider than their control: a single row shows two arrows at its right end that
// shift it (clicked and held through Qt mouse events) until the last tab can be clicked; a
// MultiLine control wraps its tabs into rows that all show, with the client area below them;
// with the focus, the arrow keys pick the tabs and bring them into view.
#include "ControlFixture.h"

#include "platform/classes/StringList.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/TabControl.h"
#include "platform/win/Clock.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace {
using TabScroll = ShownFormTest<400, 300>;

const char* const Captions[] = {"Style",  "Position", "Symbols", "Title",  "Text",
                                "Format", "Gradient", "Shadow",  "Picture"};

void addTabs(TCustomTabControl* t) {
    for (const char* s : Captions)
        t->Tabs()->Add(QString::fromLatin1(s));
}

TPoint middle(const TRect& r) {
    return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}
} // namespace

TEST_F(TabScroll, ArrowsShiftTheRowUntilTheLastTabIsClicked) {
    auto* t = make<TTabControl>(10, 10, 200, 120);
    addTabs(t);
    t->SetTabIndex(0);
    const int last = t->Tabs()->Count() - 1;
    const TRect left = t->ScrollArrowRect(false), right = t->ScrollArrowRect(true);
    ASSERT_FALSE(right.IsEmpty());
    EXPECT_LE(right.Right, t->ClientWidth());
    EXPECT_GT(t->TabRect(last).Left, left.Left);
    // A click on the arrows' place picks no tab hidden below them.
    int clicks = 0;
    for (; t->TabRect(last).Right > left.Left && clicks < 20; ++clicks)
        click(t, middle(right).X, middle(right).Y);
    EXPECT_LT(clicks, 20);
    EXPECT_EQ(t->TabIndex(), 0);
    const TRect lastTab = t->TabRect(last);
    EXPECT_GE(lastTab.Left, 0);
    click(t, middle(lastTab).X, middle(lastTab).Y);
    EXPECT_EQ(t->TabIndex(), last);
    // Back with the left arrow, the first tab shows again at the left edge.
    for (int i = 0; i < clicks; ++i)
        click(t, middle(left).X, middle(left).Y);
    EXPECT_EQ(t->TabRect(0).Left, 2);
}

TEST_F(TabScroll, SelectedTabsAndActivePagesScrollIntoView) {
    auto* t = make<TTabControl>(10, 10, 200, 120);
    addTabs(t);
    const int last = t->Tabs()->Count() - 1;
    t->SetTabIndex(last);
    EXPECT_GE(t->TabRect(last).Left, 0);
    EXPECT_LE(t->TabRect(last).Right, t->ScrollArrowRect(false).Left);

    auto* pages = make<TPageControl>(10, 140, 200, 120);
    for (const char* s : Captions) {
        auto* sheet = new TTabSheet(form.get());
        sheet->SetPageControl(pages);
        sheet->SetCaption(QString::fromLatin1(s));
    }
    pages->SetActivePageIndex(last);
    EXPECT_GE(pages->TabRect(last).Left, 0);
    EXPECT_LE(pages->TabRect(last).Right, pages->ScrollArrowRect(false).Left);
    pages->SetActivePageIndex(0);
    EXPECT_EQ(pages->TabRect(0).Left, 2);
}

TEST_F(TabScroll, MultiLineShowsEveryTabInRowsAboveTheClientArea) {
    auto* t = make<TTabControl>(10, 10, 200, 160);
    addTabs(t);
    const TRect single = t->DisplayRect();
    t->SetMultiLine(true);
    EXPECT_TRUE(t->ScrollArrowRect(true).IsEmpty());
    int bottom = 0;
    for (int i = 0; i < t->Tabs()->Count(); ++i) {
        const TRect r = t->TabRect(i);
        EXPECT_GE(r.Left, 0) << i;
        EXPECT_LE(r.Right, t->ClientWidth()) << i;
        bottom = std::max(bottom, r.Bottom);
    }
    EXPECT_GT(t->TabRect(t->Tabs()->Count() - 1).Top, t->TabRect(0).Top);
    EXPECT_GT(t->DisplayRect().Top, single.Top);
    EXPECT_GE(t->DisplayRect().Top, bottom);
    const TRect lastTab = t->TabRect(t->Tabs()->Count() - 1);
    click(t, middle(lastTab).X, middle(lastTab).Y);
    EXPECT_EQ(t->TabIndex(), t->Tabs()->Count() - 1);
}

// Left and Right on a focused tab or page control select the next tab as a click does
// (OnChange, the page shown) and scroll it into view; the focus stays on the control. The
// keys went to the form before, which moved the focus to the next control instead.
TEST_F(TabScroll, ArrowKeysPickTheTabsOfAFocusedControlAndScrollThemIntoView) {
    auto* tabs = make<TTabControl>(10, 10, 200, 120);
    addTabs(tabs);
    tabs->SetTabIndex(0);
    auto* pages = make<TPageControl>(10, 140, 200, 120);
    for (const char* s : Captions) {
        auto* sheet = new TTabSheet(form.get());
        sheet->SetPageControl(pages);
        sheet->SetCaption(QString::fromLatin1(s));
    }
    pages->SetActivePageIndex(0);
    make<TTabControl>(220, 10, 100, 50); // a further control the focus could go on to
    for (TCustomTabControl* t :
         {static_cast<TCustomTabControl*>(tabs), static_cast<TCustomTabControl*>(pages)}) {
        SCOPED_TRACE(t->ClassName().toStdString());
        int changes = 0;
        t->OnChange = TNotifyEvent([&changes](TObject*) { ++changes; });
        t->SetFocus();
        const int last = t->Tabs()->Count() - 1;
        for (int i = 1; i <= last; ++i) {
            SendKey(t, Qt::Key_Right);
            ASSERT_EQ(t->TabIndex(), i);
            EXPECT_GE(t->TabRect(i).Left, 0);
            const TRect arrows = t->ScrollArrowRect(false);
            EXPECT_LE(t->TabRect(i).Right, arrows.IsEmpty() ? t->ClientWidth() : arrows.Left);
        }
        EXPECT_EQ(changes, last);
        EXPECT_TRUE(t->Focused());
        EXPECT_EQ(pages->ActivePageIndex(), t == pages ? last : 0);
        SendKey(t, Qt::Key_Right); // at the end: stays
        EXPECT_EQ(t->TabIndex(), last);
        for (int i = last - 1; i >= 0; --i)
            SendKey(t, Qt::Key_Left);
        EXPECT_EQ(t->TabIndex(), 0);
        EXPECT_EQ(t->TabRect(0).Left, 2);
        EXPECT_TRUE(t->Focused());
        EXPECT_EQ(pages->ActivePageIndex(), 0);
        t->OnChange = nullptr;
    }
}

// A scroll arrow held down shifts the row again and again after the first shift, until the
// last tab shows or the arrow is let go; the clock is a fake one moved on while it is held.
TEST_F(TabScroll, HeldArrowsShiftTheRowUntilReleasedOrAtTheEnd) {
    THeldPressClock clock;
    auto* t = make<TTabControl>(10, 10, 200, 120);
    addTabs(t);
    const int last = t->Tabs()->Count() - 1;
    const TRect left = t->ScrollArrowRect(false), right = t->ScrollArrowRect(true);
    ASSERT_FALSE(right.IsEmpty());
    SendMouse(t, QEvent::MouseButtonPress, middle(right).X, middle(right).Y);
    const int first = t->TabRect(0).Left;
    EXPECT_LT(first, 2);
    clock.Wait(3000);
    SendMouse(t, QEvent::MouseButtonRelease, middle(right).X, middle(right).Y);
    EXPECT_LT(t->TabRect(0).Left, first) << "held, it shifted no further";
    EXPECT_LE(t->TabRect(last).Right, left.Left);
    // Held briefly on the left arrow, it shifts a tab or two back and stops at the release.
    SendMouse(t, QEvent::MouseButtonPress, middle(left).X, middle(left).Y);
    clock.Wait(400);
    SendMouse(t, QEvent::MouseButtonRelease, middle(left).X, middle(left).Y);
    const int released = t->TabRect(0).Left;
    EXPECT_LT(released, 2);
    clock.Wait(2000);
    EXPECT_EQ(t->TabRect(0).Left, released);
    // Disabled while an arrow is held (a release it never sees), the row stops shifting.
    SendMouse(t, QEvent::MouseButtonPress, middle(left).X, middle(left).Y);
    const int pressed = t->TabRect(0).Left;
    t->SetEnabled(false);
    clock.Wait(1000);
    t->SetEnabled(true);
    clock.Wait(1000);
    EXPECT_EQ(t->TabRect(0).Left, pressed);
}
