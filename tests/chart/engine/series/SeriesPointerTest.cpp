// Series pointers: the geometry of every style in 2-D (pixels on a small image, and the
// shapes handed to the canvas) and 3-D (what reaches the 3-D canvas at the series' depth),
// sizes and margins, canvas preparation, the callout arrow, and streaming.
#include "chart/engine/series/SeriesPointer.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"
#include "tests/chart/engine/CanvasTestSupport.h"
#include "tests/chart/engine/StreamingSupport.h"
#include "tests/chart/engine/series/SeriesTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Records the shapes, solids and 3-D primitives a pointer hands to the canvas.
class TPointerCanvas : public TRecordingCanvas {
public:
    using TCanvas3D::Cube;
    using TCanvas3D::EllipseWithZ;
    using TCanvas3D::LineWithZ;
    using TRecordingCanvas::Ellipse;
    using TRecordingCanvas::Rectangle;
    // The corners are recorded as they are passed. For X=100 and H=4 the flat rectangle reads 96
    // to 105, one past the last pixel drawn: the pixel test below finds 96 to 104 drawn and 105
    // left white.
    void Rectangle(int X0, int Y0, int X1, int Y1) override {
        calls.push_back({"Rectangle", {{X0, Y0}, {X1, Y1}}});
    }
    // The pen colour is recorded with each line so that the arrow-colour test can read what colour
    // a callout line was drawn in.
    void LineTo(int X, int Y) override { calls.push_back({"LineTo", {{X, Y}}, Pen()->Color()}); }
    void SetPixel(int X, int Y, TColor Value) override { calls.push_back({"Pixel", {{X, Y}}, Value}); }
    // Z goes into the X of a second point, so every call fits the one list of points that the
    // comparisons use.
    void SetPixel3D(int X, int Y, int Z, TColor Value) override {
        calls.push_back({"Pixel3D", {{X, Y}, {Z, 0}}, Value});
    }
    // The fourth point carries DarkSides in X. In the fixture's 3-D cases a rectangle gives {10,
    // 20} for the Z span and {1, 0} here.
    void Cube(int Left, int Right, int Top, int Bottom, int Z0, int Z1, bool DarkSides) override {
        calls.push_back({"Cube", {{Left, Top}, {Right, Bottom}, {Z0, Z1}, {DarkSides, 0}}});
    }
    void Pyramid(bool Vertical, int Left, int Top, int Right, int Bottom, int Z0, int Z1,
                 bool DarkSides) override {
        // The fourth point packs Vertical and DarkSides, so a triangle solid shows {1, 1}.
        calls.push_back({"Pyramid", {{Left, Top}, {Right, Bottom}, {Z0, Z1}, {Vertical, DarkSides}}});
    }
    void Sphere(int X, int Y, int Z, double Radius) override {
        // The radius is cut to an int. A sphere at H=4 is recorded as {15, 4}: the series' MiddleZ
        // and the radius.
        calls.push_back({"Sphere", {{X, Y}, {Z, int(Radius)}}});
    }
    void EllipseWithZ(int X1, int Y1, int X2, int Y2, int Z) override {
        calls.push_back({"EllipseWithZ", {{X1, Y1}, {X2, Y2}, {Z, 0}}});
    }
    void RectangleWithZ(const TRect& R, int Z) override {
        calls.push_back({"RectangleWithZ", {{R.Left, R.Top}, {R.Right, R.Bottom}, {Z, 0}}});
    }
    // The vertices come first and the Z follows as one extra point, so a hexagon records seven
    // points.
    void PolygonWithZ(std::span<const TPoint> P, int Z) override {
        Call c{"PolygonWithZ", {P.begin(), P.end()}};
        c.pts.push_back({Z, 0});
        calls.push_back(c);
    }
    void LineWithZ(int X0, int Y0, int X1, int Y1, int Z) override {
        calls.push_back({"LineWithZ", {{X0, Y0}, {X1, Y1}, {Z, 0}}});
    }
    // The unnamed double is dropped. The third point holds the head's width and height, and the
    // fourth holds Z and whether the head is filled.
    void Arrow(bool Filled, TPoint FromPoint, TPoint ToPoint, int ArrowWidth, int ArrowHeight, int Z,
               double) override {
        calls.push_back(
            {"Arrow", {FromPoint, ToPoint, {ArrowWidth, ArrowHeight}, {Z, Filled}}, Pen()->Color()});
    }
    // Switched by the 3-D test to choose between a flat ellipse and a sphere for psCircle.
    bool GetSupportsFullRotation() override { return FullRotation; }
    bool FullRotation = false;

