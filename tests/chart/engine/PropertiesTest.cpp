/*
 * Tests how the canvas property objects (pens, brushes, 3D view options, gradients, shadows and
 * fonts) report changes, decide what is stored, and copy each other. Most tests hook a Counter
 * into an object's change event, then check that setting the current value fires nothing while a
 * new value fires once. Others read and write published properties through the TypInfo functions,
 * as streaming does. The Assign checks cover sub-objects such as pictures, sub-gradients and
 * shadows: Assign must copy each one, and must free it when the source has none.
 */
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Control.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Gdi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
struct Counter {
    int n = 0;
    // The handler captures this, so the Counter must outlive any object holding the event. Each
    // test declares its Counter before that object, so the Counter is destroyed last.
    TNotifyEvent event() {
        return TNotifyEvent([this](TObject*) { ++n; });
    }
};
} // namespace

TEST(ChartPen, NotifiesOnlyRealChanges) {
    Counter c;
    TChartPen pen(c.event());
    // Each setter: the start value again (no event), then a new value (one event).
    const std::function<void(int)> setters[] = {
        [&](int v) { pen.SetVisible(v == 0); },
        [&](int v) { pen.SetSmallDots(v != 0); },
        [&](int v) { pen.SetSmallSpace(v); },
        [&](int v) { pen.SetEndStyle(TPenEndStyle(v)); },
    };
    for (const auto& set : setters) {
        const int before = c.n;
        set(0);
        EXPECT_EQ(c.n, before);
        set(1);
        EXPECT_EQ(c.n, before + 1);
    }
    // After the loop the pen is hidden, uses small dots and has end style 1, which is esSquare.
    // Assign must carry all three.
    TChartPen copy;
    copy.Assign(&pen);
    EXPECT_FALSE(copy.Visible());
    EXPECT_TRUE(copy.SmallDots());
    EXPECT_EQ(copy.EndStyle(), esSquare);
}

TEST(ChartPen, StoredRulesFollowTheOwnersDefaults) {
    TChartPen plain;
    TChartHiddenPen hidden;
    TWhitePen white;
    plain.SetVisible(false);
    // Visible is stored for a plain pen once it is hidden, is not stored for an untouched
    // TChartHiddenPen, and is stored for an untouched TWhitePen.
    EXPECT_TRUE(IsStoredProp(&plain, "Visible"));
    EXPECT_FALSE(IsStoredProp(&hidden, "Visible"));
    EXPECT_TRUE(IsStoredProp(&white, "Visible"));
    EXPECT_FALSE(IsStoredProp(&plain, "EndStyle"));
    // EndStyle is stored only once it differs from DefaultEnd, so changing DefaultEnd alone makes
    // the untouched end style stored.
    plain.DefaultEnd = esFlat;
    EXPECT_TRUE(IsStoredProp(&plain, "EndStyle"));
    TDottedGrayPen dotted;
    // The dotted grey pen's defaults are read through RTTI, as a stream reader would see them.
    EXPECT_EQ(GetEnumProp(&dotted, "Style"), "psDot");
    EXPECT_EQ(GetOrdProp(&dotted, "Color"), clGray);
}

// A chart pen's width stays within the pixel limit whichever way it is set: through the
// pen itself, through a plain pen's pointer (as the pen dialog holds it), by copying a
// plain pen's width, by taking over a pen handle, and by reading it from a stream.
TEST(ChartPen, WidthHeldThroughEveryPath) {
    // Every path must bring a width 1000 past the limit down to exactly TeePixelLimit.
    const int huge = TeePixelLimit + 1000;
    struct Case {
        const char* Path;
        std::function<void(TChartPen&)> Set;
    };
    const Case cases[] = {
        {"the chart pen", [&](TChartPen& P) { P.SetWidth(huge); }},
        {"a plain pen's pointer", [&](TChartPen& P) { static_cast<TPen&>(P).SetWidth(huge); }},
        {"assigned from a plain pen",
         [&](TChartPen& P) {
             TPen plain;
             plain.SetWidth(huge);
             P.Assign(&plain);
         }},
        {"assigned through a plain pen's pointer",
         [&](TChartPen& P) {
             TPen plain;
             plain.SetWidth(huge);
             static_cast<TPen&>(P).Assign(&plain);
         }},
        {"a pen handle", [&](TChartPen& P) { P.SetHandle(CreatePen(PS_SOLID, huge, 0)); }},
        {"the published property", [&](TChartPen& P) { SetOrdProp(&P, "Width", huge); }},
    };
    for (const Case& c : cases) {
        TChartPen pen;
        c.Set(pen);
        EXPECT_EQ(pen.Width(), TeePixelLimit) << c.Path;
    }
    // Within the limit a width is taken as it is, and a plain pen holds nothing.
    TChartPen pen;
    // A width within the limit is kept as it is, and a plain TPen has no limit at all.
    static_cast<TPen&>(pen).SetWidth(7);
    EXPECT_EQ(pen.Width(), 7);
    TPen plain;
    plain.SetWidth(huge);
    EXPECT_EQ(plain.Width(), huge);
}

