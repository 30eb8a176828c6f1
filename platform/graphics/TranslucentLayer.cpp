#include "platform/graphics/TranslucentLayer.h"

#include "platform/graphics/DeviceContext.h"

#include <QList>
#include <QPaintDevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

// The smallest rectangle holding Image's pixels that are not wholly transparent. The rows
// wholly transparent above and below are passed over first; within the rest a row is read
// only up to the left and from the right edges found so far, so a drawing that fills most
// of the image costs little more than its edges.
QRect Drawn(const QImage& Image) {
    const int w = Image.width(), h = Image.height();
    const uchar* bits = Image.constBits();
    const qsizetype stride = Image.bytesPerLine();
    auto row = [&](int y) { return reinterpret_cast<const QRgb*>(bits + y * stride); };
    auto shows = [](QRgb Pixel) { return qAlpha(Pixel) != 0; };
    auto blank = [&](int y) {
        const QRgb* r = row(y);
        return std::none_of(r, r + w, shows);
    };
    int t = 0;
    while (t < h && blank(t))
        ++t;
    if (t == h) return QRect();
    int b = h - 1;
    while (b > t && blank(b))
        --b;
    int l = w, r = -1;
    for (int y = t; y <= b; ++y) {
        const QRgb* px = row(y);
        for (int x = 0; x < l; ++x)
            if (shows(px[x])) {
                l = x;
                break;
            }
        for (int x = w - 1; x > r; --x)
            if (shows(px[x])) {
                r = x;
                break;
            }
    }
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Part of Image as an image of its own. When it takes most of Image it is no copy of the
// pixels: it reads them where they lie and keeps Image's pixels alive as long as it or a
// copy of it lives (a recording keeps it until the file is written). A small part is
// copied, so that a recording does not keep a whole layer for it.
QImage Window(const QImage& Image, const QRect& Part) {
    if (Part == Image.rect()) return Image;
    if (2 * qint64(Part.width()) * Part.height() < qint64(Image.width()) * Image.height())
        return Image.copy(Part);
    auto* owner = new QImage(Image);
    const uchar* at = owner->constBits() + Part.top() * owner->bytesPerLine() + Part.left() * 4;
    return QImage(
        at, Part.width(), Part.height(), owner->bytesPerLine(), owner->format(),
        [](void* Owner) { delete static_cast<QImage*>(Owner); }, owner);
}

// Image's pixels as an 8-bit image of at most 256 colours, each entry the colour of its
// premultiplied pixels as Qt takes them apart; a null image when there are more. A picture
// recorded for playing later keeps its images compressed, and a layer's drawing has few
// colours: one byte a pixel costs a quarter of four to compress and to read back.
QImage Paletted(const QImage& Image) {
    constexpr int kSlots = 1024; // a power of two, well over 256
    std::array<QRgb, kSlots> keys{};
    std::array<int, kSlots> index;
    index.fill(-1);
    QList<QRgb> colours;
    auto find = [&](QRgb Colour) {
        std::size_t slot = (Colour * 2654435761u) >> 22; // top 10 bits: 0 .. kSlots - 1
        while (index[slot] >= 0 && keys[slot] != Colour)
            slot = (slot + 1) & (kSlots - 1);
        if (index[slot] < 0) {
            if (colours.size() == 256) return -1;
            keys[slot] = Colour;
            index[slot] = int(colours.size());
            colours.append(Colour);
        }
        return index[slot];
    };
    QImage out(Image.size(), QImage::Format_Indexed8);
    if (out.isNull()) return {};
    const uchar* bits = Image.constBits();
    const qsizetype stride = Image.bytesPerLine();
    QRgb last = 0;
    int lastIndex = find(0);
    for (int y = 0; y < Image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(bits + y * stride);
        uchar* o = out.scanLine(y);
        for (int x = 0; x < Image.width(); ++x) {
            if (in[x] != last) {
                const int i = find(in[x]);
                if (i < 0) return {};
                last = in[x];
                lastIndex = i;
            }
            o[x] = uchar(lastIndex);
        }
    }
    for (QRgb& c : colours)
        c = qUnpremultiply(c);
    out.setColorTable(colours);
    return out;
}

} // namespace

namespace {
// A gibibyte: a layer of 16,000 x 16,000 pixels, far over what a part of a page covers.
qint64 mostLayerBytes = qint64(1) << 30;
} // namespace

qint64 TranslucentLayer::SetMostBytes(qint64 Bytes) {
    return std::exchange(mostLayerBytes, Bytes);
}

QImage TranslucentLayer::NewImage(QSize Size) {
    if (Size.isEmpty() || qint64(Size.width()) * Size.height() * 4 > mostLayerBytes) return {};
    QImage image(Size, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) image.fill(Qt::transparent);
    return image;
}

TranslucentLayer::TranslucentLayer(HDC Target, const TRect& Area) : target_(Target) {
    if (!Target) return;
    const QRectF r(Area.Left, Area.Top, Area.Right - Area.Left, Area.Bottom - Area.Top);
    QRect area = Target->Transform().mapRect(r).toAlignedRect();
    // A recording has no surface of its own: its size is what it has recorded so far, and a
    // part drawn beyond it is recorded all the same.
    const bool recording = Target->Device() && Target->Device()->devType() == QInternal::Picture;
    const QSize size = recording ? QSize() : Target->DeviceSize();
    if (!size.isEmpty()) {
        surface_ = QRect(QPoint(0, 0), size);
        area &= surface_;
    }
    if (area.isEmpty()) return;
    image_ = NewImage(area.size());
    if (image_.isNull()) return;
    device_ = area;
    dc_ = std::make_unique<DeviceContext>(&image_);
    Target->HandStateTo(*dc_, -area.topLeft());
}

