#include "cli/kivtool.h"
#include "i18n/translations.h"
#include "version.h"

#include <QCoreApplication>

#include <exception>

namespace kivtool {

namespace {
constexpr int HelpWidth = 80;
bool quietMode = false;

QCommandLineOption helpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, Text::tr("show this help"));
}

// Words of text into lines of at most width columns.
QStringList wrap(const QString& text, int width) {
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

// "  -q, --quiet        description", wrapped; a long name puts its description below.
QString optionHelp(const QList<QCommandLineOption>& options) {
    constexpr int column = 24;
    QString text;
    for (const QCommandLineOption& o : options) {
        QStringList names;
        for (const QString& n : o.names())
            names << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
        QString head = QStringLiteral("  ") + names.join(QStringLiteral(", "));
        if (!o.valueName().isEmpty()) head += QLatin1Char(' ') + o.valueName();
        const QStringList lines = wrap(o.description(), HelpWidth - column);
        if (head.size() > column - 2) {
            text += head + QLatin1Char('\n');
            head.clear();
        }
        for (const QString& l : lines) {
            text += head.leftJustified(column) + l + QLatin1Char('\n');
            head.clear();
        }
    }
    return text;
}

QString topHelp() {
    QString text = Text::tr("kivtool %1, the Serial Kiv Editor's command-line companion\n\n"
                            "usage: kivtool COMMAND [OPTION]... [ARGUMENT]...\n"
                            "       kivtool help [COMMAND]\n"
                            "       kivtool (-h | --help | -V | --version)\n\n"
                            "commands:\n")
                       .arg(QStringLiteral(SKE_VERSION_STRING));
    for (const Command& c : allCommands())
        text += QStringLiteral("  kivtool %1\n      %2\n").arg(synopsisText(c), Text::tr(c.summary));
    text += Text::tr("\nexamples:\n"
                     "  switch output 3 on and off every second:\n"
                     "    while sleep 1; do kivtool send kiv site.TRS 3 on --port 1; sleep 1\n"
                     "      kivtool send kiv site.TRS 3 off --port 1; done\n"
                     "  commission a Kiv, each output on for two seconds:\n"
                     "    kivtool test site.TRS --port 1 --hold 2000\n"
                     "  keep a configuration as JSON in git, and build it again:\n"
                     "    kivtool show --json site.TRS > site.json\n"
                     "    kivtool new site.TRS --force --from site.json\n");
    text += Text::tr("\noptions:\n");
    text += optionHelp({helpOption(), QCommandLineOption({QStringLiteral("V"), QStringLiteral("version")},
                                                         Text::tr("print kivtool's version"))});
    text += Text::tr("\nkivtool COMMAND --help (or kivtool help COMMAND) tells the command's options.\n"
                     "Options take their value as --opt VALUE or --opt=VALUE; -- ends the options.\n"
                     "\nexit status:\n") +
            exitStatusHelp();
    return text;
}

// The help of "kivtool help" itself.
QString helpHelp() {
    return Text::tr("usage: kivtool help [COMMAND]\n"
                    "print kivtool's help, or COMMAND's (as kivtool COMMAND --help does)\n\n"
                    "options:\n") +
           optionHelp({helpOption()}) + Text::tr("\nexit status:\n") + exitStatusHelp();
}

const Command* commandNamed(const QString& name) {
    for (const Command& c : allCommands())
        if (name == QLatin1String(c.name)) return &c;
    return nullptr;
}

// A parse failure as one line: the option as it was written, or Qt's reason.
QString parseFailure(const QCommandLineParser& p) {
    const QStringList unknown = p.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& n = unknown.first();
        return Text::tr("unknown option '%1%2'").arg(n.size() == 1 ? "-" : "--", n);
    }
    QString text = p.errorText();
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (!text.isEmpty()) text[0] = text[0].toLower();
    return text;
}

