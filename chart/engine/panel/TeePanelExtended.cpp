/*
 * Implements the zoom settings with their pen and brush, the panel's back image and the extended
 * panel that paints the frame's background, and registers their published properties. A frame of
 * TDraw3D paints the panel through PanelPaint: the shadow, then FillPanelRect (a gradient or the
 * colour), then the back image when it is not inside, then the bevels. It then sets the 3-D
 * projection and runs the OnPaint and OnAfterDraw handlers. The back image draws stretched, tiled,
 * centred or at a custom offset, either flat or onto the depth plane. It holds a TDrawnPicture
 * that every change to its mode, position or graphic clears. The gradient and the back image are
 * created on first use and report changes through CanvasChanged.
 */
#include "chart/engine/panel/TeePanelExtended.h"

#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/panel/PictureTiles.h"
#include "chart/engine/series/HandlerWatch.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Writer.h"
#include "platform/controls/StdControlTypes.h"

ORVO_IMPLEMENT_CLASS(TTeeZoomPen, TChartPen)
ORVO_IMPLEMENT_CLASS(TTeeZoomBrush, TChartBrush)
ORVO_IMPLEMENT_CLASS(TTeeZoom, TZoomPanning)
ORVO_IMPLEMENT_CLASS(TBackImage, TTeePicture)
ORVO_IMPLEMENT_CLASS(TCustomTeePanelExtended, TCustomTeePanel)
ORVO_IMPLEMENT_CLASS(TDraw3D, TCustomTeePanelExtended)
ORVO_IMPLEMENT_ENUM_TYPE(TTeeZoomDirection, "tzdHorizontal", "tzdVertical", "tzdBoth")
ORVO_IMPLEMENT_ENUM_TYPE(TTeeBackImageMode, "pbmStretch", "pbmTile", "pbmCenter", "pbmCustom")
ORVO_IMPLEMENT_ENUM_TYPE(TPanningMode, "pmNone", "pmHorizontal", "pmVertical", "pmBoth")
ORVO_IMPLEMENT_EVENT_TYPE(TDraw3DPaintEvent)

namespace {
// Null frees Field; a value is copied into it, made by Make when missing.
template <class T, class Make> void CopyOrFree(T*& Field, T* Value, Make MakeField) {
    if (!Value) {
        delete Field;
        Field = nullptr;
        return;
    }
    // MakeField may itself store the new object in Field, as the lazy getters do; assigning its
    // result again leaves the same pointer.
    if (!Field) Field = MakeField();
    Field->Assign(Value);
}
} // namespace

// ---- zoom pen, brush and settings ------------------------------------------------------------

TTeeZoomPen::TTeeZoomPen(TNotifyEvent OnChangeEvent) : TChartPen(OnChangeEvent) {
    // White by default; the published Color is stored only when IsColorStored says so.
    SetColor(clWhite);
}

// A clear brush by default, so the zoom rectangle shows only its outline; these match the
// published defaults clWhite and bsClear.
TTeeZoomBrush::TTeeZoomBrush(TNotifyEvent OnChangeEvent) : TChartBrush(OnChangeEvent) {
    SetColor(clWhite);
    SetStyle(bsClear);
}

TTeeZoom::~TTeeZoom() {
    delete FPen;
    delete FBrush;
}

// Created on first use; DrawZoomRectangle asks HasBrush first, so painting never creates a brush.
TTeeZoomBrush* TTeeZoom::Brush() {
    if (!FBrush) FBrush = new TTeeZoomBrush;
    return FBrush;
}

void TTeeZoom::SetBrush(TTeeZoomBrush* Value) {
    CopyOrFree(FBrush, Value, [this] { return Brush(); });
}

TTeeZoomPen* TTeeZoom::Pen() {
    if (!FPen) FPen = new TTeeZoomPen;
    return FPen;
}

void TTeeZoom::SetPen(TTeeZoomPen* Value) {
    CopyOrFree(FPen, Value, [this] { return Pen(); });
}

