// A table of charts (2-D and 3-D; line, bar, pie and a gauge; zoomed; with marks; on a rounded
// gradient background) drawn on the screen's bitmap and on every other target: a bitmap
// through the printing path at scales below 1, at 1, 3 and 8, a PDF page through the
// printer, enhanced and Windows metafiles played back by the platform and read by outside
// readers. On each, the series' colour lies where it lies on the screen, scaled back to the
// chart's own pixels: a target that cuts a series short, or draws it beyond its clip,
// shows a different box.
//
// A second table draws every kind of translucent drawing over a red line on a coloured
// chart and compares each target that keeps the transparency with the screen, pixel by
// pixel: a target that draws the translucent part opaque hides what lies under it.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/ChartShape.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/GridBandTool.h"
#include "chart/tools/RectangleTool.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "tests/chart/engine/targets/TargetsTestSupport.h"
#include "tests/support/MetafileReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Red over little green and blue: a series drawn in red, its shaded 3-D sides and the
// gauge's hand (a gradient from dark orange to red). The backgrounds stay clear of it.
bool Reddish(QRgb c) {
    return qRed(c) > 110 && qRed(c) > qGreen(c) + 70 && qRed(c) > qBlue(c) + 70;
}

// Where the series' colour lies, in the chart's pixels: the box of its pixels in Img,
// which shows the chart's rectangle at Area, scaled back by the area's size.
struct Box {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Empty = true;
};
Box SeriesBox(const QImage& Image, const QRect& Area) {
    const QImage img = Image.convertToFormat(QImage::Format_RGB32);
    int l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (int y = std::max(0, Area.top()); y <= std::min(img.height() - 1, Area.bottom()); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = std::max(0, Area.left()); x <= std::min(img.width() - 1, Area.right()); ++x)
            if (Reddish(row[x])) {
                l = std::min(l, x);
                r = std::max(r, x + 1);
                t = std::min(t, y);
                b = std::max(b, y + 1);
            }
    }
    if (l > r) return {};
    const double sx = double(Area.width()) / kW, sy = double(Area.height()) / kH;
    return {(l - Area.left()) / sx, (t - Area.top()) / sy, (r - Area.left()) / sx, (b - Area.top()) / sy,
            false};
}

std::string Describe(const Box& B) {
    if (B.Empty) return "nothing";
    return std::to_string(std::lround(B.Left)) + "," + std::to_string(std::lround(B.Top)) + " - " +
           std::to_string(std::lround(B.Right)) + "," + std::to_string(std::lround(B.Bottom));
}

// A chart of the table: the builder adds its series to a chart of kW x kH whose legend is
// hidden (its symbols would show the series' colour whatever the series draws).
struct ChartCase {
    const char* Name;
    bool View3D;
    std::function<void(TChart&)> Build;
};

void RedSeries(TChartSeries* S, TChart& C) {
    S->SetParentChart(&C);
    S->SetSeriesColor(clRed);
    S->SetColorEachPoint(false);
}

void Lines(TChart& C, bool Marks) {
    auto* s = new TLineSeries(&C);
    RedSeries(s, C);
    s->Marks()->SetVisible(Marks);
    for (int i = 0; i < 20; ++i)
        s->AddXY(i, 10 + (i * 37) % 50);
}

void Bars(TChart& C, bool Marks) {
    auto* s = new TBarSeries(&C);
    RedSeries(s, C);
    s->Marks()->SetVisible(Marks);
    for (double v : {30.0, 80.0, 55.0, 95.0, 20.0, 70.0})
        s->Add(v);
}

void Pie(TChart& C) {
    auto* s = new TPieSeries(&C);
    RedSeries(s, C);
    for (double v : {3.0, 5.0, 4.0, 6.0})
        s->Add(v);
}

