// Chart files made by hand to hurt the reader: each row is loaded into a chart that already
// holds a series of every type and a tool of every class, drawn, and freed with its chart. A
// file that names a class a chart does not own is refused with the reading error naming the
// class, before the chart is touched; so is such a stream read as a plain panel stream.
#include "chart/export/ChartFiles.h"
#include "chart/export/TeeStore.h"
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
};

class HostileChartFiles : public ::testing::TestWithParam<HostileFile> {};

} // namespace

TEST_P(HostileChartFiles, LoadDrawAndFreeOrAreRefusedLeavingTheChartAsItWas) {
    const HostileFile& file = GetParam();
    const QByteArray bytes = file.Bytes();
    ASSERT_FALSE(bytes.isEmpty());
    for (bool binary : {false, true}) {
        if (file.Plain && !binary) continue;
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
        const int seriesBefore = chart->SeriesCount();
        const int toolsBefore = chart->Tools()->Count();
        const int axesBefore = chart->CustomAxes()->Count();
        TStream* source = binary ? static_cast<TStream*>(&b) : &m;
        if (*file.Error) {
            try {
                file.Plain ? LoadTeeFromStream(chart, source) : LoadChartFromStream(chart, source);
                ADD_FAILURE() << "loaded";
            } catch (const EFilerError& e) {
                EXPECT_EQ(e.Message.toStdString(), file.Error);
            }
            EXPECT_EQ(chart->SeriesCount(), seriesBefore);
            EXPECT_EQ(chart->Tools()->Count(), toolsBefore);
            EXPECT_EQ(chart->CustomAxes()->Count(), axesBefore);
            // Nothing but the chart's own parts joined its owner.
            for (int i = 0; i < owner->ComponentCount(); ++i)
                EXPECT_FALSE(owner->Components(i)->ClassNameIs(QStringLiteral("TTeePreviewPanel")));
        } else {
            LoadChartFromStream(chart, source);
            EXPECT_EQ(chart->SeriesCount(), file.Series);
            // A file that lists no custom axes leaves the chart's own, as any property it
            // does not name.
            EXPECT_EQ(chart->CustomAxes()->Count(), file.CustomAxes ? file.CustomAxes : axesBefore);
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
