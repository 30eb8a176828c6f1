// Drag marks, nearest point, rotate and marks tip tools driven through the chart's
// dispatch.
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/series/SeriesMarks.h"
#include "chart/tools/DragMarksTool.h"
#include "chart/tools/MarksTipTool.h"
#include "chart/tools/NearestTool.h"
#include "chart/tools/RotateTool.h"
#include "platform/controls/Application.h"
#include "platform/controls/Screen.h"
#include "platform/controls/Timer.h"
#include "platform/win/Clock.h"
#include "tests/chart/engine/StreamingSupport.h"
#include "tests/chart/tools/ToolsFixture.h"

#include <cmath>

namespace {

// ---- drag marks ----------------------------------------------------------------------------

using DragMarksTest = ChartToolsFixture;

// The series whose mark is being dragged, freed before the release, is let go of: the moves
// and the release that follow read nothing of it.
TEST_F(DragMarksTest, ASeriesFreedWhileItsMarkIsDraggedIsLetGoOf) {
    series->Marks()->SetVisible(true);
    auto* tool = new TDragMarksTool(form);
    tool->SetParentChart(chart);
    Frame();
    // Marks are shown so the tool has positions to hit; the press lands at the centre of mark 4's
    // bounds.
    const TRect r = series->Marks()->Positions()->Get(4)->Bounds();
    const TPoint at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    Down(at.X, at.Y);
    ASSERT_EQ(tool->DraggedSeries(), series);
    // The series is freed while the press still holds it. The tool must drop both the series and
    // the mark index (which becomes -1) at once, and not wait for the next mouse event.
    delete series;
    series = nullptr;
    EXPECT_EQ(tool->DraggedSeries(), nullptr);
    EXPECT_EQ(tool->Index(), -1);
    // The move and release that follow run with nothing held, and they must read nothing of the
    // freed series.
    Move(at.X + 6, at.Y - 3);
    Up(at.X + 6, at.Y - 3);
    Frame();
}

TEST_F(DragMarksTest, DraggingMovesTheLabelAndTheArrowEndOnly) {
    series->Marks()->SetVisible(true);
    auto* tool = new TDragMarksTool(form);
    tool->SetParentChart(chart);
    Frame();
    TSeriesMarkPosition* p = series->Marks()->Positions()->Get(4);
    ASSERT_NE(p, nullptr);
    // The mark's corner and both arrow ends before the drag, for comparison afterwards.
    const TPoint leftTop = p->LeftTop, to = p->ArrowTo, from = p->ArrowFrom;
    const TRect r = p->Bounds();
    const TPoint at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    int dragging = 0, dragged = 0, index = -2;
    tool->OnDraggingMark = [&](TDragMarksTool*, int, TMouseButton, TShiftState, int, int) { ++dragging; };
    tool->OnDraggedMark = [&](TDragMarksTool*, int I, TMouseButton, TShiftState, int, int) {
        ++dragged;
        index = I;
    };
    // Hovering over a mark shows the hand cursor before any press.
    Move(at.X, at.Y);
    EXPECT_EQ(chart->Cursor(), crHandPoint);
    Down(at.X, at.Y);
    EXPECT_EQ(tool->Index(), 4);
    Move(at.X + 6, at.Y - 3);
    // OnDraggingMark fires on each of the two moves, so it counts to 2. The total offset from the
    // press point is (10,-5).
    Move(at.X + 10, at.Y - 5);
    Up(at.X + 10, at.Y - 5);
    p = series->Marks()->Positions()->Get(4);
    EXPECT_TRUE(p->Custom);
    // The label and the arrow's tip move by the whole drag of (10,-5); the arrow's start at the
    // point stays where it was.
    EXPECT_EQ(p->LeftTop, (TPoint{leftTop.X + 10, leftTop.Y - 5}));
    EXPECT_EQ(p->ArrowTo, (TPoint{to.X + 10, to.Y - 5}));
    EXPECT_EQ(p->ArrowFrom, from);
    EXPECT_EQ(dragging, 2);
    EXPECT_EQ(dragged, 1);
    EXPECT_EQ(index, 4);
    // The release clears the held index back to -1.
    EXPECT_EQ(tool->Index(), -1);
    Up(at.X, at.Y); // no second call without a mark held
    EXPECT_EQ(dragged, 1);
}

// ---- nearest point -------------------------------------------------------------------------

class NearestTest : public ChartToolsFixture {
protected:
    void SetUp() override {
        ChartToolsFixture::SetUp();
        // Points are hidden, so the tool's blue mark and green line are the only marks drawn near
        // a point.
        series->Pointer()->SetVisible(false);
        tool = new TNearestTool(form);
        tool->SetParentChart(chart);
        tool->SetSeries(series);
        tool->Pen()->SetStyle(psSolid);
        tool->Pen()->SetColor(clBlue);
        tool->LinePen()->SetColor(clGreen);
        Frame();
    }
    // True if the pixel, or one of its four neighbours one pixel away, is blue. This allows an
    // outline to land a pixel off the expected edge.
    bool BlueNear(int X, int Y) {
        for (int d = -1; d <= 1; ++d)
            if (Screen(X + d, Y) == clBlue || Screen(X, Y + d) == clBlue) return true;
        return false;
    }
    TNearestTool* tool = nullptr;
};

TEST_F(NearestTest, FindsTheNearestPointLowestIndexOnTies) {
    const TPoint p4 = Pos(4);
    // Searching 2 pixels right of point 4 and 30 below it still finds point 4 as the nearest.
    EXPECT_EQ(TNearestTool::GetNearestPoint(series, p4.X + 2, p4.Y + 30), 4);
    // A second point on top of point 4 ties with it: the lower index wins.
    series->AddXY(4, 6);
    Frame();
    EXPECT_EQ(TNearestTool::GetNearestPoint(series, p4.X + 2, p4.Y + 30), 4);
    // Points outside the chart rectangle are not found; an empty series finds none.
    chart->BottomAxis()->SetMinMax(20, 30);
    Frame();
    EXPECT_EQ(TNearestTool::GetNearestPoint(series, p4.X, p4.Y), -1);
    series->Clear();
    EXPECT_EQ(TNearestTool::GetNearestPoint(series, p4.X, p4.Y), -1);
}

TEST_F(NearestTest, MarkStylesWithAndWithoutFullRepaint) {
    const TPoint p = Pos(4);
    struct Case {
        TNearestToolStyle style;
        TPoint edge; // relative to the point
    };
    // The offsets from the point where each style's outline is expected: 20 above for the circle,
    // (-20,-10) for the rectangle and (10,-10) for the diamond.
    const Case cases[] = {{hsCircle, {0, -20}}, {hsRectangle, {-20, -10}}, {hsDiamond, {10, -10}}};
    for (bool full : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << full << " " << int(c.style));
            tool->SetFullRepaint(full);
            tool->SetStyle(c.style);
            Frame();
            // The pixel's colour before any mark, used to tell a drawn mark from an erased one.
            const TColor before = Screen(p.X + c.edge.X, p.Y + c.edge.Y);
            Move(p.X, p.Y + 40);
            EXPECT_EQ(tool->Point(), 4);
            // With full repaint the mark shows only after the next frame. Without it the tool
            // draws on the screen during the move, so no frame is needed.
            if (full) {
                Frame();
                EXPECT_TRUE(BlueNear(p.X + c.edge.X, p.Y + c.edge.Y));
                EXPECT_EQ(Screen(p.X, p.Y + 30), clGreen); // the line from the mouse
            } else {
                EXPECT_NE(Screen(p.X + c.edge.X, p.Y + c.edge.Y), before);
            }
            // Moving to another point takes the mark away from this one.
            const TPoint q = Pos(8);
            Move(q.X, q.Y + 40);
            EXPECT_EQ(tool->Point(), 8);
            if (full) Frame();
            // The pixel is back to its saved colour: the old mark is gone in both modes.
            EXPECT_EQ(Screen(p.X + c.edge.X, p.Y + c.edge.Y), before);
            Move(q.X, q.Y + 40); // the same place again: erased and drawn once more
            if (!full) {
                // Without full repaint, the mark at point 8 still shows after the repeated move,
                // compared with a pixel far from it.
                EXPECT_NE(Screen(q.X + c.edge.X, q.Y + c.edge.Y), Screen(q.X + c.edge.X + 50, q.Y + 90));
            }
        }
    }
}

