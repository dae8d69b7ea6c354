// kivtool ports, search and program on devices that other programs hold: real ptys, a
// `sleep` holding the device as picocom or ModemManager would, minicom's lock file.
#include "link/port/portlock.h"
#include "support/deviceholder.h"
#include "support/ptyread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

// kivtool with settings of its own, ports 1 to 4 mapped as given.
struct Kivtool {
    // Home for settings and files, deleted with the struct. Runs on the same Kivtool share it, so
    // a port set by one run is seen by the next, as portsSetWarnsOfAnAbsentDevice needs.
    QTemporaryDir home;
    // Writes the settings file before the first run. The key is the port number counted from 1:
    // {"/dev/pts/5", ""} gives "1=/dev/pts/5" and "2=". Without ports the file holds just the
    // section header.
    explicit Kivtool(const QStringList& ports = {}) {
        QDir().mkpath(home.filePath("Trel"));
        QFile f(home.filePath("Trel/Serial Kiv Editor.conf"));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("[Ports]\n");
            for (int i = 0; i < ports.size(); ++i)
                f.write(QStringLiteral("%1=%2\n").arg(i + 1).arg(ports[i]).toUtf8());
        }
    }
    // Returns the exit status of kivtool, or a negative number that no exit status can equal: -1
    // not started, -2 not finished within 60 s, -3 crashed. On -1 and -2 out and err keep their
    // old contents; otherwise they are overwritten, so a test can reuse them from run to run.
    int run(const QStringList& args, QString* out = nullptr, QString* err = nullptr) {
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert("XDG_CONFIG_HOME", home.path());
        // This folder is not created here, so settings installed for the whole machine stay out of
        // the test.
        e.insert("XDG_CONFIG_DIRS", home.filePath("machine"));
        e.remove("KIVTOOL_DEVICE");
        p.setProcessEnvironment(e);
        p.start(KIVTOOL, args);
        if (!p.waitForStarted()) return -1;
        // Gives kivtool an end of file on its standard input, so a command that reads it cannot
        // wait there until the timeout.
        p.closeWriteChannel();
        if (!p.waitForFinished(60000)) return -2;
        if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
        if (err) *err = QString::fromUtf8(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3;
    }
    // Makes the configuration on the first call with kivtool itself and returns the same file
    // afterwards. Used as an argument of run(), it starts and ends that process before the outer
    // one begins.
    QString configuration() {
        const QString file = home.filePath("kiv.TRS");
        if (!QFileInfo::exists(file)) run({"new", file});
        return file;
    }
};

// Output that is not JSON, or has no "ports" array, gives an empty array. Port n is at index n -
// 1.
QJsonArray jsonPorts(const QString& out) {
    return QJsonDocument::fromJson(out.toUtf8()).object()["ports"].toArray();
}

// A file that is missing or cannot be opened reads as empty, so a deleted lock file fails the
// comparison with its expected contents.
QByteArray readAllOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstKivtoolPorts : public QObject {
    Q_OBJECT
private slots:
    void busyDeviceIsRefused_data();
    void busyDeviceIsRefused();
    void statesToldApart();
    void anotherProgramWithoutALockIsSaid();
    void notASerialDevice_data();
    void notASerialDevice();
    void portsSetWarnsOfAnAbsentDevice();
};

void TstKivtoolPorts::busyDeviceIsRefused_data() {
    QTest::addColumn<bool>("lockFile");
    // In this row the holder's flock is the sign that the device is in use; in the next row the
    // holder takes no lock and the file alone says so.
    QTest::newRow("picocom's flock") << false;
    QTest::newRow("minicom's lock file") << true;
}

// Refused with the other program named, status 3, and not a byte on its line; its lock
// file stays as it is, also after kivtool ports has looked at the device.
void TstKivtoolPorts::busyDeviceIsRefused() {
    QFETCH(bool, lockFile);
    Pty pty;
    QVERIFY(pty.ok());
    const QString lock = QString::fromLatin1(DefaultLockFolder) + '/' + LockFileName(pty.slave);
    // Has to come before the file is made. The flock row needs no lock folder and runs regardless.
    if (lockFile && !QFileInfo(QString::fromLatin1(DefaultLockFolder)).isWritable())
        QSKIP("the lock folder is not writable");
    // Started before the lock file is written, because the file must carry the pid of a process
    // that is alive.
    DeviceHolder other(pty.slave, lockFile ? DeviceHolder::Nothing : DeviceHolder::Flock);
    QVERIFY(other.ready());
    if (lockFile) {
        QFile f(lock);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(LockFileContents(other.pid()));
        f.close();
        // The first close puts the contents on disk, so no later write can renew the modification
        // time. The file is then opened again because setFileTime needs an open file. A lock 300 s
        // old must still count while its process lives.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-300), QFileDevice::FileModificationTime));
    }
    // search prints this text bare on standard output; program prints it on standard error after
    // "kivtool: ".
    const QString busy =
        pty.slave + QStringLiteral(": busy: in use by another program (sleep, pid %1)").arg(other.pid());
    Kivtool k({pty.slave, "", "", ""});
    QString out, err;
    QCOMPARE(k.run({"search", "--device", pty.slave}, &out, &err), 3);
    QCOMPARE(out, busy + '\n');
    QCOMPARE(k.run({"program", k.configuration(), "--device", pty.slave}, &out, &err), 3);
    QCOMPARE(err, "kivtool: " + busy + '\n');
    // Listing a busy device is no failure, hence status 0. The device was mapped to port 1 above,
    // so it is the first entry.
    QCOMPARE(k.run({"ports", "--json"}, &out), 0);
    const QJsonObject first = jsonPorts(out)[0].toObject();
    QCOMPARE(first["state"].toString(), QStringLiteral("busy"));
    QVERIFY(first["text"].toString().endsWith(QStringLiteral("(sleep, pid %1)").arg(other.pid())));
    // Read once after search, program and ports have all run, so a byte sent by one of them would
    // show here.
    QCOMPARE(readFor(pty.master, 200), QByteArray());
    if (lockFile) {
        QCOMPARE(readAllOf(lock), LockFileContents(other.pid()));
        QFile::remove(lock);
    }
}

