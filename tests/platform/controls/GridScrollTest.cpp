// Scrolling a grid by its scroll bars the way the user does: the vertical bar right of the
// cells and the horizontal one below them (their arrows, tracks and thumbs, clicked, held and
// dragged through Qt mouse events), the view's TopRow and LeftCol following them, and the
// thumb painted where the visible rows and columns put it.
#include "ControlFixture.h"

#include "platform/controls/Grids.h"
#include "platform/controls/Screen.h"
#include "platform/win/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {
using GridScrollForm = ShownFormTest<400, 300>;

// A 300 x 200 grid (2-pixel border, one fixed row and column, rows 24 + 1 and columns
// 64 + 1 pixels) of 40 rows and 20 columns: both bars show, 6 rows and 3 columns in view.
constexpr int GridW = 300, GridH = 200, Rows = 40, Cols = 20, PageRows = 6, PageCols = 3;

// One bar of that grid, as points along it: the middle of its arrows, the ends of its track,
// its size in rows or columns and the grid's position on it.
struct Axis {
    const char* Name;
    bool Horizontal;
    int Page, Max; // the view's size and its last TopRow (LeftCol)
    std::function<int(TCustomGrid*)> Position;

    static int size() { return GetSystemMetrics(SM_CXVSCROLL); }
    // The middle of the bar across it.
    int across() const { return (Horizontal ? GridH : GridW) - 2 - size() / 2; }
    int first() const { return 2 + size() / 2; }
    int last() const { return (Horizontal ? GridW : GridH) - 2 - size() - size() / 2; }
    int trackStart() const { return 2 + size(); }
    int trackEnd() const { return (Horizontal ? GridW : GridH) - 2 - 2 * size(); }
    TPoint at(int along) const { return Horizontal ? Point(along, across()) : Point(across(), along); }
    // The thumb's ends: its length is the track's share of the rows (columns) in view
    // against all of them that scroll, and it sits as far along as the view is.
    std::pair<int, int> thumb(int position) const {
        const int track = trackEnd() - trackStart();
        const int all = Max - 1 + Page;
        const int length = track * Page / all;
        const int start = trackStart() + (track - length) * (position - 1) / (Max - 1);
        return {start, start + length};
    }
};

const Axis Axes[] = {
    {"rows", false, PageRows, Rows - PageRows, [](TCustomGrid* g) { return g->TopRow(); }},
    {"columns", true, PageCols, Cols - PageCols, [](TCustomGrid* g) { return g->LeftCol(); }},
};

void press(TWinControl* c, const TPoint& p) {
    SendMouse(c, QEvent::MouseButtonPress, p.X, p.Y);
}
void release(TWinControl* c, const TPoint& p) {
    SendMouse(c, QEvent::MouseButtonRelease, p.X, p.Y);
}
void clickAt(TWinControl* c, const TPoint& p) {
    press(c, p);
    release(c, p);
}

QColor sysColor(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
} // namespace

struct GridScroll : GridScrollForm {
    TStringGrid* grid = nullptr;
    int topLeftChanges = 0;
    void SetUp() override {
        GridScrollForm::SetUp();
        grid = make<TStringGrid>(10, 10, GridW, GridH);
        grid->SetRowCount(Rows);
        grid->SetColCount(Cols);
        grid->OnTopLeftChanged = TNotifyEvent([this](TObject*) { ++topLeftChanges; });
    }
};

TEST_F(GridScroll, ArrowsStepAndTheTrackPagesTowardThePress) {
    for (const Axis& a : Axes) {
        SCOPED_TRACE(a.Name);
        ASSERT_EQ(a.Position(grid), 1);
        topLeftChanges = 0;
        clickAt(grid, a.at(a.last()));
        EXPECT_EQ(a.Position(grid), 2);
        EXPECT_EQ(topLeftChanges, 1);
        clickAt(grid, a.at(a.first()));
        EXPECT_EQ(a.Position(grid), 1);
        // Just below (right of) the thumb, still in the first half of the track.
        const int below = a.thumb(1).second + 2;
        ASSERT_LT(below, (a.trackStart() + a.trackEnd()) / 2);
        clickAt(grid, a.at(below));
        EXPECT_EQ(a.Position(grid), 1 + a.Page);
        // Just above (left of) the thumb now pages back.
        clickAt(grid, a.at(a.thumb(1 + a.Page).first - 2));
        EXPECT_EQ(a.Position(grid), 1);
        EXPECT_EQ(topLeftChanges, 4);
        // The bar moves the view, not the current cell.
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_EQ(grid->Row(), 1);
    }
}

// A quick second click on a bar steps again, and is no double click on the grid.
TEST_F(GridScroll, ADoubleClickOnABarIsASecondPress) {
    int doubleClicks = 0;
    grid->OnDblClick = TNotifyEvent([&doubleClicks](TObject*) { ++doubleClicks; });
    for (const Axis& a : Axes) {
        SCOPED_TRACE(a.Name);
        const TPoint p = a.at(a.last());
        clickAt(grid, p);
        SendMouse(grid, QEvent::MouseButtonDblClick, p.X, p.Y);
        release(grid, p);
        EXPECT_EQ(a.Position(grid), 3);
    }
    EXPECT_EQ(doubleClicks, 0);
}

