/*
 * Implements a chart panel control that lays out and draws itself through an owned 3D canvas, and
 * exports the same drawing to bitmaps, metafiles, the clipboard and the printer. A caption-less
 * panel base sits under TCustomTeePanel, which owns a border pen, a shadow, 3D view options, a
 * zoom/pan rectangle and a list of event listeners. Screen painting goes Paint → Draw(canvas,
 * rect): the canvas sets up the window, the chart rectangle is worked out from the frame, margins
 * and shadow, then InternalDraw and ShowImage run. Picture and print output go through
 * NonBufferDraw, which turns buffering off, and DrawToMetaCanvas, which flags metafiling. Property
 * changes call Invalidate, which does nothing while FAutoRepaint is off; printing and canvas swaps
 * turn it off for their duration. Mouse input and view changes reach listeners through
 * BroadcastTeeEvent.
 */
#include "chart/engine/panel/CustomTeePanel.h"

#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/series/OwnCode.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/Mouse.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/Metafile.h"
#include "platform/rtl/SysMath.h"

#include <QPainterPath>
#include <QRegion>
#include <QWidget>

#include <memory>

ORVO_IMPLEMENT_CLASS(TCustomPanelNoCaption, TCustomPanel)
ORVO_IMPLEMENT_CLASS(TTeeEvent, TObject)
ORVO_IMPLEMENT_CLASS(TTeeMouseEvent, TTeeEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TTeePrintEvent)
ORVO_IMPLEMENT_CLASS(TTeeView3DEvent, TTeeEvent)
ORVO_IMPLEMENT_CLASS(TTeeEventListeners, TObject)
ORVO_IMPLEMENT_CLASS(TZoomPanning, TPersistent)
ORVO_IMPLEMENT_CLASS(TCustomTeePanel, TCustomPanelNoCaption)
ORVO_IMPLEMENT_ENUM_TYPE(TTeeUnits, "muPercent", "muPixels")

bool TeeClipWhenPrinting = true;
// Both clip flags are read only by CanClip: they decide whether printed and metafiled output is
// clipped to its rectangle.
bool TeeClipWhenMetafiling = true;
// Shared by every panel: it decides whether WM_ERASEBKGND and EraseBackground reach the base
// class, and any panel created at design time resets it to false.
bool TeeEraseBack = false;
// When false, DrawPanelBevels leaves out the bevels and the BorderWidth frame on printed output.
bool PrintTeePanel = false;

// ---- TCustomPanelNoCaption ---------------------------------------------------------------

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* AOwner) : TCustomPanel(AOwner) {
    // Removing csSetCaption and emptying the caption keeps the panel from ever showing text of its
    // own.
    auto style = ControlStyle();
    style >> csSetCaption;
    SetControlStyle(style);
    SetCaption(String());
}

// ---- listeners ---------------------------------------------------------------------------

int TTeeEventListeners::IndexOf(ITeeEventListener* Listener) const {
    // Compares raw pointers, so finding a listener needs the same object that was added. Returns
    // -1 when it is absent.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Listener) return int(i);
    return -1;
}

// Adding a listener that is already there stores nothing new and returns its existing index, so
// each listener is held once and is called once per broadcast.
int TTeeEventListeners::Add(ITeeEventListener* Listener) {
    const int i = IndexOf(Listener);
    if (i >= 0) return i;
    FItems.emplace_back(Listener);
    return int(FItems.size()) - 1;
}

// An out-of-range index throws EListError instead of reading past the vector; BroadcastTeeEvent
// reads the count again before every Get.
ITeeEventListener* TTeeEventListeners::Get(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    return FItems[std::size_t(Index)].get();
}

// Returns the index the listener had, or -1 if it was absent.
int TTeeEventListeners::Remove(ITeeEventListener* Listener) {
    const int i = IndexOf(Listener);
    if (i >= 0) {
        // Take the reference out first: the listener may be freed by dropping it and may
        // call back into this list from its destructor.
        TInterfacePtr<ITeeEventListener> keep = std::move(FItems[std::size_t(i)]);
        FItems.erase(FItems.begin() + i);
    }
    return i;
}

// Moving the items into a local empties FItems before any listener is released; a listener whose
// destructor calls back into the list finds it already empty. The clear() makes that empty state
// definite after the move.
void TTeeEventListeners::Clear() {
    auto items = std::move(FItems);
    FItems.clear();
}

// ---- TZoomPanning ----------------------------------------------------------------------------

void TZoomPanning::Activate(int X, int Y) {
    // Starts a zero-size rectangle at the given point and marks panning active.
    X0 = X1 = X;
    Y0 = Y1 = Y;
    FActive = true;
}

void TZoomPanning::Check() {
    // Puts the corners in order so that X0 <= X1 and Y0 <= Y1. For example, a drag from (50,40) to
    // (10,80) gives X0=10, X1=50, Y0=40, Y1=80.
    if (X0 > X1) std::swap(X0, X1);
    if (Y0 > Y1) std::swap(Y0, Y1);
}

// ---- TCustomTeePanel: life -------------------------------------------------------------------

