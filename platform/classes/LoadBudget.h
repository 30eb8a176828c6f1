// What one load (a chart file, a form, a cursor or picture file) may decode or make in all:
// the pixels of its pictures, the frames of a cursor, every point its series take (read,
// copied from another series or computed by a function), and every part it makes through a
// class (series, functions, tools, collection items such as custom axes: see
// platform::detail::TakeMadeBytes). Each picture is bounded on its own; this bounds their sum,
// so that a small file cannot ask for gigabytes through many pictures, copies, functions or
// empty parts each within its own bound.
//
// A load opens a TLoadBudgetScope; a scope opened while one is open on the same thread (a
// picture read by the component reader) joins it, so everything the load decodes is taken
// from one budget. Code that decodes or generates takes what it is about to allocate before
// it allocates; past the budget the take fails, nothing is taken, and the load stays refused.
// Outside any load every take succeeds.
#pragma once

#include "platform/rtl/ResStrings.h"
#include "platform/rtl/Types.h"

// The message of a load refused for what it would take: the budget in MB.
inline constexpr TResStringRec SLoadTooLarge{
    64081, "The file is too large to load: its pictures, points and parts would take more than the %d MB "
           "one load may take"};

// 1 GiB: room for a chart of millions of points with several large pictures, and more than
// the largest single picture takes (a 16-bit PNG at the picture bound: 768 MB).
inline constexpr Int64 kLoadBudgetBytes = Int64(1) << 30;

class TLoadBudgetScope {
public:
    // Opens the budget of a load of Limit bytes on this thread, or joins the one open (whose
    // limit then holds).
    explicit TLoadBudgetScope(Int64 Limit = kLoadBudgetBytes);
    ~TLoadBudgetScope();
    TLoadBudgetScope(const TLoadBudgetScope&) = delete;
    TLoadBudgetScope& operator=(const TLoadBudgetScope&) = delete;

private:
    bool FOpened;
};

struct TLoadState;

// Sets aside the budget of the load this thread runs while open: what runs meanwhile takes
// nothing from it and is never refused (a load's commit, moving into the user's chart what
// was taken as it was read). The budget is back as it was once closed.
class TLoadBudgetPause {
public:
    TLoadBudgetPause();
    ~TLoadBudgetPause();
    TLoadBudgetPause(const TLoadBudgetPause&) = delete;
    TLoadBudgetPause& operator=(const TLoadBudgetPause&) = delete;

private:
    TLoadState* FSaved;
};

// Takes Count units of UnitBytes each (both 0 or more) from the budget of the load this
// thread runs. True when they fit, or when no load runs; false when they do not: nothing is
// taken and the load is refused, so that every later take of it fails too.
bool TakeLoadBudget(Int64 Count, Int64 UnitBytes = 1);
// Gives back Count units of UnitBytes each that the load this thread runs took and has freed
// again (points a series cleared), never more than its limit; nothing outside a load. A
// refused load stays refused.
void GiveBackLoadBudget(Int64 Count, Int64 UnitBytes = 1);
// Whether the load this thread runs was refused for what it would take.
bool LoadBudgetRefused();
// The bytes left to the load this thread runs; -1 outside a load.
Int64 LoadBudgetLeft();
// The limit of the load this thread runs; the default budget outside a load.
Int64 LoadBudgetLimit();
// The translated SLoadTooLarge text for the load this thread runs (for the default budget
// outside a load).
String LoadTooLargeMessage();
