#pragma once

#include "cli/core/completion.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// What the three shells' writers share (completion_bash.cpp, completion_zsh.cpp,
// completion_fish.cpp): the commands, each one's options and what its arguments are, all
// drawn from the command table in completion.cpp. Used by those sources alone.
namespace kivtool::completion {

// The arguments of a command, by position; for send, by its first argument too.
struct Arguments {
    std::vector<Completion> byPosition;
};

// The commands of the table, and help, which kivtool itself answers.
QStringList commandNames(const std::vector<Command>& commands);
// What each command's arguments are. A command that is not here takes none the shells can
// help with. Keyed "command" or "command first-argument".
std::map<QString, Arguments> argumentTable(const std::vector<Command>& commands);
// Every option of a command as the shells offer it: -h/--help first, then its table's.
QList<QCommandLineOption> optionsOf(const Command& c);
// "-p" for a one-letter name, "--port" for a longer one.
QString dashed(const QString& name);
// The words in double quotes, a space between them.
QString quoted(const QStringList& words);

} // namespace kivtool::completion
