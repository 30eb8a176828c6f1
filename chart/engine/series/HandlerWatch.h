// THandlerWatch: the parts a handler of a chart, a series or an axis may free while it runs
// (the chart, the series, the axis, the page state...). Code that calls such a handler and
// then goes on with those parts asks AllThere() first and stops when one went. Parts that are
// already being destroyed when the watch starts (a chart freeing its series tells their
// handlers on the way) are not watched: only what goes during the handler counts.
#pragma once

#include "platform/classes/ComponentWatch.h"
#include "platform/classes/HandlerRun.h"
#include "platform/controls/ControlFreed.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

class THandlerWatch {
public:
    explicit THandlerWatch(std::initializer_list<TObject*> Parts) {
        for (TObject* part : Parts) {
            if (!part) continue;
            FWatch.Watch(part);
            // A component being destroyed is not watched: it cannot go a second time.
            if (FWatch.Alive(part)) FParts.push_back(part);
        }
    }
    // Whether every part watched at the start is still there.
    bool AllThere() const {
        return std::all_of(FParts.begin(), FParts.end(), [this](const TObject* P) { return FWatch.Alive(P); });
    }
    bool Alive(const TObject* Part) const { return FWatch.Alive(Part); }

private:
    TComponentWatch FWatch;
    std::vector<TObject*> FParts;
};

// A handler of a chart, a series or an axis runs as every handler does: platform::RunHandler
// answers whether the parts named are all still there, platform::RunHandlerOrStop ends the
// calling path with the silent abort when one went.
using platform::RunHandler;
using platform::RunHandlerOrStop;
