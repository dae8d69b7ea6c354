#include "app/core/launcher.h"
#include "app/core/recentfiles.h"
#include "app/ui/about.h"
#include "app/ui/byteeditor.h"
#include "app/ui/commandtoolbar.h"
#include "app/ui/outputcontrol.h"
#include "app/ui/serialkiv.h"
#include "app/ui/settingsform.h"
#include "config/configfile.h"
#include "editor/core/bytetext.h"
#include "editor/ui/serialeditor.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "support/fakeopener.h"
#include "support/messages.h"
#include "support/modaldialog.h"
#include "support/scriptedprompts.h"
#include "version.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Runs a modal dialog as the program does, closing it from a timer once it is up.
int execAndClose(QDialog& d) {
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); }, "QDialog");
    return d.exec();
}

// Scripted prompts that, given a window to stand over, first show a modal dialog of their
// own over it and close it again, as the program's message boxes and file dialogs do.
class ModalPrompts : public ScriptedPrompts {
public:
    QWidget* over = nullptr;

    PromptAnswer message(const QString& title, const QString& text, PromptIcon icon, PromptButtons buttons,
                         PromptAnswer defaultButton) override {
        showModal();
        return ScriptedPrompts::message(title, text, icon, buttons, defaultButton);
    }
    QString openFileName(const FileDialogRequest& request) override {
        showModal();
        return ScriptedPrompts::openFileName(request);
    }
    QString saveFileName(const FileDialogRequest& request) override {
        showModal();
        return ScriptedPrompts::saveFileName(request);
    }

private:
    void showModal() {
        if (!over) return;
        QDialog d(over);
        execAndClose(d);
    }
};

// A window over a store, scripted prompts and a device type table of its own. Modal
// dialogs go to onDialog instead of a modal loop.
struct Window {
    QTemporaryDir dir;
    ConfigStore store;
    ModalPrompts prompts;
    MachineStore machine{dir.filePath(QStringLiteral("types.json"))};
    TamTypeTable tamTypes{machine};
    FakeOpener opener;
    QStringList dialogs; // class names of the dialogs run, in order
    // By default every dialog counts as cancelled. The window's runner looks this member up at
    // each call, so a test can replace it at any time after construction.
    std::function<int(QDialog&)> onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    // Kept ahead of window because the constructor passes this member on, after the parameter has
    // been moved into it.
    SerialKiv::ToolDialogs tools;
    SerialKiv window;

    // The user's own settings are never touched: each window has a file of its own.
    explicit Window(const QStringList& arguments = {}, SerialKiv::ToolDialogs toolDialogs = {},
                    const QString& settingsFile = {})
        : tools(std::move(toolDialogs)),
          window(
              store, prompts, tamTypes, opener,
              [this](QDialog& d) {
                  // The meta-object gives the class of the actual dialog, not QDialog, so tests
                  // can compare with names such as "SettingsForm".
                  dialogs << QString::fromLatin1(d.metaObject()->className());
                  return onDialog(d);
              },
              tools,
              std::make_unique<QSettings>(
                  settingsFile.isEmpty() ? dir.filePath(QStringLiteral("settings.conf")) : settingsFile,
                  QSettings::IniFormat)) {
        // The arguments are handled before the window is first shown, so a file named there is
        // already in the panels when a test begins.
        window.Start(arguments);
        window.show();
    }
    // Only builds the name inside this window's folder; the file need not exist, which lets tests
    // use it for files about to be saved.
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    QAbstractButton* button(const char* key) const {
        return window.CommandToolbar1->button(QString::fromLatin1(key));
    }
    bool saveEnabled() const { return window.CommandToolbar1->ButtonEnable(QStringLiteral("SAVE")); }
    // Types into the On code of a panel counted from zero, so panel 3 is the one titled "Output
    // 4". The keys are sent straight to the editor's widget, so it does not need the focus.
    void type(int panel, const QString& text) {
        QTest::keyClicks(window.OutputControl1[panel]->SerialEditorOn->displayImage(), text);
    }
    // Closes the window by its frame; true when the close went through.
    bool closeByFrame() {
        // sendEvent() returns only after the window has handled the event, including any question
        // it asks, so the accepted flag is final here. The event is sent directly and not through
        // QWidget::close(), so tests judge by that flag.
        QCloseEvent event;
        QApplication::sendEvent(&window, &event);
        return event.isAccepted();
    }
};

// The title's text without the place of the modified mark.
QString titleText(const QWidget& window) {
    // Qt reads a single "[*]" as the place of the modified mark and a doubled one as literal text.
    // For a file named "Hall[*]" the title "Hall[*][*][*]" first loses its last three characters,
    // and the remaining pair then becomes one, giving "Hall[*]".
    QString t = window.windowTitle();
    if (t.endsWith(QLatin1String("[*]"))) t.chop(3);
    return t.replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two results also needs a check that there is content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSerialKiv : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void exportedSheetShowsThePanels();
    void focusReturnsToTheCodeEditorAfterACommand_data();
    void focusReturnsToTheCodeEditorAfterACommand();
    void damagedDeviceStoreIsSaidOnce();
    void editThroughAPanelEnablesSave_data();
    void editThroughAPanelEnablesSave();
    void closingByTheFrame_data();
    void closingByTheFrame();
    void exitAsksOnce();
    void everyEditorCommandMarksTheConfiguration_data();
    void everyEditorCommandMarksTheConfiguration();
    void settingsPanelOpensTheDialog();
    void toolDialogsAreMadePerUse();
    void aboutAndHelp();
    void commandLineFileOpens();
    void exportMatchesKivtool();
    void tabOrderWalksThePanels();
    void commandTakesATypedPeriod_data();
    void commandTakesATypedPeriod();
    void findingMarksFollowEdits();
    void shortcutsRunTheButtonsCommands_data();
    void shortcutsRunTheButtonsCommands();
    void shortcutEndsATypedPeriod();
    void shortcutsAfterADialog_data();
    void shortcutsAfterADialog();
    void recentFilesAndLastFolder();
    void recentMenuOpensAFile_data();
    void recentMenuOpensAFile();
    void windowComesBackWhereItWas();
    void droppedFileOpens_data();
    void droppedFileOpens();
    void titleShowsTheModifiedMark();
    void accessibleNames();
    void tabWalksTheToolbarLeftToRight();
};

namespace {
// A configuration file whose first On code is text, written into dir.
QString writeConfig(const QTemporaryDir& dir, const char* name, const char* firstCode) {
    // Everything but the first On code keeps the values of a new ConfigStore. A failed write gives
    // an empty path instead of stopping the test, so the failure shows up in the caller's later
    // comparisons.
    ConfigStore file;
    file.OnMessage[0] = asciiMessage(firstCode);
    const QString path = dir.filePath(QLatin1String(name));
    return WriteConfigFile(path, file).ok() ? path : QString();
}

// Reads the code from the editor and not from the store, so it tells what the panel itself holds
// after a file was opened or a key was pressed.
QString onCode(Window& w, int panel) {
    return ShownMessageText(w.window.OutputControl1[panel]->SerialEditorOn->ReturnCurrentMessage());
}

// A drop of urls on the window, as the desktop delivers it: enter, then drop.
bool drop(QWidget& window, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at(window.width() / 2, window.height() - 10);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // A desktop does not deliver a drop to a window that refused the enter event, so the helper
    // stops here too. A false result therefore means that either step was refused.
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
    QCoreApplication::processEvents(); // the file opens once the drop has ended
    return dropped.isAccepted();
}
} // namespace

// Each shortcut through a real key press, on the window and inside a focused code
// editor, where it is the window's command and not a control character in the code.
void TestSerialKiv::shortcutsRunTheButtonsCommands_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("inEditor");
    QTest::addColumn<QString>("effect");
    const int ctrl = int(Qt::ControlModifier);
    for (bool inEditor : {false, true}) {
        const char* where = inEditor ? "in a code editor" : "on the window";
        QTest::addRow("Ctrl+S %s", where) << int(Qt::Key_S) << ctrl << inEditor << "saved";
        QTest::addRow("Ctrl+Shift+S %s", where)
            << int(Qt::Key_S) << (ctrl | int(Qt::ShiftModifier)) << inEditor << "save dialog";
        QTest::addRow("Ctrl+N %s", where) << int(Qt::Key_N) << ctrl << inEditor << "question";
        QTest::addRow("F1 %s", where) << int(Qt::Key_F1) << 0 << inEditor << "help";
        QTest::addRow("Ctrl+Q %s", where) << int(Qt::Key_Q) << ctrl << inEditor << "closed";
    }
    // Ctrl+O opens from anywhere but a code, where it is the editor's own mode key.
    QTest::addRow("Ctrl+O on the window") << int(Qt::Key_O) << ctrl << false << "open dialog";
    QTest::addRow("Ctrl+O in a code editor") << int(Qt::Key_O) << ctrl << true << "editor's key";
}

