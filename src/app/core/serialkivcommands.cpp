#include "app/core/serialkivcommands.h"

#include "app/core/recentfiles.h"
#include "config/configfile.h"
#include "config/configimage.h"
#include "config/exportfile.h"
#include "config/wholefile.h"
#include "version.h"

#include <QFileInfo>

#include <exception>

const std::vector<CommandButton>& CommandButtons() {
    static const std::vector<CommandButton> buttons{
        {Command::New, "NEW", 0, QT_TRANSLATE_NOOP("SerialKivCommands", "Start new configuration"),
         QT_TRANSLATE_NOOP("SerialKiv", "New"), QT_TRANSLATE_NOOP("Shortcut", "Ctrl+N")},
        {Command::Open, "OPEN", 0, QT_TRANSLATE_NOOP("SerialKivCommands", "Open existing configuration"),
         QT_TRANSLATE_NOOP("SerialKiv", "Open"), QT_TRANSLATE_NOOP("Shortcut", "Ctrl+O")},
        {Command::Save, "SAVE", 0, QT_TRANSLATE_NOOP("SerialKivCommands", "Save configuration"),
         QT_TRANSLATE_NOOP("SerialKiv", "Save"), QT_TRANSLATE_NOOP("Shortcut", "Ctrl+S")},
        {Command::SaveAs, "SAVEAS", 0,
         QT_TRANSLATE_NOOP("SerialKivCommands", "Save configuration to different filename"),
         QT_TRANSLATE_NOOP("SerialKiv", "Save As"), QT_TRANSLATE_NOOP("Shortcut", "Ctrl+Shift+S")},
        {Command::Export, "EXPORT", 0,
         QT_TRANSLATE_NOOP("SerialKivCommands", "Export Kiv Configuration File"),
         QT_TRANSLATE_NOOP("SerialKiv", "Export")},
        {Command::Settings, "SETTINGS", 2,
         QT_TRANSLATE_NOOP("SerialKivCommands",
                           "Set Kiv serial port settings (9600, No parity, 8 bit data, 1 Stop bit)"),
         QT_TRANSLATE_NOOP("SerialKiv", "Settings")},
        {Command::Test, "TEST", 2,
         QT_TRANSLATE_NOOP("SerialKivCommands", "Test Kiv by sending serial strings to Kiv"),
         QT_TRANSLATE_NOOP("SerialKiv", "Test")},
        {Command::Download, "DOWNLOAD", 2,
         QT_TRANSLATE_NOOP("SerialKivCommands", "Download configuration to Kiv"),
         QT_TRANSLATE_NOOP("SerialKiv", "Download")},
        {Command::Exit, "EXITCROSS", 1, QT_TRANSLATE_NOOP("SerialKivCommands", "Exit"),
         QT_TRANSLATE_NOOP("SerialKiv", "Exit"), QT_TRANSLATE_NOOP("Shortcut", "Ctrl+Q")},
        {Command::Minimise, "MIN", 1, QT_TRANSLATE_NOOP("SerialKivCommands", "Minimise"),
         QT_TRANSLATE_NOOP("SerialKiv", "Minimise")},
        {Command::Help, "HELP", 1, QT_TRANSLATE_NOOP("SerialKivCommands", "Help"),
         QT_TRANSLATE_NOOP("SerialKiv", "Help"), QT_TRANSLATE_NOOP("Shortcut", "F1")},
        {Command::About, "ABOUT", 1, QT_TRANSLATE_NOOP("SerialKivCommands", "About"),
         QT_TRANSLATE_NOOP("SerialKiv", "About")},
    };
    return buttons;
}

const CommandButton* CommandButtonOf(Command command) {
    for (const CommandButton& b : CommandButtons())
        if (b.command == command) return &b;
    return nullptr;
}

QString CommandKey(Command command) {
    const CommandButton* b = CommandButtonOf(command);
    return b ? QString::fromLatin1(b->key) : QString();
}

QString ButtonAccessibleName(const CommandButton& button) {
    return QCoreApplication::translate("SerialKiv", button.accessibleName);
}

