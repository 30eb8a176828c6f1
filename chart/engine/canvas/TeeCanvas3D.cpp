/*
 * Projects chart positions that have depth onto a flat GDI device, and draws shapes, text and
 * gradients there. Drawing goes either straight onto a destination canvas or into an owned
 * off-screen bitmap that is copied out later. InitWindow picks the target and sets the orthogonal
 * factors and the sines and cosines of elevation, rotation and tilt. Projection then sets the
 * centres, offsets, zoom and perspective that Calc3DPos and Calc3DPoint read. The four-cornered 3D
 * primitives project their corners into the shared IPoints array that PolygonFour draws. Text
 * passes through shadow, blend, path and clip steps on whatever DC the canvas holds at each call,
 * and GradientFill paints bands with the DC brush or pen.
 */
#include "chart/engine/canvas/TeeCanvas3D.h"

#include "chart/engine/canvas/TeeBlend.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/pictures/TeeFilters.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <cmath>

ORVO_IMPLEMENT_CLASS(TTeeCanvas3D, TCanvas3D)

namespace {
constexpr double kPi = 3.14159265358979323846;
// The perspective divisor never drops below this: at high zoom and perspective a point
// in front of the eye would otherwise divide by zero or flip over.
constexpr double kMinPerspectiveDivisor = 0.01;
// A gradient rectangle wider or higher than this is cut to what the DC can draw on.
constexpr int kMaxGradientSide = 1 << 16;
// A projected position is held within the pixel limit, as the axes hold theirs: callers add
// and subtract a few positions and sizes to it (a far point of a steep view would otherwise come
// out at the int limit).
int ProjectedPx(double v, int offset) {
    // The rounded value and the offset are added in 64 bits before ClampPx, so a value already
    // near the int limit plus a large offset cannot overflow.
    return ClampPx(Int64(RoundPx(v)) + offset);
}
// The box a text line of Width x Height covers on the DC when drawn at (X, Y): placed by the
// DC's text alignment and turned about (X, Y) by the selected font's escapement, as the DC
// lays out the text and its outline path.
TRect DrawnTextBox(HDC Dc, int X, int Y, int Width, int Height) {
    const UINT align = ::GetTextAlign(Dc);
    double left = 0, top = 0;
    // TA_CENTER contains the TA_RIGHT bit as well, so centring is tested against the whole mask
    // first. A right-aligned line starts Width to the left of X; a centred one starts half of
    // that.
    if ((align & TA_CENTER) == TA_CENTER)
        left = -Width / 2.0;
    else if (align & TA_RIGHT)
        left = -Width;
    // TA_BASELINE likewise contains the TA_BOTTOM bit. At the baseline the top of the line lies
    // one ascent above Y; if the metrics cannot be read, the top stays at Y.
    if ((align & TA_BASELINE) == TA_BASELINE) {
        TEXTMETRICW tm;
        if (GetTextMetricsW(Dc, &tm)) top = -tm.tmAscent;
    } else if (align & TA_BOTTOM) {
        top = -Height;
    }
    LOGFONTW lf{};
    GetObject(GetCurrentObject(Dc, OBJ_FONT), int(sizeof(lf)), &lf);
    // The escapement is in tenths of a degree, counter-clockwise; the angle is negated because
    // device y grows downwards. For an escapement of 900 the angle is -90°, so c = 0 and s = -1,
    // and a line of width 10 runs from Y up to Y - 10.
    const double a = -double(lf.lfEscapement) / 10.0 * kPi / 180, c = std::cos(a), s = std::sin(a);
    double l = X, t = Y, r = X, b = Y;
    bool first = true;
    // Each of the four corners of the unturned box, offset from (X, Y), is turned about (X, Y).
    // The first corner sets the bounds and the rest widen them.
    for (const double u : {left, left + Width})
        for (const double v : {top, top + Height}) {
            const double x = X + u * c - v * s, y = Y + u * s + v * c;
            l = first ? x : std::min(l, x);
            r = first ? x : std::max(r, x);
            t = first ? y : std::min(t, y);
            b = first ? y : std::max(b, y);
            first = false;
        }
    // Floor on the near sides and ceiling on the far sides make the box cover every pixel that a
    // corner only partly reaches.
    return {ClampPx(Int64(std::floor(l))), ClampPx(Int64(std::floor(t))), ClampPx(Int64(std::ceil(r))),
            ClampPx(Int64(std::ceil(b)))};
}
} // namespace

TTeeCanvas3D::TTeeCanvas3D() = default;

TTeeCanvas3D::~TTeeCanvas3D() {
    // DeleteBitmap also takes the canvas off the bitmap when drawing went into it, so no device is
    // left pointing into the freed image.
    DeleteBitmap();
}

// ---- device wrappers --------------------------------------------------------------------

HDC TTeeCanvas3D::GetHandle() {
    return FCanvas->Handle();
}
TColor TTeeCanvas3D::GetBackColor() {
    return TColor(GetBkColor(GetHandle()));
}
TCanvasBackMode TTeeCanvas3D::GetBackMode() {
    return TCanvasBackMode(GetBkMode(GetHandle()));
}
int TTeeCanvas3D::GetTextAlign() {
    return int(::GetTextAlign(GetHandle()));
}
TColor TTeeCanvas3D::GetPixel(int X, int Y) {
    return FCanvas->Pixels(X, Y);
}
void TTeeCanvas3D::SetBackColor(TColor Color) {
    SetBkColor(GetHandle(), COLORREF(ColorToRGB(Color)));
}
void TTeeCanvas3D::SetBackMode(TCanvasBackMode Mode) {
    SetBkMode(GetHandle(), int(Mode));
}
void TTeeCanvas3D::SetTextAlign(int Align) {
    ::SetTextAlign(GetHandle(), UINT(Align));
}
void TTeeCanvas3D::SetPixel(int X, int Y, TColor Value) {
    ::SetPixel(GetHandle(), X, Y, COLORREF(ColorToRGB(Value)));
}

// The dirty flag keeps ReDrawBitmap from copying an image drawn in the old colour mode; the
// options are then asked to repaint.
void TTeeCanvas3D::SetMonochrome(bool Value) {
    if (FMonochrome == Value) return;
    FMonochrome = Value;
    FDirty = true;
    if (F3DOptions) F3DOptions->Repaint();
}

// Turning buffering off frees the image unless IKeepBitmap holds it, and marks the display dirty
// so the next paint draws anew. Turning it on with an image already made sends drawing into that
// image at once.
void TTeeCanvas3D::SetUseBuffer(bool Value) {
    if (FBufferedDisplay == Value) return;
    FBufferedDisplay = Value;
    if (!Value) {
        if (FBitmap && !IKeepBitmap) {
            DeleteBitmap();
            FDirty = true;
        }
    } else if (FBitmap) {
        SetCanvas(FBitmap->Canvas());
    }
}

void TTeeCanvas3D::Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX, int EndY) {
    FCanvas->Arc(Left, Top, Right, Bottom, StartX, StartY, EndX, EndY);
}
void TTeeCanvas3D::Ellipse(int X1, int Y1, int X2, int Y2) {
    FCanvas->Ellipse(X1, Y1, X2, Y2);
}
void TTeeCanvas3D::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
    FCanvas->Pie(X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}
