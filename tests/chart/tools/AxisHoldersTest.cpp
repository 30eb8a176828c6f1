// Every tool that holds an axis lets go of it when the axis is freed or moves to another
// chart, also the edge lines a colour band keeps for itself (they are in no list of the chart).
// The mouse and a frame over the chart then read no freed axis (a sanitizer report otherwise).
#include "chart/engine/chart/TeeTools.h"
#include "chart/tools/AxisArrowTool.h"
#include "chart/tools/AxisScrollTool.h"
#include "chart/tools/ColorBandTool.h"
#include "chart/tools/ColorLineTool.h"
#include "chart/tools/GridBandTool.h"
#include "tests/chart/tools/ToolsFixture.h"

#include <functional>
#include <vector>

namespace {

class AxisHoldersTest : public ChartToolsFixture {
public:
    // A vertical custom axis at the chart's centre holding the series, with one tool of every
    // axis tool class on it; the band's two edge lines can be dragged.
    void Arrange() {
        axis = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
        axis->SetPositionPercent(50);
        axis->SetMinMax(0, 10);
        series->SetCustomVertAxis(axis);
        for (TClass c : {TAxisArrowTool::StaticClass(), TAxisScrollTool::StaticClass(),
                         TColorLineTool::StaticClass(), TGridBandTool::StaticClass(),
                         TColorBandTool::StaticClass()}) {
            auto* tool = static_cast<TTeeCustomToolAxis*>(chart->Tools()->Add(c));
            tool->SetAxis(axis);
            holders.push_back(tool);
        }
        auto* band = static_cast<TColorBandTool*>(holders.back());
        band->SetStartValue(3);
        band->SetEndValue(6);
        band->SetResizeStart(true);
        band->SetResizeEnd(true);
        holders.push_back(band->StartLine());
        holders.push_back(band->EndLine());
        Frame();
    }
    // Presses, drags and releases over the band's edges and the axis, then a frame.
    void UseTheChart() {
        for (int value : {3, 6, 5}) {
            Move(X(5), Y(value));
            Down(X(5), Y(value));
            Move(X(5), Y(value) - 4);
            Up(X(5), Y(value) - 4);
        }
        Frame();
    }

    TChart* Chart() const { return chart; }

    TChartAxis* axis = nullptr;
    std::vector<TTeeCustomToolAxis*> holders;
};

TEST_F(AxisHoldersTest, EveryHolderLetsGoOfAnAxisThatGoes) {
    struct Case {
        const char* Name;
        std::function<void(AxisHoldersTest&)> Away;
    };
    const Case cases[] = {
        {"freed", [](AxisHoldersTest& T) { delete T.axis; }},
        {"deleted from the custom axes", [](AxisHoldersTest& T) { T.Chart()->CustomAxes()->Delete(0); }},
        {"moved to another chart",
         [](AxisHoldersTest& T) {
             TChart other(nullptr);
             other.TakeCustomAxes(T.Chart());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Arrange();
        for (TTeeCustomToolAxis* holder : holders)
            ASSERT_EQ(holder->Axis(), axis) << holder->ClassName().toStdString();
        c.Away(*this);
        for (TTeeCustomToolAxis* holder : holders)
            EXPECT_EQ(holder->Axis(), nullptr) << holder->ClassName().toStdString();
        UseTheChart();
        chart->Tools()->Clear();
        holders.clear();
    }
}

// Tools that outlive their axis and an axis that outlives its tools: each side lets go of the
// other, so freeing either first leaves nothing behind.
TEST_F(AxisHoldersTest, ToolsFreedBeforeTheirAxisLeaveNothingInIt) {
    Arrange();
    chart->Tools()->Clear();
    holders.clear();
    delete axis;
    UseTheChart();
}

// A colour line that counts how often an axis tells it that it goes.
class TCountingLineTool : public TColorLineTool {
public:
    explicit TCountingLineTool(TComponent* AOwner = nullptr) : TColorLineTool(AOwner) {}
    void AxisFreed(TChartAxis* AAxis) override {
        ++Told;
        TColorLineTool::AxisFreed(AAxis);
    }
    static inline int Told = 0;
};

// Freeing a chart of many custom axes, each with a tool on it, tells each tool once: the work
// grows with the parts, not with axes times tools.
TEST(AxisHolders, FreeingAChartTellsEachAxisToolOnce) {
    constexpr int n = 300;
    auto* chart = new TChart(nullptr);
    for (int i = 0; i < n; ++i) {
        auto* axis = static_cast<TChartAxis*>(chart->CustomAxes()->Add());
        auto* tool = new TCountingLineTool(chart);
        tool->SetAxis(i % 2 ? axis : chart->LeftAxis());
    }
    TCountingLineTool::Told = 0;
    delete chart;
    EXPECT_EQ(TCountingLineTool::Told, n);
}

} // namespace