// A source that is not a TTeeZoom changes nothing. A source without a brush or pen frees ours
// through the setters.
void TTeeZoom::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TTeeZoom*>(Source);
    if (!s) return;
    FAllow = s->FAllow;
    FAnimated = s->FAnimated;
    FAnimatedSteps = s->FAnimatedSteps;
    SetBrush(s->FBrush);
    FDirection = s->FDirection;
    FKeyShift = s->FKeyShift;
    FMouseButton = s->FMouseButton;
    SetPen(s->FPen);
}

// ---- back image ----------------------------------------------------------------------------

void TBackImage::Changed() {
    // The kept copy was made for the old mode or position, so it is dropped before the change is
    // reported.
    FDrawn.Clear();
    OnChange.FireAndForget(this, this);
}

void TBackImage::GraphicChanged(TObject* Sender) {
    // New pixels make the kept copy wrong, so it goes before the base class handles the change.
    FDrawn.Clear();
    TTeePicture::GraphicChanged(Sender);
}

void TBackImage::DrawInArea(TCanvas3D* Canvas, const TRect& Area, TGraphic* Graphic, const TRect& Image) {
    // A filtered picture is made again at each paint: nothing tells when its filters change.
    if (HasFilters() || !TDrawnPicture::CanKeep(Canvas, Graphic)) {
        FDrawn.Clear();
        Canvas->StretchDraw(Image, Graphic);
        return;
    }
    // The first paint of a given size and place draws directly, the second builds the copy, and
    // later paints draw the copy.
    FDrawn.Draw(Canvas, Graphic, Area, Image);
}

void TBackImage::SetInside(bool Value) {
    // StoreIfChanged is true only for a new value, so setting the same value neither drops the
    // copy nor repaints.
    if (StoreIfChanged(FInside, Value)) Changed();
}

void TBackImage::SetLeft(int Value) {
    if (StoreIfChanged(FLeft, Value)) Changed();
}

void TBackImage::SetMode(TTeeBackImageMode Value) {
    if (StoreIfChanged(FMode, Value)) Changed();
}

void TBackImage::SetTop(int Value) {
    if (StoreIfChanged(FTop, Value)) Changed();
}

void TBackImage::Assign(TPersistent* Source) {
    // Only the placement fields are copied here; the graphic itself goes through
    // TTeePicture::Assign, for any source.
    if (auto* s = dynamic_cast<TBackImage*>(Source)) {
        FInside = s->FInside;
        FLeft = s->FLeft;
        FMode = s->FMode;
        FTop = s->FTop;
    }
    TTeePicture::Assign(Source);
}

namespace {
// Whether pictures at depth Z > 0 go onto the projected depth plane (a rotated view)
// rather than into the projected rectangle (an orthogonal or 2-D view).
bool RotatedView(TCustomTeePanel* Panel) {
    return Panel->View3D() && !Panel->View3DOptions()->Orthogonal();
}

TRect ProjectedRect(TCustomTeePanel* Panel, const TRect& R, int Z) {
    TRect r = Panel->Canvas()->CalcRect3D(R, Z);
    // In a 2-D view the projected rectangle starts one pixel lower.
    if (!Panel->View3D()) ++r.Top;
    return r;
}
} // namespace