void TTeeCanvas3D::Rectangle(int X0, int Y0, int X1, int Y1) {
    FCanvas->Rectangle(X0, Y0, X1, Y1);
}
void TTeeCanvas3D::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
    FCanvas->RoundRect(X1, Y1, X2, Y2, X3, Y3);
}
void TTeeCanvas3D::LineTo(int X, int Y) {
    FCanvas->LineTo(X, Y);
}
void TTeeCanvas3D::MoveTo(int X, int Y) {
    // The position is set on the device handle directly; the previous position is not asked for.
    MoveToEx(FCanvas->Handle(), X, Y, nullptr);
}
void TTeeCanvas3D::Polyline(std::span<const TPoint> Points) {
    FCanvas->Polyline(Points.data(), int(Points.size()));
}
void TTeeCanvas3D::Polygon(std::span<const TPoint> Points) {
    FCanvas->Polygon(Points.data(), int(Points.size()));
}
void TTeeCanvas3D::FillRect(const TRect& Rect) {
    FCanvas->FillRect(Rect);
}
void TTeeCanvas3D::EraseBackground(const TRect& Rect) {
    // Erasing fills with the current brush, exactly as FillRect does.
    FCanvas->FillRect(Rect);
}

void TTeeCanvas3D::Draw(int X, int Y, TGraphic* Graphic) {
    // Null and empty graphics are skipped here; StretchDraw below skips only null ones.
    if (Graphic && !Graphic->Empty()) FCanvas->Draw(X, Y, Graphic);
}

void TTeeCanvas3D::StretchDraw(const TRect& Rect, TGraphic* Graphic) {
    if (Graphic) FCanvas->StretchDraw(Rect, Graphic);
}

void TTeeCanvas3D::ClipRectangle(const TRect& Rect) {
    ClipCanvas(FCanvas, Rect);
}
void TTeeCanvas3D::UnClipRectangle() {
    UnClipCanvas(FCanvas);
}

// IPoints is filled by the plane and rectangle methods, and by Cube, just before this call.
void TTeeCanvas3D::PolygonFour() {
    Polygon(IPoints);
}

TColor TTeeCanvas3D::GetPixel3D(int X, int Y, int Z) {
    Calc3DPos(X, Y, Z);
    return GetPixel(X, Y);
}

void TTeeCanvas3D::SetPixel3D(int X, int Y, int Z, TColor Value) {
    Calc3DPos(X, Y, Z);
    // A one-pixel pen sets the pixel itself; a wider pen draws a zero-length line at the point
    // instead.
    if (FPen->Width() == 1) {
        SetPixel(X, Y, Value);
    } else {
        MoveTo(X, Y);
        LineTo(X, Y);
    }
}

void TTeeCanvas3D::Surface3D(TTeeCanvasSurfaceStyle, bool, int, int, TTeeCanvasCalcPoints) {}

// ---- the off-screen image -----------------------------------------------------------------

void TTeeCanvas3D::SetBitmap(TBitmap* Value) {
    // Passing the bitmap already held returns here, because resetting the owner to its own pointer
    // would delete the image it goes on holding.
    if (FBitmap.get() == Value) return;
    // The canvas owns its image: the old one goes. When drawing went into the old image,
    // it goes on in the new one, so the device never points into a freed bitmap.
    const bool drawingOnOld = FBitmap && FCanvas == FBitmap->Canvas();
    FBitmap.reset(Value);
    if (drawingOnOld) SetCanvas(FBitmap ? FBitmap->Canvas() : nullptr);
}

void TTeeCanvas3D::DeleteBitmap() {
    // The canvas is taken off the image before the image is freed; afterwards FCanvas is null if
    // it had been drawing there.
    if (FBitmap && FCanvas == FBitmap->Canvas()) SetCanvas(nullptr);
    FBitmap.reset();
}

void TTeeCanvas3D::TransferBitmap(int X, int Y, TCanvas* ACanvas) {
    // Without an image nothing is copied; otherwise the whole image goes to (X, Y) on the target
    // unchanged.
    if (!FBitmap) return;
    BitBlt(ACanvas->Handle(), X, Y, FBitmap->Width(), FBitmap->Height(), FBitmap->Canvas()->Handle(), 0, 0,
           SRCCOPY);
}

bool TTeeCanvas3D::ReDrawBitmap() {
    // A dirty image is stale, so false tells the caller to draw the chart again; a clean one is
    // copied to the current canvas at the origin.
    if (FDirty) return false;
    TransferBitmap(0, 0, FCanvas);
    return true;
}

void TTeeCanvas3D::ShowImage(TCanvas* DestCanvas, TCanvas* DefaultCanvas, const TRect& UserRect) {
    // Only a buffered display with an image copies out. The copy puts the image's origin at the
    // user rectangle's top-left and marks the image current. The canvas then moves to
    // DefaultCanvas in either case.
    if (FBufferedDisplay && FBitmap) {
        TransferBitmap(UserRect.Left, UserRect.Top, DestCanvas);
        FDirty = false;
    }
    SetCanvas(DefaultCanvas);
}

TRect TTeeCanvas3D::InitWindow(TCanvas* DestCanvas, TView3DOptions* A3DOptions, TColor, bool Is3D,
                               const TRect& UserRect) {
    // Returns the rectangle that later drawing should use: the user rectangle itself when drawing
    // straight on DestCanvas, or one of the same size at the origin when drawing into the image.
    // For UserRect {10, 20, 110, 70} with buffering, the image becomes 100 x 50 and {0, 0, 100,
    // 50} is returned.
    FBounds = UserRect;
    F3DOptions = A3DOptions;
    if (A3DOptions) FontZoom = A3DOptions->FontZoom();
    FIs3D = Is3D;
    FIsOrthogonal = false;
    // The zoom starts at 1 here; Projection sets it from the options afterwards.
    IZoomFactor = 1;
    if (Is3D && A3DOptions) {
        FIsOrthogonal = A3DOptions->Orthogonal();
        if (FIsOrthogonal) {
            double a = A3DOptions->OrthoAngle();
            // An angle past 90 is mirrored: x runs the other way and the angle becomes 180 - a, so
            // 135 gives IOrthoX = -1 and a = 45.
            if (a > 90) {
                IOrthoX = -1;
                a = 180 - a;
            } else {
                IOrthoX = 1;
            }
            const double c = std::cos(a * kPi / 180);
            // IOrthoY is the tangent of the angle, the rise of y per unit of depth: 45 gives 1 and
            // 30 about 0.577. Near 90, where the cosine falls below 0.01, 1 is taken instead of a
            // huge slope.
            IOrthoY = c < 0.01 ? 1 : std::sin(a * kPi / 180) / c;
        }
        CalcTrigValues();
    }
    if (!FBufferedDisplay) {
        SetCanvas(DestCanvas);
        return UserRect;
    }
    const int w = UserRect.Right - UserRect.Left, h = UserRect.Bottom - UserRect.Top;
    // The image is made once and kept; each call only resizes it to the user rectangle.
    if (!FBitmap) {
        FBitmap = std::make_unique<TBitmap>();
        FBitmap->SetIgnorePalette(true);
    }
    FBitmap->SetSize(w, h);
    // With both handlers cleared, drawing into the image calls no change handlers.
    FBitmap->Canvas()->OnChange = nullptr;
    FBitmap->Canvas()->OnChanging = nullptr;
    if (FCanvas != FBitmap->Canvas()) SetCanvas(FBitmap->Canvas());
    return {0, 0, w, h};
}

// ---- projection ---------------------------------------------------------------------------

