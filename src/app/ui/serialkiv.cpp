#include "app/ui/serialkiv.h"

#include "app/core/helpdocument.h"
#include "app/core/recentfiles.h"
#include "app/ui/about.h"
#include "app/ui/byteeditor.h"
#include "app/ui/commandtoolbar.h"
#include "app/ui/helpwindow.h"
#include "app/ui/outputcontrol.h"
#include "app/ui/settingsform.h"
#include "config/usersettings.h"
#include "editor/ui/serialeditor.h"
#include "link/devicetypes/tamtypes.h"
#include "link/ui/screenfit.h"
#include "report/configsheet.h"
#include "report/sheetpdf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {
const QString FileNameKey = QStringLiteral("FILENAME");
const QString SettingsKey = QStringLiteral("SETTINGS");
const QString GeometryKey = QStringLiteral("Window/Geometry");

} // namespace

// The area the output panels scroll in. Its size hint is the panels' own, so that the
// window opens with all of them in view where the screen has the room (a plain
// QScrollArea hints at a few dozen lines of text at most).
class SerialKiv::OutputsArea : public QScrollArea {
public:
    explicit OutputsArea(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // No stop of its own on Tab: it scrolls to the panel control that takes the focus.
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        const int f = 2 * frameWidth();
        return widget()->sizeHint() + QSize(f, f);
    }
};

SerialKiv::SerialKiv(ConfigStore& store, Prompts& prompts, TamTypeTable& tamTypes, DocumentOpener& opener,
                     DialogRunner runDialog, ToolDialogs tools, std::unique_ptr<QSettings> settings,
                     QWidget* parent)
    : QMainWindow(parent), m_store(store), m_prompts(prompts), m_tamTypes(tamTypes), m_opener(opener),
      m_runDialog(runDialog ? std::move(runDialog) : DialogRunner([](QDialog& d) { return d.exec(); })),
      m_tools(std::move(tools)), m_commands(store, prompts, *this) {
    m_settings = settings
                     ? std::move(settings)
                     : std::make_unique<QSettings>(UserSettings::Organization(), UserSettings::Application());
    m_recent = std::make_unique<RecentFiles>(*m_settings);
    m_commands.setRecentFiles(m_recent.get());
    setWindowTitleText(SerialKivCommands::TitleFor(QString()));
    // A configuration file dropped on the window opens.
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);

    CommandToolbar1 = new CommandToolbar(central);
    column->addWidget(CommandToolbar1);

    buildOutputPanels(central);
    column->addWidget(m_outputsArea, 1);
    setCentralWidget(central);
    orderPanelTabs();
    buildStatusBar();
    fillCommandBar();
    buildRecentMenu();
    connectCommands();

    // Wide enough for a few bytes of each code in any notation, all panels in view where
    // the screen has the room; never larger than the screen.
    const QSize hint = sizeHint();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    resize(FitToScreen(QSize(std::max(hint.width(), 760), hint.height()), screen));
}

// The eight panels in the area they scroll in, each edit reported to the commands.
void SerialKiv::buildOutputPanels(QWidget* central) {
    // Panel k in column k mod 2, row k div 2: outputs 1 and 2 share the first row. The
    // panels scroll when the window is smaller than they are; the command bar and the
    // status bar stay in view.
    auto* panels = new QWidget;
    panels->setObjectName(QStringLiteral("OutputPanels"));
    auto* grid = new QGridLayout(panels);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    for (int k = 0; k < ConfigStore::Outputs; ++k) {
        OutputControl1[k] = new OutputControl(m_store, panels);
        grid->addWidget(OutputControl1[k], k / 2, k % 2);
        connect(OutputControl1[k], &OutputControl::Click, this, [this] { m_commands.OutputEdited(); });
    }
    grid->setRowStretch(ConfigStore::Outputs / 2, 1);
    m_outputsArea = new OutputsArea(central);
    m_outputsArea->setObjectName(QStringLiteral("OutputsArea"));
    m_outputsArea->setWidget(panels);
}

void SerialKiv::orderPanelTabs() {
    // The keyboard walks the panels in output order: mode, period, On code, Off code.
    QWidget* previous = nullptr;
    for (OutputControl* panel : OutputControl1) {
        const std::array<QWidget*, 5> order{panel->OuputOperation[0], panel->OuputOperation[1],
                                            panel->Period->textBox(), panel->SerialEditorOn->displayImage(),
                                            panel->SerialEditorOff->displayImage()};
        for (QWidget* w : order) {
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
}

// The status bar's two panels: the file's name, and the settings, which a click changes.
void SerialKiv::buildStatusBar() {
    for (const QString& key : {FileNameKey, SettingsKey}) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(key);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        m_panels.insert(key, panel);
    }
    statusBar()->addWidget(m_panels[FileNameKey], 1);
    statusBar()->addWidget(m_panels[SettingsKey], 2);
    m_panels[SettingsKey]->installEventFilter(this);
    // Like the command bar's buttons, a click on the panel ends an entry still open.
    m_panels[SettingsKey]->setFocusPolicy(Qt::ClickFocus);
    m_panels[SettingsKey]->setToolTip(tr("Click to change the Kiv serial settings"));
}

// The buttons of the command table, with their names and shortcuts.
void SerialKiv::fillCommandBar() {
    CommandToolbar1->ForceResize();
    for (const CommandButton& b : CommandButtons()) {
        const QString key = QString::fromLatin1(b.key);
        CommandToolbar1->AddButton(key, key, b.alignment, ButtonToolTip(b), true);
        CommandToolbar1->setButtonAccessibleName(key, ButtonAccessibleName(b));
        if (b.shortcut) {
            auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(b.shortcut)), this);
            connect(shortcut, &QShortcut::activated, this, [this, key] { runShortcut(key); });
        }
    }
    // The toolbar walks left to right; from its last button the keyboard goes on to the panels.
    setTabOrder(CommandToolbar1->button(CommandKey(Command::Exit)), OutputControl1[0]->OuputOperation[0]);
}

