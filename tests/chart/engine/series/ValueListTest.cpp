/*
 * Tests TChartValueList, the numeric column a series keeps, together with TMargins. The list tests
 * cover ordered insertion, running statistics, deletion, lookup, rotation, storage growth and
 * release, assignment, and sorting across all of a series' lists. Each test builds its own list
 * with a null owner and reads its contents back through Values. The series tests show that sorting
 * one list moves every list, colour and label with it, and that writes reach a series bound to the
 * list's series as a data source. The memory test reads resident size from /proc and calls
 * WaitForReleasedValues, so arrays freed on the release thread are counted.
 */
#include "SeriesTestSupport.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/Margins.h"
#include "chart/engine/series/ValueRelease.h"
#include "tests/support/TestMemoryCap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One row of the table: the list's order, the values added first, the value added under test, the
// index AddChartValue must return for it, and the whole list afterwards.
struct OrderCase {
    TChartListOrder Order;
    std::vector<double> Start;
    double Added;
    int Index;
    std::vector<double> After;
};

TEST(ValueList, OrderedInsertionKeepsEqualValuesStable) {
    // Ascending {1, 2, 2, 3} plus 2 lands at index 3, after the equal values already there, so
    // equal values keep the order they came in. loNone appends whatever the value, and an empty
    // list puts its first value at 0.
    const OrderCase cases[] = {
        {loAscending, {1, 2, 2, 3}, 2, 3, {1, 2, 2, 2, 3}},
        {loAscending, {1, 2, 3}, 0, 0, {0, 1, 2, 3}},
        {loAscending, {1, 2, 3}, 3, 3, {1, 2, 3, 3}},
        {loDescending, {3, 2, 2, 1}, 2, 3, {3, 2, 2, 2, 1}},
        {loDescending, {3, 2, 1}, 4, 0, {4, 3, 2, 1}},
        {loNone, {3, 1}, 2, 2, {3, 1, 2}},
        {loAscending, {}, 7, 0, {7}},
    };
    for (const OrderCase& c : cases) {
        TChartValueList list(nullptr, "X");
        list.SetOrder(c.Order);
        for (double v : c.Start)
            list.AddChartValue(v);
        EXPECT_EQ(list.AddChartValue(c.Added), c.Index);
        EXPECT_EQ(Values(&list), c.After);
    }
}

// An empty list reports 0 for every statistic. After -3 and 2, Total is -1 and TotalABS is 3 + 2 =
// 5.
TEST(ValueList, StatisticsFollowEveryChange) {
    TChartValueList list(nullptr, "Y");
    EXPECT_EQ(list.MinValue(), 0);
    EXPECT_EQ(list.MaxValue(), 0);
    EXPECT_EQ(list.Total(), 0);
    EXPECT_EQ(list.TotalABS(), 0);
    EXPECT_EQ(list.Range(), 0);

    list.AddChartValue(-3);
    list.AddChartValue(2);
    EXPECT_EQ(list.Total(), -1);
    EXPECT_EQ(list.TotalABS(), 5);
    EXPECT_EQ(list.MinValue(), -3);
    EXPECT_EQ(list.MaxValue(), 2);
    // The expectation is that plain additions leave Modified false.
    EXPECT_FALSE(list.Modified());

    list.InsertChartValue(1, 10);
    EXPECT_EQ(list.MaxValue(), 10);
    // Once 10 is deleted, MaxValue falls back to 2, so the maximum follows removals and not only
    // additions.
    list.Delete(1);
    EXPECT_EQ(list.MaxValue(), 2);
    // Delete takes a start index and a count: two values from index 0 empties the list.
    list.Delete(0, 2);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TotalABS(), 0);
}

TEST(ValueList, DeleteRangeClosesTheGap) {
    TChartValueList list(nullptr, "Y");
    for (double v : {0, 1, 2, 3, 4, 5})
        list.AddChartValue(v);
    // Removes indices 1 to 3 (values 1, 2, 3), and the values after them move down to close the
    // gap.
    list.Delete(1, 3);
    EXPECT_EQ(Values(&list), (std::vector<double>{0, 4, 5}));
    list.Delete(2, 1);
    EXPECT_EQ(Values(&list), (std::vector<double>{0, 4}));
}

