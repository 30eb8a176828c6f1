/*
 * Draws a drop shadow under a rectangle, an ellipse or a polygon on a 3D chart canvas. Each setter
 * fires the notifier given at construction only when its value changes. Every draw first goes
 * through PrepareCanvas, which sets a solid brush for the plain cases and, when Transparency is
 * above zero, opens a blend over the shifted area; FinishBlending closes that blend afterwards.
 * The shape is then drawn solid, as lines that brighten step by step, as a radial gradient, or
 * through DrawSmooth. DrawSmooth paints the shape on a bitmap, and TeeShadowSmooth blurs it and
 * multiplies it into the canvas's back buffer.
 */
#include "chart/engine/canvas/TeeShadow.h"

#include "chart/engine/canvas/TeeBlend.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <cmath>
#include <vector>

ORVO_IMPLEMENT_CLASS(TTeeShadow, TPersistent)

TTeeShadow::TTeeShadow(TNotifyEvent AOnChange) : IOnChange(AOnChange) {}

void TTeeShadow::Changed() {
    IOnChange.FireAndForget(this, this);
}

void TTeeShadow::SetClip(bool Value) {
    if (StoreIfChanged(FClip, Value)) Changed();
}
void TTeeShadow::SetColor(TColor Value) {
    if (StoreIfChanged(FColor, Value)) Changed();
}
// Sizes are held within the pixel limit, so that the layouts that add a shadow to a
// position stay within int.
void TTeeShadow::SetHorizSize(int Value) {
    if (StoreIfChanged(FHorizSize, ClampPx(Value))) Changed();
}
void TTeeShadow::SetVertSize(int Value) {
    if (StoreIfChanged(FVertSize, ClampPx(Value))) Changed();
}
void TTeeShadow::SetSmooth(bool Value) {
    if (StoreIfChanged(FSmooth, Value)) Changed();
}
void TTeeShadow::SetSmoothBlur(int Value) {
    if (StoreIfChanged(FSmoothBlur, Value)) Changed();
}
void TTeeShadow::SetTransparency(TTeeTransparency Value) {
    if (StoreIfChanged(FTransparency, Value)) Changed();
}
void TTeeShadow::SetVisible(bool Value) {
    if (StoreIfChanged(FVisible, Value)) Changed();
}
void TTeeShadow::SetSize(int Value) {
    // Sets both offsets in turn, so one call can fire two changes.
    SetHorizSize(Value);
    SetVertSize(Value);
}

void TTeeShadow::InitValues(TColor AColor, int ASize) {
    // Fields are written directly, so setting up defaults fires no change.
    FColor = DefaultColor = AColor;
    FHorizSize = FVertSize = DefaultSize = ASize;
}

void TTeeShadow::Assign(TPersistent* Source) {
    // Copies settings without firing the change notifier; a non-shadow source goes to the base
    // Assign.
    auto* s = dynamic_cast<TTeeShadow*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FColor = s->FColor;
    FHorizSize = s->FHorizSize;
    FSmooth = s->FSmooth;
    FSmoothBlur = s->FSmoothBlur;
    FTransparency = s->FTransparency;
    FVertSize = s->FVertSize;
    FVisible = s->FVisible;
}

bool TTeeShadow::ValidCanvas(TCanvas3D* ACanvas) {
    // Smooth drawing writes into the pixels of the canvas's back-buffer bitmap, so it needs a
    // buffered TTeeCanvas3D that has a bitmap and is not recording a metafile.
    auto* c = dynamic_cast<TTeeCanvas3D*>(ACanvas);
    return c && !c->Metafiling() && c->UseBuffer() && c->Bitmap();
}

TPoint TTeeShadow::DrawnSize(TCanvas3D* ACanvas) const {
    const TRect b = ACanvas->DrawableRect();
    const int w = b.Right - b.Left, h = b.Bottom - b.Top;
    // Offsets are clamped to the drawable size, e.g. a width of 800 turns HorizSize 5000 into 800
    // and -900 into -800.
    return {std::clamp(FHorizSize, -w, w), std::clamp(FVertSize, -h, h)};
}

