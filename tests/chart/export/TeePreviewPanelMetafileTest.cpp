// A chart's metafile (what the preview draws and the picture export saves), written as an
// enhanced and as a placeable Windows metafile: independent readers turn it into SVG whose
// pixels match the chart's own bitmap at the bars, and the platform plays it back alike.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/Chart.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/MetafileReaders.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kW = 400, kH = 300;

QRgb Rgb(TColor C) {
    C = ColorToRGB(C);
    return qRgb(int(C & 0xFF), int((C >> 8) & 0xFF), int((C >> 16) & 0xFF));
}

bool Near(QRgb A, QRgb B) {
    return std::abs(qRed(A) - qRed(B)) < 64 && std::abs(qGreen(A) - qGreen(B)) < 64 &&
           std::abs(qBlue(A) - qBlue(B)) < 64;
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
        const QString file = dir.filePath("chart." + ext), svg = dir.filePath(ext + ".svg"),
                      png = dir.filePath(ext + ".png");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(static_cast<const char*>(ms.Memory()), ms.Size());
        f.close();
        const QImage img = ConvertMetafile(enhanced ? QStringList{"emf2svg-conv", "-i", file, "-o", svg}
                                                    : QStringList{"wmf2svg", "--inline", "-o", svg, file},
                                           svg, png, kW, kH);
        ASSERT_FALSE(img.isNull()) << ext.toStdString();
        for (const QPoint& p : points)
            EXPECT_TRUE(Near(img.pixel(p), Rgb(clRed))) << ext.toStdString() << " " << p.x() << "," << p.y();
        EXPECT_TRUE(Near(img.pixel(panel), Rgb(bitmap->Canvas()->Pixels(panel.x(), panel.y()))))
            << ext.toStdString() << " panel " << std::hex << img.pixel(panel) << " "
            << bitmap->Canvas()->Pixels(panel.x(), panel.y());

        // The platform plays the file back alike.
        ms.SetPosition(0);
        TMetafile back;
        back.LoadFromStream(&ms);
        TBitmap played;
        played.SetSize(kW, kH);
        played.Canvas()->StretchDraw(Rect(0, 0, kW, kH), &back);
        for (const QPoint& p : points)
            EXPECT_EQ(played.Canvas()->Pixels(p.x(), p.y()), clRed) << ext.toStdString() << " played back";
    }
}

namespace {

// The texts of a metafile's text records.
QStringList MetafileTexts(const QByteArray& Data, bool Enhanced) {
    QStringList texts;
    if (Enhanced) {
        for (const MetaRecord& r : EmfRecords(Data))
            if (r.Type == 84) { // text out
                const quint32 n = MetaU32(r.Data, 36), off = MetaU32(r.Data, 40);
                if (off >= 8 && off - 8 + n * 2 <= quint32(r.Data.size()))
                    texts << QString::fromUtf16(
                        reinterpret_cast<const char16_t*>(r.Data.constData() + off - 8), qsizetype(n));
            }
    } else {
        for (const MetaRecord& r : WmfRecords(Data))
            if (r.Type == 0x0A32 && r.Data.size() >= 8) {
                const int n = uchar(r.Data[4]) | (uchar(r.Data[5]) << 8);
                texts << QString::fromLatin1(r.Data.mid(8, n));
            }
    }
    return texts;
}

} // namespace

