// Pictures for the tests of how charts draw them.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"

#include <memory>

// A 24-bit bitmap with the pixels Picture holds (in the bitmap inside a PNG or JPEG picture):
// what a picture of those pixels paints, whatever format holds them.
inline std::unique_ptr<TBitmap> PixelsIn24Bits(TGraphic* Picture) {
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
