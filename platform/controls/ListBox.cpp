/*
 * Implements the list box. The items live in FItemList inside TCustomListBox, and TListBoxStrings
 * is the TStrings view handed out as Items; its edits go to InsertItem, DeleteItem, ClearItems or
 * straight into the private fields. Item edits ask for the window through RequireWindow, then
 * shift FItemIndex and FCaret and call ItemsChanged. ItemsChanged clamps the caret and top row,
 * forgets the measured width and repaints. In single selection FItemIndex is the selected item and
 * the Selected flags mirror it. In multiple selection FCaret is the focused row and FAnchor the
 * start of a Shift range. Mouse and key input go through UserMoveTo, which fires OnClick only when
 * the selection really changed.
 */
#include "platform/controls/ListBox.h"

#include "platform/classes/StringList.h"
#include "platform/controls/ItemListOrder.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

ORVO_IMPLEMENT_CLASS(TCustomListBox, TCustomControl)
ORVO_IMPLEMENT_CLASS(TListBox, TCustomListBox)
ORVO_IMPLEMENT_EVENT_TYPE(TDrawItemEvent)
ORVO_IMPLEMENT_ENUM_TYPE(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual",
                         "lbVirtualOwnerDraw")

namespace platform::detail {

// The items of a list box: a view of the control's own list.
class TListBoxStrings : public TStrings {
    ORVO_CLASS(TListBoxStrings, TStrings)
public:
    // FList is the list box being viewed; the view does not own it.
    explicit TListBoxStrings(TCustomListBox* AList = nullptr) : FList(AList) {}
    int Add(const String& S) override { return AddObject(S, nullptr); }
    int AddObject(const String& S, TObject* AObject) override {
        // Appending passes -1; a sorted list box puts the item at its sorted place, and the index
        // it landed at is returned.
        return FList->InsertItem(-1, S, AObject, FList->Sorted());
    }
    void Clear() override { FList->ClearItems(); }
    void Delete(int Index) override { FList->DeleteItem(Index); }
    void Insert(int Index, const String& S) override { InsertObject(Index, S, nullptr); }
    void InsertObject(int Index, const String& S, TObject* AObject) override {
        // Insertion at an explicit index never sorts, even in a sorted list box.
        FList->InsertItem(Index, S, AObject, false);
    }
    void Exchange(int Index1, int Index2) override {
        FList->CheckIndex(Index1);
        FList->CheckIndex(Index2);
        FList->RequireWindow();
        // Whole items are swapped, with their objects, Selected flags and states; ItemIndex
        // follows its item, but the caret stays on its row.
        std::swap(FList->FItemList[std::size_t(Index1)], FList->FItemList[std::size_t(Index2)]);
        if (FList->FItemIndex == Index1)
            FList->FItemIndex = Index2;
        else if (FList->FItemIndex == Index2)
            FList->FItemIndex = Index1;
        FList->ItemsChanged();
    }

protected:
    String Get(int Index) const override {
        FList->CheckIndex(Index);
        return FList->FItemList[std::size_t(Index)].Text;
    }
    int GetCount() const override { return FList->Count(); }
    TObject* GetObject(int Index) const override {
        FList->CheckIndex(Index);
        return FList->FItemList[std::size_t(Index)].Object;
    }
    // Replaces the text in place: the item keeps its object, selection and state.
    void Put(int Index, const String& S) override {
        FList->CheckIndex(Index);
        FList->RequireWindow();
        FList->FItemList[std::size_t(Index)].Text = S;
        FList->ItemsChanged();
    }
    void PutObject(int Index, TObject* AObject) override {
        FList->CheckIndex(Index);
        FList->RequireWindow();
        // No ItemsChanged here, so setting an object neither repaints nor measures the rows again.
        FList->FItemList[std::size_t(Index)].Object = AObject;
    }
    void SetUpdateState(bool Updating) override {
        // Only the end of an update refreshes the list; the edits made during it still refresh on
        // their own.
        if (!Updating) FList->ItemsChanged();
    }

private:
    TCustomListBox* FList;
};
ORVO_IMPLEMENT_CLASS(TListBoxStrings, TStrings)

} // namespace platform::detail

