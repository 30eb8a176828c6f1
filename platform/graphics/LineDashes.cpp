#include "platform/graphics/LineDashes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::metafile {

namespace {

// The part [T0, T1] of the segment from A by D (A + t D, t in [0, 1]) inside R; false when
// none is.
bool ClipSegment(QPointF A, QPointF D, const QRectF& R, qreal& T0, qreal& T1) {
    T0 = 0;
    T1 = 1;
    const auto edge = [&](qreal P, qreal Q) {
        // P t <= Q keeps the point inside this edge.
        if (P == 0) return Q >= 0;
        const qreal t = Q / P;
        if (P < 0)
            T0 = std::max(T0, t);
        else
            T1 = std::min(T1, t);
        return T0 <= T1;
    };
    return edge(-D.x(), A.x() - R.left()) && edge(D.x(), R.right() - A.x()) &&
           edge(-D.y(), A.y() - R.top()) && edge(D.y(), R.bottom() - A.y());
}

// Where a walk along the pattern stands: the element it is in and what is left of it.
struct PatternPlace {
    const QList<qreal>& Pattern;
    qreal Length;
    qsizetype Element = 0;
    qreal Left = 0;
    bool InDash() const { return Element % 2 == 0; }
    // At Distance along the pattern from its start.
    void MoveTo(qreal Distance) {
        qreal into = std::fmod(Distance, Length);
        if (into < 0) into += Length;
        for (Element = 0; Element < Pattern.size() - 1 && into >= Pattern[Element]; ++Element)
            into -= Pattern[Element];
        Left = Pattern[Element] - into;
    }
    void Next() {
        Element = (Element + 1) % Pattern.size();
        Left = Pattern[Element];
    }
};

} // namespace

void VisibleDashes(const QPointF* Points, int Count, const QList<qreal>& Pattern, qreal Offset,
                   const QRectF& Within, const DashSink& Out) {
    qreal length = 0;
    for (qreal p : Pattern)
        length += std::max<qreal>(0, p);
    // A pattern has dashes and gaps in pairs; without a length it draws solid.
    static const QList<qreal> solid{1, 0};
    const bool dashed = length > 0 && Pattern.size() % 2 == 0 &&
                        std::all_of(Pattern.begin(), Pattern.end(), [](qreal p) { return p >= 0; });
    PatternPlace place{dashed ? Pattern : solid, dashed ? length : 1};
    if (!dashed) place.Left = std::numeric_limits<qreal>::infinity();
    QPolygonF dash;
    const auto endDash = [&] {
        if (!dash.isEmpty()) Out(dash);
        dash.clear();
    };
    // Distance along the line at the start of the segment, and whether the walk's place in
    // the pattern is that of the point where the last segment ended.
    qreal along = Offset;
    bool placed = false;
    for (int i = 0; i + 1 < Count; ++i) {
        const QPointF a = Points[i], d = Points[i + 1] - a;
        const qreal segment = std::hypot(d.x(), d.y());
        // A corner of no length changes nothing.
        if (segment == 0) continue;
        qreal t0, t1;
        if (!ClipSegment(a, d, Within, t0, t1) || t1 <= t0) {
            endDash();
            placed = false;
            along += segment;
            continue;
        }
        if (t0 > 0 || !placed) {
            endDash();
            if (dashed) place.MoveTo(along + t0 * segment);
        }
        const qreal end = t1 * segment;
        for (qreal at = t0 * segment; at < end;) {
            const qreal step = std::min(place.Left, end - at);
            if (place.InDash() && dash.isEmpty()) dash << a + d * (at / segment);
            at += step;
            if (!dashed) continue;
            place.Left -= step;
            if (place.Left <= 0) {
                if (place.InDash()) {
                    dash << a + d * (at / segment);
                    endDash();
                }
                place.Next();
            }
        }
        // A dash still drawn at the segment's end goes on round the corner, or ends where
        // the line leaves Within.
        if (!dash.isEmpty()) dash << a + d * t1;
        placed = t1 >= 1;
        if (!placed) endDash();
        along += segment;
    }
    endDash();
}

} // namespace platform::metafile
