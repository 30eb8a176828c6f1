// Translucent parts that clip their own drawing -- pointers of several styles whose gradient
// shows its sub-gradient (half transparent by default), area segments with a gradient, marks
// with a font gradient, turned marks, translucent marks -- on the targets that cannot be read
// back: the print preview's recording, the clipboard copy, EMF and WMF files played back, a
// PDF print. Each part is judged on its own: the ink in its column on the target against the
// screen's, so that one lost point fails. Text stays text: an EMF holds as many text records,
// and a PDF as many words, as the opaque twin's, also a gauge's labels over its translucent
// face. A few translucent pointers on a big page cost what they cover, not their series' area. A big page's
// EMF keeps every part too, a layer that memory cannot hold leaves the part drawn, and groups that nest or
// end with an exception leave nothing out and nothing open.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/TeeBlend.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/Printer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/TranslucentLayer.h"
#include "tests/chart/engine/targets/TargetsTestSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kPartsW = 800, kPartsH = 600;

// A chart of white and nothing else under its series: ink is what the series draws.
void PlainChart(TChart& C, int W, int H) {
    C.SetBounds(0, 0, W, H);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    C.Title()->SetVisible(false);
    C.SetAxisVisible(false);
    C.SetColor(clWhite);
    C.BackWall()->SetTransparent(true);
}

TLineSeries* TwelvePoints(TChart& C) {
    auto* s = new TLineSeries(&C);
    s->SetParentChart(&C);
    s->SetSeriesColor(clBlue);
    s->SetColorEachPoint(false);
    s->Marks()->SetVisible(false);
    for (int i = 0; i < 12; ++i)
        s->AddXY(i, 20 + (i * 23) % 30);
    return s;
}

// A gradient whose sub-gradient shows at its default transparency (half), or opaque.
void SubGradient(TCustomTeeGradient* G, bool Opaque) {
    G->SetVisible(true);
    G->SetStartColor(clYellow);
    G->SetEndColor(clBlue);
    G->SubGradient()->SetVisible(true);
    G->SubGradient()->SetStartColor(clRed);
    G->SubGradient()->SetEndColor(clGreen);
    if (Opaque) G->SubGradient()->SetTransparency(0);
}

void Pointers(TChart& C, bool Opaque, TSeriesPointerStyle Style, bool Line) {
    TLineSeries* s = TwelvePoints(C);
    s->LinePen()->SetVisible(Line);
    s->Pointer()->SetVisible(true);
    s->Pointer()->SetStyle(Style);
    s->Pointer()->ChangeHorizSize(12);
    s->Pointer()->ChangeVertSize(12);
    SubGradient(s->Pointer()->Gradient(), Opaque);
}

// Two line series of 16 pointers each, a circle's and a triangle's, translucent through their
// gradient's sub-gradient or through their own transparency; the opaque twin blends nothing
// (its gradient without a sub-gradient, its transparency 0).
enum class PointerVeil { SubGradient, Transparency };

void TwoPointerSeries(TChart& C, bool Opaque, PointerVeil Way) {
    const TSeriesPointerStyle styles[] = {psCircle, psTriangle};
    for (int k = 0; k < 2; ++k) {
        auto* s = new TLineSeries(&C);
        s->SetParentChart(&C);
        s->SetSeriesColor(k == 0 ? clBlue : clRed);
        s->SetColorEachPoint(false);
        s->Marks()->SetVisible(false);
        for (int i = 0; i < 16; ++i)
            s->AddXY(i, 20 + k * 25 + (i * 23) % 30);
        s->Pointer()->SetVisible(true);
        s->Pointer()->SetStyle(styles[k]);
        if (Way == PointerVeil::SubGradient) {
            SubGradient(s->Pointer()->Gradient(), false);
            s->Pointer()->Gradient()->SubGradient()->SetVisible(!Opaque);
        } else
            s->Pointer()->SetTransparency(Opaque ? 0 : 50);
    }
}

void Marks(TLineSeries* S, bool Opaque) {
    S->Marks()->SetVisible(true);
    S->Marks()->SetColor(clAqua);
    S->Marks()->SetTransparency(Opaque ? 0 : 50);
    S->Marks()->Font()->SetSize(12);
}

