#include "cli/kivtool.h"

#include "config/configstore.h"
#include "editor/core/outputsummary.h"

namespace kivtool {

// kivtool show FILE: the serial settings, then one line per output.
int runShow(const QStringList& args) {
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-')))
        return usageError(commandNamed("show"), QStringLiteral("show takes one configuration file"));
    ConfigStore store;
    if (!loadConfiguration(args.first(), store)) return ExitFailure;
    out() << store.SettingsDescription() << '\n';
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        out() << OutputSummaryLine(i + 1, store.PulseMode[size_t(i)], store.OutputPeriod[size_t(i)],
                                   store.OnMessage[size_t(i)], store.OffMessage[size_t(i)])
              << '\n';
    out() << Qt::flush;
    return ExitOk;
}

} // namespace kivtool
