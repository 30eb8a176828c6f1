// Whether anything reachable from a chart refers to another chart: after a load (whose parts
// were read into a chart of its own, then moved) or a series moved from one chart to another,
// a part still drawing on, repainting or measuring with the chart it came from reads that
// chart once it is freed.
#pragma once

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/panel/TeeShape.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/gauges/NumericMarkers.h"
#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Graphic.h"

#include <set>
#include <string>

namespace chart_references {

// Walks every object reachable from a chart and lists each pointer to another chart. A
// pointer is only compared, never followed, unless it is the chart's own part: one to a freed
// chart is named, not read.
class TForeignCharts {
public:
    explicit TForeignCharts(TCustomTeePanel* Chart) : FChart(Chart) {}

    std::string Walk() {
        Visit(FChart, "chart", 0);
        if (auto* chart = dynamic_cast<TCustomAxisPanel*>(FChart)) {
            for (int i = 0; i < chart->SeriesCount(); ++i)
                Visit(chart->Series(i), "series " + Named(chart->Series(i)), 0);
            for (int i = 0; chart->Tools() && i < chart->Tools()->Count(); ++i)
                Visit(chart->Tools()->Get(i), "tool " + Named(chart->Tools()->Get(i)), 0);
            for (int i = 0; chart->Axes() && i < chart->Axes()->Count(); ++i)
                Visit(chart->Axes()->Get(i), "axis " + std::to_string(i), 0);
        }
        return FText;
    }

private:
    static std::string Named(TComponent* C) { return C ? C->Name().toStdString() : std::string("(none)"); }

    // A chart pointer that is neither null nor the chart.
    void Expect(const TCustomTeePanel* Pointer, const std::string& Where) {
        if (Pointer && Pointer != FChart) FText += Where + " refers to another chart\n";
    }

    void Visit(TObject* Object, const std::string& Where, int Depth) {
        if (!Object || Depth > 32 || !FSeen.insert(Object).second) return;
        if (auto* shape = dynamic_cast<TTeeCustomShapeBrushPen*>(Object)) Expect(shape->ParentChart(), Where);
        if (auto* element = dynamic_cast<TCustomChartElement*>(Object)) Expect(element->ParentChart(), Where);
        if (auto* axis = dynamic_cast<TChartAxis*>(Object)) Expect(axis->ParentChart(), Where);
        // What the parts hold apart from their published properties.
        if (auto* series = dynamic_cast<TChartSeries*>(Object)) {
            for (TChartAxis* axis : {series->CustomHorizAxis(), series->CustomVertAxis()})
                if (axis) Expect(axis->ParentChart(), Where + ".CustomAxis");
            if (series->Marks() && series->Marks()->Items())
                for (int i = 0; i < series->Marks()->Items()->Count(); ++i)
                    Visit(series->Marks()->Items()->Get(i), Where + ".Marks.Items[" + std::to_string(i) + "]",
                          Depth + 1);
            Visit(series->FunctionType(), Where + ".FunctionType", Depth + 1);
        }
        if (auto* gauge = dynamic_cast<TNumericGauge*>(Object))
            for (int i = 0; gauge->Markers() && i < gauge->Markers()->Count(); ++i)
                Visit(gauge->Markers()->Marker(i), Where + ".Markers[" + std::to_string(i) + "]", Depth + 1);
        if (auto* tool = dynamic_cast<TTeeCustomToolAxis*>(Object); tool && tool->Axis())
            Expect(tool->Axis()->ParentChart(), Where + ".Axis");
        // Every published sub-object at any depth, and the items of its collections; a
        // component it refers to is looked at, not walked. Nothing is made: what is made on
        // first read, and another name for an object held elsewhere (never stored), are left.
        for (PPropInfo p : GetPropList(Object, TTypeKinds{tkClass})) {
            if ((!p->StoredProc && !p->StoredConst) || !IsPropPresent(Object, p)) continue;
            TObject* value = GetObjectProp(Object, p);
            if (!value) continue;
            const std::string at = Where + "." + p->Name.toStdString();
            auto* component = dynamic_cast<TComponent*>(value);
            if (component && !component->ComponentStyle().Contains(csSubComponent)) {
                if (auto* panel = dynamic_cast<TCustomTeePanel*>(component)) Expect(panel, at);
                if (auto* element = dynamic_cast<TCustomChartElement*>(component))
                    Expect(element->ParentChart(), at + " (a part it names)");
                continue;
            }
            if (auto* collection = dynamic_cast<TCollection*>(value)) {
                for (int i = 0; i < collection->Count(); ++i)
                    Visit(collection->Items(i), at + "[" + std::to_string(i) + "]", Depth + 1);
            } else if (!dynamic_cast<TPicture*>(value)) {
                Visit(value, at, Depth + 1);
            }
        }
    }

    TCustomTeePanel* FChart;
    std::set<TObject*> FSeen;
    std::string FText;
};

} // namespace chart_references

// Every place reachable from Chart (its settings at any depth, its series, tools and axes, what
// they hold through the type information, their marks' items and a gauge's markers) that
// refers to a chart other than Chart, one a line; empty when there is none.
inline std::string ForeignChartReferences(TCustomTeePanel* Chart) {
    return chart_references::TForeignCharts(Chart).Walk();
}
