/*
 * An editable grid showing the points of one series, or of every series in a chart. Column 0
 * numbers the rows. Optional colour and label columns come next, then each series' value lists.
 * The last header row holds the column titles and every row after it is one point index. In 3D
 * mode one series with Z values is laid out instead, with X across the columns and Z down the
 * rows. The grid listens to the chart for series events and takes free notifications so its
 * pointers are cleared. GetEditText reads cells from the series and SetEditText writes them back.
 * A point coloured NullColor has no value.
 */
#include "chart/grid/ChartGrid.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/SeriesDataStream.h"
#include "chart/engine/texts/TeeConst.h"
#include "chart/engine/widgets/EditColor.h"
#include "chart/grid/TeeNavigator.h"
#include "chart/series/BarSeries.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/controls/Mouse.h"
#include "platform/controls/StdControlTypes.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatText.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IntText.h"
#include "platform/rtl/SysMath.h"

#include <QStringList>

#include <algorithm>

ORVO_IMPLEMENT_CLASS(TCustomChartGrid, TCustomGrid)
ORVO_IMPLEMENT_CLASS(TChartGrid, TCustomChartGrid)
ORVO_IMPLEMENT_ENUM_TYPE(TChartGridShow, "cgsAuto", "cgsNo", "cgsYes")

ORVO_PUBLISHED(TChartGrid) {
    using S = TChartGrid;
    PublishWinControlBasics(P);
    P.Property("BorderStyle", &S::BorderStyle, &S::SetBorderStyle).Default(bsSingle);
    P.Property("Color", &S::Color, &S::SetColor).Type(TypeInfoTColor()).Default(clWindow);
    P.Property("DefaultColWidth", &S::DefaultColWidth, &S::SetDefaultColWidth).Default(64);
    P.Property("DefaultRowHeight", &S::DefaultRowHeight, &S::SetDefaultRowHeight).Default(16);
    P.Property("FixedColor", &S::FixedColor, &S::SetFixedColor).Type(TypeInfoTColor()).Default(clBtnFace);
    P.Property("GridLineWidth", &S::GridLineWidth, &S::SetGridLineWidth).Default(1);
    P.Property("Options", &S::Options, &S::SetOptions);
    P.Property("ScrollBars", &S::ScrollBars, &S::SetScrollBars).Default(ssBoth);
    P.Property("Chart", &S::Chart, &S::SetChart);
    P.Property("Series", &S::Series, &S::SetSeries);
    P.Property("ShowColors", &S::ShowColors, &S::SetShowColors).Default(false);
    P.Property("ShowLabels", &S::ShowLabels, &S::SetShowLabels).Default(true);
    P.Property("ShowXValues", &S::ShowXValues, &S::SetShowXValues).Default(cgsAuto);
    P.Property("OnChangeColor", &S::OnChangeColor);
    P.Property("OnEditingCell", &S::OnEditingCell);
    P.Property("OnSetEditText", &S::OnSetEditText);
}

namespace {
constexpr TColor NullColor = clNone; // 0x1FFFFFFF: a point without a value

// Text of a series title as one line.
String OneLineTitle(TChartSeries* S) {
    // Falls back to the component name when the title is empty; line and column separators become
    // spaces so the title fits on one header line.
    String t = S->Title().isEmpty() ? S->Name() : S->Title();
    t.replace(QChar(TeeLineSeparator), QLatin1Char(' '));
    t.replace(TeeColumnSeparator, QLatin1Char(' '));
    return t;
}

// Whether the digits before the decimal separator are grouped by threes with Sep.
bool ValidGrouping(const String& IntPart, QChar Sep) {
    // With ',' as Sep: "1,234,567" is valid, "12,34" fails (later groups need 3 digits), and
    // "1234" fails (a single group has no grouping).
    const QStringList groups = IntPart.split(Sep);
    if (groups.size() < 2) return false;
    for (int i = 0; i < groups.size(); ++i) {
        const String& g = groups[i];
        if (g.isEmpty() || g.size() > 3 || (i > 0 && g.size() != 3)) return false;
        for (QChar c : g)
            if (!c.isDigit()) return false;
    }
    return true;
}
} // namespace

double ChartGridTextToFloat(const String& Text) {
    // Thousand separators are removed only where grouping is valid. With ',' and '.', "-1,234.5"
    // becomes "-1234.5", while "1,23" goes to StrToFloat unchanged. The sign is set aside for the
    // check and put back.
    String s = Text.trimmed();
    const QChar sep = FormatSettings.ThousandSeparator;
    if (!sep.isNull() && sep != FormatSettings.DecimalSeparator && s.contains(sep)) {
        const int dec = s.indexOf(FormatSettings.DecimalSeparator);
        String head = dec < 0 ? s : s.left(dec);
        const String tail = dec < 0 ? String() : s.mid(dec);
        String sign;
        if (head.startsWith(QLatin1Char('-')) || head.startsWith(QLatin1Char('+'))) {
            sign = head.left(1);
            head = head.mid(1);
        }
        if (ValidGrouping(head, sep)) s = sign + head.remove(sep) + tail;
    }
    return double(StrToFloat(s));
}

// ---- construction ----------------------------------------------------------------------------

TCustomChartGrid::TCustomChartGrid(TComponent* AOwner) : TCustomGrid(AOwner) {
    // Column 0 holds the row numbers (30 wide) and row 0 is the 20-pixel header row.
    SetGridLineWidth(1);
    SetDefaultRowHeight(16);
    SetColWidths(0, 30);
    SetFixedCols(1);
    SetRowHeights(0, 20);
    SetOptions(TGridOptions{goVertLine, goHorzLine, goRangeSelect, goDrawFocusSelected, goRowSizing,
                            goColSizing, goEditing, goTabs, goThumbTracking});
    RecalcDimensions();
}

