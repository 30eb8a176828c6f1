/*
 * Edits one series of a chart: a combo picks the series, and a page control shows its General,
 * Marks and Data Source tabs plus an editor form made for the series' class. CBSeriesChange hands
 * a newly picked series to SetupSeries. SetupSeries removes the previous series' forms through
 * DestroySeriesForms, which hides them and frees them later or at once, then builds the new ones
 * and fills the active tab through PageSeriesChange. Each Fill method sets FFilling while it
 * writes controls, so the control handlers, which otherwise write straight to TheSeries, leave the
 * series alone. The page listens to the chart through TeeEvent, and clears its stored pointers in
 * Notification when any of them is freed.
 */
#include "chart/editor/FormTeeSeries.h"

#include "chart/editor/ButtonPen.h"
#include "chart/editor/ChartListBox.h"
#include "chart/editor/CustomShapeEditor.h"
#include "chart/editor/EditorIcons.h"
#include "chart/editor/FormatEditor.h"
#include "chart/editor/MarginsEditor.h"
#include "chart/editor/SeriesPointerEditor.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/engine/series/SeriesPointer.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/LocalFormat.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/engine/widgets/EditColor.h"
#include "chart/grid/ChartGrid.h"
#include "chart/grid/TeeNavigator.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/GroupBox.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Timer.h"
#include "platform/controls/UpDown.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Format.h"

#include <algorithm>
#include <memory>
#include <utility>

ORVO_IMPLEMENT_CLASS(TFormTeeSeries, TForm)

TOnCreateEditSeries InternalOnCreateEditSeries = nullptr;
// Hooks run from FormShow with the page and the series' chart: first the plain function, when set,
// then the object event; when Fire returns false, FormShow returns before it sets up
// CBShowInEditor.
TEvent<TFormTeeSeries*, TCustomAxisPanel*> InternalOnCreateEditSeriesObj;

// Ties each name the form resource uses for a control or handler to the member it fills or calls;
// the names must match the resource exactly.
ORVO_PUBLISHED(TFormTeeSeries) {
    using S = TFormTeeSeries;
    P.Field("Panel1", &S::Panel1);
    P.Field("ImageSeries", &S::ImageSeries);
    P.Field("LabelSeriesClass", &S::LabelSeriesClass);
    P.Field("CBSeries", &S::CBSeries);
    P.Field("PaintBox1", &S::PaintBox1);
    P.Field("CBPersistent", &S::CBPersistent);
    P.Field("PageSeries", &S::PageSeries);
    P.Field("TheTabSheet", &S::TheTabSheet);
    P.Field("TabGeneral", &S::TabGeneral);
    P.Field("TabMarks", &S::TabMarks);
    P.Field("TabDataSource", &S::TabDataSource);
    P.Field("CBShowInEditor", &S::CBShowInEditor);
    P.Field("Timer1", &S::Timer1);
    P.Method("FormShow", &S::FormShow);
    P.Method("FormCloseQuery", &S::FormCloseQuery);
    P.Method("CBSeriesChange", &S::CBSeriesChange);
    P.Method("PageSeriesChange", &S::PageSeriesChange);
    P.Method("PageSeriesChanging", &S::PageSeriesChanging);
    P.Method("CBPersistentClick", &S::CBPersistentClick);
    P.Method("CBShowInEditorClick", &S::CBShowInEditorClick);
    P.Method("PaintBox1Click", &S::PaintBox1Click);
    P.Method("PaintBox1Paint", &S::PaintBox1Paint);
    P.Method("Timer1Timer", &S::Timer1Timer);
    P.Field("GroupBox1", &S::GroupBox1);
    P.Field("CBShowInLegend", &S::CBShowInLegend);
    P.Field("CBCursor", &S::CBCursor);
    P.Field("LDepth", &S::LDepth);
    P.Field("EDepth", &S::EDepth);
    P.Field("UDDepth", &S::UDDepth);
    P.Field("CBDepth", &S::CBDepth);
    P.Field("GroupBox2", &S::GroupBox2);
    P.Field("CBFormat", &S::CBFormat);
    P.Field("EPercentFormat", &S::EPercentFormat);
    P.Field("Button1", &S::Button1);
    P.Field("Button2", &S::Button2);
    P.Field("GBHorizAxis", &S::GBHorizAxis);
    P.Field("CBHorizAxis", &S::CBHorizAxis);
    P.Field("CBXDateTime", &S::CBXDateTime);
    P.Field("GBVertAxis", &S::GBVertAxis);
    P.Field("CBVertAxis", &S::CBVertAxis);
    P.Field("CBYDateTime", &S::CBYDateTime);
    P.Field("LSort", &S::LSort);
    P.Field("CBSort", &S::CBSort);
    P.Field("CBZDateTime", &S::CBZDateTime);
    P.Field("PageControlMarks", &S::PageControlMarks);
    P.Field("TabSheet1", &S::TabSheet1);
    P.Field("CBMarksVisible", &S::CBMarksVisible);
    P.Field("CBMarkClip", &S::CBMarkClip);
    P.Field("CBMultiLine", &S::CBMultiLine);
    P.Field("CBAllVisible", &S::CBAllVisible);
    P.Field("SEMarksAngle", &S::SEMarksAngle);
    P.Field("UDMarksAngle", &S::UDMarksAngle);
    P.Field("EMarksEvery", &S::EMarksEvery);
    P.Field("UDEvery", &S::UDEvery);
    P.Field("RGMarkStyle", &S::RGMarkStyle);
    P.Field("CBTextAlign", &S::CBTextAlign);
    P.Field("CBFontSeriesColor", &S::CBFontSeriesColor);
    P.Field("TabSheet2", &S::TabSheet2);
    P.Field("BMarkLinCol", &S::BMarkLinCol);
    P.Field("BCalloutPointer", &S::BCalloutPointer);
    P.Field("SEArrowLength", &S::SEArrowLength);
    P.Field("UDArrowsLength", &S::UDArrowsLength);
    P.Field("EArrowDist", &S::EArrowDist);
    P.Field("UDArrowDist", &S::UDArrowDist);
    P.Field("CBHead", &S::CBHead);
    P.Field("Edit1", &S::Edit1);
    P.Field("UDHeadSize", &S::UDHeadSize);
    P.Field("TabSymbol", &S::TabSymbol);
    P.Field("TabMargins", &S::TabMargins);
    P.Field("PanTop", &S::PanTop);
    P.Field("CBDataSourcestyle", &S::CBDataSourcestyle);
    P.Field("BAdd", &S::BAdd);
    P.Field("BEdit", &S::BEdit);
    P.Field("BDelete", &S::BDelete);
    P.Field("Panel2", &S::Panel2);
    P.Field("ChartGrid1", &S::ChartGrid1);
    P.Field("ChartGridNavigator1", &S::ChartGridNavigator1);
    P.Field("PanelRandomSource", &S::PanelRandomSource);
    P.Field("ESamples", &S::ESamples);
    P.Field("CBSamplesDefault", &S::CBSamplesDefault);
    P.Field("BApplyRandom", &S::BApplyRandom);
    P.Field("Button3", &S::Button3);
    P.Field("PanelSeriesSource", &S::PanelSeriesSource);
    P.Field("CBSeriesSource", &S::CBSeriesSource);
    P.Field("BApplySource", &S::BApplySource);
    P.Field("BClearSource", &S::BClearSource);
    P.Method("CBShowInLegendClick", &S::CBShowInLegendClick);
    P.Method("CBCursorChange", &S::CBCursorChange);
    P.Method("EDepthChange", &S::EDepthChange);
    P.Method("CBDepthClick", &S::CBDepthClick);
    P.Method("CBFormatChange", &S::CBFormatChange);
    P.Method("EPercentFormatChange", &S::EPercentFormatChange);
    P.Method("Button1Click", &S::Button1Click);
    P.Method("Button2Click", &S::Button2Click);
    P.Method("CBHorizAxisChange", &S::CBHorizAxisChange);
    P.Method("CBVertAxisChange", &S::CBVertAxisChange);
    P.Method("CBXDateTimeClick", &S::CBXDateTimeClick);
    P.Method("CBYDateTimeClick", &S::CBYDateTimeClick);
    P.Method("CBZDateTimeClick", &S::CBZDateTimeClick);
    P.Method("CBSortChange", &S::CBSortChange);
    P.Method("PageControlMarksChange", &S::PageControlMarksChange);
    P.Method("CBMarksVisibleClick", &S::CBMarksVisibleClick);
    P.Method("CBMarkClipClick", &S::CBMarkClipClick);
    P.Method("CBMultiLineClick", &S::CBMultiLineClick);
    P.Method("CBAllVisibleClick", &S::CBAllVisibleClick);
    P.Method("SEMarksAngleChange", &S::SEMarksAngleChange);
    P.Method("EMarksEveryChange", &S::EMarksEveryChange);
    P.Method("RGMarkStyleClick", &S::RGMarkStyleClick);
    P.Method("CBTextAlignChange", &S::CBTextAlignChange);
    P.Method("CBFontSeriesColorClick", &S::CBFontSeriesColorClick);
    P.Method("BCalloutPointerClick", &S::BCalloutPointerClick);
    P.Method("SEArrowLengthChange", &S::SEArrowLengthChange);
    P.Method("EArrowDistChange", &S::EArrowDistChange);
    P.Method("CBHeadChange", &S::CBHeadChange);
    P.Method("Edit1Change", &S::Edit1Change);
    P.Method("CBDataSourcestyleChange", &S::CBDataSourcestyleChange);
    P.Method("ESamplesChange", &S::ESamplesChange);
    P.Method("CBSamplesDefaultClick", &S::CBSamplesDefaultClick);
    P.Method("BApplyRandomClick", &S::BApplyRandomClick);
    P.Method("Button3Click", &S::Button3Click);
    P.Method("CBSeriesSourceChange", &S::CBSeriesSourceChange);
    P.Method("BApplySourceClick", &S::BApplySourceClick);
    P.Method("BClearSourceClick", &S::BClearSourceClick);
}

