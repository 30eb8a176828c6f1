/*
 * Draws series point markers (squares, circles, triangles, crosses, diamonds, hexagons, dots) on a
 * 2-D or 3-D canvas, with an optional shadow, gradient and transparency, plus callouts that join a
 * mark to its point. TSeriesPointer holds the size, style and appearance, and its setters repaint.
 * Draw takes the parent panel's canvas and passes to DrawPointer, which draws the shadow, opens
 * blending, draws the shape, lays the gradient over it and then closes blending. TCallout adds an
 * arrow pen, a head and a distance, and draws a line or arrow with a pointer at its start.
 * TMarksCallout adds the length that lifts marks above their points.
 */
#include "chart/engine/series/SeriesPointer.h"

#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/texts/TeeConst.h"

#include <array>

ORVO_IMPLEMENT_ENUM_TYPE(TSeriesPointerStyle, "psRectangle", "psCircle", "psTriangle", "psDownTriangle",
                         "psCross", "psDiagCross", "psStar", "psDiamond", "psSmallDot", "psNothing",
                         "psLeftTriangle", "psRightTriangle", "psHexagon")
ORVO_IMPLEMENT_ENUM_TYPE(TArrowHeadStyle, "ahNone", "ahLine", "ahSolid")
ORVO_IMPLEMENT_CLASS(TSeriesPointer, TTeeCustomShapeBrushPen)
ORVO_IMPLEMENT_CLASS(TCallout, TSeriesPointer)
ORVO_IMPLEMENT_CLASS(TMarksCallout, TCallout)

bool TeeCheckMarkArrowColor = false;

namespace {

// A null series gives a null panel, so pointers can be made and re-parented without a series.
TCustomTeePanel* chartOf(TChartSeries* Series) {
    return Series ? Series->ParentChart() : nullptr;
}

// The corners of a hexagon of half sizes H and V centred at (PX, PY): top, the two right
// corners, bottom, the two left corners.
std::array<TPoint, 6> hexagonPoints(int PX, int PY, int H, int V) {
    // Side corners sit at half of V, with integer division: PX=10, PY=20, H=4, V=6 gives (10,14),
    // (14,17), (14,23), (10,26), (6,23), (6,17).
    const int L = PX - H, R = PX + H, T = PY - V, B = PY + V;
    return {Point(PX, T), Point(R, PY - V / 2), Point(R, PY + V / 2),
            Point(PX, B), Point(L, PY + V / 2), Point(L, PY - V / 2)};
}

// The flat polygon of a style drawn as one (triangles, diamond, hexagon); empty for others.
std::vector<TPoint> stylePolygon(TSeriesPointerStyle Style, int PX, int PY, int H, int V) {
    // With PX=PY=10 and H=V=4, psTriangle gives (6,14), (14,14), (10,6), so its apex points up;
    // psDownTriangle mirrors it, and the left and right triangles put their tip at L or R.
    const int L = PX - H, R = PX + H, T = PY - V, B = PY + V;
    switch (Style) {
    case psTriangle:
        return {Point(L, PY + V), Point(R, PY + V), Point(PX, PY - V)};
    case psDownTriangle:
        return {Point(L, PY - V), Point(R, PY - V), Point(PX, PY + V)};
    case psDiamond:
        return {Point(L, PY), Point(PX, T), Point(R, PY), Point(PX, B)};
    case psLeftTriangle:
        return {Point(L, PY), Point(R, B), Point(R, T)};
    case psRightTriangle:
        return {Point(R, PY), Point(L, B), Point(L, T)};
    case psHexagon: {
        const auto h = hexagonPoints(PX, PY, H, V);
        return {h.begin(), h.end()};
    }
    default:
        return {};
    }
}

} // namespace

