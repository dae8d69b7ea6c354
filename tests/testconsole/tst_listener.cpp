#include "testconsole/core/listener.h"
#include "testconsole/core/nearmiss.h"

#include "config/configimage.h"

#include <QtTest>

namespace {

// An image with codes: output 3 On "B1" CR, Off "B0" CR; output 8 a Pulse of 2 s on
// STX "P8"; output 5 On the bytes 02 01.
QByteArray siteImage() {
    QByteArray image(KivImage::Size, '\0');
    auto put = [&](int offset, const QByteArray& code) {
        image[offset] = char(code.size());
        image.replace(offset + 1, code.size(), code);
    };
    put(KivImage::OnRecord(2), QByteArray("B1\r"));
    put(KivImage::OffRecord(2), QByteArray("B0\r"));
    put(KivImage::OnRecord(7), QByteArray("\x02P8", 3));
    put(KivImage::OnRecord(4), QByteArray("\x02\x01", 2));
    image[KivImage::PulseMask] = char(0x80);
    for (int i = 0; i < 8; ++i)
        image[KivImage::Periods + i] = 1;
    image[KivImage::Periods + 7] = 2;
    image[KivImage::BaudCode] = char(BaudRowOfRate(9600)->kivCode);
    return image;
}

const PortSettings at9600{9600, 'n', 8, 1};

QByteArray bytes(const char* hex) {
    return QByteArray::fromHex(hex);
}

} // namespace

class TstListener : public QObject {
    Q_OBJECT
private slots:
    // Each kind of near miss: the nearest code to what came and the words for the difference.
    void nearMiss_data() {
        QTest::addColumn<QByteArray>("got");
        QTest::addColumn<QByteArray>("errors");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        const QByteArray none;
        QTest::newRow("missing CR")
            << bytes("4231") << none << "missing-cr"
            << "Output 3 On expects 42 31 0D; got 42 31: the CR at the end is missing";
        QTest::newRow("letter case") << bytes("62310D") << none << "letter-case"
                                     << "Output 3 On expects 42 31 0D; got 62 31 0D: wrong letter case: 'b' "
                                        "where the code has 'B'";
        QTest::newRow("another notation")
            << bytes("0231") << none << "other-notation"
            << "Output 5 On expects 02 01; got 02 31: byte 2 is the character '1' (31h) where the code has "
               "the number 1 (01h)";
        QTest::newRow("swapped")
            << bytes("31420D") << none << "swapped"
            << "Output 3 On expects 42 31 0D; got 31 42 0D: bytes 1 and 2 are swapped ('1' "
               "'B' where the code has 'B' '1')";
        QTest::newRow("one byte different")
            << bytes("42320D") << none << "one-byte-different"
            << "Output 3 On expects 42 31 0D; got 42 32 0D: byte 2 is '2' where the code has '1'";
        QTest::newRow("missing first byte")
            << bytes("5038") << none << "missing-first"
            << "Output 8 On expects 02 50 38; got 50 38: the first byte (STX) is missing";
        QTest::newRow("missing byte") << bytes("420D") << none << "missing-byte"
                                      << "Output 3 On expects 42 31 0D; got 42 0D: byte 2 ('1') is missing";
        QTest::newRow("extra byte")
            << bytes("4231310D") << none << "extra-byte"
            << "Output 3 On expects 42 31 0D; got 42 31 31 0D: one byte too many after "
               "byte 2: '1'";
        QTest::newRow("truncated") << bytes("0250") << none << "truncated"
                                   << "Output 8 On expects 02 50 38; got 02 50: only the first 2 of 3 bytes "
                                      "came: the last ('8') is missing";
        // Sent at 2400 baud, read at 9600: what a receiver four times too fast assembles.
        const QByteArray slow = ReadAtOtherSettings(QByteArray("B1\r"), {2400, 'n', 8, 1}, at9600);
        QTest::newRow("wrong rate")
            << slow << none << "wrong-rate"
            << QStringLiteral("Output 3 On expects 42 31 0D; got %1: these are its bytes sent at 2400 baud "
                              "with no parity, read at 9600 baud with no parity: the controller sends at "
                              "2400 baud with no parity, set the configuration to it (or the controller to "
                              "9600 baud with no parity)")
                   .arg(QString::fromLatin1(slow.toHex(' ').toUpper()));
        // Even parity read as none: a 0 parity bit is read where the stop bit should be.
        QByteArray parityErrors;
        const QByteArray even =
            ReadAtOtherSettings(QByteArray("B0\r"), {9600, 'e', 8, 1}, at9600, &parityErrors);
        QTest::newRow("wrong parity")
            << even << parityErrors << "wrong-parity"
            << "Output 3 Off expects 42 30 0D; got 42 30 0D: these are its bytes sent "
               "at 9600 baud with even parity, read at 9600 baud with no parity: the "
               "controller sends at 9600 baud with even parity, set the configuration "
               "to it (or the controller to 9600 baud with no parity)";
        QTest::newRow("noise") << bytes("A5C3") << bytes("0101") << "line-errors"
                               << "2 of 2 bytes came with parity or framing errors and no code reads so at "
                                  "another rate or parity: check that the controller sends at 9600 baud with "
                                  "no parity, and the line for noise or an adapter of the wrong level";
    }
    void nearMiss() {
        QFETCH(QByteArray, got);
        QFETCH(QByteArray, errors);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        const std::optional<NearMiss> m = NearestCode(CodesOfImage(siteImage()), got, errors, at9600);
        QVERIFY(m);
        QCOMPARE(NearMissName(m->kind), kind);
        QCOMPARE(m->text(got), text);
    }

