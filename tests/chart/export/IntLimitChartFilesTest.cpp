// Chart files whose positions and sizes sit at the int limits or just inside the pixel hold,
// each aimed at one sum or product that overflowed: loaded and drawn, with the sanitizer
// watching every step. A gauge's bar and bands far past its range, a circular gauge's hand
// turned past the int range, an annotation callout at INT_MIN, margins that close the chart
// rectangle, zoom and font zoom just inside the hold, a legend shadow past it.
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

struct IntLimitFile {
    const char* what;
    const char* text;
};

void PrintTo(const IntLimitFile& F, std::ostream* Os) {
    *Os << F.what;
}

const IntLimitFile kFiles[] = {
    {"legend shadow at 2^31-1",
     "object TChart\n  Width = 400\n  Height = 300\n  Legend.Shadow.HorizSize = 2147483647\n"
     "  object S1: TLineSeries\n  end\n  object S2: TLineSeries\n  end\nend\n"},
    {"legend font shadow past the hold",
     "object TChart\n  Width = 400\n  Height = 300\n  Legend.Font.Shadow.HorizSize = -67108865\n"
     "  Legend.Font.Shadow.VertSize = -67108865\n  Legend.Symbol.WidthUnits = lcsPercent\n"
     "  Legend.Symbol.Width = 2147483647\n"
     "  object S1: TLineSeries\n  end\n  object S2: TLineSeries\n  end\nend\n"},
    {"zoom 30000", "object TChart\n  Width = 400\n  Height = 300\n  View3DOptions.Zoom = 30000\nend\n"},
    {"zoom and font zoom just inside the hold",
     "object TChart\n  Width = 400\n  Height = 300\n  View3DOptions.Zoom = 67108863\n"
     "  View3DOptions.FontZoom = 67108863\n  View3DOptions.ZoomText = True\n  LeftAxis.LabelsAngle = 90\n"
     "  object S1: TBarSeries\n  end\nend\n"},
    {"linear gauge bar and bands far past the range",
     "object TChart\n  Width = 400\n  Height = 300\n  object G: TLinearGauge\n    Minimum = 0\n"
     "    Maximum = 1\n    Value = 1000000000000\n    RedLine.StartValue = -1000000000000\n"
     "    RedLine.EndValue = 1000000000000\n    GreenLine.StartValue = 1000000000000\n"
     "    GreenLine.EndValue = -1000000000000\n  end\nend\n"},
    {"vertical linear gauge far past the range",
     "object TChart\n  Width = 400\n  Height = 300\n  object G: TLinearGauge\n    Horizontal = False\n"
     "    Minimum = 0\n    Maximum = 1\n    Value = 1000000000000\n    RedLine.StartValue = -1000000000000\n"
     "    RedLine.EndValue = 1000000000000\n  end\nend\n"},
    {"circular gauge hand turned past the int range",
     "object TChart\n  Width = 400\n  Height = 300\n  object G: TCircularGauge\n    Minimum = 0\n"
     "    Maximum = 1\n    Value = 1000000000000\n  end\nend\n"},
    {"margins that close the chart rectangle",
     "object TChart\n  Width = 400\n  Height = 300\n  MarginUnits = muPixels\n  MarginLeft = -2147483647\n"
     "  MarginRight = -2147483647\n  MarginTop = -2147483647\n  MarginBottom = -2147483647\n"
     "  object S1: TLineSeries\n  end\nend\n"},
    {"annotation callout at INT_MIN",
     "object TChart\n  Width = 400\n  Height = 300\n  object A: TAnnotationTool\n    Text = 'a'\n"
     "    Callout.Visible = True\n    Callout.XPosition = -2147483648\n    Callout.YPosition = -2147483648\n"
     "    Callout.Distance = 2147483647\n  end\nend\n"},
};

class IntLimitChartFiles : public ::testing::TestWithParam<IntLimitFile> {};

} // namespace

// Each file loads (a value a property refuses is skipped) and draws without an overflow.
TEST_P(IntLimitChartFiles, LoadAndDrawWithoutOverflow) {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    const QByteArray text(GetParam().text);
    std::vector<String> errors;
    TMemoryStream m;
    m.WriteBuffer(text.constData(), int(text.size()));
    m.SetPosition(0);
    LoadChartFromStreamCheck(chart, &m, [&](const String& Message, bool& Skip) {
        errors.push_back(Message);
        Skip = true;
    });
    for (const String& e : errors)
        std::cout << GetParam().what << ": skipped " << e.toStdString() << '\n';
    chart->SetBounds(0, 0, 400, 300);
    std::unique_ptr<TBitmap> image(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 400);
}

INSTANTIATE_TEST_SUITE_P(Files, IntLimitChartFiles, ::testing::ValuesIn(kFiles));

// Sizes only the program sets, at the int limits: a pie slice height (multiplied by the
// depth) and a legend symbol width in percent (multiplied by the item width).
TEST(IntLimitCharts, SliceHeightsAndSymbolWidthsDrawWithoutOverflow) {
    struct Case {
        const char* what;
        std::function<void(TComponent*, TChart*)> make;
    };
    const Case cases[] = {
        {"pie slice height at 2^31-1",
         [](TComponent* Owner, TChart* Chart) {
             auto* pie = static_cast<TPieSeries*>(CreateNewSeries(Owner, Chart, TPieSeries::StaticClass()));
             pie->FillSampleValues(4);
             Chart->View3DOptions()->SetOrthogonal(false);
             pie->SliceHeight()->SetValue(0, 2147483647);
             pie->SliceHeight()->SetValue(1, -2147483647);
         }},
        {"legend symbol width of 2^31-1 percent",
         [](TComponent* Owner, TChart* Chart) {
             CreateNewSeries(Owner, Chart, TLineSeries::StaticClass())->FillSampleValues(3);
             CreateNewSeries(Owner, Chart, TLineSeries::StaticClass())->FillSampleValues(3);
             Chart->Legend()->Symbol()->SetWidthUnits(lcsPercent);
             Chart->Legend()->Symbol()->SetWidth(2147483647);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TComponent owner(nullptr);
        auto* chart = new TChart(&owner);
        chart->SetBounds(0, 0, 400, 300);
        c.make(&owner, chart);
        std::unique_ptr<TBitmap> image(chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
        ASSERT_TRUE(image);
    }
}
