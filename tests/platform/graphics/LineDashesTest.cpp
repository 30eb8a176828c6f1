// The dashes a metafile writes for a wide dashed line near what is shown are the dashes of
// the whole line there: drawn with a solid pen, they cover the pixels that the whole line's
// dashed outline covers inside the picture, however far the line runs outside it.
#include "platform/graphics/LineDashes.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr int kDashesW = 120, kDashesH = 90;

// A polyline of 70 corners across the picture whose heights grow by Zoom about its middle.
QPolygonF DashesZoomedLine(int Zoom) {
    QPolygonF line;
    for (int i = 0; i < 70; ++i) {
        const double v = std::sin(i * 0.15) * 30 + std::sin(i * 0.9) * 6;
        line << QPointF(10 + i * 100 / 69.0, 45 + v * Zoom);
    }
    return line;
}

QImage DashesBlank() {
    QImage i(kDashesW, kDashesH, QImage::Format_RGB32);
    i.fill(Qt::white);
    return i;
}

} // namespace

TEST(LineDashes, TheDashesNearThePictureAreTheWholeLinesDashes) {
    const QRect clip(10, 10, 100, 70);
    for (const auto& [pattern, name] :
         {std::pair{QList<qreal>{3, 1}, "dashed"}, std::pair{QList<qreal>{1, 1}, "dotted"},
          std::pair{QList<qreal>{3, 1, 1, 1}, "dash-dotted"}})
        for (int zoom : {1, 100, 1000})
            for (qreal offset : {0.0, 1.5}) {
                SCOPED_TRACE(std::string(name) + " zoomed " + std::to_string(zoom) + " from " +
                             std::to_string(offset));
                const QPolygonF line = DashesZoomedLine(zoom);
                QPen pen(Qt::red, 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
                pen.setDashPattern(pattern);
                pen.setDashOffset(offset);
                QImage whole = DashesBlank(), near = DashesBlank();
                {
                    QPainter p(&whole);
                    p.setClipRect(clip);
                    QPainterPath path;
                    path.addPolygon(line);
                    p.fillPath(QPainterPathStroker(pen).createStroke(path), Qt::red);
                }
                int dashes = 0;
                {
                    QPainter p(&near);
                    p.setClipRect(clip);
                    QPen solid = pen;
                    solid.setStyle(Qt::SolidLine);
                    p.setPen(solid);
                    QList<qreal> lengths = pattern;
                    for (qreal& l : lengths)
                        l *= 3;
                    platform::metafile::VisibleDashes(line.constData(), int(line.size()), lengths, offset * 3,
                                                      QRectF(clip).adjusted(-8, -8, 8, 8),
                                                      [&](const QPolygonF& Dash) {
                                                          p.drawPolyline(Dash);
                                                          ++dashes;
                                                      });
                }
                int apart = 0;
                for (int y = 0; y < kDashesH; ++y)
                    for (int x = 0; x < kDashesW; ++x)
                        apart += whole.pixel(x, y) != near.pixel(x, y);
                EXPECT_EQ(apart, 0) << "pixels apart from the whole line's dashes";
                // Only what lies near the picture is made: a few hundred dashes, not the
                // whole line's (a thousand times as many, zoomed a thousand times).
                EXPECT_LT(dashes, 600);
            }
}
