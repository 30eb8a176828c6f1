/*
 * Holds the 3-D view settings of a panel: rotation, elevation, tilt, zoom, perspective, offsets
 * and orthogonal angle. Each setter stores the value only when it differs and then repaints the
 * parent. The offset setters also fire OnScrolled with the direction, and zoom first asks
 * OnChangedZoom for leave to change. Elevation, rotation and zoom are kept as doubles but read
 * back rounded by RoundPx. The published list streams their integer forms along with the other
 * settings and their defaults.
 */
#include "chart/engine/canvas/View3DOptions.h"

#include "chart/engine/canvas/CanvasGeometry.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/Control.h"

#include <algorithm>
#include <cmath>

ORVO_IMPLEMENT_CLASS(TView3DOptions, TPersistent)

TView3DOptions::TView3DOptions(TObject* AParent) : FParent(AParent) {}

// Only a parent that is a control gets invalidated, but OnRepaint fires with this and the parent
// in every case.
void TView3DOptions::Repaint() {
    if (auto* control = dynamic_cast<TControl*>(FParent)) control->Invalidate();
    OnRepaint.FireAndForget(this, FParent);
}

// Any source that is not a TView3DOptions is ignored. No repaint or event follows the copy, so
// refreshing the view is left to the caller.
void TView3DOptions::Assign(TPersistent* Source) {
    auto* s = dynamic_cast<TView3DOptions*>(Source);
    if (!s) return;
    FElevation = s->FElevation;
    FFontZoom = s->FFontZoom;
    FHorizOffset = s->FHorizOffset;
    FOrthoAngle = s->FOrthoAngle;
    FOrthogonal = s->FOrthogonal;
    FPerspective = s->FPerspective;
    FRotation = s->FRotation;
    FTilt = s->FTilt;
    FVertOffset = s->FVertOffset;
    FZoom = s->FZoom;
    FZoomText = s->FZoomText;
}

// Returns 1 when not orthogonal. Otherwise it takes the tangent of the angle, first folded to 180
// minus the angle when above 90: OrthoAngle 135 folds to 45, and 100 folds to 80.
double TView3DOptions::CalcOrthoRatio() const {
    if (!FOrthogonal) return 1;
    const int a = FOrthoAngle > 90 ? 180 - FOrthoAngle : FOrthoAngle;
    return std::tan(a * TeePiStep);
}

// The stored value can be fractional because the double setter accepts any value, so readers get
// the RoundPx of it.
int TView3DOptions::Elevation() const {
    return RoundPx(FElevation);
}
int TView3DOptions::Rotation() const {
    return RoundPx(FRotation);
}
int TView3DOptions::Zoom() const {
    return RoundPx(FZoom);
}

void TView3DOptions::SetElevation(double Value) {
    if (StoreIfChanged(FElevation, Value)) Repaint();
}
void TView3DOptions::SetRotation(double Value) {
    if (StoreIfChanged(FRotation, Value)) Repaint();
}
void TView3DOptions::SetFontZoom(int Value) {
    if (StoreIfChanged(FFontZoom, Value)) Repaint();
}
void TView3DOptions::SetTilt(int Value) {
    if (StoreIfChanged(FTilt, Value)) Repaint();
}
void TView3DOptions::SetOrthoAngle(int Value) {
    if (StoreIfChanged(FOrthoAngle, Value)) Repaint();
}
void TView3DOptions::SetOrthogonal(bool Value) {
    if (StoreIfChanged(FOrthogonal, Value)) Repaint();
}
void TView3DOptions::SetZoomText(bool Value) {
    if (StoreIfChanged(FZoomText, Value)) Repaint();
}
// Perspective is held to at most 100, with no lower bound. A value clamped to the stored 100
// counts as no change and does not repaint.
void TView3DOptions::SetPerspective(int Value) {
    if (StoreIfChanged(FPerspective, std::min(Value, 100))) Repaint();
}

// Unlike the other setters, zoom consults OnChangedZoom with the rounded new value before storing,
// and stops if Fire returns false. The equality test is exact on doubles, so 100.0 to 100.0001 is
// a change.
void TView3DOptions::SetZoom(double Value) {
    if (FZoom == Value) return;
    // The handler may free the options with their panel: then nothing is stored.
    if (!OnChangedZoom.Fire({this, FParent}, RoundPx(Value))) return;
    FZoom = Value;
    Repaint();
}

// OnScrolled fires after the repaint with true for horizontal; SetVertOffset passes false.
void TView3DOptions::SetHorizOffset(int Value) {
    if (!StoreIfChanged(FHorizOffset, Value)) return;
    Repaint();
    OnScrolled.FireAndForget(this, true);
}

void TView3DOptions::SetVertOffset(int Value) {
    if (!StoreIfChanged(FVertOffset, Value)) return;
    Repaint();
    OnScrolled.FireAndForget(this, false);
}

// Elevation, rotation and zoom are streamed through their integer accessors, so any fractional
// part is not written.
ORVO_PUBLISHED(TView3DOptions) {
    using V = TView3DOptions;
    P.Property("Elevation", &V::Elevation, &V::SetElevationInteger).Default(345);
    P.Property("FontZoom", &V::FontZoom, &V::SetFontZoom).Default(100);
    P.Property("HorizOffset", &V::HorizOffset, &V::SetHorizOffset).Default(0);
    P.Property("Orthogonal", &V::Orthogonal, &V::SetOrthogonal).Default(true);
    P.Property("OrthoAngle", &V::OrthoAngle, &V::SetOrthoAngle).Default(45);
    P.Property("Perspective", &V::Perspective, &V::SetPerspective).Default(15);
    P.Property("Rotation", &V::Rotation, &V::SetRotationInteger).Default(345);
    P.Property("Tilt", &V::Tilt, &V::SetTilt).Default(0);
    P.Property("VertOffset", &V::VertOffset, &V::SetVertOffset).Default(0);
    P.Property("Zoom", &V::Zoom, &V::SetZoomInteger).Default(100);
    P.Property("ZoomText", &V::ZoomText, &V::SetZoomText).Default(true);
}
