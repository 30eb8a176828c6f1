/*
 * A two-list chooser: items move between FromList (available) and ToList (chosen), one selection
 * or all at once, by button or by double click, and the rows of ToList can be moved up and down.
 * Every change goes through Changed, which first re-enables the buttons to match both lists and
 * then fires OnChange. Plain clicks in a list only refresh the buttons. The published table binds
 * each streamed control and handler name to its member of the form.
 */
#include "chart/editor/TeeSelectList.h"

#include "chart/editor/TeePenDlg.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/graphics/Bitmap.h"

ORVO_IMPLEMENT_CLASS(TSelectListForm, TForm)

ORVO_PUBLISHED(TSelectListForm) {
    using S = TSelectListForm;
    P.Field("PanelFrom", &S::PanelFrom);
    P.Field("L22", &S::L22);
    P.Field("FromList", &S::FromList);
    P.Field("PanelButtons", &S::PanelButtons);
    P.Field("BRightOne", &S::BRightOne);
    P.Field("BRightAll", &S::BRightAll);
    P.Field("BLeftOne", &S::BLeftOne);
    P.Field("BLeftAll", &S::BLeftAll);
    P.Field("PanelTo", &S::PanelTo);
    P.Field("L23", &S::L23);
    P.Field("ToList", &S::ToList);
    P.Field("BMoveUP", &S::BMoveUP);
    P.Field("BMoveDown", &S::BMoveDown);
    P.Method("FormCreate", &S::FormCreate);
    P.Method("FormShow", &S::FormShow);
    P.Method("BRightOneClick", &S::BRightOneClick);
    P.Method("BRightAllClick", &S::BRightAllClick);
    P.Method("BLeftOneClick", &S::BLeftOneClick);
    P.Method("BLeftAllClick", &S::BLeftAllClick);
    P.Method("BMoveUPClick", &S::BMoveUPClick);
    P.Method("BMoveDownClick", &S::BMoveDownClick);
    P.Method("FromListDblClick", &S::FromListDblClick);
    P.Method("ToListDblClick", &S::ToListDblClick);
    P.Method("ListClick", &S::ListClick);
}

TSelectListForm::TSelectListForm(TComponent* AOwner) : TForm(AOwner) {}

void TSelectListForm::FormCreate(TObject*) {
    // Fills the client area of whatever parent the form is embedded in.
    SetAlign(alClient);
    TeeLoadArrowBitmaps(BMoveUP->Glyph(), BMoveDown->Glyph());
    EnableButtons();
}

// Right buttons need something in FromList and left buttons need something in ToList. Up needs a
// selected row below the first; down needs a selected row above the last. With three rows and row
// 2 selected, Up is enabled and Down is not; with no selection (-1) both are off.
void TSelectListForm::EnableButtons() {
    const bool canChoose = FromList->Items()->Count() > 0;
    const bool chosen = ToList->Items()->Count() > 0;
    BRightOne->SetEnabled(canChoose);
    BRightAll->SetEnabled(canChoose);
    BLeftOne->SetEnabled(chosen);
    BLeftAll->SetEnabled(chosen);
    const int current = ToList->ItemIndex();
    BMoveUP->SetEnabled(current > 0);
    BMoveDown->SetEnabled(current >= 0 && current < ToList->Items()->Count() - 1);
}

// Buttons are refreshed before OnChange fires, so a handler already sees them in line with the
// lists.
void TSelectListForm::Changed() {
    EnableButtons();
    OnChange.FireAndForget(this, this);
}

void TSelectListForm::BRightOneClick(TObject*) {
    MoveList(FromList, ToList);
    // Once FromList is empty the right buttons turn off, so focus goes to the list that still
    // holds items.
    if (FromList->Items()->Count() == 0 && ToList->CanFocus()) ToList->SetFocus();
    Changed();
}

void TSelectListForm::BRightAllClick(TObject*) {
    MoveListAll(FromList->Items(), ToList->Items());
    Changed();
}

void TSelectListForm::BLeftOneClick(TObject*) {
    MoveList(ToList, FromList);
    Changed();
}

void TSelectListForm::BLeftAllClick(TObject*) {
    MoveListAll(ToList->Items(), FromList->Items());
    Changed();
}

// Swaps the selected ToList row with its neighbour Delta rows away; nothing happens without a
// selection or at either end (row 0 with Delta -1 gives -1 and returns). In multi-select mode the
// old selection is cleared so only the moved row stays selected.
void TSelectListForm::Exchange(int Delta) {
    const int current = ToList->ItemIndex();
    const int other = current + Delta;
    if (current < 0 || other < 0 || other >= ToList->Items()->Count()) return;
    ToList->Items()->Exchange(current, other);
    if (ToList->MultiSelect()) ToList->ClearSelection();
    ToList->SetItemIndex(other);
    if (ToList->MultiSelect()) ToList->SetSelected(other, true);
    if (ToList->CanFocus()) ToList->SetFocus();
    Changed();
}

void TSelectListForm::BMoveUPClick(TObject*) {
    Exchange(-1);
}

void TSelectListForm::BMoveDownClick(TObject*) {
    Exchange(1);
}

// MoveList appends the moved items at the end of ToList, so the last row is the one selected
// afterwards.
void TSelectListForm::FromListDblClick(TObject*) {
    MoveList(FromList, ToList);
    const int last = ToList->Items()->Count() - 1;
    if (last >= 0) {
        if (ToList->MultiSelect()) ToList->ClearSelection();
        ToList->SetItemIndex(last);
        if (ToList->MultiSelect()) ToList->SetSelected(last, true);
    }
    Changed();
}

void TSelectListForm::ToListDblClick(TObject*) {
    MoveList(ToList, FromList);
    Changed();
}

// Selection only, no content change: the buttons are refreshed but OnChange is not fired.
void TSelectListForm::ListClick(TObject*) {
    EnableButtons();
}

// Focus goes to FromList while it has items to choose, otherwise to ToList.
void TSelectListForm::FormShow(TObject*) {
    EnableButtons();
    if (FromList->Items()->Count() > 0) {
        if (FromList->CanFocus()) FromList->SetFocus();
    } else if (ToList->CanFocus()) {
        ToList->SetFocus();
    }
}