TEST(ChartBrush, AssignCopiesOrFreesThePicture) {
    TChartBrush withPicture, without;
    // Giving the picture a 2x2 size makes HasImage true. Assign copies the picture, and assigning
    // from an empty brush removes it again.
    withPicture.Image()->Bitmap()->SetSize(2, 2);
    without.Assign(&withPicture);
    EXPECT_TRUE(without.HasImage());
    TChartBrush empty;
    without.Assign(&empty);
    EXPECT_FALSE(without.HasImage());
    EXPECT_EQ(empty.Color(), clDefault);
    EXPECT_EQ(empty.BackColor(), clNone);
}

TEST(View3DOptions, SettersRepaintOnlyOnChange) {
    TView3DOptions v;
    Counter repaint;
    v.OnRepaint = repaint.event();
    // These values equal the current ones, so no repaint fires. Perspective is then capped at 100
    // above but has no lower cap, so -5 is kept, and those two changes give two repaints.
    v.SetPerspective(15);
    v.SetOrthogonal(true);
    v.SetElevation(345);
    EXPECT_EQ(repaint.n, 0);
    v.SetPerspective(250);
    EXPECT_EQ(v.Perspective(), 100);
    v.SetPerspective(-5);
    EXPECT_EQ(v.Perspective(), -5);
    EXPECT_EQ(repaint.n, 2);

    std::vector<std::pair<int, double>> zooms;
    // The event gets the rounded zoom of 150, while ZoomFloat still reads the old 100.
    v.OnChangedZoom = TTeeView3DChangedZoom([&](int z) { zooms.push_back({z, v.ZoomFloat()}); });
    v.SetZoom(150.4);
    ASSERT_EQ(zooms.size(), 1u);
    EXPECT_EQ(zooms[0].first, 150);
    EXPECT_EQ(zooms[0].second, 100.0); // the event comes before the zoom changes
    EXPECT_EQ(v.Zoom(), 150);
    EXPECT_EQ(repaint.n, 3);

    std::vector<bool> scrolled;
    v.OnScrolled = TTeeView3DScrolled([&](bool h) { scrolled.push_back(h); });
    // Each scroll event passes true for horizontal and false for vertical. SetVertOffset(0) fires
    // nothing because 0 is already the value.
    v.SetHorizOffset(4);
    v.SetVertOffset(0);
    v.SetVertOffset(2);
    EXPECT_EQ(scrolled, (std::vector<bool>{true, false}));
}

namespace {
// The panel counts Invalidate calls instead of repainting.
class TCountingPanel : public TControl {
public:
    using TControl::TControl;
    int invalidations = 0;
    void Invalidate() override { ++invalidations; }
};
} // namespace

TEST(View3DOptions, ChangesInvalidateTheParentPanel) {
    TCountingPanel panel(nullptr);
    TView3DOptions v(&panel);
    // Tilt 0 and zoom 100 are the current values, so they must not invalidate the parent.
    v.SetTilt(0);
    v.SetZoomInteger(100);
    EXPECT_EQ(panel.invalidations, 0);
    v.SetTilt(10);
    v.SetZoomInteger(120);
    v.SetHorizOffset(3);
    EXPECT_EQ(panel.invalidations, 3);
    TView3DOptions other(&panel);
    other.Assign(&v); // assignment copies without repainting
    EXPECT_EQ(panel.invalidations, 3);
    EXPECT_EQ(other.Zoom(), 120);
    // Assign leaves the target's own parent in place.
    EXPECT_EQ(other.Parent(), &panel);
}

TEST(View3DOptions, OrthoRatio) {
    TView3DOptions v;
    struct Case {
        int angle;
        double want;
    } cases[] = {{45, 1.0}, {135, 1.0}, {30, std::tan(30 * TeePiStep)}, {150, std::tan(30 * TeePiStep)}};
    // Angles above 90 are mirrored as 180 - a, so 135 acts as 45 (ratio 1) and 150 acts as 30.
    for (const Case& c : cases) {
        v.SetOrthoAngle(c.angle);
        EXPECT_NEAR(v.CalcOrthoRatio(), c.want, 1e-12) << c.angle;
    }
    // At 90 the tangent becomes a very large number instead of failing, and a non-orthogonal view
    // always gives 1.0.
    v.SetOrthoAngle(90);
    EXPECT_GT(v.CalcOrthoRatio(), 1e10);
    v.SetOrthogonal(false);
    EXPECT_EQ(v.CalcOrthoRatio(), 1.0);
    EXPECT_TRUE(IsStoredProp(&v, "Orthogonal"));
    EXPECT_EQ(GetPropInfo(&v, "Zoom")->Default, 100);
}

