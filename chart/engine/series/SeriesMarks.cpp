/*
 * Draws the labels shown beside a series' points and keeps what is needed to place, hit and store
 * them. TSeriesMarks holds the shared style and owns per-point lists: TMarksItems, shapes that
 * override the marks' look for one point, and TSeriesMarksPositions, the geometry each mark was
 * last drawn at, which can be flagged custom to pin it. A callout and a symbol are made on first
 * use. Drawing runs InternalDraw, which lets a pinned position win over the computed one, then
 * DrawItem and DrawText; Clicked and AntiOverlap read the positions drawing recorded. Items are
 * stored as one binary block: a four-byte count, then one property list per item.
 */
#include "chart/engine/series/SeriesMarks.h"

#include "chart/engine/canvas/CanvasGeometry.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/panel/HitTests.h"
#include "chart/engine/panel/HtmlText.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/Margins.h"
#include "chart/engine/series/SeriesPointer.h"
#include "platform/classes/Filer.h"
#include "platform/classes/LoadBudget.h"
#include "platform/classes/Reader.h"
#include "platform/classes/Streams.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Writer.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

ORVO_IMPLEMENT_ENUM_TYPE(TSeriesMarksStyle, "smsValue", "smsPercent", "smsLabel", "smsLabelPercent",
                         "smsLabelValue", "smsLegend", "smsPercentTotal", "smsLabelPercentTotal", "smsXValue",
                         "smsXY", "smsSeriesTitle", "smsPointIndex", "smsPercentRelative")
ORVO_IMPLEMENT_CLASS(TSeriesMarkPosition, TObject)
ORVO_IMPLEMENT_CLASS(TSeriesMarksPositions, TObject)
ORVO_IMPLEMENT_CLASS(TMarksItem, TTeeCustomShape)
ORVO_IMPLEMENT_CLASS(TMarksItems, TObject)
ORVO_IMPLEMENT_CLASS(TSeriesMarks, TTeeCustomShape)
ORVO_IMPLEMENT_CLASS(TSeriesMarksSymbol, TTeeCustomShape)
ORVO_IMPLEMENT_CLASS(TSeriesMarksGradient, TTeeGradient)

namespace {
// The shape properties marks, items and symbols publish.
template <class S> void publishShape(TPublisher<S>& P, TColor DefaultColor) {
    P.Property("Bevel", &S::Bevel, &S::SetBevel).Default(bvNone);
    P.Property("BevelWidth", &S::BevelWidth, &S::SetBevelWidth).Default(2);
    P.Property("Color", &S::Color, &S::SetColor).Type(TypeInfoTColor()).Default(DefaultColor);
    P.Property("Font", &S::Font, &S::SetFont);
    P.Property("Gradient", &S::Gradient, &S::SetGradient).Present(&S::HasGradient);
    P.Property("Picture", &S::Picture, &S::SetPicture).Present(&S::HasPicture);
    P.Property("Shadow", &S::Shadow, &S::SetShadow);
    P.Property("ShapeStyle", &S::ShapeStyle, &S::SetShapeStyle).Default(fosRectangle);
    P.Property("Transparency", &S::Transparency, &S::SetTransparency).Default(0);
    P.Property("Transparent", &S::Transparent, &S::SetTransparent).Stored(&S::IsTransparentStored);
}

// The setter of an owned part made on first use: null frees it, a value is copied into it.
template <class T, class G> void assignOwned(T*& Field, T* Value, G Get) {
    // Value equal to Field is skipped, so a part is never assigned onto itself; Get makes the part
    // first when it is still null.
    if (!Value)
        FreeAndNil(Field);
    else if (Value != Field)
        Get()->Assign(Value);
}

// Rectangles that share at least one pixel (right and bottom exclusive).
bool Overlap(const TRect& A, const TRect& B) {
    // Edges that only touch do not overlap: A from x 0 to 10 and B from 10 to 20 fail 10 < 10.
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}
} // namespace

