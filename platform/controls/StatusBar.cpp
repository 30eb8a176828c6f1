/*
 * Works in two layers. TStatusWindow emulates the common status-bar window by answering its SB_
 * messages itself: it keeps a list of parts (right edges, flags, and text or item data) plus a
 * separate simple-mode part, and paints them. TStatusBar sits on top, and its TStatusPanels
 * collection calls UpdatePanels on any change. UpdatePanels turns panel widths into running edges
 * and sends SB_SETPARTS, then one SB_SETTEXTW per panel, with the bevel encoded as flags and the
 * alignment as leading tabs. An owner-drawn panel travels as item data holding its index; painting
 * it sends CN_DRAWITEM back to the control, which TStatusBar turns into OnDrawPanel.
 */
#include "platform/controls/StatusBar.h"

#include "platform/controls/ControlCanvas.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TStatusWindow, TCustomControl)
ORVO_IMPLEMENT_CLASS(TStatusPanel, TCollectionItem)
ORVO_IMPLEMENT_CLASS(TStatusPanels, TCollection)
ORVO_IMPLEMENT_CLASS(TStatusBar, TStatusWindow)
ORVO_IMPLEMENT_ENUM_TYPE(TStatusPanelStyle, "psText", "psOwnerDraw")
ORVO_IMPLEMENT_ENUM_TYPE(TStatusPanelBevel, "pbNone", "pbLowered", "pbRaised")
ORVO_IMPLEMENT_EVENT_TYPE(TDrawPanelEvent)

namespace {
// Most parts the control keeps.
constexpr int kMaxParts = 256;

// Reads a null-terminated UTF-16 string at LParam into a String copy; an LParam of zero gives an
// empty string.
String textFrom(LPARAM LParam) {
    if (!LParam) return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(LParam));
}
} // namespace

// ---- TStatusWindow -----------------------------------------------------------------------

TStatusWindow::TStatusWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
    SetColor(clBtnFace);
    SetParentColor(false);
    SetBounds(0, 0, 200, 19);
    // One part reaching the right edge, as the control starts.
    FParts.resize(1);
}

void TStatusWindow::CreateParams(TCreateParams& Params) {
    // The size-grip and top bits are read from WindowStyle before the base call and ORed back in
    // after it, so whatever the base sets, they reach the created window.
    const DWORD kept = WindowStyle() & (SBARS_SIZEGRIP | CCS_TOP);
    TCustomControl::CreateParams(Params);
    Params.Style |= kept;
    Params.WinClassName = QString::fromUtf16(STATUSCLASSNAME);
}

// SB_SIMPLEID selects the separate simple-mode part, and any other id indexes FParts; the callers
// check that id against FParts.size() first.
TStatusWindow::Part& TStatusWindow::PartAt(WPARAM Id) {
    if (Id == SB_SIMPLEID) return FSimple;
    return FParts[std::size_t(Id)];
}

// A negative Edge means the part runs to the client's right edge. Each part starts PartGap past
// the previous part's edge, and the first starts at HorzBorder. Left is clamped to right, so a
// narrow client gives an empty rect, never an inverted one. Example: edges 100 and -1 in a
// 300-wide client make part 1 span 100 + PartGap to 300. In simple mode the part covers the full
// width below VertBorder.
TRect TStatusWindow::PartRect(int Index) const {
    const TRect client = ClientRect();
    if (FSimpleMode) return Rect(client.Left, client.Top + VertBorder, client.Right, client.Bottom);
    const int left = Index == 0 ? HorzBorder : std::max(0, FParts[std::size_t(Index - 1)].Edge) + PartGap;
    const int edge = FParts[std::size_t(Index)].Edge;
    const int right = edge < 0 ? client.Right : std::min(edge, client.Right);
    return Rect(std::min(left, right), client.Top + VertBorder, right, client.Bottom);
}

