#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/waits.h"

#include "config/configimage.h"
#include "support/codetable.h"

#include <QtTest>

namespace {
struct Framed : KivLine {
    KivEmulator kiv;
    QByteArray answers;
    qint64 now = 0;
    explicit Framed(const KivOptions& o = KivOptions(), KivHooks hooks = {}) : kiv(o, std::move(hooks)) {
        kiv.attach(*this);
    }
    ~Framed() { kiv.detach(*this); }
    void kivTransmits(const QByteArray& b, int) override { answers += b; }
    void kivUnplugged() override {}
    QByteArray feed(const QByteArray& bytes, std::optional<PortSettings> s = std::nullopt) {
        answers.clear();
        for (char c : bytes)
            kiv.receive(uint8_t(c), s, now);
        return answers;
    }
};

QByteArray block(int k, const QByteArray& eight) {
    QByteArray b;
    b.append(char(k >> 8)).append(char(k & 0xFF)).append(eight);
    b.append(char(KivEmulator::CheckByte(b)));
    return b;
}
} // namespace

class TstKivEmulator : public QObject {
    Q_OBJECT
private slots:
    void framingProgramsAndRestarts();
    void parityTellsCommandsFromData();
    void rateAndBreak();
    void lostIdentifyAnswers();
    void benchUnplugsAUnitRestartedAfterADownload_data();
    void benchUnplugsAUnitRestartedAfterADownload();
    void badBlocksAreRefused_data();
    void badBlocksAreRefused();
    void outputsFollowCodes();
    void testMessagesSwitchOutputs_data();
    void testMessagesSwitchOutputs();
    void lineTimeOnVirtualClock();
    void closingAnotherPortLeavesTheAnswers_data();
    void closingAnotherPortLeavesTheAnswers();
    void emulatorAndCheckerShareTheMatchingRule_data();
    void emulatorAndCheckerShareTheMatchingRule();
    void viewFollowsTheKiv();
    void outputChangeLines();
};

void TstKivEmulator::framingProgramsAndRestarts() {
    QStringList log;
    QByteArray restartedWith;
    Framed f(KivOptions(), KivHooks{[&](const QString& l) { log << l; },
                                    [&](const QByteArray& image) { restartedWith = image; }});
    QCOMPARE(f.feed(QByteArray("\x00\xFFSETTAM", 8), std::nullopt).toHex(), QByteArray("160102e600"));
    QCOMPARE(f.kiv.mode(), KivEmulator::Mode::Programming);
    QCOMPARE(f.feed("\x11" + block(1, "ABCDEFGH")).toHex(), QByteArray("f000"));
    QCOMPARE(f.kiv.image().mid(8, 8), QByteArray::fromHex("0002000000000000")); // not in use yet
    QCOMPARE(f.feed("3\xFF").toHex(), QByteArray("f000"));
    QCOMPARE(f.kiv.mode(), KivEmulator::Mode::Running);
    QCOMPARE(f.kiv.image().mid(8, 8), QByteArray("ABCDEFGH"));
    QCOMPARE(restartedWith, f.kiv.image());
    QCOMPARE(log.size(), 3);
    QVERIFY(log[1].startsWith("block 1 00 01 41"));
}

void TstKivEmulator::parityTellsCommandsFromData() {
    Framed f;
    const PortSettings n2{9600, 'n', 8, 2}, o1{9600, 'o', 8, 1}, e1{9600, 'e', 8, 1};
    QVERIFY(!f.feed("\xFFSETTAM", n2).isEmpty());
    // 0x11 at even parity is data, not a command: nothing starts.
    QVERIFY(f.feed("\x11", e1).isEmpty());
    // A block cut short, then a new command at odd parity: the partial block is dropped.
    f.feed("\x11", o1);
    f.feed(block(0, "12345678").left(5), e1);
    f.feed("\x11", o1);
    QCOMPARE(f.feed(block(2, "abcdefgh"), e1).toHex(), QByteArray("f000"));
    QCOMPARE(f.feed("3", o1), QByteArray());
    QCOMPARE(f.feed("\xFF", e1).toHex(), QByteArray("f000"));
    QCOMPARE(f.kiv.image().mid(16, 8), QByteArray("abcdefgh"));
}

