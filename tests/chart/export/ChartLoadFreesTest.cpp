// Freeing a chart's series all at once (a load that replaces them, FreeAllSeries): whatever
// stays, in the chart, in another chart or on the form, lets go of every freed series.
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/CursorTool.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

enum TLoadFreesOwner { lfoChart, lfoForm };
enum TLoadFreesWay { lfwLoad, lfwFreeAllSeries };

struct TLoadFreesCase {
    TLoadFreesOwner Owner;
    TLoadFreesWay Way;
    const char* Name;
};

const TLoadFreesCase kLoadFreesCases[] = {
    {lfoChart, lfwLoad, "series owned by the chart, replaced by a load"},
    {lfoForm, lfwLoad, "series owned by the form, replaced by a load"},
    {lfoChart, lfwFreeAllSeries, "series owned by the chart, freed all at once"},
    {lfoForm, lfwFreeAllSeries, "series owned by the form, freed all at once"},
};

constexpr int kLoadFreesSeries = 40;

// A chart file of one line series with three points.
QByteArray LoadFreesSmallFile() {
    TChart source(nullptr);
    auto* series = new TLineSeries(&source);
    series->SetParentChart(&source);
    for (int i = 0; i < 3; ++i)
        series->AddXY(i, i * 2);
    TMemoryStream m;
    SaveChartToStream(&source, &m, true, false);
    return QByteArray(static_cast<const char*>(m.Memory()), qsizetype(m.Size()));
}

void LoadFreesDraw(TChart* Chart) {
    std::unique_ptr<TBitmap> image(Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 300, 200}));
    EXPECT_TRUE(image);
}

TEST(ChartLoadFrees, WhatStaysLetsGoOfEveryFreedSeries) {
    const QByteArray file = LoadFreesSmallFile();
    for (const TLoadFreesCase& c : kLoadFreesCases) {
        SCOPED_TRACE(c.Name);
        TComponent form(nullptr);
        auto* chart = new TChart(&form);
        chart->SetName("Target");
        auto* other = new TChart(&form);
        other->SetName("Other");
        TComponent* owner = c.Owner == lfoForm ? static_cast<TComponent*>(&form) : chart;

        std::vector<TChartSeries*> held;
        for (int i = 0; i < kLoadFreesSeries; ++i) {
            TChartSeries* s = CreateNewSeries(owner, chart, TLineSeries::StaticClass());
            s->FillSampleValues(5);
            held.push_back(s);
        }
        // Within the chart: a series computed from another, a group, a tool and the legend.
        TChartSeries* sum =
            CreateNewSeries(owner, chart, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass());
        sum->SetDataSource(held[0]);
        TSeriesGroup* group = chart->SeriesGroups()->Add();
        group->Add(held[1]);
        group->Add(held[2]);
        auto* cursor = new TCursorTool(owner);
        cursor->SetSeries(held[3]);
        cursor->SetParentChart(chart);
        chart->Legend()->SetSeries(held[4]);

        // What stays, on the form: a series of another chart fed by one of them, that chart's
        // tool pointing at one, and a series of that chart computed from one.
        auto* copy = new TLineSeries(&form);
        copy->SetName("Copy");
        copy->SetParentChart(other);
        copy->SetDataSource(held[5]);
        TChartSeries* average =
            CreateNewSeries(&form, other, TLineSeries::StaticClass(), TAddTeeFunction::StaticClass());
        average->SetDataSource(held[6]);
        auto* otherCursor = new TCursorTool(&form);
        otherCursor->SetSeries(held[7]);
        otherCursor->SetParentChart(other);
        other->Legend()->SetSeries(copy);
        ASSERT_EQ(copy->Count(), held[5]->Count());

        if (c.Way == lfwLoad) {
            TMemoryStream m;
            m.WriteBuffer(file.constData(), int(file.size()));
            m.SetPosition(0);
            LoadChartFromStream(chart, &m);
            ASSERT_EQ(chart->SeriesCount(), 1);
            EXPECT_EQ(chart->Series(0)->Count(), 3);
        } else {
            chart->FreeAllSeries();
            EXPECT_EQ(chart->SeriesCount(), 0);
            EXPECT_EQ(chart->SeriesGroups()->Get(0)->Series()->Count(), 0);
            ASSERT_EQ(chart->Tools()->Count(), 1);
            EXPECT_EQ(cursor->Series(), nullptr);
        }
        EXPECT_EQ(chart->Legend()->Series(), nullptr);

        // Nothing on the form is one of the freed series.
        for (int i = 0; i < form.ComponentCount(); ++i)
            for (TChartSeries* s : held)
                EXPECT_NE(form.Components(i), static_cast<TComponent*>(s));
        for (int i = 0; i < chart->ComponentCount(); ++i)
            for (TChartSeries* s : held)
                EXPECT_NE(chart->Components(i), static_cast<TComponent*>(s));

        // The other chart keeps its series and tool, and none of them refers to a freed one.
        EXPECT_EQ(copy->DataSource(), nullptr);
        EXPECT_EQ(copy->DataSources()->Count(), 0);
        EXPECT_EQ(average->DataSource(), nullptr);
        EXPECT_EQ(average->DataSources()->Count(), 0);
        EXPECT_EQ(otherCursor->Series(), nullptr);
        EXPECT_EQ(other->Legend()->Series(), copy);
        ASSERT_EQ(other->SeriesCount(), 2);
        ASSERT_EQ(other->Tools()->Count(), 1);

        // Drawn, refilled and freed, neither chart reaches a freed series.
        LoadFreesDraw(chart);
        LoadFreesDraw(other);
        copy->CheckDataSource();
        average->CheckDataSource();
        delete other;
        delete chart;
    }
}

