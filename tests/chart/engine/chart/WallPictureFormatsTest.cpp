// A picture on a chart paints the same whatever pixel format holds it, in the colours it holds:
// every format a bitmap file loads as (one bit a pixel up to 32), and the PNG and JPEG pictures,
// drawn on each wall, on the back and behind the chart, in a 2-D, an orthogonal and a rotated
// view, stretched and not, smaller and larger than the plane, gives the pixels of the same
// picture held in 24 bits, on a bitmap and through a recorded metafile alike; and the 24-bit
// picture shows the colours it holds, whatever the canvas holds.
#include "LayoutTestSupport.h"

#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngImage.h"
#include "tests/chart/engine/PictureTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// White stripes between colours whose red and blue differ, none of them another's with red and
// blue swapped, so that a pixel read from the wrong place, in the wrong layout or with its
// channels swapped shows. One bit a pixel keeps the white ones and turns the rest black.
TColor WallPatternColour(int x, int y) {
    if ((x / 2 + y / 3) % 2 == 0) return clWhite;
    static const TColor colours[] = {clBlack, clRed, clMaroon, clOlive, clYellow, clGreen};
    return colours[(x + 2 * y) % 6];
}

std::unique_ptr<TBitmap> PatternBitmap(int Width, int Height) {
    auto b = std::make_unique<TBitmap>();
    b->SetPixelFormat(pf24bit);
    b->SetSize(Width, Height);
    for (int y = 0; y < Height; ++y) {
        auto* row = static_cast<Byte*>(b->ScanLine(y));
        for (int x = 0; x < Width; ++x) {
            const TColor c = WallPatternColour(x, y);
            row[3 * x] = GetBValue(c);
            row[3 * x + 1] = GetGValue(c);
            row[3 * x + 2] = GetRValue(c);
        }
    }
    return b;
}

// The pattern saved as a bitmap file of the format and read back, as a user's file loads.
std::unique_ptr<TGraphic> BitmapOfFormat(TPixelFormat Format, int Width, int Height) {
    std::unique_ptr<TBitmap> source = PatternBitmap(Width, Height);
    source->SetPixelFormat(Format);
    TMemoryStream file;
    source->SaveToStream(&file);
    file.SetPosition(0);
    auto loaded = std::make_unique<TBitmap>();
    loaded->LoadFromStream(&file);
    return loaded;
}

std::unique_ptr<TGraphic> PngPicture(int Width, int Height) {
    auto png = std::make_unique<TPngImage>();
    png->Assign(PatternBitmap(Width, Height).get());
    return png;
}

std::unique_ptr<TGraphic> JpegPicture(int Width, int Height) {
    std::unique_ptr<TBitmap> pattern = PatternBitmap(Width, Height);
    TJPEGImage encoded;
    encoded.Assign(pattern.get());
    TMemoryStream file;
    encoded.SaveToStream(&file);
    file.SetPosition(0);
    auto jpeg = std::make_unique<TJPEGImage>();
    jpeg->LoadFromStream(&file);
    return jpeg;
}

struct TWallPictureFormat {
    const char* Name;
    std::function<std::unique_ptr<TGraphic>(int Width, int Height)> Make;
};

std::function<std::unique_ptr<TGraphic>(int, int)> AsBitmapFile(TPixelFormat Format) {
    return [Format](int w, int h) { return BitmapOfFormat(Format, w, h); };
}

const TWallPictureFormat kWallPictureFormats[] = {
    {"pf1bit", AsBitmapFile(pf1bit)},
    {"pf4bit", AsBitmapFile(pf4bit)},
    {"pf8bit", AsBitmapFile(pf8bit)},
    {"pf15bit", AsBitmapFile(pf15bit)},
    {"pf16bit", AsBitmapFile(pf16bit)},
    {"pf24bit", AsBitmapFile(pf24bit)},
    {"pf32bit", AsBitmapFile(pf32bit)},
    {"PNG", PngPicture},
    {"JPEG", JpegPicture},
};

// The places that take a picture: the side and bottom walls (in 3-D views only, stretched); the
// back, which takes the back wall's own picture or, without one, the chart's back image drawn
// inside the walls; the panel, which takes the back image behind the chart (those three in
// every view, unstretched too); and the title's box and letters, flat whatever the view.
enum class TPicturePlane {
    LeftWall,
    BottomWall,
    RightWall,
    BackWall,
    BackImageInside,
    BackImage,
    Title,
    TitleFont
};

const struct {
    const char* Name;
    TPicturePlane Plane;
} kPicturePlanes[] = {{"left wall", TPicturePlane::LeftWall},
                      {"bottom wall", TPicturePlane::BottomWall},
                      {"right wall", TPicturePlane::RightWall},
                      {"back wall", TPicturePlane::BackWall},
                      {"back image inside", TPicturePlane::BackImageInside},
                      {"back image", TPicturePlane::BackImage},
                      {"title", TPicturePlane::Title},
                      {"title's letters", TPicturePlane::TitleFont}};

