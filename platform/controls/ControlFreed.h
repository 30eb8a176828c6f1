// EControlFreed: how a control's key, mouse and focus paths stop at once when a handler
// freed the control (or the form it is on). The base of each path throws it right after the
// handler; it unwinds whatever the control's classes would still do with the freed object,
// and the place that dispatched the input to the control catches it. It is an EAbort, so one
// that reaches the loop is silent.
#pragma once

#include "platform/rtl/Exception.h"

namespace platform::detail {
class EControlFreed : public EAbort {
public:
    EControlFreed() : EAbort(String()) {}
};
} // namespace platform::detail
