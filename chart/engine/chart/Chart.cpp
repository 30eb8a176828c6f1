// TCustomChart and TChart: the chart control's own steps, zoom and its undo, and the
// published properties of the chart and its axes.
#include "chart/engine/chart/Chart.h"

#include "chart/engine/canvas/TeeFont.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/series/HandlerWatch.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/StringList.h"
#include "platform/controls/StdControlTypes.h"

#include <memory>

ORVO_IMPLEMENT_CLASS(TCustomChart, TCustomAxisPanel)
ORVO_IMPLEMENT_CLASS(TChart, TCustomChart)

TTeeNewChartHook TeeNewChartHook = nullptr;
TTeeThemeSelectorHook TeeThemeSelectorHook = nullptr;

// Holds AutoRepaint off while the titles, walls and legend are created, then puts back whatever
// setting the panel had, which is not forced to true.
TCustomChart::TCustomChart(TComponent* AOwner) : TCustomAxisPanel(AOwner) {
    const bool oldRepaint = AutoRepaint();
    SetAutoRepaint(false);
    FTitle = new TChartTitle(this);
    // Only while designing does the title get a first line, and that line is the class name.
    if (ComponentState().Contains(csDesigning)) FTitle->Text()->Add(ClassName());
    FSubTitle = new TChartTitle(this);
    FFoot = new TChartFootTitle(this);
    FSubFoot = new TChartFootTitle(this);
    FWalls = new TChartWalls(this);
    FLegend = new TChartLegend(this);
    // Hooks axis removal so that a freed axis drops its saved-scale entry; the destructor unhooks
    // this first thing.
    Axes()->OnRemoveAxis = TEvent<TChartAxis*>(this, &TCustomChart::AxisRemoved);
    SetAutoRepaint(oldRepaint);
    // The hook runs last, after AutoRepaint is restored. It runs only for a chart built at design
    // time by an owner that is not itself loading, so a chart read along with its owner does not
    // pass through it.
    if (TeeNewChartHook && ComponentState().Contains(csDesigning) && Owner() &&
        !Owner()->ComponentState().Contains(csLoading))
        TeeNewChartHook(this);
}

TCustomChart::~TCustomChart() {
    // The axes outlive this part of the chart: stop listening before they go.
    Axes()->OnRemoveAxis = TEvent<TChartAxis*>();
    // The map only uses axis pointers as keys and frees nothing they point to, so clearing it
    // leaves the axes alone.
    FSavedScales.clear();
    // AutoRepaint is switched off for the rest of teardown and is not restored.
    SetAutoRepaint(false);
    // Each owned part is deleted and its pointer nulled, so a getter reached later in teardown
    // yields null rather than a freed object.
    delete FSubTitle;
    FSubTitle = nullptr;
    delete FTitle;
    FTitle = nullptr;
    delete FSubFoot;
    FSubFoot = nullptr;
    delete FFoot;
    FFoot = nullptr;
    delete FWalls;
    FWalls = nullptr;
    delete FLegend;
    FLegend = nullptr;
}

void TCustomChart::AxisRemoved(TChartAxis* Axis) {
    // Erasing a key that is not there does nothing, so an axis created after the last save, which
    // has no entry, needs no check.
    FSavedScales.erase(Axis);
}

// A colour is free when no series other than Series has it as SeriesColor, and, if CheckBackground
// is set, it is not the chart's colour. Passing the series itself lets it keep its own colour.
// With no series and CheckBackground false, every colour is free.
bool TCustomChart::IsFreeSeriesColor(TColor AColor, bool CheckBackground, TChartSeries* Series) {
    for (int i = 0; i < SeriesCount(); ++i) {
        TChartSeries* s = GetSeries(i);
        if (s != Series && s->SeriesColor() == AColor) return false;
    }
    return !(CheckBackground && IsBackgroundColor(AColor));
}

bool TCustomChart::IsBackgroundColor(TColor AColor) {
    // Compares with the control's own Color, not with GetBackColor, so a back wall's colour does
    // not count as background here.
    return AColor == Color();
}