bool TTeeShadow::PrepareCanvas(TCanvas3D* ACanvas, const TRect& Rect, int Z) {
    // With no colour or no offset there is nothing to draw; callers then skip both drawing and
    // FinishBlending.
    if (FColor == clNone || (FHorizSize == 0 && FVertSize == 0)) return false;
    // The brush is set only for the non-smooth path, because DrawSmooth paints with its own bitmap
    // canvas.
    if (!(FSmooth && ValidCanvas(ACanvas))) {
        ACanvas->Brush()->SetColor(FColor);
        ACanvas->Brush()->SetStyle(bsSolid);
        ACanvas->Pen()->SetStyle(psClear);
    }
    if (FTransparency > 0) {
        const TPoint d = DrawnSize(ACanvas);
        // The blend covers the shifted shape, projected at depth Z.
        const TRect moved{Rect.Left + d.X, Rect.Top + d.Y, Rect.Right + d.X, Rect.Bottom + d.Y};
        IBlend = ACanvas->BeginBlending(ACanvas->RectFromRectZ(moved, Z), FTransparency);
    }
    return true;
}

void TTeeShadow::FinishBlending(TCanvas3D* ACanvas) {
    // Clearing IBlend makes a second call do nothing.
    if (FTransparency > 0 && IBlend) {
        ACanvas->EndBlending(IBlend);
        IBlend = nullptr;
    }
}

void TTeeShadow::Draw(TCanvas3D* ACanvas, std::span<const TPoint> Points) {
    TPointArray p(Points.begin(), Points.end());
    const TPoint d = DrawnSize(ACanvas);
    for (TPoint& q : p) {
        q.X += d.X;
        q.Y += d.Y;
    }
    // The bounds are taken after shifting, so they enclose the shadow and not the shape.
    const TRect r = PolygonBounds(p);
    if (!PrepareCanvas(ACanvas, r, 0)) return;
    if (FSmooth && ValidCanvas(ACanvas)) {
        // The points are made relative to the bounds' corner, because DrawSmooth draws them on its
        // own bitmap, which starts at 0,0.
        for (TPoint& q : p) {
            q.X -= r.Left;
            q.Y -= r.Top;
        }
        DrawSmooth(ACanvas, r, false, true, 0, p);
    } else {
        ACanvas->Polygon(p);
    }
    FinishBlending(ACanvas);
}

void TTeeShadow::Draw(TCanvas3D* ACanvas, const TRect& Rect, int Z, int RoundSize) {
    // Pen style and colour are restored at the end even when PrepareCanvas returns false, since it
    // may have changed them.
    const TPenStyle oldStyle = ACanvas->Pen()->Style();
    const TColor oldColor = ACanvas->Pen()->Color();
    if (PrepareCanvas(ACanvas, Rect, Z)) {
        // Order of choice: solid when not smooth; blurred when a back buffer exists; solid on a
        // canvas that supports full rotation; otherwise graded lines.
        if (!FSmooth || Size() == 0)
            SolidShadow(ACanvas, Rect, Z, RoundSize);
        else if (ValidCanvas(ACanvas))
            DrawSmooth(ACanvas, Rect, false, false, RoundSize, {});
        else if (ACanvas->SupportsFullRotation())
            SolidShadow(ACanvas, Rect, Z, RoundSize);
        else
            GradedShadow(ACanvas, Rect, Z, RoundSize);
        FinishBlending(ACanvas);
    }
    ACanvas->Pen()->SetStyle(oldStyle);
    ACanvas->Pen()->SetColor(oldColor);
}

void TTeeShadow::SolidShadow(TCanvas3D* ACanvas, const TRect& Rect, int Z, int RoundSize) {
    const TPoint d = DrawnSize(ACanvas);
    const int h = d.X, v = d.Y;
    // A rounded shadow is one shifted round rectangle; its middle lies under the shape.
    if (RoundSize > 0) {
        ACanvas->RoundRect(Rect.Left + h, Rect.Top + v, Rect.Right + h, Rect.Bottom + v, RoundSize,
                           RoundSize);
        return;
    }
    // Only the L-shaped part that sticks out is drawn, e.g. Rect (0,0,100,50) with offset 5,5
    // gives a bottom strip (5,50,105,55) and a right strip (100,5,105,55), both at depth Z.
    if (ACanvas->DisabledRotation() == 0) {
        ACanvas->Rectangle(Rect.Left + h, Rect.Bottom, Rect.Right + h, Rect.Bottom + v, Z);
        ACanvas->Rectangle(Rect.Right, Rect.Top + v, Rect.Right + h, Rect.Bottom + v, Z);
        return;
    }
    // Without rotation, the sign of each offset picks the side: a negative v puts the strip above
    // the top edge, from Top+1 up to Top+v.
    if (v != 0) {
        const int y0 = v > 0 ? Rect.Bottom : Rect.Top + 1;
        const int y1 = v > 0 ? Rect.Bottom + 1 : Rect.Top;
        ACanvas->Rectangle(Rect.Left + h, y0, Rect.Right + h, v + y1);
    }
    if (h != 0) {
        const int x0 = h > 0 ? Rect.Right : Rect.Left + 1;
        const int x1 = h > 0 ? Rect.Right + 1 : Rect.Left;
        ACanvas->Rectangle(x0, Rect.Top + v, h + x1, Rect.Bottom + v + 1);
    }
}

