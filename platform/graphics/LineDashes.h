// The dashes of a wide dashed line as the centre lines of its dashes: a metafile writes
// each with a solid pen of the line's width, ends and joins, so that every reader draws the
// dashes the canvas drew (readers make dashes of their own lengths from a dashed pen) and
// strokes them as it strokes a solid line (an outline of a dash's area would overlap itself
// where ends and joins meet, and readers that fill by the even-odd rule draw holes there).
// Only the dashes near a rectangle are made: a line of a zoomed chart runs far outside what
// is shown, and what is shown is all a file should hold.
#pragma once

#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <functional>

namespace platform::metafile {

using DashSink = std::function<void(const QPolygonF&)>;

// Hands Out the centre line of each dash of the polyline Points (Count of them) drawn with
// Pattern (dash, gap, dash, gap, ... lengths along the line) from Offset into the pattern on,
// that has a part inside Within. The pattern runs on across the corners, and over what lies
// outside Within, so that a dash inside is where it is on the whole line; a dash is cut where
// the line leaves Within (so Within should take in what the pen's ends and joins add around
// what is shown). A dash over a corner holds the corner. A pattern of no length draws solid.
void VisibleDashes(const QPointF* Points, int Count, const QList<qreal>& Pattern, qreal Offset,
                   const QRectF& Within, const DashSink& Out);

} // namespace platform::metafile
