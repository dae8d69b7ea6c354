// kivtool listen against a pseudo-terminal whose other end replays a controller's traffic.
#include "config/configfile.h"
#include "config/configstore.h"
#include "support/kivtoolrun.h"
#include "support/ptyread.h"
#include "testconsole/core/nearmiss.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>

namespace {

QProcessEnvironment environment(const QString& home) {
    return KivtoolEnvironment(home);
}

SerialEditorData codeOf(const QByteArray& bytes) {
    SerialEditorData m;
    for (int i = 0; i < bytes.size(); ++i)
        m.setByteValue(i, int16_t(uint8_t(bytes[i])));
    m.setNumberOfBytesInMessage(int16_t(bytes.size()));
    return m;
}

// Output 3 On "B1" CR, Off "B0" CR; output 8 a Pulse of 2 s on STX "P8"; 9600 baud, no parity.
QString writeSite(const QTemporaryDir& dir) {
    ConfigStore store;
    store.NewConfiguration();
    store.OnMessage[2] = codeOf("B1\r");
    store.OffMessage[2] = codeOf("B0\r");
    store.OnMessage[7] = codeOf("\x02P8");
    store.PulseMode[7] = true;
    store.OutputPeriod[7] = 2;
    const QString path = dir.filePath("site.TRS");
    WriteConfigFile(path, store);
    return path;
}

// kivtool listen on the pty, once it says it listens.
struct Listening {
    QProcess p;
    QByteArray out; // stdout as read so far
    bool start(const QTemporaryDir& dir, const QStringList& args) {
        p.setProcessEnvironment(environment(dir.path()));
        p.start(KIVTOOL, QStringList{"listen"} + args);
        if (!p.waitForStarted()) return false;
        QElapsedTimer t;
        t.start();
        while (!p.readAllStandardError().contains("listening") || false) {
            if (t.elapsed() > 10000 || p.state() != QProcess::Running) return false;
            p.waitForReadyRead(100);
        }
        return true;
    }
    // Until it has printed n lines in all (10 s at the most): a burst's line comes once the
    // line has been quiet for 25 ms, so what is sent next is a burst of its own.
    void heard(int n) {
        QElapsedTimer t;
        t.start();
        out += p.readAllStandardOutput();
        while (out.count('\n') < n && t.elapsed() < 10000 && p.state() == QProcess::Running) {
            p.waitForReadyRead(100);
            out += p.readAllStandardOutput();
        }
    }
    // Ctrl-C, then what it printed.
    QStringList stop() {
        ::kill(pid_t(p.processId()), SIGINT);
        p.waitForFinished(10000);
        out += p.readAllStandardOutput();
        QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
        // The time of each burst varies from run to run.
        for (QString& l : lines)
            l.remove(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d  "));
        return lines;
    }
};

void send(const Pty& pty, const QByteArray& bytes) {
    QCOMPARE(::write(pty.master, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
}

} // namespace

class TstKivtoolListen : public QObject {
    Q_OBJECT
private slots:
    void saysWhatTheKivWouldDo() {
        QTemporaryDir dir;
        Pty pty;
        QVERIFY(pty.ok());
        Listening l;
        QVERIFY(l.start(dir, {writeSite(dir), "--device", pty.slave}));
        send(pty, "B1\r");
        l.heard(1);
        send(pty, QByteArray("\x02P8", 3));
        l.heard(2);
        // One burst in three reads, a few ms apart.
        send(pty, "B");
        QThread::msleep(5);
        send(pty, "0");
        QThread::msleep(5);
        send(pty, "\r");
        l.heard(3);
        send(pty, "B1");
        l.heard(4);
        send(pty, "b1\r");
        l.heard(5);
        send(pty, "1B\r");
        l.heard(6);
        send(pty, "B2\r");
        l.heard(7);
        send(pty, QByteArray("P8", 2));
        l.heard(8);
        // Sent at 2400 baud, read at 9600.
        const QByteArray slow = ReadAtOtherSettings("B0\r", {2400, 'n', 8, 1}, {9600, 'n', 8, 1});
        send(pty, slow);
        l.heard(9);
        send(pty, "zzzzzz");
        l.heard(10);
        const QStringList lines = l.stop();
        QCOMPARE(l.p.exitCode(), 0);
        const QStringList expected{
            "42 31 0D  B1,CR  output 3 on",
            "02 50 38  STX,P8  output 8 pulse 2.0 s",
            "42 30 0D  B0,CR  output 3 off",
            "42 31  B1  no code matches: Output 3 On expects 42 31 0D; got 42 31: the CR at the end is "
            "missing",
            "62 31 0D  b1,CR  no code matches: Output 3 On expects 42 31 0D; got 62 31 0D: wrong letter "
            "case: "
            "'b' where the code has 'B'",
            "31 42 0D  1B,CR  no code matches: Output 3 On expects 42 31 0D; got 31 42 0D: bytes 1 and 2 are "
            "swapped ('1' 'B' where the code has 'B' '1')",
            "42 32 0D  B2,CR  no code matches: Output 3 On expects 42 31 0D; got 42 32 0D: byte 2 is '2' "
            "where "
            "the code has '1'",
            "50 38  P8  no code matches: Output 8 On expects 02 50 38; got 50 38: the first byte (STX) is "
            "missing",
            QStringLiteral(
                "%1  %2  no code matches: Output 3 Off expects 42 30 0D; got %1: these are its bytes "
                "sent at 2400 baud with no parity, read at 9600 baud with no parity: the controller "
                "sends at 2400 baud with no parity, set the configuration to it (or the controller "
                "to 9600 baud with no parity)")
                .arg(QString::fromLatin1(slow.toHex(' ').toUpper()))
                .arg(QString()),
            "7A 7A 7A 7A 7A 7A  zzzzzz  no code matches",
            "10 bursts: 3 matched a code, 0 test messages, 7 matched nothing",
            "output 3: on 1, off 1",
            "output 8: on 1, off 0"};
        for (int i = 0; i < expected.size(); ++i) {
            QVERIFY2(i < lines.size(), qPrintable(lines.join('\n')));
            if (i == 8) {
                // The notation of the garbage is whatever the editor makes of it.
                QVERIFY2(lines[i].startsWith(expected[i].section("  ", 0, 0)), qPrintable(lines[i]));
                QVERIFY2(lines[i].endsWith(expected[i].section("  ", 2)), qPrintable(lines[i]));
            } else {
                QCOMPARE(lines[i], expected[i]);
            }
        }
        QCOMPARE(lines.size(), expected.size());
        // Opened read only: nothing reached the line.
        QCOMPARE(readFor(pty.master, 100), QByteArray());
    }

    void jsonLines() {
        QTemporaryDir dir;
        Pty pty;
        QVERIFY(pty.ok());
        Listening l;
        QVERIFY(l.start(dir, {writeSite(dir), "--device", pty.slave, "--json"}));
        send(pty, "B1\r\n");
        l.heard(1);
        const QStringList lines = l.stop();
        QCOMPARE(lines.size(), 2);
        const QJsonObject burst = QJsonDocument::fromJson(lines[0].toUtf8()).object();
        QCOMPARE(burst.value("bytes").toString(), QStringLiteral("42 31 0D 0A"));
        QCOMPARE(burst.value("reading").toString(), QStringLiteral("codes"));
        QCOMPARE(burst.value("actions").toArray().at(0).toObject().value("output").toInt(), 3);
        QCOMPARE(burst.value("near").toObject().value("kind").toString(), QStringLiteral("extra-trailing"));
        const QJsonObject summary =
            QJsonDocument::fromJson(lines[1].toUtf8()).object().value("summary").toObject();
        QCOMPARE(summary.value("bursts").toInt(), 1);
        QCOMPARE(summary.value("matched").toInt(), 1);
    }

    void refuses_data() {
        QTest::addColumn<QStringList>("target");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("absent") << QStringList{"--device", "/dev/ttyNONE7"} << QString() << 3
                                << "/dev/ttyNONE7";
        QTest::newRow("not a serial device")
            << QStringList{"--device", "/dev/null"} << QString() << 3 << "not a serial device";
        QTest::newRow("the emulated Kiv") << QStringList{"--port", "2"} << "emulator" << 3
                                          << "port 2 is the emulated Kiv: there is no line to listen to";
        QTest::newRow("no target") << QStringList{} << QString() << 2 << "give either --port or --device";
    }
    void refuses() {
        QFETCH(QStringList, target);
        QFETCH(QString, setting);
        QFETCH(int, status);
        QFETCH(QString, says);
        QTemporaryDir dir;
        if (!setting.isEmpty()) {
            QDir().mkpath(dir.filePath("Trel"));
            QFile f(dir.filePath("Trel/Serial Kiv Editor.conf"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[Ports]\n2=%1\n").arg(setting).toUtf8());
        }
        QProcess p;
        p.setProcessEnvironment(environment(dir.path()));
        p.start(KIVTOOL, QStringList{"listen", writeSite(dir)} + target);
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), status);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(says), qPrintable(err));
    }
};

QTEST_MAIN(TstKivtoolListen)
#include "tst_kivtool_listen.moc"