void TTeeCanvas3D::CalcTrigValues() {
    // The orthogonal view needs only IOrthoX and IOrthoY, so the sines and cosines are left as
    // they are.
    if (FIsOrthogonal) return;
    // Without options all three angles are zero, so every sine is 0 and every cosine 1, and the
    // projection only zooms and shifts.
    double e = 0, r = 0, t = 0;
    if (F3DOptions) {
        e = -F3DOptions->ElevationFloat();
        r = -F3DOptions->RotationFloat();
        t = F3DOptions->Tilt();
    }
    e *= kPi / 180;
    r *= kPi / 180;
    t *= kPi / 180;
    // Perspective is switched off here; CalcPerspective, called from Projection, turns it on
    // again.
    IHasPerspec = false;
    IZoomPerspec = 0;
    s1 = std::sin(Extended(e));
    c1 = std::cos(Extended(e));
    s2 = std::sin(Extended(r));
    c2 = std::cos(Extended(r));
    s3 = std::sin(Extended(t));
    c3 = std::cos(Extended(t));
    // Without tilt, Calc3DPos takes the shorter path that leaves out the tilt turn.
    IHasTilt = t != 0;
    c2s3 = double(c2 * s3);
    // Both values are kept at least 0.00001 because Calculate2DPosition divides by them.
    c2c3 = std::max(double(c2 * c3), 0.00001);
    tempXX = std::max(double(s1 * s2 * s3 + c1 * c3), 0.00001);
    // These products, with c2s3, are the factors Calculate2DPosition uses to map a screen point
    // back.
    tempYX = double(c3 * s1 * s2 - c1 * s3);
    tempXZ = double(c1 * s2 * s3 - c3 * s1);
    tempYZ = double(c1 * c3 * s2 + s1 * s3);
}

void TTeeCanvas3D::CalcPerspective(const TRect& Rect) {
    // No options, or a perspective of zero or less, leaves perspective off.
    IHasPerspec = F3DOptions && F3DOptions->Perspective() > 0;
    if (!IHasPerspec) return;
    // A chart without width is taken as one pixel wide.
    const double w = std::max(1.0, double(Rect.Right) - Rect.Left);
    // The factor grows with perspective and zoom and shrinks with the chart's width: perspective
    // 15, zoom 1 and width 300 give 15 / 150 / 300, about 0.00033.
    IZoomPerspec = F3DOptions->Perspective() * IZoomFactor / 150.0 / w;
}

void TTeeCanvas3D::Projection(int MaxDepth, const TRect&, const TRect& Rect) {
    // The chart's edges may be anywhere in the int range: worked out wide and held once.
    FXCenter = CheckedInt((Int64(Rect.Left) + Rect.Right) / 2 + RoundPx(RotationCenter.X));
    FYCenter = CheckedInt((Int64(Rect.Top) + Rect.Bottom) / 2 + RoundPx(RotationCenter.Y));
    // The depth centre is half the depth plus the rotation centre's z. For Rect {0, 0, 400, 300},
    // MaxDepth 100 and a zero rotation centre, the centre is (200, 150, 50).
    FZCenter = RoundPx(MaxDepth * 0.5 + RotationCenter.Z);
    // With no options the screen centre is the chart's centre and the zoom stays at 1 from
    // InitWindow.
    XCenterOffset = FXCenter;
    YCenterOffset = FYCenter;
    if (!F3DOptions) return;
    // The offsets come from the file: the centre stays within the pixel limit.
    XCenterOffset = ClampPx(Int64(XCenterOffset) + F3DOptions->HorizOffset());
    YCenterOffset = ClampPx(Int64(YCenterOffset) + F3DOptions->VertOffset());
    if (FIs3D) {
        // Held so that the zoomed chart stays within the pixel limit: a zoom read from a file
        // may be any int.
        const double extent = std::max({1.0, double(Rect.Right) - Rect.Left, double(Rect.Bottom) - Rect.Top});
        // The zoom is held to TeePixelLimit divided by the chart's larger side. A Zoom of 150
        // gives 1.5, while a 1000-pixel chart can zoom at most to TeePixelLimit / 1000 either way.
        const double most = TeePixelLimit / extent;
        IZoomFactor = std::clamp(F3DOptions->Zoom() * 0.01, -most, most);
        IZoomText = F3DOptions->ZoomText();
    }
    // Perspective is worked out after the zoom because its factor depends on the zoom.
    CalcPerspective(Rect);
}

void TTeeCanvas3D::Calc3DPos(int& x, int& y, int z) const {
    // Projects the point in place. In the orthogonal view, depth moves x by IOrthoX and y up by
    // IOrthoY per unit. With centres (200, 150), offsets equal to them, zoom 1 and both factors 1,
    // the point (250, 100, 10) goes to (260, 90).
    if (FIsOrthogonal) {
        x = ProjectedPx((z * IOrthoX + (x - FXCenter)) * IZoomFactor, XCenterOffset);
        y = ProjectedPx(((y - FYCenter) - z * IOrthoY) * IZoomFactor, YCenterOffset);
        return;
    }
    // A flat chart that is not orthogonal leaves the point unchanged.
    if (!FIs3D) return;
    const double dx = double(x) - FXCenter, dy = double(y) - FYCenter, dz = double(z) - FZCenter;
    // t is the depth after turning about the vertical axis by the rotation; u below is the turned
    // x.
    const double t = double(dz * c2 - dx * s2);
    double f = IZoomFactor;
    // Farther points divide by more. With IZoomPerspec 0.001 and a depth term (c1 * t + s1 * dy)
    // of 100, the divisor is 1.1, so the point draws in towards the offset by about a tenth. The
    // floor keeps the divisor positive for points in front of the eye.
    if (IHasPerspec) {
        const double divisor = double((c1 * t + s1 * dy) * IZoomPerspec + 1);
        f = IZoomFactor / std::max(divisor, kMinPerspectiveDivisor);
    }
    // w is y after elevation; the tilt turns (u, w) in the screen plane by the tilt angle.
    if (IHasTilt) {
        const double u = double(dx * c2 + dz * s2), w = double(dy * c1 - s1 * t);
        x = ProjectedPx(double((c3 * u - s3 * w) * f), XCenterOffset);
        y = ProjectedPx(double((c3 * w + s3 * u) * f), YCenterOffset);
    } else {
        x = ProjectedPx(double((dx * c2 + dz * s2) * f), XCenterOffset);
        y = ProjectedPx(double((dy * c1 - s1 * t) * f), YCenterOffset);
    }
}

void TTeeCanvas3D::Calc3DPoint(TPoint& P, double x, double y, int z) const {
    // Uses the same projection as Calc3DPos, but takes x and y as doubles and always applies the
    // tilt turn, which changes nothing with a zero tilt (c3 = 1, s3 = 0). A flat, non-orthogonal
    // chart only rounds x and y.
    if (FIsOrthogonal) {
        P.X = ProjectedPx((z * IOrthoX + (x - FXCenter)) * IZoomFactor, XCenterOffset);
        P.Y = ProjectedPx(((y - FYCenter) - z * IOrthoY) * IZoomFactor, YCenterOffset);
        return;
    }
    if (!FIs3D) {
        P = {RoundPx(x), RoundPx(y)};
        return;
    }
    const double dx = x - FXCenter, dy = y - FYCenter, dz = z - FZCenter;
    const double t = double(dz * c2 - dx * s2);
    double f = IZoomFactor;
    if (IHasPerspec)
        f = IZoomFactor / std::max(double((c1 * t + s1 * dy) * IZoomPerspec + 1), kMinPerspectiveDivisor);
    const double u = double(dx * c2 + dz * s2), w = double(dy * c1 - s1 * t);
    P.X = ProjectedPx(double((c3 * u - s3 * w) * f), XCenterOffset);
    P.Y = ProjectedPx(double((c3 * w + s3 * u) * f), YCenterOffset);
}

