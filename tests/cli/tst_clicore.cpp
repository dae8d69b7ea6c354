// kivtool's pure parts, without a process: the emulator's arguments, the exit statuses and
// the help.
#include "cli/core/emulatorargs.h"
#include "cli/core/exitstatus.h"
#include "cli/core/help.h"
#include "cli/core/options.h"
#include "cli/core/render.h"
#include "link/protocol/outcomes.h"
#include "link/protocol/programsidebyside.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QSet>
#include <QTest>

using namespace kivtool;

Q_DECLARE_METATYPE(TamProtocol::Outcome)
Q_DECLARE_METATYPE(std::vector<TamProtocol::Outcome>)

namespace {

QString kindName(KivAckFault k) {
    switch (k) {
    case KivAckFault::Lost:
        return QStringLiteral("lost");
    case KivAckFault::Nak:
        return QStringLiteral("nak");
    case KivAckFault::OneByte:
        return QStringLiteral("one-byte");
    default:
        return QStringLiteral("none");
    }
}

// What applyFault may change, as one line: only the fields that differ from the defaults.
QString changes(const KivOptions& o) {
    const KivOptions d;
    QStringList c;
    if (o.faults.silent) c << QStringLiteral("silent");
    if (o.faults.badCheck) c << QStringLiteral("bad-check");
    if (o.faults.replyDelayMs != d.faults.replyDelayMs)
        c << QStringLiteral("reply=%1").arg(o.faults.replyDelayMs);
    if (o.faults.ackDelayMs != d.faults.ackDelayMs) c << QStringLiteral("ack=%1").arg(o.faults.ackDelayMs);
    if (o.code != d.code) c << QStringLiteral("code=%1").arg(o.code);
    if (o.faults.restart != d.faults.restart) c << QStringLiteral("restart=") + kindName(o.faults.restart);
    if (o.faults.unplugAtBlock != d.faults.unplugAtBlock)
        c << QStringLiteral("unplug=%1").arg(o.faults.unplugAtBlock);
    for (const int n : o.faults.lostIdentifies)
        c << QStringLiteral("identify%1=lost").arg(n);
    for (const auto& [block, f] : o.faults.blocks)
        c << QStringLiteral("block%1=%2x%3").arg(block).arg(kindName(f.kind)).arg(f.times);
    return c.join(QLatin1Char(' '));
}

} // namespace

