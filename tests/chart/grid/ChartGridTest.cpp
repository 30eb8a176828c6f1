// The chart data grid: its layouts (one series as the curve editor shows it; several series
// with colour and label columns and two header rows as the chart editor shows them; a 3-D
// table), typed values reaching the series keystroke by keystroke, Escape, grouped numbers,
// the key table, rows appended, inserted and deleted, and the grid following its series.
#include "GridTestSupport.h"

#include "chart/series/BarSeries.h"
#include "platform/controls/CommonDialogs.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/FloatText.h"

#include <vector>

namespace {

// The curve editor's grid: one series, no X, label or colour columns, one header row.
struct CurveGrid : GridFixture {
    TChartSeries* series = nullptr;
    void SetUp() override {
        GridFixture::SetUp();
        series = AddSeries();
        for (int i = 0; i < 8; ++i)
            series->Add(500.0 * i + 0.25);
        grid->SetShowXValues(cgsNo);
        grid->SetShowLabels(false);
        grid->SetShowFields(false);
        grid->SetSeries(series);
    }
    double Y(int i) const { return series->YValues()->Value(i); }
};

TEST_F(GridFixture, OneSeriesOfManyPointsAsTheCurveEditorShowsIt) {
    TChartSeries* s = AddSeries();
    for (int i = 0; i < 512; ++i)
        s->Add(1000.5 + i);
    grid->SetShowXValues(cgsNo);
    grid->SetShowLabels(false);
    grid->SetShowFields(false);
    grid->SetSeries(s);
    EXPECT_EQ(grid->ColCount(), 2);
    EXPECT_EQ(grid->RowCount(), 513);
    EXPECT_EQ(grid->FixedRows(), 1);
    EXPECT_EQ(grid->Cell(0, 0), QStringLiteral("#"));
    EXPECT_EQ(grid->Cell(0, 1), QStringLiteral("0"));
    EXPECT_EQ(grid->Cell(0, 512), QStringLiteral("511"));
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("1,000.5"));
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 1);
    int list = -1;
    EXPECT_EQ(grid->GetSeries(1, list), s);
    EXPECT_EQ(s->ValuesList()->Get(list), s->YValues());

    s->Clear();
    grid->RecalcDimensions();
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_EQ(grid->Cell(1, 1), QString());
}

TEST_F(GridFixture, SeveralSeriesWithColoursLabelsAndTwoHeaderRows) {
    auto* bars = AddSeries<TBarSeries>();
    bars->Add(3, QStringLiteral("first"), clRed);
    bars->Add(4, QStringLiteral("second"));
    TChartSeries* xy = AddSeries();
    xy->SetTitle(QStringLiteral("Boost"));
    xy->AddXY(0.5, 10);
    xy->AddXY(2, 20);
    xy->AddXY(7, 30);
    grid->SetShowColors(true);
    grid->SetChart(chart);
    // #, colours, labels, the bars' values, the X and Y of the series with its own X values.
    EXPECT_EQ(grid->ColCount(), 6);
    EXPECT_EQ(grid->RowCount(), 2 + 3);
    EXPECT_EQ(grid->FixedRows(), 2);
    EXPECT_EQ(grid->ColorsColumn(), 1);
    EXPECT_EQ(grid->LabelsColumn(), 2);
    const QStringList fields = {"#", "Colors", "Text", "Bar", "X", "Y"};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(grid->Cell(c, 1), fields[c]) << c;
    EXPECT_EQ(grid->Cell(0, 0), QString());
    EXPECT_EQ(grid->Cell(2, 2), QStringLiteral("first"));
    EXPECT_EQ(grid->Cell(3, 3), QStringLiteral("4"));
    EXPECT_EQ(grid->Cell(4, 3), QStringLiteral("2"));
    EXPECT_EQ(grid->Cell(5, 4), QStringLiteral("30"));
    EXPECT_EQ(grid->Cell(3, 4), QString()); // beyond the bars' points
    TColor colour = clNone;
    EXPECT_EQ(grid->GetSeriesColor(colour, 1, 2), bars);
    EXPECT_EQ(colour, clRed);
    EXPECT_EQ(grid->GetSeriesColor(colour, 1, 4), nullptr);
    EXPECT_EQ(colour, clNone);

    // The colours column never edits.
    grid->SetCol(1);
    grid->StartEditing();
    grid->SetEditorMode(true);
    EXPECT_FALSE(grid->EditorMode());

    // A series joining the chart widens the grid.
    TChartSeries* more = AddSeries();
    more->Add(1);
    EXPECT_EQ(grid->ColCount(), 7);
    grid->SetShowXValues(cgsYes);
    EXPECT_EQ(grid->ColCount(), 9);
    grid->SetShowFields(false);
    EXPECT_EQ(grid->Cell(0, 0), QStringLiteral("#"));
    EXPECT_EQ(grid->Cell(2, 0), QStringLiteral("Text"));
}

