/*
 * Implements a drop-down combo box on Qt widgets: TCustomCombo keeps the items, the selected index
 * and, for editable styles, its own edit text with caret and anchor, and it paints both the closed
 * box and the dropped list. Its Items property is a TComboBoxStrings view that forwards each
 * change to InsertItem, DeleteItem or ClearItems; these keep FItemIndex on the same item and
 * repaint through ItemsChanged. Dropping the list creates a ComboPopup that holds only a highlight
 * and a top row, and the combo paints its rows through PaintList. CloseList schedules the popup's
 * deletion and turns the highlight into a pick through UserSelect. TCustomComboBox adds style,
 * sorting and owner drawing, and TCustomComboBoxEx adds its own style.
 */
#include "platform/controls/ComboBox.h"

#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Clipboard.h"
#include "platform/controls/ControlCanvas.h"
#include "platform/controls/ExceptionGuard.h"
#include "platform/controls/ItemListOrder.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>

ORVO_IMPLEMENT_CLASS(TCustomCombo, TCustomControl)
ORVO_IMPLEMENT_CLASS(TCustomComboBox, TCustomCombo)
ORVO_IMPLEMENT_CLASS(TComboBox, TCustomComboBox)
ORVO_IMPLEMENT_CLASS(TCustomComboBoxEx, TCustomCombo)
ORVO_IMPLEMENT_CLASS(TComboBoxEx, TCustomComboBoxEx)
ORVO_IMPLEMENT_ENUM_TYPE(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                         "csOwnerDrawVariable")
ORVO_IMPLEMENT_ENUM_TYPE(TComboBoxExStyle, "csExDropDown", "csExSimple", "csExDropDownList")

namespace {
// Width of the sunken border on each side; the two one-pixel frames Paint draws make up these two
// pixels, and ButtonRect and TextRect lie inside them.
constexpr int kBorder = 2;

// Line height of a font, measured on a throwaway 1x1 bitmap from a string with an ascender and a
// descender; it is measured again on every call.
int fontRowHeight(TFont* Font) {
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(Font);
    return measure.Canvas()->TextHeight(QStringLiteral("Wg"));
}

} // namespace

