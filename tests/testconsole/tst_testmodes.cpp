// The test modes' one table, and the documents that list the modes against it: kivtool
// send's help, the man page and the help document in each language. A mode added to the
// table fails here until each of them describes it.
#include "testconsole/core/testmodes.h"

#include "cli/core/options.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QtTest>

namespace {

// What follows the mode's word on kivtool's command line, as send reads it.
QString usage(const TestModeRow& m) {
    QString u = QLatin1String(m.word);
    if (m.source == TestSource::Configuration) u += QStringLiteral(" FILE");
    u += m.choice == TestChoice::Outputs ? QStringLiteral(" OUTPUTS") : QStringLiteral(" OUTPUT on|off");
    return u;
}

QString sourceFile(const QString& relative) {
    QFile f(QStringLiteral(SKE_SOURCE_DIR "/") + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The page as plain text on one line: no font changes, "\-" as "-", no "\&".
QString manText(QString page) {
    page.remove(QRegularExpression(QStringLiteral(R"(\\f(\(..|\[[^]]*\]|.))")));
    page.replace(QStringLiteral("\\-"), QStringLiteral("-")).remove(QStringLiteral("\\&"));
    return page.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

class TestTestModes : public QObject {
    Q_OBJECT
private slots:
    void lookups();
    void sendHelpListsEveryMode();
    void manPageListsEveryMode();
    void helpDocumentListsEveryMode_data();
    void helpDocumentListsEveryMode();
};

// Row i is mode i; each word names its own row and nothing else does.
void TestTestModes::lookups() {
    QSet<QString> words, names;
    for (const TestModeRow& m : TestModes()) {
        QCOMPARE(TestModeRowOf(m.mode), &m);
        QCOMPARE(TestModeRowOfWord(QLatin1String(m.word)), &m);
        words << QLatin1String(m.word);
        names << QLatin1String(m.name);
    }
    QCOMPARE(words.size(), int(TestControls::ModeCount));
    QCOMPARE(names.size(), int(TestControls::ModeCount));
    QVERIFY(!TestModeRowOf(-1));
    QVERIFY(!TestModeRowOf(TestControls::ModeCount));
    QVERIFY(!TestModeRowOfWord(QStringLiteral("Map"))); // the words are lower case
    QVERIFY(!TestModeRowOfWord(QString()));
}

// "MESSAGE is one of:", then one line a mode: its word and arguments, then what it sends.
void TestTestModes::sendHelpListsEveryMode() {
    const QStringList lines = QString::fromLatin1(kivtool::sendNotes).split(QLatin1Char('\n'));
    const int first = int(lines.indexOf(QRegularExpression(QStringLiteral(".*MESSAGE is one of:")))) + 1;
    QVERIFY(first > 0);
    QStringList listed;
    for (int i = first; i < lines.size() && lines[i].startsWith(QStringLiteral("  ")); ++i)
        listed << lines[i].simplified();
    QCOMPARE(listed.size(), int(TestControls::ModeCount));
    for (const TestModeRow& m : TestModes()) {
        const auto line = std::find_if(listed.begin(), listed.end(), [&](const QString& l) {
            return l.startsWith(usage(m) + QLatin1Char(' '));
        });
        QVERIFY2(line != listed.end(), qPrintable(usage(m)));
    }
}

// The send entry names each mode with its arguments.
void TestTestModes::manPageListsEveryMode() {
    const QString page = manText(sourceFile(QStringLiteral("resources/kivtool.1")));
    const int at = int(page.indexOf(QStringLiteral(".TP send MESSAGE")));
    QVERIFY(at >= 0);
    const QString entry = page.mid(at, page.indexOf(QStringLiteral(".TP"), at + 3) - at);
    for (const TestModeRow& m : TestModes())
        QVERIFY2(entry.contains(usage(m)), qPrintable(usage(m)));
}

void TestTestModes::helpDocumentListsEveryMode_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("language"); // empty for English
    QTest::newRow("English") << "resources/Serial Kiv Editor.html"
                             << "";
    QTest::newRow("German") << "resources/Serial Kiv Editor.de.html"
                            << "de";
    QTest::newRow("French") << "resources/Serial Kiv Editor.fr.html"
                            << "fr";
}

// "Testing a Kiv" has one item a mode, in the order of the option buttons, each named as
// its button is in that language.
void TestTestModes::helpDocumentListsEveryMode() {
    QFETCH(QString, file);
    QFETCH(QString, language);
    QTranslator translator;
    if (!language.isEmpty()) QVERIFY(translator.load(QStringLiteral(":/i18n/testcore_%1.qm").arg(language)));
    const QString document = sourceFile(file);
    const int at = int(document.indexOf(QStringLiteral("id=\"test\"")));
    QVERIFY(at >= 0);
    const QString section = document.mid(at, document.indexOf(QStringLiteral("<h2"), at) - at);
    static const QRegularExpression item(QStringLiteral(R"(<li><strong(?: class="ui")?>([^<]+)</strong>)"));
    QStringList listed, names;
    for (auto it = item.globalMatch(section); it.hasNext();)
        listed << it.next().captured(1);
    for (const TestModeRow& m : TestModes()) {
        const QString translated = translator.translate("TestMode", m.name);
        names << (translated.isEmpty() ? QLatin1String(m.name) : translated);
    }
    QCOMPARE(listed, names);
}

QTEST_GUILESS_MAIN(TestTestModes)
#include "tst_testmodes.moc"
