#include "config/configfile.h"
#include "config/configjson.h"
#include "config/linesettings.h"

#include <QDir>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// A file's store as show --json reads it: the file's lines, and the entry modes they hold.
bool readText(const QByteArray& text, ConfigStore& store) {
    store.NewConfiguration();
    if (!ParseConfigText(text, store).ok()) return false;
    // Comes after the parse has succeeded, because the entry modes are taken from the text in a
    // step of their own and put into the store the parse has filled. Without it the modes in the
    // file would not reach the JSON.
    TakeEntryModesFromFile(text, store);
    return true;
}

// Through the JSON text and back, as show --json | new --from - goes.
QByteArray throughJson(const ConfigStore& store, QString* fault = nullptr) {
    const QByteArray json = QJsonDocument(ConfigToJson(store)).toJson(QJsonDocument::Indented);
    ConfigStore back;
    const ConfigJsonResult r = ConfigFromJson(json, back);
    // The reason is handed over on success too, where it is empty, so a caller can test it either
    // way. A refusal gives an empty array, which no written file equals.
    if (fault) *fault = r.reason;
    return r.ok ? ConfigFileText(back) : QByteArray();
}

QByteArray withoutFirstLine(const QByteArray& text) {
    // The first line carries the program's version, so it may differ between files with the same
    // settings. A text without LF comes back whole, because indexOf then gives -1 and mid starts
    // at 0.
    return text.mid(text.indexOf('\n') + 1);
}

SerialEditorData randomCode(QRandomGenerator& g) {
    SerialEditorData m;
    // The upper limit of bounded is exclusive, so n runs from 0 to MaxBytes, values from 0 to 255,
    // types from 0 to 6 and the cursor from 0 to n, just past the last byte. The code can thus
    // always be written. Adding or reordering draws changes what the seed in randomRoundTrip
    // produces.
    const int n = g.bounded(SerialEditorData::MaxBytes + 1);
    for (int k = 0; k < n; ++k) {
        m.setByteValue(k, int16_t(g.bounded(256)));
        const int16_t types[] = {0, 1, 2, 3, 4, 5, 6};
        m.setByteType(k, types[g.bounded(7)]);
    }
    m.setNumberOfBytesInMessage(int16_t(n));
    m.setCurrentByte(int16_t(g.bounded(n + 1)));
    m.setCurrentMode(int16_t(g.bounded(7)));
    m.setCanDoIgnore(g.bounded(2));
    return m;
}

} // namespace

