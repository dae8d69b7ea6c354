// The options and notes of listen and doctor, the commands that watch a line and diagnose it.
#include "cli/core/clitext.h"
#include "cli/core/options.h"

namespace kivtool {

const char* const listenNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Watches the line of a controller and says what a Kiv with the codes of FILE\n"
               "would do with what it sends. The device is opened read only at FILE's rate\n"
               "and parity: not a byte is sent. --device may name a second adapter that taps\n"
               "the controller's line (its receive and ground only). Bytes that end in 25 ms\n"
               "of quiet are one burst, as the Kiv frames them; each burst is one line on\n"
               "stdout: the time, the bytes in hexadecimal and as the editor writes them, and\n"
               "what the Kiv would do, by its codes (Ignore bytes and codes inside codes\n"
               "included) or as a test message: \"output 3 on\", \"output 8 pulse 2.0 s\",\n"
               "\"map 81: outputs 1 8 on, the others off\", \"no code matches\". Where no code\n"
               "matched, the nearest code and the difference follow: \"Output 3 On expects\n"
               "42 31 0D; got 42 31: the CR at the end is missing\"; bytes at another rate or\n"
               "parity are named with the setting that reads them as a code. Ctrl-C ends it\n"
               "(exit status 0) with a summary: bursts, outputs switched, bursts unmatched.\n"
               "--json prints one object a burst, {\"time\", \"bytes\", \"length\", \"text\",\n"
               "\"errors\", \"reading\", \"actions\", \"near\": {\"kind\", \"output\", \"code\",\n"
               "\"expects\", \"text\"}}, and {\"summary\": {...}} at the end.");

QList<QCommandLineOption> listenOptions() {
    return {
        QCommandLineOption(QStringLiteral("port"), Text::tr("listen on port N, 1 to 4"), Text::tr("N")),
        QCommandLineOption(QStringLiteral("device"),
                           Text::tr("listen on the serial device PATH, e.g. a tap (default without --port: "
                                    "KIVTOOL_DEVICE)"),
                           Text::tr("PATH")),
        QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON object a line instead")),
        quietOption(Text::tr("do not say on stderr where it listens"))};
}

const char* const doctorNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Finds out why a Kiv does not answer on port N or on PATH (without either, on\n"
               "each port of the map that is used), by a fixed sequence of harmless probes: the\n"
               "device file (absent, and then which USB serial adapters the kernel lists and\n"
               "whether brltty took a CH340/CH341; no access, with the group to join; busy,\n"
               "with the program that holds it; open in ModemManager, with the udev rule that\n"
               "keeps it away), then the line: a restart command (a Kiv left in programming\n"
               "mode by an interrupted download acknowledges it; a line that echoes returns\n"
               "it) and the identification request at each rate, as the search sends it. A\n"
               "device that answers is restarted; nothing is downloaded. One line a finding,\n"
               "\"LEVEL: TEXT (EVIDENCE); fix: FIX\", then \"verdict: ...\". On a silent line it\n"
               "takes under 5 s. Exits 0 when a Kiv answers, 3 (port-failed) when the device\n"
               "cannot be opened, 4 (not-responding) otherwise. --json prints {\"device\",\n"
               "\"findings\": [{\"name\", \"level\", \"text\", \"evidence\", \"fix\"}, ...],\n"
               "\"verdict\": {\"name\", \"text\", \"kiv\"}}; the names: absent,\n"
               "brltty-took-adapter, usb-adapter-seen, no-usb-adapter, not-serial, no-access,\n"
               "busy, open-failed, opens, open-elsewhere, echo, programming-mode, kiv,\n"
               "other-device, garbage, silent.");

QList<QCommandLineOption> doctorOptions() {
    return {QCommandLineOption(QStringLiteral("port"), Text::tr("diagnose port N, 1 to 4"), Text::tr("N")),
            QCommandLineOption(QStringLiteral("device"),
                               Text::tr("diagnose the serial device PATH (default without --port: "
                                        "KIVTOOL_DEVICE)"),
                               Text::tr("PATH")),
            QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON document instead")),
            verboseOption()};
}

} // namespace kivtool