// The recent files, listed from the Open button.
void SerialKiv::buildRecentMenu() {
    m_recentMenu = new QMenu(this);
    m_recentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // However the menu opens (the arrow on Open, holding Open, a right-click), it lists
    // the files as they are then.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &SerialKiv::fillRecentMenu);
    CommandToolbar1->setButtonMenu(CommandKey(Command::Open), m_recentMenu);
    CommandToolbar1->setButtonTooltipText(
        CommandKey(Command::Open),
        ButtonToolTip(*CommandButtonOf(Command::Open)) + QLatin1Char('\n') +
            tr("The arrow in its corner, or holding the button, lists the recent files"));
    connect(CommandToolbar1, &CommandToolbar::ButtonContextMenu, this,
            [this](const QString& key, const QPoint& at) {
                if (key == CommandKey(Command::Open)) showRecentMenu(at);
            });
}

// The command bar's clicks to the commands, and the focus back to the panels after them.
void SerialKiv::connectCommands() {
    CommandToolbar1->setButtonEnable(CommandKey(Command::Save), false);
    connect(CommandToolbar1, &CommandToolbar::ButtonClick, this, [this](const QString& key) {
        m_commands.ButtonClick(key);
        returnFocus();
    });
    // A click on the command bar takes the focus from the panels (that ends an entry still
    // open); the command done, it goes back where the user was typing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || now->window() != this) return;
        if (isCommandWidget(now)) {
            if (old && old->window() == this && m_outputsArea->isAncestorOf(old)) m_focusBeforeCommand = old;
        } else {
            m_focusBeforeCommand = nullptr;
        }
    });
}

QSize SerialKiv::FitToScreen(const QSize& wanted, const QScreen* screen) {
    return ScreenFit::Bounded(wanted, screen);
}

SerialKiv::~SerialKiv() = default;

void SerialKiv::fillRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = m_recent->files();
    for (int i = 0; i < files.size(); ++i) {
        const QString file = files.at(i);
        QString shown = QDir::toNativeSeparators(file);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        a->setData(file);
        connect(a, &QAction::triggered, this, [this, file] { m_commands.OpenFile(file); });
    }
    if (files.isEmpty()) m_recentMenu->addAction(tr("No recent files"))->setEnabled(false);
}

void SerialKiv::showRecentMenu(const QPoint& globalPos) {
    m_recentMenu->popup(globalPos);
}

bool SerialKiv::isCommandWidget(const QWidget* w) const {
    return w && (CommandToolbar1->isAncestorOf(w) || w == m_panels.value(SettingsKey));
}

void SerialKiv::returnFocus() {
    if (m_quitting || !m_focusBeforeCommand) return;
    // A command that put the focus somewhere of its own keeps it there.
    if (QWidget* now = focusWidget(); now && !isCommandWidget(now)) return;
    if (m_focusBeforeCommand->isEnabled() && !m_focusBeforeCommand->isHidden())
        m_focusBeforeCommand->setFocus(Qt::OtherFocusReason);
}

void SerialKiv::runShortcut(const QString& key) {
    // Like a click on the button, the key ends an entry still open (a period typed
    // without Enter) first; the focus then goes back where it was.
    QPointer<QWidget> typing = focusWidget();
    if (typing) typing->clearFocus();
    CommandToolbar1->setButtonValue(key, true);
    if (typing && !m_quitting && isVisible()) typing->setFocus(Qt::ShortcutFocusReason);
}

bool SerialKiv::event(QEvent* event) {
    if (event->type() == QEvent::WindowUnblocked) {
        // A modal dialog over the window has closed. Where no window manager gives the
        // activation back (a bare X server), the window would go on taking keys with no
        // cursor shown and its shortcuts off: it takes the activation itself, once the
        // dialog is gone, unless another window has it by then.
        QTimer::singleShot(0, this, [this] {
            const QWindow* active = QGuiApplication::focusWindow();
            if (isVisible() && !isMinimized() && !QApplication::activeModalWidget() &&
                (!active || !active->isVisible()))
                activateWindow();
        });
    }
    return QMainWindow::event(event);
}

