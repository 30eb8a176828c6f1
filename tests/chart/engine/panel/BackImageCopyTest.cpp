// The back image keeps what it drew for the paints after the first. Every paint onto pixels
// shows what drawing the picture anew shows (drawn through a recorded metafile, which keeps no
// copy), in every mode and for opaque, transparent-colour, alpha and 1-bit pictures (a 1-bit
// one in its own black and white, as its pixels in 24 bits), larger and smaller than the panel;
// and after the picture, its mode, its place or the panel's size changes, the next paint shows
// the change, not the copy kept from before. Pixels changed in place, whichever way and in
// whichever kind of picture, paint as a fresh chart paints the same pixels held in 24 bits; and
// a paint made once at a size keeps no copy.
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/pictures/BitmapFilters.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/JpegImage.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngImage.h"
#include "tests/chart/engine/PictureTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr TColor kCopyPanelColour = clGreen;
constexpr int kCopyWidth = 120, kCopyHeight = 90;

enum class TCopyKind { Opaque, KeyColour, Alpha, OneBit };

// A picture whose every pixel differs from its neighbours, so that a picture sampled at other
// places, or shifted by a pixel, shows.
std::unique_ptr<TGraphic> CopyTestPicture(TCopyKind Kind, int Width, int Height, int Seed = 0) {
    QImage img(Width, Height, QImage::Format_ARGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const int r = (x * 37 + Seed * 11) & 0xFF, g = (y * 53 + Seed * 29) & 0xFF,
                      b = ((x ^ y) * 17) & 0xFF;
            const int a = Kind == TCopyKind::Alpha ? (x * 255 / std::max(1, Width - 1)) : 255;
            img.setPixel(x, y, qRgba(r, g, b, a));
        }
    if (Kind == TCopyKind::Alpha) {
        auto png = std::make_unique<TPngImage>();
        png->Bitmap()->SetImage(img, pf32bit);
        return png;
    }
    if (Kind == TCopyKind::OneBit) {
        // White in a pattern; one bit a pixel turns every other colour black.
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                if ((x ^ y) & 2) img.setPixel(x, y, qRgb(255, 255, 255));
        auto b = std::make_unique<TBitmap>();
        b->SetImage(img, pf1bit);
        return b;
    }
    // Every third pixel of a row in the transparent colour.
    for (int y = 0; y < Height; ++y)
        for (int x = y % 3; x < Width; x += 3)
            img.setPixel(x, y, qRgb(255, 0, 255));
    auto b = std::make_unique<TBitmap>();
    b->SetImage(img, pf24bit);
    if (Kind == TCopyKind::KeyColour) {
        b->SetTransparentMode(tmFixed);
        b->SetTransparentColor(clFuchsia);
        b->SetTransparent(true);
    }
    return b;
}

void PrepareCopyPanel(TDraw3D& Panel, int Width, int Height) {
    Panel.SetBounds(0, 0, Width, Height);
    Panel.SetBevelOuter(bvNone);
    Panel.SetColor(kCopyPanelColour);
    // Drawn straight onto the target, so that a metafile records the picture itself.
    Panel.Canvas()->SetUseBuffer(false);
}

// A paint of Panel onto a bitmap: the picture drawn from the copy it keeps.
QImage PaintOnPixels(TDraw3D& Panel) {
    TBitmap out;
    out.SetSize(Panel.Width(), Panel.Height());
    Panel.Invalidate();
    Panel.Draw(out.Canvas(), TRect{0, 0, Panel.Width(), Panel.Height()});
    return out.Image().convertToFormat(QImage::Format_RGB32);
}

// A paint of Panel recorded in a metafile and played back onto a bitmap: the picture drawn anew.
QImage PaintAnew(TDraw3D& Panel) {
    const int w = Panel.Width(), h = Panel.Height();
    TMetafile meta;
    meta.SetWidth(w);
    meta.SetHeight(h);
    {
        TMetafileCanvas recorder(&meta, nullptr);
        Panel.Invalidate();
        Panel.Draw(&recorder, TRect{0, 0, w, h});
    }
    TBitmap out;
    out.SetSize(w, h);
    out.Canvas()->Draw(0, 0, &meta);
    return out.Image().convertToFormat(QImage::Format_RGB32);
}

