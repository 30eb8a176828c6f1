// The legend: item count and texts by style, the layout along an edge of the chart, the
// drawing of frame, title, symbols, texts, check boxes and dividing lines, clicks and check
// boxes, and the published properties.
#include "chart/engine/chart/ChartLegend.h"

#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/panel/HtmlText.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/List.h"
#include "platform/classes/StringList.h"
#include "platform/classes/TypInfo.h"
#include "platform/rtl/ResStrings.h"
#include "platform/rtl/SysMath.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

// Registers the legend's enum, event and class types, then implements the legend's symbol, item
// cache, title and the legend itself. DrawLegend drives each paint: it fixes the effective style,
// counts items, measures texts through SplitTexts, places ShapeBounds along an edge or at a custom
// position, draws the frame and title, calls DrawItem for each listed slot, and may shrink the
// chart's ChartRect. The layout is kept in I-prefixed fields, NumRows, NumCols and ColumnWidths,
// which DrawItem and Clicked read, so both depend on a prior DrawLegend. TLegendItems caches each
// drawn text and symbol rectangle; once a program sets a text, Custom makes the cached texts
// replace the formatted ones. Changes to the owned symbol and title sub-objects lead to a repaint.
ORVO_IMPLEMENT_ENUM_TYPE(TLegendAlignment, "laLeft", "laRight", "laTop", "laBottom")
ORVO_IMPLEMENT_ENUM_TYPE(TCheckBoxesStyle, "cbsCheck", "cbsRadio")
ORVO_IMPLEMENT_ENUM_TYPE(TLegendStyle, "lsAuto", "lsSeries", "lsValues", "lsLastValues", "lsSeriesGroups")
ORVO_IMPLEMENT_ENUM_TYPE(TLegendSymbolPosition, "spLeft", "spRight")
ORVO_IMPLEMENT_ENUM_TYPE(TLegendSymbolSize, "lcsPercent", "lcsPixels")
ORVO_IMPLEMENT_EVENT_TYPE(TLegendCalcSize)
ORVO_IMPLEMENT_EVENT_TYPE(TSymbolDrawEvent)
ORVO_IMPLEMENT_CLASS(TChartLegendGradient, TTeeGradient)
ORVO_IMPLEMENT_CLASS(TLegendSymbol, TPersistent)
ORVO_IMPLEMENT_CLASS(TLegendItem, TPersistent)
ORVO_IMPLEMENT_CLASS(TLegendItems, TObject)
ORVO_IMPLEMENT_CLASS(TLegendTitle, TTeeShape)
ORVO_IMPLEMENT_CLASS(TCustomChartLegend, TTeeCustomShapePosition)
ORVO_IMPLEMENT_CLASS(TChartLegend, TCustomChartLegend)

TChartLegendGradient::TChartLegendGradient() {
    // Defaults for the gradient class that GetGradientClass hands to the legend in place of a
    // plain gradient.
    SetDirection(gdRightLeft);
    SetEndColor(clWhite);
    SetStartColor(clSilver);
}

// ---- TLegendSymbol ---------------------------------------------------------------------------

TLegendSymbol::TLegendSymbol(TCustomChartLegend* ALegend) : FLegend(ALegend) {
    // One handler serves the gradient, pen and shadow, so a change to any of them repaints the
    // owning legend through Changed.
    const TNotifyEvent changed(this, &TLegendSymbol::Changed);
    FGradient = new TTeeGradient(changed);
    FPen = new TChartPen(changed);
    FShadow = new TTeeShadow(changed);
    // The shadow starts black with size 3 but hidden, and DefaultVisible is set to match that
    // hidden start.
    FShadow->InitValues(clBlack, 3);
    FShadow->SetVisible(false);
    FShadow->DefaultVisible = false;
}

// The symbol creates these three objects in its constructor and frees them here.
TLegendSymbol::~TLegendSymbol() {
    delete FGradient;
    delete FPen;
    delete FShadow;
}

// With no legend attached, a change is stored but nothing is repainted.
void TLegendSymbol::Changed(TObject*) {
    if (FLegend) FLegend->Repaint();
}

// A source of another class goes to the base Assign. For a symbol, the sub-objects are copied by
// Assign into this symbol's own instances, so each symbol keeps its own. OnDraw and CalcItemHeight
// are not copied.
void TLegendSymbol::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TLegendSymbol*>(Source);
    if (!s) {
        TPersistent::Assign(Source);
        return;
    }
    FContinuous = s->FContinuous;
    FDefaultPen = s->FDefaultPen;
    FGradient->Assign(s->FGradient);
    FPen->Assign(s->FPen);
    FPosition = s->FPosition;
    FShadow->Assign(s->FShadow);
    FSquared = s->FSquared;
    FVisible = s->FVisible;
    FWidth = s->FWidth;
    FWidthUnits = s->FWidthUnits;
}

// Gives the symbol width in pixels. A hidden symbol gives 0. Squared gives the item height less 5.
// Pixel units give the stored width. Otherwise the width is a percentage of the given text width:
// Width 20 on a width of 150 gives Round(150 * 20 * 0.01) = 30.
int TLegendSymbol::CalcWidth(int Width) const {
    if (!FVisible) return 0;
    if (FSquared) return (CalcItemHeight ? CalcItemHeight() : 0) - 5;
    if (FWidthUnits == lcsPixels) return FWidth;
    // In floating point: both may be near the int limit.
    return CheckedInt(Round(double(Width) * FWidth * 0.01));
}

// Draws the shadow first so that it lies beneath the box. The symbol's own pen replaces the canvas
// pen unless DefaultPen is set. A visible gradient ends in the item colour and then clears the
// brush, so the rectangle after it only outlines. When there is no pen but there is a brush, the
// rectangle is widened by one pixel right and down. When both pen and brush are clear, no
// rectangle is drawn.
void TLegendSymbol::Draw(TColor Color, const TRect& Rect) {
    TCustomChart* chart = FLegend ? FLegend->Chart() : nullptr;
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    if (FShadow->Visible() && FShadow->Size() != 0) FShadow->Draw(canvas, Rect);
    if (!FDefaultPen) canvas->AssignVisiblePen(FPen);
    if (FGradient->Visible()) {
        FGradient->SetEndColor(Color);
        FGradient->Draw(static_cast<TTeeCanvas*>(canvas), Rect);
        canvas->Brush()->SetStyle(bsClear);
    } else {
        canvas->Brush()->SetColor(Color);
    }
    if (canvas->Pen()->Style() != psClear)
        canvas->Rectangle(Rect);
    else if (canvas->Brush()->Style() != bsClear)
        canvas->Rectangle(Rect.Left, Rect.Top, Rect.Right + 1, Rect.Bottom + 1);
}

void TLegendSymbol::SetContinuous(bool Value) {
    Store(FContinuous, Value);
}
void TLegendSymbol::SetDefaultPen(bool Value) {
    Store(FDefaultPen, Value);
}
// Setters for sub-objects copy the given object into the owned instance; the passed object stays
// with the caller.
void TLegendSymbol::SetGradient(TTeeGradient* Value) {
    FGradient->Assign(Value);
}
void TLegendSymbol::SetPen(TChartPen* Value) {
    FPen->Assign(Value);
}
void TLegendSymbol::SetPosition(TLegendSymbolPosition Value) {
    Store(FPosition, Value);
}
void TLegendSymbol::SetShadow(TTeeShadow* Value) {
    FShadow->Assign(Value);
}
void TLegendSymbol::SetSquared(bool Value) {
    Store(FSquared, Value);
}
void TLegendSymbol::SetVisible(bool Value) {
    Store(FVisible, Value);
}
// The width is held within the pixel limit whether it is read as pixels or as a percentage.
void TLegendSymbol::SetWidth(int Value) {
    Store(FWidth, ClampPx(Value));
}
void TLegendSymbol::SetWidthUnits(TLegendSymbolSize Value) {
    Store(FWidthUnits, Value);
}