// ---- TCustomListBox ----------------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FBars(
                                  this, 8, [this] { return ScrollState(); },
                                  [this](int Top, int Left) {
                                      // Called by the scroll bars; neither value is clamped here,
                                      // and LeftPos clamps the horizontal offset when it is read.
                                      FTopIndex = Top;
                                      FLeft = Left;
                                      Invalidate();
                                  },
                                  [this] { Invalidate(); }) {
    // OnClick comes from selection changes, not from every click.
    FControlStyle = {csCaptureMouse, csDoubleClicks, csSetCaption};
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    // The view is owned by the list box and deleted in its destructor.
    FItems = new platform::detail::TListBoxStrings(this);
}

TCustomListBox::~TCustomListBox() {
    delete FItems;
}

void TCustomListBox::SetItems(TStrings* Value) {
    // FItems itself is never replaced; Value's strings are assigned into the existing view.
    FItems->Assign(Value);
}

void TCustomListBox::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}

void TCustomListBox::RequireWindow() {
    // While loading or destroying no window is asked for, so streamed-in items and the final
    // teardown work without a parent.
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    HandleNeeded();
}

int TCustomListBox::InsertItem(int Index, const String& S, TObject* AObject, bool Sorted) {
    RequireWindow();
    // -1 means append, at the sorted place when Sorted is passed; any other negative index, or one
    // past Count, raises EListError, while Count itself is allowed.
    if (Index == -1) {
        Index = Count();
        if (Sorted) Index = platform::detail::SortedInsertIndex(FItemList, S);
    } else if (Index < 0 || Index > Count()) {
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    }
    Item item;
    item.Text = S;
    item.Object = AObject;
    FItemList.insert(FItemList.begin() + Index, item);
    // While loading, ItemIndex is the stored value and refers to the final list.
    const bool loading = ComponentState().Contains(csLoading);
    // The selection follows its item: with ItemIndex 3, inserting at 2 or at 3 makes it 4, and
    // inserting at 5 leaves it at 3.
    if (FItemIndex >= Index && !loading) ++FItemIndex;
    // The caret moves with its item too, except for the first item of an empty list, where the
    // caret stays 0 on it.
    if (FCaret > Index || (FCaret == Index && Count() > 1)) ++FCaret;
    ItemsChanged();
    return Index;
}

void TCustomListBox::DeleteItem(int Index) {
    CheckIndex(Index);
    RequireWindow();
    FItemList.erase(FItemList.begin() + Index);
    // Deleting the selected item selects nothing; items after it move down one.
    if (!ComponentState().Contains(csLoading)) {
        if (FItemIndex == Index)
            FItemIndex = -1;
        else if (FItemIndex > Index)
            --FItemIndex;
    }
    // A caret on the deleted row stays, now on the next item; ItemsChanged pulls it back when it
    // was on the last one.
    if (FCaret > Index) --FCaret;
    ItemsChanged();
}

void TCustomListBox::ClearItems() {
    RequireWindow();
    FItemList.clear();
    if (!ComponentState().Contains(csLoading)) FItemIndex = -1;
    FCaret = FAnchor = FTopIndex = FLeft = 0;
    ItemsChanged();
}

void TCustomListBox::ItemsChanged() {
    // The upper bound is never below 0, so an empty list leaves caret and top row at 0.
    FCaret = std::clamp(FCaret, 0, std::max(0, Count() - 1));
    FTopIndex = std::clamp(FTopIndex, 0, std::max(0, Count() - 1));
    // -1 marks the widest-row width as stale; ContentWidth measures it again on the next call.
    FContentWidth = -1;
    Invalidate();
}

void TCustomListBox::SortItems() {
    // The returned order maps old positions to new ones, so the selection and caret are carried to
    // where their items went.
    const std::vector<int> order = platform::detail::SortItemList(FItemList);
    // While loading, ItemIndex already refers to the sorted list.
    if (!ComponentState().Contains(csLoading))
        FItemIndex = platform::detail::SortedPosition(order, FItemIndex);
    // A negative mapped position puts the caret at 0.
    FCaret = std::max(0, platform::detail::SortedPosition(order, FCaret));
    ItemsChanged();
}

void TCustomListBox::Clear() {
    FItems->Clear();
}

void TCustomListBox::AddItem(const String& Item, TObject* AObject) {
    FItems->AddObject(Item, AObject);
}

void TCustomListBox::Loaded() {
    TCustomControl::Loaded();
    // Sorting and the check of the stored ItemIndex wait until every item is loaded; then a single
    // selection gets its Selected flag.
    if (FSorted) SortItems();
    if (FItemIndex < -1 || FItemIndex >= Count()) FItemIndex = -1;
    if (!FMultiSelect && FItemIndex >= 0) SelectOnly(FItemIndex);
}

