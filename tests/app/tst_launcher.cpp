/*
 * Tests the way of a document from a path to the desktop, to the program's own window or to an
 * error message. The Launcher cases use FakeOpener and ScriptedPrompts, so no real program starts
 * and no box appears. The probe of the desktop runs for real, but against shell scripts and
 * .desktop files that the test writes and reaches through changed environment variables. The
 * lookup of the help document is checked on temporary folders and, at the end, on the build folder
 * itself.
 */
#include "app/core/helpdocument.h"
#include "app/core/launcher.h"
#include "app/ui/desktopdocumentopener.h"
#include "support/fakeopener.h"
#include "support/scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A failed QVERIFY in a helper marks the test as failed but returns from the helper alone; the
// caller goes on. The file is flushed and closed when f goes out of scope, before the caller uses
// it.
void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

// A program in `folder` that prints `output` and exits with `code`.
void script(const QString& folder, const QString& name, const QString& output, int code = 0) {
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // With output "gone.desktop" and code 0 the text is "#!/bin/sh", "echo 'gone.desktop'" and
    // "exit 0" on three lines. An empty output drops the echo line. The output must hold no single
    // quote, which would end the shell string. The shell is named by its full path because PATH is
    // later cut down to the script folder.
    f.write(QStringLiteral("#!/bin/sh\n%1exit %2\n")
                .arg(output.isEmpty() ? QString() : QStringLiteral("echo '%1'\n").arg(output))
                .arg(code)
                .toUtf8());
    // Closing writes the buffered text out before the script is made executable and run.
    f.close();
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// Sets an environment variable for one scope and puts the old value back after it.
class EnvValue {
public:
    // The old value is read in the initialisers, before the body changes it. A null value removes
    // the variable, while an empty but non-null one sets it to an empty string. The name is kept
    // as a pointer, so it must outlive the object; string literals do.
    EnvValue(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // m_had is needed because a variable that was set but empty must come back as set, not be
    // removed.
    ~EnvValue() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

class TestLauncher : public QObject {
    Q_OBJECT
private slots:
    void missingFileIsCode2();
    void noHandlerIsCode31();
    void openedDocumentShowsNothing();
    void unreadableFileIsAccessDenied();
    void errorTexts_data();
    void errorTexts();
    void showHereWhereTheDesktopCannot_data();
    void showHereWhereTheDesktopCannot();
    void desktopProbe_data();
    void desktopProbe();
    void helpLookupOrder();
    void helpDocumentBesideTheBuild();
};

void TestLauncher::missingFileIsCode2() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FakeOpener opener;
    Launcher launcher(prompts, opener);
    QCOMPARE(launcher.Open(dir.filePath(HelpDocument::FileName())), Launcher::FileNotFound);
    // An empty path counts as a missing file.
    QCOMPARE(launcher.Open(QString()), Launcher::FileNotFound);

    launcher.LaunchDocument(dir.filePath(HelpDocument::FileName()));
    // Open was called twice before and added no message: it just returns the code, and
    // LaunchDocument is what shows it.
    QCOMPARE(prompts.shown.size(), size_t(1));
    const ScriptedPrompts::Shown& s = prompts.shown.front();
    QCOMPARE(s.title, QStringLiteral("Link Launch Error"));
    QCOMPARE(s.text, QStringLiteral("File not found!"));
    QCOMPARE(s.icon, PromptIcon::Critical);
    QCOMPARE(s.buttons, PromptButtons::Ok);
    QVERIFY(opener.opened.isEmpty()); // nothing is handed over for a file that is not there
}

void TestLauncher::noHandlerIsCode31() {
    QTemporaryDir dir;
    // The blanks in the name check that the path survives being turned into a URL and back, as
    // compared at the end.
    const QString path = dir.filePath(QStringLiteral("Notes with blanks.xyz"));
    touch(path);
    ScriptedPrompts prompts;
    FakeOpener opener;
    // The opener refuses the launch itself.
    opener.answer = false;
    Launcher launcher(prompts, opener);
    QCOMPARE(launcher.Open(path), Launcher::NoAssociation);
    launcher.LaunchDocument(path);
    QCOMPARE(prompts.messageTexts(), QStringList{"No program is set up to open this kind of document!"});
    QCOMPARE(prompts.shown.back().title, QStringLiteral("Link Launch Error"));
    // One call came from Open and one from LaunchDocument, but a single message is shown.
    QCOMPARE(opener.opened.size(), 2);
    QVERIFY(opener.opened.back().isLocalFile());
    QCOMPARE(opener.opened.back().toLocalFile(), path);
}

void TestLauncher::openedDocumentShowsNothing() {
    QTemporaryDir dir;
    const QString path = dir.filePath(HelpDocument::FileName());
    touch(path);
    ScriptedPrompts prompts;
    FakeOpener opener;
    Launcher launcher(prompts, opener);
    launcher.LaunchDocument(path);
    QVERIFY(prompts.shown.empty());
    QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

void TestLauncher::unreadableFileIsAccessDenied() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("locked.html"));
    touch(path);
    // Removes every permission. Root can still read such a file, so the state cannot be produced
    // there and the test is skipped.
    QFile::setPermissions(path, QFileDevice::Permissions());
    if (QFileInfo(path).isReadable()) QSKIP("running with rights that read any file");
    ScriptedPrompts prompts;
    FakeOpener opener;
    Launcher launcher(prompts, opener);
    launcher.LaunchDocument(path);
    QCOMPARE(prompts.messageTexts(), QStringList{"Access denied!"});
    // The readability check comes before the launch, so the desktop gets nothing.
    QVERIFY(opener.opened.isEmpty());
}

void TestLauncher::errorTexts_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Codes without a text of their own fall back to "Unknown error!": here 0, and further down 4
    // and -7.
    QTest::newRow("0 out of resources") << 0 << "Unknown error!";
    QTest::newRow("2") << 2 << "File not found!";
    QTest::newRow("3") << 3 << "Path not found!";
    QTest::newRow("5") << 5 << "Access denied!";
    QTest::newRow("8") << 8 << "Out of memory!";
    QTest::newRow("11") << 11 << "Invalid EXE file or error in EXE image!";
    QTest::newRow("26") << 26 << "A sharing violation occurred!";
    QTest::newRow("27") << 27 << "Incomplete or invalid file association!";
    QTest::newRow("28") << 28 << "DDE Time out!";
    QTest::newRow("29") << 29 << "DDE transaction failed!";
    QTest::newRow("30") << 30 << "DDE busy!";
    QTest::newRow("31") << 31 << "No program is set up to open this kind of document!";
    QTest::newRow("32") << 32 << "DLL not found!";
    QTest::newRow("4") << 4 << "Unknown error!";
    QTest::newRow("negative") << -7 << "Unknown error!";
}

