/*
 * Reads and writes Windows BMP files. ReadBmp runs readBmp inside a load-budget scope and turns a
 * short read into EInvalidGraphic. readBmp reads the file header and the length-prefixed
 * information header, checks depth and compression, reads the colour masks and the palette, checks
 * that the pixel bytes are in the stream before reading them, and decodes them into a top-down
 * QImage. It sets Format only when it returns a picture, so a failed read leaves the caller's
 * Format as it was. WriteBmp builds a whole file in memory with a 40-byte information header and
 * bottom-up rows, then writes it in one call.
 */
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/PictureBounds.h"

#include "platform/classes/LoadBudget.h"
#include "platform/classes/Streams.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace platform::detail {

namespace {

// Byte sizes of the BMP file header and of the Windows 40-byte information header.
constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;

// Little-endian readers and writers, as every BMP field is stored.
quint16 u16(const Byte* p) {
    return quint16(p[0] | (p[1] << 8));
}
quint32 u32(const Byte* p) {
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}
void put16(std::vector<Byte>& v, quint16 x) {
    v.push_back(Byte(x));
    v.push_back(Byte(x >> 8));
}
void put32(std::vector<Byte>& v, quint32 x) {
    for (int i = 0; i < 4; ++i)
        v.push_back(Byte(x >> (8 * i)));
}

// Every malformed-input path in this file ends here.
[[noreturn]] void bad() {
    throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
}

// Counts the zero bits below the mask: 0x03E0 gives 5. A zero mask gives 0.
int shiftOf(quint32 mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}
// Counts the set bits: 0x03E0 gives 5.
int bitsOf(quint32 mask) {
    int n = 0;
    for (; mask; mask >>= 1)
        n += int(mask & 1);
    return n;
}
int channel(quint32 px, quint32 mask) {
    if (!mask) return 0;
    const int bits = bitsOf(mask);
    const quint32 v = (px & mask) >> shiftOf(mask);
    // Scales a channel to 0..255. A channel of 8 or more bits keeps its top 8 bits. A narrower one
    // is scaled with rounding: with 5 bits, 31 gives (7905+15)/31 = 255 and 16 gives (4080+15)/31
    // = 132. A zero mask reads as 0.
    return bits >= 8 ? int(v >> (bits - 8)) : int((v * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1));
}

// Expands RLE8/RLE4 data to one palette index per pixel, rows bottom-up.
std::vector<Byte> decodeRle(const std::vector<Byte>& d, int w, int h, bool four) {
    // Starts at index 0, so pixels skipped by an end of line, a delta or data that stops early
    // read palette entry 0.
    std::vector<Byte> out(std::size_t(w) * std::size_t(h), 0);
    int x = 0, y = 0;
    std::size_t i = 0;
    // Writes outside the picture are dropped. x stops counting at w+1, so a very long run cannot
    // overflow it.
    auto put = [&](Byte v) {
        if (x < w && y < h) out[std::size_t(y) * std::size_t(w) + std::size_t(x)] = v;
        if (x <= w) ++x; // past the row's end the column no longer matters
    };
    // Each pair is a count and a value. A nonzero count repeats the value, and for RLE4 it
    // alternates the high and low nibble: 5 with 0x12 gives 1,2,1,2,1. A zero count escapes: 0
    // ends the line, 1 ends the picture, 2 is a delta, and 3 or more starts an absolute run.
    while (i + 1 < d.size() && y < h) {
        const Byte n = d[i], v = d[i + 1];
        i += 2;
        if (n > 0) {
            for (int k = 0; k < n; ++k)
                put(four ? Byte((k & 1) ? (v & 0xF) : (v >> 4)) : v);
        } else if (v == 0) {
            x = 0;
            ++y;
        } else if (v == 1) {
            break;
        } else if (v == 2) {
            if (i + 1 >= d.size()) break;
            // A delta caps x at w+1. y may pass h, which ends the loop.
            x = std::min(x + d[i], w + 1);
            y += d[i + 1];
            i += 2;
        } else {
            const int count = v;
            const std::size_t bytes = four ? std::size_t((count + 1) / 2) : std::size_t(count);
            // An absolute run that would read past the data makes the file invalid.
            if (i + bytes > d.size()) bad();
            for (int k = 0; k < count; ++k)
                put(four ? Byte((k & 1) ? (d[i + k / 2] & 0xF) : (d[i + k / 2] >> 4))
                         : d[i + std::size_t(k)]);
            // Absolute runs are padded to an even byte count. An RLE4 run of 3 uses 2 bytes, so i
            // moves 2. A run of 5 uses 3 bytes, so i moves 4.
            i += (bytes + 1) & ~std::size_t(1);
        }
    }
    return out;
}

// The header forms: the 12-byte core header (16-bit sizes, 3-byte palette entries), the
// OS/2 2.x header (16 to 64 bytes, fields past its end are zero; its compressions 3 and 4
// mean Huffman and RLE24, which are not read), and the Windows information headers (40
// bytes and the longer versions that add colour masks at byte 40).
struct BmpHeader {
    // Width and height are 64-bit so that negating a negative (top-down) height cannot overflow.
    qint64 width = 0, height = 0;
    int bpp = 0;
    quint32 compression = 0, colorsUsed = 0;
    bool core = false, os2 = false;
};

BmpHeader parseHeader(const std::vector<Byte>& ih) {
    const std::size_t n = ih.size();
    BmpHeader hd;
    // Only exactly 12 bytes is the core header. Its sizes are unsigned 16-bit, so it has no
    // top-down form.
    if (n == 12) {
        hd.core = true;
        hd.width = u16(&ih[4]);
        hd.height = u16(&ih[6]);
        hd.bpp = u16(&ih[10]);
        return hd;
    }
    if (n < 16) bad();
    // Sizes under 52 other than 40, and 64, count as OS/2. For example, 16 and 64 are OS/2, while
    // 40, 52, 56, 108 and 124 are Windows.
    hd.os2 = (n < 52 && n != 40) || n == 64;
    hd.width = qint32(u32(&ih[4]));
    hd.height = qint32(u32(&ih[8]));
    hd.bpp = u16(&ih[14]);
    // Fields past the end of a short header stay zero: no compression, and a full palette.
    if (n >= 20) hd.compression = u32(&ih[16]);
    if (n >= 36) hd.colorsUsed = u32(&ih[32]);
    return hd;
}

// Only the depths and compressions the format has, in the combinations it allows.
bool depthAllowed(const BmpHeader& hd) {
    const int bpp = hd.bpp;
    // The core header ignores compression and allows only 1, 4, 8 and 24 bits.
    if (hd.core) return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24;
    switch (hd.compression) {
    case 0:
        return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
    case 1:
        // RLE8 needs 8 bits, RLE4 needs 4, and bitfields (3 or 6) need 16 or 32 bits in a Windows
        // header. This refuses OS/2's Huffman (3) and RLE24 (4).
        return bpp == 8;
    case 2:
        return bpp == 4;
    case 3:
    case 6:
        return !hd.os2 && (bpp == 16 || bpp == 32);
    default:
        return false;
    }
}

QImage readBmp(TStream* Stream, TPixelFormat& Format) {
    // Every offset is taken from start, so a BMP can be read from the middle of a larger stream.
    const Int64 start = Stream->Position();
    Byte fh[kFileHeader];
    if (Stream->Read(fh, kFileHeader) != kFileHeader || fh[0] != 'B' || fh[1] != 'M') bad();
    const quint32 offBits = u32(fh + 10);
    Byte sizeBuf[4];
    Stream->ReadBuffer(sizeBuf, 4);
    const quint32 hsize = u32(sizeBuf);
    // The 12 to 256 byte range bounds the header buffer made from a size read out of the file.
    if (hsize < 12 || hsize > 256) bad();
    std::vector<Byte> ih(hsize);
    // The size field has already been read, so it is copied in front and the rest of the header
    // follows it.
    std::memcpy(ih.data(), sizeBuf, 4);
    Stream->ReadBuffer(ih.data() + 4, int(hsize - 4));

    const BmpHeader hd = parseHeader(ih);
    if (!depthAllowed(hd)) bad();
    const int bpp = hd.bpp;
    const quint32 compression = hd.compression;
    const bool topDown = hd.height < 0;
    const qint64 w64 = hd.width, h64 = topDown ? -hd.height : hd.height;
    if (w64 <= 0 || h64 <= 0) bad();
    CheckDecodedPictureSize(w64, h64);
    if (!PictureSizeAllowed(w64, h64)) bad();
    const int w = int(w64), h = int(h64);

    quint32 rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    int maskBytes = 0;
    // Because depthAllowed refuses bitfields in OS/2 headers, only a 40-byte header, or one of 52
    // bytes or more, gets here. The longer ones hold the masks at byte 40.
    if (compression == 3 || compression == 6) {
        if (hsize >= 52) {
            rMask = u32(&ih[40]);
            gMask = u32(&ih[44]);
            bMask = u32(&ih[48]);
            if (hsize >= 56) aMask = u32(&ih[52]);
        } else {
            // The masks follow a 40-byte header: three, or four with alpha.
            maskBytes = compression == 6 ? 16 : 12;
            Byte m[16];
            Stream->ReadBuffer(m, maskBytes);
            rMask = u32(m);
            gMask = u32(m + 4);
            bMask = u32(m + 8);
            if (compression == 6) aMask = u32(m + 12);
        }
    } else if (bpp == 16) {
        rMask = 0x7C00;
        gMask = 0x03E0;
        bMask = 0x001F;
    } else if (bpp == 32) {
        rMask = 0x00FF0000;
        gMask = 0x0000FF00;
        bMask = 0x000000FF;
    }

    std::vector<QRgb> palette;
    if (bpp <= 8) {
        // colorsUsed is capped at 2^bpp, and 0 means a full palette. For example, an 8-bit file
        // with 300 colours reads 256 entries, and a 4-bit file with 0 reads 16.
        const int entries = hd.colorsUsed ? int(std::min<quint32>(hd.colorsUsed, 1u << bpp)) : (1 << bpp);
        // Core entries are 3 bytes (B, G, R). The other headers use 4 bytes with an unused fourth.
        const int entrySize = hd.core ? 3 : 4;
        // The palette is read straight after the headers and masks, whatever offBits says.
        Stream->SetPosition(start + kFileHeader + hsize + maskBytes);
        std::vector<Byte> pal(std::size_t(entries * entrySize));
        Stream->ReadBuffer(pal.data(), int(pal.size()));
        for (int i = 0; i < entries; ++i) {
            const Byte* e = &pal[std::size_t(i * entrySize)];
            palette.push_back(qRgb(e[2], e[1], e[0]));
        }
    }
    // The pixels must be in the stream before their buffer is made.
    const Int64 remain = Stream->Size() - (start + Int64(offBits));
    if (remain <= 0) bad();
    Stream->SetPosition(start + offBits);
    // Rows are padded to 4 bytes. For example, w = 10 at 24 bits gives (240+31)/32·4 = 32 bytes.
    const int stride = int(((qint64(w) * bpp + 31) / 32) * 4);
    std::vector<Byte> data;
    if (compression == 1 || compression == 2) {
        // For RLE the compressed length is not taken from the header, so everything to the end of
        // the stream is read, up to the int limit.
        data.resize(std::size_t(std::min<Int64>(remain, std::numeric_limits<int>::max())));
        Stream->ReadBuffer(data.data(), int(data.size()));
    } else {
        const qint64 need = qint64(stride) * h;
        // Uncompressed pixels need stride·h bytes. A file that is shorter than that is invalid.
        if (need > remain) bad();
        data.resize(std::size_t(need));
        Stream->ReadBuffer(data.data(), int(data.size()));
    }

    auto lookup = [&](int idx) {
        // An index past the end of the palette reads as black.
        return idx < int(palette.size()) ? palette[std::size_t(idx)] : qRgb(0, 0, 0);
    };
    QImage img;
    if (bpp == 1 && compression == 0) {
        // A palette that is not made only of black and white counts as a colour pair. A palette
        // with fewer than two entries is neither a colour pair nor inverted.
        const bool colourPalette =
            palette.size() >= 2 && ((palette[0] != qRgb(0, 0, 0) && palette[0] != qRgb(255, 255, 255)) ||
                                    (palette[1] != qRgb(0, 0, 0) && palette[1] != qRgb(255, 255, 255)));
        // A colour pair is expanded to 32 bits a pixel, black and white kept at one bit.
        if (colourPalette)
            TakeDecodedBytes(qint64(w) * h, 4);
        else
            TakeDecodedBytes(((qint64(w) + 31) / 32) * 4 * h, 1);
        img = QImage(w, h, QImage::Format_Mono);
        // Stored as 1 = white: bit values whose palette entry is the lighter colour.
        const bool invert = palette.size() >= 2 && qGray(palette[0]) > qGray(palette[1]);
        img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        if (colourPalette) {
            img = QImage(w, h, QImage::Format_RGB32);
            for (int y = 0; y < h; ++y) {
                // A bottom-up file stores the picture's last row first.
                const Byte* row = &data[std::size_t(topDown ? y : h - 1 - y) * std::size_t(stride)];
                auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < w; ++x)
                    out[x] = lookup((row[x / 8] >> (7 - x % 8)) & 1);
            }
            Format = pfDevice;
            return img;
        }
        for (int y = 0; y < h; ++y) {
            const Byte* row = &data[std::size_t(topDown ? y : h - 1 - y) * std::size_t(stride)];
            Byte* out = img.scanLine(y);
            // Whole bytes are copied, (w+7)/8 a row, and the bit order within each byte is
            // unchanged.
            for (int i = 0; i < (w + 7) / 8; ++i)
                out[i] = invert ? Byte(~row[i]) : row[i];
        }
        Format = pf1bit;
        return img;
    }
    const bool rle = compression == 1 || compression == 2;
    // The picture at 3 or 4 bytes a pixel, and for RLE the palette index of each pixel first.
    TakeDecodedBytes(qint64(w) * h, (bpp == 24 ? 3 : 4) + (rle ? 1 : 0));
    // BGR888 matches the file's B, G, R byte order, so 24-bit rows are copied straight. ARGB32 is
    // used only when a 32-bit file has an alpha mask.
    img = QImage(w, h,
                 bpp == 32 && aMask ? QImage::Format_ARGB32
                                    : (bpp == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32));
    if (img.isNull()) bad();
    std::vector<Byte> indices;
    if (rle) indices = decodeRle(data, w, h, compression == 2);
    for (int y = 0; y < h; ++y) {
        const int srcRow = topDown ? y : h - 1 - y;
        // row is null only for RLE, which is 4 or 8 bits, so the 24-bit copy never receives it.
        const Byte* row = indices.empty() ? &data[std::size_t(srcRow) * std::size_t(stride)] : nullptr;
        if (bpp == 24) {
            std::memcpy(img.scanLine(y), row, std::size_t(w) * 3);
            continue;
        }
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (!indices.empty()) {
                // decodeRle stores rows bottom-up, so picture row y reads index row h−1−y.
                out[x] = lookup(indices[std::size_t(h - 1 - y) * std::size_t(w) + std::size_t(x)]);
            } else if (bpp == 4) {
                // The high nibble is the left pixel.
                out[x] = lookup((row[x / 2] >> ((x & 1) ? 0 : 4)) & 0xF);
            } else if (bpp == 8) {
                out[x] = lookup(row[x]);
            } else if (bpp == 16) {
                const quint32 px = u16(row + 2 * x);
                out[x] = qRgb(channel(px, rMask), channel(px, gMask), channel(px, bMask));
            } else if (bpp == 32) {
                const quint32 px = u32(row + 4 * x);
                out[x] = qRgba(channel(px, rMask), channel(px, gMask), channel(px, bMask),
                               aMask ? channel(px, aMask) : 255);
            } else {
                bad();
            }
        }
    }
    switch (bpp) {
    case 4:
        Format = pf4bit;
        break;
    case 8:
        Format = pf8bit;
        break;
    case 16:
        // Only a 6-bit green mask (0x07E0, that is 5-6-5) reports pf16bit. A 5-5-5 layout, or any
        // other mask, reports pf15bit.
        Format = gMask == 0x07E0 ? pf16bit : pf15bit;
        break;
    case 24:
        Format = pf24bit;
        break;
    case 32:
        Format = pf32bit;
        break;
    default:
        Format = pfDevice;
        break;
    }
    return img;
}

} // namespace