void TTeeShadow::GradedShadow(TCanvas3D* ACanvas, const TRect& Rect, int Z, int RoundSize) {
    if (RoundSize > 0) {
        SolidShadow(ACanvas, Rect, Z, RoundSize);
        return;
    }
    // Only positive offsets are drawn here; a negative side is skipped.
    const TPoint d = DrawnSize(ACanvas);
    const int h = d.X, v = d.Y;
    TPen* pen = ACanvas->Pen();
    pen->SetStyle(psSolid);
    const TColor c = ColorToRGB(FColor);
    const double avg = ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3.0;
    const bool rotated = ACanvas->DisabledRotation() == 0;
    // Each run of lines brightens from the shadow colour towards white; a run with no
    // lines needs no step (and must not divide by its count).
    if (v > 0) {
        // Each line is brightened by step = (255 − avg)/v through ApplyBright, e.g. avg 55 and v 4
        // give 50.
        const int step = RoundPx((255 - avg) / v);
        TColor lc = c;
        for (int i = 1; i <= v; ++i) {
            pen->SetColor(lc);
            const int y = Rect.Bottom + i - 1;
            if (rotated)
                ACanvas->HorizLine3D(Rect.Left + h, Rect.Right + h + i - v - 1, y, Z);
            else
                ACanvas->DoHorizLine(Rect.Left + h, Rect.Right + h + i - v - 1, y);
            lc = ApplyBright(lc, Byte(std::clamp(step, 0, 255)));
        }
    }
    if (h > 0) {
        const int step = RoundPx((255 - avg) / h);
        TColor lc = c;
        for (int i = 1; i <= h; ++i) {
            pen->SetColor(lc);
            const int x = Rect.Right + i - 1;
            const int y1 = Rect.Bottom + v + i - h - 1;
            if (rotated) {
                ACanvas->VertLine3D(x, Rect.Top + v, y1, Z);
                // One extra pixel at each line's lower end fills the corner left between the two
                // runs.
                ACanvas->SetPixel3D(x - 1, y1 - 1, Z, lc);
            } else {
                ACanvas->DoVertLine(x, Rect.Top + v, y1);
                ACanvas->SetPixel(x - 1, y1 - 1, lc);
            }
            lc = ApplyBright(lc, Byte(std::clamp(step, 0, 255)));
        }
    }
}

void TTeeShadow::DrawEllipse(TCanvas3D* ACanvas, const TRect& Rect, int Z) {
    if (!PrepareCanvas(ACanvas, Rect, Z)) return;
    const TPoint d = DrawnSize(ACanvas);
    const TRect moved{Rect.Left + d.X, Rect.Top + d.Y, Rect.Right + d.X, Rect.Bottom + d.Y};
    // A non-smooth ellipse shadow is one shifted ellipse at depth Z.
    if (!FSmooth) {
        ACanvas->EllipseWithZ(moved, Z);
    } else {
        const TRect r = ACanvas->CalcRect3D(moved, Z);
        if (ValidCanvas(ACanvas)) {
            DrawSmooth(ACanvas, r, true, false, 0, {});
        } else {
            ACanvas->ClipEllipse(r, false);
            // A temporary gradient with an empty event fills the clipped ellipse from a darkened
            // centre to a lightened edge; its setters notify no one.
            TCustomTeeGradient g{TNotifyEvent()};
            g.SetStartColor(ApplyDark(FColor, 128));
            g.SetEndColor(ApplyBright(FColor, 32));
            g.DrawRadial(ACanvas, r);
            ACanvas->UnClipRectangle();
        }
    }
    FinishBlending(ACanvas);
}

