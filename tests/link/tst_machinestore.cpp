#include "link/devicetypes/machinestore.h"
#include "link/devicetypes/tamtypes.h"

#include "support/fulldisk.h"
#include "support/unwritablefolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestMachineStore : public QObject {
    Q_OBJECT
private slots:
    void builtInRowsChangeWithTheirVersion();
    void documentsNameTheBuiltInVersion_data();
    void documentsNameTheBuiltInVersion();
    void keptAcrossInstancesWithKinds();
    void subkeysAreDirectChildrenInOrder();
    void subkeysFollowEveryChange();
    void fileKinds_data();
    void fileKinds();
    void unwritableStoreKeepsNothing();
    void batchWritesOnceAtCommit();
    void failedBatchKeepsNothing();
    void defaultPathFollowsXdgConfigDirs();
    void unreadableFilesAreNeitherUsedNorReplaced_data();
    void unreadableFilesAreNeitherUsedNorReplaced();
    void modesWhateverTheUmask();
    void fullDiskKeepsTheStore();
    void readOnlyStoreNeverWrites_data();
    void readOnlyStoreNeverWrites();
};

namespace {
// The mask drops the file type but keeps the setuid, setgid and sticky bits, so a stray one fails
// a comparison with 0644. A failed stat gives -1, which no mode equals.
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
} // namespace

void TestMachineStore::keptAcrossInstancesWithKinds() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/store.json");
    {
        // The folder "sub" is not there yet, so the first write has to make it. The scope ends
        // this instance before the next one loads the file.
        MachineStore s(path);
        QVERIFY(!s.keyExists("A\\B"));
        // 2^32 - 1, the largest value the store takes as a number; a signed 32-bit step on the way
        // to the file or back would spoil it.
        QVERIFY(s.setNumber("A\\B", "N", 4294967295u));
        QVERIFY(s.setString("A\\B", "S", "text"));
        QVERIFY(s.setString("A\\B", "E", ""));
    }
    MachineStore s(path);
    // Only "A\B" was ever named in a write: its parent came into being with it.
    QVERIFY(s.keyExists("A"));
    QVERIFY(s.keyExists("A\\B"));
    QCOMPARE(s.value("A\\B", "N").kind, MachineValue::Number);
    QCOMPARE(s.value("A\\B", "N").number, 4294967295u);
    QCOMPARE(s.value("A\\B", "S").kind, MachineValue::String);
    QCOMPARE(s.value("A\\B", "S").text, QString("text"));
    // The kind alone tells an empty string from an absent value, since both have no text.
    QCOMPARE(s.value("A\\B", "E").kind, MachineValue::String);
    QCOMPARE(s.value("A\\B", "missing").kind, MachineValue::Missing);
    QCOMPARE(s.value("A\\C", "N").kind, MachineValue::Missing);
    // A number written over a string takes the new kind.
    QVERIFY(s.setNumber("A\\B", "S", 7));
    QCOMPARE(s.value("A\\B", "S").kind, MachineValue::Number);
}

void TestMachineStore::subkeysAreDirectChildrenInOrder() {
    QTemporaryDir dir;
    MachineStore s(dir.filePath("store.json"));
    // An absent key and a key without children answer alike.
    QCOMPARE(s.subkey("T", 0), std::nullopt);
    QVERIFY(s.createKey("T"));
    QCOMPARE(s.subkey("T", 0), std::nullopt);
    QVERIFY(s.createKey("T\\2"));
    // Makes "T\10" on the way, and only that one is a direct child of T. "Tx\9" below merely
    // begins with the same letter and must not be listed.
    QVERIFY(s.createKey("T\\10\\deep"));
    QVERIFY(s.createKey("T\\1"));
    QVERIFY(s.createKey("Tx\\9"));
    QStringList names;
    for (int i = 0;; ++i) {
        const auto n = s.subkey("T", i);
        if (!n) break;
        names << *n;
    }
    // The order is that of text, not of numbers: "10" comes before "2" because '1' sorts before
    // '2'.
    QCOMPARE(names, QStringList({"1", "10", "2"}));
    QCOMPARE(s.subkey("T", -1), std::nullopt);
}

namespace {
// Counts up from 0 until the store has no more, so it relies on indexes without gaps and on keys
// that stay unchanged during the loop.
QStringList subkeysOf(const MachineStore& s, const QString& key) {
    QStringList names;
    for (int i = 0;; ++i) {
        const auto n = s.subkey(key, i);
        if (!n) return names;
        names << *n;
    }
}
} // namespace

