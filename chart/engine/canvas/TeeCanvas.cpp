#include "chart/engine/canvas/TeeCanvas.h"

#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeBlend.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/TranslucentLayer.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

ORVO_IMPLEMENT_CLASS(TTeeCanvas, TObject)

TTeeCanvas::TTeeCanvas() = default;

TTeeCanvas::~TTeeCanvas() {
    // Blends still begun belong to a drawing that ended with an exception: they go without
    // touching the canvas or its layer.
    for (TTeeBlend* blend : std::exchange(FBlends, {})) {
        blend->FCanvas = nullptr;
        blend->FLayer = nullptr;
        delete blend;
    }
    CloseBlendLayer(false);
    SetChartFont(nullptr);
}

void TTeeCanvas::SetChartFont(TTeeFont* AFont) {
    if (IFont == AFont) return;
    if (IFont && IFont->ICanvas == this) IFont->ICanvas = nullptr;
    if (AFont) {
        // The font leaves the canvas it was the chart font of.
        if (AFont->ICanvas) AFont->ICanvas->FontGone(AFont);
        AFont->ICanvas = this;
    }
    IFont = AFont;
}

// ---- device set-up ----------------------------------------------------------------------

void TTeeCanvas::SetCanvas(TCanvas* Value) {
    if (Value != FCanvas) CloseBlendLayer(true);
    FCanvas = Value;
    if (Value) {
        FPen = Value->Pen();
        FFont = Value->Font();
        FBrush = Value->Brush();
    } else {
        FPen = nullptr;
        FFont = nullptr;
        FBrush = nullptr;
    }
    ICustomPen = false;
}

void TTeeCanvas::ResetState() {
    FPen->SetColor(clBlack);
    FPen->SetWidth(1);
    FPen->SetStyle(psSolid);
    FBrush->SetColor(clWhite);
    FBrush->SetStyle(bsSolid);
    FFont->SetColor(clBlack);
    FFont->SetStyle({});
    FFont->SetCharset(DEFAULT_CHARSET);
    FFont->SetName(GetDefaultFontName);
    FFont->SetSize(GetDefaultFontSize);
    ITransp = 0;
    SetChartFont(nullptr);
    SetBackColor(clWhite);
    SetBackMode(cbmTransparent);
    SetTextAlign(0);
}

// ---- brushes ------------------------------------------------------------------------------

void TTeeCanvas::AssignBrush(TChartBrush* ABrush, TColor AColor, TColor ABackColor) {
    if (GetMonochrome()) AColor = clWhite;
    TBitmap* pattern = nullptr;
    if (ABrush->HasImage()) {
        TGraphic* g = ABrush->Image()->Graphic();
        pattern = dynamic_cast<TBitmap*>(g);
        if (!pattern && g && !g->Empty()) {
            // Pictures of other formats pattern the brush through a bitmap copy.
            if (!IPatternBitmap) IPatternBitmap = std::make_unique<TBitmap>();
            IPatternBitmap->Assign(g);
            pattern = IPatternBitmap.get();
        }
    }
    if (!pattern) pattern = ABrush->Bitmap();
    if (pattern) {
        // A brush fills with its bitmap unless it is clear; its colour stands for the
        // pattern where a plain colour is drawn (a bar too thin for its pattern).
        FBrush->SetColor(AColor);
        FBrush->SetStyle(bsSolid);
        FBrush->SetBitmap(pattern);
        HDC dc = GetHandle();
        ::SetTextColor(dc, COLORREF(ColorToRGB(AColor)));
        SetBackMode(cbmOpaque);
        SetBackColor(ABackColor);
        return;
    }
    if (FBrush->Bitmap()) FBrush->SetBitmap(nullptr);
    if (FBrush->Color() != AColor) FBrush->SetColor(AColor);
    if (FBrush->Style() != ABrush->Style()) FBrush->SetStyle(ABrush->Style());
    if (ABackColor == clNone) {
        SetBackMode(cbmTransparent);
    } else {
        SetBackMode(cbmOpaque);
        SetBackColor(ABackColor);
    }
}

