// kivtool new, image and export: the configuration file commands.
#include "cli/kivtool.h"
#include "config/configfile.h"
#include "config/configimage.h"
#include "config/configjson.h"
#include "config/exportfile.h"
#include "config/wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <stdexcept>
#include <unistd.h>

namespace kivtool {

namespace {

// Creates a configuration file, prints its image and writes its export file, one run function per
// command. Each run function checks its arguments, fills a local ConfigStore through the helpers
// and hands it to a writer; nothing is kept between runs. loadConfiguration() reads the file and
// loadImage() adds the built image, which image and export need. The helpers print their own error
// line and return false, or true from refusedAsTaken(), so a caller only has to return
// ExitFailure. A path of "-" means stdin or stdout.
bool isStdout(const QString& path) {
    return path == QLatin1String("-");
}

// A document of a whole configuration is under 20 KB.
constexpr qint64 ConfigJsonMaxSize = 1024 * 1024;

} // namespace

// The store is meant for use only after true; on false the reason has been printed with the path.
bool loadConfiguration(const QString& path, ConfigStore& store) {
    const ConfigFileResult r = ReadConfigFile(path, store);
    if (!r.ok()) {
        error(r.describe(path));
        return false;
    }
    return true;
}

bool loadImage(const QString& path, ConfigStore& store) {
    if (!loadConfiguration(path, store)) return false;
    try {
        // An out_of_range from the build becomes an error line and false, so the commands need no
        // try of their own. Other exceptions pass through.
        BuildConfigImage(store);
    } catch (const std::out_of_range& e) {
        error(path + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
        return false;
    }
    return true;
}

// A folder is never written; a name that is taken, by a file or by a link of any kind (a
// dangling one too: writing would go through it), is refused without --force.
bool refusedAsTaken(const QString& path, const QCommandLineParser& args) {
    const QFileInfo info(path);
    if (info.isDir()) {
        error(path + QStringLiteral(": ") + FolderNotFileText());
        return true;
    }
    // The folder test comes first, so --force cannot get past it. exists() follows links and is
    // false for a dangling one, hence the separate isSymLink().
    if (args.isSet(QStringLiteral("force")) || !(info.exists() || info.isSymLink() || info.isJunction()))
        return false;
    error(Text::tr("%1: the file exists already (use --force to replace it)").arg(path));
    return true;
}

// new --from: the configuration a JSON document describes, from a file or stdin ("-").
bool readJsonConfiguration(const QString& from, ConfigStore& store) {
    QByteArray json;
    const QString name = isStdout(from) ? Text::tr("stdin") : from;
    if (isStdout(from)) {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            error(Text::tr("stdin: %1").arg(in.errorString()));
            return false;
        }
        // Asking for one byte over the limit tells an input of exactly 1048576 bytes, which is
        // accepted, from a longer one, without reading an endless pipe to its end.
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

bool writeStdout(const QByteArray& bytes) {
    // The QFile below bypasses the text stream, so text still held in out() must go first to keep
    // the order.
    out().flush();
    QFile f;
    if (!f.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(bytes) != bytes.size()) {
        error(Text::tr("stdout: %1").arg(f.errorString()));
        return false;
    }
    return true;
}

int runNew(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    const QString path = pos[0];
    ConfigStore store;
    store.NewConfiguration();
    // The store already holds a new configuration here, which is what gets written without --from.
    if (args.isSet(QStringLiteral("from")) &&
        !readJsonConfiguration(args.value(QStringLiteral("from")), store))
        return ExitFailure;
    if (isStdout(path)) return writeStdout(ConfigFileText(store)) ? ExitOk : ExitFailure;
    // Checked after the JSON was read, so a bad document leaves the target untouched even with
    // --force.
    if (refusedAsTaken(path, args)) return ExitFailure;
    const ConfigFileResult r = WriteConfigFile(path, store);
    if (!r.ok()) {
        error(r.describe(path));
        return ExitFailure;
    }
    return ExitOk;
}

int runImage(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    ConfigStore store;
    if (!loadImage(pos[0], store)) return ExitFailure;
    if (args.isSet(QStringLiteral("json"))) {
        QJsonArray bytes;
        for (const uint8_t b : store.ConfigImage)
            bytes.append(int(b));
        const QJsonObject doc{{QStringLiteral("file"), pos[0]}, {QStringLiteral("image"), bytes}};
        out() << QJsonDocument(doc).toJson(QJsonDocument::Indented) << Qt::flush;
        return ExitOk;
    }
    // Sixteen rows of sixteen bytes: row 2, column 3 is byte 35. Each is padded to two digits, so
    // 10 prints as 0A, where --json gives the number 10.
    for (int row = 0; row < 16; ++row) {
        QStringList bytes;
        for (int col = 0; col < 16; ++col)
            bytes << QStringLiteral("%1")
                         .arg(store.ConfigImage[row * 16 + col], 2, 16, QLatin1Char('0'))
                         .toUpper();
        out() << bytes.join(QLatin1Char(' ')) << '\n';
    }
    out().flush();
    return ExitOk;
}

int runExport(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 2, pos, status)) return status;
    // Refused before the file is read: binary on a terminal helps nobody.
    if (isStdout(pos[1]) && ::isatty(STDOUT_FILENO)) {
        error(Text::tr("stdout: a terminal; the export file is binary (redirect stdout or name a file)"));
        return ExitFailure;
    }
    // The same-file test precedes refusedAsTaken(), which would otherwise suggest --force for a
    // target that must not be replaced.
    if (!isStdout(pos[1])) {
        // Compared as files, not as names: a link to FILE, or FILE by another path, would
        // replace the configuration with its export. --force does not change that.
        if (SameFile(pos[0], pos[1])) {
            error(Text::tr("%1: the same file as %2; the export would replace the configuration (name "
                           "another OUT)")
                      .arg(pos[1], pos[0]));
            return ExitFailure;
        }
        if (refusedAsTaken(pos[1], args)) return ExitFailure;
    }
    ConfigStore store;
    if (!loadImage(pos[0], store)) return ExitFailure;
    // Needs the loaded store and comes before the branch, so stdout and a named file both export
    // the prepared store.
    PrepareKivExport(store);
    if (isStdout(pos[1])) return writeStdout(ExportFileBytes(store)) ? ExitOk : ExitFailure;
    const FileResult written = WriteExportFile(pos[1], store);
    if (!written.ok()) {
        error(pos[1] + QStringLiteral(": ") + written.reason);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace kivtool
