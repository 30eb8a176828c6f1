/*
 * Shows a grid of small preview charts, one per series type, and lets the user pick one with the
 * mouse or the arrow keys. For the selected type it can also open a borderless modal window
 * holding a second panel of sub-styles. TGalleryChart is one thumbnail: it styles itself on
 * creation, switches between a focused and an unfocused look, can render at double size and shrink
 * the result smoothly, and passes keys and focus entry to the panel that owns it.
 * TChartGalleryPanel owns the thumbnails through TChartList, sizes grid cells from NumRows and
 * NumCols, and tracks the selected thumbnail in ISelectedChart. Each rebuild clears the list,
 * creates the charts, then runs FindSelectedChart followed by ShowSelectedChart, and the Smooth
 * setting is read from and written back to a stored option.
 */
#include "chart/editor/TeeGalleryPanel.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/TeeCanvas3D.h"
#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/TeeGradient.h"
#include "chart/engine/canvas/TeeShadow.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/chart/ChartTitles.h"
#include "chart/engine/chart/ChartWalls.h"
#include "chart/engine/panel/PanelFunctions.h"
#include "chart/engine/pictures/SmoothStretch.h"
#include "chart/engine/series/ChartSeries.h"
#include "chart/engine/series/TeeFunction.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Application.h"
#include "platform/controls/CustomForm.h"
#include "platform/controls/Mouse.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Screen.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Pen.h"

#include <algorithm>
#include <memory>
#include <vector>

// End colour of the background gradient that Focus gives the selected thumbnail; it is read at
// each Focus call, so a change affects thumbnails focused afterwards.
TColor clTeeGallery = clWhite;

ORVO_IMPLEMENT_CLASS(TGalleryChart, TCustomChart)
ORVO_IMPLEMENT_CLASS(TChartList, TList)
ORVO_IMPLEMENT_CLASS(TChartGalleryPanel, TCustomPanelNoCaption)

ORVO_PUBLISHED(TGalleryChart) {}
ORVO_PUBLISHED(TChartList) {}
ORVO_PUBLISHED(TChartGalleryPanel) {
    using S = TChartGalleryPanel;
    P.Property("DisplaySub", &S::DisplaySub, &S::SetDisplaySub).Default(true);
    P.Property("FocusRotation", &S::FocusRotation, &S::SetFocusRotation).Default(true);
    P.Property("NumRows", &S::NumRows, &S::SetNumRows).Default(3);
    P.Property("NumCols", &S::NumCols, &S::SetNumCols).Default(4);
    P.Property("Smooth", &S::Smooth, &S::SetSmooth).Default(false);
    P.Property("View3D", &S::View3D, &S::SetView3D).Default(true);
    P.Property("OnSelectedChart", &S::OnSelectedChart);
    P.Property("OnChangeChart", &S::OnChangeChart);
    P.Property("OnSubSelected", &S::OnSubSelected);
}

namespace {
constexpr TColor kGrey = TColor(0x808080);
constexpr TColor kSilver = TColor(0xC0C0C0);
constexpr TColor kNavy = TColor(0x800000);
// Option keys shared by the read and save helpers for the smooth setting and the gallery mode.
const String kSmoothGallery = QStringLiteral("SmoothGallery");
const String kGalleryMode = QStringLiteral("GalleryMode");
} // namespace

// ---- thumbnails -----------------------------------------------------------------------------

TGalleryChart::TGalleryChart(TComponent* AOwner) : TCustomChart(AOwner) {
    // Every thumbnail starts in its unfocused look: no legend, small grey value labels on dotted
    // grids, a navy title and a perspective 3D view.
    Legend()->SetVisible(false);
    for (TChartAxis* axis : {LeftAxis(), BottomAxis()}) {
        axis->SetLabelStyle(talValue);
        axis->Grid()->SetSmallDots(true);
        axis->Grid()->SetSmallSpace(3);
        axis->LabelsFont()->SetSize(7);
        axis->LabelsFont()->SetColor(kGrey);
    }
    Title()->Font()->SetColor(kNavy);
    SetAnimatedZoom(true);
    TView3DOptions* view = View3DOptions();
    view->SetOrthogonal(false);
    view->SetZoom(90);
    view->SetPerspective(55);
    SetChart3DPercent(100);
    SetClipPoints(false);
    Frame()->SetVisible(false);
    SetBevelWidth(2);
    SetBevelOuter(bvNone);
    for (TCustomChartWall* wall :
         {static_cast<TCustomChartWall*>(LeftWall()), static_cast<TCustomChartWall*>(BottomWall())}) {
        wall->SetColor(clWhite);
        wall->SetSize(4);
        wall->Pen()->SetColor(kGrey);
        wall->Gradient()->SetStartColor(kGrey);
        wall->Gradient()->SetEndColor(kSilver);
        wall->Gradient()->SetVisible(true);
    }
    // Rotation 335 is the same value UnFocus sets, so with FocusRotation on, new thumbnails
    // already look unfocused and Focus turns the selected one to 345. Elevation is set only here.
    if (auto* panel = dynamic_cast<TChartGalleryPanel*>(AOwner); panel && panel->FocusRotation()) {
        view->SetRotation(335);
        view->SetElevation(350);
    }
}

