// Translucent drawing on a device that cannot be read back: a layer over a recording takes
// the DC's state, its drawing goes over the recording with its alpha (the held rectangle's
// part mixed at its opacity, what spills over it opaque) and the state comes back; an enhanced metafile keeps
// the alpha in an alpha-blend record that the platform reads back, and refuses one whose
// bitmap runs past its record. Over a scaled and clipped page (as printing maps a chart)
// the layer keeps to the mapping and the clip.
#include "MetafileTestSupport.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/TranslucentLayer.h"
#include "tests/support/MetafileReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace {

constexpr int kW = 120, kH = 80;

// A red bar across white paper, then a blue square over its middle through a layer at
// half opacity; the square spills 5 pixels right of the layer's rectangle. ClipRight, when
// given, clips what the layer draws to its left.
void DrawVeil(TCanvas& C, int ClipRight = 0) {
    WhitePaper(&C, kW, kH);
    C.Brush()->SetColor(clRed);
    C.FillRect(Rect(0, 30, kW, 50));
    const HDC target = C.Handle();
    if (ClipRight > 0) IntersectClipRect(target, 0, 0, ClipRight, kH);
    SetTextColor(target, RGB(1, 2, 3));
    {
        TranslucentLayer layer(target, Rect(20, 0, 80, 80));
        const TranslucentLayer::Held under = layer.Hold(Rect(30, 10, 70, 70));
        const HDC dc = layer.Handle();
        EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3)) << "the layer takes the DC's state";
        SetTextColor(dc, RGB(4, 5, 6));
        const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        const TRect square = Rect(30, 10, 75, 70);
        FillRect(dc, &square, blue);
        DeleteObject(blue);
        layer.Mix(under, 128);
        layer.Draw();
    }
    EXPECT_EQ(GetTextColor(target), RGB(4, 5, 6)) << "the state set on the layer comes back";
}

TMetafile* RecordVeil(bool Enhanced) {
    TMetafile* meta = NewMetafile(Enhanced, kW, kH);
    TMetafileCanvas mc(meta, nullptr);
    DrawVeil(mc);
    return meta;
}

struct Probe {
    int X, Y;
    QRgb Color;
    const char* What;
};
const Probe kProbes[] = {
    {50, 40, qRgb(127, 0, 128), "veil over the bar"},
    {50, 20, qRgb(127, 127, 255), "veil over the paper"},
    {72, 40, qRgb(0, 0, 255), "spill over the bar, opaque"},
    {10, 40, qRgb(255, 0, 0), "bar beside the veil"},
    {100, 20, qRgb(255, 255, 255), "paper beside the veil"},
};

// Each probe on Img, which shows the paper Scale times its size (a pixel's middle).
void ExpectProbes(const QImage& Img, const char* Where, std::span<const Probe> Probes = kProbes,
                  int Scale = 1) {
    for (const Probe& p : Probes) {
        const QRgb c = Img.pixel(p.X * Scale + Scale / 2, p.Y * Scale + Scale / 2);
        const int off = std::max({std::abs(qRed(c) - qRed(p.Color)), std::abs(qGreen(c) - qGreen(p.Color)),
                                  std::abs(qBlue(c) - qBlue(p.Color))});
        EXPECT_LE(off, 3) << Where << ", " << p.What << ": " << qRed(c) << "," << qGreen(c) << ","
                          << qBlue(c);
    }
}

// The veil's enhanced metafile with four bytes of its alpha-blend record, at Field from the
// record's start, replaced by Value; empty (and the test failed) when it has no such record.
QByteArray VeilFileWithBlendField(int Field, const char* Value) {
    std::unique_ptr<TMetafile> meta(RecordVeil(true));
    QByteArray file = MetafileBytes(meta.get());
    const std::vector<MetaRecord> records = EmfRecords(file);
    const auto blend =
        std::find_if(records.begin(), records.end(), [](const MetaRecord& r) { return r.Type == 114; });
    if (blend == records.end()) {
        ADD_FAILURE() << "the veil has no alpha-blend record";
        return QByteArray();
    }
    return file.replace(blend->At + Field, 4, QByteArray(Value, 4));
}

} // namespace

TEST(TranslucentLayer, AVeilOverARecordingAndItsEnhancedMetafile) {
    std::unique_ptr<TMetafile> meta(RecordVeil(true));
    DrawingSurface played(kW, kH);
    played.C()->Draw(0, 0, meta.get());
    ExpectProbes(played.bmp->Image(), "recording played back");

    const QByteArray file = MetafileBytes(meta.get());
    const std::vector<MetaRecord> records = EmfRecords(file);
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [](const MetaRecord& r) {
        return r.Type == 114;
    })) << "the veil is an alpha-blend record";
    DrawingSurface read = PlayedMetafile(file, kW, kH);
    ExpectProbes(read.bmp->Image(), "file read back");
}

TEST(TranslucentLayer, AlphaBlendRecordsRunningPastThemselvesAreRefused) {
    // Offsets from the record's start: the bitmap header's and the bits' offsets and sizes.
    for (int field : {84, 88, 92, 96}) {
        const QByteArray damaged = VeilFileWithBlendField(field, "\0\0\x10\0");
        ASSERT_FALSE(damaged.isEmpty());
        TMemoryStream ms;
        ms.WriteBuffer(damaged.constData(), int(damaged.size()));
        ms.SetPosition(0);
        TMetafile back;
        EXPECT_THROW(back.LoadFromStream(&ms), EInvalidGraphic) << "field at " << field;
    }
}