void TCustomChart::SaveScales() {
    // The map is cleared first, so it holds only axes that exist at this call. Each non-depth axis
    // records its three Automatic flags and its current Minimum and Maximum.
    FSavedScales.clear();
    for (int i = 0; i < Axes()->Count(); ++i) {
        TChartAxis* a = Axes()->Get(i);
        // Depth axes are skipped both here and in RestoreScales, so undoing a zoom never changes
        // their range.
        if (a->IsDepthAxis()) continue;
        FSavedScales[a] = TAxisSavedScales{a->Automatic(), a->AutomaticMinimum(), a->AutomaticMaximum(),
                                           a->Minimum(), a->Maximum()};
    }
}

void TCustomChart::RestoreScales() {
    for (int i = 0; i < Axes()->Count(); ++i) {
        TChartAxis* a = Axes()->Get(i);
        auto it = FSavedScales.find(a);
        // An axis without an entry, for example one added after the save, keeps its current range.
        if (a->IsDepthAxis() || it == FSavedScales.end()) continue;
        const TAxisSavedScales& s = it->second;
        // The saved values go straight into the axis fields rather than through SetMinMax or the
        // property setters.
        a->FAutomatic = s.Auto;
        a->FAutomaticMinimum = s.AutoMin;
        a->FAutomaticMaximum = s.AutoMax;
        a->FMinimumValue = s.Min;
        a->FMaximumValue = s.Max;
    }
}

void TCustomChart::UndoZoom() {
    // RestoredAxisScales works as a latch. If the left axis is automatic at 0..100, zooming to
    // 20..80 saves that state and zooming again to 30..50 saves nothing. Undo then brings back
    // automatic 0..100, not 20..80. A second undo restores nothing.
    if (!RestoredAxisScales) {
        RestoreScales();
        FSavedScales.clear();
        RestoredAxisScales = true;
    }
    // The panel's own undo runs on every call, including when nothing was saved.
    TCustomAxisPanel::UndoZoom();
}

void TCustomChart::DoZoom(double TopMin, double TopMax, double BottomMin, double BottomMax, double LeftMin,
                          double LeftMax, double RightMin, double RightMax) {
    // Only the first zoom after an undo, or after construction, saves the scales, so the saved
    // state is always the one from before the first zoom.
    if (RestoredAxisScales) {
        SaveScales();
        RestoredAxisScales = false;
    }
    if (Zoom()->Animated()) {
        // Each step covers a part of the remaining distance; the chart is redrawn at once.
        auto step = [](TChartAxis* Axis, double Min, double Max) {
            // With a factor of 3, an axis at 0..90 zooming to 30..60 becomes 10..80 after the
            // first step and about 16.67..73.33 after the second. Each step closes a third of the
            // gap that remains.
            Axis->SetMinMax(Axis->Minimum() + (Min - Axis->Minimum()) / AnimatedZoomFactor,
                            Axis->Maximum() - (Axis->Maximum() - Max) / AnimatedZoomFactor);
        };
        // This runs AnimatedSteps minus 1 frames, because the exact ranges are set after the loop.
        // A step count of 1 or less gives no intermediate frames.
        for (int i = 1; i < Zoom()->AnimatedSteps(); ++i) {
            // tzdHorizontal leaves the vertical axes alone and tzdVertical leaves the horizontal
            // ones; any other direction moves all four. Left and right, like top and bottom, get
            // their own ranges.
            if (Zoom()->Direction() != tzdHorizontal) {
                step(LeftAxis(), LeftMin, LeftMax);
                step(RightAxis(), RightMin, RightMax);
            }
            if (Zoom()->Direction() != tzdVertical) {
                step(TopAxis(), TopMin, TopMax);
                step(BottomAxis(), BottomMin, BottomMax);
            }
            Refresh();
        }
    }
    // The final ranges are set exactly, so rounding in the animated steps does not carry over.
    if (Zoom()->Direction() != tzdHorizontal) {
        LeftAxis()->SetMinMax(LeftMin, LeftMax);
        RightAxis()->SetMinMax(RightMin, RightMax);
    }
    if (Zoom()->Direction() != tzdVertical) {
        TopAxis()->SetMinMax(TopMin, TopMax);
        BottomAxis()->SetMinMax(BottomMin, BottomMax);
    }
    // Zoomed is set before OnZoom fires, so a handler sees the chart already zoomed.
    SetZoomed(true);
    OnZoom.FireOrStop({this}, this);
}

