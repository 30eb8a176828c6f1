// A picture tiled over an area: every pixel of the area shows the picture's pixel at its offset
// from the area's top-left corner, whole tiles and the tiles cut at the right and bottom edges
// alike, across the blocks the tiles are drawn in; what the picture leaves transparent and what
// lies outside the area keep the target's own colour. The same on a bitmap, on a recorded
// metafile played back, and (opaque pictures) drawn as onto a depth plane.
#include "chart/engine/panel/PictureTiles.h"
#include "chart/engine/canvas/TeeCanvas.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngImage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr TColor kBackground = clGreen;
// Pixels of this colour are left out of a transparent picture.
constexpr TColor kKey = clFuchsia;

// A picture of Width x Height pixels, its pixel (x, y) of Colour(x, y).
using TPixelsOf = std::function<TColor(int x, int y)>;

QImage TileImageOf(int Width, int Height, const TPixelsOf& Colour, bool KeyIsClear) {
    QImage img(Width, Height, QImage::Format_ARGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const TColor c = Colour(x, y);
            const auto rgb = ColorToRGB(c);
            img.setPixel(
                x, y, KeyIsClear && c == kKey ? 0u : qRgb(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF));
        }
    return img;
}

enum class TTileKind { Opaque, KeyColour, Alpha };

std::unique_ptr<TGraphic> TilePicture(TTileKind Kind, int Width, int Height, const TPixelsOf& Colour) {
    if (Kind == TTileKind::Alpha) {
        auto png = std::make_unique<TPngImage>();
        png->Bitmap()->SetImage(TileImageOf(Width, Height, Colour, true), pf32bit);
        return png;
    }
    auto b = std::make_unique<TBitmap>();
    b->SetImage(TileImageOf(Width, Height, Colour, false), pf24bit);
    if (Kind == TTileKind::KeyColour) {
        b->SetTransparentMode(tmFixed);
        b->SetTransparentColor(kKey);
        b->SetTransparent(true);
    }
    return b;
}

void TileOnto(TCanvas* Target, const TRect& Area, TGraphic* Picture, bool OnDepthPlane = false) {
    TTeeCanvas3D canvas;
    canvas.SetUseBuffer(false);
    canvas.SetCanvas(Target);
    DrawPictureTiles(&canvas, Area, Picture, 0, OnDepthPlane);
}

void FillWithBackground(TBitmap& Target, int Width, int Height) {
    Target.SetSize(Width, Height);
    Target.Canvas()->Brush()->SetColor(kBackground);
    Target.Canvas()->FillRect(TRect{0, 0, Width, Height});
}

// The tiles drawn straight onto a bitmap.
void OnBitmap(TBitmap& Out, int Width, int Height, const TRect& Area, TGraphic* Picture) {
    FillWithBackground(Out, Width, Height);
    TileOnto(Out.Canvas(), Area, Picture);
}

// The tiles drawn pixel by pixel as onto a depth plane, here the plane of a flat canvas.
void OnDepthPlane(TBitmap& Out, int Width, int Height, const TRect& Area, TGraphic* Picture) {
    FillWithBackground(Out, Width, Height);
    TileOnto(Out.Canvas(), Area, Picture, true);
}

// The tiles recorded in a metafile, played back onto a bitmap.
void ThroughMetafile(TBitmap& Out, int Width, int Height, const TRect& Area, TGraphic* Picture) {
    TMetafile meta;
    meta.SetWidth(Width);
    meta.SetHeight(Height);
    {
        TMetafileCanvas recorder(&meta, nullptr);
        TileOnto(&recorder, Area, Picture);
    }
    FillWithBackground(Out, Width, Height);
    Out.Canvas()->Draw(0, 0, &meta);
}

using TTarget = void (*)(TBitmap&, int, int, const TRect&, TGraphic*);

// A depth plane takes a picture's colours without its transparency: opaque pictures only.
const struct {
    const char* Name;
    TTarget Draw;
    bool OpaqueOnly;
} kTileTargets[] = {
    {"bitmap", OnBitmap, false}, {"metafile", ThroughMetafile, false}, {"depth plane", OnDepthPlane, true}};

// The reference: the picture drawn once per tile from the area's top-left corner, clipped to
// the area.
void TileByTile(TBitmap& Out, int Width, int Height, const TRect& Area, TGraphic* Picture) {
    FillWithBackground(Out, Width, Height);
    ClipCanvas(Out.Canvas(), Area);
    for (int y = Area.Top; y < Area.Bottom; y += Picture->Height())
        for (int x = Area.Left; x < Area.Right; x += Picture->Width())
            Out.Canvas()->Draw(x, y, Picture);
    UnClipCanvas(Out.Canvas());
}

} // namespace