    void nothingNear() {
        QVERIFY(!NearestCode(CodesOfImage(siteImage()), bytes("7A7A7A7A7A"), QByteArray(), at9600));
    }

    // Bytes around a code never keep it from switching: the Kiv acts as its last byte comes.
    void notesOnAMatch_data() {
        QTest::addColumn<QByteArray>("got");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("extra trailing LF")
            << bytes("42310D0A") << "extra-trailing"
            << "Output 3 On matched: one byte too many at the end (LF) changed nothing";
        QTest::newRow("extra trailing CR LF")
            << bytes("42300D0D0A") << "extra-trailing"
            << "Output 3 Off matched: 2 bytes too many at the end (CR LF) changed nothing";
        QTest::newRow("extra leading") << bytes("0242310D") << "extra-leading"
                                       << "Output 3 On matched: the byte before it (STX) changed nothing";
        QTest::newRow("both") << bytes("0A42310D0A") << "extra-trailing"
                              << "Output 3 On matched: the byte before it (LF) and one byte too many at the "
                                 "end (LF) changed nothing";
    }
    void notesOnAMatch() {
        QFETCH(QByteArray, got);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        const std::optional<NearMiss> m = MatchNote(CodesOfImage(siteImage()), got);
        QVERIFY(m);
        QCOMPARE(NearMissName(m->kind), kind);
        QCOMPARE(m->text(got), text);
    }
    void noNoteOnACodeAlone() { QVERIFY(!MatchNote(CodesOfImage(siteImage()), bytes("42310D"))); }

    void everyKindHasOneName() {
        QSet<QString> names;
        for (const NearMissRow& r : NearMissKinds())
            names.insert(QString::fromLatin1(r.name));
        QCOMPARE(names.size(), int(NearMissKinds().size()));
        QVERIFY(names.size() >= 12);
    }

