// Series fed from other series take a change of their source once each, after all their own
// sources, however many paths lead from the changed series to them (a series reading the two
// before it, twenty deep, is reached along thousands of paths).
#include "chart/engine/series/LoadRefills.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/LoadBudget.h"
#include "tests/chart/engine/series/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <QStringList>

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

// Each refill (series indexes, in order) comes after the refills of the series it reads.
void ExpectRefilledAfterSources(const Network& Net, const std::vector<int>& Refilled) {
    for (size_t at = 0; at < Refilled.size(); ++at)
        for (int from : Net.sources(Refilled[at]))
            for (size_t later = at + 1; later < Refilled.size(); ++later)
                EXPECT_NE(Refilled[later], from) << Refilled[at] << " before its source " << from;
}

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
                ExpectRefilledAfterSources(net, refilled);
                for (auto& s : series)
                    s->OnClearValues = TSeriesOnClear();
            }
}

// Within a load, what asks for a refill (each series as it finishes loading, readers first,
// and a change of the first series) refills nothing until the load's Fill, which refills each
// series fed from the first once, after its sources; a series freed before it is left out, and
// a load closed without it refills nothing.
TEST(SourceRefill, WithinALoadEachSeriesIsRefilledOnceWhenAllIsRead) {
    for (const Network& net : Networks)
        for (bool fill : {true, false}) {
            SCOPED_TRACE(std::string(net.name) + (fill ? "" : ", closed without filling"));
            TSeriesTestChart chart;
            std::vector<std::unique_ptr<TChartSeries>> series;
            for (int i = 0; i < net.count; ++i) {
                series.push_back(std::make_unique<TChartSeries>(nullptr));
                series.back()->SetParentChart(&chart);
            }
            for (int i = 0; i < net.count; ++i)
                for (int from : net.sources(i))
                    series[size_t(i)]->DataSources()->Add(series[size_t(from)].get());
            auto freed = std::make_unique<TChartSeries>(nullptr);
            freed->SetParentChart(&chart);
            freed->DataSources()->Add(series.back().get());
            std::vector<int> refilled;
            for (int i = 0; i < net.count; ++i)
                series[size_t(i)]->OnClearValues =
                    TSeriesOnClear([&refilled, i](TChartSeries*) { refilled.push_back(i); });
            {
                TLoadRefills load(&chart);
                for (int i = net.count - 1; i >= 0; --i)
                    series[size_t(i)]->CheckDataSource();
                freed->CheckDataSource();
                for (int i = 0; i < 3; ++i)
                    series[0]->AddXY(i, i + 1);
                freed.reset();
                EXPECT_TRUE(refilled.empty());
                if (fill) load.Fill();
            }
            std::vector<int> times(size_t(net.count), 0);
            for (int i : refilled)
                ++times[size_t(i)];
            for (int i = 1; i < net.count; ++i) {
                EXPECT_EQ(series[size_t(i)]->Count(), fill ? 3 : 0) << i;
                EXPECT_EQ(times[size_t(i)], fill ? 1 : 0) << i;
            }
            ExpectRefilledAfterSources(net, refilled);
            for (auto& s : series)
                s->OnClearValues = TSeriesOnClear();
        }
}

