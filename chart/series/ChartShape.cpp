// TChartShape: the corners, the shape in 2-D and 3-D, its text, the hit test, the legend
// symbol, the gallery styles and sample corners.
#include "chart/series/ChartShape.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeBlend.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HitTests.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/StringList.h"

#include <algorithm>
#include <cmath>

// Draws one shape whose corners are the series' first two points. GetShapeRectangle maps those
// points to pixels in one of three ways, chosen by XYStyle. DrawValue draws the whole shape once,
// for index 0, and only when the series has exactly two points. It skips shapes that fall outside
// the chart rectangle, wraps the drawing in optional blending, and then calls DrawShape for the
// figure and DrawText for the lines of text. Clicked tests the same geometry as DrawShape, style
// by style. The corner accessors add (0, 0) points when the points are missing, and the gallery
// methods map sub-gallery indexes to styles.
ORVO_IMPLEMENT_ENUM_TYPE(TChartShapeStyle, "chasRectangle", "chasCircle", "chasVertLine", "chasHorizLine",
                         "chasTriangle", "chasInvertTriangle", "chasLine", "chasDiamond", "chasCube",
                         "chasCross", "chasDiagCross", "chasStar", "chasPyramid", "chasInvertPyramid")
ORVO_IMPLEMENT_ENUM_TYPE(TChartShapeXYStyle, "xysPixels", "xysAxis", "xysAxisOrigin")
ORVO_IMPLEMENT_ENUM_TYPE(TTeeVertAlign, "vaTop", "vaCenter", "vaBottom")
ORVO_IMPLEMENT_CLASS(TChartShape, TChartSeries)

ORVO_PUBLISHED(TChartShape) {
    using S = TChartShape;
    P.Property("Alignment", &S::Alignment, &S::SetAlignment).Default(taCenter);
    P.Property("Brush", &S::Brush, &S::SetBrush);
    P.Property("Font", &S::Font, &S::SetFont);
    P.Property("Gradient", &S::Gradient, &S::SetGradient);
    P.Property("Pen", &S::Pen, &S::SetPen);
    P.Property("RoundRectangle", &S::RoundRectangle, &S::SetRoundRectangle).Default(false);
    P.Property("Style", &S::Style, &S::SetStyle).Default(chasCircle);
    P.Property("Text", &S::Text, &S::SetText);
    P.Property("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    P.Property("Transparent", &S::Transparent, &S::SetTransparent).Default(false);
    P.Property("VertAlign", &S::VertAlign, &S::SetVertAlign).Default(vaCenter);
    P.Property("XYStyle", &S::XYStyle, &S::SetXYStyle).Default(xysAxis);
}

// Some 14 KB more than a series.
const Int64 TChartShape::PartsBytes = TChartSeries::PartsBytes + (14 << 10);

// The font and gradient report their changes through the series' change event. Edits to the text
// list repaint through TextChanged.
TChartShape::TChartShape(TComponent* AOwner) : TChartSeries(AOwner) {
    FFont = new TTeeFont(changedEvent());
    FGradient = new TTeeGradient(changedEvent());
    FText = new TStringList();
    FText->OnChange = TNotifyEvent(this, &TChartShape::TextChanged);
    // The brush starts white and the series colour copies it, so the two agree from the start.
    SetCalcVisiblePoints(false);
    FBrush->SetColor(clWhite);
    TChartSeries::SetSeriesColor(FBrush->Color());
    // A load past its budget refuses the points: the parts made here go with the shape it
    // leaves unmade (its destructor does not run).
    try {
        // These are the default corners, (0, 0) and (100, 100), in axis values, since XYStyle
        // starts as xysAxis.
        AddXY(0, 0);
        AddXY(100, 100);
    } catch (...) {
        FreeParts();
        throw;
    }
}

TChartShape::~TChartShape() {
    FreeParts();
}

void TChartShape::FreeParts() {
    delete FText;
    // Each pointer is nulled after delete, so a second FreeParts call deletes nothing twice.
    FText = nullptr;
    delete FGradient;
    FGradient = nullptr;
    delete FFont;
    FFont = nullptr;
}

void TChartShape::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TChartShape*>(Source)) {
        FAlignment = s->FAlignment;
        // The font, gradient and text are copied into the existing objects, so this shape keeps
        // owning its own parts.
        FFont->Assign(s->FFont);
        FGradient->Assign(s->FGradient);
        FRoundRectangle = s->FRoundRectangle;
        FStyle = s->FStyle;
        FText->Assign(s->FText);
        FTransparency = s->FTransparency;
        FTransparent = s->FTransparent;
        FVertAlign = s->FVertAlign;
        FXYStyle = s->FXYStyle;
    }
    TChartSeries::Assign(Source);
}

