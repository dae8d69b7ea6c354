// Sharing a serial device with other programs: real pseudo-terminals, real flocks held by
// another process, real lock files in a lock folder of the test's own.
#include "link/port/devicelist.h"
#include "link/port/portlock.h"
#include "link/port/qtcommport.h"
#include "support/deviceholder.h"
#include "support/foreigngroupfile.h"
#include "support/ptyread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What reaches the device end within ms, with events running so that a port writes.
QByteArray arriving(int master, int ms) {
    QByteArray got;
    QElapsedTimer t;
    t.start();
    // Runs for the full time even after bytes have come, so an empty result means silence
    // throughout. Each round gives the event loop and the read about 5 ms apiece.
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        got += readFor(master, 5);
    }
    return got;
}

// An absent file reads as empty too; callers compare with text that is not empty, so a deleted
// file fails the check.
QByteArray readAllOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The layout of Qt's own lock file: pid, program and host name on a line each. The host has to be
// this machine's, since a pid means nothing on another one.
QByteArray qtLockContents(qint64 pid) {
    return QByteArray::number(pid) + "\nminiterm\n" + QSysInfo::machineHostName().toUtf8() + '\n';
}

} // namespace

class TstPortLock : public QObject {
    Q_OBJECT
private slots:
    void lockFileNames_data();
    void lockFileNames();
    void lockFilePids_data();
    void lockFilePids();
    void busyWhileAnotherProgramHoldsIt_data();
    void busyWhileAnotherProgramHoldsIt();
    void liveLockFileInQtsFolderIsKept();
    void staleLockFileIsReplaced();
    void staleLockFileOfAnotherUser_data();
    void staleLockFileOfAnotherUser();
    void holdsFlockAndLockFileWhileOpen();
    void takesOverQtsLockFile();
    void warnsOfAnotherProgramWithoutALock_data();
    void warnsOfAnotherProgramWithoutALock();
    void notASerialDevice_data();
    void notASerialDevice();
    void accessGroup();
};

void TstPortLock::lockFileNames_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("name");
    QTest::newRow("serial port") << "/dev/ttyS0"
                                 << "LCK..ttyS0";
    QTest::newRow("USB adapter") << "/dev/ttyUSB1"
                                 << "LCK..ttyUSB1";
    // What follows /dev/ is kept whole with its slash turned into an underscore; the last part
    // alone would be just "3".
    QTest::newRow("pseudo-terminal") << "/dev/pts/3"
                                     << "LCK..pts_3";
}

void TstPortLock::lockFileNames() {
    QFETCH(QString, device);
    QFETCH(QString, name);
    QCOMPARE(LockFileName(device), name);
    // The pid is set to the right in ten columns: 1234 gets six spaces, and 4194304 with its seven
    // digits gets three.
    QCOMPARE(LockFileContents(1234), QByteArray("      1234\n"));
    QCOMPARE(LockFileContents(4194304), QByteArray("   4194304\n"));
}

void TstPortLock::lockFilePids_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<qint64>("pid");
    QTest::newRow("UUCP, as minicom writes it") << QByteArray("      1234\n") << qint64(1234);
    QTest::newRow("Qt's") << QByteArray("1234\nminiterm\nhost\n") << qint64(1234);
    // The pid as a 4-byte integer, low byte first: 0x04D2 = 4 * 256 + 210 = 1234.
    QTest::newRow("binary") << QByteArray("\xD2\x04\x00\x00", 4) << qint64(1234);
    QTest::newRow("empty") << QByteArray() << qint64(0);
    QTest::newRow("garbage") << QByteArray("locked\n") << qint64(0);
}

void TstPortLock::lockFilePids() {
    QFETCH(QByteArray, contents);
    QFETCH(qint64, pid);
    QTemporaryDir dir;
    const QString file = dir.filePath("LCK..ttyS0");
    // -1 says that there is no file, 0 that there is one without a readable pid. The port treats
    // the second as a lock held by someone unknown.
    QCOMPARE(LockFilePid(file), qint64(-1));
    QVERIFY(write(file, contents));
    QCOMPARE(LockFilePid(file), pid);
}

void TstPortLock::busyWhileAnotherProgramHoldsIt_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("lockFormat"); // "" for no lock file
    QTest::newRow("flock, as picocom") << int(DeviceHolder::Flock) << "";
    QTest::newRow("UUCP lock file, as minicom") << int(DeviceHolder::Nothing) << "uucp";
    QTest::newRow("Qt's lock file of another program") << int(DeviceHolder::Nothing) << "qt";
    QTest::newRow("unreadable lock file") << int(DeviceHolder::Nothing) << "garbage";
}

