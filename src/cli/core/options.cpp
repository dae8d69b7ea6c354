// The options of every kivtool command and the notes their --help adds.
#include "cli/core/options.h"

#include "cli/core/clitext.h"
#include "config/linesettings.h"
#include "testconsole/core/testlog.h"

#include <QRegularExpression>

namespace kivtool {

// Kept out of the command lists below, because commandHelp puts it in front of each; a list that
// also held it would show it twice.
QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("show this help"));
}

// Without a value name the option is a plain flag, and the parser takes no argument for it.
QCommandLineOption jsonOption() {
    return QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON document instead"));
}

// Shared by the send, test, search and program lists. The trace goes to stderr, which leaves
// stdout to the command's results.
QCommandLineOption verboseOption() {
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("verbose")},
                              Text::tr("trace every frame sent and received, with times in ms, on stderr"));
}

// The description comes from the caller, already translated, because quiet means different things:
// program still prints errors and the question of --repeat, while emulate drops its log of
// received frames.
QCommandLineOption quietOption(const QString& what) {
    return QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")}, what);
}

std::optional<int> portNumberOf(const QString& value, QString& refusal) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (ok && n >= 1 && n <= 4) return n;
    static const QRegularExpression device(QStringLiteral("[/\\\\:]|^(com|tty)"),
                                           QRegularExpression::CaseInsensitiveOption);
    refusal = device.match(value).hasMatch()
                  ? Text::tr("--port takes 1 to 4; for a device path use --device %1").arg(value)
                  : Text::tr("--port takes 1 to 4");
    return std::nullopt;
}

// new, image, export

QList<QCommandLineOption> newOptions() {
    // The third argument, the value name, is what makes QCommandLineParser expect a value: --from
    // takes one, --force is a flag. The same form is used throughout these lists. Text::tr runs
    // when the list is built, so that must come after a translator is installed.
    return {QCommandLineOption(QStringLiteral("force"), Text::tr("replace FILE when it exists")),
            QCommandLineOption(QStringLiteral("from"),
                               Text::tr("write the configuration the JSON file describes (- : stdin)"),
                               Text::tr("JSON"))};
}
// QT_TRANSLATE_NOOP only marks the text; commandHelp looks it up later with Text::tr. Its context
// must be the "kivtool" that Text declares, or the lookup finds nothing and the English is shown.
// The text itself is the key, so an edit here needs the same edit in the catalogue. The three ways
// to write a code are equal: 49 is the character 1 and 13 the carriage return, so {"bytes": [49,
// 13]} and {"text": "1\r"} give the same two bytes.
const char* const newNotes = QT_TRANSLATE_NOOP(
    "kivtool", "--from JSON writes the configuration that the JSON document describes, as\n"
               "show --json prints it (format 1, docs/configuration-json.md). Members left out\n"
               "keep the empty configuration's values; a code may be {\"bytes\": [49, 13]},\n"
               "[49, 13] or {\"text\": \"1\\r\"}. Anything wrong (not JSON, an unknown member, a\n"
               "code over 14 bytes, a period or byte outside 0-255) is one line naming the\n"
               "member, and nothing is written.\n"
               "\n"
               "example: a configuration kept as JSON in git\n"
               "  kivtool show --json site.TRS > site.json && git add site.json\n"
               "  kivtool new site.TRS --force --from site.json");

// Positional words such as FILE are not declared in these lists, which hold options alone.
QList<QCommandLineOption> imageOptions() {
    return {jsonOption()};
}
// The help promises that even --force never replaces the input, so the code that runs export has
// to tell OUT and FILE apart whether or not the flag is set.
QList<QCommandLineOption> exportOptions() {
    return {QCommandLineOption(QStringLiteral("force"),
                               Text::tr("replace OUT when it exists (never FILE itself)"))};
}