TPoint TTeeCanvas3D::Calculate3DPosition(int x, int y, int z) {
    Calc3DPos(x, y, z);
    return {x, y};
}

void TTeeCanvas3D::Calculate2DPosition(int& x, int& y, int z) {
    // Maps a screen point back to chart x and y at depth z. A zero zoom would divide by zero, so
    // the point is left as it is; a flat, non-orthogonal chart also leaves it unchanged.
    if (IZoomFactor == 0) return;
    const double k = 1 / IZoomFactor;
    if (FIsOrthogonal) {
        // The orthogonal case undoes Calc3DPos's orthogonal formula up to rounding: with the
        // values above, (260, 90) at depth 10 returns to (250, 100).
        x = RoundPx(k * (x - XCenterOffset) - z * IOrthoX) + FXCenter;
        y = RoundPx(k * (y - YCenterOffset) + z * IOrthoY) + FYCenter;
    } else if (FIs3D && tempXX != 0 && c2c3 != 0) {
        // The originals are kept because the new y is worked out from the old x.
        const int x0 = x, y0 = y;
        const double dz = z - FZCenter;
        x = RoundPx((k * (x0 - XCenterOffset) - dz * tempXZ - (y0 - FYCenter) * c2s3) / tempXX) + FXCenter;
        y = RoundPx((k * (y0 - YCenterOffset) - dz * tempYZ - (x0 - FXCenter) * tempYX) / c2c3) + FYCenter;
    }
}

void TTeeCanvas3D::DisableRotation() {
    // Saves the 3D flag and draws flat until EnableRotation puts it back. The calls must pair,
    // since a second DisableRotation would record the already cleared flag.
    FWas3D = FIs3D;
    FIs3D = false;
}

void TTeeCanvas3D::EnableRotation() {
    FIs3D = FWas3D;
}

// ---- flat primitives ------------------------------------------------------------------------

void TTeeCanvas3D::RectangleWithZ(const TRect& Rect, int Z) {
    // The corners go round the rectangle in order at one depth, so the four points form a closed
    // outline for PolygonFour.
    Calc3DPoint(IPoints[0], Rect.Left, Rect.Top, Z);
    Calc3DPoint(IPoints[1], Rect.Right, Rect.Top, Z);
    Calc3DPoint(IPoints[2], Rect.Right, Rect.Bottom, Z);
    Calc3DPoint(IPoints[3], Rect.Left, Rect.Bottom, Z);
    PolygonFour();
}

void TTeeCanvas3D::PlaneWithZ(TPoint P1, TPoint P2, TPoint P3, TPoint P4, int Z) {
    Calc3DPoint(IPoints[0], P1.X, P1.Y, Z);
    Calc3DPoint(IPoints[1], P2.X, P2.Y, Z);
    Calc3DPoint(IPoints[2], P3.X, P3.Y, Z);
    Calc3DPoint(IPoints[3], P4.X, P4.Y, Z);
    PolygonFour();
}

void TTeeCanvas3D::Plane3D(TPoint A, TPoint B, int Z0, int Z1) {
    // Draws a wall: edge A–B at depth Z0 and the same edge at Z1, in the order that goes round it.
    Calc3DPoint(IPoints[0], A.X, A.Y, Z0);
    Calc3DPoint(IPoints[1], B.X, B.Y, Z0);
    Calc3DPoint(IPoints[2], B.X, B.Y, Z1);
    Calc3DPoint(IPoints[3], A.X, A.Y, Z1);
    PolygonFour();
}

void TTeeCanvas3D::PlaneFour3D(const TFourPoints& Points, int Z0, int Z1) {
    // The first two points lie at Z0 and the last two at Z1.
    Calc3DPoint(IPoints[0], double(Points[0].X), double(Points[0].Y), Z0);
    Calc3DPoint(IPoints[1], double(Points[1].X), double(Points[1].Y), Z0);
    Calc3DPoint(IPoints[2], double(Points[2].X), double(Points[2].Y), Z1);
    Calc3DPoint(IPoints[3], double(Points[3].X), double(Points[3].Y), Z1);
    PolygonFour();
}

void TTeeCanvas3D::RectangleY(int Left, int Top, int Right, int Z0, int Z1) {
    // Draws a horizontal face at height Top, from Left to Right and from Z0 to Z1.
    Calc3DPoint(IPoints[0], Left, Top, Z0);
    Calc3DPoint(IPoints[1], Right, Top, Z0);
    Calc3DPoint(IPoints[2], Right, Top, Z1);
    Calc3DPoint(IPoints[3], Left, Top, Z1);
    PolygonFour();
}

void TTeeCanvas3D::RectangleZ(int Left, int Top, int Bottom, int Z0, int Z1) {
    // Draws an upright face at x = Left, from Top to Bottom and from Z0 to Z1.
    Calc3DPoint(IPoints[0], Left, Top, Z0);
    Calc3DPoint(IPoints[1], Left, Top, Z1);
    Calc3DPoint(IPoints[2], Left, Bottom, Z1);
    Calc3DPoint(IPoints[3], Left, Bottom, Z0);
    PolygonFour();
}

void TTeeCanvas3D::TriangleWithZ(TPoint P1, TPoint P2, TPoint P3, int Z) {
    TPoint p[3];
    Calc3DPoint(p[0], P1.X, P1.Y, Z);
    Calc3DPoint(p[1], P2.X, P2.Y, Z);
    Calc3DPoint(p[2], P3.X, P3.Y, Z);
    Polygon(p);
}

void TTeeCanvas3D::Triangle3D(const TTrianglePoints3D& Points, const TTriangleColors3D& Colors) {
    // Only the first of the three colours fills the triangle, and a clear brush keeps its colour
    // untouched.
    if (FBrush->Style() != bsClear) FBrush->SetColor(Colors[0]);
    TPoint p[3];
    for (int i = 0; i < 3; ++i)
        p[i] = Calc3DTPoint3D(Points[std::size_t(i)]);
    Polygon(p);
}

void TTeeCanvas3D::Polygon3D(std::span<const TPoint3D> Points) {
    // p is sized to the input, so an empty span passes zero points on to Polygon.
    TPointArray p(Points.size());
    for (std::size_t i = 0; i < Points.size(); ++i)
        p[i] = Calc3DTPoint3D(Points[i]);
    Polygon(p);
}

// ---- solids -------------------------------------------------------------------------------

TColor TTeeCanvas3D::BaseColor() {
    // Gives the base shade for darkened faces: the brush colour when the brush is solid, otherwise
    // the device's background colour.
    return FBrush->Style() == bsSolid ? FBrush->Color() : GetBackColor();
}

namespace {
// The cross product of A - O and B - O: its sign tells which way O, A, B turn. In 64 bits, as
// the product of two far-apart positions leaves the int range.
Int64 cross(TPoint O, TPoint A, TPoint B) {
    return (Int64(A.X) - O.X) * (Int64(B.Y) - O.Y) - (Int64(B.X) - O.X) * (Int64(A.Y) - O.Y);
}
Int64 winding(const TFourPoints& q) {
    // Gives the turn of the face at its third corner, from the fourth point to the second. Cube
    // reads its sign to tell whether a face points towards the viewer; for O (0, 0), A (1, 0), B
    // (0, 1), cross gives 1.
    return cross(q[2], q[3], q[1]);
}
} // namespace

