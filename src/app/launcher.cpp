/*
 * Opens a document with the desktop's program for it and reduces the outcome to one numeric code.
 * LaunchDocument takes the code from Open and passes anything up to 32 to ShowLaunchError, which
 * words it and prompts the user.
 */
#include "launcher.h"

#include <QDesktopServices>
#include <QFileInfo>

bool DesktopDocumentOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

int32_t Launcher::Open(const QString& file_name) {
    const QFileInfo info(file_name);
    // Existence is tested before readability, so a missing file gives 2 and not 5.
    if (file_name.isEmpty() || !info.exists()) return FileNotFound;
    if (!info.isReadable()) return AccessDenied;
    // fromLocalFile takes the name as a path, so a "#" in it does not start a URL fragment.
    return m_opener.openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? Success : NoAssociation;
}

void Launcher::LaunchDocument(const QString& file_name) {
    const int32_t result = Open(file_name);
    if (result <= 32) ShowLaunchError(result);
}

// Open itself yields only 2, 5 and 31 as failures; the other codes serve direct callers of
// ShowLaunchError.
QString Launcher::LaunchErrorText(int32_t code) {
    switch (code) {
    case 2:
        return QStringLiteral("File not found");
    case 3:
        return QStringLiteral("Path not found");
    case 5:
        return QStringLiteral("Access denied");
    case 8:
        return QStringLiteral("Out of memory");
    case 11:
        return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26:
        return QStringLiteral("A sharing violation occurred");
    case 27:
        return QStringLiteral("Incomplete or invalid file association");
    case 28:
        return QStringLiteral("DDE Time out");
    case 29:
        return QStringLiteral("DDE transaction failed");
    case 30:
        return QStringLiteral("DDE busy");
    case 31:
        return QStringLiteral("No program is set up to open this kind of document");
    case 32:
        return QStringLiteral("DLL not found");
    default:
        return QStringLiteral("Unknown error");
    }
}

void Launcher::ShowLaunchError(int32_t code) {
    m_prompts.message(QStringLiteral("Link Launch Error"), LaunchErrorText(code) + QLatin1Char('!'),
                      PromptIcon::Critical, PromptButtons::Ok, PromptAnswer::Ok);
}
