// A chart takes another chart's custom axes: they keep their settings and parts, draw on and
// repaint their new chart (which the old one may no longer be), and the old chart's series,
// axis tools and axes let go of them.
#include "AxisTestSupport.h"

#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/chart/TeeTools.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TChartAxis* AddCustomAxis(TCustomAxisPanel& Chart, const String& Caption) {
    auto* axis = static_cast<TChartAxis*>(Chart.CustomAxes()->Add());
    axis->Title()->SetCaption(Caption);
    return axis;
}

TEST(TakeCustomAxes, TheAxesMoveWholeAndTheOldChartLetsGoOfThem) {
    auto from = std::make_unique<TTestAxisPanel>();
    TTestAxisPanel to;
    TChartAxis* own = AddCustomAxis(to, "own");
    TChartAxis* first = AddCustomAxis(*from, "first");
    TChartAxis* second = AddCustomAxis(*from, "second");
    first->SetHorizontal(true);
    first->Items()->Add(1, "one");
    first->SetMaster(from->LeftAxis()); // a master that stays
    second->SetMaster(first);           // a master that moves along
    from->BottomAxis()->SetMaster(second);

    auto* series = new TChartSeries(nullptr);
    series->SetParentChart(from.get());
    series->SetCustomVertAxis(first);
    series->SetCustomHorizAxis(from->BottomAxis());
    auto* tool = new TTeeCustomToolAxis(nullptr);
    tool->SetAxis(second);
    auto* standardTool = new TTeeCustomToolAxis(nullptr);
    standardTool->SetAxis(from->LeftAxis());

    to.TakeCustomAxes(from.get());

    EXPECT_EQ(from->CustomAxes()->Count(), 0);
    EXPECT_EQ(from->Axes()->Count(), 6);
    EXPECT_EQ(series->CustomVertAxis(), nullptr);
    EXPECT_EQ(series->VertAxis(), aLeftAxis);
    EXPECT_EQ(series->CustomHorizAxis(), from->BottomAxis());
    EXPECT_EQ(tool->Axis(), nullptr);
    EXPECT_EQ(standardTool->Axis(), from->LeftAxis());
    EXPECT_EQ(from->BottomAxis()->Master(), nullptr);

    ASSERT_EQ(to.CustomAxes()->Count(), 3);
    const TChartAxis* expected[] = {own, first, second};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TChartAxis* axis = to.CustomAxes()->Get(i);
        EXPECT_EQ(axis, expected[i]);
        EXPECT_EQ(to.Axes()->Get(6 + i), axis);
        EXPECT_EQ(axis->ParentChart(), &to);
        EXPECT_TRUE(axis->IsCustom());
        EXPECT_EQ(axis->Title()->ParentChart(), &to);
        EXPECT_EQ(axis->Items()->Format()->ParentChart(), &to);
    }
    EXPECT_EQ(first->Items()->Item(0)->ParentChart(), &to);
    EXPECT_EQ(first->Title()->Caption(), "first");
    EXPECT_TRUE(first->Horizontal());
    EXPECT_EQ(first->Master(), nullptr);
    EXPECT_EQ(second->Master(), first);

    // Nothing of the moved axes reaches the old chart once it is gone: every part changes,
    // repaints and draws on the new one.
    delete series;
    delete tool;
    delete standardTool;
    from.reset();
    for (TChartAxis* axis : {first, second}) {
        axis->Axis()->SetWidth(3);
        axis->Grid()->SetColor(clRed);
        axis->MinorGrid()->SetVisible(true);
        axis->Ticks()->SetColor(clBlue);
        axis->MinorTicks()->SetColor(clBlue);
        axis->TicksInner()->SetColor(clBlue);
        axis->Title()->Font()->SetColor(clGreen);
        axis->Title()->SetCaption("moved");
        axis->LabelsFont()->SetColor(clGreen);
        axis->SetLabelStyle(talValue);
    }
    first->Items()->Item(0)->SetText("uno");
    to.Paint();
    second->SetMaster(nullptr); // the first axis counts no follower any more
    delete first;
    EXPECT_EQ(to.CustomAxes()->Count(), 2);
    EXPECT_EQ(to.Axes()->Count(), 8);
}

TEST(TakeCustomAxes, NothingToTakeLeavesBothAsTheyAre) {
    TTestAxisPanel from;
    TTestAxisPanel to;
    TChartAxis* own = AddCustomAxis(to, "own");
    to.TakeCustomAxes(&from);
    to.TakeCustomAxes(&to);
    to.TakeCustomAxes(nullptr);
    ASSERT_EQ(to.CustomAxes()->Count(), 1);
    EXPECT_EQ(to.CustomAxes()->Get(0), own);
    EXPECT_EQ(to.Axes()->Count(), 7);
    EXPECT_EQ(from.Axes()->Count(), 6);
}

} // namespace
