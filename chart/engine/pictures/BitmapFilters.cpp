/*
 * Implements the bitmap filters, the HLS colour conversions, the filters' editors, copying and
 * publishing, and the list of registered filter classes. Each Apply calls the base Apply first and
 * then works on Lines, the pixel rows indexed by y, returning early when Lines is empty. Per-pixel
 * filters change pixels in place inside R, whose right and bottom edges are inclusive. Filters
 * that change the size or layout build a new 24-bit bitmap, empty Lines and move the new image
 * into the bitmap. A function-local static registers the standard filters once and hooks gradient
 * rotation.
 */
#include "chart/engine/pictures/BitmapFilters.h"

#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/ScrollBar.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <cmath>

#include <QImage>

ORVO_IMPLEMENT_ENUM_TYPE(TGrayMethod, "gmSimple", "gmEye", "gmEye2")
ORVO_IMPLEMENT_ENUM_TYPE(TMirrorDirection, "mdDown", "mdUp", "mdRight", "mdLeft")

ORVO_IMPLEMENT_CLASS(TInvertFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TGrayScaleFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TAmountFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TMosaicFilter, TAmountFilter)
ORVO_IMPLEMENT_CLASS(TFlipFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TReverseFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TBrightnessFilter, TAmountFilter)
ORVO_IMPLEMENT_CLASS(TContrastFilter, TAmountFilter)
ORVO_IMPLEMENT_CLASS(TColorFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(THueLumSatFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TSharpenFilter, TConvolveFilter)
ORVO_IMPLEMENT_CLASS(TGammaCorrectionFilter, TAmountFilter)
ORVO_IMPLEMENT_CLASS(TEmbossFilter, TConvolveFilter)
ORVO_IMPLEMENT_CLASS(TSoftenFilter, TConvolveFilter)
ORVO_IMPLEMENT_CLASS(TResizeFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TCropFilter, TResizeFilter)
ORVO_IMPLEMENT_CLASS(TRotateFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TMirrorFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TTileFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TBevelFilter, TTeeFilter)
ORVO_IMPLEMENT_CLASS(TZoomFilter, TTeeFilter)

namespace {

// Sums and differences saturate instead of wrapping: 250 + 20 gives 255, and 10 - 64 gives 0.
Byte clampByte(int v) {
    return Byte(std::clamp(v, 0, 255));
}

// Calls Fn(pixel) for every pixel of R (already held inside the bitmap).
template <class Fn> void eachPixel(const TRGBArray& Lines, const TRect& R, Fn fn) {
    // Both bounds are inclusive, so R = {0, 0, 9, 4} visits 10 x 5 = 50 pixels.
    for (int y = R.Top; y <= R.Bottom; ++y) {
        TRGB* row = Lines[std::size_t(y)];
        for (int x = R.Left; x <= R.Right; ++x)
            fn(row[x]);
    }
}

// The same change in each channel.
template <class Fn> void eachChannel(const TRGBArray& Lines, const TRect& R, Fn fn) {
    eachPixel(Lines, R, [&](TRGB& p) {
        p.Blue = fn(p.Blue);
        p.Green = fn(p.Green);
        p.Red = fn(p.Red);
    });
}

// A copy of Src at Dst's size: smoothly when both are large enough for the resampler,
// else stretched.
void resample(TBitmap* Src, TBitmap* Dst) {
    // Both bitmaps are checked, so stretching a one-pixel-tall strip up to 100 x 100 still goes
    // through StretchDraw.
    if (Src->Width() > 1 && Src->Height() > 1 && Dst->Width() > 1 && Dst->Height() > 1)
        SmoothStretch(Src, Dst);
    else
        Dst->Canvas()->StretchDraw(TRect{0, 0, Dst->Width(), Dst->Height()}, Src);
}

// Every caller here wraps the result in a unique_ptr, which makes the caller its owner.
TBitmap* newBitmap(int Width, int Height) {
    auto* b = new TBitmap();
    b->SetPixelFormat(pf24bit);
    b->SetSize(Width, Height);
    return b;
}

// Takes Other's pixels and size into Bitmap.
void replaceImage(TBitmap* Bitmap, TBitmap* Other) {
    // Bitmap always ends up 24-bit, whatever format it held before.
    Bitmap->SetImage(Other->Image(), pf24bit);
}

// Packs red into the low byte, then green, then blue, the layout RGBToHLS unpacks. For example,
// red 255, green 128, blue 0 gives 0x0080FF.
TColor pixelColor(const TRGB& p) {
    return TColor(p.Red | (p.Green << 8) | (p.Blue << 16));
}

} // namespace

// ---- colour spaces ------------------------------------------------------------------------------

void RGBToHLS(TColor RGB, Word& H, Word& L, Word& S) {
    // Works on a 0..240 scale. Lightness is the channel sum mapped from 0..510 onto 0..240. For
    // example, grey 128,128,128 gives l = (256*240+255)/510, about 120.97, so L is 121.
    const double r = RGB & 0xFF, g = (RGB >> 8) & 0xFF, b = (RGB >> 16) & 0xFF;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), sum = mx + mn;
    const double l = (sum * 240 + 255) / 510;
    // With no spread between the channels the hue has no meaning: it is set to 160 and the
    // saturation to 0.
    if (mx == mn) {
        H = 160;
        L = Word(RoundPx(l));
        S = 0;
        return;
    }
    const double d = mx - mn;
    // The spread is measured against the sum in the darker half and against 510 - sum in the
    // lighter half. For example, r=200, g=100, b=100 gives l of about 141.7 (L 142) and s =
    // (24000+105)/210, about 114.8 (S 115).
    const double s = l <= 120 ? (d * 240 + sum / 2) / sum : (d * 240 + 255 - sum / 2) / (510 - sum);
    const double rd = ((mx - r) * 40 + d / 2) / d, gd = ((mx - g) * 40 + d / 2) / d,
                 bd = ((mx - b) * 40 + d / 2) / d;
    // The channel that is largest picks the sector: red around 0, green around 80, blue around
    // 160. For the example above, rd, gd and bd are 40.5, 40.5 and 40.5, so h = bd - gd = 0.
    double h = r == mx ? bd - gd : g == mx ? 80 + rd - bd : 160 + gd - rd;
    if (h < 0) h += 240;
    if (h > 240) h -= 240;
    H = Word(RoundPx(h));
    L = Word(RoundPx(l));
    S = Word(RoundPx(s));
}