// Gradient is tied to HasGradient because reading Gradient would create one.
ORVO_PUBLISHED(TSeriesPointer) {
    using S = TSeriesPointer;
    P.Property("Brush", &S::Brush, &S::SetBrush);
    P.Property("Dark3D", &S::Dark3D, &S::SetDark3D).Default(true);
    P.Property("Draw3D", &S::Draw3D, &S::SetDraw3D).Default(true);
    P.Property("Gradient", &S::Gradient, &S::SetGradient).Present(&S::HasGradient);
    P.Property("HorizSize", &S::HorizSize, &S::SetHorizSize).Default(4);
    P.Property("InflateMargins", &S::InflateMargins, &S::SetInflateMargins).Default(true);
    P.Property("Pen", &S::Pen, &S::SetPen);
    P.Property("Shadow", &S::Shadow, &S::SetShadow);
    P.Property("Style", &S::Style, &S::SetStyle).Default(psRectangle);
    P.Property("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    P.Property("VertSize", &S::VertSize, &S::SetVertSize).Default(4);
    P.Property("Visible", &S::Visible, &S::SetVisible).Default(true);
}

ORVO_PUBLISHED(TCallout) {
    using S = TCallout;
    P.Property("Arrow", &S::Arrow, &S::SetArrow);
    P.Property("ArrowHead", &S::ArrowHead, &S::SetArrowHead).Default(ahNone);
    P.Property("ArrowHeadSize", &S::ArrowHeadSize, &S::SetArrowHeadSize).Default(8);
    P.Property("Distance", &S::Distance, &S::SetDistance).Default(0);
    P.Property("Draw3D", &S::Draw3D, &S::SetDraw3D).Default(false);
}

// Visible defaults to false, matching the TMarksCallout constructor.
ORVO_PUBLISHED(TMarksCallout) {
    using S = TMarksCallout;
    P.Property("Length", &S::Length, &S::SetLength).Stored(&S::IsLengthStored);
    P.Property("Visible", &S::Visible, &S::SetVisible).Default(false);
}

// ---- TSeriesPointer ------------------------------------------------------------------------

TSeriesPointer::TSeriesPointer(TChartSeries* AOwner)
    : TTeeCustomShapeBrushPen(chartOf(AOwner)), FSeries(AOwner) {
    // Automatic colour: the point's colour.
    FBrush->SetColor(clTeeColor);
    // The shadow keeps its own colour and starts hidden, and hidden is also its default state, so
    // a hidden shadow counts as the default.
    FShadow = new TTeeShadow(changedEvent());
    FShadow->InitValues(FShadow->Color(), 3);
    FShadow->DefaultVisible = false;
    FShadow->SetVisible(false);
}

TSeriesPointer::~TSeriesPointer() {
    // FGradient may be null when no gradient was ever read; deleting null does nothing.
    delete FShadow;
    delete FGradient;
}

// Sources that are not pointers go only to the base class. The base Assign runs last, so brush,
// pen and the rest come from the source as well.
void TSeriesPointer::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TSeriesPointer*>(Source);
    if (!s) {
        TTeeCustomShapeBrushPen::Assign(Source);
        return;
    }
    FDark3D = s->FDark3D;
    FDraw3D = s->FDraw3D;
    // A source without a gradient frees this one, so both end up alike.
    SetGradient(s->FGradient);
    FHorizSize = s->FHorizSize;
    FInflateMargins = s->FInflateMargins;
    FShadow->Assign(s->FShadow);
    FStyle = s->FStyle;
    FTransparency = s->FTransparency;
    FVertSize = s->FVertSize;
    TTeeCustomShapeBrushPen::Assign(Source);
}

// A series without a chart keeps the current parent panel.
void TSeriesPointer::SetParentSeries(TChartSeries* Value) {
    FSeries = Value;
    if (TCustomTeePanel* chart = chartOf(Value)) SetParent(chart);
}

// Zero and negative sizes raise; the upper end is left to ClampPx in the setters.
void TSeriesPointer::CheckPointerSize(int Value) const {
    if (Value <= 0) throw ChartException(TeeMsg_CheckPointerSize);
}

// Sizes are held within the pixel limit, so that the margins and shapes worked out from
// them stay within int.
void TSeriesPointer::SetHorizSize(int Value) {
    CheckPointerSize(Value);
    SetAndRepaint(FHorizSize, ClampPx(Value));
}

void TSeriesPointer::SetVertSize(int Value) {
    CheckPointerSize(Value);
    SetAndRepaint(FVertSize, ClampPx(Value));
}

