// Every picture reader takes what it decodes from the budget of the load it runs in before it
// allocates it, at what the decode really takes; past the budget it refuses with the load's
// message and takes nothing. Icons decode only the entry they give, animated cursors each
// distinct frame once.
#include "platform/classes/LoadBudget.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Cursor.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::detail;

namespace {

void Load(TGraphic& g, const QByteArray& bytes) {
    TMemoryStream s;
    s.WriteBuffer(bytes.constData(), int(bytes.size()));
    s.SetPosition(0);
    g.LoadFromStream(&s);
}

void PutLe32(QByteArray& b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}

// A BMP file of Width x Height at Bpp bits with the given compression whose pixel data is
// Pixels, with one palette entry.
QByteArray Bmp(qint32 Width, qint32 Height, int Bpp, int Compression, const QByteArray& Pixels) {
    QByteArray b(58, '\0');
    b[0] = 'B';
    b[1] = 'M';
    PutLe32(b, 2, quint32(58 + Pixels.size()));
    PutLe32(b, 10, 58);
    PutLe32(b, 14, 40);
    PutLe32(b, 18, quint32(Width));
    PutLe32(b, 22, quint32(Height));
    b[26] = 1;
    b[28] = char(Bpp);
    PutLe32(b, 30, quint32(Compression));
    PutLe32(b, 46, 1);
    return b + Pixels;
}

QByteArray Encoded(const QImage& Image, const char* Format) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    Image.save(&buf, Format);
    return bytes;
}

QImage Filled(int w, int h, QImage::Format f, QRgb colour) {
    QImage img(w, h, f);
    img.fill(colour);
    return img;
}

// An icon file of Count directory entries that all point at the one Image.
QByteArray IconOfEntries(const QByteArray& Image, int Side, int Count) {
    const int head = 6 + 16 * Count;
    QByteArray b(head, '\0');
    b[2] = 1;
    b[4] = char(Count & 0xFF);
    b[5] = char(Count >> 8);
    for (int i = 0; i < Count; ++i) {
        b[6 + 16 * i] = char(Side);
        b[7 + 16 * i] = char(Side);
        PutLe32(b, 14 + 16 * i, quint32(Image.size()));
        PutLe32(b, 18 + 16 * i, quint32(head));
    }
    return b + Image;
}

TEST(LoadBudgetPictures, EachReaderTakesWhatItDecodesBeforeItAllocates) {
    TJPEGImage jpegSource;
    {
        TBitmap b;
        b.SetPixelFormat(pf24bit);
        b.SetSize(16, 8);
        jpegSource.Assign(&b);
    }
    TMemoryStream jpegStream;
    jpegSource.SaveToStream(&jpegStream);
    const QByteArray jpeg(static_cast<const char*>(jpegStream.Memory()), int(jpegStream.Size()));

    const QByteArray png8 = Encoded(Filled(16, 8, QImage::Format_ARGB32, qRgba(0, 128, 255, 200)), "PNG");
    const QByteArray pngOpaque = Encoded(Filled(16, 8, QImage::Format_RGB32, qRgb(0, 128, 255)), "PNG");
    const QByteArray pngSquare =
        Encoded(Filled(16, 16, QImage::Format_ARGB32, qRgba(0, 128, 255, 200)), "PNG");
    const QByteArray png16 = Encoded(Filled(16, 8, QImage::Format_RGBA64, qRgba(0, 128, 255, 200)), "PNG");
    ASSERT_EQ(int(png8[24]), 8);
    ASSERT_EQ(int(png8[25]), 6);
    ASSERT_EQ(int(pngOpaque[25]), 2);
    ASSERT_EQ(int(png16[24]), 16);
    const QByteArray iconDib = WriteIconFile(Filled(32, 32, QImage::Format_ARGB32, qRgb(1, 2, 3)), false, {});
    const QByteArray endOfBitmap = QByteArray::fromHex("0001");

    struct Case {
        const char* what;
        std::function<TGraphic*()> make;
        QByteArray file;
        Int64 cost; // bytes
    };
    const Case cases[] = {
        // The picture at 4 bytes a pixel and the palette index of each pixel before it.
        {"BMP RLE8", [] { return new TBitmap; }, Bmp(64, 32, 8, 1, endOfBitmap), 64 * 32 * 5},
        {"BMP RLE4", [] { return new TBitmap; }, Bmp(64, 32, 4, 2, endOfBitmap), 64 * 32 * 5},
        {"BMP 24-bit", [] { return new TBitmap; }, Bmp(10, 4, 24, 0, QByteArray(32 * 4, '\0')), 10 * 4 * 3},
        {"BMP 8-bit", [] { return new TBitmap; }, Bmp(10, 4, 8, 0, QByteArray(12 * 4, '\0')), 10 * 4 * 4},
        // Black and white stays at one bit, in rows of whole 32-bit words.
        {"BMP 1-bit", [] { return new TBitmap; }, Bmp(40, 3, 1, 0, QByteArray(8 * 3, '\0')), 8 * 3},
        {"PNG 8-bit with alpha", [] { return new TPngImage; }, png8, 16 * 8 * 4},
        // Decoded at 4 bytes a pixel without alpha, then copied into ARGB.
        {"PNG 8-bit opaque", [] { return new TPngImage; }, pngOpaque, 16 * 8 * 8},
        // Qt's decoder holds 16-bit channels at 8 bytes a pixel before the copy.
        {"PNG 16-bit", [] { return new TPngImage; }, png16, 16 * 8 * 12},
        // RGB at 3 bytes a pixel in rows of whole words, and the bitmap's own copy.
        {"JPEG", [] { return new TJPEGImage; }, jpeg, 48 * 8 * 2},
        {"icon", [] { return new TIcon; }, iconDib, 32 * 32 * 4},
        // The PNG stream's bytes, walked before it decodes, and its pixels.
        {"icon of a PNG", [] { return new TIcon; }, IconOfEntries(pngSquare, 16, 1),
         pngSquare.size() + 16 * 16 * 4},
        // Entries that point at the same bytes are decoded once.
        {"icon of 6,000 entries", [] { return new TIcon; }, IconOfEntries(iconDib.mid(22), 32, 6000),
         32 * 32 * 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const TLoadBudgetScope load(c.cost - 1);
            std::unique_ptr<TGraphic> g(c.make());
            try {
                Load(*g, c.file);
                ADD_FAILURE() << "decoded within " << c.cost - 1 << " bytes";
            } catch (const EInvalidGraphic& e) {
                EXPECT_TRUE(e.Message.contains(QStringLiteral("one load may take")))
                    << e.Message.toStdString();
            }
            EXPECT_TRUE(LoadBudgetRefused());
            EXPECT_TRUE(g->Empty());
        }
        const TLoadBudgetScope load(c.cost);
        std::unique_ptr<TGraphic> g(c.make());
        EXPECT_NO_THROW(Load(*g, c.file));
        EXPECT_FALSE(g->Empty());
        EXPECT_EQ(LoadBudgetLeft(), 0);
    }
}