void TStatusWindow::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case SB_SETPARTS: {
        const int count = int(Message.WParam);
        // A count of 0, a count above kMaxParts or a missing array fails and leaves the parts as
        // they were.
        if (count <= 0 || count > kMaxParts || !Message.LParam) {
            Message.Result = FALSE;
            return;
        }
        const int* edges = reinterpret_cast<const int*>(Message.LParam);
        FParts.resize(std::size_t(count));
        for (int i = 0; i < count; ++i)
            FParts[std::size_t(i)].Edge = edges[i];
        Invalidate();
        Message.Result = TRUE;
        return;
    }
    case SB_GETPARTS: {
        // Copies at most WParam edges but always reports the full part count, so a caller can pass
        // 0 to learn how big an array it needs.
        if (auto* edges = reinterpret_cast<int*>(Message.LParam))
            for (int i = 0; i < int(Message.WParam) && i < int(FParts.size()); ++i)
                edges[i] = FParts[std::size_t(i)].Edge;
        Message.Result = LRESULT(FParts.size());
        return;
    }
    case SB_SETTEXTW: {
        // The low byte of WParam is the part index; the remaining bits are the SBT_ flags, which
        // are stored as given.
        const WPARAM id = Message.WParam & 0xFF;
        if (id != SB_SIMPLEID && id >= FParts.size()) {
            Message.Result = FALSE;
            return;
        }
        Part& p = PartAt(id);
        p.Flags = Message.WParam & ~WPARAM(0xFF);
        // An owner-drawn part keeps LParam as its item data; the others copy the text.
        if (p.Flags & SBT_OWNERDRAW) {
            p.Data = std::uintptr_t(Message.LParam);
            p.Text.clear();
        } else {
            p.Data = 0;
            p.Text = textFrom(Message.LParam);
        }
        Invalidate();
        Message.Result = TRUE;
        return;
    }
    case SB_GETTEXTLENGTHW:
    case SB_GETTEXTW: {
        const WPARAM id = Message.WParam & 0xFF;
        if (id != SB_SIMPLEID && id >= FParts.size()) {
            Message.Result = 0;
            return;
        }
        const Part& p = PartAt(id);
        if (p.Flags & SBT_OWNERDRAW) {
            // For an owner-drawn part, both messages return the item data instead of a length.
            Message.Result = LRESULT(p.Data);
            return;
        }
        if (Message.Msg == SB_GETTEXTW && Message.LParam) {
            auto* out = reinterpret_cast<char16_t*>(Message.LParam);
            // The copy includes the terminating null, so the caller's buffer needs the text length
            // plus one.
            std::copy_n(reinterpret_cast<const char16_t*>(p.Text.utf16()), p.Text.size() + 1, out);
        }
        // Packs the text length into the low word and the flags into the high word; a
        // five-character part with no flags returns 5.
        Message.Result = LRESULT((p.Text.size() & 0xFFFF) | ((p.Flags & 0xFFFF) << 16));
        return;
    }
    case SB_GETRECT: {
        const int id = int(Message.WParam);
        auto* r = reinterpret_cast<TRect*>(Message.LParam);
        // In simple mode any index is accepted and the simple part's rectangle is returned.
        if (!r || (!FSimpleMode && (id < 0 || id >= int(FParts.size())))) {
            Message.Result = FALSE;
            return;
        }
        *r = PartRect(FSimpleMode ? 0 : id);
        Message.Result = TRUE;
        return;
    }
    case SB_GETBORDERS: {
        if (auto* b = reinterpret_cast<int*>(Message.LParam)) {
            b[0] = HorzBorder;
            b[1] = VertBorder;
            b[2] = PartGap;
        }
        Message.Result = TRUE;
        return;
    }
    case SB_SIMPLE:
        FSimpleMode = Message.WParam != 0;
        Invalidate();
        Message.Result = 0;
        return;
    case SB_ISSIMPLE:
        Message.Result = FSimpleMode ? TRUE : FALSE;
        return;
    case SB_SETBKCOLOR:
        // Answers the previous colour. Storing CLR_DEFAULT makes Paint fall back to Color().
        Message.Result = LRESULT(FBkColor);
        FBkColor = COLORREF(Message.LParam);
        Invalidate();
        return;
    case SB_SETMINHEIGHT:
        // No minimum height is kept; the message is answered and has no effect.
        Message.Result = 0;
        return;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TStatusWindow::PaintPart(const TRect& R, const Part& P, UINT Id) {
    TCanvas* c = Canvas();
    TRect inner = R;
    // SBT_POPOUT draws a raised frame (light top-left), no flag draws a sunken one, and
    // SBT_NOBORDERS draws none.
    if (!(P.Flags & SBT_NOBORDERS)) {
        if (P.Flags & SBT_POPOUT)
            Frame3D(c, inner, clBtnHighlight, clBtnShadow, 1);
        else
            Frame3D(c, inner, clBtnShadow, clBtnHighlight, 1);
    }
    if (P.Flags & SBT_OWNERDRAW) {
        DRAWITEMSTRUCT dis;
        dis.itemID = Id;
        dis.hwndItem = HandleAllocated() ? Handle() : nullptr;
        dis.hDC = c->Handle();
        dis.rcItem = inner;
        dis.itemData = P.Data;
        // The DC state is saved around CN_DRAWITEM, so whatever the handler selects does not carry
        // into the next part.
        const int saved = SaveDC(dis.hDC);
        Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
        RestoreDC(dis.hDC, saved);
        return;
    }
    // A leading tab centres the text, two right-align it.
    String text = P.Text;
    TAlignment align = taLeftJustify;
    if (!(P.Flags & SBT_NOTABPARSING)) {
        // The two-tab case is tested first because the one-tab test would also match it. With
        // SBT_NOTABPARSING the tabs stay in the text.
        if (text.startsWith(QStringLiteral("\t\t"))) {
            align = taRightJustify;
            text.remove(0, 2);
        } else if (text.startsWith(QLatin1Char('\t'))) {
            align = taCenter;
            text.remove(0, 1);
        }
    }
    c->SetFont(Font());
    c->Brush()->SetStyle(bsClear);
    // Text is inset 2 pixels on each side and centred vertically.
    DrawControlText(c, Rect(inner.Left + 2, inner.Top, inner.Right - 2, inner.Bottom), text, align, tlCenter,
                    false, true);
    c->Brush()->SetStyle(bsSolid);
}

