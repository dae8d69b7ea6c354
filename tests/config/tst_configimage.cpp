#include "config/configfile.h"
#include "config/configimage.h"
#include "config/exportfile.h"
#include "config/linesettings.h"

#include <QtTest>

#include <stdexcept>

namespace {

// The image of fixtures/handwritten.TRS, worked out by hand from the file.
const char* const handwrittenImage = "05 0A 02 00 01 FF 04 01 2C 04 01 00 00 00 00 00\n"
                                     "02 48 69 00 00 00 00 00 00 00 00 00 00 00 00 03\n"
                                     "01 02 03 00 00 00 00 00 00 00 00 00 00 00 01 0D\n"
                                     "00 00 00 00 00 00 00 00 00 00 00 00 00 02 41 3F\n"
                                     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
                                     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
                                     "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"
                                     "00 00 00 00 00 00 00 00 00 0E 01 02 03 04 05 06\n"
                                     "07 08 09 0A 0B 0C 0D 0E 01 FF 00 00 00 00 00 00\n";

QByteArray imageBytes(const ConfigStore& s) {
    // Copies the bytes, so the result stays as it is when the store's image is built again.
    return QByteArray(reinterpret_cast<const char*>(s.ConfigImage.data()), ConfigStore::ImageSize);
}

QByteArray expectedHandwritten() {
    // The text gives 9 rows of 16, or 144 bytes, and the remaining 112 are filled with zeros. It
    // ends with the Off code of Output 1 at offset 136: count 01, value FF. The pulse byte 2C has
    // bits 2, 3 and 5 set, for Outputs 3, 4 and 6.
    QByteArray bytes = QByteArray::fromHex(QByteArray(handwrittenImage).replace(' ', "").replace('\n', ""));
    bytes.append(ConfigStore::ImageSize - bytes.size(), '\0');
    return bytes;
}

} // namespace

class TestConfigImage : public QObject {
    Q_OBJECT
private slots:
    void newConfiguration() {
        ConfigStore s;
        s.NewConfiguration();
        BuildConfigImage(s);
        // Zeros stand for the empty codes, for On/Off mode in all outputs and for no parity; the
        // periods and the baud code are then the only other values to fill in.
        QByteArray expected(256, '\0');
        for (int i = 0; i < 8; ++i)
            expected[i] = 1;
        expected[9] = 2; // 9600
        QCOMPARE(imageBytes(s).toHex(' '), expected.toHex(' '));
    }

    void handwrittenFileByteForByte() {
        ConfigStore s;
        QVERIFY(ReadConfigFile(FIXTURES "/handwritten.TRS", s).ok());
        BuildConfigImage(s);
        QCOMPARE(imageBytes(s).toHex(' '), expectedHandwritten().toHex(' '));
    }

    void serialCodes_data() {
        QTest::addColumn<int>("baudIndex");
        QTest::addColumn<int>("parityIndex");
        QTest::addColumn<int>("baudCode");
        QTest::addColumn<int>("parityCode");
        // The code in the image is not the index in the store: indexes 0, 1 and 2 become 2, 0 and
        // 1, and from 3 on they agree. Parity swaps its last two, so index 1 (even) gives 2 and
        // index 2 (odd) gives 1.
        const int baud[] = {2, 0, 1, 3, 4, 5, 6};
        for (int b = 0; b < 7; ++b)
            QTest::addRow("baud index %d", b) << b << 0 << baud[b] << 0;
        QTest::newRow("even") << 0 << 1 << 2 << 2;
        QTest::newRow("38400 odd") << 6 << 2 << 6 << 1;
    }
    void serialCodes() {
        QFETCH(int, baudIndex);
        QFETCH(int, parityIndex);
        ConfigStore s;
        s.BaudIndex = int16_t(baudIndex);
        s.ParityIndex = int16_t(parityIndex);
        BuildConfigImage(s);
        QTEST(int(s.ConfigImage[9]), "baudCode");
        QTEST(int(s.ConfigImage[10]), "parityCode");
    }

    void pulseKeepsTheOldOffValues() {
        ConfigStore s;
        s.OffMessage[2].setNumberOfBytesInMessage(2);
        s.OffMessage[2].setByteValue(0, 9);
        s.OffMessage[2].setByteValue(1, 8);
        BuildConfigImage(s);
        // The Off record of Output 3 starts at 16 + 8 * 15 + 2 * 15 = 166, with its count first
        // and its values from 167 on.
        QCOMPARE(int(s.ConfigImage[166]), 2);

        s.PulseMode[2] = true;
        s.OffMessage[2].EmptyOut();
        BuildConfigImage(s);
        // Pulse mode sets bit 2, value 4, and makes the Off count 0. The values 9 and 8 from the
        // first build are still in the image, so a second build on the same store does not start
        // from zeros.
        QCOMPARE(int(s.ConfigImage[8]), 4);
        QCOMPARE(int(s.ConfigImage[166]), 0);
        QCOMPARE(int(s.ConfigImage[167]), 9);
        QCOMPARE(int(s.ConfigImage[168]), 8);
    }

