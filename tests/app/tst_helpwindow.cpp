/*
 * Tests the help window in two ways: directly, by opening the built help document and emitting
 * link clicks on its browser, and through the HELP button of a whole main window. FakeOpener takes
 * the place of the desktop and ScriptedPrompts that of the message boxes. A case first sets what
 * the desktop can do, then acts, then compares the addresses handed over, the messages and the
 * scroll position. The tests that show the document need it in the build folder, with text long
 * enough to scroll.
 */
#include "app/core/helpdocument.h"
#include "app/core/launcher.h"
#include "app/ui/commandtoolbar.h"
#include "app/ui/helpwindow.h"
#include "app/ui/serialkiv.h"
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "support/fakeopener.h"
#include "support/scriptedprompts.h"

#include <QAbstractButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Built from a compile-time folder, so the result does not depend on the directory the test is
// started in.
QString helpFile() {
    return QDir(QStringLiteral(SKE_APP_BUILD_DIR)).filePath(HelpDocument::FileName());
}

const QString HelpTitle = QStringLiteral("Serial Kiv Editor - Help");

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFile();
    void links_data();
    void links();
    void unreadableFile();
    void helpCommand_data();
    void helpCommand();
};

void TestHelpWindow::opensOnTheFile() {
    FakeOpener opener;
    // The desktop has no program here, yet Open must succeed: the window shows the file itself
    // without asking the desktop to launch anything.
    opener.hasProgram = false;
    ScriptedPrompts prompts;
    HelpWindow w(opener, prompts);
    QVERIFY(w.Open(helpFile()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.windowTitle(), HelpTitle);
    QCOMPARE(w.browser()->source(), QUrl::fromLocalFile(helpFile()));
    QVERIFY(w.browser()->toPlainText().contains(QStringLiteral("Download configuration to Kiv")));
    // Room for the text, inside the screen.
    const QSize screen = w.screen()->availableGeometry().size();
    // The lower limit gives way on small screens: 1920 pixels wide asks for min(600, 1728) = 600,
    // but 640 wide for min(600, 576) = 576.
    QVERIFY(w.width() >= qMin(600, screen.width() * 9 / 10) && w.width() <= screen.width());
    QVERIFY(w.height() >= qMin(450, screen.height() * 9 / 10) && w.height() <= screen.height());
    QVERIFY(prompts.shown.empty());
    QVERIFY(opener.opened.isEmpty());
}

// Links inside the document scroll the window; any other goes to the desktop, and one
// the desktop cannot take is reported.
void TestHelpWindow::links_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("hasProgram");
    QTest::addColumn<bool>("launchStarts");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QStringList noProgram{"No program is set up to open this kind of document!"};
    // Both anchor rows give the desktop no program, so a link wrongly sent there would show up as
    // a message.
    QTest::newRow("anchor inside") << "#emulator" << false << false << true << false << none;
    QTest::newRow("same file, anchor")
        << QUrl::fromLocalFile(helpFile()).toString() + "#ports" << false << false << true << false << none;
    QTest::newRow("web page") << "https://example.com/kiv" << true << true << false << true << none;
    // A failed launch still counts as handed over, because the opener was called. In the next row
    // it must not be called at all, although a launch would have succeeded.
    QTest::newRow("web page, launch fails")
        << "https://example.com/kiv" << true << false << false << true << noProgram;
    QTest::newRow("web page, no browser")
        << "https://example.com/kiv" << false << true << false << false << noProgram;
    QTest::newRow("mail") << "mailto:someone@example.com" << true << true << false << true << none;
}