void TBackImage::Draw(TCustomTeePanelExtended* Panel, const TRect& Rect, int Z) {
    // With no picture, or an empty one, nothing is drawn and no clip is set.
    TGraphic* g = Filtered();
    if (!g || g->Empty()) return;
    TCanvas3D* c = Panel->Canvas();
    const bool rotated = RotatedView(Panel);
    TRect R = Rect;
    if (FMode == pbmStretch) {
        // Stretched at depth on a rotated view, the picture goes onto the projected plane.
        // Otherwise the rectangle is projected first, and Image equals the area, so the copy can
        // be kept.
        if (Z > 0 && rotated) {
            c->StretchDraw(R, g, Z, cpZ);
        } else {
            if (Z > 0) R = ProjectedRect(Panel, R, Z);
            DrawInArea(c, R, g, R);
        }
        return;
    }
    const bool clip = Panel->CanClip();
    // A clip at depth covers the cube from 0 to Width3D; it is removed at the end only when it was
    // set here.
    if (clip) {
        if (Z != 0)
            c->ClipCube(R, 0, Panel->Width3D());
        else
            c->ClipRectangle(R);
    }
    if (Z > 0 && !rotated) R = ProjectedRect(Panel, R, Z);
    const int w = g->Width(), h = g->Height();
    if (FMode == pbmTile) {
        DrawPictureTiles(c, R, g, Z, Z > 0 && rotated);
    } else {
        // Centred and custom pictures may leave part of the area uncovered, so the panel fill
        // (gradient or colour) goes underneath; tiles cover the whole area.
        Panel->FillPanelRect(R);
        TRect img;
        if (FMode == pbmCustom) {
            img = {R.Left + FLeft, R.Top + FTop, R.Left + FLeft + w, R.Top + FTop + h};
        } else {
            // Half the size difference: a 300-pixel-wide image in a 200-pixel area gives dx 50 and
            // starts 50 pixels left of the area. A 100-pixel image gives dx -50 and starts 50
            // pixels inside.
            const int dx = (w - (R.Right - R.Left)) / 2, dy = (h - (R.Bottom - R.Top)) / 2;
            img = {R.Left - dx, R.Top - dy, R.Right + dx, R.Bottom + dy};
        }
        // The kept copy needs the caller to clip to the area, so it is used only for flat drawing
        // with a clip in place. The image rectangle is rebuilt from w and h so that integer
        // halving cannot shorten it.
        if (Z == 0 && clip)
            // Clipped to the area: only what lies in it is drawn.
            DrawInArea(c, R, g, TRect{img.Left, img.Top, img.Left + w, img.Top + h});
        else if (Z <= 0 || !rotated)
            c->Draw(img.Left, img.Top, g);
        else
            c->StretchDraw(img, g, Z, cpZ);
    }
    if (clip) c->UnClipRectangle();
}

// ---- the extended panel ------------------------------------------------------------------------

TCustomTeePanelExtended::TCustomTeePanelExtended(TComponent* AOwner) : TCustomTeePanel(AOwner) {
    // Panning is allowed in both directions and the zoom settings always exist. The gradient and
    // the back image wait until first use.
    FAllowPanning = pmBoth;
    FZoom = new TTeeZoom;
}

TCustomTeePanelExtended::~TCustomTeePanelExtended() {
    delete FZoom;
    FZoom = nullptr;
    delete FGradient;
    FGradient = nullptr;
    delete FBackImage;
    FBackImage = nullptr;
}

TTeeGradient* TCustomTeePanelExtended::Gradient() {
    if (!FGradient)
        FGradient = new TTeeGradient(
            TNotifyEvent(static_cast<TCustomTeePanel*>(this), &TCustomTeePanel::CanvasChanged));
    return FGradient;
}

void TCustomTeePanelExtended::SetGradient(TTeeGradient* Value) {
    // Null frees the gradient, which then counts as absent for its Stored test.
    CopyOrFree(FGradient, Value, [this] { return Gradient(); });
}

TBackImage* TCustomTeePanelExtended::BackImage() {
    if (!FBackImage) {
        // The back image starts without a graphic, so HasBackImage stays false and nothing is
        // stored or drawn until a picture is loaded.
        FBackImage = new TBackImage;
        FBackImage->OnChange =
            TNotifyEvent(static_cast<TCustomTeePanel*>(this), &TCustomTeePanel::CanvasChanged);
    }
    return FBackImage;
}

void TCustomTeePanelExtended::SetBackImage(TBackImage* Value) {
    CopyOrFree(FBackImage, Value, [this] { return BackImage(); });
    // With null the back image is freed and the panel is invalidated so the frame is drawn without
    // it.
    if (!Value) Invalidate();
}

bool TCustomTeePanelExtended::HasBackImage() const {
    // A back image object without a graphic counts as none, for drawing, for storing and for the
    // getters below.
    return FBackImage && FBackImage->Graphic();
}

