// TBrush: colour and style of fills, or an 8 x 8 (or larger) pattern bitmap.
#pragma once

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsObject.h"
#include "platform/graphics/RecentHandles.h"

#include <memory>

class TBitmap;

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
ORVO_DECLARE_ENUM_TYPE(TBrushStyle)

class TBrush : public TGraphicsObject {
    ORVO_CLASS(TBrush, TGraphicsObject)
public:
    TBrush();
    ~TBrush() override;
    void Assign(TPersistent* Source) override;

    TColor Color() const { return color_; }
    // A colour other than clNone makes a clear brush solid again.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle Value);
    // The brush's own pattern bitmap (shared with the brushes assigned from it); null for a
    // plain brush; a clear brush paints nothing whatever bitmap it holds. SetBitmap takes Value's pixels
    // (shared until either side changes them), so the brush never paints with a bitmap that its owner has
    // freed since.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(TBitmap* Value);

    // The brush object of the settings: one the brush had lately of the same description, or
    // a new one.
    HBRUSH Handle();
    void SetHandle(HBRUSH Value);

private:
    void Change();
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    std::shared_ptr<TBitmap> bitmap_;
    TRecentHandles<GdiBrush> handles_;
};
