// Tab rows wider than their control: a single row shows two arrows at its right end that
// shift it (clicked through Qt mouse events) until the last tab can be clicked; a MultiLine
// control wraps its tabs into rows that all show, with the client area below them.
#include "ControlFixture.h"

#include "platform/classes/StringList.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/TabControl.h"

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