// ---- items -----------------------------------------------------------------------------------

void TLegendItem::SetText(const String& Value) {
    // Setting an unchanged text returns early and does not mark the collection custom. Any real
    // change sets Custom for the whole collection, so SplitTexts and DrawItem use the stored texts
    // instead of the formatted ones until Clear.
    if (FText == Value) return;
    FText = Value;
    if (FOwner) {
        FOwner->Custom = true;
        if (FOwner->FLegend) FOwner->FLegend->Repaint();
    }
}

// The second column follows the same rule as SetText: any change marks the whole collection
// Custom.
void TLegendItem::SetText2(const String& Value) {
    if (FText2 == Value) return;
    FText2 = Value;
    if (FOwner) {
        FOwner->Custom = true;
        if (FOwner->FLegend) FOwner->FLegend->Repaint();
    }
}

TLegendItems::~TLegendItems() {
    FreeItems();
}

// Deletes every item and empties the list but leaves Custom as it was; only Clear also resets
// Custom.
void TLegendItems::FreeItems() {
    for (TLegendItem* item : FItems)
        delete item;
    FItems.clear();
}

// Grows the list on demand. Asking for index 3 in an empty collection creates items 0 to 3 and
// returns the last one, so any non-negative index yields an item. A negative index is reported
// through TList::Error.
TLegendItem* TLegendItems::Items(int Index) {
    if (Index < 0) TList::Error(LoadResString(&SListIndexError), Index);
    while (Count() <= Index)
        FItems.push_back(new TLegendItem(this));
    return FItems[size_t(Index)];
}

// Returns the legend to formatted texts: the items are freed, Custom is reset and the legend
// repaints.
void TLegendItems::Clear() {
    FreeItems();
    Custom = false;
    if (FLegend) FLegend->Repaint();
}

// ---- TLegendTitle ----------------------------------------------------------------------------

TLegendTitle::TLegendTitle(TCustomTeePanel* Chart) : TTeeShape(Chart) {
    FText = new TStringList();
    // Edits to the title's string list are routed to TextChanged.
    FText->OnChange = TNotifyEvent(this, &TLegendTitle::TextChanged);
    // The title defaults to transparent with a bold font; DefaultTransparent and IDefStyle record
    // those same values as the defaults.
    SetTransparent(true);
    DefaultTransparent = true;
    Font()->SetStyle(TFontStyles() << fsBold);
    Font()->IDefStyle = TFontStyles() << fsBold;
    Shadow()->InitValues(clSilver, 2);
}

TLegendTitle::~TLegendTitle() {
    delete FText;
}

// Title fields are copied first, and the base Assign then copies the shape properties; a source
// that is not a title goes straight to the base.
void TLegendTitle::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TLegendTitle*>(Source)) {
        FText->Assign(s->FText);
        FTextAlign = s->FTextAlign;
    }
    TTeeShape::Assign(Source);
}

TStrings* TLegendTitle::Text() const {
    return FText;
}

void TLegendTitle::SetText(TStrings* Value) {
    FText->Assign(Value);
}

void TLegendTitle::SetTextAlignment(TAlignment Value) {
    SetAndRepaint(FTextAlign, Value);
}

// Caption reads only the first line, and an empty list gives an empty string. SetCaption replaces
// the whole text.
String TLegendTitle::Caption() const {
    return FText->Count() > 0 ? FText->Strings(0) : String();
}

void TLegendTitle::SetCaption(const String& Value) {
    FText->SetText(Value);
}

// One "W" text height per line in the title font, so 2 lines at 16 pixels give 32. The font is
// assigned first because the canvas is shared with the legend.
int TLegendTitle::CalcHeight() {
    if (!FParent) return 0;
    TCanvas3D* canvas = FParent->Canvas();
    canvas->AssignFont(Font());
    return FText->Count() * canvas->TextHeight(QStringLiteral("W"));
}

// Gives the widest line plus 8. DrawLegend takes this as a lower bound on the legend width so the
// title fits.
int TLegendTitle::TotalWidth() {
    if (!FParent) return 0;
    TCanvas3D* canvas = FParent->Canvas();
    canvas->AssignFont(Font());
    int w = 0;
    for (int i = 0; i < FText->Count(); ++i)
        w = std::max(w, canvas->TextWidth(FText->Strings(i)));
    return w + 8;
}

void TLegendTitle::DrawText() {
    if (!FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    Draw();
    canvas->AssignFont(Font());
    canvas->SetBackMode(cbmTransparent);
    canvas->SetTextAlign(TA_LEFT | TA_TOP);
    const int h = canvas->TextHeight(QStringLiteral("W"));
    for (int i = 0; i < FText->Count(); ++i) {
        const String& line = FText->Strings(i);
        int x = ShapeBounds.Left + 4;
        if (FTextAlign == taRightJustify)
            x = ShapeBounds.Right - 4 - canvas->TextWidth(line);
        else if (FTextAlign == taCenter)
            x = (ShapeBounds.Left + ShapeBounds.Right - canvas->TextWidth(line)) / 2;
        canvas->TextOut(x, ShapeBounds.Top + i * h, line);
    }
}

// ---- TCustomChartLegend: settings -----------------------------------------------------------

TCustomChartLegend::TCustomChartLegend(TCustomTeePanel* Chart) : TTeeCustomShapePosition(Chart) {
    // The symbol gets a callback to this legend's item height, which CalcWidth uses for Squared
    // symbols.
    FSymbol = new TLegendSymbol(this);
    FSymbol->CalcItemHeight = [this] { return CalcItemHeight(); };
    // The dividing lines share the legend's change event, so editing them repaints the legend.
    FDividingLines = new TChartHiddenPen(changedEvent());
    FTitle = new TLegendTitle(Chart);
    FItems = new TLegendItems(this);
}

TCustomChartLegend::~TCustomChartLegend() {
    delete FItems;
    delete FTitle;
    delete FSymbol;
    delete FDividingLines;
}

// Gives null when the parent is not a TCustomChart; most methods below then return early with an
// empty result.
TCustomChart* TCustomChartLegend::Chart() const {
    return dynamic_cast<TCustomChart*>(FParent);
}

TClass TCustomChartLegend::GetGradientClass() const {
    return TChartLegendGradient::StaticClass();
}

// Copies every legend setting, with the symbol, title and dividing lines copied into their owned
// objects. FSeries, the items and OnCalcSize are not copied. The base Assign runs afterwards for
// the shape properties.
void TCustomChartLegend::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TCustomChartLegend*>(Source)) {
        FAlignment = s->FAlignment;
        FCheckBoxes = s->FCheckBoxes;
        FCheckBoxesStyle = s->FCheckBoxesStyle;
        FCurrentPage = s->FCurrentPage;
        FDividingLines->Assign(s->FDividingLines);
        FFirstValue = s->FFirstValue;
        FFontSeriesColor = s->FFontSeriesColor;
        FHorizMargin = s->FHorizMargin;
        FInverted = s->FInverted;
        FLeftPercent = s->FLeftPercent;
        FLegendStyle = s->FLegendStyle;
        FMaxNumRows = s->FMaxNumRows;
        FPosUnits = s->FPosUnits;
        FResizeChart = s->FResizeChart;
        FSymbol->Assign(s->FSymbol);
        FTextStyle = s->FTextStyle;
        FTitle->Assign(s->FTitle);
        FTopLeftPos = s->FTopLeftPos;
        FTopPercent = s->FTopPercent;
        FVertMargin = s->FVertMargin;
        FVertSpacing = s->FVertSpacing;
    }
    TTeeCustomShapePosition::Assign(Source);
}

