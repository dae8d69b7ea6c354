#include "app/ui/outputcontrol.h"
#include "app/ui/settingsform.h"
#include "config/codecheck.h"
#include "config/configfile.h"
#include "config/configstore.h"
#include "i18n/translations.h"
#include "testconsole/core/outputwalk.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <QXmlStreamReader>

// The window's texts in German and French: the program's own catalogues, Qt's for the
// standard dialogs, and English whenever the user's language is English, C or one the
// program has no catalogue for.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Translations::Remove(); }
    void loadsEveryCatalogueAndQtsOwn_data();
    void loadsEveryCatalogueAndQtsOwn();
    void englishAndUnknownLanguagesLoadNothing_data();
    void englishAndUnknownLanguagesLoadNothing();
    void windowTexts_data();
    void windowTexts();
    void standardDialogsComeFromQt_data();
    void standardDialogsComeFromQt();
    void coreTexts_data();
    void coreTexts();
    void findingsAreWholeSentences_data();
    void findingsAreWholeSentences();
    void walkStepsInTheUsersLanguage_data();
    void walkStepsInTheUsersLanguage();
    void removeGivesEnglishBack();
    void translationsKeepWhatTheCodeNeeds_data();
    void translationsKeepWhatTheCodeNeeds();
#ifdef SKE_EDITOR
    void helpFollowsLang_data();
    void helpFollowsLang();
#endif
#ifdef SKE_KIVTOOL
    void kivtoolWordsFollowLangButNotItsJson();
    void kivtoolHelpFollowsLang_data();
    void kivtoolHelpFollowsLang();
    void kivtoolHelpIsTranslatedThroughout();
    void kivtoolMessagesFollowLang_data();
    void kivtoolMessagesFollowLang();
    void kivtoolScriptOutputIsTheSameInEveryLanguage();
#endif
};

namespace {
// The environment of a program run under LANG=lang alone.
QProcessEnvironment underLang(const QString& lang, const QString& language = QString()) {
    // Starts from the full system environment so that the child keeps what it needs to run at all,
    // such as PATH and library paths.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL and LC_MESSAGES take precedence over LANG, and LANGUAGE over all of them for
    // messages, so a value left from the developer's shell would decide the language instead of
    // the row. Without the two display variables the child finds no display server.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), lang);
    // An empty language leaves LANGUAGE unset instead of setting it to an empty string, so LANG
    // alone decides.
    if (!language.isEmpty()) env.insert(QStringLiteral("LANGUAGE"), language);
    return env;
}

// What a run of a program wrote, and its exit status.
struct Ran {
    QString out, err;
    // Stays -1 when there is no exit status to report, a value none of the tests expects.
    int status = -1;
};

// Runs program with arguments under env; "<no end>" on a crash or a hang.
Ran runFully(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
    // Local on purpose: if the child hangs, the destructor of QProcess kills it when the function
    // returns.
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    // The wait is 30 seconds. It also returns false when the program could not be started, so a
    // wrong path gives "<no end>" as well, and the text comparisons then fail with that marker in
    // their message.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return {QStringLiteral("<no end>"), QStringLiteral("<no end>"), -1};
    // The two streams are kept apart, so a test can require that a message went to standard error.
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()),
            p.exitCode()};
}

// Standard output of program with arguments under env.
QString run(const QString& program, const QStringList& arguments, const QProcessEnvironment& env) {
    // Drops the exit status and standard error. A caller that compares two runs with each other
    // must first look for some expected text, as two runs that both failed would return the same
    // "<no end>".
    return runFully(program, arguments, env).out;
}
} // namespace

// Pairs a locale with the suffix its catalogues carry. The Austrian and Canadian rows cover a
// country without files of its own: de_AT has to end up with the "de" files.
void TestTranslations::loadsEveryCatalogueAndQtsOwn_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::newRow("de_DE") << "de_DE"
                           << "de";
    QTest::newRow("de_AT falls back to de") << "de_AT"
                                            << "de";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "fr";
    QTest::newRow("fr_CA falls back to fr") << "fr_CA"
                                            << "fr";
}