void Gauge(TChart& C) {
    C.SetAxisVisible(false);
    auto* g = new TCircularGauge(&C);
    C.AddSeries(g);
    g->SetValue(60);
    // A solid hand: a metafile fills a gradient with its middle colour.
    g->Hand()->Gradient()->SetVisible(false);
    g->Hand()->SetColor(clRed);
}

// The whole chart on a gradient with rounded corners, in blues that are not the series'.
void RoundGradient(TChart& C) {
    C.SetBorderRound(30);
    C.Gradient()->SetVisible(true);
    C.Gradient()->SetStartColor(clAqua);
    C.Gradient()->SetEndColor(clNavy);
}

// Zoomed so that the series run past the plot on every side.
void Zoom(TChart& C) {
    C.BottomAxis()->SetMinMax(4, 12);
    C.LeftAxis()->SetMinMax(30, 50);
}

const std::vector<ChartCase>& Cases() {
    static const std::vector<ChartCase> cases = [] {
        std::vector<ChartCase> out;
        for (bool is3D : {false, true}) {
            out.push_back({"line", is3D, [](TChart& C) { Lines(C, false); }});
            out.push_back({"bar", is3D, [](TChart& C) { Bars(C, false); }});
            out.push_back({"pie", is3D, Pie});
            out.push_back({"line zoomed with marks", is3D, [](TChart& C) {
                               Lines(C, true);
                               Zoom(C);
                           }});
            out.push_back({"bar with marks on a round gradient", is3D, [](TChart& C) {
                               Bars(C, true);
                               RoundGradient(C);
                           }});
            out.push_back({"bar zoomed on a round gradient", is3D, [](TChart& C) {
                               Bars(C, false);
                               C.LeftAxis()->SetMinMax(40, 90);
                               C.BottomAxis()->SetMinMax(1, 4);
                               RoundGradient(C);
                           }});
        }
        out.push_back({"gauge", false, Gauge});
        out.push_back({"gauge on a round gradient", false, [](TChart& C) {
                           Gauge(C);
                           RoundGradient(C);
                       }});
        return out;
    }();
    return cases;
}

void Build(TChart& Chart, const ChartCase& Case) {
    Chart.SetBounds(0, 0, kW, kH);
    Chart.SetView3D(Case.View3D);
    Chart.Legend()->SetVisible(false);
    Case.Build(Chart);
}

// The chart printed on a bitmap of Scale times its size.
QImage PrintedOnBitmap(TChart& Chart, double Scale) {
    const int w = int(std::lround(kW * Scale)), h = int(std::lround(kH * Scale));
    TBitmap page;
    page.SetSize(w, h);
    page.Canvas()->Brush()->SetColor(clWhite);
    page.Canvas()->FillRect(TRect{0, 0, w, h});
    Chart.PrintPartialCanvas(page.Canvas(), TRect{0, 0, w, h});
    return page.Image().copy();
}

// One drawing of a chart on a target: what it shows and where the chart's rectangle lies
// in it, with the tolerance of that target in the chart's pixels.
struct Drawn {
    std::string Target;
    QImage Image;
    QRect Area;
    double Tolerance;
};

