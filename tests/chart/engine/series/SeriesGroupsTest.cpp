// Series groups: names, the computed Active state and its setter, look-up, copying, and
// the series stored by name.
#include "chart/engine/series/SeriesGroups.h"
#include "tests/chart/engine/StreamingSupport.h"
#include "tests/chart/engine/series/SeriesTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Publishes the groups of a chart, as the chart does.
class TGroupsHolder : public TComponent {
    ORVO_CLASS(TGroupsHolder, TComponent)
public:
    // The chart pointer goes to FGroups, which looks up stored series names in that chart.
    explicit TGroupsHolder(TComponent* AOwner, TPersistent* Chart = nullptr)
        : TComponent(AOwner), FGroups(Chart) {}
    TSeriesGroups* Groups() { return &FGroups; }

private:
    TSeriesGroups FGroups;
};
// Publishing Groups makes writeText and readText stream the groups as a property of the holder.
ORVO_IMPLEMENT_CLASS(TGroupsHolder, TComponent)
ORVO_PUBLISHED(TGroupsHolder) {
    P.Property("Groups", &TGroupsHolder::Groups);
}

struct GroupsFixture : ::testing::Test {
    // a and b are named so that groups can store them by name, and added to the chart so that the
    // names can be found again.
    GroupsFixture() : groups(&chart) {
        a.SetName("A");
        b.SetName("B");
        chart.AddSeries(&a);
        chart.AddSeries(&b);
    }
    // Members are destroyed in reverse order: groups, then b and a, then the chart. The series are
    // taken out of the chart before that.
    ~GroupsFixture() override {
        chart.RemoveSeries(&a);
        chart.RemoveSeries(&b);
    }
    TSeriesTestChart chart;
    TChartSeries a{nullptr}, b{nullptr};
    TSeriesGroups groups;
};

TEST_F(GroupsFixture, NamesCountTheGroups) {
    // Names follow the group's position counted from 1. A group outside any collection is named
    // just "Group".
    EXPECT_EQ(groups.Add()->Name(), "Group1");
    EXPECT_EQ(groups.Add()->Name(), "Group2");
    EXPECT_EQ(groups.Add()->Name(), "Group3");
    EXPECT_EQ(TSeriesGroup(nullptr).Name(), "Group");
    // Only indexes 0 to 2 exist among three groups.
    EXPECT_THROW(groups.Get(3), EListError);
}

TEST_F(GroupsFixture, ActiveFollowsTheSeriesAndSetsThemAll) {
    TSeriesGroup* g = groups.Add();
    // A group with no series counts as active.
    EXPECT_EQ(g->Active(), gaYes); // empty
    g->Add(&a);
    g->Add(&b);
    EXPECT_EQ(g->Active(), gaYes);
    b.SetActive(false);
    EXPECT_EQ(g->Active(), gaSome);
    // gaSome leaves each series as it is.
    g->SetActive(gaSome);
    EXPECT_TRUE(a.Active());
    EXPECT_FALSE(b.Active());
    g->Hide();
    EXPECT_EQ(g->Active(), gaNo);
    EXPECT_FALSE(a.Active());
    g->Show();
    EXPECT_TRUE(a.Active());
    EXPECT_TRUE(b.Active());
}

TEST_F(GroupsFixture, FindByNameAndContains) {
    TSeriesGroup* g1 = groups.Add();
    TSeriesGroup* g2 = groups.Add();
    g2->SetName("Pressures");
    g2->Add(&b);
    // Look-up ignores case unless the second argument is true.
    EXPECT_EQ(groups.FindByName("PRESSURES"), g2);
    EXPECT_EQ(groups.FindByName("PRESSURES", true), nullptr);
    EXPECT_EQ(groups.FindByName("Pressures", true), g2);
    EXPECT_EQ(groups.FindByName("none"), nullptr);
    // Contains gives the index of the first group that holds the series, or -1 if none does. Once
    // g1 also holds b, the answer becomes 0.
    EXPECT_EQ(groups.Contains(&b), 1);
    EXPECT_EQ(groups.Contains(&a), -1);
    g1->Add(&b);
    EXPECT_EQ(groups.Contains(&b), 0);
}

