#include "platform/graphics/PixelRuns.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_map>
#include <vector>

std::optional<RunTarget> RunTarget::For(QImage* image, const std::optional<QRegion>& clip) {
    if (!image || image->isNull()) return std::nullopt;
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return std::nullopt;
    }
    RunTarget t;
    // The painter on the image keeps it unshared, so its pixels are written in place.
    t.bits_ = const_cast<std::uint8_t*>(std::as_const(*image).constBits());
    t.stride_ = image->bytesPerLine();
    const QRect all = image->rect();
    if (!clip) {
        t.rects_.push_back(all);
        t.bounds_ = all;
        return t;
    }
    for (const QRect& r : *clip) {
        const QRect on = r & all;
        if (on.isEmpty()) continue;
        t.rects_.push_back(on);
        t.bounds_ |= on;
    }
    return t;
}

void RunTarget::Paint(QPoint at, const PixelRuns& runs, const QRgb ink[2], bool xorInk) const {
    // A copy sets the opaque colour; XOR leaves the alpha byte as it is.
    const QRgb put[2] = {xorInk ? ink[0] & 0xFFFFFFu : ink[0] | 0xFF000000u,
                         xorInk ? ink[1] & 0xFFFFFFu : ink[1] | 0xFF000000u};
    for (const PixelRun& run : runs) {
        const int y = at.y() + run.y;
        if (y < bounds_.top() || y > bounds_.bottom()) continue;
        const int x0 = at.x() + run.x0, x1 = at.x() + run.x1;
        auto* row = reinterpret_cast<QRgb*>(bits_ + y * stride_);
        const QRgb c = put[run.ink];
        for (const QRect& r : rects_) {
            if (y < r.top() || y > r.bottom()) continue;
            const int a = std::max(x0, r.left()), b = std::min(x1, r.right());
            if (xorInk)
                for (int x = a; x <= b; ++x)
                    row[x] ^= c;
            else
                for (int x = a; x <= b; ++x)
                    row[x] = c;
        }
    }
}

namespace {

struct LineKey {
    std::uint64_t pen;
    int dx, dy;
    bool gaps;
    bool operator==(const LineKey&) const = default;
};
struct LineKeyHash {
    std::size_t operator()(const LineKey& k) const {
        std::uint64_t h = k.pen * 0x9E3779B97F4A7C15ull;
        h ^= (std::uint64_t(std::uint32_t(k.dx)) << 32 | std::uint32_t(k.dy)) + 0x7F4A7C159E3779B9ull +
             (h << 6);
        return std::size_t(h ^ (h >> 29) ^ std::uint64_t(k.gaps));
    }
};

// Lines kept: up to this many pixels along, or this area of box for slanted ones, and this
// area of the image a line is drawn into once (its box grown by the pen on every side).
constexpr int kMaxLineLength = 4096;
constexpr int kMaxLineArea = 64 * 64;
constexpr std::int64_t kMaxLineImageArea = 4096 * 128;
constexpr std::size_t kMaxLines = 4096;

// The room left around a shape's box for the caps and joins of the pen.
std::int64_t PenMargin(const GdiPen& pen) {
    return std::int64_t(pen.width) + 2;
}

// The pixels of the image a shape of that box is drawn into with the pen, worked out wide:
// a pen may be any width.
std::int64_t ImageArea(std::int64_t width, std::int64_t height, const GdiPen& pen) {
    const std::int64_t room = 2 * PenMargin(pen) + 1;
    return (width + room) * (height + room);
}

constexpr QRgb kPenInk = 0xFFFF0000u;
constexpr QRgb kGapInk = 0xFF0000FFu;

LineShape ShapeOf(const QImage& img, QPoint from);

LineShape RenderLine(const GdiPen& gdiPen, QPoint delta, bool opaqueGaps) {
    const QPen pen = gdiPen.MakeQPen(0);
    const int m = int(PenMargin(gdiPen));
    const QPoint from(m + std::max(0, -delta.x()), m + std::max(0, -delta.y()));
    QImage img(std::abs(delta.x()) + 2 * m + 1, std::abs(delta.y()) + 2 * m + 1,
               QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen ink = pen;
        ink.setColor(QColor::fromRgba(kPenInk));
        p.setPen(ink);
        if (opaqueGaps) {
            p.setBackgroundMode(Qt::OpaqueMode);
            p.setBackground(QColor::fromRgba(kGapInk));
        }
        p.drawLine(from, from + delta);
    }
    return ShapeOf(img, from);
}

// The runs of what was drawn on img (transparent elsewhere), relative to the anchor `from`.
LineShape ShapeOf(const QImage& img, QPoint from) {
    LineShape shape;
    PixelRuns& runs = shape.runs;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width();) {
            const QRgb c = row[x];
            int end = x;
            while (end + 1 < img.width() && row[end + 1] == c)
                ++end;
            if (c != 0)
                runs.push_back({std::int16_t(y - from.y()), std::int16_t(x - from.x()),
                                std::int16_t(end - from.x()), std::uint8_t(c == kPenInk ? 0 : 1)});
            if (c != 0) shape.box |= QRect(x - from.x(), y - from.y(), end - x + 1, 1);
            x = end + 1;
        }
    }
    return shape;
}

