/*
 * Packs a key and its Shift, Ctrl and Alt flags into one word and converts that word to and from
 * text. Keeps the menu item tree: each item owns and frees its children, and checking a radio item
 * unchecks the others in its group. A TMenu owns a hidden root item whose children are the menu's
 * items; IsShortCut searches that tree by shortcut. TPopupMenu::Popup runs OnPopup, then shows a
 * QMenu built from the visible items, or calls the installed hook, inside a modal loop. Once the
 * loop has ended, it clicks the chosen item if that item still exists. At static initialisation
 * the file also installs the right-click entry point for controls and publishes their PopupMenu
 * property.
 */
#include "platform/controls/Menus.h"

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Application.h"
#include "platform/controls/Control.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <map>

ORVO_IMPLEMENT_CLASS(TMenuItem, TComponent)
ORVO_IMPLEMENT_CLASS(TMenu, TComponent)
ORVO_IMPLEMENT_CLASS(TMainMenu, TMenu)
ORVO_IMPLEMENT_CLASS(TPopupMenu, TMenu)
ORVO_IMPLEMENT_ENUM_TYPE(TPopupAlignment, "paLeft", "paRight", "paCenter")

// ---- shortcuts ---------------------------------------------------------------------------------

namespace {
struct KeyName {
    Word key;
    const char* name;
};
// Names of the keys that the digit, letter and F-key ranges in keyName do not cover. A key found
// nowhere gets an empty name, so ShortCutToText gives "" for it and TextToShortCut can never
// produce it.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_ESCAPE, "Esc"}, {VK_RETURN, "Enter"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},    {VK_HOME, "Home"},    {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},  {VK_INSERT, "Ins"},   {VK_DELETE, "Del"},
};

// Digits and upper-case letters are their own names. F-keys are numbered from VK_F1, so VK_F1+4
// gives "F5".
String keyName(Word key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return String(QChar(key));
    if (key >= VK_F1 && key <= VK_F12) return QStringLiteral("F%1").arg(key - VK_F1 + 1);
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return QString::fromLatin1(k.name);
    return String();
}
} // namespace