namespace platform::detail {

// The items of a combo box: a view of the control's own list.
class TComboBoxStrings : public TStrings {
    ORVO_CLASS(TComboBoxStrings, TStrings)
public:
    // Holds no strings of its own: every read and write goes to FCombo's FItemList, so FCombo must
    // outlive this object, and the combo deletes it in its destructor.
    explicit TComboBoxStrings(TCustomCombo* ACombo = nullptr) : FCombo(ACombo) {}
    int Add(const String& S) override { return AddObject(S, nullptr); }
    // Appends the item, or places it at the sorted position when the combo is sorted, and returns
    // the index where it landed.
    int AddObject(const String& S, TObject* AObject) override {
        return FCombo->InsertItem(-1, S, AObject, FCombo->IsSorted());
    }
    void Clear() override { FCombo->ClearItems(); }
    void Delete(int Index) override { FCombo->DeleteItem(Index); }
    void Insert(int Index, const String& S) override { InsertObject(Index, S, nullptr); }
    // An explicit index is honoured even on a sorted combo.
    void InsertObject(int Index, const String& S, TObject* AObject) override {
        FCombo->InsertItem(Index, S, AObject, false);
    }

protected:
    String Get(int Index) const override { return at(Index).Text; }
    int GetCount() const override { return int(FCombo->FItemList.size()); }
    TObject* GetObject(int Index) const override { return at(Index).Object; }
    // Replaces the text in place: the item keeps its object and its selection.
    void Put(int Index, const String& S) override {
        // Called only for its bounds check, so an index outside the list raises before anything
        // changes.
        at(Index);
        FCombo->RequireWindow();
        FCombo->FItemList[std::size_t(Index)].Text = S;
        if (Index == FCombo->FItemIndex && FCombo->Editable()) FCombo->FEditText = S;
        FCombo->ItemsChanged();
    }
    void PutObject(int Index, TObject* AObject) override {
        at(Index);
        FCombo->RequireWindow();
        FCombo->FItemList[std::size_t(Index)].Object = AObject;
    }
    // The start of an update does nothing, so each change made during it still repaints through
    // ItemsChanged; the end of the update repaints once more.
    void SetUpdateState(bool Updating) override {
        if (!Updating) FCombo->ItemsChanged();
    }

private:
    // Bounds-checked access shared by the getters and, through a discarded call, by Put and
    // PutObject.
    const TCustomCombo::Item& at(int Index) const {
        if (Index < 0 || Index >= GetCount()) Error(QStringLiteral("List index out of bounds (%d)"), Index);
        return FCombo->FItemList[std::size_t(Index)];
    }
    TCustomCombo* FCombo;
};
ORVO_IMPLEMENT_CLASS(TComboBoxStrings, TStrings)

// The dropped list: a popup window below the combo box whose rows the combo draws, with a
// scroll bar along its right edge when it holds more rows than it shows.
class ComboPopup : public QWidget {
public:
    // The bars read the popup's layout through ScrollState and report a new top row through the
    // second callback, which only stores it and repaints; the third callback repaints as well.
    ComboPopup(TCustomCombo* Combo, QWidget* Parent)
        : QWidget(Parent, Qt::Popup | Qt::FramelessWindowHint), combo_(Combo),
          Bars(
              nullptr, 1, [this] { return ScrollState(); },
              [this](int NewTop, int) {
                  Top = NewTop;
                  update();
              },
              [this] { update(); }) {
        // Mouse tracking lets the highlight follow a hovering pointer even with no button held.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        // Every pixel comes from the combo's painted bitmap, so Qt need not clear the background
        // first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Cuts the link to the combo: each handler below checks combo_ first, so a popup that is only
    // waiting for deletion does nothing.
    void Detach() { combo_ = nullptr; }
    // Every event of the list reaches the combo under its input scope: a question a handler
    // of the pick asks (OnChange, OnSelect, OnCloseUp) belongs to the combo.
    bool event(QEvent* Event) override {
        // Once detached, the event goes to Qt without the combo's scope.
        if (!combo_) return QWidget::event(Event);
        const platform::detail::TInputScope scope{combo_, platform::detail::TScopeKind::Passing};
        return QWidget::event(Event);
    }

    // Row under the keyboard or the pointer, -1 for none; CloseList reads it as the pick.
    int Highlight = -1;
    // Index of the first row shown.
    int Top = 0;

    // Whole rows that fit inside the frame, at least one: a 130-pixel popup with 16-pixel items
    // gives (130 - 2) / 16 = 8. SetDroppedDown sizes the popup as rows * h + 2, so this gives back
    // that count.
    int Rows() const { return combo_ ? std::max(1, (height() - 2) / std::max(1, combo_->ItemHeight())) : 1; }
    int Count() const { return int(combo_ ? combo_->FItemList.size() : 0); }
    // Inside the one-pixel frame: the bar when the rows do not all show, and the rows' area.
    TRect Inside() const { return Rect(1, 1, width() - 1, height() - 1); }
    // A bar is asked for only when Count exceeds Rows.
    ListBars BarRects() const { return PlaceBars(Inside(), Count() > Rows(), false); }
    TRect RowsRect() const { return RowsArea(Inside(), BarRects()); }
    // Gives the bars the rectangles, the count, the visible rows and the top row; the last field
    // is false once the popup is detached.
    ScrollRows ScrollState() const { return {BarRects(), {Count(), Rows(), Top}, {}, combo_ != nullptr}; }
    // Maps a point to an item index, counting rows from y = 1 below the frame: with 16-pixel items
    // and Top 3, y = 40 gives 3 + 39 / 16 = 5. Points outside the rows' area or below the last
    // item give -1.
    int RowAt(const QPoint& P) const {
        if (!RowsRect().Contains(Point(P.x(), P.y()))) return -1;
        const int row = Top + (P.y() - 1) / std::max(1, combo_->ItemHeight());
        return row < Count() ? row : -1;
    }
    // Scrolls as little as possible: with 8 rows, Top 0 and Row 10, Top becomes 10 - 8 + 1 = 3.
    // The clamp keeps Top within 0..Count-Rows, so a short list never scrolls past its end.
    void MakeVisible(int Row) {
        if (Row < 0) return;
        if (Row < Top) Top = Row;
        if (Row >= Top + Rows()) Top = Row - Rows() + 1;
        Top = std::clamp(Top, 0, std::max(0, Count() - Rows()));
    }
    // Clamps the row to the list, so paging past either end stops on the first or the last item;
    // an empty list keeps its highlight.
    void MoveHighlight(int Row) {
        if (Count() == 0) return;
        Highlight = std::clamp(Row, 0, Count() - 1);
        MakeVisible(Highlight);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!combo_) return;
        // The combo paints into an off-screen bitmap, which is then copied to the window in one
        // step.
        TBitmap image(width(), height());
        Guarded([&] { combo_->PaintList(image.Canvas(), this); });
        QPainter p(this);
        p.drawImage(0, 0, image.Image());
    }
    void mousePressEvent(QMouseEvent* Event) override {
        Event->accept();
        if (!combo_) return;
        const QPoint p = Event->position().toPoint();
        // A press outside the popup still arrives here; it closes the list without a pick.
        if (!rect().contains(p)) {
            Guarded([&] { combo_->CloseList(false); });
            return;
        }
        // A press on the bar scrolls the rows; its release picks nothing.
        const TMouseButton button = Event->button() == Qt::LeftButton ? mbLeft : mbRight;
        Guarded([&] { Bars.MouseDown(button, Point(p.x(), p.y())); });
    }
    void mouseMoveEvent(QMouseEvent* Event) override {
        Event->accept();
        if (!combo_) return;
        const QPoint p = Event->position().toPoint();
        bool dragged = false;
        // Moves made while the bars are dragging scroll the list and leave the highlight alone.
        Guarded([&] { dragged = Bars.MouseMove(Point(p.x(), p.y())); });
        if (dragged) return;
        const int row = RowAt(p);
        // Only hovering over a different row repaints.
        if (row >= 0 && row != Highlight) {
            Highlight = row;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* Event) override {
        Event->accept();
        if (!combo_) return;
        bool onBar = false;
        // The bars report whether the press that ends here was theirs.
        Guarded([&] { onBar = Bars.MouseUp(Event->button() == Qt::LeftButton ? mbLeft : mbRight); });
        if (onBar) return;
        // A release on a row picks it and closes the list; a release elsewhere does nothing, and
        // the list stays open.
        const int row = RowAt(Event->position().toPoint());
        if (row < 0) return;
        Highlight = row;
        Guarded([&] { combo_->CloseList(true); });
    }
    void wheelEvent(QWheelEvent* Event) override {
        Event->accept();
        if (!combo_) return;
        // One wheel notch of 120 scrolls three rows: a delta of +120 lowers Top by 3, clamped to
        // 0..Count-Rows. The highlight does not move.
        Top = std::clamp(Top - Event->angleDelta().y() / 120 * 3, 0, std::max(0, Count() - Rows()));
        update();
    }
    void keyPressEvent(QKeyEvent* Event) override {
        Event->accept();
        if (!combo_) return;
        // Alt+Up closes the list with a pick, as Enter and F4 do; Alt+Down is handled as plain
        // Down.
        const bool alt = Event->modifiers() & Qt::AltModifier;
        switch (Event->key()) {
        case Qt::Key_Up:
            if (alt)
                Guarded([&] { combo_->CloseList(true); });
            else
                MoveHighlight(Highlight < 0 ? 0 : Highlight - 1);
            break;
        case Qt::Key_Down:
            // With no highlight, both Up and Down start at the first row.
            MoveHighlight(Highlight < 0 ? 0 : Highlight + 1);
            break;
        case Qt::Key_PageUp:
            // Paging steps by one less than a screenful, so the row at the old edge stays in view;
            // from no highlight (-1), PageUp lands on the first row through the clamp.
            MoveHighlight(Highlight - (Rows() - 1));
            break;
        case Qt::Key_PageDown:
            MoveHighlight(Highlight + (Rows() - 1));
            break;
        case Qt::Key_Home:
            MoveHighlight(0);
            break;
        case Qt::Key_End:
            MoveHighlight(Count() - 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F4:
            Guarded([&] { combo_->CloseList(true); });
            break;
        case Qt::Key_Escape:
            Guarded([&] { combo_->CloseList(false); });
            break;
        default:
            break;
        }
    }
    // Qt hides a popup on a click outside it: the list closes without a pick.
    void hideEvent(QHideEvent*) override {
        // CloseList detaches the popup before hiding it, so the hide it causes arrives here with
        // combo_ already null and does not close a second time.
        if (combo_) Guarded([&] { combo_->CloseList(false); });
    }

private:
    TCustomCombo* combo_;

public:
    // Public so that the combo's PaintList can draw the bars.
    ListScrollBars Bars;
};

} // namespace platform::detail

using platform::detail::ComboPopup;

// ---- TCustomCombo ------------------------------------------------------------------------

TCustomCombo::TCustomCombo(TComponent* AOwner) : TCustomControl(AOwner) {
    FControlStyle = {csCaptureMouse, csDoubleClicks, csFixedHeight};
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    // The strings view belongs to the combo and is deleted in its destructor.
    FItems = new platform::detail::TComboBoxStrings(this);
}

TCustomCombo::~TCustomCombo() {
    // The popup is detached before it is deleted, so no event raised while it goes reaches a combo
    // that is being destroyed.
    if (FPopup) {
        FPopup->Detach();
        delete FPopup;
        FPopup = nullptr;
    }
    delete FItems;
}

void TCustomCombo::DestroyWnd() {
    // The list is a child window of ours: it goes first.
    if (FPopup) {
        FPopup->Detach();
        delete FPopup;
        FPopup = nullptr;
    }
    TCustomControl::DestroyWnd();
}

// Copies Value's strings into this combo's view; the view object itself never changes.
void TCustomCombo::SetItems(TStrings* Value) {
    FItems->Assign(Value);
}

void TCustomCombo::RequireWindow() {
    // No window is created while the combo is streaming in or being destroyed; otherwise each
    // change to the items makes sure the window exists first.
    if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) return;
    HandleNeeded();
}

int TCustomCombo::InsertItem(int Index, const String& S, TObject* AObject, bool Sorted) {
    RequireWindow();
    const int count = int(FItemList.size());
    // -1 means append; a sorted combo places the item with SortedInsertIndex instead.
    if (Index == -1) {
        Index = count;
        if (Sorted) Index = platform::detail::SortedInsertIndex(FItemList, S);
    } else if (Index < 0 || Index > count) {
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    }
    FItemList.insert(FItemList.begin() + Index, Item{S, AObject});
    // While loading, ItemIndex is the stored value and refers to the final list.
    const bool loading = ComponentState().Contains(csLoading);
    // An insertion at or above the selection shifts it so that it names the same item: with item 2
    // selected, inserting at 1 or 2 moves the selection to 3, while inserting at 3 leaves it at 2.
    // No selection (-1) is never shifted.
    if (FItemIndex >= Index && !loading) ++FItemIndex;
    ItemsChanged();
    return Index;
}

void TCustomCombo::DeleteItem(int Index) {
    // Bounds are checked before the window is created, so a bad index changes nothing.
    if (Index < 0 || Index >= int(FItemList.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
    RequireWindow();
    FItemList.erase(FItemList.begin() + Index);
    // Deleting the selected item clears the selection, and deleting an item above it moves the
    // selection up: with 5 selected, deleting 2 leaves 4.
    if (!ComponentState().Contains(csLoading)) {
        if (FItemIndex == Index)
            FItemIndex = -1;
        else if (FItemIndex > Index)
            --FItemIndex;
    }
    ItemsChanged();
}

void TCustomCombo::ClearItems() {
    RequireWindow();
    FItemList.clear();
    // While loading, the stored index is kept for Loaded to check against the final list.
    if (!ComponentState().Contains(csLoading)) FItemIndex = -1;
    // Emptying the list empties the edit part too.
    FEditText.clear();
    FCaret = FAnchor = 0;
    ItemsChanged();
}

void TCustomCombo::ItemsChanged() {
    if (FPopup) {
        // An open list keeps its highlight inside the list; after a clear the highlight becomes
        // -1, which MakeVisible ignores.
        FPopup->Highlight = std::min(FPopup->Highlight, int(FItemList.size()) - 1);
        FPopup->MakeVisible(FPopup->Highlight);
        FPopup->update();
    }
    Invalidate();
}

void TCustomCombo::Clear() {
    // The text is cleared before the items, and ClearItems also empties the edit text.
    SetText(String());
    FItems->Clear();
}

void TCustomCombo::AddItem(const String& Item, TObject* AObject) {
    FItems->AddObject(Item, AObject);
}

void TCustomCombo::SortItems() {
    // SortItemList reorders FItemList and returns the order, and SortedPosition remaps the
    // selected index through that order.
    const std::vector<int> order = platform::detail::SortItemList(FItemList);
    // While loading, ItemIndex already refers to the sorted list.
    if (!ComponentState().Contains(csLoading))
        FItemIndex = platform::detail::SortedPosition(order, FItemIndex);
    ItemsChanged();
}

int TCustomCombo::ItemIndex() const {
    return FItemIndex;
}

// Changes the selection without firing OnChange or OnSelect; those events come only through
// UserSelect and UserEdit.
void TCustomCombo::SetItemIndex(int Value) {
    // While loading, the value is stored unchecked because the items may not be read yet; Loaded
    // checks it later.
    if (ComponentState().Contains(csLoading)) {
        FItemIndex = Value;
        return;
    }
    // Any index outside the list, such as -2 or Count, means no selection.
    if (Value < -1 || Value >= int(FItemList.size())) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    // An editable combo shows the new item's text, or an empty edit part for -1.
    if (Editable()) SetEditText(Value >= 0 ? FItemList[std::size_t(Value)].Text : String());
    Invalidate();
}

String TCustomCombo::GetText() const {
    // Editable styles return what was typed, which need not be an item; list styles return the
    // selected item's text, or an empty string when nothing is selected.
    if (Editable()) return FEditText;
    if (FItemIndex >= 0 && FItemIndex < int(FItemList.size())) return FItemList[std::size_t(FItemIndex)].Text;
    return String();
}

void TCustomCombo::SetEditText(const String& Value) {
    FEditText = Value;
    // The caret goes to the end; with focus the anchor goes to 0, so the whole text is selected,
    // and without focus nothing is.
    FCaret = FAnchor = int(Value.size());
    if (Focused()) FAnchor = 0;
}

void TCustomCombo::SetTextValue(const String& Value) {
    if (ComponentState().Contains(csLoading)) {
        FEditText = Value;
        return;
    }
    // Looks the text up among the items; -1 when none matches.
    const int match = FItems->IndexOf(Value);
    if (Editable()) {
        SetEditText(Value);
        // The selection follows the text, so a text that matches no item clears it.
        FItemIndex = match;
    } else if (match >= 0) {
        // A list shows only its items: a text that is none of them changes nothing.
        FItemIndex = match;
    }
    Invalidate();
}

void TCustomCombo::Loaded() {
    // After streaming, sorts the list once, drops a stored index the final list does not have, and
    // for editable styles replaces the stored text with the selected item's text.
    TCustomControl::Loaded();
    if (IsSorted()) SortItems();
    if (FItemIndex < -1 || FItemIndex >= int(FItemList.size())) FItemIndex = -1;
    if (Editable() && FItemIndex >= 0) FEditText = FItemList[std::size_t(FItemIndex)].Text;
}

int TCustomCombo::ItemHeight() const {
    // Owner-drawn styles use the fixed FItemHeight; the other styles measure the font on every
    // call.
    if (OwnerDrawn()) return FItemHeight;
    return fontRowHeight(Font());
}

void TCustomCombo::SetItemHeight(int Value) {
    // Zero and negative heights are ignored.
    if (Value <= 0) return;
    FItemHeight = Value;
    Invalidate();
}

// ---- events ------------------------------------------------------------------------------

// Each handler runs under the opener rule, however it was reached (the edit part, the closed
// combo's keys, its dropped list): the combo freed under it, nothing after it runs.
void TCustomCombo::Change() {
    OnChange.FireOrStop(this, this);
}

void TCustomCombo::Select() {
    // When OnSelect is assigned it takes the place of OnChange; without it, a pick from the list
    // reports as a change.
    if (OnSelect)
        OnSelect.FireOrStop(this, this);
    else
        Change();
}

void TCustomCombo::DropDown() {
    OnDropDown.FireOrStop(this, this);
}

void TCustomCombo::CloseUp() {
    OnCloseUp.FireOrStop(this, this);
}

void TCustomCombo::UserSelect(int Index) {
    // Picking the item already selected fires nothing, and neither does an index outside the list,
    // such as the -1 of a list closed with no highlight.
    if (Index < 0 || Index >= int(FItemList.size()) || Index == FItemIndex) return;
    FItemIndex = Index;
    if (Editable()) {
        FEditText = FItemList[std::size_t(Index)].Text;
        // The picked item's text goes to the edit part fully selected, with the caret at its end.
        FAnchor = 0;
        FCaret = int(FEditText.size());
    }
    Invalidate();
    // Click runs before OnSelect or OnChange.
    platform::RunHandlerOrStop(this, [this] { Click(); });
    Select();
}

void TCustomCombo::UserEdit(const String& NewText, int Caret) {
    FEditText = NewText;
    // The caret is clamped into the new text, and the selection collapses onto it.
    FCaret = FAnchor = std::clamp(Caret, 0, int(NewText.size()));
    // The selection follows the typed text: an exact item match selects that item, anything else
    // clears the selection, and OnChange fires on every edit.
    FItemIndex = FItems->IndexOf(NewText);
    Invalidate();
    Change();
}

// ---- the dropped list --------------------------------------------------------------------

void TCustomCombo::SetDroppedDown(bool Value) {
    if (Value == DroppedDown()) return;
    if (!Value) {
        CloseList(false);
        return;
    }
    // A disabled combo does not open.
    if (!Enabled()) return;
    HandleNeeded();
    // OnDropDown fires before the height and the row count are read, so a handler that fills the
    // items sizes the list it opens.
    DropDown();
    const int h = ItemHeight();
    // The list gets between 1 and DropDownCount rows: 20 items with a count of 8 give 8 rows, and
    // an empty list gets one. The popup is rows * ItemHeight + 2 pixels high to leave room for the
    // frame.
    const int rows = std::clamp(int(FItemList.size()), 1, FDropDownCount);
    auto* popup = new ComboPopup(this, Widget());
    // The popup opens at the combo's bottom-left corner in screen coordinates and is at least as
    // wide as the combo.
    const QPoint origin = Widget()->mapToGlobal(QPoint(0, Height()));
    popup->setGeometry(origin.x(), origin.y(), std::max(FDroppedWidth, Width()), rows * h + 2);
    // The list opens with the current selection highlighted and scrolled into view; with no
    // selection it opens at the top.
    popup->Highlight = FItemIndex;
    popup->MakeVisible(FItemIndex);
    FPopup = popup;
    popup->show();
    Invalidate();
}

void TCustomCombo::CloseList(bool Accept) {
    if (!FPopup) return;
    // FPopup is cleared and the popup detached before it hides, so the hideEvent this causes does
    // not call back here.
    ComboPopup* popup = FPopup;
    FPopup = nullptr;
    const int pick = popup->Highlight;
    popup->Detach();
    popup->hide();
    // Deleted later, because this often runs inside one of the popup's own event handlers.
    popup->deleteLater();
    Invalidate();
    // The pick happens after the list is gone; OnCloseUp fires last, whether the list closed with
    // a pick or without one.
    if (Accept) UserSelect(pick);
    CloseUp();
}

void TCustomCombo::PaintList(TCanvas* Target, ComboPopup* popup) {
    // Rows are drawn with the combo's own canvas pointed at the popup's bitmap, so DrawItem and an
    // OnDrawItem handler that draw on Canvas() paint into the list.
    auto* canvas = static_cast<TControlCanvas*>(Canvas());
    canvas->FreeHandle();
    canvas->Lock();
    canvas->SetHandle(Target->Handle());
    try {
        const TRect all = Rect(0, 0, popup->width(), popup->height());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(all);
        canvas->Brush()->SetColor(clWindowFrame);
        canvas->FrameRect(all);
        const int h = ItemHeight();
        const TRect rows = popup->RowsRect();
        // Only the rows from Top that fit are drawn, and none past the last item.
        for (int row = popup->Top; row < int(FItemList.size()) && row < popup->Top + popup->Rows(); ++row) {
            const int y = rows.Top + (row - popup->Top) * h;
            TOwnerDrawState state;
            if (row == popup->Highlight) state << odSelected << odFocused;
            DrawRow(row, Rect(rows.Left, y, rows.Right, y + h), state);
        }
        popup->Bars.Paint(canvas, popup->ScrollState());
    } catch (...) {
        canvas->SetHandle(nullptr);
        canvas->Unlock();
        throw;
    }
    canvas->SetHandle(nullptr);
    canvas->Unlock();
}

// ---- painting ----------------------------------------------------------------------------

TRect TCustomCombo::ButtonRect() const {
    // The button is one scroll bar wide, lies inside the border and is never wider than the space
    // between the borders: with a 145-pixel control and a 17-pixel scroll bar it spans x =
    // 126..143.
    const int w = std::min(GetSystemMetrics(SM_CXVSCROLL), Width() - 2 * kBorder);
    return Rect(Width() - kBorder - w, kBorder, Width() - kBorder, Height() - kBorder);
}

TRect TCustomCombo::TextRect() const {
    // The text area runs from the left border up to the button.
    return Rect(kBorder, kBorder, ButtonRect().Left, Height() - kBorder);
}

// Fills the row with the brush DrawRow set and writes the text two pixels in, centred vertically;
// State is not used here. An index outside the list, such as -1 for no selection, leaves only the
// filled row.
void TCustomCombo::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    (void)State;
    TCanvas* c = Canvas();
    c->FillRect(Rect);
    if (Index < 0 || Index >= int(FItemList.size())) return;
    const String& text = FItemList[std::size_t(Index)].Text;
    c->TextRect(Rect, Rect.Left + 2, Rect.Top + (Rect.Height() - c->TextHeight(text)) / 2, text);
}

void TCustomCombo::DrawRow(int Index, const TRect& Rect, TOwnerDrawState State) {
    // Sets up the colours for the state before calling the virtual DrawItem, so an owner-drawn
    // item gets a canvas already prepared for a selected or disabled row.
    TCanvas* c = Canvas();
    c->SetFont(Font());
    c->Brush()->SetStyle(bsSolid);
    if (State.Contains(odSelected)) {
        c->Brush()->SetColor(clHighlight);
        c->Font()->SetColor(clHighlightText);
    } else {
        c->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
        if (!Enabled()) c->Font()->SetColor(clGrayText);
    }
    if (!Enabled()) State << odDisabled;
    DrawItem(Index, Rect, State);
    // The focus rectangle goes on after the item, over whatever DrawItem drew.
    if (State.Contains(odFocused)) {
        c->Brush()->SetColor(clHighlight);
        c->DrawFocusRect(Rect);
    }
}

void TCustomCombo::Paint() {
    TCanvas* c = Canvas();
    // While the list is open, its highlight stands for the focus, so the box draws no selection
    // and no caret.
    const bool focused = Focused() && !FPopup;
    TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
    c->FillRect(r);
    // Two one-pixel sunken frames make up the border that kBorder assumes.
    Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
    Frame3D(c, r, cl3DDkShadow, cl3DLight, 1);

    const TRect text = TextRect();
    if (Editable()) {
        c->SetFont(Font());
        if (!Enabled()) c->Font()->SetColor(clGrayText);
        c->Brush()->SetStyle(bsClear);
        const int x = text.Left + 2;
        const int y = text.Top + (text.Height() - c->TextHeight(QStringLiteral("Wg"))) / 2;
        c->TextRect(text, x, y, FEditText);
        if (focused) {
            // The selection runs between the caret and the anchor, in either order.
            const int s = std::min(FCaret, FAnchor), e = std::max(FCaret, FAnchor);
            if (e > s) {
                const int sx = x + c->TextWidth(FEditText.left(s));
                const int ex = x + c->TextWidth(FEditText.left(e));
                const TRect sel = Rect(sx, text.Top + 1, std::min(ex, text.Right), text.Bottom - 1);
                c->Brush()->SetStyle(bsSolid);
                c->Brush()->SetColor(clHighlight);
                c->Font()->SetColor(clHighlightText);
                // The selected part is drawn again over a highlight rectangle, clipped to the text
                // area.
                c->TextRect(sel, sx, y, FEditText.mid(s, e - s));
            }
            const int cx = x + c->TextWidth(FEditText.left(FCaret));
            c->Pen()->SetColor(clWindowText);
            c->MoveTo(cx, text.Top + 2);
            c->LineTo(cx, text.Bottom - 2);
        }
    } else {
        // List styles draw the selected item as a row flagged odComboBoxEdit, one pixel inside the
        // text area.
        TOwnerDrawState state{odComboBoxEdit};
        if (focused) state << odSelected << odFocused;
        DrawRow(FItemIndex, Rect(text.Left + 1, text.Top + 1, text.Right - 1, text.Bottom - 1), state);
    }

    TRect button = ButtonRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(button);
    // While the list is open the button looks pressed, and the arrow shifts one pixel right and
    // one pixel down.
    if (FPopup)
        Frame3D(c, button, clBtnShadow, clBtnShadow, 1);
    else
        Frame3D(c, button, clBtnHighlight, cl3DDkShadow, 1);
    const int cx = (button.Left + button.Right) / 2 + (FPopup ? 1 : 0);
    const int cy = (button.Top + button.Bottom) / 2 - 1 + (FPopup ? 1 : 0);
    const TColor arrow = Enabled() ? clBtnText : clGrayText;
    c->Pen()->SetColor(arrow);
    c->Brush()->SetColor(arrow);
    // A small triangle pointing down, centred on the button.
    const TPoint tri[3] = {Point(cx - 3, cy - 1), Point(cx + 3, cy - 1), Point(cx, cy + 2)};
    c->Polygon(tri, 3);
}

// ---- input -------------------------------------------------------------------------------

int TCustomCombo::CaretAt(int X) {
    TCanvas* c = Canvas();
    c->SetFont(Font());
    // Returns the gap nearest to X: the caret goes before character i when X lies left of that
    // character's middle. For "ab" with 6-pixel letters and x0 = 4, X = 8 is past 7 but before 13,
    // so the result is 1.
    const int x0 = TextRect().Left + 2;
    for (int i = 0; i < int(FEditText.size()); ++i) {
        const int mid = x0 + (c->TextWidth(FEditText.left(i)) + c->TextWidth(FEditText.left(i + 1))) / 2;
        if (X < mid) return i;
    }
    return int(FEditText.size());
}

void TCustomCombo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        // In an editable combo, a press on the text places the caret and Shift extends the
        // selection; a press on the button, or anywhere on a list-style combo, opens or closes the
        // list.
        if (Editable() && !ButtonRect().Contains(Point(X, Y))) {
            FCaret = CaretAt(X);
            if (!Shift.Contains(ssShift)) FAnchor = FCaret;
            Invalidate();
        } else {
            SetDroppedDown(!DroppedDown());
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomCombo::KeyDown(Word& Key, TShiftState Shift) {
    // The base class runs first, so an OnKeyDown handler can zero Key and stop the handling below.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    const int count = int(FItemList.size());
    // Any move on an empty list does nothing; with no selection it selects the first item whatever
    // the target, and otherwise it selects the target clamped into the list.
    auto move = [&](int Target) {
        if (count == 0) return;
        UserSelect(FItemIndex < 0 ? 0 : std::clamp(Target, 0, count - 1));
    };
    // F4, Alt+Down and Alt+Up open or close the list.
    if (Key == VK_F4 || ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt))) {
        SetDroppedDown(!DroppedDown());
        Key = 0;
        return;
    }
    const bool editable = Editable();
    const bool extend = Shift.Contains(ssShift);
    switch (Key) {
    case VK_UP:
        move(FItemIndex - 1);
        break;
    case VK_DOWN:
        move(FItemIndex + 1);
        break;
    case VK_PRIOR:
        // Paging steps by one less than DropDownCount: with a count of 8, PageUp from item 10
        // selects item 3.
        move(FItemIndex - (FDropDownCount - 1));
        break;
    case VK_NEXT:
        move(FItemIndex + (FDropDownCount - 1));
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (!editable) {
            move(FItemIndex + (Key == VK_LEFT ? -1 : 1));
        } else {
            FCaret = std::clamp(FCaret + (Key == VK_LEFT ? -1 : 1), 0, int(FEditText.size()));
            if (!extend) FAnchor = FCaret;
            Invalidate();
        }
        break;
    case VK_HOME:
    case VK_END:
        if (!editable) {
            move(Key == VK_HOME ? 0 : count - 1);
        } else {
            FCaret = Key == VK_HOME ? 0 : int(FEditText.size());
            if (!extend) FAnchor = FCaret;
            Invalidate();
        }
        break;
    case VK_DELETE:
        if (editable) {
            const int s = std::min(FCaret, FAnchor), e = std::max(FCaret, FAnchor);
            // Delete removes the selection, or else the character after the caret.
            if (e > s)
                UserEdit(FEditText.left(s) + FEditText.mid(e), s);
            else if (FCaret < int(FEditText.size()))
                UserEdit(FEditText.left(FCaret) + FEditText.mid(FCaret + 1), FCaret);
        }
        break;
    default:
        // Other keys are handled only as Ctrl shortcuts of an editable combo; any other key
        // returns with Key untouched.
        if (!editable || !Shift.Contains(ssCtrl) || Shift.Contains(ssAlt) || !EditShortcut(Key)) return;
    }
    // Zeroing Key marks it as handled for the caller.
    Key = 0;
}

bool TCustomCombo::EditShortcut(Word Key) {
    const int s = std::min(FCaret, FAnchor), e = std::max(FCaret, FAnchor);
    switch (Key) {
    // Ctrl+A selects the whole text.
    case 'A':
        FAnchor = 0;
        FCaret = int(FEditText.size());
        Invalidate();
        return true;
    case 'C':
    case 'X':
        // With nothing selected, copy and cut leave the clipboard alone but still count as
        // handled.
        if (e > s) {
            Clipboard()->SetAsText(FEditText.mid(s, e - s));
            if (Key == 'X') UserEdit(FEditText.left(s) + FEditText.mid(e), s);
        }
        return true;
    case 'V': {
        // The edit part holds one line.
        const String text = Clipboard()->AsTextLine();
        // The pasted line replaces the selection, and the caret ends after it.
        UserEdit(FEditText.left(s) + text + FEditText.mid(e), s + int(text.size()));
        return true;
    }
    default:
        return false;
    }
}

void TCustomCombo::KeyPress(QChar& Key) {
    TCustomControl::KeyPress(Key);
    if (Key.isNull()) return;
    const ushort ch = Key.unicode();
    if (!Editable()) {
        // A list style jumps to an item starting with the typed character, searching from the
        // current selection; control characters are ignored.
        if (ch >= 32) {
            const int i = platform::detail::FindItemPrefix(FItemList, String(Key), FItemIndex);
            if (i >= 0) UserSelect(i);
        }
        return;
    }
    const int s = std::min(FCaret, FAnchor), e = std::max(FCaret, FAnchor);
    // Backspace (8) removes the selection, or else the character before the caret.
    if (ch == 8) {
        if (e > s)
            UserEdit(FEditText.left(s) + FEditText.mid(e), s);
        else if (s > 0)
            UserEdit(FEditText.left(s - 1) + FEditText.mid(s), s - 1);
    } else if (ch >= 32) {
        // A printable character replaces the selection; other control characters are dropped.
        UserEdit(FEditText.left(s) + String(Key) + FEditText.mid(e), s + 1);
    }
}

bool TCustomCombo::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    // A wheel turn the base class reports as handled stops here.
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    // A focused, closed combo box steps its selection with the wheel.
    if (!Focused() || FPopup || FItemList.empty()) return false;
    // Wheel up (a positive delta) selects the previous item and wheel down the next; with no
    // selection, the first item is selected.
    const int step = WheelDelta > 0 ? -1 : 1;
    UserSelect(FItemIndex < 0 ? 0 : std::clamp(FItemIndex + step, 0, int(FItemList.size()) - 1));
    return true;
}

