// Chart files made by hand to hurt the reader: each row is loaded into a chart that already
// holds a series of every type and a tool of every class, drawn, and freed with its chart. A
// file that cannot be read whole (a class a chart does not own, a damaged binary stream, two
// parts of one name, a part that claims to be inherited) is refused with its reading error
// before the chart is touched, so the chart is left as it was; so is such a stream read as a
// plain panel stream. A file cut short anywhere is refused the same way.
#include "chart/engine/series/SeriesDataStream.h"
#include "chart/export/ChartFiles.h"
#include "chart/export/TeeStore.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/LineSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The text form of a chart with Count copies of Item (each given its index) in its body.
QByteArray ChartText(const char* Root, int Count, const std::function<QByteArray(int)>& Item,
                     const QByteArray& Extra = {}) {
    QByteArray text = QByteArray("object ") + Root + "\n  Width = 400\n  Height = 300\n" + Extra;
    for (int i = 0; i < Count; ++i)
        text += Item(i);
    return text + "end\n";
}

QByteArray EmptySeries(int Count) {
    return ChartText("TChart", Count, [](int i) {
        return "  object Series" + QByteArray::number(i + 1) + ": TLineSeries\n  end\n";
    });
}

QByteArray CustomAxes(int Count) {
    QByteArray items;
    for (int i = 0; i < Count; ++i)
        items += "    item\n    end\n";
    return ChartText("TChart", 0, nullptr, "  CustomAxes = <\n" + items + "  >\n");
}

QByteArray LongTitle(int Length) {
    return ChartText("TChart", 0, nullptr,
                     "  Title.Text.Strings = (\n    '" + QByteArray(Length, 'W') + "')\n");
}

// The binary form of a chart file given in text form.
QByteArray Binary(const QByteArray& Text) {
    TMemoryStream in;
    in.WriteBuffer(Text.constData(), int(Text.size()));
    in.SetPosition(0);
    TMemoryStream out;
    ConvertTeeToBinary(&in, &out);
    return StreamBytes(out);
}

// Bytes with the four bytes after the first Marker replaced by Value.
QByteArray PatchAfter(QByteArray Bytes, const QByteArray& Marker, const QByteArray& Value) {
    const qsizetype at = Bytes.indexOf(Marker);
    if (at < 0) return {};
    return Bytes.replace(at + Marker.size(), Value.size(), Value);
}

const QByteArray NegativeInt32("\xff\xff\xff\xff", 4);

// The title's line of 300 bytes is a long string; its length claims 2 GB.
QByteArray StringLengthBeyondTheFile() {
    return PatchAfter(Binary(LongTitle(300)), QByteArray("\x0c", 1), QByteArray("\xff\xff\xff\x7f", 4));
}

// A series' stored points, whose binary length is negative.
QByteArray NegativeBinaryLength() {
    TComponent owner(nullptr);
    TChart chart(&owner);
    auto* s = CreateNewSeries(&owner, &chart, TLineSeries::StaticClass());
    s->FillSampleValues(3);
    return PatchAfter(SaveChartBytes(&chart, true, false),
                      QByteArray("\x04"
                                 "Data\x0a"),
                      NegativeInt32);
}

// A chart of one series followed by a point block whose count is negative.
QByteArray NegativeCountOfTrailingPoints() {
    return Binary(EmptySeries(1)) + QByteArray("\x00", 1) + NegativeInt32;
}

QByteArray Series(const char* Name, const QByteArray& Body = {}, const char* Class = "TLineSeries",
                  const char* Word = "object") {
    return QByteArray("  ") + Word + " " + Name + ": " + Class + "\n" + Body + "  end\n";
}

QByteArray Sources(const char* Names) {
    return QByteArray("    DataSources = (") + Names + ")\n";
}

QByteArray ChartOf(const QByteArray& Body) {
    return ChartText("TChart", 1, [Body](int) { return Body; });
}

// A series with its function (a record inside a record), then a class a chart does not own.
QByteArray RefusedClassAfterANestedRecord() {
    return ChartOf(Series("Series1", "    object TeeFunction1: TAddTeeFunction\n    end\n") +
                   Series("Preview", {}, "TTeePreviewPanel"));
}

struct HostileFile {
    const char* Name;
    std::function<QByteArray()> Bytes;
    // Empty: the file loads; else the message of the error it is refused with.
    const char* Error;
    int Series;
    int CustomAxes;
    // Read as a plain component stream (the binary form without the chart-file header)
    // through LoadTeeFromStream instead of as a chart file.
    bool Plain = false;
    // Loaded with the point blocks after the component stream.
    bool Points = false;
    // The data sources of all the chart's series, when it loads.
    int DataSources = 0;
};

QByteArray PreviewPanelInsideTheChart() {
    return ChartText("TChart", 2, [](int i) {
        return i == 0 ? QByteArray("  object Series1: TLineSeries\n  end\n")
                      : QByteArray("  object Preview: TTeePreviewPanel\n  end\n");
    });
}