// For example, H 0, L 100, S 100 gives m2 of about 142.17 and m1 of about 57.83. Red reads
// value(80) = 142, which maps to 151; green reads value(0) = 58, which maps to 62; blue reads
// value(160) = 58, which maps to 62.
TColor HLSToRGB(int H, int L, int S) {
    // Components outside the scale would make channels below 0 (which wrap to bright
    // values) or above 255: they are held to 0..240 first.
    const double h = std::clamp(H, 0, 240), l = std::clamp(L, 0, 240), s = std::clamp(S, 0, 240);
    auto channel = [](double v) { return std::clamp(RoundPx((v * 255 + 120) / 240), 0, 255); };
    if (s == 0) {
        const int c = std::clamp(RoundPx(l * 255 / 240), 0, 255);
        return TColor(c | (c << 8) | (c << 16));
    }
    const double m2 = l <= 120 ? (l * (240 + s) + 120) / 240 : l + s - (l * s + 120) / 240;
    const double m1 = 2 * l - m2;
    // A trapezoid over hue: it rises from m1 to m2 across 0..40, holds m2 up to 120, falls back
    // over 120..160 and is m1 after that. Red samples it at hue+80 and blue at hue-80, with the
    // sample wrapped into 0..240 first.
    auto value = [&](double hue) -> double {
        if (hue < 0) hue += 240;
        if (hue > 240) hue -= 240;
        if (hue < 40) return RoundPx(m1 + ((m2 - m1) * hue + 20) / 40);
        if (hue < 120) return RoundPx(m2);
        if (hue < 160) return RoundPx(m1 + ((m2 - m1) * (160 - hue) + 20) / 40);
        return RoundPx(m1);
    };
    const int r = channel(value(h + 80)), g = channel(value(h)), b = channel(value(h - 80));
    return TColor(r | (g << 8) | (b << 16));
}

void HLSToRGB(int H, int L, int S, TColor& RGB) {
    RGB = HLSToRGB(H, L, S);
}

// Color goes through ColorToRGB before the conversion; HLSToColor has no matching step and returns
// the plain RGB value.
void ColorToHLS(TColor Color, Word& Hue, Word& Luminance, Word& Saturation) {
    RGBToHLS(ColorToRGB(Color), Hue, Luminance, Saturation);
}

TColor HLSToColor(int Hue, int Luminance, int Saturation) {
    return HLSToRGB(Hue, Luminance, Saturation);
}

// ---- per-pixel filters ----------------------------------------------------------------------------

void TInvertFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    // Each channel becomes 255 - v, so 200 turns into 55, and applying the filter twice restores
    // the picture.
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R)) return;
    eachChannel(Lines, R, [](Byte v) { return Byte(255 - v); });
}

void TGrayScaleFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R)) return;
    // For red 200, green 100, blue 0, gmSimple gives 100, gmEye gives 119, and gmEye2 gives
    // (2200+1600)>>5 = 118. The gmEye2 weights sum to 32, so the shift by 5 divides by that sum.
    const TGrayMethod m = FMethod;
    eachPixel(Lines, R, [m](TRGB& p) {
        int v;
        switch (m) {
        case gmEye:
            v = RoundPx(0.3 * p.Red + 0.59 * p.Green + 0.11 * p.Blue);
            break;
        case gmEye2:
            v = (11 * p.Red + 16 * p.Green + 5 * p.Blue) >> 5;
            break;
        default:
            v = (p.Blue + p.Green + p.Red) / 3;
        }
        const Byte b = clampByte(v);
        // All three channels get the same byte, which makes the pixel grey.
        p = {b, b, b};
    });
}

void TBrightnessFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    // A zero amount changes nothing and returns early. With Percent set, the amount is a share of
    // 255: 20 gives 51, so a channel at 230 saturates at 255.
    if (Lines.empty() || TeeFilterRectEmpty(R) || FAmount == 0) return;
    int d = FAmount;
    if (Percent()) {
        const float f = float(FAmount) * 0.01f;
        d = RoundPx(double(f * 255.0f));
    }
    eachChannel(Lines, R, [d](Byte v) { return clampByte(v + d); });
}

void TContrastFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R)) return;
    // Channels above 128 move up and channels below move down; 128 stays fixed. Without Percent,
    // amount 64 takes 200 to 200 + 64*72/256 = 218 and 100 to 93. Int64 keeps amount*(v-128) from
    // overflowing for large amounts.
    const int amount = FAmount;
    if (Percent()) {
        const double f = amount * 0.01;
        // With Percent, the step is scaled by the channel's own value: f 0.5 takes 200 to 200 +
        // 100*72/256 = 228.
        eachChannel(Lines, R, [f](Byte v) { return clampByte(v + RoundPx(v * f) * (v - 128) / 256); });
    } else {
        eachChannel(Lines, R,
                    [amount](Byte v) { return clampByte(v + int(Int64(amount) * (v - 128) / 256)); });
    }
}

void TColorFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    // Only the non-zero offsets are applied, each one saturating: red +50 on 220 gives 255.
    if (Lines.empty() || TeeFilterRectEmpty(R) || (FRed == 0 && FGreen == 0 && FBlue == 0)) return;
    const int r = FRed, g = FGreen, b = FBlue;
    eachPixel(Lines, R, [&](TRGB& p) {
        if (r) p.Red = clampByte(p.Red + r);
        if (g) p.Green = clampByte(p.Green + g);
        if (b) p.Blue = clampByte(p.Blue + b);
    });
}

void THueLumSatFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R) || (FHue == 0 && FLuminance == 0 && FSaturation == 0)) return;
    // Sums are held to the 0..240 scale the conversion works on.
    auto add = [](Word v, int d) { return d ? std::clamp(int(v) + d, 0, 240) : int(v); };
    // Each pixel goes to HLS, is shifted, and comes back. The TColor result has red in its low
    // byte, so it is unpacked back into blue, green, red order.
    eachPixel(Lines, R, [&](TRGB& p) {
        Word h, l, s;
        RGBToHLS(pixelColor(p), h, l, s);
        const TColor c = HLSToRGB(add(h, FHue), add(l, FLuminance), add(s, FSaturation));
        p = {Byte((c >> 16) & 0xFF), Byte((c >> 8) & 0xFF), Byte(c & 0xFF)};
    });
}

void TGammaCorrectionFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R)) return;
    // The table maps i to 255*(i/255)^(1/g). The default amount 70 gives an exponent of about
    // 1.43, so 128 becomes 95. The 0.001 floor keeps the division defined when the amount is 0,
    // and entry 0 is set directly because log(0) has no finite value.
    const double g = std::max(std::abs(double(FAmount)) * 0.01, 0.001);
    Byte table[256];
    table[0] = 0;
    for (int i = 1; i < 256; ++i)
        table[i] = clampByte(RoundPx(std::exp(std::log(i / 255.0) / g) * 255));
    eachChannel(Lines, R, [&table](Byte v) { return table[v]; });
}

void TMosaicFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R) || FAmount < 1) return;
    // For first 0, last 9 and a of 4, the blocks are 0..3, 4..7 and 8..9. For 0..7 they are 0..3
    // and 4..7. Int64 keeps s + a from overflowing near the int limit.
    const Int64 a = FAmount;
    // The start of each block along one side: full blocks while more than a pixels are
    // left to the edge, then one block to the edge.
    auto blocks = [a](int first, int last) {
        std::vector<std::pair<int, int>> out;
        Int64 s = first;
        while (last - s > a) {
            out.push_back({int(s), int(s + a - 1)});
            s += a;
        }
        out.push_back({int(s), last});
        return out;
    };
    for (const auto& [y0, y1] : blocks(R.Top, R.Bottom))
        for (const auto& [x0, x1] : blocks(R.Left, R.Right)) {
            Int64 sb = 0, sg = 0, sr = 0;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const TRGB& p = Lines[std::size_t(y)][x];
                    sb += p.Blue;
                    sg += p.Green;
                    sr += p.Red;
                }
            // Each block is filled with the mean of its channels, taken over the block's own area,
            // so the narrower edge blocks average fewer pixels.
            const double n = double(y1 - y0 + 1) * double(x1 - x0 + 1);
            const TRGB mean{clampByte(RoundPx(sb / n)), clampByte(RoundPx(sg / n)),
                            clampByte(RoundPx(sr / n))};
            for (int y = y0; y <= y1; ++y)
                std::fill(Lines[std::size_t(y)] + x0, Lines[std::size_t(y)] + x1 + 1, mean);
        }
}

void TFlipFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R)) return;
    // Rows Top+k and Bottom-k swap over columns Left..Right. For rows 0..4 that swaps 0 with 4 and
    // 1 with 3, and the middle row 2 stays in place.
    const int rows = R.Bottom - R.Top + 1;
    for (int k = 0; k < rows / 2; ++k)
        std::swap_ranges(Lines[std::size_t(R.Top + k)] + R.Left, Lines[std::size_t(R.Top + k)] + R.Right + 1,
                         Lines[std::size_t(R.Bottom - k)] + R.Left);
}

void TReverseFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R)) return;
    // Each row inside R is mirrored left to right in place.
    for (int y = R.Top; y <= R.Bottom; ++y)
        std::reverse(Lines[std::size_t(y)] + R.Left, Lines[std::size_t(y)] + R.Right + 1);
}

void TBevelFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R)) return;
    // Ring k brightens its top row and left column and darkens its bottom row and right column,
    // each by FBright with saturation. Rings stop at FSize, or once k passes half the height and
    // half the width: with Top 0 and Bottom 9, rows take part for k from 0 to 3.
    const int b = FBright;
    auto brighten = [b](TRGB& p) {
        p = {clampByte(p.Blue + b), clampByte(p.Green + b), clampByte(p.Red + b)};
    };
    auto darken = [b](TRGB& p) { p = {clampByte(p.Blue - b), clampByte(p.Green - b), clampByte(p.Red - b)}; };
    for (int k = 0; k < FSize; ++k) {
        const bool rows = k < (R.Bottom - R.Top) / 2, cols = k < (R.Right - R.Left) / 2;
        if (!rows && !cols) break;
        if (rows)
            for (int x = R.Left + k; x <= R.Right - k; ++x) {
                brighten(Lines[std::size_t(R.Top + k)][x]);
                darken(Lines[std::size_t(R.Bottom - k)][x]);
            }
        if (cols)
            for (int y = R.Top + k + 1; y <= R.Bottom - k; ++y) {
                brighten(Lines[std::size_t(y)][R.Left + k]);
                darken(Lines[std::size_t(y)][R.Right - k]);
            }
    }
}

// ---- convolutions ---------------------------------------------------------------------------------

TSharpenFilter::TSharpenFilter(TCollection* Collection) : TConvolveFilter(Collection) {
    // The eight weights of -0.125 and the centre weight of 2 sum to 1, so flat areas keep their
    // value.
    const float e = -0.125f;
    SetWeights({e, e, e, e, 2, e, e, e, e});
}

TEmbossFilter::TEmbossFilter(TCollection* Collection) : TConvolveFilter(Collection) {
    SetWeights({0, -1, 0, -1, 1, 1, 0, -1, 0});
}

TSoftenFilter::TSoftenFilter(TCollection* Collection) : TConvolveFilter(Collection) {
    SetWeights({0, 0, 0, 0, 1, 1, 0, 1, 1});
}

// ---- filters that change the bitmap's size or layout ----------------------------------------------

void TResizeFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    // R is ignored: the whole bitmap is resampled to FWidth x FHeight, and a size below 1 leaves
    // the bitmap unchanged. Lines is emptied before the swap because its row pointers belong to
    // the old image.
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || FWidth < 1 || FHeight < 1) return;
    std::unique_ptr<TBitmap> copy(newBitmap(FWidth, FHeight));
    resample(Bitmap, copy.get());
    Lines.clear();
    replaceImage(Bitmap, copy.get());
}

void TCropFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    // The bitmap keeps its own size. For example, a 50 x 25 part cut from a 200 x 100 bitmap at
    // FLeft, FTop is stretched four times back over it.
    if (Lines.empty() || FWidth <= 0 || FHeight <= 0) return;
    Lines.clear();
    std::unique_ptr<TBitmap> part(newBitmap(FWidth, FHeight));
    // The whole Width x Height source rectangle fills the part, and the part fills the
    // whole bitmap again: no row or column of the uncropped picture is left over.
    part->Canvas()->CopyRect(TRect{0, 0, FWidth, FHeight}, Bitmap->Canvas(),
                             TRect{FLeft, FTop, FLeft + FWidth, FTop + FHeight});
    // Smooth picks the resampler, which still falls back to stretching when either size is only
    // one pixel.
    if (FSmooth)
        resample(part.get(), Bitmap);
    else
        Bitmap->Canvas()->StretchDraw(TRect{0, 0, Bitmap->Width(), Bitmap->Height()}, part.get());
}

void TRotateFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty()) return;
    // Any angle, however large or negative, is brought into 0..360 (an endless angle
    // turns nothing).
    double angle = std::isfinite(FAngle) ? std::fmod(FAngle, 360.0) : 0;
    // fmod keeps the sign, so -90 stays -90 and becomes 270 here.
    if (angle < 0) angle += 360;
    if (angle == 0) return;
    const int W = Bitmap->Width(), H = Bitmap->Height();
    // A half turn is done in place as an upside-down flip plus a left-right reverse of the whole
    // bitmap, with no new bitmap.
    if (angle == 180) {
        const TRect whole{0, 0, W - 1, H - 1};
        TFlipFilter flip(nullptr);
        flip.Apply(Bitmap, whole);
        TReverseFilter reverse(nullptr);
        reverse.Apply(Bitmap, whole);
        Lines.clear();
        return;
    }
    // c and s belong to the reversed angle and map each target pixel back to its source pixel.
    const double a = (360 - angle) * TeePiStep, c = std::cos(a), s = std::sin(a);
    int bw = W, bh = H;
    // Quarter turns swap width and height. Otherwise AutoSize takes the rotated picture's bounding
    // box: W=100, H=50 at 30 degrees gives c 0.866 and s -0.5, so bw = |86.6 + 25| = 112 and bh =
    // |-50 - 43.3| = 93. Without AutoSize the size stays W x H.
    if (angle == 90 || angle == 270) {
        bw = H;
        bh = W;
    } else if (FAutoSize) {
        if (s * c > 0) {
            bw = std::abs(RoundPx(W * c + H * s));
            bh = std::abs(RoundPx(W * s + H * c));
        } else {
            bw = std::abs(RoundPx(W * c - H * s));
            bh = std::abs(RoundPx(W * s - H * c));
        }
    }
    std::unique_ptr<TBitmap> B(newBitmap(bw, bh));
    // Pixels are copied only from a source of at least 2 x 2 into a non-empty target; otherwise
    // the blank new bitmap replaces the picture.
    if (W >= 2 && H >= 2 && bw > 0 && bh > 0) {
        // clNone makes the target transparent; any colour other than clNone and clWhite fills it
        // first.
        if (FBackColor == clNone) {
            B->SetTransparent(true);
        } else if (FBackColor != clWhite) {
            B->Canvas()->Brush()->SetColor(FBackColor);
            B->Canvas()->FillRect(TRect{0, 0, bw, bh});
        }
        TRGBArray out;
        TeeCalcLines(out, B.get());
        // At 90 degrees source (x, y) goes to row x, column H-1-y. With H=2, pixel (0,0) lands at
        // row 0, column 1.
        if (angle == 90) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    out[std::size_t(x)][H - 1 - y] = Lines[std::size_t(y)][x];
        } else if (angle == 270) {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    out[std::size_t(W - 1 - x)][y] = Lines[std::size_t(y)][x];
        } else {
            // Offsets from the target's centre are turned back and shifted to the source's centre,
            // then rounded to the nearest source pixel. Targets that fall outside the source keep
            // the background.
            for (int y = 0; y < bh; ++y) {
                const int v = y - bh / 2;
                for (int x = 0; x < bw; ++x) {
                    const int u = x - bw / 2;
                    const int sx = RoundPx(u * c - v * s + W / 2), sy = RoundPx(u * s + v * c + H / 2);
                    if (sx >= 0 && sx < W && sy >= 0 && sy < H)
                        out[std::size_t(y)][x] = Lines[std::size_t(sy)][sx];
                }
            }
        }
    }
    Lines.clear();
    // The transparency flag is read from B before its image moves over and is set on Bitmap again
    // afterwards.
    const bool transparent = B->Transparent();
    replaceImage(Bitmap, B.get());
    if (transparent) Bitmap->SetTransparent(true);
}