// Getters built on HasBackImage never create the back image; the setters below do.
bool TCustomTeePanelExtended::BackImageInside() const {
    return HasBackImage() && FBackImage->Inside();
}

void TCustomTeePanelExtended::SetBackImageInside(bool Value) {
    BackImage()->SetInside(Value);
}

// This getter creates the back image. Its published form is not stored, because the mode is saved
// inside BackImage.
TTeeBackImageMode TCustomTeePanelExtended::BackImageMode() {
    return BackImage()->Mode();
}

void TCustomTeePanelExtended::SetBackImageMode(TTeeBackImageMode Value) {
    BackImage()->SetMode(Value);
}

bool TCustomTeePanelExtended::BackImageTransp() const {
    return HasBackImage() && FBackImage->Graphic()->Transparent();
}

void TCustomTeePanelExtended::SetBackImageTransp(bool Value) {
    // Without a graphic the value is dropped, not remembered for a later picture.
    if (HasBackImage()) FBackImage->Graphic()->SetTransparent(Value);
}

HPALETTE TCustomTeePanelExtended::GetPalette() {
    // Only a bitmap back image offers a palette; every other case gives null.
    if (HasBackImage())
        if (auto* b = dynamic_cast<TBitmap*>(FBackImage->Graphic())) return b->Palette();
    return nullptr;
}

void TCustomTeePanelExtended::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCustomTeePanelExtended*>(Source)) {
        // The extended parts are copied first, then the base panel's. A source without a back
        // image or gradient frees ours.
        SetBackImage(s->FBackImage);
        SetGradient(s->FGradient);
        FAllowPanning = s->FAllowPanning;
        FZoom->Assign(s->FZoom);
    }
    TCustomTeePanel::Assign(Source);
}

void TCustomTeePanelExtended::DefineProperties(TFiler* Filer) {
    // Old zoom properties are only read (no writer, never stored) and are moved into FZoom.
    TCustomTeePanel::DefineProperties(Filer);
    // Older files hold the zoom settings on the panel itself.
    Filer->DefineProperty(QStringLiteral("AllowZoom"),
                          TReaderProc(this, &TCustomTeePanelExtended::ReadAllowZoom), TWriterProc(), false);
    Filer->DefineProperty(QStringLiteral("AnimatedZoom"),
                          TReaderProc(this, &TCustomTeePanelExtended::ReadAnimatedZoom), TWriterProc(),
                          false);
    Filer->DefineProperty(QStringLiteral("AnimatedZoomSteps"),
                          TReaderProc(this, &TCustomTeePanelExtended::ReadAnimatedZoomSteps), TWriterProc(),
                          false);
    Filer->DefineProperty(QStringLiteral("PrintMargins"),
                          TReaderProc(this, &TCustomTeePanelExtended::ReadPrintMargins),
                          TWriterProc(this, &TCustomTeePanelExtended::WritePrintMargins),
                          FPrintMargins != TRect{15, 15, 15, 15});
}

void TCustomTeePanelExtended::ReadAllowZoom(TReader* Reader) {
    FZoom->SetAllow(Reader->ReadBoolean());
}

void TCustomTeePanelExtended::ReadAnimatedZoom(TReader* Reader) {
    FZoom->SetAnimated(Reader->ReadBoolean());
}

void TCustomTeePanelExtended::ReadAnimatedZoomSteps(TReader* Reader) {
    FZoom->SetAnimatedSteps(Reader->ReadInteger());
}

void TCustomTeePanelExtended::ReadPrintMargins(TReader* Reader) {
    // Four integers in the order left, top, right, bottom, the same order WritePrintMargins uses.
    Reader->ReadListBegin();
    FPrintMargins.Left = Reader->ReadInteger();
    FPrintMargins.Top = Reader->ReadInteger();
    FPrintMargins.Right = Reader->ReadInteger();
    FPrintMargins.Bottom = Reader->ReadInteger();
    Reader->ReadListEnd();
}

