/*
 * Checks the editor's clipboard text in both directions against strings written out by hand. A
 * row's bytes are put into a message, the bytes lo to hi are encoded and the text compared
 * exactly, and that text is decoded and must give the same bytes back. The text is a marker, the
 * number of bytes, then a value and a type for each byte, with a comma after every number.
 */
#include "editor/core/clipboardcodec.h"

#include <QtTest>

#include <vector>

using Bytes = std::vector<ClipboardByte>;
// QFETCH carries the vector in a QVariant, which needs its type declared.
Q_DECLARE_METATYPE(Bytes)

class TestClipboardCodec : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
};

namespace {
SerialEditorData messageOf(const Bytes& bytes) {
    SerialEditorData m;
    for (size_t i = 0; i < bytes.size(); ++i) {
        m.setByteValue(int(i), bytes[i].value);
        m.setByteType(int(i), bytes[i].type);
    }
    m.setNumberOfBytesInMessage(int16_t(bytes.size()));
    return m;
}
} // namespace

// What the editor copies it pastes back unchanged: every type code, the ends of the byte
// range, and the longest message it holds.
void TestClipboardCodec::roundTrip_data() {
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<QString>("text");
    QTest::newRow("one character") << Bytes{{65, 0}} << 0 << 0 << "TRELBYTES1,65,0,";
    QTest::newRow("every type code") << Bytes{{97, 0}, {0, 1}, {255, 2}, {128, 3}, {31, 4}, {7, 5}, {63, 6}}
                                     << 0 << 6 << "TRELBYTES7,97,0,0,1,255,2,128,3,31,4,7,5,63,6,";
    // Both ends count, so 1 to 3 writes three pairs.
    QTest::newRow("a range inside") << Bytes{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}} << 1 << 3
                                    << "TRELBYTES3,2,1,3,2,4,3,";
    QTest::newRow("fourteen bytes") << Bytes(14, ClipboardByte{255, 3}) << 0 << 13
                                    << "TRELBYTES14," + QString("255,3,").repeated(14);
}

void TestClipboardCodec::roundTrip() {
    QFETCH(Bytes, bytes);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(QString, text);
    const QString encoded = ClipboardCodec::Encode(messageOf(bytes), lo, hi);
    QCOMPARE(encoded, text);
    QVERIFY(ClipboardCodec::HasMarker(encoded));
    // hi is included, so the end iterator stands one past it.
    const Bytes expected(bytes.begin() + lo, bytes.begin() + hi + 1);
    QVERIFY(ClipboardCodec::Decode(encoded) == expected);
}

QTEST_GUILESS_MAIN(TestClipboardCodec)
#include "tst_clipboardcodec.moc"