    // Leaves out the pen colour, so that expectations compare only the operation and its points.
    std::vector<std::pair<std::string, std::vector<TPoint>>> Shapes() const {
        std::vector<std::pair<std::string, std::vector<TPoint>>> r;
        for (const Call& c : calls)
            r.push_back({c.op, c.pts});
        return r;
    }
};

using Shapes = std::vector<std::pair<std::string, std::vector<TPoint>>>;

struct PointerFixture : ::testing::Test {
    PointerFixture() {
        DrawInto(&rec, target, 200, 100);
        // Solids span StartZ to EndZ (10 to 20). Flat shapes in 3-D sit at StartZ (10). The small
        // dot and the sphere sit at MiddleZ (15).
        series.StartZ = 10;
        series.MiddleZ = 15;
        series.EndZ = 20;
    }
    // Clearing the calls first keeps each case to the shapes of its own drawing. The centre is
    // always (100, 50) and the sizes default to 4.
    Shapes Draw(TSeriesPointerStyle Style, bool Is3D, int H = 4, int V = 4) {
        rec.calls.clear();
        pointer.DrawPointer(&rec, Is3D, 100, 50, H, V, clRed, Style);
        return rec.Shapes();
    }
    TBitmap target;
    TChartSeries series{nullptr};
    TSeriesPointer pointer{&series};
    TPointerCanvas rec;
};

// Each style is drawn flat at (100, 50) with sizes 4. For example, psTriangle has its base at
// Y=50+4=54 from X=96 to 104 and its apex at (100, 46). psNothing records nothing at all.
TEST_F(PointerFixture, FlatShapesOfEveryStyle) {
    struct Case {
        TSeriesPointerStyle style;
        Shapes shapes;
    };
    const std::vector<Case> cases = {
        {psRectangle, {{"Rectangle", {{96, 46}, {105, 55}}}}},
        {psCircle, {{"Ellipse", {{96, 46}, {104, 54}}}}},
        {psTriangle, {{"Polygon", {{96, 54}, {104, 54}, {100, 46}}}}},
        {psDownTriangle, {{"Polygon", {{96, 46}, {104, 46}, {100, 54}}}}},
        {psCross,
         {{"MoveTo", {{100, 46}}}, {"LineTo", {{100, 55}}}, {"MoveTo", {{96, 50}}}, {"LineTo", {{105, 50}}}}},
        {psDiagCross,
         {{"MoveTo", {{96, 46}}}, {"LineTo", {{105, 55}}}, {"MoveTo", {{104, 46}}}, {"LineTo", {{95, 55}}}}},
        {psStar,
         {{"MoveTo", {{100, 46}}},
          {"LineTo", {{100, 55}}},
          {"MoveTo", {{96, 50}}},
          {"LineTo", {{105, 50}}},
          {"MoveTo", {{96, 46}}},
          {"LineTo", {{105, 55}}},
          {"MoveTo", {{104, 46}}},
          {"LineTo", {{95, 55}}}}},
        {psDiamond, {{"Polygon", {{96, 50}, {100, 46}, {104, 50}, {100, 54}}}}},
        {psSmallDot, {{"Pixel", {{100, 50}}}}},
        {psNothing, {}},
        {psLeftTriangle, {{"Polygon", {{96, 50}, {104, 54}, {104, 46}}}}},
        {psRightTriangle, {{"Polygon", {{104, 50}, {96, 54}, {96, 46}}}}},
        {psHexagon, {{"Polygon", {{100, 46}, {104, 48}, {104, 52}, {100, 54}, {96, 52}, {96, 48}}}}},
    };
    // The style's enum name is printed so a failure shows which case it came from.
    for (const Case& k : cases)
        EXPECT_EQ(Draw(k.style, false), k.shapes)
            << GetEnumName(TypeInfoOf((TSeriesPointerStyle*)nullptr), k.style).toStdString();
}