// The part of the picture an alpha-blend record takes, given as numbers whose sums leave an
// int (a crafted file): the picture is drawn whole, as for any part it does not hold.
TEST(TranslucentLayer, AlphaBlendRecordsTakingAPartBeyondThePictureDrawItWhole) {
    // Offsets from the record's start: the part's left and top, then its width and height.
    for (const auto& [field, value] : {std::pair{44, "\xF0\xFF\xFF\x7F"}, std::pair{48, "\xF0\xFF\xFF\x7F"},
                                       std::pair{100, "\xF0\xFF\xFF\x7F"}, std::pair{104, "\xF0\xFF\xFF\x7F"},
                                       std::pair{44, "\x00\x00\x00\x80"}}) {
        const QByteArray damaged = VeilFileWithBlendField(field, value);
        ASSERT_FALSE(damaged.isEmpty());
        DrawingSurface read = PlayedMetafile(damaged, kW, kH);
        ExpectProbes(read.bmp->Image(), ("part field at " + std::to_string(field)).c_str());
    }
}

TEST(TranslucentLayer, KeepsToAScaledPagesMappingAndClip) {
    constexpr int scale = 3;
    DrawingSurface page(kW * scale, kH * scale);
    const HDC dc = page.DC();
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, kW, kH, nullptr);
    SetViewportExtEx(dc, kW * scale, kH * scale, nullptr);
    DrawVeil(*page.C(), 60);
    // In the chart's units: the veil left of the clip, the bar untouched right of it.
    const Probe probes[] = {
        {50, 40, qRgb(127, 0, 128), "veil over the bar"},
        {50, 20, qRgb(127, 127, 255), "veil over the paper"},
        {65, 40, qRgb(255, 0, 0), "bar right of the clip"},
        {72, 40, qRgb(255, 0, 0), "bar under the clipped spill"},
        {65, 20, qRgb(255, 255, 255), "paper right of the clip"},
    };
    ExpectProbes(page.bmp->Image(), "a page three times the size", probes, scale);
    TSize ext{};
    GetViewportExtEx(dc, &ext);
    EXPECT_EQ(ext.cx, kW * scale) << "the mapping comes back";
}

// Two veils on one layer, the second overlapping the first, each mixed at half opacity:
// where they overlap the second lies over the first as on the screen, where each veil is
// mixed with what the screen shows under it.
TEST(TranslucentLayer, OverlappingVeilsOnOneLayerComposeAsOnTheScreen) {
    std::unique_ptr<TMetafile> meta(NewMetafile(true, kW, kH));
    {
        TMetafileCanvas mc(meta.get(), nullptr);
        WhitePaper(&mc, kW, kH);
        mc.Brush()->SetColor(clRed);
        mc.FillRect(Rect(0, 30, kW, 50));
        TranslucentLayer layer(mc.Handle(), Rect(0, 0, kW, kH));
        const HDC dc = layer.Handle();
        for (const auto& [square, color] : {std::pair{Rect(20, 10, 60, 70), RGB(0, 0, 255)},
                                            std::pair{Rect(40, 10, 80, 70), RGB(0, 255, 0)}}) {
            const TranslucentLayer::Held under = layer.Hold(square);
            const HBRUSH brush = CreateSolidBrush(color);
            FillRect(dc, &square, brush);
            DeleteObject(brush);
            layer.Mix(under, 128);
        }
        layer.Draw();
    }
    DrawingSurface played(kW, kH);
    played.C()->Draw(0, 0, meta.get());
    const Probe probes[] = {
        {30, 20, qRgb(127, 127, 255), "first veil over the paper"},
        {50, 20, qRgb(64, 191, 128), "second veil over the first"},
        {50, 40, qRgb(64, 128, 64), "both veils over the bar"},
        {70, 40, qRgb(127, 128, 0), "second veil over the bar"},
        {100, 40, qRgb(255, 0, 0), "bar beside the veils"},
    };
    ExpectProbes(played.bmp->Image(), "two veils", probes);
}

// A layer over a recording (kept for playing later) plays back the very pixels it puts on a
// bitmap: with a few colours, which the recording keeps as an 8-bit picture, and with more
// than 256, which it keeps as they are; each half transparent over the paper.
TEST(TranslucentLayer, ARecordingPlaysTheLayersPixelsWhateverItsColours) {
    for (const int cells : {3, 20}) {
        // Cells x cells squares of their own colours, veiled at a few opacities.
        auto drawCells = [cells](TCanvas& C) {
            WhitePaper(&C, kW, kH);
            TranslucentLayer layer(C.Handle(), Rect(0, 0, kW, kH));
            const HDC dc = layer.Handle();
            const int side = kH / cells;
            for (int i = 0; i < cells; ++i)
                for (int j = 0; j < cells; ++j) {
                    const TRect square = Rect(i * side, j * side, (i + 1) * side, (j + 1) * side);
                    const TranslucentLayer::Held under = layer.Hold(square);
                    const HBRUSH brush = CreateSolidBrush(RGB(i * 255 / cells, j * 255 / cells, (i + j) * 6));
                    FillRect(dc, &square, brush);
                    DeleteObject(brush);
                    layer.Mix(under, 60 + 40 * ((i + j) % 4));
                }
            layer.Draw();
        };
        DrawingSurface direct(kW, kH);
        drawCells(*direct.C());
        std::unique_ptr<TMetafile> meta(NewMetafile(true, kW, kH));
        {
            TMetafileCanvas mc(meta.get(), nullptr);
            drawCells(mc);
        }
        DrawingSurface played(kW, kH);
        played.C()->Draw(0, 0, meta.get());
        const QImage a = direct.bmp->Image(), b = played.bmp->Image();
        int apart = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                apart += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_EQ(apart, 0) << cells * cells << " colours: pixels that differ";
    }
}