// A key that uses the high byte would overlap the modifier bits, so it yields 0 (no shortcut). For
// example, 'S' (0x53) with ssCtrl gives 0x53 | 0x4000 = 0x4053.
TShortCut ShortCut(Word Key, TShiftState Shift) {
    if (Key & 0xFF00) return 0;
    TShortCut s = Key;
    if (Shift.Contains(ssShift)) s |= scShift;
    if (Shift.Contains(ssCtrl)) s |= scCtrl;
    if (Shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

// Shift is rebuilt from empty, so flags it held before do not survive. Only the low byte is taken
// as the key, and bits 0x100 to 0x1FFF are dropped.
void ShortCutToKey(TShortCut ShortCut, Word& Key, TShiftState& Shift) {
    Key = ShortCut & 0xFF;
    Shift = TShiftState();
    if (ShortCut & scShift) Shift << ssShift;
    if (ShortCut & scCtrl) Shift << ssCtrl;
    if (ShortCut & scAlt) Shift << ssAlt;
}

// Modifiers always come out in the order Shift, Ctrl, Alt. For example, 0x6053 gives
// "Shift+Ctrl+S". A key with no name gives "" even when modifiers are set.
String ShortCutToText(TShortCut ShortCut) {
    const String name = keyName(ShortCut & 0xFF);
    if (name.isEmpty()) return String();
    String text;
    if (ShortCut & scShift) text += QStringLiteral("Shift+");
    if (ShortCut & scCtrl) text += QStringLiteral("Ctrl+");
    if (ShortCut & scAlt) text += QStringLiteral("Alt+");
    return text + name;
}

// Prefixes are peeled off case-insensitively, in any order and any number of times, and only the
// whole text is trimmed. The rest is compared with the name of every key from 1 to 255. For
// example, " ctrl+shift+del " gives VK_DELETE | scShift | scCtrl.
TShortCut TextToShortCut(const String& Text) {
    String rest = Text.trimmed();
    TShortCut mods = 0;
    for (;;) {
        if (rest.startsWith(QStringLiteral("Shift+"), Qt::CaseInsensitive)) {
            mods |= scShift;
            rest = rest.mid(6);
        } else if (rest.startsWith(QStringLiteral("Ctrl+"), Qt::CaseInsensitive)) {
            mods |= scCtrl;
            rest = rest.mid(5);
        } else if (rest.startsWith(QStringLiteral("Alt+"), Qt::CaseInsensitive)) {
            mods |= scAlt;
            rest = rest.mid(4);
        } else {
            break;
        }
    }
    // keyName has no names for lower-case letters, so "ctrl+s" reaches 'S' only through the
    // case-insensitive compare.
    for (Word key = 1; key < 256; ++key)
        if (const String name = keyName(key); !name.isEmpty() && name.compare(rest, Qt::CaseInsensitive) == 0)
            return TShortCut(key | mods);
    return 0;
}

// ---- TMenuItem ---------------------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

TMenuItem::~TMenuItem() {
    // A dialog opened by this item's click ends, and the handler unwinds.
    platform::detail::InputHandlerFreed(this);
    // The item leaves its parent's list first, so that list never holds a freed pointer.
    if (FParent) FParent->Remove(this);
    while (!FItems.empty()) {
        TMenuItem* child = FItems.back();
        FItems.pop_back();
        // Clearing FParent before freeing makes the child's destructor skip Remove. The child is
        // already out of FItems, so Remove would throw.
        child->FParent = nullptr;
        FreeObject(child);
    }
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EMenuError(QStringLiteral("Menu index out of range"));
    return FItems[size_t(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    // An item that already sits in any menu, this one included, is rejected, and a null Item is
    // ignored. Index may equal Count, which is how Add appends.
    if (Item->FParent) throw EMenuError(QStringLiteral("Menu inserted twice"));
    if (Index < 0 || Index > Count()) throw EMenuError(QStringLiteral("Menu index out of range"));
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
    // A checked radio item joining a group wins over the ones there.
    if (Item->FRadioItem && Item->FChecked) Item->TurnSiblingsOff();
}

void TMenuItem::Delete(int Index) {
    // Items throws for a bad index before anything is changed. Remove comes before the free so the
    // item's destructor finds no parent.
    TMenuItem* item = Items(Index);
    Remove(item);
    FreeObject(item);
}

void TMenuItem::Remove(TMenuItem* Item) {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    if (it == FItems.end()) throw EMenuError(QStringLiteral("Sub-menu is not in menu"));
    FItems.erase(it);
    Item->FParent = nullptr;
}

void TMenuItem::Clear() {
    // Deleting from the end avoids shifting the vector; each Delete frees the child's whole
    // subtree.
    while (!FItems.empty())
        Delete(Count() - 1);
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

TMenuItem* TMenuItem::Find(const String& ACaption) const {
    // Every '&' is stripped on both sides, so "&File" matches "file". The first match in list
    // order wins.
    auto plain = [](String s) {
        s.remove(QLatin1Char('&'));
        return s;
    };
    const String want = plain(ACaption);
    for (TMenuItem* i : FItems)
        if (plain(i->FCaption).compare(want, Qt::CaseInsensitive) == 0) return i;
    return nullptr;
}

int TMenuItem::MenuIndex() const {
    return FParent ? FParent->IndexOf(this) : -1;
}

void TMenuItem::SetMenuIndex(int Value) {
    if (!FParent) return;
    TMenuItem* parent = FParent;
    const int old = MenuIndex();
    // The index is clamped into the parent's list. With 3 siblings, -5 becomes 0 and 99 becomes 2.
    // The item is then inserted into the shortened list at Value, which leaves it exactly at
    // Value.
    Value = std::clamp(Value, 0, parent->Count() - 1);
    if (Value == old) return;
    parent->FItems.erase(parent->FItems.begin() + old);
    parent->FItems.insert(parent->FItems.begin() + Value, this);
}

TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* i = this;
    // Only a menu's root item has FMenu set, so an item tree not held by a TMenu answers nullptr.
    while (i->FParent)
        i = i->FParent;
    return i->FMenu;
}

void TMenuItem::TurnSiblingsOff() {
    if (!FParent) return;
    // Only direct siblings that are radio items with the same GroupIndex are unchecked. The flag
    // is cleared directly, so no OnClick or setter runs for them.
    for (TMenuItem* i : FParent->FItems)
        if (i != this && i->FRadioItem && i->FGroupIndex == FGroupIndex) i->FChecked = false;
}

void TMenuItem::SetChecked(bool Value) {
    FChecked = Value;
    if (Value && FRadioItem) TurnSiblingsOff();
}

void TMenuItem::SetRadioItem(bool Value) {
    FRadioItem = Value;
    if (Value && FChecked) TurnSiblingsOff();
}

void TMenuItem::SetGroupIndex(Byte Value) {
    FGroupIndex = Value;
    if (FRadioItem && FChecked) TurnSiblingsOff();
}

void TMenuItem::Click() {
    if (!FEnabled) return;
    // A dialog the handler opens belongs to this item, whatever reached the click.
    const platform::detail::TInputScope scope{this};
    // A radio item always ends up checked, so clicking it again leaves it on; other items toggle.
    // The check changes before OnClick, so the handler sees the new state.
    if (FAutoCheck) SetChecked(FRadioItem ? true : !FChecked);
    OnClick.FireOrStop(this, this);
}

TComponent* TMenuItem::GetParentComponent() const {
    // For a top-level item, whose parent is the hidden root, the streamed parent is the menu
    // itself.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    // The item leaves its old parent first because Insert throws for an item that has one. A Value
    // that is neither a menu nor an item leaves it detached.
    if (FParent) FParent->Remove(this);
    if (auto* menu = dynamic_cast<TMenu*>(Value))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(Value))
        item->Add(this);
}

void TMenuItem::GetChildren(TGetChildProc Proc, TComponent* Root) {
    (void)Root;
    // Only direct children are reported; each child reports its own in turn.
    for (TMenuItem* i : FItems)
        Proc.FireOrStop(this, i);
}

ORVO_PUBLISHED(TMenuItem) {
    P.Property("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
    P.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
    P.Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
    P.Property("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
    P.Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    P.Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
    P.Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
    P.Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
    P.Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
    P.Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
    P.Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    P.Property("OnClick", &TMenuItem::OnClick);
}

// ---- TMenu -------------------------------------------------------------------------------------

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner) {
    // The root item has no owner. The menu frees it in its destructor, which frees the whole tree.
    FItems = new TMenuItem(nullptr);
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    // A question its OnPopup asks ends, and the handler unwinds.
    platform::detail::InputHandlerFreed(this);
    FreeObject(FItems);
}

TMenuItem* TMenu::FindItem(TShortCut ShortCut) const {
    if (ShortCut == 0) return nullptr;
    // Depth-first search in menu order. Children are pushed last to first, so the first child is
    // popped first, and the first item in that order with the shortcut wins. The root is skipped.
    // Hidden and disabled items are found here; IsShortCut filters them out.
    std::vector<TMenuItem*> stack{FItems};
    while (!stack.empty()) {
        TMenuItem* i = stack.back();
        stack.pop_back();
        if (i != FItems && i->ShortCut() == ShortCut) return i;
        for (int k = i->Count() - 1; k >= 0; --k)
            stack.push_back(i->Items(k));
    }
    return nullptr;
}

bool TMenu::IsShortCut(Word Key, TShiftState Shift) {
    // Mouse-button and double-click flags are removed, so a pressed button does not change the
    // shortcut code looked up.
    TMenuItem* item = FindItem(::ShortCut(Key, Shift - TShiftState{ssLeft, ssRight, ssMiddle, ssDouble}));
    if (!item) return false;
    // Every item on the way must be visible and enabled.
    for (TMenuItem* i = item; i && i != FItems; i = i->Parent())
        if (!i->Enabled() || !i->Visible()) return false;
    // The click happens only when every ancestor below the root is enabled and visible. Otherwise
    // the answer is false and the key is not consumed.
    item->Click();
    return true;
}

void TMenu::GetChildren(TGetChildProc Proc, TComponent* Root) {
    FItems->GetChildren(Proc, Root);
}

// ---- TPopupMenu --------------------------------------------------------------------------------

namespace {

TPopupMenuHook& popupHook() {
    static TPopupMenuHook hook;
    return hook;
}

// Hidden items are skipped together with their subtrees. The text after the tab appears as QMenu's
// shortcut column. An item with children becomes a submenu whose own OnClick cannot be chosen, so
// only leaf actions enter the map. An action is checkable when the item is checked or AutoChecks.
void fillMenu(QMenu* menu, TMenuItem* parent, std::map<QAction*, TMenuItem*>& actions) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            menu->addSeparator();
            continue;
        }
        String text = item->Caption();
        if (item->ShortCut()) text += QLatin1Char('\t') + ShortCutToText(item->ShortCut());
        if (item->Count() > 0) {
            QMenu* sub = menu->addMenu(text);
            sub->setEnabled(item->Enabled());
            fillMenu(sub, item, actions);
            continue;
        }
        QAction* a = menu->addAction(text);
        a->setEnabled(item->Enabled());
        a->setCheckable(item->Checked() || item->AutoCheck());
        a->setChecked(item->Checked());
        if (item->Default()) {
            QFont f = a->font();
            f.setBold(true);
            a->setFont(f);
        }
        actions[a] = item;
    }
}

// The real menu: a QMenu run modally at the point, within Loop (ended by it).
TMenuItem* showRealMenu(TPopupMenu* Menu, int X, int Y, TModalLoop& Loop) {
    // None shows while the application cancels its modal loops (it is to end).
    if (Application->ModalLoopsCancelled()) return nullptr;
    // The menu lives on the stack and goes when this function returns.
    QMenu menu;
    std::map<QAction*, TMenuItem*> actions;
    fillMenu(&menu, Menu->Items(), actions);
    // When every item is hidden, nothing is shown and no item is chosen.
    if (menu.isEmpty()) return nullptr;
    QPoint at(X, Y);
    // paRight puts the right edge at X, and paPopupCenter puts the middle there. For example, with
    // w = 120 and X = 500, the left edge is at 380 or 440.
    const int w = menu.sizeHint().width();
    if (Menu->Alignment() == paRight)
        at.rx() -= w;
    else if (Menu->Alignment() == paPopupCenter)
        at.rx() -= w / 2;
    // The QPointer lets OnEnd close the menu only while it exists. OnEnd is cleared after exec so
    // the loop never reaches this stack object later.
    const QPointer<QMenu> shown(&menu);
    Loop.OnEnd = [shown] {
        if (shown) shown->close();
    };
    QAction* chosen = menu.exec(at);
    Loop.OnEnd = nullptr;
    // exec answers null when the menu is dismissed; null or an unmapped action yields no item.
    auto it = actions.find(chosen);
    return it == actions.end() ? nullptr : it->second;
}

// Items at every depth are watched, so the chosen leaf can be checked wherever it sits.
void watchItems(TComponentWatch& Watch, TMenuItem* Parent) {
    for (int i = 0; i < Parent->Count(); ++i) {
        Watch.Watch(Parent->Items(i));
        watchItems(Watch, Parent->Items(i));
    }
}

} // namespace

TPopupMenuHook SetPopupMenuHook(TPopupMenuHook Hook) {
    // The hook is a function-local static. Returning the old one lets a caller restore it
    // afterwards.
    TPopupMenuHook old = std::move(popupHook());
    popupHook() = std::move(Hook);
    return old;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TMenu(AOwner) {}

void TPopupMenu::SetPopupComponent(TComponent* Value) {
    // Free notification moves to the new component, so Notification can clear the pointer when
    // that component is destroyed.
    if (FPopupComponent) FPopupComponent->RemoveFreeNotification(this);
    FPopupComponent = Value;
    if (Value) Value->FreeNotification(this);
}

void TPopupMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TMenu::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::DoPopup(TObject* Sender) {
    OnPopup.FireOrStop(this, Sender);
}

void TPopupMenu::Popup(int X, int Y) {
    // The point is stored before OnPopup so the handler can read it.
    FPopupPoint = TPoint{X, Y};
    // The menu may go (with the form that owns it) under what its OnPopup does: it then does
    // not show, and nothing of it is touched.
    if (!platform::detail::RunOwnStep(this, [this] { DoPopup(this); })) return;
    // The item chosen is clicked once the menu is gone, when it is still there: an item, or
    // the menu with the form that owns it, may be freed while the menu shows (by a timer, by
    // a program refreshing the items).
    TComponentWatch items;
    // The watch is taken after OnPopup, so items that handler added are covered too.
    watchItems(items, Items());
    TMenuItem* chosen = nullptr;
    {
        // The menu's loop (or the hook standing for it) is a modal loop of the application:
        // its timers run inside it. It ends when the menu goes, or the control whose handler
        // shows it.
        TModalLoop loop(this);
        // (One whose opener went already does not show.)
        if (!loop.OpenerGone())
            chosen = popupHook() ? popupHook()(this, X, Y) : showRealMenu(this, X, Y, loop);
        // When the loop reports that the menu was freed, the function returns without touching
        // this. Otherwise Leave ends the loop before any click, so the item's handler runs outside
        // the menu's loop.
        if (loop.LeaveFreed()) return;
        loop.Leave();
    }
    // Click checks Enabled itself. Alive guards against items freed while the menu showed.
    if (chosen && items.Alive(chosen)) chosen->Click();
}

ORVO_PUBLISHED(TPopupMenu) {
    P.Property("Alignment", &TPopupMenu::Alignment, &TPopupMenu::SetAlignment).Default(paLeft);
    P.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
    P.Property("OnPopup", &TPopupMenu::OnPopup);
}

// ---- controls ----------------------------------------------------------------------------------

bool ShowControlPopupMenu(TControl* Control, const TPoint& ScreenPos) {
    if (!Control) return false;
    // The control's PopupMenuComponent must be a TPopupMenu with AutoPopup set; otherwise the
    // caller is told no menu showed.
    auto* menu = dynamic_cast<TPopupMenu*>(Control->PopupMenuComponent());
    if (!menu || !menu->AutoPopup()) return false;
    menu->SetPopupComponent(Control);
    menu->Popup(ScreenPos.X, ScreenPos.Y);
    return true;
}

namespace {
// Right clicks reach the menus through the controls' hook.
struct PopupMenuProcInstaller {
    // Runs during static initialisation, so controls route right clicks here without any explicit
    // set-up call.
    PopupMenuProcInstaller() { ShowPopupMenuProc = &ShowControlPopupMenu; }
};
[[maybe_unused]] const PopupMenuProcInstaller popupMenuProcInstaller;

// Every control publishes its popup menu; the menu unit declares it, as the property's
// type lives here.
void publishControlPopupMenu(TPublisher<TControl>& P) {
    P.Property(
        "PopupMenu", [](TControl* c) { return c->PopupMenu<TPopupMenu>(); },
        [](TControl* c, TPopupMenu* m) { c->SetPopupMenu(m); });
}
// Registers the PopupMenu property among the properties that TControl publishes.
const platform::detail::PublishedRegistrar<TControl> controlPopupMenuRegistrar(&publishControlPopupMenu, "");
} // namespace