void SerialKiv::keyPressEvent(QKeyEvent* event) {
    // A command's key that reached the window as a plain key press, past the control with
    // the focus: its shortcut did not take it because the window was not active.
    const Qt::KeyboardModifiers held =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence pressed(QKeyCombination(held, Qt::Key(event->key())));
    for (const CommandButton& b : CommandButtons()) {
        if (b.shortcut && QKeySequence(QString::fromLatin1(b.shortcut)) == pressed) {
            event->accept();
            runShortcut(QString::fromLatin1(b.key));
            return;
        }
    }
    QMainWindow::keyPressEvent(event);
}

void SerialKiv::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void SerialKiv::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls() &&
        !SerialKivCommands::ConfigFileFromUrls(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SerialKiv::dropEvent(QDropEvent* event) {
    const QString path = SerialKivCommands::ConfigFileFromUrls(event->mimeData()->urls());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The question and the file's errors come after the drop has ended: the program the
    // file came from is not kept waiting behind a modal dialog.
    QTimer::singleShot(0, this, [this, path] { m_commands.OpenFile(path); });
}

void SerialKiv::Start(const QStringList& arguments) {
    const QByteArray geometry = m_settings->value(GeometryKey).toByteArray();
    if (!geometry.isEmpty()) restoreGeometry(geometry);
    m_tamTypes.LoadTamTypes();
    m_commands.Start(arguments);
    // Said once the window shows its configuration, not over half-built panels.
    const QString unread = m_tamTypes.StoreReadError();
    if (!unread.isEmpty())
        m_prompts.message(tr("Warning!"),
                          tr("Cannot read the device types: %1\n\nThe built-in device types are "
                             "used, and the file is left as it is.")
                              .arg(unread),
                          PromptIcon::Exclamation);
}

void SerialKiv::setWindowTitleText(const QString& title) {
    // "[*]" is where the desktop puts the modified mark; one in a file's name is doubled
    // so that it shows as written.
    QString escaped = title;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(escaped + QStringLiteral("[*]"));
}

void SerialKiv::setFileNamePanel(const QString& text) {
    m_panels[FileNameKey]->setText(text);
}

void SerialKiv::setSettingsPanel(const QString& text) {
    m_panels[SettingsKey]->setText(text);
}

void SerialKiv::setButtonEnabled(const QString& key, bool enabled) {
    CommandToolbar1->setButtonEnable(key, enabled);
    // Save is enabled exactly while there are unsaved changes.
    if (key == CommandKey(Command::Save)) setWindowModified(enabled);
}

void SerialKiv::setButtonToolTip(const QString& key, const QString& text) {
    CommandToolbar1->setButtonTooltipText(key, text);
}

void SerialKiv::showOutput(int i) {
    OutputControl1.at(i)->SetIndex(static_cast<int16_t>(i));
}

void SerialKiv::showCodeFindings(const std::vector<CodeFinding>& findings) {
    for (OutputControl* panel : OutputControl1)
        panel->ShowFindings(findings);
}

bool SerialKiv::runSettingsDialog() {
    SettingsForm form(m_store, this);
    m_runDialog(form);
    return form.changedStore();
}

void SerialKiv::runTestConsole() {
    if (m_tools.testConsole) m_tools.testConsole(this);
}

void SerialKiv::runProgrammingDialog() {
    if (m_tools.programmingDialog) m_tools.programmingDialog(this);
}

bool SerialKiv::writeSheet(const QString& path, const QString& shownName, const QDateTime& changed,
                           QString& error) {
    return WriteSheetPdf(BuildConfigSheet(shownName, changed, m_store), path, error);
}

void SerialKiv::runAbout() {
    About about(this);
    m_runDialog(about);
}

void SerialKiv::launchHelp() {
    Launcher launcher(m_prompts, m_opener);
    // Where the desktop cannot show the document, the program's own window does.
    launcher.LaunchDocument(HelpDocument::Locate(QCoreApplication::applicationDirPath()),
                            [this](const QString& path) {
                                return ShowHelpWindow(m_helpWindow, path, m_opener, m_prompts, this);
                            });
}

void SerialKiv::minimise() {
    showMinimized();
}

void SerialKiv::quit() {
    // Exit has asked "Save changes?" already; the close that follows must not ask again.
    m_quitting = true;
    close();
}

void SerialKiv::closeEvent(QCloseEvent* event) {
    // A period typed without Enter is an edit too: end the entry, so the question sees it.
    QWidget* typing = focusWidget();
    if (typing) typing->clearFocus();
    if (m_quitting || m_commands.CloseRequested()) {
        m_quitting = true;
        m_settings->setValue(GeometryKey, saveGeometry());
        event->accept();
    } else {
        event->ignore();
        if (typing) typing->setFocus(Qt::OtherFocusReason);
    }
}

bool SerialKiv::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panels.value(SettingsKey) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_commands.SettingsPanelClicked();
        returnFocus();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

QScrollArea* SerialKiv::outputsArea() const {
    return m_outputsArea;
}
