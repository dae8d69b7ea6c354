#include "cli/core/help.h"

#include "cli/core/clitext.h"
#include "cli/core/exitstatus.h"
#include "cli/core/options.h"

namespace kivtool {

QStringList wrap(const QString& text, int width) {
    QStringList lines;
    QString line;
    // Runs of spaces count as one. A line break is no separator here and would stay inside its
    // word.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the joining space: at width 10, words of 4 and 5 letters fill a line exactly.
        // The check for an empty line keeps an overlong word from putting a blank line before
        // itself.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            lines << line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty()) lines << line;
    return lines;
}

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
        // At least two blanks must separate the columns: a head of 22 characters shares its line
        // with the description, one of 23 gets its own.
        if (head.size() > column - 2) {
            text += head + QLatin1Char('\n');
            head.clear();
        }
        // Once head is cleared, the next lines are padded with 24 spaces and stay under the first.
        for (const QString& l : lines) {
            text += head.leftJustified(column) + l + QLatin1Char('\n');
            head.clear();
        }
    }
    return text;
}

QString synopsisText(const Command& c) {
    return Text::tr(c.synopsis);
}

QString commandHelp(const Command& c) {
    QList<QCommandLineOption> options = c.options();
    // Command::options leaves -h/--help out, so it is added here, first in the list.
    options.prepend(helpOption());
    QString text = Text::tr("usage: kivtool %1\n%2\n\noptions:\n").arg(synopsisText(c), Text::tr(c.summary)) +
                   optionHelp(options);
    // Notes are not wrapped: their own line breaks must keep them within the width.
    if (c.notes) text += QLatin1Char('\n') + Text::tr(c.notes) + QLatin1Char('\n');
    return text + Text::tr("\nexit status:\n") + exitStatusHelp();
}

QString topHelp(const std::vector<Command>& commands, const QString& version) {
    QString text = Text::tr("kivtool %1, the Serial Kiv Editor's command-line companion\n\n"
                            "usage: kivtool COMMAND [OPTION]... [ARGUMENT]...\n"
                            "       kivtool help [COMMAND]\n"
                            "       kivtool (-h | --help | -V | --version)\n\n"
                            "commands:\n")
                       .arg(version);
    for (const Command& c : commands)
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
                     "A configuration FILE that is read may be -, standard input (show - < a.TRS).\n"
                     "A write to stdout that fails is a failure: \"kivtool: stdout: REASON\", status 1.\n"
                     "\nexit status:\n") +
            exitStatusHelp();
    return text;
}

QString helpHelp() {
    return Text::tr("usage: kivtool help [COMMAND]\n"
                    "print kivtool's help, or COMMAND's (as kivtool COMMAND --help does)\n\n"
                    "options:\n") +
           optionHelp({helpOption()}) + Text::tr("\nexit status:\n") + exitStatusHelp();
}

} // namespace kivtool
