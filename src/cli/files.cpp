// The files of kivtool's commands: a configuration read, a name that is taken, stdout.
#include "cli/kivtool.h"

#include "config/configfile.h"
#include "config/configimage.h"
#include "config/wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace kivtool {

bool isStdout(const QString& path) {
    return path == QLatin1String("-");
}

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
    if (args.isSet(QStringLiteral("force")) || !(info.exists() || info.isSymLink() || info.isJunction()))
        return false;
    error(Text::tr("%1: the file exists already (use --force to replace it)").arg(path));
    return true;
}

bool writeStdout(const QByteArray& bytes) {
    out().flush();
    QFile f;
    if (!f.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(bytes) != bytes.size()) {
        error(Text::tr("stdout: %1").arg(f.errorString()));
        return false;
    }
    return true;
}

} // namespace kivtool