enum class TWallView { Flat, Orthogonal, Rotated };

const struct {
    const char* Name;
    TWallView View;
} kWallViews[] = {
    {"2-D", TWallView::Flat}, {"orthogonal", TWallView::Orthogonal}, {"rotated", TWallView::Rotated}};

bool OnTheBack(TPicturePlane Plane) {
    return Plane == TPicturePlane::BackWall || Plane == TPicturePlane::BackImageInside ||
           Plane == TPicturePlane::BackImage;
}

bool ShowsIn(TPicturePlane Plane, TWallView View) {
    if (Plane == TPicturePlane::Title || Plane == TPicturePlane::TitleFont) return View == TWallView::Flat;
    return View != TWallView::Flat || OnTheBack(Plane);
}

constexpr int kWallChartWidth = 120, kWallChartHeight = 90;

// A chart with its walls, one series on the axes, and Picture on the plane: painted onto a
// bitmap, or Recorded in a metafile (a canvas without pixels) and played back.
QImage PaintWithPicture(TGraphic* Picture, TPicturePlane Plane, TWallView View, TTeeBackImageMode Mode,
                        bool Recorded) {
    TLayoutChart chart(kWallChartWidth, kWallChartHeight);
    chart.SetView3D(View != TWallView::Flat);
    // Deep enough that the side and bottom walls show wide.
    chart.SetChart3DPercent(60);
    if (View == TWallView::Rotated) {
        chart.View3DOptions()->SetOrthogonal(false);
        chart.View3DOptions()->SetRotation(325);
        chart.View3DOptions()->SetElevation(325);
        chart.View3DOptions()->SetPerspective(40);
    }
    chart.Legend()->SetVisible(false);
    chart.AddBoxSeries({1, 3, 2});
    TBackImage* image = nullptr;
    switch (Plane) {
    case TPicturePlane::LeftWall:
        image = chart.LeftWall()->Picture();
        break;
    case TPicturePlane::BottomWall:
        image = chart.BottomWall()->Picture();
        break;
    case TPicturePlane::RightWall:
        chart.RightWall()->SetVisible(true);
        image = chart.RightWall()->Picture();
        break;
    case TPicturePlane::BackWall:
        image = chart.BackWall()->Picture();
        break;
    case TPicturePlane::BackImageInside:
        image = chart.BackImage();
        chart.SetBackImageInside(true);
        break;
    case TPicturePlane::BackImage:
        image = chart.BackImage();
        // The picture shows through the back wall too.
        chart.BackWall()->SetTransparent(true);
        break;
    case TPicturePlane::Title:
        chart.Title()->SetCaption(QStringLiteral("Title"));
        chart.Title()->SetTransparent(false);
        image = chart.Title()->Picture();
        break;
    case TPicturePlane::TitleFont:
        chart.Title()->SetCaption(QStringLiteral("WMW"));
        chart.Title()->Font()->SetSize(36);
        chart.Title()->Font()->SetStyle(TFontStyles{fsBold});
        chart.Title()->Font()->Picture()->SetGraphic(Picture);
        break;
    }
    if (image) {
        image->SetGraphic(Picture);
        image->SetMode(Mode);
    }
    if (!Recorded) {
        chart.Paint();
        return chart.Target.Image().convertToFormat(QImage::Format_RGB32);
    }
    const TRect all{0, 0, kWallChartWidth, kWallChartHeight};
    const std::unique_ptr<TMetafile> recorded(chart.TeeCreateMetafile(true, all));
    TBitmap played;
    played.SetSize(kWallChartWidth, kWallChartHeight);
    played.Canvas()->StretchDraw(all, recorded.get());
    return played.Image().convertToFormat(QImage::Format_RGB32);
}

int PixelsApart(const QImage& A, const QImage& B) {
    int apart = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x)
            if ((A.pixel(x, y) & 0xFFFFFF) != (B.pixel(x, y) & 0xFFFFFF)) ++apart;
    return apart;
}

// Every colour the picture holds shows in Paint as it is held: a picture enlarged onto a plane
// leaves out none of its pixels.
void ExpectOwnColours(const QImage& Paint, const TBitmap& Picture) {
    const QImage picture = Picture.Image().convertToFormat(QImage::Format_RGB32);
    std::set<QRgb> held, shown;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            held.insert(picture.pixel(x, y) | 0xFF000000u);
    for (int y = 0; y < Paint.height(); ++y)
        for (int x = 0; x < Paint.width(); ++x)
            shown.insert(Paint.pixel(x, y) | 0xFF000000u);
    for (QRgb c : held)
        EXPECT_TRUE(shown.count(c)) << "colour " << std::hex << c << " of the picture does not show";
}