void TestSerialKiv::shortcutsRunTheButtonsCommands() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, inEditor);
    QFETCH(QString, effect);
    QTemporaryDir files;
    const QString hall = writeConfig(files, "Hall.TRS", "Hi");
    Window w({hall});
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QWidget* editor = w.window.OutputControl1[2]->SerialEditorOn->displayImage();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("ab"));
    QVERIFY(w.saveEnabled());
    w.prompts.answers = {PromptAnswer::Cancel}; // to "Save changes?"

    QWidget* target = inEditor ? editor : static_cast<QWidget*>(w.window.statusPanel("FILENAME"));
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // The code is as it was typed: no control character went into it.
    QCOMPARE(onCode(w, 2), QStringLiteral("ab"));
    if (effect == QLatin1String("saved")) {
        QVERIFY(w.prompts.shown.empty());
        QVERIFY(!w.saveEnabled());
        ConfigStore read;
        QVERIFY(ReadConfigFile(hall, read).ok());
        QCOMPARE(ShownMessageText(read.OnMessage[2]), QStringLiteral("ab"));
        QCOMPARE(ShownMessageText(read.OnMessage[0]), QStringLiteral("Hi"));
        if (inEditor) QCOMPARE(QApplication::focusWidget(), editor);
    } else if (effect == QLatin1String("save dialog")) {
        QCOMPARE(w.prompts.shown.size(), size_t(1));
        QCOMPARE(w.prompts.shown[0].kind, QStringLiteral("save"));
    } else if (effect == QLatin1String("question")) {
        QCOMPARE(w.prompts.messageTexts(), QStringList{QStringLiteral("Save changes?")});
        QVERIFY(w.saveEnabled()); // Cancel kept the edit
    } else if (effect == QLatin1String("open dialog")) {
        QCOMPARE(w.prompts.messageTexts(), QStringList{QStringLiteral("Save changes?")});
        w.prompts.answers = {PromptAnswer::No};
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.prompts.shown.back().kind, QStringLiteral("open"));
    } else if (effect == QLatin1String("editor's key")) {
        QVERIFY(w.prompts.shown.empty());
        QCOMPARE(QApplication::focusWidget(), editor);
    } else if (effect == QLatin1String("help")) {
        QVERIFY(!w.opener.asked.isEmpty() ||
                w.prompts.messageTexts().contains(QStringLiteral("File not found!")));
    } else if (effect == QLatin1String("closed")) {
        QCOMPARE(w.prompts.messageTexts(), QStringList{QStringLiteral("Save changes?")});
        QVERIFY(w.window.isVisible()); // Cancel: Exit does not go on
        w.prompts.answers = {PromptAnswer::No};
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(!w.window.isVisible());
    }

    // The tool tips name the keys.
    QCOMPARE(w.button("SAVE")->toolTip(), QStringLiteral("Save configuration (Ctrl+S)"));
    QCOMPARE(w.button("SAVEAS")->toolTip(),
             QStringLiteral("Save configuration to different filename (Ctrl+Shift+S)"));
    QCOMPARE(w.button("NEW")->toolTip(), QStringLiteral("Start new configuration (Ctrl+N)"));
    QCOMPARE(w.button("OPEN")->toolTip(),
             QStringLiteral("Open existing configuration (Ctrl+O)\n"
                            "The arrow in its corner, or holding the button, lists the recent files"));
    QCOMPARE(w.button("HELP")->toolTip(), QStringLiteral("Help (F1)"));
    QCOMPARE(w.button("EXITCROSS")->toolTip(), QStringLiteral("Exit (Ctrl+Q)"));
}

// Like the buttons, a shortcut pressed in the period box saves the period typed there.
void TestSerialKiv::shortcutEndsATypedPeriod() {
    Window w;
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    OutputControl* panel = w.window.OutputControl1[0];
    // The second mode button is Pulse, the mode in which the period box is shown and can take
    // typing.
    QTest::mouseClick(panel->OuputOperation[1], Qt::LeftButton);
    QLineEdit* period = panel->Period->textBox();
    period->setFocus();
    // Selecting the old text first makes the typed digits replace it; otherwise they would be
    // added to the digits already there.
    period->selectAll();
    QTest::keyClicks(period, QStringLiteral("42"));
    // The new configuration has no file name yet, so Ctrl+S asks for one and needs this answer.
    w.prompts.fileNames = {w.path("period.TRS")};
    QTest::keyClick(period, Qt::Key_S, Qt::ControlModifier);
    ConfigStore read;
    // The period is checked in the file, not in the store: 42 can be there only if the entry was
    // ended before the file was written.
    QVERIFY(ReadConfigFile(w.path("period.TRS"), read).ok());
    QCOMPARE(read.OutputPeriod[0], int16_t(42));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(period));
}

// After a dialog the keyboard is back in the code editor, and the window's shortcuts are
// its commands there, never a control character typed into the code (Ctrl+Q is DC1). A
// modal dialog hands the window its activation back; after a window that leaves none
// active (as on an X server without a window manager), the keys still reach the editor
// and go on to the window's commands.
void TestSerialKiv::shortcutsAfterADialog_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const int ctrl = int(Qt::ControlModifier);
    for (const char* dialog :
         {"Save As", "Open", "Settings", "About", "Download", "Test", "message box", "another window"}) {
        QTest::addRow("%s, Ctrl+N", dialog) << dialog << int(Qt::Key_N) << ctrl;
        QTest::addRow("%s, Ctrl+S", dialog) << dialog << int(Qt::Key_S) << ctrl;
        QTest::addRow("%s, Ctrl+Shift+S", dialog)
            << dialog << int(Qt::Key_S) << (ctrl | int(Qt::ShiftModifier));
        QTest::addRow("%s, Ctrl+Q", dialog) << dialog << int(Qt::Key_Q) << ctrl;
        QTest::addRow("%s, F1", dialog) << dialog << int(Qt::Key_F1) << 0;
    }
}

