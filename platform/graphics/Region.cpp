// Regions and the clip region of a DC. Regions are in device units; a DC without a clip
// region draws on its whole surface.
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"

#include <QPainterPath>

#include <algorithm>

using namespace platform::detail;

namespace {

// Wraps a copy of r in a new GdiRegion and gives back its handle; every Create function below ends
// here.
HRGN newRegion(const QRegion& r) {
    auto* g = new GdiRegion;
    g->rgn = r;
    return HandleOf(g);
}

// An L shape made of two rectangles has a rectCount of 2 and so counts as COMPLEXREGION. A single
// rectangle counts as SIMPLEREGION.
int complexity(const QRegion& r) {
    if (r.isEmpty()) return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// An unknown mode, or RGN_COPY, gives a back unchanged. CombineRgn and ExtSelectClipRgn handle
// RGN_COPY before calling here.
QRegion combine(const QRegion& a, const QRegion& b, int mode) {
    switch (mode) {
    case RGN_AND:
        return a.intersected(b);
    case RGN_OR:
        return a.united(b);
    case RGN_XOR:
        return a.xored(b);
    case RGN_DIFF:
        return a.subtracted(b);
    default:
        return a;
    }
}

// A nullopt clip means the DC draws on its whole surface. Invalidating dClip marks the DC's clip
// state as changed.
void setClip(HDC DC, std::optional<QRegion> clip) {
    DC->st.clip = std::move(clip);
    DC->Invalidate(DeviceContext::dClip);
}

// The region the DC may draw on now: its clip region, or its whole surface.
QRegion currentArea(HDC DC) {
    if (DC->st.clip) return *DC->st.clip;
    const QSize s = DC->DeviceSize();
    // The std::max keeps a negative device size from making a negative rectangle; it gives an
    // empty region instead.
    return QRegion(0, 0, std::max(0, s.width()), std::max(0, s.height()));
}

QRect logicalToDevice(HDC DC, const QRect& r) {
    // ShapePainter is called before Transform is read, as in GetClipBox and PtVisible, and its
    // result is not used.
    DC->ShapePainter();
    return DC->Transform().mapRect(r);
}

} // namespace

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom) {
    return newRegion(QRegion(NormalRect(Left, Top, Right, Bottom)));
}

HRGN CreateRectRgnIndirect(const TRect* R) {
    return R ? CreateRectRgn(R->Left, R->Top, R->Right, R->Bottom) : nullptr;
}

// The ellipse extents are halved into radii, and negative ones count by their size. The region is
// made from the path's fill polygon, so the corners become straight segments through integer
// points.
HRGN CreateRoundRectRgn(int Left, int Top, int Right, int Bottom, int WidthEllipse, int HeightEllipse) {
    const QRect r = NormalRect(Left, Top, Right, Bottom);
    QPainterPath path;
    path.addRoundedRect(QRectF(r), std::abs(WidthEllipse) / 2.0, std::abs(HeightEllipse) / 2.0);
    return newRegion(QRegion(path.toFillPolygon().toPolygon()));
}

HRGN CreateEllipticRgn(int Left, int Top, int Right, int Bottom) {
    return newRegion(QRegion(NormalRect(Left, Top, Right, Bottom), QRegion::Ellipse));
}

HRGN CreateEllipticRgnIndirect(const TRect* R) {
    return R ? CreateEllipticRgn(R->Left, R->Top, R->Right, R->Bottom) : nullptr;
}

// A null Points or a Count of zero or less gives an empty polygon, and so an empty region. Any
// FillMode other than WINDING fills odd-even.
HRGN CreatePolygonRgn(const TPoint* Points, int Count, int FillMode) {
    QPolygon poly;
    for (int i = 0; Points && i < Count; ++i)
        poly << QPoint(Points[i].X, Points[i].Y);
    return newRegion(QRegion(poly, FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill));
}

int CombineRgn(HRGN Dest, HRGN Src1, HRGN Src2, int Mode) {
    GdiRegion* const dest = Dest.Object();
    const GdiRegion* const a = Src1.Object();
    const GdiRegion* const b = Src2.Object();
    // RGN_COPY needs only Src1, while every other mode also needs Src2. Dest may be one of the
    // sources, because the result is computed in full before it is assigned.
    if (!dest || !a || (Mode != RGN_COPY && !b)) return ERROR;
    dest->rgn = Mode == RGN_COPY ? a->rgn : combine(a->rgn, b->rgn, Mode);
    return complexity(dest->rgn);
}

int OffsetRgn(HRGN Rgn, int X, int Y) {
    GdiRegion* const r = Rgn.Object();
    if (!r) return ERROR;
    r->rgn.translate(X, Y);
    return complexity(r->rgn);
}