void TCustomCombo::DoEnter() {
    if (Editable()) {
        // Entering an editable combo selects all its text.
        FAnchor = 0;
        FCaret = int(FEditText.size());
    }
    Invalidate();
    TCustomControl::DoEnter();
}

void TCustomCombo::DoExit() {
    // Leaving closes an open list without a pick and collapses the selection onto the caret.
    CloseList(false);
    FAnchor = FCaret;
    Invalidate();
    TCustomControl::DoExit();
}

void TCustomCombo::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The control keeps arrow keys and characters for itself instead of leaving them to dialog
        // navigation.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CB_SETDROPPEDWIDTH:
        RequireWindow();
        // A negative width becomes 0; the reply is the width the list will open at, which is never
        // less than the control's width.
        FDroppedWidth = std::max(0, int(Message.WParam));
        Message.Result = std::max(FDroppedWidth, Width());
        return;
    case CB_GETDROPPEDWIDTH:
        RequireWindow();
        Message.Result = std::max(FDroppedWidth, Width());
        return;
    case CM_ENABLEDCHANGED:
        // Disabling the combo closes an open list without a pick.
        if (!Enabled()) CloseList(false);
        Invalidate();
        break;
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    // WM_GETDLGCODE and the dropped-width messages have already returned; every other message
    // reaches the base class.
    TCustomControl::Dispatch(Message);
}

