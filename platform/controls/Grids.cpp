/*
 * Implements grids of columns and rows, and the editor that edits their current cell. TCustomGrid
 * keeps the sizes, the fixed counts, the current cell, the selection's anchor and the top-left
 * scrolling cell, and most changes to them end with the same steps: clamp the top-left cell,
 * update the scroll bars, place the editor, repaint. The TInplaceEdit it creates on demand writes
 * each text change into the cell at once through UpdateText, and hands navigation keys back to the
 * grid through AsGrid. TCustomDrawGrid turns the grid's virtual hooks into events, and TStringGrid
 * stores a text and an object per cell, growing that storage only on writes.
 */
#include "platform/controls/Grids.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/ControlFreed.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <utility>

ORVO_IMPLEMENT_CLASS(TInplaceEdit, TCustomMaskEdit)
ORVO_IMPLEMENT_CLASS(TCustomGrid, TCustomControl)
ORVO_IMPLEMENT_CLASS(TCustomDrawGrid, TCustomGrid)
ORVO_IMPLEMENT_CLASS(TDrawGrid, TCustomDrawGrid)
ORVO_IMPLEMENT_CLASS(TStringGrid, TDrawGrid)
ORVO_IMPLEMENT_ENUM_TYPE(TGridOption, "goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
                         "goRangeSelect", "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving",
                         "goColMoving", "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor",
                         "goThumbTracking")
ORVO_IMPLEMENT_SET_TYPE(TGridOptions, TGridOption)
ORVO_IMPLEMENT_EVENT_TYPE(TSelectCellEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TDrawCellEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TGetEditEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TSetEditEvent)

namespace {
// The width of a vertical scroll bar; every layout below also takes it as the height of a
// horizontal one.
int scrollBarSize() {
    return GetSystemMetrics(SM_CXVSCROLL);
}
// The distance from a grid line within which the mouse sizes a column or row.
constexpr int SizingMargin = 3;
} // namespace

// ---- TInplaceEdit ------------------------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
    // The editor starts hidden, borderless and out of the tab order; the grid gives it its bounds
    // and shows it over the current cell in UpdateEdit.
    SetBorderStyle(bsNone);
    SetAutoSize(false);
    SetAutoSelect(false);
    SetTabStop(false);
    SetVisible(false);
    SetParentColor(false);
}

namespace {
// What the editor passes on to its grid (its text, the keys that move or end the editing)
// runs the grid's handlers (OnSetEditText, OnGetEditText, OnSelectCell, ...) as the grid's
// own: a question one asks ends when the grid goes, and only then, not when the editor alone
// goes. The editor freed alone under them, its own code stops there (EControlFreed), as a
// control's input does when the control went.
template <class F> void AsGrid(TInplaceEdit* Editor, F&& Step) {
    // The watch is taken before the grid's handler runs, so that afterwards it can tell whether
    // that handler freed this editor; if it did, the throw unwinds the caller before it touches
    // the editor again, for example the Key = 0 after a passed key.
    const TComponentWatch self{Editor};
    platform::RunHandlerOrStop(Editor->Grid(), std::forward<F>(Step));
    if (!self.Alive(Editor)) throw platform::detail::EControlFreed();
}
} // namespace

// Freed alone (by a handler of the grid's), the editor leaves its grid without one: the grid
// makes a new one when it edits again.
TInplaceEdit::~TInplaceEdit() {
    // The grid's pointer is cleared only while it still names this editor, so a grid that has
    // already taken a new editor keeps it.
    if (FGrid && FGrid->FInplaceEdit == this) FGrid->FInplaceEdit = nullptr;
}

void TInplaceEdit::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Every key stays with the editor (Enter and Escape end editing); Tab too when
        // the grid moves with it.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
        if (FGrid && FGrid->Options().Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
        return;
    }
    TCustomMaskEdit::Dispatch(Message);
}

void TInplaceEdit::Change() {
    TCustomMaskEdit::Change();
    // Each change goes to the cell at once; UpdateText skips a text equal to the last one it sent,
    // so such a change calls no setter.
    if (FGrid) AsGrid(this, [this] { FGrid->UpdateText(); });
}

bool TInplaceEdit::EditCanModify() {
    // Without a grid only the mask edit decides; with one, the grid's goEditing must be set as
    // well.
    return TCustomMaskEdit::EditCanModify() && (!FGrid || FGrid->CanEditModify());
}

void TInplaceEdit::KeyDown(Word& Key, TShiftState Shift) {
    // A grid that has gone clears FGrid in its destructor, and from then on the editor acts as a
    // plain mask edit.
    if (!FGrid) {
        TCustomMaskEdit::KeyDown(Key, Shift);
        return;
    }
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_ESCAPE:
        // Escape cancels: StopEdit(true) writes the starting text back into the cell and hides the
        // editor; zeroing Key keeps the mask edit from acting on it too.
        AsGrid(this, [this] { FGrid->StopEdit(true); });
        Key = 0;
        return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        // Moving to another cell is the grid's business (it ends the editing).
        AsGrid(this, [&] { FGrid->KeyDown(Key, Shift); });
        Key = 0;
        return;
    case VK_TAB:
        if (FGrid->Options().Contains(goTabs)) {
            AsGrid(this, [&] { FGrid->KeyDown(Key, Shift); });
            Key = 0;
            return;
        }
        break;
    case VK_HOME:
    case VK_END:
        // Ctrl+Home and Ctrl+End jump to the first or last cell; plain Home and End stay with the
        // caret.
        if (ctrl) {
            AsGrid(this, [&] { FGrid->KeyDown(Key, Shift); });
            Key = 0;
            return;
        }
        break;
    case VK_LEFT:
        // With goAlwaysShowEditor, a caret leaving the text moves to the next cell: in "abc" with
        // no selection, Left at caret 0 goes to the cell on the left, while at caret 1 it only
        // moves the caret.
        if (FGrid->Options().Contains(goAlwaysShowEditor) && SelLength() == 0 && CaretPos() == 0) {
            AsGrid(this, [&] { FGrid->KeyDown(Key, Shift); });
            Key = 0;
            return;
        }
        break;
    case VK_RIGHT:
        // The mirror case: in "abc", Right moves to the next cell only with the caret at 3, the
        // text's length.
        if (FGrid->Options().Contains(goAlwaysShowEditor) && SelLength() == 0 &&
            CaretPos() == int(EditText().size())) {
            AsGrid(this, [&] { FGrid->KeyDown(Key, Shift); });
            Key = 0;
            return;
        }
        break;
    default:
        break;
    }
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TInplaceEdit::KeyPress(QChar& Key) {
    if (FGrid) {
        // With goAlwaysShowEditor the editor stays open, so Enter only selects its text; either
        // way the character is cleared so the mask edit never inserts it.
        if (Key == QLatin1Char('\r')) {
            // Enter ends editing and keeps the text.
            if (!FGrid->Options().Contains(goAlwaysShowEditor))
                AsGrid(this, [this] { FGrid->StopEdit(false); });
            else
                SelectAll();
            Key = QChar();
            return;
        }
        // Tab and Escape have already acted in KeyDown; their characters are cleared here so they
        // never reach the mask edit as text.
        if (Key == QLatin1Char('\t') || Key == QChar(u'\x1b')) {
            Key = QChar();
            return;
        }
    }
    TCustomMaskEdit::KeyPress(Key);
}

