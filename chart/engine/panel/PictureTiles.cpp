#include "chart/engine/panel/PictureTiles.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/panel/DrawnPicture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/PngImage.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The side of a block in pixels, about: whole tiles up to this much.
constexpr int kBlockSide = 512;

// A block's side: as many whole tiles as fit in kBlockSide (one at least), never past the area.
int BlockSide(int Tile, int Area) {
    const long long tiles = std::max(1, kBlockSide / Tile);
    return int(std::min<long long>(Area, tiles * Tile));
}

// The picture as drawn at the top-left corner of a Width x Height image (cut when larger), in
// 32-bit pixels. With Alpha the image starts transparent, so that what the picture leaves out
// (its transparent colour, its alpha) stays out; otherwise it holds the picture's own colours.
QImage OneTile(TGraphic* Graphic, int Width, int Height, bool Alpha) {
    const int w = std::min(Graphic->Width(), Width), h = std::min(Graphic->Height(), Height);
    if (!Alpha)
        if (auto* b = dynamic_cast<TBitmap*>(Graphic))
            return b->Image().copy(0, 0, w, h).convertToFormat(QImage::Format_RGB32);
    QImage start(w, h, QImage::Format_ARGB32);
    start.fill(Alpha ? Qt::transparent : Qt::white);
    TBitmap surface;
    surface.SetImage(start, pf32bit);
    surface.Canvas()->Draw(0, 0, Graphic);
    return surface.Image().convertToFormat(Alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Tile repeated over a Width x Height image from its top-left corner.
QImage Repeated(const QImage& Tile, int Width, int Height) {
    QImage block(Width, Height, Tile.format());
    const int tw = Tile.width(), th = Tile.height();
    constexpr std::size_t bpp = 4;
    for (int y = 0; y < std::min(th, Height); ++y)
        for (int x = 0; x < Width; x += tw)
            std::memcpy(block.scanLine(y) + std::size_t(x) * bpp, Tile.constScanLine(y),
                        std::size_t(std::min(tw, Width - x)) * bpp);
    for (int y = th; y < Height; ++y)
        std::memcpy(block.scanLine(y), block.constScanLine(y - th), std::size_t(Width) * bpp);
    return block;
}

enum class TBlockKind { Copied, Blended, OnDepthPlane };

// The graphic a block is drawn with: an opaque block copied as a plain bitmap is, one with
// transparent pixels blended by its alpha (what is transparent leaves the area as it was), and
// onto the depth plane as the bitmap that plane takes.
std::unique_ptr<TGraphic> BlockGraphic(const QImage& Pixels, TBlockKind Kind) {
    if (Kind != TBlockKind::Blended) {
        auto b = std::make_unique<TBitmap>();
        b->SetImage(Pixels, Kind == TBlockKind::Copied ? pfDevice : pf32bit);
        return b;
    }
    auto png = std::make_unique<TPngImage>();
    png->Bitmap()->SetImage(Pixels, pf32bit);
    return png;
}

// Tiles onto the depth plane of a canvas over pixels: the tile as the brush that fills the
// area's projection, mapped as the projection maps the plane (a projective map, perspective
// included), so that the paint costs the pixels the area covers whatever the tile's size, as
// the picture stretched does. False where the canvas does not draw onto pixels (a recorded
// metafile, a printer): there the tiles go onto the plane as cells, block by block.
bool TilesAsBrush(TCanvas3D* Canvas, const TRect& Area, TGraphic* Graphic, int Z) {
    HDC dc = Canvas->Handle();
    if (!dc || !dc->Image()) return false;
    const int aw = Area.Right - Area.Left, ah = Area.Bottom - Area.Top;
    const TPoint corners[4] = {Canvas->Calculate3DPosition(Area.Left, Area.Top, Z),
                               Canvas->Calculate3DPosition(Area.Right, Area.Top, Z),
                               Canvas->Calculate3DPosition(Area.Right, Area.Bottom, Z),
                               Canvas->Calculate3DPosition(Area.Left, Area.Bottom, Z)};
    QPolygonF projected;
    for (const TPoint& c : corners)
        projected << QPointF(c.X, c.Y);
    QTransform onPlane;
    const QPolygonF plane{QPointF(Area.Left, Area.Top), QPointF(Area.Right, Area.Top),
                          QPointF(Area.Right, Area.Bottom), QPointF(Area.Left, Area.Bottom)};
    if (!QTransform::quadToQuad(plane, projected, onPlane)) return false;
    QPainter* p = dc->ShapePainter();
    if (!p) return false;
    // The part of a tile larger than the area is all that shows.
    QBrush brush(OneTile(Graphic, aw, ah, false));
    brush.setTransform(QTransform::fromTranslate(Area.Left, Area.Top) * onPlane);
    QPainterPath outline;
    outline.addPolygon(projected);
    outline.closeSubpath();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->fillPath(outline, brush);
    dc->Invalidate(DeviceContext::dRop);
    return true;
}

} // namespace

void DrawPictureTiles(TCanvas3D* Canvas, const TRect& Area, TGraphic* Graphic, int Z, bool OnDepthPlane) {
    const int w = Graphic->Width(), h = Graphic->Height();
    const int aw = Area.Right - Area.Left, ah = Area.Bottom - Area.Top;
    if (w <= 0 || h <= 0 || aw <= 0 || ah <= 0) return;
    if (OnDepthPlane && TilesAsBrush(Canvas, Area, Graphic, Z)) return;
    const int bw = BlockSide(w, aw), bh = BlockSide(h, ah);
    const QImage tile = OneTile(Graphic, bw, bh, !OnDepthPlane);
    const TBlockKind kind = OnDepthPlane         ? TBlockKind::OnDepthPlane
                            : OpaquePixels(tile) ? TBlockKind::Copied
                                                 : TBlockKind::Blended;
    const QImage block = Repeated(tile, bw, bh);
    // The whole block, and the blocks cut at the right edge, the bottom edge and the corner.
    const int cutW = aw % bw, cutH = ah % bh;
    std::unique_ptr<TGraphic> pieces[2][2];
    auto piece = [&](bool cutX, bool cutY) {
        auto& p = pieces[cutX][cutY];
        if (!p) {
            const int pw = cutX ? cutW : bw, ph = cutY ? cutH : bh;
            p = BlockGraphic(pw == bw && ph == bh ? block : block.copy(0, 0, pw, ph), kind);
        }
        return p.get();
    };
    for (int y = 0; y < ah; y += bh)
        for (int x = 0; x < aw; x += bw) {
            TGraphic* g = piece(x + bw > aw, y + bh > ah);
            const int left = Area.Left + x, top = Area.Top + y;
            if (OnDepthPlane)
                Canvas->StretchDraw(TRect{left, top, left + g->Width(), top + g->Height()}, g, Z, cpZ);
            else
                Canvas->Draw(left, top, g);
        }
}