    // Worked by hand: at 4800 baud one sent bit lasts two bit times of a 9600 receiver.
    void readAtOtherSettings_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("sentAs");
        QTest::addColumn<QString>("readAs");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<QByteArray>("errors");
        // FF: the start bit covers the receiver's start and first data bit.
        QTest::newRow("FF at half the rate") << bytes("FF") << "4800,n,8,1"
                                             << "9600,n,8,1" << bytes("FE") << bytes("00");
        // 00: nine low sent bits hold the line low through the receiver's stop bit.
        QTest::newRow("00 at half the rate") << bytes("00") << "4800,n,8,1"
                                             << "9600,n,8,1" << bytes("00") << bytes("01");
        QTest::newRow("same settings") << bytes("42310D") << "9600,e,8,1"
                                       << "9600,e,8,1" << bytes("42310D") << bytes("000000");
        // 'B' has two ones: its even parity bit is 0, read as a missing stop bit.
        QTest::newRow("even read as none") << bytes("4243") << "9600,e,8,1"
                                           << "9600,n,8,1" << bytes("4243") << bytes("0100");
    }
    void readAtOtherSettings() {
        QFETCH(QByteArray, sent);
        QFETCH(QString, sentAs);
        QFETCH(QString, readAs);
        QFETCH(QByteArray, read);
        QFETCH(QByteArray, errors);
        QByteArray gotErrors;
        QCOMPARE(ReadAtOtherSettings(sent, *ParsePortSettings(sentAs), *ParsePortSettings(readAs), &gotErrors)
                     .toHex(),
                 read.toHex());
        QCOMPARE(gotErrors.toHex(), errors.toHex());
    }

    // Bursts end in a quiet line, however the reads split them.
    void bursts() {
        QStringList lines;
        BurstListener l(siteImage(), at9600,
                        [] { return QDateTime(QDate(2024, 5, 6), QTime(14, 3, 7, 215)); });
        l.heard = [&](const HeardBurst& b) { lines << BurstLine(b); };
        l.receive("B", {}, 0);
        l.receive("1", {}, 5000);
        l.quiet(20000);
        QVERIFY(lines.isEmpty());
        l.receive("\r", {}, 24000); // within the quiet time of the last byte: the same burst
        QCOMPARE(l.burstEndsAtUs(), 24000 + KivMatcher::QuietUs);
        l.quiet(24000 + KivMatcher::QuietUs);
        l.receive(QByteArray("\x02P8"), {}, 100000);
        l.receive("B1\r\n", {}, 200000); // ends the burst before it
        l.receive(QByteArray("\xFF\x04", 2), {}, 300000);
        l.receive(QByteArray("\x81", 1), {}, 400000);
        l.finish();
        QCOMPARE(
            lines,
            QStringList({"14:03:07.215  42 31 0D  B1,CR  output 3 on",
                         "14:03:07.215  02 50 38  STX,P8  output 8 pulse 2.0 s",
                         "14:03:07.215  42 31 0D 0A  B1,CR,LF  output 3 on (Output 3 On matched: one byte "
                         "too many at the end (LF) changed nothing)",
                         "14:03:07.215  FF 04  FFh,EOT  bit: output 4 on",
                         "14:03:07.215  81  81h  map 81: outputs 1 8 on, the others off"}));
        QCOMPARE(SummaryLines(l.summary()),
                 QStringList({"5 bursts: 3 matched a code, 2 test messages, 0 matched nothing",
                              "output 1: on 1, off 0", "output 2: on 0, off 1", "output 3: on 2, off 1",
                              "output 4: on 1, off 1", "output 5: on 0, off 1", "output 6: on 0, off 1",
                              "output 7: on 0, off 1", "output 8: on 2, off 0"}));
    }

    void json() {
        QJsonObject got;
        BurstListener l(siteImage(), at9600);
        l.heard = [&](const HeardBurst& b) { got = BurstJson(b); };
        l.receive("B1", {}, 0);
        l.finish();
        QCOMPARE(got.value("bytes").toString(), QStringLiteral("42 31"));
        QCOMPARE(got.value("reading").toString(), QStringLiteral("nothing"));
        const QJsonObject near = got.value("near").toObject();
        QCOMPARE(near.value("kind").toString(), QStringLiteral("missing-cr"));
        QCOMPARE(near.value("output").toInt(), 3);
        QCOMPARE(near.value("code").toString(), QStringLiteral("On"));
        QCOMPARE(near.value("expects").toString(), QStringLiteral("42 31 0D"));
        QCOMPARE(SummaryJson(l.summary()).value("unmatched").toInt(), 1);
    }
};

QTEST_MAIN(TstListener)
#include "tst_listener.moc"
