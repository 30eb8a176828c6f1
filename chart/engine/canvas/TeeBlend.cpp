/*
 * Translucent drawing. A TTeeBlend records itself on its canvas's blend list and captures the
 * background of its rectangle. It takes a 24-bit bitmap copy when the canvas can be read, or a
 * hold on the canvas's translucent layer when metafiling. DoBlend later mixes that background back
 * over what was drawn. TeeBlendBitmaps does the pixel mixing, either through AlphaBlend or channel
 * by channel.
 */
#include "chart/engine/canvas/TeeBlend.h"

#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TranslucentLayer.h"

#include <algorithm>
#include <iterator>

ORVO_IMPLEMENT_CLASS(TTeeBlend, TObject)

TTeeBlend::TTeeBlend(TTeeCanvas* ACanvas, const TRect& R) : FCanvas(ACanvas) {
    // Registered before the capture, so the canvas can delete a blend that a failed drawing leaves
    // begun.
    FCanvas->FBlends.push_back(this);
    SetRectangle(R);
}

TTeeBlend::~TTeeBlend() {
    // The canvas's destructor clears FCanvas first; such a blend then leaves the list and the
    // layer alone.
    if (!FCanvas) return;
    LeaveLayer();
    auto& blends = FCanvas->FBlends;
    // Mostly the newest: blends end in the order opposite to the one they began in.
    if (const auto at = std::find(blends.rbegin(), blends.rend(), this); at != blends.rend())
        blends.erase(std::next(at).base());
}

namespace {
// The buffered 3-D canvas's bitmap when it draws off screen; otherwise null, and pixels are read
// from the reference canvas.
TBitmap* offscreen(TTeeCanvas* c) {
    auto* c3 = dynamic_cast<TTeeCanvas3D*>(c);
    return c3 && c3->UseBuffer() ? c3->Bitmap() : nullptr;
}
} // namespace

void TTeeBlend::SetRectangle(const TRect& R) {
    // Any previous layer and capture are released first, so calling this again captures afresh.
    LeaveLayer();
    FBitmap.reset();
    FRect = OrientRectangle(R);
    FRect.Left = std::max(0, FRect.Left);
    FRect.Top = std::max(0, FRect.Top);
    FRect.Right = std::max(0, FRect.Right);
    FRect.Bottom = std::max(0, FRect.Bottom);
    // A rectangle lying wholly off the top-left, such as {-5,-5,-1,-1}, becomes {0,0,1,1}. It is
    // cut at the drawable area's right and bottom next, which can still leave it empty.
    if (FRect.Right <= FRect.Left) FRect.Right = FRect.Left + 1;
    if (FRect.Bottom <= FRect.Top) FRect.Bottom = FRect.Top + 1;
    const TRect b = FCanvas->DrawableRect();
    FRect.Right = std::min(FRect.Right, b.Right);
    FRect.Bottom = std::min(FRect.Bottom, b.Bottom);
    IValidSize = FRect.Right > FRect.Left && FRect.Bottom > FRect.Top;
    if (!IValidSize) return;
    if (FCanvas->Metafiling()) {
        // EnterBlendLayer fills FTicket; a null layer leaves nothing to mix.
        FLayer = FCanvas->EnterBlendLayer(FTicket, FRect);
        if (FLayer) FHeld = FLayer->Hold(FRect);
        return;
    }
    FBitmap = std::make_unique<TBitmap>();
    FBitmap->SetIgnorePalette(true);
    FBitmap->SetPixelFormat(pf24bit);
    FBitmap->SetSize(FRect.Width(), FRect.Height());
    TCanvas* source = offscreen(FCanvas) ? offscreen(FCanvas)->Canvas() : FCanvas->ReferenceCanvas();
    BitBlt(FBitmap->Canvas()->Handle(), 0, 0, FRect.Width(), FRect.Height(), source->Handle(), FRect.Left,
           FRect.Top, SRCCOPY);
}

void TTeeBlend::LeaveLayer() {
    if (!FLayer) return;
    FLayer = nullptr;
    FHeld = {};
    FCanvas->LeaveBlendLayer(FTicket);
}

void TTeeBlend::DoBlend(TTeeTransparency Transparency) {
    if (FLayer) {
        // The weight of the drawing as the screen's mix gives it (TeeBlendBitmaps).
        const int background = std::clamp(255 - RoundPx((100 - Transparency) * 2.55), 0, 255);
        // The ticket check skips the mix when the layer this blend entered has since been closed
        // or replaced.
        if (FCanvas->HoldsBlendLayer(FTicket)) FLayer->Mix(FHeld, 255 - background);
        LeaveLayer();
        return;
    }
    if (FCanvas->Metafiling() || !IValidSize) return;
    TBitmap* target = offscreen(FCanvas);
    std::unique_ptr<TBitmap> temp;
    TPoint at = FRect.TopLeft();
    // Without an off-screen buffer the current pixels are copied into a temporary bitmap, blended
    // there at (0,0), and drawn back.
    if (!target) {
        temp = std::make_unique<TBitmap>();
        temp->SetPixelFormat(pf24bit);
        temp->SetSize(FRect.Width(), FRect.Height());
        BitBlt(temp->Canvas()->Handle(), 0, 0, FRect.Width(), FRect.Height(),
               FCanvas->ReferenceCanvas()->Handle(), FRect.Left, FRect.Top, SRCCOPY);
        target = temp.get();
        at = {0, 0};
    }
    const int align = FCanvas->TextAlign();
    // Percent 100 - T gives the captured background an alpha of about T * 2.55, so it covers T
    // percent of the drawing.
    TeeBlendBitmaps(100 - Transparency, FBitmap.get(), target, at);
    // When the blend changed the text alignment, the chart font and the alignment are restored.
    if (FCanvas->TextAlign() != align) {
        if (FCanvas->ChartFont()) FCanvas->AssignFont(FCanvas->ChartFont());
        FCanvas->SetTextAlign(align);
    }
    if (temp) FCanvas->ReferenceCanvas()->Draw(FRect.Left, FRect.Top, temp.get());
}

void TeeBlendBitmaps(double Percent, TBitmap* Bitmap, TBitmap* Back, TPoint Point) {
    // A negative Point is moved to 0 without shifting the source. Width and height are cut to what
    // fits in Back.
    const int x = std::max(0, Point.X), y = std::max(0, Point.Y);
    const int w = std::min(Bitmap->Width(), Back->Width() - x);
    const int h = std::min(Bitmap->Height(), Back->Height() - y);
    if (w <= 0 || h <= 0) return;
    if (TeeAlphaBlendAvailable) {
        BLENDFUNCTION bf;
        bf.SourceConstantAlpha = Byte(std::clamp(255 - RoundPx(Percent * 2.55), 0, 255));
        AlphaBlend(Back->Canvas()->Handle(), x, y, w, h, Bitmap->Canvas()->Handle(), 0, 0, w, h, bf);
        return;
    }
    // Component by component: back + (100 - Percent)% of (bitmap - back).
    const int keep = 100 - RoundPx(Percent);
    const int sb = Bitmap->PixelFormat() == pf24bit ? 3 : 4;
    const int db = Back->PixelFormat() == pf24bit ? 3 : 4;
    for (int row = 0; row < h; ++row) {
        const auto* s = static_cast<const Byte*>(Bitmap->ScanLine(row));
        auto* d = static_cast<Byte*>(Back->ScanLine(row + y)) + x * db;
        for (int col = 0; col < w; ++col, s += sb, d += db)
            for (int k = 0; k < 3; ++k)
                d[k] = Byte(d[k] + (keep * (s[k] - d[k])) / 100);
    }
}
