// The axis range and increment dialogs: texts of increments, days and times typed as
// increments, refused texts that keep the dialog open, and what OK stores in the axis.
#include "EditorPagesTestSupport.h"

#include "chart/editor/AxisIncrement.h"
#include "chart/editor/AxisMaxMin.h"
#include "chart/series/LineSeries.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/RadioGroup.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatText.h"

#include <functional>
#include <new>

// Fixture: a line series with points at x 0 and 10 on the fixture's chart.
class AxisDialogs : public EditorPageFixture {
protected:
    void SetUp() override {
        EditorPageFixture::SetUp();
        series = new TLineSeries(form);
        series->SetParentChart(chart);
        series->AddXY(0, 1);
        series->AddXY(10, 3);
    }
    // Makes the X values date-times, so the bottom axis's increments are read as days and times.
    void MakeDateTime() { series->XValues()->SetDateTime(true); }

    TLineSeries* series = nullptr;
};

// The third argument is true for the date-time cases and false for the number cases. A date-time
// 1.5 shows as whole days and then the rest as a time: "1 " plus TimeToStr(0.5).
TEST(AxisIncrementText, DaysTimesStepsAndFormats) {
    EXPECT_EQ(GetIncrementText(nullptr, 1, true, false, String()), QStringLiteral("1"));
    EXPECT_EQ(GetIncrementText(nullptr, 1.5, true, false, String()), QStringLiteral("1 ") + TimeToStr(0.5));
    // A zero increment is shown as the one-second step.
    EXPECT_EQ(GetIncrementText(nullptr, 0, true, false, String()), TimeToStr(DateTimeStep[dtOneSecond]));
    EXPECT_EQ(GetIncrementText(nullptr, 0.25, true, false, String()), TimeToStr(0.25));
    // Exact and a standard step: the step's name; not exact: the time.
    EXPECT_EQ(GetIncrementText(nullptr, 1.0 / 24, true, true, String()), QStringLiteral("One Hour"));
    EXPECT_EQ(GetIncrementText(nullptr, 1.0 / 24, true, false, String()), TimeToStr(1.0 / 24));
    // A format that hides the step gives way to the plain number.
    EXPECT_EQ(GetIncrementText(nullptr, 0.25, false, false, QStringLiteral("0")), FloatToStr(0.25));
    // A format that shows 2 is kept.
    EXPECT_EQ(GetIncrementText(nullptr, 2, false, false, QStringLiteral("0.00")),
              FormatFloat(QStringLiteral("0.00"), 2));
}

TEST_F(AxisDialogs, CustomDateTimeIncrementsTypedAsDaysAndTimes) {
    MakeDateTime();
    TChartAxis* axis = chart->BottomAxis();
    // Typed texts and their days: "2 06:00:00" is 2 + 6/24 = 2.25; "00:30:00" is 0.5/24 = 1/48.
    const std::pair<const char*, double> cases[] = {
        {"2 06:00:00", 2.25},
        {"3", 3},
        {"00:30:00", 1.0 / 48},
    };
    for (const auto& c : cases) {
        const char* typed = c.first;
        const double days = c.second;
        TDialogsAnswered dialogs;
        String shown;
        // Acts as the user: Show fills the dialog, then the custom text is read, the case's text
        // typed, OK clicked, and the dialog's result returned as the modal result.
        dialogs.OnModal = [&](TCustomForm* f) {
            auto* d = static_cast<TAxisIncrement*>(f);
            f->Show();
            shown = d->ECustom->Text();
            EXPECT_EQ(d->RadioGroup1->ItemIndex(), 1) << "custom without exact steps";
            EXPECT_TRUE(d->CBExact->Visible());
            d->ECustom->SetText(QString::fromLatin1(typed));
            d->BOk->Click();
            return int(f->ModalResult());
        };
        // Reset before each case, so the dialog always opens on 1.5 days, which is not a standard
        // step and so opens on custom.
        axis->SetDesiredIncrement(1.5);
        ASSERT_TRUE(TAxisIncrement::ChangeIncrement(form, axis)) << typed;
        EXPECT_NEAR(axis->DesiredIncrement(), days, 1e-9) << typed;
        EXPECT_EQ(shown, QStringLiteral("1 ") + TimeToStr(0.5)) << "1.5 days as the dialog shows them";
        EXPECT_TRUE(dialogs.Messages.empty());
    }
}