// The subkeys are indexed once and then read from the index: each way the keys change,
// the enumeration that follows sees the keys as they are.
void TestMachineStore::subkeysFollowEveryChange() {
    QTemporaryDir dir;
    const QString path = dir.filePath("store.json");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written by hand: stray separators, and a key whose parent is not there.
        f.write(R"({"keys": {"T": {}, "\\T\\\\2\\": {}, "T\\1\\x": {}, "U\\5": {}}})");
    }
    MachineStore s(path);
    QVERIFY(s.readError().isEmpty());
    // The JSON text "\\T\\\\2\\" decodes to \T\\2\, which without its stray separators is T\2.
    // T\1\x does not make T\1 appear, as its parent is not in the file.
    QCOMPARE(subkeysOf(s, "T"), QStringList({"2"}));
    QCOMPARE(subkeysOf(s, "T\\1"), QStringList());
    // The key asked for is tidied in the same way as the keys in the file.
    QCOMPARE(subkeysOf(s, "\\T\\1\\"), QStringList());
    QCOMPARE(subkeysOf(s, "U"), QStringList());

    // Another instance writes; reload() reads its keys.
    MachineStore other(path);
    QVERIFY(other.createKey("T\\0"));
    // An instance answers from what it loaded and does not watch the file.
    QCOMPARE(subkeysOf(s, "T"), QStringList({"2"}));
    s.reload();
    QCOMPARE(subkeysOf(s, "T"), QStringList({"0", "2"}));

    // Inside a batch the new keys are seen; a batch that fails takes them away again. The
    // store's folder becomes a plain file after the load, so the batch's write fails.
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(MachineStore(folder + "/store.json").createKey("T"));
    MachineStore l(folder + "/store.json");
    // The order matters: l has loaded the key T by now, so it still has something in memory to
    // fall back to.
    QVERIFY(QDir(folder).removeRecursively());
    {
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // Asking here builds the index before the batch, so the two later answers show that it is
    // renewed after the change and again after the failure.
    QCOMPARE(subkeysOf(l, "T"), QStringList());
    {
        MachineStore::Batch batch(l);
        QVERIFY(l.createKey("T\\7"));
        QCOMPARE(subkeysOf(l, "T"), QStringList({"7"}));
        QVERIFY(!batch.commit());
    }
    // The failed commit goes back to the state before the batch, not to an empty store: T stays
    // and only T\7 goes.
    QVERIFY(l.keyExists("T"));
    QCOMPARE(subkeysOf(l, "T"), QStringList());
}

// Whole numbers from 0 to 4294967295 are Number and quoted text is String. The rest is Other with
// number 0, so a reader must look at the kind before it trusts a 0.
void TestMachineStore::fileKinds_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("kind");
    QTest::addColumn<uint>("number");
    QTest::newRow("integer") << QByteArray("8") << int(MachineValue::Number) << 8u;
    QTest::newRow("zero") << QByteArray("0") << int(MachineValue::Number) << 0u;
    QTest::newRow("largest") << QByteArray("4294967295") << int(MachineValue::Number) << 4294967295u;
    // 2^32, one past the range; cut to 32 bits it would pass for a valid 0.
    QTest::newRow("too large") << QByteArray("4294967296") << int(MachineValue::Other) << 0u;
    QTest::newRow("negative") << QByteArray("-1") << int(MachineValue::Other) << 0u;
    QTest::newRow("fraction") << QByteArray("8.5") << int(MachineValue::Other) << 0u;
    QTest::newRow("bool") << QByteArray("true") << int(MachineValue::Other) << 0u;
    QTest::newRow("null") << QByteArray("null") << int(MachineValue::Other) << 0u;
    QTest::newRow("array") << QByteArray("[8]") << int(MachineValue::Other) << 0u;
    QTest::newRow("string") << QByteArray("\"8\"") << int(MachineValue::String) << 0u;
}

