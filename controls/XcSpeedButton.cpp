/*
 * Draws and drives a toolbar-style speed button. TXcxButtonGlyph cuts a strip bitmap into one
 * image per button state, keeps those images in a list shared through the glyph cache, and lays
 * out glyph, caption and drop-down mark inside a rectangle. TXcCustomSpeedButton turns mouse
 * input, group broadcasts, a repeat timer and an optional drop-down menu into a button state. Its
 * Paint draws the background and frame, then hands the inner rectangle to PaintContent. Buttons
 * sharing a non-zero GroupIndex keep one another in step through a CM_GROUPBUTTONPRESSED broadcast
 * on their parent, and an action link maps an action's Checked and GroupIndex onto Down and
 * GroupIndex.
 */
#include "controls/XcSpeedButton.h"

#include "controls/XcGlyphCache.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Menus.h"
#include "platform/controls/Mouse.h"
#include "platform/controls/Timer.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Gdi.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Pen.h"
#include "platform/win/Clock.h"
#include "storage/support/XcGraphUtils.h"
#include "storage/support/XcStrUtils.h"

#include <QStringList>

#include <algorithm>

// Registers the four classes and the names of the enum and set types with the platform's type
// information, which the published block at the end relies on.
ORVO_IMPLEMENT_CLASS(TXcxButtonGlyph, TObject)
ORVO_IMPLEMENT_CLASS(TXcSpeedButtonActionLink, TControlActionLink)
ORVO_IMPLEMENT_CLASS(TXcCustomSpeedButton, TXcExGraphicControl)
ORVO_IMPLEMENT_CLASS(TXcSpeedButton, TXcCustomSpeedButton)
ORVO_IMPLEMENT_ENUM_TYPE(TButtonStyle, "bsAutoDetect", "bsWin31", "bsNew")
ORVO_IMPLEMENT_ENUM_TYPE(TXcDropDownMenuPos, "dmpBottom", "dmpRight")
ORVO_IMPLEMENT_ENUM_TYPE(TXcTrackFontOption, "hoFollowFont", "hoPreserveCharSet", "hoPreserveColor",
                         "hoPreserveHeight", "hoPreserveName", "hoPreservePitch", "hoPreserveStyle")
ORVO_IMPLEMENT_SET_TYPE(TXcTrackFontOptions, TXcTrackFontOption)

namespace {
// Room the drop-down mark takes beside the caption.
constexpr int kPopupMarkRoom = 9;

// Adds Delta to each red, green and blue byte, clamping each to 0..255. For example,
// RGB(240,240,240) gives (255,255,255) with +64 and (176,176,176) with -64; the frame code builds
// its highlight and shadow this way.
TColor Shifted(TColor Color, int Delta) {
    const COLORREF rgb = ColorToRGB(Color);
    // Takes the byte at bit offset shift (0 red, 8 green, 16 blue) and applies the clamped shift.
    auto part = [&](int shift) { return std::clamp(int((rgb >> shift) & 0xFF) + Delta, 0, 255); };
    return TColor(part(0) | (part(8) << 8) | (part(16) << 16));
}

// Fills R with the 8 x 8 checker pattern of two colours.
void FillChecker(TCanvas* Canvas, const TRect& R, TColor Color1, TColor Color2) {
    // The pattern bitmap is owned here and freed on return, so the brush is pointed away from it
    // before that happens.
    std::unique_ptr<TBitmap> pattern(MakeCheckerBitmap(Color1, Color2));
    Canvas->Brush()->SetBitmap(pattern.get());
    Canvas->FillRect(R);
    Canvas->Brush()->SetBitmap(nullptr);
}

// The popup mark: four rows of 7, 5, 3 and 1 pixels from (X, Y).
void DrawMark(TCanvas* Canvas, int X, int Y, TColor Color) {
    // LineTo leaves out its end point, so row 0 spans X..X+6 and each following row is one pixel
    // narrower at both ends, giving a downward-pointing triangle.
    Canvas->Pen()->SetColor(Color);
    for (int row = 0; row < 4; ++row) {
        Canvas->MoveTo(X + row, Y + row);
        Canvas->LineTo(X + 7 - row, Y + row);
    }
}
} // namespace

// Picks the bevel colours from the pressed flag, style and flatness; bsAutoDetect is drawn like
// bsNew. Rect is in-out, and the caller paints the content into what is left of it afterwards.
void DrawSpeedButtonFrame(TCanvas* Canvas, TRect& Rect, bool IsDown, TColor Color, TButtonStyle Style,
                          bool Flat) {
    const TColor highlight = Shifted(Color, 64);
    const TColor shadow = Shifted(Color, -64);
    const bool newStyle = Style == bsAutoDetect || Style == bsNew;
    // Pressed frames put the darker colours where the raised frames below put the lighter ones, so
    // the bevel reads as sunken.
    if (IsDown) {
        if (newStyle) {
            if (!Flat) {
                Frame3D(Canvas, Rect, clWindowFrame, highlight, 1);
                Frame3D(Canvas, Rect, shadow, Color, 1);
            } else {
                Frame3D(Canvas, Rect, shadow, highlight, 1);
            }
        } else if (!Flat) {
            // The classic pressed look is a dark outline plus a single shadow line along the left
            // and top edges. Those lines do not pass through Frame3D, so the rectangle is shrunk
            // by one pixel by hand.
            Frame3D(Canvas, Rect, clWindowFrame, clWindowFrame, 1);
            Canvas->Pen()->SetColor(clBtnShadow);
            Canvas->MoveTo(Rect.Left, Rect.Bottom - 1);
            Canvas->LineTo(Rect.Left, Rect.Top);
            Canvas->LineTo(Rect.Right, Rect.Top);
            Rect.Left += 1;
            Rect.Top += 1;
            Rect.Right -= 1;
            Rect.Bottom -= 1;
        } else {
            Frame3D(Canvas, Rect, clWindowFrame, highlight, 1);
        }
        // Returning here keeps the raised-frame code below from drawing over the pressed frame.
        return;
    }
    if (newStyle) {
        if (!Flat) {
            Frame3D(Canvas, Rect, highlight, clWindowFrame, 1);
            Frame3D(Canvas, Rect, Color, shadow, 1);
        } else {
            Frame3D(Canvas, Rect, highlight, shadow, 1);
        }
    } else if (!Flat) {
        Frame3D(Canvas, Rect, clWindowFrame, clWindowFrame, 1);
        Frame3D(Canvas, Rect, highlight, shadow, 1);
    } else {
        Frame3D(Canvas, Rect, highlight, clWindowFrame, 1);
    }
}

// ---- TXcxButtonGlyph -----------------------------------------------------------------------

TXcxButtonGlyph::TXcxButtonGlyph() : FGlyph(new TBitmap) {
    // Counts this object as a user of the shared glyph cache; the destructor releases it.
    AddGlyphCacheClient();
    // An index of -1 means that state's image has not been added to the shared list yet.
    FIndexes.fill(-1);
    // Pixels of this colour in the strip count as transparent when images are cut and masked.
    FGlyph->SetTransparentColor(TColor(0xFF00FF));
    // Any change to the strip bitmap clears the cached images and recounts NumGlyphs through
    // GlyphChanged.
    FGlyph->OnChange = TNotifyEvent(this, &TXcxButtonGlyph::GlyphChanged);
}

