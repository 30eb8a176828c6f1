// Shaped text kept for the next frame. A chart draws the same few hundred strings (axis labels,
// point marks, titles) in the same fonts on every frame, and QPainter::drawText shapes each
// string anew each time. The cache keeps the glyph runs of a string laid out in a font, keyed
// by the font's full value, the device's resolution and the string, and draws those glyphs
// where and in the order drawText would: the pixels are the very ones drawText sets. A string
// is laid out for keeping the second time it is drawn; the first time drawText draws it.
//
// Only what lays out the same both ways is cached: a raster painter moved by a translation at most,
// left-to-right layout, a font without drawn lines (underline, overline, strike-out) and text of
// Latin characters without control characters or soft hyphens. Anything else is drawn by
// drawText. Each thread has its own cache (fonts and their glyphs belong to the thread that
// made them), of a bounded number of strings, the least recently drawn dropped first.
#pragma once

#include <QPointF>
#include <QString>

class QPainter;

// Draws s with its baseline's left end at `at`, as p->drawText(at, s) does.
void DrawTextCached(QPainter* p, const QPointF& at, const QString& s);

// Turns the calling thread's cache off (every string drawn by drawText) or back on, and
// empties it: for comparing the two ways of drawing.
void SetTextRunCacheEnabled(bool enabled);
