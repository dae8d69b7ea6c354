#pragma once

#include "app/core/launcher.h"

// The desktop's own: QDesktopServices::openUrl. On a freedesktop.org system canOpen
// needs a display, xdg-open and an installed default program for the document's type;
// elsewhere the shell's open reports its own failures and canOpen says yes.
class DesktopDocumentOpener : public DocumentOpener {
public:
    bool canOpen(const QUrl& url) override;
    bool openUrl(const QUrl& url) override;
};
