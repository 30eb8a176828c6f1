// A load gives what reading the file straight over the chart gives (its series and tools
// freed first), setting by setting: for every published setting of the chart, found from its
// type information so that a new setting joins by itself, a file that changes it (every value
// under it: a font's, an axis', a picture, an item more in a collection) loads into an empty
// chart and into one with settings of its own that a window has drawn, on a parent.
#include "chart/engine/chart/ChartLegend.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ColorLineTool.h"
#include "platform/classes/Collection.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Exception.h"
#include "tests/chart/export/ChartFilesFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Changes what Prop of Instance holds from what it is: a plain value to another, every value
// of a sub-object, a picture to a small bitmap, a collection by an item more. A value the
// setter refuses stays. True when something changed.
bool Change(TPersistent* Instance, PPropInfo Prop, int Depth = 0) {
    if (Prop->Name == QLatin1String("Name") || Depth > 3) return false;
    PTypeInfo type = PropType(Prop);
    try {
        switch (type->Kind) {
        case tkInteger:
        case tkInt64: {
            if (!Prop->Writable()) return false;
            const Int64 old = GetOrdProp(Instance, Prop);
            SetOrdProp(Instance, Prop, old + 3);
            return GetOrdProp(Instance, Prop) != old;
        }
        case tkEnumeration: {
            if (!Prop->Writable()) return false;
            const Int64 old = GetOrdProp(Instance, Prop);
            SetOrdProp(Instance, Prop, old >= type->Data.MaxValue ? type->Data.MinValue : old + 1);
            return GetOrdProp(Instance, Prop) != old;
        }
        case tkSet: {
            if (!Prop->Writable() || !type->Data.CompType) return false;
            const Int64 old = GetOrdProp(Instance, Prop);
            SetOrdProp(Instance, Prop, old ^ (Int64(1) << type->Data.CompType->Data.MinValue));
            return GetOrdProp(Instance, Prop) != old;
        }
        case tkFloat: {
            if (!Prop->Writable()) return false;
            const Extended old = GetFloatProp(Instance, Prop);
            SetFloatProp(Instance, Prop, old + 1.5);
            return GetFloatProp(Instance, Prop) != old;
        }
        case tkString:
        case tkLString:
        case tkWString:
        case tkUString: {
            if (!Prop->Writable()) return false;
            const String old = GetStrProp(Instance, Prop);
            SetStrProp(Instance, Prop, old + QStringLiteral("Z"));
            return GetStrProp(Instance, Prop) != old;
        }
        case tkClass: {
            TObject* value = GetObjectProp(Instance, Prop);
            if (!value || dynamic_cast<TComponent*>(value)) return false;
            if (auto* picture = dynamic_cast<TPicture*>(value)) {
                picture->Bitmap()->SetSize(3, 2);
                picture->Bitmap()->Canvas()->SetPixels(1, 1, TColor(0x00FF00));
                return true;
            }
            if (auto* collection = dynamic_cast<TCollection*>(value)) {
                collection->Add();
                return true;
            }
            auto* sub = dynamic_cast<TPersistent*>(value);
            bool changed = false;
            if (sub)
                for (PPropInfo p : GetPropList(sub, tkProperties))
                    changed = Change(sub, p, Depth + 1) || changed;
            return changed;
        }
        default:
            return false;
        }
    } catch (const Exception&) {
        return false;
    }
}

// A line series with values from -30 to -11.
void AddNegativeLine(TChart* Chart) {
    auto* line = new TLineSeries(Chart);
    line->SetName(QStringLiteral("Own"));
    line->SetParentChart(Chart);
    for (int i = 0; i < 20; ++i)
        line->AddXY(i, -30 + i);
}

enum TSettingsTarget { stEmptyOnParent, stDrawnWithSettings };
const char* const kSettingsTargetNames[] = {"into an empty chart on a parent",
                                            "into a drawn chart with settings of its own"};

// A chart second in its parent's tab order, and with stDrawnWithSettings a series, a font,
// colour, title, back image and custom axis of its own, drawn once.
struct TTargetChart {
    TPanel Parent{nullptr};
    TChart* Chart;
    explicit TTargetChart(TSettingsTarget Kind) {
        auto* before = new TPanel(&Parent);
        before->SetParent(&Parent);
        Chart = new TChart(&Parent);
        Chart->SetName(QStringLiteral("UserChart"));
        Chart->SetParent(&Parent);
        Chart->SetBounds(0, 0, 400, 300);
        if (Kind == stDrawnWithSettings) {
            AddNegativeLine(Chart);
            Chart->SetColor(TColor(0x203040));
            Chart->Font()->SetName(QStringLiteral("Courier New"));
            Chart->Font()->SetHeight(-15);
            Chart->Title()->SetCaption(QStringLiteral("own"));
            Chart->Legend()->SetVisible(false);
            Chart->BackImage()->Bitmap()->SetSize(2, 2);
            Chart->CustomAxes()->Add();
            std::unique_ptr<TBitmap> drawn(Chart->TeeCreateBitmap(clWhite, TRect{0, 0, 400, 300}));
        }
    }
};

