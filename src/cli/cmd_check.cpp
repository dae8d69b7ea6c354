// kivtool check: the codes of a configuration file against each other.
#include "cli/kivtool.h"

#include "config/codecheck.h"
#include "config/configstore.h"

#include "cli/core/render.h"

#include <QJsonObject>

namespace kivtool {

// kivtool check FILE: the code checker's findings, one a line.
int runCheck(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    ConfigStore store;
    if (!loadConfiguration(pos[0], store)) return ExitFailure;
    const std::vector<CodeFinding> findings = CheckCodes(store);
    if (args.isSet(QStringLiteral("json")))
        out() << jsonText(QJsonObject{{QStringLiteral("file"), pos[0]},
                                      {QStringLiteral("findings"), FindingsJson(findings)}});
    else
        for (const CodeFinding& f : findings)
            out() << Printable(FindingLine(f)) << '\n';
    out().flush();
    return HasErrorFinding(findings) ? ExitFailure : ExitOk;
}

} // namespace kivtool
