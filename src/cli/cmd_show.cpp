#include "kivtool.h"

#include "configstore.h"
#include "outputsummary.h"

#if __has_include("configfile.h")
#include "configfile.h"
#define KIVTOOL_HAS_CONFIG_READER 1
#endif

namespace kivtool {

// kivtool show FILE: the serial settings, then one line per output.
int runShow(const QStringList& args) {
    static const Command self = {"show", "show FILE", "", runShow};
    if (args.size() != 1) return usageError(self, QStringLiteral("show takes one configuration file"));
#ifdef KIVTOOL_HAS_CONFIG_READER
    ConfigStore store;
    const ConfigFileResult result = ReadConfigFile(args.first(), store);
    if (!result.ok) {
        err() << "kivtool: " << args.first();
        if (result.line > 0) err() << ":" << result.line;
        err() << ": " << result.reason << Qt::endl;
        return ExitFailure;
    }
    out() << store.SettingsDescription() << '\n';
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        out() << OutputSummaryLine(i + 1, store.PulseMode[size_t(i)], store.OutputPeriod[size_t(i)],
                                   store.OnMessage[size_t(i)], store.OffMessage[size_t(i)])
              << '\n';
    out() << Qt::flush;
    return ExitOk;
#else
    err() << "kivtool: this build cannot read configuration files yet" << Qt::endl;
    return ExitFailure;
#endif
}

} // namespace kivtool