// FListed calls ListedGone when something listed in a combo it watches goes away; FillAxes and
// RebuildSourceForm hand it their combos.
TFormTeeSeries::TFormTeeSeries(TComponent* AOwner) : TForm(AOwner) {
    FListed.OnGone = TNotifyEvent(this, &TFormTeeSeries::ListedGone);
}

TFormTeeSeries::~TFormTeeSeries() {
    // Done here, not only when freed through FreeObject: a plain delete must also leave the
    // chart's listeners.
    FDestroying = true;
    // FDestroying is already set, so DestroySeriesForms frees what it takes at once instead of
    // deferring it. FreeTakenForms then frees whatever earlier calls left waiting for
    // ReleaseLater.
    DestroySeriesForms();
    FreeTakenForms();
    // The marks' shape editor sits on the marks page control without an owner.
    delete IMarksObject;
    IMarksObject = nullptr;
    // Leaves both the chart's free notifications and its listener list, so a chart that outlives
    // the page calls nothing on it.
    SetChart(nullptr);
}

// FLoaded lets the body run only once. CreatingForm stays true until FormShow clears it, and the
// series' own editor tab is the first one shown.
void TFormTeeSeries::AfterConstruction() {
    TForm::AfterConstruction();
    if (FLoaded) return;
    FLoaded = true;
    ChangingPage = false;
    CreatingForm = true;
    PageSeries->SetActivePage(TheTabSheet);
}

void TFormTeeSeries::BeforeDestruction() {
    // Set before the inherited call so TeeEvent, ListedGone and DestroySeriesForms already see the
    // page as going while its children are freed.
    FDestroying = true;
    TForm::BeforeDestruction();
}

// Answers only IID_IInterface. Any other IID gives a null Obj and E_NOINTERFACE.
HResult TFormTeeSeries::QueryInterface(const TGUID& IID, void** Obj) {
    if (IID == IID_IInterface) {
        *Obj = static_cast<IInterface*>(this);
        return S_OK;
    }
    *Obj = nullptr;
    return E_NOINTERFACE;
}

void TFormTeeSeries::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    // Only removals matter. Each stored pointer that names the freed component is cleared, and the
    // component leaves FInsertedTabs and FTakenForms, so neither DestroySeriesForms nor
    // FreeTakenForms touches a freed object.
    if (Operation != opRemove) return;
    if (AComponent == TheChart) TheChart = nullptr;
    if (AComponent == FSeriesForm) FSeriesForm = nullptr;
    if (AComponent == TheSeries) TheSeries = nullptr;
    if (AComponent == LastSeries) LastSeries = nullptr;
    if (AComponent == TheListBox) TheListBox = nullptr;
    if (AComponent == DataSourceStyle) DataSourceStyle = nullptr;
    if (AComponent == IMarksObject) IMarksObject = nullptr;
    if (AComponent == IMarksSymbol) IMarksSymbol = nullptr;
    std::erase(FInsertedTabs, AComponent);
    std::erase(FTakenForms, AComponent);
}

// Moves both the free notification and the listener registration from the old chart to the new
// one. Null detaches the page from any chart. Setting the same chart again does nothing.
void TFormTeeSeries::SetChart(TCustomAxisPanel* AChart) {
    if (TheChart == AChart) return;
    if (TheChart) {
        TheChart->RemoveFreeNotification(this);
        TheChart->RemoveListener(this);
    }
    TheChart = AChart;
    if (TheChart) {
        TheChart->FreeNotification(this);
        // The check keeps the page from being added twice when it is already a listener.
        if (TheChart->Listeners()->IndexOf(this) < 0) TheChart->Listeners()->Add(this);
    }
}

TClass TFormTeeSeries::SeriesEditorForm(TChartSeries* ASeries) {
    // A null series has no editor form. Otherwise the series' registered editor class is returned,
    // which may itself be null.
    return ASeries ? TeeEditorFormClass(ASeries) : nullptr;
}

// Makes a form of FormClass for AObject. When AParent belongs to a series page, the form goes on a
// new tab of that page's PageSeries. The tab is listed in FInsertedTabs so it goes with the
// series' forms. Otherwise the form is owned by AParent, and AObject is kept in its Tag.
TCustomForm* TFormTeeSeries::InsertSeriesForm(TWinControl* AParent, TClass FormClass, int Position,
                                              const String& ACaption, TObject* AObject) {
    // A missing parent or class, or a class that cannot create components, gives null and makes
    // nothing.
    if (!AParent || !FormClass || !FormClass->CreateComponent) return nullptr;
    if (auto* page = dynamic_cast<TFormTeeSeries*>(AParent->Owner())) {
        auto* tab = new TTabSheet(page);
        tab->SetPageControl(page->PageSeries);
        // The tab is already in the page control, so the count includes it. With four pages,
        // Position 9 becomes index 3 and Position -2 becomes index 0.
        tab->SetPageIndex(std::clamp(Position, 0, page->PageSeries->PageCount() - 1));
        tab->SetCaption(ACaption);
        tab->FreeNotification(page);
        page->FInsertedTabs.push_back(tab);
        auto* form = static_cast<TCustomForm*>(FormClass->CreateComponent(page));
        form->SetAlign(alClient);
        TeeTranslateControl(form);
        AddFormTo(form, tab, AObject);
        return form;
    }
    auto* form = static_cast<TCustomForm*>(FormClass->CreateComponent(AParent));
    form->SetCaption(ACaption);
    form->SetTag(reinterpret_cast<NativeInt>(AObject));
    return form;
}