// show, check
QList<QCommandLineOption> showOptions() {
    // The same flag and wording as jsonOption returns, written out; a change of the wording there
    // does not reach this list, nor those of search and ports.
    return {QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON document instead"))};
}

// The member names are an interface: scripts read them, and kivtool new --from reads them back
// from kept files. "period" is there for Pulse outputs only, so a reader can't count on it, while
// "periodSetting" is listed without that limit.
const char* const showNotes = QT_TRANSLATE_NOOP(
    "kivtool", "--json prints everything the file holds (format 1, docs/configuration-json.md):\n"
               "{\"format\": 1, \"file\", \"settings\": {\"text\", \"baud\", \"parity\", \"baudIndex\",\n"
               "\"parityIndex\"}, \"outputs\": [{\"output\", \"mode\", \"periodSetting\", \"period\"\n"
               "(Pulse only, seconds), \"on\" and \"off\": {\"text\", \"bytes\", \"types\", \"cursor\",\n"
               "\"entry\", \"ignore\"}}, ...]}. kivtool new FILE --from reads it back.");

// Worded apart from jsonOption because the top level of this output is an array of findings, not
// an object.
QList<QCommandLineOption> checkOptions() {
    return {QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON array instead"))};
}

const char* const checkNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Checks the codes of FILE against each other as the Kiv matches them: two\n"
               "outputs with the same code, an On code equal to its Off code, a code the Kiv\n"
               "also sees inside another (Ignore bytes included), an empty code, and a code\n"
               "that cannot reach the Kiv as written. One finding a line, \"error: ...\" or\n"
               "\"warning: ...\" (in the user's language); --json prints {\"format\": 1, \"file\",\n"
               "\"findings\": [{\"level\" (\"error\" or \"warning\"), \"check\", \"outputs\", \"codes\",\n"
               "\"text\"}, ...]}. Exits 1 when a finding is an error, else 0 (warnings too).");

// send, test
QList<QCommandLineOption> portOptions() {
    // The common start of the send and test lists. Nothing here makes the two options exclude each
    // other or requires one of them, and the parser hands values over as strings. The range 1 to
    // 4, the choice between port and device and the fallback to KIVTOOL_DEVICE are therefore up to
    // the code that reads the arguments.
    return {
        QCommandLineOption(QStringLiteral("port"), Text::tr("the Kiv is on port N, 1 to 4"), Text::tr("N")),
        QCommandLineOption(
            QStringLiteral("device"),
            Text::tr("the Kiv is on the serial device PATH (default without --port: KIVTOOL_DEVICE)"),
            Text::tr("PATH"))};
}

// For output 3, "bit 3 on" sends 255 and 3, "bit 3 off" 0 and 3. The line sets a floor under
// --every: at 9600,n,8,1 a byte takes ten bits, about 1 ms, so a code of the full 14 bytes needs
// about 15 ms and a gap of 5 ms can't be kept. The default of 500 is also written in the text of
// sendOptions, so both change together.
const char* const sendNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Sends one of the test console's messages to the Kiv on port N or on PATH, with\n"
               "the console's bytes and settings. MESSAGE is one of:\n"
               "  map OUTPUTS           the Map byte of the outputs to be on (\"1,8\", or none)\n"
               "  mask OUTPUT on|off    the Mask byte of one output\n"
               "  bit OUTPUT on|off     the two Bit bytes, 255 or 0 and the output number\n"
               "  kiv FILE OUTPUT on|off  that output's On or Off code from FILE\n"
               "Map, Mask and Bit go at 9600,n,8,1, a Kiv code at FILE's own settings. Each send\n"
               "prints the console's log line: time, port, settings, bytes in hex and as shown.\n"
               "--repeat N sends it N times, --every MS apart (default 500), never faster than\n"
               "the line takes. --json prints {\"mode\", \"port\" or \"device\", \"settings\",\n"
               "\"bytes\", \"hex\", \"sent\"} instead. An empty code, an output outside 1-8 or a\n"
               "word that names nothing is refused before the port is touched.\n"
               "\n"
               "example: switch output 3 on and off every second\n"
               "  while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1\n"
               "    kivtool send kiv site.TRS 3 off --port 1; done");

QList<QCommandLineOption> sendOptions() {
    // optionHelp prints options in list order, so the port and device come first in the help.
    QList<QCommandLineOption> o = portOptions();
    // The limits come from TestRepeat, so the help follows when the constants change. Each arg
    // call fills the lowest placeholder left, which is why the minimum is given before the
    // maximum; plain numbers bring in no new placeholders.
    o << QCommandLineOption(
             QStringLiteral("repeat"),
             Text::tr("send it N times, %1 to %2").arg(TestRepeat::MinCount).arg(TestRepeat::MaxCount),
             Text::tr("N"))
      << QCommandLineOption(QStringLiteral("every"),
                            Text::tr("with --repeat, MS between sends, %1 to %2 (default 500)")
                                .arg(TestRepeat::MinGapMs)
                                .arg(TestRepeat::MaxGapMs),
                            Text::tr("MS"))
      << QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON document of what was sent"))
      << verboseOption();
    return o;
}