class TestCliCore : public QObject {
    Q_OBJECT

private slots:
    // In refused rows 9 isn't a parsed number but the value parsesVersions puts in both variables
    // beforehand, so 9 and 9 means untouched.
    void parsesVersions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("plain") << "1.2" << true << 1 << 2;
        QTest::newRow("zero") << "0.0" << true << 0 << 0;
        // 255 is the largest number the uint8_t results can hold; 256 would wrap to 0 if it were
        // narrowed before the range check.
        QTest::newRow("the largest") << "255.255" << true << 255 << 255;
        QTest::newRow("major over 255") << "256.0" << false << 9 << 9;
        // The major number 1 is good here, yet 9 is expected: neither result may be written until
        // both parts have passed.
        QTest::newRow("minor over 255") << "1.256" << false << 9 << 9;
        QTest::newRow("negative") << "-1.0" << false << 9 << 9;
        QTest::newRow("no minor") << "1" << false << 9 << 9;
        QTest::newRow("empty minor") << "1." << false << 9 << 9;
        QTest::newRow("three parts") << "1.2.3" << false << 9 << 9;
        QTest::newRow("words") << "a.b" << false << 9 << 9;
        QTest::newRow("empty") << "" << false << 9 << 9;
    }
    // A version refused leaves what was there.
    void parsesVersions() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, major);
        QFETCH(int, minor);
        uint8_t gotMajor = 9, gotMinor = 9;
        QCOMPARE(parseVersion(text, gotMajor, gotMinor), ok);
        QCOMPARE(int(gotMajor), major);
        QCOMPARE(int(gotMinor), minor);
    }

    void appliesFaults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("changes"); // empty: refused
        QTest::newRow("silent") << "silent"
                                << "silent";
        QTest::newRow("bad-check") << "bad-check"
                                   << "bad-check";
        QTest::newRow("slow") << "slow=250"
                              << "reply=250";
        QTest::newRow("slow, the longest") << "slow=60000"
                                           << "reply=60000";
        QTest::newRow("slow-ack") << "slow-ack=0"
                                  << "ack=0";
        QTest::newRow("code in hex") << "code=0x41"
                                     << "code=65";
        QTest::newRow("restart-lost") << "restart-lost"
                                      << "restart=lost";
        QTest::newRow("restart-nak") << "restart-nak"
                                     << "restart=nak";
        QTest::newRow("restart-one-byte") << "restart-one-byte"
                                          << "restart=one-byte";
        QTest::newRow("lost-block") << "lost-block=0"
                                    << "block0=lostx-1";
        QTest::newRow("nak-block, times") << "nak-block=31,times=2"
                                          << "block31=nakx2";
        QTest::newRow("one-byte-block") << "one-byte-block=5"
                                        << "block5=one-bytex-1";
        QTest::newRow("unplug-block") << "unplug-block=7"
                                      << "unplug=7";
        QTest::newRow("lost-identify") << "lost-identify=2"
                                       << "identify2=lost";

        QTest::newRow("unknown") << "loud"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("slow without a value") << "slow"
                                              << "";
        QTest::newRow("slow, a word") << "slow=soon"
                                      << "";
        QTest::newRow("slow over a minute") << "slow=60001"
                                            << "";
        QTest::newRow("slow negative") << "slow=-1"
                                       << "";
        QTest::newRow("code over 255") << "code=256"
                                       << "";
        QTest::newRow("silent with a value") << "silent=1"
                                             << "";
        QTest::newRow("restart fault with a value") << "restart-nak=1"
                                                    << "";
        QTest::newRow("block past the image") << "lost-block=32"
                                              << "";
        QTest::newRow("block negative") << "nak-block=-1"
                                        << "";
        QTest::newRow("block without a number") << "lost-block"
                                                << "";
        QTest::newRow("times zero") << "lost-block=3,times=0"
                                    << "";
        QTest::newRow("times, a word") << "lost-block=3,times=x"
                                       << "";
        QTest::newRow("not times") << "lost-block=3,count=2"
                                   << "";
        QTest::newRow("three parts") << "lost-block=3,times=2,times=3"
                                     << "";
        QTest::newRow("times on no block fault") << "slow=5,times=2"
                                                 << "";
        QTest::newRow("times on unplug") << "unplug-block=3,times=2"
                                         << "";
        QTest::newRow("unplug past the image") << "unplug-block=32"
                                               << "";
        QTest::newRow("lost-identify zero") << "lost-identify=0"
                                            << "";
        QTest::newRow("lost-identify without a number") << "lost-identify"
                                                        << "";
    }
    // Each fault sets its field alone; a text that is no fault changes nothing.
    void appliesFaults() {
        QFETCH(QString, fault);
        QFETCH(QString, changes);
        KivOptions o;
        QCOMPARE(applyFault(fault, o), !changes.isEmpty());
        QCOMPARE(::changes(o), changes);
    }

    // Several --fault add up; a later one of the same block replaces the earlier.
    void faultsAddUp() {
        KivOptions o;
        // One KivOptions takes the texts in turn, so their order matters for block 2: lost with -1
        // is stored first, then replaced as a whole by nak with 1.
        for (const char* f :
             {"slow=40", "lost-block=2", "nak-block=2,times=1", "restart-nak", "lost-block=4"})
            QVERIFY2(applyFault(QLatin1String(f), o), f);
        // The words follow changes(), not the loop: restart precedes the blocks although
        // lost-block=2 came before restart-nak.
        QCOMPARE(changes(o), QStringLiteral("reply=40 restart=nak block2=nakx1 block4=lostx-1"));
    }

    // --port takes 1 to 4; a device path given to it is pointed to --device.
    void portNumbers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("port"); // 0: refused
        QTest::addColumn<QString>("refusal");
        QTest::newRow("1") << "1" << 1 << "";
        QTest::newRow("4") << "4" << 4 << "";
        QTest::newRow("0") << "0" << 0 << "--port takes 1 to 4";
        QTest::newRow("5") << "5" << 0 << "--port takes 1 to 4";
        QTest::newRow("a word") << "one" << 0 << "--port takes 1 to 4";
        QTest::newRow("a path") << "/dev/ttyUSB0" << 0
                                << "--port takes 1 to 4; for a device path use --device /dev/ttyUSB0";
        QTest::newRow("a COM name") << "COM3" << 0
                                    << "--port takes 1 to 4; for a device path use --device COM3";
        QTest::newRow("a tty name") << "ttyS0" << 0
                                    << "--port takes 1 to 4; for a device path use --device ttyS0";
        QTest::newRow("a network port")
            << "rfc2217://host:2001" << 0
            << "--port takes 1 to 4; for a device path use --device rfc2217://host:2001";
    }
    void portNumbers() {
        QFETCH(QString, value);
        QFETCH(int, port);
        QFETCH(QString, refusal);
        QString why;
        const std::optional<int> n = portNumberOf(value, why);
        QCOMPARE(n.value_or(0), port);
        QCOMPARE(why, refusal);
    }

    // The faults the shells offer are the ones emulate's help lists, and each is taken.
    void faultWordsAreTheFaults() {
        const QString notes = QString::fromUtf8(emulateNotes);
        const QString list = notes.mid(notes.indexOf(QStringLiteral("faults (--fault F")));
        // After the heading's line: the faults, with what is said of them in brackets.
        QString text = list.mid(list.indexOf(QLatin1Char('\n')));
        text.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
        QStringList listed;
        for (const QString& w : text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts))
            listed << (w.contains(QLatin1Char('=')) ? w.section(QLatin1Char('='), 0, 0) + QStringLiteral("=")
                                                    : w);
        QCOMPARE(faultWords(), listed);
        for (const QString& f : faultWords()) {
            KivOptions o;
            QVERIFY2(applyFault(f.endsWith(QLatin1Char('=')) ? f + QStringLiteral("1") : f, o),
                     qPrintable(f));
        }
    }

    void exitStatusOfOutcomes_data() {
        QTest::addColumn<TamProtocol::Outcome>("outcome");
        QTest::addColumn<int>("status");
        QTest::newRow("programmed") << TamProtocol::Outcome::Programmed << 0;
        QTest::newRow("none") << TamProtocol::Outcome::None << 1;
        QTest::newRow("port not open") << TamProtocol::Outcome::PortNotOpen << 3;
        QTest::newRow("port lost") << TamProtocol::Outcome::PortLost << 3;
        QTest::newRow("not responding") << TamProtocol::Outcome::NotResponding << 4;
        QTest::newRow("download failed") << TamProtocol::Outcome::DownloadFailed << 5;
        QTest::newRow("restart failed") << TamProtocol::Outcome::RestartFailed << 6;
        QTest::newRow("interrupted") << TamProtocol::Outcome::Interrupted << 130;
    }
    void exitStatusOfOutcomes() {
        QFETCH(TamProtocol::Outcome, outcome);
        QFETCH(int, status);
        QCOMPARE(exitFor(outcome), status);
    }

    // One row per status and word, each outcome in one row at most; the help shows every
    // row in order, the status and the word in their columns.
    void exitStatusTable() {
        QSet<int> statuses;
        QSet<QString> words;
        QSet<int> outcomes;
        for (const ExitStatus& s : exitStatuses()) {
            QVERIFY(!statuses.contains(s.status));
            statuses.insert(s.status);
            QVERIFY(!words.contains(QLatin1String(s.word)));
            words.insert(QLatin1String(s.word));
            for (const TamProtocol::Outcome o : s.outcomes) {
                QVERIFY(!outcomes.contains(int(o)));
                outcomes.insert(int(o));
            }
        }
        // Every outcome of an attempt has its exit status, None's being failure's.
        for (const OutcomeRow& r : OutcomeRows())
            QVERIFY2(r.outcome == TamProtocol::Outcome::None ? exitFor(r.outcome) == ExitFailure
                                                             : outcomes.contains(int(r.outcome)),
                     r.word);
        const QStringList lines = exitStatusHelp().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), int(exitStatuses().size()));
        QCOMPARE(lines.at(3).left(24), QStringLiteral("  3    port-failed      "));
        QCOMPARE(lines.at(7).left(24), QStringLiteral("  130  interrupted      "));
        QCOMPARE(lines.last().left(24), QStringLiteral("  143  terminated       "));
        for (const QString& l : lines)
            QVERIFY2(l.size() <= HelpWidth, qPrintable(l));
    }

    void sideBySideStatus_data() {
        using O = TamProtocol::Outcome;
        QTest::addColumn<std::vector<O>>("outcomes");
        QTest::addColumn<int>("status");
        QTest::newRow("all programmed") << std::vector<O>{O::Programmed, O::Programmed} << 0;
        QTest::newRow("one not open") << std::vector<O>{O::Programmed, O::PortNotOpen} << 3;
        QTest::newRow("silence outranks a port not open")
            << std::vector<O>{O::PortNotOpen, O::NotResponding} << 4;
        QTest::newRow("a refused block outranks silence")
            << std::vector<O>{O::NotResponding, O::DownloadFailed} << 5;
        QTest::newRow("a lost port outranks a refused block")
            << std::vector<O>{O::PortLost, O::DownloadFailed} << 3;
        QTest::newRow("a failed restart outranks a lost port")
            << std::vector<O>{O::PortLost, O::RestartFailed} << 6;
        QTest::newRow("a stop outranks everything")
            << std::vector<O>{O::RestartFailed, O::Interrupted, O::PortLost} << 130;
    }
    // Several ports at once exit with the worst port's status.
    void sideBySideStatus() {
        QFETCH(std::vector<TamProtocol::Outcome>, outcomes);
        QFETCH(int, status);
        std::vector<KivProgramming> results;
        for (const TamProtocol::Outcome o : outcomes) {
            KivProgramming r;
            r.outcome = o;
            results.push_back(r);
        }
        QCOMPARE(exitFor(WorstOutcome(results)), status);
    }

    void wrapsWords_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "one two" << 10 << QStringList{"one two"};
        QTest::newRow("exactly") << "one two" << 7 << QStringList{"one two"};
        QTest::newRow("breaks") << "one two three" << 7 << QStringList{"one two", "three"};
        // A word wider than the limit is left whole on a line of its own, so a line can be longer
        // than width.
        QTest::newRow("long word alone") << "a verylongword b" << 4 << QStringList{"a", "verylongword", "b"};
        QTest::newRow("spaces collapse") << "  a   b  " << 10 << QStringList{"a b"};
        // No words give no lines, not one empty line.
        QTest::newRow("empty") << "" << 10 << QStringList{};
    }
    void wrapsWords() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        QCOMPARE(wrap(text, width), lines);
    }

    // Names in the left column, the description from column 24; a name too long for the
    // column puts its description on the lines below.
    void optionHelpColumns() {
        // "  -q, --quiet" takes 13 characters and is filled with 11 blanks to reach column 24. The
        // second name with its VALUE takes 30, so the line ends there and the description starts a
        // new one after 24 blanks.
        const QString text = optionHelp(
            {QCommandLineOption({QStringLiteral("q"), QStringLiteral("quiet")}, QStringLiteral("hush")),
             QCommandLineOption(QStringLiteral("a-rather-long-option"), QStringLiteral("does it"),
                                QStringLiteral("VALUE"))});
        QCOMPARE(text, QStringLiteral("  -q, --quiet           hush\n"
                                      "  --a-rather-long-option VALUE\n"
                                      "                        does it\n"));
    }

    void commandHelpFits_data() {
        QTest::addColumn<int>("row");
        // The rows come from commandRows itself, so a command added there is tested without a
        // change here. The column carries the index, since an int needs no metatype declaration,
        // and the name serves as the tag.
        for (size_t i = 0; i < commandRows().size(); ++i)
            QTest::newRow(commandRows()[i].name) << int(i);
    }
    // Every command's help within 80 columns, -h first and each option once.
    void commandHelpFits() {
        QFETCH(int, row);
        const Command& c = commandRows()[size_t(row)];
        // Short and long names go into one set, so a clash between two options is found whichever
        // of their names they share.
        QSet<QString> names;
        for (const QCommandLineOption& o : c.options())
            for (const QString& n : o.names()) {
                QVERIFY2(!names.contains(n), qPrintable(n));
                QVERIFY2(n != QLatin1String("h") && n != QLatin1String("help"),
                         "help is every command's own");
                names.insert(n);
            }
        const QString text = commandHelp(c);
        // One opening fits all the commands because commandRows gives each the same arguments and
        // summary; the x here is part of those, not the command's name.
        QVERIFY(text.startsWith(QStringLiteral("usage: kivtool x FILE\ndoes x\n\noptions:\n  -h, --help")));
        for (const QString& l : text.split(QLatin1Char('\n')))
            QVERIFY2(l.size() <= HelpWidth, qPrintable(l));
        QVERIFY(text.endsWith(exitStatusHelp()));
    }

    // 16 lines of 16 bytes, in order, two upper-case hex digits each; the JSON the same bytes.
    void rendersImages() {
        // Each byte holds its own index, so a value out of place or dropped shows where it
        // happened.
        std::array<uint8_t, 256> image{};
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i);
        const QStringList lines = imageText(image).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines.last(), QString());
        QCOMPARE(lines.first(), QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"));
        QCOMPARE(lines.at(15), QStringLiteral("F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF"));
        const QJsonObject doc = imageJson(QStringLiteral("a.TRS"), image);
        QCOMPARE(doc.value("file").toString(), QStringLiteral("a.TRS"));
        const QJsonArray bytes = doc.value("image").toArray();
        QCOMPARE(bytes.size(), 256);
        QCOMPARE(bytes.at(0).toInt(), 0);
        // 171 is over 127: read as a signed char it would come out as -85.
        QCOMPARE(bytes.at(171).toInt(), 171);
    }

    void rendersSends_data() {
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("port")
            << 2 << QString()
            << QByteArray(
                   R"({"bytes":[255,3],"hex":"FF 03","mode":"bit","port":2,"sent":3,"settings":"9600,n,8,1"})");
        QTest::newRow("device")
            << 1 << QStringLiteral("/dev/ttyUSB0")
            << QByteArray(R"({"bytes":[255,3],"device":"/dev/ttyUSB0","hex":"FF 03","mode":"bit",)"
                          R"("sent":3,"settings":"9600,n,8,1"})");
    }
    // The port for a port of the map, the device for a device, never both.
    void rendersSends() {
        QFETCH(int, port);
        QFETCH(QString, device);
        QFETCH(QByteArray, json);
        const QJsonObject doc = sendJson(QStringLiteral("bit"), PortSettings{9600, 'n', 8, 1},
                                         QByteArray("\xFF\x03"), 3, port, device);
        QCOMPARE(QJsonDocument(doc).toJson(QJsonDocument::Compact), json);
    }

    void rendersPortValues() {
        QCOMPARE(valueText(QString()), QStringLiteral("(not used)"));
        QCOMPARE(valueText(QStringLiteral("emulator")), QStringLiteral("emulator"));
        // The flag alone decides: false gives null even with a value at hand, and true keeps an
        // empty string as a string, so null and empty stay distinct.
        QVERIFY(jsonOrNull(false, QStringLiteral("x")).isNull());
        QCOMPARE(jsonOrNull(true, QString()), QJsonValue(QString()));
    }

    void messageLines_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("the device, then the reason") << "/dev/ttyS0"
                                                     << "Error!"
                                                     << "Kiv not responding"
                                                     << "/dev/ttyS0: Kiv not responding";
        QTest::newRow("a port") << "port 1"
                                << "Error!"
                                << "Kiv not responding"
                                << "port 1: Kiv not responding";
        QTest::newRow("nowhere") << ""
                                 << "Error!"
                                 << "Kiv not responding"
                                 << "Kiv not responding";
        QTest::newRow("the text names the device first") << "/dev/pts/3"
                                                         << "Error!"
                                                         << "/dev/pts/3: a Printer answered, not a Kiv"
                                                         << "/dev/pts/3: a Printer answered, not a Kiv";
        // The device and the colon after it are taken out of the middle and moved to the front.
        QTest::newRow("the text names the device inside") << "/dev/pts/3"
                                                          << "Error!"
                                                          << "Port lost: /dev/pts/3: the device went away"
                                                          << "/dev/pts/3: Port lost: the device went away";
        // At the end it is the colon before the device that goes, or the line would end in one.
        QTest::newRow("the text names the device last") << "/dev/pts/3"
                                                        << "Error!"
                                                        << "Port not open: /dev/pts/3"
                                                        << "/dev/pts/3: Port not open";
        // The text names a device other than where, so both stay: only where itself is lifted out.
        QTest::newRow("another device stays") << "port 1"
                                              << "Error!"
                                              << "Port lost: /dev/ttyUSB0: the device went away"
                                              << "port 1: Port lost: /dev/ttyUSB0: the device went away";
        QTest::newRow("a warning") << "/dev/ttyS0"
                                   << "Warning!"
                                   << "stopped"
                                   << "/dev/ttyS0: stopped";
        // The title is a box kind plus a number: the kind is dropped, and the 9 moves to the end
        // as the block.
        QTest::newRow("the block of a download") << "/dev/pts/3"
                                                 << "Error!  9"
                                                 << "Reply to download failed"
                                                 << "/dev/pts/3: Reply to download failed (block 9)";
        // This title isn't among the kinds messageLines passes, so it is kept between place and
        // text.
        QTest::newRow("a title of its own") << "port 2"
                                            << "All sent ok"
                                            << "Program another kiv"
                                            << "port 2: All sent ok: Program another kiv";
        QTest::newRow("no title") << "port 2"
                                  << ""
                                  << "done"
                                  << "port 2: done";
    }
    // The device once, then the reason; the box's kind is no part of the line.
    void messageLines() {
        QFETCH(QString, where);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QCOMPARE(messageLine(where, title, text, {QStringLiteral("Error!"), QStringLiteral("Warning!")}),
                 line);
    }

