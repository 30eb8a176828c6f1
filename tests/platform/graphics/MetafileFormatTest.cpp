// Metafiles written as enhanced (.emf) and placeable Windows (.wmf) metafiles: read by
// independent readers (emf2svg-conv, wmf2svg) whose SVG is rendered to pixels, played
// back by the platform itself, and malformed files refused.
#include "GraphicsTestSupport.h"
#include "MetafileTestSupport.h"

#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/MetafileReaders.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace platform::detail;

namespace {

constexpr int kW = 200, kH = 100;

// A picture with every kind of drawing the chart does: filled rectangle, ellipse, thick
// polyline, polygon, text and a bitmap, on a white background.
void DrawFigure(TCanvas* C) {
    C->Brush()->SetColor(clWhite);
    C->Pen()->SetStyle(psClear);
    C->Rectangle(0, 0, kW + 1, kH + 1);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(clRed);
    C->Rectangle(10, 10, 60, 50);
    C->Brush()->SetColor(clBlue);
    C->Ellipse(70, 10, 130, 50);
    C->Pen()->SetColor(clLime);
    C->Pen()->SetWidth(5);
    const TPoint line[] = {{10, 80}, {60, 80}, {60, 95}};
    C->Polyline(line, 3);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetColor(clYellow);
    const TPoint triangle[] = {{140, 10}, {190, 10}, {165, 50}};
    C->Polygon(triangle, 3);
    C->Brush()->SetStyle(bsClear);
    C->Font()->SetName("DejaVu Sans");
    C->Font()->SetColor(clBlack);
    C->Font()->SetSize(14);
    // An odd number of characters: the Windows format pads such a text to whole words.
    C->TextOut(80, 65, "WWW");
    TBitmap pic;
    pic.SetSize(20, 20);
    pic.Canvas()->Brush()->SetColor(clFuchsia);
    pic.Canvas()->FillRect(Rect(0, 0, 20, 20));
    pic.Canvas()->Brush()->SetColor(clAqua);
    pic.Canvas()->FillRect(Rect(10, 0, 20, 20));
    C->StretchDraw(Rect(150, 60, 190, 90), &pic);
}

struct Probe {
    int X, Y;
    TColor Color;
    const char* What;
    bool Bitmap = false;
};
// Points well inside each shape, away from edges that antialiasing may soften.
const Probe kProbes[] = {
    {35, 30, clRed, "rectangle"},
    {100, 30, clBlue, "ellipse"},
    {35, 80, clLime, "polyline"},
    {165, 22, clYellow, "polygon"},
    {157, 75, clFuchsia, "bitmap left", true},
    {182, 75, clAqua, "bitmap right", true},
    {5, 5, clWhite, "background"},
    {100, 5, clWhite, "above ellipse"},
};
// The edges: the outline's outermost pixels and the ones just outside them, so that a
// shape drawn a pixel smaller or larger shows. Readers smooth edges, and each puts them half a
// pixel its own way: for them the shapes' widths across count instead (InkAcross).
const Probe kEdgeProbes[] = {
    {10, 30, clBlack, "rectangle's left edge"},   {9, 30, clWhite, "left of the rectangle"},
    {59, 30, clBlack, "rectangle's right edge"},  {60, 30, clWhite, "right of the rectangle"},
    {35, 10, clBlack, "rectangle's top edge"},    {35, 9, clWhite, "above the rectangle"},
    {35, 49, clBlack, "rectangle's bottom edge"}, {35, 50, clWhite, "below the rectangle"},
    {70, 30, clBlack, "ellipse's left edge"},     {69, 30, clWhite, "left of the ellipse"},
    {129, 30, clBlack, "ellipse's right edge"},   {130, 30, clWhite, "right of the ellipse"},
    {100, 10, clBlack, "ellipse's top edge"},     {100, 9, clWhite, "above the ellipse"},
    {100, 49, clBlack, "ellipse's bottom edge"},  {100, 50, clWhite, "below the ellipse"},
};

TMetafile* MakeFigure(bool Enhanced) {
    TMetafile* meta = NewMetafile(Enhanced, kW, kH);
    {
        TMetafileCanvas mc(meta, nullptr);
        DrawFigure(&mc);
    }
    return meta;
}

// The figure with a wide dotted line beside the text: an enhanced file holds its dots as
// one record of several lines.
TMetafile* MakeDottedFigure(bool Enhanced) {
    TMetafile* meta = NewMetafile(Enhanced, kW, kH);
    {
        TMetafileCanvas mc(meta, nullptr);
        DrawFigure(&mc);
        LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
        mc.Pen()->SetHandle(ExtCreatePen(PS_GEOMETRIC | PS_DOT, 3, &lb, 0, nullptr));
        mc.MoveTo(70, 55);
        mc.LineTo(190, 55);
    }
    return meta;
}

// Dark pixels on the text's line between two columns.
int DarkIn(const QImage& Img, int X0, int X1) {
    int dark = 0;
    for (int y = 66; y < 88; ++y)
        for (int x = X0; x < X1; ++x)
            dark += qGray(Img.pixel(x, y)) < 100;
    return dark;
}

// The width in pixels of what is drawn along a row (Across) or a column between two
// places, each pixel counted by how far it is from white: edges a reader smooths count in
// part, so the width holds to a fraction of a pixel wherever the reader puts the edges.
double InkAcross(const QImage& Img, bool Across, int At, int From, int To) {
    double ink = 0;
    for (int i = From; i < To; ++i) {
        const QRgb c = Across ? Img.pixel(i, At) : Img.pixel(At, i);
        ink += (255 - std::min({qRed(c), qGreen(c), qBlue(c)})) / 255.0;
    }
    return ink;
}
struct Width {
    bool Across;
    int At, From, To;
    // Each reader's: emf2svg-conv strokes an ellipse on its box's edges and wmf2svg half a
    // pixel inside them, so their ellipses are a pixel and half a pixel wider than the
    // screen's (60 by 40).
    double Emf, Wmf;
    const char* What;
};
// The rectangle (10, 10, 60, 50) and the ellipse (70, 10, 130, 50) through their middles.
const Width kWidths[] = {
    {true, 30, 0, 65, 50, 50, "rectangle across"},
    {false, 35, 0, 60, 40, 40, "rectangle down"},
    {true, 30, 65, 137, 61, 60.5, "ellipse across"},
    {false, 100, 0, 60, 41, 40.5, "ellipse down"},
};

bool Near(QRgb A, TColor B) {
    const QRgb b = qRgb(int(B & 0xFF), int((B >> 8) & 0xFF), int((B >> 16) & 0xFF));
    return std::abs(qRed(A) - qRed(b)) < 64 && std::abs(qGreen(A) - qGreen(b)) < 64 &&
           std::abs(qBlue(A) - qBlue(b)) < 64;
}

} // namespace

