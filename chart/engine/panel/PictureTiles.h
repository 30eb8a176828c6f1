// A picture repeated over an area in a few drawing calls. The picture is drawn once into a block
// of whole tiles of about half a megapixel, and the block is drawn over the area, cut at the
// area's right and bottom edges. Drawing the picture once per tile would cost a drawing call, and
// whatever the picture needs to be drawn, per tile: two million of them for a one-pixel picture
// over a screen. Onto the depth plane of a canvas over pixels the tile is instead the brush of
// the plane's projection, which costs the pixels covered, as the picture stretched there does.
#pragma once

class TCanvas3D;
class TGraphic;
struct TRect;

// Tiles Graphic over Area from Area's top-left corner, nothing past its edges. Drawn on the
// canvas' plane, or, with OnDepthPlane, onto the depth plane at Z (the picture's colours without
// transparency, as a picture stretched onto that plane is drawn).
void DrawPictureTiles(TCanvas3D* Canvas, const TRect& Area, TGraphic* Graphic, int Z, bool OnDepthPlane);