TCustomChartGrid::~TCustomChartGrid() {
    // The series and chart are detached before IDestroying is set, so their listener entries and
    // free notifications are removed; the navigator then loses its grid.
    SetSeries(nullptr);
    SetChart(nullptr);
    IDestroying = true;
    if (INavigator) INavigator->SetGrid(nullptr);
}

HResult TCustomChartGrid::QueryInterface(const TGUID& IID, void** Obj) {
    // Only the base interface is given out; for any other IID, Obj is set to null.
    if (IID == IID_IInterface) {
        *Obj = static_cast<IInterface*>(this);
        return S_OK;
    }
    *Obj = nullptr;
    return E_NOINTERFACE;
}

void TCustomChartGrid::Loaded() {
    TCustomGrid::Loaded();
    // FitHeaders skips during loading, so header sizes are set here once the load is done.
    SetRowHeights(0, 20);
    FitHeaders();
}

// ---- binding ---------------------------------------------------------------------------------

void TCustomChartGrid::AddListener(TCustomAxisPanel* APanel) {
    if (!APanel) return;
    // Both links are needed: the free notification clears the pointer when the panel goes, and the
    // listener entry brings TeeEvent calls.
    APanel->FreeNotification(this);
    APanel->Listeners()->Add(this);
}

void TCustomChartGrid::RemoveListener(TCustomAxisPanel* APanel) {
    if (!APanel) return;
    APanel->RemoveFreeNotification(this);
    APanel->RemoveListener(this);
}

void TCustomChartGrid::SetSeries(TChartSeries* Value) {
    if (FSeries != Value) {
        if (FSeries) {
            FSeries->RemoveFreeNotification(this);
            // Uses the chart stored at binding time when the series no longer reports a parent, so
            // the right listener entry is still removed.
            RemoveListener(FSeries->ParentChart() ? FSeries->ParentChart() : ISeriesChart);
        }
        FSeries = Value;
        ISeriesChart = nullptr;
        if (FSeries) {
            FSeries->FreeNotification(this);
            // A series binding replaces a chart binding; the series' chart is kept in ISeriesChart
            // for later removal.
            SetChart(nullptr);
            ISeriesChart = FSeries->ParentChart();
            AddListener(ISeriesChart);
        }
    }
    // Regenerate also runs when the value did not change, so setting the same series refreshes the
    // layout.
    if (IDestroying) return;
    Regenerate();
    Invalidate();
}

void TCustomChartGrid::SetChart(TCustomAxisPanel* Value) {
    if (FChart != Value) {
        // Also from a chart being destroyed: its list outlives this grid otherwise.
        RemoveListener(FChart);
        FChart = Value;
        AddListener(FChart);
    }
    if (IDestroying) return;
    Regenerate();
    Invalidate();
}

void TCustomChartGrid::SetNavigator(TChartGridNavigator* Value) {
    if (INavigator == Value) return;
    INavigator = Value;
    if (INavigator) INavigator->FreeNotification(this);
}

void TCustomChartGrid::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomGrid::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FChart) {
        // The chart is going: it drops its listeners itself.
        FChart = nullptr;
        if (!IDestroying) Regenerate();
    } else if (AComponent == INavigator) {
        INavigator = nullptr;
    } else if (AComponent == FSeries) {
        FSeries = nullptr;
        // The listener entry is removed only if that chart is not itself being destroyed.
        if (ISeriesChart && !ISeriesChart->ComponentState().Contains(csDestroying))
            RemoveListener(ISeriesChart);
        ISeriesChart = nullptr;
        if (!IDestroying) Regenerate();
    } else if (AComponent == ISeriesChart) {
        ISeriesChart = nullptr;
    }
}

void TCustomChartGrid::TeeEvent(TTeeEvent* Event) {
    if (IDestroying || ComponentState().Contains(csDestroying)) return;
    auto* e = dynamic_cast<TTeeSeriesEvent*>(Event);
    if (!e) return;
    // A chart being destroyed tells of its series leaving: nothing to show any more.
    if (e->Sender && e->Sender->ComponentState().Contains(csDestroying)) return;
    switch (e->Event) {
    // Title, colour and active changes only need a repaint; every other series event can change
    // the point or value-list counts, so the dimensions are worked out again.
    case seChangeTitle:
    case seChangeColor:
    case seChangeActive:
        Invalidate();
        break;
    default:
        RecalcDimensions();
        break;
    }
}

// ---- layout ----------------------------------------------------------------------------------

int TCustomChartGrid::ShownCount() const {
    // A bound series takes precedence over a bound chart.
    if (FSeries) return 1;
    return FChart ? FChart->SeriesCount() : 0;
}

TChartSeries* TCustomChartGrid::Shown(int Index) const {
    // Precondition: without FSeries, FChart is set and Index < SeriesCount().
    return FSeries ? FSeries : FChart->Series(Index);
}

// Layout: colours and labels on gives colours 1, labels 2 and first value column 3; labels alone
// gives labels 1 and values from 2.
int TCustomChartGrid::ColorsColumn() const {
    return FColors ? 1 : -1;
}

int TCustomChartGrid::LabelsColumn() const {
    if (!FLabels) return -1;
    return FColors ? 2 : 1;
}