// ---- the series list seen from the editor --------------------------------------------------------

void TCustomChart::SeriesUp(TChartSeries* ASeries) {
    // IndexOf gives -1 for a series not in the list, which fails i > 0, so an unknown series and
    // the first one are both left in place.
    const int i = SeriesList()->IndexOf(ASeries);
    if (i > 0) ExchangeSeries(i, i - 1);
}

void TCustomChart::SeriesDown(TChartSeries* ASeries) {
    const int i = SeriesList()->IndexOf(ASeries);
    // i >= 0 rejects a series not in the list, and the upper bound leaves the last series where it
    // is. For example, with 3 series only indices 0 and 1 move down.
    if (i >= 0 && i < SeriesCount() - 1) ExchangeSeries(i, i + 1);
}

TChartSeries* TCustomChart::GetASeries() const {
    // Scans in list order, so with series A inactive and B and C active, the result is B.
    for (TChartSeries* s : *SeriesList())
        if (s->Active()) return s;
    return nullptr;
}

void TCustomChart::ClearChart() {
    // Every series' data source is cut before any series is freed.
    for (TChartSeries* s : *SeriesList())
        s->SetDataSource(nullptr);
    FreeAllSeries(nullptr);
    Tools()->Clear();
    // A fresh TChart with no owner supplies the default settings. It has this chart's parent only
    // while Assign copies from it, and it is detached again before unique_ptr deletes it at the
    // end of the method.
    std::unique_ptr<TChart> fresh(new TChart(nullptr));
    fresh->SetParent(Parent());
    Assign(fresh.get());
    fresh->SetParent(nullptr);
}

// Sends no names, whatever series is given.
void TCustomChart::FillSeriesSourceItems(TChartSeries*, TGetStrProc) {}

void TCustomChart::FillValueSourceItems(TChartValueList* ValueList, TGetStrProc Proc) {
    // A null list or an unset Proc ends the call without sending any name.
    if (!ValueList || !Proc) return;
    TChartSeries* owner = ValueList->Owner();
    // The names come from the data source of the series that owns the value list, not from that
    // series itself. A source that is not a series, or a series with no source, gives no names.
    auto* source = owner ? dynamic_cast<TChartSeries*>(owner->DataSource()) : nullptr;
    if (!source) return;
    // One call per value list of the source, in index order.
    for (int i = 0; i < source->ValuesList()->Count(); ++i)
        Proc.FireAndForget(this, source->ValuesList()->Get(i)->Name());
}

// ---- published properties ----------------------------------------------------------------------

namespace {
// The frame, fill and text properties every framed shape of an axis publishes.
template <class T> void publishShapeLook(TPublisher<T>& P) {
    // Stored and Present name methods of T that the publisher asks for each object, while Default
    // gives a fixed value. Gradient and Picture depend on HasGradient and HasPicture.
    P.Property("Bevel", &T::Bevel, &T::SetBevel).Default(bvNone);
    P.Property("BevelWidth", &T::BevelWidth, &T::SetBevelWidth).Default(2);
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(clWhite);
    P.Property("Font", &T::Font, &T::SetFont);
    P.Property("Gradient", &T::Gradient, &T::SetGradient).Present(&T::HasGradient);
    P.Property("Picture", &T::Picture, &T::SetPicture).Present(&T::HasPicture);
    P.Property("Shadow", &T::Shadow, &T::SetShadow);
    P.Property("ShapeStyle", &T::ShapeStyle, &T::SetShapeStyle).Default(fosRectangle);
    P.Property("Transparency", &T::Transparency, &T::SetTransparency).Default(0);
    P.Property("Transparent", &T::Transparent, &T::SetTransparent).Stored(&T::IsTransparentStored);
}
} // namespace

