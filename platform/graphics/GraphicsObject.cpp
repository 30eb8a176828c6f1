/*
 * Hands each change on to OnChange, with this object as the sender.
 */
#include "platform/graphics/GraphicsObject.h"

ORVO_IMPLEMENT_CLASS(TGraphicsObject, TPersistent)

void TGraphicsObject::Changed() {
    OnChange.FireOrStop(this, this);
}