void TTeeShadow::DrawSmooth(TCanvas3D* ACanvas, const TRect& Rect, bool IsEllipse, bool IsPolygon,
                            int RoundSize, std::span<const TPoint> Points) {
    const TPoint d = DrawnSize(ACanvas);
    const int h = std::abs(d.X), v = std::abs(d.Y);
    // The bitmap is larger than Rect by twice each offset plus one, e.g. 100 by 50 with offset 5,5
    // gives 111 by 61, and the shape is inset by 5,5 on it.
    const int w = std::max(1, Rect.Right - Rect.Left + 2 * h + 1);
    const int ht = std::max(1, Rect.Bottom - Rect.Top + 2 * v + 1);
    TBitmap shape;
    shape.SetPixelFormat(pf24bit);
    shape.SetSize(w, ht);
    TCanvas* c = shape.Canvas();
    c->Brush()->SetColor(FColor);
    c->Brush()->SetStyle(bsSolid);
    c->Pen()->SetStyle(psClear);
    if (IsPolygon)
        c->Polygon(Points.data(), int(Points.size()));
    else if (IsEllipse)
        c->Ellipse(h, v, w - h, ht - v);
    else if (RoundSize > 0)
        c->RoundRect(h, v, w - h, ht - v, RoundSize, RoundSize);
    else
        c->Rectangle(h, v, w - h, ht - v);
    auto* canvas = static_cast<TTeeCanvas3D*>(ACanvas);
    // The intensity is (SmoothBlur + 180)·0.01, e.g. SmoothBlur 0 gives 1.8. Polygons, ellipses,
    // rounded shapes and FullDraw process the whole area instead of only the margins.
    TeeShadowSmooth(&shape, canvas->Bitmap(), Rect.Left, Rect.Top, w, ht, d.X, d.Y,
                    (double(FSmoothBlur) + 180) * 0.01, IsPolygon || IsEllipse || FullDraw || RoundSize != 0,
                    ACanvas, FClip);
}

