#pragma once

#include "config/codecheck.h"
#include "config/configstore.h"
#include "seams/prompts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

// What the main window's commands need of the window around them. SerialKiv implements
// it with widgets; tests implement it with a recorder.
class RecentFiles;

// The commands of the command bar.
enum class Command { New, Open, Save, SaveAs, Export, Settings, Test, Download, Exit, Minimise, Help, About };

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    virtual void setWindowTitleText(const QString& title) = 0;
    virtual void setFileNamePanel(const QString& text) = 0;
    virtual void setSettingsPanel(const QString& text) = 0;
    virtual void setButtonEnabled(const QString& key, bool enabled) = 0;
    virtual void setButtonToolTip(const QString& key, const QString& text) = 0;

    // Output panel i shows output i from the store. The panels write every edit into the
    // store as it is made, the codes as the mode and the period: the commands read the store
    // and never ask a panel for what it holds.
    virtual void showOutput(int i) = 0;
    // The code checker's findings about the store's codes.
    virtual void showCodeFindings(const std::vector<CodeFinding>& findings) { (void)findings; }

    // The tool commands' dialogs and actions. runSettingsDialog returns whether the
    // settings were changed; the dialog has then set ConfigChanged itself.
    virtual bool runSettingsDialog() = 0;
    virtual void runTestConsole() = 0;
    virtual void runProgrammingDialog() = 0;
    virtual void runAbout() = 0;
    virtual void launchHelp() = 0;
    virtual void minimise() = 0;
    virtual void quit() = 0;
    // Writes the store's configuration sheet as a PDF at path (the page needs the window's
    // fonts, hence the view): shownName and changed as the sheet names the file and its date
    // (an invalid time: not saved as shown). False, with the reason, when it was not written.
    virtual bool writeSheet(const QString& path, const QString& shownName, const QDateTime& changed,
                            QString& error) = 0;
};

// The main window's command routines over the one configuration store: the file
// commands with the "Save changes?" question, export, the tool commands, the title and
// the modified state. Plain logic; prompts and file dialogs go through Prompts.
class SerialKivCommands {
    Q_DECLARE_TR_FUNCTIONS(SerialKivCommands)

public:
    SerialKivCommands(ConfigStore& store, Prompts& prompts, MainWindowView& view);

    // Start-up after the panels and the command bar exist: new configuration, then the
    // file named on the command line, if any.
    void Start(const QStringList& arguments);

    void ButtonClick(const QString& key);
    void OutputEdited(); // an output panel's Click: the store has the edit already
    // Runs the code checker over the store's codes and shows its findings.
    void RecheckCodes();
    void SettingsPanelClicked();
    // The window is being closed by its frame: true when it may close.
    bool CloseRequested();

    bool SaveConfig(const QString& ThisFileName);
    void OpenConfiguration(const QString& fileName);
    void NewConfiguration();
    bool AskSaveChanges();
    void ShowFileName();
    void ShowSettingsText();
    void ExportCommand();

    QString CurrentFileName() const { return m_currentFileName; }

    // Where opened and saved files are remembered and the file dialogs start; none by default.
    void setRecentFiles(RecentFiles* recent) { m_recent = recent; }
    // Opens a file named outside the Open dialog (the recent files, a drop), with the
    // "Save changes?" question first. A remembered file that is gone leaves the list.
    void OpenFile(const QString& path);
    // The configuration file among dropped URLs: the first local file ending in .TRS in
    // any case; empty when there is none.
    static QString ConfigFileFromUrls(const QList<QUrl>& urls);

    // The whole command line is one file name; one pair of surrounding quotes goes.
    static QString CommandLineFileName(const QStringList& arguments);
    // "Serial Kiv Editor " and the version, or the file's name without its extension.
    static QString TitleFor(const QString& currentFileName);

private:
    void start(const QStringList& arguments);
    void run(Command command);
    // Runs a command; any exception it throws is shown as "Error!". False when one was.
    template <typename F> bool guarded(F&& command);
    void markUnmodified(); // ConfigChanged cleared, Save disabled
    bool buildImage();
    bool confirmCodes(); // false when the codes have errors and the user stops the download
    void settingsCommand();
    void failed(const QString& reason);

    ConfigStore& m_store;
    Prompts& m_prompts;
    MainWindowView& m_view;
    QString m_currentFileName;
    RecentFiles* m_recent = nullptr;
};

// The command bar, in the order it shows its buttons: each command once, with its key (which
// also names its picture, ":/pictures/<key>.png"), its group, its tool tip, what a screen
// reader calls it and its shortcut.
struct CommandButton {
    Command command;
    const char* key;
    int alignment; // 0 left group, 2 centre group, 1 right group
    const char* toolTip;
    const char* accessibleName;     // in the context "SerialKiv"
    const char* shortcut = nullptr; // the window's key for the command, in portable text
};
const std::vector<CommandButton>& CommandButtons();
// The button's tool tip, naming its shortcut: "Save configuration (Ctrl+S)".
QString ButtonToolTip(const CommandButton& button);
// What a screen reader calls the button, in the user's language.
QString ButtonAccessibleName(const CommandButton& button);
// The row of a command, and its key ("SAVE").
const CommandButton* CommandButtonOf(Command command);
QString CommandKey(Command command);
