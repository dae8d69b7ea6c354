// kivtool doctor as a technician runs it: its lines, its --json and its exit statuses,
// against device files and against kivtool emulate on a pseudo-terminal.
#include "support/kivtoolrun.h"
#include "support/ptyread.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Run = KivtoolRun;

Run kivtool(const QTemporaryDir& home, const QStringList& args) {
    return RunKivtool(KIVTOOL, args, home.path());
}

} // namespace

class TstKivtoolDoctor : public QObject {
    Q_OBJECT
private slots:
    void deviceFiles_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("first");
        QTest::newRow("/dev/null")
            << "/dev/null" << 3
            << "problem: /dev/null is not a serial device (a device that is no terminal); fix: ";
        QTest::newRow("absent") << "/dev/ttyS77" << 3 << "problem: /dev/ttyS77 does not exist (no such file)";
    }
    void deviceFiles() {
        QFETCH(QString, device);
        QFETCH(int, status);
        QFETCH(QString, first);
        QTemporaryDir home;
        const Run r = kivtool(home, {"doctor", "--device", device});
        QCOMPARE(r.status, status);
        QVERIFY2(r.out.startsWith(first), qPrintable(r.out));
        QVERIFY2(r.out.split('\n', Qt::SkipEmptyParts).last().startsWith("verdict: "), qPrintable(r.out));
    }

    void silentPty() {
        QTemporaryDir home;
        Pty pty;
        QVERIFY(pty.ok());
        // Nothing answers: each answer is waited for a tenth of its time.
        qputenv("KIVTOOL_TEST_REPLY_DIVISOR", "10");
        const Run r = kivtool(home, {"doctor", "--device", pty.slave, "--json"});
        qunsetenv("KIVTOOL_TEST_REPLY_DIVISOR");
        QCOMPARE(r.status, 4);
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        QCOMPARE(o.value("device").toString(), pty.slave);
        QCOMPARE(o.value("verdict").toObject().value("name").toString(), QStringLiteral("silent"));
        const QJsonArray findings = o.value("findings").toArray();
        QCOMPARE(findings.size(), 2);
        QCOMPARE(findings.at(0).toObject().value("name").toString(), QStringLiteral("opens"));
        QVERIFY(!findings.at(1).toObject().value("fix").toString().isEmpty());
    }

    // kivtool emulate on a pty: a Kiv answers, and the doctor restarts it again.
    void aKivAnswers() {
        QTemporaryDir home;
        QProcess emulator;
        emulator.start(KIVTOOL, {"emulate", "--pty", "--version", "3.4"});
        QVERIFY(emulator.waitForReadyRead(10000));
        const QString path = QString::fromUtf8(emulator.readLine()).trimmed();
        const Run r = kivtool(home, {"doctor", "--device", path});
        emulator.terminate();
        emulator.waitForFinished(5000);
        QCOMPARE(r.status, 0);
        QVERIFY2(r.out.contains("ok: a Kiv answers at 9600 baud, version 3.4"), qPrintable(r.out));
        QVERIFY2(r.out.endsWith(QStringLiteral("verdict: a Kiv 3.4 answers on %1 at 9600 baud\n").arg(path)),
                 qPrintable(r.out));
        // The emulator's frame log: the identification, then the restart that ends it (and
        // the emulator's own "stopped").
        const QString log = QString::fromUtf8(emulator.readAllStandardError()).trimmed();
        QVERIFY2(log.endsWith("restart, answer F0 00\nkivtool: stopped"), qPrintable(log));
    }
};

QTEST_GUILESS_MAIN(TstKivtoolDoctor)
#include "tst_kivtool_doctor.moc"