void TCustomChartLegend::SetAlignment(TLegendAlignment Value) {
    Store(FAlignment, Value);
}
void TCustomChartLegend::SetCheckBoxes(bool Value) {
    Store(FCheckBoxes, Value);
}

// The style is stored before anything else. Switching to radio keeps only the first series that is
// both listed in the legend and active, and deactivates every later one. For example, with A
// inactive and B and C active, C is switched off and B stays on. Choosing cbsCheck changes no
// series.
void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle Value) {
    Store(FCheckBoxesStyle, Value);
    TCustomChart* chart = Chart();
    if (Value != cbsRadio || !chart) return;
    bool found = false;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->GetSeries(i);
        if (!s->ShowInLegend() || !s->Active()) continue;
        if (found) s->SetActive(false);
        found = true;
    }
}

// ColorWidth forwards to the symbol width, so the published ColorWidth and Symbol.Width are one
// value.
int TCustomChartLegend::ColorWidth() const {
    return FSymbol->Width();
}
void TCustomChartLegend::SetColorWidth(int Value) {
    FSymbol->SetWidth(Value);
}
void TCustomChartLegend::SetCurrentPage(bool Value) {
    Store(FCurrentPage, Value);
}
void TCustomChartLegend::SetDividingLines(TChartHiddenPen* Value) {
    FDividingLines->Assign(Value);
}

// A negative first value throws before anything is stored.
void TCustomChartLegend::SetFirstValue(int Value) {
    if (Value < 0) throw LegendException(TeeMsg_LegendFirstValue);
    Store(FFirstValue, Value);
}

void TCustomChartLegend::SetFontSeriesColor(bool Value) {
    Store(FFontSeriesColor, Value);
}
// Margins, spacings and positions are held within the pixel limit, so that the legend's
// layout stays within int.
void TCustomChartLegend::SetHorizMargin(int Value) {
    Store(FHorizMargin, ClampPx(Value));
}
void TCustomChartLegend::SetInverted(bool Value) {
    Store(FInverted, Value);
}
void TCustomChartLegend::SetLeftPercent(int Value) {
    Store(FLeftPercent, ClampPx(Value));
}
// Recomputes the effective style immediately, so InternalLegendStyle matches the new setting.
void TCustomChartLegend::SetLegendStyle(TLegendStyle Value) {
    Store(FLegendStyle, Value);
    CalcLegendStyle();
}
// MaxNumRows is not clamped. It caps the row count only in the horizontal layout.
void TCustomChartLegend::SetMaxNumRows(int Value) {
    Store(FMaxNumRows, Value);
}
void TCustomChartLegend::SetPositionUnits(TTeeUnits Value) {
    Store(FPosUnits, Value);
}
void TCustomChartLegend::SetResizeChart(bool Value) {
    Store(FResizeChart, Value);
}
// The series is only pointed to, not owned; GetLegendSeries checks that it is still in the chart
// before using it.
void TCustomChartLegend::SetSeries(TChartSeries* Value) {
    FSeries = Value;
    Repaint();
}
void TCustomChartLegend::SetSymbol(TLegendSymbol* Value) {
    FSymbol->Assign(Value);
}
void TCustomChartLegend::SetTextStyle(TLegendTextStyle Value) {
    Store(FTextStyle, Value);
}
void TCustomChartLegend::SetTitle(TLegendTitle* Value) {
    FTitle->Assign(Value);
}
void TCustomChartLegend::SetTopPos(int Value) {
    Store(FTopLeftPos, ClampPx(Value));
}
void TCustomChartLegend::SetTopPercent(int Value) {
    Store(FTopPercent, ClampPx(Value));
}
void TCustomChartLegend::SetVertMargin(int Value) {
    Store(FVertMargin, ClampPx(Value));
}
void TCustomChartLegend::SetVertSpacing(int Value) {
    Store(FVertSpacing, ClampPx(Value));
}

// ---- TCustomChartLegend: what is listed ------------------------------------------------------

namespace {
// The chart's series group at Index, or null outside the collection.
TSeriesGroup* GroupAt(TCustomChart* Chart, int Index) {
    TSeriesGroups* groups = Chart->SeriesGroups();
    return Index >= 0 && Index < groups->Count() ? groups->Get(Index) : nullptr;
}
} // namespace

// An explicit style always wins. Auto picks lsSeries when check boxes are on, and otherwise
// lsSeries only when at least 2 series are active. For example, Auto with no check boxes and 1
// active series gives lsValues. The result is cached in InternalLegendStyle, which CountItems,
// DrawItem and DoMouseDown read.
TLegendStyle TCustomChartLegend::CalcLegendStyle() {
    if (FLegendStyle != lsAuto)
        InternalLegendStyle = FLegendStyle;
    else if (FCheckBoxes)
        InternalLegendStyle = lsSeries;
    else {
        TCustomChart* chart = Chart();
        InternalLegendStyle = chart && chart->CountActiveSeries() >= 2 ? lsSeries : lsValues;
    }
    return InternalLegendStyle;
}

bool TCustomChartLegend::HasCheckBoxes() {
    // Check boxes count only when the style is not lsValues. Calling CalcLegendStyle here also
    // refreshes InternalLegendStyle.
    return FCheckBoxes && CalcLegendStyle() != lsValues;
}

bool TCustomChartLegend::ShouldDraw() {
    TCustomChart* chart = Chart();
    // With check boxes, the legend is drawn even when no series is active, so the boxes of
    // inactive series still show.
    return Visible() && chart && (HasCheckBoxes() || chart->CountActiveSeries() > 0);
}

TChartSeries* TCustomChartLegend::GetLegendSeries() {
    TCustomChart* chart = Chart();
    if (!chart) return nullptr;
    // A series set by the program counts only while it is still in the chart.
    if (FSeries && chart->SeriesList()->IndexOf(FSeries) >= 0) return FSeries;
    // Fallback order: first an active series shown in the legend; failing that, the first active
    // series even if it is hidden from the legend; null when none is active.
    TChartSeries* firstActive = nullptr;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->GetSeries(i);
        if (!s->Active()) continue;
        if (!firstActive) firstActive = s;
        if (s->ShowInLegend()) return s;
    }
    return firstActive;
}

// Passes !HasCheckBoxes, so the lookup follows the same check-box rule as CountItems.
TChartSeries* TCustomChartLegend::LegendSeriesAt(int Index) {
    TCustomChart* chart = Chart();
    return chart ? chart->SeriesLegend(Index, !HasCheckBoxes()) : nullptr;
}