// Each setter checks again and repaints on its own.
void TSeriesPointer::SetSize(int Value) {
    CheckPointerSize(Value);
    SetHorizSize(Value);
    SetVertSize(Value);
}

void TSeriesPointer::SetStyle(TSeriesPointerStyle Value) {
    SetAndRepaint(FStyle, Value);
}
void TSeriesPointer::SetDark3D(bool Value) {
    SetAndRepaint(FDark3D, Value);
}
void TSeriesPointer::SetDraw3D(bool Value) {
    SetAndRepaint(FDraw3D, Value);
}
void TSeriesPointer::SetInflateMargins(bool Value) {
    SetAndRepaint(FInflateMargins, Value);
}
void TSeriesPointer::SetTransparency(TTeeTransparency Value) {
    SetAndRepaint(FTransparency, Value);
}

// clTeeColor here means the point's own colour is used when drawing.
TColor TSeriesPointer::Color() const {
    return FBrush->Color();
}
void TSeriesPointer::SetColor(TColor Value) {
    FBrush->SetColor(Value);
}

// Made on first read. Its change event is the pointer's own, so gradient edits notify the pointer.
TTeeGradient* TSeriesPointer::Gradient() {
    if (!FGradient) {
        FGradient = new TTeeGradient();
        FGradient->Changed = changedEvent();
    }
    return FGradient;
}

// Null frees the gradient. Passing the current gradient does nothing, and any other value is
// copied into a gradient made on demand.
void TSeriesPointer::SetGradient(TTeeGradient* Value) {
    if (!Value) {
        delete FGradient;
        FGradient = nullptr;
    } else if (Value != FGradient) {
        Gradient()->Assign(Value);
    }
}

// The shadow always exists, so null is ignored and a value is copied.
void TSeriesPointer::SetShadow(TTeeShadow* Value) {
    if (Value && Value != FShadow) FShadow->Assign(Value);
}

// Depths come from the series; without one every depth is 0.
int TSeriesPointer::StartZ() const {
    return FSeries ? FSeries->StartZ : 0;
}
int TSeriesPointer::MiddleZ() const {
    return FSeries ? FSeries->MiddleZ : 0;
}
int TSeriesPointer::EndZ() const {
    return FSeries ? FSeries->EndZ : 0;
}

// Margins only grow. With HorizSize 4, a LeftMargin of 2 becomes 5, while 7 stays 7. Nothing
// changes when the pointer is hidden or InflateMargins is off.
void TSeriesPointer::CalcHorizMargins(int& LeftMargin, int& RightMargin) const {
    if (FVisible && FInflateMargins) {
        LeftMargin = std::max(LeftMargin, FHorizSize + 1);
        RightMargin = std::max(RightMargin, FHorizSize + 1);
    }
}

void TSeriesPointer::CalcVerticalMargins(int& TopMargin, int& BottomMargin) const {
    if (FVisible && FInflateMargins) {
        TopMargin = std::max(TopMargin, FVertSize + 1);
        BottomMargin = std::max(BottomMargin, FVertSize + 1);
    }
}

// A pen set to clTeeColor takes the point's colour, and a hidden pen leaves the canvas pen clear.
// An automatic brush uses the point's colour when solid, and its BackColor for any other style.
void TSeriesPointer::PrepareCanvas(TCanvas3D* ACanvas, TColor AColor) {
    if (FPen->Visible())
        ACanvas->AssignVisiblePenColor(FPen, FPen->Color() == clTeeColor ? AColor : FPen->Color());
    else
        ACanvas->Pen()->SetStyle(psClear);

    TColor c = FBrush->Color();
    if (c == clTeeColor) c = FBrush->Style() != bsSolid ? FBrush->BackColor() : AColor;
    ACanvas->AssignBrush(FBrush, c, AColor);
}

// Passes the brush's own colour as the point colour. Without a panel or canvas it does nothing.
void TSeriesPointer::Prepare() {
    if (FParent && FParent->Canvas()) PrepareCanvas(FParent->Canvas(), FBrush->Color());
}