private:
    // Each option table with its notes, as a command of its own.
    static const std::vector<Command>& commandRows() {
        // Built once and kept for the whole run, which keeps the references and indices taken in
        // commandHelpFits good. A null in the fifth field means no notes, as for image and export.
        // The last field is null in each row, so commandHelp has to do without it.
        static const std::vector<Command> rows{
            {"new", "x FILE", "does x", newOptions, newNotes, nullptr},
            {"image", "x FILE", "does x", imageOptions, nullptr, nullptr},
            {"export", "x FILE", "does x", exportOptions, nullptr, nullptr},
            {"show", "x FILE", "does x", showOptions, showNotes, nullptr},
            {"check", "x FILE", "does x", checkOptions, checkNotes, nullptr},
            {"ports", "x FILE", "does x", portsOptions, portsNotes, nullptr},
            {"search", "x FILE", "does x", searchOptions, searchNotes, nullptr},
            {"program", "x FILE", "does x", programOptions, programNotes, nullptr},
            {"emulate", "x FILE", "does x", emulateOptions, emulateNotes, nullptr},
            {"send", "x FILE", "does x", sendOptions, sendNotes, nullptr},
            {"test", "x FILE", "does x", testOptions, testNotes, nullptr},
        };
        return rows;
    }
};

// No application object is created, so code tested here must not need one or its event loop.
QTEST_APPLESS_MAIN(TestCliCore)
#include "tst_clicore.moc"