// OnChange is cleared first so that deleting the bitmap cannot call back into a half-destroyed
// object. Invalidate must still see the cache to hand the list back, so the cache client is
// released last.
TXcxButtonGlyph::~TXcxButtonGlyph() {
    FGlyph->OnChange = TNotifyEvent();
    Invalidate();
    delete FGlyph;
    ReleaseGlyphCacheClient();
}

// Drops the per-state bitmaps and their entries in the shared list, then returns the list to the
// cache. The next draw rebuilds everything lazily.
void TXcxButtonGlyph::Invalidate() {
    for (auto& image : FImages)
        image.reset();
    for (int& index : FIndexes) {
        if (index >= 0 && FGlyphList) FGlyphList->Delete(index);
        index = -1;
    }
    if (FGlyphList) GlyphCache()->ReturnList(FGlyphList);
    FGlyphList = nullptr;
}

// With fewer than three cells the strip has no pressed image, so the pressed state reuses the up
// image and slot. Each state is added to the list at most once. The list is fetched on first use
// at the size of one cell, so a 64x16 strip holding 4 cells asks for a 16x16 list.
int TXcxButtonGlyph::StateImageIndex(TXcButtonState State) {
    if (State == rbsDown && FNumGlyphs < 3) State = rbsUp;
    int& index = FIndexes[std::size_t(State)];
    if (index >= 0) return index;
    TBitmap* image = GlyphImageForState(State);
    // An empty glyph yields -1, and DrawButtonGlyph then draws nothing.
    if (!image) return -1;
    if (!FGlyphList) FGlyphList = GlyphCache()->GetList(image->Width(), image->Height());
    index = FGlyphList->AddMasked(image, image->TransparentColor());
    return index;
}

void TXcxButtonGlyph::DrawButtonGlyph(TCanvas* Canvas, TPoint GlyphPos, TXcButtonState State) {
    const int index = StateImageIndex(State);
    if (index >= 0) FGlyphList->Draw(Canvas, GlyphPos.X, GlyphPos.Y, index, true);
}

void TXcxButtonGlyph::DrawButtonImage(TCanvas* Canvas, TPoint GlyphPos, TCustomImageList* Images,
                                      int ImageIndex, TXcButtonState State) {
    // Draws only for an index inside the list. The last argument is false only for the disabled
    // state.
    if (Images && ImageIndex >= 0 && ImageIndex < Images->Count())
        Images->Draw(Canvas, GlyphPos.X, GlyphPos.Y, ImageIndex, State != rbsDisabled);
}

void TXcxButtonGlyph::DrawButtonText(TCanvas* Canvas, const String& Caption, const TRect& TextBounds,
                                     TXcButtonState State) {
    // An empty caption draws nothing and leaves the brush style as it was.
    if (Caption.isEmpty()) return;
    // A clear brush keeps the text from painting a background box; the style is set back to solid
    // at the end.
    Canvas->Brush()->SetStyle(bsClear);
    // DT_VCENTER takes effect only together with DT_SINGLELINE, so wrapped captions are laid out
    // from the top of the bounds.
    UINT flags = DT_VCENTER | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
    flags |= Alignment == taLeftJustify ? DT_LEFT : Alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
    TRect r = TextBounds;
    // Disabled text is embossed: a highlight copy one pixel down and right, then a shadow copy on
    // top. The font colour is restored afterwards.
    if (State == rbsDisabled) {
        const TColor saved = Canvas->Font()->Color();
        TRect shifted = Rect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1);
        Canvas->Font()->SetColor(clBtnHighlight);
        DrawTextOnCanvas(Canvas, Caption, -1, shifted, flags);
        Canvas->Font()->SetColor(clBtnShadow);
        DrawTextOnCanvas(Canvas, Caption, -1, r, flags);
        Canvas->Font()->SetColor(saved);
    } else {
        DrawTextOnCanvas(Canvas, Caption, -1, r, flags);
    }
    Canvas->Brush()->SetStyle(bsSolid);
}

// Same emboss as disabled text: a highlight mark offset by one pixel under a shadow mark.
void TXcxButtonGlyph::DrawPopupMark(TCanvas* Canvas, int X, int Y, TXcButtonState State) {
    if (State == rbsDisabled) {
        DrawMark(Canvas, X + 1, Y + 1, clBtnHighlight);
        DrawMark(Canvas, X, Y, clBtnShadow);
    } else {
        DrawMark(Canvas, X, Y, clBtnText);
    }
}

// NumGlyphs is derived only when the width is an exact multiple of the height. A 64x16 strip gives
// 4; a 96x16 strip gives 6, which falls back to 1; a 50x16 strip leaves NumGlyphs as it was.
void TXcxButtonGlyph::GlyphChanged(TObject*) {
    Invalidate();
    const int w = FGlyph->Width(), h = FGlyph->Height();
    if (h > 0 && w > 0 && w % h == 0) {
        const int n = w / h;
        FNumGlyphs = n < 6 ? n : 1;
    }
    OnChange.FireOrStop(this, this);
}

// The cached images are cleared before the new bitmap is copied in, so no stale state image
// outlives the old strip.
void TXcxButtonGlyph::SetGlyph(TBitmap* Value) {
    Invalidate();
    FGlyph->Assign(Value);
}

