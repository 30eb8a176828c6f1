/*
 * Implements the function page of the series editor. CBSources lists "none" and each registered
 * function class. The Source tab picks the source series, either one series and one value list
 * (PanSingle) or several through an embedded select list (ISources), and the Options tab embeds
 * the chosen function's own options editor. Choices only enable Apply; DoApply then writes sources
 * and function into TheSeries within one update. The editor listens to the chart for series added,
 * removed or swapped, to refill the source lists. FillSources and the several-series case of
 * DoApply use ISources, which ShowEditor creates.
 */
#include "chart/editor/TeeFuncEditor.h"

#include "chart/editor/BaseFunctionEditor.h"
#include "chart/editor/TeeGally.h"
#include "chart/editor/TeePenDlg.h"
#include "chart/editor/TeeSelectList.h"
#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/ChartValueList.h"
#include "chart/engine/series/TeeFunction.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PageControl.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"
#include "platform/controls/Timer.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TTeeFuncEditor, TBaseSourceEditor)

ORVO_PUBLISHED(TTeeFuncEditor) {
    using S = TTeeFuncEditor;
    // Names bound from the form resource; each must match a component or handler there.
    P.Field("BEditFunction", &S::BEditFunction);
    P.Field("PageControl1", &S::PageControl1);
    P.Field("TabSource", &S::TabSource);
    P.Field("PanSingle", &S::PanSingle);
    P.Field("LSingle", &S::LSingle);
    P.Field("CBSingle", &S::CBSingle);
    P.Field("LValues", &S::LValues);
    P.Field("CBValues", &S::CBValues);
    P.Field("BNone", &S::BNone);
    P.Field("TabOptions", &S::TabOptions);
    P.Field("TimerOptions", &S::TimerOptions);
    P.Field("TimerSource", &S::TimerSource);
    P.Method("CBSourcesChange", &S::CBSourcesChange);
    P.Method("BEditFunctionClick", &S::BEditFunctionClick);
    P.Method("CBSingleChange", &S::CBSingleChange);
    P.Method("CBValuesChange", &S::CBValuesChange);
    P.Method("BNoneClick", &S::BNoneClick);
    P.Method("TimerOptionsTimer", &S::TimerOptionsTimer);
    P.Method("TimerSourceTimer", &S::TimerSourceTimer);
}

TTeeFuncEditor::TTeeFuncEditor(TComponent* AOwner) : TBaseSourceEditor(AOwner) {}

TTeeFuncEditor::~TTeeFuncEditor() {
    // Set before detaching so that TeeEvent ignores any event that arrives while the listener is
    // being removed.
    FDestroying = true;
    ListenTo(nullptr);
}

HResult TTeeFuncEditor::QueryInterface(const TGUID& IID, void** Obj) {
    if (IID == IID_IInterface) {
        *Obj = static_cast<IInterface*>(this);
        return S_OK;
    }
    *Obj = nullptr;
    return E_NOINTERFACE;
}

void TTeeFuncEditor::ListenTo(TCustomAxisPanel* AChart) {
    // Listening to the same chart again does nothing, so repeated shows never register twice.
    if (FListened == AChart) return;
    // Both the free notification and the listener entry of the old chart are dropped before the
    // new one is taken.
    if (FListened) {
        FListened->RemoveFreeNotification(this);
        FListened->RemoveListener(this);
    }
    FListened = AChart;
    if (FListened) {
        FListened->FreeNotification(this);
        FListened->Listeners()->Add(this);
    }
}

void TTeeFuncEditor::Notification(TComponent* AComponent, TOperation Operation) {
    TBaseSourceEditor::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FListened) {
        // A chart in its destruction takes its listener list with it.
        if (!AComponent->ComponentState().Contains(csDestroying)) FListened->RemoveListener(this);
        FListened = nullptr;
    }
    // Each cleared pointer makes the code that checks it skip or, for ISources and IOptions,
    // create the form anew.
    if (AComponent == TheSeries) TheSeries = nullptr;
    if (AComponent == IOptions) IOptions = nullptr;
    if (AComponent == ISources) ISources = nullptr;
}

void TTeeFuncEditor::TeeEvent(TTeeEvent* Event) {
    // Also returns while the component is being destroyed, even before the destructor has set
    // FDestroying.
    if (FDestroying || ComponentState().Contains(csDestroying)) return;
    auto* e = dynamic_cast<TTeeSeriesEvent*>(Event);
    // Only series added, removed or swapped matter; every other event is ignored.
    if (!e || (e->Event != seAdd && e->Event != seRemove && e->Event != seSwap)) return;
    // An event about the edited series itself disables Apply; one about another series refills the
    // source lists, as long as a series is edited.
    if (TheSeries.Holds(e->Series))
        BApply->SetEnabled(false);
    else if (TheSeries)
        FillSources();
}

