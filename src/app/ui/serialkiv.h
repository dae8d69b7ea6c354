#pragma once

#include "app/core/launcher.h"
#include "app/core/serialkivcommands.h"
#include "config/configstore.h"
#include "seams/prompts.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class HelpWindow;
class OutputControl;
class QDialog;
class QLabel;
class QMenu;
class QScreen;
class QScrollArea;
class QSettings;
class RecentFiles;
class CommandToolbar;
class TamTypeTable;

// The program's window: the command bar, the eight output panels two by four and the
// status bar. It shows what SerialKivCommands decides and hands it every event.
class SerialKiv : public QMainWindow, public MainWindowView {
    Q_OBJECT
public:
    // Shows a modal dialog and returns its result; the default runs exec().
    using DialogRunner = std::function<int(QDialog&)>;
    // Runs one use of a tool command's dialog over the window: it creates the dialog,
    // shows it modally and discards it. An empty function makes the command do nothing.
    using DialogCommand = std::function<void(QWidget* parent)>;
    // The TEST and DOWNLOAD dialogs.
    struct ToolDialogs {
        DialogCommand testConsole;
        DialogCommand programmingDialog;
    };

    // settings: the recent files, the last folder and the window's place; without one, the
    // user's own (UserSettings). A test gives a file of its own.
    SerialKiv(ConfigStore& store, Prompts& prompts, TamTypeTable& tamTypes, DocumentOpener& opener,
              DialogRunner runDialog = {}, ToolDialogs tools = {}, std::unique_ptr<QSettings> settings = {},
              QWidget* parent = nullptr);
    ~SerialKiv() override;

    // The rest of start-up once the window exists: the device type table, then a new
    // configuration and the file named on the command line (arguments without the
    // program's name).
    void Start(const QStringList& arguments);

    SerialKivCommands& commands() { return m_commands; }

    QSettings& settings() { return *m_settings; }
    RecentFiles& recentFiles() { return *m_recent; }
    // The list a right-click on Open shows, filled anew each time it is shown.
    QMenu* recentMenu() const { return m_recentMenu; }
    void showRecentMenu(const QPoint& globalPos);
    void fillRecentMenu();
    CommandToolbar* CommandToolbar1 = nullptr;
    std::array<OutputControl*, ConfigStore::Outputs> OutputControl1{};
    // The area the eight panels scroll in when the window is smaller than they are.
    QScrollArea* outputsArea() const;
    // The largest part of wanted that fits the screen's available area with a window
    // frame around it.
    static QSize FitToScreen(const QSize& wanted, const QScreen* screen);
    // The status bar's panels by key: "FILENAME" and "SETTINGS".
    QLabel* statusPanel(const QString& key) const { return m_panels.value(key); }

    // MainWindowView
    void setWindowTitleText(const QString& title) override;
    void setFileNamePanel(const QString& text) override;
    void setSettingsPanel(const QString& text) override;
    void setButtonEnabled(const QString& key, bool enabled) override;
    void setButtonToolTip(const QString& key, const QString& text) override;
    void showOutput(int i) override;
    void showCodeFindings(const std::vector<CodeFinding>& findings) override;
    bool runSettingsDialog() override;
    void runTestConsole() override;
    void runProgrammingDialog() override;
    void runAbout() override;
    void launchHelp() override;
    void minimise() override;
    void quit() override;
    bool writeSheet(const QString& path, const QString& shownName, const QDateTime& changed,
                    QString& error) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class OutputsArea;
    // The parts of the window, built once by the constructor in this order.
    void buildOutputPanels(QWidget* central);
    void orderPanelTabs();
    void buildStatusBar();
    void fillCommandBar();
    void buildRecentMenu();
    void connectCommands();
    // A window shortcut: the command of the key's button, as a click on it would run it.
    void runShortcut(const QString& key);
    // The command bar's buttons and the SETTINGS panel: widgets that run a command.
    bool isCommandWidget(const QWidget* w) const;
    // After a command: the focus goes back to the panel's control that had it.
    void returnFocus();

    ConfigStore& m_store;
    Prompts& m_prompts;
    TamTypeTable& m_tamTypes;
    DocumentOpener& m_opener;
    DialogRunner m_runDialog;
    ToolDialogs m_tools;
    SerialKivCommands m_commands;
    QMap<QString, QLabel*> m_panels;
    bool m_quitting = false;           // Exit has asked already; the close goes through
    QPointer<HelpWindow> m_helpWindow; // the program's own help window, once shown
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<RecentFiles> m_recent;
    QMenu* m_recentMenu = nullptr;
    OutputsArea* m_outputsArea = nullptr;
    QPointer<QWidget> m_focusBeforeCommand; // in a panel, when a command widget took the focus
};
