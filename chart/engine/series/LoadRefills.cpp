#include "chart/engine/series/LoadRefills.h"

#include "chart/engine/chart/CustomAxisPanel.h"
#include "chart/engine/series/ChartSeries.h"

#include <deque>
#include <unordered_map>

namespace {
// The scope open on this thread: each thread loads on its own.
thread_local TLoadRefills* tOpen = nullptr;
} // namespace

TLoadRefills::TLoadRefills(const TComponent* Root) : FRoot(Root), FOuter(tOpen) {
    tOpen = this;
}

TLoadRefills::~TLoadRefills() {
    tOpen = FOuter;
}

void TLoadRefills::Note(TChartSeries* Series) {
    if (FNotedSet.insert(Series).second) FNoted.push_back(Series);
}

TLoadRefills* TLoadRefills::Reading(const TChartSeries* Series) {
    for (TLoadRefills* s = tOpen; s; s = s->FOuter) {
        if (static_cast<const TComponent*>(Series->ParentChart()) == s->FRoot) return s;
        for (const TComponent* o = Series->Owner(); o; o = o->Owner())
            if (o == s->FRoot) return s;
    }
    return nullptr;
}

bool TLoadRefills::Outside(const TChartSeries* Series) {
    return tOpen && !Reading(Series);
}

bool TLoadRefills::DeferRefill(TChartSeries* Series) {
    TLoadRefills* scope = tOpen ? Reading(Series) : nullptr;
    if (!scope || scope->FFilling) return false;
    scope->Note(Series);
    return true;
}

bool TLoadRefills::DeferChange(TChartSeries* Series) {
    TLoadRefills* scope = tOpen ? Reading(Series) : nullptr;
    if (!scope) return false;
    // While Fill runs, the series fed from one it refills are among those it refills after it.
    if (scope->FFilling) return scope->FFilled.count(Series) > 0;
    scope->Note(Series);
    return true;
}

void TLoadRefills::Forget(TChartSeries* Series) {
    for (TLoadRefills* s = tOpen; s; s = s->FOuter) {
        s->FNotedSet.erase(Series);
        s->FFilled.erase(Series);
    }
}

void TLoadRefills::Fill() {
    // The noted series still there, and every series fed from them.
    std::vector<TChartSeries*> order;
    std::unordered_set<TChartSeries*> reached;
    for (TChartSeries* s : FNoted)
        if (FNotedSet.count(s) && reached.insert(s).second) order.push_back(s);
    FNoted.clear();
    FNotedSet.clear();
    for (size_t i = 0; i < order.size(); ++i) {
        TCustomSeriesList* fed = order[i]->LinkedSeries();
        for (int k = 0; k < fed->Count(); ++k)
            if (reached.insert(fed->Get(k)).second) order.push_back(fed->Get(k));
    }
    // Each waits for its sources among them; -1 once refilled.
    std::unordered_map<TChartSeries*, int> waiting;
    for (TChartSeries* s : order) {
        int& w = waiting[s];
        TDataSourcesList* sources = s->DataSources();
        for (int k = 0; k < sources->Count(); ++k)
            if (auto* from = dynamic_cast<TChartSeries*>(sources->Get(k)); from && reached.count(from)) ++w;
    }
    std::deque<TChartSeries*> ready;
    for (TChartSeries* s : order)
        if (waiting[s] == 0) ready.push_back(s);
    struct TFilling {
        TLoadRefills* Scope;
        ~TFilling() {
            Scope->FFilling = false;
            Scope->FFilled.clear();
        }
    } filling{this};
    FFilling = true;
    FFilled = reached;
    auto refill = [this, &waiting](TChartSeries* S) {
        waiting[S] = -1;
        if (FFilled.count(S)) S->CheckDataSource();
    };
    while (!ready.empty()) {
        TChartSeries* s = ready.front();
        ready.pop_front();
        refill(s);
        // Freed while it was refilled (by a handler): the series fed from it no longer are.
        if (!FFilled.count(s)) continue;
        TCustomSeriesList* fed = s->LinkedSeries();
        for (int k = 0; k < fed->Count(); ++k) {
            auto it = waiting.find(fed->Get(k));
            if (it != waiting.end() && it->second > 0 && --it->second == 0) ready.push_back(it->first);
        }
    }
    // A loop of sources (never made through DataSource) leaves its series waiting: each is
    // refilled once all the same.
    for (TChartSeries* s : order)
        if (waiting[s] >= 0) refill(s);
}