int TCustomChartGrid::FirstValueColumn() const {
    return 1 + (FColors ? 1 : 0) + (FLabels ? 1 : 0);
}

int TCustomChartGrid::SeriesColumns(int Index) const {
    TChartSeries* s = Shown(Index);
    const bool hasNo = Index < int(IHasNo.size()) && IHasNo[std::size_t(Index)];
    // A series with two value lists shows one column, or two when its first list is shown as well
    // (IHasNo).
    return s->ValuesList()->Count() - 1 + (hasNo ? 1 : 0);
}

bool TCustomChartGrid::HasPoints() const {
    for (int i = 0; i < ShownCount(); ++i)
        if (Shown(i)->Count() > 0) return true;
    return false;
}

TChartSeries* TCustomChartGrid::GetXYZSeries() const {
    // The chart's series are searched first, then the single series; the first one with Z values
    // wins.
    if (FChart)
        for (int i = 0; i < FChart->SeriesCount(); ++i)
            if (FChart->Series(i)->HasZValues()) return FChart->Series(i);
    if (FSeries && FSeries->HasZValues()) return FSeries;
    return nullptr;
}

void TCustomChartGrid::XYZValues(TChartSeries* ASeries, std::vector<double>& Xs,
                                 std::vector<double>& Zs) const {
    // Builds the distinct X and Z values in ascending order; Z comes from value list 2 when it
    // exists. Example: X {2,1,2} gives {1,2}.
    Xs.clear();
    Zs.clear();
    TChartValueList* z = ASeries->ValuesList()->Count() > 2 ? ASeries->ValuesList()->Get(2) : nullptr;
    for (int i = 0; i < ASeries->Count(); ++i) {
        Xs.push_back(ASeries->XValues()->Value(i));
        if (z) Zs.push_back(z->Value(i));
    }
    for (auto* v : {&Xs, &Zs}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
}

int TCustomChartGrid::FindXYZIndex(TChartSeries* ASeries, int ARow, int ACol) const {
    if (!ASeries || ASeries->ValuesList()->Count() < 3) return -1;
    std::vector<double> xs, zs;
    XYZValues(ASeries, xs, zs);
    // Column 1 maps to the smallest X and the first data row to the smallest Z. The search then
    // finds the first point with both values, or -1.
    const int xi = ACol - 1, zi = ARow - FirstRowNum();
    if (xi < 0 || zi < 0 || xi >= int(xs.size()) || zi >= int(zs.size())) return -1;
    TChartValueList* z = ASeries->ValuesList()->Get(2);
    for (int i = 0; i < ASeries->Count(); ++i)
        if (ASeries->XValues()->Value(i) == xs[std::size_t(xi)] && z->Value(i) == zs[std::size_t(zi)])
            return i;
    return -1;
}

void TCustomChartGrid::RecalcDimensions() {
    const int n = ShownCount();
    IHasNo.assign(std::size_t(n), false);
    // 3D mode keeps at least one data column and one data row even with no XYZ series. It turns
    // labels and colours off, shows the field row and uses two fixed rows.
    if (FGrid3DMode) {
        TChartSeries* s = GetXYZSeries();
        std::vector<double> xs, zs;
        if (s) XYZValues(s, xs, zs);
        // One column per X value, one row per Z value.
        SetColCount(1 + std::max<int>(1, int(xs.size())));
        SetRowCount(2 + std::max<int>(1, int(zs.size())));
        FLabels = false;
        FColors = false;
        FShowFields = true;
        SetFixedRows(2);
        if (ColCount() > 2) SetColWidths(1, ColWidths(2));
    } else {
        int cols = 1;
        int rows = 0;
        for (int i = 0; i < n; ++i) {
            TChartSeries* s = Shown(i);
            // cgsYes always shows the first list, cgsNo never does, and cgsAuto decides per
            // series. Rows follow the longest series.
            const bool hasNo = FXValues == cgsYes || (FXValues == cgsAuto && HasNoMandatoryValues(s));
            IHasNo[std::size_t(i)] = hasNo;
            cols += SeriesColumns(i);
            rows = std::max(rows, s->Count());
        }
        if (FLabels) ++cols;
        if (FColors) ++cols;
        SetColCount(cols);
        // At least one data row is kept, so an empty series can still be typed into.
        SetRowCount(FirstRowNum() + std::max(1, rows));
        SetColWidths(0, 30);
        if (FColors && ColCount() > 1) SetColWidths(1, 40);
        SetFixedRows(FirstRowNum());
    }
    FitHeaders();
    // Moves the cursor off the row-number column.
    if (Col() == 0 && ColCount() > 1) SetCol(1);
    NotifyChange();
}

void TCustomChartGrid::FitHeaders() {
    // Widths and heights are only ever raised here, never shrunk.
    if (IDestroying || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying))
        return;
    TBitmap measure;
    TCanvas* canvas = measure.Canvas();
    canvas->Font()->Assign(Font());
    // Cell texts start 2 pixels below the cell's top, 4 in the top header row.
    const int textHeight = canvas->TextHeight(QStringLiteral("Wg"));
    const int headerHeight = RowHeights(0);
    // Rows take the text height plus 2, the header row plus 4: with text 13 high, rows are at
    // least 15 and the header at least 17.
    if (DefaultRowHeight() < textHeight + 2) SetDefaultRowHeight(textHeight + 2);
    SetRowHeights(0, std::max(headerHeight, textHeight + 4));
    auto fit = [this](int ACol, int Width) {
        if (ColWidths(ACol) < Width) SetColWidths(ACol, Width);
    };
    // Right-aligned texts end 2 pixels before the cell's right edge, left-aligned ones start
    // 2 pixels in, and a value list's name beside the series' symbol 18 pixels in.
    const int headerRow = FirstRowNum() - 1;
    // The widest row number is the last point index; "#" is the lower bound.
    const int lastPoint = std::max(0, RowCount() - FirstRowNum() - 1);
    fit(0, std::max(canvas->TextWidth(IntToStr(lastPoint)), canvas->TextWidth(QStringLiteral("#"))) + 4);
    const int firstValue = FGrid3DMode ? 1 : FirstValueColumn();
    for (int col = 1; col < ColCount(); ++col) {
        if (col == ColorsColumn()) {
            fit(col, canvas->TextWidth(TeeMsg_Colors) + 4);
        } else if (col < firstValue || FShowFields) {
            fit(col, canvas->TextWidth(GetEditText(col, headerRow)) + 4);
        } else if (FSeries) {
            int list = 0;
            if (TChartSeries* s = GetSeries(col, list); s && list < s->ValuesList()->Count())
                fit(col, 18 + canvas->TextWidth(s->ValuesList()->Get(list)->Name()) + 2);
        }
        // A series' symbol and title over its first column in the top row (where no value
        // name is shown there): the next column's cell covers what does not fit.
        if (col >= firstValue && !(FSeries && !FShowFields) && (!FGrid3DMode || col == 1))
            if (TChartSeries* s = GetSeries(col); s && (col == firstValue || GetSeries(col - 1) != s))
                fit(col, 18 + canvas->TextWidth(OneLineTitle(s)) + 2);
    }
}

