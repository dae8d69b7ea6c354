#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/waits.h"

#include <QTimer>
#include <QtTest>

class TstWaits : public QObject {
    Q_OBJECT
private slots:
    void schedulersShareOneTimeBase();
    void realReplyWaitEndsOnBytes();
    void realWaitEndsOnUnloading();
    void virtualWaitJumpsToEvents();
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

void TstWaits::realReplyWaitEndsOnBytes() {
    QtWaits waits;
    QtScheduler scheduler;
    EmulatedCommPort port(scheduler, std::make_shared<KivEmulator>());
    port.setModelLineTime(false);
    port.setPortOpen(true);
    port.setSettings(PortSettings{9600, 'n', 8, 2});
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

QTEST_GUILESS_MAIN(TstWaits)
#include "tst_waits.moc"
