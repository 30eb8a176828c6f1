// TPen: colour, width, style and raster mode of lines. Its handle is made on demand; a
// handle made elsewhere (a geometric pen with caps and joins) may replace it.
#pragma once

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/GraphicsObject.h"
#include "platform/graphics/RecentHandles.h"

enum TPenStyle {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame,
    psUserStyle,
    psAlternate
};
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
ORVO_DECLARE_ENUM_TYPE(TPenStyle)
ORVO_DECLARE_ENUM_TYPE(TPenMode)
// The SetROP2 code of a pen mode.
int PenModeToROP2(TPenMode Mode);

class TPen : public TGraphicsObject {
    ORVO_CLASS(TPen, TGraphicsObject)
public:
    TPen();
    ~TPen() override;
    void Assign(TPersistent* Source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    int Width() const { return width_; }
    void SetWidth(int Value);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode Value);

    // The pen object of the settings: one the pen had lately of the same description, or a
    // new one.
    HPEN Handle();
    // Takes over Value (deleted with the pen, or after it once the pen changes); colour, width
    // and style are read back from it.
    void SetHandle(HPEN Value);
    // A pen object the pen holds (in use or lately) that is exactly Style, Width and Color,
    // or null: its maker may give it back with SetHandle instead of making another.
    HPEN RecentHandle(DWORD Style, int Width, COLORREF Color) const;

protected:
    // The width a pen takes when set to Value: SetWidth, Assign and SetHandle all go
    // through it, so that a pen with a hold of its own keeps it whichever way it is set.
    virtual int HeldWidth(int Value) const { return Value; }

private:
    void Change();
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
    TRecentHandles<GdiPen> handles_;
};