QString ButtonToolTip(const CommandButton& button) {
    const QString tip = SerialKivCommands::tr(button.toolTip);
    if (!button.shortcut) return tip;
    // The key as the user's keyboard names it ("Strg+S" in German); the window's shortcut
    // itself reads the portable text.
    //: A tool tip and its shortcut: "Save configuration (Ctrl+S)"
    return SerialKivCommands::tr("%1 (%2)").arg(tip,
                                                QCoreApplication::translate("Shortcut", button.shortcut));
}

SerialKivCommands::SerialKivCommands(ConfigStore& store, Prompts& prompts, MainWindowView& view)
    : m_store(store), m_prompts(prompts), m_view(view) {}

QString SerialKivCommands::CommandLineFileName(const QStringList& arguments) {
    QString name = arguments.join(QLatin1Char(' '));
    if (name.startsWith(QLatin1Char('"'))) name.remove(0, 1);
    if (name.endsWith(QLatin1Char('"'))) name.chop(1);
    return name;
}

namespace {
// The Export dialog's second type: the sheet to leave with the Kiv.
const char* const SheetFileFilter = QT_TRANSLATE_NOOP("FileFilter", "Configuration sheet (*.pdf)| *.pdf");
} // namespace

QString SerialKivCommands::TitleFor(const QString& currentFileName) {
    if (currentFileName.isEmpty()) return QStringLiteral("Serial Kiv Editor " SKE_VERSION_STRING);
    const int cut = std::max(currentFileName.lastIndexOf(QLatin1Char('\\')),
                             currentFileName.lastIndexOf(QLatin1Char('/')));
    // The name without its extension; a name without one is shown whole.
    const int dot = ExtensionDot(currentFileName);
    return currentFileName.mid(cut + 1, dot < 0 ? -1 : dot - cut - 1);
}

template <typename F> bool SerialKivCommands::guarded(F&& command) {
    // A command that fails beyond what it reports itself stops with its reason shown;
    // the store and the current file stay as they were. Nothing may leave the event loop.
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        failed(QString::fromUtf8(e.what()));
    } catch (...) {
        failed(tr("The command stopped on an unexpected failure."));
    }
    return false;
}

void SerialKivCommands::Start(const QStringList& arguments) {
    guarded([&] { start(arguments); });
}

void SerialKivCommands::start(const QStringList& arguments) {
    NewConfiguration();
    // The command bar is filled after the new configuration at start, so the Settings
    // button keeps the tool tip of the command table until the settings text is next shown.
    if (const CommandButton* b = CommandButtonOf(Command::Settings))
        m_view.setButtonToolTip(QString::fromLatin1(b->key), tr(b->toolTip));
    const QString name = CommandLineFileName(arguments);
    if (name.isEmpty()) return;
    // A name that cannot be looked at (a loop of links) is opened, so that its reason is
    // shown; only one that is simply missing is a new file.
    if (!QFileInfo::exists(name) && PathLookupFailure(name).isEmpty()) {
        // Like any editor given a new name: an empty configuration that Save writes there.
        m_currentFileName = QFileInfo(name).absoluteFilePath();
        ShowFileName();
        m_prompts.message(tr("Warning!"),
                          tr("%1 does not exist yet. It will be created when you save.").arg(name),
                          PromptIcon::Exclamation);
        return;
    }
    OpenConfiguration(QFileInfo(name).absoluteFilePath());
}

void SerialKivCommands::failed(const QString& reason) {
    m_prompts.message(tr("Error!"), reason, PromptIcon::Exclamation);
}

void SerialKivCommands::ButtonClick(const QString& key) {
    for (const CommandButton& b : CommandButtons())
        if (key == QLatin1String(b.key)) return run(b.command);
}

void SerialKivCommands::run(Command command) {
    guarded([&] {
        switch (command) {
        case Command::New:
            if (AskSaveChanges()) NewConfiguration();
            break;
        case Command::Open:
            OpenConfiguration(QString());
            break;
        case Command::Save:
            SaveConfig(m_currentFileName);
            break;
        case Command::SaveAs:
            SaveConfig(QString());
            break;
        case Command::Export:
            ExportCommand();
            break;
        case Command::Settings:
            settingsCommand();
            break;
        case Command::Test:
            m_view.runTestConsole();
            break;
        case Command::Download:
            if (buildImage() && confirmCodes()) m_view.runProgrammingDialog();
            break;
        case Command::Exit:
            if (AskSaveChanges()) m_view.quit();
            break;
        case Command::Minimise:
            m_view.minimise();
            break;
        case Command::Help:
            m_view.launchHelp();
            break;
        case Command::About:
            m_view.runAbout();
            break;
        }
    });
}

