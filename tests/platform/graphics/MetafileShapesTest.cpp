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

#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace platform::detail;
namespace mf = platform::metafile;

namespace {

constexpr int kShapeW = 200, kShapeH = 100;

// Data played back by the platform onto white.
QImage Played(const QByteArray& Data) {
    return PlayedMetafile(Data, kShapeW, kShapeH).bmp->Image().convertToFormat(QImage::Format_RGB32);
}

bool NearRgb(QRgb A, QRgb B) {
    return std::abs(qRed(A) - qRed(B)) < 64 && std::abs(qGreen(A) - qGreen(B)) < 64 &&
           std::abs(qBlue(A) - qBlue(B)) < 64;
}

// Clip changes a chart makes, each with what must show where. "Set again": a clip,
// something drawn under it, the clip switched off, something drawn without it, then the
// same clip set again and the whole picture filled green: the green must stay inside the
// clip. "Changed": a clip, red filled under it, then another clip (overlapping the first)
// set without switching the first off, and green filled under it: the green fills the
// second clip whole, also where the first one did not reach.
struct ShapeClipProbe {
    int X, Y;
    QRgb Color;
    const char* What;
};
struct ClipScene {
    const char* What;
    bool Changed;
    bool Elliptic;
    std::vector<ShapeClipProbe> Probes;
};

const std::vector<ClipScene>& ClipScenes() {
    const QRgb white = qRgb(255, 255, 255), green = qRgb(0, 255, 0), red = qRgb(255, 0, 0),
               blue = qRgb(0, 0, 255);
    static const std::vector<ClipScene> scenes = [&] {
        std::vector<ClipScene> out;
        for (bool elliptic : {false, true}) {
            out.push_back({"clip set again",
                           false,
                           elliptic,
                           {{70, 50, green, "inside the clip"},
                            {170, 50, white, "right of the clip"},
                            {10, 50, white, "left of the clip"},
                            {170, 10, blue, "drawn without the clip"}}});
            out.push_back({"clip changed",
                           true,
                           elliptic,
                           {{40, 50, red, "in the first clip only"},
                            {100, 50, green, "in both clips"},
                            {150, 50, green, "in the second clip only"},
                            {10, 50, white, "left of both"},
                            {195, 50, white, "right of both"}}});
        }
        return out;
    }();
    return scenes;
}

std::string Describe(const ClipScene& S, bool Enhanced) {
    return std::string(Enhanced ? "emf " : "wmf ") + S.What + (S.Elliptic ? " (elliptic)" : " (rectangular)");
}

TMetafile* MakeClipScene(const ClipScene& S, bool Enhanced) {
    TMetafile* meta = NewMetafile(Enhanced, kShapeW, kShapeH);
    TMetafileCanvas mc(meta, nullptr);
    WhitePaper(&mc, kShapeW, kShapeH);
    const auto clip = [&](int Left, int Right) {
        HRGN rgn = S.Elliptic ? CreateEllipticRgn(Left, 10, Right, 90) : CreateRectRgn(Left, 10, Right, 90);
        SelectClipRgn(mc.Handle(), rgn);
        DeleteObject(rgn);
    };
    clip(20, 120);
    mc.Brush()->SetColor(clRed);
    mc.FillRect(Rect(0, 0, kShapeW, kShapeH));
    if (S.Changed) {
        clip(80, 180);
    } else {
        SelectClipRgn(mc.Handle(), nullptr);
        mc.Brush()->SetColor(clBlue);
        mc.FillRect(Rect(150, 5, 190, 15));
        clip(20, 120);
    }
    mc.Brush()->SetColor(clLime);
    mc.FillRect(Rect(0, 0, kShapeW, kShapeH));
    return meta;
}

} // namespace

// The platform's own player: needs no outside program, so it always runs.
TEST(MetafileShapes, ClipChangesPlayBackAsDrawn) {
    for (const ClipScene& scene : ClipScenes())
        for (bool enhanced : {true, false}) {
            std::unique_ptr<TMetafile> meta(MakeClipScene(scene, enhanced));
            const QImage played = Played(MetafileBytes(meta.get()));
            for (const ShapeClipProbe& p : scene.Probes)
                EXPECT_EQ(played.pixel(p.X, p.Y), p.Color)
                    << Describe(scene, enhanced) << " played back: " << p.What << " " << std::hex
                    << played.pixel(p.X, p.Y);
        }
}