void TestTranslations::loadsEveryCatalogueAndQtsOwn() {
    QFETCH(QString, locale);
    QFETCH(QString, language);
    const QStringList catalogues = Translations::Catalogues();
    // Names six catalogues outright, because the loop further down walks whatever Catalogues()
    // returns and would pass without checking anything if that list were empty.
    for (const char* name : {"app", "appcore", "config", "editor", "editorcore", "message"})
        QVERIFY2(catalogues.contains(QLatin1String(name)), name);
    const QStringList loaded = Translations::Install(QLocale(locale));
    // Builds the file name that Install() has to report: "app" with language "de" gives
    // "app_de.qm". Every catalogue must be loaded, so one missing translation fails the row under
    // that catalogue's name.
    for (const QString& name : catalogues)
        QVERIFY2(loaded.contains(name + QLatin1Char('_') + language + QStringLiteral(".qm")),
                 qPrintable(name));
    // Qt's own, for the file dialog and the message box's buttons (qt6-translations-l10n).
    QVERIFY2(loaded.contains(QStringLiteral("qtbase_") + language + QStringLiteral(".qm")),
             qPrintable(loaded.join(QLatin1Char(' '))));
}

// The column holds a QLocale rather than a name, so that the C locale can be given as
// QLocale::c().
void TestTranslations::englishAndUnknownLanguagesLoadNothing_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << QLocale(QStringLiteral("en_US"));
    QTest::newRow("en_GB") << QLocale(QStringLiteral("en_GB"));
    // Qt has Spanish, the program has not: a window half in Spanish would be worse.
    QTest::newRow("es_ES") << QLocale(QStringLiteral("es_ES"));
}

void TestTranslations::englishAndUnknownLanguagesLoadNothing() {
    QFETCH(QLocale, locale);
    // Nothing at all may be loaded, Qt's own catalogue included. The checks below confirm this
    // from the outside, once for a text of the program and once for a button of Qt.
    QCOMPARE(Translations::Install(locale), QStringList());
    // translate() hands back the source text when no installed catalogue has the entry, so
    // equality with the source means that no translation is active.
    QCOMPARE(QCoreApplication::translate("SerialKivCommands", "Save changes?"),
             QStringLiteral("Save changes?"));
    // Created after Install(), because the box fetches its button texts while it is being built.
    // Qt's Spanish catalogue, had it been loaded for es_ES, would show up here.
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

void TestTranslations::windowTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("output");   // frame, On/Off, Pulse, Period, On label
    QTest::addColumn<QStringList>("settings"); // title, Baudrate, Parity, Done, Cancel, Ports…, parity rows
    QTest::newRow("en") << "C" << QStringList{"Output 3", "On/Off", "Pulse", "Period", "Serial code for ON"}
                        << QStringList{"Kiv serial settings",
                                       "Baudrate",
                                       "Parity",
                                       "Done",
                                       "Cancel",
                                       "Ports…",
                                       "None",
                                       "Even",
                                       "Odd"};
    QTest::newRow("de") << "de_DE"
                        << QStringList{"Ausgang 3", "Ein/Aus", "Impuls", "Dauer", "Serieller Code für EIN"}
                        << QStringList{"Serielle Einstellungen des Kiv",
                                       "Baudrate",
                                       "Parität",
                                       "Fertig",
                                       "Abbrechen",
                                       "Ports…",
                                       "Keine",
                                       "Gerade",
                                       "Ungerade"};
    QTest::newRow("fr") << "fr_FR"
                        << QStringList{"Sortie 3", "Marche/Arrêt", "Impulsion", "Durée",
                                       "Code série pour MARCHE"}
                        << QStringList{"Paramètres série du Kiv",
                                       "Débit",
                                       "Parité",
                                       "Terminé",
                                       "Annuler",
                                       "Ports…",
                                       "Aucune",
                                       "Paire",
                                       "Impaire"};
}