const HostileFile Files[] = {
    {"Zoom30000", [] { return ChartText("TChart", 0, nullptr, "  View3DOptions.Zoom = 30000\n"); }, "", 0, 0},
    {"ZoomFarBeyondThePixelLimit",
     [] { return ChartText("TChart", 0, nullptr, "  View3DOptions.Zoom = 2147483647\n"); }, "", 0, 0},
    {"NegativeZoom", [] { return ChartText("TChart", 0, nullptr, "  View3DOptions.Zoom = -2147483647\n"); },
     "", 0, 0},
    {"LegendShadowOfTwoGigapixels",
     [] {
         return ChartText(
             "TChart", 2,
             [](int i) { return "  object S" + QByteArray::number(i + 1) + ": TLineSeries\n  end\n"; },
             "  Legend.Shadow.HorizSize = 2147483647\n");
     },
     "", 2, 0},
    {"GaugeSweepOfMinusTenToThe308",
     [] {
         return ChartText("TChart", 1, [](int) {
             return QByteArray("  object G: TCircularGauge\n    TotalAngle = -1E308\n  end\n");
         });
     },
     "", 1, 0},
    {"ThousandsOfEmptySeries", [] { return EmptySeries(3000); }, "", 3000, 0},
    {"ThousandsOfCustomAxes", [] { return CustomAxes(5000); }, "", 0, 5000},
    {"LongTitle", [] { return LongTitle(200000); }, "", 0, 0},
    {"PreviewPanelInsideTheChart", PreviewPanelInsideTheChart, "Invalid class type TTeePreviewPanel", 0, 0},
    {"PreviewPanelAsRoot", [] { return ChartText("TTeePreviewPanel", 0, nullptr); },
     "Invalid class type TTeePreviewPanel", 0, 0},
    {"UnknownRoot", [] { return ChartText("TNoSuchChart", 0, nullptr); }, "Class TNoSuchChart not found", 0,
     0},
    {"UnknownClassInsideTheChart",
     [] {
         return ChartText("TChart", 1, [](int) { return QByteArray("  object X: TNoSuchSeries\n  end\n"); });
     },
     "Class TNoSuchSeries not found", 0, 0},
    {"PreviewPanelInsideAPlainPanelStream", PreviewPanelInsideTheChart, "Invalid class type TTeePreviewPanel",
     0, 0, true},
    {"PreviewPanelAsRootOfAPlainPanelStream", [] { return ChartText("TTeePreviewPanel", 0, nullptr); },
     "Invalid class type TTeePreviewPanel", 0, 0, true},
    {"RefusedClassAfterANestedRecord", RefusedClassAfterANestedRecord, "Invalid class type TTeePreviewPanel",
     0, 0},
    {"RefusedClassAfterANestedRecordOfAPlainPanelStream", RefusedClassAfterANestedRecord,
     "Invalid class type TTeePreviewPanel", 0, 0, true},
    {"StringLengthBeyondTheFile", StringLengthBeyondTheFile, "Invalid stream format", 0, 0},
    {"NegativeBinaryLength", NegativeBinaryLength, "Invalid stream format", 0, 0},
    {"NegativeBinaryLengthInAPlainPanelStream", NegativeBinaryLength, "Invalid stream format", 0, 0, true},
    {"NegativeCountOfTrailingPoints", NegativeCountOfTrailingPoints, "Stream read error", 0, 0, false, true},
    {"TwoSeriesOfOneName", [] { return ChartOf(Series("Series1") + Series("Series1")); },
     "Error reading Series1: A component named Series1 already exists", 0, 0},
    {"InheritedSeriesWithoutAncestor",
     [] { return ChartOf(Series("Series1", {}, "TLineSeries", "inherited")); },
     "Ancestor for 'Series1' not found", 0, 0},
    {"SeriesListingItselfAsSource", [] { return ChartOf(Series("S4", Sources("'S4'\n      'S4'"))); }, "", 1,
     0},
    {"SeriesListingEachOtherAsSources",
     [] { return ChartOf(Series("S1", Sources("'S2'")) + Series("S2", Sources("'S1'"))); }, "", 2, 0, false,
     false, 1},
    {"SeriesInALoopOfThree",
     [] {
         return ChartOf(Series("S1", Sources("'S3'")) + Series("S2", Sources("'S1'")) +
                        Series("S3", Sources("'S2'")));
     },
     "", 3, 0, false, false, 2},
};

class HostileChartFiles : public ::testing::TestWithParam<HostileFile> {};

} // namespace

