/*
 * Records each prompt in shown, then takes its answer from the front of a queue that the test
 * filled beforehand. Messages and file dialogs have separate queues.
 */
#include "support/scriptedprompts.h"

PromptAnswer ScriptedPrompts::message(const QString& title, const QString& text, PromptIcon icon,
                                      PromptButtons buttons, PromptAnswer defaultButton) {
    shown.push_back({QStringLiteral("message"), title, text, icon, buttons, defaultButton, {}});
    // A plain Ok box uses up no scripted answer, so answers lists replies to real questions only.
    if (buttons == PromptButtons::Ok) return PromptAnswer::Ok;
    if (answers.empty()) return defaultButton;
    const PromptAnswer a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedPrompts::openFileName(const FileDialogRequest& request) {
    return file(QStringLiteral("open"), request);
}

QString ScriptedPrompts::saveFileName(const FileDialogRequest& request) {
    return file(QStringLiteral("save"), request);
}

QStringList ScriptedPrompts::messageTexts() const {
    QStringList out;
    for (const Shown& s : shown)
        if (s.kind == QLatin1String("message")) out << s.text;
    return out;
}

QString ScriptedPrompts::file(const QString& kind, const FileDialogRequest& request) {
    Shown s;
    s.kind = kind;
    s.request = request;
    shown.push_back(s);
    // An empty name stands for Cancel, the same result as an empty entry in the queue.
    if (fileNames.empty()) return QString();
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}