struct PartsCase {
    const char* Name;
    std::function<void(TChart&, bool Opaque)> Build;
};

const std::vector<PartsCase>& PartsCases() {
    static const std::vector<PartsCase> cases = {
        {"circle pointers", [](TChart& C, bool O) { Pointers(C, O, psCircle, false); }},
        {"rectangle pointers joined by a line", [](TChart& C, bool O) { Pointers(C, O, psRectangle, true); }},
        {"triangle pointers", [](TChart& C, bool O) { Pointers(C, O, psTriangle, false); }},
        {"hexagon pointers", [](TChart& C, bool O) { Pointers(C, O, psHexagon, false); }},
        {"circle pointers on a zoomed axis",
         [](TChart& C, bool O) {
             Pointers(C, O, psCircle, true);
             C.LeftAxis()->SetMinMax(25, 45);
         }},
        {"area segments with a gradient",
         [](TChart& C, bool O) {
             auto* s = new TAreaSeries(&C);
             s->SetParentChart(&C);
             s->SetSeriesColor(clBlue);
             s->Marks()->SetVisible(false);
             for (int i = 0; i < 12; ++i)
                 s->AddXY(i, 20 + (i * 23) % 30);
             SubGradient(s->Gradient(), O);
         }},
        {"marks with a font gradient",
         [](TChart& C, bool O) {
             TLineSeries* s = TwelvePoints(C);
             s->Marks()->SetVisible(true);
             s->Marks()->Font()->SetSize(16);
             s->Marks()->Font()->SetStyle({fsBold});
             SubGradient(s->Marks()->Font()->Gradient(), O);
         }},
        {"translucent marks", [](TChart& C, bool O) { Marks(TwelvePoints(C), O); }},
        {"two series of pointers with a sub-gradient",
         [](TChart& C, bool O) { TwoPointerSeries(C, O, PointerVeil::SubGradient); }},
        {"two series of pointers at a transparency",
         [](TChart& C, bool O) { TwoPointerSeries(C, O, PointerVeil::Transparency); }},
        {"turned translucent marks",
         [](TChart& C, bool O) {
             TLineSeries* s = TwelvePoints(C);
             Marks(s, O);
             s->Marks()->SetAngle(90);
         }},
    };
    return cases;
}

// Ink: anything but white paper.
bool Inked(QRgb C) {
    return std::min({qRed(C), qGreen(C), qBlue(C)}) < 235;
}

// The ink of each point's column (half-way to its neighbours), over the whole height.
std::vector<int> ColumnInk(const QImage& Image, const std::vector<int>& Edges) {
    const QImage img = Image.convertToFormat(QImage::Format_RGB32);
    std::vector<int> ink(Edges.size() - 1, 0);
    for (std::size_t k = 0; k + 1 < Edges.size(); ++k)
        for (int y = 0; y < img.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = std::max(0, Edges[k]); x < std::min(img.width(), Edges[k + 1]); ++x)
                ink[k] += Inked(row[x]);
        }
    return ink;
}

// Column edges half-way between the points of the chart's first series, scaled by Scale.
std::vector<int> PointColumns(TChart& C, double Scale = 1) {
    auto* s = static_cast<TChartSeries*>(C.Series(0));
    std::vector<int> x;
    for (int i = 0; i < s->Count(); ++i)
        x.push_back(s->CalcXPos(i));
    std::vector<int> edges{int(std::lround((x[0] - (x[1] - x[0]) / 2) * Scale))};
    for (std::size_t i = 0; i + 1 < x.size(); ++i)
        edges.push_back(int(std::lround((x[i] + x[i + 1]) / 2 * Scale)));
    edges.push_back(int(std::lround((x.back() + (x.back() - x[x.size() - 2]) / 2) * Scale)));
    return edges;
}