// Uses the owner, not the parent; AddChart moves ownership to the panel, so added charts also find
// it. Returns null when the owner is not a gallery panel.
TChartGalleryPanel* TGalleryChart::GalleryPanel() const {
    return dynamic_cast<TChartGalleryPanel*>(Owner());
}

void TGalleryChart::SetSmooth(bool Value) {
    // An unchanged value returns early, which avoids a repaint.
    if (FSmooth == Value) return;
    FSmooth = Value;
    Invalidate();
}

// Gives the selected look: a diagonal gradient from silver to clTeeGallery, a bold black 10-point
// shadowed title and a raised bevel. With Rotate, the view turns to 345 and the first series is
// told the 3D state so it can adjust to the new view.
void TGalleryChart::Focus(bool Rotate) {
    Gradient()->SetDirection(gdFromTopLeft);
    Gradient()->SetStartColor(kSilver);
    Gradient()->SetEndColor(clTeeGallery);
    Gradient()->SetVisible(true);
    if (Rotate) {
        View3DOptions()->SetRotation(345);
        if (SeriesCount() > 0) Series(0)->GalleryChanged3D(View3D());
    }
    TFont* font = Title()->Font();
    font->SetStyle(TFontStyles{fsBold});
    font->SetColor(clBlack);
    font->SetSize(10);
    TTeeShadow* shadow = Title()->Font()->Shadow();
    shadow->SetVisible(true);
    shadow->SetSize(2);
    shadow->SetColor(kGrey);
    shadow->SetSmooth(true);
    shadow->SetSmoothBlur(5);
    SetBevelOuter(bvRaised);
    // SetFocus leads to DoEnter and then SelectChart; ShowSelectedChart has already stored this
    // chart in ISelectedChart, so that nested call does not run ShowSelectedChart again.
    if (Showing() && CanFocus() && !Focused()) SetFocus();
}

void TGalleryChart::UnFocus(bool Rotate) {
    // A visible gradient marks a focused chart. Already unfocused charts return here, so
    // ShowSelectedChart can call UnFocus on every other chart without resetting their fonts or
    // rotation.
    if (!HasGradient() || !Gradient()->Visible()) return;
    Gradient()->SetVisible(false);
    SetBevelOuter(bvNone);
    TFont* font = Title()->Font();
    font->SetStyle(TFontStyles());
    font->SetColor(kNavy);
    font->SetSize(8);
    Title()->Font()->Shadow()->SetVisible(false);
    if (Rotate) {
        View3DOptions()->SetRotation(335);
        if (SeriesCount() > 0) Series(0)->GalleryChanged3D(View3D());
    }
}

// Bottom-left anchor of the sub-gallery arrow. Example: visible border of width 2, BorderWidth 0,
// shadow 3, height 100, not smooth gives (6, 97). With FSmooth the border and drop are halved,
// giving (5, 99).
TPoint TGalleryChart::ArrowOrigin() {
    int x = 4;
    if (Border()->Visible()) x += FSmooth ? Border()->Width() / 2 : Border()->Width();
    int down = BorderWidth() + Shadow()->Size();
    if (FSmooth) down /= 2;
    return TPoint{x, Height() - down};
}

// A 12 by 12 box above the origin, larger than the drawn triangle, which spans 7 pixels wide
// between y-8 and y-4. SelectChart tests the cursor against it.
TRect TGalleryChart::SubGalleryArrowRect() {
    const TPoint o = ArrowOrigin();
    return TRect{o.X, o.Y - 12, o.X + 12, o.Y};
}

void TGalleryChart::DrawSubGalleryArrow(TCanvas* ACanvas) {
    const TPoint o = ArrowOrigin();
    const TPoint points[] = {{o.X, o.Y - 8}, {o.X + 7, o.Y - 8}, {o.X + 3, o.Y - 4}};
    ACanvas->Pen()->SetStyle(psClear);
    // Pen mode and style are restored afterwards because the same canvas is then used by
    // DrawFrame.
    ACanvas->Pen()->SetMode(pmNotXor);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->Brush()->SetColor(clBlack);
    ACanvas->Polygon(points, 3);
    ACanvas->Pen()->SetMode(pmCopy);
    ACanvas->Pen()->SetStyle(psSolid);
}

// A one-pixel edge with white on the left and top and grey on the right and bottom. Paint draws it
// only while the mouse is over an enabled chart.
void TGalleryChart::DrawFrame(TCanvas* ACanvas) {
    const int r = Width() - 1, b = Height() - 1;
    ACanvas->Pen()->SetStyle(psSolid);
    ACanvas->Pen()->SetWidth(1);
    ACanvas->Pen()->SetColor(clWhite);
    ACanvas->MoveTo(0, b);
    ACanvas->LineTo(0, 0);
    ACanvas->LineTo(r, 0);
    ACanvas->Pen()->SetColor(kGrey);
    ACanvas->LineTo(r, b);
    ACanvas->LineTo(0, b);
}