TEST(PictureTiles, EveryPixelOfTheAreaShowsThePictureAtItsOffset) {
    // Two by two in four colours, one of them the key colour; three by two (blocks of whole
    // tiles are not a power of two wide); a single pixel.
    const TPixelsOf four = [](int x, int y) {
        static constexpr TColor c[2][2] = {{clRed, clBlue}, {clYellow, kKey}};
        return c[y][x];
    };
    const TPixelsOf sixColours = [](int x, int y) {
        static constexpr TColor c[2][3] = {{clRed, clBlue, clYellow}, {clNavy, clAqua, kKey}};
        return c[y][x];
    };
    const TPixelsOf one = [](int, int) { return clMaroon; };
    struct Case {
        const char* Name;
        TTileKind Kind;
        int Width, Height;
        TPixelsOf Colour;
        int TargetWidth, TargetHeight;
        TRect Area;
    };
    const Case cases[] = {
        // Odd sizes: the last column and row of tiles are cut in half.
        {"opaque 2x2", TTileKind::Opaque, 2, 2, four, 20, 12, TRect{3, 2, 14, 9}},
        {"transparent colour 2x2", TTileKind::KeyColour, 2, 2, four, 20, 12, TRect{3, 2, 14, 9}},
        {"alpha 2x2", TTileKind::Alpha, 2, 2, four, 20, 12, TRect{3, 2, 14, 9}},
        {"picture larger than the area", TTileKind::Opaque, 2, 2, four, 6, 6, TRect{2, 3, 3, 4}},
        {"3x2 over several blocks", TTileKind::Opaque, 3, 2, sixColours, 1200, 4, TRect{1, 1, 1190, 4}},
        {"alpha 3x2 over several blocks", TTileKind::Alpha, 3, 2, sixColours, 1200, 4, TRect{1, 1, 1190, 4}},
        {"1x1 over several blocks", TTileKind::Opaque, 1, 1, one, 1100, 3, TRect{0, 1, 1100, 3}},
    };
    for (const auto& target : kTileTargets)
        for (const Case& c : cases) {
            if (target.OpaqueOnly && c.Kind != TTileKind::Opaque) continue;
            SCOPED_TRACE(std::string(target.Name) + ": " + c.Name);
            auto picture = TilePicture(c.Kind, c.Width, c.Height, c.Colour);
            TBitmap out;
            target.Draw(out, c.TargetWidth, c.TargetHeight, c.Area, picture.get());
            int wrong = 0;
            for (int y = 0; y < c.TargetHeight; ++y)
                for (int x = 0; x < c.TargetWidth; ++x) {
                    TColor expected = kBackground;
                    if (x >= c.Area.Left && x < c.Area.Right && y >= c.Area.Top && y < c.Area.Bottom) {
                        expected = c.Colour((x - c.Area.Left) % c.Width, (y - c.Area.Top) % c.Height);
                        if (expected == kKey && c.Kind != TTileKind::Opaque) expected = kBackground;
                    }
                    const TColor got = out.Canvas()->Pixels(x, y);
                    if (got != expected && ++wrong <= 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << ColorToRGB(got)
                                      << " instead of " << ColorToRGB(expected);
                }
            EXPECT_EQ(wrong, 0);
        }
}

TEST(PictureTiles, SeveralRowsOfBlocksCutAtTheRightAndBottomEdges) {
    // Blocks of whole tiles are about 512 pixels a side: these areas hold two or more rows of
    // blocks, the last one cut at the bottom edge (and a column cut at the right edge), as the
    // picture drawn tile by tile is.
    const TPixelsOf pattern = [](int x, int y) {
        static constexpr TColor c[] = {clRed, clBlue, clYellow, clNavy, clAqua, kKey, clOlive, clTeal};
        return c[(x * 3 + y * 5) % 8];
    };
    struct Case {
        const char* Name;
        TTileKind Kind;
        int Width, Height;
        int TargetWidth, TargetHeight;
        TRect Area;
    };
    const Case cases[] = {
        {"opaque 7x5, two rows and a cut one, one column and a cut one", TTileKind::Opaque, 7, 5, 540, 1050,
         TRect{3, 4, 533, 1047}},
        {"transparent colour 7x5", TTileKind::KeyColour, 7, 5, 540, 1050, TRect{3, 4, 533, 1047}},
        {"alpha 7x5", TTileKind::Alpha, 7, 5, 540, 1050, TRect{3, 4, 533, 1047}},
        {"1x1 in a column of blocks", TTileKind::Opaque, 1, 1, 12, 1300, TRect{2, 1, 10, 1299}},
        {"a tile taller than a block, cut through a tile", TTileKind::Opaque, 3, 600, 12, 1530,
         TRect{1, 5, 11, 1525}},
    };
    for (const auto& target : kTileTargets)
        for (const Case& c : cases) {
            if (target.OpaqueOnly && c.Kind != TTileKind::Opaque) continue;
            SCOPED_TRACE(std::string(target.Name) + ": " + c.Name);
            auto picture = TilePicture(c.Kind, c.Width, c.Height, pattern);
            TBitmap out, expected;
            target.Draw(out, c.TargetWidth, c.TargetHeight, c.Area, picture.get());
            TileByTile(expected, c.TargetWidth, c.TargetHeight, c.Area, picture.get());
            const QImage got = out.Image().convertToFormat(QImage::Format_RGB32);
            const QImage want = expected.Image().convertToFormat(QImage::Format_RGB32);
            int wrong = 0;
            for (int y = 0; y < c.TargetHeight; ++y)
                for (int x = 0; x < c.TargetWidth; ++x)
                    if (got.pixel(x, y) != want.pixel(x, y) && ++wrong <= 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got.pixel(x, y)
                                      << " instead of " << want.pixel(x, y);
            EXPECT_EQ(wrong, 0);
        }
}