// ---- TCustomComboBox ---------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomCombo(AOwner) {}

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
    if (Value == FStyle) return;
    // The text is read under the old style and pushed into the edit part under the new one:
    // switching from csDropDownList with "Red" selected to csDropDown puts "Red" in the edit part
    // and keeps the matching item selected.
    const String text = GetText();
    FStyle = Value;
    if (Editable()) SetTextValue(text);
    Invalidate();
}

void TCustomComboBox::SetSorted(bool Value) {
    if (Value == FSorted) return;
    FSorted = Value;
    // Turning sorting on sorts at once, or in Loaded while streaming; turning it off keeps the
    // present order.
    if (Value && !ComponentState().Contains(csLoading)) SortItems();
}

void TCustomComboBox::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
    // OnDrawItem draws only for owner-drawn styles; without a handler, those styles get the
    // default drawing.
    if (OwnerDrawn() && OnDrawItem) {
        OnDrawItem.FireOrStop(this, this, Index, Rect, State);
        return;
    }
    TCustomCombo::DrawItem(Index, Rect, State);
}

// ---- TCustomComboBoxEx -------------------------------------------------------------------

TCustomComboBoxEx::TCustomComboBoxEx(TComponent* AOwner) : TCustomCombo(AOwner) {}

void TCustomComboBoxEx::SetStyle(TComboBoxExStyle Value) {
    if (Value == FStyle) return;
    // Keeps the text across the style change, following the same rule as
    // TCustomComboBox::SetStyle.
    const String text = GetText();
    FStyle = Value;
    if (Editable()) SetTextValue(text);
    Invalidate();
}