// A chart with a line series of three points, as files in the table hold.
std::unique_ptr<TChart> SourceChart() {
    auto chart = std::make_unique<TChart>(nullptr);
    chart->SetBounds(0, 0, 400, 300);
    auto* line = new TLineSeries(chart.get());
    line->SetName(QStringLiteral("Series1"));
    line->SetParentChart(chart.get());
    for (int i = 0; i < 3; ++i)
        line->AddXY(i, i * 2);
    return chart;
}

// Loads File into one target of Kind and reads it straight over another: the same chart,
// the same place in the parent's tab order, or both refused.
void ExpectLoadAsStraightRead(const QByteArray& File) {
    for (TSettingsTarget kind : {stEmptyOnParent, stDrawnWithSettings}) {
        SCOPED_TRACE(kSettingsTargetNames[kind]);
        TTargetChart loaded(kind);
        TTargetChart read(kind);
        bool loadRefused = false;
        bool readRefused = false;
        try {
            LoadChartBytes(loaded.Chart, File);
        } catch (const Exception&) {
            loadRefused = true;
        }
        try {
            StraightRead(read.Chart, File);
        } catch (const Exception&) {
            readRefused = true;
        }
        ASSERT_EQ(loadRefused, readRefused);
        if (loadRefused) continue;
        EXPECT_EQ(SaveChartBytes(loaded.Chart, true, true).toStdString(),
                  SaveChartBytes(read.Chart, true, true).toStdString());
        EXPECT_EQ(loaded.Chart->TabOrder(), read.Chart->TabOrder());
        EXPECT_EQ(loaded.Chart->ParentColor(), read.Chart->ParentColor());
        EXPECT_EQ(loaded.Chart->Name(), QStringLiteral("UserChart"));
    }
}

TEST(ChartLoadSettings, EveryPublishedSettingLoadsAsReadStraight) {
    const QByteArray plain = SaveChartBytes(SourceChart().get(), true, true);
    ExpectLoadAsStraightRead(plain);
    for (PPropInfo prop : GetPropList(TChart::StaticClass(), tkProperties)) {
        if (PropType(prop)->Kind == tkMethod) continue;
        SCOPED_TRACE(prop->Name.toStdString());
        std::unique_ptr<TChart> source = SourceChart();
        if (!Change(source.get(), prop)) continue;
        const QByteArray file = SaveChartBytes(source.get(), true, true);
        // A setting the chart does not store (its place in no parent's tab order) is no file.
        if (file == plain) continue;
        ExpectLoadAsStraightRead(file);
    }
}

// Settings a chart stores as they depend on its parent: following the parent's colour and a
// place in the tab order, set by hand in a file.
TEST(ChartLoadSettings, ParentDependentSettingsLoadAsReadStraight) {
    const QByteArray plain = SaveChartBytes(SourceChart().get(), true, true);
    const qsizetype end = plain.indexOf("  object ");
    for (const char* setting : {"  ParentColor = True\r\n", "  ParentColor = False\r\n", "  TabOrder = 0\r\n",
                                "  TabOrder = 1\r\n", "  Color = clRed\r\n  ParentColor = True\r\n"}) {
        SCOPED_TRACE(setting);
        ExpectLoadAsStraightRead(QByteArray(plain).insert(end, setting));
    }
}

// A series and axis tools on custom axes of the file, and a tool on a standard axis, use the
// loaded chart's own axes at the same places, as a straight read gives them.
TEST(ChartLoadSettings, SeriesAndToolsOnCustomAxesUseTheChartsOwnAxes) {
    std::unique_ptr<TChart> source = SourceChart();
    for (int i = 0; i < 3; ++i)
        source->CustomAxes()->Add();
    source->CustomAxes()->Get(1)->SetHorizontal(true);
    TChartSeries* line = source->Series(0);
    line->SetCustomHorizAxis(source->CustomAxes()->Get(1));
    line->SetCustomVertAxis(source->CustomAxes()->Get(2));
    const struct {
        const char* Name;
        TChartAxis* Axis;
    } tools[] = {{"OnCustom", source->CustomAxes()->Get(0)}, {"OnLeft", source->LeftAxis()}};
    for (const auto& t : tools) {
        auto* tool = new TColorLineTool(source.get());
        tool->SetName(QString::fromLatin1(t.Name));
        tool->SetParentChart(source.get());
        tool->SetAxis(t.Axis);
    }
    const QByteArray file = SaveChartBytes(source.get(), true, true);
    ExpectLoadAsStraightRead(file);

    TTargetChart loaded(stDrawnWithSettings);
    LoadChartBytes(loaded.Chart, file);
    TChartAxes* axes = loaded.Chart->Axes();
    ASSERT_EQ(axes->Count(), source->Axes()->Count());
    ASSERT_EQ(loaded.Chart->SeriesCount(), 1);
    EXPECT_EQ(loaded.Chart->Series(0)->CustomHorizAxis(),
              axes->Get(source->Axes()->IndexOf(line->CustomHorizAxis())));
    EXPECT_EQ(loaded.Chart->Series(0)->CustomVertAxis(),
              axes->Get(source->Axes()->IndexOf(line->CustomVertAxis())));
    ASSERT_EQ(loaded.Chart->Tools()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        auto* tool = dynamic_cast<TTeeCustomToolAxis*>(loaded.Chart->Tools()->Get(i));
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->Axis(), axes->Get(source->Axes()->IndexOf(tools[i].Axis))) << tools[i].Name;
    }
}

} // namespace