// Refused before anything is sent, with the other program named; the other program's lock
// file is left as it was, by the open and by a probe alike.
void TstPortLock::busyWhileAnotherProgramHoldsIt() {
    QFETCH(int, how);
    QFETCH(QString, lockFormat);
    Pty pty;
    QVERIFY(pty.ok());
    QTemporaryDir locks;
    // Started before the lock file is written, because the file needs its pid.
    DeviceHolder other(pty.slave, DeviceHolder::How(how));
    QVERIFY(other.ready());
    const QString lockFile = locks.filePath(LockFileName(pty.slave));
    // The flock row ends up with the "locked" text as well, but the empty format keeps it from
    // being written.
    QByteArray contents = lockFormat == "uucp" ? LockFileContents(other.pid())
                          : lockFormat == "qt" ? qtLockContents(other.pid())
                                               : QByteArray("locked\n");
    if (!lockFormat.isEmpty()) {
        QVERIFY(write(lockFile, contents));
        // Older than Qt's 30 s, after which it would take a file it cannot read as stale.
        QFile f(lockFile);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-300), QFileDevice::FileModificationTime));
    }
    // Without a pid the message can name only the lock file; otherwise the program's name is found
    // through the pid.
    const QString who = lockFormat == "garbage"
                            ? "locked by " + lockFile
                            : QStringLiteral("in use by another program (sleep, pid %1)").arg(other.pid());

    QtCommPort port(pty.slave);
    port.setLockFolder(locks.path());
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QCOMPARE(port.errorString(), pty.slave + ": busy: " + who);
    QCOMPARE(port.openResult(), DeviceProbe::Busy);
    // Sent through the refused port, so none of it may reach the device.
    port.output("\xFF"
                "SETTAM");
    QCOMPARE(arriving(pty.master, 200), QByteArray());

    QtSerialDeviceList list(QStringLiteral("/nonexistent"), locks.path());
    // The probe gives the same reason as the port, without the device name in front.
    const DeviceProbe probe = list.probe(pty.slave);
    QCOMPARE(probe.result, DeviceProbe::Busy);
    QCOMPARE(probe.reason, who);

    if (!lockFormat.isEmpty()) QCOMPARE(readAllOf(lockFile), contents);
    // Free again once the other program has gone; its flock goes with it.
    if (lockFormat.isEmpty()) {
        // Only the flock ends with its process, so only this row can open the same port object
        // afterwards.
        other.stop();
        port.setPortOpen(true);
        QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    }
}

// Qt's serial port takes minicom's lock file in the folder it uses itself for a stale one and
// deletes it: the port must refuse before Qt sees it, whatever folder it keeps its own in.
void TstPortLock::liveLockFileInQtsFolderIsKept() {
    Pty pty;
    QVERIFY(pty.ok());
    // This folder belongs to the system and is often closed to ordinary users, which is no failure
    // of the port.
    if (!QFileInfo(QString::fromLatin1(DefaultLockFolder)).isWritable())
        QSKIP("the lock folder is not writable");
    DeviceHolder minicom(pty.slave, DeviceHolder::Nothing);
    QVERIFY(minicom.ready());
    const QString lockFile = QString::fromLatin1(DefaultLockFolder) + '/' + LockFileName(pty.slave);
    QVERIFY(write(lockFile, LockFileContents(minicom.pid())));
    {
        QFile f(lockFile);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-300), QFileDevice::FileModificationTime));
    }
    QTemporaryDir locks;
    // First with the port's own lock file in Qt's folder, then elsewhere: in the second round the
    // port has to look into Qt's folder although it was told to use another.
    for (const QString& folder : {QString::fromLatin1(DefaultLockFolder), locks.path()}) {
        QtCommPort port(pty.slave);
        port.setLockFolder(folder);
        port.setPortOpen(true);
        QVERIFY(!port.portOpen());
        QCOMPARE(port.openResult(), DeviceProbe::Busy);
        QCOMPARE(readAllOf(lockFile), LockFileContents(minicom.pid()));
    }
    // The refused port leaves the file alone, so the test has to clear it from the shared folder.
    QFile::remove(lockFile);
}

void TstPortLock::staleLockFileIsReplaced() {
    Pty pty;
    QVERIFY(pty.ok());
    QTemporaryDir locks;
    const QString lockFile = locks.filePath(LockFileName(pty.slave));
    // The file is well formed, but its pid belongs to no running process, which is what makes it
    // stale.
    QVERIFY(write(lockFile, LockFileContents(DeadPid())));
    // A probe only looks: a stale lock file is no one's, and stays.
    QtSerialDeviceList list(QStringLiteral("/nonexistent"), locks.path());
    QCOMPARE(list.probe(pty.slave).result, DeviceProbe::Opens);
    QVERIFY(QFileInfo::exists(lockFile));

    QtCommPort port(pty.slave);
    port.setLockFolder(locks.path());
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    // The dead pid has given way to that of this process, in the format the other programs read.
    QCOMPARE(readAllOf(lockFile), LockFileContents(::getpid()));
    port.setPortOpen(false);
    QVERIFY(!QFileInfo::exists(lockFile));
}

