#pragma once

#include "cli/core/help.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kivtool {

// What the shells complete for kivtool, made from the command table itself, so that a
// command or an option added there is offered without another edit: the commands, each
// command's options (from its option table, not from its help text), what each option's
// value is, and what each command's arguments are.

// What an option's value or an argument is, for the shells.
enum class CompletionKind {
    None,      // a number or a word nobody can guess: nothing is offered
    Words,     // the words given
    Files,     // any file or folder
    TrsFiles,  // configuration files (.TRS, either case) and folders
    KexFiles,  // export files (.KEX)
    PdfFiles,  // PDF files
    JsonFiles, // JSON files
    Devices,   // the serial devices and pseudo-terminals, or a path being typed
};

struct Completion {
    CompletionKind kind = CompletionKind::None;
    QStringList words; // for Words
};

// What the value of command's --name (or -name) is; None for an option that takes none.
Completion OptionValue(const QString& command, const QCommandLineOption& option);

// The whole completion script of each shell, for kivtool's commands.
QString BashCompletion(const std::vector<Command>& commands);
QString ZshCompletion(const std::vector<Command>& commands);
QString FishCompletion(const std::vector<Command>& commands);

} // namespace kivtool
