/*
 * A status bar is built on the platform status window, whose panels can size themselves to their
 * text and image or share the leftover width, and can take their color, font and reading order
 * from the bar. Panel setters report through Changed to the collection's Update: one changed panel
 * is marked and invalidated, while a change with no item lays every part out again through
 * UpdatePanels and UpdatePanelsWidth. Painting is two-phase: WM_PAINT sends each marked panel to
 * the control as an owner-drawn part whose item data is its index, and the control's draw-item
 * message comes back to DrawPanel. The panel under the mouse, recorded on mouse-down and
 * mouse-move, selects the cursor, the click and double-click handlers and the context popup. Free
 * notifications clear the bar's links to a freed image list and the panels' links to freed popup
 * menus and controls.
 */
#include "controls/SBPro.h"

#include "platform/classes/TypInfo.h"
#include "platform/controls/ActnList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TStatusPanelPro, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TStatusPanelsPro, TCollection)
ORVO_IMPLEMENT_CLASS(TStatusBarPro, TStatusWindow)
ORVO_IMPLEMENT_EVENT_TYPE(TDrawPanelProEvent)

namespace {
// The drawing area the size grip takes off the last panel, and off the bar's width.
constexpr int kGripWidth = 16;
} // namespace

// The image-list calls live in their own unit: the image-list and status-bar headers of
// the platform cannot share one.
namespace sbpro::detail {
int ImageWidth(TCustomImageList* List);
int ImageHeight(TCustomImageList* List);
int ImageCount(TCustomImageList* List);
void DrawImage(TCustomImageList* List, TCanvas* Canvas, int X, int Y, int Index);
void Link(TCustomImageList* List, TChangeLink* Link, bool Register);
TChangeLink* NewChangeLink(TNotifyEvent OnChange);
void FreeChangeLink(TChangeLink* Link);
TComponent* AsComponent(TCustomImageList* List);
TCustomImageList* AsImageList(TComponent* Component);
} // namespace sbpro::detail
using namespace sbpro::detail;

// ---- TStatusPanelPro ----------------------------------------------------------------------

TStatusPanelPro::TStatusPanelPro(TCollection* Collection) : TCollectionItem(nullptr), FFont(new TFont) {
    // Any font change not made while copying the bar's font detaches the panel from the bar's
    // font.
    FFont->OnChange = TNotifyEvent(this, &TStatusPanelPro::FontChanged);
    if (Collection) SetCollection(Collection);
    // The panel starts with the bar's reading order, color and font. The guard keeps FontChanged
    // from clearing ParentFont during the copy.
    if (TStatusBarPro* bar = StatusBar()) {
        FBiDiMode = bar->BiDiMode();
        FColor = bar->Color();
        FTakingParentFont = true;
        FFont->Assign(bar->Font());
        FTakingParentFont = false;
    }
}

TStatusPanelPro::~TStatusPanelPro() {
    // The handler is detached before the font is freed, so the font can no longer call back into
    // this panel.
    FFont->OnChange = TNotifyEvent();
    delete FFont;
}

TStatusBarPro* TStatusPanelPro::StatusBar() const {
    auto* panels = dynamic_cast<TStatusPanelsPro*>(Collection());
    return panels ? panels->StatusBar() : nullptr;
}

// MinWidth is tested first. If MinWidth exceeds MaxWidth, values below the minimum return MinWidth
// and values above the maximum return MaxWidth. For example, with min 50 and max 30, 40 gives 50
// and 60 gives 30.
int TStatusPanelPro::ClampWidth(int Value) const {
    if (Value < FMinWidth) return FMinWidth;
    if (Value > FMaxWidth) return FMaxWidth;
    return Value;
}

void TStatusPanelPro::FontChanged(TObject*) {
    if (FTakingParentFont) return;
    FParentFont = false;
    Changed(false);
}

// Text, image index and indent only affect the width of an auto-width panel, so only then does
// Changed request a relayout of all panels instead of a repaint of this one.
void TStatusPanelPro::SetText(const String& Value) {
    if (Value == FText) return;
    FText = Value;
    Changed(FAutoWidth);
}

void TStatusPanelPro::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Changed(FAutoWidth);
}

void TStatusPanelPro::SetIndent(int Value) {
    if (Value == FIndent) return;
    FIndent = Value;
    Changed(FAutoWidth);
}

void TStatusPanelPro::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Changed(false);
}

void TStatusPanelPro::SetBevel(TStatusPanelBevel Value) {
    if (Value == FBevel) return;
    FBevel = Value;
    Changed(false);
}

void TStatusPanelPro::SetStyle(TStatusPanelStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed(false);
}

void TStatusPanelPro::SetHint(const String& Value) {
    if (Value == FHint) return;
    FHint = Value;
    Changed(false);
}

// An equal color still goes through while ParentColor is on, because setting a color explicitly
// must detach the panel from the bar's color.
void TStatusPanelPro::SetColor(TColor Value) {
    if (Value == FColor && !FParentColor) return;
    FColor = Value;
    FParentColor = false;
    Changed(false);
}

void TStatusPanelPro::SetBiDiMode(TBiDiMode Value) {
    if (Value == FBiDiMode && !FParentBiDiMode) return;
    FBiDiMode = Value;
    FParentBiDiMode = false;
    Changed(false);
}