void TeeShadowSmooth(TBitmap* Bitmap, TBitmap* Back, int Left, int Top, int Width, int Height, int BlurX,
                     int BlurY, double Intensity, bool Full, TCanvas3D* ACanvas, bool Clip) {
    // A negative offset is made positive, the origin moves left by twice it, and the whole area is
    // processed.
    if (BlurX < 0) {
        BlurX = -BlurX;
        Left -= 2 * BlurX;
        Full = true;
    }
    if (BlurY < 0) {
        BlurY = -BlurY;
        Top -= 2 * BlurY;
        Full = true;
    }
    Width = std::min(Width, Bitmap->Width());
    Height = std::min(Height, Bitmap->Height());
    const int kx = 2 * BlurX + 1, ky = 2 * BlurY + 1;
    // e.g. an Intensity of 1.8 gives a base of 1.818.
    const double base = (Intensity + 180) * 0.01;
    auto weights = [base](int r) {
        std::vector<Int64> w(std::size_t(2 * r + 1));
        // Weights are 100000·base^(−d²/r); with r 2 and base 1.818, d 0, 1 and 2 get 100000, about
        // 74200 and about 30300. A radius of 0 gives the single weight 100000.
        for (int d = -r; d <= r; ++d)
            w[std::size_t(d + r)] = r == 0 ? 100000 : Round(100000 * std::pow(base, -double(d * d) / r));
        return w;
    };
    const std::vector<Int64> wx = weights(BlurX), wy = weights(BlurY);

    // The loops are limited to the part that lands inside the destination bitmap, and they return
    // when none of it does.
    int x0 = std::max(0, -Left), x1 = Width - 1;
    int y0 = std::max(0, -Top), y1 = Height - 1;
    if (Back) {
        x1 = std::min(x1, Back->Width() - Left - 1);
        y1 = std::min(y1, Back->Height() - Top - 1);
    }
    if (x1 < x0 || y1 < y0) return;
    // Pixels are 3 bytes for 24-bit bitmaps and 4 otherwise; the B, G, R order follows the
    // scanline layout.
    const int sb = Bitmap->PixelFormat() == pf24bit ? 3 : 4;
    auto src = [&](int x, int y) { return static_cast<const Byte*>(Bitmap->ScanLine(y)) + x * sb; };
    // Without Full, only the right kx columns and bottom ky rows are worked out; the horizontal
    // pass widens the rows by BlurY, because the vertical pass reads them.
    const bool hasMargins = !Full;
    auto wanted = [&](int x, int y, int extraY) {
        return !hasMargins || x >= Width - kx || y >= Height - ky - extraY;
    };

    // Horizontal pass into a work grid of weighted averages (B, G, R).
    std::vector<int> work(std::size_t(Width) * std::size_t(Height) * 3, 255);
    // Rows are extended by BlurY on each side so that the vertical pass has all its neighbours.
    for (int y = std::max(0, y0 - BlurY); y <= std::min(Height - 1, y1 + BlurY); ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!wanted(x, y, BlurY)) continue;
            Int64 s[3] = {0, 0, 0}, k = 0;
            for (int d = -BlurX; d <= BlurX; ++d) {
                const int xx = x + d;
                // Neighbours outside the bitmap are skipped and k sums only the weights used, so
                // edge pixels are still true averages.
                if (xx < 0 || xx >= Width) continue;
                const Int64 wgt = wx[std::size_t(d + BlurX)];
                const Byte* p = src(xx, y);
                for (int c = 0; c < 3; ++c)
                    s[c] += wgt * p[c];
                k += wgt;
            }
            int* out = &work[(std::size_t(y) * std::size_t(Width) + std::size_t(x)) * 3];
            for (int c = 0; c < 3; ++c)
                out[c] = k > 0 ? int(s[c] / k) : 255;
        }

    // With Clip, pixels outside the device's clip region are left untouched.
    HDC dc = Clip && ACanvas ? ACanvas->Handle() : nullptr;
    const int db = Back && Back->PixelFormat() == pf24bit ? 3 : 4;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            if (!wanted(x, y, 0)) continue;
            if (dc && !PtVisible(dc, x + Left, y + Top)) continue;
            Int64 s[3] = {0, 0, 0}, k = 0;
            for (int d = -BlurY; d <= BlurY; ++d) {
                const int yy = y + d;
                if (yy < 0 || yy >= Height) continue;
                const Int64 wgt = wy[std::size_t(d + BlurY)];
                const int* p = &work[(std::size_t(yy) * std::size_t(Width) + std::size_t(x)) * 3];
                for (int c = 0; c < 3; ++c)
                    s[c] += wgt * p[c];
                k += wgt;
            }
            if (k <= 0) continue;
            // e.g. a blurred value of 128 over a background byte of 200 gives 100. Without Back,
            // the result goes into the source bitmap itself; the vertical pass reads only the work
            // grid, so these writes do not change later sums.
            if (Back) {
                Byte* p = static_cast<Byte*>(Back->ScanLine(y + Top)) + (x + Left) * db;
                // Multiply: a white shape leaves the background, the shadow colour darkens it.
                for (int c = 0; c < 3; ++c)
                    p[c] = Byte(std::clamp(RoundPx(double(s[c]) / 255.0 / double(k) * p[c]), 0, 255));
            } else {
                Byte* p = static_cast<Byte*>(Bitmap->ScanLine(y)) + x * sb;
                for (int c = 0; c < 3; ++c)
                    p[c] = Byte(std::clamp(RoundPx(double(s[c]) / double(k)), 0, 255));
            }
        }
}

ORVO_PUBLISHED(TTeeShadow) {
    using S = TTeeShadow;
    // Smooth is the only flag published with a default of true; Color, the sizes and Visible use
    // Stored tests instead of fixed defaults.
    P.Property("Clip", &S::Clip, &S::SetClip).Default(false);
    P.Property("Color", &S::Color, &S::SetColor).Type(TypeInfoTColor()).Stored(&S::IsColorStored);
    P.Property("HorizSize", &S::HorizSize, &S::SetHorizSize).Stored(&S::IsHorizStored);
    P.Property("Smooth", &S::Smooth, &S::SetSmooth).Default(true);
    P.Property("SmoothBlur", &S::SmoothBlur, &S::SetSmoothBlur).Default(0);
    P.Property("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    P.Property("VertSize", &S::VertSize, &S::SetVertSize).Stored(&S::IsVertStored);
    P.Property("Visible", &S::Visible, &S::SetVisible).Stored(&S::IsVisibleStored);
}