void TestSerialKiv::shortcutsAfterADialog() {
    QFETCH(QString, dialog);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QTemporaryDir files;
    ConfigStore alarm;
    alarm.OffMessage[3] = asciiMessage("ALARM");
    const QString opened = files.filePath(QStringLiteral("Opened.TRS"));
    QVERIFY(WriteConfigFile(opened, alarm).ok());
    const QString saved = files.filePath(QStringLiteral("Alarm.TRS"));

    SerialKiv::ToolDialogs tools;
    // Stand-ins for the programming dialog and the test console: modal over the window.
    tools.programmingDialog = tools.testConsole = [](QWidget* parent) {
        QDialog d(parent);
        execAndClose(d);
    };
    Window w({}, tools);
    w.prompts.over = &w.window;
    w.onDialog = execAndClose;
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    SerialEditor* off4 = w.window.OutputControl1[3]->SerialEditorOff;
    QWidget* editor = off4->displayImage();
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClicks(editor, QStringLiteral("ALARM"));
    QVERIFY(w.window.isWindowModified());

    if (dialog == QLatin1String("Save As")) {
        w.prompts.fileNames = {saved};
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        ConfigStore read;
        QVERIFY(ReadConfigFile(saved, read).ok());
        QCOMPARE(read.OffMessage[3].NumberOfBytesInMessage(), int16_t(5));
    } else if (dialog == QLatin1String("Open")) {
        w.prompts.answers = {PromptAnswer::No}; // to "Save changes?"
        w.prompts.fileNames = {opened};
        QTest::mouseClick(w.button("OPEN"), Qt::LeftButton);
        QCOMPARE(titleText(w.window), QStringLiteral("Opened"));
    } else if (dialog == QLatin1String("message box")) {
        w.prompts.answers = {PromptAnswer::Cancel}; // to "Save changes?"
        QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(w.prompts.messageTexts(), QStringList{QStringLiteral("Save changes?")});
    } else if (dialog == QLatin1String("another window")) {
        // A window of its own, such as the help window, that takes the activation and
        // leaves none behind when it closes.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
    } else {
        const QByteArray button = dialog == QLatin1String("Settings") ? "SETTINGS"
                                  : dialog == QLatin1String("About")  ? "ABOUT"
                                  : dialog == QLatin1String("Test")   ? "TEST"
                                                                      : "DOWNLOAD";
        QTest::mouseClick(w.button(button.constData()), Qt::LeftButton);
    }
    QTRY_COMPARE(w.window.focusWidget(), editor);
    if (dialog == QLatin1String("another window"))
        QVERIFY(!w.window.isActiveWindow());
    else
        QTRY_VERIFY(w.window.isActiveWindow());
    QCOMPARE(ShownMessageText(off4->ReturnCurrentMessage()), QStringLiteral("ALARM"));

    const bool modified = w.window.isWindowModified();
    w.prompts.shown.clear();
    w.prompts.answers = {PromptAnswer::Cancel}; // to "Save changes?"
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Nothing reached the code...
    const bool newConfiguration = key == Qt::Key_N && !modified;
    QCOMPARE(ShownMessageText(off4->ReturnCurrentMessage()),
             newConfiguration ? QString() : QStringLiteral("ALARM"));
    QCOMPARE(w.window.isWindowModified(), modified);
    // ... and the command ran.
    QStringList shown;
    for (const ScriptedPrompts::Shown& s : w.prompts.shown)
        shown << (s.kind == QLatin1String("message") ? s.text : s.kind);
    if (key == Qt::Key_N || key == Qt::Key_Q) {
        QCOMPARE(shown, modified ? QStringList{QStringLiteral("Save changes?")} : QStringList());
        QCOMPARE(w.window.isVisible(), key == Qt::Key_N || modified);
        if (newConfiguration) QCOMPARE(titleText(w.window), SerialKivCommands::TitleFor(QString()));
    } else if (key == Qt::Key_S && !(modifiers & Qt::ShiftModifier)) {
        // Save is off while nothing is changed.
        QCOMPARE(shown, modified ? QStringList{QStringLiteral("save")} : QStringList());
    } else if (key == Qt::Key_S) {
        QCOMPARE(shown, QStringList{QStringLiteral("save")});
    } else {
        QVERIFY(!w.opener.asked.isEmpty() || shown == QStringList{QStringLiteral("File not found!")});
    }
}

void TestSerialKiv::recentFilesAndLastFolder() {
    QTemporaryDir files;
    const QString a = writeConfig(files, "A.TRS", "a");
    const QString b = writeConfig(files, "B.TRS", "b");
    Window w;
    QCOMPARE(w.window.recentFiles().files(), QStringList());

    // Opened through the dialog, the newest first; the dialog started in no folder of ours.
    w.prompts.fileNames = {a};
    w.button("OPEN")->click();
    QCOMPARE(w.prompts.shown.back().request.folder, QString());
    w.prompts.fileNames = {b};
    w.button("OPEN")->click();
    QCOMPARE(w.prompts.shown.back().request.folder, files.path());
    // The extra parentheses keep the commas of the braced list from being taken as separators
    // between the macro's arguments.
    QCOMPARE(w.window.recentFiles().files(), (QStringList{b, a}));

    // Saved as a file in another folder: it leads, and the dialogs start there next.
    QVERIFY(QDir(w.dir.path()).mkpath(QStringLiteral("other")));
    const QString c = w.path("other/C.TRS");
    w.prompts.fileNames = {c};
    w.button("SAVEAS")->click();
    QCOMPARE(w.prompts.shown.back().request.folder, files.path());
    QCOMPARE(w.window.recentFiles().files(), (QStringList{c, b, a}));
    // An empty name stands for a cancelled dialog. The request is recorded all the same, which is
    // enough to see the starting folder without opening anything.
    w.prompts.fileNames = {QString()};
    w.button("OPEN")->click();
    QCOMPARE(w.prompts.shown.back().request.folder, QFileInfo(c).absolutePath());

    // Kept in the settings: another window over the same file sees the list.
    w.window.settings().sync();
    // Only the settings file is shared. The second window still has its own folder, store and
    // device types, so the list can have come from nowhere else.
    Window again({}, {}, w.path("settings.conf"));
    QCOMPARE(again.window.recentFiles().files(), (QStringList{c, b, a}));
}

void TestSerialKiv::recentMenuOpensAFile_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<bool>("byArrow");
    QTest::newRow("unmodified") << false << false << false;
    QTest::newRow("modified asks first") << true << false << false;
    QTest::newRow("missing file") << false << true << false;
    QTest::newRow("by the arrow, unmodified") << false << false << true;
    QTest::newRow("by the arrow, modified") << true << false << true;
}

void TestSerialKiv::recentMenuOpensAFile() {
    QFETCH(bool, modified);
    QFETCH(bool, missing);
    QFETCH(bool, byArrow);
    QTemporaryDir files;
    const QString a = writeConfig(files, "A.TRS", "a");
    const QString b = writeConfig(files, "B.TRS", "b");
    Window w;
    w.window.recentFiles().add(b);
    w.window.recentFiles().add(a);
    if (missing) QVERIFY(QFile::remove(b));
    if (modified) w.type(1, QStringLiteral("x"));

    // A click on the arrow in Open's corner, or a right-click on Open, lists the files,
    // newest first.
    QAbstractButton* open = w.button("OPEN");
    if (byArrow) {
        QVERIFY(open->isVisible());
        QTest::mouseClick(open, Qt::LeftButton, {}, CommandToolbar::menuArrowRect(open).center());
    } else {
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), open->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(open, &click);
    }
    QVERIFY(w.prompts.shown.empty()); // the menu, not the Open command
    QMenu* menu = w.window.recentMenu();
    QTRY_VERIFY(menu->isVisible());
    const QList<QAction*> entries = menu->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->data().toString(), a);
    QCOMPARE(entries[1]->data().toString(), b);
    QVERIFY(entries[0]->text().contains(QDir::toNativeSeparators(a)));

    w.prompts.answers = {PromptAnswer::No}; // to "Save changes?"
    entries[1]->trigger();
    menu->hide();
    if (missing) {
        QCOMPARE(w.prompts.shown.size(), size_t(1));
        QCOMPARE(w.prompts.shown[0].title, QStringLiteral("Error!"));
        QCOMPARE(w.window.commands().CurrentFileName(), QString());
        QCOMPARE(w.window.recentFiles().files(), QStringList{a}); // a file that is gone leaves the list
        return;
    }
    QCOMPARE(w.prompts.messageTexts(),
             modified ? QStringList{QStringLiteral("Save changes?")} : QStringList());
    QCOMPARE(w.window.commands().CurrentFileName(), b);
    QCOMPARE(onCode(w, 0), QStringLiteral("b"));
    QCOMPARE(w.window.recentFiles().files(), (QStringList{b, a}));
}

void TestSerialKiv::windowComesBackWhereItWas() {
    QTemporaryDir shared;
    const QString settings = shared.filePath(QStringLiteral("settings.conf"));
    QRect where;
    {
        Window w({}, {}, settings);
        // The size is at least the layout's minimum and differs from the current one by 40 by 30,
        // so it is not forced larger and cannot be mistaken for the size of a first run.
        const QSize size = w.window.minimumSizeHint().expandedTo(w.window.size()) + QSize(40, 30);
        w.window.setGeometry(QRect(QPoint(70, 90), size));
        // The window system may apply a new geometry late. The rectangle is noted only once the
        // size has settled, or a passing value would be compared below.
        QTRY_COMPARE(w.window.geometry().size(), size);
        where = w.window.geometry();
        QVERIFY(w.closeByFrame());
    }
    Window w({}, {}, settings);
    QCOMPARE(w.window.geometry(), where);

    // A first run has nothing to restore: the window keeps the size it asks for.
    Window first;
    // This window has a settings file of its own that did not exist before, so nothing from the
    // two windows above can reach it.
    QVERIFY(first.window.width() >= 760);
}

