// Chart files made by hand against the checks on series sources and groups: a stored list of
// sources that names a function, a tool or the series itself; loops of sources through series
// without a chart (inside a series or a tool); series fed along very many paths; a range
// period far below the spread of the points; long chains of sources in either order; a group
// that names one series thousands of times. Each file is loaded through the chart-file loader
// in text and binary form, checked, drawn and freed with its chart (the sanitizer build sees
// any use of a freed source and any loop that never ends).
#include "chart/engine/series/SeriesGroups.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/export/ChartFiles.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

QByteArray Num(int N) {
    return QByteArray::number(N);
}

// The text form of a chart holding Body.
QByteArray Chart(const QByteArray& Body) {
    return "object TChart\n  Width = 400\n  Height = 300\n" + Body + "end\n";
}

// A line series named Name with the given properties and records inside it.
QByteArray Line(const QByteArray& Name, const QByteArray& Inside = {}, const char* Class = "TLineSeries") {
    return "  object " + Name + ": " + Class + "\n" + Inside + "  end\n";
}

// The stored list of sources of a series.
QByteArray Sources(const QList<QByteArray>& Names) {
    QByteArray list = "    DataSources = (";
    for (const QByteArray& n : Names)
        list += "\n      '" + n + "'";
    return list + ")\n";
}

QByteArray Function(const QByteArray& Name, const QByteArray& Class = "TAddTeeFunction",
                    const QByteArray& Properties = {}) {
    return "    object " + Name + ": " + Class + "\n" + Properties + "    end\n";
}

// Series S1 .. SCount, each listing the sources Of gives it.
QByteArray Chain(int Count, const std::function<QList<QByteArray>(int)>& Of) {
    QByteArray body;
    for (int i = 1; i <= Count; ++i) {
        const QList<QByteArray> sources = Of(i);
        body += Line("S" + Num(i), sources.isEmpty() ? QByteArray() : Sources(sources));
    }
    return Chart(body);
}

// S1 with Points points at X 0, 1, ...; S2 reading it through an average of X ranges of the
// given period.
QByteArray RangePeriod(int Points, const char* Period) {
    TComponent owner(nullptr);
    TChart chart(&owner);
    auto* s1 = CreateNewSeries(&owner, &chart, TLineSeries::StaticClass());
    for (int i = 0; i < Points; ++i)
        s1->AddXY(i, i % 7);
    const QByteArray saved = SaveChartBytes(&chart, true, true);
    const QByteArray average =
        Line("S2", "    DataSource = Series1\n" +
                       Function("F1", "TAverageTeeFunction",
                                QByteArray("      Period = ") + Period + "\n      PeriodStyle = psRange\n"));
    return saved.left(saved.lastIndexOf("end")) + average + "end\n";
}

// A chain of Count series, each reading the one made before it, the first holding three
// points; stored in the order made, or last to first.
QByteArray ChainWithPoints(int Count, bool LastToFirst) {
    TComponent owner(nullptr);
    TChart chart(&owner);
    std::vector<TChartSeries*> series(size_t(Count), nullptr);
    for (int k = 0; k < Count; ++k)
        series[size_t(LastToFirst ? Count - 1 - k : k)] =
            CreateNewSeries(&owner, &chart, TLineSeries::StaticClass());
    for (int i = 0; i < 3; ++i)
        series[0]->AddXY(i, i + 1);
    for (int i = 1; i < Count; ++i)
        series[size_t(i)]->SetDataSource(series[size_t(i - 1)]);
    return SaveChartBytes(&chart, true, true);
}

// Every series of the chart holds the points 1, 2, 3.
void EveryOneHoldsTheFirstPoints(TChart* C) {
    for (int i = 0; i < C->SeriesCount(); ++i)
        EXPECT_EQ(std::vector<double>(C->Series(i)->YValues()->Data(),
                                      C->Series(i)->YValues()->Data() + C->Series(i)->Count()),
                  (std::vector<double>{1, 2, 3}))
            << i;
}

TChartSeries* Named(TChart* Chart, const QByteArray& Name) {
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        if (Chart->Series(i)->Name() == QString::fromLatin1(Name)) return Chart->Series(i);
    // A series inside a series or a tool has no chart; it belongs to the chart or its owner.
    for (TComponent* c : {static_cast<TComponent*>(Chart), Chart->Owner()})
        if (auto* s = dynamic_cast<TChartSeries*>(c ? c->FindComponent(QString::fromLatin1(Name)) : nullptr))
            return s;
    return nullptr;
}

QStringList SourceNames(TChartSeries* Series);

// A series the file nests in a series or a tool is none of the chart's: the load that made it
// frees it, so the loop it closed is gone, and the chart's own series read no freed source.
void ExpectOnlyListedSeriesLeft(TChart* Chart, const QStringList& Listed) {
    QStringList names;
    for (int i = 0; i < Chart->SeriesCount(); ++i)
        names << Chart->Series(i)->Name();
    EXPECT_EQ(names, Listed);
    for (const char* nested : {"S2", "S3"})
        EXPECT_EQ(Named(Chart, nested), nullptr) << nested;
    for (const QString& name : Listed)
        EXPECT_EQ(SourceNames(Named(Chart, name.toLatin1())), QStringList()) << qPrintable(name);
}

