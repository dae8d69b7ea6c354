// kivtool export: the export file (.KEX) of a configuration file.
#include "cli/kivtool.h"

#include "config/configstore.h"
#include "config/exportfile.h"
#include "config/wholefile.h"

#include <unistd.h>

namespace kivtool {

int runExport(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 2, pos, status)) return status;
    // Refused before the file is read: binary on a terminal helps nobody.
    if (isStdout(pos[1]) && ::isatty(STDOUT_FILENO)) {
        error(Text::tr("stdout: a terminal; the export file is binary (redirect stdout or name a file)"));
        return ExitFailure;
    }
    if (!isStdout(pos[1])) {
        // Compared as files, not as names: a link to FILE, or FILE by another path, would
        // replace the configuration with its export. --force does not change that.
        if (!isStdin(pos[0]) && SameFile(pos[0], pos[1])) {
            error(Text::tr("%1: the same file as %2; the export would replace the configuration (name "
                           "another OUT)")
                      .arg(pos[1], pos[0]));
            return ExitFailure;
        }
        if (refusedAsTaken(pos[1], args)) return ExitFailure;
    }
    ConfigStore store;
    if (!loadImage(pos[0], store)) return ExitFailure;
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
