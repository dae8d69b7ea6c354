// kivtool send, test and new --from, run as a user runs them: against a pseudo-terminal
// whose other end the test reads, and against the emulated Kiv of kivtool emulate.
#include "config/configfile.h"
#include "config/configstore.h"
#include "support/kivtoolrun.h"
#include "support/ptyread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Run = KivtoolRun;

// kivtool with a config home and a machine store of the test's own.
const QString& home() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}
QProcessEnvironment environment() {
    return KivtoolEnvironment(home());
}
Run kivtool(const QStringList& args, const QByteArray& input = QByteArray()) {
    return RunKivtool(KIVTOOL, args, home(), input);
}

// Makes a code from literal bytes. The length is set separately from the values, and outputs given
// no code keep what NewConfiguration left there.
SerialEditorData codeOf(const QByteArray& bytes) {
    SerialEditorData m;
    // The step through uint8_t keeps bytes above 127 positive: 0x81 becomes 129, not -127 as it
    // would where char is signed.
    for (int i = 0; i < bytes.size(); ++i)
        m.setByteValue(i, int16_t(uint8_t(bytes[i])));
    m.setNumberOfBytesInMessage(int16_t(bytes.size()));
    return m;
}

// Outputs 1 and 3 On/Off on "1n"/"1f" and "3n"/"3f", output 5 On without Off, output 8 a
// Pulse of 1 s on "8p" (period 0: 0.1 s); 19200 baud, odd parity unless given.
QString writeSite(const QTemporaryDir& dir, int baudIndex = 4, int parityIndex = 2, int16_t period = 1) {
    ConfigStore store;
    store.NewConfiguration();
    store.BaudIndex = int16_t(baudIndex);
    store.ParityIndex = int16_t(parityIndex);
    store.OnMessage[0] = codeOf("1n");
    store.OffMessage[0] = codeOf("1f");
    store.OnMessage[2] = codeOf("3n");
    store.OffMessage[2] = codeOf("3f");
    store.OnMessage[4] = codeOf("5n");
    store.OnMessage[7] = codeOf("8p");
    store.PulseMode[7] = true;
    store.OutputPeriod[7] = period;
    const QString path = dir.filePath("site.TRS");
    WriteConfigFile(path, store);
    return path;
}

// kivtool emulate on a pty, its Kiv programmed with the file, printing its outputs.
struct Emulator {
    QProcess p;
    QString path;
    QElapsedTimer clock;
    QStringList lines;
    QList<qint64> at; // ms on clock when each line arrived
    explicit Emulator(const QStringList& extra = {}) {
        p.setProcessEnvironment(environment());
        p.start(KIVTOOL, QStringList{"emulate", "--pty", "-q", "--show-outputs"} + extra);
        if (p.waitForReadyRead(5000)) path = QString::fromUtf8(p.readLine()).trimmed();
        clock.start();
    }
    ~Emulator() {
        p.terminate();
        p.waitForFinished(5000);
    }
    // Output lines arriving within ms (each with the time it came), and those before.
    QStringList collect(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            p.waitForReadyRead(5);
            while (p.canReadLine()) {
                lines << QString::fromUtf8(p.readLine()).trimmed();
                at << clock.elapsed();
            }
        }
        return lines;
    }
    // Lines until there are count of them (maxMs at the most), then those within quietMs
    // more: what a case expects, and anything that follows it closely.
    QStringList collectUntil(int count, int maxMs = 5000, int quietMs = 50) {
        QElapsedTimer t;
        t.start();
        while (lines.size() < count && t.elapsed() < maxMs)
            collect(5);
        return collect(quietMs);
    }
    void forget() {
        collect(0);
        lines.clear();
        at.clear();
    }
};

} // namespace

// A bare pty is used where the exact bytes or their absence matter, the emulated Kiv where the
// effect on the outputs matters. Both are reached through the real program and judged by exit
// status and printed text.
class TstKivtoolService : public QObject {
    Q_OBJECT
private slots:
    void sendsTheConsoleBytes_data();
    void sendsTheConsoleBytes();
    void sendRefused_data();
    void sendRefused();
    void sendRepeats();
    void emulatorSwitches_data();
    void emulatorSwitches();
    void testWalksTheOutputs();
    void testStopsOnCtrlC();
    void testRefused_data();
    void testRefused();
    void jsonRoundTrip();
    void jsonRefusedWritesNothing();
};

