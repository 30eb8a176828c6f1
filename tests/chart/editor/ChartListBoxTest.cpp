// The series list: its sections and where rows draw, switching series on and off, colours,
// the in-place title editor, renaming, reordering by drag and by rows (with hidden series and
// groups), deleting and retyping selected series, and the chart's events keeping the rows
// and a second list in step.
#include "EditorBaseTestSupport.h"
#include "EditorPagesTestSupport.h"

#include "chart/editor/ChartListBox.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartLegend.h"
#include "chart/engine/chart/TeeTools.h"
#include "chart/engine/series/SeriesGroups.h"
#include "chart/series/AreaSeries.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

#include <QEvent>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace editortest;

namespace {
// Each test gets a shown 500 by 400 form with the list on the left (290 by 300) and the chart to
// its right; the form owns both.
struct ListFixture : ::testing::Test {
    Owned<TForm> form{new TForm(nullptr, 0)};
    TChart* chart = nullptr;
    TChartListBox* list = nullptr;
    std::vector<TChartSeries*> series;
    QStringList log;

    void SetUp() override {
        form->SetClientSize(500, 400);
        chart = new TChart(form.get());
        chart->SetParent(form.get());
        chart->SetBounds(300, 0, 200, 200);
        list = new TChartListBox(form.get());
        list->SetParent(form.get());
        list->SetBounds(0, 0, 290, 300);
        // Deleting does not ask here; tests that check the question turn asking back on.
        list->SetAskDelete(false);
        form->Show();
    }
    // Series are named Series1, Series2 and so on by the count so far, and are kept in series in
    // the order added, so series[i] is the i-th one added.
    template <class S = TLineSeries> TChartSeries* add(const QString& Title) {
        auto* s = new S(form.get());
        s->SetName(QStringLiteral("Series%1").arg(series.size() + 1));
        s->SetTitle(Title);
        s->SetParentChart(chart);
        series.push_back(s);
        return s;
    }
    // Titles run A, B, C and on; the list is given the chart only after all the series are added.
    void fill(int Count) {
        for (int i = 0; i < Count; ++i)
            add(QString(QChar(u'A' + i)));
        list->SetChart(chart);
    }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < list->Items()->Count(); ++i)
            out << list->Items()->Strings(i);
        return out;
    }
    QStringList chartOrder() const {
        QStringList out;
        for (int i = 0; i < chart->SeriesCount(); ++i)
            out << chart->Series(i)->Title();
        return out;
    }
    // The middle of a row's section, in the list's client coordinates.
    TPoint at(int Row, int Section) {
        const TRect r = list->ItemRect(Row);
        return TPoint{r.Left + list->SectionLeft(Section) + list->Sections()[size_t(Section)].Width / 2,
                      (r.Top + r.Bottom) / 2};
    }
    void click(int Row, int Section, Qt::KeyboardModifiers Mods = Qt::NoModifier) {
        const TPoint p = at(Row, Section);
        Click(list, p.X, p.Y, Mods);
    }
};
} // namespace

TEST_F(ListFixture, SectionsAndTheirHitTests) {
    fill(1);
    // Rows are 24 high, drawn by the list itself, and more than one can be selected.
    EXPECT_EQ(list->ItemHeight(), 24);
    EXPECT_EQ(list->Style(), lbOwnerDrawFixed);
    EXPECT_TRUE(list->MultiSelect());
    struct Case {
        bool iconShown;
        int x;
        int section; // the section the point is in, -1 for none
    };
    // With the icon, section 0 covers x 1 to 25, section 1 starts at 27, section 2 at 43 and
    // section 3 by 69, and the gap pixels 0, 26 and 42 belong to none. Hiding the icon moves the
    // later sections left by 26 (27 to 1, 43 to 17, 69 to 43), and section 0 holds none of the
    // tested points.
    const Case cases[] = {{true, 0, -1},   {true, 1, 0},   {true, 25, 0}, {true, 26, -1}, {true, 27, 1},
                          {true, 42, -1},  {true, 43, 2},  {true, 69, 3}, {false, 1, 1},  {false, 15, 1},
                          {false, 16, -1}, {false, 17, 2}, {false, 43, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iconShown << " x " << c.x);
        list->SetShowSeriesIcon(c.iconShown);
        // Every section is asked about every point, so a point that counts in two sections also
        // fails.
        for (int section = 0; section < 4; ++section)
            EXPECT_EQ(list->PointInSection(TPoint{c.x, 5}, section), section == c.section) << section;
    }
}