void TCustomTeePanelExtended::WritePrintMargins(TWriter* Writer) {
    Writer->WriteListBegin();
    Writer->WriteInteger(FPrintMargins.Left);
    Writer->WriteInteger(FPrintMargins.Top);
    Writer->WriteInteger(FPrintMargins.Right);
    Writer->WriteInteger(FPrintMargins.Bottom);
    Writer->WriteListEnd();
}

void TCustomTeePanelExtended::UndoZoom() {
    // The handlers run before the repaint is requested, and FZoomed is cleared last.
    OnUndoZoom.FireOrStop({this}, this);
    Invalidate();
    FZoomed = false;
}

void TCustomTeePanelExtended::DrawBitmap(const TRect& Rect, int Z) {
    if (HasBackImage()) FBackImage->Draw(this, Rect, Z);
}

void TCustomTeePanelExtended::PaintBack(const TRect& Rect, TColor AColor, int Round) {
    // Nothing is painted when printing without PrintTeePanel, or for clNone.
    if (FPrinting && !PrintTeePanel) return;
    if (AColor == clNone) return;
    TCanvas3D* c = Canvas();
    c->Brush()->SetColor(AColor);
    c->Brush()->SetStyle(bsSolid);
    // A clear pen keeps the rounded rectangle to the brush fill, with no outline.
    c->Pen()->SetStyle(psClear);
    if (Round > 0)
        c->RoundRect(Rect, Round, Round);
    else
        c->EraseBackground(Rect);
}

void TCustomTeePanelExtended::FillPanelRect(const TRect& Rect) {
    TCanvas3D* c = Canvas();
    c->FrontPlaneBegin();
    // A visible gradient replaces the plain colour; both follow BorderRound and are drawn on the
    // front plane.
    if (FGradient && FGradient->Visible())
        FGradient->Draw(c, Rect, FBorderRound);
    else
        PaintBack(Rect, Color(), FBorderRound);
    c->FrontPlaneEnd();
}

void TCustomTeePanelExtended::PanelPaint(const TRect& Rect) {
    TCanvas3D* c = Canvas();
    c->FrontPlaneBegin();
    TRect R = Rect;
    if (FShadow->Visible() && FShadow->Size() != 0) {
        // The whole rectangle first takes the parent's colour (or the panel's own when there is no
        // parent), so the strip the shadow leaves uncovered matches what surrounds the panel.
        const TColor back = Parent() ? Parent()->Color() : Color();
        PaintBack(R, ColorToRGB(back), 0);
        const int h = FShadow->HorizSize(), v = FShadow->VertSize();
        // The panel shrinks by 2*h+1 on the shadow's side, and one pixel is given back after the
        // shadow is drawn. With h = 3 the right edge moves in 6; with h = -2 the left edge moves
        // in 4; with h = 0 the left edge moves in 1 and back, so it does not move.
        if (h > 0)
            R.Right -= 2 * h + 1;
        else
            R.Left += 1 + 2 * std::abs(h);
        if (v > 0)
            R.Bottom -= 2 * v + 1;
        else
            R.Top += 1 + 2 * std::abs(v);
        // The shadow is drawn whole only under a rounded panel.
        FShadow->FullDraw = FBorderRound != 0;
        FShadow->Draw(c, R, 0, FBorderRound);
        if (h > 0)
            ++R.Right;
        else
            --R.Left;
        if (v > 0)
            ++R.Bottom;
        else
            --R.Top;
    }
    FillPanelRect(R);
    // A back image marked inside is left out here; only one outside the chart area fills the panel
    // at depth 0.
    if (HasBackImage() && !FBackImage->Inside()) DrawBitmap(R, 0);
    DrawPanelBevels(R);
    c->FrontPlaneEnd();
}

