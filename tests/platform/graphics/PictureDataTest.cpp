// A picture stored in a component stream as its "Data" property: the graphic's class name
// and its bytes come back as the same picture, an empty picture writes nothing, and stored
// data that names no picture format or ends early is refused without a crash.
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/PngImage.h"
#include "tests/platform/classes/StreamingSupport.h"

#include "platform/classes/TypInfo.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A component that holds its TPicture by value and publishes it as the "Picture" property, so the
// stream writes and reads the picture as the subproperty Picture.Data.
class TPictureHolder : public TComponent {
    ORVO_CLASS(TPictureHolder, TComponent)
public:
    explicit TPictureHolder(TComponent* AOwner) : TComponent(AOwner) {}
    TPicture* Picture() { return &FPicture; }
    // Assigns into the held FPicture instead of keeping Value, so the holder's picture does not
    // depend on the caller's object after the call.
    void SetPicture(TPicture* Value) { FPicture.Assign(Value); }

private:
    TPicture FPicture;
};

} // namespace

ORVO_IMPLEMENT_CLASS(TPictureHolder, TComponent)
ORVO_PUBLISHED(TPictureHolder) {
    // Reading the stream reaches the picture through this getter and setter, which is why the text
    // names the property "Picture.Data".
    P.Property("Picture", &TPictureHolder::Picture, &TPictureHolder::SetPicture);
}

