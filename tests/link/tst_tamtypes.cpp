/*
 * Checks how TamTypeTable fills its rows from a MachineStore: they are read when the store has an
 * accepted version number, and otherwise set to the 24 built-in rows, which are then saved if the
 * store can be written. The tests prepare a store through its setters, through WriteTamTypes or as
 * raw JSON in a temporary folder, call LoadTamTypes, and compare the rows with builtIn() or with
 * literal values. A table goes on using the store it was constructed with, so the store has to be
 * declared first and outlive it. Several tests load a second table to show that the saved rows
 * read back the same.
 */
#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"
#include "support/unwritablefolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// This key holds Version, and the rows are subkeys below it named by row number. It has single
// backslashes once C++ has resolved the escapes; raw JSON that names the same key must escape them
// a second time.
const QString Key = QStringLiteral("Software\\Trel\\Tamules\\Types");
// The name is taken as text and not as a number, so that tests can also ask for "05", " 30" or
// "abc".
QString sub(const QString& name) {
    return Key + QLatin1Char('\\') + name;
}

// Order counts as well as content, because a row's position is the name of its subkey. The size
// check comes first so that the loop can index b with a's range.
bool sameRows(const std::vector<TamTypeRecord>& a, const std::vector<TamTypeRecord>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Type != b[i].Type || a[i].Reply != b[i].Reply || a[i].Name != b[i].Name ||
            a[i].BootName != b[i].BootName)
            return false;
    }
    return true;
}

// Takes the expected rows from SetDefaultTamTypes itself, so a comparison with them shows that two
// tables agree, not that the values are right; builtInRows pins those. The store is there because
// the constructor needs one. The rows are returned by value and outlive the local table.
std::vector<TamTypeRecord> builtIn() {
    MachineStore unused(QStringLiteral("/nonexistent/never-written.json"));
    TamTypeTable t(unused);
    t.SetDefaultTamTypes();
    return t.TamTypes;
}

// A store holding the built-in table as WriteTamTypes leaves it.
void writeBuiltIn(MachineStore& store) {
    // The table is neither loaded nor given its defaults here, and the callers still find the 24
    // built-in rows and an accepted version in the store: WriteTamTypes needs no call before it.
    TamTypeTable t(store);
    t.WriteTamTypes();
}
} // namespace

// The class has no fields, so no slot depends on another having run. A slot whose name ends in
// _data supplies the test rows for the slot of the same name without that ending.
class TestTamTypes : public QObject {
    Q_OBJECT
private slots:
    void builtInRows();
    void noKeyWritesBuiltInRows();
    void oldVersionIsRewritten();
    void versionChoices_data();
    void versionChoices();
    void addedSubkeyExtendsTable();
    void rowReading_data();
    void rowReading();
    void subkeyNames_data();
    void subkeyNames();
    void rowNamedTwiceReadsItsOwnName();
    void unwritableStoreStillKnowsKiv();
    void damagedStoreIsKept();
    void findByReplyFirstRowWins();
};

void TestTamTypes::builtInRows() {
    const auto rows = builtIn();
    QCOMPARE(rows.size(), size_t(24));
    // Type 11 is skipped, so from row 11 on the index and the type differ by one: row 11 has type
    // 12 and row 23 has type 24. Neither can stand in for the other.
    const int types[24] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 12,
                           13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    // The replies are all different and none is 0, so on the built-in rows a reply finds one row
    // at most and 0 finds none.
    const int replies[24] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC,
                             0xDD, 0xEE, 0x1E, 0x1D, 0x1C, 0x20, 0x21, 0x23, 0x24, 0x25, 0x15, 0x16};
    for (int i = 0; i < 24; ++i) {
        QCOMPARE(int(rows[i].Type), types[i]);
        QCOMPARE(int(rows[i].Reply), replies[i]);
        QVERIFY(!rows[i].Name.isEmpty());
        QVERIFY(!rows[i].BootName.isEmpty());
    }
    // The blank at the end belongs to the name and has to survive being saved and read.
    QCOMPARE(rows[23].Name, QString("Serial Kiv "));
    QCOMPARE(rows[23].BootName, QString("Serial Kiv "));
    // Two rows with different types and replies share a name, so a name does not identify a row.
    QCOMPARE(rows[7].Name, rows[8].Name);
    int sameNames = 0;
    for (const auto& r : rows)
        sameNames += r.Name == r.BootName;
    // Row 23 already gives one match, so this asks for at least one more row whose two names are
    // equal.
    QVERIFY(sameNames > 1);
}