ORVO_PUBLISHED(TSeriesMarks) {
    using S = TSeriesMarks;
    P.Property("Angle", &S::Angle, &S::SetAngle).Default(0);
    // Shortcuts to the callout's arrow pen and length; the callout stores them.
    P.Property("Arrow", &S::Arrow, &S::SetArrow).Stored(false);
    P.Property("ArrowLength", &S::ArrowLength, &S::SetArrowLength).Stored(false);
    P.Property("BackColor", &S::BackColor, &S::SetBackColor).Type(TypeInfoTColor()).Stored(false);
    P.Property("Brush", &S::Brush, &S::SetBrush);
    P.Property("Callout", &S::Callout, &S::SetCallout).Present(&S::HasCallout);
    P.Property("Clip", &S::Clip, &S::SetClip).Default(false);
    P.Property("DrawEvery", &S::DrawEvery, &S::SetDrawEvery).Default(1);
    P.Property("Frame", &S::Frame, &S::SetFrame);
    P.Property("Margins", &S::Margins, &S::SetMargins);
    P.Property("MultiLine", &S::MultiLine, &S::SetMultiLine).Default(false);
    P.Property("RoundSize", &S::RoundSize, &S::SetRoundSize).Default(16);
    P.Property("Style", &S::Style, &S::SetStyle).Default(smsLabel);
    P.Property("Symbol", &S::Symbol, &S::SetSymbol).Present(&S::HasSymbol);
    P.Property("TextAlign", &S::TextAlign, &S::SetTextAlign).Default(taCenter);
    P.Property("FontSeriesColor", &S::FontSeriesColor, &S::SetFontSeriesColor).Default(false);
    P.Property("Visible", &S::Visible, &S::SetVisible).Default(false);
    publishShape(P, TSeriesMarks::DefaultColor);
}

ORVO_PUBLISHED(TMarksItem) {
    using S = TMarksItem;
    publishShape(P, TSeriesMarks::DefaultColor);
    P.Property("Text", &S::Text, &S::SetText).Present(&S::HasText);
    // A mark hidden through its item; an item read from a file without it shows.
    P.Property("Visible", &S::Visible, &S::SetVisible).Default(true);
}

ORVO_PUBLISHED(TSeriesMarksSymbol) {
    using S = TSeriesMarksSymbol;
    publishShape(P, clWhite);
    P.Property("Brush", &S::Brush, &S::SetBrush);
    P.Property("Frame", &S::Frame, &S::SetFrame);
    P.Property("Visible", &S::Visible, &S::SetVisible).Default(false);
}

ORVO_PUBLISHED(TSeriesMarksGradient) {
    using S = TSeriesMarksGradient;
    P.Property("Direction", &S::Direction, &S::SetDirection).Default(gdRightLeft);
    P.Property("EndColor", &S::EndColor, &S::SetEndColor).Type(TypeInfoTColor()).Default(clWhite);
    P.Property("StartColor", &S::StartColor, &S::SetStartColor).Type(TypeInfoTColor()).Default(clSilver);
}

// ---- symbol and gradient -----------------------------------------------------------------------

TSeriesMarksSymbol::TSeriesMarksSymbol(TCustomTeePanel* Panel) : TTeeCustomShape(Panel) {
    // A symbol starts hidden and opaque; its shadow keeps its own color.
    FVisible = false;
    SetTransparent(false);
    InitShadow(Shadow());
}

void TSeriesMarksSymbol::InitShadow(TTeeShadow* AShadow) {
    if (AShadow) AShadow->InitValues(AShadow->Color(), 1);
}

TSeriesMarksGradient::TSeriesMarksGradient(TNotifyEvent ChangedEvent) : TTeeGradient(ChangedEvent) {
    // These match the Default values published for TSeriesMarksGradient above.
    SetDirection(gdRightLeft);
    SetEndColor(clWhite);
    SetStartColor(clSilver);
}

// ---- positions -------------------------------------------------------------------------------

void TSeriesMarkPosition::Assign(const TSeriesMarkPosition* Source) {
    // Every field is copied, Custom included; Put sets Custom afterwards, so a position it stores
    // is pinned.
    ArrowFrom = Source->ArrowFrom;
    ArrowFix = Source->ArrowFix;
    ArrowTo = Source->ArrowTo;
    Custom = Source->Custom;
    Height = Source->Height;
    LeftTop = Source->LeftTop;
    Width = Source->Width;
    MidPoint = Source->MidPoint;
    HasMid = Source->HasMid;
}

