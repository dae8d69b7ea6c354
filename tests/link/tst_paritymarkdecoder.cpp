/*
 * Feeds ParityMarkDecoder the byte stream of a serial line with PARMRK set, where FF FF stands for
 * one FF and FF 00 x for a byte x that came with a parity error and is turned into '?'. One
 * decoder takes all reads of a row in order, so a mark may start in one read and end in a later
 * one; the joined output and pending() are then checked.
 */
#include "link/port/paritymarkdecoder.h"

#include <QtTest>

using Chunks = QList<QByteArray>;

class TestParityMarkDecoder : public QObject {
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
};

void TestParityMarkDecoder::decode_data() {
    QTest::addColumn<Chunks>("reads");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("pendingAtEnd");

    // The length is given because a zero byte, as in the next line, would end a C string.
    const QByteArray ff("\xFF", 1);
    const QByteArray zero("\x00", 1);
    QTest::newRow("plain bytes pass")
        << Chunks{QByteArray("\x01\x41\xFE\x80", 4)} << QByteArray("\x01\x41\xFE\x80", 4) << false;
    QTest::newRow("zero bytes pass") << Chunks{QByteArray(3, '\0')} << QByteArray(3, '\0') << false;
    QTest::newRow("doubled FF is one FF") << Chunks{ff + ff} << ff << false;
    QTest::newRow("doubled FF split") << Chunks{ff, ff} << ff << false;
    QTest::newRow("two FF in a row") << Chunks{ff + ff + ff + ff} << ff + ff << false;
    // The literal is split because \x42C would be read as a single escape.
    QTest::newRow("parity error") << Chunks{QByteArray("A\xFF\x00\x42"
                                                       "C",
                                                       5)}
                                  << QByteArray("A?C") << false;
    // The byte after FF 00 is swallowed whatever it is; this FF starts no new mark.
    QTest::newRow("parity error on FF") << Chunks{ff + zero + ff} << QByteArray("?") << false;
    QTest::newRow("parity error on zero") << Chunks{ff + zero + zero} << QByteArray("?") << false;
    QTest::newRow("mark split after FF")
        << Chunks{QByteArray("x\xFF", 2), QByteArray("\x00\x10y", 3)} << QByteArray("x?y") << false;
    QTest::newRow("mark split after FF 00")
        << Chunks{QByteArray("\xFF\x00", 2), QByteArray("\x10", 1)} << QByteArray("?") << false;
    QTest::newRow("mark split in three")
        << Chunks{ff, zero, QByteArray("\x7F", 1)} << QByteArray("?") << false;
    // An empty read must not drop the FF held back.
    QTest::newRow("empty reads between") << Chunks{ff, QByteArray(), ff, QByteArray()} << ff << false;
    QTest::newRow("trailing FF held back") << Chunks{QByteArray("ab\xFF", 3)} << QByteArray("ab") << true;
    QTest::newRow("trailing FF 00 held back") << Chunks{QByteArray("\xFF\x00", 2)} << QByteArray() << true;
    // Not something PARMRK produces; both bytes are kept.
    QTest::newRow("lone FF before other byte")
        << Chunks{QByteArray("\xFF\x41", 2)} << QByteArray("\xFF\x41", 2) << false;
}

void TestParityMarkDecoder::decode() {
    QFETCH(Chunks, reads);
    QFETCH(QByteArray, expected);
    QFETCH(bool, pendingAtEnd);

    ParityMarkDecoder d;
    QByteArray out;
    for (const QByteArray& r : reads)
        out += d.decode(r);
    QCOMPARE(out.toHex(' '), expected.toHex(' '));
    QCOMPARE(d.pending(), pendingAtEnd);
}

QTEST_APPLESS_MAIN(TestParityMarkDecoder)
#include "tst_paritymarkdecoder.moc"
