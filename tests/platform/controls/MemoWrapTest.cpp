// A memo's wrapped lines: where each line breaks, for a table of texts, widths and fonts,
// also when the text, the width or the font changes after the lines were laid out and
// painted; and the caret, the selection and clicks on the wrapped lines landing on the
// characters shown there.
#include "ControlFixture.h"

#include "platform/controls/Edit.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using WrappedRows = std::vector<std::pair<int, int>>;

// A memo that shows the lines it paints.
class TRowsMemo : public TMemo {
public:
    explicit TRowsMemo(TComponent* AOwner) : TMemo(AOwner) {}
    WrappedRows PaintedRows() {
        TCanvas* c = Canvas();
        c->SetFont(Font());
        WrappedRows rows;
        for (const TextLine& l : TextLines(c, DisplayText()))
            rows.emplace_back(l.Start, l.End);
        return rows;
    }
    int TopLine() const { return FTopLine; }
};

// Where the lines of Text break at Width pixels in Font, worked out the plain way: every
// line as long as it can be, counting its characters one by one; broken after its last
// space, or inside a word that does not fit on its own; the spaces at a break stay on the
// line before it.
WrappedRows expectedRows(const QString& Text, TFont* Font, int Width) {
    TBitmap measure(1, 1);
    TCanvas* c = measure.Canvas();
    c->SetFont(Font);
    WrappedRows rows;
    int from = 0;
    while (true) {
        const int nl = int(Text.indexOf(QLatin1Char('\n'), from));
        int end = nl < 0 ? int(Text.size()) : nl;
        if (end > from && Text[end - 1] == QLatin1Char('\r')) --end;
        int start = from;
        while (c->TextWidth(Text.mid(start, end - start)) > Width && end - start > 1) {
            int fit = 1;
            while (start + fit + 1 < end && c->TextWidth(Text.mid(start, fit + 1)) <= Width)
                ++fit;
            int cut = start + fit;
            while (cut > start && !Text[cut].isSpace())
                --cut;
            if (cut == start) {
                cut = start + fit;
            } else {
                while (cut < end && Text[cut].isSpace())
                    ++cut;
            }
            if (cut >= end) break;
            rows.emplace_back(start, cut);
            start = cut;
        }
        rows.emplace_back(start, end);
        if (nl < 0) break;
        from = nl + 1;
    }
    return rows;
}

const QString Words =
    QStringLiteral("The ignition map holds the timing advance for each load and engine speed, "
                   "in degrees before top dead centre.");
const QString OneWideWord = QString(60, QLatin1Char('W'));
const QString Spaces =
    QStringLiteral("several    spaces       between      these     words   and    at the end   ");
const QString Paragraphs = QStringLiteral("First paragraph of a few words.\r\n\r\nThird one, after an empty "
                                          "line, longer than the memo is wide.\r\nLast");

} // namespace

using MemoWrapForm = ShownFormTest<400, 300>;

