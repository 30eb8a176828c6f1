/*
 * Binds a series tool to one series of its chart. FormShow reads the tool from the form's Tag and
 * fills CBSeries with a "(none)" row followed by the chart's series, each row carrying its series
 * as the row object. CBSeriesChange writes the selected row's object back into the tool.
 * FListedSeries is told which series each combo lists, and it calls SeriesGone when one of them is
 * freed.
 */
#include "chart/editor/SeriesToolEditor.h"

#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"

ORVO_IMPLEMENT_CLASS(TSeriesToolEditor, TForm)

ORVO_PUBLISHED(TSeriesToolEditor) {
    using S = TSeriesToolEditor;
    P.Field("Panel1", &S::Panel1);
    P.Field("Label1", &S::Label1);
    P.Field("CBSeries", &S::CBSeries);
    P.Method("FormShow", &S::FormShow);
    P.Method("CBSeriesChange", &S::CBSeriesChange);
}

TSeriesToolEditor::TSeriesToolEditor(TComponent* AOwner) : TForm(AOwner) {
    SetAlign(alClient);
    FListedSeries.OnGone = TNotifyEvent(this, &TSeriesToolEditor::SeriesGone);
}

// A listed series went: the combo shows "(none)" when the series it showed
// went, and is disabled when no series is left, as when filled so.
void TSeriesToolEditor::SeriesGone(TObject*) {
    // Nothing is updated while the form itself is being destroyed or before the combo exists.
    if (ComponentState().Contains(csDestroying) || !CBSeries) return;
    TStrings* items = CBSeries->Items();
    // Only a lost selection is replaced. The "(none)" row is chosen when there is one; a combo
    // filled by FillSeries has no such row, so its index stays at -1.
    if (CBSeries->ItemIndex() < 0) CBSeries->SetItemIndex(items->IndexOfObject(nullptr));
    bool any = false;
    for (int i = 0; i < items->Count() && !any; ++i)
        any = items->Objects(i) != nullptr;
    CBSeries->SetEnabled(any);
}

void TSeriesToolEditor::FillSeriesCombo(TComboFlat* Combo, TChartSeries* ASeries, TCustomAxisPanel* AChart) {
    TStrings* items = Combo->Items();
    items->BeginUpdate();
    items->Clear();
    if (AChart) FillSeriesItems(items, AChart->SeriesList());
    items->EndUpdate();
    FListedSeries.ListedRows(Combo);
    // The enabled state comes from the series count, taken before "(none)" is inserted, so a chart
    // without series leaves a disabled combo that shows only "(none)".
    Combo->SetEnabled(AChart && AChart->SeriesCount() > 0);
    items->InsertObject(0, TeeMsg_None, nullptr);
    // A null ASeries selects the "(none)" row at index 0.
    Combo->SetItemIndex(items->IndexOfObject(ASeries));
}

void TSeriesToolEditor::FillSeries(TComboFlat* Combo, TClass SeriesClass, bool Clear) {
    if (Clear) Combo->Items()->Clear();
    TCustomAxisPanel* chart = Tool ? Tool->ParentChart() : nullptr;
    if (chart)
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->Series(i);
            // Series of other classes are skipped, so the combo can end up empty and disabled.
            if (!s->InheritsFrom(SeriesClass)) continue;
            Combo->Items()->AddObject(SeriesTitleOrName(s), s);
            FListedSeries.Listed(Combo, s);
        }
    Combo->SetEnabled(Combo->Items()->Count() > 0);
    Combo->SetItemIndex(Combo->Items()->IndexOfObject(Tool ? Tool->Series() : nullptr));
}

void TSeriesToolEditor::FormShow(TObject*) {
    // The Tag holds the tool. A zero Tag, or an object of another class, leaves Tool null and the
    // combo unfilled.
    Tool = dynamic_cast<TTeeCustomToolSeries*>(reinterpret_cast<TObject*>(Tag()));
    if (!Tool) return;
    FillSeriesCombo(CBSeries, Tool->Series(), Tool->ParentChart());
}

void TSeriesToolEditor::CBSeriesChange(TObject*) {
    if (!Tool) return;
    const int i = CBSeries->ItemIndex();
    // With no selection the tool gets a null series, the same as with the "(none)" row.
    Tool->SetSeries(i < 0 ? nullptr : static_cast<TChartSeries*>(CBSeries->Items()->Objects(i)));
}