BOOL PtInRegion(HRGN Rgn, int X, int Y) {
    const GdiRegion* const r = Rgn.Object();
    return r && r->rgn.contains(QPoint(X, Y));
}

BOOL EqualRgn(HRGN Rgn1, HRGN Rgn2) {
    const GdiRegion* const a = Rgn1.Object();
    const GdiRegion* const b = Rgn2.Object();
    return a && b && a->rgn == b->rgn;
}

int GetRgnBox(HRGN Rgn, TRect* R) {
    const GdiRegion* const r = Rgn.Object();
    if (!r || !R) return ERROR;
    const QRect b = r->rgn.boundingRect();
    *R = {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return complexity(r->rgn);
}

BOOL FillRgn(HDC DC, HRGN Rgn, HBRUSH Brush) {
    const GdiRegion* const region = Rgn.Object();
    const GdiBrush* const brush = Brush.Object();
    if (!DC || !region || !brush) return FALSE;
    QPainter* p = DC->DevicePainter();
    if (!p) return FALSE;
    // The region's rectangles are in device units, so they are filled one by one through the
    // device painter.
    for (const QRect& r : region->rgn)
        p->fillRect(r, DC->MakeQBrush(brush));
    DC->EndDevicePainting();
    return TRUE;
}

int SelectClipRgn(HDC DC, HRGN Rgn) {
    if (!DC) return ERROR;
    // A null region removes the clip, and the call reports SIMPLEREGION.
    if (!Rgn) {
        setClip(DC, std::nullopt);
        return SIMPLEREGION;
    }
    const GdiRegion* const r = Rgn.Object();
    if (!r) return ERROR;
    // The clip holds a copy of the region's rectangles, so later changes to Rgn leave the clip as
    // it is.
    setClip(DC, r->rgn);
    return complexity(r->rgn);
}

int ExtSelectClipRgn(HDC DC, HRGN Rgn, int Mode) {
    if (!DC) return ERROR;
    if (Mode == RGN_COPY) return SelectClipRgn(DC, Rgn);
    const GdiRegion* const region = Rgn.Object();
    if (!region) return ERROR;
    // Without a clip, the current area is the whole surface. So with RGN_DIFF, for example, the
    // clip becomes the surface minus the region.
    const QRegion r = combine(currentArea(DC), region->rgn, Mode);
    setClip(DC, r);
    return complexity(r);
}

int GetClipRgn(HDC DC, HRGN Rgn) {
    GdiRegion* const r = Rgn.Object();
    if (!DC || !r) return -1;
    // The call answers 0 when there is no clip, 1 once the clip is copied into Rgn, and -1 for a
    // missing DC or region.
    if (!DC->st.clip) return 0;
    r->rgn = *DC->st.clip;
    return 1;
}

int GetClipBox(HDC DC, TRect* R) {
    if (!DC || !R) return ERROR;
    const QRegion area = currentArea(DC);
    DC->ShapePainter();
    // The device-unit bounding box is mapped back to logical units through the inverse transform.
    const QRect b = DC->Transform().inverted().mapRect(area.boundingRect());
    *R = {b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return complexity(area);
}

int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
    if (!DC) return ERROR;
    // The rectangle comes in logical units and is mapped to device units before it is intersected
    // with the current area.
    const QRegion r = currentArea(DC).intersected(logicalToDevice(DC, NormalRect(Left, Top, Right, Bottom)));
    setClip(DC, r);
    return complexity(r);
}

int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom) {
    if (!DC) return ERROR;
    const QRegion r = currentArea(DC).subtracted(logicalToDevice(DC, NormalRect(Left, Top, Right, Bottom)));
    setClip(DC, r);
    return complexity(r);
}

int OffsetClipRgn(HDC DC, int X, int Y) {
    if (!DC) return ERROR;
    // Without a clip there is nothing to move, and the call reports SIMPLEREGION.
    if (!DC->st.clip) return SIMPLEREGION;
    QRegion r = *DC->st.clip;
    r.translate(X, Y);
    setClip(DC, r);
    return complexity(r);
}

BOOL PtVisible(HDC DC, int X, int Y) {
    if (!DC) return FALSE;
    DC->ShapePainter();
    // The logical point is mapped to device units, then tested against the clip region or against
    // the whole surface.
    return currentArea(DC).contains(DC->Transform().map(QPoint(X, Y)));
}

BOOL RectVisible(HDC DC, const TRect* R) {
    if (!DC || !R) return FALSE;
    return currentArea(DC).intersects(logicalToDevice(DC, NormalRect(R->Left, R->Top, R->Right, R->Bottom)));
}