void TChartShape::TextChanged(TObject* Sender) {
    (void)Sender;
    Repaint();
}

TStrings* TChartShape::Text() const {
    return FText;
}

void TChartShape::SetText(TStrings* Value) {
    // The strings are copied, so the caller keeps ownership of Value.
    FText->Assign(Value);
    Repaint();
}

void TChartShape::SetFont(TTeeFont* Value) {
    FFont->Assign(Value);
}

void TChartShape::SetGradient(TTeeGradient* Value) {
    FGradient->Assign(Value);
}

void TChartShape::SetSeriesColor(TColor AColor) {
    TChartSeries::SetSeriesColor(AColor);
    // The brush follows the series colour, which DrawShape uses when it fills the shape.
    FBrush->SetColor(AColor);
}

// ---- corners ----------------------------------------------------------------------------------

void TChartShape::EnsurePoints(int Needed) {
    // Each missing point is added as (0, 0) until Needed points exist.
    while (Count() < Needed)
        AddXY(0, 0);
}

double TChartShape::X0() {
    EnsurePoints(1);
    return XValues()->Value(0);
}

double TChartShape::Y0() {
    EnsurePoints(1);
    return YValues()->Value(0);
}

double TChartShape::X1() {
    EnsurePoints(2);
    return XValues()->Value(1);
}

double TChartShape::Y1() {
    EnsurePoints(2);
    return YValues()->Value(1);
}

void TChartShape::SetCorner(int Index, bool IsX, double Value) {
    // Setting a corner on an empty shape first adds the missing points. For example, SetY1 on an
    // empty series adds two (0, 0) points and then sets the Y of point 1.
    EnsurePoints(Index + 1);
    (IsX ? XValues() : YValues())->SetValue(Index, Value);
    // The corners were set by hand: they are stored with the series.
    SetManualData(true);
    Repaint();
}

void TChartShape::SetX0(double Value) {
    SetCorner(0, true, Value);
}

void TChartShape::SetY0(double Value) {
    SetCorner(0, false, Value);
}

void TChartShape::SetX1(double Value) {
    SetCorner(1, true, Value);
}

void TChartShape::SetY1(double Value) {
    SetCorner(1, false, Value);
}

TRect TChartShape::GetShapeRectangle() {
    switch (FXYStyle) {
    case xysAxis:
        // Both corners go through the axes.
        return TRect{CalcXPos(0), CalcYPos(0), CalcXPos(1), CalcYPos(1)};
    case xysAxisOrigin: {
        // The first corner goes through the axes, and the second is a pixel offset from it. If
        // corner 0 maps to (200, 150) and (X1, Y1) = (40, 30), the result is (200, 150, 240, 180).
        const int left = CalcXPos(0), top = CalcYPos(0);
        return TRect{left, top, left + int(std::round(X1())), top + int(std::round(Y1()))};
    }
    default:
        // With xysPixels the stored values are the pixels, rounded.
        return TRect{int(std::round(X0())), int(std::round(Y0())), int(std::round(X1())),
                     int(std::round(Y1()))};
    }
}

void TChartShape::SetShapeRectangle(const TRect& Rect) {
    // XYStyle is switched first, so the four values that follow are read as pixels. Each setter
    // marks the data as manual and repaints.
    SetXYStyle(xysPixels);
    SetX0(Rect.Left);
    SetY0(Rect.Top);
    SetX1(Rect.Right);
    SetY1(Rect.Bottom);
}