void TCustomChartGrid::Dispatch(TMessage& Message) {
    TCustomGrid::Dispatch(Message);
    // Text sizes change with the font, so the headers are fitted again.
    if (Message.Msg == CM_FONTCHANGED) FitHeaders();
}

void TCustomChartGrid::Regenerate() {
    if (IDestroying || ComponentState().Contains(csDestroying)) return;
    RecalcDimensions();
    // Goes to column 1 (or 0 when that is the only one) on the first data row, unless that column
    // is fixed.
    const int col = std::min(ColCount() - 1, 1);
    if (col >= FixedCols() && FirstRowNum() < RowCount()) MoveColRow(col, FirstRowNum(), true, true);
}

void TCustomChartGrid::NotifyChange() {
    FActiveChanged.FireAndForget(this, this);
}

void TCustomChartGrid::SetShowFields(bool Value) {
    if (FShowFields == Value) return;
    FShowFields = Value;
    RecalcDimensions();
    Invalidate();
    // Keeps the current row out of the header rows after the layout changes.
    if (Row() < FirstRowNum() && FirstRowNum() < RowCount()) SetRow(FirstRowNum());
}

void TCustomChartGrid::SetShowLabels(bool Value) {
    if (FLabels == Value) return;
    FLabels = Value;
    RecalcDimensions();
    Invalidate();
}

void TCustomChartGrid::SetShowColors(bool Value) {
    if (FColors == Value) return;
    FColors = Value;
    RecalcDimensions();
    Invalidate();
}

void TCustomChartGrid::SetShowXValues(TChartGridShow Value) {
    FXValues = Value;
    RecalcDimensions();
    Invalidate();
}

void TCustomChartGrid::SetGrid3DMode(bool Value) {
    FGrid3DMode = Value;
    Regenerate();
    Invalidate();
}

void TCustomChartGrid::SetReadOnly(bool Value) {
    // Read-only means only that goEditing is absent.
    SetOptions(Value ? Options() - TGridOptions{goEditing} : Options() + TGridOptions{goEditing});
}

TChartSeries* TCustomChartGrid::GetSeries(int ACol) {
    int list = 0;
    return GetSeries(ACol, list);
}

TChartSeries* TCustomChartGrid::GetSeries(int ACol, int& AList) {
    AList = -1;
    if (FGrid3DMode) {
        // In 3D mode every column after 0 maps to the XYZ series' Y list.
        TChartSeries* s = ACol > 0 ? GetXYZSeries() : nullptr;
        if (s) AList = s->ValuesList()->IndexOf(s->YValues());
        return s;
    }
    int col = FirstValueColumn();
    if (ACol < col) return nullptr;
    for (int i = 0; i < ShownCount(); ++i) {
        const int n = SeriesColumns(i);
        if (ACol < col + n) {
            TChartSeries* s = Shown(i);
            const int k = ACol - col + 1;
            const bool hasNo = IHasNo[std::size_t(i)];
            // k counts from 1 within the series. When the first list is shown, or for a series
            // that is not Y-mandatory, column k maps to list k−1. A Y-mandatory series without it
            // skips list 0: its first column is list 1.
            AList = !hasNo && s->YMandatory() ? k : k - 1;
            return s;
        }
        col += n;
    }
    return nullptr;
}

bool TCustomChartGrid::CellPoint(int ACol, int ARow, TChartSeries*& ASeries, int& AList, int& AIndex) {
    ASeries = GetSeries(ACol, AList);
    // False when no series owns the column, when the list is out of range, or when the row has no
    // point.
    if (!ASeries || AList < 0 || AList >= ASeries->ValuesList()->Count()) return false;
    AIndex = FGrid3DMode ? FindXYZIndex(ASeries, ARow, ACol) : ARow - FirstRowNum();
    return AIndex >= 0 && AIndex < ASeries->Count();
}

