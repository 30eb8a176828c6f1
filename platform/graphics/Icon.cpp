/*
 * Reads and writes icon and cursor files, and backs each HICON with a GdiIcon that holds an ARGB32
 * image, a hot spot and an optional stock cursor shape. ReadIconFile walks the file's directory
 * and checks each entry's header with probeImage. It ranks the entries by how close their size is
 * to the one wanted and by bit depth, then decodes them best first through decodeImage, charging
 * the load budget as it goes. WriteIconFile writes a single 32-bit entry whose AND mask is built
 * from the alpha channel. TIcon owns one handle and, after a load, the file bytes, which
 * SaveToStream writes back; Reset drops those bytes whenever the handle changes, and stock cursors
 * (shape >= 0) are shared and never deleted.
 */
#include "platform/graphics/Icon.h"

#include "platform/classes/LoadBudget.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/GdiObject.h"
#include "platform/graphics/PictureBounds.h"
#include "platform/graphics/PngImage.h"

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

ORVO_IMPLEMENT_CLASS(TIcon, TGraphic)

using namespace platform::detail;

// What an HICON points at. Stock() tells CopyIcon to hand back the same pointer and DestroyIcon to
// leave it alone, so a stock cursor is never freed.
struct GdiIcon {
    QImage image; // ARGB32; null for a stock cursor
    TPoint hotSpot;
    bool isIcon = true;
    int shape = -1; // Qt cursor shape of a stock cursor
    bool Stock() const { return shape >= 0; }
};