TSeriesMarksPositions::~TSeriesMarksPositions() {
    Clear();
}

TSeriesMarkPosition* TSeriesMarksPositions::Get(int Index) const {
    // Out of range gives null rather than throwing, as does a slot never filled.
    return Index >= 0 && Index < Count() ? FItems[Index] : nullptr;
}

TSeriesMarkPosition* TSeriesMarksPositions::Ensure(int Index) {
    // Growing leaves null slots between: with 2 positions, Ensure(5) gives 6 slots, 2 to 4 null
    // and 5 made.
    if (Index >= Count()) FItems.resize(std::size_t(Index) + 1, nullptr);
    if (!FItems[Index]) FItems[Index] = new TSeriesMarkPosition();
    return FItems[Index];
}

void TSeriesMarksPositions::Put(int Index, const TSeriesMarkPosition* P) {
    TSeriesMarkPosition* e = Ensure(Index);
    e->Assign(P);
    e->Custom = true;
}

void TSeriesMarksPositions::Automatic(int Index) {
    // The geometry stays and only Custom clears, so the next UsePosition overwrites it with the
    // computed position.
    if (TSeriesMarkPosition* e = Get(Index)) e->Custom = false;
}

bool TSeriesMarksPositions::ExistCustom() const {
    // Null slots count as not custom.
    return std::any_of(FItems.begin(), FItems.end(),
                       [](const TSeriesMarkPosition* p) { return p && p->Custom; });
}

void TSeriesMarksPositions::MoveTo(TSeriesMarkPosition& P, int X, int Y) const {
    P.ArrowTo = Point(X, Y);
    P.ArrowFrom = P.ArrowTo;
    // The box's bottom centre sits on (X, Y): Width 40, Height 20 at (100, 50) gives LeftTop (80,
    // 31), whose last row is 31 + 20 - 1 = 50. The arrow shrinks to that one point.
    P.LeftTop.X = X - P.Width / 2;
    P.LeftTop.Y = Y - P.Height + 1;
}

void TSeriesMarksPositions::Delete(int Start, int Quantity) {
    // A bad Start or a non-positive Quantity does nothing; a Quantity past the end is cut: with 5
    // positions, Delete(3, 10) frees 3 and 4 only.
    if (Start < 0 || Start >= Count() || Quantity <= 0) return;
    const int end = std::min(Count(), Start + Quantity);
    for (int i = Start; i < end; ++i)
        delete FItems[i];
    FItems.erase(FItems.begin() + Start, FItems.begin() + end);
}

void TSeriesMarksPositions::Clear() {
    for (TSeriesMarkPosition* p : FItems)
        delete p;
    FItems.clear();
}

// ---- items -----------------------------------------------------------------------------------

const Int64 TMarksItem::PartsBytes = 1024;

TMarksItem::TMarksItem(TCustomTeePanel* Panel) : TTeeCustomShape(Panel) {
    // An item starts in the marks' default color, so an unchanged item looks like the marks.
    SetColor(TSeriesMarks::DefaultColor);
}

TMarksItem::~TMarksItem() {
    delete FText;
}

void TMarksItem::Assign(TPersistent* Source) {
    // A source item without text frees this one's text, since SetText takes null as clearing it.
    if (auto* item = dynamic_cast<TMarksItem*>(Source)) SetText(item->FText);
    inherited::Assign(Source);
}

TStrings* TMarksItem::Text() {
    if (!FText) {
        // Made on first use, not through its class (a load reads the text into it): within a
        // load it takes what it allocates from the budget.
        platform::detail::TakeMadeBytes(platform::detail::madeBytes<TStringList>());
        auto* list = new TStringList();
        // Edits to the text fire the shape's change handler.
        list->OnChange = changedEvent();
        FText = list;
    }
    return FText;
}

void TMarksItem::SetText(TStrings* Value) {
    if (!Value) {
        // Dropping the text repaints here; a copy goes into the list Text makes on first use.
        FreeAndNil(FText);
        Repaint();
    } else {
        Text()->Assign(Value);
    }
}

TMarksItems::~TMarksItems() {
    Clear();
}

TMarksItem* TMarksItems::Get(int Index) const {
    return Index >= 0 && Index < Count() ? FItems[Index] : nullptr;
}

