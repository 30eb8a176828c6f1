// The standard controls the tool's windows are built from, on a shown form: page control
// and tab strip selection (by code silently, by the user with OnChanging and OnChange),
// pages with hidden tabs and sheets moving between page controls, the radio group's
// clamped ItemIndex, the check box's state cycle, a button's modal result, picture and Enter
// key, the label's automatic size and a synchronous Refresh.
#include "ControlFixture.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/RadioGroup.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"

#include <QEvent>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Fixture on a shown 400 by 300 form; its helpers build tab sheets, record tab events into the
// shared log and click tabs the way a user does, so each test can tell changes made from code from
// changes made by the user.
struct StdControls : ShownFormTest<400, 300> {
    // The sheet is captioned before SetPageControl puts it on pc, so it joins after any sheets
    // added earlier and its tab carries the caption; the first test reads this order back as
    // PageIndex 0, 1, 2.
    TTabSheet* sheet(TPageControl* pc, const char* caption) {
        auto* s = new TTabSheet(form.get());
        s->SetCaption(QString::fromLatin1(caption));
        s->SetPageControl(pc);
        return s;
    }
    // Each call replaces both handlers on tc. OnChanging answers Allow with the given value, and
    // every event lands in log, so an empty log proves that neither event fired.
    void watch(TCustomTabControl* tc, bool allow = true) {
        tc->OnChanging = TTabChangingEvent([this, allow](TObject*, bool& Allow) {
            log << QStringLiteral("Changing");
            Allow = allow;
        });
        tc->OnChange = TNotifyEvent([this](TObject*) { log << QStringLiteral("Change"); });
    }
    // Clicks the midpoint of the tab's rectangle, with integer division rounding down: a tab at
    // Left 2, Right 61, Top 2, Bottom 22 is clicked at (31, 12).
    void clickTab(TCustomTabControl* tc, int tab) {
        const TRect r = tc->TabRect(tab);
        click(tc, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
};
} // namespace

// ---- page control and tab control --------------------------------------------------------------

TEST_F(StdControls, PageIndexCountsHiddenPagesAndHidingTheActiveTabMovesOnSilently) {
    auto* pc = make<TPageControl>(10, 10, 300, 200);
    TTabSheet* a = sheet(pc, "A");
    TTabSheet* b = sheet(pc, "B");
    TTabSheet* c = sheet(pc, "C");
    watch(pc);
    EXPECT_EQ(pc->ActivePage(), a);

    // B's tab is hidden before C is activated. The page index still counts B, so C is page 2, but
    // tab indexes count only visible tabs: C is tab 1 and B has none (-1). The tab list then holds
    // two strings.
    b->SetTabVisible(false);
    pc->SetActivePage(c);
    EXPECT_EQ(pc->ActivePageIndex(), 2);
    EXPECT_EQ(c->PageIndex(), 2);
    EXPECT_EQ(c->TabIndex(), 1);
    EXPECT_EQ(b->TabIndex(), -1);
    EXPECT_EQ(pc->Tabs()->Count(), 2);
    EXPECT_TRUE(c->Visible());
    EXPECT_FALSE(a->Visible());

    // The next page with a visible tab after C wraps round to A; B keeps its hidden tab.
    c->SetTabVisible(false);
    EXPECT_EQ(pc->ActivePage(), a);
    EXPECT_EQ(pc->TabIndex(), 0);
    EXPECT_TRUE(a->Visible());
    EXPECT_FALSE(c->Visible());

    // The index is a page index, so 1 selects B although its tab is hidden. The empty log shows
    // that no change made from code, including the automatic move to A, fired OnChanging or
    // OnChange.
    pc->SetActivePageIndex(1);
    EXPECT_EQ(pc->ActivePage(), b);
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char(' ')).toStdString();
}

