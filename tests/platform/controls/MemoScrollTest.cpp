// Scrolling a memo by the scroll bars its ScrollBars asks for, the way the user does: the
// vertical bar moves the lines, the horizontal one the text sideways (arrows, tracks and
// thumbs through Qt mouse events), the caret stays where it was, and a click in the text
// afterwards lands on what is shown there.
#include "ControlFixture.h"

#include "platform/classes/StringList.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Screen.h"
#include "platform/win/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
using MemoScrollForm = ShownFormTest<300, 200>;

constexpr int MemoW = 200, MemoH = 110, Lines = 30;
const QString LongLine =
    QStringLiteral("The first line of this memo runs well past its right edge and on past the bar");
} // namespace

struct MemoScroll : MemoScrollForm {
    TMemo* memo = nullptr;
    int size = GetSystemMetrics(SM_CXVSCROLL);
    void SetUp() override {
        MemoScrollForm::SetUp();
        memo = make<TMemo>(10, 10, MemoW, MemoH);
        memo->SetScrollBars(ssBoth);
        memo->Lines()->Add(LongLine);
        for (int i = 1; i < Lines; ++i)
            memo->Lines()->Add(QStringLiteral("Line %1").arg(i));
        memo->SetSelStart(0);
    }
    // The points of the bars (a 2-pixel border, both bars shown); the thumbs start a few
    // pixels into their tracks while the text shows from its top left.
    TPoint down() const { return Point(MemoW - 2 - size / 2, MemoH - 2 - size - size / 2); }
    TPoint up() const { return Point(MemoW - 2 - size / 2, 2 + size / 2); }
    TPoint right() const { return Point(MemoW - 2 - size - size / 2, MemoH - 2 - size / 2); }
    TPoint left() const { return Point(2 + size / 2, MemoH - 2 - size / 2); }
    TPoint vertThumb() const { return Point(up().X, 2 + size + 4); }
    TPoint horzThumb() const { return Point(2 + size + 4, left().Y); }
    // The line and column a click at the text's top left corner puts the caret on.
    TPoint shownAtTopLeft() {
        const TRect fr = memo->FormattingRect();
        click(memo, fr.Left + 1, fr.Top + 2);
        return memo->CaretPosition();
    }
};

TEST_F(MemoScroll, TheBarsTakeRoomFromTheText) {
    const TRect fr = memo->FormattingRect();
    EXPECT_LE(fr.Right, MemoW - 2 - size);
    EXPECT_LE(fr.Bottom, MemoH - 2 - size);
    // A press on a bar moves neither the caret nor the selection.
    click(memo, down().X, down().Y);
    click(memo, right().X, right().Y);
    EXPECT_EQ(memo->SelStart(), 0);
    EXPECT_EQ(memo->SelLength(), 0);
    memo->SetScrollBars(ssNone);
    EXPECT_EQ(memo->FormattingRect().Right, MemoW - 2 - 1);
}

TEST_F(MemoScroll, ArrowsTrackAndThumbMoveTheLines) {
    click(memo, down().X, down().Y);
    click(memo, down().X, down().Y);
    EXPECT_EQ(shownAtTopLeft().Y, 2);
    click(memo, up().X, up().Y);
    EXPECT_EQ(shownAtTopLeft().Y, 1);
    // The track just above the down arrow pages by the lines in view.
    click(memo, down().X, down().Y - size);
    const int paged = shownAtTopLeft().Y;
    EXPECT_GT(paged, 3);
    EXPECT_LT(paged, Lines / 2);
    // The thumb dragged to the bottom shows the last line.
    memo->SetSelStart(0);
    QCoreApplication::processEvents();
    SendMouse(memo, QEvent::MouseButtonPress, vertThumb().X, vertThumb().Y);
    SendMouse(memo, QEvent::MouseMove, up().X, MemoH, Qt::NoButton);
    SendMouse(memo, QEvent::MouseButtonRelease, up().X, MemoH);
    const TRect fr = memo->FormattingRect();
    click(memo, fr.Left + 1, fr.Bottom - 3);
    EXPECT_EQ(memo->CaretPosition().Y, Lines - 1);
}

// A quick second click on a bar scrolls again, and is no double click selecting a word.
TEST_F(MemoScroll, ADoubleClickOnABarIsASecondPress) {
    int doubleClicks = 0;
    memo->OnDblClick = TNotifyEvent([&doubleClicks](TObject*) { ++doubleClicks; });
    click(memo, down().X, down().Y);
    SendMouse(memo, QEvent::MouseButtonDblClick, down().X, down().Y);
    SendMouse(memo, QEvent::MouseButtonRelease, down().X, down().Y);
    EXPECT_EQ(doubleClicks, 0);
    EXPECT_EQ(memo->SelLength(), 0);
    EXPECT_EQ(shownAtTopLeft().Y, 2);
}

TEST_F(MemoScroll, TheHorizontalBarMovesTheTextSideways) {
    EXPECT_EQ(shownAtTopLeft().X, 0);
    memo->SetSelStart(0);
    click(memo, right().X, right().Y);
    click(memo, right().X, right().Y);
    const int stepped = shownAtTopLeft().X;
    EXPECT_GT(stepped, 0);
    click(memo, left().X, left().Y);
    click(memo, left().X, left().Y);
    EXPECT_EQ(shownAtTopLeft().X, 0);
    // Dragged to the right end, the end of the long line is in view.
    QCoreApplication::processEvents();
    SendMouse(memo, QEvent::MouseButtonPress, horzThumb().X, horzThumb().Y);
    SendMouse(memo, QEvent::MouseMove, MemoW, left().Y, Qt::NoButton);
    SendMouse(memo, QEvent::MouseButtonRelease, MemoW, left().Y);
    const TRect fr = memo->FormattingRect();
    click(memo, fr.Right - 1, fr.Top + 2);
    EXPECT_EQ(memo->CaretPosition().X, LongLine.size());
}

TEST_F(MemoScroll, HeldArrowsRepeatAndThumbsShowOnlyWhenTheTextOverflows) {
    THeldPressClock clock;
    SendMouse(memo, QEvent::MouseButtonPress, down().X, down().Y);
    clock.Wait(1000);
    SendMouse(memo, QEvent::MouseButtonRelease, down().X, down().Y);
    EXPECT_GT(shownAtTopLeft().Y, 3);
    // The thumb shows at the top of the track; a memo whose text fits has none.
    const TColor face = ColorToRGB(clBtnFace), track = ColorToRGB(clScrollBar);
    const auto pixelBelowUpArrow = [&] {
        QCoreApplication::processEvents();
        const QImage shot = memo->Widget()->grab().toImage();
        const QColor c = shot.pixelColor(vertThumb().X, vertThumb().Y);
        return RGB(c.red(), c.green(), c.blue());
    };
    memo->SetSelStart(0);
    EXPECT_EQ(TColor(pixelBelowUpArrow()), face);
    memo->SetText(QStringLiteral("short"));
    EXPECT_EQ(TColor(pixelBelowUpArrow()), track);
}
