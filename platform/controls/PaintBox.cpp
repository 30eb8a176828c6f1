/*
 * A graphic control that draws nothing itself: each paint sets its canvas font to the control's
 * font and its brush to the control's colour, then hands the canvas to the OnPaint handler.
 */
#include "platform/controls/PaintBox.h"

#include "platform/controls/StdControlTypes.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Font.h"

ORVO_IMPLEMENT_CLASS(TPaintBox, TGraphicControl)

ORVO_PUBLISHED(TPaintBox) {
    P.Property("OnPaint", &TPaintBox::OnPaint);
}

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    FControlStyle = FControlStyle + TControlStyle{csReplicatable};
    SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->Font()->Assign(Font());
    canvas->Brush()->SetColor(Color());
    OnPaint.FireOrStop(this, this);
}
