#pragma once

#include "seams/prompts.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

// Prompts for tests: records everything shown and answers from a script. An unscripted
// question is answered with its default button; an unscripted file dialog is cancelled.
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
                         PromptAnswer defaultButton) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;

    // Texts of the message boxes shown so far, in order.
    QStringList messageTexts() const;

private:
    QString file(const QString& kind, const FileDialogRequest& request);
};