void TstKivEmulator::rateAndBreak() {
    KivOptions o;
    o.baudCode = 6;
    Framed f(o);
    QCOMPARE(f.kiv.listeningBaud(), 38400);
    QVERIFY(f.feed("\xFFSETTAM", PortSettings{9600, 'n', 8, 2}).isEmpty());
    // A break between request bytes throws the partial request away.
    f.feed("\xFFSET", PortSettings{38400, 'n', 8, 2});
    f.feed(QByteArray(1, '\0'), PortSettings{110, 'n', 8, 2});
    QVERIFY(f.feed("TAM", PortSettings{38400, 'n', 8, 2}).isEmpty());
    QCOMPARE(f.feed("\xFFSETTAM", PortSettings{38400, 'n', 8, 2}).size(), 5);
    QCOMPARE(f.kiv.listeningBaud(), 9600);
}

// The line loses the answers to the identify requests chosen, counted from 1; the Kiv heard
// them all the same and waits in programming mode.
void TstKivEmulator::lostIdentifyAnswers() {
    KivOptions o;
    o.faults.lostIdentifies = {2, 3};
    Framed f(o);
    const QByteArray request("\xFFSETTAM");
    QCOMPARE(f.feed(request).size(), 5);
    f.feed("3\xFF");
    QVERIFY(f.feed(request).isEmpty());
    QCOMPARE(f.kiv.mode(), KivEmulator::Mode::Programming);
    QVERIFY(f.feed(request).isEmpty());
    QCOMPARE(f.feed(request).size(), 5);
    QCOMPARE(f.kiv.identifications(), 4);
}

// A bench: the restart after a download, whole or refused, takes the unit away, even when
// an identification came between (the probe that found the unit that failed); the restart
// after an identification alone does not.
void TstKivEmulator::benchUnplugsAUnitRestartedAfterADownload_data() {
    QTest::addColumn<bool>("download");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("probedBetween");
    QTest::addColumn<bool>("unplugged");
    QTest::newRow("downloaded") << true << false << false << true;
    QTest::newRow("download refused, then probed") << true << true << true << true;
    QTest::newRow("probed only") << false << false << true << false;
}

void TstKivEmulator::benchUnplugsAUnitRestartedAfterADownload() {
    QFETCH(bool, download);
    QFETCH(bool, refused);
    QFETCH(bool, probedBetween);
    QFETCH(bool, unplugged);
    KivOptions o;
    o.units = 2;
    if (refused) o.faults.blocks[0] = {KivAckFault::Nak, -1};
    Framed f(o);
    const QByteArray request("\xFFSETTAM");
    f.feed(request);
    if (download) QCOMPARE(f.feed("\x11" + block(0, "ABCDEFGH")).toHex(), refused ? "0000" : "f000");
    if (probedBetween) QCOMPARE(f.feed(request).size(), 5);
    QCOMPARE(f.feed("3\xFF").toHex(), QByteArray("f000"));
    // Gone: nothing answers until the next unit comes, swapMs later.
    QCOMPARE(f.feed(request).isEmpty(), unplugged);
    QCOMPARE(f.kiv.unit(), 1);
    f.now += qint64(o.swapMs) * 1000;
    f.feed("3\xFF");
    QCOMPARE(f.feed(request).size(), 5);
    QCOMPARE(f.kiv.unit(), unplugged ? 2 : 1);
}

void TstKivEmulator::badBlocksAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray badCheck = block(0, "12345678");
    badCheck[10] = char(badCheck[10] + 1);
    QTest::newRow("bad check") << badCheck;
    QTest::newRow("block number 32") << block(32, "12345678");
    QTest::newRow("block number 256") << block(256, "12345678");
}

void TstKivEmulator::badBlocksAreRefused() {
    QFETCH(QByteArray, bytes);
    Framed f;
    f.feed("\xFFSETTAM");
    const QByteArray before = f.kiv.image();
    QCOMPARE(f.feed("\x11" + bytes).toHex(), QByteArray("0000"));
    f.feed("3\xFF");
    QCOMPARE(f.kiv.image(), before);
}

