#pragma once

#include "seams/prompts.h"

#include <QCoreApplication>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>

// Hands a document to the desktop's default program for its type.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // Whether the desktop has a program to show the document with, asked before the
    // launch. An opener that cannot tell says yes and lets openUrl answer.
    virtual bool canOpen(const QUrl& url) {
        (void)url;
        return true;
    }
    // False when no program could be started for the document.
    virtual bool openUrl(const QUrl& url) = 0;
};

// What a freedesktop.org desktop offers for showing a document, found out before a launch:
// xdg-open reports success as soon as it starts, also when it then finds no program.
struct DesktopFacts {
    bool display = false; // DISPLAY or WAYLAND_DISPLAY is set
    QString launcher;     // xdg-open on PATH; empty when there is none
    QString handler;      // the installed default program for the type; empty when none
};

// The facts for documents of mimeType ("text/html", "x-scheme-handler/https"), from
// the environment, PATH and `xdg-mime query default`. A handler named there whose
// desktop entry is not installed counts as none.
DesktopFacts ProbeDesktop(const QString& mimeType);
// The type xdg-open goes by: a local file's by its name and contents, any other URL's
// by its scheme.
QString DesktopTypeOf(const QUrl& url);

// Opens documents with their associated program and reports failures in words,
// with the shell's result codes: 2 for a missing file, 5 for one that cannot be
// read, 31 when no program takes the document.
class Launcher {
    Q_DECLARE_TR_FUNCTIONS(Launcher)

public:
    static constexpr int32_t FileNotFound = 2;
    static constexpr int32_t AccessDenied = 5;
    static constexpr int32_t NoAssociation = 31;
    static constexpr int32_t Success = 33; // results above 32 mean the program started

    Launcher(Prompts& prompts, DocumentOpener& opener) : m_prompts(prompts), m_opener(opener) {}

    // Shows a document in the program itself; false when it could not.
    using ShowInProgram = std::function<bool(const QString& file_name)>;

    // Opens the document at file_name (a full path); failures are shown, never raised.
    // When the desktop has no program for it, or the program cannot be started, the
    // document goes to showHere instead, if given; only when that fails too is the
    // failure shown. A missing or unreadable file is always shown as such.
    void LaunchDocument(const QString& file_name, const ShowInProgram& showHere = {});
    // Shows the text of a failure code followed by "!", titled "Link Launch Error".
    void ShowLaunchError(int32_t code);

    // The result code opening file_name gives, without showing anything: NoAssociation
    // both when the desktop has no program for it (nothing is launched) and when the
    // launch fails.
    int32_t Open(const QString& file_name);
    // The words for a failure code, without the "!".
    static QString LaunchErrorText(int32_t code);

private:
    Prompts& m_prompts;
    DocumentOpener& m_opener;
};