void TstKivtoolPorts::statesToldApart() {
    Pty pty;
    QVERIFY(pty.ok());
    DeviceHolder picocom(pty.slave, DeviceHolder::Flock);
    QVERIFY(picocom.ready());
    // One port for each state, in the order of words below; the later loops compare the two by
    // index.
    Kivtool k({pty.slave, "/dev/nonexistent-kiv-port", "/dev/null", "emulator"});
    const QStringList words{"busy", "absent", "not-serial", "emulated"};
    QString out;
    QCOMPARE(k.run({"ports", "--json"}, &out), 0);
    QJsonArray ports = jsonPorts(out);
    QCOMPARE(ports.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(ports.at(i).toObject().value("state").toString(), words[i]);
    // Status 0 because port 4 has a Kiv, although the other three ports have none to offer.
    QCOMPARE(k.run({"search"}, &out), 0);
    QCOMPARE(out, QStringLiteral("1 %1: busy: in use by another program (sleep, pid %2)\n"
                                 "2 /dev/nonexistent-kiv-port: absent\n"
                                 "3 /dev/null: not a serial device\n"
                                 "4 emulator: Serial Kiv 1.2\n")
                      .arg(pty.slave)
                      .arg(picocom.pid()));
    QCOMPARE(k.run({"search", "--json"}, &out), 0);
    ports = jsonPorts(out);
    // at() gives an undefined value beyond the end, which reads as an empty string, so a short
    // list fails here too.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(ports.at(i).toObject().value("state").toString(), words[i]);
    QCOMPARE(readFor(pty.master, 100), QByteArray());
}

// A program that holds the device open without a lock (ModemManager) is said, and the
// search goes on.
void TstKivtoolPorts::anotherProgramWithoutALockIsSaid() {
    Pty pty;
    QVERIFY(pty.ok());
    DeviceHolder modemManager(pty.slave, DeviceHolder::OpenOnly);
    QVERIFY(modemManager.ready());
    Kivtool k;
    QString out, err;
    // Nothing answers: each answer is waited for a tenth of its time.
    qputenv("KIVTOOL_TEST_REPLY_DIVISOR", "10");
    const int status = k.run({"search", "--device", pty.slave}, &out, &err);
    qunsetenv("KIVTOOL_TEST_REPLY_DIVISOR");
    QCOMPARE(status, 4);
    QCOMPARE(out, pty.slave + ": --------------\n");
    QCOMPARE(
        err,
        QStringLiteral("kivtool: %1: also open in sleep (pid %2)\n").arg(pty.slave).arg(modemManager.pid()));
    QVERIFY(readFor(pty.master, 100).contains("SETTAM"));
}

void TstKivtoolPorts::notASerialDevice_data() {
    QTest::addColumn<QString>("path");
    // A character device that is no terminal; the other row takes the test's own executable, a
    // regular file sure to exist.
    QTest::newRow("/dev/null") << "/dev/null";
    QTest::newRow("a regular file") << QCoreApplication::applicationFilePath();
}

void TstKivtoolPorts::notASerialDevice() {
    QFETCH(QString, path);
    Kivtool k;
    QString out, err;
    // The same device gives 4 from search, which found no Kiv, and 3 from program, which could not
    // use the port.
    QCOMPARE(k.run({"search", "--device", path}, &out, &err), 4);
    QCOMPARE(out, path + ": not a serial device\n");
    QCOMPARE(k.run({"program", k.configuration(), "--device", path}, &out, &err), 3);
    QCOMPARE(err, "kivtool: " + path + ": not a serial device\n");
}

void TstKivtoolPorts::portsSetWarnsOfAnAbsentDevice() {
    Kivtool k;
    Pty pty;
    QVERIFY(pty.ok());
    QString out, err;
    // An absent device is a warning and not an error: status 0, and the mapping is stored, as the
    // listing below confirms.
    QCOMPARE(k.run({"ports", "set", "2", "/dev/ttyUSB97"}, &out, &err), 0);
    QCOMPARE(err, QStringLiteral(
                      "kivtool: /dev/ttyUSB97 is not present now; port 2 is mapped to it all the same\n"));
    QCOMPARE(k.run({"ports", "set", "3", pty.slave}, &out, &err), 0);
    // run() has overwritten err, so the warning of the previous call cannot linger and this proves
    // that a present device gives none.
    QCOMPARE(err, QString());
    QCOMPARE(k.run({"ports", "--json"}, &out), 0);
    const QJsonArray ports = jsonPorts(out);
    QCOMPARE(ports[1]["value"].toString(), QStringLiteral("/dev/ttyUSB97"));
    QCOMPARE(ports[1]["state"].toString(), QStringLiteral("absent"));
    QCOMPARE(ports[2]["value"].toString(), pty.slave);
}

QTEST_GUILESS_MAIN(TstKivtoolPorts)
#include "tst_kivtool_ports.moc"