TMarksItem* TMarksItems::Item(int Index) {
    // A negative index is an error; an index past the end grows the list instead.
    if (Index < 0) throw EListError::CreateResFmt(&SListIndexError, {Index});
    // The budget is charged only when the slot is empty: with 3 items, Item(5) charges one item
    // and 5 + 1 - 3 = 3 list slots.
    if (!Get(Index)) {
        // A mark's item is made here, not through its class: within a load it takes from the
        // budget what it and its place in the list allocate before either is made, so that a
        // file of millions of items is refused, not held.
        platform::detail::TakeMadeBytes(platform::detail::madeBytes<TMarksItem>() +
                                        Int64(std::max(0, Index + 1 - Count())) * Int64(sizeof(TMarksItem*)));
    }
    if (Index >= Count()) FItems.resize(std::size_t(Index) + 1, nullptr);
    if (!FItems[Index]) {
        auto* item = new TMarksItem(FMarks ? FMarks->ParentChart() : nullptr);
        // The item's shadow gets the marks' defaults, the same as the fresh item WriteItems
        // compares it with.
        if (FMarks) FMarks->InitShadow(item->Shadow());
        FItems[Index] = item;
    }
    return FItems[Index];
}

void TMarksItems::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return;
    delete FItems[Index];
    // Later items move down one index, so each then applies to the point before.
    FItems.erase(FItems.begin() + Index);
}

void TMarksItems::Clear() {
    for (TMarksItem* i : FItems)
        delete i;
    FItems.clear();
}

// ---- marks -----------------------------------------------------------------------------------

TSeriesMarks::TSeriesMarks(TChartSeries* Series) : FParentSeries(Series) {
    // The items keep this marks object to reach its chart and shadow defaults when they make an
    // item.
    FItems = new TMarksItems(this);
    FPositions = new TSeriesMarksPositions();
    FMargins = new TMargins(this);
    // Left and right margins start at 20, and 20 is also given to SetHorizDefault.
    FMargins->SetHorizDefault(20);
    FMargins->SetLeft(20);
    FMargins->SetRight(20);
    SetColor(DefaultColor);
    // Hidden until shown, matching the published default of Visible.
    FVisible = false;
    InitShadow(Shadow());
}

TSeriesMarks::~TSeriesMarks() {
    delete FMargins;
    delete FSymbol;
    delete FCallout;
    delete FPositions;
    delete FItems;
}

void TSeriesMarks::InitShadow(TTeeShadow* AShadow) {
    if (!AShadow) return;
    // These values are shared by the marks, each item made by TMarksItems::Item and the fresh item
    // WriteItems compares with.
    AShadow->InitValues(TColor(0x808080), 3);
}

TClass TSeriesMarks::GetGradientClass() const {
    return TSeriesMarksGradient::StaticClass();
}

void TSeriesMarks::SetParent(TCustomTeePanel* Value) {
    // Parts not yet made and empty item slots are skipped; a part made later gets the chart when
    // it is created.
    inherited::SetParent(Value);
    if (FCallout) FCallout->SetParent(Value);
    if (FSymbol) FSymbol->SetParent(Value);
    for (int i = 0; i < FItems->Count(); ++i)
        if (TMarksItem* item = FItems->Get(i)) item->SetParent(Value);
}

void TSeriesMarks::Assign(TPersistent* Source) {
    if (auto* src = dynamic_cast<TSeriesMarks*>(Source)) {
        // Fields are set directly, not through the setters that call into the parent series.
        FAngle = src->FAngle;
        // A source without a callout or symbol frees this one's, through assignOwned.
        SetCallout(src->FCallout);
        FClip = src->FClip;
        FDrawEvery = src->FDrawEvery;
        FStyle = src->FStyle;
        FMargins->Assign(src->FMargins);
        FMultiLine = src->FMultiLine;
        SetSymbol(src->FSymbol);
        FTextAlign = src->FTextAlign;
        // Item(i) makes any empty slot on both sides, so this can add items to the source as well
        // as here.
        for (int i = 0; i < src->FItems->Count(); ++i)
            FItems->Item(i)->Assign(src->FItems->Item(i));
    }
    inherited::Assign(Source);
}