void TCustomTeePanelExtended::DrawZoomRectangle() {
    TCanvas3D* c = Canvas();
    const TColor back = ColorToRGB(GetBackColor());
    // k mixes the background into the XOR colours. On a white background k is 0 and the colours
    // stay as set; on a black one k is 0xFFFFFF and each colour is inverted. ColorToRGB turns
    // system colours into plain RGB values before the subtraction.
    const TColor k = TColor(0xFFFFFF - back);
    TTeeZoomBrush* brush = FZoom->HasBrush() ? FZoom->Brush() : nullptr;
    if (brush)
        SetBrushCanvas(TColor(brush->Color() ^ k), brush, back);
    else
        c->Brush()->SetStyle(bsClear);
    TTeeZoomPen* pen = FZoom->Pen();
    // With pmNotXor, drawing the same rectangle a second time gives back the pixels that were
    // there before.
    pen->SetMode(pmNotXor);
    c->AssignVisiblePenColor(pen, TColor(pen->Color() ^ k));
    // With no brush, or a clear one, the gaps of the pen's style leave the background as it is.
    if (!brush || brush->Style() == bsClear) c->SetBackMode(cbmTransparent);
    c->Rectangle(FZoom->X0, FZoom->Y0, FZoom->X1, FZoom->Y1);
}

// ---- TDraw3D -----------------------------------------------------------------------------------

void TDraw3D::InternalDraw(const TRect& UserRectangle) {
    // Puts AutoRepaint back unless a drawing handler freed the panel.
    struct RepaintSuspended {
        TDraw3D* panel;
        bool old;
        THandlerWatch watch;
        ~RepaintSuspended() {
            if (watch.AllThere()) panel->FAutoRepaint = old;
        }
    } suspended{this, FAutoRepaint, THandlerWatch({this})};
    // Off for the whole frame; the guard above puts the saved value back when the function leaves,
    // by return or by exception.
    FAutoRepaint = false;
    TCanvas3D* c = Canvas();
    const bool fullRotation = c->SupportsFullRotation();
    // Without full rotation the panel is painted before the projection is set. With full rotation
    // it is painted afterwards, while ChartRect stands for the whole user rectangle, and ChartRect
    // is then put back.
    if (!fullRotation) PanelPaint(UserRectangle);
    ReCalcWidthHeight();
    // The frame's depth is fixed at 100. The back image uses Width3D as the depth of its clip
    // cube.
    FWidth3D = 100;
    c->Projection(100, ChartBounds(), ChartRect);
    if (fullRotation) {
        const TRect old = ChartRect;
        ChartRect = UserRectangle;
        PanelPaint(UserRectangle);
        ChartRect = old;
    }
    // Handlers start from a reset canvas, and the second reset keeps the zoom rectangle's pmNotXor
    // pen and transparent back mode from reaching OnAfterDraw.
    c->ResetState();
    OnPaint.FireOrStop({this}, this, UserRectangle);
    if (FZoom->Active()) DrawZoomRectangle();
    c->ResetState();
    OnAfterDraw.FireOrStop({this}, this);
}

// ---- published properties ------------------------------------------------------------------------

ORVO_PUBLISHED(TTeeZoomPen) {
    using T = TTeeZoomPen;
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Stored(&T::IsColorStored);
    P.Property("EndStyle", &T::EndStyle, &T::SetEndStyle).Stored(&T::IsEndStored);
    P.Property("Mode", &T::Mode, &T::SetMode).Default(pmCopy);
    P.Property("SmallDots", &T::SmallDots, &T::SetSmallDots).Default(false);
    P.Property("SmallSpace", &T::SmallSpace, &T::SetSmallSpace).Default(0);
    P.Property("Style", &T::Style, &T::SetStyle).Default(psSolid);
    P.Property("Visible", &T::Visible, &T::SetVisible).Stored(&T::IsVisibleStored);
    P.Property("Width", &T::Width, &T::SetWidth).Default(1);
}

ORVO_PUBLISHED(TTeeZoomBrush) {
    using T = TTeeZoomBrush;
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWhite);
    P.Property("Style", &T::Style, &T::SetStyle).Default(bsClear);
}