void TestSerialKiv::droppedFileOpens_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("opens");
    // The two spellings of the extension show that letter case does not matter.
    QTest::newRow("TRS") << "Hall.TRS" << true << false << true;
    QTest::newRow("lower-case trs") << "hall.trs" << true << false << true;
    QTest::newRow("modified asks first") << "Hall.TRS" << true << true << true;
    // The file holds a valid configuration, as in the other rows, so it is the extension alone
    // that gets it refused.
    QTest::newRow("other extension") << "Hall.KEX" << true << false << false;
    QTest::newRow("remote") << "Hall.TRS" << false << false << false;
}

void TestSerialKiv::droppedFileOpens() {
    QFETCH(QString, name);
    QFETCH(bool, local);
    QFETCH(bool, modified);
    QFETCH(bool, opens);
    QTemporaryDir files;
    // The file is written for the remote row as well, but the URL made below does not point to it.
    const QString path = writeConfig(files, name.toLatin1().constData(), "d");
    Window w;
    if (modified) w.type(1, QStringLiteral("x"));
    // Used up only in the row with an edit; in the others no question may be asked, and the answer
    // is left over.
    w.prompts.answers = {PromptAnswer::No};
    const QUrl url = local ? QUrl::fromLocalFile(path) : QUrl(QStringLiteral("https://example.org/Hall.TRS"));
    QCOMPARE(drop(w.window, {url}), opens);
    // A refused drop must leave the window without a file name, not just return false.
    QCOMPARE(w.window.commands().CurrentFileName(), opens ? path : QString());
    QCOMPARE(w.prompts.messageTexts(),
             modified ? QStringList{QStringLiteral("Save changes?")} : QStringList());
    if (opens) QCOMPARE(onCode(w, 0), QStringLiteral("d"));
}

void TestSerialKiv::titleShowsTheModifiedMark() {
    Window w;
    // The placeholder is in the title from the start. What switches the mark is the window's
    // modified flag, so both are checked separately.
    QVERIFY(w.window.windowTitle().endsWith(QLatin1String("[*]")));
    QVERIFY(!w.window.isWindowModified());
    w.type(0, QStringLiteral("a"));
    QVERIFY(w.window.isWindowModified());
    QCOMPARE(titleText(w.window), QStringLiteral("Serial Kiv Editor " SKE_VERSION_STRING));
    // The configuration has no name yet, so SAVE opens the dialog and takes this one, chosen to
    // contain the very text Qt uses as placeholder.
    w.prompts.fileNames = {w.path("Hall[*].TRS")};
    w.button("SAVE")->click();
    QVERIFY(!w.window.isWindowModified());
    // A "[*]" of the file's own name is shown as written, not taken for the mark.
    QCOMPARE(titleText(w.window), QStringLiteral("Hall[*]"));
    w.type(0, QStringLiteral("b"));
    QVERIFY(w.window.isWindowModified());
    w.button("NEW")->click(); // "Save changes?" answered Yes by default: saved, then new
    QVERIFY(!w.window.isWindowModified());
}

void TestSerialKiv::accessibleNames() {
    Window w;
    QStringList names;
    for (const CommandButton& b : CommandButtons()) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w.button(b.key));
        QVERIFY(a);
        QVERIFY2(!a->text(QAccessible::Name).isEmpty(), b.key);
        names << a->text(QAccessible::Name);
    }
    // There is one name per button at this point, so twelve left after removing duplicates means
    // that no two buttons are announced alike.
    names.removeDuplicates();
    QCOMPARE(names.size(), 12);
    QCOMPARE(QAccessible::queryAccessibleInterface(w.button("SAVEAS"))->text(QAccessible::Name),
             QStringLiteral("Save As"));

    // Panel index 4 is spoken as Output 5, since names count from one. Text in the On code and
    // none in the Off code shows that each editor reports its own value.
    w.type(4, QStringLiteral("Go"));
    OutputControl* panel = w.window.OutputControl1[4];
    QAccessibleInterface* on = QAccessible::queryAccessibleInterface(panel->SerialEditorOn->displayImage());
    QAccessibleInterface* off = QAccessible::queryAccessibleInterface(panel->SerialEditorOff->displayImage());
    QVERIFY(on && off);
    QCOMPARE(on->text(QAccessible::Name), QStringLiteral("Output 5 On code"));
    QCOMPARE(off->text(QAccessible::Name), QStringLiteral("Output 5 Off code"));
    QCOMPARE(on->role(), QAccessible::EditableText);
    QCOMPARE(on->text(QAccessible::Value), QStringLiteral("Go"));
    QVERIFY(on->textInterface());
    // Screen readers can also fetch text by range. Asking for zero up to the character count must
    // give the same text as the value.
    QCOMPARE(on->textInterface()->text(0, on->textInterface()->characterCount()), QStringLiteral("Go"));
    QCOMPARE(off->text(QAccessible::Value), QString());
}

void TestSerialKiv::tabWalksTheToolbarLeftToRight() {
    Window w;
    CommandToolbar* bar = w.window.CommandToolbar1;
    QList<QWidget*> seen;
    QWidget* start = w.button("NEW");
    QWidget* at = start;
    // The focus chain is a ring, so the walk ends when it is back at NEW. Only direct children of
    // the toolbar are collected, and the chain also passes through the rest of the window.
    do {
        if (at->parentWidget() == bar && !seen.contains(at)) seen << at;
        at = at->nextInFocusChain();
    } while (at && at != start);
    QStringList keys;
    // Turns the widgets into their keys so that a failure names the buttons. A child of the bar
    // that is not one of the command buttons matches no key and drops out.
    for (QWidget* b : seen)
        for (const CommandButton& c : CommandButtons())
            if (w.button(c.key) == b) keys << QString::fromLatin1(c.key);
    QCOMPARE(keys, (QStringList{"NEW", "OPEN", "SAVE", "SAVEAS", "EXPORT", "SETTINGS", "TEST", "DOWNLOAD",
                                "ABOUT", "HELP", "MIN", "EXITCROSS"}));
    // From the bar's last button the keyboard goes on to the first panel.
    QWidget* next = w.button("EXITCROSS")->nextInFocusChain();
    // The chain also holds widgets where Tab does not stop, such as those without a focus policy
    // or not visible; they are passed over to find the next real stop.
    while (next->focusPolicy() == Qt::NoFocus || !next->isVisible())
        next = next->nextInFocusChain();
    QCOMPARE(next, static_cast<QWidget*>(w.window.OutputControl1[0]->OuputOperation[0]));
}

// Export to a .pdf name: the sheet of the codes the panels show, read back from the PDF.
void TestSerialKiv::exportedSheetShowsThePanels() {
    Window f;
    f.type(0, QStringLiteral("ALARM"));
    const QString pdf = f.dir.filePath(QStringLiteral("site.pdf"));
    f.prompts.fileNames = {pdf};
    QTest::mouseClick(f.button("EXPORT"), Qt::LeftButton);
    QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Successful"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"(not saved)", "ALARM", "41 4C 41 52 4D", "Output 8"})
        QVERIFY2(page.contains(QLatin1String(expected)),
                 qPrintable(QLatin1String(expected) + ("  missing in:\n" + page)));
}