// The same files read by the outside readers.
TEST(MetafileShapes, ClipChangesReadAsDrawn) {
    if (!HasMetafileTools({"emf2svg-conv", "wmf2svg", "wmf2gd", "rsvg-convert"}))
        GTEST_SKIP() << "emf2svg-conv, wmf2svg, wmf2gd or rsvg-convert missing";
    QTemporaryDir dir;
    for (const ClipScene& scene : ClipScenes())
        for (bool enhanced : {true, false}) {
            std::unique_ptr<TMetafile> meta(MakeClipScene(scene, enhanced));
            const QByteArray data = MetafileBytes(meta.get());
            for (const QString& reader : MetafileReaders(enhanced)) {
                // wmf2svg leaves clip rectangles out altogether.
                if (reader == "wmf2svg" && !scene.Elliptic) continue;
                const QImage read = ReadWithTool(data, reader, dir.path(), "clip", kShapeW, kShapeH);
                ASSERT_FALSE(read.isNull()) << Describe(scene, enhanced) << " " << reader.toStdString();
                for (const ShapeClipProbe& p : scene.Probes)
                    EXPECT_TRUE(NearRgb(read.pixel(p.X, p.Y), p.Color))
                        << Describe(scene, enhanced) << " " << reader.toStdString() << ": " << p.What << " "
                        << std::hex << read.pixel(p.X, p.Y);
            }
        }
}