// Takes away the series' editor form, the data-source editor and every inserted tab with the forms
// on it. Each is hidden and listed in FTakenForms instead of being freed on the spot.
void TFormTeeSeries::DestroySeriesForms() {
    std::vector<TComponent*> taken;
    auto take = [&](TControl* c) {
        if (!c) return;
        c->SetVisible(false);
        taken.push_back(c);
    };
    take(std::exchange(FSeriesForm, nullptr));
    take(std::exchange(DataSourceStyle, nullptr));
    // -1 matches no style, so the next FillDataSource builds the source editor again.
    FShownStyle = -1;
    // The inserted tabs go with their forms (the forms are owned by the page but sit on
    // the tabs).
    std::vector<TTabSheet*> tabs;
    // Swapping empties FInsertedTabs before the loop, so a tab that leaves the list through
    // Notification cannot disturb the iteration.
    tabs.swap(FInsertedTabs);
    for (TTabSheet* tab : tabs) {
        for (int i = tab->ControlCount() - 1; i >= 0; --i)
            if (auto* form = dynamic_cast<TCustomForm*>(tab->Controls(i))) take(form);
        tab->SetTabVisible(false);
        taken.push_back(tab);
    }
    // Nothing taken means nothing to register or release.
    if (taken.empty()) return;
    for (TComponent* c : taken) {
        // If a taken component is freed by someone else first, Notification drops it from
        // FTakenForms.
        c->FreeNotification(this);
        FTakenForms.push_back(c);
    }
    // While the page is destroyed nothing of it runs any more: they go at once.
    if (FDestroying || ComponentState().Contains(csDestroying)) {
        FreeTakenForms();
        return;
    }
    // Otherwise once the handler that took them away has returned to its loop, and every
    // dialog opened since they were made has ended: a button of theirs may be in its click,
    // under a dialog it opened. A modal loop that ran before they were made (the editor's own)
    // is not waited for: the page holds only the forms of the series it shows. Each leaves the
    // list as it goes.
    for (TComponent* c : taken)
        Application->ReleaseLater(c, FFormsMade);
}

// Drains FTakenForms from the front, reading the front again on every pass. Anything a nested free
// removes through Notification is therefore never freed twice.
void TFormTeeSeries::FreeTakenForms() {
    // A form freed here may free others of the list (a series editor its sub-forms, a tab
    // the forms on it): each leaves the list as it goes (Notification).
    while (!FTakenForms.empty()) {
        TComponent* c = FTakenForms.front();
        FTakenForms.erase(FTakenForms.begin());
        // The component is already out of the list and the notification is dropped, so freeing it
        // does not call back into this list.
        c->RemoveFreeNotification(this);
        FreeObject(c);
    }
}

namespace {
// The data-source style list keeps a registered source's class as the item's object.
TObject* ClassItem(TClass Class) {
    // Stores a metaclass pointer in an item's object slot. ItemClass turns it back, so the two
    // calls must be used as a pair, and only on items made by ClassItem.
    return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(Class));
}
TClass ItemClass(TObject* Item) {
    return reinterpret_cast<TClass>(Item);
}

// The number in Text, or false when the text is none (half-typed input waits).
bool ToInt(const String& Text, int& Value) {
    bool ok = false;
    const int v = Text.trimmed().toInt(&ok);
    if (ok) Value = v;
    return ok;
}

// Keeps the first three items of Combo and appends every custom axis of AChart of the
// given orientation, with the axis as object.
void FillAxisCombo(TComboFlat* Combo, TCustomAxisPanel* AChart, bool Horizontal) {
    TStrings* items = Combo->Items();
    // The first three items are the standard axes, whose order follows THorizAxis or TVertAxis
    // (see SelectAxes). Items beyond them are left over from the last fill and are dropped.
    while (items->Count() > 3)
        items->Delete(items->Count() - 1);
    if (!AChart) return;
    TChartAxes* axes = AChart->Axes();
    // Axes before index 6 are skipped as standard. A custom axis at index 7 is listed with the
    // number 1.
    constexpr int StandardAxes = 6;
    for (int i = StandardAxes; i < axes->Count(); ++i) {
        TChartAxis* axis = axes->Get(i);
        if (axis && axis->Horizontal() == Horizontal)
            items->AddObject(TeeMsg_CustomAxesEditor + QLatin1Char(' ') + String::number(i - StandardAxes),
                             axis);
    }
}
} // namespace

// Both combos are filled and then handed to FListed, so an axis freed while it is listed is
// noticed.
void TFormTeeSeries::FillAxes() {
    FillAxisCombo(CBHorizAxis, TheChart, true);
    FillAxisCombo(CBVertAxis, TheChart, false);
    FListed.ListedRows(CBHorizAxis);
    FListed.ListedRows(CBVertAxis);
}

void TFormTeeSeries::ListedGone(TObject*) {
    // Does nothing while the page is going, or before the form resource has set the button.
    // Otherwise the Clear button is enabled exactly when a source series is still selected.
    if (FDestroying || ComponentState().Contains(csDestroying) || !BClearSource) return;
    BClearSource->SetEnabled(CBSeriesSource && CBSeriesSource->ItemIndex() >= 0);
}

// Called when the chart's custom axes change. FFilling is saved and restored, not simply reset, so
// a refill inside a Fill method does not end that method's guard early. The reselection does not
// write back through CBHorizAxisChange.
void TFormTeeSeries::AxisNotifyCustom(TChartAxis*) {
    const bool old = FFilling;
    FFilling = true;
    FillAxes();
    SelectAxes();
    FFilling = old;
}

void TFormTeeSeries::SelectAxes() {
    // With no series, both combos show nothing.
    if (!TheSeries) {
        CBHorizAxis->SetItemIndex(-1);
        CBVertAxis->SetItemIndex(-1);
        return;
    }
    // A custom axis is found by its object, which gives -1 when that axis is not listed. A
    // standard axis uses its enum value as the item index.
    if (TheSeries->HorizAxis() == aCustomHorizAxis)
        CBHorizAxis->SetItemIndex(CBHorizAxis->Items()->IndexOfObject(TheSeries->CustomHorizAxis()));
    else
        CBHorizAxis->SetItemIndex(int(TheSeries->HorizAxis()));
    if (TheSeries->VertAxis() == aCustomVertAxis)
        CBVertAxis->SetItemIndex(CBVertAxis->Items()->IndexOfObject(TheSeries->CustomVertAxis()));
    else
        CBVertAxis->SetItemIndex(int(TheSeries->VertAxis()));
}

// Hides the series' icon, class label and tabs. TheSeries is not changed.
void TFormTeeSeries::HideTabs() {
    ImageSeries->Hide();
    LabelSeriesClass->SetCaption(String());
    PageSeries->Hide();
}

void TFormTeeSeries::SetCBSeries() {
    // A series the list does not hold (the list is empty, or the chart changed): the list
    // is filled with the series of its chart.
    if (TheSeries && TheSeries->ParentChart() && CBSeries->Items()->IndexOfObject(TheSeries) < 0) {
        CBSeries->Items()->Clear();
        FillSeriesItems(CBSeries->Items(), TheSeries->ParentChart()->SeriesList());
    }
    // When TheSeries is null or not listed, this selects -1. CBSeriesChange is called directly, so
    // the tabs follow the selection either way.
    CBSeries->SetItemIndex(CBSeries->Items()->IndexOfObject(TheSeries));
    CBSeriesChange(this);
}