void TestSerialKiv::startState() {
    Window w;
    QCOMPARE(titleText(w.window), QStringLiteral("Serial Kiv Editor " SKE_VERSION_STRING));
    QVERIFY(!w.saveEnabled());
    QCOMPARE(w.window.statusPanel("SETTINGS")->text(),
             QStringLiteral("Kiv settings = 9600, baud, No parity, 8 Bit data, 1 Stop bit"));
    QCOMPARE(w.window.statusPanel("FILENAME")->text(), QString());
    QVERIFY(w.prompts.shown.empty());
    QVERIFY(w.tamTypes.findByReply(TamTypeTable::KivReply) != nullptr); // the table was loaded
    // The device type store is a new file in an empty folder, so this key can be there only
    // because it was written during this start.
    QVERIFY(w.machine.keyExists(QStringLiteral("Software\\Trel\\Tamules\\Types")));

    // Twelve buttons in the order and groups of the command table, each with its picture.
    CommandToolbar* bar = w.window.CommandToolbar1;
    QCOMPARE(bar->buttonCount(), 12);
    for (const CommandButton& b : CommandButtons()) {
        QAbstractButton* button = bar->button(QString::fromLatin1(b.key));
        QVERIFY2(button, b.key);
        QVERIFY(!button->icon().isNull());
        QVERIFY(bar->buttonLeftTwips(QString::fromLatin1(b.key)).has_value());
    }
    QCOMPARE(w.button("SETTINGS")->toolTip(),
             QStringLiteral("Set Kiv serial port settings (9600, No parity, 8 bit data, 1 Stop bit)"));
    // The positions are compared across the groups, so a whole group out of place is noticed even
    // when the buttons within it are in order.
    QVERIFY(*bar->buttonLeftTwips("NEW") < *bar->buttonLeftTwips("SETTINGS"));
    QVERIFY(*bar->buttonLeftTwips("DOWNLOAD") < *bar->buttonLeftTwips("ABOUT"));
    QVERIFY(*bar->buttonLeftTwips("ABOUT") < *bar->buttonLeftTwips("EXITCROSS"));

    // Two by four: panel k in column k mod 2, row k div 2, each showing its output.
    for (int k = 0; k < 8; ++k) {
        OutputControl* panel = w.window.OutputControl1[k];
        QCOMPARE(panel->MainFrame->title(), QStringLiteral("Output %1").arg(k + 1));
        QCOMPARE(panel->index(), int16_t(k));
        QVERIFY(panel->isVisible());
        // Positions are taken in the window's coordinates, so they can be compared whatever
        // widgets lie between a panel and the window.
        const QPoint at = panel->mapTo(&w.window, QPoint(0, 0));
        const QPoint first = w.window.OutputControl1[k % 2]->mapTo(&w.window, QPoint(0, 0));
        QCOMPARE(at.x(), first.x());
        if (k >= 2) QVERIFY(at.y() > w.window.OutputControl1[k - 2]->mapTo(&w.window, QPoint(0, 0)).y());
        if (k % 2) QVERIFY(at.x() > w.window.OutputControl1[k - 1]->mapTo(&w.window, QPoint(0, 0)).x());
        if (k % 2) QCOMPARE(at.y(), w.window.OutputControl1[k - 1]->mapTo(&w.window, QPoint(0, 0)).y());
    }
}

void TestSerialKiv::editThroughAPanelEnablesSave_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("code") << "code";
    QTest::newRow("mode") << "mode";
    QTest::newRow("period") << "period";
}

void TestSerialKiv::editThroughAPanelEnablesSave() {
    QFETCH(QString, edit);
    Window w;
    OutputControl* panel = w.window.OutputControl1[3];
    if (edit == QLatin1String("code")) {
        w.type(3, QStringLiteral("Hi"));
    } else if (edit == QLatin1String("mode")) {
        QTest::mouseClick(panel->OuputOperation[1], Qt::LeftButton);
    } else {
        // A period can be changed only in Pulse mode, and choosing that mode is an edit in itself.
        // Saving in between disables Save again, so that only the click on the up button can
        // enable it afterwards.
        QTest::mouseClick(panel->OuputOperation[1], Qt::LeftButton);
        w.prompts.fileNames = {w.path("first.TRS")};
        w.button("SAVE")->click();
        QVERIFY(!w.saveEnabled());
        QTest::mouseClick(panel->Period->upButton(), Qt::LeftButton);
    }
    QVERIFY(w.store.ConfigChanged);
    QVERIFY(w.saveEnabled());

    // One name, for one dialog: Save As asks even when the configuration already has a file, as it
    // does in the period row.
    w.prompts.fileNames = {w.path("Hall.TRS")};
    w.button("SAVEAS")->click();
    QVERIFY(!w.saveEnabled());
    QVERIFY(!w.store.ConfigChanged);
    QCOMPARE(titleText(w.window), QStringLiteral("Hall"));
    QCOMPARE(w.window.statusPanel("FILENAME")->text(), QStringLiteral("Hall"));

    ConfigStore back;
    // Each row looks for its own edit in the file: two bytes for "Hi", the Pulse mode, and for the
    // period 2, one step up from the starting value of 1.
    QVERIFY(ReadConfigFile(w.path("Hall.TRS"), back).ok());
    if (edit == QLatin1String("code")) QCOMPARE(back.OnMessage[3].NumberOfBytesInMessage(), int16_t(2));
    if (edit != QLatin1String("code")) QVERIFY(back.PulseMode[3]);
    if (edit == QLatin1String("period")) QCOMPARE(back.OutputPeriod[3], int16_t(2));
}

void TestSerialKiv::closingByTheFrame_data() {
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer");     // PromptAnswer to "Save changes?"
    QTest::addColumn<QString>("saveAs"); // the save dialog's answer; empty cancels it
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("questions");
    // Cancel is queued here on purpose. If the window asked although nothing was edited, the
    // answer would keep it open and the row would fail.
    QTest::newRow("nothing edited") << false << int(PromptAnswer::Cancel) << QString() << true << 0;
    QTest::newRow("cancel keeps the window") << true << int(PromptAnswer::Cancel) << QString() << false << 1;
    QTest::newRow("no discards") << true << int(PromptAnswer::No) << QString() << true << 1;
    QTest::newRow("yes saves") << true << int(PromptAnswer::Yes) << QStringLiteral("Kept.TRS") << true << 1;
    // Yes is not enough to close: when the save dialog is then cancelled the edit is still
    // unsaved, so the window has to stay.
    QTest::newRow("yes, save dialog cancelled") << true << int(PromptAnswer::Yes) << QString() << false << 1;
}

void TestSerialKiv::closingByTheFrame() {
    QFETCH(bool, edited);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(int, questions);
    Window w;
    if (edited) w.type(0, QStringLiteral("Z"));
    w.prompts.answers = {PromptAnswer(answer)};
    // Without a queued name the save dialog counts as cancelled, which is what the last row needs.
    if (!saveAs.isEmpty()) w.prompts.fileNames = {w.dir.filePath(saveAs)};

    QCOMPARE(w.closeByFrame(), closes);
    // Counts only this question, so other messages would not disturb the number.
    QCOMPARE(w.prompts.messageTexts().count(QStringLiteral("Save changes?")), questions);
    if (!closes) {
        QVERIFY(w.window.isVisible());
        QVERIFY(w.store.ConfigChanged); // the edit is still offered for saving
        QVERIFY(w.saveEnabled());
    }
    if (!saveAs.isEmpty()) {
        ConfigStore back;
        QVERIFY(ReadConfigFile(w.dir.filePath(saveAs), back).ok());
        // The window closed on the strength of this save, so the typed character must really be in
        // the file.
        QCOMPARE(back.OnMessage[0].ByteValue(0), int16_t('Z'));
    }
}

void TestSerialKiv::exitAsksOnce() {
    Window w;
    w.type(1, QStringLiteral("q"));
    w.prompts.answers = {PromptAnswer::No};
    // Exit also ends in closing the window, and closing asks about changes on its own. A single
    // question in the record shows that the two do not both ask.
    w.button("EXITCROSS")->click();
    QVERIFY(!w.window.isVisible());
    QCOMPARE(w.prompts.messageTexts(), QStringList{QStringLiteral("Save changes?")});

    Window kept;
    kept.type(1, QStringLiteral("q"));
    kept.prompts.answers = {PromptAnswer::Cancel};
    kept.button("EXITCROSS")->click();
    QVERIFY(kept.window.isVisible());
}

// A saved configuration, then one editor command in a code: a command that changed the
// code enables Save and makes Exit ask "Save changes?"; one that changed nothing leaves
// Save disabled and Exit closes without a word.
void TestSerialKiv::everyEditorCommandMarksTheConfiguration_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("modified");
    QTest::newRow("paste into Output 1") << "paste" << true;
    QTest::newRow("cut from Output 2") << "cut" << true;
    QTest::newRow("undo in Output 2") << "undo" << true;
    QTest::newRow("menu Insert Control in Output 1") << "insert control" << true;
    QTest::newRow("Enter in Output 1") << "enter" << false;
    QTest::newRow("a mode key alone in Output 1") << "mode key" << false;
    QTest::newRow("copy from Output 2") << "copy" << false;
}

