// Brush hatches and styled pens in metafiles look as they do on the screen: every hatch style
// keeps its direction, and the gaps of a dashed or dotted pen are filled where the screen
// fills them (an opaque background) and left open where it leaves them, at every width.
// Each drawing goes out as an enhanced and a Windows file, played back by the platform and
// read by the independent readers, and is compared with the same drawing on a bitmap.
#include "GraphicsTestSupport.h"
#include "MetafileTestSupport.h"

#include "platform/classes/TypInfo.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/MetafileReaders.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStyleW = 120, kStyleH = 90;

// A drawing on any canvas of kStyleW x kStyleH, white paper laid first.
using StyleScene = std::function<void(TCanvas*)>;

// What the screen shows: the scene drawn on a bitmap.
QImage OnScreen(const StyleScene& Scene) {
    DrawingSurface s(kStyleW, kStyleH);
    WhitePaper(s.C(), kStyleW, kStyleH);
    Scene(s.C());
    return s.bmp->Image().convertToFormat(QImage::Format_RGB32);
}

// The scene recorded into a metafile of either format and saved.
QByteArray Recorded(const StyleScene& Scene, bool Enhanced) {
    std::unique_ptr<TMetafile> meta(NewMetafile(Enhanced, kStyleW, kStyleH));
    {
        TMetafileCanvas mc(meta.get(), nullptr);
        WhitePaper(&mc, kStyleW, kStyleH);
        Scene(&mc);
    }
    return MetafileBytes(meta.get());
}

// Every way a metafile is seen: the platform's player, then each outside reader of the format
// when it is installed.
struct FileView {
    std::string Name;
    QImage Image;
};
// Readers: the outside readers to ask, among those of each format.
std::vector<FileView> FileViews(const StyleScene& Scene, const QString& Dir, const std::string& Name,
                                const QStringList& Readers) {
    std::vector<FileView> out;
    for (bool enhanced : {true, false}) {
        const QByteArray data = Recorded(Scene, enhanced);
        const std::string format = enhanced ? "emf" : "wmf";
        out.push_back(
            {format + " played back",
             PlayedMetafile(data, kStyleW, kStyleH).bmp->Image().convertToFormat(QImage::Format_RGB32)});
        for (const QString& reader : MetafileReaders(enhanced)) {
            if (!Readers.contains(reader) || !HasMetafileTools({reader, "rsvg-convert"})) continue;
            out.push_back({format + " read by " + reader.toStdString(),
                           ReadWithTool(data, reader, Dir, QString::fromStdString(Name), kStyleW, kStyleH)});
        }
    }
    return out;
}

// ---- hatches

// Pixels of the hatch's red ink, also where a reader smooths a line into its neighbours.
bool RedInk(QRgb P) {
    return qRed(P) - qGreen(P) > 60 && qRed(P) - qBlue(P) > 60;
}

// The directions a hatch's lines run in, inside Box: for each of horizontal, vertical,
// down-right ("\") and up-right ("/"), how often an inked pixel's neighbour that way is inked
// too; the directions within 80 % of the most frequent are the hatch's. Independent of where
// the pattern starts and of smoothing: a cross has its two, a single hatch one.
std::string HatchDirections(const QImage& Image, const QRect& Box) {
    static const char* names[] = {"horizontal", "vertical", "down-right", "up-right"};
    static const QPoint steps[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::array<int, 4> along{};
    int inked = 0;
    for (int y = Box.top() + 1; y < Box.bottom(); ++y)
        for (int x = Box.left(); x < Box.right(); ++x) {
            if (!RedInk(Image.pixel(x, y))) continue;
            ++inked;
            for (int d = 0; d < 4; ++d)
                along[d] += RedInk(Image.pixel(x + steps[d].x(), y + steps[d].y()));
        }
    if (inked < 20) return "no hatch";
    const int most = *std::max_element(along.begin(), along.end());
    std::string out;
    for (int d = 0; d < 4; ++d)
        if (along[d] * 5 >= most * 4) out += std::string(out.empty() ? "" : "+") + names[d];
    return out;
}

} // namespace