void TTeeCanvas::AssignBrush(TChartBrush* ABrush) {
    AssignBrush(ABrush, ABrush->Color(), ABrush->BackColor());
}

void TTeeCanvas::AssignBrush(TChartBrush* ABrush, TColor ABackColor) {
    AssignBrush(ABrush, ABrush->Color(), ABackColor);
}

void TTeeCanvas::InternalDark(TColor Color, Byte Quantity) {
    const TColor c = ApplyDark(Color, Quantity);
    if (FBrush->Style() != bsSolid)
        SetBackColor(c);
    else
        FBrush->SetColor(c);
}

// ---- pens -----------------------------------------------------------------------------------

void TTeeCanvas::AssignVisiblePen(TPen* APen) {
    AssignVisiblePenColor(APen, APen->Color());
}

void TTeeCanvas::CopyPen(TPen* APen, TColor AColor) {
    if (ICustomPen) {
        // A handle made here does not follow the pen's properties: start from a copy.
        FPen->Assign(APen);
        ICustomPen = false;
    } else {
        FPen->SetWidth(APen->Width());
        FPen->SetStyle(APen->Style());
        FPen->SetMode(APen->Mode());
    }
    FPen->SetColor(AColor);
    if (TeeCheckPenWidth && FPen->Style() != psSolid && FPen->Width() == 1) FPen->SetWidth(0);
}

void TTeeCanvas::AssignVisiblePenColor(TPen* APen, TColor AColor) {
    if (GetMonochrome()) AColor = clBlack;
    if (auto* chartPen = dynamic_cast<TChartPen*>(APen)) {
        if (!chartPen->Visible()) {
            FPen->SetStyle(psClear);
            return;
        }
        if (IsWindowsNT && !GetSupportsFullRotation()) {
            TeeSetTeePen(FPen, chartPen, AColor, GetHandle());
            return;
        }
    }
    CopyPen(APen, AColor);
}

namespace {

DWORD penStyleCode(TPenStyle s) {
    static constexpr DWORD codes[] = {PS_SOLID, PS_DASH,        PS_DOT,       PS_DASHDOT,  PS_DASHDOTDOT,
                                      PS_NULL,  PS_INSIDEFRAME, PS_USERSTYLE, PS_ALTERNATE};
    return codes[int(s)];
}

} // namespace

void TTeeCanvas::TeeSetTeePen(TPen* FPen, TChartPen* APen, TColor AColor, HDC) {
    if (APen->SmallDots()) {
        FPen->SetHandle(TeeCreatePenSmallDots(AColor, APen->SmallSpace()));
        FPen->SetMode(APen->Mode());
        ICustomPen = true;
        return;
    }
    if (APen->Width() < 2) {
        CopyPen(APen, AColor);
        return;
    }
    FPen->Assign(APen);
    FPen->SetColor(AColor);
    DWORD style = PS_GEOMETRIC | penStyleCode(APen->Style());
    switch (APen->EndStyle()) {
    case esRound:
        style |= PS_ENDCAP_ROUND | PS_JOIN_ROUND;
        break;
    case esSquare:
        style |= PS_ENDCAP_SQUARE | PS_JOIN_BEVEL;
        break;
    case esFlat:
        style |= PS_ENDCAP_FLAT | PS_JOIN_MITER;
        break;
    }
    LOGBRUSH lb;
    lb.lbStyle = BS_SOLID;
    lb.lbColor = COLORREF(ColorToRGB(AColor));
    // The mode stays the pen's: the canvas sets the raster operation when it selects it. A line
    // series sets its pen for each segment, between its points' pens: the object made for the
    // last segment is taken again while the pen still holds it.
    const HPEN made = FPen->RecentHandle(style, APen->Width(), lb.lbColor);
    FPen->SetHandle(made ? made : ExtCreatePen(style, DWORD(APen->Width()), &lb, 0, nullptr));
    ICustomPen = true;
}

