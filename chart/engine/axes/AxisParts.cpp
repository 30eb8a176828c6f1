// The parts an axis owns: the title, the axis line pen, the grid pen and the label items.
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HitTests.h"

ORVO_IMPLEMENT_CLASS(TChartAxisTitle, TTeeCustomShape)
ORVO_IMPLEMENT_CLASS(TChartAxisPen, TChartPen)
ORVO_IMPLEMENT_CLASS(TAxisGridPen, TDottedGrayPen)
ORVO_IMPLEMENT_CLASS(TAxisItem, TTeeCustomShape)
ORVO_IMPLEMENT_CLASS(TAxisItems, TObject)

// ---- title ---------------------------------------------------------------------------------------

TChartAxisTitle::TChartAxisTitle(TCustomTeePanel* AOwner) : TTeeCustomShape(AOwner) {
    // The title starts transparent, and DefaultTransparent is given the same value.
    DefaultTransparent = true;
    SetTransparent(true);
}

// The angle and caption are copied only when Source is also a title. Any other source still passes
// through the shape's own Assign, which copies the common frame settings.
void TChartAxisTitle::Assign(TPersistent* Source) {
    if (auto* t = dynamic_cast<TChartAxisTitle*>(Source)) {
        FAngle = t->FAngle;
        FCaption = t->FCaption;
    }
    TTeeCustomShape::Assign(Source);
}

void TChartAxisTitle::SetAngle(int Value) {
    // C++ % keeps the sign of its left operand. So 370 is stored as 10, 720 as 0 and -30 as -30.
    // SetAndRepaint then stores the result and repaints.
    SetAndRepaint(FAngle, Value % 360);
}

void TChartAxisTitle::SetCaption(const String& Value) {
    SetAndRepaint(FCaption, Value);
}

bool TChartAxisTitle::Clicked(int x, int y) {
    // A hidden title, or one with no caption, is never hit, whatever its bounds hold.
    if (!Visible() || FCaption.isEmpty()) return false;
    const TPoint p{x, y};
    // An unturned title is hit inside ShapeBounds, with all four edges counted as inside.
    if (FAngle == 0)
        return x >= ShapeBounds.Left && x <= ShapeBounds.Right && y >= ShapeBounds.Top &&
               y <= ShapeBounds.Bottom;
    TFourPoints corners;
    // A turned title is hit inside the four corners of ShapeBounds turned by FAngle, tested as a
    // polygon.
    RectToFourPoints(ShapeBounds, FAngle, corners);
    return PointInPolygon(p, corners);
}

// ---- pens ----------------------------------------------------------------------------------------

TChartAxisPen::TChartAxisPen(TNotifyEvent OnChangeEvent) : TChartPen(OnChangeEvent) {
    // Every axis line pen starts two pixels wide. Assign can later replace this width.
    SetWidth(2);
}

void TChartAxisPen::Assign(TPersistent* Source) {
    if (auto* p = dynamic_cast<TChartAxisPen*>(Source)) FLineMode = p->FLineMode;
    TChartPen::Assign(Source);
}

void TChartAxisPen::SetLineMode(TPenLineMode Value) {
    // Returning on an equal value keeps Changed, and with it the owner's repaint, from running for
    // a setting that did not move.
    if (FLineMode == Value) return;
    FLineMode = Value;
    Changed();
}

TAxisGridPen::TAxisGridPen(TNotifyEvent OnChangeEvent) : TDottedGrayPen(OnChangeEvent) {}

void TAxisGridPen::Assign(TPersistent* Source) {
    // Centering, DrawEvery and the Z position are copied only from another grid pen. The dotted
    // grey pen settings are copied for any source.
    if (auto* p = dynamic_cast<TAxisGridPen*>(Source)) {
        FCentered = p->FCentered;
        FDrawEvery = p->FDrawEvery;
        FZ = p->FZ;
    }
    TDottedGrayPen::Assign(Source);
}

void TAxisGridPen::SetCentered(bool Value) {
    if (FCentered == Value) return;
    FCentered = Value;
    Changed();
}

