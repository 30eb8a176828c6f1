// Scrolling a memo by the scroll bars its ScrollBars asks for, the way the user does: the
// vertical bar moves the lines, the horizontal one the text sideways (arrows, tracks and
// thumbs through Qt mouse events), the caret stays where it was, and a click in the text
// afterwards lands on what is shown there.
#include "ControlFixture.h"

#include "platform/classes/StringList.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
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

// WordWrap breaks a line too long for the memo after the last word that fits (inside a word
// wider than the memo on its own), unless a horizontal bar scrolls the text sideways: the
// rest of the line is painted on the next lines, and a click there lands in it.
TEST_F(MemoScrollForm, LongLinesWrapUnlessAHorizontalBarScrollsThem) {
    const QString words = QStringLiteral("Improves display of diagonal and curved lines, removing zig-zag.");
    const QString word = QString(40, QLatin1Char('W'));
    struct Case {
        const char* Name;
        QString Text;
        bool WordWrap;
        TScrollStyle Bars;
        bool Wraps;
    };
    const Case cases[] = {
        {"words", words, true, ssNone, true},
        {"words beside a vertical bar", words, true, ssVertical, true},
        {"one word wider than the memo", word, true, ssNone, true},
        {"WordWrap off", words, false, ssNone, false},
        {"a horizontal bar", words, true, ssHorizontal, false},
    };
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemo* m = make<TMemo>(x, 0, 120, 110);
        x += 40; // each memo is painted and clicked on its own: they may overlap
        m->SetWordWrap(c.WordWrap);
        m->SetScrollBars(c.Bars);
        m->SetText(c.Text);
        QCoreApplication::processEvents();
        const TRect fr = m->FormattingRect();
        TBitmap measure(1, 1);
        measure.Canvas()->SetFont(m->Font());
        const int lh = measure.Canvas()->TextHeight(QStringLiteral("Wg"));
        // The second line is painted only when the text wraps.
        const QImage shot = m->Widget()->grab().toImage();
        bool ink = false;
        for (int y = fr.Top + lh; y < fr.Top + 2 * lh; ++y)
            for (int px = fr.Left; px < fr.Right && !ink; ++px)
                ink = qGray(shot.pixel(px, y)) < 128;
        EXPECT_EQ(ink, c.Wraps);
        click(m, fr.Left, fr.Top + lh + lh / 2);
        if (!c.Wraps) {
            EXPECT_EQ(m->SelStart(), 0) << "a click below the only line lands on it";
            continue;
        }
        // The second line starts a word (or goes on inside the one long word).
        const int second = m->SelStart();
        EXPECT_GT(second, 0);
        EXPECT_LT(second, c.Text.size());
        if (c.Text == words && second > 0) {
            EXPECT_EQ(c.Text[second - 1], QLatin1Char(' '));
        }
        // The end of the text is in view: a click past the last line lands after it.
        click(m, fr.Right - 1, fr.Bottom - 2);
        EXPECT_EQ(m->SelStart(), c.Text.size());
    }
}
