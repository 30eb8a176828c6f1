// TMarksTipTool: the point under the mouse, its mark text, and the application's hint.
#include "chart/tools/MarksTipTool.h"

#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/controls/Application.h"

ORVO_IMPLEMENT_ENUM_TYPE(TMarkToolMouseAction, "mtmMove", "mtmClick")
ORVO_IMPLEMENT_EVENT_TYPE(TMarksTipGetText)
ORVO_IMPLEMENT_CLASS(TMarksTipTool, TTeeCustomToolSeries)

ORVO_PUBLISHED(TMarksTipTool) {
    using S = TMarksTipTool;
    P.Property("MouseAction", &S::MouseAction, &S::SetMouseAction).Default(mtmMove);
    // MouseDelay and HideDelay read and write the application's hint timings, which every hint
    // shares, so they are not stored with the tool.
    P.Property("MouseDelay", &S::MouseDelay, &S::SetMouseDelay).Stored(false);
    P.Property("HideDelay", &S::HideDelay, &S::SetHideDelay).Stored(false);
    P.Property("Series", &S::Series, &S::SetSeries);
    P.Property("Style", &S::Style, &S::SetStyle).Default(smsLabel);
    P.Property("OnCancelHint", &S::OnCancelHint);
    P.Property("OnGetText", &S::OnGetText);
}

TMarksTipTool::TMarksTipTool(TComponent* AOwner) : TTeeCustomToolSeries(AOwner) {}

String TMarksTipTool::Description() {
    return TeeMsg_MarksTipTool;
}

String TMarksTipTool::LongDescription() {
    return TeeMsg_MarksTipDesc;
}

void TMarksTipTool::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TMarksTipTool*>(Source)) {
        FMouseAction = s->FMouseAction;
        FStyle = s->FStyle;
    }
    TTeeCustomToolSeries::Assign(Source);
}

TCustomAxisPanel* TMarksTipTool::Chart() const {
    // This is the series' chart when a series with a chart is set, otherwise the tool's parent; it
    // may be null.
    return FSeries && FSeries->ParentChart() ? FSeries->ParentChart() : FParent;
}

int TMarksTipTool::MouseDelay() const {
    // Without an Application these getters read 0, and the setters do nothing.
    return Application ? Application->HintPause() : 0;
}

void TMarksTipTool::SetMouseDelay(int Value) {
    if (Application) Application->SetHintPause(Value);
}

int TMarksTipTool::HideDelay() const {
    return Application ? Application->HintHidePause() : 0;
}

void TMarksTipTool::SetHideDelay(int Value) {
    if (Application) Application->SetHintHidePause(Value);
}

void TMarksTipTool::SetActive(bool Value) {
    TTeeCustomToolSeries::SetActive(Value);
    // Deactivating the tool removes any hint it is showing.
    if (!Value) DoCancelHint();
}

void TMarksTipTool::SetMouseAction(TMarkToolMouseAction Value) {
    FMouseAction = Value;
    // The hint is cancelled on every call, even when the action is unchanged.
    DoCancelHint();
}

void TMarksTipTool::DoCancelHint() {
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    // OnCancelHint fires before the hint is cleared; the application's hint is cancelled only when
    // the chart had a non-empty hint.
    OnCancelHint.FireOrStop({this, chart}, this);
    const bool had = !chart->Hint().isEmpty();
    chart->SetHint(String());
    if (had && Application) Application->CancelHint();
}

void TMarksTipTool::ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int X,
                                    int Y) {
    (void)Button;
    (void)Shift;
    // Only a move under mtmMove, or a button press under mtmClick, goes on.
    if (!(AEvent == cmeMove && FMouseAction == mtmMove) && !(AEvent == cmeDown && FMouseAction == mtmClick))
        return;
    TCustomAxisPanel* chart = Chart();
    if (!chart) return;
    TChartSeries* series = nullptr;
    int index = -1;
    if (FSeries) {
        index = FSeries->Clicked(X, Y);
        if (index != -1) series = FSeries;
    } else {
        // Series are searched from last to first, skipping inactive ones; the first series with a
        // hit ends the loop.
        for (int i = chart->SeriesCount() - 1; i >= 0 && !series; --i) {
            TChartSeries* s = chart->Series(i);
            if (!s->Active()) continue;
            index = s->Clicked(X, Y);
            if (index != -1) series = s;
        }
    }
    // No point is under the mouse: when another marks-tip tool is on the chart, the hint is left
    // to it; otherwise it is cancelled.
    if (!series) {
        // Another marks-tip tool on the chart manages the hint then.
        for (int i = 0; i < chart->Tools()->Count(); ++i) {
            TTeeCustomTool* t = chart->Tools()->Get(i);
            if (t != this && dynamic_cast<TMarksTipTool*>(t)) return;
        }
        DoCancelHint();
        return;
    }
    // The series' marks style is switched to the tool's style so that GetMarkText formats with it.
    // Auto repaint is off during the switch so the style change does not repaint the chart; both
    // are restored afterwards.
    const TSeriesMarksStyle oldStyle = series->Marks()->Style();
    const bool oldRepaint = chart->AutoRepaint();
    chart->SetAutoRepaint(false);
    series->Marks()->SetStyle(FStyle);
    // The series' mark text handler and the tool's own may free the series, the chart or the
    // tool: what went is not put back.
    const THandlerWatch watch{series, chart};
    try {
        String text = series->GetMarkText(index);
        OnGetText.FireOrStop({this, chart, series}, this, text);
        // The hint is replaced only when the text differs, so moving over the same point does not
        // show it again.
        if (text != chart->Hint()) {
            if (Application) Application->CancelHint();
            chart->SetShowHint(true);
            chart->SetHint(text);
            // The hint appears at the mouse position converted to screen coordinates.
            if (Application) Application->ActivateHint(chart->ClientToScreen(TPoint{X, Y}));
        }
    } catch (...) {
        if (watch.Alive(series)) series->Marks()->SetStyle(oldStyle);
        if (watch.Alive(chart)) chart->SetAutoRepaint(oldRepaint);
        throw;
    }
    series->Marks()->SetStyle(oldStyle);
    chart->SetAutoRepaint(oldRepaint);
}