// The canvas is 3-D in every case here; the pointer's Draw3D alone chooses between solids and flat
// shapes at the series depth.
TEST_F(PointerFixture, SolidsAndFlatShapesAtTheSeriesDepthIn3D) {
    struct Case {
        TSeriesPointerStyle style;
        bool draw3D;
        Shapes shapes;
    };
    const std::vector<Case> cases = {
        {psRectangle, true, {{"Cube", {{96, 46}, {104, 54}, {10, 20}, {1, 0}}}}},
        {psRectangle, false, {{"RectangleWithZ", {{96, 46}, {105, 55}, {10, 0}}}}},
        // Without a canvas that rotates fully the sphere is a flat ellipse.
        {psCircle, true, {{"EllipseWithZ", {{96, 46}, {104, 54}, {10, 0}}}}},
        {psTriangle, true, {{"Pyramid", {{96, 46}, {104, 54}, {10, 20}, {1, 1}}}}},
        {psDownTriangle, true, {{"Pyramid", {{96, 54}, {104, 46}, {10, 20}, {1, 1}}}}},
        {psTriangle, false, {{"PolygonWithZ", {{96, 54}, {104, 54}, {100, 46}, {10, 0}}}}},
        {psCross,
         true,
         {{"LineWithZ", {{100, 46}, {100, 55}, {10, 0}}}, {"LineWithZ", {{96, 50}, {105, 50}, {10, 0}}}}},
        {psDiamond, true, {{"PolygonWithZ", {{96, 50}, {100, 46}, {104, 50}, {100, 54}, {10, 0}}}}},
        {psSmallDot, true, {{"Pixel3D", {{100, 50}, {15, 0}}}}},
        {psHexagon,
         true,
         {{"PolygonWithZ", {{100, 46}, {104, 48}, {104, 52}, {100, 54}, {96, 52}, {96, 48}, {10, 0}}}}},
    };
    for (const Case& k : cases) {
        // Set before each drawing, because the same pointer is reused from case to case.
        pointer.SetDraw3D(k.draw3D);
        EXPECT_EQ(Draw(k.style, true), k.shapes) << int(k.style) << " draw3D " << k.draw3D;
    }
    // Once the canvas rotates fully, psCircle becomes a sphere at the centre with radius H.
    rec.FullRotation = true;
    pointer.SetDraw3D(true);
    EXPECT_EQ(Draw(psCircle, true), (Shapes{{"Sphere", {{100, 50}, {15, 4}}}}));
}

TEST_F(PointerFixture, TriangleWithUnequalSizes) {
    // With H=4 and V=2 the base moves to Y=52 and the apex to Y=48, while X still spans 96 to 104.
    EXPECT_EQ(Draw(psTriangle, false, 4, 2), (Shapes{{"Polygon", {{96, 52}, {104, 52}, {100, 48}}}}));
}

TEST(SeriesPointer, DefaultRectangleCoversNineByNinePixels) {
    CanvasFixture f(200, 100);
    TSeriesPointer p;
    p.Pen()->SetColor(clBlack);
    // PrepareCanvas has to run before DrawPointer. It sets the pen to black and the brush to red,
    // and the pixel checks depend on both.
    p.PrepareCanvas(&f.canvas, clRed);
    p.DrawPointer(&f.canvas, false, 100, 50, p.HorizSize(), p.VertSize(), clRed, p.Style());
    // The outline covers 96..104 and 46..54, nine pixels each way for size 4. The inside is red.
    EXPECT_EQ(f.At(96, 46), clBlack);
    EXPECT_EQ(f.At(104, 54), clBlack);
    EXPECT_EQ(f.At(100, 50), clRed);
    for (TPoint outside : {TPoint{95, 50}, TPoint{105, 50}, TPoint{100, 45}, TPoint{100, 55}})
        EXPECT_EQ(f.At(outside.X, outside.Y), clWhite) << outside.X << "," << outside.Y;
}