QStringList SourceNames(TChartSeries* Series) {
    QStringList names;
    for (int i = 0; i < Series->DataSources()->Count(); ++i)
        names << Series->DataSources()->Get(i)->Name();
    return names;
}

struct SourceFile {
    const char* Name;
    std::function<QByteArray()> Text;
    // Looks at the chart the file loaded into.
    std::function<void(TChart*)> Check;
};

// Each series reads the two before it: tens of series give millions of paths from the first.
QByteArray TwoBefore(int Count) {
    return Chain(Count, [](int i) {
        QList<QByteArray> s;
        if (i > 2) s << "S" + Num(i - 2);
        if (i > 1) s << "S" + Num(i - 1);
        return s;
    });
}

const SourceFile Files[] = {
    {"SourcesListingTheSeriesOwnFunction", [] { return Chart(Line("S1", Sources({"F1"}) + Function("F1"))); },
     [](TChart* C) {
         TChartSeries* s1 = Named(C, "S1");
         ASSERT_NE(s1, nullptr);
         EXPECT_EQ(SourceNames(s1), QStringList());
         ASSERT_NE(s1->FunctionType(), nullptr);
     }},
    {"SourcesListingAnotherSeriesFunction",
     [] {
         return Chart(Line("S1", Function("F1")) + Line("S2", Sources({"F1", "S1"})));
     },
     [](TChart* C) { EXPECT_EQ(SourceNames(Named(C, "S2")), QStringList({"S1"})); }},
    {"SourcesListingATool",
     [] {
         return Chart(Line("S1") + "  object T1: TCursorTool\n  end\n" + Line("S2", Sources({"T1", "S1"})));
     },
     [](TChart* C) { EXPECT_EQ(SourceNames(Named(C, "S2")), QStringList({"S1"})); }},
    {"SourcesListingTheSeriesItselfAndTwice",
     [] {
         return Chart(Line("S1") + Line("S2", Sources({"S2", "S1", "S1"})));
     },
     [](TChart* C) { EXPECT_EQ(SourceNames(Named(C, "S2")), QStringList({"S1"})); }},
    // Two series reading each other, the second inside the first (no chart of its own).
    {"DataSourceLoopThroughASeriesInsideASeries",
     [] { return Chart(Line("S1", "    DataSource = S2\n" + Line("S2", "    DataSource = S1\n"))); },
     [](TChart* C) { ExpectOnlyListedSeriesLeft(C, {"S1"}); }},
    {"DataSourceLoopThroughASeriesInsideATool",
     [] {
         return Chart(Line("S1", "    DataSource = S2\n") + "  object T1: TCursorTool\n" +
                      Line("S2", "    DataSource = S1\n") + "  end\n");
     },
     [](TChart* C) { ExpectOnlyListedSeriesLeft(C, {"S1"}); }},
    {"DataSourceLoopOfTwoSeriesInsideASeries",
     [] {
         return Chart(Line("S1", Line("S2", "    DataSource = S3\n") + Line("S3", "    DataSource = S2\n")));
     },
     [](TChart* C) { ExpectOnlyListedSeriesLeft(C, {"S1"}); }},
    {"SourcesListLoopThroughASeriesInsideASeries",
     [] { return Chart(Line("S1", Sources({"S2"}) + Line("S2", Sources({"S1"})))); },
     [](TChart* C) { ExpectOnlyListedSeriesLeft(C, {"S1"}); }},
    // A point added to the first series reaches every other once, however many paths lead
    // there; each then holds that one point.
    {"SeriesEachReadingTheTwoBeforeThem", [] { return TwoBefore(24); },
     [](TChart* C) {
         ASSERT_EQ(C->SeriesCount(), 24);
         EXPECT_EQ(SourceNames(C->Series(23)), QStringList({"S22", "S23"}));
         C->Series(0)->AddXY(1, 2);
         for (int i = 0; i < C->SeriesCount(); ++i)
             EXPECT_EQ(C->Series(i)->Count(), 1) << i;
     }},
    // Ranges far finer than the spacing of the points: past a million ranges over their
    // spread, the empty ranges make no zeros and each point makes its own range, as a period
    // too small to move past a value does. Within a million, the empty ranges make zeros as
    // ever.
    {"RangePeriodOfAPicoDay", [] { return RangePeriod(25, "1E-12"); },
     [](TChart* C) {
         TChartSeries* average = Named(C, "S2");
         ASSERT_NE(average, nullptr);
         EXPECT_EQ(average->Count(), 25);
         EXPECT_EQ(average->YValues()->Value(24), 24 % 7);
     }},
    {"RangePeriodMakingMoreThanAMillionRanges", [] { return RangePeriod(25, "0.00002"); },
     [](TChart* C) { EXPECT_EQ(Named(C, "S2")->Count(), 25); }},
    {"RangePeriodMakingTwentyFourThousandRanges", [] { return RangePeriod(25, "0.001"); },
     [](TChart* C) {
         TChartSeries* average = Named(C, "S2");
         EXPECT_GE(average->Count(), 24000);
         EXPECT_LE(average->Count(), 24002);
         EXPECT_EQ(average->YValues()->Value(1), 0);
     }},
    {"RangePeriodOfTwo", [] { return RangePeriod(25, "2"); },
     [](TChart* C) { EXPECT_EQ(Named(C, "S2")->Count(), 13); }},
    // Chains of sources, first to last and last to first, each closed into a loop by its end
    // reading its start: the chain loads, the closing source does not.
    {"ChainOfSourcesFirstToLast",
     [] { return Chain(400, [](int i) { return QList<QByteArray>{"S" + Num(i == 1 ? 400 : i - 1)}; }); },
     [](TChart* C) {
         int sources = 0;
         for (int i = 0; i < C->SeriesCount(); ++i)
             sources += C->Series(i)->DataSources()->Count();
         EXPECT_EQ(sources, 399);
     }},
    {"ChainOfSourcesLastToFirst",
     [] { return Chain(400, [](int i) { return QList<QByteArray>{"S" + Num(i == 400 ? 1 : i + 1)}; }); },
     [](TChart* C) {
         int sources = 0;
         for (int i = 0; i < C->SeriesCount(); ++i)
             sources += C->Series(i)->DataSources()->Count();
         EXPECT_EQ(sources, 399);
         EXPECT_EQ(SourceNames(C->Series(398)), QStringList({"S400"}));
     }},
    // However a chain is stored, each series holds its source's points once loaded.
    {"ChainWithPointsStoredFirstToLast", [] { return ChainWithPoints(60, false); }, EveryOneHoldsTheFirstPoints},
    {"ChainWithPointsStoredLastToFirst", [] { return ChainWithPoints(60, true); }, EveryOneHoldsTheFirstPoints},
    // One series listed thousands of times: every entry stays, and all go with the series.
    {"GroupListingOneSeriesThousandsOfTimes",
     [] {
         QByteArray names;
         for (int i = 0; i < 20000; ++i)
             names += "\n          'S1'";
         return Chart("  SeriesGroups = <\n    item\n      Series = (" + names + "\n        'S2')\n" +
                      "      Name = 'G'\n    end>\n" + Line("S1") + Line("S2"));
     },
     [](TChart* C) {
         ASSERT_EQ(C->SeriesGroups()->Count(), 1);
         TCustomSeriesList* list = C->SeriesGroups()->Get(0)->Series();
         ASSERT_EQ(list->Count(), 20001);
         EXPECT_EQ(list->Get(19999), Named(C, "S1"));
         delete Named(C, "S1");
         ASSERT_EQ(list->Count(), 1);
         EXPECT_EQ(list->Get(0), Named(C, "S2"));
     }},
};