int runCommand(const Command& c, const QStringList& args) {
    QCommandLineParser p;
    QList<QCommandLineOption> options = c.options();
    options.prepend(helpOption());
    p.addOptions(options);
    if (!p.parse(QStringList{QStringLiteral("kivtool")} + args)) return usageError(c, parseFailure(p));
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
    const QCommandLineOption version({QStringLiteral("V"), QStringLiteral("version")}, QString());
    p.addOptions({helpOption(), version});
    if (!p.parse(arguments)) {
        error(Text::tr("%1 (try kivtool --help)").arg(parseFailure(p)));
        return ExitUsage;
    }
    if (p.isSet(QStringLiteral("help"))) {
        out() << topHelp() << Qt::flush;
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
            out() << topHelp() << Qt::flush;
            return ExitOk;
        }
        const Command* c = commandNamed(args.first());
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

const std::vector<ExitStatus>& exitStatuses() {
    static const std::vector<ExitStatus> table{
        {ExitOk, "ok", QT_TRANSLATE_NOOP("kivtool", "done (program: every Kiv attempted was programmed)")},
        {ExitFailure, "failure",
         QT_TRANSLATE_NOOP("kivtool", "a file not read/written, no pty made, or check: an error")},
        {ExitUsage, "usage", QT_TRANSLATE_NOOP("kivtool", "the command line was wrong")},
        {ExitPortFailed, "port-failed",
         QT_TRANSLATE_NOOP("kivtool", "program: the port did not open or was lost; search: busy")},
        {ExitNotResponding, "not-responding",
         QT_TRANSLATE_NOOP("kivtool", "program, search: no Kiv answered")},
        {ExitDownloadFailed, "download-failed",
         QT_TRANSLATE_NOOP("kivtool", "program: a block was not acknowledged")},
        {ExitRestartFailed, "restart-failed",
         QT_TRANSLATE_NOOP("kivtool", "program: the restart was not acknowledged")},
        {ExitInterrupted, "interrupted",
         QT_TRANSLATE_NOOP("kivtool", "stopped by Ctrl-C (SIGINT) or SIGTERM")},
    };
    return table;
}

QString exitStatusHelp() {
    QString text;
    for (const ExitStatus& s : exitStatuses())
        text += QStringLiteral("  %1  %2 %3\n")
                    .arg(QString::number(s.status).leftJustified(3),
                         QString::fromLatin1(s.word).leftJustified(16), Text::tr(s.meaning));
    return text;
}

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
        {"emulate", QT_TRANSLATE_NOOP("kivtool", "emulate --pty [OPTION]..."),
         QT_TRANSLATE_NOOP("kivtool", "serve an emulated Kiv on a pseudo-terminal"), emulateOptions,
         emulateNotes, runEmulate},
    };
    return commands;
}

QString commandHelp(const Command& c) {
    QList<QCommandLineOption> options = c.options();
    options.prepend(helpOption());
    QString text = Text::tr("usage: kivtool %1\n%2\n\noptions:\n").arg(synopsisText(c), Text::tr(c.summary)) +
                   optionHelp(options);
    if (c.notes) text += QLatin1Char('\n') + Text::tr(c.notes) + QLatin1Char('\n');
    return text + Text::tr("\nexit status:\n") + exitStatusHelp();
}

QString synopsisText(const Command& c) {
    return Text::tr(c.synopsis);
}

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

QString Printable(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
        else if (u == 0xFFFD || c.isNonCharacter() || c.category() == QChar::Other_Format)
            shown += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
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
    error(Text::tr("%1; usage: kivtool %2").arg(text, synopsisText(command)));
    return ExitUsage;
}

bool positional(const Command& command, const QCommandLineParser& args, int count, QStringList& out,
                int& status) {
    out = args.positionalArguments();
    if (out.size() == count) return true;
    if (out.size() > count)
        status = usageError(command, Text::tr("unexpected argument '%1'").arg(out.at(count)));
    else
        status = usageError(
            command, count == 1 ? Text::tr("expected 1 argument, got %1").arg(out.size())
                                : Text::tr("expected %1 arguments, got %2").arg(count).arg(out.size()));
    return false;
}

} // namespace kivtool

int main(int argc, char* argv[]) {
    using namespace kivtool;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kivtool"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKE_VERSION_STRING));
    // Words for people in the user's language; what --json writes is for scripts and stays English.
    if (!QCoreApplication::arguments().contains(QStringLiteral("--json"))) Translations::Install();

    // Every failure ends in one line and a status, never in an uncaught exception.
    try {
        return dispatch(QCoreApplication::arguments());
    } catch (const std::exception& e) {
        error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        error(Text::tr("stopped on an unexpected failure"));
    }
    return ExitFailure;
}