TEST(SeriesPointer, TriangleAndSmallDotPixels) {
    CanvasFixture f(200, 100);
    TSeriesPointer p;
    p.SetHorizSize(4);
    p.SetVertSize(2);
    p.Pen()->SetColor(clBlue);
    p.PrepareCanvas(&f.canvas, clRed);
    // The apex is at 48 with 47 left white, and the base is at 52 with 53 left white.
    p.DrawPointer(&f.canvas, false, 100, 50, 4, 2, clRed, psTriangle);
    EXPECT_NE(f.At(100, 48), clWhite);
    EXPECT_EQ(f.At(100, 47), clWhite);
    EXPECT_NE(f.At(96, 52), clWhite);
    EXPECT_NE(f.At(104, 52), clWhite);
    EXPECT_EQ(f.At(100, 53), clWhite);

    // PrepareCanvas runs again to switch to green. The small dot then sets just the one pixel,
    // whatever the sizes passed.
    p.PrepareCanvas(&f.canvas, clGreen);
    p.DrawPointer(&f.canvas, false, 20, 20, 4, 4, clGreen, psSmallDot);
    EXPECT_EQ(f.At(20, 20), clGreen);
    EXPECT_EQ(f.At(21, 20), clWhite);
    EXPECT_EQ(f.At(20, 19), clWhite);
}

TEST(SeriesPointer, GradientFillsTheInsideOfTheShape) {
    CanvasFixture f(200, 100);
    TSeriesPointer p;
    p.SetSize(10);
    p.Gradient()->SetVisible(true);
    p.Gradient()->SetStartColor(clBlue);
    // Read before drawing, to show that the drawing leaves the gradient's own EndColor as it was.
    const TColor end = p.Gradient()->EndColor();
    p.PrepareCanvas(&f.canvas, clRed);
    p.DrawPointer(&f.canvas, false, 50, 50, 10, 10, clRed, psRectangle);
    // Not full: the gradient ends at the point colour, for this drawing only.
    EXPECT_EQ(p.Gradient()->EndColor(), end);
    // The start colour is blue, yet a pixel near the top edge (Y=40 for size 10) is mostly red.
    const TColor top = f.At(50, 42);
    EXPECT_GT(GetRValue(top), 150);
    EXPECT_LT(GetGValue(top), 100);
    EXPECT_NE(f.At(50, 50), clRed);
    EXPECT_NE(f.At(50, 50), clWhite);
    // With size 10 the left edge is at X=40, so 39 stays white.
    EXPECT_EQ(f.At(39, 50), clWhite);
}

TEST(SeriesPointer, TransparencyBlendsWithTheBackground) {
    CanvasFixture f(200, 100);
    TSeriesPointer p;
    // 50 percent over the white background gives full red with green around half, hence the range
    // from 100 to 155.
    p.SetTransparency(50);
    p.PrepareCanvas(&f.canvas, clRed);
    p.DrawPointer(&f.canvas, false, 100, 50, 4, 4, clRed, psRectangle);
    const TColor c = f.At(100, 50);
    EXPECT_EQ(GetRValue(c), 255);
    EXPECT_GT(GetGValue(c), 100);
    EXPECT_LT(GetGValue(c), 155);
}

TEST(SeriesPointer, SizesMustBePositive) {
    TSeriesPointer p;
    // Both zero and a negative size are refused. After every failure the sizes keep their default
    // of 4.
    for (int bad : {0, -3}) {
        try {
            p.SetSize(bad);
            FAIL() << bad;
        } catch (const ChartException& e) {
            EXPECT_EQ(e.Message, "Pointer size must be greater than zero");
        }
        EXPECT_THROW(p.SetHorizSize(bad), ChartException);
        EXPECT_THROW(p.SetVertSize(bad), ChartException);
    }
    EXPECT_EQ(p.HorizSize(), 4);
    EXPECT_EQ(p.VertSize(), 4);
    p.SetVertSize(7);
    // Size reports the vertical size: 7 here while the horizontal size is still 4.
    EXPECT_EQ(p.Size(), 7);
    // SetSize sets both sizes at once.
    p.SetSize(2);
    EXPECT_EQ(p.HorizSize(), 2);
    EXPECT_EQ(p.VertSize(), 2);
}