TEST_F(NearestTest, SeriesStyleAndMouseLeave) {
    tool->SetStyle(hsSeries);
    series->Pointer()->SetVisible(true);
    const TColor penColor = series->Pen()->Color();
    Frame();
    const TPoint p = Pos(4);
    int changes = 0;
    // OnChange counts changes of the nearest point; the single move to point 4 gives one.
    tool->OnChange = [&](TObject*) { ++changes; };
    Move(p.X, p.Y + 40);
    Frame();
    EXPECT_EQ(changes, 1);
    // The series drew the point again with the tool's pen and got its own pen back.
    EXPECT_EQ(series->Pen()->Color(), penColor);
    EXPECT_EQ(series->Pen()->Style(), psSolid);
    // Leaving the chart widget sets the nearest point to -1. After a frame, the line from the
    // mouse is gone: the pixel below the point matches one 60 pixels to the side.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(chart->Widget(), &leave);
    EXPECT_EQ(tool->Point(), -1);
    Frame();
    EXPECT_EQ(Screen(p.X, p.Y + 30), Screen(p.X + 60, p.Y + 30));
}

// ---- rotate ------------------------------------------------------------------------------

class RotateTest : public ChartToolsFixture {
protected:
    void SetUp() override {
        ChartToolsFixture::SetUp();
        tool = new TRotateTool(form);
        tool->SetParentChart(chart);
        // Rotation 0 and elevation 345 give a known start for the turns measured below.
        chart->View3DOptions()->SetRotation(0);
        chart->View3DOptions()->SetElevation(345);
    }
    TView3DOptions* View() { return chart->View3DOptions(); }
    TRotateTool* tool = nullptr;
};