void TGalleryChart::SmoothDraw() {
    const int w = Width(), h = Height();
    // Very small sizes are skipped so that no empty bitmaps are made.
    if (w < 2 || h < 2) return;
    // The chart drawn twice as large without its title, then made small smoothly: the
    // title drawn at the normal size stays above it.
    auto big = std::make_unique<TBitmap>(2 * w, 2 * h);
    big->SetPixelFormat(pf24bit);
    const bool titleVisible = Title()->Visible();
    const int oldTop = MarginTop();
    const bool oldRepaint = AutoRepaint();
    SetAutoRepaint(false);
    // While this flag is set, Paint returns right after the base paint, so a paint reached during
    // this Draw does not start SmoothDraw again.
    ICreatingBitmap = true;
    Title()->SetVisible(false);
    // A margin of 30 on the double-size bitmap becomes 15 pixels after shrinking, the same height
    // as the title band kept below.
    SetMarginTop(30);
    try {
        Draw(big->Canvas(), TRect{0, 0, 2 * w, 2 * h});
    } catch (...) {
        // On failure the same four settings are restored as on success, and then the exception is
        // passed on.
        ICreatingBitmap = false;
        Title()->SetVisible(titleVisible);
        SetMarginTop(oldTop);
        SetAutoRepaint(oldRepaint);
        throw;
    }
    ICreatingBitmap = false;
    Title()->SetVisible(titleVisible);
    SetMarginTop(oldTop);
    SetAutoRepaint(oldRepaint);
    auto small = std::make_unique<TBitmap>(w, h);
    small->SetPixelFormat(pf24bit);
    SmoothStretch(big.get(), small.get());
    // With a title, the top 15 rows drawn by the normal paint, which hold the title, are left
    // alone. Example with w 120 and h 90: only rows 15 to 89 are replaced from the smoothed
    // bitmap.
    const int keep = titleVisible ? 15 : 0;
    VclCanvas()->CopyRect(TRect{0, keep, w, h}, small->Canvas(), TRect{0, keep, w, h});
}

void TGalleryChart::Paint() {
    // Order matters: base paint first, then the smoothed overlay, then the arrow and frame on top
    // so the overlay does not cover them.
    TCustomChart::Paint();
    if (ICreatingBitmap) return;
    if (FSmooth) SmoothDraw();
    TCanvas* canvas = VclCanvas();
    TChartGalleryPanel* panel = GalleryPanel();
    // The arrow shows only on the selected chart of a panel that offers sub-galleries.
    if (panel && panel->FDisplaySub && panel->ISelectedChart == this) DrawSubGalleryArrow(canvas);
    if (FMouseInside && !FDisabled) DrawFrame(canvas);
}

void TGalleryChart::KeyDown(Word& Key, TShiftState Shift) {
    TChartGalleryPanel* panel = GalleryPanel();
    // In a main gallery every key goes to the panel. In a sub-gallery only Enter and the arrow
    // keys do. HandleKey zeroes any key it uses, so the base class sees only what is left.
    if (panel && !panel->ISubGallery)
        panel->HandleKey(Key, Shift);
    else if (panel &&
             (Key == VK_RETURN || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN))
        panel->HandleKey(Key, Shift);
    if (Key) TCustomChart::KeyDown(Key, Shift);
}

void TGalleryChart::DoEnter() {
    TCustomChart::DoEnter();
    // Gaining focus, for example by tabbing, selects the chart; a disabled chart never becomes
    // selected this way.
    if (TChartGalleryPanel* panel = GalleryPanel(); panel && !FDisabled) panel->SelectChart(this);
}

// The base class runs first. Hover changes drive the frame, and DLGC_WANTARROWS makes arrow keys
// reach KeyDown instead of moving focus between controls.
void TGalleryChart::Dispatch(TMessage& Message) {
    TCustomChart::Dispatch(Message);
    switch (Message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        const bool inside = Message.Msg == CM_MOUSEENTER;
        // Disabled charts ignore hover, so they never show the frame.
        if (inside != FMouseInside && !FDisabled) {
            FMouseInside = inside;
            Invalidate();
        }
        break;
    }
    case WM_GETDLGCODE:
        Message.Result |= DLGC_WANTARROWS;
        break;
    default:
        break;
    }
}

// The list owns its charts: each one is freed, last first, before the pointers are dropped.
// Callers set ISelectedChart to null before calling this.
void TChartList::Clear() {
    for (int i = Count() - 1; i >= 0; --i)
        FreeObject(GetChart(i));
    TList::Clear();
}

// ---- panel ----------------------------------------------------------------------------------

TChartGalleryPanel::TChartGalleryPanel(TComponent* AOwner) : TCustomPanelNoCaption(AOwner) {
    FCharts = new TChartList();
    SetParentBackground(true);
    SetParentColor(true);
    // FSmooth starts from the stored option. FDefaultSmooth remembers that value so the destructor
    // writes it back only when it has changed.
    FDefaultSmooth = DefaultSmooth();
    FSmooth = FDefaultSmooth;
}