void TStatusPanelPro::SetFont(TFont* Value) {
    FFont->Assign(Value);
}

// Turning inheritance on copies the bar's current color at once. Turning it off keeps whatever
// color the panel has.
void TStatusPanelPro::SetParentColor(bool Value) {
    if (Value == FParentColor) return;
    FParentColor = Value;
    if (Value)
        if (TStatusBarPro* bar = StatusBar()) FColor = bar->Color();
    Changed(false);
}

void TStatusPanelPro::SetParentBiDiMode(bool Value) {
    if (Value == FParentBiDiMode) return;
    FParentBiDiMode = Value;
    if (Value)
        if (TStatusBarPro* bar = StatusBar()) FBiDiMode = bar->BiDiMode();
    Changed(false);
}

void TStatusPanelPro::SetParentFont(bool Value) {
    if (Value == FParentFont) return;
    FParentFont = Value;
    if (Value)
        if (TStatusBarPro* bar = StatusBar()) {
            FTakingParentFont = true;
            FFont->Assign(bar->Font());
            FTakingParentFont = false;
        }
    Changed(false);
}

// Widths are computed by UpdatePanelsWidth in both auto modes, so explicit widths are ignored
// then. Otherwise the value is clamped first, for example 5 with MinWidth 20 stores 20.
void TStatusPanelPro::SetWidth(int Value) {
    if (FAutoSize || FAutoWidth) return;
    Value = ClampWidth(Value);
    if (Value == FWidth) return;
    FWidth = Value;
    Changed(true);
}

// A fixed width below the new minimum is raised to it. An auto-width panel is laid out again
// because its computed width is clamped too. MaxWidth is not checked against the new value.
void TStatusPanelPro::SetMinWidth(int Value) {
    if (Value == FMinWidth) return;
    FMinWidth = Value;
    if (!FAutoSize && FWidth < FMinWidth) {
        FWidth = FMinWidth;
        Changed(true);
    } else if (FAutoWidth) {
        Changed(true);
    }
}

void TStatusPanelPro::SetMaxWidth(int Value) {
    if (Value == FMaxWidth) return;
    FMaxWidth = Value;
    if (!FAutoSize && FWidth > FMaxWidth) {
        FWidth = FMaxWidth;
        Changed(true);
    } else if (FAutoWidth) {
        Changed(true);
    }
}

// AutoWidth and AutoSize exclude each other. Switching AutoWidth off keeps the last computed width
// without a relayout.
void TStatusPanelPro::SetAutoWidth(bool Value) {
    if (Value == FAutoWidth) return;
    FAutoWidth = Value;
    if (Value) {
        FAutoSize = false;
        Changed(true);
    }
}

// While a panel is auto-sized, its width is its share of the leftover space, so it may lie outside
// min and max. It is clamped again when AutoSize is turned off.
void TStatusPanelPro::SetAutoSize(bool Value) {
    if (Value == FAutoSize) return;
    FAutoSize = Value;
    if (Value) {
        FAutoWidth = false;
        Changed(true);
    } else if (FWidth < FMinWidth || FWidth > FMaxWidth) {
        FWidth = ClampWidth(FWidth);
        Changed(true);
    }
}

// The bar is registered for the menu's free notification, so Notification can clear the link. This
// only happens when the panel is already in a bar.
void TStatusPanelPro::SetPopupMenu(TComponent* Value) {
    if (Value == FPopupMenu) return;
    FPopupMenu = Value;
    if (Value)
        if (TStatusBarPro* bar = StatusBar()) Value->FreeNotification(bar);
}

// The bar re-evaluates its cursor, since this panel may be the one under the mouse.
void TStatusPanelPro::SetCursor(TCursor Value) {
    if (Value == FCursor) return;
    FCursor = Value;
    if (TStatusBarPro* bar = StatusBar()) bar->UpdateCursor();
}

// A control belongs to at most one panel: any other panel holding it is cleared through the same
// setter, which returns early for null. The control is then parented to the bar and placed over
// this panel's part.
void TStatusPanelPro::SetControl(TControl* Value) {
    if (Value == FControl) return;
    FControl = Value;
    TStatusBarPro* bar = StatusBar();
    if (!bar || !Value) return;
    for (int i = 0; i < bar->Panels()->Count(); ++i) {
        TStatusPanelPro* other = bar->Panels()->Items(i);
        if (other != this && other->FControl == Value) other->SetControl(nullptr);
    }
    Value->FreeNotification(bar);
    Value->SetParent(bar);
    UpdateControlBounds();
}

