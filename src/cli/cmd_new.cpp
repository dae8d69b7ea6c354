// kivtool new: a configuration file, empty or from JSON.
#include "cli/kivtool.h"

#include "config/configfile.h"
#include "config/configjson.h"
#include "config/wholefile.h"

#include <QFile>

namespace kivtool {

namespace {

// A document of a whole configuration is under 20 KB.
constexpr qint64 ConfigJsonMaxSize = 1024 * 1024;

// new --from: the configuration a JSON document describes, from a file or stdin ("-").
bool readJsonConfiguration(const QString& from, ConfigStore& store) {
    QByteArray json;
    // The same "-" that means stdout for an output path means stdin here; the name only serves to
    // prefix the error from the JSON reader.
    const QString name = isStdout(from) ? Text::tr("stdin") : from;
    if (isStdout(from)) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            error(Text::tr("stdin: %1").arg(in.errorString()));
            return false;
        }
        // One byte over the limit is asked for so that an oversized input shows itself: 1048576
        // bytes pass, while a read of 1048577 is refused, however much more is waiting.
        json = in.read(ConfigJsonMaxSize + 1);
        if (json.size() > ConfigJsonMaxSize) {
            error(Text::tr("stdin: more than %1 bytes; not a configuration").arg(ConfigJsonMaxSize));
            return false;
        }
    } else {
        const FileResult read = ReadWholeFile(from, ConfigJsonMaxSize, json);
        if (!read.ok()) {
            error(read.describe(from));
            return false;
        }
    }
    const ConfigJsonResult r = ConfigFromJson(json, store);
    if (!r.ok) error(name + QStringLiteral(": ") + r.reason);
    return r.ok;
}

} // namespace

// The configuration is built completely in memory before any output, so a JSON document that is
// refused leaves the target path untouched.
int runNew(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    const QString path = pos[0];
    ConfigStore store;
    // Without --from this new configuration is what gets written; with it, the JSON reader is
    // handed this same store.
    store.NewConfiguration();
    if (args.isSet(QStringLiteral("from")) &&
        !readJsonConfiguration(args.value(QStringLiteral("from")), store))
        return ExitFailure;
    // Stdout is handled before the check for a taken path, since "-" names no file that could be
    // overwritten.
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