TEST(ValueList, LocateFindsOnlyExactValuesInRange) {
    TChartValueList list(nullptr, "Y");
    EXPECT_EQ(list.Locate(1), -1);
    for (double v : {1.0, 2.0, 2.5, 2.0})
        list.AddChartValue(v);
    EXPECT_EQ(list.Locate(2), 1);
    // Matching is exact: a value off by 1e-7 is not found.
    EXPECT_EQ(list.Locate(2.0000001), -1);
    // The second and third arguments bound the search, both ends included, so the 2 at index 3 is
    // found. A start past the end finds nothing.
    EXPECT_EQ(list.Locate(2, 2, 3), 3);
    EXPECT_EQ(list.Locate(2, 3, 2), -1);
}

TEST(ValueList, ScrollRotatesTowardsTheFront) {
    TChartValueList list(nullptr, "Y");
    // Scrolling an empty list does nothing; with values, the first moves to the back.
    list.Scroll();
    EXPECT_EQ(list.Count(), 0);
    for (double v : {1, 2, 3})
        list.AddChartValue(v);
    list.Scroll();
    EXPECT_EQ(Values(&list), (std::vector<double>{2, 3, 1}));
}

TEST(ValueList, StorageGrowsWhenFullAndClearReleasesIt) {
    TChartValueList list(nullptr, "Y");
    for (int i = 0; i < 1000; ++i)
        list.AddChartValue(i);
    // The expectation is that exactly 1000 values fill the first array, so the 1001st forces a
    // larger one. ClearValues then gives the storage up, leaving capacity 0.
    EXPECT_EQ(list.Capacity(), 1000);
    list.AddChartValue(1000);
    EXPECT_GT(list.Capacity(), 1000);
    EXPECT_EQ(list.Count(), 1001);
    EXPECT_EQ(list.Last(), 1000);
    list.ClearValues();
    EXPECT_EQ(list.Capacity(), 0);
    EXPECT_EQ(list.Count(), 0);
}

// Assign takes order, DateTime and value source but leaves the target's name and values as they
// were.
TEST(ValueList, AssignCopiesOrderDateTimeAndSourceOnly) {
    TChartValueList a(nullptr, "A");
    a.SetOrder(loDescending);
    a.SetDateTime(true);
    a.SetValueSource("Field");
    a.AddChartValue(5);
    TChartValueList b(nullptr, "B");
    b.AddChartValue(1);
    b.AddChartValue(2);
    b.Assign(&a);
    EXPECT_EQ(b.Order(), loDescending);
    EXPECT_TRUE(b.DateTime());
    EXPECT_EQ(b.ValueSource(), "Field");
    EXPECT_EQ(b.Name(), "B");
    EXPECT_EQ(Values(&b), (std::vector<double>{1, 2}));
}