ORVO_PUBLISHED(TTeeZoom) {
    using T = TTeeZoom;
    P.Property("Allow", &T::Allow, &T::SetAllow).Default(true);
    P.Property("Animated", &T::Animated, &T::SetAnimated).Default(false);
    P.Property("AnimatedSteps", &T::AnimatedSteps, &T::SetAnimatedSteps).Default(8);
    // Stored only when a brush exists, so a brush never created is not written.
    P.Property("Brush", &T::Brush, &T::SetBrush).Stored(&T::HasBrush);
    P.Property("Direction", &T::Direction, &T::SetDirection).Default(tzdBoth);
    P.Property("KeyShift", &T::KeyShift, &T::SetKeyShift).Default(TShiftState{});
    P.Property("MinimumPixels", &T::MinimumPixels, &T::SetMinimumPixels).Default(16);
    P.Property("MouseButton", &T::MouseButton, &T::SetMouseButton).Default(mbLeft);
    P.Property("Pen", &T::Pen, &T::SetPen).Stored(&T::HasPen);
    P.Property("UpLeftZooms", &T::UpLeftZooms, &T::SetUpLeftZooms).Default(false);
}

ORVO_PUBLISHED(TBackImage) {
    using T = TBackImage;
    P.Property("Inside", &T::Inside, &T::SetInside).Default(false);
    P.Property("Left", &T::Left, &T::SetLeft).Default(0);
    P.Property("Mode", &T::Mode, &T::SetMode).Default(pbmStretch);
    P.Property("Top", &T::Top, &T::SetTop).Default(0);
}

ORVO_PUBLISHED(TDraw3D) {
    using T = TDraw3D;
    PublishWinControlBasics(P);
    // Stored only when the back image holds a graphic.
    P.Property("BackImage", &T::BackImage, &T::SetBackImage).Stored(&T::HasBackImage);
    // Never stored on the panel: the mode is saved as BackImage's own Mode.
    P.Property("BackImageMode", &T::BackImageMode, &T::SetBackImageMode).Stored(false);
    P.Property("BevelInner", &T::BevelInner, &T::SetBevelInner).Default(bvNone);
    P.Property("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).Default(bvRaised);
    P.Property("BevelWidth", &T::BevelWidth, &T::SetBevelWidth).Default(1);
    P.Property("Border", &T::Border, &T::SetBorder);
    P.Property("BorderRound", &T::BorderRound, &T::SetBorderRound).Default(0);
    P.Property("BorderWidth", &T::BorderWidth, &T::SetBorderWidth).Default(0);
    P.Property("BufferedDisplay", &T::BufferedDisplay, &T::SetBufferedDisplay).Default(true);
    P.Property("Color", &T::PanelColor, &T::SetPanelColor).Type(TypeInfoTColor()).Default(clBtnFace);
    P.Property("Gradient", &T::Gradient, &T::SetGradient).Stored(&T::HasGradient);
    // These defaults match the 3, 4, 3, 4 margins the panel starts with, so unchanged margins are
    // not written.
    P.Property("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).Default(3);
    P.Property("MarginTop", &T::MarginTop, &T::SetMarginTop).Default(4);
    P.Property("MarginRight", &T::MarginRight, &T::SetMarginRight).Default(3);
    P.Property("MarginBottom", &T::MarginBottom, &T::SetMarginBottom).Default(4);
    P.Property("MarginUnits", &T::MarginUnits, &T::SetMarginUnits).Default(muPercent);
    P.Property("Monochrome", &T::Monochrome, &T::SetMonochrome).Default(false);
    P.Property("PrintProportional", &T::PrintProportional, &T::SetPrintProportional).Default(true);
    P.Property("PrintResolution", &T::PrintResolution, &T::SetPrintResolution).Default(0);
    P.Property("Shadow", &T::Shadow, &T::SetShadow);
    P.Property("View3D", &T::View3D, &T::SetView3D).Default(true);
    P.Property("View3DOptions", &T::View3DOptions, &T::SetView3DOptions);
    P.Property("OnAfterDraw", &T::OnAfterDraw);
    P.Property("OnPaint", &T::OnPaint);
    P.Property("OnResize", &T::OnResize);
}