// Values are clamped to 1..5, so 0 becomes 1 and 9 becomes 5. Setting the current value does
// nothing and fires no change.
void TXcxButtonGlyph::SetNumGlyphs(TXcNumGlyphs Value) {
    Value = std::clamp(Value, 1, 5);
    if (Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    Invalidate();
    OnChange.FireOrStop(this, this);
}

void TXcxButtonGlyph::SetGrayNewStyle(bool Value) {
    if (Value == FGrayNewStyle) return;
    FGrayNewStyle = Value;
    Invalidate();
    OnChange.FireOrStop(this, this);
}

// The size of one cell. A 64x16 strip with NumGlyphs 4 gives 16x16, and an empty strip gives 0x0.
TPoint TXcxButtonGlyph::GlyphSize() const {
    if (FGlyph->Empty() || FNumGlyphs <= 0) return {0, 0};
    return {FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
}

// Cells are taken in the order of TXcButtonState's values: cell k is cut by drawing the whole
// strip at x = -k * cellWidth onto a cell-sized bitmap pre-filled with the transparent colour.
// With 16-pixel cells, state 2 draws the strip at x = -32. States past the strip's cell count are
// built from cell 0 instead, and every result is cached in FImages.
TBitmap* TXcxButtonGlyph::GlyphImageForState(TXcButtonState State) {
    const TPoint size = GlyphSize();
    if (size.X <= 0 || size.Y <= 0) return nullptr;
    // This must match the fallback in StateImageIndex so both use the same cache slot.
    if (State == rbsDown && FNumGlyphs < 3) State = rbsUp;
    auto& image = FImages[std::size_t(State)];
    if (image) return image.get();
    const TColor transparent = FGlyph->TransparentColor();
    auto part = [&](int k) {
        auto* b = new TBitmap(size.X, size.Y);
        b->Canvas()->Brush()->SetColor(transparent);
        b->Canvas()->FillRect(Rect(0, 0, size.X, size.Y));
        b->Canvas()->Draw(-k * size.X, 0, FGlyph);
        b->SetTransparentColor(transparent);
        return b;
    };
    // The state's numeric value doubles as the cell index in the strip.
    const int k = int(State);
    if (k < FNumGlyphs) {
        image.reset(part(k));
    } else if (State == rbsDisabled) {
        std::unique_ptr<TBitmap> up(part(0));
        if (FGrayNewStyle) {
            image.reset(MakeDisabledBitmapNewStyle(up.get(), transparent));
            image->SetTransparentColor(transparent);
        } else {
            image.reset(MakeDisabledBitmap(up.get(), transparent));
            // The classic disabled image is keyed on the button face colour rather than on the
            // glyph's transparent colour.
            image->SetTransparentColor(clBtnFace);
        }
    } else if (State == rbsInactive) {
        image.reset(part(0));
        TCanvas* c = image->Canvas();
        // Transparent and button-face pixels are left alone so the background still shows through.
        // Every other pixel becomes grey = (77r + 150g + 29b) / 256. The weights sum to 256, so
        // white stays 255, and (200,100,0) gives 30400/256 = 118.
        const COLORREF transparentRgb = ColorToRGB(transparent), faceRgb = ColorToRGB(clBtnFace);
        for (int y = 0; y < size.Y; ++y)
            for (int x = 0; x < size.X; ++x) {
                const COLORREF px = ColorToRGB(c->Pixels(x, y));
                if (px == transparentRgb || px == faceRgb) continue;
                const int r = px & 0xFF, g = (px >> 8) & 0xFF, b = (px >> 16) & 0xFF;
                const int grey = (77 * r + 150 * g + 29 * b) / 256;
                c->SetPixels(x, y, TColor(grey | (grey << 8) | (grey << 16)));
            }
    } else {
        image.reset(part(0));
    }
    return image.get();
}

// Equivalent to DrawEx with no image list, so the cut strip glyph is drawn.
void TXcxButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TRect& TextBounds, TXcButtonState State,
                           bool PopupMark, int Spacing, int Margin, TButtonLayout Layout,
                           const String& Caption, TPoint Offset) {
    DrawEx(Canvas, Client, TextBounds, State, PopupMark, Spacing, Margin, Layout, Caption, Offset, nullptr,
           -1);
}

void TXcxButtonGlyph::DrawEx(TCanvas* Canvas, const TRect& Client, TRect& TextBounds, TXcButtonState State,
                             bool PopupMark, int Spacing, int Margin, TButtonLayout Layout,
                             const String& Caption, TPoint Offset, TCustomImageList* Images, int ImageIndex) {
    const int W = Client.Width(), H = Client.Height();
    // The image list is used only for an index inside it. Otherwise the size comes from the strip
    // and is 0x0 when no glyph is set.
    const bool useImages = Images && ImageIndex >= 0 && ImageIndex < Images->Count();
    TPoint g = useImages ? TPoint{Images->Width(), Images->Height()} : GlyphSize();
    const bool vertical = Layout == blGlyphTop || Layout == blGlyphBottom;
    // 1. The room the caption has.
    int roomW = W, roomH = H;
    // A Margin or Spacing of -1 means automatic and takes no room here. Horizontally, W = 75 with
    // a 16-wide glyph, Margin -1, Spacing 4 and a popup mark leaves 75 - 16 - 0 - 4 - 9 = 46 for
    // the caption.
    if (vertical)
        roomH = H - g.Y - (Margin != -1 ? Margin : 0) - (Spacing != -1 ? Spacing : 0);
    else
        roomW = W - g.X - (Margin != -1 ? Margin : 0) - (Spacing != -1 ? Spacing : 0) -
                (PopupMark ? kPopupMarkRoom : 0);
    // Negative room is clamped to zero so it never reaches the text measuring below.
    roomW = std::max(0, roomW);
    roomH = std::max(0, roomH);
    // 2. The caption, shortened line by line unless it wraps.
    String text = Caption;
    // Each CR LF-separated line is shortened to the room on its own. After rejoining, trailing
    // blanks are trimmed. Wrapped captions are left whole and broken by DrawText instead.
    if (!WordWrap && !text.isEmpty()) {
        QStringList lines = text.split(QStringLiteral("\r\n"));
        for (QString& line : lines)
            line = ShortenTextToWidth(line, Canvas, roomW);
        text = TrimTrailingBlanks(lines.join(QStringLiteral("\r\n")));
    }
    TPoint t{0, 0};
    if (!text.isEmpty()) {
        // DT_CALCRECT measures without drawing, starting from the room's width and a height of 0.
        // The result is then clipped to the room.
        TRect calc = Rect(0, 0, roomW, 0);
        const UINT flags = DT_CALCRECT | (WordWrap ? DT_WORDBREAK : DT_SINGLELINE);
        DrawTextOnCanvas(Canvas, text, -1, calc, flags);
        t = {std::min(calc.Width(), roomW), std::min(calc.Height(), roomH)};
    }
    // 3. The popup mark widens the caption or the glyph.
    TPoint markOwner = t;
    // With no glyph, or with the glyph on the left, the mark sits after the caption and widens it
    // by 9. Otherwise the glyph is widened by 6 and the mark is drawn in that extra strip.
    if (PopupMark) {
        if (g.X == 0 || Layout == blGlyphLeft)
            t.X += kPopupMarkRoom;
        else
            g.X += 6;
    }
    (void)markOwner;
    // 6. Nothing to space without both parts.
    if (text.isEmpty() || g.X == 0) Spacing = 0;
    TPoint glyphPos, textPos;
    // 4. Centred across the layout axis.
    if (vertical) {
        // Integer halving centres the parts. For H = 22 and a 16-pixel glyph, the glyph's Y is 3.
        glyphPos.X = (W - g.X) / 2;
        textPos.X = (W - t.X) / 2;
    } else {
        glyphPos.Y = (H - g.Y) / 2;
        textPos.Y = (H - t.Y) / 2;
    }
    const int along = vertical ? H : W;
    const int gAlong = vertical ? g.Y : g.X;
    const int tAlong = vertical ? t.Y : t.X;
    // 5 and 7. Margin and spacing along the layout axis.
    if (Margin == -1) {
        if (Spacing == -1) {
            // When both are automatic, the free length is split into three equal gaps. For 75 - 16
            // - 29 = 30, Margin and Spacing each become 10, and 10 is left after the caption.
            const int space = (along - gAlong - tAlong) / 3;
            Margin = Spacing = space;
        } else if (!vertical && Alignment == taLeftJustify) {
            Margin = 0;
        } else if (!vertical && Alignment == taRightJustify) {
            // Right alignment pushes glyph, spacing and caption against the right edge: W = 75, t
            // = 29, g = 16 and Spacing 4 give Margin 26. With the glyph on the right, the margin
            // is simply 0.
            Margin = Layout == blGlyphRight ? 0 : W - t.X - g.X - Spacing;
        } else {
            // Centres the glyph, spacing and caption group. For example, (75 - (16 + 4 + 29)) / 2
            // = 13.
            Margin = (along - (gAlong + Spacing + tAlong)) / 2;
        }
    } else if (Spacing == -1) {
        // With a fixed margin, automatic spacing takes half of what is left: (75 - (5 + 16) - 29)
        // / 2 = 12.
        Spacing = (along - (Margin + gAlong) - tAlong) / 2;
    }
    // 8. Glyph and caption in the layout's order.
    switch (Layout) {
    case blGlyphLeft:
        glyphPos.X = Margin;
        textPos.X = glyphPos.X + g.X + Spacing;
        break;
    // For a right or bottom glyph the caption is placed before it, counting back from the glyph's
    // position.
    case blGlyphRight:
        glyphPos.X = W - Margin - g.X;
        textPos.X = glyphPos.X - Spacing - t.X;
        break;
    case blGlyphTop:
        glyphPos.Y = Margin;
        textPos.Y = glyphPos.Y + g.Y + Spacing;
        break;
    case blGlyphBottom:
        glyphPos.Y = H - Margin - g.Y;
        textPos.Y = glyphPos.Y - Spacing - t.Y;
        break;
    }
    // 9. Moved by the client origin and the press offset.
    const int ox = Client.Left + Offset.X, oy = Client.Top + Offset.Y;
    glyphPos.X += ox;
    glyphPos.Y += oy;
    textPos.X += ox;
    textPos.Y += oy;
    // When the mark widened a caption that has no glyph beside it, the 9-pixel mark room is taken
    // back off the text bounds so the text keeps its own width.
    TextBounds = Rect(textPos.X, textPos.Y, textPos.X + t.X - (PopupMark && g.X == 0 ? kPopupMarkRoom : 0),
                      textPos.Y + t.Y);

    if (useImages)
        DrawButtonImage(Canvas, glyphPos, Images, ImageIndex, State);
    else
        DrawButtonGlyph(Canvas, glyphPos, State);
    DrawButtonText(Canvas, text, TextBounds, State);
    // These three cases match the choice made in step 3. In the widened glyph, x = left + width -
    // 5; a 22-wide glyph at 10 gives x = 27. After a caption the mark starts 3 pixels past its
    // right edge. With neither glyph nor caption, a 25-wide client gives x = (25 - 7) / 2 = 9.
    if (PopupMark) {
        int x, y;
        if (g.X > 0 && Layout != blGlyphLeft) {
            x = glyphPos.X + g.X - 6 + 1;
            y = glyphPos.Y + g.Y / 2 - 2;
        } else if (!text.isEmpty()) {
            x = TextBounds.Right + 3;
            y = textPos.Y + t.Y / 2 - 2;
        } else {
            x = Client.Left + (W - 7) / 2 + Offset.X;
            y = Client.Top + (H - 4) / 2 + Offset.Y;
        }
        DrawPopupMark(Canvas, x, y, State);
    }
}

// ---- TXcCustomSpeedButton ------------------------------------------------------------------

TXcCustomSpeedButton::TXcCustomSpeedButton(TComponent* AOwner)
    : TXcExGraphicControl(AOwner), FGlyph(new TXcxButtonGlyph), FHotTrackFont(new TFont),
      FHotTrackOptions(new TXcHotTrackOptions(this)) {
    // Names the hot-track options object.
    FHotTrackOptions->SetName(QStringLiteral("HotTrackOptions"));
    // Any change to the glyph helper repaints the button.
    FGlyph->OnChange = TNotifyEvent(this, &TXcCustomSpeedButton::GlyphChanged);
    // Default size is 25 x 25.
    SetBounds(0, 0, 25, 25);
    // Replaces the whole style set. SetTransparent later takes csOpaque out of it or puts it back.
    FControlStyle = {csCaptureMouse, csOpaque, csDoubleClicks, csReplicatable};
    SetColor(clBtnFace);
    SetParentColor(false);
    SetParentShowHint(false);
    SetShowHint(true);
    // Derives the hot-track font from the control font and the options. It is derived again on
    // every font change and options change.
    SyncTrackFont(FHotTrackFont, Font(), FHotTrackFontOptions);
}

// The repeat timer is stopped first so no tick can reach a half-destroyed button. The glyph's
// OnChange is cleared before it is freed.
TXcCustomSpeedButton::~TXcCustomSpeedButton() {
    StopTimer();
    FGlyph->OnChange = TNotifyEvent();
    delete FGlyph;
    delete FHotTrackFont;
}

void TXcCustomSpeedButton::GlyphChanged(TObject*) {
    Invalidate();
}

// Broadcasting lets the other buttons in the new group adopt this button's AllowAllUp.
void TXcCustomSpeedButton::SetGroupIndex(int Value) {
    if (Value == FGroupIndex) return;
    FGroupIndex = Value;
    NotifyGroup();
}

// A button outside a group can never stay down. A down button in a group refuses to come up unless
// AllowAllUp is set, so with A down and AllowAllUp false, SetDown(false) on A does nothing. Going
// down sets the exclusive state and then broadcasts, so the group's other down button comes up.
void TXcCustomSpeedButton::SetDown(bool Value) {
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    if (FDown && !FAllowAllUp && !Value) return;
    FDown = Value;
    if (Value) {
        if (FState == rbsUp) Invalidate();
        FState = rbsExclusive;
    } else {
        FState = rbsUp;
    }
    Repaint();
    if (Value) NotifyGroup();
    Invalidate();
}

void TXcCustomSpeedButton::SetAllowAllUp(bool Value) {
    if (Value == FAllowAllUp) return;
    FAllowAllUp = Value;
    NotifyGroup();
}

// The message carries the group number in WParam and the sender in LParam. Nothing is sent for
// group 0 or without a parent.
void TXcCustomSpeedButton::NotifyGroup() {
    if (FGroupIndex == 0 || !Parent()) return;
    TMessage m;
    m.Msg = CM_GROUPBUTTONPRESSED;
    m.WParam = WPARAM(FGroupIndex);
    m.LParam = reinterpret_cast<LPARAM>(this);
    Parent()->Broadcast(m);
}

// Only a different sender in the same non-zero group counts. If both that sender and this button
// are down, this one comes up. AllowAllUp is always copied, so a group ends up sharing one
// setting. The message is not passed on to the base class.
void TXcCustomSpeedButton::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_GROUPBUTTONPRESSED) {
        auto* sender = reinterpret_cast<TXcCustomSpeedButton*>(Message.LParam);
        if (Message.WParam == WPARAM(FGroupIndex) && sender && sender != this && FGroupIndex != 0) {
            if (sender->Down() && FDown) {
                FDown = false;
                FState = rbsUp;
                Invalidate();
            }
            FAllowAllUp = sender->AllowAllUp();
        }
        return;
    }
    // Disabled and inactive images are built from system colours such as clBtnFace, so the cached
    // images are dropped and rebuilt on the next paint.
    if (Message.Msg == CM_SYSCOLORCHANGE) {
        FGlyph->Invalidate();
        Invalidate();
        return;
    }
    TXcExGraphicControl::Dispatch(Message);
}