const char* const testNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Commissions a Kiv output by output with the codes of FILE: each output that has\n"
               "an On code, in order, gets its On code, then after --hold ms its Off code; a\n"
               "Pulse output gets its On code and a wait for its period, or --hold when that\n"
               "is shorter. One line per step on stdout: \"output 3 on\", \"output 3 off\".\n"
               "--output N (repeatable) takes only those outputs, in the order given. Ctrl-C\n"
               "stops after the step in progress and sends the Off code of the output that is\n"
               "on; the exit status is then 130.\n"
               "\n"
               "example: commissioning outputs 3 and 5, two seconds each\n"
               "  kivtool test site.TRS --port 1 --output 3 --output 5 --hold 2000");

QList<QCommandLineOption> testOptions() {
    QList<QCommandLineOption> o = portOptions();
    o << QCommandLineOption(QStringLiteral("output"), Text::tr("only output N, 1 to 8; repeatable"),
                            Text::tr("N"))
      << QCommandLineOption(QStringLiteral("hold"),
                            Text::tr("how long each output stays on, in ms (default 1000)"), Text::tr("MS"))
      << QCommandLineOption(QStringLiteral("log"),
                            Text::tr("append each step sent, with its time, to LOG (for report --test-log)"),
                            Text::tr("LOG"))
      << verboseOption();
    return o;
}

// report
QList<QCommandLineOption> reportOptions() {
    return {QCommandLineOption({QStringLiteral("o"), QStringLiteral("output")}, Text::tr("the PDF to write"),
                               Text::tr("OUT.pdf")),
            QCommandLineOption(QStringLiteral("force"), Text::tr("replace OUT.pdf when it exists")),
            QCommandLineOption(QStringLiteral("test-log"),
                               Text::tr("add the commissioning walk from LOG, as kivtool test writes it"),
                               Text::tr("LOG"))};
}
const char* const reportNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Writes one A4 page to leave with the Kiv: the file's name and date, the line\n"
               "settings, each output's mode, period and codes (as the editor shows them and in\n"
               "hex), what check finds, and the SHA-256 of the image that program downloads (the\n"
               "one the production log records). With --test-log, when the commissioning walk\n"
               "switched each output on and off.");

// completion
QList<QCommandLineOption> noOptions() {
    return {};
}
const char* const completionNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Prints the completion script of a shell, made from kivtool's own commands and\n"
               "options, so that it never offers one that kivtool does not take. The package\n"
               "installs all three; to try one from a build:\n"
               "  source <(kivtool completion bash)\n"
               "  kivtool completion zsh > ~/.zfunc/_kivtool   (a folder on $fpath)\n"
               "  kivtool completion fish > ~/.config/fish/completions/kivtool.fish");

// search, program, emulate, ports

const char* const searchNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Probes ports 1-4 (setting Ports/N; the value \"emulator\" attaches an emulated\n"
               "Kiv) and prints one line a port, its number and device, then what answered:\n"
               "\"1 /dev/ttyUSB0: Serial Kiv 1.2\", \"--------------\" when the port opened but\n"
               "nothing known answered, or why it did not open: \"absent\", \"busy: in use by\n"
               "another program (picocom, pid 1234)\", \"no access: Permission denied\", \"not a\n"
               "serial device\", \"not available\" for a port not used. A port that another\n"
               "program holds (its flock or its lock file) is never opened. A program that has\n"
               "the port open without a lock is named on stderr (\"also open in ModemManager\n"
               "(pid 812)\"). With --device PATH, or KIVTOOL_DEVICE in the environment, it\n"
               "probes that device alone: \"PATH: Serial Kiv 1.2\". Exits 4 (not-responding)\n"
               "when no Kiv answered, 3 (port-failed) when none answered and a port was busy\n"
               "or could not be opened for lack of access.\n"
               "--json prints {\"ports\": [{\"port\", \"device\", \"available\", \"answer\",\n"
               "\"kiv\", \"state\", \"text\"}, ...]}, with \"answer\" null where the text shows\n"
               "no answer, \"state\" one of present, emulated, absent, busy, no-access,\n"
               "not-serial, failed, not-used, and \"text\" what follows the device in the line\n"
               "(no \"port\" with a device).");

