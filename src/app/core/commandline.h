#pragma once

#include <QString>
#include <QStringList>

// What the editor's command line asks for. The whole command line is one file name to open,
// except that --help (or -h) and --version, given alone, print to the terminal and end the
// program before any window is made, so they work without a display.
struct EditorCommandLine {
    enum class Action { Open, Help, Version };
    Action action = Action::Open;

    static EditorCommandLine Parse(const QStringList& arguments);
    // The text that --help prints, lines within 80 columns.
    static QString HelpText(const QString& program);
    // "serial-kiv-editor 1.0.0"
    static QString VersionText(const QString& program, const QString& version);
};
