// TAnnotationTool: box placement, drawing of the text shape and its callout, clicks and
// the hover cursor.
#include "chart/tools/AnnotationTool.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HtmlText.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/TypInfo.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

// Places, draws and hit-tests a text box with an optional callout line on a chart. TAnnotationTool
// owns a TTextShape and a TAnnotationCallout, both created without a parent and handed the chart
// in SetParentChart. On the chart's after-draw event it fires OnBeforeDraw, works out the box with
// GetTextBounds, lets the shape draw its frame and lines of text, draws the callout from the box
// edge to its point, then fires OnAfterDraw. GetTextBounds is the one place the box geometry is
// computed; Bounds, Clicked and the mouse handling reuse it, and with AutoSize on it also rewrites
// the size kept in the shape's ShapeBounds.
ORVO_IMPLEMENT_ENUM_TYPE(TAnnotationPosition, "ppLeftTop", "ppLeftBottom", "ppRightTop", "ppRightBottom",
                         "ppCenter")
ORVO_IMPLEMENT_EVENT_TYPE(TAnnotationClick)
ORVO_IMPLEMENT_CLASS(TTextShape, TTeeCustomShapePosition)
ORVO_IMPLEMENT_CLASS(TAnnotationCallout, TCallout)
ORVO_IMPLEMENT_CLASS(TAnnotationTool, TTeeCustomTool)

ORVO_PUBLISHED(TTextShape) {
    using T = TTextShape;
    // Each entry binds a streamed name to its getter and setter; Default and Stored give the value
    // or the test that decides whether the property is written.
    P.Property("AutoSize", &T::AutoSize, &T::SetAutoSize).Stored(&T::IsAutoSizeStored);
    P.Property("Bevel", &T::Bevel, &T::SetBevel).Default(bvNone);
    P.Property("BevelWidth", &T::BevelWidth, &T::SetBevelWidth).Default(2);
    P.Property("Brush", &T::Brush, &T::SetBrush);
    P.Property("ClipText", &T::ClipText, &T::SetClipText).Default(true);
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWhite);
    P.Property("Cursor", &T::Cursor, &T::SetCursor).Type(TypeInfoTCursor()).Stored(&T::IsCursorStored);
    P.Property("CustomPosition", &T::CustomPosition, &T::SetCustomPosition).Stored(&T::IsCustomStored);
    P.Property("Font", &T::Font, &T::SetFont);
    P.Property("Frame", &T::Frame, &T::SetFrame);
    P.Property("Gradient", &T::Gradient, &T::SetGradient).Present(&T::HasGradient);
    P.Property("Left", &T::Left, &T::SetLeft).Stored(&T::IsPosStored);
    P.Property("Margins", &T::Margins, &T::SetMargins);
    P.Property("Picture", &T::Picture, &T::SetPicture).Present(&T::HasPicture);
    P.Property("Shadow", &T::Shadow, &T::SetShadow);
    P.Property("ShapeStyle", &T::ShapeStyle, &T::SetShapeStyle).Default(fosRectangle);
    P.Property("Text", &T::Text, &T::SetText).Stored(&T::IsTextStored);
    P.Property("TextAlignment", &T::TextAlignment, &T::SetTextAlignment).Default(taLeftJustify);
    P.Property("TextFormat", &T::TextFormat, &T::SetTextFormat).Default(ttfNormal);
    P.Property("Top", &T::Top, &T::SetTop).Stored(&T::IsPosStored);
    P.Property("Transparency", &T::Transparency, &T::SetTransparency).Default(0);
    P.Property("Transparent", &T::Transparent, &T::SetTransparent).Stored(&T::IsTransparentStored);
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
}

ORVO_PUBLISHED(TAnnotationCallout) {
    using T = TAnnotationCallout;
    // Hidden by default, as the constructor leaves the callout invisible.
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(false);
    P.Property("XPosition", &T::XPosition, &T::SetXPosition).Default(0);
    P.Property("YPosition", &T::YPosition, &T::SetYPosition).Default(0);
    P.Property("ZPosition", &T::ZPosition, &T::SetZPosition).Default(0);
}