ORVO_PUBLISHED(TChartAxisTitle) {
    using T = TChartAxisTitle;
    // Angle and Caption are asked per object through their Is...Stored methods instead of using a
    // fixed default.
    P.Property("Angle", &T::Angle, &T::SetAngle).Stored(&T::IsAngleStored);
    P.Property("Caption", &T::Caption, &T::SetCaption).Stored(&T::IsCaptionStored);
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
    P.Property("Brush", &T::Brush, &T::SetBrush);
    P.Property("Pen", &T::Pen, &T::SetPen);
    P.Property("RoundSize", &T::RoundSize, &T::SetRoundSize).Default(16);
    // The shared frame, fill and text properties follow the title's own ones.
    publishShapeLook(P);
}

ORVO_PUBLISHED(TAxisItem) {
    using T = TAxisItem;
    // Value starts from a default of 0.0; Text has no default and no Stored rule.
    P.Property("Value", &T::Value, &T::SetValue).Default(0.0);
    P.Property("Text", &T::Text, &T::SetText);
    publishShapeLook(P);
}

namespace {
template <class T> void publishAxisPen(TPublisher<T>& P, TColor color, TPenStyle style, int width) {
    // Color, Style and Width take their defaults from the caller, so each pen type states its own
    // look. Visible is asked per object.
    P.Property("Color", &T::Color, &T::SetColor).Type(TypeInfoTColor()).Default(color);
    P.Property("SmallDots", &T::SmallDots, &T::SetSmallDots).Default(false);
    P.Property("Style", &T::Style, &T::SetStyle).Default(style);
    P.Property("Visible", &T::Visible, &T::SetVisible).Stored(&T::IsVisibleStored);
    P.Property("Width", &T::Width, &T::SetWidth).Default(width);
}
} // namespace

ORVO_PUBLISHED(TChartAxisPen) {
    using T = TChartAxisPen;
    // The axis line defaults to black, solid and 2 wide.
    publishAxisPen(P, clBlack, psSolid, 2);
    P.Property("LineMode", &T::LineMode, &T::SetLineMode).Default(lmLine);
}

ORVO_PUBLISHED(TAxisGridPen) {
    using T = TAxisGridPen;
    // The grid defaults to gray, dotted and 1 wide, with DrawEvery 1.
    publishAxisPen(P, clGray, psDot, 1);
    P.Property("DrawEvery", &T::DrawEvery, &T::SetDrawEvery).Default(1);
    // ZPosition is asked per object through IsZStored.
    P.Property("ZPosition", &T::ZPosition, &T::SetZPosition).Stored(&T::IsZStored);
}