void TSeriesPointer::Draw(int PX, int PY) {
    Draw(PX, PY, FBrush->Color(), FStyle);
}

void TSeriesPointer::Draw(int PX, int PY, TColor AColor, TSeriesPointerStyle AStyle) {
    // Without a parent panel or canvas nothing is drawn; 3-D comes from the panel's View3D.
    if (!FParent || !FParent->Canvas()) return;
    DrawPointer(FParent->Canvas(), FParent->View3D(), PX, PY, FHorizSize, FVertSize, AColor, AStyle);
}

void TSeriesPointer::DrawShadow(TCanvas3D* ACanvas, bool Is3D, int PX, int PY, int H, int V,
                                TSeriesPointerStyle AStyle) {
    // Only rectangles, circles and hexagons get a shadow. The brush colour, brush style and pen
    // style are saved because drawing the shadow changes them, and the shape drawn next needs what
    // PrepareCanvas set.
    if (AStyle != psRectangle && AStyle != psCircle && AStyle != psHexagon) return;
    // The shadow draws in its own colour: keep what the pointer prepared.
    TBrush* brush = ACanvas->Brush();
    const TColor oldColor = brush->Color();
    const TBrushStyle oldStyle = brush->Style();
    const TPenStyle oldPen = ACanvas->Pen()->Style();
    const int z = Is3D ? StartZ() : 0;
    const int L = PX - H, R = PX + H, T = PY - V, B = PY + V;
    // The rectangle's shadow uses R+1 and B+1, and the circle's uses R and B, the same extents
    // DrawPointer gives those shapes.
    if (AStyle == psRectangle)
        FShadow->Draw(ACanvas, TRect{L, T, R + 1, B + 1}, z, 0);
    else if (AStyle == psCircle)
        FShadow->DrawEllipse(ACanvas, TRect{L, T, R, B}, z);
    else {
        const auto hex = hexagonPoints(PX, PY, H, V);
        // In 3-D the hexagon is projected at the front depth before the shadow fills it.
        if (Is3D) {
            TPointArray p;
            ACanvas->Calc3DPoints(hex, z, p);
            FShadow->Draw(ACanvas, p);
        } else {
            FShadow->Draw(ACanvas, hex);
        }
    }
    brush->SetColor(oldColor);
    brush->SetStyle(oldStyle);
    ACanvas->Pen()->SetStyle(oldPen);
}

void TSeriesPointer::DrawGradient(TCanvas3D* ACanvas, bool Is3D, int PX, int PY, int H, int V, TColor AColor,
                                  TSeriesPointerStyle AStyle, bool AsPyramid) {
    // The rectangle is inset by the pen width on the left and top only. With pen width 1, PX=10
    // and H=4, it spans 7 to 14.
    const int pw = FPen->Visible() ? FPen->Width() : 0;
    TRect r{PX - H + pw, PY - V + pw, PX + H, PY + V};

    // The point's colour, for this drawing only.
    const TGradientForDrawing drawn(FGradient);
    // Unless FullGradient is set, the end colour becomes the point's colour. Callouts set
    // FullGradient, so their gradients keep their own colours.
    if (!FFullGradient) drawn->SetEndColor(AColor);

    // A canvas without 3-D options counts as orthogonal.
    const bool orthogonal = !ACanvas->View3DOptions() || ACanvas->View3DOptions()->Orthogonal();
    // A rotated 3-D rectangle is filled through its four projected corners without clipping. It is
    // also inset by the pen width on the right and bottom.
    if (AStyle == psRectangle && Is3D && !orthogonal) {
        r.Right -= pw;
        r.Bottom -= pw;
        TFourPoints p;
        ACanvas->FourPointsFromRect(r, StartZ(), p);
        FGradient->Draw(static_cast<TTeeCanvas*>(ACanvas), p);
        return;
    }

    const int z = StartZ();
    // The rectangle is projected so that it matches the projected clip shapes below.
    if (Is3D) r = ACanvas->CalcRect3D(r, z);
    auto clipToPolygon = [&] {
        std::vector<TPoint> poly = stylePolygon(AStyle, PX, PY, H, V);
        if (Is3D) {
            TPointArray p;
            ACanvas->Calc3DPoints(poly, z, p);
            poly.assign(p.begin(), p.end());
        }
        ACanvas->ClipPolygon(poly, static_cast<int>(poly.size()), false);
    };

    switch (AStyle) {
    case psRectangle:
        ACanvas->ClipRectangle(r);
        break;
    case psCircle:
        ACanvas->ClipEllipse(r, false);
        break;
    case psTriangle:
    case psDownTriangle:
        // Triangles drawn as pyramids get no gradient; returning before any clip leaves nothing to
        // undo.
        if (AsPyramid) return;
        clipToPolygon();
        break;
    case psLeftTriangle:
    case psRightTriangle:
    case psHexagon:
        clipToPolygon();
        break;
    // The diamond is filled directly through its four corners, so it needs no clip.
    case psDiamond: {
        const std::vector<TPoint> d = stylePolygon(psDiamond, PX, PY, H, V);
        TFourPoints p{d[0], d[1], d[2], d[3]};
        if (Is3D)
            FGradient->Draw(ACanvas, p, z);
        else
            FGradient->Draw(static_cast<TTeeCanvas*>(ACanvas), p);
        return;
    }
    // Crosses, stars, dots and psNothing have no area to fill.
    default:
        return;
    }
    // Every case that reaches here set a clip above, and the gradient fills r inside it.
    FGradient->Draw(static_cast<TTeeCanvas*>(ACanvas), r);
    ACanvas->UnClipRectangle();
}