TRect TChartShape::GetAdjustedRectangle() {
    TRect r = OrientRectangle(GetShapeRectangle());
    // A zero width or height becomes one pixel: a rectangle with Left = Right = 50 gets Right =
    // 51.
    if (r.Right == r.Left) ++r.Right;
    if (r.Bottom == r.Top) ++r.Bottom;
    return r;
}

void TChartShape::CalcZOrder() {
    // A shape placed in pixels takes no Z order of its own.
    if (UseAxis()) TChartSeries::CalcZOrder();
}

// ---- drawing ----------------------------------------------------------------------------------

void TChartShape::DrawShape(bool Is3D, const TRect& R) {
    TCanvas3D* canvas = FParent->Canvas();
    canvas->AssignVisiblePen(Pen());
    const TColor brushColor = FBrush->Color();
    // A transparent shape gets a clear brush. A brush colour of clTeeColor takes the palette
    // colour for this series' index in the chart, and the loop keeps the last index that matches
    // this series.
    if (FTransparent) {
        canvas->Brush()->SetStyle(bsClear);
    } else if (brushColor == clTeeColor) {
        int index = 0;
        for (int i = 0; i < FParent->SeriesCount(); ++i)
            if (FParent->Series(i) == this) index = i;
        canvas->AssignBrush(FBrush, FParent->GetDefaultColor(index), SeriesColor());
    } else {
        canvas->AssignBrush(FBrush, SeriesColor(), brushColor);
    }
    // With a clNone brush the background mode is transparent.
    canvas->SetBackMode(brushColor == clNone ? cbmTransparent : cbmOpaque);
    const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
    // The 2-D parts of a 3-D shape sit at the middle depth.
    const int z = MiddleZ;

    // The gradient is painted first and the brush is then set to clear, so the outline call that
    // follows does not paint over it. For ellipses the gradient is clipped to the ellipse.
    auto gradient = [&](bool Ellipse) {
        if (FTransparent || !FGradient->Visible()) return;
        const TRect g = Is3D ? canvas->CalcRect3D(R, z) : R;
        if (Ellipse) ClipEllipse(canvas, g);
        FGradient->Draw(canvas, g);
        if (Ellipse) canvas->UnClipRectangle();
        canvas->Brush()->SetStyle(bsClear);
    };
    auto vline = [&](int X, int Top, int Bottom) {
        if (Is3D)
            canvas->VertLine3D(X, Top, Bottom, z);
        else
            canvas->DoVertLine(X, Top, Bottom);
    };
    auto hline = [&](int Left, int Right, int Y) {
        if (Is3D)
            canvas->HorizLine3D(Left, Right, Y, z);
        else
            canvas->DoHorizLine(Left, Right, Y);
    };
    auto line = [&](int X0, int Y0, int X1, int Y1) {
        if (Is3D)
            canvas->LineWithZ(X0, Y0, X1, Y1, z);
        else
            canvas->Line(X0, Y0, X1, Y1);
    };
    auto triangle = [&](TPoint A, TPoint B, TPoint C) {
        if (Is3D) {
            canvas->TriangleWithZ(A, B, C, z);
        } else {
            const std::array<TPoint, 3> p{A, B, C};
            canvas->Polygon(p);
        }
    };
    auto cross = [&] {
        // The +1 on the far end reaches the last pixel of the rectangle.
        vline(cx, R.Top, R.Bottom + 1);
        hline(R.Left, R.Right + 1, cy);
    };
    auto diagCross = [&] {
        line(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
        line(R.Left, R.Bottom, R.Right + 1, R.Top - 1);
    };

    switch (FStyle) {
    case chasRectangle:
        if (FRoundRectangle) {
            // The round rectangle uses a fixed corner size of 12 and gets no gradient.
            if (Is3D)
                canvas->RoundRect(canvas->CalcRect3D(R, z), 12, 12);
            else
                canvas->RoundRect(R, 12, 12);
        } else {
            gradient(false);
            if (Is3D)
                canvas->RectangleWithZ(TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1}, z);
            else
                canvas->Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
        }
        break;
    case chasCircle:
        gradient(true);
        if (Is3D)
            canvas->EllipseWithZ(R, z);
        else
            canvas->Ellipse(R);
        break;
    case chasVertLine:
        vline(cx, R.Top, R.Bottom);
        break;
    case chasHorizLine:
        hline(R.Left, R.Right + 1, cy);
        break;
    case chasTriangle:
        triangle(TPoint{R.Left, R.Bottom}, TPoint{cx, R.Top}, TPoint{R.Right, R.Bottom});
        break;
    case chasInvertTriangle:
        triangle(TPoint{R.Left, R.Top}, TPoint{cx, R.Bottom}, TPoint{R.Right, R.Top});
        break;
    case chasPyramid:
    case chasInvertPyramid:
        // In 3-D a pyramid spans the full depth from StartZ to EndZ. The up flag swaps which edge
        // holds the apex. In 2-D the pyramids fall back to triangles.
        if (Is3D) {
            const bool up = FStyle == chasPyramid;
            canvas->Pyramid(true, R.Left, up ? R.Top : R.Bottom, R.Right, up ? R.Bottom : R.Top, StartZ, EndZ,
                            true);
        } else if (FStyle == chasPyramid) {
            triangle(TPoint{R.Left, R.Bottom}, TPoint{cx, R.Top}, TPoint{R.Right, R.Bottom});
        } else {
            triangle(TPoint{R.Left, R.Top}, TPoint{cx, R.Bottom}, TPoint{R.Right, R.Top});
        }
        break;
    case chasLine: {
        // The line keeps the direction of the corners as given.
        const TRect u = GetShapeRectangle();
        line(u.Left, u.Top, u.Right, u.Bottom);
        break;
    }
    case chasDiamond: {
        // The four points are the midpoints of the sides, taken in order around the rectangle.
        const TPoint a{R.Left, cy}, b{cx, R.Top}, c{R.Right, cy}, d{cx, R.Bottom};
        if (Is3D) {
            canvas->PlaneWithZ(a, b, c, d, z);
        } else {
            const std::array<TPoint, 4> p{a, b, c, d};
            canvas->Polygon(p);
        }
        break;
    }
    case chasCube:
        // A cube spans the full depth in 3-D and is a plain rectangle in 2-D.
        if (Is3D)
            canvas->Cube(R, StartZ, EndZ, true);
        else
            canvas->Rectangle(R);
        break;
    case chasCross:
        cross();
        break;
    case chasDiagCross:
        diagCross();
        break;
    case chasStar:
        // The star is the upright cross drawn over the diagonal cross.
        cross();
        diagCross();
        break;
    }
}