void TestMachineStore::fileKinds() {
    QFETCH(QByteArray, json);
    QFETCH(int, kind);
    QFETCH(uint, number);
    QTemporaryDir dir;
    QFile f(dir.filePath("store.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // For the row "integer" the file reads {"keys": {"K": {"V": 8}}}.
    f.write("{\"keys\": {\"K\": {\"V\": " + json + "}}}");
    // Closing flushes the text, which the store reads through a handle of its own.
    f.close();
    const MachineStore s(f.fileName());
    const MachineValue v = s.value("K", "V");
    QCOMPARE(int(v.kind), kind);
    QCOMPARE(v.number, number);
}

void TestMachineStore::unwritableStoreKeepsNothing() {
    // The store's folder would have to be made inside a plain file.
    UnwritableFolder dir;
    QVERIFY(dir.isValid());
    MachineStore s(dir.filePath("store.json"));
    QVERIFY(!s.createKey("K"));
    QVERIFY(!s.setNumber("K", "V", 1));
    QVERIFY(!s.setString("K", "S", "x"));
    // A refused write is also undone in memory, so the store never shows what a restart would
    // lose.
    QVERIFY(!s.keyExists("K"));
    QCOMPARE(s.value("K", "V").kind, MachineValue::Missing);
}

void TestMachineStore::batchWritesOnceAtCommit() {
    QTemporaryDir dir;
    const QString path = dir.filePath("store.json");
    MachineStore s(path);
    {
        // While the batch lives, the setters change memory only, and their result says nothing
        // about the disk.
        MachineStore::Batch batch(s);
        QVERIFY(s.createKey("A\\B"));
        QVERIFY(s.setNumber("A\\B", "N", 5));
        QVERIFY(s.setString("A", "S", "x"));
        // Seen at once, but not yet on disk.
        QCOMPARE(s.value("A\\B", "N").number, 5u);
        QCOMPARE(s.subkey("A", 0), std::optional<QString>("B"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(batch.commit());
        QVERIFY(QFile::exists(path));
    }
    MachineStore again(path);
    QCOMPARE(again.value("A\\B", "N").number, 5u);
    QCOMPARE(again.value("A", "S").text, QString("x"));
    // A batch that ends by going out of scope writes too.
    {
        MachineStore::Batch batch(s);
        s.setNumber("A", "M", 9);
    }
    // This instance loaded the file before the second batch and has to read it again to see M.
    again.reload();
    QCOMPARE(again.value("A", "M").number, 9u);
}

void TestMachineStore::failedBatchKeepsNothing() {
    UnwritableFolder dir;
    QVERIFY(dir.isValid());
    MachineStore s(dir.filePath("store.json"));
    MachineStore::Batch batch(s);
    // Succeeds although the folder cannot be written: nothing is tried before the commit, whose
    // result is the one that counts.
    QVERIFY(s.setNumber("K", "V", 1));
    QVERIFY(s.keyExists("K"));
    QVERIFY(!batch.commit());
    QVERIFY(!s.keyExists("K"));
    QCOMPARE(s.value("K", "V").kind, MachineValue::Missing);
}

void TestMachineStore::defaultPathFollowsXdgConfigDirs() {
    const QByteArray saved = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", "/opt/a/xdg:/etc/xdg");
    const QString first = MachineStore::DefaultPath();
    qunsetenv("XDG_CONFIG_DIRS");
    const QString fallback = MachineStore::DefaultPath();
    // A null array means the variable was not set, an empty one that it was set to nothing; the
    // two are restored differently.
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", saved);
    // The first folder of the colon-separated list is used, and /etc/xdg when the variable is
    // unset. The checks wait until the environment is restored, because a failing one leaves the
    // function at once.
    QCOMPARE(first, QString("/opt/a/xdg/Trel/tamules-types.json"));
    QCOMPARE(fallback, QString("/etc/xdg/Trel/tamules-types.json"));
}

// What a file holds that the store cannot take as it is: a damaged text among them, which
// may still hold a device type its owner added by hand.
void TestMachineStore::unreadableFilesAreNeitherUsedNorReplaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("text"); // the file's text, for kind "text"
    QTest::addColumn<QString>("reasonPart");
    // The limit is 1024 * 1024 = 1048576 bytes, and this file is one byte over it.
    QTest::newRow("over 1 MiB") << "big" << QByteArray() << "1048577 bytes, more than the 1048576";
    QTest::newRow("FIFO") << "fifo" << QByteArray() << "not a regular file";
    QTest::newRow("folder") << "folder" << QByteArray() << "not a regular file";
    QTest::newRow("stray comma") << "text" << QByteArray("{\n  \"keys\": {\n    \"K\": {\"V\": 1},\n  }\n}\n")
                                 << "line 4: ";
    QTest::newRow("cut short") << "text" << QByteArray("{\"keys\": {\"K\": ") << "line 1: ";
    // An empty file is damaged, not a store without keys.
    QTest::newRow("empty") << "text" << QByteArray() << "line 1: ";
    QTest::newRow("an array") << "text" << QByteArray("[{\"keys\": {}}]") << "not a JSON object";
    QTest::newRow("no keys") << "text" << QByteArray("{\"Keys\": {\"K\": {}}}") << "no \"keys\" object";
    // One bad key refuses the whole file: K is sound here, yet the test expects not to find it.
    QTest::newRow("a key that is a number")
        << "text" << QByteArray("{\"keys\": {\"K\": {\"V\": 1}, \"J\": 5}}") << "key \"J\" is not an object";
}

void TestMachineStore::unreadableFilesAreNeitherUsedNorReplaced() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, text);
    QFETCH(QString, reasonPart);
    QTemporaryDir dir;
    const QString path = dir.filePath("store.json");
    QByteArray content = text;
    if (kind == QLatin1String("big")) {
        // Valid JSON with a key, padded past the limit.
        content = "{\"keys\": {\"K\": {\"V\": 1}}}";
        // Spaces after the closing brace are still valid JSON, so the size alone can be the reason
        // for the refusal.
        content += QByteArray(MachineStore::MaxFileSize + 1 - content.size(), ' ');
    }
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0); // reading it would wait for ever
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir("store.json"));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    MachineStore s(path);
    QVERIFY(!s.keyExists("K"));
    QVERIFY2(s.readError().startsWith(path + ": ") && s.readError().contains(reasonPart),
             qPrintable(s.readError()));
    QCOMPARE(s.errorString(), s.readError());
    // Writing would replace the file with what little was loaded, so it stays refused as long as
    // the read error stands.
    QVERIFY(!s.setNumber("K", "V", 2));
    {
        MachineStore::Batch batch(s);
        s.createKey("Software");
        QVERIFY(!batch.commit());
    }
    // The refused writes leave the read error as the reason, which is what the user has to mend.
    QCOMPARE(s.errorString(), s.readError());
    if (kind == QLatin1String("big") || kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
    // Once the file is mended, it is read again.
    if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"keys\": {\"K\": {\"V\": 1}}}");
        f.close();
        s.reload();
        QCOMPARE(s.readError(), QString());
        QCOMPARE(s.value("K", "V").number, 1u);
        // A reload without error lifts the refusal.
        QVERIFY(s.setNumber("K", "V", 2));
    }
}