void TFormTeeSeries::CBSeriesChange(TObject*) {
    // CreatingForm is raised only for the duration of the change, and its earlier value is put
    // back afterwards.
    const bool oldCreating = CreatingForm;
    CreatingForm = true;
    // The caption of the tab now showing is kept, so SetupSeries can open the tab of the same name
    // for the new series.
    const String remembered = PageSeries->ActivePage() ? PageSeries->ActivePage()->Caption() : String();
    const int i = CBSeries->ItemIndex();
    TChartSeries* series = i < 0 ? nullptr : dynamic_cast<TChartSeries*>(CBSeries->Items()->Objects(i));
    // An empty selection only hides the tabs. TheSeries keeps its last value.
    if (!series) {
        HideTabs();
    } else {
        TheSeries = series;
        // If the series is freed, Notification clears TheSeries.
        TheSeries->FreeNotification(this);
        if (TheListBox) {
            // Clears a multi-selection first, so the list box then has just the edited series
            // selected.
            if (TheListBox->MultiSelect()) TheListBox->ClearSelection();
            TheListBox->SetSelectedSeries(TheSeries);
        }
        // Picking the series already set up rebuilds nothing.
        if (TheSeries != LastSeries) {
            SetupSeries(remembered);
            LastSeries = TheSeries;
        }
    }
    CreatingForm = oldCreating;
}

void TFormTeeSeries::SetupSeries(const String& RememberedTab) {
    // Takes the series' own chart, which moves the listener registration with it.
    SetChart(TheSeries->ParentChart());
    // The four fixed data-source styles, then the registered sources not listed yet.
    TStrings* styles = CBDataSourcestyle->Items();
    // Everything after the fixed styles is dropped. The check then keeps a class that TeeSources
    // yields twice from being listed twice.
    while (styles->Count() > StyleFunction + 1)
        styles->Delete(styles->Count() - 1);
    for (TClass cls : TeeSources())
        if (styles->IndexOfObject(ClassItem(cls)) < 0) styles->AddObject(cls->ClassName(), ClassItem(cls));
    // Width 0 empties the bitmap first, so nothing of the last series' icon stays.
    ImageSeries->Picture()->Bitmap()->SetWidth(0);
    TeeGetEditorIcon(TheSeries, ImageSeries->Picture()->Bitmap());
    PaintBox1->SetVisible(TheSeries->UseSeriesColor());
    String galleryName = TheSeries->ClassName();
    if (TTeeSeriesType* type = TeeSeriesTypesList()->Find(TheSeries->ClassType()))
        galleryName = type->DescriptionText();
    // Only the first '&' is doubled so that it shows as a character. "A & B" becomes "A && B".
    const int amp = galleryName.indexOf(QLatin1Char('&'));
    if (amp >= 0) galleryName.insert(amp, QLatin1Char('&'));
    LabelSeriesClass->SetCaption(galleryName + QStringLiteral(": ") + SeriesTitleOrName(TheSeries));
    ImageSeries->Show();
    PageSeries->Show();
    TabGeneral->SetTabVisible(ShowTabGeneral);
    TabMarks->SetTabVisible(ShowTabMarks);
    const TChartSeriesStyle style = TheSeries->Style();
    // The data source tab shows only when the page allows it, as EditSeriesDialog does not. It
    // also stays hidden for templates and for series that hide their data source.
    TabDataSource->SetTabVisible(ShowTabDataSource && !style.Contains(tssIsTemplate) &&
                                 !style.Contains(tssHideDataSource));
    String chosen = RememberedTab;
    // With no remembered tab, or a remembered data source tab that is now hidden, the series' own
    // tab is chosen instead.
    if (chosen.isEmpty() || (chosen == TabDataSource->Caption() && !TabDataSource->TabVisible()))
        chosen = TheTabSheet->Caption();

    const bool axes = TheSeries->UseAxis();
    GBHorizAxis->SetVisible(axes);
    GBVertAxis->SetVisible(axes);
    // The box shows only with IsDssGraph and for a non-template series. FFilling keeps
    // CBPersistentClick from writing the value back.
    CBPersistent->SetVisible(IsDssGraph && !style.Contains(tssIsTemplate));
    FFilling = true;
    CBPersistent->SetChecked(style.Contains(tssIsPersistent));
    FFilling = false;

    // The previous series' forms must go before new ones are made, because they would otherwise
    // share TheTabSheet with them.
    DestroySeriesForms();
    // Every form and tab made for this series from here on is made after this mark.
    FFormsMade = Application->LoopMark();
    // A series class with an editor form gets it on TheTabSheet, owned by the page. A class
    // without one hides that tab.
    if (TClass cls = SeriesEditorForm(TheSeries)) {
        auto* form = static_cast<TCustomForm*>(cls->CreateComponent(this));
        FSeriesForm = form;
        form->FreeNotification(this);
        form->SetAlign(alClient);
        TeeTranslateControl(form);
        TheTabSheet->SetTabVisible(true);
        AddFormTo(form, TheTabSheet, TheSeries);
    } else {
        DestroySeriesForms();
        TheTabSheet->SetTabVisible(false);
    }

    // Tabs taken away by DestroySeriesForms still belong to the page control until they are
    // released, so a caption match on one of them is skipped.
    TTabSheet* target = TheTabSheet;
    for (int i = 0; i < PageSeries->PageCount(); ++i)
        if (PageSeries->Pages(i)->Caption() == chosen &&
            !std::ranges::count(FTakenForms, PageSeries->Pages(i))) {
            target = PageSeries->Pages(i);
            break;
        }
    // A hidden tab is not opened: General is used instead.
    if (!target->TabVisible()) target = TabGeneral;
    PageSeries->SetActivePage(target);
    // Clears the style shown and the style built, so the data source tab is rebuilt for this
    // series the next time it is filled.
    CBDataSourcestyle->SetItemIndex(-1);
    FShownStyle = -1;
    FillCurrentTab();
    PaintBox1->Invalidate();
}

// Refills whichever tab is now active, in the same way a user switching tabs would.
void TFormTeeSeries::FillCurrentTab() {
    PageSeriesChange(PageSeries);
}

void TFormTeeSeries::OpenTab(TTabSheet* Tab, TTabSheet* MarksTab) {
    // Does nothing with no series or a hidden tab. The marks sub-tab is opened only when it is
    // given and visible.
    if (!TheSeries || !Tab || !Tab->TabVisible()) return;
    PageSeries->SetActivePage(Tab);
    FillCurrentTab();
    if (MarksTab && MarksTab->TabVisible()) {
        PageControlMarks->SetActivePage(MarksTab);
        PageControlMarksChange(PageControlMarks);
    }
}

void TFormTeeSeries::FormShow(TObject*) {
    CreatingForm = false;
    // With no series the hooks get a null chart.
    TCustomAxisPanel* chart = TheSeries ? TheSeries->ParentChart() : nullptr;
    if (InternalOnCreateEditSeries) InternalOnCreateEditSeries(this, chart);
    if (!InternalOnCreateEditSeriesObj.Fire(this, this, chart)) return;
    // The Show-in-editor box appears only for a series in design state, and is filled under
    // FFilling so the click handler does not run.
    const bool designing = TheSeries && TheSeries->ComponentState().Contains(csDesigning);
    CBShowInEditor->SetVisible(designing);
    if (designing) {
        FFilling = true;
        CBShowInEditor->SetChecked(TheSeries->ShowInEditor());
        FFilling = false;
    }
}

