// A chart file refused while it is read into the user's chart leaves that chart exactly as it
// was, whatever it held before (series with points, tools, groups, axis settings); and a load
// leaves nothing it made owned by the chart outside its lists, so the same file loads again.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

// A chart that is not empty: two series with points, a tool, a group of both and a left axis
// that runs from -10.
TChart* FilledChart(TComponent* Owner) {
    auto* chart = new TChart(Owner);
    chart->SetName(QStringLiteral("UserChart"));
    chart->SetBounds(0, 0, 400, 300);
    TChartSeries* line = CreateNewSeries(Owner, chart, TLineSeries::StaticClass());
    line->FillSampleValues(5);
    TChartSeries* bar = CreateNewSeries(Owner, chart, TBarSeries::StaticClass());
    bar->FillSampleValues(4);
    chart->Tools()->Add(TeeToolTypes()->Get(0));
    TSeriesGroup* group = chart->SeriesGroups()->Add();
    group->Add(line);
    group->Add(bar);
    chart->LeftAxis()->SetAutomaticMinimum(false);
    chart->LeftAxis()->SetMinimum(-10);
    return chart;
}

// The chart's text form with its points: what "as it was" is compared by.
QByteArray SavedForm(TChart* Chart) {
    return SaveChartBytes(Chart, true, true);
}

// A series nested in a series: the reader makes it, owned by the chart, but no chart lists it.
const QByteArray kNested = "object TChart\r\n"
                           "  object Outer: TLineSeries\r\n"
                           "    object Inner: TLineSeries\r\n"
                           "    end\r\n"
                           "  end\r\n"
                           "end\r\n";

} // namespace

TEST(RefusedLoad, LeavesTheChartExactlyAsItWas) {
    struct Case {
        const char* what;
        // Sets up what the user's chart holds besides FilledChart's content.
        std::function<void(TChart*)> before;
        QByteArray file;
        bool stopAtErrors;
    };
    const Case cases[] = {
        {"a name the chart already owns",
         [](TChart* Chart) { (new TComponent(Chart))->SetName(QStringLiteral("Taken")); },
         "object TChart\r\n  object Taken: TLineSeries\r\n  end\r\nend\r\n", false},
        {"a logarithmic left axis while the chart's runs from -10, with a caller that stops", [](TChart*) {},
         "object TChart\r\n  LeftAxis.Logarithmic = True\r\nend\r\n", true},
        {"the same, with a series before the refused setting", [](TChart*) {},
         "object TChart\r\n  LeftAxis.Logarithmic = True\r\n  object S: TBarSeries\r\n  end\r\nend\r\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TComponent owner(nullptr);
        TChart* chart = FilledChart(&owner);
        c.before(chart);
        const QByteArray before = SavedForm(chart);
        const int owned = chart->ComponentCount();
        EXPECT_THROW(LoadText(chart, c.file, c.stopAtErrors), Exception);
        EXPECT_EQ(SavedForm(chart).toStdString(), before.toStdString());
        EXPECT_EQ(chart->ComponentCount(), owned);
        EXPECT_EQ(chart->SeriesCount(), 2);
        EXPECT_EQ(chart->SeriesGroups()->Count(), 1);
        EXPECT_EQ(chart->Name(), QStringLiteral("UserChart"));
    }
}

// Without a caller the refused setting is dropped and the rest of the file loads.
TEST(RefusedLoad, ARefusedSettingWithoutACallerIsDropped) {
    TComponent owner(nullptr);
    TChart* chart = FilledChart(&owner);
    LoadText(chart,
             "object TChart\r\n  LeftAxis.Logarithmic = True\r\n  object S: TBarSeries\r\n  end\r\nend\r\n",
             false);
    EXPECT_FALSE(chart->LeftAxis()->Logarithmic());
    EXPECT_EQ(chart->LeftAxis()->Minimum(), -10);
    ASSERT_EQ(chart->SeriesCount(), 1);
    EXPECT_EQ(chart->Series(0)->Name(), QStringLiteral("S"));
}

// A series nested in a series is not left owned by the chart: the same file loads twice, into
// an empty chart and into a filled one, and each load gives the same chart.
TEST(RefusedLoad, NothingALoadMakesStaysOwnedUnlisted) {
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled ? "filled chart" : "empty chart");
        TComponent owner(nullptr);
        TChart* chart = filled ? FilledChart(&owner) : new TChart(&owner);
        LoadText(chart, kNested, false);
        ExpectNothingUnlisted(chart);
        const QByteArray once = SavedForm(chart);
        LoadText(chart, kNested, false);
        ExpectNothingUnlisted(chart);
        EXPECT_EQ(SavedForm(chart).toStdString(), once.toStdString());
    }
}

// A chart file whose background picture would take more than 256 MB once decoded (83 bytes of
// RLE asking for 15872 x 10240 pixels): the caller is told why with the picture's size, and a
// caller that stops the load leaves the chart as it was.
TEST(RefusedLoad, ABackgroundPictureTooLargeToDecodeIsRefusedByItsSize) {
    const QByteArray rle = QByteArray::fromHex(
        "424d48000000000000003e00000028000000003e00000028000000000800010000000a000000000000000000000002000000"
        "5c5c5c5c5c5c5c5c5c5c5c5c545c5c5c5c5c5c5c5c5c5c5c000001020101000001");
    QByteArray data = QByteArray(1, char(7)) + "TBitmap";
    const qint32 size = qint32(rle.size());
    data.append(reinterpret_cast<const char*>(&size), 4);
    const QByteArray file =
        "object TChart\r\n  BackImage.Data = {" + (data + rle).toHex().toUpper() + "}\r\nend\r\n";
    TComponent owner(nullptr);
    TChart* chart = FilledChart(&owner);
    const QByteArray before = SavedForm(chart);
    QStringList told;
    TMemoryStream m;
    m.WriteBuffer(file.constData(), int(file.size()));
    m.SetPosition(0);
    EXPECT_THROW(LoadChartFromStreamCheck(chart, &m,
                                          [&](const String& Message, bool& Skip) {
                                              told << Message;
                                              Skip = false;
                                          }),
                 Exception);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("The picture is too large: 15872 x 10240 pixels")))
        << told[0].toStdString();
    EXPECT_EQ(SavedForm(chart).toStdString(), before.toStdString());
}
