#include "cli/core/exitstatus.h"

#include "cli/core/clitext.h"

namespace kivtool {

const std::vector<ExitStatus>& exitStatuses() {
    using O = TamProtocol::Outcome;
    static const std::vector<ExitStatus> table{
        {ExitOk,
         "ok",
         QT_TRANSLATE_NOOP("kivtool", "done (program: every Kiv attempted was programmed)"),
         {O::Programmed}},
        {ExitFailure,
         "failure",
         QT_TRANSLATE_NOOP("kivtool", "a file not read/written, no pty made, or check: an error"),
         {O::None}},
        {ExitUsage, "usage", QT_TRANSLATE_NOOP("kivtool", "the command line was wrong"), {}},
        {ExitPortFailed,
         "port-failed",
         QT_TRANSLATE_NOOP("kivtool", "program: port not opened or lost; search: busy/no access"),
         {O::PortNotOpen, O::PortLost}},
        {ExitNotResponding,
         "not-responding",
         QT_TRANSLATE_NOOP("kivtool", "program, search: no Kiv answered"),
         {O::NotResponding}},
        {ExitDownloadFailed,
         "download-failed",
         QT_TRANSLATE_NOOP("kivtool", "program: a block was not acknowledged"),
         {O::DownloadFailed}},
        {ExitRestartFailed,
         "restart-failed",
         QT_TRANSLATE_NOOP("kivtool", "program: the restart was not acknowledged"),
         {O::RestartFailed}},
        {ExitInterrupted,
         "interrupted",
         QT_TRANSLATE_NOOP("kivtool", "stopped by Ctrl-C (SIGINT)"),
         {O::Interrupted}},
        {ExitBrokenPipe, "broken-pipe", QT_TRANSLATE_NOOP("kivtool", "the reader of stdout went away"), {}},
        {ExitTerminated, "terminated", QT_TRANSLATE_NOOP("kivtool", "stopped by SIGTERM"), {}},
    };
    return table;
}

QString exitStatusHelp() {
    QString text;
    // Padding to 3 columns fits 130, and 16 fits "download-failed" with a space to spare.
    for (const ExitStatus& s : exitStatuses())
        text += QStringLiteral("  %1  %2 %3\n")
                    .arg(QString::number(s.status).leftJustified(3),
                         QString::fromLatin1(s.word).leftJustified(16), Text::tr(s.meaning));
    return text;
}

int exitFor(TamProtocol::Outcome outcome) {
    for (const ExitStatus& s : exitStatuses())
        for (const TamProtocol::Outcome o : s.outcomes)
            if (o == outcome) return s.status;
    return ExitFailure;
}

} // namespace kivtool