void TFormTeeSeries::FormCloseQuery(TObject*, bool& CanClose) {
    // Closing is refused only when an embedded data source editor refuses to close.
    CanClose = !DataSourceStyle || DataSourceStyle->CloseQuery();
}

void TFormTeeSeries::PageSeriesChanging(TObject* Sender, bool& AllowChange) {
    // Switching tabs is refused on the same condition. ChangingPage records the answer unless the
    // change comes from the page's owner.
    AllowChange = !DataSourceStyle || DataSourceStyle->CloseQuery();
    if (Sender != Owner()) ChangingPage = AllowChange;
}

void TFormTeeSeries::PageSeriesChange(TObject*) {
    // Only General, Marks and Data Source are filled here. No tab is filled without a series.
    // FFilling is saved and restored so nested fills keep the outer guard.
    if (TheSeries) {
        TTabSheet* page = PageSeries->ActivePage();
        const bool old = FFilling;
        FFilling = true;
        if (page == TabGeneral)
            FillGeneral();
        else if (page == TabMarks)
            FillMarks();
        else if (page == TabDataSource)
            FillDataSource();
        FFilling = old;
    }
    ChangingPage = false;
}

// ---- General -------------------------------------------------------------------------------

void TFormTeeSeries::FillGeneral() {
    CBShowInLegend->SetChecked(TheSeries->ShowInLegend());
    // Depth -1 means automatic: the box is checked and the up-down shows 0.
    CBDepth->SetChecked(TheSeries->Depth() == -1);
    UDDepth->SetPosition(TheSeries->Depth() == -1 ? 0 : TheSeries->Depth());
    // The list is filled anew on each visit: the defaults once, then the series' own.
    CBFormat->Items()->Clear();
    AddDefaultValueFormats(CBFormat->Items());
    const String valueFormat = BuiltInToLocalFormat(TheSeries->ValueFormat());
    // A format that is not among the defaults is added, so the series' own format can still be
    // selected.
    if (CBFormat->Items()->IndexOf(valueFormat) < 0) CBFormat->Items()->Add(valueFormat);
    CBFormat->SetItemIndex(CBFormat->Items()->IndexOf(valueFormat));
    CBFormat->SetText(valueFormat);
    EPercentFormat->SetText(BuiltInToLocalFormat(TheSeries->PercentFormat()));
    FillAxes();
    SelectAxes();
    CBXDateTime->SetChecked(TheSeries->XValues()->DateTime());
    CBYDateTime->SetChecked(TheSeries->YValues()->DateTime());
    // Looks for a value list named "Z". The last one with that name wins, and the Z date box hides
    // when there is none.
    TChartValueList* z = nullptr;
    for (int i = 0; i < TheSeries->ValuesList()->Count(); ++i)
        if (TheSeries->ValuesList()->Get(i)->Name() == QLatin1String("Z"))
            z = TheSeries->ValuesList()->Get(i);
    CBZDateTime->SetVisible(z != nullptr);
    if (z) CBZDateTime->SetChecked(z->DateTime());
    // Ascending maps to item 0 and descending to item 1. Any other order maps to item 2.
    switch (TheSeries->MandatoryValueList()->Order()) {
    case loAscending:
        CBSort->SetItemIndex(0);
        break;
    case loDescending:
        CBSort->SetItemIndex(1);
        break;
    default:
        CBSort->SetItemIndex(2);
    }
    // Sort and depth controls show only for series with fewer than three value lists. An X/Y
    // series shows them, and a series that adds a Z list hides them.
    const bool few = TheSeries->ValuesList()->Count() < 3;
    for (TControl* ctl :
         {static_cast<TControl*>(CBSort), static_cast<TControl*>(LSort), static_cast<TControl*>(LDepth),
          static_cast<TControl*>(EDepth), static_cast<TControl*>(UDDepth), static_cast<TControl*>(CBDepth)})
        ctl->SetVisible(few);
    TeeFillCursors(CBCursor, TheSeries->Cursor());
}

void TFormTeeSeries::CBShowInLegendClick(TObject*) {
    if (!FFilling && TheSeries) TheSeries->SetShowInLegend(CBShowInLegend->Checked());
}

void TFormTeeSeries::CBCursorChange(TObject*) {
    if (!FFilling && TheSeries) TheSeries->SetCursor(TeeSetCursor(TheSeries->Cursor(), CBCursor->Text()));
}

void TFormTeeSeries::EDepthChange(TObject*) {
    // Text that is not a number is ignored. A number clears the automatic box under FFilling, so
    // CBDepthClick does not put -1 back.
    int v = 0;
    if (FFilling || !CanModify() || !ToInt(EDepth->Text(), v)) return;
    TheSeries->SetDepth(v);
    FFilling = true;
    CBDepth->SetChecked(false);
    FFilling = false;
}

void TFormTeeSeries::CBDepthClick(TObject*) {
    if (FFilling || !CanModify()) return;
    // Checked gives -1, which is automatic. Unchecked gives the up-down's position.
    TheSeries->SetDepth(CBDepth->Checked() ? -1 : UDDepth->Position());
}

void TFormTeeSeries::CBFormatChange(TObject*) {
    if (!FFilling && TheSeries) TheSeries->SetValueFormat(LocalToBuiltInFormat(CBFormat->Text()));
}

void TFormTeeSeries::EPercentFormatChange(TObject*) {
    if (!FFilling && TheSeries) TheSeries->SetPercentFormat(LocalToBuiltInFormat(EPercentFormat->Text()));
}

void TFormTeeSeries::Button1Click(TObject*) {
    String result;
    // The format is applied even when the dialog is cancelled, and the combo then keeps its text.
    if (TFormatEditor::Change(this, CBFormat->Text(), result, false)) CBFormat->SetText(result);
    CBFormatChange(CBFormat);
}

void TFormTeeSeries::Button2Click(TObject*) {
    String result;
    if (TFormatEditor::Change(this, EPercentFormat->Text(), result, false)) EPercentFormat->SetText(result);
}

void TFormTeeSeries::CBHorizAxisChange(TObject*) {
    if (FFilling || !TheSeries) return;
    // Items after the first three are custom axes and carry the axis as their object. Items 0 to 2
    // are cast to the enum. An empty selection (-1) changes nothing.
    const int i = CBHorizAxis->ItemIndex();
    if (i > 2) {
        TheSeries->SetHorizAxis(aCustomHorizAxis);
        TheSeries->SetCustomHorizAxis(static_cast<TChartAxis*>(CBHorizAxis->Items()->Objects(i)));
    } else if (i >= 0)
        TheSeries->SetHorizAxis(THorizAxis(i));
}

void TFormTeeSeries::CBVertAxisChange(TObject*) {
    if (FFilling || !TheSeries) return;
    const int i = CBVertAxis->ItemIndex();
    if (i > 2) {
        TheSeries->SetVertAxis(aCustomVertAxis);
        TheSeries->SetCustomVertAxis(static_cast<TChartAxis*>(CBVertAxis->Items()->Objects(i)));
    } else if (i >= 0)
        TheSeries->SetVertAxis(TVertAxis(i));
}

void TFormTeeSeries::CBXDateTimeClick(TObject*) {
    if (!FFilling && TheSeries) TheSeries->XValues()->SetDateTime(CBXDateTime->Checked());
}

void TFormTeeSeries::CBYDateTimeClick(TObject*) {
    if (!FFilling && TheSeries) TheSeries->YValues()->SetDateTime(CBYDateTime->Checked());
}

void TFormTeeSeries::CBZDateTimeClick(TObject*) {
    if (FFilling || !TheSeries) return;
    // Every value list named "Z" gets the flag, not only the first.
    for (int i = 0; i < TheSeries->ValuesList()->Count(); ++i)
        if (TheSeries->ValuesList()->Get(i)->Name() == QLatin1String("Z"))
            TheSeries->ValuesList()->Get(i)->SetDateTime(CBZDateTime->Checked());
}