// ---- selection ---------------------------------------------------------------------------

int TCustomListBox::ItemIndex() const {
    // With multiple selection ItemIndex reports the caret, or -1 for an empty list.
    if (FMultiSelect) return Count() > 0 ? FCaret : -1;
    return FItemIndex;
}

void TCustomListBox::SelectOnly(int Index) {
    for (int i = 0; i < Count(); ++i)
        FItemList[std::size_t(i)].Selected = i == Index;
}

void TCustomListBox::SetItemIndex(int Value) {
    // During loading the value is stored unchecked, and Loaded validates it.
    if (ComponentState().Contains(csLoading)) {
        FItemIndex = Value;
        return;
    }
    // With multiple selection -1 changes nothing; in single selection it deselects everything.
    if (Value < -1 || Value >= Count()) Value = -1;
    if (FMultiSelect) {
        if (Value >= 0) {
            FCaret = FAnchor = Value;
            MakeVisible(Value);
        }
    } else {
        FItemIndex = Value;
        SelectOnly(Value);
        if (Value >= 0) {
            FCaret = FAnchor = Value;
            MakeVisible(Value);
        }
    }
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
    if (Value == FMultiSelect) return;
    FMultiSelect = Value;
    if (!Value) {
        // Back to a single selection: the focused item stays selected when it was.
        const int keep = FCaret < Count() && FItemList[std::size_t(FCaret)].Selected ? FCaret : -1;
        FItemIndex = keep;
        SelectOnly(keep);
    }
    Invalidate();
}

bool TCustomListBox::Selected(int Index) const {
    CheckIndex(Index);
    return FItemList[std::size_t(Index)].Selected;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
    CheckIndex(Index);
    // Multiple selection just sets the flag. Single selection selects the item exclusively on
    // true, and on false deselects only when it is the selected item.
    if (FMultiSelect) {
        FItemList[std::size_t(Index)].Selected = Value;
    } else if (Value) {
        FItemIndex = Index;
        SelectOnly(Index);
        FCaret = Index;
    } else if (FItemIndex == Index) {
        FItemIndex = -1;
        SelectOnly(-1);
    }
    Invalidate();
}

int TCustomListBox::SelCount() const {
    // -1 tells a single-selection list from one with no items selected.
    if (!FMultiSelect) return -1;
    return int(std::count_if(FItemList.begin(), FItemList.end(), [](const Item& i) { return i.Selected; }));
}

void TCustomListBox::ClearSelection() {
    SelectOnly(-1);
    // With multiple selection FItemIndex is left as it is; ItemIndex does not read it there.
    if (!FMultiSelect) FItemIndex = -1;
    Invalidate();
}

void TCustomListBox::SelectAll() {
    // A single-selection list ignores SelectAll.
    if (!FMultiSelect) return;
    for (Item& i : FItemList)
        i.Selected = true;
    Invalidate();
}

void TCustomListBox::DeleteSelected() {
    if (FMultiSelect) {
        // Walking backwards keeps the indices still to be visited valid, and each deletion goes
        // through the items' normal path.
        for (int i = Count() - 1; i >= 0; --i)
            if (FItemList[std::size_t(i)].Selected) FItems->Delete(i);
    } else if (FItemIndex >= 0) {
        FItems->Delete(FItemIndex);
    }
}

void TCustomListBox::SetSorted(bool Value) {
    if (Value == FSorted) return;
    FSorted = Value;
    // Turning Sorted off keeps the current order; turning it on while loading leaves the sorting
    // to Loaded.
    if (Value && !ComponentState().Contains(csLoading)) SortItems();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    FStyle = Value;
    FContentWidth = -1;
    Invalidate();
}

int TCustomListBox::ItemHeight() const {
    // Owner-drawn styles use the height that was set; lbStandard measures the font on a 1x1 bitmap
    // each time it is asked.
    if (FStyle != lbStandard) return FItemHeight;
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(Font());
    return measure.Canvas()->TextHeight(QStringLiteral("Wg"));
}

void TCustomListBox::SetItemHeight(int Value) {
    // Zero and negative heights are ignored.
    if (Value <= 0) return;
    FItemHeight = Value;
    Invalidate();
}