// ---- published ---------------------------------------------------------------------------

ORVO_PUBLISHED(TComboBox) {
    PublishWinControlBasics(P);
    P.Property("Color", &TComboBox::Color, &TComboBox::SetColor).Type(TypeInfoTColor());
    P.Property("DropDownCount", &TComboBox::DropDownCount, &TComboBox::SetDropDownCount).Default(8);
    P.Property("ItemHeight", &TComboBox::ItemHeight, &TComboBox::SetItemHeight);
    P.Property("ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex).Default(-1);
    P.Property("Sorted", &TComboBox::Sorted, &TComboBox::SetSorted).Default(false);
    P.Property("Style", &TComboBox::Style, &TComboBox::SetStyle).Default(csDropDown);
    P.Property("Text", &TComboBox::Text, &TComboBox::SetText);
    P.Property("Items", &TComboBox::Items, &TComboBox::SetItems);
    P.Property("OnChange", &TComboBox::OnChange);
    P.Property("OnSelect", &TComboBox::OnSelect);
    P.Property("OnDropDown", &TComboBox::OnDropDown);
    P.Property("OnCloseUp", &TComboBox::OnCloseUp);
    P.Property("OnDrawItem", &TComboBox::OnDrawItem);
}

ORVO_PUBLISHED(TComboBoxEx) {
    // TComboBoxEx publishes neither Items, Sorted, ItemHeight nor OnDrawItem.
    PublishWinControlBasics(P);
    P.Property("Color", &TComboBoxEx::Color, &TComboBoxEx::SetColor).Type(TypeInfoTColor());
    P.Property("DropDownCount", &TComboBoxEx::DropDownCount, &TComboBoxEx::SetDropDownCount).Default(8);
    P.Property("ItemIndex", &TComboBoxEx::ItemIndex, &TComboBoxEx::SetItemIndex).Default(-1);
    P.Property("Style", &TComboBoxEx::Style, &TComboBoxEx::SetStyle).Default(csExDropDown);
    P.Property("Text", &TComboBoxEx::Text, &TComboBoxEx::SetText);
    P.Property("OnChange", &TComboBoxEx::OnChange);
    P.Property("OnSelect", &TComboBoxEx::OnSelect);
    P.Property("OnDropDown", &TComboBoxEx::OnDropDown);
    P.Property("OnCloseUp", &TComboBoxEx::OnCloseUp);
}
