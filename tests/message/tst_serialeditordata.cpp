#include "message/serialeditordata.h"

#include <QtTest>

#include <stdexcept>

namespace {

// Two bytes with the caret in the empty slot after them, which is why the current byte is 2 and
// not 1.
SerialEditorData hi() {
    SerialEditorData m;
    m.setNumberOfBytesInMessage(2);
    m.setByteValue(0, 72);
    m.setByteValue(1, 105);
    m.setCurrentByte(2);
    return m;
}

} // namespace

class TestSerialEditorData : public QObject {
    Q_OBJECT
private slots:
    void packs_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("packed");
        // Even an empty message has one pair, for slot 0: four header fields and two more zeros.
        // Every field, the last included, ends in a comma.
        QTest::newRow("empty") << 0 << "0,0,0,0,0,0,";
        QTest::newRow("Hi with the empty slot after it") << 2 << "2,2,0,0,72,0,105,0,0,0,";
    }
    void packs() {
        QFETCH(int, count);
        QFETCH(QString, packed);
        SerialEditorData m = count ? hi() : SerialEditorData();
        QCOMPARE(m.PackedIntoString(), packed);
    }

    void packsNegativesAndFullMessage() {
        SerialEditorData m;
        m.setNumberOfBytesInMessage(14);
        for (int k = 0; k < 14; ++k) {
            m.setByteValue(k, int16_t(200 + k));
            m.setByteType(k, int16_t(k % 5));
        }
        m.setByteValue(14, -7); // the slot past the last byte is written as it stands
        m.setCurrentByte(-1);
        m.setCurrentMode(3);
        m.setCanDoIgnore(true);
        const QString packed = m.PackedIntoString();
        QVERIFY(packed.startsWith(QLatin1String("14,-1,3,1,200,0,201,1,")));
        QVERIFY(packed.endsWith(QLatin1String(",-7,0,")));
        // Four header fields and 15 pairs, one more than the 14 bytes: 34 fields and as many
        // commas.
        QCOMPARE(packed.count(QLatin1Char(',')), 4 + 2 * 15);

        SerialEditorData back;
        QVERIFY(back.UnpackFromString(packed));
        QCOMPARE(back.NumberOfBytesInMessage(), int16_t(14));
        QCOMPARE(back.CurrentByte(), int16_t(-1));
        QVERIFY(back.CanDoIgnore());
        for (int k = 0; k < 14; ++k) {
            QCOMPARE(back.ByteValue(k), m.ByteValue(k));
            QCOMPARE(back.ByteType(k), m.ByteType(k));
        }
        QCOMPARE(back.ByteValue(14), int16_t(0)); // the extra pair is not read
        QCOMPARE(back.CurrentMode(), int16_t(0)); // the mode field is checked, not applied
    }

    // Fifteen bytes use slots 0 to 14, so the additional pair would have to come from slot 15,
    // which does not exist. The largest count that can be packed is therefore 14.
    void countOf15CannotBePacked() {
        SerialEditorData m;
        m.setNumberOfBytesInMessage(15);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.PackedIntoString());
    }

    void unpacks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value0");
        // Why a refused text is refused, in the packed text's own terms.
        QTest::addColumn<QString>("why");
        QTest::newRow("minimal header only") << "0,0,0,0," << true << 0 << 0 << QString("");
        QTest::newRow("what pack writes") << "2,2,0,0,72,0,105,0,0,0," << true << 2 << 72 << QString("");
        QTest::newRow("trailing text ignored") << "1,0,0,0,65,0,junk" << true << 1 << 65 << QString("");
        QTest::newRow("empty fields count as 0") << "1,,,0,,," << true << 1 << 0 << QString("");
        QTest::newRow("lenient numbers") << " 1 ,0,0,0,6 5abc,0," << true << 1 << 65 << QString("");
        QTest::newRow("halves to even down") << "1,0,0,0,2.5,0," << true << 1 << 2 << QString("");
        QTest::newRow("halves to even up") << "1,0,0,0,3.5,0," << true << 1 << 4 << QString("");
        QTest::newRow("negative count reads no pairs") << "-3,0,0,0," << true << -3 << 0 << QString("");
        QTest::newRow("type 5 accepted") << "1,0,0,0,9,5," << true << 1 << 9 << QString("");
        QTest::newRow("mode 6 accepted") << "0,0,6,0," << true << 0 << 0 << QString("");
        QTest::newRow("value not range checked") << "1,0,0,0,999,1," << true << 1 << 999 << QString("");
        QTest::newRow("empty text") << "" << false << 0 << 0 << QString("the line is empty");
        QTest::newRow("no comma")
            << "0" << false << 0 << 0
            << QString("field 1 (the byte count) '0' has no comma after it; every field ends with one");
        QTest::newRow("header cut short")
            << "0,0,0," << false << 0 << 0
            << QString("the line ends after field 3; field 4 (Ignore allowed) is missing");
        QTest::newRow("count 3 with two pairs")
            << "3,0,0,0,1,0,2,0," << false << 0 << 0
            << QString("the line ends after field 8; field 9 (byte 3's value) is missing");
        QTest::newRow("last type missing its comma")
            << "1,0,0,0,1,0" << false << 0 << 0
            << QString("field 6 (byte 1's type) '0' has no comma after it; every field ends with one");
        QTest::newRow("ignore 01") << "0,0,0,01," << false << 0 << 0
                                   << QString("field 4 (Ignore allowed) is '01', not 0 or 1");
        QTest::newRow("ignore blank 1")
            << "0,0,0, 1," << false << 0 << 0 << QString("field 4 (Ignore allowed) is ' 1', not 0 or 1");
        QTest::newRow("ignore empty")
            << "0,0,0,," << false << 0 << 0 << QString("field 4 (Ignore allowed) is '', not 0 or 1");
        QTest::newRow("mode 7") << "0,0,7,0," << false << 0 << 0
                                << QString("field 3 (the entry mode) is 7, not 0 to 6");
        QTest::newRow("mode -1") << "0,0,-1,0," << false << 0 << 0
                                 << QString("field 3 (the entry mode) is -1, not 0 to 6");
        QTest::newRow("type 7") << "1,0,0,0,1,7," << false << 0 << 0
                                << QString("field 6 (byte 1's type) is 7, not 0 to 6");
        QTest::newRow("type -1") << "1,0,0,0,1,-1," << false << 0 << 0
                                 << QString("field 6 (byte 1's type) is -1, not 0 to 6");
    }
    void unpacks() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(int, count);
        QFETCH(int, value0);

        SerialEditorData m;
        m.setNumberOfBytesInMessage(3);
        for (int k = 0; k < 15; ++k) {
            m.setByteValue(k, 77);
            m.setByteType(k, 2);
        }
        m.setCurrentMode(4);
        const SerialEditorData before = m;

        QCOMPARE(m.UnpackFromString(text), accepted);
        QTEST(SerialEditorData::WhyNotPacked(text), "why");
        QCOMPARE(m.CurrentMode(), int16_t(4));
        if (!accepted) {
            QVERIFY(m.IsTheSameAs(before));
            QCOMPARE(m.CurrentByte(), before.CurrentByte());
            return;
        }
        QCOMPARE(int(m.NumberOfBytesInMessage()), count);
        QCOMPARE(int(m.ByteValue(0)), value0);
        // Slots the text did not fill are cleared.
        for (int k = std::max(count, 0); k < 15; ++k) {
            QCOMPARE(m.ByteValue(k), int16_t(0));
            QCOMPARE(m.ByteType(k), int16_t(0));
        }
    }

    void unpackRaisesAndLeavesMessage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("overflow");
        // Sixteen pairs for slots 0 to 15: the first fifteen are good and the last has no slot.
        QString sixteen = "16,0,0,0,";
        for (int k = 0; k < 16; ++k)
            sixteen += "1,0,";
        QTest::newRow("pair for slot 15") << sixteen << false;
        QTest::newRow("count beyond 16 bits") << "40000,0,0,0," << true;
        QTest::newRow("value beyond 16 bits") << "1,0,0,0,-32769,0," << true;
        QTest::newRow("huge digits") << "1,0,0,0,99999999999999999999999,0," << true;
    }
    void unpackRaisesAndLeavesMessage() {
        QFETCH(QString, text);
        QFETCH(bool, overflow);
        SerialEditorData m = hi();
        const SerialEditorData before = m;
        if (overflow)
            QVERIFY_THROWS_EXCEPTION(std::overflow_error, m.UnpackFromString(text));
        else
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.UnpackFromString(text));
        // The failure can come after good pairs have been read, so nothing may reach the message
        // before the whole text has passed.
        QVERIFY(m.IsTheSameAs(before));
    }

    // Unpacking takes a full 15 bytes because it needs no pair after the last, although
    // PackedIntoString throws for the same count.
    void fifteenGoodPairsAccepted() {
        QString text = "15,0,0,0,";
        for (int k = 0; k < 15; ++k)
            text += QString::number(k) + ",1,";
        SerialEditorData m;
        QVERIFY(m.UnpackFromString(text));
        QCOMPARE(m.ByteValue(14), int16_t(14));
    }

    void copyAndCompare() {
        SerialEditorData source = hi();
        source.setCanDoIgnore(5);
        QVERIFY(source.CanDoIgnore());
        source.setCurrentMode(3);

        SerialEditorData target;
        target.setCurrentMode(2);
        target.SetAllDataTo(source);
        // SetAllDataTo copies the current byte and the ignore flag but leaves the target's own
        // mode, so 2 stays although the source has 3.
        QCOMPARE(target.CurrentMode(), int16_t(2));
        QCOMPARE(target.CurrentByte(), int16_t(2));
        QVERIFY(target.CanDoIgnore());
        QVERIFY(target.IsTheSameAs(source));

        target.setCurrentByte(0); // caret and mode take no part
        QVERIFY(target.IsTheSameAs(source));
        target.setByteValue(14, 1); // a slot past the count does
        QVERIFY(!target.IsTheSameAs(source));
        target.setByteValue(14, 0);
        target.setByteType(1, 2);
        QVERIFY(!target.IsTheSameAs(source));

        SerialEditorData emptied = source;
        emptied.EmptyOut();
        QVERIFY(emptied.IsTheSameAs(SerialEditorData()));
        // The comparison above ignores the mode, so its reset is checked separately.
        QCOMPARE(emptied.CurrentMode(), int16_t(0));
        QVERIFY(!emptied.CanDoIgnore());
    }

    void slotIndexChecked_data() {
        QTest::addColumn<int>("slot");
        QTest::newRow("-1") << -1;
        QTest::newRow("15") << 15;
    }
    void slotIndexChecked() {
        QFETCH(int, slot);
        SerialEditorData m;
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.ByteValue(slot));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.setByteValue(slot, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.ByteType(slot));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, m.setByteType(slot, 1));
        // The refused calls must not have changed a slot on the way.
        QVERIFY(m.IsTheSameAs(SerialEditorData()));
    }
};

QTEST_APPLESS_MAIN(TestSerialEditorData)
#include "tst_serialeditordata.moc"