TEST_F(RotateTest, SpeedScalesTheTurnAcrossTheChartWidth) {
    struct Case {
        int speed;
        double degrees;
    };
    // A drag of 500 pixels turns the chart by 90 degrees at speed 50 and by 135 at speed 100.
    for (const Case c : {Case{50, 90}, Case{100, 135}}) {
        SCOPED_TRACE(c.speed);
        tool->SetSpeed(c.speed);
        View()->SetRotation(0);
        Down(0, 200);
        Move(250, 200);
        Move(500, 200);
        Up(500, 200);
        EXPECT_NEAR(View()->RotationFloat(), c.degrees, 1e-9);
        // Rotating also switches the chart to 3D and turns off the orthogonal view.
        EXPECT_TRUE(chart->View3D());
        EXPECT_FALSE(View()->Orthogonal());
    }
}

TEST_F(RotateTest, ElevationStaysBetween270And360AndRotationWraps) {
    // Dragging up 300 pixels raises the elevation, but it stops at 360; the drag down of 360
    // pixels stops at 270.
    Down(200, 300);
    Move(200, 0);
    Up(200, 0);
    EXPECT_EQ(View()->ElevationFloat(), 360);
    Down(200, 0);
    Move(200, 360);
    Up(200, 360);
    EXPECT_EQ(View()->ElevationFloat(), 270);
    // From 350 a turn of 20 wraps round to 10. Under rsRotation the vertical 30 leaves the
    // elevation at 270.
    View()->SetRotation(350);
    tool->SetStyle(rsRotation);
    tool->DoRotation(20, 30);
    EXPECT_DOUBLE_EQ(View()->RotationFloat(), 10);
    EXPECT_EQ(View()->ElevationFloat(), 270);
    // A turn of -20 from 10 wraps back below 0, to 350.
    tool->DoRotation(-20, 0);
    EXPECT_DOUBLE_EQ(View()->RotationFloat(), 350);
    // Another button does nothing.
    Down(100, 100, Qt::RightButton);
    EXPECT_FALSE(tool->Dragging());
}

TEST_F(RotateTest, ScreenCursorDuringTheDrag) {
    const TCursor before = ::Screen->Cursor();
    Down(100, 100);
    // The tool sets the screen cursor to 2020 during the drag; the release puts back the cursor
    // that was there before.
    EXPECT_EQ(::Screen->Cursor(), 2020);
    Move(120, 100);
    Up(120, 100);
    EXPECT_EQ(::Screen->Cursor(), before);
}

TEST_F(RotateTest, WireframeDrawnAndErasedWithoutRepaint) {
    chart->SetView3D(true);
    tool->Pen()->SetVisible(true);
    Frame();
    // The colour at the 2D corner of the chart rectangle before any drag.
    const TColor corner = Screen(chart->ChartRect.Left, chart->ChartRect.Top);
    int rotates = 0;
    tool->OnRotate = [&](TObject*) { ++rotates; };
    Down(200, 200);
    Move(210, 200); // first step: repaints off, wireframe drawn
    EXPECT_FALSE(chart->AutoRepaint());
    const TRect r = chart->ChartRect;
    auto* canvas = chart->Canvas();
    // Where the rectangle's top-left corner falls in the 3D view; the wireframe drawn there
    // changes the pixel's colour.
    const TPoint c0 = canvas->Calculate3DPosition(r.Left, r.Top, 0);
    EXPECT_NE(Screen(c0.X, c0.Y), corner);
    Move(220, 200); // the old one erased, a new one drawn
    Up(220, 200);
    EXPECT_TRUE(chart->AutoRepaint());
    // OnRotate fired once for each of the two moves.
    EXPECT_EQ(rotates, 2);
}