// Counts by InternalLegendStyle, which must be computed beforehand; DrawLegend does this first.
// Series styles count series shown in the legend, and include inactive ones when there are check
// boxes. lsValues counts the legend series' items, and lsSeriesGroups counts the groups.
int TCustomChartLegend::CountItems() {
    TCustomChart* chart = Chart();
    if (!chart) return 0;
    int n = 0;
    switch (InternalLegendStyle) {
    case lsSeries:
    case lsLastValues: {
        const bool all = HasCheckBoxes();
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            TChartSeries* s = chart->GetSeries(i);
            if (s->ShowInLegend() && (all || s->Active())) ++n;
        }
        break;
    }
    case lsValues: {
        TChartSeries* s = GetLegendSeries();
        if (s && s->ShowInLegend()) n = s->CountLegendItems();
        break;
    }
    case lsSeriesGroups:
        n = chart->SeriesGroups()->Count();
        break;
    default:
        return 0;
    }
    // Items before IFirst are not counted, and the count never drops below 0: 12 points with
    // IFirst 5 give 7, and with IFirst 20 give 0.
    return std::max(0, n - IFirst);
}

// A null series or index -1 gives an empty text. Line separators become spaces so that the text
// stays on one row.
String TCustomChartLegend::FormattedValue(TChartSeries* ASeries, int ValueIndex) {
    if (!ASeries || ValueIndex == -1) return String();
    String text = ASeries->LegendString(ValueIndex, FTextStyle);
    text.replace(QChar(TeeLineSeparator), QLatin1Char(' '));
    return text;
}

// Formats the text of item Index for the current style. lsLastValues shows the last legend item of
// the series listed at Index.
String TCustomChartLegend::FormattedLegend(int Index) {
    TCustomChart* chart = Chart();
    if (!chart) return String();
    switch (CalcLegendStyle()) {
    case lsSeries:
        return chart->SeriesTitleLegend(Index, !HasCheckBoxes());
    case lsValues:
        return chart->FormattedValueLegend(GetLegendSeries(), Index);
    case lsLastValues: {
        TChartSeries* s = LegendSeriesAt(Index);
        return s ? chart->FormattedValueLegend(s, s->CountLegendItems() - 1) : String();
    }
    case lsSeriesGroups: {
        TSeriesGroup* group = GroupAt(chart, Index);
        return group ? group->Name() : String();
    }
    default:
        return String();
    }
}

// Starts from the "W" height in the legend font, raised to at least 17 with check boxes, plus
// VertSpacing, plus the dividing-line width in a vertical legend. For example, 13 with check boxes
// gives 17, VertSpacing 2 makes 19, and a 1-pixel line makes 20.
int TCustomChartLegend::CalcItemHeight() {
    TCustomChart* chart = Chart();
    if (!chart) return 1;
    TCanvas3D* canvas = chart->Canvas();
    canvas->AssignFont(Font());
    int h = canvas->TextHeight(QStringLiteral("W"));
    if (HasCheckBoxes()) h = std::max(17, h);
    h += FVertSpacing;
    if (Vertical() && FDividingLines->Visible()) h += FDividingLines->Width();
    // Rows are counted by dividing by this height.
    return std::max(1, h);
}

// The first row starts below the title height plus 2, and further below by the title shadow when
// the title is opaque. It reads IDrawTitle, which DrawLegend sets.
int TCustomChartLegend::FirstItemTop() {
    int top = ShapeBounds.Top;
    if (IDrawTitle) {
        top += FTitle->Height() + 2;
        if (!FTitle->Transparent() && FTitle->Shadow()->Visible())
            top += std::abs(FTitle->Shadow()->VertSize());
    }
    return top;
}

void TCustomChartLegend::PrepareSymbolPen() {
    // Hands the symbol pen to the chart as LegendPen; null when DefaultPen is set.
    if (TCustomChart* chart = Chart()) chart->LegendPen = FSymbol->DefaultPen() ? nullptr : FSymbol->Pen();
}

// ---- TCustomChartLegend: layout and drawing --------------------------------------------------

void TCustomChartLegend::SplitTexts() {
    // Fills ITexts for IFirst to ILastValue, splitting each text at TeeColumnSeparator into at
    // most two columns; further pieces are dropped. It needs IFirst, ILastValue and IBlank set
    // first, as DrawLegend does.
    TCustomChart* chart = Chart();
    TCanvas3D* canvas = chart->Canvas();
    const int count = ILastValue - IFirst + 1;
    // A negative count, which occurs when no items are listed, leaves ITexts empty.
    ITexts.assign(size_t(std::max(0, count)), {});
    const bool html = TextFormat() == ttfHtml;
    // With HTML text, widths are measured by HtmlTextExtent, so the markup does not count toward a
    // width.
    auto width = [&](const String& s) { return html ? HtmlTextExtent(canvas, s).cx : canvas->TextWidth(s); };
    if (ColumnWidthAuto) ColumnWidths = {0, 0};
    for (int k = 0; k < count; ++k) {
        const int index = IFirst + k;
        std::array<String, 2>& texts = ITexts[size_t(k)];
        // A custom text is used only where an item exists for the index; indexes past the item
        // count fall back to formatted texts.
        if (FItems->Custom && index < FItems->Count()) {
            texts = {FItems->Items(index)->Text(), FItems->Items(index)->Text2()};
        } else {
            // A legend of a series' own (a pie's other slice) formats its items itself.
            const String text =
                this == chart->Legend() ? chart->FormattedLegend(index) : FormattedLegend(index);
            const QStringList pieces = text.split(TeeColumnSeparator);
            for (int c = 0; c < 2 && c < pieces.size(); ++c)
                texts[size_t(c)] = pieces[c];
        }
        // With ColumnWidthAuto, each column's width becomes its widest text among the listed
        // items.
        if (ColumnWidthAuto)
            for (size_t c = 0; c < 2; ++c)
                ColumnWidths[c] = std::max(ColumnWidths[c], width(texts[c]));
    }
    // The legend font is set again on the shared canvas before the total is worked out.
    canvas->AssignFont(Font());
    ITextWidth = 0;
    // Adds each non-empty column's width plus a space less one pixel: widths 40 and 25 with IBlank
    // 4 give 43 + 28 = 71, and an empty second column leaves 43.
    for (int w : ColumnWidths)
        if (w > 0) ITextWidth += w + IBlank - 1;
}