TCustomTeePanel::TCustomTeePanel(TComponent* AOwner) : TCustomPanelNoCaption(AOwner) {
    // The listener list is made first because later steps can notify. The default size is 400×250,
    // and the 3D canvas draws onto the control's own canvas. Border and shadow changes come back
    // through CanvasChanged to Invalidate. FAutoRepaint is set true only once every owned object
    // exists, since Invalidate uses InternalCanvas once it is on.
    IEventListeners = new TTeeEventListeners;
    SetBounds(Left(), Top(), 400, 250);
    FVclCanvas = TCustomControl::Canvas();
    FView3DOptions = new TView3DOptions(this);
    auto* canvas = new TTeeCanvas3D;
    canvas->SetCanvas(FVclCanvas);
    InternalCanvas = canvas;
    FOriginalCursor = Cursor();
    FPanning = new TZoomPanning;
    FShadow = new TTeeShadow(TNotifyEvent(this, &TCustomTeePanel::CanvasChanged));
    FBorder = new TChartHiddenPen(TNotifyEvent(this, &TCustomTeePanel::CanvasChanged));
    FBorder->DefaultEnd = esFlat;
    FBorder->SetEndStyle(esFlat);
    // A panel created at design time turns background erasing off for all panels.
    if (ComponentState().Contains(csDesigning) && TeeEraseBack) TeeEraseBack = false;
    FAutoRepaint = true;
}

TCustomTeePanel::~TCustomTeePanel() {
    // Repainting is switched off first, so notifications raised while the owned objects are
    // deleted never reach a canvas that is gone. Each pointer is nulled, and BroadcastTeeEvent,
    // BroadcastMouseEvent and RemoveListener all test IEventListeners for null.
    FAutoRepaint = false;
    delete InternalCanvas;
    InternalCanvas = nullptr;
    delete FBorder;
    FBorder = nullptr;
    delete FShadow;
    FShadow = nullptr;
    delete FView3DOptions;
    FView3DOptions = nullptr;
    delete FPanning;
    FPanning = nullptr;
    delete IEventListeners;
    IEventListeners = nullptr;
}

void TCustomTeePanel::Loaded() {
    // After streaming, the cursor is remembered again as the one restored on mouse leave. The
    // rounded mask that SetBorderRound and Resize skip while loading is applied here.
    TCustomPanelNoCaption::Loaded();
    FOriginalCursor = Cursor();
    if (FBorderRound > 0) SetControlRounded();
}

void TCustomTeePanel::Resize() {
    // The mask is built from Width and Height, so it is rebuilt on every resize once loading is
    // over.
    if (FBorderRound > 0 && !ComponentState().Contains(csLoading)) SetControlRounded();
    TCustomPanelNoCaption::Resize();
}

void TCustomTeePanel::CreateParams(TCreateParams& Params) {
    TCustomPanelNoCaption::CreateParams(Params);
    // A panel coloured clNone gets a transparent window style.
    if (Color() == clNone) Params.ExStyle |= WS_EX_TRANSPARENT;
    // Clears the canvas's view options; Draw hands FView3DOptions to InitWindow on each frame.
    if (InternalCanvas) InternalCanvas->SetView3DOptions(nullptr);
}

void TCustomTeePanel::Assign(TPersistent* Source) {
    // Copies every panel setting from another panel, with any other source going to the base
    // class. FBorderRound and FView3D are written directly, so no mask is rebuilt and no 3D-view
    // event is broadcast here.
    auto* s = dynamic_cast<TCustomTeePanel*>(Source);
    if (!s) {
        TCustomPanelNoCaption::Assign(Source);
        return;
    }
    FBorder->Assign(s->FBorder);
    FBorderRound = s->FBorderRound;
    SetBufferedDisplay(s->BufferedDisplay());
    FPrintMargins = s->FPrintMargins;
    FPrintProportional = s->FPrintProportional;
    FPrintResolution = s->FPrintResolution;
    FMargins = s->FMargins;
    FMarginUnits = s->FMarginUnits;
    SetMonochrome(s->Monochrome());
    FShadow->Assign(s->FShadow);
    FView3D = s->FView3D;
    FView3DOptions->Assign(s->FView3DOptions);
    SetColor(s->Color());
}

void TCustomTeePanel::AssignTo(TPersistent* Dest) {
    // Assigning the panel to a graphic or picture renders it into a temporary bitmap of the
    // panel's colour and rectangle. The bitmap is freed once Dest has taken it over.
    if (dynamic_cast<TGraphic*>(Dest) || dynamic_cast<TPicture*>(Dest)) {
        std::unique_ptr<TBitmap> bitmap(TeeCreateBitmap());
        Dest->Assign(bitmap.get());
        return;
    }
    TCustomPanelNoCaption::AssignTo(Dest);
}

void TCustomTeePanel::DefineProperties(TFiler* Filer) {
    TCustomPanelNoCaption::DefineProperties(Filer);
    // Older files hold the border as a border style.
    Filer->DefineProperty(QStringLiteral("BorderStyle"), TReaderProc(this, &TCustomTeePanel::ReadBorderStyle),
                          TWriterProc(), false);
}

void TCustomTeePanel::ReadBorderStyle(TReader* Reader) {
    // The identifier bsSingle makes the border visible and any other identifier hides it. The
    // property is registered with an empty writer, so it is read but never written.
    FBorder->SetVisible(Reader->ReadIdent() == QLatin1String("bsSingle"));
}

// ---- properties ------------------------------------------------------------------------------

void TCustomTeePanel::SetBorder(TChartHiddenPen* Value) {
    FBorder->Assign(Value);
}

void TCustomTeePanel::SetBorderRound(int Value) {
    // The mask is applied now unless the panel is loading, in which case Loaded applies it. A
    // value of 0 or less clears the mask.
    if (FBorderRound == Value) return;
    FBorderRound = Value;
    if (!ComponentState().Contains(csLoading)) SetControlRounded();
    Invalidate();
}

TBorderStyle TCustomTeePanel::BorderStyle() const {
    // There is no field for this: the style is read from, and written to, the border pen's
    // visibility.
    return FBorder->Visible() ? bsSingle : bsNone;
}

void TCustomTeePanel::SetBorderStyle(TBorderStyle Value) {
    FBorder->SetVisible(Value == bsSingle);
}

