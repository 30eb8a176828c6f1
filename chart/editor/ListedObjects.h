// TListedObjects: the chart objects (series, tools, groups, axes) that a form's combo boxes and
// list boxes show as rows, each row holding its object. Every object listed through it is
// watched; when other code frees one, its rows go at once from each list it was listed in (the
// pointer is only compared), so that no row offers or draws a freed object. A list whose shown
// row went shows no row; a list that showed another row keeps showing it. OnGone then runs with
// the freed object (only to be compared). A list freed before its objects is forgotten.
#pragma once

#include "platform/classes/ComponentWatch.h"

#include <vector>

class TCustomCombo;
class TCustomListBox;
class TStrings;
class TWinControl;

class TListedObjects {
public:
    TListedObjects();
    TListedObjects(const TListedObjects&) = delete;
    TListedObjects& operator=(const TListedObjects&) = delete;

    // Object (nothing when null) is shown by a row of Combo or List.
    void Listed(TCustomCombo* Combo, TObject* Object);
    void Listed(TCustomListBox* List, TObject* Object);
    // The objects of every row of Combo or List.
    void ListedRows(TCustomCombo* Combo);
    void ListedRows(TCustomListBox* List);

    TNotifyEvent OnGone;

private:
    struct TList {
        TWinControl* Control;
        TCustomCombo* Combo;
        TCustomListBox* ListBox;
    };
    void Note(const TList& List, TObject* Object);
    void Gone(TObject* Sender);
    static TStrings* Items(const TList& List);
    static int ItemIndex(const TList& List);
    static void SetItemIndex(const TList& List, int Index);

    TComponentWatch FWatch;
    std::vector<TList> FLists;
};