// Every column the screen inks holds at least half that ink on the target.
std::string LostParts(const std::vector<int>& Screen, const std::vector<int>& Target) {
    std::string lost;
    for (std::size_t k = 0; k < Screen.size(); ++k)
        if (Screen[k] >= 20 && Target[k] * 2 < Screen[k])
            lost += " part " + std::to_string(k) + " (" + std::to_string(Target[k]) + " of " +
                    std::to_string(Screen[k]) + " inked)";
    return lost;
}

// The text records of an enhanced metafile's bytes (EMR_EXTTEXTOUTW, EMR_EXTTEXTOUTA).
int EmfTextRecords(TMemoryStream& Data) {
    const auto* p = static_cast<const unsigned char*>(Data.Memory());
    const Int64 n = Data.Size();
    int texts = 0;
    for (Int64 at = 0; at + 8 <= n;) {
        std::uint32_t type = 0, size = 0;
        std::memcpy(&type, p + at, 4);
        std::memcpy(&size, p + at + 4, 4);
        if (size < 8) break;
        texts += type == 84 || type == 83;
        at += size;
    }
    return texts;
}

// The drawing targets of one chart: what each shows at W x H, and what its text holds.
class TranslucentParts : public ::testing::Test {
protected:
    void SetUp() override { PrintTeePanel = true; }
    void TearDown() override { PrintTeePanel = false; }

    struct Shown {
        std::string Target;
        QImage Image;
    };
    std::vector<Shown> Targets(TChart& Chart, int W, int H) {
        std::vector<Shown> out;
        const TRect all{0, 0, W, H};
        std::unique_ptr<TMetafile> recorded(Chart.TeeCreateMetafile(true, all));
        out.push_back({"the preview's recording", PlayedBack(recorded.get(), W, H)});
        Chart.CopyToClipboardMetafile(true, all);
        TBitmap copied;
        copied.Assign(Clipboard());
        out.push_back({"the clipboard copy", copied.Image().copy()});
        for (bool enhanced : {true, false}) {
            TMemoryStream file;
            Chart.SaveMetafileToStream(enhanced, all, &file);
            out.push_back({enhanced ? "EMF" : "WMF", PlayedBack(file, W, H)});
        }
        if (PdfReaders()) out.push_back({"PDF", PrintedPage(Chart, W, H)});
        return out;
    }
    static bool PdfReaders() {
        return !QStandardPaths::findExecutable("pdftoppm").isEmpty() &&
               !QStandardPaths::findExecutable("pdftotext").isEmpty();
    }
    void Print(TChart& Chart, int W, int H) {
        QFile::remove(pdf);
        Printer()->BeginDoc();
        Chart.PrintPartial(TRect{0, 0, W / 2, H / 2});
        Printer()->EndDoc();
    }
    // The chart printed at half its size on the page, read at twice the page's resolution
    // (the test printer's, 96 dots an inch).
    QImage PrintedPage(TChart& Chart, int W, int H) {
        Print(Chart, W, H);
        const int dpi = 2 * 96;
        const QString png = dir.filePath("parts.png");
        QProcess ppm;
        ppm.start("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, png.chopped(4)});
        if (!ppm.waitForFinished(60000) || ppm.exitCode() != 0) {
            ADD_FAILURE() << "pdftoppm: " << ppm.readAllStandardError().toStdString();
            return QImage();
        }
        const QImage page(png);
        const QPoint margin((page.width() - 2 * Printer()->PageWidth()) / 2,
                            (page.height() - 2 * Printer()->PageHeight()) / 2);
        return page.copy(QRect(margin, QSize(W, H)));
    }
    int PdfWords(TChart& Chart, int W, int H) {
        Print(Chart, W, H);
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        if (!text.waitForFinished(60000) || text.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext: " << text.readAllStandardError().toStdString();
            return -1;
        }
        return int(QString::fromUtf8(text.readAllStandardOutput())
                       .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)
                       .size());
    }
    // The screen and a target side by side, for a look at what a target left out.
    static void Picture(const std::string& Name, const QImage& Screen, const QImage& Target) {
        const QString folder = qEnvironmentVariable("ORVO_SCREENSHOTS");
        if (folder.isEmpty()) return;
        QImage both(Screen.width() * 2 + 8, Screen.height(), QImage::Format_RGB32);
        both.fill(Qt::black);
        QPainter p(&both);
        p.drawImage(0, 0, Screen);
        p.drawImage(Screen.width() + 8, 0, Target);
        p.end();
        QDir().mkpath(folder);
        QString file = QString::fromStdString(Name);
        file.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
        both.save(QDir(folder).filePath(file + ".png"));
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("parts.pdf");
    const TPrintsToPdf printing{pdf};
};

} // namespace

