// kivtool report: the configuration sheet of a file as a one-page PDF.
#include "cli/kivtool.h"

#include "config/configstore.h"
#include "config/wholefile.h"
#include "report/configsheet.h"
#include "report/sheetpdf.h"

#include <QFileInfo>

namespace kivtool {

int runReport(const Command& me, const QCommandLineParser& args) {
    QStringList pos;
    int status = 0;
    if (!positional(me, args, 1, pos, status)) return status;
    const QString pdf = args.value(QStringLiteral("output"));
    if (pdf.isEmpty()) return usageError(me, Text::tr("-o OUT.pdf is needed"));
    if (isStdout(pdf))
        return usageError(me, Text::tr("-o takes a file name; the PDF is not written to stdout"));
    if (SameFile(pos[0], pdf)) {
        error(Text::tr("%1: the same file as %2; the report would replace the configuration (name another "
                       "OUT)")
                  .arg(pdf, pos[0]));
        return ExitFailure;
    }
    if (refusedAsTaken(pdf, args)) return ExitFailure;

    ConfigStore store;
    if (!loadConfiguration(pos[0], store)) return ExitFailure;
    ConfigSheet sheet = BuildConfigSheet(pos[0], QFileInfo(pos[0]).lastModified(), store);
    if (args.isSet(QStringLiteral("test-log"))) {
        const QString log = args.value(QStringLiteral("test-log"));
        QByteArray text;
        const FileResult read = ReadWholeFile(log, 16 * 1024 * 1024, text);
        if (!read.ok()) {
            error(log + QStringLiteral(": ") + read.reason);
            return ExitFailure;
        }
        QString why;
        sheet.walk = ReadWalkLog(text, why);
        if (!sheet.walk) {
            error(log + QStringLiteral(": ") + why);
            return ExitFailure;
        }
    }
    QString why;
    if (!WriteSheetPdf(sheet, pdf, why)) {
        error(pdf + QStringLiteral(": ") + why);
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace kivtool