TEST_F(GridScroll, TheThumbDragsTheViewToTheEndAndBack) {
    for (const Axis& a : Axes) {
        SCOPED_TRACE(a.Name);
        const auto [start, end] = a.thumb(1);
        const int grab = (start + end) / 2;
        press(grid, a.at(grab));
        SendMouse(grid, QEvent::MouseMove, a.at(grab + 10).X, a.at(grab + 10).Y, Qt::NoButton);
        EXPECT_GT(a.Position(grid), 1) << "the view does not follow the thumb while it is dragged";
        const TPoint far = a.at(a.Horizontal ? GridW + 50 : GridH + 50);
        SendMouse(grid, QEvent::MouseMove, far.X, far.Y, Qt::NoButton);
        release(grid, far);
        EXPECT_EQ(a.Position(grid), a.Max);
        // Dragged back past the start: the first row (column) after the fixed one.
        const int back = (a.thumb(a.Max).first + a.thumb(a.Max).second) / 2;
        press(grid, a.at(back));
        SendMouse(grid, QEvent::MouseMove, a.at(0).X, a.at(0).Y, Qt::NoButton);
        release(grid, a.at(0));
        EXPECT_EQ(a.Position(grid), 1);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
    }
}

// A held arrow or track keeps scrolling after its first step until it is let go or the end is
// reached; the clock is a fake one moved on while the press is held.
TEST_F(GridScroll, HeldArrowsRepeatUntilReleasedOrAtTheEnd) {
    THeldPressClock clock;
    for (const Axis& a : Axes) {
        SCOPED_TRACE(a.Name);
        const TPoint arrow = a.at(a.last());
        press(grid, arrow);
        EXPECT_EQ(a.Position(grid), 2);
        clock.Wait(1000);
        const int held = a.Position(grid);
        EXPECT_GT(held, 4) << "held, it scrolled no further";
        release(grid, arrow);
        clock.Wait(1000);
        EXPECT_EQ(a.Position(grid), held) << "it went on after the release";
        // Held long enough, it stops at the last row (column).
        press(grid, arrow);
        clock.Wait(20000);
        release(grid, arrow);
        EXPECT_EQ(a.Position(grid), a.Max);
        // The track above the thumb, held at its middle, pages until the thumb has reached
        // the mouse, and no further.
        const int middle = (a.trackStart() + a.trackEnd()) / 2;
        press(grid, a.at(middle));
        clock.Wait(20000);
        release(grid, a.at(middle));
        const int stopped = a.Position(grid);
        EXPECT_GT(stopped, 1) << "it paged on past the mouse";
        EXPECT_LE(a.thumb(stopped).first, middle + 1) << "it stopped before the thumb reached the mouse";
        EXPECT_GE(a.thumb(stopped).second, middle - 1) << "it paged on past the mouse";
        // The track above the thumb, held next to the start, pages back to the start.
        const TPoint track = a.at(a.trackStart() + 2);
        press(grid, track);
        clock.Wait(20000);
        release(grid, track);
        EXPECT_EQ(a.Position(grid), 1);
    }
    // A grid disabled while its arrow is held (a release it may never see) stops scrolling.
    const TPoint down = Axes[0].at(Axes[0].last());
    press(grid, down);
    const int pressed = grid->TopRow();
    grid->SetEnabled(false);
    clock.Wait(1000);
    grid->SetEnabled(true);
    clock.Wait(1000);
    EXPECT_EQ(grid->TopRow(), pressed);
}

// The thumb is painted where the view is, whether the bar, the keys or code moved it; the
// square between the two bars is blank.
TEST_F(GridScroll, TheThumbIsPaintedWhereTheViewIs) {
    const QColor face = sysColor(clBtnFace), track = sysColor(clScrollBar);
    const auto check = [&](const Axis& a, int position) {
        SCOPED_TRACE(std::string(a.Name) + " at " + std::to_string(position));
        ASSERT_EQ(a.Position(grid), position);
        QCoreApplication::processEvents();
        const QImage shot = grid->Widget()->grab().toImage();
        const auto pixel = [&](int along) {
            const TPoint p = a.at(along);
            return shot.pixelColor(p.X, p.Y);
        };
        const auto [start, end] = a.thumb(position);
        EXPECT_EQ(pixel((start + end) / 2), face);
        EXPECT_EQ(pixel(start + 3), face);
        EXPECT_EQ(pixel(end - 3), face);
        if (start - 3 > a.trackStart()) {
            EXPECT_EQ(pixel(start - 3), track);
        }
        if (end + 3 < a.trackEnd()) {
            EXPECT_EQ(pixel(end + 3), track);
        }
    };
    for (const Axis& a : Axes)
        check(a, 1);
    grid->SetTopRow(20);
    grid->SetLeftCol(9);
    check(Axes[0], 20);
    check(Axes[1], 9);
    grid->SetFocus();
    SendKey(grid, Qt::Key_End, Qt::ControlModifier);
    check(Axes[0], Axes[0].Max);
    check(Axes[1], Axes[1].Max);
    SendKey(grid, Qt::Key_Home, Qt::ControlModifier);
    check(Axes[0], 1);
    // The wheel moves the current row; the view follows it once it leaves the bottom.
    for (int i = 0; i < PageRows + 2; ++i)
        SendWheel(grid, 100, 100, -120);
    ASSERT_EQ(grid->Row(), 1 + PageRows + 2);
    check(Axes[0], grid->Row() - PageRows + 1);
    const QImage shot = grid->Widget()->grab().toImage();
    const int size = Axis::size();
    EXPECT_EQ(shot.pixelColor(GridW - 2 - size / 2, GridH - 2 - size / 2), face);
}