ORVO_PUBLISHED(TAnnotationTool) {
    using T = TAnnotationTool;
    P.Property("AutoSize", &T::AutoSize, &T::SetAutoSize).Default(true);
    P.Property("Callout", &T::Callout, &T::SetCallout);
    P.Property("ClipText", &T::ClipText, &T::SetClipText).Default(true);
    P.Property("Cursor", &T::Cursor, &T::SetCursor).Type(TypeInfoTCursor()).Default(0);
    P.Property("Height", &T::Height, &T::SetHeight).Stored(&T::IsSizeStored);
    P.Property("Position", &T::Position, &T::SetPosition).Default(ppLeftTop);
    P.Property("PositionUnits", &T::PositionUnits, &T::SetPositionUnits).Default(muPixels);
    P.Property("Shape", &T::Shape, &T::SetShape);
    P.Property("Text", &T::Text, &T::SetText).Stored(&T::IsTextStored);
    P.Property("TextAlignment", &T::TextAlignment, &T::SetTextAlignment).Default(taLeftJustify);
    P.Property("Width", &T::Width, &T::SetWidth).Stored(&T::IsSizeStored);
    P.Property("OnAfterDraw", &T::OnAfterDraw);
    P.Property("OnBeforeDraw", &T::OnBeforeDraw);
    P.Property("OnClick", &T::OnClick);
    P.Property("OnDblClick", &T::OnDblClick);
}

// ---- TTextShape ------------------------------------------------------------------------------

TTextShape::TTextShape(TCustomTeePanel* Panel) : TTeeCustomShapePosition(Panel) {
    // The shape owns its margins and frees them in the destructor.
    FMargins = new TMargins(this);
}

TTextShape::~TTextShape() {
    delete FMargins;
}

void TTextShape::Assign(TPersistent* Source) {
    // Text-shape fields are copied only from another TTextShape; the base class then copies the
    // common shape properties for any source.
    if (auto* s = dynamic_cast<TTextShape*>(Source)) {
        FAutoSize = s->FAutoSize;
        FClipText = s->FClipText;
        FCursor = s->FCursor;
        FMargins->Assign(s->FMargins);
        FText = s->FText;
        FTextAlign = s->FTextAlign;
    }
    TTeeCustomShapePosition::Assign(Source);
}

// Shared setter for the shape's bool fields: it repaints only when the value really changes.
void TTextShape::SetShapeBool(bool& Field, bool Value) {
    if (Field != Value) {
        Field = Value;
        Repaint();
    }
}

void TTextShape::SetCursor(int Value) {
    if (FCursor != Value) {
        FCursor = Value;
        Repaint();
    }
}

void TTextShape::SetText(const String& Value) {
    if (FText != Value) {
        FText = Value;
        Repaint();
    }
}

void TTextShape::SetTextAlignment(TAlignment Value) {
    if (FTextAlign != Value) {
        FTextAlign = Value;
        Repaint();
    }
}

// Sizes ShapeBounds at the origin from the text measured in the shape's font; without an axis
// panel nothing changes. Example: 3 lines at font height 12 give h = 36, and a visible frame of
// width 3 adds p = 2.
void TTextShape::CalcBounds(TCustomTeePanel* Panel) {
    auto* chart = dynamic_cast<TCustomAxisPanel*>(Panel);
    if (!chart) return;
    chart->Canvas()->AssignFont(Font());
    const int fh = chart->Canvas()->FontHeight();
    int lines = 0;
    const int w = chart->MultiLineTextWidth(FText, lines);
    INumLines = lines;
    const int h = lines * fh;
    int p = 0;
    if (Frame()->Visible()) p = (Frame()->Width() + 1) / 2;
    // A round rectangle needs extra room for its corners, scaled from the font height by RoundSize
    // percent.
    if (ShapeStyle() == fosRoundRectangle) p += fh * RoundSize() / 100;
    FMargins->Calculate(w + p, h + p, fh);
    // Bounds are inclusive, hence the -1 on Right and Bottom.
    ShapeBounds = TRect{0, 0, w + p + FMargins->HorizSize() - 1, h + p + FMargins->VertSize() - 1};
}