    void valuesThatDoNotFit_data() {
        QTest::addColumn<int>("field"); // 0 period, 1 On count, 2 Off value, 3 baud, 4 parity
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("mentions");
        QTest::newRow("period 300") << 0 << 300 << "Output 3: the period is 300";
        QTest::newRow("period -1") << 0 << -1 << "Output 3: the period is -1";
        QTest::newRow("count -2") << 1 << -2 << "Output 3 On code: the byte count is -2";
        // 14 values fit a record: a count of 15 would make the Kiv read the next count as a byte.
        QTest::newRow("count 15") << 1 << 15 << "Output 3 On code: the byte count is 15, more than the 14";
        QTest::newRow("Off byte 256") << 2 << 256 << "Output 3 Off code: byte 2 is 256";
        // The first index past the table's rows.
        const int baudPast = int(BaudRows.size()), parityPast = int(ParityRows.size());
        QTest::newRow("baud past the rates")
            << 3 << baudPast << QStringLiteral("baud rate setting is %1").arg(baudPast);
        QTest::newRow("baud -1") << 3 << -1 << "baud rate setting is -1";
        QTest::newRow("parity past the parities")
            << 4 << parityPast << QStringLiteral("parity setting is %1").arg(parityPast);
    }
    void valuesThatDoNotFit() {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(QString, mentions);
        ConfigStore s;
        switch (field) {
        case 0:
            s.OutputPeriod[2] = int16_t(value);
            break;
        case 1:
            s.OnMessage[2].setNumberOfBytesInMessage(int16_t(value));
            break;
        case 2:
            s.OffMessage[2].setByteValue(1, int16_t(value));
            break;
        case 3:
            s.BaudIndex = int16_t(value);
            break;
        case 4:
            s.ParityIndex = int16_t(value);
            break;
        }
        try {
            BuildConfigImage(s);
            QFAIL("the build should stop");
        } catch (const std::out_of_range& e) {
            QVERIFY2(QString::fromStdString(e.what()).contains(mentions), e.what());
        }
    }

    void exportFileLayout() {
        ConfigStore s;
        QVERIFY(ReadConfigFile(FIXTURES "/handwritten.TRS", s).ok());
        BuildConfigImage(s);
        PrepareKivExport(s);
        const QByteArray bytes = ExportFileBytes(s);
        // The parts add up as 1 + 259 + 4 + 4 = 268 bytes before the image, 256 for the image,
        // then 32513 + 32769 zeros, 65806 in total. The image has to be built before the export,
        // since it is what stands at offset 268.
        QCOMPARE(bytes.size(), 65806);
        QCOMPARE(int(uchar(bytes[0])), 24);
        QCOMPARE(bytes.mid(1, 259), QByteArray(259, '\0'));
        QCOMPARE(bytes.mid(260, 4), QByteArray::fromHex("00010000"));
        QCOMPARE(bytes.mid(264, 4), QByteArray(4, '\0'));
        QCOMPARE(bytes.mid(268, 256).toHex(' '), expectedHandwritten().toHex(' '));
        QCOMPARE(bytes.mid(268 + 256), QByteArray(32513 + 32769, '\0'));

        QTemporaryDir dir;
        // Two files written from one store must match, so nothing that varies between writes may
        // enter the file, and the first write may not alter what the second one puts out.
        QVERIFY(WriteExportFile(dir.filePath("a.KEX"), s).ok());
        QVERIFY(WriteExportFile(dir.filePath("b.KEX"), s).ok());
        QFile a(dir.filePath("a.KEX")), b(dir.filePath("b.KEX"));
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray first = a.readAll();
        QCOMPARE(first, bytes);
        QCOMPARE(b.readAll(), first);

        QVERIFY(!WriteExportFile(dir.filePath("missing/c.KEX"), s).ok());
    }

    void proposedExportName_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("proposed");
        // An empty name stays empty and gets no extension. Otherwise the part after the last dot
        // of the file name is replaced, whatever its length or case. In "/home/tech.v2/walk1" the
        // last dot comes before the last slash, so nothing is cut and .KEX is added.
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("short name") << "a.TR"
                                    << "a.KEX";
        QTest::newRow("five characters") << "a.TRS"
                                         << "a.KEX";
        QTest::newRow("no extension") << "/home/tech/walk1"
                                      << "/home/tech/walk1.KEX";
        QTest::newRow("dot in a folder only") << "/home/tech.v2/walk1"
                                              << "/home/tech.v2/walk1.KEX";
        QTest::newRow("full path") << "/home/tech/Hall.TRS"
                                   << "/home/tech/Hall.KEX";
        QTest::newRow("lower case") << "/tmp/x.trs"
                                    << "/tmp/x.KEX";
    }
    void proposedExportName() {
        QFETCH(QString, current);
        QTEST(ProposedExportName(current), "proposed");
    }
};

QTEST_APPLESS_MAIN(TestConfigImage)
#include "tst_configimage.moc"
