// kivtool new, image and export: the configuration file commands.
#include "cli/kivtool.h"
#include "config/configfile.h"
#include "config/configimage.h"
#include "config/exportfile.h"
#include "config/wholefile.h"

#include <QFileInfo>

#include <stdexcept>

namespace kivtool {

namespace {

// The positional arguments, or a usage error for an option nobody knows.
bool positional(const Command& command, const QStringList& args, int count, QStringList& out, int& status) {
    for (const QString& a : args) {
        if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            status = usageError(command, QStringLiteral("unknown option '%1'").arg(a));
            return false;
        }
        out << a;
    }
    if (out.size() != count) {
        status = usageError(command, QStringLiteral("expected %1 argument%2, got %3")
                                         .arg(count)
                                         .arg(count == 1 ? "" : "s")
                                         .arg(out.size()));
        return false;
    }
    return true;
}

} // namespace

const Command& commandNamed(const char* name) {
    for (const Command& c : allCommands())
        if (qstrcmp(c.name, name) == 0) return c;
    throw std::logic_error("no such command");
}

bool loadConfiguration(const QString& path, ConfigStore& store) {
    const ConfigFileResult r = ReadConfigFile(path, store);
    if (!r.ok()) {
        err() << "kivtool: " << r.describe(path) << Qt::endl;
        return false;
    }
    return true;
}

bool loadImage(const QString& path, ConfigStore& store) {
    if (!loadConfiguration(path, store)) return false;
    try {
        BuildConfigImage(store);
    } catch (const std::out_of_range& e) {
        err() << "kivtool: " << path << ": " << e.what() << Qt::endl;
        return false;
    }
    return true;
}

int runNew(const QStringList& args) {
    const Command& me = commandNamed("new");
    QStringList pos;
    int status = 0;
    QStringList rest = args;
    const bool force = rest.removeAll(QStringLiteral("--force")) > 0;
    if (!positional(me, rest, 1, pos, status)) return status;
    const QString path = pos[0];
    // A link of any kind counts as there, a dangling one too: writing would go through it.
    const QFileInfo info(path);
    if (!force && (info.exists() || info.isSymLink() || info.isJunction())) {
        err() << "kivtool: " << path << ": the file exists already (use --force to replace it)" << Qt::endl;
        return ExitFailure;
    }
    ConfigStore store;
    store.NewConfiguration();
    const ConfigFileResult r = WriteConfigFile(path, store);
    if (!r.ok()) {
        err() << "kivtool: " << r.describe(path) << Qt::endl;
        return ExitFailure;
    }
    return ExitOk;
}

int runImage(const QStringList& args) {
    QStringList pos;
    int status = 0;
    if (!positional(commandNamed("image"), args, 1, pos, status)) return status;
    ConfigStore store;
    if (!loadImage(pos[0], store)) return ExitFailure;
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

int runExport(const QStringList& args) {
    QStringList pos;
    int status = 0;
    if (!positional(commandNamed("export"), args, 2, pos, status)) return status;
    ConfigStore store;
    if (!loadImage(pos[0], store)) return ExitFailure;
    PrepareKivExport(store);
    const FileResult written = WriteExportFile(pos[1], store);
    if (!written.ok()) {
        err() << "kivtool: " << pos[1] << ": " << written.reason << Qt::endl;
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace kivtool
