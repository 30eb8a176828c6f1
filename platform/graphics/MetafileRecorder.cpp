#include "platform/graphics/MetafileRecorder.h"

#include "platform/graphics/GdiObject.h"
#include "platform/graphics/LineDashes.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::metafile {

namespace {

constexpr int kDpi = 96;

// The pen a device context draws with for the same description: a wide pen is geometric,
// with its ends, joins and dashes as long as the canvas makes them; a thin one keeps the
// canvas's dash lengths at a width of one unit, so that a stretched picture widens it.
QPen ToPen(const MetaPen& P) {
    if (P.Style == PS_NULL) return QPen(Qt::NoPen);
    GdiPen gdi;
    gdi.style = DWORD(P.Style >= 0 && P.Style <= PS_NULL ? P.Style : PS_SOLID);
    if (P.Width > 1) gdi.style |= ::PS_GEOMETRIC | DWORD(P.Ends & (PS_ENDCAP_MASK | PS_JOIN_MASK));
    gdi.width = std::max(1, P.Width);
    QPen pen = gdi.MakeQPen(RGB(qRed(P.Color), qGreen(P.Color), qBlue(P.Color)));
    if (pen.widthF() == 0) pen.setWidth(1);
    return pen;
}

// The outlines of a region: each run of rectangles one below the other that overlap
// sideways becomes one polygon (down its left edges, up its right ones). Parts only touch,
// so the polygons cover the region under either fill rule.
QVector<QPolygon> RegionOutline(const QRegion& Region) {
    struct Chain {
        QVector<QPoint> Left, Right;
        int X0, X1, Y1;
    };
    const auto side = [](QVector<QPoint>& Side, int X, int Y0, int Y1) {
        if (!Side.isEmpty() && Side.last().x() == X && Side.last().y() == Y0)
            Side.last().setY(Y1);
        else
            Side << QPoint(X, Y0) << QPoint(X, Y1);
    };
    std::vector<Chain> chains;
    std::vector<size_t> above, band;
    int bandTop = 0;
    bool first = true;
    for (const QRect& q : Region) {
        const int x0 = q.left(), x1 = q.right() + 1, y0 = q.top(), y1 = q.bottom() + 1;
        if (first || y0 != bandTop) {
            above.swap(band);
            band.clear();
            bandTop = y0;
            first = false;
        }
        size_t at = chains.size();
        for (size_t i : above)
            if (chains[i].Y1 == y0 && chains[i].X0 < x1 && x0 < chains[i].X1) {
                at = i;
                break;
            }
        if (at == chains.size()) chains.push_back({});
        Chain& c = chains[at];
        side(c.Left, x0, y0, y1);
        side(c.Right, x1, y0, y1);
        c.X0 = x0;
        c.X1 = x1;
        c.Y1 = y1;
        band.push_back(at);
    }
    QVector<QPolygon> out;
    for (const Chain& c : chains) {
        QPolygon p(c.Left);
        for (qsizetype i = c.Right.size() - 1; i >= 0; --i)
            p << c.Right[i];
        out << p;
    }
    return out;
}

// P is where a thin line from P to Other stops: a thin line is drawn along its longer
// extent, from its smaller end to its larger one, and leaves out its last pixel. A line
// as long across as down may be drawn either way, so either larger end counts.
bool EndsAt(QPoint P, QPoint Other) {
    const int dx = std::abs(P.x() - Other.x()), dy = std::abs(P.y() - Other.y());
    if (dx > dy) return P.x() > Other.x();
    if (dy > dx) return P.y() > Other.y();
    return P.x() >= Other.x() || P.y() >= Other.y();
}

// A line in Pen from At on to Next goes on where Last ends, so that the two draw as one
// polyline: a line series' segments become one record instead of one each. Only thin
// solid pens join: a wide pen would draw mitred corners where the segments leave notches,
// and a dashed one would run its dashes on across the corners instead of starting them
// anew. Nor do lines join where both leave out the pixel they meet at (the bottom of a
// V): a polyline draws its corners.
bool Continues(const MetaShape& Last, const MetaPen& Pen, QPoint At, QPoint Next) {
    if (Last.Kind != ShapeKind::Polyline || !(Last.Pen == Pen) || Pen.Style != PS_SOLID || Pen.Width > 1 ||
        Last.Points.size() < 2)
        return false;
    const QPoint before = Last.Points[Last.Points.size() - 2];
    return Last.Points.last() == At && At != before && At != Next &&
           !(EndsAt(At, before) && EndsAt(At, Next));
}

// Takes every drawing call apart into shapes in device pixels.
// Direct: painted on straight away rather than by playing a recording. A recording keeps
// rectangles, lines and points as the paths Qt's default engine calls make of them, so
// that a drawing painted directly takes those calls the same way and comes out as the same
// shapes.
class ShapeEngine : public QPaintEngine {
public:
    // Frame: the picture's size; an empty one does not bound what is drawn.
    ShapeEngine(std::vector<MetaShape>& Out, bool Direct, QSize Frame)
        : QPaintEngine(AllFeatures), out_(Out), direct_(Direct),
          frame_(Frame.isEmpty() ? QRectF(-1e9, -1e9, 2e9, 2e9) : QRectF(QPointF(0, 0), Frame)) {
        metaPen_ = Pen();
        metaBrush_ = Brush();
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& S) override {
        const QPaintEngine::DirtyFlags f = S.state();
        if (f & DirtyPen) pen_ = S.pen();
        if (f & DirtyBrush) brush_ = S.brush();
        if (f & DirtyTransform) transform_ = S.transform();
        // The formats' pen and brush are worked out once per change, not once per shape: a
        // chart draws hundreds of thousands of shapes with a handful of pens.
        if (f & (DirtyPen | DirtyTransform)) metaPen_ = Pen();
        if (f & DirtyBrush) metaBrush_ = Brush();
        if (f & (DirtyClipEnabled | DirtyClipRegion | DirtyClipPath)) UpdateClip(S);
    }

