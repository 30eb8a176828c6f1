/*
 * Holds a control's minimum and maximum width and height, with 0 meaning no limit on that side,
 * and clamps a proposed size to them. Each setter keeps the minimum at or below a positive maximum
 * by moving the other bound, then fires OnChange; Apply is the step that turns the limits into a
 * size.
 */
#include "platform/controls/SizeConstraints.h"

#include "platform/classes/TypInfo.h"
#include "platform/controls/Control.h"

ORVO_IMPLEMENT_CLASS(TSizeConstraints, TPersistent)

ORVO_PUBLISHED(TSizeConstraints) {
    P.Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight).Default(0);
    P.Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth).Default(0);
    P.Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight).Default(0);
    P.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth).Default(0);
}

TSizeConstraints::TSizeConstraints(TControl* Control) : FControl(Control) {}

TPersistent* TSizeConstraints::GetOwner() const {
    return FControl;
}

// Copies all four limits without the setters' cross-adjustment, so the source's values arrive
// unchanged and OnChange fires once; any other source goes to the base.
void TSizeConstraints::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TSizeConstraints*>(Source)) {
        FMinWidth = s->FMinWidth;
        FMinHeight = s->FMinHeight;
        FMaxWidth = s->FMaxWidth;
        FMaxHeight = s->FMaxHeight;
        Change();
        return;
    }
    TPersistent::Assign(Source);
}

void TSizeConstraints::SetMinWidth(int Value) {
    if (Value == FMinWidth) return;
    FMinWidth = Value;
    // Raising the minimum above a set maximum pulls the maximum up with it: max 50 and a new min
    // of 80 give max 80. A maximum of 0 stays unlimited.
    if (FMaxWidth > 0 && FMaxWidth < Value) FMaxWidth = Value;
    Change();
}

void TSizeConstraints::SetMinHeight(int Value) {
    if (Value == FMinHeight) return;
    FMinHeight = Value;
    if (FMaxHeight > 0 && FMaxHeight < Value) FMaxHeight = Value;
    Change();
}

void TSizeConstraints::SetMaxWidth(int Value) {
    if (Value == FMaxWidth) return;
    FMaxWidth = Value;
    // Lowering a positive maximum below the minimum pulls the minimum down: min 80 and a new max
    // of 50 give min 50. Setting max to 0 removes the limit and leaves min alone.
    if (Value > 0 && FMinWidth > Value) FMinWidth = Value;
    Change();
}

void TSizeConstraints::SetMaxHeight(int Value) {
    if (Value == FMaxHeight) return;
    FMaxHeight = Value;
    if (Value > 0 && FMinHeight > Value) FMinHeight = Value;
    Change();
}

// The maximum is applied before the minimum, so the minimum wins if the two ever cross: width 200
// with max 100 and min 120 ends at 120.
void TSizeConstraints::Apply(int& Width, int& Height) const {
    if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
    if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
    if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
    if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
}

void TSizeConstraints::Change() {
    OnChange.FireOrStop(this, this);
}