TEST(ValueList, SortMovesEveryListColourAndLabelOfTheSeries) {
    TChartSeries series(nullptr);
    // loNone while adding keeps the points in the order given, so Sort has real work to do once
    // ascending is set.
    series.XValues()->SetOrder(loNone);
    series.AddXY(3, 30, "c", clRed);
    series.AddXY(1, 10, "a");
    series.AddXY(2, 20, "b", clBlue);
    series.XValues()->SetOrder(loAscending);
    series.XValues()->Sort();
    EXPECT_EQ(Values(series.XValues()), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(Values(series.YValues()), (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(series.XLabel(0), "a");
    EXPECT_EQ(series.XLabel(2), "c");
    // A point added without a colour reads clTeeColor and keeps it through the sort.
    EXPECT_EQ(series.InternalColor(0), clTeeColor);
    EXPECT_EQ(series.InternalColor(1), clBlue);
    EXPECT_EQ(series.InternalColor(2), clRed);
}

// copy takes source as its data source. Writing into source's Y list through SetValue, or
// refilling it with FillSequence (0, 1, so index 1 becomes 1), shows up in copy.
TEST(ValueList, DirectWritesTellTheOwnerSeries) {
    TChartSeries source(nullptr);
    TChartSeries copy(nullptr);
    source.AddXY(0, 1);
    source.AddXY(1, 2);
    copy.SetDataSource(&source);
    copy.AddValues(&source);
    ASSERT_EQ(copy.Count(), 2);
    source.YValues()->SetValue(1, 9);
    EXPECT_EQ(copy.YValues()->Value(1), 9);
    source.YValues()->FillSequence();
    EXPECT_EQ(copy.YValues()->Value(1), 1);
}

// The resident memory of this process in bytes.
long ValueListResidentBytes() {
    // The second field of statm is resident pages, counted here at 4096 bytes each. A missing or
    // unreadable file yields 0.
    long size = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * 4096;
}

// Large arrays are freed on a thread of their own: every way a list lets its storage go gives
// it back, and the values a growing list keeps survive the move to its larger array. Each case
// runs often enough that arrays never freed would hold a few hundred megabytes.
TEST(ValueList, LargeArraysAreGivenBackWhicheverWayTheListLetsThemGo) {
    constexpr int kValues = 1 << 20; // in an array of 16 MB, far above the release thread's size
    const auto fill = [](TChartValueList& List) {
        for (int i = 0; i < kValues; ++i)
            List.AddChartValue(i);
    };
    const struct {
        const char* Way;
        std::function<void()> Drop;
    } ways[] = {
        {"freed",
         [&] {
             TChartValueList list(nullptr, "Y");
             fill(list);
         }},
        {"cleared",
         [&] {
             TChartValueList list(nullptr, "Y");
             fill(list);
             list.ClearValues();
             EXPECT_EQ(list.Count(), 0);
             EXPECT_EQ(list.Capacity(), 0);
         }},
        {"grown",
         [&] {
             TChartValueList list(nullptr, "Y");
             fill(list);
             // The number of further values that overflows the current array by one. If capacity
             // were exactly kValues, past would be 1.
             const int past = list.Capacity() - kValues + 1;
             for (int i = 0; i < past; ++i)
                 list.AddChartValue(kValues + i);
             // A capacity above the old one shows the array moved; the first, last-filled and
             // newest values must survive that move.
             EXPECT_GT(list.Capacity(), kValues + past - 1);
             EXPECT_EQ(list.Value(0), 0);
             EXPECT_EQ(list.Value(kValues - 1), kValues - 1);
             EXPECT_EQ(list.Last(), list.Count() - 1);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        way.Drop();
        // One unmeasured drop first, so the baseline already includes whatever one round leaves in
        // the allocator.
        WaitForReleasedValues();
        const long before = ValueListResidentBytes();
        // The address sanitizer keeps freed memory aside for a while: its figures say nothing.
        const int rounds = ORVO_TEST_UNDER_ASAN ? 1 : 8;
        for (int round = 0; round < rounds; ++round)
            way.Drop();
        WaitForReleasedValues();
        if (!ORVO_TEST_UNDER_ASAN) {
            // Eight rounds whose arrays were never given back would add far more than 64 MB.
            EXPECT_LT(ValueListResidentBytes() - before, 64L << 20);
        }
    }
}

TEST(Margins, CalculateInEachUnit) {
    TMargins m;
    // Calculate takes the width, the height and a font size. HorizSize sums the left and right
    // margins and VertSize the top and bottom.
    m.Calculate(200, 100, 12);
    EXPECT_EQ(m.Size().Left, 2);
    EXPECT_EQ(m.Size().Top, 1);
    EXPECT_EQ(m.HorizSize(), 4);
    EXPECT_EQ(m.VertSize(), 2);
    m.SetUnits(maPercentSize);
    m.Calculate(200, 100, 12);
    EXPECT_EQ(m.Size().Left, 20);
    EXPECT_EQ(m.Size().Top, 5);
    m.SetUnits(maPixels);
    m.SetLeft(7);
    // In pixels the margin is taken as it stands, 7, and HorizSize 17 adds the right margin of 10.
    m.Calculate(200, 100, 12);
    EXPECT_EQ(m.Size().Left, 7);
    EXPECT_EQ(m.HorizSize(), 17);
    // Halves go to the even neighbour: 5 x 0.02 x 25 = 2.5.
    m.SetUnits(maPercentFont);
    m.Calculate(0, 0, 25);
    EXPECT_EQ(m.Size().Top, 2);

    TMargins copy;
    // Assign copies the margin values and their units.
    copy.Assign(&m);
    EXPECT_EQ(copy.Left(), 7);
    EXPECT_EQ(copy.Units(), maPercentFont);
}

} // namespace
