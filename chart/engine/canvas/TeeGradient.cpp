/*
 * Holds gradient settings and draws them onto chart canvases. Each setter stores its value and,
 * only when that value differs, fires the Changed event given at construction; a sub-gradient made
 * on demand receives a copy of that event. Draw picks one of four paths: a radial fill done by the
 * canvas, two half fills when a middle colour is in use, a single banded fill, or DrawRotated when
 * an angle is set. DrawRotated paints the unrotated gradient into a bitmap, passes it to
 * TeeGradientRotate and keeps the result, keyed by every setting that shapes it. After the main
 * fill, a visible sub-gradient is blended over the same area.
 */
#include "chart/engine/canvas/TeeGradient.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/TeeBlend.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <cmath>
#include <memory>

ORVO_IMPLEMENT_CLASS(TCustomTeeGradient, TPersistent)
ORVO_IMPLEMENT_CLASS(TTeeGradient, TCustomTeeGradient)
ORVO_IMPLEMENT_CLASS(TSubGradient, TCustomTeeGradient)
ORVO_IMPLEMENT_CLASS(TTeeFontGradient, TTeeGradient)

TCustomTeeGradient::TCustomTeeGradient(TNotifyEvent ChangedEvent) : Changed(ChangedEvent) {}

// Frees the kept rotated picture and the sub-gradient, both of which this object owns.
TCustomTeeGradient::~TCustomTeeGradient() {
    delete FRotated;
    delete FSub;
}

void TCustomTeeGradient::DoChanged() {
    Changed.FireAndForget(this, this);
}

void TCustomTeeGradient::SetAngle(int Value) {
    if (StoreIfChanged(FAngle, Value)) DoChanged();
}
void TCustomTeeGradient::SetBalance(int Value) {
    if (StoreIfChanged(FBalance, Value)) DoChanged();
}
void TCustomTeeGradient::SetDirection(TGradientDirection Value) {
    if (StoreIfChanged(FDirection, Value)) DoChanged();
}
void TCustomTeeGradient::SetEndColor(TColor Value) {
    if (StoreIfChanged(FEndColor, Value)) DoChanged();
}
void TCustomTeeGradient::SetStartColor(TColor Value) {
    if (StoreIfChanged(FStartColor, Value)) DoChanged();
}
void TCustomTeeGradient::SetRadialX(int Value) {
    if (StoreIfChanged(FRadialX, Value)) DoChanged();
}
void TCustomTeeGradient::SetRadialY(int Value) {
    if (StoreIfChanged(FRadialY, Value)) DoChanged();
}
void TCustomTeeGradient::SetVisible(bool Value) {
    if (StoreIfChanged(FVisible, Value)) DoChanged();
}

void TCustomTeeGradient::SetMidColor(TColor Value) {
    // clNone only switches the middle off and keeps FMidColor, so a later UseMiddleColor brings
    // back the earlier colour.
    if (Value == clNone) {
        if (StoreIfChanged(IHasMiddle, false)) DoChanged();
        return;
    }
    // Both stores run before the test; a single || expression would skip the second store whenever
    // the first one reported a change.
    const bool a = StoreIfChanged(FMidColor, Value);
    const bool b = StoreIfChanged(IHasMiddle, true);
    if (a || b) DoChanged();
}

void TCustomTeeGradient::UseMiddleColor() {
    if (StoreIfChanged(IHasMiddle, true)) DoChanged();
}

TSubGradient* TCustomTeeGradient::SubGradient() {
    // The sub-gradient gets a copy of Changed as it is at this moment, so a later reassignment of
    // Changed does not reach an existing sub-gradient.
    if (!FSub) FSub = new TSubGradient(Changed);
    return FSub;
}

void TCustomTeeGradient::SetSubGradient(TSubGradient* Value) {
    // A null value leaves the existing sub-gradient in place; only Assign from a source without
    // one deletes it.
    if (Value) SubGradient()->Assign(Value);
}