void TestTamTypes::noKeyWritesBuiltInRows() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Trel/tamules-types.json");
    {
        MachineStore store(path);
        TamTypeTable t(store);
        t.LoadTamTypes();
        QVERIFY(sameRows(t.TamTypes, builtIn()));
    }
    // Opened after the first store has gone out of scope, so these values come from the file and
    // not from the first object's memory.
    MachineStore store(path);
    // The kind matters as much as the number: a version saved as text would not be accepted at the
    // next load and the table would be rewritten.
    QCOMPARE(store.value(Key, "Version").kind, MachineValue::Number);
    QCOMPARE(store.value(Key, "Version").number, 8u);
    QCOMPARE(store.value(sub("23"), "Reply").number, 0x16u);
    QCOMPARE(store.value(sub("23"), "Type").number, 24u);
    QCOMPARE(store.value(sub("23"), "Name").text, QString("Serial Kiv "));
    QCOMPARE(store.value(sub("11"), "Type").number, 12u);
    // The 24 rows take subkeys 0 to 23, so a subkey 24 would mean that one row too many was
    // written.
    QVERIFY(!store.keyExists(sub("24")));
    // The next start reads back what was written.
    TamTypeTable again(store);
    again.LoadTamTypes();
    QVERIFY(sameRows(again.TamTypes, builtIn()));
}

void TestTamTypes::oldVersionIsRewritten() {
    QTemporaryDir dir;
    const QString path = dir.filePath("store.json");
    {
        MachineStore store(path);
        store.setNumber(Key, "Version", 7);
        store.setString(sub("3"), "Name", "Old name ");
        // 0x16 is the reply of built-in row 23. Left in row 3 it would be found first, and a
        // lookup for the Kiv would end at the old row.
        store.setNumber(sub("3"), "Reply", 0x16);
        store.setNumber(sub("30"), "Type", 99);
    }
    MachineStore store(path);
    TamTypeTable t(store);
    t.LoadTamTypes();
    QVERIFY(sameRows(t.TamTypes, builtIn()));
    QCOMPARE(store.value(Key, "Version").number, 8u);
    QCOMPARE(store.value(sub("3"), "Reply").number, 0x44u);
    QCOMPARE(store.value(sub("3"), "Name").text, builtIn()[3].Name);
    // Rows beyond the built-in ones stay and are read at the next start.
    QCOMPARE(store.value(sub("30"), "Type").number, 99u);
    TamTypeTable next(store);
    next.LoadTamTypes();
    // The rewrite left version 8 behind, so this load reads the store. Subkey 30 is the highest,
    // which gives rows 0 to 30, although the load that did the rewrite returned just the 24
    // built-in rows.
    QCOMPARE(next.TamTypes.size(), size_t(31));
    QCOMPARE(int(next.TamTypes[30].Type), 99);
}

void TestTamTypes::versionChoices_data() {
    QTest::addColumn<QByteArray>("version"); // JSON text of the value, empty for none
    QTest::addColumn<bool>("readsStore");
    QTest::newRow("8 reads") << QByteArray("8") << true;
    QTest::newRow("9 reads") << QByteArray("9") << true;
    QTest::newRow("0 rewrites") << QByteArray("0") << false;
    QTest::newRow("missing rewrites") << QByteArray() << false;
    // The version is not converted or rounded: neither the text "8" nor 8.5 passes for 8.
    QTest::newRow("string rewrites") << QByteArray("\"8\"") << false;
    QTest::newRow("fraction rewrites") << QByteArray("8.5") << false;
    QTest::newRow("negative rewrites") << QByteArray("-8") << false;
}

