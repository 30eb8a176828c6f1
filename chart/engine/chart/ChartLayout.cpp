// TCustomChart: the layout half of the chart control. Title blocks and the legend take their
// room from the plotting box in a fixed order, the walls take theirs in 3-D, and the walls
// that face the viewer are drawn again over the series.
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/canvas/View3DOptions.h"
#include "chart/engine/chart/Chart.h"
#include "chart/engine/chart/ChartRegistries.h"
#include "chart/engine/series/HandlerWatch.h"
#include "chart/engine/texts/TeeConst.h"
#include "platform/classes/Filer.h"
#include "platform/classes/Reader.h"
#include "platform/classes/StringList.h"
#include "platform/classes/Writer.h"

#include <cstdlib>

ORVO_IMPLEMENT_EVENT_TYPE(TOnGetLegendPos)
ORVO_IMPLEMENT_EVENT_TYPE(TOnGetLegendRect)
ORVO_IMPLEMENT_EVENT_TYPE(TOnGetLegendText)

int TCustomChart::CalcWallSize(TChartAxis* Axis) {
    // Walls take no room unless both 3-D and 3-D walls are on.
    if (!View3D() || !View3DWalls()) return 0;
    // Any axis that is not left, bottom or right, such as the top, a depth or a custom axis, falls
    // back to the back wall.
    TCustomChartWall* wall = BackWall();
    if (Axis == LeftAxis())
        wall = LeftWall();
    else if (Axis == BottomAxis())
        wall = BottomWall();
    else if (Axis == RightAxis())
        wall = RightWall();
    // A hidden wall counts as size 0.
    return wall->Visible() ? wall->Size() : 0;
}

void TCustomChart::CalcWallsRect() {
    CalcSize3DWalls();
    // Room is taken only in orthogonal 3-D and only when the chart rectangle is not custom.
    if (View3D() && View3DOptions()->Orthogonal() && !CustomChartRect()) {
        // The back wall's size counts only when the first active series uses axes.
        const int s = ActiveSeriesUseAxis() ? BackWall()->Size() : 0;
        // An angle above 90 takes room from the left, otherwise from the right. For example, with
        // |Width3D| 20, a back wall of 5 and a visible left wall of 8, Left grows by 20 + 5 + 9 =
        // 34.
        if (View3DOptions()->OrthoAngle() > 90) {
            ChartRect.Left += std::abs(Width3D()) + s;
            if (LeftWall()->Visible()) ChartRect.Left += LeftWall()->Size() + 1;
        } else {
            ChartRect.Right -= std::abs(Width3D()) + s;
            if (RightWall()->Visible()) ChartRect.Right -= RightWall()->Size() + 1;
        }
        ChartRect.Top += s + std::abs(Height3D());
    }
    // Runs after ChartRect is changed, so the derived width and height follow the new edges.
    ReCalcWidthHeight();
}

void TCustomChart::DrawTitleBlocks(bool BeforeSeries) {
    TCanvas3D* canvas = Canvas();
    // Blocks are drawn in the order title, subtitle, foot, subfoot, each inside its own canvas
    // entity.
    const std::pair<TChartTitle*, const char16_t*> blocks[] = {
        {FTitle, u"title"}, {FSubTitle, u"subtitle"}, {FFoot, u"foot"}, {FSubFoot, u"subfoot"}};
    for (const auto& [block, entity] : blocks) {
        // A call with true draws the blocks without a custom position; a call with false draws
        // those with one.
        if (block->CustomPosition() == BeforeSeries) continue;
        canvas->BeginEntity(String::fromUtf16(entity));
        block->DrawTitle();
        canvas->EndEntity();
    }
}

void TCustomChart::DrawTitlesAndLegend(bool BeforeSeries) {
    TCanvas3D* canvas = Canvas();
    canvas->FrontPlaneBegin();
    if (BeforeSeries) {
        // A custom-positioned or hidden legend leaves only the titles to draw before the series.
        if (FLegend->CustomPosition() || !FLegend->ShouldDraw()) {
            DrawTitleBlocks(true);
        } else if (FLegend->Vertical()) {
            FLegend->DrawLegend();
            DrawTitleBlocks(true);
        } else {
            DrawTitleBlocks(true);
            FLegend->DrawLegend();
        }
    } else {
        // A custom-positioned legend is drawn after the series, together with the custom title
        // blocks.
        if (FLegend->CustomPosition() && FLegend->ShouldDraw()) FLegend->DrawLegend();
        DrawTitleBlocks(false);
    }
    canvas->FrontPlaneEnd();
    // The walls are redrawn over the series only in 3-D with an axis-using series, and only after
    // the front plane is closed.
    if (!BeforeSeries && View3D() && ActiveSeriesUseAxis()) DrawWallsAfterSeries();
}

