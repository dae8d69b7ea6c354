#include "cli/console.h"
#include "cli/kivtool.h"
#include "i18n/translations.h"
#include "version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <cstring>
#include <exception>
#include <memory>

namespace kivtool {

namespace {
bool quietMode = false;

QString mainHelp() {
    return topHelp(allCommands(), QStringLiteral(SKE_VERSION_STRING));
}

// The match is exact, case included. The pointer goes into the static table of allCommands, so it
// stays valid after the return; null means no such command.
const Command* commandNamed(const QString& name) {
    for (const Command& c : allCommands())
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

// A parse failure as one line: the option as it was written, or Qt's reason.
QString parseFailure(const QCommandLineParser& p) {
    // Only the first unknown option is named. Qt gives names without dashes, so they are put back
    // by length: "x" is shown as '-x', "foo" as '--foo'.
    const QStringList unknown = p.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& n = unknown.first();
        return Text::tr("unknown option '%1%2'").arg(n.size() == 1 ? "-" : "--", n);
    }
    QString text = p.errorText();
    // Qt's reason is a full sentence; without its full stop and capital it fits in the middle of a
    // line, before "; usage: ..." or "(try kivtool --help)".
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

int runCommand(const Command& c, const QStringList& args) {
    QCommandLineParser p;
    QList<QCommandLineOption> options = c.options();
    options.prepend(helpOption());
    p.addOptions(options);
    // parse() skips the first entry as the program's name, so one is put in front; without it the
    // command's first argument would be lost. Unlike process(), parse() does not end the program
    // on a bad option.
    if (!p.parse(QStringList{QStringLiteral("kivtool")} + args)) return usageError(c, parseFailure(p));
    // Help is answered before the command looks at its arguments, so "kivtool show --help" needs
    // no FILE. An unknown option beside it still fails above.
    if (p.isSet(QStringLiteral("help"))) {
        out() << commandHelp(c) << Qt::flush;
        return ExitOk;
    }
    setQuiet(false);
    return c.run(c, p);
}

int unknownCommand(const QString& name) {
    error(Text::tr("unknown command '%1' (try kivtool --help)").arg(name));
    return ExitUsage;
}

int dispatch(const QStringList& arguments) {
    QCommandLineParser p;
    // Everything from the command's name on belongs to the command.
    p.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // The short name is a capital V, as -v is --verbose in the commands that use a port.
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")}, QString());
    p.addOptions({helpOption(), version});
    // An option before the command's name must be one of the two above: "kivtool --json show"
    // fails here, while "kivtool show --json" leaves --json for show.
    if (!p.parse(arguments)) {
        error(Text::tr("%1 (try kivtool --help)").arg(parseFailure(p)));
        return ExitUsage;
    }
    if (p.isSet(QStringLiteral("help"))) {
        out() << mainHelp() << Qt::flush;
        return ExitOk;
    }
    if (p.isSet(version)) {
        out() << "kivtool " << SKE_VERSION_STRING << Qt::endl;
        return ExitOk;
    }
    QStringList args = p.positionalArguments();
    if (args.isEmpty()) {
        error(Text::tr("no command given; usage: kivtool COMMAND [OPTION]... (try kivtool --help)"));
        return ExitUsage;
    }
    const QString name = args.takeFirst();
    // "help" has no row in the command table, so it must be caught before the lookup at the end. A
    // lone "-" does not count as an option here and is looked up as a command's name.
    if (name == QLatin1String("help")) {
        // help's own -h/--help, as every command has; any other option is unknown.
        if (!args.isEmpty() && args.first().startsWith(QLatin1Char('-')) &&
            args.first() != QLatin1String("-")) {
            const QString& o = args.first();
            if (o != QLatin1String("-h") && o != QLatin1String("--help")) {
                error(Text::tr("unknown option '%1'; usage: kivtool help [COMMAND]").arg(o));
                return ExitUsage;
            }
            out() << helpHelp() << Qt::flush;
            return ExitOk;
        }
        if (args.isEmpty()) {
            out() << mainHelp() << Qt::flush;
            return ExitOk;
        }
        const Command* c = commandNamed(args.first());
        // The name is checked before the number of arguments, so a mistyped command is reported
        // even when more words follow it.
        if (!c) return unknownCommand(args.first());
        if (args.size() > 1) {
            error(Text::tr("help takes one command; usage: kivtool help [COMMAND]"));
            return ExitUsage;
        }
        out() << commandHelp(*c) << Qt::flush;
        return ExitOk;
    }
    const Command* c = commandNamed(name);
    return c ? runCommand(*c, args) : unknownCommand(name);
}

} // namespace

// The command table: one row per command, in the order --help lists them.
const std::vector<Command>& allCommands() {
    static const std::vector<Command> commands{
        {"new", QT_TRANSLATE_NOOP("kivtool", "new FILE [--force] [--from JSON|-]"),
         QT_TRANSLATE_NOOP("kivtool", "write a configuration file, empty or from JSON (FILE - : stdout)"),
         newOptions, newNotes, runNew},
        {"image", QT_TRANSLATE_NOOP("kivtool", "image FILE [--json]"),
         QT_TRANSLATE_NOOP("kivtool", "print the 256-byte image of a configuration file"), imageOptions,
         nullptr, runImage},
        {"export", QT_TRANSLATE_NOOP("kivtool", "export FILE OUT [--force]"),
         QT_TRANSLATE_NOOP("kivtool",
                           "write the export file (.KEX) of a configuration file (OUT - : stdout)"),
         exportOptions, nullptr, runExport},
        {"show", QT_TRANSLATE_NOOP("kivtool", "show FILE [--json]"),
         QT_TRANSLATE_NOOP("kivtool", "print the settings and the eight outputs of a configuration file"),
         showOptions, showNotes, runShow},
        {"check", QT_TRANSLATE_NOOP("kivtool", "check FILE [--json]"),
         QT_TRANSLATE_NOOP("kivtool", "check the codes of a configuration file against each other"),
         checkOptions, checkNotes, runCheck},
        {"ports", QT_TRANSLATE_NOOP("kivtool", "ports [--json] | ports set N DEVICE|emulator|none"),
         QT_TRANSLATE_NOOP("kivtool", "list the serial devices present and ports 1-4, or map port N"),
         portsOptions, portsNotes, runPorts},
        {"search", QT_TRANSLATE_NOOP("kivtool", "search [--device PATH] [--json] [-v]"),
         QT_TRANSLATE_NOOP("kivtool", "probe ports 1-4 for a Kiv and other known devices"), searchOptions,
         searchNotes, runSearch},
        {"program", QT_TRANSLATE_NOOP("kivtool", "program FILE (--port N | --device PATH)... [OPTION]..."),
         QT_TRANSLATE_NOOP("kivtool", "download a configuration into a Kiv"), programOptions, programNotes,
         runProgram},
        {"send", QT_TRANSLATE_NOOP("kivtool", "send MESSAGE (--port N | --device PATH) [OPTION]..."),
         QT_TRANSLATE_NOOP("kivtool", "send one of the test console's messages to a Kiv"), sendOptions,
         sendNotes, runSend},
        {"test",
         QT_TRANSLATE_NOOP("kivtool", "test FILE (--port N | --device PATH) [--output N]... [--hold MS]"),
         QT_TRANSLATE_NOOP("kivtool", "switch each output on and off in turn, for commissioning"),
         testOptions, testNotes, runTest},
        {"report", QT_TRANSLATE_NOOP("kivtool", "report FILE -o OUT.pdf [--force] [--test-log LOG]"),
         QT_TRANSLATE_NOOP("kivtool", "write the configuration's sheet as a one-page PDF"), reportOptions,
         reportNotes, runReport},
        {"completion", QT_TRANSLATE_NOOP("kivtool", "completion bash|zsh|fish"),
         QT_TRANSLATE_NOOP("kivtool", "print the shell's completion script for kivtool"), noOptions,
         completionNotes, runCompletion},
        {"listen", QT_TRANSLATE_NOOP("kivtool", "listen FILE (--port N | --device PATH) [--json]"),
         QT_TRANSLATE_NOOP("kivtool", "watch a controller's line: what a Kiv with FILE's codes would do"),
         listenOptions, listenNotes, runListen},
        {"doctor", QT_TRANSLATE_NOOP("kivtool", "doctor [--port N | --device PATH] [--json]"),
         QT_TRANSLATE_NOOP("kivtool", "find out why a Kiv does not answer: probe by probe, with the fix"),
         doctorOptions, doctorNotes, runDoctor},
        {"emulate", QT_TRANSLATE_NOOP("kivtool", "emulate --pty [OPTION]..."),
         QT_TRANSLATE_NOOP("kivtool", "serve an emulated Kiv on a pseudo-terminal"), emulateOptions,
         emulateNotes, runEmulate},
    };
    return commands;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

void setQuiet(bool q) {
    quietMode = q;
}

bool quiet() {
    return quietMode;
}

void note(const QString& text) {
    if (!quietMode) err() << "kivtool: " << Printable(text) << Qt::endl;
}

void error(const QString& text) {
    err() << "kivtool: " << Printable(text) << Qt::endl;
}

int usageError(const Command& command, const QString& text) {
    // Both texts go in with one arg() call, so a "%2" typed by the user inside text stays as it
    // is; chained calls would replace it with the synopsis.
    error(Text::tr("%1; usage: kivtool %2").arg(text, synopsisText(command)));
    return ExitUsage;
}

bool positional(const Command& command, const QCommandLineParser& args, int count, QStringList& out,
                int& status) {
    // Within this function out is the caller's list and hides the stream function out(). The list
    // is filled on failure too, but status is set only then.
    out = args.positionalArguments();
    if (out.size() == count) return true;
    // Names the first argument too many: with count 1 and the arguments a, b and c, that is
    // out.at(1), 'b'.
    if (out.size() > count)
        status = usageError(command, Text::tr("unexpected argument '%1'").arg(out.at(count)));
    else
        status = usageError(
            command, count == 1 ? Text::tr("expected 1 argument, got %1").arg(out.size())
                                : Text::tr("expected %1 arguments, got %2").arg(count).arg(out.size()));
    return false;
}

} // namespace kivtool

namespace {

// The status a run ends with, once stdout has been written out: a write that failed is a
// failure, said with errno's words, unless the reader of a pipe went away, which ends
// quietly with 141 (128 + SIGPIPE), the status the shell shows for a coreutils program in
// `| head -1`. A stop signal that came ends with 128 + its number (130, 143), whether the
// command stopped on it or had finished already; emulate, whose normal end it is, keeps 0.
int finalStatus(int status) {
    const int failed = kivtool::closeStdout();
    if (failed == EPIPE) return kivtool::ExitBrokenPipe;
    if (failed) {
        kivtool::error(kivtool::Text::tr("stdout: %1").arg(QString::fromLocal8Bit(std::strerror(failed))));
        return status == kivtool::ExitOk ? kivtool::ExitFailure : status;
    }
    const int signal = kivtool::stopSignalReceived();
    if (signal && (status == kivtool::ExitInterrupted || !kivtool::stopSignalHandled())) return 128 + signal;
    return status;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace kivtool;
    // Before anything else, so that a signal in the first milliseconds ends the run as any
    // other does.
    startConsole();
    // report lays out a page, which needs Qt Gui's fonts; it shows no window, so it needs no
    // display either.
    const bool pageLayout = argc > 1 && std::strcmp(argv[1], "report") == 0;
    if (pageLayout) qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = pageLayout ? std::make_unique<QGuiApplication>(argc, argv)
                                                             : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kivtool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKE_VERSION_STRING));
    // Words for people in the user's language; what --json writes is for scripts and stays English.
    if (!QCoreApplication::arguments().contains(QStringLiteral("--json"))) Translations::Install();

    // Every failure ends in one line and a status, never in an uncaught exception.
    int status = ExitFailure;
    try {
        status = dispatch(QCoreApplication::arguments());
    } catch (const std::exception& e) {
        error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        error(Text::tr("stopped on an unexpected failure"));
    }
    return finalStatus(status);
}
