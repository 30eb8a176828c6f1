/*
 * Edits a list of bitmap filters applied to one picture, with a live preview. FormShow fills the
 * checked list from the filter items and the add menu from the filter classes. Choosing a line
 * (FiltersClick) rebuilds the options tab through the form creator and sets the region tab from
 * the filter's region. Every edit sets Modified and calls Preview, which applies the whole list to
 * a fresh copy of the picture and then fires Changed. NewFiltersEditor runs AfterConstruction
 * before handing over the picture and list, because the preview, timer and creator are only made
 * there.
 */
#include "chart/editor/FiltersEditor.h"

#include "chart/editor/FormCreator.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/pictures/BitmapFilters.h"
#include "chart/engine/pictures/SmoothStretch.h"
#include "chart/engine/pictures/TeePicture.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/CheckLst.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/Splitter.h"
#include "platform/controls/Timer.h"
#include "platform/controls/UpDown.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/IntText.h"

#include <algorithm>
#include <memory>

ORVO_IMPLEMENT_CLASS(TFiltersEditor, TForm)

ORVO_PUBLISHED(TFiltersEditor) {
    using T = TFiltersEditor;
    // Each name must match the one the form resource uses, or that control or handler is not bound
    // to its member.
    P.Field("PanelLeft", &T::PanelLeft);
    P.Field("PanelTools", &T::PanelTools);
    P.Field("BAdd", &T::BAdd);
    P.Field("BDelete", &T::BDelete);
    P.Field("BMoveUp", &T::BMoveUp);
    P.Field("BMoveDown", &T::BMoveDown);
    P.Field("Filters", &T::Filters);
    P.Field("Splitter1", &T::Splitter1);
    P.Field("PageProps", &T::PageProps);
    P.Field("TabOptions", &T::TabOptions);
    P.Field("TabRegion", &T::TabRegion);
    P.Field("Label1", &T::Label1);
    P.Field("Label2", &T::Label2);
    P.Field("Label3", &T::Label3);
    P.Field("Label4", &T::Label4);
    P.Field("ELeft", &T::ELeft);
    P.Field("UDLeft", &T::UDLeft);
    P.Field("ETop", &T::ETop);
    P.Field("UDTop", &T::UDTop);
    P.Field("EWidth", &T::EWidth);
    P.Field("UDWidth", &T::UDWidth);
    P.Field("EHeight", &T::EHeight);
    P.Field("UDHeight", &T::UDHeight);
    P.Field("PageControl1", &T::PageControl1);
    P.Field("TabPreview", &T::TabPreview);
    P.Field("PanelBottom", &T::PanelBottom);
    P.Field("CBPreview", &T::CBPreview);
    P.Field("CBScaled", &T::CBScaled);
    P.Field("BOK", &T::BOK);
    P.Field("MenuFilters", &T::MenuFilters);
    P.Field("PopupScaled", &T::PopupScaled);
    P.Field("Scaled1", &T::Scaled1);
    P.Method("FormShow", &T::FormShow);
    P.Method("BAddClick", &T::BAddClick);
    P.Method("FiltersClick", &T::FiltersClick);
    P.Method("FiltersClickCheck", &T::FiltersClickCheck);
    P.Method("BDeleteClick", &T::BDeleteClick);
    P.Method("BMoveUpClick", &T::BMoveUpClick);
    P.Method("BMoveDownClick", &T::BMoveDownClick);
    P.Method("ELeftChange", &T::ELeftChange);
    P.Method("ETopChange", &T::ETopChange);
    P.Method("EWidthChange", &T::EWidthChange);
    P.Method("EHeightChange", &T::EHeightChange);
    P.Method("CBPreviewClick", &T::CBPreviewClick);
    P.Method("CBScaledClick", &T::CBScaledClick);
    P.Method("Scaled1Click", &T::Scaled1Click);
}