void TCustomChart::DrawWallsAfterSeries() {
    // The axes on these walls are drawn again over them, at the positions of this frame.
    if (DrawRightWallAfter()) {
        if (RightWall()->ShouldDraw()) DrawRightWall();
        if (IsAxisVisible(RightAxis())) RightAxis()->Draw(false);
    }
    if (!DrawLeftWallFirst()) {
        if (LeftWall()->ShouldDraw()) DrawLeftWall();
        if (IsAxisVisible(LeftAxis())) LeftAxis()->Draw(false);
    }
    // For the back wall, the top and bottom axes are drawn before the wall rather than after it.
    if (DrawBackWallAfter(Width3D())) {
        if (IsAxisVisible(TopAxis())) TopAxis()->Draw(false);
        if (IsAxisVisible(BottomAxis())) BottomAxis()->Draw(false);
        if (BackWall()->ShouldDraw()) DrawBackWall();
    }
}

void TCustomChart::DrawLegendShape(const TRect& Rect) {
    TTeeGradient* gradient = FLegend->Symbol()->Gradient();
    // A visible symbol gradient makes the symbol draw itself with the current brush colour;
    // otherwise the panel's shape is drawn.
    if (gradient && gradient->Visible())
        FLegend->Symbol()->Draw(Canvas()->Brush()->Color(), Rect);
    else
        TCustomAxisPanel::DrawLegendShape(Rect);
}

String TCustomChart::FormattedLegend(int SeriesOrValueIndex) {
    String result = FLegend->FormattedLegend(SeriesOrValueIndex);
    if (OnGetLegendText) {
        const TLegendStyle style = FLegend->CalcLegendStyle();
        // The handler gets the text by reference and may replace it.
        OnGetLegendText.FireOrStop({this}, this, style, SeriesOrValueIndex, result);
    }
    return result;
}

String TCustomChart::FormattedValueLegend(TChartSeries* ASeries, int ValueIndex) {
    if (!ASeries) return String();
    // A series' own ILegend, when set, formats in place of the chart's legend.
    return (ASeries->ILegend ? ASeries->ILegend : FLegend)->FormattedValue(ASeries, ValueIndex);
}

String TCustomChart::AxisTitleOrName(TChartAxis* Axis) {
    String result = Axis->Title()->Caption();
    if (!result.isEmpty()) return result;
    // Depth axes are checked before Horizontal, so they never fall into the top, bottom, left or
    // right names.
    if (Axis == DepthAxis()) return TeeMsg_DepthAxis;
    if (Axis == DepthTopAxis()) return TeeMsg_DepthTopAxis;
    if (Axis->Horizontal()) return Axis->OtherSide() ? TeeMsg_TopAxis : TeeMsg_BottomAxis;
    return Axis->OtherSide() ? TeeMsg_RightAxis : TeeMsg_LeftAxis;
}

void TCustomChart::SetColorPaletteIndex(int Value) {
    // Passing the current index does nothing; otherwise the palette is applied through
    // TColorPalettes.
    if (Value != FColorPaletteIndex) TColorPalettes::ApplyPalette(this, Value);
}

TChartPen* TCustomChart::Frame() const {
    return BackWall()->Pen();
}

void TCustomChart::SetFrame(TChartPen* Value) {
    BackWall()->SetPen(Value);
}

TColor TCustomChart::BackColor() {
    return GetBackColor();
}

TColor TCustomChart::GetBackColor() {
    return BackWall()->Transparent() ? Color() : BackWall()->Color();
}

void TCustomChart::SetBackColor(TColor Value) {
    BackWall()->SetColor(Value);
    // The brush becomes solid only on a parented chart that is not loading.
    if (Parent() && !ComponentState().Contains(csLoading)) BackWall()->Brush()->SetStyle(bsSolid);
}

void TCustomChart::Assign(TPersistent* Source) {
    if (auto* c = dynamic_cast<TCustomChart*>(Source)) {
        // The palette is applied before the parts are copied, then the panel's own Assign runs
        // last for any source.
        SetColorPaletteIndex(c->FColorPaletteIndex);
        FFoot->Assign(c->FFoot);
        FLegend->Assign(c->FLegend);
        FScrollMouse = c->FScrollMouse;
        FSubFoot->Assign(c->FSubFoot);
        FSubTitle->Assign(c->FSubTitle);
        FTitle->Assign(c->FTitle);
        FWalls->Assign(c->FWalls);
    }
    TCustomAxisPanel::Assign(Source);
}

void TCustomChart::DefineProperties(TFiler* Filer) {
    TCustomAxisPanel::DefineProperties(Filer);
    auto* ancestor = dynamic_cast<TCustomChart*>(Filer->Ancestor());
    // With an ancestor, the index is written only when it differs from the ancestor's; without
    // one, only when it is above 0, so index 0 is never written.
    const bool write = ancestor ? ancestor->FColorPaletteIndex != FColorPaletteIndex : FColorPaletteIndex > 0;
    Filer->DefineProperty(QStringLiteral("ColorPaletteIndex"),
                          TReaderProc(this, &TCustomChart::ReadColorPaletteIndex),
                          TWriterProc(this, &TCustomChart::WriteColorPaletteIndex), write);
}

void TCustomChart::ReadColorPaletteIndex(TReader* Reader) {
    // Goes through the setter, so a read index that differs from the current one applies its
    // palette.
    SetColorPaletteIndex(Reader->ReadInteger());
}

void TCustomChart::WriteColorPaletteIndex(TWriter* Writer) {
    Writer->WriteInteger(FColorPaletteIndex);
}