void TCustomListBox::SetTopIndex(int Value) {
    // The last item may become the top row, leaving the area below it empty.
    Value = std::clamp(Value, 0, std::max(0, Count() - 1));
    if (Value == FTopIndex) return;
    FTopIndex = Value;
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    // Any value other than bsNone becomes bsSingle.
    FBorderStyle = Value == bsNone ? bsNone : bsSingle;
    Invalidate();
}

// ---- geometry ----------------------------------------------------------------------------

int TCustomListBox::ItemWidth(TCanvas* Measure, int Index) const {
    // Owner-drawn rows report no width, so they get no horizontal scrolling unless a descendant
    // measures them.
    if (FStyle != lbStandard) return 0;
    // The text starts 2 pixels in; as much again after it.
    return Measure->TextWidth(FItemList[std::size_t(Index)].Text) + 4;
}

int TCustomListBox::ContentWidth() const {
    // FContentWidth is mutable so this const getter can cache its measure.
    if (FContentWidth < 0) {
        TBitmap measure(1, 1);
        measure.Canvas()->SetFont(Font());
        int widest = 0;
        for (int i = 0; i < Count(); ++i)
            widest = std::max(widest, ItemWidth(measure.Canvas(), i));
        FContentWidth = widest;
    }
    return FContentWidth;
}

platform::detail::ListBars TCustomListBox::Bars() const {
    return platform::detail::PlaceListBars(platform::detail::InsideListBorder(ClientRect(), FBorderStyle),
                                           Count(), ItemHeight(), ContentWidth());
}

TRect TCustomListBox::RowsRect() const {
    return platform::detail::RowsArea(platform::detail::InsideListBorder(ClientRect(), FBorderStyle), Bars());
}

platform::detail::ScrollRows TCustomListBox::ScrollState() const {
    const platform::detail::ListBars bars = Bars();
    return {bars,
            {Count(), VisibleRows(), FTopIndex},
            {ContentWidth(), RowsRect().Width(), LeftPos()},
            Enabled()};
}

int TCustomListBox::LeftPos() const {
    // Example: a widest row of 300 in a 200-pixel rows area keeps the offset between 0 and 100.
    return std::clamp(FLeft, 0, std::max(0, ContentWidth() - RowsRect().Width()));
}

int TCustomListBox::VisibleRows() const {
    // At least one row counts as visible even when the area is shorter than a row; a 90-pixel area
    // with 16-pixel rows gives 5.
    return std::max(1, RowsRect().Height() / std::max(1, ItemHeight()));
}

TRect TCustomListBox::ItemRect(int Index) {
    if (Index < 0 || Index >= Count()) return {};
    const TRect rows = RowsRect();
    const int h = ItemHeight();
    // Rows above the top row get rectangles above the area.
    const int top = rows.Top + (Index - FTopIndex) * h;
    // Scrolled to the left, the row starts before the area and still reaches its right edge.
    return Rect(rows.Left - LeftPos(), top, rows.Right, top + h);
}

int TCustomListBox::ItemAtPos(const TPoint& Pos, bool Existing) {
    const TRect rows = RowsRect();
    if (Pos.X >= rows.Left && Pos.X < rows.Right && Pos.Y >= rows.Top && Pos.Y < rows.Bottom) {
        // Example: rows starting at Y 2, 16-pixel rows and Y 40 give (40 - 2) / 16 = 2, the item
        // two below the top row.
        const int index = FTopIndex + (Pos.Y - rows.Top) / std::max(1, ItemHeight());
        if (index < Count()) return index;
    }
    // A point outside the rows area is treated the same as one past the last item.
    return Existing ? -1 : Count();
}

void TCustomListBox::MakeVisible(int Index) {
    if (Index < 0) return;
    // The list scrolls as little as needed: top row 0, 5 visible rows and Index 7 give top row 3.
    if (Index < FTopIndex)
        FTopIndex = Index;
    else if (Index >= FTopIndex + VisibleRows())
        FTopIndex = Index - VisibleRows() + 1;
}

// ---- painting ----------------------------------------------------------------------------

void TCustomListBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // An owner-drawn style with a handler leaves the whole row, background included, to the
    // handler; without one the row is drawn as standard text.
    if (FStyle != lbStandard && OnDrawItem) {
        OnDrawItem.FireOrStop(this, this, Index, Rect, State);
        return;
    }
    TCanvas* c = Canvas();
    // The brush and font colours were already chosen by Paint for this row's state.
    c->FillRect(Rect);
    if (Index >= 0 && Index < Count())
        c->TextOut(Rect.Left + 2, Rect.Top, FItemList[std::size_t(Index)].Text);
}

