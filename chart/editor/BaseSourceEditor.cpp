/*
 * Is the base of the forms that choose a series' data source. Its Tag holds either the series or,
 * when there is no series yet, the chart; ShowEditor reads the Tag on each show and turns Apply
 * off. The close query acts only while Apply is on, asking whether to apply.
 * AddComponentDataSource lists one candidate source. CheckReplaceSource makes a component the
 * series' source, creating a series when only a chart is known, and FillSeriesSources lists the
 * series found through the ownership tree.
 */
#include "chart/editor/BaseSourceEditor.h"

#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dialogs.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"

ORVO_IMPLEMENT_CLASS(TBaseSourceEditor, TForm)

ORVO_PUBLISHED(TBaseSourceEditor) {
    using S = TBaseSourceEditor;
    P.Field("Pan", &S::Pan);
    P.Field("LLabel", &S::LLabel);
    P.Field("CBSources", &S::CBSources);
    P.Field("BApply", &S::BApply);
    P.Method("FormCreate", &S::FormCreate);
    P.Method("FormShow", &S::FormShow);
    P.Method("FormCloseQuery", &S::FormCloseQuery);
    P.Method("BApplyClick", &S::BApplyClick);
}

TBaseSourceEditor::TBaseSourceEditor(TComponent* AOwner) : TForm(AOwner) {}

void TBaseSourceEditor::FormCreate(TObject*) {
    SetAlign(alClient);
    CreateEditor();
}

void TBaseSourceEditor::FormShow(TObject*) {
    ShowEditor();
}

void TBaseSourceEditor::ShowEditor() {
    TObject* tag = reinterpret_cast<TObject*>(Tag());
    TheSeries = dynamic_cast<TChartSeries*>(tag);
    Chart =
        TheSeries ? dynamic_cast<TCustomChart*>(TheSeries->ParentChart()) : dynamic_cast<TCustomChart*>(tag);
    BApply->SetEnabled(false);
    Translate();
}

void TBaseSourceEditor::Translate() {
    TeeTranslateControl(this);
}

bool TBaseSourceEditor::IsValid(TComponent*) {
    return false;
}

void TBaseSourceEditor::BApplyClick(TObject*) {
    DoApply();
}

void TBaseSourceEditor::FormCloseQuery(TObject*, bool& CanClose) {
    if (!BApply->Enabled()) return;
    const bool hadSeries = TheSeries;
    const int answer = MessageDlg(TeeMsg_SureToApply, mtConfirmation, mbYesNoCancel, 0);
    // The series freed while the question showed leaves nothing to apply or to keep.
    if (hadSeries && !TheSeries) {
        BApply->SetEnabled(false);
        CanClose = true;
        return;
    }
    switch (answer) {
    case mrYes:
        BApplyClick(BApply);
        // The form closes only when applying turned Apply off; if Apply stays on, the form stays
        // open with its changes.
        CanClose = !BApply->Enabled();
        break;
    case mrNo:
        BApply->SetEnabled(false);
        CanClose = true;
        break;
    // Cancel, or any other answer, keeps the form open.
    default:
        CanClose = false;
        break;
    }
}

void TBaseSourceEditor::AddComponentDataSource(TComponent* Component, TStrings* Items, bool AddCurrent) {
    // A null or already listed component is skipped, and so is one the series already uses, unless
    // AddCurrent.
    if (!Component || Items->IndexOfObject(Component) != -1) return;
    if (!AddCurrent && TheSeries && TheSeries->DataSources()->IndexOf(Component) != -1) return;
    if (!IsValid(Component)) return;
    if (!SkipValidation) {
        TCustomAxisPanel* chart = TheSeries ? TheSeries->ParentChart() : nullptr;
        // Without a series there is no chart to ask, so only SkipValidation lets a component
        // through.
        if (!chart || !chart->IsValidDataSource(TheSeries, Component)) return;
    }
    String name;
    if (auto* series = dynamic_cast<TCustomChartSeries*>(Component))
        name = SeriesTitleOrName(series);
    else
        name = Component->Name();
    TComponent* owner = Component->Owner();
    // A component owned by another named owner is prefixed with that owner's name, as in
    // "Owner.Series1"; one from the series' own owner gets no prefix.
    if (owner && TheSeries && owner != TheSeries->Owner() && !owner->Name().isEmpty())
        name = owner->Name() + QLatin1Char('.') + name;
    Items->AddObject(name, Component);
}

void TBaseSourceEditor::CheckReplaceSource(TComponent* Source) {
    // With only a chart known, a series of the first registered type that has a class is made and
    // becomes TheSeries.
    if (Chart && !TheSeries) {
        TTeeSeriesTypes* types = TeeSeriesTypes();
        for (int i = 0; i < types->Count(); ++i)
            if (TClass seriesClass = types->Get(i)->SeriesClass) {
                TheSeries = CreateNewSeries(Chart->Owner() ? Chart->Owner() : Chart, Chart, seriesClass);
                break;
            }
    }
    if (!TheSeries || TheSeries->DataSource() == Source) return;
    // A source component the series owns goes with its replacement.
    if (auto* old = dynamic_cast<TTeeSeriesSource*>(TheSeries->DataSource());
        old && old->Owner() == TheSeries) {
        // The old source is detached from the series and then freed; a source owned by anything
        // else stays alive.
        old->SetSeries(nullptr);
        FreeObject(old);
    }
    TheSeries->SetDataSource(nullptr);
    // A series source not yet bound to a series is bound to this one; one already bound keeps its
    // series.
    if (auto* source = dynamic_cast<TTeeSeriesSource*>(Source); source && !source->Series())
        source->SetSeries(TheSeries);
    TheSeries->SetDataSource(Source);
}

namespace {
void AddOwnedSeries(TComponent* Owner, TStrings* Available, TStrings* Single, TChartSeries* Series,
                    bool AddCurrent) {
    TCustomAxisPanel* chart = Series->ParentChart();
    for (int i = 0; i < Owner->ComponentCount(); ++i) {
        TComponent* component = Owner->Components(i);
        // A component being destroyed is skipped together with everything it owns.
        if (component->ComponentState().Contains(csDestroying)) continue;
        if (auto* candidate = dynamic_cast<TChartSeries*>(component);
            candidate && chart && chart->IsValidDataSource(Series, candidate)) {
            const String name = SeriesTitleOrName(candidate);
            // Single gets every valid series, while Available leaves out the series' current
            // sources unless AddCurrent; either list may be null.
            if (Single) Single->AddObject(name, candidate);
            if (Available && (AddCurrent || Series->DataSources()->IndexOf(candidate) == -1))
                Available->AddObject(name, candidate);
        }
        // The recursion walks the whole ownership tree depth-first, so series owned by owned
        // components are listed too.
        AddOwnedSeries(component, Available, Single, Series, AddCurrent);
    }
}
} // namespace

void FillSeriesSources(TStrings* Available, TStrings* Single, TChartSeries* Series, bool AddCurrent) {
    if (!Series || !Series->Owner()) return;
    AddOwnedSeries(Series->Owner(), Available, Single, Series, AddCurrent);
}