TMarksCallout* TSeriesMarks::Callout() {
    if (!FCallout) {
        // Made with the series and parented to the chart, so setting Arrow or ArrowLength creates
        // it.
        FCallout = new TMarksCallout(FParentSeries);
        FCallout->SetParent(ParentChart());
    }
    return FCallout;
}

void TSeriesMarks::SetCallout(TMarksCallout* Value) {
    assignOwned(FCallout, Value, [this] { return Callout(); });
}

TSeriesMarksSymbol* TSeriesMarks::Symbol() {
    if (!FSymbol) FSymbol = new TSeriesMarksSymbol(ParentChart());
    return FSymbol;
}

void TSeriesMarks::SetSymbol(TSeriesMarksSymbol* Value) {
    assignOwned(FSymbol, Value, [this] { return Symbol(); });
}

TWhitePen* TSeriesMarks::Arrow() {
    return Callout()->Arrow();
}

void TSeriesMarks::SetArrow(TWhitePen* Value) {
    Callout()->SetArrow(Value);
}

int TSeriesMarks::ArrowLength() {
    // Reading the length makes no callout; 8 is returned until one exists.
    return FCallout ? FCallout->Length() : 8;
}

void TSeriesMarks::SetArrowLength(int Value) {
    Callout()->SetLength(Value);
}

void TSeriesMarks::SetTextAlign(TAlignment Value) {
    SetAndRepaint(FTextAlign, Value);
}

TTeeCustomShape* TSeriesMarks::MarkItem(int Index) {
    // A point with no item is drawn with the marks' own shape.
    if (TMarksItem* item = FItems->Get(Index)) return item;
    return this;
}

void TSeriesMarks::Clear() {
    FPositions->Clear();
    // Items survive a clear while ILoadingCustom is set, which ReadItems does when it read at
    // least one item.
    if (FItems->Count() > 0 && !FItems->ILoadingCustom) FItems->Clear();
}

void TSeriesMarks::ResetPositions() {
    for (int i = 0; i < FPositions->Count(); ++i)
        FPositions->Automatic(i);
    if (FParentSeries) FParentSeries->Repaint();
}

void TSeriesMarks::SeriesBoolean(bool& Field, bool Value) {
    // With a series the change goes through it; marks without one just store the value.
    if (FParentSeries)
        FParentSeries->SetBooleanProperty(Field, Value);
    else
        Field = Value;
}

void TSeriesMarks::SetAngle(int Value) {
    if (FParentSeries)
        FParentSeries->SetIntegerProperty(FAngle, Value);
    else
        FAngle = Value;
}

void TSeriesMarks::SetClip(bool Value) {
    SeriesBoolean(FClip, Value);
}

void TSeriesMarks::SetDrawEvery(int Value) {
    // Every point is the most a mark can be drawn for; 0 or less would leave no points.
    Value = std::max(1, Value);
    // Clicked takes indexes modulo this value, so it must not be 0.
    if (FParentSeries)
        FParentSeries->SetIntegerProperty(FDrawEvery, Value);
    else
        FDrawEvery = Value;
}

void TSeriesMarks::SetMargins(TMargins* Value) {
    FMargins->Assign(Value);
}

void TSeriesMarks::SetMultiLine(bool Value) {
    SeriesBoolean(FMultiLine, Value);
}

void TSeriesMarks::SetStyle(TSeriesMarksStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    if (FParentSeries) FParentSeries->Repaint();
}

void TSeriesMarks::SetFontSeriesColor(bool Value) {
    SeriesBoolean(FFontSeriesColor, Value);
}

// ---- placement, drawing and hit test -----------------------------------------------------------

TPoint TSeriesMarks::ConvertTo2D(TPoint APoint, TPoint P) {
    TCustomTeePanel* chart = ParentChart();
    // The point comes back unchanged without a chart or canvas, in a 2D view, or when the canvas
    // draws 3D text itself.
    if (!chart || !chart->View3D() || !chart->Canvas() || chart->Canvas()->Supports3DText()) return P;
    const TPoint moved = chart->Canvas()->Calculate3DPosition(APoint, FZPosition);
    // P moves by the shift APoint takes when projected at FZPosition: APoint (100, 50) projected
    // to (110, 45) moves P by (+10, -5); sums are taken in 64 bits and clamped to pixels.
    return Point(ClampPx(Int64(P.X) + moved.X - APoint.X), ClampPx(Int64(P.Y) + moved.Y - APoint.Y));
}

