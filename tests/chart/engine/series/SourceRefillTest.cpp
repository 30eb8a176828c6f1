// Series fed from other series take a change of their source once each, after all their own
// sources, however many paths lead from the changed series to them (a series reading the two
// before it, twenty deep, is reached along thousands of paths).
#include "tests/chart/engine/series/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Network {
    const char* name;
    int count;
    // The sources of series i, by index, in the order it lists them.
    std::function<std::vector<int>(int)> sources;
};

const Network Networks[] = {
    {"a chain", 30, [](int i) { return i ? std::vector<int>{i - 1} : std::vector<int>{}; }},
    {"a diamond", 4,
     [](int i) {
         if (i == 0) return std::vector<int>{};
         return i == 3 ? std::vector<int>{1, 2} : std::vector<int>{0};
     }},
    {"each reading the two before it", 20,
     [](int i) {
         if (i == 0) return std::vector<int>{};
         return i == 1 ? std::vector<int>{0} : std::vector<int>{i - 2, i - 1};
     }},
    {"every one reading all before it, last first", 12,
     [](int i) {
         std::vector<int> s;
         for (int j = i - 1; j >= 0; --j)
             s.push_back(j);
         return s;
     }},
};

struct Change {
    const char* name;
    std::function<void(TChartSeries*)> make;
    // The points every series holds afterwards (each held the first one's three).
    int points;
};

const Change Changes[] = {
    {"a point added", [](TChartSeries* S) { S->AddXY(10, 1); }, 4},
    {"refilled", [](TChartSeries* S) { S->RefreshSeries(); }, 3},
    {"cleared", [](TChartSeries* S) { S->Clear(); }, 0},
    {"a point deleted", [](TChartSeries* S) { S->Delete(0); }, 2},
    {"a value changed", [](TChartSeries* S) { S->YValues()->SetValue(1, 5); }, 3},
};

} // namespace

TEST(SourceRefill, EverySeriesTakesAChangeOnceAfterItsSources) {
    for (bool inChart : {false, true})
        for (const Network& net : Networks)
            for (const Change& change : Changes) {
                SCOPED_TRACE(std::string(net.name) + ", " + change.name + (inChart ? ", in a chart" : ""));
                TSeriesTestChart chart;
                std::vector<std::unique_ptr<TChartSeries>> series;
                for (int i = 0; i < net.count; ++i) {
                    series.push_back(std::make_unique<TChartSeries>(nullptr));
                    if (inChart) series.back()->SetParentChart(&chart);
                }
                TChartSeries* first = series[0].get();
                for (int i = 0; i < 3; ++i)
                    first->AddXY(i, i + 1);
                for (int i = 0; i < net.count; ++i)
                    for (int from : net.sources(i))
                        series[size_t(i)]->DataSources()->Add(series[size_t(from)].get());
                // Before the change every series holds the three points of the first.
                first->RefreshSeries();
                std::vector<int> refilled;
                for (int i = 0; i < net.count; ++i) {
                    ASSERT_EQ(series[size_t(i)]->Count(), 3) << i;
                    series[size_t(i)]->OnClearValues =
                        TSeriesOnClear([&refilled, i](TChartSeries*) { refilled.push_back(i); });
                }

                change.make(first);

                std::vector<int> times(size_t(net.count), 0);
                for (int i : refilled)
                    ++times[size_t(i)];
                for (int i = 1; i < net.count; ++i) {
                    EXPECT_EQ(series[size_t(i)]->Count(), change.points) << i;
                    EXPECT_LE(times[size_t(i)], 1) << i;
                }
                // Each refill comes after the refills of the series it reads.
                for (size_t at = 0; at < refilled.size(); ++at)
                    for (int from : net.sources(refilled[at]))
                        for (size_t later = at + 1; later < refilled.size(); ++later)
                            EXPECT_NE(refilled[later], from) << refilled[at] << " before its source " << from;
                for (auto& s : series)
                    s->OnClearValues = TSeriesOnClear();
            }
}

// A loop made behind the checks' back (the lists of both sides written directly) does not
// refill without end: the series in it wait for each other and are left as they are.
TEST(SourceRefill, ALoopLeftInTheListsEnds) {
    TChartSeries a(nullptr), b(nullptr), c(nullptr);
    b.DataSources()->Add(&a);
    c.DataSources()->Add(&b);
    b.DataSources()->InheritedAdd(&c);
    c.AddLinkedSeries(&b);
    a.AddXY(1, 1);
    EXPECT_EQ(a.Count(), 1);
    b.DataSources()->Clear();
}