TChartGalleryPanel::~TChartGalleryPanel() {
    if (FSmooth != FDefaultSmooth) SaveSmooth(FSmooth);
    // The selection is cleared before Clear frees the charts it may point to.
    ISelectedChart = nullptr;
    FCharts->Clear();
    delete FCharts;
}

bool TChartGalleryPanel::DefaultSmooth() {
    return TeeReadBoolOption(kSmoothGallery, false);
}

int TChartGalleryPanel::DefaultMode() {
    return TeeReadIntegerOption(kGalleryMode, 0);
}

void TChartGalleryPanel::SaveSmooth(bool Value) {
    TeeSaveBoolOption(kSmoothGallery, Value);
}

void TChartGalleryPanel::SaveMode(int Value) {
    TeeSaveIntegerOption(kGalleryMode, Value);
}

void TChartGalleryPanel::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomPanelNoCaption::Notification(AComponent, Operation);
    // SelectedSeries is dropped when that component is removed, so CreateChart and
    // FindSelectedChart do not use it afterwards.
    if (Operation == opRemove && AComponent == SelectedSeries) SelectedSeries = nullptr;
}

void TChartGalleryPanel::Dispatch(TMessage& Message) {
    TCustomPanelNoCaption::Dispatch(Message);
    if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTARROWS;
}

int TChartGalleryPanel::Columns() const {
    // NumCols of zero or less counts as one column, which keeps the divisions and modulos in the
    // index arithmetic valid.
    return std::max(1, FNumCols);
}

void TChartGalleryPanel::CalcChartWidthHeight() {
    // Example: height 300, bevel 2, border 0 and 3 rows give a row height of (300 - 2) / 3 = 99. A
    // row or column count of zero or less gives zero-size cells.
    if (FNumRows > 0 && FNumCols > 0) {
        const int b = BevelWidth() + BorderWidth();
        FRowHeight = (Height() - b) / FNumRows;
        FColWidth = (Width() - b) / FNumCols;
    } else {
        FRowHeight = 0;
        FColWidth = 0;
    }
}

