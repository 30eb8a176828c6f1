// Chart image, clip series and full-screen tools on a shown chart.
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/pictures/TeePicture.h"
#include "chart/tools/ChartImageTool.h"
#include "chart/tools/FullScreenTool.h"
#include "platform/controls/Application.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "tests/chart/engine/StreamingSupport.h"
#include "tests/chart/tools/ToolsFixture.h"

#include <QKeyEvent>

namespace {

// ---- image ---------------------------------------------------------------------------------

class ChartImageTest : public ChartToolsFixture {
protected:
    void SetUp() override {
        ChartToolsFixture::SetUp();
        // The left axis is fixed at 0 to 60, so the series' span of 5 to 50 leaves rows of the
        // data area above and below the picture; the tests check that those rows show no fuchsia.
        chart->LeftAxis()->SetMinMax(0, 60);
        series->Clear();
        series->Pointer()->SetVisible(false);
        series->AddXY(0, 5);
        series->AddXY(10, 50);
        // A 4 x 4 bitmap in one colour, so that any pixel it covers reads clFuchsia however far it
        // is stretched.
        TBitmap picture(4, 4);
        picture.Canvas()->Brush()->SetColor(clFuchsia);
        picture.Canvas()->FillRect(TRect{0, 0, 4, 4});
        tool = new TChartImageTool(form);
        tool->SetParentChart(chart);
        tool->SetSeries(series);
        tool->Picture()->SetGraphic(&picture);
        Frame();
    }
    TChartImageTool* tool = nullptr;
};

TEST_F(ChartImageTest, PictureCoversTheSeriesDataAreaAndFollowsAZoom) {
    // The rectangle runs from the series' lowest x and highest y at the top left to its highest x
    // and lowest y at the bottom right: from (0,50) to (10,5) in axis values.
    EXPECT_EQ(tool->ImageRect(), (TRect{X(0), Y(50), X(10), Y(5)}));
    // Inside the data area (away from the line), and just outside it.
    EXPECT_EQ(Screen(X(8), Y(10)), clFuchsia);
    EXPECT_EQ(Screen(X(2), Y(45)), clFuchsia);
    // Three pixels past the series' top and bottom edges the data area shows no picture.
    EXPECT_NE(Screen(X(5), Y(50) - 3), clFuchsia);
    EXPECT_NE(Screen(X(5), Y(5) + 3), clFuchsia);
    // Zoomed into x 0..5, y 0..30: the picture stretches with the axes and is clipped to the
    // chart rectangle.
    chart->BottomAxis()->SetMinMax(0, 5);
    chart->LeftAxis()->SetMinMax(0, 30);
    Frame();
    // After the zoom the series still starts at x 0, so the left edge follows the axis. Its top at
    // y 50 now lies beyond the axis maximum of 30, so only the clip checked below keeps the
    // picture inside the chart.
    EXPECT_EQ(tool->ImageRect().Left, X(0));
    EXPECT_EQ(Screen(X(4), Y(20)), clFuchsia);
    EXPECT_NE(Screen(X(4), Y(5) + 3), clFuchsia);
    // Just outside the chart rectangle, to the right and above it: the stretched picture reaches
    // these places but is not drawn there.
    EXPECT_NE(Screen(chart->ChartRect.Right + 3, Y(20)), clFuchsia);
    EXPECT_NE(Screen(X(3), chart->ChartRect.Top - 3), clFuchsia);
}

TEST_F(ChartImageTest, WithoutASeriesTheAxesRangeAndAPenFrame) {
    tool->Pen()->SetVisible(true);
    tool->Pen()->SetColor(clBlue);
    Frame();
    // With a visible blue pen, a frame is drawn along the picture's top edge at y 50, over the
    // picture.
    EXPECT_EQ(Screen(X(3), Y(50)), clBlue);
    tool->SetSeries(nullptr);
    series->SetActive(false);
    Frame();
    const TRect r = chart->ChartRect;
    // With no series linked and the series hidden, the rectangle is the axes' range: x 0 to 10 and
    // the left axis' fixed 0 to 60. The picture then fills the data area, so its centre is
    // fuchsia.
    EXPECT_EQ(tool->ImageRect(), (TRect{X(0), Y(60), X(10), Y(0)}));
    EXPECT_EQ(Screen((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2), clFuchsia);
}

TEST(ChartImageStreaming, PictureOnlyWhenItHoldsOne) {
    TForm form(nullptr, 0);
    auto* chart = new TChart(&form);
    chart->SetName(QStringLiteral("Chart1"));
    auto* tool = new TChartImageTool(chart);
    tool->SetName(QStringLiteral("Image1"));
    tool->SetParentChart(chart);
    // With no graphic assigned, the written text holds no Picture property at all.
    QByteArray text = writeText(chart);
    EXPECT_FALSE(text.contains("Picture")) << text.toStdString();
    TBitmap picture(3, 2);
    picture.Canvas()->SetPixels(1, 1, clRed);
    tool->Picture()->SetGraphic(&picture);
    text = writeText(chart);
    // Once a graphic is held, the picture is written under Picture.Data.
    EXPECT_TRUE(text.contains("Picture.Data")) << text.toStdString();
    TForm other(nullptr, 0);
    auto* copy = new TChart(&other);
    // When it is read back into a chart on another form, the tool returns with the 3-pixel-wide
    // graphic and its pen still hidden.
    readText(text, copy);
    ASSERT_EQ(copy->Tools()->Count(), 1);
    auto* read = dynamic_cast<TChartImageTool*>(copy->Tools()->Get(0));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->HasGraphic());
    EXPECT_EQ(read->Picture()->Graphic()->Width(), 3);
    EXPECT_FALSE(read->Pen()->Visible());
}

// ---- clip series ---------------------------------------------------------------------------

TEST_F(ChartToolsFixture, ClipSeriesEndsASeriesAtItsAxes) {
    // With point clipping off, the chart itself lets the line run past the data area, so any
    // clipping seen later comes from the tool.
    chart->SetClipPoints(false);
    series->Clear();
    series->Pointer()->SetVisible(false);
    series->SetSeriesColor(clBlue);
    // The line at y 5 runs from x -20 to x 30, so it crosses the data area's right edge into the
    // margin.
    series->AddXY(-20, 5);
    series->AddXY(30, 5);
    Frame();
    const int y = Y(5);
    const int outside = chart->ChartRect.Right + 5;
    // Unclipped the line runs over the right margin.
    EXPECT_EQ(Screen(outside, y), clBlue);
    auto* clip = new TClipSeriesTool(form);
    clip->SetParentChart(chart);
    Frame();
    EXPECT_EQ(Screen(outside, y), clBlue) << "a clip tool without a series clips nothing";
    clip->SetSeries(series);
    // The chart is invalidated so that the next frame redraws the line under the tool's clip.
    chart->Invalidate();
    Frame();
    EXPECT_NE(Screen(outside, y), clBlue);
    // The part of the line inside the data area is still drawn; only the part beyond the axes is
    // cut.
    EXPECT_EQ(Screen((chart->ChartRect.Left + chart->ChartRect.Right) / 2, y), clBlue);
    EXPECT_EQ(clip->Description(), "Clip Series");
}

// ---- full screen ---------------------------------------------------------------------------

class FullScreenTest : public ChartToolsFixture {
protected:
    void SetUp() override {
        ChartToolsFixture::SetUp();
        // Fixed bounds and no alignment, so that a restore can be checked against the exact
        // rectangle 10,20 to 310,220.
        chart->SetBounds(10, 20, 300, 200);
        chart->SetAlign(alNone);
        tool = new TFullScreenTool(form);
        tool->SetParentChart(chart);
        // The form count before the tool acts. Each full-screen form adds one, and a restore must
        // bring the count back down once the form is freed.
        forms = ::Screen->FormCount();
    }
    // Passes of the application's loop, as the program's own loop makes them: a released
    // full-screen form is freed when the loop is back between two events.
    void Settle() {
        for (int i = 0; i < 3; ++i)
            Application->ProcessMessages();
    }
    // Checks the state SetUp left: the parent form, the bounds, no alignment, and the tool off
    // with no form. The form count is checked only after Settle, since the form is freed later.
    void ExpectRestored() {
        EXPECT_EQ(chart->Parent(), form);
        EXPECT_EQ(chart->BoundsRect(), (TRect{10, 20, 310, 220}));
        EXPECT_EQ(chart->Align(), alNone);
        EXPECT_EQ(tool->FullScreenForm(), nullptr);
        EXPECT_FALSE(tool->Active());
        Settle();
        EXPECT_EQ(::Screen->FormCount(), forms) << "the full-screen form is freed";
    }
    TFullScreenTool* tool = nullptr;
    int forms = 0;
};

TEST_F(FullScreenTest, OnPutsTheChartOnAFullScreenFormAndEscapeBringsItBack) {
    EXPECT_FALSE(tool->Active());
    tool->SetActive(true);
    TCustomForm* full = tool->FullScreenForm();
    ASSERT_NE(full, nullptr);
    Settle();
    EXPECT_EQ(chart->Parent(), full);
    EXPECT_TRUE(full->FullScreen());
    EXPECT_EQ(full->BorderStyle(), bsNone);
    // On the full-screen form the chart fills the whole client area from the origin.
    EXPECT_EQ(chart->BoundsRect(), (TRect{0, 0, full->ClientWidth(), full->ClientHeight()}));
    EXPECT_EQ(::Screen->FormCount(), forms + 1);
    // Another key does nothing; the release key ends full screen.
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(full->Widget(), &other);
    EXPECT_TRUE(tool->Active());
    // Escape ends full screen here although no release key was set; the streaming test shows that
    // this key is not written while it is unchanged.
    QKeyEvent escape(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(full->Widget(), &escape);
    ExpectRestored();
}

TEST_F(FullScreenTest, ClosingTheFormRestoresTheChartAndFreesTheForm) {
    // Client alignment, together with the bounds it gives, checks that closing restores this
    // alignment and these bounds rather than the fixed ones from SetUp.
    chart->SetAlign(alClient);
    const TRect clientBounds = chart->BoundsRect();
    tool->SetActive(true);
    ASSERT_NE(tool->FullScreenForm(), nullptr);
    // While the chart is full screen its alignment is cleared.
    EXPECT_EQ(chart->Align(), alNone);
    // Closing the form puts the chart back at once, before any pass of the loop; only the freeing
    // of the form waits for Settle.
    tool->FullScreenForm()->Close();
    EXPECT_EQ(chart->Parent(), form);
    EXPECT_EQ(chart->Align(), alClient);
    EXPECT_EQ(chart->BoundsRect(), clientBounds);
    EXPECT_FALSE(tool->Active());
    Settle();
    EXPECT_EQ(::Screen->FormCount(), forms);
    // Again, and switched off by the program this time.
    tool->SetActive(true);
    EXPECT_EQ(::Screen->FormCount(), forms + 1);
    tool->SetActive(false);
    EXPECT_EQ(chart->Parent(), form);
    Settle();
    EXPECT_EQ(::Screen->FormCount(), forms);
}

TEST_F(FullScreenTest, DestroyingTheToolWhileFullScreenRestoresTheChart) {
    tool->SetActive(true);
    ASSERT_NE(tool->FullScreenForm(), nullptr);
    // Freeing the tool while its form is up puts the chart back on the first form, at its old
    // bounds.
    delete tool;
    tool = nullptr;
    EXPECT_EQ(chart->Parent(), form);
    EXPECT_EQ(chart->BoundsRect(), (TRect{10, 20, 310, 220}));
    Settle();
    EXPECT_EQ(::Screen->FormCount(), forms);
}

TEST(FullScreenStreaming, ActiveOffAndEscapeAreDefaults) {
    TForm form(nullptr, 0);
    auto* chart = new TChart(&form);
    chart->SetName(QStringLiteral("Chart1"));
    auto* tool = new TFullScreenTool(chart);
    tool->SetName(QStringLiteral("Full1"));
    tool->SetParentChart(chart);
    QByteArray text = writeText(chart);
    // An inactive tool and the default release key are left out of the text.
    EXPECT_FALSE(text.contains("Active")) << text.toStdString();
    EXPECT_FALSE(text.contains("ReleaseKey")) << text.toStdString();
    // A release key other than the default, so it must be written and read back.
    tool->SetReleaseKey(122);
    text = writeText(chart);
    EXPECT_TRUE(text.contains("ReleaseKey = 122")) << text.toStdString();
    TForm other(nullptr, 0);
    auto* copy = new TChart(&other);
    readText(text, copy);
    ASSERT_EQ(copy->Tools()->Count(), 1);
    auto* read = dynamic_cast<TFullScreenTool*>(copy->Tools()->Get(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ReleaseKey(), 122);
    EXPECT_FALSE(read->Active());
    // The tool reports an empty editor class.
    EXPECT_EQ(read->GetEditorClass(), String());
}

} // namespace