TEST_P(HostileChartFiles, LoadDrawAndFreeOrAreRefusedLeavingTheChartAsItWas) {
    const HostileFile& file = GetParam();
    const QByteArray bytes = file.Bytes();
    ASSERT_FALSE(bytes.isEmpty());
    const bool binaryOnly = bytes.startsWith("\x60\x30");
    for (bool binary : {false, true}) {
        if ((file.Plain || binaryOnly) && !binary) continue;
        SCOPED_TRACE(binary ? "binary" : "text");
        TMemoryStream m;
        m.WriteBuffer(bytes.constData(), int(bytes.size()));
        m.SetPosition(0);
        TMemoryStream b;
        if (binary) {
            ConvertTeeToBinary(&m, &b);
            b.SetPosition(file.Plain ? 4 : 0);
        }
        auto owner = std::make_unique<TComponent>(nullptr);
        auto* chart = new TChart(owner.get());
        FillEveryType(owner.get(), chart);
        TStream* source = binary ? static_cast<TStream*>(&b) : &m;
        auto load = [&] {
            if (file.Plain)
                LoadTeeFromStream(chart, source);
            else
                LoadChartFromStreamCheck(chart, source, {}, file.Points);
        };
        if (*file.Error) {
            const QByteArray before = SaveChartBytes(chart, true, true);
            TChartSeries* first = chart->Series(0);
            try {
                load();
                ADD_FAILURE() << "loaded";
            } catch (const EFilerError& e) {
                EXPECT_EQ(e.Message.toStdString(), file.Error);
            }
            // The same series, tools, axes and properties, with the same points.
            EXPECT_EQ(chart->Series(0), first);
            EXPECT_EQ(SaveChartBytes(chart, true, true), before);
            // Nothing but the chart's own parts joined its owner.
            for (int i = 0; i < owner->ComponentCount(); ++i)
                EXPECT_FALSE(owner->Components(i)->ClassNameIs(QStringLiteral("TTeePreviewPanel")));
        } else {
            const int axesBefore = chart->CustomAxes()->Count();
            load();
            EXPECT_EQ(chart->SeriesCount(), file.Series);
            // A file that lists no custom axes leaves the chart's own, as any property it
            // does not name.
            EXPECT_EQ(chart->CustomAxes()->Count(), file.CustomAxes ? file.CustomAxes : axesBefore);
            int sources = 0;
            for (int i = 0; i < chart->SeriesCount(); ++i)
                sources += chart->Series(i)->DataSources()->Count();
            EXPECT_EQ(sources, file.DataSources);
        }
        std::unique_ptr<TBitmap> image(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Width(), 400);
        // Freed with what it read (the series a file names belong to the chart's owner, as
        // in a form); the leak check of the sanitizer build sees anything left behind.
        delete chart;
        owner.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileChartFiles, ::testing::ValuesIn(Files),
                         [](const ::testing::TestParamInfo<HostileFile>& Info) {
                             return std::string(Info.param.Name);
                         });

// A chart file of two series (one with its function), with the points stored in it and after
// it, cut short at every length: each is refused and leaves the chart as it was, or, when
// the cut falls between point blocks after the stream, loads what it holds.
TEST(HostileChartFileCuts, CutShortAnywhereIsRefusedLeavingTheChartAsItWas) {
    QByteArray whole;
    {
        TComponent owner(nullptr);
        TChart chart(&owner);
        auto* line = CreateNewSeries(&owner, &chart, TLineSeries::StaticClass());
        line->FillSampleValues(3);
        line->SetXLabel(1, QStringLiteral("one"));
        auto* sum = CreateNewSeries(&owner, &chart, TLineSeries::StaticClass());
        sum->SetFunction(new TAddTeeFunction(&owner));
        sum->SetDataSource(line);
        TMemoryStream m;
        SaveChartToStream(&chart, &m, true, false);
        const Int64 stream = m.Size();
        for (int i = 0; i < chart.SeriesCount(); ++i)
            WriteSeriesData(chart.Series(i), &m);
        whole = StreamBytes(m);
        ASSERT_GT(whole.size(), stream);
    }
    int refused = 0;
    for (qsizetype length = 4; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        TComponent owner(nullptr);
        TChart chart(&owner);
        auto* kept = CreateNewSeries(&owner, &chart, TLineSeries::StaticClass());
        kept->FillSampleValues(4);
        const QByteArray before = SaveChartBytes(&chart, true, true);
        TMemoryStream m;
        m.WriteBuffer(whole.constData(), int(length));
        m.SetPosition(0);
        try {
            LoadChartFromStreamCheck(&chart, &m, {}, true);
            // Only a cut between point blocks loads; the chart then holds the file's series.
            ASSERT_EQ(chart.SeriesCount(), 2);
        } catch (const Exception&) {
            ++refused;
            ASSERT_EQ(chart.SeriesCount(), 1);
            ASSERT_EQ(chart.Series(0), kept);
            ASSERT_EQ(SaveChartBytes(&chart, true, true), before);
        }
    }
    EXPECT_GT(refused, whole.size() / 2);
}