TEST_F(ListFixture, RowsDrawTheCheckBoxAndTitleAtTheirSections) {
    fill(2);
    // Without the icon, the check box is the leftmost thing in the row.
    list->SetShowSeriesIcon(false);
    TBitmap image(list->Width(), list->Height());
    // The bitmap includes the list's frame, so client positions are shifted by the border, which
    // is half the width the client area loses.
    list->PaintTo(image.Canvas(), 0, 0);
    const TRect row = list->ItemRect(1);
    TCanvas* c = image.Canvas();
    const int border = (list->Width() - list->ClientWidth()) / 2;
    const int left = border + row.Left, top = border + row.Top;
    // Check box from x 2, 13 pixels square, vertically centred.
    const int boxTop = top + (24 - 13) / 2;
    const TColor back = ColorToRGB(list->Color());
    // Ink at x 2 and background at x 1 fix the box's left edge exactly.
    EXPECT_NE(c->Pixels(left + 2, boxTop + 6), back);
    EXPECT_EQ(c->Pixels(left + 1, boxTop + 6), back);
    // The title's text starts at 43 (16 + 26 + 1): ink right of it, none just left of it.
    auto dark = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            for (int y = top + 4; y < top + 20; ++y)
                if (c->Pixels(left + x, y) != back) return true;
        return false;
    };
    EXPECT_TRUE(dark(43, 52));
    // Columns 39 to 42 hold no ink, so the title does not start early.
    EXPECT_FALSE(dark(42 - 3, 43));
}

TEST_F(ListFixture, TheActiveSectionSwitchesSeriesOnAndOff) {
    fill(3);
    QStringList changed;
    // The handler records the title of the switched series once per click.
    list->OnChangeActive = TListBoxSeriesEvent(
        [&](TChartListBox*, TCustomChartSeries* S) { changed << static_cast<TChartSeries*>(S)->Title(); });
    click(1, TChartListBox::SectionActive);
    EXPECT_FALSE(series[1]->Active());
    click(1, TChartListBox::SectionActive);
    EXPECT_TRUE(series[1]->Active());
    EXPECT_EQ(changed, QStringList({"B", "B"}));
    // As radio buttons one series is on at a time.
    list->SetCheckStyle(cbsRadio);
    EXPECT_TRUE(series[0]->Active());
    EXPECT_FALSE(series[1]->Active());
    EXPECT_FALSE(series[2]->Active());
    click(2, TChartListBox::SectionActive);
    EXPECT_FALSE(series[0]->Active());
    EXPECT_TRUE(series[2]->Active());
    // A legend with radio buttons makes the list take them.
    list->SetCheckStyle(cbsCheck);
    chart->Legend()->SetCheckBoxes(true);
    chart->Legend()->SetCheckBoxesStyle(cbsRadio);
    // FillSeries refills the list and takes the radio style from the legend, over the list's own
    // check style.
    list->FillSeries(nullptr);
    EXPECT_EQ(list->CheckStyle(), cbsRadio);
}

TEST_F(ListFixture, DoubleClickingTheColourSamplePicksAColourForTheWholeSeries) {
    fill(2);
    series[1]->SetColorEachPoint(true);
    TChartSeries* told = nullptr;
    list->OnChangeColor = TListBoxSeriesEvent(
        [&](TChartListBox*, TCustomChartSeries* S) { told = static_cast<TChartSeries*>(S); });
    // The hook answers red and accepts; the cast assumes a colour dialog is the only one opened.
    DialogHook hook([](TCommonDialog* d) {
        static_cast<TColorDialog*>(d)->SetColor(clRed);
        return true;
    });
    click(1, TChartListBox::SectionTitle);
    const TPoint p = at(1, TChartListBox::SectionColor);
    DoubleClick(list, p.X, p.Y);
    EXPECT_EQ(series[1]->SeriesColor(), clRed);
    EXPECT_FALSE(series[1]->ColorEachPoint());
    EXPECT_EQ(told, series[1]);
    // Switched off, the sample does nothing.
    list->SetEnableChangeColor(false);
    // Color Each is set again so that the disabled double-click can be seen to leave it on.
    series[1]->SetColorEachPoint(true);
    DoubleClick(list, p.X, p.Y);
    EXPECT_TRUE(series[1]->ColorEachPoint());
}