void TstKivtoolService::sendsTheConsoleBytes_data() {
    QTest::addColumn<QStringList>("message");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("settings");
    // Output n is bit n - 1: outputs 1 and 8 give 0x01 + 0x80 = 0x81.
    QTest::newRow("map 1,8") << QStringList{"map", "1,8"} << QByteArray("\x81") << "9600,n,8,1";
    // Built by count, because a QByteArray made from the literal "\0" would be empty.
    QTest::newRow("map none") << QStringList{"map", "none"} << QByteArray(1, '\0') << "9600,n,8,1";
    // Output 3 alone is 1 << 2 = 0x04. Off is the complement, 0xFF - 0x04 = 0xFB, in the next row.
    QTest::newRow("mask 3 on") << QStringList{"mask", "3", "on"} << QByteArray("\x04") << "9600,n,8,1";
    QTest::newRow("mask 3 off") << QStringList{"mask", "3", "off"} << QByteArray("\xFB") << "9600,n,8,1";
    // Two bytes, 0x00 for off or 0xFF for on, then the output's number. The explicit length is
    // needed because the literal starts with a zero byte.
    QTest::newRow("bit 8 off") << QStringList{"bit", "8", "off"} << QByteArray("\x00\x08", 2) << "9600,n,8,1";
    QTest::newRow("bit 2 on") << QStringList{"bit", "2", "on"} << QByteArray("\xFF\x02") << "9600,n,8,1";
    // A Kiv code goes at the configuration's own settings.
    QTest::newRow("kiv 3 on") << QStringList{"kiv", "SITE", "3", "on"} << QByteArray("3n") << "19200,o,8,1";
    QTest::newRow("kiv 3 off") << QStringList{"kiv", "SITE", "3", "off"} << QByteArray("3f") << "19200,o,8,1";
    QTest::newRow("kiv 8 pulse") << QStringList{"kiv", "SITE", "8", "on"} << QByteArray("8p")
                                 << "19200,o,8,1";
}

void TstKivtoolService::sendsTheConsoleBytes() {
    QFETCH(QStringList, message);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, settings);
    QTemporaryDir dir;
    message.replaceInStrings("SITE", writeSite(dir));
    Pty pty;
    QVERIFY(!pty.slave.isEmpty());
    // Once with the trace and the log line, once as JSON.
    const Run traced = kivtool(QStringList{"send"} + message + QStringList{"--device", pty.slave, "-v"});
    QCOMPARE(traced.status, 0);
    QCOMPARE(readWritten(pty.master, bytes), bytes);
    const QString hex = QString::fromLatin1(bytes.toHex(' ').toUpper());
    QVERIFY2(traced.err.contains(QStringLiteral("sent %1  %2").arg(settings, hex)), qPrintable(traced.err));
    // A device given by its path is named alone, in the log line and in the trace.
    QVERIFY2(traced.out.contains(QStringLiteral("  %1  %2  %3").arg(pty.slave, settings, hex)) &&
                 !traced.out.contains("port 1"),
             qPrintable(traced.out));
    QVERIFY2(traced.err.contains(pty.slave + " open") && !traced.err.contains("port 1"),
             qPrintable(traced.err));

    const Run json = kivtool(QStringList{"send"} + message + QStringList{"--device", pty.slave, "--json"});
    QCOMPARE(json.status, 0);
    QCOMPARE(readWritten(pty.master, bytes), bytes);
    const QJsonObject doc = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(doc.value("format").toInt(), 1);
    QCOMPARE(doc.value("mode").toString(), message.first());
    QCOMPARE(doc.value("settings").toString(), settings);
    QCOMPARE(doc.value("hex").toString(), hex);
    QCOMPARE(doc.value("device").toString(), pty.slave);
    QCOMPARE(doc.value("sent").toInt(), 1);
}