TEST(MetafileStyles, EveryHatchKeepsItsDirectionInEveryFile) {
    QTemporaryDir dir;
    const QRect box(20, 15, 80, 60);
    for (TBrushStyle style : {bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross}) {
        const std::string name =
            GetEnumName(TypeInfoOf(static_cast<TBrushStyle*>(nullptr)), int(style)).toStdString();
        SCOPED_TRACE(name);
        const StyleScene scene = [&](TCanvas* C) {
            C->Pen()->SetStyle(psClear);
            C->Brush()->SetColor(clRed);
            C->Brush()->SetStyle(style);
            C->Rectangle(box.left() - 10, box.top() - 10, box.right() + 11, box.bottom() + 11);
        };
        const std::string screen = HatchDirections(OnScreen(scene), box);
        ASSERT_NE(screen, "no hatch");
        // The SVG writers fill every hatched brush solid in its colour: wmf2gd alone draws hatches.
        for (const FileView& view : FileViews(scene, dir.path(), name, {"wmf2gd"})) {
            std::string seen = HatchDirections(view.Image, box);
            // wmf2gd draws the forward diagonal hatch (down to the right, "\\") as the backward
            // one and the backward as the forward: its mirror is what the file holds.
            if (view.Name.find("wmf2gd") != std::string::npos && (seen == "down-right" || seen == "up-right"))
                seen = seen == "down-right" ? "up-right" : "down-right";
            EXPECT_EQ(seen, screen) << view.Name;
        }
    }
}

// ---- styled pens

namespace {

// The pen's red and the background's cyan along the lines.
struct LineInk {
    int Red = 0, Cyan = 0;
};
LineInk CountLineInk(const QImage& Image) {
    LineInk n;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb p = Image.pixel(x, y);
            n.Red += RedInk(p);
            n.Cyan += qRed(p) < 120 && qGreen(p) > 160 && qBlue(p) > 160;
        }
    return n;
}

// The pens a canvas draws styled lines with: a thin one as a chart's canvas or a control
// makes it, and a wide geometric one with each of its ends, as a chart makes its wide pens.
struct StyledPen {
    std::string Name;
    std::function<void(TCanvas*)> Select;
};
std::vector<StyledPen> StyledPens() {
    std::vector<StyledPen> out;
    for (TPenStyle style : {psDash, psDot, psDashDot, psDashDotDot}) {
        const std::string name =
            GetEnumName(TypeInfoOf(static_cast<TPenStyle*>(nullptr)), int(style)).toStdString();
        out.push_back({name + " width 1", [style](TCanvas* C) {
                           C->Pen()->SetColor(clRed);
                           C->Pen()->SetStyle(style);
                       }});
        const DWORD code = style == psDash      ? PS_DASH
                           : style == psDot     ? PS_DOT
                           : style == psDashDot ? PS_DASHDOT
                                                : PS_DASHDOTDOT;
        // Every end at two pixels, the chart's round ends at three.
        for (int width : {2, 3})
            for (const auto& [ends, endName] : {std::pair{PS_ENDCAP_ROUND | PS_JOIN_ROUND, "round"},
                                                std::pair{PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, "square"},
                                                std::pair{PS_ENDCAP_FLAT | PS_JOIN_MITER, "flat"}}) {
                if (width == 3 && ends != (PS_ENDCAP_ROUND | PS_JOIN_ROUND)) continue;
                out.push_back({name + " width " + std::to_string(width) + " " + endName + " ends",
                               [code, width, ends = ends](TCanvas* C) {
                                   LOGBRUSH lb{BS_SOLID, RGB(255, 0, 0), 0};
                                   C->Pen()->SetHandle(ExtCreatePen(PS_GEOMETRIC | code | ends, DWORD(width),
                                                                    &lb, 0, nullptr));
                               }});
            }
    }
    return out;
}

} // namespace