class TstConfigJson : public QObject {
    Q_OBJECT
private slots:
    // Every configuration file of the fuzz corpus and the fixtures that reads and can be
    // written comes back byte for byte: the file as the program writes it.
    void corpusRoundTrip() {
        int tried = 0;
        for (const QString& folder : {QStringLiteral(CONFIG_CORPUS), QStringLiteral(FIXTURES)}) {
            for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.TRS")}, QDir::Files)) {
                QFile file(f.filePath());
                QVERIFY(file.open(QIODevice::ReadOnly));
                const QByteArray text = file.readAll();
                ConfigStore store;
                // Files the parser refuses have no store to compare and are passed over; they do
                // not count in tried.
                if (!readText(text, store)) continue;
                QByteArray written;
                try {
                    written = ConfigFileText(store);
                } catch (const std::out_of_range&) {
                    // A 15-byte code reads but cannot be written, nor taken from JSON.
                    QString fault;
                    // ConfigToJson still writes the long code out. It is ConfigFromJson that
                    // refuses it, so the result is empty and the reason gives the limit.
                    QVERIFY(throughJson(store, &fault).isEmpty());
                    QVERIFY2(fault.contains(QStringLiteral("a code holds at most 14")), qPrintable(fault));
                    continue;
                }
                ++tried;
                QString fault;
                QCOMPARE(throughJson(store, &fault), written);
                QVERIFY2(fault.isEmpty(), qPrintable(f.fileName() + QStringLiteral(": ") + fault));
                // A file as the program wrote it is the same after the first line.
                if (withoutFirstLine(written) == withoutFirstLine(text))
                    QCOMPARE(withoutFirstLine(throughJson(store)), withoutFirstLine(text));
            }
        }
        // Guards against a test that passes without work: if the folders were empty or nothing in
        // them could be read, the loops would end with no comparison made.
        QVERIFY(tried >= 3);
    }

    void randomRoundTrip() {
        QRandomGenerator g(20261219);
        for (int round = 0; round < 400; ++round) {
            ConfigStore store;
            for (int i = 0; i < ConfigStore::Outputs; ++i) {
                store.OnMessage[size_t(i)] = randomCode(g);
                store.OffMessage[size_t(i)] = randomCode(g);
                store.OutputPeriod[size_t(i)] = int16_t(g.bounded(256));
                store.PulseMode[size_t(i)] = g.bounded(2);
            }
            // Now and then an index no row has, as a hand-edited file holds.
            store.BaudIndex =
                int16_t(g.bounded(10) == 0 ? int(BaudRows.size()) + 2 : g.bounded(int(BaudRows.size())));
            store.ParityIndex = int16_t(g.bounded(10) == 0 ? -1 : g.bounded(int(ParityRows.size())));
            const QByteArray file = ConfigFileText(store);
            ConfigStore read;
            QVERIFY(readText(file, read));
            QString fault;
            const QByteArray back = throughJson(read, &fault);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(back, file);
        }
    }

    // Hand-written documents: members left out keep the empty configuration's values.
    void handWritten_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("output"); // 1..8
        QTest::addColumn<QString>("on"); // the packed On code
        QTest::addColumn<QString>("off");
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("pulse");
        QTest::addColumn<QString>("settings");
        QTest::newRow("empty") << QByteArray("{}") << 1 << "0,0,0,0,0,0,"
                               << "0,0,0,0,0,0," << 1 << false << "9600,n";
        // The packed code reads as count 3, cursor 3 behind the last byte, two zeros, then pairs
        // of value and type: 97,0 and 98,0 for the letters and 13,4 for the carriage return. A
        // pair 0,0 closes it. Numbers in a plain list, as in the next row, get type 1.
        QTest::newRow("text code") << QByteArray(R"({"outputs":[{"output":3,"on":{"text":"ab\r"}}]})") << 3
                                   << "3,3,0,0,97,0,98,0,13,4,0,0,"
                                   << "0,0,0,0,0,0," << 1 << false << "9600,n";
        QTest::newRow("list code") << QByteArray(R"({"outputs":[{"on":[49],"off":[48]}]})") << 1
                                   << "1,1,0,0,49,1,0,0,"
                                   << "1,1,0,0,48,1,0,0," << 1 << false << "9600,n";
        // 0.1 s is the one fraction allowed and is stored as period setting 0.
        QTest::newRow("pulse in seconds")
            << QByteArray(R"({"outputs":[{"output":8,"mode":"Pulse","period":0.1,"on":[1]}]})") << 8
            << "1,1,0,0,1,1,0,0,"
            << "0,0,0,0,0,0," << 0 << true << "9600,n";
        // The given cursor 0 replaces the default place at the end. The ignore byte has type 6,
        // and the fourth number, the ignore flag, becomes 1.
        QTest::newRow("ignore byte")
            << QByteArray(R"({"outputs":[{"on":{"bytes":[65,63],"types":["ascii","ignore"],"cursor":0}}]})")
            << 1 << "2,0,0,1,65,0,63,6,0,0,"
            << "0,0,0,0,0,0," << 1 << false << "9600,n";
        QTest::newRow("settings by word")
            << QByteArray(R"({"settings":{"baud":19200,"parity":"Odd"}})") << 1 << "0,0,0,0,0,0,"
            << "0,0,0,0,0,0," << 1 << false << "19200,o";
    }
    void handWritten() {
        QFETCH(QByteArray, json);
        QFETCH(int, output);
        QFETCH(QString, on);
        QFETCH(QString, off);
        QFETCH(int, period);
        QFETCH(bool, pulse);
        QFETCH(QString, settings);
        ConfigStore store;
        store.BaudIndex = 6; // the old settings do not carry over
        store.ParityIndex = 2;
        // No row describes Output 2, so these two old bytes have to be gone after the read: the
        // document replaces the whole configuration and is not merged into it.
        store.OnMessage[1].setNumberOfBytesInMessage(2);
        const ConfigJsonResult r = ConfigFromJson(json, store);
        QVERIFY2(r.ok, qPrintable(r.reason));
        const size_t i = size_t(output - 1);
        QCOMPARE(store.OnMessage[i].PackedIntoString(), on);
        QCOMPARE(store.OffMessage[i].PackedIntoString(), off);
        QCOMPARE(int(store.OutputPeriod[i]), period);
        QCOMPARE(store.PulseMode[i], pulse);
        QCOMPARE(int(store.OnMessage[1].NumberOfBytesInMessage()), output == 2 ? 1 : 0);
        const BaudRow* baud = BaudRowAt(store.BaudIndex);
        const ParityRow* parity = ParityRowAt(store.ParityIndex);
        // Has to stand before the next line, which follows both pointers; an index without a row
        // would give nothing to point at.
        QVERIFY(baud && parity);
        QCOMPARE(QStringLiteral("%1,%2").arg(baud->rate).arg(QLatin1Char(parity->letter)), settings);
    }

    // Each refusal names the member and what is wrong, and leaves the store as it was.
    void refused_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{\"outputs\": [}") << "not valid JSON: line 1, column 15";
        QTest::newRow("not an object") << QByteArray("[1]") << "the document is not an object";
        QTest::newRow("unknown top member") << QByteArray(R"({"colour":1})") << "colour: unknown member";
        QTest::newRow("unknown code member")
            << QByteArray(R"({"outputs":[{"on":{"byte":[1]}}]})") << "outputs[0].on.byte: unknown member";
        QTest::newRow("format 2") << QByteArray(R"({"format":2})") << "format: format 2 is not known";
        QTest::newRow("15 bytes") << QByteArray(
                                         R"({"outputs":[{"on":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]}]})")
                                  << "outputs[0].on.bytes: 15 bytes; a code holds at most 14";
        QTest::newRow("15 characters") << QByteArray(R"({"outputs":[{"off":{"text":"123456789012345"}}]})")
                                       << "outputs[0].off.text: 15 characters; a code holds at most 14";
        // The reason uses the place in the array, counted from 0, and not the output's number:
        // Output 4 is the first entry here, so it is outputs[0], and its second byte is bytes[1].
        QTest::newRow("byte 256") << QByteArray(R"({"outputs":[{"output":4,"on":[1,256]}]})")
                                  << "outputs[0].on.bytes[1]: 256 is outside 0 to 255";
        QTest::newRow("byte -1") << QByteArray(R"({"outputs":[{"on":[-1]}]})")
                                 << "outputs[0].on.bytes[0]: -1 is outside 0 to 255";
        QTest::newRow("period 256") << QByteArray(R"({"outputs":[{"periodSetting":256}]})")
                                    << "outputs[0].periodSetting: 256 is outside 0 to 255";
        QTest::newRow("period 2.5 s") << QByteArray(R"({"outputs":[{"period":2.5}]})")
                                      << "outputs[0].period: seconds are 0.1 or a whole number 1 to 255";
        QTest::newRow("output 9") << QByteArray(R"({"outputs":[{"output":9}]})")
                                  << "outputs[0].output: 9 is outside 1 to 8";
        QTest::newRow("output twice") << QByteArray(R"({"outputs":[{"output":2},{"output":2}]})")
                                      << "outputs[1].output: output 2 is given twice";
        QTest::newRow("mode word") << QByteArray(R"({"outputs":[{"mode":"pulse"}]})")
                                   << "outputs[0].mode: \"Pulse\" or \"On/Off\" is expected";
        QTest::newRow("type word") << QByteArray(R"({"outputs":[{"on":{"bytes":[1],"types":["dec"]}}]})")
                                   << "outputs[0].on.types[0]: 'dec' is no byte type";
        QTest::newRow("types short") << QByteArray(
                                            R"({"outputs":[{"on":{"bytes":[1,2],"types":["ascii"]}}]})")
                                     << "outputs[0].on.types: 1 types for 2 bytes";
        // One byte allows the cursors 0 and 1, the second being the place behind it, so 2 is the
        // first value refused.
        QTest::newRow("cursor past") << QByteArray(R"({"outputs":[{"on":{"bytes":[1],"cursor":2}}]})")
                                     << "outputs[0].on.cursor: 2 is outside 0 to 1";
        QTest::newRow("baud 1200") << QByteArray(R"({"settings":{"baud":1200}})")
                                   << "settings.baud: the Kiv runs at";
        // Rate and index may stand side by side only if they name the same row; 9600 is index 0,
        // not 4.
        QTest::newRow("index disagrees") << QByteArray(R"({"settings":{"baud":9600,"baudIndex":4}})")
                                         << "settings.baud: 9600 disagrees with \"baudIndex\"";
    }
    void refused() {
        QFETCH(QByteArray, json);
        QFETCH(QString, reason);
        ConfigStore store;
        store.NewConfiguration();
        // One byte in the first On code and baud index 3 make the store differ from an empty
        // configuration, so a refusal that had already reset it would show when the file texts are
        // compared.
        store.OnMessage[0].setNumberOfBytesInMessage(1);
        store.BaudIndex = 3;
        const QByteArray before = ConfigFileText(store);
        const ConfigJsonResult r = ConfigFromJson(json, store);
        QVERIFY(!r.ok);
        QVERIFY2(r.reason.contains(reason), qPrintable(r.reason));
        // The reason has to stay on one line even when the fault is in the JSON syntax.
        QVERIFY(!r.reason.contains(QLatin1Char('\n')));
        QCOMPARE(ConfigFileText(store), before);
    }
};

QTEST_APPLESS_MAIN(TstConfigJson)
#include "tst_configjson.moc"
