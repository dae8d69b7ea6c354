/*
 * Sorts the argument list into print-and-exit requests or opening a file, and builds the two texts
 * to print. Parse keeps no file name, so for Open the caller still needs its own argument list.
 */
#include "app/core/commandline.h"

#include <QCoreApplication>

EditorCommandLine EditorCommandLine::Parse(const QStringList& arguments) {
    EditorCommandLine line;
    // The list must come without the program name, or a lone --help would have size 2 and count as
    // Open. The same rule leaves "--help me.TRS" to be read as a file name.
    if (arguments.size() == 1) {
        const QString& word = arguments.first();
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            line.action = Action::Help;
            return line;
        }
        if (word == QLatin1String("--version")) {
            line.action = Action::Version;
            return line;
        }
    }
    return line;
}

QString EditorCommandLine::HelpText(const QString& program) {
    return QCoreApplication::translate(
               "EditorCommandLine",
               "Usage: %1 [FILE.TRS]\n"
               "Edits the configuration of a Serial Kiv: the serial codes of its eight\n"
               "outputs, the baud rate and the parity; saves and opens .TRS files, exports\n"
               ".KEX files, programs Kivs on serial ports 1 to 4 and sends test messages.\n"
               "\n"
               "  FILE.TRS      the configuration to open; the whole command line is one\n"
               "                file name, and one pair of surrounding double quotes is\n"
               "                dropped\n"
               "  -h, --help    print this help and exit\n"
               "  --version     print the version and exit\n"
               "\n"
               "Ports 1 to 4 map to serial devices in the Ports dialog, or with\n"
               "\"kivtool ports set N DEVICE\". kivtool(1) does the rest from a shell.\n")
        .arg(program);
}

QString EditorCommandLine::VersionText(const QString& program, const QString& version) {
    // Both values go in with one arg call, so a "%2" inside program is not replaced by the
    // version.
    return QStringLiteral("%1 %2\n").arg(program, version);
}
