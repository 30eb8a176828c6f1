/*
 * Emulates GDI pens, brushes, fonts and bitmaps on top of Qt. Each GdiObject takes a slot in a
 * lock-free, block-allocated table and its handle packs the slot's generation with its index, so a
 * handle can be turned back into the object. The Create functions fill an object from the
 * Windows-style description and build what Qt draws with, such as a QFont, QPen data or a QImage.
 * DeleteObject destroys an object at once, or defers it while a DC still has it selected;
 * ReleaseSelection finishes that deferred delete. Stock objects are made once, on the first
 * GetStockObject call, and never deleted.
 */
#include "platform/graphics/GdiObject.h"

#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/FontFamilies.h"
#include "platform/graphics/Gdi.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <new>

using namespace platform::detail;

// Blocks of slots, allocated only when a slot index in them is first handed out; the pointers are
// atomic so a thread that reads a block pointer also sees the slots it points to.
std::atomic<GdiSlot*> platform::detail::GdiSlotTable[GdiSlotBlocks]{};

namespace {
// A slot index splits into the block number (the bits above GdiSlotBlockBits) and the position in
// the block (the low GdiSlotBlockBits bits).
constexpr std::uint32_t SlotsPerBlock = 1u << GdiSlotBlockBits;
// The free slots, a stack linked through nextFree: the top slot's index (0: none) in the low
// half and, in the high half, a count of the changes, so that a thread whose read of the top
// is overtaken by others taking and giving back slots cannot set a stale next slot as top.
std::atomic<std::uint64_t> freeSlots{0};
// Slots handed out so far, counting the unused first ones.
constexpr std::uint32_t UnusedSlots = 16;
// Starting at UnusedSlots means indexes 0 to 15 are never handed out, so index 0 can stand for an
// empty free stack and no live handle has index 0.
std::atomic<std::uint32_t> slotsMade{UnusedSlots};

// The block holding the index must already be allocated: every index comes from takeSlot, which
// allocates its block before returning it.
GdiSlot& slotAt(std::uint32_t index) {
    return GdiSlotTable[index >> GdiSlotBlockBits].load(
        std::memory_order_acquire)[index & (SlotsPerBlock - 1)];
}

// Keeps the change count in the high half and bumps it by one on every change. For example, top (3
// << 32) | 7 with index 9 gives (4 << 32) | 9.
std::uint64_t nextTop(std::uint64_t top, std::uint32_t index) {
    return (((top >> 32) + 1) << 32) | index;
}

// Pops the free stack first. A failed compare-exchange reloads top, so the loop retries with the
// new top until the stack is empty; then a new index is taken from slotsMade.
std::uint32_t takeSlot() {
    std::uint64_t top = freeSlots.load(std::memory_order_acquire);
    while (const auto index = std::uint32_t(top)) {
        const std::uint32_t next = slotAt(index).nextFree.load(std::memory_order_relaxed);
        if (freeSlots.compare_exchange_weak(top, nextTop(top, next), std::memory_order_acquire)) return index;
    }
    std::uint32_t index = slotsMade.load(std::memory_order_relaxed);
    do {
        // The limit is checked before the increment, so slotsMade never goes past the table's
        // capacity; running out throws rather than wrapping.
        if (index >= GdiSlotBlocks * SlotsPerBlock) throw std::bad_alloc();
    } while (!slotsMade.compare_exchange_weak(index, index + 1, std::memory_order_relaxed));
    std::atomic<GdiSlot*>& block = GdiSlotTable[index >> GdiSlotBlockBits];
    // Two threads whose new indexes fall in the same empty block may both allocate it; only one
    // array is published and the loser deletes its own.
    if (!block.load(std::memory_order_acquire)) {
        auto* made = new GdiSlot[SlotsPerBlock];
        GdiSlot* none = nullptr;
        if (!block.compare_exchange_strong(none, made, std::memory_order_acq_rel)) delete[] made;
    }
    return index;
}

// Pushes the slot. nextFree is written before the release compare-exchange, so a thread popping
// the slot with an acquire load reads the right next index.
void giveBackSlot(std::uint32_t index) {
    GdiSlot& slot = slotAt(index);
    std::uint64_t top = freeSlots.load(std::memory_order_relaxed);
    do {
        slot.nextFree.store(std::uint32_t(top), std::memory_order_relaxed);
    } while (!freeSlots.compare_exchange_weak(top, nextTop(top, index), std::memory_order_release,
                                              std::memory_order_relaxed));
}
} // namespace