// A bitmap just inside the bound of one picture (8192 x 8192 in 64 bytes of RLE) in a load
// that has less left is refused at once, before its 320 MB are taken.
TEST(LoadBudgetPictures, APictureWithinItsOwnBoundIsRefusedByWhatTheLoadHasLeft) {
    const QByteArray bomb = Bmp(8192, 8192, 8, 1, QByteArray::fromHex("0001"));
    const TLoadBudgetScope load(kLoadBudgetBytes);
    ASSERT_TRUE(TakeLoadBudget(kLoadBudgetBytes - (Int64(256) << 20)));
    TBitmap b;
    EXPECT_THROW(Load(b, bomb), EInvalidGraphic);
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(LoadBudgetLeft(), Int64(256) << 20);
}

// The frames of an animated cursor come from the budget of its one load: frames of the same
// bytes are decoded once and share their picture; more distinct frames than the budget holds
// give no file.
TEST(LoadBudgetPictures, AnimatedCursorFramesTakeFromOneBudget) {
    auto chunk = [](const char* tag, const QByteArray& data) {
        QByteArray c(tag, 4);
        c.append(QByteArray(4, '\0'));
        PutLe32(c, 4, quint32(data.size()));
        c.append(data);
        if (data.size() & 1) c.append('\0');
        return c;
    };
    auto ani = [&](const std::vector<QByteArray>& frames) {
        QByteArray header(36, '\0');
        PutLe32(header, 0, 36);
        PutLe32(header, 4, quint32(frames.size()));
        PutLe32(header, 8, quint32(frames.size()));
        PutLe32(header, 28, 6);
        PutLe32(header, 32, 1);
        QByteArray list("fram");
        for (const QByteArray& f : frames)
            list.append(chunk("icon", f));
        return chunk("RIFF", QByteArray("ACON") + chunk("anih", header) + chunk("LIST", list));
    };
    const Int64 frameCost = 32 * 32 * 4;
    auto frame = [](QRgb colour) {
        return WriteIconFile(Filled(32, 32, QImage::Format_ARGB32, colour), true, {});
    };
    const std::vector<QByteArray> same(1000, frame(qRgb(255, 0, 0)));
    {
        const TLoadBudgetScope load(frameCost);
        TAnimatedCursorFile file;
        ASSERT_TRUE(ReadAnimatedCursorFile(ani(same), file));
        ASSERT_EQ(file.Frames.size(), 1000u);
        EXPECT_EQ(file.Frames[999].Image.constBits(), file.Frames[0].Image.constBits());
    }
    std::vector<QByteArray> distinct;
    for (int i = 0; i < 4; ++i)
        distinct.push_back(frame(qRgb(i, 0, 0)));
    for (const Int64 limit : {4 * frameCost, 4 * frameCost - 1}) {
        const TLoadBudgetScope load(limit);
        TAnimatedCursorFile file;
        EXPECT_EQ(ReadAnimatedCursorFile(ani(distinct), file), limit == 4 * frameCost) << limit;
        EXPECT_EQ(file.Frames.size(), limit == 4 * frameCost ? 4u : 0u);
    }
}

} // namespace