void TSeriesPointer::DrawPointer(TCanvas3D* ACanvas, bool Is3D, int PX, int PY, int AHorizSize, int AVertSize,
                                 TColor AColor, TSeriesPointerStyle AStyle) {
    // Positions and sizes within the pixel limit keep the corners within int.
    PX = ClampPx(PX);
    PY = ClampPx(PY);
    const int h = ClampPx(AHorizSize), v = ClampPx(AVertSize);
    const int L = PX - h, R = PX + h, T = PY - v, B = PY + v;
    // Without a series both depths are 0, so cubes and pyramids have no depth.
    const int z0 = StartZ(), z1 = EndZ();

    // The shadow goes first so that the shape covers it. A zero-size shadow is skipped, and the
    // shadow is drawn outside the blending.
    if (FShadow->Visible() && FShadow->Size() != 0) DrawShadow(ACanvas, Is3D, PX, PY, h, v, AStyle);

    const bool orthogonal = !ACanvas->View3DOptions() || ACanvas->View3DOptions()->Orthogonal();
    TTeeBlend* blend = nullptr;
    // Blending covers the shape's box. For an orthogonal 3-D cube, z0=0 and z1=10 widen it 10 to
    // the right and 10 upwards to take in the cube's sides, and the box is then projected at z0.
    if (FTransparency > 0) {
        TRect r{L, T, R + 1, B + 1};
        if (Is3D) {
            if (AStyle == psRectangle && FDraw3D && orthogonal) {
                r.Right += z1 - z0;
                r.Top -= z1 - z0;
            }
            r = ACanvas->CalcRect3D(r, z0);
        }
        blend = ACanvas->BeginBlending(r, FTransparency);
    }

    // Set when a pyramid is drawn, so that DrawGradient skips it.
    bool asPyramid = false;
    auto polygon = [&](TSeriesPointerStyle S) {
        const std::vector<TPoint> p = stylePolygon(S, PX, PY, h, v);
        if (Is3D)
            ACanvas->PolygonWithZ(p, z0);
        else
            ACanvas->Polygon(p);
    };
    auto line = [&](int X0, int Y0, int X1, int Y1) {
        if (Is3D)
            ACanvas->LineWithZ(X0, Y0, X1, Y1, z0);
        else
            ACanvas->Line(X0, Y0, X1, Y1);
    };
    // The far ends go one pixel past the box, as rectangles do with R+1 and B+1.
    auto cross = [&] {
        line(PX, T, PX, B + 1);
        line(L, PY, R + 1, PY);
    };
    auto diagCross = [&] {
        line(L, T, R + 1, B + 1);
        line(R, T, L - 1, B + 1);
    };

    switch (AStyle) {
    case psRectangle:
        // In 3-D, Draw3D gives a cube from z0 to z1; otherwise a flat rectangle is drawn at z0.
        if (!Is3D)
            ACanvas->Rectangle(L, T, R + 1, B + 1);
        else if (FDraw3D)
            ACanvas->Cube(L, R, T, B, z0, z1, FDark3D);
        else
            ACanvas->RectangleWithZ(TRect{L, T, R + 1, B + 1}, z0);
        break;
    case psCircle:
        // A sphere needs a canvas with full rotation. It is centred at the middle depth, and its
        // radius is the horizontal size only.
        if (!Is3D)
            ACanvas->Ellipse(L, T, R, B);
        else if (FDraw3D && ACanvas->SupportsFullRotation())
            ACanvas->Sphere(PX, PY, MiddleZ(), h);
        else
            ACanvas->EllipseWithZ(L, T, R, B, z0);
        break;
    case psTriangle:
    case psDownTriangle:
        // For the down triangle the two y values are swapped, so the pyramid points down.
        if (Is3D && FDraw3D) {
            asPyramid = true;
            if (AStyle == psTriangle)
                ACanvas->Pyramid(true, L, PY - v, R, PY + v, z0, z1, FDark3D);
            else
                ACanvas->Pyramid(true, L, PY + v, R, PY - v, z0, z1, FDark3D);
        } else {
            polygon(AStyle);
        }
        break;
    case psCross:
        cross();
        break;
    case psDiagCross:
        diagCross();
        break;
    case psStar:
        cross();
        diagCross();
        break;
    case psDiamond:
    case psLeftTriangle:
    case psRightTriangle:
    case psHexagon:
        polygon(AStyle);
        break;
    case psSmallDot:
        // The dot takes the brush colour that PrepareCanvas set, not AColor.
        if (Is3D)
            ACanvas->SetPixel3D(PX, PY, MiddleZ(), ACanvas->Brush()->Color());
        else
            ACanvas->SetPixel(PX, PY, ACanvas->Brush()->Color());
        break;
    case psNothing:
        break;
    }

    // The gradient is drawn after the shape, over its fill and inside the blending.
    if (FGradient && FGradient->Visible())
        DrawGradient(ACanvas, Is3D, PX, PY, h, v, AColor, AStyle, asPyramid);

    if (blend) ACanvas->EndBlending(blend);
}