void TestSerialKiv::everyEditorCommandMarksTheConfiguration() {
    QFETCH(QString, command);
    QFETCH(bool, modified);
    Window w;
    QWidget* first = w.window.OutputControl1[0]->SerialEditorOn->displayImage();
    SerialEditor* second = w.window.OutputControl1[1]->SerialEditorOn;
    // Type a code in Output 2, select it and copy it, then save.
    w.type(1, QStringLiteral("Hi"));
    // Home and then Shift+End select the whole code, and Ctrl+C puts it on the clipboard for the
    // paste row. Copy and cut rely on the selection still being there after the save.
    QTest::keyClick(second->displayImage(), Qt::Key_Home);
    QTest::keyClick(second->displayImage(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(second->displayImage(), Qt::Key_C, Qt::ControlModifier);
    w.prompts.fileNames = {w.path("walk.TRS")};
    w.button("SAVEAS")->click();
    // Every row starts from a saved state, so whatever enables Save later comes from the one
    // command under test.
    QVERIFY(!w.saveEnabled());

    if (command == QLatin1String("paste")) {
        QTest::keyClick(first, Qt::Key_V, Qt::ControlModifier);
    } else if (command == QLatin1String("cut")) {
        QTest::keyClick(second->displayImage(), Qt::Key_X, Qt::ControlModifier);
    } else if (command == QLatin1String("undo")) {
        // Undo takes back typing that is already in the saved file, so the code then differs from
        // the file and counts as changed.
        QTest::keyClick(second->displayImage(), Qt::Key_Z, Qt::ControlModifier);
    } else if (command == QLatin1String("insert control")) {
        QMenu* menu = w.window.OutputControl1[0]->SerialEditorOn->hiddenMenu();
        // The submenu is found by its object name, so its place in the menu may change without
        // breaking the test.
        QMenu* controls = menu->findChild<QMenu*>(QStringLiteral("MenuControlChar"));
        QVERIFY(controls);
        controls->actions().at(13)->trigger();
    } else if (command == QLatin1String("enter")) {
        QTest::keyClick(first, Qt::Key_Return);
    } else if (command == QLatin1String("mode key")) {
        QTest::keyClick(first, Qt::Key_H, Qt::ControlModifier);
    } else if (command == QLatin1String("copy")) {
        QTest::keyClick(second->displayImage(), Qt::Key_C, Qt::ControlModifier);
    } else {
        // Catches a row added to the table without a branch here, which would otherwise pass as a
        // command that changes nothing.
        QFAIL("unknown command");
    }
    QCOMPARE(w.saveEnabled(), modified);
    QCOMPARE(w.store.ConfigChanged, modified);

    w.prompts.answers = {PromptAnswer::Cancel};
    w.button("EXITCROSS")->click();
    QCOMPARE(w.prompts.messageTexts().count(QStringLiteral("Save changes?")), modified ? 1 : 0);
    QCOMPARE(w.window.isVisible(), modified); // Cancel keeps an edited window open
}

void TestSerialKiv::settingsPanelOpensTheDialog() {
    Window w;
    // Runs in place of the modal loop and works the form as a user would. Any dialog of another
    // class is rejected, which leaves the store unchanged and makes the checks below fail.
    w.onDialog = [](QDialog& d) {
        auto* form = qobject_cast<SettingsForm*>(&d);
        if (!form) return int(QDialog::Rejected);
        // The row numbers become the indexes in the store: row 1 of each list gives BaudIndex 1
        // and ParityIndex 1, shown as 2400 baud and Even parity.
        form->BaudrateList->setCurrentRow(1);
        form->ParityList->setCurrentRow(1);
        form->Done->click();
        // Clicking Done has already ended the dialog, and its result is handed back as exec()
        // would have done.
        return d.result();
    };
    QTest::mouseClick(w.window.statusPanel("SETTINGS"), Qt::LeftButton);
    QCOMPARE(w.dialogs, QStringList{QStringLiteral("SettingsForm")});
    QCOMPARE(w.store.BaudIndex, int16_t(1));
    QCOMPARE(w.store.ParityIndex, int16_t(1));
    QCOMPARE(w.window.statusPanel("SETTINGS")->text(),
             QStringLiteral("Kiv settings = 2400, baud, Even parity, 8 Bit data, 1 Stop bit"));
    QCOMPARE(
        w.button("SETTINGS")->toolTip(),
        QStringLiteral("Set Kiv serial port settings (2400, baud, Even parity, 8 Bit data, 1 Stop bit)"));
    QVERIFY(w.store.ConfigChanged);
    QVERIFY(w.saveEnabled());

    // A click on the file-name panel opens nothing; the SETTINGS button opens a fresh dialog.
    QTest::mouseClick(w.window.statusPanel("FILENAME"), Qt::LeftButton);
    QCOMPARE(w.dialogs.size(), 1);
    // The form is looked at only while the callback runs, so the row is copied out. It starts at
    // -1, which would remain if no settings form came up.
    int shownRow = -1;
    w.onDialog = [&shownRow](QDialog& d) {
        if (auto* form = qobject_cast<SettingsForm*>(&d)) shownRow = form->BaudrateList->currentRow();
        return int(QDialog::Rejected);
    };
    w.button("SETTINGS")->click();
    QCOMPARE(w.dialogs.size(), 2);
    // The new dialog begins with the value stored by the first one, not with the default.
    QCOMPARE(shownRow, 1);
}

void TestSerialKiv::toolDialogsAreMadePerUse() {
    {
        Window bare;
        // Without their dialogs plugged in, TEST and DOWNLOAD do nothing.
        bare.button("TEST")->click();
        bare.button("DOWNLOAD")->click();
        QVERIFY(bare.dialogs.isEmpty());
        QVERIFY(bare.prompts.shown.empty());
    }

    QList<QWidget*> made;
    SerialEditorData seenByTest;
    uint8_t imageCount = 0xEE;
    const ConfigStore* store = nullptr; // the window's, once it is made
    SerialKiv::ToolDialogs tools;
    tools.testConsole = [&](QWidget* parent) {
        seenByTest.SetAllDataTo(store->OnMessage[2]); // the panel wrote the typed code there
        made << parent;
    };
    tools.programmingDialog = [&](QWidget* parent) {
        imageCount = store->ConfigImage[16 + 15 * 2]; // the image was built first
        made << parent;
    };
    Window w({}, tools);
    store = &w.store;
    w.type(2, QStringLiteral("abc"));
    w.button("TEST")->click();
    w.button("TEST")->click();
    w.button("DOWNLOAD")->click();
    QCOMPARE(made, (QList<QWidget*>{&w.window, &w.window, &w.window}));
    QCOMPARE(seenByTest.NumberOfBytesInMessage(), int16_t(3));
    QCOMPARE(imageCount, uint8_t(3));

    // An image that cannot be built stops DOWNLOAD before the dialog, with the reason.
    w.store.OutputPeriod[5] = 300;
    w.button("DOWNLOAD")->click();
    QCOMPARE(made.size(), 3);
    QCOMPARE(w.prompts.shown.size(), size_t(1));
    QCOMPARE(w.prompts.shown[0].title, QStringLiteral("Error!"));
}

// A device type store that cannot be read: one warning naming it at start-up, the
// built-in types for the run, and the file as it was.
void TestSerialKiv::damagedDeviceStoreIsSaidOnce() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("types.json"));
    const QByteArray text = "{\"keys\": {\"Software\\\\Trel\\\\Tamules\\\\Types\": {\"Version\": 8},}}";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    // The parts are put together by hand, since Window makes its own device type path and this
    // test needs the damaged file in place before the store is opened.
    ConfigStore store;
    ScriptedPrompts prompts;
    MachineStore machine(path);
    TamTypeTable tamTypes(machine);
    FakeOpener opener;
    SerialKiv window(
        store, prompts, tamTypes, opener, [](QDialog&) { return int(QDialog::Rejected); }, {},
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.conf")), QSettings::IniFormat));
    window.Start({});
    QCOMPARE(prompts.shown.size(), size_t(1));
    QCOMPARE(prompts.shown[0].title, QStringLiteral("Warning!"));
    QCOMPARE(prompts.shown[0].icon, PromptIcon::Exclamation);
    // Only the start of the message is compared, up to the line number; the wording after it is
    // left open.
    QVERIFY2(prompts.shown[0].text.startsWith(QStringLiteral("Cannot read the device types: ") + path +
                                              QStringLiteral(": line 1: ")),
             qPrintable(prompts.shown[0].text));
    QVERIFY(tamTypes.findByReply(TamTypeTable::KivReply));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The same bytes as before show that the run with the built-in types did not write them over
    // the damaged file.
    QCOMPARE(f.readAll(), text);
}

void TestSerialKiv::aboutAndHelp() {
    Window w;
    QString version;
    // The version is read while the dialog is at hand, since nothing here holds on to it after the
    // callback returns.
    w.onDialog = [&](QDialog& d) {
        if (auto* about = qobject_cast<About*>(&d)) version = about->Version->text();
        return int(QDialog::Accepted);
    };
    w.button("ABOUT")->click();
    QCOMPARE(w.dialogs, QStringList{QStringLiteral("About")});
    QCOMPARE(version, QStringLiteral("Version " SKE_VERSION_STRING));

    // Help hands the help document to the desktop, or says it is missing; nothing else.
    w.button("HELP")->click();
    if (w.opener.opened.isEmpty()) {
        QCOMPARE(w.prompts.messageTexts(), QStringList{QStringLiteral("File not found!")});
    } else {
        QCOMPARE(w.opener.opened.size(), 1);
        QVERIFY(w.opener.opened[0].toLocalFile().endsWith(QStringLiteral("Serial Kiv Editor.html")));
        QVERIFY(w.prompts.shown.empty());
    }
}

void TestSerialKiv::commandLineFileOpens() {
    QTemporaryDir dir;
    ConfigStore file;
    // The second argument is given to every listed byte as its type and comes back through
    // ByteType() below, so opening must keep how a byte is shown as well as its value.
    file.OnMessage[0] = code({0x41, 0x42}, 2);
    file.OffMessage[0] = code({7});
    file.PulseMode[0] = true;
    file.OutputPeriod[0] = 30;
    file.OnMessage[5] = code({1, 2, 3}, 1);
    file.BaudIndex = 6;
    file.ParityIndex = 2;
    const QString path = dir.filePath(QStringLiteral("My Configs/Hall.TRS"));
    // The folder has to be made first, because opening a file for writing does not create it.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("My Configs")));
    QVERIFY(WriteConfigFile(path, file).ok());

    // The name with a blank, in one pair of quotes split over two arguments.
    const QStringList arguments = (QLatin1Char('"') + path + QLatin1Char('"')).split(QLatin1Char(' '));
    QCOMPARE(arguments.size(), 2);
    Window w(arguments);
    QVERIFY(w.prompts.shown.empty());
    QCOMPARE(titleText(w.window), QStringLiteral("Hall"));
    QCOMPARE(w.window.commands().CurrentFileName(), path);
    OutputControl* first = w.window.OutputControl1[0];
    // Pulse mode read from the file must also rearrange the panel: the Off code disappears and the
    // period box takes its place, showing 30.
    QVERIFY(first->OuputOperation[1]->isChecked());
    QVERIFY(!first->SerialEditorOff->isVisible());
    QVERIFY(first->Period->isVisible());
    QCOMPARE(first->Period->return_value(), int16_t(30));
    QCOMPARE(first->SerialEditorOn->ReturnCurrentMessage().NumberOfBytesInMessage(), int16_t(2));
    QCOMPARE(first->SerialEditorOn->ReturnCurrentMessage().ByteType(0), int16_t(2));
    QCOMPARE(w.window.OutputControl1[5]->SerialEditorOn->ReturnCurrentMessage().ByteValue(2), int16_t(3));
    QCOMPARE(w.window.statusPanel("SETTINGS")->text(),
             QStringLiteral("Kiv settings = 38400, baud, Odd parity, 8 Bit data, 1 Stop bit"));
    // Filling the panels from a file changes many controls, but none of that may count as an edit
    // by the user.
    QVERIFY(!w.saveEnabled());
}

void TestSerialKiv::exportMatchesKivtool() {
    Window w;
    w.type(0, QStringLiteral("ON1"));
    QTest::mouseClick(w.window.OutputControl1[2]->OuputOperation[1], Qt::LeftButton);
    QTest::mouseClick(w.window.OutputControl1[2]->Period->upButton(), Qt::LeftButton);
    w.type(7, QStringLiteral("12345678901234"));
    w.store.BaudIndex = 4;
    w.store.ParityIndex = 2;

    w.prompts.fileNames = {w.path("Hall.TRS"), w.path("Hall.KEX")};
    w.button("SAVE")->click();
    w.button("EXPORT")->click();
    QCOMPARE(w.prompts.shown.size(), size_t(3)); // save dialog, export dialog, success
    QCOMPARE(w.prompts.shown[1].request.initialName, w.path("Hall.KEX"));
    QCOMPARE(w.prompts.shown[1].request.filter,
             QStringLiteral("Tamule Export File (*.KEX)| *.KEX|Configuration sheet (*.pdf)| *.pdf"));
    QCOMPARE(w.prompts.shown[2].text, w.path("Hall.KEX") + QStringLiteral(" has been successfully exported"));
    QCOMPARE(w.window.commands().CurrentFileName(), w.path("Hall.TRS"));

#ifndef SKE_KIVTOOL
    QSKIP("kivtool is not built here");
#else
    QProcess kivtool;
    kivtool.start(QStringLiteral(SKE_KIVTOOL),
                  {QStringLiteral("export"), w.path("Hall.TRS"), w.path("tool.KEX")});
    QVERIFY(kivtool.waitForFinished(30000));
    QCOMPARE(kivtool.exitCode(), 0);
    const QByteArray ours = readAll(w.path("Hall.KEX"));
    QCOMPARE(ours.size(), readAll(w.path("tool.KEX")).size());
    QVERIFY(ours == readAll(w.path("tool.KEX")));
    QVERIFY(ours.contains(QByteArray("12345678901234")));
#endif
}

// Panel by panel in output order; in each: mode, period, On code, Off code.
void TestSerialKiv::tabOrderWalksThePanels() {
    Window w;
    QList<QWidget*> expected;
    for (OutputControl* panel : w.window.OutputControl1)
        expected << panel->OuputOperation[0] << panel->OuputOperation[1]
                 << static_cast<QWidget*>(panel->Period->textBox()) << panel->SerialEditorOn->displayImage()
                 << panel->SerialEditorOff->displayImage();
    QList<QWidget*> seen;
    QWidget* start = expected.first();
    QWidget* at = start;
    // Walks the ring of focusable and other widgets once and keeps those on the list in the order
    // met. The chain includes hidden widgets, so the period boxes count even in panels that do not
    // show them.
    do {
        if (expected.contains(at) && !seen.contains(at)) seen << at;
        at = at->nextInFocusChain();
    } while (at && at != start);
    QCOMPARE(seen, expected);
}

// A period typed but not yet ended by Enter belongs to the configuration a command
// saves or sends, and to the question before closing: the command ends the entry first.
void TestSerialKiv::commandTakesATypedPeriod_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Save As button") << QStringLiteral("SAVEAS");
    QTest::newRow("settings panel") << QStringLiteral("panel");
    QTest::newRow("window frame") << QStringLiteral("frame");
}

