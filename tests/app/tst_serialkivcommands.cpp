#include "app/core/serialkivcommands.h"
#include "config/configfile.h"
#include "support/fulldisk.h"
#include "support/scriptedprompts.h"
#include "version.h"

#include <QtTest>

#include <new>

namespace {

// Records what the commands did to the window.
class RecordingView : public MainWindowView {
public:
    // The view must be given the same store as the commands under test, since it copies codes into
    // and out of that store.
    explicit RecordingView(ConfigStore& store) : store(store) {}

    ConfigStore& store;
    QString title, fileNamePanel, settingsPanel;
    QMap<QString, bool> enabled;
    QMap<QString, QString> toolTips;
    QStringList calls;
    bool settingsChange = false;
    int aboutThrows = 0;                      // 1 std::bad_alloc, 2 something not an exception
    std::function<void()> reportWhileFilling; // a panel that reports an edit as it is filled
    // What each panel's On editor holds. A panel writes each edit into the store as it makes
    // it (panelEdit); the commands never read this.
    std::array<SerialEditorData, 8> panelOn{};
    std::vector<CodeFinding> findings; // the last the checker showed

    void setWindowTitleText(const QString& t) override { title = t; }
    void setFileNamePanel(const QString& t) override { fileNamePanel = t; }
    void setSettingsPanel(const QString& t) override { settingsPanel = t; }
    void setButtonEnabled(const QString& key, bool e) override { enabled[key] = e; }
    void setButtonToolTip(const QString& key, const QString& t) override { toolTips[key] = t; }
    void showOutput(int i) override {
        panelOn[i] = store.OnMessage[i];
        calls << QStringLiteral("show %1").arg(i);
        if (reportWhileFilling) reportWhileFilling();
    }
    void showCodeFindings(const std::vector<CodeFinding>& shown) override { findings = shown; }
    bool runSettingsDialog() override {
        calls << "settings";
        if (settingsChange) {
            store.BaudIndex = 1;
            store.ParityIndex = 1;
            store.ConfigChanged = true;
        }
        return settingsChange;
    }
    void runTestConsole() override { calls << "test"; }
    void runProgrammingDialog() override { calls << "download"; }
    void runAbout() override {
        calls << "about";
        if (aboutThrows == 1) throw std::bad_alloc();
        if (aboutThrows == 2) throw 42;
    }
    void launchHelp() override { calls << "help"; }
    void minimise() override { calls << "min"; }
    void quit() override { calls << "quit"; }
    QString sheetError; // what writeSheet answers; empty: it writes
    bool writeSheet(const QString& path, const QString& shownName, const QDateTime& changed,
                    QString& error) override {
        calls << QStringLiteral("sheet %1 %2 %3")
                     .arg(QFileInfo(path).fileName(), shownName, changed.isValid() ? "dated" : "undated");
        error = sheetError;
        return error.isEmpty();
    }

    void typeInto(int i, int16_t value) {
        SerialEditorData typed;
        typed.setNumberOfBytesInMessage(1);
        typed.setByteValue(0, value);
        panelEdit(i, typed);
    }
    // Panel i's On editor now holds code, and the store has it.
    void panelEdit(int i, const SerialEditorData& code) {
        panelOn[i].SetAllDataTo(code);
        store.OnMessage[i].SetAllDataTo(code);
    }
};

// Members are built in the order declared, so store, prompts and view must stay above commands,
// whose constructor is given all three.
struct Fixture {
    ConfigStore store;
    ScriptedPrompts prompts;
    RecordingView view{store};
    SerialKivCommands commands{store, prompts, view};
    QTemporaryDir dir;

    // Starts with no command line file, so a test begins with the panels already shown and an
    // empty current file name. A test that needs other arguments has to build the parts itself.
    Fixture() { commands.Start({}); }
    // A user edit in panel i, as the panel reports it.
    void edit(int i, int16_t value) {
        view.typeInto(i, value);
        commands.OutputEdited();
    }
    // Names a file in this fixture's own temporary folder, which QTemporaryDir removes at the end,
    // so tests cannot see each other's files.
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

// QVERIFY returns from the function it stands in, so a failed open marks the test as failed but
// the calling test runs on. The file is flushed and closed when f goes out of scope.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file, so a caller that
// needs the difference must check for emptiness itself.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A configuration file whose Output 1 On code is the given line.
QByteArray fileWithFirstCode(const QByteArray& codeLine) {
    // Starts from the text of a default store and swaps only the second line. If the first line
    // has 15 characters, its line end is at 15 and start is 17; the old code runs from there to
    // the next "\r\n", which is kept.
    QByteArray text = ConfigFileText(ConfigStore());
    const int start = int(text.indexOf("\r\n")) + 2;
    return text.left(start) + codeLine + text.mid(text.indexOf("\r\n", start));
}

// A code line of n letters A, B, C...; 15 is a count the editor never makes, but a
// hand-edited file can hold.
QByteArray letters(int n) {
    // The count comes first, then three zero fields, then each byte followed by a zero: letters(2)
    // gives "2,0,0,0,65,0,66,0,". With 14 letters the last byte is 65 + 13 = 78.
    QByteArray line = QByteArray::number(n) + ",0,0,0,";
    for (int k = 0; k < n; ++k)
        line += QByteArray::number(65 + k) + ",0,";
    return line;
}

// Joined by the compiler, so SKE_VERSION_STRING has to be a string literal. This is the title
// whenever there is no current file.
const QString startTitle = QStringLiteral("Serial Kiv Editor " SKE_VERSION_STRING);

} // namespace

class TestSerialKivCommands : public QObject {
    Q_OBJECT
private slots:
    void startState() {
        Fixture f;
        QCOMPARE(f.view.title, startTitle);
        QCOMPARE(f.view.fileNamePanel, QString());
        // The fallback is true, so the check fails if Start never set the button at all, not only
        // if it enabled it.
        QCOMPARE(f.view.enabled.value("SAVE", true), false);
        QCOMPARE(f.view.settingsPanel,
                 QStringLiteral("Kiv settings = 9600, baud, No parity, 8 Bit data, 1 Stop bit"));
        QCOMPARE(f.view.toolTips.value("SETTINGS"),
                 QStringLiteral("Set Kiv serial port settings (9600, No parity, 8 bit data, 1 Stop bit)"));
        QCOMPARE(f.view.calls.filter("show").size(), 8);
        // Starting without a file must not raise any message or dialog.
        QVERIFY(f.prompts.shown.empty());
    }