TEST_F(GroupsFixture, AssignCopiesNameAndTheListNotTheSeries) {
    TSeriesGroup* g = groups.Add();
    g->SetName("G");
    g->Add(&a);
    TSeriesGroup* copy = groups.Add();
    copy->Assign(g);
    EXPECT_EQ(copy->Name(), "G");
    ASSERT_EQ(copy->Series()->Count(), 1);
    EXPECT_EQ(copy->Series()->Get(0), &a);
    // The copy has its own list of the same series pointers, so clearing it leaves g's list
    // untouched.
    copy->Series()->Clear();
    EXPECT_EQ(g->Series()->Count(), 1);
}

TEST_F(GroupsFixture, SeriesAreStoredByNameAndFoundInTheChart) {
    TGroupsHolder a1(nullptr, &chart);
    a1.SetName("Holder");
    TSeriesGroup* g = a1.Groups()->Add();
    g->SetName("G");
    g->Add(&a);
    g->Add(&b);
    a1.Groups()->Add(); // empty: no series stored
    // Series are written by name, and the empty second group is written with no series.
    const QByteArray text = writeText(&a1);

    TGroupsHolder a2(nullptr, &chart);
    readText(text, &a2);
    ASSERT_EQ(a2.Groups()->Count(), 2);
    EXPECT_EQ(a2.Groups()->Get(0)->Name(), "G");
    TCustomSeriesList* list = a2.Groups()->Get(0)->Series();
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Get(0), &a);
    EXPECT_EQ(list->Get(1), &b);
    EXPECT_EQ(a2.Groups()->Get(1)->Series()->Count(), 0);
    // Reading resolves the names through the chart given to a2, and writing again gives the same
    // text.
    EXPECT_EQ(writeText(&a2), text);
}

// A series freed while groups of its chart hold it (twice, even) leaves every one of them,
// however it is freed: the groups' state and the stored groups never read it.
TEST(SeriesGroupsOfAChart, AFreedSeriesLeavesEveryGroup) {
    struct Case {
        const char* name;
        std::function<void(TComponent* Owner, TChartSeries* Series, TSeriesTestChart& Chart)> free;
        // keptToo marks the case where the same call also frees Kept, which belongs to the chart
        // too.
        bool keptToo;
    };
    const Case cases[] = {
        {"deleted", [](TComponent*, TChartSeries* S, TSeriesTestChart&) { delete S; }, false},
        {"FreeObject", [](TComponent*, TChartSeries* S, TSeriesTestChart&) { FreeObject(S); }, false},
        {"with its owner", [](TComponent* O, TChartSeries*, TSeriesTestChart&) { O->DestroyComponents(); },
         false},
        {"with the chart's series",
         [](TComponent*, TChartSeries*, TSeriesTestChart& C) { C.FreeAllSeries(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSeriesTestChart chart;
        TComponent owner(nullptr), keeper(nullptr);
        auto* kept = new TChartSeries(&keeper);
        kept->SetName("Kept");
        kept->SetParentChart(&chart);
        auto* freed = new TChartSeries(&owner);
        freed->SetName("Freed");
        freed->SetParentChart(&chart);
        TSeriesGroup* both = chart.SeriesGroups()->Add();
        both->Add(freed);
        both->Add(kept);
        // Freed is held twice in both, and once in alone.
        both->Add(freed);
        TSeriesGroup* alone = chart.SeriesGroups()->Add();
        alone->Add(freed);
        freed->SetActive(false);
        // Freed is inactive and Kept active, so both is only partly active.
        ASSERT_EQ(both->Active(), gaSome);

        c.free(&owner, freed, chart);

        EXPECT_EQ(alone->Series()->Count(), 0);
        // Emptied, alone counts as active again.
        EXPECT_EQ(alone->Active(), gaYes);
        EXPECT_EQ(chart.SeriesGroups()->Contains(freed), -1);
        if (c.keptToo) {
            EXPECT_EQ(both->Series()->Count(), 0);
            continue;
        }
        ASSERT_EQ(both->Series()->Count(), 1);
        EXPECT_EQ(both->Series()->Get(0), kept);
        EXPECT_EQ(both->Active(), gaYes);
        TGroupsHolder holder(nullptr, &chart);
        holder.SetName("Holder");
        // The chart's groups, copied and written, must name only the series still alive.
        holder.Groups()->Assign(chart.SeriesGroups());
        const QByteArray text = writeText(&holder);
        EXPECT_TRUE(text.contains("Kept")) << text.toStdString();
        EXPECT_FALSE(text.contains("Freed")) << text.toStdString();
    }
}

} // namespace