TEST_F(RotateTest, InertiaCoastsAndDecaysPerChartEvent) {
    // A fake clock, so the coasting timer steps only when the test advances the clock.
    TFakeClock clock{1000};
    TClockOverride install(&clock);
    // At inertia 50 the rotation keeps coasting after the release, at the speed of the drag.
    tool->SetInertia(50);
    Down(100, 200);
    Move(150, 200);
    Up(150, 200);
    ASSERT_TRUE(tool->Coasting());
    const double step = tool->StepX();
    ASSERT_GT(step, 0.01);
    const double at = View()->RotationFloat();
    clock.Advance(5);
    // Advancing the clock by 5 and then checking the timers makes one coasting step.
    CheckTimers();
    EXPECT_NEAR(View()->RotationFloat(), at + step, 1e-9); // a step at the speed of the drag
    // Each chart event cuts the step to 0.95 of itself; for example, a step of 2.0 becomes 1.9.
    tool->ChartEvent(cteBeforeDraw);
    EXPECT_NEAR(tool->StepX(), step * (1 - 0.05), 1e-12);
    // At most 1000 draws are made; the step keeps shrinking until it is 0.01 or smaller, and then
    // coasting stops.
    for (int i = 0; i < 1000 && tool->Coasting(); ++i)
        tool->ChartEvent(cteAfterDraw);
    EXPECT_FALSE(tool->Coasting());
    EXPECT_LE(std::abs(tool->StepX()), 0.01);

    // Inertia 100: no decay; a new press stops coasting.
    tool->SetInertia(100);
    Down(100, 200);
    Move(150, 200);
    Up(150, 200);
    const double kept = tool->StepX();
    tool->ChartEvent(cteAfterDraw);
    // At inertia 100 a chart event leaves the step exactly as it was.
    EXPECT_EQ(tool->StepX(), kept);
    EXPECT_TRUE(tool->Coasting());
    // A new press stops the coasting.
    Down(150, 200);
    EXPECT_FALSE(tool->Coasting());
    Up(150, 200);
    // Inertia 0: no coasting at all.
    tool->SetInertia(0);
    Down(100, 200);
    Move(150, 200);
    Up(150, 200);
    // At inertia 0 the release leaves nothing coasting.
    EXPECT_FALSE(tool->Coasting());
}

TEST_F(RotateTest, StreamsWithThePenHiddenAndItsCursor) {
    chart->SetName(QStringLiteral("Chart1"));
    auto* owned = new TRotateTool(chart);
    owned->SetName(QStringLiteral("Rotate"));
    owned->SetParentChart(chart);
    QByteArray text = writeText(chart);
    // With default values, the text holds no Cursor property and no Pen property.
    EXPECT_FALSE(text.contains("Cursor")) << text.toStdString();
    EXPECT_FALSE(text.contains("Pen.")) << text.toStdString();
    // A non-default inertia, button and style, to check that they round-trip.
    owned->SetInertia(30);
    owned->SetButton(mbRight);
    owned->SetStyle(rsElevation);
    text = writeText(chart);
    TForm other(nullptr, 0);
    auto* copy = new TChart(&other);
    readText(text, copy);
    TRotateTool* read = nullptr;
    // The tool is picked by its name from whatever tools the copy read.
    for (int i = 0; i < copy->Tools()->Count(); ++i)
        if (auto* t = dynamic_cast<TRotateTool*>(copy->Tools()->Get(i)); t && t->Name() == "Rotate") read = t;
    ASSERT_NE(read, nullptr) << text.toStdString();
    EXPECT_EQ(read->Inertia(), 30);
    EXPECT_EQ(read->Button(), mbRight);
    EXPECT_EQ(read->Style(), rsElevation);
    // The cursor, which was never written, comes back as 2020, and the pen comes back hidden.
    EXPECT_EQ(read->Cursor(), 2020);
    EXPECT_FALSE(read->Pen()->Visible());
}

// ---- marks tip -----------------------------------------------------------------------------

class MarksTipTest : public ChartToolsFixture {
protected:
    void SetUp() override {
        ChartToolsFixture::SetUp();
        tool = new TMarksTipTool(form);
        tool->SetParentChart(chart);
    }
    // The series' mark text for a point under the given style; the series' own style is put back
    // afterwards.
    String TextOf(int Index, TSeriesMarksStyle Style) {
        const TSeriesMarksStyle old = series->Marks()->Style();
        series->Marks()->SetStyle(Style);
        const String text = series->GetMarkText(Index);
        series->Marks()->SetStyle(old);
        return text;
    }
    TMarksTipTool* tool = nullptr;
};

