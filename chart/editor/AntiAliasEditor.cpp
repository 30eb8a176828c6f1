#include "chart/editor/AntiAliasEditor.h"

#include "chart/editor/FiltersEditor.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/tools/AntiAliasTool.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/graphics/Bitmap.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TAntiAliasEditor, TForm)

ORVO_PUBLISHED(TAntiAliasEditor) {
    using S = TAntiAliasEditor;
    P.Field("Button1", &S::Button1);
    P.Field("CBAnti", &S::CBAnti);
    P.Method("FormShow", &S::FormShow);
    P.Method("CBAntiClick", &S::CBAntiClick);
    P.Method("Button1Click", &S::Button1Click);
}

TAntiAliasEditor::TAntiAliasEditor(TComponent* AOwner) : TForm(AOwner) {}

void TAntiAliasEditor::FormShow(TObject*) {
    Tool = dynamic_cast<TAntiAliasTool*>(reinterpret_cast<TObject*>(Tag()));
    if (Tool) CBAnti->SetChecked(Tool->AntiAlias());
}

void TAntiAliasEditor::CBAntiClick(TObject*) {
    if (Tool) Tool->SetAntiAlias(CBAnti->Checked());
}

bool TAntiAliasEditor::EditFilters(TBitmap* Picture) {
    // The list keeps every change however the dialog closed: the chart must show it.
    if (!Tool) return false;
    bool modified = false;
    const bool ok = ShowFiltersEditor(this, Picture, Tool->Filters(), &modified);
    return ok || modified;
}

void TAntiAliasEditor::Button1Click(TObject*) {
    if (!Tool || !Tool->ParentChart()) return;
    // The chart stops repainting itself and the tool is switched off for the picture; both
    // come back however the filters editor ends, an error included. Other code may free the
    // chart, the tool or this form while the filters editor shows (it then ends as
    // cancelled): what is restored is held apart from the form and touched only while alive.
    struct Restore {
        TEditedObject<TCustomAxisPanel> chart;
        TEditedObject<TAntiAliasTool> tool;
        bool autoRepaint = false;
        bool active = false;
        bool toolRestored = false;
        void RestoreTool() {
            if (toolRestored) return;
            toolRestored = true;
            if (tool) tool->SetActive(active);
        }
        ~Restore() {
            RestoreTool();
            if (chart) chart->SetAutoRepaint(autoRepaint);
        }
    } restore;
    restore.chart = Tool->ParentChart();
    restore.tool = Tool.Get();
    restore.autoRepaint = restore.chart->AutoRepaint();
    restore.active = restore.tool->Active();
    restore.chart->SetAutoRepaint(false);
    restore.tool->SetActive(false);
    std::unique_ptr<TBitmap> picture(restore.chart->TeeCreateBitmap());
    restore.RestoreTool();
    if (restore.active) restore.chart->Draw();
    const bool changed = EditFilters(picture.get());
    if (restore.chart) restore.chart->SetAutoRepaint(restore.autoRepaint);
    if (changed && restore.tool) restore.tool->Repaint();
}