// Status 1 means that the command was well formed but the configuration cannot supply the code;
// status 2 means a usage error.
void TstKivtoolService::sendRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    // Output 8 has no Off code either, but the error must name the Pulse as the reason and not the
    // empty code.
    QTest::newRow("Off of a Pulse") << QStringList{"kiv", "SITE", "8", "off"} << 1
                                    << "output 8 is a Pulse output: it has only an On code";
    QTest::newRow("code never set") << QStringList{"kiv", "SITE", "2", "on"} << 1
                                    << "output 2's On code is empty";
    QTest::newRow("no Off code") << QStringList{"kiv", "SITE", "5", "off"} << 1
                                 << "output 5's Off code is empty";
    QTest::newRow("no such file") << QStringList{"kiv", "missing.TRS", "1", "on"} << 1 << "missing.TRS";
    QTest::newRow("output 9") << QStringList{"mask", "9", "on"} << 2 << "'9' is no output 1 to 8";
    QTest::newRow("output 0 in a map") << QStringList{"map", "1,0"} << 2 << "'0' is no output 1 to 8";
    QTest::newRow("empty map") << QStringList{"map", ""} << 2 << "'' is no output 1 to 8";
    QTest::newRow("neither on nor off") << QStringList{"bit", "3", "up"} << 2 << "'up' is neither on nor off";
    QTest::newRow("no such message") << QStringList{"blink", "3"} << 2 << "'blink' is no message";
    QTest::newRow("--every without --repeat")
        << QStringList{"map", "1", "--every", "100"} << 2 << "--every needs --repeat";
    QTest::newRow("--repeat 0") << QStringList{"map", "1", "--repeat", "0"} << 2
                                << "--repeat takes 1 to 1000";
}

void TstKivtoolService::sendRefused() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, error);
    QTemporaryDir dir;
    // kivtool inherits this folder. It is new, so the relative name missing.TRS cannot exist in
    // it.
    QDir::setCurrent(dir.path());
    args.replaceInStrings("SITE", writeSite(dir));
    Pty pty;
    const Run r = kivtool(QStringList{"send"} + args + QStringList{"--device", pty.slave});
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(error), qPrintable(r.err));
    // Exactly one line: the error comes without a usage text after it.
    QCOMPARE(r.err.count('\n'), 1);
    // Refused before the port is touched.
    QCOMPARE(readFor(pty.master, 100), QByteArray());
    // No port at all is a usage error too.
    QCOMPARE(kivtool({"send", "map", "1"}).status, 2);
}

void TstKivtoolService::sendRepeats() {
    Pty pty;
    const Run r =
        kivtool({"send", "map", "2", "--device", pty.slave, "--repeat", "3", "--every", "50", "--json"});
    QCOMPARE(r.status, 0);
    QCOMPARE(readWritten(pty.master, "\x02\x02\x02"), QByteArray("\x02\x02\x02"));
    QCOMPARE(QJsonDocument::fromJson(r.out.toUtf8()).object().value("sent").toInt(), 3);
}

// Each row gives extra options for the emulator, the messages sent one after the other, and the
// lines it must print.
void TstKivtoolService::emulatorSwitches_data() {
    QTest::addColumn<QStringList>("emulate");
    QTest::addColumn<QList<QStringList>>("sends");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("kiv codes") << QStringList{}
                               << QList<QStringList>{{"kiv", "SITE", "3", "on"}, {"kiv", "SITE", "3", "off"}}
                               << QStringList{"output 3 on", "output 3 off"};
    // A map sets all outputs at once: 1 and 8 go on, and 3, left on by the first message, goes
    // off. The lines come in the order of the outputs.
    QTest::newRow("map") << QStringList{} << QList<QStringList>{{"kiv", "SITE", "3", "on"}, {"map", "1,8"}}
                         << QStringList{"output 3 on", "output 1 on", "output 3 off",
                                        "output 8 on (pulse 1.0 s)"};
    // A single byte can be read as a map or as a mask, so the emulator is told which. Read as a
    // map, 0x04 would switch output 1 off; as a mask it leaves it on until "mask 1 off".
    QTest::newRow("mask") << QStringList{"--lone-byte", "mask"}
                          << QList<QStringList>{{"kiv", "SITE", "1", "on"},
                                                {"mask", "3", "on"},
                                                {"mask", "1", "off"}}
                          << QStringList{"output 1 on", "output 3 on", "output 1 off"};
    QTest::newRow("bit") << QStringList{} << QList<QStringList>{{"bit", "2", "on"}, {"bit", "2", "off"}}
                         << QStringList{"output 2 on", "output 2 off"};
}