TEST_F(TranslucentParts, EveryPartIsDrawnOnEveryTarget) {
    for (const PartsCase& c : PartsCases()) {
        TChart chart(nullptr);
        PlainChart(chart, kPartsW, kPartsH);
        c.Build(chart, false);
        std::unique_ptr<TBitmap> screen(
            chart.TeeCreateBitmap(clWhite, TRect{0, 0, kPartsW, kPartsH}, pf24bit));
        const QImage want = screen->Image().copy();
        const std::vector<int> columns = PointColumns(chart);
        const std::vector<int> wantInk = ColumnInk(want, columns);
        for (const Shown& t : Targets(chart, kPartsW, kPartsH)) {
            ASSERT_FALSE(t.Image.isNull()) << c.Name << " " << t.Target;
            const std::string lost = LostParts(wantInk, ColumnInk(t.Image, columns));
            EXPECT_EQ(lost, "") << c.Name << " on " << t.Target << " lost:" << lost;
            if (!lost.empty() || t.Target == "PDF")
                Picture(std::string(c.Name) + " " + t.Target, want, t.Image);
        }
    }
}

// A Windows metafile has no partial transparency: a translucent part's pixels show opaque from
// half their opacity on. A mark box at half transparency, as the screen mixes it, is among them.
TEST_F(TranslucentParts, AMarkBoxAtHalfTransparencyOrLessShowsInAWindowsMetafile) {
    const auto aqua = [](const QImage& Image) {
        int n = 0;
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x) {
                const QRgb c = Image.pixel(x, y);
                n += qRed(c) < 200 && qGreen(c) > 200 && qBlue(c) > 200;
            }
        return n;
    };
    for (int transparency : {30, 50}) {
        TChart chart(nullptr);
        PlainChart(chart, kPartsW, kPartsH);
        TLineSeries* s = TwelvePoints(chart);
        Marks(s, true);
        s->Marks()->SetTransparency(transparency);
        std::unique_ptr<TBitmap> screen(
            chart.TeeCreateBitmap(clWhite, TRect{0, 0, kPartsW, kPartsH}, pf24bit));
        TMemoryStream file;
        chart.SaveMetafileToStream(false, TRect{0, 0, kPartsW, kPartsH}, &file);
        const QImage wmf = PlayedBack(file, kPartsW, kPartsH);
        const int want = aqua(screen->Image());
        ASSERT_GT(want, 0);
        EXPECT_GT(aqua(wmf), want / 2) << "transparency " << transparency;
    }
}

TEST_F(TranslucentParts, TextStaysTextAsInTheOpaqueTwin) {
    for (const PartsCase& c : PartsCases()) {
        int records[2] = {0, 0}, words[2] = {0, 0};
        for (bool opaque : {false, true}) {
            TChart chart(nullptr);
            PlainChart(chart, kPartsW, kPartsH);
            c.Build(chart, opaque);
            TMemoryStream file;
            chart.SaveMetafileToStream(true, TRect{0, 0, kPartsW, kPartsH}, &file);
            records[opaque] = EmfTextRecords(file);
            if (PdfReaders()) words[opaque] = PdfWords(chart, kPartsW, kPartsH);
        }
        EXPECT_EQ(records[0], records[1]) << c.Name << ": EMF text records, the opaque twin's " << records[1];
        EXPECT_EQ(words[0], words[1]) << c.Name << ": words in the PDF, the opaque twin's " << words[1];
    }
}

