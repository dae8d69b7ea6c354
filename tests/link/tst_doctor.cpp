// The line doctor: against emulated Kivs on a virtual clock, and against device files and
// pseudo-terminals for what lies before the line.
#include "link/protocol/doctor.h"

#include "config/configimage.h"
#include "config/linesettings.h"
#include "link/port/qtcommport.h"
#include "support/deviceholder.h"
#include "support/linkrig.h"
#include "support/ptyread.h"

#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace {

QStringList names(const DoctorReport& r) {
    QStringList n;
    for (const DoctorFinding& f : r.findings)
        n << f.name;
    return n;
}

// The doctor on an emulated port (no device file), the Kiv behind it made by options.
DoctorReport diagnoseEmulated(const KivOptions& options, bool line = true,
                              const std::function<void(KivEmulator&)>& prepare = {}) {
    VirtualClock clock;
    VirtualWaits waits(clock);
    auto kiv = line ? std::make_shared<KivEmulator>(options) : nullptr;
    if (kiv && prepare) prepare(*kiv);
    EmulatedCommPort port(clock, kiv);
    const DoctorReport r = DiagnoseDevice(QString(), port, waits, TestTamTypes());
    if (kiv) {
        // It leaves the device as it found it: running, whatever it answered.
        if (kiv->mode() != KivEmulator::Mode::Running) qWarning("the Kiv was left in programming mode");
    }
    return r;
}

// A pty whose far end sends back what it receives: a loop-back plug.
struct LoopBack {
    Pty pty;
    std::atomic<bool> running{true};
    std::thread echo{[this] {
        while (running) {
            const QByteArray got = readFor(pty.master, 20);
            if (!got.isEmpty() && ::write(pty.master, got.constData(), size_t(got.size())) < 0) return;
        }
    }};
    ~LoopBack() {
        running = false;
        echo.join();
    }
};