void TFormTeeSeries::CBSortChange(TObject*) {
    if (FFilling || !TheSeries) return;
    // The non-mandatory list loses any order. CheckOrder runs only when an order was chosen. Item
    // 2, or no item at all, sets no order and leaves the points as they are.
    TheSeries->NotMandatoryValueList()->SetOrder(loNone);
    switch (CBSort->ItemIndex()) {
    case 0:
        TheSeries->MandatoryValueList()->SetOrder(loAscending);
        TheSeries->CheckOrder();
        break;
    case 1:
        TheSeries->MandatoryValueList()->SetOrder(loDescending);
        TheSeries->CheckOrder();
        break;
    default:
        TheSeries->MandatoryValueList()->SetOrder(loNone);
    }
}

void TFormTeeSeries::CBPersistentClick(TObject*) {
    if (FFilling || !TheSeries) return;
    TChartSeriesStyle style = TheSeries->Style();
    // << adds the persistent flag and >> removes it. The whole style set is written back to the
    // series.
    if (CBPersistent->Checked())
        style << tssIsPersistent;
    else
        style >> tssIsPersistent;
    TheSeries->SetStyle(style);
}

void TFormTeeSeries::CBShowInEditorClick(TObject*) {
    if (!FFilling && TheSeries) TheSeries->SetShowInEditor(CBShowInEditor->Checked());
}

// ---- Marks ---------------------------------------------------------------------------------

void TFormTeeSeries::FillMarks() {
    TSeriesMarks* marks = TheSeries->Marks();
    if (!IMarksObject) {
        // The sub-editors are made on the first visit only; later visits refresh them.
        IMarksObject = InsertTeeObjectForm(PageControlMarks, marks);
        IMarksObject->FreeNotification(this);
        IMarksSymbol = MarkSymbolsForm(this, marks->Symbol(), TabSymbol);
        IMarksSymbol->FreeNotification(this);
        IMarksMargins = new TMarginsEditor(this);
        // The margins editor is created with new, and its AfterConstruction is called before it is
        // placed.
        IMarksMargins->AfterConstruction();
        AddFormTo(IMarksMargins, TabMargins);
        PageControlMarks->SetActivePage(TabSheet1);
    }
    // These values are set under FFilling from PageSeriesChange, so none of the handlers below
    // writes them back.
    RGMarkStyle->SetItemIndex(int(marks->Style()));
    UDArrowsLength->SetPosition(marks->Callout()->Length());
    UDArrowDist->SetPosition(marks->Callout()->Distance());
    UDMarksAngle->SetPosition(marks->Angle());
    CBMarkClip->SetChecked(marks->Clip());
    UDEvery->SetPosition(marks->DrawEvery());
    CBMultiLine->SetChecked(marks->MultiLine());
    CBMarksVisible->SetChecked(marks->Visible());
    BMarkLinCol->LinkPen(marks->Callout()->Arrow());
    CBHead->SetItemIndex(int(marks->Callout()->ArrowHead()));
    UDHeadSize->SetPosition(marks->Callout()->ArrowHeadSize());
    const TAlignment align = marks->TextAlign();
    // Left maps to item 0 and right to item 1. Any other alignment maps to item 2, the same order
    // as the Aligns table in CBTextAlignChange.
    CBTextAlign->SetItemIndex(align == taLeftJustify ? 0 : align == taRightJustify ? 1 : 2);
    CBFontSeriesColor->SetChecked(marks->FontSeriesColor());
    CheckAllVisible();
    CheckMultiLine();
    // The three sub-editors are refreshed with the current series' marks on every visit, since
    // they are made only once.
    IMarksMargins->RefreshControls(marks->Margins());
    IMarksObject->RefreshControls(marks);
    IMarksSymbol->RefreshControls(marks->Symbol());
}

void TFormTeeSeries::CheckMultiLine() {
    // Multi-line is enabled for five mark styles only. For any other style, or no style, it stays
    // disabled.
    const int s = RGMarkStyle->ItemIndex();
    CBMultiLine->SetEnabled(s == smsLabelPercent || s == smsLabelValue || s == smsPercentTotal ||
                            s == smsLabelPercentTotal || s == smsXY);
}

void TFormTeeSeries::CheckAllVisible() {
    // Checked only when the chart has at least one series and the marks of every series are
    // visible. An empty chart, or no chart, leaves it unchecked.
    bool all = TheChart && TheChart->SeriesCount() > 0;
    if (TheChart)
        for (int i = 0; i < TheChart->SeriesCount(); ++i)
            all = all && TheChart->Series(i)->Marks()->Visible();
    // Set under FFilling so CBAllVisibleClick does not apply the value to every series.
    const bool old = FFilling;
    FFilling = true;
    CBAllVisible->SetChecked(all);
    FFilling = old;
}

void TFormTeeSeries::PageControlMarksChange(TObject*) {
    // Hands the tab change to the marks object editor, if it exists yet.
    if (IMarksObject) IMarksObject->PC1Change(PageControlMarks);
}

void TFormTeeSeries::CBMarksVisibleClick(TObject*) {
    if (FFilling || !TheSeries) return;
    TheSeries->Marks()->SetVisible(CBMarksVisible->Checked());
    // One series' visibility can change the all-visible state, so it is checked again.
    CheckAllVisible();
}

void TFormTeeSeries::CBMarkClipClick(TObject*) {
    if (!FFilling && TheSeries) TheSeries->Marks()->SetClip(CBMarkClip->Checked());
}

void TFormTeeSeries::CBMultiLineClick(TObject*) {
    if (!FFilling && TheSeries) TheSeries->Marks()->SetMultiLine(CBMultiLine->Checked());
}

void TFormTeeSeries::CBAllVisibleClick(TObject*) {
    // Applies to every series of the chart, then mirrors the value in the edited series' box
    // without running its handler.
    if (FFilling || !CanModify() || !TheChart) return;
    for (int i = 0; i < TheChart->SeriesCount(); ++i)
        TheChart->Series(i)->Marks()->SetVisible(CBAllVisible->Checked());
    FFilling = true;
    CBMarksVisible->SetChecked(CBAllVisible->Checked());
    FFilling = false;
}

void TFormTeeSeries::SEMarksAngleChange(TObject*) {
    int v = 0;
    if (!FFilling && CanModify() && ToInt(SEMarksAngle->Text(), v)) TheSeries->Marks()->SetAngle(v);
}

void TFormTeeSeries::EMarksEveryChange(TObject*) {
    int v = 0;
    // Values below 1 are ignored: "0" leaves DrawEvery as it was.
    if (!FFilling && CanModify() && ToInt(EMarksEvery->Text(), v) && v >= 1)
        TheSeries->Marks()->SetDrawEvery(v);
}

void TFormTeeSeries::RGMarkStyleClick(TObject*) {
    // CheckMultiLine runs even while filling, so the Multi-line box follows the style as it is
    // loaded.
    if (!FFilling && TheSeries && RGMarkStyle->ItemIndex() >= 0)
        TheSeries->Marks()->SetStyle(TSeriesMarksStyle(RGMarkStyle->ItemIndex()));
    CheckMultiLine();
}

void TFormTeeSeries::CBTextAlignChange(TObject*) {
    if (FFilling || !CanModify()) return;
    // The same order as FillMarks uses. An index outside 0 to 2 changes nothing.
    static constexpr TAlignment Aligns[] = {taLeftJustify, taRightJustify, taCenter};
    const int i = CBTextAlign->ItemIndex();
    if (i >= 0 && i < 3) TheSeries->Marks()->SetTextAlign(Aligns[i]);
}