HPEN TeeCreatePenSmallDots(TColor Color, int Space) {
    LOGBRUSH lb;
    lb.lbStyle = BS_SOLID;
    lb.lbColor = COLORREF(ColorToRGB(Color));
    if (Space <= 0) return ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
    const DWORD pattern[2] = {0, DWORD(Space) + 1};
    return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_ROUND, 1, &lb, 2, pattern);
}

// ---- fonts and text -------------------------------------------------------------------------

void TTeeCanvas::AssignFont(TTeeFont* AFont) {
    AFont->SetPixelsPerInch(FFont->PixelsPerInch());
    // A font is held to the height of what the canvas can show: a file may set any height,
    // and glyphs of millions of pixels take memory to no purpose.
    const TRect view = DrawableRect();
    const int most = std::max(1, view.Bottom - view.Top);
    int height = std::clamp(AFont->Height(), -most, most);
    if (FontZoom != 100) {
        const int size = RoundPx(AFont->Size() * 0.01 * FontZoom);
        height = -std::clamp(RoundPx(size * (AFont->PixelsPerInch() / 72.0)), -most, most);
    }
    const TColor color = GetMonochrome() ? clBlack : AFont->Color();
    // Re-creating the device font is the costly part of text output: copy only when the
    // description differs from the one in use.
    if (FFont->Name() != AFont->Name() || FFont->Height() != height || FFont->Style() != AFont->Style() ||
        FFont->Charset() != AFont->Charset() || FFont->Pitch() != AFont->Pitch() ||
        FFont->Orientation() != AFont->Orientation() || FFont->Quality() != AFont->Quality()) {
        FFont->Assign(AFont);
        FFont->SetHeight(height);
    }
    FFont->SetColor(color);
    HDC dc = GetHandle();
    // The spacing between characters is held likewise: text spread over millions of pixels
    // is text nobody sees, and its outline and clip take time per pixel of its extent.
    const int extra = std::clamp(AFont->InterCharSize(), -most, most);
    if (GetTextCharacterExtra(dc) != extra) SetTextCharacterExtra(dc, extra);
    SetChartFont(AFont);
}

// Text sizes are held within the pixel limit: a font's character spacing may be any int a
// file sets, and the layouts add margins and shadows to these sizes.
int TTeeCanvas::TextWidth(const String& St) {
    Int64 w = FCanvas->TextWidth(St);
    if (IFont && IFont->HasShadow() && IFont->Shadow()->Visible())
        w += std::abs(IFont->Shadow()->HorizSize());
    return ClampPx(w);
}

int TTeeCanvas::TextHeight(const String& St) {
    Int64 h = FCanvas->TextHeight(St);
    if (IFont && IFont->HasShadow() && IFont->Shadow()->Visible()) h += std::abs(IFont->Shadow()->VertSize());
    return ClampPx(h);
}

int TTeeCanvas::WideTextWidth(const WideString& St) {
    TSize s;
    GetTextExtentPoint32W(GetHandle(), St, &s);
    return s.cx;
}

int TTeeCanvas::WideTextHeight(const WideString& St) {
    TSize s;
    GetTextExtentPoint32W(GetHandle(), St, &s);
    return s.cy;
}

// ---- shapes -------------------------------------------------------------------------------

void TTeeCanvas::Arc(int Left, int Top, int Right, int Bottom, double StartAngle, double EndAngle) {
    const int rx = (Right - Left) / 2, ry = (Bottom - Top) / 2;
    const int cx = Left + rx, cy = Top + ry;
    const double a0 = StartAngle * TeePiStep, a1 = EndAngle * TeePiStep;
    Arc(Left, Top, Right, Bottom, RoundPx(std::cos(a0) * rx) + cx, cy - RoundPx(std::sin(a0) * ry),
        RoundPx(std::cos(a1) * rx) + cx, cy - RoundPx(std::sin(a1) * ry));
}

