/*
 * A tree of text nodes shown as indented rows with lines, expand buttons and scroll bars.
 * TTreeNodes owns the root nodes and each TTreeNode owns its children; TCustomTreeView draws only
 * the nodes whose ancestors are all expanded. Every change to the nodes reaches NodesChanged,
 * which drops the cached shown rows and content width. ShownNodes rebuilds them on demand, and
 * geometry, painting, keys and mouse all read rows from it. User selection goes through UserSelect
 * (OnChanging, then SetSelected and OnChange), and expanding goes through ToggleExpanded with
 * events before and after. Deleting a node fires OnDeletion for the whole subtree and moves the
 * selection out of it.
 */
#include "platform/controls/TreeView.h"

#include "platform/controls/Application.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Gdi.h"

#include <algorithm>
#include <cstdlib>

ORVO_IMPLEMENT_CLASS(TTreeNode, TPersistent)
ORVO_IMPLEMENT_CLASS(TTreeNodes, TPersistent)
ORVO_IMPLEMENT_CLASS(TCustomTreeView, TCustomControl)
ORVO_IMPLEMENT_CLASS(TTreeView, TCustomTreeView)
ORVO_IMPLEMENT_EVENT_TYPE(TTVChangedEvent)
ORVO_IMPLEMENT_EVENT_TYPE(TTVChangingEvent)

namespace {
[[noreturn]] void indexError(int Index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}
} // namespace

// ---- TTreeNode ---------------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeNodes* AOwner) : FOwner(AOwner) {}

// Children are freed recursively here without any notice. The OnDeletion calls happen earlier, in
// TTreeNodes::Delete.
TTreeNode::~TTreeNode() {
    for (TTreeNode* child : FChildren)
        delete child;
}

TCustomTreeView* TTreeNode::TreeView() const {
    // This is null once the tree's destructor has cut the list from the tree, so a node then
    // reports no tree.
    return FOwner ? FOwner->Owner() : nullptr;
}

void TTreeNode::SetText(const String& Value) {
    FText = Value;
    // Any text change counts as a change of the nodes, since the content width depends on the
    // texts.
    if (FOwner) FOwner->Changed();
}

TTreeNode* TTreeNode::Item(int Index) const {
    if (Index < 0 || Index >= Count()) indexError(Index);
    return FChildren[std::size_t(Index)];
}