void TCustomListBox::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    if (FBorderStyle == bsSingle) {
        // Two one-pixel frames give the sunken border.
        Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(c, r, cl3DDkShadow, cl3DLight, 1);
    }
    const TRect rows = RowsRect();
    const bool focused = Focused();
    const int save = SaveDC(c->Handle());
    // Clipping to the rows keeps partly shown rows and scrolled text off the border and the scroll
    // bars.
    IntersectClipRect(c->Handle(), rows.Left, rows.Top, rows.Right, rows.Bottom);
    for (int i = FTopIndex; i < Count(); ++i) {
        const TRect ir = ItemRect(i);
        // Drawing stops at the first row that starts below the area.
        if (ir.Top >= rows.Bottom) break;
        const Item& item = FItemList[std::size_t(i)];
        TOwnerDrawState state;
        if (item.Selected) state << odSelected;
        // The focus rectangle goes on the caret with multiple selection and on the selected item
        // with single selection.
        if (focused && i == (FMultiSelect ? FCaret : FItemIndex)) state << odFocused;
        if (!Enabled() || !item.Enabled) state << odDisabled;
        // The font and brush are set again for every row, since DrawItem or its handler may change
        // them.
        c->SetFont(Font());
        c->Brush()->SetStyle(bsSolid);
        if (state.Contains(odSelected)) {
            c->Brush()->SetColor(clHighlight);
            c->Font()->SetColor(clHighlightText);
        } else {
            c->Brush()->SetColor(Color());
            if (state.Contains(odDisabled)) c->Font()->SetColor(clGrayText);
        }
        DrawItem(i, ir, state);
        if (state.Contains(odFocused)) c->DrawFocusRect(ir);
    }
    // A focused list with nothing selected shows the focus on its current row.
    if (focused && Count() > 0 && !FMultiSelect && FItemIndex < 0 && FCaret >= FTopIndex)
        c->DrawFocusRect(ItemRect(FCaret));
    // The clipping is undone before the scroll bars paint, so they are drawn outside the rows
    // area.
    RestoreDC(c->Handle(), save);
    FBars.Paint(c, ScrollState());
}

// ---- input -------------------------------------------------------------------------------