// Each mode through the emulated Kiv, programmed at 9600 so that all of them reach it.
void TstKivtoolService::emulatorSwitches() {
    QFETCH(QStringList, emulate);
    QFETCH(QList<QStringList>, sends);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    const QString site = writeSite(dir, 0, 0);
    Emulator kiv(emulate);
    QVERIFY(kiv.path.startsWith("/dev/"));
    QCOMPARE(kivtool({"program", "-q", site, "--device", kiv.path}).status, 0);
    kiv.collect(100);
    kiv.forget();
    for (QStringList s : sends) {
        s.replaceInStrings("SITE", site);
        QCOMPARE(kivtool(QStringList{"send"} + s + QStringList{"--device", kiv.path}).status, 0);
        kiv.collect(60); // past the quiet time that ends a message
    }
    kiv.collectUntil(int(lines.size()));
    QCOMPARE(kiv.lines.mid(0, lines.size()), lines);
}

// kivtool test: outputs 1, 3, 5 and 8 in turn, each held, against the emulated Kiv.
void TstKivtoolService::testWalksTheOutputs() {
    QTemporaryDir dir;
    // The shortest Pulse: the walk runs alone, and waits for its end.
    const QString site = writeSite(dir, 0, 0, 0);
    Emulator kiv;
    QCOMPARE(kivtool({"program", "-q", site, "--device", kiv.path}).status, 0);
    kiv.collect(100);
    kiv.forget();
    constexpr int hold = 200; // the walk runs alone (RUN_SERIAL), so its times hold within 50 ms
    QProcess test;
    test.setProcessEnvironment(environment());
    test.start(KIVTOOL, {"test", site, "--device", kiv.path, "--hold", QString::number(hold)});
    QVERIFY(test.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!test.waitForFinished(1) && waited.elapsed() < 20000)
        kiv.collect(10);
    QCOMPARE(test.exitCode(), 0);
    const QStringList steps{"output 1 on",  "output 1 off", "output 3 on",
                            "output 3 off", "output 5 on",  "output 8 on (pulse 0.1 s)"};
    kiv.collectUntil(int(steps.size()) + 1, 5000, 200); // the pulse of output 8 ends by itself
    QCOMPARE(QString::fromUtf8(test.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts), steps);
    QCOMPARE(kiv.lines, steps + QStringList{"output 8 off"});
    // Each On/Off output on for the hold: the Kiv's own times of switching.
    for (const int on : {0, 2}) {
        const qint64 held = kiv.at[on + 1] - kiv.at[on];
        QVERIFY2(qAbs(held - hold) <= 50,
                 qPrintable(QStringLiteral("%1 held %2 ms").arg(kiv.lines[on]).arg(held)));
    }
    // Output 5 has no Off code: the hold passes before output 8 comes.
    QVERIFY(kiv.at[5] - kiv.at[4] >= hold - 50);
}

// Ctrl-C during a hold ends the walk there and switches that output off again.
void TstKivtoolService::testStopsOnCtrlC() {
    QTemporaryDir dir;
    const QString site = writeSite(dir, 0, 0);
    Emulator kiv;
    QCOMPARE(kivtool({"program", "-q", site, "--device", kiv.path}).status, 0);
    kiv.collect(100);
    kiv.forget();
    QProcess test;
    test.setProcessEnvironment(environment());
    test.start(KIVTOOL,
               {"test", site, "--device", kiv.path, "--hold", "20000", "--output", "3", "--output", "1"});
    QVERIFY(test.waitForStarted());
    QVERIFY(test.waitForReadyRead(10000)); // "output 3 on"
    ::kill(pid_t(test.processId()), SIGINT);
    QVERIFY(test.waitForFinished(5000));
    QCOMPARE(test.exitCode(), 130);
    kiv.collectUntil(2);
    QCOMPARE(kiv.lines, QStringList({"output 3 on", "output 3 off"}));
}