// A polyline met before: its points relative to the first, the pen, and its runs once made.
struct PolylineEntry {
    std::uint64_t pen;
    std::vector<QPoint> points;
    std::optional<LineShape> shape;
};

// Polylines kept: their number, and the most points and the largest box of one with the
// pen's room around it (drawn once into an image of that size).
constexpr std::size_t kMaxPolylines = 64;
constexpr int kMaxPolylinePoints = 16384;
constexpr int kMaxPolylineSide = 4096;
constexpr std::int64_t kMaxPolylineImageArea = 2048 * 2048;

LineShape RenderPolyline(const GdiPen& gdiPen, const std::vector<QPoint>& points) {
    QRect bounds;
    for (const QPoint& at : points)
        bounds |= QRect(at, QSize(1, 1));
    const int m = int(PenMargin(gdiPen));
    const QPoint from = QPoint(m, m) - bounds.topLeft();
    QImage img(bounds.width() + 2 * m + 1, bounds.height() + 2 * m + 1, QImage::Format_ARGB32_Premultiplied);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen ink = gdiPen.MakeQPen(0);
        ink.setColor(QColor::fromRgba(kPenInk));
        p.setPen(ink);
        p.translate(from);
        p.drawPolyline(points.data(), int(points.size()));
    }
    return ShapeOf(img, from);
}

} // namespace

const LineShape* LineRuns(const GdiPen& pen, QPoint delta, bool opaqueGaps) {
    const int w = std::abs(delta.x()), h = std::abs(delta.y());
    if (std::max(w, h) > kMaxLineLength || (w > 0 && h > 0 && w * h > kMaxLineArea)) return nullptr;
    if (ImageArea(w, h, pen) > kMaxLineImageArea) return nullptr;
    thread_local std::unordered_map<LineKey, LineShape, LineKeyHash> lines;
    // The pen's shape is its style bits and width; the colour is the caller's.
    const LineKey key{std::uint64_t(pen.style) << 32 | std::uint32_t(pen.width), delta.x(), delta.y(),
                      opaqueGaps};
    if (auto it = lines.find(key); it != lines.end()) return &it->second;
    if (lines.size() >= kMaxLines) lines.clear();
    return &lines.emplace(key, RenderLine(pen, delta, opaqueGaps)).first->second;
}

const LineShape* PolylineRuns(const GdiPen& pen, const QPoint* points, int count) {
    if (count < 2 || count > kMaxPolylinePoints) return nullptr;
    thread_local std::unordered_map<std::size_t, PolylineEntry> polylines;
    const std::uint64_t penKey = std::uint64_t(pen.style) << 32 | std::uint32_t(pen.width);
    std::vector<QPoint> relative(static_cast<std::size_t>(count));
    std::size_t hash = std::size_t(penKey * 0x9E3779B97F4A7C15ull);
    // The extent is worked out wide: the points may be anywhere in the int range.
    std::int64_t left = 0, right = 0, top = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
        const std::int64_t x = std::int64_t(points[i].x()) - points[0].x();
        const std::int64_t y = std::int64_t(points[i].y()) - points[0].y();
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (right - left + 2 * PenMargin(pen) >= kMaxPolylineSide ||
            bottom - top + 2 * PenMargin(pen) >= kMaxPolylineSide)
            return nullptr;
        const QPoint at{static_cast<int>(x), static_cast<int>(y)};
        relative[std::size_t(i)] = at;
        hash = (hash ^ (std::size_t(std::uint32_t(at.x())) << 32 | std::uint32_t(at.y()))) * 0x100000001B3ull;
    }
    if (ImageArea(right - left, bottom - top, pen) > kMaxPolylineImageArea) return nullptr;
    auto it = polylines.find(hash);
    if (it == polylines.end() || it->second.pen != penKey || it->second.points != relative) {
        // Seen for the first time: drawn by the painter; made into runs when drawn again.
        if (polylines.size() >= kMaxPolylines) polylines.clear();
        polylines.insert_or_assign(hash, PolylineEntry{penKey, std::move(relative), std::nullopt});
        return nullptr;
    }
    PolylineEntry& entry = it->second;
    if (!entry.shape) entry.shape = RenderPolyline(pen, entry.points);
    return &*entry.shape;
}