namespace {

// Paints a 5 x 4 white bitmap with red at (0,0) and blue at the far corner (4,3), then assigns it
// into G; the round trip checks these two pixels and a white one at (2,2).
void paint(TGraphic* G) {
    TBitmap b;
    b.SetSize(5, 4);
    b.Canvas()->Brush()->SetColor(clWhite);
    b.Canvas()->FillRect(TRect{0, 0, 5, 4});
    b.Canvas()->SetPixels(0, 0, clRed);
    b.Canvas()->SetPixels(4, 3, clBlue);
    G->Assign(&b);
}

TEST(PictureData, EachFormatComesBackAsTheSamePicture) {
    struct Case {
        const char* name;
        std::function<TGraphic*()> make;
        // False for JPEG, whose lossy encoding changes pixel values, so only its class and size
        // are compared.
        bool exactPixels;
    };
    const Case cases[] = {
        {"TBitmap", [] { return new TBitmap; }, true},
        {"TPngImage", [] { return new TPngImage; }, true},
        {"TJPEGImage", [] { return new TJPEGImage; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPictureHolder holder(nullptr);
        holder.SetName(QStringLiteral("Holder"));
        std::unique_ptr<TGraphic> g(c.make());
        paint(g.get());
        holder.Picture()->SetGraphic(g.get());
        // The text form is checked for the property and then read back through TextToBinary, so
        // one round trip covers both conversions.
        const QByteArray text = BinaryToText(WriteRoot(&holder));
        EXPECT_TRUE(text.contains("Picture.Data = {")) << text.toStdString();

        TPictureHolder back(nullptr);
        ReadRoot(TextToBinary(text), &back);
        ASSERT_NE(back.Picture()->Graphic(), nullptr);
        // The class name read back must be the one written, so each format is restored as its own
        // graphic class, not as a bitmap.
        EXPECT_EQ(back.Picture()->Graphic()->ClassName(), QString::fromLatin1(c.name));
        EXPECT_EQ(back.Picture()->Width(), 5);
        EXPECT_EQ(back.Picture()->Height(), 4);
        if (c.exactPixels) {
            TBitmap b;
            b.Assign(back.Picture()->Graphic());
            EXPECT_EQ(b.Canvas()->Pixels(0, 0), clRed);
            EXPECT_EQ(b.Canvas()->Pixels(4, 3), clBlue);
            EXPECT_EQ(b.Canvas()->Pixels(2, 2), clWhite);
            // Lossless formats write the same bytes again (a JPEG image is encoded anew).
            EXPECT_EQ(BinaryToText(WriteRoot(&back)).toStdString(), text.toStdString());
        }
    }
}

TEST(PictureData, AnEmptyPictureWritesNothing) {
    TPictureHolder holder(nullptr);
    holder.SetName(QStringLiteral("Holder"));
    // No "Picture." anywhere means neither Data nor any other subproperty of the picture is
    // written.
    EXPECT_FALSE(BinaryToText(WriteRoot(&holder)).contains("Picture."));
}

// The stream bytes of a holder whose picture data is Data.
QByteArray holderWithData(const QByteArray& Data) {
    // The bytes go into braces as upper-case hex, the text form of a binary property: bytes 07 54
    // become "0754".
    QByteArray hex = Data.toHex().toUpper();
    return TextToBinary("object Holder: TPictureHolder\r\n  Picture.Data = {" + hex + "}\r\nend\r\n");
}

// One length byte, then the name: "TBitmap" gives 07 followed by its seven characters.
QByteArray named(const char* Name) {
    QByteArray d;
    d.append(char(std::strlen(Name)));
    d.append(Name);
    return d;
}

TEST(PictureData, BadDataIsRefusedWithAnError) {
    TPictureHolder good(nullptr);
    // Bitmap() gives a bitmap to paint into, so Graphic() then has a valid BMP file to save for
    // the cases below.
    paint(good.Picture()->Bitmap());
    TMemoryStream bmp;
    good.Picture()->Graphic()->SaveToStream(&bmp);
    const QByteArray bmpBytes(static_cast<const char*>(bmp.Memory()), qsizetype(bmp.Size()));
    // Puts a 4-byte size in host byte order before Bytes: on a little-endian machine 100 becomes
    // 64 00 00 00.
    auto sized = [](const QByteArray& Bytes, qint32 Size) {
        QByteArray d;
        d.append(reinterpret_cast<const char*>(&Size), 4);
        return d + Bytes;
    };
    struct Case {
        const char* what;
        QByteArray data;
    };
    // Each case breaks the layout of name length, name, size and image bytes at one step, such as
    // a length of 40 followed by only four name bytes.
    const Case cases[] = {
        {"no bytes", QByteArray()},
        {"a name longer than the data", QByteArray(1, char(40)) + "TBit"},
        {"a class that is no picture format", named("TComponent") + sized(bmpBytes, qint32(bmpBytes.size()))},
        {"an unknown class", named("TNoSuchImage")},
        {"a size beyond the data", named("TBitmap") + sized(bmpBytes, qint32(bmpBytes.size()) + 100)},
        {"a negative size", named("TBitmap") + sized(bmpBytes, -5)},
        {"a cut bitmap", named("TBitmap") + sized(bmpBytes.left(30), 30)},
        {"no size", named("TBitmap") + QByteArray(2, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPictureHolder back(nullptr);
        // Every case must end in an Exception from ReadRoot; neither a crash nor a loaded picture
        // passes.
        EXPECT_THROW(ReadRoot(holderWithData(c.data), &back), Exception);
    }
}

} // namespace

// A bitmap stored in a form whose decoded image would take more than 256 MB (83 bytes of RLE
// asking for 15872 x 10240 pixels) is refused with the message that names its size.
TEST(PictureData, APictureTooLargeToDecodeIsRefusedByItsSize) {
    const QByteArray rle = QByteArray::fromHex(
        "424d48000000000000003e00000028000000003e00000028000000000800010000000a000000000000000000000002000000"
        "5c5c5c5c5c5c5c5c5c5c5c5c545c5c5c5c5c5c5c5c5c5c5c000001020101000001");
    QByteArray data = named("TBitmap");
    // The size field matches the RLE bytes exactly, so only the decoded size can be the reason for
    // refusal.
    const qint32 size = qint32(rle.size());
    data.append(reinterpret_cast<const char*>(&size), 4);
    TPictureHolder back(nullptr);
    try {
        ReadRoot(holderWithData(data + rle), &back);
        ADD_FAILURE() << "loaded";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message.contains(QStringLiteral("The picture is too large: 15872 x 10240 pixels")))
            << e.Message.toStdString();
    }
    // After the refusal no graphic is left in the picture.
    EXPECT_EQ(back.Picture()->Graphic(), nullptr);
}