void TChartShape::DrawText(const TRect& R) {
    if (FText->Count() == 0) return;
    TCanvas3D* canvas = FParent->Canvas();
    canvas->AssignFont(FFont);
    // Text in the brush's own colour would vanish: it turns white on black, else black.
    if (canvas->Brush()->Color() == canvas->Font()->Color())
        canvas->Font()->SetColor(canvas->Font()->Color() == clBlack ? clWhite : clBlack);
    // The block of text is placed as a whole from the line count and font height. Centred, with 3
    // lines of height 14 and cy = 100, the first line starts at y = 100 - 21 = 79.
    const int h = canvas->FontHeight();
    const int lines = FText->Count();
    const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
    int y;
    switch (FVertAlign) {
    case vaTop:
        y = R.Top;
        break;
    case vaBottom:
        y = R.Bottom - lines * h;
        break;
    default:
        y = cy - int(std::round(lines * h / 2.0));
    }
    canvas->SetBackMode(cbmTransparent);
    canvas->SetTextAlign(TA_LEFT | TA_TOP);
    // Left and right justified lines stay 4 pixels inside the pen, so a wider pen pushes the text
    // inward.
    const int penWidth = Pen()->Visible() ? Pen()->Width() : 0;
    for (int i = 0; i < lines; ++i) {
        const String& line = FText->Strings(i);
        const int w = canvas->TextWidth(line);
        int x;
        switch (FAlignment) {
        case taLeftJustify:
            x = R.Left + penWidth + 4;
            break;
        case taRightJustify:
            x = R.Right - penWidth - w - 4;
            break;
        default:
            x = cx - w / 2;
        }
        // An axis-based shape writes its text at the front depth. A pixel shape writes flat text.
        if (FXYStyle != xysPixels)
            canvas->TextOut3D(x, y, StartZ, line);
        else
            canvas->TextOut(x, y, line);
        y += h;
    }
}