void TCustomTeeGradient::Assign(TPersistent* Source) {
    // Fields are copied straight across, with no Changed fired. FRotated is left alone, because
    // its key compares every drawing setting and so will not match a picture made from the old
    // values.
    auto* g = dynamic_cast<TCustomTeeGradient*>(Source);
    if (!g) {
        TPersistent::Assign(Source);
        return;
    }
    FAngle = g->FAngle;
    FBalance = g->FBalance;
    FDirection = g->FDirection;
    FEndColor = g->FEndColor;
    FMidColor = g->FMidColor;
    FStartColor = g->FStartColor;
    FRadialX = g->FRadialX;
    FRadialY = g->FRadialY;
    FVisible = g->FVisible;
    IHasMiddle = g->IHasMiddle;
    if (g->FSub) {
        SetSubGradient(g->FSub);
    } else {
        delete FSub;
        FSub = nullptr;
    }
}

void TSubGradient::Assign(TPersistent* Source) {
    TCustomTeeGradient::Assign(Source);
    // Transparency is taken only from another sub-gradient; any other gradient source leaves it
    // unchanged.
    if (auto* s = dynamic_cast<TSubGradient*>(Source)) FTransparency = s->FTransparency;
}

void TSubGradient::SetTransparency(TTeeTransparency Value) {
    if (StoreIfChanged(FTransparency, Value)) DoChanged();
}

void TTeeFontGradient::Assign(TPersistent* Source) {
    TTeeGradient::Assign(Source);
    // The outline flag is taken only from another font gradient.
    if (auto* s = dynamic_cast<TTeeFontGradient*>(Source)) FOutline = s->FOutline;
}

void TTeeFontGradient::SetOutline(bool Value) {
    if (StoreIfChanged(FOutline, Value)) DoChanged();
}

// ---- drawing --------------------------------------------------------------------------------

namespace {
TColor grey(TColor c) {
    // Averages the three RGB bytes after ColorToRGB, e.g. (200,100,0) sums to 300, giving a grey
    // of 100.
    c = ColorToRGB(c);
    const int v = ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3;
    return TColor(RGB(Byte(v), Byte(v), Byte(v)));
}
} // namespace

void TCustomTeeGradient::Draw(TTeeCanvas* Canvas, const TRect& Rect, int RoundRectSize) {
    // DrawRotated sets FAngle to 0 before it calls back here, so this branch does not recurse.
    if (FAngle != 0) {
        DrawRotated(Canvas, Rect, RoundRectSize);
        return;
    }
    TColor start = FStartColor, mid = FMidColor, end = FEndColor;
    // Greying is applied to local copies only; the stored colours stay as they are.
    if (Canvas->Monochrome()) {
        start = grey(start);
        mid = grey(mid);
        end = grey(end);
    }
    if (RoundRectSize > 0) Canvas->ClipRectangle(Rect, RoundRectSize);
    // Integer halves, e.g. Top 0 and Bottom 101 give midY 50, so the lower band is one row taller.
    const int midY = (Rect.Top + Rect.Bottom) / 2, midX = (Rect.Left + Rect.Right) / 2;
    const TRect upper{Rect.Left, Rect.Top, Rect.Right, midY}, lower{Rect.Left, midY, Rect.Right, Rect.Bottom};
    const TRect left{Rect.Left, Rect.Top, midX, Rect.Bottom}, right{midX, Rect.Top, Rect.Right, Rect.Bottom};
    // Only the radial path passes the centre offsets RadialX and RadialY to the canvas.
    if (FDirection == gdRadial) {
        Canvas->GradientFill(Rect, start, end, gdRadial, FBalance, FRadialX, FRadialY);
    } else if (IHasMiddle && FDirection != gdDiagonalUp && FDirection != gdDiagonalDown) {
        switch (FDirection) {
        case gdTopBottom:
            Canvas->GradientFill(upper, mid, end, gdTopBottom, 50, 0, 0);
            Canvas->GradientFill(lower, start, mid, gdTopBottom, 50, 0, 0);
            break;
        case gdBottomTop:
            Canvas->GradientFill(upper, start, mid, gdBottomTop, 50, 0, 0);
            Canvas->GradientFill(lower, mid, end, gdBottomTop, 50, 0, 0);
            break;
        case gdLeftRight:
            Canvas->GradientFill(left, mid, end, gdLeftRight, 50, 0, 0);
            Canvas->GradientFill(right, start, mid, gdLeftRight, 50, 0, 0);
            break;
        case gdRightLeft:
            Canvas->GradientFill(left, start, mid, gdRightLeft, 50, 0, 0);
            Canvas->GradientFill(right, mid, end, gdRightLeft, 50, 0, 0);
            break;
        default:
            Canvas->GradientFill(Rect, start, end, FDirection, 50, 0, 0);
            break;
        }
    } else {
        Canvas->GradientFill(Rect, start, end, FDirection, FBalance, 0, 0);
    }
    // The clip is removed before the sub-gradient is drawn, which applies its own rounding.
    if (RoundRectSize > 0) Canvas->UnClipRectangle();
    if (FSub && FSub->Visible()) DrawSubGradient(Canvas, Rect, RoundRectSize);
}

