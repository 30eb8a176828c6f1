#include "chart/engine/panel/DrawnPicture.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngImage.h"

#include <QImage>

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

bool TDrawnPicture::CanKeep(TCanvas3D* Canvas, TGraphic* Graphic) {
    if (!Graphic || dynamic_cast<TMetafile*>(Graphic)) return false;
    HDC dc = Canvas->Handle();
    return dc && dc->Image() && dc->Transform().type() <= QTransform::TxTranslate;
}

TGraphic* TDrawnPicture::Drawn(TGraphic* Graphic, int Width, int Height, const TRect& Image) {
    if (FDrawn && FSource == Graphic && FWidth == Width && FHeight == Height && FImage == Image)
        return FDrawn.get();
    Clear();
    if (Width <= 0 || Height <= 0) return nullptr;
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
        FDrawn = std::move(b);
    } else {
        auto png = std::make_unique<TPngImage>();
        png->Bitmap()->SetImage(drawn, pf32bit);
        FDrawn = std::move(png);
    }
    FSource = Graphic;
    FWidth = Width;
    FHeight = Height;
    FImage = Image;
    return FDrawn.get();
}

void TDrawnPicture::Clear() {
    FDrawn.reset();
    FSource = nullptr;
}