void TestTranslations::windowTexts() {
    QFETCH(QString, locale);
    QFETCH(QStringList, output);
    QFETCH(QStringList, settings);
    // Comes before the widgets are built, so they take their texts with the catalogue already in
    // place and the test does not depend on an open window changing its language.
    Translations::Install(QLocale(locale));
    ConfigStore store;

    OutputControl panel(store);
    // The index counts from zero and the title from one: index 2 must show as "Output 3", "Ausgang
    // 3" or "Sortie 3".
    panel.SetIndex(2);
    // Button 0 of the pair is On/Off and button 1 is Pulse, which is the order of the second and
    // third strings in the row.
    QCOMPARE(QStringList({panel.MainFrame->title(), panel.OuputOperation[0]->text(),
                          panel.OuputOperation[1]->text(), panel.PeriodLabel->text(),
                          panel.LabelSerialOn->text()}),
             output);

    SettingsForm form(store);
    QStringList shown{form.windowTitle()};
    // Takes in every group box of the form, in the order findChildren() returns them. Adding a
    // frame to the form or changing that order therefore breaks the comparison, and the rows have
    // to be changed along with it.
    for (QGroupBox* frame : form.findChildren<QGroupBox*>())
        shown << frame->title();
    shown << form.Done->text() << form.Cancel->text() << form.Ports->text();
    // Adds however many parity rows the form has. With the title, two frames and three buttons,
    // the three parities make the nine strings of a settings row, and a fourth parity would make
    // the lists differ in length.
    for (int i = 0; i < form.ParityList->count(); ++i)
        shown << form.ParityList->item(i)->text();
    QCOMPARE(shown, settings);
    // The rates are numbers in every language.
    QCOMPARE(form.BaudrateList->item(0)->text(), QStringLiteral("9600"));
}

void TestTranslations::standardDialogsComeFromQt_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("folder");
    QTest::newRow("en") << "C"
                        << "&Yes"
                        << "&No"
                        << "Cancel"
                        << "&Save"
                        << "Folder";
    QTest::newRow("de") << "de_DE"
                        << "&Ja"
                        << "&Nein"
                        << "Abbrechen"
                        << "S&peichern"
                        << "Verzeichnis";
    // Qt's French catalogue has no type words for the file list: the program's fills them.
    QTest::newRow("fr") << "fr_FR"
                        << "&Oui"
                        << "&Non"
                        << "Annuler"
                        << "&Enregistrer"
                        << "Dossier";
}

void TestTranslations::standardDialogsComeFromQt() {
    QFETCH(QString, locale);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, cancel);
    QFETCH(QString, save);
    QFETCH(QString, folder);
    Translations::Install(QLocale(locale));

    // The buttons of "Save changes?".
    QMessageBox box(QMessageBox::Warning, QStringLiteral("t"), QStringLiteral("x"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::No)->text(), no);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);

    // Qt's own Save As dialog, as the window shows it where the desktop offers none.
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QStringList texts;
    for (QAbstractButton* b : buttons->buttons())
        texts << b->text();
    QVERIFY2(texts.contains(save), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(cancel), qPrintable(texts.join(QLatin1Char('|'))));
    // The list's Type column.
    QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), folder);
}

void TestTranslations::coreTexts_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("finding");
    QTest::newRow("en") << "C"
                        << "19200, baud, Odd parity, 8 Bit data, 1 Stop bit"
                        << "Output 2 has no Off code, so once switched on it stays on.";
    QTest::newRow("de")
        << "de_DE"
        << "19200 Baud, ungerade Parität, 8 Datenbits, 1 Stoppbit"
        << "Ausgang 2 hat keinen Aus-Code, einmal eingeschaltet bleibt er daher eingeschaltet.";
    QTest::newRow("fr") << "fr_FR"
                        << "19200 bauds, parité impaire, 8 bits de données, 1 bit de stop"
                        << "La sortie 2 n'a pas de code Arrêt\u00a0: une fois en marche, elle y reste.";
}

void TestTranslations::coreTexts() {
    QFETCH(QString, locale);
    QFETCH(QString, settings);
    QFETCH(QString, finding);
    Translations::Install(QLocale(locale));
    ConfigStore store;
    // These indexes give the values in the rows: BaudIndex 4 is 19200, and ParityIndex 2 is odd,
    // the third entry after none and even.
    store.BaudIndex = 4;
    store.ParityIndex = 2;
    QCOMPARE(store.SettingsDescription(), settings);

    // Output 2 switches on at "A" and never off.
    store.OnMessage[1].setByteValue(0, 65);
    // Setting the byte is not enough; the length of 1 makes it a one-byte code. Element 1 is
    // output 2, as the array counts from zero. Its Off code is left as a new store has it, and
    // that is what the expected finding is about.
    store.OnMessage[1].setNumberOfBytesInMessage(1);
    QStringList texts;
    QStringList checks;
    // Keeps the two sides of a finding apart: text is the sentence for people and changes with the
    // language, check is the identifier that scripts compare.
    for (const CodeFinding& f : CheckCodes(store)) {
        texts << f.text;
        checks << f.check;
    }
    // Looks for the one sentence among all the findings, since the store may give rise to others.
    // On failure the whole list is printed.
    QVERIFY2(texts.contains(finding), qPrintable(texts.join(QLatin1Char('\n'))));
    // What scripts read of a finding stays the same in every language.
    QVERIFY(checks.contains(QStringLiteral("empty-code")));
}