namespace {

// Makes a throwaway instance to ask for its Description. Falls back to the class name when the
// class has no item factory, the item is not a TTeeFilter, or the description is empty. A null
// class gives an empty string.
String ClassDescription(TClass FilterClass) {
    String Text;
    if (FilterClass && FilterClass->CreateItem) {
        TObject* o = FilterClass->CreateItem(nullptr);
        if (auto* f = dynamic_cast<TTeeFilter*>(o)) Text = f->Description();
        // Freed whether or not it turned out to be a filter.
        FreeObject(o);
    }
    return Text.isEmpty() && FilterClass ? FilterClass->ClassName() : Text;
}

} // namespace

TFiltersEditor::TFiltersEditor(TComponent* AOwner) : TForm(AOwner) {
    // Fires when the edited list is freed, so the lines no longer hold its freed filters.
    FilterItems.OnFree() = TNotifyEvent(this, &TFiltersEditor::FilterItemsGone);
}

void TFiltersEditor::FilterItemsGone(TObject*) {
    // The lines name the list's filters, which went with it; the option controls edit one of
    // them (their creator's instance is null already).
    if (Filters) Filters->Items()->Clear();
}

TFiltersEditor::~TFiltersEditor() {
    // The preview's working copy, made on demand in Preview and owned here.
    delete IBitmap;
}

void TFiltersEditor::AfterConstruction() {
    // Image is null only on the first run, so a second call, such as the explicit one in
    // NewFiltersEditor, does not build the preview, timer and creator twice.
    const bool First = Image == nullptr;
    TForm::AfterConstruction();
    if (!First) return;
    TeeLoadArrowBitmaps(BMoveUp->Glyph(), BMoveDown->Glyph());
    Image = new TDraw3D(this);
    Image->SetParent(TabPreview);
    Image->SetAlign(alClient);
    Image->BackImage()->SetMode(pbmCustom);
    Image->SetPopupMenu(PopupScaled);
    Image->OnResize = Method(this, &TFiltersEditor::ImageResize);
    // Fires once, about a millisecond after it is enabled, to rerun FiltersClick; Timer1Timer then
    // disables it.
    Timer1 = new TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetOnTimer(Method(this, &TFiltersEditor::Timer1Timer));
    Timer1->SetEnabled(true);
    Creator = new TFormCreator(TabOptions);
    // Each change the creator's option controls report marks the editor modified and refreshes the
    // preview.
    Creator->FOnChange = Method(this, &TFiltersEditor::ChangedProperties);
}

TTeeFilter* TFiltersEditor::Selected() const {
    const int i = Filters->ItemIndex();
    // The filter stored on the chosen line, or null when no line is chosen.
    return i >= 0 ? static_cast<TTeeFilter*>(Filters->Items()->Objects(i)) : nullptr;
}

void TFiltersEditor::FormShow(TObject*) {
    // Lines mirror the items in the same order, so line i and its check stand for item i; Exchange
    // and BDeleteClick keep that.
    Filters->Items()->Clear();
    if (FilterItems)
        for (int i = 0; i < FilterItems->Count(); ++i) {
            TTeeFilter* F = FilterItems->Item(i);
            Filters->Items()->AddObject(F->Description(), F);
            // After Clear, AddObject appends at index i, so the check lands on the line just
            // added.
            Filters->SetChecked(i, F->Enabled());
        }
    PageProps->SetActivePage(TabOptions);
    if (Filters->Items()->Count() > 0) {
        Filters->SetItemIndex(0);
        FiltersClick(Filters);
    }
    Preview();
    PageProps->SetVisible(Filters->Items()->Count() > 0);
    // The add menu is rebuilt on every show.
    while (MenuFilters->Items()->Count() > 0)
        MenuFilters->Items()->Delete(0);
    std::vector<TMenuItem*> Items;
    if (FilterClasses)
        for (std::size_t i = 0; i < FilterClasses->size(); ++i) {
            auto* Item = new TMenuItem(MenuFilters);
            Item->SetCaption(ClassDescription((*FilterClasses)[i]));
            // The tag is the class's index in FilterClasses and travels with its item, so
            // FilterSelected still finds the right class after sorting.
            Item->SetTag(NativeInt(i));
            Item->OnClick = Method(this, &TFiltersEditor::FilterSelected);
            Items.push_back(Item);
        }
    TeeTranslateControl(this);
    // Stable, so classes with equal captions keep their order in FilterClasses.
    std::stable_sort(Items.begin(), Items.end(),
                     [](TMenuItem* a, TMenuItem* b) { return a->Caption().compare(b->Caption()) < 0; });
    for (TMenuItem* Item : Items)
        MenuFilters->Items()->Add(Item);
}