void TChartShape::DrawValue(int ValueIndex) {
    // The shape is drawn once, from point 0, and only when the series has exactly two corner
    // points.
    if (ValueIndex != 0 || Count() != 2 || !FParent) return;
    const TRect r = GetAdjustedRectangle();
    const TRect& chart = FParent->ChartRect;
    // The shape is skipped when it lies wholly outside the chart rectangle.
    if (r.Right < chart.Left || r.Left > chart.Right || r.Bottom < chart.Top || r.Top > chart.Bottom) return;
    TCanvas3D* canvas = FParent->Canvas();
    // Only axis-based shapes are drawn in 3-D, and only when the chart is in 3-D.
    const bool is3D = FParent->View3D() && FXYStyle != xysPixels;
    TTeeBlend* blend = nullptr;
    if (FTransparency != 0)
        blend = canvas->BeginBlending(is3D ? canvas->CalcRect3D(r, MiddleZ) : r, FTransparency);
    try {
        DrawShape(is3D, r);
        DrawText(r);
    } catch (...) {
        // Blending is ended on both the failing path and the normal path, so a started blend is
        // closed either way.
        if (blend) canvas->EndBlending(blend);
        throw;
    }
    if (blend) canvas->EndBlending(blend);
}

void TChartShape::DrawLegendShape(int ValueIndex, const TRect& Rect) {
    (void)ValueIndex;
    // The legend symbol is the same shape, drawn flat in the legend box.
    if (FParent) DrawShape(false, Rect);
}

// ---- hit test ---------------------------------------------------------------------------------

int TChartShape::Clicked(int X, int Y) {
    // The mouse position is first converted from the 3-D view back to 2-D at the front depth, so
    // it can be compared with the 2-D geometry.
    if (FParent) FParent->Canvas()->Calculate2DPosition(X, Y, StartZ);
    const TPoint p{X, Y};
    // Every style is tested where it is drawn: in the oriented rectangle, except the line,
    // which keeps the direction of its corners.
    const TRect u = GetShapeRectangle();
    const TRect r = OrientRectangle(u);
    const int cx = (r.Left + r.Right) / 2, cy = (r.Top + r.Bottom) / 2;
    bool hit;
    switch (FStyle) {
    case chasCircle:
        hit = PointInEllipse(p, r);
        break;
    case chasVertLine:
        hit = PointInLine(p, cx, r.Top, cx, r.Bottom);
        break;
    case chasHorizLine:
        hit = PointInLine(p, r.Left, cy, r.Right, cy);
        break;
    case chasTriangle:
    case chasPyramid:
        // Pyramids are tested as their 2-D triangles, with Top and Bottom passed in the opposite
        // order for the inverted styles.
        hit = PointInTriangle(p, r.Left, r.Right, r.Top, r.Bottom);
        break;
    case chasInvertTriangle:
    case chasInvertPyramid:
        hit = PointInTriangle(p, r.Left, r.Right, r.Bottom, r.Top);
        break;
    case chasLine:
        hit = PointInLine(p, u.Left, u.Top, u.Right, u.Bottom);
        break;
    case chasDiamond: {
        const std::array<TPoint, 4> d{TPoint{r.Left, cy}, TPoint{cx, r.Top}, TPoint{r.Right, cy},
                                      TPoint{cx, r.Bottom}};
        hit = PointInPolygon(p, d);
        break;
    }
    default:
        // Rectangle, cube, the crosses and the star are tested as their box, edges included.
        hit = X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
    }
    // The whole shape counts as point 0.
    return hit ? 0 : -1;
}