namespace {

// Little-endian readers over bytes the caller has already checked are there: bytes 0x34 0x12 give
// 0x1234.
std::uint32_t le16(const uchar* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8);
}
std::uint32_t le32(const uchar* p) {
    return le16(p) | (le16(p + 2) << 16);
}
// Little-endian writers: put32(b, 0x11223344) appends 44 33 22 11.
void put16(QByteArray& b, std::uint32_t v) {
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}
void put32(QByteArray& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The largest side accepted from an icon entry, for PNG and bitmap images alike; sideMatches also
// uses it as the upper bound for a directory side of 0.
constexpr int kMaxIconSide = 1024;

// A directory entry's side: 0 stands for 256 or more (some writers put 0 for any size).
bool sideMatches(int entrySide, int side) {
    // For example, entry side 0 with a 256-pixel image matches, entry side 0 with 2000 does not,
    // and entry side 48 with a 32-pixel image does not.
    return entrySide == 0 ? side > 0 && side <= kMaxIconSide : side == entrySide;
}

// What the header of one image of an icon file gives, read without decoding the image: a
// PNG stream, or a device-independent bitmap whose height counts the colour rows and the
// mask rows (with where its palette, colour rows and mask rows start). Every length is
// checked against the data.
struct EntryImage {
    bool png = false;
    int width = 0, height = 0, bpp = 0;
    // Offsets count from the start of the entry's bytes. Strides are rounded up to whole 32-bit
    // words: a width of 20 at 4 bpp gives xorStride ((80+31)/32)*4 = 12 and andStride 4.
    std::size_t palSize = 0, xorStride = 0, andStride = 0, palAt = 0, xorAt = 0, andAt = 0;
    bool hasMask = false;
};

// Only these four bytes are compared when telling a PNG entry from a bitmap entry.
constexpr uchar kPngSignature[] = {0x89, 'P', 'N', 'G'};

// PNG chunk fields are big-endian.
std::uint32_t be32(const uchar* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// Answers false rather than throwing, so ReadIconFile simply skips an entry that fails the header,
// length or size checks.
bool probeImage(const uchar* p, std::size_t n, TSize entrySize, EntryImage& e) {
    if (n >= 8 && std::memcmp(p, kPngSignature, 4) == 0) {
        // The size its header chunk gives; the whole stream is checked when it is decoded.
        if (n < 33 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
        const std::uint32_t w = be32(p + 16), h = be32(p + 20);
        if (w > std::uint32_t(kMaxIconSide) || h > std::uint32_t(kMaxIconSide)) return false;
        e.png = true;
        e.width = int(w);
        e.height = int(h);
        // Counted as 32 bpp, so on a size tie a PNG entry ranks with the most colours.
        e.bpp = 32;
        return sideMatches(entrySize.cx, e.width) && sideMatches(entrySize.cy, e.height);
    }
    // A BITMAPINFOHEADER takes at least 40 bytes. The fields read are header size at 0, width at
    // 4, doubled height at 8, bit count at 14, compression at 16 and colours used at 32.
    if (n < 40) return false;
    const std::uint32_t hdr = le32(p);
    const int w = int(le32(p + 4));
    const int h2 = int(le32(p + 8));
    const int bpp = int(le16(p + 14));
    const std::uint32_t compression = le32(p + 16);
    const std::uint32_t used = le32(p + 32);
    // The header may be longer than 40 bytes but must fit in the entry, and only uncompressed
    // bitmaps are taken.
    if (hdr < 40 || hdr > n || compression != 0) return false;
    // A stored height of 64 means 32 colour rows plus 32 mask rows. A negative (top-down) height
    // gives h <= 0 and is refused on the next line.
    const int h = h2 / 2;
    if (w <= 0 || w > kMaxIconSide || h <= 0 || h > kMaxIconSide) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    e.width = w;
    e.height = h;
    e.bpp = bpp;
    // Palette entries are the colours-used count when it is nonzero and below 2^bpp, else 2^bpp: 4
    // bpp with used 0 gives 16 entries, 64 bytes.
    e.palSize = bpp <= 8 ? std::size_t(used && used < (1u << bpp) ? used : 1u << bpp) : 0;
    e.xorStride = ((std::size_t(w) * std::size_t(bpp) + 31) / 32) * 4;
    e.andStride = ((std::size_t(w) + 31) / 32) * 4;
    e.palAt = hdr;
    e.xorAt = e.palAt + e.palSize * 4;
    // For example, 32x32 at 8 bpp with a 40-byte header and 256 colours gives xorAt 40+1024 = 1064
    // and andAt 1064+32*32 = 2088; the mask then needs 128 more bytes, so n must be at least 2216.
    e.andAt = e.xorAt + e.xorStride * std::size_t(h);
    // The colour rows must fit whole; only a 32-bit image may run short of its mask.
    if (e.andAt > n) return false;
    // A 32-bit image may come without a mask; it then has its alpha channel.
    e.hasMask = e.andAt + e.andStride * std::size_t(h) <= n;
    return e.hasMask || bpp == 32;
}

// Decodes an image that probeImage took; null when a PNG stream turns out damaged. What it
// takes comes from the load's budget first (EInvalidGraphic when it does not fit): a PNG
// stream its bytes, which are walked whether or not it decodes, then its pixels.
QImage decodeImage(const uchar* p, std::size_t n, const EntryImage& e) {
    if (e.png) {
        TakeDecodedBytes(static_cast<long long>(n), 1);
        int w = 0, h = 0;
        // The size decoded from the stream must agree with what probeImage read. A mismatch counts
        // as damage: it gives null, so the caller tries the next candidate.
        if (!PngHeaderAcceptable(p, n, w, h) || w != e.width || h != e.height) return {};
        const QImage img = DecodeCheckedPng(p, n, w, h);
        // Converted so that every handle holds ARGB32, as IconImage promises.
        return img.isNull() ? img : img.convertToFormat(QImage::Format_ARGB32);
    }
    const int w = e.width, h = e.height, bpp = e.bpp;
    // The bitmap's pixels are charged as w*h units of 4 bytes before the QImage is allocated.
    TakeDecodedBytes(static_cast<long long>(w) * h, 4);
    QImage img(w, h, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up, so output row y comes from stored row h-1-y.
        const uchar* row = p + e.xorAt + e.xorStride * std::size_t(h - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = 0;
            if (bpp <= 8) {
                const int bit = x * bpp;
                // Indexed pixels are packed from the high bit. At 4 bpp, x=3 gives bit 12, which
                // is byte 1 with shift 8-4-4 = 0: the low nibble.
                const int idx = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
                // An index past the palette draws black instead of reading beyond the palette.
                if (std::size_t(idx) < e.palSize) {
                    const uchar* q = p + e.palAt + std::size_t(idx) * 4;
                    // Palette entries and pixels are stored blue, green, red.
                    c = qRgb(q[2], q[1], q[0]);
                } else {
                    c = qRgb(0, 0, 0);
                }
            } else if (bpp == 24) {
                const uchar* q = row + x * 3;
                c = qRgb(q[2], q[1], q[0]);
            } else {
                const uchar* q = row + x * 4;
                c = qRgba(q[2], q[1], q[0], q[3]);
                // Records whether any pixel carries alpha; this decides below whether the alpha
                // channel or the mask sets transparency.
                anyAlpha = anyAlpha || q[3] != 0;
            }
            out[x] = c;
        }
    }
    // A 32-bit image keeps its own alpha when any of it is nonzero or when it has no mask.
    // Otherwise the AND mask rules: a set bit makes the pixel 0 (fully transparent), and a clear
    // bit makes it opaque. A 32-bit image whose alpha bytes are all 0 but which has a mask is thus
    // opaque wherever its mask bit is clear.
    const bool useAlpha = bpp == 32 && (anyAlpha || !e.hasMask);
    for (int y = 0; y < h; ++y) {
        const uchar* row = p + e.andAt + e.andStride * std::size_t(h - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (useAlpha) continue;
            // Mask bits run from the high bit: x=10 reads byte 1, shift 7-2 = 5.
            const bool transparent = e.hasMask && ((row[x / 8] >> (7 - x % 8)) & 1);
            out[x] = transparent ? 0 : (out[x] | 0xFF000000u);
        }
    }
    return img;
}

QImage argbOf(const QImage& img) {
    // An image already in ARGB32 is returned without a conversion.
    return img.format() == QImage::Format_ARGB32 ? img : img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

namespace platform::detail {

const QImage& IconImage(HICON Icon) {
    // A null handle gives a reference to this static null image, so a reference is always
    // returned.
    static const QImage none;
    return Icon ? Icon->image : none;
}

TPoint IconHotSpot(HICON Icon) {
    return Icon ? Icon->hotSpot : TPoint{};
}

int IconCursorShape(HICON Icon) {
    return Icon ? Icon->shape : -1;
}

HICON NewIcon(const QImage& Image, TPoint HotSpot, bool IsIcon, int Shape) {
    // A new GdiIcon that the caller releases with DestroyIcon. A null Image leaves the image null,
    // which is how stock cursors are made.
    auto* icon = new GdiIcon;
    if (!Image.isNull()) icon->image = argbOf(Image);
    icon->hotSpot = HotSpot;
    icon->isIcon = IsIcon;
    icon->shape = Shape;
    return icon;
}

QImage ReadIconFile(const QByteArray& Data, TSize Want, bool& IsCursor, TPoint& HotSpot) {
    // An icon file read on its own is a load of its own; inside a load (a cursor's frames, a
    // chart's picture) it takes from that one.
    const TLoadBudgetScope load;
    const auto* p = reinterpret_cast<const uchar*>(Data.constData());
    const std::size_t n = std::size_t(Data.size());
    // The header is a reserved word of 0, the type (1 icon, 2 cursor) and the entry count. Every
    // 16-byte directory entry must lie inside the data: 3 entries need 6+48 = 54 bytes.
    if (n < 6 || le16(p) != 0) return {};
    const std::uint32_t type = le16(p + 2), count = le16(p + 4);
    if ((type != 1 && type != 2) || count == 0 || 6 + std::size_t(count) * 16 > n) return {};
    // The entries are ranked by what their headers say, and decoded best first until one
    // decodes: the others are never decoded.
    struct Candidate {
        std::uint32_t index;
        EntryImage image;
        int score;
    };
    std::vector<Candidate> candidates;
    for (std::uint32_t i = 0; i < count; ++i) {
        const uchar* e = p + 6 + i * 16;
        // A directory entry holds width at byte 0, height at 1, hot spot at 4 and 6 for a cursor,
        // data size at 8 and offset at 12. The range test is written as size > n - offset so that
        // it cannot overflow.
        const std::uint32_t size = le32(e + 8), offset = le32(e + 12);
        if (offset > n || size > n - offset) continue;
        EntryImage image;
        if (!probeImage(p + offset, size, {int(e[0]), int(e[1])}, image)) continue;
        // Wanting 32x32, a 48x48 entry and a 16x16 entry both score 32; the tie then goes to the
        // higher bpp.
        const int score = std::abs(image.width - Want.cx) + std::abs(image.height - Want.cy);
        candidates.push_back({i, image, score});
    }
    // Closest in size first, then the most colours, then the first in the directory.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        // stable_sort keeps directory order among entries equal in score and bpp.
        return a.score != b.score ? a.score < b.score : a.image.bpp > b.image.bpp;
    });
    // Entries that point at the same bytes decode alike: each is tried once.
    std::set<std::pair<std::uint32_t, std::uint32_t>> tried;
    for (const Candidate& c : candidates) {
        const uchar* e = p + 6 + c.index * 16;
        const std::uint32_t size = le32(e + 8), offset = le32(e + 12);
        // The pair (offset, size) identifies the bytes an entry points at.
        if (!tried.insert({offset, size}).second) continue;
        QImage img = decodeImage(p + offset, size, c.image);
        // Null means a damaged PNG, and the next candidate is tried. A budget exception from
        // decodeImage is not caught, so it ends the whole read.
        if (img.isNull()) continue;
        // IsCursor and HotSpot are written only when an image decodes; otherwise they keep the
        // caller's values.
        IsCursor = type == 2;
        // In a cursor file, the two words that an icon uses for planes and bit count hold the hot
        // spot.
        HotSpot = type == 2 ? TPoint{int(le16(e + 4)), int(le16(e + 6))} : TPoint{};
        return img;
    }
    return {};
}

// Writes the 6-byte header, one 16-byte entry, a 40-byte bitmap header, bottom-up BGRA rows and
// then the AND mask. The image data therefore starts at offset 22.
QByteArray WriteIconFile(const QImage& Image, bool IsCursor, TPoint HotSpot) {
    const QImage img = argbOf(Image);
    const int w = img.width(), h = img.height();
    // For 32x32: xorSize 4096, andStride 4, mask 128 bytes, dibSize 40+4096+128 = 4264.
    const std::uint32_t xorSize = std::uint32_t(w) * 4 * std::uint32_t(h);
    const std::uint32_t andStride = ((std::uint32_t(w) + 31) / 32) * 4;
    const std::uint32_t dibSize = 40 + xorSize + andStride * std::uint32_t(h);
    QByteArray b;
    put16(b, 0);
    put16(b, IsCursor ? 2 : 1);
    put16(b, 1);
    // A side of 256 or more is written as 0, which sideMatches reads back as any size up to
    // kMaxIconSide.
    b.append(char(w >= 256 ? 0 : w));
    b.append(char(h >= 256 ? 0 : h));
    // The colour count and the reserved byte are 0.
    b.append(char(0));
    b.append(char(0));
    // For an icon these words are planes 1 and bit count 32; for a cursor they hold the hot spot.
    put16(b, IsCursor ? std::uint32_t(HotSpot.X) : 1);
    put16(b, IsCursor ? std::uint32_t(HotSpot.Y) : 32);
    put32(b, dibSize);
    put32(b, 22);
    // The bitmap header: size 40, width, doubled height covering colour and mask rows, 1 plane, 32
    // bpp, no compression, then the image size.
    put32(b, 40);
    put32(b, std::uint32_t(w));
    put32(b, std::uint32_t(h) * 2);
    put16(b, 1);
    put16(b, 32);
    put32(b, 0);
    put32(b, xorSize + andStride * std::uint32_t(h));
    // Resolution, colours used and colours important are all 0.
    for (int i = 0; i < 4; ++i)
        put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            b.append(char(qBlue(row[x])));
            b.append(char(qGreen(row[x])));
            b.append(char(qRed(row[x])));
            b.append(char(qAlpha(row[x])));
        }
    }
    // A mask bit is set, high bit first, wherever alpha is 0. When read back through decodeImage,
    // any nonzero alpha keeps the alpha channel, and a fully transparent image comes back all
    // transparent through the mask.
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QByteArray bits(int(andStride), '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0) bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        b.append(bits);
    }
    return b;
}

} // namespace platform::detail