QImage ReadBmp(TStream* Stream, TPixelFormat& Format) {
    // A bitmap read on its own is a load of its own; inside a load it takes from that one.
    const TLoadBudgetScope load;
    try {
        return readBmp(Stream, Format);
    } catch (const EReadError&) {
        // A failed read leaves Format unchanged, because readBmp sets it only just before it
        // returns.
        bad(); // a file that ends inside its headers, palette or pixels
    }
}

void WriteBmp(TStream* Stream, const QImage& Image, TPixelFormat Format) {
    const int w = Image.width(), h = Image.height();
    int bpp = 32;
    // pfDevice and pfCustom are written as 24-bit files. pf15bit and pf16bit share 16 bits and
    // differ only in their masks.
    switch (Format) {
    case pf1bit:
        bpp = 1;
        break;
    case pf4bit:
        bpp = 4;
        break;
    case pf8bit:
        bpp = 8;
        break;
    case pf15bit:
    case pf16bit:
        bpp = 16;
        break;
    case pf24bit:
        bpp = 24;
        break;
    default:
        bpp = Format == pf32bit ? 32 : 24;
        break;
    }
    QImage src;
    std::vector<QRgb> palette;
    if (bpp == 1) {
        // An image that is already mono is written as it is. Anything else is thresholded to mono
        // first.
        src = Image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
        palette = {qRgb(0, 0, 0), qRgb(255, 255, 255)};
        if (Image.format() == QImage::Format_Mono) src = Image;
        // The written palette is black then white. If index 0 of the image is the lighter colour,
        // the bits are inverted, so white pixels stay white in the file.
        if (src.colorCount() >= 2 && qGray(src.color(0)) > qGray(src.color(1))) src.invertPixels();
    } else if (bpp <= 8) {
        QVector<QRgb> table;
        if (bpp == 4) {
            // The 16 colours of the Windows default palette.
            table = {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                     qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
                     qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
                     qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
            // The image is mapped onto this fixed table. The 8-bit case takes the table that Qt
            // builds.
            src = Image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
        } else {
            src = Image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        }
        for (QRgb c : src.colorTable())
            palette.push_back(c);
        // The palette is padded with black to a full 2^bpp entries, which matches the count
        // written in the header.
        palette.resize(std::size_t(1 << bpp), qRgb(0, 0, 0));
    } else if (bpp == 24) {
        src = Image.convertToFormat(QImage::Format_BGR888);
    } else {
        src = Image.convertToFormat(Format == pf32bit ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    // Same 4-byte row padding as the reader uses.
    const int stride = ((w * bpp + 31) / 32) * 4;
    const quint32 paletteBytes = quint32(palette.size() * 4);
    // pf16bit is written as bitfields 5-6-5 with 12 mask bytes. pf15bit is written uncompressed,
    // which the reader decodes as 5-5-5.
    const bool bitfields16 = bpp == 16 && Format == pf16bit;
    const quint32 maskBytes = bitfields16 ? 12 : 0;
    const quint32 offBits = kFileHeader + kInfoHeader + maskBytes + paletteBytes;
    const quint32 imageBytes = quint32(stride) * quint32(h);

    std::vector<Byte> out;
    out.reserve(offBits + imageBytes);
    out.push_back('B');
    out.push_back('M');
    // The file size is the header and palette bytes plus the pixels, followed by a zero reserved
    // field.
    put32(out, offBits + imageBytes);
    put32(out, 0);
    put32(out, offBits);
    put32(out, kInfoHeader);
    put32(out, quint32(w));
    // A positive height marks a bottom-up file, which is why the row loop runs from h−1 down.
    put32(out, quint32(h));
    put16(out, 1);
    put16(out, quint16(bpp));
    put32(out, bitfields16 ? 3 : 0);
    put32(out, imageBytes);
    put32(out, 3780); // 96 DPI in pixels per metre
    put32(out, 3780);
    // colorsUsed holds the palette size only for indexed depths. Other depths write 0.
    put32(out, quint32(bpp <= 8 ? palette.size() : 0));
    put32(out, 0);
    if (bitfields16) {
        put32(out, 0xF800);
        put32(out, 0x07E0);
        put32(out, 0x001F);
    }
    for (QRgb c : palette) {
        out.push_back(Byte(qBlue(c)));
        out.push_back(Byte(qGreen(c)));
        out.push_back(Byte(qRed(c)));
        out.push_back(0);
    }
    std::vector<Byte> row(static_cast<std::size_t>(stride));
    for (int y = h - 1; y >= 0; --y) {
        // Zeroing each row makes the padding bytes 0.
        std::fill(row.begin(), row.end(), Byte(0));
        const Byte* s = src.constScanLine(y);
        if (bpp == 1) {
            std::memcpy(row.data(), s, std::size_t((w + 7) / 8));
        } else if (bpp == 4) {
            for (int x = 0; x < w; ++x)
                row[std::size_t(x / 2)] |= Byte((s[x] & 0xF) << ((x & 1) ? 0 : 4));
        } else if (bpp == 8) {
            std::memcpy(row.data(), s, std::size_t(w));
        } else if (bpp == 16) {
            const auto* px = reinterpret_cast<const QRgb*>(s);
            for (int x = 0; x < w; ++x) {
                const QRgb c = px[x];
                // White (255,255,255) gives 0xFFFF in 5-6-5 and 0x7FFF in 5-5-5. The low bits of
                // each channel are dropped.
                const quint16 v =
                    bitfields16 ? quint16(((qRed(c) >> 3) << 11) | ((qGreen(c) >> 2) << 5) | (qBlue(c) >> 3))
                                : quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                row[std::size_t(2 * x)] = Byte(v);
                row[std::size_t(2 * x + 1)] = Byte(v >> 8);
            }
        } else if (bpp == 24) {
            // BGR888 rows are already in B, G, R order. For 32 bits, QRgb in little-endian memory
            // is B, G, R, A, so those rows are copied whole as well.
            std::memcpy(row.data(), s, std::size_t(w) * 3);
        } else {
            std::memcpy(row.data(), s, std::size_t(w) * 4);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The whole file is written in one call, after it has been built in memory.
    Stream->WriteBuffer(out.data(), int(out.size()));
}

} // namespace platform::detail
