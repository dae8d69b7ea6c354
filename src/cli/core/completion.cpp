#include "cli/core/completion.h"

#include "cli/core/emulatorargs.h"
#include "cli/core/options.h"
#include "config/linesettings.h"
#include "testconsole/core/testmodes.h"

#include <map>

namespace kivtool {

namespace {

QStringList range(int from, int to) {
    QStringList words;
    for (int i = from; i <= to; ++i)
        words << QString::number(i);
    return words;
}

Completion words(const QStringList& w) {
    return {CompletionKind::Words, w};
}

QStringList baudWords() {
    QStringList w;
    for (const BaudRow& r : BaudRows)
        w << QString::number(r.rate);
    return w;
}

// The arguments of a command, by position; for send, by its first argument too.
struct Arguments {
    std::vector<Completion> byPosition;
};

// The commands of the table, and help, which kivtool itself answers.
QStringList commandNames(const std::vector<Command>& commands) {
    QStringList names;
    for (const Command& c : commands)
        names << QLatin1String(c.name);
    return names << QStringLiteral("help");
}

// What each command's arguments are. A command that is not here takes none the shells can
// help with. Keyed "command" or "command first-argument".
std::map<QString, Arguments> argumentTable(const std::vector<Command>& commands) {
    const Completion trs{CompletionKind::TrsFiles, {}};
    const Completion outputs = words(range(1, 8));
    const Completion onOff = words({QStringLiteral("on"), QStringLiteral("off")});
    QStringList modeWords;
    for (const TestModeRow& m : TestModes())
        modeWords << QLatin1String(m.word);
    const Completion messages = words(modeWords);
    std::map<QString, Arguments> t;
    for (const char* c : {"new", "image", "show", "check", "program", "test", "report", "listen"})
        t[QLatin1String(c)] = {{trs}};
    t[QStringLiteral("export")] = {{trs, {CompletionKind::KexFiles, {}}}};
    t[QStringLiteral("ports")] = {
        {words({QStringLiteral("set")}),
         words(range(1, 4)),
         {CompletionKind::Devices, {QStringLiteral("emulator"), QStringLiteral("none")}}}};
    QStringList helpWords = commandNames(commands);
    helpWords.removeAll(QStringLiteral("help"));
    t[QStringLiteral("help")] = {{words(helpWords)}};
    t[QStringLiteral("completion")] = {
        {words({QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("fish")})}};
    t[QStringLiteral("send")] = {{messages}};
    // What follows each mode's word, as send reads it: FILE for a stored code, then OUTPUTS
    // (only "none" is a word) or OUTPUT on|off.
    for (const TestModeRow& m : TestModes()) {
        Arguments& a = t[QStringLiteral("send ") + QLatin1String(m.word)];
        a.byPosition = {messages};
        if (m.source == TestSource::Configuration) a.byPosition.push_back(trs);
        if (m.choice == TestChoice::Outputs)
            a.byPosition.push_back(words({QStringLiteral("none")}));
        else
            a.byPosition.insert(a.byPosition.end(), {outputs, onOff});
    }
    return t;
}

// Every option of a command as the shells offer it: -h/--help first, then its table's.
QList<QCommandLineOption> optionsOf(const Command& c) {
    QList<QCommandLineOption> o = c.options();
    o.prepend(helpOption());
    return o;
}

QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

QString quoted(const QStringList& words) {
    return QLatin1Char('"') + words.join(QLatin1Char(' ')) + QLatin1Char('"');
}

// --- bash ---

QString bashOffer(const Completion& c) {
    switch (c.kind) {
    case CompletionKind::None:
        return QStringLiteral(":");
    case CompletionKind::Words:
        return QStringLiteral("_kivtool_words %1").arg(quoted(c.words));
    case CompletionKind::Files:
        return QStringLiteral("_kivtool_files \"$cur\"");
    case CompletionKind::TrsFiles:
        return QStringLiteral("_kivtool_files \"$cur\" '*.[Tt][Rr][Ss]'");
    case CompletionKind::KexFiles:
        return QStringLiteral("_kivtool_files \"$cur\" '*.[Kk][Ee][Xx]'");
    case CompletionKind::PdfFiles:
        return QStringLiteral("_kivtool_files \"$cur\" '*.[Pp][Dd][Ff]'");
    case CompletionKind::JsonFiles:
        return QStringLiteral("_kivtool_files \"$cur\" '*.[Jj][Ss][Oo][Nn]'");
    case CompletionKind::Devices:
        return QStringLiteral("_kivtool_devices %1").arg(quoted(c.words));
    }
    return QStringLiteral(":");
}

const char* const bashHead =
    R"(# bash completion for kivtool, made by "kivtool completion bash" from kivtool's own
# command and option tables: commands, their options and values, and the files each
# command reads or writes. Works with or without the bash-completion package.

# Adds to COMPREPLY the folders and the files matching one of the patterns (case globs such
# as '*.[Tt][Rr][Ss]') that start with $1; no pattern: every file.
_kivtool_files() {
    local cur=$1 f p
    shift
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    for f in $(compgen -f -- "$cur"); do
        if [[ -d $f || $# -eq 0 ]]; then
            COMPREPLY+=("$f")
            continue
        fi
        for p in "$@"; do
            # shellcheck disable=SC2053 # $p is a pattern on purpose
            if [[ $f == $p ]]; then
                COMPREPLY+=("$f")
                break
            fi
        done
    done
}

# The words that start with $cur; a single word ending in "=" takes its value at once.
_kivtool_words() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
    [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
}

# The words given, and the serial devices (ttyS, ttyUSB, ttyACM ...) and pseudo-terminals,
# not the consoles; a path being typed completes as a path.
_kivtool_devices() {
    mapfile -t COMPREPLY < <(compgen -W "$1" -- "$cur")
    if [[ -z $cur ]]; then
        mapfile -t -O "${#COMPREPLY[@]}" COMPREPLY < <(compgen -G '/dev/tty[A-Z]*'; compgen -G '/dev/pts/[0-9]*')
    elif [[ $cur == */* ]]; then
        _kivtool_files "$cur"
    fi
}

_kivtool() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # --opt=value: bash splits it into "--opt", "=" and "value".
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=
    elif [[ $prev == = && COMP_CWORD -ge 2 ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    if [[ COMP_CWORD -eq 1 ]]; then
        if [[ $cur == -* ]]; then
            _kivtool_words "-h --help -V --version"
        else
            _kivtool_words %COMMANDS%
        fi
        return 0
    fi

    local command=${COMP_WORDS[1]} options="" values=""
    case $command in
%OPTIONS%    esac

    # The value of an option.
    if [[ $prev == -* && " $values " == *" $prev "* ]]; then
        case "$command $prev" in
%VALUES%        esac
        return 0
    fi

    if [[ $cur == -* ]]; then
        _kivtool_words "$options"
        return 0
    fi

    # The arguments: how many come before this one (options and their values left out), and
    # the first, on which send's others depend.
    local i words=0 first=""
    for ((i = 2; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        =) ;;
        -*) [[ " $values " == *" ${COMP_WORDS[i]} "* ]] && ((i++)) ;;
        *)
            [[ $words -eq 0 ]] && first=${COMP_WORDS[i]}
            ((words++))
            ;;
        esac
    done
    case "$command $first:$words" in
%ARGUMENTS%    esac
    return 0
}
complete -F _kivtool kivtool
)";

} // namespace

Completion OptionValue(const QString& command, const QCommandLineOption& option) {
    if (option.valueName().isEmpty()) return {};
    const QString name = option.names().last();
    if (name == QLatin1String("port")) return words(range(1, 4));
    if (name == QLatin1String("device")) return {CompletionKind::Devices, {}};
    if (name == QLatin1String("output"))
        return command == QLatin1String("report") ? Completion{CompletionKind::PdfFiles, {}}
                                                  : words(range(1, 8));
    if (name == QLatin1String("log") || name == QLatin1String("save-image") ||
        name == QLatin1String("test-log"))
        return {CompletionKind::Files, {}};
    if (name == QLatin1String("from")) return {CompletionKind::JsonFiles, {}};
    if (name == QLatin1String("baud")) return words(baudWords());
    if (name == QLatin1String("fault")) return words(faultWords());
    if (name == QLatin1String("lone-byte")) return words({QStringLiteral("map"), QStringLiteral("mask")});
    return {};
}

QString BashCompletion(const std::vector<Command>& commands) {
    QString options, values, arguments;
    for (const Command& c : commands) {
        const QString name = QLatin1String(c.name);
        QStringList all, valued;
        for (const QCommandLineOption& o : optionsOf(c))
            for (const QString& n : o.names()) {
                all << dashed(n);
                if (!o.valueName().isEmpty()) {
                    valued << dashed(n);
                    values += QStringLiteral("        \"%1 %2\") %3 ;;\n")
                                  .arg(name, dashed(n), bashOffer(OptionValue(name, o)));
                }
            }
        options += QStringLiteral("    %1) options=%2 values=%3 ;;\n").arg(name, quoted(all), quoted(valued));
    }
    options += QStringLiteral("    help) options=\"-h --help\" ;;\n");
    for (const auto& [key, args] : argumentTable(commands)) {
        const bool byFirst = key.contains(QLatin1Char(' '));
        for (size_t i = 0; i < args.byPosition.size(); ++i) {
            // "send kiv:1" for send's second argument after kiv; "program *:0" for any first.
            const QString pattern = byFirst ? QStringLiteral("\"%1:%2\"").arg(key).arg(i)
                                            : QStringLiteral("\"%1 \"*\":%2\"").arg(key).arg(i);
            if (byFirst && i == 0) continue; // the first argument itself: the plain key's row
            arguments += QStringLiteral("    %1) %2 ;;\n").arg(pattern, bashOffer(args.byPosition[i]));
        }
    }
    QString script = QString::fromLatin1(bashHead);
    script.replace(QStringLiteral("%COMMANDS%"), quoted(commandNames(commands)));
    script.replace(QStringLiteral("%OPTIONS%"), options);
    script.replace(QStringLiteral("%VALUES%"), values);
    script.replace(QStringLiteral("%ARGUMENTS%"), arguments);
    return script;
}

// --- zsh ---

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
        for (const QCommandLineOption& o : optionsOf(c)) {
            const QString help = zshEscape(o.description());
            const Completion v = OptionValue(name, o);
            const QString value = o.valueName().isEmpty()
                                      ? QString()
                                      : QStringLiteral(":%1:%2").arg(zshEscape(o.valueName()), zshAction(v));
            // Repeatable options (--port, --device, --output, --fault) may come again.
            const bool repeat = o.description().contains(QLatin1String("repeat"));
            QStringList names;
            for (const QString& n : o.names())
                names << dashed(n);
            if (names.size() == 1)
                s += QStringLiteral("        '%1%2[%3]%4' \\\n")
                         .arg(repeat ? QStringLiteral("*") : QString(), names[0], help, value);
            else
                s += QStringLiteral("        '%1'{%2}'[%3]%4' \\\n")
                         .arg(repeat ? QStringLiteral("*") : QString(), names.join(QLatin1Char(',')), help,
                              value);
        }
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

// --- fish ---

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