class DrawingTargets : public ::testing::Test {
protected:
    // The chart on every target but the screen.
    std::vector<Drawn> DrawEverywhere(TChart& Chart) {
        std::vector<Drawn> out;
        for (double scale : {0.5, 1.0, 3.0, 8.0}) {
            const QImage img = PrintedOnBitmap(Chart, scale);
            // Text keeps its size in points, so the layout around the series moves by a few
            // pixels with the scale; a clip held at the wrong extent cuts off a third or more.
            out.push_back({"printed at " + std::to_string(scale).substr(0, 3), img, img.rect(), 6});
        }
        if (pdfReader) {
            QFile::remove(pdf);
            Chart.Print();
            const TRect r = Chart.ChartPrintRect();
            const QImage page = PdfPage(pdf, dir.filePath("page.png"));
            // The printer draws within the printable area, centred on the sheet the reader
            // renders whole.
            const QPoint margin((page.width() - Printer()->PageWidth()) / 2,
                                (page.height() - Printer()->PageHeight()) / 2);
            if (!page.isNull())
                out.push_back({"PDF", page,
                               QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top).translated(margin),
                               3});
        }
        for (bool enhanced : {true, false}) {
            const std::string format = enhanced ? "EMF" : "WMF";
            TMemoryStream file;
            Chart.SaveMetafileToStream(enhanced, TRect{0, 0, kW, kH}, &file);
            out.push_back({format + " played back", PlayedBack(file), QRect(0, 0, kW, kH), 3});
            // The metafile the preview and the clipboard take, recorded and played back.
            std::unique_ptr<TMetafile> recorded(Chart.TeeCreateMetafile(enhanced, TRect{0, 0, kW, kH}));
            out.push_back({format + " recorded", PlayedBack(recorded.get()), QRect(0, 0, kW, kH), 3});
            // Of the Windows format's readers, wmf2svg leaves clip rectangles out and wmf2gd
            // moves the picture to where its drawing begins: the platform's player stands
            // for them.
            if (!enhanced) continue;
            const QString reader = "emf2svg-conv";
            if (!HasMetafileTools({reader, "rsvg-convert"})) continue;
            const QByteArray data(static_cast<const char*>(file.Memory()), int(file.Size()));
            const QImage read = ReadWithTool(data, reader, dir.path(), "chart", kW, kH);
            if (!read.isNull())
                out.push_back({format + " read by " + reader.toStdString(), read, read.rect(), 3});
        }
        return out;
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("chart.pdf");
    const TPrintsToPdf printing{pdf};
    const bool pdfReader = !QStandardPaths::findExecutable("pdftoppm").isEmpty();
};

} // namespace

