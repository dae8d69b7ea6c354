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

bool isStdin(const QString& path) {
    return path == QLatin1String("-");
}

bool readInput(const QString& path, qint64 maxSize, QByteArray& bytes) {
    if (!isStdin(path)) {
        const FileResult read = ReadWholeFile(path, maxSize, bytes);
        if (!read.ok()) error(read.describe(path));
        return read.ok();
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        error(Text::tr("stdin: %1").arg(in.errorString()));
        return false;
    }
    // One byte more than allowed tells a larger input without reading all of it.
    bytes = in.read(maxSize + 1);
    if (in.error() != QFileDevice::NoError) {
        error(Text::tr("stdin: %1").arg(in.errorString()));
        return false;
    }
    if (bytes.size() > maxSize) {
        error(Text::tr("stdin: more than %1 bytes; not a configuration").arg(maxSize));
        return false;
    }
    return true;
}

QString inputName(const QString& path) {
    return isStdin(path) ? Text::tr("stdin") : path;
}

bool loadConfiguration(const QString& path, ConfigStore& store, QByteArray* text) {
    QByteArray bytes;
    if (!readInput(path, ConfigFileMaxSize, bytes)) return false;
    const ConfigFileResult r = ParseConfigText(bytes, store);
    if (!r.ok()) {
        error(r.describe(inputName(path)));
        return false;
    }
    if (text) *text = bytes;
    return true;
}

bool loadImage(const QString& path, ConfigStore& store) {
    if (!loadConfiguration(path, store)) return false;
    try {
        BuildConfigImage(store);
    } catch (const std::out_of_range& e) {
        error(inputName(path) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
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

} // namespace kivtool