TMirrorFilter::TMirrorFilter(TCollection* Collection) : TTeeFilter(Collection) {
    // Apply below ignores R and always mirrors the whole bitmap.
    AllowRegion = false;
}

void TMirrorFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty()) return;
    const int W = Bitmap->Width(), H = Bitmap->Height();
    // Down and up double the height, while right and left double the width. mdDown puts the
    // original above and a flipped copy below: with H=3, row 0 goes to rows 0 and 5. mdUp is the
    // reverse. mdRight puts the original at the left and its mirror at the right; mdLeft is the
    // reverse.
    const bool vertical = FDirection == mdDown || FDirection == mdUp;
    std::unique_ptr<TBitmap> B(newBitmap(vertical ? W : 2 * W, vertical ? 2 * H : H));
    TRGBArray out;
    TeeCalcLines(out, B.get());
    for (int y = 0; y < H; ++y) {
        const TRGB* row = Lines[std::size_t(y)];
        switch (FDirection) {
        case mdDown:
            std::copy_n(row, W, out[std::size_t(y)]);
            std::copy_n(row, W, out[std::size_t(2 * H - 1 - y)]);
            break;
        case mdUp:
            std::copy_n(row, W, out[std::size_t(H + y)]);
            std::copy_n(row, W, out[std::size_t(H - 1 - y)]);
            break;
        case mdRight:
            std::copy_n(row, W, out[std::size_t(y)]);
            std::reverse_copy(row, row + W, out[std::size_t(y)] + W);
            break;
        case mdLeft:
            std::reverse_copy(row, row + W, out[std::size_t(y)]);
            std::copy_n(row, W, out[std::size_t(y)] + W);
            break;
        }
    }
    Lines.clear();
    replaceImage(Bitmap, B.get());
}

void TTileFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty()) return;
    // Counts below 1 are raised to 1 and stored back. With R = {0, 0, 299, 199} and 3 x 3 tiles,
    // each tile is 99 x 66.
    FNumCols = std::max(1, FNumCols);
    FNumRows = std::max(1, FNumRows);
    const int w = (R.Right - R.Left) / FNumCols, h = (R.Bottom - R.Top) / FNumRows;
    if (w < 1 || h < 1) return;
    Lines.clear();
    std::unique_ptr<TBitmap> tile(newBitmap(w, h));
    // The whole bitmap is shrunk to one tile, and that tile is drawn at col*w, row*h.
    resample(Bitmap, tile.get());
    for (int col = 0; col < FNumCols; ++col)
        for (int row = 0; row < FNumRows; ++row)
            Bitmap->Canvas()->Draw(w * col, h * row, tile.get());
}

void TZoomFilter::Apply(TBitmap* Bitmap, const TRect& R) {
    TTeeFilter::Apply(Bitmap, R);
    if (Lines.empty() || TeeFilterRectEmpty(R)) return;
    Lines.clear();
    const int w = R.Right - R.Left + 1, h = R.Bottom - R.Top + 1;
    // The zoom is a share of the picture: held to 0..100 percent, so that a setting read
    // from a file can neither widen the crop beyond the picture nor overflow it.
    const double percent = std::isfinite(FPercent) ? std::clamp(FPercent, 0.0, 100.0) : 0;
    // Each side loses half the percent: w 200 at 20 percent gives dx 20 and a crop width of 160.
    // At 100 percent the crop shrinks to 1 pixel.
    const int dx = RoundPx(w * percent * 0.005), dy = RoundPx(h * percent * 0.005);
    TCropFilter crop(nullptr);
    crop.SetWidth(std::max(1, w - 2 * dx));
    crop.SetHeight(std::max(1, h - 2 * dy));
    crop.SetSmooth(FSmooth);
    // When R covers the whole bitmap, the crop works on it directly. Otherwise R is copied out,
    // cropped and stretched back to w x h, and drawn back at R's corner.
    if (R.Left == 0 && R.Top == 0 && w == Bitmap->Width() && h == Bitmap->Height()) {
        crop.SetLeft(R.Left + dx);
        crop.SetTop(R.Top + dy);
        crop.Apply(Bitmap, R);
        return;
    }
    std::unique_ptr<TBitmap> part(newBitmap(w, h));
    part->Canvas()->CopyRect(TRect{0, 0, w, h}, Bitmap->Canvas(),
                             TRect{R.Left, R.Top, R.Left + w, R.Top + h});
    crop.SetLeft(dx);
    crop.SetTop(dy);
    crop.Apply(part.get(), TRect{0, 0, w - 1, h - 1});
    Bitmap->Canvas()->Draw(R.Left, R.Top, part.get());
}