void TCustomListBox::UserMoveTo(int Index, TShiftState Shift) {
    if (Count() == 0) return;
    Index = std::clamp(Index, 0, Count() - 1);
    // The flags from before the move are kept so that OnClick can fire only on a real change.
    std::vector<bool> before;
    before.reserve(FItemList.size());
    for (const Item& i : FItemList)
        before.push_back(i.Selected);
    const int oldIndex = FItemIndex;
    if (!FMultiSelect) {
        FItemIndex = Index;
        SelectOnly(Index);
        FAnchor = Index;
    } else if (Shift.Contains(ssShift)) {
        // Shift selects from the anchor to Index, adding to the other items with Ctrl and clearing
        // them without; the anchor stays put.
        const int lo = std::min(FAnchor, Index), hi = std::max(FAnchor, Index);
        for (int i = 0; i < Count(); ++i)
            if (i >= lo && i <= hi)
                FItemList[std::size_t(i)].Selected = true;
            else if (!Shift.Contains(ssCtrl))
                FItemList[std::size_t(i)].Selected = false;
    } else if (Shift.Contains(ssCtrl)) {
        // Ctrl alone moves the caret and anchor but not the selection, so no OnClick.
        FAnchor = Index;
    } else {
        SelectOnly(Index);
        FAnchor = Index;
    }
    FCaret = Index;
    MakeVisible(Index);
    Invalidate();
    bool changed = oldIndex != FItemIndex;
    for (std::size_t i = 0; i < FItemList.size() && !changed; ++i)
        changed = before[i] != FItemList[i].Selected;
    if (changed) Click();
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // The scroll bars get the press first, and a press they take selects nothing.
    if (FBars.MouseDown(Button, Point(X, Y))) {
        // A bar took the press.
    } else if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        const int index = ItemAtPos(Point(X, Y), true);
        if (index >= 0) {
            FTracking = true;
            // Ctrl+click always fires OnClick, since the toggle always changes a flag.
            if (FMultiSelect && Shift.Contains(ssCtrl) && !Shift.Contains(ssShift)) {
                // Ctrl+click toggles the item.
                FItemList[std::size_t(index)].Selected = !FItemList[std::size_t(index)].Selected;
                FCaret = FAnchor = index;
                Invalidate();
                Click();
            } else {
                UserMoveTo(index, Shift);
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
    if (FBars.MouseMove(Point(X, Y))) {
        // A dragged thumb moved the rows.
    } else if (FTracking) {
        const TRect rows = RowsRect();
        const int h = std::max(1, ItemHeight());
        // Dragging above the area aims at the row before the top one and below it past the last
        // visible row, so MakeVisible scrolls while tracking. With multiple selection the drag
        // extends a range from the anchor, as Shift would.
        const int index = Y < rows.Top ? FTopIndex - 1 : FTopIndex + (Y - rows.Top) / h;
        if (Count() > 0) {
            const int target = std::clamp(index, 0, Count() - 1);
            if (target != FCaret) UserMoveTo(target, FMultiSelect ? TShiftState{ssShift} : TShiftState{});
        }
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) FTracking = false;
    FBars.MouseUp(Button);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomListBox::DblClick() {
    // A fast second press on a scroll bar is no double click.
    if (!FBars.PressOnBar()) TCustomControl::DblClick();
}

void TCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // A handler in the base class may clear Key to stop the list from acting on it.
    if (Key == 0 || Count() == 0) return;
    // -1 means nothing is selected in single selection, so Up and Down both go to the first item.
    const int from = FMultiSelect ? FCaret : (FItemIndex < 0 ? -1 : FItemIndex);
    // A page keeps one row of overlap: 6 visible rows move 5. UserMoveTo clamps targets past
    // either end.
    const int page = std::max(1, VisibleRows() - 1);
    int target;
    switch (Key) {
    case VK_UP:
        target = from < 0 ? 0 : from - 1;
        break;
    case VK_DOWN:
        target = from + 1;
        break;
    case VK_PRIOR:
        target = from - page;
        break;
    case VK_NEXT:
        // Page Down from no selection counts from the first item.
        target = std::max(0, from) + page;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    default:
        return;
    }
    UserMoveTo(target, Shift);
    // Clearing Key marks it as handled.
    Key = 0;
}

void TCustomListBox::KeyPress(QChar& Key) {
    TCustomControl::KeyPress(Key);
    if (Key.isNull() || Count() == 0) return;
    // Space toggles the caret's item with multiple selection, and fires OnClick.
    if (FMultiSelect && Key == QLatin1Char(' ')) {
        Item& item = FItemList[std::size_t(FCaret)];
        item.Selected = !item.Selected;
        Invalidate();
        Click();
        return;
    }
    // Control characters never search the items.
    if (Key.unicode() < 32) return;
    // A typed character moves to the next item starting with it.
    const int from = FMultiSelect ? FCaret : FItemIndex;
    const int i = platform::detail::FindItemPrefix(FItemList, String(Key), from);
    // The empty shift makes a multiple selection select just the found item.
    if (i >= 0) UserMoveTo(i, {});
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // Three rows per notch, as the system scrolls lists.
    SetTopIndex(
        std::clamp(FTopIndex - WheelDelta / WHEEL_DELTA * 3, 0, std::max(0, Count() - VisibleRows())));
    return true;
}

void TCustomListBox::DoEnter() {
    // Gaining or losing focus repaints to show or hide the focus rectangle.
    Invalidate();
    TCustomControl::DoEnter();
}

void TCustomListBox::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

void TCustomListBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The list takes arrows and typed characters itself instead of leaving them to dialog
        // navigation; the base class does not see this message.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_FONTCHANGED:
        // A new font changes every row's width, so it is measured again.
        FContentWidth = -1;
        Invalidate();
        break;
    case CM_COLORCHANGED:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

// ---- published ---------------------------------------------------------------------------

ORVO_PUBLISHED(TListBox) {
    using T = TListBox;
    PublishWinControlBasics(P);
    P.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor());
    P.Property("ItemHeight", &T::ItemHeight, &T::SetItemHeight);
    P.Property("ItemIndex", &T::ItemIndex, &T::SetItemIndex).Default(-1);
    P.Property("Items", &T::Items, &T::SetItems);
    P.Property("MultiSelect", &T::MultiSelect, &T::SetMultiSelect).Default(false);
    P.Property("Sorted", &T::Sorted, &T::SetSorted).Default(false);
    P.Property("Style", &T::Style, &T::SetStyle).Default(lbStandard);
    P.Property("OnDrawItem", &T::OnDrawItem);
}
