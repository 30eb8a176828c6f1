// A handler for an event known only by its type information: a delegate of the event's own
// type whose call runs a given function, whatever the arguments. The event types of the chart
// parts and of the controls they derive from are listed once; an event of a type not listed
// gets no handler, and the table that asks for it says which type is missing.
#pragma once

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/CustomTeePanel.h"
#include "chart/engine/panel/TeePanelExtended.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/BasicFunctions.h"
#include "chart/series/CustomSeries.h"
#include "chart/tools/AnnotationTool.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/CursorTool.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/DragPointTool.h"
#include "chart/tools/DrawLineTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/SeriesAnimationTool.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Control.h"

#include <functional>
#include <typeinfo>

namespace event_handler_factory {
template <class E> struct Maker;
template <class... A> struct Maker<TEvent<A...>> {
    static TMethod Make(const std::function<void()>& Run) {
        return TEvent<A...>([Run](A...) { Run(); }).ToMethod();
    }
};
template <class... E> bool MakeFor(const std::type_info& Type, const std::function<void()>& Run, TMethod& Out) {
    return ((Type == typeid(E) ? (Out = Maker<E>::Make(Run), true) : false) || ...);
}
} // namespace event_handler_factory

// Sets Out to a handler of Event's type that runs Run; false for a type not listed.
inline bool MakeFreeingHandler(PTypeInfo Event, const std::function<void()>& Run, TMethod& Out) {
    if (!Event || !Event->Data.MethodSignature) return false;
    return event_handler_factory::MakeFor<
        TNotifyEvent, TMouseEvent, TMouseMoveEvent, TKeyEvent, TKeyPressEvent, TMouseWheelEvent,
        TMouseWheelUpDownEvent, TContextPopupEvent, TDragOverEvent, TDragDropEvent,
        TOnClickPointer, TOnGetPointerStyle, TGetBarStyleEvent, TCalculateEvent, TSeriesOnBeforeAdd,
        TSeriesOnAfterAdd, TSeriesOnClear, TSeriesClick, TSeriesOnGetMarkText, TAxisDrawLabelEvent,
        TAxisOnGetLabel, TAxisOnGetNextLabel, TAxisDrawGrids, TTeePrintEvent, TLegendCalcSize, TSymbolDrawEvent,
        TOnGetLegendPos, TOnGetLegendRect, TOnGetLegendText, TChartAllowScrollEvent, TChartClick,
        TChartClickAxis, TChartClickSeries, TChartClickTitle, TSeriesNotifyEvent, TAxisCalcPosLabels,
        TDraw3DPaintEvent, TDrawLineSelecting, TCursorToolChangeEvent, TCursorToolGetAxisRect,
        TAnnotationClick, TDragMarkEvent, TDragPointToolEvent, TAxisArrowClickEvent, TColorLineToolOnDrag,
        TSeriesAnimationStep, TMarksTipGetText>(*Event->Data.MethodSignature, Run, Out);
}