void TChartGalleryPanel::PlaceChart(int Index) {
    const int b = BevelWidth() + BorderWidth();
    const int cols = Columns();
    // Charts fill the grid row by row. Example with 4 columns, index 6, b 2, cell 100 by 99:
    // column 2, row 1, left 202, top 101, size 99 by 98, which leaves a one-pixel gap between
    // cells.
    const int col = Index % cols, row = Index / cols;
    const int left = b + col * FColWidth;
    const int top = b + row * FRowHeight;
    // The min limits a cell that is wider or taller than the panel's inner area.
    const int right = left + std::min(FColWidth, Width() - b) - 1;
    const int bottom = top + std::min(FRowHeight, Height() - b) - 1;
    GetChart(Index)->SetBounds(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void TChartGalleryPanel::LayoutCharts() {
    CalcChartWidthHeight();
    for (int i = 0; i < FCharts->Count(); ++i)
        PlaceChart(i);
}

void TChartGalleryPanel::SetNumRows(int Value) {
    // The value is not checked; the grid is laid out again at once.
    FNumRows = Value;
    LayoutCharts();
}

void TChartGalleryPanel::SetNumCols(int Value) {
    FNumCols = Value;
    LayoutCharts();
}

void TChartGalleryPanel::Resize() {
    TCustomPanelNoCaption::Resize();
    LayoutCharts();
}

void TChartGalleryPanel::SetSmooth(bool Value) {
    // Existing charts are updated here; CreateChart gives new charts FSmooth.
    FSmooth = Value;
    for (int i = 0; i < FCharts->Count(); ++i)
        GetChart(i)->SetSmooth(Value);
}

void TChartGalleryPanel::SetView3D(bool Value) {
    FView3D = Value;
    for (int i = 0; i < FCharts->Count(); ++i) {
        TGalleryChart* chart = GetChart(i);
        chart->SetView3D(Value);
        // Margins depend on FView3D, which was updated above.
        SetMargins(chart);
        if (chart->SeriesCount() > 0) chart->Series(0)->GalleryChanged3D(Value);
    }
}

void TChartGalleryPanel::SetMargins(TGalleryChart* Chart) {
    const int m = FView3D ? 4 : 5;
    Chart->SetMarginLeft(m);
    Chart->SetMarginTop(m);
    Chart->SetMarginRight(m);
    Chart->SetMarginBottom(m);
}

void TChartGalleryPanel::CreateGalleryPage(const String& Page) {
    std::vector<TTeeSeriesType*> types;
    TTeeSeriesTypes* all = TeeSeriesTypes();
    for (int i = 0; i < all->Count(); ++i) {
        TTeeSeriesType* t = all->Get(i);
        // Only types on this page are kept, either only function types or only plain series types,
        // as FunctionsVisible decides.
        if (t->GalleryPageText() == Page && (t->FunctionClass != nullptr) == FunctionsVisible)
            types.push_back(t);
    }
    const int n = int(types.size());
    const int cols = Columns();
    // With 4 columns and FNumRows 3, 13 types give (13 - 1) / 4 + 1 = 4 rows, while 8 types or
    // fewer reset the count to 3.
    if ((FNumRows - 1) * cols < n)
        FNumRows = (n - 1) / cols + 1;
    else
        FNumRows = 3;
    // Cell sizes must be known before CreateChart, which places each chart as it is made.
    CalcChartWidthHeight();
    ISelectedChart = nullptr;
    FCharts->Clear();
    for (TTeeSeriesType* t : types)
        CreateChart(t);
    FindSelectedChart();
    ShowSelectedChart();
}

void TChartGalleryPanel::CreateChartList(std::span<const TClass> SeriesClasses) {
    ISelectedChart = nullptr;
    FCharts->Clear();
    CalcChartWidthHeight();
    for (TClass cls : SeriesClasses)
        if (TTeeSeriesType* t = TeeSeriesTypes()->Find(cls)) CreateChart(t);
    FindSelectedChart();
    ShowSelectedChart();
}

void TChartGalleryPanel::PrepareSeries(TGalleryChart* Chart) {
    // The first series is told the 3D state. A function thumbnail is prepared by a temporary
    // instance of its function class, which is freed at once. Otherwise every series prepares
    // itself and is told whether the chart is enabled.
    if (Chart->SeriesCount() == 0) return;
    TChartSeries* first = Chart->Series(0);
    first->GalleryChanged3D(FView3D);
    if (TTeeFunction* f = first->FunctionType()) {
        auto* temp = static_cast<TTeeFunction*>(f->ClassType()->CreateComponent(nullptr));
        if (temp) {
            temp->PrepareForGallery(Chart);
            FreeObject(temp);
        }
    } else {
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            Chart->Series(i)->PrepareForGallery(!Chart->Disabled());
    }
}

TGalleryChart* TChartGalleryPanel::CreateChart(TTeeSeriesType* AType) {
    TClass seriesClass = AType->SeriesClass;
    // Types without a series class fall back to the line series class looked up by name.
    if (!seriesClass) seriesClass = GetClass(QStringLiteral("TLineSeries"));
    auto* chart = new TGalleryChart(this);
    // The tag keeps the sub-style index; GetSeriesClass reads it back.
    chart->SetTag(AType->SubIndex);
    chart->SetColor(Color());
    // Repainting stays off while the chart is built and is turned back on at the end.
    chart->SetAutoRepaint(false);
    chart->SetView3D(FView3D);
    FCharts->Add(chart);
    TStrings* title = chart->Title()->Text();
    title->Clear();
    // Each part of the description, split at TeeLineSeparator, becomes one title line.
    for (const String& line : AType->DescriptionText().split(QChar(TeeLineSeparator)))
        title->Add(line);
    chart->SetParent(this);
    chart->SetName(TeeGetUniqueName(this, QStringLiteral("TeeGalleryChart")));
    PlaceChart(FCharts->Count() - 1);
    // At least one series is made. The loop stops early if the class does not produce a series.
    const int count = std::max(1, AType->NumGallerySeries);
    for (int i = 0; i < count && seriesClass; ++i) {
        auto* series = dynamic_cast<TChartSeries*>(seriesClass->CreateComponent(nullptr));
        if (!series) break;
        series->SetParentChart(chart);
        if (AType->FunctionClass)
            if (auto* f = dynamic_cast<TTeeFunction*>(AType->FunctionClass->CreateComponent(nullptr)))
                series->SetFunctionType(f);
        if (AType->SubIndex != 0) series->SetSubGallery(series, AType->SubIndex);
    }
    // When CheckSeries is on, a chart whose first series cannot be a source of SelectedSeries is
    // disabled. It is greyed, shows the no-entry cursor and gets no click handlers.
    const bool disabled = CheckSeries && SelectedSeries && chart->SeriesCount() > 0 &&
                          !chart->Series(0)->IsValidSourceOf(SelectedSeries);
    chart->SetDisabled(disabled);
    if (disabled) {
        chart->SetCursor(crNo);
        chart->Title()->Font()->SetColor(kGrey);
        chart->LeftWall()->Pen()->SetColor(kGrey);
        chart->BottomWall()->Pen()->SetColor(kGrey);
        for (TChartAxis* axis : {chart->LeftAxis(), chart->BottomAxis()}) {
            axis->Axis()->SetWidth(1);
            axis->Axis()->SetColor(clWhite);
        }
    } else {
        chart->SetCursor(crHandPoint);
        chart->OnClick = TNotifyEvent(this, &TChartGalleryPanel::ChartClick);
        chart->OnDblClick = TNotifyEvent(this, &TChartGalleryPanel::ChartDblClick);
    }
    PrepareSeries(chart);
    SetMargins(chart);
    chart->SetSmooth(FSmooth);
    chart->SetAutoRepaint(true);
    return chart;
}

void TChartGalleryPanel::AddChart(TGalleryChart* Chart) {
    // Null charts and charts already listed are ignored. Ownership moves to the panel, and the
    // list frees the chart on Clear. Unlike CreateChart, this sets no disabled state, margins or
    // smoothing.
    if (!Chart || FCharts->IndexOf(Chart) >= 0) return;
    if (Chart->Owner() != this) {
        if (Chart->Owner()) Chart->Owner()->RemoveComponent(Chart);
        InsertComponent(Chart);
    }
    FCharts->Add(Chart);
    Chart->SetParent(this);
    Chart->SetCursor(crHandPoint);
    Chart->OnClick = TNotifyEvent(this, &TChartGalleryPanel::ChartClick);
    Chart->OnDblClick = TNotifyEvent(this, &TChartGalleryPanel::ChartDblClick);
    PlaceChart(FCharts->Count() - 1);
}

void TChartGalleryPanel::ChartClick(TObject* Sender) {
    SelectChart(static_cast<TGalleryChart*>(Sender));
}

void TChartGalleryPanel::ChartDblClick(TObject* Sender) {
    SelectChart(static_cast<TGalleryChart*>(Sender));
    // A double click selects the chart and also reports the choice through OnSelectedChart; Enter
    // does the same through HandleKey.
    OnSelectedChart.FireOrStop(this, this);
}

bool TChartGalleryPanel::GetSeriesClass(TClass& SeriesClass, TClass& FunctionClass, int& SubIndex) {
    TGalleryChart* chart = ISelectedChart;
    // Without a selected chart that has series, this returns false and leaves the outputs
    // untouched. SubIndex comes from the chart's tag.
    if (!chart || chart->SeriesCount() == 0) return false;
    TChartSeries* first = chart->Series(0);
    SeriesClass = first->ClassType();
    FunctionClass = first->FunctionType() ? first->FunctionType()->ClassType() : nullptr;
    SubIndex = int(chart->Tag());
    return true;
}

void TChartGalleryPanel::FindSelectedChart() {
    // Picks the first chart whose first series has the same class as SelectedSeries and no
    // function. If none matches, ISelectedChart is left as it was.
    if (!SelectedSeries) return;
    for (int i = 0; i < FCharts->Count(); ++i) {
        TGalleryChart* chart = GetChart(i);
        if (chart->SeriesCount() == 0) continue;
        TChartSeries* first = chart->Series(0);
        if (first->ClassType() == SelectedSeries->ClassType() && !first->FunctionType()) {
            ISelectedChart = chart;
            return;
        }
    }
}

void TChartGalleryPanel::ShowSelectedChart() {
    // With no selection, the first enabled chart is chosen. If every chart is disabled, nothing is
    // selected and OnChangeChart does not fire.
    if (!ISelectedChart)
        for (int i = 0; i < FCharts->Count(); ++i)
            if (!GetChart(i)->Disabled()) {
                ISelectedChart = GetChart(i);
                break;
            }
    if (ISelectedChart) {
        ISelectedChart->Focus(FFocusRotation);
        OnChangeChart.FireOrStop(this, this);
    }
    for (int i = 0; i < FCharts->Count(); ++i)
        if (GetChart(i) != ISelectedChart) GetChart(i)->UnFocus(FFocusRotation);
}

void TChartGalleryPanel::SelectChart(TGalleryChart* Chart) {
    // Null and disabled charts are rejected. The old chart is invalidated so its arrow, which is
    // drawn only for the selected chart, disappears.
    if (!Chart || Chart->Disabled()) return;
    if (Chart != ISelectedChart) {
        TGalleryChart* old = ISelectedChart;
        ISelectedChart = Chart;
        if (old) old->Invalidate();
        ShowSelectedChart();
    }
    if (FDisplaySub && Chart->Showing()) {
        // The current cursor position is tested, not a click point, so any selection made while
        // the cursor rests on the arrow box opens the sub-gallery.
        const TPoint p = Chart->ScreenToClient(Mouse->CursorPos());
        if (Chart->SubGalleryArrowRect().Contains(p)) ShowSubGallery();
    }
}

void TChartGalleryPanel::HandleKey(Word& Key, TShiftState Shift) {
    if (FCharts->Count() == 0) return;
    const int cols = Columns();
    const int rows = std::max(1, FNumRows);
    // IndexOf returns -1 for a chart that is not in the list; both cases start at index 0.
    int index = ISelectedChart ? FCharts->IndexOf(ISelectedChart) : 0;
    if (index < 0) index = 0;
    // Example with 4 columns at index 6 (column 2, row 1): Up gives row 0 and target index 2,
    // while Down on the last row stays put.
    int col = index % cols, row = index / cols;
    switch (Key) {
    case VK_RETURN:
        if (ISelectedChart) ChartDblClick(ISelectedChart);
        Key = 0;
        return;
    case VK_LEFT:
        if (col > 0) --col;
        break;
    case VK_UP:
        if (row > 0) --row;
        break;
    case VK_RIGHT:
        // The last column keeps the selection: no wrap into the next row.
        if (col < cols - 1) ++col;
        break;
    case VK_DOWN:
        // Alt+Down opens the sub-gallery, but only from a main gallery.
        if (Shift.Contains(ssAlt)) {
            if (FDisplaySub && !ISubGallery) ShowSubGallery();
            Key = 0;
            return;
        }
        if (row < rows - 1) ++row;
        break;
    default:
        // Other keys return with Key unchanged, so the caller's base handler receives them.
        return;
    }
    Key = 0;
    const int next = row * cols + col;
    // A target in the empty part of a short last row, or a disabled target, leaves the selection
    // as it is, but the key is still used up.
    if (next >= 0 && next < FCharts->Count() && !GetChart(next)->Disabled()) SelectChart(GetChart(next));
}

void TChartGalleryPanel::KeyDown(Word& Key, TShiftState Shift) {
    HandleKey(Key, Shift);
    if (Key) TCustomPanelNoCaption::KeyDown(Key, Shift);
}

// ---- sub-styles -----------------------------------------------------------------------------

void TChartGalleryPanel::CreateSubChart(const String& Description) {
    // Called once per sub-style by the series. FSubTarget is set only during AddSubCharts;
    // otherwise charts go to this panel. The temporary type points at Description, so it is valid
    // only during this call.
    TChartGalleryPanel* target = FSubTarget ? FSubTarget : this;
    TTeeSeriesType type;
    type.SeriesClass = FSubClass;
    type.NumGallerySeries = 1;
    type.Description = &Description;
    type.SubIndex = 0;
    TGalleryChart* chart = target->CreateChart(&type);
    // The position in the target list becomes the sub-style index: index 0 keeps the plain style,
    // and each later index is applied and the chart prepared again. The tag stores the index for
    // SubSelected.
    const int index = target->FCharts->Count() - 1;
    if (chart->SeriesCount() > 0 && index != 0) {
        chart->Series(0)->SetSubGallery(chart->Series(0), index);
        target->PrepareSeries(chart);
    }
    chart->SetTag(index);
}

void TChartGalleryPanel::AddSubCharts(TChartGalleryPanel* APanel) {
    // A temporary series of FSubClass lists its sub-styles through the callback. The Done guard
    // resets FSubTarget and frees that series even if the callback throws.
    if (!FSubClass) return;
    auto* temp = dynamic_cast<TChartSeries*>(FSubClass->CreateComponent(nullptr));
    if (!temp) return;
    FSubTarget = APanel;
    struct Done {
        TChartGalleryPanel* panel;
        TChartSeries* series;
        ~Done() {
            panel->FSubTarget = nullptr;
            FreeObject(series);
        }
    } done{this, temp};
    temp->CreateSubGallery(TChartSubGalleryProc(this, &TChartGalleryPanel::CreateSubChart));
}

void TChartGalleryPanel::CreateSubGallery(TChartGalleryPanel* APanel, TClass SeriesClass) {
    FSubClass = SeriesClass;
    // The target's old charts are freed, and its cell size is recomputed before new ones are
    // placed.
    APanel->ISelectedChart = nullptr;
    APanel->FCharts->Clear();
    APanel->CalcChartWidthHeight();
    AddSubCharts(APanel);
}

void TChartGalleryPanel::ShowSubGallery() {
    TGalleryChart* main = ISelectedChart;
    if (!main || main->SeriesCount() == 0) return;
    // Any earlier sub-gallery form is freed first. The main chart is unfocused while the window is
    // open, and the Free guard below focuses it again.
    FreeAndNil(FSubForm);
    main->UnFocus(FFocusRotation);
    auto* form = new TForm(this, 0);
    FSubForm = form;
    form->SetBorderStyle(bsNone);
    form->SetKeyPreview(true);
    form->SetPosition(poDesigned);
    const TPoint at = main->ClientToScreen(TPoint{0, main->Height()});
    // The window opens under the selected chart and is as wide as this panel, but at least 100
    // pixels.
    form->SetBounds(at.X, at.Y, std::max(Width(), 100), 100);
    // The strip on top closes the window with the choice made.
    auto* strip = new TPanel(form);
    strip->SetParent(form);
    strip->SetAlign(alTop);
    strip->SetHeight(12);
    strip->SetBevelOuter(bvNone);
    strip->OnClick = TNotifyEvent([form](TObject*) { form->SetModalResult(mrOk); });
    auto* box = new TPaintBox(form);
    box->SetParent(strip);
    box->SetBounds(4, 2, 8, 8);
    box->OnPaint = TNotifyEvent([box](TObject*) {
        TCanvas* c = box->Canvas();
        const TPoint points[] = {{0, 8}, {4, 0}, {9, 8}};
        c->Brush()->SetColor(clBlack);
        c->Pen()->SetColor(clBlack);
        c->Polygon(points, 3);
    });
    box->OnClick = TNotifyEvent([form](TObject*) { form->SetModalResult(mrOk); });
    // ISubGallery limits which keys the thumbnails pass on. DisplaySub is off so sub-charts show
    // no arrow. Copying FSmooth into FDefaultSmooth stops the sub-panel's destructor from saving
    // an unchanged value.
    auto* panel = new TChartGalleryPanel(form);
    FSubPanel = panel;
    panel->ISubGallery = true;
    panel->SetDisplaySub(false);
    panel->SetView3D(FView3D);
    panel->SetSmooth(FSmooth);
    panel->FDefaultSmooth = FSmooth;
    panel->SetParent(form);
    panel->SetAlign(alClient);
    // A double click or Enter in the sub-panel runs SubSelected on this panel.
    panel->OnSelectedChart = TNotifyEvent(this, &TChartGalleryPanel::SubSelected);
    // With KeyPreview on, Escape closes the window as cancelled, and every other key is sent to
    // the sub-panel even when no thumbnail has focus.
    form->OnKeyDown = TKeyEvent([form, panel](TObject*, Word& Key, TShiftState Shift) {
        if (Key == VK_ESCAPE) {
            form->SetModalResult(mrCancel);
            Key = 0;
            return;
        }
        panel->HandleKey(Key, Shift);
    });
    CreateSubGallery(panel, main->Series(0)->ClassType());
    const int cols = panel->Columns();
    // Rows are rounded up: 7 charts in 4 columns give 2. The height uses this panel's row height,
    // so sub-thumbnails match the main ones.
    const int rows = (panel->FCharts->Count() + cols - 1) / cols;
    panel->FNumRows = std::max(1, rows);
    form->SetHeight(panel->FNumRows * FRowHeight + 8);
    panel->LayoutCharts();
    // The first sub-chart is selected so Enter works at once.
    if (panel->FCharts->Count() > 0) panel->SelectChart(panel->GetChart(0));
    // Kept inside the work area.
    const TRect work = Screen->WorkAreaRect();
    // A window that would pass the right or bottom edge is moved back inside with a 2-pixel gap.
    if (form->Left() + form->Width() > work.Right) form->SetLeft(work.Right - form->Width() - 2);
    if (form->Top() + form->Height() > work.Bottom) form->SetTop(work.Bottom - form->Height() - 2);
    // The gallery may go (with its form) while the sub-gallery shows: its sub-gallery went
    // with it, and nothing of it is touched then.
    struct Free {
        TChartGalleryPanel* panel;
        TComponentWatch watch{panel};
        ~Free() {
            if (!watch.Alive(panel)) return;
            panel->FSubPanel = nullptr;
            FreeAndNil(panel->FSubForm);
            panel->ShowSelectedChart();
        }
    } free{this};
    // OnSubSelected fires only when the window closes with mrOk: through the strip, the small
    // triangle, or SubSelected.
    if (form->ShowModal() == mrOk) OnSubSelected.FireOrStop(this, this);
}

void TChartGalleryPanel::SubSelected(TObject* Sender) {
    auto* sub = dynamic_cast<TChartGalleryPanel*>(Sender);
    TGalleryChart* main = ISelectedChart;
    // The chosen sub-chart's tag holds its sub-style index, which is copied onto the main chart.
    if (!sub || !main || !sub->ISelectedChart) return;
    const int index = int(sub->ISelectedChart->Tag());
    main->SetTag(index);
    if (index != 0) {
        for (int i = 0; i < main->SeriesCount(); ++i)
            main->Series(i)->SetSubGallery(main->Series(i), index);
    } else {
        // The normal style: the series made again as they were first.
        TClass cls = main->Series(0)->ClassType();
        TTeeFunction* f = main->Series(0)->FunctionType();
        TClass functionClass = f ? f->ClassType() : nullptr;
        const int count = main->SeriesCount();
        main->FreeAllSeries();
        for (int i = 0; i < count; ++i) {
            auto* series = dynamic_cast<TChartSeries*>(cls->CreateComponent(nullptr));
            if (!series) break;
            series->SetParentChart(main);
            if (functionClass)
                if (auto* nf = dynamic_cast<TTeeFunction*>(functionClass->CreateComponent(nullptr)))
                    series->SetFunctionType(nf);
        }
        PrepareSeries(main);
    }
    // Closing with mrOk makes ShowSubGallery fire OnSubSelected.
    if (FSubForm) FSubForm->SetModalResult(mrOk);
}

void TChartGalleryPanel::UseTheme(TClass ThemeClass) {
    // Classes without a plain constructor are ignored. An object that is not a chart theme is
    // freed unused.
    if (!ThemeClass || !ThemeClass->CreatePlain) return;
    TObject* made = ThemeClass->CreatePlain();
    auto* theme = dynamic_cast<TChartTheme*>(made);
    if (!theme) {
        FreeObject(made);
        return;
    }
    for (int i = 0; i < FCharts->Count(); ++i) {
        // The theme is applied to each chart in turn, and then that chart's series are prepared
        // again.
        theme->Chart = GetChart(i);
        theme->Apply();
        PrepareSeries(GetChart(i));
    }
    FreeObject(theme);
}
