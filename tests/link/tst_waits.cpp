#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/port/portfactory.h"
#include "link/protocol/waits.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TstWaits : public QObject {
    Q_OBJECT
private slots:
    void schedulersShareOneTimeBase();
    void initTestCase();
    void realReplyWaitEndsOnBytes();
    void realWaitEndsOnUnloading();
    void virtualWaitJumpsToEvents();
    void factoryRoutesPortNumbers();
    void routedPortCarriesSettings();

private:
    QTemporaryDir m_home;
};

// Each port of a search has a scheduler of its own, and an emulated Kiv keeps times from
// whichever port drives it: the schedulers must agree on what a time means.
void TstWaits::schedulersShareOneTimeBase() {
    QtScheduler first;
    QThread::msleep(50);
    QtScheduler second;
    QVERIFY(first.nowUs() >= 50000);
    QVERIFY(qAbs(first.nowUs() - second.nowUs()) < 5000);
}

void TstWaits::initTestCase() {
    // Ports/1 is the emulator, Ports/2 a device, Ports/3 unset (the platform's default).
    qputenv("XDG_CONFIG_HOME", m_home.path().toLocal8Bit());
    QDir().mkpath(m_home.filePath("Trel"));
    QFile f(m_home.filePath("Trel/Serial Kiv Editor.conf"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Ports]\n1=emulator\n2=/dev/ttyUSB7\n");
}

void TstWaits::realReplyWaitEndsOnBytes() {
    QtWaits waits;
    QtScheduler scheduler;
    EmulatedCommPort port(scheduler, std::make_shared<KivEmulator>());
    port.setModelLineTime(false);
    port.setPortOpen(true);
    port.setSettings("9600,n,8,2");
    port.output("\xFFSETTAM");
    waits.startTimer(5000);
    QVERIFY(waits.replyWait(port, 4, Waits::Threshold::Exceeds));
    // Ended by the answer, long before the timer.
    QVERIFY(waits.timerEnabled());
    QCOMPARE(port.input().toHex(), QByteArray("160102e600"));
}

void TstWaits::realWaitEndsOnUnloading() {
    QtWaits waits;
    // As the dialog's close handler would, from inside the wait's event processing.
    QTimer::singleShot(20, [&] { waits.setUnloading(true); });
    QVERIFY(!waits.timedWaitUnlessUnloading(5000));
    QVERIFY(waits.timerEnabled());
    QVERIFY(!waits.timedWaitUnlessUnloading(5000)); // stays set until cleared
    waits.setUnloading(false);
    waits.timedWait(1);
    QVERIFY(!waits.timerEnabled());
}

void TstWaits::virtualWaitJumpsToEvents() {
    VirtualClock clock;
    VirtualWaits waits(clock);
    QStringList seen;
    clock.scheduleAt(1500, [&] { seen << QString::number(clock.nowUs()); });
    clock.scheduleAt(700, [&] { seen << QString::number(clock.nowUs()); });
    waits.timedWait(3000);
    QCOMPARE(seen, QStringList({"700", "1500"}));
    QCOMPARE(waits.nowMs(), qint64(3000));
    QCOMPARE(waits.rounds(), 3);
}

void TstWaits::factoryRoutesPortNumbers() {
    QCOMPARE(ConfiguredPortName(1), QStringLiteral("emulator"));
    QCOMPARE(ConfiguredPortName(2), QStringLiteral("/dev/ttyUSB7"));
    QCOMPARE(ConfiguredPortName(3), QStringLiteral("/dev/ttyS2"));
    VirtualClock clock;
    QStringList asked;
    int made = 0;
    PortFactory factory(
        ConfiguredPortName,
        [&](const QString& device) -> std::unique_ptr<CommPort> {
            asked << device;
            return nullptr;
        },
        clock, KivOptions(), [&](int port, KivEmulator&) { made += port; });
    auto a = factory.create(1);
    QVERIFY(dynamic_cast<EmulatedCommPort*>(a.get()));
    a.reset();
    auto b = factory.create(1);
    QVERIFY(b);
    QCOMPARE(made, 1); // one emulator a port number, kept between opens
    QVERIFY(!factory.create(2));
    QCOMPARE(asked, QStringList{"/dev/ttyUSB7"});
}

void TstWaits::routedPortCarriesSettings() {
    VirtualClock clock;
    EmulatedCommPort* made = nullptr;
    RoutedCommPort port([&](int n) -> std::unique_ptr<CommPort> {
        if (n != 2) return nullptr;
        auto p = std::make_unique<EmulatedCommPort>(clock, nullptr);
        made = p.get();
        return p;
    });
    QVERIFY(!port.setSettings("9600,x,8,1"));
    QVERIFY(port.setSettings("2400,e,7,2"));
    port.setCommPort(1);
    port.setPortOpen(true);
    QVERIFY(!port.portOpen());
    QCOMPARE(port.errorString(), QStringLiteral("not available"));
    port.output("lost"); // ignored while closed
    QCOMPARE(port.inBufferCount(), 0);
    port.setCommPort(2);
    port.setPortOpen(true);
    QVERIFY(port.portOpen());
    QCOMPARE(made->settings(), QStringLiteral("2400,e,7,2"));
    QCOMPARE(made->commPort(), 2);
    port.output("x");
    QCOMPARE(made->trace().back().bytes, QByteArray("x"));
    port.setPortOpen(false);
    QVERIFY(!port.portOpen());
    QVERIFY(!port.backend());
}

QTEST_GUILESS_MAIN(TstWaits)
#include "tst_waits.moc"