// ---- the function list ---------------------------------------------------------------------

namespace {
// The function list keeps each entry's class as the item's object.
TObject* ClassItem(TClass AClass) {
    // The class pointer is stored as the item's object; FunctionClass casts it back. The "none"
    // entry stores null.
    return reinterpret_cast<TObject*>(const_cast<TMetaClass*>(AClass));
}
} // namespace

void TTeeFuncEditor::CreateEditor() {
    LLabel->SetCaption(QStringLiteral("&Functions:"));
    // The list is sorted, so items, "none" included, take their place by name.
    CBSources->SetSorted(true);
    TStrings* items = CBSources->Items();
    items->AddObject(TeeMsg_FunctionNone, nullptr);
    TTeeSeriesTypes* types = TeeSeriesTypes();
    for (int i = 0; i < types->Count(); ++i) {
        TTeeSeriesType* type = types->Get(i);
        // Only types that name a function class and no series class are listed. A class already
        // listed under another type is skipped, so each class appears once.
        if (!type->FunctionClass || type->SeriesClass) continue;
        if (items->IndexOfObject(ClassItem(type->FunctionClass)) != -1) continue;
        String name = type->DescriptionText();
        // Line separators in a description become spaces, so each item shows on one line.
        name.replace(QChar(TeeLineSeparator), QLatin1Char(' '));
        items->AddObject(name, ClassItem(type->FunctionClass));
    }
}

TClass TTeeFuncEditor::FunctionClass() const {
    const int index = CBSources->ItemIndex();
    // With no selection, and also for the "none" entry whose object is null, no class results.
    if (index < 0) return nullptr;
    return reinterpret_cast<TClass>(CBSources->Items()->Objects(index));
}

void TTeeFuncEditor::SelectFunctionClass(TClass AClass) {
    // A class not in the list gives index -1 and clears the selection; a null class selects the
    // "none" entry.
    CBSources->SetItemIndex(CBSources->Items()->IndexOfObject(ClassItem(AClass)));
}

void TTeeFuncEditor::SetValueListCombo(TChartSeries* Series, TComboFlat* Combo) {
    const String source = Series->MandatoryValueList()->ValueSource();
    // An empty or unknown value source falls back to the first item, or to -1 when the list is
    // empty; for example, "Y" against Open and Close selects Open.
    const int index = source.isEmpty() ? -1 : Combo->Items()->IndexOf(source);
    Combo->SetItemIndex(index >= 0 ? index : (Combo->Items()->Count() > 0 ? 0 : -1));
}

// ---- show ------------------------------------------------------------------------------------

void TTeeFuncEditor::ShowEditor() {
    TBaseSourceEditor::ShowEditor();
    PageControl1->SetActivePage(TabSource);
    // Listens to the series' own chart, or to Chart when no series is edited.
    ListenTo(TheSeries ? TheSeries->ParentChart() : Chart);
    if (TheSeries) TheSeries->FreeNotification(this);
    // The selection of source series is made once; each later show only refreshes it (it
    // is shown every time its page does, and shrinking it again would eat the lists).
    if (!ISources) {
        ISources = static_cast<TSelectListForm*>(TSelectListForm::StaticClass()->CreateComponent(this));
        ISources->FreeNotification(this);
        // The size cuts are made only here, on creation; later shows reuse the form as it is.
        ISources->FromList->SetHeight(ISources->FromList->Height() - 5);
        ISources->ToList->SetHeight(ISources->ToList->Height() - 5);
        ISources->SetHeight(ISources->Height() - 8);
        ISources->SetAlign(alClient);
        // Any change to the chosen sources enables Apply.
        ISources->OnChange = TNotifyEvent([this](TObject*) { BApply->SetEnabled(true); });
        AddFormTo(ISources, TabSource);
        TeeTranslateControl(ISources);
    }
    if (TheSeries) {
        TTeeFunction* function = TheSeries->FunctionType();
        SelectFunctionClass(function ? function->ClassType() : nullptr);
        FunctionChosen();
        FillSources();
        // Apply starts enabled only when the series has neither a function nor a data source.
        BApply->SetEnabled(!function && !TheSeries->DataSource());
    }
    ISources->EnableButtons();
}