void ExpectSameCopyPixels(const QImage& Got, const QImage& Expected) {
    ASSERT_EQ(Got.size(), Expected.size());
    int wrong = 0;
    for (int y = 0; y < Got.height(); ++y)
        for (int x = 0; x < Got.width(); ++x)
            if (Got.pixel(x, y) != Expected.pixel(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << Got.pixel(x, y)
                              << " instead of " << Expected.pixel(x, y);
    EXPECT_EQ(wrong, 0);
}

// A paint of Panel onto a bitmap of Width x Height (an export at another size).
void PaintOnPixelsAt(TDraw3D& Panel, int Width, int Height) {
    TBitmap out;
    out.SetSize(Width, Height);
    Panel.Invalidate();
    Panel.Draw(out.Canvas(), TRect{0, 0, Width, Height});
}

const struct {
    const char* Name;
    TTeeBackImageMode Mode;
} kCopyModes[] = {{"stretch", pbmStretch}, {"tile", pbmTile}, {"centre", pbmCenter}, {"custom", pbmCustom}};

const struct {
    const char* Name;
    TCopyKind Kind;
    int Width, Height;
} kCopyPictures[] = {
    {"opaque, larger than the panel", TCopyKind::Opaque, 301, 203},
    {"opaque, smaller than the panel", TCopyKind::Opaque, 7, 5},
    {"transparent colour", TCopyKind::KeyColour, 53, 41},
    {"alpha", TCopyKind::Alpha, 37, 23},
    {"1-bit", TCopyKind::OneBit, 29, 17},
};

} // namespace

TEST(BackImageCopy, EveryPaintShowsWhatDrawingThePictureAnewShows) {
    for (const auto& mode : kCopyModes)
        for (const auto& pic : kCopyPictures) {
            SCOPED_TRACE(std::string(mode.Name) + ", " + pic.Name);
            auto prepare = [&](TDraw3D& Panel, TGraphic* Picture) {
                PrepareCopyPanel(Panel, kCopyWidth, kCopyHeight);
                Panel.BackImage()->TakeGraphic(Picture);
                Panel.BackImage()->SetMode(mode.Mode);
                Panel.BackImage()->SetLeft(9);
                Panel.BackImage()->SetTop(-4);
            };
            TDraw3D panel(nullptr);
            prepare(panel, CopyTestPicture(pic.Kind, pic.Width, pic.Height).release());
            // A 1-bit picture shows its black and white, as the same pixels in 24 bits do.
            TDraw3D reference(nullptr);
            prepare(reference, pic.Kind == TCopyKind::OneBit
                                   ? PixelsIn24Bits(panel.BackImage()->Graphic()).release()
                                   : CopyTestPicture(pic.Kind, pic.Width, pic.Height).release());
            const QImage expected = PaintAnew(reference);
            // The first paint draws the picture, the second makes the copy, the third draws it.
            for (int paint = 1; paint <= 3; ++paint) {
                SCOPED_TRACE("paint " + std::to_string(paint));
                ExpectSameCopyPixels(PaintOnPixels(panel), expected);
            }
        }
}

TEST(BackImageCopy, APaintAfterAChangeShowsTheChange) {
    const struct {
        const char* Name;
        std::function<void(TDraw3D&)> Change;
        bool PlaceMatters = false; // only where the picture is drawn at its own size
    } changes[] = {
        {"another picture of the same size",
         [](TDraw3D& p) {
             p.BackImage()->TakeGraphic(CopyTestPicture(TCopyKind::Opaque, 53, 41, 1).release());
         }},
        {"the picture's pixels drawn on",
         [](TDraw3D& p) {
             TCanvas* c = p.BackImage()->Bitmap()->Canvas();
             c->Brush()->SetColor(clBlue);
             c->FillRect(TRect{0, 0, 30, 20});
         }},
        {"the picture made transparent", [](TDraw3D& p) { p.BackImage()->Graphic()->SetTransparent(true); }},
        {"the mode", [](TDraw3D& p) { p.BackImage()->SetMode(pbmCenter); }},
        {"the place", [](TDraw3D& p) { p.BackImage()->SetLeft(3); }, true},
        {"the panel's size", [](TDraw3D& p) { p.SetBounds(0, 0, kCopyWidth + 13, kCopyHeight - 7); }},
    };
    const TTeeBackImageMode modes[] = {pbmStretch, pbmCustom};
    for (const auto& change : changes)
        for (TTeeBackImageMode mode : modes) {
            if (change.PlaceMatters && mode == pbmStretch) continue;
            SCOPED_TRACE(std::string(change.Name) + (mode == pbmStretch ? ", stretched" : ", custom"));
            TDraw3D panel(nullptr);
            PrepareCopyPanel(panel, kCopyWidth, kCopyHeight);
            panel.BackImage()->TakeGraphic(CopyTestPicture(TCopyKind::Opaque, 53, 41).release());
            panel.BackImage()->SetMode(mode);
            panel.BackImage()->SetLeft(11);
            PaintOnPixels(panel);
            const QImage before = PaintOnPixels(panel);
            change.Change(panel);
            const QImage expected = PaintAnew(panel);
            // The change shows in the picture (else the case proves nothing).
            ASSERT_NE(expected, before);
            ExpectSameCopyPixels(PaintOnPixels(panel), expected);
        }
}

namespace {

// The kinds of picture a back image holds, by what holds their pixels.
enum class TPixelsKind { Bitmap, Png, Jpeg };

const struct {
    const char* Name;
    TPixelsKind Kind;
    TPixelFormat Format; // of a bitmap
} kPixelsKinds[] = {
    {"1-bit bitmap", TPixelsKind::Bitmap, pf1bit},
    {"8-bit bitmap", TPixelsKind::Bitmap, pf8bit},
    {"24-bit bitmap", TPixelsKind::Bitmap, pf24bit},
    {"32-bit bitmap", TPixelsKind::Bitmap, pf32bit},
    {"device bitmap", TPixelsKind::Bitmap, pfDevice},
    {"PNG", TPixelsKind::Png, pf32bit},
    {"JPEG", TPixelsKind::Jpeg, pf24bit},
};
constexpr int kPixelsWidth = 53, kPixelsHeight = 41;

// Colours with white in a pattern, so that a 1-bit picture shows a pattern too.
QImage PixelsPattern(int Seed) {
    QImage img(kPixelsWidth, kPixelsHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPixelsHeight; ++y)
        for (int x = 0; x < kPixelsWidth; ++x)
            img.setPixel(x, y,
                         ((x + Seed) ^ y) & 4 ? qRgb(255, 255, 255)
                                              : qRgb((x * 37 + Seed * 11) & 0xFF, (y * 53) & 0xFF, 90));
    return img;
}

std::unique_ptr<TGraphic> PixelsPicture(TPixelsKind Kind, TPixelFormat Format, int Seed = 0) {
    TBitmap b;
    b.SetImage(PixelsPattern(Seed), Format);
    switch (Kind) {
    case TPixelsKind::Png: {
        auto png = std::make_unique<TPngImage>();
        png->Assign(&b);
        return png;
    }
    case TPixelsKind::Jpeg: {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->Assign(&b);
        return jpeg;
    }
    case TPixelsKind::Bitmap:
        break;
    }
    auto copy = std::make_unique<TBitmap>();
    copy->Assign(&b);
    return copy;
}

// The bitmap that holds Graphic's pixels.
TBitmap* PixelsOf(TGraphic* Graphic) {
    if (auto* png = dynamic_cast<TPngImage*>(Graphic)) return png->Bitmap();
    if (auto* jpeg = dynamic_cast<TJPEGImage*>(Graphic)) return jpeg->Bitmap();
    return dynamic_cast<TBitmap*>(Graphic);
}

} // namespace

TEST(BackImageCopy, PixelsChangedInPlacePaintAsAFreshChartPaintsThem) {
    const struct {
        const char* Name;
        std::function<void(TDraw3D&)> Change;
        bool OnOneBit = true; // whether the change shows on a 1-bit picture
    } changes[] = {
        {"drawn on through the canvas",
         [](TDraw3D& p) {
             TCanvas* c = PixelsOf(p.BackImage()->Graphic())->Canvas();
             c->Brush()->SetColor(clBlue);
             c->FillRect(TRect{0, 0, 30, 20});
         }},
        {"drawn on through the canvas's device context",
         [](TDraw3D& p) {
             PatBlt(PixelsOf(p.BackImage()->Graphic())->Canvas()->Handle(), 4, 3, 30, 20, DSTINVERT);
         }},
        {"written through scan lines",
         [](TDraw3D& p) {
             TBitmap* b = PixelsOf(p.BackImage()->Graphic());
             // Colour bytes only: the fourth byte of a 32-bit pixel is its alpha or unused.
             const int rowBytes = b->Image().bytesPerLine(), depth = b->Image().depth();
             for (int y = 5; y < 25; ++y) {
                 auto* row = static_cast<Byte*>(b->ScanLine(y));
                 for (int i = 0; i < rowBytes / 2; ++i)
                     if (depth != 32 || i % 4 != 3) row[i] ^= 0xFF;
             }
         }},
        {"a filter",
         [](TDraw3D& p) {
             TTeeFilter::ApplyTo(TInvertFilter::StaticClass(), PixelsOf(p.BackImage()->Graphic()));
         }},
        {"a BMP file loaded",
         [](TDraw3D& p) {
             TBitmap other;
             other.SetImage(PixelsPattern(3), pf24bit);
             TMemoryStream s;
             other.SaveToStream(&s);
             s.SetPosition(0);
             PixelsOf(p.BackImage()->Graphic())->LoadFromStream(&s);
         }},
        {"another bitmap assigned",
         [](TDraw3D& p) {
             TBitmap other;
             other.SetImage(PixelsPattern(2), pf24bit);
             PixelsOf(p.BackImage()->Graphic())->Assign(&other);
         }},
        {"resized",
         [](TDraw3D& p) { PixelsOf(p.BackImage()->Graphic())->SetSize(kPixelsWidth / 2, kPixelsHeight); }},
        {"made 1-bit", [](TDraw3D& p) { PixelsOf(p.BackImage()->Graphic())->SetPixelFormat(pf1bit); }, false},
        {"a new picture of the same size",
         [](TDraw3D& p) {
             TGraphic* old = p.BackImage()->Graphic();
             const TPixelFormat f = PixelsOf(old)->PixelFormat();
             const TPixelsKind kind = dynamic_cast<TPngImage*>(old)    ? TPixelsKind::Png
                                      : dynamic_cast<TJPEGImage*>(old) ? TPixelsKind::Jpeg
                                                                       : TPixelsKind::Bitmap;
             p.BackImage()->TakeGraphic(PixelsPicture(kind, f, 1).release());
         }},
    };
    for (const auto& change : changes)
        for (const auto& kind : kPixelsKinds) {
            if (!change.OnOneBit && kind.Format == pf1bit) continue;
            SCOPED_TRACE(std::string(change.Name) + ", " + kind.Name);
            TDraw3D panel(nullptr);
            PrepareCopyPanel(panel, kCopyWidth, kCopyHeight);
            panel.BackImage()->TakeGraphic(PixelsPicture(kind.Kind, kind.Format).release());
            // Drawn, copied, drawn from the copy.
            for (int paint = 1; paint < 3; ++paint)
                PaintOnPixels(panel);
            const QImage before = PaintOnPixels(panel);
            ASSERT_TRUE(panel.BackImage()->Drawn().Kept());
            change.Change(panel);

            TDraw3D fresh(nullptr);
            PrepareCopyPanel(fresh, kCopyWidth, kCopyHeight);
            // The same pixels in 24 bits, in a chart that has not painted them before.
            fresh.BackImage()->TakeGraphic(PixelsIn24Bits(panel.BackImage()->Graphic()).release());
            const QImage expected = PaintOnPixels(fresh);
            // The change shows in the picture (else the case proves nothing).
            ASSERT_NE(expected, before);
            // The picture drawn anew, copied, drawn from the new copy.
            for (int paint = 1; paint <= 3; ++paint) {
                SCOPED_TRACE("paint " + std::to_string(paint) + " after the change");
                ExpectSameCopyPixels(PaintOnPixels(panel), expected);
            }
        }
}

TEST(BackImageCopy, APaintMadeOnceAtASizeKeepsNoCopy) {
    TDraw3D panel(nullptr);
    PrepareCopyPanel(panel, kCopyWidth, kCopyHeight);
    panel.BackImage()->TakeGraphic(CopyTestPicture(TCopyKind::Opaque, 301, 203).release());
    const struct {
        const char* Name;
        int Width, Height;
        bool Kept;
    } paints[] = {
        {"an export", 600, 450, false},
        {"the first paint on the screen", kCopyWidth, kCopyHeight, false},
        {"the second paint at the same size", kCopyWidth, kCopyHeight, true},
        {"an export after the screen's copy was made", 600, 450, false},
        {"the screen after the export", kCopyWidth, kCopyHeight, false},
        {"the screen's second paint after the export", kCopyWidth, kCopyHeight, true},
    };
    for (const auto& paint : paints) {
        PaintOnPixelsAt(panel, paint.Width, paint.Height);
        EXPECT_EQ(panel.BackImage()->Drawn().Kept(), paint.Kept) << paint.Name;
    }
}