TEST(MetafileStyles, StyledPensDrawTheScreensDashesEndsAndGapsInEveryFile) {
    QTemporaryDir dir;
    for (const StyledPen& pen : StyledPens())
        for (bool opaque : {true, false}) {
            const std::string name = pen.Name + (opaque ? " on opaque cyan" : " on a transparent background");
            SCOPED_TRACE(name);
            const StyleScene scene = [&](TCanvas* C) {
                C->Brush()->SetStyle(bsClear);
                pen.Select(C);
                // The background a chart's canvas leaves beside a clear red brush: its
                // complement, opaque or not.
                SetBkMode(C->Handle(), opaque ? OPAQUE : TRANSPARENT);
                SetBkColor(C->Handle(), RGB(0, 255, 255));
                C->MoveTo(10, 20);
                C->LineTo(110, 20);
                C->MoveTo(10, 40);
                C->LineTo(110, 80);
                C->MoveTo(60, 30);
                C->LineTo(60, 85);
            };
            const LineInk screen = CountLineInk(OnScreen(scene));
            ASSERT_GT(screen.Red, 60);
            // The outside readers where the background is opaque: a transparent one has no
            // gaps to fill.
            const QStringList readers =
                opaque ? QStringList{"emf2svg-conv", "wmf2svg", "wmf2gd"} : QStringList{};
            for (const FileView& view : FileViews(scene, dir.path(), name, readers)) {
                const LineInk file = CountLineInk(view.Image);
                if (view.Name.find("played back") != std::string::npos) {
                    // The platform's player draws the pen's dashes, ends and gaps as the canvas
                    // did: as much of the pen and of the background, up to the edges of slanted
                    // dashes, which a file holds in whole pixels, and the outline of round ends
                    // (dots three pixels wide come out an eighth heavier).
                    const int slack = std::max(8, (screen.Red + screen.Cyan) / 6);
                    EXPECT_NEAR(file.Red, screen.Red, slack) << view.Name << ": the pen's dashes differ";
                    EXPECT_NEAR(file.Cyan, screen.Cyan, slack) << view.Name << ": the gaps differ";
                    continue;
                }
                // The outside readers smooth the dashes: the pen shows, and its gaps are not
                // filled where the screen leaves them open. wmf2gd draws no round ends, so the
                // part of a gap that two round ends close on the screen shows there.
                EXPECT_GT(file.Red, screen.Red / 3) << view.Name << ": the pen is missing";
                const bool roundEndsLeftOut = view.Name.find("wmf2gd") != std::string::npos &&
                                              pen.Name.find("round") != std::string::npos;
                if (screen.Cyan <= screen.Red / 20) {
                    EXPECT_LE(file.Cyan, screen.Red / (roundEndsLeftOut ? 8 : 10))
                        << view.Name << ": gaps filled that the screen leaves open (" << file.Cyan << " of "
                        << screen.Cyan << ")";
                }
            }
        }
}

// ---- wide dashed lines of a zoomed chart

namespace {

// A line series' points across a plot of kStyleW x kStyleH clipped to kPlot, its axis showing
// 1 / Zoom of their span: zoomed, most points lie far above and below the plot and the
// segments that cross it are long and steep. Jagged: each point Jitter pixels above or
// below the curve in turn, as noisy values go, so that every segment is long and shown.
const QRect kPlot(10, 10, 100, 70);
std::vector<TPoint> SeriesPoints(int Zoom, int Jitter) {
    std::vector<TPoint> out;
    // Two points a pixel, as a chart of some thousand points has.
    for (int i = 0; i < 200; ++i) {
        const double t = i * 0.35;
        const double v = std::sin(t * 0.15) * 30 + std::sin(t * 0.9) * 6 + (i % 2 ? Jitter : -Jitter);
        out.push_back({10 + i / 2, 45 + int(std::lround(v * Zoom))});
    }
    return out;
}

// How the line is drawn: segment by segment (a line series), as one polyline (its dashes run
// on round the corners), or as one polyline crossing itself (a star), where a dash's area
// would overlap itself.
enum class Drawn { Segments, Polyline, Star };

struct DashedLine {
    std::string Name;
    DWORD Style;
    int Width;
    DWORD Ends;
    int Zoom;
    Drawn As;
    int Jitter = 0;
};

std::vector<DashedLine> DashedLines() {
    std::vector<DashedLine> out;
    for (const auto& [style, styleName] :
         {std::pair{DWORD(PS_DASH), "dashed"}, std::pair{DWORD(PS_DOT), "dotted"}})
        for (int width : {2, 3})
            for (const auto& [ends, endName] : {std::pair{DWORD(PS_ENDCAP_ROUND | PS_JOIN_ROUND), "round"},
                                                std::pair{DWORD(PS_ENDCAP_FLAT | PS_JOIN_MITER), "flat"}}) {
                const std::string name =
                    std::string(styleName) + " width " + std::to_string(width) + " " + endName + " ends";
                for (int zoom : {1, 100, 1000})
                    out.push_back({name + " zoomed " + std::to_string(zoom) + " segment by segment", style,
                                   width, ends, zoom, Drawn::Segments});
                for (int zoom : {1, 10})
                    out.push_back({name + " jagged zoomed " + std::to_string(zoom) + " segment by segment",
                                   style, width, ends, zoom, Drawn::Segments, 6});
                // One long polyline's dashes drawn on the screen lose their place along it once
                // it runs far outside the picture (the screen skips what it cannot show, and its
                // dashes shift), so polylines are compared unzoomed.
                out.push_back({name + " as one polyline", style, width, ends, 1, Drawn::Polyline});
                out.push_back({name + " crossing itself", style, width, ends, 1, Drawn::Star});
            }
    return out;
}

StyleScene DashedScene(const DashedLine& L, DWORD Style) {
    return [L, Style](TCanvas* C) {
        LOGBRUSH lb{BS_SOLID, RGB(255, 0, 0), 0};
        C->Brush()->SetStyle(bsClear);
        C->Pen()->SetHandle(ExtCreatePen(PS_GEOMETRIC | Style | L.Ends, DWORD(L.Width), &lb, 0, nullptr));
        SetBkMode(C->Handle(), TRANSPARENT);
        IntersectClipRect(C->Handle(), kPlot.left(), kPlot.top(), kPlot.right() + 1, kPlot.bottom() + 1);
        std::vector<TPoint> points = SeriesPoints(L.Zoom, L.Jitter);
        switch (L.As) {
        case Drawn::Segments:
            for (std::size_t i = 1; i < points.size(); ++i) {
                C->MoveTo(points[i - 1].X, points[i - 1].Y);
                C->LineTo(points[i].X, points[i].Y);
            }
            break;
        case Drawn::Star:
            points.clear();
            for (int i = 0; i <= 5; ++i)
                points.push_back({60 + int(std::lround(40 * std::sin(i * 4 * M_PI / 5))),
                                  46 - int(std::lround(34 * std::cos(i * 4 * M_PI / 5)))});
            [[fallthrough]];
        case Drawn::Polyline:
            Polyline(C->Handle(), points.data(), int(points.size()));
            break;
        }
    };
}

// The pen's pixels that one picture has and the other lacks, with no pixel of the other's
// pen beside them: a dash where the other has a gap, or a hole in a dash (a reader that
// smooths or moves an edge by a pixel differs from the screen there only by a pixel).
struct InkApart {
    int Missing = 0, Extra = 0, Ink = 0;
};
InkApart CompareInk(const QImage& Screen, const QImage& File, const QRect& Within) {
    const auto near = [](const QImage& I, int X, int Y) {
        for (int y = Y - 1; y <= Y + 1; ++y)
            for (int x = X - 1; x <= X + 1; ++x)
                if (I.rect().contains(x, y) && RedInk(I.pixel(x, y))) return true;
        return false;
    };
    InkApart n;
    for (int y = Within.top(); y <= Within.bottom(); ++y)
        for (int x = Within.left(); x <= Within.right(); ++x) {
            const bool screen = RedInk(Screen.pixel(x, y)), file = RedInk(File.pixel(x, y));
            n.Ink += screen;
            n.Missing += screen && !near(File, x, y);
            n.Extra += file && !near(Screen, x, y);
        }
    return n;
}

} // namespace