bool TCustomTeePanel::BufferedDisplay() const {
    // Buffering is held by the canvas, so it moves with the canvas state that SetInternalCanvas
    // copies.
    return InternalCanvas->UseBuffer();
}

void TCustomTeePanel::SetBufferedDisplay(bool Value) {
    InternalCanvas->SetUseBuffer(Value);
}

bool TCustomTeePanel::Monochrome() const {
    return InternalCanvas->Monochrome();
}

void TCustomTeePanel::SetMonochrome(bool Value) {
    if (InternalCanvas->Monochrome() == Value) return;
    InternalCanvas->SetMonochrome(Value);
    Invalidate();
}

int TCustomTeePanel::GetMargin(int Index) const {
    // Index 0 is left, 1 is top, 2 is right, and any other index, 7 for example, maps to bottom.
    // SetMargin below uses the same mapping.
    switch (Index) {
    case 0:
        return FMargins.Left;
    case 1:
        return FMargins.Top;
    case 2:
        return FMargins.Right;
    default:
        return FMargins.Bottom;
    }
}

void TCustomTeePanel::SetMargin(int Index, int Value) {
    switch (Index) {
    case 0:
        SetIntegerProperty(FMargins.Left, Value);
        break;
    case 1:
        SetIntegerProperty(FMargins.Top, Value);
        break;
    case 2:
        SetIntegerProperty(FMargins.Right, Value);
        break;
    default:
        SetIntegerProperty(FMargins.Bottom, Value);
        break;
    }
}

void TCustomTeePanel::SetMarginUnits(TTeeUnits Value) {
    // The unit decides how Draw reads the margins: either as pixels or as a percentage of the
    // chart bounds' width and height.
    if (FMarginUnits == Value) return;
    FMarginUnits = Value;
    Invalidate();
}

void TCustomTeePanel::SetShadow(TTeeShadow* Value) {
    FShadow->Assign(Value);
    Invalidate();
}

void TCustomTeePanel::SetView3D(bool Value) {
    // Only a real change repaints and then tells the listeners through a TTeeView3DEvent.
    if (FView3D == Value) return;
    FView3D = Value;
    Invalidate();
    TTeeView3DEvent event;
    BroadcastTeeEvent(&event);
}

void TCustomTeePanel::SetView3DOptions(TView3DOptions* Value) {
    FView3DOptions->Assign(Value);
    Invalidate();
}

void TCustomTeePanel::SetInternalCanvas(TCanvas3D* NewCanvas) {
    // Takes ownership of NewCanvas and deletes the old canvas; a null canvas or the current one is
    // ignored. The old state is copied with repainting off so that Assign's notifications never
    // repaint half-copied state. One repaint follows if repainting was on.
    if (!NewCanvas || NewCanvas == InternalCanvas) return;
    NewCanvas->SetCanvas(FVclCanvas);
    if (InternalCanvas) {
        const bool old = FAutoRepaint;
        FAutoRepaint = false;
        NewCanvas->Assign(InternalCanvas);
        FAutoRepaint = old;
        delete InternalCanvas;
    }
    InternalCanvas = NewCanvas;
    if (FAutoRepaint) Invalidate();
}