void TXcCustomSpeedButton::SetFlat(bool Value) {
    if (Value == FFlat) return;
    FFlat = Value;
    Invalidate();
}

void TXcCustomSpeedButton::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    FTransparent = Value;
    // A transparent button drops csOpaque, because the parent's image is painted beneath it.
    FControlStyle = Value ? FControlStyle - TControlStyle{csOpaque} : FControlStyle + TControlStyle{csOpaque};
    Invalidate();
}

void TXcCustomSpeedButton::SetStyle(TButtonStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Invalidate();
}

void TXcCustomSpeedButton::SetLayout(TButtonLayout Value) {
    if (Value == FLayout) return;
    FLayout = Value;
    Invalidate();
}

void TXcCustomSpeedButton::SetMargin(int Value) {
    // Values below -1 are ignored; -1 means the margin is worked out automatically in DrawEx.
    if (Value == FMargin || Value < -1) return;
    FMargin = Value;
    Invalidate();
}

void TXcCustomSpeedButton::SetSpacing(int Value) {
    if (Value == FSpacing) return;
    FSpacing = Value;
    Invalidate();
}

void TXcCustomSpeedButton::SetAlignment(TAlignment Value) {
    if (Value == FGlyph->Alignment) return;
    FGlyph->Alignment = Value;
    Invalidate();
}