TEST_F(ListFixture, DoubleClickingTheTitleAsksTheOwnerToEdit) {
    fill(3);
    int asked = -1;
    list->OnDblClickSeries = TListBoxDblClickEvent([&](TChartListBox*, int Row) { asked = Row; });
    const TPoint p = at(2, TChartListBox::SectionTitle);
    DoubleClick(list, p.X, p.Y);
    EXPECT_EQ(asked, 2);
}

TEST_F(ListFixture, TheInPlaceEditorSetsTheTitleWithEnterAndNotWithEscape) {
    fill(2);
    // Row 1 is made current, so F2 edits B.
    click(1, TChartListBox::SectionTitle);
    struct Case {
        int key;
        const char* typed;
        const char* title;
    };
    // Enter, Down and F2 apply the typed text; only Escape drops it, which leaves the title from
    // the case before.
    const Case cases[] = {{Qt::Key_Return, "Renamed", "Renamed"},
                          {Qt::Key_Escape, "Dropped", "Renamed"},
                          {Qt::Key_Down, "Moved", "Moved"},
                          {Qt::Key_F2, "Again", "Again"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SendKey(list, Qt::Key_F2);
        TEdit* editor = list->InPlaceEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->Visible());
        // The editor sits 2 pixels left of the title section, at the row's top, and is one pixel
        // taller than a row.
        EXPECT_EQ(editor->Left(), list->SectionLeft(TChartListBox::SectionTitle) - 2);
        EXPECT_EQ(editor->Top(), list->ItemRect(1).Top);
        EXPECT_EQ(editor->Height(), 25);
        TypeText(editor, QString::fromLatin1(c.typed));
        SendKey(editor, c.key);
        EXPECT_FALSE(editor->Visible());
        EXPECT_EQ(series[1]->Title(), QString::fromLatin1(c.title));
        EXPECT_EQ(rows()[1], QString::fromLatin1(c.title));
    }
    // A click elsewhere applies the text too.
    SendKey(list, Qt::Key_F2);
    TypeText(list->InPlaceEditor(), QStringLiteral("Clicked"));
    click(0, TChartListBox::SectionTitle);
    EXPECT_EQ(series[1]->Title(), "Clicked");
}

TEST_F(ListFixture, RenamingToTheComponentNameClearsTheTitle) {
    fill(2);
    // Only B is selected, so the rename acts on it.
    list->ClearSelection();
    list->SelectSeries(1);
    String answer, shown;
    // The input dialog hook is replaced here and restored at the end; it checks the dialog's
    // texts, keeps the value it was shown, and answers with answer.
    TInputQueryHook previous =
        SetInputQueryHook([&](const String& Caption, const String& Prompt, String& Value) {
            EXPECT_EQ(Caption, "Change Series Title");
            EXPECT_EQ(Prompt, "New Series Title:");
            shown = Value;
            Value = answer;
            return true;
        });
    answer = QStringLiteral("Bee");
    EXPECT_TRUE(list->RenameSeries());
    EXPECT_EQ(shown, "B");
    EXPECT_EQ(series[1]->Title(), "Bee");
    // Answering with the component's own name clears the title, and the row falls back to showing
    // the name.
    answer = QStringLiteral("Series2");
    EXPECT_TRUE(list->RenameSeries());
    EXPECT_EQ(series[1]->Title(), "");
    EXPECT_EQ(rows()[1], "Series2");
    // An empty answer makes RenameSeries report false.
    answer = QString();
    EXPECT_FALSE(list->RenameSeries());
    // In names mode the component is renamed.
    list->SetNames(true);
    list->ClearSelection();
    list->SelectSeries(0);
    answer = QStringLiteral("First");
    EXPECT_TRUE(list->RenameSeries());
    EXPECT_EQ(shown, "Series1");
    EXPECT_EQ(series[0]->Name(), "First");
    EXPECT_EQ(rows()[0], "First");
    SetInputQueryHook(previous);
}

