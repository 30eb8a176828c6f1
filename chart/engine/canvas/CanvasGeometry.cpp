/*
 * Geometry and colour helpers for the chart canvas, with the settings it reads. Rectangles are
 * normalised and bounded; polygons are tested for containment and reduced to their convex hull,
 * which sorts the points by angle around a pivot and then drops inward turns. Arrows are laid out
 * in a frame rotated along their shaft. Colours are darkened or brightened channel by channel. The
 * globals are defaults and hooks that other canvas code reads.
 */
#include "chart/engine/canvas/CanvasGeometry.h"

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <climits>

ORVO_IMPLEMENT_ENUM_TYPE(TPenEndStyle, "esRound", "esSquare", "esFlat")
ORVO_IMPLEMENT_ENUM_TYPE(TGradientDirection, "gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft",
                         "gdFromCenter", "gdFromTopLeft", "gdFromBottomLeft", "gdRadial", "gdDiagonalUp",
                         "gdDiagonalDown")

int TeeDefaultConePercent = 0;
bool TeeCheckPenWidth = false;
Byte DarkerColorQuantity = 128;
Byte DarkColorQuantity = 64;
bool IsWindowsNT = true;
int GetDefaultFontSize = 8;
String GetDefaultFontName = QStringLiteral("Arial");
TStrings* TeeCustomEditColors = nullptr;
Byte TeeFontAntiAlias = ANTIALIASED_QUALITY;
int TeeNumCylinderSides = 16;
TTeeGradientRotate TeeGradientRotate = nullptr;
TTeeSetDCColor TeeSetDCBrushColor = &SetDCBrushColor;
TTeeSetDCColor TeeSetDCPenColor = &SetDCPenColor;
bool TeeAlphaBlendAvailable = true;

// Swaps the edges so that Left <= Right and Top <= Bottom: {5,1,2,4} becomes {2,1,5,4}.
TRect OrientRectangle(const TRect& R) {
    TRect r = R;
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    return r;
}