// A finding about two codes is one sentence per kind of code, not pieced together from
// "Output 2", "On" and "on": each language keeps its articles and cases around the numbers.
void TestTranslations::findingsAreWholeSentences_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("sameCode");
    QTest::newRow("en")
        << "C"
        << "Output 2's On code is the same as Output 3's Off code: sending it switches Output 2 "
           "on and Output 3 off at once.";
    QTest::newRow("de")
        << "de_DE"
        << "Der Ein-Code von Ausgang 2 ist gleich dem Aus-Code von Ausgang 3: Wird er gesendet, "
           "schaltet er Ausgang 2 ein und zugleich Ausgang 3 aus.";
    QTest::newRow("fr") << "fr_FR"
                        << "Le code Marche de la sortie 2 est identique au code Arrêt de la sortie 3\u00a0: "
                           "l'envoyer met en marche la sortie 2 et arrête la sortie 3 en même temps.";
}

void TestTranslations::findingsAreWholeSentences() {
    QFETCH(QString, locale);
    QFETCH(QString, sameCode);
    Translations::Install(QLocale(locale));
    // Output 3 switches on at "B" and off at "A", the code that switches output 2 on.
    ConfigStore store;
    store.OnMessage[1].setByteValue(0, 65);
    store.OnMessage[1].setNumberOfBytesInMessage(1);
    store.OffMessage[1].setByteValue(0, 67);
    store.OffMessage[1].setNumberOfBytesInMessage(1);
    store.OnMessage[2].setByteValue(0, 66);
    store.OnMessage[2].setNumberOfBytesInMessage(1);
    store.OffMessage[2].setByteValue(0, 65);
    store.OffMessage[2].setNumberOfBytesInMessage(1);
    QStringList texts;
    for (const CodeFinding& f : CheckCodes(store))
        if (f.check == QLatin1String("same-code")) texts << f.text;
    QCOMPARE(texts, QStringList{sameCode});
}

// The console's log says a commissioning step in the user's language; kivtool test's stdout
// and its --log keep the English line that scripts read.
void TestTranslations::walkStepsInTheUsersLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("pulseMs");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("shown");
    QTest::newRow("en on") << "C" << true << 0 << "output 2 on"
                           << "output 2 on";
    QTest::newRow("de off") << "de_DE" << false << 0 << "output 2 off"
                            << "Ausgang 2 aus";
    QTest::newRow("de pulse") << "de_DE" << true << 1500 << "output 2 on (pulse 1.5 s)"
                              << "Ausgang 2 ein (Impuls 1.5 s)";
    QTest::newRow("fr on") << "fr_FR" << true << 0 << "output 2 on"
                           << "sortie 2 en marche";
    QTest::newRow("fr off") << "fr_FR" << false << 0 << "output 2 off"
                            << "sortie 2 à l'arrêt";
}

void TestTranslations::walkStepsInTheUsersLanguage() {
    QFETCH(QString, locale);
    QFETCH(bool, on);
    QFETCH(int, pulseMs);
    QFETCH(QString, english);
    QFETCH(QString, shown);
    Translations::Install(QLocale(locale));
    WalkStep step;
    step.output = 1;
    step.on = on;
    step.pulseMs = pulseMs;
    QCOMPARE(WalkStepText(step), shown);
    QCOMPARE(WalkStepLine(step), english);
}

void TestTranslations::removeGivesEnglishBack() {
    QVERIFY(!Translations::Install(QLocale(QStringLiteral("de_DE"))).isEmpty());
    QCOMPARE(QCoreApplication::translate("SerialKivCommands", "Save changes?"),
             QStringLiteral("Änderungen speichern?"));
    // A second call replaces the first: French, not German under French.
    QVERIFY(!Translations::Install(QLocale(QStringLiteral("fr_FR"))).isEmpty());
    QCOMPARE(QCoreApplication::translate("SerialKivCommands", "Save changes?"),
             QStringLiteral("Enregistrer les modifications\u00a0?"));
    Translations::Remove();
    QCOMPARE(QCoreApplication::translate("SerialKivCommands", "Save changes?"),
             QStringLiteral("Save changes?"));
}