TEST_F(AxisDialogs, StandardStepsAndExactFlag) {
    MakeDateTime();
    TChartAxis* axis = chart->BottomAxis();
    // Six hours with the exact flag opens on the standard steps (index 0), with the custom edit
    // disabled.
    axis->SetDesiredIncrement(DateTimeStep[dtSixHours]);
    axis->SetExactDateTime(true);
    TDialogsAnswered dialogs;
    dialogs.OnModal = [&](TCustomForm* f) {
        auto* d = static_cast<TAxisIncrement*>(f);
        f->Show();
        EXPECT_EQ(d->RadioGroup1->ItemIndex(), 0);
        EXPECT_EQ(d->CBSteps->ItemIndex(), int(dtSixHours));
        EXPECT_FALSE(d->ECustom->Enabled());
        EditorScreenshot(d, "axis-increment-dialog");
        d->CBSteps->SetItemIndex(int(dtOneWeek));
        // The change handler is called by hand after the index is set, as a pick from the list
        // would fire it.
        d->CBStepsChange(d->CBSteps);
        d->BOk->Click();
        return int(f->ModalResult());
    };
    ASSERT_TRUE(TAxisIncrement::ChangeIncrement(form, axis));
    // One week is stored as 7 days, and the exact flag is kept.
    EXPECT_DOUBLE_EQ(axis->DesiredIncrement(), 7);
    EXPECT_TRUE(axis->ExactDateTime());

    // Unchecking "Exact" goes to a custom increment and clears the flag.
    dialogs.OnModal = [&](TCustomForm* f) {
        auto* d = static_cast<TAxisIncrement*>(f);
        f->Show();
        // Clearing exact moves the radio group to custom and puts the current increment, 7, into
        // the edit.
        d->CBExact->SetChecked(false);
        EXPECT_EQ(d->RadioGroup1->ItemIndex(), 1);
        EXPECT_TRUE(d->ECustom->Enabled());
        EXPECT_EQ(d->ECustom->Text(), QStringLiteral("7"));
        d->BOk->Click();
        return int(f->ModalResult());
    };
    ASSERT_TRUE(TAxisIncrement::ChangeIncrement(form, axis));
    EXPECT_FALSE(axis->ExactDateTime());
}

TEST_F(AxisDialogs, NumberIncrementRefusedTextKeepsTheDialogOpen) {
    // The left axis holds plain numbers, so the day and step controls are hidden and the edit
    // moves up to top 40.
    TChartAxis* axis = chart->LeftAxis();
    axis->SetDesiredIncrement(0.5);
    TDialogsAnswered dialogs;
    dialogs.OnModal = [&](TCustomForm* f) {
        auto* d = static_cast<TAxisIncrement*>(f);
        f->Show();
        EXPECT_FALSE(d->RadioGroup1->Visible());
        EXPECT_FALSE(d->CBSteps->Visible());
        EXPECT_FALSE(d->CBExact->Visible());
        EXPECT_EQ(d->ECustom->Top(), 40);
        EXPECT_EQ(d->ECustom->Text(), FloatToStr(0.5));
        EditorScreenshot(d, "axis-increment-dialog-number");
        d->ECustom->SetText(QStringLiteral("abc"));
        // OK on "abc" shows one message and leaves the result at mrNone, so the dialog does not
        // close.
        d->BOk->Click();
        EXPECT_EQ(f->ModalResult(), mrNone) << "the dialog stays open";
        d->ECustom->SetText(QStringLiteral("3"));
        d->BOk->Click();
        return int(f->ModalResult());
    };
    ASSERT_TRUE(TAxisIncrement::ChangeIncrement(form, axis));
    EXPECT_DOUBLE_EQ(axis->DesiredIncrement(), 3);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("Incorrect value. Reason: ")))
        << dialogs.Messages[0].toStdString();
    // The prefix is 25 characters long, so a length above 26 means at least two characters of the
    // conversion's reason follow it.
    EXPECT_GT(dialogs.Messages[0].size(), 26) << "the conversion's own reason follows";

    // Cancel stores nothing.
    dialogs.OnModal = [](TCustomForm*) { return int(mrCancel); };
    EXPECT_FALSE(TAxisIncrement::ChangeIncrement(form, axis));
    EXPECT_DOUBLE_EQ(axis->DesiredIncrement(), 3);
}

