/*
 * An image control that, on each paint, copies its picture's graphic into a new bitmap. It
 * stretches that bitmap to the destination rectangle when the sizes differ, runs the enabled
 * filters over it and draws the result. The control owns its filter list and copies into it
 * through the Filters setter. The list is streamed as a defined "FilterItems" property through the
 * picture class's reader and writer, not as a published property.
 */
#include "chart/engine/pictures/ImageFiltered.h"

#include "chart/engine/pictures/TeePicture.h"
#include "platform/classes/Component.h"
#include "platform/classes/Filer.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Bitmap.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TImageFiltered, TImage)

TImageFiltered::TImageFiltered(TComponent* AOwner) : TImage(AOwner), FFilters(new TFilterItems(this)) {}

TImageFiltered::~TImageFiltered() {
    delete FFilters;
}

void TImageFiltered::SetFilters(TFilterItems* Value) {
    if (Value != FFilters) FFilters->Assign(Value);
}

// Returns a new bitmap that the caller owns, or nullptr when there is no graphic or it is empty. A
// 100x50 graphic shown in a 200x100 destination becomes a 24-bit 200x100 copy before the filters
// run.
TBitmap* TImageFiltered::Filtered() {
    TGraphic* g = Picture()->Graphic();
    if (!g || g->Empty()) return nullptr;
    auto result = std::make_unique<TBitmap>();
    result->Assign(g);
    const TRect d = DestRect();
    const int w = d.Right - d.Left, h = d.Bottom - d.Top;
    if (w > 0 && h > 0 && (w != result->Width() || h != result->Height())) {
        TBitmap sized;
        sized.SetPixelFormat(pf24bit);
        sized.SetSize(w, h);
        // SmoothStretch is used only when source and target are both more than one pixel in each
        // direction. Otherwise the canvas StretchDraw does the scaling.
        if (w > 1 && h > 1 && result->Width() > 1 && result->Height() > 1)
            SmoothStretch(result.get(), &sized);
        else
            sized.Canvas()->StretchDraw(TRect{0, 0, w, h}, result.get());
        result->Assign(&sized);
    }
    FFilters->ApplyTo(result.get());
    return result.release();
}

void TImageFiltered::Paint() {
    TCanvas* c = TGraphicControl::Canvas();
    // The unique_ptr frees the filtered bitmap after drawing. With no bitmap nothing is drawn, but
    // the design frame and OnPaint still run.
    if (std::unique_ptr<TBitmap> b{Filtered()}) c->Draw(0, 0, b.get());
    if (ComponentState().Contains(csDesigning)) {
        c->Pen()->SetStyle(psDash);
        c->Brush()->SetStyle(bsClear);
        c->Rectangle(0, 0, Width(), Height());
    }
    OnPaint.FireOrStop(this, this);
}

void TImageFiltered::DefineProperties(TFiler* Filer) {
    TImage::DefineProperties(Filer);
    // Written only when the list has items; "Filters" is published with Stored(false), so this is
    // the list's only stored form.
    Filer->DefineProperty(QStringLiteral("FilterItems"), Method(this, &TImageFiltered::ReadFilterItems),
                          Method(this, &TImageFiltered::WriteFilterItems), FFilters->Count() > 0);
}

void TImageFiltered::ReadFilterItems(TReader* Reader) {
    TTeePicture::ReadFilters(Reader, FFilters);
}

void TImageFiltered::WriteFilterItems(TWriter* Writer) {
    TTeePicture::WriteFilters(Writer, FFilters);
}

ORVO_PUBLISHED(TImageFiltered) {
    P.Property("Filters", &TImageFiltered::Filters, &TImageFiltered::SetFilters).Stored(false);
}