// Order matters here. The style, frame width, item height and texts come first, then the bounds,
// which use them, then the drawing, which uses the bounds.
void TCustomChartLegend::DrawLegend() {
    TCustomChart* chart = Chart();
    if (!chart) return;
    TCanvas3D* canvas = chart->Canvas();
    canvas->BeginEntity(QStringLiteral("Legend"));
    const TLegendStyle style = CalcLegendStyle();
    IFrameWidth = Frame()->Visible() ? Frame()->Width() : 0;
    // A bevel, when present, sets the frame width used by the layout instead of the frame pen.
    if (Bevel() != bvNone) IFrameWidth = BevelWidth();
    const int fw = IFrameWidth;
    const bool custom = CustomPosition();
    const bool checks = HasCheckBoxes();

    if (custom && FPosUnits == muPercent) {
        // Percentages and sizes may be any int: worked out wide and held to the pixel limit,
        // so that the few pixels added to the edges below stay within int.
        const Int64 w = Int64(ShapeBounds.Right) - ShapeBounds.Left;
        const Int64 h = Int64(ShapeBounds.Bottom) - ShapeBounds.Top;
        // A percentage position sets Left and Top from the chart size and keeps the current width
        // and height. For example, LeftPercent 10 on a chart 600 wide gives Left 60.
        ShapeBounds.Left = ClampPx(Round(double(FLeftPercent) * chart->Width() * 0.01));
        ShapeBounds.Top = ClampPx(Round(double(FTopPercent) * chart->Height() * 0.01));
        ShapeBounds.Right = ClampPx(ShapeBounds.Left + w);
        ShapeBounds.Bottom = ClampPx(ShapeBounds.Top + h);
    }
    // Custom bounds are relative to the chart bounds. They are shifted to absolute positions for
    // drawing and shifted back at the end, so the stored bounds stay relative.
    const TPoint shift = custom ? TPoint{chart->ChartBounds().Left, chart->ChartBounds().Top} : TPoint{0, 0};
    auto move = [this](int dx, int dy) {
        ShapeBounds = TRect{ClampPx(Int64(ShapeBounds.Left) + dx), ClampPx(Int64(ShapeBounds.Top) + dy),
                            ClampPx(Int64(ShapeBounds.Right) + dx), ClampPx(Int64(ShapeBounds.Bottom) + dy)};
    };
    move(shift.X, shift.Y);

    // A paged point legend lists the current page's points; the program's FirstValue is
    // kept for when paging ends.
    IFirst = FFirstValue;
    const bool paged = chart->MaxPointsPerPage() > 0;
    const bool pageOfPoints = paged && style == lsValues && FCurrentPage;
    // For example, 100 points at 10 per page, on the page starting at point 20, give IFirst 20 and
    // a count of 80, which is then capped to 10.
    if (pageOfPoints) IFirst = chart->Pages()->FirstValueIndex();
    ITotalItems = CountItems();
    if (pageOfPoints) ITotalItems = std::min(ITotalItems, chart->MaxPointsPerPage());

    chart->LegendColor = Color();
    canvas->AssignFont(Font());
    // The width of a space is the gap between columns in SplitTexts and DrawItem.
    IBlank = canvas->TextWidth(QStringLiteral(" "));
    IItemHeight = CalcItemHeight();
    const int H = IItemHeight;
    // The title is drawn only when it is visible and its text is not blank.
    IDrawTitle = FTitle->Visible() && !FTitle->Text()->Text().trimmed().isEmpty();
    const int titleHeight = IDrawTitle ? FTitle->CalcHeight() : 0;
    if (IDrawTitle) FTitle->SetHeight(titleHeight);
    // The font is assigned again because CalcHeight switched the canvas to the title font.
    canvas->AssignFont(Font());

    TTeeShadow* shadow = Shadow();
    const bool shadowVisible = shadow && shadow->Visible();
    TTeeShadow* symbolShadow = FSymbol->Shadow();
    const bool symbolShadowVisible = FSymbol->Visible() && symbolShadow->Visible();
    const int extraWidth = checks ? 15 : 0;

    if (Vertical()) {
        int e = 0;
        TTeeShadow* panelShadow = chart->Shadow();
        // Twice an upward panel shadow is kept free: VertSize -3 gives e 6.
        if (panelShadow && panelShadow->Visible() && panelShadow->VertSize() < 0)
            e = 2 * -panelShadow->VertSize();
        if (!custom) {
            const TRect& b = chart->ChartBounds();
            const int h = ShapeBounds.Bottom - ShapeBounds.Top;
            // For example, TopLeftPos 10 with chart bounds 0 to 500 and e 0 puts the top at 50,
            // keeping the old height.
            ShapeBounds.Top = int(Round(FTopLeftPos * (b.Bottom - b.Top - e) * 0.01)) + e + b.Top;
            ShapeBounds.Bottom = ShapeBounds.Top + h;
        }
        NumCols = 1;
        const int first = FirstItemTop();
        // As many rows fit as there is room for between the first item and the bottom of
        // ChartRect, capped at the item count. For example, bottom 400, frame 1, first item at 50
        // and H 20 give (400 - 2 - 50) / 20 = 17.
        NumRows = first >= chart->ChartRect.Bottom
                      ? 0
                      : std::max(0, std::min((chart->ChartRect.Bottom - 2 * fw - first) / H, ITotalItems));
        ILastValue = IFirst + std::min(ITotalItems, NumRows) - 1;
        SplitTexts();
    } else {
        // The horizontal layout measures all texts first, because a percentage symbol width
        // depends on ITextWidth.
        ILastValue = IFirst + ITotalItems - 1;
        SplitTexts();
        IColorWidth = FSymbol->CalcWidth(ITextWidth);
        if (!custom) {
            if (FAlignment == laBottom) {
                int d = fw + 1;
                if (shadowVisible) d += shadow->VertSize();
                // d is handed to OnCalcSize, which can change it before the legend is placed above
                // the bottom of ChartRect.
                OnCalcSize.FireOrStop({chart}, this, d);
                const int h = ShapeBounds.Bottom - ShapeBounds.Top;
                ShapeBounds.Bottom = chart->ChartRect.Bottom - d;
                ShapeBounds.Top = ShapeBounds.Bottom - h;
            } else {
                const int h = ShapeBounds.Bottom - ShapeBounds.Top;
                ShapeBounds.Top = chart->ChartRect.Top + fw + 1;
                ShapeBounds.Bottom = ShapeBounds.Top + h;
            }
        }
        // The item width is never below one pixel: the columns are counted by dividing by it.
        const int W = std::max(1, IColorWidth + ITextWidth + 8 + (checks ? 27 : 0));
        // For example, a chart 600 wide with frame 1 and W 100 gives (600 - 2 - 8) / 100 = 5
        // columns. 12 items then need 3 rows, and MaxNumRows caps that. Items beyond NumCols *
        // NumRows are not listed.
        NumCols = 8 >= chart->ChartRect.Right
                      ? 0
                      : std::max(0, std::min((chart->ChartWidth() - 2 * fw - 8) / W, ITotalItems));
        if (NumCols < 1)
            NumRows = 0;
        else
            NumRows = std::min((ITotalItems + NumCols - 1) / NumCols, FMaxNumRows);
        ILastValue = IFirst + std::min(ITotalItems, NumCols * NumRows) - 1;
    }

    // When nothing is listed, sizing, drawing and chart resizing are all skipped; only the shift
    // back is done.
    if (ILastValue >= IFirst) {
        // The gap is a tenth of the item height: H 20 gives 2, and 3 rows then need 60 + 2 + 4 =
        // 66 pixels.
        IGap = int(Round(H * 0.1));
        int height = H * NumRows + 2 + 2 * IGap;
        if (IDrawTitle) {
            height += titleHeight + 4;
            if (!FTitle->Transparent() && FTitle->Shadow()->Visible())
                height += std::abs(FTitle->Shadow()->VertSize());
        }
        // A symbol shadow deeper than a sixth of the item height adds its excess to the height.
        if (symbolShadowVisible && symbolShadow->VertSize() > H / 6)
            height += symbolShadow->VertSize() - H / 6;
        // A bottom-aligned legend keeps its bottom edge and grows upward.
        if (FAlignment == laBottom && !custom)
            ShapeBounds.Top = ShapeBounds.Bottom - height;
        else
            ShapeBounds.Bottom = ShapeBounds.Top + height;

        int x = 0;
        if (Vertical()) {
            // The symbol width is a percentage of the text width plus 12. For example, 71 + 12 =
            // 83 at 20 percent gives Round(16.6) = 17, so w becomes 100, then 102 with a visible
            // symbol. Series groups get no symbol column.
            int w = ITextWidth + 12;
            if (style == lsSeriesGroups) {
                IColorWidth = 0;
            } else {
                IColorWidth = FSymbol->CalcWidth(w);
                w += IColorWidth;
                if (FSymbol->Visible()) {
                    w += 2;
                    if (symbolShadow->Visible()) w += std::abs(symbolShadow->HorizSize());
                }
            }
            OnCalcSize.FireOrStop({chart}, this, w);
            if (IDrawTitle) w = std::max(w, FTitle->TotalWidth());
            // Left alignment and custom positions keep the left edge. Right alignment sets the
            // right edge against ChartRect less the shadow and frame, and widens leftward by 15
            // more with check boxes.
            if (FAlignment == laLeft || custom) {
                if (!custom) ShapeBounds.Left = chart->ChartRect.Left + fw + 1;
            } else {
                ShapeBounds.Right =
                    chart->ChartRect.Right - (shadowVisible ? shadow->HorizSize() : 0) - fw - 1;
                ShapeBounds.Left = ShapeBounds.Right - w - extraWidth;
            }
            x = ShapeBounds.Left;
            // With check boxes, the box is 4 pixels in and the items start 15 pixels in.
            if (checks) {
                IXCheck = ShapeBounds.Left + 4;
                x = ShapeBounds.Left + 15;
            }
            ShapeBounds.Right = x + w;
        } else {
            // The width is the per-column item width plus 2 each, plus 6. Check boxes add 15 per
            // column plus 4.
            int w = NumCols * (ITextWidth + IColorWidth + 6) + 6 + 2 * NumCols;
            if (checks) w += 15 * NumCols + 4;
            if (IDrawTitle) w = std::max(w, FTitle->TotalWidth());
            // The half-width c is capped at half the chart width. For example, w 300 on a chart
            // 600 wide gives c 150. TopLeftPos 10 with bounds 600 wide then adds Round(10 * 300 *
            // 0.01) = 30 to ChartXCenter minus 150.
            const int c = std::min(chart->ChartWidth(), w) / 2;
            if (!custom) {
                const TRect& b = chart->ChartBounds();
                ShapeBounds.Left =
                    int(Round(FTopLeftPos * (b.Right - b.Left - 2 * c) * 0.01)) + chart->ChartXCenter() - c;
            }
            ShapeBounds.Right = ShapeBounds.Left + 2 * c;
            x = ShapeBounds.Left;
            if (checks) {
                IXCheck = ShapeBounds.Left + 4;
                x = ShapeBounds.Left + 15;
            }
        }

        // With the symbol on the left, it starts 6 pixels in and the text starts after it plus 12.
        // A symbol shadow moves the text right by its size, and moves the symbol too when it
        // points left. Otherwise the symbol follows the text width.
        if (FSymbol->Visible() && FSymbol->Position() == spLeft) {
            IXSymbol = x + 6;
            IXText = x + IColorWidth + 12;
            if (symbolShadow->Visible()) {
                const int hs = symbolShadow->HorizSize();
                IXText += std::abs(hs);
                if (hs < 0) IXSymbol += std::abs(hs);
            }
        } else {
            IXText = x + (FSymbol->Visible() ? 6 : 8);
            IXSymbol = IXText + ITextWidth;
        }

        // OnGetLegendRect can change ShapeBounds before anything is drawn.
        if (chart->OnGetLegendRect)
            chart->OnGetLegendRect.FireOrStop({chart}, chart, ShapeBounds);

        Draw();
        if (IDrawTitle) {
            // The title sits 2 pixels inside the legend and is shrunk away from the side its
            // shadow falls on.
            TRect t{ShapeBounds.Left + 2, ShapeBounds.Top + 2, ShapeBounds.Right - 2,
                    ShapeBounds.Top + 2 + titleHeight};
            TTeeShadow* ts = FTitle->Shadow();
            if (ts->Visible()) {
                if (ts->HorizSize() < 1)
                    t.Left -= ts->HorizSize();
                else
                    t.Right -= ts->HorizSize();
                if (ts->VertSize() < 0) t.Top -= ts->VertSize();
            }
            FTitle->ShapeBounds = t;
            FTitle->DrawText();
            canvas->AssignFont(Font());
        }

        // Items that are not custom are freed, so DrawItem rebuilds them with the texts and
        // positions drawn now; custom items are kept.
        if (!FItems->Custom) FItems->FreeItems();
        const int listed = ILastValue - IFirst + 1;
        // p is the slot on screen and the second argument the item number; Inverted fills the
        // slots from ILastValue downward.
        for (int p = 0; p < listed; ++p)
            DrawItem(p, FInverted ? ILastValue - p : IFirst + p);

        if (!chart->CustomChartRect() && FResizeChart && !custom) {
            TRect& r = chart->ChartRect;
            // A zero margin means 3 percent of the chart width or 4 percent of its height. For
            // example, a width of 600 gives 18, so a right legend at Left 480 ends ChartRect at
            // 462.
            const int hm = FHorizMargin != 0 ? FHorizMargin : 3 * chart->ChartWidth() / 100;
            const int vm = FVertMargin != 0 ? FVertMargin : 4 * chart->ChartHeight() / 100;
            switch (FAlignment) {
            case laLeft:
                r.Left = ShapeBounds.Right + hm;
                break;
            case laRight:
                r.Right = ShapeBounds.Left - hm;
                break;
            case laTop: {
                TTeeShadow* panelShadow = chart->Shadow();
                r.Top = ShapeBounds.Bottom + vm;
                if (panelShadow && panelShadow->Visible()) r.Top += panelShadow->VertSize();
                break;
            }
            case laBottom:
                r.Bottom = ShapeBounds.Top - vm;
                break;
            }
            chart->ReCalcWidthHeight();
        }
    }
    move(-shift.X, -shift.Y);
    canvas->EndEntity();
}