// A series hears of its function or its series source being freed on its own, whether the
// freed component has the series' owner or another, and whether the source is its first or
// comes after a series it reads too (which it keeps).
TEST(ChartLoadFrees, SeriesForgetsItsFreedFunctionAndSource) {
    for (const bool sameOwner : {true, false})
        for (const bool second : {false, true}) {
            SCOPED_TRACE(std::string(sameOwner ? "same owner" : "other owner") +
                         (second ? ", second source" : ", first source"));
            TComponent form(nullptr), elsewhere(nullptr);
            TChart chart(nullptr);
            TComponent* partOwner = sameOwner ? &form : &elsewhere;

            TChartSeries* source = CreateNewSeries(&form, &chart, TLineSeries::StaticClass());
            source->FillSampleValues(4);
            TChartSeries* computed = CreateNewSeries(&form, &chart, TLineSeries::StaticClass());
            auto* function = new TAddTeeFunction(partOwner);
            computed->SetFunction(function);
            computed->SetDataSource(source);
            ASSERT_EQ(computed->FunctionType(), function);
            delete function;
            EXPECT_EQ(computed->FunctionType(), nullptr);

            TChartSeries* fed = CreateNewSeries(&form, &chart, TLineSeries::StaticClass());
            auto* seriesSource = new TTeeSeriesSource(partOwner);
            if (second) fed->SetDataSource(source);
            fed->DataSources()->Add(seriesSource);
            ASSERT_EQ(fed->DataSources()->IndexOf(seriesSource), second ? 1 : 0);
            delete seriesSource;
            EXPECT_EQ(fed->DataSource(), second ? source : nullptr);
            EXPECT_EQ(fed->DataSources()->Count(), second ? 1 : 0);

            LoadFreesDraw(&chart);
            chart.FreeAllSeries();
        }
}

// A series taken off its chart, or moved to another, keeps its source both ways: the source
// still feeds it, and tells it when freed, so that freeing the two in either order (as a load
// frees what it replaces) never reads a freed one.
TEST(ChartLoadFrees, SeriesOffItsChartHearsItsSourceFreed) {
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved to another chart" : "taken off its chart");
        TChart chart(nullptr), other(nullptr);
        auto* source = new TLineSeries(nullptr);
        source->SetParentChart(&chart);
        source->FillSampleValues(4);
        auto* fed = new TLineSeries(nullptr);
        fed->SetParentChart(&chart);
        fed->SetDataSource(source);
        fed->SetParentChart(moved ? &other : nullptr);
        source->AddXY(10, 10);
        EXPECT_EQ(fed->Count(), source->Count());
        delete source;
        EXPECT_EQ(fed->DataSources()->Count(), 0);
        delete fed;
    }
}

} // namespace