    void drawRects(const QRectF* Rects, int Count) override {
        if (direct_) return QPaintEngine::drawRects(Rects, Count);
        for (int i = 0; i < Count; ++i) {
            if (transform_.type() <= QTransform::TxScale) {
                MetaShape s = Shape(ShapeKind::Rectangle);
                s.Rect = Box(Rects[i]);
                out_.push_back(std::move(s));
            } else {
                AddPolygon(transform_.map(QPolygonF(Rects[i])), true, Qt::OddEvenFill);
            }
        }
    }
    void drawEllipse(const QRectF& R) override {
        if (transform_.type() <= QTransform::TxScale) {
            // The device context draws an ellipse through the middle of its box's edge
            // pixels; the formats' box has those pixels' outer edges.
            MetaShape s = Shape(ShapeKind::Ellipse);
            s.Rect = Box(R.adjusted(-0.5, -0.5, 0.5, 0.5));
            out_.push_back(std::move(s));
        } else {
            QPainterPath p;
            p.addEllipse(R);
            drawPath(p);
        }
    }
    void drawLines(const QLineF* Lines, int Count) override {
        if (direct_) return QPaintEngine::drawLines(Lines, Count);
        for (int i = 0; i < Count; ++i) {
            const QPointF ends[2] = {Lines[i].p1(), Lines[i].p2()};
            AddPoints(ends, 2, false, Qt::OddEvenFill);
        }
    }
    void drawPolygon(const QPointF* Points, int Count, PolygonDrawMode Mode) override {
        if (Mode == PolylineMode)
            AddPoints(Points, Count, false, Qt::OddEvenFill);
        else
            AddPoints(Points, Count, true, Mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawPath(const QPainterPath& Path) override {
        // Each closed part is a polygon; open parts only have an outline.
        const QList<QPolygonF> parts = Path.toSubpathPolygons(transform_);
        for (const QPolygonF& part : parts) {
            const bool closed = part.size() > 2 && part.isClosed();
            AddPolygon(part, closed || brush_.style() != Qt::NoBrush, Path.fillRule());
        }
    }
    void drawPoints(const QPointF* Points, int Count) override {
        if (direct_) return QPaintEngine::drawPoints(Points, Count);
        for (int i = 0; i < Count; ++i) {
            QPolygonF poly;
            poly << Points[i] << Points[i] + QPointF(1, 0);
            AddPolygon(transform_.map(poly), false, Qt::OddEvenFill);
        }
    }
    void drawTextItem(const QPointF& P, const QTextItem& Item) override {
        const QString text = Item.text();
        if (text.isEmpty()) return;
        MetaShape s = Shape(ShapeKind::Text);
        s.At = transform_.map(P).toPoint();
        const QFont f = Item.font();
        const qreal scale = std::sqrt(std::abs(transform_.determinant()));
        const qreal px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * kDpi / 72.0;
        s.Font.Height = std::max(1, int(std::lround(px * scale)));
        s.Font.Weight = int(f.weight());
        s.Font.Italic = f.italic();
        s.Font.Underline = f.underline();
        s.Font.StrikeOut = f.strikeOut();
        s.Font.Face = f.family();
        const qreal angle = std::atan2(-transform_.m12(), transform_.m11()) * 1800.0 / M_PI;
        s.Font.Escapement = int(std::lround(angle));
        s.TextColor = pen_.color().rgb();
        s.Text = text;
        QFont sized = f;
        sized.setPixelSize(s.Font.Height);
        const QFontMetricsF m(sized);
        for (const QChar c : text)
            s.Dx << int(std::lround(m.horizontalAdvance(c)));
        out_.push_back(std::move(s));
    }
    void drawPixmap(const QRectF& R, const QPixmap& Pm, const QRectF& Sr) override {
        drawImage(R, Pm.toImage(), Sr, Qt::AutoColor);
    }
    void drawImage(const QRectF& R, const QImage& Image, const QRectF& Sr,
                   Qt::ImageConversionFlags) override {
        MetaShape s = Shape(ShapeKind::Bitmap);
        // The whole of an image is kept as it is (shared, not copied): a picture drawn once
        // and let go of, as a translucent layer's is, costs no copy of its pixels.
        const QRect part = Sr.toAlignedRect();
        s.Image = std::make_shared<const QImage>(part == Image.rect() ? Image : Image.copy(part));
        s.Rect = Box(R);
        if (!s.Image->isNull() && s.Rect.right() > s.Rect.left() && s.Rect.bottom() > s.Rect.top())
            out_.push_back(std::move(s));
    }
    void drawTiledPixmap(const QRectF& R, const QPixmap& Pm, const QPointF& Offset) override {
        QImage tiled(R.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        tiled.fill(Qt::transparent);
        QPainter p(&tiled);
        p.drawTiledPixmap(QRectF(QPointF(0, 0), R.size()), Pm, Offset);
        p.end();
        drawImage(R, tiled, QRectF(tiled.rect()), Qt::AutoColor);
    }

private:
    MetaShape Shape(ShapeKind Kind) const {
        MetaShape s;
        s.Kind = Kind;
        s.Pen = metaPen_;
        s.Brush = metaBrush_;
        return s;
    }
    QRect Box(const QRectF& R) const {
        const QRectF m = transform_.mapRect(R);
        const QPoint tl(int(std::lround(m.left())), int(std::lround(m.top())));
        const QPoint br(int(std::lround(m.right())), int(std::lround(m.bottom())));
        // Held as the formats' left, top, right, bottom (right and bottom left out).
        QRect r;
        r.setCoords(tl.x(), tl.y(), br.x(), br.y());
        return r;
    }
    MetaPen Pen() const {
        MetaPen p;
        p.Color = pen_.color().rgb();
        p.Width = std::max(
            1, int(std::lround(pen_.widthF() *
                               (pen_.isCosmetic() ? 1.0 : std::sqrt(std::abs(transform_.determinant()))))));
        switch (pen_.style()) {
        case Qt::NoPen:
            p.Style = PS_NULL;
            break;
        case Qt::DashLine:
            p.Style = PS_DASH;
            break;
        case Qt::DotLine:
            p.Style = PS_DOT;
            break;
        case Qt::DashDotLine:
            p.Style = PS_DASHDOT;
            break;
        case Qt::DashDotDotLine:
            p.Style = PS_DASHDOTDOT;
            break;
        case Qt::CustomDashLine:
            p.Style = DashStyle(pen_.dashPattern());
            break;
        default:
            p.Style = PS_SOLID;
            break;
        }
        if (pen_.brush().style() == Qt::NoBrush) p.Style = PS_NULL;
        if (p.Width > 1) {
            const int cap = pen_.capStyle() == Qt::RoundCap    ? PS_ENDCAP_ROUND
                            : pen_.capStyle() == Qt::SquareCap ? PS_ENDCAP_SQUARE
                                                               : PS_ENDCAP_FLAT;
            const int join = pen_.joinStyle() == Qt::RoundJoin   ? PS_JOIN_ROUND
                             : pen_.joinStyle() == Qt::BevelJoin ? PS_JOIN_BEVEL
                                                                 : PS_JOIN_MITER;
            p.Ends = cap | join;
        }
        return p;
    }
    // The formats' nearest style for a dash pattern (dash, gap, dash, gap, ...): one short
    // dash is dotted, one long dash dashed, two and three dashes dash-dot and dash-dot-dot.
    static int DashStyle(const QList<qreal>& Pattern) {
        const qsizetype dashes = Pattern.size() / 2;
        if (dashes <= 0) return PS_SOLID;
        if (dashes == 1) return Pattern[0] <= 1.5 ? PS_DOT : PS_DASH;
        return dashes == 2 ? PS_DASHDOT : PS_DASHDOTDOT;
    }
    MetaBrush Brush() const {
        MetaBrush b;
        switch (brush_.style()) {
        case Qt::NoBrush:
            b.Style = BS_NULL;
            break;
        case Qt::LinearGradientPattern:
        case Qt::RadialGradientPattern:
        case Qt::ConicalGradientPattern:
            // A gradient becomes its middle colour.
            if (const QGradient* g = brush_.gradient(); g && !g->stops().isEmpty()) {
                const QColor a = g->stops().first().second, z = g->stops().last().second;
                b.Color =
                    qRgb((a.red() + z.red()) / 2, (a.green() + z.green()) / 2, (a.blue() + z.blue()) / 2);
            }
            break;
        case Qt::HorPattern:
        case Qt::VerPattern:
        case Qt::FDiagPattern:
        case Qt::BDiagPattern:
        case Qt::CrossPattern:
        case Qt::DiagCrossPattern: {
            b.Style = BS_HATCHED;
            b.Color = brush_.color().rgb();
            // The formats' hatch numbers (horizontal, vertical, forward and backward
            // diagonal, cross, diagonal cross) in the order of Qt's patterns: horizontal,
            // vertical, cross, backward diagonal, forward diagonal, diagonal cross.
            static const int hatch[] = {HS_HORIZONTAL, HS_VERTICAL,  HS_CROSS,
                                        HS_BDIAGONAL,  HS_FDIAGONAL, HS_DIAGCROSS};
            b.Hatch = hatch[brush_.style() - Qt::HorPattern];
            break;
        }
        case Qt::TexturePattern:
            b.Style = BS_DIBPATTERN;
            b.Pattern = Pattern(brush_.textureImage());
            if (b.Pattern->isNull()) b.Style = BS_NULL;
            break;
        default:
            b.Color = brush_.color().rgb();
            if (brush_.color().alpha() == 0) b.Style = BS_NULL;
            break;
        }
        return b;
    }
    // A texture as the formats' opaque pattern, its transparent parts white as a printed
    // picture's: the one made before while the texture stays the same, so that the brushes
    // of one texture compare equal and the writers make one pattern brush of them.
    std::shared_ptr<const QImage> Pattern(const QImage& Texture) const {
        if (!pattern_ || patternKey_ != Texture.cacheKey()) {
            QImage opaque(Texture.size(), QImage::Format_RGB32);
            opaque.fill(Qt::white);
            if (!opaque.isNull()) {
                QPainter p(&opaque);
                p.drawImage(0, 0, Texture);
            }
            pattern_ = std::make_shared<const QImage>(std::move(opaque));
            patternKey_ = Texture.cacheKey();
        }
        return pattern_;
    }
    void AddPolygon(const QPolygonF& Poly, bool Filled, Qt::FillRule Rule) {
        AddPoints(Poly.constData(), int(Poly.size()), Filled, Rule, false);
    }
    // Points in the painter's coordinates (already in device pixels when not Map).
    void AddPoints(const QPointF* Points, int Count, bool Filled, Qt::FillRule Rule, bool Map = true) {
        if (Count < 2) return;
        const auto at = [&](int I) { return (Map ? transform_.map(Points[I]) : Points[I]).toPoint(); };
        if (!Filled && !out_.empty()) {
            // A line series' next segment goes onto its polyline.
            MetaShape& last = out_.back();
            const QPoint from = at(0), next = at(1);
            if (Continues(last, metaPen_, from, next)) {
                last.Points << next;
                for (int i = 2; i < Count; ++i)
                    last.Points << at(i);
                return;
            }
        }
        if (!Filled && metaPen_.Width > 1 && metaPen_.Style >= PS_DASH && metaPen_.Style <= PS_DASHDOTDOT)
            return AddDashes(Points, Count, Map);
        // Made in its place in the list: a line series draws hundreds of thousands.
        MetaShape& s = out_.emplace_back();
        s.Kind = Filled ? ShapeKind::Polygon : ShapeKind::Polyline;
        s.Pen = metaPen_;
        s.Brush = metaBrush_;
        if (!Filled) s.Brush.Style = BS_NULL;
        s.FillMode = Rule == Qt::WindingFill ? WINDING : ALTERNATE;
        s.Points.resize(Count);
        QPoint* to = s.Points.data();
        for (int i = 0; i < Count; ++i)
            to[i] = at(i);
        if (Filled && s.Points.first() == s.Points.last()) s.Points.removeLast();
    }
    // A wide dashed line as its dashes, each a line of a solid pen of the same width, ends
    // and joins (VisibleDashes says why), made only where the line can be seen: within the
    // clip and the picture, widened by what the pen's ends and joins reach beyond the line.
    void AddDashes(const QPointF* Points, int Count, bool Map) {
        const QPen pen = ToPen(metaPen_);
        const qreal width = pen.widthF(), reach = 2 * width + 2;
        QList<qreal> pattern = pen.dashPattern();
        for (qreal& p : pattern)
            p *= width;
        const QRectF within =
            (clipped_ ? clipBounds_ & frame_ : frame_).adjusted(-reach, -reach, reach, reach);
        QPolygonF line(Count);
        for (int i = 0; i < Count; ++i)
            line[i] = Map ? transform_.map(Points[i]) : Points[i];
        MetaPen solid = metaPen_;
        solid.Style = PS_SOLID;
        // A square end is a flat one half the width further on: written so, it is drawn by
        // readers that leave out ends (wmf2gd) as by those that draw them.
        const bool square = (metaPen_.Ends & PS_ENDCAP_MASK) == PS_ENDCAP_SQUARE;
        MetaPen flat = solid;
        flat.Ends = (solid.Ends & ~PS_ENDCAP_MASK) | PS_ENDCAP_FLAT;
        VisibleDashes(line.constData(), Count, pattern, pen.dashOffset() * width, within,
                      [&](QPolygonF Dash) {
                          const QPointF along = Dash.last() - Dash.first();
                          const bool lengthened = square && !along.isNull();
                          if (lengthened) {
                              Dash.first() += Beyond(Dash[1], Dash[0], width / 2);
                              Dash.last() += Beyond(Dash[Dash.size() - 2], Dash.last(), width / 2);
                          }
                          QPolygon dash;
                          dash.reserve(Dash.size());
                          for (const QPointF& p : Dash)
                              if (dash.isEmpty() || dash.last() != p.toPoint()) dash << p.toPoint();
                          // A dash shorter than a pixel is still the dot its ends make.
                          if (dash.size() == 1) dash << dash.first();
                          AddDash(lengthened ? flat : solid, std::move(dash));
                      });
    }
    // A dash goes into the polylines drawn last when they have its pen: the dashes of a line,
    // and of a line series' segments drawn one after another, are one shape, which a format
    // writes as one record instead of a record a dash (a dotted line has a dot every few
    // pixels). A shape holds a bounded number of them, so that no record grows without end.
    void AddDash(const MetaPen& Pen, QPolygon Dash) {
        constexpr qsizetype kMostDashes = 8192;
        if (out_.empty() || out_.back().Kind != ShapeKind::Polylines || !(out_.back().Pen == Pen) ||
            out_.back().Paths.size() >= kMostDashes) {
            MetaShape& s = out_.emplace_back();
            s.Kind = ShapeKind::Polylines;
            s.Pen = Pen;
            s.Brush = metaBrush_;
            s.Brush.Style = BS_NULL;
        }
        out_.back().Paths << std::move(Dash);
    }
    // The step of Length on from To in the direction from From to To (none when they meet).
    static QPointF Beyond(QPointF From, QPointF To, qreal Length) {
        const QPointF d = To - From;
        const qreal n = std::hypot(d.x(), d.y());
        return n > 0 ? d * (Length / n) : QPointF();
    }
    void UpdateClip(const QPaintEngineState& S) {
        MetaShape reset;
        reset.Kind = ShapeKind::Unclip;
        out_.push_back(reset);
        clipped_ = false;
        const bool enabled = (S.state() & DirtyClipEnabled) ? S.isClipEnabled() : painter()->hasClipping();
        if (!enabled || S.clipOperation() == Qt::NoClip || !painter()->hasClipping()) return;
        // The whole clip in force, in device pixels (the painter keeps each clip call with
        // the transform it was made under, and intersections of several).
        const QPainterPath clip = painter()->combinedTransform().map(painter()->clipPath());
        MetaShape s;
        s.Kind = ShapeKind::Clip;
        const QRectF b = clip.boundingRect();
        clipped_ = true;
        clipBounds_ = b;
        s.Rect.setCoords(int(std::lround(b.left())), int(std::lround(b.top())), int(std::lround(b.right())),
                         int(std::lround(b.bottom())));
        if (clip.isEmpty()) {
            s.Rect = QRect(0, 0, 0, 0);
        } else if (!IsRectangle(clip)) {
            const QTransform t = painter()->combinedTransform();
            if (t.type() <= QTransform::TxScale) {
                // A region (the device context clips by regions): its rows joined into outlines.
                s.Paths = RegionOutline(t.map(painter()->clipRegion()));
                s.FillMode = ALTERNATE;
            } else {
                const QPainterPath outline = clip.simplified();
                for (const QPolygonF& part : outline.toSubpathPolygons()) {
                    QPolygon poly = part.toPolygon();
                    if (poly.size() > 1 && poly.first() == poly.last()) poly.removeLast();
                    if (poly.size() > 2) s.Paths << poly;
                }
                s.FillMode = outline.fillRule() == Qt::WindingFill ? WINDING : ALTERNATE;
            }
            if (!s.Paths.isEmpty()) s.Kind = ShapeKind::ClipPath;
        }
        out_.push_back(s);
    }
    static bool IsRectangle(const QPainterPath& Path) {
        if (Path.elementCount() > 5) return false;
        const QRectF b = Path.boundingRect();
        for (int i = 0; i < Path.elementCount(); ++i) {
            const QPainterPath::Element e = Path.elementAt(i);
            if (e.isCurveTo() || (e.x != b.left() && e.x != b.right()) ||
                (e.y != b.top() && e.y != b.bottom()))
                return false;
        }
        return true;
    }

    std::vector<MetaShape>& out_;
    bool direct_;
    // The picture's area, and the bounds of the clip in force, in device pixels.
    QRectF frame_;
    QRectF clipBounds_;
    bool clipped_ = false;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    MetaPen metaPen_;
    MetaBrush metaBrush_;
    mutable std::shared_ptr<const QImage> pattern_;
    mutable qint64 patternKey_ = 0;
};

class ShapeDevice : public QPaintDevice {
public:
    // Frame: the picture's size (empty when unknown: the device is then a pixel).
    ShapeDevice(std::vector<MetaShape>& Out, QSize Frame, bool Direct)
        : engine_(Out, Direct, Frame), size_(Frame.isEmpty() ? QSize(1, 1) : Frame) {}
    ~ShapeDevice() override = default;
    QPaintEngine* paintEngine() const override { return const_cast<ShapeEngine*>(&engine_); }

protected:
    int metric(PaintDeviceMetric M) const override {
        switch (M) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
        case PdmHeightMM: {
            const QSize mm = ReferenceMillimetres();
            if (!mm.isEmpty()) return M == PdmWidthMM ? mm.width() : mm.height();
            return (M == PdmWidthMM ? size_.width() : size_.height()) * 254 / (kDpi * 10);
        }
        case PdmNumColors:
            return 0x7FFFFFFF;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    ShapeEngine engine_;
    QSize size_;
};

} // namespace

QSize ReferenceMillimetres() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QSizeF mm = screen->physicalSize();
    return {int(std::lround(mm.width())), int(std::lround(mm.height()))};
}

namespace {

// Collapses the clip changes of Out into those in force for something drawn, and joins
// the successive segments of a thin solid pen into polylines.
void CompactShapes(std::vector<MetaShape>& out) {
    // The clip is written where it changes for something drawn: clip changes with nothing
    // drawn between them collapse, and a clip set again as it was (the painter restoring
    // its state) changes nothing. What counts is the clip in force at each drawing, so a
    // clip switched off, something drawn unclipped, and the same clip set again is written
    // as it happened. The list is compacted in place: the shapes kept are the first `kept`
    // ones. The engine records every clip after an unclip, so the unclip and clip written
    // before a drawing never take more places than the recording's own clip changes did.
    std::size_t kept = 0;
    MetaShape wanted, written;
    bool clipWanted = false, clipWritten = false;
    const auto same = [](const MetaShape& A, const MetaShape& B) {
        return A.Kind == B.Kind && A.Rect == B.Rect && A.FillMode == B.FillMode && A.Paths == B.Paths;
    };
    for (std::size_t i = 0; i < out.size(); ++i) {
        MetaShape& s = out[i];
        if (s.Kind == ShapeKind::Unclip) {
            clipWanted = false;
            continue;
        }
        if (s.Kind == ShapeKind::Clip || s.Kind == ShapeKind::ClipPath) {
            wanted = std::move(s);
            clipWanted = true;
            continue;
        }
        if (clipWanted != clipWritten || (clipWanted && !same(wanted, written))) {
            MetaShape& unclip = out[kept++];
            unclip = MetaShape();
            unclip.Kind = ShapeKind::Unclip;
            if (clipWanted) {
                out[kept++] = wanted;
                written = wanted;
            }
            clipWritten = clipWanted;
        }
        if (kept > 0 && s.Kind == ShapeKind::Polyline && s.Points.size() > 1 &&
            Continues(out[kept - 1], s.Pen, s.Points[0], s.Points[1])) {
            QVector<QPoint>& line = out[kept - 1].Points;
            line.append(s.Points.cbegin() + 1, s.Points.cend());
            continue;
        }
        if (kept != i) out[kept] = std::move(s);
        ++kept;
    }
    out.erase(out.begin() + std::ptrdiff_t(kept), out.end());
}

} // namespace

std::vector<MetaShape> MetafileShapes(const QPicture& Picture, QSize Frame) {
    std::vector<MetaShape> out;
    // Some fifty bytes of the recording per shape (a line series' segments), so that the
    // list is not copied as it grows.
    out.reserve(std::size_t(Picture.size() / 48));
    ShapeDevice device(out, Frame, false);
    QPainter p(&device);
    p.drawPicture(0, 0, Picture);
    p.end();
    CompactShapes(out);
    return out;
}

struct ShapeRecorder::Device {
    std::vector<MetaShape> shapes;
    ShapeDevice device;
    explicit Device(QSize Frame) : device(shapes, Frame, true) {}
};

ShapeRecorder::ShapeRecorder(QSize Frame) : device_(std::make_unique<Device>(Frame)) {}
ShapeRecorder::~ShapeRecorder() = default;

QPaintDevice* ShapeRecorder::PaintDevice() const {
    return &device_->device;
}

std::vector<MetaShape> ShapeRecorder::Shapes() {
    std::vector<MetaShape> out = std::move(device_->shapes);
    device_->shapes.clear();
    CompactShapes(out);
    return out;
}

namespace {

QPainterPath ShapePath(const MetaShape& S) {
    QPainterPath p;
    switch (S.Kind) {
    case ShapeKind::Rectangle:
        p.addRect(QRectF(S.Rect.left(), S.Rect.top(), S.Rect.right() - S.Rect.left(),
                         S.Rect.bottom() - S.Rect.top()));
        break;
    case ShapeKind::Ellipse:
        p.addEllipse(QRectF(S.Rect.left(), S.Rect.top(), S.Rect.right() - S.Rect.left(),
                            S.Rect.bottom() - S.Rect.top()));
        break;
    default:
        p.addPolygon(QPolygonF(QPolygon(S.Points)));
        p.closeSubpath();
        p.setFillRule(S.FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        break;
    }
    return p;
}

// Part as one polygon filled by its fill rule, in the brush given and without outline.
void AddPart(const ShapeSink& Out, const QPainterPath& Part, const MetaBrush& Brush) {
    if (Part.isEmpty()) return;
    MetaShape s;
    s.Kind = ShapeKind::Polygon;
    s.Pen.Style = PS_NULL;
    s.Brush = Brush;
    s.FillMode = Part.fillRule() == Qt::WindingFill ? WINDING : ALTERNATE;
    s.Points = Part.toFillPolygon().toPolygon();
    if (s.Points.size() > 1 && s.Points.first() == s.Points.last()) s.Points.removeLast();
    if (s.Points.size() > 2) Out(s);
}

// The pixels of a clip outline, summed over rectangles from its corner, so that a shape
// whose bounds lie well inside the clip is found so without comparing paths (each segment
// of a line series under a clip outline would be).
class ClipPixels {
public:
    void Set(const QPainterPath& Clip) {
        box_ = Clip.boundingRect().toAlignedRect();
        sums_.clear();
        if (box_.isEmpty() || qint64(box_.width()) * box_.height() > 16 * 1024 * 1024) return;
        QImage mask(box_.size(), QImage::Format_Grayscale8);
        mask.fill(0);
        {
            QPainter p(&mask);
            p.translate(-box_.topLeft());
            p.fillPath(Clip, Qt::white);
        }
        const int w = box_.width(), h = box_.height();
        sums_.assign(std::size_t(w + 1) * std::size_t(h + 1), 0);
        for (int y = 0; y < h; ++y) {
            const uchar* row = mask.constScanLine(y);
            quint32 run = 0;
            for (int x = 0; x < w; ++x) {
                run += row[x] ? 1 : 0;
                At(x + 1, y + 1) = At(x + 1, y) + run;
            }
        }
    }
    // Every pixel of Bounds and of a pixel's margin around it is inside.
    bool WellInside(const QRect& Bounds) const {
        if (sums_.empty()) return false;
        const QRect r = Bounds.adjusted(-1, -1, 1, 1).translated(-box_.topLeft());
        if (r.left() < 0 || r.top() < 0 || r.right() >= box_.width() || r.bottom() >= box_.height())
            return false;
        const qint64 n = qint64(At(r.right() + 1, r.bottom() + 1)) - At(r.left(), r.bottom() + 1) -
                         At(r.right() + 1, r.top()) + At(r.left(), r.top());
        return n == qint64(r.width()) * r.height();
    }

private:
    quint32& At(int X, int Y) {
        return sums_[std::size_t(Y) * std::size_t(box_.width() + 1) + std::size_t(X)];
    }
    quint32 At(int X, int Y) const {
        return sums_[std::size_t(Y) * std::size_t(box_.width() + 1) + std::size_t(X)];
    }
    QRect box_;
    // 32 bits hold them: the box has at most 16M pixels.
    std::vector<quint32> sums_;
};

// S under the clip outline Clip: as it is when wholly inside, its part inside when not.
void ClipToPath(const MetaShape& S, const QPainterPath& Clip, const ClipPixels& Inside,
                const ShapeSink& Out) {
    const bool line = S.Kind == ShapeKind::Polyline;
    if (Inside.WellInside(line || S.Kind == ShapeKind::Polygon ? QPolygon(S.Points).boundingRect() : S.Rect))
        return Out(S);
    QPainterPath shape;
    if (line) {
        // A thin solid polyline (a line series' segments joined) crossing the outline goes
        // segment by segment: cutting one long line out of the outline at once costs far
        // more than cutting its segments, and a thin line has no corners to lose.
        if (S.Points.size() > 2 && S.Pen.Style == PS_SOLID && S.Pen.Width <= 1) {
            MetaShape segment = S;
            segment.Points.resize(2);
            for (qsizetype i = 1; i < S.Points.size(); ++i) {
                segment.Points[0] = S.Points[i - 1];
                segment.Points[1] = S.Points[i];
                ClipToPath(segment, Clip, Inside, Out);
            }
            return;
        }
        shape.addPolygon(QPolygonF(QPolygon(S.Points)));
        if (Clip.contains(shape.boundingRect())) return Out(S);
    } else {
        shape = ShapePath(S);
        if (Clip.contains(shape)) return Out(S);
    }
    if (!Clip.intersects(shape.boundingRect())) return;
    if (!line && S.Brush.Style != BS_NULL) AddPart(Out, Clip.intersected(shape), S.Brush);
    if (S.Pen.Style != PS_NULL) {
        // The outline's part inside, as the area its pen covers.
        QPen pen = ToPen(S.Pen);
        pen.setStyle(Qt::SolidLine);
        AddPart(Out, Clip.intersected(QPainterPathStroker(pen).createStroke(shape)),
                MetaBrush{BS_SOLID, S.Pen.Color, 0, {}});
    }
}

// A bitmap under the clip outline Clip: as it is when wholly inside; otherwise at its size
// on the page, what lies outside the outline made transparent (the writer masks it out).
void ClipBitmapToPath(const MetaShape& S, const QPainterPath& Clip, const ClipPixels& Inside,
                      const ShapeSink& Out) {
    if (!S.Image || Inside.WellInside(S.Rect)) return Out(S);
    const QRect box(S.Rect.left(), S.Rect.top(), S.Rect.right() - S.Rect.left(),
                    S.Rect.bottom() - S.Rect.top());
    if (!Clip.intersects(QRectF(box))) return;
    if (qint64(box.width()) * box.height() > 16 * 1024 * 1024) return Out(S);
    QImage cut(box.size(), QImage::Format_ARGB32_Premultiplied), inside(box.size(), QImage::Format_Alpha8);
    if (cut.isNull() || inside.isNull()) return Out(S);
    cut.fill(Qt::transparent);
    inside.fill(Qt::transparent);
    {
        QPainter p(&inside);
        p.translate(-box.topLeft());
        p.fillPath(Clip, Qt::black);
    }
    QPainter p(&cut);
    p.drawImage(cut.rect(), *S.Image);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, inside);
    p.end();
    MetaShape s = S;
    s.Image = std::make_shared<const QImage>(std::move(cut));
    Out(s);
}

} // namespace

void ClipShapesToPaths(const std::vector<MetaShape>& Shapes, const ShapeSink& Out) {
    QPainterPath clip;
    ClipPixels inside;
    bool byPath = false;
    for (const MetaShape& s : Shapes) {
        switch (s.Kind) {
        case ShapeKind::ClipPath: {
            MetaShape bounds;
            bounds.Kind = ShapeKind::Clip;
            bounds.Rect = s.Rect;
            Out(bounds);
            clip = QPainterPath();
            for (const QPolygon& part : s.Paths) {
                clip.addPolygon(QPolygonF(part));
                clip.closeSubpath();
            }
            clip.setFillRule(s.FillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
            inside.Set(clip);
            byPath = true;
            continue;
        }
        case ShapeKind::Clip:
        case ShapeKind::Unclip:
            byPath = false;
            break;
        case ShapeKind::Rectangle:
        case ShapeKind::Ellipse:
        case ShapeKind::Polygon:
        case ShapeKind::Polyline:
            if (!byPath) break;
            ClipToPath(s, clip, inside, Out);
            continue;
        case ShapeKind::Bitmap:
            if (!byPath) break;
            ClipBitmapToPath(s, clip, inside, Out);
            continue;
        default:
            break;
        }
        Out(s);
    }
}

// ---- playing --------------------------------------------------------------------------------

void ShapePlayer::SetPen(const MetaPen& Pen) {
    pen_ = Pen;
}
void ShapePlayer::SetBrush(const MetaBrush& Brush) {
    brush_ = Brush;
}
void ShapePlayer::SetFont(const MetaFont& Font) {
    font_ = Font;
}

namespace {
QBrush ToBrush(const MetaBrush& B) {
    if (B.Style == BS_NULL) return QBrush(Qt::NoBrush);
    if (B.Style == BS_HATCHED) {
        static const Qt::BrushStyle hatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                               Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(QColor::fromRgb(B.Color),
                      B.Hatch >= 0 && B.Hatch <= 5 ? hatch[B.Hatch] : Qt::CrossPattern);
    }
    if ((B.Style == BS_DIBPATTERN || B.Style == BS_DIBPATTERNPT) && B.Pattern && !B.Pattern->isNull())
        return QBrush(*B.Pattern);
    return QBrush(QColor::fromRgb(B.Color));
}
} // namespace

void ShapePlayer::Polyline(const QVector<QPointF>& Points) {
    painter_->setPen(ToPen(pen_));
    painter_->setBrush(Qt::NoBrush);
    painter_->drawPolyline(Points.constData(), int(Points.size()));
}

void ShapePlayer::Polygon(const QVector<QPointF>& Points) {
    painter_->setPen(ToPen(pen_));
    painter_->setBrush(ToBrush(brush_));
    painter_->drawPolygon(Points.constData(), int(Points.size()),
                          fillMode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
}

void ShapePlayer::Rectangle(const QRectF& R) {
    painter_->setPen(ToPen(pen_));
    painter_->setBrush(ToBrush(brush_));
    // The outline runs on the rectangle's inner edge pixels.
    const qreal inset = pen_.Style == PS_NULL ? 0 : 0.5;
    painter_->drawRect(R.adjusted(inset, inset, -inset, -inset));
}

void ShapePlayer::Ellipse(const QRectF& R) {
    painter_->setPen(ToPen(pen_));
    painter_->setBrush(ToBrush(brush_));
    painter_->drawEllipse(R.adjusted(0.5, 0.5, -0.5, -0.5));
}

void ShapePlayer::Text(QPointF At, const QString& Text, const QVector<qreal>& Dx, qreal Scale) {
    // A face name from the file keeps only plain characters (others upset the recording of
    // the font); none means the default face.
    QString face;
    for (const QChar c : font_.Face)
        if (c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'_') face += c;
    QFont f;
    if (!face.trimmed().isEmpty()) f.setFamily(face);
    f.setPixelSize(std::max(1, int(std::lround(std::abs(font_.Height) * Scale))));
    f.setWeight(QFont::Weight(std::clamp(font_.Weight, 100, 900)));
    f.setItalic(font_.Italic);
    f.setUnderline(font_.Underline);
    f.setStrikeOut(font_.StrikeOut);
    painter_->save();
    painter_->setFont(f);
    painter_->setPen(QColor::fromRgb(textColor_));
    painter_->translate(At);
    if (font_.Escapement != 0) painter_->rotate(-font_.Escapement / 10.0);
    const QFontMetricsF m(f);
    // The reference point is the baseline unless the alignment says top (0) or bottom (8).
    qreal y = 0;
    if ((textAlign_ & TA_BASELINE) == TA_BASELINE)
        y = 0;
    else if (textAlign_ & 8)
        y = -m.descent();
    else
        y = m.ascent();
    // Text with right-to-left characters is laid out whole, as the canvas drew it: its letters'
    // order comes from the bidirectional algorithm and a joining script's letters join, which
    // one character at a time from the left, in stored order, would undo.
    const bool laidOutWhole = std::any_of(Text.begin(), Text.end(), [](QChar c) {
        const QChar::Direction d = c.direction();
        return d == QChar::DirR || d == QChar::DirAL || d == QChar::DirRLE || d == QChar::DirRLO ||
               d == QChar::DirRLI;
    });
    if (Dx.size() == Text.size() && !laidOutWhole) {
        qreal x = 0;
        for (int i = 0; i < Text.size(); ++i) {
            painter_->drawText(QPointF(x, y), QString(Text[i]));
            x += Dx[i];
        }
    } else {
        painter_->drawText(QPointF(0, y), Text);
    }
    painter_->restore();
}

void ShapePlayer::Bitmap(const QRectF& Dest, const QImage& Image) {
    if (Image.isNull()) return;
    painter_->drawImage(Dest, Image);
}

void ShapePlayer::Blit(const QRectF& Dest, const QImage& Image, quint32 Rop) {
    if (Rop != SRCAND && Rop != SRCPAINT) return Bitmap(Dest, Image);
    if (Image.isNull()) return;
    painter_->save();
    painter_->setCompositionMode(Rop == SRCAND ? QPainter::RasterOp_SourceAndDestination
                                               : QPainter::RasterOp_SourceOrDestination);
    painter_->drawImage(Dest, Image);
    painter_->restore();
}

void ShapePlayer::IntersectClip(const QRectF& R) {
    painter_->setClipRect(R, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void ShapePlayer::ClipPath(const QPainterPath& Path) {
    QPainterPath p = Path;
    p.setFillRule(fillMode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    painter_->setClipPath(p, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void ShapePlayer::Save() {
    if (saved_.size() > 1000) return;
    saved_.push_back({pen_, brush_, font_, textColor_, textAlign_, bkMode_, fillMode_});
    painter_->save();
}

void ShapePlayer::Restore() {
    if (saved_.empty()) return;
    const State& s = saved_.back();
    pen_ = s.pen;
    brush_ = s.brush;
    font_ = s.font;
    textColor_ = s.textColor;
    textAlign_ = s.textAlign;
    bkMode_ = s.bkMode;
    fillMode_ = s.fillMode;
    saved_.pop_back();
    painter_->restore();
}

// ---- bitmaps --------------------------------------------------------------------------------

QImage ReadDib(const uchar* D, qint64 Size, bool Alpha) {
    const auto u32 = [&](qint64 at) {
        return quint32(D[at]) | (quint32(D[at + 1]) << 8) | (quint32(D[at + 2]) << 16) |
               (quint32(D[at + 3]) << 24);
    };
    const auto u16 = [&](qint64 at) { return quint16(D[at] | (D[at + 1] << 8)); };
    if (!D || Size < 40) return QImage();
    const quint32 headerSize = u32(0);
    if (headerSize < 40 || headerSize > Size) return QImage();
    const qint32 width = qint32(u32(4)), rawHeight = qint32(u32(8));
    const int bits = u16(14);
    const quint32 compression = u32(16);
    quint32 used = u32(32);
    if (width <= 0 || width > 30000 || rawHeight == 0 || rawHeight < -30000 || rawHeight > 30000)
        return QImage();
    if (compression != 0 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32))
        return QImage();
    const int height = std::abs(rawHeight);
    const bool bottomUp = rawHeight > 0;
    const int colors = bits <= 8 ? int(used ? std::min<quint32>(used, 1u << bits) : (1u << bits)) : 0;
    const qint64 paletteAt = headerSize;
    const qint64 bitsAt = paletteAt + qint64(colors) * 4;
    const qint64 stride = ((qint64(width) * bits + 31) / 32) * 4;
    if (bitsAt + stride * height > Size) return QImage();
    const bool alpha = Alpha && bits == 32;
    QImage img(width, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (img.isNull()) return QImage();
    for (int y = 0; y < height; ++y) {
        const uchar* row = D + bitsAt + stride * (bottomUp ? height - 1 - y : y);
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 24) {
                out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
            } else if (alpha) {
                // Premultiplied colours above their alpha are out of range: held to it.
                const int a = row[4 * x + 3];
                out[x] = qRgba(std::min<int>(row[4 * x + 2], a), std::min<int>(row[4 * x + 1], a),
                               std::min<int>(row[4 * x], a), a);
            } else if (bits == 32) {
                out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
            } else {
                int index = 0;
                if (bits == 8)
                    index = row[x];
                else if (bits == 4)
                    index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
                else
                    index = (row[x / 8] >> (7 - x % 8)) & 1;
                if (index >= colors) index = 0;
                const uchar* c = D + paletteAt + 4 * index;
                out[x] = qRgb(c[2], c[1], c[0]);
            }
        }
    }
    return img;
}

namespace {
// The header of a bottom-up bitmap of W x H pixels of Bits bits without a palette, whose
// rows are Stride bytes.
QByteArray DibHeader(int W, int H, int Bits, int Stride) {
    QByteArray out;
    PutU32(out, 40);
    PutU32(out, quint32(W));
    PutU32(out, quint32(H));
    PutU16(out, 1);
    PutU16(out, quint16(Bits));
    PutU32(out, 0);
    PutU32(out, quint32(Stride * H));
    PutU32(out, 3780);
    PutU32(out, 3780);
    PutU32(out, 0);
    PutU32(out, 0);
    return out;
}
} // namespace

QByteArray WriteDib(const QImage& Image) {
    QImage src = Image.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width(), h = src.height();
    const int stride = ((w * 24 + 31) / 32) * 4;
    QByteArray out = DibHeader(w, h, 24, stride);
    const qsizetype header = out.size();
    out.resize(header + qsizetype(stride) * h, '\0');
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* row = reinterpret_cast<uchar*>(out.data()) + header + qsizetype(stride) * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const QRgb c = in[x];
            const int a = qAlpha(c);
            // Transparent parts show white, as on paper.
            row[3 * x] = uchar((qBlue(c) * a + 255 * (255 - a)) / 255);
            row[3 * x + 1] = uchar((qGreen(c) * a + 255 * (255 - a)) / 255);
            row[3 * x + 2] = uchar((qRed(c) * a + 255 * (255 - a)) / 255);
        }
    }
    return out;
}

QByteArray WriteDib32(const QImage& Image) {
    QByteArray out;
    AppendDib32(out, Image);
    return out;
}

namespace {

// Appends Image (32-bit ARGB, either form) as a bottom-up 32-bit device-independent bitmap,
// each pixel's four bytes written by Pixel(in, out) in blue, green, red, alpha order. The
// bitmap is sized without filling: Pixel writes every byte.
template <typename PixelWriter>
void AppendDib32Rows(QByteArray& Out, const QImage& Image, PixelWriter Pixel) {
    const int w = Image.width(), h = Image.height();
    Out += DibHeader(w, h, 32, w * 4);
    const qsizetype bits = Out.size();
    Out.resize(bits + qsizetype(w) * 4 * h);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
        auto* row = reinterpret_cast<uchar*>(Out.data()) + bits + qsizetype(w) * 4 * (h - 1 - y);
        for (int x = 0; x < w; ++x, row += 4)
            Pixel(in[x], row);
    }
}

void PutBgra(uchar* Out, QRgb Colour, uchar Alpha) {
    Out[0] = uchar(qBlue(Colour));
    Out[1] = uchar(qGreen(Colour));
    Out[2] = uchar(qRed(Colour));
    Out[3] = Alpha;
}

} // namespace

void AppendDib32(QByteArray& Out, const QImage& Image) {
    const QImage src = Image.format() == QImage::Format_ARGB32_Premultiplied
                           ? Image
                           : Image.convertToFormat(QImage::Format_ARGB32);
    AppendDib32Rows(Out, src, [](QRgb In, uchar* Row) { PutBgra(Row, In, uchar(qAlpha(In))); });
}

qsizetype BitmapPixels(const std::vector<MetaShape>& Shapes) {
    qsizetype pixels = 0;
    for (const MetaShape& s : Shapes)
        if (s.Kind == ShapeKind::Bitmap && s.Image) pixels += qsizetype(s.Image->width()) * s.Image->height();
    return pixels;
}

namespace {
// Whether a pixel of a layer shows where only opaque or nothing can be drawn: from half its
// opacity on. A part at half transparency is mixed at 127 of 255 (half of 255 rounded down), as
// the screen mixes it, and shows.
bool ShowsOpaque(QRgb Pixel) {
    return qAlpha(Pixel) >= 127;
}
} // namespace

bool HasTransparency(const QImage& Image) {
    if (!Image.hasAlphaChannel()) return false;
    // Both 32-bit formats with alpha keep it in the top byte: they are read as they are.
    const bool direct =
        Image.format() == QImage::Format_ARGB32 || Image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage src = direct ? Image : Image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < src.width(); ++x)
            if (qAlpha(in[x]) != 255) return true;
    }
    return false;
}

std::pair<QImage, QImage> MaskBlits(const QImage& Image) {
    const QImage src = Image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(src.size(), QImage::Format_ARGB32), picture(src.size(), QImage::Format_ARGB32);
    if (mask.isNull() || picture.isNull()) return {};
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* m = reinterpret_cast<QRgb*>(mask.scanLine(y));
        auto* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const bool shows = ShowsOpaque(in[x]);
            m[x] = shows ? qRgba(0, 0, 0, 0) : qRgba(255, 255, 255, 0);
            p[x] = shows ? (in[x] | 0xFF000000u) : qRgba(0, 0, 0, 0);
        }
    }
    return {mask, picture};
}

void AppendMaskBlitDib32(QByteArray& Out, const QImage& Image, bool Mask) {
    const QImage src =
        Image.format() == QImage::Format_ARGB32 ? Image : Image.convertToFormat(QImage::Format_ARGB32);
    AppendDib32Rows(Out, src, [Mask](QRgb In, uchar* Row) {
        const bool shows = ShowsOpaque(In);
        if (Mask) {
            const uchar m = shows ? 0 : 255;
            PutBgra(Row, qRgb(m, m, m), 0);
        } else {
            PutBgra(Row, shows ? In : 0u, shows ? 255 : 0);
        }
    });
}

QImage MaskedPicture(const QImage& Mask, const QImage& Picture) {
    QImage out = Picture.convertToFormat(QImage::Format_ARGB32);
    const QImage mask = (Mask.size() == Picture.size() ? Mask : Mask.scaled(Picture.size()))
                            .convertToFormat(QImage::Format_RGB32);
    if (out.isNull() || mask.isNull()) return out;
    for (int y = 0; y < out.height(); ++y) {
        const auto* m = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* p = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Where the mask keeps what lies under, a black picture adds nothing to it; any
            // other colour there is drawn as the picture's (an OR, nearly).
            const bool light = qGray(m[x]) >= 128;
            p[x] = light && (p[x] & 0xFFFFFFu) == 0 ? 0u : (p[x] | 0xFF000000u);
        }
    }
    return out;
}

// ---- reading bytes --------------------------------------------------------------------------

quint32 ByteReader::U32(qint64 At) {
    if (!Has(At, 4)) {
        failed_ = true;
        return 0;
    }
    const uchar* p = Bytes(At);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 ByteReader::U16(qint64 At) {
    if (!Has(At, 2)) {
        failed_ = true;
        return 0;
    }
    const uchar* p = Bytes(At);
    return quint16(p[0] | (p[1] << 8));
}

float ByteReader::F32(qint64 At) {
    const quint32 v = U32(At);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

} // namespace platform::metafile