TEST_F(DrawingTargets, SeriesLieWhereTheScreenShowsThem) {
    for (const ChartCase& c : Cases()) {
        TChart chart(nullptr);
        Build(chart, c);
        const std::string name = std::string(c.Name) + (c.View3D ? " 3-D" : " 2-D");
        std::unique_ptr<TBitmap> screen(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
        const Box want = SeriesBox(screen->Image(), QRect(0, 0, kW, kH));
        ASSERT_FALSE(want.Empty) << name << ": the screen shows no series";
        ASSERT_GT(want.Right - want.Left, kW / 6) << name;
        for (const Drawn& d : DrawEverywhere(chart)) {
            const Box got = SeriesBox(d.Image, d.Area);
            const bool same = !got.Empty && std::abs(got.Left - want.Left) <= d.Tolerance &&
                              std::abs(got.Top - want.Top) <= d.Tolerance &&
                              std::abs(got.Right - want.Right) <= d.Tolerance &&
                              std::abs(got.Bottom - want.Bottom) <= d.Tolerance;
            EXPECT_TRUE(same) << name << " " << d.Target << ": " << Describe(got) << ", the screen "
                              << Describe(want);
        }
    }
    if (!pdfReader) std::cout << "[ NOTE     ] pdftoppm missing: the PDF page was not read\n";
}

namespace {

// ---- translucent drawing ----------------------------------------------------------------

// The chart under the translucent drawing: a thick red line over a green back wall on an
// orange panel, so that an opaque box shows as white or as colour over the line.
void UnderTranslucent(TChart& C) {
    C.SetBounds(0, 0, kW, kH);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    C.SetColor(TColor(0x0080FF));
    C.BackWall()->SetColor(TColor(0x80E080));
    // Dotted grid lines come out of metafiles a dot apart from the screen's: left out.
    C.LeftAxis()->Grid()->SetVisible(false);
    C.BottomAxis()->Grid()->SetVisible(false);
    auto* line = new TLineSeries(&C);
    RedSeries(line, C);
    line->LinePen()->SetWidth(3);
    for (int i = 0; i < 12; ++i)
        line->AddXY(i, 10 + (i * 37) % 50);
}

void BlueSeries(TChartSeries* S, TChart& C) {
    S->SetParentChart(&C);
    S->SetSeriesColor(clBlue);
    S->SetColorEachPoint(false);
    S->Marks()->SetVisible(false);
    for (int i = 0; i < 12; ++i)
        S->AddXY(i, 20 + (i * 23) % 30);
}

// A kind of translucent drawing: Build adds it to the chart, at its transparency, or
// opaque (every transparency it sets at 0) for its twin, which shows what is at stake: the
// pixels where the translucent part differs from the opaque one.
struct TranslucentCase {
    const char* Name;
    std::function<void(TChart&, bool Opaque)> Build;
};

int Veil(bool Opaque, int Transparency = 50) {
    return Opaque ? 0 : Transparency;
}

// A blue title at half transparency over a shadow of Size pixels at Transparency.
void TitleOverShadow(TChart& C, bool Opaque, int Size, int Transparency) {
    C.Title()->SetCaption(QStringLiteral("A translucent title"));
    C.Title()->SetVisible(true);
    C.Title()->SetTransparent(false);
    C.Title()->SetColor(clBlue);
    C.Title()->SetTransparency(Veil(Opaque));
    C.Title()->Shadow()->SetVisible(Size > 0);
    C.Title()->Shadow()->SetSize(Size);
    C.Title()->Shadow()->SetColor(clBlack);
    C.Title()->Shadow()->SetTransparency(Veil(Opaque, Transparency));
}

void Annotation(TChart& C, bool Opaque, int ShadowSize) {
    auto* t = new TAnnotationTool(&C);
    t->SetParentChart(&C);
    t->SetText(QStringLiteral("A translucent note over the line"));
    t->SetLeft(60);
    t->SetTop(80);
    t->Shape()->SetColor(clBlue);
    t->Shape()->SetTransparency(Veil(Opaque));
    if (ShadowSize > 0) {
        t->Shape()->Shadow()->SetVisible(true);
        t->Shape()->Shadow()->SetSize(ShadowSize);
        t->Shape()->Shadow()->SetColor(clBlack);
    }
}

const std::vector<TranslucentCase>& TranslucentCases() {
    static const std::vector<TranslucentCase> cases = {
        {"rectangle tool at its default",
         [](TChart& C, bool Opaque) {
             auto* t = new TRectangleTool(&C);
             t->SetParentChart(&C);
             t->SetLeft(70);
             t->SetTop(60);
             t->SetWidth(150);
             t->SetHeight(100);
             if (Opaque) t->Shape()->SetTransparency(0);
         }},
        {"bar series",
         [](TChart& C, bool Opaque) {
             auto* s = new TBarSeries(&C);
             BlueSeries(s, C);
             s->SetTransparency(Veil(Opaque));
         }},
        {"area series",
         [](TChart& C, bool Opaque) {
             auto* s = new TAreaSeries(&C);
             BlueSeries(s, C);
             s->SetTransparency(Veil(Opaque));
         }},
        {"line series",
         [](TChart& C, bool Opaque) {
             auto* s = new TLineSeries(&C);
             BlueSeries(s, C);
             s->LinePen()->SetWidth(8);
             s->SetTransparency(Veil(Opaque));
         }},
        {"shape series",
         [](TChart& C, bool Opaque) {
             auto* s = new TChartShape(&C);
             s->SetParentChart(&C);
             s->SetSeriesColor(clBlue);
             s->SetX0(2);
             s->SetY0(20);
             s->SetX1(8);
             s->SetY1(50);
             s->SetTransparency(Veil(Opaque));
         }},
        {"pointers",
         [](TChart& C, bool Opaque) {
             auto* s = new TLineSeries(&C);
             BlueSeries(s, C);
             s->LinePen()->SetVisible(false);
             s->Pointer()->SetVisible(true);
             s->Pointer()->ChangeHorizSize(9);
             s->Pointer()->ChangeVertSize(9);
             s->Pointer()->SetTransparency(Veil(Opaque));
         }},
        {"back wall",
         [](TChart& C, bool Opaque) {
             C.BackWall()->SetTransparent(false);
             C.BackWall()->SetColor(clBlue);
             C.BackWall()->SetTransparency(Veil(Opaque));
         }},
        {"legend with a shadow",
         [](TChart& C, bool Opaque) {
             C.Legend()->SetVisible(true);
             C.Legend()->SetTransparency(Veil(Opaque));
             C.Legend()->Shadow()->SetSize(8);
             C.Legend()->Shadow()->SetTransparency(Veil(Opaque));
         }},
        {"title", [](TChart& C, bool Opaque) { TitleOverShadow(C, Opaque, 0, 0); }},
        // A blend inside another: each keeps its own transparency.
        {"title over a shadow at 10", [](TChart& C, bool Opaque) { TitleOverShadow(C, Opaque, 10, 10); }},
        {"title over a shadow at 80", [](TChart& C, bool Opaque) { TitleOverShadow(C, Opaque, 10, 80); }},
        {"marks",
         [](TChart& C, bool Opaque) {
             auto* s = static_cast<TChartSeries*>(C.Series(0));
             s->Marks()->SetVisible(true);
             s->Marks()->SetColor(clBlue);
             s->Marks()->SetTransparency(Veil(Opaque));
         }},
        {"annotation", [](TChart& C, bool Opaque) { Annotation(C, Opaque, 0); }},
        // The shadow spills far over the shape's rectangle, opaque as on the screen.
        {"annotation with a 40-pixel shadow", [](TChart& C, bool Opaque) { Annotation(C, Opaque, 40); }},
        {"colour band",
         [](TChart& C, bool Opaque) {
             auto* t = new TColorBandTool(&C);
             t->SetParentChart(&C);
             t->SetAxis(C.BottomAxis());
             t->SetStartValue(2);
             t->SetEndValue(7);
             t->SetColor(clBlue);
             t->SetTransparency(Veil(Opaque));
         }},
        {"grid band",
         [](TChart& C, bool Opaque) {
             auto* t = new TGridBandTool(&C);
             t->SetParentChart(&C);
             t->SetAxis(C.LeftAxis());
             t->Band1()->SetColor(clBlue);
             t->Band1()->SetTransparency(Veil(Opaque));
         }},
        {"panel gradient with a sub-gradient at its default",
         [](TChart& C, bool Opaque) {
             C.Gradient()->SetVisible(true);
             C.Gradient()->SetStartColor(clYellow);
             C.Gradient()->SetEndColor(clBlue);
             C.Gradient()->SubGradient()->SetVisible(true);
             C.Gradient()->SubGradient()->SetStartColor(clWhite);
             C.Gradient()->SubGradient()->SetEndColor(clBlack);
             if (Opaque) C.Gradient()->SubGradient()->SetTransparency(0);
         }},
        {"linear gauge's hand at its default",
         [](TChart& C, bool Opaque) {
             C.Series(0)->SetVisible(false);
             auto* g = new TLinearGauge(&C);
             C.AddSeries(g);
             g->SetValue(70);
             if (Opaque) g->Hand()->SetTransparency(0);
         }},
        {"bar series' shadow",
         [](TChart& C, bool Opaque) {
             auto* s = new TBarSeries(&C);
             BlueSeries(s, C);
             s->Shadow()->SetVisible(true);
             s->Shadow()->SetSize(10);
             s->Shadow()->SetColor(clBlue);
             s->Shadow()->SetTransparency(Veil(Opaque));
         }},
    };
    return cases;
}

// What a target shows against the screen, both at the chart's size: pixels that differ
// by more than text's and edges' anti-aliasing can, and pixels white where the screen
// shows colour. Given the screen's drawing of the opaque twin, also the pixels at stake --
// where the translucent part shows otherwise than the opaque one -- and how many of them
// the target shows off: a target that draws the part opaque has them all off.
struct Difference {
    int Off = 0;
    int WhiteOverColour = 0;
    int Stake = 0;
    int OffAtStake = 0;
};

int Distance(QRgb A, QRgb B) {
    return std::max(
        {std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))});
}

