// The objects behind the drawing handles: pens, brushes, fonts, regions and bitmaps,
// each holding its Windows description and the Qt value it draws with. Objects are
// immutable once made (as handles were), so a device context may cache what it built
// from one; stock objects are never deleted. A pen, brush or font counts the device
// contexts (current and saved states) that select it: DeleteObject on a selected one
// only marks it, and it is destroyed when the last of them lets it go, so that a DC
// never draws with a freed object.
//
// A handle is not the object's address but its slot in the process's object table with the
// slot's generation: destroying an object moves its slot's generation on, so that the handle
// of a destroyed object is stale and SelectObject, DeleteObject and GetObject do nothing with
// it, even once a new object holds the slot (a freed address may be the next object's). The
// table's slots are never freed, so a handle is looked up without a lock from any thread.
#pragma once

#include "platform/graphics/GdiTypes.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPen>
#include <QRegion>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct GdiObject {
    enum Kind { Pen, Brush, Font, Region, Bitmap };
    // Every object holds a slot of the table from its making to its destruction.
    explicit GdiObject(Kind k);
    virtual ~GdiObject();
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;
    HGDIOBJ Handle() const { return handle_; }
    const Kind kind;
    bool stock = false;
    int selections = 0;         // DC states holding this object selected
    bool deletePending = false; // deleted while selected: destroyed on the last release

private:
    HGDIOBJ handle_;
};

// The handle of an object of a kind, typed as the kind's.
template <class T> GdiHandle<T> HandleOf(const T* object) {
    return object ? GdiHandle<T>::FromValue(object->Handle().Value()) : nullptr;
}

struct GdiPen : GdiObject {
    static constexpr Kind ObjectKind = Pen;
    GdiPen() : GdiObject(Pen) {}
    DWORD style = PS_SOLID; // PS_ style, end cap, join and type bits
    int width = 1;
    COLORREF color = 0;
    bool dcPen = false;           // the DC_PEN stock object: colour from the DC
    std::vector<DWORD> userStyle; // dash and gap lengths of PS_USERSTYLE
    bool Null() const { return (style & PS_STYLE_MASK) == PS_NULL; }
    bool Geometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
    // The Qt pen in the given colour (cosmetic pens are one device pixel wide).
    QPen MakeQPen(COLORREF c) const;
    // MakeQPen's pen, kept for the last colour asked (the object never changes): a chart
    // switches between a few pens hundreds of times per frame.
    const QPen& QPenIn(COLORREF c) const {
        if (!made || madeColor != c) {
            made = MakeQPen(c);
            madeColor = c;
        }
        return *made;
    }

private:
    mutable std::optional<QPen> made;
    mutable COLORREF madeColor = 0;
};

