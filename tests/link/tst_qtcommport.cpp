#include "config/linesettings.h"
#include "link/port/portnames.h"
#include "link/port/qtcommport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <asm/termbits.h>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A pseudo-terminal: the port under test opens the slave, the test plays the device on
// the master.
class PtyPair {
public:
    PtyPair() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) return;
        m_slave = QString::fromLocal8Bit(ptsname(m_master));
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPair() { closeMaster(); }
    bool ok() const { return m_master >= 0 && !m_slave.isEmpty(); }
    QString slave() const { return m_slave; }
    int master() const { return m_master; }
    void closeMaster() {
        if (m_master >= 0) ::close(m_master);
        m_master = -1;
    }
    bool send(const QByteArray& b) { return ::write(m_master, b.constData(), b.size()) == b.size(); }
    // Collects what the port sends until n bytes came or time ran out, running events.
    QByteArray receive(int n, int ms = 3000) {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        while (got.size() < n && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            char buf[512];
            const ssize_t r = ::read(m_master, buf, sizeof buf);
            if (r > 0)
                got.append(buf, int(r));
            else
                QTest::qWait(2);
        }
        return got;
    }

private:
    int m_master = -1;
    QString m_slave;
};

QByteArray collect(QtCommPort& port, int n, int ms = 3000) {
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < n && t.elapsed() < ms) {
        QTest::qWait(2);
        if (port.inBufferCount() > 0) got += port.input();
    }
    return got;
}

QByteArray allBytes() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

// Whether this process still has the device open.
bool processHolds(const QString& device) {
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == device) return true;
    }
    return false;
}

} // namespace

class TestQtCommPort : public QObject {
    Q_OBJECT
private slots:
    void opensAndCloses();
    void absentDeviceFailsCleanly();
    void busyPortFailsCleanly();
    void everyByteValueBothWays();
    void settingsChangeKeepsWrittenBytes();
    void drainKeepsEventsRunning_data();
    void drainKeepsEventsRunning();
    void settingsTexts_data();
    void settingsTexts();
    void oddRatesUseTheirNumber_data();
    void oddRatesUseTheirNumber();
    void portLostWhenPeerCloses();
    void anotherReaderDoesNotLoseThePort();
    void portNames_data();
    void portNames();
    void portNumberOutsideRangeDoesNotOpen();
};

void TestQtCommPort::opensAndCloses() {
    PtyPair pty;
    QVERIFY(pty.ok());
    QtCommPort port(pty.slave());
    QVERIFY(!port.portOpen());
    port.setPortOpen(true);
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    QVERIFY(port.errorString().isEmpty());
    QCOMPARE(port.inBufferCount(), 0);
    QCOMPARE(port.input(), QByteArray());
    port.setPortOpen(false);
    QVERIFY(!port.portOpen());
    QVERIFY(!processHolds(pty.slave()));
    // Closed: output is dropped, not queued for the next open.
    port.output("lost");
    port.setPortOpen(true);
    QVERIFY(port.portOpen());
    QCOMPARE(pty.receive(1, 200), QByteArray());
}

void TestQtCommPort::absentDeviceFailsCleanly() {
    QtCommPort port(QStringLiteral("/dev/no-such-serial-device"));
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QVERIFY(port.errorString().contains("/dev/no-such-serial-device"));
    QCOMPARE(port.errorString().count("/dev/no-such-serial-device"), 1);
    port.output("x");
    QCOMPARE(port.inBufferCount(), 0);
    QVERIFY(port.setSettings(PortSettings{9600, 'o', 8, 1}));
}

void TestQtCommPort::busyPortFailsCleanly() {
    PtyPair pty;
    QVERIFY(pty.ok());
    QtCommPort first(pty.slave());
    first.setPortOpen(true);
    QVERIFY(first.portOpen());
    QtCommPort second(pty.slave());
    second.setPortOpen(true);
    QVERIFY(!second.portOpen());
    QCOMPARE(second.errorString(), pty.slave() + QStringLiteral(": busy: already open in this program"));
    QCOMPARE(second.openResult(), DeviceProbe::Busy);
    // The first is unaffected, and the port is free again once it closes.
    QVERIFY(first.portOpen());
    first.setPortOpen(false);
    second.setPortOpen(true);
    QVERIFY2(second.portOpen(), qPrintable(second.errorString()));
    QVERIFY(second.errorString().isEmpty());
}