TChartSeries* TCustomChartGrid::CurrentColumnSeries() {
    // Fixed, colour and label columns fall back to the first value column's series.
    return GetSeries(Col() < FirstValueColumn() ? FirstValueColumn() : Col());
}

// ---- cell texts ------------------------------------------------------------------------------

String TCustomChartGrid::GetEditText(int ACol, int ARow) {
    const int first = FirstRowNum();
    // Column 0 shows point numbers, or in 3D mode the Z values rounded to integers (2.6 shows as
    // 3), with "#" above them.
    if (ACol == 0) {
        if (ARow >= first) {
            if (FGrid3DMode) {
                TChartSeries* s = GetXYZSeries();
                std::vector<double> xs, zs;
                if (s) XYZValues(s, xs, zs);
                const std::size_t zi = std::size_t(ARow - first);
                return zi < zs.size() ? IntToStr(int(Round(zs[zi]))) : String();
            }
            return IntToStr(ARow - first);
        }
        return ARow == first - 1 ? QStringLiteral("#") : String();
    }
    // In the last header row, the label and colour columns show their titles and value columns
    // show list names when fields are on. In 3D mode they show the rounded X values.
    if (ARow == first - 1) {
        if (ACol == LabelsColumn()) return TeeMsg_Text;
        if (ACol == ColorsColumn()) return TeeMsg_Colors;
        if (!FShowFields) return String();
        if (FGrid3DMode) {
            TChartSeries* s = GetXYZSeries();
            std::vector<double> xs, zs;
            if (s) XYZValues(s, xs, zs);
            const std::size_t xi = std::size_t(ACol - 1);
            return xi < xs.size() ? IntToStr(int(Round(xs[xi]))) : String();
        }
        int list = 0;
        TChartSeries* s = GetSeries(ACol, list);
        return s && list >= 0 ? s->ValuesList()->Get(list)->Name() : String();
    }
    if (ARow < first) return String();
    const int p = ARow - first;
    if (ACol == LabelsColumn()) {
        // Labels come from the first shown series only.
        TChartSeries* s = ShownCount() > 0 ? Shown(0) : nullptr;
        return s && p < s->Count() ? s->XLabel(p) : String();
    }
    if (ACol == ColorsColumn()) return String();
    TChartSeries* s = nullptr;
    int list = 0, index = 0;
    if (!CellPoint(ACol, ARow, s, list, index)) return String();
    TChartValueList* values = s->ValuesList()->Get(list);
    const double v = values->Value(index);
    // Date-time lists: values of 1 or more show date and time, smaller ones only the time.
    if (values->DateTime()) return v >= 1 ? DateTimeToStr(v) : TimeToStr(v);
    return FormatFloat(s->ValueFormat(), v);
}

// ---- typed values ----------------------------------------------------------------------------

void TCustomChartGrid::RepaintSeries(TChartSeries* ASeries) {
    // A null series means a repaint of the whole chart.
    if (ASeries)
        ASeries->Repaint();
    else if (FChart)
        FChart->Invalidate();
}

TChartSeries* TCustomChartGrid::AddBarSeries() {
    // The new series is owned by the chart's owner when there is one, otherwise by the chart, and
    // gets a unique name based on "Series".
    TComponent* owner = FChart->Owner() ? FChart->Owner() : FChart;
    auto* s = new TBarSeries(owner);
    s->SetName(TeeGetUniqueName(owner, QStringLiteral("Series")));
    FChart->AddSeries(s);
    return s;
}

void TCustomChartGrid::SetEditText(int ACol, int ARow, const String& Value) {
    TCustomGrid::SetEditText(ACol, ARow, Value);
    if (!FChart && !FSeries) return;
    // A chart with no series gets a bar series on the first typed value, when inserting series is
    // allowed.
    if (FChart && !FSeries && FChart->SeriesCount() == 0 && FAllowInsertSeries) AddBarSeries();
    for (int i = 0; i < ShownCount(); ++i)
        Shown(i)->SetManualData(true);
    int p = ARow - FirstRowNum();
    TChartSeries* repaint = nullptr;
    // A typed label is stored on every shown series; each is padded with null points up to row p.
    if (ACol == LabelsColumn()) {
        for (int i = 0; i < ShownCount(); ++i) {
            TChartSeries* s = Shown(i);
            while (s->Count() <= p)
                s->AddNull(String());
            s->SetXLabel(p, Value);
            repaint = s;
        }
        RepaintSeries(FSeries ? repaint : nullptr);
    } else if (ACol != ColorsColumn()) {
        int list = 0;
        TChartSeries* s = GetSeries(ACol, list);
        if (s && list >= 0) {
            const String text = Value.trimmed();
            double number = 0;
            // Empty text means clearing. A conversion error leaves the series untouched and does
            // not fire OnSetEditText, though the grid keeps the typed text.
            if (!text.isEmpty()) {
                try {
                    number = s->ValuesList()->Get(list)->DateTime() ? double(StrToDateTime(text))
                                                                    : ChartGridTextToFloat(text);
                } catch (const EConvertError&) {
                    // Not a number (yet): nothing is stored and nobody is told.
                    return;
                }
            }
            // 3D cells must hit an existing point; list mode pads the series with null points up
            // to row p.
            if (FGrid3DMode) {
                p = FindXYZIndex(s, ARow, ACol);
                if (p < 0) return;
            } else {
                while (s->Count() <= p)
                    s->AddNull(String());
            }
            TChartValueList* values = s->ValuesList()->Get(list);
            if (!text.isEmpty()) {
                values->SetValue(p, number);
                values->SetModified(true);
                // A null point becomes a real one by taking clTeeColor in place of NullColor.
                if (s->InternalColor(p) == NullColor) {
                    s->SetValueColor(p, clTeeColor);
                    if (FColors) Invalidate();
                }
            } else if (!EditorMode()) {
                s->SetValueColor(p, NullColor);
                Invalidate();
            }
            s->RefreshSeries();
            RepaintSeries(FSeries ? s : nullptr);
        }
    }
    OnSetEditText.FireOrStop(this, this, ACol, ARow, Value);
}