// Lines laid out for a table of texts, widths and fonts, then laid out again after the
// text, the width, the font or the wrapping changed once the memo had painted them: each
// time they break where the plain way of working them out breaks them.
TEST_F(MemoWrapForm, WrappedLinesBreakAfterTheLastWordThatFits) {
    struct Change {
        const char* Name;
        std::function<void(TMemo*)> Apply;
    };
    const Change changes[] = {
        {"as made", [](TMemo*) {}},
        {"text", [](TMemo* m) { m->SetText(Paragraphs + QStringLiteral(" ") + Words); }},
        {"text typed at the start",
         [](TMemo* m) {
             m->SetFocus();
             m->SetSelStart(0);
             SendKeyToFocus(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
             SendKeyToFocus(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
         }},
        {"narrower", [](TMemo* m) { m->SetWidth(m->Width() - 37); }},
        {"wider", [](TMemo* m) { m->SetWidth(m->Width() + 90); }},
        {"bold", [](TMemo* m) { m->Font()->SetStyle(TFontStyles{fsBold}); }},
        {"larger", [](TMemo* m) { m->Font()->SetSize(m->Font()->Size() + 5); }},
        {"another face", [](TMemo* m) { m->Font()->SetName(QStringLiteral("Courier New")); }},
        {"margins",
         [](TMemo* m) { m->Perform(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 12 | (20 << 16)); }},
        {"a vertical bar", [](TMemo* m) { m->SetScrollBars(ssVertical); }},
        {"a horizontal bar", [](TMemo* m) { m->SetScrollBars(ssBoth); }},
        {"WordWrap off", [](TMemo* m) { m->SetWordWrap(false); }},
    };
    // Lines break at the text's width while the memo wraps them, else only at line breaks.
    const auto expected = [](TMemo* m) {
        const bool wraps = m->WordWrap() && (m->ScrollBars() == ssNone || m->ScrollBars() == ssVertical);
        return expectedRows(m->Text(), m->Font(), wraps ? m->FormattingRect().Width() : INT_MAX);
    };
    struct Case {
        const char* Name;
        QString Text;
        int Width;
        int FontSize;
    };
    const Case cases[] = {
        {"words", Words, 150, 8},           {"one word wider than the memo", OneWideWord, 120, 8},
        {"runs of spaces", Spaces, 110, 8}, {"paragraphs", Paragraphs, 140, 8},
        {"words, large", Words, 200, 14},   {"empty", QString(), 100, 8},
        {"words, narrow", Words, 30, 8},
    };
    for (const Case& c : cases) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(c.Name) + ", then " + change.Name);
            auto* m = make<TRowsMemo>(10, 10, c.Width, 200);
            m->Font()->SetSize(c.FontSize);
            m->SetText(c.Text);
            // Laid out and painted before the change.
            m->Widget()->grab();
            ASSERT_EQ(m->PaintedRows(), expected(m));
            change.Apply(m);
            m->Widget()->grab();
            EXPECT_EQ(m->PaintedRows(), expected(m));
            FreeObject(m);
        }
    }
}

// On wrapped lines a click lands on the character shown under it, a click with Shift
// selects up to there, and the caret put on the last line scrolls it into view, where a
// click at the top finds the line shown there.
TEST_F(MemoWrapForm, ClicksOnWrappedLinesLandOnTheirCharacters) {
    auto* m = make<TRowsMemo>(10, 10, 130, 80);
    m->SetScrollBars(ssVertical);
    m->SetText(Words + QStringLiteral(" ") + Words);
    m->Widget()->grab();
    const WrappedRows rows = m->PaintedRows();
    ASSERT_GT(rows.size(), 6u);
    const TRect fr = m->FormattingRect();
    TBitmap measure(1, 1);
    measure.Canvas()->SetFont(m->Font());
    const int lh = measure.Canvas()->TextHeight(QStringLiteral("Wg"));
    const auto rowY = [&](int Row) { return fr.Top + (Row - m->TopLine()) * lh + lh / 2; };
    for (const int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        const auto [start, end] = rows[std::size_t(row)];
        // At the left edge: the line's first character.
        click(m, fr.Left, rowY(row));
        EXPECT_EQ(m->SelStart(), start);
        // Just past the third character's middle: after it.
        const int third = measure.Canvas()->TextWidth(m->Text().mid(start, 3));
        click(m, fr.Left + third - 1, rowY(row));
        EXPECT_EQ(m->SelStart(), start + 3);
        // Past the line's end: the end of its text (the space kept at the break may run
        // past the edge).
        click(m, fr.Right - 1, rowY(row));
        int text = end;
        while (text > start && m->Text()[text - 1] == QLatin1Char(' '))
            --text;
        EXPECT_GE(m->SelStart(), text);
        EXPECT_LE(m->SelStart(), end);
    }
    // Shift and a click on the third line: from the first line's start to there.
    click(m, fr.Left, rowY(0));
    SendMouse(m, QEvent::MouseButtonPress, fr.Left, rowY(2), Qt::LeftButton, Qt::ShiftModifier);
    SendMouse(m, QEvent::MouseButtonRelease, fr.Left, rowY(2), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(m->SelStart(), 0);
    EXPECT_EQ(m->SelLength(), rows[2].first);
    // The caret on the last line brings it into view.
    m->SetSelStart(int(m->Text().size()));
    m->Widget()->grab();
    ASSERT_GT(m->TopLine(), 0);
    const int top = m->TopLine();
    click(m, fr.Left, fr.Top + lh / 2);
    EXPECT_EQ(m->SelStart(), rows[std::size_t(top)].first);
    click(m, fr.Right - 1, rowY(int(rows.size()) - 1));
    EXPECT_EQ(m->SelStart(), m->Text().size());
}