void TXcCustomSpeedButton::SetWordWrap(bool Value) {
    if (Value == FGlyph->WordWrap) return;
    FGlyph->WordWrap = Value;
    Invalidate();
}

// Forwarded to the glyph helper, whose change event repaints the button through GlyphChanged.
void TXcCustomSpeedButton::SetNumGlyphs(TXcNumGlyphs Value) {
    FGlyph->SetNumGlyphs(Value);
}

void TXcCustomSpeedButton::SetGrayNewStyle(bool Value) {
    FGlyph->SetGrayNewStyle(Value);
}

void TXcCustomSpeedButton::SetGrayedInactive(bool Value) {
    if (Value == FGrayedInactive) return;
    FGrayedInactive = Value;
    Invalidate();
}

// Moves the free notification from the old menu to the new one, so Notification can clear the
// pointer if the menu is destroyed.
void TXcCustomSpeedButton::SetDropDownMenu(TPopupMenu* Value) {
    if (Value == FDropDownMenu) return;
    if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
    FDropDownMenu = Value;
    if (Value) Value->FreeNotification(this);
    Invalidate();
}

void TXcCustomSpeedButton::SetMarkDropDown(bool Value) {
    if (Value == FMarkDropDown) return;
    FMarkDropDown = Value;
    Invalidate();
}

void TXcCustomSpeedButton::SetHotTrack(bool Value) {
    if (Value == FHotTrack) return;
    FHotTrack = Value;
    Invalidate();
}

void TXcCustomSpeedButton::SetHotTrackFont(TFont* Value) {
    FHotTrackFont->Assign(Value);
    Invalidate();
}

void TXcCustomSpeedButton::SetHotTrackFontOptions(TXcTrackFontOptions Value) {
    if (Value == FHotTrackFontOptions) return;
    FHotTrackFontOptions = Value;
    SyncTrackFont(FHotTrackFont, Font(), FHotTrackFontOptions);
    Invalidate();
}

// The drop-down mark is shown only with both a menu and MarkDropDown.
bool TXcCustomSpeedButton::PopupMark() const {
    return FDropDownMenu && FMarkDropDown;
}

// Clears the menu pointer when that menu is removed, so no freed menu is popped up or drawn for.
void TXcCustomSpeedButton::Notification(TComponent* AComponent, TOperation Operation) {
    TXcExGraphicControl::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDropDownMenu) {
        FDropDownMenu = nullptr;
        Invalidate();
    }
}

// After streaming, runs the enabled-change handling once so the glyph cache and hover state match
// the loaded Enabled value.
void TXcCustomSpeedButton::Loaded() {
    TXcExGraphicControl::Loaded();
    HandleEnabledChange();
}

void TXcCustomSpeedButton::HandleTextChange() {
    TXcExGraphicControl::HandleTextChange();
    Invalidate();
}

// Alt plus the caption's accelerator clicks an enabled button and reports the key as handled.
bool TXcCustomSpeedButton::HandleDialogChar(QChar Key, TShiftState Shift, const String& KeyText) {
    if (IsAccelChar(Key, Caption()) && Enabled() && Shift.Contains(ssAlt)) {
        Click();
        return true;
    }
    return TXcExGraphicControl::HandleDialogChar(Key, Shift, KeyText);
}

// Ignored when already hovered or disabled. The repaint decision is taken before the base call,
// which updates MouseOver. A flat button repaints only when no control holds the mouse capture.
void TXcCustomSpeedButton::HandleMouseEnter(TControl* AControl) {
    if (MouseOver() || !Enabled()) return;
    const bool repaint = FHotTrack || (FFlat && !Mouse->Capture());
    TXcExGraphicControl::HandleMouseEnter(AControl);
    if (repaint) Invalidate();
}

// A flat button that is mid-press does not repaint on leave, so the pressed look stays until the
// release.
void TXcCustomSpeedButton::HandleMouseLeave(TControl* AControl) {
    if (!MouseOver()) return;
    const bool repaint = FHotTrack || (FFlat && !FDragging);
    TXcExGraphicControl::HandleMouseLeave(AControl);
    if (repaint) Invalidate();
}

// Disabling a hovered button runs the base leave handling so MouseOver is cleared. The glyph cache
// is dropped because the disabled image differs.
void TXcCustomSpeedButton::HandleEnabledChange() {
    TXcExGraphicControl::HandleEnabledChange();
    FGlyph->Invalidate();
    if (!Enabled() && MouseOver()) TXcExGraphicControl::HandleMouseLeave(this);
    Invalidate();
}

void TXcCustomSpeedButton::HandleFontChange() {
    TXcExGraphicControl::HandleFontChange();
    SyncTrackFont(FHotTrackFont, Font(), FHotTrackFontOptions);
    Invalidate();
}

// A button that becomes visible under the mouse picks up the hover at once.
void TXcCustomSpeedButton::HandleVisibleChange() {
    TXcExGraphicControl::HandleVisibleChange();
    if (Visible()) UpdateTracking();
}