void TCustomTeeGradient::Draw(TCanvas3D* Canvas, std::span<const TPoint> P, int Z, bool Is3D) {
    // A flat polygon is filled as given; otherwise every point is projected at depth Z first.
    if (!Is3D) {
        Canvas->PolygonGradient(P, this);
        return;
    }
    TPointArray projected;
    Canvas->Calc3DPoints(P, Z, projected);
    Canvas->PolygonGradient(projected, this);
}

void TCustomTeeGradient::Draw(TTeeCanvas* Canvas, const TFourPoints& P) {
    // The pen is cleared so the polygon fill gets no outline.
    Canvas->Pen()->SetStyle(psClear);
    Canvas->PolygonGradient(P, this);
}

void TCustomTeeGradient::Draw(TCanvas3D* Canvas, const TFourPoints& P, int Z) {
    // Each corner is projected at Z, then the four projected points are filled through the 2D
    // overload.
    TFourPoints q;
    for (std::size_t i = 0; i < 4; ++i)
        q[i] = Canvas->Calculate3DPosition(P[i].X, P[i].Y, Z);
    Draw(static_cast<TTeeCanvas*>(Canvas), q);
}

void TCustomTeeGradient::DrawRadial(TTeeCanvas* Canvas, const TRect& Rect) {
    // Rings are drawn from the outermost (end colour) inwards to the start colour at the centre; n
    // caps the number of rings at 255.
    const TRect r = OrientRectangle(Rect);
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    // An empty rectangle has no rings to draw (and would divide by zero below).
    if (w <= 0 || h <= 0) return;
    Canvas->ClipRectangle(r);
    // e.g. w 100 and h 40 give n 100, g 0.01, rw 0.5 and rh 0.2: ring k spans k/2 by k/5 pixels
    // either side of the centre.
    int n = std::min(255, std::max(w, h));
    const double g = 1.0 / n;
    const double rw = g * w / 2, rh = g * h / 2;
    const TColor s = ColorToRGB(FStartColor), e = ColorToRGB(FEndColor);
    int sc[3], dc[3];
    for (int k = 0; k < 3; ++k) {
        sc[k] = (s >> (8 * k)) & 0xFF;
        dc[k] = ((e >> (8 * k)) & 0xFF) - sc[k];
    }
    const TPenStyle oldPen = Canvas->Pen()->Style();
    const TColor oldBrush = Canvas->Brush()->Color();
    Canvas->Pen()->SetStyle(psClear);
    Canvas->Brush()->SetColor(e);
    // Filling with the end colour first gives that colour to the corners outside the largest
    // ellipse.
    Canvas->FillRect(r);
    const int steps = n;
    if ((w & 1) || (h & 1)) --n;
    // The centre is the rectangle's midpoint plus one pixel, moved by the radial offsets.
    const double cx = FRadialX + 1 + (r.Left + r.Right) / 2.0;
    const double cy = FRadialY + 1 + (r.Top + r.Bottom) / 2.0;
    // Rings go through the canvas's Ellipse slot (so a descendant canvas draws them its
    // own way); their colour through the device's stock DC brush when the platform has
    // one, else through the canvas brush.
    HDC hdc = Canvas->Handle();
    // Selecting the stock DC brush lets each ring's colour be set in the device directly; the old
    // object is put back after the loop.
    HGDIOBJ oldObj = TeeSetDCBrushColor ? SelectObject(hdc, GetStockObject(DC_BRUSH)) : nullptr;
    for (int k = n; k >= 0; --k) {
        int c[3];
        // At balance 50 the colour moves linearly: ring k gets start + dc·k/n, so the outermost
        // ring (k = n) gets exactly the end colour.
        if (FBalance == 50) {
            for (int i = 0; i < 3; ++i)
                c[i] = sc[i] + RoundPx(g * dc[i] * k);
        } else {
            // Otherwise f = ((k+1)/(steps+1)) raised to 0.5 + 0.015·Balance; e.g. Balance 0 gives
            // a square root, which pushes the middle rings towards the end colour.
            const double f = std::exp(std::log(double(k + 1) / (steps + 1)) * (0.5 + 0.015 * FBalance));
            for (int i = 0; i < 3; ++i)
                c[i] = sc[i] + RoundPx(dc[i] * f);
        }
        const COLORREF ring = RGB(Byte(std::clamp(c[0], 0, 255)), Byte(std::clamp(c[1], 0, 255)),
                                  Byte(std::clamp(c[2], 0, 255)));
        if (TeeSetDCBrushColor)
            TeeSetDCBrushColor(hdc, ring);
        else
            Canvas->Brush()->SetColor(TColor(ring));
        Canvas->Ellipse(RoundPx(cx - rw * k), RoundPx(cy - rh * k), RoundPx(cx + rw * k),
                        RoundPx(cy + rh * k));
    }
    if (oldObj) SelectObject(hdc, oldObj);
    // The brush colour and pen style changed above are put back for the caller.
    Canvas->Brush()->SetColor(oldBrush);
    Canvas->Pen()->SetStyle(oldPen);
    Canvas->UnClipRectangle();
    if (FSub && FSub->Visible()) DrawSubGradient(Canvas, Rect, 0);
}