void TestMachineStore::modesWhateverTheUmask() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Trel/types/store.json");
    // With no umask to trim them, modes left to the system's defaults would come out as 0777 and
    // 0666.
    const mode_t before = ::umask(0);
    MachineStore s(path);
    // Kept for later instead of checked here, so that a failure cannot leave the test program with
    // a umask of 0.
    const bool written = s.setNumber("K", "V", 1);
    ::umask(before);
    QVERIFY2(written, qPrintable(s.errorString()));
    QCOMPARE(modeOf(dir.filePath("Trel")), 0755);
    QCOMPARE(modeOf(dir.filePath("Trel/types")), 0755);
    QCOMPARE(modeOf(path), 0644);

    // A file that some other hand made world-writable is written back rw-r--r--.
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
    // Qt's 0x6666 holds one hex digit each for owner, user, group and others, which gives 0666 on
    // disk.
    QCOMPARE(modeOf(path), 0666);
    QVERIFY(s.setNumber("K", "V", 2));
    QCOMPARE(modeOf(path), 0644);
}

void TestMachineStore::fullDiskKeepsTheStore() {
    FullDisk disk;
    SKIP_WITHOUT_TMPFS(disk);
    const QString path = disk.path("store.json");
    QVERIFY(MachineStore(path).setNumber("K", "V", 1));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The exact bytes from before the disk is full, to compare with after the failed write.
    const QByteArray old = f.readAll();
    f.close();
    QVERIFY(disk.fill());

    MachineStore s(path);
    QVERIFY(!s.setString("K", "Name", QString(200, 'n')));
    QVERIFY2(s.errorString().contains("No space left on device"), qPrintable(s.errorString()));
    QCOMPARE(s.value("K", "Name").kind, MachineValue::Missing);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
    QCOMPARE(MachineStore(path).value("K", "V").number, 1u);
    // The failed write leaves no half-written temporary file beside the store.
    QCOMPARE(disk.files(), QStringList{"store.json"});
}