void TestQtCommPort::everyByteValueBothWays() {
    PtyPair pty;
    QVERIFY(pty.ok());
    QtCommPort port(pty.slave());
    QVERIFY(port.setSettings(PortSettings{9600, 'n', 8, 2}));
    port.setPortOpen(true);
    QVERIFY(port.portOpen());

    // What a parity-marking line discipline would produce must come through untouched
    // when the device sends it as data.
    const QByteArray tricky("\xFF\xFF\xFF\x00\x00\xFF\x00\x41\xFF", 9);
    const QByteArray in = allBytes() + tricky + allBytes();
    QVERIFY(pty.send(in));
    QCOMPARE(collect(port, in.size()).toHex(), in.toHex());

    const QByteArray out = allBytes() + tricky;
    port.output(out);
    QCOMPARE(pty.receive(out.size()).toHex(), out.toHex());
}

void TestQtCommPort::settingsChangeKeepsWrittenBytes() {
    PtyPair pty;
    QVERIFY(pty.ok());
    QtCommPort port(pty.slave());
    port.setPortOpen(true);
    QVERIFY(port.portOpen());
    const QByteArray first = allBytes();
    const QByteArray second("\x11\x00\xFF\x33", 4);
    port.output(first);
    QVERIFY(port.setSettings(PortSettings{9600, 'o', 8, 1}));
    port.output(second);
    QVERIFY(port.setSettings(PortSettings{9600, 'e', 8, 1}));
    QVERIFY(port.setSettings(PortSettings{110, 'n', 8, 2}));
    QCOMPARE(pty.receive(first.size() + second.size()).toHex(), (first + second).toHex());
    QVERIFY(port.portOpen());
}

void TestQtCommPort::drainKeepsEventsRunning_data() {
    QTest::addColumn<bool>("peerReads");
    QTest::newRow("peer reads slowly") << true;
    QTest::newRow("peer never reads") << false;
}

// More is written than the kernel takes at once, so the settings change has to wait for
// the port's own queue. While it waits, other events (here the peer) keep running; a
// peer that never reads does not hold it for good.
void TestQtCommPort::drainKeepsEventsRunning() {
    QFETCH(bool, peerReads);
    PtyPair pty;
    QVERIFY(pty.ok());
    QtCommPort port(pty.slave());
    port.setPortOpen(true);
    QVERIFY(port.portOpen());
    QByteArray out;
    for (int i = 0; i < 1024; ++i)
        out += allBytes();
    port.output(out);

    QByteArray got;
    int ticks = 0;
    QTimer peer;
    QObject::connect(&peer, &QTimer::timeout, &peer, [&] {
        ++ticks;
        if (!peerReads) return;
        char buf[4096];
        const ssize_t r = ::read(pty.master(), buf, sizeof buf);
        if (r > 0) got.append(buf, int(r));
    });
    peer.start(5);
    QVERIFY(port.setSettings(PortSettings{9600, 'o', 8, 1}));
    peer.stop();
    QVERIFY(ticks > 0);
    if (peerReads) QVERIFY(got.size() >= out.size() - 69632); // the rest may sit in the pty buffers
    got += pty.receive(out.size() - got.size(), 10000);
    QCOMPARE(got.size(), out.size());
    QVERIFY(got == out);
}