// ---- Handles -----------------------------------------------------------------------------

HICON CreateIconIndirect(const ICONINFO* Info) {
    const GdiBitmap* color = Info ? Info->hbmColor.Object() : nullptr;
    // Without a colour bitmap holding an image there is no icon; the bitmaps are only read, never
    // taken.
    if (!color || color->image.isNull()) return nullptr;
    QImage img = color->image.convertToFormat(QImage::Format_ARGB32);
    // A colour bitmap without alpha is made opaque except where the mask hides it. One with alpha
    // keeps its alpha, and the mask can only clear pixels.
    const bool ownAlpha = color->image.hasAlphaChannel();
    const GdiBitmap* maskBitmap = Info->hbmMask.Object();
    const QImage* mask = maskBitmap ? &maskBitmap->image : nullptr;
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (mask && x < mask->width() && y < mask->height()) {
                // A white mask pixel (the alpha byte ignored) makes the pixel transparent. Pixels
                // outside a smaller mask are treated as unmasked.
                if ((mask->pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                    row[x] = 0;
                else if (!ownAlpha)
                    row[x] |= 0xFF000000u;
            } else if (!ownAlpha) {
                row[x] |= 0xFF000000u;
            }
        }
    }
    // The shape defaults to -1, so the handle is not a stock cursor and DestroyIcon deletes it.
    return NewIcon(img, {int(Info->xHotspot), int(Info->yHotspot)}, Info->fIcon != FALSE);
}