    void editEnablesSaveAndSavingDisablesIt() {
        Fixture f;
        f.edit(2, 65);
        QVERIFY(f.store.ConfigChanged);
        QVERIFY(f.view.enabled["SAVE"]);
        QCOMPARE(f.store.OnMessage[2].ByteValue(0), int16_t(65)); // in the store at once

        f.prompts.fileNames = {f.path("Hall.TRS")};
        f.commands.ButtonClick("SAVE"); // no file yet: the dialog is shown
        QCOMPARE(f.prompts.shown.size(), size_t(1));
        QCOMPARE(f.prompts.shown[0].kind, QStringLiteral("save"));
        QCOMPARE(f.prompts.shown[0].request.filter,
                 QStringLiteral("Trel Serial Kiv configuration File (*.TRS)|*.TRS"));
        QVERIFY(f.prompts.shown[0].request.overwritePrompt);
        QVERIFY(!f.store.ConfigChanged);
        QVERIFY(!f.view.enabled["SAVE"]);
        QCOMPARE(f.view.title, QStringLiteral("Hall"));
        QCOMPARE(f.view.fileNamePanel, QStringLiteral("Hall"));
        QCOMPARE(f.commands.CurrentFileName(), f.path("Hall.TRS"));

        ConfigStore back;
        QVERIFY(ReadConfigFile(f.path("Hall.TRS"), back).ok());
        QCOMPARE(back.OnMessage[2].ByteValue(0), int16_t(65));

        f.edit(2, 66);
        f.commands.ButtonClick("SAVE"); // with a file: no dialog
        QCOMPARE(f.prompts.shown.size(), size_t(1));
        f.commands.ButtonClick("SAVEAS"); // always a dialog; cancelled here
        QCOMPARE(f.prompts.shown.size(), size_t(2));
        QCOMPARE(f.commands.CurrentFileName(), f.path("Hall.TRS"));
    }

    // NEW, OPEN and EXITCROSS with unsaved edits, against each answer.
    void questionBeforeReplacing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer"); // PromptAnswer
        QTest::addColumn<bool>("saveDialogCancelled");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        // Three commands with four outcomes give 12 rows. Answering Yes and then cancelling the
        // save dialog must act like Cancel: nothing is saved and the command does not go on, or
        // the edits would be lost.
        for (const char* c : {"NEW", "OPEN", "EXITCROSS"}) {
            QTest::addRow("%s yes", c) << c << int(PromptAnswer::Yes) << false << true << true;
            QTest::addRow("%s yes then cancel the save dialog", c)
                << c << int(PromptAnswer::Yes) << true << false << false;
            QTest::addRow("%s no", c) << c << int(PromptAnswer::No) << false << true << false;
            QTest::addRow("%s cancel", c) << c << int(PromptAnswer::Cancel) << false << false << false;
        }
    }
    void questionBeforeReplacing() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(bool, saveDialogCancelled);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        Fixture f;
        const QString other = f.path("other.TRS");
        ConfigStore otherStore;
        // The byte 99 marks the other file, so it can be told from the edit of 65 when the panel
        // is checked after OPEN.
        otherStore.OnMessage[0].setNumberOfBytesInMessage(1);
        otherStore.OnMessage[0].setByteValue(0, 99);
        QVERIFY(WriteConfigFile(other, otherStore).ok());

        f.edit(0, 65);
        // The edit just made leaves unsaved changes, which is what makes the command ask before it
        // does anything else.
        f.prompts.answers = {PromptAnswer(answer)};
        if (PromptAnswer(answer) == PromptAnswer::Yes) // no current file: Yes shows the save dialog
            f.prompts.fileNames.push_back(saveDialogCancelled ? QString() : f.path("saved.TRS"));
        // Queued after the save name because the save dialog comes before the open dialog. NEW and
        // EXITCROSS leave this name unused.
        f.prompts.fileNames.push_back(other);
        f.commands.ButtonClick(command);

