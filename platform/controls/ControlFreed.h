// EControlFreed: how a control's key, mouse and focus paths stop at once when a handler
// freed the control (or the form it is on). It is the silent abort of the handler stack
// (platform/classes/HandlerRun.h): it unwinds whatever the control's classes would still do
// with the freed object, and the place that dispatched the input to the control catches it.
#pragma once

#include "platform/classes/HandlerRun.h"