TEST(Gradient, MiddleColourAndSubGradient) {
    Counter c;
    TTeeGradient g(c.event());
    // clNone is the starting middle colour, so setting it again fires nothing. Only the first red
    // and the return to clNone count as changes.
    g.SetMidColor(clNone);
    EXPECT_EQ(c.n, 0);
    g.SetMidColor(clRed);
    EXPECT_EQ(g.MidColor(), clRed);
    g.SetMidColor(clRed);
    EXPECT_EQ(c.n, 1);
    g.SetMidColor(clNone);
    EXPECT_EQ(g.MidColor(), clNone);
    EXPECT_EQ(c.n, 2);

    TTeeGradient source;
    source.SubGradient()->SetVisible(true);
    source.SubGradient()->SetTransparency(70);
    source.SubGradient()->SetStartColor(clBlue);
    // Assign copies the sub-gradient together with its transparency and start colour. Assigning
    // from a gradient without one frees it.
    g.Assign(&source);
    ASSERT_TRUE(g.HasSubGradient());
    EXPECT_EQ(g.SubGradient()->Transparency(), 70);
    EXPECT_EQ(g.SubGradient()->StartColor(), clBlue);
    TTeeGradient plain;
    g.Assign(&plain);
    EXPECT_FALSE(g.HasSubGradient());
}

TEST(Shadow, SizeAndStoredRules) {
    TTeeShadow s;
    s.SetHorizSize(-5);
    s.SetVertSize(3);
    // Size is the larger of the two absolute sizes: |-5| = 5 against 3.
    EXPECT_EQ(s.Size(), 5);
    EXPECT_TRUE(IsStoredProp(&s, "HorizSize"));
    // After InitValues(clBlack, 3), neither HorizSize nor Color is stored any more.
    s.InitValues(clBlack, 3);
    EXPECT_FALSE(IsStoredProp(&s, "HorizSize"));
    EXPECT_FALSE(IsStoredProp(&s, "Color"));
}

TEST(TeeFont, EffectsAreCopiedOrFreed) {
    TTeeFont a, b;
    a.Shadow()->SetHorizSize(2);
    a.SetInterCharSize(3);
    // Assign copies the shadow and the spacing between characters, and assigning from a plain font
    // frees the shadow.
    b.Assign(&a);
    ASSERT_TRUE(b.HasShadow());
    EXPECT_EQ(b.Shadow()->HorizSize(), 2);
    EXPECT_EQ(b.InterCharSize(), 3);
    TTeeFont plain;
    b.Assign(&plain);
    EXPECT_FALSE(b.HasShadow());
    EXPECT_FALSE(IsStoredProp(&plain, "Name"));
    EXPECT_FALSE(IsStoredProp(&plain, "Height"));
    // A plain font has no shadow, so its Shadow property counts as not present.
    EXPECT_FALSE(IsPropPresent(&plain, GetPropInfo(&plain, "Shadow")));
}

// A change of an effect reaches the font's handler of the moment, also when the effect was
// made (read, or copied in) while another handler listened: that one may be gone by then.
TEST(TeeFont, EffectsReportToTheFontsCurrentHandler) {
    const std::vector<std::pair<const char*, std::function<void(TTeeFont&)>>> effects{
        {"Shadow", [](TTeeFont& F) { F.Shadow()->SetHorizSize(F.Shadow()->HorizSize() + 1); }},
        {"OutLine", [](TTeeFont& F) { F.OutLine()->SetWidth(F.OutLine()->Width() + 1); }},
        {"Gradient", [](TTeeFont& F) { F.Gradient()->SetVisible(!F.Gradient()->Visible()); }},
    };
    for (const auto& [name, change] : effects)
        for (bool copied : {false, true}) {
            SCOPED_TRACE(std::string(name) + (copied ? " copied in" : " read"));
            int first = 0, second = 0;
            // The effect comes into being while this first handler listens, either by being
            // changed directly or by being copied in through Assign.
            TTeeFont font(TNotifyEvent([&first](TObject*) { ++first; }));
            if (copied) {
                TTeeFont source;
                change(source);
                font.Assign(&source);
            } else {
                change(font);
            }
            // The handler is replaced, and first is cleared so that only the next change counts.
            font.OnChange = TNotifyEvent([&second](TObject*) { ++second; });
            first = 0;
            change(font);
            // The effect must report only to the font's new handler, never to the one that was
            // listening when the effect was made.
            EXPECT_EQ(first, 0);
            EXPECT_EQ(second, 1);
        }
}