void TStatusPanelPro::UpdateControlBounds() {
    TStatusBarPro* bar = StatusBar();
    if (!FControl || !bar) return;
    TRect r;
    if (!bar->SimplePanel()) {
        // SB_GETBORDERS fills in the horizontal, vertical and between-part border widths. Half of
        // the between width comes off each side and half of the vertical width off the top and
        // bottom. For example, {0, 2, 2} insets the part by 1 px on every side.
        bar->Perform(SB_GETRECT, WPARAM(Index()), reinterpret_cast<LPARAM>(&r));
        int borders[3] = {0, 0, 0};
        bar->Perform(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        r.Left += borders[2] / 2;
        r.Right -= borders[2] / 2;
        r.Top += borders[1] / 2;
        r.Bottom -= borders[1] / 2;
    }
    FControl->SetBoundsRect(r);
}

void TStatusPanelPro::DoContextPopup(TPoint MousePos, bool& Handled) {
    OnContextPopup.FireOrStop(this, this, MousePos, Handled);
}

// A named panel is shown with its name first. For example, name Pos and text Ln 1 give "<Pos> Ln
// 1".
String TStatusPanelPro::GetDisplayName() const {
    String result = FText.isEmpty() ? TCollectionItem::GetDisplayName() : FText;
    if (!FName.isEmpty()) result = u'<' + FName + QStringLiteral("> ") + result;
    return result;
}

// The order matters. AutoSize and AutoWidth come before the limits and Width, because SetWidth is
// ignored in either auto mode and clamps against min and max. Each value is set before its Parent
// flag, because setting the value clears the flag, and the source's flag is restored afterwards.
void TStatusPanelPro::Assign(TPersistent* Source) {
    if (auto* p = dynamic_cast<TStatusPanelPro*>(Source)) {
        SetText(p->FText);
        SetAutoSize(p->FAutoSize);
        SetAutoWidth(p->FAutoWidth);
        SetMinWidth(p->FMinWidth);
        SetMaxWidth(p->FMaxWidth);
        SetWidth(p->FWidth);
        SetColor(p->FColor);
        SetParentColor(p->FParentColor);
        SetCursor(p->FCursor);
        SetAlignment(p->FAlignment);
        SetBevel(p->FBevel);
        SetBiDiMode(p->FBiDiMode);
        SetParentBiDiMode(p->FParentBiDiMode);
        SetFont(p->FFont);
        SetParentFont(p->FParentFont);
        SetStyle(p->FStyle);
        SetHint(p->FHint);
        SetImageIndex(p->FImageIndex);
        SetPopupMenu(p->FPopupMenu);
        OnClick = p->OnClick;
        OnDblClick = p->OnDblClick;
        return;
    }
    // From a plain status panel, only the fields both kinds share are taken.
    if (auto* p = dynamic_cast<TStatusPanel*>(Source)) {
        SetText(p->Text());
        SetWidth(p->Width());
        SetAlignment(p->Alignment());
        SetBevel(p->Bevel());
        SetBiDiMode(p->BiDiMode());
        SetParentBiDiMode(p->ParentBiDiMode());
        return;
    }
    TCollectionItem::Assign(Source);
}

// ---- TStatusPanelsPro ---------------------------------------------------------------------

TStatusPanelsPro::TStatusPanelsPro(TStatusBarPro* AStatusBar)
    : TCollection(TStatusPanelPro::StaticClass()), FStatusBar(AStatusBar) {}

TPersistent* TStatusPanelsPro::GetOwner() const {
    return FStatusBar;
}

// Names are not required to be unique: the first panel with the name wins, and null means none
// matched.
TStatusPanelPro* TStatusPanelsPro::GetByName(const String& Name) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name() == Name) return Items(i);
    return nullptr;
}

// A null item means the whole collection changed, so every part is laid out again. Otherwise only
// that panel is marked and invalidated.
void TStatusPanelsPro::Update(TCollectionItem* Item) {
    if (!FStatusBar) return;
    if (Item)
        FStatusBar->UpdatePanel(Item->Index(), false);
    else
        FStatusBar->UpdatePanels(true, false);
}

// ---- TStatusBarPro ------------------------------------------------------------------------

TStatusBarPro::TStatusBarPro(TComponent* AOwner) : TStatusWindow(AOwner) {
    FPanels = new TStatusPanelsPro(this);
    FImageChangeLink = NewChangeLink(TNotifyEvent(this, &TStatusBarPro::ImageListChange));
    FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks};
    SetColor(clBtnFace);
    SetHeight(19);
    SetAlign(alBottom);
    SetParentFont(false);
    // The bar starts on the screen's hint font, matching the UseSystemFont default.
    if (Screen) Font()->Assign(Screen->HintFont());
}

// The image list is detached while the change link still exists. FPanels is nulled before the
// panels are deleted, so Update, ImageListChange and Notification return early during their
// destruction.
TStatusBarPro::~TStatusBarPro() {
    SetImages(nullptr);
    FreeChangeLink(FImageChangeLink);
    FImageChangeLink = nullptr;
    TStatusPanelsPro* panels = FPanels;
    FPanels = nullptr;
    delete panels;
}

void TStatusBarPro::SetPanels(TStatusPanelsPro* Value) {
    FPanels->Assign(Value);
}