void TSeriesMarks::UsePosition(int Index, TSeriesMarkPosition* APosition) {
    TSeriesMarkPosition* stored = FPositions->Ensure(Index);
    // The stored slot and the given position may be one object; there is nothing to copy then.
    if (stored == APosition) return;
    if (stored->Custom) {
        const TPoint from = APosition->ArrowFrom;
        // A pinned position replaces the computed one; with ArrowFix the arrow still starts at the
        // computed point, so it follows the point while the box stays.
        APosition->Assign(stored);
        if (stored->ArrowFix) APosition->ArrowFrom = from;
    } else {
        // Otherwise the computed position is recorded, which Clicked and AntiOverlap read later.
        stored->Assign(APosition);
    }
}

void TSeriesMarks::InternalDraw(int Index, TColor AColor, const String& St, TSeriesMarkPosition* APosition) {
    UsePosition(Index, APosition);
    DrawItem(MarkItem(Index), AColor, St, APosition);
}

void TSeriesMarks::DrawItem(TTeeCustomShape* Shape, TColor AColor, const String& St,
                            TSeriesMarkPosition* APosition) {
    TCustomTeePanel* chart = ParentChart();
    if (!chart || !chart->Canvas()) return;
    TCanvas3D* canvas = chart->Canvas();

    // The callout is drawn before the box, so the box lies over it.
    if (FCallout && (FCallout->Visible() || FCallout->Arrow()->Visible()))
        FCallout->Draw(AColor, APosition->ArrowFrom, APosition->ArrowTo, APosition->MidPoint, FZPosition,
                       APosition->HasMid);

    if (Shape->Transparent()) {
        canvas->Brush()->SetStyle(bsClear);
        canvas->SetBackMode(cbmTransparent);
    } else {
        canvas->AssignBrush(Shape->Brush(), Shape->Color(), Shape->Brush()->Color());
    }
    canvas->AssignVisiblePen(Shape->Pen());

    APosition->LeftTop = ConvertTo2D(APosition->ArrowTo, APosition->LeftTop);
    TRect r = APosition->Bounds();
    if (APosition->Custom) {
        // A custom rectangle is offset by the chart bounds' top-left: custom positions are kept
        // relative to it.
        const TRect& b = chart->ChartBounds();
        r = TRect{r.Left + b.Left, r.Top + b.Top, r.Right + b.Left, r.Bottom + b.Top};
    }
    // The angle wraps to one turn: 450 becomes 90.
    const int angle = FAngle % 360;
    Shape->ShapeBounds = r;
    Shape->DrawRectRotated(chart, r, angle, FZPosition + 1);

    const int h = canvas->FontHeight();
    if (DrawSymbol()) {
        FSymbol->SetParent(chart);
        FSymbol->Brush()->SetColor(AColor);
        FSymbol->SetColor(AColor);
        FSymbol->SetTransparent(false);
        // A square one font height tall, inset: with h 13 it runs from Left + 4 to Left + 12 and
        // Top + 3 to Top + 11.
        FSymbol->ShapeBounds = TRect{r.Left + 4, r.Top + 3, r.Left + h - 1, r.Top + h - 2};
        FSymbol->DrawRectRotated(chart, FSymbol->ShapeBounds, angle, FZPosition + 1);
    }

    canvas->Brush()->SetStyle(bsClear);
    canvas->SetBackMode(cbmTransparent);
    r.Left += 2;
    // Text starts 2 pixels in, and past the symbol plus 4 more when one is drawn.
    if (DrawSymbol()) r.Left += FSymbol->Width() + 4;
    canvas->AssignFont(Shape->Font());
    if (FFontSeriesColor) canvas->Font()->SetColor(AColor);
    DrawText(r, St);
}