ORVO_PUBLISHED(TChartAxis) {
    using T = TChartAxis;
    // Automatic, AutomaticMinimum, AutomaticMaximum, Minimum and Maximum are the five values that
    // SaveScales records and RestoreScales writes back.
    P.Property("Automatic", &T::Automatic, &T::SetAutomatic).Default(true);
    P.Property("AutomaticMaximum", &T::AutomaticMaximum, &T::SetAutomaticMaximum).Default(true);
    P.Property("AutomaticMinimum", &T::AutomaticMinimum, &T::SetAutomaticMinimum).Default(true);
    P.Property("Axis", &T::Axis, &T::SetAxis);
    P.Property("AxisValuesFormat", &T::AxisValuesFormat, &T::SetAxisValuesFormat)
        .Stored(&T::IsAxisValuesFormatStored);
    P.Property("DateTimeFormat", &T::DateTimeFormat, &T::SetDateTimeFormat)
        .Stored(&T::IsDateTimeFormatStored);
    P.Property("ExactDateTime", &T::ExactDateTime, &T::SetExactDateTime).Default(true);
    P.Property("Grid", &T::Grid, &T::SetGrid);
    P.Property("GridCentered", &T::GridCentered, &T::SetGridCentered).Default(false);
    P.Property("Increment", &T::Increment, &T::SetIncrement).Default(0.0);
    P.Property("Inverted", &T::Inverted, &T::SetInverted).Default(false);
    // Horizontal and OtherSide are asked through IsCustom, so their storage depends on the axis.
    P.Property("Horizontal", &T::Horizontal, &T::SetHorizontal).Stored(&T::IsCustom);
    P.Property("OtherSide", &T::OtherSide, &T::SetOtherSide).Stored(&T::IsCustom);
    P.Property("Labels", &T::Labels, &T::SetLabels).Default(true);
    P.Property("LabelsAlign", &T::LabelsAlign, &T::SetLabelsAlign).Default(alDefault);
    P.Property("LabelsAlternate", &T::LabelsAlternate, &T::SetLabelsAlternate).Default(false);
    P.Property("LabelsAngle", &T::LabelsAngle, &T::SetLabelsAngle).Default(0);
    P.Property("LabelsExponent", &T::LabelsExponent, &T::SetLabelsExponent).Default(false);
    P.Property("LabelsFont", &T::LabelsFont, &T::SetLabelsFont);
    P.Property("LabelsMultiLine", &T::LabelsMultiLine, &T::SetLabelsMultiLine).Default(false);
    P.Property("LabelsOnAxis", &T::LabelsOnAxis, &T::SetLabelsOnAxis).Default(true);
    P.Property("LabelsSeparation", &T::LabelsSeparation, &T::SetLabelsSeparation).Default(10);
    P.Property("LabelsSize", &T::LabelsSize, &T::SetLabelsSize).Default(0);
    P.Property("LabelStyle", &T::LabelStyle, &T::SetLabelStyle).Default(talAuto);
    P.Property("Logarithmic", &T::Logarithmic, &T::SetLogarithmic).Default(false);
    P.Property("LogarithmicBase", &T::LogarithmicBase, &T::SetLogarithmicBase).Default(10.0);
    // Maximum and Minimum have no fixed default; the axis decides through IsMaxStored and
    // IsMinStored.
    P.Property("Maximum", &T::Maximum, &T::SetMaximum).Stored(&T::IsMaxStored);
    P.Property("MaximumOffset", &T::MaximumOffset, &T::SetMaximumOffset).Default(0);
    P.Property("MaximumRound", &T::MaximumRound, &T::SetMaximumRound).Default(false);
    P.Property("Minimum", &T::Minimum, &T::SetMinimum).Stored(&T::IsMinStored);
    P.Property("MinimumOffset", &T::MinimumOffset, &T::SetMinimumOffset).Default(0);
    P.Property("MinimumRound", &T::MinimumRound, &T::SetMinimumRound).Default(false);
    P.Property("MinorGrid", &T::MinorGrid, &T::SetMinorGrid);
    P.Property("MinorTickCount", &T::MinorTickCount, &T::SetMinorTickCount).Default(3);
    P.Property("MinorTickLength", &T::MinorTickLength, &T::SetMinorTickLength).Default(2);
    P.Property("MinorTicks", &T::MinorTicks, &T::SetMinorTicks);
    // Position, start and end default to 0.0, 0.0 and 100.0, matching the muPercent default of
    // PositionUnits.
    P.Property("PositionPercent", &T::PositionPercent, &T::SetPositionPercent).Default(0.0);
    P.Property("PositionUnits", &T::PositionUnits, &T::SetPositionUnits).Default(muPercent);
    P.Property("RoundFirstLabel", &T::RoundFirstLabel, &T::SetRoundFirstLabel).Default(true);
    P.Property("StartPosition", &T::StartPosition, &T::SetStartPosition).Default(0.0);
    P.Property("EndPosition", &T::EndPosition, &T::SetEndPosition).Default(100.0);
    P.Property("TickInnerLength", &T::TickInnerLength, &T::SetTickInnerLength).Default(0);
    P.Property("TickLength", &T::TickLength, &T::SetTickLength).Default(4);
    P.Property("TickOnLabelsOnly", &T::TickOnLabelsOnly, &T::SetTickOnLabelsOnly).Default(true);
    P.Property("Ticks", &T::Ticks, &T::SetTicks);
    P.Property("TicksInner", &T::TicksInner, &T::SetTicksInner);
    P.Property("Title", &T::Title, &T::SetTitle);
    P.Property("TitleSize", &T::TitleSize, &T::SetTitleSize).Default(0);
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(true);
    P.Property("ZPosition", &T::ZPosition, &T::SetZPosition).Stored(&T::IsZPosStored);
    // The label event is published by member alone, with no getter or setter.
    P.Property("OnDrawLabel", &T::OnDrawLabel);
}