TEST(MetafileFormats, TheRecordingItselfShowsTheFigure) {
    std::unique_ptr<TMetafile> meta(MakeFigure(true));
    DrawingSurface s(kW, kH);
    s.C()->Draw(0, 0, meta.get());
    for (const Probe& p : kProbes)
        EXPECT_EQ(s.At(p.X, p.Y), p.Color) << p.What;
    for (const Probe& p : kEdgeProbes)
        EXPECT_EQ(s.At(p.X, p.Y), p.Color) << p.What;
}

TEST(MetafileFormats, IndependentReadersSeeTheFigure) {
    if (!HasMetafileTools({"emf2svg-conv", "wmf2svg", "rsvg-convert"}))
        GTEST_SKIP() << "metafile readers missing";
    QTemporaryDir dir;
    for (bool enhanced : {true, false}) {
        std::unique_ptr<TMetafile> meta(MakeFigure(enhanced));
        const QByteArray data = MetafileBytes(meta.get());
        const QString ext = enhanced ? "emf" : "wmf";
        const QString file = dir.filePath("figure." + ext), svg = dir.filePath(ext + ".svg"),
                      png = dir.filePath(ext + ".png");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        f.close();
        const QStringList command = enhanced ? QStringList{"emf2svg-conv", "-i", file, "-o", svg}
                                             : QStringList{"wmf2svg", "--inline", "-o", svg, file};
        const QImage img = ConvertMetafile(command, svg, png, kW, kH);
        ASSERT_FALSE(img.isNull()) << ext.toStdString();
        ASSERT_EQ(img.size(), QSize(kW, kH));
        for (const Probe& p : kProbes) {
            // wmf2svg moves an image by its offset twice (its position and a transform
            // both hold it): there the bitmap is checked by its size in the SVG instead.
            if (p.Bitmap && !enhanced) continue;
            EXPECT_TRUE(Near(img.pixel(p.X, p.Y), p.Color))
                << ext.toStdString() << " " << p.What << " " << std::hex << img.pixel(p.X, p.Y);
        }
        for (const Width& w : kWidths)
            EXPECT_NEAR(InkAcross(img, w.Across, w.At, w.From, w.To), enhanced ? w.Emf : w.Wmf, 0.75)
                << ext.toStdString() << " " << w.What;
        if (!enhanced) {
            QFile f(svg);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            const QRegularExpression image(
                R"re(<image x="([\d.]+)" y="([\d.]+)" width="([\d.]+)" height="([\d.]+)")re");
            const QRegularExpressionMatch m = image.match(text);
            ASSERT_TRUE(m.hasMatch()) << "wmf bitmap";
            EXPECT_NEAR(m.captured(1).toDouble(), 150, 1);
            EXPECT_NEAR(m.captured(2).toDouble(), 60, 1);
            EXPECT_NEAR(m.captured(3).toDouble(), 40, 1);
            EXPECT_NEAR(m.captured(4).toDouble(), 30, 1);
        }
        // The text is there, all of it: dark pixels on its line in its first and last
        // character (the text's top is at 65; each "W" some 18 pixels wide).
        EXPECT_GT(DarkIn(img, 80, 95), 20) << ext.toStdString() << " text start";
        EXPECT_GT(DarkIn(img, 115, 132), 20) << ext.toStdString() << " text end";
    }
}

