// A picture as it was drawn at one size and place, kept for the repeated paints of that size
// (a panel on the screen): such a paint of a picture of hundreds of megabytes then costs what
// the area it covers costs, not what the picture holds. A paint made once (an export at
// another size) keeps nothing. The copy is drawn only while the picture's pixels are the ones
// it was made from; the owner also lets go of it whenever what decides where the picture is
// drawn changes.
#pragma once

#include "platform/graphics/GdiTypes.h"

#include <cstdint>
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
    // metafile, a scaled page), and a picture of pixels (not a metafile). Every picture of
    // pixels, 1-bit ones too, draws in colours of its own, whatever the canvas holds.
    static bool CanKeep(TCanvas3D* Canvas, TGraphic* Graphic);
    // Draws Graphic into Image on Canvas, within Area (the caller clips to it when Image
    // reaches beyond), as drawing Graphic there gives. The first paint for an area of a size,
    // with the picture at one place in it and with the same pixels, draws Graphic itself and
    // keeps nothing; the second makes the copy: Graphic drawn into an area of that size, with
    // its own drawing rules, as the area's pixels (what Graphic leaves out stays transparent).
    // The paints after draw the copy. A paint of another size, place or generation of the
    // picture lets go of the copy.
    void Draw(TCanvas3D* Canvas, TGraphic* Graphic, const TRect& Area, const TRect& Image);
    // Whether a copy is kept.
    bool Kept() const { return FDrawn != nullptr; }
    // Lets go of the copy and of the paint it would be made for.
    void Clear();

private:
    // The picture of the last paint (to compare only: it may be gone), its generation then,
    // the area's size and the picture's place in it.
    TGraphic* FSource = nullptr;
    std::uint64_t FGeneration = 0;
    int FWidth = 0, FHeight = 0;
    TRect FImage{};
    std::unique_ptr<TGraphic> FDrawn;
};
