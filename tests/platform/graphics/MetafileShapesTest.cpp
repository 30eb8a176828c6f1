// What the metafile writers are handed: clips in force where something is drawn, and the
// segments of a line joined into polylines that draw the same pixels as the segments did,
// played back by the platform and read by independent readers (emf2svg-conv, wmf2svg).
#include "GraphicsTestSupport.h"
#include "MetafileTestSupport.h"

#include "platform/classes/Streams.h"
#include "platform/graphics/EmfFormat.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/MetafileRecorder.h"
#include "platform/graphics/WmfFormat.h"
#include "tests/support/MetafileReaders.h"

#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <vector>

using namespace platform::detail;
namespace mf = platform::metafile;

namespace {

constexpr int kW = 200, kH = 100;

// Data played back by the platform onto white.
QImage Played(const QByteArray& Data) {
    return PlayedMetafile(Data, kW, kH).bmp->Image().convertToFormat(QImage::Format_RGB32);
}

bool Near(QRgb A, QRgb B) {
    return std::abs(qRed(A) - qRed(B)) < 64 && std::abs(qGreen(A) - qGreen(B)) < 64 &&
           std::abs(qBlue(A) - qBlue(B)) < 64;
}

// A clip, something drawn under it, the clip switched off, something drawn without it,
// then the same clip set again and the whole picture filled green: the green must stay
// inside the clip.
TMetafile* MakeClipSetAgain(bool Enhanced, bool Elliptic) {
    TMetafile* meta = NewMetafile(Enhanced, kW, kH);
    TMetafileCanvas mc(meta, nullptr);
    WhitePaper(&mc, kW, kH);
    const auto clip = [&] {
        HRGN rgn = Elliptic ? CreateEllipticRgn(20, 10, 120, 90) : CreateRectRgn(20, 10, 120, 90);
        SelectClipRgn(mc.Handle(), rgn);
        DeleteObject(rgn);
    };
    clip();
    mc.Brush()->SetColor(clRed);
    mc.FillRect(Rect(0, 0, kW, kH));
    SelectClipRgn(mc.Handle(), nullptr);
    mc.Brush()->SetColor(clBlue);
    mc.FillRect(Rect(150, 5, 190, 15));
    clip();
    mc.Brush()->SetColor(clLime);
    mc.FillRect(Rect(0, 0, kW, kH));
    return meta;
}

} // namespace

TEST(MetafileShapes, ClipSetAgainAfterUnclippedDrawingStillClips) {
    const bool tools = HasMetafileTools({"emf2svg-conv", "wmf2svg", "wmf2gd", "rsvg-convert"});
    QTemporaryDir dir;
    struct Probe {
        int X, Y;
        QRgb Color;
        const char* What;
    };
    const Probe probes[] = {{70, 50, qRgb(0, 255, 0), "inside the clip"},
                            {170, 50, qRgb(255, 255, 255), "right of the clip"},
                            {10, 50, qRgb(255, 255, 255), "left of the clip"},
                            {170, 10, qRgb(0, 0, 255), "drawn without the clip"}};
    for (bool elliptic : {false, true})
        for (bool enhanced : {true, false}) {
            const std::string what =
                std::string(enhanced ? "emf" : "wmf") + (elliptic ? " elliptic clip" : " rectangular clip");
            std::unique_ptr<TMetafile> meta(MakeClipSetAgain(enhanced, elliptic));
            const QByteArray data = MetafileBytes(meta.get());
            const QImage played = Played(data);
            for (const Probe& p : probes)
                EXPECT_EQ(played.pixel(p.X, p.Y), p.Color)
                    << what << " played back: " << p.What << " " << std::hex << played.pixel(p.X, p.Y);
            if (!tools) continue;
            for (const QString& reader : MetafileReaders(enhanced)) {
                // wmf2svg leaves clip rectangles out altogether.
                if (reader == "wmf2svg" && !elliptic) continue;
                const QImage read = ReadWithTool(data, reader, dir.path(), "clip", kW, kH);
                ASSERT_FALSE(read.isNull()) << what << " " << reader.toStdString();
                for (const Probe& p : probes)
                    EXPECT_TRUE(Near(read.pixel(p.X, p.Y), p.Color))
                        << what << " " << reader.toStdString() << ": " << p.What << " " << std::hex
                        << read.pixel(p.X, p.Y);
            }
        }
    if (!tools) GTEST_SKIP() << "emf2svg-conv, wmf2svg, wmf2gd or rsvg-convert missing: only played back";
}