void TestQtCommPort::settingsTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: refused
    // Every rate of the Kiv's as identification sets it, then the break's and a few the Kiv has not.
    QStringList good;
    for (const BaudRow& r : BaudRows)
        good << QStringLiteral("%1,n,8,2").arg(r.rate);
    good << "110,n,8,2"
         << "9600,o,8,1"
         << "9600,e,8,1"
         << "9600,n,8,1"
         << "1200,e,7,1"
         << "115200,n,8,1";
    for (const QString& s : good)
        QTest::newRow(qPrintable(s)) << s << s;
    QTest::newRow("upper case parity") << "9600,O,8,1"
                                       << "9600,o,8,1";
    QTest::newRow("spaces") << " 4800 , e , 8 , 1 "
                            << "4800,e,8,1";
    for (const char* s :
         {"", "9600", "9600,n,8", "9600,n,8,2,1", "9600,x,8,1", "9600,none,8,1", "fast,n,8,1", "0,n,8,1",
          "-9600,n,8,1", "9600,n,9,1", "9600,n,4,1", "9600,n,8,3", "9600,n,8,1.5", "9600;n;8;1"})
        QTest::newRow(qPrintable(QStringLiteral("bad '%1'").arg(s))) << QString(s) << QString();
}

void TestQtCommPort::settingsTexts() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    PtyPair pty;
    QVERIFY(pty.ok());
    QtCommPort port(pty.slave());
    const QString before = QStringLiteral("2400,e,8,1");
    // The text is parsed where it comes in; the port takes the value.
    const std::optional<PortSettings> parsed = ParsePortSettings(text);
    for (bool open : {false, true}) {
        QVERIFY(port.setSettings(PortSettings{2400, 'e', 8, 1}));
        port.setPortOpen(open);
        QCOMPARE(port.portOpen(), open);
        QCOMPARE(parsed && port.setSettings(*parsed), !expected.isEmpty());
        QCOMPARE(port.settings().text(), expected.isEmpty() ? before : expected);
        QCOMPARE(port.portOpen(), open);
    }
    // The port still carries bytes after the change.
    pty.send("ok");
    QCOMPARE(collect(port, 2), QByteArray("ok"));
}

void TestQtCommPort::oddRatesUseTheirNumber_data() {
    QTest::addColumn<int>("baud");
    // The break's rate and every rate of the Kiv's.
    QTest::newRow("110") << 110;
    for (const BaudRow& r : BaudRows)
        QTest::newRow(r.word) << r.rate;
}

// The line itself ignores the rate on a pty, but the settings stored with it show
// whether the rate reached the driver as the right number.
void TestQtCommPort::oddRatesUseTheirNumber() {
    QFETCH(int, baud);
    PtyPair pty;
    QVERIFY(pty.ok());
    QtCommPort port(pty.slave());
    port.setPortOpen(true);
    QVERIFY(port.portOpen());
    QVERIFY(port.setSettings(PortSettings{baud, 'n', 8, 2}));
    const int fd = ::open(pty.slave().toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) QSKIP("the port holds the device exclusively");
    struct termios2 t;
    const int r = ioctl(fd, TCGETS2, &t);
    ::close(fd);
    QCOMPARE(r, 0);
    QCOMPARE(int(t.c_ospeed), baud);
    QCOMPARE(int(t.c_cflag & CSTOPB), int(CSTOPB));
    QCOMPARE(int(t.c_cflag & CSIZE), int(CS8));
    QCOMPARE(int(t.c_cflag & CRTSCTS), 0);
    QCOMPARE(int(t.c_iflag & (IXON | IXOFF)), 0);
}

void TestQtCommPort::portLostWhenPeerCloses() {
    PtyPair pty;
    QVERIFY(pty.ok());
    QtCommPort port(pty.slave());
    port.setPortOpen(true);
    QVERIFY(port.portOpen());
    pty.send("ab");
    QCOMPARE(collect(port, 2), QByteArray("ab"));
    pty.send("cd");
    QTest::qWait(50);
    pty.closeMaster();
    QTRY_VERIFY_WITH_TIMEOUT(!port.portOpen(),
                             10000); // generous: a loaded machine may be slow to deliver the hang-up
    // The device once, and why; the link that sees the loss says "Port lost".
    QCOMPARE(port.errorString(), pty.slave() + QStringLiteral(": the device went away"));
    // Closed for real: nothing left that could keep firing.
    QTRY_VERIFY_WITH_TIMEOUT(!processHolds(pty.slave()), 1000);
    QTest::qWait(100);
    QVERIFY(!port.portOpen());
    port.output("x");
    QVERIFY(port.setSettings(PortSettings{9600, 'o', 8, 1}));
    // Bytes that arrived before the loss can still be read.
    QCOMPARE(port.input(), QByteArray("cd"));
    // Reopening a device that is gone fails cleanly. Other tests running meanwhile may get
    // a new pty of the same number, which must not be opened from under them.
    if (QFileInfo::exists(pty.slave())) return;
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QVERIFY(!port.errorString().isEmpty());
}

