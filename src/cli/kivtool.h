#pragma once

#include <QStringList>
#include <QTextStream>

#include <vector>

class ConfigStore;

// kivtool's commands. Each takes the arguments after its name and returns the exit
// status: 0 success, 1 a file or device failure, 2 a usage error (others per command).
namespace kivtool {

struct Command {
    const char* name;
    const char* synopsis; // one usage line, without "kivtool "
    const char* summary;  // one line for --help
    int (*run)(const QStringList& args);
};

// Exit statuses shared by the commands.
constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// kivtool program: one per way Configure_Tam can fail.
constexpr int ExitPortNotOpen = 3;
constexpr int ExitNotResponding = 4;
constexpr int ExitDownloadFailed = 5;
constexpr int ExitRestartFailed = 6;
constexpr int ExitInterrupted = 130;

QTextStream& out();
QTextStream& err();

// Prints "kivtool: <text>" and the command's usage line to stderr; returns ExitUsage.
int usageError(const Command& command, const QString& text);

// All commands, in the order --help lists them.
const std::vector<Command>& allCommands();
// The row of a command in that table.
const Command& commandNamed(const char* name);

// Reads a configuration file into the store; on failure prints "kivtool: FILE: line N: reason".
bool loadConfiguration(const QString& path, ConfigStore& store);
// Reads a configuration file and builds its image in store.ConfigImage; on failure prints
// what could not be read or what does not fit.
bool loadImage(const QString& path, ConfigStore& store);

int runNew(const QStringList& args);
int runImage(const QStringList& args);
int runExport(const QStringList& args);
int runShow(const QStringList& args);
int runSearch(const QStringList& args);
int runProgram(const QStringList& args);
int runEmulate(const QStringList& args);

// Further lines for a command's --help; empty when there are none.
QString linkCommandNotes(const QString& name);

} // namespace kivtool