void TTeeFuncEditor::FillSources() {
    TStrings* available = ISources->FromList->Items();
    TStrings* selected = ISources->ToList->Items();
    CBSingle->Items()->Clear();
    available->Clear();
    selected->Clear();
    FillSeriesSources(available, CBSingle->Items(), TheSeries, false);
    // Sources that are not series are skipped. Each current source moves from the available list
    // to the selected one.
    for (int i = 0; i < TheSeries->DataSources()->Count(); ++i)
        if (auto* source = dynamic_cast<TChartSeries*>(TheSeries->DataSources()->Get(i))) {
            selected->AddObject(SeriesTitleOrName(source), source);
            const int at = available->IndexOfObject(source);
            if (at != -1) available->Delete(at);
        }
    ISources->EnableButtons();
    if (!PanSingle->Visible()) return;
    if (auto* source = dynamic_cast<TChartSeries*>(TheSeries->DataSource())) {
        CBSingle->SetItemIndex(CBSingle->Items()->IndexOfObject(source));
        // Filling stops CBSingleChange from enabling Apply for a load that is not a user choice.
        // SetValueListCombo comes after it because CBSingleChange refills CBValues and selects its
        // first item.
        Filling = true;
        CBSingleChange(CBSingle);
        Filling = false;
        SetValueListCombo(TheSeries, CBValues);
    } else {
        // No current source: the combo is cleared and CBValues emptied and disabled.
        CBSingle->SetItemIndex(-1);
        CBSingleChange(CBSingle);
    }
}

// ---- choosing a function ---------------------------------------------------------------------

void TTeeFuncEditor::CBSourcesChange(TObject*) {
    FunctionChosen();
}

void TTeeFuncEditor::FunctionChosen() {
    BApply->SetEnabled(true);
    const TClass functionClass = FunctionClass();
    // The Options tab shows only when a function is chosen; the "none" entry hides it.
    TabOptions->SetTabVisible(functionClass != nullptr);
    // The options form of the previous choice goes; the series keeps its function until
    // "&Apply".
    if (IOptions) FreeAndNil(IOptions);
    if (functionClass) {
        // A throwaway instance is made only to read the editor's name and the source flags, and is
        // freed before any control changes.
        std::unique_ptr<TTeeFunction> probe(
            dynamic_cast<TTeeFunction*>(functionClass->CreateComponent(nullptr)));
        const String editorName = probe ? probe->GetEditorClass() : String();
        const bool noSource = probe && probe->NoSourceRequired;
        const bool single = probe && probe->SingleSource;
        const bool hideList = probe && probe->HideSourceList;
        probe.reset();
        // One source series is asked for only when the function needs a source and takes just one.
        PanSingle->SetVisible(!noSource && single);
        LValues->SetVisible(!hideList);
        CBValues->SetVisible(!hideList);
        // The editor is found by its registered name and must derive from TBaseFunctionEditor;
        // otherwise the Options tab stays hidden.
        if (TClass editorClass = editorName.isEmpty() ? nullptr : GetClass(editorName);
            editorClass && editorClass->InheritsFrom(TBaseFunctionEditor::StaticClass())) {
            IOptions = static_cast<TBaseFunctionEditor*>(editorClass->CreateComponent(this));
            IOptions->FreeNotification(this);
            TeeTranslateControl(IOptions);
            // The series' own function when it is of the chosen class; otherwise none, and
            // "&Apply" makes one from the options.
            TTeeFunction* current = TheSeries ? TheSeries->FunctionType() : nullptr;
            if (current && current->ClassType() != functionClass) current = nullptr;
            AddFormTo(IOptions, TabOptions, current);
        } else {
            TabOptions->SetTabVisible(false);
        }
        // A function without source goes straight to Options and hides Source; the Options tab is
        // shown even when no editor was found.
        if (noSource) {
            TabOptions->SetTabVisible(true);
            PageControl1->SetActivePage(TabOptions);
            TabSource->SetTabVisible(false);
        } else {
            TabSource->SetTabVisible(true);
        }
        // The page is selected again later by TimerOptionsTimer, for a function without source or
        // a series that already has one.
        if ((noSource || (TheSeries && TheSeries->DataSource())) && IOptions) TimerOptions->SetEnabled(true);
    } else {
        TabSource->SetTabVisible(true);
        PanSingle->SetVisible(false);
    }
    if (ISources) {
        // The select list and the one-source panel are exclusive; the timer selects the Source
        // page again once the list is shown.
        ISources->SetVisible(!PanSingle->Visible());
        if (ISources->Visible()) TimerSource->SetEnabled(true);
    }
}

void TTeeFuncEditor::TimerOptionsTimer(TObject*) {
    // Each timer fires once. Setting no page first makes the second call a real page change even
    // when the tab is already active.
    TimerOptions->SetEnabled(false);
    if (!TabOptions->TabVisible()) return;
    PageControl1->SetActivePage(nullptr);
    PageControl1->SetActivePage(TabOptions);
}

void TTeeFuncEditor::TimerSourceTimer(TObject*) {
    TimerSource->SetEnabled(false);
    if (!TabSource->TabVisible()) return;
    PageControl1->SetActivePage(nullptr);
    PageControl1->SetActivePage(TabSource);
}

