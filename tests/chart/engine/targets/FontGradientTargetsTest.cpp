// Text whose font has a gradient, on every target and at the first and second paint: the
// gradient fills the glyphs and nothing else. Each chart is drawn again with the gradient
// off and the font in pure green, whose glyphs are the mask: inside them the gradient's
// colours must show, and away from them no gradient colour may.
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "tests/chart/engine/targets/TargetsTestSupport.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Where the text lies: its font, given the gradient (red to blue) or the mask's green.
struct TGradientTextCase {
    const char* Name;
    std::function<TTeeFont*(TChart&)> Build; // adds the text, answers its font
};

TTeeFont* GradientTitle(TChart& C, const QString& Caption) {
    C.Title()->SetCaption(Caption);
    return C.Title()->Font();
}

TTeeFont* GradientMarks(TChart& C, double Angle) {
    auto* s = static_cast<TChartSeries*>(C.Series(0));
    s->Marks()->SetVisible(true);
    s->Marks()->SetAngle(Angle);
    return s->Marks()->Font();
}

const std::vector<TGradientTextCase> GradientTextCases = {
    {"mark", [](TChart& C) { return GradientMarks(C, 0); }},
    {"turned mark", [](TChart& C) { return GradientMarks(C, 90); }},
    {"right-to-left title", [](TChart& C) { return GradientTitle(C, QString::fromUtf8("שלום עולם")); }},
    {"Latin title", [](TChart& C) { return GradientTitle(C, QStringLiteral("Whole Glyphs")); }},
};

void BuildGradientText(TChart& C, const TGradientTextCase& Case, bool Mask) {
    C.SetBounds(0, 0, kW, kH);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    auto* s = new TLineSeries(&C);
    s->SetParentChart(&C);
    s->SetSeriesColor(clGray);
    for (int i = 0; i < 3; ++i)
        s->AddXY(i, 1000 + 3 * i);
    TTeeFont* f = Case.Build(C);
    f->SetSize(18);
    f->SetStyle(TFontStyles{fsBold});
    if (Mask) {
        f->SetColor(TColor(0x00FF00));
        return;
    }
    f->Gradient()->SetVisible(true);
    f->Gradient()->SetStartColor(clRed);
    f->Gradient()->SetEndColor(clBlue);
}

bool GradientColoured(QRgb c) {
    return std::max(qRed(c), qBlue(c)) > 100 && qGreen(c) < 90;
}
bool MaskCore(QRgb c) {
    return qGreen(c) > 180 && qRed(c) < 80 && qBlue(c) < 80;
}
bool MaskInk(QRgb c) {
    return qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40;
}

// The glyphs' core pixels in the mask, how many of them show the gradient's colours, and the
// gradient-coloured pixels two or more pixels away from any of the mask's glyphs.
struct TGlyphFill {
    int Core = 0, Filled = 0, Spilled = 0;
};
TGlyphFill CompareWithMask(const QImage& Gradient, const QImage& Mask) {
    const QImage g = Gradient.convertToFormat(QImage::Format_RGB32);
    const QImage m = Mask.convertToFormat(QImage::Format_RGB32);
    TGlyphFill out;
    auto nearInk = [&m](int X, int Y) {
        for (int y = std::max(0, Y - 2); y <= std::min(m.height() - 1, Y + 2); ++y)
            for (int x = std::max(0, X - 2); x <= std::min(m.width() - 1, X + 2); ++x)
                if (MaskInk(m.pixel(x, y))) return true;
        return false;
    };
    for (int y = 0; y < std::min(g.height(), m.height()); ++y)
        for (int x = 0; x < std::min(g.width(), m.width()); ++x) {
            const bool coloured = GradientColoured(g.pixel(x, y));
            if (MaskCore(m.pixel(x, y))) {
                ++out.Core;
                out.Filled += coloured;
            } else if (coloured && !nearInk(x, y)) {
                ++out.Spilled;
            }
        }
    return out;
}

class FontGradientTargets : public ::testing::TestWithParam<TGradientTextCase> {
protected:
    struct TDrawn {
        std::string Target;
        QImage Image;
        // A metafile keeps plain text as text records, which the platform's player lays out
        // its own way (a right-to-left line in logical order): its glyph shapes are the
        // screen's, which the gradient's clip follows.
        bool TextAsRecords = false;
    };
    // The chart on every target at its size: the screen's bitmap at the first and the second
    // paint, a printed bitmap, the preview's recording, EMF and WMF files and a PDF page.
    std::vector<TDrawn> DrawEverywhere(TChart& Chart) {
        std::vector<TDrawn> out;
        TBitmap screen;
        screen.SetSize(kW, kH);
        for (const char* paint : {"screen, first paint", "screen, second paint"}) {
            Chart.Draw(screen.Canvas(), TRect{0, 0, kW, kH});
            out.push_back({paint, screen.Image().copy()});
        }
        TBitmap page;
        page.SetSize(kW, kH);
        page.Canvas()->Brush()->SetColor(clWhite);
        page.Canvas()->FillRect(TRect{0, 0, kW, kH});
        Chart.PrintPartialCanvas(page.Canvas(), TRect{0, 0, kW, kH});
        out.push_back({"printed on a bitmap", page.Image().copy()});
        std::unique_ptr<TMetafile> recorded(Chart.TeeCreateMetafile(true, TRect{0, 0, kW, kH}));
        out.push_back({"recorded (the preview's)", PlayedBack(recorded.get()), true});
        for (bool enhanced : {true, false}) {
            TMemoryStream file;
            Chart.SaveMetafileToStream(enhanced, TRect{0, 0, kW, kH}, &file);
            out.push_back({enhanced ? "EMF" : "WMF", PlayedBack(file), true});
        }
        if (const QImage part = pdfTarget.Print(Chart); !part.isNull()) out.push_back({"PDF", part});
        return out;
    }

    TPdfTarget pdfTarget;
};

} // namespace

TEST_P(FontGradientTargets, FillTheGlyphsOnly) {
    const TGradientTextCase& c = GetParam();
    TChart gradient(nullptr), mask(nullptr);
    BuildGradientText(gradient, c, false);
    BuildGradientText(mask, c, true);
    const std::vector<TDrawn> got = DrawEverywhere(gradient), want = DrawEverywhere(mask);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const TDrawn& m = want[got[i].TextAsRecords ? 0 : i];
        const TGlyphFill f = CompareWithMask(got[i].Image, m.Image);
        ASSERT_GT(f.Core, 60) << c.Name << " " << m.Target << ": the mask shows no glyphs";
        EXPECT_GE(f.Filled, f.Core * 8 / 10) << c.Name << " " << got[i].Target << ": " << f.Filled << " of "
                                             << f.Core << " glyph pixels filled";
        EXPECT_LE(f.Spilled, f.Core / 10)
            << c.Name << " " << got[i].Target << ": " << f.Spilled << " gradient pixels outside the glyphs";
        const QString shots = qEnvironmentVariable("ORVO_SCREENSHOTS");
        if (!shots.isEmpty() && got[i].Target == "EMF") {
            QImage both(2 * kW, kH, QImage::Format_RGB32);
            QPainter p(&both);
            p.drawImage(0, 0, got[i].Image);
            p.drawImage(kW, 0, m.Image);
            p.end();
            QDir().mkpath(shots);
            both.save(QDir(shots).filePath(QString("font-gradient-%1.png").arg(c.Name).replace(' ', '-')));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachText, FontGradientTargets, ::testing::ValuesIn(GradientTextCases),
                         [](const ::testing::TestParamInfo<TGradientTextCase>& I) {
                             std::string n;
                             for (const char* p = I.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             return n;
                         });