void TstKivEmulator::outputsFollowCodes() {
    QByteArray image(256, '\0');
    image[0] = 0; // output 1: pulse, period 0 = 0.1 s
    image[1] = 2; // output 2: on/off
    image[8] = 0x01;
    image[9] = 2;
    image[16] = 2; // output 1 On: 'A' then any byte
    image[17] = 'A';
    image[18] = 63;
    image[31] = 1; // output 2 On: 'x'
    image[32] = 'x';
    image[151] = 1; // output 2 Off: 'y'
    image[152] = 'y';
    KivOptions o;
    Framed f(o);
    f.kiv.setImage(image);
    f.now = 1000;
    f.feed("AZ");
    QVERIFY(f.kiv.outputOn(0, 1000));
    QVERIFY(f.kiv.outputOn(0, 100999));
    QVERIFY(!f.kiv.outputOn(0, 101000));
    f.feed("x");
    QVERIFY(f.kiv.outputOn(1, 5000000));
    f.feed("y");
    QVERIFY(!f.kiv.outputOn(1, 5000000));
    QVERIFY(!f.kiv.outputOn(7, 0));
}

void TstKivEmulator::testMessagesSwitchOutputs_data() {
    QTest::addColumn<bool>("mask");                // --lone-byte mask
    QTest::addColumn<QList<QByteArray>>("bursts"); // each followed by a quiet line
    QTest::addColumn<int>("gapMs");                // between the bytes of a burst
    QTest::addColumn<QString>("on");               // the outputs on at the end, 1..8
    QTest::newRow("map 1,8") << false << QList<QByteArray>{"\x81"} << 0 << "18";
    QTest::newRow("map again") << false << QList<QByteArray>{"\x81", "\x06"} << 0 << "23";
    QTest::newRow("mask on, then off") << true << QList<QByteArray>{"\x04", "\x10", "\xFB"} << 0 << "5";
    QTest::newRow("mask of two bits") << true << QList<QByteArray>{"\x03"} << 0 << "";
    QTest::newRow("bit on, bit off") << false
                                     << QList<QByteArray>{QByteArray("\xFF\x02"), QByteArray("\xFF\x07"),
                                                          QByteArray("\x00\x02", 2)}
                                     << 0 << "7";
    QTest::newRow("bit of output 9") << false << QList<QByteArray>{"\xFF\x09"} << 0 << "";
    // A code wins: its byte is no Map.
    QTest::newRow("the code x") << false << QList<QByteArray>{"x"} << 0 << "2";
    // The identify request, a byte every 10 ms, is one burst of many bytes.
    QTest::newRow("identify request") << false << QList<QByteArray>{"\xFFSETTAM"} << 10 << "";
    // Bytes a quiet time apart are bursts of their own.
    QTest::newRow("two masks in a row") << true << QList<QByteArray>{"\x01\x80"} << 30 << "18";
}

// The test console's messages as a Kiv on the desk follows them: a burst that is none of
// its codes.
void TstKivEmulator::testMessagesSwitchOutputs() {
    QFETCH(bool, mask);
    QFETCH(QList<QByteArray>, bursts);
    QFETCH(int, gapMs);
    QFETCH(QString, on);
    QByteArray image(256, '\0');
    image[1] = 2; // output 2 on/off, On 'x'
    image[9] = 2;
    image[31] = 1;
    image[32] = 'x';
    KivOptions o;
    o.oneByte = mask ? KivOneByte::Mask : KivOneByte::Map;
    Framed f(o);
    f.kiv.setImage(image);
    f.now = 1000000;
    for (const QByteArray& burst : bursts) {
        for (const char c : burst) {
            f.kiv.receive(uint8_t(c), std::nullopt, f.now);
            // The line's carrier says quiet a quiet time after each delivery, unless more came.
            if (gapMs * 1000 >= KivEmulator::QuietUs) f.kiv.endOfBurst(f.now + KivEmulator::QuietUs);
            f.kiv.endOfBurst(f.now + 1000); // too early: the burst goes on
            f.now += gapMs * 1000;
        }
        f.now += KivEmulator::QuietUs;
        f.kiv.endOfBurst(f.now);
        f.now += 1000;
    }
    QString got;
    for (int i = 0; i < 8; ++i)
        if (f.kiv.outputOn(i, f.now)) got += QString::number(i + 1);
    QCOMPARE(got, on);
}