// Opened for reading, as the programs open the default store: the table loads, the built-in
// rows where there is no store or an older one, and no file is made or changed, whoever runs it.
void TestMachineStore::readOnlyStoreNeverWrites_data() {
    QTest::addColumn<QByteArray>("file"); // empty: no file
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("reply23");
    QTest::newRow("no store") << QByteArray() << 24 << 0x16;
    QTest::newRow("version 7") << QByteArray("{\"keys\": {\"Software\\\\Trel\\\\Tamules\\\\Types\": "
                                             "{\"Version\": 7}}}\n")
                               << 24 << 0x16;
    QTest::newRow("version 8, one row")
        << QByteArray("{\"keys\": {\"Software\\\\Trel\\\\Tamules\\\\Types\": "
                      "{\"Version\": 8}, \"Software\\\\Trel\\\\Tamules\\\\Types"
                      "\\\\23\": {\"Type\": 24, \"Reply\": 99}}}\n")
        << 24 << 99;
}

void TestMachineStore::readOnlyStoreNeverWrites() {
    QFETCH(QByteArray, file);
    QFETCH(int, rows);
    QFETCH(int, reply23);
    QTemporaryDir dir;
    const QString path = dir.filePath("Trel/tamules-types.json");
    if (!file.isEmpty()) {
        QVERIFY(QDir(dir.path()).mkdir("Trel"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    MachineStore store(path, MachineStore::ReadOnly);
    TamTypeTable table(store);
    table.LoadTamTypes();
    QCOMPARE(int(table.TamTypes.size()), rows);
    QCOMPARE(int(table.TamTypes[23].Reply), reply23);
    QVERIFY(!store.setNumber(QStringLiteral("Software\\Other"), QStringLiteral("V"), 1));
    QVERIFY2(store.errorString().startsWith(path + ": "), qPrintable(store.errorString()));
    if (file.isEmpty()) {
        QVERIFY(!QFileInfo::exists(dir.filePath("Trel")));
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), file);
    }
}

// A machine with a stored table of the built-in version keeps its rows: a change of the
// built-in rows must raise that version, or such machines never see it. The digest is of the
// rows as a machine without a store gets them.
void TestMachineStore::builtInRowsChangeWithTheirVersion() {
    QTemporaryDir dir;
    MachineStore store(dir.filePath("none.json"), MachineStore::ReadOnly);
    TamTypeTable table(store);
    table.LoadTamTypes();
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const TamTypeRecord& r : table.TamTypes)
        digest.addData(
            QStringLiteral("%1|%2|%3|%4\n").arg(r.Type).arg(r.Reply).arg(r.Name, r.BootName).toUtf8());
    const QByteArray rows = digest.result().toHex();
    // When this fails: raise CurrentVersion in src/link/devicetypes/tamtypes.cpp, then put the
    // new version and digest here (and the version in the documents, see below).
    const std::pair<uint32_t, QByteArray> recorded{
        8, "825e195105b4ef160f4b3d821ae7c5f1ee9aba0675b2d154b764510cf94e70e4"};
    QCOMPARE(TamTypeTable::BuiltInVersion(), recorded.first);
    QCOMPARE(rows, recorded.second);
}

// An administrator's table is used only from the built-in version on: the documents that say
// so follow the version when it is raised.
void TestMachineStore::documentsNameTheBuiltInVersion_data() {
    QTest::addColumn<QString>("document"); // from the source tree
    QTest::addColumn<QString>("expected"); // %1: the version
    QTest::newRow("README, older") << "README.md"
                                   << "or with one of an older version than %1, the built-in";
    QTest::newRow("README, used") << "README.md"
                                  << "a table of version %1 or more is used as it stands";
    QTest::newRow("kivtool.1") << "resources/kivtool.1"
                               << "or with one older than version %1, the built-in";
}

void TestMachineStore::documentsNameTheBuiltInVersion() {
    QFETCH(QString, document);
    QFETCH(QString, expected);
    QFile f(QStringLiteral(SKE_SOURCE_DIR "/") + document);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(document));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString text = QString::fromUtf8(f.readAll()).replace(blanks, QStringLiteral(" "));
    const QString line = expected.arg(TamTypeTable::BuiltInVersion());
    QVERIFY2(text.contains(line), qPrintable(QStringLiteral("%1 should say: %2").arg(document, line)));
}

QTEST_APPLESS_MAIN(TestMachineStore)
#include "tst_machinestore.moc"