BOOL GetIconInfo(HICON Icon, ICONINFO* Info) {
    if (!Icon || !Info) return FALSE;
    Info->fIcon = Icon->isIcon ? TRUE : FALSE;
    Info->xHotspot = DWORD(Icon->hotSpot.X);
    Info->yHotspot = DWORD(Icon->hotSpot.Y);
    const QImage& img = Icon->image;
    // Both bitmaps are created before the image is checked, so a stock cursor, whose image is
    // null, still gets two bitmaps, left as CreateBitmap made them.
    Info->hbmColor = CreateBitmap(img.width(), img.height(), 1, 32, nullptr);
    Info->hbmMask = CreateBitmap(img.width(), img.height(), 1, 1, nullptr);
    if (!img.isNull()) {
        Info->hbmColor.Object()->image = img.copy();
        QImage& mask = Info->hbmMask.Object()->image;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                mask.setPixel(x, y, qAlpha(img.pixel(x, y)) == 0 ? 1 : 0);
    }
    return TRUE;
}

HICON CopyIcon(HICON Icon) {
    if (!Icon) return nullptr;
    // A stock handle is shared, so it is returned as it is; DestroyIcon will not delete it.
    if (Icon->Stock()) return Icon;
    // The image is copied deeply. No shape is passed, so the copy is an image handle, never a
    // stock one.
    return NewIcon(Icon->image.copy(), Icon->hotSpot, Icon->isIcon);
}