TEST_F(StdControls, TabClicksAskOnChangingThenChangeThePageBeforeOnChange) {
    auto* pc = make<TPageControl>(10, 10, 300, 200);
    TTabSheet* a = sheet(pc, "First");
    TTabSheet* b = sheet(pc, "Second");
    TPageControl* seenIn = nullptr;
    // OnChange checks that the active page has already switched to B when it runs, which gives the
    // page-before-OnChange order.
    pc->OnChange = TNotifyEvent([&](TObject*) {
        log << QStringLiteral("Change");
        seenIn = pc;
        EXPECT_EQ(pc->ActivePage(), b);
    });
    // The log already holds this call's entry, so the first call sees size 1 and vetoes the
    // change; the second sees size 2 and allows it. The tab therefore has to be clicked twice.
    pc->OnChanging = TTabChangingEvent([&](TObject*, bool& Allow) {
        log << QStringLiteral("Changing");
        Allow = log.size() > 1;
    });

    clickTab(pc, 1);
    EXPECT_EQ(pc->ActivePage(), a);
    EXPECT_EQ(log, QStringList{QStringLiteral("Changing")});

    clickTab(pc, 1);
    EXPECT_EQ(pc->ActivePage(), b);
    EXPECT_EQ(seenIn, pc);
    EXPECT_EQ(
        log, QStringList({QStringLiteral("Changing"), QStringLiteral("Changing"), QStringLiteral("Change")}));

    // A click on the tab already selected changes nothing.
    log.clear();
    clickTab(pc, 1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(StdControls, TabIndexFromCodeFiresNothingAndIgnoresIndexesOutOfRange) {
    auto* tc = make<TTabControl>(10, 10, 300, 100);
    tc->Tabs()->Add(QStringLiteral("One"));
    tc->Tabs()->Add(QStringLiteral("Two"));
    watch(tc);
    struct Case {
        int set;
        int expect;
    };
    // Index 1 selects the second tab. The out-of-range values 5 and -2 leave that selection alone
    // rather than clamping it. -1 clears the selection and 0 picks the first tab.
    for (const Case& k : {Case{1, 1}, Case{5, 1}, Case{-2, 1}, Case{-1, -1}, Case{0, 0}}) {
        tc->SetTabIndex(k.set);
        EXPECT_EQ(tc->TabIndex(), k.expect) << "set " << k.set;
    }
    EXPECT_TRUE(log.isEmpty());
    // Only the user's click reaches the events, and it fires them in the order Changing, then
    // Change.
    clickTab(tc, 1);
    EXPECT_EQ(tc->TabIndex(), 1);
    EXPECT_EQ(log, QStringList({QStringLiteral("Changing"), QStringLiteral("Change")}));
}

TEST_F(StdControls, SheetMovesToAnotherPageControlAndTheOldOneActivatesTheNext) {
    auto* left = make<TPageControl>(0, 0, 190, 200);
    auto* right = make<TPageControl>(200, 0, 190, 200);
    TTabSheet* a = sheet(left, "A");
    TTabSheet* b = sheet(left, "B");
    // A child control placed on A must travel with the sheet: after the move its parent is still
    // A.
    auto* onA = make<TTestBox>(5, 5, 20, 20, a);
    watch(left);
    watch(right);

    a->SetPageControl(right);
    EXPECT_EQ(a->PageControl(), right);
    EXPECT_EQ(a->Parent(), right);
    EXPECT_EQ(onA->Parent(), a);
    EXPECT_EQ(left->PageCount(), 1);
    EXPECT_EQ(left->ActivePage(), b);
    EXPECT_EQ(right->PageCount(), 1);
    EXPECT_EQ(right->Pages(0), a);
    EXPECT_EQ(right->ActivePage(), a);
    EXPECT_EQ(right->Tabs()->Strings(0), QStringLiteral("A"));
    // The sheet fills its new control's display area.
    EXPECT_EQ(a->BoundsRect(), right->DisplayRect());

    // Detaching the only sheet leaves right empty, with no active page and index -1. A is then
    // freed by hand because it no longer sits on any page control.
    a->SetPageControl(nullptr);
    EXPECT_EQ(right->PageCount(), 0);
    EXPECT_EQ(right->ActivePage(), nullptr);
    EXPECT_EQ(right->ActivePageIndex(), -1);
    EXPECT_TRUE(log.isEmpty());
    FreeObject(a);
}

// A sheet whose OnShow frees it, shown by a click on its tab or by the program: the page
// control goes on with the sheet it left, shown and selected, and reads nothing of the one
// that went (the sanitizers see to that).
TEST_F(StdControls, ASheetFreedInItsOwnOnShowLeavesThePageControlOnTheSheetBefore) {
    // The table holds captureless lambdas, which convert to plain function pointers. The same
    // scenario runs once for a tab click and once for a call from code.
    const struct {
        const char* name;
        void (*show)(StdControls&, TPageControl*, TTabSheet*);
    } ways[] = {
        {"a click on its tab", [](StdControls& T, TPageControl* Pc, TTabSheet*) { T.clickTab(Pc, 1); }},
        {"SetActivePage", [](StdControls&, TPageControl* Pc, TTabSheet* S) { Pc->SetActivePage(S); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        auto* pc = make<TPageControl>(10, 10, 300, 200);
        TTabSheet* a = sheet(pc, "A");
        TTabSheet* b = sheet(pc, "B");
        // The watch reports whether pc or b has been freed. This local name hides the fixture's
        // watch helper inside the loop.
        const TComponentWatch watch{pc, b};
        int hidden = 0;
        a->OnHide = TNotifyEvent([&](TObject*) { ++hidden; });
        // B frees itself while it is being shown, in the middle of the page control's switch.
        b->OnShow = TNotifyEvent([&](TObject*) { FreeObject(b); });
        way.show(*this, pc, b);
        // ASSERT rather than EXPECT, because every later check dereferences pc.
        ASSERT_TRUE(watch.Alive(pc));
        EXPECT_FALSE(watch.Alive(b));
        EXPECT_EQ(pc->PageCount(), 1);
        EXPECT_EQ(pc->ActivePage(), a);
        EXPECT_TRUE(a->Visible()) << "the sheet left was hidden after the page control went back to it";
        EXPECT_EQ(hidden, 0);
        EXPECT_EQ(pc->Tabs()->Count(), 1);
        EXPECT_EQ(pc->TabIndex(), 0) << "the tab strip selects no sheet's tab";
        // Freeing pc also gives the next way a fresh page control at the same place, so the two
        // runs cannot disturb each other.
        FreeObject(pc);
    }
}

// ---- radio group, check box, button --------------------------------------------------------------

TEST_F(StdControls, RadioGroupClampsItemIndexAndClicksOnlyOnAChange) {
    auto* rg = make<TRadioGroup>(10, 10, 150, 80);
    rg->Items()->Add(QStringLiteral("Bar"));
    rg->Items()->Add(QStringLiteral("PSI"));
    int clicks = 0;
    rg->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    EXPECT_EQ(rg->ItemIndex(), -1);
    struct Case {
        int set;
        int expect;
        int clicks;
    };
    // Two items give the valid range -1..1. Setting 7 clamps to 1, and -5 clamps to -1. A value
    // that clamps to the current index, such as 1 after 7, or -1 after -5, fires no click. That is
    // why the expected clicks go 1, 2, 2, 3, 3.
    for (const Case& k : {Case{0, 0, 1}, Case{7, 1, 2}, Case{1, 1, 2}, Case{-5, -1, 3}, Case{-1, -1, 3}}) {
        rg->SetItemIndex(k.set);
        EXPECT_EQ(rg->ItemIndex(), k.expect) << "set " << k.set;
        EXPECT_EQ(clicks, k.clicks) << "set " << k.set;
        // Exactly the button at the expected index is checked; at -1 none is.
        for (int i = 0; i < rg->ButtonCount(); ++i)
            EXPECT_EQ(rg->Buttons(i)->Checked(), i == k.expect) << "set " << k.set << " button " << i;
    }

    // The user's click on a button selects its item once.
    TRadioButton* psi = rg->Buttons(1);
    // The loop ended at -1, so this click selects PSI and counts as the fourth click.
    click(psi, 5, psi->Height() / 2);
    EXPECT_EQ(rg->ItemIndex(), 1);
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(rg->Buttons(0)->Checked());
}

TEST_F(StdControls, CheckBoxClicksCycleTheStateAndEveryChangeIsAClick) {
    struct Case {
        bool allowGrayed;
        TCheckBoxState after[3];
    };
    // The box starts unchecked. Without grayed the clicks toggle between checked and unchecked.
    // With grayed allowed they run unchecked, grayed, checked, unchecked.
    for (const Case& k :
         {Case{false, {cbChecked, cbUnchecked, cbChecked}}, Case{true, {cbGrayed, cbChecked, cbUnchecked}}}) {
        auto* cb = make<TCheckBox>(10, 10, 100, 17);
        cb->SetAllowGrayed(k.allowGrayed);
        int clicks = 0;
        cb->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
        for (int i = 0; i < 3; ++i) {
            click(cb, 5, 8);
            EXPECT_EQ(cb->State(), k.after[i]) << "grayed allowed " << k.allowGrayed << " click " << i;
            EXPECT_EQ(clicks, i + 1);
        }
        // Setting the state the box already has is no change and fires nothing. Toggling Checked
        // from code is a change and does fire OnClick, unlike tab selection set from code.
        cb->SetState(cb->State());
        EXPECT_EQ(clicks, 3);
        cb->SetChecked(!cb->Checked());
        EXPECT_EQ(clicks, 4);
        FreeObject(cb);
    }
}

TEST_F(StdControls, ButtonClickGivesTheFormItsModalResultBeforeOnClick) {
    auto* ok = make<TButton>(10, 10, 75, 25);
    ok->SetModalResult(mrOk);
    TModalResult seen = mrNone;
    // OnClick reads the form's ModalResult to prove the button set it before the handler ran.
    ok->OnClick = TNotifyEvent([&](TObject*) { seen = form->ModalResult(); });
    click(ok, 10, 10);
    EXPECT_EQ(seen, mrOk);
    EXPECT_EQ(form->ModalResult(), mrOk);

    // A press dragged off the button before release is no click.
    form->SetModalResult(mrNone);
    seen = mrCancel;
    SendMouse(ok, QEvent::MouseButtonPress, 10, 10);
    // The release at x 200 lies outside the 75-pixel-wide button, so no click happens and nothing
    // changes.
    SendMouse(ok, QEvent::MouseButtonRelease, 200, 10);
    EXPECT_EQ(seen, mrCancel);
    EXPECT_EQ(form->ModalResult(), mrNone);
}

// Enter clicks the push button that has the focus, else the default button: a check box or
// radio button with the focus does not keep it (nor does it toggle), an edit does not either.
TEST_F(StdControls, EnterClicksTheFocusedPushButtonElseTheDefaultOne) {
    auto* edit = make<TEdit>(10, 10, 80, 21);
    auto* check = make<TCheckBox>(10, 40, 100, 17);
    auto* radio = make<TRadioButton>(10, 60, 100, 17);
    auto* other = make<TButton>(10, 90, 75, 25);
    auto* bit = make<TBitBtn>(90, 90, 75, 25);
    auto* ok = make<TButton>(10, 130, 75, 25);
    ok->SetDefault(true);
    const std::pair<TButtonControl*, const char*> named[] = {
        {check, "check"}, {radio, "radio"}, {other, "other"}, {bit, "bit"}, {ok, "ok"}};
    for (const auto& [control, name] : named) {
        const QString n = QString::fromLatin1(name);
        // The name is captured by value, so each handler logs its own control's name after the
        // loop variable is gone.
        control->OnClick = TNotifyEvent([this, n](TObject*) { log << n; });
    }
    const struct {
        TWinControl* focused;
        const char* clicked;
    } cases[] = {
        {edit, "ok"}, {check, "ok"}, {radio, "ok"}, {other, "other"}, {bit, "bit"}, {ok, "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clicked);
        c.focused->SetFocus();
        // The log is cleared after the focus moves, so only what the Enter key causes is compared.
        log.clear();
        SendKey(c.focused, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(log, QStringList{QString::fromLatin1(c.clicked)}) << c.focused->ClassName().toStdString();
    }
    // The check box had the focus for one Enter yet stays unchecked.
    EXPECT_FALSE(check->Checked());
}

TEST_F(StdControls, ButtonShowsItsPictureCentredAndForgetsAFreedList) {
    form->SetColor(clWhite);
    // An 8 by 8 picture centred on a 40 by 30 button starts at (40-8)/2 = 16 and (30-8)/2 = 11,
    // which gives the ranges in the comment below.
    auto* b = make<TButton>(0, 0, 40, 30);
    b->SetCaption(QStringLiteral("Open"));
    auto* list = new TImageList(form.get());
    list->SetSize(8, 8);
    TBitmap red(8, 8);
    red.Canvas()->Brush()->SetColor(clRed);
    red.Canvas()->FillRect(Rect(0, 0, 8, 8));
    list->Add(&red, nullptr);
    b->SetImages(list);
    // Paints the button into a fresh bitmap for every probe and compares colours through
    // ColorToRGB, so the current ImageIndex is what gets drawn.
    const auto redAt = [&](int x, int y) {
        TBitmap bmp(40, 30);
        b->PaintTo(bmp.Canvas(), 0, 0);
        return ColorToRGB(bmp.Canvas()->Pixels(x, y)) == ColorToRGB(clRed);
    };
    struct Case {
        int index;
        bool centre, beside;
    };
    // The picture covers 16..23 x 11..18; an index outside the list shows the caption.
    for (const Case& k : {Case{0, true, false}, Case{1, false, false}, Case{-1, false, false}}) {
        b->SetImageIndex(k.index);
        EXPECT_EQ(redAt(16, 11), k.centre) << "index " << k.index;
        EXPECT_EQ(redAt(23, 18), k.centre) << "index " << k.index;
        // These four pixels lie one step outside each edge of the picture. None of the cases
        // expects red there.
        EXPECT_EQ(redAt(15, 11) || redAt(24, 18) || redAt(16, 10) || redAt(23, 19), k.beside)
            << "index " << k.index;
    }
    b->SetImageIndex(0);
    // Freeing the image list clears the button's reference to it, and the next paint shows no
    // picture.
    FreeObject(list);
    EXPECT_EQ(b->Images(), nullptr);
    EXPECT_FALSE(redAt(20, 15));
}

// ---- label and painting ------------------------------------------------------------------------

TEST_F(StdControls, AutoSizedLabelFitsEachLineOfItsCaption) {
    auto* one = new TLabel(form.get());
    one->SetParent(form.get());
    one->SetCaption(QStringLiteral("Device"));
    auto* two = new TLabel(form.get());
    two->SetParent(form.get());
    two->SetCaption(QStringLiteral("Device\r\nDevice"));
    // Auto-sizing is already on without being set, so both widths come from the captions. The two
    // lines separated by CR LF are each as wide as the one line, and together they are twice as
    // tall.
    EXPECT_GT(one->Width(), 0);
    EXPECT_EQ(two->Width(), one->Width());
    EXPECT_EQ(two->Height(), 2 * one->Height());

    // With auto-sizing off, a shorter caption keeps the old width.
    two->SetAutoSize(false);
    two->SetCaption(QStringLiteral("x"));
    EXPECT_EQ(two->Width(), one->Width());
}

TEST_F(StdControls, RefreshPaintsBeforeItReturns) {
    auto* box = make<TTestBox>(10, 10, 50, 50);
    // Pending paints are processed first, so the count taken next excludes them and only Refresh's
    // own paint is compared.
    Application->ProcessMessages();
    const int before = box->Paints;
    box->Refresh();
    EXPECT_EQ(box->Paints, before + 1);

    // A window-less control is refreshed through the parent that paints it.
    auto* spot = new TTestSpot(form.get());
    spot->SetParent(box);
    spot->SetBounds(5, 5, 10, 10);
    spot->Refresh();
    // The spot's Refresh paints box once more, synchronously, before it returns.
    EXPECT_EQ(box->Paints, before + 2);
}