void TstKivEmulator::lineTimeOnVirtualClock() {
    VirtualClock clock;
    auto kiv = std::make_shared<KivEmulator>();
    EmulatedCommPort port(clock, kiv);
    port.setPortOpen(true);
    port.setSettings(PortSettings{9600, 'n', 8, 2});
    QCOMPARE(EmulatedCommPort::ByteTimeUs({9600, 'n', 8, 2}), qint64(1145));
    port.output("\xFFSETTAM");
    // Seven bytes take 8 ms; the answer starts 1 ms later and its five bytes take 5.2 ms.
    clock.advanceTo(13000);
    QCOMPARE(port.inBufferCount(), 3);
    clock.advanceTo(20000);
    QCOMPARE(port.input().toHex(), QByteArray("160102e600"));
    QCOMPARE(port.inBufferCount(), 0);
}

void TstKivEmulator::closingAnotherPortLeavesTheAnswers_data() {
    QTest::addColumn<bool>("closeFirst");
    QTest::newRow("closed, then gone") << true;
    QTest::newRow("gone while open") << false;
}

void TstKivEmulator::closingAnotherPortLeavesTheAnswers() {
    // The same Kiv behind two ports in turn: the one opened last gets the answers, even
    // after the earlier one is closed or gone.
    QFETCH(bool, closeFirst);
    VirtualClock clock;
    auto kiv = std::make_shared<KivEmulator>();
    EmulatedCommPort second(clock, kiv);
    {
        EmulatedCommPort first(clock, kiv);
        first.setPortOpen(true);
        second.setPortOpen(true);
        if (closeFirst) first.setPortOpen(false);
    }
    second.setSettings(PortSettings{9600, 'n', 8, 2});
    second.output("\xFFSETTAM");
    clock.advanceTo(20000);
    QCOMPARE(second.input().toHex(), QByteArray("160102e600"));
}

// One table for both: what the emulated Kiv switches while it receives a code's bytes, and
// what the checker says about that code.
void TstKivEmulator::emulatorAndCheckerShareTheMatchingRule_data() {
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("sent");        // the code whose bytes are sent
    QTest::addColumn<QByteArray>("received"); // the bytes, Ignore bytes filled in
    QTest::addColumn<QString>("switched");    // what the emulated Kiv did, in order
    QTest::addColumn<QStringList>("checker"); // the checker's findings between the sent code and others

    QTest::newRow("inside") << "1 AB/CD, 2 XABY/EF"
                            << "2On" << QByteArray("XABY") << "1 on, 2 on" << QStringList{"W inside 2On+1On"};
    QTest::newRow("Ignore byte sent as the inner code's byte")
        << "1 AB/CD, 2 X?B/EF"
        << "2On" << QByteArray("XAB") << "1 on, 2 on" << QStringList{"W inside 2On+1On"};
    QTest::newRow("Ignore byte sent as another byte")
        << "1 AB/CD, 2 X?B/EF"
        << "2On" << QByteArray("XZB") << "2 on" << QStringList{"W inside 2On+1On"};
    QTest::newRow("Ignore byte in the inner code")
        << "1 A?/CD, 2 XAZ/EF"
        << "2On" << QByteArray("XAZ") << "1 on, 2 on" << QStringList{"W inside 2On+1On"};
    QTest::newRow("typed question mark")
        << "1 A#/CD, 2 XAZ/EF"
        << "2On" << QByteArray("XAZ") << "1 on, 2 on" << QStringList{"W inside 2On+1On"};
    QTest::newRow("Ignore bytes that cannot line up")
        << "1 AB/CD, 2 X?C/EF"
        << "2On" << QByteArray("XAC") << "2 on" << QStringList();
    QTest::newRow("same code") << "1 AB/CD, 2 AB/EF"
                               << "1On" << QByteArray("AB") << "1 on, 2 on"
                               << QStringList{"W same-code 1On+2On"};
    QTest::newRow("On equals Off") << "1 AB/AB"
                                   << "1Off" << QByteArray("AB") << "1 on"
                                   << QStringList{"E on-equals-off 1On+1Off"};
    QTest::newRow("On code ends the Off code")
        << "1 AB/CAB"
        << "1Off" << QByteArray("CAB") << "1 on" << QStringList{"E inside 1Off+1On"};
    QTest::newRow("On code starts the Off code")
        << "1 AB/ABC"
        << "1Off" << QByteArray("ABC") << "1 on, 1 off" << QStringList{"W inside 1Off+1On"};
    QTest::newRow("Off code ends the On code") << "1 ABC/BC"
                                               << "1On" << QByteArray("ABC") << "1 on" << QStringList();
    QTest::newRow("On code of one Ignore byte")
        << "1 ?/CD"
        << "1Off" << QByteArray("CD") << "1 on, 1 on" << QStringList{"E inside 1Off+1On"};
    QTest::newRow("a Pulse output's Off code is not in the Kiv")
        << "1p AB/CD, 2 CD/X"
        << "2On" << QByteArray("CD") << "2 on" << QStringList();
}