BOOL DestroyIcon(HICON Icon) {
    if (!Icon) return FALSE;
    // A stock handle reports success without being freed.
    if (!Icon->Stock()) delete Icon;
    return TRUE;
}

BOOL DestroyCursor(HCURSOR Cursor) {
    return DestroyIcon(Cursor);
}

BOOL DrawIconEx(HDC DC, int X, int Y, HICON Icon, int Width, int Height, UINT, HBRUSH, UINT Flags) {
    if (!DC || !Icon || Icon->image.isNull()) return FALSE;
    const QImage& src = Icon->image;
    // A width or height of 0 or less falls back to the image's own size.
    const int w = Width > 0 ? Width : src.width(), h = Height > 0 ? Height : src.height();
    QImage img;
    // Flags & 3 picks the mode: 1 draws the mask, 2 the image, and 3 or 0 the normal image.
    // DI_DEFAULTSIZE (8) has no effect, and Step and FlickerFreeDraw are ignored.
    switch (Flags & DI_NORMAL) {
    case DI_MASK:
        // The mask is drawn opaque: black where the image shows, white where it is transparent.
        img = QImage(src.size(), QImage::Format_RGB32);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                img.setPixel(x, y, qAlpha(src.pixel(x, y)) == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        break;
    case DI_IMAGE:
        // RGB32 drops the alpha, so every colour pixel draws opaque.
        img = src.convertToFormat(QImage::Format_RGB32);
        break;
    default:
        img = src;
        break;
    }
    QPainter* p = DC->ShapePainter();
    // Without a painter on the context nothing is drawn and FALSE is returned.
    if (!p) return FALSE;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawImage(QRect(X, Y, w, h), img);
    // The composition mode was set on the context's painter here, so its dRop state is marked
    // invalid.
    DC->Invalidate(DeviceContext::dRop);
    return TRUE;
}

BOOL DrawIcon(HDC DC, int X, int Y, HICON Icon) {
    return DrawIconEx(DC, X, Y, Icon, 0, 0, 0, nullptr, DI_NORMAL);
}

// ---- TIcon -------------------------------------------------------------------------------

TIcon::TIcon() = default;

TIcon::~TIcon() {
    // Frees the owned handle; DestroyIcon leaves a stock one alone.
    DestroyIcon(handle_);
}

// Destroys the old handle only when it differs from the new one. The saved file bytes are dropped
// because they no longer describe the image. Changed is not fired here; the callers fire it.
void TIcon::Reset(HICON NewHandle) {
    if (handle_ != NewHandle) DestroyIcon(handle_);
    handle_ = NewHandle;
    data_.reset();
}

bool TIcon::Empty() const {
    return !handle_ || handle_->image.isNull();
}
int TIcon::Width() const {
    // An empty icon reports the requested size, so a size set before loading reads back.
    return Empty() ? requested_.cx : handle_->image.width();
}
int TIcon::Height() const {
    return Empty() ? requested_.cy : handle_->image.height();
}

void TIcon::SetWidth(int Value) {
    if (!Empty()) {
        // Setting a loaded icon to its own size is accepted; any other value throws.
        if (Value == Width()) return;
        throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of an icon"));
    }
    // Negative values clamp to 0. A request of 0 makes the load favour the smallest entry, since
    // the score is then just width plus height.
    requested_.cx = std::max(0, Value);
}

void TIcon::SetHeight(int Value) {
    if (!Empty()) {
        if (Value == Height()) return;
        throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of an icon"));
    }
    requested_.cy = std::max(0, Value);
}

void TIcon::SetHandle(HICON Value) {
    Reset(Value);
    Changed(this);
}

HICON TIcon::ReleaseHandle() {
    HICON h = handle_;
    // The caller now owns the handle; it is not destroyed here.
    handle_ = nullptr;
    data_.reset();
    Changed(this);
    return h;
}

void TIcon::Assign(TPersistent* Source) {
    if (!Source) {
        SetHandle(nullptr);
        return;
    }
    if (auto* i = dynamic_cast<TIcon*>(Source)) {
        // Assigning an icon to itself changes nothing.
        if (i == this) return;
        // The copy takes a copied handle (a stock one is shared), the saved file bytes and the
        // requested size, so it saves the same file.
        Reset(CopyIcon(i->handle_));
        // Reset has just cleared data_, so the bytes are copied after it.
        if (i->data_) data_ = std::make_unique<QByteArray>(*i->data_);
        requested_ = i->requested_;
        Changed(this);
        return;
    }
    // Other sources go to the TGraphic handling.
    TGraphic::Assign(Source);
}

void TIcon::AssignTo(TPersistent* Dest) {
    if (auto* b = dynamic_cast<TBitmap*>(Dest)) {
        // The transparent pixels become the bitmap's transparent colour (white).
        QImage img(IconImage(handle_).size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        if (!img.isNull()) {
            QPainter p(&img);
            p.drawImage(0, 0, IconImage(handle_));
        }
        b->SetImage(img, pfDevice);
        return;
    }
    TGraphic::AssignTo(Dest);
}

void TIcon::LoadFromStream(TStream* Stream) {
    const QByteArray data = ReadRemainingBytes(Stream);
    bool isCursor = false;
    TPoint hot;
    // The requested size picks which entry of a multi-image file is decoded.
    const QImage img = ReadIconFile(data, requested_, isCursor, hot);
    // On failure the icon keeps its previous handle and bytes. The budget may also throw
    // EInvalidGraphic from within ReadIconFile.
    if (img.isNull()) throw EInvalidGraphic(QStringLiteral("Icon image is not valid"));
    // A .cur file becomes a cursor handle (isIcon false) and keeps its hot spot.
    Reset(NewIcon(img, hot, !isCursor));
    // The raw bytes are kept, so saving writes the whole original file with all its entries, not
    // only the decoded one.
    data_ = std::make_unique<QByteArray>(std::move(data));
    Changed(this);
}

void TIcon::SaveToStream(TStream* Stream) {
    if (Empty()) throw EInvalidGraphic(QStringLiteral("Icon image is not valid"));
    const QByteArray bytes =
        data_ ? *data_ : WriteIconFile(handle_->image, !handle_->isIcon, handle_->hotSpot);
    Stream->WriteBuffer(bytes.constData(), int(bytes.size()));
}

void TIcon::Draw(TCanvas* ACanvas, const TRect& R) {
    if (!ACanvas || Empty()) return;
    // DrawIconEx stretches the icon to R.
    DrawIconEx(ACanvas->Handle(), R.Left, R.Top, handle_, R.Width(), R.Height(), 0, nullptr, DI_NORMAL);
}