// The old list is unlinked and its free notification removed before the new one is linked, so the
// change link is never attached to two lists.
void TStatusBarPro::SetImages(TCustomImageList* Value) {
    if (Value == FImages) return;
    if (FImages) {
        Link(FImages, FImageChangeLink, false);
        AsComponent(FImages)->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (FImages) {
        Link(FImages, FImageChangeLink, true);
        AsComponent(FImages)->FreeNotification(this);
    }
    ImageListChange(nullptr);
}

// Only an auto-width panel with an image needs a relayout, because the image width is part of its
// computed width. Any other image change just needs a repaint.
void TStatusBarPro::ImageListChange(TObject*) {
    if (!FPanels) return;
    for (int i = 0; i < FPanels->Count(); ++i) {
        TStatusPanelPro* p = FPanels->Items(i);
        if (p->AutoWidth() && p->ImageIndex() >= 0) {
            UpdatePanels(true, false);
            return;
        }
    }
    Invalidate();
}

// An index outside the list's count draws no image and adds no width.
bool TStatusBarPro::ImageShown(const TStatusPanelPro* Panel) const {
    return FImages && Panel->ImageIndex() >= 0 && Panel->ImageIndex() < ImageCount(FImages);
}

// SB_SIMPLE switches the control between one simple part and the panel parts, so embedded controls
// are placed again.
void TStatusBarPro::SetSimplePanel(bool Value) {
    if (Value == FSimplePanel) return;
    FSimplePanel = Value;
    Perform(SB_SIMPLE, Value ? 1 : 0, 0);
    for (int i = 0; i < FPanels->Count(); ++i)
        FPanels->Items(i)->UpdateControlBounds();
}

void TStatusBarPro::SetSimpleText(const String& Value) {
    if (Value == FSimpleText) return;
    FSimpleText = Value;
    Perform(SB_SETTEXTW, SB_SIMPLEID | (UseRightToLeftReading() ? SBT_RTLREADING : 0),
            reinterpret_cast<LPARAM>(FSimpleText.utf16()));
}

// The size grip and CCS_TOP style bits are swapped as a pair. Both are cleared first, so exactly
// one is set.
void TStatusBarPro::SetSizeGrip(bool Value) {
    if (Value == FSizeGrip) return;
    FSizeGrip = Value;
    const DWORD s = WindowStyle() & ~(SBARS_SIZEGRIP | CCS_TOP);
    SetWindowStyle(s | (Value ? SBARS_SIZEGRIP : CCS_TOP));
    UpdatePanels(true, false);
    Invalidate();
}

void TStatusBarPro::SetUseSystemFont(bool Value) {
    if (Value == FUseSystemFont) return;
    FUseSystemFont = Value;
    if (Value) {
        SetParentFont(false);
        SyncToSystemFont();
    }
}

void TStatusBarPro::SyncToSystemFont() {
    if (FUseSystemFont && Screen) Font()->Assign(Screen->HintFont());
}

// Indexes outside the current panel count are ignored, and the previous index is kept.
void TStatusBarPro::SetAutoHintPanelIndex(int Value) {
    if (Value >= 0 && Value < FPanels->Count()) FAutoHintPanelIndex = Value;
}

void TStatusBarPro::SetBarCursor(TCursor Value) {
    FCursor = Value;
    UpdateCursor();
}

// The cursor of the panel under the mouse wins unless it is crDefault. Otherwise the bar's own
// cursor is used.
void TStatusBarPro::UpdateCursor() {
    const TCursor c = FMousePanel && FMousePanel->Cursor() != crDefault ? FMousePanel->Cursor() : FCursor;
    SetCursor(c);
}

// When the window is created, the grip is only kept for a sizeable form or tool window parent. In
// every other case CCS_TOP replaces it.
void TStatusBarPro::CreateParams(TCreateParams& Params) {
    TStatusWindow::CreateParams(Params);
    Params.Style &= ~(SBARS_SIZEGRIP | CCS_TOP);
    bool grip = false;
    if (FSizeGrip)
        if (auto* form = dynamic_cast<TCustomForm*>(Parent()))
            grip = form->BorderStyle() == bsSizeable || form->BorderStyle() == bsSizeToolWin;
    Params.Style |= grip ? SBARS_SIZEGRIP : CCS_TOP;
}

// A new window knows nothing of the bar's state, so the background color, parts, simple text,
// simple mode and cursor are sent again from the fields.
void TStatusBarPro::CreateHandle() {
    TStatusWindow::CreateHandle();
    Perform(SB_SETBKCOLOR, 0, LPARAM(ColorToRGB(Color())));
    UpdatePanels(true, false);
    if (!FSimpleText.isEmpty())
        Perform(SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(FSimpleText.utf16()));
    if (FSimplePanel) Perform(SB_SIMPLE, 1, 0);
    UpdateCursor();
}

void TStatusBarPro::PaintWindow(HDC DC) {
    // The marked texts reach the control before it paints.
    UpdatePanels(false, true);
    TStatusWindow::PaintWindow(DC);
}

// For example, client width 500 less a 16 px grip leaves 484. A fixed 100 px panel and an
// auto-width panel with text width 60 and indent 2 (60 + 4 + 2 = 66) leave 318, so two auto-size
// panels get 159 each. A negative remainder gives them 0. Only the first MaxPanels panels take
// part.
void TStatusBarPro::UpdatePanelsWidth() {
    const int count = std::min(FPanels->Count(), MaxPanels);
    int available = ClientWidth() - (FSizeGrip ? kGripWidth : 0);
    int autoSized = 0;
    TCanvas* c = Canvas();
    for (int i = 0; i < count; ++i) {
        TStatusPanelPro* p = FPanels->Items(i);
        if (p->FAutoSize) {
            ++autoSized;
            continue;
        }
        if (p->FAutoWidth) {
            c->SetFont(p->Font());
            int w = c->TextWidth(p->Text()) + 2 * p->Indent() + 2;
            if (ImageShown(p)) w += ImageWidth(FImages) + 2;
            p->FWidth = p->ClampWidth(w);
        }
        available -= p->FWidth;
    }
    if (autoSized > 0) {
        const int share = std::max(0, available / autoSized);
        for (int i = 0; i < count; ++i)
            if (FPanels->Items(i)->FAutoSize) FPanels->Items(i)->FWidth = share;
    }
}

// SB_SETPARTS takes the right edge of each part, and -1 means up to the bar's right edge. For
// example, widths 100, 66 and 159 send 100, 166, -1. With no panels, one empty part spans the bar.
void TStatusBarPro::UpdatePanels(bool UpdateRects, bool UpdateText) {
    if (!FPanels || !HandleAllocated()) return;
    int count = FPanels->Count();
    if (UpdateRects) {
        count = std::min(count, MaxPanels);
        if (count == 0) {
            const int edge = -1;
            Perform(SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&edge));
            Perform(SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u""));
        } else {
            UpdatePanelsWidth();
            std::vector<int> edges(std::size_t(count), -1);
            int x = 0;
            for (int i = 0; i < count - 1; ++i) {
                x += FPanels->Items(i)->FWidth;
                edges[std::size_t(i)] = x;
            }
            Perform(SB_SETPARTS, WPARAM(count), reinterpret_cast<LPARAM>(edges.data()));
        }
    }
    for (int i = 0; i < count; ++i)
        UpdatePanel(i, UpdateText);
    // The auto-hint index is reset to 0 once panels are removed past it.
    if (FAutoHintPanelIndex >= FPanels->Count()) FAutoHintPanelIndex = 0;
}