// One row per translated entry of every .ts file.
void TestTranslations::translationsKeepWhatTheCodeNeeds_data() {
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    const QDir dir(QStringLiteral(SKE_TRANSLATIONS_DIR));
    const QStringList files = dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    // Six catalogues in two languages make twelve files. Without this lower bound a wrong folder
    // would give no rows, and the test would have nothing to check. More catalogues or languages
    // are welcome.
    QVERIFY(files.size() >= 12);
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // Kept from one element to the next: in a .ts file the name stands at the head of a
        // context and covers all its messages, and each source comes before its translation. When
        // a translation is reached, both therefore hold what belongs to it.
        QString context, source;
        // Counts through the whole file and does not restart with a context, so row names stay
        // distinct even when one context holds many messages.
        int n = 0;
        // atEnd() also turns true after a parse error, so a damaged file ends the loop instead of
        // keeping it going. The hasError() check afterwards tells the two endings apart.
        // readElementText() raises an error as well when it meets a nested element, so a
        // translation with child elements, such as plural forms, fails there.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("translation"))
                QTest::addRow("%s %s %d", qPrintable(name), qPrintable(context), ++n)
                    << context << source << xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(name + QStringLiteral(": ") + xml.errorString()));
    }
}

// A translation keeps the placeholders, the keyboard accelerator, the spaces around the
// text (they join it to its neighbours) and a control character's short name.
void TestTranslations::translationsKeepWhatTheCodeNeeds() {
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, translation);
    auto placeholders = [](const QString& text) {
        QStringList found;
        static const QRegularExpression marker(QStringLiteral("%[1-9]"));
        for (auto it = marker.globalMatch(text); it.hasNext();)
            found << it.next().captured();
        found.sort();
        found.removeDuplicates();
        return found;
    };
    QCOMPARE(placeholders(translation), placeholders(source));
    auto accelerators = [](QString text) {
        return text.remove(QStringLiteral("&&")).count(QLatin1Char('&'));
    };
    QCOMPARE(accelerators(translation), accelerators(source));
    static const QRegularExpression leading(QStringLiteral("^\\s*")), trailing(QStringLiteral("\\s*$"));
    QCOMPARE(leading.match(translation).captured(), leading.match(source).captured());
    QCOMPARE(trailing.match(translation).captured(), trailing.match(source).captured());
    if (context == QLatin1String("ByteText") && source.contains(QLatin1Char(' '))) {
        static const QRegularExpression shortName(QStringLiteral("^[A-Z0-9]+ +"));
        QCOMPARE(shortName.match(translation).captured(), shortName.match(source).captured());
    }
    if (context == QLatin1String("FileFilter"))
        QCOMPARE(translation.section(QLatin1Char('|'), 1), source.section(QLatin1Char('|'), 1));
}

#ifdef SKE_EDITOR
void TestTranslations::helpFollowsLang_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start");
    QTest::newRow("C") << "C"
                       << ""
                       << "Usage: serial-kiv-editor [FILE.TRS]\n";
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8"
                                 << ""
                                 << "Aufruf: serial-kiv-editor [DATEI.TRS]\n";
    QTest::newRow("fr_FR.UTF-8") << "fr_FR.UTF-8"
                                 << ""
                                 << "Usage\u00a0: serial-kiv-editor [FICHIER.TRS]\n";
    // LANGUAGE orders the user's languages, as gettext reads it.
    QTest::newRow("LANGUAGE=fr over LANG=de") << "de_DE.UTF-8"
                                              << "fr"
                                              << "Usage\u00a0: serial-kiv-editor";
}

// The program reads the language from the environment, before it has a window.
void TestTranslations::helpFollowsLang() {
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QString, start);
    const QString out =
        run(QStringLiteral(SKE_EDITOR), {QStringLiteral("--help")}, underLang(lang, language));
    // The usage line has to be the very first output, so anything printed ahead of it fails the
    // test as well.
    QVERIFY2(out.startsWith(start), qPrintable(out));
}
#endif