void TFiltersEditor::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    if (FilterItems) FiltersClick(Filters);
}

void TFiltersEditor::BAddClick(TObject*) {
    // Pops the menu at the button's bottom-right corner, converted to screen coordinates.
    const TPoint P = BAdd->ClientToScreen(TPoint{BAdd->Width() - 1, BAdd->Height() - 1});
    MenuFilters->Popup(P.X, P.Y);
}

void TFiltersEditor::FilterSelected(TObject* Sender) {
    auto* Item = dynamic_cast<TMenuItem*>(Sender);
    if (!Item || !FilterItems || !FilterClasses) return;
    // Appends a filter of the chosen class; its new line is shown checked and chosen.
    TTeeFilter* F = FilterItems->Add((*FilterClasses)[std::size_t(Item->Tag())]);
    Modified = true;
    const int Line = Filters->Items()->AddObject(F->Description(), F);
    Filters->SetChecked(Line, true);
    Filters->SetItemIndex(Line);
    FiltersClick(Filters);
    Preview();
    TeeTranslateControl(this);
}

void TFiltersEditor::EnableButtons() {
    const int i = Filters->ItemIndex();
    BDelete->SetEnabled(i >= 0);
    BMoveUp->SetEnabled(i > 0);
    BMoveDown->SetEnabled(i >= 0 && i < Filters->Items()->Count() - 1);
}

void TFiltersEditor::FreeOptions() {
    // Frees from the last control down until the tab holds none.
    while (TabOptions->ControlCount() > 0)
        FreeObject(TabOptions->Controls(TabOptions->ControlCount() - 1));
}

void TFiltersEditor::FiltersClick(TObject*) {
    // While set, RegionEdit ignores the edits' change events, so setting the up-downs below does
    // not write back into the filter.
    IChanging = true;
    EnableButtons();
    FreeOptions();
    if (TTeeFilter* F = Selected()) {
        TTabSheet* Active = PageProps->ActivePage();
        // Resets the creator before the filter adds its controls: the first row goes at y 8 and
        // the edits go to this filter.
        Creator->Items.clear();
        Creator->IPosY = 8;
        Creator->Instance = F;
        Creator->IChanging = true;
        try {
            F->CreateEditor(Creator, Method(this, &TFiltersEditor::ChangedProperties));
        } catch (...) {
            // Both flags are cleared before rethrowing, so later edits are not ignored.
            Creator->IChanging = false;
            IChanging = false;
            throw;
        }
        Creator->IChanging = false;
        // The options tab shows only if the creator made a control, and the region tab only if the
        // filter allows a region. A filter with options but no region ends on TabOptions; one with
        // only a region ends on TabRegion; otherwise the previous page stays active.
        const bool Options = TabOptions->ControlCount() > 0;
        const bool Region = F->AllowRegion;
        TabOptions->SetTabVisible(Options);
        TabRegion->SetTabVisible(Region);
        if (Options || Region) {
            TeeTranslateControl(TabOptions);
            PageProps->SetVisible(true);
            if (!Options) Active = TabRegion;
            if (Region) {
                UDLeft->SetPosition(F->Region()->Left());
                UDTop->SetPosition(F->Region()->Top());
                UDWidth->SetPosition(F->Region()->Width());
                UDHeight->SetPosition(F->Region()->Height());
            } else {
                Active = TabOptions;
            }
        } else {
            PageProps->SetVisible(false);
        }
        if (Active) PageProps->SetActivePage(Active);
    }
    // With no line chosen, the pages stay hidden whatever happened above.
    PageProps->SetVisible(PageProps->Visible() && Filters->ItemIndex() >= 0);
    IChanging = false;
}