TEST_F(GridFixture, TableModeShowsYByXAndZ) {
    auto* s = AddSeries<TXYZSeries>();
    const double y[2][3] = {{1, 2, 3}, {4, 5, 6}};
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 3; ++x)
            s->AddXYZ(x + 10, y[z][x], z + 5);
    grid->SetChart(chart);
    grid->SetGrid3DMode(true);
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_FALSE(grid->ShowLabels());
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("10"));
    EXPECT_EQ(grid->Cell(3, 1), QStringLiteral("12"));
    EXPECT_EQ(grid->Cell(0, 2), QStringLiteral("5"));
    EXPECT_EQ(grid->Cell(0, 3), QStringLiteral("6"));
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(grid->Cell(1 + x, 2 + z), FloatToStr(y[z][x]));
    grid->SetEditText(2, 3, QStringLiteral("50"));
    EXPECT_EQ(s->YValues()->Value(grid->FindXYZIndex(s, 3, 2)), 50);
    EXPECT_EQ(grid->Cell(2, 3), QStringLiteral("50"));
}

TEST_F(CurveGrid, EveryKeystrokeReachesTheValueAndEscapeRestoresIt) {
    grid->SetRow(3);
    const double old = Y(2);
    type(QStringLiteral("12"));
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(Y(2), 12);
    EXPECT_EQ(edits, QStringList({"1,3=1", "1,3=12"}));
    key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(Y(2), old);
    // Enter keeps what was typed.
    type(QStringLiteral("7"));
    key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(Y(2), 7);
}

