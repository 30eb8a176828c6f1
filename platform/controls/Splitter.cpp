/*
 * A thin bar aligned to one side of its parent that resizes the visible control aligned the same
 * way and touching it. MouseDown finds that control and works out the largest size the parent's
 * room allows. MouseMove turns the pointer's travel into a new size between MinSize and that
 * maximum. ApplySize then sets the size, either live with rsUpdate or once on MouseUp. FControl is
 * non-null only while a drag is in progress, and the move, apply and release steps all check it.
 */
#include "platform/controls/Splitter.h"

#include "platform/controls/Application.h"
#include "platform/controls/StdControlTypes.h"
#include "platform/controls/WinControl.h"
#include "platform/graphics/Canvas.h"

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TSplitter, TGraphicControl)
ORVO_IMPLEMENT_ENUM_TYPE(TResizeStyle, "rsNone", "rsLine", "rsUpdate", "rsPattern")
ORVO_IMPLEMENT_EVENT_TYPE(TCanResizeEvent)

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    // The default alLeft goes with a 3-pixel width and the horizontal-split cursor.
    SetAlign(alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
}

void TSplitter::SetBeveled(bool Value) {
    FBeveled = Value;
    Invalidate();
}

// Measures along the drag axis: height when Horizontal() holds, width otherwise.
int TSplitter::SizeOf(TControl* C) const {
    return Horizontal() ? C->Height() : C->Width();
}

// The target is the first visible sibling with the same Align whose edge exactly meets the
// splitter's facing edge. For example, an alLeft splitter at Left 120 takes an alLeft panel at
// Left 0 with Width 120. For any other Align, or when nothing meets it, there is no target.
TControl* TSplitter::FindControl() const {
    TWinControl* p = Parent();
    if (!p) return nullptr;
    for (TControl* c : p->ControlList()) {
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        switch (Align()) {
        case alLeft:
            if (c->Left() + c->Width() == Left()) return c;
            break;
        case alRight:
            if (c->Left() == Left() + Width()) return c;
            break;
        case alTop:
            if (c->Top() + c->Height() == Top()) return c;
            break;
        case alBottom:
            if (c->Top() == Top() + Height()) return c;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

// Runs under the opener rule, as OnMoved does: the splitter freed under it, the drag goes no
// further with it.
bool TSplitter::CanResize(int& NewSize) {
    bool accept = true;
    OnCanResize.FireOrStop(this, this, NewSize, accept);
    return accept;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft) return;
    FControl = FindControl();
    FDownPos = Point(X, Y);
    if (!FControl) return;
    // The room left by every other control aligned across the same axis.
    TWinControl* p = Parent();
    const bool horizontal = Horizontal();
    // Starts from the client extent less MinSize. The loop also subtracts the splitter itself and
    // the target, and the target's size is then added back because it is the size that changes.
    // Example: client width 500, MinSize 30, left panel 120 and splitter 3 give 500 - 30 - 123 +
    // 120 = 467.
    FMaxSize = (horizontal ? p->ClientHeight() : p->ClientWidth()) - FMinSize;
    for (TControl* c : p->ControlList()) {
        if (!c->Visible()) continue;
        if (horizontal ? (c->Align() == alTop || c->Align() == alBottom)
                       : (c->Align() == alLeft || c->Align() == alRight))
            FMaxSize -= SizeOf(c);
    }
    FMaxSize += SizeOf(FControl);
    FOldSize = FNewSize = SizeOf(FControl);
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FControl) return;
    int delta = 0;
    switch (Align()) {
    case alLeft:
        delta = X - FDownPos.X;
        break;
    case alRight:
        delta = FDownPos.X - X;
        break;
    case alTop:
        delta = Y - FDownPos.Y;
        break;
    case alBottom:
        delta = FDownPos.Y - Y;
        break;
    default:
        return;
    }
    // The live size is the control's, so with rsUpdate each move counts from where the
    // splitter now is.
    const int base = FResizeStyle == rsUpdate ? SizeOf(FControl) : FOldSize;
    int size = base + delta;
    // The upper bound never falls below MinSize, so a crowded parent still gives std::clamp a
    // valid range. Example: base 120 with delta -100 gives 20, which is raised to 30.
    size = std::clamp(size, FMinSize, std::max(FMinSize, FMaxSize));
    // An OnCanResize handler may rewrite the size or refuse it; a refusal leaves FNewSize at its
    // last accepted value.
    if (!CanResize(size)) return;
    // With AutoSnap, reaching MinSize collapses the control to 0 instead of stopping there.
    if (FAutoSnap && size <= FMinSize) size = 0;
    FNewSize = std::max(0, size);
    if (FResizeStyle == rsUpdate) ApplySize();
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && FControl) {
        ApplySize();
        FControl = nullptr;
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
}

void TSplitter::ApplySize() {
    // Nothing happens without a target or when the size is unchanged, so a click without a drag
    // fires no OnMoved.
    if (!FControl || FNewSize == SizeOf(FControl)) return;
    TWinControl* p = Parent();
    // Alignment is held off while the bounds change, so the parent lays out once, in the Realign
    // below.
    p->DisableAlign();
    switch (Align()) {
    case alLeft:
        FControl->SetWidth(FNewSize);
        break;
    case alRight:
        // For a right- or bottom-aligned control the outer edge stays where it is and the inner
        // edge moves. Example: Left 380, Width 120 and a new size of 150 give Left 350.
        FControl->SetBounds(FControl->Left() + FControl->Width() - FNewSize, FControl->Top(), FNewSize,
                            FControl->Height());
        break;
    case alTop:
        FControl->SetHeight(FNewSize);
        break;
    case alBottom:
        FControl->SetBounds(FControl->Left(), FControl->Top() + FControl->Height() - FNewSize,
                            FControl->Width(), FNewSize);
        break;
    default:
        break;
    }
    p->EnableAlign();
    p->Realign();
    p->Update();
    OnMoved.FireOrStop(this, this);
}

void TSplitter::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    if (FBeveled && r.Width() > 1 && r.Height() > 1) Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
}

ORVO_PUBLISHED(TSplitter) {
    P.Property("Align", &TSplitter::Align, &TSplitter::SetAlign).Default(alLeft);
    P.Property("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap).Default(true);
    P.Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false);
    P.Property("Color", &TSplitter::Color, &TSplitter::SetColor).Type(TypeInfoTColor());
    P.Property("Cursor", &TSplitter::Cursor, &TSplitter::SetCursor);
    P.Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30);
    P.Property("ParentColor", &TSplitter::ParentColor, &TSplitter::SetParentColor);
    P.Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle).Default(rsPattern);
    P.Property("Visible", &TSplitter::Visible, &TSplitter::SetVisible).Default(true);
    P.Property("OnCanResize", &TSplitter::OnCanResize);
    P.Property("OnMoved", &TSplitter::OnMoved);
}
