#include "platform/graphics/Brush.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObject.h"

ORVO_IMPLEMENT_CLASS(TBrush, TGraphicsObject)

ORVO_IMPLEMENT_ENUM_TYPE(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                         "bsBDiagonal", "bsCross", "bsDiagCross")

// Form resources and streams set a brush as "Brush.Color = clBtnFace", "Brush.Style = bsClear".
ORVO_PUBLISHED(TBrush) {
    P.Property("Color", &TBrush::Color, &TBrush::SetColor).Type(TypeInfoTColor()).Default(clWhite);
    P.Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

TBrush::TBrush() = default;
TBrush::~TBrush() = default;

void TBrush::Change() {
    // A pattern brush holds a copy of its bitmap and is made anew for each bitmap given: it
    // is not kept among the recent ones, which only plain brushes are taken back from.
    const GdiBrush* current = handles_.Current().Object();
    if (current && current->style == BS_PATTERN)
        handles_.Drop();
    else
        handles_.Retire();
    Changed();
}

void TBrush::Assign(TPersistent* Source) {
    if (auto* b = dynamic_cast<TBrush*>(Source)) {
        color_ = b->color_;
        style_ = b->style_;
        if (b != this) bitmap_ = b->bitmap_;
        Change();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
    if (Value == color_ && !(style_ == bsClear && Value != clNone)) return;
    color_ = Value;
    if (style_ == bsClear && Value != clNone) style_ = bsSolid;
    Change();
}

void TBrush::SetStyle(TBrushStyle Value) {
    if (Value == style_) return;
    style_ = Value;
    Change();
}

void TBrush::SetBitmap(TBitmap* Value) {
    if (Value && Value != bitmap_.get()) {
        auto own = std::make_shared<TBitmap>();
        own->SetImage(Value->Image(), Value->PixelFormat());
        bitmap_ = std::move(own);
    } else if (!Value) {
        bitmap_.reset();
    }
    Change();
}

HBRUSH TBrush::Handle() {
    if (handles_.Current()) return handles_.Current();
    const COLORREF c = COLORREF(ColorToRGB(color_)) & 0x00FFFFFF;
    // A clear brush paints nothing, whatever bitmap it still holds: a canvas made clear
    // for an outline keeps the pattern of what it filled before.
    if (style_ == bsClear) {
        handles_.Use(static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    } else if (bitmap_ && !bitmap_->Empty()) {
        handles_.Use(CreatePatternBrush(bitmap_->Handle()));
    } else {
        static constexpr int hatches[] = {
            0, 0, HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};
        const UINT style = style_ == bsSolid ? BS_SOLID : BS_HATCHED;
        const int hatch = style_ == bsSolid ? 0 : hatches[int(style_)];
        const bool reused = handles_.Reuse([&](const GdiBrush& B) {
            return B.style == style && B.color == c && B.hatch == hatch && !B.dcBrush;
        });
        if (!reused) handles_.Use(style == BS_SOLID ? CreateSolidBrush(c) : CreateHatchBrush(hatch, c));
    }
    return handles_.Current();
}

void TBrush::SetHandle(HBRUSH Value) {
    if (Value == handles_.Current()) return;
    handles_.Use(Value);
    if (const GdiBrush* brush = Value.Object()) {
        color_ = TColor(brush->color);
        style_ = brush->Null() ? bsClear : bsSolid;
        if (brush->style == BS_HATCHED) style_ = TBrushStyle(int(bsHorizontal) + brush->hatch);
    }
    Changed();
}