void TestLauncher::errorTexts() {
    QFETCH(int, code);
    QFETCH(QString, text);
    ScriptedPrompts prompts;
    FakeOpener opener;
    // Called directly with a number, so the texts are checked without a document or a launch.
    Launcher(prompts, opener).ShowLaunchError(code);
    QCOMPARE(prompts.messageTexts(), QStringList{text});
    QCOMPARE(prompts.shown.front().title, QStringLiteral("Link Launch Error"));
    QCOMPARE(prompts.shown.front().icon, PromptIcon::Critical);
}

// The help document goes to the desktop when it has a program for it and that program
// starts; otherwise to the program's own window; only when that fails too, or the file
// is missing, is the failure shown. Nothing ends without the document or a message.
void TestLauncher::showHereWhereTheDesktopCannot_data() {
    // The expected columns follow from the first four. launched is fileThere and hasProgram.
    // shownHere is fileThere, an own window to call, and a desktop that lacks a program or fails
    // to start it. It means the callback was called, not that it succeeded, so it is true in the
    // "fails" rows.
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("hasProgram");
    QTest::addColumn<bool>("launchStarts");
    QTest::addColumn<QString>("ownWindow"); // "shows", "fails" or "none" (no own window)
    QTest::addColumn<bool>("launched");
    QTest::addColumn<bool>("shownHere");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QStringList noProgram{"No program is set up to open this kind of document!"};
    QTest::newRow("desktop shows it") << true << true << true << "shows" << true << false << none;
    QTest::newRow("launch fails") << true << true << false << "shows" << true << true << none;
    // launchStarts is true although there is no program: a launcher that skipped the question and
    // launched anyway would succeed, and the launched column would catch it.
    QTest::newRow("no program: not launched") << true << false << true << "shows" << false << true << none;
    // When the own window fails too, the message is still the one about the desktop having no
    // program.
    QTest::newRow("no program, own window fails")
        << true << false << true << "fails" << false << true << noProgram;
    QTest::newRow("launch fails, own window fails")
        << true << true << false << "fails" << true << true << noProgram;
    QTest::newRow("no program, no own window")
        << true << false << true << "none" << false << false << noProgram;
    QTest::newRow("file missing") << false << true << true << "shows" << false << false
                                  << QStringList{"File not found!"};
    QTest::newRow("file missing, no program")
        << false << false << true << "shows" << false << false << QStringList{"File not found!"};
}