void TFiltersEditor::FiltersClickCheck(TObject*) {
    if (TTeeFilter* F = Selected()) {
        // The chosen filter takes the check of the chosen line.
        F->SetEnabled(Filters->Checked(Filters->ItemIndex()));
        Modified = true;
        Preview();
    }
}

void TFiltersEditor::BDeleteClick(TObject*) {
    const int i = Filters->ItemIndex();
    if (i < 0) return;
    TTeeFilter* F = Selected();
    // The line goes before the filter is freed, so no line refers to a freed filter.
    Filters->Items()->Delete(i);
    FreeObject(F);
    Modified = true;
    const int Count = Filters->Items()->Count();
    Filters->SetItemIndex(i < Count ? i : Count - 1);
    if (Count == 0)
        FreeOptions();
    else
        FiltersClick(Filters);
    EnableButtons();
    PageProps->SetVisible(Filters->ItemIndex() >= 0);
    Preview();
}

// Swaps two lines with their checks and the two filters' places in the list, then chooses line B,
// which now holds the filter that was on A.
void TFiltersEditor::Exchange(int A, int B) {
    auto* FA = static_cast<TTeeFilter*>(Filters->Items()->Objects(A));
    auto* FB = static_cast<TTeeFilter*>(Filters->Items()->Objects(B));
    const bool CheckA = Filters->Checked(A), CheckB = Filters->Checked(B);
    Filters->Items()->Exchange(A, B);
    Filters->SetChecked(A, CheckB);
    Filters->SetChecked(B, CheckA);
    const int IndexA = FA->Index();
    FA->SetIndex(FB->Index());
    FB->SetIndex(IndexA);
    Modified = true;
    Filters->SetItemIndex(B);
    EnableButtons();
    Preview();
}

void TFiltersEditor::BMoveUpClick(TObject*) {
    const int i = Filters->ItemIndex();
    if (i > 0) Exchange(i, i - 1);
}

void TFiltersEditor::BMoveDownClick(TObject*) {
    const int i = Filters->ItemIndex();
    if (i >= 0 && i < Filters->Items()->Count() - 1) Exchange(i, i + 1);
}

// Only a whole number is stored; text such as empty or "12a" fails TryStrToInt and changes
// nothing. Edits made while FiltersClick fills the up-downs are ignored too.
void TFiltersEditor::RegionEdit(TEdit* Edit, void (*Store)(TTeeFilter*, int)) {
    int Value = 0;
    TTeeFilter* F = Selected();
    if (IChanging || !F || !TryStrToInt(Edit->Text().trimmed(), Value)) return;
    Store(F, Value);
    Modified = true;
    Preview();
}

void TFiltersEditor::ELeftChange(TObject*) {
    RegionEdit(ELeft, [](TTeeFilter* F, int V) { F->Region()->SetLeft(V); });
}

void TFiltersEditor::ETopChange(TObject*) {
    RegionEdit(ETop, [](TTeeFilter* F, int V) { F->Region()->SetTop(V); });
}

void TFiltersEditor::EWidthChange(TObject*) {
    RegionEdit(EWidth, [](TTeeFilter* F, int V) { F->Region()->SetWidth(V); });
}

void TFiltersEditor::EHeightChange(TObject*) {
    RegionEdit(EHeight, [](TTeeFilter* F, int V) { F->Region()->SetHeight(V); });
}

void TFiltersEditor::ChangedProperties(TObject*) {
    Modified = true;
    Preview();
}