// With Repaint false, the panel is only marked and its part invalidated, or the whole bar if the
// control knows no rect for it. The later paint pass sends each marked panel once and clears the
// mark.
void TStatusBarPro::UpdatePanel(int Index, bool Repaint) {
    if (!FPanels || !HandleAllocated() || Index < 0 || Index >= FPanels->Count()) return;
    TStatusPanelPro* p = FPanels->Items(Index);
    if (!Repaint) {
        p->FUpdateNeeded = true;
        TRect r;
        if (Perform(SB_GETRECT, WPARAM(Index), reinterpret_cast<LPARAM>(&r)))
            InvalidateRect(&r, true);
        else
            Invalidate();
        return;
    }
    if (!p->FUpdateNeeded) return;
    p->FUpdateNeeded = false;
    WPARAM flags = WPARAM(Index) | SBT_OWNERDRAW;
    // pbNone and pbRaised map to the no-border and pop-out flags, while pbLowered uses the
    // control's default border.
    if (p->Bevel() == pbNone) flags |= SBT_NOBORDERS;
    if (p->Bevel() == pbRaised) flags |= SBT_POPOUT;
    if (p->BiDiMode() != bdLeftToRight) flags |= SBT_RTLREADING;
    // The owner-drawn part carries its panel's index as item data.
    Perform(SB_SETTEXTW, flags, LPARAM(Index));
    p->UpdateControlBounds();
}

// Returns null for a point outside every part, which then routes clicks and popups to the bar
// itself.
TStatusPanelPro* TStatusBarPro::FindPanelAtPos(int X, int Y) {
    const int count = std::min(FPanels->Count(), MaxPanels);
    for (int i = 0; i < count; ++i) {
        TRect r;
        if (Perform(SB_GETRECT, WPARAM(i), reinterpret_cast<LPARAM>(&r)) && r.Contains(TPoint{X, Y}))
            return FPanels->Items(i);
    }
    return nullptr;
}

void TStatusBarPro::DrawPanel(TStatusPanelPro* Panel, const TRect& Rect) {
    // An owner-draw panel with a handler is left entirely to the handler: nothing is filled or
    // drawn here.
    if (Panel->Style() == psOwnerDraw && OnDrawPanel) {
        OnDrawPanel.FireOrStop(this, this, Panel, Rect);
        return;
    }
    TCanvas* c = Canvas();
    const bool rtl = Panel->BiDiMode() == bdRightToLeft;
    TAlignment align = Panel->Alignment();
    // Right-to-left reading swaps left and right alignment and makes centered content
    // right-anchored.
    if (rtl && align != taCenter) align = align == taLeftJustify ? taRightJustify : taLeftJustify;
    const bool rightAligned = align == taRightJustify || (align == taCenter && rtl);
    const int imgW = ImageShown(Panel) ? ImageWidth(FImages) : 0;
    c->SetFont(Panel->Font());
    const int tw = c->TextWidth(Panel->Text());
    // x is where the image goes, and the text follows. For example, left-aligned in a part
    // starting at 100 with indent 4 gives x 105: the image goes at 105 and the text at 123 with a
    // 16 px image. Right-aligned at right edge 300 puts the image at 283 and ends the text at 281.
    int x = 0;
    switch (align) {
    case taLeftJustify:
        x = Rect.Left + 1 + Panel->Indent();
        break;
    case taRightJustify:
        x = Rect.Right - imgW - 1 - Panel->Indent();
        break;
    case taCenter:
        // In the right-to-left center case, x is the image's left edge with the text placed before
        // it. For example, width 200, text 50 and image 16 give an image at 117 and text from 65
        // to 115, centering the block.
        x = rtl ? Rect.Left + (tw + imgW + Rect.Width()) / 2 - imgW
                : Rect.Left + (Rect.Width() - tw - imgW) / 2;
        break;
    }
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Panel->Color());
    c->FillRect(Rect);
    if (imgW > 0) {
        DrawImage(FImages, c, x, Rect.Top + (Rect.Height() - ImageHeight(FImages)) / 2, Panel->ImageIndex());
        if (rightAligned)
            x -= 2;
        else
            x += imgW + 2;
    }
    // A panel without text still gets its background and image.
    if (Panel->Text().isEmpty()) return;
    if (rightAligned) x -= tw;
    // The text is centered vertically on the height of a capital H in the panel's font.
    const int y = Rect.Top + (Rect.Height() - c->TextHeight(QStringLiteral("H"))) / 2;
    c->Brush()->SetStyle(bsClear);
    c->TextOut(x, y, Panel->Text());
    c->Brush()->SetStyle(bsSolid);
}