// Draws the item Index in slot Position, using the layout fields set by DrawLegend. In a
// horizontal legend, NumCols 3 puts Position 4 in row 1, one item width to the right.
void TCustomChartLegend::DrawItem(int Position, int Index) {
    if (Position >= ITotalItems) return;
    TCustomChart* chart = Chart();
    TCanvas3D* canvas = chart->Canvas();
    const TLegendStyle style = InternalLegendStyle;
    const bool checks = HasCheckBoxes();
    const int H = IItemHeight;
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    PrepareSymbolPen();

    int X = IXText;
    int S = IXSymbol;
    int Y = FirstItemTop() + IGap + 1;
    int row = Position;
    int columnOffset = 0;
    if (!Vertical()) {
        row = Position / NumCols;
        columnOffset = (Position % NumCols) * (ITextWidth + IColorWidth + 8 + (checks ? 15 : 0));
        X += columnOffset;
        S += columnOffset;
    }
    Y += H * row + FVertSpacing / 2;
    if (chart->OnGetLegendPos)
        chart->OnGetLegendPos.FireOrStop({chart}, chart, Index, S, Y, X);

    TChartSeries* listed = nullptr;
    if (style == lsSeries || style == lsLastValues) listed = LegendSeriesAt(Index);
    TChartSeries* legendSeries = style == lsValues ? GetLegendSeries() : nullptr;
    canvas->AssignFont(Font());
    // With FontSeriesColor, the text takes the colour of the listed series, or of the point in
    // lsValues.
    if (FFontSeriesColor) {
        if (listed)
            canvas->Font()->SetColor(listed->SeriesColor());
        else if (legendSeries)
            canvas->Font()->SetColor(legendSeries->LegendItemColor(Index));
    }

    // With Inverted on a horizontal legend the texts run backwards across the listed range.
    int textIndex = Index - IFirst;
    if (FInverted && !Vertical()) textIndex = ILastValue - Index;
    // The text index is clamped into the range of ITexts.
    const std::array<String, 2>& texts = ITexts[size_t(std::clamp(textIndex, 0, int(ITexts.size()) - 1))];
    // lsSeries is never right-aligned. Column 0 is right-aligned for value, percent and X styles;
    // column 1 for the right-value, right-percent and X-and styles.
    auto rightAligned = [&](int column) {
        if (style == lsSeries) return false;
        if (column == 0)
            return FTextStyle == ltsLeftValue || FTextStyle == ltsLeftPercent || FTextStyle == ltsXValue ||
                   FTextStyle == ltsValue || FTextStyle == ltsPercent || FTextStyle == ltsXAndValue ||
                   FTextStyle == ltsXAndPercent;
        return FTextStyle == ltsRightValue || FTextStyle == ltsRightPercent || FTextStyle == ltsXAndValue ||
               FTextStyle == ltsXAndPercent;
    };
    // Custom items are drawn at the Left, Top and Align that an earlier formatted drawing
    // recorded, which is why each formatted draw writes those back into its item.
    const bool custom = FItems->Custom;
    TLegendItem* item = FItems->Items(Index);
    int tx = X - 2;
    const int ty = Y + (checks ? 1 : 0);
    for (int c = 0; c < 2; ++c) {
        const String& text = custom ? (c == 0 ? item->Text() : item->Text2()) : texts[size_t(c)];
        const int width = ColumnWidths[size_t(c)];
        if (!text.isEmpty()) {
            if (custom) {
                canvas->SetTextAlign(item->Align == taRightJustify ? TA_RIGHT : TA_LEFT);
                canvas->TextOut(item->Left, item->Top, text);
            } else {
                const bool right = rightAligned(c);
                // Right-aligned text is anchored at the column's right edge: tx 100 with width 40
                // gives 140. HTML text is drawn from its left edge, so it is moved left by its own
                // width.
                const int at = right ? tx + width : tx;
                canvas->SetTextAlign(right ? TA_RIGHT : TA_LEFT);
                if (TextFormat() == ttfHtml)
                    HtmlTextOut(canvas, right ? at - HtmlTextExtent(canvas, text).cx : at, ty, text);
                else
                    canvas->TextOut(at, ty, text);
                if (c == 0) {
                    item->FText = text;
                    item->Align = right ? taRightJustify : taLeftJustify;
                    item->Left = at;
                    item->Top = ty;
                } else {
                    item->FText2 = text;
                }
            }
        }
        // tx advances by the column width plus a space even for empty text, so the second column
        // stays aligned.
        tx += width + IBlank;
    }
    canvas->SetTextAlign(TA_LEFT);

    TRect r;
    if (custom) {
        r = item->SymbolRect;
    } else {
        // For example, Y 50, H 20 and VertSpacing 0 give a symbol from 52 to 68. A continuous
        // symbol stretches to touch its neighbours, 50 to 71, except at the top of the first slot
        // and the bottom of the last.
        r = TRect{S, Y + 2, S + IColorWidth, Y + H + 1 - (FVertSpacing + 3)};
        if (FSymbol->Continuous()) {
            if (Position != 0) r.Top = Y;
            if (Position != ITotalItems - 1 && Index != ILastValue) r.Bottom = Y + H + 1;
        }
        item->SymbolRect = r;
    }

    const int checkX = IXCheck + columnOffset;
    // The box is centred in the row: H 20 with VertSpacing 0 gives (20 - 11) / 2 - 1 = 3 pixels
    // below Y.
    const int checkY = Y + (H - FVertSpacing - 11) / 2 - 1;
    // Check boxes are drawn only when the canvas has a reference canvas.
    TCanvas* vcl = canvas->ReferenceCanvas();
    if (style == lsSeries || style == lsLastValues) {
        if (checks && listed && vcl)
            TeeDrawCheckBox(checkX, checkY, vcl, listed->Active(), Color(), FCheckBoxesStyle == cbsCheck);
        if (listed) {
            // An OnDraw handler replaces the series' own symbol drawing; both are passed -1 as the
            // value index.
            if (FSymbol->OnDraw)
                FSymbol->OnDraw.FireOrStop({chart, listed}, FSymbol, listed, -1, r);
            else if (IColorWidth > 0)
                listed->DrawLegend(-1, r);
        } else if (IColorWidth > 0) {
            // A slot with no series gets a plain white box.
            FSymbol->Draw(clWhite, r);
        }
    } else if (style == lsSeriesGroups) {
        // A group item draws only its check box, ticked unless the group is gaNo. This does not
        // depend on the check-box setting.
        TSeriesGroup* group = GroupAt(chart, Index);
        if (group && vcl)
            TeeDrawCheckBox(checkX, checkY, vcl, group->Active() != gaNo, Color(),
                            FCheckBoxesStyle == cbsCheck);
    } else if (style == lsValues) {
        if (FSymbol->OnDraw) {
            FSymbol->OnDraw.FireOrStop({chart, legendSeries}, FSymbol, legendSeries, Index, r);
        } else if (IColorWidth > 0) {
            // The legend index is converted to the series' value index before the point's symbol
            // is drawn.
            if (legendSeries)
                legendSeries->DrawLegend(legendSeries->LegendToValueIndex(Index), r);
            else
                FSymbol->Draw(clWhite, r);
        }
    }

    // A vertical legend gets a line above every row but the first, halfway into the spacing. A
    // horizontal legend gets a line left of every column but the first, drawn once by the
    // first-row item. For example, a frame 3 wide gives an inset of 2.
    if (FDividingLines->Visible() && Position > 0 && (Vertical() || row == 0)) {
        canvas->AssignVisiblePen(FDividingLines);
        const int inset = (Frame()->Visible() ? Frame()->Width() + 1 : 0) / 2;
        if (Vertical()) {
            const int y = Y - FVertSpacing / 2;
            canvas->DoHorizLine(ShapeBounds.Left + inset, ShapeBounds.Right - inset, y);
        } else {
            const int x = ShapeBounds.Left + columnOffset + 2;
            canvas->DoVertLine(x, ShapeBounds.Top + inset, ShapeBounds.Bottom - inset);
        }
    }
}