// ---- editing ---------------------------------------------------------------------------------

bool TCustomChartGrid::CanEditShow() {
    // OnEditingCell can veto; the colour column never opens an editor; series fed by a data source
    // open only with AllowChanges. FWasNull and FOldValue are kept for StopEdit.
    bool result = TCustomGrid::CanEditShow();
    if (result) OnEditingCell.FireOrStop(this, this, Col(), Row(), result);
    if (result && Col() == ColorsColumn()) result = false;
    if (result) {
        TChartSeries* s = GetSeries(Col());
        // A series fed by a data source is refilled from it: typing would be lost.
        if (s && s->DataSource() && !AllowChanges) return false;
        const int p = Row() - FirstRowNum();
        FWasNull = s && (FGrid3DMode ? FindXYZIndex(s, Row(), Col()) < 0 : (p >= s->Count() || s->IsNull(p)));
        FOldValue = FWasNull ? String() : GetEditText(Col(), Row());
    }
    return result;
}

bool TCustomChartGrid::CanEditModify() {
    const bool result = TCustomGrid::CanEditModify();
    if (result && INavigator) INavigator->EnableButtons();
    return result;
}

void TCustomChartGrid::StartEditing() {
    if (ReadOnly() || EditorMode() || Col() <= 0) return;
    TChartSeries* s = GetSeries(Col());
    if (!s || (s->DataSource() && !AllowChanges)) return;
    SetEditorMode(true);
    NotifyChange();
}

void TCustomChartGrid::StopEdit(bool Cancel) {
    // Only a cancel with the editor open is handled here; everything else goes straight to the
    // grid.
    if (!EditorMode() || !Cancel) {
        TCustomGrid::StopEdit(Cancel);
        return;
    }
    const int col = Col(), row = Row();
    const bool wasNull = FWasNull;
    // The grid puts the old text back into the cell (a cell that had a value gets it again).
    TCustomGrid::StopEdit(true);
    // A cell that had no value before editing may have had a value stored while typing; that point
    // is set back to null.
    if (!wasNull) return;
    // A cell that had no value loses what was typed into it.
    TChartSeries* s = nullptr;
    int list = 0, index = 0;
    if (CellPoint(col, row, s, list, index) && !s->IsNull(index)) {
        s->SetValueColor(index, NullColor);
        s->RefreshSeries();
        RepaintSeries(FSeries ? s : nullptr);
        Invalidate();
    }
}

void TCustomChartGrid::StopEditing(bool Cancel) {
    if (!EditorMode()) return;
    StopEdit(Cancel);
    NotifyChange();
}

bool TCustomChartGrid::SelectCell(int ACol, int ARow) {
    // Column 0 and the header rows can never be selected; FSelectedChanged can still veto.
    bool result = TCustomGrid::SelectCell(ACol, ARow) && ACol > 0 && ARow >= FirstRowNum();
    // The grid moves on to the cell after this: a handler that freed the grid ends that.
    if (result) FSelectedChanged.FireOrStop(this, this, ACol, ARow, result);
    return result;
}

// ---- rows ------------------------------------------------------------------------------------

void TCustomChartGrid::AppendRow() {
    // Adds a null point only to the current column's series. The row count grows by one only when
    // the add did not already change it.
    if (ReadOnly() || (!FAllowInsertSeries && !FAllowAppend) || FGrid3DMode) return;
    TChartSeries* s = CurrentColumnSeries();
    if (!s) return;
    const int rows = RowCount();
    s->AddNull(String());
    if (RowCount() == rows) SetRowCount(rows + 1);
    SetRow(RowCount() - 1);
}

void TCustomChartGrid::Insert() {
    if (ReadOnly() || ShownCount() == 0) return;
    bool hadPoints = false;
    const int rows = RowCount();
    for (int i = 0; i < ShownCount(); ++i) {
        TChartSeries* s = Shown(i);
        hadPoints = s->Count() > 0;
        // Each shown series gets a null point at X equal to its count; hadPoints ends as the last
        // shown series' state.
        s->AddNullXY(s->Count(), 0);
    }
    if (hadPoints && RowCount() == rows) SetRowCount(rows + 1);
    SetRow(RowCount() - 1);
}

void TCustomChartGrid::Delete() {
    if (ReadOnly()) return;
    // Removes point p from every shown series that has it, and renumbers X for series whose first
    // list is hidden. At least one data row is kept.
    const int p = Row() - FirstRowNum();
    for (int i = 0; i < ShownCount(); ++i) {
        TChartSeries* s = Shown(i);
        if (p >= 0 && p < s->Count()) s->Delete(p);
        if (!IHasNo[std::size_t(i)]) s->XValues()->FillSequence();
    }
    if (RowCount() - FirstRowNum() > 1)
        SetRowCount(RowCount() - 1);
    else
        Invalidate();
    NotifyChange();
}

// ---- keys and mouse --------------------------------------------------------------------------