TEST(MetafileStyles, AWideDashedLineWritesWhatShowsAsTheScreenDrawsItAtEveryZoom) {
    QTemporaryDir dir;
    for (const DashedLine& line : DashedLines()) {
        SCOPED_TRACE(line.Name);
        const StyleScene scene = DashedScene(line, line.Style);
        // What lies outside the plot writes nothing, and what shows costs about what the
        // solid line does: the line's own bytes (the file's beyond a blank picture's) are
        // within twice its solid twin's, however far its points run outside and however
        // many dots its segments hold. The Windows format has no record of several lines:
        // there each dash or dot is a record about as long as a solid segment's, and a jagged
        // line, whose every segment holds several dots, costs more.
        if (line.As == Drawn::Segments)
            for (bool enhanced : {true, false}) {
                if (!enhanced && line.Jitter) continue;
                const qsizetype blank = Recorded([](TCanvas*) {}, enhanced).size();
                const qsizetype dashed = Recorded(scene, enhanced).size() - blank,
                                solid = Recorded(DashedScene(line, PS_SOLID), enhanced).size() - blank;
                EXPECT_LE(dashed, 2 * solid) << (enhanced ? "EMF" : "WMF") << " line of " << dashed
                                             << " bytes against the solid line's " << solid;
            }
        const QImage screen = OnScreen(scene);
        for (const FileView& view :
             FileViews(scene, dir.path(), line.Name, {"emf2svg-conv", "wmf2svg", "wmf2gd"})) {
            // The platform plays the dashes back as the screen drew them, up to a file's whole
            // pixels; the outside readers smooth them, and wmf2gd draws wide lines a pixel
            // wider, over some of the gaps.
            const bool gd = view.Name.find("wmf2gd") != std::string::npos,
                       played = view.Name.find("played back") != std::string::npos;
            const InkApart apart = CompareInk(screen, view.Image, kPlot);
            EXPECT_LE(apart.Missing, apart.Ink / 40) << view.Name << ": the screen's dashes missing";
            EXPECT_LE(apart.Extra, apart.Ink / (played ? 40
                                                : gd   ? 4
                                                       : 10))
                << view.Name << ": dashes where the screen has none";
        }
    }
}