void TFormTeeSeries::CBFontSeriesColorClick(TObject*) {
    if (!FFilling && TheSeries) TheSeries->Marks()->SetFontSeriesColor(CBFontSeriesColor->Checked());
}

void TFormTeeSeries::BCalloutPointerClick(TObject*) {
    if (TheSeries) EditSeriesPointer(this, TheSeries->Marks()->Callout());
}

void TFormTeeSeries::SEArrowLengthChange(TObject*) {
    int v = 0;
    if (!FFilling && CanModify() && ToInt(SEArrowLength->Text(), v))
        TheSeries->Marks()->Callout()->SetLength(v);
}

void TFormTeeSeries::EArrowDistChange(TObject*) {
    int v = 0;
    if (!FFilling && CanModify() && ToInt(EArrowDist->Text(), v))
        TheSeries->Marks()->Callout()->SetDistance(v);
}

void TFormTeeSeries::CBHeadChange(TObject*) {
    const int i = CBHead->ItemIndex();
    // Only indices up to ahSolid are accepted. An empty selection changes nothing.
    if (!FFilling && CanModify() && i >= 0 && i <= int(ahSolid))
        TheSeries->Marks()->Callout()->SetArrowHead(TArrowHeadStyle(i));
}

void TFormTeeSeries::Edit1Change(TObject*) {
    int v = 0;
    if (!FFilling && CanModify() && ToInt(Edit1->Text(), v))
        TheSeries->Marks()->Callout()->SetArrowHeadSize(v);
}

// ---- Data Source ---------------------------------------------------------------------------

int TFormTeeSeries::CurrentSourceStyle() const {
    // A function comes first. With no source, a series whose points were not entered by hand
    // counts as random: 10 points with ManualData false gives StyleRandom. A series source comes
    // next, then the first registered class the source inherits from. Anything else counts as
    // manual.
    if (TheSeries->FunctionType()) return StyleFunction;
    TComponent* source = TheSeries->DataSource();
    if (!source) return TheSeries->Count() > 0 && !TheSeries->ManualData() ? StyleRandom : StyleManual;
    if (dynamic_cast<TChartSeries*>(source)) return StyleSeries;
    for (int i = StyleFunction + 1; i < CBDataSourcestyle->Items()->Count(); ++i)
        if (TClass cls = ItemClass(CBDataSourcestyle->Items()->Objects(i)))
            if (source->InheritsFrom(cls)) return i;
    return StyleManual;
}

void TFormTeeSeries::FillDataSource() {
    const int style = CurrentSourceStyle();
    CBDataSourcestyle->SetItemIndex(style);
    // The editor is rebuilt only when the style differs from the one built. Coming back to the tab
    // keeps an editor already open.
    if (style != FShownStyle) RebuildSourceForm();
}

// Gives false, and keeps the editor, when the editor refuses to close. The pointer is cleared
// before the delete, so Notification finds nothing left to clear.
bool TFormTeeSeries::FreeSourceEditor() {
    if (!DataSourceStyle) return true;
    if (!DataSourceStyle->CloseQuery()) return false;
    TCustomForm* form = DataSourceStyle;
    DataSourceStyle = nullptr;
    delete form;
    return true;
}

void TFormTeeSeries::RemoveSource() {
    TComponent* source = TheSeries->DataSource();
    // A source owned by the series is deleted, and the points it gave are cleared. A source owned
    // elsewhere is only detached, and the points stay.
    if (source && source->Owner() == TheSeries) {
        TheSeries->SetDataSource(nullptr);
        delete source;
        TheSeries->Clear();
    } else
        TheSeries->SetDataSource(nullptr);
    // The series frees the function it lets go.
    if (TheSeries->FunctionType()) TheSeries->SetFunctionType(nullptr);
}

void TFormTeeSeries::CBDataSourcestyleChange(TObject*) {
    if (FFilling || !TheSeries) return;
    const int style = CBDataSourcestyle->ItemIndex();
    // Manual and random detach the source, and manual also marks the data as entered by hand.
    // Random points come only from BApplyRandomClick. Other styles attach nothing here.
    if (style == StyleManual || style == StyleRandom) {
        RemoveSource();
        if (style == StyleManual) TheSeries->SetManualData(true);
    }
    RebuildSourceForm();
}

void TFormTeeSeries::RebuildSourceForm() {
    // When the open editor will not close, nothing changes and FShownStyle keeps the old style.
    if (!FreeSourceEditor()) return;
    const int style = CBDataSourcestyle->ItemIndex();
    FShownStyle = style;
    for (TControl* ctl :
         {static_cast<TControl*>(BAdd), static_cast<TControl*>(BEdit), static_cast<TControl*>(BDelete),
          static_cast<TControl*>(ChartGrid1), static_cast<TControl*>(ChartGridNavigator1),
          static_cast<TControl*>(PanelRandomSource), static_cast<TControl*>(PanelSeriesSource)})
        ctl->Hide();
    // All the style controls were hidden first, and only this style's controls are shown. Filling
    // runs under FFilling so ESamplesChange and the other handlers stay quiet.
    const bool old = FFilling;
    FFilling = true;
    if (style == StyleManual) {
        ChartGrid1->SetChart(TheChart);
        ChartGrid1->SetSeries(TheSeries);
        ChartGridNavigator1->SetGrid(ChartGrid1);
        ChartGrid1->Show();
        ChartGridNavigator1->Show();
    } else if (style == StyleRandom) {
        // An override of 0 means the default count. With override 0 and default 25, the edit shows
        // 25 and the box is checked.
        const int own = TheSeries->NumSampleValuesOverride();
        const int def = TheSeries->NumSampleValues();
        ESamples->SetText(String::number(own == 0 ? def : own));
        CBSamplesDefault->SetChecked(own == 0 || own == def);
        // A checked box is disabled, so it can be cleared only by typing another count.
        CBSamplesDefault->SetEnabled(!CBSamplesDefault->Checked());
        // Apply stays off until the count is edited.
        BApplyRandom->SetEnabled(false);
        PanelRandomSource->Show();
    } else if (style == StyleSeries) {
        CBSeriesSource->Items()->Clear();
        if (TheChart)
            for (int i = 0; i < TheChart->SeriesCount(); ++i) {
                TChartSeries* s = TheChart->Series(i);
                // A series cannot feed itself nor one of the series it is fed from.
                if (s != TheSeries && s->DataSource() != TheSeries)
                    CBSeriesSource->Items()->AddObject(SeriesTitleOrName(s), s);
            }
        // Watched so that, if a listed series goes away, ListedGone updates the Clear button.
        FListed.ListedRows(CBSeriesSource);
        // When the current source is not listed, nothing is selected and Clear is disabled.
        CBSeriesSource->SetItemIndex(CBSeriesSource->Items()->IndexOfObject(TheSeries->DataSource()));
        BClearSource->SetEnabled(CBSeriesSource->ItemIndex() >= 0);
        BApplySource->SetEnabled(false);
        PanelSeriesSource->Show();
    } else if (style == StyleFunction) {
        // The function editor is found by class name: without it registered there is none.
        TClass cls = GetClass(QStringLiteral("TTeeFuncEditor"));
        if (cls && cls->InheritsFrom(TCustomForm::StaticClass()) && cls->CreateComponent) {
            auto* form = static_cast<TCustomForm*>(cls->CreateComponent(this));
            DataSourceStyle = form;
            form->FreeNotification(this);
            form->SetAlign(alClient);
            AddFormTo(form, Panel2, TheSeries);
            TeeTranslateControl(form);
            // The editor is re-laid out from Timer1Timer once it has been placed.
            Timer1->SetEnabled(true);
        }
    }
    FFilling = old;
}

