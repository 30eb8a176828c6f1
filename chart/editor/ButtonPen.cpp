#include "chart/editor/ButtonPen.h"

#include "chart/editor/PenDialog.h"
#include "chart/engine/canvas/TeeCanvas.h"
#include "chart/engine/widgets/TeeButtons.h"
#include "platform/classes/ComponentWatch.h"
#include "platform/controls/Application.h"
#include "platform/graphics/Brush.h"
#include "platform/graphics/Pen.h"

ORVO_IMPLEMENT_CLASS(TButtonPen, TTeeButton)
ORVO_PUBLISHED(TButtonPen) {}

namespace {
// Samples of wider pens are drawn this wide, so they fit the button.
constexpr int kMaxSampleWidth = 6;
} // namespace

TButtonPen::TButtonPen(TComponent* AOwner) : TTeeButton(AOwner) {}

void TButtonPen::LinkPen(TPen* APen) {
    LinkProperty(APen, String());
    Invalidate();
}

TPen* TButtonPen::Pen() const {
    return dynamic_cast<TPen*>(Instance);
}

void TButtonPen::Click() {
    // The dialog opened here belongs to this button, however the click came.
    const platform::detail::TInputScope scope{this};
    TPen* pen = Pen();
    if (!pen) {
        TTeeButton::Click();
        return;
    }
    const TComponentWatch watch{this};
    if (!EditChartPen(this, pen, HideColor) || !watch.Alive(this)) return;
    Invalidate();
    TTeeButton::Click();
}

void TButtonPen::DrawSymbol(TTeeCanvas* ACanvas) {
    TPen* pen = Pen();
    if (!Enabled() || !pen) return;
    const int oldWidth = pen->Width();
    const TNotifyEvent oldChange = pen->OnChange;
    // The pen's width and change handler come back however the drawing ends.
    struct Restore {
        TPen* pen;
        int width;
        const TNotifyEvent& change;
        ~Restore() {
            if (pen->Width() != width) {
                pen->OnChange = nullptr;
                pen->SetWidth(width);
            }
            pen->OnChange = change;
        }
    } restore{pen, oldWidth, oldChange};
    if (oldWidth > kMaxSampleWidth) {
        pen->OnChange = nullptr;
        pen->SetWidth(kMaxSampleWidth);
    }
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->AssignVisiblePen(pen);
    ACanvas->Line(Width() - 17, Height() / 2, Width() - 6, Height() / 2);
}