TEST(MetafileFormats, PlatformReadsBothBackAtTheirSize) {
    for (bool enhanced : {true, false}) {
        std::unique_ptr<TMetafile> meta(MakeFigure(enhanced));
        const QByteArray data = MetafileBytes(meta.get());
        EXPECT_EQ(data.left(4), enhanced ? QByteArray("\x01\0\0\0", 4) : QByteArray("\xD7\xCD\xC6\x9A", 4));
        TMemoryStream ms;
        ms.WriteBuffer(data.constData(), int(data.size()));
        ms.SetPosition(0);
        TMetafile back;
        back.SetEnhanced(!enhanced);
        back.LoadFromStream(&ms);
        EXPECT_EQ(back.Enhanced(), enhanced);
        EXPECT_EQ(back.Width(), kW);
        EXPECT_EQ(back.Height(), kH);
        DrawingSurface s(kW, kH);
        s.C()->Draw(0, 0, &back);
        for (const Probe& p : kProbes)
            EXPECT_EQ(s.At(p.X, p.Y), p.Color) << (enhanced ? "emf " : "wmf ") << p.What;
        for (const Probe& p : kEdgeProbes)
            EXPECT_EQ(s.At(p.X, p.Y), p.Color) << (enhanced ? "emf " : "wmf ") << p.What;
        const QImage img = s.bmp->Image();
        EXPECT_GT(DarkIn(img, 80, 95), 20) << (enhanced ? "emf" : "wmf") << " text start";
        EXPECT_GT(DarkIn(img, 115, 132), 20) << (enhanced ? "emf" : "wmf") << " text end";
    }
}

namespace {

// Red filling the whole picture through an elliptic clip region, and a dotted line below
// it: what an ellipse clips must stay clipped, and the dots dotted.
TMetafile* MakeClippedFigure(bool Enhanced) {
    TMetafile* meta = NewMetafile(Enhanced, kW, kH);
    {
        TMetafileCanvas mc(meta, nullptr);
        WhitePaper(&mc, kW, kH);
        HRGN rgn = CreateEllipticRgn(20, 10, 120, 70);
        SelectClipRgn(mc.Handle(), rgn);
        DeleteObject(rgn);
        mc.Brush()->SetColor(clRed);
        mc.FillRect(Rect(0, 0, kW, kH));
        SelectClipRgn(mc.Handle(), nullptr);
        mc.Pen()->SetStyle(psDot);
        mc.Pen()->SetColor(clBlack);
        mc.MoveTo(10, 90);
        mc.LineTo(190, 90);
    }
    return meta;
}

struct ClipProbe {
    int X, Y;
    TColor Color;
    const char* What;
};
const ClipProbe kClipProbes[] = {
    {70, 40, clRed, "middle of the ellipse"},
    {24, 14, clWhite, "corner of the ellipse's bounds"},
    {116, 66, clWhite, "other corner of the bounds"},
    {160, 40, clWhite, "right of the ellipse"},
};

// Pixels on the dotted line's row that are black, of the 180 it spans (its gaps take the
// background colour, the red the canvas last filled with).
int DarkOnLine(const QImage& Img) {
    int dark = 0;
    for (int x = 10; x < 190; ++x) {
        const QRgb c = Img.pixel(x, 90);
        dark += qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
    }
    return dark;
}

} // namespace