// The handle is the slot's current generation in the high 32 bits and the index in the low 32; the
// object is stored with release before the handle exists.
GdiObject::GdiObject(Kind k) : kind(k) {
    const std::uint32_t index = takeSlot();
    GdiSlot& slot = slotAt(index);
    const std::uint32_t generation = slot.generation.load(std::memory_order_relaxed);
    slot.object.store(this, std::memory_order_release);
    handle_ = HGDIOBJ::FromValue(std::uintptr_t(generation) << 32 | index);
}

// The slot index is the low 32 bits of the handle.
GdiObject::~GdiObject() {
    const auto index = std::uint32_t(handle_.Value());
    GdiSlot& slot = slotAt(index);
    // The generation moves on before the slot is free: no handle of this object names the
    // slot's next object.
    slot.generation.store(slot.generation.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    slot.object.store(nullptr, std::memory_order_release);
    giveBackSlot(index);
}

// A bitmap still selected into a DC takes itself out of it, so the DC is not left pointing at a
// destroyed bitmap.
GdiBitmap::~GdiBitmap() {
    if (selectedInto) selectedInto->SelectBitmap(nullptr);
}

// Forwards to the DC the bitmap is selected into, if any; a bitmap not selected has nothing to
// release.
void GdiBitmap::ReleasePainter() {
    if (selectedInto) selectedInto->ReleasePainter();
}

// The colour comes from the caller, not from the pen's own color field. Widths of 0 and 1 give a
// cosmetic Qt pen (width 0) with pixel dash patterns. Wider pens made by CreatePen are drawn solid
// and round; geometric pens take their caps, joins and dash patterns from the style bits.
QPen GdiPen::MakeQPen(COLORREF c) const {
    const DWORD s = style & PS_STYLE_MASK;
    if (s == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(ToQColor(c));
    // A pen no wider than a pixel, of either type, draws one device pixel wide.
    if (width <= 1) {
        pen.setWidth(0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        // Cosmetic dash patterns, in pixels.
        switch (s) {
        case PS_DASH:
            pen.setDashPattern({6, 2});
            break;
        case PS_DOT:
            pen.setDashPattern({1, 1});
            break;
        case PS_DASHDOT:
            pen.setDashPattern({6, 2, 1, 2});
            break;
        case PS_DASHDOTDOT:
            pen.setDashPattern({6, 2, 1, 2, 1, 2});
            break;
        case PS_ALTERNATE:
            pen.setDashPattern({1, 1});
            break;
        case PS_USERSTYLE: {
            // A zero-length dash is the dot its round cap paints: one pixel, taken from the gap.
            QList<qreal> pattern;
            // Entries are read as dash/gap pairs, and an odd last entry is dropped. For example,
            // {0, 3} becomes dash 1, gap 2, and {4, 0} becomes dash 4, gap 1.
            for (std::size_t i = 0; i + 1 < userStyle.size(); i += 2) {
                qreal dash = userStyle[i], gap = userStyle[i + 1];
                if (dash < 1) {
                    dash = 1;
                    gap = std::max<qreal>(1, gap - 1);
                }
                pattern << dash << std::max<qreal>(1, gap);
            }
            if (!pattern.isEmpty()) pen.setDashPattern(pattern);
            break;
        }
        default:
            break;
        }
        return pen;
    }
    pen.setWidth(width);
    // Only pens reporting Geometric() reach the cap, join and dash handling below.
    if (!Geometric()) {
        // A wide pen of CreatePen: round ends and joins, styles drawn solid.
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    switch (style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE:
        pen.setCapStyle(Qt::SquareCap);
        break;
    case PS_ENDCAP_FLAT:
        pen.setCapStyle(Qt::FlatCap);
        break;
    default:
        pen.setCapStyle(Qt::RoundCap);
        break;
    }
    switch (style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL:
        pen.setJoinStyle(Qt::BevelJoin);
        break;
    case PS_JOIN_MITER:
        pen.setJoinStyle(Qt::MiterJoin);
        break;
    default:
        pen.setJoinStyle(Qt::RoundJoin);
        break;
    }
    // Geometric dash lengths grow with the width (Qt's patterns are in pen widths).
    switch (s) {
    case PS_DASH:
        pen.setDashPattern({3, 1});
        break;
    case PS_DOT:
        pen.setDashPattern({1, 1});
        break;
    case PS_DASHDOT:
        pen.setDashPattern({3, 1, 1, 1});
        break;
    case PS_DASHDOTDOT:
        pen.setDashPattern({3, 1, 1, 1, 1, 1});
        break;
    case PS_USERSTYLE: {
        QList<qreal> pattern;
        for (std::size_t i = 0; i + 1 < userStyle.size(); i += 2)
            pattern << std::max(0.0, double(userStyle[i]) / width)
                    << std::max(0.01, double(userStyle[i + 1]) / width);
        if (!pattern.isEmpty()) pen.setDashPattern(pattern);
        break;
    }
    default:
        break;
    }
    return pen;
}

// Measured string widths for one font description, shared by every GdiFont with the same QFont;
// the mutex guards widths across all of them.
struct FontAdvances {
    std::mutex lock;
    QHash<QString, qreal> widths;
};

namespace {
constexpr qsizetype kAdvancesPerFont = 1024;
constexpr std::size_t kMeasuredFonts = 64;

// Tables are keyed by QFont::toString. The lookup inserts the key before the size check, so the
// 65th distinct font clears the map and starts it again with only itself.
std::shared_ptr<FontAdvances> sharedAdvances(const QFont& font) {
    static std::mutex lock;
    static std::map<QString, std::shared_ptr<FontAdvances>> fonts;
    const std::lock_guard<std::mutex> hold(lock);
    const QString key = font.toString();
    auto& slot = fonts[key];
    if (!slot) {
        // Forgetting the tables drops only measurements; fonts in use keep their own.
        if (fonts.size() > kMeasuredFonts) {
            fonts.clear();
            return fonts[key] = std::make_shared<FontAdvances>();
        }
        slot = std::make_shared<FontAdvances>();
    }
    return slot;
}
} // namespace

// Width of s in the font, from the shared table when already measured. A table holding 1024
// strings is emptied before the next new string is added.
qreal GdiFont::Advance(const QString& s) {
    if (!advances) advances = sharedAdvances(qfont);
    const std::lock_guard<std::mutex> hold(advances->lock);
    if (const auto it = advances->widths.constFind(s); it != advances->widths.cend()) return *it;
    if (advances->widths.size() >= kAdvancesPerFont) advances->widths.clear();
    const qreal w = Metrics().horizontalAdvance(s);
    advances->widths.insert(s, w);
    return w;
}

// Rebuilds qfont from lf. The weight is the larger of lfWeight (FW_NORMAL when 0 or less) and the
// alias weight, so "Segoe UI Semibold" at 400 draws at 600 while bold 700 stays 700. A negative
// height is the em size in pixels; zero counts as a 16-pixel cell; a positive height is a cell,
// scaled by the font's ascent plus descent at 100 px. For example, cell 20 with ascent plus
// descent of 116 gives round(20 / 1.16) = 17 px.
void platform::detail::BuildQFont(GdiFont& font) {
    const LOGFONTW& lf = font.lf;
    const QString face = QString::fromUtf16(lf.lfFaceName);
    const TFontMapping map = MapFontFamily(face);
    QFont f(map.Family);
    f.setStyleStrategy(lf.lfQuality == NONANTIALIASED_QUALITY ? QFont::NoAntialias : QFont::PreferDefault);
    f.setHintingPreference(QFont::PreferNoHinting);
    int weight = lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL;
    if (map.Weight > weight) weight = map.Weight;
    f.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    f.setKerning(false);
    int px = 0;
    if (lf.lfHeight < 0) {
        px = -lf.lfHeight; // character (em) height
    } else {
        // A positive height is the cell height: ascent plus descent.
        const int cell = lf.lfHeight > 0 ? lf.lfHeight : 16;
        QFont probe(f);
        probe.setPixelSize(100);
        const QFontMetricsF m(probe);
        const qreal ratio = (m.ascent() + m.descent()) / 100.0;
        px = std::max(1, int(std::lround(cell / (ratio > 0 ? ratio : 1.0))));
    }
    f.setPixelSize(std::max(1, px));
    font.qfont = f;
    // The cached metrics and cell size were computed for the previous qfont, so both are dropped
    // here.
    font.metrics.reset();
    font.cell.reset();
}

namespace {

// A negative width becomes 0 and the colour's top byte is cleared, so stored pens always hold a
// plain 24-bit colour.
GdiPen* newPen(DWORD style, int width, COLORREF color) {
    auto* p = new GdiPen;
    p->style = style;
    p->width = std::max(0, width);
    p->color = color & 0x00FFFFFF;
    return p;
}

// Marks the object as stock, which makes DeleteObject and ReleaseSelection leave it alive.
template <class T> GdiHandle<T> stock(GdiHandle<T> handle) {
    handle.Object()->stock = true;
    return handle;
}

} // namespace

// Only the style bits are kept, so a CreatePen pen is never geometric and a width above 1 draws
// round and solid in MakeQPen.
HPEN CreatePen(int Style, int Width, COLORREF Color) {
    return HandleOf(newPen(DWORD(Style) & PS_STYLE_MASK, Width, Color));
}

HPEN CreatePenIndirect(const LOGPEN* Pen) {
    return Pen ? CreatePen(int(Pen->lopnStyle), Pen->lopnWidth.X, Pen->lopnColor) : nullptr;
}

// A cosmetic pen is stored with width 1. At most 16 user style entries are kept, and a BS_NULL
// brush turns the pen into a PS_NULL pen while keeping its other style bits.
HPEN ExtCreatePen(DWORD Style, DWORD Width, const LOGBRUSH* Brush, DWORD StyleCount,
                  const DWORD* StyleEntries) {
    if (!Brush) return nullptr;
    const bool geometric = (Style & PS_TYPE_MASK) == PS_GEOMETRIC;
    // Cosmetic pens are one pixel wide whatever the width says.
    GdiPen* p = newPen(Style, geometric ? int(Width) : 1, Brush->lbColor);
    if ((Style & PS_STYLE_MASK) == PS_USERSTYLE && StyleEntries)
        p->userStyle.assign(StyleEntries, StyleEntries + std::min<DWORD>(StyleCount, 16));
    if (Brush->lbStyle == BS_NULL) p->style = (p->style & ~PS_STYLE_MASK) | PS_NULL;
    return HandleOf(p);
}

HBRUSH CreateSolidBrush(COLORREF Color) {
    auto* b = new GdiBrush;
    b->style = BS_SOLID;
    b->color = Color & 0x00FFFFFF;
    return HandleOf(b);
}

// Out-of-range hatch indexes are clamped to the HS_HORIZONTAL to HS_DIAGCROSS range.
HBRUSH CreateHatchBrush(int Hatch, COLORREF Color) {
    auto* b = new GdiBrush;
    b->style = BS_HATCHED;
    b->hatch = std::clamp(Hatch, HS_HORIZONTAL, HS_DIAGCROSS);
    b->color = Color & 0x00FFFFFF;
    return HandleOf(b);
}

// Returns null for a missing or empty bitmap. A 1-bit image is kept as a black/white mono pattern,
// and any other depth is converted to RGB32.
HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
    const GdiBitmap* bitmap = Bitmap.Object();
    if (!bitmap || bitmap->image.isNull()) return nullptr;
    auto* b = new GdiBrush;
    b->style = BS_PATTERN;
    const QImage& img = bitmap->image;
    b->monoPattern = img.depth() == 1;
    // The brush keeps its own copy: the bitmap may be changed or deleted afterwards.
    b->pattern =
        b->monoPattern ? img.convertToFormat(QImage::Format_Mono) : img.convertToFormat(QImage::Format_RGB32);
    if (b->monoPattern) {
        // Index 1 is the white (background) bit whatever the colour table says.
        if (qGray(img.color(0)) > qGray(img.colorCount() > 1 ? img.color(1) : 0)) b->pattern.invertPixels();
        b->pattern.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    return HandleOf(b);
}

// For BS_PATTERN, lbHatch carries the bitmap handle's value. Every style other than solid, hatched
// and pattern yields a null brush.
HBRUSH CreateBrushIndirect(const LOGBRUSH* Brush) {
    if (!Brush) return nullptr;
    switch (Brush->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(Brush->lbColor);
    case BS_HATCHED:
        return CreateHatchBrush(int(Brush->lbHatch), Brush->lbColor);
    case BS_PATTERN:
        return CreatePatternBrush(HBITMAP::FromValue(Brush->lbHatch));
    default: {
        auto* b = new GdiBrush;
        b->style = BS_NULL;
        return HandleOf(b);
    }
    }
}

// The whole LOGFONTW is copied, so GetObject later returns exactly the description given here.
HFONT CreateFontIndirectW(const LOGFONTW* Font) {
    if (!Font) return nullptr;
    auto* f = new GdiFont;
    f->lf = *Font;
    BuildQFont(*f);
    return HandleOf(f);
}

// Planes are ignored. A 1-bit bitmap starts all 0 (black); 32-bit data is copied as packed rows of
// Width * 4 bytes; any other depth, or no data, gives a black RGB32 image.
HBITMAP CreateBitmap(int Width, int Height, UINT, UINT BitsPerPixel, const void* Data) {
    auto* b = new GdiBitmap;
    const int w = std::max(0, Width), h = std::max(0, Height);
    if (BitsPerPixel == 1) {
        b->image = QImage(w, h, QImage::Format_Mono);
        b->image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        if (!b->image.isNull()) {
            b->image.fill(0);
            if (Data) {
                // Rows of the original are padded to 16 bits.
                const int stride = ((w + 15) / 16) * 2;
                const auto* src = static_cast<const uchar*>(Data);
                for (int y = 0; y < h; ++y)
                    std::memcpy(b->image.scanLine(y), src + y * stride, (w + 7) / 8);
            }
        }
    } else {
        b->image = QImage(w, h, QImage::Format_RGB32);
        if (!b->image.isNull()) {
            if (Data && BitsPerPixel == 32) {
                const auto* src = static_cast<const uchar*>(Data);
                for (int y = 0; y < h; ++y)
                    std::memcpy(b->image.scanLine(y), src + y * w * 4, std::size_t(w) * 4);
            } else {
                b->image.fill(Qt::black);
            }
        }
    }
    return HandleOf(b);
}

// A DC whose image is 1 bit deep gets a monochrome bitmap; every other DC, and a null DC, gets a
// 32-bit one.
HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height) {
    // A memory DC without a colour bitmap is monochrome, as on the original platform.
    if (DC && DC->Image() && DC->Image()->depth() == 1) return CreateBitmap(Width, Height, 1, 1, nullptr);
    return CreateBitmap(Width, Height, 1, 32, nullptr);
}

// Each stock object is made once, when a static local is first initialised on the first call.
// Unknown indexes return null.
HGDIOBJ GetStockObject(int Index) {
    static const HBRUSH brushes[] = {
        stock(CreateSolidBrush(0xFFFFFF)), stock(CreateSolidBrush(0xC0C0C0)),
        stock(CreateSolidBrush(0x808080)), stock(CreateSolidBrush(0x404040)),
        stock(CreateSolidBrush(0x000000)),
    };
    static const HBRUSH nullBrush = [] {
        LOGBRUSH lb;
        lb.lbStyle = BS_NULL;
        return stock(CreateBrushIndirect(&lb));
    }();
    static const HPEN whitePen = stock(CreatePen(PS_SOLID, 1, 0xFFFFFF));
    static const HPEN blackPen = stock(CreatePen(PS_SOLID, 1, 0));
    static const HPEN nullPen = stock(CreatePen(PS_NULL, 1, 0));
    static const HBRUSH dcBrush = [] {
        const HBRUSH b = stock(CreateSolidBrush(0xFFFFFF));
        b.Object()->dcBrush = true;
        return b;
    }();
    static const HPEN dcPen = [] {
        const HPEN p = stock(CreatePen(PS_SOLID, 1, 0));
        p.Object()->dcPen = true;
        return p;
    }();
    static const HFONT guiFont = [] {
        LOGFONTW lf;
        lf.lfHeight = -11;
        const char16_t name[] = u"Tahoma";
        std::copy(std::begin(name), std::end(name), lf.lfFaceName);
        return stock(CreateFontIndirectW(&lf));
    }();
    switch (Index) {
    case WHITE_BRUSH:
    case LTGRAY_BRUSH:
    case GRAY_BRUSH:
    case DKGRAY_BRUSH:
    case BLACK_BRUSH:
        // Indexing brushes directly relies on WHITE_BRUSH to BLACK_BRUSH being 0 to 4 in the
        // array's order.
        return brushes[Index];
    case NULL_BRUSH:
        return nullBrush;
    case WHITE_PEN:
        return whitePen;
    case BLACK_PEN:
        return blackPen;
    case NULL_PEN:
        return nullPen;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
        return guiFont;
    case DC_BRUSH:
        return dcBrush;
    case DC_PEN:
        return dcPen;
    default:
        return nullptr;
    }
}

// Counts one deselection. The object is destroyed only when the count reaches zero after
// DeleteObject deferred it, and never for stock objects; a count already at zero is left alone.
void platform::detail::ReleaseSelection(GdiObject* obj) {
    if (!obj || obj->selections <= 0) return;
    if (--obj->selections == 0 && obj->deletePending && !obj->stock) delete obj;
}

// Stock objects report success without being destroyed; an object still selected into a DC is
// marked and left for ReleaseSelection to delete.
BOOL DeleteObject(HGDIOBJ Handle) {
    GdiObject* const Object = Handle.Object();
    if (!Object) return FALSE;
    if (Object->stock) return TRUE;
    if (Object->selections > 0) {
        // Still selected into a DC: destroyed when the last DC deselects it.
        Object->deletePending = true;
        return TRUE;
    }
    delete Object;
    return TRUE;
}

// Returns the number of bytes written, or the size needed when Buffer is null. A Size too small
// for the structure gives 0, and regions always give 0.
int GetObject(HGDIOBJ Handle, int Size, void* Buffer) {
    GdiObject* const Object = Handle.Object();
    if (!Object) return 0;
    switch (Object->kind) {
    case GdiObject::Font: {
        if (!Buffer) return int(sizeof(LOGFONTW));
        if (Size < int(sizeof(LOGFONTW))) return 0;
        std::memcpy(Buffer, &static_cast<GdiFont*>(Object)->lf, sizeof(LOGFONTW));
        return int(sizeof(LOGFONTW));
    }
    case GdiObject::Pen: {
        auto* p = static_cast<GdiPen*>(Object);
        // A buffer large enough for EXTLOGPEN receives the extended form with the user style
        // entries; smaller ones get a LOGPEN holding only the style bits.
        if (Size >= int(sizeof(EXTLOGPEN))) {
            EXTLOGPEN e;
            e.elpPenStyle = p->style;
            e.elpWidth = DWORD(p->width);
            e.elpColor = p->color;
            e.elpBrushStyle = p->Null() ? BS_NULL : BS_SOLID;
            e.elpNumEntries = DWORD(p->userStyle.size());
            std::copy(p->userStyle.begin(), p->userStyle.end(), e.elpStyleEntry);
            std::memcpy(Buffer, &e, sizeof e);
            return int(sizeof e);
        }
        if (!Buffer) return int(sizeof(LOGPEN));
        if (Size < int(sizeof(LOGPEN))) return 0;
        LOGPEN lp;
        lp.lopnStyle = p->style & PS_STYLE_MASK;
        lp.lopnWidth = {p->width, 0};
        lp.lopnColor = p->color;
        std::memcpy(Buffer, &lp, sizeof lp);
        return int(sizeof lp);
    }
    case GdiObject::Brush: {
        if (!Buffer) return int(sizeof(LOGBRUSH));
        if (Size < int(sizeof(LOGBRUSH))) return 0;
        auto* b = static_cast<GdiBrush*>(Object);
        LOGBRUSH lb;
        lb.lbStyle = b->style;
        lb.lbColor = b->color;
        lb.lbHatch = std::uintptr_t(b->hatch);
        std::memcpy(Buffer, &lb, sizeof lb);
        return int(sizeof lb);
    }
    case GdiObject::Bitmap: {
        if (!Buffer) return int(sizeof(BITMAP));
        if (Size < int(sizeof(BITMAP))) return 0;
        auto* b = static_cast<GdiBitmap*>(Object);
        BITMAP bm;
        bm.bmWidth = b->image.width();
        bm.bmHeight = b->image.height();
        bm.bmBitsPixel = Word(b->image.depth());
        bm.bmWidthBytes = LONG(b->image.bytesPerLine());
        bm.bmBits = b->image.isNull() ? nullptr : b->image.bits();
        std::memcpy(Buffer, &bm, sizeof bm);
        return int(sizeof bm);
    }
    case GdiObject::Region:
        return 0;
    }
    return 0;
}

// The typed overloads below forward to the HGDIOBJ versions, so typed handles can be passed
// directly without a cast.
HGDIOBJ SelectObject(HDC DC, HPEN Object) {
    return SelectObject(DC, static_cast<HGDIOBJ>(Object));
}
HGDIOBJ SelectObject(HDC DC, HBRUSH Object) {
    return SelectObject(DC, static_cast<HGDIOBJ>(Object));
}
HGDIOBJ SelectObject(HDC DC, HFONT Object) {
    return SelectObject(DC, static_cast<HGDIOBJ>(Object));
}
HGDIOBJ SelectObject(HDC DC, HBITMAP Object) {
    return SelectObject(DC, static_cast<HGDIOBJ>(Object));
}
HGDIOBJ SelectObject(HDC DC, HRGN Object) {
    return SelectObject(DC, static_cast<HGDIOBJ>(Object));
}
BOOL DeleteObject(HPEN Object) {
    return DeleteObject(static_cast<HGDIOBJ>(Object));
}
BOOL DeleteObject(HBRUSH Object) {
    return DeleteObject(static_cast<HGDIOBJ>(Object));
}
BOOL DeleteObject(HFONT Object) {
    return DeleteObject(static_cast<HGDIOBJ>(Object));
}
BOOL DeleteObject(HBITMAP Object) {
    return DeleteObject(static_cast<HGDIOBJ>(Object));
}
BOOL DeleteObject(HRGN Object) {
    return DeleteObject(static_cast<HGDIOBJ>(Object));
}
int GetObject(HFONT Object, int Size, void* Buffer) {
    return GetObject(static_cast<HGDIOBJ>(Object), Size, Buffer);
}
