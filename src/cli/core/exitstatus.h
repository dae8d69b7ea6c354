#pragma once

#include "link/protocol/tamlink.h"

#include <QString>

#include <vector>

namespace kivtool {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// kivtool program: one per way Configure_Tam can fail.
constexpr int ExitPortFailed = 3;
constexpr int ExitNotResponding = 4;
constexpr int ExitDownloadFailed = 5;
constexpr int ExitRestartFailed = 6;
// A stop signal ends a run with 128 + its number, as the shell shows a program that it
// killed: 130 for Ctrl-C (SIGINT), 143 for SIGTERM. Commands return ExitInterrupted for
// either; main gives the one of the signal that came.
constexpr int ExitInterrupted = 130;
// The reader of stdout went away (`| head -1`): 128 + SIGPIPE, quietly, as coreutils' programs end.
constexpr int ExitBrokenPipe = 141;
constexpr int ExitTerminated = 143;

// One exit status: its word and meaning as --help and the README show them, and the
// outcomes of a programming attempt that end in it.
struct ExitStatus {
    int status;
    const char* word;    // the same in every language
    const char* meaning; // translated where it is shown
    std::vector<TamProtocol::Outcome> outcomes;
};
// Every exit status, in the order --help lists them.
const std::vector<ExitStatus>& exitStatuses();
// The table as help lines: "  0  ok               ...".
QString exitStatusHelp();
// The status of a programming attempt's outcome: its row's; failure for one in no row.
int exitFor(TamProtocol::Outcome outcome);

} // namespace kivtool
