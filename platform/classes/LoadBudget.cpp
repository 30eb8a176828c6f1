/*
 * Keeps the budget of the load each thread runs in a heap TLoadState reached through a
 * thread-local pointer. The outermost TLoadBudgetScope creates that state and deletes it, and
 * nested scopes leave it alone. TLoadBudgetPause sets the pointer to null and puts it back, so
 * takes made meanwhile see no load. Left stays between 0 and Limit, and a failed take sets
 * Refused, after which every take of that load returns false.
 */
#include "platform/classes/LoadBudget.h"

#include "platform/classes/Object.h"

struct TLoadState {
    Int64 Limit = 0;
    Int64 Left = 0;
    bool Refused = false;
};

namespace {

// The load this thread runs: each thread loads on its own, so one thread's load never
// takes from another's.
thread_local TLoadState* tCurrent = nullptr;

} // namespace

// Only the scope that found no load open creates and later deletes the state, so a nested scope's
// Limit is ignored.
TLoadBudgetScope::TLoadBudgetScope(Int64 Limit) : FOpened(tCurrent == nullptr) {
    if (!FOpened) return;
    // A negative limit becomes 0, so every nonzero take then fails.
    const Int64 limit = Limit < 0 ? 0 : Limit;
    tCurrent = new TLoadState{limit, limit, false};
}

TLoadBudgetScope::~TLoadBudgetScope() {
    if (!FOpened) return;
    delete tCurrent;
    tCurrent = nullptr;
}

// A scope opened inside the pause finds no load, so it opens and deletes a budget of its own
// before the saved one comes back.
TLoadBudgetPause::TLoadBudgetPause() : FSaved(tCurrent) {
    tCurrent = nullptr;
}

TLoadBudgetPause::~TLoadBudgetPause() {
    tCurrent = FSaved;
}

bool TakeLoadBudget(Int64 Count, Int64 UnitBytes) {
    TLoadState* load = tCurrent;
    if (!load) return true;
    if (load->Refused) return false;
    if (Count < 0) Count = 0;
    if (UnitBytes < 0) UnitBytes = 0;
    // Compared by division, so that no product overflows.
    if (Count > 0 && UnitBytes > 0 && Count > load->Left / UnitBytes) {
        load->Refused = true;
        return false;
    }
    load->Left -= Count * UnitBytes;
    return true;
}

void GiveBackLoadBudget(Int64 Count, Int64 UnitBytes) {
    TLoadState* load = tCurrent;
    if (!load || Count <= 0 || UnitBytes <= 0) return;
    // Compared by division, so that no product overflows.
    const Int64 taken = load->Limit - load->Left;
    // Example: Limit 100, Left 40, so taken is 60; giving back 10 units of 8 gives 10 > 60/8 = 7,
    // so Left becomes 100; 5 units give Left 80. Refused is not cleared.
    load->Left = Count > taken / UnitBytes ? load->Limit : load->Left + Count * UnitBytes;
}

bool LoadBudgetRefused() {
    return tCurrent && tCurrent->Refused;
}

Int64 LoadBudgetLeft() {
    return tCurrent ? tCurrent->Left : -1;
}

Int64 LoadBudgetLimit() {
    return tCurrent ? tCurrent->Limit : kLoadBudgetBytes;
}

String LoadTooLargeMessage() {
    // Shifting by 20 turns bytes into MB: the default 1<<30 shows as 1024.
    return Format(LoadResString(&SLoadTooLarge), {LoadBudgetLimit() >> 20});
}

// Raised before the object is allocated, so nothing is made past the budget.
void platform::detail::TakeMadeBytes(Int64 Bytes) {
    if (!TakeLoadBudget(Bytes)) throw EReadError(LoadTooLargeMessage());
}
