#include "app/core/helpdocument.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>

// The help document in the user's language, and each translation of it: the same sections
// as the English one, and the program's own words wherever it quotes a window.
class TestHelpDocument : public QObject {
    Q_OBJECT
private slots:
    void locate_data();
    void locate();
    void theUsersLanguage();
    void sameSections_data();
    void sameSections();
    void quotesAreTheProgramsWords_data();
    void quotesAreTheProgramsWords();
};

namespace {

QString resource(const QString& name) {
    return QDir(QStringLiteral(SKE_SOURCE_DIR "/resources")).filePath(name);
}

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

void touch(const QString& path) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// The ids of a document's elements, in order.
QStringList ids(const QString& html) {
    static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
    QStringList found;
    for (const QRegularExpressionMatch& m : id.globalMatch(html))
        found << m.captured(1);
    return found;
}

// Text as a reader compares it: no tags, the entities the documents use decoded, and every
// run of blanks (a no-break space too, as French typography puts before ":") one space.
QString plain(QString text) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}\\x{202F}]+"));
    text.remove(tag);
    text.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    text.replace(QLatin1String("&hellip;"), QString(QChar(0x2026)));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// Every translation in the program's catalogues of one language (translations/*_<lang>.ts),
// each as a pattern in which a placeholder (%1) stands for any text.
QList<QRegularExpression> cataloguePatterns(const QString& language) {
    QList<QRegularExpression> patterns;
    const QDir folder(QStringLiteral(SKE_SOURCE_DIR "/translations"));
    const QStringList files = folder.entryList({QStringLiteral("*_%1.ts").arg(language)}, QDir::Files);
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]+"));
    for (const QString& file : files) {
        QFile f(folder.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QXmlStreamReader xml(&f);
        while (xml.readNextStartElement() || !xml.atEnd()) {
            if (!xml.isStartElement()) continue;
            const auto name = xml.name();
            if (name != QLatin1String("translation") && name != QLatin1String("numerusform")) continue;
            const QString text = plain(xml.readElementText(QXmlStreamReader::IncludeChildElements));
            // "%1 %2" would take any text: a translation is known by its own words.
            static const QRegularExpression letters(QStringLiteral("[\\p{L}\\p{N}]"));
            if (!QString(text).remove(placeholder).contains(letters)) continue;
            QString pattern;
            qsizetype at = 0;
            for (const QRegularExpressionMatch& m : placeholder.globalMatch(text)) {
                pattern +=
                    QRegularExpression::escape(text.mid(at, m.capturedStart() - at)) + QStringLiteral(".+");
                at = m.capturedEnd();
            }
            pattern += QRegularExpression::escape(text.mid(at));
            patterns << QRegularExpression(QStringLiteral("\\A(?:%1)\\z").arg(pattern));
        }
    }
    return patterns;
}

} // namespace

// The document of the first of the user's languages that has one; English otherwise.
void TestHelpDocument::locate_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("de_AT falls back to de") << QLocale(QStringLiteral("de_AT")).uiLanguages() << "de";
    QTest::newRow("French") << QLocale(QStringLiteral("fr_FR")).uiLanguages() << "fr";
    QTest::newRow("a language without a document is passed over") << QStringList{"es", "fr"} << "fr";
    QTest::newRow("English first") << QStringList{"en-GB", "de"} << "";
    QTest::newRow("C") << QStringList{"C"} << "";
    QTest::newRow("none") << QStringList{} << "";
    QTest::newRow("Dutch alone") << QStringList{"nl-NL", "nl"} << "";
}

void TestHelpDocument::locate() {
    QFETCH(QStringList, languages);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const QString bin = root.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    const QStringList folders = HelpDocument::SearchFolders(bin);
    // English and German beside the program, French in the data folder relative to it.
    touch(QDir(bin).filePath(HelpDocument::FileName()));
    touch(QDir(bin).filePath(HelpDocument::FileName(QStringLiteral("de"))));
    QVERIFY(QDir().mkpath(folders.at(1)));
    touch(QDir(folders.at(1)).filePath(HelpDocument::FileName(QStringLiteral("fr"))));
    const QString folder = expected == QLatin1String("fr") ? folders.at(1) : QDir(bin).absolutePath();
    QCOMPARE(HelpDocument::Locate(bin, languages), QDir(folder).filePath(HelpDocument::FileName(expected)));

    // Without its translation a language reads the English document.
    if (expected.isEmpty()) return;
    QVERIFY(QFile::remove(HelpDocument::Locate(bin, languages)));
    QCOMPARE(HelpDocument::Locate(bin, languages), QDir(bin).filePath(HelpDocument::FileName()));
}

// Under the language the environment gives (LANGUAGE, LANG: each CTest variant sets them and
// names the document expected), the build's own documents.
void TestHelpDocument::theUsersLanguage() {
    const QString expected = qEnvironmentVariable("SKE_HELP_EXPECTED");
    const QString path = HelpDocument::Locate(QStringLiteral(SKE_APP_BUILD_DIR));
    QCOMPARE(path, QDir(QStringLiteral(SKE_APP_BUILD_DIR)).filePath(HelpDocument::FileName(expected)));
    const QString html = readText(path);
    QVERIFY2(
        html.contains(
            QStringLiteral("<html lang=\"%1\">").arg(expected.isEmpty() ? QStringLiteral("en") : expected)),
        qPrintable(path));
}

void TestHelpDocument::sameSections_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("fr") << "fr";
}

// Each translation has the English document's sections, in the same order, so that a link
// to one (#ports) reaches it in every language; and every link inside it has its target.
void TestHelpDocument::sameSections() {
    QFETCH(QString, language);
    const QString english = readText(resource(HelpDocument::FileName()));
    const QString translated = readText(resource(HelpDocument::FileName(language)));
    QVERIFY(!english.isEmpty());
    QVERIFY(!translated.isEmpty());
    QCOMPARE(ids(translated), ids(english));
    static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
    const QStringList targets = ids(translated);
    for (const QRegularExpressionMatch& m : link.globalMatch(translated))
        QVERIFY2(targets.contains(m.captured(1)), qPrintable(m.captured(1)));
}

void TestHelpDocument::quotesAreTheProgramsWords_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("de") << "de";
    QTest::newRow("fr") << "fr";
}

// A text the document quotes from a window (marked class="ui": a button, a menu item, a
// message) is one of the catalogue's translations, as the window shows it.
void TestHelpDocument::quotesAreTheProgramsWords() {
    QFETCH(QString, language);
    const QString html = readText(resource(HelpDocument::FileName(language)));
    const QList<QRegularExpression> patterns = cataloguePatterns(language);
    QVERIFY(patterns.size() > 100);
    static const QRegularExpression quoted(QStringLiteral("<(\\w+) class=\"ui\">(.*?)</\\1>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QStringList strangers;
    int count = 0;
    for (const QRegularExpressionMatch& m : quoted.globalMatch(html)) {
        ++count;
        const QString text = plain(m.captured(2));
        const bool known = std::any_of(patterns.cbegin(), patterns.cend(),
                                       [&](const QRegularExpression& p) { return p.match(text).hasMatch(); });
        if (!known) strangers << text;
    }
    QVERIFY2(count > 50, qPrintable(QString::number(count)));
    QVERIFY2(strangers.isEmpty(), qPrintable(strangers.join(QLatin1String("\n"))));
}

QTEST_GUILESS_MAIN(TestHelpDocument)
#include "tst_helpdocument.moc"