TEST(SeriesPointer, MarginsGrowOnlyForAVisibleInflatingPointer) {
    struct Case {
        bool visible, inflate;
        int expected;
    };
    // With the default size 4, a visible pointer that inflates margins raises a margin of 2 to 5.
    // In either other case the margin stays at 2.
    for (const Case& k : {Case{true, true, 5}, Case{false, true, 2}, Case{true, false, 2}}) {
        TSeriesPointer p;
        p.SetVisible(k.visible);
        p.SetInflateMargins(k.inflate);
        // r starts at 9, above 5, and stays 9: margins are only raised, never lowered.
        int l = 2, r = 9, t = 2, b = 2;
        p.CalcHorizMargins(l, r);
        p.CalcVerticalMargins(t, b);
        EXPECT_EQ(l, k.expected);
        EXPECT_EQ(r, 9);
        EXPECT_EQ(t, k.expected);
        EXPECT_EQ(b, k.expected);
    }
}

TEST(SeriesPointer, PrepareCanvasTakesThePointColourForAutomaticPenAndBrush) {
    CanvasFixture f;
    TSeriesPointer p;
    // clTeeColor on the pen means the point colour, and so does the brush while the pointer's own
    // colour is untouched.
    p.Pen()->SetColor(clTeeColor);
    p.PrepareCanvas(&f.canvas, clLime);
    EXPECT_EQ(f.canvas.Brush()->Color(), clLime);
    EXPECT_EQ(f.canvas.Pen()->Color(), clLime);

    // Colours set explicitly win over the point colour, for the pen and the brush alike.
    p.Pen()->SetColor(clNavy);
    p.SetColor(clYellow);
    p.PrepareCanvas(&f.canvas, clLime);
    EXPECT_EQ(f.canvas.Brush()->Color(), clYellow);
    EXPECT_EQ(f.canvas.Pen()->Color(), clNavy);

    // A hidden pen leaves the canvas pen clear rather than coloured.
    p.Pen()->SetVisible(false);
    p.PrepareCanvas(&f.canvas, clLime);
    EXPECT_EQ(f.canvas.Pen()->Style(), psClear);
}

TEST(SeriesPointer, AssignCopiesEveryPointerProperty) {
    TSeriesPointer a;
    // Every value set here differs from a default, so each check below can only pass if Assign
    // copied that property.
    a.SetDark3D(false);
    a.SetDraw3D(false);
    a.SetHorizSize(7);
    a.SetVertSize(3);
    a.SetInflateMargins(false);
    a.SetStyle(psHexagon);
    a.SetTransparency(30);
    a.Shadow()->SetVisible(true);
    a.Gradient()->SetVisible(true);
    a.SetColor(clMaroon);
    a.SetVisible(false);
    TSeriesPointer b;
    b.Assign(&a);
    EXPECT_FALSE(b.Dark3D());
    EXPECT_FALSE(b.Draw3D());
    EXPECT_EQ(b.HorizSize(), 7);
    EXPECT_EQ(b.VertSize(), 3);
    EXPECT_FALSE(b.InflateMargins());
    EXPECT_EQ(b.Style(), psHexagon);
    EXPECT_EQ(b.Transparency(), 30);
    EXPECT_TRUE(b.Shadow()->Visible());
    EXPECT_TRUE(b.Gradient()->Visible());
    EXPECT_EQ(b.Color(), clMaroon);
    EXPECT_FALSE(b.Visible());

    // The callout's Assign is checked the same way, the arrow's colour included.
    TMarksCallout c, d;
    c.SetLength(20);
    c.SetDistance(3);
    c.SetArrowHead(ahSolid);
    c.SetArrowHeadSize(5);
    c.Arrow()->SetColor(clRed);
    d.Assign(&c);
    EXPECT_EQ(d.Length(), 20);
    EXPECT_EQ(d.Distance(), 3);
    EXPECT_EQ(d.ArrowHead(), ahSolid);
    EXPECT_EQ(d.ArrowHeadSize(), 5);
    EXPECT_EQ(d.Arrow()->Color(), clRed);
}

