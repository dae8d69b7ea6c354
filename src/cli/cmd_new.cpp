// kivtool new: a configuration file, empty or from JSON.
#include "cli/kivtool.h"

#include "config/configfile.h"
#include "config/configjson.h"
#include "config/wholefile.h"

namespace kivtool {

namespace {

// A document of a whole configuration is under 20 KB.
constexpr qint64 ConfigJsonMaxSize = 1024 * 1024;

// new --from: the configuration a JSON document describes, from a file or stdin ("-").
bool readJsonConfiguration(const QString& from, ConfigStore& store) {
    QByteArray json;
    if (!readInput(from, ConfigJsonMaxSize, json)) return false;
    const ConfigJsonResult r = ConfigFromJson(json, store);
    if (!r.ok) error(inputName(from) + QStringLiteral(": ") + r.reason);
    return r.ok;
}

} // namespace

int runNew(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    const QString path = pos[0];
    const QString from = args.value(QStringLiteral("from"));
    // Compared as files, as export compares them: the configuration would replace the very
    // document it is made from. --force does not change that.
    if (args.isSet(QStringLiteral("from")) && !isStdin(from) && !isStdout(path) && SameFile(from, path)) {
        error(Text::tr("%1: the same file as %2; the configuration would replace its JSON (name "
                       "another FILE)")
                  .arg(path, from));
        return ExitFailure;
    }
    ConfigStore store;
    store.NewConfiguration();
    if (args.isSet(QStringLiteral("from")) &&
        !readJsonConfiguration(args.value(QStringLiteral("from")), store))
        return ExitFailure;
    if (isStdout(path)) return writeStdout(ConfigFileText(store)) ? ExitOk : ExitFailure;
    if (refusedAsTaken(path, args)) return ExitFailure;
    const ConfigFileResult r = WriteConfigFile(path, store);
    if (!r.ok()) {
        error(r.describe(path));
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace kivtool