// Counts as hovered only when enabled, when it is the control under the cursor and when a window
// of this thread is active. An enter or leave message is sent only when that differs from
// MouseOver.
void TXcCustomSpeedButton::UpdateTracking() {
    if (!Parent()) return;
    TControl* under = FindDragTarget(Mouse->CursorPos(), true);
    const bool over = Enabled() && under == this && ActiveWindowInThisThread();
    if (over == MouseOver()) return;
    Perform(over ? CM_MOUSEENTER : CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
}

// Presses are ignored while this button's own menu is open. An up button shows rbsDown, while a
// button that is already down keeps its exclusive look.
void TXcCustomSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FMenuTracking) return;
    TXcExGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled()) return;
    if (!FDown) {
        FState = rbsDown;
        Invalidate();
    }
    FDragging = true;
    // With an auto-popup menu, FMenuTracking is set for as long as the menu runs. While it is set,
    // MouseDown, DblClick, ButtonClick and the click in FinishPress do nothing.
    if (FDropDownMenu && FDropDownMenu->AutoPopup()) {
        FMenuTracking = true;
        const bool opened = PopupDropDownMenu(false);
        FMenuTracking = false;
        if (opened) {
            // The menu has closed: the press ends here, without a click.
            FDragging = false;
            FState = FDown ? rbsExclusive : rbsUp;
            SetMouseCapture(false);
            Invalidate();
            return;
        }
    }
    // The timer is created on first use. It is switched off before the interval is set so a
    // running count restarts. With the defaults of 500 and 100, clicks come at about 500, 600 and
    // 700 ms while the button is held.
    if (FAllowTimer) {
        if (!FRepeatTimer) {
            FRepeatTimer = new TTimer(this);
            FRepeatTimer->SetOnTimer(TNotifyEvent(this, &TXcCustomSpeedButton::RepeatTick));
        }
        FRepeatTimer->SetEnabled(false);
        FRepeatTimer->SetInterval(FInitPause);
        FRepeatTimer->SetEnabled(true);
    }
}

// While pressing, the pressed look follows the pointer in and out of the button; a button already
// down stays exclusive.
void TXcCustomSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TXcExGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    const TXcButtonState s = FDown ? rbsExclusive : (Inside(X, Y) ? rbsDown : rbsUp);
    if (s != FState) {
        FState = s;
        Invalidate();
    }
}

// The press is finished before the timer stops, so a tick cannot fire between the two.
void TXcCustomSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TXcExGraphicControl::MouseUp(Button, Shift, X, Y);
    FinishPress(Button, X, Y);
    StopTimer();
}

// Only ends a left-button press started in MouseDown. In a group, a release inside toggles through
// SetDown, which may refuse, and a release outside restores the exclusive look. A click fires only
// for a release inside.
void TXcCustomSpeedButton::FinishPress(TMouseButton Button, int X, int Y) {
    if (!FDragging || Button != mbLeft) return;
    FDragging = false;
    const bool click = Inside(X, Y);
    if (FGroupIndex != 0) {
        if (click) {
            const bool wasDown = FDown;
            SetDown(!FDown);
            if (!wasDown && FDown) Repaint();
            if (FDown) FState = rbsExclusive;
        } else {
            if (FDown) FState = rbsExclusive;
            Repaint();
        }
    } else {
        // A lone button ends its press as the mouse had left it; UpdateTracking below
        // enters again when the mouse is still over it.
        FState = rbsUp;
        Perform(CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(this));
        Invalidate();
    }
    if (click && !FMenuTracking) Click();
    UpdateTracking();
}

// The first tick swaps the initial pause for the repeat interval. Ticks click only while the
// button shows pressed and holds the capture, so dragging out pauses the repeats without stopping
// the timer.
void TXcCustomSpeedButton::RepeatTick(TObject*) {
    FRepeatTimer->SetInterval(FRepeatInterval);
    if (FState == rbsDown && MouseCapture()) {
        // The click's handler may see the button go (with its form, while a question it
        // asked shows): its timer went with it then.
        const TComponentWatch self{this};
        // The exception is rethrown after the timer stops, so a failing handler is not called
        // again on the next tick.
        try {
            Click();
        } catch (...) {
            if (self.Alive(this)) StopTimer();
            throw;
        }
    }
}

void TXcCustomSpeedButton::StopTimer() {
    if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
}

// A double click reaches the base class only while the button is down.
void TXcCustomSpeedButton::DblClick() {
    if (FMenuTracking) return;
    if (FDown) TXcExGraphicControl::DblClick();
}

TXcSpeedButtonActionLink::TXcSpeedButtonActionLink(TObject* AClient) : TControlActionLink(AClient) {}

// Null when the link's client is not a speed button.
TXcCustomSpeedButton* TXcSpeedButtonActionLink::Button() const {
    return dynamic_cast<TXcCustomSpeedButton*>(FClient);
}

// Checked is linked only for a grouped button with AllowAllUp whose Down already equals the
// action's Checked.
bool TXcSpeedButtonActionLink::IsCheckedLinked() {
    TXcCustomSpeedButton* b = Button();
    return TControlActionLink::IsCheckedLinked() && b && b->GroupIndex() != 0 && b->AllowAllUp() &&
           b->Down() == CustomAction()->Checked();
}

bool TXcSpeedButtonActionLink::IsGroupIndexLinked() {
    TXcCustomSpeedButton* b = Button();
    return b && CustomAction() && b->GroupIndex() == CustomAction()->GroupIndex();
}

// Applies Checked as Down only when the link holds, which keeps the group rules of SetDown.
void TXcSpeedButtonActionLink::SetChecked(bool Value) {
    if (IsCheckedLinked()) Button()->SetDown(Value);
}

void TXcSpeedButtonActionLink::SetGroupIndex(int Value) {
    if (IsGroupIndexLinked()) Button()->SetGroupIndex(Value);
}

// Answers only for IHotTrackSettings and the base interface. Any other interface gets a null
// pointer and E_NOINTERFACE.
HResult TXcCustomSpeedButton::QueryInterface(const TGUID& IID, void** Obj) {
    if (IID == IHotTrackSettings::IID || IID == IID_IInterface) {
        *Obj = static_cast<IHotTrackSettings*>(this);
        return S_OK;
    }
    *Obj = nullptr;
    return E_NOINTERFACE;
}

// Copies the four hot-track settings through their setters, so each one repaints. A null source or
// this button itself is ignored.
void TXcCustomSpeedButton::AssignHotTrackSettings(IHotTrackSettings* Source) {
    if (!Source || Source == static_cast<IHotTrackSettings*>(this)) return;
    SetHotTrack(Source->GetHotTrack());
    SetHotTrackFont(Source->GetHotTrackFont());
    SetHotTrackFontOptions(Source->GetHotTrackFontOptions());
    SetHotTrackOptions(Source->GetHotTrackOptions());
}

// Gives actions the speed-button link, which handles Checked and GroupIndex.
TControlActionLink* TXcCustomSpeedButton::CreateActionLink() {
    return new TXcSpeedButtonActionLink(this);
}

// The action's group is taken unless only defaults are being checked and the button is already
// grouped. The action's image becomes the glyph only while the button has none. It is drawn onto a
// bitmap of the list's size, pre-filled with the same colour that is then set as transparent.
void TXcCustomSpeedButton::ActionChange(TObject* Sender, bool CheckDefaults) {
    TXcExGraphicControl::ActionChange(Sender, CheckDefaults);
    auto* action = dynamic_cast<TCustomAction*>(Sender);
    if (!action) return;
    if (!CheckDefaults || FGroupIndex == 0) SetGroupIndex(action->GroupIndex());
    TCustomImageList* images = action->ActionList() ? action->ActionList()->Images() : nullptr;
    if (Glyph()->Empty() && images && action->ImageIndex() >= 0 && action->ImageIndex() < images->Count()) {
        TBitmap image;
        image.SetSize(images->Width(), images->Height());
        image.Canvas()->Brush()->SetColor(TColor(0xFF00FF));
        image.Canvas()->FillRect(TRect{0, 0, images->Width(), images->Height()});
        images->Draw(image.Canvas(), 0, 0, action->ImageIndex());
        image.SetTransparentColor(TColor(0xFF00FF));
        SetGlyph(&image);
    }
}