void TstKivEmulator::emulatorAndCheckerShareTheMatchingRule() {
    QFETCH(QString, config);
    QFETCH(QString, sent);
    QFETCH(QByteArray, received);
    QFETCH(QString, switched);
    QFETCH(QStringList, checker);

    ConfigStore store = storeFromText(config);
    BuildConfigImage(store);
    QStringList actions;
    Framed f(KivOptions(), KivHooks{[&](const QString& line) {
                                        if (line.startsWith(QStringLiteral("output ")))
                                            actions << line.mid(7);
                                    },
                                    {}});
    f.kiv.setImage(
        QByteArray(reinterpret_cast<const char*>(store.ConfigImage.data()), ConfigStore::ImageSize));
    f.feed(received);
    QCOMPARE(actions.join(QStringLiteral(", ")), switched);

    QStringList between;
    QStringList others; // the codes the checker says the sent code also triggers
    for (const CodeFinding& finding : CheckCodes(store)) {
        if (finding.check != QLatin1String("inside") && finding.check != QLatin1String("same-code") &&
            finding.check != QLatin1String("on-equals-off"))
            continue;
        QStringList refs;
        for (const CodeRef& r : finding.codes)
            refs << refText(r);
        if (!refs.contains(sent)) continue;
        between << findingSignature(finding);
        refs.removeAll(sent);
        others << refs;
    }
    QCOMPARE(between, checker);

    // Everything the emulated Kiv did beyond the sent code's own action, the checker foresaw.
    QStringList did;
    for (const QString& a : actions) {
        const QStringList w = a.split(QLatin1Char(' '));
        did << w[0] + (w[1] == QLatin1String("on") ? QStringLiteral("On") : QStringLiteral("Off"));
    }
    did.removeOne(sent);
    for (const QString& code : did)
        QVERIFY2(others.contains(code), qPrintable(code));
    // And a code without Ignore bytes sets off every code the checker named.
    const int output = sent.left(1).toInt() - 1;
    const QByteArray code = (sent.endsWith(QLatin1String("Off")) ? CodesOfImage(f.kiv.image()).Off
                                                                 : CodesOfImage(f.kiv.image()).On)[output];
    if (!code.contains(char(KivIgnoreByte)))
        for (const QString& code : others)
            QVERIFY2(did.contains(code), qPrintable(code));
}

