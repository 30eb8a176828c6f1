// The function options forms: their controls from the form resources, the controls filled
// from a function (period style, rounded period, alignment, nulls, custom start/step/points),
// the style change, storing the controls back, the period-range dialog, and a failing store
// that leaves neither the series nor the function inside an update.
#include "TeeFuncEditorTestSupport.h"

#include "chart/editor/AxisIncrement.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/series/BasicFunctions.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"

using namespace functest;

namespace {

// An options form embedded alone (no function editor owns it) with a function of target.
struct OptionsForm : FuncEditorFixture {
    // Embed makes an options form of class T owned by the test form and places it in the host with
    // the given function, which may be null.
    template <class T> T* Embed(TTeeFunction* Function) {
        auto* options = static_cast<T*>(T::StaticClass()->CreateComponent(form));
        AddFormTo(options, host, Function);
        return options;
    }
    // Store acts as the form closing: the close-query handler stores the controls into the
    // function and answers whether the form may close, starting from false.
    bool Store(TBaseFunctionEditor* Options) {
        bool canClose = false;
        Options->OnCloseQuery.FireOrStop(nullptr, Options, canClose);
        return canClose;
    }
};

} // namespace

TEST_F(OptionsForm, TheResourcesBuildTheControls) {
    // The bare base form is made with no owner, so the unique_ptr frees it at the end of the test.
    std::unique_ptr<TBaseFunctionEditor, editortest::Free> base(
        static_cast<TBaseFunctionEditor*>(TBaseFunctionEditor::StaticClass()->CreateComponent(nullptr)));
    // The size and the screen-centred position come from the base form's resource.
    EXPECT_EQ(base->ClientWidth(), 312);
    EXPECT_EQ(base->ClientHeight(), 213);
    EXPECT_EQ(base->Position(), poScreenCenter);

    // With no function, the number box and Change... start disabled.
    auto* period = Embed<TTeeFunctionEditor>(nullptr);
    EXPECT_EQ(period->LStyle->Caption(), "&Calculate using:");
    EXPECT_EQ(ItemsOf(period->CBStyle->Items()),
              QStringList({"All points", "Every number of points", "Every range"}));
    EXPECT_EQ(period->LNum->Caption(), "&Number of points:");
    EXPECT_FALSE(period->ENum->Enabled());
    EXPECT_EQ(period->BChange->Caption(), "&Change...");
    EXPECT_FALSE(period->BChange->Enabled());
    EXPECT_EQ(period->LAlign->Caption(), "&Alignment:");
    EXPECT_EQ(ItemsOf(period->CBAlign->Items()), QStringList({"First", "Center", "Last"}));

    auto* average = Embed<TAverageFuncEditor>(nullptr);
    EXPECT_EQ(average->CBNulls->Caption(), "&Include Null values");
    EXPECT_EQ(average->CBStyle->Items()->Count(), 3) << "inherits the period controls";

    auto* custom = Embed<TCustomFunctionEditor>(nullptr);
    EXPECT_EQ(custom->LStart->Caption(), "&Start X:");
    EXPECT_EQ(custom->LStep->Caption(), "S&tep:");
    EXPECT_EQ(custom->LNum->Caption(), "&Num. points:");
    // A custom function form with no function starts at start 0, step 1, and 100 points.
    EXPECT_EQ(custom->EStart->Text(), "0");
    EXPECT_EQ(custom->EStep->Text(), "1");
    EXPECT_EQ(custom->ENum->Text(), "100");
}

