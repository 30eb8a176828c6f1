// RunOwnCode: code of a chart part that runs handlers of other objects (a chart telling its
// tools or its listeners, a chart's window painting its series, a navigator driving its chart)
// goes on when one of those objects went, and stops when the part itself went.
#pragma once

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/HandlerRun.h"

#include <utility>

// Runs Step, code of Own. The silent abort of a handler run inside Step, whose object went,
// ends here while Own is there: the answer is false, and Own's code goes on without what went.
// When Own went, or the abort belongs to a handler further down, the abort goes on unwinding
// (when Own went without one, one is thrown): Own's code does nothing more.
template <class F> bool RunOwnCode(const TObject* Own, F&& Step) {
    const TComponentWatch watch{const_cast<TObject*>(Own)};
    const platform::detail::THandlerFrame frame;
    try {
        std::forward<F>(Step)();
    } catch (const platform::detail::EControlFreed& Abort) {
        if (!watch.Alive(Own) || !frame.Owns(Abort)) throw;
        return false;
    }
    if (!watch.Alive(Own)) throw platform::detail::EControlFreed();
    return true;
}
