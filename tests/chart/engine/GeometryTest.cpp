/*
 * Tests the canvas's free geometry and colour helpers by calling them directly with literal
 * inputs: rectangle containment and orientation, polygon bounds, face culling up to the int range,
 * points at a distance, darkening and brightening, convex hulls, and pixel rounding. Only the last
 * test touches shared state, the global cylinder side count, and it restores that count before its
 * final check.
 */
#include "chart/engine/canvas/CanvasGeometry.h"

#include <gtest/gtest.h>

#include <climits>

TEST(CanvasGeometry, RectanglesCountEdgesAsInside) {
    const TRect r{0, 0, 10, 10};
    EXPECT_TRUE(PointInRect(r, 10, 10));
    EXPECT_TRUE(PointInRect(r, 0, 0));
    EXPECT_FALSE(PointInRect(r, 11, 5));
    EXPECT_TRUE(RectangleInRectangle(TRect{2, 2, 10, 10}, r));
    EXPECT_FALSE(RectangleInRectangle(TRect{2, 2, 11, 10}, r));
    // OrientRectangle swaps coordinates so that Left <= Right and Top <= Bottom: {10, 8, 2, 1}
    // becomes {2, 1, 10, 8}.
    EXPECT_EQ(OrientRectangle(TRect{10, 8, 2, 1}), (TRect{2, 1, 10, 8}));
    int x, y;
    // The centre of {-3, -3, 0, 0} is -1.5 on each axis, and the expected -1 is that value taken
    // toward zero, as C++ integer division does (-3 / 2 == -1).
    RectCenter(TRect{-3, -3, 0, 0}, x, y);
    EXPECT_EQ((TPoint{x, y}), (TPoint{-1, -1}));
}

TEST(CanvasGeometry, PolygonBounds) {
    // An empty polygon has no bounds, so it gives TeeZeroRect instead of failing.
    EXPECT_EQ(PolygonBounds({}), TeeZeroRect);
    const TPoint one[] = {{4, 7}};
    EXPECT_EQ(PolygonBounds(one), (TRect{4, 7, 4, 7}));
    // RectFromPolygon and RectFromTriangle add one to Right and Bottom of the plain bounds: {4, 7,
    // 4, 7} becomes {4, 7, 5, 8}, and {-2, 1, 4, 9} becomes {-2, 1, 5, 10}.
    EXPECT_EQ(RectFromPolygon(one, 1), (TRect{4, 7, 5, 8}));
    const TPoint tri[] = {{4, 7}, {-2, 9}, {3, 1}};
    EXPECT_EQ(PolygonBounds(tri), (TRect{-2, 1, 4, 9}));
    EXPECT_EQ(RectFromTriangle(tri), (TRect{-2, 1, 5, 10}));
}

TEST(CanvasGeometry, CullingAndContainment) {
    // The three points lie on one line, and this degenerate face is not culled.
    EXPECT_FALSE(TeeCull({0, 0}, {5, 5}, {10, 10}));
    // Reversing the vertex order flips the winding, so the cull result flips as well.
    EXPECT_NE(TeeCull({0, 0}, {10, 0}, {10, 10}), TeeCull({10, 10}, {10, 0}, {0, 0}));
    // Faces as wide as the pixel limit and as the int range: the cross products leave 64 bits.
    const int far = TeePixelLimit;
    EXPECT_TRUE(TeeCull({-far, -far}, {far, -far}, {far, far}));
    EXPECT_FALSE(TeeCull({far, far}, {far, -far}, {-far, -far}));
    // At the full int range, coordinate differences reach 2^32 - 1, and the reversed winding must
    // still give the opposite answer.
    EXPECT_TRUE(TeeCull({INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}));
    EXPECT_FALSE(TeeCull({INT_MAX, INT_MAX}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}));
    const TPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const TPoint inner[] = {{2, 2}, {5, 8}};
    const TPoint outer[] = {{2, 2}, {15, 8}};
    // Containment needs every point inside: (15, 8) lies past the square's right edge at 10.
    EXPECT_TRUE(PolygonInPolygon(inner, square));
    EXPECT_FALSE(PolygonInPolygon(outer, square));
}

