#include "helpdocument.h"
#include "launcher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Records the documents handed over and answers as told.
class FakeOpener : public DocumentOpener {
public:
    bool answer = true;
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override {
        opened << url;
        return answer;
    }
};

void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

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
    void helpLookupOrder();
    void helpDocumentBesideTheBuild();
};

void TestLauncher::missingFileIsCode2() {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    FakeOpener opener;
    Launcher launcher(prompts, opener);
    QCOMPARE(launcher.Open(dir.filePath(HelpDocument::FileName())), Launcher::FileNotFound);
    QCOMPARE(launcher.Open(QString()), Launcher::FileNotFound);

    launcher.LaunchDocument(dir.filePath(HelpDocument::FileName()));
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
    const QString path = dir.filePath(QStringLiteral("Notes with blanks.xyz"));
    touch(path);
    ScriptedPrompts prompts;
    FakeOpener opener;
    opener.answer = false;
    Launcher launcher(prompts, opener);
    QCOMPARE(launcher.Open(path), Launcher::NoAssociation);
    launcher.LaunchDocument(path);
    QCOMPARE(prompts.messageTexts(), QStringList{"No program is set up to open this kind of document!"});
    QCOMPARE(prompts.shown.back().title, QStringLiteral("Link Launch Error"));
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
    QFile::setPermissions(path, QFileDevice::Permissions());
    if (QFileInfo(path).isReadable()) QSKIP("running with rights that read any file");
    ScriptedPrompts prompts;
    FakeOpener opener;
    Launcher launcher(prompts, opener);
    launcher.LaunchDocument(path);
    QCOMPARE(prompts.messageTexts(), QStringList{"Access denied!"});
    QVERIFY(opener.opened.isEmpty());
}

void TestLauncher::errorTexts_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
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
    Launcher(prompts, opener).ShowLaunchError(code);
    QCOMPARE(prompts.messageTexts(), QStringList{text});
    QCOMPARE(prompts.shown.front().title, QStringLiteral("Link Launch Error"));
    QCOMPARE(prompts.shown.front().icon, PromptIcon::Critical);
}

void TestLauncher::helpLookupOrder() {
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QStringList folders = HelpDocument::SearchFolders(bin);
    QVERIFY(folders.size() >= 2);
    QCOMPARE(folders.front(), QDir(bin).absolutePath());
    QVERIFY(folders.at(1).endsWith(QStringLiteral("/serial-kiv-editor")));

    // Nowhere: the path beside the executable, so opening it reports the missing file.
    if (!QFileInfo::exists(QDir(folders.last()).filePath(HelpDocument::FileName())))
        QCOMPARE(HelpDocument::Locate(bin), QDir(bin).filePath(HelpDocument::FileName()));

    // In the data folder relative to the executable (a moved installation).
    QVERIFY(QDir().mkpath(folders.at(1)));
    const QString installed = QDir(folders.at(1)).filePath(HelpDocument::FileName());
    touch(installed);
    QCOMPARE(HelpDocument::Locate(bin), installed);

    // Beside the executable wins.
    const QString beside = QDir(bin).filePath(HelpDocument::FileName());
    touch(beside);
    QCOMPARE(HelpDocument::Locate(bin), beside);
}

void TestLauncher::helpDocumentBesideTheBuild() {
    // The build copies the document next to the program, and it covers every command.
    const QString path = HelpDocument::Locate(QStringLiteral(SKE_APP_BUILD_DIR));
    QCOMPARE(path, QDir(QStringLiteral(SKE_APP_BUILD_DIR)).filePath(HelpDocument::FileName()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    for (const char* tip : {"Start new configuration", "Open existing configuration", "Save configuration",
                            "Save configuration to different filename", "Export Kiv Configuration File",
                            "Set Kiv serial port settings", "Test Kiv by sending serial strings to Kiv",
                            "Download configuration to Kiv", "Exit", "Minimise", "Help", "About", ".TRS",
                            ".KEX", "emulator", "Serial Kiv Editor.conf"})
        QVERIFY2(html.contains(QString::fromLatin1(tip)), tip);
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