TRect PolygonBounds(std::span<const TPoint> Points) {
    if (Points.empty()) return TeeZeroRect;
    TRect r{Points[0].X, Points[0].Y, Points[0].X, Points[0].Y};
    for (const TPoint& p : Points.subspan(1)) {
        r.Left = std::min(r.Left, p.X);
        r.Right = std::max(r.Right, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

// Bounds of the first NumPoints points, with Right and Bottom one past the largest coordinate.
// NumPoints is clamped to the span, so (2,3),(5,1) gives {2,1,6,4}, and zero points give
// TeeZeroRect unchanged.
TRect RectFromPolygon(std::span<const TPoint> Points, int NumPoints) {
    const int n = std::clamp(NumPoints, 0, int(Points.size()));
    TRect r = PolygonBounds(Points.first(std::size_t(n)));
    if (n > 0) {
        ++r.Right;
        ++r.Bottom;
    }
    return r;
}

// True when every point of A lies inside B by the even-odd rule, counting the crossings of a ray
// running to the left. An empty A is always inside, and an empty B holds only an empty A.
bool PolygonInPolygon(std::span<const TPoint> A, std::span<const TPoint> B) {
    if (B.empty()) return A.empty();
    for (const TPoint& p : A) {
        bool inside = false;
        std::size_t j = B.size() - 1;
        for (std::size_t i = 0; i < B.size(); j = i++) {
            const TPoint& bi = B[i];
            const TPoint& bj = B[j];
            const bool spans = (bi.Y <= p.Y && p.Y < bj.Y) || (bj.Y <= p.Y && p.Y < bi.Y);
            // Only edges that straddle p.Y get here, so bj.Y != bi.Y and the division is defined.
            if (spans && p.X <= double(bj.X - bi.X) * (p.Y - bi.Y) / double(bj.Y - bi.Y) + bi.X)
                inside = !inside;
        }
        if (!inside) return false;
    }
    return true;
}

bool TeeCull(TPoint P0, TPoint P1, TPoint P2) {
    // Differences of two ints fit 33 bits, so their products need more than 64: compare the
    // two products exactly instead of subtracting them.
    const Int64 dx0 = Int64(P0.X) - P1.X, dy0 = Int64(P0.Y) - P1.Y;
    const Int64 dx2 = Int64(P2.X) - P1.X, dy2 = Int64(P2.Y) - P1.Y;
    __extension__ typedef __int128 Wide;
    return Wide(dx0) * dy2 < Wide(dx2) * dy0;
}

// Steps back Distance from To along the line toward From. From (0,0) to (3,4) with Distance 5
// gives cos 0.6 and sin 0.8, so the result is (0,0).
TPoint PointAtDistance(TPoint From, TPoint To, int Distance) {
    // Points anywhere in the int range: differences and sums are worked out wide and the
    // result held once.
    if (From.X == To.X)
        return {To.X, CheckedInt(To.Y < From.Y ? Int64(To.Y) + Distance : Int64(To.Y) - Distance)};
    const double a = std::atan2(double(To.Y) - From.Y, double(To.X) - From.X);
    return {CheckedInt(To.X - Round(std::cos(a) * Distance)),
            CheckedInt(To.Y - Round(std::sin(a) * Distance))};
}

// Builds a frame whose U axis runs along the arrow; dy is flipped because screen Y grows downward.
// A zero length leaves the frame unset. The head's depth is capped at the shaft's length, so UHead
// never passes back beyond UFrom.
TArrowFrame::TArrowFrame(TPoint From, TPoint To, int HeadHeight) {
    const double dx = To.X - From.X;
    const double dy = From.Y - To.Y;
    Length = TeeDistance(dy, dx);
    if (Length == 0) return;
    const double h = std::min<double>(HeadHeight, double(RoundPx(Length)));
    Sin = dy / Length;
    Cos = dx / Length;
    UFrom = From.X * Cos - From.Y * Sin;
    UTo = To.X * Cos - To.Y * Sin;
    VTo = To.X * Sin + To.Y * Cos;
    UHead = UTo - h;
}

// Inverts the rotation made in the constructor, turning (U,V) frame coordinates back into canvas
// pixels.
TPoint TArrowFrame::At(double U, double V) const {
    return TPoint{RoundPx(U * Cos + V * Sin), RoundPx(-U * Sin + V * Cos)};
}

void TeeSetBitmapSize(TBitmap* Bitmap, int Width, int Height) {
    Bitmap->SetSize(Width, Height);
}

namespace {

// Sorts key ascending over [lo,hi] and swaps the points in step, so each point keeps its key.
void sortByKey(TPointArray& p, std::vector<float>& key, int lo, int hi) {
    // Quicksort on the middle key; equal keys may change places.
    int i = lo, j = hi;
    const float mid = key[std::size_t((lo + hi) / 2)];
    while (i <= j) {
        while (key[std::size_t(i)] < mid)
            ++i;
        while (key[std::size_t(j)] > mid)
            --j;
        if (i <= j) {
            std::swap(key[std::size_t(i)], key[std::size_t(j)]);
            std::swap(p[std::size_t(i)], p[std::size_t(j)]);
            ++i;
            --j;
        }
    }
    if (lo < j) sortByKey(p, key, lo, j);
    if (i < hi) sortByKey(p, key, i, hi);
}

} // namespace

bool ConvexHull(TPointArray& Points) {
    const int n = int(Points.size());
    // Three points are taken as their own hull and left in place; fewer make no hull.
    if (n == 3) return true;
    if (n < 3) return false;
    // The pivot is the topmost point, the rightmost of those. Seeding the search with the
    // first point (not with a far-away sentinel) finds it whatever the coordinates.
    int pivotIndex = 0;
    for (int i = 1; i < n; ++i) {
        const TPoint& p = Points[std::size_t(i)];
        const TPoint& q = Points[std::size_t(pivotIndex)];
        if (p.Y < q.Y || (p.Y == q.Y && p.X > q.X)) pivotIndex = i;
    }
    const TPoint pivot = Points[std::size_t(pivotIndex)];
    // The pivot leaves the array by swapping with the last point, so the other points lose their
    // order before the sort.
    Points[std::size_t(pivotIndex)] = Points.back();
    Points.pop_back();

    std::vector<float> key(Points.size());
    for (std::size_t i = 0; i < Points.size(); ++i) {
        const float dx = float(pivot.X - Points[i].X);
        const float dy = float(pivot.Y - Points[i].Y);
        const float d = std::sqrt(dx * dx + dy * dy);
        // The key is the cosine of the angle from the pivot. Points at the pivot's own place get
        // 0.
        key[i] = d == 0 ? 0.0f : dx / d;
    }
    if (!Points.empty()) sortByKey(Points, key, 0, int(Points.size()) - 1);

    // Walk the points in angle order; a point where the outline does not turn the
    // hull's way lies inside and is dropped, and its predecessor is looked at again.
    int i = 1;
    while (i < int(Points.size())) {
        const TPoint prev = Points[std::size_t(i - 1)];
        const TPoint next = i + 1 < int(Points.size()) ? Points[std::size_t(i + 1)] : pivot;
        const TPoint cur = Points[std::size_t(i)];
        const Int64 cross =
            Int64(prev.X - cur.X) * (next.Y - cur.Y) - Int64(next.X - cur.X) * (prev.Y - cur.Y);
        // Only a strictly negative turn is kept, so collinear points are dropped too.
        if (cross < 0) {
            ++i;
        } else {
            Points.erase(Points.begin() + i);
            i = std::max(1, i - 1);
        }
    }
    // The pivot goes back on the end, closing the sorted outline.
    Points.push_back(pivot);
    return true;
}

// Subtracts HowMuch from each channel, stopping at 0: (200,100,50) darkened by 64 gives
// (136,36,0).
TColor ApplyDark(TColor Color, Byte HowMuch) {
    const TColor c = ColorToRGB(Color);
    auto dark = [HowMuch](int v) { return v > HowMuch ? v - HowMuch : 0; };
    return TColor(RGB(Byte(dark(c & 0xFF)), Byte(dark((c >> 8) & 0xFF)), Byte(dark((c >> 16) & 0xFF))));
}

// Adds HowMuch to each channel, capped at 255.
TColor ApplyBright(TColor Color, Byte HowMuch) {
    const TColor c = ColorToRGB(Color);
    auto bright = [HowMuch](int v) { return std::min(255, v + HowMuch); };
    return TColor(RGB(Byte(bright(c & 0xFF)), Byte(bright((c >> 8) & 0xFF)), Byte(bright((c >> 16) & 0xFF))));
}