TEST(MetafileFormats, ClipOutlinesAndPenStylesReachTheFile) {
    const bool tools = HasMetafileTools({"emf2svg-conv", "wmf2svg", "rsvg-convert"});
    QTemporaryDir dir;
    for (bool enhanced : {true, false}) {
        const std::string ext = enhanced ? "emf" : "wmf";
        std::unique_ptr<TMetafile> meta(MakeClippedFigure(enhanced));
        const QByteArray data = MetafileBytes(meta.get());
        // The records: the clip outline as a clip path (enhanced), the dotted pen dotted.
        bool clipPath = false, dottedPen = false;
        if (enhanced) {
            for (const MetaRecord& r : EmfRecords(data)) {
                clipPath |= r.Type == 67; // select clip path
                dottedPen |= r.Type == 38 && (MetaU32(r.Data, 4) & 0xF) == 2;
            }
            EXPECT_TRUE(clipPath) << "no clip path record";
        } else {
            for (const MetaRecord& r : WmfRecords(data))
                dottedPen |= r.Type == 0x02FA && (uchar(r.Data[0]) & 0xF) == 2;
        }
        EXPECT_TRUE(dottedPen) << ext << " no dotted pen";

        // Played back by the platform.
        DrawingSurface s = PlayedMetafile(data, kW, kH);
        for (const ClipProbe& p : kClipProbes)
            EXPECT_EQ(s.At(p.X, p.Y), p.Color) << ext << " played back: " << p.What;
        const int playedDots = DarkOnLine(s.bmp->Image());
        EXPECT_GT(playedDots, 40) << ext;
        EXPECT_LT(playedDots, 140) << ext << " dotted line drawn solid";

        // Read by an independent reader.
        if (!tools) continue;
        const QString file = dir.filePath(QString::fromStdString("clip." + ext)),
                      svg = dir.filePath(QString::fromStdString(ext + ".svg")),
                      png = dir.filePath(QString::fromStdString(ext + ".png"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        f.close();
        const QImage img = ConvertMetafile(enhanced ? QStringList{"emf2svg-conv", "-i", file, "-o", svg}
                                                    : QStringList{"wmf2svg", "--inline", "-o", svg, file},
                                           svg, png, kW, kH);
        ASSERT_FALSE(img.isNull()) << ext;
        for (const ClipProbe& p : kClipProbes)
            EXPECT_TRUE(Near(img.pixel(p.X, p.Y), p.Color))
                << ext << " reader: " << p.What << " " << std::hex << img.pixel(p.X, p.Y);
        // The reader dashes the line (its pixels depend on the caps it picks for dots).
        QFile svgFile(svg);
        ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(svgFile.readAll());
        EXPECT_TRUE(text.contains(QRegularExpression(R"re(stroke-dasharray(="|:)\s*[0-9])re")))
            << ext << " reader: dotted line drawn solid";
    }
    // The checks above ran: the test passed on what it could read, and says what it could not.
    if (!tools) std::cout << "[ NOTE     ] emf2svg-conv, wmf2svg or rsvg-convert missing: only played back\n";
}

// A solid wide pen keeps the ends and joins it was made with in both formats' pen records:
// a reader draws its line's ends and corners from them.
TEST(MetafileFormats, AWidePenKeepsItsEndsAndJoins) {
    const std::vector<std::pair<DWORD, std::string>> pens = {
        {PS_ENDCAP_FLAT | PS_JOIN_MITER, "flat ends, mitred joins"},
        {PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, "square ends, bevelled joins"},
        {PS_ENDCAP_FLAT | PS_JOIN_BEVEL, "flat ends, bevelled joins"},
        {PS_ENDCAP_SQUARE | PS_JOIN_MITER, "square ends, mitred joins"},
        {PS_ENDCAP_ROUND | PS_JOIN_ROUND, "round ends and joins"}};
    for (const auto& [ends, name] : pens)
        for (bool enhanced : {true, false}) {
            SCOPED_TRACE(name + (enhanced ? " in EMF" : " in WMF"));
            std::unique_ptr<TMetafile> meta(NewMetafile(enhanced, 60, 40));
            {
                TMetafileCanvas mc(meta.get(), nullptr);
                LOGBRUSH lb{BS_SOLID, RGB(0, 0, 255), 0};
                mc.Pen()->SetHandle(ExtCreatePen(PS_GEOMETRIC | PS_SOLID | ends, 4, &lb, 0, nullptr));
                const TPoint corner[3] = {{10, 30}, {30, 10}, {50, 30}};
                Polyline(mc.Handle(), corner, 3);
            }
            const QByteArray data = MetafileBytes(meta.get());
            // The pen's style as the file holds it (the ends and joins in bits 8 to 15).
            std::vector<quint32> styles;
            if (enhanced) {
                for (const MetaRecord& r : EmfRecords(data))
                    if (r.Type == 95 && MetaU32(r.Data, 24) == 4)
                        styles.push_back(MetaU32(r.Data, 20)); // ExtCreatePen
            } else {
                for (const MetaRecord& r : WmfRecords(data))
                    if (r.Type == 0x02FA && uchar(r.Data[2]) == 4) // CreatePenIndirect
                        styles.push_back(quint32(uchar(r.Data[0]) | (uchar(r.Data[1]) << 8)));
            }
            ASSERT_EQ(styles.size(), 1u) << "one pen four pixels wide";
            EXPECT_EQ(styles[0] & 0xFF0F, ends | PS_SOLID) << std::hex << styles[0];
        }
}

TEST(MetafileFormats, MalformedFilesAreRefused) {
    for (bool enhanced : {true, false}) {
        std::unique_ptr<TMetafile> meta(MakeDottedFigure(enhanced));
        const QByteArray good = MetafileBytes(meta.get());
        std::vector<std::pair<const char*, QByteArray>> bad;
        bad.push_back({"cut in the header", good.left(enhanced ? 60 : 30)});
        bad.push_back({"cut in the records", good.left(good.size() / 2)});
        bad.push_back({"no end record", good.left(good.size() - (enhanced ? 20 : 6))});
        QByteArray zeroSize = good;
        // The first record after the headers claims a size of 0.
        const int first = enhanced ? 108 + 4 : 40;
        zeroSize.replace(first, 4, QByteArray(4, '\0'));
        bad.push_back({"record of size 0", zeroSize});
        QByteArray huge = good;
        huge.replace(first, 4, QByteArray("\xFF\xFF\xFF\x7F", 4));
        bad.push_back({"record past the end", huge});
        // Fields inside records: counts and sizes that claim more than the record holds.
        struct Field {
            const char* What;
            quint32 Type;
            int Offset; // from the record's parameters
            QByteArray Value;
        };
        const std::vector<Field> fields =
            enhanced
                ? std::vector<Field>{{"text longer than its record", 84, 36, QByteArray("\xFF\x7F\0\0", 4)},
                                     {"text string past its record", 84, 40, QByteArray("\0\xFF\0\0", 4)},
                                     {"polygon of more points than held", 86, 16,
                                      QByteArray("\0\0\x01\0", 4)},
                                     {"lines of more points than held", 90, 20, QByteArray("\0\0\x01\0", 4)},
                                     {"a line of a point more than the lines hold", 90, 24,
                                      QByteArray("\x03\0\0\0", 4)},
                                     {"bitmap bits past the record", 81, 52, QByteArray("\0\0\x10\0", 4)},
                                     {"bitmap header past the record", 81, 40, QByteArray("\0\0\x10\0", 4)}}
                : std::vector<Field>{
                      {"text longer than its record", 0x0A32, 4, QByteArray("\x30\x75", 2)},
                      {"polygon of more points than held", 0x0324, 0, QByteArray("\x30\x75", 2)}};
        const std::vector<MetaRecord> records = enhanced ? EmfRecords(good) : WmfRecords(good);
        for (const Field& field : fields) {
            const auto r = std::find_if(records.begin(), records.end(),
                                        [&](const MetaRecord& m) { return m.Type == field.Type; });
            ASSERT_NE(r, records.end()) << field.What;
            QByteArray damaged = good;
            damaged.replace(r->At + (enhanced ? 8 : 6) + field.Offset, field.Value.size(), field.Value);
            bad.push_back({field.What, damaged});
        }
        for (const auto& [what, data] : bad) {
            TMemoryStream ms;
            ms.WriteBuffer(data.constData(), int(data.size()));
            ms.SetPosition(0);
            TMetafile back;
            EXPECT_THROW(back.LoadFromStream(&ms), EInvalidGraphic) << (enhanced ? "emf " : "wmf ") << what;
            EXPECT_TRUE(back.Empty());
        }
    }
}
