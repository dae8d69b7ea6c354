#pragma once

#include "prompts.h"

#include <QString>
#include <QUrl>

#include <cstdint>

// Hands a document to the desktop's default program for its type.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // False when no program could be started for the document.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The desktop's own: QDesktopServices::openUrl.
class DesktopDocumentOpener : public DocumentOpener {
public:
    bool openUrl(const QUrl& url) override;
};

// Opens documents with their associated program and reports failures in words,
// with the shell's result codes: 2 for a missing file, 5 for one that cannot be
// read, 31 when no program takes the document.
class Launcher {
public:
    static constexpr int32_t FileNotFound = 2;
    static constexpr int32_t AccessDenied = 5;
    static constexpr int32_t NoAssociation = 31;
    static constexpr int32_t Success = 33; // results above 32 mean the program started

    Launcher(Prompts& prompts, DocumentOpener& opener) : m_prompts(prompts), m_opener(opener) {}

    // Opens the document at file_name (a full path); failures are shown, never raised.
    void LaunchDocument(const QString& file_name);
    // Shows the text of a failure code followed by "!", titled "Link Launch Error".
    void ShowLaunchError(int32_t code);

    // The result code opening file_name gives, without showing anything.
    int32_t Open(const QString& file_name);
    // The words for a failure code, without the "!".
    static QString LaunchErrorText(int32_t code);

private:
    Prompts& m_prompts;
    DocumentOpener& m_opener;
};
