// A table of the places of a chart that draw a picture or a brush image (the back image in
// each mode and inside the walls, the back wall, a side wall in 3-D, the title, the legend,
// an axis title, the marks, a square and a round annotation, the image and colour band
// tools, a title's letters filled with a picture, a bar series' pattern and texture) and of
// the kinds of picture (opaque, 24-bit and 1-bit with a transparent colour, PNG and icon
// with alpha, partly transparent), each saved as EMF and WMF files read back by the
// platform and by outside readers, compared with the screen: few pixels apart (text and
// edges), and none white or black where the screen shows another colour. A Windows
// metafile blends nothing: a partly transparent picture shows there where it is at least
// half opaque, so only white and black are counted for it. With ORVO_SCREENSHOTS set, the
// case furthest from the screen of each place is written there: the screen and each
// reading side by side.
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/ColorBandTool.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/PngImage.h"
#include "tests/chart/engine/targets/TargetsTestSupport.h"
#include "tests/support/MetafileReaders.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPicW = 48, kPicH = 36;
const QColor kShown(0, 150, 60);

// The picture's own pixels: a green disc on a clear ground (Alpha: the disc's opacity; its
// edge smoothed).
QImage Disc(int Alpha) {
    QImage img(kPicW, kPicH, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor c = kShown;
    c.setAlpha(Alpha);
    p.setBrush(c);
    p.drawEllipse(QRectF(4, 3, kPicW - 8, kPicH - 6));
    return img;
}

// The disc on a Key ground, every pixel wholly the one or the other.
QImage KeyedDisc(QColor Key) {
    const QImage disc = Disc(255);
    QImage out(disc.size(), QImage::Format_RGB32);
    for (int y = 0; y < disc.height(); ++y)
        for (int x = 0; x < disc.width(); ++x)
            out.setPixel(x, y, qAlpha(disc.pixel(x, y)) >= 128 ? kShown.rgb() : Key.rgb());
    return out;
}

std::unique_ptr<TGraphic> Loaded(std::unique_ptr<TGraphic> Graphic, const QByteArray& File) {
    TMemoryStream s;
    s.WriteBuffer(File.constData(), int(File.size()));
    s.SetPosition(0);
    Graphic->LoadFromStream(&s);
    return Graphic;
}

QByteArray Png(const QImage& Img) {
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    Img.save(&b, "PNG");
    return out;
}

// How much of a picture is partly transparent, which a Windows metafile shows wholly or
// not at all: none, its smoothed edge, or the picture itself.
enum class Partly { None, Edge, Whole };

struct PictureKind {
    const char* Name;
    std::function<std::unique_ptr<TGraphic>()> Make;
    Partly Alpha = Partly::None;
};

const std::vector<PictureKind>& Kinds() {
    static const std::vector<PictureKind> kinds = {
        {"opaque bitmap",
         [] {
             auto b = std::make_unique<TBitmap>();
             b->SetImage(KeyedDisc(QColor(255, 255, 0)), pf24bit);
             return std::unique_ptr<TGraphic>(std::move(b));
         }},
        {"24-bit bitmap with a transparent colour",
         [] {
             auto b = std::make_unique<TBitmap>();
             b->SetImage(KeyedDisc(QColor(255, 0, 255)), pf24bit);
             b->SetTransparentColor(clFuchsia);
             b->SetTransparentMode(tmFixed);
             b->SetTransparent(true);
             return std::unique_ptr<TGraphic>(std::move(b));
         }},
        {"1-bit bitmap with a transparent colour",
         [] {
             auto b = std::make_unique<TBitmap>();
             b->SetImage(KeyedDisc(Qt::white), pf24bit);
             b->SetPixelFormat(pf1bit);
             b->SetTransparent(true);
             return std::unique_ptr<TGraphic>(std::move(b));
         }},
        {"PNG with alpha", [] { return Loaded(std::make_unique<TPngImage>(), Png(Disc(255))); }, Partly::Edge},
        {"icon with alpha",
         [] {
             return Loaded(std::make_unique<TIcon>(), platform::detail::WriteIconFile(Disc(255), false, TPoint{0, 0}));
         },
         Partly::Edge},
        {"partly transparent PNG", [] { return Loaded(std::make_unique<TPngImage>(), Png(Disc(150))); },
         Partly::Whole},
    };
    return kinds;
}

TLineSeries* RedLine(TChart& C) {
    auto* s = new TLineSeries(&C);
    s->SetParentChart(&C);
    s->SetSeriesColor(clRed);
    s->SetColorEachPoint(false);
    for (int i = 0; i < 12; ++i)
        s->AddXY(i, 10 + (i * 37) % 50);
    return s;
}

// A place of the chart that draws a picture: puts Picture there on a chart with a red line
// over an orange panel.
struct Place {
    const char* Name;
    std::function<void(TChart&, TLineSeries*, TGraphic*)> Put;
};

std::function<void(TChart&, TLineSeries*, TGraphic*)> BackImage(TTeeBackImageMode Mode, bool Inside) {
    return [Mode, Inside](TChart& C, TLineSeries*, TGraphic* G) {
        C.BackWall()->SetTransparent(true);
        C.BackImage()->SetGraphic(G);
        C.BackImage()->SetMode(Mode);
        C.BackImage()->SetLeft(30);
        C.BackImage()->SetTop(20);
        C.SetBackImageInside(Inside);
    };
}

std::function<void(TChart&, TLineSeries*, TGraphic*)> Annotation(TChartObjectShapeStyle Style) {
    return [Style](TChart& C, TLineSeries*, TGraphic* G) {
        auto* a = new TAnnotationTool(&C);
        a->SetParentChart(&C);
        a->SetText(QStringLiteral("A note"));
        a->Shape()->Font()->SetSize(20);
        a->Shape()->SetShapeStyle(Style);
        a->Shape()->Picture()->SetGraphic(G);
    };
}

const std::vector<Place>& Places() {
    static const std::vector<Place> places = {
        {"back image stretched", BackImage(pbmStretch, false)},
        {"back image tiled", BackImage(pbmTile, false)},
        {"back image centred", BackImage(pbmCenter, false)},
        {"back image placed", BackImage(pbmCustom, false)},
        {"back image inside", BackImage(pbmStretch, true)},
        {"back wall", [](TChart& C, TLineSeries*, TGraphic* G) { C.BackWall()->Picture()->SetGraphic(G); }},
        {"title",
         [](TChart& C, TLineSeries*, TGraphic* G) {
             C.Title()->SetCaption(QStringLiteral("A title over a picture"));
             C.Title()->Font()->SetSize(20);
             C.Title()->SetTransparent(false);
             C.Title()->Picture()->SetGraphic(G);
         }},
        {"title's letters",
         [](TChart& C, TLineSeries*, TGraphic* G) {
             C.Title()->SetCaption(QStringLiteral("WMW"));
             C.Title()->Font()->SetSize(40);
             C.Title()->Font()->SetStyle(TFontStyles{fsBold});
             C.Title()->Font()->Picture()->SetGraphic(G);
         }},
        {"legend",
         [](TChart& C, TLineSeries*, TGraphic* G) {
             C.Legend()->SetVisible(true);
             C.Legend()->Font()->SetSize(16);
             C.Legend()->Picture()->SetGraphic(G);
         }},
        {"axis title",
         [](TChart& C, TLineSeries*, TGraphic* G) {
             C.BottomAxis()->Title()->SetCaption(QStringLiteral("Values of it"));
             C.BottomAxis()->Title()->Font()->SetSize(20);
             C.BottomAxis()->Title()->SetTransparent(false);
             C.BottomAxis()->Title()->Picture()->SetGraphic(G);
         }},
        {"marks",
         [](TChart& C, TLineSeries* S, TGraphic* G) {
             // Room above the highest point: every mark lies inside the chart.
             C.LeftAxis()->SetMinMax(0, 75);
             C.BottomAxis()->SetMinMax(-1, 12);
             S->Marks()->SetVisible(true);
             S->Marks()->Font()->SetSize(14);
             S->Marks()->Picture()->SetGraphic(G);
         }},
        {"annotation", Annotation(fosRectangle)},
        {"annotation in an ellipse", Annotation(fosEllipse)},
        {"left wall in 3-D",
         [](TChart& C, TLineSeries*, TGraphic* G) {
             C.SetView3D(true);
             C.SetChart3DPercent(60);
             C.LeftWall()->Picture()->SetGraphic(G);
         }},
        {"image tool",
         [](TChart& C, TLineSeries* S, TGraphic* G) {
             auto* t = new TChartImageTool(&C);
             t->SetParentChart(&C);
             t->SetSeries(S);
             t->Picture()->SetGraphic(G);
         }},
        {"colour band",
         [](TChart& C, TLineSeries*, TGraphic* G) {
             auto* b = new TColorBandTool(&C);
             b->SetParentChart(&C);
             b->SetAxis(C.LeftAxis());
             b->SetStartValue(20);
             b->SetEndValue(45);
             b->Picture()->SetGraphic(G);
         }},
    };
    return places;
}

// A bar series filled with a brush picture (a two-colour pattern or a texture), the legend
// shown, over a transparent back wall.
struct BrushCase {
    const char* Name;
    std::function<QImage()> Image;
};

const BrushCase kBrushes[] = {
    {"pattern",
     [] {
         QImage img(8, 8, QImage::Format_RGB32);
         for (int y = 0; y < 8; ++y)
             for (int x = 0; x < 8; ++x)
                 img.setPixel(x, y, (x + y) % 4 < 2 ? qRgb(0, 0, 160) : qRgb(230, 230, 80));
         return img;
     }},
    {"texture",
     [] {
         QImage img(32, 32, QImage::Format_RGB32);
         for (int y = 0; y < 32; ++y)
             for (int x = 0; x < 32; ++x)
                 img.setPixel(x, y, qRgb(40 + 6 * x, 90 + 4 * y, 160 - 3 * (x + y) / 2));
         return img;
     }},
};

void PatternedBars(TChart& C, const BrushCase& Brush) {
    C.Legend()->SetVisible(true);
    C.BackWall()->SetTransparent(true);
    auto* s = new TBarSeries(&C);
    s->SetParentChart(&C);
    s->SetSeriesColor(clRed);
    s->SetColorEachPoint(false);
    for (double v : {30.0, 80.0, 55.0, 95.0})
        s->Add(v);
    TBitmap picture;
    picture.SetImage(Brush.Image(), pf24bit);
    s->Brush()->Image()->SetGraphic(&picture);
}

void BaseChart(TChart& C) {
    C.SetBounds(0, 0, kW, kH);
    C.SetView3D(false);
    C.Legend()->SetVisible(false);
    C.SetColor(TColor(0x0080FF));
    // wmf2gd fills the gaps of a dotted line white on any background.
    C.LeftAxis()->Grid()->SetVisible(false);
    C.BottomAxis()->Grid()->SetVisible(false);
}

// How far a reading lies from the screen: pixels of the screen whose colour shows nowhere
// within two pixels of their place in the reading, and pixels of the reading white or
// black with nothing near white or black within two pixels of their place on the screen
// (text in another face and edges a pixel over find theirs).
struct Apart {
    int Off = 0, White = 0, Black = 0;
};

bool IsWhite(QRgb C) {
    return qRed(C) > 235 && qGreen(C) > 235 && qBlue(C) > 235;
}

bool IsBlack(QRgb C) {
    return std::max({qRed(C), qGreen(C), qBlue(C)}) < 30;
}

bool Near(QRgb A, QRgb B) {
    return std::abs(qRed(A) - qRed(B)) <= 60 && std::abs(qGreen(A) - qGreen(B)) <= 60 &&
           std::abs(qBlue(A) - qBlue(B)) <= 60;
}

// Some pixel of Img within two pixels of X, Y is Like.
bool Around(const QImage& Img, int X, int Y, const std::function<bool(QRgb)>& Like) {
    for (int y = std::max(0, Y - 2); y <= std::min(Img.height() - 1, Y + 2); ++y)
        for (int x = std::max(0, X - 2); x <= std::min(Img.width() - 1, X + 2); ++x)
            if (Like(Img.pixel(x, y))) return true;
    return false;
}

Apart Compare(const QImage& Screen, const QImage& Read) {
    const QImage a = Screen.convertToFormat(QImage::Format_RGB32), b = Read.convertToFormat(QImage::Format_RGB32);
    Apart out;
    const auto whitish = [](QRgb C) { return std::min({qRed(C), qGreen(C), qBlue(C)}) >= 200; };
    const auto darkish = [](QRgb C) { return std::max({qRed(C), qGreen(C), qBlue(C)}) <= 90; };
    // The panel's frame on the picture's edge is left out: readers put it a pixel in or out.
    for (int y = 2; y < std::min(a.height(), b.height()) - 2; ++y)
        for (int x = 2; x < std::min(a.width(), b.width()) - 2; ++x) {
            const QRgb s = a.pixel(x, y), r = b.pixel(x, y);
            if (!Around(b, x, y, [s](QRgb C) { return Near(s, C); })) ++out.Off;
            if (IsWhite(r) && !Around(a, x, y, whitish)) ++out.White;
            if (IsBlack(r) && !Around(a, x, y, darkish)) ++out.Black;
        }
    return out;
}

// One reading of a chart's metafile file.
struct Reading {
    std::string Way;
    QImage Image;
    bool Blends;
    bool Platform;
};

class PicturesOnFiles : public ::testing::Test {
protected:
    // The chart saved as EMF and WMF files, each read by the platform and by an outside
    // reader when it is installed.
    std::vector<Reading> Read(TChart& Chart, const std::string& Name) {
        std::vector<Reading> out;
        for (bool enhanced : {true, false}) {
            const std::string format = enhanced ? "EMF" : "WMF";
            TMemoryStream file;
            Chart.SaveMetafileToStream(enhanced, TRect{0, 0, kW, kH}, &file);
            out.push_back({format + " read by the platform", PlayedBack(file), enhanced, true});
            const QString reader = enhanced ? "emf2svg-conv" : "wmf2gd";
            if (!HasMetafileTools({reader, "rsvg-convert"})) continue;
            const QByteArray data(static_cast<const char*>(file.Memory()), int(file.Size()));
            const QImage read = ReadWithTool(data, reader, dir.path(), QString::fromStdString(Name), kW, kH);
            if (!read.isNull()) out.push_back({format + " read by " + reader.toStdString(), read, enhanced, false});
        }
        return out;
    }

    // Each reading of Chart against its screen; the worst case of Group is kept for the
    // screenshot. Alpha: what of the picture a Windows metafile shows wholly or not at all.
    // Tiled: a pattern, which outside readers may tile from another origin than the
    // device's.
    void Check(TChart& Chart, const std::string& Name, const std::string& Group, Partly Alpha, bool Tiled) {
        std::unique_ptr<TBitmap> shot(Chart.TeeCreateBitmap(clWhite, TRect{0, 0, kW, kH}, pf24bit));
        const QImage screen = shot->Image().convertToFormat(QImage::Format_RGB32);
        const std::vector<Reading> readings = Read(Chart, std::to_string(++count));
        int worstOff = 0;
        for (const Reading& r : readings) {
            const Apart a = Compare(screen, r.Image);
            // Pixels of text in another face or size, and edges drawn a pixel over.
            // Pixels of text in another face and of edges beyond two pixels; twice as many for
            // a smoothed edge stretched onto a picture cut sharp in a Windows metafile, and for
            // the outside readers, which smooth a picture as they stretch it.
            const int off = r.Platform && (r.Blends || Alpha == Partly::None) ? kW * kH / 50 : kW * kH / 25;
            if ((r.Blends || Alpha != Partly::Whole) && (r.Platform || !Tiled)) {
                EXPECT_LE(a.Off, off) << Name << ", " << r.Way;
            }
            // wmf2gd rings its letters in white.
            const int stray = r.Platform ? kW * kH / 400 : kW * kH / 160;
            EXPECT_LE(a.White, stray) << Name << ", " << r.Way << ": white where the screen shows colour";
            EXPECT_LE(a.Black, stray) << Name << ", " << r.Way << ": black where the screen shows colour";
            worstOff = std::max(worstOff, a.Off + 10 * (a.White + a.Black));
        }
        if (worstOff >= worst[Group].first) {
            QImage strip(kW * int(1 + readings.size()), kH, QImage::Format_RGB32);
            strip.fill(Qt::white);
            QPainter p(&strip);
            p.drawImage(0, 0, screen);
            for (std::size_t i = 0; i < readings.size(); ++i)
                p.drawImage(kW * int(i + 1), 0, readings[i].Image);
            worst[Group] = {worstOff, strip};
        }
    }

    void TearDown() override {
        const QString folder = qEnvironmentVariable("ORVO_SCREENSHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        for (const auto& [group, shot] : worst) {
            QString file = QString::fromStdString("metafile " + group + ".png");
            file.replace(' ', '-').replace('\'', QString());
            shot.second.save(folder + "/" + file);
        }
    }

    QTemporaryDir dir;
    int count = 0;
    std::map<std::string, std::pair<int, QImage>> worst;
};

} // namespace

TEST_F(PicturesOnFiles, EachPlaceShowsEachKindAsTheScreenDoes) {
    for (const Place& place : Places()) {
        for (const PictureKind& kind : Kinds()) {
            TChart chart(nullptr);
            BaseChart(chart);
            TLineSeries* line = RedLine(chart);
            const std::unique_ptr<TGraphic> picture = kind.Make();
            place.Put(chart, line, picture.get());
            Check(chart, std::string(place.Name) + ", " + kind.Name, place.Name, kind.Alpha, false);
        }
    }
}

TEST_F(PicturesOnFiles, BrushPatternsAndTexturesShowAsOnTheScreen) {
    for (const BrushCase& brush : kBrushes) {
        TChart chart(nullptr);
        BaseChart(chart);
        PatternedBars(chart, brush);
        Check(chart, std::string("bars with a ") + brush.Name, std::string("bars with a ") + brush.Name, Partly::None,
              true);
    }
}