TEST_F(MarksTipTest, HintFollowsThePointUnderTheMouse) {
    // The tool shows values while the series' marks show labels, so the hint shows that the tool
    // uses its own style.
    tool->SetStyle(smsValue);
    series->Marks()->SetStyle(smsLabel);
    const TPoint p4 = Pos(4), p5 = Pos(5);
    Move(p4.X, p4.Y);
    EXPECT_EQ(chart->Hint(), TextOf(4, smsValue));
    EXPECT_TRUE(chart->ShowHint());
    EXPECT_EQ(series->Marks()->Style(), smsLabel); // the series keeps its own style
    EXPECT_TRUE(chart->AutoRepaint());
    Move(p5.X, p5.Y);
    EXPECT_EQ(chart->Hint(), TextOf(5, smsValue));
    int cancels = 0;
    tool->OnCancelHint = [&](TObject*) { ++cancels; };
    // Moving away from every point clears the hint and fires OnCancelHint once.
    Move(p5.X, chart->ChartRect.Top + 2); // away from every point
    EXPECT_EQ(chart->Hint(), String());
    EXPECT_EQ(cancels, 1);
    // Texts can be changed by the handler; clicks only with mtmClick.
    tool->OnGetText = [](TMarksTipTool*, String& Text) {
        Text = QStringLiteral("<") + Text + QStringLiteral(">");
    };
    // Under mtmClick a hover shows nothing. The hint appears after a press and a release, and
    // OnGetText wraps it first.
    tool->SetMouseAction(mtmClick);
    Move(p4.X, p4.Y);
    EXPECT_EQ(chart->Hint(), String());
    Down(p4.X, p4.Y);
    Up(p4.X, p4.Y);
    EXPECT_EQ(chart->Hint(), QStringLiteral("<") + TextOf(4, smsValue) + QStringLiteral(">"));
}

TEST_F(MarksTipTest, TwoToolsLeaveTheHintToEachOther) {
    auto* second = new TMarksTipTool(form);
    second->SetParentChart(chart);
    const TPoint p = Pos(4);
    Move(p.X, p.Y);
    const String shown = chart->Hint();
    EXPECT_FALSE(shown.isEmpty());
    // Off every point, the tools leave the hint that was shown over point 4 in place.
    Move(p.X, chart->ChartRect.Top + 2);
    EXPECT_EQ(chart->Hint(), shown);
}

TEST_F(MarksTipTest, DelaysAreTheApplicationsHintPauses) {
    // The application's pauses are saved so they can be restored at the end, because the tool's
    // delays set them for the whole application.
    const int pause = Application->HintPause(), hide = Application->HintHidePause();
    tool->SetMouseDelay(123);
    tool->SetHideDelay(4567);
    EXPECT_EQ(Application->HintPause(), 123);
    EXPECT_EQ(Application->HintHidePause(), 4567);
    TMarksTipTool other(nullptr);
    // A new tool reads its mouse delay from the application, so it sees the 123 that was set
    // above.
    EXPECT_EQ(other.MouseDelay(), 123);
    chart->SetName(QStringLiteral("Chart1"));
    auto* owned = new TMarksTipTool(chart);
    owned->SetName(QStringLiteral("Tip"));
    owned->SetParentChart(chart);
    owned->SetStyle(smsValue);
    owned->SetMouseAction(mtmClick);
    const QByteArray text = writeText(chart);
    // Neither delay is written with the chart.
    EXPECT_FALSE(text.contains("MouseDelay"));
    EXPECT_FALSE(text.contains("HideDelay"));
    TForm form2(nullptr, 0);
    auto* copy = new TChart(&form2);
    readText(text, copy);
    TMarksTipTool* read = nullptr;
    for (int i = 0; i < copy->Tools()->Count(); ++i)
        if (auto* t = dynamic_cast<TMarksTipTool*>(copy->Tools()->Get(i)); t && t->Name() == "Tip") read = t;
    ASSERT_NE(read, nullptr) << text.toStdString();
    EXPECT_EQ(read->Style(), smsValue);
    EXPECT_EQ(read->MouseAction(), mtmClick);
    // The application's hint pauses are put back as they were before the test.
    Application->SetHintPause(pause);
    Application->SetHintHidePause(hide);
}

} // namespace