// Within a load, only its own series wait for its Fill and take from its budget: those in its
// chart, and those its root owns through another part. A copy on another chart follows its
// source at once, and neither the points it takes nor those it lets go of count in the load's
// budget, however often it is refilled.
TEST(SourceRefill, WithinALoadAnotherChartsSeriesFollowAtOnceAndTakeNothingFromIt) {
    for (const bool ownedThroughAPart : {false, true}) {
        SCOPED_TRACE(ownedThroughAPart ? "the load's source owned through a part of its root"
                                       : "the load's source in its chart");
        TSeriesTestChart loaded, other;
        auto* part = new TComponent(&loaded);
        TChartSeries loadSource(ownedThroughAPart ? part : nullptr), loadCopy(nullptr);
        if (!ownedThroughAPart) loadSource.SetParentChart(&loaded);
        loadCopy.SetParentChart(&loaded);
        loadCopy.DataSources()->Add(&loadSource);
        TChartSeries source(nullptr), copy(nullptr);
        source.SetParentChart(&other);
        copy.SetParentChart(&other);
        copy.SetDataSource(&source);
        for (int i = 0; i < 3; ++i)
            source.AddXY(i, i + 1);
        ASSERT_EQ(copy.Count(), 3);
        {
            const TLoadBudgetScope budget(1 << 20);
            TLoadRefills load(&loaded);
            for (int round = 0; round < 3; ++round) {
                source.AddXY(3 + round, 1);
                EXPECT_EQ(copy.Count(), 4 + round);
            }
            for (int i = 0; i < 100; ++i)
                source.AddXY(10 + i, i);
            EXPECT_EQ(copy.Count(), source.Count());
            source.Clear();
            EXPECT_EQ(copy.Count(), 0);
            source.AddXY(0, 7);
            EXPECT_EQ(Values(copy.YValues()), std::vector<double>{7});
            EXPECT_EQ(LoadBudgetLeft(), Int64(1) << 20);

            loadSource.AddXY(0, 5);
            EXPECT_EQ(loadCopy.Count(), 0);
            EXPECT_EQ(LoadBudgetLeft(), (Int64(1) << 20) - loadSource.HeldBytes());
            load.Fill();
            EXPECT_EQ(Values(loadCopy.YValues()), std::vector<double>{5});
        }
        copy.DataSources()->Clear();
        loadCopy.DataSources()->Clear();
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

namespace {

// Adds the values of one point across all the series' sources.
class TSumOfSources : public TTeeFunction {
public:
    TSumOfSources() : TTeeFunction(nullptr) {}
    double CalculateMany(TList* Sources, int ValueIndex) override {
        double sum = 0;
        for (int i = 0; i < Sources->Count(); ++i)
            if (auto* s = dynamic_cast<TChartSeries*>(static_cast<TComponent*>(Sources->Items(i))))
                sum += ValueIndex < s->Count() ? s->YValues()->Value(ValueIndex) : 0;
        return sum;
    }
};

QStringList LabelsOf(TChartSeries* Series) {
    QStringList labels;
    for (int i = 0; i < Series->Count(); ++i)
        labels << Series->XLabel(i);
    return labels;
}

struct SeveralSources {
    const char* name;
    bool sum;
    std::vector<double> values;
    QStringList labels;
};

} // namespace

// A series reading A, B and C, B and C both copies of R: a change of R changes two of its
// sources in one wave. It is refilled once, as a refill from its sources gives: a plain series
// holds its DataSource's points, a function reads all its sources from its DataSource on (X and
// labels of the first), whichever of them changed.
TEST(SourceRefill, ASeriesWhoseSourcesChangedTogetherIsRefilledOnceFromAllOfThem) {
    const SeveralSources cases[] = {
        {"plain", false, {1, 2, 3}, {"a0", "a1", "a2"}},
        {"a function of all sources", true, {1 + 2 * 10, 2 + 2 * 20, 3 + 2 * 30}, {"a0", "a1", "a2"}},
    };
    for (const SeveralSources& c : cases) {
        SCOPED_TRACE(c.name);
        TSeriesTestChart chart;
        TChartSeries r(nullptr), a(nullptr), b(nullptr), cc(nullptr), s(nullptr);
        for (TChartSeries* each : {&r, &a, &b, &cc, &s})
            each->SetParentChart(&chart);
        for (int i = 0; i < 3; ++i) {
            a.AddXY(i, i + 1, "a" + QString::number(i));
            r.AddXY(i, 10 * (i + 1), "r" + QString::number(i));
        }
        b.SetDataSource(&r);
        cc.SetDataSource(&r);
        if (c.sum) s.SetFunction(new TSumOfSources());
        for (TChartSeries* from : {&a, &b, &cc})
            s.DataSources()->Add(from);
        ASSERT_EQ(Values(s.YValues()), c.values);
        int refills = 0;
        s.OnClearValues = TSeriesOnClear([&refills](TChartSeries*) { ++refills; });

        r.RefreshSeries();

        EXPECT_EQ(refills, 1);
        EXPECT_EQ(Values(s.YValues()), c.values);
        EXPECT_EQ(LabelsOf(&s), c.labels);
        // So does a refresh of one of them alone.
        cc.RefreshSeries();
        EXPECT_EQ(Values(s.YValues()), c.values);
        EXPECT_EQ(LabelsOf(&s), c.labels);
        s.OnClearValues = TSeriesOnClear();
    }
}

namespace {

struct LoopCase {
    const char* name;
    // The sources of series i, by index, in the order it lists them.
    std::vector<std::vector<int>> sources;
    // Series Reader is given Source as its DataSource.
    int reader, source;
    bool closesLoop;
};

// A series reading the first one (Q), and a source X reading Q after the given number of other
// series that read nothing: the walk up from X takes those first, the walk down from the first
// series reaches X through Q and ends.
std::vector<std::vector<int>> ReadingQLast(int Others, bool QReadsFirst) {
    std::vector<std::vector<int>> sources{{}, QReadsFirst ? std::vector<int>{0} : std::vector<int>{}};
    std::vector<int> x{1};
    for (int i = 0; i < Others; ++i) {
        x.push_back(int(sources.size()));
        sources.push_back({});
    }
    sources.push_back(x);
    return sources;
}

const LoopCase Loops[] = {
    {"two series", {{}, {0}}, 0, 1, true},
    {"a chain of eight closed at its start", {{}, {0}, {1}, {2}, {3}, {4}, {5}, {6}}, 0, 7, true},
    {"a chain of eight closed in its middle", {{}, {0}, {1}, {2}, {3}, {4}, {5}, {6}}, 3, 6, true},
    {"a source reading the loop after three others", ReadingQLast(3, true), 0, 5, true},
    {"a source reading the loop after two others", ReadingQLast(2, true), 0, 4, true},
    {"a source reading the loop after one other", ReadingQLast(1, true), 0, 3, true},
    {"a source reading several, none of them fed from the series", ReadingQLast(3, false), 0, 5, false},
    {"a diamond read from its foot", {{}, {0}, {0}, {1, 2}, {}}, 4, 3, false},
    {"a series given another series read from the same source", {{}, {0}, {0}}, 2, 1, false},
};

} // namespace

// Giving a series a DataSource that reads from it, directly or through others, is refused
// with the circular-series message, whichever of the two walks finds the loop; the sources stay
// as they were, and a change still reaches every series fed from the changed one.
TEST(SourceRefill, ADataSourceClosingALoopIsRefused) {
    for (bool inChart : {false, true})
        for (const LoopCase& c : Loops) {
            SCOPED_TRACE(std::string(c.name) + (inChart ? ", in a chart" : ""));
            TSeriesTestChart chart;
            std::vector<std::unique_ptr<TChartSeries>> series;
            for (size_t i = 0; i < c.sources.size(); ++i) {
                series.push_back(std::make_unique<TChartSeries>(nullptr));
                if (inChart) series.back()->SetParentChart(&chart);
            }
            for (size_t i = 0; i < c.sources.size(); ++i)
                for (int from : c.sources[i])
                    series[i]->DataSources()->Add(series[size_t(from)].get());
            TChartSeries* reader = series[size_t(c.reader)].get();
            TChartSeries* source = series[size_t(c.source)].get();
            const int before = reader->DataSources()->Count();
            String message;
            try {
                reader->SetDataSource(source);
            } catch (const ChartException& e) {
                message = e.Message;
            }
            if (c.closesLoop) {
                EXPECT_EQ(message, TeeMsg_CircularSeries);
                EXPECT_EQ(reader->DataSources()->Count(), before);
                EXPECT_EQ(reader->DataSources()->IndexOf(source), -1);
            } else {
                EXPECT_EQ(message, String());
                EXPECT_EQ(reader->DataSource(), source);
            }
            // A point added to each series that reads nothing reaches every series that
            // reads it, each holding its DataSource's points.
            for (auto& s : series)
                if (s->DataSources()->Count() == 0) s->AddXY(0, 5);
            for (size_t i = 0; i < series.size(); ++i) {
                if (auto* from = dynamic_cast<TChartSeries*>(series[i]->DataSource())) {
                    EXPECT_EQ(Values(series[i]->YValues()), Values(from->YValues())) << i;
                }
            }
            for (auto& s : series)
                s->DataSources()->Clear();
        }
}