void TTeeCanvas3D::Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides) {
    // The eight corners are projected once and shared by all faces. With any brush but a clear
    // one, only faces whose turn sign shows them towards the viewer are drawn: the Z0 or Z1 face
    // first, then the right, left, top and bottom sides over it. A clear brush draws every face as
    // an outline. Each darkening starts from the colour BaseColor gave before any face was drawn.
    TPoint lt0, rt0, rb0, lb0, lt1, rt1, rb1, lb1;
    Calc3DPoint(lt0, Left, Top, Z0);
    Calc3DPoint(rt0, Right, Top, Z0);
    Calc3DPoint(rb0, Right, Bottom, Z0);
    Calc3DPoint(lb0, Left, Bottom, Z0);
    Calc3DPoint(lt1, Left, Top, Z1);
    Calc3DPoint(rt1, Right, Top, Z1);
    Calc3DPoint(rb1, Right, Bottom, Z1);
    Calc3DPoint(lb1, Left, Bottom, Z1);
    const TColor base = BaseColor();
    const bool clear = FBrush->Style() == bsClear;

    IPoints = {lt0, rt0, rb0, lb0};
    // When the Z0 face turns the wrong way (a sign of zero or below), the Z1 face is drawn in its
    // place.
    if (!clear && winding(IPoints) <= 0) IPoints = {lt1, rt1, rb1, lb1};
    PolygonFour();

    IPoints = {rt0, rt1, rb1, rb0};
    if (clear || winding(IPoints) > 0) {
        // The right and left sides darken by DarkerColorQuantity, the top and bottom by
        // DarkColorQuantity.
        if (DarkSides) InternalDark(base, DarkerColorQuantity);
        PolygonFour();
    }

    IPoints = {lt0, lt1, lb1, lb0};
    // The left face is tested at its first corner rather than through winding; with a clear brush
    // the sign is set to 1 so the face is always drawn.
    const Int64 left = clear ? 1 : cross(IPoints[0], IPoints[3], IPoints[1]);
    if (left > 0) {
        if (DarkSides) InternalDark(base, DarkerColorQuantity);
        PolygonFour();
    }

    // The top face is tested before IPoints is filled, at rt0, from lt0 to rt1.
    const Int64 top = clear ? 1 : cross(rt0, lt0, rt1);
    if (top > 0) {
        IPoints = {lt0, rt0, rt1, lt1};
        if (DarkSides) InternalDark(base, DarkColorQuantity);
        PolygonFour();
    }

    IPoints = {lb0, lb1, rb1, rb0};
    // The bottom face is drawn when its winding is negative, the reverse of the right side's test.
    if (clear || winding(IPoints) < 0) {
        if (DarkSides) InternalDark(base, DarkColorQuantity);
        PolygonFour();
    }
}

// Pies, donuts, cylinders, cones and pyramids: TeeCanvas3DSolids.cpp.

void TTeeCanvas3D::GetCirclePoints(TCirclePoints& P, int X1, int Y1, int X2, int Y2, int Z) const {
    // Fills 64 points: P[0] at the bottom centre (cx, Y2), then 63 points at angles i·2π/63, so
    // P[63] (angle 2π) comes back to (cx, cy + ry) and the ring closes. For X1 = Y1 = 0 and X2 =
    // Y2 = 100, both P[0] and P[63] are (50, 100).
    const int cx = (X1 + X2) / 2, cy = (Y1 + Y2) / 2;
    const int rx = (X2 - X1) / 2, ry = (Y2 - Y1) / 2;
    Calc3DPoint(P[0], cx, Y2, Z);
    for (int i = 1; i < 64; ++i) {
        const double t = i * 2 * kPi / 63;
        Calc3DPoint(P[std::size_t(i)], cx + rx * std::sin(t), cy + ry * std::cos(t), Z);
    }
}

void TTeeCanvas3D::EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) {
    // The orthogonal view projects only the two corners and lets GDI draw an upright ellipse. In
    // rotated 3D, the fill is a fan of 63 triangles from the centre drawn with the pen cleared, so
    // no spokes show, and the outline is the closed ring drawn after the pen is restored. In 2D
    // the far corner is moved out by one pixel before GDI draws.
    if (FIsOrthogonal) {
        Calc3DPos(X1, Y1, Z);
        Calc3DPos(X2, Y2, Z);
        Ellipse(X1, Y1, X2, Y2);
    } else if (FIs3D) {
        TCirclePoints p;
        GetCirclePoints(p, X1, Y1, X2, Y2, Z);
        if (FBrush->Style() != bsClear) {
            const TPenStyle old = FPen->Style();
            FPen->SetStyle(psClear);
            TPoint centre;
            Calc3DPoint(centre, (X1 + X2) / 2, (Y1 + Y2) / 2, Z);
            for (std::size_t k = 0; k < 63; ++k) {
                const TPoint tri[3] = {centre, p[k], p[k + 1]};
                Polygon(tri);
            }
            FPen->SetStyle(old);
        }
        if (FPen->Style() != psClear) Polyline(p);
    } else {
        Ellipse(X1, Y1, X2 + 1, Y2 + 1);
    }
}

void TTeeCanvas3D::Sphere(int x, int y, int z, double Radius) {
    // A sphere is drawn as the ellipse of its radius at depth z, with the radius rounded to whole
    // pixels.
    const int r = RoundPx(Radius);
    EllipseWithZ(x - r, y - r, x + r, y + r, z);
}

void TTeeCanvas3D::Arrow(bool Filled, TPoint FromPoint, TPoint ToPoint, int ArrowWidth, int ArrowHeight,
                         int Z, double ArrowPercent) {
    // Positions are given as (u, v) pairs in the frame built from the two points and the head
    // length, and projected at Z. Nothing is drawn when the frame is empty.
    const TArrowFrame f(FromPoint, ToPoint, ArrowHeight);
    if (f.Empty()) return;
    auto at = [&](double u, double v) {
        const TPoint flat = f.At(u, v);
        TPoint p;
        Calc3DPoint(p, flat.X, flat.Y, Z);
        return p;
    };
    // a and b are the head's two back corners, half the arrow width on either side of the shaft
    // line.
    const TPoint a = at(f.UHead, f.VTo - ArrowWidth / 2.0);
    const TPoint b = at(f.UHead, f.VTo + ArrowWidth / 2.0);
    TPoint tip;
    Calc3DPoint(tip, ToPoint.X, ToPoint.Y, Z);
    // An open arrow is the shaft plus two strokes from the tip to the head's corners.
    if (!Filled) {
        LineWithZ(FromPoint, ToPoint, Z);
        Line(tip, b);
        Line(tip, a);
        return;
    }
    // w is half the shaft's width, taken as a share of the arrow width: width 20 and ArrowPercent
    // 50 give w = 5, a shaft 10 pixels wide.
    const double w = ArrowWidth * ArrowPercent * 0.005;
    // The seven points go round the shaft's back end, its joint with the head, the head's corner,
    // the tip, and back down the other side.
    const TPoint p[7] = {at(f.UFrom, f.VTo + w), at(f.UFrom, f.VTo - w), at(f.UHead, f.VTo - w), a, tip, b,
                         at(f.UHead, f.VTo + w)};
    Polygon(p);
}