// ---- descriptions and editors -------------------------------------------------------------------

String TInvertFilter::Description() {
    return TeeMsg_Invert;
}
String TGrayScaleFilter::Description() {
    return TeeMsg_GrayScale;
}
String TMosaicFilter::Description() {
    return TeeMsg_Mosaic;
}
String TFlipFilter::Description() {
    return TeeMsg_Flip;
}
String TReverseFilter::Description() {
    return TeeMsg_Reverse;
}
String TBrightnessFilter::Description() {
    return TeeMsg_Brightness;
}
String TContrastFilter::Description() {
    return TeeMsg_Contrast;
}
String TColorFilter::Description() {
    return TeeMsg_Color;
}
String THueLumSatFilter::Description() {
    return TeeMsg_HueLumSat;
}
String TSharpenFilter::Description() {
    return TeeMsg_Sharpen;
}
String TGammaCorrectionFilter::Description() {
    return TeeMsg_GammaCorrection;
}
String TEmbossFilter::Description() {
    return TeeMsg_Emboss;
}
String TSoftenFilter::Description() {
    // The soften filter reports the anti-alias text.
    return TeeMsg_AntiAlias;
}
String TResizeFilter::Description() {
    return TeeMsg_Resize;
}
String TCropFilter::Description() {
    return TeeMsg_Crop;
}
String TRotateFilter::Description() {
    return TeeMsg_Rotate;
}
String TMirrorFilter::Description() {
    return TeeMsg_Mirror;
}
String TTileFilter::Description() {
    return TeeMsg_Tile;
}
String TBevelFilter::Description() {
    return TeeMsg_Bevel;
}
String TZoomFilter::Description() {
    return TeeMsg_Zoom;
}

// These defaults match the published defaults of 8 for Mosaic and 70 for gamma, which differ from
// the amount filters' default of 5.
TMosaicFilter::TMosaicFilter(TCollection* Collection) : TAmountFilter(Collection) {
    FAmount = 8;
    IOnlyPositive = true;
}

TGammaCorrectionFilter::TGammaCorrectionFilter(TCollection* Collection) : TAmountFilter(Collection) {
    FAmount = 70;
    IOnlyPositive = true;
}

// Stores the flag only; the editor's checkbox goes through PercentChanged instead.
void TAmountFilter::SetPercent(bool Value) {
    FPercent = Value;
}

void TAmountFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    // The scroll bar is kept in FScrollBar so that PercentChanged can reset its range.
    FScrollBar = Creator->AddScroll(QStringLiteral("Amount"), ScrollMin(), ScrollMax());
    Creator->AddCheckBox(QStringLiteral("Percent"), TeeMsg_Percent,
                         Method(this, &TAmountFilter::PercentChanged));
}

void TAmountFilter::PercentChanged(TObject*) {
    // The position is held inside the range that ScrollMin and ScrollMax give now, and then
    // FChanged is fired.
    if (FScrollBar)
        FScrollBar->SetParams(std::clamp(FScrollBar->Position(), ScrollMin(), ScrollMax()), ScrollMin(),
                              ScrollMax());
    FChanged.FireAndForget(this, this);
}

void TGrayScaleFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    Creator->AddCombo(QStringLiteral("Method"));
}

void TColorFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    Creator->AddScroll(QStringLiteral("Red"), -255, 255);
    Creator->AddScroll(QStringLiteral("Green"), -255, 255);
    Creator->AddScroll(QStringLiteral("Blue"), -255, 255);
}

// The scrolls run over -255..255, while Apply holds each sum to 0..240.
void THueLumSatFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    Creator->AddScroll(QStringLiteral("Hue"), -255, 255);
    Creator->AddScroll(QStringLiteral("Luminance"), -255, 255);
    Creator->AddScroll(QStringLiteral("Saturation"), -255, 255);
}

void TResizeFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    // A size of 0 makes Apply leave the bitmap unchanged.
    Creator->AddInteger(QStringLiteral("Width"), TeeMsg_Width, 0, 10000);
    Creator->AddInteger(QStringLiteral("Height"), TeeMsg_Height, 0, 10000);
}

void TCropFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    // The Resize controls for width and height come first.
    TResizeFilter::CreateEditor(Creator, OnChange);
    Creator->AddInteger(QStringLiteral("Left"), TeeMsg_Left, 0, 10000);
    Creator->AddInteger(QStringLiteral("Top"), TeeMsg_Top, 0, 10000);
    Creator->AddCheckBox(QStringLiteral("Smooth"), TeeMsg_Smooth, FChanged);
}

void TRotateFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    Creator->AddScroll(QStringLiteral("Angle"), 0, 360);
    Creator->AddColor(QStringLiteral("BackColor"), TeeMsg_Back);
    Creator->AddCheckBox(QStringLiteral("AutoSize"), TeeMsg_Autosize, FChanged);
}

void TMirrorFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    Creator->AddCombo(QStringLiteral("Direction"));
}

void TTileFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    Creator->AddInteger(QStringLiteral("NumCols"), TeeMsg_Columns, 1, 1000);
    Creator->AddInteger(QStringLiteral("NumRows"), TeeMsg_Rows, 1, 1000);
}

void TBevelFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    Creator->AddScroll(QStringLiteral("Bright"), 1, 255);
    Creator->AddScroll(QStringLiteral("Size"), 1, 1000);
}

void TZoomFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent OnChange) {
    TTeeFilter::CreateEditor(Creator, OnChange);
    Creator->AddScroll(QStringLiteral("Percent"), 0, 100);
    Creator->AddCheckBox(QStringLiteral("Smooth"), TeeMsg_Smooth, FChanged);
}

// ---- assignment -----------------------------------------------------------------------------------

template <class F, class Fn> static void assignFrom(TPersistent* Source, Fn fn) {
    // fn runs only when Source is an F or derives from it; otherwise nothing is copied here.
    if (auto* f = dynamic_cast<F*>(Source)) fn(f);
}

void TGrayScaleFilter::Assign(TPersistent* Source) {
    // Each Assign copies its own fields first and then calls its base; Crop's base is Resize, so
    // width and height come along too.
    assignFrom<TGrayScaleFilter>(Source, [this](auto* f) { FMethod = f->FMethod; });
    TTeeFilter::Assign(Source);
}
void TAmountFilter::Assign(TPersistent* Source) {
    assignFrom<TAmountFilter>(Source, [this](auto* f) {
        FAmount = f->FAmount;
        FPercent = f->FPercent;
    });
    TTeeFilter::Assign(Source);
}
void TColorFilter::Assign(TPersistent* Source) {
    assignFrom<TColorFilter>(Source, [this](auto* f) {
        FRed = f->FRed;
        FGreen = f->FGreen;
        FBlue = f->FBlue;
    });
    TTeeFilter::Assign(Source);
}
void THueLumSatFilter::Assign(TPersistent* Source) {
    assignFrom<THueLumSatFilter>(Source, [this](auto* f) {
        FHue = f->FHue;
        FLuminance = f->FLuminance;
        FSaturation = f->FSaturation;
    });
    TTeeFilter::Assign(Source);
}
void TResizeFilter::Assign(TPersistent* Source) {
    assignFrom<TResizeFilter>(Source, [this](auto* f) {
        FWidth = f->FWidth;
        FHeight = f->FHeight;
    });
    TTeeFilter::Assign(Source);
}
void TCropFilter::Assign(TPersistent* Source) {
    assignFrom<TCropFilter>(Source, [this](auto* f) {
        FLeft = f->FLeft;
        FTop = f->FTop;
        FSmooth = f->FSmooth;
    });
    TResizeFilter::Assign(Source);
}
void TRotateFilter::Assign(TPersistent* Source) {
    assignFrom<TRotateFilter>(Source, [this](auto* f) {
        FAngle = f->FAngle;
        FAutoSize = f->FAutoSize;
        FBackColor = f->FBackColor;
    });
    TTeeFilter::Assign(Source);
}
void TMirrorFilter::Assign(TPersistent* Source) {
    assignFrom<TMirrorFilter>(Source, [this](auto* f) { FDirection = f->FDirection; });
    TTeeFilter::Assign(Source);
}
void TTileFilter::Assign(TPersistent* Source) {
    assignFrom<TTileFilter>(Source, [this](auto* f) {
        FNumCols = f->FNumCols;
        FNumRows = f->FNumRows;
    });
    TTeeFilter::Assign(Source);
}
void TBevelFilter::Assign(TPersistent* Source) {
    assignFrom<TBevelFilter>(Source, [this](auto* f) {
        FBright = f->FBright;
        FSize = f->FSize;
    });
    TTeeFilter::Assign(Source);
}
void TZoomFilter::Assign(TPersistent* Source) {
    assignFrom<TZoomFilter>(Source, [this](auto* f) {
        FPercent = f->FPercent;
        FSmooth = f->FSmooth;
    });
    TTeeFilter::Assign(Source);
}

// ---- registration ---------------------------------------------------------------------------------

TFilterClasses* FilterClasses = nullptr;

void TeeRegisterFilters(std::span<const TFilterClass> Classes) {
    // The list is created on the first call. A class already in the list is skipped, so
    // RegisterClass runs once per class.
    if (!FilterClasses) FilterClasses = new TFilterClasses();
    for (TFilterClass c : Classes)
        if (std::find(FilterClasses->begin(), FilterClasses->end(), c) == FilterClasses->end()) {
            FilterClasses->push_back(c);
            RegisterClass(c);
        }
}

// Removes the classes from the list only; the RegisterClass registrations remain. Nothing happens
// before the first registration.
void TeeUnRegisterFilters(std::span<const TFilterClass> Classes) {
    if (!FilterClasses) return;
    for (TFilterClass c : Classes)
        std::erase(*FilterClasses, c);
}