TEST(SeriesPointer, CalloutDefaults) {
    TCallout c;
    EXPECT_TRUE(c.Visible());
    EXPECT_FALSE(c.Draw3D());
    EXPECT_EQ(c.Color(), clBlack);
    EXPECT_TRUE(c.FullGradient());
    EXPECT_EQ(c.ArrowHead(), ahNone);
    EXPECT_EQ(c.ArrowHeadSize(), 8);
    TMarksCallout m;
    EXPECT_FALSE(m.Visible());
    EXPECT_EQ(m.Arrow()->Color(), clWhite);
    EXPECT_EQ(m.Length(), 8);

    // With the default length of 8 and a distance of 2, LeftTop and ArrowTo move up by 10 (100 to
    // 90) and ArrowFrom moves up by the distance alone (100 to 98).
    TSeriesMarkPosition p;
    p.LeftTop = {10, 100};
    p.ArrowTo = {20, 100};
    p.ArrowFrom = {20, 100};
    m.SetDistance(2);
    m.ApplyArrowLength(&p);
    EXPECT_EQ(p.LeftTop.Y, 90);
    EXPECT_EQ(p.ArrowTo.Y, 90);
    EXPECT_EQ(p.ArrowFrom.Y, 98);
}

struct CalloutFixture : ::testing::Test {
    CalloutFixture() {
        rec = new TPointerCanvas();
        DrawInto(rec, target, 200, 100, &chart);
        chart.SetColor(clWhite);
        chart.AddSeries(&series);
        // The callout is given the series both as owner and as parent series.
        callout = new TMarksCallout(&series);
        callout->SetParentSeries(&series);
    }
    ~CalloutFixture() override {
        // The global flag is switched off again so that later tests see its default. The series is
        // removed here because members are destroyed in reverse order, which frees the series
        // before the chart.
        TeeCheckMarkArrowColor = false;
        delete callout;
        chart.RemoveSeries(&series);
    }
    TBitmap target;
    TSeriesTestChart chart;
    TPointerCanvas* rec = nullptr;
    TChartSeries series{nullptr};
    TMarksCallout* callout = nullptr;
};

TEST_F(CalloutFixture, ArrowHeadPointsAtThePointNotTheMark) {
    callout->SetArrowHead(ahLine);
    // The arguments are the point colour, the point, the mark, an empty middle point, Z 0, and no
    // pointer.
    callout->Draw(clRed, {50, 80}, {50, 60}, {}, 0, false);
    ASSERT_EQ(rec->Count("Arrow"), 1);
    for (const auto& c : rec->calls)
        if (c.op == "Arrow") {
            // The arrow runs from the mark to the point, so its head lands at the point.
            EXPECT_EQ(c.pts[0], (TPoint{50, 60})); // from the mark
            EXPECT_EQ(c.pts[1], (TPoint{50, 80})); // to the point: the head
            // {8, 8} is the default arrow head size of 8, given as both width and height.
            EXPECT_EQ(c.pts[2], (TPoint{8, 8}));
            EXPECT_EQ(c.pts[3].Y, 0); // not filled
        }
}

TEST_F(CalloutFixture, LineThroughTheMiddlePointAndThePointerAtThePoint) {
    callout->Arrow()->SetColor(clBlue);
    callout->SetVisible(true);
    // A middle point is given and the pointer is drawn, so the line bends at (50, 70) on its way
    // to the mark.
    callout->Draw(clRed, {50, 80}, {70, 60}, {50, 70}, 0, true);
    Shapes lines;
    for (const auto& c : rec->calls)
        if (c.op == "MoveTo" || c.op == "LineTo") lines.push_back({c.op, c.pts});
    const Shapes expected = {{"MoveTo", {{50, 80}}},
                             {"LineTo", {{50, 70}}},
                             {"LineTo", {{70, 60}}},
                             {"MoveTo", {{46, 76}}}}; // rectangle pointer drawn flat at the point
    // Only the first three line steps are compared. The pointer's own outline follows them,
    // starting at (46, 76), which is 4 to the left of and above the point.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(Shapes(lines.begin(), lines.begin() + 3), Shapes(expected.begin(), expected.begin() + 3));
    EXPECT_EQ(rec->Count("Rectangle"), 1);
}

