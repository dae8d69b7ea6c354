// kivtool's completion script for zsh.
#include "cli/core/completion.h"
#include "cli/core/completiontable.h"

namespace kivtool {

using completion::Arguments;
using completion::argumentTable;
using completion::dashed;
using completion::optionsOf;

namespace {

QString zshEscape(QString text) {
    text.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    text.replace(QLatin1Char('['), QStringLiteral("\\["));
    text.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    text.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return text;
}

QString zshAction(const Completion& c) {
    switch (c.kind) {
    case CompletionKind::None:
        return QStringLiteral(" ");
    case CompletionKind::Words:
        return QStringLiteral("(%1)").arg(c.words.join(QLatin1Char(' ')));
    case CompletionKind::Files:
        return QStringLiteral("_files");
    case CompletionKind::TrsFiles:
        return QStringLiteral("_files -g \"*.(#i)trs\"");
    case CompletionKind::KexFiles:
        return QStringLiteral("_files -g \"*.(#i)kex\"");
    case CompletionKind::PdfFiles:
        return QStringLiteral("_files -g \"*.(#i)pdf\"");
    case CompletionKind::JsonFiles:
        return QStringLiteral("_files -g \"*.(#i)json\"");
    case CompletionKind::Devices:
        return c.words.isEmpty() ? QStringLiteral("_kivtool_devices")
                                 : QStringLiteral("_kivtool_devices %1").arg(c.words.join(QLatin1Char(' ')));
    }
    return QStringLiteral(" ");
}

// The same as a command run in a state.
QString zshCommand(const Completion& c) {
    if (c.kind == CompletionKind::Words)
        return QStringLiteral("compadd -- ") + c.words.join(QLatin1Char(' '));
    if (c.kind == CompletionKind::None) return QStringLiteral(":");
    return zshAction(c);
}

// One option's line of a command's _arguments: its names, its help, what its value is.
QString zshOption(const QString& command, const QCommandLineOption& o) {
    const QString help = zshEscape(o.description());
    const Completion v = OptionValue(command, o);
    const QString value = o.valueName().isEmpty()
                              ? QString()
                              : QStringLiteral(":%1:%2").arg(zshEscape(o.valueName()), zshAction(v));
    // Repeatable options (--port, --device, --output, --fault) may come again.
    const bool repeat = o.description().contains(QLatin1String("repeat"));
    QStringList names;
    for (const QString& n : o.names())
        names << dashed(n);
    if (names.size() == 1)
        return QStringLiteral("        '%1%2[%3]%4' \\\n")
            .arg(repeat ? QStringLiteral("*") : QString(), names[0], help, value);
    return QStringLiteral("        '%1'{%2}'[%3]%4' \\\n")
        .arg(repeat ? QStringLiteral("*") : QString(), names.join(QLatin1Char(',')), help, value);
}

} // namespace

QString ZshCompletion(const std::vector<Command>& commands) {
    QString s = QStringLiteral(
        "#compdef kivtool\n"
        "# zsh completion for kivtool, made by \"kivtool completion zsh\" from kivtool's own command\n"
        "# and option tables.\n\n"
        "_kivtool_devices() {\n"
        "  local -a extra devices\n"
        "  extra=(\"$@\")\n"
        "  devices=(/dev/tty[A-Z]*(N) /dev/pts/[0-9]*(N))\n"
        "  (( $#extra )) && compadd -a extra\n"
        "  compadd -a devices\n"
        "  _files\n"
        "}\n\n"
        "_kivtool() {\n"
        "  local curcontext=$curcontext state line\n"
        "  typeset -A opt_args\n"
        "  local -a commands\n"
        "  commands=(\n");
    for (const Command& c : commands)
        s += QStringLiteral("    '%1:%2'\n")
                 .arg(QLatin1String(c.name), zshEscape(QString::fromUtf8(c.summary)));
    s += QStringLiteral(
        "  )\n"
        "  _arguments -C '(- *)'{-h,--help}'[show this help]' '(- *)'{-V,--version}'[print the version]' \\\n"
        "    '1: :->command' '*:: :->args' && return\n"
        "  case $state in\n"
        "  command) _describe -t commands 'kivtool command' commands ;;\n"
        "  args)\n"
        "    case $line[1] in\n");
    const std::map<QString, Arguments> args = argumentTable(commands);
    for (const Command& c : commands) {
        const QString name = QLatin1String(c.name);
        s += QStringLiteral("    %1)\n      _arguments \\\n").arg(name);
        for (const QCommandLineOption& o : optionsOf(c))
            s += zshOption(name, o);
        const auto plain = args.find(name);
        if (name == QLatin1String("send")) {
            // send's arguments after the first depend on the first, the message.
            s += QStringLiteral("        '1:message:%1' '2: :->arg1' '3: :->arg2' '4: :->arg3' && return\n"
                                "      case $state:$line[1] in\n")
                     .arg(zshAction(args.at(QStringLiteral("send")).byPosition[0]));
            for (const auto& [key, a] : args) {
                if (!key.startsWith(QLatin1String("send "))) continue;
                for (size_t i = 1; i < a.byPosition.size(); ++i)
                    s += QStringLiteral("      arg%1:%2) %3 ;;\n")
                             .arg(i)
                             .arg(key.mid(5), zshCommand(a.byPosition[i]));
            }
            s += QStringLiteral("      esac\n      ;;\n");
            continue;
        }
        if (plain != args.end())
            for (size_t i = 0; i < plain->second.byPosition.size(); ++i)
                s += QStringLiteral("        '%1: :%2' \\\n")
                         .arg(i + 1)
                         .arg(zshAction(plain->second.byPosition[i]));
        s += QStringLiteral("        && return\n      ;;\n");
    }
    s += QStringLiteral("    help) _describe -t commands 'kivtool command' commands ;;\n");
    s += QStringLiteral("    esac\n    ;;\n  esac\n}\n\n_kivtool \"$@\"\n");
    return s;
}

} // namespace kivtool