void TTextShape::DrawText(TCustomTeePanel* Panel, TRect R, int NumLines, int XOffset) {
    (void)NumLines;
    // The box is shifted by the origin of the panel's chart bounds before drawing.
    R.Left += Panel->ChartBounds().Left;
    R.Right += Panel->ChartBounds().Left;
    R.Top += Panel->ChartBounds().Top;
    R.Bottom += Panel->ChartBounds().Top;
    // Frame and background are drawn only while the shape is visible; the text below is drawn
    // either way.
    if (Visible()) DrawRectRotated(Panel, R, 0, 0);
    TCanvas3D* c = Panel->Canvas();
    // Clipping keeps long lines inside the box; the clip is removed on both the normal and the
    // exception path.
    if (FClipText) c->ClipRectangle(R);
    try {
        c->SetBackMode(cbmTransparent);
        const TRect& m = FMargins->Size();
        int x;
        switch (FTextAlign) {
        case taLeftJustify:
            c->SetTextAlign(TA_LEFT);
            // Left-aligned text starts after the left margin plus the full frame width.
            x = R.Left + m.Left + (Frame()->Visible() ? Frame()->Width() : 0);
            break;
        case taCenter:
            c->SetTextAlign(TA_CENTER);
            // Centred text uses the midpoint between the inner margins, plus one pixel.
            x = (m.Left + R.Left + R.Right - m.Right) / 2 + 1;
            break;
        default:
            c->SetTextAlign(TA_RIGHT);
            x = R.Right - m.Right;
            break;
        }
        c->AssignFont(Font());
        const int fh = c->FontHeight();
        String s = FText;
        // Newline characters are dropped and lines are split only on TeeLineSeparator; empty text
        // becomes one space so a single line is still drawn. Example: "A", separator, "B" draws A
        // at top and B at top + font height.
        s.remove(QChar(u'\n'));
        if (s.isEmpty()) s = QStringLiteral(" ");
        const QStringList lines = s.split(QChar(TeeLineSeparator));
        const int top = R.Top + m.Top;
        for (int i = 0; i < lines.size(); ++i) {
            const int y = top + i * fh;
            // HTML-formatted lines go through HtmlTextOut, others through plain TextOut; XOffset
            // shifts every line alike.
            if (TextFormat() == ttfHtml)
                HtmlTextOut(c, x + XOffset, y, lines[i]);
            else
                c->TextOut(x + XOffset, y, lines[i]);
        }
    } catch (...) {
        if (FClipText) c->UnClipRectangle();
        throw;
    }
    if (FClipText) c->UnClipRectangle();
}

// ---- TAnnotationCallout ----------------------------------------------------------------------

TAnnotationCallout::TAnnotationCallout(TChartSeries* AOwner) : TCallout(AOwner) {
    // With both arrow and callout hidden, an annotation shows no callout line until one of them is
    // made visible.
    FArrow->SetVisible(false);
    FVisible = false;
}

void TAnnotationCallout::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TAnnotationCallout*>(Source)) {
        FX = s->FX;
        FY = s->FY;
        FZ = s->FZ;
    }
    TCallout::Assign(Source);
}

// Int field setter that repaints only on a real change.
void TAnnotationCallout::SetPos(int& Field, int Value) {
    if (Field != Value) {
        Field = Value;
        Repaint();
    }
}

// ---- TAnnotationTool -------------------------------------------------------------------------

const Int64 TAnnotationTool::PartsBytes = 1792;

TAnnotationTool::TAnnotationTool(TComponent* AOwner) : TTeeCustomTool(AOwner) {
    // Both parts start without a parent; SetParentChart gives them the chart, and the destructor
    // deletes both.
    FCallout = new TAnnotationCallout(nullptr);
    FShape = new TTextShape(nullptr);
}

TAnnotationTool::~TAnnotationTool() {
    delete FCallout;
    delete FShape;
}

String TAnnotationTool::Description() {
    return TeeMsg_AnnotationTool;
}

String TAnnotationTool::LongDescription() {
    return TeeMsg_AnnotationDesc;
}

void TAnnotationTool::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TAnnotationTool*>(Source)) {
        FCallout->Assign(s->FCallout);
        FPosition = s->FPosition;
        FPositionUnits = s->FPositionUnits;
        FShape->Assign(s->FShape);
    }
    TTeeCustomTool::Assign(Source);
}

void TAnnotationTool::SetParentChart(TCustomAxisPanel* Value) {
    TTeeCustomTool::SetParentChart(Value);
    // While the tool is being destroyed, its parts are neither re-parented nor repainted.
    if (ComponentState().Contains(csDestroying)) return;
    FShape->SetParent(Value);
    FCallout->SetParent(Value);
    RepaintTool();
}

// With a chart the whole chart is invalidated; without one only the shape repaints itself.
void TAnnotationTool::RepaintTool() {
    if (FParent)
        FParent->Invalidate();
    else
        FShape->Repaint();
}