void TCustomTeeGradient::DrawRotated(TTeeCanvas* Canvas, const TRect& Rect, int RoundRectSize) {
    // Whole turns do not change the picture; taking them off keeps the angle arithmetic
    // within int.
    const int angle = FAngle % 360;
    // Restore puts the stored angle back on every exit, early returns and exceptions included.
    // Setting FAngle to 0 makes each nested Draw take the unrotated path.
    struct Restore {
        TCustomTeeGradient* g;
        int a;
        ~Restore() { g->FAngle = a; }
    } restore{this, FAngle};
    FAngle = 0;
    // The rotated picture is an image of the rectangle's size: one far larger than anything
    // the canvas shows (sizes a file sets) is drawn unrotated instead of taking memory for
    // pixels nobody sees.
    const TRect view = Canvas->DrawableRect();
    // e.g. a drawable area of 800 by 600 allows sides up to 1600 pixels; a 5000-wide rectangle is
    // drawn unrotated.
    const Int64 most = 2 * Int64(std::max(view.Right - view.Left, view.Bottom - view.Top));
    const Int64 w64 = Int64(Rect.Right) - Rect.Left, h64 = Int64(Rect.Bottom) - Rect.Top;
    // With FAngle now 0, this Draw fills the bands without coming back here.
    if (!TeeGradientRotate || std::abs(w64) > most || std::abs(h64) > most) {
        // Nothing can rotate the bands: draw them unrotated rather than not at all, in the
        // same rounded rectangle.
        Draw(Canvas, Rect, RoundRectSize);
        return;
    }
    const int w = int(w64), h = int(h64);
    // The rotated picture depends only on the settings and the size, so it is kept between
    // redraws (a gauge redraws its angled bands on every move of its hand). A visible
    // sub-gradient has settings of its own: that picture is drawn afresh each time.
    const bool keep = !(FSub && FSub->Visible());
    const RotatedKey key{w,          h,           angle,     FBalance,  FRadialX,   FRadialY,
                         FDirection, FStartColor, FMidColor, FEndColor, IHasMiddle, TeeGradientRotate};
    if (!keep || !FRotated || !(FRotatedKey == key)) {
        auto bitmap = std::make_unique<TBitmap>();
        const double a = (360 - angle) * TeePiStep;
        const double c = std::cos(a), s = std::sin(a);
        // Both forms work out to |w·cos|+|h·sin| by |w·sin|+|h·cos|, the rotated rectangle's
        // bounding box: the sign of s·c tells whether cos and sin share a sign, which decides
        // whether to add or subtract so that the magnitudes add. Two pixels of margin are added.
        if (s * c > 0)
            bitmap->SetSize(std::abs(RoundPx(w * c + h * s)) + 2, std::abs(RoundPx(w * s + h * c)) + 2);
        else
            bitmap->SetSize(std::abs(RoundPx(w * c - h * s)) + 2, std::abs(RoundPx(w * s - h * c)) + 2);
        {
            // The temporary canvas draws straight into the bitmap and goes out of scope before the
            // rotator works on that bitmap.
            TTeeCanvas3D temp;
            temp.SetUseBuffer(false);
            temp.SetCanvas(bitmap->Canvas());
            Draw(&temp, TRect{0, 0, bitmap->Width(), bitmap->Height()}, 0);
        }
        // The real angle is restored before the rotator runs, since the rotator receives this
        // gradient.
        FAngle = angle;
        TeeGradientRotate(this, bitmap.get());
        // The old picture is replaced only after rotation succeeds; if it throws, unique_ptr frees
        // the new bitmap and the old cache stays.
        delete FRotated;
        FRotated = bitmap.release();
        FRotatedKey = key;
    }
    FAngle = angle;
    TBitmap& bitmap = *FRotated;
    Canvas->ClipRectangle(Rect);
    // The larger picture is centred over Rect, e.g. a bitmap 120 wide over w 100 starts 10 pixels
    // left of Rect.Left, and the clip trims the overhang.
    Canvas->Draw(Rect.Left - (bitmap.Width() - w) / 2, Rect.Top - (bitmap.Height() - h) / 2, &bitmap);
    // With a clear brush, the Rectangle call adds only the current pen's outline over the picture.
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(Rect);
    Canvas->UnClipRectangle();
}

