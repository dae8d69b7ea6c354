#pragma once

#include "cli/core/clitext.h"
#include "cli/core/exitstatus.h"
#include "cli/core/help.h"
#include "cli/core/options.h"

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
// returns one of the exit statuses of cli/core/exitstatus.h.
namespace kivtool {

// All commands, in the order --help lists them.
const std::vector<Command>& allCommands();

QTextStream& out();
QTextStream& err();

// Notes and progress, silenced by -q.
void setQuiet(bool quiet);
bool quiet();
// "kivtool: <text>" on stderr unless quiet.
void note(const QString& text);
// "kivtool: <text>" on stderr, always: the one line of a failure.
void error(const QString& text);
// "-": stdout for a file written, stdin for one read.
bool isStdout(const QString& path);
bool isStdin(const QString& path);
// How messages name an input: "stdin" for "-", else the path.
QString inputName(const QString& path);
// The whole of a file of at most maxSize bytes, or of stdin for "-"; on failure one line.
bool readInput(const QString& path, qint64 maxSize, QByteArray& bytes);
// One line on stderr, "kivtool: <text>; usage: kivtool <synopsis>"; returns ExitUsage.
int usageError(const Command& command, const QString& text);
// The positional arguments when there are exactly count of them; a usage error otherwise.
bool positional(const Command& command, const QCommandLineParser& args, int count, QStringList& out,
                int& status);

// Reads a configuration file ("-": stdin) into the store; on failure prints "kivtool: FILE:
// line N: reason". text, when given, gets the file's bytes.
bool loadConfiguration(const QString& path, ConfigStore& store, QByteArray* text = nullptr);
// Reads a configuration file and builds its image in store.ConfigImage; on failure prints
// what could not be read or what does not fit.
bool loadImage(const QString& path, ConfigStore& store);
// A folder, or a name that is taken (without --force): refused with one line.
bool refusedAsTaken(const QString& path, const QCommandLineParser& args);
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
// SIGINT and SIGTERM call stop, on the event loop, while the result lives.
std::shared_ptr<void> onStopSignals(std::function<void()> stop);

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
int runReport(const Command& command, const QCommandLineParser& args);
int runCompletion(const Command& command, const QCommandLineParser& args);
int runListen(const Command& command, const QCommandLineParser& args);
int runDoctor(const Command& command, const QCommandLineParser& args);

} // namespace kivtool