// ---- TCallout ------------------------------------------------------------------------------

TCallout::TCallout(TChartSeries* AOwner) : TSeriesPointer(AOwner) {
    // A callout starts visible, as a black rectangle with a black arrow that is flat in 3-D.
    // FullGradient keeps its gradient's own end colour.
    FArrow = new TWhitePen(changedEvent());
    FArrow->SetColor(clBlack);
    FDraw3D = false;
    FInflateMargins = true;
    FStyle = psRectangle;
    FBrush->SetColor(clBlack);
    FFullGradient = true;
    FVisible = true;
}

TCallout::~TCallout() {
    delete FArrow;
}

// Callout fields are copied only from callouts. The pointer's Assign always runs afterwards.
void TCallout::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCallout*>(Source)) {
        FDistance = s->FDistance;
        FArrow->Assign(s->FArrow);
        FArrowHead = s->FArrowHead;
        FArrowHeadSize = s->FArrowHeadSize;
    }
    TSeriesPointer::Assign(Source);
}

void TCallout::SetArrow(TWhitePen* Value) {
    if (Value && Value != FArrow) FArrow->Assign(Value);
}
void TCallout::SetArrowHead(TArrowHeadStyle Value) {
    SetAndRepaint(FArrowHead, Value);
}
void TCallout::SetArrowHeadSize(int Value) {
    // Unlike pointer sizes, zero and negative values are accepted here; only the clamp applies.
    SetAndRepaint(FArrowHeadSize, ClampPx(Value));
}
void TCallout::SetDistance(int Value) {
    SetAndRepaint(FDistance, ClampPx(Value));
}