// An assigned OnHint handler takes over all hint display, so the auto-hint text is not written.
bool TStatusBarPro::DoHint() {
    if (!OnHint) return false;
    OnHint.FireOrStop(this, this);
    return true;
}

// Returns false when AutoHint is off or OnHint handled the hint, so ExecuteAction passes the
// action on. Only CR-LF pairs become spaces, and the hint goes to the auto-hint panel, or to the
// simple text when the bar is simple or has no panels.
bool TStatusBarPro::ShowActionHint(const String& Hint) {
    if (!FAutoHint || DoHint()) return false;
    String text = Hint;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (!FSimplePanel && FPanels->Count() > 0)
        FPanels->Items(FAutoHintPanelIndex)->SetText(text);
    else
        SetSimpleText(text);
    return true;
}

bool TStatusBarPro::ExecuteAction(TBasicAction* Action) {
    if (auto* hint = dynamic_cast<THintAction*>(Action); hint && ShowActionHint(hint->Hint())) return true;
    return TStatusWindow::ExecuteAction(Action);
}

// The panel order is mirrored by moving the current last panel into each slot. For example, A B C
// becomes C A B, then C B A. The first panel's width and the last part's implied width (the client
// width left over) are then swapped. Auto-width and auto-size panels ignore SetWidth.
void TStatusBarPro::FlipChildren(bool AllLevels) {
    (void)AllLevels;
    const int count = FPanels->Count();
    if (!HandleAllocated() || FSimplePanel || count == 0) return;
    const int firstWidth = FPanels->Items(0)->FWidth;
    int lastWidth = ClientWidth() - (FSizeGrip ? 16 : 0);
    for (int i = 0; i < count - 1; ++i)
        lastWidth -= FPanels->Items(i)->FWidth;
    // The panels themselves change places, so each keeps everything it has (its name,
    // tag, control and handlers go with its text); copying the properties across, as a
    // panel's Assign does, would leave the names where they were and GetByName would find
    // another panel's text.
    FPanels->BeginUpdate();
    for (int i = 0; i < count - 1; ++i)
        FPanels->Items(count - 1)->SetIndex(i);
    if (count > 1) {
        FPanels->Items(count - 1)->SetWidth(firstWidth);
        FPanels->Items(0)->SetWidth(lastWidth);
    }
    FPanels->EndUpdate();
    UpdatePanels(true, true);
}

// The parts are laid out again before the base Resize runs, and the base call is skipped while the
// bar is loading.
void TStatusBarPro::Resize() {
    UpdatePanels(true, false);
    if (!ComponentState().Contains(csLoading)) TStatusWindow::Resize();
    Invalidate();
}

// The panel under the press is recorded so Click, DblClick and DoContextPopup reach that panel.
void TStatusBarPro::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FMousePanel = FindPanelAtPos(X, Y);
    TStatusWindow::MouseDown(Button, Shift, X, Y);
}

void TStatusBarPro::MouseMove(TShiftState Shift, int X, int Y) {
    TStatusPanelPro* p = FindPanelAtPos(X, Y);
    if (p != FMousePanel) {
        FMousePanel = p;
        // Crossing into another panel cancels any hint on show, so the next hint comes up for the
        // new position.
        if (ShowHint()) Application->CancelHint();
        UpdateCursor();
    }
    TStatusWindow::MouseMove(Shift, X, Y);
}

// A panel's click handler replaces the bar's Click; it does not run in addition to it.
void TStatusBarPro::Click() {
    if (FMousePanel && FMousePanel->OnClick)
        FMousePanel->OnClick.FireOrStop(this, FMousePanel);
    else
        TStatusWindow::Click();
}

void TStatusBarPro::DblClick() {
    if (FMousePanel && FMousePanel->OnDblClick)
        FMousePanel->OnDblClick.FireOrStop(this, FMousePanel);
    else
        TStatusWindow::DblClick();
}

// The panel gets the popup first, and the bar's own handling runs only if the panel left Handled
// false.
void TStatusBarPro::DoContextPopup(TPoint MousePos, bool& Handled) {
    if (FMousePanel) FMousePanel->DoContextPopup(MousePos, Handled);
    if (!Handled) TStatusWindow::DoContextPopup(MousePos, Handled);
}