// Gives the item index under X, Y from the last layout, or -1. The right edge is reduced by
// whatever OnCalcSize sets from 0. Rows share a pixel at their borders, and the earlier row wins;
// Inverted counts rows from the bottom.
int TCustomChartLegend::Clicked(int X, int Y) {
    TCustomChart* chart = Chart();
    if (!chart) return -1;
    int right = ShapeBounds.Right;
    if (OnCalcSize) {
        int size = 0;
        OnCalcSize.FireOrStop({chart}, this, size);
        right -= size;
    }
    if (X < ShapeBounds.Left || X > right || Y < ShapeBounds.Top || Y > ShapeBounds.Bottom) return -1;
    chart->Canvas()->AssignFont(Font());
    const int H = CalcItemHeight();
    const int first = FirstItemTop();
    int row = -1;
    for (int r = 0; r < NumRows; ++r) {
        const int top = first + r * H + 1;
        if (Y >= top && Y <= top + H) {
            row = FInverted ? NumRows - 1 - r : r;
            break;
        }
    }
    if (row < 0) return -1;
    if (Vertical()) return row + IFirst;
    if (NumCols <= 0) return -1;
    // The legend width is split evenly into columns. The loop does not stop on a hit, so on a
    // pixel shared by two columns the later one wins.
    const int cw = (ShapeBounds.Right - ShapeBounds.Left) / NumCols;
    const int listed = ILastValue - IFirst + 1;
    int result = -1;
    for (int c = 0; c < NumCols; ++c) {
        const int left = ShapeBounds.Left + c * cw + 1;
        if (X < left || X > left + cw) continue;
        int item = row * NumCols + c;
        // Inverted reverses the columns in a row and shifts for an incomplete last row. For
        // example, 7 items in 3 columns, row 2 and column 2 give 6 + 0 - 2 = 4.
        if (FInverted) {
            item = row * NumCols + NumCols - c - 1;
            const int k = listed % NumCols;
            if (k > 0) item -= NumCols - k;
        }
        result = item < 0 || item > ITotalItems - 1 ? -1 : item + IFirst;
    }
    return result;
}

