/*
 * TPen keeps the colour, width, style and raster mode of lines and turns them into a GDI pen
 * handle on demand. Each setter compares, stores and calls Change, which retires the current
 * handle and announces the change; SetMode only announces it. Handle first looks through the pen
 * objects held lately for one matching what GDI would make of the settings, and creates one only
 * when none matches. SetHandle adopts a handle made elsewhere and reads colour, width and style
 * back from it.
 */
#include "platform/graphics/Pen.h"

#include "platform/graphics/Gdi.h"
#include "platform/graphics/GdiObject.h"

ORVO_IMPLEMENT_CLASS(TPen, TGraphicsObject)

ORVO_IMPLEMENT_ENUM_TYPE(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                         "psInsideFrame", "psUserStyle", "psAlternate")
ORVO_IMPLEMENT_ENUM_TYPE(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                         "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
                         "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor")

// Form resources and streams set a pen as "Pen.Color = clRed", "Pen.Style = psDot".
ORVO_PUBLISHED(TPen) {
    P.Property("Color", &TPen::Color, &TPen::SetColor).Type(TypeInfoTColor()).Default(clBlack);
    P.Property("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
    P.Property("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
    P.Property("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

// The table follows TPenMode's declaration order and indexes it directly, so Mode must lie within
// pmBlack..pmNotXor; for example pmXor (14) gives R2_XORPEN.
int PenModeToROP2(TPenMode Mode) {
    static constexpr int rop[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                  R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                  R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                  R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};
    return rop[int(Mode)];
}

TPen::TPen() = default;
TPen::~TPen() = default;

void TPen::Change() {
    // Retiring the handle makes the next Handle call find or make a pen for the new settings.
    handles_.Retire();
    Changed();
}

void TPen::Assign(TPersistent* Source) {
    if (auto* p = dynamic_cast<TPen*>(Source)) {
        color_ = p->color_;
        // The copied width passes through HeldWidth, so a subclass's hold still applies when a pen
        // is assigned.
        width_ = HeldWidth(p->width_);
        style_ = p->style_;
        mode_ = p->mode_;
        Change();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    Change();
}

void TPen::SetWidth(int Value) {
    Value = HeldWidth(Value);
    // The check comes after HeldWidth, so with the base hold SetWidth(-3) is ignored and the pen
    // keeps its width.
    if (Value < 0 || Value == width_) return;
    width_ = Value;
    Change();
}

void TPen::SetStyle(TPenStyle Value) {
    if (Value == style_) return;
    style_ = Value;
    Change();
}

void TPen::SetMode(TPenMode Value) {
    if (Value == mode_) return;
    mode_ = Value;
    Changed(); // the mode is the DC's raster operation, not part of the pen object
}

namespace {
// Whether a pen object is the one CreatePen or ExtCreatePen makes of these (no dash list).
auto SamePen(DWORD Style, int Width, COLORREF Color) {
    return [=](const GdiPen& P) {
        // Only the low 24 bits of Color are compared. DC pens and pens with a dash list never
        // match.
        return P.style == Style && P.width == Width && P.color == (Color & 0x00FFFFFF) && !P.dcPen &&
               P.userStyle.empty();
    };
}
} // namespace

HPEN TPen::Handle() {
    if (handles_.Current()) return handles_.Current();
    static constexpr DWORD styles[] = {PS_SOLID, PS_DASH,        PS_DOT,       PS_DASHDOT,  PS_DASHDOTDOT,
                                       PS_NULL,  PS_INSIDEFRAME, PS_USERSTYLE, PS_ALTERNATE};
    const DWORD s = styles[int(style_)];
    const COLORREF color = COLORREF(ColorToRGB(color_));
    // What CreatePen and ExtCreatePen make of these settings.
    const bool alternate = s == PS_ALTERNATE || s == PS_USERSTYLE;
    const DWORD style = alternate ? PS_COSMETIC | PS_ALTERNATE : s;
    const int width = alternate ? 1 : std::max(0, width_);
    // A pen held lately that matches is taken back. Only when none matches is a new pen created.
    if (!handles_.Reuse(SamePen(style, width, color))) {
        if (alternate) {
            LOGBRUSH lb;
            lb.lbColor = color;
            handles_.Use(ExtCreatePen(style, 1, &lb, 0, nullptr));
        } else {
            handles_.Use(CreatePen(int(s), width, color));
        }
    }
    return handles_.Current();
}

HPEN TPen::RecentHandle(DWORD Style, int Width, COLORREF Color) const {
    return handles_.Find(SamePen(Style, Width, Color));
}

void TPen::SetHandle(HPEN Value) {
    // Passing the handle already in use does nothing and announces no change.
    if (Value == handles_.Current()) return;
    handles_.Use(Value);
    // A handle without a GdiPen object leaves the settings as they were, yet the change is still
    // announced.
    if (const GdiPen* pen = Value.Object()) {
        color_ = TColor(pen->color);
        width_ = HeldWidth(pen->width);
        // Only the style bits are read, and PS_SOLID or any style not listed becomes psSolid.
        switch (pen->style & PS_STYLE_MASK) {
        case PS_DASH:
            style_ = psDash;
            break;
        case PS_DOT:
            style_ = psDot;
            break;
        case PS_DASHDOT:
            style_ = psDashDot;
            break;
        case PS_DASHDOTDOT:
            style_ = psDashDotDot;
            break;
        case PS_NULL:
            style_ = psClear;
            break;
        case PS_INSIDEFRAME:
            style_ = psInsideFrame;
            break;
        case PS_USERSTYLE:
            style_ = psUserStyle;
            break;
        case PS_ALTERNATE:
            style_ = psAlternate;
            break;
        default:
            style_ = psSolid;
            break;
        }
    }
    Changed();
}