// Only panels that still inherit from the bar are updated. The fields are set directly, so no
// per-panel Changed runs and the single Invalidate repaints the bar.
void TStatusBarPro::PanelFontOrColorFromBar() {
    for (int i = 0; i < FPanels->Count(); ++i) {
        TStatusPanelPro* p = FPanels->Items(i);
        if (p->ParentColor()) p->FColor = Color();
        if (p->ParentFont()) {
            p->FTakingParentFont = true;
            p->FFont->Assign(Font());
            p->FTakingParentFont = false;
        }
        if (p->ParentBiDiMode()) p->FBiDiMode = BiDiMode();
    }
    Invalidate();
}

void TStatusBarPro::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_DRAWITEM: {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
        // itemData is the panel index that UpdatePanel passed as the owner-draw part's data.
        const int index = int(dis->itemData);
        if (FPanels && index >= 0 && index < FPanels->Count()) {
            TCanvas* c = Canvas();
            c->SetFont(Font());
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(Color());
            TRect r = dis->rcItem;
            // Only the last part shown (capped at MaxPanels) loses the grip's width, so its
            // drawing stays clear of the grip.
            if (FSizeGrip && index == std::min(FPanels->Count(), MaxPanels) - 1) r.Right -= kGripWidth;
            DrawPanel(FPanels->Items(index), r);
        }
        Message.Result = 1;
        return;
    }
    case WM_PAINT:
        UpdatePanels(false, true);
        break;
    case WM_GETTEXTLENGTH:
        // The length reported is the simple text's count of UTF-16 units.
        Message.Result = FSimpleText.size();
        return;
    case CM_COLORCHANGED:
        TStatusWindow::Dispatch(Message);
        // The control's own background color is sent again after the base has handled the change.
        Perform(SB_SETBKCOLOR, 0, LPARAM(ColorToRGB(Color())));
        PanelFontOrColorFromBar();
        return;
    case CM_FONTCHANGED:
    case CM_PARENTFONTCHANGED:
        // A bar that follows its parent's font stops following the system font.
        if (Message.Msg == CM_PARENTFONTCHANGED && FUseSystemFont && ParentFont()) FUseSystemFont = false;
        TStatusWindow::Dispatch(Message);
        PanelFontOrColorFromBar();
        return;
    case CM_BIDIMODECHANGED:
        TStatusWindow::Dispatch(Message);
        PanelFontOrColorFromBar();
        UpdatePanels(true, true);
        return;
    case CM_SYSFONTCHANGED:
        SyncToSystemFont();
        return;
    case WM_SETTINGCHANGE:
        if (Message.WParam == 0 || Message.WParam == 42) SyncToSystemFont();
        break;
    default:
        break;
    }
    TStatusWindow::Dispatch(Message);
}

void TStatusBarPro::Notification(TComponent* AComponent, TOperation Operation) {
    TStatusWindow::Notification(AComponent, Operation);
    // Nothing is cleared while the panels are being freed, because FPanels is already null then.
    if (Operation != opRemove || !FPanels) return;
    if (FImages && AComponent == AsComponent(FImages)) SetImages(nullptr);
    for (int i = 0; i < FPanels->Count(); ++i) {
        TStatusPanelPro* p = FPanels->Items(i);
        if (p->FPopupMenu == AComponent) p->FPopupMenu = nullptr;
        if (p->FControl == AComponent) p->FControl = nullptr;
    }
}

// ---- published -----------------------------------------------------------------------------

ORVO_PUBLISHED(TStatusPanelPro) {
    P.Property("Alignment", &TStatusPanelPro::Alignment, &TStatusPanelPro::SetAlignment)
        .Default(taLeftJustify);
    P.Property("AutoSize", &TStatusPanelPro::AutoSize, &TStatusPanelPro::SetAutoSize).Default(false);
    P.Property("AutoWidth", &TStatusPanelPro::AutoWidth, &TStatusPanelPro::SetAutoWidth).Default(false);
    P.Property("Bevel", &TStatusPanelPro::Bevel, &TStatusPanelPro::SetBevel).Default(pbLowered);
    P.Property("BiDiMode", &TStatusPanelPro::BiDiMode, &TStatusPanelPro::SetBiDiMode)
        .Stored([](TStatusPanelPro* p) { return !p->ParentBiDiMode(); });
    P.Property("Color", &TStatusPanelPro::Color, &TStatusPanelPro::SetColor)
        .Type(TypeInfoTColor())
        .Stored([](TStatusPanelPro* p) { return !p->ParentColor(); });
    P.Property("Control", &TStatusPanelPro::Control, &TStatusPanelPro::SetControl);
    P.Property("Cursor", &TStatusPanelPro::Cursor, &TStatusPanelPro::SetCursor)
        .Type(TypeInfoTCursor())
        .Default(0);
    P.Property("Font", &TStatusPanelPro::Font, &TStatusPanelPro::SetFont).Stored([](TStatusPanelPro* p) {
        return !p->ParentFont();
    });
    P.Property("Hint", &TStatusPanelPro::Hint, &TStatusPanelPro::SetHint);
    P.Property("ImageIndex", &TStatusPanelPro::ImageIndex, &TStatusPanelPro::SetImageIndex).Default(-1);
    P.Property("Indent", &TStatusPanelPro::Indent, &TStatusPanelPro::SetIndent).Default(0);
    P.Property("MaxWidth", &TStatusPanelPro::MaxWidth, &TStatusPanelPro::SetMaxWidth).Default(10000);
    P.Property("MinWidth", &TStatusPanelPro::MinWidth, &TStatusPanelPro::SetMinWidth).Default(0);
    P.Property("Name", &TStatusPanelPro::Name, &TStatusPanelPro::SetName);
    P.Property("Tag", &TStatusPanelPro::Tag, &TStatusPanelPro::SetTag).Default(0);
    P.Property("ParentBiDiMode", &TStatusPanelPro::ParentBiDiMode, &TStatusPanelPro::SetParentBiDiMode)
        .Default(true);
    P.Property("ParentColor", &TStatusPanelPro::ParentColor, &TStatusPanelPro::SetParentColor).Default(true);
    P.Property("ParentFont", &TStatusPanelPro::ParentFont, &TStatusPanelPro::SetParentFont).Default(true);
    P.Property("PopupMenu", &TStatusPanelPro::PopupMenu, &TStatusPanelPro::SetPopupMenu);
    P.Property("Style", &TStatusPanelPro::Style, &TStatusPanelPro::SetStyle).Default(psText);
    P.Property("Text", &TStatusPanelPro::Text, &TStatusPanelPro::SetText);
    P.Property("Width", &TStatusPanelPro::Width, &TStatusPanelPro::SetWidth);
    P.Property("OnClick", &TStatusPanelPro::OnClick);
    P.Property("OnDblClick", &TStatusPanelPro::OnDblClick);
    P.Property("OnContextPopup", &TStatusPanelPro::OnContextPopup);
}