// Sets the parent form's modal result from this button before the base click runs.
void TXcCustomSpeedButton::Click() {
    if (TCustomForm* form = ::GetParentForm(this)) form->SetModalResult(FModalResult);
    TXcExGraphicControl::Click();
}

// Plays a press and release in code, with the pressed look held for 20 ms. An ungrouped button
// clicks during the press; a grouped one toggles Down and clicks in finish. Buttons whose menu
// pops up automatically are skipped.
void TXcCustomSpeedButton::ButtonClick() {
    if (FMenuTracking || !Enabled() || (FDropDownMenu && FDropDownMenu->AutoPopup())) return;
    if (!FDown) {
        FState = rbsDown;
        Repaint();
    }
    auto finish = [this] {
        FState = rbsUp;
        if (FGroupIndex != 0) {
            SetDown(!FDown);
            Click();
        } else {
            Repaint();
        }
    };
    // The release is drawn only on a button still there: the click's handler may have
    // seen it go.
    const TComponentWatch self{this};
    try {
        Sleep(20);
        if (FGroupIndex == 0) Click();
    } catch (...) {
        if (self.Alive(this)) finish();
        throw;
    }
    if (self.Alive(this)) finish();
}

// Gives the menu's anchor in client coordinates from the menu position and alignment. For a 25x25
// button, bottom and left gives (-1,25), bottom and right (26,25), right-side and left (25,-1),
// and right-side and right (-1,-1).
TPoint TXcCustomSpeedButton::DropDownMenuPoint() const {
    const TPopupAlignment a = FDropDownMenu ? FDropDownMenu->Alignment() : paLeft;
    if (FMenuPosition == dmpBottom) {
        const int x = a == paLeft ? -1 : a == paRight ? Width() + 1 : Width() / 2;
        return {x, Height()};
    }
    if (a == paLeft) return {Width(), -1};
    if (a == paRight) return {-1, -1};
    return {Width() / 2, Height()};
}

// A manual call pops up even when AutoPopup is off. The form is sent CM_CANCELMODE first. True
// means Popup was called, which MouseDown takes as the menu having run and closed.
bool TXcCustomSpeedButton::PopupDropDownMenu(bool Manual) {
    if (!FDropDownMenu || (!Manual && !FDropDownMenu->AutoPopup())) return false;
    if (TCustomForm* form = ::GetParentForm(this)) form->Perform(CM_CANCELMODE);
    FDropDownMenu->SetPopupComponent(this);
    const TPoint p = ClientToScreen(DropDownMenuPoint());
    FDropDownMenu->Popup(p.X, p.Y);
    return true;
}

bool TXcCustomSpeedButton::CheckBtnMenuDropDown() {
    return PopupDropDownMenu(true);
}

// The state is synced to Enabled on every paint. Disabling forces rbsDisabled and ends any drag,
// and re-enabling leaves rbsDisabled for exclusive or up.
void TXcCustomSpeedButton::Paint() {
    TCanvas* canvas = Canvas();
    if (!Enabled()) {
        FState = rbsDisabled;
        FDragging = false;
    } else if (FState == rbsDisabled) {
        FState = FDown && FGroupIndex != 0 ? rbsExclusive : rbsUp;
    }
    const bool designing = ComponentState().Contains(csDesigning);
    // Only flat buttons reach rbsInactive: one that is not hovered, outside design mode. The glyph
    // uses that look only with GrayedInactive, and a disabled button always keeps its disabled
    // glyph.
    const TXcButtonState paintState = FFlat && !MouseOver() && !designing ? rbsInactive : FState;
    const TXcButtonState glyphState = FState == rbsDisabled || !FGrayedInactive ? FState : paintState;
    TRect r = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    if (FTransparent) {
        PaintParentUnderControl(this, canvas);
    } else {
        // A flat button takes its parent's colour so it blends into the bar.
        canvas->Brush()->SetColor(FFlat && Parent() ? Parent()->Color() : Color());
        canvas->FillRect(r);
    }
    // An inactive flat button draws no frame unless it is exclusive. Its content rectangle is
    // still inset by 2 to match where a frame would leave it.
    if (!(paintState == rbsInactive && FState != rbsExclusive)) {
        DrawSpeedButtonFrame(canvas, r, FState == rbsDown || FState == rbsExclusive, Color(), FStyle, FFlat);
    } else if (FFlat) {
        r = Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
    }
    // An opaque, framed, exclusive button gets a checker fill over the area inside the frame,
    // grown by one pixel.
    if (FState == rbsExclusive && !FTransparent && !FFlat && paintState != rbsInactive)
        FillChecker(canvas, Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1), Color(), clBtnHighlight);
    const TPoint offset = FState == rbsDown || FState == rbsExclusive ? TPoint{1, 1} : TPoint{0, 0};
    // Hot means HotTrack is on and the button is either hovered, or down while the hot-track
    // options are enabled.
    const bool hot = ((FHotTrackOptions->Enabled() && FDown) || IsHot()) && FHotTrack;
    if (hot) {
        canvas->SetFont(FHotTrackFont);
        if (FHotTrackOptions->Enabled()) {
            const TRect all = ClientRect();
            // With a visible frame, the fill covers the whole client area. Otherwise it is inset
            // by 1 at the sides and by 1 (flat) or 2 at top and bottom, leaving the bevel showing.
            const TRect fill = FHotTrackOptions->FrameVisible()
                                   ? all
                                   : Rect(all.Left + 1, all.Top + (FFlat ? 1 : 2), all.Right - 1,
                                          all.Bottom - (FFlat ? 1 : 2));
            if (FDown) {
                FillChecker(canvas, fill, FHotTrackOptions->Color(), clWindow);
            } else {
                canvas->Brush()->SetColor(FHotTrackOptions->Color());
                canvas->FillRect(fill);
            }
            if (FHotTrackOptions->FrameVisible()) {
                canvas->Brush()->SetColor(FHotTrackOptions->FrameColor());
                canvas->FrameRect(all);
            }
        }
    } else {
        canvas->SetFont(Font());
    }
    // Content goes into the rectangle left inside the frame, with the glyph state chosen above.
    PaintContent(canvas, r, PopupMark(), glyphState, offset);
}

// ---- TXcSpeedButton ------------------------------------------------------------------------

TXcSpeedButton::TXcSpeedButton(TComponent* AOwner)
    : TXcCustomSpeedButton(AOwner), FHotTrackGlyph(new TXcxButtonGlyph) {
    // Changes to the hot-track glyph only repaint this button.
    FHotTrackGlyph->OnChange = TNotifyEvent([this](TObject*) { Invalidate(); });
}

// Unhooks the change event before the helper is freed, so its teardown cannot call Invalidate.
TXcSpeedButton::~TXcSpeedButton() {
    FHotTrackGlyph->OnChange = TNotifyEvent();
    delete FHotTrackGlyph;
}