void TTeeCanvas3D::ClipCube(const TRect& Rect, int MinZ, int MaxZ) {
    // A flat chart clips to the rectangle moved in by one pixel at the left, top and bottom.
    if (!FIs3D) {
        ClipRectangle(TRect{Rect.Left + 1, Rect.Top + 1, Rect.Right, Rect.Bottom - 1});
        return;
    }
    // All eight corners of the box are projected; the clip is the polygon ConvexHull leaves in p,
    // and nothing is clipped when it returns false.
    TPointArray p(8);
    Calc3DPoint(p[0], Rect.Left, Rect.Bottom, MinZ);
    Calc3DPoint(p[1], Rect.Left, Rect.Bottom, MaxZ);
    Calc3DPoint(p[2], Rect.Left, Rect.Top, MaxZ);
    Calc3DPoint(p[3], Rect.Right, Rect.Top, MaxZ);
    Calc3DPoint(p[4], Rect.Right, Rect.Top, MinZ);
    Calc3DPoint(p[5], Rect.Right, Rect.Bottom, MinZ);
    Calc3DPoint(p[6], Rect.Left, Rect.Top, MinZ);
    Calc3DPoint(p[7], Rect.Right, Rect.Bottom, MaxZ);
    if (ConvexHull(p)) ClipPolygon(p, int(p.size()), false);
}

// ---- text -----------------------------------------------------------------------------------

void TTeeCanvas3D::ShadowText(int X, int Y, const String& Text, int& TextX, int& TextY) {
    TTeeShadow* sh = IFont->Shadow();
    // A positive shadow size moves the shadow; a negative one moves the text instead. With a
    // horizontal size of -3, the shadow stays at X and the text goes to X + 3.
    const int hs = sh->HorizSize(), vs = sh->VertSize();
    int sx = X, sy = Y;
    if (hs > 0)
        sx = X + hs;
    else
        TextX = X - hs;
    if (vs > 0)
        sy = Y + vs;
    else
        TextY = Y - vs;
    TTeeBlend* blend = nullptr;
    if (sh->Transparency() > 0) {
        const int w = TextWidth(Text), h = TextHeight(Text);
        // Masking with TA_CENTER leaves left (0), right or centre, so the blend covers the
        // shadow's box where it will be drawn.
        const UINT align = ::GetTextAlign(GetHandle()) & TA_CENTER;
        const int left = align == TA_RIGHT ? sx - w : align == TA_CENTER ? sx - w / 2 : sx;
        blend = BeginBlending(TRect{left, sy, left + w, sy + h}, sh->Transparency());
    } else {
        EndLayerBeforeText();
    }
    // The blend may have put the canvas on a layer: the DC is taken after it.
    HDC dc = GetHandle();
    // The shadow colour is set only for this call, and the old text colour is put back.
    const COLORREF old = ::SetTextColor(dc, COLORREF(ColorToRGB(sh->Color())));
    ::TextOutW(dc, sx, sy, Text);
    ::SetTextColor(dc, old);
    // Blurring reads and writes the canvas's own image, so it only runs while the canvas draws
    // there.
    if (sh->Smooth() && sh->SmoothBlur() > 0 && FBitmap && FCanvas == FBitmap->Canvas())
        BlurShadowText(sx, sy, Text, sh->SmoothBlur());
    if (blend) EndBlending(blend);
}

void TTeeCanvas3D::BlurShadowText(int X, int Y, const String& Text, int Steps) {
    // The shadow's box is placed by alignment and clipped to the image, with inclusive right and
    // bottom edges: X = 10 and width 40 give columns 9 to 50, 42 wide. Areas under 3 pixels in
    // either direction are left unblurred.
    HDC dc = GetHandle();
    const int w = FCanvas->TextWidth(Text), h = FCanvas->TextHeight(Text);
    const UINT align = ::GetTextAlign(dc) & TA_CENTER;
    if (align == TA_RIGHT)
        X -= w;
    else if (align == TA_CENTER)
        X -= w / 2;
    const TRect r{std::max(0, X - 1), std::max(0, Y), std::min(FBitmap->Width() - 1, X + w),
                  std::min(FBitmap->Height() - 1, Y + h - 1)};
    const int rw = r.Right - r.Left + 1, rh = r.Bottom - r.Top + 1;
    if (rw < 3 || rh < 3) return;
    // The blur works on a 24-bit copy of the area, so that the off-screen image keeps its
    // format and its device state while the frame is drawn.
    TBitmap area;
    area.SetPixelFormat(pf24bit);
    area.SetSize(rw, rh);
    BitBlt(area.Canvas()->Handle(), 0, 0, rw, rh, dc, r.Left, r.Top, SRCCOPY);
    TBlurFilter blur(nullptr);
    blur.SetSteps(Steps);
    blur.Apply(&area, TRect{0, 0, rw - 1, rh - 1});
    BitBlt(dc, r.Left, r.Top, rw, rh, area.Canvas()->Handle(), 0, 0, SRCCOPY);
    // The back mode is left transparent afterwards.
    SetBackMode(cbmTransparent);
}

void TTeeCanvas3D::TextOut(int X, int Y, const String& Text) {
    TTeeFont* f = IFont;
    int tx = X, ty = Y;
    // The shadow is drawn only when it is visible and offset from the text; tx and ty may be moved
    // by it.
    if (f && f->HasShadow() && f->Shadow()->Visible() &&
        (f->Shadow()->HorizSize() != 0 || f->Shadow()->VertSize() != 0))
        ShadowText(X, Y, Text, tx, ty);
    const bool outline = f && f->HasOutLine() && f->OutLine()->Visible();
    const bool gradient = f && f->HasGradient() && f->Gradient()->Visible();
    const bool picture = f && f->HasPicture() && f->Picture()->Graphic();
    // Text and its outline stay what they are on a target that keeps them: off a layer,
    // unless a blend holds it (the text is then part of what is veiled).
    EndLayerBeforeText();
    // Plain text with none of the effects is drawn straight in the font colour.
    if (!outline && !gradient && !picture) {
        HDC dc = GetHandle();
        ::SetTextColor(dc, COLORREF(ColorToRGB(FFont->Color())));
        ::TextOutW(dc, tx, ty, Text);
        return;
    }
    ::SetTextColor(GetHandle(), COLORREF(ColorToRGB(FFont->Color())));
    TextOutWithEffects(tx, ty, Text);
}