namespace {

void rotateGradient(TCustomTeeGradient* Gradient, TBitmap* Bitmap) {
    TRotateFilter f(nullptr);
    f.SetAngle(Gradient->Angle());
    f.Apply(Bitmap);
}

// The constructor registers the standard set, including TBlurFilter, and hooks gradient rotation;
// the destructor unhooks it and frees the list.
struct FilterUnit {
    FilterUnit() {
        const TFilterClass standard[] = {
            TInvertFilter::StaticClass(),    TGrayScaleFilter::StaticClass(),
            TMosaicFilter::StaticClass(),    TFlipFilter::StaticClass(),
            TReverseFilter::StaticClass(),   TBrightnessFilter::StaticClass(),
            TContrastFilter::StaticClass(),  TColorFilter::StaticClass(),
            THueLumSatFilter::StaticClass(), TBlurFilter::StaticClass(),
            TSharpenFilter::StaticClass(),   TGammaCorrectionFilter::StaticClass(),
            TEmbossFilter::StaticClass(),    TSoftenFilter::StaticClass(),
            TCropFilter::StaticClass(),      TResizeFilter::StaticClass(),
            TRotateFilter::StaticClass(),    TMirrorFilter::StaticClass(),
            TTileFilter::StaticClass(),      TBevelFilter::StaticClass(),
            TZoomFilter::StaticClass()};
        TeeRegisterFilters(standard);
        TeeGradientRotate = &rotateGradient;
    }
    ~FilterUnit() {
        TeeGradientRotate = nullptr;
        delete FilterClasses;
        FilterClasses = nullptr;
    }
};

} // namespace

void TeeRegisterStandardFilters() {
    // The first call builds the unit once, later calls do nothing, and its destructor runs when
    // the program ends.
    static FilterUnit unit;
}


void TeeGrayScale(TBitmap* Bitmap, bool Inverted, int Mode) {
    TGrayScaleFilter gray(nullptr);
    // Mode 0 selects the simple average, and any other mode selects gmEye.
    gray.SetMethod(Mode == 0 ? gmSimple : gmEye);
    gray.Apply(Bitmap);
    if (Inverted) {
        TInvertFilter invert(nullptr);
        invert.Apply(Bitmap);
    }
}

// ---- published ------------------------------------------------------------------------------------

ORVO_PUBLISHED(TGrayScaleFilter) {
    P.Property("Method", &TGrayScaleFilter::Method, &TGrayScaleFilter::SetMethod).Default(gmSimple);
}
ORVO_PUBLISHED(TAmountFilter) {
    // Mosaic and gamma correction publish their own Amount defaults of 8 and 70.
    P.Property("Amount", &TAmountFilter::Amount, &TAmountFilter::SetAmount).Default(5);
    P.Property("Percent", &TAmountFilter::Percent, &TAmountFilter::SetPercent).Default(true);
}
ORVO_PUBLISHED(TMosaicFilter) {
    P.Property("Amount", &TMosaicFilter::Amount, &TMosaicFilter::SetAmount).Default(8);
}
ORVO_PUBLISHED(TGammaCorrectionFilter) {
    P.Property("Amount", &TGammaCorrectionFilter::Amount, &TGammaCorrectionFilter::SetAmount).Default(70);
}
ORVO_PUBLISHED(TColorFilter) {
    using F = TColorFilter;
    P.Property("Blue", &F::Blue, &F::SetBlue).Default(0);
    P.Property("Green", &F::Green, &F::SetGreen).Default(0);
    P.Property("Red", &F::Red, &F::SetRed).Default(0);
}
ORVO_PUBLISHED(THueLumSatFilter) {
    using F = THueLumSatFilter;
    P.Property("Hue", &F::Hue, &F::SetHue).Default(0);
    P.Property("Luminance", &F::Luminance, &F::SetLuminance).Default(0);
    P.Property("Saturation", &F::Saturation, &F::SetSaturation).Default(0);
}
ORVO_PUBLISHED(TResizeFilter) {
    using F = TResizeFilter;
    P.Property("Height", &F::Height, &F::SetHeight).Default(0);
    P.Property("Width", &F::Width, &F::SetWidth).Default(0);
}
ORVO_PUBLISHED(TCropFilter) {
    using F = TCropFilter;
    P.Property("Left", &F::Left, &F::SetLeft).Default(0);
    P.Property("Smooth", &F::Smooth, &F::SetSmooth).Default(false);
    P.Property("Top", &F::Top, &F::SetTop).Default(0);
}
ORVO_PUBLISHED(TRotateFilter) {
    using F = TRotateFilter;
    // Angle is published with no default given, unlike AutoSize and BackColor.
    P.Property("Angle", &F::Angle, &F::SetAngle);
    P.Property("AutoSize", &F::AutoSize, &F::SetAutoSize).Default(true);
    P.Property("BackColor", &F::BackColor, &F::SetBackColor).Type(TypeInfoTColor()).Default(clWhite);
}
ORVO_PUBLISHED(TMirrorFilter) {
    P.Property("Direction", &TMirrorFilter::Direction, &TMirrorFilter::SetDirection).Default(mdDown);
}
ORVO_PUBLISHED(TTileFilter) {
    using F = TTileFilter;
    P.Property("NumCols", &F::NumCols, &F::SetNumCols).Default(3);
    P.Property("NumRows", &F::NumRows, &F::SetNumRows).Default(3);
}
ORVO_PUBLISHED(TBevelFilter) {
    using F = TBevelFilter;
    P.Property("Bright", &F::Bright, &F::SetBright).Default(64);
    P.Property("Size", &F::Size, &F::SetSize).Default(15);
}
ORVO_PUBLISHED(TZoomFilter) {
    using F = TZoomFilter;
    // Percent is published with no default given.
    P.Property("Percent", &F::Percent, &F::SetPercent);
    P.Property("Smooth", &F::Smooth, &F::SetSmooth).Default(false);
}