TEST_F(CurveGrid, ValuesAreReadAsTheCellShowsThem) {
    struct Case {
        const char* Text;
        bool Stored;
        double Value;
    };
    const Case cases[] = {
        {"1,234.5", true, 1234.5}, {"-2,000", true, -2000}, {" 7 ", true, 7},  {"12,345,678", true, 12345678},
        {"1,5", false, 0},         {"12,34", false, 0},     {"abc", false, 0}, {"1,2345", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        series->YValues()->SetValue(1, -1);
        edits.clear();
        grid->SetEditText(1, 2, QLatin1String(c.Text));
        EXPECT_EQ(Y(1), c.Stored ? c.Value : -1);
        EXPECT_EQ(edits.size(), c.Stored ? 1 : 0);
    }
    // A value of a thousand or more goes through the editor and back unchanged.
    grid->SetRow(4);
    key(Qt::Key_F2);
    ASSERT_TRUE(grid->EditorMode());
    EXPECT_EQ(grid->InplaceEditor()->Text(), QStringLiteral("1,500.25"));
    key(Qt::Key_End);
    type(QStringLiteral("5"));
    EXPECT_EQ(Y(3), 1500.255);
    key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(Y(3), 1500.25);
    // Typed with its separators as the cell shows it.
    grid->SetRow(2);
    type(QStringLiteral("1,234.5"));
    key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(Y(1), 1234.5);
    EXPECT_EQ(edits.last(), QStringLiteral("1,2=1,234.5"));
}

TEST_F(CurveGrid, TypingBelowTheLastPointAddsNullPointsUpToIt) {
    grid->SetEditText(1, 1 + 11, QStringLiteral("42"));
    ASSERT_EQ(series->Count(), 12);
    for (int i = 8; i < 11; ++i)
        EXPECT_TRUE(series->IsNull(i)) << i;
    EXPECT_FALSE(series->IsNull(11));
    EXPECT_EQ(Y(11), 42);
    EXPECT_TRUE(series->ManualData());
    // A cell emptied outside the editor makes its point null.
    grid->SetEditText(1, 2, QString());
    EXPECT_TRUE(series->IsNull(1));
}

TEST_F(CurveGrid, EscapeOnACellThatHadNoValueLeavesItEmpty) {
    grid->SetAllowAppend(true);
    grid->SetRow(grid->RowCount() - 1);
    key(Qt::Key_Down); // appends a null point and its row
    ASSERT_EQ(series->Count(), 9);
    EXPECT_EQ(grid->Row(), grid->RowCount() - 1);
    EXPECT_TRUE(series->IsNull(8));
    type(QStringLiteral("3"));
    EXPECT_FALSE(series->IsNull(8));
    key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_TRUE(series->IsNull(8));
    // Up on that empty last row drops it again.
    key(Qt::Key_Up);
    EXPECT_EQ(series->Count(), 8);
    EXPECT_EQ(grid->RowCount(), 9);
}

TEST_F(CurveGrid, KeysMoveInsertAndEditButNeverDeleteARow) {
    grid->SetRow(grid->RowCount() - 1);
    key(Qt::Key_Down); // appending is not allowed
    EXPECT_EQ(series->Count(), 8);
    key(Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 7);
    EXPECT_EQ(series->Count(), 8);

    key(Qt::Key_Delete);
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(series->Count(), 8);
    key(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    EXPECT_EQ(Y(6), 3000.25);

    key(Qt::Key_Insert);
    EXPECT_EQ(series->Count(), 9);
    EXPECT_EQ(grid->RowCount(), 10);
    EXPECT_EQ(grid->Row(), 9);

    // Ctrl+Up scrolls the view; the current row stays.
    grid->SetBounds(0, 0, 200, 60);
    grid->SetTopRow(5);
    key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(grid->TopRow(), 4);
    EXPECT_EQ(grid->Row(), 9);
}

TEST_F(CurveGrid, InsertAndDeleteRenumberThePoints) {
    grid->SetRow(3);
    grid->Delete();
    EXPECT_EQ(series->Count(), 7);
    EXPECT_EQ(grid->RowCount(), 8);
    EXPECT_EQ(series->XValues()->Value(6), 6);
    EXPECT_EQ(Y(2), 1500.25);
    grid->Insert();
    EXPECT_EQ(series->Count(), 8);
    EXPECT_EQ(series->XValues()->Value(7), 7);
    grid->SetReadOnly(true);
    grid->Delete();
    grid->Insert();
    grid->StartEditing();
    EXPECT_EQ(series->Count(), 8);
    EXPECT_FALSE(grid->EditorMode());
}

TEST_F(CurveGrid, EditingHooksAndDataSources) {
    int asked = 0;
    grid->OnEditingCell = TEditingCellEvent([&](TObject*, int, int, bool& allow) {
        ++asked;
        allow = false;
    });
    grid->StartEditing();
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(asked, 1);
    grid->OnEditingCell = TEditingCellEvent();
    TChartSeries* source = AddSeries();
    series->SetDataSource(source);
    grid->StartEditing();
    EXPECT_FALSE(grid->EditorMode());
    grid->AllowChanges = true;
    grid->StartEditing();
    EXPECT_TRUE(grid->EditorMode());
    grid->StopEditing(false);
    EXPECT_FALSE(grid->EditorMode());
}

TEST_F(CurveGrid, TheGridFollowsItsSeries) {
    series->Add(1);
    series->RefreshSeries();
    EXPECT_EQ(grid->RowCount(), 10);
    series->Delete(0, 5);
    series->RefreshSeries();
    EXPECT_EQ(grid->RowCount(), 5);
    FreeObject(series);
    EXPECT_EQ(grid->Series(), nullptr);
    EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(GridFixture, ChartWithoutSeriesGetsABarSeriesFromTheFirstTypedValue) {
    grid->SetAllowInsertSeries(true);
    grid->SetChart(chart);
    grid->SetEditText(2, 2, QStringLiteral("5"));
    ASSERT_EQ(chart->SeriesCount(), 1);
    EXPECT_TRUE(chart->Series(0)->InheritsFrom(TBarSeries::StaticClass()));
    EXPECT_EQ(chart->Series(0)->YValues()->Value(0), 5);
}

} // namespace

// Every header text fits its cell in the grid's font, a large one too: the point numbers and
// "#", "Colors", the labels' and the values' names (beside the series' symbol when the grid
// shows one series, in the field row when it shows field names), and the rows' text height.
// The grid's fixed sizes (a header row of at least 20) stay where the font needs no more.
TEST_F(GridFixture, HeaderTextsFitTheirCellsInTheGridsFont) {
    auto* bars = AddSeries<TBarSeries>();
    for (int i = 0; i < 1200; ++i)
        bars->Add(i, QStringLiteral("label"), clRed);
    bars->YValues()->SetName(QStringLiteral("Output [V]"));
    const struct {
        const char* name;
        bool oneSeries;
        bool fields;
    } layouts[] = {
        {"one series", true, false}, {"chart with field names", false, true}, {"chart", false, false}};
    for (const auto& layout : layouts)
        for (const int size : {8, 9, 12, 16}) {
            SCOPED_TRACE(testing::Message() << layout.name << ", font size " << size);
            // A new grid each time: the sizes grow with the font but never shrink.
            std::unique_ptr<TTestChartGrid, FreeObj> g(new TTestChartGrid(form.get()));
            g->SetParent(form.get());
            g->SetBounds(0, 0, 400, 300);
            g->SetShowColors(!layout.oneSeries);
            g->SetShowFields(layout.fields);
            if (layout.oneSeries)
                g->SetSeries(bars);
            else
                g->SetChart(chart);
            g->Font()->SetSize(size);
            TBitmap b;
            b.Canvas()->Font()->Assign(g->Font());
            TCanvas* c = b.Canvas();
            const int height = c->TextHeight(QStringLiteral("Wg"));
            EXPECT_GE(g->DefaultRowHeight(), height + 2);
            EXPECT_GE(g->RowHeights(0), std::max(20, height + 4));
            const int header = g->FirstRowNum() - 1;
            EXPECT_GE(g->ColWidths(0), c->TextWidth(QStringLiteral("1199")) + 4);
            if (g->ColorsColumn() > 0) {
                EXPECT_GE(g->ColWidths(g->ColorsColumn()), c->TextWidth(QStringLiteral("Colors")) + 4);
            }
            if (g->LabelsColumn() > 0) {
                EXPECT_GE(g->ColWidths(g->LabelsColumn()),
                          c->TextWidth(g->Cell(g->LabelsColumn(), header)) + 4);
            }
            const int value = g->ColCount() - 1;
            if (layout.oneSeries) {
                EXPECT_GE(g->ColWidths(value), 18 + c->TextWidth(QStringLiteral("Output [V]")) + 2);
            }
            if (layout.fields) {
                EXPECT_GE(g->ColWidths(value), c->TextWidth(g->Cell(value, header)) + 4);
            }
            if (size == 8) {
                EXPECT_EQ(g->DefaultRowHeight(), 16);
                EXPECT_EQ(g->RowHeights(0), 20);
                EXPECT_EQ(g->ColWidths(0), 30);
            }
        }
}

// A double click on the vertical scroll bar is a second press on the bar, even while the
// current cell is in the colours column: it scrolls again and asks for no colour, while a
// double click on the cell still does.
TEST_F(GridFixture, ADoubleClickOnTheScrollBarPicksNoColour) {
    auto* bars = AddSeries<TBarSeries>();
    for (int i = 0; i < 60; ++i)
        bars->Add(i, QString(), clRed);
    grid->SetShowColors(true);
    grid->SetChart(chart);
    grid->SetCol(grid->ColorsColumn());
    int asked = 0;
    const TCommonDialogHook previous = SetCommonDialogHook([&asked](TCommonDialog*) {
        ++asked;
        return false;
    });
    const int x = grid->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL) / 2 - 2;
    const int y = grid->ClientHeight() / 2;
    const int top = grid->TopRow();
    SendMouse(grid, QEvent::MouseButtonPress, x, y);
    SendMouse(grid, QEvent::MouseButtonRelease, x, y);
    SendMouse(grid, QEvent::MouseButtonDblClick, x, y);
    SendMouse(grid, QEvent::MouseButtonRelease, x, y);
    EXPECT_GT(grid->TopRow(), top);
    EXPECT_EQ(asked, 0);

    const TRect cell = grid->CellRect(grid->ColorsColumn(), grid->TopRow());
    const int cx = (cell.Left + cell.Right) / 2, cy = (cell.Top + cell.Bottom) / 2;
    SendMouse(grid, QEvent::MouseButtonPress, cx, cy);
    SendMouse(grid, QEvent::MouseButtonRelease, cx, cy);
    SendMouse(grid, QEvent::MouseButtonDblClick, cx, cy);
    SendMouse(grid, QEvent::MouseButtonRelease, cx, cy);
    SetCommonDialogHook(previous);
    EXPECT_EQ(asked, 1);
}

// A series' title over its first column fits it in the grid's font as it is drawn, also when
// the font's family falls back to another face: "Tahoma" is drawn in a wider one here.
TEST_F(GridFixture, SeriesTitlesFitTheirFirstColumnInTheFontDrawn) {
    const struct {
        const char* family;
        int size;
        TChartGridShow xValues;
    } cases[] = {{"Tahoma", 8, cgsNo}, {"Tahoma", 8, cgsYes}, {"Tahoma", 12, cgsNo}, {"Arial", 9, cgsYes}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.size << " x values " << int(c.xValues));
        TChartSeries* first = AddSeries();
        first->SetTitle(QStringLiteral("Measured"));
        first->AddXY(1, 2);
        TChartSeries* second = AddSeries();
        second->SetTitle(QStringLiteral("Wideband lambda"));
        second->AddXY(1, 3);
        std::unique_ptr<TTestChartGrid, FreeObj> g(new TTestChartGrid(form.get()));
        g->SetParent(form.get());
        g->SetBounds(0, 0, 400, 300);
        g->Font()->SetName(QString::fromLatin1(c.family));
        g->Font()->SetSize(c.size);
        g->SetShowXValues(c.xValues);
        g->SetChart(chart);
        TBitmap b;
        b.Canvas()->Font()->Assign(g->Font());
        int checked = 0;
        for (int col = 1; col < g->ColCount(); ++col) {
            TChartSeries* s = g->GetSeries(col);
            if (!s || (col > 1 && g->GetSeries(col - 1) == s)) continue;
            EXPECT_GE(g->ColWidths(col), 18 + b.Canvas()->TextWidth(s->Title()) + 2)
                << s->Title().toStdString();
            ++checked;
        }
        EXPECT_EQ(checked, 2);
        g.reset();
        FreeObject(first);
        FreeObject(second);
    }
}