ORVO_PUBLISHED(TStatusBarPro) {
    PublishControlBasics(P);
    P.Property(
        "Action", [](TStatusBarPro* b) -> TComponent* { return b->Action(); },
        [](TStatusBarPro* b, TComponent* c) { b->SetAction(dynamic_cast<TBasicAction*>(c)); });
    P.Property("Align", &TStatusBarPro::Align, &TStatusBarPro::SetAlign).Default(alBottom);
    P.Property("Color", &TStatusBarPro::Color, &TStatusBarPro::SetColor)
        .Type(TypeInfoTColor())
        .Default(clBtnFace);
    P.Property("ParentColor", &TStatusBarPro::ParentColor, &TStatusBarPro::SetParentColor).Default(false);
    P.Property("ParentFont", &TStatusBarPro::ParentFont, &TStatusBarPro::SetParentFont).Default(false);
    // The bar's font is stored only when it comes from neither the system hint font nor the
    // parent.
    P.Property("Font", &TStatusBarPro::Font, &TStatusBarPro::SetFont).Stored([](TStatusBarPro* b) {
        return !b->UseSystemFont() && !b->ParentFont();
    });
    P.Property("BiDiMode", &TStatusBarPro::BiDiMode, &TStatusBarPro::SetBiDiMode);
    P.Property("ParentBiDiMode", &TStatusBarPro::ParentBiDiMode, &TStatusBarPro::SetParentBiDiMode)
        .Default(true);
    P.Property("BorderWidth", &TStatusBarPro::BorderWidth, &TStatusBarPro::SetBorderWidth).Default(0);
    P.Property("PopupMenu", &TStatusBarPro::PopupMenuComponent, &TStatusBarPro::SetPopupMenuComponent);
    P.Property("Panels", &TStatusBarPro::Panels, &TStatusBarPro::SetPanels);
    // Images are exposed as a plain component through the helpers, with null passing straight
    // through in both directions.
    P.Property(
        "Images",
        [](TStatusBarPro* b) -> TComponent* { return b->Images() ? AsComponent(b->Images()) : nullptr; },
        [](TStatusBarPro* b, TComponent* c) { b->SetImages(c ? AsImageList(c) : nullptr); });
    P.Property("SimplePanel", &TStatusBarPro::SimplePanel, &TStatusBarPro::SetSimplePanel);
    P.Property("SimpleText", &TStatusBarPro::SimpleText, &TStatusBarPro::SetSimpleText);
    P.Property("SizeGrip", &TStatusBarPro::SizeGrip, &TStatusBarPro::SetSizeGrip).Default(true);
    P.Property("UseSystemFont", &TStatusBarPro::UseSystemFont, &TStatusBarPro::SetUseSystemFont)
        .Default(true);
    P.Property("AutoHint", &TStatusBarPro::AutoHint, &TStatusBarPro::SetAutoHint).Default(false);
    P.Property("AutoHintPanelIndex", &TStatusBarPro::AutoHintPanelIndex,
               &TStatusBarPro::SetAutoHintPanelIndex)
        .Default(0);
    // The published cursor is the bar's own. The cursor actually shown may be a panel's, as chosen
    // by UpdateCursor.
    P.Property("Cursor", &TStatusBarPro::BarCursor, &TStatusBarPro::SetBarCursor)
        .Type(TypeInfoTCursor())
        .Default(0);
    P.Property("OnDrawPanel", &TStatusBarPro::OnDrawPanel);
    P.Property("OnHint", &TStatusBarPro::OnHint);
    P.Property("OnContextPopup", &TStatusBarPro::OnContextPopup);
    P.Property("OnResize", &TStatusBarPro::OnResize);
}