TEST_F(ListFixture, DraggingATitleOntoAnotherRowSwapsTheSeries) {
    fill(3);
    QStringList order;
    // The order event records both swapped series' titles as one string, first argument then
    // second.
    list->OnChangeOrder =
        TListBoxChangeOrderEvent([&](TChartListBox*, TCustomChartSeries* A, TCustomChartSeries* B) {
            order << static_cast<TChartSeries*>(A)->Title() + static_cast<TChartSeries*>(B)->Title();
        });
    const TPoint from = at(0, TChartListBox::SectionTitle);
    const TPoint to = at(2, TChartListBox::SectionTitle);
    // A press on a title starts a drag at once; the moves then take it to row 2 under the drag
    // cursor.
    SendMouse(list, QEvent::MouseButtonPress, from.X, from.Y);
    EXPECT_TRUE(list->Dragging());
    SendMouse(list, QEvent::MouseMove, from.X, from.Y + 12);
    SendMouse(list, QEvent::MouseMove, to.X, to.Y);
    EXPECT_EQ(Screen->Cursor(), crDrag);
    // Releasing on C swaps A and C and leaves B in place; the selection stays with A, which is now
    // last, and the event reports C then A.
    SendMouse(list, QEvent::MouseButtonRelease, to.X, to.Y);
    EXPECT_FALSE(list->Dragging());
    EXPECT_EQ(chartOrder(), QStringList({"C", "B", "A"}));
    EXPECT_EQ(rows(), QStringList({"C", "B", "A"}));
    EXPECT_EQ(list->SelectedSeries(), series[0]);
    EXPECT_EQ(order, QStringList({"CA"}));
    // With drag switched off a press on the title only selects.
    list->SetEnableDragSeries(false);
    SendMouse(list, QEvent::MouseButtonPress, from.X, from.Y);
    EXPECT_FALSE(list->Dragging());
    SendMouse(list, QEvent::MouseButtonRelease, from.X, from.Y);
}

TEST_F(ListFixture, RowsSwapTheirOwnSeriesWhenSeriesAreHiddenOrGrouped) {
    add(QStringLiteral("A"));
    // Hidden stays in the chart but gets no row, so from there on row numbers differ from chart
    // indices.
    add(QStringLiteral("Hidden"))->SetShowInEditor(false);
    add(QStringLiteral("B"));
    add(QStringLiteral("C"));
    list->SetChart(chart);
    ASSERT_EQ(rows(), QStringList({"A", "B", "C"}));
    // Rows 0 and 1 are A and B at chart indices 0 and 2; they swap while Hidden keeps index 1.
    list->SwapSeries(0, 1);
    EXPECT_EQ(chartOrder(), QStringList({"B", "Hidden", "A", "C"}));
    EXPECT_EQ(rows(), QStringList({"B", "A", "C"}));
    // Row 2 is C; moving it up swaps it with A at chart indices 2 and 3.
    list->SelectSeries(2);
    list->MoveCurrentUp();
    EXPECT_EQ(chartOrder(), QStringList({"B", "Hidden", "C", "A"}));
    EXPECT_EQ(rows(), QStringList({"B", "C", "A"}));
    // A group lists its own series: C and A of it change places in the chart and in the group.
    auto* group = static_cast<TSeriesGroup*>(chart->SeriesGroups()->Add());
    group->Add(series[3]);
    group->Add(series[0]);
    // The group's rows are its series in group order, C then A, not in chart order.
    list->SetGroup(group);
    ASSERT_EQ(rows(), QStringList({"C", "A"}));
    list->SelectSeries(0);
    // Moving C down also swaps it with A in the chart, putting A before C there again.
    list->MoveCurrentDown();
    EXPECT_EQ(rows(), QStringList({"A", "C"}));
    EXPECT_EQ(chartOrder(), QStringList({"B", "Hidden", "A", "C"}));
}