void TStatusWindow::Paint() {
    TCanvas* c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(FBkColor == CLR_DEFAULT ? Color() : TColor(FBkColor));
    c->FillRect(client);
    if (FSimpleMode) {
        PaintPart(PartRect(0), FSimple, UINT(SB_SIMPLEID));
    } else {
        for (int i = 0; i < int(FParts.size()); ++i) {
            // Each part starts from a solid brush, whatever the previous part's drawing left
            // behind.
            c->Brush()->SetStyle(bsSolid);
            PaintPart(PartRect(i), FParts[std::size_t(i)], UINT(i));
        }
    }
    if (WindowStyle() & SBARS_SIZEGRIP) {
        // Three pairs of diagonal lines in the bottom-right corner.
        const int x = client.Right, y = client.Bottom;
        for (int k = 0; k < 3; ++k) {
            // The pairs sit 4, 8 and 12 pixels from the corner. Each pair is a highlight line one
            // pixel further out with a shadow line just inside it.
            const int d = 4 + 4 * k;
            c->Pen()->SetColor(clBtnHighlight);
            c->MoveTo(x - d - 1, y);
            c->LineTo(x, y - d - 1);
            c->Pen()->SetColor(clBtnShadow);
            c->MoveTo(x - d, y);
            c->LineTo(x, y - d);
        }
    }
}

// ---- TStatusPanel ------------------------------------------------------------------------

// The panel joins its collection only once it is complete: joining re-lays out the bar,
// which reads every panel.
TStatusPanel::TStatusPanel(TCollection* Collection) : TCollectionItem(nullptr) {
    // A panel created inside a TStatusBar's collection starts with the bar's BiDiMode.
    if (auto* bar = dynamic_cast<TStatusBar*>(Collection ? Collection->Owner() : nullptr))
        FBiDiMode = bar->BiDiMode();
    if (Collection) SetCollection(Collection);
}

void TStatusPanel::Assign(TPersistent* Source) {
    if (auto* p = dynamic_cast<TStatusPanel*>(Source)) {
        FText = p->FText;
        FWidth = p->FWidth;
        FAlignment = p->FAlignment;
        FBevel = p->FBevel;
        FStyle = p->FStyle;
        FBiDiMode = p->FBiDiMode;
        FParentBiDiMode = p->FParentBiDiMode;
        // Copies every field, then reports a single change instead of one per field.
        Changed(true);
        return;
    }
    TCollectionItem::Assign(Source);
}