namespace {

// Each polyline of Shapes as its segments, one shape each.
std::vector<mf::MetaShape> Segments(const std::vector<mf::MetaShape>& Shapes) {
    std::vector<mf::MetaShape> out;
    for (const mf::MetaShape& s : Shapes) {
        if (s.Kind != mf::ShapeKind::Polyline) {
            out.push_back(s);
            continue;
        }
        for (qsizetype i = 1; i < s.Points.size(); ++i) {
            mf::MetaShape segment = s;
            segment.Points = {s.Points[i - 1], s.Points[i]};
            out.push_back(segment);
        }
    }
    return out;
}

int PolylineRecords(const QByteArray& Data, bool Enhanced) {
    int n = 0;
    if (Enhanced) {
        for (const MetaRecord& r : EmfRecords(Data))
            n += r.Type == 87 || r.Type == 4; // polyline, of 16- or 32-bit points
    } else {
        for (const MetaRecord& r : WmfRecords(Data))
            n += r.Type == 0x0325;
    }
    return n;
}

// Pixels where two pictures differ by more than a reader's antialiasing may.
int Differing(const QImage& A, const QImage& B, int Tolerance) {
    int n = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y), b = B.pixel(x, y);
            n += std::abs(qRed(a) - qRed(b)) > Tolerance || std::abs(qGreen(a) - qGreen(b)) > Tolerance ||
                 std::abs(qBlue(a) - qBlue(b)) > Tolerance;
        }
    return n;
}

} // namespace

// A zigzag drawn segment by segment (steep, shallow, level and back again), in pens and
// under clips: written as polylines where the pen allows, it draws exactly what its
// segments drew.
TEST(MetafileShapes, JoinedSegmentsDrawWhatTheSegmentsDrew) {
    const bool tools = HasMetafileTools({"emf2svg-conv", "wmf2svg", "wmf2gd", "rsvg-convert"});
    QTemporaryDir dir;
    // Corners of every kind: peaks and the bottoms of Vs, of steep and of shallow lines,
    // level runs, diagonals, a line back over itself and a point drawn twice.
    const QPoint zigzag[] = {{10, 80},  {30, 20},  {50, 70},  {70, 20},  {90, 90},  {110, 50}, {130, 50},
                             {150, 10}, {170, 60}, {150, 60}, {190, 30}, {150, 35}, {190, 40}, {170, 60},
                             {190, 80}, {170, 98}, {150, 80}, {150, 80}, {120, 95}, {140, 90}, {120, 85}};
    enum Clip { None, Rectangle, Ellipse };
    struct Case {
        const char* What;
        Qt::PenStyle Style;
        int Width;
        Clip By;
        bool Joined;
    };
    const Case cases[] = {
        {"thin solid", Qt::SolidLine, 1, None, true},
        {"thin solid under a rectangle", Qt::SolidLine, 1, Rectangle, true},
        {"thin solid under an ellipse", Qt::SolidLine, 1, Ellipse, true},
        {"wide solid", Qt::SolidLine, 4, None, false},
        {"thin dotted", Qt::DotLine, 1, None, false},
        {"wide dashed", Qt::DashLine, 3, Rectangle, false},
    };
    for (const Case& c : cases) {
        QPicture picture;
        {
            QPainter p(&picture);
            QPen pen(QColor(Qt::darkBlue), c.Width, c.Style, Qt::FlatCap, Qt::MiterJoin);
            p.setPen(pen);
            if (c.By == Rectangle) p.setClipRect(QRect(40, 25, 120, 50));
            if (c.By == Ellipse) p.setClipRegion(QRegion(QRect(30, 15, 140, 70), QRegion::Ellipse));
            for (std::size_t i = 1; i < std::size(zigzag); ++i)
                p.drawLine(zigzag[i - 1], zigzag[i]);
        }
        const std::vector<mf::MetaShape> shapes = mf::MetafileShapes(picture, QSize(kW, kH));
        for (bool enhanced : {true, false}) {
            const std::string what = std::string(enhanced ? "emf " : "wmf ") + c.What;
            const auto write = [&](const std::vector<mf::MetaShape>& S) {
                return enhanced ? mf::WriteEmf(S, QSize(kW, kH)) : mf::WriteWmf(S, QSize(kW, kH));
            };
            const QByteArray joined = write(shapes), apart = write(Segments(shapes));
            if (c.Joined && c.By != Ellipse) {
                EXPECT_LT(PolylineRecords(joined, enhanced) * 2, PolylineRecords(apart, enhanced)) << what;
            } else if (!c.Joined) {
                EXPECT_EQ(PolylineRecords(joined, enhanced), PolylineRecords(apart, enhanced)) << what;
            }
            EXPECT_EQ(Differing(Played(joined), Played(apart), 0), 0) << what << " played back";
            if (!tools) continue;
            for (const QString& reader : MetafileReaders(enhanced)) {
                const QImage a = ReadWithTool(joined, reader, dir.path(), "joined", kW, kH),
                             b = ReadWithTool(apart, reader, dir.path(), "apart", kW, kH);
                ASSERT_FALSE(a.isNull() || b.isNull()) << what << " " << reader.toStdString();
                EXPECT_EQ(Differing(a, b, 64), 0) << what << " " << reader.toStdString();
            }
        }
    }
    if (!tools) GTEST_SKIP() << "emf2svg-conv, wmf2svg, wmf2gd or rsvg-convert missing: only played back";
}
