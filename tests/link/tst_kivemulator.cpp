#include "link/emulator/emulatedcommport.h"
#include "link/emulator/kivemulator.h"
#include "link/protocol/waits.h"

#include <QtTest>

namespace {
struct Framed : KivLine {
    KivEmulator kiv;
    QByteArray answers;
    qint64 now = 0;
    explicit Framed(const KivOptions& o = KivOptions()) : kiv(o) { kiv.attach(*this); }
    ~Framed() { kiv.detach(*this); }
    void kivTransmits(const QByteArray& b, int) override { answers += b; }
    void kivUnplugged() override {}
    QByteArray feed(const QByteArray& bytes, std::optional<LineSettings> s = std::nullopt) {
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
    void badBlocksAreRefused_data();
    void badBlocksAreRefused();
    void outputsFollowCodes();
    void lineTimeOnVirtualClock();
    void closingAnotherPortLeavesTheAnswers_data();
    void closingAnotherPortLeavesTheAnswers();
};

void TstKivEmulator::framingProgramsAndRestarts() {
    Framed f;
    QStringList log;
    QByteArray restartedWith;
    f.kiv.log = [&](const QString& l) { log << l; };
    f.kiv.restarted = [&](const QByteArray& image) { restartedWith = image; };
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
    const LineSettings n2{9600, 'n', 8, 2}, o1{9600, 'o', 8, 1}, e1{9600, 'e', 8, 1};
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
    QVERIFY(f.feed("\xFFSETTAM", LineSettings{9600, 'n', 8, 2}).isEmpty());
    // A break between request bytes throws the partial request away.
    f.feed("\xFFSET", LineSettings{38400, 'n', 8, 2});
    f.feed(QByteArray(1, '\0'), LineSettings{110, 'n', 8, 2});
    QVERIFY(f.feed("TAM", LineSettings{38400, 'n', 8, 2}).isEmpty());
    QCOMPARE(f.feed("\xFFSETTAM", LineSettings{38400, 'n', 8, 2}).size(), 5);
    QCOMPARE(f.kiv.listeningBaud(), 9600);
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

void TstKivEmulator::lineTimeOnVirtualClock() {
    VirtualClock clock;
    auto kiv = std::make_shared<KivEmulator>();
    EmulatedCommPort port(clock, kiv);
    port.setPortOpen(true);
    port.setSettings("9600,n,8,2");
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
    second.setSettings("9600,n,8,2");
    second.output("\xFFSETTAM");
    clock.advanceTo(20000);
    QCOMPARE(second.input().toHex(), QByteArray("160102e600"));
}

QTEST_GUILESS_MAIN(TstKivEmulator)
#include "tst_kivemulator.moc"