Difference AgainstScreen(const QImage& Screen, const QImage& Target, const QImage& Twin = QImage(),
                         QImage* Marks = nullptr) {
    const QImage a = Screen.convertToFormat(QImage::Format_RGB32);
    const QImage b = Target.convertToFormat(QImage::Format_RGB32);
    const QImage t = Twin.isNull() ? a : Twin.convertToFormat(QImage::Format_RGB32);
    Difference d;
    for (int y = 0; y < kH; ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        const auto* rt = reinterpret_cast<const QRgb*>(t.constScanLine(y));
        for (int x = 0; x < kW; ++x) {
            const bool white = std::min({qRed(rb[x]), qGreen(rb[x]), qBlue(rb[x])}) >= 245;
            const bool colour = std::min({qRed(ra[x]), qGreen(ra[x]), qBlue(ra[x])}) < 200;
            const bool off = Distance(ra[x], rb[x]) > 48;
            const bool stake = Distance(ra[x], rt[x]) > 48;
            d.Stake += stake;
            d.OffAtStake += stake && off;
            if (off) {
                ++d.Off;
                if (Marks) Marks->setPixel(x, y, qRgb(255, 0, 0));
            }
            if (white && colour) {
                ++d.WhiteOverColour;
                if (Marks) Marks->setPixel(x, y, qRgb(0, 0, 255));
            }
        }
    }
    return d;
}

