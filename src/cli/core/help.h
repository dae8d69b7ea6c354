#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kivtool {

// One kivtool command: its row in --help, its options, and what runs it.
struct Command {
    const char* name;
    const char* synopsis;                   // one usage line, without "kivtool " (translated)
    const char* summary;                    // one line for --help (translated)
    QList<QCommandLineOption> (*options)(); // every option but -h/--help
    const char* notes;                      // more lines for COMMAND --help, or nullptr (translated)
    int (*run)(const Command& command, const QCommandLineParser& args);
};

// The help lines' width.
constexpr int HelpWidth = 80;

// Words of text into lines of at most width columns; a word longer than width is a line alone.
QStringList wrap(const QString& text, int width);
// "  -q, --quiet        description", wrapped; a long name puts its description below.
QString optionHelp(const QList<QCommandLineOption>& options);
// A command's synopsis in the user's language.
QString synopsisText(const Command& command);
// The whole --help text of a command, lines within 80 columns.
QString commandHelp(const Command& command);
// kivtool --help: the commands in order, examples, options and exit statuses.
QString topHelp(const std::vector<Command>& commands, const QString& version);
// The help of "kivtool help" itself.
QString helpHelp();

} // namespace kivtool