String TStatusPanel::GetDisplayName() const {
    // Text-less panels fall back to the base's generic name.
    return FText.isEmpty() ? TCollectionItem::GetDisplayName() : FText;
}

void TStatusPanel::SetText(const String& Value) {
    if (Value == FText) return;
    FText = Value;
    Changed(false);
}

void TStatusPanel::SetWidth(int Value) {
    if (Value == FWidth) return;
    FWidth = Value;
    Changed(true);
}

void TStatusPanel::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Changed(false);
}

void TStatusPanel::SetBevel(TStatusPanelBevel Value) {
    if (Value == FBevel) return;
    FBevel = Value;
    Changed(false);
}

void TStatusPanel::SetStyle(TStatusPanelStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed(false);
}

void TStatusPanel::SetBiDiMode(TBiDiMode Value) {
    if (Value == FBiDiMode) return;
    FBiDiMode = Value;
    // An explicit BiDiMode detaches the panel from the bar's mode.
    FParentBiDiMode = false;
    Changed(false);
}

void TStatusPanel::SetParentBiDiMode(bool Value) {
    if (Value == FParentBiDiMode) return;
    FParentBiDiMode = Value;
    // Turning ParentBiDiMode back on copies the bar's current mode at once.
    if (Value)
        if (auto* bar = dynamic_cast<TStatusBar*>(Collection() ? Collection()->Owner() : nullptr))
            FBiDiMode = bar->BiDiMode();
    Changed(false);
}

// ---- TStatusPanels -----------------------------------------------------------------------

TStatusPanels::TStatusPanels(TStatusBar* AStatusBar)
    : TCollection(TStatusPanel::StaticClass()), FStatusBar(AStatusBar) {}

TPersistent* TStatusPanels::GetOwner() const {
    return FStatusBar;
}

void TStatusPanels::Update(TCollectionItem* Item) {
    (void)Item;
    // Any item change rebuilds every part, so the item itself is not used.
    if (FStatusBar) FStatusBar->UpdatePanels();
}

// ---- TStatusBar --------------------------------------------------------------------------

TStatusBar::TStatusBar(TComponent* AOwner) : TStatusWindow(AOwner) {
    FPanels = new TStatusPanels(this);
    SetAlign(alBottom);
    SetHeight(19);
    SetWindowStyle(WindowStyle() | SBARS_SIZEGRIP);
}

TStatusBar::~TStatusBar() {
    delete FPanels;
    FPanels = nullptr;
}

void TStatusBar::SetPanels(TStatusPanels* Value) {
    // Copies the given panels into the bar's own collection; the caller keeps Value.
    FPanels->Assign(Value);
}

void TStatusBar::CreateParams(TCreateParams& Params) {
    TStatusWindow::CreateParams(Params);
    Params.Style &= ~(SBARS_SIZEGRIP | CCS_TOP);
    // The size grip and CCS_TOP are kept exclusive: exactly one of the two is set.
    Params.Style |= FSizeGrip ? SBARS_SIZEGRIP : CCS_TOP;
}

void TStatusBar::SetSizeGrip(bool Value) {
    if (Value == FSizeGrip) return;
    FSizeGrip = Value;
    DWORD s = WindowStyle() & ~(SBARS_SIZEGRIP | CCS_TOP);
    SetWindowStyle(s | (Value ? SBARS_SIZEGRIP : CCS_TOP));
    Invalidate();
}

void TStatusBar::SetSimplePanel(bool Value) {
    if (Value == FSimplePanel) return;
    FSimplePanel = Value;
    // Simple mode goes through the same message path that any other SB_SIMPLE sender uses.
    Perform(SB_SIMPLE, Value ? 1 : 0, 0);
}

void TStatusBar::SetSimpleText(const String& Value) {
    if (Value == FSimpleText) return;
    FSimpleText = Value;
    // SB_SETTEXTW copies the text, so the buffer only needs to live through the call.
    Perform(SB_SETTEXTW, SB_SIMPLEID, reinterpret_cast<LPARAM>(FSimpleText.utf16()));
}