class SourceChecksChartFiles : public ::testing::TestWithParam<SourceFile> {};

} // namespace

TEST_P(SourceChecksChartFiles, LoadCheckedDrawAndFree) {
    const SourceFile& file = GetParam();
    const QByteArray text = file.Text();
    for (bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary" : "text");
        TMemoryStream m;
        m.WriteBuffer(text.constData(), int(text.size()));
        m.SetPosition(0);
        TMemoryStream b;
        if (binary) {
            ConvertTeeToBinary(&m, &b);
            b.SetPosition(0);
        }
        auto owner = std::make_unique<TComponent>(nullptr);
        auto* chart = new TChart(owner.get());
        LoadChartFromStream(chart, binary ? static_cast<TStream*>(&b) : &m);
        file.Check(chart);
        std::unique_ptr<TBitmap> image(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
        ASSERT_TRUE(image);
        delete chart;
        owner.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, SourceChecksChartFiles, ::testing::ValuesIn(Files),
                         [](const ::testing::TestParamInfo<SourceFile>& Info) {
                             return std::string(Info.param.Name);
                         });

// The same loops made through the DataSource property, with series that have no chart: the
// property refuses the series that closes the loop, as it does in a chart.
TEST(SourceLoopsWithoutAChart, DataSourceRefusesTheSeriesClosingALoop) {
    TLineSeries a(nullptr), b(nullptr), c(nullptr);
    b.SetDataSource(&a);
    c.SetDataSource(&b);
    EXPECT_THROW(a.SetDataSource(&c), ChartException);
    EXPECT_THROW(a.SetDataSource(&a), ChartException);
    EXPECT_EQ(a.DataSource(), nullptr);
    a.AddXY(1, 1);
    EXPECT_EQ(c.Count(), 1);
}
