// A picture as it was drawn at one size and place, kept for the paints after the first: a
// later paint of a picture of hundreds of megabytes then costs what the area it covers costs,
// not what the picture holds. The owner lets go of it whenever the picture, or what decides
// where it is drawn, changes.
#pragma once

#include "platform/graphics/GdiTypes.h"

#include <memory>

class QImage;
class TCanvas3D;
class TGraphic;

// Whether every pixel of Pixels (32-bit) is opaque.
bool OpaquePixels(const QImage& Pixels);

class TDrawnPicture {
public:
    TDrawnPicture();
    ~TDrawnPicture();
    // Whether a picture drawn on Canvas may be drawn from the kept copy and give the same
    // pixels: a canvas over pixels that draws them one for one (not a printer, a recorded
    // metafile, a scaled page), and a picture of pixels (not a metafile).
    static bool CanKeep(TCanvas3D* Canvas, TGraphic* Graphic);
    // Graphic drawn into Image (relative to the top-left corner of an area of Width x Height),
    // with its own drawing rules, as the area's pixels: what Graphic leaves out stays
    // transparent. Made on the first call, kept while the arguments stay the same. Drawing it
    // at the area's top-left corner gives what drawing Graphic into Image there gives.
    TGraphic* Drawn(TGraphic* Graphic, int Width, int Height, const TRect& Image);
    // Lets go of the copy.
    void Clear();

private:
    TGraphic* FSource = nullptr;
    int FWidth = 0, FHeight = 0;
    TRect FImage{};
    std::unique_ptr<TGraphic> FDrawn;
};