TEST(CanvasGeometry, PointAtDistance) {
    struct Case {
        TPoint from, to;
        int d;
        TPoint want;
    } cases[] = {
        {{0, 0}, {0, 10}, 3, {0, 7}},  // straight up toward From
        {{0, 10}, {0, 0}, 3, {0, 3}},  // straight down toward From
        {{5, 5}, {5, 5}, 4, {5, 1}},   // coincident points move up
        {{0, 0}, {10, 0}, 4, {6, 0}},  // horizontal
        {{0, 0}, {10, 10}, 5, {6, 6}}, // 5 * cos 45 = 3.54 -> 4
    };
    // The point is taken at distance D from To, going back toward From: with To at (0, 10), From
    // at (0, 0) and D = 3, the result is (0, 7).
    for (const Case& c : cases)
        EXPECT_EQ(PointAtDistance(c.from, c.to, c.d), c.want) << c.to.X << "," << c.to.Y;
}

TEST(CanvasGeometry, DarkAndBright) {
    struct Case {
        TColor in;
        int amount;
        bool dark;
        TColor want;
    } cases[] = {
        {clWhite, 128, true, 0x7F7F7F},    {0x404040, 0x40, true, 0},
        {0x102030, 0x20, true, 0x000010},  {0x808080, 128, false, 0xFFFFFF},
        {0x10F020, 0x20, false, 0x30FF40}, {clBtnFace, 0, true, ColorToRGB(clBtnFace)},
    };
    // ApplyDark subtracts the amount from each channel and stops at 0: 0x102030 minus 0x20 per
    // channel gives 0x00, 0x00 and 0x10. ApplyBright adds the amount and stops at 0xFF: 0x10F020
    // gives 0x30, 0xFF (from 0x110) and 0x40. clBtnFace with 0 shows that a system colour is
    // resolved to RGB first.
    for (const Case& c : cases)
        EXPECT_EQ(c.dark ? ApplyDark(c.in, Byte(c.amount)) : ApplyBright(c.in, Byte(c.amount)), c.want)
            << std::hex << c.in;
    // RGBValue reads the low byte as Red and the third byte as Blue.
    const TRGB rgb = RGBValue(0x112233);
    EXPECT_EQ(rgb.Red, 0x33);
    EXPECT_EQ(rgb.Blue, 0x11);
}

TEST(CanvasGeometry, ConvexHull) {
    TPointArray few = {{0, 0}, {1, 1}};
    // With fewer than three points there is no hull, and the array is left for the caller.
    EXPECT_FALSE(ConvexHull(few));
    TPointArray three = {{0, 0}, {5, 9}, {1, 1}};
    EXPECT_TRUE(ConvexHull(three));
    // A triangle comes back in its given order, even though its hull has the same three points.
    EXPECT_EQ(three, (TPointArray{{0, 0}, {5, 9}, {1, 1}}));

    TPointArray square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}};
    ASSERT_TRUE(ConvexHull(square));
    // The inner point (5, 5) is dropped. In this case and the two below, the hull ends with a
    // point of the smallest Y.
    EXPECT_EQ(square, (TPointArray{{10, 10}, {0, 10}, {0, 0}, {10, 0}}));

    TPointArray inside = {{0, 10}, {10, 10}, {5, 0}, {5, 6}};
    ASSERT_TRUE(ConvexHull(inside));
    EXPECT_EQ(inside, (TPointArray{{10, 10}, {0, 10}, {5, 0}}));

    // Points far beyond ten million still find their pivot.
    TPointArray far = {{20000000, 20000010}, {20000010, 20000010}, {20000005, 20000000}};
    far.push_back({20000005, 20000006});
    ASSERT_TRUE(ConvexHull(far));
    EXPECT_EQ(far.back(), (TPoint{20000005, 20000000}));
    EXPECT_EQ(far.size(), 3u);
}

TEST(CanvasGeometry, SettingsAndRounding) {
    // Halves round to even (2.5 gives 2, 3.5 gives 4), and infinity saturates at INT_MAX instead
    // of overflowing.
    EXPECT_EQ(RoundPx(2.5), 2);
    EXPECT_EQ(RoundPx(3.5), 4);
    EXPECT_EQ(RoundPx(1.0 / 0.0), INT_MAX);
    // TeeCylinderSides reads this global. A count of 0 is raised to the minimum of 3, and after
    // the restore the count reads 16 again.
    const int saved = TeeNumCylinderSides;
    TeeNumCylinderSides = 0;
    EXPECT_EQ(TeeCylinderSides(), 3);
    TeeNumCylinderSides = saved;
    EXPECT_EQ(TeeCylinderSides(), 16);
}