void SerialKivCommands::OutputEdited() {
    m_store.ConfigChanged = true;
    m_view.setButtonEnabled(CommandKey(Command::Save), true);
    RecheckCodes();
}

void SerialKivCommands::RecheckCodes() {
    m_view.showCodeFindings(CheckCodes(m_store));
}

void SerialKivCommands::SettingsPanelClicked() {
    guarded([this] { settingsCommand(); });
}

void SerialKivCommands::settingsCommand() {
    // A changed setting has set ConfigChanged; Save follows it like any other edit.
    if (m_view.runSettingsDialog()) m_view.setButtonEnabled(CommandKey(Command::Save), true);
    ShowSettingsText();
    RecheckCodes();
}

bool SerialKivCommands::CloseRequested() {
    // A question that failed keeps the window open, with its edits.
    bool mayClose = false;
    guarded([&] { mayClose = AskSaveChanges(); });
    return mayClose;
}

bool SerialKivCommands::AskSaveChanges() {
    if (!m_store.ConfigChanged) return true;
    switch (m_prompts.message(tr("Warning!"), tr("Save changes?"), PromptIcon::Exclamation,
                              PromptButtons::YesNoCancel, PromptAnswer::Yes)) {
    case PromptAnswer::Yes:
        return SaveConfig(m_currentFileName);
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

bool SerialKivCommands::SaveConfig(const QString& ThisFileName) {
    QString path = ThisFileName;
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.filter = QCoreApplication::translate("FileFilter", ConfigFileFilter);
        request.overwritePrompt = true;
        request.defaultSuffix = QStringLiteral("TRS");
        if (m_recent) request.folder = m_recent->lastFolder();
        path = m_prompts.saveFileName(request);
        if (path.isEmpty()) {
            ShowFileName();
            return false;
        }
        // "walk1" is saved as "walk1.TRS", which the Open dialog then shows.
        path = WithConfigExtension(path);
    }
    const ConfigFileResult result = WriteConfigFile(path, m_store);
    if (!result.ok()) {
        // The file on disk is still the one being edited: it keeps its name, and the next
        // Save tries it again.
        if (result.kind == ConfigFileResult::CodeFailed)
            failed(tr("Failed to save file: %1.").arg(result.reason));
        else
            failed(tr("Failed to save file, may be write protected\n\n%1").arg(result.describe(path)));
        ShowFileName();
        return false;
    }
    m_currentFileName = path;
    m_store.ConfigChanged = false;
    m_view.setButtonEnabled(CommandKey(Command::Save), false);
    ShowFileName();
    if (m_recent) m_recent->add(path);
    return true;
}

void SerialKivCommands::OpenConfiguration(const QString& fileName) {
    if (!AskSaveChanges()) return;
    QString path = fileName;
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.filter = QCoreApplication::translate("FileFilter", ConfigFileFilter);
        request.mustExist = true;
        if (m_recent) request.folder = m_recent->lastFolder();
        path = m_prompts.openFileName(request);
        if (path.isEmpty()) return;
    }
    // The panels' editors hold 14 bytes: a longer code would lose its last byte there.
    const ConfigFileResult result = ReadConfigFile(path, m_store, CodeLimit::Editable);
    if (!result.ok()) {
        // Nothing was read into the store; the current file stays the current file.
        failed(tr("Cannot open %1").arg(result.describe(path)));
        return;
    }
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        m_view.showOutput(i);
    RecheckCodes();
    // What was just read is what the file holds: nothing to save. Cleared after the panels
    // are filled, so nothing they report while filling counts as an edit.
    markUnmodified();
    m_currentFileName = path;
    ShowFileName();
    ShowSettingsText();
    if (m_recent) m_recent->add(path);
}

void SerialKivCommands::OpenFile(const QString& path) {
    guarded([&] {
        OpenConfiguration(path);
        if (m_recent && !QFileInfo::exists(path)) m_recent->remove(path);
    });
}