TEST_F(AxisDialogs, RangeDialogShowsAndReadsNumbersAndDates) {
    TDialogsAnswered dialogs;
    std::unique_ptr<TAxisMaxMin> d(new TAxisMaxMin(form));
    d->AfterConstruction();
    // MaxMin is set before Show, which fills the edits from it.
    d->MaxMin = 2.5;
    d->Show();
    EXPECT_EQ(d->EMaximum->Text(), FloatToStr(2.5));
    EXPECT_EQ(d->Label1->Caption(), QStringLiteral("Value:"));
    // For a number, only EMaximum is shown, labelled "Value:".
    EXPECT_FALSE(d->EMinimum->Visible());
    EXPECT_TRUE(d->EMaximum->Hint().isEmpty());
    EditorScreenshot(d.get(), "axis-range-dialog");
    d->EMaximum->SetText(QStringLiteral("x"));
    d->BOk->Click();
    EXPECT_EQ(d->ModalResult(), mrNone);
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    d->EMaximum->SetText(QStringLiteral("12.25"));
    d->BOk->Click();
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_DOUBLE_EQ(d->MaxMin, 12.25);
    d->Hide();

    std::unique_ptr<TAxisMaxMin> t(new TAxisMaxMin(form));
    t->AfterConstruction();
    t->IsDateTime = true;
    // For a date-time, the date part goes to EMaximum and the time 0.75 to EMinimum.
    t->MaxMin = EncodeDate(2024, 3, 5) + 0.75;
    t->Show();
    EXPECT_EQ(t->EMaximum->Text(), DateToStr(EncodeDate(2024, 3, 5)));
    EXPECT_EQ(t->EMinimum->Text(), TimeToStr(0.75));
    // An empty date with time 0.25 gives MaxMin 0.25, that is day zero.
    t->EMaximum->SetText(String());
    t->EMinimum->SetText(TimeToStr(0.25));
    t->BOk->Click();
    EXPECT_NEAR(t->MaxMin, 0.25, 1e-6) << "no date: the time alone";
}

// An axis deleted, or its chart freed, while a dialog for it shows is left alone on OK; so
// is a new custom axis that another one's deletion left at the same address.
TEST_F(AxisDialogs, AxisGoneWhileItsDialogShowsIsNotChanged) {
    auto* other = new TChart(form);
    other->SetParent(form);
    // Two custom axes: the first is deleted outright; the second is destroyed and rebuilt at the
    // same address.
    auto* custom = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
    auto* replaced = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
    const std::pair<TChartAxis*, std::function<void()>> cases[] = {
        {custom, [&] { FreeObject(custom); }},
        {other->LeftAxis(), [&] { FreeObject(other); }},
        // Destroyed and made again in the same memory, as an allocator may do.
        {replaced,
         [&] {
             // The collection is read first, because the axis object cannot be used once its
             // destructor has run.
             TCollection* axes = replaced->Collection();
             replaced->~TChartAxis();
             new (replaced) TChartAxis(axes);
         }},
    };
    for (const auto& c : cases) {
        TChartAxis* axis = c.first;
        const std::function<void()>& release = c.second;
        TDialogsAnswered dialogs;
        // release runs after "7" is typed and before OK, so the dialog's axis is already gone when
        // OK is pressed.
        dialogs.OnModal = [&](TCustomForm* f) {
            auto* d = static_cast<TAxisIncrement*>(f);
            f->Show();
            d->ECustom->SetText(QStringLiteral("7"));
            release();
            d->BOk->Click();
            return int(f->ModalResult());
        };
        // No case stores the increment; ChangeIncrement returns false for each.
        EXPECT_FALSE(TAxisIncrement::ChangeIncrement(form, axis));
    }
    // The rebuilt axis still has increment 0, so the "7" typed for the old axis at that address
    // was not written to it.
    ASSERT_EQ(chart->CustomAxes()->Count(), 1) << "only the axis made in place of the deleted one";
    EXPECT_EQ(static_cast<TChartAxis*>(chart->CustomAxes()->Items(0))->DesiredIncrement(), 0);
}