const char* const programNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Identifies, downloads the image of FILE and restarts the Kiv on port N (setting\n"
               "Ports/N) or on the device PATH. Progress goes to stderr: a bar on a terminal,\n"
               "else one line at the start, \"port 1: 40.6%\" every 5 s and one at the end;\n"
               "late answers are said once (\"port 1: the Kiv answers late (block 5, 620 ms)\").\n"
               "Each error is one line.\n"
               "\n"
               "--repeat asks \"Program another kiv\" after each success and programs the next\n"
               "on the same port. --count N programs N Kivs (0: until stopped) without asking:\n"
               "after each it waits until the Kiv stops answering (is unplugged), then until a\n"
               "Kiv answers again; each probe that finds it restarts it. A swap is seen only\n"
               "when no Kiv answers for two rounds of probes, 0.35 s (0.7 s when the image\n"
               "sets another rate than 9600): one answer lost is no swap. After 3 s of a Kiv\n"
               "that stays, \"port 1: waiting for the Kiv to be unplugged\". Ctrl-C stops it;\n"
               "the log keeps every Kiv attempted.\n"
               "\n"
               "--log LOG appends one CSV line per Kiv attempted, flushed at once, under the\n"
               "header time,port,version,outcome,seconds,image_sha256 (written to a new file):\n"
               "ISO 8601 start, \"port N\" or PATH, the Kiv's version, the outcome (programmed,\n"
               "port-not-open, port-lost, not-responding, download-failed, restart-failed,\n"
               "interrupted), seconds taken and the SHA-256 of the configuration image.\n"
               "With --repeat or --count the exit status is that of the last Kiv that failed.\n"
               "\n"
               "Several --port and --device (e.g. --port 1 --port 3) program a Kiv on each at\n"
               "the same time: progress is one line per port (\"port 1: 40%\"), and at the end\n"
               "one line per port, \"port 1: programmed\" or \"port 3: MESSAGE (OUTCOME)\". The\n"
               "exit status is 0 when all were programmed, else that of the worst failure.\n"
               "--repeat, --count, --log and -v take a single port.\n"
               "\n"
               "--json prints at the end, on stdout, {\"file\", \"units\": [{\"port\", \"device\",\n"
               "\"outcome\", \"version\", \"found\", \"block\", \"started\", \"seconds\"}, ...]}: one\n"
               "member per Kiv tried, in order (side by side, one per port as given), with\n"
               "\"port\" for port N alone, \"outcome\" the word of --log, \"version\" and \"found\"\n"
               "(\"Serial Kiv 1.2\") null when nothing answered, \"block\" the block a download\n"
               "was cut short at or null, \"started\" and \"seconds\" as in --log. Messages and\n"
               "progress stay on stderr.");

const char* const emulateNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Serves an emulated Kiv on a new pseudo-terminal until SIGINT or SIGTERM, its\n"
               "normal end (\"stopped\", exit status 0); prints the pty's path on the first line\n"
               "of stdout and each received frame on stderr.\n"
               "--show-outputs prints, on stdout after the path, one line for each output that\n"
               "switches: \"output 3 on\", \"output 3 on (pulse 2.0 s)\", \"output 3 off\".\n"
               "Besides its codes it takes the test messages of kivtool send: a lone byte that\n"
               "is no code as a Map (or with --lone-byte mask as a Mask), two bytes S N as a Bit\n"
               "message; a message ends when the line is quiet for 25 ms.\n"
               "\n"
               "faults (--fault F, repeatable):\n"
               "  silent, bad-check, slow=MS, slow-ack=MS (block and restart answers alone),\n"
               "  code=N, restart-lost, restart-nak, restart-one-byte, lost-block=K,\n"
               "  nak-block=K, one-byte-block=K (each may add ,times=T: only its first T sends),\n"
               "  unplug-block=K (the pty goes away when block K arrives), lost-identify=N\n"
               "  (the answer to the Nth identify request, from 1, is lost)");

// There is no --port here: without a device, search goes through all four ports.
QList<QCommandLineOption> searchOptions() {
    return {QCommandLineOption(QStringLiteral("device"),
                               Text::tr("probe the serial device PATH alone (default: KIVTOOL_DEVICE)"),
                               Text::tr("PATH")),
            QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON document instead")),
            verboseOption()};
}