void TestSerialKiv::commandTakesATypedPeriod() {
    QFETCH(QString, how);
    Window w;
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    OutputControl* panel = w.window.OutputControl1[0];
    QTest::mouseClick(panel->OuputOperation[1], Qt::LeftButton);
    // Choosing Pulse has set the flag. It is cleared by hand so that only the typed period can set
    // it again.
    w.store.ConfigChanged = false;
    QLineEdit* period = panel->Period->textBox();
    period->setFocus();
    period->selectAll();
    QTest::keyClicks(period, QStringLiteral("20"));
    // The store still has the old value, which proves that the entry is open when the command
    // arrives.
    QCOMPARE(w.store.OutputPeriod[0], int16_t(1)); // not ended yet

    if (how == QLatin1String("SAVEAS")) {
        w.prompts.fileNames = {w.path("typed.TRS")};
        QTest::mouseClick(w.button("SAVEAS"), Qt::LeftButton);
        // The fourth line of the file, index 3, holds the period of Output 1. Lines end in
        // carriage return and line feed, so splitting at the line feed leaves the carriage return
        // on the value.
        QCOMPARE(readAll(w.path("typed.TRS")).split('\n').value(3), QByteArray("20\r"));
        QVERIFY(!w.store.ConfigChanged); // the entry ended before the save
    } else if (how == QLatin1String("panel")) {
        QTest::mouseClick(w.window.statusPanel("SETTINGS"), Qt::LeftButton);
        QCOMPARE(w.dialogs, QStringList{QStringLiteral("SettingsForm")});
        QVERIFY(w.store.ConfigChanged);
    } else {
        w.prompts.answers = {PromptAnswer::Cancel};
        QVERIFY(!w.closeByFrame());
        // The flag was cleared before typing, so the question can appear only if the entry was
        // ended before the window looked for changes.
        QCOMPARE(w.prompts.messageTexts(), QStringList{QStringLiteral("Save changes?")});
        QCOMPARE(QApplication::focusWidget(), period); // the window stays as it was
    }
    QCOMPARE(w.store.OutputPeriod[0], int16_t(20));
    // Ending the entry also rewrites the box with three digits, so the typed "20" now reads "020".
    QCOMPARE(period->text(), QStringLiteral("020"));
}

