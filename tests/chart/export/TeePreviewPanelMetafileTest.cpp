// A chart's metafile (what the preview draws and the picture export saves), written as an
// enhanced and as a placeable Windows metafile: independent readers turn it into SVG whose
// pixels match the chart's own bitmap at the bars, and the platform plays it back alike.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/MetafileReaders.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kW = 400, kH = 300;
const TColor kLineColors[] = {clRed, clBlue};

QRgb Rgb(TColor C) {
    C = ColorToRGB(C);
    return qRgb(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}

bool Near(QRgb A, QRgb B) {
    return std::abs(qRed(A) - qRed(B)) < 64 && std::abs(qGreen(A) - qGreen(B)) < 64 &&
           std::abs(qBlue(A) - qBlue(B)) < 64;
}

// The metafile in Ms played back by the platform into a bitmap of the chart's size.
std::unique_ptr<TBitmap> PlayedBack(TMemoryStream& Ms) {
    Ms.SetPosition(0);
    TMetafile back;
    back.LoadFromStream(&Ms);
    auto played = std::make_unique<TBitmap>();
    played->SetSize(kW, kH);
    played->Canvas()->StretchDraw(Rect(0, 0, kW, kH), &back);
    return played;
}

} // namespace

TEST(ChartMetafile, ReadersSeeTheBarsWhereTheChartDrawsThem) {
    if (!HasMetafileTools({"emf2svg-conv", "wmf2svg", "rsvg-convert"}))
        GTEST_SKIP() << "metafile readers missing";
    TChart chart(nullptr);
    chart.SetBounds(0, 0, kW, kH);
    auto* bars = new TBarSeries(&chart);
    bars->SetParentChart(&chart);
    bars->SetColorEachPoint(false);
    bars->SetSeriesColor(clRed);
    const double values[] = {3, 5, 4, 6};
    for (double v : values)
        bars->Add(v);
    std::unique_ptr<TBitmap> bitmap(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
    // The middle of each bar, from the chart's own axes after that drawing.
    std::vector<QPoint> points;
    for (int i = 0; i < 4; ++i)
        points.push_back(
            {chart.BottomAxis()->CalcXPosValue(i), chart.LeftAxis()->CalcYPosValue(values[i] / 2)});
    for (const QPoint& p : points)
        ASSERT_EQ(bitmap->Canvas()->Pixels(p.x(), p.y()), clRed) << p.x() << "," << p.y();
    const QPoint panel{4, kH / 2};

    QTemporaryDir dir;
    for (bool enhanced : {true, false}) {
        std::unique_ptr<TMetafile> meta(chart.TeeCreateMetafile(enhanced, TRect{0, 0, kW, kH}));
        TMemoryStream ms;
        meta->SaveToStream(&ms);
        const QString ext = enhanced ? "emf" : "wmf";
        const QImage img = ReadWithTool(QByteArray(static_cast<const char*>(ms.Memory()), int(ms.Size())),
                                        enhanced ? "emf2svg-conv" : "wmf2svg", dir.path(), "chart", kW, kH);
        ASSERT_FALSE(img.isNull()) << ext.toStdString();
        for (const QPoint& p : points)
            EXPECT_TRUE(Near(img.pixel(p), Rgb(clRed))) << ext.toStdString() << " " << p.x() << "," << p.y();
        EXPECT_TRUE(Near(img.pixel(panel), Rgb(bitmap->Canvas()->Pixels(panel.x(), panel.y()))))
            << ext.toStdString() << " panel " << std::hex << img.pixel(panel) << " "
            << bitmap->Canvas()->Pixels(panel.x(), panel.y());

        // The platform plays the file back alike.
        const std::unique_ptr<TBitmap> played = PlayedBack(ms);
        for (const QPoint& p : points)
            EXPECT_EQ(played->Canvas()->Pixels(p.x(), p.y()), clRed) << ext.toStdString() << " played back";
    }
}

namespace {

// A metafile's text records: each text and the height of its reference point.
struct MetaText {
    QString Text;
    int Y = 0;
};
std::vector<MetaText> MetafileTexts(const QByteArray& Data, bool Enhanced) {
    std::vector<MetaText> texts;
    if (Enhanced) {
        for (const MetaRecord& r : EmfRecords(Data))
            if (r.Type == 84) { // text out
                const quint32 n = MetaU32(r.Data, 36), off = MetaU32(r.Data, 40);
                if (off >= 8 && off - 8 + n * 2 <= quint32(r.Data.size()))
                    texts.push_back(
                        {QString::fromUtf16(reinterpret_cast<const char16_t*>(r.Data.constData() + off - 8),
                                            qsizetype(n)),
                         qint32(MetaU32(r.Data, 32))});
            }
    } else {
        for (const MetaRecord& r : WmfRecords(Data))
            if (r.Type == 0x0A32 && r.Data.size() >= 8) {
                const int n = uchar(r.Data[4]) | (uchar(r.Data[5]) << 8);
                texts.push_back({QString::fromLatin1(r.Data.mid(8, n)),
                                 qint16(uchar(r.Data[0]) | (uchar(r.Data[1]) << 8))});
            }
    }
    return texts;
}

// The height of the text record Text, or INT_MIN when there is none.
int TextY(const std::vector<MetaText>& Texts, const char* Text) {
    for (const MetaText& t : Texts)
        if (t.Text == QLatin1String(Text)) return t.Y;
    return INT_MIN;
}

} // namespace

// A pie of four slices with its default (soft) shadow, and a label of two lines: in both
// formats the shadow stays within the pie's circle (the corners of its bounds show what the
// chart's bitmap shows there), the file stays small (under 100 KB), and the label's lines
// are texts of their own without a line break's half.
namespace {

// A pie whose labels break lines (CR LF and LF), with its bitmap and the points just inside
// the corners of the shadowed circle's bounds, outside the circle itself.
struct ShadowedPie {
    TChart chart{nullptr};
    std::unique_ptr<TBitmap> bitmap;
    std::vector<QPoint> corners;
    ShadowedPie() {
        chart.SetBounds(0, 0, kW, kH);
        auto* pie = new TPieSeries(&chart);
        pie->SetParentChart(&chart);
        pie->Add(3, QStringLiteral("North\r\nEast"));
        pie->Add(5, QStringLiteral("South\nWest"));
        pie->Add(4, QStringLiteral("Up"));
        pie->Add(6, QStringLiteral("Down"));
        bitmap.reset(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
        const TRect c = pie->CircleRect();
        const int dx = std::max(2, (c.Right - c.Left) / 14), dy = std::max(2, (c.Bottom - c.Top) / 14);
        const int h = pie->Shadow()->HorizSize(), v = pie->Shadow()->VertSize();
        corners = {{c.Left + dx, c.Top + dy},
                   {c.Right + h - dx, c.Top + v + dy},
                   {c.Left + h + dx, c.Bottom + v - dy},
                   {c.Right + h - dx, c.Bottom + v - dy}};
    }
    // The chart's metafile file, in Ms and returned.
    QByteArray File(bool Enhanced, TMemoryStream& Ms) {
        std::unique_ptr<TMetafile> meta(chart.TeeCreateMetafile(Enhanced, TRect{0, 0, kW, kH}));
        meta->SaveToStream(&Ms);
        return QByteArray(static_cast<const char*>(Ms.Memory()), int(Ms.Size()));
    }
    QRgb Want(QPoint P) const { return Rgb(bitmap->Canvas()->Pixels(P.x(), P.y())); }
};

} // namespace

// The records and the platform's own player: needs no outside program, so it always runs.
TEST(ChartMetafile, PieShadowStaysInTheCircleAndLabelsSplitAtEveryLineBreak) {
    ShadowedPie pie;
    for (bool enhanced : {true, false}) {
        const std::string ext = enhanced ? "emf" : "wmf";
        TMemoryStream ms;
        const QByteArray data = pie.File(enhanced, ms);
        // The shadow's rings once filled the whole bounds (2.3 MB), then came out as a
        // shape per row of pixels (800 KB): each ring is one ellipse.
        EXPECT_LT(data.size(), 100 * 1024) << ext;
        if (enhanced) {
            bool clipPath = false;
            for (const MetaRecord& r : EmfRecords(data))
                clipPath |= r.Type == 67;
            EXPECT_TRUE(clipPath) << "the circle's clip is no clip path";
        }
        const std::vector<MetaText> texts = MetafileTexts(data, enhanced);
        for (const char* line : {"North", "East", "South", "West"})
            EXPECT_NE(TextY(texts, line), INT_MIN) << ext << " " << line;
        for (const MetaText& t : texts)
            EXPECT_FALSE(t.Text.startsWith(u' ') || t.Text.contains(u'\n') || t.Text.contains(u'\r'))
                << ext << " '" << t.Text.toStdString() << "'";
        // Each label has two lines: the second one line below the first, CR LF as LF.
        const int crLf = TextY(texts, "East") - TextY(texts, "North"),
                  lf = TextY(texts, "West") - TextY(texts, "South");
        EXPECT_GT(lf, 0) << ext;
        EXPECT_EQ(crLf, lf) << ext << " CR LF made more than one line break";

        const std::unique_ptr<TBitmap> played = PlayedBack(ms);
        for (const QPoint& p : pie.corners)
            EXPECT_TRUE(Near(Rgb(played->Canvas()->Pixels(p.x(), p.y())), pie.Want(p)))
                << ext << " played back at " << p.x() << "," << p.y();
    }
}

// The same files read by the outside readers.
TEST(ChartMetafile, PieShadowStaysInTheCircleForReaders) {
    if (!HasMetafileTools({"emf2svg-conv", "wmf2svg", "rsvg-convert"}))
        GTEST_SKIP() << "emf2svg-conv, wmf2svg or rsvg-convert missing";
    ShadowedPie pie;
    QTemporaryDir dir;
    for (bool enhanced : {true, false}) {
        const std::string ext = enhanced ? "emf" : "wmf";
        TMemoryStream ms;
        const QImage img = ReadWithTool(pie.File(enhanced, ms), enhanced ? "emf2svg-conv" : "wmf2svg",
                                        dir.path(), "pie", kW, kH);
        ASSERT_FALSE(img.isNull()) << ext;
        for (const QPoint& p : pie.corners)
            EXPECT_TRUE(Near(img.pixel(p), pie.Want(p)))
                << ext << " reader at " << p.x() << "," << p.y() << " " << std::hex << img.pixel(p)
                << " want " << pie.Want(p);
    }
}

// A line series in 3-D filled with a gradient (blue to lime): in the enhanced metafile each
// segment's band is a clip path, and an independent reader shows the gradient where the
// chart's bitmap shows it, not in rectangles around the bands.
TEST(ChartMetafile, GradientOfA3DLineStaysInItsBands) {
    if (!HasMetafileTools({"emf2svg-conv", "rsvg-convert"})) GTEST_SKIP() << "metafile readers missing";
    TChart chart(nullptr);
    chart.SetBounds(0, 0, kW, kH);
    auto* line = new TLineSeries(&chart);
    line->SetParentChart(&chart);
    line->SetSeriesColor(clBlue);
    line->Gradient()->SetVisible(true);
    line->Gradient()->SetEndColor(clLime);
    for (double v : {2.0, 8.0, 3.0, 9.0, 4.0})
        line->Add(v);
    ASSERT_TRUE(chart.View3D());
    std::unique_ptr<TBitmap> bitmap(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
    std::unique_ptr<TMetafile> meta(chart.TeeCreateMetafile(true, TRect{0, 0, kW, kH}));
    TMemoryStream ms;
    meta->SaveToStream(&ms);
    const QByteArray data(static_cast<const char*>(ms.Memory()), int(ms.Size()));
    int clipPaths = 0;
    for (const MetaRecord& r : EmfRecords(data))
        clipPaths += r.Type == 67;
    EXPECT_GE(clipPaths, 4) << "the bands are not clip paths";

    QTemporaryDir dir;
    const QImage img = ReadWithTool(data, "emf2svg-conv", dir.path(), "line", kW, kH);
    ASSERT_FALSE(img.isNull());
    // The gradient's colours: blue and green strong, red weak.
    const auto filled = [](QRgb c) { return qRed(c) < 90 && std::max(qBlue(c), qGreen(c)) > 150; };
    int inBitmap = 0, inReader = 0, beyond = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool b = filled(Rgb(bitmap->Canvas()->Pixels(x, y))), r = filled(img.pixel(x, y));
            inBitmap += b;
            inReader += r;
            // Beyond the band by more than the few pixels where readers draw its edge.
            if (r && !b) {
                bool near = false;
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx)
                        near = x + dx >= 0 && y + dy >= 0 && x + dx < kW && y + dy < kH &&
                               filled(Rgb(bitmap->Canvas()->Pixels(x + dx, y + dy)));
                beyond += !near;
            }
        }
    ASSERT_GT(inBitmap, 1000) << "the chart shows no gradient";
    EXPECT_GT(inReader, inBitmap / 2) << "the reader shows little of the gradient";
    EXPECT_LT(beyond, inBitmap / 10) << "the reader shows the gradient beyond the bands";
}

namespace {

// Pixels of Color in Img where the chart's own bitmap shows no such pixel within three
// pixels (readers draw edges a pixel or two apart): what the metafile draws that the
// chart did not.
int StrayPixels(const QImage& Img, const QImage& Screen, QRgb Color) {
    const auto near = [&](const QImage& I, int X, int Y) {
        const QRgb c = I.pixel(X, Y);
        return std::abs(qRed(c) - qRed(Color)) < 48 && std::abs(qGreen(c) - qGreen(Color)) < 48 &&
               std::abs(qBlue(c) - qBlue(Color)) < 48;
    };
    int n = 0;
    for (int y = 0; y < Img.height(); ++y)
        for (int x = 0; x < Img.width(); ++x) {
            if (!near(Img, x, y)) continue;
            bool shown = false;
            for (int dy = -3; dy <= 3 && !shown; ++dy)
                for (int dx = -3; dx <= 3 && !shown; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    shown = sx >= 0 && sy >= 0 && sx < Screen.width() && sy < Screen.height() &&
                            near(Screen, sx, sy);
                }
            n += !shown;
        }
    return n;
}

} // namespace

// A zoomed line chart of two series, 2-D and 3-D, marks shown and not: the chart clips
// its series to the plot, switches the clip off for its marks and legend and sets it
// again for the next series. Played back and read by an independent reader, the metafile
// draws no series' colour where the chart's own bitmap has none.
namespace {

// Two line series (red, blue), in 2-D or 3-D, with or without marks, zoomed so that they
// run past the plot on every side; For is called with each chart's metafile file in both
// formats, what it is, and the chart's bitmap.
void ForEachZoomedLines(const std::function<void(const QByteArray&, TMemoryStream&, bool, const std::string&,
                                                 const QImage&)>& For) {
    for (bool is3D : {false, true})
        for (bool marks : {true, false}) {
            TChart chart(nullptr);
            chart.SetBounds(0, 0, kW, kH);
            chart.SetView3D(is3D);
            for (int k = 0; k < 2; ++k) {
                auto* s = new TLineSeries(&chart);
                s->SetParentChart(&chart);
                s->SetSeriesColor(kLineColors[k]);
                s->Marks()->SetVisible(marks);
                for (int i = 0; i < 30; ++i)
                    s->AddXY(i, (k ? 40 : 0) + ((i * 37 + k * 11) % 50));
            }
            chart.BottomAxis()->SetMinMax(8, 20);
            chart.LeftAxis()->SetMinMax(20, 70);
            std::unique_ptr<TBitmap> bitmap(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
            const QImage screen = bitmap->Image().convertToFormat(QImage::Format_RGB32);
            for (bool enhanced : {true, false}) {
                const std::string what = std::string(enhanced ? "emf" : "wmf") + (is3D ? " 3-D" : " 2-D") +
                                         (marks ? " with marks" : " without marks");
                std::unique_ptr<TMetafile> meta(chart.TeeCreateMetafile(enhanced, TRect{0, 0, kW, kH}));
                TMemoryStream ms;
                meta->SaveToStream(&ms);
                const QByteArray data(static_cast<const char*>(ms.Memory()), int(ms.Size()));
                For(data, ms, enhanced, what, screen);
            }
        }
}

} // namespace

// The platform's own player: needs no outside program, so it always runs.
TEST(ChartMetafile, ZoomedLinesStayInThePlotAsOnTheScreen) {
    ForEachZoomedLines(
        [](const QByteArray&, TMemoryStream& Ms, bool, const std::string& What, const QImage& Screen) {
            const QImage played = PlayedBack(Ms)->Image().convertToFormat(QImage::Format_RGB32);
            for (TColor c : kLineColors)
                EXPECT_LT(StrayPixels(played, Screen, Rgb(c)), 20) << What << " played back";
        });
}

// The enhanced files read by an outside reader. Of the Windows format's readers, wmf2svg
// leaves clip rectangles out and wmf2gd moves the picture to where its drawing begins
// (marks above the chart): the platform's player stands for them.
TEST(ChartMetafile, ZoomedLinesStayInThePlotForReaders) {
    if (!HasMetafileTools({"emf2svg-conv", "rsvg-convert"}))
        GTEST_SKIP() << "emf2svg-conv or rsvg-convert missing";
    QTemporaryDir dir;
    ForEachZoomedLines([&dir](const QByteArray& Data, TMemoryStream&, bool Enhanced, const std::string& What,
                              const QImage& Screen) {
        if (!Enhanced) return;
        const QImage read = ReadWithTool(Data, "emf2svg-conv", dir.path(), "lines", kW, kH);
        ASSERT_FALSE(read.isNull()) << What;
        for (TColor c : kLineColors)
            EXPECT_LT(StrayPixels(read, Screen, Rgb(c)), 20) << What << " emf2svg-conv";
    });
}
