// Pictures and brush patterns in metafile files: a picture with transparent parts, a picture
// clipped to an ellipse and a pattern brush, recorded and saved as EMF and WMF, read back by
// the platform as the canvas drew them; the records they take; and the bitmap records other
// programs write (a mask and a picture blit, an alpha blend at half opacity) read as those
// programs meant them. A clear brush paints nothing, whatever bitmap it still holds.
#include "GraphicsTestSupport.h"
#include "MetafileTestSupport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/MetafileRecorder.h"
#include "tests/support/MetafileReaders.h"

#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::detail;
namespace mf = platform::metafile;

namespace {

constexpr int kPageW = 160, kPageH = 100;

// Blue and yellow stripes under what each drawing puts over them.
void StripedPage(TCanvas* C) {
    C->Pen()->SetStyle(psClear);
    for (int x = 0; x < kPageW; x += 20) {
        C->Brush()->SetColor(x % 40 ? clYellow : clBlue);
        C->Rectangle(x, 0, x + 21, kPageH + 1);
    }
    C->Pen()->SetStyle(psSolid);
}

// A green disc on a ground of a transparent colour.
std::unique_ptr<TBitmap> SharpDisc() {
    QImage img(24, 16, QImage::Format_RGB32);
    img.fill(qRgb(255, 0, 255));
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double dx = (x + 0.5 - 12) / 11, dy = (y + 0.5 - 8) / 7;
            if (dx * dx + dy * dy <= 1) img.setPixel(x, y, qRgb(0, 150, 60));
        }
    auto b = std::make_unique<TBitmap>();
    b->SetImage(img, pf24bit);
    b->SetTransparentColor(clFuchsia);
    b->SetTransparentMode(tmFixed);
    b->SetTransparent(true);
    return b;
}

std::unique_ptr<TBitmap> PatternChecker() {
    auto b = std::make_unique<TBitmap>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            b->Canvas()->SetPixels(x, y, (x / 4 + y / 4) % 2 ? clRed : clNavy);
    return b;
}

struct PictureDrawing {
    const char* Name;
    std::function<void(TCanvas*)> Draw;
    // Records the enhanced and the Windows files take for it.
    std::vector<quint32> EmfRecords, WmfRecords;
};

const std::vector<PictureDrawing>& PictureDrawings() {
    static const std::vector<PictureDrawing> drawings = {
        {"a picture with transparent parts",
         [](TCanvas* C) { C->StretchDraw(TRect{20, 10, 140, 90}, SharpDisc().get()); },
         {114},
         {0x0F43}},
        {"a picture clipped to an ellipse",
         [](TCanvas* C) {
             std::unique_ptr<TBitmap> solid = PatternChecker();
             HRGN r = CreateEllipticRgn(30, 15, 130, 85);
             SelectClipRgn(C->Handle(), r);
             C->StretchDraw(TRect{10, 5, 150, 95}, solid.get());
             SelectClipRgn(C->Handle(), nullptr);
             DeleteObject(r);
         },
         {67, 81},
         {0x0F43}},
        {"a pattern brush",
         [](TCanvas* C) {
             std::unique_ptr<TBitmap> pattern = PatternChecker();
             C->Brush()->SetBitmap(pattern.get());
             C->Pen()->SetStyle(psClear);
             C->Rectangle(20, 10, 141, 91);
             C->Brush()->SetBitmap(nullptr);
         },
         {94},
         {0x0142}},
    };
    return drawings;
}

int ColoursApart(const QImage& A, const QImage& B) {
    int apart = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
            apart += std::abs(qRed(a) - qRed(b)) > 40 || std::abs(qGreen(a) - qGreen(b)) > 40 ||
                     std::abs(qBlue(a) - qBlue(b)) > 40;
        }
    return apart;
}

bool HoldsRecord(const std::vector<MetaRecord>& Records, quint32 Type) {
    for (const MetaRecord& r : Records)
        if (r.Type == Type) return true;
    return false;
}

} // namespace

TEST(MetafilePictures, FilesShowWhatTheCanvasDrew) {
    for (const PictureDrawing& d : PictureDrawings()) {
        DrawingSurface screen(kPageW, kPageH);
        StripedPage(screen.C());
        d.Draw(screen.C());
        const QImage want = screen.bmp->Image().convertToFormat(QImage::Format_RGB32);
        for (bool enhanced : {true, false}) {
            std::unique_ptr<TMetafile> meta(NewMetafile(enhanced, kPageW, kPageH));
            {
                TMetafileCanvas mc(meta.get(), nullptr);
                StripedPage(&mc);
                d.Draw(&mc);
            }
            const QByteArray file = MetafileBytes(meta.get());
            const std::string what = std::string(d.Name) + (enhanced ? ", EMF" : ", WMF");
            const std::vector<MetaRecord> records = enhanced ? EmfRecords(file) : WmfRecords(file);
            for (quint32 type : enhanced ? d.EmfRecords : d.WmfRecords)
                EXPECT_TRUE(HoldsRecord(records, type)) << what << ": no record " << std::hex << type;
            const QImage got = PlayedMetafile(file, kPageW, kPageH).bmp->Image().convertToFormat(QImage::Format_RGB32);
            // Edges of the stretched picture may fall a pixel over.
            EXPECT_LE(ColoursApart(want, got), kPageW * kPageH / 100) << what;
        }
    }
}