void TTeeCanvas::Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
    FPen->SetWidth(1);
    FPen->SetStyle(psSolid);
    --Rect.Bottom;
    --Rect.Right;
    for (int i = 0; i < Width; ++i) {
        const TPoint topRight{Rect.Right, Rect.Top};
        const TPoint bottomLeft{Rect.Left, Rect.Bottom};
        FPen->SetColor(TopColor);
        const TPoint upper[3] = {bottomLeft, {Rect.Left, Rect.Top}, topRight};
        Polyline(upper);
        FPen->SetColor(BottomColor);
        const TPoint lower[3] = {topRight, {Rect.Right, Rect.Bottom}, {Rect.Left - 1, Rect.Bottom}};
        Polyline(lower);
        ++Rect.Left;
        ++Rect.Top;
        --Rect.Right;
        --Rect.Bottom;
    }
    ++Rect.Bottom;
    ++Rect.Right;
}

void TTeeCanvas::Arrow(bool Filled, double ArrowPercent, TPoint FromPoint, TPoint ToPoint, int ArrowWidth,
                       int ArrowHeight) {
    const TArrowFrame f(FromPoint, ToPoint, ArrowHeight);
    if (f.Empty()) return;
    const TPoint a = f.At(f.UHead, f.VTo - ArrowWidth / 2.0);
    const TPoint b = f.At(f.UHead, f.VTo + ArrowWidth / 2.0);
    if (!Filled) {
        Line(FromPoint, ToPoint);
        LineTo(b);
        Line(ToPoint, a);
        return;
    }
    const double w = ArrowWidth * ArrowPercent * 0.005;
    const TPoint p[7] = {
        f.At(f.UFrom, f.VTo + w), f.At(f.UFrom, f.VTo - w), f.At(f.UHead, f.VTo - w), a, ToPoint, b,
        f.At(f.UHead, f.VTo + w)};
    Polygon(p);
}

void TTeeCanvas::DoHorizLine(int X0, int X1, int Y) {
    MoveTo(X0, Y);
    LineTo(X1, Y);
}

void TTeeCanvas::DoVertLine(int X, int Y0, int Y1) {
    MoveTo(X, Y0);
    LineTo(X, Y1);
}

void TTeeCanvas::Line(int X0, int Y0, int X1, int Y1) {
    MoveTo(X0, Y0);
    LineTo(X1, Y1);
}

TTeeBlend* TTeeCanvas::BeginBlending(const TRect& R, TTeeTransparency Transparency) {
    // A percentage: whatever the owner holds, the blend uses 0 to 100.
    ITransp = std::clamp(Transparency, 0, 100);
    auto* blend = new TTeeBlend(this, R);
    // Each blend keeps its own: a blend begun inside another (a shadow's inside its
    // shape's) does not change the outer one's.
    blend->SetTransparency(ITransp);
    return blend;
}

void TTeeCanvas::EndBlending(TTeeBlend* Blend) {
    if (!Blend) return;
    Blend->DoBlend(Blend->Transparency());
    delete Blend;
}

// ---- translucent layer ----------------------------------------------------------------------

namespace {
TRect inflatedBy(const TRect& R, int M) {
    return {R.Left - M, R.Top - M, R.Right + M, R.Bottom + M};
}
// Empty (at the corner of A and B farthest in) when they do not meet.
TRect commonPart(const TRect& A, const TRect& B) {
    const int l = std::max(A.Left, B.Left), t = std::max(A.Top, B.Top);
    return {l, t, std::max(l, std::min(A.Right, B.Right)), std::max(t, std::min(A.Bottom, B.Bottom))};
}
} // namespace

void TTeeCanvas::SetMetafiling(bool Value) {
    if (!Value) CloseBlendLayer(true);
    // A drawing starts and ends with no group open, whatever one that failed left.
    FBlendGroups.clear();
    FGroupLayerFailed = false;
    FLayerOfGroup = false;
    FMetafiling = Value;
}

void TTeeCanvas::BeginBlendGroup(const TRect& Area) {
    if (FBlendGroups.empty()) FGroupDrawn = 0;
    FBlendGroups.push_back(commonPart(Area, DrawableRect()));
}

