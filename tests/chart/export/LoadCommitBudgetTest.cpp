// A load reads the file's settings over the user's chart under the budget it read and tried
// the file under, the program's when it opened one: a load that went through its trial is
// not refused once the chart has changed, whatever the budget's width, and one the budget
// cannot hold is refused before the chart changes.
#include "chart/series/LineSeries.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A chart with a setting that takes from the load's budget what it says, as reading the items
// of a long list would, without holding anything: wide budgets cost the test no memory.
class TBudgetTakingChart : public TChart {
    ORVO_CLASS(TBudgetTakingChart, TChart)
public:
    using TChart::TChart;
    Int64 Taking() const { return FTaking; }
    void SetTaking(Int64 Value) {
        if (!TakeLoadBudget(Value)) throw EReadError(LoadTooLargeMessage());
        FTaking = Value;
    }

private:
    Int64 FTaking = 0;
};

} // namespace

ORVO_IMPLEMENT_CLASS(TBudgetTakingChart, TChart)

ORVO_PUBLISHED(TBudgetTakingChart) {
    P.Property("Taking", &TBudgetTakingChart::Taking, &TBudgetTakingChart::SetTaking).Default(Int64(0));
}

TEST(LoadCommitBudget, TheSettingsGoOverTheChartUnderTheBudgetTheFileWasTriedUnder) {
    constexpr Int64 MB = Int64(1) << 20;
    struct Case {
        const char* what;
        std::optional<Int64> program; // the budget the program opens around the load, if any
        Int64 taking;
        bool loads;
    };
    // The file is read into a chart of its own, then tried over a copy of the user's chart:
    // what its settings take is taken twice before the commit.
    const Case cases[] = {
        {"a program's 4 GiB budget, settings of 1.5 GiB", 4096 * MB, 1536 * MB, true},
        {"a program's 2 GiB budget, settings of 1.5 GiB", 2048 * MB, 1536 * MB, false},
        {"a program's 2 GiB budget, settings of 0.9 GiB", 2048 * MB, 920 * MB, true},
        {"a program's 1 MB budget, settings of 0.4 MB", 1 * MB, MB * 2 / 5, true},
        {"a program's 1 MB budget, settings of 0.6 MB", 1 * MB, MB * 3 / 5, false},
        {"a load's own budget, settings of 0.4 GiB", std::nullopt, 410 * MB, true},
        {"a load's own budget, settings of 0.6 GiB", std::nullopt, 615 * MB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray file = "object TChart\r\n  Color = clRed\r\n  Taking = " + QByteArray::number(c.taking) +
                                "\r\nend\r\n";
        TBudgetTakingChart chart(nullptr);
        chart.SetColor(clBlue);
        CreateNewSeries(&chart, &chart, TLineSeries::StaticClass())->FillSampleValues(3);
        bool refused = false;
        {
            std::optional<TLoadBudgetScope> program;
            if (c.program) program.emplace(*c.program);
            try {
                LoadText(&chart, file, true);
            } catch (const EReadError&) {
                refused = true;
            }
            // Whatever the load did, the program's budget is its own again.
            if (c.program) {
                EXPECT_EQ(LoadBudgetLimit(), *c.program);
            }
        }
        EXPECT_EQ(refused, !c.loads);
        if (c.loads) {
            EXPECT_EQ(chart.Taking(), c.taking);
            EXPECT_EQ(chart.Color(), clRed);
            EXPECT_EQ(chart.SeriesCount(), 0);
        } else {
            EXPECT_EQ(chart.Taking(), 0);
            EXPECT_EQ(chart.Color(), clBlue);
            EXPECT_EQ(chart.SeriesCount(), 1);
        }
    }
}