        QCOMPARE(f.prompts.shown[0].text, QStringLiteral("Save changes?"));
        QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Warning!"));
        QCOMPARE(f.prompts.shown[0].buttons, PromptButtons::YesNoCancel);
        // The file may exist only in the rows that answer Yes and complete the save dialog; No
        // must go on without writing.
        QCOMPARE(QFile::exists(f.path("saved.TRS")), saved);
        if (!goesOn) {
            QVERIFY(f.store.ConfigChanged);
            QVERIFY(f.view.enabled["SAVE"]);
            QCOMPARE(f.view.panelOn[0].ByteValue(0), int16_t(65)); // the edit is still there
            QVERIFY(!f.view.calls.contains("quit"));
            return;
        }
        // Going on means something different for each command: EXITCROSS ends with quit, NEW shows
        // empty panels under the start title, and OPEN shows the other file's name and its byte
        // 99.
        if (command == "EXITCROSS") {
            QCOMPARE(f.view.calls.last(), QStringLiteral("quit"));
        } else if (command == "NEW") {
            QVERIFY(!f.store.ConfigChanged);
            QCOMPARE(f.view.title, startTitle);
            QCOMPARE(f.view.panelOn[0].NumberOfBytesInMessage(), int16_t(0));
        } else {
            QCOMPARE(f.view.title, QStringLiteral("other"));
            QCOMPARE(f.view.panelOn[0].ByteValue(0), int16_t(99));
        }
    }

    void settingsChangeEnablesSave() {
        Fixture f;
        f.view.settingsChange = true;
        f.commands.ButtonClick("SETTINGS");
        // The faked dialog set this flag, so the check shows that the commands did not clear it.
        // The enabled button on the next line is the commands' own work.
        QVERIFY(f.store.ConfigChanged);
        QVERIFY(f.view.enabled["SAVE"]);
        QCOMPARE(f.view.settingsPanel,
                 QStringLiteral("Kiv settings = 2400, baud, Even parity, 8 Bit data, 1 Stop bit"));
        // The tool tip here has "baud," and "Bit" with a capital, while the one at start has
        // neither. Both wordings are compared exactly, so code that builds them from one format
        // would fail a test.
        QCOMPARE(
            f.view.toolTips["SETTINGS"],
            QStringLiteral("Set Kiv serial port settings (2400, baud, Even parity, 8 Bit data, 1 Stop bit)"));

        // A fresh fixture, whose dialog reports no change. It goes in through the settings panel
        // instead of the button and must reach the same dialog.
        Fixture unchanged;
        unchanged.commands.SettingsPanelClicked();
        QCOMPARE(unchanged.view.calls.last(), QStringLiteral("settings"));
        QVERIFY(!unchanged.store.ConfigChanged);
        QVERIFY(!unchanged.view.enabled["SAVE"]);
        QVERIFY(unchanged.commands.CloseRequested()); // nothing to ask
        QVERIFY(unchanged.prompts.shown.empty());
    }

    // CloseRequested returns true when the window may close. Cancel leaves the edit unsaved, so
    // the second request asks again, and No then lets it close; hence two identical questions.
    void closingByTheFrameAsks() {
        Fixture f;
        f.edit(1, 1);
        f.prompts.answers = {PromptAnswer::Cancel};
        QVERIFY(!f.commands.CloseRequested());
        f.prompts.answers = {PromptAnswer::No};
        QVERIFY(f.commands.CloseRequested());
        QCOMPARE(f.prompts.messageTexts(), (QStringList{"Save changes?", "Save changes?"}));
    }

    void commandLine_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("plain") << QStringList{"/tmp/Hall.TRS"} << "/tmp/Hall.TRS";
        QTest::newRow("quoted with blanks")
            << QStringList{"\"/tmp/My Configs/Hall.TRS\""} << "/tmp/My Configs/Hall.TRS";
        // The arguments are joined again with one blank between them, so "/tmp/My" and
        // "Configs/Hall.TRS" make one path.
        QTest::newRow("blanks split by the shell")
            << QStringList{"/tmp/My", "Configs/Hall.TRS"} << "/tmp/My Configs/Hall.TRS";
        QTest::newRow("leading quote only") << QStringList{"\"/tmp/a.TRS"} << "/tmp/a.TRS";
        // A single quote mark is taken from each end, so doubled quotes leave one pair in the
        // name. The rule is not to strip until none are left.
        QTest::newRow("one pair only") << QStringList{"\"\"a.TRS\"\""} << "\"a.TRS\"";
        // Nothing is left after the quotes go, which gives the same empty name as having no
        // arguments.
        QTest::newRow("just quotes") << QStringList{"\"\""} << "";
    }
    void commandLine() {
        QFETCH(QStringList, args);
        QTEST(SerialKivCommands::CommandLineFileName(args), "name");
    }

    void startWithAFile() {
        ConfigStore store;
        ScriptedPrompts prompts;
        RecordingView view(store);
        SerialKivCommands commands(store, prompts, view);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("My Configs"));
        const QString path = dir.filePath("My Configs/Hall.TRS");
        ConfigStore saved;
        saved.BaudIndex = 6;
        QVERIFY(WriteConfigFile(path, saved).ok());
        commands.Start({'"' + path + '"'});
        QCOMPARE(view.title, QStringLiteral("Hall"));
        QCOMPARE(store.BaudIndex, int16_t(6));
        QVERIFY(prompts.shown.empty());

        // A name that does not exist yet: an empty configuration that Save writes there.
        ConfigStore store2;
        ScriptedPrompts prompts2;
        RecordingView view2(store2);
        SerialKivCommands commands2(store2, prompts2, view2);
        const QString fresh = dir.filePath("Fresh.TRS");
        commands2.Start({fresh});
        QCOMPARE(view2.title, QStringLiteral("Fresh"));
        QCOMPARE(prompts2.messageTexts().size(), 1);
        QVERIFY(prompts2.messageTexts()[0].contains("does not exist"));
        commands2.ButtonClick("SAVE");
        QVERIFY(QFile::exists(fresh));

        // A loop of links is no new file: the open says why, and the window stays untitled.
        QVERIFY(QFile::link(dir.filePath("b.TRS"), dir.filePath("a.TRS")));
        QVERIFY(QFile::link(dir.filePath("a.TRS"), dir.filePath("b.TRS")));
        ConfigStore store3;
        ScriptedPrompts prompts3;
        RecordingView view3(store3);
        SerialKivCommands commands3(store3, prompts3, view3);
        commands3.Start({dir.filePath("a.TRS")});
        QCOMPARE(prompts3.messageTexts().size(), 1);
        QVERIFY2(prompts3.messageTexts()[0].contains("Too many levels of symbolic links"),
                 qPrintable(prompts3.messageTexts()[0]));
        QVERIFY(!prompts3.messageTexts()[0].contains("does not exist"));
        QCOMPARE(commands3.CurrentFileName(), QString());
    }

    void badFileChangesNothing() {
        Fixture f;
        f.edit(0, 65);
        // The edit above makes OPEN ask first. No lets it go on to the open dialog without saving.
        f.prompts.answers = {PromptAnswer::No};
        const QString bad = f.path("bad.TRS");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Serial Kiv1.0.0\r\n0,0,0,0,\r\n0,0,0,0,\r\nlong\r\n");
        // Closed before the command runs, so that OPEN reads all the bytes and not what was left
        // in the buffer.
        file.close();
        f.prompts.fileNames = {bad};
        // Set straight in the store as a value to lose: if the reader filled the open
        // configuration line by line, or reset it first, the 7 would not survive.
        f.store.OutputPeriod[0] = 7;
        f.commands.ButtonClick("OPEN");
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Error!"));
        QVERIFY2(f.prompts.shown.back().text.contains("bad.TRS: line 4: period of output 1"),
                 qPrintable(f.prompts.shown.back().text));
        QCOMPARE(f.store.OutputPeriod[0], int16_t(7));
        QCOMPARE(f.view.title, startTitle);
        QCOMPARE(f.view.panelOn[0].ByteValue(0), int16_t(65));
    }

    void failedSave() {
        Fixture f;
        f.edit(0, 65);
        // The folder does not exist, so the save dialog returns a name but the file cannot be
        // created.
        f.prompts.fileNames = {f.path("missing-folder/x.TRS")};
        f.commands.ButtonClick("SAVE");
        // The first line as ever, then the file and the system's reason.
        const QStringList text = f.prompts.shown.back().text.split('\n');
        QCOMPARE(text.first(), QStringLiteral("Failed to save file, may be write protected"));
        QCOMPARE(text.last(), f.path("missing-folder/x.TRS") + ": No such file or directory");
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Error!"));
        QVERIFY(f.store.ConfigChanged);
        QVERIFY(f.view.enabled["SAVE"]);
        // The name is taken over only after a successful write. Otherwise the next SAVE would go
        // to the failed path without showing a dialog.
        QCOMPARE(f.commands.CurrentFileName(), QString());
    }

    void exportCommand() {
        Fixture f;
        f.prompts.fileNames = {f.path("Hall.TRS")};
        f.commands.ButtonClick("SAVEAS");
        f.prompts.fileNames = {f.path("Hall.KEX")};
        f.commands.ButtonClick("EXPORT");
        const auto& dialog = f.prompts.shown[1];
        QCOMPARE(dialog.kind, QStringLiteral("save"));
        QCOMPARE(dialog.request.initialName, f.path("Hall.KEX"));
        QCOMPARE(dialog.request.filter,
                 QStringLiteral("Tamule Export File (*.KEX)| *.KEX|Configuration sheet (*.pdf)| *.pdf"));
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Successful"));
        QCOMPARE(f.prompts.shown.back().text, f.path("Hall.KEX") + " has been successfully exported");
        QCOMPARE(QFileInfo(f.path("Hall.KEX")).size(), 65806);

        f.prompts.fileNames = {f.path("missing-folder/x.KEX")};
        f.commands.ButtonClick("EXPORT");
        QCOMPARE(f.prompts.shown.back().text.split('\n').first(), QStringLiteral("Failed to export!"));
        QVERIFY(f.prompts.shown.back().text.endsWith("x.KEX: No such file or directory"));

        // An image that cannot be built stops before the dialog, with the reason.
        const size_t before = f.prompts.shown.size();
        f.store.OutputPeriod[4] = 300;
        f.commands.ButtonClick("EXPORT");
        QCOMPARE(f.prompts.shown.size(), before + 1);
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Error!"));
        QVERIFY2(f.prompts.shown.back().text.contains("Output 5: the period is 300"),
                 qPrintable(f.prompts.shown.back().text));
        QCOMPARE(f.commands.CurrentFileName(), f.path("Hall.TRS"));
        f.commands.ButtonClick("DOWNLOAD");
        QVERIFY(!f.view.calls.contains("download"));
        f.store.OutputPeriod[4] = 255;
        f.commands.ButtonClick("DOWNLOAD");
        QVERIFY(f.view.calls.contains("download"));
    }

    void downloadAsksAboutProblemCodes_data() {
        QTest::addColumn<QString>("on1");  // Output 1's On code in the store
        QTest::addColumn<QString>("off1"); // Output 1's Off code in the store
        QTest::addColumn<QString>("off2"); // Output 2's Off code in the store
        QTest::addColumn<int>("answer");   // -1: no question expected
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("downloads");
        const QString noOn =
            QStringLiteral("Output 1 has an Off code but no On code, so the Kiv can never switch it on.");
        QTest::newRow("good codes") << "AB"
                                    << "CD"
                                    << "" << -1 << "" << true;
        QTest::newRow("a warning does not ask") << "AB"
                                                << ""
                                                << "" << -1 << "" << true;
        QTest::newRow("error, Yes") << ""
                                    << "AB"
                                    << "" << int(PromptAnswer::Yes)
                                    << "The codes have problems: " + noOn + " Download anyway?" << true;
        QTest::newRow("error, No") << ""
                                   << "AB"
                                   << "" << int(PromptAnswer::No)
                                   << "The codes have problems: " + noOn + " Download anyway?" << false;
        QTest::newRow("two errors") << ""
                                    << "AB"
                                    << "XY" << int(PromptAnswer::No)
                                    << "The codes have problems: " + noOn +
                                           " Output 2 has an Off code but no On code, so the Kiv can never "
                                           "switch it on. Download anyway?"
                                    << false;
    }

    void downloadAsksAboutProblemCodes() {
        QFETCH(QString, on1);
        QFETCH(QString, off1);
        QFETCH(QString, off2);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, downloads);
        auto setCode = [](SerialEditorData& m, const QString& text) {
            m.EmptyOut();
            for (int j = 0; j < text.size(); ++j)
                m.setByteValue(j, int16_t(text[j].unicode()));
            m.setNumberOfBytesInMessage(int16_t(text.size()));
        };
        Fixture f;
        setCode(f.store.OnMessage[0], on1);
        setCode(f.store.OffMessage[0], off1);
        setCode(f.store.OffMessage[1], off2);
        if (answer >= 0) f.prompts.answers = {PromptAnswer(answer)};
        f.commands.ButtonClick("DOWNLOAD");
        if (answer < 0) {
            QVERIFY(f.prompts.shown.empty());
        } else {
            QCOMPARE(f.prompts.shown.size(), size_t(1));
            QCOMPARE(f.prompts.shown[0].title, QStringLiteral("Warning!"));
            QCOMPARE(f.prompts.shown[0].text, question);
            QCOMPARE(f.prompts.shown[0].buttons, PromptButtons::YesNo);
        }
        QCOMPARE(f.view.calls.contains("download"), downloads);
    }

    // The checker and the commands read the store: what a panel shows but never wrote there
    // reaches neither the findings nor a file.
    void commandsReadTheStoreNotThePanels() {
        Fixture f;
        f.view.panelOn[1].setNumberOfBytesInMessage(1); // shown only
        f.view.panelOn[1].setByteValue(0, 'X');
        f.edit(0, 'A');
        QCOMPARE(f.view.findings.size(), size_t(1));
        QCOMPARE(f.view.findings[0].check, QStringLiteral("empty-code"));
        QCOMPARE(f.view.findings[0].outputs(), std::vector<int>{0});

        f.prompts.fileNames = {f.path("store.TRS")};
        f.commands.ButtonClick("SAVEAS");
        ConfigStore back;
        QVERIFY(ReadConfigFile(f.path("store.TRS"), back).ok());
        QCOMPARE(back.OnMessage[0].NumberOfBytesInMessage(), int16_t(1));
        QCOMPARE(back.OnMessage[0].ByteValue(0), int16_t('A'));
        QCOMPARE(back.OnMessage[1].NumberOfBytesInMessage(), int16_t(0));
    }

    void toolCommandsReachTheWindow() {
        Fixture f;
        f.view.typeInto(3, 50);
        for (const char* key : {"TEST", "HELP", "ABOUT", "MIN"})
            f.commands.ButtonClick(key);
        QCOMPARE(f.view.calls.mid(8), (QStringList{"test", "help", "about", "min"}));
        QCOMPARE(f.store.OnMessage[3].ByteValue(0), int16_t(50)); // what the console reads
        QCOMPARE(int(CommandButtons().size()), 12);
    }

    // After a successful Open or New there is nothing to save, even when a panel reports
    // an edit while it is being filled.
    void openAndNewLeaveNothingToSave_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("panelsReport");
        for (const char* c : {"NEW", "OPEN"}) {
            QTest::addRow("%s", c) << c << false;
            QTest::addRow("%s, panels reporting as they fill", c) << c << true;
        }
    }
    void openAndNewLeaveNothingToSave() {
        QFETCH(QString, command);
        QFETCH(bool, panelsReport);
        Fixture f;
        const QString other = f.path("other.TRS");
        // A default configuration, so OPEN succeeds and the only possible source of a change is
        // the panels' own reports.
        QVERIFY(WriteConfigFile(other, ConfigStore()).ok());
        f.edit(0, 65);
        // The report comes back into the commands while they are still filling panels. The flag
        // and the button must be settled after the last panel, since a reset made before the fill
        // would be undone by these reports.
        if (panelsReport) f.view.reportWhileFilling = [&f] { f.commands.OutputEdited(); };
        f.prompts.answers = {PromptAnswer::No};
        f.prompts.fileNames = {other};
        f.commands.ButtonClick(command);
        QCOMPARE(f.prompts.messageTexts(), QStringList{"Save changes?"});
        QVERIFY(!f.store.ConfigChanged);
        QVERIFY(!f.view.enabled["SAVE"]);
        QCOMPARE(f.view.title, command == "OPEN" ? QStringLiteral("other") : startTitle);
        // Stops the reports, so that the close request below sees only the state the command left
        // behind.
        f.view.reportWhileFilling = nullptr;
        QVERIFY(f.commands.CloseRequested()); // nothing to ask about
        QCOMPARE(f.prompts.messageTexts().size(), 1);
    }

    // A damaged code line fails the open: the open file stays whole, not mixed with the new one.
    // A code of 15 bytes is refused the same way: the editors would drop its last byte.
    void damagedCodeLineFailsTheOpen_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cut short")
            << QByteArray("15,0,0,0,65,0,")
            << "Output 1 On code: the code cannot be read: the line ends after field 6; field 7 "
               "(byte 2's value) is missing";
        QTest::newRow("15 bytes") << letters(15)
                                  << "Output 1 On code: the byte count is 15, more than the 14 bytes a "
                                     "code can hold";
    }
    void damagedCodeLineFailsTheOpen() {
        QFETCH(QByteArray, line);
        QFETCH(QString, reason);
        Fixture f;
        const QString first = f.path("Long.TRS"), damaged = f.path("Damaged.TRS");
        writeFile(first, fileWithFirstCode(letters(14)));
        // The bad code, and a new period for output 1 on the line after it.
        writeFile(damaged, fileWithFirstCode(line).replace("\r\n1\r\n", "\r\n9\r\n"));
        f.prompts.fileNames = {first, damaged};
        f.commands.ButtonClick("OPEN");
        QCOMPARE(f.store.OnMessage[0].NumberOfBytesInMessage(), int16_t(14));
        f.commands.ButtonClick("OPEN");

        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Error!"));
        QCOMPARE(f.prompts.shown.back().text, "Cannot open " + damaged + ": line 2: " + reason);
        QCOMPARE(f.store.OnMessage[0].NumberOfBytesInMessage(), int16_t(14));
        QCOMPARE(f.store.OnMessage[0].ByteValue(13), int16_t(78));
        QCOMPARE(f.store.OutputPeriod[0], int16_t(1));
        QCOMPARE(f.view.panelOn[0].NumberOfBytesInMessage(), int16_t(14));
        QCOMPARE(f.view.title, QStringLiteral("Long"));
        QCOMPARE(f.commands.CurrentFileName(), first);
        QVERIFY(!f.store.ConfigChanged);
    }

    // A code of 15 bytes, which no file opened in the window can bring but a panel might
    // still hold, reaches neither a file nor a Kiv, and the message says which code, not
    // write protection.
    void codeTooLongIsNamed_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("SAVE") << "SAVE"
                              << "Failed to save file: Output 1 On code: the byte count is 15, more than "
                                 "the 14 bytes a code can hold.";
        QTest::newRow("EXPORT") << "EXPORT"
                                << "The Kiv image cannot be built: Output 1 On code: the byte count is 15, "
                                   "more than the 14 bytes a code can hold.";
        QTest::newRow("DOWNLOAD") << "DOWNLOAD"
                                  << "The Kiv image cannot be built: Output 1 On code: the byte count is 15, "
                                     "more than the 14 bytes a code can hold.";
    }
    void codeTooLongIsNamed() {
        QFETCH(QString, command);
        Fixture f;
        const QString path = f.path("Long.TRS");
        const QByteArray text = fileWithFirstCode(letters(14));
        writeFile(path, text);
        f.prompts.fileNames = {path};
        f.commands.ButtonClick("OPEN");
        SerialEditorData tooLong;
        QVERIFY(tooLong.UnpackFromString(QString::fromLatin1(letters(15))));
        f.view.panelEdit(0, tooLong);
        f.commands.OutputEdited();
        f.commands.ButtonClick(command);
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Error!"));
        QTEST(f.prompts.shown.back().text, "message");
        QCOMPARE(readFile(path), text);
        QVERIFY(!f.view.calls.contains("download"));
        QCOMPARE(f.prompts.shown.size(), size_t(2)); // the open dialog and the message only
        QCOMPARE(f.commands.CurrentFileName(), path);
        QVERIFY(f.store.ConfigChanged);
    }

    void saveAddsTheExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("title");
        QTest::newRow("no extension") << "walk1"
                                      << "walk1.TRS"
                                      << "walk1";
        QTest::newRow("TRS") << "walk1.TRS"
                             << "walk1.TRS"
                             << "walk1";
        QTest::newRow("lower case") << "walk1.trs"
                                    << "walk1.trs"
                                    << "walk1";
        QTest::newRow("other extension kept") << "walk1.cfg"
                                              << "walk1.cfg"
                                              << "walk1";
    }
    void saveAddsTheExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // Each command gets its own fixture and so an empty folder, which the list of files below
        // depends on.
        for (const char* command : {"SAVE", "SAVEAS"}) {
            Fixture f;
            f.edit(0, 65);
            f.prompts.fileNames = {f.dir.filePath(typed)};
            f.commands.ButtonClick(command);
            QCOMPARE(f.prompts.shown[0].request.defaultSuffix, QStringLiteral("TRS"));
            QVERIFY2(QFileInfo(f.dir.filePath(written)).isFile(), command);
            // Exactly one file may exist, so a second one left under the name as typed, without
            // the extension, would fail here.
            QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{written});
            QCOMPARE(f.commands.CurrentFileName(), f.dir.filePath(written));
            QTEST(f.view.title, "title");
            QVERIFY(!f.store.ConfigChanged);

            f.prompts.fileNames.clear(); // cancel the export dialog
            f.commands.ButtonClick("EXPORT");
            // The suggestion replaces the extension instead of adding to it: walk1.cfg gives
            // walk1.KEX, not walk1.cfg.KEX.
            QCOMPARE(f.prompts.shown.back().request.initialName, f.dir.filePath("walk1.KEX"));
        }
    }

    // Export adds ".KEX" as Save adds ".TRS"; the dialog is told, so its question before
    // replacing a file asks about the name that is written.
    void exportAddsTheExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "walk1"
                                      << "walk1.KEX";
        QTest::newRow("KEX") << "walk1.KEX"
                             << "walk1.KEX";
        QTest::newRow("lower case") << "walk1.kex"
                                    << "walk1.kex";
        QTest::newRow("other extension kept") << "walk1.bin"
                                              << "walk1.bin";
        // The dot belongs to the folder, so the file name has no extension and still gets one.
        // Searching the whole path for a dot would wrongly leave it as typed.
        QTest::newRow("dot in a folder name") << "v1.2/walk1"
                                              << "v1.2/walk1.KEX";
    }
    void exportAddsTheExtension() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        Fixture f;
        QVERIFY(QDir(f.dir.path()).mkdir("v1.2"));
        f.prompts.fileNames = {f.dir.filePath(typed)};
        f.commands.ButtonClick("EXPORT");
        QCOMPARE(f.prompts.shown[0].request.defaultSuffix, QStringLiteral("KEX"));
        QVERIFY(f.prompts.shown[0].request.overwritePrompt);
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Successful"));
        QCOMPARE(f.prompts.shown.back().text, f.dir.filePath(written) + " has been successfully exported");
        QCOMPARE(QFileInfo(f.dir.filePath(written)).size(), 65806);
        // Where an extension was added, nothing may be left under the typed name; where none was
        // added, both names are the same file and the check does not apply.
        QVERIFY(written == typed || !QFileInfo::exists(f.dir.filePath(typed)));
    }

    // Export offers the sheet beside the export file; a name ending in .pdf writes the sheet,
    // dated by the file only where the window shows what the file holds.
    void exportWritesTheSheet_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("editedSince");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sheetError");
        QTest::addColumn<QString>("call"); // what the view was asked, "" for nothing
        QTest::addColumn<QString>("message");
        QTest::newRow("not saved") << false << false << "site.pdf"
                                   << ""
                                   << "sheet site.pdf (not saved) undated"
                                   << "Successful";
        QTest::newRow("saved") << true << false << "site.pdf"
                               << ""
                               << "sheet site.pdf Hall.TRS dated"
                               << "Successful";
        QTest::newRow("edited since the save") << true << true << "site.PDF"
                                               << ""
                                               << "sheet site.PDF Hall.TRS undated"
                                               << "Successful";
        QTest::newRow("not written") << false << false << "site.pdf"
                                     << "No space left on device"
                                     << "sheet site.pdf (not saved) undated"
                                     << "Error!";
        QTest::newRow("a .KEX name") << false << false << "site.KEX"
                                     << ""
                                     << ""
                                     << "Successful";
    }
    void exportWritesTheSheet() {
        QFETCH(bool, saved);
        QFETCH(bool, editedSince);
        QFETCH(QString, typed);
        QFETCH(QString, sheetError);
        QFETCH(QString, call);
        QFETCH(QString, message);
        Fixture f;
        f.edit(0, 65);
        if (saved) {
            f.prompts.fileNames = {f.path("Hall.TRS")};
            f.commands.ButtonClick("SAVE");
        }
        if (editedSince) f.edit(0, 66);
        f.view.sheetError = sheetError;
        f.view.calls.clear();
        f.prompts.shown.clear();
        f.prompts.fileNames = {f.dir.filePath(typed)};
        f.commands.ButtonClick("EXPORT");
        QVERIFY(f.prompts.shown[0].request.filter.contains("(*.KEX)"));
        QVERIFY(f.prompts.shown[0].request.filter.contains("(*.pdf)"));
        QStringList sheets = f.view.calls.filter("sheet ");
        QCOMPARE(sheets.join(';'), call);
        QCOMPARE(f.prompts.shown.back().title, message);
        if (!sheetError.isEmpty())
            QVERIFY2(f.prompts.shown.back().text.contains(sheetError),
                     qPrintable(f.prompts.shown.back().text));
        // The .KEX path writes the export file, not a sheet.
        QCOMPARE(QFileInfo::exists(f.dir.filePath("site.KEX")), typed.endsWith(".KEX"));
    }

    // A failed save keeps the file being edited: its name, the title, and the next Save tries it.
    void failedSaveKeepsTheFileName() {
        Fixture f;
        const QString path = f.path("Hall.TRS");
        f.edit(0, 65);
        f.prompts.fileNames = {path};
        f.commands.ButtonClick("SAVE");
        f.edit(0, 66);
        QVERIFY(QFile::remove(path));
        // A folder with the file's name makes the write fail even for a user with full rights,
        // which removing write permission would not do for root.
        QVERIFY(QDir(f.dir.path()).mkdir("Hall.TRS")); // nothing can be written there now
        f.commands.ButtonClick("SAVE");
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Error!"));
        QVERIFY2(f.prompts.shown.back().text.endsWith(path + ": a folder, not a file"),
                 qPrintable(f.prompts.shown.back().text));
        QCOMPARE(f.commands.CurrentFileName(), path);
        QCOMPARE(f.view.title, QStringLiteral("Hall"));
        QCOMPARE(f.view.fileNamePanel, QStringLiteral("Hall"));
        QVERIFY(f.store.ConfigChanged);
        QVERIFY(f.view.enabled["SAVE"]);

        QVERIFY(QDir(f.dir.path()).rmdir("Hall.TRS"));
        // The count is taken after the error message, so the next check sees only what the third
        // SAVE shows, which must be nothing.
        const size_t shown = f.prompts.shown.size();
        f.commands.ButtonClick("SAVE"); // the same file, no dialog
        QCOMPARE(f.prompts.shown.size(), shown);
        ConfigStore back;
        QVERIFY(ReadConfigFile(path, back).ok());
        // The second edit, 66, survived the failed save and is what the retry writes.
        QCOMPARE(back.OnMessage[0].ByteValue(0), int16_t(66));
    }

    void fullDiskSaveIsAFailedSave() {
        FullDisk disk;
        SKIP_WITHOUT_TMPFS(disk);
        Fixture f;
        const QString path = disk.path("Hall.TRS");
        f.edit(0, 65);
        f.prompts.fileNames = {path};
        f.commands.ButtonClick("SAVE");
        const QByteArray saved = readFile(path);
        QVERIFY(!saved.isEmpty());
        // Filled only after the first save, so there is an older good file to lose when the second
        // save runs out of space.
        QVERIFY(disk.fill());

        f.edit(0, 66);
        f.commands.ButtonClick("SAVE");
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Error!"));
        QVERIFY2(f.prompts.shown.back().text.endsWith(path + ": No space left on device"),
                 qPrintable(f.prompts.shown.back().text));
        QVERIFY(f.store.ConfigChanged);
        QVERIFY(f.view.enabled["SAVE"]);
        QCOMPARE(f.commands.CurrentFileName(), path);
        // The old contents must still be whole. Writing straight over the file would have emptied
        // it before the lack of space was noticed.
        QCOMPARE(readFile(path), saved);
    }

    // Whatever a command throws becomes the "Error!" message; nothing leaves the window.
    void failuresBecomeMessages_data() {
        QTest::addColumn<int>("throws");
        QTest::newRow("out of memory") << 1;
        QTest::newRow("not an exception") << 2;
    }
    void failuresBecomeMessages() {
        QFETCH(int, throws);
        Fixture f;
        f.view.aboutThrows = throws;
        // If the exception got out of ButtonClick, the test would end here as failed. Returning
        // normally with exactly one message is the expected result.
        f.commands.ButtonClick("ABOUT");
        QCOMPARE(f.prompts.shown.size(), size_t(1));
        QCOMPARE(f.prompts.shown.back().title, QStringLiteral("Error!"));
        QVERIFY(!f.prompts.shown.back().text.isEmpty());
    }

    void titleRules_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("none") << "" << startTitle;
        QTest::newRow("unix path") << "/home/tech/Hall.TRS"
                                   << "Hall";
        // The backslash counts as a separator on every platform, so the test expects "Hall" on
        // Linux too, where Qt's own path functions would see one long file name.
        QTest::newRow("windows path") << "C:\\Configs\\Hall.TRS"
                                      << "Hall";
        QTest::newRow("short name") << "/tmp/a.T"
                                    << "a";
        QTest::newRow("no extension shown whole") << "/tmp/walk1"
                                                  << "walk1";
        QTest::newRow("dot in a folder only") << "/tmp/v1.2/walk1"
                                              << "walk1";
        // With the only dot at the start, cutting there would leave an empty title, so the name is
        // shown whole.
        QTest::newRow("leading dot is no extension") << "/tmp/.TRS"
                                                     << ".TRS";
    }
    void titleRules() {
        QFETCH(QString, file);
        QTEST(SerialKivCommands::TitleFor(file), "title");
    }
};

// Runs on QCoreApplication, so the tests need no display. The .moc include after it is required
// because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestSerialKivCommands)
#include "tst_serialkivcommands.moc"
