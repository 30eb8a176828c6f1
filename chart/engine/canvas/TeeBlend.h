// TTeeBlend: translucent drawing. On a canvas whose pixels can be read back it captures the
// background of a rectangle before the drawing and mixes it back in afterwards by a
// transparency percent. On one that cannot be read back (a printer, a metafile: the canvas
// is metafiling) it does the same on the canvas's translucent layer, an image that goes
// over the canvas when the blends and groups holding it end (TTeeCanvas::EnterBlendLayer).
#pragma once

#include "chart/engine/canvas/CanvasGeometry.h"
#include "platform/classes/Object.h"
#include "platform/graphics/TranslucentLayer.h"

#include <memory>

class TTeeCanvas;

class TTeeBlend : public TObject {
    ORVO_CLASS(TTeeBlend, TObject)
public:
    TTeeBlend(TTeeCanvas* ACanvas, const TRect& R);
    ~TTeeBlend() override;
    // Captures the background of R (clamped to the canvas bounds), on the screen or on the
    // canvas's layer.
    void SetRectangle(const TRect& R);
    // Mixes the captured background over what was drawn since: Transparency percent of it.
    void DoBlend(TTeeTransparency Transparency);
    // The captured background (none on a layer).
    TBitmap* Bitmap() const { return FBitmap.get(); }
    const TRect& Rect() const { return FRect; }
    // The transparency the blend was begun with (TTeeCanvas::BeginBlending).
    TTeeTransparency Transparency() const { return FTransparency; }
    void SetTransparency(TTeeTransparency Value) { FTransparency = Value; }

private:
    // Lets go of the canvas's layer: what was drawn on it since stays as drawn.
    void LeaveLayer();

    std::unique_ptr<TBitmap> FBitmap;
    TranslucentLayer* FLayer = nullptr;
    TranslucentLayer::Held FHeld;
    unsigned FTicket = 0;
    TTeeCanvas* FCanvas;
    TRect FRect;
    TTeeTransparency FTransparency = 0;
    bool IValidSize = false;

    // The canvas ends the blends a drawing left begun as it goes (TTeeCanvas::FBlends).
    friend class TTeeCanvas;
};

// Draws Bitmap over Back at Point, Percent % transparent (0: Bitmap replaces Back;
// 100: Back unchanged).
void TeeBlendBitmaps(double Percent, TBitmap* Bitmap, TBitmap* Back, TPoint Point);
