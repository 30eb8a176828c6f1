// The small pictures of series types and tools in the editor's lists (the series list, the
// tools page and gallery, the series page): the bitmap resource named after the class when
// the program has one, otherwise a picture drawn from the class and kept for the next row.
#pragma once

class TBitmap;
class TCanvas;
class TObject;

// Size of every drawn picture, in pixels.
inline constexpr int TeeEditorIconSize = 16;

// Fills Bitmap with the picture of Element's class: its bitmap resource, or for a series a
// sample of its type drawn by the series class itself, for a tool a sign of the kind of
// tool (series, axis or other). False for anything else.
bool TeeGetEditorIcon(TObject* Element, TBitmap* Bitmap);
// Draws that picture at (Left, Top); nothing when there is none.
void TeeDrawEditorIcon(TCanvas* Canvas, TObject* Element, int Left, int Top);
