// TTeeBlend: translucent drawing. On a canvas whose pixels can be read back it captures the
// background of a rectangle before the drawing and mixes it back in afterwards by a
// transparency percent. On one that cannot be read back (a printer, a metafile: the canvas
// is metafiling) the drawing goes to a translucent layer instead, put over the canvas with
// the transparency when the blend ends.
#pragma once

#include "chart/engine/canvas/CanvasGeometry.h"
#include "platform/classes/Object.h"

#include <memory>

class TTeeCanvas;
class TranslucentLayer;

class TTeeBlend : public TObject {
    ORVO_CLASS(TTeeBlend, TObject)
public:
    TTeeBlend(TTeeCanvas* ACanvas, const TRect& R);
    ~TTeeBlend() override;
    // Captures the background of R (clamped to the canvas bounds), or starts the layer.
    void SetRectangle(const TRect& R);
    // Mixes the captured background over what was drawn since: Transparency percent of it.
    void DoBlend(TTeeTransparency Transparency);
    // The captured background (none on a layer).
    TBitmap* Bitmap() const { return FBitmap.get(); }
    const TRect& Rect() const { return FRect; }

private:
    void BeginLayer();
    // Gives the canvas its own DC back; the layer's drawing is then put over it or dropped.
    void EndLayer(int Opacity);

    std::unique_ptr<TBitmap> FBitmap;
    std::unique_ptr<TranslucentLayer> FLayer;
    HDC FTarget = nullptr;
    TTeeCanvas* FCanvas;
    TRect FRect;
    bool IValidSize = false;
};

// Draws Bitmap over Back at Point, Percent % transparent (0: Bitmap replaces Back;
// 100: Back unchanged).
void TeeBlendBitmaps(double Percent, TBitmap* Bitmap, TBitmap* Back, TPoint Point);