ORVO_PUBLISHED(TChartDepthAxis) {
    using T = TChartDepthAxis;
    // Visible defaults to false here, against true for TChartAxis.
    P.Property("Visible", &T::Visible, &T::SetVisible).Default(false);
}

ORVO_PUBLISHED(TChart) {
    using T = TChart;
    // The common control properties come first, then the chart's own.
    PublishWinControlBasics(P);
    P.Property("AllowPanning", &T::AllowPanning, &T::SetAllowPanning).Default(pmBoth);
    P.Property("AxisBehind", &T::AxisBehind, &T::SetAxisBehind).Default(true);
    P.Property("AxisVisible", &T::AxisVisible, &T::SetAxisVisible).Default(true);
    // The back colour, the frame and the back image's settings live in the back wall and
    // the back image, which store them.
    P.Property("BackColor", &T::BackColor, &T::SetBackColor).Type(TypeInfoTColor()).Stored(false);
    // BackImage is written only when HasBackImage holds; its inside and mode settings are never
    // written from here.
    P.Property("BackImage", &T::BackImage, &T::SetBackImage).Stored(&T::HasBackImage);
    P.Property("BackImageInside", &T::BackImageInside, &T::SetBackImageInside).Stored(false);
    P.Property("BackImageMode", &T::BackImageMode, &T::SetBackImageMode).Stored(false);
    P.Property("BackImageTransp", &T::BackImageTransp, &T::SetBackImageTransp).Default(false);
    P.Property("BackWall", &T::BackWall, &T::SetBackWall);
    P.Property("BevelInner", &T::BevelInner, &T::SetBevelInner).Default(bvNone);
    P.Property("BevelOuter", &T::BevelOuter, &T::SetBevelOuter).Default(bvRaised);
    P.Property("BevelWidth", &T::BevelWidth, &T::SetBevelWidth).Default(1);
    P.Property("Border", &T::Border, &T::SetBorder);
    P.Property("BorderRound", &T::BorderRound, &T::SetBorderRound).Default(0);
    P.Property("BottomAxis", &T::BottomAxis, &T::SetBottomAxis);
    P.Property("BottomWall", &T::BottomWall, &T::SetBottomWall);
    P.Property("BufferedDisplay", &T::BufferedDisplay, &T::SetBufferedDisplay).Default(true);
    P.Property("Chart3DPercent", &T::Chart3DPercent, &T::SetChart3DPercent).Default(15);
    P.Property("ClipPoints", &T::ClipPoints, &T::SetClipPoints).Default(true);
    // The published name Color reads and writes through PanelColor and SetPanelColor.
    P.Property("Color", &T::PanelColor, &T::SetPanelColor).Type(TypeInfoTColor()).Default(clBtnFace);
    P.Property("CustomAxes", &T::CustomAxes, &T::SetCustomAxes).Stored(&T::IsCustomAxesStored);
    P.Property("DepthAxis", &T::DepthAxis, &T::SetDepthAxis);
    P.Property("DepthTopAxis", &T::DepthTopAxis, &T::SetDepthTopAxis);
    P.Property("Foot", &T::Foot, &T::SetFoot);
    // Frame is the back wall's pen, so it is not written under this name.
    P.Property("Frame", &T::Frame, &T::SetFrame).Stored(false);
    P.Property("Gradient", &T::Gradient, &T::SetGradient).Stored(&T::HasGradient);
    P.Property("LeftAxis", &T::LeftAxis, &T::SetLeftAxis);
    P.Property("LeftWall", &T::LeftWall, &T::SetLeftWall);
    P.Property("Legend", &T::Legend, &T::SetLegend);
    P.Property("MarginBottom", &T::MarginBottom, &T::SetMarginBottom).Default(4);
    P.Property("MarginLeft", &T::MarginLeft, &T::SetMarginLeft).Default(3);
    P.Property("MarginRight", &T::MarginRight, &T::SetMarginRight).Default(3);
    P.Property("MarginTop", &T::MarginTop, &T::SetMarginTop).Default(4);
    P.Property("MarginUnits", &T::MarginUnits, &T::SetMarginUnits).Default(muPercent);
    // Kept in Pages, which stores it.
    P.Property("MaxPointsPerPage", &T::MaxPointsPerPage, &T::SetMaxPointsPerPage).Stored(false);
    P.Property("Monochrome", &T::Monochrome, &T::SetMonochrome).Default(false);
    P.Property("Pages", &T::Pages, &T::SetPages);
    P.Property("PrintProportional", &T::PrintProportional, &T::SetPrintProportional).Default(true);
    P.Property("PrintResolution", &T::PrintResolution, &T::SetPrintResolution).Default(0);
    P.Property("RightAxis", &T::RightAxis, &T::SetRightAxis);
    P.Property("RightWall", &T::RightWall, &T::SetRightWall);
    P.Property("ScrollMouseButton", &T::ScrollMouseButton, &T::SetScrollMouseButton).Default(mbRight);
    // CustomAxes and SeriesGroups are asked per chart through their own Is...Stored methods.
    P.Property("SeriesGroups", &T::SeriesGroups, &T::SetSeriesGroups).Stored(&T::IsSeriesGroupsStored);
    P.Property("Shadow", &T::Shadow, &T::SetShadow);
    P.Property("SubFoot", &T::SubFoot, &T::SetSubFoot);
    P.Property("SubTitle", &T::SubTitle, &T::SetSubTitle);
    P.Property("Title", &T::Title, &T::SetTitle);
    P.Property("TopAxis", &T::TopAxis, &T::SetTopAxis);
    // View3D and View3DWalls both default to true; CalcWallSize returns 0 when either is false.
    P.Property("View3D", &T::View3D, &T::SetView3D).Default(true);
    P.Property("View3DOptions", &T::View3DOptions, &T::SetView3DOptions);
    P.Property("View3DWalls", &T::View3DWalls, &T::SetView3DWalls).Default(true);
    P.Property("Zoom", &T::Zoom, &T::SetZoom);
    // Every event from here on is published by member only.
    P.Property("OnAddSeries", &T::OnAddSeries);
    P.Property("OnAfterDraw", &T::OnAfterDraw);
    P.Property("OnAllowScroll", &T::OnAllowScroll);
    P.Property("OnBeforeDrawAxes", &T::OnBeforeDrawAxes);
    P.Property("OnBeforeDrawChart", &T::OnBeforeDrawChart);
    P.Property("OnBeforeDrawSeries", &T::OnBeforeDrawSeries);
    P.Property("OnBeforePrint", &T::OnBeforePrint);
    P.Property("OnClickAxis", &T::OnClickAxis);
    P.Property("OnClickBackground", &T::OnClickBackground);
    P.Property("OnClickLegend", &T::OnClickLegend);
    P.Property("OnClickSeries", &T::OnClickSeries);
    P.Property("OnClickTitle", &T::OnClickTitle);
    P.Property("OnGetAxisLabel", &T::OnGetAxisLabel);
    P.Property("OnGetLegendPos", &T::OnGetLegendPos);
    P.Property("OnGetLegendRect", &T::OnGetLegendRect);
    P.Property("OnGetLegendText", &T::OnGetLegendText);
    P.Property("OnGetNextAxisLabel", &T::OnGetNextAxisLabel);
    P.Property("OnPageChange", &T::OnPageChange);
    P.Property("OnRemoveSeries", &T::OnRemoveSeries);
    P.Property("OnScroll", &T::OnScroll);
    P.Property("OnUndoZoom", &T::OnUndoZoom);
    P.Property("OnZoom", &T::OnZoom);
}
