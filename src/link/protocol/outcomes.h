#pragma once

#include "link/protocol/tamprotocol.h"

#include <vector>

// Each outcome of a programming attempt once: its word (the production log's, and kivtool's
// summaries') and its rank where several attempts give one result, the worst: the higher,
// the worse.
struct OutcomeRow {
    TamProtocol::Outcome outcome;
    const char* word; // the same in every language
    int rank;
};

// Every outcome, None included.
const std::vector<OutcomeRow>& OutcomeRows();
// The row of an outcome.
const OutcomeRow& OutcomeRowOf(TamProtocol::Outcome outcome);
