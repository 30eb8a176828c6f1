// A picture stretched over a rectangle many times its target (a zoomed chart's picture): what the
// target shows is what stretching the whole picture shows there, on a bitmap, under a clip, in an
// EMF file and in a recording, and the work and the file follow the part shown.
#include "GraphicsTestSupport.h"
#include "MetafileTestSupport.h"

#include "platform/graphics/Gdi.h"
#include "tests/support/StretchCentres.h"

#include <cstdint>
#include <functional>

namespace {

constexpr int kSide = 120, kHigh = 90; // the target
constexpr int kSourceW = 37, kSourceH = 23;

QRgb stretchColour(int X, int Y) {
    return qRgb(5 + 6 * X, 10 + 10 * Y, 250 - 3 * X - 4 * Y);
}

// A source whose every pixel has a colour of its own, in Format; 1-bit sources alternate.
std::unique_ptr<TBitmap> StretchSource(TPixelFormat Format) {
    auto b = std::make_unique<TBitmap>();
    b->SetPixelFormat(Format);
    b->SetSize(kSourceW, kSourceH);
    for (int y = 0; y < kSourceH; ++y)
        for (int x = 0; x < kSourceW; ++x) {
            const QRgb c = Format == pf1bit ? ((x * 3 + y) % 5 < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                                            : stretchColour(x, y);
            b->Canvas()->SetPixels(x, y, TColor(RGB(Byte(qRed(c)), Byte(qGreen(c)), Byte(qBlue(c)))));
        }
    return b;
}

// The source as a blit lands it unstretched on a colour bitmap (a 1-bit source in the target's
// text and background colours).
QImage Landed(TBitmap* Source) {
    DrawingSurface d(kSourceW, kSourceH);
    BitBlt(d.DC(), 0, 0, kSourceW, kSourceH, Source->Canvas()->Handle(), 0, 0, SRCCOPY);
    return d.bmp->Image().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Zoom 1 is the rectangle 100 x 70 inside the target; zoom z is z times that, placed so that the
// target shows a part around an inner edge of the source's pixels. Up to zoom 4 every pixel is
// what the whole source scaled to the rectangle and cut by the target and its clip gives. Beyond,
// the whole stretch's fixed-point steps drift an edge a pixel off where the source pixel's edge
// lies: a pixel is what the whole stretch gives there or the source pixel its centre lies in. At
// a thousandth the whole stretch cannot be made (7 billion pixels), and every pixel away from a
// source pixel's edge holds the source pixel its centre lies in. A metafile holds no more pixels
// than the target has.
TEST(StretchVisiblePart, EachZoomTargetAndSourceShowsWhatTheWholeStretchShows) {
    enum Target { Bitmap, BitmapClipped, Emf, RecordingClipped };
    const struct {
        Target target;
        const char* name;
    } targets[] = {{Bitmap, "bitmap"},
                   {BitmapClipped, "bitmap under a clip"},
                   {Emf, "EMF file read back"},
                   {RecordingClipped, "recorded metafile under a clip"}};
    const struct {
        TPixelFormat format;
        bool mirrored;
        DWORD rop;
        const char* name;
    } sources[] = {{pfDevice, false, SRCCOPY, "32-bit"},
                   {pf24bit, false, SRCCOPY, "24-bit"},
                   {pf1bit, false, SRCCOPY, "1-bit"},
                   {pfDevice, true, SRCCOPY, "32-bit mirrored"},
                   {pfDevice, false, SRCINVERT, "32-bit inverting"}};
    const TRect clip{15, 12, 95, 71};
    const QRgb paper = qRgb(0, 255, 0);
    for (const int zoom : {1, 4, 40, 1000}) {
        const std::int64_t W = 100LL * zoom, H = 70LL * zoom;
        // The rectangle's place: a source edge two fifths across and three fifths down lands
        // in the target's middle.
        const int X = zoom == 1 ? 10 : int(kSide / 2 - kSourceW * 2 / 5 * W / kSourceW);
        const int Y = zoom == 1 ? 10 : int(kHigh / 2 - kSourceH * 3 / 5 * H / kSourceH);
        const bool affordable = W * H <= 16'000'000;
        for (const auto& s : sources) {
            const std::unique_ptr<TBitmap> source = StretchSource(s.format);
            const QImage landed = Landed(source.get()).mirrored(s.mirrored, false);
            const QImage whole =
                affordable ? landed.scaled(int(W), int(H), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                           : QImage();
            for (const auto& t : targets) {
                if (s.rop != SRCCOPY && t.target != Bitmap) continue;
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", " << s.name << ", " << t.name);
                const bool clipped = t.target == BitmapClipped || t.target == RecordingClipped;
                QByteArray file;
                // Draws the stretch on C, under the clip where the case has one.
                auto draw = [&](TCanvas* C) {
                    C->Brush()->SetColor(TColor(RGB(0, 255, 0)));
                    C->FillRect(Rect(0, 0, kSide, kHigh));
                    if (clipped) IntersectClipRect(C->Handle(), clip.Left, clip.Top, clip.Right, clip.Bottom);
                    const int w = int(W);
                    SetTextColor(C->Handle(), 0);
                    SetBkColor(C->Handle(), 0xFFFFFF);
                    ASSERT_TRUE(StretchBlt(C->Handle(), s.mirrored ? X + w : X, Y, s.mirrored ? -w : w,
                                           int(H), source->Canvas()->Handle(), 0, 0, kSourceW, kSourceH,
                                           s.rop));
                };
                DrawingSurface shown(kSide, kHigh);
                if (t.target == Bitmap || t.target == BitmapClipped) {
                    draw(shown.C());
                } else if (t.target == Emf) {
                    TMetafileWriterCanvas c(kSide, kHigh);
                    draw(&c);
                    TMemoryStream ms;
                    c.SaveToStream(&ms, true);
                    file = QByteArray(static_cast<const char*>(ms.Memory()), int(ms.Size()));
                    shown = PlayedMetafile(file, kSide, kHigh);
                } else {
                    std::unique_ptr<TMetafile> meta(NewMetafile(true, kSide, kHigh));
                    {
                        TMetafileCanvas c(meta.get(), nullptr);
                        draw(&c);
                    }
                    file = MetafileBytes(meta.get());
                    shown.C()->Draw(0, 0, meta.get());
                }
                if (HasFatalFailure()) return;
                if (!file.isEmpty()) {
                    EXPECT_LT(file.size(), 4 * kSide * kHigh + 8192)
                        << "the file holds more pixels than it shows";
                }
                int wrong = 0;
                for (int py = 0; py < kHigh; ++py)
                    for (int px = 0; px < kSide; ++px) {
                        const bool inside = px >= X && px - X < W && py >= Y && py - Y < H &&
                                            (!clipped || (px >= clip.Left && px < clip.Right &&
                                                          py >= clip.Top && py < clip.Bottom));
                        const QRgb got = shown.bmp->Image().pixel(px, py) | 0xFF000000u;
                        auto ink = [&](QRgb c) {
                            return 0xFF000000u | (s.rop == SRCINVERT ? (c ^ paper) : c);
                        };
                        QRgb expect = paper, centre = paper;
                        if (inside) {
                            const TStretchCentre cx = StretchCentre(px - X, kSourceW, W),
                                                 cy = StretchCentre(py - Y, kSourceH, H);
                            if (!affordable && (cx.edge || cy.edge)) continue;
                            centre = ink(landed.pixel(cx.index, cy.index));
                            expect = affordable ? ink(whole.pixel(px - X, py - Y)) : centre;
                        }
                        const bool right = got == expect || (inside && got == centre);
                        if (!right && wrong++ < 3)
                            ADD_FAILURE() << "pixel " << px << "," << py << ": " << std::hex << got
                                          << " instead of " << expect;
                    }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}