// Gives false, leaving the click unconsumed, when there are no check boxes or no item was hit.
// Otherwise it gives true, even if nothing changed. Groups toggle with cbsCheck; with radio, only
// the clicked group becomes gaYes.
bool TCustomChartLegend::DoMouseDown(int, int, int Index) {
    if (!HasCheckBoxes() || Index == -1) return false;
    TCustomChart* chart = Chart();
    if (!chart) return true;
    if (InternalLegendStyle == lsSeriesGroups) {
        TSeriesGroups* groups = chart->SeriesGroups();
        TSeriesGroup* clicked = GroupAt(chart, Index);
        if (!clicked) return true;
        if (FCheckBoxesStyle == cbsCheck) {
            clicked->SetActive(clicked->Active() == gaNo ? gaYes : gaNo);
        } else {
            for (int i = 0; i < groups->Count(); ++i)
                if (groups->Get(i) != clicked) groups->Get(i)->SetActive(gaNo);
            clicked->SetActive(gaYes);
        }
        return true;
    }
    if (FCheckBoxesStyle == cbsCheck) {
        if (TChartSeries* s = LegendSeriesAt(Index)) s->SetActive(!s->Active());
    } else {
        // Collect first: switching a series changes which series are listed.
        std::vector<TChartSeries*> series;
        // Collects series until SeriesLegend gives null, with inactive ones included, so Index
        // picks the same series the check boxes list.
        for (int i = 0; TChartSeries* s = chart->SeriesLegend(i, false); ++i)
            series.push_back(s);
        for (int i = 0; i < int(series.size()); ++i)
            series[size_t(i)]->SetActive(i == Index);
    }
    return true;
}

// ---- published -------------------------------------------------------------------------------

ORVO_PUBLISHED(TLegendSymbol) {
    using T = TLegendSymbol;
    P.Property("Continuous", &T::Continuous, &T::SetContinuous).Default(false);
    P.Property("DefaultPen", &T::DefaultPen, &T::SetDefaultPen).Default(true);
    P.Property("Gradient", &T::Gradient, &T::SetGradient);
    P.Property("Pen", &T::Pen, &T::SetPen);
    P.Property("Position", &T::Position, &T::SetPosition).Default(spLeft);
    P.Property("Shadow", &T::Shadow, &T::SetShadow);
    P.Property("Squared", &T::Squared, &T::SetSquared).Default(false);
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
    P.Property("Width", &T::Width, &T::SetWidth).Default(20);
    P.Property("WidthUnits", &T::WidthUnits, &T::SetWidthUnits).Default(lcsPercent);
    // When set, OnDraw replaces the built-in symbol drawing in DrawItem.
    P.Property("OnDraw", &T::OnDraw);
}

ORVO_PUBLISHED(TLegendTitle) {
    using T = TLegendTitle;
    // Text is published as a string list; Caption is not published and reads and writes through
    // it.
    P.Property("Text", &T::Text, &T::SetText);
    P.Property("TextAlignment", &T::TextAlignment, &T::SetTextAlignment).Default(taLeftJustify);
    P.Property("Transparent", &T::Transparent, &T::SetTransparent).Stored(&T::IsTransparentStored);
}

ORVO_PUBLISHED(TChartLegend) {
    using T = TChartLegend;
    P.Property("Alignment", &T::Alignment, &T::SetAlignment).Default(laRight);
    P.Property("Bevel", &T::Bevel, &T::SetBevel).Default(bvNone);
    P.Property("BevelWidth", &T::BevelWidth, &T::SetBevelWidth).Default(2);
    P.Property("Brush", &T::Brush, &T::SetBrush);
    P.Property("CheckBoxes", &T::CheckBoxes, &T::SetCheckBoxes).Default(false);
    P.Property("CheckBoxesStyle", &T::CheckBoxesStyle, &T::SetCheckBoxesStyle).Default(cbsCheck);
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWhite);
    // ColorWidth and Symbol.Width publish the same stored value.
    P.Property("ColorWidth", &T::ColorWidth, &T::SetColorWidth).Default(20);
    P.Property("CurrentPage", &T::CurrentPage, &T::SetCurrentPage).Default(true);
    P.Property("CustomPosition", &T::CustomPosition, &T::SetCustomPosition).Stored(&T::IsCustomStored);
    P.Property("DividingLines", &T::DividingLines, &T::SetDividingLines);
    P.Property("FirstValue", &T::FirstValue, &T::SetFirstValue).Default(0);
    P.Property("Font", &T::Font, &T::SetFont);
    P.Property("FontSeriesColor", &T::FontSeriesColor, &T::SetFontSeriesColor).Default(false);
    P.Property("Frame", &T::Frame, &T::SetFrame);
    // Gradient and Picture are listed only when HasGradient and HasPicture allow it.
    P.Property("Gradient", &T::Gradient, &T::SetGradient).Present(&T::HasGradient);
    P.Property("HorizMargin", &T::HorizMargin, &T::SetHorizMargin).Default(0);
    P.Property("Inverted", &T::Inverted, &T::SetInverted).Default(false);
    P.Property("Left", &T::Left, &T::SetLeft).Stored(&T::IsPosStored);
    P.Property("LeftPercent", &T::LeftPercent, &T::SetLeftPercent).Default(0);
    P.Property("LegendStyle", &T::LegendStyle, &T::SetLegendStyle).Default(lsAuto);
    P.Property("MaxNumRows", &T::MaxNumRows, &T::SetMaxNumRows).Default(10);
    P.Property("Picture", &T::Picture, &T::SetPicture).Present(&T::HasPicture);
    P.Property("PositionUnits", &T::PositionUnits, &T::SetPositionUnits).Default(muPixels);
    P.Property("ResizeChart", &T::ResizeChart, &T::SetResizeChart).Default(true);
    P.Property("Shadow", &T::Shadow, &T::SetShadow);
    P.Property("ShapeStyle", &T::ShapeStyle, &T::SetShapeStyle).Default(fosRectangle);
    P.Property("Symbol", &T::Symbol, &T::SetSymbol);
    P.Property("TextStyle", &T::TextStyle, &T::SetTextStyle).Default(ltsLeftValue);
    P.Property("Title", &T::Title, &T::SetTitle);
    P.Property("Top", &T::Top, &T::SetTop).Stored(&T::IsPosStored);
    P.Property("TopPercent", &T::TopPercent, &T::SetTopPercent).Default(0);
    P.Property("TopPos", &T::TopPos, &T::SetTopPos).Default(10);
    P.Property("Transparency", &T::Transparency, &T::SetTransparency).Default(0);
    P.Property("Transparent", &T::Transparent, &T::SetTransparent).Stored(&T::IsTransparentStored);
    P.Property("VertMargin", &T::VertMargin, &T::SetVertMargin).Default(0);
    P.Property("VertSpacing", &T::VertSpacing, &T::SetVertSpacing).Default(0);
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
    // DrawLegend and Clicked both call this handler to adjust sizes.
    P.Property("OnCalcSize", &T::OnCalcSize);
}
