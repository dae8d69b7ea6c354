// kivtool's completion script for fish.
#include "cli/core/completion.h"
#include "cli/core/completiontable.h"

namespace kivtool {

using completion::Arguments;
using completion::argumentTable;
using completion::commandNames;
using completion::optionsOf;

namespace {

QString fishQuote(QString text) {
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// The flags of a complete line that offer c: -r and -a for words or devices, -F for files.
QString fishValue(const Completion& c) {
    switch (c.kind) {
    case CompletionKind::None:
        return QStringLiteral(" -x");
    case CompletionKind::Words:
        return QStringLiteral(" -x -a %1").arg(fishQuote(c.words.join(QLatin1Char(' '))));
    case CompletionKind::Files:
    case CompletionKind::TrsFiles:
    case CompletionKind::KexFiles:
    case CompletionKind::PdfFiles:
    case CompletionKind::JsonFiles:
        return QStringLiteral(" -r -F");
    case CompletionKind::Devices:
        return QStringLiteral(" -r -F -a %1")
            .arg(fishQuote((c.words + QStringList{QStringLiteral("(__fish_complete_kivtool_devices)")})
                               .join(QLatin1Char(' '))));
    }
    return QString();
}

} // namespace

QString FishCompletion(const std::vector<Command>& commands) {
    const QString names = commandNames(commands).join(QLatin1Char(' '));
    QString s =
        QStringLiteral(
            "# fish completion for kivtool, made by \"kivtool completion fish\" from kivtool's own command\n"
            "# and option tables.\n\n"
            "function __fish_complete_kivtool_devices\n"
            "    for d in /dev/tty{S,USB,ACM,AMA}* /dev/pts/[0-9]*\n"
            "        test -e $d; and echo $d\n"
            "    end\n"
            "end\n\n"
            "complete -c kivtool -f\n"
            "complete -c kivtool -n 'not __fish_seen_subcommand_from %1' -s h -l help -d 'show this help'\n"
            "complete -c kivtool -n 'not __fish_seen_subcommand_from %1' -s V -l version -d 'print the "
            "version'\n")
            .arg(names);
    for (const Command& c : commands)
        s += QStringLiteral("complete -c kivtool -n 'not __fish_seen_subcommand_from %1' -a %2 -d %3\n")
                 .arg(names, QLatin1String(c.name), fishQuote(QString::fromUtf8(c.summary)));
    const std::map<QString, Arguments> args = argumentTable(commands);
    for (const Command& c : commands) {
        const QString name = QLatin1String(c.name);
        const QString when = QStringLiteral("-n '__fish_seen_subcommand_from %1'").arg(name);
        for (const QCommandLineOption& o : optionsOf(c)) {
            QString line = QStringLiteral("complete -c kivtool %1").arg(when);
            for (const QString& n : o.names())
                line += (n.size() == 1 ? QStringLiteral(" -s ") : QStringLiteral(" -l ")) + n;
            if (!o.valueName().isEmpty()) line += fishValue(OptionValue(name, o));
            s += line + QStringLiteral(" -d %1\n").arg(fishQuote(o.description()));
        }
        // The first argument's offer; files are offered by -F where a command reads one.
        const auto plain = args.find(name);
        if (plain != args.end() && !plain->second.byPosition.empty()) {
            const Completion& first = plain->second.byPosition.front();
            if (first.kind == CompletionKind::Words)
                s += QStringLiteral("complete -c kivtool %1 -a %2\n")
                         .arg(when, fishQuote(first.words.join(QLatin1Char(' '))));
            else if (first.kind != CompletionKind::None)
                s += QStringLiteral("complete -c kivtool %1 -F\n").arg(when);
        }
    }
    return s;
}

} // namespace kivtool