namespace {
// Output 1 a Pulse of 2 s on 'A', output 2 On/Off on 'x' and 'y'; 19200 baud, odd parity.
QByteArray viewImage() {
    QByteArray image(256, '\0');
    image[0] = 2;
    image[8] = 0x01;
    image[KivImage::BaudCode] = char(BaudRowAt(4)->kivCode);
    image[KivImage::ParityCode] = char(ParityRowAt(2)->kivCode);
    image[16] = 1;
    image[17] = 'A';
    image[31] = 1;
    image[32] = 'x';
    image[151] = 1;
    image[152] = 'y';
    return image;
}
} // namespace

void TstKivEmulator::viewFollowsTheKiv() {
    KivOptions o;
    o.major = 3;
    o.minor = 7;
    Framed f(o);
    int heard = 0;
    const int id = f.kiv.addListener([&] { ++heard; });
    f.kiv.setImage(viewImage());
    QCOMPARE(heard, 1);
    KivView v = f.kiv.view(0);
    QCOMPARE(v.lineSettings, QStringLiteral("19200,o,8,1"));
    QCOMPARE(KivModeText(v.mode), QStringLiteral("Running"));
    QCOMPARE(KivVersionText(v), QStringLiteral("3.7"));
    QVERIFY(v.lastReceived.isEmpty());

    // Bytes at another rate are garbage: not received, not heard.
    const PortSettings at19200{19200, 'o', 8, 1};
    const PortSettings at9600{9600, 'n', 8, 1};
    f.feed("x", at9600);
    QCOMPARE(heard, 1);
    f.now = 1000000;
    f.feed("xA", at19200);
    QCOMPARE(heard, 3);
    v = f.kiv.view(1500000);
    QCOMPARE(v.lastReceived, QByteArray("xA"));
    QVERIFY(v.outputs[1].on && !v.outputs[1].pulse);
    QVERIFY(v.outputs[0].on && v.outputs[0].pulse);
    QCOMPARE(v.outputs[0].remainingMs, 1500);
    QCOMPARE(v.outputs[0].periodMs, 2000);
    QVERIFY(!f.kiv.view(3000000).outputs[0].on);

    // Only the last bytes are kept.
    f.feed(QByteArray(20, 'z'), at19200);
    QCOMPARE(f.kiv.view(0).lastReceived, QByteArray(KivEmulator::ReceivedKept, 'z'));

    // The identify request puts it in programming mode, at the programming rate.
    f.feed(QByteArray("\xFFSETTAM", 7), at19200);
    v = f.kiv.view(0);
    QCOMPARE(KivModeText(v.mode), QStringLiteral("Programming"));
    QCOMPARE(v.lineSettings, QStringLiteral("9600,o/e,8,1"));

    f.kiv.removeListener(id);
    f.kiv.removeListener(12345);
    f.feed("x", at9600);
    QCOMPARE(heard, 3 + 20 + 7);
}

void TstKivEmulator::outputChangeLines() {
    Framed f;
    f.kiv.setImage(viewImage());
    const PortSettings at19200{19200, 'o', 8, 1};
    KivView before = f.kiv.view(0);
    QVERIFY(OutputChangeLines(before, before).isEmpty());
    f.feed("A", at19200);
    KivView now = f.kiv.view(0);
    QCOMPARE(OutputChangeLines(before, now), QStringList{QStringLiteral("output 1 on (pulse 2.0 s)")});
    // Pulsed again half-way: its countdown starts over, a change of its own.
    before = f.kiv.view(1000000);
    f.now = 1000000;
    f.feed("Ax", at19200);
    now = f.kiv.view(1000000);
    QCOMPARE(OutputChangeLines(before, now),
             (QStringList{QStringLiteral("output 1 on (pulse 2.0 s)"), QStringLiteral("output 2 on")}));
    // Time alone ends the pulse.
    before = now;
    now = f.kiv.view(3000000);
    QCOMPARE(OutputChangeLines(before, now), QStringList{QStringLiteral("output 1 off")});
    before = now;
    f.feed("y", at19200);
    QCOMPARE(OutputChangeLines(before, f.kiv.view(3000000)), QStringList{QStringLiteral("output 2 off")});
}

QTEST_GUILESS_MAIN(TstKivEmulator)
#include "tst_kivemulator.moc"
