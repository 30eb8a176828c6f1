// TTeeCanvas: the abstract 2-D drawing surface every chart element draws through. It
// holds the platform canvas drawn on (its pen, brush and font), copies chart pens,
// brushes and fonts into it, and offers shapes, text, bevels, arrows, gradients and
// clipping on top of a fixed set of virtual device operations. The virtual operations
// are declared in their slot order; descendants (the GDI canvas, the anti-aliased one)
// replace them with the same argument lists.
#pragma once

#include "chart/engine/canvas/CanvasGeometry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/Object.h"

#include <QStringList>

#include <memory>
#include <vector>

class TCanvas;
class TPen;
class TBrush;
class TFont;
class TGraphic;
class TBitmap;
class TChartPen;
class TChartBrush;
class TTeeFont;
class TTeeBlend;
class TCustomTeeGradient;
class TranslucentLayer;

class TTeeCanvas : public TObject {
    ORVO_CLASS(TTeeCanvas, TObject)
public:
    TTeeCanvas();
    ~TTeeCanvas() override;

    // ---- virtual operations, in slot order --------------------------------------------
    virtual TColor GetBackColor() = 0;
    virtual TCanvasBackMode GetBackMode() = 0;
    virtual HDC GetHandle() = 0;
    virtual bool GetMonochrome() = 0;
    virtual TColor GetPixel(int X, int Y) = 0;
    virtual bool GetSupportsFullRotation() = 0;
    virtual bool GetIsNoBMPGrid() = 0;
    virtual int GetTextAlign() = 0;
    virtual bool GetUseBuffer() = 0;
    virtual void SetBackColor(TColor Color) = 0;
    virtual void SetBackMode(TCanvasBackMode Mode) = 0;
    virtual void SetMonochrome(bool Value) = 0;
    virtual void SetPixel(int X, int Y, TColor Value) = 0;
    virtual void SetTextAlign(int Align) = 0;
    virtual void SetUseBuffer(bool Value) = 0;
    virtual void AssignVisiblePenColor(TPen* APen, TColor AColor);
    virtual TTeeBlend* BeginBlending(const TRect& R, TTeeTransparency Transparency);
    virtual void EndBlending(TTeeBlend* Blend);
    virtual void Arc(int Left, int Top, int Right, int Bottom, int StartX, int StartY, int EndX,
                     int EndY) = 0;
    virtual void Arc(int Left, int Top, int Right, int Bottom, double StartAngle, double EndAngle);
    virtual void Donut(int XCenter, int YCenter, int XRadius, int YRadius, double StartAngle, double EndAngle,
                       double HolePercent) = 0;
    virtual void Draw(int X, int Y, TGraphic* Graphic) = 0;
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;
    virtual void FillRect(const TRect& Rect) = 0;
    virtual void Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width);
    virtual void LineTo(int X, int Y) = 0;
    virtual void MoveTo(int X, int Y) = 0;
    virtual void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) = 0;
    virtual void Rectangle(int X0, int Y0, int X1, int Y1) = 0;
    virtual void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) = 0;
    virtual void StretchDraw(const TRect& Rect, TGraphic* Graphic) = 0;
    virtual void TextOut(int X, int Y, const String& Text) = 0;
    virtual int TextWidth(const String& St);
    virtual int TextHeight(const String& St);
    // The wide-string forms, measured on the device. Text is UTF-16 throughout this
    // system, so they take the same string type under their own names.
    virtual int WideTextWidth(const WideString& St);
    virtual int WideTextHeight(const WideString& St);
    virtual void ClipRectangle(const TRect& Rect) = 0;
    virtual void ClipRectangle(const TRect& Rect, int RoundSize);
    virtual void ClipEllipse(const TRect& Rect, bool Inverted);
    virtual void ClipPolygon(std::span<const TPoint> Points, int NumPoints, bool Inverted);
    virtual void DoHorizLine(int X0, int X1, int Y);
    virtual void DoVertLine(int X, int Y0, int Y1);
    virtual void EraseBackground(const TRect& Rect) = 0;
    virtual void GradientFill(const TRect& Rect, TColor StartColor, TColor EndColor,
                              TGradientDirection Direction, int Balance, int RadialX, int RadialY) = 0;
    virtual void Invalidate() = 0;
    virtual void Line(int X0, int Y0, int X1, int Y1);
    virtual void Polyline(std::span<const TPoint> Points) = 0;
    virtual void Polygon(std::span<const TPoint> Points) = 0;
    virtual void PolygonGradient(std::span<const TPoint> Points, TCustomTeeGradient* Gradient);
    virtual void RotateLabel(int x, int y, const String& St, double RotDegree) = 0;
    virtual void UnClipRectangle() = 0;

    // ---- device set-up -----------------------------------------------------------------
    TCanvas* ReferenceCanvas() const { return FCanvas; }
    // Draws on Value from now on; Pen, Brush and Font become Value's own.
    void SetCanvas(TCanvas* Value);
    void ResetState();
    TPen* Pen() const { return FPen; }
    TBrush* Brush() const { return FBrush; }
    TFont* Font() const { return FFont; }
    HDC Handle() { return GetHandle(); }
    const TRect& Bounds() const { return FBounds; }
    void SetBounds(const TRect& Value) { FBounds = Value; }
    // What a drawing on this canvas can show: its bounds, or a screen of NoBoundsExtent
    // pixels square at the origin while it has none. Off-screen images and per-pixel loops
    // sized by a file's values are held to it.
    TRect DrawableRect() const {
        return FBounds.Right > FBounds.Left && FBounds.Bottom > FBounds.Top
                   ? FBounds
                   : TRect{0, 0, NoBoundsExtent, NoBoundsExtent};
    }
    static constexpr int NoBoundsExtent = 4096;
    bool Metafiling() const { return FMetafiling; }
    // Turning it off ends a translucent layer left open (its drawing goes over the target).
    void SetMetafiling(bool Value);
    TColor BackColor() { return GetBackColor(); }
    TCanvasBackMode BackMode() { return GetBackMode(); }
    bool Monochrome() { return GetMonochrome(); }
    bool SupportsFullRotation() { return GetSupportsFullRotation(); }
    bool IsNoBMPGrid() { return GetIsNoBMPGrid(); }
    int TextAlign() { return GetTextAlign(); }
    bool UseBuffer() { return GetUseBuffer(); }
    TColor Pixels(int X, int Y) { return GetPixel(X, Y); }
    void SetPixels(int X, int Y, TColor Value) { SetPixel(X, Y, Value); }
    int FontHeight() { return TextHeight(QStringLiteral("W")); }
    // The chart font assigned last, or null. A font that goes while it is the canvas's
    // tells the canvas (FontGone), so that the canvas never holds a freed one.
    TTeeFont* ChartFont() const { return IFont; }
    void FontGone(const TTeeFont* AFont) {
        if (IFont == AFont) IFont = nullptr;
    }
    // The transparency the last blend began with.
    TTeeTransparency BlendTransparency() const { return ITransp; }

    // ---- translucent drawing where pixels cannot be read back ---------------------------
    // On a metafiling canvas a blend draws on a translucent layer (platform/graphics/
    // TranslucentLayer), whose pixels it holds and mixes as the screen's blends mix the
    // screen's; what else is drawn while the layer is open lands on it too, in order, so that
    // overlapping drawing composes as on the screen. The layer lies over what it holds, not
    // over the page: a blend's rectangle and what its drawing spills around it (BlendMargin),
    // grown when a blend begun inside it, or a part's spill (CoverBlendLayer), reaches
    // further; it goes over the target when its blends end. A part that draws many blends
    // and other drawing between them (a series' segments, bars, pointers and the lines
    // between them) draws them in a group over the area it draws on (TBlendGroup): its
    // blends take layers of their own, each over the target when it ends, as long as what
    // they put there and the next one's layer stay under half of the group's area; past
    // that they share one layer of the area, which goes over the target when the group ends
    // (what is drawn between them lands on it, in order), so that neither a few parts on a
    // big page nor many dense ones cost more than about what they cover; groups nest. Text
    // that is not blended itself goes to the target as text: an open layer that no blend
    // holds goes over the target first (EndLayerBeforeText), and the next blend opens
    // another. A layer larger than memory allows is not made: a group's blends then take
    // layers of their own, and a blend without one draws on the target as it is.
    // The layer for a blend over Rect that begins (opened when none is): null when the
    // canvas draws on nothing, Rect lies off the target or no layer can be made (the blend's
    // drawing then goes to the target as it is). Ticket names the layer for
    // LeaveBlendLayer and HoldsBlendLayer, since a layer may end under a blend (the drawing
    // ends, the canvas changes).
    TranslucentLayer* EnterBlendLayer(unsigned& Ticket, const TRect& Rect);
    void LeaveBlendLayer(unsigned Ticket);
    bool HoldsBlendLayer(unsigned Ticket) const;
    // Grows the open layer over R: what a translucent part draws outside its blend's
    // rectangle (a shadow) stays on the layer.
    void CoverBlendLayer(const TRect& R);
    // Sends the open layer over the target when no blend holds it, so that text drawn next
    // goes to the target itself, over what the layer held.
    void EndLayerBeforeText();
    // What a blend's drawing may spill over its rectangle (a pen's width, a 3-D edge), in
    // logical units: the layer takes this much around it.
    int BlendMargin() const;

    // ---- brushes -----------------------------------------------------------------------
    void AssignBrush(TChartBrush* ABrush, TColor AColor, TColor ABackColor);
    void AssignBrushColor(TChartBrush* ABrush, TColor AColor, TColor ABackColor) {
        AssignBrush(ABrush, AColor, ABackColor);
    }
    // The brush in its own colours: Color as the fill, BackColor behind hatch lines.
    void AssignBrush(TChartBrush* ABrush);
    // The brush's Color as the fill, ABackColor behind hatch lines.
    void AssignBrush(TChartBrush* ABrush, TColor ABackColor);
    // Darkens the fill (or, for hatched brushes, the background) by Quantity.
    void InternalDark(TColor Color, Byte Quantity);

    // ---- pens, fonts, text ---------------------------------------------------------------
    void AssignVisiblePen(TPen* APen);
    void AssignFont(TTeeFont* AFont);

    // ---- shapes and lines ----------------------------------------------------------------
    void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void DoRectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
    void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
    void RoundRect(const TRect& R, int X, int Y) { RoundRect(R.Left, R.Top, R.Right, R.Bottom, X, Y); }
    void MoveTo(TPoint P) { MoveTo(P.X, P.Y); }
    void LineTo(TPoint P) { LineTo(P.X, P.Y); }
    void Line(TPoint FromPoint, TPoint ToPoint) { Line(FromPoint.X, FromPoint.Y, ToPoint.X, ToPoint.Y); }
    // A 2-D arrow; ArrowPercent is the filled shaft's width in percent of the head width.
    void Arrow(bool Filled, double ArrowPercent, TPoint FromPoint, TPoint ToPoint, int ArrowWidth,
               int ArrowHeight);

    double FontZoom = 100;