TEST_F(ListFixture, DeletingSeveralSelectedSeriesDeletesExactlyThose) {
    fill(5);
    // Asking is turned on for this test; the hook records each question and answers with answer.
    list->SetAskDelete(true);
    TMessageDlgRequest asked;
    int answer = mrNo;
    MessageHook hook([&](const TMessageDlgRequest& R) {
        asked = R;
        return answer;
    });
    list->ClearSelection();
    // Rows 0, 1 and 3 are A, B and D.
    for (int row : {0, 1, 3})
        list->SetSelected(row, true);
    EXPECT_FALSE(list->DeleteSeries());
    EXPECT_EQ(asked.Msg, "Delete (Selected Series) ?");
    EXPECT_EQ(rows().size(), 5);
    answer = mrYes;
    // Yes deletes exactly A, B and D, leaving C and E, with the first row current.
    EXPECT_TRUE(list->DeleteSeries());
    EXPECT_EQ(rows(), QStringList({"C", "E"}));
    EXPECT_EQ(chartOrder(), QStringList({"C", "E"}));
    EXPECT_EQ(list->ItemIndex(), 0);
    // One selected row asks with its title; the last one leaves an empty list.
    list->ClearSelection();
    // The remaining row 1 is E, which is asked about by its title; answer is still Yes.
    list->SelectSeries(1);
    EXPECT_TRUE(list->DeleteSeries());
    EXPECT_EQ(asked.Msg, "Delete E ?");
    list->SelectSeries(0);
    EXPECT_TRUE(list->DeleteSeries());
    // Deleting the last series leaves no rows, no current row and no selected series, and a
    // further delete reports false.
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(list->GetItemIndex(), -1);
    EXPECT_EQ(list->SelectedSeries(), nullptr);
    EXPECT_FALSE(list->DeleteSeries());
}

TEST_F(ListFixture, KeysAddDeleteAndEditWhenAllowed) {
    fill(2);
    int added = 0;
    TTeeAddGalleryProc previousAdd = TeeAddGalleryProc;
    // The replacement procedure captures nothing, so it reaches the counter through a static
    // pointer.
    static int* counter = nullptr;
    counter = &added;
    // It only counts and returns null, so no series is actually added.
    TeeAddGalleryProc = [](TComponent*, TCustomAxisPanel*, TChartSeries*) -> TChartSeries* {
        ++*counter;
        return nullptr;
    };
    list->SelectSeries(0);
    SendKey(list, Qt::Key_Insert);
    EXPECT_EQ(added, 1);
    list->SetAllowAddSeries(false);
    SendKey(list, Qt::Key_Insert);
    EXPECT_EQ(added, 1);
    // Delete removes the selected A without asking, because the fixture turned asking off.
    SendKey(list, Qt::Key_Delete);
    EXPECT_EQ(rows(), QStringList({"B"}));
    list->SetAllowDeleteSeries(false);
    SendKey(list, Qt::Key_Delete);
    EXPECT_EQ(rows(), QStringList({"B"}));
    // The saved procedure is put back for the tests that follow.
    TeeAddGalleryProc = previousAdd;
}

