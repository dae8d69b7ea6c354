/*
 * Finds out what the desktop can open and turns an attempt to open a document into a result code.
 * Open checks the file, then asks the opener, and starts nothing unless both agree. LaunchDocument
 * acts on that code: it stops on success, tries the program's own viewer on NoAssociation, and
 * otherwise shows the error text.
 */
#include "app/core/launcher.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

DesktopFacts ProbeDesktop(const QString& mimeType) {
    DesktopFacts facts;
    facts.display =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    facts.launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without a display, xdg-open or xdg-mime the query is skipped, and handler stays empty.
    if (!facts.display || facts.launcher.isEmpty() || query.isEmpty()) return facts;

    QProcess xdgMime;
    xdgMime.start(query, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // This blocks the caller for up to 5 seconds; after the kill, the second wait lets the process
    // end before its QProcess is destroyed.
    if (!xdgMime.waitForFinished(5000)) {
        xdgMime.kill();
        xdgMime.waitForFinished(1000);
        return facts;
    }
    if (xdgMime.exitStatus() != QProcess::NormalExit || xdgMime.exitCode() != 0) return facts;
    const QString entry =
        QString::fromLocal8Bit(xdgMime.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0).trimmed();
    if (entry.isEmpty()) return facts;
    // A desktop id "vendor-app.desktop" may live as "vendor/app.desktop".
    QString nested = entry;
    const qsizetype dash = nested.indexOf(QLatin1Char('-'));
    // Only the first dash changes: "kde-my-app.desktop" becomes "kde/my-app.desktop". An id with
    // no dash (-1) or a leading one (0) stays as it is.
    if (dash > 0) nested[dash] = QLatin1Char('/');
    for (const QString& name : {entry, nested})
        if (!QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name).isEmpty()) {
            // The id is stored as xdg-mime gave it, even when the nested name matched.
            facts.handler = entry;
            break;
        }
    return facts;
}

QString DesktopTypeOf(const QUrl& url) {
    if (url.isLocalFile()) return QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name();
    return QStringLiteral("x-scheme-handler/") + url.scheme();
}

int32_t Launcher::Open(const QString& file_name) {
    const QFileInfo info(file_name);
    // Existence is tested before readability, since a missing file is also unreadable and would
    // otherwise give 5 instead of 2.
    if (file_name.isEmpty() || !info.exists()) return FileNotFound;
    if (!info.isReadable()) return AccessDenied;
    const QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!m_opener.canOpen(url)) return NoAssociation;
    return m_opener.openUrl(url) ? Success : NoAssociation;
}

void Launcher::LaunchDocument(const QString& file_name, const ShowInProgram& showHere) {
    const int32_t result = Open(file_name);
    if (result > 32) return;
    // showHere runs only for code 31; an empty function or a false return falls through to the
    // message.
    if (result == NoAssociation && showHere && showHere(QFileInfo(file_name).absoluteFilePath())) return;
    ShowLaunchError(result);
}

QString Launcher::LaunchErrorText(int32_t code) {
    switch (code) {
    case 2:
        return tr("File not found");
    case 3:
        return tr("Path not found");
    case 5:
        return tr("Access denied");
    case 8:
        return tr("Out of memory");
    case 11:
        return tr("Invalid EXE file or error in EXE image");
    case 26:
        return tr("A sharing violation occurred");
    case 27:
        return tr("Incomplete or invalid file association");
    case 28:
        return tr("DDE Time out");
    case 29:
        return tr("DDE transaction failed");
    case 30:
        return tr("DDE busy");
    case 31:
        return tr("No program is set up to open this kind of document");
    case 32:
        return tr("DLL not found");
    default:
        return tr("Unknown error");
    }
}

void Launcher::ShowLaunchError(int32_t code) {
    m_prompts.message(tr("Link Launch Error"), LaunchErrorText(code) + QLatin1Char('!'), PromptIcon::Critical,
                      PromptButtons::Ok, PromptAnswer::Ok);
}