// The screen, a target and where they differ (red: off, blue: white over colour) side by
// side, for a look at a case's worst target.
void WritePicture(const QString& Name, const QImage& Screen, const QImage& Target) {
    const QString folder = qEnvironmentVariable("ORVO_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QImage marks(kW, kH, QImage::Format_RGB32);
    marks.fill(Qt::white);
    AgainstScreen(Screen, Target, QImage(), &marks);
    QImage all(kW * 3 + 8, kH, QImage::Format_RGB32);
    all.fill(Qt::black);
    QPainter p(&all);
    p.drawImage(0, 0, Screen);
    p.drawImage(kW + 4, 0, Target);
    p.drawImage(2 * kW + 8, 0, marks);
    p.end();
    QDir().mkpath(folder);
    QString file = Name;
    file.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    all.save(QDir(folder).filePath(file + ".png"));
}

class TranslucentTargets : public DrawingTargets, public ::testing::WithParamInterface<TranslucentCase> {
protected:
    // Printed with its panel, as the screen shows it.
    void SetUp() override {
        DrawingTargets::SetUp();
        PrintTeePanel = true;
    }
    void TearDown() override {
        PrintTeePanel = false;
        DrawingTargets::TearDown();
    }
    // A target at the chart's size, the pixels it may differ by from the screen (-1: any,
    // only white over colour counts) and the share of the pixels at stake it may show off
    // (-1: not judged).
    struct Target {
        std::string Name;
        QImage Image;
        int Off;
        double AtStake;
        int White = 100;
    };
    // The chart on the targets that keep transparency. Bitmaps and recordings follow the
    // screen to the pixel; an EMF file draws text and dotted lines its own way; a PDF
    // reader moves edges by a pixel and resamples a picture that falls between its pixels
    // (the printable area lies at a fraction of one), which blurs the edges drawn on a
    // layer. emf2svg takes the alpha-blend record's colours as not premultiplied by their
    // alpha, which darkens a veil without making it a box. A target that drew the part
    // opaque would show all the pixels at stake off.
    std::vector<Target> DrawTranslucent(TChart& Chart) {
        std::vector<Target> out;
        out.push_back({"printed on a bitmap", PrintedOnBitmap(Chart, 1.0), 300, 0.05});
        std::unique_ptr<TMetafile> recorded(Chart.TeeCreateMetafile(true, TRect{0, 0, kW, kH}));
        out.push_back({"recorded (the preview's)", PlayedBack(recorded.get()), 300, 0.05});
        Chart.CopyToClipboardMetafile(true, TRect{0, 0, kW, kH});
        TBitmap copied;
        copied.Assign(Clipboard());
        out.push_back({"clipboard copy", copied.Image().copy(), 300, 0.05});
        TMemoryStream file;
        Chart.SaveMetafileToStream(true, TRect{0, 0, kW, kH}, &file);
        out.push_back({"EMF played back", PlayedBack(file), 1000, 0.1});
        if (HasMetafileTools({"emf2svg-conv", "rsvg-convert"})) {
            const QByteArray data(static_cast<const char*>(file.Memory()), int(file.Size()));
            const QImage read = ReadWithTool(data, "emf2svg-conv", dir.path(), "chart", kW, kH);
            if (!read.isNull()) out.push_back({"EMF read by emf2svg", read, -1, -1, 200});
        }
        if (pdfReader) {
            const QImage part = PrintedPdfPart(Chart, pdf, dir.filePath("page.png"));
            if (!part.isNull()) out.push_back({"PDF", part, 5000, 0.33});
        }
        return out;
    }
    // The chart of Case on the screen, translucent or as its opaque twin.
    static QImage Screen(const TranslucentCase& Case, bool Opaque) {
        TChart chart(nullptr);
        UnderTranslucent(chart);
        Case.Build(chart, Opaque);
        std::unique_ptr<TBitmap> screen(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
        return screen->Image().copy();
    }
};

} // namespace

TEST_P(TranslucentTargets, ShowAVeilAsTheScreenDoes) {
    const TranslucentCase& c = GetParam();
    TChart chart(nullptr);
    UnderTranslucent(chart);
    c.Build(chart, false);
    std::unique_ptr<TBitmap> screen(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
    const QImage want = screen->Image().copy();
    const QImage twin = Screen(c, true);
    ASSERT_GT(AgainstScreen(want, twin).Off, 400) << c.Name << ": the part shows as its opaque twin does";
    // The worst target: the most pixels off for what it is allowed.
    double worst = -1;
    QString worstName;
    QImage worstImage;
    for (const Target& t : DrawTranslucent(chart)) {
        const Difference d = AgainstScreen(want, t.Image, twin);
        const double atStake = double(d.OffAtStake) / std::max(1, d.Stake);
        const bool same = (t.Off < 0 || d.Off <= t.Off) && (t.AtStake < 0 || atStake <= t.AtStake) &&
                          d.WhiteOverColour <= t.White;
        EXPECT_TRUE(same) << c.Name << " " << t.Name << ": " << d.Off << " pixels off the screen's, "
                          << d.OffAtStake << " of the " << d.Stake << " at stake, " << d.WhiteOverColour
                          << " white where the screen shows colour";
        const double share =
            std::max({t.Off > 0 ? double(d.Off) / t.Off : 0.0, t.AtStake > 0 ? atStake / t.AtStake : 0.0,
                      double(d.WhiteOverColour) / t.White});
        if (share > worst) {
            worst = share;
            worstName = QString("translucent ") + c.Name + " " + t.Name.c_str();
            worstImage = t.Image;
        }
    }
    if (!worstImage.isNull()) WritePicture(worstName, want, worstImage);
}

INSTANTIATE_TEST_SUITE_P(EachKind, TranslucentTargets, ::testing::ValuesIn(TranslucentCases()),
                         [](const ::testing::TestParamInfo<TranslucentCase>& I) {
                             std::string n;
                             for (const char* p = I.param.Name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             return n;
                         });

// A blend begun inside another (a title's shadow inside its translucent body) ends at its
// own transparency and leaves the outer blend its own: the body, where the shadow does not
// lie under it, shows as the same title's without a shadow.
TEST(NestedBlends, EachKeepsItsOwnTransparency) {
    constexpr int shadowSize = 10;
    auto titleOn = [](int ShadowSize, int ShadowTransparency, TRect& Body) {
        TChart chart(nullptr);
        UnderTranslucent(chart);
        TitleOverShadow(chart, false, ShadowSize, ShadowTransparency);
        std::unique_ptr<TBitmap> screen(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
        Body = chart.Title()->TitleRect();
        return screen->Image().convertToFormat(QImage::Format_RGB32);
    };
    TRect plain;
    const QImage want = titleOn(0, 0, plain);
    for (int transparency : {10, 80}) {
        TRect body;
        const QImage got = titleOn(shadowSize, transparency, body);
        int seen = 0, off = 0;
        for (int dy = 1; dy < shadowSize; ++dy)
            for (int dx = 1; dx < body.Right - body.Left - 1; ++dx) {
                ++seen;
                off += Distance(want.pixel(plain.Left + dx, plain.Top + dy),
                                got.pixel(body.Left + dx, body.Top + dy)) > 48;
            }
        ASSERT_GT(seen, 500) << "the title's body";
        EXPECT_LE(off, seen / 50) << "shadow at " << transparency << ": " << off << " of " << seen
                                  << " pixels of the body off";
    }
}

// A translucent area of many points on the targets that write files and pictures: each
// grows with the area the series covers, not with its points -- at most its opaque
// twin's and a layer or two the size of the chart.
TEST_F(DrawingTargets, TranslucentManyPointsCostTheirArea) {
    auto build = [](TChart& C, bool Opaque) {
        C.SetBounds(0, 0, kW, kH);
        C.SetView3D(true);
        C.Legend()->SetVisible(false);
        auto* s = new TAreaSeries(&C);
        s->SetParentChart(&C);
        s->SetSeriesColor(clBlue);
        s->Marks()->SetVisible(false);
        s->SetTransparency(Opaque ? 0 : 50);
        for (int i = 0; i < 2000; ++i)
            s->AddXY(i, 50 + 40 * std::sin(i / 40.0) + (i * 37) % 11);
    };
    struct Sizes {
        const char* Name;
        Int64 Translucent = 0, Opaque = 0;
    };
    std::vector<Sizes> sizes = {{"EMF"}, {"WMF"}, {"recording"}, {"PDF"}};
    for (bool opaque : {false, true}) {
        TChart chart(nullptr);
        build(chart, opaque);
        auto put = [&](int At, Int64 Size) { (opaque ? sizes[At].Opaque : sizes[At].Translucent) = Size; };
        for (bool enhanced : {true, false}) {
            TMemoryStream file;
            chart.SaveMetafileToStream(enhanced, TRect{0, 0, kW, kH}, &file);
            put(enhanced ? 0 : 1, file.Size());
        }
        std::unique_ptr<TMetafile> recorded(chart.TeeCreateMetafile(true, TRect{0, 0, kW, kH}));
        TMemoryStream saved;
        recorded->SaveToStream(&saved);
        put(2, saved.Size());
        if (pdfReader) {
            QFile::remove(pdf);
            Printer()->BeginDoc();
            chart.PrintPartial(TRect{0, 0, kW, kH});
            Printer()->EndDoc();
            put(3, QFileInfo(pdf).size());
        }
    }
    const Int64 layer = Int64(kW) * kH * 4;
    for (const Sizes& s : sizes) {
        if (s.Opaque == 0) continue;
        EXPECT_LE(s.Translucent, s.Opaque + 2 * layer)
            << s.Name << ": " << s.Translucent << " bytes, its opaque twin's " << s.Opaque;
    }
}