namespace {

// Each polyline of Shapes as its segments, one shape each, and the dashes of a wide dashed
// line, held together, each a polyline of its own (whole: a dash over a corner keeps its
// join).
std::vector<mf::MetaShape> Segments(const std::vector<mf::MetaShape>& Shapes) {
    std::vector<mf::MetaShape> out;
    for (const mf::MetaShape& s : Shapes) {
        if (s.Kind == mf::ShapeKind::Polylines) {
            for (const QPolygon& dash : s.Paths) {
                mf::MetaShape line = s;
                line.Kind = mf::ShapeKind::Polyline;
                line.Paths.clear();
                line.Points = dash;
                out.push_back(line);
            }
            continue;
        }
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
            // Polylines and poly-polylines, of 16- or 32-bit points.
            n += r.Type == 87 || r.Type == 4 || r.Type == 90 || r.Type == 7;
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

// A zigzag drawn segment by segment (steep, shallow, level and back again), in pens and
// under clips, written as the recorder joins it and as its segments one by one.
struct JoinCase {
    const char* What;
    Qt::PenStyle Style;
    int Width;
    enum Clip { None, Rectangle, Ellipse } By;
    // Where the line takes fewer records than its pieces: thin solid segments join into
    // polylines in both formats; the dashes of a wide dashed line go into poly-polylines,
    // which only the enhanced format has.
    enum Join { Neither, Both, Enhanced } Joined;
    // The line runs on to far outside the picture, and the picture does not bound what is
    // made of it: its points no longer fit in 16 bits.
    bool Far = false;
};
const JoinCase kJoinCases[] = {
    {"thin solid", Qt::SolidLine, 1, JoinCase::None, JoinCase::Both},
    {"thin solid under a rectangle", Qt::SolidLine, 1, JoinCase::Rectangle, JoinCase::Both},
    {"thin solid under an ellipse", Qt::SolidLine, 1, JoinCase::Ellipse, JoinCase::Both},
    {"wide solid", Qt::SolidLine, 4, JoinCase::None, JoinCase::Neither},
    {"thin dotted", Qt::DotLine, 1, JoinCase::None, JoinCase::Neither},
    {"wide dashed", Qt::DashLine, 3, JoinCase::Rectangle, JoinCase::Enhanced},
    {"wide dotted", Qt::DotLine, 3, JoinCase::None, JoinCase::Enhanced},
    {"wide dashed running far outside", Qt::DashLine, 3, JoinCase::None, JoinCase::Enhanced, true},
};

struct JoinedFiles {
    QByteArray Joined, Apart;
};
JoinedFiles WriteZigzag(const JoinCase& C, bool Enhanced) {
    // Corners of every kind: peaks and the bottoms of Vs, of steep and of shallow lines,
    // level runs, diagonals, a line back over itself and a point drawn twice.
    const QPoint zigzag[] = {{10, 80},  {30, 20},  {50, 70},  {70, 20},  {90, 90},  {110, 50}, {130, 50},
                             {150, 10}, {170, 60}, {150, 60}, {190, 30}, {150, 35}, {190, 40}, {170, 60},
                             {190, 80}, {170, 98}, {150, 80}, {150, 80}, {120, 95}, {140, 90}, {120, 85}};
    QPicture picture;
    {
        QPainter p(&picture);
        p.setPen(QPen(QColor(Qt::darkBlue), C.Width, C.Style, Qt::FlatCap, Qt::MiterJoin));
        if (C.By == JoinCase::Rectangle) p.setClipRect(QRect(40, 25, 120, 50));
        if (C.By == JoinCase::Ellipse) p.setClipRegion(QRegion(QRect(30, 15, 140, 70), QRegion::Ellipse));
        for (std::size_t i = 1; i < std::size(zigzag); ++i)
            p.drawLine(zigzag[i - 1], zigzag[i]);
        if (C.Far) p.drawLine(zigzag[std::size(zigzag) - 1], QPoint(40000, 95));
    }
    const std::vector<mf::MetaShape> shapes =
        mf::MetafileShapes(picture, C.Far ? QSize() : QSize(kShapeW, kShapeH));
    const auto write = [&](const std::vector<mf::MetaShape>& S) {
        return Enhanced ? mf::WriteEmf(S, QSize(kShapeW, kShapeH)) : mf::WriteWmf(S, QSize(kShapeW, kShapeH));
    };
    return {write(shapes), write(Segments(shapes))};
}

} // namespace

// Written as polylines where the pen allows, the zigzag draws exactly what its segments
// drew, played back by the platform.
TEST(MetafileShapes, JoinedSegmentsDrawWhatTheSegmentsDrew) {
    for (const JoinCase& c : kJoinCases)
        for (bool enhanced : {true, false}) {
            const std::string what = std::string(enhanced ? "emf " : "wmf ") + c.What;
            const JoinedFiles f = WriteZigzag(c, enhanced);
            const bool joined = c.Joined == JoinCase::Both || (enhanced && c.Joined == JoinCase::Enhanced);
            if (joined && c.By != JoinCase::Ellipse) {
                EXPECT_LT(PolylineRecords(f.Joined, enhanced) * 2, PolylineRecords(f.Apart, enhanced))
                    << what;
            } else if (!joined) {
                EXPECT_EQ(PolylineRecords(f.Joined, enhanced), PolylineRecords(f.Apart, enhanced)) << what;
            }
            EXPECT_EQ(Differing(Played(f.Joined), Played(f.Apart), 0), 0) << what << " played back";
        }
}

// The same files read by the outside readers.
TEST(MetafileShapes, JoinedSegmentsReadAsTheSegments) {
    if (!HasMetafileTools({"emf2svg-conv", "wmf2svg", "wmf2gd", "rsvg-convert"}))
        GTEST_SKIP() << "emf2svg-conv, wmf2svg, wmf2gd or rsvg-convert missing";
    QTemporaryDir dir;
    for (const JoinCase& c : kJoinCases)
        for (bool enhanced : {true, false}) {
            const std::string what = std::string(enhanced ? "emf " : "wmf ") + c.What;
            const JoinedFiles f = WriteZigzag(c, enhanced);
            for (const QString& reader : MetafileReaders(enhanced)) {
                const QImage a = ReadWithTool(f.Joined, reader, dir.path(), "joined", kShapeW, kShapeH),
                             b = ReadWithTool(f.Apart, reader, dir.path(), "apart", kShapeW, kShapeH);
                ASSERT_FALSE(a.isNull() || b.isNull()) << what << " " << reader.toStdString();
                EXPECT_EQ(Differing(a, b, 64), 0) << what << " " << reader.toStdString();
            }
        }
}

namespace {

// A line coloured per segment, as a line series coloured per point draws it: thin solid
// segments in a run of pens, some of them the same as the one before. The line climbs, so
// that every corner joins where the pen stays.
const QPoint kColouredLine[] = {{10, 90},  {30, 80},  {50, 75},  {70, 60},  {90, 55},
                                {110, 40}, {130, 35}, {150, 20}, {170, 15}, {190, 5}};
struct ColouredLine {
    const char* What;
    std::vector<TColor> Colors; // one a segment
    int Polylines;              // runs of one colour
};
const ColouredLine kColouredLines[] = {
    {"each segment its own colour", {clRed, clLime, clBlue, clRed, clLime, clBlue, clRed, clLime, clBlue}, 9},
    {"runs of colours", {clBlue, clBlue, clBlue, clRed, clRed, clBlue, clBlue, clBlue, clBlue}, 3},
};

void DrawColouredLine(TCanvas* C, const ColouredLine& L) {
    WhitePaper(C, kShapeW, kShapeH);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(1);
    for (std::size_t i = 0; i < L.Colors.size(); ++i) {
        C->Pen()->SetColor(L.Colors[i]);
        C->MoveTo(kColouredLine[i].x(), kColouredLine[i].y());
        C->LineTo(kColouredLine[i + 1].x(), kColouredLine[i + 1].y());
    }
}

// The file of the line, recorded (the preview's and the clipboard's metafile) or written
// straight away (the file export).
QByteArray ColouredLineFile(const ColouredLine& L, bool Enhanced, bool Recorded) {
    if (Recorded) {
        std::unique_ptr<TMetafile> meta(NewMetafile(Enhanced, kShapeW, kShapeH));
        {
            TMetafileCanvas mc(meta.get(), nullptr);
            DrawColouredLine(&mc, L);
        }
        return MetafileBytes(meta.get());
    }
    TMetafileWriterCanvas writer(kShapeW, kShapeH);
    DrawColouredLine(&writer, L);
    TMemoryStream ms;
    writer.SaveToStream(&ms, Enhanced);
    return QByteArray(static_cast<const char*>(ms.Memory()), int(ms.Size()));
}

// Whether Img shows the pure colour Color (red, lime or blue) next to the middle of segment
// I: its channel stands well above the other two, also where a reader smooths the line
// into the white around it.
bool ShowsAtSegment(const QImage& Img, std::size_t I, TColor Color) {
    const int want = Color == clRed ? 0 : Color == clLime ? 1 : 2;
    const QPoint m = (kColouredLine[I] + kColouredLine[I + 1]) / 2;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb c = Img.pixel(m.x() + dx, m.y() + dy);
            const int ch[] = {qRed(c), qGreen(c), qBlue(c)};
            if (ch[want] - std::max(ch[(want + 1) % 3], ch[(want + 2) % 3]) > 60) return true;
        }
    return false;
}

} // namespace

// Segments join into one polyline only while the pen stays the same: each segment keeps
// its colour, played back by the platform and read by the outside readers.
TEST(MetafileShapes, SegmentsJoinOnlyWithinOnePen) {
    const bool tools = HasMetafileTools({"emf2svg-conv", "wmf2svg", "wmf2gd", "rsvg-convert"});
    QTemporaryDir dir;
    for (const ColouredLine& line : kColouredLines)
        for (bool enhanced : {true, false})
            for (bool recorded : {true, false}) {
                const std::string what = std::string(enhanced ? "emf " : "wmf ") +
                                         (recorded ? "recorded, " : "written, ") + line.What;
                const QByteArray data = ColouredLineFile(line, enhanced, recorded);
                EXPECT_EQ(PolylineRecords(data, enhanced), line.Polylines) << what;
                const QImage played = Played(data);
                for (std::size_t i = 0; i < line.Colors.size(); ++i)
                    EXPECT_TRUE(ShowsAtSegment(played, i, line.Colors[i]))
                        << what << " played back: segment " << i;
                if (!tools) continue;
                for (const QString& reader : MetafileReaders(enhanced)) {
                    const QImage read = ReadWithTool(data, reader, dir.path(), "coloured", kShapeW, kShapeH);
                    ASSERT_FALSE(read.isNull()) << what << " " << reader.toStdString();
                    for (std::size_t i = 0; i < line.Colors.size(); ++i)
                        EXPECT_TRUE(ShowsAtSegment(read, i, line.Colors[i]))
                            << what << " " << reader.toStdString() << ": segment " << i;
                }
            }
    if (!tools)
        std::cout << "[ NOTE     ] emf2svg-conv, wmf2svg, wmf2gd or rsvg-convert missing: only played back\n";
}
