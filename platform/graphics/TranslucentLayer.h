// Drawing with a transparency on a device whose pixels cannot be read back: a printer page,
// a PDF document, a recorded or written metafile. There the screen's way -- keep what lies
// under a rectangle, draw, mix the two -- has nothing to keep. A layer is a transparent
// image over an area of the target that takes the target DC's state: mapping, clip,
// colours, modes and selected objects, moved to the image's origin. What is drawn on the
// layer's DC lands on the image, where the screen's way works: Hold keeps what the layer
// shows under a rectangle, Mix veils what was drawn there since, each pixel's colour and
// alpha (premultiplied) taken part of the way from what was held to what is there now.
// Drawing outside the held rectangle stays as drawn, as the screen leaves what spills
// over it. Draw hands the state back to the target and puts the image over it once:
// printers, PDF files, recordings and enhanced metafiles carry such a picture with its
// alpha, and the picture shows on the target what the screen's mixing shows.
#pragma once

#include "platform/graphics/GdiTypes.h"

#include <QImage>
#include <QRect>

#include <memory>

class TranslucentLayer {
public:
    // Area: the rectangle, in Target's logical units, that the layer takes, held to the
    // target's surface. The clip in force is not taken from it: it is the state of the part
    // drawn at the moment, which the layer takes over and hands back with the rest.
    TranslucentLayer(HDC Target, const TRect& Area);
    ~TranslucentLayer();
    TranslucentLayer(const TranslucentLayer&) = delete;
    TranslucentLayer& operator=(const TranslucentLayer&) = delete;
    // The layer's DC; null when the area lies off the target's surface, or its image is
    // larger than a layer may be or cannot be allocated.
    HDC Handle() const { return dc_.get(); }

    // Whether the layer lies over the part of Logical (in the layer DC's logical units, as
    // now mapped) on the target's surface.
    bool Covers(const TRect& Logical);
    // Grows the layer to lie over Logical too, its drawing kept where it lies on the target.
    // It grows by half its size at least on a side it grows on, so that a run of parts that
    // each reach a little further costs a few copies, not one each. False when the larger
    // image cannot be made (the layer stays as it was).
    bool Grow(const TRect& Logical);

    // What the layer shows under a rectangle at the moment it is held.
    struct Held {
        QRect Place; // in the target's device units
        QImage Pixels;
    };
    // The layer's pixels under Logical (in the layer DC's logical units, as now mapped).
    Held Hold(const TRect& Logical);
    // Within Under's place, what is there now drawn over what was held at Opacity (0 to
    // 255): the held pixels keep 255 - Opacity of their weight.
    void Mix(const Held& Under, int Opacity);

    // Ends the layer: its DC's state goes back to the target and its drawing over the
    // target. The layer is empty after. Answers the pixels of the picture it put there: the
    // smallest rectangle holding what was drawn, in the target's device units.
    qint64 Draw();
    // Ends the layer without drawing (the state goes back all the same).
    void Discard();

    // The most bytes a layer's image may take (larger areas make no layer); answers the
    // previous limit. The drawing of a part without a layer goes to the target as it is.
    static qint64 SetMostBytes(qint64 Bytes);

private:
    // Logical (layer DC units) in the target's device units, held to the target's surface.
    QRect OnTarget(const TRect& Logical);
    // A transparent image of Size, or a null one over the limit or when memory runs out.
    static QImage NewImage(QSize Size);

    HDC target_;
    QImage image_;
    std::unique_ptr<DeviceContext> dc_;
    QRect device_;  // the image's place on the target's device
    QRect surface_; // the target's surface, empty when unknown
};