void TCustomTeeGradient::DrawSubGradient(TTeeCanvas* Canvas, const TRect& Rect, int RoundRectSize) {
    // The try/catch makes sure the blend opened here is always ended, even if drawing throws.
    TTeeBlend* blend = Canvas->BeginBlending(Rect, FSub->Transparency());
    try {
        // A radial sub-gradient uses the ring drawing in DrawRadial instead of the canvas fill
        // that Draw uses for gdRadial.
        if (FSub->Direction() == gdRadial)
            FSub->DrawRadial(Canvas, Rect);
        else
            FSub->Draw(Canvas, Rect, RoundRectSize);
    } catch (...) {
        Canvas->EndBlending(blend);
        throw;
    }
    Canvas->EndBlending(blend);
}

// ---- published properties ---------------------------------------------------------------------

namespace {
// Defaults match the field initialisers; MidColor's default of clNone matches what the getter
// returns when no middle colour is in use.
template <class T> void publishGradient(TPublisher<T>& P) {
    P.Property("Angle", &T::Angle, &T::SetAngle).Default(0);
    P.Property("Balance", &T::Balance, &T::SetBalance).Default(50);
    P.Property("Direction", &T::Direction, &T::SetDirection).Default(gdTopBottom);
    P.Property("EndColor", &T::EndColor, &T::SetEndColor).Type(TypeInfoTColor()).Default(clYellow);
    P.Property("MidColor", &T::MidColor, &T::SetMidColor).Type(TypeInfoTColor()).Default(clNone);
    P.Property("RadialX", &T::RadialX, &T::SetRadialX).Default(0);
    P.Property("RadialY", &T::RadialY, &T::SetRadialY).Default(0);
    P.Property("StartColor", &T::StartColor, &T::SetStartColor).Type(TypeInfoTColor()).Default(clWhite);
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(false);
}
} // namespace

ORVO_PUBLISHED(TTeeGradient) {
    publishGradient(P);
    // The sub-gradient is published only once one exists, so publishing does not create one
    // through the getter.
    P.Property("SubGradient", &TTeeGradient::SubGradient, &TTeeGradient::SetSubGradient)
        .Present(&TTeeGradient::HasSubGradient);
}

ORVO_PUBLISHED(TSubGradient) {
    publishGradient(P);
    P.Property("Transparency", &TSubGradient::Transparency, &TSubGradient::SetTransparency).Default(50);
}

ORVO_PUBLISHED(TTeeFontGradient) {
    // Only the outline flag is published here.
    P.Property("Outline", &TTeeFontGradient::Outline, &TTeeFontGradient::SetOutline).Default(false);
}
