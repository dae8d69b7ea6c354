#pragma once

#include <QString>

// Message boxes and file dialogs, as the program asks for them. The application passes
// a QMessageBox/QFileDialog implementation; tests pass a scripted one.

enum class PromptIcon { None, Information, Exclamation, Critical, Question };
enum class PromptButtons { Ok, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    QString initialName;
    QString folder; // where the dialog starts when initialName names no folder; empty: its own choice
    // Filter in "description|pattern" pairs, e.g. "Trel Serial Kiv configuration File (*.TRS)|*.TRS".
    QString filter;
    bool overwritePrompt = false; // save: warn before replacing a file
    bool mustExist = false;       // open: accept only existing files
    QString defaultSuffix;        // save: added to a name typed without an extension, e.g. "TRS"
};

class Prompts {
public:
    virtual ~Prompts() = default;
    // Shows a modal message box and returns the button pressed.
    virtual PromptAnswer message(const QString& title, const QString& text, PromptIcon icon,
                                 PromptButtons buttons = PromptButtons::Ok,
                                 PromptAnswer defaultButton = PromptAnswer::Ok) = 0;
    // Returns the chosen path, or an empty string when the user cancelled.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
};