void TTeeCanvas::EndBlendGroup() {
    if (FBlendGroups.empty()) return;
    FBlendGroups.pop_back();
    if (!FBlendGroups.empty()) return;
    FGroupLayerFailed = false;
    if (FLayerBlends == 0) CloseBlendLayer(true);
    // A layer still held by a blend begun before the group ends with that blend.
    FLayerOfGroup = false;
}

void TTeeCanvas::DropBlendsAfter(std::size_t Count) {
    // Each blend takes itself off the list as it goes.
    while (FBlends.size() > Count)
        delete FBlends.back();
}

namespace {
// What a blend's drawing spills over its rectangle besides its pen's width (a shadow's
// blur, a 3-D edge).
constexpr int kBlendSpill = 32;
} // namespace

int TTeeCanvas::BlendMargin() const {
    return kBlendSpill + (FPen ? std::max(0, FPen->Width()) : 0);
}

TRect TTeeCanvas::SpilledArea(const TRect& R) const {
    // Beyond the drawable area and a spill around it nothing drawn shows, and a recording,
    // which has no surface to hold a layer to, would take any size a pen's width, a shadow's
    // offset or a part's place make.
    return commonPart(inflatedBy(R, BlendMargin()), inflatedBy(DrawableRect(), kBlendSpill));
}