QList<QCommandLineOption> programOptions() {
    return {QCommandLineOption(QStringLiteral("port"),
                               Text::tr("the Kiv is on port N, 1 to 4; repeat for several at once"),
                               Text::tr("N")),
            QCommandLineOption(QStringLiteral("device"),
                               Text::tr("the Kiv is on the serial device PATH, repeatable (default "
                                        "without --port: KIVTOOL_DEVICE)"),
                               Text::tr("PATH")),
            QCommandLineOption(QStringLiteral("repeat"),
                               Text::tr("ask \"Program another kiv\" after each success")),
            QCommandLineOption(QStringLiteral("count"),
                               Text::tr("program N Kivs one after another, 0 until stopped"), Text::tr("N")),
            QCommandLineOption(QStringLiteral("log"), Text::tr("append a CSV line per Kiv attempted to LOG"),
                               Text::tr("LOG")),
            QCommandLineOption(QStringLiteral("json"),
                               Text::tr("print one JSON document of each Kiv tried at the end (below)")),
            quietOption(Text::tr("print nothing but errors (and --repeat's question)")),
            verboseOption()};
}

QList<QCommandLineOption> emulateOptions() {
    return {QCommandLineOption(QStringLiteral("pty"), Text::tr("serve it on a pseudo-terminal (required)")),
            QCommandLineOption(QStringLiteral("baud"),
                               Text::tr("the rate it listens at before it is programmed: %1 (default %2)")
                                   .arg(KivRatesText(), QString::number(BaudRowAt(DefaultBaudIndex)->rate)),
                               Text::tr("B")),
            QCommandLineOption(QStringLiteral("version"), Text::tr("the version it reports (default 1.2)"),
                               Text::tr("M.m")),
            QCommandLineOption(QStringLiteral("save-image"),
                               Text::tr("write the 256-byte image it holds to FILE after each restart"),
                               Text::tr("FILE")),
            QCommandLineOption(QStringLiteral("fault"), Text::tr("script a fault (below)"), Text::tr("F")),
            QCommandLineOption(QStringLiteral("units"),
                               Text::tr("stand in for N Kivs: each restart after a download unplugs "
                                        "the Kiv, the next answers --swap-ms later"),
                               Text::tr("N")),
            QCommandLineOption(QStringLiteral("swap-ms"),
                               Text::tr("with --units, how long no Kiv answers (default 1000)"),
                               Text::tr("MS")),
            QCommandLineOption(QStringLiteral("show-outputs"),
                               Text::tr("print a line on stdout for each output that switches")),
            QCommandLineOption(QStringLiteral("check-line"),
                               Text::tr("hear each byte at the rate and parity the pty is set to, as a "
                                        "Kiv behind a serial server (ser2net) would")),
            QCommandLineOption(QStringLiteral("lone-byte"),
                               Text::tr("how a lone byte that is no code switches the outputs: map (default) "
                                        "or mask, as kivtool send map or mask sends it"),
                               Text::tr("map|mask")),
            quietOption(Text::tr("do not log the frames it receives"))};
}

const char* const portsNotes = QT_TRANSLATE_NOOP(
    "kivtool", "Lists the serial devices present, one a line (path, by-id name or \"-\",\n"
               "description), then ports 1 to 4 as the setting Ports/N maps them, each with\n"
               "its state: present, absent, busy (with the program that holds it), no access\n"
               "(with the group to join where that would help), not a serial device, the\n"
               "emulated Kiv, or not used. Looking opens no device that another program holds\n"
               "and removes no lock file. --json prints {\"devices\": [{\"path\", \"byId\",\n"
               "\"description\", \"manufacturer\", \"serialNumber\"}, ...], \"ports\": [{\"port\",\n"
               "\"value\", \"state\", \"text\"}, ...]}, \"state\" one of present, absent, busy,\n"
               "no-access, not-serial, failed, emulated, not-used; for a network serial port\n"
               "rfc2217://HOST:PORT one of reachable, refused, no-such-host, timed-out.\n"
               "\n"
               "ports set N DEVICE|emulator|none maps port N (1 to 4) to a device path (kept by\n"
               "its by-id name where it has one), the emulated Kiv, or nothing. A device that\n"
               "is not present now is mapped all the same, with a warning. DEVICE may be a\n"
               "network serial port rfc2217://HOST:PORT (RFC 2217, as ser2net serves it).");

// "ports set" adds no option: set, the port number and the device, emulator or none are positional
// words.
QList<QCommandLineOption> portsOptions() {
    return {QCommandLineOption(QStringLiteral("json"), Text::tr("print one JSON document instead"))};
}

} // namespace kivtool