void TCustomTeePanel::SetStringProperty(String& Variable, const String& Value) {
    // These helpers share one rule: the panel repaints only when StoreIfChanged reports a change,
    // so writing an equal value costs nothing.
    if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomTeePanel::SetDoubleProperty(double& Variable, double Value) {
    if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomTeePanel::SetColorProperty(TColor& Variable, TColor Value) {
    if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomTeePanel::SetBooleanProperty(bool& Variable, bool Value) {
    if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomTeePanel::SetIntegerProperty(int& Variable, int Value) {
    if (StoreIfChanged(Variable, Value)) Invalidate();
}

void TCustomTeePanel::SetBrushCanvas(TColor AColor, TChartBrush* ABrush, TColor ABackColor) {
    // A patterned brush whose colour equals its background would draw nothing visible. The
    // foreground then becomes black, or white on a black background. For example, bsCross with
    // clBlack on clBlack is drawn with clWhite.
    if (ABrush->Style() != bsSolid && AColor == ABackColor)
        AColor = ABackColor == clBlack ? clWhite : clBlack;
    InternalCanvas->AssignBrush(ABrush, AColor, ABackColor);
}

TPoint TCustomTeePanel::GetCursorPos() {
    // Returns the mouse position in client coordinates.
    return ScreenToClient(Mouse->CursorPos());
}

TRect TCustomTeePanel::GetRectangle() {
    // The default area for pictures and print proportions: ClientRect when the panel has a parent,
    // otherwise its whole Width×Height from the origin.
    if (Parent()) return ClientRect();
    return {0, 0, Width(), Height()};
}

bool TCustomTeePanel::IsScreenHighColor() {
    // A canvas with full rotation counts as high colour without asking the device. Otherwise bits
    // per pixel times planes must reach 15: 16 bits on one plane passes, while 8 bits does not.
    if (InternalCanvas->SupportsFullRotation()) return true;
    const HDC dc = InternalCanvas->Handle();
    return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) >= 15;
}

bool TCustomTeePanel::CanClip() {
    // A canvas with full rotation never clips. Screen drawing always clips, printing clips only
    // with TeeClipWhenPrinting, and metafiling clips only with TeeClipWhenMetafiling; when both
    // apply, either flag is enough.
    if (InternalCanvas->SupportsFullRotation()) return false;
    const bool meta = InternalCanvas->Metafiling();
    return (!FPrinting && !meta) || (FPrinting && TeeClipWhenPrinting) || (meta && TeeClipWhenMetafiling);
}

double ScreenRatio(TCanvas* ACanvas) {
    // The ratio of the device's physical width to its height, for example 320/240 ≈ 1.33. A
    // reported height of 0 gives 0 instead of a division by zero.
    const HDC dc = ACanvas->Handle();
    const int v = GetDeviceCaps(dc, VERTSIZE);
    return v == 0 ? 0.0 : double(GetDeviceCaps(dc, HORZSIZE)) / v;
}

void TCustomTeePanel::SetControlRounded() {
    // IRounding keeps a nested call, such as one coming from Resize, from setting the mask again
    // while one is being set. Without a parent nothing happens, and without a window handle only a
    // repaint follows. The mask is the polygon of a rectangle whose corner radius is FBorderRound.
    if (IRounding || !Parent()) return;
    IRounding = true;
    if (QWidget* w = HandleAllocated() ? Widget() : nullptr) {
        if (FBorderRound > 0) {
            QPainterPath path;
            path.addRoundedRect(0, 0, Width(), Height(), FBorderRound, FBorderRound);
            w->setMask(QRegion(path.toFillPolygon().toPolygon()));
        } else {
            w->clearMask();
        }
    }
    IRounding = false;
    Invalidate();
}

// ---- drawing ---------------------------------------------------------------------------------

void TCustomTeePanel::Invalidate() {
    if (!FAutoRepaint) return;
    // Also marks the canvas's kept image as stale, so the next Paint draws again instead of
    // reusing the old image.
    if (InternalCanvas) InternalCanvas->Invalidate();
    TCustomPanelNoCaption::Invalidate();
}

void TCustomTeePanel::CanvasChanged(TObject*) {
    Invalidate();
}

TColor TCustomTeePanel::GetBackColor() {
    return Color();
}

// Does nothing here. Draw calls it with the chart bounds after layout and before the image is
// shown.
void TCustomTeePanel::InternalDraw(const TRect&) {}

void TCustomTeePanel::Paint() {
    // While FPrinting is set, the layout and canvas are in print state, so screen paints are
    // skipped.
    if (FPrinting) return;
    // The canvas's image survives between frames: only a stale one is drawn again. A drawing
    // handler that freed one of the panel's series or axes ends the frame with a silent abort,
    // which ends here: the half-drawn frame is drawn again at the next paint. One that freed
    // the panel itself goes on unwinding the paint pass, which touches nothing of the panel.
    if (!RunOwnCode(this, [this] {
            if (!InternalCanvas->ReDrawBitmap()) Draw();
        }))
        Invalidate();
}

void TCustomTeePanel::Draw() {
    Draw(FVclCanvas, ClientRect());
}

void TCustomTeePanel::Draw(TCanvas* UserCanvas, const TRect& UserRect) {
    // With FCustomChartRect set, the caller's ChartRect is kept and only its size is checked
    // afterwards. For example, bounds of 0,0,400,250, a raised outer bevel of width 1 and a
    // visible 1-pixel border give a frame of 2. Percent margins of 3,4,3,4 then give 12,10,12,10,
    // so ChartRect = 14,12,386,238.
    FChartBounds = InternalCanvas->InitWindow(UserCanvas, FView3DOptions, Color(), FView3D, UserRect);
    if (!FCustomChartRect) {
        // The frame and the margins are held within the pixel limit, so that the chart
        // rectangle worked out from them stays within int whatever a file sets.
        Int64 border = BorderWidth();
        if (BevelInner() != bvNone) border += BevelWidth();
        if (BevelOuter() != bvNone) border += BevelWidth();
        if (FBorder->Visible()) border += FBorder->Width();
        const int frame = ClampPx(border);
        const Int64 w = FChartBounds.Right - FChartBounds.Left, h = FChartBounds.Bottom - FChartBounds.Top;
        const bool percent = FMarginUnits == muPercent;
        const TRect m{ClampPx(percent ? FMargins.Left * w / 100 : FMargins.Left),
                      ClampPx(percent ? FMargins.Top * h / 100 : FMargins.Top),
                      ClampPx(percent ? FMargins.Right * w / 100 : FMargins.Right),
                      ClampPx(percent ? FMargins.Bottom * h / 100 : FMargins.Bottom)};
        ChartRect = {FChartBounds.Left + frame + m.Left, FChartBounds.Top + frame + m.Top,
                     FChartBounds.Right - frame - m.Right, FChartBounds.Bottom - frame - m.Bottom};
        // Room twice the shadow size is left on the side the shadow falls. Sizes 3,3 take the
        // rectangle above to 14,12,380,232, while negative sizes move Left and Top in instead.
        if (FShadow->Visible()) {
            const int hs = FShadow->HorizSize(), vs = FShadow->VertSize();
            if (hs > 0)
                ChartRect.Right -= 2 * hs;
            else
                ChartRect.Left += 2 * std::abs(hs);
            if (vs >= 1)
                ChartRect.Bottom -= 2 * vs;
            else
                ChartRect.Top += 2 * std::abs(vs);
        }
    }
    // Runs even with a custom rectangle, so the width, height and centre always follow ChartRect.
    ReCalcWidthHeight();
    InternalDraw(FChartBounds);
    InternalCanvas->ShowImage(UserCanvas, FVclCanvas, UserRect);
}

void TCustomTeePanel::ReCalcWidthHeight() {
    // The left and top edges may not start before the bounds. Only an automatic layout is pulled
    // in this way.
    if (!FCustomChartRect) {
        ChartRect.Left = std::max(ChartRect.Left, FChartBounds.Left);
        ChartRect.Top = std::max(ChartRect.Top, FChartBounds.Top);
    }
    // Margins may put the edges anywhere in the int range: sums and differences are worked
    // out wide and held once.
    if (ChartRect.Right < ChartRect.Left)
        ChartRect.Right = CheckedInt(Int64(ChartRect.Left) + 1);
    else if (ChartRect.Right == ChartRect.Left)
        ChartRect.Right = CheckedInt(Int64(ChartRect.Left) + Width());
    // An inverted edge collapses to 1 pixel, while a zero extent takes the panel's full width or
    // height. For example, Left=100 and Right=90 becomes Right=101 and width 1.
    if (ChartRect.Bottom < ChartRect.Top)
        ChartRect.Bottom = CheckedInt(Int64(ChartRect.Top) + 1);
    else if (ChartRect.Bottom == ChartRect.Top)
        ChartRect.Bottom = CheckedInt(Int64(ChartRect.Top) + Height());
    FChartWidth = CheckedInt(Int64(ChartRect.Right) - ChartRect.Left);
    FChartHeight = CheckedInt(Int64(ChartRect.Bottom) - ChartRect.Top);
    FChartXCenter = int((Int64(ChartRect.Left) + ChartRect.Right) / 2);
    FChartYCenter = int((Int64(ChartRect.Top) + ChartRect.Bottom) / 2);
}

namespace {
// Bevel widths may be any int a file sets: the edges stay within the pixel limit.
void Shrink(TRect& R, int By) {
    R = {ClampPx(Int64(R.Left) + By), ClampPx(Int64(R.Top) + By), ClampPx(Int64(R.Right) - By),
         ClampPx(Int64(R.Bottom) - By)};
}
} // namespace

// Lowered bevels start with the shadow colour and raised ones with the highlight. A rounded bevel
// is a single rounded outline 1 pixel in, after which the rectangle loses the whole Width. For a
// square bevel on a 10×6 rectangle, room is 6/2+1 = 4: a width of 100 draws 4 rings and takes the
// other 96 off at once.
void DrawBevel(TTeeCanvas* ACanvas, TBevelCut Bevel, TRect& R, int Width, int Round) {
    if (Bevel == bvNone) return;
    if (Round > 0) {
        ACanvas->Pen()->SetColor(Bevel == bvLowered ? clBtnShadow : clBtnHighlight);
        Shrink(R, 1);
        ACanvas->RoundRect(R, Round, Round);
        Shrink(R, Width);
        return;
    }
    // Rings past the middle of the rectangle draw nothing: at most that many are drawn and
    // the rest of the width is taken off at once, so that a huge width costs no more.
    const Int64 room = std::max<Int64>(0, std::min(Int64(R.Right) - R.Left, Int64(R.Bottom) - R.Top) / 2 + 1);
    const int drawn = int(std::clamp<Int64>(Width, 0, room));
    ACanvas->Frame3D(R, Bevel == bvLowered ? clBtnShadow : clBtnHighlight,
                     Bevel == bvRaised ? clBtnShadow : clBtnHighlight, drawn);
    if (Width > drawn) Shrink(R, Width - drawn);
}

// Works inward on one rectangle: first the border pen, then the outer bevel, the BorderWidth frame
// in the panel colour, and the inner bevel. The clear brush makes each shape an outline only.
void TCustomTeePanel::DrawPanelBevels(const TRect& Rect) {
    TCanvas3D* c = InternalCanvas;
    c->FrontPlaneBegin();
    c->Brush()->SetStyle(bsClear);
    TRect R = Rect;
    if (FBorder->Visible()) {
        int inset = 0;
        if (!FBorder->SmallDots()) {
            const int w = FBorder->Width();
            // A wide pen is centred on the edge, so it is moved inside. For example, w=4 moves the
            // left and top edges in by 2 and the right and bottom edges by 1.
            if (w > 1) {
                R.Left += w / 2;
                R.Top += w / 2;
                R.Right -= (w - 1) / 2;
                R.Bottom -= (w - 1) / 2;
            }
            // Sets how far inside the border the bevels start. For w=4 this is 1 (2 with a square
            // border), for w=1 it is 0 (1 when square), and for w=2 it is 1 (2 when square). Small
            // dots keep 0.
            inset = (w - 1) / 2;
            if (inset <= 0) inset = std::max(0, w - 1);
        }
        c->AssignVisiblePenColor(FBorder, FBorder->Color());
        if (FBorderRound > 0) {
            // The rounded shape is drawn one pixel short on the right and bottom.
            --R.Right;
            --R.Bottom;
            c->RoundRect(R, FBorderRound, FBorderRound);
        } else {
            c->Rectangle(R);
            if (!FBorder->SmallDots()) ++inset;
        }
        Shrink(R, inset);
    }
    // Bevels always show on screen; on paper they show only with PrintTeePanel set.
    if (!FPrinting || PrintTeePanel) {
        c->Pen()->SetStyle(psSolid);
        c->Pen()->SetWidth(1);
        c->Pen()->SetMode(pmCopy);
        DrawBevel(c, BevelOuter(), R, BevelWidth(), FBorderRound);
        if (BorderWidth() != 0) c->Frame3D(R, Color(), Color(), BorderWidth());
        DrawBevel(c, BevelInner(), R, BevelWidth(), FBorderRound);
    }
    c->FrontPlaneEnd();
}

// ---- messages and mouse ----------------------------------------------------------------------

void TCustomTeePanel::WndProc(TMessage& Message) {
    // Mouse leave puts back the cursor saved at creation or Loaded, and stops panning. Arrow keys
    // are added to the dialog code so they reach the panel. The erase message always reports
    // success, so nothing is erased before Paint unless TeeEraseBack is set.
    switch (Message.Msg) {
    case CM_MOUSELEAVE:
        SetCursor(FOriginalCursor);
        FPanning->SetActive(false);
        break;
    case CM_SYSCOLORCHANGE:
        Invalidate();
        break;
    case WM_GETDLGCODE:
        TCustomPanelNoCaption::WndProc(Message);
        Message.Result |= DLGC_WANTARROWS;
        return;
    case WM_ERASEBKGND:
        if (TeeEraseBack) TCustomPanelNoCaption::WndProc(Message);
        Message.Result = 1;
        return;
    default:
        break;
    }
    TCustomPanelNoCaption::WndProc(Message);
}

void TCustomTeePanel::EraseBackground(HDC DC) {
    // Follows the same rule as WM_ERASEBKGND: the base erases only with TeeEraseBack set.
    if (TeeEraseBack) TCustomPanelNoCaption::EraseBackground(DC);
}

// The control's own handling of the mouse fires the handler the program set (OnMouseDown...):
// one that freed the panel ends the input with the silent abort, before the panel's own
// handling touches it.
void TCustomTeePanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The cancel flag is cleared before the handler runs, so a cancel from an earlier event does
    // not carry into this one.
    FCancelMouse = false;
    RunHandlerOrStop({this}, [&] { TCustomPanelNoCaption::MouseDown(Button, Shift, X, Y); });
    BroadcastMouseEvent(meDown, Button, Shift, X, Y);
}

void TCustomTeePanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The flag is not cleared here. If it is still set, BroadcastTeeEvent never stops early,
    // because it only stops on a cancel made during the broadcast.
    RunHandlerOrStop({this}, [&] { TCustomPanelNoCaption::MouseUp(Button, Shift, X, Y); });
    BroadcastMouseEvent(meUp, Button, Shift, X, Y);
}

void TCustomTeePanel::MouseMove(TShiftState Shift, int X, int Y) {
    FCancelMouse = false;
    RunHandlerOrStop({this}, [&] { TCustomPanelNoCaption::MouseMove(Shift, X, Y); });
    // Moves are broadcast only when listeners exist and never at design time. The button is always
    // reported as mbLeft.
    if (IEventListeners->Count() > 0 && !ComponentState().Contains(csDesigning))
        BroadcastMouseEvent(meMove, mbLeft, Shift, X, Y);
}

void TCustomTeePanel::DblClick() {
    FCancelMouse = false;
    RunHandlerOrStop({this}, [&] { TCustomPanelNoCaption::DblClick(); });
    // A handler that set FCancelMouse ends the double click with the silent abort.
    if (FCancelMouse) Abort();
}

void TCustomTeePanel::BroadcastMouseEvent(TTeeMouseEventKind Kind, TMouseButton Button, TShiftState Shift,
                                          int X, int Y) {
    // Also returns when the list is already gone.
    if (!IEventListeners || IEventListeners->Count() == 0) return;
    TTeeMouseEvent event;
    event.Event = Kind;
    event.Button = Button;
    event.Shift = Shift;
    event.X = X;
    event.Y = Y;
    BroadcastTeeEvent(&event);
}

TTeeEvent* TCustomTeePanel::BroadcastTeeEvent(TTeeEvent* Event) {
    // Nothing is sent while the panel is being destroyed. The same event is returned, so callers
    // can read whatever the listeners wrote into it.
    if (ComponentState().Contains(csDestroying) || !IEventListeners) return Event;
    Event->Sender = this;
    const bool isMouse = dynamic_cast<TTeeMouseEvent*>(Event) != nullptr;
    // The count is read again at every step, so listeners added on the way are reached.
    for (int i = 0; i < IEventListeners->Count(); ++i) {
        // A listener may remove itself (dropping the list's reference) while it runs: a
        // reference of our own keeps it alive until its call returns.
        TInterfacePtr<ITeeEventListener> listener(IEventListeners->Get(i));
        // A mouse event stops at the listener that cancels it; a CancelMouse already set
        // when the listener was called does not count.
        const bool wasCancelled = FCancelMouse;
        // A listener (a navigator, an editor's list) that its own handler freed ends its part
        // only; one that freed the panel ends the broadcast with the silent abort.
        RunOwnCode(this, [&] { listener->TeeEvent(Event); });
        // For example, with FCancelMouse false before the call, a listener that sets it stops the
        // broadcast; if it was already true, every listener is still reached.
        if (isMouse && !wasCancelled && FCancelMouse) break;
    }
    return Event;
}

void TCustomTeePanel::RemoveListener(ITeeEventListener* Listener) {
    // A no-op once the destructor has freed the list.
    if (IEventListeners) IEventListeners->Remove(Listener);
}

// ---- picture output --------------------------------------------------------------------------

TBitmap* TCustomTeePanel::TeeCreateBitmap() {
    // Default picture: the panel colour, GetRectangle and the device pixel format.
    return TeeCreateBitmap(Color(), GetRectangle(), pfDevice);
}

TBitmap* TCustomTeePanel::TeeCreateBitmap(TColor ABackColor, const TRect& Rect, TPixelFormat APixelFormat) {
    // The caller owns the returned bitmap; unique_ptr frees it if drawing throws. Canvases with
    // full rotation always get 24 bits. A white background is not painted, leaving the bitmap as
    // created.
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetIgnorePalette(true);
    bitmap->SetPixelFormat(InternalCanvas->SupportsFullRotation() ? pf24bit : APixelFormat);
    bitmap->SetSize(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    if (ABackColor != clWhite) {
        bitmap->Canvas()->Brush()->SetStyle(bsSolid);
        bitmap->Canvas()->Brush()->SetColor(ABackColor);
        bitmap->Canvas()->FillRect(Rect);
    }
    NonBufferDraw(bitmap->Canvas(), Rect);
    return bitmap.release();
}

void TCustomTeePanel::SaveToBitmapFile(const String& FileName) {
    SaveToBitmapFile(FileName, GetRectangle());
}

void TCustomTeePanel::SaveToBitmapFile(const String& FileName, const TRect& R) {
    // Files and the clipboard always get a white background.
    std::unique_ptr<TBitmap> bitmap(TeeCreateBitmap(clWhite, R, pfDevice));
    bitmap->SaveToFile(FileName);
}

void TCustomTeePanel::CopyToClipboardBitmap() {
    CopyToClipboardBitmap(GetRectangle());
}

void TCustomTeePanel::CopyToClipboardBitmap(const TRect& R) {
    std::unique_ptr<TBitmap> bitmap(TeeCreateBitmap(clWhite, R, pfDevice));
    Clipboard()->Assign(bitmap.get());
}

TMetafile* TCustomTeePanel::TeeCreateMetafile(bool Enhanced, const TRect& Rect) {
    // Each side is at least 1, so an empty rectangle still makes a 1×1 metafile. The canvas is
    // destroyed at the end of its scope, before the metafile is handed to the caller, who owns it.
    auto meta = std::make_unique<TMetafile>();
    meta->SetEnhanced(Enhanced);
    meta->SetWidth(std::max(1, Rect.Right - Rect.Left));
    meta->SetHeight(std::max(1, Rect.Bottom - Rect.Top));
    {
        TMetafileCanvas canvas(meta.get(), nullptr);
        DrawToMetaCanvas(&canvas, Rect);
    }
    return meta.release();
}

void TCustomTeePanel::SaveMetafileToStream(bool Enhanced, const TRect& Rect, TStream* Stream) {
    // Uses the same 1×1 minimum as TeeCreateMetafile, and writes in either form according to
    // Enhanced.
    TMetafileWriterCanvas canvas(std::max(1, Rect.Right - Rect.Left), std::max(1, Rect.Bottom - Rect.Top));
    DrawToMetaCanvas(&canvas, Rect);
    canvas.SaveToStream(Stream, Enhanced);
}

void TCustomTeePanel::SaveToMetafile(const String& FileName) {
    SaveToMetafileRect(false, FileName, GetRectangle());
}

void TCustomTeePanel::SaveToMetafileEnh(const String& FileName) {
    SaveToMetafileRect(true, FileName, GetRectangle());
}

void TCustomTeePanel::SaveToMetafileRect(bool Enhanced, const String& FileName, const TRect& Rect) {
    // Drawn whole before the file is made, so that a drawing that fails leaves the file as
    // it was.
    TMemoryStream drawn;
    SaveMetafileToStream(Enhanced, Rect, &drawn);
    drawn.SaveToFile(FileName);
}

void TCustomTeePanel::CopyToClipboardMetafile(bool Enhanced) {
    CopyToClipboardMetafile(Enhanced, GetRectangle());
}

void TCustomTeePanel::CopyToClipboardMetafile(bool Enhanced, const TRect& R) {
    std::unique_ptr<TMetafile> meta(TeeCreateMetafile(Enhanced, R));
    Clipboard()->Assign(meta.get());
}

void TCustomTeePanel::DrawToMetaCanvas(TCanvas* ACanvas, const TRect& Rect) {
    // The metafiling flag is on only while drawing, and CanClip reads it. On failure it is reset
    // only if the panel still exists.
    InternalCanvas->SetMetafiling(true);
    // A drawing handler may free this panel.
    const THandlerWatch self({this});
    try {
        NonBufferDraw(ACanvas, Rect);
    } catch (...) {
        if (self.AllThere()) InternalCanvas->SetMetafiling(false);
        throw;
    }
    InternalCanvas->SetMetafiling(false);
}

void TCustomTeePanel::NonBufferDraw(TCanvas* ACanvas, const TRect& R) {
    // Draws straight onto the given canvas with the buffer off and IKeepBitmap set. Afterwards the
    // buffer setting is restored and the canvas is invalidated, so the next screen paint draws
    // again. After a failure this happens only if the panel survived.
    const bool old = BufferedDisplay();
    auto* canvas3D = dynamic_cast<TTeeCanvas3D*>(InternalCanvas);
    if (canvas3D) canvas3D->IKeepBitmap = true;
    SetBufferedDisplay(false);
    auto restore = [&] {
        SetBufferedDisplay(old);
        if (canvas3D) {
            canvas3D->IKeepBitmap = false;
            canvas3D->Invalidate();
        }
    };
    // A drawing handler may free this panel.
    const THandlerWatch self({this});
    try {
        Draw(ACanvas, R);
    } catch (...) {
        if (self.AllThere()) restore();
        throw;
    }
    restore();
}

// ---- printing --------------------------------------------------------------------------------

void TCustomTeePanel::Print() {
    // Prints into the page rectangle given by the print margins.
    PrintRect(ChartPrintRect());
}

void TCustomTeePanel::PrintPortrait() {
    PrintOrientation(poPortrait);
}

void TCustomTeePanel::PrintLandscape() {
    PrintOrientation(poLandscape);
}

void TCustomTeePanel::PrintOrientation(TPrinterOrientation Orientation) {
    // The previous orientation is put back whether printing succeeds or fails.
    const TPrinterOrientation old = Printer()->Orientation();
    Printer()->SetOrientation(Orientation);
    try {
        Print();
    } catch (...) {
        Printer()->SetOrientation(old);
        throw;
    }
    Printer()->SetOrientation(old);
}

TRect TCustomTeePanel::ChartPrintRect() {
    // Margins are percentages of the page, and proportional printing overwrites FPrintMargins
    // first. For example, a 4800×3600 page with all margins at 15 gives 720,540,4080,3060.
    if (FPrintProportional) FPrintMargins = CalcProportionalMargins();
    const int W = Printer()->PageWidth(), H = Printer()->PageHeight();
    return {RoundPx(FPrintMargins.Left * double(W) / 100), RoundPx(FPrintMargins.Top * double(H) / 100),
            W - RoundPx(FPrintMargins.Right * double(W) / 100),
            H - RoundPx(FPrintMargins.Bottom * double(H) / 100)};
}

TRect TCustomTeePanel::CalcProportionalMargins() {
    // Without a usable printer (EPrinter), the screen size and a pixel ratio of 1 stand in. The
    // chart fills 70% of the longer page side and keeps its aspect on the other. For example, a
    // 400×250 chart on a 4800×6400 page gives (6400−2100)·100/6400 = 67, halved to 33: margins
    // 15,33,15,33.
    const TRect r = GetRectangle();
    const double w = r.Right - r.Left, h = r.Bottom - r.Top;
    double W, H, c = 1;
    try {
        W = Printer()->PageWidth();
        H = Printer()->PageHeight();
        const HDC dc = Printer()->Handle();
        const int py = GetDeviceCaps(dc, LOGPIXELSY);
        c = py > 0 ? double(GetDeviceCaps(dc, LOGPIXELSX)) / py : 1.0;
    } catch (const EPrinter&) {
        W = Screen->Width();
        H = Screen->Height();
        c = 1;
    }
    // A chart or a page without extent has no proportions to keep: the plain margins.
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0) return {15, 15, 15, 15};
    if (h < w) {
        const int m = RoundPx((H - 0.7 * W * (h / w) * c) * 100 / H) / 2;
        return {15, m, 15, m};
    }
    const int m = RoundPx((W - 0.7 * H * (w / h) * c) * 100 / W) / 2;
    return {m, 15, m, 15};
}

void TCustomTeePanel::PrintRect(const TRect& R) {
    // Repainting stays off for the whole job. On failure the job is aborted and the document ended
    // if still open, then the error goes on. Repainting comes back only if the panel survived.
    const bool old = FAutoRepaint;
    FAutoRepaint = false;
    // A print handler may free this panel: the document is then given up.
    const THandlerWatch self({this});
    auto finish = [&] {
        if (!self.AllThere()) return;
        FAutoRepaint = old;
        Invalidate();
    };
    try {
        if (!Name().isEmpty()) Printer()->SetTitle(Name());
        Printer()->BeginDoc();
        PrintPartial(R);
        Printer()->EndDoc();
    } catch (...) {
        Printer()->Abort();
        if (Printer()->Printing()) Printer()->EndDoc();
        finish();
        throw;
    }
    finish();
}

void TCustomTeePanel::PrintPartial(const TRect& PrinterRect) {
    PrintPartialCanvas(Printer()->Canvas(), PrinterRect);
}

void TCustomTeePanel::CalcMetaBounds(TRect& R, const TRect& AChartRect, int& ViewWidth, int& ViewHeight,
                                     int& WinWidth, int& WinHeight) {
    // The window is the chart size less FPrintResolution percent of it: a 400-wide chart gives 400
    // at 0 and 800 at -100. R is then scaled into window units. For example, 720..4080 over a view
    // of 3360 with a window of 400 becomes about 86..486.
    ViewWidth = R.Right - R.Left;
    ViewHeight = R.Bottom - R.Top;
    const int cw = AChartRect.Right - AChartRect.Left, ch = AChartRect.Bottom - AChartRect.Top;
    WinWidth = cw - MulDiv(cw, FPrintResolution, 100);
    WinHeight = ch - MulDiv(ch, FPrintResolution, 100);
    // An empty printer rectangle has nothing to scale from: it stays as it is.
    if (ViewWidth != 0) {
        R.Left = MulDiv(R.Left, WinWidth, ViewWidth);
        R.Right = MulDiv(R.Right, WinWidth, ViewWidth);
    }
    if (ViewHeight != 0) {
        R.Top = MulDiv(R.Top, WinHeight, ViewHeight);
        R.Bottom = MulDiv(R.Bottom, WinHeight, ViewHeight);
    }
}

void TCustomTeePanel::PrintPartialCanvas(TCanvas* PrintCanvas, const TRect& PrinterRect) {
    // The rectangle is put in order first. The anisotropic mapping stretches the window units over
    // the view's device units, and the old map mode is restored on both paths. FPrinting is set
    // for the whole draw, and clipping follows CanClip.
    TRect R = PrinterRect;
    if (R.Left > R.Right) std::swap(R.Left, R.Right);
    if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
    int viewW = 0, viewH = 0, winW = 0, winH = 0;
    CalcMetaBounds(R, GetRectangle(), viewW, viewH, winW, winH);
    const HDC dc = PrintCanvas->Handle();
    // A mapping with an empty extent would divide by zero: such a page is drawn unscaled.
    const bool mapped = viewW > 0 && viewH > 0 && winW > 0 && winH > 0;
    int oldMode = 0;
    if (mapped) {
        oldMode = SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetWindowExtEx(dc, winW, winH, nullptr);
        SetViewportExtEx(dc, viewW, viewH, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
    }
    // A print handler may free this panel; the printer's canvas stays.
    const THandlerWatch self({this});
    auto finish = [&] {
        if (self.AllThere()) FPrinting = false;
        if (mapped) SetMapMode(dc, oldMode);
    };
    try {
        FPrinting = true;
        const bool clip = CanClip();
        if (clip) ClipCanvas(PrintCanvas, R);
        OnBeforePrint.FireOrStop({this}, this, PrintCanvas, R);
        DrawToMetaCanvas(PrintCanvas, R);
        if (clip) UnClipCanvas(PrintCanvas);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}