void TAnnotationTool::SetPosition(TAnnotationPosition Value) {
    if (FPosition != Value) {
        FPosition = Value;
        // Choosing a preset position drops the custom position, so GetTextBounds uses the preset
        // corner again.
        FShape->SetCustomPosition(false);
        RepaintTool();
    }
}

void TAnnotationTool::SetPositionUnits(TTeeUnits Value) {
    // Repaints even when the units did not change.
    FPositionUnits = Value;
    RepaintTool();
}

void TAnnotationTool::SetWidth(int Value) {
    // An explicit size turns AutoSize off so that GetTextBounds takes the shape's Width and
    // Height.
    if (Value != FShape->Width()) {
        FShape->SetAutoSize(false);
        FShape->SetWidth(Value);
        RepaintTool();
    }
}

void TAnnotationTool::SetHeight(int Value) {
    if (Value != FShape->Height()) {
        FShape->SetAutoSize(false);
        FShape->SetHeight(Value);
        RepaintTool();
    }
}

void TAnnotationTool::SetLeft(int Value) {
    // Unlike SetWidth, this leaves repainting to the shape itself.
    FShape->SetLeft(Value);
}

void TAnnotationTool::SetTop(int Value) {
    FShape->SetTop(Value);
}

TRect TAnnotationTool::Bounds() {
    // Only the rectangle is wanted; line count and text origin are discarded.
    int n = 0, x = 0, y = 0;
    return GetTextBounds(n, x, y);
}

void TAnnotationTool::SetBounds(const TRect& R) {
    // ShapeBounds is written directly; with AutoSize on, the next GetTextBounds rewrites its Right
    // and Bottom.
    FShape->ShapeBounds = R;
    RepaintTool();
}

bool TAnnotationTool::Clicked(int X, int Y) {
    // Without a chart there is no box (its empty bounds would hold the origin).
    if (!FParent) return false;
    const TRect r = Bounds();
    // Edges are inclusive, matching the inclusive rectangle from GetTextBounds.
    return X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom;
}

TRect TAnnotationTool::GetTextBounds(int& NumLines, int& X, int& Y) {
    if (!FParent) {
        NumLines = 0;
        X = Y = 0;
        return TRect();
    }
    return GetTextBounds(FParent, FParent->ChartBounds(), NumLines, X, Y);
}

// Returns the inclusive box rectangle and sets NumLines and the text origin X, Y. Example: text 80
// by 24 with frame width 3 gives pw = 2, w = 82, h = 26; with R = {0,0,399,299} and ppRightTop, X
// = 400 - 82 - horizontal margins and Y = 10.
TRect TAnnotationTool::GetTextBounds(TCustomTeePanel* Panel, const TRect& R, int& NumLines, int& X, int& Y) {
    auto* chart = dynamic_cast<TCustomAxisPanel*>(Panel);
    NumLines = 0;
    X = Y = 0;
    if (!chart) return TRect();
    chart->Canvas()->AssignFont(FShape->Font());
    const int fh = chart->Canvas()->FontHeight();
    String text = GetText();
    if (text.isEmpty()) text = QStringLiteral(" ");
    int w = 0, h = 0, pw = 0;
    const int textW = chart->MultiLineTextWidth(text, NumLines);
    const int textH = fh * NumLines;
    // The measured text sets the content size except when the box is both placed and sized by
    // hand.
    if (!(FShape->CustomPosition() && !FShape->AutoSize())) {
        w = textW;
        h = textH;
        if (FShape->Frame()->Visible()) {
            pw = (FShape->Frame()->Width() + 1) / 2;
            w += pw;
            h += pw;
        }
    }
    // Without AutoSize the stored Width and Height replace the measured size.
    if (!FShape->AutoSize()) {
        w = FShape->Width();
        h = FShape->Height();
    }
    TMargins* m = FShape->Margins();
    m->Calculate(w, h, fh);
    const int rw = R.Right - R.Left + 1;
    const int rh = R.Bottom - R.Top + 1;
    // A custom position is in pixels or in percent of R's size, without adding R.Left or R.Top.
    // Example: Left 25 with rw 400 gives X = 100.
    if (FShape->CustomPosition()) {
        if (FPositionUnits == muPixels) {
            X = FShape->Left();
            Y = FShape->Top();
        } else {
            // In floating point (halves away from zero), held to the int range.
            X = CheckedInt(std::round(double(FShape->Left()) * rw * 0.01));
            Y = CheckedInt(std::round(double(FShape->Top()) * rh * 0.01));
        }
    } else {
        // Right and bottom presets put the box flush against R's far edge, margins included; left
        // and top presets sit 10 pixels inside.
        const int xr = R.Left + rw - w - m->HorizSize();
        const int yb = R.Top + rh - h - m->VertSize();
        switch (FPosition) {
        case ppLeftTop:
            X = R.Left + 10;
            Y = R.Top + 10;
            break;
        case ppLeftBottom:
            X = R.Left + 10;
            Y = yb;
            break;
        case ppRightTop:
            X = xr;
            Y = R.Top + 10;
            break;
        case ppRightBottom:
            X = xr;
            Y = yb;
            break;
        case ppCenter:
            // Centring uses the bare text size, without frame or margins.
            X = (R.Left + R.Right - textW) / 2;
            Y = (R.Top + R.Bottom - textH) / 2;
            break;
        }
    }
    // The box is content plus margins when autosizing, otherwise exactly Width by Height.
    int bw, bh;
    if (FShape->AutoSize()) {
        bw = w + m->HorizSize();
        bh = h + m->VertSize();
    } else {
        bw = FShape->Width();
        bh = FShape->Height();
    }
    const TRect result{X, Y, X + bw - 1, Y + bh - 1};
    // The text origin moves in by half of pw, which is already half the frame width: pw 2 gives 1
    // pixel.
    X += pw / 2;
    Y += pw / 2;
    // Keeps ShapeBounds the same size as the drawn box; its Left and Top stay untouched.
    if (FShape->AutoSize()) {
        FShape->ShapeBounds.Right = FShape->ShapeBounds.Left + bw - 1;
        FShape->ShapeBounds.Bottom = FShape->ShapeBounds.Top + bh - 1;
    }
    return result;
}