void TInplaceEdit::DoExit() {
    if (FGrid) {
        // The grid's handler may free the editor alone (the grid stays): its exit ends there,
        // leaving the focus change that ran it alone.
        const TComponentWatch self{this};
        // Losing the focus sends the editor's last text to the cell before the mask edit's own
        // exit runs.
        platform::RunHandlerOrStop(FGrid, [this] { FGrid->UpdateText(); });
        if (!self.Alive(this)) return;
    }
    TCustomMaskEdit::DoExit();
}

// ---- TCustomGrid: dimensions -------------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner),
      FBars(
          this, 1, [this] { return ScrollState(); },
          [this](int Top, int Left) { MoveTopLeft(FFixedCols + Left, FFixedRows + Top); },
          [this] { Invalidate(); }) {
    // FBars reads its state through ScrollState and reports positions counted from the first
    // scrolling row and column, so the move callback adds the fixed counts: with one fixed row, a
    // bar at 3 makes row 4 the top row.
    FControlStyle = {csCaptureMouse, csOpaque, csDoubleClicks, csClickEvents};
    FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    FColWidths.assign(5, FDefaultColWidth);
    FRowHeights.assign(5, FDefaultRowHeight);
    // Current cell, anchor and top-left start at (1, 1), the first scrolling cell under the
    // published default of one fixed column and one fixed row.
    FCurrent = FAnchor = FTopLeft = TGridCoord{1, 1};
    SetBounds(0, 0, 320, 120);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomGrid::~TCustomGrid() {
    // Clearing the editor's back pointer means the editor, whenever it is freed after this,
    // neither touches this grid from its destructor nor sends it keys or text.
    if (FInplaceEdit) FInplaceEdit->FGrid = nullptr;
}

void TCustomGrid::CheckCoord(int ACol, int ARow) const {
    // Valid cells run from 0 to ColCount - 1 and RowCount - 1, fixed ones included; SetSelection
    // and FocusCell throw through it.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
}

void TCustomGrid::SetColCount(int Value) {
    // At least one column stays, and fixed columns shrink so one column still scrolls: with three
    // fixed columns, a count of 2 leaves FFixedCols at 1. The current cell and the anchor are
    // pulled into the scrolling columns before the usual steps follow.
    Value = std::max(1, Value);
    const int oldCols = ColCount();
    if (Value == oldCols) return;
    if (FFixedCols >= Value) FFixedCols = Value - 1;
    FColWidths.resize(std::size_t(Value), FDefaultColWidth);
    FCurrent.X = std::clamp(FCurrent.X, FFixedCols, Value - 1);
    FAnchor.X = std::clamp(FAnchor.X, FFixedCols, Value - 1);
    // SizeChanged gets the old counts with the widths already resized, so a descendant such as
    // TStringGrid can drop the cells that fell outside.
    SizeChanged(oldCols, RowCount());
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEdit();
    Invalidate();
}

void TCustomGrid::SetRowCount(int Value) {
    // Rows follow the same rules as SetColCount: at least one row, at least one scrolling row, and
    // the current cell and anchor kept below the fixed rows.
    Value = std::max(1, Value);
    const int oldRows = RowCount();
    if (Value == oldRows) return;
    if (FFixedRows >= Value) FFixedRows = Value - 1;
    FRowHeights.resize(std::size_t(Value), FDefaultRowHeight);
    FCurrent.Y = std::clamp(FCurrent.Y, FFixedRows, Value - 1);
    FAnchor.Y = std::clamp(FAnchor.Y, FFixedRows, Value - 1);
    SizeChanged(ColCount(), oldRows);
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEdit();
    Invalidate();
}

void TCustomGrid::SetFixedCols(int Value) {
    // Unlike the counts, this throws instead of clamping, since at least one column must scroll.
    // The current cell, the anchor and the top-left cell are pushed out of the new fixed area;
    // lowering the count leaves them where they are.
    if (Value < 0 || Value >= ColCount())
        throw EInvalidGridOperation(QStringLiteral("Fixed column count must be less than column count"));
    FFixedCols = Value;
    FCurrent.X = std::max(FCurrent.X, Value);
    FAnchor.X = std::max(FAnchor.X, Value);
    FTopLeft.X = std::max(FTopLeft.X, Value);
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEdit();
    Invalidate();
}

void TCustomGrid::SetFixedRows(int Value) {
    if (Value < 0 || Value >= RowCount())
        throw EInvalidGridOperation(QStringLiteral("Fixed row count must be less than row count"));
    FFixedRows = Value;
    FCurrent.Y = std::max(FCurrent.Y, Value);
    FAnchor.Y = std::max(FAnchor.Y, Value);
    FTopLeft.Y = std::max(FTopLeft.Y, Value);
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEdit();
    Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
    // Every column takes the new default, including columns sized one by one; a negative width
    // becomes 0.
    FDefaultColWidth = std::max(0, Value);
    std::fill(FColWidths.begin(), FColWidths.end(), FDefaultColWidth);
    ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
    FDefaultRowHeight = std::max(0, Value);
    std::fill(FRowHeights.begin(), FRowHeights.end(), FDefaultRowHeight);
    RowHeightsChanged();
}

int TCustomGrid::ColWidths(int Index) const {
    // Out of range it answers the default width instead of throwing, unlike SetColWidths.
    if (Index < 0 || Index >= ColCount()) return FDefaultColWidth;
    return FColWidths[std::size_t(Index)];
}

void TCustomGrid::SetColWidths(int Index, int Value) {
    if (Index < 0 || Index >= ColCount())
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    FColWidths[std::size_t(Index)] = std::max(0, Value);
    ColWidthsChanged();
}

int TCustomGrid::RowHeights(int Index) const {
    if (Index < 0 || Index >= RowCount()) return FDefaultRowHeight;
    return FRowHeights[std::size_t(Index)];
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
    if (Index < 0 || Index >= RowCount())
        throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    FRowHeights[std::size_t(Index)] = std::max(0, Value);
    RowHeightsChanged();
}

void TCustomGrid::ColWidthsChanged() {
    // The steps every size change ends with: the top-left cell is pulled back within the new
    // maximum, the scroll bar styles follow the new extent, the editor moves over its cell's new
    // rectangle and the whole grid repaints.
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEdit();
    Invalidate();
}

void TCustomGrid::RowHeightsChanged() {
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEdit();
    Invalidate();
}

void TCustomGrid::SetGridLineWidth(int Value) {
    // The line width changes both columns and rows; ColWidthsChanged runs the same steps as
    // RowHeightsChanged, so one call covers both.
    FGridLineWidth = std::max(0, Value);
    ColWidthsChanged();
}

int TCustomGrid::ColLine(int ACol) const {
    // The width of the line right of a column: fixed columns follow goFixedVertLine and the others
    // goVertLine, and a line that is off takes no room at all.
    const bool on = ACol < FFixedCols ? FOptions.Contains(goFixedVertLine) : FOptions.Contains(goVertLine);
    return on ? FGridLineWidth : 0;
}

int TCustomGrid::RowLine(int ARow) const {
    const bool on = ARow < FFixedRows ? FOptions.Contains(goFixedHorzLine) : FOptions.Contains(goHorzLine);
    return on ? FGridLineWidth : 0;
}

int TCustomGrid::GridWidth() const {
    // The whole grid's width, fixed columns included and scrolling ignored: five columns 64 wide
    // with 1-pixel lines give 5 × 65 = 325.
    int w = 0;
    for (int i = 0; i < ColCount(); ++i)
        w += ColWidths(i) + ColLine(i);
    return w;
}

int TCustomGrid::GridHeight() const {
    int h = 0;
    for (int i = 0; i < RowCount(); ++i)
        h += RowHeights(i) + RowLine(i);
    return h;
}

void TCustomGrid::SizeChanged(int, int) {}

// ---- TCustomGrid: view and scroll bars ---------------------------------------------------------

TCustomGrid::ScrollInfo TCustomGrid::ScrollBarsShown() const {
    const TRect c = ClientRect();
    // A single border takes 2 pixels on each side.
    const int border = FBorderStyle == bsSingle ? 2 : 0;
    const int w = c.Width() - 2 * border, h = c.Height() - 2 * border;
    const bool canV = FScrollBars == ssVertical || FScrollBars == ssBoth;
    const bool canH = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const int gw = GridWidth(), gh = GridHeight(), sb = scrollBarSize();
    ScrollInfo s;
    // Each bar can take room the other needs, so the decision runs in three steps. With room 300
    // by 100, a 17-pixel bar, grid height 110 and grid width 290, the vertical bar shows (110 >
    // 100), which leaves a width of 283, so the horizontal bar shows too (290 > 283), and the
    // vertical one still shows (110 > 83).
    s.Vert = canV && gh > h;
    s.Horz = canH && gw > w - (s.Vert ? sb : 0);
    s.Vert = canV && gh > h - (s.Horz ? sb : 0);
    return s;
}

TRect TCustomGrid::CellArea() const {
    TRect r = ClientRect();
    // The cells get the client area less the border and any bars shown; when those take more than
    // the client area, the rectangle is empty rather than inverted.
    if (FBorderStyle == bsSingle) r = Rect(r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2);
    const ScrollInfo s = ScrollBarsShown();
    if (s.Vert) r.Right -= scrollBarSize();
    if (s.Horz) r.Bottom -= scrollBarSize();
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

void TCustomGrid::UpdateScrollBars() {
    const ScrollInfo s = ScrollBarsShown();
    // The styles are written only when they change, so ScrollBarsChanged runs only when a bar
    // appears or goes.
    DWORD style = WindowStyle() & ~(WS_VSCROLL | WS_HSCROLL);
    if (s.Vert) style |= WS_VSCROLL;
    if (s.Horz) style |= WS_HSCROLL;
    if (style == WindowStyle()) return;
    SetWindowStyle(style);
    ScrollBarsChanged();
}

void TCustomGrid::ScrollBarsChanged() {}

void TCustomGrid::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // The window is created with the bars the layout asks for, and with the sunken client edge
    // that the 2-pixel border of bsSingle makes room for.
    const ScrollInfo s = ScrollBarsShown();
    if (s.Vert) Params.Style |= WS_VSCROLL;
    if (s.Horz) Params.Style |= WS_HSCROLL;
    if (FBorderStyle == bsSingle) Params.ExStyle |= WS_EX_CLIENTEDGE;
}

int TCustomGrid::MaxTopRow() const {
    // The highest top row that still fills the view: rows are added from the last one upward while
    // they fit the room below the fixed rows. With 100 pixels, one fixed row and rows 24 high plus
    // 1-pixel lines, the room is 75; rows 9, 8 and 7 use exactly 75 and row 6 overflows, so the
    // answer is 7. The last row alone counts as fitting even when it is taller than the room.
    const TRect a = CellArea();
    int room = a.Height();
    for (int i = 0; i < FFixedRows; ++i)
        room -= RowHeights(i) + RowLine(i);
    int top = RowCount() - 1;
    int used = 0;
    for (int i = RowCount() - 1; i >= FFixedRows; --i) {
        used += RowHeights(i) + RowLine(i);
        if (used > room && i < RowCount() - 1) break;
        top = i;
    }
    return std::max(FFixedRows, top);
}

int TCustomGrid::MaxLeftCol() const {
    const TRect a = CellArea();
    int room = a.Width();
    for (int i = 0; i < FFixedCols; ++i)
        room -= ColWidths(i) + ColLine(i);
    int left = ColCount() - 1;
    int used = 0;
    for (int i = ColCount() - 1; i >= FFixedCols; --i) {
        used += ColWidths(i) + ColLine(i);
        if (used > room && i < ColCount() - 1) break;
        left = i;
    }
    return std::max(FFixedCols, left);
}

void TCustomGrid::ClampTopLeft() {
    // Only the top-left cell changes here, and callers run UpdateEdit and Invalidate themselves;
    // the event fires only when a coordinate actually moved.
    const TGridCoord old = FTopLeft;
    FTopLeft.X = std::clamp(FTopLeft.X, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    FTopLeft.Y = std::clamp(FTopLeft.Y, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    if (old.X != FTopLeft.X || old.Y != FTopLeft.Y) TopLeftChanged();
}

void TCustomGrid::MoveTopLeft(int ALeft, int ATop) {
    // Each target is clamped between the first scrolling index and the maximum: with MaxTopRow 7,
    // SetTopRow(20) gives 7. An unchanged position returns before the editor moves, before the
    // repaint and before the event.
    const TGridCoord old = FTopLeft;
    FTopLeft.X = std::clamp(ALeft, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    FTopLeft.Y = std::clamp(ATop, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    if (old.X == FTopLeft.X && old.Y == FTopLeft.Y) return;
    UpdateEdit();
    Invalidate();
    TopLeftChanged();
}

void TCustomGrid::SetTopRow(int Value) {
    MoveTopLeft(FTopLeft.X, Value);
}

void TCustomGrid::SetLeftCol(int Value) {
    MoveTopLeft(Value, FTopLeft.Y);
}

// Runs under the opener rule, as OnSelectCell does: the grid freed under it, the scroll or
// move that ran it goes no further with the grid.
void TCustomGrid::TopLeftChanged() {
    OnTopLeftChanged.FireOrStop(this, this);
}

int TCustomGrid::VisibleRowCount() const {
    // Counts only the rows from TopRow whose bottom edge lies within the area, so a row cut off at
    // the bottom is left out; a first row taller than the area gives 0, which callers raise to 1.
    const TRect a = CellArea();
    int y = a.Top;
    for (int i = 0; i < FFixedRows; ++i)
        y += RowHeights(i) + RowLine(i);
    int n = 0;
    for (int i = FTopLeft.Y; i < RowCount(); ++i) {
        y += RowHeights(i);
        if (y > a.Bottom) break;
        y += RowLine(i);
        ++n;
    }
    return n;
}

int TCustomGrid::VisibleColCount() const {
    const TRect a = CellArea();
    int x = a.Left;
    for (int i = 0; i < FFixedCols; ++i)
        x += ColWidths(i) + ColLine(i);
    int n = 0;
    for (int i = FTopLeft.X; i < ColCount(); ++i) {
        x += ColWidths(i);
        if (x > a.Right) break;
        x += ColLine(i);
        ++n;
    }
    return n;
}

void TCustomGrid::ScrollToCurrent() {
    // Scrolling up is one step: the current row becomes the top row. Scrolling down moves the top
    // one row at a time until the current row's bottom fits. With a 100-pixel area, one fixed row
    // and rows of 24 plus 1, current row 6 seen from top row 1 gives bottoms of 174, 149, 124 and
    // then 99, so the top row becomes 4.
    int left = FTopLeft.X, top = FTopLeft.Y;
    if (FCurrent.Y >= FFixedRows) {
        if (FCurrent.Y < top)
            top = FCurrent.Y;
        else
            while (top < FCurrent.Y) {
                // Scroll until the current row is wholly in view.
                const TRect a = CellArea();
                int y = a.Top;
                for (int i = 0; i < FFixedRows; ++i)
                    y += RowHeights(i) + RowLine(i);
                for (int i = top; i <= FCurrent.Y; ++i)
                    y += RowHeights(i) + (i < FCurrent.Y ? RowLine(i) : 0);
                if (y <= a.Bottom) break;
                ++top;
            }
    }
    // With goRowSelect the whole row is selected, so the view is not moved sideways to the current
    // column.
    if (FCurrent.X >= FFixedCols && !FOptions.Contains(goRowSelect)) {
        if (FCurrent.X < left)
            left = FCurrent.X;
        else
            while (left < FCurrent.X) {
                const TRect a = CellArea();
                int x = a.Left;
                for (int i = 0; i < FFixedCols; ++i)
                    x += ColWidths(i) + ColLine(i);
                for (int i = left; i <= FCurrent.X; ++i)
                    x += ColWidths(i) + (i < FCurrent.X ? ColLine(i) : 0);
                if (x <= a.Right) break;
                ++left;
            }
    }
    // Both coordinates go through MoveTopLeft, which clamps them and acts only on a real move.
    MoveTopLeft(left, top);
}

// ---- TCustomGrid: geometry ---------------------------------------------------------------------

int TCustomGrid::ColLeft(int ACol) const {
    // The left edge in client pixels. Fixed columns count from the area's left edge, a scrolling
    // column left of LeftCol answers -1, and a column past the right edge still gets its x. With
    // one fixed column 64 wide, 1-pixel lines and LeftCol 3, column 4 starts at a.Left + 65 + 65.
    const TRect a = CellArea();
    int x = a.Left;
    if (ACol < FFixedCols) {
        for (int i = 0; i < ACol; ++i)
            x += ColWidths(i) + ColLine(i);
        return x;
    }
    if (ACol < FTopLeft.X) return -1;
    for (int i = 0; i < FFixedCols; ++i)
        x += ColWidths(i) + ColLine(i);
    for (int i = FTopLeft.X; i < ACol; ++i)
        x += ColWidths(i) + ColLine(i);
    return x;
}

int TCustomGrid::RowTop(int ARow) const {
    const TRect a = CellArea();
    int y = a.Top;
    if (ARow < FFixedRows) {
        for (int i = 0; i < ARow; ++i)
            y += RowHeights(i) + RowLine(i);
        return y;
    }
    if (ARow < FTopLeft.Y) return -1;
    for (int i = 0; i < FFixedRows; ++i)
        y += RowHeights(i) + RowLine(i);
    for (int i = FTopLeft.Y; i < ARow; ++i)
        y += RowHeights(i) + RowLine(i);
    return y;
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
    // An empty rectangle stands for a cell out of range, scrolled off, or starting past the area;
    // a cell partly in view gets its full rectangle, which may reach past the area's edge.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return {};
    const TRect a = CellArea();
    const int x = ColLeft(ACol), y = RowTop(ARow);
    if (x < 0 || y < 0 || x >= a.Right || y >= a.Bottom) return {};
    return Rect(x, y, x + ColWidths(ACol), y + RowHeights(ARow));
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
    TGridCoord c{-1, -1};
    const TRect a = CellArea();
    if (!a.Contains(Point(X, Y))) return c;
    // Walks the fixed cells, then the scrolling ones from the first in view; a position on a line
    // belongs to the cell left of or above it, and a position past the last cell gives -1.
    auto find = [](int pos, int start, int fixed, int first, int count, auto size, auto line) {
        int p = start;
        for (int i = 0; i < fixed; ++i) {
            const int next = p + size(i) + line(i);
            if (pos < next) return i;
            p = next;
        }
        for (int i = first; i < count; ++i) {
            const int next = p + size(i) + line(i);
            if (pos < next) return i;
            p = next;
        }
        return -1;
    };
    c.X = find(
        X, a.Left, FFixedCols, FTopLeft.X, ColCount(), [this](int i) { return ColWidths(i); },
        [this](int i) { return ColLine(i); });
    c.Y = find(
        Y, a.Top, FFixedRows, FTopLeft.Y, RowCount(), [this](int i) { return RowHeights(i); },
        [this](int i) { return RowLine(i); });
    // A hit on only one axis is no cell, so both become -1.
    if (c.X < 0 || c.Y < 0) c = TGridCoord{-1, -1};
    return c;
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
    const TGridCoord c = MouseCoord(X, Y);
    ACol = c.X;
    ARow = c.Y;
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
    const TRect r = CellRect(ACol, ARow);
    if (r.Width() > 0) {
        // Widened by the line width to take in the lines right of and below the cell, which Paint
        // draws with the cell; a cell not in view repaints nothing.
        const TRect wide = Rect(r.Left, r.Top, r.Right + FGridLineWidth, r.Bottom + FGridLineWidth);
        InvalidateRect(&wide, false);
    }
}

void TCustomGrid::InvalidateRow(int ARow) {
    (void)ARow;
    Invalidate();
}

void TCustomGrid::InvalidateCol(int ACol) {
    (void)ACol;
    Invalidate();
}

// ---- TCustomGrid: current cell and selection ---------------------------------------------------

TGridRect TCustomGrid::Selection() const {
    // The rectangle spanned by the anchor and the current cell, whichever way round: anchor (3, 5)
    // and current (1, 2) give columns 1 to 3 and rows 2 to 5. With goRowSelect it spans every
    // scrolling column.
    TGridRect r{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y),
                std::max(FAnchor.X, FCurrent.X), std::max(FAnchor.Y, FCurrent.Y)};
    if (FOptions.Contains(goRowSelect)) {
        r.Left = FFixedCols;
        r.Right = ColCount() - 1;
    }
    return r;
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
    // Both corners must be valid cells or it throws before anything changes; the editor then
    // closes keeping its text, and OnSelectCell is not asked.
    CheckCoord(Value.Left, Value.Top);
    CheckCoord(Value.Right, Value.Bottom);
    // The anchor at the top-left corner, the current cell at the bottom-right one.
    HideEditor();
    FAnchor = TGridCoord{Value.Left, Value.Top};
    FCurrent = TGridCoord{Value.Right, Value.Bottom};
    ScrollToCurrent();
    Invalidate();
}

bool TCustomGrid::SelectCell(int, int) {
    return true;
}

void TCustomGrid::FocusCell(int ACol, int ARow, bool MoveAnchor) {
    CheckCoord(ACol, ARow);
    MoveColRow(ACol, ARow, MoveAnchor, true);
}

void TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) {
    // Targets are clamped into the scrolling cells. A move to the current cell only collapses the
    // anchor when asked; any other move can be refused by SelectCell before anything changes.
    ACol = std::clamp(ACol, FFixedCols, ColCount() - 1);
    ARow = std::clamp(ARow, FFixedRows, RowCount() - 1);
    if (ACol == FCurrent.X && ARow == FCurrent.Y) {
        if (MoveAnchor && (FAnchor.X != ACol || FAnchor.Y != ARow)) {
            FAnchor = FCurrent;
            Invalidate();
        }
        return;
    }
    if (!SelectCell(ACol, ARow)) return;
    // Leaving the cell ends its editing (the text already went to the cell).
    const bool wasEditing = FEditorMode;
    // StopEdit runs while FInplacePos still names the old cell, so its last text goes there and
    // not to the new one.
    StopEdit(false);
    FCurrent = TGridCoord{ACol, ARow};
    if (MoveAnchor || !FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
    if (Show) ScrollToCurrent();
    Invalidate();
    // With goAlwaysShowEditor the editor opens again on the new cell.
    if (FOptions.Contains(goAlwaysShowEditor) || (wasEditing && FOptions.Contains(goAlwaysShowEditor)))
        ShowEditor();
}

// ---- TCustomGrid: editing ----------------------------------------------------------------------

bool TCustomGrid::CanEditShow() {
    // Editing needs goEditing, no whole-row selection, a current cell outside the fixed area and a
    // grid that is not being designed.
    return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && FCurrent.X >= FFixedCols &&
           FCurrent.Y >= FFixedRows && !ComponentState().Contains(csDesigning);
}

bool TCustomGrid::CanEditModify() {
    return FOptions.Contains(goEditing);
}

String TCustomGrid::GetEditText(int, int) {
    return String();
}

void TCustomGrid::SetEditText(int, int, const String&) {}

String TCustomGrid::GetEditMask(int, int) {
    return String();
}

TInplaceEdit* TCustomGrid::CreateEditor() {
    // Overridable so a descendant can return its own kind of editor; ShowEditor wires it to the
    // grid.
    return new TInplaceEdit(nullptr);
}

void TCustomGrid::SetEditorMode(bool Value) {
    if (Value)
        ShowEditor();
    else
        HideEditor();
}

void TCustomGrid::ShowEditor() {
    if (!CanEditShow()) return;
    if (!FInplaceEdit) {
        // The editor has no owner: the grid, its parent, destroys it.
        FInplaceEdit = CreateEditor();
        FInplaceEdit->FGrid = this;
        FInplaceEdit->SetParent(this);
    }
    // Showing again on the cell already being edited keeps the editor's text, caret and selection;
    // anything else reloads the cell.
    const bool wasShowing = FEditorMode && FInplacePos.X == FCurrent.X && FInplacePos.Y == FCurrent.Y;
    FEditorMode = true;
    if (!wasShowing) {
        // FInplacePos stays -1 while the cell's text is fetched and set, so UpdateText, called
        // from a handler or from the editor's Change on SetText, writes nothing; it names the cell
        // only once the editor holds its text.
        FInplacePos = TGridCoord{-1, -1};
        const String text = GetEditText(FCurrent.X, FCurrent.Y);
        // The starting text is kept for a cancel, and counts as already sent so that an unchanged
        // cell is never written.
        FEditStartText = text;
        FLastSentText = text;
        const String mask = GetEditMask(FCurrent.X, FCurrent.Y);
        // A handler that freed the editor leaves the cell unedited.
        if (!FInplaceEdit) return;
        FInplaceEdit->SetEditMask(mask);
        FInplaceEdit->SetText(text);
        FInplaceEdit->ClearUndo();
        FInplaceEdit->SetModified(false);
        FInplacePos = FCurrent;
        FInplaceEdit->SelectAll();
    }
    UpdateEdit();
    // The editor takes the focus when the grid has it, or when the grid has a window and the
    // editor can focus.
    if (Focused() || (HandleAllocated() && FInplaceEdit->CanFocus())) {
        if (FInplaceEdit->CanFocus()) FInplaceEdit->SetFocus();
    }
    InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TCustomGrid::HideEditor() {
    StopEdit(false);
}

void TCustomGrid::StopEdit(bool Cancel) {
    if (!FEditorMode) return;
    // A cancel restores the starting text through SetText; its Change sends that text to the cell
    // while editing is still on, so the UpdateText below finds nothing new.
    if (Cancel && FInplaceEdit && FInplacePos.X >= 0 && FInplaceEdit->EditText() != FEditStartText) {
        // Editing wrote every change into the cell already: put the old text back.
        FInplaceEdit->SetText(FEditStartText);
    }
    // Read before the editor is hidden, so the focus can be handed back to the grid.
    const bool hadFocus = FInplaceEdit && FInplaceEdit->Focused();
    FEditorMode = false;
    // The last text goes to the cell before FInplacePos is cleared, after which UpdateText would
    // do nothing.
    UpdateText();
    FInplacePos = TGridCoord{-1, -1};
    if (FInplaceEdit) FInplaceEdit->SetVisible(false);
    if (hadFocus && CanFocus()) SetFocus();
    Invalidate();
}

void TCustomGrid::UpdateText() {
    // Writes only while the editor holds a cell, and only text that differs from the last written:
    // typing "a" then "ab" writes twice, while setting "ab" again writes nothing.
    if (!FInplaceEdit || FInplacePos.X < 0 || FInplacePos.Y < 0) return;
    const String text = FInplaceEdit->EditText();
    if (text == FLastSentText) return;
    FLastSentText = text;
    SetEditText(FInplacePos.X, FInplacePos.Y, text);
}

void TCustomGrid::UpdateEdit() {
    if (!FInplaceEdit) return;
    // Hidden when not editing, or when the current cell has scrolled out of view; otherwise laid
    // over the cell's rectangle.
    if (!FEditorMode) {
        if (FInplaceEdit->Visible()) FInplaceEdit->SetVisible(false);
        return;
    }
    const TRect r = CellRect(FCurrent.X, FCurrent.Y);
    if (r.Width() <= 0) {
        FInplaceEdit->SetVisible(false);
        return;
    }
    FInplaceEdit->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    FInplaceEdit->SetVisible(true);
}

// ---- TCustomGrid: keys -------------------------------------------------------------------------

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
    // The control's OnKeyDown first; it may take the key.
    TCustomControl::KeyDown(Key, Shift);
    // An OnKeyDown handler that set Key to 0 took the key.
    if (Key == 0) return;
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
    const bool rowSelect = FOptions.Contains(goRowSelect);

    // While editing, the editing keys belong to the editor.
    if (FEditorMode && FInplaceEdit) {
        switch (Key) {
        case VK_DELETE:
        case VK_BACK:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_INSERT:
        case VK_ESCAPE:
            // Ctrl+Home and Ctrl+End fall through to move between cells; the other editing keys
            // stay inside the text.
            if (!(ctrl && (Key == VK_HOME || Key == VK_END))) {
                FInplaceEdit->KeyDown(Key, Shift);
                return;
            }
            break;
        default:
            break;
        }
    }

    // A page is what fits in view, at least one so that paging always moves.
    const int pageRows = std::max(1, VisibleRowCount());
    const int pageCols = std::max(1, VisibleColCount());
    int col = FCurrent.X, row = FCurrent.Y;
    switch (Key) {
    case VK_UP:
        if (ctrl) {
            // Ctrl+Up moves the view, not the current cell.
            SetTopRow(TopRow() - 1);
            return;
        }
        --row;
        break;
    case VK_DOWN:
        if (ctrl) {
            SetTopRow(TopRow() + 1);
            return;
        }
        ++row;
        break;
    case VK_LEFT:
        // With goRowSelect, Left and Right only scroll the view, by one column, or by a page with
        // Ctrl.
        if (rowSelect) {
            SetLeftCol(LeftCol() - (ctrl ? pageCols : 1));
            return;
        }
        if (ctrl) {
            // Ctrl moves the current cell and the view by a page together: with four columns in
            // view, from column 9 to column 5, and LeftCol down by 4.
            col -= pageCols;
            SetLeftCol(LeftCol() - pageCols);
        } else {
            --col;
        }
        break;
    case VK_RIGHT:
        if (rowSelect) {
            SetLeftCol(LeftCol() + (ctrl ? pageCols : 1));
            return;
        }
        if (ctrl) {
            col += pageCols;
            SetLeftCol(LeftCol() + pageCols);
        } else {
            ++col;
        }
        break;
    case VK_PRIOR:
        // Page keys move the view and the current cell by a page; MoveColRow then clamps the row
        // into range.
        row -= pageRows;
        SetTopRow(TopRow() - pageRows);
        break;
    case VK_NEXT:
        row += pageRows;
        SetTopRow(TopRow() + pageRows);
        break;
    case VK_HOME:
        // Home goes to the first scrolling column, with Ctrl also to the first scrolling row; End
        // does the same toward the last ones.
        if (ctrl) row = FFixedRows;
        col = FFixedCols;
        break;
    case VK_END:
        if (ctrl) row = RowCount() - 1;
        col = ColCount() - 1;
        break;
    case VK_TAB:
        if (!FOptions.Contains(goTabs)) return;
        // Tab wraps between rows: from the last column it goes to the first scrolling column of
        // the next row, Shift+Tab goes the other way, and the first or last cell stays put. Tab
        // always moves the anchor too.
        if (Shift.Contains(ssShift)) {
            if (col > FFixedCols)
                --col;
            else if (row > FFixedRows) {
                --row;
                col = ColCount() - 1;
            }
        } else {
            if (col < ColCount() - 1)
                ++col;
            else if (row < RowCount() - 1) {
                ++row;
                col = FFixedCols;
            }
        }
        MoveColRow(col, row, true, true);
        Key = 0;
        return;
    case VK_F2:
        if (FOptions.Contains(goEditing)) SetEditorMode(true);
        return;
    default:
        return;
    }
    // Shift with goRangeSelect keeps the anchor, extending the selection.
    MoveColRow(std::clamp(col, FFixedCols, ColCount() - 1), std::clamp(row, FFixedRows, RowCount() - 1),
               !extend || Key == VK_TAB, true);
}

void TCustomGrid::KeyPress(QChar& Key) {
    TCustomControl::KeyPress(Key);
    if (Key.isNull()) return;
    if (FEditorMode && FInplaceEdit) {
        // A character that reached the grid while editing goes on to the editor.
        FInplaceEdit->KeyPress(Key);
        Key = QChar();
        return;
    }
    // With goAlwaysShowEditor, a key reaching the grid while no editor is open starts no editing.
    if (FOptions.Contains(goAlwaysShowEditor)) return;
    if (Key == QLatin1Char('\r')) {
        if (FOptions.Contains(goEditing)) ShowEditor();
        Key = QChar();
        return;
    }
    // Only printable characters, codes from 32 up, start editing.
    if (Key.unicode() >= 32 && FOptions.Contains(goEditing) && CanEditShow()) {
        // A typed character starts editing: it replaces the cell's text.
        ShowEditor();
        // ShowEditor may leave no editor open, for instance when a handler freed it; the character
        // is then dropped.
        if (FEditorMode && FInplaceEdit) {
            FInplaceEdit->SelectAll();
            FInplaceEdit->KeyPress(Key);
        }
        Key = QChar();
    }
}

void TCustomGrid::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Arrows always belong to the grid; Tab and characters do only outside goRowSelect, and
        // then only with goTabs and goEditing.
        Message.Result = DLGC_WANTARROWS;
        if (!FOptions.Contains(goRowSelect)) {
            if (FOptions.Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
            if (FOptions.Contains(goEditing)) Message.Result |= DLGC_WANTCHARS;
        }
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(Message);
        if (FInplaceEdit) FInplaceEdit->SetFont(Font());
        return;
    case WM_VSCROLL:
    case WM_HSCROLL: {
        // The low word of WParam picks the move and the high word carries the thumb position;
        // SetTopRow and SetLeftCol clamp whatever results, so a page past the end stops at the
        // last top-left position.
        const int code = int(Message.WParam & 0xFFFF);
        const int pos = int((Message.WParam >> 16) & 0xFFFF);
        const bool v = Message.Msg == WM_VSCROLL;
        const int cur = v ? TopRow() : LeftCol();
        const int page = std::max(1, v ? VisibleRowCount() : VisibleColCount());
        int next = cur;
        switch (code) {
        case 0:
            next = cur - 1;
            break; // line up
        case 1:
            next = cur + 1;
            break; // line down
        case 2:
            next = cur - page;
            break; // page up
        case 3:
            next = cur + page;
            break; // page down
        case 4:
        case 5:
            next = pos;
            break; // thumb
        case 6:
            next = v ? FFixedRows : FFixedCols;
            break;
        case 7:
            next = v ? MaxTopRow() : MaxLeftCol();
            break;
        default:
            break;
        }
        if (v)
            SetTopRow(next);
        else
            SetLeftCol(next);
        return;
    }
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

// ---- TCustomGrid: mouse ------------------------------------------------------------------------

platform::detail::ListBars TCustomGrid::ScrollBarRects() const {
    // The bars are placed beside the cell area, which is widened back by each bar shown.
    const ScrollInfo s = ScrollBarsShown();
    const TRect a = CellArea();
    const int sb = scrollBarSize();
    return platform::detail::PlaceBars(
        Rect(a.Left, a.Top, a.Right + (s.Vert ? sb : 0), a.Bottom + (s.Horz ? sb : 0)), s.Vert, s.Horz);
}

platform::detail::BarRange TCustomGrid::VertRange() const {
    const int page = std::max(1, VisibleRowCount());
    // Counted from the first scrolling row, as FBars's move callback expects: with MaxTopRow 7,
    // one fixed row and three rows in view, the first value is 7 - 1 + 3 = 9, and TopRow 4 gives
    // 3.
    return {MaxTopRow() - FFixedRows + page, page, FTopLeft.Y - FFixedRows};
}

platform::detail::BarRange TCustomGrid::HorzRange() const {
    const int page = std::max(1, VisibleColCount());
    return {MaxLeftCol() - FFixedCols + page, page, FTopLeft.X - FFixedCols};
}

platform::detail::ScrollRows TCustomGrid::ScrollState() const {
    return {ScrollBarRects(), VertRange(), HorzRange(), Enabled()};
}

int TCustomGrid::SizingIndexAt(int X, int Y, bool& Col) const {
    // A column is sized only from the fixed rows and a row only from the fixed columns, with the
    // mouse within SizingMargin of an edge: a right edge at x 129 takes x 126 to 132. Col is
    // written only when an index is found.
    const TGridCoord c = MouseCoord(X, Y);
    if (c.X < 0) return -1;
    if (FOptions.Contains(goColSizing) && c.Y < FFixedRows) {
        for (int i = 0; i < ColCount(); ++i) {
            const int left = ColLeft(i);
            if (left < 0) continue;
            const int right = left + ColWidths(i);
            if (std::abs(X - right) <= SizingMargin) {
                Col = true;
                return i;
            }
        }
    }
    if (FOptions.Contains(goRowSizing) && c.X < FFixedCols) {
        for (int i = 0; i < RowCount(); ++i) {
            const int top = RowTop(i);
            if (top < 0) continue;
            const int bottom = top + RowHeights(i);
            if (std::abs(Y - bottom) <= SizingMargin) {
                Col = false;
                return i;
            }
        }
    }
    return -1;
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Presses on a scroll bar go to FBars; only left presses elsewhere act on the cells.
    if (!FBars.MouseDown(Button, Point(X, Y)) && Button == mbLeft) {
        // Takes the focus unless the grid or its editor has it already.
        if (CanFocus() && !Focused() && !(FInplaceEdit && FInplaceEdit->Focused())) SetFocus();
        bool isCol = false;
        const int sizing = SizingIndexAt(X, Y, isCol);
        const TGridCoord cell = MouseCoord(X, Y);
        if (sizing >= 0) {
            FGridState = isCol ? gsColSizing : gsRowSizing;
            FSizingIndex = sizing;
            // Sizing keeps the press position and the starting size, so MouseMove sets start plus
            // distance: a width of 64 pressed at x 129 and dragged to 140 becomes 75.
            FSizingOrigin = isCol ? X : Y;
            FSizingPos = isCol ? ColWidths(sizing) : RowHeights(sizing);
        } else if (cell.X >= FFixedCols && cell.Y >= FFixedRows) {
            const bool current = cell.X == FCurrent.X && cell.Y == FCurrent.Y;
            if (current && FOptions.Contains(goEditing) && !Shift.Contains(ssDouble) && !FEditorMode) {
                // A click on the current cell starts editing it.
                ShowEditor();
            } else {
                const bool extend = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
                // Shift with goRangeSelect extends the selection; with goRangeSelect set, dragging
                // afterwards extends it through MouseMove.
                MoveColRow(cell.X, cell.Y, !extend, true);
                if (FOptions.Contains(goRangeSelect)) FGridState = gsSelecting;
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomGrid::DblClick() {
    // A quick second press on a bar is no double click on the cells.
    if (!FBars.PressOnBar()) TCustomControl::DblClick();
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
    // A dragged thumb moves the view with it.
    if (FBars.MouseMove(Point(X, Y))) {
        TCustomControl::MouseMove(Shift, X, Y);
        return;
    }
    switch (FGridState) {
    case gsSelecting: {
        const TGridCoord cell = MouseCoord(X, Y);
        // Dragging keeps the anchor and moves the current cell, scrolling to it, over scrolling
        // cells only.
        if (cell.X >= FFixedCols && cell.Y >= FFixedRows) MoveColRow(cell.X, cell.Y, false, true);
        break;
    }
    case gsColSizing:
        // A drag to the left past the starting size gives a width of 0, never a negative one.
        FColWidths[std::size_t(FSizingIndex)] = std::max(0, FSizingPos + X - FSizingOrigin);
        ColWidthsChanged();
        break;
    case gsRowSizing:
        FRowHeights[std::size_t(FSizingIndex)] = std::max(0, FSizingPos + Y - FSizingOrigin);
        RowHeightsChanged();
        break;
    default:
        break;
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        FGridState = gsNormal;
        FSizingIndex = -1;
        FBars.MouseUp(Button);
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (TCustomControl::DoMouseWheelDown(Shift, MousePos)) return true;
    // Unless a handler took the wheel, it moves the current cell by one row with the anchor; the
    // wheel counts as handled even at the last row.
    if (FCurrent.Y < RowCount() - 1) MoveColRow(FCurrent.X, FCurrent.Y + 1, true, true);
    return true;
}

bool TCustomGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (TCustomControl::DoMouseWheelUp(Shift, MousePos)) return true;
    if (FCurrent.Y > FFixedRows) MoveColRow(FCurrent.X, FCurrent.Y - 1, true, true);
    return true;
}

void TCustomGrid::Resize() {
    // The cell area changed, so the top-left cell, the bars and the editor follow it.
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEdit();
    TCustomControl::Resize();
}

void TCustomGrid::Loaded() {
    TCustomControl::Loaded();
    // Once streaming has set the sizes and counts, the top-left cell and the bars are settled
    // against them.
    ClampTopLeft();
    UpdateScrollBars();
}

void TCustomGrid::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions Value) {
    if (FOptions == Value) return;
    FOptions = Value;
    // Dropping goEditing closes the editor keeping its text; goAlwaysShowEditor with goEditing
    // opens it at once.
    if (!Value.Contains(goEditing)) HideEditor();
    if (Value.Contains(goAlwaysShowEditor) && Value.Contains(goEditing)) ShowEditor();
    ClampTopLeft();
    UpdateScrollBars();
    Invalidate();
}

void TCustomGrid::SetFixedColor(TColor Value) {
    FFixedColor = Value;
    Invalidate();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
    FBorderStyle = Value == bsNone ? bsNone : bsSingle;
    ClampTopLeft();
    UpdateScrollBars();
    UpdateEdit();
    Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    ClampTopLeft();
    UpdateScrollBars();
    Invalidate();
}

// ---- TCustomGrid: painting ---------------------------------------------------------------------

void TCustomGrid::DrawCell(int, int, const TRect&, TGridDrawState) {}

void TCustomGrid::Paint() {
    // The background fills the whole client area first, then a single border is drawn as two 3D
    // frames.
    TCanvas* c = Canvas();
    const TRect client = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(client);
    if (FBorderStyle == bsSingle) {
        TRect r = client;
        Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(c, r, cl3DDkShadow, clBtnFace, 1);
    }
    const TRect area = CellArea();
    const TGridRect sel = Selection();
    const bool focused = Focused() || (FInplaceEdit && FInplaceEdit->Focused());
    HDC dc = c->Handle();
    SaveDC(dc);
    // Clipping to the cell area keeps cells that reach past it off the border and the scroll bars.
    IntersectClipRect(dc, area.Left, area.Top, area.Right, area.Bottom);
    // Fixed rows are always visited; scrolling rows are visited from TopRow on until one starts
    // below the area, the visitor's false ending the walk.
    auto rows = [this](auto f) {
        for (int r = 0; r < FFixedRows; ++r)
            f(r);
        for (int r = FTopLeft.Y; r < RowCount(); ++r)
            if (!f(r)) break;
    };
    rows([&](int r) {
        const int y = RowTop(r);
        if (y >= area.Bottom) return false;
        const int h = RowHeights(r);
        for (int col = 0; col < ColCount(); ++col) {
            // Scrolling columns left of LeftCol are skipped; the first column starting past the
            // right edge ends the row.
            if (col >= FFixedCols && col < FTopLeft.X) continue;
            const int x = ColLeft(col);
            if (x >= area.Right) break;
            const int w = ColWidths(col);
            const TRect cell = Rect(x, y, x + w, y + h);
            const bool fixed = col < FFixedCols || r < FFixedRows;
            const bool current = col == FCurrent.X && r == FCurrent.Y;
            TGridDrawState state;
            if (fixed) state << gdFixed;
            const bool inSel =
                !fixed && col >= sel.Left && col <= sel.Right && r >= sel.Top && r <= sel.Bottom;
            // The current cell is not drawn as selected unless goDrawFocusSelected or goRowSelect
            // is set, so a focused cell shows its focus rectangle on the plain color.
            if (inSel &&
                (!current || FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect)))
                state << gdSelected;
            if (current && focused) state << gdFocused;
            c->Brush()->SetStyle(bsSolid);
            c->Font()->Assign(Font());
            // With default drawing, the background is filled before DrawCell and selected cells
            // get the highlight text color; without it, DrawCell must fill the cell itself, with
            // the brush set to the cell's plain color.
            if (FDefaultDrawing) {
                c->Brush()->SetColor(fixed                        ? FFixedColor
                                     : state.Contains(gdSelected) ? clHighlight
                                                                  : Color());
                c->FillRect(cell);
                if (state.Contains(gdSelected)) c->Font()->SetColor(clHighlightText);
            } else {
                c->Brush()->SetColor(fixed ? FFixedColor : Color());
            }
            DrawCell(col, r, cell, state);
            if (fixed && FDefaultDrawing && Ctl3D()) {
                TRect edge = cell;
                Frame3D(c, edge, clBtnHighlight, clBtnShadow, 1);
            }
            // No focus rectangle while editing, since the editor covers the cell.
            if (current && focused && FDefaultDrawing && !FEditorMode && !FOptions.Contains(goRowSelect)) {
                c->Brush()->SetStyle(bsSolid);
                c->DrawFocusRect(cell);
            }
            // The grid lines right of and below the cell.
            const int vl = ColLine(col), hl = RowLine(r);
            c->Brush()->SetStyle(bsSolid);
            c->Brush()->SetColor(fixed ? clBtnShadow : clBtnFace);
            // Lines come after DrawCell, so a handler cannot paint over them; the vertical line
            // runs down by the horizontal line's width to fill the corner.
            if (vl > 0) c->FillRect(Rect(x + w, y, x + w + vl, y + h + hl));
            if (hl > 0) c->FillRect(Rect(x, y + h, x + w + vl, y + h + hl));
        }
        return true;
    });
    RestoreDC(dc, -1);
    // The scroll bars, and the blank square between them when both show.
    FBars.Paint(c, ScrollState());
}

// ---- TCustomDrawGrid ---------------------------------------------------------------------------

void TCustomDrawGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    OnDrawCell.FireOrStop(this, this, ACol, ARow, ARect, AState);
}

bool TCustomDrawGrid::SelectCell(int ACol, int ARow) {
    bool can = true;
    // The answer starts true, so without a handler every move is allowed.
    OnSelectCell.FireOrStop(this, this, ACol, ARow, can);
    return can;
}

// The cell text's handlers run under the opener rule whoever asks (the grid showing or ending
// its editor, or the editor): the grid freed under one, that code goes no further with it.
String TCustomDrawGrid::GetEditText(int ACol, int ARow) {
    String value;
    // The value starts empty, so without a handler the cell has no edit text.
    OnGetEditText.FireOrStop(this, this, ACol, ARow, value);
    return value;
}

void TCustomDrawGrid::SetEditText(int ACol, int ARow, const String& Value) {
    OnSetEditText.FireOrStop(this, this, ACol, ARow, Value);
}

String TCustomDrawGrid::GetEditMask(int ACol, int ARow) {
    String value;
    OnGetEditMask.FireOrStop(this, this, ACol, ARow, value);
    return value;
}

// ---- TStringGrid -------------------------------------------------------------------------------

TStringGrid::Cell* TStringGrid::CellAt(int ACol, int ARow) {
    // Storage grows only here, on writes, to the grid's current size; an out-of-range cell gives
    // null.
    if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return nullptr;
    if (FCells.size() < std::size_t(RowCount())) FCells.resize(std::size_t(RowCount()));
    auto& row = FCells[std::size_t(ARow)];
    if (row.size() < std::size_t(ColCount())) row.resize(std::size_t(ColCount()));
    return &row[std::size_t(ACol)];
}

String TStringGrid::Cells(int ACol, int ARow) const {
    // Reads never grow the storage: a cell that was never written answers an empty text.
    if (ARow < 0 || ACol < 0 || std::size_t(ARow) >= FCells.size()) return String();
    const auto& row = FCells[std::size_t(ARow)];
    return std::size_t(ACol) < row.size() ? row[std::size_t(ACol)].Text : String();
}

void TStringGrid::SetCells(int ACol, int ARow, const String& Value) {
    Cell* c = CellAt(ACol, ARow);
    if (!c) throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    if (c->Text == Value) return;
    c->Text = Value;
    InvalidateCell(ACol, ARow);
}

TObject* TStringGrid::Objects(int ACol, int ARow) const {
    if (ARow < 0 || ACol < 0 || std::size_t(ARow) >= FCells.size()) return nullptr;
    const auto& row = FCells[std::size_t(ARow)];
    return std::size_t(ACol) < row.size() ? row[std::size_t(ACol)].Object : nullptr;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject* Value) {
    Cell* c = CellAt(ACol, ARow);
    if (!c) throw EInvalidGridOperation(QStringLiteral("Grid index out of range"));
    c->Object = Value;
}

void TStringGrid::SizeChanged(int OldColCount, int OldRowCount) {
    TDrawGrid::SizeChanged(OldColCount, OldRowCount);
    // Cells outside the new size are dropped.
    if (FCells.size() > std::size_t(RowCount())) FCells.resize(std::size_t(RowCount()));
    for (auto& row : FCells)
        if (row.size() > std::size_t(ColCount())) row.resize(std::size_t(ColCount()));
}

String TStringGrid::GetEditText(int ACol, int ARow) {
    // With an OnGetEditText handler, the event's value is used instead of the stored text, even an
    // empty one.
    if (OnGetEditText) return TDrawGrid::GetEditText(ACol, ARow);
    return Cells(ACol, ARow);
}

void TStringGrid::SetEditText(int ACol, int ARow, const String& Value) {
    // The cell is stored first, so OnSetEditText already finds Cells returning the new text.
    SetCells(ACol, ARow, Value);
    TDrawGrid::SetEditText(ACol, ARow, Value);
}

void TStringGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    if (DefaultDrawing()) {
        TCanvas* c = Canvas();
        // The text is drawn 2 pixels in from the corner, clipped to the cell, over the background
        // Paint filled; OnDrawCell runs after it either way.
        c->Brush()->SetStyle(bsClear);
        c->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, Cells(ACol, ARow));
        c->Brush()->SetStyle(bsSolid);
    }
    TDrawGrid::DrawCell(ACol, ARow, ARect, AState);
}

// ---- published ---------------------------------------------------------------------------------

namespace {
template <class T> void publishGrid(TPublisher<T>& P) {
    // Both published grids share one list; the ColCount, RowCount, Options, Color and TabStop
    // defaults match what the constructor sets.
    PublishWinControlBasics(P);
    P.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWindow);
    P.Property("ColCount", &T::ColCount, &T::SetColCount).Default(5);
    P.Property("Ctl3D", &T::Ctl3D, &T::SetCtl3D);
    P.Property("DefaultColWidth", &T::DefaultColWidth, &T::SetDefaultColWidth).Default(64);
    P.Property("DefaultRowHeight", &T::DefaultRowHeight, &T::SetDefaultRowHeight).Default(24);
    P.Property("DefaultDrawing", &T::DefaultDrawing, &T::SetDefaultDrawing).Default(true);
    P.Property("FixedColor", &T::FixedColor, &T::SetFixedColor).Type(TypeInfoTColor()).Default(clBtnFace);
    P.Property("FixedCols", &T::FixedCols, &T::SetFixedCols).Default(1);
    P.Property("FixedRows", &T::FixedRows, &T::SetFixedRows).Default(1);
    P.Property("GridLineWidth", &T::GridLineWidth, &T::SetGridLineWidth).Default(1);
    P.Property("Options", &T::Options, &T::SetOptions)
        .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect});
    P.Property("ParentCtl3D", &T::ParentCtl3D, &T::SetParentCtl3D);
    P.Property("RowCount", &T::RowCount, &T::SetRowCount).Default(5);
    P.Property("ScrollBars", &T::ScrollBars, &T::SetScrollBars).Default(ssBoth);
    P.Property("TabStop", &T::TabStop, &T::SetTabStop).Default(true);
    P.Property("OnDrawCell", &T::OnDrawCell);
    P.Property("OnGetEditMask", &T::OnGetEditMask);
    P.Property("OnGetEditText", &T::OnGetEditText);
    P.Property("OnSelectCell", &T::OnSelectCell);
    P.Property("OnSetEditText", &T::OnSetEditText);
    P.Property("OnTopLeftChanged", &T::OnTopLeftChanged);
}
} // namespace

ORVO_PUBLISHED(TDrawGrid) {
    publishGrid(P);
}

ORVO_PUBLISHED(TStringGrid) {
    publishGrid(P);
}