void TAxisGridPen::SetDrawEvery(int Value) {
    if (FDrawEvery == Value) return;
    FDrawEvery = Value;
    Changed();
}

void TAxisGridPen::SetZPosition(double Value) {
    if (FZ == Value) return;
    FZ = Value;
    Changed();
}

// ---- label items ---------------------------------------------------------------------------------

const Int64 TAxisItem::PartsBytes = 1024;

// Like the title, a label item starts transparent, with DefaultTransparent matching.
TAxisItem::TAxisItem(TCustomTeePanel* AOwner) : TTeeCustomShape(AOwner) {
    DefaultTransparent = true;
    SetTransparent(true);
}

void TAxisItem::Assign(TPersistent* Source) {
    if (auto* i = dynamic_cast<TAxisItem*>(Source)) {
        FValue = i->FValue;
        FText = i->FText;
    }
    TTeeCustomShape::Assign(Source);
}

void TAxisItem::SetValue(double Value) {
    SetAndRepaint(FValue, Value);
}

void TAxisItem::SetText(const String& Value) {
    SetAndRepaint(FText, Value);
}

TAxisItems::TAxisItems(TChartAxis* Axis) : IAxis(Axis) {
    // The label format draws on the axis's chart, or on no panel when the items have no axis.
    FFormat = new TTeeShape(Axis ? Axis->ParentChart() : nullptr);
    FFormat->DefaultTransparent = true;
    FFormat->SetTransparent(true);
}

TAxisItems::~TAxisItems() {
    // The items are freed before the format, which none of them refers to.
    Clear();
    delete FFormat;
}

void TAxisItems::SetParent(TCustomTeePanel* Panel) {
    FFormat->SetParent(Panel);
    for (TAxisItem* item : FItems)
        item->SetParent(Panel);
}

void TAxisItems::Assign(TAxisItems* Source) {
    CopyFrom(Source);
}

void TAxisItems::CopyFrom(TAxisItems* Source) {
    // A copy from itself returns at once, because Clear would otherwise free the very items it is
    // about to read.
    if (!Source || Source == this) return;
    FFormat->Assign(Source->FFormat);
    // Clear does not reset FAuto. Each Add clears it, so copying a non-empty Source leaves this
    // list non-automatic, while an empty Source leaves Auto as it was.
    Clear();
    for (TAxisItem* item : Source->FItems)
        Add(item->Value(), item->Text());
}

TAxisItem* TAxisItems::Add(double Value) {
    return Add(Value, String());
}

TAxisItem* TAxisItems::Add(double Value, const String& Text) {
    // A label is made here, not through its class: within a load it takes from the budget what
    // it allocates (its shape's parts, its text, its place in the list), as a part made through
    // its class does, so that a file of a million labels is refused, not held.
    platform::detail::TakeMadeBytes(platform::detail::madeBytes<TAxisItem>() + Int64(Text.size()) * 2);
    auto* item = new TAxisItem(IAxis ? IAxis->ParentChart() : nullptr);
    // The back link lets an item find the list that owns it.
    item->IAxisItems = this;
    item->SetValue(Value);
    item->SetText(Text);
    FItems.push_back(item);
    // Any added item turns the list into fixed labels: from now on its items are the labels.
    FAuto = false;
    return item;
}

void TAxisItems::Clear() {
    for (TAxisItem* item : FItems)
        delete item;
    FItems.clear();
    // Clearing repaints the axis's chart, when there is one.
    if (IAxis && IAxis->ParentChart()) IAxis->ParentChart()->Invalidate();
}

TAxisItem* TAxisItems::Item(int Index) const {
    return Index >= 0 && Index < Count() ? FItems[size_t(Index)] : nullptr;
}

bool TAxisItems::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return false;
    // The item is freed before its slot is erased, so the pointer is still read from a valid
    // index.
    delete FItems[size_t(Index)];
    FItems.erase(FItems.begin() + Index);
    return true;
}
