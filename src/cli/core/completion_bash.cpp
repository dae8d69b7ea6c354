// kivtool's completion script for bash.
#include "cli/core/completion.h"
#include "cli/core/completiontable.h"

namespace kivtool {

using completion::argumentTable;
using completion::commandNames;
using completion::dashed;
using completion::optionsOf;
using completion::quoted;

namespace {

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

} // namespace kivtool