void TAnnotationTool::DrawText() {
    if (!FParent) return;
    int n = 0, x = 0, y = 0;
    const TRect r = GetTextBounds(n, x, y);
    FShape->DrawText(FParent, r, n, GetXOffset());
    // The callout is drawn when either it or its arrow is visible.
    if (FCallout->Visible() || FCallout->Arrow()->Visible()) {
        TPoint p{FCallout->XPosition(), FCallout->YPosition()};
        TPoint q;
        // On each axis the line starts at the box edge nearest the point when the point lies
        // outside, else at the box centre. Example: box {10,10,110,40} and point (200,25) give q =
        // (110,25).
        q.X = p.X > r.Right ? r.Right : p.X < r.Left ? r.Left : (r.Left + r.Right) / 2;
        q.Y = p.Y > r.Bottom ? r.Bottom : p.Y < r.Top ? r.Top : (r.Top + r.Bottom) / 2;
        // A non-zero Distance moves the far end along the line from the point towards the box.
        if (FCallout->Distance() != 0) p = PointAtDistance(p, q, FCallout->Distance());
        FCallout->Draw(static_cast<TColor>(0x1FFFFFFF), q, p, q, FCallout->ZPosition(), false);
    }
}

void TAnnotationTool::ChartEvent(TChartToolEvent AEvent) {
    // Only the after-draw event matters, so the annotation is painted over the finished chart
    // between the two draw events.
    if (AEvent != cteAfterDraw) return;
    OnBeforeDraw.FireOrStop({this, FParent}, this);
    DrawText();
    OnAfterDraw.FireOrStop({this, FParent}, this);
}

void TAnnotationTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                      int Y) {
    if (!FParent) return;
    if (AEvent == cmeMove) {
        // The cursor changes only for a non-zero shape cursor with the pointer inside the box, and
        // the chart's mouse handling is then cancelled.
        if (FShape->Cursor() != 0 && Clicked(X, Y)) {
            FParent->SetCursor(FShape->Cursor());
            FParent->SetCancelMouse(true);
        }
    } else if (AEvent == cmeDown) {
        // A press inside fires OnClick; a double click inside fires OnClick and then OnDblClick.
        if (Clicked(X, Y)) OnClick.FireOrStop({this, FParent}, this, Button, Shift, X, Y);
        if (Shift.Contains(ssDouble) && Clicked(X, Y)) OnDblClick.FireOrStop({this, FParent}, this, Button, Shift, X, Y);
    }
}
