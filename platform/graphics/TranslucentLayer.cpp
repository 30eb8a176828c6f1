#include "platform/graphics/TranslucentLayer.h"

#include "platform/graphics/DeviceContext.h"

#include <algorithm>
#include <utility>

namespace {

// Moves the state of From onto To, whose device lies Shift away in device units: the
// same selected objects, colours and modes, the viewport origin and the clip region
// moved with the device.
void MoveState(DeviceContext& From, DeviceContext& To, QPoint Shift) {
    DeviceContext::State s = From.st;
    To.SelectPen(s.pen);
    To.SelectBrush(s.brush);
    To.SelectFont(s.font);
    s.viewportOrg += Shift;
    if (s.clip) s.clip = s.clip->translated(Shift);
    To.st = s;
    To.Invalidate(DeviceContext::dAll);
}

// The smallest rectangle holding Image's pixels that are not wholly transparent.
QRect Drawn(const QImage& Image) {
    int l = Image.width(), t = Image.height(), r = -1, b = -1;
    for (int y = 0; y < Image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(Image.constScanLine(y));
        for (int x = 0; x < Image.width(); ++x)
            if (qAlpha(row[x]) != 0) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    }
    return r < 0 ? QRect() : QRect(QPoint(l, t), QPoint(r, b));
}

} // namespace

TranslucentLayer::TranslucentLayer(HDC Target, const TRect& Area) : target_(Target) {
    if (!Target) return;
    const QRectF r(Area.Left, Area.Top, Area.Right - Area.Left, Area.Bottom - Area.Top);
    QRect area = Target->Transform().mapRect(r).toAlignedRect();
    const QSize size = Target->DeviceSize();
    if (!size.isEmpty()) area &= QRect(QPoint(0, 0), size);
    if (Target->st.clip) area &= Target->st.clip->boundingRect();
    if (area.isEmpty()) return;
    device_ = area;
    image_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    dc_ = std::make_unique<DeviceContext>(&image_);
    MoveState(*Target, *dc_, -area.topLeft());
}

TranslucentLayer::~TranslucentLayer() {
    Discard();
}

TranslucentLayer::Held TranslucentLayer::Hold(const TRect& Logical) {
    if (!dc_) return {};
    const QRectF r(Logical.Left, Logical.Top, Logical.Right - Logical.Left, Logical.Bottom - Logical.Top);
    const QRect place = dc_->Transform().mapRect(r).toAlignedRect() & image_.rect();
    if (place.isEmpty()) return {};
    return {place, image_.copy(place)};
}

void TranslucentLayer::Mix(const Held& Under, int Opacity) {
    if (!dc_ || Under.Place.isEmpty() || !image_.rect().contains(Under.Place)) return;
    const int a = std::clamp(Opacity, 0, 255), keep = 255 - a;
    // The layer's painter keeps the image unshared: its pixels are written in place, as the
    // DC's own pixel runs are, without a copy of the whole image.
    auto* bits = const_cast<uchar*>(std::as_const(image_).constBits());
    const qsizetype stride = image_.bytesPerLine();
    for (int y = 0; y < Under.Place.height(); ++y) {
        const auto* held = reinterpret_cast<const QRgb*>(Under.Pixels.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(bits + (Under.Place.top() + y) * stride) + Under.Place.left();
        for (int x = 0; x < Under.Place.width(); ++x) {
            const QRgb h = held[x], n = row[x];
            if (h == n) continue;
            row[x] = qRgba(
                (qRed(h) * keep + qRed(n) * a + 127) / 255, (qGreen(h) * keep + qGreen(n) * a + 127) / 255,
                (qBlue(h) * keep + qBlue(n) * a + 127) / 255, (qAlpha(h) * keep + qAlpha(n) * a + 127) / 255);
        }
    }
}

void TranslucentLayer::Discard() {
    if (!dc_) return;
    MoveState(*dc_, *target_, device_.topLeft());
    dc_.reset();
}

void TranslucentLayer::Draw() {
    if (!dc_) return;
    Discard();
    // Only what was drawn goes out: a recording or a file keeps the smallest picture.
    const QRect part = Drawn(image_);
    if (!part.isEmpty()) {
        if (QPainter* p = target_->DevicePainter()) {
            // A PDF document keeps the picture's pixels as they are (its default, a lossy
            // compression, smears every edge drawn on the layer).
            const bool lossless = p->testRenderHint(QPainter::LosslessImageRendering);
            p->setRenderHint(QPainter::LosslessImageRendering, true);
            p->drawImage(QPointF(device_.topLeft() + part.topLeft()), image_, QRectF(part));
            p->setRenderHint(QPainter::LosslessImageRendering, lossless);
            target_->EndDevicePainting();
        }
    }
    image_ = QImage();
}
