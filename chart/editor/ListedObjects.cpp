/*
 * Keeps combo and list box rows in step with the objects they hold. Listed and ListedRows register
 * objects and their lists with one TComponentWatch, whose free notices arrive in Gone. Gone
 * forgets a freed list; for any other freed object it deletes that object's rows from every list,
 * shifts each selection to match, and fires OnGone.
 */
#include "chart/editor/ListedObjects.h"

#include "platform/classes/StringList.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"

#include <algorithm>

TListedObjects::TListedObjects() {
    FWatch.OnFree = TNotifyEvent(this, &TListedObjects::Gone);
}

void TListedObjects::Listed(TCustomCombo* Combo, TObject* Object) {
    // A combo entry fills Control and Combo, and a list box entry fills Control and ListBox, so
    // Combo being set tells the two apart.
    Note({Combo, Combo, nullptr}, Object);
}

void TListedObjects::Listed(TCustomListBox* List, TObject* Object) {
    Note({List, nullptr, List}, Object);
}

void TListedObjects::ListedRows(TCustomCombo* Combo) {
    for (int i = 0; i < Combo->Items()->Count(); ++i)
        Listed(Combo, Combo->Items()->Objects(i));
}

void TListedObjects::ListedRows(TCustomListBox* List) {
    for (int i = 0; i < List->Items()->Count(); ++i)
        Listed(List, List->Items()->Objects(i));
}

void TListedObjects::Note(const TList& List, TObject* Object) {
    if (!Object) return;
    FWatch.Watch(Object);
    // A control is kept once, matched by pointer, however many objects it lists.
    if (std::none_of(FLists.begin(), FLists.end(),
                     [&](const TList& l) { return l.Control == List.Control; })) {
        FLists.push_back(List);
        FWatch.Watch(List.Control);
    }
}

TStrings* TListedObjects::Items(const TList& List) {
    return List.Combo ? List.Combo->Items() : List.ListBox->Items();
}

int TListedObjects::ItemIndex(const TList& List) {
    return List.Combo ? List.Combo->ItemIndex() : List.ListBox->ItemIndex();
}

void TListedObjects::SetItemIndex(const TList& List, int Index) {
    if (List.Combo)
        List.Combo->SetItemIndex(Index);
    else
        List.ListBox->SetItemIndex(Index);
}

void TListedObjects::Gone(TObject* Sender) {
    const auto list =
        std::find_if(FLists.begin(), FLists.end(), [&](const TList& l) { return l.Control == Sender; });
    if (list != FLists.end()) {
        FLists.erase(list);
        return;
    }
    for (const TList& l : FLists) {
        TStrings* items = Items(l);
        int current = ItemIndex(l);
        bool removed = false;
        // Rows are searched again after each delete. For example, with rows [a,X,b,X,c] showing c
        // at index 4, deleting at 1 moves the index to 3 and deleting at 2 moves it to 2, so c
        // stays shown.
        for (int line = items->IndexOfObject(Sender); line >= 0; line = items->IndexOfObject(Sender)) {
            items->Delete(line);
            removed = true;
            if (line == current)
                current = -1;
            else if (line < current)
                --current;
        }
        if (removed) SetItemIndex(l, current);
    }
    OnGone.FireAndForget(nullptr, Sender);
}