#ifdef SKE_KIVTOOL
// kivtool's words for people are the user's; what it writes for scripts is the same in
// every language.
void TestTranslations::kivtoolWordsFollowLangButNotItsJson() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("walk1.TRS"));
    ConfigStore store;
    // The same case as in coreTexts(): output 2 gets the one-byte code "A" and no Off code, so the
    // check has a finding whose wording is known in both languages.
    store.OnMessage[1].setByteValue(0, 65);
    store.OnMessage[1].setNumberOfBytesInMessage(1);
    // Must succeed before the runs below, which read this file in a process of their own. The
    // folder and the file disappear with dir when the test ends.
    QVERIFY(WriteConfigFile(file, store).ok());

    const QString kivtool = QStringLiteral(SKE_KIVTOOL);
    const QString german =
        run(kivtool, {QStringLiteral("check"), file}, underLang(QStringLiteral("de_DE.UTF-8")));
    QVERIFY2(german.contains(QStringLiteral("Ausgang 2 hat keinen Aus-Code")), qPrintable(german));
    const QString english = run(kivtool, {QStringLiteral("check"), file}, underLang(QStringLiteral("C")));
    QVERIFY2(english.contains(QStringLiteral("Output 2 has no Off code")), qPrintable(english));

    for (const char* command : {"check", "show"}) {
        const QStringList arguments{QLatin1String(command), file, QStringLiteral("--json")};
        const QString json = run(kivtool, arguments, underLang(QStringLiteral("C")));
        // Shows that the C run really produced JSON. Without it, three runs that all broke off
        // would compare equal, and the two comparisons below would pass.
        QVERIFY2(json.contains(QStringLiteral("\"text\"")), qPrintable(json));
        QCOMPARE(run(kivtool, arguments, underLang(QStringLiteral("de_DE.UTF-8"))), json);
        QCOMPARE(run(kivtool, arguments, underLang(QStringLiteral("fr_FR.UTF-8"))), json);
    }
}

void TestTranslations::kivtoolHelpFollowsLang_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("texts"); // in the help, in this order
    QTest::newRow("C") << "C"
                       << QStringList{"the Serial Kiv Editor's command-line companion",
                                      "usage: kivtool COMMAND [OPTION]... [ARGUMENT]...",
                                      "commands:",
                                      "kivtool program FILE (--port N | --device PATH)... [OPTION]...",
                                      "download a configuration into a Kiv",
                                      "examples:",
                                      "show this help",
                                      "exit status:",
                                      "  2    usage            the command line was wrong\n",
                                      "  4    not-responding   program, search: no Kiv answered\n"};
    QTest::newRow("de_DE.UTF-8")
        << "de_DE.UTF-8"
        << QStringList{"der Begleiter des Serial Kiv Editors für die Kommandozeile",
                       "Aufruf: kivtool BEFEHL [OPTION]... [ARGUMENT]...",
                       "Befehle:",
                       "kivtool program DATEI (--port N | --device PFAD)... [OPTION]...",
                       "eine Konfiguration in einen Kiv übertragen (programmieren)",
                       "Beispiele:",
                       "diese Hilfe anzeigen",
                       "Rückgabewert:",
                       "  2    usage            die Befehlszeile war falsch\n",
                       "  4    not-responding   program, search: kein Kiv hat geantwortet\n"};
    QTest::newRow("fr_FR.UTF-8")
        << "fr_FR.UTF-8"
        << QStringList{"le compagnon en ligne de commande de Serial Kiv Editor",
                       "usage\u00a0: kivtool COMMANDE [OPTION]... [ARGUMENT]...",
                       "commandes\u00a0:",
                       "kivtool program FICHIER (--port N | --device CHEMIN)... [OPTION]...",
                       "programmer une configuration dans un Kiv",
                       "exemples\u00a0:",
                       "afficher cette aide",
                       "code de sortie\u00a0:",
                       "  2    usage            la ligne de commande était fausse\n",
                       "  4    not-responding   program, search\u00a0: aucun Kiv n'a répondu\n"};
}

// kivtool's help in the user's language; the exit words stay as scripts test them.
void TestTranslations::kivtoolHelpFollowsLang() {
    QFETCH(QString, lang);
    QFETCH(QStringList, texts);
    const Ran r = runFully(QStringLiteral(SKE_KIVTOOL), {QStringLiteral("--help")}, underLang(lang));
    QCOMPARE(r.status, 0);
    // Each search starts where the previous match ended, so the texts must appear in the order of
    // the row and cannot overlap. A text that exists only further up counts as missing, and the
    // message then shows what was left to search.
    qsizetype at = 0;
    for (const QString& text : texts) {
        const qsizetype found = r.out.indexOf(text, at);
        QVERIFY2(found >= 0, qPrintable(text + QStringLiteral("\n--- not after ---\n") + r.out.mid(at)));
        at = found + text.size();
    }
}