// The pictures of every format at one size, each with its pixels in 24 bits. Formats that hold
// the same pixels (most hold the pattern's colours exactly) share one 24-bit picture, painted
// once for all of them.
struct TFormatPictures {
    TFormatPictures(int Width, int Height) {
        for (const auto& format : kWallPictureFormats) {
            Pictures.push_back(format.Make(Width, Height));
            std::unique_ptr<TBitmap> reference = PixelsIn24Bits(Pictures.back().get());
            std::size_t same = 0;
            while (same < References.size() && References[same]->Image() != reference->Image())
                ++same;
            if (same == References.size()) References.push_back(std::move(reference));
            ReferenceOf.push_back(same);
        }
    }
    // The 24-bit picture of the pattern itself.
    const TBitmap& Pattern() const {
        for (std::size_t i = 0; i < Pictures.size(); ++i)
            if (std::string(kWallPictureFormats[i].Name) == "pf24bit") return *References[ReferenceOf[i]];
        throw std::logic_error("no 24-bit format");
    }
    std::vector<std::unique_ptr<TGraphic>> Pictures;
    std::vector<std::unique_ptr<TBitmap>> References;
    std::vector<std::size_t> ReferenceOf;
};

// Paints each format's picture and its 24-bit picture on the plane and expects the same pixels;
// with OwnColours the 24-bit pattern also shows every colour it holds.
void ExpectFormatsPaintAs24Bits(const TFormatPictures& Formats, TPicturePlane Plane, TWallView View,
                                TTeeBackImageMode Mode, bool Recorded, bool OwnColours) {
    std::vector<QImage> expected;
    for (const auto& reference : Formats.References)
        expected.push_back(PaintWithPicture(reference.get(), Plane, View, Mode, Recorded));
    if (OwnColours) {
        SCOPED_TRACE("the 24-bit pattern");
        const TBitmap& pattern = Formats.Pattern();
        for (std::size_t i = 0; i < Formats.References.size(); ++i)
            if (Formats.References[i].get() == &pattern) ExpectOwnColours(expected[i], pattern);
    }
    for (std::size_t i = 0; i < Formats.Pictures.size(); ++i) {
        SCOPED_TRACE(kWallPictureFormats[i].Name);
        const QImage drawn = PaintWithPicture(Formats.Pictures[i].get(), Plane, View, Mode, Recorded);
        EXPECT_EQ(PixelsApart(drawn, expected[Formats.ReferenceOf[i]]), 0);
    }
}

std::string WallCaseName(const char* Plane, const char* View, TTeeBackImageMode Mode) {
    static const char* const modes[] = {"stretched", "tiled", "centred", "custom"};
    return std::string("on the ") + Plane + ", " + View + ", " + modes[int(Mode)];
}

} // namespace

TEST(WallPictureFormats, EveryFormatPaintsAsItsPixelsIn24BitsOnEveryPlane) {
    // Smaller than every plane, and larger than every plane on both sides.
    const struct { int Width, Height; } sizes[] = {{7, 5}, {150, 120}};
    const TTeeBackImageMode modes[] = {pbmStretch, pbmCenter, pbmTile};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
        const TFormatPictures formats(size.Width, size.Height);
        const bool small = size.Width < kWallChartWidth / 4;
        for (const auto& plane : kPicturePlanes)
            for (const auto& view : kWallViews)
                for (TTeeBackImageMode mode : modes) {
                    if (!ShowsIn(plane.Plane, view.View)) continue;
                    if (mode != pbmStretch && !OnTheBack(plane.Plane)) continue;
                    SCOPED_TRACE(WallCaseName(plane.Name, view.Name, mode));
                    // Stretched over the plane, a small picture leaves out none of its pixels (the
                    // letters show only parts of it; a rotated plane shows it at its own size
                    // smaller than it is).
                    const bool whole = small && mode == pbmStretch && plane.Plane != TPicturePlane::TitleFont;
                    ExpectFormatsPaintAs24Bits(formats, plane.Plane, view.View, mode, false, whole);
                }
    }
}

// A canvas without pixels (a recorded metafile) takes the picture as the target draws it, onto a
// rotated plane as one polygon per pixel: the same pixels there, read from every format.
TEST(WallPictureFormats, EveryFormatPaintsAsItsPixelsIn24BitsIntoAMetafile) {
    const TFormatPictures formats(7, 5);
    for (TPicturePlane plane : {TPicturePlane::BackWall, TPicturePlane::BackImage})
        for (const auto& view : kWallViews) {
            SCOPED_TRACE(WallCaseName(plane == TPicturePlane::BackWall ? "back wall" : "back image",
                                      view.Name, pbmStretch));
            ExpectFormatsPaintAs24Bits(formats, plane, view.View, pbmStretch, true, true);
        }
}
