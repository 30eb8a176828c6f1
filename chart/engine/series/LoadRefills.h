// The series fed from others (functions, copies of a series) while a chart is loaded: each is
// filled once, after the whole file is read and after every series it reads, whatever order the
// file stores them in. Filled as each of its sources finished loading, a function stored before
// its many sources would be computed again over all of them as each one loaded.
#pragma once

#include <unordered_set>
#include <vector>

class TChartSeries;
class TComponent;

// Open while a load reads its series on this thread into Root. The load's series are those
// Root owns, directly or through another component, and those in Root's chart; every other
// series (another chart's copy, a function a handler or a message box's timer changes while
// the file is read) follows its sources at once and takes nothing from the load's budget.
// One of the load's series that asks its chart to refill it (once loaded, given a source, its
// function changed) or whose points change is noted, neither refilled nor telling the series
// fed from it. Fill then refills the noted series and every series fed from them, directly or
// through others, each once and after all its sources. Closing without Fill fills nothing: a
// refused load frees what it read. A scope opened while another is open on the thread keeps
// its own series until it closes.
class TLoadRefills {
public:
    explicit TLoadRefills(const TComponent* Root);
    ~TLoadRefills();
    TLoadRefills(const TLoadRefills&) = delete;
    TLoadRefills& operator=(const TLoadRefills&) = delete;

    // Refills each series as its chart refills it (a series in no chart is one the load lets
    // go of: it stays as it is). Within a load the points it makes are taken from its budget;
    // raises what a refill raises, the series after it left unfilled.
    void Fill();

    // Series asks to be refilled: true when that waits for the Fill of the scope open on this
    // thread (Series is noted), false when it refills now (no scope, or its Fill runs).
    static bool DeferRefill(TChartSeries* Series);
    // Series' points changed: true when the series fed from it are not told (they are refilled
    // by the Fill of the scope open on this thread, or by the one running).
    static bool DeferChange(TChartSeries* Series);
    // Series is being freed: no scope refills it.
    static void Forget(TChartSeries* Series);
    // Whether a load is open on this thread and Series is none of its series (nor of a load
    // it runs within): what Series allocates or frees is then no load's.
    static bool Outside(const TChartSeries* Series);

private:
    // The innermost scope open on this thread that Series belongs to; null for none.
    static TLoadRefills* Reading(const TChartSeries* Series);
    void Note(TChartSeries* Series);

    const TComponent* FRoot;
    TLoadRefills* FOuter;
    std::vector<TChartSeries*> FNoted; // in the order noted; those freed left out of FNotedSet
    std::unordered_set<TChartSeries*> FNotedSet;
    bool FFilling = false;
    std::unordered_set<TChartSeries*> FFilled; // while Fill runs: the series it refills
};
