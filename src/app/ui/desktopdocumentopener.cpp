/*
 * Asks the desktop about a URL's type before opening; openUrl skips that probe, so callers check
 * canOpen first.
 */
#include "app/ui/desktopdocumentopener.h"

#include <QDesktopServices>

bool DesktopDocumentOpener::canOpen(const QUrl& url) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
    const DesktopFacts facts = ProbeDesktop(DesktopTypeOf(url));
    // A display and launcher with an empty handler still give false.
    return facts.display && !facts.launcher.isEmpty() && !facts.handler.isEmpty();
#else
    (void)url;
    return true;
#endif
}

bool DesktopDocumentOpener::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}