TEST_F(OptionsForm, ThePeriodControlsShowTheFunction) {
    struct Case {
        const char* name;
        TClass functionClass;
        TFunctionPeriodStyle style;
        double period;
        TFunctionPeriodAlign align;
        const char* shownStyle;
        const char* shownPeriod;
        bool boxEnabled;
        bool changeEnabled;
    };
    // Traced: a period of 4.6 points rounds to "5"; 0 and 0.4 (which rounds to 0) both show as All
    // points with an empty, disabled box. In these cases, only a range on a function that is not a
    // moving one enables Change...; a moving function shows its range as a number of points.
    const Case cases[] = {
        {"rounded period", THighTeeFunction::StaticClass(), psNumPoints, 4.6, paFirst,
         "Every number of points", "5", true, false},
        {"no period", THighTeeFunction::StaticClass(), psNumPoints, 0, paCenter, "All points", "", false,
         false},
        {"period below one half", THighTeeFunction::StaticClass(), psNumPoints, 0.4, paLast, "All points", "",
         false, false},
        {"range", THighTeeFunction::StaticClass(), psRange, 7.5, paLast, "Every range", "7.5", true, true},
        {"range of a moving function", TTeeMovingFunction::StaticClass(), psRange, 3, paCenter,
         "Every number of points", "3", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh function on target and its own options form, which is freed at
        // the end of the round.
        auto* function = CreateNewTeeFunction(target, c.functionClass);
        function->SetPeriodStyle(c.style);
        function->SetPeriod(c.period);
        function->SetPeriodAlign(c.align);
        auto* options = Embed<TTeeFunctionEditor>(function);
        EXPECT_EQ(options->IFunction, function);
        EXPECT_EQ(options->CBStyle->Text(), QString::fromUtf8(c.shownStyle));
        EXPECT_EQ(options->ENum->Text(), QString::fromUtf8(c.shownPeriod));
        EXPECT_EQ(options->ENum->Enabled(), c.boxEnabled);
        EXPECT_EQ(options->BChange->Enabled(), c.changeEnabled);
        EXPECT_EQ(options->CBAlign->ItemIndex(), int(c.align));
        FreeObject(options);
    }
}

TEST_F(OptionsForm, TheStyleChangeAndStoringTheControls) {
    auto* function = CreateNewTeeFunction(target, THighTeeFunction::StaticClass());
    function->SetPeriod(2);
    auto* options = Embed<TTeeFunctionEditor>(function);
    EditorScreenshot(options, "function-options-period");

    // Choosing All points empties and disables the box at once, before anything is stored.
    Choose(options->CBStyle, QStringLiteral("All points"));
    EXPECT_FALSE(options->ENum->Enabled());
    EXPECT_TRUE(options->ENum->Text().isEmpty());
    EXPECT_TRUE(Store(options));
    EXPECT_EQ(function->Period(), 0) << "an empty box stores no period";

    // Every range enables both the box and Change..., and the typed 1.5 is stored as a fraction.
    Choose(options->CBStyle, QStringLiteral("Every range"));
    EXPECT_TRUE(options->ENum->Enabled());
    EXPECT_TRUE(options->BChange->Enabled());
    editortest::TypeText(options->ENum, QStringLiteral("1.5"));
    Choose(options->CBAlign, QStringLiteral("First"));
    EXPECT_TRUE(Store(options));
    EXPECT_EQ(function->PeriodStyle(), psRange);
    EXPECT_EQ(function->Period(), 1.5);
    EXPECT_EQ(function->PeriodAlign(), paFirst);

    // Text that is not a number stores no period.
    Choose(options->CBStyle, QStringLiteral("Every number of points"));
    editortest::TypeText(options->ENum, QStringLiteral("x"));
    EXPECT_TRUE(Store(options));
    EXPECT_EQ(function->PeriodStyle(), psNumPoints);
    // The style is still stored, while the period falls back to 0.
    EXPECT_EQ(function->Period(), 0);
}

TEST_F(OptionsForm, TheAverageReadsAndStoresNulls) {
    auto* function =
        static_cast<TAverageTeeFunction*>(CreateNewTeeFunction(target, TAverageTeeFunction::StaticClass()));
    function->SetIncludeNulls(false);
    auto* options = Embed<TAverageFuncEditor>(function);
    EXPECT_FALSE(options->CBNulls->Checked());
    editortest::Click(options->CBNulls);
    EXPECT_TRUE(options->CBNulls->Checked());
    EXPECT_TRUE(Store(options));
    EXPECT_TRUE(function->IncludeNulls());
}

TEST_F(OptionsForm, TheCustomFunctionShowsAndStoresItsNumbers) {
    auto* function =
        static_cast<TCustomTeeFunction*>(CreateNewTeeFunction(target, TCustomTeeFunction::StaticClass()));
    function->SetStartX(2.5);
    // The custom function's step is its Period: 0.5 shows in the Step box, and the stored 2 comes
    // back from Period().
    function->SetPeriod(0.5);
    function->SetNumPoints(7);
    auto* options = Embed<TCustomFunctionEditor>(function);
    EXPECT_EQ(options->EStart->Text(), "2.5");
    EXPECT_EQ(options->EStep->Text(), "0.5");
    EXPECT_EQ(options->ENum->Text(), "7");
    editortest::TypeText(options->EStart, QStringLiteral("-1"));
    editortest::TypeText(options->EStep, QStringLiteral("2"));
    editortest::TypeText(options->ENum, QStringLiteral("12"));
    EXPECT_TRUE(Store(options));
    EXPECT_EQ(function->StartX(), -1);
    EXPECT_EQ(function->Period(), 2);
    EXPECT_EQ(function->NumPoints(), 12);
}

TEST_F(OptionsForm, ThePeriodRangeDialogStartsFromTheBoxAndReturnsTheIncrement) {
    // Date-time X values on the source make the range dialog open in date-time mode.
    source1->XValues()->SetDateTime(true);
    target->SetDataSource(source1);
    auto* function = CreateNewTeeFunction(target, THighTeeFunction::StaticClass());
    function->SetPeriodStyle(psRange);
    function->SetPeriod(1);
    auto* options = Embed<TTeeFunctionEditor>(function);
    // Seen keeps what the dialog held when it opened, before the hook changes its increment.
    struct Seen {
        String caption;
        bool dateTime = false;
        bool exact = false;
        double increment = -1;
    } seen;
    // Cancel first, then OK: both rounds set the increment to 7, but only OK puts it in the box,
    // so the box still reads "1" after Cancel.
    for (const int answer : {int(mrCancel), int(mrOk)}) {
        dialogs.OnModal = [&](TCustomForm* f) {
            auto* dialog = dynamic_cast<TAxisIncrement*>(f);
            EXPECT_NE(dialog, nullptr);
            if (!dialog) return int(mrCancel);
            // The record is taken before Increment is overwritten, so it holds the value handed in
            // from the box, 1.
            seen = {dialog->Caption(), dialog->IsDateTime, dialog->IsExact, dialog->Increment};
            dialog->Increment = 7;
            return answer;
        };
        editortest::Click(options->BChange);
        EXPECT_EQ(seen.caption, "Period range");
        EXPECT_TRUE(seen.dateTime);
        EXPECT_TRUE(seen.exact);
        EXPECT_EQ(seen.increment, 1);
        EXPECT_EQ(options->ENum->Text(), answer == mrOk ? "7" : "1");
    }
}

// The series page frees a series' function editor, and its options form with it, when the
// series is deleted, which may happen while the period dialog shows: the dialog outlives
// them and OK reaches neither.
TEST_F(FuncEditorFixture, PeriodDialogOutlivesTheOptionsFormFreedMeanwhile) {
    target->SetDataSource(source1);
    auto* function = CreateNewTeeFunction(target, THighTeeFunction::StaticClass());
    function->SetPeriodStyle(psRange);
    function->SetPeriod(1);
    // This time the fixture's full function editor is opened, with the options form inside it.
    Open(target);
    auto* options = dynamic_cast<TTeeFunctionEditor*>(Options());
    ASSERT_NE(options, nullptr);
    bool asked = false;
    // Inside the dialog the whole function editor is freed, and the options form with it; the
    // pointer is cleared so it no longer names the freed form.
    dialogs.OnModal = [&](TCustomForm* f) {
        auto* dialog = dynamic_cast<TAxisIncrement*>(f);
        if (!dialog) return int(mrCancel);
        asked = true;
        FreeObject(editor);
        editor = nullptr;
        dialog->Increment = 7;
        return int(mrOk);
    };
    // The handler runs on the options form that is freed while it is still running.
    options->BChangeClick(options->BChange);
    EXPECT_TRUE(asked);
    // OK with 7 reached nothing, so the function's period stays 1.
    EXPECT_EQ(function->Period(), 1);
}

// A custom function's box that is not a number fails "&Apply" with the conversion error;
// the series and the function leave their updates, and nothing is half stored.
TEST_F(FuncEditorFixture, AFailingApplyEndsEveryUpdate) {
    Open(target);
    // Choosing the custom function in the sources list gives the custom options form.
    Choose(editor->CBSources, TeeMsg_FunctionCustom);
    auto* options = dynamic_cast<TCustomFunctionEditor*>(Options());
    ASSERT_NE(options, nullptr);
    editortest::TypeText(options->EStart, QStringLiteral("abc"));
    EXPECT_ANY_THROW(editor->BApplyClick(editor->BApply));
    EXPECT_EQ(target->FunctionType(), nullptr) << "no function made from bad options";
    // The series has left its update and Apply stays enabled, so the text can be corrected and
    // applied again.
    EXPECT_FALSE(target->IsUpdating());
    EXPECT_TRUE(editor->BApply->Enabled());

    editortest::TypeText(options->EStart, QStringLiteral("1"));
    // A valid start lets Apply make the custom function.
    editortest::Click(editor->BApply);
    auto* custom = dynamic_cast<TCustomTeeFunction*>(target->FunctionType());
    ASSERT_NE(custom, nullptr);
    // OnCalculate gives y = x, so the function yields points and its recalculation shows in the
    // series' count.
    custom->OnCalculate = TCalculateEvent([](TCustomTeeFunction*, double x, double& y) { y = x; });

    // Now a bad step after a good start: neither is stored and the function recalculates
    // again afterwards.
    editortest::TypeText(options->EStart, QStringLiteral("5"));
    editortest::TypeText(options->EStep, QStringLiteral("step"));
    EXPECT_ANY_THROW(editor->BApplyClick(editor->BApply));
    // Start 5 was typed before the bad step but is not stored; the function keeps start 1.
    EXPECT_EQ(custom->StartX(), 1);
    EXPECT_FALSE(target->IsUpdating());
    // Setting five points makes the function recalculate; five points on target show it is not
    // stuck inside an update.
    custom->SetNumPoints(5);
    EXPECT_EQ(target->Count(), 5) << "the function is not left inside its update";
}
