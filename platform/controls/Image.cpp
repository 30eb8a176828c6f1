/*
 * Shows a TPicture inside a graphic control, at its natural size, stretched, scaled in proportion
 * or centred. The image owns its picture and listens to its OnChange through PictureChanged.
 * PictureChanged pushes the image's Transparent into the graphic, resizes the control under
 * AutoSize and repaints. Canvas gives a bitmap canvas for drawing into the picture, making a
 * bitmap first when the picture is empty. Paint raises FDrawing around the draw, so changes
 * reported while painting do not ask for another repaint.
 */
#include "platform/controls/Image.h"

#include "platform/controls/StdControlTypes.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

ORVO_IMPLEMENT_CLASS(TImage, TGraphicControl)

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    // The replicatable style is added to what the base constructor set, not put in its place.
    FControlStyle = FControlStyle + TControlStyle{csReplicatable};
    SetBounds(0, 0, 105, 105);
    // The picture is owned by the image and deleted in the destructor; its change notifications go
    // to PictureChanged.
    FPicture = new TPicture();
    FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
}

TImage::~TImage() {
    delete FPicture;
}

void TImage::SetPicture(TPicture* Value) {
    // The picture object is never replaced: Value's contents are assigned into the image's own
    // picture, so the caller keeps Value.
    FPicture->Assign(Value);
}

TCanvas* TImage::Canvas() {
    TGraphic* g = FPicture->Graphic();
    if (!g) {
        // An empty image gets a bitmap of its own size to draw on.
        FPicture->Bitmap()->SetSize(Width(), Height());
        g = FPicture->Graphic();
    }
    // A picture holding any graphic other than a bitmap cannot be drawn into, and this raises
    // EInvalidOperation.
    auto* bmp = dynamic_cast<TBitmap*>(g);
    if (!bmp) throw EInvalidOperation(QStringLiteral("Can only modify an image if it contains a bitmap"));
    return bmp->Canvas();
}

void TImage::SetStretch(bool Value) {
    FStretch = Value;
    Invalidate();
}
void TImage::SetCenter(bool Value) {
    FCenter = Value;
    Invalidate();
}
void TImage::SetProportional(bool Value) {
    FProportional = Value;
    Invalidate();
}

void TImage::SetTransparent(bool Value) {
    if (FTransparent == Value) return;
    FTransparent = Value;
    // PictureChanged copies the new value into the graphic and repaints.
    PictureChanged(this);
}

void TImage::SetAutoSize(bool Value) {
    TGraphicControl::SetAutoSize(Value);
    // Turning AutoSize on resizes the control to the graphic at once, through PictureChanged.
    PictureChanged(this);
}

TRect TImage::DestRect() const {
    int w = FPicture->Width();
    int h = FPicture->Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    // Proportional scaling also applies without Stretch, but then only to shrink a picture larger
    // than the client area; a smaller one keeps its size unless Stretch is set. Example: a 200x100
    // picture in a 105x105 client gives aspect 2, w = 105, h = int(105 / 2) = 52; with Center, dy
    // = (105 - 52) / 2 = 26, so the result is Rect(0, 26, 105, 78).
    if (FStretch || (FProportional && (w > cw || h > ch))) {
        if (FProportional && w > 0 && h > 0) {
            // The longer side fills the control, the other follows the aspect ratio, and
            // both are cut back if that overflows.
            const double aspect = double(w) / h;
            if (w > h) {
                w = cw;
                h = int(cw / aspect);
                if (h > ch) {
                    h = ch;
                    w = int(ch * aspect);
                }
            } else {
                h = ch;
                w = int(ch * aspect);
                if (w > cw) {
                    w = cw;
                    h = int(cw / aspect);
                }
            }
        } else {
            // Stretch without Proportional, or a picture with a zero side, fills the whole client
            // area.
            w = cw;
            h = ch;
        }
    }
    TRect r = Rect(0, 0, w, h);
    if (FCenter) {
        // A picture wider or taller than the client gives negative offsets, so centring crops it
        // evenly on both sides.
        const int dx = (cw - w) / 2, dy = (ch - h) / 2;
        r = Rect(dx, dy, dx + w, dy + h);
    }
    return r;
}

void TImage::PictureChanged(TObject*) {
    if (TGraphic* g = FPicture->Graphic()) {
        // The picture follows the image's Transparent.
        if (g->Transparent() != FTransparent) g->SetTransparent(FTransparent);
        // A graphic with a zero width or height leaves the bounds as they are.
        if (AutoSize() && g->Width() > 0 && g->Height() > 0)
            SetBounds(Left(), Top(), g->Width(), g->Height());
    }
    if (!FDrawing) Invalidate();
}

void TImage::Paint() {
    // This is the control's canvas, not the picture bitmap's canvas returned by TImage::Canvas.
    TCanvas* c = TGraphicControl::Canvas();
    TGraphic* g = FPicture->Graphic();
    if (g && !g->Empty()) {
        // Drawing may tell the picture it changed (a bitmap's canvas); that is no reason
        // to paint again.
        FDrawing = true;
        try {
            c->StretchDraw(DestRect(), g);
        } catch (...) {
            FDrawing = false;
            throw;
        }
        FDrawing = false;
    }
    // OnPaint fires after the picture is drawn, and also when there is nothing to draw.
    OnPaint.FireOrStop(this, this);
}

ORVO_PUBLISHED(TImage) {
    PublishControlBasics(P);
    P.Property("AutoSize", &TImage::AutoSize, &TImage::SetAutoSize).Default(false);
    P.Property("Center", &TImage::Center, &TImage::SetCenter).Default(false);
    P.Property("Picture", &TImage::Picture, &TImage::SetPicture);
    P.Property("Proportional", &TImage::Proportional, &TImage::SetProportional).Default(false);
    P.Property("Stretch", &TImage::Stretch, &TImage::SetStretch).Default(false);
    P.Property("Transparent", &TImage::Transparent, &TImage::SetTransparent).Default(false);
    P.Property("OnPaint", &TImage::OnPaint);
}