void TSeriesMarks::DrawText(const TRect& R, const String& St) {
    TCustomTeePanel* chart = ParentChart();
    if (!chart || !chart->Canvas()) return;
    TCanvas3D* canvas = chart->Canvas();
    const TRect& m = FMargins->Size();
    // cx and cy are the centre inside the margins: R (0, 0, 100, 30) with left 10, right 20, top
    // and bottom 2 gives (45, 15); right alignment then uses x 80 and left alignment 10.
    const int cx = (R.Left + m.Left + R.Right - m.Right) / 2;
    const int cy = (R.Top + m.Top + R.Bottom - m.Bottom) / 2;
    int x = cx;
    switch (FTextAlign) {
    case taCenter:
        canvas->SetTextAlign(TA_CENTER);
        break;
    case taRightJustify:
        canvas->SetTextAlign(TA_RIGHT);
        x = R.Right - m.Right;
        break;
    case taLeftJustify:
        canvas->SetTextAlign(TA_LEFT);
        x = R.Left + m.Left;
        break;
    }

    if (TextFormat() == ttfHtml) {
        // HTML is drawn once from the top margin and is neither split into lines nor turned.
        HtmlTextOut(canvas, x, R.Top + m.Top, St);
        return;
    }

    const int h = canvas->FontHeight();
    // Half the pen beyond its first pixel moves text down: width 3 gives 1, a hidden pen 0.
    const int penTerm = FPen->Visible() ? (FPen->Width() - 1) / 2 : 0;
    const bool text3D = canvas->Supports3DText();
    const double a = FAngle * M_PI / 180.0;
    const QStringList lines = TeeSplitLines(St);
    for (int k = 0; k < lines.size(); ++k) {
        int px, py;
        if (FAngle == 0) {
            px = x;
            py = R.Top + m.Top + k * h + penTerm;
        } else {
            const int c = k * h + cy - R.Bottom - m.Bottom + penTerm;
            px = cx + Round(c * std::sin(a)) + (FAngle == 90 ? 1 : 0);
            py = cy + Round(c * std::cos(a));
        }
        // A canvas with 3D text draws at depth FZPosition; others draw flat.
        if (text3D) {
            if (FAngle != 0)
                canvas->RotateLabel3D(px, py, FZPosition, lines[k], FAngle);
            else
                canvas->TextOut3D(px, py, FZPosition, lines[k]);
        } else {
            canvas->RotateLabel(px, py, lines[k], FAngle);
        }
    }
}

int TSeriesMarks::TextWidth(int Index) {
    TCustomTeePanel* chart = ParentChart();
    // The widest line of the mark's text; 0 without a series, chart or canvas.
    if (!FParentSeries || !chart || !chart->Canvas()) return 0;
    int result = 0;
    for (const String& line : TeeSplitLines(FParentSeries->GetMarkText(Index)))
        result = std::max(result, chart->Canvas()->TextWidth(line));
    return result;
}

TRect TSeriesMarks::TotalBounds(int Index, const TSeriesMarkPosition* P) {
    TTeeCustomShape* shape = MarkItem(Index);
    const TPoint lt = ConvertTo2D(P->ArrowTo, P->LeftTop);
    TRect r = ::Bounds(lt.X, lt.Y, P->Width, P->Height);
    // The pen adds its width on the right and bottom only.
    if (shape->Pen()->Visible()) {
        r.Right += shape->Pen()->Width();
        r.Bottom += shape->Pen()->Width();
    }
    // The shadow grows the side it falls on: HorizSize 4 adds 4 to Right, HorizSize -4 moves Left
    // 4 further left.
    if (TTeeShadow* shadow = shape->Shadow()) {
        (shadow->HorizSize() > 0 ? r.Right : r.Left) += shadow->HorizSize();
        (shadow->VertSize() > 0 ? r.Bottom : r.Top) += shadow->VertSize();
    }
    return r;
}

void TSeriesMarks::AntiOverlap(int First, int Index, TSeriesMarkPosition* P) {
    const TRect r = TotalBounds(Index, P);
    // Only marks First to Index - 1 are compared; empty slots are skipped.
    for (int j = std::max(0, First); j < Index; ++j) {
        const TSeriesMarkPosition* other = FPositions->Get(j);
        if (!other) continue;
        const TRect b = TotalBounds(j, other);
        if (!Overlap(r, b)) continue;
        // d moves P clear of b: r above b (top 10, bottom 30 against top 20) gives d = 10 and
        // moves up by it; r below gives a negative d, moving P down to b's bottom.
        const int d = r.Top < b.Top ? r.Bottom - b.Top : r.Top - b.Bottom;
        P->LeftTop.Y -= d;
        P->ArrowTo.Y -= d;
        if (P->HasMid) P->MidPoint.Y -= d;
    }
}

