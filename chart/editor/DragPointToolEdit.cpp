/*
 * Edits a drag-point tool: a radio group shows and sets the tool's drag style, and a cursor combo
 * shows and sets the cursor of the tool's series. Each change is written to the tool or series at
 * once. The cursor combo is enabled only while the tool has a series, both when the form shows and
 * after the series choice changes.
 */
#include "chart/editor/DragPointToolEdit.h"

#include "chart/editor/TeePenDlg.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/widgets/ComboFlat.h"
#include "chart/tools/DragPointTool.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Label.h"
#include "platform/controls/RadioGroup.h"

ORVO_IMPLEMENT_CLASS(TDragPointToolEdit, TSeriesToolEditor)

ORVO_PUBLISHED(TDragPointToolEdit) {
    using S = TDragPointToolEdit;
    P.Field("RGStyle", &S::RGStyle);
    P.Field("Label2", &S::Label2);
    P.Field("CBCursor", &S::CBCursor);
    P.Method("RGStyleClick", &S::RGStyleClick);
    P.Method("CBCursorChange", &S::CBCursorChange);
}

TDragPointToolEdit::TDragPointToolEdit(TComponent* AOwner) : TSeriesToolEditor(AOwner) {}

void TDragPointToolEdit::FormShow(TObject* Sender) {
    TSeriesToolEditor::FormShow(Sender);
    // The edited tool may be of another class; then the page is left as it is.
    auto* tool = dynamic_cast<TDragPointTool*>(Tool.Get());
    if (!tool) return;
    CBCursor->SetEnabled(false);
    RGStyle->SetItemIndex(int(tool->DragStyle()));
    TCursor cursor = crDefault;
    if (TChartSeries* s = tool->Series()) {
        cursor = s->Cursor();
        CBCursor->SetEnabled(true);
    }
    // Without a series the combo is still filled, around crDefault, but stays disabled.
    TeeFillCursors(CBCursor, cursor);
}

void TDragPointToolEdit::CBSeriesChange(TObject* Sender) {
    TSeriesToolEditor::CBSeriesChange(Sender);
    CBCursor->SetEnabled(Tool && Tool->Series());
}

void TDragPointToolEdit::RGStyleClick(TObject*) {
    auto* tool = dynamic_cast<TDragPointTool*>(Tool.Get());
    if (!tool) return;
    switch (RGStyle->ItemIndex()) {
    case 0:
        tool->SetDragStyle(dsX);
        break;
    case 1:
        tool->SetDragStyle(dsY);
        break;
    // Index 2 and any other value, such as -1 with nothing chosen, give dsBoth.
    default:
        tool->SetDragStyle(dsBoth);
        break;
    }
}

void TDragPointToolEdit::CBCursorChange(TObject*) {
    if (!Tool || !Tool->Series()) return;
    TChartSeries* s = Tool->Series();
    // The new cursor is worked out from the series' current cursor and the combo's text.
    s->SetCursor(TeeSetCursor(s->Cursor(), CBCursor->Text()));
}