void TCustomChartGrid::KeyDown(Word& Key, TShiftState Shift) {
    // Ctrl combinations go straight to the grid.
    if (Shift.Contains(ssCtrl)) {
        TCustomGrid::KeyDown(Key, Shift);
        return;
    }
    const bool lastCol = Col() == ColCount() - 1, lastRow = Row() == RowCount() - 1;
    switch (Key) {
    case VK_RETURN:
    case VK_SPACE:
        if (Col() == ColorsColumn()) {
            ChangeColor();
            return;
        }
        break;
    case VK_ESCAPE:
        StopEditing(true);
        return;
    case VK_LEFT:
        // Left in the last column removes the chart's last series when it has no points, with
        // auto-repaint off while it is freed.
        if (lastCol && FAllowInsertSeries && FChart && FChart->SeriesCount() > 0) {
            TChartSeries* s = FChart->Series(FChart->SeriesCount() - 1);
            if (s->Count() == 0) {
                FChart->SetAutoRepaint(false);
                FreeObject(s);
                FChart->SetAutoRepaint(true);
                FChart->Invalidate();
                return;
            }
        }
        break;
    case VK_UP:
        if (lastRow && !EditorMode()) {
            TChartSeries* s = CurrentColumnSeries();
            const int p = Row() - FirstRowNum();
            // Up on a last row that holds only a null point with no label removes that point.
            if (s && p >= 0 && p < s->Count() && s->IsNull(p) && s->XLabel(p).isEmpty()) {
                // An empty last row goes again.
                s->Delete(p);
                if (RowCount() - FirstRowNum() > 1) SetRowCount(RowCount() - 1);
                return;
            }
        }
        break;
    case VK_RIGHT:
        // Right in the last column adds a series of the same class as the chart's last one.
        if (lastCol && FAllowInsertSeries && FChart && FChart->SeriesCount() > 0) {
            TChartSeries* last = FChart->Series(FChart->SeriesCount() - 1);
            TComponent* owner = FChart->Owner() ? FChart->Owner() : FChart;
            auto* s = static_cast<TChartSeries*>(last->ClassType()->CreateComponent(owner));
            if (s) {
                s->SetName(TeeGetUniqueName(owner, QStringLiteral("Series")));
                FChart->AddSeries(s);
            }
        }
        break;
    case VK_DOWN:
        if (lastRow) {
            AppendRow();
            return;
        }
        break;
    case VK_INSERT:
        Insert();
        return;
    case VK_DELETE:
        // Delete clears the text in the editor; it never removes a row.
        if (!EditorMode()) SetEditorMode(true);
        break;
    case VK_F2:
        if (Col() == ColorsColumn())
            ChangeColor();
        else
            StartEditing();
        return;
    default:
        break;
    }
    TCustomGrid::KeyDown(Key, Shift);
}

void TCustomChartGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomGrid::MouseDown(Button, Shift, X, Y);
    TChartSeries* symbol = nullptr;
    // A left click on a value column's header toggles between selecting all its data rows and only
    // the current cell; clicks on a series symbol are left out.
    if (GridState() == gsNormal && Button == mbLeft && !AtSeriesColor(symbol)) {
        const TGridCoord c = MouseCoord(X, Y);
        if (c.Y >= 0 && c.Y < FirstRowNum() && c.X > FixedCols() - 1 && c.X >= FixedCols() &&
            RowCount() > FirstRowNum()) {
            const TGridRect all{c.X, FirstRowNum(), c.X, RowCount() - 1};
            if (Selection() == all)
                SetSelection(TGridRect{c.X, Row(), c.X, Row()});
            else
                SetSelection(all);
        }
    }
    if (INavigator) INavigator->EnableButtons();
}

void TCustomChartGrid::MouseMove(TShiftState Shift, int X, int Y) {
    if (!ReadOnly()) {
        TCursor cursor = crDefault;
        const TGridCoord c = MouseCoord(X, Y);
        if (FColors) {
            TColor color = clNone;
            // The hand cursor shows over colour cells whose colour is anything but clTeeColor, or
            // over a clickable series symbol in row 0.
            if (c.X >= 0 && GetSeriesColor(color, c.X, c.Y) && color != clTeeColor) cursor = crHandPoint;
        } else if (FSeriesSymbolClickable && c.Y == 0 && c.X > 0) {
            const TRect r = CellRect(c.X, 0);
            if (GetSeries(c.X) && SymbolRect(r).Contains(Point(X, Y))) cursor = crHandPoint;
        }
        SetCursor(cursor);
    }
    TCustomGrid::MouseMove(Shift, X, Y);
}

void TCustomChartGrid::DblClick() {
    if (PressOnBar()) return;
    TChartSeries* s = nullptr;
    if (!ReadOnly() && Col() == ColorsColumn()) {
        ChangeColor();
    } else if (FSeriesSymbolClickable && AtSeriesColor(s)) {
        TColor color = s->SeriesColor();
        // The dialog may let other code run; the colour is applied only if the series still exists
        // afterwards.
        const TComponentWatch watch{s};
        if (EditColorDialog(this, color) && watch.Alive(s)) s->SetSeriesColor(color);
    } else {
        TCustomGrid::DblClick();
    }
}

// ---- colours ---------------------------------------------------------------------------------

TChartSeries* TCustomChartGrid::GetSeriesColor(TColor& AColor) {
    return GetSeriesColor(AColor, Col(), Row());
}