int TTreeNode::Index() const {
    // The place in the parent's children, or in the root list, found by a linear search.
    const std::vector<TTreeNode*>& siblings = FOwner->SiblingsOf(const_cast<TTreeNode*>(this));
    return int(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

int TTreeNode::Level() const {
    int level = 0;
    for (const TTreeNode* p = FParent; p; p = p->FParent)
        ++level;
    return level;
}

// Counts along the pre-order walk of all nodes, expanded or not, at a cost linear in the nodes
// before this one.
int TTreeNode::AbsoluteIndex() const {
    int i = 0;
    for (TTreeNode* n = FOwner->GetFirstNode(); n; n = n->GetNext(), ++i)
        if (n == this) return i;
    return -1;
}

TTreeNode* TTreeNode::getNextSibling() const {
    // Each call searches the sibling list again through Index.
    const std::vector<TTreeNode*>& siblings = FOwner->SiblingsOf(const_cast<TTreeNode*>(this));
    const int i = Index();
    return std::size_t(i + 1) < siblings.size() ? siblings[std::size_t(i + 1)] : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
    const std::vector<TTreeNode*>& siblings = FOwner->SiblingsOf(const_cast<TTreeNode*>(this));
    const int i = Index();
    return i > 0 ? siblings[std::size_t(i - 1)] : nullptr;
}

// Pre-order step: the first child, else the next sibling of this node or of the nearest ancestor
// that has one. With root A holding A1 and A2, and root B: A1 goes to A2, A2 goes to B, and B goes
// to null.
TTreeNode* TTreeNode::GetNext() const {
    if (!FChildren.empty()) return FChildren.front();
    for (const TTreeNode* n = this; n; n = n->FParent)
        if (TTreeNode* next = n->getNextSibling()) return next;
    return nullptr;
}

void TTreeNode::SetExpanded(bool Value) {
    if (Value == FExpanded) return;
    // With a tree, ToggleExpanded decides, and its handlers may refuse; without one, the flag is
    // simply stored.
    if (TCustomTreeView* tree = TreeView()) {
        tree->ToggleExpanded(this, Value);
        return;
    }
    FExpanded = Value;
}

void TTreeNode::Expand(bool Recurse) {
    // A refused expand still recurses into the children.
    SetExpanded(true);
    if (Recurse)
        for (TTreeNode* child : FChildren)
            child->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
    SetExpanded(false);
    if (Recurse)
        for (TTreeNode* child : FChildren)
            child->Collapse(true);
}

// Checks only that every ancestor is expanded; scrolling is not considered.
bool TTreeNode::IsVisible() const {
    for (const TTreeNode* p = FParent; p; p = p->FParent)
        if (!p->FExpanded) return false;
    return true;
}

void TTreeNode::MakeVisible() {
    // Ancestors are expanded nearest first, and then the tree scrolls its row into view.
    for (TTreeNode* p = FParent; p; p = p->FParent)
        p->SetExpanded(true);
    if (TCustomTreeView* tree = TreeView()) {
        const std::vector<TTreeNode*> shown = tree->ShownNodes();
        tree->MakeRowVisible(int(std::find(shown.begin(), shown.end(), this) - shown.begin()));
    }
}

bool TTreeNode::Selected() const {
    const TCustomTreeView* tree = TreeView();
    return tree && tree->Selected() == this;
}

void TTreeNode::SetSelected(bool Value) {
    TCustomTreeView* tree = TreeView();
    if (!tree) return;
    // Clearing takes the tree's selection away only when this node holds it.
    if (Value)
        tree->SetSelected(this);
    else if (tree->Selected() == this)
        tree->SetSelected(nullptr);
}

void TTreeNode::Delete() {
    // Goes through the list so that OnDeletion and the selection move happen.
    FOwner->Delete(this);
}

void TTreeNode::DeleteChildren() {
    // Removes the children from last to first, each through the list's Delete.
    while (!FChildren.empty())
        FOwner->Delete(FChildren.back());
}

// ---- TTreeNodes --------------------------------------------------------------------------

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : FOwner(AOwner) {}

TTreeNodes::~TTreeNodes() {
    // Roots are freed without notices, the same as in the node destructor.
    for (TTreeNode* root : FRoots)
        delete root;
}

// Walks every node, so it costs linear time on each call.
int TTreeNodes::Count() const {
    int n = 0;
    for (const TTreeNode* node = GetFirstNode(); node; node = node->GetNext())
        ++n;
    return n;
}

TTreeNode* TTreeNodes::Item(int Index) const {
    // Index counts in pre-order over all nodes; a negative or too large index throws once the walk
    // ends.
    int i = 0;
    for (TTreeNode* node = GetFirstNode(); node; node = node->GetNext(), ++i)
        if (i == Index) return node;
    indexError(Index);
}

// The list that holds Node: its parent's children, or the roots when it has no parent.
std::vector<TTreeNode*>& TTreeNodes::SiblingsOf(TTreeNode* Node) {
    return Node->FParent ? Node->FParent->FChildren : FRoots;
}

TTreeNode* TTreeNodes::InsertNode(TTreeNode* Parent, std::size_t Index, const String& S, void* Ptr) {
    auto* node = new TTreeNode(this);
    node->FParent = Parent;
    node->FText = S;
    node->FData = Ptr;
    std::vector<TTreeNode*>& siblings = Parent ? Parent->FChildren : FRoots;
    // The index is clamped to the list's end, so SIZE_MAX appends and 0 puts the node first.
    siblings.insert(siblings.begin() + std::ptrdiff_t(std::min(Index, siblings.size())), node);
    Changed();
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const String& S) {
    return AddObject(Sibling, S, nullptr);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr) {
    // The new node becomes the last sibling of Sibling, with the same parent; a null Sibling makes
    // it the last root.
    TTreeNode* parent = Sibling ? Sibling->FParent : nullptr;
    return InsertNode(parent, SIZE_MAX, S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const String& S) {
    return AddObjectFirst(Sibling, S, nullptr);
}

TTreeNode* TTreeNodes::AddObjectFirst(TTreeNode* Sibling, const String& S, void* Ptr) {
    return InsertNode(Sibling ? Sibling->FParent : nullptr, 0, S, Ptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const String& S) {
    return AddChildObject(Parent, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr) {
    return InsertNode(Parent, SIZE_MAX, S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const String& S) {
    return AddChildObjectFirst(Parent, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObjectFirst(TTreeNode* Parent, const String& S, void* Ptr) {
    return InsertNode(Parent, 0, S, Ptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const String& S) {
    return InsertObject(Sibling, S, nullptr);
}

TTreeNode* TTreeNodes::InsertObject(TTreeNode* Sibling, const String& S, void* Ptr) {
    if (!Sibling) return InsertNode(nullptr, SIZE_MAX, S, Ptr);
    // The new node takes Sibling's index and so lands just before it; with no Sibling it is
    // appended as the last root.
    return InsertNode(Sibling->FParent, std::size_t(Sibling->Index()), S, Ptr);
}

void TTreeNodes::Delete(TTreeNode* Node) {
    // A null node or one from another list is ignored.
    if (!Node || Node->FOwner != this) return;
    // Notices and the selection move come first, while the node is still in its sibling list; the
    // selection move looks up siblings there.
    if (FOwner) FOwner->NodeDeleting(Node);
    std::vector<TTreeNode*>& siblings = SiblingsOf(Node);
    siblings.erase(std::find(siblings.begin(), siblings.end(), Node));
    delete Node;
    Changed();
}

void TTreeNodes::Clear() {
    // The update count keeps Changed from repainting on each Delete; EndUpdate repaints once.
    BeginUpdate();
    while (!FRoots.empty())
        Delete(FRoots.back());
    EndUpdate();
}

void TTreeNodes::BeginUpdate() {
    ++FUpdateCount;
}

void TTreeNodes::EndUpdate() {
    // Only the outermost EndUpdate calls Changed, with the count back at 0, so it repaints. An
    // unmatched EndUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TTreeNodes::Changed() {
    // The tree forgets its shown rows at once (they may hold a deleted node); it repaints
    // once the update is over.
    if (FOwner) FOwner->NodesChanged(FUpdateCount == 0);
}

// ---- TCustomTreeView ---------------------------------------------------------------------

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TCustomControl(AOwner), FBars(
                                  this, 8, [this] { return ScrollState(); },
                                  [this](int Top, int Left) {
                                      // The bars hand back the first shown row and the sideways
                                      // offset when they scroll.
                                      FTopRow = Top;
                                      FLeft = Left;
                                      Invalidate();
                                  },
                                  [this] { Invalidate(); }) {
    // A click on the tree (not on its bars) is a click of the control, as a grid's is.
    FControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csSetCaption};
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
    FItems = new TTreeNodes(this);
}

TCustomTreeView::~TCustomTreeView() {
    // The nodes go without notices: the tree is no longer there to tell.
    FSelected = nullptr;
    // FItems is cleared first, so rows listed meanwhile come out empty. Cutting the list's owner
    // stops its Changed and makes its nodes report no tree.
    TTreeNodes* items = FItems;
    FItems = nullptr;
    items->FOwner = nullptr;
    delete items;
}

void TCustomTreeView::SetSelected(TTreeNode* Value) {
    // A node of another tree, or one whose list is cut, is ignored.
    if (Value && Value->TreeView() != this) return;
    if (Value == FSelected) return;
    FSelected = Value;
    // Setting the selection from code fires OnChange but not OnChanging; only UserSelect asks
    // first.
    if (Value) Value->MakeVisible();
    Invalidate();
    Change(Value);
}

// The selection's handlers run under the opener rule: the tree freed under one, the key or
// click that moved the selection goes no further with it.
bool TCustomTreeView::CanChange(TTreeNode* Node) {
    // The handler sees allow as true and may clear it to refuse the change.
    bool allow = true;
    OnChanging.FireOrStop(this, this, Node, allow);
    return allow;
}

void TCustomTreeView::Change(TTreeNode* Node) {
    OnChange.FireOrStop(this, this, Node);
}

void TCustomTreeView::UserSelect(TTreeNode* Node) {
    // A null node, the node already selected, or a refusal does nothing.
    if (!Node || Node == FSelected || !CanChange(Node)) return;
    SetSelected(Node);
}

void TCustomTreeView::NodeDeleting(TTreeNode* Node) {
    // Every node that goes is told, children first.
    const auto tell = [this](const auto& self, TTreeNode* n) -> void {
        for (TTreeNode* child : n->FChildren)
            self(self, child);
        OnDeletion.FireOrStop(this, this, n);
    };
    tell(tell, Node);
    // The selection moves only when the deleted node is the selection or one of its ancestors.
    if (!FSelected) return;
    bool inside = false;
    for (const TTreeNode* n = FSelected; n && !inside; n = n->FParent)
        inside = n == Node;
    if (!inside) return;
    // The selection moves to the next sibling, else the previous one, else the parent.
    TTreeNode* next = Node->getNextSibling();
    if (!next) next = Node->getPrevSibling();
    if (!next) next = Node->FParent;
    // FSelected is cleared first so it never points at a node about to be freed. If no node is
    // left to take it, SetSelected(nullptr) is a no-op, so OnChange is fired for null explicitly
    // below.
    FSelected = nullptr;
    // While the tree is being destroyed, no new selection is made and no OnChange fires.
    if (ComponentState().Contains(csDestroying)) return;
    SetSelected(next);
    if (!next) Change(nullptr);
}

bool TCustomTreeView::ToggleExpanded(TTreeNode* Node, bool Expand) {
    // Nothing to do still counts as success; false comes back only when a handler refuses.
    if (Node->FExpanded == Expand) return true;
    bool allow = true;
    // Its handlers run under the opener rule: the tree freed under one, the key or click that
    // expanded or collapsed the node goes no further with it.
    if (Expand && OnExpanding) OnExpanding.FireOrStop(this, this, Node, allow);
    if (!Expand && OnCollapsing) OnCollapsing.FireOrStop(this, this, Node, allow);
    if (!allow) return false;
    Node->FExpanded = Expand;
    NodesChanged();
    // Fewer rows may leave the first one shown past the end.
    if (!Expand) FTopRow = std::clamp(FTopRow, 0, std::max(0, int(ShownNodes().size()) - VisibleRows()));
    if (!Expand && FSelected && FSelected != Node) {
        // A selection inside what collapses moves to the collapsed node.
        for (const TTreeNode* p = FSelected->FParent; p; p = p->FParent)
            if (p == Node) {
                // This moves the selection through SetSelected, so OnChange fires but OnChanging
                // is not asked.
                SetSelected(Node);
                break;
            }
    }
    Invalidate();
    if (Expand && OnExpanded) OnExpanded.FireOrStop(this, this, Node);
    if (!Expand && OnCollapsed) OnCollapsed.FireOrStop(this, this, Node);
    return true;
}

void TCustomTreeView::FullExpand() {
    // Walks the roots through their siblings, expanding each whole subtree.
    for (TTreeNode* node = FItems->GetFirstNode(); node; node = node->getNextSibling())
        node->Expand(true);
}

void TCustomTreeView::FullCollapse() {
    for (TTreeNode* node = FItems->GetFirstNode(); node; node = node->getNextSibling())
        node->Collapse(true);
}

void TCustomTreeView::SetHideSelection(bool Value) {
    FHideSelection = Value;
    Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value) {
    FShowRoot = Value;
    NodesChanged();
}

void TCustomTreeView::SetShowLines(bool Value) {
    FShowLines = Value;
    Invalidate();
}

void TCustomTreeView::SetShowButtons(bool Value) {
    FShowButtons = Value;
    Invalidate();
}

void TCustomTreeView::SetRowSelect(bool Value) {
    FRowSelect = Value;
    Invalidate();
}

void TCustomTreeView::SetIndent(int Value) {
    // A negative indent is ignored; a new indent changes the widths, so the cached rows are
    // dropped.
    if (Value < 0) return;
    FIndent = Value;
    NodesChanged();
}

void TCustomTreeView::SetBorderStyle(TBorderStyle Value) {
    // Any style other than bsNone is stored as bsSingle.
    FBorderStyle = Value == bsNone ? bsNone : bsSingle;
    Invalidate();
}

int TCustomTreeView::ItemHeight() const {
    // The height is measured afresh on each call from "Wg" in the current font plus 2, with a
    // minimum of 16.
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(Font());
    return std::max(16, measure.Canvas()->TextHeight(QStringLiteral("Wg")) + 2);
}

// ---- geometry ----------------------------------------------------------------------------

void TCustomTreeView::NodesChanged(bool Repaint) {
    // A content width of -1 marks the width as unknown until ContentWidth measures it.
    FShownListed = false;
    FContentWidth = -1;
    if (Repaint) Invalidate();
}

const std::vector<TTreeNode*>& TCustomTreeView::ShownNodes() const {
    // The returned reference stays valid only until the next change of the nodes, which clears and
    // rebuilds the list.
    if (!FShownListed) ListShownNodes();
    return FShown;
}

void TCustomTreeView::ListShownNodes() const {
    // FShownRows stays in step with FShown: level, whether a sibling comes before or after, and
    // the parent's row (-1 for roots). With root A expanded over A1 and A2, and then root B, the
    // rows are A(0, -, next, -1), A1(1, -, next, 0), A2(1, prev, -, 0) and B(0, prev, -, -1).
    FShown.clear();
    FShownRows.clear();
    FShownListed = true;
    if (!FItems) return;
    // Walks the children lists with their indexes: a node's siblings are known from its place.
    const auto list = [this](const auto& self, const std::vector<TTreeNode*>& Siblings, int Level,
                             int ParentRow) -> void {
        for (std::size_t i = 0; i < Siblings.size(); ++i) {
            TTreeNode* node = Siblings[i];
            const int row = int(FShown.size());
            FShown.push_back(node);
            FShownRows.push_back({Level, i > 0, i + 1 < Siblings.size(), ParentRow});
            if (node->FExpanded && node->HasChildren()) self(self, node->FChildren, Level + 1, row);
        }
    };
    list(list, FItems->FRoots, 0, -1);
}

int TCustomTreeView::ContentWidth() const {
    if (FContentWidth < 0) {
        TBitmap measure(1, 1);
        measure.Canvas()->SetFont(Font());
        int widest = 0;
        const std::vector<TTreeNode*>& shown = ShownNodes();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // As painted: the indent steps, the text 2 pixels on, its box 4 pixels wider.
            const int depth = FShownRows[i].Level + (FShowRoot ? 1 : 0);
            // With Indent 19, ShowRoot on and a level 1 node whose text is 40 wide: 2*19 + 2 + 40
            // + 4 = 84.
            widest = std::max(widest, depth * FIndent + 2 + measure.Canvas()->TextWidth(shown[i]->FText) + 4);
        }
        FContentWidth = widest;
    }
    return FContentWidth;
}

platform::detail::ListBars TCustomTreeView::Bars() const {
    // The bars are placed inside the border from the row count, the row height and the content
    // width.
    return platform::detail::PlaceListBars(platform::detail::InsideListBorder(ClientRect(), FBorderStyle),
                                           int(ShownNodes().size()), ItemHeight(), ContentWidth());
}

TRect TCustomTreeView::RowsRect() const {
    return platform::detail::RowsArea(platform::detail::InsideListBorder(ClientRect(), FBorderStyle), Bars());
}

platform::detail::ScrollRows TCustomTreeView::ScrollState() const {
    const platform::detail::ListBars bars = Bars();
    return {bars,
            {int(ShownNodes().size()), VisibleRows(), FTopRow},
            {ContentWidth(), RowsRect().Width(), LeftPos()},
            Enabled()};
}

int TCustomTreeView::LeftPos() const {
    // The stored offset is clamped on read, so a content width that shrank shows no blank strip;
    // FLeft itself keeps its value.
    return std::clamp(FLeft, 0, std::max(0, ContentWidth() - RowsRect().Width()));
}

int TCustomTreeView::VisibleRows() const {
    // Counts whole rows only, and at least one: an 80-pixel area with 18-pixel rows gives 4.
    return std::max(1, RowsRect().Height() / ItemHeight());
}

void TCustomTreeView::MakeRowVisible(int Row) {
    // Scrolls as little as needed. A row above the view becomes the top row, and one below becomes
    // the last visible row: with top 0 and 5 visible, row 7 sets the top to 3.
    if (Row < 0) return;
    if (Row < FTopRow)
        FTopRow = Row;
    else if (Row >= FTopRow + VisibleRows())
        FTopRow = Row - VisibleRows() + 1;
    Invalidate();
}

TTreeNode* TCustomTreeView::TopItem() const {
    const std::vector<TTreeNode*>& shown = ShownNodes();
    return FTopRow < int(shown.size()) ? shown[std::size_t(FTopRow)] : nullptr;
}

int TCustomTreeView::ButtonX(int RowsLeft, int Level) const {
    // The button and line column sits half an indent into the indent before the text. With Indent
    // 19 and ShowRoot on, a root has its button at +9 and its text at +21. Without ShowRoot, a
    // root's column falls at -10 and its text at +2.
    return RowsLeft + (Level + (FShowRoot ? 1 : 0) - 1) * FIndent + FIndent / 2;
}

int TCustomTreeView::TextLeft(int RowsLeft, int Level) const {
    return RowsLeft + (Level + (FShowRoot ? 1 : 0)) * FIndent + 2;
}

int TCustomTreeView::ButtonX(const TTreeNode* Node) const {
    // These forms add the current sideways scroll to the rows' left edge.
    return ButtonX(RowsRect().Left - LeftPos(), Node->Level());
}

int TCustomTreeView::TextLeft(const TTreeNode* Node) const {
    return TextLeft(RowsRect().Left - LeftPos(), Node->Level());
}

TRect TCustomTreeView::NodeRect(TTreeNode* Node) {
    const std::vector<TTreeNode*>& shown = ShownNodes();
    const auto it = std::find(shown.begin(), shown.end(), Node);
    // A node not shown gives an empty rectangle. A shown node's rectangle is measured from the top
    // row, so it may lie outside the visible rows.
    if (it == shown.end()) return {};
    const TRect rows = RowsRect();
    const int h = ItemHeight();
    const int top = rows.Top + (int(it - shown.begin()) - FTopRow) * h;
    return Rect(rows.Left, top, rows.Right, top + h);
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) {
    const TRect rows = RowsRect();
    // Points on the border or the bars, and rows past the last node, give null.
    if (X < rows.Left || X >= rows.Right || Y < rows.Top || Y >= rows.Bottom) return nullptr;
    const std::vector<TTreeNode*>& shown = ShownNodes();
    const int row = FTopRow + (Y - rows.Top) / ItemHeight();
    return row < int(shown.size()) ? shown[std::size_t(row)] : nullptr;
}

// ---- painting ----------------------------------------------------------------------------

void TCustomTreeView::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    c->Brush()->SetStyle(bsSolid);
    c->Brush()->SetColor(Color());
    c->FillRect(r);
    if (FBorderStyle == bsSingle) {
        Frame3D(c, r, clBtnShadow, clBtnHighlight, 1);
        Frame3D(c, r, cl3DDkShadow, cl3DLight, 1);
    }
    const platform::detail::ScrollRows scroll = ScrollState();
    const TRect rows = platform::detail::RowsArea(
        platform::detail::InsideListBorder(ClientRect(), FBorderStyle), scroll.Bars);
    const int h = ItemHeight();
    const std::vector<TTreeNode*>& shown = ShownNodes();
    // Where the rows start, scrolled sideways.
    const int x0 = rows.Left - scroll.Horz.Top;
    const bool focused = Focused();
    const int save = SaveDC(c->Handle());
    // Clipping to the rows area keeps scrolled text off the border and the bars; the DC is
    // restored before the bars paint.
    IntersectClipRect(c->Handle(), rows.Left, rows.Top, rows.Right, rows.Bottom);
    c->SetFont(Font());
    for (int row = FTopRow; row < int(shown.size()); ++row) {
        const int top = rows.Top + (row - FTopRow) * h;
        if (top >= rows.Bottom) break;
        TTreeNode* node = shown[std::size_t(row)];
        const ShownRow& at = FShownRows[std::size_t(row)];
        const int mid = top + h / 2;
        // Roots get no button or lines without ShowRoot.
        const bool hasButton = FShowButtons && node->HasChildren() && (FShowRoot || node->FParent);
        if (FShowLines && (FShowRoot || node->FParent)) {
            // The line from the parent's column to the node, and on down to the next sibling.
            c->Pen()->SetColor(clGrayText);
            c->Pen()->SetStyle(psDot);
            const int x = ButtonX(x0, at.Level);
            c->MoveTo(x, mid);
            c->LineTo(TextLeft(x0, at.Level) - 2, mid);
            // The vertical stroke starts at the row's top when something above connects to it (a
            // previous sibling or a parent), and runs to the bottom when a next sibling follows. A
            // lone root gets only the horizontal stub.
            c->MoveTo(x, at.HasPrev || node->FParent ? top : mid);
            c->LineTo(x, at.HasNext ? top + h : mid);
            // The lines of the parents that have siblings still to come pass by.
            for (int p = at.ParentRow; p >= 0; p = FShownRows[std::size_t(p)].ParentRow) {
                const ShownRow& parent = FShownRows[std::size_t(p)];
                // Without ShowRoot, level-0 parents have no column to draw.
                if (!FShowRoot && parent.Level == 0) break;
                if (parent.HasNext) {
                    c->MoveTo(ButtonX(x0, parent.Level), top);
                    c->LineTo(ButtonX(x0, parent.Level), top + h);
                }
            }
            c->Pen()->SetStyle(psSolid);
        }
        if (hasButton) {
            const int x = ButtonX(x0, at.Level);
            // A 9x9 box centred on the column; the minus is always drawn, and the plus's vertical
            // stroke only while collapsed.
            const TRect box = Rect(x - 4, mid - 4, x + 5, mid + 5);
            c->Brush()->SetColor(Color());
            c->Pen()->SetColor(clGrayText);
            c->Rectangle(box);
            c->Pen()->SetColor(clWindowText);
            c->MoveTo(x - 2, mid);
            c->LineTo(x + 3, mid);
            if (!node->FExpanded) {
                c->MoveTo(x, mid - 2);
                c->LineTo(x, mid + 3);
            }
        }
        const int left = TextLeft(x0, at.Level);
        // The highlight covers the text plus 2 pixels each side, or the whole row with RowSelect.
        TRect text = Rect(left, top, left + c->TextWidth(node->FText) + 4, top + h);
        if (FRowSelect) text = Rect(rows.Left, top, rows.Right, top + h);
        // An unfocused selection shows in the button face colour, and only when HideSelection is
        // off.
        const bool highlighted = node == FSelected && (focused || !FHideSelection);
        c->Brush()->SetStyle(bsSolid);
        if (highlighted) {
            c->Brush()->SetColor(focused ? clHighlight : clBtnFace);
            c->Font()->SetColor(focused ? clHighlightText : clWindowText);
        } else {
            c->Brush()->SetColor(Color());
            c->Font()->SetColor(Enabled() ? Font()->Color() : clGrayText);
        }
        c->FillRect(text);
        c->TextOut(left + 2, top + (h - c->TextHeight(node->FText)) / 2, node->FText);
        if (node == FSelected && focused) c->DrawFocusRect(text);
    }
    RestoreDC(c->Handle(), save);
    FBars.Paint(c, scroll);
}

// ---- input -------------------------------------------------------------------------------

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (FBars.MouseDown(Button, Point(X, Y))) {
        // A bar took the press.
    } else if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        if (TTreeNode* node = GetNodeAt(X, Y)) {
            // The button counts as hit within half an indent of its column and left of the text.
            // Other presses select only on or right of the text, or anywhere in the row with
            // RowSelect.
            const bool onButton = FShowButtons && node->HasChildren() && (FShowRoot || node->FParent) &&
                                  std::abs(X - ButtonX(node)) <= FIndent / 2 && X < TextLeft(node);
            if (onButton)
                ToggleExpanded(node, !node->FExpanded);
            else if (FRowSelect || X >= TextLeft(node) - 2)
                UserSelect(node);
        }
    }
    // The inherited handling runs after the tree has acted on the press.
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::MouseMove(TShiftState Shift, int X, int Y) {
    FBars.MouseMove(Point(X, Y));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    FBars.MouseUp(Button);
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomTreeView::DblClick() {
    // A quick second press on a scroll bar neither fires OnDblClick nor expands a node.
    if (FBars.PressOnBar()) return;
    TCustomControl::DblClick();
    // Toggles the node that the first press of the double click selected.
    if (FSelected && FSelected->HasChildren()) ToggleExpanded(FSelected, !FSelected->FExpanded);
}

void TCustomTreeView::KeyDown(Word& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // A key that the inherited handling cleared is left alone.
    if (Key == 0) return;
    const std::vector<TTreeNode*> shown = ShownNodes();
    if (shown.empty()) return;
    const auto it = std::find(shown.begin(), shown.end(), FSelected);
    // With no shown selection the row is -1, so Down and Up both go to the first row.
    const int row = it == shown.end() ? -1 : int(it - shown.begin());
    const int last = int(shown.size()) - 1;
    // A page is one row less than the view, but at least one; at() clamps each target to the rows.
    const int page = std::max(1, VisibleRows() - 1);
    auto at = [&](int r) { return shown[std::size_t(std::clamp(r, 0, last))]; };
    switch (Key) {
    case VK_UP:
        UserSelect(at(row < 0 ? 0 : row - 1));
        break;
    case VK_DOWN:
        UserSelect(at(row + 1));
        break;
    case VK_PRIOR:
        UserSelect(at(row - page));
        break;
    case VK_NEXT:
        UserSelect(at(std::max(0, row) + page));
        break;
    case VK_HOME:
        UserSelect(at(0));
        break;
    case VK_END:
        UserSelect(at(last));
        break;
    case VK_LEFT:
        // Collapses an expanded node, else goes to its parent.
        if (!FSelected) break;
        if (FSelected->FExpanded && FSelected->HasChildren())
            ToggleExpanded(FSelected, false);
        else if (FSelected->FParent)
            UserSelect(FSelected->FParent);
        break;
    case VK_RIGHT:
        // Expands a collapsed node, else goes to its first child.
        if (!FSelected || !FSelected->HasChildren()) break;
        if (!FSelected->FExpanded)
            ToggleExpanded(FSelected, true);
        else
            UserSelect(FSelected->FChildren.front());
        break;
    case VK_ADD:
        if (FSelected && FSelected->HasChildren()) ToggleExpanded(FSelected, true);
        break;
    case VK_SUBTRACT:
        if (FSelected && FSelected->HasChildren()) ToggleExpanded(FSelected, false);
        break;
    default:
        return;
    }
    // A handled key is cleared so nothing else acts on it.
    Key = 0;
}

void TCustomTreeView::KeyPress(QChar& Key) {
    TCustomControl::KeyPress(Key);
    // Control characters are ignored. '+' and '-' on a selected node are used up even when it has
    // no children.
    if (Key.isNull() || Key.unicode() < 32) return;
    if ((Key == QLatin1Char('+') || Key == QLatin1Char('-')) && FSelected) {
        if (FSelected->HasChildren()) ToggleExpanded(FSelected, Key == QLatin1Char('+'));
        return;
    }
    // A typed character moves to the next shown node whose text starts with it.
    const std::vector<TTreeNode*> shown = ShownNodes();
    const auto it = std::find(shown.begin(), shown.end(), FSelected);
    // The search starts after the selected row and wraps around; with no selection it starts at
    // row 0. Rows Apple, Banana, Avocado with Apple selected: 'a' goes to Avocado, then back to
    // Apple.
    const std::size_t from = it == shown.end() ? shown.size() - 1 : std::size_t(it - shown.begin());
    for (std::size_t k = 1; k <= shown.size(); ++k) {
        TTreeNode* node = shown[(from + k) % shown.size()];
        if (node->FText.startsWith(Key, Qt::CaseInsensitive)) {
            UserSelect(node);
            return;
        }
    }
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const int rows = int(ShownNodes().size());
    // Each whole notch scrolls three rows and a partial notch scrolls none: a delta of 120 moves
    // the top row up by 3, clamped to the rows.
    FTopRow = std::clamp(FTopRow - WheelDelta / WHEEL_DELTA * 3, 0, std::max(0, rows - VisibleRows()));
    Invalidate();
    return true;
}

void TCustomTreeView::DoEnter() {
    // The highlight colour and the focus rectangle depend on the focus, so gaining or losing it
    // repaints.
    Invalidate();
    TCustomControl::DoEnter();
}

void TCustomTreeView::DoExit() {
    Invalidate();
    TCustomControl::DoExit();
}

void TCustomTreeView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The tree asks for arrow keys and characters so they reach KeyDown and KeyPress.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_FONTCHANGED:
        // A new font changes the row height and the text widths, so the cached rows and width are
        // dropped.
        NodesChanged();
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

ORVO_PUBLISHED(TTreeView) {
    using T = TTreeView;
    PublishWinControlBasics(P);
    P.Property("BorderStyle", &T::BorderStyle, &T::SetBorderStyle).Default(bsSingle);
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor());
    P.Property("HideSelection", &T::HideSelection, &T::SetHideSelection).Default(true);
    P.Property("Indent", &T::Indent, &T::SetIndent).Default(19);
    P.Property("ReadOnly", &T::ReadOnly, &T::SetReadOnly).Default(false);
    P.Property("RowSelect", &T::RowSelect, &T::SetRowSelect).Default(false);
    P.Property("ShowButtons", &T::ShowButtons, &T::SetShowButtons).Default(true);
    P.Property("ShowLines", &T::ShowLines, &T::SetShowLines).Default(true);
    P.Property("ShowRoot", &T::ShowRoot, &T::SetShowRoot).Default(true);
    P.Property("OnChange", &T::OnChange);
    P.Property("OnChanging", &T::OnChanging);
    P.Property("OnCollapsed", &T::OnCollapsed);
    P.Property("OnCollapsing", &T::OnCollapsing);
    P.Property("OnDeletion", &T::OnDeletion);
    P.Property("OnExpanded", &T::OnExpanded);
    P.Property("OnExpanding", &T::OnExpanding);
}