void TestLauncher::showHereWhereTheDesktopCannot() {
    QFETCH(bool, fileThere);
    QFETCH(bool, hasProgram);
    QFETCH(bool, launchStarts);
    QFETCH(QString, ownWindow);
    QFETCH(bool, launched);
    QFETCH(bool, shownHere);
    QFETCH(QStringList, messages);
    QTemporaryDir dir;
    const QString path = dir.filePath(HelpDocument::FileName());
    if (fileThere) touch(path);
    ScriptedPrompts prompts;
    FakeOpener opener;
    opener.hasProgram = hasProgram;
    opener.answer = launchStarts;
    QStringList shown;
    // Stays empty in the "none" rows, which stands for a caller without a window of its own.
    Launcher::ShowInProgram showHere;
    if (ownWindow != QLatin1String("none"))
        showHere = [&](const QString& p) {
            shown << p;
            return ownWindow == QLatin1String("shows");
        };

    Launcher(prompts, opener).LaunchDocument(path, showHere);
    QCOMPARE(opener.opened, launched ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    // The callback must get the same path that was passed in, and at most once.
    QCOMPARE(shown, shownHere ? QStringList{path} : QStringList{});
    QCOMPARE(prompts.messageTexts(), messages);
    for (const ScriptedPrompts::Shown& s : prompts.shown)
        QCOMPARE(s.title, QStringLiteral("Link Launch Error"));
    // One question for one document, whatever the answer. Nothing is required of the question when
    // the file is missing.
    if (fileThere) QCOMPARE(opener.asked, QList<QUrl>{QUrl::fromLocalFile(path)}); // asked before launching
}

// What the desktop offers, found out with xdg-open and xdg-mime as PATH has them.
void TestLauncher::desktopProbe_data() {
    // The first four columns describe the made-up desktop, the last two what the probe must find.
    // handler is expected only when a display, xdg-open and a working xdg-mime naming an installed
    // program come together; canOpen is true in just those rows.
    QTest::addColumn<bool>("display");
    QTest::addColumn<bool>("xdgOpen");
    QTest::addColumn<QString>("xdgMimeSays"); // "-" for no xdg-mime at all
    QTest::addColumn<int>("xdgMimeExit");
    QTest::addColumn<QString>("handler");
    QTest::addColumn<bool>("canOpen");
    QTest::newRow("browser set up") << true << true << "browser.desktop" << 0 << "browser.desktop" << true;
    // A .desktop file in a subfolder is named with a hyphen for the slash: vendor-viewer.desktop
    // stands for applications/vendor/viewer.desktop, which the test creates.
    QTest::newRow("vendor folder") << true << true << "vendor-viewer.desktop" << 0 << "vendor-viewer.desktop"
                                   << true;
    QTest::newRow("no default program") << true << true << "" << 0 << "" << false;
    // The test creates no gone.desktop, so a name from xdg-mime is not enough: the file must be
    // found as well.
    QTest::newRow("default not installed") << true << true << "gone.desktop" << 0 << "" << false;
    // The name is a valid one, but exit code 3 makes the answer count for nothing.
    QTest::newRow("xdg-mime fails") << true << true << "browser.desktop" << 3 << "" << false;
    QTest::newRow("no xdg-mime") << true << true << "-" << 0 << "" << false;
    QTest::newRow("no xdg-open") << true << false << "browser.desktop" << 0 << "" << false;
    // xdg-open is there and must still be reported as the launcher, but the handler stays empty
    // without a display.
    QTest::newRow("no display") << false << true << "browser.desktop" << 0 << "" << false;
}

void TestLauncher::desktopProbe() {
#if !defined(Q_OS_UNIX) || defined(Q_OS_MACOS)
    QSKIP("freedesktop.org desktops only");
#endif
    QFETCH(bool, display);
    QFETCH(bool, xdgOpen);
    QFETCH(QString, xdgMimeSays);
    QFETCH(int, xdgMimeExit);
    QFETCH(QString, handler);
    QFETCH(bool, canOpen);
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString data = root.filePath(QStringLiteral("share"));
    QVERIFY(QDir().mkpath(bin));
    // Creates the parent folders too, so both .desktop files below have a place.
    QVERIFY(QDir().mkpath(data + QStringLiteral("/applications/vendor")));
    touch(data + QStringLiteral("/applications/browser.desktop"));
    touch(data + QStringLiteral("/applications/vendor/viewer.desktop"));
    if (xdgOpen) script(bin, QStringLiteral("xdg-open"), QString());
    // The script prints the name and exits with the code of the row. For "-" it is not written, so
    // the lookup in PATH finds nothing.
    if (xdgMimeSays != QLatin1String("-")) script(bin, QStringLiteral("xdg-mime"), xdgMimeSays, xdgMimeExit);
    const QString document = root.filePath(HelpDocument::FileName());
    touch(document);

    // With this folder alone in PATH, the xdg tools of the machine running the test cannot answer.
    // The EnvValue objects need names: a temporary would put the old value back at the end of its
    // own line. As locals they restore it when the test returns, also after a failed check.
    const EnvValue path("PATH", bin.toLocal8Bit());
    // The null array for "no display" removes the variable instead of setting it empty.
    const EnvValue x11("DISPLAY", display ? QByteArray(":7") : QByteArray());
    // Removed in every row, so DISPLAY alone decides; in a Wayland session the "no display" row
    // would otherwise see a display.
    const EnvValue wayland("WAYLAND_DISPLAY", QByteArray());
    const EnvValue dataHome("XDG_DATA_HOME", data.toLocal8Bit());
    // XDG_DATA_DIRS stays as it is: the MIME database is found there.

    const DesktopFacts facts = ProbeDesktop(QStringLiteral("text/html"));
    QCOMPARE(facts.display, display);
    // The launcher path is compared just for being found or not, as it lies in a temporary folder.
    QCOMPARE(!facts.launcher.isEmpty(), xdgOpen);
    QCOMPARE(facts.handler, handler);
    QCOMPARE(DesktopTypeOf(QUrl::fromLocalFile(document)), QStringLiteral("text/html"));
    // A web address has no file to take a type from, so the scheme gives it: https becomes
    // x-scheme-handler/https.
    QCOMPARE(DesktopTypeOf(QUrl(QStringLiteral("https://example.com/"))),
             QStringLiteral("x-scheme-handler/https"));
    // Asked under the same environment, the real opener must come to the answer that the facts
    // above lead to.
    DesktopDocumentOpener opener;
    QCOMPARE(opener.canOpen(QUrl::fromLocalFile(document)), canOpen);
}

// The steps go from the lowest priority to the highest and leave earlier files in place, so each
// one shows that the new place wins over those before it.
void TestLauncher::helpLookupOrder() {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QStringList folders = HelpDocument::SearchFolders(bin);
    // Guards the at(1) calls, which need a second folder. The check for a document found nowhere
    // runs only if the last folder holds none, since a copy there would be found instead.
    QVERIFY(folders.size() >= 2);
    QCOMPARE(folders.front(), QDir(bin).absolutePath());
    QVERIFY(folders.at(1).endsWith(QStringLiteral("/serial-kiv-editor")));

    // Nowhere: the path beside the executable, so opening it reports the missing file.
    if (!QFileInfo::exists(QDir(folders.last()).filePath(HelpDocument::FileName())))
        QCOMPARE(HelpDocument::Locate(bin), QDir(bin).filePath(HelpDocument::FileName()));

    // In the data folder relative to the executable (a moved installation).
    QVERIFY(QDir().mkpath(folders.at(1)));
    // The bin folder still has no document, so the search passes it and stops at the second
    // folder.
    const QString installed = QDir(folders.at(1)).filePath(HelpDocument::FileName());
    touch(installed);
    QCOMPARE(HelpDocument::Locate(bin), installed);

    // Beside the executable wins.
    const QString beside = QDir(bin).filePath(HelpDocument::FileName());
    // Both copies exist from here on, so the result depends on the order alone.
    touch(beside);
    QCOMPARE(HelpDocument::Locate(bin), beside);
}

void TestLauncher::helpDocumentBesideTheBuild() {
    // The build copies the document next to the program, and it covers every command.
    const QString path = HelpDocument::Locate(QStringLiteral(SKE_APP_BUILD_DIR));
    // Equal paths do not prove that the file exists, because Locate returns this same path when it
    // finds nothing. Opening the file below proves it.
    QCOMPARE(path, QDir(QStringLiteral(SKE_APP_BUILD_DIR)).filePath(HelpDocument::FileName()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    // The raw HTML is searched with case respected, so a phrase broken up by a tag or a line break
    // counts as missing. The phrase itself is the failure message, which tells which one is
    // absent.
    for (const char* tip : {"Start new configuration", "Open existing configuration", "Save configuration",
                            "Save configuration to different filename", "Export Kiv Configuration File",
                            "Set Kiv serial port settings", "Test Kiv by sending serial strings to Kiv",
                            "Download configuration to Kiv", "Exit", "Minimise", "Help", "About", ".TRS",
                            ".KEX", "emulator", "Serial Kiv Editor.conf"})
        QVERIFY2(html.contains(QString::fromLatin1(tip)), tip);
}

// Runs with a QCoreApplication, without widgets, so the test needs no display and can change
// DISPLAY freely.
QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