// A pie of four slices with its default (soft) shadow, and a label of two lines: in both
// formats the shadow stays within the pie's circle (the corners of its bounds show what the
// chart's bitmap shows there), the file stays small (under 100 KB), and the label's lines
// are texts of their own without a line break's half.
TEST(ChartMetafile, PieShadowStaysInTheCircleAndLabelsSplitAtEveryLineBreak) {
    TChart chart(nullptr);
    chart.SetBounds(0, 0, kW, kH);
    auto* pie = new TPieSeries(&chart);
    pie->SetParentChart(&chart);
    pie->Add(3, QStringLiteral("North\r\nEast"));
    pie->Add(5, QStringLiteral("South\nWest"));
    pie->Add(4, QStringLiteral("Up"));
    pie->Add(6, QStringLiteral("Down"));
    std::unique_ptr<TBitmap> bitmap(chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
    // Just inside the corners of the shadowed circle's bounds, outside the circle itself.
    const TRect c = pie->CircleRect();
    const int dx = std::max(2, (c.Right - c.Left) / 14), dy = std::max(2, (c.Bottom - c.Top) / 14);
    const int h = pie->Shadow()->HorizSize(), v = pie->Shadow()->VertSize();
    const std::vector<QPoint> corners = {{c.Left + dx, c.Top + dy},
                                         {c.Right + h - dx, c.Top + v + dy},
                                         {c.Left + h + dx, c.Bottom + v - dy},
                                         {c.Right + h - dx, c.Bottom + v - dy}};
    const bool tools = HasMetafileTools({"emf2svg-conv", "wmf2svg", "rsvg-convert"});
    QTemporaryDir dir;
    for (bool enhanced : {true, false}) {
        const std::string ext = enhanced ? "emf" : "wmf";
        std::unique_ptr<TMetafile> meta(chart.TeeCreateMetafile(enhanced, TRect{0, 0, kW, kH}));
        TMemoryStream ms;
        meta->SaveToStream(&ms);
        const QByteArray data(static_cast<const char*>(ms.Memory()), int(ms.Size()));
        // The shadow's rings once filled the whole bounds (2.3 MB), then came out as a
        // shape per row of pixels (800 KB): each ring is one ellipse.
        EXPECT_LT(data.size(), 100 * 1024) << ext;
        if (enhanced) {
            bool clipPath = false;
            for (const MetaRecord& r : EmfRecords(data))
                clipPath |= r.Type == 67;
            EXPECT_TRUE(clipPath) << "the circle's clip is no clip path";
        }
        const QStringList texts = MetafileTexts(data, enhanced);
        for (const char* line : {"North", "East", "South", "West"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(line)))
                << ext << " " << line << ": " << texts.join('|').toStdString();
        for (const QString& t : texts)
            EXPECT_FALSE(t.startsWith(u' ') || t.contains(u'\n') || t.contains(u'\r'))
                << ext << " '" << t.toStdString() << "'";

        // Played back by the platform, and read by an independent reader.
        TMetafile back;
        ms.SetPosition(0);
        back.LoadFromStream(&ms);
        TBitmap played;
        played.SetSize(kW, kH);
        played.Canvas()->StretchDraw(Rect(0, 0, kW, kH), &back);
        QImage img;
        if (tools) {
            const QString file = dir.filePath(QString::fromStdString("pie." + ext)),
                          svg = dir.filePath(QString::fromStdString(ext + ".svg")),
                          png = dir.filePath(QString::fromStdString(ext + ".png"));
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(data);
            f.close();
            img = ConvertMetafile(enhanced ? QStringList{"emf2svg-conv", "-i", file, "-o", svg}
                                           : QStringList{"wmf2svg", "--inline", "-o", svg, file},
                                  svg, png, kW, kH);
            ASSERT_FALSE(img.isNull()) << ext;
        }
        for (const QPoint& p : corners) {
            const QRgb want = Rgb(bitmap->Canvas()->Pixels(p.x(), p.y()));
            EXPECT_TRUE(Near(Rgb(played.Canvas()->Pixels(p.x(), p.y())), want))
                << ext << " played back at " << p.x() << "," << p.y();
            if (!img.isNull()) {
                EXPECT_TRUE(Near(img.pixel(p), want)) << ext << " reader at " << p.x() << "," << p.y() << " "
                                                      << std::hex << img.pixel(p) << " want " << want;
            }
        }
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
    const QString file = dir.filePath("line.emf"), svg = dir.filePath("line.svg"),
                  png = dir.filePath("line.png");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    const QImage img = ConvertMetafile({"emf2svg-conv", "-i", file, "-o", svg}, svg, png, kW, kH);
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