// No line of the English help is left in the German or the French one, but for the lines
// that are the command line itself (examples, exit words) and no line runs over 80 columns.
void TestTranslations::kivtoolHelpIsTranslatedThroughout() {
    const QString kivtool = QStringLiteral(SKE_KIVTOOL);
    // With the general help and eleven commands there are twelve help texts, each run in three
    // languages, which makes 36 runs of the program. A new command has to be added to this list to
    // be covered.
    QStringList helps{QStringLiteral("--help")};
    for (const char* command :
         {"new", "image", "export", "show", "check", "ports", "search", "program", "send", "test", "emulate"})
        helps << QLatin1String(command);
    for (const QString& command : helps) {
        // "--help" is passed on its own, while a command becomes, for example, "new --help".
        const QStringList arguments = command.startsWith(QLatin1Char('-'))
                                          ? QStringList{command}
                                          : QStringList{command, QStringLiteral("--help")};
        const QString english = run(kivtool, arguments, underLang(QStringLiteral("C")));
        // Makes sure there is a real help text to compare. The marker of a failed run contains no
        // prose, so the loops below would otherwise find nothing to object to.
        QVERIFY(english.contains(QStringLiteral("exit status:")));
        for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
            const QString other = run(kivtool, arguments, underLang(QLatin1String(lang)));
            const QStringList otherLines = other.split(QLatin1Char('\n'));
            // size() counts UTF-16 units, not bytes, so an accented letter stored as one character
            // counts as one column.
            for (const QString& line : otherLines)
                QVERIFY2(line.size() <= 80, qPrintable(QStringLiteral("%1 %2: %3").arg(lang, command, line)));
            // Words a sentence needs: a line with them is prose, not a command line.
            static const QRegularExpression prose(
                QStringLiteral("\\b(the|a|an|of|is|to|and|or|with|when|each|one|print|write|"
                               "show|check|list|probe|send|switch|serve|download)\\b"));
            // Walks the English lines and looks each one up in the other help. "show this help"
            // contains "show" and so must be gone, while "exit status:" has none of the listed
            // words and is passed over.
            for (const QString& line : english.split(QLatin1Char('\n'))) {
                const QString t = line.trimmed();
                // Lines starting with "kivtool " or "while " are commands to be typed, which stay
                // the same in every language even when they contain a word such as "program" or
                // "send".
                if (t.startsWith(QLatin1String("kivtool ")) || t.startsWith(QLatin1String("while ")) ||
                    !prose.match(t).hasMatch())
                    continue;
                // Compares the full line with its indentation, so only a line taken over unchanged
                // is caught, not one that is translated in part.
                QVERIFY2(!otherLines.contains(line),
                         qPrintable(QStringLiteral("%1 %2 has it in English: %3").arg(lang, command, line)));
            }
        }
    }
}

void TestTranslations::kivtoolMessagesFollowLang_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QStringList program{QStringLiteral("program"), QStringLiteral("--port"), QStringLiteral("1")};
    QTest::newRow("C program") << "C" << program << 2
                               << "kivtool: no configuration file; usage: kivtool program FILE (--port N | "
                                  "--device PATH)... [OPTION]...\n";
    QTest::newRow("de program")
        << "de_DE.UTF-8" << program << 2
        << "kivtool: keine Konfigurationsdatei; Aufruf: kivtool program DATEI (--port N "
           "| --device PFAD)... [OPTION]...\n";
    QTest::newRow("fr program")
        << "fr_FR.UTF-8" << program << 2
        << "kivtool: aucun fichier de configuration\u00a0; usage\u00a0: kivtool program FICHIER "
           "(--port N | --device CHEMIN)... [OPTION]...\n";
    const QStringList unknown{QStringLiteral("frobnicate")};
    QTest::newRow("C unknown") << "C" << unknown << 2
                               << "kivtool: unknown command 'frobnicate' (try kivtool --help)\n";
    QTest::newRow("de unknown") << "de_DE.UTF-8" << unknown << 2
                                << "kivtool: unbekannter Befehl „frobnicate“ (siehe kivtool --help)\n";
    // A device path that is no serial device: the link library's words.
    const QStringList notSerial{QStringLiteral("send"), QStringLiteral("map"), QStringLiteral("1"),
                                QStringLiteral("--device"), QStringLiteral("/dev/null")};
    QTest::newRow("C not serial") << "C" << notSerial << 3
                                  << "kivtool: Port not open: /dev/null (not a serial device)\n";
    QTest::newRow("de not serial") << "de_DE.UTF-8" << notSerial << 3
                                   << "kivtool: Port nicht geöffnet: /dev/null (kein serielles Gerät)\n";
    QTest::newRow("fr not serial")
        << "fr_FR.UTF-8" << notSerial << 3
        << "kivtool: Port non ouvert\u00a0: /dev/null (pas un périphérique série)\n";
}