// The marks follow every edit at once: codes typed, a mode changed, a new configuration.
// Each sits beside the code its finding is about.
void TestSerialKiv::findingMarksFollowEdits() {
    Window w;
    OutputControl* one = w.window.OutputControl1[0];
    auto onMark = [&](int panel) { return w.window.OutputControl1[panel]->OnFindingMark; };
    auto offMark = [&](int panel) { return w.window.OutputControl1[panel]->OffFindingMark; };
    // QPixmap has no comparison of its own, so both pictures are turned into images and compared
    // by their pixels. A hidden mark never counts as shown.
    auto shows = [&](QLabel* mark, FindingLevel level) {
        return mark->isVisible() && mark->pixmap().toImage() == one->FindingMarkPixmap(level).toImage();
    };
    QVERIFY(!onMark(0)->isVisible());
    QVERIFY(!offMark(0)->isVisible());

    // An On code without an Off code: the finding is about the missing Off code, so the mark
    // appears on that side and the On side stays empty.
    w.type(0, QStringLiteral("AB"));
    QVERIFY(shows(offMark(0), FindingLevel::Warning));
    QVERIFY(!onMark(0)->isVisible());
    QCOMPARE(offMark(0)->toolTip(),
             QStringLiteral("Warning: Output 1 has no Off code, so once switched on it stays on."));

    // The same On and Off codes: an error, beside the Off code, which never works.
    QTest::keyClicks(one->SerialEditorOff->displayImage(), QStringLiteral("AB"));
    QVERIFY(shows(offMark(0), FindingLevel::Error));
    QVERIFY(!onMark(0)->isVisible());
    QCOMPARE(offMark(0)->toolTip(),
             QStringLiteral("Error: Output 1's On and Off codes are the same, so the Kiv always "
                            "switches it on and the Off code never works."));

    // The Off code grows from "AB" to "ABC". It is no longer equal to the On code "AB" but still
    // begins with it, so the error drops to a warning.
    QTest::keyClicks(one->SerialEditorOff->displayImage(), QStringLiteral("C"));
    QVERIFY(shows(offMark(0), FindingLevel::Warning));
    QCOMPARE(offMark(0)->toolTip(),
             QStringLiteral("Warning: Sending Output 1's Off code also switches Output 1 on, because "
                            "the Kiv sees Output 1's On code inside it."));

    // Another panel's code joins in: both panels show the finding, each beside its own code.
    w.type(1, QStringLiteral("AB"));
    QVERIFY(shows(onMark(1), FindingLevel::Warning));
    QVERIFY(onMark(1)->toolTip().contains(
        QStringLiteral("Warning: Output 1's On code is the same as Output 2's On code")));
    QVERIFY(shows(onMark(0), FindingLevel::Warning));
    QVERIFY(onMark(0)->toolTip().contains(
        QStringLiteral("Warning: Output 1's On code is the same as Output 2's On code")));
    // The Off code of Output 1 has a finding of its own, and the one about the two On codes must
    // not be repeated there.
    QVERIFY(!offMark(0)->toolTip().contains(QStringLiteral("Output 1's On code is the same")));

    // Pulse: the Off code is hidden and no longer reaches the Kiv; what is said of it shows
    // beside the On code.
    one->OuputOperation[1]->click();
    QVERIFY(!offMark(0)->isVisible());
    QVERIFY(onMark(0)->toolTip().contains(
        QStringLiteral("Warning: Output 1 is a Pulse output, so its Off code is not sent to the Kiv.")));
    // The earlier warning about sending the Off code must be gone, and not merely moved, since a
    // Pulse output does not send it.
    QVERIFY(!onMark(0)->toolTip().contains(QStringLiteral("Off code also switches")));

    // The typed codes are unsaved, so NEW asks first; No lets it clear the panels.
    w.prompts.answers = {PromptAnswer::No};
    w.button("NEW")->click();
    for (int panel : {0, 1}) {
        QVERIFY(!onMark(panel)->isVisible());
        QVERIFY(!offMark(panel)->isVisible());
        // The texts must go along with the pictures, so that no old finding is left behind in a
        // tool tip.
        QVERIFY(onMark(panel)->toolTip().isEmpty());
    }
}

void TestSerialKiv::focusReturnsToTheCodeEditorAfterACommand_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("byStatusPanel");
    QTest::newRow("About") << QStringLiteral("ABOUT") << false;
    QTest::newRow("Settings") << QStringLiteral("SETTINGS") << false;
    QTest::newRow("Settings panel") << QStringLiteral("SETTINGS") << true;
    QTest::newRow("Open, cancelled") << QStringLiteral("OPEN") << false;
    QTest::newRow("New") << QStringLiteral("NEW") << false;
}

void TestSerialKiv::focusReturnsToTheCodeEditorAfterACommand() {
    QFETCH(QString, key);
    QFETCH(bool, byStatusPanel);
    Window w;
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QWidget* editor = w.window.OutputControl1[5]->SerialEditorOff->displayImage();
    editor->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), editor);
    // A click, as the mouse gives it: the button (or the panel) takes the focus first.
    QWidget* clicked = byStatusPanel ? static_cast<QWidget*>(w.window.statusPanel("SETTINGS"))
                                     : static_cast<QWidget*>(w.button(key.toLatin1().constData()));
    QTest::mouseClick(clicked, Qt::LeftButton);
    // ABOUT and SETTINGS each run one dialog, which the default callback rejects. The count shows
    // that the command really ran and the focus did not simply stay where it was.
    QCOMPARE(w.dialogs.size(), (key == QLatin1String("ABOUT") || key == QLatin1String("SETTINGS")) ? 1 : 0);
    if (key == QLatin1String("OPEN"))
        QCOMPARE(w.prompts.shown.size(), size_t(1)); // the file dialog, cancelled
    // The focus may come back only after further events, so the check is repeated until it holds
    // or times out.
    QTRY_COMPARE(QApplication::focusWidget(), editor);

    // From the keyboard too, and to whichever control of a panel had the focus.
    QWidget* period = w.window.OutputControl1[1]->Period->textBox();
    // Pulse mode is chosen first because the period box has to be visible before it can take the
    // focus.
    w.window.OutputControl1[1]->OuputOperation[1]->click();
    period->setFocus(Qt::TabFocusReason);
    QWidget* about = w.button("ABOUT");
    about->setFocus(Qt::TabFocusReason);
    // Space presses the button that has the focus, so the command starts with the focus already
    // away from the period box, just as after a mouse click.
    QTest::keyClick(about, Qt::Key_Space);
    QTRY_COMPARE(QApplication::focusWidget(), period);
}

// Makes a QApplication, which the widgets need, and runs the slots. The moc file is included below
// because a class with Q_OBJECT that is defined in a source file needs its generated code in the
// same unit.
QTEST_MAIN(TestSerialKiv)
#include "tst_serialkiv.moc"
