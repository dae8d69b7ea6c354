#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// Message boxes and file dialogs, as the program asks for them. The application passes
// a QMessageBox/QFileDialog implementation; tests pass ScriptedPrompts.

enum class PromptIcon { None, Information, Exclamation, Critical, Question };
enum class PromptButtons { Ok, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Yes, No, Cancel };

struct FileDialogRequest {
    QString initialName;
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

// Records everything shown and answers from a script. An unscripted question is
// answered with its default button; an unscripted file dialog is cancelled.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString kind; // "message", "open" or "save"
        QString title;
        QString text;
        PromptIcon icon = PromptIcon::None;
        PromptButtons buttons = PromptButtons::Ok;
        PromptAnswer defaultButton = PromptAnswer::Ok;
        FileDialogRequest request;
    };

    std::vector<Shown> shown;
    std::deque<PromptAnswer> answers;
    std::deque<QString> fileNames; // an empty entry cancels that dialog

    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons,
                         PromptAnswer defaultButton) override {
        shown.push_back({QStringLiteral("message"), title, text, icon, buttons, defaultButton, {}});
        if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
        if (answers.empty()) return defaultButton;
        const PromptAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    QString openFileName(const FileDialogRequest& request) override {
        return file(QStringLiteral("open"), request);
    }
    QString saveFileName(const FileDialogRequest& request) override {
        return file(QStringLiteral("save"), request);
    }

    // Texts of the message boxes shown so far, in order.
    QStringList messageTexts() const {
        QStringList out;
        for (const Shown& s : shown)
            if (s.kind == QLatin1String("message")) out << s.text;
        return out;
    }

private:
    QString file(const QString& kind, const FileDialogRequest& request) {
        Shown s;
        s.kind = kind;
        s.request = request;
        shown.push_back(s);
        if (fileNames.empty()) return QString();
        const QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};