void TstPortLock::staleLockFileOfAnotherUser_data() {
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("opens");
    // /var/lock as it is: everyone may write, no one may remove another user's file.
    QTest::newRow("sticky folder") << 01777 << false;
    // Removable there, so replaced.
    QTest::newRow("folder open to all") << 0777 << true;
    // No lock file is kept where none can be written: nothing stands in the way.
    QTest::newRow("closed folder") << 0555 << true;
}

// A lock file of a dead process that belongs to another user: where it would have to be
// replaced and cannot be, the refusal says what is in the way, never "busy"; the file stays.
void TstPortLock::staleLockFileOfAnotherUser() {
    QFETCH(int, folderMode);
    QFETCH(bool, opens);
    if (::geteuid() != 0) QSKIP("the lock file must be another user's: run as root");
    Pty pty;
    QVERIFY(pty.ok());
    QCOMPARE(::chmod(QFile::encodeName(pty.slave).constData(), 0666), 0);
    QTemporaryDir locks;
    const QString lockFile = locks.filePath(LockFileName(pty.slave));
    const qint64 dead = DeadPid();
    QVERIFY(write(lockFile, LockFileContents(dead)));
    QCOMPARE(::chmod(QFile::encodeName(locks.path()).constData(), mode_t(folderMode)), 0);
    // The open and the probe as nobody, in a child; each result as one line.
    int lines[2];
    QCOMPARE(::pipe(lines), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(lines[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(99);
        QtSerialDeviceList list(QStringLiteral("/nonexistent"), locks.path());
        const DeviceProbe probe = list.probe(pty.slave);
        QtCommPort port(pty.slave);
        port.setLockFolder(locks.path());
        port.setPortOpen(true);
        const QByteArray text = QByteArray::number(port.portOpen()) + '\n' + port.errorString().toUtf8() +
                                '\n' + QByteArray::number(int(port.openResult())) + '\n' +
                                QByteArray::number(int(probe.result)) + '\n' + probe.reason.toUtf8() + '\n';
        port.setPortOpen(false);
        ::_exit(::write(lines[1], text.constData(), size_t(text.size())) == text.size() ? 0 : 98);
    }
    ::close(lines[1]);
    QByteArray got;
    char buffer[512];
    for (ssize_t n; (n = ::read(lines[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, int(n));
    ::close(lines[0]);
    int status = -1;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(status, 0);
    const QList<QByteArray> f = got.split('\n');
    QCOMPARE(f.size(), 6);
    const QString stale =
        QStringLiteral("%1: stale lock file of a dead process (pid %2), which this user may "
                       "not remove")
            .arg(lockFile)
            .arg(dead);
    QCOMPARE(f[0] == "1", opens);
    if (opens) {
        QVERIFY2(f[1].isEmpty(), f[1].constData());
        QCOMPARE(f[3].toInt(), int(DeviceProbe::Opens));
    } else {
        QCOMPARE(QString::fromUtf8(f[1]), pty.slave + ": " + stale);
        QCOMPARE(f[2].toInt(), int(DeviceProbe::NoAccess));
        QCOMPARE(f[3].toInt(), int(DeviceProbe::NoAccess));
        QCOMPARE(QString::fromUtf8(f[4]), stale);
    }
    // Replaced and then removed where it could be; otherwise left as it was.
    ::chmod(QFile::encodeName(locks.path()).constData(), 0700);
    if (folderMode == 0777)
        QVERIFY(!QFileInfo::exists(lockFile));
    else
        QCOMPARE(readAllOf(lockFile), LockFileContents(dead));
}

void TstPortLock::holdsFlockAndLockFileWhileOpen() {
    Pty pty;
    QVERIFY(pty.ok());
    QTemporaryDir locks;
    const QString lockFile = locks.filePath(LockFileName(pty.slave));
    QtCommPort port(pty.slave);
    port.setLockFolder(locks.path());
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    QVERIFY(port.openWarning().isEmpty());
    QCOMPARE(readAllOf(lockFile), LockFileContents(::getpid()));
    // One holder and no more: the lock file alone would not stop programs that go by flock.
    QCOMPARE(FlockHolders(pty.slave).size(), 1);
    QCOMPARE(FlockHolders(pty.slave).first().pid, qint64(::getpid()));
    // What picocom does: its flock fails while the port is open.
    {
        // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the terminal
        // from becoming the controlling one.
        const int fd = ::open(QFile::encodeName(pty.slave).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        if (fd >= 0) { // the exclusive open refuses it, unless this is root
            // A flock belongs to the open file and not to the process, so a second open conflicts
            // even from within this program. LOCK_NB makes it fail at once instead of waiting.
            QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), -1);
            ::close(fd);
        }
    }
    port.output("ok");
    // Data still passes with both locks held: they shut out others, not the port itself.
    QCOMPARE(arriving(pty.master, 300), QByteArray("ok"));
    port.setPortOpen(false);
    QVERIFY(!QFileInfo::exists(lockFile));
    // The close gives up the flock along with the lock file.
    QVERIFY(FlockHolders(pty.slave).isEmpty());
}

// In the folder Qt's serial port uses too, the lock file it makes is the one kept, in the
// format the serial programs read, and gone after the close.
void TstPortLock::takesOverQtsLockFile() {
    Pty pty;
    QVERIFY(pty.ok());
    if (!QFileInfo(QString::fromLatin1(DefaultLockFolder)).isWritable())
        QSKIP("the lock folder is not writable");
    const QString lockFile = QString::fromLatin1(DefaultLockFolder) + '/' + LockFileName(pty.slave);
    // Clears what an earlier run may have left, so that the contents checked below come from this
    // open.
    QFile::remove(lockFile);
    QtCommPort port(pty.slave);
    // No lock folder is set here, so the port uses its default one.
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    QCOMPARE(readAllOf(lockFile), LockFileContents(::getpid()));
    port.setPortOpen(false);
    QVERIFY(!QFileInfo::exists(lockFile));
}

void TstPortLock::warnsOfAnotherProgramWithoutALock_data() {
    QTest::addColumn<bool>("holdsTheMaster");
    QTest::newRow("another program, as ModemManager") << false;
    // A terminal emulator or simulator holds the master end and often the slave too; a warning
    // about it would come up at each open.
    QTest::newRow("the program behind the pty is the device") << true;
}

void TstPortLock::warnsOfAnotherProgramWithoutALock() {
    QFETCH(bool, holdsTheMaster);
    Pty pty;
    QVERIFY(pty.ok());
    QTemporaryDir locks;
    // The third argument hands the master end to the other process; -1 hands over nothing.
    DeviceHolder other(pty.slave, DeviceHolder::OpenOnly, holdsTheMaster ? pty.master : -1);
    QVERIFY(other.ready());
    QtCommPort port(pty.slave);
    port.setLockFolder(locks.path());
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    // A program that has the device open but holds no lock is no ground for refusal: the port
    // opens and only names it.
    QCOMPARE(port.openWarning(),
             holdsTheMaster ? QString() : QStringLiteral("also open in sleep (pid %1)").arg(other.pid()));
}

void TstPortLock::notASerialDevice_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("result");
    QTest::newRow("/dev/null") << "/dev/null" << int(DeviceProbe::NotSerial);
    // The test program itself is a regular file sure to exist.
    QTest::newRow("regular file") << QCoreApplication::applicationFilePath() << int(DeviceProbe::NotSerial);
    QTest::newRow("folder") << QDir::tempPath() << int(DeviceProbe::NotSerial);
    // An absent path has a result of its own, so that an unplugged adapter is not reported as the
    // wrong kind of file.
    QTest::newRow("absent") << "/dev/no-such-serial-device" << int(DeviceProbe::Missing);
}

void TstPortLock::notASerialDevice() {
    QFETCH(QString, path);
    QFETCH(int, result);
    QTemporaryDir locks;
    QtCommPort port(path);
    port.setLockFolder(locks.path());
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QCOMPARE(int(port.openResult()), result);
    if (result == DeviceProbe::NotSerial) QCOMPARE(port.errorString(), path + ": not a serial device");
    // The probe has to agree with the open, or a device list would offer what the port then
    // refuses.
    QCOMPARE(int(QtSerialDeviceList(QStringLiteral("/nonexistent"), locks.path()).probe(path).result),
             result);
    // A refused path leaves no lock file behind.
    QVERIFY(QDir(locks.path()).isEmpty());
}

void TstPortLock::accessGroup() {
    const ForeignGroupFile foreign;
    if (foreign.path().isEmpty()) QSKIP("cannot give a file to a group this process is not in");
    // The group is named because this process is not in it and joining it would give write access.
    QCOMPARE(MissingAccessGroup(foreign.path()), foreign.group());
    // A group that may not write it gives nothing by joining it.
    QVERIFY(QFile::setPermissions(foreign.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // The mode is now 0640: the group may read but not write, and a serial port needs both.
    QCOMPARE(MissingAccessGroup(foreign.path()), QString());
    QCOMPARE(MissingAccessGroup(QStringLiteral("/dev/no-such-serial-device")), QString());
}

// A core application is needed here: arriving() runs its event loop, and one row asks for the
// program's path.
QTEST_GUILESS_MAIN(TstPortLock)
#include "tst_portlock.moc"