struct GdiBrush : GdiObject {
    static constexpr Kind ObjectKind = Brush;
    GdiBrush() : GdiObject(Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0xFFFFFF;
    int hatch = 0;
    bool dcBrush = false;     // the DC_BRUSH stock object: colour from the DC
    bool monoPattern = false; // pattern is 1 bit per pixel: 0 -> text colour, 1 -> background
    QImage pattern;
    bool Null() const { return style == BS_NULL; }
};

// Advances of strings measured in one font, shared by the font objects made alike.
struct FontAdvances;

struct GdiFont : GdiObject {
    static constexpr Kind ObjectKind = Font;
    GdiFont() : GdiObject(Font) {}
    LOGFONTW lf;
    QFont qfont; // the mapped family at the pixel size of lf
    std::unique_ptr<QFontMetricsF> metrics;
    const QFontMetricsF& Metrics() {
        if (!metrics) metrics = std::make_unique<QFontMetricsF>(qfont);
        return *metrics;
    }
    // The ascent and descent rounded to pixels, measured once: every text output and every
    // extent needs them, and each query of the metrics looks the font engine up again.
    struct Cell {
        int ascent = 0;
        int descent = 0;
    };
    const Cell& CellBox() {
        if (!cell) {
            const QFontMetricsF& m = Metrics();
            cell = Cell{int(std::lround(m.ascent())), int(std::lround(m.descent()))};
        }
        return *cell;
    }
    std::optional<Cell> cell;
    // The advance of a string, measured once per font description: charts re-create their
    // fonts whenever one is assigned and measure the same labels every frame.
    qreal Advance(const QString& s);

private:
    std::shared_ptr<FontAdvances> advances;
};

struct GdiRegion : GdiObject {
    static constexpr Kind ObjectKind = Region;
    GdiRegion() : GdiObject(Region) {}
    QRegion rgn;
};

struct GdiBitmap : GdiObject {
    static constexpr Kind ObjectKind = Bitmap;
    GdiBitmap() : GdiObject(Bitmap) {}
    ~GdiBitmap() override;
    QImage image;
    // The size asked for while one side is 0 (the image is then null): a bitmap given its
    // width first and its height next keeps both.
    QSize emptySize;
    DeviceContext* selectedInto = nullptr;
    // Ends the painting of the DC it is selected into, before the image is replaced.
    void ReleasePainter();
};

namespace platform::detail {
// A DC state starts or stops holding an object; the last release of an object deleted
// meanwhile destroys it. Null and stock objects are accepted and never destroyed.
inline void RetainSelection(GdiObject* obj) {
    if (obj) ++obj->selections;
}
void ReleaseSelection(GdiObject* obj);

// The object table: blocks of slots, made when first needed and never freed. A slot holds
// its object and its generation, which moves on when the object is destroyed; a handle is
// the slot's index (low 32 bits) and the generation its object was made under (high 32 bits).
// The first slots are never used: no handle is 0, nor the small number SelectObject answers
// for a region.
struct GdiSlot {
    std::atomic<GdiObject*> object{nullptr};
    std::atomic<std::uint32_t> generation{0};
    std::atomic<std::uint32_t> nextFree{0}; // the free list's next slot while this one is free
};
inline constexpr unsigned GdiSlotBlockBits = 12;
inline constexpr std::uint32_t GdiSlotBlocks = 4096; // 16 M objects at most
extern std::atomic<GdiSlot*> GdiSlotTable[GdiSlotBlocks];

// The object a handle names, or null when none was made under it or it has been destroyed.
// A handle that SelectObject gave back may be stale: the object it names was deleted while
// selected and destroyed when that select let it go, and its slot may hold a new object.
inline GdiObject* LiveObject(std::uintptr_t handle) noexcept {
    const auto index = std::uint32_t(handle);
    const std::uint32_t block = index >> GdiSlotBlockBits;
    if (block >= GdiSlotBlocks) return nullptr;
    GdiSlot* const blockSlots = GdiSlotTable[block].load(std::memory_order_acquire);
    if (!blockSlots) return nullptr;
    const GdiSlot& slot = blockSlots[index & ((1u << GdiSlotBlockBits) - 1)];
    GdiObject* object = slot.object.load(std::memory_order_acquire);
    // The generation is read after the object: a slot's generation moves on before it is
    // given a new object, so a generation still the handle's means the object read is the
    // one made under it.
    if (slot.generation.load(std::memory_order_relaxed) != std::uint32_t(handle >> 32)) return nullptr;
    return object;
}
// The Qt colour of a COLORREF (palette-relative bit ignored).
inline QColor ToQColor(COLORREF c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline QRgb ToQRgb(COLORREF c) {
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline COLORREF FromQRgb(QRgb c) {
    return COLORREF(qRed(c)) | (COLORREF(qGreen(c)) << 8) | (COLORREF(qBlue(c)) << 16);
}
// The rectangle [l, r) x [t, b) of two corners given in any order.
inline QRect NormalRect(int l, int t, int r, int b) {
    if (r < l) std::swap(l, r);
    if (b < t) std::swap(t, b);
    return QRect(l, t, r - l, b - t);
}
// Builds the font object of a LOGFONT (family alias, pixel height).
void BuildQFont(GdiFont& font);
} // namespace platform::detail

template <class T> T* GdiHandle<T>::Object() const noexcept {
    GdiObject* object = platform::detail::LiveObject(value_);
    if constexpr (std::is_same_v<T, GdiObject>)
        return object;
    else
        return object && object->kind == T::ObjectKind ? static_cast<T*>(object) : nullptr;
}