// A failing command says why in the user's language and keeps its exit status.
void TestTranslations::kivtoolMessagesFollowLang() {
    QFETCH(QString, lang);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    // An empty folder stands in for both the user's and the machine's configuration, so port
    // settings on the computer running the test cannot change the outcome. KIVTOOL_DEVICE is
    // removed for the same reason.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = underLang(lang);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.path());
    env.remove(QStringLiteral("KIVTOOL_DEVICE"));
    const Ran r = runFully(QStringLiteral(SKE_KIVTOOL), arguments, env);
    // Asks for the message on standard error, and only as a part of it, so further output there
    // does no harm. The status is compared exactly, because it must not vary with the language.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(r.status, status);
}

// What scripts read, byte for byte the same under every LANG: ports --json (the state
// texts included), show --json, and show's and search's exit words.
void TestTranslations::kivtoolScriptOutputIsTheSameInEveryLanguage() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString kivtool = QStringLiteral(SKE_KIVTOOL);
    // Every run made through this shares one configuration folder, so what "ports set" stores is
    // there for the later runs. The "machine" folder is never created, which leaves the
    // machine-wide settings empty. home is captured by reference and outlives all the calls.
    auto envFor = [&home](const char* lang) {
        QProcessEnvironment env = underLang(QLatin1String(lang));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), home.filePath(QStringLiteral("machine")));
        return env;
    };
    // Port 1 the emulated Kiv, port 2 a device that is not there: texts that a human
    // listing translates.
    QCOMPARE(runFully(kivtool, {"ports", "set", "1", "emulator"}, envFor("C")).status, 0);
    QCOMPARE(runFully(kivtool, {"ports", "set", "2", "/dev/ttyNOSUCH9"}, envFor("C")).status, 0);
    // Proves that German is in effect for these very ports. Otherwise the equal JSON below could
    // simply mean that no catalogue was found.
    const QString listed = run(kivtool, {QStringLiteral("ports")}, envFor("de_DE.UTF-8"));
    QVERIFY2(listed.contains(QStringLiteral("der emulierte Kiv")), qPrintable(listed));

    const QString file = home.filePath(QStringLiteral("site.TRS"));
    ConfigStore store;
    // Gives "show" something to report: output 3 has the one-byte code "A" and output 5 is in
    // pulse mode, both counted from zero in the arrays.
    store.OnMessage[2].setByteValue(0, 65);
    store.OnMessage[2].setNumberOfBytesInMessage(1);
    store.PulseMode[4] = true;
    QVERIFY(WriteConfigFile(file, store).ok());

    for (const QStringList& arguments :
         {QStringList{"ports", "--json"}, QStringList{"show", file, "--json"}}) {
        // The run under C is the reference. Its status and its "text" field are checked before the
        // others are held against it, so a failure common to all languages cannot pass as
        // agreement.
        const Ran english = runFully(kivtool, arguments, envFor("C"));
        QCOMPARE(english.status, 0);
        QVERIFY2(english.out.contains(QStringLiteral("\"text\"")), qPrintable(english.out));
        for (const char* lang : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
            const Ran other = runFully(kivtool, arguments, envFor(lang));
            QCOMPARE(other.out, english.out);
            QCOMPARE(other.status, english.status);
        }
    }
    // The counterpart of the human listing above: under the same German environment the JSON says
    // "the emulated Kiv" where the listing says "der emulierte Kiv". The spacing after the colon
    // is part of what is compared.
    const Ran ports = runFully(kivtool, {"ports", "--json"}, envFor("de_DE.UTF-8"));
    QVERIFY2(ports.out.contains(QStringLiteral("\"text\": \"the emulated Kiv\"")), qPrintable(ports.out));
}
#endif

// Supplies main() with an application object, which must exist before the tests build their
// widgets. The include after it brings in the meta-object code, needed here because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