// The hot-track glyph is used only while hovered with HotTrack on and when it is not empty. It
// takes the main glyph's layout settings on every paint so both lay out alike; setters given equal
// values change nothing.
void TXcSpeedButton::PaintContent(TCanvas* Canvas, const TRect& Rect, bool PopupMark, TXcButtonState State,
                                  TPoint Offset) {
    TXcxButtonGlyph* glyph = FGlyph;
    if (IsHot() && HotTrack() && !FHotTrackGlyph->Glyph()->Empty()) {
        glyph = FHotTrackGlyph;
        glyph->Alignment = FGlyph->Alignment;
        glyph->SetGrayNewStyle(FGlyph->GrayNewStyle());
        glyph->SetNumGlyphs(FGlyph->NumGlyphs());
        glyph->WordWrap = FGlyph->WordWrap;
    }
    TRect text;
    glyph->Draw(Canvas, Rect, text, State, PopupMark, Spacing(), Margin(), Layout(), Caption(), Offset);
}

// ---- published -----------------------------------------------------------------------------

ORVO_PUBLISHED(TXcSpeedButton) {
    // Defaults below for Color, ParentColor, ShowHint and ParentShowHint match the values the
    // constructor sets.
    PublishControlBasics(P);
    P.Property(
        "Action", [](TXcSpeedButton* b) -> TComponent* { return b->Action(); },
        [](TXcSpeedButton* b, TComponent* c) { b->SetAction(dynamic_cast<TBasicAction*>(c)); });
    // AboutXCL is never stored.
    P.Property("AboutXCL", &TXcSpeedButton::AboutXCL, &TXcSpeedButton::SetAboutXCL).Stored(false);
    P.Property("Caption", &TXcSpeedButton::Caption, &TXcSpeedButton::SetCaption);
    P.Property("Color", &TXcSpeedButton::Color, &TXcSpeedButton::SetColor)
        .Type(TypeInfoTColor())
        .Default(clBtnFace);
    P.Property("ParentColor", &TXcSpeedButton::ParentColor, &TXcSpeedButton::SetParentColor).Default(false);
    P.Property("ShowHint", &TXcSpeedButton::ShowHint, &TXcSpeedButton::SetShowHint).Default(true);
    P.Property("ParentShowHint", &TXcSpeedButton::ParentShowHint, &TXcSpeedButton::SetParentShowHint)
        .Default(false);
    P.Property("Tag", &TXcSpeedButton::Tag, &TXcSpeedButton::SetTag).Default(0);
    P.Property("GroupIndex", &TXcSpeedButton::GroupIndex, &TXcSpeedButton::SetGroupIndex).Default(0);
    P.Property("Down", &TXcSpeedButton::Down, &TXcSpeedButton::SetDown).Default(false);
    P.Property("AllowAllUp", &TXcSpeedButton::AllowAllUp, &TXcSpeedButton::SetAllowAllUp).Default(false);
    P.Property("AllowTimer", &TXcSpeedButton::AllowTimer, &TXcSpeedButton::SetAllowTimer).Default(false);
    P.Property("InitPause", &TXcSpeedButton::InitPause, &TXcSpeedButton::SetInitPause).Default(500);
    P.Property("RepeatInterval", &TXcSpeedButton::RepeatInterval, &TXcSpeedButton::SetRepeatInterval)
        .Default(100);
    P.Property("Flat", &TXcSpeedButton::Flat, &TXcSpeedButton::SetFlat).Default(false);
    P.Property("Transparent", &TXcSpeedButton::Transparent, &TXcSpeedButton::SetTransparent).Default(false);
    P.Property("Style", &TXcSpeedButton::Style, &TXcSpeedButton::SetStyle).Default(bsAutoDetect);
    P.Property("Layout", &TXcSpeedButton::Layout, &TXcSpeedButton::SetLayout).Default(blGlyphTop);
    P.Property("Margin", &TXcSpeedButton::Margin, &TXcSpeedButton::SetMargin).Default(-1);
    P.Property("Spacing", &TXcSpeedButton::Spacing, &TXcSpeedButton::SetSpacing).Default(1);
    P.Property("Alignment", &TXcSpeedButton::Alignment, &TXcSpeedButton::SetAlignment).Default(taCenter);
    P.Property("WordWrap", &TXcSpeedButton::WordWrap, &TXcSpeedButton::SetWordWrap).Default(false);
    // The glyph is stored only when it holds a bitmap, and the same holds for HotTrackGlyph.
    P.Property("Glyph", &TXcSpeedButton::Glyph, &TXcSpeedButton::SetGlyph).Stored([](TXcSpeedButton* b) {
        return !b->Glyph()->Empty();
    });
    P.Property("NumGlyphs", &TXcSpeedButton::NumGlyphs, &TXcSpeedButton::SetNumGlyphs).Default(1);
    P.Property("GrayNewStyle", &TXcSpeedButton::GrayNewStyle, &TXcSpeedButton::SetGrayNewStyle).Default(true);
    P.Property("GrayedInactive", &TXcSpeedButton::GrayedInactive, &TXcSpeedButton::SetGrayedInactive)
        .Default(true);
    P.Property("DropDownMenu", &TXcSpeedButton::DropDownMenu, &TXcSpeedButton::SetDropDownMenu);
    P.Property("MarkDropDown", &TXcSpeedButton::MarkDropDown, &TXcSpeedButton::SetMarkDropDown).Default(true);
    P.Property("MenuPosition", &TXcSpeedButton::MenuPosition, &TXcSpeedButton::SetMenuPosition)
        .Default(dmpBottom);
    P.Property("ModalResult", &TXcSpeedButton::ModalResult, &TXcSpeedButton::SetModalResult).Default(0);
    P.Property("HotTrack", &TXcSpeedButton::HotTrack, &TXcSpeedButton::SetHotTrack).Default(false);
    P.Property("HotTrackFont", &TXcSpeedButton::HotTrackFont, &TXcSpeedButton::SetHotTrackFont);
    P.Property("HotTrackFontOptions", &TXcSpeedButton::HotTrackFontOptions,
               &TXcSpeedButton::SetHotTrackFontOptions)
        .Default(TXcTrackFontOptions{hoFollowFont, hoPreserveColor, hoPreserveStyle});
    P.Property("HotTrackOptions", &TXcSpeedButton::HotTrackOptions, &TXcSpeedButton::SetHotTrackOptions);
    P.Property("HotTrackGlyph", &TXcSpeedButton::HotTrackGlyph, &TXcSpeedButton::SetHotTrackGlyph)
        .Stored([](TXcSpeedButton* b) { return !b->HotTrackGlyph()->Empty(); });
    P.Property("HintColor", &TXcSpeedButton::HintColor, &TXcSpeedButton::SetHintColor)
        .Type(TypeInfoTColor())
        .Default(clDefault);
    P.Property("DoubleBuffered", &TXcSpeedButton::DoubleBuffered, &TXcSpeedButton::SetDoubleBuffered)
        .Default(true);
    P.Property("OnMouseEnter", &TXcSpeedButton::OnMouseEnter);
    P.Property("OnMouseLeave", &TXcSpeedButton::OnMouseLeave);
    P.Property("OnParentColorChange", &TXcSpeedButton::OnParentColorChanged);
}
