// TChartImageTool and TClipSeriesTool: the picture behind the series and the clip of a
// series to its axes.
#include "chart/tools/ChartImageTool.h"

#include "chart/engine/axes/ChartAxis.h"
#include "chart/engine/canvas/Canvas3D.h"
#include "chart/engine/canvas/ChartBrush.h"
#include "chart/engine/canvas/ChartPen.h"
#include "chart/engine/pictures/TeePicture.h"
#include "chart/engine/texts/TeeConst.h"

ORVO_IMPLEMENT_CLASS(TChartImageTool, TTeeCustomToolSeries)
ORVO_IMPLEMENT_CLASS(TClipSeriesTool, TTeeCustomToolSeries)

ORVO_PUBLISHED(TChartImageTool) {
    using T = TChartImageTool;
    P.Property("Pen", &T::Pen, &T::SetPen);
    P.Property("Picture", &T::Picture, &T::SetPicture).Stored(&T::HasGraphic);
    P.Property("Series", &T::Series, &T::SetSeries);
}

ORVO_PUBLISHED(TClipSeriesTool) {
    using T = TClipSeriesTool;
    P.Property("Series", &T::Series, &T::SetSeries);
}

// ---- TChartImageTool ---------------------------------------------------------------------------

TChartImageTool::TChartImageTool(TComponent* AOwner) : TTeeCustomToolSeries(AOwner) {
    // Any change to the picture repaints the chart.
    FPicture = new TTeePicture();
    FPicture->OnChange = TNotifyEvent(this, &TChartImageTool::PictureChanged);
    // The frame around the picture is hidden unless asked for, and stored only when shown.
    Pen()->SetVisible(false);
    // With DefaultVisible false, a stream stores the pen's Visible only when it is true.
    Pen()->DefaultVisible = false;
}

TChartImageTool::~TChartImageTool() {
    delete FPicture;
}

String TChartImageTool::Description() {
    return TeeMsg_ImageTool;
}

String TChartImageTool::LongDescription() {
    return TeeMsg_ImageToolDesc;
}

void TChartImageTool::Assign(TPersistent* Source) {
    // The picture is copied here, then the base class copies the rest of the tool.
    if (auto* s = dynamic_cast<TChartImageTool*>(Source)) FPicture->Assign(s->FPicture);
    TTeeCustomToolSeries::Assign(Source);
}

void TChartImageTool::PictureChanged(TObject*) {
    Repaint();
}

void TChartImageTool::SetPicture(TTeePicture* Value) {
    FPicture->Assign(Value);
}

// Decides whether anything is drawn and whether Picture is stored: a picture without a graphic, or
// with an empty one, counts as none.
bool TChartImageTool::HasGraphic() const {
    return FPicture->Graphic() && !FPicture->Graphic()->Empty();
}

void TChartImageTool::SetSeries(TChartSeries* Value) {
    TTeeCustomToolSeries::SetSeries(Value);
    Repaint();
}

// With a series, the picture spans that series' value extent in pixels, the top edge taken from
// its largest Y. Without one, it spans the full ranges of the tool's axes. Without a chart or
// either axis, it gives an empty rectangle.
TRect TChartImageTool::ImageRect() {
    if (!FParent) return TRect{0, 0, 0, 0};
    if (FSeries) {
        return TRect{
            FSeries->CalcXPosValue(FSeries->MinXValue()), FSeries->CalcYPosValue(FSeries->MaxYValue()),
            FSeries->CalcXPosValue(FSeries->MaxXValue()), FSeries->CalcYPosValue(FSeries->MinYValue())};
    }
    TChartAxis* h = GetHorizAxis();
    TChartAxis* v = GetVertAxis();
    if (!h || !v) return TRect{0, 0, 0, 0};
    return TRect{h->CalcXPosValue(h->Minimum()), v->CalcYPosValue(v->Maximum()),
                 h->CalcXPosValue(h->Maximum()), v->CalcYPosValue(v->Minimum())};
}

void TChartImageTool::ChartEvent(TChartToolEvent AEvent) {
    TTeeCustomToolSeries::ChartEvent(AEvent);
    // Painted before the series, so the series appear on top of the picture.
    if (AEvent != cteBeforeDrawSeries || !FParent || !HasGraphic()) return;
    TCanvas3D* canvas = FParent->Canvas();
    const TRect r = ImageRect();
    const bool is3D = FParent->View3D();
    const int z = FParent->Width3D();
    const bool clip = FParent->CanClip();
    // Clips to the chart rectangle through the full depth, so a picture larger than the plot is
    // cut at its edges.
    if (clip) canvas->ClipCube(FParent->ChartRect, 0, z);
    // The clip is removed on every path, including an exception, which is rethrown afterwards.
    try {
        TGraphic* graphic = FPicture->Filtered();
        // Flat or orthogonal views draw into the rectangle projected at depth z; other 3D views
        // draw the picture in a plane at depth z.
        if (!is3D || canvas->IsOrthogonal())
            canvas->StretchDraw(is3D ? canvas->CalcRect3D(r, z) : r, graphic);
        else
            canvas->StretchDraw(r, graphic, z, cpZ);
        // The frame uses a clear brush so it does not cover the picture.
        if (Pen()->Visible()) {
            canvas->AssignVisiblePen(Pen());
            canvas->Brush()->SetStyle(bsClear);
            if (is3D)
                canvas->RectangleWithZ(r, z);
            else
                canvas->Rectangle(r);
        }
    } catch (...) {
        if (clip) canvas->UnClipRectangle();
        throw;
    }
    if (clip) canvas->UnClipRectangle();
}

// ---- TClipSeriesTool ---------------------------------------------------------------------------

String TClipSeriesTool::Description() {
    return TeeMsg_ClipSeries;
}

String TClipSeriesTool::LongDescription() {
    return TeeMsg_ClipSeriesDesc;
}

// Clips the canvas to the rectangle between its series' axis start and end positions while that
// series draws. FClipped ensures the clip is removed only if it was set, and only once.
void TClipSeriesTool::SeriesEvent(TChartToolEvent AEvent) {
    if (!FParent) return;
    TCanvas3D* canvas = FParent->Canvas();
    if (AEvent == cteBeforeDrawSeries) {
        if (!FSeries || !FParent->CanClip()) return;
        TChartAxis* h = FSeries->GetHorizAxis();
        TChartAxis* v = FSeries->GetVertAxis();
        if (!h || !v) return;
        canvas->ClipRectangle(TRect{h->IStartPos, v->IStartPos, h->IEndPos, v->IEndPos});
        FClipped = true;
    } else if (AEvent == cteAfterDrawSeries && FClipped) {
        FClipped = false;
        canvas->UnClipRectangle();
    }
}