protected:
    TCanvas* FCanvas = nullptr;
    TFont* FFont = nullptr;
    TPen* FPen = nullptr;
    TBrush* FBrush = nullptr;
    bool FMetafiling = false;
    TTeeTransparency ITransp = 0;
    TRect FBounds;
    TTeeFont* IFont = nullptr;
    // The open translucent layer, the target it stands for, the blends on it, whether it is
    // the open groups' layer, the area of each group open, whether the layer of the open
    // groups' area could not be made, what the outermost open group's blends have put on
    // the target from layers of their own (device pixels, and a sum for each picture), and
    // the ticket of the layer opened last.
    std::unique_ptr<TranslucentLayer> FLayer;
    HDC FLayerTarget = nullptr;
    int FLayerBlends = 0;
    bool FLayerOfGroup = false;
    std::vector<TRect> FBlendGroups;
    bool FGroupLayerFailed = false;
    qint64 FGroupDrawn = 0;
    unsigned FLayerTicket = 0;
    // The blends begun on the canvas and not yet ended, oldest first (TTeeBlend adds and
    // removes itself): a drawing that an exception ends (a handler freed the series or the
    // chart) leaves its blends begun, and the group they were begun in, or the canvas as it
    // goes, ends them.
    std::vector<TTeeBlend*> FBlends;
    // Ends the blends begun after the first Count without mixing their drawing, newest first.
    void DropBlendsAfter(std::size_t Count);
    // R and what a blend's drawing spills around it (BlendMargin), held to the drawable area
    // and a spill beyond it: what a layer over R takes.
    TRect SpilledArea(const TRect& R) const;
    // A group begins (Area: what it draws on, held to the drawable area) and ends.
    void BeginBlendGroup(const TRect& Area);
    void EndBlendGroup();
    // Ends the open layer: the canvas draws on the target again, and the layer's drawing
    // goes over it (Draw) or is dropped.
    void CloseBlendLayer(bool Draw);
    // Makes AFont the chart font, the font and the canvas pointing at each other.
    void SetChartFont(TTeeFont* AFont);
    // The device pen holds a handle made here (geometric or dotted), not one TPen made.
    bool ICustomPen = false;
    // A brush picture of another format (a JPEG), turned into the bitmap the device
    // brush patterns with; the device brush does not own its pattern.
    std::unique_ptr<TBitmap> IPatternBitmap;

    void TeeSetTeePen(TPen* FPen, TChartPen* APen, TColor AColor, HDC DC);
    // The device pen := APen in AColor, touching only what differs.
    void CopyPen(TPen* APen, TColor AColor);

    friend class TTeeFont;
    friend class TTeeBlend;
    friend class TBlendGroup;
};