namespace {
// The pixels R (logical units) covers on DC's device.
qint64 devicePixels(HDC DC, const TRect& R) {
    if (R.IsEmpty()) return 0;
    const QRectF r(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
    const QRect d = DC->Transform().mapRect(r).toAlignedRect();
    return qint64(d.width()) * d.height();
}
} // namespace

TranslucentLayer* TTeeCanvas::EnterBlendLayer(unsigned& Ticket, const TRect& Rect) {
    if (!FCanvas) return nullptr;
    const TRect own = SpilledArea(Rect);
    const bool grouped = !FBlendGroups.empty();
    // The outermost group's area bounds a layer of the group.
    const TRect want = grouped ? commonPart(own, FBlendGroups.front()) : own;
    if (FLayer && !FLayer->Covers(want) && !FLayer->Grow(want) && FLayerBlends == 0)
        // A layer that cannot grow goes over the target; the blend opens another.
        CloseBlendLayer(true);
    if (!FLayer) {
        const HDC target = FCanvas->Handle();
        // A group's parts take layers of their own while what those put on the target and
        // this part's layer stay under half of the group's area: a few parts cost what they
        // cover, whatever the page's size. Past that the parts are dense, and they share one
        // layer of the group's area, open until the group ends, which costs that area once
        // however many parts it holds. None when that layer cannot be made.
        bool ofGroup = false;
        if (grouped && !FGroupLayerFailed) {
            const qint64 area = devicePixels(target, FBlendGroups.front());
            ofGroup = 2 * (FGroupDrawn + devicePixels(target, want)) >= area;
        }
        auto layer = std::make_unique<TranslucentLayer>(target, ofGroup ? FBlendGroups.front() : own);
        if (ofGroup && !layer->Handle()) {
            FGroupLayerFailed = true;
            ofGroup = false;
            layer = std::make_unique<TranslucentLayer>(target, own);
        }
        if (!layer->Handle()) return nullptr;
        FLayerOfGroup = ofGroup;
        FLayerTarget = target;
        FCanvas->SetHandle(layer->Handle());
        FLayer = std::move(layer);
        FLayerBlends = 0;
        ++FLayerTicket;
    }
    ++FLayerBlends;
    Ticket = FLayerTicket;
    return FLayer.get();
}

bool TTeeCanvas::HoldsBlendLayer(unsigned Ticket) const {
    return FLayer && Ticket == FLayerTicket;
}

void TTeeCanvas::LeaveBlendLayer(unsigned Ticket) {
    if (!HoldsBlendLayer(Ticket)) return;
    if (FLayerBlends > 0) --FLayerBlends;
    // A layer of the blends' own, not of a group's area, ends with them: what is drawn next
    // may lie anywhere.
    if (FLayerBlends == 0 && !FLayerOfGroup) CloseBlendLayer(true);
}

void TTeeCanvas::CoverBlendLayer(const TRect& R) {
    if (FLayer) FLayer->Grow(SpilledArea(R));
}

void TTeeCanvas::EndLayerBeforeText() {
    if (FLayer && FLayerBlends == 0) CloseBlendLayer(true);
}

void TTeeCanvas::CloseBlendLayer(bool Draw) {
    if (!FLayer) return;
    const std::unique_ptr<TranslucentLayer> layer = std::move(FLayer);
    const bool ofGroup = std::exchange(FLayerOfGroup, false);
    FLayerBlends = 0;
    // The canvas lets go of the layer's DC first, then the layer hands its state back.
    if (FCanvas) FCanvas->SetHandle(FLayerTarget);
    FLayerTarget = nullptr;
    if (!Draw) {
        layer->Discard();
        return;
    }
    const qint64 drawn = layer->Draw();
    // A picture costs its pixels and what a target keeps for each picture besides (its
    // records, a PDF's image object), which many small ones make felt.
    constexpr qint64 kPictureCost = 1024;
    if (!ofGroup && !FBlendGroups.empty() && drawn > 0) FGroupDrawn += drawn + kPictureCost;
}

TBlendGroup::TBlendGroup(TTeeCanvas* Canvas, const TRect& Area)
    : FCanvas(Canvas), FWatch({Canvas}), FExceptions(std::uncaught_exceptions()),
      FBlendsBefore(Canvas ? Canvas->FBlends.size() : 0) {
    if (FCanvas) FCanvas->BeginBlendGroup(Area);
}

TBlendGroup::~TBlendGroup() {
    if (!FCanvas || !FWatch.Alive(FCanvas)) return;
    // The blends an exception left begun in the group go with it: their drawing is over.
    if (std::uncaught_exceptions() > FExceptions) FCanvas->DropBlendsAfter(FBlendsBefore);
    FCanvas->EndBlendGroup();
}

void TTeeCanvas::PolygonGradient(std::span<const TPoint> Points, TCustomTeeGradient* Gradient) {
    ClipPolygon(Points, int(Points.size()), false);
    Gradient->Draw(this, RectFromPolygon(Points, int(Points.size())), 0);
    UnClipRectangle();
    if (FPen->Style() != psClear) {
        const TBrushStyle old = FBrush->Style();
        FBrush->SetStyle(bsClear);
        Polygon(Points);
        FBrush->SetStyle(old);
    }
}

// ---- clipping -------------------------------------------------------------------------------
//
// Each clipping call keeps the clip region in force before it, so that UnClipRectangle goes
// back one level: nested clips come back to the clip the chart was given (a parent's clip, a
// page part), not to none.

namespace {

// Keeps the clip region in force on the DC, then combines Region into it; Region is deleted.
// The kept region lives on the DC with the rest of its state, so that it moves with the
// state to a translucent layer and back (TranslucentLayer).
void combineClip(HDC dc, HRGN region, int mode, bool save = true) {
    if (save && dc) dc->keptClips.push_back(dc->st.clip);
    ExtSelectClipRgn(dc, region, mode);
    DeleteObject(region);
}

TRect toDevice(HDC dc, const TRect& r) {
    TPoint p[2] = {{r.Left, r.Top}, {r.Right, r.Bottom}};
    LPtoDP(dc, p, 2);
    return {p[0].X, p[0].Y, p[1].X, p[1].Y};
}

// Clip shapes are held, in device units, to twice the extent the target can show: a region
// is made row by row, and one of a shape millions of pixels across (sizes a file sets) takes
// memory per row and leaks inside the region code; what lies that far out is never seen.
// What the target shows is its own surface (bitmap, printer page, metafile frame) and the
// canvas's drawable area mapped to device units: a chart printed at eight times its size
// reaches eight times its logical extent on the page.
int heldExtent(const TTeeCanvas* c, HDC dc) {
    const TRect v = toDevice(dc, c->DrawableRect());
    Int64 most = std::max<Int64>(GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES));
    for (const int edge : {v.Left, v.Top, v.Right, v.Bottom})
        most = std::max(most, std::abs(Int64(edge)));
    return int(std::min<Int64>(TeePixelLimit, 2 * most));
}
TPoint heldPoint(int Most, TPoint p) {
    return {std::clamp(p.X, -Most, Most), std::clamp(p.Y, -Most, Most)};
}
TRect heldRect(int Most, const TRect& r) {
    const TPoint a = heldPoint(Most, {r.Left, r.Top}), b = heldPoint(Most, {r.Right, r.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

} // namespace

void ClipCanvas(TCanvas* ACanvas, const TRect& Rect) {
    HDC dc = ACanvas->Handle();
    const TRect d = toDevice(dc, Rect);
    combineClip(dc, CreateRectRgn(d.Left, d.Top, d.Right, d.Bottom), RGN_AND);
}

void UnClipCanvas(TCanvas* ACanvas) {
    HDC dc = ACanvas->Handle();
    if (!dc) return;
    // Back one level: to the clip kept by the last clipping, else to none.
    std::optional<QRegion> kept;
    if (!dc->keptClips.empty()) {
        kept = std::move(dc->keptClips.back());
        dc->keptClips.pop_back();
    }
    dc->st.clip = std::move(kept);
    dc->Invalidate(DeviceContext::dClip);
}

void TTeeCanvas::ClipRectangle(const TRect& Rect, int RoundSize) {
    HDC dc = GetHandle();
    const int most = heldExtent(this, dc);
    const TRect d = heldRect(most, toDevice(dc, Rect));
    const int round = std::clamp(RoundSize, -2 * most, 2 * most);
    combineClip(dc, CreateRoundRectRgn(d.Left, d.Top, d.Right, d.Bottom, round, round), RGN_AND);
}

void TTeeCanvas::ClipEllipse(const TRect& Rect, bool Inverted) {
    HDC dc = GetHandle();
    if (Inverted) {
        const TRect r = heldRect(heldExtent(this, dc), Rect);
        combineClip(dc, CreateEllipticRgn(r.Left, r.Top, r.Right, r.Bottom), RGN_XOR, false);
        return;
    }
    const TRect d = heldRect(heldExtent(this, dc), toDevice(dc, Rect));
    combineClip(dc, CreateEllipticRgn(d.Left, d.Top, d.Right, d.Bottom), RGN_AND);
}

void TTeeCanvas::ClipPolygon(std::span<const TPoint> Points, int NumPoints, bool Inverted) {
    HDC dc = GetHandle();
    const int n = std::clamp(NumPoints, 0, int(Points.size()));
    TPointArray copy(Points.begin(), Points.begin() + n);
    // In device units under any mapping: the origins too move a polygon (a layer's DC has
    // its origin where the layer lies).
    LPtoDP(dc, copy.data(), n);
    const int most = heldExtent(this, dc);
    for (TPoint& p : copy)
        p = heldPoint(most, p);
    HRGN region = CreatePolygonRgn(copy.data(), n, ALTERNATE);
    combineClip(dc, region, Inverted ? RGN_DIFF : RGN_AND);
}

void ClipEllipse(TTeeCanvas* ACanvas, const TRect& Rect) {
    ACanvas->ClipEllipse(Rect, false);
}

void ClipRoundRectangle(TTeeCanvas* ACanvas, const TRect& Rect, int RoundSize) {
    ACanvas->ClipRectangle(Rect, RoundSize);
}

void ClipPolygon(TTeeCanvas* ACanvas, std::span<const TPoint> Points, int NumPoints) {
    ACanvas->ClipPolygon(Points, NumPoints, false);
}

QStringList TeeSplitLines(const String& Text) {
    QString t = Text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return t.split(QLatin1Char('\r'));
}
