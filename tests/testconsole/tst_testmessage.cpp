#include "testconsole/core/testmessage.h"

#include "link/protocol/waits.h"
#include "support/fakeports.h"
#include "support/manualrepeattimer.h"
#include "support/messages.h"
#include "testconsole/core/outputwalk.h"
#include "testconsole/core/testlog.h"

#include <QtTest>

namespace {

QString shown(const SerialEditorData& m) {
    QStringList parts;
    for (int k = 0; k < m.NumberOfBytesInMessage(); ++k)
        parts << QStringLiteral("%1/%2").arg(m.ByteValue(k)).arg(m.ByteType(k));
    return parts.join(' ');
}

} // namespace

class TestTestMessage : public QObject {
    Q_OBJECT
private slots:
    void composition_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("output"); // SelectedOutput, 0-based
        QTest::addColumn<bool>("on");
        QTest::addColumn<QList<int>>("checked"); // outputs 1..8 for Map
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sent");
        QTest::newRow("Map 1 and 8") << 0 << 0 << true << QList<int>{1, 8} << "129/1 129/2 129/3"
                                     << "81";
        QTest::newRow("Map nothing") << 0 << 0 << true << QList<int>{} << "0/1 0/2 0/3"
                                     << "00";
        QTest::newRow("Mask on 3") << 1 << 2 << true << QList<int>{} << "4/1 4/2 4/3"
                                   << "04";
        QTest::newRow("Mask off 3") << 1 << 2 << false << QList<int>{} << "251/1 251/2 251/3"
                                    << "fb";
        QTest::newRow("Bit on 8") << 2 << 7 << true << QList<int>{}
                                  << "255/1 8/1 32/0 32/0 255/2 8/2 32/0 32/0 255/3 8/3"
                                  << "ff 08";
        QTest::newRow("Bit off 8") << 2 << 7 << false << QList<int>{}
                                   << "0/1 8/1 32/0 32/0 0/2 8/2 32/0 32/0 0/3 8/3"
                                   << "00 08";
    }
    void composition() {
        QFETCH(int, mode);
        QFETCH(int, output);
        QFETCH(bool, on);
        QFETCH(QList<int>, checked);
        TestControls c;
        c.TestMode = TestControls::Mode(mode);
        c.SelectedOutput = int16_t(output);
        c.OnSelected = on;
        c.OffSelected = !on;
        for (int n : checked)
            c.WhichCheck[n - 1] = true;
        ConfigStore store;
        store.BaudIndex = 6; // never used outside Kiv mode
        store.ParityIndex = 1;
        SerialEditorData working = code({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}); // whatever was shown before

        ComposeOutcome out = ComposeTestMessage(c, store, working);
        QCOMPARE(out.action, ComposeOutcome::Redisplay);
        QTEST(shown(working), "message");
        QCOMPARE(working.ByteValue(11), int16_t(0)); // emptied first
        QVERIFY(!out.sendVisible);                   // no port chosen

        c.SelectedPort = 2;
        out = ComposeTestMessage(c, store, working);
        QVERIFY(out.sendVisible);

        RecordingPort port;
        QCOMPARE(SendTestMessage(port, c, store, working).failure, QString());
        QFETCH(QString, sent);
        QCOMPARE(port.log, (QStringList{"open 2 9600,n,8,1", "write " + sent, "close"}));
    }

    void kivMode() {
        ConfigStore store;
        store.OnMessage[1] = code({72, 105, 13});
        store.OffMessage[1] = code({1});
        store.PulseMode[3] = true;
        store.OffMessage[3] = code({5});
        store.BaudIndex = 4;
        store.ParityIndex = 2;
        const ConfigStore before = store;

        TestControls c;
        c.SelectedOutput = 1;
        c.SelectedPort = 3;
        SerialEditorData working;
        ComposeOutcome out = ComposeTestMessage(c, store, working);
        QCOMPARE(out.action, ComposeOutcome::UseMessage);
        QVERIFY(out.message.IsTheSameAs(store.OnMessage[1]));
        QVERIFY(out.sendVisible);

        RecordingPort port;
        QCOMPARE(SendTestMessage(port, c, store, out.message).failure, QString());
        QCOMPARE(port.log, (QStringList{"open 3 19200,o,8,1", "write 48 69 0d", "close"}));

        // A pulse output: On forced, Off hidden; back on an On/Off output Off shows again
        // and the choice stays.
        c.OnSelected = false;
        c.OffSelected = true;
        c.SelectedOutput = 3;
        out = ComposeTestMessage(c, store, working);
        QVERIFY(c.OnSelected && !c.OffSelected && !c.OffVisible);
        QVERIFY(out.message.IsTheSameAs(store.OnMessage[3]));
        QVERIFY(!out.sendVisible); // its On code is empty
        c.SelectedOutput = 1;
        out = ComposeTestMessage(c, store, working);
        QVERIFY(c.OffVisible && c.OnSelected);

        // Neither On nor Off chosen yet (while the console loads).
        c.OnSelected = false;
        working = code({1, 2});
        out = ComposeTestMessage(c, store, working);
        QCOMPARE(out.action, ComposeOutcome::Redisplay);
        QCOMPARE(working.NumberOfBytesInMessage(), int16_t(0));

        QVERIFY(store.OnMessage[1].IsTheSameAs(before.OnMessage[1]));
        QCOMPARE(store.PulseMode, before.PulseMode);
    }

    void kivSettings_data() {
        QTest::addColumn<int>("baud");
        QTest::addColumn<int>("parity");
        QTest::addColumn<QString>("settings");
        QTest::newRow("start") << 0 << 0 << "9600,n,8,1";
        QTest::newRow("38400 even") << 6 << 1 << "38400,e,8,1";
        QTest::newRow("2400 odd") << 1 << 2 << "2400,o,8,1";
        QTest::newRow("unknown baud") << 9 << 0 << "n,8,1";
        QTest::newRow("unknown parity") << 0 << 3 << "9600,,8,1";
    }
    void kivSettings() {
        QFETCH(int, baud);
        QFETCH(int, parity);
        ConfigStore store;
        store.BaudIndex = int16_t(baud);
        store.ParityIndex = int16_t(parity);
        QFETCH(QString, settings);
        // A rate or parity the table has not is no settings: Send refuses it, naming what
        // the store holds.
        const std::optional<PortSettings> kiv = TestMessageSettings(TestControls::Kiv, store);
        QCOMPARE(kiv.has_value(), ParsePortSettings(settings).has_value());
        if (kiv) {
            QCOMPARE(kiv->text(), settings);
        } else {
            TestControls c;
            c.TestMode = TestControls::Kiv;
            c.SelectedPort = 1;
            store.OnMessage[0] = code({1});
            RecordingPort port;
            const QString why = SendTestMessage(port, c, store, store.OnMessage[0]).failure;
            QCOMPARE(why, QStringLiteral("Nothing sent: the settings %1 cannot be used").arg(settings));
        }
        const std::optional<PortSettings> map = TestMessageSettings(TestControls::Map, store);
        QVERIFY(map);
        QCOMPARE(map->text(), QStringLiteral("9600,n,8,1"));
    }

    void nothingSentSaysWhy() {
        ConfigStore store;
        TestControls c;
        c.TestMode = TestControls::Map;
        SerialEditorData working;
        ComposeTestMessage(c, store, working);

        RecordingPort port;
        port.open = true;
        // Nothing is sent, and the port left open is closed.
        QVERIFY(SendTestMessage(port, c, store, working).failure.contains("no port"));
        QCOMPARE(port.log, QStringList{"close"});

        c.SelectedPort = 2;
        port.log.clear();
        port.busy = {2};
        const QString why = SendTestMessage(port, c, store, working).failure;
        QVERIFY2(why.contains("port 2 cannot be opened (busy)"), qPrintable(why));
        QVERIFY(port.log.isEmpty());

        store.BaudIndex = 9; // "n,8,1" is no settings text
        c.TestMode = TestControls::Kiv;
        store.OnMessage[0] = code({1});
        QVERIFY(SendTestMessage(port, c, store, store.OnMessage[0]).failure.contains("settings n,8,1"));

        store.BaudIndex = 0;
        port.busy.clear();
        QVERIFY(SendTestMessage(port, c, store, code({300})).failure.contains("outside 0 to 255"));
        QVERIFY(port.log.isEmpty());
    }

    void lineTime_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("ms");
        QTest::newRow("one byte at 9600") << "9600,n,8,1" << 1 << 2;    // 10 bits: 1.04 ms
        QTest::newRow("three at 2400 even") << "2400,e,8,1" << 3 << 14; // 33 bits: 13.75 ms
        QTest::newRow("fourteen at 38400") << "38400,o,8,1" << 14 << 5; // 154 bits: 4.01 ms
        QTest::newRow("break byte") << "110,n,8,2" << 1 << 100;
        QTest::newRow("no settings") << "n,8,1" << 3 << 0;
    }
    void lineTime() {
        QFETCH(QString, settings);
        QFETCH(int, bytes);
        // Text that does not parse stands for settings that are not valid.
        QTEST(LineTimeMs(ParsePortSettings(settings).value_or(PortSettings{0, 'n', 8, 1}), bytes), "ms");
    }

    // A port that drops its unsent bytes when it closes must still get them out: the close
    // comes only after their line time.
    void closeWaitsForTheLine() {
        VirtualClock clock;
        VirtualWaits waits(clock);
        struct TimedPort : RecordingPort {
            Waits* w = nullptr;
            void output(const QByteArray& b) override {
                RecordingPort::output(b);
                log << QStringLiteral("at %1").arg(w->nowMs());
            }
            void setPortOpen(bool o) override {
                RecordingPort::setPortOpen(o);
                log << QStringLiteral("at %1").arg(w->nowMs());
            }
        } port;
        port.w = &waits;
        ConfigStore store;
        store.BaudIndex = 1;   // 2400
        store.ParityIndex = 1; // even
        TestControls c;
        c.SelectedPort = 3;
        const SerialEditorData shown = code({1, 2, 3});
        QCOMPARE(SendTestMessage(port, c, store, shown, &waits).failure, QString());
        QCOMPARE(port.log,
                 QStringList({"open 3 2400,e,8,1", "at 0", "write 01 02 03", "at 0", "close", "at 24"}));
    }
    // A Stop that lands while a send waits for its line still counts that send: its bytes
    // went out. A send that sent nothing is not counted.
    void stopDuringSendCounts_data() {
        QTest::addColumn<int>("stopAt");   // the send during which Stop is clicked, from 1
        QTest::addColumn<bool>("wentOut"); // whether that send's bytes went out
        QTest::addColumn<int>("counted");
        QTest::newRow("first, sent") << 1 << true << 1;
        QTest::newRow("third, sent") << 3 << true << 3;
        QTest::newRow("third, nothing sent") << 3 << false << 2;
    }
    void stopDuringSendCounts() {
        QFETCH(int, stopAt);
        QFETCH(bool, wentOut);
        QFETCH(int, counted);
        ManualRepeatTimer timer;
        int sends = 0;
        QStringList shown;
        TestRepeat repeat(timer, [&] {
            shown << QStringLiteral("%1 %2").arg(repeat.sent()).arg(repeat.running() ? "running" : "ended");
        });
        repeat.start(10, 20, [&] {
            if (++sends < stopAt) return 1;
            repeat.stop(); // Stop clicked while the send waits
            return wentOut ? 1 : -1;
        });
        timer.advance(1000);
        QCOMPARE(sends, stopAt);
        QCOMPARE(repeat.sent(), counted);
        QVERIFY(!repeat.running());
        QVERIFY(!timer.isActive());
        // The last word shown is the final count.
        QCOMPARE(shown.last(), QStringLiteral("%1 ended").arg(counted));
    }
    // The walk: which steps, with which waits, for which outputs.
    void walkSteps_data() {
        QTest::addColumn<QList<int>>("outputs"); // 1..8, empty: all
        QTest::addColumn<int>("hold");
        QTest::addColumn<QStringList>("steps");
        // Output 1 On/Off, 2 no codes, 3 On only, 4 a Pulse of 2 s, 5 a Pulse of 0.1 s, 6 Off only.
        QTest::newRow("all") << QList<int>{} << 1000
                             << QStringList{"output 1 on, 1000", "output 1 off, 0", "output 3 on, 1000",
                                            "output 4 on (pulse 2.0 s), 1000",
                                            "output 5 on (pulse 0.1 s), 100"};
        QTest::newRow("a pulse shorter than the hold")
            << QList<int>{4} << 3000 << QStringList{"output 4 on (pulse 2.0 s), 2000"};
        QTest::newRow("in the order given")
            << QList<int>{3, 1, 2} << 50
            << QStringList{"output 3 on, 50", "output 1 on, 50", "output 1 off, 0"};
    }
    void walkSteps() {
        QFETCH(QList<int>, outputs);
        QFETCH(int, hold);
        QFETCH(QStringList, steps);
        ConfigStore store;
        store.NewConfiguration();
        store.OnMessage[0] = code({1});
        store.OffMessage[0] = code({2});
        store.OnMessage[2] = code({3});
        store.OnMessage[3] = code({4});
        store.PulseMode[3] = true;
        store.OutputPeriod[3] = 2;
        store.OnMessage[4] = code({5});
        store.OffMessage[4] = code({6}); // a Pulse output's Off code is never sent
        store.PulseMode[4] = true;
        store.OutputPeriod[4] = 0;
        store.OffMessage[5] = code({7});
        std::vector<int> asked;
        for (const int n : outputs)
            asked.push_back(n - 1);
        QStringList got;
        for (const WalkStep& s : OutputWalkSteps(store, asked, hold))
            got << QStringLiteral("%1, %2").arg(WalkStepLine(s)).arg(s.waitMs);
        QCOMPARE(got, steps);
    }

    // A stop ends the walk after the step in progress and switches off the output that is on.
    void walkStops_data() {
        QTest::addColumn<int>("stopAtMs"); // on the virtual timer; -1 from inside the second send
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("never") << 100000 << QStringList{"1 on", "1 off", "3 on", "3 off"};
        QTest::newRow("during output 1's hold") << 500 << QStringList{"1 on", "1 off"};
        QTest::newRow("inside the Off send") << -1 << QStringList{"1 on", "1 off"};
        QTest::newRow("during output 3's hold") << 1500 << QStringList{"1 on", "1 off", "3 on", "3 off"};
    }
    void walkStops() {
        QFETCH(int, stopAtMs);
        QFETCH(QStringList, sent);
        ConfigStore store;
        store.NewConfiguration();
        for (const int i : {0, 2}) {
            store.OnMessage[size_t(i)] = code({1});
            store.OffMessage[size_t(i)] = code({2});
        }
        ManualRepeatTimer timer;
        OutputWalk walk(timer);
        QStringList got;
        int ended = 0;
        walk.finished = [&] { ++ended; };
        walk.start(OutputWalkSteps(store, {}, 1000), [&](const WalkStep& s) {
            got << QStringLiteral("%1 %2").arg(s.output + 1).arg(s.on ? "on" : "off");
            if (stopAtMs < 0 && got.size() == 2) walk.stop();
            return true;
        });
        if (stopAtMs > 0) {
            timer.advance(stopAtMs);
            walk.stop();
        }
        timer.advance(100000);
        QCOMPARE(got, sent);
        QCOMPARE(ended, 1);
        QVERIFY(!walk.running());
        QCOMPARE(walk.stopped(), stopAtMs < 100000);
    }
};

QTEST_APPLESS_MAIN(TestTestMessage)
#include "tst_testmessage.moc"