// A part's translucent drawing as one group on its canvas (see TTeeCanvas): the group
// begins as the object is made and ends as it goes, also when the drawing ends with an
// exception, so that no group is left open; the blends that exception left begun in the
// group end with it. A canvas freed during the group (a handler freed its chart) is not
// touched again.
class TBlendGroup {
public:
    // A group whose shared layer, once its blends take one, lies over Area (logical units),
    // held to the drawable area.
    TBlendGroup(TTeeCanvas* Canvas, const TRect& Area);
    ~TBlendGroup();
    TBlendGroup(const TBlendGroup&) = delete;
    TBlendGroup& operator=(const TBlendGroup&) = delete;

private:
    TTeeCanvas* FCanvas;
    TComponentWatch FWatch;
    int FExceptions;
    std::size_t FBlendsBefore; // the canvas's blends begun before the group
};

// The lines of a multi-line text (labels, marks): split at CR LF, CR and LF alike, so that
// no line begins or ends with half of a line break.
QStringList TeeSplitLines(const String& Text);

// A pen of single dots: Space <= 0 sets every other pixel, else dots Space + 1 apart.
HPEN TeeCreatePenSmallDots(TColor Color, int Space);

// Clipping of a platform canvas with a one-level save of the previous clip region.
void ClipCanvas(TCanvas* ACanvas, const TRect& Rect);
void UnClipCanvas(TCanvas* ACanvas);
void ClipEllipse(TTeeCanvas* ACanvas, const TRect& Rect);
void ClipRoundRectangle(TTeeCanvas* ACanvas, const TRect& Rect, int RoundSize);
void ClipPolygon(TTeeCanvas* ACanvas, std::span<const TPoint> Points, int NumPoints);
