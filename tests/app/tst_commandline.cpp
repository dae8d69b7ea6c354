/*
 * Checks that program arguments are sorted into opening, asking for help and asking for the
 * version, and that the texts printed for the last two have the right form.
 */
#include "app/core/commandline.h"

#include <QtTest>

using Action = EditorCommandLine::Action;
// Lets the enum travel through the QVariant columns of the data table.
Q_DECLARE_METATYPE(EditorCommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void helpFitsATerminal();
};

// Only the words alone ask for help or the version; everything else stays the file name that
// the main window takes, spaces and all.
void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::newRow("nothing") << QStringList() << Action::Open;
    QTest::newRow("a file") << QStringList{"Hall.TRS"} << Action::Open;
    QTest::newRow("--help") << QStringList{"--help"} << Action::Help;
    QTest::newRow("-h") << QStringList{"-h"} << Action::Help;
    QTest::newRow("--version") << QStringList{"--version"} << Action::Version;
    // The first word is --help, but another follows, so the two together are a file name.
    QTest::newRow("a name with spaces that starts with --help")
        << QStringList{"--help", "me.TRS"} << Action::Open;
    QTest::newRow("a file called --helpdesk") << QStringList{"--helpdesk"} << Action::Open;
    QTest::newRow("-V is not ours") << QStringList{"-V"} << Action::Open;
    // The quote marks are part of the argument itself here, so it is not the bare word.
    QTest::newRow("quoted") << QStringList{"\"--help\""} << Action::Open;
}

void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QCOMPARE(EditorCommandLine::Parse(arguments).action, action);
}

void TestCommandLine::helpFitsATerminal() {
    const QString help = EditorCommandLine::HelpText(QStringLiteral("serial-kiv-editor"));
    QVERIFY(help.startsWith(QStringLiteral("Usage: serial-kiv-editor [FILE.TRS]\n")));
    // Lines are measured one by one, without their line ends.
    for (const QString& line : help.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(line));
    QCOMPARE(EditorCommandLine::VersionText(QStringLiteral("serial-kiv-editor"), QStringLiteral("1.2.3")),
             QStringLiteral("serial-kiv-editor 1.2.3\n"));
}

// Makes no GUI application, so this test needs no display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