// As with send, 2 is a usage error and 1 is a configuration that lacks the code.
void TstKivtoolService::testRefused_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("output 9") << QStringList{"--output", "9"} << 2 << "--output takes 1 to 8";
    QTest::newRow("no On code") << QStringList{"--output", "2"} << 1 << "output 2 has no On code";
    QTest::newRow("hold -1") << QStringList{"--hold", "-1"} << 2 << "--hold takes 0 to 600000";
}

void TstKivtoolService::testRefused() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, error);
    QTemporaryDir dir;
    Pty pty;
    const Run r = kivtool(QStringList{"test", writeSite(dir), "--device", pty.slave} + args);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(error), qPrintable(r.err));
    // The refusal comes before anything is sent, also when the configuration had to be read to
    // find the fault.
    QCOMPARE(readFor(pty.master, 100), QByteArray());
}

// show --json A | new B --from -: B is A byte for byte after the version line.
void TstKivtoolService::jsonRoundTrip() {
    QTemporaryDir dir;
    const QString a = writeSite(dir);
    const Run shown = kivtool({"show", "--json", a});
    QCOMPARE(shown.status, 0);
    QCOMPARE(QJsonDocument::fromJson(shown.out.toUtf8()).object().value("format").toInt(), 1);
    const QString b = dir.filePath("b.TRS");
    // The "-" makes kivtool read the document from standard input, here the text that show
    // printed.
    QCOMPARE(kivtool({"new", b, "--from", "-"}, shown.out.toUtf8()).status, 0);
    QFile fa(a), fb(b);
    QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray ta = fa.readAll(), tb = fb.readAll();
    // Compares from the first line break on, which leaves out the version line and nothing else.
    QCOMPARE(tb.mid(tb.indexOf('\n')), ta.mid(ta.indexOf('\n')));
    // A hand-written document of a few codes is enough.
    const QString c = dir.filePath("c.TRS");
    QFile json(dir.filePath("c.json"));
    QVERIFY(json.open(QIODevice::WriteOnly));
    // Both ways of giving a code in one document: as text, and as a list of byte values, where 50
    // and 102 are "2f". Outputs that are not listed may be left out.
    json.write(R"({"outputs": [{"output": 2, "on": {"text": "2n"}, "off": [50, 102]}]})");
    // Closing writes the buffered text to disk, where kivtool reads it next.
    json.close();
    QCOMPARE(kivtool({"new", c, "--from", json.fileName()}).status, 0);
    QVERIFY(kivtool({"show", c}).out.contains("2  On/Off       On: 2n  Off: 50d,102d"));
}

// A document that is refused writes nothing: no new file, an existing one kept.
void TstKivtoolService::jsonRefusedWritesNothing() {
    QTemporaryDir dir;
    const QString a = writeSite(dir);
    QFile before(a);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    // Closed so that the file is opened afresh by name after the run; a replaced file would then
    // be noticed.
    before.close();
    // With --force an existing file may be overwritten, so it is the refusal alone that keeps it.
    const Run r = kivtool({"new", a, "--force", "--from", "-"}, R"({"outputs": [{"on": [1, 300]}]})");
    QCOMPARE(r.status, 1);
    // The message leads to the value by indexes counted from 0: bytes[1] is the second byte, 300.
    QCOMPARE(r.err, QStringLiteral("kivtool: stdin: outputs[0].on.bytes[1]: 300 is outside 0 to 255\n"));
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), kept);
    // Cut off in the middle, so this fails as JSON itself, where the first document failed on a
    // value.
    const Run bad = kivtool({"new", dir.filePath("n.TRS"), "--from", "-"}, "{\"outputs\": ");
    QCOMPARE(bad.status, 1);
    QVERIFY2(bad.err.startsWith("kivtool: stdin: not valid JSON: line 1"), qPrintable(bad.err));
    // Not even an empty file may be left behind.
    QVERIFY(!QFile::exists(dir.filePath("n.TRS")));
}

QTEST_GUILESS_MAIN(TstKivtoolService)
#include "tst_kivtool_service.moc"