QString SerialKivCommands::ConfigFileFromUrls(const QList<QUrl>& urls) {
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        if (path.endsWith(QLatin1String(".TRS"), Qt::CaseInsensitive)) return path;
    }
    return QString();
}

void SerialKivCommands::markUnmodified() {
    m_store.ConfigChanged = false;
    m_view.setButtonEnabled(CommandKey(Command::Save), false);
}

void SerialKivCommands::NewConfiguration() {
    m_store.NewConfiguration();
    for (int i = 0; i < ConfigStore::Outputs; ++i)
        m_view.showOutput(i);
    RecheckCodes();
    markUnmodified();
    m_currentFileName.clear();
    ShowFileName();
    ShowSettingsText();
}

void SerialKivCommands::ShowFileName() {
    const QString title = TitleFor(m_currentFileName);
    m_view.setWindowTitleText(title);
    m_view.setFileNamePanel(m_currentFileName.isEmpty() ? QString() : title);
}

void SerialKivCommands::ShowSettingsText() {
    const QString t = m_store.SettingsDescription();
    m_view.setButtonToolTip(CommandKey(Command::Settings), tr("Set Kiv serial port settings (%1)").arg(t));
    m_view.setSettingsPanel(tr("Kiv settings = %1").arg(t));
}

bool SerialKivCommands::buildImage() {
    try {
        BuildConfigImage(m_store);
    } catch (const std::out_of_range& e) {
        failed(tr("The Kiv image cannot be built: %1.").arg(QString::fromUtf8(e.what())));
        return false;
    }
    return true;
}

bool SerialKivCommands::confirmCodes() {
    // The image was just built from the store: its codes are what would be sent.
    QStringList errors;
    for (const CodeFinding& f : CheckCodes(m_store))
        if (f.level == FindingLevel::Error) errors << f.text;
    if (errors.isEmpty()) return true;
    const QString text =
        tr("The codes have problems: %1 Download anyway?").arg(errors.join(QLatin1Char(' ')));
    return m_prompts.message(tr("Warning!"), text, PromptIcon::Exclamation, PromptButtons::YesNo,
                             PromptAnswer::No) == PromptAnswer::Yes;
}

void SerialKivCommands::ExportCommand() {
    if (!buildImage()) return;
    PrepareKivExport(m_store);

    FileDialogRequest request;
    request.initialName = ProposedExportName(m_currentFileName);
    // The export file, or the configuration's sheet to leave with the Kiv: the type the
    // dialog ends with decides.
    request.filter = QCoreApplication::translate("FileFilter", ExportFileFilter) + QLatin1Char('|') +
                     QCoreApplication::translate("FileFilter", SheetFileFilter);
    request.overwritePrompt = true;
    request.defaultSuffix = QStringLiteral("KEX");
    if (m_recent) request.folder = m_recent->lastFolder();
    QString path = m_prompts.saveFileName(request);
    if (path.isEmpty()) return;
    const bool sheet = QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    // As Save does with ".TRS": "walk1" is exported as "walk1.KEX".
    if (!sheet) path = WithExtension(path, QStringLiteral("KEX"));
    if (m_recent) m_recent->setLastFolder(QFileInfo(path).absolutePath());
    if (sheet) {
        // The sheet shows the configuration as the window has it; the file's date only
        // where that is what the file holds.
        const QFileInfo file(m_currentFileName);
        const bool saved = !m_currentFileName.isEmpty() && !m_store.ConfigChanged && file.exists();
        QString why;
        if (!m_view.writeSheet(path, m_currentFileName.isEmpty() ? tr("(not saved)") : file.fileName(),
                               saved ? file.lastModified() : QDateTime(), why)) {
            failed(tr("Failed to export!\n\n%1: %2").arg(path, why));
            return;
        }
    } else {
        const FileResult written = WriteExportFile(path, m_store);
        if (!written.ok()) {
            failed(tr("Failed to export!\n\n%1: %2").arg(path, written.reason));
            return;
        }
    }
    m_prompts.message(tr("Successful"),
                      tr("%1 has been successfully exported").arg(QFileInfo(path).absoluteFilePath()),
                      PromptIcon::Information);
}
