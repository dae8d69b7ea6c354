#include "cli/kivtool.h"
#include "version.h"

#include <QCoreApplication>

#include <exception>

namespace kivtool {

// The command table: one row per command, in the order --help lists them.
const std::vector<Command>& allCommands() {
    static const std::vector<Command> commands{
        {"new", "new FILE [--force]", "write an empty configuration file", runNew},
        {"image", "image FILE", "print the 256-byte image of a configuration file", runImage},
        {"export", "export FILE OUT", "write the export file (.KEX) of a configuration file", runExport},
        {"show", "show FILE", "print the settings and the eight outputs of a configuration file", runShow},
        {"search", "search", "probe ports 1-4 for a Kiv and other known devices", runSearch},
        {"program", "program FILE (--port N | --device PATH)", "download a configuration into a Kiv",
         runProgram},
        {"emulate", "emulate --pty [OPTION]...", "serve an emulated Kiv on a pseudo-terminal", runEmulate},
    };
    return commands;
}

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

int usageError(const Command& command, const QString& text) {
    err() << "kivtool: " << text << "\nusage: kivtool " << command.synopsis << Qt::endl;
    return ExitUsage;
}

static void printHelp() {
    out() << "kivtool " << SKE_VERSION_STRING << ", the Serial Kiv Editor's command-line companion\n\n"
          << "usage:\n";
    for (const Command& c : allCommands())
        out() << "  kivtool " << QString::fromLatin1(c.synopsis).leftJustified(44) << ' ' << c.summary
              << '\n';
    out() << "  kivtool --help\n  kivtool --version\n\n"
          << "kivtool COMMAND --help tells more. program's exit status: 0 programmed, 1 file or port\n"
          << "failure, 2 usage, 3 port not open, 4 Kiv not responding, 5 download failed,\n"
          << "6 restart not acknowledged, 130 interrupted\n"
          << Qt::flush;
}

} // namespace kivtool

namespace {

int dispatch(QStringList args);

} // namespace

int main(int argc, char* argv[]) {
    using namespace kivtool;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kivtool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKE_VERSION_STRING));

    // Every failure ends in one line and a status, never in an uncaught exception.
    try {
        return dispatch(QCoreApplication::arguments().mid(1));
    } catch (const std::exception& e) {
        err() << "kivtool: " << QString::fromLocal8Bit(e.what()) << Qt::endl;
    } catch (...) {
        err() << "kivtool: stopped on an unexpected failure" << Qt::endl;
    }
    return ExitFailure;
}

namespace {

int dispatch(QStringList args) {
    using namespace kivtool;
    if (args.isEmpty()) {
        printHelp();
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        printHelp();
        return ExitOk;
    }
    if (name == QLatin1String("--version")) {
        out() << "kivtool " << SKE_VERSION_STRING << Qt::endl;
        return ExitOk;
    }
    for (const Command& c : allCommands()) {
        if (name == QLatin1String(c.name)) {
            if (args.contains(QLatin1String("--help"))) {
                out() << "usage: kivtool " << c.synopsis << "\n" << c.summary << Qt::endl;
                const QString notes = linkCommandNotes(QString::fromLatin1(c.name));
                if (!notes.isEmpty()) out() << notes << Qt::endl;
                return ExitOk;
            }
            return c.run(args);
        }
    }
    err() << "kivtool: unknown command '" << name << "' (try kivtool --help)" << Qt::endl;
    return ExitUsage;
}

} // namespace