// With replyDivisor, each answer is waited for that many times shorter: for a device that
// never answers, where only the verdict counts.
DoctorReport diagnoseDevice(const QString& path, const DoctorPlaces& places = DoctorPlaces(),
                            int replyDivisor = 1) {
    QtWaits waits;
    waits.setReplyDivisor(replyDivisor);
    QtCommPort port(path);
    return DiagnoseDevice(path, port, waits, TestTamTypes(), places);
}

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class TstDoctor : public QObject {
    Q_OBJECT
private slots:
    void oneTableOfNames() {
        QSet<QString> seen;
        for (const DoctorFindingRow& r : DoctorFindingKinds())
            seen.insert(QString::fromLatin1(r.name));
        QCOMPARE(seen.size(), int(DoctorFindingKinds().size()));
    }

    // What answers on the line, and the verdict.
    void line_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("badCheck");
        QTest::addColumn<bool>("programming");
        QTest::addColumn<QStringList>("findings");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("Kiv at 9600") << 9600 << 0x16 << false << false << QStringList{"opens", "kiv"}
                                     << "a Kiv 1.2 answers on the port at 9600 baud";
        QTest::newRow("Kiv at 2400") << 2400 << 0x16 << false << false << QStringList{"opens", "kiv"}
                                     << "a Kiv 1.2 answers on the port at 2400 baud";
        QTest::newRow("Kiv in programming mode")
            << 2400 << 0x16 << false << true << QStringList{"opens", "programming-mode", "kiv"}
            << "a Kiv 1.2 answers on the port at 2400 baud";
        QTest::newRow("another device")
            << 9600 << 0x55 << false << false << QStringList{"opens", "other-device"}
            << "Relay board 1.2 answers, not a Kiv: connect the Kiv, or choose the "
               "port it is on";
        QTest::newRow("no frame checks")
            << 9600 << 0x16 << true << false << QStringList{"opens", "garbage"}
            << "bytes come back, but no frame checks at any rate: noise on the "
               "line or an adapter of the wrong level: use an RS-232 adapter (not "
               "a TTL one), check the ground wire and keep the cable away from "
               "mains";
    }
    void line() {
        QFETCH(int, baud);
        QFETCH(int, code);
        QFETCH(bool, badCheck);
        QFETCH(bool, programming);
        QFETCH(QStringList, findings);
        QFETCH(QString, verdict);
        KivOptions o;
        o.baudCode = BaudRowOfRate(baud)->kivCode;
        o.code = uint8_t(code);
        o.faults.badCheck = badCheck;
        bool leftRunning = false;
        VirtualClock clock;
        VirtualWaits waits(clock);
        auto kiv = std::make_shared<KivEmulator>(o);
        if (programming) {
            // An identification that no download followed: the Kiv waits in programming mode.
            for (char c : QByteArray("\xFFSETTAM"))
                kiv->receive(uint8_t(c), PortSettings{baud, 'n', 8, 2}, 0);
            QCOMPARE(kiv->mode(), KivEmulator::Mode::Programming);
        }
        EmulatedCommPort port(clock, kiv);
        const DoctorReport r = DiagnoseDevice(QString(), port, waits, TestTamTypes());
        leftRunning = kiv->mode() == KivEmulator::Mode::Running;
        QCOMPARE(names(r), findings);
        QCOMPARE(r.verdict, verdict);
        QVERIFY(leftRunning);
        QCOMPARE(kiv->image().size(), KivImage::Size); // nothing downloaded: still its first image
        QVERIFY(!port.portOpen());
        for (const auto& w : port.trace())
            QVERIFY2(!w.bytes.startsWith('\x11'), "a download block went out");
    }

    void silentEmulatedLine() {
        const DoctorReport r = diagnoseEmulated(KivOptions(), false);
        QCOMPARE(names(r), QStringList({"opens", "silent"}));
        QVERIFY(
            r.lines().last().startsWith("verdict: nothing comes back at any rate: check first that the Kiv "
                                        "has power"));
        QVERIFY(!r.kivFound);
    }

    void silentPty() {
        Pty pty;
        QVERIFY(pty.ok());
        const DoctorReport r = diagnoseDevice(pty.slave, DoctorPlaces(), 10);
        QCOMPARE(names(r), QStringList({"opens", "silent"}));
        QCOMPARE(r.json().value("verdict").toObject().value("name").toString(), QStringLiteral("silent"));
    }

    void loopedBackPty() {
        LoopBack loop;
        QVERIFY(loop.pty.ok());
        const DoctorReport r = diagnoseDevice(loop.pty.slave);
        QCOMPARE(names(r), QStringList({"opens", "echo"}));
        QVERIFY2(r.findings[1].evidence.startsWith("sent 33 FF, got back"),
                 qPrintable(r.findings[1].evidence));
    }

    void deviceFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("findings");
        QTest::newRow("/dev/null") << "/dev/null" << QStringList{"not-serial"};
        QTest::newRow("absent, not USB") << "/dev/ttyS77" << QStringList{"absent"};
        QTest::newRow("absent USB") << "/dev/ttyUSB7" << QStringList{"absent", "no-usb-adapter"};
    }
    void deviceFiles() {
        QFETCH(QString, path);
        QFETCH(QStringList, findings);
        QTemporaryDir sys;
        DoctorPlaces places;
        places.usbDevices = sys.path();
        const DoctorReport r = diagnoseDevice(path, places);
        QCOMPARE(names(r), findings);
        QCOMPARE(r.verdictName, findings.first());
    }

    // A CH340 in the kernel's list with no tty, and brltty running: brltty took it.
    void brlttyTookTheAdapter() {
        QTemporaryDir places;
        writeFile(places.filePath("usb/1-1/idVendor"), "1a86\n");
        writeFile(places.filePath("usb/1-1/idProduct"), "7523\n");
        QDir().mkpath(places.filePath("usb/1-1/1-1:1.0"));
        writeFile(places.filePath("proc/812/comm"), "brltty\n");
        DoctorPlaces p;
        p.usbDevices = places.filePath("usb");
        p.proc = places.filePath("proc");
        const DoctorReport r = diagnoseDevice("/dev/ttyUSB0", p);
        QCOMPARE(names(r), QStringList({"absent", "brltty-took-adapter"}));
        QCOMPARE(
            r.findings[1].text,
            QStringLiteral(
                "the CH340 (1a86:7523) adapter is plugged in, but brltty took it for a braille display"));
        QVERIFY(r.findings[1].fix.startsWith("sudo apt-get remove brltty"));
        // Without brltty: the adapter seen, and no driver for it.
        QVERIFY(QFile::remove(places.filePath("proc/812/comm")));
        QCOMPARE(names(diagnoseDevice("/dev/ttyUSB0", p)), QStringList({"absent", "usb-adapter-seen"}));
    }

    void busy() {
        Pty pty;
        QVERIFY(pty.ok());
        DeviceHolder holder(pty.slave, DeviceHolder::Flock);
        QVERIFY(holder.ready());
        const DoctorReport r = diagnoseDevice(pty.slave);
        QCOMPARE(names(r), QStringList({"busy"}));
        QVERIFY2(r.findings[0].text.contains(QStringLiteral("sleep, pid %1").arg(holder.pid())),
                 qPrintable(r.findings[0].text));
    }

    void openElsewhereWithoutALock() {
        Pty pty;
        QVERIFY(pty.ok());
        DeviceHolder holder(pty.slave, DeviceHolder::OpenOnly);
        QVERIFY(holder.ready());
        const DoctorReport r = diagnoseDevice(pty.slave, DoctorPlaces(), 10);
        QCOMPARE(names(r), QStringList({"open-elsewhere", "opens", "silent"}));
        QVERIFY(r.findings[0].evidence.contains(QStringLiteral("sleep (pid %1)").arg(holder.pid())));
    }

    // As a user who may not open the device: in a child that has given up root.
    void noAccess_data() {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("fix");
        QTest::newRow("not in the group") << false
                                          << "sudo adduser nobody dialout, then log out and log in "
                                             "again (a new login is needed)";
        QTest::newRow("added, login older")
            << true << "log out and log in again (a new login takes the group)";
    }
    void noAccess() {
        QFETCH(bool, listed);
        QFETCH(QString, fix);
        if (::geteuid() != 0) QSKIP("needs root to give the device to another group");
        const passwd* nobody = ::getpwnam("nobody");
        const group* dialout = ::getgrnam("dialout");
        if (!nobody || !dialout) QSKIP("no user nobody or group dialout");
        Pty pty;
        QVERIFY(pty.ok());
        const QByteArray slave = QFile::encodeName(pty.slave);
        QCOMPARE(::chown(slave.constData(), 0, dialout->gr_gid), 0);
        QCOMPARE(::chmod(slave.constData(), 0660), 0);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::Permissions(0x7777)));
        const QString groupFile = dir.filePath("group");
        writeFile(groupFile, listed ? "dialout:x:20:nobody\n" : "dialout:x:20:\n");
        const QString result = dir.filePath("result");
        const uid_t uid = nobody->pw_uid;
        const gid_t gid = nobody->pw_gid;
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
            DoctorPlaces places;
            places.groupFile = groupFile;
            const DoctorReport r = diagnoseDevice(pty.slave, places);
            QFile out(result);
            if (!out.open(QIODevice::WriteOnly)) ::_exit(3);
            out.write(QJsonDocument(r.json()).toJson());
            out.close();
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);
        QFile in(result);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QJsonObject r = QJsonDocument::fromJson(in.readAll()).object();
        const QJsonArray findings = r.value("findings").toArray();
        QCOMPARE(findings.size(), 1);
        const QJsonObject f = findings.at(0).toObject();
        QCOMPARE(f.value("name").toString(), QStringLiteral("no-access"));
        QCOMPARE(f.value("fix").toString(), fix);
        QVERIFY2(f.value("evidence").toString().contains("group dialout, mode rw-rw----"),
                 qPrintable(f.value("evidence").toString()));
    }
};

QTEST_GUILESS_MAIN(TstDoctor)
#include "tst_doctor.moc"