// When the chart bounds do not start at (0,0), all three points move by the bounds' origin. With
// bounds starting at (5,8), AFrom (10,10) becomes (15,18).
void TCallout::Draw(TColor AColor, TPoint AFrom, TPoint ATo, TPoint AMid, int Z, bool HasMid) {
    if (!FParent || !FParent->Canvas()) return;
    TCanvas3D* canvas = FParent->Canvas();
    const bool is3D = FParent->View3D();

    const TRect& bounds = FParent->ChartBounds();
    if (bounds.Left != 0 || bounds.Top != 0) {
        const TPoint d = Point(bounds.Left, bounds.Top);
        AFrom = Point(AFrom.X + d.X, AFrom.Y + d.Y);
        ATo = Point(ATo.X + d.X, ATo.Y + d.Y);
        AMid = Point(AMid.X + d.X, AMid.Y + d.Y);
    }

    if (FArrow->Visible()) {
        Prepare();
        // Prepare sets the pointer's brush, but only solid heads keep it, so other heads and lines
        // are not filled.
        if (FArrowHead != ahSolid) canvas->Brush()->SetStyle(bsClear);
        TColor arrowColor = FArrow->Color();
        // With the check on, a black arrow on a white series inside a black panel is drawn white.
        if (TeeCheckMarkArrowColor && (arrowColor == AColor || arrowColor == FParent->Color()))
            arrowColor = FParent->Color() == clBlack ? clWhite : clBlack;
        canvas->AssignVisiblePenColor(FArrow, arrowColor);

        if (FArrowHead != ahNone) {
            // The arrow is drawn from ATo towards AFrom, and it ignores the midpoint.
            canvas->Arrow(FArrowHead == ahSolid, ATo, AFrom, FArrowHeadSize, FArrowHeadSize, Z);
        } else if (is3D) {
            canvas->MoveTo3D(AFrom.X, AFrom.Y, Z);
            if (HasMid) canvas->LineTo3D(AMid.X, AMid.Y, Z);
            canvas->LineTo3D(ATo.X, ATo.Y, Z);
        } else {
            canvas->MoveTo(AFrom);
            if (HasMid) canvas->LineTo(AMid);
            canvas->LineTo(ATo);
        }
    }

    // The pointer goes at AFrom only when the callout has no head. In 3-D, AFrom is projected
    // first and the pointer is then drawn flat at the projected spot.
    if (FArrowHead == ahNone && FVisible) {
        Prepare();
        TPoint p = AFrom;
        if (is3D) p = canvas->Calculate3DPosition(AFrom, Z);
        DrawPointer(canvas, false, p.X, p.Y, FHorizSize, FVertSize, FBrush->Color(), FStyle);
    }
}

// ---- TMarksCallout -------------------------------------------------------------------------

TMarksCallout::TMarksCallout(TChartSeries* AOwner) : TCallout(AOwner) {
    // Marks callouts start hidden, with a white arrow.
    FVisible = false;
    FArrow->SetColor(clWhite);
}

void TMarksCallout::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TMarksCallout*>(Source)) FLength = s->FLength;
    TCallout::Assign(Source);
}

// With a series the change goes through the series' SetIntegerProperty; without one the field is
// set directly.
void TMarksCallout::SetLength(int Value) {
    Value = ClampPx(Value);
    if (FSeries)
        FSeries->SetIntegerProperty(FLength, Value);
    else
        FLength = Value;
}

// Length and Distance both move the box and the arrow end up; the arrow start rises by Distance
// only. With Length 8, Distance 2 and every y at 100, LeftTop.Y and ArrowTo.Y become 90 and
// ArrowFrom.Y becomes 98.
void TMarksCallout::ApplyArrowLength(TSeriesMarkPosition* P) const {
    // Length and distance can be any int a chart file holds: the moved points stay within the
    // pixel limit.
    const Int64 d = Int64(FLength) + FDistance;
    P->LeftTop.Y = ClampPx(P->LeftTop.Y - d);
    P->ArrowTo.Y = ClampPx(P->ArrowTo.Y - d);
    P->ArrowFrom.Y = ClampPx(P->ArrowFrom.Y - Int64(FDistance));
}