void TTeeCanvas3D::TextOutWithEffects(int X, int Y, const String& Text) {
    // The text is turned into a GDI path, then filled through a gradient or picture clipped to it,
    // and stroked when it has an outline.
    TTeeFont* f = IFont;
    const bool outline = f->HasOutLine() && f->OutLine()->Visible();
    // With an outline the pen takes the outline's colour; without one the pen is cleared so the
    // path shows no stroke. The solid brush in the font colour is what StrokeAndFillPath fills
    // with.
    if (outline)
        AssignVisiblePenColor(f->OutLine(), f->OutLine()->Color());
    else
        FPen->SetStyle(psClear);
    FBrush->SetColor(FFont->Color());
    FBrush->SetStyle(bsSolid);
    // A blend of the effects (a sub-gradient) may move the canvas to a layer and its
    // state with it: every call takes the DC the canvas draws on now.
    SetBkMode(GetHandle(), TRANSPARENT);
    auto buildPath = [&] {
        HDC dc = GetHandle();
        BeginPath(dc);
        ::TextOutW(dc, X, Y, Text);
        EndPath(dc);
    };
    // The box is worked out from the DC's alignment and font before the path is built; the
    // gradient or picture is stretched over it.
    const TRect textRect =
        DrawnTextBox(GetHandle(), X, Y, FCanvas->TextWidth(Text), FCanvas->TextHeight(Text));
    buildPath();
    if (f->HasGradient() && f->Gradient()->Visible()) {
        TTeeFontGradient* g = f->Gradient();
        // An outline gradient widens the path to its stroke, so only the letter edges are painted,
        // and then nothing else is drawn.
        if (g->Outline()) WidenPath(GetHandle());
        SaveDC(GetHandle());
        // SaveDC and RestoreDC bracket the clip. Selecting the path as the clip uses the path up,
        // so an outline needs the path built again.
        SelectClipPath(GetHandle(), RGN_AND);
        g->Draw(this, textRect, 0);
        RestoreDC(GetHandle(), -1);
        if (g->Outline()) return;
        if (outline) {
            buildPath();
            // The clear brush makes the closing call stroke the outline without filling over the
            // gradient or picture.
            FBrush->SetStyle(bsClear);
        }
    } else if (f->HasPicture() && f->Picture()->Graphic()) {
        SaveDC(GetHandle());
        SelectClipPath(GetHandle(), RGN_AND);
        FCanvas->StretchDraw(textRect, f->Picture()->Graphic());
        RestoreDC(GetHandle(), -1);
        if (outline) {
            buildPath();
            FBrush->SetStyle(bsClear);
        }
    }
    if (outline) {
        HDC dc = GetHandle();
        // A font colour of clNone strokes the path only; otherwise the path is filled with the
        // font colour and stroked.
        if (FFont->Color() == clNone)
            StrokePath(dc);
        else
            StrokeAndFillPath(dc);
    }
}

void TTeeCanvas3D::TextOut3D(int x, int y, int z, const String& Text) {
    // The text is placed at the projected point. With zoomed text the font size scales with the
    // zoom: size 10 at zoom 1.5 gives 15 points, which at 96 pixels per inch is a height of
    // -round(15 × 96 / 72) = -20. The old height is put back afterwards.
    Calc3DPos(x, y, z);
    if (!IZoomText || IZoomFactor == 1) {
        TextOut(x, y, Text);
        return;
    }
    const int size = FFont->Size();
    const int zoomed = std::max(1, RoundPx(size * IZoomFactor));
    if (zoomed == size) {
        TextOut(x, y, Text);
        return;
    }
    const int oldHeight = FFont->Height();
    // In floating point: the zoomed size may be near the int limit.
    FFont->SetHeight(-RoundPx(double(zoomed) * FFont->PixelsPerInch() / 72.0));
    TextOut(x, y, Text);
    FFont->SetHeight(oldHeight);
}

void TTeeCanvas3D::RotateLabel(int x, int y, const String& St, double RotDegree) {
    // Whole turns are taken off at once: subtracting one turn at a time never ends for an
    // angle so large that a turn is below its precision.
    if (RotDegree > 360) RotDegree = std::fmod(RotDegree, 360);
    // The label is drawn without a background box.
    FBrush->SetStyle(bsClear);
    const int oldOrientation = FFont->Orientation();
    const int oldHeight = FFont->Height();
    const Byte oldQuality = FFont->Quality();
    // Orientation is in tenths of a degree, so 45 becomes 450.
    FFont->SetOrientation(RoundPx(RotDegree * 10));
    FFont->SetQuality(TeeFontAntiAlias);
    // Zoomed text scales as in TextOut3D, never below 1 point.
    if (IZoomText && IZoomFactor != 1)
        FFont->SetHeight(-RoundPx(double(std::max(1, RoundPx(FFont->Size() * IZoomFactor))) *
                                  FFont->PixelsPerInch() / 72.0));
    HDC dc = GetHandle();
    if (CharacterAngle == 0) {
        TextOut(x, y, St);
    } else {
        // Each character turns by CharacterAngle apart from the line's own angle: a copy
        // of the font with that orientation, in the advanced graphics mode for the call.
        LOGFONTW lf;
        GetObject(FFont->Handle(), int(sizeof(lf)), &lf);
        lf.lfOrientation = RoundPx(CharacterAngle * 10);
        HFONT turned = CreateFontIndirectW(&lf);
        HGDIOBJ oldFont = SelectObject(dc, turned);
        const int oldMode = SetGraphicsMode(dc, GM_ADVANCED);
        TextOut(x, y, St);
        // The DC is taken again after drawing, as TextOut may have moved the canvas onto another
        // DC.
        dc = GetHandle();
        SetGraphicsMode(dc, oldMode);
        SelectObject(dc, oldFont);
        DeleteObject(turned);
    }
    // Orientation, height and quality are restored whichever branch ran.
    FFont->SetOrientation(oldOrientation);
    FFont->SetHeight(oldHeight);
    FFont->SetQuality(oldQuality);
}

void TTeeCanvas3D::RotateLabel3D(int x, int y, int z, const String& St, double RotDegree) {
    Calc3DPos(x, y, z);
    RotateLabel(x, y, St, RotDegree);
}

// ---- gradient bands -------------------------------------------------------------------------

namespace {

struct GradientColours {
    // Splits both colours into their three bytes, low byte first: s holds the start values and d
    // the change to the end colour.
    int s[3], d[3];
    int steps;
    int balance;
    GradientColours(TColor start, TColor end, int steps_, int balance_) : steps(steps_), balance(balance_) {
        for (int i = 0; i < 3; ++i) {
            s[i] = (start >> (8 * i)) & 0xFF;
            d[i] = ((end >> (8 * i)) & 0xFF) - s[i];
        }
    }
    // Returns colour i of steps. At balance 50 the change is linear in integer steps: start 0,
    // change 255, 255 steps and i = 128 give 128. Other balances raise (i + 1) / (steps + 1) to
    // the power 0.5 + 0.015 × balance, so balance 0 takes the square root and nears the end colour
    // sooner. Every caller passes at least one step, as the linear case divides by it.
    COLORREF at(int i) const {
        int c[3];
        if (balance == 50) {
            for (int k = 0; k < 3; ++k)
                c[k] = s[k] + (i * d[k]) / steps;
        } else {
            const double f = std::exp(std::log(double(i + 1) / (steps + 1)) * (0.5 + 0.015 * balance));
            // The sum wide: a large balance takes the factor far past 1.
            for (int k = 0; k < 3; ++k)
                c[k] = CheckedInt(Int64(s[k]) + RoundPx(d[k] * f));
        }
        for (int& v : c)
            v = std::clamp(v, 0, 255);
        return RGB(Byte(c[0]), Byte(c[1]), Byte(c[2]));
    }
};

// Fills rectangles with the DC brush in one colour after another, setting a colour only
// when it changes.
struct BandPainter {
    HDC dc;
    HGDIOBJ old;
    COLORREF last = CLR_INVALID;
    // The stock DC brush is selected for the painter's lifetime and the previous brush is restored
    // in the destructor, so the colour can change without creating brushes.
    explicit BandPainter(HDC d) : dc(d), old(SelectObject(d, GetStockObject(DC_BRUSH))) {}
    ~BandPainter() { SelectObject(dc, old); }
    void fill(int x0, int y0, int x1, int y1, COLORREF c) {
        // Empty or inverted bands are skipped.
        if (x1 <= x0 || y1 <= y0) return;
        if (c != last) {
            TeeSetDCBrushColor(dc, c);
            last = c;
        }
        PatBlt(dc, x0, y0, x1 - x0, y1 - y0, PATCOPY);
    }
};

} // namespace