TEST_F(CalloutFixture, CheckedArrowColourStaysVisibleOnThePanel) {
    callout->Arrow()->SetColor(clWhite);
    // Each call clears the record and returns the pen of the first callout line, or clNone if no
    // line was drawn.
    auto penOfLine = [&] {
        rec->calls.clear();
        callout->Draw(clRed, {50, 80}, {50, 60}, {}, 0, false);
        for (const auto& c : rec->calls)
            if (c.op == "LineTo") return c.pen;
        return clNone;
    };
    // With the check off, a white arrow stays white even on the white panel.
    EXPECT_EQ(penOfLine(), clWhite);
    TeeCheckMarkArrowColor = true;
    // With the check on, white on a white panel becomes black, and black on a black panel becomes
    // white.
    EXPECT_EQ(penOfLine(), clBlack);
    chart.SetColor(clBlack);
    callout->Arrow()->SetColor(clBlack);
    EXPECT_EQ(penOfLine(), clWhite);
}

// Publishes a pointer and a marks callout, as series types and marks do.
class TPointerHolder : public TComponent {
    ORVO_CLASS(TPointerHolder, TComponent)
public:
    explicit TPointerHolder(TComponent* AOwner) : TComponent(AOwner) {}
    // These return the embedded members so that the published properties stream them in place.
    TSeriesPointer* Pointer() { return &FPointer; }
    TMarksCallout* Callout() { return &FCallout; }

private:
    TSeriesPointer FPointer;
    TMarksCallout FCallout;
};
ORVO_IMPLEMENT_CLASS(TPointerHolder, TComponent)
ORVO_PUBLISHED(TPointerHolder) {
    P.Property("Pointer", &TPointerHolder::Pointer);
    P.Property("Callout", &TPointerHolder::Callout);
}

TEST(SeriesPointer, StreamsChangedPropertiesOnly) {
    TPointerHolder a(nullptr);
    a.SetName("Holder");
    // A holder left at its defaults writes none of the names checked below.
    const QByteArray plain = writeText(&a);
    for (const char* name :
         {"Style", "HorizSize", "Draw3D", "Transparency", "Length", "ArrowHead", "Gradient"})
        EXPECT_FALSE(plain.contains(name)) << name << " in\n" << plain.toStdString();

    // Each change moves a property off its default, so each one must be written and read back.
    a.Pointer()->SetStyle(psDiamond);
    a.Pointer()->SetHorizSize(6);
    a.Pointer()->SetDraw3D(false);
    a.Pointer()->SetTransparency(40);
    a.Pointer()->Gradient()->SetVisible(true);
    a.Callout()->SetLength(12);
    a.Callout()->SetArrowHead(ahSolid);
    a.Callout()->SetVisible(true);
    a.Callout()->Arrow()->SetColor(clRed);
    const QByteArray text = writeText(&a);

    TPointerHolder b(nullptr);
    readText(text, &b);
    EXPECT_EQ(b.Pointer()->Style(), psDiamond);
    EXPECT_EQ(b.Pointer()->HorizSize(), 6);
    // Only the horizontal size was changed, so the vertical size reads back as its default of 4.
    EXPECT_EQ(b.Pointer()->VertSize(), 4);
    EXPECT_FALSE(b.Pointer()->Draw3D());
    EXPECT_EQ(b.Pointer()->Transparency(), 40);
    EXPECT_TRUE(b.Pointer()->Gradient()->Visible());
    EXPECT_EQ(b.Callout()->Length(), 12);
    EXPECT_EQ(b.Callout()->ArrowHead(), ahSolid);
    EXPECT_TRUE(b.Callout()->Visible());
    EXPECT_EQ(b.Callout()->Arrow()->Color(), clRed);
    // The callout's Draw3D was never set, so it stays false after reading.
    EXPECT_FALSE(b.Callout()->Draw3D());
}

} // namespace