// The store holds one row 0 that names a Kiv differently; reading it keeps that name,
// rewriting brings back all 24 built-in rows.
void TestTamTypes::versionChoices() {
    QFETCH(QByteArray, version);
    QFETCH(bool, readsStore);
    QTemporaryDir dir;
    QFile f(dir.filePath("store.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // With no version text the key is written as an empty object, so it exists but has no Version.
    // Otherwise the text goes in as it stands, which lets a case choose the JSON kind of the
    // value.
    const QByteArray v = version.isEmpty() ? QByteArray() : "\"Version\": " + version;
    // Four backslashes in this source become two in the file and one in the key that the store
    // sees. The reply 22 is 0x16.
    f.write(
        "{\"keys\": {\"Software\\\\Trel\\\\Tamules\\\\Types\": {" + v +
        "},"
        "\"Software\\\\Trel\\\\Tamules\\\\Types\\\\0\": {\"Type\": 24, \"Reply\": 22, \"Name\": \"Kiv \", "
        "\"BootName\": \"Kiv boot\"}}}");
    // Closing flushes the buffered text, which has to be in the file before the store reads it.
    f.close();
    MachineStore store(f.fileName());
    TamTypeTable t(store);
    t.LoadTamTypes();
    if (readsStore) {
        // One subkey gives one row: a table that was read is not topped up with built-in rows.
        QCOMPARE(t.TamTypes.size(), size_t(1));
        QCOMPARE(t.TamTypes[0].Name, QString("Kiv "));
        QCOMPARE(t.TamTypes[0].BootName, QString("Kiv boot"));
    } else {
        QVERIFY(sameRows(t.TamTypes, builtIn()));
        QCOMPARE(store.value(Key, "Version").number, 8u);
    }
    // The Kiv has to be found either way, in row 0 if the store was read and in row 23 if the
    // built-in rows came back.
    const TamTypeRecord* kiv = t.findByReply(TamTypeTable::KivReply);
    QVERIFY(kiv);
    QCOMPARE(int(kiv->Type), int(TamTypeTable::KivType));
}

// Subkey numbers may leave gaps. The table grows to the highest number plus one, here 31 rows, and
// rows 24 to 29 hold zeros and empty names.
void TestTamTypes::addedSubkeyExtendsTable() {
    QTemporaryDir dir;
    MachineStore store(dir.filePath("store.json"));
    writeBuiltIn(store);
    store.setNumber(sub("30"), "Type", 40);
    store.setNumber(sub("30"), "Reply", 0x40);
    store.setString(sub("30"), "Name", "Added unit ");
    store.setString(sub("30"), "BootName", "Added boot ");
    TamTypeTable t(store);
    t.LoadTamTypes();
    QCOMPARE(t.TamTypes.size(), size_t(31));
    for (int i = 0; i < 24; ++i)
        QCOMPARE(t.TamTypes[i].Reply, builtIn()[i].Reply);
    for (int i = 24; i < 30; ++i) {
        QCOMPARE(int(t.TamTypes[i].Type), 0);
        QCOMPARE(int(t.TamTypes[i].Reply), 0);
        QVERIFY(t.TamTypes[i].Name.isEmpty());
        QVERIFY(t.TamTypes[i].BootName.isEmpty());
    }
    QCOMPARE(int(t.TamTypes[30].Type), 40);
    QCOMPARE(int(t.TamTypes[30].Reply), 0x40);
    QCOMPARE(t.TamTypes[30].Name, QString("Added unit "));
    QCOMPARE(t.TamTypes[30].BootName, QString("Added boot "));
    // Compares addresses: the result points into TamTypes, so resizing that vector can leave it
    // dangling.
    QCOMPARE(t.findByReply(0x40), &t.TamTypes[30]);
    // Unfilled rows take part in lookups.
    QCOMPARE(t.findByReply(0), &t.TamTypes[24]);
}

// The fields are read in the order Type, Reply, Name, BootName, and reading stops at the first one
// that is missing, of the wrong kind or too large. Fields before it keep their values; that one
// and those after it stay 0 or empty.
void TestTamTypes::rowReading_data() {
    QTest::addColumn<QByteArray>("values"); // JSON members of subkey "5"
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("reply");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("bootName");
    QTest::newRow("all four") << QByteArray(
                                     "\"Type\": 5, \"Reply\": 102, \"Name\": \"N\", \"BootName\": \"B\"")
                              << 5 << 102 << "N"
                              << "B";
    QTest::newRow("reply is a string")
        << QByteArray("\"Type\": 5, \"Reply\": \"102\", \"Name\": \"N\", \"BootName\": "
                      "\"B\"")
        << 5 << 0 << ""
        << "";
    QTest::newRow("type missing") << QByteArray("\"Reply\": 102, \"Name\": \"N\"") << 0 << 0 << ""
                                  << "";
    // BootName is valid here but is dropped, because the missing Name before it ends the reading.
    QTest::newRow("name missing") << QByteArray("\"Type\": 5, \"Reply\": 102, \"BootName\": \"B\"") << 5
                                  << 102 << ""
                                  << "";
    QTest::newRow("boot name a number")
        << QByteArray("\"Type\": 5, \"Reply\": 102, \"Name\": \"N\", \"BootName\": 3") << 5 << 102 << "N"
        << "";
    // 256 cut to eight bits would give 0 as well. The reply of 0 instead of 102 shows that the
    // value was refused and the reading stopped.
    QTest::newRow("type above 255") << QByteArray("\"Type\": 256, \"Reply\": 102, \"Name\": \"N\"") << 0 << 0
                                    << ""
                                    << "";
    QTest::newRow("reply above 255") << QByteArray("\"Type\": 5, \"Reply\": 4096, \"Name\": \"N\"") << 5 << 0
                                     << ""
                                     << "";
    // An empty name is a value like another and does not stop BootName from being read.
    QTest::newRow("255 fits") << QByteArray(
                                     "\"Type\": 255, \"Reply\": 255, \"Name\": \"\", \"BootName\": \"B\"")
                              << 255 << 255 << ""
                              << "B";
    QTest::newRow("text up to zero")
        << QByteArray("\"Type\": 5, \"Reply\": 1, \"Name\": \"Ab\\u0000cd\", \"BootName\": "
                      "\"\\u0000x\"")
        << 5 << 1 << "Ab"
        << "";
    QTest::newRow("long text cut") << "\"Type\": 5, \"Reply\": 1, \"Name\": \"" + QByteArray(300, 'x') + "\""
                                   << 5 << 1 << QString(255, 'x') << "";
}

void TestTamTypes::rowReading() {
    QFETCH(QByteArray, values);
    QFETCH(int, type);
    QFETCH(int, reply);
    QFETCH(QString, name);
    QFETCH(QString, bootName);
    QTemporaryDir dir;
    QFile f(dir.filePath("store.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{\"keys\": {\"Software\\\\Trel\\\\Tamules\\\\Types\": {\"Version\": 8},"
            "\"Software\\\\Trel\\\\Tamules\\\\Types\\\\5\": {" +
            values + "}}}");
    f.close();
    MachineStore store(f.fileName());
    TamTypeTable t(store);
    t.LoadTamTypes();
    // Subkey 5 is the highest, so there are six rows and the one under test is the last.
    QCOMPARE(t.TamTypes.size(), size_t(6));
    const TamTypeRecord& r = t.TamTypes[5];
    QCOMPARE(int(r.Type), type);
    QCOMPARE(int(r.Reply), reply);
    QCOMPARE(r.Name, name);
    QCOMPARE(r.BootName, bootName);
}

void TestTamTypes::subkeyNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows"); // table size after loading the built-in rows plus this subkey
    QTest::newRow("30") << "30" << 31;
    QTest::newRow("leading zero") << "030" << 31;
    QTest::newRow("largest row") << "32767" << 32768;
    QTest::newRow("too large") << "32768" << 24;
    QTest::newRow("negative") << "-1" << 24;
    QTest::newRow("letters") << "abc" << 24;
    // This name, " 30" and "3e1" could all pass for 30 with a more forgiving number reader. They
    // are skipped and the table keeps its 24 rows.
    QTest::newRow("number then letters") << "30x" << 24;
    QTest::newRow("space") << " 30" << 24;
    QTest::newRow("exponent") << "3e1" << 24;
}

void TestTamTypes::subkeyNames() {
    QFETCH(QString, name);
    QFETCH(int, rows);
    QTemporaryDir dir;
    MachineStore store(dir.filePath("store.json"));
    writeBuiltIn(store);
    store.setNumber(sub(name), "Type", 77);
    TamTypeTable t(store);
    t.LoadTamTypes();
    QCOMPARE(int(t.TamTypes.size()), rows);
    // If the subkey became a row it is the last one, with type 77. If not, the last is built-in
    // row 23, whose type happens to equal the row count of 24.
    QCOMPARE(int(t.TamTypes.back().Type), rows == 24 ? 24 : 77);
}

// "05" names row 5 as "5" does; where both are there the row is the one written as "5", and
// a rewrite of the table over a stray "00" reads back as it was written.
void TestTamTypes::rowNamedTwiceReadsItsOwnName() {
    QTemporaryDir dir;
    MachineStore store(dir.filePath("store.json"));
    writeBuiltIn(store);
    // If this subkey were preferred to "5", row 5 would have type 77 and, for want of a Reply,
    // nothing else.
    store.setNumber(sub("05"), "Type", 77);
    TamTypeTable t(store);
    t.LoadTamTypes();
    QVERIFY(sameRows(t.TamTypes, builtIn()));

    MachineStore stray(dir.filePath("stray.json"));
    stray.setNumber(sub("00"), "Type", 1); // a row without its table's key or version
    TamTypeTable rewritten(stray);
    // No version is found, so this load writes the built-in rows. The next one must then take row
    // 0 from "0", with type 0, and not from "00", with type 1.
    rewritten.LoadTamTypes();
    TamTypeTable again(stray);
    again.LoadTamTypes();
    QVERIFY(sameRows(again.TamTypes, builtIn()));
}

void TestTamTypes::unwritableStoreStillKnowsKiv() {
    UnwritableFolder dir;
    QVERIFY(dir.isValid());
    MachineStore store(dir.filePath("Trel/tamules-types.json"));
    TamTypeTable t(store);
    t.LoadTamTypes();
    QVERIFY(sameRows(t.TamTypes, builtIn()));
    // A write that cannot reach the disk must not show up in the store object either, or the key
    // would seem to be saved.
    QVERIFY(!store.keyExists(Key));
    QVERIFY(t.findByReply(0x16));
    QCOMPARE(t.findByReply(0x16)->Name, QString("Serial Kiv "));
    QCOMPARE(t.StoreReadError(), QString()); // nothing there to read
}

// One stray comma in a store with a device type added by hand: the run uses the built-in
// rows and says why, and the file, custom row and all, stays byte for byte.
void TestTamTypes::damagedStoreIsKept() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Trel/tamules-types.json");
    {
        MachineStore store(path);
        writeBuiltIn(store);
        QVERIFY(store.setNumber(sub("24"), "Type", 77));
        QVERIFY(store.setNumber(sub("24"), "Reply", 0x42));
        QVERIFY(store.setString(sub("24"), "Name", "Custom board "));
        TamTypeTable good(store);
        good.LoadTamTypes();
        // Shows that the file works before it is damaged, so that what follows is due to the comma
        // alone.
        QCOMPARE(good.TamTypes.size(), size_t(25));
        QCOMPARE(good.StoreReadError(), QString());
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // Guards the replacement below, which would do nothing without a word if Version were not the
    // last member, and the test would run on an undamaged file.
    QVERIFY(text.contains("\"Version\": 8\n"));
    text.replace("\"Version\": 8\n", "\"Version\": 8,\n");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();

    MachineStore store(path);
    TamTypeTable t(store);
    t.LoadTamTypes();
    QVERIFY(sameRows(t.TamTypes, builtIn()));
    QVERIFY(t.findByReply(0x16));
    QVERIFY2(t.StoreReadError().startsWith(path + ": line "), qPrintable(t.StoreReadError()));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A store without a version normally gets the built-in rows written to it. After a failed read
    // that write has to be held back, or the custom row would be lost.
    QCOMPARE(f.readAll(), text);
}

void TestTamTypes::findByReplyFirstRowWins() {
    QTemporaryDir dir;
    MachineStore store(dir.filePath("store.json"));
    TamTypeTable t(store);
    t.SetDefaultTamTypes();
    QCOMPARE(t.findByReply(0x16), &t.TamTypes[23]);
    QCOMPARE(t.findByReply(0x11), &t.TamTypes[0]);
    QCOMPARE(t.findByReply(0x00), nullptr);
    QCOMPARE(t.findByReply(0xFF), nullptr);
    // Rows 2 and 23 now both answer to 0x16, and the lookup moves from row 23 to row 2 because it
    // takes the first match.
    t.TamTypes[2].Reply = 0x16;
    QCOMPARE(t.findByReply(0x16), &t.TamTypes[2]);
    // The lookup the link runs over the rows it was given is the same one.
    QCOMPARE(TamTypeTable::findByReply(t.TamTypes, 0x16), &t.TamTypes[2]);
    // The static form points into the vector passed to it, so the result is usable while that
    // vector lives and keeps its size.
    QCOMPARE(TamTypeTable::findByReply(t.TamTypes, 0x11), &t.TamTypes[0]);
    QCOMPARE(TamTypeTable::findByReply(t.TamTypes, 0xFF), nullptr);
    QCOMPARE(TamTypeTable::findByReply({}, 0x16), nullptr);
}

QTEST_APPLESS_MAIN(TestTamTypes)
#include "tst_tamtypes.moc"