void TTeeCanvas3D::GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor,
                                TGradientDirection Direction, int Balance, int RadialX, int RadialY) {
    TRect r = OrientRectangle(Rect);
    if (Int64(r.Right) - r.Left > kMaxGradientSide || Int64(r.Bottom) - r.Top > kMaxGradientSide) {
        // Far larger than any surface: only a damaged chart file's sizes give such a rectangle.
        // The gradient then spans the part the DC can draw on, so that the loops below (a row, a
        // ring or a line per pixel) stay small and their arithmetic within int.
        TRect box;
        if (GetClipBox(GetHandle(), &box) == ERROR) return;
        r = TRect{std::max(r.Left, box.Left), std::max(r.Top, box.Top), std::min(r.Right, box.Right),
                  std::min(r.Bottom, box.Bottom)};
        // A cut that is empty, or still too large, draws nothing.
        if (r.Right <= r.Left || r.Bottom <= r.Top) return;
        if (Int64(r.Right) - r.Left > kMaxGradientSide || Int64(r.Bottom) - r.Top > kMaxGradientSide) return;
    }
    // The radial style goes to a gradient object built for this call with the same colours,
    // balance and centre.
    if (Direction == gdRadial) {
        TCustomTeeGradient g{TNotifyEvent()};
        g.SetDirection(gdRadial);
        g.SetStartColor(StartColor);
        g.SetEndColor(EndColor);
        g.SetBalance(Balance);
        g.SetRadialX(RadialX);
        g.SetRadialY(RadialY);
        g.DrawRadial(this, r);
        return;
    }
    // The colour pair is swapped for the reversed directions and for the centre and corner styles;
    // each loop below then paints from colour index 0.
    if (Direction != gdTopBottom && Direction != gdLeftRight && Direction != gdDiagonalUp &&
        Direction != gdDiagonalDown)
        std::swap(StartColor, EndColor);
    StartColor = ColorToRGB(StartColor);
    EndColor = ColorToRGB(EndColor);
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    HDC dc = GetHandle();

    switch (Direction) {
    case gdTopBottom:
    case gdBottomTop:
    case gdLeftRight:
    case gdRightLeft: {
        const bool vertical = Direction == gdTopBottom || Direction == gdBottomTop;
        // Bands run along the gradient's length a, at most 256 of them; band k takes colour k of n
        // - 1 steps, and band 0 lies on the bottom (or right) edge. For a = 1000 and n = 256, band
        // 0 covers 0 to 3 and band 1 covers 3 to 7, each ending where the next starts.
        const int a = vertical ? h : w;
        const int n = std::min(a, 256);
        // A length of 0 or 1 leaves no steps, so nothing is drawn.
        if (n - 1 <= 0) return;
        const GradientColours col(StartColor, EndColor, n - 1, Balance);
        BandPainter bp(dc);
        for (int k = 0; k < n; ++k) {
            const int nearEdge = k * a / n, farEdge = (k + 1) * a / n;
            if (vertical)
                bp.fill(r.Left, r.Bottom - farEdge, r.Right, r.Bottom - nearEdge, col.at(k));
            else
                bp.fill(r.Right - farEdge, r.Top, r.Right - nearEdge, r.Bottom, col.at(k));
        }
        break;
    }
    case gdFromCenter: {
        // Rings are painted from the edge inwards, one pixel wide on all four sides; a and b count
        // the inset from top/bottom and from left/right, and stop at half the height and width.
        // The colour index a + b reaches w / 2 + h / 2, the last step, at the centre: for w = 10
        // and h = 4 the final ring has index 7 of 7.
        const GradientColours col(StartColor, EndColor, std::max(1, w / 2 + h / 2), Balance);
        BandPainter bp(dc);
        int a = 0, b = 0;
        for (;;) {
            const COLORREF c = col.at(a + b);
            bp.fill(r.Left + b, r.Top + a, r.Left + b + 1, r.Bottom - a, c);
            bp.fill(r.Right - b - 1, r.Top + a, r.Right - b, r.Bottom - a, c);
            bp.fill(r.Left + b, r.Top + a, r.Right - b, r.Top + a + 1, c);
            bp.fill(r.Left + b, r.Bottom - a - 1, r.Right - b, r.Bottom - a, c);
            bool grew = false;
            if (a < h / 2) ++a, grew = true;
            if (b < w / 2) ++b, grew = true;
            if (!grew) break;
        }
        break;
    }
    case gdFromTopLeft:
    case gdFromBottomLeft: {
        // Each step s paints column s down from the corner edge and row s out from the left, each
        // stopping at the other, so squares grow from the corner. The colour index min(s, w) +
        // min(s, h) goes up to w + h: for w = 4 and h = 2, s = 3 gives 3 + 2 = 5 of 6.
        const bool top = Direction == gdFromTopLeft;
        const GradientColours col(StartColor, EndColor, std::max(1, w + h), Balance);
        BandPainter bp(dc);
        for (int s = 0; s < w || s < h; ++s) {
            const COLORREF c = col.at(std::min(s, w) + std::min(s, h));
            const int reach = std::min(s, h - 1);
            if (s < w) {
                if (top)
                    bp.fill(r.Left + s, r.Top, r.Left + s + 1, r.Top + reach + 1, c);
                else
                    bp.fill(r.Left + s, r.Bottom - 1 - reach, r.Left + s + 1, r.Bottom, c);
            }
            if (s < h) {
                const int len = std::min(s, w - 1) + 1;
                if (top)
                    bp.fill(r.Left, r.Top + s, r.Left + len, r.Top + s + 1, c);
                else
                    bp.fill(r.Left, r.Bottom - 1 - s, r.Left + len, r.Bottom - s, c);
            }
        }
        break;
    }
    case gdDiagonalUp:
    case gdDiagonalDown: {
        const bool up = Direction == gdDiagonalUp;
        // The down style takes its bottom row one pixel higher.
        const int bottom = up ? r.Bottom - 1 : r.Bottom - 2;
        const int hh = bottom - r.Top + 1;
        // There are d lines, one per pixel along the left and bottom (or top) edges, sharing at
        // most 255 colour steps; line k takes colour k × steps / d.
        const int d = w + hh;
        const int steps = std::max(1, std::min(255, d - 1));
        const GradientColours col(StartColor, EndColor, steps, Balance);
        // The stock DC pen and copy mode are selected for the lines, and both are restored after
        // the loop.
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(DC_PEN));
        const int oldRop = SetROP2(dc, R2_COPYPEN);
        for (int k = 0; k < d; ++k) {
            // A runs along the left edge away from the corner, then along the far edge;
            // B along the near edge, then up (or down) the right edge.
            TPoint a, b;
            if (up) {
                a = k < hh ? TPoint{r.Left, bottom - k} : TPoint{r.Left + k - hh + 1, r.Top};
                b = k < w ? TPoint{r.Left + k, bottom} : TPoint{r.Right - 1, bottom - (k - w + 1)};
            } else {
                a = k < hh ? TPoint{r.Left, r.Top + k} : TPoint{r.Left + k - hh + 1, bottom};
                b = k < w ? TPoint{r.Left + k, r.Top} : TPoint{r.Right - 1, r.Top + (k - w + 1)};
            }
            TeeSetDCPenColor(dc, col.at(k * steps / d));
            MoveToEx(dc, a.X, a.Y, nullptr);
            ::LineTo(dc, b.X, b.Y);
        }
        SetROP2(dc, oldRop);
        SelectObject(dc, oldPen);
        break;
    }
    case gdRadial:
        break;
    }
}