// A gauge draws its labels in its series' group after its face's blend; the face covers over
// half of the group's area, so its blend opens the group's layer, which stays open after it.
// Over a translucent face the labels stay text, as many records and words as over the opaque
// twin's face.
TEST_F(TranslucentParts, AGaugesLabelsStayTextOverItsTranslucentFace) {
    const std::pair<const char*, std::function<TCustomGauge*(TChart&)>> gauges[] = {
        {"circular gauge", [](TChart& C) -> TCustomGauge* { return new TCircularGauge(&C); }},
        {"linear gauge", [](TChart& C) -> TCustomGauge* { return new TLinearGauge(&C); }},
    };
    for (const auto& [name, make] : gauges) {
        int records[2] = {0, 0}, words[2] = {0, 0};
        for (bool opaque : {false, true}) {
            TChart chart(nullptr);
            PlainChart(chart, kPartsW, kPartsH);
            TCustomGauge* g = make(chart);
            chart.AddSeries(g);
            g->SetValue(60);
            g->Face()->SetTransparency(opaque ? 0 : 50);
            TMemoryStream file;
            chart.SaveMetafileToStream(true, TRect{0, 0, kPartsW, kPartsH}, &file);
            records[opaque] = EmfTextRecords(file);
            if (PdfReaders()) words[opaque] = PdfWords(chart, kPartsW, kPartsH);
        }
        EXPECT_GT(records[1], 0) << name << ": the opaque twin's labels";
        EXPECT_EQ(records[0], records[1]) << name << ": EMF text records, the opaque twin's " << records[1];
        EXPECT_EQ(words[0], words[1]) << name << ": words in the PDF, the opaque twin's " << words[1];
    }
}

namespace {

// The pixels of each pointer's box of Chart's series, with its pen and a pixel around it:
// what the pointers' layers cover at the most.
Int64 PointerPixels(TChart& Chart) {
    Int64 pixels = 0;
    for (int k = 0; k < Chart.SeriesCount(); ++k) {
        auto* s = static_cast<TLineSeries*>(Chart.Series(k));
        const TSeriesPointer* p = s->Pointer();
        const int edge = std::max(1, p->Pen()->Width()) + 1;
        const Int64 w = 2 * (p->HorizSize() + edge) + 1, h = 2 * (p->VertSize() + edge) + 1;
        pixels += s->Count() * w * h;
    }
    return pixels;
}

} // namespace

// A translucent part's layer costs what the part covers, not its series' area: two series of
// 16 pointers on a page of 2000 x 1500 saved as EMF and WMF take over their opaque twin's
// bytes at most twice their boxes' pixels (32 bits each in an EMF, a picture and a mask of 32
// in a WMF) and a few records for each, where one layer of the series' area takes megabytes.
TEST_F(TranslucentParts, PointersLayersCostTheirOwnExtentsOnABigPage) {
    constexpr int w = 2000, h = 1500;
    constexpr Int64 kRecords = 512; // the records that draw one layer's picture
    for (const PointerVeil way : {PointerVeil::SubGradient, PointerVeil::Transparency})
        for (bool enhanced : {true, false}) {
            Int64 bytes[2] = {0, 0}, pixels = 0;
            for (bool opaque : {false, true}) {
                TChart chart(nullptr);
                PlainChart(chart, w, h);
                TwoPointerSeries(chart, opaque, way);
                TMemoryStream file;
                chart.SaveMetafileToStream(enhanced, TRect{0, 0, w, h}, &file);
                bytes[opaque] = file.Size();
                pixels = PointerPixels(chart);
            }
            const Int64 perPixel = enhanced ? 4 : 8, parts = 2 * 16;
            EXPECT_LE(bytes[0] - bytes[1], 2 * (pixels * perPixel + parts * kRecords))
                << (way == PointerVeil::SubGradient ? "sub-gradient" : "transparency")
                << (enhanced ? " EMF" : " WMF") << ": " << bytes[0] << " bytes, the opaque twin's "
                << bytes[1] << ", the pointers' boxes " << pixels << " pixels";
        }
}