void TFormTeeSeries::ESamplesChange(TObject*) {
    // Unreadable text counts as 0, the default: an empty edit sets override 0 and checks the box.
    // The override is set at once, but the points change only through Apply.
    if (FFilling || !TheSeries) return;
    int v = 0;
    if (!ToInt(ESamples->Text(), v)) v = 0;
    TheSeries->SetNumSampleValuesOverride(v);
    FFilling = true;
    CBSamplesDefault->SetChecked(v == 0 || v == TheSeries->NumSampleValues());
    CBSamplesDefault->SetEnabled(!CBSamplesDefault->Checked());
    FFilling = false;
    BApplyRandom->SetEnabled(true);
}

void TFormTeeSeries::CBSamplesDefaultClick(TObject*) {
    // Acts only when the box becomes checked. It writes the default count and disables the box
    // again.
    if (FFilling || !TheSeries || !CBSamplesDefault->Checked()) return;
    ESamples->SetText(String::number(TheSeries->NumSampleValues()));
    CBSamplesDefault->SetEnabled(false);
}

void TFormTeeSeries::BApplyRandomClick(TObject*) {
    if (!TheSeries) return;
    int v = 0;
    // An unreadable count, or one of zero or less, uses the series' default. Any source is
    // detached before the points are made.
    if (!ToInt(ESamples->Text(), v) || v <= 0) v = TheSeries->NumSampleValues();
    RemoveSource();
    TheSeries->FillSampleValues(v);
    BApplyRandom->SetEnabled(false);
}

// Clears the points and switches to manual entry through the style handler, which also detaches
// any source.
void TFormTeeSeries::Button3Click(TObject*) {
    if (!TheSeries) return;
    TheSeries->Clear();
    CBDataSourcestyle->SetItemIndex(StyleManual);
    CBDataSourcestyleChange(CBDataSourcestyle);
}

void TFormTeeSeries::CBSeriesSourceChange(TObject*) {
    // A new pick only enables Apply. The source changes on Apply.
    BApplySource->SetEnabled(true);
}

void TFormTeeSeries::BApplySourceClick(TObject*) {
    if (!TheSeries) return;
    const int i = CBSeriesSource->ItemIndex();
    // No selection detaches the source. The Clear button follows whether a source is now set.
    TheSeries->SetDataSource(i < 0 ? nullptr : static_cast<TComponent*>(CBSeriesSource->Items()->Objects(i)));
    BApplySource->SetEnabled(false);
    BClearSource->SetEnabled(i >= 0);
}

void TFormTeeSeries::BClearSourceClick(TObject*) {
    // Clearing means selecting nothing and applying that.
    CBSeriesSource->SetItemIndex(-1);
    BApplySourceClick(BClearSource);
}

// ---- colour sample -------------------------------------------------------------------------

void TFormTeeSeries::PaintBox1Click(TObject*) {
    // The series is held in a local, because TheSeries may be cleared while the dialog shows. The
    // colour is set only when the dialog is accepted and both the page and the series still exist.
    TChartSeries* series = TheSeries;
    if (!series) return;
    TColor color = series->SeriesColor();
    // The colour dialog's loop may free the series or this page.
    const TComponentWatch watch{series, this};
    if (!EditColorDialog(this, color) || !watch.Alive(this) || !watch.Alive(series)) return;
    series->SetSeriesColor(color);
    PaintBox1->Invalidate();
}

void TFormTeeSeries::PaintBox1Paint(TObject*) {
    if (!TheSeries) return;
    // Fills the box with its own colour, then draws the legend symbol 4 pixels in from the top and
    // bottom: a 20-pixel box gives a 12-pixel symbol.
    TCanvas* canvas = PaintBox1->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(PaintBox1->Color());
    TRect r = PaintBox1->ClientRect();
    canvas->FillRect(r);
    r.Top += 4;
    r.Bottom -= 4;
    PaintSeriesLegend(TheSeries, canvas, r);
}

void TFormTeeSeries::Timer1Timer(TObject*) {
    // One shot: the timer is off again before the tab is reselected.
    Timer1->SetEnabled(false);
    // The embedded source editor is placed: the tab is selected anew so it lays out.
    PageSeries->SetActivePage(nullptr);
    PageSeries->SetActivePage(TabDataSource);
}

void TFormTeeSeries::TeeEvent(TTeeEvent* Event) {
    // Events that arrive while the page is going are ignored, and are not passed on either.
    if (FDestroying || ComponentState().Contains(csDestroying)) return;
    if (auto* e = dynamic_cast<TTeeSeriesEvent*>(Event)) {
        if (e->Event == seChangeColor) {
            PaintBox1->Invalidate();
        } else if (e->Event == seRemove && TheSeries && e->Series == TheSeries) {
            // Both the edited and the last set-up series are forgotten: a new series later
            // made at the same address must be set up again.
            DestroySeriesForms();
            // SetCBSeries then finds no series: the list keeps its items, the selection goes to
            // none and the tabs hide.
            TheSeries = nullptr;
            LastSeries = nullptr;
            SetCBSeries();
        }
    }
    // Every event that is not ignored, handled here or not, is passed on to OnChartSeriesEvent.
    OnChartSeriesEvent.FireAndForget(this, this, Event);
}

void EditSeriesDialog(TComponent*, TChartSeries* ASeries) {
    // Owned by nobody: an owner freed while it shows would delete it under its loop.
    std::unique_ptr<TFormTeeSeries> form(TeeCreateModalForm<TFormTeeSeries>());
    TeeTranslateControl(form.get());
    form->SetBorderIcons(TBorderIcons() << biSystemMenu);
    form->SetBorderStyle(bsSizeable);
    form->SetScaled(false);
    form->SetCaption(Format(TeeMsg_Editing, {ASeries ? ASeries->Name() : String()}));
    form->SetTag(reinterpret_cast<NativeInt>(static_cast<TObject*>(ASeries)));
    // The list holds only ASeries and the data source tab is off, so the dialog edits that one
    // series. A null series gives an empty list and an empty name in the caption.
    form->Panel1->Hide();
    form->ShowTabDataSource = false;
    form->CBSeries->Items()->Clear();
    if (ASeries) form->CBSeries->Items()->AddObject(ASeries->Name(), ASeries);
    form->TheSeries = ASeries;
    form->SetCBSeries();
    form->ShowModal();
}

TFormTeeShape* MarkSymbolsForm(TComponent* AOwner, TSeriesMarksSymbol* Symbol, TWinControl* AParent) {
    // Adapts a shape editor for the marks' symbol: it hides the back colour button and the Text
    // tab, and puts a Visible box where that button was, 17 pixels high. A null symbol leaves the
    // box unchecked.
    TFormTeeShape* form = TFormTeeShape::CreateForm(AOwner, Symbol, AParent);
    form->BBackColor->Hide();
    form->TabText->SetTabVisible(false);
    auto* visible = new TCheckBox(form);
    visible->SetParent(form->TabFormat);
    visible->SetBounds(form->BBackColor->Left(), form->BBackColor->Top(), form->BBackColor->Width(), 17);
    visible->SetCaption(QStringLiteral("&Visible"));
    visible->SetChecked(Symbol && Symbol->Visible());
    // The symbol is reached through the form's own pointer, which hears it go with its series.
    visible->OnClick = [form, visible](TObject*) {
        if (TTeeCustomShape* symbol = form->TheShape) symbol->SetVisible(visible->Checked());
    };
    return form;
}
