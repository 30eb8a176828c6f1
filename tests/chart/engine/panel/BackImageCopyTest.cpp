// The back image keeps what it drew for the paints after the first. Every paint onto pixels
// shows what drawing the picture anew shows (drawn through a recorded metafile, which keeps no
// copy), in every mode and for opaque, transparent-colour and alpha pictures, larger and
// smaller than the panel; and after the picture, its mode, its place or the panel's size
// changes, the next paint shows the change, not the copy kept from before.
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/PngImage.h"

#include <QImage>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr TColor kCopyPanelColour = clGreen;
constexpr int kCopyWidth = 120, kCopyHeight = 90;

enum class TCopyKind { Opaque, KeyColour, Alpha };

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
};

} // namespace

TEST(BackImageCopy, EveryPaintShowsWhatDrawingThePictureAnewShows) {
    for (const auto& mode : kCopyModes)
        for (const auto& pic : kCopyPictures) {
            SCOPED_TRACE(std::string(mode.Name) + ", " + pic.Name);
            TDraw3D panel(nullptr);
            PrepareCopyPanel(panel, kCopyWidth, kCopyHeight);
            panel.BackImage()->TakeGraphic(CopyTestPicture(pic.Kind, pic.Width, pic.Height).release());
            panel.BackImage()->SetMode(mode.Mode);
            panel.BackImage()->SetLeft(9);
            panel.BackImage()->SetTop(-4);
            const QImage expected = PaintAnew(panel);
            // The first paint makes the copy, the second draws from it.
            for (int paint = 1; paint <= 2; ++paint) {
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