// A page of 6000 x 4000 keeps every part in its EMF; the screen and the file are looked at a
// tenth of their size, where each part still leaves ink in its column.
TEST_F(TranslucentParts, EveryPartIsDrawnOnABigPage) {
    constexpr int w = 6000, h = 4000, small = 10;
    for (const char* name : {"rectangle pointers joined by a line", "translucent marks"}) {
        const PartsCase& c = *std::find_if(PartsCases().begin(), PartsCases().end(),
                                           [&](const PartsCase& P) { return std::string(P.Name) == name; });
        TChart chart(nullptr);
        PlainChart(chart, w, h);
        c.Build(chart, false);
        static_cast<TLineSeries*>(chart.Series(0))->Pointer()->ChangeHorizSize(60);
        static_cast<TLineSeries*>(chart.Series(0))->Pointer()->ChangeVertSize(60);
        static_cast<TLineSeries*>(chart.Series(0))->Marks()->Font()->SetSize(80);
        std::unique_ptr<TBitmap> screen(chart.TeeCreateBitmap(clWhite, TRect{0, 0, w, h}, pf24bit));
        const QImage want =
            screen->Image().scaled(w / small, h / small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        screen.reset();
        TMemoryStream file;
        chart.SaveMetafileToStream(true, TRect{0, 0, w, h}, &file);
        const QImage got = PlayedBack(file, w / small, h / small);
        const std::vector<int> columns = PointColumns(chart, 1.0 / small);
        const std::string lost = LostParts(ColumnInk(want, columns), ColumnInk(got, columns));
        EXPECT_EQ(lost, "") << name << " lost:" << lost;
        Picture(std::string(name) + " on a big page", want, got);
    }
}

// A layer larger than a layer may be makes none: the group's blends take layers of their
// own, and a part too large for any is drawn as it is, never left out.
TEST_F(TranslucentParts, APartWithoutRoomForItsLayerIsStillDrawn) {
    const PartsCase& c = PartsCases()[1]; // rectangle pointers joined by a line
    for (const qint64 most : {qint64(64 * 1024), qint64(1024)}) {
        const qint64 before = TranslucentLayer::SetMostBytes(most);
        TChart chart(nullptr);
        PlainChart(chart, kPartsW, kPartsH);
        c.Build(chart, false);
        std::unique_ptr<TBitmap> screen(
            chart.TeeCreateBitmap(clWhite, TRect{0, 0, kPartsW, kPartsH}, pf24bit));
        const std::vector<int> columns = PointColumns(chart);
        const std::vector<int> wantInk = ColumnInk(screen->Image(), columns);
        for (const Shown& t : Targets(chart, kPartsW, kPartsH)) {
            const std::string lost = LostParts(wantInk, ColumnInk(t.Image, columns));
            EXPECT_EQ(lost, "") << "layers of at most " << most << " bytes, " << t.Target << " lost:" << lost;
        }
        TranslucentLayer::SetMostBytes(before);
    }
}

namespace {

// A blue square at half transparency over Area's red bar, drawn through a blend.
void VeiledSquare(TTeeCanvas3D& C, const TRect& R) {
    TTeeBlend* blend = C.BeginBlending(R, 50);
    C.Brush()->SetColor(clBlue);
    C.Brush()->SetStyle(bsSolid);
    C.Pen()->SetStyle(psSolid);
    C.Pen()->SetColor(clBlue);
    C.Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
    C.EndBlending(blend);
}

// Half blue over red: neither the red bar alone nor an opaque square.
bool Veiled(QRgb C) {
    return qRed(C) > 80 && qRed(C) < 180 && qBlue(C) > 80 && qBlue(C) < 180;
}

} // namespace

// Groups nest, take parts under their own clips, and end with an exception: every square is
// drawn veiled where it lies, and the canvas draws on its target after. The recording has
// drawn only the bar when the first layer opens: a layer is not held to what a recording
// has drawn so far.
TEST(TranslucentGroups, NestedAndAbortedGroupsLeaveNothingOutNorOpen) {
    constexpr int w = 400, h = 100;
    const std::vector<TRect> squares{
        {10, 10, 60, 90}, {110, 10, 160, 90}, {210, 10, 260, 90}, {310, 10, 360, 90}};
    for (bool abort : {false, true}) {
        TMetafile meta;
        meta.SetEnhanced(true);
        meta.SetWidth(w);
        meta.SetHeight(h);
        HDC target = nullptr;
        HDC after = nullptr;
        // A blend whose drawing the exception ended: the group ends it.
        TTeeBlend* left = nullptr;
        TComponentWatch watch;
        {
            TMetafileCanvas mc(&meta, nullptr);
            target = mc.Handle();
            TTeeCanvas3D canvas;
            canvas.SetCanvas(&mc);
            canvas.SetBounds(TRect{0, 0, w, h});
            canvas.Brush()->SetColor(clRed);
            canvas.Pen()->SetStyle(psClear);
            canvas.Rectangle(0, 40, w + 1, 61);
            canvas.SetMetafiling(true);
            try {
                const TBlendGroup outer(&canvas, TRect{0, 0, w, h});
                VeiledSquare(canvas, squares[0]);
                {
                    const TBlendGroup inner(&canvas, TRect{100, 0, 200, 100});
                    // A part under its own clip opens the layer first.
                    canvas.ClipEllipse(TRect{100, 0, 170, 100}, false);
                    VeiledSquare(canvas, squares[1]);
                    canvas.UnClipRectangle();
                }
                VeiledSquare(canvas, squares[2]);
                if (abort) {
                    left = canvas.BeginBlending(TRect{300, 0, 400, 100}, 50);
                    watch.Watch(left);
                    throw std::runtime_error("the drawing ends");
                }
            } catch (const std::runtime_error&) {
            }
            EXPECT_FALSE(left && watch.Alive(left)) << "the blend the exception left begun is ended";
            after = mc.Handle();
            VeiledSquare(canvas, squares[3]);
            canvas.SetMetafiling(false);
            canvas.SetCanvas(nullptr);
        }
        EXPECT_EQ(after, target) << "the canvas draws on its target after the groups";
        const QImage img = PlayedBack(&meta, w, h).convertToFormat(QImage::Format_RGB32);
        for (std::size_t k = 0; k < squares.size(); ++k) {
            const TRect& r = squares[k];
            EXPECT_TRUE(Veiled(img.pixel((r.Left + r.Right) / 2, 50)))
                << (abort ? "aborted: " : "") << "square " << k << " over the bar: " << std::hex
                << img.pixel((r.Left + r.Right) / 2, 50);
        }
    }
}

// A recording has no surface to hold a layer to: a layer over it lies within the drawable area
// and a spill around it, whatever a translucent part's pen width or its shadow's offset reach
// (a chart file may set either to millions of pixels), not over all they reach.
TEST(TranslucentGroups, ALayerOverARecordingStaysNearTheDrawableArea) {
    constexpr int w = 400, h = 100;
    const TRect part{10, 10, 60, 90};
    struct Case {
        const char* Name;
        int PenWidth;
        TRect Covered; // what the part asks the layer to cover besides its rectangle
    };
    const Case cases[] = {
        {"a wide pen", 3000, part},
        {"a far shadow", 1, TRect{10, 10, 200000, 90}},
    };
    for (const Case& c : cases) {
        TMetafile meta;
        meta.SetEnhanced(true);
        meta.SetWidth(w);
        meta.SetHeight(h);
        TMetafileCanvas mc(&meta, nullptr);
        TTeeCanvas3D canvas;
        canvas.SetCanvas(&mc);
        canvas.SetBounds(TRect{0, 0, w, h});
        canvas.SetMetafiling(true);
        canvas.Pen()->SetWidth(c.PenWidth);
        unsigned ticket = 0;
        TranslucentLayer* layer = canvas.EnterBlendLayer(ticket, part);
        ASSERT_TRUE(layer) << c.Name;
        canvas.CoverBlendLayer(c.Covered);
        EXPECT_TRUE(layer->Covers(TRect{0, 0, w, h})) << c.Name << ": the drawable area";
        EXPECT_FALSE(layer->Covers(TRect{0, 0, 4 * w, h})) << c.Name << ": far beyond the drawable area";
        canvas.LeaveBlendLayer(ticket);
        canvas.SetMetafiling(false);
        canvas.SetCanvas(nullptr);
    }
}
