// kivtool completion: the shells' completion scripts, made from the command table.
#include "cli/kivtool.h"

#include "cli/core/completion.h"

namespace kivtool {

int runCompletion(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    const QString shell = pos[0];
    if (shell == QLatin1String("bash"))
        out() << BashCompletion(allCommands());
    else if (shell == QLatin1String("zsh"))
        out() << ZshCompletion(allCommands());
    else if (shell == QLatin1String("fish"))
        out() << FishCompletion(allCommands());
    else
        return usageError(me, Text::tr("SHELL is bash, zsh or fish"));
    out().flush();
    return ExitOk;
}

} // namespace kivtool