// ---- gallery ----------------------------------------------------------------------------------

void TChartShape::CreateSubGallery(TChartSubGalleryProc AddSubChart) {
    TChartSeries::CreateSubGallery(AddSubChart);
    // There are fourteen captions. SetSubGallery reads the index of each one: 1 to 13 are styles
    // and 14 is the Hollow toggle.
    for (const String* text :
         {&TeeMsg_Rectangle, &TeeMsg_VertLine, &TeeMsg_HorizLine, &TeeMsg_Ellipse, &TeeMsg_DownTri,
          &TeeMsg_Line, &TeeMsg_Diamond, &TeeMsg_Cube, &TeeMsg_Cross, &TeeMsg_DiagCross, &TeeMsg_Star,
          &TeeMsg_Pyramid, &TeeMsg_InvPyramid, &TeeMsg_Hollow})
        AddSubChart.FireAndForget(this, *text);
}

void TChartShape::SetSubGallery(TChartSeries* ASeries, int Index) {
    auto* s = dynamic_cast<TChartShape*>(ASeries);
    if (!s) return;
    static constexpr TChartShapeStyle styles[] = {
        chasRectangle, chasVertLine, chasHorizLine,    chasCircle, chasInvertTriangle,
        chasLine,      chasDiamond,  chasCube,         chasCross,  chasDiagCross,
        chasStar,      chasPyramid,  chasInvertPyramid};
    // The style table follows the caption order, so Ellipse (index 4) gives chasCircle and DownTri
    // (index 5) gives chasInvertTriangle. Index 14 flips Transparent. Any other index goes to the
    // base series.
    if (Index >= 1 && Index <= 13)
        s->SetStyle(styles[Index - 1]);
    else if (Index == 14)
        s->SetTransparent(!s->Transparent());
    else
        TChartSeries::SetSubGallery(ASeries, Index);
}

void TChartShape::PrepareForGallery(bool IsEnabled) {
    TChartSeries::PrepareForGallery(IsEnabled);
    FFont->SetColor(IsEnabled ? TColor(0x00FFFF) : TColor(0x808080));
    FFont->SetStyle(TFontStyles{fsBold});
    FFont->SetSize(12);
    // The text is cleared before one caption line is added, so repeated calls do not pile up
    // lines.
    FText->Clear();
    FBrush->SetColor(IsEnabled ? clTeeColor : TColor(0xC0C0C0));
    // The second series of the gallery chart shows a circle with one caption, and every other
    // shape shows a triangle with the other caption.
    if (FParent && FParent->SeriesCount() > 1 && FParent->Series(1) == this) {
        SetStyle(chasCircle);
        FText->Add(TeeMsg_ShapeGallery1);
    } else {
        SetStyle(chasTriangle);
        FText->Add(TeeMsg_ShapeGallery2);
    }
}

void TChartShape::AddSampleValues(int NumValues, bool OnlyMandatory) {
    (void)OnlyMandatory;
    const TSeriesRandomBounds b = RandomBounds(NumValues);
    // With no X step to work from, the shape falls back to the default corners.
    if (b.StepX == 0) {
        AddXY(0, 0);
        AddXY(100, 100);
        return;
    }
    // The spans are at least 1. For 10 values with an X step of 5, spanX = 50 and each corner
    // offset draws from RandomValue(26).
    const int spanX = std::max(1, int(NumValues * b.StepX));
    const int spanY = std::max(1, int(b.DifY));
    const double x0 = b.tmpX + RandomValue(spanX / 2 + 1);
    const double y0 = b.MinY + RandomValue(spanY / 2 + 1);
    AddXY(x0, y0);
    // The second corner is the first corner plus a further random offset of up to half of each
    // span.
    AddXY(x0 + RandomValue(spanX / 2 + 1), y0 + RandomValue(spanY / 2 + 1));
}

bool TChartShape::IsValidSourceOf(TChartSeries* Value) {
    return dynamic_cast<TChartShape*>(Value) != nullptr;
}