// A program that had the device open already (ModemManager probing it) and reads from it
// takes bytes from under the port: Qt then finds nothing to read. The device is still there,
// so the port is not lost, and it reads again once the other program lets go.
void TestQtCommPort::anotherReaderDoesNotLoseThePort() {
    PtyPair pty;
    QVERIFY(pty.ok());
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t reader = ::fork();
    if (reader == 0) {
        ::close(pty.master()); // a holder of the master would be the device itself
        const int fd = ::open(QFile::encodeName(pty.slave()).constData(), O_RDWR | O_NOCTTY);
        struct termios t;
        if (fd < 0 || ::ioctl(fd, TCGETS, &t) != 0) ::_exit(1);
        t.c_lflag &= ~(ICANON | ECHO | ECHOE | ISIG | IEXTEN);
        t.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
        t.c_oflag &= ~OPOST;
        ::ioctl(fd, TCSETS, &t);
        const char ok = 1;
        if (::write(ready[1], &ok, 1) != 1) ::_exit(1);
        char buf[64];
        while (::read(fd, buf, sizeof buf) >= 0) {
        }
        ::_exit(0);
    }
    struct Reaper {
        pid_t pid;
        ~Reaper() { stop(); }
        void stop() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
    } reaper{reader};
    ::close(ready[1]);
    char ok = 0;
    QCOMPARE(::read(ready[0], &ok, 1), ssize_t(1));
    ::close(ready[0]);
    QtCommPort port(pty.slave());
    port.setPortOpen(true);
    QVERIFY(port.portOpen());
    QVERIFY(port.openWarning().startsWith(QStringLiteral("also open in ")));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 1500 && port.portOpen()) {
        pty.send("x");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        port.input();
    }
    QVERIFY2(port.portOpen(), qPrintable(port.errorString()));
    QVERIFY(port.errorString().isEmpty());
    reaper.stop();
    QTest::qWait(20);
    port.input();
    QVERIFY(pty.send("after"));
    QCOMPARE(collect(port, 5), QByteArray("after"));
}

void TestQtCommPort::portNames_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("value"); // "-" for no value
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 default") << 1 << "-"
                               << "/dev/ttyS0";
    QTest::newRow("4 default") << 4 << "-"
                               << "/dev/ttyS3";
    QTest::newRow("empty value: not used") << 2 << ""
                                           << "";
    QTest::newRow("device path") << 3 << "/dev/ttyUSB0"
                                 << "/dev/ttyUSB0";
    QTest::newRow("emulator") << 1 << "emulator"
                              << "emulator";
    QTest::newRow("0") << 0 << "-"
                       << "";
    QTest::newRow("5") << 5 << "/dev/ttyS9"
                       << "";
}

void TestQtCommPort::portNames() {
    QFETCH(int, port);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QSettings settings(dir.filePath("ports.ini"), QSettings::IniFormat);
    if (value != "-") settings.setValue(QStringLiteral("Ports/%1").arg(port), value);
    QCOMPARE(PortDeviceName(port, settings), expected);
}

void TestQtCommPort::portNumberOutsideRangeDoesNotOpen() {
    QtCommPort port;
    port.setCommPort(5);
    QCOMPARE(port.commPort(), 5);
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QVERIFY(port.errorString().contains("5"));
}

QTEST_GUILESS_MAIN(TestQtCommPort)
#include "tst_qtcommport.moc"
