/*
 * Keeps a picture as it was drawn at one size and place, so that repeated screen paints draw a
 * ready copy instead of the picture itself. Draw compares each paint with the last one by the
 * picture pointer, its generation, the area's size and the picture's place in the area. The first
 * repeat that matches builds the copy through DrawnCopy, later repeats draw that copy, and any
 * difference or a Clear drops it.
 */
#include "chart/engine/panel/DrawnPicture.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngImage.h"

#include <QImage>

// Reads each scan line as QRgb values, so Pixels must be in a 32-bit format. It stops at the first
// alpha below 255, and an image with no pixels counts as opaque.
bool OpaquePixels(const QImage& Pixels) {
    for (int y = 0; y < Pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(Pixels.constScanLine(y));
        for (int x = 0; x < Pixels.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

TDrawnPicture::TDrawnPicture() = default;
TDrawnPicture::~TDrawnPicture() = default;

// Needs a device context with pixels behind it and a transform that is at most a translation,
// because a scaling or rotating transform would give pixels that differ from a direct draw.
bool TDrawnPicture::CanKeep(TCanvas3D* Canvas, TGraphic* Graphic) {
    if (!Graphic || dynamic_cast<TMetafile*>(Graphic)) return false;
    HDC dc = Canvas->Handle();
    return dc && dc->Image() && dc->Transform().type() <= QTransform::TxTranslate;
}

namespace {
// Graphic drawn into Image within an area of Width x Height, as the area's pixels.
std::unique_ptr<TGraphic> DrawnCopy(TGraphic* Graphic, int Width, int Height, const TRect& Image) {
    QImage start(Width, Height, QImage::Format_ARGB32);
    start.fill(Qt::transparent);
    TBitmap surface;
    surface.SetImage(start, pf32bit);
    surface.Canvas()->StretchDraw(Image, Graphic);
    const QImage& drawn = surface.Image();
    if (OpaquePixels(drawn)) {
        // Covered whole and opaque: copied as a plain bitmap is, with no blending.
        auto b = std::make_unique<TBitmap>();
        b->SetImage(drawn, pfDevice);
        return b;
    }
    auto png = std::make_unique<TPngImage>();
    png->Bitmap()->SetImage(drawn, pf32bit);
    return png;
}
} // namespace

void TDrawnPicture::Draw(TCanvas3D* Canvas, TGraphic* Graphic, const TRect& Area, const TRect& Image) {
    const int width = Area.Width(), height = Area.Height();
    // An empty or inverted area draws nothing and drops the copy.
    if (width <= 0 || height <= 0) {
        Clear();
        return;
    }
    // The key holds the picture's place relative to the area's corner, so moving both together
    // keeps the copy: Area (10,20,110,70) with Image (0,0,200,100) gives (-10,-20,190,80) in a 100
    // x 50 area.
    const TRect inArea{Image.Left - Area.Left, Image.Top - Area.Top, Image.Right - Area.Left,
                       Image.Bottom - Area.Top};
    if (FSource != Graphic || FGeneration != Graphic->Generation() || FWidth != width || FHeight != height ||
        FImage != inArea) {
        // A paint not seen before: whether it comes again is not known, so nothing is kept yet.
        Clear();
        Canvas->StretchDraw(Image, Graphic);
        FSource = Graphic;
        FGeneration = Graphic->Generation();
        FWidth = width;
        FHeight = height;
        FImage = inArea;
        return;
    }
    if (!FDrawn) {
        FDrawn = DrawnCopy(Graphic, width, height, inArea);
        FGeneration = Graphic->Generation();
    }
    Canvas->Draw(Area.Left, Area.Top, FDrawn.get());
}

// With FSource null the next Draw never matches, so that Draw paints directly and only the one
// after it rebuilds the copy.
void TDrawnPicture::Clear() {
    FDrawn.reset();
    FSource = nullptr;
    FGeneration = 0;
}
