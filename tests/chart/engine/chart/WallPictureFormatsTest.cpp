// A picture on a wall or on the back of a 3-D chart paints the same whatever pixel format holds
// it: every format a bitmap file loads as (one bit a pixel up to 32), and the PNG and JPEG
// pictures, drawn on each plane that takes a picture, in an orthogonal and a rotated view,
// stretched and not, smaller and larger than the plane, gives the pixels of the same picture
// held in 24 bits, on a bitmap and through a recorded metafile alike.
#include "LayoutTestSupport.h"

#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngImage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Black, white and a few colours in stripes, so that a pixel read from the wrong place or in
// the wrong layout shows. One bit a pixel keeps the white ones and turns the rest black.
TColor WallPatternColour(int x, int y) {
    if ((x / 2 + y / 3) % 2 == 0) return clWhite;
    static const TColor colours[] = {clBlack, clRed, clNavy, clOlive, clTeal, clPurple};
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

// The same pixels as a 24-bit bitmap.
std::unique_ptr<TBitmap> In24Bits(TGraphic* Picture) {
    auto b = std::make_unique<TBitmap>();
    if (auto* png = dynamic_cast<TPngImage*>(Picture))
        b->Assign(png->Bitmap());
    else if (auto* jpeg = dynamic_cast<TJPEGImage*>(Picture))
        b->Assign(jpeg->Bitmap());
    else
        b->Assign(Picture);
    b->SetPixelFormat(pf24bit);
    return b;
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

// The planes that take a picture. The back takes the back wall's own picture or, without one,
// the chart's back image drawn inside the walls; those two also take it unstretched.
enum class TPicturePlane { LeftWall, BottomWall, RightWall, BackWall, BackImageInside };

const struct {
    const char* Name;
    TPicturePlane Plane;
} kPicturePlanes[] = {{"left wall", TPicturePlane::LeftWall},
                      {"bottom wall", TPicturePlane::BottomWall},
                      {"right wall", TPicturePlane::RightWall},
                      {"back wall", TPicturePlane::BackWall},
                      {"back image inside", TPicturePlane::BackImageInside}};

// The walls' pictures go onto their planes in every view; the back's only in a rotated one (in an
// orthogonal view it is a flat picture).
bool OntoPlane(TPicturePlane Plane, bool Rotated) {
    return Rotated || (Plane != TPicturePlane::BackWall && Plane != TPicturePlane::BackImageInside);
}

bool TakesOtherModes(TPicturePlane Plane) {
    return Plane == TPicturePlane::BackWall || Plane == TPicturePlane::BackImageInside;
}

constexpr int kWallChartWidth = 200, kWallChartHeight = 150;

// A 3-D chart with its walls, one series on the axes, and Picture on the plane: painted onto a
// bitmap, or Recorded in a metafile (a canvas without pixels) and played back.
QImage PaintWithPicture(TGraphic* Picture, TPicturePlane Plane, bool Rotated, TTeeBackImageMode Mode,
                        bool Recorded) {
    TLayoutChart chart(kWallChartWidth, kWallChartHeight);
    chart.SetView3D(true);
    // Deep enough that the side and bottom walls show wide.
    chart.SetChart3DPercent(60);
    if (Rotated) {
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
    }
    image->SetGraphic(Picture);
    image->SetMode(Mode);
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

} // namespace

TEST(WallPictureFormats, EveryFormatPaintsAsItsPixelsIn24BitsOnEveryPlane) {
    // Smaller than every plane, and larger than every plane on both sides.
    const struct { int Width, Height; } sizes[] = {{7, 5}, {260, 230}};
    const TTeeBackImageMode modes[] = {pbmStretch, pbmCenter, pbmTile};
    for (const auto& format : kWallPictureFormats)
        for (const auto& size : sizes) {
            const std::unique_ptr<TGraphic> picture = format.Make(size.Width, size.Height);
            const std::unique_ptr<TBitmap> reference = In24Bits(picture.get());
            for (const auto& plane : kPicturePlanes)
                for (bool rotated : {false, true})
                    for (TTeeBackImageMode mode : modes) {
                        if (!OntoPlane(plane.Plane, rotated)) continue;
                        if (mode != pbmStretch && !TakesOtherModes(plane.Plane)) continue;
                        SCOPED_TRACE(std::string(format.Name) + " " + std::to_string(size.Width) + "x" +
                                     std::to_string(size.Height) + " on the " + plane.Name +
                                     (rotated ? ", rotated" : ", orthogonal") + ", mode " +
                                     std::to_string(int(mode)));
                        const QImage drawn =
                            PaintWithPicture(picture.get(), plane.Plane, rotated, mode, false);
                        const QImage expected =
                            PaintWithPicture(reference.get(), plane.Plane, rotated, mode, false);
                        EXPECT_EQ(PixelsApart(drawn, expected), 0);
                    }
        }
}

// A canvas without pixels (a recorded metafile) takes the picture as one polygon per pixel: the
// same pixels there, read from every format.
TEST(WallPictureFormats, EveryFormatPaintsAsItsPixelsIn24BitsIntoAMetafile) {
    for (const auto& format : kWallPictureFormats) {
        SCOPED_TRACE(format.Name);
        const std::unique_ptr<TGraphic> picture = format.Make(7, 5);
        const std::unique_ptr<TBitmap> reference = In24Bits(picture.get());
        const QImage drawn = PaintWithPicture(picture.get(), TPicturePlane::BackWall, true, pbmStretch, true);
        const QImage expected =
            PaintWithPicture(reference.get(), TPicturePlane::BackWall, true, pbmStretch, true);
        EXPECT_EQ(PixelsApart(drawn, expected), 0);
    }
}