void TStatusBar::UpdatePanels() {
    if (!FPanels) return;
    const int count = std::min(FPanels->Count(), 256);
    if (count == 0) {
        // With no panels, a single empty part spans the whole bar.
        const int edge = -1;
        Perform(SB_SETPARTS, 1, reinterpret_cast<LPARAM>(&edge));
        Perform(SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(u""));
        return;
    }
    std::vector<int> edges(std::size_t(count), -1);
    int x = 0;
    // Edges are running sums of the widths, and the last panel keeps -1 so it reaches the right
    // edge whatever its Width. Example: widths 100, 50 and 80 give edges 100, 150 and -1.
    for (int i = 0; i < count - 1; ++i) {
        x += FPanels->Items(i)->Width();
        edges[std::size_t(i)] = x;
    }
    Perform(SB_SETPARTS, WPARAM(count), reinterpret_cast<LPARAM>(edges.data()));
    for (int i = 0; i < count; ++i) {
        TStatusPanel* p = FPanels->Items(i);
        WPARAM flags = WPARAM(i);
        if (p->Bevel() == pbNone) flags |= SBT_NOBORDERS;
        if (p->Bevel() == pbRaised) flags |= SBT_POPOUT;
        if (p->Style() == psOwnerDraw) {
            // An owner-drawn panel sends its own index as item data; Dispatch reads it back on
            // CN_DRAWITEM.
            Perform(SB_SETTEXTW, flags | SBT_OWNERDRAW, LPARAM(i));
            continue;
        }
        String text = p->Text();
        // Alignment is sent as leading tabs, which PaintPart strips off and turns back into an
        // alignment.
        if (p->Alignment() == taCenter) text.prepend(QLatin1Char('\t'));
        if (p->Alignment() == taRightJustify) text.prepend(QStringLiteral("\t\t"));
        Perform(SB_SETTEXTW, flags, reinterpret_cast<LPARAM>(text.utf16()));
    }
}

void TStatusBar::DrawPanel(TStatusPanel* Panel, const TRect& Rect) {
    OnDrawPanel.FireOrStop(this, this, Panel, Rect);
}

void TStatusBar::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_DRAWITEM) {
        const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam);
        const int index = int(dis->itemData);
        // The index from the item data is checked against the current panel count; the message is
        // answered 1 either way.
        if (index >= 0 && index < FPanels->Count()) {
            TCanvas* c = Canvas();
            // The canvas gets the bar's font and a solid brush in the bar's colour before
            // OnDrawPanel draws.
            c->SetFont(Font());
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(Color());
            DrawPanel(FPanels->Items(index), dis->rcItem);
        }
        Message.Result = 1;
        return;
    }
    TStatusWindow::Dispatch(Message);
}

// ---- published ---------------------------------------------------------------------------

ORVO_PUBLISHED(TStatusPanel) {
    P.Property("Alignment", &TStatusPanel::Alignment, &TStatusPanel::SetAlignment).Default(taLeftJustify);
    P.Property("Bevel", &TStatusPanel::Bevel, &TStatusPanel::SetBevel).Default(pbLowered);
    P.Property("BiDiMode", &TStatusPanel::BiDiMode, &TStatusPanel::SetBiDiMode);
    P.Property("ParentBiDiMode", &TStatusPanel::ParentBiDiMode, &TStatusPanel::SetParentBiDiMode)
        .Default(true);
    P.Property("Style", &TStatusPanel::Style, &TStatusPanel::SetStyle).Default(psText);
    P.Property("Text", &TStatusPanel::Text, &TStatusPanel::SetText);
    P.Property("Width", &TStatusPanel::Width, &TStatusPanel::SetWidth);
}

ORVO_PUBLISHED(TStatusBar) {
    PublishControlBasics(P);
    P.Property("Color", &TStatusBar::Color, &TStatusBar::SetColor).Type(TypeInfoTColor());
    P.Property("Panels", &TStatusBar::Panels, &TStatusBar::SetPanels);
    P.Property("SimplePanel", &TStatusBar::SimplePanel, &TStatusBar::SetSimplePanel);
    P.Property("SimpleText", &TStatusBar::SimpleText, &TStatusBar::SetSimpleText);
    P.Property("SizeGrip", &TStatusBar::SizeGrip, &TStatusBar::SetSizeGrip).Default(true);
    P.Property("OnDrawPanel", &TStatusBar::OnDrawPanel);
    P.Property("OnResize", &TStatusBar::OnResize);
}
