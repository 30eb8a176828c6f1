// Drawing with a transparency on a device whose pixels cannot be read back: a printer page,
// a PDF document, a recorded or written metafile. There the screen's way -- keep what lies
// under a rectangle, draw, mix the two -- has nothing to keep. A layer is a transparent
// image over the rectangle (and a margin around it) that takes the target DC's state:
// mapping, clip, colours, modes and selected objects, moved to the image's origin. What is
// drawn on the layer's DC lands on the image; Draw hands the state back to the target and
// puts the image over it, the rectangle's part at the opacity asked for and the margin's
// opaque, as the screen leaves what spills over the rectangle. Printers, PDF files,
// recordings and enhanced metafiles carry such a picture with its alpha.
#pragma once

#include "platform/graphics/GdiTypes.h"

#include <QImage>
#include <QRect>

#include <memory>

class TranslucentLayer {
public:
    // Logical: the rectangle, in Target's logical units, whose drawing becomes translucent;
    // Margin: logical units around it that the layer also takes, drawn opaque.
    TranslucentLayer(HDC Target, const TRect& Logical, int Margin);
    ~TranslucentLayer();
    TranslucentLayer(const TranslucentLayer&) = delete;
    TranslucentLayer& operator=(const TranslucentLayer&) = delete;
    // The layer's DC; null when the rectangle lies off the target's surface or clip.
    HDC Handle() const { return dc_.get(); }
    // Ends the layer: its DC's state goes back to the target and its drawing over the
    // target, the rectangle's part Opacity (0 to 255) opaque. The layer is empty after.
    void Draw(int Opacity);
    // Ends the layer without drawing (the state goes back all the same).
    void Discard();

private:
    HDC target_;
    QImage image_;
    std::unique_ptr<DeviceContext> dc_;
    QRect device_; // the image's place on the target's device
    QRect inner_;  // the translucent part, in the image's pixels
};