TEST_F(ListFixture, ChartEventsKeepRowsAndOtherItemsInStep) {
    TStringList other;
    // The second string list is set before the list fills, so it mirrors every row from the start.
    list->OtherItems = &other;
    int refreshed = 0, otherChanged = 0;
    list->OnRefresh = TNotifyEvent([&](TObject*) { ++refreshed; });
    list->OnOtherItemsChange = TNotifyEvent([&](TObject*) { ++otherChanged; });
    QStringList removed;
    list->OnRemovedSeries = TListBoxSeriesEvent(
        [&](TChartListBox*, TCustomChartSeries* S) { removed << static_cast<TChartSeries*>(S)->Title(); });
    // The chart is attached after the handlers are set, so its fill already raises the refresh and
    // other-items events.
    fill(3);
    auto otherRows = [&] {
        QStringList out;
        for (int i = 0; i < other.Count(); ++i)
            out << other[i];
        return out;
    };
    EXPECT_EQ(otherRows(), rows());
    EXPECT_GT(refreshed, 0);
    EXPECT_GT(otherChanged, 0);
    // A series added to the chart gets its row without any call on the list.
    add(QStringLiteral("D"));
    EXPECT_EQ(rows(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(otherRows(), rows());
    series[1]->SetTitle(QStringLiteral("Bee"));
    EXPECT_EQ(rows()[1], "Bee");
    EXPECT_EQ(otherRows(), rows());
    // Row 2 (C) is selected before A is freed; the removal event can still read A's title.
    list->SelectSeries(2);
    FreeObject(series[0]);
    EXPECT_EQ(rows(), QStringList({"Bee", "C", "D"}));
    EXPECT_EQ(otherRows(), rows());
    EXPECT_EQ(removed, QStringList({"A"}));
    // Exchanging chart indices 0 and 2 turns Bee, C, D into D, C, Bee; C stays in the middle and
    // stays selected.
    chart->ExchangeSeries(0, 2);
    EXPECT_EQ(rows(), QStringList({"D", "C", "Bee"}));
    EXPECT_EQ(otherRows(), rows());
    EXPECT_EQ(list->SelectedSeries(), series[2]);
    // The chart going away empties the list.
    FreeObject(chart);
    EXPECT_EQ(list->Chart(), nullptr);
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(other.Count(), 0);
    // The second list is a local of this test, so the list stops pointing at it before it goes out
    // of scope.
    list->OtherItems = nullptr;
}

TEST_F(ListFixture, AListWithoutParentBorrowsAWindowToFill) {
    fill(2);
    auto* orphan = new TChartListBox(nullptr);
    Owned<TChartListBox> owned(orphan);
    // Even with no parent, the list fills from the chart and stays without a parent.
    orphan->SetChart(chart);
    EXPECT_EQ(orphan->Count(), 2);
    EXPECT_EQ(orphan->Parent(), nullptr);
    orphan->SetChart(nullptr);
    EXPECT_EQ(orphan->Count(), 0);
}

namespace {
// The contrast ratio of two colours (1 to 21), from their relative luminance.
double Contrast(TColor A, TColor B) {
    // Each channel is scaled from 0 to 255 down to 0 to 1, linearised, then weighted; red is the
    // low byte of the RGB value, green the middle byte and blue the high byte.
    auto luminance = [](TColor C) {
        const COLORREF rgb = ColorToRGB(C);
        auto channel = [](int V) {
            const double c = V / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(rgb & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
               0.0722 * channel((rgb >> 16) & 0xFF);
    };
    const double a = luminance(A), b = luminance(B);
    // The lighter luminance goes over the darker, each plus 0.05: white on black gives 1.05 / 0.05
    // = 21, and equal colours give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Runs a real modal form over the list's form and closes it from inside its loop.
void RunDialog() {
    Owned<TForm> dialog(new TForm(nullptr, 0));
    dialog->SetBounds(50, 50, 200, 100);
    // The zero-delay timer runs once ShowModal's loop handles events, and setting the modal result
    // ends that loop.
    QTimer::singleShot(0, [&dialog] { dialog->SetModalResult(mrOk); });
    dialog->ShowModal();
}
} // namespace

// The current row is marked in the highlight colours while the list has the keyboard, also
// after a dialog has come and gone, and in the inactive colours without it; its title reads
// clearly on either.
TEST_F(ListFixture, TheCurrentRowIsMarkedAndReadableWithAndWithoutTheKeyboard) {
    fill(2);
    // With the icon, check and colour sample hidden, the title starts near the row's left edge,
    // inside the 40 pixels scanned below.
    list->SetShowSeriesIcon(false);
    list->SetShowActiveCheck(false);
    list->SetShowSeriesColor(false);
    // A second control takes the keyboard in the unfocused case.
    Owned<TEdit> other(new TEdit(form.get()));
    other->SetParent(form.get());
    other->SetBounds(300, 250, 100, 24);
    const struct {
        const char* name;
        bool focused;
        bool dialog;
        TColor back;
    } cases[] = {
        {"focused", true, false, clHighlight},
        {"focused, after a dialog", true, true, clHighlight},
        {"not focused", false, false, clInactiveCaption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.focused)
            list->SetFocus();
        else
            other->SetFocus();
        // Row 1 is made current after focus moves, so its marking is drawn in the case's state.
        list->ClearSelection();
        list->SelectSeries(1);
        if (c.dialog) RunDialog();
        // After the dialog closes, the keyboard is back on the list.
        EXPECT_EQ(list->Focused(), c.focused);
        EditorScreenshot(list, c.dialog    ? "series-list-after-dialog"
                               : c.focused ? "series-list-focused"
                                           : "series-list-unfocused");
        // What the window shows: rows painted while the dialog was up must not stay.
        QCoreApplication::processEvents();
        const QImage shown = list->Widget()->grab().toImage();
        auto pixel = [&shown](int X, int Y) {
            const QRgb p = shown.pixel(X, Y);
            // The grabbed pixel is packed red-low and blue-high, like the colours it is compared
            // with.
            return TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16);
        };
        const int border = (list->Width() - list->ClientWidth()) / 2;
        const TRect row = list->ItemRect(1);
        const int left = border + row.Left, top = border + row.Top;
        const TColor back = TColor(ColorToRGB(c.back));
        // x 150 lies beyond the one-letter title, where only the row's marking colour shows.
        EXPECT_EQ(pixel(left + 150, top + 2), back);
        // The title's ink furthest from the background contrasts with it as the highlight
        // colours do (4.5:1, a little less in antialiased ink); white on the inactive colour
        // gives 1.6:1.
        double best = 1;
        // The left 40 pixels of rows 4 to 19 are scanned for the pixel that contrasts most with
        // the marking.
        for (int x = 0; x < 40; ++x)
            for (int y = 4; y < 20; ++y)
                best = std::max(best, Contrast(pixel(left + x, top + y), back));
        EXPECT_GE(best, 4.0);
    }
}

// A clone is listed under the title it has in the chart at once, so that deleting it asks
// about the row the user sees.
TEST_F(ListFixture, ACloneIsListedAsTheChartNamesIt) {
    const struct {
        const char* name;
        bool names;
        const char* title;
    } cases[] = {{"titled", false, "Speed"}, {"untitled", false, ""}, {"names", true, "Speed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh second list, which is detached at the end of the round before it
        // goes out of scope.
        TStringList other;
        list->OtherItems = &other;
        list->SetNames(c.names);
        // The previous round's series was freed and series was cleared, so fill names this one
        // Series1 again without a clash.
        fill(1);
        series[0]->SetTitle(QString::fromLatin1(c.title));
        list->ClearSelection();
        list->SelectSeries(0);
        // The clone joins the chart as its second series.
        list->CloneSeries();
        ASSERT_EQ(chart->SeriesCount(), 2);
        TChartSeries* clone = chart->Series(1);
        // The row the clone should show is its name in names mode, and otherwise what
        // SeriesTitleOrName gives.
        const String shown = c.names ? clone->Name() : SeriesTitleOrName(clone);
        EXPECT_EQ(rows(), QStringList({c.names ? series[0]->Name() : SeriesTitleOrName(series[0]), shown}));
        EXPECT_EQ(other.Count(), 2);
        // Indexing only when the count is right keeps a wrong count from reading past the list.
        if (other.Count() == 2) {
            EXPECT_EQ(other[1], shown);
        }
        // In the title modes, the delete question must quote the clone's row as shown; answering
        // No keeps the clone.
        if (!c.names) {
            TMessageDlgRequest asked;
            MessageHook hook([&](const TMessageDlgRequest& R) {
                asked = R;
                return int(mrNo);
            });
            list->SetAskDelete(true);
            list->ClearSelection();
            list->SelectSeries(1);
            list->DeleteSeries();
            EXPECT_EQ(asked.Msg, "Delete " + rows()[1] + " ?");
            list->SetAskDelete(false);
        }
        list->OtherItems = nullptr;
        // The list is detached before the series are freed, and series is emptied for the next
        // round.
        list->SetChart(nullptr);
        FreeObject(clone);
        FreeObject(series[0]);
        series.clear();
    }
}
