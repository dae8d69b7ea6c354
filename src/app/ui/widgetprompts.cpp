#include "app/ui/widgetprompts.h"

#include "link/ui/screenfit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton boxButton(PromptAnswer a) {
    switch (a) {
    case PromptAnswer::Ok:
        return QMessageBox::Ok;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    }
    return QMessageBox::NoButton;
}

// Adds the other letter case of every pattern, keeping the order and dropping repeats.
QStringList withBothCases(const QStringList& patterns) {
    // "*.Kiv" gives "*.Kiv *.KIV *.kiv", "*.kiv" gives two patterns and "*" stays single.
    QStringList out;
    for (const QString& p : patterns)
        for (const QString& v : {p, p.toUpper(), p.toLower()})
            if (!out.contains(v)) out << v;
    return out;
}

} // namespace

QString WidgetPrompts::QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList entries;
    for (int i = 0; i < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QStringList patterns;
        if (i + 1 < parts.size()) patterns = parts[i + 1].split(separators, Qt::SkipEmptyParts);
        // A trailing '|' or an empty filter leaves an empty pair, which is dropped; an empty
        // filter thus gives an empty result.
        if (description.isEmpty() && patterns.isEmpty()) continue;
        // A description with no patterns, such as an unpaired last part, matches all files.
        if (patterns.isEmpty()) patterns << QStringLiteral("*");
        // Qt reads the patterns from the last bracket of an entry, so the bracket
        // a description already shows is replaced by the real patterns.
        description.remove(trailingPatterns);
        if (description.isEmpty()) description = patterns.join(QLatin1Char(' '));
        // Both values go into one arg() call, so a "%2" inside the description isn't taken for a
        // placeholder.
        entries << QStringLiteral("%1 (%2)").arg(description, withBothCases(patterns).join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

QString WidgetPrompts::FilterSuffix(const QString& qtFilter) {
    static const QRegularExpression firstPattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)[ )]"));
    const QRegularExpressionMatch m = firstPattern.match(qtFilter);
    return m.hasMatch() ? m.captured(1) : QString();
}

PromptAnswer WidgetPrompts::message(const QString& title, const QString& text, PromptIcon icon,
                                    PromptButtons buttons, PromptAnswer defaultButton) {
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton, m_parent);
    // Holds the answer for Escape or the title-bar button: the most cautious one the chosen button
    // set offers.
    PromptAnswer escape = PromptAnswer::Ok;
    switch (buttons) {
    case PromptButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        escape = PromptAnswer::Ok;
        break;
    case PromptButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        escape = PromptAnswer::No;
        break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        escape = PromptAnswer::Cancel;
        break;
    }
    // button() returns null when the wanted default isn't in the set; the box then picks its own
    // default.
    if (QAbstractButton* d = box.button(boxButton(defaultButton)))
        box.setDefaultButton(static_cast<QPushButton*>(d));
    box.setEscapeButton(box.button(boxButton(escape)));
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:
        return escape; // closed by its frame
    }
}

QString WidgetPrompts::fileName(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(m_parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.overwritePrompt));
    const QString filter = QtFilter(request.filter);
    if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    // The dialog adds it itself, so its question before replacing a file asks about the
    // name that will be written.
    if (!request.defaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.defaultSuffix);
    // Where a save offers several types, the one chosen gives the extension: of the name
    // typed so far, and of one typed without any.
    if (save && !request.defaultSuffix.isEmpty() && dialog.nameFilters().size() > 1)
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const QString suffix = FilterSuffix(filter);
            if (suffix.isEmpty()) return;
            dialog.setDefaultSuffix(suffix);
            const QStringList typed = dialog.selectedFiles();
            if (typed.isEmpty() || QFileInfo(typed.front()).isDir()) return;
            const QFileInfo name(typed.front());
            dialog.selectFile(name.completeBaseName() + QLatin1Char('.') + suffix);
        });
    // Its own size is larger than a small screen at a large scale.
    dialog.resize(ScreenFit::Bounded(dialog.sizeHint(),
                                     m_parent && m_parent->screen() ? m_parent->screen() : dialog.screen()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().front();
}

// With save false, the overwrite question stays off even if the request sets overwritePrompt.
QString WidgetPrompts::openFileName(const FileDialogRequest& request) {
    return fileName(request, false);
}

QString WidgetPrompts::saveFileName(const FileDialogRequest& request) {
    return fileName(request, true);
}