void TSeriesMarks::ApplyArrowLength(TSeriesMarkPosition* P) {
    Callout()->ApplyArrowLength(P);
}

int TSeriesMarks::Clicked(int X, int Y) {
    // Hit as drawn: the rectangle turned by the same angle the drawing uses.
    const int angle = FAngle % 360;
    const TPoint p = Point(X, Y);
    // Searched from the last index, so of two marks under the point the higher index is returned.
    for (int i = FPositions->Count() - 1; i >= 0; --i) {
        // Indexes not a multiple of DrawEvery are skipped: with 3, only 0, 3, 6 and so on are
        // tested.
        if (i % FDrawEvery != 0) continue;
        const TSeriesMarkPosition* pos = FPositions->Get(i);
        if (!pos) continue;
        const TPoint lt = ConvertTo2D(pos->ArrowTo, pos->LeftTop);
        const TRect r = ::Bounds(lt.X, lt.Y, pos->Width, pos->Height);
        // A turned mark is tested against its four turned corners, an upright one against its
        // rectangle.
        if (angle != 0) {
            TFourPoints corners;
            RectToFourPoints(r, angle, corners);
            if (PointInPolygon(p, corners)) return i;
        } else if (PointInRect(r, p)) {
            return i;
        }
    }
    return -1;
}

// ---- the stored items ------------------------------------------------------------------------

void TSeriesMarks::DefineProperties(TFiler* Filer) {
    inherited::DefineProperties(Filer);
    // The items block is written only when at least one item exists.
    Filer->DefineBinaryProperty("Items", TStreamProc(this, &TSeriesMarks::ReadItems),
                                TStreamProc(this, &TSeriesMarks::WriteItems), FItems->Count() > 0);
}

void TSeriesMarks::WriteItems(TStream* Stream) {
    const std::int32_t count = FItems->Count();
    // The count goes first as four bytes, lowest byte first, whatever the host's byte order.
    const unsigned char b[4] = {static_cast<unsigned char>(count), static_cast<unsigned char>(count >> 8),
                                static_cast<unsigned char>(count >> 16),
                                static_cast<unsigned char>(count >> 24)};
    Stream->WriteBuffer(b, 4);
    TWriter w(Stream, 1024);
    for (int i = 0; i < count; ++i) {
        // Each compared with an item made as reading makes it (see TMarksItems::Item), so that
        // what the item's class makes other than its declared default is stored. It is the
        // writer's own, not what a load running meanwhile makes.
        const TLoadBudgetPause ownWork;
        TMarksItem fresh(ParentChart());
        InitShadow(fresh.Shadow());
        w.WriteListBegin();
        // Only properties differing from the fresh item are written, each item in its own list.
        w.WritePropertiesLike(FItems->Item(i), &fresh);
        w.WriteListEnd();
    }
}

void TSeriesMarks::ReadItems(TStream* Stream) {
    const Int64 remaining = Stream->Size() - Stream->Position();
    unsigned char b[4] = {};
    // Fewer than 4 bytes left cannot hold the count.
    if (remaining < 4) throw EReadError::CreateRes(&SReadError);
    Stream->ReadBuffer(b, 4);
    // Read lowest byte first, as WriteItems stores it; with 10 bytes left, 6 follow the count, so
    // the check below accepts at most 3 items.
    const std::int32_t count = std::int32_t(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                            std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
    // Each item takes at least its list start and end: a count the block cannot hold is
    // damage, refused before any item is made.
    if (count < 0 || Int64(count) * 2 > remaining - 4) throw EReadError::CreateRes(&SReadError);
    // The flag keeps Clear from dropping the items read here.
    FItems->ILoadingCustom = count > 0;
    TReader r(Stream, 1024);
    for (int i = 0; i < count; ++i) {
        // Item makes the slot or reuses one already there, so loading into marks that have items
        // overwrites them property by property.
        TMarksItem* item = FItems->Item(i);
        r.ReadListBegin();
        while (!r.EndOfList())
            r.ReadProperty(item);
        r.ReadListEnd();
    }
}
