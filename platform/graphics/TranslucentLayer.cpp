#include "platform/graphics/TranslucentLayer.h"

#include "platform/graphics/DeviceContext.h"

#include <algorithm>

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

TranslucentLayer::TranslucentLayer(HDC Target, const TRect& Logical, int Margin) : target_(Target) {
    if (!Target) return;
    const QTransform& t = Target->Transform();
    const QRectF r(Logical.Left, Logical.Top, Logical.Right - Logical.Left, Logical.Bottom - Logical.Top);
    const QRect inner = t.mapRect(r).toAlignedRect();
    QRect area = t.mapRect(r.adjusted(-Margin, -Margin, Margin, Margin)).toAlignedRect();
    const QSize size = Target->DeviceSize();
    if (!size.isEmpty()) area &= QRect(QPoint(0, 0), size);
    if (Target->st.clip) area &= Target->st.clip->boundingRect();
    if (area.isEmpty()) return;
    device_ = area;
    inner_ = inner.translated(-area.topLeft());
    image_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    dc_ = std::make_unique<DeviceContext>(&image_);
    MoveState(*Target, *dc_, -area.topLeft());
}

TranslucentLayer::~TranslucentLayer() {
    Discard();
}

void TranslucentLayer::Discard() {
    if (!dc_) return;
    MoveState(*dc_, *target_, device_.topLeft());
    dc_.reset();
}

void TranslucentLayer::Draw(int Opacity) {
    if (!dc_) return;
    Discard();
    const int a = std::clamp(Opacity, 0, 255);
    const QRect in = inner_ & image_.rect();
    for (int y = in.top(); y <= in.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = in.left(); x <= in.right(); ++x) {
            const QRgb c = row[x];
            row[x] = qRgba((qRed(c) * a + 127) / 255, (qGreen(c) * a + 127) / 255, (qBlue(c) * a + 127) / 255,
                           (qAlpha(c) * a + 127) / 255);
        }
    }
    // Only what was drawn goes out: a recording or a file keeps the smallest picture.
    const QRect part = Drawn(image_);
    if (part.isEmpty()) return;
    if (QPainter* p = target_->DevicePainter()) {
        p->drawImage(device_.topLeft() + part.topLeft(), image_.copy(part));
        target_->EndDevicePainting();
    }
    image_ = QImage();
}