void TFiltersEditor::ImageResize(TObject*) {
    Preview();
}

void TFiltersEditor::Preview() {
    if (!Image) return;
    if (CBPreview->Checked()) {
        if (!IBitmap) IBitmap = new TBitmap;
        // A fresh copy each time, so filters never pile up on earlier results and the picture
        // itself is left untouched.
        IBitmap->Assign(Picture.Get());
        if (FilterItems) FilterItems->ApplyTo(IBitmap);
        // Scaled stretches the copy to the preview's size; otherwise it shows at its own size.
        if (CBScaled->Checked()) {
            // A panel squeezed to nothing (its splitter dragged) has no room for a preview.
            if (Image->Width() <= 0 || Image->Height() <= 0 || IBitmap->Empty()) {
                Image->BackImage()->SetGraphic(nullptr);
            } else {
                TBitmap Scaled;
                Scaled.SetPixelFormat(pf24bit);
                Scaled.SetSize(Image->Width(), Image->Height());
                SmoothStretch(IBitmap, &Scaled);
                Image->BackImage()->SetGraphic(&Scaled);
            }
        } else {
            Image->BackImage()->SetGraphic(IBitmap);
        }
    }
    // The editor goes on after its preview (filling its lists, translating): a handler that
    // freed it ends that.
    Changed.FireOrStop(this, this);
}

void TFiltersEditor::CBPreviewClick(TObject*) {
    // Scaling only applies while previewing; turning the preview off blanks the image.
    CBScaled->SetEnabled(CBPreview->Checked());
    if (CBPreview->Checked())
        Preview();
    else if (Image)
        Image->BackImage()->SetGraphic(nullptr);
}

void TFiltersEditor::CBScaledClick(TObject*) {
    // Keeps the popup's item in step with the check box.
    Scaled1->SetChecked(CBScaled->Checked());
    Preview();
}

void TFiltersEditor::Scaled1Click(TObject*) {
    // Toggles the menu item, then copies its state to the check box.
    Scaled1->SetChecked(!Scaled1->Checked());
    CBScaled->SetChecked(Scaled1->Checked());
}

namespace {

// Owned by nothing that may go while it shows (the opener, with what it edits, may); it
// opens over the window the user works in.
std::unique_ptr<TFiltersEditor> NewFiltersEditor(TGraphic* Graphic, TFilterItems* Items) {
    // Owned by nothing; the unique_ptr frees it when the caller returns.
    std::unique_ptr<TFiltersEditor> Editor(new TFiltersEditor(nullptr));
    // Must come before the picture and list are set, since Preview and the creator need what it
    // builds.
    Editor->AfterConstruction();
    Editor->Picture = Graphic;
    // Set after the form is built; once the list is freed, the lines are cleared and later
    // handlers find no list.
    Editor->FilterItems = Items;
    return Editor;
}

} // namespace

// The first argument is unused. Modified is reported whether the dialog ended with OK or not.
bool ShowFiltersEditor(TComponent*, TGraphic* Graphic, TFilterItems* FilterItems, bool* Modified) {
    auto Editor = NewFiltersEditor(Graphic, FilterItems);
    const bool Ok = Editor->ShowModal() == mrOk;
    if (Modified) *Modified = Editor->Modified;
    return Ok;
}

bool ShowFiltersEditor(TComponent*, TTeePicture* Picture) {
    auto Editor = NewFiltersEditor(Picture->Graphic(), Picture->Filters());
    // The picture is edited too: freed by other code while the dialog shows, it ends the
    // dialog as cancelled and is not repainted.
    TEditedObject<TTeePicture> Edited(Editor.get());
    // Bound to the editor, so the picture is watched from here on.
    Edited = Picture;
    const bool Ok = Editor->ShowModal() == mrOk;
    // The list keeps every change however the dialog closed: the picture must show it.
    if (Edited && (Ok || Editor->Modified)) Edited->Repaint();
    // The result is true only for OK.
    return Ok;
}