// The bitmaps a reader gets from other programs: a mask blit and a picture blit whose
// picture is not black where the mask keeps what lies under (that colour is added to it),
// a lone mask blit (it darkens what lies under), and an alpha blend of an opaque picture at
// half its opacity.
TEST(MetafilePictures, BitmapRecordsOfOtherProgramsPlayAsMeant) {
    QImage mask(2, 1, QImage::Format_RGB32), picture(2, 1, QImage::Format_RGB32);
    mask.setPixel(0, 0, qRgb(0, 0, 0));
    mask.setPixel(1, 0, qRgb(255, 255, 255));
    picture.setPixel(0, 0, qRgb(200, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 0));
    const QImage both = mf::MaskedPicture(mask, picture);
    EXPECT_EQ(both.pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(qAlpha(both.pixel(1, 0)), 0);

    // A lone mask blit over white leaves black where its mask is.
    QImage page(4, 1, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter p(&page);
        mf::ShapePlayer player(&p);
        QImage m(2, 1, QImage::Format_RGB32);
        m.setPixel(0, 0, qRgb(0, 0, 0));
        m.setPixel(1, 0, qRgb(255, 255, 255));
        player.Blit(QRectF(0, 0, 2, 1), m, mf::SRCAND);
        QImage o(2, 1, QImage::Format_RGB32);
        o.fill(qRgb(0, 0, 255));
        player.Blit(QRectF(2, 0, 2, 1), o, mf::SRCPAINT);
    }
    EXPECT_EQ(page.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(page.pixel(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(2, 0), qRgb(255, 255, 255));

    // An alpha blend at half opacity of a picture without alpha over white.
    QByteArray emf;
    {
        std::unique_ptr<TMetafile> meta(NewMetafile(true, 20, 10));
        {
            TMetafileCanvas mc(meta.get(), nullptr);
            WhitePaper(&mc, 20, 10);
            // Red, transparent in one corner pixel: the picture goes as an alpha blend.
            QImage img(4, 4, QImage::Format_RGB32);
            img.fill(qRgb(255, 0, 0));
            img.setPixel(0, 0, qRgb(255, 0, 255));
            TBitmap red;
            red.SetImage(img, pf24bit);
            red.SetTransparentColor(clFuchsia);
            red.SetTransparentMode(tmFixed);
            red.SetTransparent(true);
            mc.StretchDraw(TRect{0, 0, 20, 10}, &red);
        }
        emf = MetafileBytes(meta.get());
    }
    // The blend's source alpha becomes a constant half: SourceConstantAlpha 128, no AC_SRC_ALPHA.
    for (const MetaRecord& r : EmfRecords(emf))
        if (r.Type == 114) {
            const qsizetype blend = r.At + 8 + 32;
            emf[blend + 2] = char(128);
            emf[blend + 3] = 0;
        }
    const QImage half = PlayedMetafile(emf, 20, 10).bmp->Image().convertToFormat(QImage::Format_RGB32);
    const QRgb c = half.pixel(10, 5);
    EXPECT_NEAR(qRed(c), 255, 3);
    EXPECT_NEAR(qGreen(c), 127, 6);
    EXPECT_NEAR(qBlue(c), 127, 6);
}

TEST(MetafilePictures, ClearBrushPaintsNoBitmap) {
    DrawingSurface s(20, 20);
    std::unique_ptr<TBitmap> pattern = PatternChecker();
    s.C()->Brush()->SetBitmap(pattern.get());
    s.C()->Brush()->SetStyle(bsClear);
    s.C()->Pen()->SetStyle(psClear);
    s.C()->Rectangle(0, 0, 21, 21);
    EXPECT_EQ(s.bmp->Image().pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
}

// The bitmaps a Windows metafile's mask and picture blits carry are written straight into
// the file: byte for byte those of the two images MaskBlits makes, for each kind of pixel
// around the half-opacity line, in the formats pictures come in, after what the file holds.
TEST(MetafilePictures, MaskAndPictureBitmapsWrittenInPlaceMatchTheImages) {
    QImage argb(5, 3, QImage::Format_ARGB32);
    const QRgb pixels[] = {qRgba(0, 0, 0, 0), qRgba(200, 10, 30, 127), qRgba(200, 10, 30, 128),
                           qRgba(40, 250, 90, 255), qRgba(255, 255, 255, 1)};
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            argb.setPixel(x, y, pixels[(x + y) % 5]);
    for (const QImage& image : {argb, argb.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                argb.convertToFormat(QImage::Format_RGB32), argb.copy(1, 1, 3, 2)}) {
        const auto [mask, picture] = mf::MaskBlits(image);
        for (const auto& [isMask, expected] : {std::pair{true, mask}, std::pair{false, picture}}) {
            QByteArray written("before");
            mf::AppendMaskBlitDib32(written, image, isMask);
            EXPECT_EQ(written, QByteArray("before") + mf::WriteDib32(expected))
                << (isMask ? "mask" : "picture") << " of a " << image.width() << " x " << image.height()
                << " image in format " << int(image.format());
        }
        QByteArray alpha("before");
        mf::AppendDib32(alpha, image);
        EXPECT_EQ(alpha, QByteArray("before") + mf::WriteDib32(image)) << "format " << int(image.format());
    }
}