TranslucentLayer::~TranslucentLayer() {
    Discard();
}

QRect TranslucentLayer::OnTarget(const TRect& Logical) {
    const QRectF r(Logical.Left, Logical.Top, Logical.Right - Logical.Left, Logical.Bottom - Logical.Top);
    QRect d = dc_->Transform().mapRect(r).toAlignedRect().translated(device_.topLeft());
    if (!surface_.isEmpty()) d &= surface_;
    return d;
}

bool TranslucentLayer::Covers(const TRect& Logical) {
    if (!dc_) return false;
    const QRect d = OnTarget(Logical);
    return d.isEmpty() || device_.contains(d);
}

bool TranslucentLayer::Grow(const TRect& Logical) {
    if (!dc_) return false;
    const QRect want = OnTarget(Logical);
    if (want.isEmpty() || device_.contains(want)) return true;
    QRect grown = device_.united(want);
    if (grown.left() < device_.left())
        grown.setLeft(std::min(grown.left(), device_.left() - device_.width() / 2));
    if (grown.right() > device_.right())
        grown.setRight(std::max(grown.right(), device_.right() + device_.width() / 2));
    if (grown.top() < device_.top())
        grown.setTop(std::min(grown.top(), device_.top() - device_.height() / 2));
    if (grown.bottom() > device_.bottom())
        grown.setBottom(std::max(grown.bottom(), device_.bottom() + device_.height() / 2));
    if (!surface_.isEmpty()) grown &= surface_;
    QImage larger = NewImage(grown.size());
    if (larger.isNull()) return false;
    dc_->ReleasePainter();
    const QPoint at = device_.topLeft() - grown.topLeft();
    const qsizetype row = qsizetype(image_.width()) * 4;
    for (int y = 0; y < image_.height(); ++y)
        std::memcpy(larger.scanLine(y + at.y()) + qsizetype(at.x()) * 4, image_.constScanLine(y),
                    std::size_t(row));
    image_ = std::move(larger);
    dc_->SetTarget(&image_);
    dc_->ShiftDevice(at);
    device_ = grown;
    return true;
}

TranslucentLayer::Held TranslucentLayer::Hold(const TRect& Logical) {
    if (!dc_) return {};
    const QRect place = OnTarget(Logical) & device_;
    if (place.isEmpty()) return {};
    return {place, image_.copy(place.translated(-device_.topLeft()))};
}

void TranslucentLayer::Mix(const Held& Under, int Opacity) {
    if (!dc_ || Under.Place.isEmpty() || !device_.contains(Under.Place)) return;
    const QRect place = Under.Place.translated(-device_.topLeft());
    const int a = std::clamp(Opacity, 0, 255), keep = 255 - a;
    // The layer's painter keeps the image unshared: its pixels are written in place, as the
    // DC's own pixel runs are, without a copy of the whole image.
    auto* bits = const_cast<uchar*>(std::as_const(image_).constBits());
    const qsizetype stride = image_.bytesPerLine();
    const uchar* heldBits = Under.Pixels.constBits();
    const qsizetype heldStride = Under.Pixels.bytesPerLine();
    const int w = place.width();
    for (int y = 0; y < place.height(); ++y) {
        const auto* held = reinterpret_cast<const QRgb*>(heldBits + y * heldStride);
        auto* row = reinterpret_cast<QRgb*>(bits + (place.top() + y) * stride) + place.left();
        // Most rows of a part's rectangle are not drawn over: they are passed by whole.
        if (std::memcmp(held, row, std::size_t(w) * sizeof(QRgb)) == 0) continue;
        for (int x = 0; x < w; ++x) {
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
    dc_->HandStateTo(*target_, device_.topLeft());
    dc_.reset();
}

qint64 TranslucentLayer::Draw() {
    if (!dc_) return 0;
    Discard();
    // Only what was drawn goes out: a recording or a file keeps the smallest picture.
    const QRect part = Drawn(image_);
    qint64 pixels = 0;
    if (!part.isEmpty()) {
        if (QPainter* p = target_->DevicePainter()) {
            // A PDF document keeps the picture's pixels as they are (its default, a lossy
            // compression, smears every edge drawn on the layer).
            const bool lossless = p->testRenderHint(QPainter::LosslessImageRendering);
            p->setRenderHint(QPainter::LosslessImageRendering, true);
            // The part is handed over where it lies in the layer: a recording keeps it as
            // it is given, and the layer's image is let go of just after.
            QImage picture = Window(image_, part);
            if (p->device()->devType() == QInternal::Picture)
                if (QImage few = Paletted(picture); !few.isNull()) picture = std::move(few);
            p->drawImage(QPointF(device_.topLeft() + part.topLeft()), picture);
            p->setRenderHint(QPainter::LosslessImageRendering, lossless);
            target_->EndDevicePainting();
            pixels = qint64(part.width()) * part.height();
        }
    }
    image_ = QImage();
    return pixels;
}
