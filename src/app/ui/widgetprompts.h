#pragma once

#include "seams/prompts.h"

#include <QString>

class QWidget;

// Prompts on the screen: QMessageBox for messages, QFileDialog for file names.
class WidgetPrompts : public Prompts {
public:
    // parent: the window the boxes and dialogs belong to; may be null.
    explicit WidgetPrompts(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget* parent) { m_parent = parent; }

    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons,
                         PromptAnswer defaultButton) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;

    // "description|pattern|description|pattern" as Qt's "description (patterns);;...".
    // Patterns may be split by ';' or blanks; each *.EXT also matches *.ext, as file
    // names on this system are case sensitive.
    static QString QtFilter(const QString& filter);
    // The extension of a Qt name filter's first pattern: "pdf" of "Sheet (*.pdf *.PDF)".
    static QString FilterSuffix(const QString& qtFilter);

private:
    QString fileName(const FileDialogRequest& request, bool save);

    QWidget* m_parent;
};
