/*
 * Holds the one table that gives each outcome its word and rank, and finds a row in it by
 * comparing outcomes in turn.
 */
#include "link/protocol/outcomes.h"

const std::vector<OutcomeRow>& OutcomeRows() {
    using O = TamProtocol::Outcome;
    // Built once, so returned references stay valid. None must stay second: OutcomeRowOf falls
    // back to index 1.
    static const std::vector<OutcomeRow> rows{
        {O::Programmed, "programmed", 0},          {O::None, "none", 1},
        {O::PortNotOpen, "port-not-open", 1},      {O::NotResponding, "not-responding", 2},
        {O::DownloadFailed, "download-failed", 3}, {O::PortLost, "port-lost", 4},
        {O::RestartFailed, "restart-failed", 5},   {O::Interrupted, "interrupted", 6},
    };
    return rows;
}

const OutcomeRow& OutcomeRowOf(TamProtocol::Outcome outcome) {
    for (const OutcomeRow& r : OutcomeRows())
        if (r.outcome == outcome) return r;
    // Every enumerator has its row; an out-of-range value reads as None.
    return OutcomeRows()[1];
}