TChartSeries* TCustomChartGrid::GetSeriesColor(TColor& AColor, int ACol, int ARow) {
    AColor = NullColor;
    // Only data rows of the colour column have a colour; it is read from the first value column's
    // series.
    if (ACol != ColorsColumn() || ARow < FirstRowNum()) return nullptr;
    // The colours are those of the first series' points.
    TChartSeries* s = GetSeries(FirstValueColumn());
    const int p = ARow - FirstRowNum();
    if (!s || p >= s->Count()) return nullptr;
    AColor = s->InternalColor(p);
    return s;
}

void TCustomChartGrid::ChangeColor(TChartSeries* ASeries, TColor AColor) {
    // The point is taken from the current row, so callers work on the selected cell.
    ASeries->SetValueColor(Row() - FirstRowNum(), AColor);
    ASeries->SetManualData(true);
    InvalidateCell(Col(), Row());
    OnChangeColor.FireOrStop(this, this);
}

void TCustomChartGrid::ChangeColor(TColor AColor) {
    TColor old = clNone;
    if (TChartSeries* s = GetSeriesColor(old)) ChangeColor(s, AColor);
}

void TCustomChartGrid::ChangeColor() {
    TColor color = clNone;
    if (TChartSeries* s = GetSeriesColor(color)) {
        // A default or null point opens the dialog with the series colour.
        if (color == clTeeColor || color == NullColor) color = s->SeriesColor();
        const TComponentWatch watch{s, this};
        if (EditColorDialog(this, color) && watch.Alive(s) && watch.Alive(this)) ChangeColor(s, color);
        return;
    }
    // With no point under the cell, and inserting allowed, a colour is chosen, then a bar series
    // is added and padded to the current row, and that point takes the colour.
    if (!FAllowInsertSeries || !FChart) return;
    color = clWhite;
    const TComponentWatch watch{this};
    // The chart may also go while the colour dialog shows (FChart then is cleared).
    if (!EditColorDialog(this, color) || !watch.Alive(this) || !FChart) return;
    TChartSeries* s = AddBarSeries();
    const int p = Row() - FirstRowNum();
    while (s->Count() <= p)
        s->AddNull(String());
    RecalcDimensions();
    ChangeColor(s, color);
    Invalidate();
}

bool TCustomChartGrid::AtSeriesColor(TChartSeries*& ASeries) {
    ASeries = nullptr;
    // Reads the current mouse position, not an event's; no window handle gives false.
    if (!HandleAllocated()) return false;
    const TPoint p = ScreenToClient(Mouse->CursorPos());
    const TGridCoord c = MouseCoord(p.X, p.Y);
    if (c.Y != 0 || c.X <= 0) return false;
    TChartSeries* s = GetSeries(c.X);
    if (!s || !SymbolRect(CellRect(c.X, 0)).Contains(p)) return false;
    ASeries = s;
    return true;
}

// ---- drawing ---------------------------------------------------------------------------------

void TCustomChartGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
    TCustomGrid::DrawCell(ACol, ARow, ARect, AState);
    if (!FChart && !FSeries) return;
    TCanvas* canvas = Canvas();
    const int firstValue = FGrid3DMode ? 1 : FirstValueColumn();
    if (ARow == 0 && ACol >= firstValue) {
        int list = 0;
        TChartSeries* s = GetSeries(ACol, list);
        if (!s) return;
        canvas->Brush()->SetStyle(bsClear);
        // A single series without fields shows its value list's name in the top row.
        if (FSeries && !FShowFields) {
            canvas->Font()->SetColor(Font()->Color());
            canvas->TextOut(ARect.Left + 18, ARect.Top + 4, s->ValuesList()->Get(list)->Name());
            return;
        }
        // The series' symbol and title over its first column.
        if (ACol > firstValue && GetSeries(ACol - 1) == s) return;
        if (FGrid3DMode && ACol != 1) return;
        const TRect symbol = SymbolRect(ARect);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Pen()->SetColor(clBlack);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(s->SeriesColor());
        canvas->Rectangle(symbol.Left, symbol.Top, symbol.Right, symbol.Bottom);
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetStyle(psSolid);
        canvas->Font()->SetColor(Font()->Color());
        canvas->TextOut(ARect.Left + 18, ARect.Top + 4, OneLineTitle(s));
        return;
    }
    if (ACol == 0 || (FShowFields && ARow == 1)) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(FixedColor());
        canvas->FillRect(ARect);
    }
    canvas->Font()->SetColor(Font()->Color());
    if (ACol == ColorsColumn() && ACol > 0) {
        if (ARow == FirstRowNum() - 1) {
            canvas->Brush()->SetStyle(bsClear);
            canvas->TextOut(ARect.Left + 2, ARect.Top + 4, TeeMsg_Colors);
        } else if (ARow >= FirstRowNum()) {
            TColor color = NullColor;
            TChartSeries* s = GetSeriesColor(color, ACol, ARow);
            if (s && color == clTeeColor) color = s->SeriesColor();
            canvas->Brush()->SetStyle(bsSolid);
            // Null points show the grid's background colour.
            canvas->Brush()->SetColor(color == NullColor ? Color() : color);
            canvas->FillRect(ARect);
        }
        return;
    }
    canvas->Brush()->SetStyle(bsClear);
    const String text = GetEditText(ACol, ARow);
    if (ACol == LabelsColumn() && ACol > 0) {
        canvas->TextOut(ARect.Left + 2, ARect.Top + 3, text);
        return;
    }
    // Texts are right-aligned 2 pixels from the edge, 4 pixels down in the top header cell and 2
    // elsewhere.
    const int top = ACol == 0 && ARow == 0 ? ARect.Top + 4 : ARect.Top + 2;
    canvas->TextOut(ARect.Right - 2 - canvas->TextWidth(text), top, text);
}
