#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

class CommPort;
class ConfigStore;
class Waits;

// kivtool's commands. Each parses its arguments with its own QCommandLineParser and
// returns one of the exit statuses below.
namespace kivtool {

// Words for people in the user's language: Text::tr("..."), catalogue "cli". What scripts
// read (--json, the production log, the exit words, the step lines) never goes through it.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(kivtool)
};

// The exit statuses, with the word and the meaning that --help and the README show.
struct ExitStatus {
    int status;
    const char* word;    // the same in every language
    const char* meaning; // translated where it is shown
};
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// kivtool program: one per way Configure_Tam can fail.
constexpr int ExitPortFailed = 3;
constexpr int ExitNotResponding = 4;
constexpr int ExitDownloadFailed = 5;
constexpr int ExitRestartFailed = 6;
constexpr int ExitInterrupted = 130;
const std::vector<ExitStatus>& exitStatuses();
// The table as help lines: "  0  ok               ...".
QString exitStatusHelp();

struct Command {
    const char* name;
    const char* synopsis;                   // one usage line, without "kivtool " (translated)
    const char* summary;                    // one line for --help (translated)
    QList<QCommandLineOption> (*options)(); // every option but -h/--help
    const char* notes;                      // more lines for COMMAND --help, or nullptr (translated)
    int (*run)(const Command& command, const QCommandLineParser& args);
};

// All commands, in the order --help lists them.
const std::vector<Command>& allCommands();
// The whole --help text of a command, lines within 80 columns.
QString commandHelp(const Command& command);
// A command's synopsis in the user's language.
QString synopsisText(const Command& command);

QTextStream& out();
QTextStream& err();

// Control characters and other bytes that are not printable as \xNN, so that a line on the
// terminal is never garbled by what a file or a device held.
QString Printable(const QString& text);

// Notes and progress, silenced by -q.
void setQuiet(bool quiet);
bool quiet();
// "kivtool: <text>" on stderr unless quiet.
void note(const QString& text);
// "kivtool: <text>" on stderr, always: the one line of a failure.
void error(const QString& text);
// One line on stderr, "kivtool: <text>; usage: kivtool <synopsis>"; returns ExitUsage.
int usageError(const Command& command, const QString& text);
// The positional arguments when there are exactly count of them; a usage error otherwise.
bool positional(const Command& command, const QCommandLineParser& args, int count, QStringList& out,
                int& status);

// Reads a configuration file into the store; on failure prints "kivtool: FILE: line N: reason".
bool loadConfiguration(const QString& path, ConfigStore& store);
// Reads a configuration file and builds its image in store.ConfigImage; on failure prints
// what could not be read or what does not fit.
bool loadImage(const QString& path, ConfigStore& store);
// Writes bytes to stdout for an output file named "-"; on failure prints one line.
bool writeStdout(const QByteArray& bytes);

// The port and the waits as program wires them: port numbers through the per-user map, a
// device at a path as port 1, the -v trace around it.
class KivtoolPort {
public:
    virtual ~KivtoolPort() = default;
    virtual CommPort& port() = 0;
    virtual Waits& waits() = 0;
};
std::unique_ptr<KivtoolPort> makeKivtoolPort(const QString& device, bool trace);
// The device a command runs on: --device, else KIVTOOL_DEVICE when --port is not given
// either; empty for the ports of the map.
QString deviceFor(const QCommandLineParser& args, bool hasPort);
QCommandLineOption traceOption();
// SIGINT and SIGTERM call stop, on the event loop, while the result lives.
std::shared_ptr<void> onStopSignals(std::function<void()> stop);

QList<QCommandLineOption> newOptions();
QList<QCommandLineOption> imageOptions();
QList<QCommandLineOption> exportOptions();
QList<QCommandLineOption> showOptions();
QList<QCommandLineOption> checkOptions();
QList<QCommandLineOption> portsOptions();
QList<QCommandLineOption> searchOptions();
QList<QCommandLineOption> programOptions();
QList<QCommandLineOption> emulateOptions();
QList<QCommandLineOption> sendOptions();
QList<QCommandLineOption> testOptions();

int runNew(const Command& command, const QCommandLineParser& args);
int runImage(const Command& command, const QCommandLineParser& args);
int runExport(const Command& command, const QCommandLineParser& args);
int runShow(const Command& command, const QCommandLineParser& args);
int runCheck(const Command& command, const QCommandLineParser& args);
int runPorts(const Command& command, const QCommandLineParser& args);
int runSearch(const Command& command, const QCommandLineParser& args);
int runProgram(const Command& command, const QCommandLineParser& args);
int runEmulate(const Command& command, const QCommandLineParser& args);
int runSend(const Command& command, const QCommandLineParser& args);
int runTest(const Command& command, const QCommandLineParser& args);

extern const char* const newNotes;
extern const char* const showNotes;
extern const char* const checkNotes;
extern const char* const portsNotes;
extern const char* const searchNotes;
extern const char* const programNotes;
extern const char* const emulateNotes;
extern const char* const sendNotes;
extern const char* const testNotes;

} // namespace kivtool