void TestHelpWindow::links() {
    QFETCH(QString, link);
    QFETCH(bool, hasProgram);
    QFETCH(bool, launchStarts);
    QFETCH(bool, scrolls);
    QFETCH(bool, handedOver);
    QFETCH(QStringList, messages);
    FakeOpener opener;
    opener.hasProgram = hasProgram;
    opener.answer = launchStarts;
    ScriptedPrompts prompts;
    HelpWindow w(opener, prompts);
    // Small enough that the document is taller than the view; otherwise no anchor could move the
    // scroll bar above 0.
    w.resize(700, 500);
    QVERIFY(w.Open(helpFile()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.browser()->verticalScrollBar()->value(), 0);

    // Emitting the signal passes the URL just as the row has it, so "#emulator" arrives as a
    // relative URL with nothing but a fragment.
    emit w.browser()->anchorClicked(QUrl(link));
    QCOMPARE(w.browser()->verticalScrollBar()->value() > 0, scrolls);
    // The fragment may change with an anchor, but the page may not: a web link must leave the help
    // document loaded.
    QCOMPARE(w.browser()->source().adjusted(QUrl::RemoveFragment), QUrl::fromLocalFile(helpFile()));
    QVERIFY(!w.browser()->toPlainText().isEmpty());
    QCOMPARE(opener.opened, handedOver ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
    QCOMPARE(prompts.messageTexts(), messages);
    QCOMPARE(w.windowTitle(), HelpTitle);
}

void TestHelpWindow::unreadableFile() {
    // The folder stays empty, so the path names a file that does not exist.
    QTemporaryDir dir;
    FakeOpener opener;
    opener.hasProgram = false;
    ScriptedPrompts prompts;
    HelpWindow w(opener, prompts);
    QVERIFY(!w.Open(dir.filePath(HelpDocument::FileName())));
    QPointer<HelpWindow> slot;
    QVERIFY(!ShowHelpWindow(slot, dir.filePath(HelpDocument::FileName()), opener, prompts, nullptr));
    // After a failure either outcome is accepted, no window or a hidden one, but not an empty
    // window on the screen.
    QVERIFY(!slot || !slot->isVisible());
    // No parent was passed, so the test deletes whatever window is left; deleting a null pointer
    // does nothing.
    delete slot;
}

// The HELP command: where the desktop cannot show the document, one help window of the
// program's own shows it, reused and raised by every further Help.
void TestHelpWindow::helpCommand_data() {
    // ownWindow is true unless the desktop both has a program and starts it.
    QTest::addColumn<bool>("hasProgram");
    QTest::addColumn<bool>("launchStarts");
    QTest::addColumn<bool>("ownWindow");
    QTest::newRow("no program for HTML") << false << true << true;
    QTest::newRow("launch fails") << true << false << true;
    QTest::newRow("desktop shows it") << true << true << false;
}

void TestHelpWindow::helpCommand() {
    QFETCH(bool, hasProgram);
    QFETCH(bool, launchStarts);
    QFETCH(bool, ownWindow);
    // The build puts the document beside this test, where the window looks first.
    QVERIFY(QFileInfo::exists(HelpDocument::Locate(QCoreApplication::applicationDirPath())));
    // Declared first and so destroyed last: the settings and type files lie in this folder while
    // the main window is still alive. It also keeps the test away from the user's own settings.
    QTemporaryDir dir;
    ConfigStore store;
    ScriptedPrompts prompts;
    MachineStore machine(dir.filePath(QStringLiteral("types.json")));
    TamTypeTable tamTypes(machine);
    FakeOpener opener;
    opener.hasProgram = hasProgram;
    opener.answer = launchStarts;
    // The dialog runner returns 0, which is QDialog::Rejected, without running the dialog, so none
    // can block the test.
    SerialKiv window(
        store, prompts, tamTypes, opener, [](QDialog&) { return 0; }, {},
        std::make_unique<QSettings>(dir.filePath(QStringLiteral("settings.conf")), QSettings::IniFormat));
    window.Start({});
    window.show();
    QAbstractButton* help = window.CommandToolbar1->button(QStringLiteral("HELP"));

    help->click();
    QVERIFY(prompts.shown.empty());
    // The search finds the help window because it is a child object of the main window; isWindow()
    // below checks that it is a top-level window all the same.
    QList<HelpWindow*> shown = window.findChildren<HelpWindow*>();
    QCOMPARE(shown.size(), ownWindow ? 1 : 0);
    // The document is handed over once whenever a program exists, even if that launch then fails.
    QCOMPARE(opener.opened.size(), hasProgram ? 1 : 0);
    if (!ownWindow) return;
    HelpWindow* helpWindow = shown.front();
    QVERIFY(helpWindow->isVisible());
    QVERIFY(helpWindow->isWindow());
    QCOMPARE(helpWindow->windowTitle(), HelpTitle);

    // A second Help, also after the window was closed, shows the same window again, where
    // the user had left it.
    emit helpWindow->browser()->anchorClicked(QUrl(QStringLiteral("#files")));
    // Kept for the comparison after closing and reopening. It must be above 0, or a window that
    // had jumped back to the top would pass too.
    const int place = helpWindow->browser()->verticalScrollBar()->value();
    QVERIFY(place > 0);
    help->click();
    QCOMPARE(window.findChildren<HelpWindow*>(), QList<HelpWindow*>{helpWindow});
    // The pointer is used again after this, so closing must hide the window and not destroy it, as
    // Qt::WA_DeleteOnClose would.
    helpWindow->close();
    QVERIFY(!helpWindow->isVisible());
    help->click();
    QCOMPARE(window.findChildren<HelpWindow*>(), QList<HelpWindow*>{helpWindow});
    QVERIFY(helpWindow->isVisible());
    QCOMPARE(helpWindow->browser()->verticalScrollBar()->value(), place);
    QVERIFY(prompts.shown.empty());
}

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