void TTeeFuncEditor::BEditFunctionClick(TObject*) {
    // The gallery is opened from the parent form when there is one, otherwise from this editor;
    // choosing nothing leaves the selection as it is.
    TComponent* owner = GetParentForm() ? static_cast<TComponent*>(GetParentForm()) : this;
    if (TClass chosen = GetChartGalleryFunction(owner)) {
        SelectFunctionClass(chosen);
        FunctionChosen();
    }
}

// ---- one source series -----------------------------------------------------------------------

void TTeeFuncEditor::CBSingleChange(TObject*) {
    const int index = CBSingle->ItemIndex();
    auto* source = index >= 0 ? dynamic_cast<TChartSeries*>(CBSingle->Items()->Objects(index)) : nullptr;
    // Only a user choice of a source enables Apply; the load in FillSources sets Filling.
    if (source && !Filling) BApply->SetEnabled(true);
    CBValues->SetEnabled(source != nullptr);
    BNone->SetEnabled(source != nullptr);
    CBValues->Items()->Clear();
    if (!source) return;
    TChartValueLists* lists = source->ValuesList();
    // The value list at index 0 is never offered: a source with three lists offers the names at 1
    // and 2.
    for (int i = 1; i < lists->Count(); ++i)
        CBValues->Items()->Add(lists->Get(i)->Name());
    CBValues->SetItemIndex(CBValues->Items()->Count() > 0 ? 0 : -1);
}

void TTeeFuncEditor::BNoneClick(TObject*) {
    CBSingle->SetItemIndex(-1);
    CBSingleChange(CBSingle);
    // Apply is enabled here directly because CBSingleChange enables it only when a source is
    // chosen.
    BApply->SetEnabled(true);
}

void TTeeFuncEditor::CBValuesChange(TObject*) {
    BApply->SetEnabled(true);
}

// ---- apply -----------------------------------------------------------------------------------

void TTeeFuncEditor::ApplyFunctionChoice() {
    const TClass functionClass = FunctionClass();
    TTeeFunction* current = TheSeries->FunctionType();
    // "None" removes the function. A different class replaces it with a new one made by
    // CreateNewTeeFunction, while a function of the same class is kept, its options already
    // stored.
    if (!functionClass) {
        TheSeries->SetFunction(nullptr);
    } else if (!current || current->ClassType() != functionClass) {
        TheSeries->SetFunction(nullptr);
        CreateNewTeeFunction(TheSeries, functionClass);
        BApply->SetEnabled(false);
    }
}

void TTeeFuncEditor::DoApply() {
    if (!TheSeries) return;
    // The options are stored first (a new function is made from them); a failure there
    // leaves the series as it was.
    if (IOptions && IOptions->OnCloseQuery) {
        bool canClose = true;
        IOptions->OnCloseQuery.FireOrStop(IOptions, IOptions, canClose);
    }
    // Every exit ends the update, a failure included, so the series is never left frozen.
    TheSeries->BeginUpdate();
    try {
        // With the one-source panel, no source clears every data source and the value source;
        // otherwise the chosen series becomes the only source and the chosen value list, or an
        // empty name when none is picked, the value source.
        if (PanSingle->Visible()) {
            const int index = CBSingle->ItemIndex();
            auto* source =
                index >= 0 ? dynamic_cast<TChartSeries*>(CBSingle->Items()->Objects(index)) : nullptr;
            if (!source) {
                TheSeries->DataSources()->Clear();
                TheSeries->MandatoryValueList()->SetValueSource(String());
            } else {
                TheSeries->SetDataSource(source);
                TheSeries->MandatoryValueList()->SetValueSource(
                    CBValues->ItemIndex() >= 0 ? CBValues->Items()->Strings(CBValues->ItemIndex())
                                               : String());
            }
        } else {
            TStrings* selected = ISources->ToList->Items();
            if (selected->Count() > 0) {
                // Every new source is checked before any replaces the old ones.
                for (int i = 0; i < selected->Count(); ++i)
                    TheSeries->CheckOtherSeries(static_cast<TChartSeries*>(selected->Objects(i)));
                // The first selected series replaces the sources; the others are added after it.
                TheSeries->SetDataSource(static_cast<TChartSeries*>(selected->Objects(0)));
                for (int i = 1; i < selected->Count(); ++i)
                    TheSeries->DataSources()->Add(static_cast<TChartSeries*>(selected->Objects(i)));
            } else {
                // An empty selection clears every data source.
                TheSeries->DataSources()->Clear();
            }
        }
        ApplyFunctionChoice();
    } catch (...) {
        TheSeries->EndUpdate();
        throw;
    }
    TheSeries->EndUpdate();
    // Checked only after the update has ended, so the series reads its sources in their final
    // state.
    TheSeries->CheckDataSource();
    BApply->SetEnabled(false);
}
